// The cell texts of the selection panels, piece by piece.
#include "game/altar/panel_cell_text.h"

namespace kv::game {

namespace {

// The pieces the consumable cells share, up to the fervor figure.
std::string consumableHead(const std::string& name, int32_t cost, int32_t size, int32_t duration,
                           const Lines& misc) {
  // The words come from misc by fixed index: 0 follows the price, 1 names the size, 2 the
  // duration, 3 follows the minutes and 4 names the fervor. Reordering that table changes every
  // cell.
  std::string s = name;
  s += " \n ";
  s += std::to_string(cost);
  s += " ";
  s += line(misc, 0);
  s += "\n  ";
  s += line(misc, 1);
  s += ": ";
  s += std::to_string(size);
  s += "\n  ";
  s += line(misc, 2);
  s += ": ";
  // The duration is in seconds and whole minutes are shown, the rest dropped: 90 reads as 1, and
  // anything under 60 as 0.
  s += std::to_string(duration / 60);
  s += " ";
  s += line(misc, 3);
  s += "\n  ";
  // Stops right after the fervor word, without a colon, because the callers differ in what
  // follows: ": +" for fruit, ": " for incense and drinks.
  s += line(misc, 4);
  return s;
}

}  // namespace

std::string fruitCellText(const std::string& name, const Offering& row, const Lines& misc) {
  return consumableHead(name, row.cost, row.size, row.duration, misc) + ": +" +
         std::to_string(row.fervorBonus);
}

std::string incenseCellText(const std::string& name, const Incense& row, const Lines& misc) {
  return consumableHead(name, row.cost, row.size, row.duration, misc) + ": " +
         std::to_string(row.fervorBonus);
}

std::string drinkCellText(const std::string& name, const Drink& row, const Lines& misc) {
  return consumableHead(name, row.cost, row.size, row.duration, misc) + ": " +
         std::to_string(row.fervorBonus);
}

// Built on its own rather than from consumableHead, since the duration line follows the price
// directly and a level line, word 18, closes the text.
std::string candleCellText(const std::string& name, const Candle& row, const Lines& misc) {
  std::string s = name;
  s += " \n ";
  s += std::to_string(row.cost);
  s += " ";
  s += line(misc, 0);
  s += "\n  ";
  s += line(misc, 2);
  s += ": ";
  s += std::to_string(row.duration / 60);
  s += " ";
  s += line(misc, 3);
  s += "\n  ";
  s += line(misc, 4);
  s += ": ";
  s += std::to_string(row.fervorBonus);
  s += " \n  ";
  s += line(misc, 18);
  s += " ";
  s += std::to_string(row.level);
  return s;
}

std::string upgradeCellText(const std::string& name, const Upgrade& row, int32_t cost,
                            const Lines& misc) {
  std::string s = name;
  // The price picks the layout, not ownership itself: openUpgradePanel passes 0 for owned rows,
  // and a row whose own cost is 0 gets the short layout as well.
  if (cost >= 1) {
    s += " \n ";
    s += std::to_string(cost);
    s += " ";
    s += line(misc, 0);
    s += " \n  ";
    s += line(misc, 1);
    s += ": ";
    s += std::to_string(row.size);
    s += " \n  ";
    s += line(misc, 19);
    s += ": +";
    s += std::to_string(row.fervorBonus);
    s += " \n  ";
    s += line(misc, 18);
    s += " ";
    s += std::to_string(row.level);
  } else {
    // The short layout keeps only size and fervor, and its second break has its own spacing, "\n "
    // instead of " \n  ".
    s += " \n  ";
    s += line(misc, 1);
    s += ": ";
    s += std::to_string(row.size);
    s += "\n ";
    s += line(misc, 19);
    s += ": +";
    s += std::to_string(row.fervorBonus);
  }
  return s;
}

}  // namespace kv::game
