// How much room each kind of item takes on the altar: the table layouts space their slot
// anchors by it, each anchor's tap collider covers it, and the item models are made to
// fit inside it. Lengths are metres: the table top stands 0.9 above the floor.
#pragma once

#include "engine/core/math.h"

namespace kv::art::models {

inline constexpr float kTableTop = 0.9f;

enum class Item { Statue, Extra, Plate, Cup, Censer, Candle };

struct Footprint {
  float radius;  // what it covers on the table, seen from above
  float height;  // how tall it stands at most
  // The tap collider: the body of the thing, low enough that what stands behind it can
  // still be tapped above it, and a statue's no deeper than its seat.
  Vec3 tap;
};

constexpr Footprint footprint(Item i) {
  switch (i) {
    case Item::Statue:
      return {0.21f, 1.15f, {0.42f, 1.05f, 0.3f}};
    case Item::Extra:
      return {0.14f, 0.46f, {0.28f, 0.42f, 0.28f}};
    case Item::Plate:
      return {0.14f, 0.24f, {0.28f, 0.12f, 0.28f}};  // the largest, with fruit
    case Item::Cup:
      return {0.058f, 0.11f, {0.11f, 0.1f, 0.11f}};
    case Item::Censer:
      return {0.085f, 0.2f, {0.17f, 0.13f, 0.17f}};  // the sticks rise above
    case Item::Candle:
      return {0.075f, 0.36f, {0.12f, 0.3f, 0.12f}};
  }
  return {0.1f, 0.1f, {0.1f, 0.1f, 0.1f}};
}

// The largest plate of each capacity (1 to 3), the largest censer of each (1 to 4).
constexpr float plateRadius(int capacity) {
  return capacity <= 1 ? 0.1f : (capacity == 2 ? 0.125f : 0.15f);
}
constexpr float censerRadius(int capacity) {
  return capacity <= 1 ? 0.056f : (capacity == 2 ? 0.066f : (capacity == 3 ? 0.076f : 0.085f));
}
// Every plate's dish floor is at this height, so any fruit lies on any plate.
inline constexpr float kPlateFloor = 0.026f;
// The sand of every censer lies at this height; the incense sticks stand in it.
inline constexpr float kSandLevel = 0.085f;
inline constexpr float kStickFoot = 0.079f;

}  // namespace kv::art::models
