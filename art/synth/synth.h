// Every sound of the game, made by code: the temple's bells, bowl, gong and wooden fish,
// the instrument loops, the coins, the blessings and the interface clicks. Each function
// returns a finished mono clip at kSampleRate with samples in [-1, 1]; the same arguments
// (seed included) always give the same samples.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "art/synth/dsp.h"

namespace kv::art::synth {

// --- struck metal ---

// Temple bell: a low hum under inharmonic partials, each a beating pair, ringing for
// `seconds` (it has died away by the end).
ClipPtr bell(float freq, float seconds, uint32_t seed = 1);
// Singing bowl struck with a felt mallet: few partials, strongly beating, very long.
ClipPtr singingBowl(float freq, float seconds, uint32_t seed = 1);
// Gong: a dense cloud of partials whose upper ones bloom after the strike.
ClipPtr gong(float freq, float seconds, uint32_t seed = 1);
// Wind chimes stirred by a breeze: tuned tubes struck at seeded random moments.
ClipPtr windChimes(float seconds, uint32_t seed = 1);
// A rising glitter of bell tones for a level-up or a blessing (about 1.8 s).
ClipPtr chimeSparkle(uint32_t seed = 1);

// --- wood, skin and small things ---

// Wooden fish (the temple's hollow slit drum): a short hollow knock.
ClipPtr woodenFish(float freq = 520, uint32_t seed = 1);
// Woodblock: higher, drier and shorter than the wooden fish.
ClipPtr woodblock(float freq = 1400, uint32_t seed = 1);
// Hand drum: a skin that drops in pitch as it settles, with a slap on top.
ClipPtr handDrum(float freq = 110, uint32_t seed = 1);
// A couple of coins touching (about 0.5 s).
ClipPtr coinClink(uint32_t seed = 1);
// A handful of coins poured out: `coins` pings over a short rattle.
ClipPtr coinJingle(int coins = 6, uint32_t seed = 1);
// The soft tick of a button (40 ms).
ClipPtr uiClick();

// --- sustained voices ---

// Tanpura-like drone on `freq`: four strings plucked in turn, each with its travelling
// buzz. A seamless loop exactly `seconds` long.
ClipPtr drone(float freq, float seconds, uint32_t seed = 1);
// Breathy bamboo flute holding one note for `seconds`, with a chiff at the start and a
// vibrato that comes in late.
ClipPtr flute(float freq, float seconds, uint32_t seed = 1);
// Zither string plucked once (Karplus-Strong), ringing for `seconds`.
ClipPtr zitherPluck(float freq, float seconds, uint32_t seed = 1);
// A group chanting on one note: detuned voices through vowel formants. Each letter of
// `syllables` (a, e, i, o, u, m) gets an equal share of `seconds`; a seamless loop.
ClipPtr chant(float freq, float seconds, std::string_view syllables = "aum", uint32_t seed = 1);
// The same with a recitation tune: syllable k is sung `semitones[k]` above (or below) freq,
// the voices gliding to each new note as it begins (missing entries stay on freq).
ClipPtr chant(float freq, float seconds, std::string_view syllables,
              const std::vector<float>& semitones, uint32_t seed);

// --- loops ---

// A loop of the clip: its last crossfadeSeconds are faded over its first, so playing it
// round and round has no seam. The loop is that much shorter than the clip.
ClipPtr makeLoop(const AudioClip& clip, float crossfadeSeconds);

}  // namespace kv::art::synth
