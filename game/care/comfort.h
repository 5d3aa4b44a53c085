// The comfort settings: a larger text size and reduced motion. Each is saved under its own
// key only when the player changes it, so a new game's store holds exactly the keys the
// game's rules list; a key never written reads as the default (100 percent, full motion).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kv {
class Engine;
class Object;
}  // namespace kv

namespace kv::game {

class Prefs;

inline constexpr std::string_view kTextScaleKey = "opt_text_scale";
inline constexpr std::string_view kReducedMotionKey = "opt_reduced_motion";
// The text sizes the options offer, in percent, in the order the button cycles them.
inline constexpr std::array<int32_t, 3> kTextScales = {100, 125, 150};

// The saved text size; 100 when never chosen (or not one of the three).
int32_t savedTextScale(const Prefs& prefs);
// The size after `percent` in the cycle (150 goes back to 100).
int32_t nextTextScale(int32_t percent);
bool savedReducedMotion(const Prefs& prefs);

// Puts the settings into the running game's scene; it remembers what each widget and
// effect looked like at first sight, so changing a setting back and forth never compounds.
class ComfortSettings {
 public:
  explicit ComfortSettings(Engine& engine) : engine_(engine) {}

  // Every canvas draws its labels at the size; the scrolling help pages grow to hold them.
  // Called again when the language changes, as the pages' texts did.
  void applyTextScale(int32_t percent);
  // Shakes stand still; the light rays' motes drift slowly. Nothing that counts time or
  // coins changes: the same random numbers are drawn either way.
  void applyReducedMotion(bool on);
  // Calms a light-ray effect placed since (the player chose other rays).
  void followLightRays();

 private:
  void calmLightRays(Object& effect);

  Engine& engine_;
  bool reducedMotion_ = false;
  struct Drift {
    ObjRef emitter;
    Vec3 velocity, jitter;  // the lively drift
  };
  std::vector<Drift> drifts_;
  ObjRef raysSeen_;  // the effect under "godRays" last calmed
};

}  // namespace kv::game
