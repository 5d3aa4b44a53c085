// Struck metal: temple bell, singing bowl, gong, wind chimes and the blessing sparkle.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/synth/synth.h"

namespace kv::art::synth {

namespace {

// The thud of the beam or mallet: a few milliseconds of noise around `centre`.
void addStrike(Signal& out, size_t at, float centre, float q, float gain, float t60, Noise& noise) {
  BandPass body(centre, q);
  const size_t n = std::min(out.size() - std::min(out.size(), at), framesFor(t60));
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    out[at + i] += body.process(noise.next()) * gain * expDecay(t, t60);
  }
}

}  // namespace

ClipPtr bell(float freq, float seconds, uint32_t seed) {
  Signal s(framesFor(seconds), 0.f);
  Noise noise(seed);
  // Partials of a heavy bell relative to its strike note; the hum below it rings longest,
  // the high ones die first. The beats are a few tenths of a hertz to two hertz.
  const float T = seconds;
  std::vector<Mode> modes = {
      {0.5f, 0.55f, T * 1.0f, 0.31f},   {1.0f, 1.0f, T * 0.8f, 0.53f},
      {1.183f, 0.55f, T * 0.6f, 0.9f},  {1.506f, 0.35f, T * 0.5f, 1.2f},
      {2.0f, 0.45f, T * 0.4f, 0.7f},    {2.514f, 0.22f, T * 0.3f, 1.6f},
      {2.662f, 0.18f, T * 0.25f, 1.1f}, {3.011f, 0.16f, T * 0.2f, 2.1f},
      {4.166f, 0.10f, T * 0.14f, 1.4f}, {5.433f, 0.07f, T * 0.10f, 2.6f},
      {6.796f, 0.04f, T * 0.07f, 3.0f},
  };
  for (auto& m : modes) m.ratio *= 1 + noise.next() * 0.002f;  // each casting is a little different
  addModes(s, freq, modes, 0, 1.f);
  addStrike(s, 0, freq * 4, 1.5f, 0.25f, 0.02f, noise);
  HighPass dc(25);
  for (float& v : s) v = dc.process(v);
  s = withReverb(s, 0.7f, 0.4f, 0.18f, 0);
  fadeEdges(s, 0.001f, std::min(0.08f, seconds * 0.1f));
  normalize(s, 0.85f);
  return toClip(clipName("bell", {freq, seconds}), std::move(s));
}

ClipPtr singingBowl(float freq, float seconds, uint32_t seed) {
  Signal s(framesFor(seconds), 0.f);
  Noise noise(seed);
  const float T = seconds;
  // A bowl's modes sit far apart (about 1 : 2.7 : 5.2 : 8.5) and beat strongly, which is
  // its slow "wah-wah".
  const std::vector<Mode> modes = {
      {1.0f, 1.0f, T * 0.95f, 1.3f},
      {2.71f, 0.5f, T * 0.6f, 2.4f},
      {5.18f, 0.22f, T * 0.35f, 3.3f},
      {8.47f, 0.09f, T * 0.2f, 4.1f},
  };
  addModes(s, freq, modes, 0, 1.f);
  // A felt mallet: soft and dark.
  addStrike(s, 0, freq * 2, 0.8f, 0.12f, 0.012f, noise);
  s = withReverb(s, 0.8f, 0.5f, 0.22f, 0);
  fadeEdges(s, 0.004f, std::min(0.1f, seconds * 0.1f));
  normalize(s, 0.8f);
  return toClip(clipName("singingBowl", {freq, seconds}), std::move(s));
}

