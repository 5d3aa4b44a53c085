// Sustained and plucked voices: the drone, the flute, the zither and the chant.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/synth/synth.h"

namespace kv::art::synth {

namespace {

float smoothstep(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3 - 2 * x);
}

// Loops are rendered over one cycle more than they keep: by the kept part, filters and
// reverb are in their steady state, so the end and the start sound alike.
constexpr int kPreRollCycles = 1;

struct Vowel {
  char letter;
  float f1, f2, f3;
  float g2, g3;  // formant gains relative to the first
  float level;
};

constexpr Vowel kVowels[] = {
    {'a', 800, 1150, 2900, 0.5f, 0.25f, 1.f},  {'e', 400, 1600, 2700, 0.3f, 0.2f, 0.9f},
    {'i', 300, 2300, 3000, 0.2f, 0.2f, 0.8f},  {'o', 450, 800, 2830, 0.45f, 0.1f, 1.f},
    {'u', 325, 700, 2530, 0.25f, 0.05f, 0.9f}, {'m', 250, 1000, 2200, 0.05f, 0.02f, 0.55f},
};

const Vowel& vowelOf(char c) {
  for (const auto& v : kVowels)
    if (v.letter == c) return v;
  return kVowels[0];
}

}  // namespace

ClipPtr drone(float freq, float seconds, uint32_t seed) {
  seconds = std::max(seconds, 0.5f);
  const float crossfade = std::min(0.5f, seconds * 0.25f);
  const float total = seconds * (1 + kPreRollCycles) + crossfade;
  const size_t n = framesFor(total);
  Signal s(n, 0.f);
  Noise noise(seed);

  // The tanpura's four strings, fifth below, two tonics, low tonic, plucked in turn.
  const float strings[] = {0.75f, 1.f, 1.f, 0.5f};
  const float gains[] = {0.8f, 1.f, 0.9f, 0.9f};
  for (int k = 0; k < 4; ++k) {
    const float f = freq * strings[k] * std::pow(2.f, noise.range(-2, 2) / 1200.f);
    // Halfway between plucks at the loop's ends, so the loop does not open on an attack.
    const float offset = seconds * (static_cast<float>(k) + 0.5f) / 4;
    Oscillator saw(Wave::Saw, f, noise.range(0, 1));
    BandPass buzz(f * 2, 6);
    LowPass body(2400);
    float ring = 0;
    // Time since this string's last pluck; plucks repeat every loop length.
    float since = seconds - offset;
    const float dt = 1.f / kSampleRate;
    for (size_t i = 0; i < n; ++i, since += dt) {
      if (since >= seconds) since -= seconds;
      if (i % 32 == 0 || since < 0.01f) {
        ring = expDecay(since, seconds * 2.5f);
        // The bridge's buzz travels up the harmonics as the string rings: the jawari.
        buzz.setCentre(f * (2 + 16 * smoothstep(since / (seconds * 0.9f))));
      }
      const float env = std::min(1.f, since / 0.008f) * ring;
      const float x = saw.next();
      s[i] += (body.process(x) * 0.5f + buzz.process(x) * 1.4f) * env * gains[k];
    }
  }
  s = withReverb(s, 0.7f, 0.5f, 0.2f, 0);
  s.erase(s.begin(), s.begin() + static_cast<ptrdiff_t>(framesFor(seconds * kPreRollCycles)));
  normalize(s, 0.7f);
  return makeLoop(*toClip(clipName("drone", {freq, seconds}), std::move(s)), crossfade);
}

ClipPtr flute(float freq, float seconds, uint32_t seed) {
  const size_t n = framesFor(seconds);
  Signal s(n, 0.f);
  Noise noise(seed);
  const float release = std::min(0.25f, seconds * 0.3f);
  const Adsr env{0.09f, 0.15f, 0.85f, release};
  const float held = seconds - release;
  BandPass breath(freq * 2, 1.5f), airy(freq * 5, 2.f), chiffBand(freq * 3, 2.f);
  LowPass soft(6000);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // The player's vibrato arrives once the note has settled.
    const float vibrato = 0.005f * smoothstep((t - 0.35f) / 0.4f) * std::sin(kTwoPi * 5.f * t);
    phase += static_cast<double>(freq * (1 + vibrato)) / kSampleRate;
    const auto p = static_cast<float>(kTwoPi * (phase - std::floor(phase)));
    const float tone =
        std::sin(p) + 0.22f * std::sin(2 * p) + 0.07f * std::sin(3 * p) + 0.03f * std::sin(4 * p);
    const float air = breath.process(noise.next()) * 0.35f + airy.process(noise.next()) * 0.12f;
    const float chiff = chiffBand.process(noise.next()) * 0.8f * expDecay(t, 0.05f);
    s[i] = soft.process((tone * 0.8f + air) * env.at(t, held) + chiff);
  }
  s = withReverb(s, 0.6f, 0.5f, 0.2f, 0);
  fadeEdges(s, 0.002f, 0.03f);
  normalize(s, 0.75f);
  return toClip(clipName("flute", {freq, seconds}), std::move(s));
}

