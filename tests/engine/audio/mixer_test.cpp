// Sound without speakers: the headless device moves voices on by frame time, so one-shots
// end when they should, loops go on, pitch changes the length; and the mix itself.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_test_support.h"

namespace kv {
namespace {

using enginetest::EngineTest;
using enginetest::kFrame;

// A steady tone of `seconds` at a low sample rate (the length is what matters here).
ClipPtr tone(double seconds, float level = 0.5f, int rate = 1000) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = rate;
  // Adding 0.5 before the cast rounds to the nearest sample, so a product landing just under 10,
  // as 0.01 * 1000 might, still gives 10 samples and not 9.
  c->samples.assign(static_cast<size_t>(seconds * rate + 0.5), level);
  return c;
}

void run(AudioMixer& m, int frames) {
  for (int i = 0; i < frames; ++i) m.advance(kFrame);
}

TEST(Mixer, AOneShotEndsAfterItsLengthAndALoopGoesOn) {
  struct Case {
    double seconds;
    float pitch;
    int lastFramePlaying;  // frames of 1/60 s
  };
  // Length in frames is seconds / pitch * 60, and the last playing frame is one less: 1 s at pitch
  // 2 lasts 30 frames, so 29; at pitch 0.5 it lasts 120, so 119.
  const Case cases[] = {{0.5, 1, 29}, {1.0, 1, 59}, {1.0, 2, 29}, {1.0, 0.5f, 119}};
  for (const Case& c : cases) {
    AudioMixer m;
    auto once = m.play(tone(c.seconds), 1, c.pitch, false);
    auto loop = m.play(tone(c.seconds), 1, c.pitch, true);
    run(m, c.lastFramePlaying);
    EXPECT_TRUE(m.isPlaying(once)) << c.seconds << " s at pitch " << c.pitch << " ended early";
    // Two frames, not one, leave room for rounding when the end falls exactly on a frame: the
    // 30-frame case is checked after 31.
    run(m, 2);
    EXPECT_FALSE(m.isPlaying(once)) << c.seconds << " s at pitch " << c.pitch << " ran over";
    run(m, 600);
    EXPECT_TRUE(m.isPlaying(loop));
    EXPECT_LT(m.position(loop), c.seconds) << "a loop wraps around";
  }
}

TEST(Mixer, OneShotsOverlapAndStopOnlyStopsTheOneAskedFor) {
  AudioMixer m;
  auto a = m.play(tone(1), 1, 1, false);
  run(m, 30);
  auto b = m.play(tone(1), 1, 1, false);
  EXPECT_EQ(m.voiceCount(), 2u);
  // The first tone has now had 61 frames against its length of 60, the second just 31.
  run(m, 31);
  EXPECT_FALSE(m.isPlaying(a));
  EXPECT_TRUE(m.isPlaying(b)) << "the later one sounds on";
  m.stop(b);
  EXPECT_EQ(m.voiceCount(), 0u);
  // Stopping a voice that has already gone must be harmless, since callers may hold an id past the
  // end of its sound.
  m.stop(b);
  m.stop(12345);  // unknown voices are nothing to stop
  // Id 0 means that nothing was started, which is why isPlaying(0) below must be false.
  EXPECT_EQ(m.play(nullptr, 1, 1, false), 0u);
  EXPECT_EQ(m.play(std::make_shared<AudioClip>(), 1, 1, false), 0u)
      << "an empty clip plays nothing";
  EXPECT_FALSE(m.isPlaying(0));
}

TEST(Mixer, MixingAddsVoicesAtTheirVolumeResampledAndEndsOneShots) {
  AudioMixer m;
  m.play(tone(0.01, 0.5f), 0.5f, 1, false);  // 10 frames at 1000 Hz
  // Filled with 9 so that leftovers show: mix() has to overwrite the buffer, writing zeros once
  // the clip has ended.
  std::vector<float> out(2 * 40, 9.f);
  m.mix(out.data(), 40, 2000, 2);  // twice the rate: each clip frame lasts two
  // Ten clip frames stretch over 20 output frames. Sample 0.5 at volume 0.5 gives 0.25, which
  // passes through tanh, and the same value goes to both interleaved channels.
  for (int f = 0; f < 40; ++f)
    for (int ch = 0; ch < 2; ++ch)
      EXPECT_NEAR(out[static_cast<size_t>(f * 2 + ch)], f < 20 ? std::tanh(0.25f) : 0.f, 1e-6f)
          << "frame " << f;
  EXPECT_EQ(m.voiceCount(), 0u);
}

class AudioSourceTest : public EngineTest {
 protected:
  // Declared before s, because members are initialised in order and s is added to this object.
  Object& o = e.world().create("speaker");
  AudioSource& s = o.addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysItsClipUntilItEndsOrLoops) {
  s.clip = tone(0.5);
  s.play();
  EXPECT_TRUE(s.isPlaying());
  frames(29);
  EXPECT_TRUE(s.isPlaying());
  frames(2);
  EXPECT_FALSE(s.isPlaying());
  s.setLoop(true);
  s.play();
  frames(120);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsSoundTogetherAndEachEnds) {
  s.playOneShot(tone(0.5));
  frames(15);
  s.playOneShot(tone(0.5));
  EXPECT_EQ(s.oneShotsPlaying(), 2);
  // The first shot is now at 31 frames of its 30 and the second at 16; another 15 bring the second
  // to 31.
  frames(16);
  EXPECT_EQ(s.oneShotsPlaying(), 1);
  frames(15);
  EXPECT_EQ(s.oneShotsPlaying(), 0);
  s.playOneShot(nullptr);
  EXPECT_EQ(s.oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, TheTimeScaleDoesNotSlowSound) {
  s.clip = tone(0.5);
  s.play();
  e.setTimeScale(0);  // a scene is loading; the music must not stall
  frames(31);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, HidingStopsTheVoiceAndDestroyingStopsEverything) {
  s.clip = tone(5);
  s.setLoop(true);
  s.play();
  s.playOneShot(tone(5));
  o.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(e.mixer().voiceCount(), 1u) << "a one-shot already fired sounds on";
  o.setActive(true);
  s.play();
  // Unlike hiding, destroying also silences the one-shot fired earlier, so the count drops from
  // two voices to none.
  e.world().destroy(o);
  EXPECT_EQ(e.mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, APrefabSourceMarkedPlayOnAwakeStartsWhenItWakes) {
  AudioSource* a;
  {
    // Waking is held back until the scope closes, so the clip and playOnAwake set after
    // addComponent are in place when the source wakes.
    World::BuildScope scope(e.world());
    a = &e.world().create("ambience").addComponent<AudioSource>();
    a->clip = tone(1);
    a->playOnAwake = true;
    EXPECT_FALSE(a->isPlaying());
  }
  EXPECT_TRUE(a->isPlaying());
}

}  // namespace
}  // namespace kv
