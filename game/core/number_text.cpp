// Plain decimal formatting of the numbers shown in labels and printed for scripts.
#include "game/core/number_text.h"

#include <charconv>
#include <cmath>

namespace kv::game {

void appendNumber(std::string& out, float v) {
  if (v == 0.f) v = 0.f;  // no "-0" on screen
  char buf[64];
  // Fixed notation in the shortest form that reads back exactly: 5000000, not 5e+06.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (ec != std::errc{}) {
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    end = r.ptr;
  }
  out.append(buf, end);
}

void appendNumber(std::string& out, int64_t v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

std::string numberText(float v) {
  std::string s;
  appendNumber(s, v);
  return s;
}

std::string numberText(int64_t v) {
  std::string s;
  appendNumber(s, v);
  return s;
}

std::string percentText(float percent) {
  std::string s = "+";
  appendNumber(s, percent);
  s += '%';
  return s;
}

}  // namespace kv::game
