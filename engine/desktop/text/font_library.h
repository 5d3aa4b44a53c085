// The faces the interface draws with. fontconfig finds Noto Sans (Latin and Vietnamese),
// Noto Sans Thai and the Noto Sans CJK collection; FreeType opens them and HarfBuzz shapes
// with them. Each game language gets an order of faces to try, character by character.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
class Log;
}

namespace kv::text {

// Which face of the CJK collection a language reads best in (the same code points are
// drawn differently in Japanese, Korean and Chinese).
enum class FontRole { Latin, Thai, CjkJapanese, CjkKorean, CjkChinese };
inline constexpr int kFontRoles = 5;

// What the text engine needs to know about a game language.
struct LanguageTraits {
  std::string_view name;  // the game's name, e.g. "Japanese"
  const char* icuLocale;  // line-breaking rules
  const char* bcp47;      // HarfBuzz language tag
  FontRole primary;       // the face tried first
  FontRole cjk;           // the CJK face used when a character needs one
  bool keepHangulWords;   // Korean breaks at spaces, not between the syllables of a word
};

// What the text engine knows of a game language; unknown names read as English.
const LanguageTraits& languageTraits(std::string_view name);

struct FtFaceDeleter {
  void operator()(FT_FaceRec_* f) const { FT_Done_Face(f); }
};
struct HbFontDeleter {
  void operator()(hb_font_t* f) const { hb_font_destroy(f); }
};
struct FtLibraryDeleter {
  void operator()(FT_LibraryRec_* l) const { FT_Done_FreeType(l); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FtFaceDeleter>;

// One face, shared by shaping and rasterising at whatever pixel size was set last. The
// large CJK collection is opened only when a character first asks for it (a screen in a
// Latin language never does, and an opened CJK face holds megabytes); should it fail to
// open then, it draws nothing.
class Font {
 public:
  Font(int id, std::string description, FacePtr face);
  Font(int id, std::string description, FT_Library ft, std::string path, int index);

  int id() const { return id_; }
  const std::string& description() const { return description_; }
  FT_Face face() const {
    open();
    return face_.get();
  }
  hb_font_t* hb() const {
    open();
    return hb_ ? hb_.get() : hb_font_get_empty();
  }
  bool covers(char32_t cp) const {
    open();
    return face_ && FT_Get_Char_Index(face_.get(), cp) != 0;
  }
  bool isOpen() const { return face_ != nullptr; }
  // Sizes both FreeType and HarfBuzz; free when the size did not change.
  void setPixelSize(int px);
  // Line metrics at the current size, whole pixels.
  int ascender() const;
  int lineHeight() const;

 private:
  void open() const;

  int id_;
  std::string description_;
  mutable FacePtr face_;
  mutable std::unique_ptr<hb_font_t, HbFontDeleter> hb_;
  FT_Library ft_ = nullptr;  // set for a face opened when first needed
  std::string path_;
  int index_ = 0;
  mutable bool tried_ = false;
  int px_ = 0;
};

class FontLibrary {
 public:
  // Finds and opens the faces; nullptr (the reason logged) when not one can be used.
  static std::unique_ptr<FontLibrary> create(Log& log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Faces to try for a character of this language, best first; never empty.
  const std::vector<Font*>& chain(const LanguageTraits& lang, bool bold) const;
  // The first face of the chain that draws cp, or nullptr.
  Font* fontFor(char32_t cp, const LanguageTraits& lang, bool bold) const;
  // Every face found, by id (some perhaps not opened yet).
  const std::vector<std::unique_ptr<Font>>& fonts() const { return fonts_; }

 private:
  FontLibrary() = default;
  void buildChains();

  std::unique_ptr<FT_LibraryRec_, FtLibraryDeleter> ft_;
  std::vector<std::unique_ptr<Font>> fonts_;
  // The face of each role, regular [0] and bold [1]; bold falls back to regular.
  std::array<std::array<Font*, 2>, kFontRoles> byRole_{};
  // One chain per primary role, CJK face and weight.
  std::array<std::array<std::array<std::vector<Font*>, 2>, kFontRoles>, kFontRoles> chains_;
};

}  // namespace kv::text
