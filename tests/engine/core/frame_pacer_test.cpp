// The loop's frame pacing against a fake clock: frames never begin closer together than
// the rate allows, whatever a frame costs; each wait is one sleep to the next frame time,
// never a poll; a swap that says it waits for the screen is believed only while frames
// come no faster than the screen refreshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/frame_pacer.h"

namespace kv {
namespace {

constexpr double kSlack = 1e-9;

// Runs frames through the pacer as the loop would: a frame costs `cost(k)` seconds, then the
// loop sleeps exactly what the pacer asks. With `vsync`, a shown frame's swap returns at the
// screen's next refresh. Returns when each frame began.
struct Paced {
  std::vector<double> starts;
  std::vector<double> waits;
};
template <class Cost>
Paced simulate(FramePacer& pacer, int frames, Cost cost, bool shown = false, bool vsync = false) {
  Paced run;
  double now = 0;
  const double refresh = 1.0 / pacer.displayRate();
  for (int k = 0; k < frames; ++k) {
    run.starts.push_back(now);
    now += cost(k);
    if (shown && vsync) now = std::ceil(now / refresh - kSlack) * refresh;
    const double wait = pacer.frameEnded(now, shown);
    run.waits.push_back(wait);
    now += wait;
  }
  return run;
}

double smallestGap(const std::vector<double>& starts) {
  double gap = 1e9;
  for (size_t i = 1; i < starts.size(); ++i) gap = std::min(gap, starts[i] - starts[i - 1]);
  return gap;
}

// Frames begun within one second from each start: the most the screen was asked to show.
int mostInASecond(const std::vector<double>& starts) {
  int most = 0;
  for (size_t i = 0; i < starts.size(); ++i) {
    auto end = std::lower_bound(starts.begin() + i, starts.end(), starts[i] + 1.0 - kSlack);
    most = std::max(most, static_cast<int>(end - (starts.begin() + i)));
  }
  return most;
}

TEST(FramePacer, FramesNeverBeginCloserThanTheRateWhateverTheyCost) {
  struct Case {
    double display, cap;
    double cost;    // seconds a frame takes, before any jitter
    double jitter;  // every third frame costs this much more
  };
  const Case cases[] = {
      {60, 0, 0.0, 0},      {60, 0, 0.001, 0},  {60, 0, 0.016, 0},
      {60, 0, 0.001, 0.03}, {144, 0, 0.002, 0}, {60, 30, 0.001, 0},
      {60, 30, 0.02, 0.05}, {0, 0, 0.001, 0},   {75, 0, 0.005, 0.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "display " << c.display << ", cap " << c.cap << ", cost "
                                    << c.cost << ", jitter " << c.jitter);
    FramePacer pacer(c.display);
    pacer.setCap(c.cap);
    const double rate = pacer.rate();
    Paced run = simulate(pacer, 600, [&](int k) { return c.cost + (k % 3 == 2 ? c.jitter : 0); });
    EXPECT_GE(smallestGap(run.starts), 1.0 / rate - kSlack);
    EXPECT_LE(mostInASecond(run.starts), static_cast<int>(std::floor(rate)) + 1);
  }
  FramePacer unknown(0);
  EXPECT_EQ(unknown.rate(), FramePacer::kUnknownDisplayRate);
}

TEST(FramePacer, CheapFramesComeAtTheFullRateWithOneSleepEach) {
  FramePacer pacer(60);
  Paced run = simulate(pacer, 601, [](int) { return 0.002; });
  // Ten seconds hold 600 frame times: the rate is met, not merely not exceeded.
  EXPECT_NEAR(run.starts.back() - run.starts.front(), 10.0, 0.02);
  // Each wait is the whole rest of the frame time in one sleep: no short polls.
  for (size_t k = 1; k < run.waits.size(); ++k)
    ASSERT_NEAR(run.waits[k], 1.0 / 60 - 0.002, 1e-6) << "frame " << k;
}

TEST(FramePacer, ALateFrameIsNotMadeUpForWithABurst) {
  FramePacer pacer(60);
  // Cheap frames, one of a quarter second, cheap again.
  Paced run = simulate(pacer, 40, [](int k) { return k == 10 ? 0.25 : 0.001; });
  EXPECT_EQ(run.waits[10], 0) << "a late frame waits for nothing";
  // The frames after it keep a whole frame time apart: no catching up.
  for (size_t k = 12; k < run.starts.size(); ++k)
    EXPECT_GE(run.starts[k] - run.starts[k - 1], 1.0 / 60 - kSlack) << "frame " << k;
}

TEST(FramePacer, ASwapThatWaitsForTheScreenIsLeftToPaceShownFrames) {
  FramePacer pacer(60, true);
  Paced run = simulate(
      pacer, 300, [](int) { return 0.004; }, /*shown=*/true, /*vsync=*/true);
  EXPECT_TRUE(pacer.swapWaits());
  for (double w : run.waits) ASSERT_EQ(w, 0) << "the game slept on top of the screen's wait";
  EXPECT_LE(mostInASecond(run.starts), 61);
  // Slow frames on a screen that waits (software drawing) look slow, never too fast.
  FramePacer slow(60, true);
  simulate(
      slow, 300, [](int) { return 0.058; }, true, true);
  EXPECT_TRUE(slow.swapWaits());
}

TEST(FramePacer, ASwapThatSaysItWaitsButReturnsAtOnceIsFoundOut) {
  FramePacer pacer(60, true);
  Paced run = simulate(
      pacer, 600, [](int) { return 0.001; }, /*shown=*/true, /*vsync=*/false);
  EXPECT_FALSE(pacer.swapWaits());
  // Only the frames it took to find out came too fast; from then on the rate holds.
  for (int k = FramePacer::kProbeFrames + 1; k < 600; ++k)
    ASSERT_GT(run.waits[k], 0) << "frame " << k;
  const std::vector<double> after(run.starts.begin() + FramePacer::kProbeFrames + 1,
                                  run.starts.end());
  EXPECT_GE(smallestGap(after), 1.0 / 60 - kSlack);
  EXPECT_LE(mostInASecond(run.starts), 61 + FramePacer::kProbeFrames);
}

TEST(FramePacer, TheIdleCapHoldsEvenWhenTheScreenPacesShownFrames) {
  FramePacer pacer(60, true);
  pacer.setCap(30);
  Paced run = simulate(
      pacer, 300, [](int) { return 0.002; }, true, true);
  EXPECT_LE(mostInASecond(run.starts), 31);
  EXPECT_TRUE(pacer.swapWaits()) << "capped frames say nothing about the swap";
  // Back to the full rate: the screen paces again at once.
  pacer.setCap(0);
  EXPECT_EQ(pacer.rate(), 60);
  EXPECT_EQ(pacer.frameEnded(20.0, true), 0);
}

TEST(FramePacer, SkippedFramesArePacedEvenWhereTheSwapWaits) {
  // Nothing is swapped, so nothing waits for the screen: the pacer must.
  FramePacer pacer(60, true);
  Paced run = simulate(
      pacer, 300, [](int) { return 0.0005; }, /*shown=*/false);
  EXPECT_GE(smallestGap(run.starts), 1.0 / 60 - kSlack);
  EXPECT_TRUE(pacer.swapWaits());
}

}  // namespace
}  // namespace kv
