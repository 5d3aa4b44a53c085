// Player care's arithmetic and rules: when the box will be full, times in words, and what
// an imported save may hold.
#include <gtest/gtest.h>

#include <limits>

#include "game/care/duration_text.h"
#include "game/care/import_rules.h"
#include "game/care/time_to_full.h"
#include "game/text/text_tables.h"

namespace kv::game {
namespace {

constexpr int32_t kStart = 1767225600;

DonationRate rate(int32_t now, float perm, float box, float max = 50) {
  DonationRate r;
  r.now = now;
  r.periodStart = kStart;
  r.permFervor = perm;
  r.coinsTC = box;
  r.coinsTCMAX = max;
  return r;
}

TEST(TimeToFull, CountsThePaymentsTheTickWillMake) {
  struct Case {
    const char* what;
    DonationRate r;
    std::optional<int64_t> seconds;
  };
  DonationRate blessed = rate(kStart, 5, 0, 20);
  blessed.bonusPercent = 100;
  blessed.bonusEnd = kStart + 3601;  // still running at the second payment, over by the third
  // Nine periods paid (the tick moved the period start on each time), the tenth under way.
  DonationRate lastPeriod = rate(kStart + 16300, 5, 45);
  lastPeriod.periodStart = kStart + 9 * 1800;
  DonationRate blessingOverFirst = blessed;
  blessingOverFirst.bonusEnd = kStart + 1800;  // ends a second before the first payment
  const Case cases[] = {
      {"a full box", rate(kStart, 5, 50), 0},
      {"no permanent fervor: never", rate(kStart, 0, 0), std::nullopt},
      {"too little to round to a coin: never", rate(kStart, 0.4f, 0), std::nullopt},
      {"ten periods of five, paid a second after each", rate(kStart, 5, 0), 18001},
      {"the last period only", lastPeriod, 18001 - 16300},
      {"one coin of room takes a whole period", rate(kStart, 5, 49), 1801},
      // A period already over is paid in the next pass, so at once.
      {"a payment due now", rate(kStart + 1900, 5, 45), 0},
      // 10 + 10 under the blessing fill a box of 20 at the second payment.
      {"a blessing that lasts", blessed, 3601},
      // From the first payment on it pays 5: four periods for 20.
      {"a blessing that ends first", blessingOverFirst, 4 * 1800 + 1},
  };
  for (const Case& c : cases) EXPECT_EQ(secondsToFull(c.r), c.seconds) << c.what;
}

TEST(DurationText, WritesMinutesHoursAndDaysWithTheTablesPatterns) {
  Lines table(care_line::kLineCount);
  table[care_line::kMinutes] = "{m} min";
  table[care_line::kHoursMinutes] = "{h} h {m} min";
  table[care_line::kHours] = "{h} h";
  table[care_line::kDaysHours] = "{d} d {h} h";
  table[care_line::kDays] = "{d} d";
  for (auto [minutes, text] : {std::pair<int64_t, const char*>{0, "0 min"},
                               {59, "59 min"},
                               {60, "1 h"},
                               {130, "2 h 10 min"},
                               {1439, "23 h 59 min"},
                               {1440, "1 d"},
                               {1500, "1 d 1 h"},
                               {-5, "0 min"}})
    EXPECT_EQ(durationText(minutes, table), text) << minutes;
}

TEST(ImportRules, OnlyWhatTheGameWritesComesIn) {
  struct Case {
    StoreEntry e;
    const char* problem;  // nullptr: allowed
  };
  const Case cases[] = {
      {{"player_coins", ValueKind::Float, 12.f}, nullptr},
      {{"player_coins", ValueKind::Float, -1.f}, "never saves there"},
      {{"player_coins", ValueKind::Float, std::numeric_limits<float>::infinity()},
       "never saves there"},
      {{"player_coins", ValueKind::Int, int32_t{12}}, "is int but this game saves it as float"},
      {{"game_tutorial_stage", ValueKind::Int, int32_t{36}}, nullptr},
      {{"game_tutorial_stage", ValueKind::Int, int32_t{37}}, "never saves there"},
      {{"player_fervor_level", ValueKind::Int, int32_t{72}}, "never saves there"},
      {{"game_language", ValueKind::String, std::string("Klingon")}, "never saves there"},
      {{"game_scene", ValueKind::String, std::string("ms_scene12")}, nullptr},
      {{"game_scene", ValueKind::String, std::string("ms_scene13")}, "never saves there"},
      {{"game_gem_25_ms_scene12", ValueKind::Int, int32_t{1}}, nullptr},
      {{"game_gem_11_ms_scene0", ValueKind::Int, int32_t{1}}, "not one this game saves"},
      {{"game_drink3_color", ValueKind::String, std::string("tea")}, nullptr},
      {{"game_drink3_color", ValueKind::String, std::string("ink")}, "never saves there"},
      {{"game_table_obj_bought70", ValueKind::Int, int32_t{1}}, nullptr},
      {{"game_last_visitor_count12", ValueKind::Int, int32_t{3}}, nullptr},
      {{"opt_text_scale", ValueKind::Int, int32_t{125}}, nullptr},
      {{"opt_text_scale", ValueKind::Int, int32_t{110}}, "never saves there"},
      {{"opt_reduced_motion", ValueKind::Int, int32_t{1}}, nullptr},
      {{"game_lucky_charm", ValueKind::Int, int32_t{1}}, "not one this game saves"},
      {{"game_table_obj_colour", ValueKind::String, std::string("red")}, "not one this game saves"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> why = importEntryProblem(c.e);
    if (!c.problem) {
      EXPECT_FALSE(why) << c.e.key << ": " << why.value_or("");
    } else {
      ASSERT_TRUE(why) << c.e.key;
      EXPECT_NE(why->find(c.problem), std::string::npos) << *why;
    }
  }
}

}  // namespace
}  // namespace kv::game
