// Finding the Noto faces with fontconfig and opening them with FreeType and HarfBuzz.
#include "engine/desktop/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <hb-ft.h>

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/log.h"

namespace kv::text {

namespace {

// Finds one font per role and weight, then prepares the order in which each language tries them.
// create asks fontconfig for a file or takes a fixed path, checks the family with FreeType and
// records the Font in byRole_; buildChains turns that into lists by primary role, CJK role and
// weight, which chain and fontFor read. Latin and Thai faces stay open, while CJK faces are closed
// after the check and reopened by Font::open on first use. fonts_ owns the fonts; byRole_ and
// chains_ hold plain pointers into it.
constexpr LanguageTraits kLanguages[] = {
    {"English", "en", "en", FontRole::Latin, FontRole::CjkChinese, false},
    {"Chinese", "zh", "zh-Hans", FontRole::CjkChinese, FontRole::CjkChinese, false},
    {"ChineseSimplified", "zh", "zh-Hans", FontRole::CjkChinese, FontRole::CjkChinese, false},
    // The game has one set of Chinese tables, written in simplified characters.
    {"ChineseTraditional", "zh", "zh-Hans", FontRole::CjkChinese, FontRole::CjkChinese, false},
    {"Japanese", "ja", "ja", FontRole::CjkJapanese, FontRole::CjkJapanese, false},
    {"Thai", "th", "th", FontRole::Thai, FontRole::CjkChinese, false},
    {"Vietnamese", "vi", "vi", FontRole::Latin, FontRole::CjkChinese, false},
    {"Korean", "ko", "ko", FontRole::CjkKorean, FontRole::CjkKorean, true},
    {"French", "fr", "fr", FontRole::Latin, FontRole::CjkChinese, false},
    {"Spanish", "es", "es", FontRole::Latin, FontRole::CjkChinese, false},
};

// The family name serves twice: as the question put to fontconfig and as the test an opened face
// has to pass.
struct RoleFamily {
  FontRole role;
  const char* family;
  const char* regularFile;  // where Debian puts it, for a system whose fontconfig is broken
  const char* boldFile;
};

// The three CJK rows share the same two files, so only the family name tells their faces apart.
constexpr RoleFamily kFamilies[] = {
    {FontRole::Latin, "Noto Sans", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"},
    {FontRole::Thai, "Noto Sans Thai", "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"},
    {FontRole::CjkJapanese, "Noto Sans CJK JP",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
    {FontRole::CjkKorean, "Noto Sans CJK KR",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
    {FontRole::CjkChinese, "Noto Sans CJK SC",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
};

// index is the face's number inside a collection file; a file with a single face uses 0.
struct FontFile {
  std::string path;
  int index = 0;
};

struct FcConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct FcPatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

// fontconfig always answers with its best guess, so the answer only counts when it is the
// family and weight asked for: a substitute would draw the wrong script or weight.
std::optional<FontFile> findWithFontconfig(FcConfig* config, const char* family, bool bold) {
  FcPatternPtr want(FcPatternCreate());
  FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(want.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(want.get(), FC_SLANT, FC_SLANT_ROMAN);
  // The configuration's rules and then the defaults must be applied before FcFontMatch, which
  // expects a completed pattern.
  FcConfigSubstitute(config, want.get(), FcMatchPattern);
  FcDefaultSubstitute(want.get());
  FcResult result = FcResultNoMatch;
  FcPatternPtr got(FcFontMatch(config, want.get(), &result));
  if (!got || result != FcResultMatch) return std::nullopt;

  bool familyMatches = false;
  FcChar8* name = nullptr;
  // A font can list several family names, for instance in different languages, so all of them are
  // compared.
  for (int i = 0; FcPatternGetString(got.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) familyMatches = true;
  int weight = 0;
  FcPatternGetInteger(got.get(), FC_WEIGHT, 0, &weight);
  // Demi-bold is the dividing line: a medium face (100) passes as regular and fails as bold, while
  // a bold one (200) does the reverse.
  if (!familyMatches || (weight >= FC_WEIGHT_DEMIBOLD) != bold) return std::nullopt;

  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(got.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(got.get(), FC_INDEX, 0, &index);
  // The file string belongs to the matched pattern, so it is copied into FontFile before the
  // pattern is destroyed on return.
  return FontFile{reinterpret_cast<const char*>(file), index};
}

FacePtr openFaceAt(FT_Library ft, const std::string& path, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(ft, path.c_str(), index, &face) != 0) return nullptr;
  return FacePtr(face);
}

bool hasFamily(FT_Face face, const char* family) {
  // FreeType leaves family_name null for a face that does not name its family; such a face never
  // matches.
  return face->family_name && strcasecmp(face->family_name, family) == 0;
}

// Opens the face of this family in the file. The index fontconfig gave is tried first,
// but a collection is searched by family name: the order of faces inside the CJK
// collection is the packager's choice, not something to rely on.
FacePtr openFamily(FT_Library ft, const FontFile& file, const char* family, int& indexOut) {
  if (FacePtr face = openFaceAt(ft, file.path, file.index); face && hasFamily(face.get(), family)) {
    indexOut = file.index;
    return face;
  }
  // A negative index asks FreeType only to recognise the file and report how many faces it holds.
  FacePtr probe = openFaceAt(ft, file.path, -1);
  if (!probe) return nullptr;
  for (FT_Long i = 0; i < probe->num_faces; ++i) {
    FacePtr face = openFaceAt(ft, file.path, static_cast<int>(i));
    // A face that fails to open is passed over, so one bad entry does not end the search.
    if (face && hasFamily(face.get(), family)) {
      indexOut = static_cast<int>(i);
      return face;
    }
  }
  return nullptr;
}

}  // namespace

// The result refers into the static table, so it stays valid for the whole run. The comparison is
// exact, case included, and an unmatched name gets the first row.
const LanguageTraits& languageTraits(std::string_view name) {
  for (const auto& l : kLanguages)
    if (l.name == name) return l;
  return kLanguages[0];
}

// --- Font ---

Font::Font(int id, std::string description, FacePtr face)
    : id_(id),
      description_(std::move(description)),
      face_(std::move(face)),
      hb_(hb_ft_font_create_referenced(face_.get())),
      tried_(true) {}

// Only notes where the face is; tried_ stays false, so the first open() does the loading. The
// FT_Library is borrowed and must outlive this font.
Font::Font(int id, std::string description, FT_Library ft, std::string path, int index)
    : id_(id),
      description_(std::move(description)),
      ft_(ft),
      path_(std::move(path)),
      index_(index) {}

void Font::open() const {
  if (tried_) return;
  // Set before the attempt, so a face that fails to open is not looked for on disk again with
  // every character.
  tried_ = true;
  face_ = openFaceAt(ft_, path_, index_);
  if (face_) hb_.reset(hb_ft_font_create_referenced(face_.get()));
}

void Font::setPixelSize(int px) {
  open();
  // px_ starts at 0, so the first real size always gets through. It is recorded only once a face
  // is open.
  if (!face_ || px == px_) return;
  px_ = px;
  // A width of 0 tells FreeType to use the height for both.
  FT_Set_Pixel_Sizes(face_.get(), 0, static_cast<FT_UInt>(px));
  // HarfBuzz keeps its own scale taken from the face; without this call it would go on shaping at
  // the previous size.
  hb_ft_font_changed(hb_.get());
}

// Unlike face() and covers(), this does not open the font, so one still waiting to be opened
// reports 0. The same goes for lineHeight().
int Font::ascender() const {
  if (!face_ || !face_->size) return 0;
  // FreeType's metrics are in 64ths of a pixel, and adding 32 rounds to the nearest: 1000 is 15.6
  // pixels and gives (1000 + 32) >> 6 = 16.
  return static_cast<int>((face_->size->metrics.ascender + 32) >> 6);
}

int Font::lineHeight() const {
  if (!face_ || !face_->size) return 0;
  // The height is the distance from one baseline to the next, rounded the same way: 1500 gives 23.
  return static_cast<int>((face_->size->metrics.height + 32) >> 6);
}

// --- FontLibrary ---

FontLibrary::~FontLibrary() = default;

std::unique_ptr<FontLibrary> FontLibrary::create(Log& log) {
  // The constructor is private, which rules out make_unique here.
  std::unique_ptr<FontLibrary> lib(new FontLibrary());
  FT_Library ft = nullptr;
  if (FT_Init_FreeType(&ft) != 0) {
    log.error("Text: FreeType did not start; no text can be drawn.");
    return nullptr;
  }
  // From here each return frees the library. ft_ is declared before fonts_, so on destruction the
  // faces are closed before the library they came from.
  lib->ft_.reset(ft);

  std::unique_ptr<FcConfig, FcConfigDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) log.warn("Text: fontconfig did not start; trying the usual Noto font files.");

  std::string found, missing;
  for (const auto& fam : kFamilies) {
    for (int bold = 0; bold < 2; ++bold) {
      std::optional<FontFile> file;
      if (config) file = findWithFontconfig(config.get(), fam.family, bold != 0);
      // Used both when fontconfig did not start and when its answer was refused. The path is only
      // a guess until openFamily finds the family in it.
      if (!file) file = FontFile{bold ? fam.boldFile : fam.regularFile, 0};
      int index = 0;
      FacePtr face = openFamily(ft, *file, fam.family, index);
      std::string label = std::string(fam.family) + (bold ? " Bold" : "");
      if (!face) {
        missing += (missing.empty() ? "" : ", ") + label;
        // The role's slot in byRole_ stays null, and buildChains steps over it.
        continue;
      }
      std::string desc = label + " (" + file->path + ", face " + std::to_string(index) + ")";
      found += (found.empty() ? "" : "; ") + desc;
      // The id equals the font's position in fonts_: a face that was not found has already left
      // this pass, and each one that gets here is appended below.
      const int id = static_cast<int>(lib->fonts_.size());
      std::unique_ptr<Font> font;
      if (fam.role == FontRole::Latin || fam.role == FontRole::Thai) {
        font = std::make_unique<Font>(id, std::move(desc), std::move(face));
      } else {
        face.reset();  // found and checked; opened again when a character needs it
        font = std::make_unique<Font>(id, std::move(desc), ft, file->path, index);
      }
      // The pointer is taken before ownership moves into fonts_. It stays good when that vector
      // grows, because each Font has its own allocation.
      lib->byRole_[static_cast<int>(fam.role)][bold] = font.get();
      lib->fonts_.push_back(std::move(font));
    }
  }

  // Stopping here is what lets chain() promise a list that is never empty: with one font present,
  // the last step of buildChains puts it in every chain.
  if (lib->fonts_.empty()) {
    log.error(
        "Text: no Noto font found (looked for Noto Sans, Noto Sans Thai and Noto Sans CJK; "
        "install fonts-noto-core and fonts-noto-cjk); no text can be drawn.");
    return nullptr;
  }
  log.info("Text fonts: " + found);
  if (!missing.empty()) log.warn("Text: not found: " + missing + "; other faces stand in.");
  // Has to wait until every role has been looked up, because the chains copy the pointers in
  // byRole_ as they stand.
  lib->buildChains();
  return lib;
}

// Fills all 5 x 5 x 2 = 50 combinations ahead of time, so finding a chain later is plain indexing.
void FontLibrary::buildChains() {
  for (int p = 0; p < kFontRoles; ++p) {
    for (int c = 0; c < kFontRoles; ++c) {
      for (int b = 0; b < 2; ++b) {
        auto& chain = chains_[p][c][b];
        auto add = [&](Font* f) {
          // Drops missing faces and repeats, so the first place a face earns is the one it keeps.
          if (f && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
        };
        // The weight asked for, else the other one: a letter in the wrong weight reads
        // better than no letter.
        auto role = [&](FontRole r) {
          const auto& faces = byRole_[static_cast<int>(r)];
          return faces[b] ? faces[b] : faces[1 - b];
        };
        // The order matters because the first face covering a character wins. Thai with everything
        // installed gives Thai, Latin, Chinese, Japanese, Korean. Latin stands ahead of the
        // language's CJK face, so plain Latin text in English is settled before a CJK file has to
        // be opened.
        add(role(static_cast<FontRole>(p)));
        add(role(FontRole::Latin));
        add(role(FontRole::Thai));
        add(role(static_cast<FontRole>(c)));
        // Whatever else opened is still better than leaving a character out.
        for (int r = 0; r < kFontRoles; ++r) add(role(static_cast<FontRole>(r)));
      }
    }
  }
}

// The reference points into the library's own table, so it is good for as long as the library
// lives.
const std::vector<Font*>& FontLibrary::chain(const LanguageTraits& lang, bool bold) const {
  return chains_[static_cast<int>(lang.primary)][static_cast<int>(lang.cjk)][bold ? 1 : 0];
}

// covers() opens a face that is still closed, so a character no face has makes the search open
// every font in the chain before it returns nullptr.
Font* FontLibrary::fontFor(char32_t cp, const LanguageTraits& lang, bool bold) const {
  for (Font* f : chain(lang, bold))
    if (f->covers(cp)) return f;
  return nullptr;
}

}  // namespace kv::text
