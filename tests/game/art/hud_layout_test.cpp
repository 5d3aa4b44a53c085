// The interface on a landscape and on a portrait screen: nothing off screen, no group on
// top of another, every button big enough for a finger and reachable by a tap, and the
// altar itself left free for taps on its slots.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/hud.h"
#include "engine/render/components.h"
#include "engine/resources/resources.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

class HudLayout : public ::testing::TestWithParam<Orientation> {
 protected:
  HudLayout() : scene(GetParam().width, GetParam().height) {}

  Rect rectOf(const char* name) {
    Object* o = scene.find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->getComponent<RectTransform>()->screenRect() : Rect{};
  }

  // Every drawn widget below root that is active and not clipped by a mask (clipped
  // content such as a long help text only has to keep its mask on screen).
  void expectOnScreen(Object& root) {
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      if (!o->activeSelf()) continue;
      auto* rt = o->getComponent<RectTransform>();
      bool drawn = o->getComponent<Image>() || o->getComponent<Label>();
      if (rt && drawn) {
        EXPECT_TRUE(inside(rt->screenRect(), w, h))
            << o->path() << " at " << describe(rt->screenRect());
      }
      if (o->getComponent<Mask>()) continue;
      for (auto& ch : o->children()) stack.push_back(ch.get());
    }
  }

  ArtScene scene;
};

TEST_P(HudLayout, EverythingShownAtStartIsOnScreen) {
  expectOnScreen(*scene.find("canvas"));
}

TEST_P(HudLayout, EveryPanelAndDialogFitsTheScreenWhenShown) {
  for (const char* name :
       {"menuUpgrades", "menuGodrays",  "menuCameras", "menuInstruments", "menuMantras",
        "menuOptions",  "helpPanel",    "visitor",     "adMenu",          "oracleImg",
        "oraclePanel",  "tutorial",     "msgBg",       "mantra",          "coinImage",
        "gemsMenu",     "loadingPanel", "noticePanel", "selPanel",        "welcomeBackPanel"}) {
    SCOPED_TRACE(name);
    Object* o = scene.find(name);
    ASSERT_NE(o, nullptr);
    o->setActive(true);
    scene.engine().step(1.0 / 60);
    expectOnScreen(*o);
    o->setActive(false);
  }
}

TEST_P(HudLayout, MainButtonsDoNotOverlap) {
  const char* buttons[] = {"btnPray",     "btnOracle",  "btnAd",          "btnCollect",
                           "btnUpgrades", "btnCameras", "btnInstruments", "btnMantras",
                           "btnHelp",     "btnOptions"};
  for (size_t i = 0; i < std::size(buttons); ++i)
    for (size_t j = i + 1; j < std::size(buttons); ++j)
      EXPECT_FALSE(overlaps(rectOf(buttons[i]), rectOf(buttons[j])))
          << buttons[i] << " " << describe(rectOf(buttons[i])) << " and " << buttons[j] << " "
          << describe(rectOf(buttons[j]));
}

TEST_P(HudLayout, GroupsThatShowTogetherDoNotCoverEachOther) {
  // The HUD's groups plus what may appear over it while the player plays; the message
  // box never shows during the tutorial, so those two may share a place.
  const char* groups[] = {"coinsPanel",      "donationBox", "fervorPanel", "countdownPray",
                          "countdownOracle", "btnPray",     "btnOracle",   "btnAd",
                          "menuBar",         "gemsMenu",    "mantra",      "coinImage",
                          "tutorial",        "msgBg"};
  const std::set<std::pair<std::string, std::string>> mayShare = {{"tutorial", "msgBg"}};
  for (const char* g : groups) scene.find(g)->setActive(true);
  scene.engine().step(1.0 / 60);
  for (size_t i = 0; i < std::size(groups); ++i)
    for (size_t j = i + 1; j < std::size(groups); ++j) {
      if (mayShare.count({groups[i], groups[j]})) continue;
      EXPECT_FALSE(overlaps(rectOf(groups[i]), rectOf(groups[j])))
          << groups[i] << " " << describe(rectOf(groups[i])) << " and " << groups[j] << " "
          << describe(rectOf(groups[j]));
    }
}

