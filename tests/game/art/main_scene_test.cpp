// The main scene as the game finds it: every name it looks up, the components it drives,
// the cameras, what starts hidden, and the drawing order the pop-ups slot into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/hud.h"
#include "engine/audio/audio.h"
#include "engine/render/components.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

// The list serves two tests: one wants each name exactly once in a fresh scene, the other wants
// each still findable after an environment has loaded. A name added here is therefore held to both
// rules. Names that occur under several parents, such as Text or btnClosePanel, must stay out of
// it and are checked by path instead.
std::vector<std::string> namesTheGameLooksUp() {
  std::vector<std::string> names = {
      // scene objects
      "mainHandler", "changeSceneHandler", "godRays", "mantraAudioSource", "CamPivotPoint", "table",
      "cam1", "cam2", "cam3", "camCanvas", "canvas", "canvas2",
      // the idle-hiding panel and what it holds
      "panelUI", "coinsAvailable", "donationBox", "coinsToCollect", "coinsToCollectMax",
      "btnCollect", "txtCollect", "fervorText", "txtFervorLevel", "fervorLevel", "fervorLevelNext",
      "nextlvlexpText", "fervorBar3", "fervorBar4", "fervorTempText", "fervorPermText",
      "fervorBonusText", "fervorBonusMultiplyText", "donationBonusMultiplyText", "timeBarPray",
      "timeLeftPray", "timeBarDonation", "timeLeftDonation", "timeBarOracle", "timeLeftOracle",
      // buttons and menus
      "btnPray", "txtPray", "btnOracle", "txtOracle", "btnAd", "txtFreeCoins", "btnUpgrades",
      "btnCameras", "btnInstruments", "btnMantras", "btnHelp", "btnOptions", "menuUpgrades",
      "btnTableUpgrade", "btnSceneUpgrade", "btnDonationUpgrade", "btnGodraysUpgrade",
      "menuGodrays", "menuCameras", "btnCam1", "btnCam2", "btnCam3", "btnCamRotate", "btnCamZoom",
      "btnCamDezoom", "menuInstruments", "menuMantras", "menuOptions", "btnQuit",
      // panels and dialogs
      "helpPanel", "helpPanelTitle", "helpPanelText1", "helpPanelText2", "panelPrivacyPolicy",
      "btnCloseHelp", "coinImage", "coin", "coinText", "msgBg", "msgText", "mantra", "mantraText",
      "visitor", "visitorTitle", "visitorAvatar", "visitorText", "visitorOk", "gemsMenu",
      "gemsFound", "gemsFoundMax", "tutorial", "btnNext", "loadingPanel", "loadingText",
      "oracleImg", "oracleAnim", "oraclePanel", "oraclePanelIcon", "oraclePanelIcon2",
      "oraclePanelTitle", "oraclePanelText1", "oraclePanelText2", "adMenu", "coinText2",
      "btnShowAd", "noticePanel", "noticeText", "noticeOk", "selPanel", "selbtn"};
  // These families count from 1, so the first pass adds instrument1AudioSource, btnInstrument1,
  // instrumentplayicon1 and btnLang1, and the last pass adds the same four ending in 8.
  for (int n = 1; n <= 8; ++n) {
    names.push_back("instrument" + std::to_string(n) + "AudioSource");
    names.push_back("btnInstrument" + std::to_string(n));
    names.push_back("instrumentplayicon" + std::to_string(n));
    names.push_back("btnLang" + std::to_string(n));
  }
  // Mantras count from 0, unlike the instruments, so this needs its own loop: btnMantra0 to
  // btnMantra7 are again eight buttons, and btnMantra8 is not expected to exist.
  for (int n = 0; n <= 7; ++n) {
    names.push_back("btnMantra" + std::to_string(n));
    names.push_back("mantraplayicon" + std::to_string(n));
  }
  return names;
}

// Two objects sharing a name fail just as a missing one does, because a lookup by name could then
// return the wrong one. Many of the listed objects start inactive, so the check also relies on
// findAll reporting inactive objects.
TEST(MainScene, EveryNameTheGameLooksUpExistsExactlyOnce) {
  ArtScene s;
  for (const std::string& name : namesTheGameLooksUp())
    EXPECT_EQ(s.world().findAll(name).size(), 1u) << name;
}

