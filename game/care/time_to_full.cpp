// Counting the donation payments forward, one period at a time, as the tick makes them.
#include "game/care/time_to_full.h"

#include <algorithm>

#include "game/economy/donations.h"

namespace kv::game {

std::optional<int64_t> secondsToFull(const DonationRate& r) {
  if (r.coinsTC >= r.coinsTCMAX) return 0;
  if (r.donationTime <= 0) return std::nullopt;
  float box = r.coinsTC;
  // A box of a million coins filled a coin a period is still only a million steps; past
  // that the answer would be years away and is as good as never.
  constexpr int64_t kMostPeriods = 1'000'000;
  for (int64_t k = 1; k <= kMostPeriods; ++k) {
    // The tick pays once more than a whole period has passed: a second after its end. A
    // period already over is paid at the next pass.
    const int64_t pay = std::max<int64_t>(
        static_cast<int64_t>(r.now), static_cast<int64_t>(r.periodStart) + k * r.donationTime + 1);
    // The tick ends the blessing in the first pass after its end time.
    const float bonus = r.bonusEnd >= pay ? r.bonusPercent : 0.f;
    const float credit = donationCredit(1, r.permFervor, bonus);
    // Without the blessing a period pays no more than with it: from here on, nothing comes.
    if (credit <= 0) return std::nullopt;
    box += credit;
    if (box >= r.coinsTCMAX) return pay - r.now;
  }
  return std::nullopt;
}

}  // namespace kv::game
