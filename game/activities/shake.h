// The oracle draw on "oracleAnim": the bundle of sticks is shaken, one stick falls out and
// the panel shows its number, verse and explanation. The petals around the bundle (the
// object's direct children) scatter while it shakes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace kv::game {

struct GameState;
class Prefs;

class Shake : public Component {
 public:
  Shake(GameState& state, Prefs& prefs) : state_(state), prefs_(prefs) {}

  ObjRef kaucimstick;   // the stick that falls out; its label shows the number
  ObjRef oracleAnimGo;  // the bundle
  ObjRef oraclePanel, oraclePanelIcon, oraclePanelIcon2, oraclePanelTitle, oraclePanelText1,
      oraclePanelText2, btnClosePanel;
  int32_t oracleId = 0;  // the number this component drew last

  static constexpr int kBundleSticks = 49;

  // Finds the panel and the animated pieces by name.
  void bind();

  void shake();
  void getStick();
  void removeAnim();
  void openOracle(int32_t id);
  void closeOraclePanel();

  // The first draw of a run fills the bundle, then draws.
  void awake() override;
  std::string_view typeName() const override { return "Shake"; }

 private:
  // Runs fn on this component when a tween ends, if the component is still there.
  std::function<void()> later(void (Shake::*fn)());
  GameState& state_;
  Prefs& prefs_;
};

// Today's local date as the oracle panel shows it: "yyyy/MM/dd".
std::string oracleDate(double wallSeconds);

}  // namespace kv::game
