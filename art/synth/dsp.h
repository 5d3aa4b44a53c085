// The building blocks every game sound is made of: seeded noise, oscillators, envelopes,
// filters, a short reverb and a few operations on whole signals. Everything is
// deterministic: the same arguments give the same samples on every machine and run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace kv::art::synth {

inline constexpr int kSampleRate = 48000;  // the device's usual rate, so nothing is resampled
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2 * kPi;

// A mono signal at kSampleRate.
using Signal = std::vector<float>;

// Samples in a duration, at least one.
size_t framesFor(float seconds);

// White noise from a seed (xorshift): strikes, breath and chime timings repeat exactly.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 0x9E3779B9u) {}
  // Uniform in [-1, 1).
  float next();
  // Uniform in [lo, hi).
  float range(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

 private:
  uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise };

// A phase-accumulating oscillator. Saw and square are band-limited (PolyBLEP) so high
// notes do not alias into whistles.
class Oscillator {
 public:
  Oscillator(Wave wave, float freq, float phase = 0, uint32_t seed = 1);
  void setFrequency(float freq) { step_ = freq / static_cast<float>(kSampleRate); }
  float next();

 private:
  Wave wave_;
  float phase_, step_;
  Noise noise_;
};

// Attack, decay, sustain level, release, in seconds; the note is held for `held` seconds
// and then released.
struct Adsr {
  float attack = 0.01f, decay = 0.1f, sustain = 0.7f, release = 0.2f;
  float at(float t, float held) const;
};

// Falls by 60 dB over t60 seconds: the natural decay of a struck resonator.
float expDecay(float t, float t60);

// First-order low-pass: gentle darkening (wood, felt, distance).
class LowPass {
 public:
  explicit LowPass(float cutoffHz);
  float process(float x);

 private:
  float a_, y_ = 0;
};

// First-order high-pass: removes rumble and any DC a strike leaves.
class HighPass {
 public:
  explicit HighPass(float cutoffHz);
  float process(float x);

 private:
  float a_, x1_ = 0, y_ = 0;
};

// Resonant band-pass (biquad, 0 dB at the centre): formants, hollow bodies, breath.
class BandPass {
 public:
  BandPass(float centreHz, float q);
  void setCentre(float centreHz);
  float process(float x);

 private:
  float q_;
  float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A short room: four damped combs in parallel into two allpasses (Schroeder). `size` 0..1
// scales the decay, `damping` 0..1 darkens the tail, `wet` is the reverb's share.
class Reverb {
 public:
  Reverb(float size, float damping, float wet);
  float process(float x);

 private:
  struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> line;
    size_t at = 0;
  };
  Comb combs_[4];
  Allpass allpasses_[2];
  float feedback_, damping_, wet_;
};

// --- whole signals ---

// One mode of a struck resonator (bell, bowl, bar, membrane): a sine at ratio x the
// fundamental that decays over its own t60. A beat adds a twin beatHz above it; the two
// swell and fade against each other as a real bell's slightly unround body does.
struct Mode {
  float ratio, gain, t60;
  float beatHz = 0;
};
// Adds the modes struck at frame `start` (modes above the audible band are skipped).
void addModes(Signal& out, float freq, const std::vector<Mode>& modes, size_t start, float gain);

// Frequency modulation: a carrier whose phase is pushed by a modulator at ratio x the
// carrier, `index` radians deep; the index can fall over time for a bright-then-mellow tone.
float fmSample(float t, float carrier, float ratio, float index);

// A sum of oscillators a few cents apart: the slow beating of a chorus or of many voices.
Signal detuned(Wave wave, float freq, float seconds, int voices, float cents, uint32_t seed);

// Adds src into dst starting at frame `offset`, scaled; dst grows if needed.
void mixInto(Signal& dst, const Signal& src, size_t offset = 0, float gain = 1);
// Scales so the largest magnitude is `peak` (silence stays silent).
void normalize(Signal& s, float peak);
// Scales to a loudness (root mean square) so that loops of every kind sit together in a
// mix, but never past peakLimit: a sparse, percussive loop is held back by its peaks.
void normalizeLoudness(Signal& s, float rms, float peakLimit);
// Short linear ramps at both ends so a clip never starts or stops with a click.
void fadeEdges(Signal& s, float inSeconds, float outSeconds);
// Runs the signal through a reverb, letting it ring out into `tail` extra seconds.
Signal withReverb(const Signal& s, float size, float damping, float wet, float tail);
// "what(a,b)": a clip's name from what made it.
std::string clipName(const char* what, std::initializer_list<float> args);
// A clip of the signal, named.
ClipPtr toClip(std::string name, Signal s);

}  // namespace kv::art::synth
