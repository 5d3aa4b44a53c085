// First-run values. The order of the writes is the order a new save has always been
// written in; within one step the slots follow each other for each kind of key.
#include "game/core/first_run.h"

#include <array>
#include <string>
#include <string_view>

#include "game/core/game_state.h"
#include "game/core/prefs.h"

namespace kv::game {

namespace {

constexpr std::array<std::string_view, 5> kDrinks = {"drink1", "drink2", "drink3", "drink4",
                                                     "drink5"};
constexpr std::array<std::string_view, 5> kPlates = {"offering1", "offering2", "offering3",
                                                     "offering4", "offering5"};
constexpr std::array<std::string_view, 3> kCensers = {"incense_holder1", "incense_holder2",
                                                      "incense_holder3"};
constexpr std::array<std::string_view, 2> kCandles = {"candle1", "candle2"};
constexpr std::array<std::string_view, 3> kStatues = {"mainStatue1", "mainStatue2", "mainStatue3"};
constexpr std::array<std::string_view, 2> kExtras = {"extra1", "extra2"};

std::string slotKey(std::string_view slot, std::string_view suffix) {
  return "game_" + std::string(slot) + std::string(suffix);
}

// One kind of key for every slot of a family, slot after slot.
template <size_t N>
void each(Prefs& p, const std::array<std::string_view, N>& slots, std::string_view suffix,
          int32_t v) {
  for (auto s : slots) p.saveDataI(slotKey(s, suffix), v);
}
template <size_t N>
void each(Prefs& p, const std::array<std::string_view, N>& slots, std::string_view suffix,
          std::string_view v) {
  for (auto s : slots) p.saveDataS(slotKey(s, suffix), v);
}

// The holder (cup, dish, censer) every slot of a family starts with, and no offering yet.
template <size_t N>
void holders(Prefs& p, const std::array<std::string_view, N>& slots, std::string_view prefab,
             int32_t id) {
  each(p, slots, "_obj_prefab", prefab);
  each(p, slots, "_obj_ferv", 1);
  each(p, slots, "_obj_size", 1);
  each(p, slots, "_obj_bought" + std::to_string(id), 1);
  each(p, slots, "_obj_id", id);
  each(p, slots, "_offering_id", -1);
}

}  // namespace

void writeFirstRunValues(Prefs& p, GameState& state) {
  constexpr int32_t kDonationTime = 1800;

  p.saveDataI("game_tutorial_stage", 0);

  // One donation period is already due, so the box starts full.
  p.saveDataI("game_last_donation", p.timeStamp() - kDonationTime);
  p.saveDataI("game_bonus_donation_time", 0);
  p.saveDataF("game_bonus_donation", 0);
  p.saveDataI("game_bonus_prayfervor_time", 0);
  p.saveDataF("game_bonus_prayfervor", 0);

  p.saveDataF("player_fervor", 0);
  p.saveDataI("player_fervor_last_collect", p.timeStamp());
  p.saveDataI("player_fervor_level", 0);

  p.saveDataF("player_coins", 10);
  p.saveDataF("player_coins_tc", 50);
  p.saveDataF("player_coins_tcmax", 50);

  p.saveDataI("game_donationbox_obj_bought189", 1);
  p.saveDataI("game_donationbox_obj_id", 189);

  p.saveDataI("player_time_quit", p.timeStamp());

  p.saveDataS("game_scene", "ms_scene0");
  p.saveDataI("game_scene_obj_ferv", 0);
  p.saveDataI("game_scene_obj_id", 244);
  p.saveDataI("game_scene_obj_bought244", 1);

  p.saveDataS("game_table_obj_prefab", "inst_table1a");
  p.saveDataI("game_table_obj_ferv", 1);
  p.saveDataI("game_table_obj_size", 1);
  p.saveDataI("game_table_obj_bought70", 1);
  p.saveDataI("game_table_obj_id", 70);

  holders(p, kDrinks, "inst_cup1", 144);
  holders(p, kPlates, "inst_dish1", 110);
  holders(p, kCensers, "inst_censer1", 167);

  // Candle 0 with no start or end: both candles come up already burnt out.
  each(p, kCandles, "_offering_prefab", "inst_candle1");
  each(p, kCandles, "_offering_ferv", 1);
  each(p, kCandles, "_offering_id", 0);

  each(p, kStatues, "_obj_prefab", "inst_amithaba1_1");
  each(p, kStatues, "_obj_ferv", 2);
  each(p, kStatues, "_obj_bought0", 1);
  each(p, kStatues, "_obj_id", 0);

  each(p, kExtras, "_obj_prefab", "inst_extra_amithaba0");
  each(p, kExtras, "_obj_ferv", 1);
  each(p, kExtras, "_obj_bought209", 1);
  each(p, kExtras, "_obj_id", 209);

  for (int32_t scene = 0; scene < kSceneCount; ++scene) {
    const std::string name = "ms_scene" + std::to_string(scene);
    p.saveDataI("game_foundgems_" + name, 0);
    for (int32_t k = 1; k <= kGemCounts[static_cast<size_t>(scene)]; ++k)
      p.saveDataI("game_gem_" + std::to_string(k) + "_" + name, 0);
  }

  // The record follows the keys, except the prayer time: the saved one is now, the one in
  // memory 0, so the very first prayer is not held back by the prayer interval.
  state.tutorial_stage = 0;
  state.tutorial_active = true;
  state.last_action = "none";
  state.game_last_donation = p.getDataI("game_last_donation");
  state.game_bonus_donation = 0;
  state.game_bonus_donation_time = 0;
  state.game_bonus_prayfervor = 0;
  state.game_bonus_prayfervor_time = 0;
  state.player_fervor_last_collect = 0;
  state.player_last_oracle = 0;
}

}  // namespace kv::game
