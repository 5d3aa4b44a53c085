// A headless engine with every art resource registered and the main scene built, on a
// screen that tests can turn from landscape to portrait.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "art/art.h"
#include "engine/engine.h"

namespace kv::art::test {

class ArtScene {
 public:
  explicit ArtScene(int width = 1280, int height = 720, bool build = true) {
    // Together with the process id this gives each scene a directory of its own, even when several
    // test processes run at once.
    static std::atomic<int> serial{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("kv_art_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir_);
    auto screen = std::make_unique<HeadlessRenderBackend>(width, height);
    // Taken before the backend is moved into the engine; `resize` needs this way back to it.
    screen_ = screen.get();
    engine_ = std::make_unique<Engine>(EngineConfig{KOVALUNA_CONTENT_DIR, 1, false}, clock_,
                                       std::make_unique<HeadlessPlatform>(dir_), std::move(screen));
    registerAll(*engine_);
    if (build) buildMainScene(*engine_);
    engine_->step(1.0 / 60);
  }
  ~ArtScene() {
    // The engine goes first, since its platform was given the directory that is deleted next. The
    // `error_code` overload keeps a failed removal from throwing out of the destructor.
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  Object* find(std::string_view name) { return engine_->world().find(name); }

  // Turns the (virtual) screen and lays the interface out again.
  void resize(int width, int height) {
    screen_->resize(width, height);
    engine_->step(1.0 / 60);
  }
  void step(double seconds) {
    // Runs whole frames, so a part of a frame counts as a full one: `step(0.01)` runs one and
    // `step(0)` none.
    for (double t = 0; t < seconds; t += 1.0 / 60) engine_->step(1.0 / 60);
  }

 private:
  std::filesystem::path dir_;
  // Declared before the engine that is handed it, so it is destroyed after it.
  ManualClock clock_;
  HeadlessRenderBackend* screen_ = nullptr;  // owned by the engine
  std::unique_ptr<Engine> engine_;
};

struct Orientation {
  const char* name;
  int width, height;
};
inline constexpr Orientation kLandscape{"landscape", 1280, 720};
inline constexpr Orientation kPortrait{"portrait", 720, 1280};

// With `a` ending at x = 100, a `b` starting at 99.6 still passes as touching, while one starting
// at 99 overlaps.
inline bool overlaps(const Rect& a, const Rect& b) {
  // Touching edges are not an overlap.
  constexpr float e = 0.5f;
  return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

// Allows the same half unit past each edge of the screen.
inline bool inside(const Rect& r, float width, float height) {
  constexpr float e = 0.5f;
  return r.x >= -e && r.y >= -e && r.x + r.w <= width + e && r.y + r.h <= height + e;
}

// For failure messages; fractions are cut off, giving for example `(10, 20, 300 x 40)`.
inline std::string describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
         std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.w)) +
         " x " + std::to_string(static_cast<int>(r.h)) + ")";
}

}  // namespace kv::art::test
