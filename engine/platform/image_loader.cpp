// The checks every gallery picture passes before decoding, and the built-in loader.
#include "engine/platform/image_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace kv {

namespace fs = std::filesystem;

namespace {

// Vets a picture file by its bytes, then has it decoded into a texture. Loading reads the whole
// file under a size limit, checks the format and declared dimensions, and only then calls the
// decoder, so an oversized picture is refused before its pixels take memory. The checks pass their
// reason up through an optional error string, which may be null. The byte readers do no bounds
// checks of their own, so callers must compare against the data's length first.
bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

uint32_t be32(const uint8_t* p) {
  // The bytes are widened to unsigned first: shifting a promoted int left by 24 would overflow for
  // a top byte of 0x80 or more.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t be16(const uint8_t* p) {
  return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// Takes 64-bit values so the product cannot wrap once the sides have passed. 9000x8000 has allowed
// sides but is refused for its 72 million pixels.
bool sizeAllowed(uint64_t w, uint64_t h, std::string* error) {
  if (w == 0 || h == 0) return fail(error, "it declares an empty picture");
  if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > uint64_t(kMaxPicturePixels))
    return fail(error, "it is too large to show (" + std::to_string(w) + "x" + std::to_string(h) +
                           "; at most " + std::to_string(kMaxPictureSide) +
                           " pixels a side and 64 million in all)");
  return true;
}

// The caller has already matched the signature. The 33 bytes are 8 of signature, 4 of length, 4 of
// type, 13 of data and 4 of checksum; the checksum is not verified.
std::optional<PictureHeader> inspectPng(std::span<const uint8_t> b, std::string* error) {
  // Signature, then the IHDR chunk: length 13, type, width, height, ...
  if (b.size() < 33 || be32(&b[8]) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' ||
      b[15] != 'R') {
    fail(error, "it is a damaged PNG (no image header)");
    return std::nullopt;
  }
  const uint32_t w = be32(&b[16]), h = be32(&b[20]);
  if (!sizeAllowed(w, h, error)) return std::nullopt;
  return PictureHeader{PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

bool isStandalone(uint8_t m) {
  return m == 0x01 || (m >= 0xD0 && m <= 0xD8);  // TEM, RSTn, SOI: no length follows
}
bool isStartOfFrame(uint8_t m) {
  // The three codes left out lie in the same range but are not frame headers: C4 holds Huffman
  // tables, C8 is reserved and CC sets arithmetic coding.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the JPEG's segments to its size (in a start-of-frame segment), then through every
// scan's entropy-coded data to the end marker. Every step is bounded by the data.
std::optional<PictureHeader> inspectJpeg(std::span<const uint8_t> b, std::string* error) {
  const size_t n = b.size();
  size_t i = 2;  // after SOI
  std::optional<PictureHeader> header;
  bool scanned = false;  // an end before any scan is no picture either
  // Success leaves only through the end marker; a break out of this loop means damaged data and
  // falls to the message at the bottom.
  for (;;) {
    // A marker: one or more 0xFF, then its code.
    if (i >= n || b[i] != 0xFF) break;
    while (i < n && b[i] == 0xFF) ++i;
    if (i >= n) break;
    const uint8_t m = b[i++];
    if (m == 0xD9) {  // EOI
      if (!header || !scanned) break;
      return header;
    }
    if (isStandalone(m)) continue;
    if (i + 2 > n) break;
    const size_t len = be16(&b[i]);
    // The length counts its own two bytes, so less than 2 is invalid. The second test keeps the
    // segment inside the data before its fields are read.
    if (len < 2 || i + len > n) break;
    if (isStartOfFrame(m)) {
      if (len < 8) break;
      // After the length come one byte of precision, then height before width. Bytes 00 11 08 01
      // E0 02 80 give length 17, height 480 and width 640.
      const uint16_t h = be16(&b[i + 3]), w = be16(&b[i + 5]);
      if (!sizeAllowed(w, h, error)) return std::nullopt;
      header = PictureHeader{PictureFormat::Jpeg, w, h};
    }
    i += len;
    if (m == 0xDA) {  // SOS: entropy-coded data up to the next marker that is not RSTn
      if (!header) break;
      scanned = true;
      for (;;) {
        while (i < n && b[i] != 0xFF) ++i;
        if (i + 1 >= n) break;
        const uint8_t next = b[i + 1];
        // FF 00 is a data byte of FF and D0 to D7 are restart markers, so both are stepped over
        // whole. After FF FF only one byte is skipped, because the second FF may begin a marker.
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) {
          i += next == 0xFF ? 1 : 2;
          continue;
        }
        break;  // a marker: the outer loop reads it
      }
      // The inner loop also ends when the data runs out; without this test that could not be told
      // from finding a marker.
      if (i + 1 >= n) break;
    }
  }
  fail(error, header && scanned ? "it is a truncated JPEG (its data ends before the picture does)"
                                : header ? "it is a damaged JPEG (no picture data)"
                                         : "it is a damaged JPEG (no size)");
  return std::nullopt;
}

}  // namespace

// Goes by the leading bytes, never the file's extension.
std::optional<PictureHeader> inspectPicture(std::span<const uint8_t> b, std::string* error) {
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 8 && std::equal(std::begin(kPng), std::end(kPng), b.begin()))
    return inspectPng(b, error);
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return inspectJpeg(b, error);
  fail(error, b.empty() ? "it is empty" : "it is not a PNG or JPEG picture");
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> readPictureFile(const fs::path& file, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    fail(error, "there is no picture file at " + file.string());
    return std::nullopt;
  }
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    fail(error, "cannot read " + file.string() + ": " + ec.message());
    return std::nullopt;
  }
  if (size > kMaxPictureFileBytes) {
    fail(error, file.string() + " is too large to be a picture to show (" +
                    std::to_string(size >> 20) + " MiB)");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A read shorter than the size just measured counts as failure. An empty file passes here and is
  // refused later by inspectPicture.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    fail(error, "cannot read " + file.string());
    return std::nullopt;
  }
  return bytes;
}

// 4000x3000 into 1024 scales by 0.256 to 1024x768. With 10000x10 into 100 the height rounds to 0
// and is clamped to 1. Pictures are never enlarged.
void fitInside(int w, int h, int maxSize, int& outW, int& outH) {
  outW = std::max(1, w);
  outH = std::max(1, h);
  if (maxSize <= 0 || (w <= maxSize && h <= maxSize)) return;
  const double s = double(maxSize) / std::max(w, h);
  outW = std::clamp(int(std::lround(w * s)), 1, maxSize);
  outH = std::clamp(int(std::lround(h * s)), 1, maxSize);
}

TexturePtr BuiltinImageLoader::load(const fs::path& file, const ImageLoadOptions& options,
                                    std::string* error) {
  std::string why;
  auto bytes = readPictureFile(file, &why);
  if (!bytes) {
    fail(error, why);
    return nullptr;
  }
  if (!inspectPicture(*bytes, &why)) {
    fail(error, "cannot show " + file.string() + ": " + why);
    return nullptr;
  }
  // The decoder reopens the file by its path, so these bytes, up to 256 MiB, are released before
  // the pixels are allocated.
  bytes.reset();
  std::optional<Texture> image = readImage(file, options.maxSize, &why);
  if (!image) {
    fail(error, why);
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(std::move(*image));
  tex->mipmaps = options.mipmaps;
  if (tex->mipmaps) tex->makeLevels();
  return tex;
}

}  // namespace kv
