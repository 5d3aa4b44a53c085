// The switch of the fixed incense burner on the table: lit, it takes its coins, glows,
// smokes and its light fades up; put out, it goes dark, stops smoking and its light fades
// down. The burner starts put out each time its scene starts.
#pragma once

#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"

namespace kv::game {

class MainHandler;

class IncenseToggle : public Component {
 public:
  // --- set with the scene ---
  Material incenseOnMaterial, incenseOffMaterial;
  ClipPtr snd;
  int32_t cost = 0;  // coins changed on lighting (negative to charge)

  RoutineHandle coOn, coOff;      // the light fade running
  AudioSource* source = nullptr;  // this object's own, found when it wakes
  MainHandler* MH = nullptr;      // found when it starts

  // Not 0 lights the burner, 0 puts it out.
  void incenseToggle(int32_t i);

  static constexpr float kFullIntensity = 3;
  static constexpr float kFadeRate = 1.5f;  // intensity per second

  void awake() override;
  void start() override;
  std::string_view typeName() const override { return "IncenseToggle"; }

 private:
  Routine fadeIn();
  Routine fadeOut();
};

}  // namespace kv::game
