// Sound through SDL: a device whose callback pulls samples from the engine's mixer. A
// machine without sound (no card, no server, a bad SDL_AUDIODRIVER) is not an error: the
// game gets a silent device that still moves the voices on, so one-shots end as usual.
#pragma once

#include "engine/engine.h"

namespace kv {

// Opens the default output (48 kHz float stereo, or what the system offers) when called.
Engine::AudioFactory sdlAudioFactory();

// A device closes in the background once its engine is gone (the sound drains meanwhile);
// this waits for that, then stops SDL audio if the factory started it. Call it before the
// program ends or before anything reads what the device wrote.
void finishAudioShutdown();

}  // namespace kv
