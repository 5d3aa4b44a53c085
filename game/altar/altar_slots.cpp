// The slot layout of the five table sizes.
#include "game/altar/altar_slots.h"

#include <array>

namespace kv::game {

namespace {

using F = SlotFamily;

// The smallest table has no plate, so it takes no fruit or flowers. In these arrays the length
// must match the rows: too many do not compile, while too few leave an entry with an empty slot
// name and the Permanent family.
constexpr std::array<SlotFill, 4> kSize1 = {{
    {"mainStatue1", F::Permanent},
    {"drink1", F::Cup},
    {"incense_holder1", F::IncenseHolder},
    {"candle1", F::Candle},
}};

constexpr std::array<SlotFill, 5> kSize2 = {{
    {"mainStatue1", F::Permanent},
    {"offering1", F::Plate},
    {"drink1", F::Cup},
    {"incense_holder1", F::IncenseHolder},
    {"candle1", F::Candle},
}};

// From this size on there are two candles, and the largest table has no more than that.
constexpr std::array<SlotFill, 10> kSize3 = {{
    {"mainStatue1", F::Permanent},
    {"extra1", F::Permanent},
    {"extra2", F::Permanent},
    {"offering1", F::Plate},
    {"offering2", F::Plate},
    {"drink1", F::Cup},
    {"drink2", F::Cup},
    {"incense_holder1", F::IncenseHolder},
    {"candle1", F::Candle},
    {"candle2", F::Candle},
}};

constexpr std::array<SlotFill, 12> kSize4 = {{
    {"mainStatue1", F::Permanent},
    {"extra1", F::Permanent},
    {"extra2", F::Permanent},
    {"offering1", F::Plate},
    {"offering2", F::Plate},
    {"offering3", F::Plate},
    {"drink1", F::Cup},
    {"drink2", F::Cup},
    {"drink3", F::Cup},
    {"incense_holder1", F::IncenseHolder},
    {"candle1", F::Candle},
    {"candle2", F::Candle},
}};

// The only size with more than one main statue or incense holder.
constexpr std::array<SlotFill, 20> kSize5 = {{
    {"mainStatue1", F::Permanent},
    {"mainStatue2", F::Permanent},
    {"mainStatue3", F::Permanent},
    {"extra1", F::Permanent},
    {"extra2", F::Permanent},
    {"offering1", F::Plate},
    {"offering2", F::Plate},
    {"offering3", F::Plate},
    {"offering4", F::Plate},
    {"offering5", F::Plate},
    {"drink1", F::Cup},
    {"drink2", F::Cup},
    {"drink3", F::Cup},
    {"drink4", F::Cup},
    {"drink5", F::Cup},
    {"incense_holder1", F::IncenseHolder},
    {"incense_holder2", F::IncenseHolder},
    {"incense_holder3", F::IncenseHolder},
    {"candle1", F::Candle},
    {"candle2", F::Candle},
}};

}  // namespace

// The span points at constant arrays that live as long as the program, so callers may keep it. An
// unknown size gives an empty span, and a loop over it does nothing.
std::span<const SlotFill> slotsOfTableSize(int32_t size) {
  switch (size) {
    case 1:
      return kSize1;
    case 2:
      return kSize2;
    case 3:
      return kSize3;
    case 4:
      return kSize4;
    case 5:
      return kSize5;
    default:
      return {};
  }
}

// Reads the size from the last letter. "inst_table3c" leaves "3c", and 'c' - 'a' + 1 is 3. The
// wood digit is checked but does not affect the result. "inst_table3" and "inst_table10a" give 0
// because one and three characters are left.
int32_t tableSizeOfPrefab(std::string_view prefab) {
  constexpr std::string_view kPrefix = "inst_table";
  if (!prefab.starts_with(kPrefix)) return 0;
  std::string_view rest = prefab.substr(kPrefix.size());
  // One wood digit 1 to 8, then the size letter.
  if (rest.size() != 2 || rest[0] < '1' || rest[0] > '8') return 0;
  if (rest[1] < 'a' || rest[1] > 'e') return 0;
  return rest[1] - 'a' + 1;
}

}  // namespace kv::game
