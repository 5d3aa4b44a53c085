// Which synthesised sound each game event plays, and the instrument and mantra loops.
// Loops built from notes are mixed "round": what rings past the loop's end is folded back
// onto its start, so the loop repeats without a seam by construction.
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

struct Note {
  float at;  // seconds into the loop
  ClipPtr clip;
  float gain = 1;
};

size_t frameAt(float seconds) {
  return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

ClipPtr roundLoop(std::string name, float seconds, const std::vector<Note>& notes) {
  Signal s(framesFor(seconds), 0.f);
  for (const Note& n : notes) {
    if (!n.clip) continue;
    const size_t start = frameAt(n.at);
    for (size_t i = 0; i < n.clip->samples.size(); ++i)
      s[(start + i) % s.size()] += n.clip->samples[i] * n.gain;
  }
  normalize(s, 0.8f);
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
  const std::string name = instrumentLoopName(n);
  switch (n) {
    case 1:  // singing bowl, struck once a cycle and never quite silent
      return roundLoop(name, 10, {{0, singingBowl(196, 12, 1)}});
    case 2:  // temple bell
      return roundLoop(name, 9, {{0, bell(146.8f, 11, 2)}});
    case 3: {  // wooden fish, the steady beat of recitation, accented every fourth
      std::vector<Note> notes;
      for (int b = 0; b < 8; ++b)
        notes.push_back(
            {0.6f * b, woodenFish(520, static_cast<uint32_t>(b + 1)), b % 4 ? 0.6f : 1.f});
      return roundLoop(name, 4.8f, notes);
    }
    case 4:  // gong
      return roundLoop(name, 12, {{0, gong(82.4f, 14, 4)}});
    case 5: {  // bamboo flute, a slow pentatonic phrase
      const std::pair<float, float> phrase[] = {{587.3f, 1.2f}, {659.3f, 0.6f}, {587.3f, 0.6f},
                                                {493.9f, 1.2f}, {440.f, 0.6f},  {392.f, 1.8f}};
      std::vector<Note> notes;
      float t = 0;
      for (auto [f, d] : phrase) {
        notes.push_back({t, flute(f, d + 0.15f, 5), 1});
        t += d;
      }
      return roundLoop(name, t + 1.0f, notes);
    }
    case 6: {  // hand drum: low, high and a quiet ghost note over two bars
      const float beat = 0.6667f;
      const std::pair<float, float> hits[] = {{0, 110}, {1.5f, 180}, {2, 110},    {2.5f, 110},
                                              {3, 180}, {4, 110},    {5.5f, 180}, {6, 110},
                                              {7, 180}, {7.5f, 150}};
      std::vector<Note> notes;
      uint32_t seed = 1;
      for (auto [b, f] : hits)
        notes.push_back({b * beat, handDrum(f, seed++), f > 160 ? 0.7f : 1.f});
      return roundLoop(name, 8 * beat, notes);
    }
    case 7:  // wind chimes in a breeze
      return roundLoop(name, 10, {{0, windChimes(12, 7)}});
    default: {  // zither, a rising and falling arpeggio
      const float steps[] = {293.7f, 329.6f, 392.f, 440.f,  493.9f, 587.3f,
                             493.9f, 440.f,  392.f, 329.6f, 293.7f, 220.f};
      std::vector<Note> notes;
      for (size_t k = 0; k < std::size(steps); ++k)
        notes.push_back({0.5f * k, zitherPluck(steps[k], 2.5f, static_cast<uint32_t>(k + 1)),
                         k == 0 ? 1.f : 0.8f});
      return roundLoop(name, 6, notes);
    }
  }
}

// --- mantra loops: a group chanting over a drone ---

// In the order of kMantraSoundNames: the note the group chants on, and the vowels and
// hums of the mantra's words.
struct Mantra {
  float freq;
  const char* syllables;
};

constexpr Mantra kMantras[] = {
    {130.8f, "omuiuiaauaea"},     // Shakyamuni
    {146.8f, "omaieai"},          // Amitabha
    {164.8f, "aaaomeaeeae"},      // Medicine Buddha
    {138.6f, "omaiaeum"},         // Avalokiteshvara
    {155.6f, "omaeuaeueaa"},      // Green Tara
    {174.6f, "omaeuaeueamaauu"},  // White Tara
    {123.5f, "omaoaaaiiaua"},     // Maitreya
};
static_assert(std::size(kMantras) == kMantraSoundNames.size());

ClipPtr mantraLoop(std::string_view name, const Mantra& m) {
  constexpr float seconds = 8;
  ClipPtr voices = chant(m.freq, seconds, m.syllables, 3);
  ClipPtr ground = drone(m.freq * 0.5f, seconds, 4);
  // Both are seamless loops of the same length, so their sum is one too.
  Signal s(voices->samples.begin(), voices->samples.end());
  mixInto(s, ground->samples, 0, 0.45f);
  s.resize(voices->samples.size());
  normalize(s, 0.8f);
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
      {"snd_pray", [] { return singingBowl(220, 5, 6); }},
      {"snd_lvlup", [] { return chimeSparkle(1); }},
      {"snd_fx_blessing1", [] { return chimeSparkle(2); }},
      {"snd_fx_blessing2", [] { return chimeSparkle(3); }},
      {"snd_dialogue", [] { return woodblock(1250, 2); }},
      {"snd_kaucim", sticksRattle},
      {"snd_gem", [] { return bell(1318.5f, 1.6f, 9); }},
      {"snd_instrument7e", [] { return windChimes(2.5f, 3); }},
      {"snd_drink", pour},
      {"snd_offering", [] { return bell(784, 1.8f, 4); }},
  };
  for (const auto& [name, make] : oneShots) res.registerClip(std::string(name), make);
  for (int n = 1; n <= 8; ++n)
    res.registerClip(instrumentLoopName(n), [n] { return instrumentLoop(n); });
  for (size_t i = 0; i < kMantraSoundNames.size(); ++i)
    res.registerClip(std::string(kMantraSoundNames[i]),
                     [i] { return mantraLoop(kMantraSoundNames[i], kMantras[i]); });
}

}  // namespace kv::art