ClipPtr zitherPluck(float freq, float seconds, uint32_t seed) {
  const size_t n = framesFor(seconds);
  Signal s(n, 0.f);
  Noise noise(seed);
  freq = std::clamp(freq, 30.f, kSampleRate / 6.f);
  // Karplus-Strong: a burst of noise circulating through a delay of one period, softened
  // a little on each trip. The averaging costs half a sample and an allpass supplies the
  // fraction, so the string is in tune rather than rounded to whole samples.
  const float period = static_cast<float>(kSampleRate) / freq;
  const auto delay = static_cast<size_t>(std::max(2.f, std::floor(period - 0.5f)));
  const float frac = std::max(0.f, period - 0.5f - static_cast<float>(delay));
  const float c = (1 - frac) / (1 + frac);
  const float loopGain = std::pow(10.f, -3.f / (freq * std::max(0.1f, seconds * 0.75f)));

  std::vector<float> line(delay);
  LowPass pick(std::min(freq * 10, 12000.f));
  float mean = 0;
  for (float& v : line) {
    v = pick.process(noise.next());
    mean += v;
  }
  mean /= static_cast<float>(delay);
  for (float& v : line) v -= mean;  // no offset left circulating

  size_t at = 0;
  float prev = 0, apIn = 0, apOut = 0;
  for (size_t i = 0; i < n; ++i) {
    const float out = line[at];
    const float avg = loopGain * 0.5f * (out + prev);
    const float ap = c * avg + apIn - c * apOut;
    apIn = avg;
    apOut = ap;
    line[at] = ap;
    at = (at + 1) % delay;
    prev = out;
    s[i] = out;
  }
  // The wooden box under the strings.
  // Tuned to the game's key (G and D), as a maker would tune the box to the strings.
  BandPass low(196, 2.f), mid(587.3f, 3.f);
  HighPass dc(35);
  for (float& v : s) v = dc.process(v + 0.25f * low.process(v) + 0.15f * mid.process(v));
  fadeEdges(s, 0.0005f, std::min(0.08f, seconds * 0.1f));
  normalize(s, 0.85f);
  return toClip(clipName("zitherPluck", {freq, seconds}), std::move(s));
}

ClipPtr chant(float freq, float seconds, std::string_view syllables, uint32_t seed) {
  return chant(freq, seconds, syllables, {}, seed);
}

