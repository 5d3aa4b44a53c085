// Oscillators, envelopes, filters, reverb and signal helpers.
#include "art/synth/dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kv::art::synth {

// Rounding in double keeps long durations exact to the frame. Zero and negative durations still
// give 1, so a signal sized by this is never empty and roundLoop can take an index modulo its
// size.
size_t framesFor(float seconds) {
  const double n = std::round(static_cast<double>(seconds) * kSampleRate);
  return n < 1 ? 1 : static_cast<size_t>(n);
}

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result runs from -1 to just under 1. The state
  // never reaches zero, where xorshift would stick, because the constructor replaces a zero seed.
  return static_cast<float>(state_ >> 8) * (2.f / 16777216.f) - 1.f;
}

// --- Oscillator ---

namespace {

// The correction that rounds off a saw's jump over one sample, removing most aliasing.
float polyBlep(float t, float dt) {
  // Just after the wrap the correction climbs from -1 to 0 over one step. With dt at 0 neither
  // branch is taken, so nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  // Just before the wrap it climbs from 0 to 1. Subtracted from a saw, both sides then meet at 0
  // instead of jumping from 1 to -1.
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, float freq, float phase, uint32_t seed)
    : wave_(wave),
      phase_(phase - std::floor(phase)),
      step_(freq / static_cast<float>(kSampleRate)),
      noise_(seed) {}

float Oscillator::next() {
  // The step may be negative, hence the magnitude; the cap of half a cycle keeps polyBlep's two
  // zones from overlapping.
  const float p = phase_, dt = std::min(std::fabs(step_), 0.5f);
  float v = 0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(kTwoPi * p);
      break;
    case Wave::Triangle:
      v = 1 - 4 * std::fabs(p - 0.5f);
      break;
    case Wave::Saw:
      v = 2 * p - 1 - polyBlep(p, dt);
      break;
    case Wave::Square: {
      // q is the phase moved by half a cycle, so the square's falling edge at p = 0.5 wraps q to 0
      // and gets its own correction, with the opposite sign.
      float q = p + 0.5f;
      q -= std::floor(q);
      v = (p < 0.5f ? 1.f : -1.f) + polyBlep(p, dt) - polyBlep(q, dt);
      break;
    }
    case Wave::Noise:
      v = noise_.next();
      break;
  }
  phase_ += step_;
  // One wrap is enough only while the frequency stays below the sample rate, where a step is less
  // than a whole cycle.
  if (phase_ >= 1) phase_ -= 1;
  if (phase_ < 0) phase_ += 1;
  return v;
}

// --- envelopes ---

float Adsr::at(float t, float held) const {
  auto beforeRelease = [&](float u) {
    if (u < 0) return 0.f;
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < held) return beforeRelease(t);
  // Release starts from the level reached at `held`, not from sustain, so a note let go in
  // mid-attack does not jump. With pour's envelope held for 1 s, t = 1.15 is halfway through the
  // 0.3 s release: 0.8 * 0.5 = 0.4.
  const float from = beforeRelease(held);
  return release > 0 ? from * std::max(0.f, 1 - (t - held) / release) : 0.f;
}

float expDecay(float t, float t60) {
  // 6.9077553 is ln(1000), so at t = t60 the level is a thousandth, which is -60 dB.
  return t60 > 0 ? std::exp(-6.9077553f * t / t60) : 0.f;
}

// --- filters ---

LowPass::LowPass(float cutoffHz)
    : a_(1 - std::exp(-kTwoPi * cutoffHz / static_cast<float>(kSampleRate))) {}

float LowPass::process(float x) {
  y_ += a_ * (x - y_);
  return y_;
}

HighPass::HighPass(float cutoffHz) {
  const float rc = 1 / (kTwoPi * cutoffHz), dt = 1.f / static_cast<float>(kSampleRate);
  a_ = rc / (rc + dt);
}

