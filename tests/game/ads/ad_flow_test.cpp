// The rewarded video on the real main scene, with the scripted ad service: the offer
// panel states the reward, a video watched to the end pays (level + 1) x 5 coins, and
// every other ending pays nothing while the hour still counts from the start of the video,
// across a restart too. Each answer of the service leaves its log line.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/ads/ad_handler.h"
#include "game/ads/ad_settings.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

// A game past its tutorial at a fervor level, with the ad service answering `result`.
struct AdGame : MainSceneGame {
  // The hook runs before the game starts, so a result such as InitFailed is already set when the
  // game initialises the service. It takes ads from the engine it is handed, so after a relaunch
  // the pointer belongs to the new engine. The cast throws if the platform has another kind of ad
  // service.
  explicit AdGame(int32_t level, ScriptedAdResult result = ScriptedAdResult::Completed) {
    beforeGame = [this, result](Engine& e) {
      ads = &dynamic_cast<ScriptedAdService&>(e.platform().ads());
      ads->setResult(result);
    };
    launch();
    close();
    launch();
    // The stage and the level are written to the store and the game is then closed and launched
    // again, so that it starts with them as a returning player's would.
    store->setInt("game_tutorial_stage", 36);
    store->setInt("player_fervor_level", level);
    close();
    launch();
    run(1);
  }
  // A failed ASSERT here leaves only this helper, and the calling test goes on. acceptsTaps is
  // checked first, so a test cannot press a button that a player could not.
  void click(std::string_view name) {
    Object* o = engine->world().find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* b = o->getComponent<Button>();
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->acceptsTaps()) << name << " takes no taps";
    b->click();
  }
  bool shown(std::string_view name) {
    Object* o = engine->world().find(name);
    return o && o->activeInHierarchy();
  }
  // This is the saved amount; the wallet in memory is state().coinsAV, and the tests compare the
  // two separately.
  float coins() { return store->getFloat("player_coins"); }
  game::AdHandler& handler() { return *game->adHandler(); }
  bool logged(std::string_view line) { return engine->log().contains(line); }
  ScriptedAdService* ads = nullptr;
};

TEST(AdFlow, TheOfferPanelStatesTheRewardOfTheLevel) {
  // Level 71 is worth (71 + 1) x 5 = 360. Level 0 shows that the reward is never nothing.
  for (auto [level, text] : {std::pair{0, "+5"}, {10, "+55"}, {71, "+360"}}) {
    AdGame g(level);
    ASSERT_TRUE(g.shown("btnAd")) << "an hour has passed since no ad";
    g.click("btnAd");
    EXPECT_TRUE(g.shown("adMenu"));
    EXPECT_EQ(findLabel(*g.engine->world().find("coinText2"))->text, text) << level;
    g.click("btnCloseAd");
    // Closing takes a moment, so the panel is looked at only after a quarter of a second.
    g.run(0.25);
    EXPECT_FALSE(g.shown("adMenu")) << "closed a moment later";
    EXPECT_EQ(g.ads->showCalls(), 0) << "closing the offer shows nothing";
  }
}

TEST(AdFlow, OnlyAVideoWatchedToTheEndOfTheGamesUnitPays) {
  struct Case {
    int32_t level;
    ScriptedAdResult result;
    float paid;
    bool showAdAfter;
    const char* logLine;
  };
  // Only the first two rows pay. OtherUnit is watched to the end as well, but under another unit's
  // name, so the ending alone is not enough: the unit must match too. showAd turns false only with
  // a payment.
  const Case cases[] = {
      {0, ScriptedAdResult::Completed, 5, false, "Rewarded Ad Completed"},
      {10, ScriptedAdResult::Completed, 55, false, "Rewarded Ad Completed"},
      {10, ScriptedAdResult::Skipped, 0, true, "Ad Unit Android_Rewarded ended SKIPPED"},
      {10, ScriptedAdResult::OtherUnit, 0, true, "Ad Unit Android_Rewarded_other ended COMPLETED"},
      {10, ScriptedAdResult::ShowFailed, 0, true,
       "Error showing Ad Unit Android_Rewarded: NOT_READY - "},
  };
  for (const Case& c : cases) {
    AdGame g(c.level, c.result);
    const float before = g.coins();
    // Taken before the clicks, while the clock stands still. The video's end comes during the
    // later run, so a time saved at the end could differ from this one.
    const int32_t startedAt = static_cast<int32_t>(g.clock.now());
    g.click("btnAd");
    g.click("btnShowAd");
    // No frame has run since the click, so the button is hidden by the click itself.
    EXPECT_FALSE(g.shown("btnAd")) << "hidden while the video shows";
    EXPECT_TRUE(g.logged("showing Android_Rewarded"));
    g.run(0.5);
    EXPECT_FALSE(g.shown("adMenu"));
    EXPECT_EQ(g.coins() - before, c.paid) << c.logLine;
    // The amount before was read from the store, so this also requires that the store and the
    // memory agreed at the start.
    EXPECT_EQ(g.game->state().coinsAV - before, c.paid) << "the wallet in memory too";
    EXPECT_EQ(g.handler().showAd, c.showAdAfter) << c.logLine;
    EXPECT_TRUE(g.logged(c.logLine)) << c.logLine;
    // The hour counts from the start of the video, whatever came of it.
    EXPECT_EQ(g.store->getInt("game_last_ad"), startedAt);
    EXPECT_EQ(g.game->state().game_last_ad, startedAt);
    g.run(60);
    EXPECT_FALSE(g.shown("btnAd")) << "a minute later the button still waits";
    // advance moves the clock without running frames; the second that follows gives the game the
    // frames it needs to bring the button back.
    g.clock.advance(3600);
    g.run(1);
    EXPECT_TRUE(g.shown("btnAd")) << "an hour after the start it is back";
  }
}

