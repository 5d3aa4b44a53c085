// The environments and the effects drawn in a real window: every scene fills the view
// with a picture (sky, ground and scenery, not one flat colour or the clear colour), and
// an effect brightens the frame where it glows. Skipped without a display, as the other
// renderer tests are.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/scenes/scenes.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/engine.h"
#include "engine/render/components.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

class EnvironmentRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::string error;
    window = DesktopWindow::open(options, windowLog, &error);
    if (!window) GTEST_SKIP() << "no window for the renderer tests: " << error;
    auto backend = window->makeRenderer();
    auto* gl = dynamic_cast<GlRenderer*>(backend.get());
    ASSERT_NE(gl, nullptr);
    gl->keepFrames(true);
    engine = std::make_unique<Engine>(EngineConfig{KOVALUNA_CONTENT_DIR, 1, false}, clock,
                                      std::make_unique<HeadlessPlatform>(dir.path()),
                                      std::move(backend));
    art::registerAll(*engine);
    art::buildMainScene(*engine);
    // The interface would cover much of so small a window: only the scene is looked at.
    engine->world().find("canvas")->setActive(false);
  }
  void TearDown() override {
    engine.reset();
    window.reset();
  }

  void load(const std::string& scene) {
    auto l = engine->loadScene(scene);
    while (!l->done) engine->step(1.0 / 60);
  }
  // The colours of the next frame, as packed RGB.
  std::vector<uint32_t> frame() {
    engine->step(1.0 / 60);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(engine->renderer().readPixels(px, w, h));
    std::vector<uint32_t> rgb;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      rgb.push_back(static_cast<uint32_t>(px[i]) << 16 | static_cast<uint32_t>(px[i + 1]) << 8 |
                    px[i + 2]);
    return rgb;
  }

  test::TempDir dir;
  Log windowLog{false};
  ManualClock clock;
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<Engine> engine;
};

double brightness(uint32_t c) {
  return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255);
}

TEST_F(EnvironmentRender, EverySceneFillsTheViewWithAPicture) {
  const Color clear = engine->world().find("cam1")->getComponent<Camera>()->clearColor;
  const uint32_t clearRgb = static_cast<uint32_t>(clear.x * 255 + 0.5f) << 16 |
                            static_cast<uint32_t>(clear.y * 255 + 0.5f) << 8 |
                            static_cast<uint32_t>(clear.z * 255 + 0.5f);
  for (int n = 0; n < art::kSceneCount; ++n) {
    SCOPED_TRACE(art::sceneName(n));
    load(art::sceneName(n));
    const std::vector<uint32_t> px = frame();
    ASSERT_EQ(px.size(), static_cast<size_t>(kWidth) * kHeight);
    std::set<uint32_t> colours(px.begin(), px.end());
    EXPECT_GT(colours.size(), 500u) << "a picture has many colours";
    size_t bare = 0;
    for (uint32_t c : px) bare += c == clearRgb;
    EXPECT_LT(bare, px.size() / 100) << "the camera's clear colour shows through";
    // The upper part of the view (sky, far scenery) is not the lower (ground, floor).
    double top = 0, bottom = 0;
    for (int y = 0; y < kHeight / 4; ++y)
      for (int x = 0; x < kWidth; ++x) {
        bottom += brightness(px[static_cast<size_t>(y) * kWidth + x]);
        top += brightness(px[static_cast<size_t>(kHeight - 1 - y) * kWidth + x]);
      }
    EXPECT_GT(std::fabs(top - bottom) / (kWidth * kHeight / 4.0), 8);
  }
}

TEST_F(EnvironmentRender, EffectsGlowWhereTheyArePlaced) {
  load("ms_scene10");
  Camera* cam = engine->mainCamera();
  ASSERT_NE(cam, nullptr);
  for (const char* fx : {"fx_godrays5", "fx_pray", "fx_lvl_up", "fx_valid_mantra", "fx_spawn"}) {
    SCOPED_TRACE(fx);
    const bool rays = std::string(fx) == "fx_godrays5";
    const Vec3 at = rays ? Vec3{0, 3.4f, 0.4f} : Vec3{0, 0.9f, 0.3f};
    // The light is looked for around where it glows: the rays below their anchor.
    const Vec3 onScreen =
        cam->worldToScreenPoint(rays ? Vec3{0, 1.6f, 0.4f} : at + Vec3{0, 0.3f, 0});
    auto around = [&](const std::vector<uint32_t>& px) {
      double sum = 0;
      for (int y = static_cast<int>(onScreen.y) - 30; y < static_cast<int>(onScreen.y) + 30; ++y)
        for (int x = static_cast<int>(onScreen.x) - 30; x < static_cast<int>(onScreen.x) + 30; ++x)
          if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
            sum += brightness(px[static_cast<size_t>(y) * kWidth + x]);
      return sum;
    };
    const double before = around(frame());
    Object& anchor = engine->world().create(std::string("anchor_") + fx);
    anchor.setLocalPosition(at);
    Object* o = engine->resources().instantiate(fx, &anchor);
    ASSERT_NE(o, nullptr);
    o->setLocalPosition({0, 0, 0});
    for (int i = 0; i < 20; ++i) engine->step(1.0 / 60);
    EXPECT_GT(around(frame()), before * 1.02) << fx << " adds no light where it stands";
    engine->world().destroy(anchor);
    for (int i = 0; i < 3; ++i) engine->step(1.0 / 60);
  }
}

}  // namespace
}  // namespace kv
