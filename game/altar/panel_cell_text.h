// The text of one cell of a selection panel, put together piece by piece exactly as the
// player reads it: the item's name, then price, size, duration, fervor and level lines in
// the words of the "misc" table. Pure functions, so every layout can be checked as text.
#pragma once

#include <string>

#include "game/altar/catalogue.h"
#include "game/text/text_tables.h"

namespace kv::game {

// Fruit and flowers: the fervor reads ": +4".
std::string fruitCellText(const std::string& name, const Offering& row, const Lines& misc);
// Incense and drinks: the fervor reads ": 4", without a plus.
std::string incenseCellText(const std::string& name, const Incense& row, const Lines& misc);
std::string drinkCellText(const std::string& name, const Drink& row, const Lines& misc);
// Candles: no size line, the level needed at the end.
std::string candleCellText(const std::string& name, const Candle& row, const Lines& misc);
// Upgrades at `cost` (0 for an owned row, which shows neither price nor level).
std::string upgradeCellText(const std::string& name, const Upgrade& row, int32_t cost,
                            const Lines& misc);

}  // namespace kv::game
