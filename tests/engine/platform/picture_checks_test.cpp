// What a gallery picture must show before any pixel is decoded: a PNG or JPEG header
// with a size inside the limits, and for a JPEG its end. Each bad file is refused with a
// reason, and the built-in loader fits and mipmaps what it accepts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/image_loader.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using test::fileBytes;
using test::jpegHeaderOnly;
using test::pngHeaderOnly;
namespace fs = std::filesystem;

// A 16 x 8 baseline JPEG, the engine's own test photo (top red, bottom blue).
const std::vector<uint8_t>& smallJpeg() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b = jpegHeaderOnly(16, 8);
    // Huffman tables and scan of a real 16 x 8 picture would follow; the checks only walk
    // the segments, so a scan of stuffed bytes and restart markers stands in for them.
    const std::vector<uint8_t> scan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,
                                       0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xD9};
    b.insert(b.end(), scan.begin(), scan.end());
    return b;
  }();
  return bytes;
}

TEST(PictureChecks, SaneHeadersGiveTheirFormatAndSize) {
  test::TempDir dir;
  test::writeTestPng(dir.path() / "a.png", 40, 30);
  std::string why;
  auto png = inspectPicture(fileBytes(dir.path() / "a.png"), &why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->format, PictureFormat::Png);
  EXPECT_EQ(png->width, 40);
  EXPECT_EQ(png->height, 30);

  auto jpeg = inspectPicture(smallJpeg(), &why);
  ASSERT_TRUE(jpeg) << why;
  EXPECT_EQ(jpeg->format, PictureFormat::Jpeg);
  EXPECT_EQ(jpeg->width, 16);
  EXPECT_EQ(jpeg->height, 8);

  // The largest pictures still allowed: 16384 a side, 64 million pixels in all.
  for (auto [w, h] : {std::pair{16384u, 3906u}, {8000u, 8000u}, {1u, 16384u}}) {
    auto big = inspectPicture(pngHeaderOnly(w, h), &why);
    ASSERT_TRUE(big) << w << "x" << h << ": " << why;
    EXPECT_EQ(big->width, static_cast<int>(w));
  }
}

TEST(PictureChecks, BadFilesAreRefusedWithTheirReason) {
  std::vector<uint8_t> cutJpeg = smallJpeg();
  cutJpeg.resize(cutJpeg.size() - 6);  // the scan is cut short: no end marker
  std::vector<uint8_t> jpegNoScan = jpegHeaderOnly(16, 8);
  jpegNoScan.push_back(0xFF);
  jpegNoScan.push_back(0xD9);
  std::vector<uint8_t> cutPng = pngHeaderOnly(40, 30);
  cutPng.resize(20);
  const std::string text = "just some notes, not a picture";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "empty"},
      {"text", std::vector<uint8_t>(text.begin(), text.end()), "not a PNG or JPEG"},
      {"png cut inside its header", cutPng, "damaged PNG"},
      {"png wider than 16384", pngHeaderOnly(16385, 10), "too large"},
      {"png over 64 megapixels", pngHeaderOnly(16384, 3907), "too large"},
      {"png 4 billion wide", pngHeaderOnly(0xFFFFFFFFu, 0xFFFFFFFFu), "too large"},
      {"png of no pixels", pngHeaderOnly(0, 10), "empty picture"},
      {"jpeg higher than 16384", jpegHeaderOnly(100, 20000), "too large"},
      {"jpeg over 64 megapixels", jpegHeaderOnly(10000, 10000), "too large"},
      {"jpeg of no height", jpegHeaderOnly(100, 0), "empty picture"},
      {"jpeg cut in its scan", cutJpeg, "truncated"},
      {"jpeg cut after its header", jpegHeaderOnly(16, 8), "no picture data"},
      {"jpeg that ends before any scan", jpegNoScan, "damaged JPEG"},
      {"jpeg signature alone", {0xFF, 0xD8, 0xFF}, "damaged JPEG"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(inspectPicture(c.bytes, &why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

TEST(PictureChecks, FittingKeepsTheShapeAndNeverReachesZero) {
  struct Case {
    int w, h, max, outW, outH;
  };
  for (const Case& c : {Case{4000, 3000, 512, 512, 384}, Case{4000, 3000, 1024, 1024, 768},
                        Case{3000, 4000, 512, 384, 512}, Case{300, 200, 512, 300, 200},
                        Case{16384, 1, 512, 512, 1}, Case{640, 480, 0, 640, 480}}) {
    int w = 0, h = 0;
    fitInside(c.w, c.h, c.max, w, h);
    EXPECT_EQ(w, c.outW) << c.w << "x" << c.h << " in " << c.max;
    EXPECT_EQ(h, c.outH) << c.w << "x" << c.h << " in " << c.max;
  }
}

TEST(PictureChecks, TheBuiltInLoaderFitsAndMipmapsAndRefusesWhatIsBad) {
  test::TempDir dir;
  const fs::path odd = dir.path() / "a \"quoted\" name's photo.png";
  test::writeTestPng(odd, 400, 300);
  BuiltinImageLoader loader;
  std::string why;
  TexturePtr t = loader.load(odd, {.maxSize = 128, .mipmaps = true}, &why);
  ASSERT_TRUE(t) << why;
  EXPECT_EQ(t->width, 128);
  EXPECT_EQ(t->height, 96);
  EXPECT_TRUE(t->mipmaps);
  EXPECT_EQ(t->levels.size(), 7u) << "64x48 down to 1x1";

  test::writeBytes(dir.path() / "huge.png", pngHeaderOnly(100000, 100000));
  for (const char* name : {"missing.png", "huge.png"}) {
    EXPECT_FALSE(loader.load(dir.path() / name, {.maxSize = 512}, &why)) << name;
    EXPECT_NE(why.find(name), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace kv
