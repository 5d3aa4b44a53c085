// Shared by the renderer tests: a small real window with the GL renderer, an engine drawing
// into it, and helpers to build a scene and read pixels back. Without a display (or without
// the OpenGL profile asked for, see test_gl_profile.h) every test skips with the reason; run
// them with SDL_VIDEODRIVER=offscreen or under xvfb-run -a.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "support/temp_dir.h"
#include "test_gl_profile.h"

namespace kv::rendertest {

namespace fs = std::filesystem;

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  int brightness() const { return r + g + b; }
  // Largest difference of one channel, for "is this the same colour" checks.
  int distance(const Rgba& o) const {
    return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
  }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline Rgba toRgba(Color c) {
  return {static_cast<int>(std::lround(c.x * 255)), static_cast<int>(std::lround(c.y * 255)),
          static_cast<int>(std::lround(c.z * 255)), static_cast<int>(std::lround(c.w * 255))};
}

using ScratchDir = kv::test::TempDir;

// Queues a window event as the window system would send it, for the next pump.
inline void pushWindowEvent(Uint8 event, SDL_Window* w) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w);
  e.window.event = event;
  SDL_PushEvent(&e);
}

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = vsync;
    options.gl = testGlProfile();
    std::string error;
    window = DesktopWindow::open(options, windowLog, &error);
    if (!window) GTEST_SKIP() << "no window for the renderer tests: " << error;
    ASSERT_EQ(window->glProfile(), options.gl);
    auto backend = window->makeRenderer();
    renderer = dynamic_cast<GlRenderer*>(backend.get());
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->ready()) << "the renderer's shaders did not build";
    renderer->keepFrames(true);  // frame() reads each frame back after it was shown
    engine = std::make_unique<Engine>(EngineConfig{KOVALUNA_CONTENT_DIR, 1, false}, clock,
                                      std::make_unique<HeadlessPlatform>(dir.path()),
                                      std::move(backend));
  }
  void TearDown() override {
    // Every call the renderer makes is one the profile knows: a call that only the other
    // profile has shows up as a GL error, a construct of the other GLSL as a shader error.
    if (window) {
      EXPECT_FALSE(windowLog.contains("OpenGL reported error")) << logText();
      EXPECT_FALSE(windowLog.contains("shader does not")) << logText();
    }
    engine.reset();  // the renderer's GL objects go before the window's context
    window.reset();
  }

  World& world() { return engine->world(); }
  // The window's log, for a failure's message.
  std::string logText() const {
    std::string text;
    for (const std::string& line : windowLog.recent()) text += line + "\n";
    return text;
  }

  // A camera at `at` looking at `target`, clearing to `clear`.
  Camera& camera(Vec3 at, Vec3 target, Color clear = rgba(0, 0, 255)) {
    Object& o = world().create("camera");
    o.setLocalPosition(at);
    o.lookAt(target);
    auto& c = o.addComponent<Camera>();
    c.clearColor = clear;
    c.fieldOfView = 50;
    return c;
  }
  Light& directional(Vec3 travels, float intensity = 1.f) {
    Object& o = world().create("sun");
    o.setLocalRotation(Quat::lookRotation(travels));
    auto& l = o.addComponent<Light>();
    l.type = Light::Type::Directional;
    l.intensity = intensity;
    return l;
  }
  MeshRenderer& mesh(const char* name, Mesh m, Vec3 at, Material material = {},
                     Object* parent = nullptr) {
    Object& o = world().create(name, parent);
    o.setLocalPosition(at);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(std::move(m));
    r.material = material;
    return r;
  }
  static Material unlit(Color c) {
    Material m;
    m.color = c;
    m.unlit = true;
    return m;
  }
  // A canvas whose units are the window's pixels.
  Object& canvas(int sortingOrder = 0) {
    Object& o = world().create("canvas");
    o.setLayer("UI");
    auto& c = o.addComponent<Canvas>();
    c.referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    c.sortingOrder = sortingOrder;
    o.addComponent<RectTransform>();
    return o;
  }
  // An image of `size` pixels with its lower-left corner at `at`.
  Image& image(Object& parent, Vec2 at, Vec2 size, Color color, const char* name = "image") {
    Object& o = world().create(name, &parent);
    o.setLayer("UI");
    o.addComponent<RectTransform>().place({0, 0}, size, at, {0, 0});
    auto& img = o.addComponent<Image>();
    img.color = color;
    return img;
  }

  void frame() {
    engine->step(1.0 / 60);
    ASSERT_TRUE(engine->renderer().readPixels(pixels, shotW, shotH)) << "the frame has no pixels";
  }
  // The colour at a pixel of the last frame, origin lower left.
  Rgba at(int x, int y) const {
    if (x < 0 || y < 0 || x >= shotW || y >= shotH) return {};
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * shotW + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  // The colour where the main camera sees a world point; fails the test when it is off screen.
  Rgba seen(Vec3 worldPoint) {
    Camera* cam = engine->mainCamera();
    if (!cam) {
      ADD_FAILURE() << "no main camera";
      return {};
    }
    Vec3 s = cam->worldToScreenPoint(worldPoint);
    int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    if (s.z <= 0 || x < 0 || y < 0 || x >= shotW || y >= shotH) {
      ADD_FAILURE() << "(" << worldPoint.x << ", " << worldPoint.y << ", " << worldPoint.z
                    << ") is off screen";
      return {};
    }
    return at(x, y);
  }

  bool vsync = false;  // the window's swap waits for the screen, as the game's does
  ScratchDir dir;
  Log windowLog{false};
  ManualClock clock;
  std::unique_ptr<DesktopWindow> window;
  GlRenderer* renderer = nullptr;
  std::unique_ptr<Engine> engine;
  std::vector<uint8_t> pixels;
  int shotW = 0, shotH = 0;
};

}  // namespace kv::rendertest
