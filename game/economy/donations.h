// The donation formula shared by the start-up credit and the main tick: whole periods of
// `donation_time` since the period began, each paying the permanent fervor, raised by a
// running donation blessing. Single precision throughout, as the box has always counted.
#pragma once

#include <cstdint>

namespace kv::game {

// Whole periods from periodStart to now; never negative (a clock set back pays nothing).
float donationPeriods(int32_t now, int32_t periodStart, int32_t donationTime);

// periods x permFervor x (bonus / 100 + 1), rounded to a whole number, halves to even.
float donationCredit(float periods, float permFervor, float bonusPercent);

// How far the period start moves for that many periods (the product truncated).
int32_t donationAdvance(float periods, int32_t donationTime);

}  // namespace kv::game
