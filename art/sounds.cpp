// Which synthesised sound each game event plays, and the instrument and mantra loops.
// Loops built from notes are mixed "round": what rings past the loop's end is folded back
// onto its start, so the loop repeats without a seam by construction.
//
// Everything pitched is in one key, G major pentatonic (G A B D E): the eight instruments
// and the seven mantras can play in any combination without a clash. The loops are
// matched in loudness rather than in peak, so a sparse drum sits with a sustained drone.
#include "art/sounds.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "art/synth/synth.h"
#include "engine/resources/resources.h"

namespace kv::art {

namespace {

using namespace synth;

// The notes of the key, by name and octave.
namespace note {
constexpr float G1 = 49.f, D2 = 73.42f, E2 = 82.41f, G2 = 98.f, A2 = 110.f, B2 = 123.47f,
                D3 = 146.83f, E3 = 164.81f, G3 = 196.f, A3 = 220.f, B3 = 246.94f, D4 = 293.66f,
                E4 = 329.63f, G4 = 392.f, A4 = 440.f, B4 = 493.88f, D5 = 587.33f, E5 = 659.26f,
                G5 = 783.99f, D6 = 1174.66f, E6 = 1318.51f;
}  // namespace note

// The loudness every loop is brought to (about -18 dBFS), and the peak none may pass.
constexpr float kLoopRms = 0.125f, kLoopPeak = 0.9f;

struct Note {
  float at;  // seconds into the loop
  ClipPtr clip;
  float gain = 1;
};

size_t frameAt(float seconds) {
  return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

// Percussion runs far above its average level at every stroke; a gentle saturation rounds
// the strokes' peaks so its loudness can be raised to sit with the sustained loops.
void roundOffPeaks(Signal& s, float drive) {
  normalize(s, 1);
  const float k = 1 / std::tanh(drive);
  for (float& v : s) v = std::tanh(v * drive) * k;
}

ClipPtr roundLoop(std::string name, float seconds, const std::vector<Note>& notes,
                  float drive = 0) {
  Signal s(framesFor(seconds), 0.f);
  for (const Note& n : notes) {
    if (!n.clip) continue;
    const size_t start = frameAt(n.at);
    for (size_t i = 0; i < n.clip->samples.size(); ++i)
      s[(start + i) % s.size()] += n.clip->samples[i] * n.gain;
  }
  if (drive > 0) roundOffPeaks(s, drive);
  normalizeLoudness(s, kLoopRms, kLoopPeak);
  return toClip(std::move(name), std::move(s));
}

// --- one-shots ---

// The oracle's bamboo sticks rattling in their cup: quick dry knocks, never quite even.
ClipPtr sticksRattle() {
  Signal s(framesFor(2.6f), 0.f);
  Noise jitter(11);
  for (int k = 0; k < 18; ++k) {
    ClipPtr knock = woodblock(jitter.range(1700, 2700), static_cast<uint32_t>(k + 1));
    mixInto(s, knock->samples, frameAt(0.13f * k + jitter.range(0, 0.05f)),
            jitter.range(0.35f, 0.9f));
  }
  fadeEdges(s, 0.001f, 0.1f);
  normalize(s, 0.8f);
  return toClip("sticksRattle", std::move(s));
}

// Water poured into a cup: rushing noise that rises in pitch as the cup fills, and a few
// bubbles.
ClipPtr pour() {
  const float seconds = 1.3f;
  Signal s(framesFor(seconds), 0.f);
  Noise noise(5);
  BandPass rush(500, 2.5f);
  Adsr env{0.08f, 0.2f, 0.8f, 0.3f};
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    rush.setCentre(500 + 900 * (t / seconds));
    s[i] = rush.process(noise.next()) * env.at(t, seconds - 0.3f) * 0.6f;
  }
  Noise bubbles(9);
  for (int k = 0; k < 9; ++k) {
    const size_t at = frameAt(bubbles.range(0.1f, 1.0f));
    const float f0 = bubbles.range(300, 600);
    double phase = 0;
    for (size_t i = 0; i < framesFor(0.04f) && at + i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      phase += (f0 * (1 + 12 * t)) / kSampleRate;
      s[at + i] +=
          0.25f * expDecay(t, 0.04f) * static_cast<float>(std::sin(6.283185307179586 * phase));
    }
  }
  fadeEdges(s, 0.005f, 0.1f);
  normalize(s, 0.7f);
  return toClip("pour", std::move(s));
}

// --- instrument loops ---

ClipPtr instrumentLoop(int n) {
  using namespace note;
  const std::string name = instrumentLoopName(n);
  switch (n) {
    case 1:  // singing bowl on G, struck once a cycle and never quite silent
      return roundLoop(name, 10, {{0, singingBowl(G3, 12, 1)}});
    case 2:  // temple bell on D, the key's fifth
      return roundLoop(name, 9, {{0, bell(D3, 11, 2)}});
    case 3: {  // wooden fish, the steady beat of recitation, accented every fourth
      std::vector<Note> notes;
      for (int b = 0; b < 8; ++b)
        notes.push_back(
            {0.6f * b, woodenFish(B4, static_cast<uint32_t>(b + 1)), b % 4 ? 0.7f : 1.f});
      return roundLoop(name, 4.8f, notes, 3);
    }
    case 4:  // gong, its fundamental on E
      return roundLoop(name, 12, {{0, gong(E2, 14, 4)}});
    case 5: {  // bamboo flute, a slow pentatonic phrase
      const std::pair<float, float> phrase[] = {{D5, 1.2f}, {E5, 0.6f}, {D5, 0.6f},
                                                {B4, 1.2f}, {A4, 0.6f}, {G4, 1.8f}};
      std::vector<Note> notes;
      float t = 0;
      for (auto [f, d] : phrase) {
        notes.push_back({t, flute(f, d + 0.15f, 5), 1});
        t += d;
      }
      return roundLoop(name, t + 1.0f, notes);
    }
    case 6: {  // hand drum tuned to the key: low G, high D, a quiet ghost note on A
      const float beat = 0.6667f;
      const std::pair<float, float> hits[] = {{0, G2}, {1.5f, D3}, {2, G2}, {2.5f, G2}, {3, D3},
                                              {4, G2}, {5.5f, D3}, {6, G2}, {7, D3},    {7.5f, A2}};
      std::vector<Note> notes;
      uint32_t seed = 1;
      for (auto [b, f] : hits)
        notes.push_back({b * beat, handDrum(f, seed++), f == D3 ? 0.7f : f == A2 ? 0.45f : 1.f});
      return roundLoop(name, 8 * beat, notes, 2);
    }
    case 7:  // wind chimes in a breeze, their tubes on the key's notes
      return roundLoop(name, 10, {{0, windChimes(12, 7)}});
    default: {  // zither, a rising and falling arpeggio
      const float steps[] = {D4, E4, G4, A4, B4, D5, B4, A4, G4, E4, D4, A3};
      std::vector<Note> notes;
      for (size_t k = 0; k < std::size(steps); ++k)
        notes.push_back({0.5f * k, zitherPluck(steps[k], 2.5f, static_cast<uint32_t>(k + 1)),
                         k == 0 ? 1.f : 0.8f});
      return roundLoop(name, 6, notes);
    }
  }
}

// --- mantra loops: a group chanting over a drone ---

// In the order of kMantraSoundNames: the note the group chants on, the vowels and hums of
// the mantra's words, the tune (semitones from that note, a syllable each, always landing
// on the key's notes) and the length of one recitation. Each is its own: a different
// note, tune and pace; the Taras are sung higher, as by nuns.
struct Mantra {
  float freq;
  const char* syllables;
  std::vector<float> tune;
  float seconds;
};

const std::vector<Mantra>& mantras() {
  using namespace note;
  static const std::vector<Mantra> kMantras = {
      {D3, "omuiuiaauaea", {0, 0, 0, 0, 2, 2, 0, 0, 2, 0, -3, 0}, 8},  // Shakyamuni
      {G2, "omaieai", {0, 0, 2, 4, 2, 0, 0}, 6},                       // Amitabha
      {E3, "aaaomeaeeae", {0, 0, 0, -2, 0, 3, 3, 0, 0, -2, -2}, 10},   // Medicine Buddha
      {G3, "omaiaeum", {0, 0, 2, 4, 2, 0, -3, -5}, 7},                 // Avalokiteshvara
      {D4, "omaeuaeueaa", {0, 0, 2, 0, -3, 0, 2, 0, -3, -5, -5}, 6},   // Green Tara
      {B3, "omaeuaeueamaauu", {0, 0, 3, 0, -2, 0, 3, 5, 3, 0, -2, -4, -4, 0, 0}, 11},  // White Tara
      {A2, "omaoaaaiiaua", {0, 0, 2, 0, -2, 0, 5, 5, 2, 0, -2, 0}, 9},                 // Maitreya
  };
  return kMantras;
}

ClipPtr mantraLoop(std::string_view name, const Mantra& m) {
  ClipPtr voices = chant(m.freq, m.seconds, m.syllables, m.tune, 3);
  // The drone holds the key's home note under every mantra.
  ClipPtr ground = drone(note::G2, m.seconds, 4);
  // Both are seamless loops of the same length, so their sum is one too.
  Signal s(voices->samples.begin(), voices->samples.end());
  mixInto(s, ground->samples, 0, 0.6f);
  s.resize(voices->samples.size());
  normalizeLoudness(s, kLoopRms, kLoopPeak);
  return toClip(std::string(name), std::move(s));
}

}  // namespace

std::string instrumentLoopName(int n) {
  return "snd_instrument_loop" + std::to_string(n);
}

void registerSounds(Resources& res) {
  const std::pair<std::string_view, std::function<ClipPtr()>> oneShots[] = {
      {"snd_coin_receive", [] { return coinJingle(3, 2); }},
      {"snd_coin_pay", [] { return coinClink(5); }},
      {"snd_coin_collect", [] { return coinJingle(9, 4); }},
      {"snd_pray", [] { return singingBowl(note::A3, 5, 6); }},
      {"snd_lvlup", [] { return chimeSparkle(1); }},
      {"snd_fx_blessing1", [] { return chimeSparkle(2); }},
      {"snd_fx_blessing2", [] { return chimeSparkle(3); }},
      {"snd_dialogue", [] { return woodblock(note::D6, 2); }},
      {"snd_kaucim", sticksRattle},
      {"snd_gem", [] { return bell(note::E6, 1.6f, 9); }},
      {"snd_instrument7e", [] { return windChimes(2.5f, 3); }},
      {"snd_drink", pour},
      {"snd_offering", [] { return bell(note::G5, 1.8f, 4); }},
  };
  for (const auto& [name, make] : oneShots) res.registerClip(std::string(name), make);
  for (int n = 1; n <= 8; ++n)
    res.registerClip(instrumentLoopName(n), [n] { return instrumentLoop(n); });
  static_assert(kMantraSoundNames.size() == 7);
  for (size_t i = 0; i < kMantraSoundNames.size(); ++i)
    res.registerClip(std::string(kMantraSoundNames[i]),
                     [i] { return mantraLoop(kMantraSoundNames[i], mantras()[i]); });
}

}  // namespace kv::art