ClipPtr gong(float freq, float seconds, uint32_t seed) {
  const size_t n = framesFor(seconds);
  Signal s(n, 0.f);
  Noise noise(seed);
  // Modes scattered above the fundamental, ever wider apart; each blooms (rises) later and
  // decays sooner the higher it is: the shimmer that swells after a gong is struck.
  const int kModes = 22;
  for (int k = 0; k < kModes; ++k) {
    const float spread = 0.45f * std::pow(static_cast<float>(k), 1.35f);
    const float ratio = k == 0 ? 1.f : 1.f + spread + noise.next() * 0.15f;
    const float f = freq * ratio;
    if (f > 0.45f * kSampleRate) continue;
    const float gain = 1.f / (1.f + static_cast<float>(k) * 0.4f);
    const float rise = 0.004f + static_cast<float>(k) * 0.04f;
    const float t60 = seconds * std::max(0.12f, 1.f - static_cast<float>(k) * 0.04f);
    const float sag = 0.012f * static_cast<float>(k % 3);  // a slight sag of the pitch
    // A rotating phasor, re-aimed every block as the pitch sags; the envelope's two
    // exponentials advance by multiplication.
    double c = 1, s2 = 0, cw = 1, sw = 0;
    const double riseStep = std::exp(-1.0 / (static_cast<double>(rise) * kSampleRate));
    const double decayStep = std::exp(-6.9077553 / (static_cast<double>(t60) * kSampleRate));
    double notRisen = 1, decay = gain;
    for (size_t i = 0; i < n; ++i) {
      if (i % 64 == 0) {
        const float t = static_cast<float>(i) / kSampleRate;
        const double w =
            6.283185307179586 * f * (1.f - sag * (1.f - std::exp(-t / 0.6f))) / kSampleRate;
        cw = std::cos(w);
        sw = std::sin(w);
      }
      s[i] += static_cast<float>(s2 * (1 - notRisen) * decay);
      const double c2 = c * cw - s2 * sw;
      s2 = s2 * cw + c * sw;
      c = c2;
      notRisen *= riseStep;
      decay *= decayStep;
    }
  }
  // A breath of filtered noise gives the metal its rush.
  BandPass hiss(freq * 9, 0.9f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    s[i] += hiss.process(noise.next()) * 0.08f * (1.f - std::exp(-t / 0.3f)) *
            expDecay(t, seconds * 0.5f);
  }
  addStrike(s, 0, freq * 1.5f, 1.f, 0.3f, 0.05f, noise);
  s = withReverb(s, 0.85f, 0.45f, 0.25f, 0);
  fadeEdges(s, 0.001f, std::min(0.15f, seconds * 0.1f));
  normalize(s, 0.85f);
  return toClip(clipName("gong", {freq, seconds}), std::move(s));
}

ClipPtr windChimes(float seconds, uint32_t seed) {
  Signal s(framesFor(seconds), 0.f);
  Noise noise(seed);
  // Five tubes on the game's pentatonic scale (G, A, B, D, E), so any two struck together
  // agree with each other and with every other loop.
  const float tubes[] = {1568.f, 1760.f, 1975.5f, 2349.3f, 2637.f};
  // A free tube's modes: 1 : 2.756 : 5.404.
  const std::vector<Mode> tube = {
      {1.f, 1.f, 2.2f, 0.6f}, {2.756f, 0.35f, 1.0f, 1.1f}, {5.404f, 0.12f, 0.45f}};
  // The breeze: strikes come quicker in the gust at the start and thin out, and stop in
  // time for the last one to ring out before the end.
  const float lastStrike = seconds * 0.7f;
  for (float t = 0.01f; t < lastStrike;) {
    const int which = static_cast<int>(noise.range(0, 4.999f));
    const float loud = noise.range(0.3f, 1.f);
    addModes(s, tubes[which], tube, framesFor(t), loud);
    const float gap = 0.06f + 0.35f * (t / seconds) + noise.range(0, 0.25f);
    t += gap;
  }
  s = withReverb(s, 0.6f, 0.3f, 0.3f, 0);
  fadeEdges(s, 0.001f, std::min(0.4f, seconds * 0.2f));
  normalize(s, 0.7f);
  return toClip(clipName("windChimes", {seconds}), std::move(s));
}

ClipPtr chimeSparkle(uint32_t seed) {
  const float seconds = 1.8f;
  const size_t n = framesFor(seconds);
  Signal s(n, 0.f);
  Noise noise(seed);
  // Up the game's pentatonic scale from D6: bright FM bells, each a little quieter.
  const float notes[] = {1174.7f, 1318.5f, 1568.f, 1760.f, 1975.5f, 2349.3f, 2637.f};
  for (int k = 0; k < 7; ++k) {
    const size_t start = framesFor(0.065f * static_cast<float>(k));
    const float gain = 0.9f - 0.07f * static_cast<float>(k);
    for (size_t i = start; i < n; ++i) {
      const float t = static_cast<float>(i - start) / kSampleRate;
      // The modulation index falls: a glassy attack that mellows into a pure ring.
      const float index = 2.5f * expDecay(t, 0.25f);
      s[i] += gain * expDecay(t, 0.9f) * fmSample(t, notes[k], 3.5f, index);
    }
  }
  // Glitter: tiny high pings scattered over the rise.
  const std::vector<Mode> ping = {{1.f, 1.f, 0.15f}};
  for (int k = 0; k < 18; ++k)
    addModes(s, noise.range(4000, 8500), ping, framesFor(noise.range(0.02f, 0.9f)),
             noise.range(0.05f, 0.2f));
  s = withReverb(s, 0.7f, 0.35f, 0.35f, 0);
  fadeEdges(s, 0.001f, 0.3f);
  normalize(s, 0.8f);
  return toClip("chimeSparkle", std::move(s));
}

}  // namespace kv::art::synth
