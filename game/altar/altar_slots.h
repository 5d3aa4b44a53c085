// Which slots a table of each size carries, in the order they are filled, and what kind of
// thing each slot holds. The table model carries the anchors of its own slots, so a
// smaller table simply has fewer of them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kv::game {

// How a slot is restored from its keys.
enum class SlotFamily : uint8_t {
  Permanent,  // statues and extras: the model only
  Plate,      // the plate, and fruit or flowers on it
  Cup,        // the cup, and the drink's colour and level in it
  IncenseHolder,
  Candle,  // a candle, no holder
};

struct SlotFill {
  std::string_view slot;
  SlotFamily family;
};

// The slots of a table size in filling order; empty for a size outside 1 to 5.
std::span<const SlotFill> slotsOfTableSize(int32_t size);

inline constexpr int32_t kMinTableSize = 1;
inline constexpr int32_t kMaxTableSize = 5;

// The size of a catalogue table by its model name ("inst_table" + wood + a..e, so
// "inst_table3c" is size 3), or 0 when the name is not one of the tables.
int32_t tableSizeOfPrefab(std::string_view prefab);

}  // namespace kv::game
