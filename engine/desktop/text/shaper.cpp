// Font runs, script runs and HarfBuzz shaping.
#include "engine/desktop/text/shaper.h"

namespace kv::text {

namespace {

// Splits a paragraph into runs of one face and one script, shapes them in text order with HarfBuzz
// and appends the glyphs to the caller's list. Faces are chosen first, then scripts, and a run
// ends where either changes. Both choices live in per-character arrays that are refilled on each
// call, and one HarfBuzz buffer is cleared and reused for each run.
hb_unicode_funcs_t* unicode() {
  return hb_unicode_funcs_get_default();
}

bool isMark(char32_t cp) {
  switch (hb_unicode_general_category(unicode(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return false;
  }
}

bool isNeutralScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

}  // namespace

bool isDefaultIgnorable(char32_t cp) {
  // shape lets these characters keep the previous face even when it does not cover them, so they
  // do not split a run.
  return cp == 0x00AD || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2060 && cp <= 0x2064) ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || (cp >= 0xE0100 && cp <= 0xE01EF);
}

bool attachesToPrevious(char32_t cp) {
  return isMark(cp) || cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0xE0100 && cp <= 0xE01EF);
}

Shaper::Shaper() : buffer_(hb_buffer_create()) {}
Shaper::~Shaper() = default;

void Shaper::shape(std::u32string_view text, const FontLibrary& fonts, const LanguageTraits& lang,
                   bool bold, int px, std::vector<ShapedGlyph>& out) {
  const size_t n = text.size();
  if (n == 0) return;
  const auto& chain = fonts.chain(lang, bold);

  // Faces: a mark, a space or punctuation stays with the face before it when that face
  // has it, so "café" or "สวัสดี ครับ" is one run and shapes as one.
  fontOf_.assign(n, nullptr);
  for (size_t i = 0; i < n; ++i) {
    const char32_t c = text[i];
    Font* prev = i > 0 ? fontOf_[i - 1] : nullptr;
    const hb_script_t script = hb_unicode_script(unicode(), c);
    // The previous face is tried before the chain, so a comma after a fallback glyph does not jump
    // back to the first face and cut the run.
    if (prev && (attachesToPrevious(c) || isNeutralScript(script) || isDefaultIgnorable(c)) &&
        (prev->covers(c) || isDefaultIgnorable(c))) {
      fontOf_[i] = prev;
      continue;
    }
    for (Font* f : chain)
      if (f->covers(c)) {
        fontOf_[i] = f;
        break;
      }
    if (!fontOf_[i]) fontOf_[i] = prev ? prev : chain.front();  // ignorable: drawn as nothing
  }

  // Scripts: neutral characters take the script around them.
  scriptOf_.assign(n, HB_SCRIPT_COMMON);
  hb_script_t last = HB_SCRIPT_COMMON;
  for (size_t i = 0; i < n; ++i) {
    hb_script_t s = hb_unicode_script(unicode(), text[i]);
    if (!isNeutralScript(s)) last = s;
    scriptOf_[i] = last;
  }
  // Neutral characters at the start have no script before them, so they take the first real one:
  // in "12 abc" the digits and the space become Latin. Text with no real script stays common
  // throughout.
  hb_script_t first = HB_SCRIPT_COMMON;
  for (size_t i = 0; i < n && first == HB_SCRIPT_COMMON; ++i) first = scriptOf_[i];
  for (size_t i = 0; i < n && scriptOf_[i] == HB_SCRIPT_COMMON; ++i) scriptOf_[i] = first;

  const hb_language_t language = hb_language_from_string(lang.bcp47, -1);
  hb_buffer_t* buf = buffer_.get();
  size_t start = 0;
  while (start < n) {
    size_t end = start + 1;
    while (end < n && fontOf_[end] == fontOf_[start] && scriptOf_[end] == scriptOf_[start]) ++end;

    Font* font = fontOf_[start];
    font->setPixelSize(px);
    hb_buffer_clear_contents(buf);
    // The whole paragraph goes in as context, so shaping at a run's edge sees its neighbours.
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(n),
                        static_cast<unsigned>(start), static_cast<int>(end - start));
    hb_script_t script = scriptOf_[start];
    // A common run sets neither script nor direction, and hb_buffer_guess_segment_properties fills
    // in what is still unset.
    if (script != HB_SCRIPT_COMMON) {
      hb_buffer_set_script(buf, script);
      hb_direction_t dir = hb_script_get_horizontal_direction(script);
      hb_buffer_set_direction(buf, dir == HB_DIRECTION_INVALID ? HB_DIRECTION_LTR : dir);
    }
    hb_buffer_set_language(buf, language);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font->hb(), buf, nullptr, 0);

    unsigned count = 0;
    // Cluster values are indices into the whole paragraph, not into the run, because the full text
    // was added with an offset. breakParagraph relies on this when it indexes prefix_ by cluster.
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
    for (unsigned g = 0; g < count; ++g)
      out.push_back({font, info[g].codepoint, static_cast<int>(info[g].cluster), pos[g].x_advance,
                     pos[g].x_offset, pos[g].y_offset});
    start = end;
  }
}

}  // namespace kv::text