TEST_P(HudLayout, OpenMenusLeaveTheCoinsFervorAndMenuBarInView) {
  // The light-ray choices open together with the upgrades menu, so they are one case.
  const std::vector<std::vector<const char*>> menus = {{"menuUpgrades", "menuGodrays"},
                                                       {"menuCameras"},
                                                       {"menuInstruments"},
                                                       {"menuMantras"},
                                                       {"menuOptions"}};
  for (const auto& open : menus) {
    for (const char* m : open) scene.find(m)->setActive(true);
    scene.engine().step(1.0 / 60);
    for (const char* m : open)
      for (const char* other : {"coinsPanel", "donationBox", "fervorPanel", "menuBar"})
        EXPECT_FALSE(overlaps(rectOf(m), rectOf(other)))
            << m << " " << describe(rectOf(m)) << " covers " << other;
    if (open.size() == 2) {
      EXPECT_FALSE(overlaps(rectOf(open[0]), rectOf(open[1])));
    }
    for (const char* m : open) scene.find(m)->setActive(false);
  }
}

TEST_P(HudLayout, EveryButtonIsBigEnoughForAFinger) {
  std::vector<Button*> buttons;
  scene.find("canvas")->getComponentsInChildren(buttons);
  ASSERT_GT(buttons.size(), 50u);
  float unitsPerPixel = 1.f / scene.find("canvas")->getComponent<Canvas>()->scaleFactor();
  for (Button* b : buttons) {
    Rect r = b->object().getComponent<RectTransform>()->screenRect();
    EXPECT_GE(std::min(r.w, r.h) * unitsPerPixel, 88.f - 0.01f)
        << b->object().path() << " " << describe(r);
  }
}

TEST_P(HudLayout, ATapOnAButtonReachesThatButton) {
  for (const char* name : {"btnPray", "btnOracle", "btnAd", "btnCollect", "btnUpgrades",
                           "btnCameras", "btnInstruments", "btnMantras", "btnHelp", "btnOptions"}) {
    Object* button = scene.find(name);
    Object* hit = scene.engine().ui().hitTest(rectOf(name).center());
    ASSERT_NE(hit, nullptr) << name;
    EXPECT_TRUE(hit == button || hit->isDescendantOf(button))
        << name << " is covered by " << hit->path();
  }
}

TEST_P(HudLayout, TheAltarIsLeftFreeForTapsOnItsSlots) {
  // Where the altar appears on screen, and a little around it, no widget takes the tap.
  Camera* cam = scene.engine().mainCamera();
  ASSERT_NE(cam, nullptr);
  Vec3 centre = cam->worldToScreenPoint(scene.find("CamPivotPoint")->worldPosition());
  for (Vec2 d : {Vec2{0, 0}, Vec2{-120, 0}, Vec2{120, 0}, Vec2{0, -60}, Vec2{0, 60}}) {
    Vec2 p = Vec2{centre.x, centre.y} + d;
    Object* hit = scene.engine().ui().hitTest(p);
    EXPECT_EQ(hit, nullptr) << "at " << p.x << ", " << p.y << ": " << (hit ? hit->path() : "");
  }
}

