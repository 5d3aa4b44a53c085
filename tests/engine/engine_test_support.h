// Shared by the engine tests: a headless engine in a data folder of its own, stepped at
// sixty frames a second, and a component that writes down every lifecycle call it gets.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/temp_dir.h"

namespace kv::enginetest {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

using ScratchDir = kv::test::TempDir;

class EngineTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  ManualClock clock;
  // Before the engine, so components can still write to it while the engine tears down.
  std::vector<std::string> log;
  Engine e{{KOVALUNA_CONTENT_DIR, 1, false}, clock, std::make_unique<HeadlessPlatform>(dir.path())};

  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) e.step(dt);
  }
  void setScreen(int w, int h) { dynamic_cast<HeadlessRenderBackend&>(e.renderer()).resize(w, h); }
};

// Writes "<tag>.<hook>" into a shared list for every lifecycle call.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  int value = 0;  // set by a test after creation; start() records what it saw
  int seenAtStart = -1;

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override {
    seenAtStart = value;
    note("start");
  }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* hook) { log_.push_back(tag_ + "." + hook); }
  std::vector<std::string>& log_;
  std::string tag_;
};

}  // namespace kv::enginetest
