// Where each slot of the altar stands on a table of each size: statues at the back on a
// dais, the cups on a step in front of them, the extras at the sides, plates, censers and
// candles at the front. Sizes grow wider and deeper; a size-5 table still fits the width
// a portrait screen shows of the altar.
#pragma once

#include <span>
#include <string_view>

#include "art/models/kit/footprints.h"

namespace kv::art::models {

struct SlotPlace {
  std::string_view slot;
  Item item;
  float x, z;    // on the table top, +z away from the viewer
  float raised;  // above the table top: on the dais or the step
};

struct TableShape {
  float width, depth;
  float daisHeight, daisDepth, daisWidth;  // the statues' platform at the back
  float stepHeight, stepDepth, stepWidth;  // the cups' step in front of it (none: 0)
};

// Sizes 1 to 5; anything else gives the smallest.
const TableShape& tableShape(int size);
std::span<const SlotPlace> tableSlots(int size);

}  // namespace kv::art::models