// Pop-ups dim what lies behind them and cover none of the controls they leave in reach:
// the menu bar beside a visitor, help or a selection panel (their own menu buttons close
// them), nothing at all beside the notice or the oracle's verse, which wait for their
// own button.
TEST_P(HudLayout, PopupsDimWhatLiesBehindAndLeaveTheirControlsInReach) {
  const char* menuBar[] = {"btnUpgrades", "btnCameras", "btnInstruments",
                           "btnMantras",  "btnHelp",    "btnOptions"};
  const char* devotions[] = {"btnPray", "btnOracle", "btnAd"};
  struct Case {
    const char* name;
    bool sparesTheMenuBar;
    const char* close;  // the button in the window that closes it
  };
  // A selection panel is a copy the game makes of the template at its pop-up place.
  Object& copy = *scene.engine().resources().instantiate("selPanel", scene.find("canvas"));
  copy.setName("actPanel");
  copy.setSiblingIndex(hud::kPopupSiblingIndex);
  copy.setActive(false);
  for (const Case& c :
       {Case{"noticePanel", false, "noticeOk"},
        Case{"welcomeBackPanel", false, "btnCloseWelcomeBack"},
        Case{"oraclePanel", false, "btnClosePanel"}, Case{"adMenu", false, "btnCloseAd"},
        Case{"visitor", true, "visitorOk"}, Case{"helpPanel", true, "btnCloseHelp"},
        Case{"actPanel", true, "btnClosePanel"}}) {
    SCOPED_TRACE(c.name);
    Object& popup = *scene.find(c.name);
    popup.setActive(true);
    scene.engine().step(1.0 / 60);
    // The backdrop is the pop-up itself, a translucent dark layer.
    auto* dim = popup.getComponent<Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_GT(dim->color.w, 0.3f);
    EXPECT_LT(dim->color.w, 0.9f) << "the altar should still show through";
    EXPECT_LT(dim->color.x + dim->color.y + dim->color.z, 0.5f);
    const Rect back = popup.getComponent<RectTransform>()->screenRect();
    const Rect window = popup.findChild("window")->getComponent<RectTransform>()->screenRect();
    EXPECT_GT(back.w * back.h, window.w * window.h * 1.05f) << "dims beyond its window";
    for (const char* b : menuBar) {
      if (c.sparesTheMenuBar) {
        EXPECT_FALSE(overlaps(back, rectOf(b))) << b << " is dimmed";
        Object* hit = scene.engine().ui().hitTest(rectOf(b).center());
        EXPECT_TRUE(hit && (hit == scene.find(b) || hit->isDescendantOf(scene.find(b))))
            << b << " is out of reach";
      } else {
        Object* hit = scene.engine().ui().hitTest(rectOf(b).center());
        EXPECT_TRUE(hit && (hit == &popup || hit->isDescendantOf(&popup)))
            << b << " takes a tap behind " << c.name;
      }
    }
    // The window stands clear of the buttons below it, and its own button takes its tap.
    const bool overButtons = std::string(c.name) == "oraclePanel" ||
                             std::string(c.name) == "helpPanel" ||
                             std::string(c.name) == "actPanel";
    for (const char* b : devotions) {
      if (!overButtons) {
        EXPECT_FALSE(overlaps(window, rectOf(b))) << c.name << " covers " << b;
      }
    }
    Object* close = popup.findDescendant(c.close);
    ASSERT_NE(close, nullptr);
    Object* hit =
        scene.engine().ui().hitTest(close->getComponent<RectTransform>()->screenRect().center());
    EXPECT_TRUE(hit && (hit == close || hit->isDescendantOf(close)));
    popup.setActive(false);
  }
  // Beside a selection panel's window a tap goes through to the altar behind, as a tap on
  // another slot closes the panel.
  copy.setActive(true);
  scene.engine().step(1.0 / 60);
  const Rect window = copy.findChild("window")->getComponent<RectTransform>()->screenRect();
  EXPECT_EQ(scene.engine().ui().hitTest({window.x - 4, window.y + window.h * 0.5f}), nullptr);
  Object* onWindow = scene.engine().ui().hitTest(window.center());
  EXPECT_TRUE(onWindow && onWindow->isDescendantOf(&copy));
}

TEST_P(HudLayout, TheTimeToFullSitsInTheDonationBoxBesideItsNeighbours) {
  const Rect full = rectOf("timeToFullText");
  const Rect box = rectOf("donationBox");
  EXPECT_TRUE(full.x >= box.x && full.y >= box.y && full.x + full.w <= box.x + box.w &&
              full.y + full.h <= box.y + box.h)
      << describe(full) << " in " << describe(box);
  for (const char* other : {"btnCollect", "countdownDonation", "coinsToCollect",
                            "coinsToCollectMax", "donationIcon", "donationClock"})
    EXPECT_FALSE(overlaps(full, rectOf(other))) << other << " " << describe(rectOf(other));
}

TEST_P(HudLayout, TheOptionsMenuHoldsTheSaveAndComfortButtonsInItsGrid) {
  scene.find("menuOptions")->setActive(true);
  scene.engine().step(1.0 / 60);
  const char* buttons[] = {"btnLang1",      "btnLang8",    "btnQuit",
                           "btnScreenshot", "btnShare",    "btnExportSave",
                           "btnImportSave", "btnTextSize", "btnReducedMotion"};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    Object* hit = scene.engine().ui().hitTest(rectOf(buttons[i]).center());
    EXPECT_TRUE(hit &&
                (hit == scene.find(buttons[i]) || hit->isDescendantOf(scene.find(buttons[i]))))
        << buttons[i];
    for (size_t j = i + 1; j < std::size(buttons); ++j)
      EXPECT_FALSE(overlaps(rectOf(buttons[i]), rectOf(buttons[j])))
          << buttons[i] << " " << buttons[j];
  }
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, HudLayout, ::testing::Values(kLandscape, kPortrait),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HudLayoutTurn, TurningTheScreenLaysTheSameWidgetsOutAgain) {
  // One scene seen in both orientations in turn: nothing keeps the other shape's place.
  ArtScene s(1280, 720);
  s.resize(720, 1280);
  Rect fervor = s.find("fervorPanel")->getComponent<RectTransform>()->screenRect();
  EXPECT_TRUE(inside(fervor, 720, 1280)) << describe(fervor);
  s.resize(1280, 720);
  fervor = s.find("fervorPanel")->getComponent<RectTransform>()->screenRect();
  EXPECT_TRUE(inside(fervor, 1280, 720)) << describe(fervor);
  EXPECT_NEAR(fervor.x + fervor.w, 1280 - 12, 0.5f);
}

}  // namespace
}  // namespace kv::art::test