// A path pins down the parent as well as the name. That matters for names used more than once:
// both tutorial and selPanel have a Text, and both selPanel and oraclePanel have a btnClosePanel.
// Moving a widget under another parent breaks the path even though its name is still found.
TEST(MainScene, ChildrenTheGameReachesByPathAreWhereItLooks) {
  ArtScene s;
  for (const char* path :
       {"tutorial/Text", "tutorial/avatar", "tutorial/btnNext", "selPanel/Text",
        "selPanel/panel/Grid", "selPanel/btnClosePanel", "selbtn/icon", "helpPanel/panel",
        "helpPanel/panelPrivacyPolicy", "oraclePanel/btnClosePanel", "oracleImg/oracleAnim",
        "panelUI/donationBox", "loadingPanel/loadingText", "adMenu/coinText2", "coinImage/coin",
        "coinImage/coinText", "msgBg/msgText", "mantra/mantraText"})
    EXPECT_NE(s.world().findPath(path), nullptr) << path;
}

// Each row pairs an object with the kind of component it must carry, and the switch below turns
// the kind into a check. A new kind needs both an enum value and a case, otherwise its rows would
// pass with only their existence tested.
TEST(MainScene, WidgetsCarryTheComponentsTheGameDrives) {
  ArtScene s;
  enum Kind { Tap, Text, FillBar, Sound, Loop, Picture, Grid, Scroll };
  const std::vector<std::pair<const char*, Kind>> cases = {
      {"btnPray", Tap},
      {"btnCollect", Tap},
      {"visitorOk", Tap},
      {"noticeOk", Tap},
      {"btnShowAd", Tap},
      {"selbtn", Tap},
      {"btnNext", Tap},
      {"btnClosePanel", Tap},
      {"coinsAvailable", Text},
      {"fervorLevel", Text},
      {"timeLeftPray", Text},
      {"tutorial/Text", Text},
      {"selPanel/Text", Text},
      {"coinText2", Text},
      {"loadingText", Text},
      {"fervorBar3", FillBar},
      {"fervorBar4", FillBar},
      {"timeBarPray", FillBar},
      {"timeBarDonation", FillBar},
      {"timeBarOracle", FillBar},
      {"mainHandler", Sound},
      {"mantraAudioSource", Loop},
      {"instrument5AudioSource", Loop},
      {"visitorAvatar", Picture},
      {"tutorial/avatar", Picture},
      {"oraclePanelIcon", Picture},
      {"mantraplayicon3", Picture},
      {"selPanel/panel/Grid", Grid},
      {"selPanel/panel", Scroll},
      {"helpPanel/panel", Scroll},
  };
  for (auto [path, kind] : cases) {
    Object* o = s.world().findPath(path);
    // The cases dereference the object, so a missing one has to end the whole test here, not just
    // this row.
    ASSERT_NE(o, nullptr) << path;
    switch (kind) {
      case Tap:
        EXPECT_NE(o->getComponent<Button>(), nullptr) << path;
        break;
      // The label sits on the named object itself, not only somewhere below it.
      case Text:
        EXPECT_NE(o->getComponent<Label>(), nullptr) << path;
        break;
      // The braces give img a scope of its own; without them the later case labels would jump past
      // its initialisation, which C++ rejects. The image alone is not enough, as it must also be
      // set to fill horizontally.
      case FillBar: {
        auto* img = o->getComponent<Image>();
        ASSERT_NE(img, nullptr) << path;
        EXPECT_EQ(img->fillMethod, Image::Fill::Horizontal) << path;
        break;
      }
      case Sound:
        EXPECT_NE(o->getComponent<AudioSource>(), nullptr) << path;
        break;
      case Loop: {
        auto* src = o->getComponent<AudioSource>();
        ASSERT_NE(src, nullptr) << path;
        // The mantra and instrument sources must repeat, while mainHandler, checked as Sound, only
        // needs to have a source.
        EXPECT_TRUE(src->loop) << path;
        break;
      }
      case Picture:
        EXPECT_NE(o->getComponent<Image>(), nullptr) << path;
        break;
      case Grid:
        EXPECT_NE(o->getComponent<GridLayout>(), nullptr) << path;
        break;
      case Scroll:
        EXPECT_NE(o->getComponent<ScrollView>(), nullptr) << path;
        // The scroll view moves its first child: that must be the content.
        EXPECT_NE(o->child(0)->getComponent<RectTransform>(), nullptr) << path;
        break;
    }
  }
  // A cell's picture goes into the first image under "icon": never the cell's own face.
  Object* cell = s.find("selbtn");
  Image* picture = cell->findChild("icon")->getComponentInChildren<Image>();
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture, cell->getComponent<Image>());
  // Both fervor bars draw in one trough, the main bar in front of the preview.
  Object* main = s.find("fervorBar3");
  Object* preview = s.find("fervorBar4");
  // Sibling indices can only be compared between children of one parent, so the shared parent is
  // established first. The higher index is drawn later and so ends up in front.
  ASSERT_EQ(main->parent(), preview->parent());
  EXPECT_GT(main->siblingIndex(), preview->siblingIndex());
  // The level-up and gem bursts wait for the game to play them.
  for (const char* name : {"fervorBar3", "gemsMenu"}) {
    auto* e = s.find(name)->getComponent<ParticleEmitter>();
    ASSERT_NE(e, nullptr) << name;
    EXPECT_FALSE(e->isEmitting()) << name;
  }
}

