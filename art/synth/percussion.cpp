// Short sounds: wooden fish, woodblock, hand drum, coins and the interface click.
#include <algorithm>
#include <cmath>

#include "art/synth/synth.h"

namespace kv::art::synth {

namespace {

// A click of noise shaped by a band-pass: the contact of stick, finger or coin edge.
void addClick(Signal& out, size_t at, float centre, float q, float gain, float t60, Noise& noise) {
  BandPass shape(centre, q);
  for (size_t i = at; i < out.size() && i < at + framesFor(t60); ++i) {
    const float t = static_cast<float>(i - at) / kSampleRate;
    out[i] += shape.process(noise.next()) * gain * expDecay(t, t60);
  }
}

// Wooden bodies: a couple of strongly damped modes under a click.
ClipPtr knock(const char* name, float freq, float seconds, float t60, float clickHz,
              uint32_t seed) {
  Signal s(framesFor(seconds), 0.f);
  Noise noise(seed);
  const std::vector<Mode> body = {
      {1.f, 1.f, t60}, {2.31f, 0.35f, t60 * 0.45f}, {3.87f, 0.12f, t60 * 0.25f}};
  addModes(s, freq, body, 0, 1.f);
  addClick(s, 0, clickHz, 1.2f, 0.5f, 0.006f, noise);
  // The hollow inside of a wooden fish colours the knock with its own low resonance.
  BandPass cavity(freq * 0.5f, 3.f);
  for (float& v : s) v += cavity.process(v) * 0.4f;
  fadeEdges(s, 0.0005f, 0.02f);
  normalize(s, 0.9f);
  return toClip(clipName(name, {freq}), std::move(s));
}

// One coin touching another: high inharmonic modes that die in a tenth of a second.
void addPing(Signal& out, size_t at, float freq, float gain, Noise& noise) {
  const std::vector<Mode> coin = {{1.f, 1.f, noise.range(0.12f, 0.28f), noise.range(2, 9)},
                                  {1.52f, 0.6f, noise.range(0.08f, 0.2f)},
                                  {2.41f, 0.4f, noise.range(0.05f, 0.12f)},
                                  {3.73f, 0.2f, noise.range(0.03f, 0.07f)}};
  addModes(out, freq, coin, at, gain);
  addClick(out, at, 7000, 1.5f, gain * 0.3f, 0.003f, noise);
}

}  // namespace

ClipPtr woodenFish(float freq, uint32_t seed) {
  return knock("woodenFish", freq, 0.45f, 0.16f, 2200, seed);
}

ClipPtr woodblock(float freq, uint32_t seed) {
  return knock("woodblock", freq, 0.25f, 0.07f, 4500, seed);
}

ClipPtr handDrum(float freq, uint32_t seed) {
  const float seconds = 1.f;
  const size_t n = framesFor(seconds);
  Signal s(n, 0.f);
  Noise noise(seed);
  // A loaded head, as on the tuned drums of the temple and the tabla: its weighted centre
  // brings the membrane's modes near to harmonics (1 : 2 : 3 : 4, a little of the plain
  // skin's 1.59 left), so the drum sounds a note that can be in key. The skin is tighter
  // just after the hit, so every mode starts a little sharp and settles.
  const float ratios[] = {1.f, 2.f, 3.f, 4.01f, 1.59f};
  const float gains[] = {1.f, 0.42f, 0.2f, 0.09f, 0.07f};
  const float t60s[] = {0.6f, 0.4f, 0.25f, 0.16f, 0.1f};
  for (int k = 0; k < 5; ++k) {
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      const float f = freq * ratios[k] * (1.f + 0.12f * std::exp(-t / 0.02f));
      phase += static_cast<double>(f) / kSampleRate;
      s[i] +=
          gains[k] * expDecay(t, t60s[k]) * static_cast<float>(std::sin(6.283185307179586 * phase));
    }
  }
  // The palm's slap.
  LowPass dark(3000);
  for (size_t i = 0; i < framesFor(0.03f); ++i)
    s[i] +=
        dark.process(noise.next()) * 0.5f * expDecay(static_cast<float>(i) / kSampleRate, 0.02f);
  fadeEdges(s, 0.0005f, 0.05f);
  normalize(s, 0.9f);
  return toClip(clipName("handDrum", {freq}), std::move(s));
}

ClipPtr coinClink(uint32_t seed) {
  Signal s(framesFor(0.5f), 0.f);
  Noise noise(seed);
  // Two or three touches, the first the loudest, a few hundredths of a second apart.
  float t = 0;
  const int touches = 2 + static_cast<int>(noise.range(0, 1.999f));
  for (int k = 0; k < touches; ++k) {
    addPing(s, framesFor(t), noise.range(2800, 4300), 1.f - 0.25f * static_cast<float>(k), noise);
    t += noise.range(0.03f, 0.07f);
  }
  fadeEdges(s, 0.0005f, 0.05f);
  normalize(s, 0.8f);
  return toClip("coinClink", std::move(s));
}

ClipPtr coinJingle(int coins, uint32_t seed) {
  coins = std::clamp(coins, 1, 40);
  Signal s(framesFor(0.8f), 0.f);
  Noise noise(seed);
  for (int k = 0; k < coins; ++k)
    addPing(s, framesFor(noise.range(0, 0.35f)), noise.range(2400, 5200), noise.range(0.4f, 1.f),
            noise);
  // The rattle of coins sliding over each other.
  HighPass bright(5000);
  for (size_t i = 0; i < framesFor(0.4f); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    s[i] += bright.process(noise.next()) * 0.06f * (1.f - std::exp(-t / 0.01f)) * expDecay(t, 0.3f);
  }
  fadeEdges(s, 0.0005f, 0.08f);
  normalize(s, 0.8f);
  return toClip(clipName("coinJingle", {static_cast<float>(coins)}), std::move(s));
}

ClipPtr uiClick() {
  Signal s(framesFor(0.04f), 0.f);
  Noise noise(7);
  const std::vector<Mode> tick = {{1.f, 1.f, 0.015f}, {2.7f, 0.3f, 0.008f}};
  addModes(s, 1900, tick, 0, 1.f);
  addClick(s, 0, 4000, 2.f, 0.6f, 0.004f, noise);
  fadeEdges(s, 0.0003f, 0.01f);
  // Quiet on purpose: it plays on every tap.
  normalize(s, 0.45f);
  return toClip("uiClick", std::move(s));
}

}  // namespace kv::art::synth
