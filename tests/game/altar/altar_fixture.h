// A game whose altar has models to stand on it: small prefabs for every catalogue model
// (tables carrying the anchors of their size, cups with their liquid, candles, incense
// sticks, fruit pieces, frames with a picture), the panel and cell templates, a sprite for
// every icon, and the thirteen scenes with their gems. The fixture's own slot anchors are
// taken away, so the anchors are those of the table standing, as in the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/prefs.h"
#include "game/interaction/click_event_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {

// The ageing sizes of the fixture models, for tests that check what shrinks by how much.
inline constexpr float kCandleHeight = 10, kCandleMin = 0.2f;  // z scale of the body
inline constexpr float kLiquidHeight = 1, kLiquidWidth = 1;
inline constexpr float kStickHeight = 1;

// Registers the fixture models and templates, and fits the fixture scene with a table
// anchor of its own, a loading screen and a gem counter.
void setUpAltarFixture(Engine& engine);

struct AltarGame : GameFixture {
  // Launches a new game (its first run) unless told to wait; `o.setUp` is replaced.
  explicit AltarGame(Options o = {});
  // Starts again past the tutorial, at `level`, with `coins` to spend, after `keys` (if
  // any) has written what the test needs.
  void relaunchWith(int32_t level, float coins, const std::function<void()>& keys = nullptr);

  game::ClickEventHandler& cel() { return *game->clickEventHandler(); }
  game::Prefs& gp() { return game->prefs(); }

  // The cells of the open selection panel (blank ones included), in grid order.
  std::vector<Object*> cells() const;
  std::string cellText(const Object* cell) const;
  // A finger's tap on a cell: only a button that takes taps runs its action.
  bool tapCell(Object* cell);
  // The model standing in a slot ("inst_obj"), or its consumable ("inst_" + slot).
  Object* model(std::string_view slot) const;
  Object* consumable(std::string_view slot) const;
  // Every key the game writes from now on, in order.
  std::vector<std::string>& recordWrites();
  std::vector<std::string> writes;
};

}  // namespace kv::test
