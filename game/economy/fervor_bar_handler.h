// The two-layer fervor bar on "fervorBar3": the main bar creeps toward the new fill over
// eight seconds while the preview bar ("fervorBar4") gets there in half a second, and a
// main bar that fills up raises the level.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/life_token.h"

namespace kv::game {

class MainHandler;

class FervorBarHandler : public Component {
 public:
  ObjRef main;              // the controller object "mainHandler"
  float currentscale = 0;   // the main bar's fill as the animation sees it
  float currentscale2 = 0;  // the preview bar's fill
  float speed = 5;          // distance the running animation covers
  RoutineHandle co;         // the animation started last
  ObjRef r3, r4;            // the images of "fervorBar3" and "fervorBar4"

  // Finds "mainHandler", "fervorBar3" and "fervorBar4" by name.
  void bind();
  // Animates the bar toward barscale (at most 1).
  void setscale(float barscale);

  void start() override;
  void onDestroy() override { life_.end(); }
  std::string_view typeName() const override { return "FervorBarHandler"; }

 private:
  Routine animate(float barscale);
  float fill(const ObjRef& bar) const;
  LifeToken life_;
  bool bound_ = false;
};

}  // namespace kv::game
