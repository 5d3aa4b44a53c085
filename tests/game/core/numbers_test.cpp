// Rounding, countdown text, timestamps and label numbers: the arithmetic every rule leans on.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/time.h"
#include "game/core/number_text.h"
#include "game/core/rounding.h"
#include "game/core/time_format.h"

namespace kv::game {
namespace {

// Halves such as 2.5 are exact in a float, so these are true ties. Rounding away from zero would
// turn 2.5 into 3 and 16.5 into 17; 3.5 and 27.5 go up either way. 50.4 and 14.4 are no ties and
// go to the nearest.
TEST(Rounding, TiesGoToTheEvenNeighbour) {
  for (auto [in, out] : {std::pair{2.5f, 2.f},
                         {3.5f, 4.f},
                         {27.5f, 28.f},
                         {16.5f, 16.f},
                         {0.5f, 0.f},
                         {-2.5f, -2.f},
                         {50.4f, 50.f},
                         {14.4f, 14.f},
                         {2.6f, 3.f},
                         {7.f, 7.f}})
    EXPECT_EQ(roundHalfEven(in), out) << in;
}

// Whole days drop out: 90000 s is 86400 + 3600 and shows one hour. The pair around 59.9995 fixes
// the precision: it rounds to 60.000 and shows a minute, while 59.9994 rounds to 59.999 and is
// then cut to 59.
TEST(Countdown, ShowsTheHoursOfTheDayMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (auto c : {Case{3600, "01:00:00"},
                 {1800, "00:30:00"},
                 {86400, "00:00:00"},
                 {90000, "01:00:00"},
                 {0, "00:00:00"},
                 {59.9995f, "00:01:00"},
                 {59.9994f, "00:00:59"},
                 {3599, "00:59:59"},
                 {86399, "23:59:59"},
                 {-0.4f, "00:00:00"}})
    EXPECT_EQ(tohhmmss(c.seconds), c.text) << c.seconds;
}

TEST(TimeStamp, TruncatesTheWallClockToWholeSeconds) {
  ManualClock clock(1767225600.99);
  EXPECT_EQ(timeStamp(clock), 1767225600);
  clock.set(1767225600.0);
  EXPECT_EQ(timeStamp(clock), 1767225600);
  clock.set(-0.5);  // toward zero, not down
  EXPECT_EQ(timeStamp(clock), 0);
}

// Cut to its low 32 bits, this time would become -192522496, a moment before 1970, and every
// cooldown measured from it would be wrong.
TEST(TimeStamp, AClockBeyond32BitsIsPinnedInsteadOfWrapping) {
  ManualClock clock(4102444800.0);  // 2100
  EXPECT_EQ(timeStamp(clock), 2147483647);
}

// Negative zero loses its sign, and large values must not turn into exponent form, as a default
// stream would print 5000000 as 5e+06.
TEST(NumberText, WholeValuesHaveNoDecimalPoint) {
  struct Case {
    float v;
    const char* text;
  };
  for (auto c : {Case{10.f, "10"},
                 {0.f, "0"},
                 {-0.f, "0"},
                 {0.4f, "0.4"},
                 {5000000.f, "5000000"},
                 {-3.f, "-3"},
                 {1448000.f, "1448000"}})
    EXPECT_EQ(numberText(c.v), c.text) << c.v;
  // The braces pick the whole-number overload.
  EXPECT_EQ(numberText(int64_t{-1}), "-1");
  EXPECT_EQ(percentText(20), "+20%");
}

}  // namespace
}  // namespace kv::game
