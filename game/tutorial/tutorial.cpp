// The stage table. A stage without a Next button waits for an action of the player; the
// rules that say which one live in the handler.
#include "game/tutorial/tutorial.h"

namespace kv::game {

void appendTutorialRecords(std::vector<Tutorial>& tuto) {
  auto add = [&tuto](const char* a, const char* l, const char* hl, bool hnb) {
    tuto.emplace_back(a, l, hl, hnb);
  };
  add("avatar1", "", "", true);                         // 0  welcome
  add("avatar2", "", "", true);                         // 1  what the game is
  add("avatar1", "", "", true);                         // 2  off to the shrine
  add("avatar3", "", "", false);                        // 3  the flight, first part
  add("avatar5", "", "", false);                        // 4  the flight, arriving
  add("avatar1", "", "", true);                         // 5  the altar
  add("avatar2", "Default", "candle1", false);          // 6  tap the candle
  add("avatar1", "", "", false);                        // 7  light a candle
  add("avatar1", "", "", false);                        // 8  buy candle 0
  add("avatar3", "Default", "incense_holder1", false);  // 9  tap the incense holder
  add("avatar3", "", "", false);                        // 10 light incense
  add("avatar1", "", "", false);                        // 11 buy incense 0
  add("avatar2", "Default", "drink1", false);           // 12 tap the cup
  add("avatar1", "", "", false);                        // 13 pour a drink
  add("avatar1", "", "", false);                        // 14 buy drink 0
  add("avatar3", "UI", "btnMantras", false);            // 15 play mantra 2
  add("avatar4", "UI", "btnPray", false);               // 16 pray
  add("avatar4", "", "", false);                        // 17 the bar fills to level 1
  add("avatar1", "", "", true);                         // 18 levels
  add("avatar5", "UI", "btnCollect", false);            // 19 collect the donations
  add("avatar2", "", "", true);                         // 20 coins
  add("avatar5", "", "game_gem_1_ms_scene0", false);    // 21 find the gem
  add("avatar1", "", "", true);                         // 22 gems
  add("avatar3", "Default", "incense_holder1", false);  // 23 the incense holder again
  add("avatar2", "", "", false);                        // 24 new upgrades
  add("avatar2", "", "", false);                        // 25 buy upgrade 168
  add("avatar2", "", "", true);                         // 26 furnishings
  add("avatar3", "", "", true);                         // 27 offerings
  add("avatar5", "UI", "btnUpgrades", true);            // 28 the menu tour begins
  add("avatar1", "UI", "btnInstruments", true);         // 29
  add("avatar1", "UI", "btnCameras", true);             // 30
  add("avatar3", "UI", "btnHelp", true);                // 31
  add("avatar3", "UI", "btnOracle", true);              // 32
  add("avatar2", "", "", true);                         // 33 visitors
  add("avatar2", "", "", true);                         // 34 free coins
  add("avatar1", "", "", true);                         // 35 goodbye
  add("avatar1", "", "", true);                         // 36 the end
  add("avatar1", "", "", true);                         // 37
  add("avatar1", "", "", true);                         // 38
}

}  // namespace kv::game
