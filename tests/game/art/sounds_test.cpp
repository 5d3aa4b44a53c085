// The game's sounds: every name the game plays resolves to a clip with sound in it, the
// loops repeat without a click, the instrument sources carry their loops, and a new
// game starts silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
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

// Loudness (root mean square) of a stretch of samples.
double rmsOf(const std::vector<float>& x, size_t from, size_t to) {
  to = std::min(to, x.size());
  double e = 0;
  for (size_t i = from; i < to; ++i) e += static_cast<double>(x[i]) * x[i];
  return to > from ? std::sqrt(e / static_cast<double>(to - from)) : 0;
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
  // Nor does a sustained loop's level jump there: a chant's last tenth of a second sounds
  // like its first (a struck instrument's loop rightly begins with its stroke).
  for (auto name : kMantraSoundNames) {
    const auto& x = clip(std::string(name))->samples;
    const size_t tenth = x.size() / 80;
    const double head = rmsOf(x, 0, tenth), tail = rmsOf(x, x.size() - tenth, x.size());
    EXPECT_LT(std::max(head, tail) / std::max(1e-6, std::min(head, tail)), 2.0) << name;
  }
}

// --- measuring what a clip sounds like ---

void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * 3.14159265358979 / static_cast<double>(len);
    const std::complex<double> w(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> v(1);
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], t = a[i + k + len / 2] * v;
        a[i + k] = u + t;
        a[i + k + len / 2] = u - t;
        v *= w;
      }
    }
  }
}

// The power at each frequency, averaged over Hann windows of the whole clip.
struct Spectrum {
  static constexpr size_t kWindow = 32768;
  std::vector<double> power;  // kWindow / 2 bins
  double binHz;

  explicit Spectrum(const AudioClip& c)
      : power(kWindow / 2, 0), binHz(c.sampleRate / double(kWindow)) {
    const auto& x = c.samples;
    int windows = 0;
    for (size_t start = 0; start + kWindow <= x.size() || windows == 0; start += kWindow / 2) {
      std::vector<std::complex<double>> a(kWindow);
      for (size_t i = 0; i < kWindow; ++i) {
        const double hann =
            0.5 - 0.5 * std::cos(2 * 3.14159265358979 * static_cast<double>(i) / kWindow);
        a[i] = start + i < x.size() ? x[(start + i) % x.size()] * hann : 0.0;
      }
      fft(a);
      for (size_t k = 0; k < power.size(); ++k) power[k] += std::norm(a[k]);
      ++windows;
      if (start + kWindow >= x.size()) break;
    }
  }
  // The share of the energy between 80 Hz and 5 kHz that falls on each pitch class (C = 0).
  std::array<double, 12> chroma() const {
    std::array<double, 12> c{};
    double total = 0;
    for (size_t k = 1; k < power.size(); ++k) {
      const double f = binHz * static_cast<double>(k);
      if (f < 80 || f > 5000) continue;
      const long midi = std::lround(69 + 12 * std::log2(f / 440));
      c[static_cast<size_t>(((midi % 12) + 12) % 12)] += power[k];
      total += power[k];
    }
    for (double& v : c) v /= total > 0 ? total : 1;
    return c;
  }
  // The frequency of the strongest peak within a band.
  double peak(double lo, double hi) const {
    size_t best = 1;
    for (size_t k = 1; k < power.size(); ++k) {
      const double f = binHz * static_cast<double>(k);
      if (f >= lo && f <= hi && power[k] > power[best]) best = k;
    }
    return binHz * static_cast<double>(best);
  }
};

// G major pentatonic: G, A, B, D, E.
bool inKey(size_t pitchClass) {
  return pitchClass == 7 || pitchClass == 9 || pitchClass == 11 || pitchClass == 2 ||
         pitchClass == 4;
}

