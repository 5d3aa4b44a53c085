// Numbers as the player and the script driver read them: plain decimal text, a whole value
// without a decimal point (10, not 10.0), other values in their shortest exact form (0.4).
#pragma once

#include <cstdint>
#include <string>

namespace kv::game {

std::string numberText(float v);
std::string numberText(int64_t v);
inline std::string numberText(int32_t v) {
  return numberText(static_cast<int64_t>(v));
}

// Appends without building a temporary string (labels refreshed every second).
void appendNumber(std::string& out, float v);
void appendNumber(std::string& out, int64_t v);

// "+20%": how a running bonus is shown next to the fervor and donation figures.
std::string percentText(float percent);

}  // namespace kv::game