// The bounds in this test are those of a 1280 by 720 screen, so a different default size for the
// scene would need them changed too.
TEST(MainScene, TheMainCameraLooksAtTheAltarAndTheOthersWait) {
  ArtScene s;
  Camera* main = s.engine().mainCamera();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->object().name(), "cam1");
  EXPECT_FALSE(main->orthographic);
  EXPECT_FLOAT_EQ(main->fieldOfView, 60);
  for (const char* altarPoint : {"CamPivotPoint", "table"}) {
    Vec3 p = main->worldToScreenPoint(s.find(altarPoint)->worldPosition());
    // Depth is checked apart from x and y because a point behind a camera can still project to
    // coordinates that lie within the screen.
    EXPECT_GT(p.z, 0) << altarPoint << " is behind the camera";
    EXPECT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720)
        << altarPoint << " at " << p.x << ", " << p.y;
  }
  EXPECT_FALSE(s.find("cam2")->activeSelf());
  EXPECT_TRUE(s.find("cam2")->getComponent<Camera>()->orthographic);
  EXPECT_FALSE(s.find("cam3")->activeSelf());
  // Seen from its own pose, the third camera also frames the altar.
  Object* cam3 = s.find("cam3");
  cam3->setActive(true);
  s.find("cam1")->setActive(false);
  Vec3 p =
      cam3->getComponent<Camera>()->worldToScreenPoint(s.find("CamPivotPoint")->worldPosition());
  EXPECT_TRUE(p.z > 0 && p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720);
}

TEST(MainScene, EveryRootSurvivesALoadOfAnotherEnvironment) {
  ArtScene s;
  // Counted before the rock is added, so this is the size of the main scene without anything an
  // environment owns.
  size_t before = s.world().objectCount();
  s.world().create("rock");  // something the environment owns
  auto load = s.engine().loadScene("ms_scene0");
  // Loading is spread over frames, so the engine has to be stepped for it to finish. The limit of
  // 60 steps, one simulated second, makes a load that never completes fail at the next line
  // instead of hanging the test.
  for (int i = 0; i < 60 && !load->done; ++i) s.engine().step(1.0 / 60);
  ASSERT_TRUE(load->done);
  // This needs its own check: a rock left behind would be a root that is not persistent, so the
  // walk below would count it as environment and the sum would still come out right.
  EXPECT_EQ(s.find("rock"), nullptr);
  // The environment brings its own objects, all under one root; everything else is as before.
  size_t environment = 0;
  for (auto& r : s.world().roots())
    if (!r->persistent()) {
      // Walks the tree with an explicit stack, counting the root and then its descendants; each
      // object has one parent, so it is pushed and counted once.
      std::vector<Object*> stack{r.get()};
      while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        ++environment;
        for (auto& c : o->children()) stack.push_back(c.get());
      }
    }
  // If the main scene had 500 objects and the environment brings 40, the world must now hold 540,
  // and 540 - 40 gives back 500. A main scene object lost in the load would leave 499.
  EXPECT_EQ(s.world().objectCount() - environment, before);
  // The count alone would miss one object being swapped for another, so the names are looked up
  // again.
  for (const std::string& name : namesTheGameLooksUp()) EXPECT_NE(s.find(name), nullptr) << name;
}

// Shown objects are tested with activeInHierarchy, which needs every ancestor to be on as well.
// Hidden ones are tested with activeSelf, so their own switch must be off: panelPrivacyPolicy lies
// inside the hidden helpPanel and would otherwise pass whatever its own state, then appear as soon
// as help opened.
TEST(MainScene, OnlyTheEverydayInterfaceShowsAtStart) {
  ArtScene s;
  for (const char* shown : {"canvas", "panelUI", "btnPray", "btnOracle", "btnAd", "btnUpgrades",
                            "btnOptions", "coinsAvailable", "fervorBar3", "timeBarPray", "cam1"})
    EXPECT_TRUE(s.find(shown)->activeInHierarchy()) << shown;
  for (const char* hidden : {"canvas2",      "menuUpgrades",    "menuGodrays",
                             "menuCameras",  "menuInstruments", "menuMantras",
                             "menuOptions",  "helpPanel",       "panelPrivacyPolicy",
                             "coinImage",    "msgBg",           "mantra",
                             "visitor",      "gemsMenu",        "tutorial",
                             "loadingPanel", "oracleImg",       "oraclePanel",
                             "adMenu",       "noticePanel",     "selPanel",
                             "selbtn"})
    EXPECT_FALSE(s.find(hidden)->activeSelf()) << hidden;
  // Help opens on its main page.
  EXPECT_TRUE(s.world().findPath("helpPanel/panel")->activeSelf());
}

