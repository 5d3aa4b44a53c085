// Writing and reading the save document. The reader is a small JSON parser of its own
// (the document is all the game ever reads as JSON) that remembers the line of every
// value, so a problem is named where the player can find it.
#include "engine/store/save_document.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <set>

namespace kv {

namespace {

// ---- Writing -----------------------------------------------------------------------------

void appendJsonString(std::string& out, std::string_view s) {
  out += '"';
  // The bytes are taken as unsigned char because a plain char may be signed: the bytes of UTF-8
  // letters, 0x80 and up, would then be negative, pass the test for below 0x20 and be escaped as
  // control characters.
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);  // UTF-8 stays as it is: readable in any editor
        }
    }
  }
  out += '"';
}

// Formats seconds since 1970 in UTC, which is what the Z at the end promises: 0 gives
// 1970-01-01T00:00:00Z. This text is for people; readSaveDocument() takes the time from
// "written_unix".
std::string isoTime(int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// The kind and the alternative held by the variant must agree, or std::get throws
// std::bad_variant_access.
void appendValue(std::string& out, const StoreEntry& e) {
  switch (e.kind) {
    case ValueKind::String:
      appendJsonString(out, std::get<std::string>(e.value));
      return;
    case ValueKind::Int:
      out += std::to_string(std::get<int32_t>(e.value));
      return;
    case ValueKind::Float: {
      const float f = std::get<float>(e.value);
      // JSON has no NaN or infinity; null keeps the entry, and the game's rules decide.
      if (!std::isfinite(f)) {
        // readSaveDocument() turns null back into NaN, so an infinity returns as NaN, not as an
        // infinity.
        out += "null";
        return;
      }
      // The shortest text that reads back as the same float.
      char buf[64];
      // to_chars ignores the locale, so the decimal sign is a point everywhere. It writes no
      // terminator, hence the append up to p. A whole value comes out without a point (1.0f as 1),
      // which the reader accepts for a float.
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
      out.append(buf, p);
      return;
    }
  }
}

// ---- Reading -----------------------------------------------------------------------------

struct Json {
  enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
  bool boolean = false;
  // Numbers stay text so that readSaveDocument() can convert each one straight to the type its
  // field needs, with that type's range check and no detour through a double.
  std::string text;  // a string's value, or a number as written
  std::vector<Json> items;
  // An object's members, names and values side by side (a pair would need Json complete
  // here, which only some compilers let pass).
  std::vector<std::string> names;
  // values[i] belongs to names[i], so the two vectors must grow together.
  std::vector<Json> values;
  int line = 1;

  // Gives the first member of that name, or nullptr. The parser does not refuse repeated names, so
  // a later one is passed over here. The pointer leads into values and holds only while this
  // object lives unchanged.
  const Json* member(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return &values[i];
    return nullptr;
  }
};

// Worded to complete a message such as: the int "x" holds a list.
const char* typeName(Json::Type t) {
  switch (t) {
    case Json::Type::Null:
      return "null";
    case Json::Type::Bool:
      return "true or false";
    case Json::Type::Number:
      return "a number";
    case Json::Type::String:
      return "text";
    case Json::Type::Array:
      return "a list";
    case Json::Type::Object:
      return "an object";
  }
  return "?";
}

// Thrown by Parser::fail() and turned into the returned problem by readSaveDocument(). It does not
// derive from std::exception, so a handler for that type would miss it.
struct ParseError {
  std::string message;
};

// A recursive descent parser. i_ is the next unread byte and line_ the line it is on; both only
// move forward, so an instance reads one document. The result owns copies of its texts and does
// not depend on the input afterwards.
class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  Json document() {
    skipSpace();
    Json v = value(0);
    skipSpace();
    if (i_ < s_.size()) fail("there is more after the end of the document");
    return v;
  }

 private:
  // Bounds the recursion of value(), so a long run of '[' ends in an error and not in an exhausted
  // stack. A save needs little of it: the root is at depth 0, the list of keys at 1, an entry at 2
  // and its fields at 3.
  static constexpr int kMaxDepth = 32;

  // Names the line where reading stopped, which can be later than the line where the broken value
  // began. Being [[noreturn]], it lets value() end in a call to it without a return.
  [[noreturn]] void fail(const std::string& why) const {
    throw ParseError{"line " + std::to_string(line_) + ": " + why};
  }

  // The one place that counts lines. That suffices because no other step consumes a newline:
  // string() refuses a raw one inside quotes. A \r\n pair counts once, by its \n.
  void skipSpace() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++i_;
    }
  }

  void expect(char c, const char* what) {
    skipSpace();
    if (i_ >= s_.size() || s_[i_] != c) fail(std::string("expected ") + what);
    ++i_;
  }

  // Consumes the word only on a full match. substr() shortens itself at the end of the text, so a
  // cut-off word simply does not match. What follows the word is left to the caller: in "truex"
  // the x fails as an unexpected character.
  bool literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

  // Reads one value of any type and leaves i_ just behind it. depth is the number of lists and
  // objects around it.
  Json value(int depth) {
    if (depth > kMaxDepth) fail("the document nests deeper than a save ever does");
    skipSpace();
    if (i_ >= s_.size()) fail("the document ends where a value was expected");
    Json v;
    // Taken after the blanks are skipped, so it is the line of the value's first character.
    v.line = line_;
    const char c = s_[i_];
    if (c == '{') {
      v.type = Json::Type::Object;
      ++i_;
      skipSpace();
      if (i_ < s_.size() && s_[i_] == '}') {
        ++i_;
        return v;
      }
      for (;;) {
        skipSpace();
        // string() skips its first byte unseen, so the quote has to be checked before the call.
        // This check also refuses a comma before the closing brace, as in {"a":1,}.
        if (i_ >= s_.size() || s_[i_] != '"') fail("expected a name in quotes");
        std::string name = string();
        expect(':', "':' after a name");
        v.names.push_back(std::move(name));
        v.values.push_back(value(depth + 1));
        skipSpace();
        if (i_ < s_.size() && s_[i_] == ',') {
          ++i_;
          continue;
        }
        expect('}', "',' or '}'");
        return v;
      }
    }
    if (c == '[') {
      v.type = Json::Type::Array;
      ++i_;
      skipSpace();
      if (i_ < s_.size() && s_[i_] == ']') {
        ++i_;
        return v;
      }
      for (;;) {
        // After a comma another value must follow: in [1,] the call meets the ']' and fails.
        v.items.push_back(value(depth + 1));
        skipSpace();
        if (i_ < s_.size() && s_[i_] == ',') {
          ++i_;
          continue;
        }
        expect(']', "',' or ']'");
        return v;
      }
    }
    if (c == '"') {
      v.type = Json::Type::String;
      v.text = string();
      return v;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      v.type = Json::Type::Number;
      v.text = number();
      return v;
    }
    if (literal("true")) {
      v.type = Json::Type::Bool;
      v.boolean = true;
      return v;
    }
    if (literal("false")) {
      v.type = Json::Type::Bool;
      return v;
    }
    // A fresh Json is already of type Null, so nothing has to be set.
    if (literal("null")) return v;
    fail("unexpected character '" + std::string(1, c) + "'");
  }

  // Checks the shape and returns the text unconverted; range is judged later, by the field's kind.
  // From "-12.5e3," it takes -12, then .5, then e3, and stops at the comma.
  std::string number() {
    const size_t start = i_;
    if (s_[i_] == '-') ++i_;
    // Moves past a run of digits and returns its length; 0 means that a required digit is absent.
    auto digits = [&] {
      size_t d = i_;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
      return i_ - d;
    };
    if (digits() == 0) fail("a number without digits");
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      if (digits() == 0) fail("a number ends in '.'");
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (digits() == 0) fail("a number with an empty exponent");
    }
    return std::string(s_.substr(start, i_ - start));
  }

  // Splits a code point into a lead byte and groups of six bits: U+00E9 gives C3 (0xC0 | 3) and A9
  // (0x80 | 0x29). The caller has already joined or refused surrogates, so cp is at most 0x10FFFF.
  static void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  uint32_t hex4() {
    if (i_ + 4 > s_.size()) fail("a \\u escape needs four hex digits");
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = s_[i_++];
      v <<= 4;
      if (h >= '0' && h <= '9')
        v |= static_cast<uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f')
        v |= static_cast<uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        v |= static_cast<uint32_t>(h - 'A' + 10);
      else
        fail("a \\u escape needs four hex digits");
    }
    return v;
  }

  std::string string() {
    ++i_;  // the opening quote
    std::string out;
    for (;;) {
      if (i_ >= s_.size()) fail("a text in quotes is not closed");
      const char c = s_[i_++];
      if (c == '"') return out;
      if (c == '\n') fail("a text in quotes runs past the end of its line");
      // Without the cast, UTF-8 bytes could be negative where char is signed and be refused as
      // control characters.
      if (static_cast<unsigned char>(c) < 0x20) fail("a control character inside quotes");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) fail("a text in quotes is not closed");
      const char e = s_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t cp = hex4();
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (!literal("\\u")) fail("half of a surrogate pair");
            const uint32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail("half of a surrogate pair");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            fail("half of a surrogate pair");
          }
          appendUtf8(out, cp);
          break;
        }
        default:
          fail(std::string("an unknown escape \\") + e);
      }
    }
  }

  // A view, not a copy: the text must outlive the parser.
  std::string_view s_;
  size_t i_ = 0;
  int line_ = 1;
};

