// The slot positions of each table size, measured so that neighbours never overlap.
#include "art/models/tables/table_layout.h"

#include <array>

namespace kv::art::models {

namespace {

using I = Item;

// Rows run from size 1 to size 5. Sizes 1 and 2 have no step, hence the zeros. The raised values
// below repeat these heights: on size 4 the statue is raised 0.12, the dais, and the cups 0.05,
// the step, so change both together.
constexpr std::array<TableShape, 5> kShapes = {{
    {1.0f, 0.62f, 0.07f, 0.40f, 0.62f, 0, 0, 0},
    {1.3f, 0.74f, 0.08f, 0.42f, 0.66f, 0, 0, 0},
    {1.75f, 0.86f, 0.10f, 0.42f, 0.66f, 0.045f, 0.13f, 0.56f},
    {2.15f, 1.08f, 0.12f, 0.44f, 0.70f, 0.05f, 0.15f, 0.76f},
    {2.6f, 1.08f, 0.14f, 0.44f, 2.10f, 0.06f, 0.15f, 1.54f},
}};

constexpr std::array<SlotPlace, 4> kSize1 = {{
    {"mainStatue1", I::Statue, 0, 0.105f, 0.07f},
    {"drink1", I::Cup, -0.28f, -0.18f, 0},
    {"incense_holder1", I::Censer, 0, -0.2f, 0},
    {"candle1", I::Candle, 0.31f, -0.15f, 0},
}};

constexpr std::array<SlotPlace, 5> kSize2 = {{
    {"mainStatue1", I::Statue, 0, 0.16f, 0.08f},
    {"offering1", I::Plate, -0.39f, -0.2f, 0},
    {"drink1", I::Cup, 0.25f, -0.22f, 0},
    {"incense_holder1", I::Censer, 0, -0.24f, 0},
    {"candle1", I::Candle, 0.5f, -0.15f, 0},
}};

// The step fills z -0.12 to 0.01, right before the dais, and the cups stand on its middle line:
// 0.43 - 0.42 - 0.13 / 2 = -0.055.
constexpr std::array<SlotPlace, 10> kSize3 = {{
    {"mainStatue1", I::Statue, 0, 0.22f, 0.10f},
    {"extra1", I::Extra, -0.62f, 0.17f, 0},
    {"extra2", I::Extra, 0.62f, 0.17f, 0},
    {"offering1", I::Plate, -0.37f, -0.25f, 0},
    {"offering2", I::Plate, 0.37f, -0.25f, 0},
    {"drink1", I::Cup, -0.13f, -0.055f, 0.045f},
    {"drink2", I::Cup, 0.13f, -0.055f, 0.045f},
    {"incense_holder1", I::Censer, 0, -0.33f, 0},
    {"candle1", I::Candle, -0.74f, -0.3f, 0},
    {"candle2", I::Candle, 0.74f, -0.3f, 0},
}};

constexpr std::array<SlotPlace, 12> kSize4 = {{
    {"mainStatue1", I::Statue, 0, 0.32f, 0.12f},
    {"extra1", I::Extra, -0.8f, 0.22f, 0},
    {"extra2", I::Extra, 0.8f, 0.22f, 0},
    {"offering1", I::Plate, -0.55f, -0.2f, 0},
    {"offering2", I::Plate, 0, -0.2f, 0},
    {"offering3", I::Plate, 0.55f, -0.2f, 0},
    {"drink1", I::Cup, -0.24f, 0.025f, 0.05f},
    {"drink2", I::Cup, 0, 0.025f, 0.05f},
    {"drink3", I::Cup, 0.24f, 0.025f, 0.05f},
    {"incense_holder1", I::Censer, 0, -0.445f, 0},
    {"candle1", I::Candle, -0.92f, -0.42f, 0},
    {"candle2", I::Candle, 0.92f, -0.42f, 0},
}};

// As deep as size 4, so the statue, cup and plate rows keep their z and spread wider in x.
constexpr std::array<SlotPlace, 20> kSize5 = {{
    {"mainStatue1", I::Statue, 0, 0.32f, 0.14f},
    {"mainStatue2", I::Statue, -0.72f, 0.32f, 0.14f},
    {"mainStatue3", I::Statue, 0.72f, 0.32f, 0.14f},
    {"extra1", I::Extra, -1.1f, 0.2f, 0},
    {"extra2", I::Extra, 1.1f, 0.2f, 0},
    {"offering1", I::Plate, -1.0f, -0.2f, 0},
    {"offering2", I::Plate, -0.5f, -0.2f, 0},
    {"offering3", I::Plate, 0, -0.2f, 0},
    {"offering4", I::Plate, 0.5f, -0.2f, 0},
    {"offering5", I::Plate, 1.0f, -0.2f, 0},
    {"drink1", I::Cup, -0.6f, 0.025f, 0.06f},
    {"drink2", I::Cup, -0.3f, 0.025f, 0.06f},
    {"drink3", I::Cup, 0, 0.025f, 0.06f},
    {"drink4", I::Cup, 0.3f, 0.025f, 0.06f},
    {"drink5", I::Cup, 0.6f, 0.025f, 0.06f},
    {"incense_holder1", I::Censer, 0, -0.445f, 0},
    {"incense_holder2", I::Censer, -0.75f, -0.43f, 0},
    {"incense_holder3", I::Censer, 0.75f, -0.43f, 0},
    {"candle1", I::Candle, -1.17f, -0.43f, 0},
    {"candle2", I::Candle, 1.17f, -0.43f, 0},
}};

}  // namespace

// Size 5 reads row 4, while 0 or 6 falls back to row 0. The reference is to static data, so
// callers may keep it.
const TableShape& tableShape(int size) {
  return kShapes[static_cast<size_t>(size >= 1 && size <= 5 ? size - 1 : 0)];
}

// The lists differ in length, so they are handed out as views of static arrays. The default must
// match tableShape's fallback, or an unknown size would get another table's slots.
std::span<const SlotPlace> tableSlots(int size) {
  switch (size) {
    case 2:
      return kSize2;
    case 3:
      return kSize3;
    case 4:
      return kSize4;
    case 5:
      return kSize5;
    default:
      return kSize1;
  }
}

}  // namespace kv::art::models
