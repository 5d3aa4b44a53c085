// Three scene-bound "refresh all" actions: every candle, cup or incense stick in the scene
// is shown whole again. They change no time and no key, so a running offering falls back
// to what is left of it at its next refresh, and a spent one looks whole until the next
// start of the game. Each plays its sound and changes the coins by its cost first.
#pragma once

#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace kv::game {

class MainHandler;

// What the three share: the sound, the cost and the controller.
class RefreshAction : public Component {
 public:
  ClipPtr snd;
  int32_t cost = 0;
  AudioSource* source = nullptr;  // this object's own, found when it wakes
  MainHandler* MH = nullptr;      // found on first use

  void awake() override;

 protected:
  // The sound and the coins, going on whatever modCoin answers.
  void payAndPlay();
};

class ResetCandle : public RefreshAction {
 public:
  // Objects named with "inst_Candle": the child "candle" back to full size, "flame" on top.
  void resetCandlesNow();
  std::string_view typeName() const override { return "ResetCandle"; }
};

class ResetCup : public RefreshAction {
 public:
  // Objects named with "inst_cup": the child "liquid_volume" fills up over half a second.
  void resetCupsNow();
  std::string_view typeName() const override { return "ResetCup"; }
};

class ResetIncense : public RefreshAction {
 public:
  // Objects named with "inst_incense_stick": "incense" whole, "flame" and "smoke" on top.
  void resetIncenseNow();
  std::string_view typeName() const override { return "ResetIncense"; }
};

}  // namespace kv::game