// Whether the bytes are UTF-8 as the store keeps its texts.
bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 110 two bytes, 1110 three, 11110 four. Anything
    // else, such as a continuation byte in lead position, gives 0 and is refused. For C3 A9, C3 >>
    // 5 is 6, so the length is 2, and A9 >> 6 is 2, as a continuation byte must be.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text is refused here, before the loop below could read
    // past it.
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += len;
  }
  return true;
}

std::string inQuotes(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

}  // namespace

std::string writeSaveDocument(const std::vector<StoreEntry>& entries, int64_t writtenAt) {
  std::string out;
  out.reserve(64 + entries.size() * 64);
  out += "{\n  \"format\": ";
  appendJsonString(out, kSaveFormatName);
  out += ",\n  \"version\": " + std::to_string(kSaveFormatVersion) + ",\n";
  out += "  \"written\": \"" + isoTime(writtenAt) + "\",\n";
  out += "  \"written_unix\": " + std::to_string(writtenAt) + ",\n";
  out += "  \"keys\": [";
  // Chooses the separator before each entry and, after the loop, tells whether the list stayed
  // empty and can be closed on the same line.
  bool first = true;
  for (const StoreEntry& e : entries) {
    out += first ? "\n    " : ",\n    ";
    first = false;
    out += "{\"key\": ";
    appendJsonString(out, e.key);
    out += ", \"kind\": \"";
    out += kindName(e.kind);
    out += "\", \"value\": ";
    appendValue(out, e);
    out += '}';
  }
  out += first ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// All or nothing: the document is handed over only after the last entry has passed, and the first
// problem ends the reading. The checks run from the general to the particular, so a foreign file
// is reported as such before its version or keys are looked at.
SaveDocumentRead readSaveDocument(std::string_view text, const EntryCheck& check) {
  SaveDocumentRead result;
  auto problem = [&result](std::string why) {
    result.problem = std::move(why);
    return result;
  };
  if (text.empty()) return problem("the file is empty");
  // Has to come before parsing, because the parser copies bytes from 0x80 up into the texts
  // without looking at them.
  if (!validUtf8(text)) return problem("the file is not UTF-8 text");
  Json root;
  try {
    root = Parser(text).document();
  } catch (const ParseError& e) {
    return problem("it is not valid JSON (" + e.message + ")");
  }
  if (root.type != Json::Type::Object) return problem("it is not a save document (no object)");

  const Json* format = root.member("format");
  if (!format || format->type != Json::Type::String || format->text != kSaveFormatName)
    return problem("it is not a save document (its \"format\" is not \"" +
                   std::string(kSaveFormatName) + "\")");
  const Json* version = root.member("version");
  if (!version || version->type != Json::Type::Number)
    return problem("line " + std::to_string(root.line) + ": it has no \"version\"");
  // The conversion must use up the whole text, so 1.5 is refused: from_chars stops at the point.
  // 0, negative numbers and numbers too big for an int are refused as well.
  int v = 0;
  {
    auto [p, ec] =
        std::from_chars(version->text.data(), version->text.data() + version->text.size(), v);
    if (ec != std::errc{} || p != version->text.data() + version->text.size() || v < 1)
      return problem("line " + std::to_string(version->line) + ": the version \"" + version->text +
                     "\" is not a version number");
  }
  if (v > kSaveFormatVersion)
    return problem("it is version " + std::to_string(v) + ", newer than this game reads (" +
                   std::to_string(kSaveFormatVersion) + ")");
  SaveDocument doc;
  doc.version = v;
  // The time is optional: when it is absent or not a number, writtenAt keeps its default and the
  // document is still read.
  if (const Json* at = root.member("written_unix"); at && at->type == Json::Type::Number)
    std::from_chars(at->text.data(), at->text.data() + at->text.size(), doc.writtenAt);

  const Json* keys = root.member("keys");
  if (!keys || keys->type != Json::Type::Array) return problem("it has no list of \"keys\"");
  // An empty list counts as a problem, even though writeSaveDocument() produces one when given no
  // entries.
  if (keys->items.empty()) return problem("its list of \"keys\" is empty");

  std::set<std::string, std::less<>> seen;
  for (const Json& item : keys->items) {
    const std::string where = "line " + std::to_string(item.line) + ": ";
    if (item.type != Json::Type::Object) return problem(where + "an entry is not an object");
    const Json* key = item.member("key");
    const Json* kind = item.member("kind");
    const Json* value = item.member("value");
    if (!key || key->type != Json::Type::String || key->text.empty())
      return problem(where + "an entry has no \"key\"");
    const std::string& name = key->text;
    if (!seen.insert(name).second)
      return problem(where + "the key " + inQuotes(name) + " comes twice");
    if (!kind || kind->type != Json::Type::String)
      return problem(where + "the key " + inQuotes(name) + " has no \"kind\"");
    if (!value) return problem(where + "the key " + inQuotes(name) + " has no \"value\"");
    // The three fields have been found by now, so a count of three proves that there is no extra
    // field and no repeated one.
    if (item.names.size() != 3)
      return problem(where + "the entry of " + inQuotes(name) +
                     " has other fields than \"key\", \"kind\" and \"value\"");

    // Starts as an empty string entry. The int and float branches must change kind and value
    // together, since appendValue() relies on their agreement.
    StoreEntry e{name, ValueKind::String, std::string()};
    if (kind->text == "string") {
      if (value->type != Json::Type::String)
        return problem(where + "the string " + inQuotes(name) + " holds " + typeName(value->type));
      e.value = value->text;
    } else if (kind->text == "int") {
      if (value->type != Json::Type::Number)
        return problem(where + "the int " + inQuotes(name) + " holds " + typeName(value->type));
      // Read as 64 bits so that a number just beyond the range, such as 2147483648, converts and
      // gets the message about 32-bit integers. 1.0 and 1e3 are refused because from_chars stops
      // at the point or the e.
      int64_t n = 0;
      const std::string& t = value->text;
      auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
      if (ec != std::errc{} || p != t.data() + t.size())
        return problem(where + "the int " + inQuotes(name) + " holds " + t +
                       ", which is not a whole number");
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return problem(where + "the int " + inQuotes(name) + " holds " + t +
                       ", outside 32-bit integers");
      e.kind = ValueKind::Int;
      // The cast selects the variant's int32_t alternative, the one that std::get<int32_t> looks
      // for.
      e.value = static_cast<int32_t>(n);
    } else if (kind->text == "float") {
      // The NaN stays when the value is null, the counterpart of what appendValue() writes. A
      // number too large for a float, such as 1e39, is refused and does not become infinity.
      float f = std::numeric_limits<float>::quiet_NaN();
      if (value->type == Json::Type::Number) {
        const std::string& t = value->text;
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), f);
        if (ec != std::errc{} || p != t.data() + t.size() || !std::isfinite(f))
          return problem(where + "the float " + inQuotes(name) + " holds " + t +
                         ", outside 32-bit floats");
      } else if (value->type != Json::Type::Null) {
        return problem(where + "the float " + inQuotes(name) + " holds " + typeName(value->type));
      }
      e.kind = ValueKind::Float;
      e.value = f;
    } else {
      return problem(where + "the key " + inQuotes(name) + " has the unknown kind \"" + kind->text +
                     "\" (string, int or float)");
    }
    // The caller's own rules are optional and see an entry once its kind and value agree. They may
    // meet a NaN float, and the reason they give is prefixed with the entry's line.
    if (check)
      if (std::optional<std::string> why = check(e)) return problem(where + *why);
    doc.entries.push_back(std::move(e));
  }
  result.document = std::move(doc);
  return result;
}

}  // namespace kv