float HighPass::process(float x) {
  // For a constant input x - x1_ is zero, so the output only shrinks by a_ each sample and the
  // offset dies away.
  y_ = a_ * (y_ + x - x1_);
  x1_ = x;
  return y_;
}

BandPass::BandPass(float centreHz, float q) : q_(q) {
  setCentre(centreHz);
}

void BandPass::setCentre(float centreHz) {
  // The clamp keeps the centre below half the sample rate. Only coefficients change here, not the
  // filter's history, so pour can sweep the centre on every sample without restarting the filter.
  const float f = std::clamp(centreHz, 10.f, 0.45f * static_cast<float>(kSampleRate));
  const float w = kTwoPi * f / static_cast<float>(kSampleRate);
  const float alpha = std::sin(w) / (2 * q_);
  const float a0 = 1 + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2 * std::cos(w) / a0;
  a2_ = (1 - alpha) / a0;
}

float BandPass::process(float x) {
  const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// --- reverb ---

Reverb::Reverb(float size, float damping, float wet)
    : feedback_(0.7f + 0.28f * std::clamp(size, 0.f, 1.f)),
      damping_(std::clamp(damping, 0.f, 1.f)),
      wet_(std::clamp(wet, 0.f, 1.f)) {
  // Mutually prime lengths (in samples at 48 kHz) so the echoes never line up into a tone.
  static constexpr size_t kCombs[] = {1693, 1759, 1621, 1549};
  static constexpr size_t kAllpasses[] = {245, 605};
  for (int i = 0; i < 4; ++i) combs_[i].line.assign(kCombs[i], 0.f);
  for (int i = 0; i < 2; ++i) allpasses_[i].line.assign(kAllpasses[i], 0.f);
}

float Reverb::process(float x) {
  float sum = 0;
  for (auto& c : combs_) {
    const float out = c.line[c.at];
    c.store = out * (1 - damping_) + c.store * damping_;
    // A dying tail would otherwise sink into denormal numbers, which are very slow.
    if (std::fabs(c.store) < 1e-20f) c.store = 0;
    // The slot is read before it is overwritten, so the delay equals the line's length. Feedback
    // lies between 0.7 and 0.98, below 1, so the tail always dies out.
    c.line[c.at] = x + c.store * feedback_;
    if (++c.at == c.line.size()) c.at = 0;
    sum += out;
  }
  float y = sum * 0.25f;
  for (auto& a : allpasses_) {
    const float buf = a.line[a.at];
    a.line[a.at] = y + buf * 0.5f;
    if (++a.at == a.line.size()) a.at = 0;
    y = buf - y;
  }
  return x * (1 - wet_) + y * wet_;
}

// --- whole signals ---

float fmSample(float t, float carrier, float ratio, float index) {
  return std::sin(kTwoPi * carrier * t + index * std::sin(kTwoPi * carrier * ratio * t));
}

Signal detuned(Wave wave, float freq, float seconds, int voices, float cents, uint32_t seed) {
  Signal out(framesFor(seconds), 0.f);
  Noise phases(seed);
  voices = std::max(voices, 1);
  for (int v = 0; v < voices; ++v) {
    // Voices spread evenly from -cents to +cents: three at 12 cents sit at -12, 0 and +12. A lone
    // voice stays on pitch, which also avoids dividing by voices - 1 = 0.
    const float spread =
        voices == 1 ? 0.f : (2.f * static_cast<float>(v) / static_cast<float>(voices - 1) - 1.f);
    Oscillator osc(wave, freq * std::pow(2.f, spread * cents / 1200.f), phases.range(0, 1),
                   seed + static_cast<uint32_t>(v));
    for (float& s : out) s += osc.next() / static_cast<float>(voices);
  }
  return out;
}

void addModes(Signal& out, float freq, const std::vector<Mode>& modes, size_t start, float gain) {
  for (const Mode& m : modes) {
    // A beating mode runs twice, at f and f + beatHz, each at half gain so that together they peak
    // at the mode's own gain.
    for (int twin = 0; twin < (m.beatHz > 0 ? 2 : 1); ++twin) {
      const double f = static_cast<double>(freq) * m.ratio + (twin ? m.beatHz : 0.0);
      if (f <= 20 || f >= 0.45 * kSampleRate) continue;
      // A rotating phasor: one multiply per step instead of a sine per sample, so long
      // bells with many modes stay cheap.
      const double w = 2 * 3.14159265358979 * f / kSampleRate;
      const double cw = std::cos(w), sw = std::sin(w);
      const double decay = std::exp(-6.9077553 / (static_cast<double>(m.t60) * kSampleRate));
      // Every mode starts from rest at the strike, so the clip begins without a jump.
      double c = 1, s = 0;
      double amp = static_cast<double>(gain) * m.gain / (m.beatHz > 0 ? 2 : 1);
      // Stopping at 1e-6 saves work on long clips: a twin starting at 0.5 gets there after about
      // 1.9 t60. A start past the end adds nothing.
      for (size_t i = start; i < out.size() && amp > 1e-6; ++i) {
        out[i] += static_cast<float>(s * amp);
        // The new cosine waits in c2 because the next line still needs the old one.
        const double c2 = c * cw - s * sw;
        s = s * cw + c * sw;
        c = c2;
        amp *= decay;
      }
    }
  }
}

void mixInto(Signal& dst, const Signal& src, size_t offset, float gain) {
  // dst is never shortened, so a caller that needs a fixed length must trim it afterwards, as
  // mantraLoop does.
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void normalize(Signal& s, float peak) {
  float most = 0;
  for (float v : s) most = std::max(most, std::fabs(v));
  if (most < 1e-9f) return;
  const float k = peak / most;
  for (float& v : s) v *= k;
}

void normalizeLoudness(Signal& s, float rms, float peakLimit) {
  double energy = 0;
  float most = 0;
  for (float v : s) {
    energy += static_cast<double>(v) * v;
    most = std::max(most, std::fabs(v));
  }
  if (s.empty() || most < 1e-9f) return;
  const auto current = static_cast<float>(std::sqrt(energy / static_cast<double>(s.size())));
  // The smaller gain wins. For targets of 0.125 and 0.9, a signal with RMS 0.05 and peak 0.5 could
  // take 2.5 or 1.8; it gets 1.8 and ends at RMS 0.09.
  const float k = std::min(rms / current, peakLimit / most);
  for (float& v : s) v *= k;
}

void fadeEdges(Signal& s, float inSeconds, float outSeconds) {
  const size_t n = s.size();
  // Ramps are cut to the signal's length, and a zero-length ramp skips its loop and so its
  // division. On a short clip the two may overlap and multiply.
  const size_t in = std::min(n, static_cast<size_t>(inSeconds * kSampleRate));
  const size_t out = std::min(n, static_cast<size_t>(outSeconds * kSampleRate));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

Signal withReverb(const Signal& s, float size, float damping, float wet, float tail) {
  // With a tail of 0 the length is unchanged and whatever still rings at the end is cut off, so
  // the bell sounds fade their edges after this call.
  Signal out(s.size() + static_cast<size_t>(std::max(0.f, tail) * kSampleRate), 0.f);
  Reverb r(size, damping, wet);
  for (size_t i = 0; i < out.size(); ++i) out[i] = r.process(i < s.size() ? s[i] : 0.f);
  return out;
}

std::string clipName(const char* what, std::initializer_list<float> args) {
  std::string s = std::string(what) + "(";
  char buf[32];
  for (float a : args) {
    std::snprintf(buf, sizeof buf, "%s%g", s.back() == '(' ? "" : ",", static_cast<double>(a));
    s += buf;
  }
  return s + ")";
}

ClipPtr toClip(std::string name, Signal s) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = kSampleRate;
  clip->channels = 1;
  // The finite test comes first because clamp would let a NaN through.
  for (float& v : s) v = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
  clip->samples = std::move(s);
  return clip;
}

}  // namespace kv::art::synth
