// Screenshots on the real main scene: saved into the gallery album or written for sharing
// under their dated names, always of a frame drawn without the interface and with the
// capture overlay, the interface back afterwards; a capture that cannot be made fails as
// a failed save does. The frame comes from a stand-in renderer that notes what it drew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/sharing/share_screenshot.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Draws a plain gradient, and remembers whether the interface or the overlay was showing.
class NotingRenderer final : public RenderBackend {
 public:
  // Held by shared pointer: ShotGame keeps one and each renderer another, so the notes outlive the
  // renderer that made them.
  struct Seen {
    int frames = 0;
    bool interface = false, overlay = false;
  };
  explicit NotingRenderer(std::shared_ptr<Seen> seen) : seen_(std::move(seen)) {}
  int width() const override { return 64; }
  int height() const override { return 36; }
  void render(World& w) override {
    ++seen_->frames;
    // Looked up while the frame is drawn, since the interface is back by the time a test can ask.
    // A missing object counts as not showing.
    auto on = [&w](const char* n) {
      Object* o = w.find(n);
      return o && o->activeInHierarchy();
    };
    seen_->interface = on("canvas");
    seen_->overlay = on("canvas2");
  }
  bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
    w = 64;
    h = 36;
    rgba.assign(size_t(w) * size_t(h) * 4, 255);
    // Red climbs by 4 a column: i / 4 is the pixel and % 64 its column, so column 0 gets 0 and
    // column 63 gets 252, which still fits a byte. Green, blue and alpha stay 255.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = static_cast<uint8_t>(i / 4 % 64 * 4);
    return true;
  }
  TexturePtr renderIcon(Object&, int size) override { return Texture::make(size, size); }
  bool hasPixels() const override { return true; }

 private:
  std::shared_ptr<Seen> seen_;
};

struct ShotGame : MainSceneGame {
  // Launches twice: the first run makes the store that the tutorial key is written to, and the
  // second starts with that key in place. The time zone is set to UTC first, so the dates in the
  // file names do not depend on the machine. With canCapture false no capture renderer is set.
  explicit ShotGame(bool canCapture = true) {
    setenv("TZ", "UTC", 1);
    tzset();
    beforeGame = [this, canCapture](Engine& e) {
      if (!canCapture) return;
      // The cast throws std::bad_cast if the backend is of another type. The factory holds its own
      // copy of the pointer, so each renderer it makes notes into the same Seen.
      dynamic_cast<HeadlessRenderBackend&>(e.renderer()).setCaptureRenderer([s = seen](int, int) {
        return std::make_unique<NotingRenderer>(s);
      });
    };
    launch();
    store->setInt("game_tutorial_stage", 36);  // past the tutorial, which silences messages
    close();
    launch();
    run(0.5);
  }
  game::ShareScreenshot& ss() { return *game->shareScreenshot(); }
  bool shown(std::string_view n) {
    Object* o = engine->world().find(n);
    return o && o->activeInHierarchy();
  }
  fs::path album() { return dir.path() / "pictures" / "KovalunaGallery"; }
  // Made before the constructor body runs, so it is there when launch calls beforeGame.
  std::shared_ptr<NotingRenderer::Seen> seen = std::make_shared<NotingRenderer::Seen>();
};

TEST(Screenshot, ASavedShotIsADatedPngInTheAlbumWithoutTheInterface) {
  ShotGame g;
  ASSERT_TRUE(g.shown("canvas"));
  // The call itself swaps the canvases, while the picture is drawn only once a frame runs, hence
  // the checks on both sides of run.
  g.ss().TakeScreenShot();
  EXPECT_FALSE(g.shown("canvas")) << "hidden for the shot";
  EXPECT_TRUE(g.shown("canvas2"));
  g.run(0.25);  // one frame: the capture at its end
  EXPECT_EQ(g.seen->frames, 1);
  EXPECT_FALSE(g.seen->interface) << "the picture has no interface on it";
  EXPECT_TRUE(g.seen->overlay) << "and the capture overlay instead";
  EXPECT_TRUE(g.shown("canvas")) << "the interface is back";
  EXPECT_FALSE(g.shown("canvas2"));
  EXPECT_TRUE(g.engine->log().contains("Permission result: Granted"));
  EXPECT_EQ(findLabel(*g.engine->world().find("msgText"))->text, "Screenshot saved");

  g.engine->platform().gallery().finishSaving();
  g.run(0.25);
  // 2026-01-01 00:00:00 UTC, a quarter-second later or so.
  const fs::path file = g.album() / "Kovaluna2026-01-01-000000.png";
  EXPECT_TRUE(g.engine->log().contains("Media save result: True " + file.string()));
  auto t = readImage(file, 0);
  ASSERT_TRUE(t) << file;
  EXPECT_EQ(t->width, 64);
  EXPECT_EQ(t->height, 36);
}

