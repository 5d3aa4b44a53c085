// The synthesiser: every instrument gives a clip of the asked length and rate, audible,
// within [-1, 1], starting and ending without a click and repeating exactly for a seed;
// loops wrap without a seam; strings and flutes play the note asked for; the filters,
// envelopes and reverb they are made of behave.
#include "art/synth/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kv::art::synth {
namespace {

// With the default end, clamped to the size, rms(s) covers the whole signal. An empty or reversed
// range gives 0, which also keeps the unsigned to - from from wrapping.
double rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The yardstick for seams: a wrap is judged against the biggest jump between neighbours inside the
// signal. The wrap from last to first is not counted here; callers measure it themselves. Fewer
// than two samples give 0.
float largestStep(const std::vector<float>& s) {
  float most = 0;
  for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
  return most;
}

// The fundamental of a stretch of signal, by the strongest autocorrelation between
// 50 Hz and 2 kHz, refined between samples.
float pitchOf(const std::vector<float>& s, float fromSeconds, float toSeconds) {
  // The signal must hold samples past fromSeconds, and the window should span several periods of
  // the lowest pitch expected.
  const size_t a = framesFor(fromSeconds), b = std::min(s.size(), framesFor(toSeconds));
  // A lag is a period in samples, so the highest pitch sets the smallest lag. At a rate of 48000
  // the search would run from 24 to 960.
  const int minLag = kSampleRate / 2000, maxLag = kSampleRate / 50;
  // One entry beyond maxLag, because both the peak test and the refinement read a neighbour on
  // each side. For the same reason the loop below starts at minLag - 1.
  std::vector<double> corr(static_cast<size_t>(maxLag) + 2, 0);
  for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
    double c = 0, e0 = 0, e1 = 0;
    // Both samples of a pair must lie inside the window, so longer lags sum fewer products.
    for (size_t i = a; i + static_cast<size_t>(lag) < b; ++i) {
      c += static_cast<double>(s[i]) * s[i + static_cast<size_t>(lag)];
      e0 += static_cast<double>(s[i]) * s[i];
      e1 += static_cast<double>(s[i + static_cast<size_t>(lag)]) * s[i + static_cast<size_t>(lag)];
    }
    // Dividing by the energy of both stretches makes lags with different pair counts, and signals
    // that fade, comparable. The small constant keeps silence from becoming 0 / 0.
    corr[static_cast<size_t>(lag)] = c / std::sqrt(e0 * e1 + 1e-12);
  }
  // The first lag that comes close to the best: an octave below scores as well, later.
  double best = 0;
  for (int lag = minLag; lag <= maxLag; ++lag)
    best = std::max(best, corr[static_cast<size_t>(lag)]);
  int lag = minLag;
  for (; lag <= maxLag; ++lag) {
    const double c = corr[static_cast<size_t>(lag)];
    // A period of 100 samples peaks at 100, 200 and 300 alike, and this stops at 100. Being near
    // the best is not enough: the slope up to a peak passes 0.9 too, so the lag must also be no
    // lower than its neighbours.
    if (c > 0.9 * best && c >= corr[static_cast<size_t>(lag) - 1] &&
        c >= corr[static_cast<size_t>(lag) + 1])
      break;
  }
  const double l = corr[static_cast<size_t>(lag) - 1], m = corr[static_cast<size_t>(lag)],
               r = corr[static_cast<size_t>(lag) + 1];
  // The top of the parabola through the three points, as an offset from lag. With 0.8, 1 and 0.9
  // it is -0.1 / -0.6, a sixth of a sample towards the higher neighbour. Three equal values give 0
  // / 0, which the next line turns into no shift.
  const double shift = (l - r) / (2 * (l - 2 * m + r));
  return static_cast<float>(kSampleRate / (lag + (std::isfinite(shift) ? shift : 0)));
}

// One row of the table that the general tests walk. Pitch and length are fixed inside make, so
// seconds must repeat the length given there, or state the instrument's own where it takes none.
// loop chooses between the silent-ends check and the seam check.
struct Instrument {
  const char* name;
  std::function<ClipPtr(uint32_t seed)> make;
  float seconds;
  bool loop;
};