ClipPtr chant(float freq, float seconds, std::string_view syllables,
              const std::vector<float>& semitones, uint32_t seed) {
  if (syllables.empty()) syllables = "a";
  seconds = std::max(seconds, 0.5f);
  const float crossfade = std::min(0.5f, seconds * 0.2f);
  const float total = seconds * (1 + kPreRollCycles) + crossfade;
  const size_t n = framesFor(total);
  Noise noise(seed);

  // The tune: the pitch (as a ratio to freq) at a time in the round of syllables, gliding
  // from the last syllable's note over the first fifth of each.
  const size_t syllableCount = syllables.size();
  auto ratioOf = [&](size_t k) {
    return k < semitones.size() ? std::pow(2.f, semitones[k] / 12.f) : 1.f;
  };
  auto tuneAt = [&](float t) {
    const float inCycle = std::fmod(t, seconds);
    const float pos = inCycle / seconds * static_cast<float>(syllableCount);
    const auto idx = std::min(static_cast<size_t>(pos), syllableCount - 1);
    const float glide = smoothstep((pos - static_cast<float>(idx)) / 0.2f);
    const float from = ratioOf((idx + syllableCount - 1) % syllableCount), to = ratioOf(idx);
    return from + (to - from) * glide;
  };

  // Three voices a few cents apart, each with its own vibrato and drift: a small group
  // rather than one perfect singer.
  Signal voices(n, 0.f);
  const float cents[] = {-9.f, 0.f, 7.f};
  for (int v = 0; v < 3; ++v) {
    const float f = freq * std::pow(2.f, cents[v] / 1200.f);
    const float rate = 4.8f + noise.range(0, 1.f), depth = 0.003f + noise.range(0, 0.002f);
    Oscillator saw(Wave::Saw, f, noise.range(0, 1));
    LowPass drift(0.7f);
    for (size_t i = 0; i < n; ++i) {
      const float wander = drift.process(noise.next()) * 0.08f;
      if (i % 16 == 0) {
        const float t = static_cast<float>(i) / kSampleRate;
        saw.setFrequency(f * tuneAt(t) *
                         (1 + depth * std::sin(kTwoPi * rate * t) + wander * 0.01f));
      }
      voices[i] += saw.next() / 3;
    }
  }

  // Vowels: each syllable's formants, gliding from the previous syllable's at its start.
  const size_t count = syllables.size();
  BandPass f1(500, 6), f2(1000, 10), f3(2500, 20);
  LowPass throat(3500);
  Signal s(n, 0.f);
  float g2 = 0.3f, g3 = 0.1f, level = 1;
  float inCycle = 0;  // seconds into the current round of syllables
  for (size_t i = 0; i < n; ++i, inCycle += 1.f / kSampleRate) {
    if (inCycle >= seconds) inCycle -= seconds;
    const float pos = inCycle / seconds * static_cast<float>(count);
    const auto idx = std::min(static_cast<size_t>(pos), count - 1);
    const float frac = pos - static_cast<float>(idx);
    if (i % 16 == 0) {
      const Vowel& from = vowelOf(syllables[(idx + count - 1) % count]);
      const Vowel& to = vowelOf(syllables[idx]);
      const float k = smoothstep(frac / 0.25f);
      auto mix = [k](float a, float b) { return a + (b - a) * k; };
      f1.setCentre(mix(from.f1, to.f1));
      f2.setCentre(mix(from.f2, to.f2));
      f3.setCentre(mix(from.f3, to.f3));
      g2 = mix(from.g2, to.g2);
      g3 = mix(from.g3, to.g3);
      level = mix(from.level, to.level);
    }
    const float src = throat.process(voices[i]) + noise.next() * 0.02f;
    // Each syllable swells a little in its middle, as a breath group does.
    const float swell = 0.8f + 0.2f * std::sin(kPi * frac);
    s[i] = (f1.process(src) + g2 * f2.process(src) + g3 * f3.process(src)) * level * swell;
  }
  // A slow leveller, as a practised group keeps an even voice: where a note's overtones
  // meet a vowel's resonance the sound would swell; the gain eases against the loudness
  // over a fifth of a second, halving the swings.
  {
    double mean = 0;
    for (float v : s) mean += static_cast<double>(v) * v;
    const auto target =
        static_cast<float>(std::sqrt(mean / static_cast<double>(std::max<size_t>(1, n))));
    const float k = 1 - std::exp(-1.f / (0.2f * kSampleRate));
    float env = target * target;
    for (float& v : s) {
      env += (v * v - env) * k;
      v *= std::pow(target / std::sqrt(std::max(env, 1e-12f)), 0.5f);
    }
  }
  s = withReverb(s, 0.75f, 0.45f, 0.28f, 0);
  s.erase(s.begin(), s.begin() + static_cast<ptrdiff_t>(framesFor(seconds * kPreRollCycles)));
  normalize(s, 0.7f);
  return makeLoop(
      *toClip(clipName("chant", {freq, seconds}) + ":" + std::string(syllables), std::move(s)),
      crossfade);
}

ClipPtr makeLoop(const AudioClip& clip, float crossfadeSeconds) {
  auto out = std::make_shared<AudioClip>();
  out->name = clip.name;
  out->sampleRate = clip.sampleRate;
  out->channels = clip.channels;
  const size_t frames = clip.frames();
  const auto ch = static_cast<size_t>(std::max(clip.channels, 1));
  size_t fade = static_cast<size_t>(
      std::lround(std::max(0.f, crossfadeSeconds) * static_cast<float>(clip.sampleRate)));
  fade = std::min(fade, frames / 2);
  if (fade == 0) {
    out->samples = clip.samples;
    return out;
  }
  // The loop keeps frames [0, frames - fade). Its head is a blend from the clip's tail
  // (which follows straight on from the loop's last frame) into the clip's own head, so
  // wrapping from end to start continues the very same waveform.
  const size_t kept = frames - fade;
  out->samples.assign(clip.samples.begin(),
                      clip.samples.begin() + static_cast<ptrdiff_t>(kept * ch));
  for (size_t i = 0; i < fade; ++i) {
    // Equal power: the two ends are unrelated waveforms, so their powers add.
    const float w = static_cast<float>(i) / static_cast<float>(fade) * (kPi / 2);
    const float in = std::sin(w), fadeOut = std::cos(w);
    for (size_t c = 0; c < ch; ++c)
      out->samples[i * ch + c] =
          clip.samples[i * ch + c] * in + clip.samples[(kept + i) * ch + c] * fadeOut;
  }
  for (float& v : out->samples) v = std::clamp(v, -1.f, 1.f);
  return out;
}

}  // namespace kv::art::synth