TEST(Screenshot, TwoShotsInOneSecondAreBothKept) {
  ShotGame g;
  g.ss().TakeScreenShot();
  // No frame runs between the two calls, so both shots carry the same second in their names and
  // one file needs the suffix.
  g.ss().TakeScreenShot();
  g.run(0.25);
  g.engine->platform().gallery().finishSaving();
  EXPECT_TRUE(fs::exists(g.album() / "Kovaluna2026-01-01-000000.png"));
  EXPECT_TRUE(fs::exists(g.album() / "Kovaluna2026-01-01-000000 (2).png"));
}

TEST(Screenshot, WithoutAPictureOfTheFrameTheShotFailsAsAFailedSave) {
  // beforeGame returns early here, so the backend is left without a capture renderer.
  ShotGame g(false);
  g.ss().TakeScreenShot();
  g.run(0.25);
  EXPECT_TRUE(g.engine->log().contains("the screen could not be captured"));
  EXPECT_TRUE(g.engine->log().contains("Media save result: False "));
  EXPECT_EQ(findLabel(*g.engine->world().find("msgText"))->text, "Screenshot saved")
      << "the confirmation never waits for the result";
  EXPECT_TRUE(g.shown("canvas"));
  EXPECT_FALSE(fs::exists(g.album()));
}

TEST(Screenshot, ASharedShotIsWrittenToTheDataFolderAndOfferedHalfASecondLater) {
  ShotGame g;
  auto& share = dynamic_cast<RecordingShareService&>(g.engine->platform().share());
  g.ss().shareScreenshot();
  EXPECT_TRUE(g.ss().isProcessing);
  EXPECT_FALSE(g.shown("canvas"));
  g.run(0.25);
  EXPECT_FALSE(g.seen->interface);
  const fs::path file = g.dir.path() / "screenshot2026-01-01-000000.png";
  EXPECT_TRUE(fs::exists(file)) << "written at the end of the frame";
  EXPECT_TRUE(share.requests.empty()) << "offered only once the half second is over";
  EXPECT_FALSE(g.shown("canvas")) << "and the interface stays away meanwhile";
  // Two more frames bring the time since the call to 0.75 seconds, past the half second; the
  // interface is looked for one frame later.
  g.run(0.5);
  ASSERT_EQ(share.requests.size(), 1u);
  const ShareRequest& r = share.requests[0];
  EXPECT_EQ(r.file, file);
  EXPECT_EQ(r.mimeType, "image/png");
  EXPECT_EQ(r.subject, "Boudhist Kovaluna");
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.chooserTitle, "Share your high score");
  g.run(0.25);
  EXPECT_FALSE(g.ss().isProcessing);
  EXPECT_TRUE(g.shown("canvas"));
  EXPECT_FALSE(g.shown("canvas2"));
}

TEST(Screenshot, TheShareAndScreenshotButtonsAreInTheOptionsMenu) {
  ShotGame g;
  for (const char* name : {"btnScreenshot", "btnShare"}) {
    Object* b = g.engine->world().find(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->parent()->name(), "menuOptions") << name;
    ASSERT_NE(b->getComponent<Button>(), nullptr);
    // Clicked directly, without opening the menu and with no frame between the two buttons, so the
    // save and the share are both under way when the frames run.
    b->getComponent<Button>()->click();
  }
  EXPECT_FALSE(g.shown("canvas"));
  g.run(1);
  g.engine->platform().gallery().finishSaving();
  EXPECT_TRUE(fs::exists(g.album() / "Kovaluna2026-01-01-000000.png"));
  EXPECT_TRUE(fs::exists(g.dir.path() / "screenshot2026-01-01-000000.png"));
  EXPECT_TRUE(g.shown("canvas"));
}

}  // namespace
}  // namespace kv::test