// A new instrument added here is covered by the length, level, seed and seam tests without further
// code.
std::vector<Instrument> instruments() {
  return {
      {"bell", [](uint32_t s) { return bell(220, 4, s); }, 4, false},
      {"singingBowl", [](uint32_t s) { return singingBowl(196, 5, s); }, 5, false},
      {"gong", [](uint32_t s) { return gong(90, 4, s); }, 4, false},
      {"windChimes", [](uint32_t s) { return windChimes(3, s); }, 3, false},
      {"chimeSparkle", [](uint32_t s) { return chimeSparkle(s); }, 1.8f, false},
      {"woodenFish", [](uint32_t s) { return woodenFish(520, s); }, 0.45f, false},
      {"woodblock", [](uint32_t s) { return woodblock(1400, s); }, 0.25f, false},
      {"handDrum", [](uint32_t s) { return handDrum(110, s); }, 1, false},
      {"coinClink", [](uint32_t s) { return coinClink(s); }, 0.5f, false},
      {"coinJingle", [](uint32_t s) { return coinJingle(6, s); }, 0.8f, false},
      {"uiClick", [](uint32_t) { return uiClick(); }, 0.04f, false},
      {"flute", [](uint32_t s) { return flute(440, 1.5f, s); }, 1.5f, false},
      {"zitherPluck", [](uint32_t s) { return zitherPluck(196, 2, s); }, 2, false},
      {"drone", [](uint32_t s) { return drone(130.8f, 4, s); }, 4, true},
      {"chant", [](uint32_t s) { return chant(110, 4, "aum", s); }, 4, true},
  };
}

TEST(Synth, EveryInstrumentGivesAnAudibleCleanClipOfTheAskedLength) {
  for (const auto& ins : instruments()) {
    ClipPtr c = ins.make(1);
    ASSERT_TRUE(c) << ins.name;
    EXPECT_EQ(c->sampleRate, kSampleRate) << ins.name;
    EXPECT_EQ(c->channels, 1) << ins.name;
    EXPECT_EQ(c->frames(), framesFor(ins.seconds)) << ins.name;
    EXPECT_FALSE(c->name.empty());
    const auto& s = c->samples;
    // Gathered into one flag so that a bad clip fails once, not once for each sample.
    bool inRange = true;
    double mean = 0;
    for (float v : s) {
      inRange = inRange && std::isfinite(v) && v >= -1.f && v <= 1.f;
      mean += v;
    }
    EXPECT_TRUE(inRange) << ins.name;
    EXPECT_GT(rms(s), 0.02) << ins.name << " is (nearly) silent";
    // The average must stay near zero: a constant offset wastes headroom and thumps when the clip
    // starts or stops.
    EXPECT_LT(std::fabs(mean / static_cast<double>(s.size())), 0.01)
        << ins.name << " carries an offset";
    // Loops may begin and end at any level as long as the two meet, which the seam test checks.
    if (!ins.loop) {
      // Starting or stopping away from zero is heard as a click.
      EXPECT_LT(std::fabs(s.front()), 0.02f) << ins.name;
      EXPECT_LT(std::fabs(s.back()), 0.02f) << ins.name;
    }
  }
}

TEST(Synth, TheSameSeedGivesTheSameSamplesAndAnotherSeedOthers) {
  for (const auto& ins : instruments()) {
    // Two separate calls, so an instrument drawing on random state that runs on between calls
    // would fail.
    const ClipPtr a = ins.make(7), again = ins.make(7);
    EXPECT_EQ(a->samples, again->samples) << ins.name;
    // The click's row drops the seed, so another seed cannot change it.
    if (std::string(ins.name) != "uiClick") {
      EXPECT_NE(a->samples, ins.make(8)->samples) << ins.name;
    }
  }
}

TEST(Synth, LoopsWrapFromEndToStartWithoutASeam) {
  for (const auto& ins : instruments()) {
    if (!ins.loop) continue;
    const ClipPtr clip = ins.make(3);
    const auto& s = clip->samples;
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LE(seam, largestStep(s)) << ins.name << ": the wrap jumps more than any step inside";
    // A fixed limit as well, since a clip with large steps inside would otherwise excuse a large
    // jump at the wrap.
    EXPECT_LT(seam, 0.05f) << ins.name;
    // Nor does the level jump: the last and first tenth of a second are equally loud.
    const size_t tenth = framesFor(0.1f);
    const double end = rms(s, s.size() - tenth), start = rms(s, 0, tenth);
    // The ratio in decibels: levels of 0.14 and 0.1 differ by 2.9 and pass, 0.15 and 0.1 by 3.5
    // and fail.
    EXPECT_NEAR(20 * std::log10(end / start), 0, 3) << ins.name;
  }
}

