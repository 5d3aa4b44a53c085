// The SDL audio device: sound played through an AudioSource reaches the device at the
// right pitch (SDL's disk driver writes what it is given to a file), and a machine where
// no device opens still runs the game with voices that end on time.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/sdl_audio.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

using ScratchDir = kv::test::TempDir;

// Sets an environment variable for the life of the scope, then puts back what was there.
class EnvVar {
 public:
  EnvVar(const char* name, const std::string& value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvVar() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// SDL reads SDL_AUDIODRIVER when its audio starts, so it must not be running already.
void expectAudioStopped() {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u)
      << "SDL audio was left running; the driver cannot be chosen";
}

ClipPtr tone(float freq, double seconds, float amplitude) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 44100;  // not the device's rate: the mixer must resample
  clip->samples.resize(static_cast<size_t>(seconds * clip->sampleRate));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * freq *
                                            static_cast<float>(i) / 44100.f);
  return clip;
}

struct EngineUnderTest {
  ScratchDir dir;
  ManualClock clock;
  Engine e{{KOVALUNA_CONTENT_DIR, 1, false},
           clock,
           std::make_unique<HeadlessPlatform>(dir.path()),
           nullptr,
           sdlAudioFactory()};
  AudioSource& source = e.world().create("speaker").addComponent<AudioSource>();
};

TEST(SdlAudio, ATonePlayedThroughASourceReachesTheDeviceAtItsPitch) {
  ScratchDir out;
  const fs::path file = out.path() / "out.raw";
  EnvVar driver("SDL_AUDIODRIVER", "disk");
  EnvVar target("SDL_DISKAUDIOFILE", file.string());
  expectAudioStopped();
  {
    EngineUnderTest t;
    ASSERT_TRUE(t.e.audio().available()) << "the disk driver should open";
    t.source.clip = tone(440, 1.0, 0.5f);
    t.source.loop = true;
    t.source.play();
    // The disk driver drains in real time, so real time has to pass.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
      t.e.step(1.0 / 60);
      SDL_Delay(16);
    }
  }
  finishAudioShutdown();  // the device closes in the background; closing flushes the file

  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<float> pcm(bytes.size() / sizeof(float));
  std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(float));
  ASSERT_GT(pcm.size(), 48000u * 2 / 10) << "less than a tenth of a second reached the device";

  // Stereo float frames; the tone is the same on both sides.
  double sum = 0;
  size_t first = pcm.size(), last = 0, crossings = 0;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    sum += static_cast<double>(pcm[i]) * pcm[i];
    EXPECT_FLOAT_EQ(pcm[i], pcm[i + 1]) << "frame " << i / 2;
    if (std::fabs(pcm[i]) > 0.01f) {
      first = std::min(first, i);
      last = i;
    }
  }
  const double rms = std::sqrt(sum / static_cast<double>(pcm.size() / 2));
  EXPECT_GT(rms, 0.1) << "the file is (nearly) silent";

  // Pitch: a 440 Hz sine crosses zero 880 times a second of device time (48 kHz unless
  // the driver chose otherwise, which the disk driver does not).
  for (size_t i = first + 2; i <= last; i += 2)
    if ((pcm[i - 2] < 0) != (pcm[i] < 0)) ++crossings;
  const double seconds = static_cast<double>(last - first) / 2 / 48000;
  ASSERT_GT(seconds, 0.1);
  EXPECT_NEAR(static_cast<double>(crossings) / seconds, 880, 880 * 0.03);
}

// The device drains and closes after its engine is gone: its callback must not reach the
// freed mixer meanwhile (the sanitizer build sees it if it does), a new engine right
// after must get a working device, and finishing the shutdown stops SDL audio.
TEST(SdlAudio, ADeviceClosingInTheBackgroundLetsTheNextOneOpen) {
  ScratchDir out;
  EnvVar driver("SDL_AUDIODRIVER", "disk");
  EnvVar target("SDL_DISKAUDIOFILE", (out.path() / "out.raw").string());
  expectAudioStopped();
  for (int round = 0; round < 3; ++round) {
    EngineUnderTest t;
    ASSERT_TRUE(t.e.audio().available()) << "round " << round << ": the device did not open";
    t.source.clip = tone(440, 1.0, 0.5f);
    t.source.loop = true;
    t.source.play();
    t.e.step(1.0 / 60);
    SDL_Delay(10);  // the device is mid-stream when its engine goes
  }
  SDL_Delay(30);  // the last device drains while nothing of its engine is left
  finishAudioShutdown();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL audio was left running";
  EXPECT_GT(fs::file_size(out.path() / "out.raw"), 0u) << "nothing reached the device";
}

TEST(SdlAudio, WithoutADeviceTheGameRunsSilentlyAndOneShotsStillEnd) {
  EnvVar driver("SDL_AUDIODRIVER", "kovaluna-no-such-driver");
  expectAudioStopped();
  EngineUnderTest t;
  EXPECT_FALSE(t.e.audio().available());
  EXPECT_TRUE(t.e.log().contains("No audio device: ")) << "one clear line says why";
  EXPECT_TRUE(t.e.log().contains("the game continues silently"));

  t.source.playOneShot(tone(440, 0.25, 0.5f));
  EXPECT_EQ(t.source.oneShotsPlaying(), 1);
  for (int i = 0; i < 12; ++i) t.e.step(1.0 / 60);  // 0.2 s
  EXPECT_EQ(t.source.oneShotsPlaying(), 1);
  for (int i = 0; i < 6; ++i) t.e.step(1.0 / 60);  // 0.3 s
  EXPECT_EQ(t.source.oneShotsPlaying(), 0);
}

}  // namespace
}  // namespace kv
