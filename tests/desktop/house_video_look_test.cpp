// The house video as a player sees it: drawn off screen through the desktop renderer, the
// film of the altar fills the screen under its countdown and skip button, its shots
// changing as it plays. KOVALUNA_KEEP_CAPTURE=DIR keeps the frames there, to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "art/art.h"
#include "engine/desktop/house_ad_service.h"
#include "engine/desktop/offscreen_gl.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

struct Nobody final : AdShowListener {
  void onShowFailure(std::string_view, AdShowError, std::string_view) override {}
  void onShowStart(std::string_view) override {}
  void onShowClick(std::string_view) override {}
  void onShowComplete(std::string_view, AdShowCompletion) override {}
};

TEST(HouseVideoLook, TheFilmFillsTheScreenAndMovesOnFromShotToShot) {
  test::TempDir data;
  ManualClock clock{1767225600};
  Engine e{
      {KOVALUNA_CONTENT_DIR, 1, false}, clock, std::make_unique<HeadlessPlatform>(data.path())};
  auto r = makeOffscreenGlRenderer(e.log(), 1280, 720);
  if (!r) GTEST_SKIP() << "no OpenGL without a window here";
  art::registerAll(e);
  art::buildMainScene(e);
  // The altar as a new player's stands: the first table with its statue.
  if (Object* table = e.world().find("table"))
    if (Object* model = e.resources().instantiate("inst_table1a", table))
      model->setName("inst_obj");
  HouseAdService ads;
  ads.attach(e);
  ads.initialize("0000000", false, {});
  ads.load("Unit", {});
  auto listener = std::make_shared<Nobody>();
  e.step(0);
  ads.show("Unit", listener);
  ASSERT_NE(e.world().find("houseAdFilm"), nullptr) << "the art's film is in the overlay";

  std::vector<std::vector<uint8_t>> frames;
  for (double at : {1.0, 5.0, 14.0}) {
    while (e.realTime() < at) e.step(1.0 / 30);
    r->render(e.world());
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(px, w, h));
    if (const char* keep = std::getenv("KOVALUNA_KEEP_CAPTURE"))
      writePng(fs::path(keep) / ("house-video-" + std::to_string(int(at)) + "s.png"), w, h, px);
    frames.push_back(std::move(px));
  }
  auto changed = [&](size_t a, size_t b) {
    long n = 0;
    for (size_t i = 0; i < frames[a].size(); i += 4)
      n += std::abs(int(frames[a][i]) - int(frames[b][i])) > 30;
    return n;
  };
  EXPECT_GT(changed(0, 1), 1280 * 720 / 50) << "the camera has moved on to the next shot";
  EXPECT_GT(changed(1, 2), 1280 * 720 / 20) << "the title card follows the altar's shots";
}

}  // namespace
}  // namespace kv
