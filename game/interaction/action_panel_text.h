// What the action panel says about a slot, put together piece by piece exactly as the
// player reads it: what stands there, what lies in it and how long it lasts, its fervor
// and size, and its description. Pure functions of the slot's saved values, so every case
// can be checked as text.
#pragma once

#include <cstdint>
#include <string>

#include "game/altar/catalogue.h"
#include "game/text/text_tables.h"

namespace kv::game {

// The slot as the store has it.
struct SlotReading {
  int32_t type = 0;         // slot type 0 to 8
  int32_t offeringId = -1;  // "_offering_id"
  int32_t end = 0;          // "_end"
  int32_t upgradeId = 0;    // "_obj_id"
  int32_t now = 0;
  bool tutorialActive = false;
  int32_t start = 0;  // "_start"
};

// The info cell's text and picture.
struct SlotInfo {
  std::string text;
  std::string icon;           // prefab name: the cell shows "icons_upg/" + icon
  bool knownUpgrade = true;   // false: the saved upgrade id is in no catalogue row
  bool knownOffering = true;  // false: the saved consumable id is in no catalogue row
};

// "12 min" while the offering lasts (whole minutes left), the "finished" word after.
std::string timeLeftText(int32_t end, int32_t now, const Lines& misc);

SlotInfo slotInfo(const SlotReading& slot, const Catalogues& c, const TextTables& t);

}  // namespace kv::game