TEST(AdFlow, ARestartDoesNotShortenTheWait) {
  // A skipped video pays nothing, so this also shows that the wait does not depend on a reward.
  AdGame g(3, ScriptedAdResult::Skipped);
  const int32_t startedAt = static_cast<int32_t>(g.clock.now());
  g.click("btnAd");
  g.click("btnShowAd");
  g.run(1);
  g.close();
  // The time passes while the game is closed. About 1802 s have gone by at the first look, under
  // the hour, and about 3603 s at the second.
  g.clock.advance(1800);
  g.launch();
  g.run(1);
  EXPECT_EQ(g.game->state().game_last_ad, startedAt) << "read back at start-up";
  EXPECT_FALSE(g.shown("btnAd")) << "half an hour after the start";
  g.clock.advance(1800);
  g.run(1);
  EXPECT_TRUE(g.shown("btnAd")) << "an hour after the start";
}

TEST(AdFlow, TheServiceIsInitialisedAndTheUnitLoadedOncePerRun) {
  AdGame g(0);
  EXPECT_EQ(g.ads->lastGameId(), "0000000") << "the shipped setting";
  EXPECT_EQ(g.handler()._adUnitId, "Android_Rewarded");
  EXPECT_TRUE(g.logged("Init Success"));
  EXPECT_TRUE(g.logged("Ad Loaded: Android_Rewarded"));
  // The count is taken just before the show and compared with itself afterwards, so the test does
  // not rest on how many loads start-up makes.
  const int loads = g.ads->loadCalls();
  g.click("btnAd");
  g.click("btnShowAd");
  g.run(1);
  EXPECT_EQ(g.ads->loadCalls(), loads) << "nothing loads again after a show";
  // A service initialised already (a second game in the same app) loads at once.
  g.handler().InitializeAds();
  // This line can come only from the second call, as the service was not yet initialised at
  // start-up.
  EXPECT_TRUE(g.logged("Already Initialized loading an ad..."));
}

TEST(AdFlow, FailuresOfTheServiceOnlyReachTheLog) {
  {
    // The braces end this game before the next one is launched.
    AdGame g(0, ScriptedAdResult::InitFailed);
    EXPECT_TRUE(g.logged("Error Initialization Failed: INTERNAL_ERROR - "));
    EXPECT_FALSE(g.logged("Loading Ad:")) << "nothing loads without initialisation";
  }
  {
    AdGame g(0, ScriptedAdResult::LoadFailed);
    EXPECT_TRUE(g.logged("Error loading Ad Unit Android_Rewarded: NO_FILL - "));
    // The count covers the last launch alone, although the fixture launches the game three times.
    EXPECT_EQ(g.ads->loadCalls(), 1) << "one load this run, and no retry";
    EXPECT_FALSE(g.shown("msgBg")) << "the player is told nothing";
  }
}

TEST(AdSettings, TheFileSetsTheIdentifierAndUnitsAndBadLinesKeepTheShippedValues) {
  Log log(false);
  const std::string good =
      "# ours\ngame_id = 1234567\nandroid_ad_unit = Rewarded_A\n  ios_ad_unit=iOS_B  \n";
  // The text is passed by pointer because null stands for a missing file. The "#" line is skipped,
  // and spaces around names and values are dropped, as in "  ios_ad_unit=iOS_B  ".
  game::AdSettings s = game::parseAdSettings(&good, log);
  EXPECT_EQ(s.gameId, "1234567");
  EXPECT_EQ(s.androidAdUnitId, "Rewarded_A");
  EXPECT_EQ(s.iosAdUnitId, "iOS_B");

  const std::string bad = "game_id = 12ab\nandroid_ad_unit =\nvolume = 3\nnonsense\n";
  // The result is built from the shipped values each time: 1234567 from the good text does not
  // linger, and 0000000 is back.
  s = game::parseAdSettings(&bad, log);
  EXPECT_EQ(s.gameId, "0000000");
  EXPECT_EQ(s.androidAdUnitId, "Android_Rewarded");
  for (const char* line :
       {"line 1 has a game identifier", "line 2 names no ad unit",
        "line 3 names an unknown setting \"volume\"", "line 4 is not \"name = value\""})
    EXPECT_TRUE(log.contains(line)) << line;
  // Without a file the shipped values are returned and the log says so; the caller gets usable
  // settings either way.
  s = game::parseAdSettings(nullptr, log);
  EXPECT_EQ(s.androidAdUnitId, "Android_Rewarded");
  EXPECT_TRUE(log.contains("config/ads is missing"));
}

}  // namespace
}  // namespace kv::test
