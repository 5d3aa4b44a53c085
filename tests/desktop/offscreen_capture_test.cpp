// Screenshots without a window: the game headless draws the captured frame with the
// desktop renderer on a display-less EGL context and saves a real PNG into the album,
// showing the capture overlay where the interface was. Skips where no such context exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/desktop/offscreen_gl.h"
#include "game/sharing/share_screenshot.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TEST(OffscreenCapture, AHeadlessScreenshotIsARealPictureOfTheFrameWithoutTheInterface) {
  setenv("TZ", "UTC", 1);
  tzset();
  MainSceneGame g;
  g.beforeGame = [](Engine& e) {
    dynamic_cast<HeadlessRenderBackend&>(e.renderer()).setCaptureRenderer([&e](int w, int h) {
      return makeOffscreenGlRenderer(e.log(), w, h);
    });
  };
  g.launch();
  g.store->setInt("game_tutorial_stage", 36);
  g.close();
  g.launch();
  g.run(0.5);

  std::vector<uint8_t> withInterface;
  int w = 0, h = 0;
  if (!g.engine->renderer().capture(g.engine->world(), withInterface, w, h))
    GTEST_SKIP() << "no OpenGL without a window here";
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);

  g.game->shareScreenshot()->TakeScreenShot();
  g.run(0.25);
  g.engine->platform().gallery().finishSaving();
  const fs::path file = g.dir.path() / "pictures/KovalunaGallery/Kovaluna2026-01-01-000000.png";
  std::optional<Texture> shot = readImage(file, 0);
  ASSERT_TRUE(shot) << file;
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 720);
  // KOVALUNA_KEEP_CAPTURE=DIR keeps both pictures there, to look at.
  if (const char* keep = std::getenv("KOVALUNA_KEEP_CAPTURE")) {
    fs::copy_file(file, fs::path(keep) / "shot.png", fs::copy_options::overwrite_existing);
    writePng(fs::path(keep) / "with-interface.png", w, h, withInterface);
  }

  // Where the interface drew (the coin column, top left) the shot shows the scene instead,
  // and the overlay's name sits bottom right where nothing of the interface is.
  auto differs = [&](int x0, int y0, int x1, int y1) {
    long changed = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (size_t(y) * 1280 + size_t(x)) * 4;
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(shot->pixels[i + c]) - int(withInterface[i + c])) > 24) {
            ++changed;
            break;
          }
      }
    return changed;
  };
  EXPECT_GT(differs(0, 600, 400, 720), 2000) << "the top-left panel is gone from the shot";
  EXPECT_GT(differs(1030, 10, 1250, 70), 300) << "the overlay's name is in the shot";
}

}  // namespace
}  // namespace kv::test
