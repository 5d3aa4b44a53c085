// A candle that burns down over its lifetime: the body shortens, the flame rides its top,
// and the flame goes out once the body is a stub. It only shows the candle; whether the
// candle still gives fervor is read from the slot's saved end time, never from here.
//
// The model: the component on the root, the body `candle` (a child that grows along its
// own z axis, so its z scale is its height) and the `flame` (a child of the root whose
// local y follows the body's top at candleSizeHeight / 20: a body mesh 0.05 units long
// per unit of z scale puts the flame exactly on the wick).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/altar/consumable_clock.h"

namespace kv::game {

class CandleBehavior : public Component {
 public:
  // --- set with the model ---
  float candleSizeHeight = 1;  // full z scale of the body
  float candleSizeWidth = 1;   // x and y scale of the body
  float minZScale = 0.02f;     // a body this short or shorter is burnt out
  ObjRef candle;               // the body
  ObjRef flame;

  // --- set by whoever places or restores the candle ---
  int32_t timeCreated = 0;
  int32_t timeWillEnd = 0;

  float timer = 0;  // play clock of the last refresh
  float dur = 0;    // timeWillEnd - timeCreated, at the last refresh

  static constexpr float kPeriod = 15;

  // Shows the candle as the remaining fraction of its life says; a burnt-out candle is
  // never touched again.
  void setBehavior();

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "CandleBehavior"; }
};

}  // namespace kv::game
