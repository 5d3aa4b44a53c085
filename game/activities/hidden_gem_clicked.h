// A hidden gem of an environment scene. Tapped once it is found for good: it flies up in
// front of the camera, spins, slides away and turns into 50 coins. The gem's object name is
// also its save key ("game_gem_" + j + "_" + scene), 1 once found.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace kv::game {

class hiddenGemClicked : public Component {
 public:
  ObjRef main;           // "mainHandler", found when the gem starts
  bool clicked = false;  // collected in this life of the gem

  static constexpr float kCoins = 50;
  static constexpr int32_t kFirstStage = 20;  // the tutorial teaches gems at this stage

  // Pays the reward and removes the gem; called when its last animation ends.
  void credit();

  void start() override;
  void onPointerUpAsButton() override;
  std::string_view typeName() const override { return "hiddenGemClicked"; }

 private:
  void flyAway();
};

}  // namespace kv::game
