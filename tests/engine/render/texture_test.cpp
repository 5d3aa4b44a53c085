// Pictures in and out: PNG round trips keep every pixel with the bottom row first, large
// pictures shrink to fit by averaging, JPEG photos decode (or are refused with a reason in
// a PNG-only build), and every unreadable file gets a message instead of a crash.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>

#include "engine/engine_test_support.h"

namespace kv {
namespace {

using enginetest::ScratchDir;
namespace fs = std::filesystem;

// 16 x 8 pixels written by libjpeg at quality 90: the top half red, the bottom half blue.
const unsigned char kRedOverBlueJpeg[] = {
    0xff, 0xd8, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03, 0x03, 0x03,
    0x03, 0x04, 0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07, 0x07, 0x06,
    0x08, 0x0c, 0x0a, 0x0c, 0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d, 0x0e, 0x11,
    0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10, 0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f, 0x17, 0x18,
    0x16, 0x14, 0x18, 0x12, 0x14, 0x15, 0x14, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x03, 0x04, 0x04, 0x05,
    0x04, 0x05, 0x09, 0x05, 0x05, 0x09, 0x14, 0x0d, 0x0b, 0x0d, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0xff, 0xc0, 0x00, 0x11,
    0x08, 0x00, 0x08, 0x00, 0x10, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff,
    0xc4, 0x00, 0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0xff, 0xc4, 0x00, 0x18, 0x10, 0x00, 0x02, 0x03, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x17, 0x65, 0xa3, 0xe2,
    0xff, 0xc4, 0x00, 0x15, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0xff, 0xc4, 0x00, 0x18, 0x11, 0x00, 0x02, 0x03, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x17, 0x65, 0xa3,
    0xe3, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x93,
    0x98, 0x71, 0xf7, 0x64, 0xac, 0x21, 0xa4, 0xe9, 0xd4, 0xb8, 0x3a, 0x63, 0xed, 0xcc, 0x30, 0xe3,
    0xee, 0xc8, 0x43, 0x49, 0xd3, 0xa8, 0x74, 0xc7, 0xdb, 0x99, 0xff, 0xd9,
};

// Flattens the colours into RGBA bytes in the order given. Rows are stored from the bottom, so the
// first colours listed form the bottom row.
std::vector<uint8_t> pixels(std::initializer_list<std::array<uint8_t, 4>> px) {
  std::vector<uint8_t> out;
  for (auto& p : px) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The stream closes on return, so a reader called next finds all the bytes. With n = 0 this still
// creates the file, which gives an empty one.
void writeFile(const fs::path& p, const void* data, size_t n) {
  std::ofstream out(p, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
}

// Every test works in a scratch folder of its own. The png() helper saves through writePng, so the
// tests that read its files rely on the writer too.
class PictureTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  fs::path at(const char* name) { return dir.path() / name; }
  // A w x h picture whose every pixel is given by fn(x, y), y counted from the bottom.
  fs::path png(const char* name, int w, int h,
               const std::function<std::array<uint8_t, 4>(int, int)>& fn) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto p = fn(x, y);
        px.insert(px.end(), p.begin(), p.end());
      }
    std::string error;
    // An EXPECT rather than an ASSERT, because gtest's fatal assertions return without a value and
    // cannot be used in a function that returns a path.
    EXPECT_TRUE(writePng(at(name), w, h, px, &error)) << error;
    return at(name);
  }
};

// Six different pixels in a 3 x 2 picture show up a flipped row, a mirrored column or swapped
// channels. White at alpha 128 must come back as 255, so colours are not multiplied by alpha on
// the way.
TEST_F(PictureTest, APngRoundTripKeepsEveryPixelWithTheBottomRowFirst) {
  // Bottom row: red, green, blue; top row: half-transparent white, clear, black.
  const auto px = pixels({{255, 0, 0, 255},
                          {0, 255, 0, 255},
                          {0, 0, 255, 255},
                          {255, 255, 255, 128},
                          {0, 0, 0, 0},
                          {0, 0, 0, 255}});
  std::string error;
  ASSERT_TRUE(writePng(at("capture.png"), 3, 2, px, &error)) << error;
  // A maximum size of 0 means no limit, so the picture comes back at its own size.
  auto t = readImage(at("capture.png"), 0, &error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  EXPECT_EQ(t->pixels, px);
  EXPECT_EQ(t->name, "capture.png");
  EXPECT_FALSE(fs::exists(at("capture.png.part"))) << "no half-written file is left beside it";
}

TEST_F(PictureTest, LargePicturesShrinkToFitKeepingTheirShape) {
  struct Case {
    int w, h, maxSize, outW, outH;
  };
  // The longer side is brought down to the limit and the other follows: 400 x 100 at 64 scales by
  // 0.16 to 64 x 16. A picture that already fits is not enlarged, 0 sets no limit, and 1000 x 3 at
  // 100 would be 0.3 high, so the height is held at 1.
  const Case cases[] = {{400, 100, 64, 64, 16},
                        {100, 400, 64, 16, 64},
                        {32, 32, 64, 32, 32},
                        {300, 200, 0, 300, 200},
                        {1000, 3, 100, 100, 1}};
  for (const Case& c : cases) {
    fs::path file = png("big.png", c.w, c.h, [](int x, int y) {
      // The casts wrap past 255, which does no harm because only sizes are compared here.
      return std::array<uint8_t, 4>{uint8_t(x), uint8_t(y), 0, 255};
    });
    auto t = readImage(file, c.maxSize);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(t->height, c.outH) << c.w << "x" << c.h;
    EXPECT_EQ(t->pixels.size(), size_t(c.outW) * c.outH * 4);
  }
}

TEST_F(PictureTest, ShrinkingAveragesAreasAndKeepsTheRowsInOrder) {
  // A fine checker becomes an even grey; the bottom half stays at the bottom.
  fs::path file = png("checker.png", 4, 4, [](int x, int y) {
    // Each 2 x 2 block holds two 0s and two 255s, which average 127.5 and round to 128. Picking
    // single pixels instead of averaging would give 0 or 255. Red below and blue above reveal rows
    // that change places.
    uint8_t v = (x + y) % 2 ? 255 : 0;
    return y < 2 ? std::array<uint8_t, 4>{v, 0, 0, 255} : std::array<uint8_t, 4>{0, 0, v, 255};
  });
  auto t = readImage(file, 2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->pixels,
            pixels({{128, 0, 0, 255}, {128, 0, 0, 255}, {0, 0, 128, 255}, {0, 0, 128, 255}}));

  // A clear pixel's hidden colour must not tint its opaque neighbour.
  fs::path edge = png("edge.png", 2, 1, [](int x, int) {
    return x == 0 ? std::array<uint8_t, 4>{255, 0, 0, 255} : std::array<uint8_t, 4>{0, 255, 0, 0};
  });
  t = readImage(edge, 1);
  ASSERT_TRUE(t);
  // Colour is weighted by alpha: red is 255 × 255 / 255 = 255, and the green has weight 0. Alpha
  // itself is a plain average, 127.5 rounded to 128. Averaging the colours without weights would
  // give a murky {128, 128, 0}.
  EXPECT_EQ(t->pixels, pixels({{255, 0, 0, 128}}));
}

TEST_F(PictureTest, AJpegPhotoDecodesOrIsRefusedWithAReason) {
  writeFile(at("photo.jpg"), kRedOverBlueJpeg, sizeof kRedOverBlueJpeg);
  std::string error;
  auto t = readImage(at("photo.jpg"), 0, &error);
  if (!t) {
    // Without a JPEG decoder the refusal must give this reason; any other failure to read the
    // photo still fails the test. GTEST_SKIP then returns, so the lines below never use a null
    // texture.
    EXPECT_NE(error.find("PNG pictures only"), std::string::npos) << error;
    GTEST_SKIP() << "this build reads PNG only";
  }
  ASSERT_EQ(t->width, 16);
  ASSERT_EQ(t->height, 8);
  // Points at the four bytes of one pixel, with y counted from the bottom: in the 16-wide photo
  // (8, 1) starts at byte (1 × 16 + 8) × 4 = 96. The pointer is good only while the texture lives.
  auto pixel = [](const Texture& tex, int x, int y) {
    return &tex.pixels[(size_t(y) * size_t(tex.width) + size_t(x)) * 4];
  };
  // Blue fills rows 0 to 3 and red rows 4 to 7. Rows 1 and 6 keep clear of the border between
  // them, and since JPEG is lossy the colours are checked against bounds, not exact values.
  const uint8_t* bottom = pixel(*t, 8, 1);
  const uint8_t* top = pixel(*t, 8, 6);
  EXPECT_GT(bottom[2], 180) << "the bottom row is blue";
  EXPECT_LT(bottom[0], 60);
  EXPECT_GT(top[0], 180) << "the top row is red";
  EXPECT_LT(top[2], 60);
  // JPEG stores no alpha, so the reader has to fill it in as opaque.
  EXPECT_EQ(top[3], 255);

  // Asked for 4 pixels, the decoder itself reads a quarter size: the same picture, smaller.
  auto small = readImage(at("photo.jpg"), 4, &error);
  ASSERT_TRUE(small) << error;
  EXPECT_EQ(small->width, 4);
  EXPECT_EQ(small->height, 2);
  // One row of each colour is left, blue at 0 and red at 1. The bounds are looser than at full
  // size.
  EXPECT_GT(pixel(*small, 2, 0)[2], 150);
  EXPECT_GT(pixel(*small, 2, 1)[0], 150);
}

TEST_F(PictureTest, UnreadableFilesAreRefusedWithAMessageNamingThem) {
  const std::string text = "not a picture at all";
  writeFile(at("notes.png"), text.data(), text.size());
  writeFile(at("empty.png"), "", 0);
  std::string good;
  {
    // A real PNG is written and its bytes read back, so that the cut copy below starts with a
    // valid signature and the damage has to be noticed further in.
    fs::path file = png("good.png", 8, 8, [](int, int) {
      return std::array<uint8_t, 4>{1, 2, 3, 4};
    });
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  writeFile(at("cut.png"), good.data(), good.size() / 2);
  // sizeof binds tighter than the division, so this writes the first half of the array.
  writeFile(at("cut.jpg"), kRedOverBlueJpeg, sizeof kRedOverBlueJpeg / 2);
  // A folder with a picture's name exists as a path but has no bytes to read, unlike the missing
  // file.
  fs::create_directory(at("folder.png"));

  for (const char* name :
       {"missing.png", "notes.png", "empty.png", "cut.png", "cut.jpg", "folder.png"}) {
    // A fresh string each time, so a message left from the previous name cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(readImage(at(name), 256, &error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
  }
  EXPECT_FALSE(readImage(at("missing.png"), 256)) << "works without an error string too";
}

TEST_F(PictureTest, AFailedWriteSaysWhyAndSpoilsNothing) {
  const auto px = pixels({{1, 2, 3, 4}});
  std::string error;
  // The parent folders do not exist, and writePng reports that instead of creating them.
  EXPECT_FALSE(writePng(at("no/such/folder/x.png"), 1, 1, px, &error));
  EXPECT_NE(error.find("x.png"), std::string::npos) << error;
  // px holds one pixel, 4 bytes, where 2 x 2 needs 16. The refusal must leave no file behind.
  EXPECT_FALSE(writePng(at("short.png"), 2, 2, px, &error)) << "fewer pixels than the size";
  EXPECT_FALSE(fs::exists(at("short.png")));
  EXPECT_FALSE(writePng(at("empty.png"), 0, 5, px, &error));

  // The target is in the way (a folder with something in it): it stays as it was.
  fs::create_directories(at("taken") / "inside");
  // A picture cannot take the place of a folder that is not empty, so the write fails at its
  // target. The temporary .part file has to be cleared away on that path too.
  EXPECT_FALSE(writePng(at("taken"), 1, 1, px, &error));
  EXPECT_TRUE(fs::is_directory(at("taken") / "inside"));
  EXPECT_FALSE(fs::exists(at("taken.part")));
}

TEST(TextureMake, FillsEveryPixelWithTheColour) {
  auto t = Texture::make(3, 2, 10, 20, 30, 40);
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  ASSERT_EQ(t->pixels.size(), 24u);
  // The extra parentheses stop the preprocessor from splitting the braced lists at their commas.
  for (size_t i = 0; i < t->pixels.size(); i += 4)
    EXPECT_EQ((std::array<uint8_t, 4>{t->pixels[i], t->pixels[i + 1], t->pixels[i + 2],
                                      t->pixels[i + 3]}),
              (std::array<uint8_t, 4>{10, 20, 30, 40}));
  // A negative side counts as 0 and gives an empty texture that is still a valid object; -4 × 5
  // used directly as a size would turn into a huge unsigned number.
  auto none = Texture::make(-4, 5);
  EXPECT_EQ(none->width, 0);
  EXPECT_TRUE(none->pixels.empty());
}

}  // namespace
}  // namespace kv
