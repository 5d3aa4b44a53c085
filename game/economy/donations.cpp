// Donation arithmetic.
#include "game/economy/donations.h"

#include <cmath>
#include <limits>

#include "game/core/rounding.h"

namespace kv::game {

float donationPeriods(int32_t now, int32_t periodStart, int32_t donationTime) {
  if (donationTime <= 0) return 0;
  // The difference in 64 bits: two far-apart 32-bit times must not wrap before dividing.
  auto elapsed = static_cast<float>(static_cast<int64_t>(now) - static_cast<int64_t>(periodStart));
  // From 1000 to 1250 at 100 a period is 2.5, so 2 count; a start 50 ahead of now floors to -1 and
  // becomes 0.
  float n = std::floor(elapsed / static_cast<float>(donationTime));
  return n > 0 ? n : 0.f;
}

float donationCredit(float periods, float permFervor, float bonusPercent) {
  // 3 periods of 5 with a 50% bonus make 22.5, which rounds to 22.
  return roundHalfEven(periods * permFervor * (bonusPercent / 100.f + 1.f));
}

int32_t donationAdvance(float periods, int32_t donationTime) {
  float advance = periods * static_cast<float>(donationTime);
  // As a float the limit is 2147483648, so a non-negative product that passes fits the cast; the
  // negated test also catches NaN.
  if (!(advance < 2147483647.f)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(advance);
}

}  // namespace kv::game
