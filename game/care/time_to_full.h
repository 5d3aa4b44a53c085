// When the donation box will be full at the current rate: the main tick pays each period
// of `donation_time` once it is over (a second after its end), permFervor raised by the
// donation blessing while that runs, into the room the box has left. This counts those
// payments forward, so the time it gives is the time the tick then fills the box.
#pragma once

#include <cstdint>
#include <optional>

namespace kv::game {

struct DonationRate {
  int32_t now = 0;
  int32_t periodStart = 0;  // game_last_donation
  int32_t donationTime = 1800;
  float permFervor = 0;
  float bonusPercent = 0;  // the running donation blessing, 0 when none
  int32_t bonusEnd = 0;    // when it ends
  float coinsTC = 0;
  float coinsTCMAX = 0;
};

// Seconds until the payment that fills the box (0 when it is full already); nothing when
// it never fills at this rate (no permanent fervor, or too little to round to a coin).
std::optional<int64_t> secondsToFull(const DonationRate& r);

}  // namespace kv::game
