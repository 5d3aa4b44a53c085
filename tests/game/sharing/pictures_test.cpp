// A gallery photo in a picture frame: picked, it shows at once at up to 512 pixels a side
// and its path is remembered; after a restart it comes back at up to 1024. A cancel, or a
// file that is missing, cut short, not a picture or absurdly large, leaves the frame and
// its key as they were and writes one line to the log; odd paths work as any other.
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/interaction/click_event_handler.h"
#include "game/sharing/share_screenshot.h"
#include "support/picture_files.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSlot = "mainStatue1";
constexpr const char* kKey = "game_mainStatue1_obj_picture";

// A frame model: a renderer named "picture" right under its root, as the frames carry. It
// stands in for the catalogue's wooden frame, as a saved model must be one the catalogue has.
constexpr const char* kFrame = "inst_picture_1";
void registerFrame(Engine& e) {
  e.resources().registerPrefab(kFrame, [](Object& root) {
    Object& face = root.world().create("picture", &root);
    face.addComponent<MeshRenderer>();
  });
}

struct FrameGame : PlayingGame {
  FrameGame() {
    close();
    open();
    registerFrame(*engine);
    store->setString("game_mainStatue1_obj_prefab", kFrame);
    launch();
    ceh().OpenGalleryButton(kSlot);
  }
  void restart() {
    close();
    open();
    registerFrame(*engine);
    launch();
  }
  game::ClickEventHandler& ceh() { return *game->clickEventHandler(); }
  ScriptedImagePicker& picker() {
    return dynamic_cast<ScriptedImagePicker&>(engine->platform().picker());
  }
  MeshRenderer* face() {
    Object* o = obj(std::string(kSlot) + "/inst_obj/picture");
    return o ? o->getComponent<MeshRenderer>() : nullptr;
  }
  // Picks the file (or a cancel) through the picture button's call, and lets it arrive.
  void pick(std::optional<fs::path> file, int maxSize = 512) {
    picker().pushAnswer(std::move(file));
    game->shareScreenshot()->PickImage(maxSize);
    run(0.25);
  }
  size_t logLines(std::string_view text) {
    size_t n = 0;
    for (const std::string& l : engine->log().recent()) n += l.find(text) != std::string::npos;
    return n;
  }
  TempDir pictures;
};

TEST(FramePicture, APickedPhotoShowsAtOnceAndComesBackLargerAfterARestart) {
  FrameGame g;
  ASSERT_NE(g.face(), nullptr);
  const fs::path photo = g.pictures.path() / "holiday 2025 \"best\" it's.png";
  writeTestPng(photo, 4000, 3000);
  g.pick(photo);
  EXPECT_EQ(g.picker().lastFilter(), "image/*");
  EXPECT_TRUE(g.engine->log().contains("Permission result: Granted"));
  EXPECT_TRUE(g.engine->log().contains("Image path: " + photo.string()));
  EXPECT_TRUE(g.engine->log().contains("The image has succesfully loaded!"));
  const TexturePtr& shown = g.face()->material.texture;
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width, 512);
  EXPECT_EQ(shown->height, 384);
  EXPECT_TRUE(shown->mipmaps);
  EXPECT_FALSE(shown->levels.empty()) << "its mipmaps are made with it";
  EXPECT_EQ(g.prefs().getString(kKey), photo.string());

  g.restart();
  ASSERT_NE(g.face(), nullptr);
  ASSERT_TRUE(g.face()->material.texture);
  EXPECT_EQ(g.face()->material.texture->width, 1024);
  EXPECT_EQ(g.face()->material.texture->height, 768);
}

TEST(FramePicture, ACancelOrABadFileLeavesTheFrameAndItsKeyAsTheyWere) {
  FrameGame g;
  const fs::path good = g.pictures.path() / "good.png";
  writeTestPng(good, 300, 200);
  g.pick(good);
  const TexturePtr before = g.face()->material.texture;
  ASSERT_TRUE(before);

  const fs::path dir = g.pictures.path();
  auto bytes = fileBytes(good);
  writeBytes(dir / "cut.png", {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)});
  std::vector<uint8_t> cutJpeg = jpegHeaderOnly(640, 480);
  for (uint8_t b : {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0x34})
    cutJpeg.push_back(b);
  writeBytes(dir / "cut.jpg", cutJpeg);
  writeBytes(dir / "notes.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
  writeBytes(dir / "huge.png", pngHeaderOnly(100000, 100000));
  writeBytes(dir / "64mp.png", pngHeaderOnly(16384, 16384));
  writeBytes(dir / "empty.jpg", {});
  for (const char* name :
       {"missing.png", "cut.png", "cut.jpg", "notes.png", "huge.png", "64mp.png", "empty.jpg"}) {
    const size_t failures = g.logLines("Couldn't load texture from");
    g.pick(dir / name);
    EXPECT_EQ(g.face()->material.texture, before) << name << ": the frame keeps its photo";
    EXPECT_EQ(g.prefs().getString(kKey), good.string()) << name << ": and its key";
    EXPECT_EQ(g.logLines("Couldn't load texture from"), failures + 1) << name << ": one line";
    EXPECT_TRUE(g.engine->log().contains("Couldn't load texture from " + (dir / name).string()))
        << name;
  }
  g.pick(std::nullopt);  // the player cancelled
  EXPECT_EQ(g.face()->material.texture, before);
  EXPECT_EQ(g.prefs().getString(kKey), good.string());
}

TEST(FramePicture, ASavedFileThatIsGoneLeavesTheFrameBareAndTheKeyKept) {
  FrameGame g;
  const fs::path photo = g.pictures.path() / "gone.png";
  writeTestPng(photo, 64, 64);
  g.pick(photo);
  fs::remove(photo);
  g.restart();
  ASSERT_NE(g.face(), nullptr);
  EXPECT_FALSE(g.face()->material.texture) << "the frame shows its material without a photo";
  EXPECT_EQ(g.prefs().getString(kKey), photo.string()) << "in case the file comes back";
  EXPECT_TRUE(g.engine->log().contains("the frame stays without its photo"));
}

TEST(FramePicture, APhotoForASlotWithoutAFrameIsNotRemembered) {
  FrameGame g;
  const fs::path photo = g.pictures.path() / "p.png";
  writeTestPng(photo, 32, 32);
  g.ceh().OpenGalleryButton("extra2");  // nothing stands there
  g.pick(photo);
  EXPECT_EQ(g.prefs().getString("game_extra2_obj_picture"), "");
  EXPECT_TRUE(g.engine->log().contains("has no picture frame to show the photo in"));
}

}  // namespace
}  // namespace kv::test