TEST(Synth, MakeLoopHidesTheSeamOfAnyClip) {
  // A tone that stops mid-cycle and a rising ramp both jump when wrapped as they are.
  auto clipOf = [](int channels, std::function<float(size_t, int)> f) {
    // Samples are interleaved, all channels of one frame before the next frame.
    AudioClip c;
    c.sampleRate = kSampleRate;
    c.channels = channels;
    for (size_t i = 0; i < framesFor(1.f); ++i)
      for (int ch = 0; ch < channels; ++ch) c.samples.push_back(f(i, ch));
    return c;
  };
  // In one second 441.3 cycles leave the tone about 0.3 of a cycle in, so it wraps from over 0.7
  // down to 0.
  const AudioClip tone = clipOf(1, [](size_t i, int) {
    return 0.8f * std::sin(kTwoPi * 441.3f * static_cast<float>(i) / kSampleRate);
  });
  // The left channel also stops mid-cycle; the right climbs from -0.45 to almost 0.45 and drops by
  // nearly 0.9 at the wrap.
  const AudioClip stereo = clipOf(2, [](size_t i, int ch) {
    return ch == 0 ? 0.8f * std::sin(kTwoPi * 317.7f * static_cast<float>(i) / kSampleRate)
                   : 0.9f * static_cast<float>(i) / kSampleRate - 0.45f;
  });
  for (const AudioClip* c : {&tone, &stereo}) {
    ClipPtr loop = makeLoop(*c, 0.05f);
    ASSERT_EQ(loop->channels, c->channels);
    // The crossfade's length is taken off the clip: one second with 0.05 leaves 0.95.
    EXPECT_EQ(loop->frames(), c->frames() - framesFor(0.05f));
    for (int ch = 0; ch < c->channels; ++ch) {
      std::vector<float> channel;
      // One channel is picked out first, since neighbours in the interleaved data belong to
      // different channels and would spoil largestStep.
      for (size_t i = static_cast<size_t>(ch); i < loop->samples.size();
           i += static_cast<size_t>(c->channels))
        channel.push_back(loop->samples[i]);
      // The channel's first sample against its last. In stereo the last frame sits at size - 2 for
      // channel 0 and size - 1 for channel 1.
      const float before =
          std::fabs(c->samples[static_cast<size_t>(ch)] -
                    c->samples[c->samples.size() - static_cast<size_t>(c->channels - ch)]);
      const float after = std::fabs(channel.front() - channel.back());
      // Guards the test itself: a clip that already wrapped smoothly would prove nothing about
      // makeLoop.
      EXPECT_GT(before, 0.05f) << "channel " << ch << ": the test clip should jump";
      EXPECT_LE(after, largestStep(channel) * 1.01f) << "channel " << ch;
    }
  }
  // No crossfade keeps the clip; one longer than half the clip is held to half.
  EXPECT_EQ(makeLoop(tone, 0)->samples, tone.samples);
  // Subtracting the half, not halving, matters for odd counts: 7 frames lose 3 and keep 4.
  EXPECT_EQ(makeLoop(tone, 5)->frames(), tone.frames() - tone.frames() / 2);
}

TEST(Synth, StringsAndFlutePlayTheNoteAskedFor) {
  struct Case {
    const char* what;
    std::function<ClipPtr()> make;
    // from and to bound the stretch, in seconds, where the pitch is measured. freq must lie within
    // the 50 Hz to 2 kHz that pitchOf searches.
    float freq, from, to;
  };
  for (const auto& c :
       {Case{"zither 196", [] { return zitherPluck(196, 2); }, 196, 0.05f, 0.5f},
        Case{"zither 523", [] { return zitherPluck(523.3f, 2); }, 523.3f, 0.05f, 0.5f},
        Case{"zither 1318", [] { return zitherPluck(1318.5f, 1); }, 1318.5f, 0.02f, 0.2f},
        Case{"flute 440", [] { return flute(440, 1.5f); }, 440, 0.2f, 0.4f},
        Case{"flute 660", [] { return flute(660, 1.5f); }, 660, 0.2f, 0.4f}}) {
    // The error is measured in cents, 1200 to the octave, so the limit is equally strict for low
    // and high notes: 5 cents at 440 Hz is about 1.3 Hz.
    const float f = pitchOf(c.make()->samples, c.from, c.to);
    // A twentieth of a semitone is as close as an ear can tell.
    EXPECT_NEAR(1200 * std::log2(f / c.freq), 0, 5) << c.what << " played " << f << " Hz";
  }
}

TEST(Synth, OscillatorsRunAtTheirFrequencyWithinRange) {
  for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
    Oscillator osc(w, 500);
    std::vector<float> s(framesFor(0.5f));
    for (float& v : s) v = osc.next();
    float most = 0;
    for (float v : s) most = std::max(most, std::fabs(v));
    EXPECT_LT(most, 1.2f) << static_cast<int>(w);
    // At full swing a triangle or saw has an rms of 0.577, the lowest of the four shapes, so 0.5
    // suits them all.
    EXPECT_GT(rms(s), 0.5) << static_cast<int>(w);
    EXPECT_NEAR(pitchOf(s, 0, 0.2f), 500, 2) << static_cast<int>(w);
  }
  // Two generators with one seed must stay in step draw by draw; the range includes -1 but not 1.
  Noise a(5), b(5);
  for (int i = 0; i < 1000; ++i) {
    const float v = a.next();
    ASSERT_EQ(v, b.next());
    ASSERT_TRUE(v >= -1 && v < 1);
  }
}

