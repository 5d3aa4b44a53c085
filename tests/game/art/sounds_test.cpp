// The game's sounds: every name the game plays resolves to a clip with sound in it, the
// loops repeat without a click, the instrument sources carry their loops, and a new
// game starts silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "engine/audio/audio.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

std::vector<std::string> loopNames() {
  std::vector<std::string> names(kMantraSoundNames.begin(), kMantraSoundNames.end());
  for (int n = 1; n <= 8; ++n) names.push_back(instrumentLoopName(n));
  return names;
}

// The loops take seconds to synthesise in a debug build: one set serves every case.
class Sounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { scene_ = std::make_unique<ArtScene>(1280, 720, false); }
  static void TearDownTestSuite() { scene_.reset(); }
  static ClipPtr clip(const std::string& name) { return scene_->engine().resources().clip(name); }
  static std::unique_ptr<ArtScene> scene_;
};
std::unique_ptr<ArtScene> Sounds::scene_;

TEST_F(Sounds, EverySoundTheGamePlaysIsAClipWithSoundInIt) {
  std::vector<std::string> names(kSoundNames.begin(), kSoundNames.end());
  for (const std::string& loop : loopNames()) names.push_back(loop);
  for (const std::string& name : names) {
    ClipPtr c = clip(name);
    ASSERT_NE(c, nullptr) << name;
    ASSERT_GT(c->frames(), 0u) << name;
    EXPECT_GT(c->sampleRate, 0) << name;
    EXPECT_LT(c->length(), 15.0) << name;
    float peak = 0;
    double energy = 0;
    for (float v : c->samples) {
      peak = std::max(peak, std::fabs(v));
      energy += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, 1.f) << name << " would clip";
    EXPECT_GT(std::sqrt(energy / static_cast<double>(c->samples.size())), 0.005)
        << name << " is silent";
  }
  EXPECT_FALSE(scene_->engine().log().contains("missing sound"));
}

TEST_F(Sounds, LoopsJoinTheirEndToTheirStartWithoutAClick) {
  for (const std::string& name : loopNames()) {
    ClipPtr c = clip(name);
    const auto& x = c->samples;
    const size_t near = static_cast<size_t>(c->sampleRate / 20);  // 50 ms either side of the seam
    ASSERT_GT(x.size(), 2 * near) << name;
    // Across the seam the wave may move no further than it does just before and after
    // it; a loop cut off mid-ring jumps far more.
    float step = 0;
    for (size_t i = 1; i < near; ++i)
      step = std::max(
          {step, std::fabs(x[i] - x[i - 1]), std::fabs(x[x.size() - i] - x[x.size() - i - 1])});
    EXPECT_LE(std::fabs(x.front() - x.back()), step * 1.5f + 1e-4f) << name;
  }
}

TEST(SceneSounds, InstrumentSourcesLoopTheirOwnInstrumentAndTheGameStartsSilent) {
  ArtScene s;
  s.step(1.5);  // the loops are made in the first frames after the start
  std::vector<const AudioClip*> seen;
  for (int n = 1; n <= 8; ++n) {
    auto* src =
        s.find("instrument" + std::to_string(n) + "AudioSource")->getComponent<AudioSource>();
    ASSERT_TRUE(src && src->clip) << n;
    EXPECT_TRUE(src->loop) << n;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), src->clip.get()), 0)
        << "instrument " << n << " repeats another";
    seen.push_back(src->clip.get());
  }
  EXPECT_EQ(s.engine().mixer().voiceCount(), 0u);
}

}  // namespace
}  // namespace kv::art::test
