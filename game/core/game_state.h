// The state record of one running game: what the whole game shares (fervor, coins,
// blessings, level, last times, tutorial progress, the text tables). One record per Game,
// never a global, so a test can run many games side by side. Mirrored fields are loaded
// from the store at start-up and written together with their key afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/text/text_tables.h"

namespace kv::game {

// Hidden gems in each of the 13 scenes, in scene order ("ms_scene0" to "ms_scene12").
inline constexpr std::array<int32_t, 13> kGemCounts = {10, 10, 10, 10, 10, 10, 15,
                                                       15, 15, 15, 15, 20, 25};
inline constexpr int32_t kSceneCount = static_cast<int32_t>(kGemCounts.size());

// Every blessing lasts this long (the visitors bring them): one with more left was given at
// a time the clock has since gone back before.
inline constexpr int32_t kBlessingSeconds = 7200;

struct GameState {
  // --- fervor ---
  float fervor = 0;                 // accumulated; mirrors "player_fervor"
  float permFervor = 0;             // of the bought objects (raised by a donation blessing)
  float tempFervor = 0;             // of the offerings still burning
  float bonusFervor = 0;            // what one prayer adds
  float bonusFervorMultiply = 0;    // percent while a mantra that suits the statue plays
  int32_t player_fervor_level = 0;  // mirrors "player_fervor_level"

  // --- coins ---
  float coinsTC = 0;      // waiting in the donation box; mirrors "player_coins_tc"
  float coinsTCMAX = 50;  // box capacity; mirrors "player_coins_tcmax"
  float coinsAV = 0;      // to spend; mirrors "player_coins"

  // --- blessings (percent, and the timestamp each ends) ---
  float game_bonus_donation = 0;
  int32_t game_bonus_donation_time = 0;
  float game_bonus_prayfervor = 0;
  int32_t game_bonus_prayfervor_time = 0;

  // --- last times (timestamps) ---
  int32_t player_fervor_last_collect = 0;  // last prayer
  int32_t player_last_oracle = 0;
  int32_t game_last_donation = 0;  // start of the donation period in progress
  int32_t game_last_ad = 0;
  int32_t game_last_oracle_id = 0;
  int32_t oracle_interval = 86400;

  // --- gems per scene ---
  std::array<int32_t, 13> game_nbgem = kGemCounts;

  // --- tutorial and events ---
  std::string last_action = "none";  // the player's last action, for the tutorial
  int32_t tutorial_stage = 0;        // mirrors "game_tutorial_stage"
  bool tutorial_active = false;      // stage 35 or lower

  // --- altar ---
  std::string table_prefab;
  int32_t table_size = 0;

  // --- language ---
  std::string language;
  TextTables text;
};

}  // namespace kv::game