TEST(MainScene, LanguageButtonsNameTheirLanguageInItsOwnScript) {
  ArtScene s;
  // In the order of the languages the buttons switch to.
  const char* names[] = {"English",    "中文",   "日本語",   "ไทย",
                         "Tiếng Việt", "한국어", "Français", "Español"};
  for (int n = 1; n <= 8; ++n) {
    Label* l = findLabel(*s.find("btnLang" + std::to_string(n)));
    ASSERT_NE(l, nullptr);
    // Buttons count from 1 and the array from 0, so btnLang1 is compared with names[0], English,
    // and btnLang8 with names[7], Español. Reordering the languages means reordering this array.
    EXPECT_EQ(l->text, names[n - 1]) << n;
  }
}

TEST(MainScene, CaptionsHaveWordsAndNumbersWaitForTheGame) {
  ArtScene s;
  for (const char* caption :
       {"txtPray", "txtOracle", "txtCollect", "txtFreeCoins", "txtFervorLevel", "helpPanelTitle",
        "btnTableUpgrade", "btnInstrument1", "btnMantra7"})
    EXPECT_FALSE(findLabel(*s.find(caption))->text.empty()) << caption;
  // These labels must hold an empty string, so even a placeholder such as 0 fails.
  for (const char* number :
       {"coinsAvailable", "coinsToCollect", "coinsToCollectMax", "fervorText", "fervorLevel",
        "fervorLevelNext", "nextlvlexpText", "timeLeftPray", "gemsFound", "coinText"})
    EXPECT_TRUE(findLabel(*s.find(number))->text.empty()) << number;
  // The help text is the English table until the game writes the player's language.
  EXPECT_NE(findLabel(*s.find("helpPanelText1"))->text.find("Prayer"), std::string::npos);
}

TEST(MainScene, BuildingASecondTimeKeepsOneSceneAndSaysSo) {
  ArtScene s;
  size_t before = s.world().objectCount();
  // ArtScene has already built the scene, so this is the second call. The unchanged count shows
  // that nothing was duplicated, and the log line shows that the repeat was noticed.
  buildMainScene(s.engine());
  EXPECT_EQ(s.world().objectCount(), before);
  EXPECT_TRUE(s.engine().log().contains("already built"));
}

TEST(MainScene, APopupAtPosition16DrawsOverTheHudAndUnderTheDialogs) {
  ArtScene s;
  Object* canvas = s.find("canvas");
  Object& popup = s.world().create("actPanel", canvas);
  // An empty object is enough here, since only its place among its siblings matters. Inserting or
  // reordering widgets on the canvas can shift the neighbours of this index, and the two lists
  // below catch that.
  popup.setSiblingIndex(hud::kPopupSiblingIndex);
  ASSERT_EQ(popup.siblingIndex(), hud::kPopupSiblingIndex);
  for (const char* below :
       {"panelUI", "btnPray", "btnAd", "menuBar", "gemsMenu", "mantra", "menuUpgrades",
        "menuGodrays", "menuOptions", "helpPanel", "oracleImg", "oraclePanel"})
    EXPECT_LT(s.find(below)->siblingIndex(), popup.siblingIndex()) << below;
  for (const char* above :
       {"visitor", "adMenu", "coinImage", "msgBg", "tutorial", "loadingPanel", "noticePanel"})
    EXPECT_GT(s.find(above)->siblingIndex(), popup.siblingIndex()) << above;
  // A notice about the save must show even over the loading screen.
  EXPECT_GT(s.find("noticePanel")->siblingIndex(), s.find("loadingPanel")->siblingIndex());
}

TEST(MainScene, EverySpriteTheSceneAsksForExists) {
  ArtScene s;
  // The check searches the log for these words, so they have to stay in step with the wording the
  // engine logs.
  EXPECT_FALSE(s.engine().log().contains("missing sprite"))
      << "a widget names a sprite nobody draws";
  EXPECT_FALSE(s.engine().log().contains("missing prefab"));
}

}  // namespace
}  // namespace kv::art::test
