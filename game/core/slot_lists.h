// The altar slots that feed fervor, and the store keys each one is read through. The keys
// are built once so the every-second fervor sum does not build strings.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace kv::game {

// Slots whose offerings give temporary fervor, in summing order.
inline constexpr std::array<std::string_view, 15> kFervTargetsTemp = {
    "incense_holder1", "incense_holder2", "incense_holder3", "offering1", "offering2",
    "offering3",       "offering4",       "offering5",       "drink1",    "drink2",
    "drink3",          "drink4",          "drink5",          "candle1",   "candle2"};

// Slots whose bought objects give permanent fervor, in summing order. Holders appear in
// both lists: the dish, cup or censer is permanent, what lies in it is not.
inline constexpr std::array<std::string_view, 20> kFervTargetsPerm = {
    "incense_holder1", "incense_holder2", "incense_holder3", "offering1", "offering2",
    "offering3",       "offering4",       "offering5",       "drink1",    "drink2",
    "drink3",          "drink4",          "drink5",          "scene",     "table",
    "mainStatue1",     "mainStatue2",     "mainStatue3",     "extra1",    "extra2"};

// One slot with the keys the fervor sum reads: "game_" + slot + suffix.
struct SlotKeys {
  std::string name;
  std::string end;           // "_end": when the offering is used up
  std::string offeringFerv;  // "_offering_ferv": its temporary fervor
  std::string objFerv;       // "_obj_ferv": the permanent object's fervor

  explicit SlotKeys(std::string_view slot)
      : name(slot),
        end("game_" + name + "_end"),
        offeringFerv("game_" + name + "_offering_ferv"),
        objFerv("game_" + name + "_obj_ferv") {}
};

template <size_t N>
std::array<SlotKeys, N> slotKeys(const std::array<std::string_view, N>& names) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return std::array<SlotKeys, N>{SlotKeys(names[I])...};
  }
  (std::make_index_sequence<N>{});
}

}  // namespace kv::game
