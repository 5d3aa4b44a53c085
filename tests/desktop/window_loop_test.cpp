// The player's window loop on SDL's offscreen driver, whose swap shows nothing and never
// waits: memory stays flat over hundreds of drawn frames, frames are held to the screen's
// rate all the same, the idle and unfocused rates come and go with the player, a minimised
// window draws nothing and naps (its sound device let go while nothing plays), and the rate
// line reads as players are told it does.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/desktop/window_loop.h"
#include "render_fixture.h"

namespace kv::rendertest {
namespace {

long residentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A window on the offscreen driver whatever display the tests run under, drawing as the
// player's loop does (frames are not kept), with an interface alone, as the first screen
// is, drawn straight onto the window: panels and a label that counts the frames step() runs.
class OffscreenLoop : public RenderTest {
 protected:
  void SetUp() override {
    if (const char* d = std::getenv("SDL_VIDEODRIVER")) driver_ = d;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    vsync = true;
    RenderTest::SetUp();
    if (!engine) return;
    renderer->keepFrames(false);
    Object& c = canvas();
    for (int i = 0; i < 8; ++i)
      image(c, {10.f + 30 * i, 60}, {26, 100}, rgba(120, 30 + 20 * i, 30)).cornerRadius = 6;
    Object& l = world().create("count", &c);
    l.setLayer("UI");
    l.addComponent<RectTransform>().place({0, 0}, {100, 40}, {10, 10}, {0, 0});
    count = &l.addComponent<Label>();
    count->color = rgba(255, 255, 255);
  }
  void TearDown() override {
    RenderTest::TearDown();
    if (driver_)
      setenv("SDL_VIDEODRIVER", driver_->c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }

  // A frame as the game's is: the engine's step, with the label counting.
  bool step(double dt) {
    count->text = std::to_string(++steps);
    engine->step(dt);
    return true;
  }

  Label* count = nullptr;
  int steps = 0;

 private:
  std::optional<std::string> driver_;
};

// Resident memory after the first frames, and the most it reached after them.
struct Growth {
  long settled = 0, most = 0;
  void sample(int frame, int warmUp) {
    if (frame == warmUp) settled = residentKb();
    if (frame > warmUp) most = std::max(most, residentKb());
  }
  long grewKb() const { return most - settled; }
};

constexpr int kWarmUp = 60, kFrames = 360;
// Frames that queued up behind a swap that never waits grew by tens of MB a second.
constexpr long kMostGrowthKb = 8 * 1024;
// AddressSanitizer keeps freed memory aside for a while, so resident memory says nothing
// about the program's own there; the unsanitized build checks it.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kMemoryMeasurable = false;
#else
constexpr bool kMemoryMeasurable = true;
#endif

TEST_F(OffscreenLoop, MemoryStaysFlatAndFramesKeepToTheScreensRate) {
  WindowLoop loop(*window, *engine);
  Growth growth;
  auto began = std::chrono::steady_clock::now();
  loop.run([&](double dt) {
    step(dt);
    growth.sample(steps, kWarmUp);
    return steps < kFrames;
  });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_EQ(loop.framesDrawn(), static_cast<uint64_t>(kFrames)) << "every frame here differs";
  if (kMemoryMeasurable) {
    EXPECT_LT(growth.grewKb(), kMostGrowthKb)
        << "resident memory grew from " << growth.settled / 1024 << " MB to " << growth.most / 1024
        << " MB";
  }
  // The offscreen swap says it waits and does not: found out, and the loop sleeps instead.
  EXPECT_FALSE(loop.pacer().swapWaits());
  EXPECT_TRUE(engine->log().contains("the swap does not wait"));
  const double rate = loop.pacer().displayRate();
  EXPECT_GE(seconds, (kFrames - FramePacer::kProbeFrames - 2) / rate)
      << kFrames << " frames took " << seconds << " s at " << rate << " a second";
}

// As fast as frames can be drawn straight onto a window nobody sees (a loop that did not
// wait would draw so), the driver must still be handed each frame rather than left to
// gather them.
TEST_F(OffscreenLoop, MemoryStaysFlatWhenFramesComeAsFastAsTheyCan) {
  if (!kMemoryMeasurable)
    GTEST_SKIP() << "resident memory under AddressSanitizer includes what it keeps aside";
  engine->skipUnchangedFrames(true);
  Growth growth;
  while (steps < kFrames) {
    step(1.0 / 60);
    growth.sample(steps, kWarmUp);
  }
  EXPECT_LT(growth.grewKb(), kMostGrowthKb) << "resident memory grew from " << growth.settled / 1024
                                            << " MB to " << growth.most / 1024 << " MB";
}

TEST_F(OffscreenLoop, IdleAndUnfocusedFramesComeAtTheLowerRate) {
  WindowLoopOptions options;
  options.idleAfter = 0.3;
  WindowLoop loop(*window, *engine, options);
  auto stepping = [&](double dt) { return step(dt); };
  const double full = loop.pacer().displayRate();
  ASSERT_TRUE(loop.turn(stepping));
  EXPECT_EQ(loop.pacer().rate(), full) << "the player was just here";

  const auto began = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - began < std::chrono::milliseconds(400))
    loop.turn(stepping);
  EXPECT_EQ(loop.pacer().rate(), options.idleRate) << "no input for longer than idleAfter";
  // The first input brings the full rate back with the next frame.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = SDL_GetWindowID(window->sdl());
  move.motion.x = 5;
  SDL_PushEvent(&move);
  loop.turn(stepping);
  EXPECT_EQ(loop.pacer().rate(), full);

  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, window->sdl());
  loop.turn(stepping);
  EXPECT_EQ(loop.pacer().rate(), options.idleRate) << "visible but not focused";
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, window->sdl());
  loop.turn(stepping);
  EXPECT_EQ(loop.pacer().rate(), full);

