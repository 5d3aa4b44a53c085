// The tutorial: its stage table, a whole walk through it, the buttons it holds back and hands
// over, what it waits for, the camera flight, the ending, a run that resumes in the middle,
// and the edge cases of its per-frame pass.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/components.h"
#include "game/core/number_text.h"
#include "game/tutorial/tutorial.h"
#include "support/temp_dir.h"
#include "tests/game/tutorial/tutorial_game.h"

namespace kv::test {
namespace {

// Runs a real game through its tutorial and checks the stage, speech, buttons, highlight and
// camera after each step. A test builds a TutorialGame, often straight at the stage it needs, runs
// a frame so that the stage takes effect, then sends an action with next, act or a button's click,
// or lets time pass. It reads the outcome from the game state, the scene and the store.
// stageAction gives the action a stage waits for, and its empty answer marks a stage that the Next
// button ends.
constexpr const char* kMenuButtons[] = {"btnPray",     "btnCollect", "btnInstruments", "btnMantras",
                                        "btnUpgrades", "btnCameras", "btnHelp",        "btnOracle"};

// The angle in degrees. Rounding can carry the dot product of two unit vectors just past 1, where
// acos gives NaN and a comparison with a limit fails, hence the clamp. Neither vector may have
// zero length, since it would have no direction.
float angleBetween(Vec3 a, Vec3 b) {
  return std::acos(std::clamp(dot(a.normalized(), b.normalized()), -1.f, 1.f)) * kRadToDeg;
}

TEST(TutorialRecords, ThirtyNineStagesWithTheirPicturesHighlightsAndNextButtons) {
  std::vector<game::Tutorial> tuto;
  game::appendTutorialRecords(tuto);
  // An assertion that stops the test, because the rows below index as far as stage 38.
  ASSERT_EQ(tuto.size(), 39u);
  struct Row {
    size_t i;
    const char *avatar, *layer, *highlight;
    bool next;
  };
  // A sample of stages, picked to cover each kind: speech alone, a highlight in the scene, a
  // highlight on a menu button, and both with and without Next. Only the first row spells out its
  // type, from which the whole list is deduced.
  for (Row r : {Row{0, "avatar1", "", "", true},
                {3, "avatar3", "", "", false},
                {4, "avatar5", "", "", false},
                {6, "avatar2", "Default", "candle1", false},
                {9, "avatar3", "Default", "incense_holder1", false},
                {12, "avatar2", "Default", "drink1", false},
                {15, "avatar3", "UI", "btnMantras", false},
                {16, "avatar4", "UI", "btnPray", false},
                {17, "avatar4", "", "", false},
                {19, "avatar5", "UI", "btnCollect", false},
                {21, "avatar5", "", "game_gem_1_ms_scene0", false},
                {23, "avatar3", "Default", "incense_holder1", false},
                {28, "avatar5", "UI", "btnUpgrades", true},
                {32, "avatar3", "UI", "btnOracle", true},
                {35, "avatar1", "", "", true},
                {38, "avatar1", "", "", true}}) {
    EXPECT_EQ(tuto[r.i].avatar, r.avatar) << r.i;
    EXPECT_EQ(tuto[r.i].layer, r.layer) << r.i;
    EXPECT_EQ(tuto[r.i].highlightObject, r.highlight) << r.i;
    EXPECT_EQ(tuto[r.i].hasNextBtn, r.next) << r.i;
  }
  // The stages a Next button moves on are exactly those with no action to wait for.
  for (int s = 0; s < game::kTutorialEndStage; ++s)
    EXPECT_EQ(tuto[static_cast<size_t>(s)].hasNextBtn, stageAction(s).empty()) << s;
}

TEST(Tutorial, ANewGameStartsAtStageZeroWithTheMenuHeldBack) {
  TutorialGame g;
  g.frame();
  EXPECT_EQ(g.stage(), 0);
  EXPECT_TRUE(g.active("tutorial"));
  EXPECT_EQ(g.text("tutorial/Text"), game::line(g.state().text.arrtut, 0));
  EXPECT_EQ(g.avatarShown(), "avatar1");
  EXPECT_TRUE(g.active("tutorial/btnNext"));
  for (const char* b : kMenuButtons) EXPECT_FALSE(g.interactable(b)) << b;
  EXPECT_FALSE(g.active("btnAd"));
  EXPECT_FALSE(g.look().enabled()) << "no free look while the avatar speaks";
  EXPECT_FALSE(g.flight().enabled());
}

TEST(Tutorial, EveryStepIsSavedAtOnceWithTheDialogueSound) {
  TutorialGame g;
  g.frame();
  // The dialogue sound plays from the source on mainHandler, so the one-shot count below is read
  // there.
  AudioSource& src = *g.obj("mainHandler")->getComponent<AudioSource>();
  g.next();
  EXPECT_EQ(g.stage(), 1);
  EXPECT_EQ(g.store->getInt("game_tutorial_stage"), 1);
  EXPECT_EQ(g.text("tutorial/Text"), game::line(g.state().text.arrtut, 1));
  EXPECT_EQ(src.oneShotsPlaying(), 1) << "snd_dialogue";
  // The pass notes the action it has handled in current, so equality with last_action shows that
  // it has caught up with the step.
  EXPECT_EQ(g.tutorial().current, g.state().last_action) << "the pass after the step ran";
}

TEST(Tutorial, AWalkThroughEveryStageUnlocksTheMenuOnItsWayAndEndsWithVisitorOne) {
  TutorialGame g;
  g.frame();
  // The stage at which each button is handed over, and what the main tick adds to it.
  struct Unlock {
    const char* button;
    int stage;
  };
  const Unlock unlocks[] = {{"btnMantras", 15},  {"btnPray", 16},        {"btnCollect", 19},
                            {"btnUpgrades", 28}, {"btnInstruments", 29}, {"btnCameras", 30},
                            {"btnHelp", 31},     {"btnOracle", 32}};
  // Each button is checked in both directions: btnPray, with stage 16, must be off at 0 to 15 and
  // on from 16 to 35. The loop ends at stage 35, which is why the single Next after it brings the
  // ending.
  for (int s = 0; s < game::kTutorialEndStage; ++s) {
    g.playTo(s);
    ASSERT_EQ(g.stage(), s);
    EXPECT_TRUE(g.state().tutorial_active) << s;
    EXPECT_EQ(g.text("tutorial/Text"), game::line(g.state().text.arrtut, static_cast<size_t>(s)))
        << s;
    EXPECT_EQ(g.active("tutorial/btnNext"), stageAction(s).empty()) << s;
    for (Unlock u : unlocks)
      EXPECT_EQ(g.interactable(u.button), s >= u.stage) << u.button << " at " << s;
    EXPECT_FALSE(g.active("btnAd")) << s;
    EXPECT_FALSE(g.active("visitor")) << s;
  }
  g.next();  // 35 -> 36: the ending
  EXPECT_EQ(g.stage(), 36);
  EXPECT_EQ(g.store->getInt("game_tutorial_stage"), 36);
  EXPECT_FALSE(g.state().tutorial_active);
  EXPECT_FALSE(g.active("tutorial"));
  EXPECT_TRUE(g.active("visitor"));
  EXPECT_EQ(g.text("visitorTitle"), game::line(g.state().text.arrvisitor, 1));
  EXPECT_TRUE(g.active("btnAd"));
  EXPECT_EQ(g.engine->world().find("inst_fxhl"), nullptr);
  EXPECT_TRUE(g.look().enabled());
  // btnPray and btnCollect are left out because after the ending they follow the prayer clock and
  // the box, not the tutorial.
  for (const char* b :
       {"btnInstruments", "btnMantras", "btnUpgrades", "btnCameras", "btnHelp", "btnOracle"})
    EXPECT_TRUE(g.interactable(b)) << b;

  // Finished for good: the next start shows no tutorial.
  g.restart(60);
  g.frame();
  EXPECT_FALSE(g.active("tutorial"));
  EXPECT_FALSE(g.state().tutorial_active);
}

TEST(Tutorial, TheEndHandsThePrayerCollectAndAdButtonsToTheirClocks) {
  // The player prayed a minute ago and emptied the box; an ad was watched just now.
  TutorialGame g(35);
  g.frame();
  // Prayers are an hour apart, so one made 60 s ago leaves 3600 - 60 = 3540 s to wait, and the
  // ending must not switch the button on regardless.
  g.state().player_fervor_last_collect = g.now() - 60;
  g.state().coinsTC = 0;
  g.state().game_last_ad = g.now() - 10;
  g.next();
  EXPECT_EQ(g.stage(), 36);
  EXPECT_FALSE(g.interactable("btnPray")) << "the next prayer is due in 59 minutes";
  EXPECT_FALSE(g.interactable("btnCollect")) << "nothing in the box";
  EXPECT_FALSE(g.active("btnAd")) << "the ad waits out its hour";
  // The counterpart to the three checks above: a button with no clock is on, so the others are off
  // for their own reasons and not because the ending handed nothing over.
  EXPECT_TRUE(g.interactable("btnOracle"));
}

TEST(Tutorial, ThePrayerOfStageSixteenIsNotOfferedTwice) {
  TutorialGame g(16);
  // One second past the hour, so that the prayer is due whatever the rounding of the clock.
  g.state().player_fervor_last_collect = g.now() - 3601;
  g.run(1.5, 1.0 / 60);  // the main tick's next pass sees the prayer due
  ASSERT_TRUE(g.interactable("btnPray"));
  // A click on the real button, not a bare action, so that the prayer itself takes place and its
  // clock starts again.
  g.obj("btnPray")->getComponent<Button>()->click();  // the prayer: its pass comes next
  g.frame();
  EXPECT_EQ(g.stage(), 17);
  EXPECT_FALSE(g.interactable("btnPray")) << "the next prayer is an hour away";
  // A second frame, because the pass for stage 17 could otherwise hand the button back one frame
  // late.
  g.frame();
  EXPECT_FALSE(g.interactable("btnPray"));
  // A run resumed at stage 16 within the hour of its last prayer waits for the clock.
  TutorialGame r(16);
  r.frame();
  EXPECT_FALSE(r.interactable("btnPray"));
  r.state().player_fervor_last_collect = r.now() - 3601;
  r.run(1.5, 1.0 / 60);
  EXPECT_TRUE(r.interactable("btnPray"));
}

TEST(Tutorial, AnActionStillCurrentIsNotSeenAgain) {
  // Stage 7 waits for the candle panel. The action panel opened (the pass that moved from
  // stage 6) and the player closes it and taps the slot again: the same action comes in.
  TutorialGame g(6);
  g.frame();
  g.act("openActionPanel");
  ASSERT_EQ(g.stage(), 7);
  Label* speech = findLabel(*g.obj("tutorial/Text"));
  // A marker. Every pass writes the stage's line into the label, even when the stage stays, so the
  // marker survives only if no pass ran. The stage number alone could not tell the two apart.
  speech->text = "unchanged";
  g.act("openActionPanel");
  g.frame(10);
  EXPECT_EQ(speech->text, "unchanged") << "no pass ran";
  EXPECT_EQ(g.stage(), 7);
  // Another action is a new one: the pass runs (and rewrites the speech) but stage 7 waits on.
  g.act("openIncensePanel");
  EXPECT_EQ(speech->text, game::line(g.state().text.arrtut, 7));
  EXPECT_EQ(g.stage(), 7);
}

TEST(Tutorial, EachWaitingStageMovesOnlyForItsOwnAction) {
  struct Case {
    int stage;
    const char* wrong;
  };
  // The wrong actions are near misses: another item of the same kind, or a number sharing digits.
  // Stage 14, for example, moves on buyDrink0, so buyDrink10 must leave it at 14. A comparison by
  // part of the text would let such cases through.
  for (Case c : {Case{8, "buyCandle1"},
                 {8, "buyCandle10"},
                 {8, "buyIncense0"},
                 {11, "buyIncense3"},
                 {14, "buyDrink10"},
                 {15, "mantra1"},
                 {15, "mantra0"},
                 {17, "pray"},
                 {24, "openCandlePanel"},
                 {25, "buyUpgrade167"},
                 {25, "buyUpgrade16"}}) {
    TutorialGame g(c.stage);
    g.frame();
    g.act(c.wrong);
    g.frame();
    EXPECT_EQ(g.stage(), c.stage) << c.wrong;
    // The right action still works after the wrong one, so a refused action does not leave the
    // stage stuck.
    g.act(stageAction(c.stage));
    EXPECT_EQ(g.stage(), c.stage + 1) << stageAction(c.stage);
  }
}

TEST(Tutorial, AStageThatMovesOnIsFollowedByTheRulesOfTheNextInTheSamePass) {
  // Stage 14's action also hands over the mantras; stage 15 then waits for its own.
  TutorialGame g(14);
  // Without this the prayer clock would keep btnPray off at stage 16, and the last check would
  // fail for a reason unrelated to the pass.
  g.state().player_fervor_last_collect = g.now() - 3601;  // a prayer is due
  g.frame();
  EXPECT_FALSE(g.interactable("btnMantras"));
  g.act("buyDrink0");
  EXPECT_EQ(g.stage(), 15);
  EXPECT_TRUE(g.interactable("btnMantras"));
  g.act("mantra2");
  EXPECT_EQ(g.stage(), 16);
  EXPECT_TRUE(g.interactable("btnPray"));
}

TEST(Tutorial, TheHighlightGoesOnTheStagesObjectOnItsLayer) {
  struct Case {
    int stage;
    const char* target;
    const char* layer;
  };
  // The record of stage 21 has an empty layer, yet its highlight is expected on Default.
  for (Case c : {Case{6, "candle1", "Default"},
                 {9, "incense_holder1", "Default"},
                 {12, "drink1", "Default"},
                 {15, "btnMantras", "UI"},
                 {19, "btnCollect", "UI"},
                 {21, "game_gem_1_ms_scene0", "Default"},
                 {28, "btnUpgrades", "UI"}}) {
    TutorialGame g(c.stage);
    g.frame();
    Object* on = g.highlighted();
    ASSERT_NE(on, nullptr) << c.stage;
    EXPECT_EQ(on->name(), c.target) << c.stage;
    EXPECT_EQ(g.engine->world().find("inst_fxhl")->layer(), c.layer) << c.stage;
    // A highlight must replace the one before it; a second object of this name would leave an old
    // target glowing.
    EXPECT_EQ(g.engine->world().findAll("inst_fxhl").size(), 1u);
    // Targets such as the candle may have no Button, and then there is nothing to check. A
    // highlighted button must be usable, or the player would be pointed at a control that does not
    // answer.
    if (Button* b = on->getComponent<Button>()) {
      EXPECT_TRUE(b->interactable) << c.target;
    }
  }
  // Taken away where the stage that used it is done: after the prayer's level-up, the
  // collection, the gem, and the tour's last button.
  for (int stage : {17, 19, 21}) {
    TutorialGame g(stage);
    g.frame();
    // Placed by hand, because stage 17 has no highlight of its own. With one certainly there,
    // finding none afterwards proves that the step removed it.
    g.mh().highlightFX("candle1", "fx_highlight", "Default");
    g.act(stageAction(stage));
    EXPECT_EQ(g.stage(), stage + 1);
    EXPECT_EQ(g.engine->world().find("inst_fxhl"), nullptr) << stage;
  }
  TutorialGame g(32);
  g.frame();
  EXPECT_EQ(g.highlighted()->name(), "btnOracle");
  g.next();
  EXPECT_EQ(g.stage(), 33);
  EXPECT_EQ(g.engine->world().find("inst_fxhl"), nullptr);
}

TEST(Tutorial, AMissingLineKeepsTheWordsAlreadyShown) {
  // Declared before the game, so that it is destroyed after it and the content directory outlives
  // its reader.
  TempDir content("kovaluna-content");
  namespace fs = std::filesystem;
  fs::copy(fs::path(KOVALUNA_CONTENT_DIR) / "localization", content.path() / "localization",
           fs::copy_options::recursive);
  // Three lines serve stages 0 to 2, so stage 3 is the first without words.
  writeFile(content.path() / "localization/English/tutorial.txt", "zero\none\ntwo");
  TutorialGame g(-1, {.contentDir = content.path()});
  g.frame();
  EXPECT_EQ(g.text("tutorial/Text"), "zero");
  g.next();
  g.next();
  EXPECT_EQ(g.text("tutorial/Text"), "two");
  g.next();
  EXPECT_EQ(g.stage(), 3);
  EXPECT_EQ(g.text("tutorial/Text"), "two") << "no line 3: the words stay";
  EXPECT_EQ(g.avatarShown(), "avatar3") << "the rest of the stage shows";
}

TEST(Tutorial, ALanguageSwitchSpeaksTheCurrentAndLaterStagesInTheNewLanguage) {
  TutorialGame g(6);
  g.frame();
  g.mh().setLang("Thai");
  const game::Lines& thai = g.state().text.arrtut;
  ASSERT_GT(thai.size(), 7u);
  EXPECT_EQ(g.text("tutorial/Text"), thai[6]);
  // The Thai lines are read from the game's own state, so the check above would also pass if the
  // switch had left the English ones loaded. Comparing with the English file rules that out.
  EXPECT_NE(thai[6], game::line(game::splitLines(readFile(fs::path(KOVALUNA_CONTENT_DIR) /
                                                          "localization/English/tutorial.txt")),
                                6));
  g.act("openActionPanel");
  EXPECT_EQ(g.stage(), 7);
  EXPECT_EQ(g.text("tutorial/Text"), thai[7]);
}

TEST(Tutorial, TheSpeechShakesAndComesBackToItsOwnScale) {
  TutorialGame g;
  g.frame(30);
  Object& speech = *g.obj("tutorial/Text");
  const Vec3 rest = speech.localScale();
  ASSERT_EQ(rest, Vec3(1, 1, 1));
  // Three passes 1/60 s apart, each shaking before the last shake has ended.
  g.next();
  g.next();
  g.next();
  g.frame(30);
  // A shake that took the scale of the moment as its resting scale would, when started during
  // another, leave the text slightly too large or small, and the error would grow with every step.
  EXPECT_EQ(speech.localScale(), rest);
}

TEST(Tutorial, NoIdleHidingWhileTheAvatarSpeaks) {
  TutorialGame g(10);
  g.run(30);
  // Thirty seconds have passed, so a timer left running would stand near 30. A value of 1 is
  // allowed for a count made between two resets.
  EXPECT_LE(g.mh().noActionTimer, 1);
  EXPECT_TRUE(g.active("panelUI"));
}

TEST(TutorialFlight, HalfWayAfterFourPointSevenSecondsAndTheAltarAfterThirteenPointThree) {
  TutorialGame g;
  g.frame();
  g.next();
  g.next();
  g.next();
  ASSERT_EQ(g.stage(), 3);
  EXPECT_TRUE(g.flight().enabled());
  Object& cam = *g.obj("cam1");
  EXPECT_LT((cam.worldPosition() - kTestWaypoints[0]).length(), 0.05f);

  // Time since the flight began, carried on through both loops. The limit of 20 s keeps a flight
  // that never reports from hanging the test.
  double t = 0;
  while (g.stage() == 3 && t < 20) g.frame(), t += 1 / 60.0;
  // The path is covered at 0.075 of its length per second: 0.35 / 0.075 is about 4.67 s to the
  // half-way report, and 1 / 0.075 about 13.33 s to the end. The tolerance of 0.05 s is three
  // frames.
  EXPECT_NEAR(t, 0.35 / 0.075, 0.05);
  EXPECT_EQ(g.stage(), 4);
  // The rays belong to the arrival, so none may hang on the statue yet.
  EXPECT_EQ(g.engine->world().find("mainStatue1")->findChild("inst_fx"), nullptr);
  while (g.stage() == 4 && t < 20) g.frame(), t += 1 / 60.0;
  EXPECT_NEAR(t, 1 / 0.075, 0.05);
  ASSERT_EQ(g.stage(), 5);
  EXPECT_FALSE(g.flight().enabled());
  EXPECT_FALSE(g.look().enabled());
  EXPECT_LT((cam.worldPosition() - kTestWaypoints[5]).length(), 0.05f);
  Object* rays = g.engine->world().find("mainStatue1")->findChild("inst_fx");
  ASSERT_NE(rays, nullptr);
  EXPECT_NE(rays->findChild("fx_godrays5_b"), nullptr);

  // Three seconds to look down onto the altar.
  g.run(3.1, 1.0 / 60);
  Vec3 e = cam.eulerAngles();
  EXPECT_NEAR(e.x, 25, 0.01);
  // Folds the angle into the range around zero, because a heading just left of straight ahead
  // reads as nearly 360: 359.99 + 180 = 539.99, the remainder is 179.99, and less 180 that is
  // -0.01.
  EXPECT_NEAR(std::fmod(e.y + 180, 360) - 180, 0, 0.01);
  EXPECT_EQ(g.stage(), 5);
}

TEST(TutorialFlight, ThePathRunsThroughEveryWaypointInOrderLookingAhead) {
  TutorialGame g;
  g.frame();
  g.playTo(3);
  g.frame();  // the flight takes its waypoints as it starts
  game::MoveCam& f = g.flight();
  Object& cam = *g.obj("cam1");
  ASSERT_EQ(f.waypointArray.size(), 6u);
  std::vector<float> closest(6, 1e9f);
  Vec3 last = cam.worldPosition();
  // Measured before the loop, since its first frame already moves the camera off the starting
  // point.
  closest[0] = (last - kTestWaypoints[0]).length();
  while (f.enabled()) {
    g.frame();
    Vec3 p = cam.worldPosition();
    for (size_t i = 0; i < 6; ++i)
      closest[i] = std::min(closest[i], (p - kTestWaypoints[i]).length());
    // Skips the frame on which the flight ends, and steps too short to have a reliable direction.
    if (f.enabled() && (p - last).length() > 1e-4f) {
      EXPECT_LT(angleBetween(cam.forward(), p - last), 5.f) << f.currentPathPercent;
    }
    last = p;
  }
  // The path must pass through the points themselves; a curve that merely bent toward them would
  // stay further off than 0.05.
  for (size_t i = 0; i < 6; ++i) EXPECT_LT(closest[i], 0.05f) << "waypoint" << i;
}

TEST(TutorialFlight, HalfWayIsReportedEveryFrameFromThirtyFivePercent) {
  TutorialGame g;
  g.frame();
  g.playTo(3);
  game::MoveCam& f = g.flight();
  while (f.currentPathPercent + f.percentsPerSecond / 60 < game::MoveCam::kHalfWay) g.frame();
  // The loop looks one frame ahead, 0.075 / 60 = 0.00125 of the path, and so stops on the last
  // frame before the mark. The next frame must be the one that reports.
  EXPECT_NE(g.state().last_action, "reachedHalfShrine");
  g.frame();
  EXPECT_EQ(g.state().last_action, "reachedHalfShrine");
  // Overwritten to show that the report is repeated on every frame past the mark and not made once
  // at the crossing. An action that replaced it in between therefore cannot lose it.
  g.state().last_action = "somethingElse";
  g.frame();
  EXPECT_EQ(g.state().last_action, "reachedHalfShrine");
  // The repeated report ended stage 3 only; stage 4 waits for the arrival.
  EXPECT_EQ(g.stage(), 4);
}

TEST(TutorialCamera, TheGemStageTurnsTheCameraTowardTheGemAndKeepsItsPitch) {
  TutorialGame g(20);
  g.frame();
  Object& cam = *g.obj("cam1");
  // The place and pitch in which the flight and the look down leave the camera. A game started at
  // stage 20 has not flown, so they are set by hand.
  cam.setLocalPosition(kTestWaypoints[5]);
  cam.setLocalEulerAngles({25, 0, 0});
  g.next();
  ASSERT_EQ(g.stage(), 21);
  g.run(1.5, 1.0 / 60);
  Vec3 toGem = g.obj(TutorialGame::kGem)->worldPosition() - cam.worldPosition();
  Vec3 f = cam.forward();
  // Headings about the vertical axis, taken from x and z alone. The gem's height plays no part,
  // which is why the pitch is checked separately.
  EXPECT_NEAR(std::atan2(f.x, f.z), std::atan2(toGem.x, toGem.z), 1e-3);
  EXPECT_NEAR(cam.eulerAngles().x, 25, 1e-2);

  g.act("collectGems");
  EXPECT_EQ(g.stage(), 22);
  g.next();
  ASSERT_EQ(g.stage(), 23);
  g.run(1.5, 1.0 / 60);
  // Once the gem is collected, stage 23 turns the camera back to the pivot.
  f = cam.forward();
  Vec3 toPivot = g.obj("CamPivotPoint")->worldPosition() - cam.worldPosition();
  EXPECT_NEAR(std::atan2(f.x, f.z), std::atan2(toPivot.x, toPivot.z), 1e-3);
}

TEST(TutorialCamera, AtTheEndFreeLookStartsWhereTheCameraLooksAtTheAltar) {
  TutorialGame g(35);
  g.frame();
  Object& cam = *g.obj("cam1");
  // A position and heading unrelated to the pivot, so that the final direction can only come from
  // the ending.
  cam.setLocalPosition({3, 2, -6});
  cam.setLocalEulerAngles({0, 200, 0});
  g.next();
  ASSERT_EQ(g.stage(), 36);
  // Half a second with free look on, in which it would pull the camera away if it had started from
  // angles of its own.
  g.frame(30);
  Vec3 toPivot = g.obj("CamPivotPoint")->worldPosition() - cam.worldPosition();
  EXPECT_LT(angleBetween(cam.forward(), toPivot), 0.1f);
}

TEST(TutorialResume, AnInterruptedTutorialGoesOnAtItsStageWithTheEarlierUnlocksHeldBack) {
  TutorialGame g;
  g.frame();
  g.playTo(20);
  EXPECT_TRUE(g.interactable("btnMantras"));
  g.restart(60);
  g.frame();
  EXPECT_EQ(g.stage(), 20);
  EXPECT_TRUE(g.active("tutorial"));
  EXPECT_EQ(g.text("tutorial/Text"), game::line(g.state().text.arrtut, 20));
  // The mantras are handed over on the step into stage 15, and a run resumed at 20 does not take
  // that step again.
  EXPECT_FALSE(g.interactable("btnMantras")) << "handed over again only at the end";
  EXPECT_FALSE(g.look().enabled());
  // The later unlocks still come at their stages.
  g.playTo(29);
  EXPECT_TRUE(g.interactable("btnUpgrades"));
  EXPECT_FALSE(g.interactable("btnMantras"));
  g.playTo(36);
  EXPECT_TRUE(g.interactable("btnMantras"));
}

TEST(TutorialResume, ARunThatEndedDuringTheFlightFliesAgain) {
  for (int stage : {3, 4}) {
    TutorialGame g(stage);
    g.frame();
    EXPECT_TRUE(g.flight().enabled()) << stage;
    // Sixteen seconds of frames at most, against a flight of about 13.3 s. Stage 4 also needs the
    // whole flight, since only the arrival ends it.
    for (int i = 0; i < 16 * 60 && g.stage() < 5; ++i) g.frame();
    EXPECT_EQ(g.stage(), 5) << stage;
  }
}

TEST(TutorialResume, TheGemStageDoesNotWaitForAGemFoundAlready) {
  // Found at stage 20 (gems answer from there on), or just before a run ended.
  TutorialGame g(21);
  // The store is opened again without starting the game, so the mark is in place before the start
  // reads the save.
  g.close();
  g.open();
  g.store->setInt("game_gem_1_ms_scene0", 1);
  g.startGame();
  g.frame();
  // The action that ends stage 21 comes from collecting the gem. With the gem already marked as
  // found it could not come, and the tutorial would stay here.
  EXPECT_EQ(g.stage(), 22);
}

TEST(TutorialResume, ASavedStageBelowZeroStartsTheTutorialAgain) {
  TutorialGame g;
  g.close();
  g.open();
  g.store->setInt("game_tutorial_stage", -5);
  g.startGame();
  g.frame();
  EXPECT_EQ(g.stage(), 0);
  // The corrected stage must be saved as well as used, or the next start would meet -5 again.
  EXPECT_EQ(g.store->getInt("game_tutorial_stage"), 0);
  EXPECT_EQ(g.text("tutorial/Text"), game::line(g.state().text.arrtut, 0));
  bool told = false;
  // The log has to name the rejected value, so that the restart of the tutorial is not silent.
  for (const auto& l : g.engine->log().recent())
    told |= l.find("tutorial stage -5") != std::string::npos;
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace kv::test
