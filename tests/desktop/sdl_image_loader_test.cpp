// Gallery pictures through SDL2_image: PNG and JPEG decode the right way up, large ones
// shrink to fit the asked size with their mipmaps, and every bad file (missing, cut short,
// not a picture, absurdly large, a PNG whose data lies about its size) is refused with a
// reason and no crash; odd file names load like any other.
#include "engine/desktop/sdl_image_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using namespace kv::test;

const uint8_t* pixelAt(const Texture& t, int x, int y) {
  return &t.pixels[(size_t(y) * size_t(t.width) + size_t(x)) * 4];
}

// A w x h JPEG through SDL2_image's own writer: the top half red, the bottom half blue.
void writeTestJpeg(const fs::path& p, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_Rect top{0, 0, w, h / 2}, bottom{0, h / 2, w, h - h / 2};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 230, 20, 20, 255));
  SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 20, 20, 230, 255));
  ASSERT_EQ(IMG_SaveJPG(s, p.c_str(), 90), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

class SdlPictures : public ::testing::Test {
 protected:
  TempDir dir;
  SdlImageLoader loader;
  fs::path at(const std::string& name) { return dir.path() / name; }
};

TEST_F(SdlPictures, APngKeepsItsPixelsWithTheBottomRowFirst) {
  writeTestPng(at("ramp.png"), 16, 8);
  std::string why;
  TexturePtr t = loader.load(at("ramp.png"), {.maxSize = 0, .mipmaps = false}, &why);
  ASSERT_TRUE(t) << why;
  ASSERT_EQ(t->width, 16);
  ASSERT_EQ(t->height, 8);
  auto written = readImage(at("ramp.png"), 0);
  ASSERT_TRUE(written);
  EXPECT_EQ(t->pixels, written->pixels) << "the same rows as the engine's own reader";
  EXPECT_EQ(pixelAt(*t, 15, 0)[0], 255) << "red ramps to the right";
  EXPECT_EQ(pixelAt(*t, 0, 7)[1], 255) << "green ramps upwards";
  EXPECT_TRUE(t->levels.empty());
}

TEST_F(SdlPictures, APhotoShrinksToFitWithItsMipmapsAndAJpegIsTheRightWayUp) {
  writeTestJpeg(at("photo.jpg"), 4000, 3000);
  std::string why;
  for (auto [max, w, h] : {std::tuple{512, 512, 384}, {1024, 1024, 768}}) {
    TexturePtr t = loader.load(at("photo.jpg"), {.maxSize = max, .mipmaps = true}, &why);
    ASSERT_TRUE(t) << why;
    EXPECT_EQ(t->width, w);
    EXPECT_EQ(t->height, h);
    EXPECT_TRUE(t->mipmaps);
    EXPECT_EQ(t->levels.size(), max == 512 ? 9u : 10u) << "down to 1x1";
    EXPECT_GT(pixelAt(*t, w / 2, h / 4)[2], 180) << "the bottom is blue";
    EXPECT_GT(pixelAt(*t, w / 2, h * 3 / 4)[0], 180) << "the top is red";
  }
}

TEST_F(SdlPictures, OddNamesLoadLikeAnyOther) {
  for (const char* name : {"with space.png", "quote\"d.png", "it's.png", "-dash.png", "ünï.png"}) {
    writeTestPng(at(name), 8, 8);
    std::string why;
    EXPECT_TRUE(loader.load(at(name), {.maxSize = 512}, &why)) << name << ": " << why;
  }
}

TEST_F(SdlPictures, BadFilesAreRefusedWithAReasonNamingThem) {
  writeTestPng(at("good.png"), 64, 64);
  auto good = fileBytes(at("good.png"));
  writeBytes(at("cut.png"), {good.begin(), good.begin() + static_cast<long>(good.size() - 30)});
  writeTestJpeg(at("good.jpg"), 64, 64);
  auto jpeg = fileBytes(at("good.jpg"));
  writeBytes(at("cut.jpg"), {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 2 / 3)});
  writeBytes(at("notes.jpg"), {'n', 'o', 't', 'e', 's'});
  writeBytes(at("huge.png"), pngHeaderOnly(20000, 20000));
  writeBytes(at("tall.jpg"), jpegHeaderOnly(10, 30000));
  // A header that says 64 x 64 before data for 8 x 8: the decoder must not be trusted blindly.
  std::vector<uint8_t> liar = fileBytes(at("good.png"));
  writeTestPng(at("small.png"), 8, 8);
  std::vector<uint8_t> small = fileBytes(at("small.png"));
  std::copy(liar.begin() + 16, liar.begin() + 33, small.begin() + 16);  // IHDR of 64 x 64
  writeBytes(at("liar.png"), small);
  fs::create_directory(at("folder.png"));
  for (const char* name : {"missing.png", "cut.png", "cut.jpg", "notes.jpg", "huge.png", "tall.jpg",
                           "liar.png", "folder.png"}) {
    std::string why;
    EXPECT_FALSE(loader.load(at(name), {.maxSize = 512}, &why)) << name;
    EXPECT_NE(why.find(name), std::string::npos) << name << ": " << why;
  }
}

}  // namespace
}  // namespace kv