  // Held to the idle rate, a second holds no more than that many frames.
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, window->sdl());
  loop.turn(stepping);
  const uint64_t before = loop.framesDrawn() + loop.framesSkipped();
  const auto second = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - second < std::chrono::seconds(1)) loop.turn(stepping);
  EXPECT_LE(loop.framesDrawn() + loop.framesSkipped() - before, options.idleRate + 1);
}

TEST_F(OffscreenLoop, AMinimisedWindowDrawsNothingAndNaps) {
  WindowLoop loop(*window, *engine);
  auto stepping = [&](double dt) {
    ++steps;
    engine->step(dt);
    return true;
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.turn(stepping));
  const uint64_t drawn = loop.framesDrawn();
  const int stepped = steps;

  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED, window->sdl());
  int turns = 0;
  const auto began = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - began < std::chrono::milliseconds(500)) {
    ASSERT_TRUE(loop.turn(stepping));
    ++turns;
  }
  EXPECT_EQ(steps, stepped) << "a minimised window ran frames";
  EXPECT_LE(turns, 6) << "the loop woke " << turns << " times in half a second";

  // Restored, the next frame is drawn though the game changed nothing meanwhile (the window
  // system may have thrown the picture away), and the one after it is not.
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED, window->sdl());
  loop.turn(stepping);
  EXPECT_EQ(loop.framesDrawn(), drawn + 1) << "the restored window was left without a picture";
  loop.turn(stepping);
  EXPECT_EQ(loop.framesDrawn(), drawn + 1);
}

// A sound device that says how many of its kind are open.
class CountedDevice : public AudioDevice {
 public:
  explicit CountedDevice(int& open) : open_(open) { ++open_; }
  ~CountedDevice() override { --open_; }
  bool available() const override { return true; }

 private:
  int& open_;
};

TEST_F(OffscreenLoop, TheSoundDeviceSleepsWhileMinimisedAndSilent) {
  int open = 0;
  WindowLoopOptions options;
  options.audio = [&](AudioMixer&, Log&) { return std::make_unique<CountedDevice>(open); };
  engine->setAudio(options.audio);
  WindowLoop loop(*window, *engine, options);
  auto stepping = [&](double dt) { return step(dt); };
  ASSERT_TRUE(loop.turn(stepping));

  // A mantra playing on: the device stays open while minimised, so it is heard.
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(4410, 0.1f);
  const auto mantra = engine->mixer().play(clip, 1, 1, /*loop=*/true);
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED, window->sdl());
  loop.turn(stepping);
  loop.turn(stepping);
  EXPECT_EQ(open, 1) << "the device closed under a playing loop";

  // Silence: let go until the window is back, then open again before the next frame.
  engine->mixer().stop(mantra);
  loop.turn(stepping);
  EXPECT_EQ(open, 0) << "a silent, minimised game kept its sound device awake";
  const int stepped = steps;
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED, window->sdl());
  loop.turn(stepping);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(steps, stepped + 1);
}

TEST_F(OffscreenLoop, TheRateLineSaysWhatWasDrawnAndSkipped) {
  WindowLoopOptions options;
  options.fpsLog = true;
  options.fpsLogEvery = 0.25;
  WindowLoop loop(*window, *engine, options);
  // Half the frames change the label, half do not.
  const auto began = std::chrono::steady_clock::now();
  loop.run([&](double dt) {
    if (steps % 2 == 0) count->text = std::to_string(steps);
    ++steps;
    engine->step(dt);
    return std::chrono::steady_clock::now() - began < std::chrono::milliseconds(600);
  });
  std::string line;
  for (const std::string& l : engine->log().recent())
    if (l.find("frames: drawn ") != std::string::npos) line = l;
  ASSERT_FALSE(line.empty()) << "no rate line was logged";
  int drawn = -1, skipped = -1;
  double every = 0;
  ASSERT_EQ(std::sscanf(line.c_str() + line.find("frames: "),
                        "frames: drawn %d, skipped %d in the last %lf s", &drawn, &skipped, &every),
            3)
      << line;
  EXPECT_EQ(every, 0.25);
  EXPECT_GT(skipped, 0) << line;
  EXPECT_GT(drawn, 0) << line;
}

}  // namespace
}  // namespace kv::rendertest