TEST(Synth, FiltersPassAndStopTheRightFrequencies) {
  // The filter comes in by value, so each measurement starts from a fresh state with nothing left
  // over from another frequency.
  auto gainAt = [](auto filter, float freq) {
    std::vector<float> in(framesFor(0.5f)), out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      in[i] = std::sin(kTwoPi * freq * static_cast<float>(i) / kSampleRate);
      out[i] = filter.process(in[i]);
    }
    const size_t settled = framesFor(0.1f);  // skip the filter's start-up
    // Input and output are measured over the same stretch, so the sine's own level cancels out and
    // 1 means passed unchanged.
    return rms(out, settled) / rms(in, settled);
  };
  struct Case {
    const char* what;
    double gain, low, high;
  };
  // The limits leave room for a gentle first-order slope: such a high-pass at 500 lets through
  // about 50 / 500 = 0.1 of a 50 Hz tone, under its 0.12.
  for (const auto& c : {Case{"low-pass 500 at 50", gainAt(LowPass(500), 50), 0.95, 1.01},
                        Case{"low-pass 500 at 8000", gainAt(LowPass(500), 8000), 0, 0.1},
                        Case{"high-pass 500 at 50", gainAt(HighPass(500), 50), 0, 0.12},
                        Case{"high-pass 500 at 8000", gainAt(HighPass(500), 8000), 0.95, 1.01},
                        Case{"band-pass 1000 at 1000", gainAt(BandPass(1000, 5), 1000), 0.95, 1.05},
                        Case{"band-pass 1000 at 250", gainAt(BandPass(1000, 5), 250), 0, 0.1},
                        Case{"band-pass 1000 at 4000", gainAt(BandPass(1000, 5), 4000), 0, 0.1}}) {
    EXPECT_GE(c.gain, c.low) << c.what;
    EXPECT_LE(c.gain, c.high) << c.what;
  }
}

TEST(Synth, EnvelopesRiseHoldAndFallWithoutJumps) {
  // Attack, decay, sustain level and release. The expected values follow straight lines: at 0.2
  // half the decay from 1 to 0.5 is done, giving 0.75; let go at 1, half the release is over at
  // 1.2, giving 0.25.
  const Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    float t, held, expect;
  };
  for (const auto& c : {Case{0, 1, 0}, Case{0.05f, 1, 0.5f}, Case{0.1f, 1, 1}, Case{0.2f, 1, 0.75f},
                        Case{0.6f, 1, 0.5f}, Case{1.2f, 1, 0.25f}, Case{1.4f, 1, 0}, Case{3, 1, 0},
                        // Let go during the attack: the release starts from where it got to.
                        Case{0.05f, 0.05f, 0.5f}, Case{0.25f, 0.05f, 0.25f}}) {
    EXPECT_NEAR(env.at(c.t, c.held), c.expect, 1e-4f) << "t " << c.t << " held " << c.held;
  }
  // Let go during the attack, the decay and the hold, comparing the level just before and just
  // after. For 0.03 that is 0.299 against 0.2999, within the limit.
  for (float held : {0.03f, 0.15f, 1.f})
    EXPECT_NEAR(env.at(held - 1e-4f, held), env.at(held + 1e-4f, held), 1e-3f) << held;
  EXPECT_NEAR(expDecay(0, 2), 1, 1e-6);
  // The second argument is the time to fall by 60 dB, to a thousandth of the start.
  EXPECT_NEAR(20 * std::log10(expDecay(2, 2)), -60, 0.01);
}

TEST(Synth, ReverbRingsOutAndStaysStable) {
  Reverb r(1.f, 0.f, 1.f);  // the longest, brightest room: the one most likely to run away
  std::vector<float> out(framesFor(6.f));
  // A single full sample and then silence, so whatever comes out later is the reverb's own
  // ringing.
  for (size_t i = 0; i < out.size(); ++i) out[i] = r.process(i == 0 ? 1.f : 0.f);
  // The window opens after the impulse itself, so only the tail is measured; the late one is the
  // last of the six seconds.
  const double early = rms(out, framesFor(0.05f), framesFor(0.3f));
  const double late = rms(out, framesFor(5.f));
  EXPECT_GT(early, 1e-3) << "an impulse should leave a tail";
  EXPECT_LT(late, early * 0.5) << "the tail must die away";
  // Checked sample by sample, because a brief burst could hide in an rms.
  for (float v : out) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 1.f);
}

}  // namespace
}  // namespace kv::art::synth