TEST_F(Sounds, EveryLoopIsInTheOneKeySoAnyOfThemBlend) {
  // Tuned loops put nearly all their energy on the key's notes; struck metal and skin,
  // whose overtones are not harmonic, still most of it.
  const std::vector<std::pair<std::string, double>> loops = {
      {instrumentLoopName(1), 0.6},  {instrumentLoopName(2), 0.6},  {instrumentLoopName(3), 0.6},
      {instrumentLoopName(4), 0.5},  {instrumentLoopName(5), 0.75}, {instrumentLoopName(6), 0.6},
      {instrumentLoopName(7), 0.75}, {instrumentLoopName(8), 0.75}};
  std::vector<std::pair<std::string, double>> all = loops;
  for (auto m : kMantraSoundNames) all.push_back({std::string(m), 0.7});
  for (const auto& [name, least] : all) {
    const auto chroma = Spectrum(*clip(name)).chroma();
    double share = 0;
    size_t strongest = 0;
    for (size_t pc = 0; pc < 12; ++pc) {
      if (inKey(pc)) share += chroma[pc];
      if (chroma[pc] > chroma[strongest]) strongest = pc;
    }
    std::printf("[ key ] %-28s in key %.2f, strongest pitch class %zu\n", name.c_str(), share,
                strongest);
    EXPECT_GE(share, least) << name;
    EXPECT_TRUE(inKey(strongest)) << name << " centres on pitch class " << strongest;
  }
}

TEST_F(Sounds, LoopsAreMatchedInLoudness) {
  double quietest = 1, loudest = 0;
  for (const std::string& name : loopNames()) {
    const auto& x = clip(name)->samples;
    const double rms = rmsOf(x, 0, x.size());
    const double db = 20 * std::log10(rms);
    std::printf("[ loudness ] %-28s %6.1f dBFS\n", name.c_str(), db);
    EXPECT_GT(db, -26) << name << " is too quiet beside the others";
    EXPECT_LT(db, -12) << name << " is too loud beside the others";
    quietest = std::min(quietest, rms);
    loudest = std::max(loudest, rms);
  }
  // Within 6 dB of each other: no loop drowns another when both play.
  EXPECT_LE(loudest / quietest, 2.0);
}

TEST_F(Sounds, MantrasAreCalmChantingOverADroneAndEachIsItsOwn) {
  struct Print {
    std::string name;
    double seconds, voice;
  };
  std::vector<Print> prints;
  for (auto m : kMantraSoundNames) {
    const std::string name(m);
    ClipPtr c = clip(name);
    const auto& x = c->samples;
    const double overall = rmsOf(x, 0, x.size());
    const size_t quarter = static_cast<size_t>(c->sampleRate / 4),
                 blip = static_cast<size_t>(c->sampleRate / 50);
    // Never falling silent, never struck: the voices and the drone sustain.
    for (size_t i = 0; i + quarter <= x.size(); i += quarter)
      EXPECT_GT(rmsOf(x, i, i + quarter), overall * 0.35)
          << name << " goes quiet at " << i / double(c->sampleRate) << " s";
    double sharpest = 0;
    for (size_t i = 0; i + blip <= x.size(); i += blip)
      sharpest = std::max(sharpest, rmsOf(x, i, i + blip));
    EXPECT_LT(sharpest, overall * 2.6) << name << " has a sudden attack";
    // The drone's home note (G2, 98 Hz) sounds under the chant.
    const Spectrum sp(*c);
    double low = 0, all = 0;
    for (size_t k = 1; k < sp.power.size(); ++k) {
      const double f = sp.binHz * static_cast<double>(k);
      if (f > 60 && f < 5000) all += sp.power[k];
      if (f > 94 && f < 102) low += sp.power[k];
    }
    EXPECT_GT(low / all, 0.02) << name << " has no drone on G";
    prints.push_back({name, c->length(), sp.peak(120, 700)});
  }
  // Each is its own: no two share both their length and their strongest sung note.
  for (size_t i = 0; i < prints.size(); ++i)
    for (size_t j = i + 1; j < prints.size(); ++j) {
      const bool sameLength = std::fabs(prints[i].seconds - prints[j].seconds) < 0.5;
      const bool sameNote = std::fabs(prints[i].voice / prints[j].voice - 1) < 0.03;
      EXPECT_FALSE(sameLength && sameNote) << prints[i].name << " and " << prints[j].name;
    }
}

TEST_F(Sounds, OneShotsAreShortAndStartAndEndQuietly) {
  for (auto n : kSoundNames) {
    ClipPtr c = clip(std::string(n));
    const auto& x = c->samples;
    EXPECT_LT(c->length(), 6.0) << n;
    const size_t edge = static_cast<size_t>(c->sampleRate / 500);  // 2 ms
    EXPECT_LT(std::fabs(x.front()), 0.02f) << n << " starts with a click";
    EXPECT_LT(rmsOf(x, x.size() - edge, x.size()), 0.02) << n << " is cut off";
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
