// The largest text size, laid out with the game's real fonts in a real game's interface,
// in landscape and portrait and in languages whose words run long: every label's text
// fits its rectangle whole (no line or word cut off, nothing spilling onto a neighbour),
// and the type is larger than at 100 percent where there is room for it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/desktop/text_layout_cache.h"
#include "engine/store/preferences_store.h"
#include "game/art/art_test_support.h"
#include "game/care/away_summary.h"
#include "game/care/care_handler.h"
#include "game/care/duration_text.h"
#include "game/core/game.h"
#include "game/core/game_state.h"
#include "support/temp_dir.h"
#include "text_test_support.h"

namespace kv::texttest {
namespace {

struct Case {
  art::test::Orientation screen;
  const char* language;
};

class TextScaleLayout : public ::testing::TestWithParam<Case> {};

// Every label of the interface with text in it, at the text size asked: the size its type
// is drawn at, or a description of what does not fit.
struct Fitted {
  std::map<std::string, float> sizePx;  // by the label's path
  std::vector<std::string> problems;
};

Fitted layOut(Engine& engine, float textScale, const std::string& language) {
  Fitted out;
  auto& fonts = sharedEngine();
  TextLayoutCache cache;
  Object* canvas = engine.world().find("canvas");
  const float ppu = canvas->getComponent<Canvas>()->scaleFactor();
  std::vector<Label*> labels;
  canvas->getComponentsInChildren(labels);
  int key = 0;
  for (Label* l : labels) {
    if (l->text.empty()) continue;
    const Rect r = l->object().getComponent<RectTransform>()->screenRect();
    if (r.w <= 0 || r.h <= 0) continue;
    text::TextStyle st = style(l->fontSize * textScale * ppu, l->align, language, l->wrap, l->bold);
    const TextLayoutCache::Entry& e =
        cache.layout(&++key, l->text, st, {r.w, r.h}, l->shrinkToFit, 1, fonts);
    st.sizePx = e.sizePx;
    std::vector<text::GlyphQuad> quads;
    const text::LayoutResult res = fonts.layout(l->text, st, {r.w, r.h}, quads);
    const std::string path = l->object().path();
    out.sizePx[path] = e.sizePx / ppu;
    if (res.size.x > r.w + 0.5f || res.size.y > r.h + 0.5f || res.cutWords > 0)
      out.problems.push_back(path + " (\"" + l->text.substr(0, 40) + "\") needs " +
                             std::to_string(res.size.x) + " x " + std::to_string(res.size.y) +
                             " px in " + std::to_string(r.w) + " x " + std::to_string(r.h) +
                             (res.cutWords ? ", a word cut" : ""));
  }
  return out;
}

TEST_P(TextScaleLayout, EveryLabelFitsWholeAtTheLargestSize) {
  const Case c = GetParam();
  art::test::ArtScene scene(c.screen.width, c.screen.height);
  kv::test::TempDir data;
  Log log(false);
  auto store = PreferencesStore::open(data.path(), log);
  ASSERT_TRUE(store);
  store->setString("game_language", c.language);
  game::Game g(scene.engine(), *store);
  g.launch();
  scene.step(0.1);
  game::CareHandler* care = g.careHandler();
  ASSERT_NE(care, nullptr);

  // The longest things the game writes into its new labels: a welcome back with every
  // line, and a time to full of hours and minutes.
  game::AwaySummary away;
  away.since = 0;
  away.now = 86400 + 23 * 3600 + 59 * 60;
  away.credit = 12345;
  away.boxFull = true;
  away.candles = away.incense = away.drinks = away.fruit = 2;
  away.prayerIn = 3599;
  away.oracleIn = 86399;
  const game::Lines& table = g.state().text.welcomeback;
  setLabelText(scene.find("welcomeBackText"), game::welcomeBackText(away, table));
  setLabelText(scene.find("timeToFullText"), game::fillIn(game::line(table, 21), "time",
                                                          game::durationText(23 * 60 + 59, table)));

  const Fitted normal = layOut(scene.engine(), 1.f, c.language);
  care->cycleTextScale();
  care->cycleTextScale();
  ASSERT_EQ(care->textScale(), 150);
  scene.step(0.05);
  const Fitted largest = layOut(scene.engine(), 1.5f, c.language);
  for (const std::string& p : largest.problems) ADD_FAILURE() << p;

  // Honoured where there is room: the help pages grow by half, and most labels grow; none
  // comes out smaller than at 100 percent (the longest welcome back has to shrink back
  // into its window, but not below its normal size, within the fitting search's step).
  const std::string help = scene.find("helpPanelText1")->path();
  EXPECT_GE(largest.sizePx.at(help), normal.sizePx.at(help) * 1.49f);
  for (const auto& [path, size] : largest.sizePx)
    EXPECT_GE(size, normal.sizePx.at(path) * 0.97f) << path << " is smaller than at 100 percent";
  int grew = 0;
  for (const auto& [path, size] : largest.sizePx) grew += size > normal.sizePx.at(path) * 1.1f;
  EXPECT_GE(grew * 2, static_cast<int>(largest.sizePx.size()))
      << grew << " of " << largest.sizePx.size() << " labels draw larger";
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, TextScaleLayout,
                         ::testing::Values(Case{art::test::kLandscape, "English"},
                                           Case{art::test::kPortrait, "English"},
                                           Case{art::test::kLandscape, "Thai"},
                                           Case{art::test::kPortrait, "French"},
                                           Case{art::test::kPortrait, "Japanese"}),
                         [](const auto& info) {
                           return std::string(info.param.screen.name) + "_" + info.param.language;
                         });

}  // namespace
}  // namespace kv::texttest
