// The feedback helpers: the transient message and its timing, the delayed panel close,
// overlapping one-shot sounds, and effects that replace each other on their anchors.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "game/core/main_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

// The first message sets the hiding time and a second one does not push it back, so the two last
// checks bracket it between 3.75 s and 4.25 s after the first. If the second message restarted the
// wait, the box would still be up at the final check.
TEST(Message, ASecondMessageReplacesTheTextButNotTheHidingTime) {
  PlayingGame f;
  f.mh().msg("first");
  EXPECT_TRUE(f.active("msgBg"));
  EXPECT_EQ(f.text("msgText"), "first");
  f.run(1);
  f.mh().msg("second");
  EXPECT_EQ(f.text("msgText"), "second");
  f.run(2.75);  // 3.75 s after the first
  EXPECT_TRUE(f.active("msgBg"));
  f.run(0.5);  // 4.25 s after the first, 3.25 s after the second
  EXPECT_FALSE(f.active("msgBg"));
}

TEST(Message, TheBoxSlidesInToWhereTheSceneHasIt) {
  PlayingGame f;
  // Read before the first message, because msg() puts the box at z = 2 at once and only then
  // slides it back. A second slide that took its target from the box's position at that moment
  // would end short of this.
  const Vec3 rest = f.obj("msgBg")->localPosition();
  f.mh().msg("hello");
  EXPECT_EQ(f.obj("msgBg")->localPosition().z, 2.f);
  f.run(0.25);
  f.mh().msg("again");  // mid-slide: the box still comes to rest where it belongs
  f.run(0.75);
  EXPECT_EQ(f.obj("msgBg")->localPosition(), rest);
}

TEST(Message, TheTutorialIsNeverTalkedOver) {
  // The second argument is the tutorial stage: at 10 the tutorial is still running, while the
  // default of 36 has it finished.
  PlayingGame f(0, 10);
  f.mh().msg("hello");
  EXPECT_FALSE(f.active("msgBg"));
  EXPECT_NE(f.text("msgText"), "hello");
}

TEST(ClosePanel, HidesAMomentLaterNotAtOnce) {
  PlayingGame f;
  Object& panel = *f.obj("menuOptions");
  panel.setActive(true);
  f.mh().ClosePanel(panel);
  EXPECT_TRUE(panel.activeSelf());
  // The second argument is the frame length. Multiples of 1/256 add up exactly in binary, so no
  // rounding error can blur the limit: two frames give 0.0078 s, and the third gives 0.0117 s,
  // which is past 0.01 s.
  f.run(2.0 / 256, 1.0 / 256);
  EXPECT_TRUE(panel.activeSelf()) << "0.0078 s is not yet 0.01 s";
  f.run(1.0 / 256, 1.0 / 256);
  EXPECT_FALSE(panel.activeSelf());
}

TEST(Sound, TwoSoundsInARowPlayTogether) {
  PlayingGame f;
  AudioSource& src = f.source();
  f.mh().playsound("snd_gem");
  f.mh().playsound("snd_kaucim");
  EXPECT_EQ(src.oneShotsPlaying(), 2);
  f.run(1);  // the test clips last half a second
  EXPECT_EQ(src.oneShotsPlaying(), 0);
  f.mh().playsound("no_such_sound");  // logged, silent
  EXPECT_EQ(src.oneShotsPlaying(), 0);
}

// Looks at direct children only and matches the whole name. The pointers are borrowed from the
// parent, so the tests ask again after each spawn or removal instead of keeping an old list.
std::vector<Object*> childrenNamed(Object& parent, std::string_view name) {
  std::vector<Object*> out;
  for (auto& c : parent.children())
    if (c->name() == name) out.push_back(c.get());
  return out;
}

TEST(Effects, ANewEffectReplacesTheAnchorsOldOne) {
  PlayingGame f;
  Object& statue = *f.obj("mainStatue1");
  f.mh().spawnFX("mainStatue1", "fx_pray");
  f.mh().spawnFX("mainStatue1", "fx_lvl_up");
  auto fx = childrenNamed(statue, "inst_fx");
  // Stops the test here on a wrong count, since the next lines read fx[0].
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_NE(fx[0]->findChild("fx_lvl_up"), nullptr);
  EXPECT_EQ(fx[0]->localPosition(), Vec3{});
  // Another anchor keeps its own.
  f.mh().spawnFX("mainStatue2", "fx_pray");
  EXPECT_EQ(childrenNamed(statue, "inst_fx").size(), 1u);

  f.mh().removeFX("mainStatue1");
  EXPECT_TRUE(childrenNamed(statue, "inst_fx").empty());
  EXPECT_EQ(childrenNamed(*f.obj("mainStatue2"), "inst_fx").size(), 1u);
}

TEST(Effects, AnAnchorTheTableDoesNotCarryIsSkipped) {
  PlayingGame f;
  f.mh().spawnFX("extra9", "fx_spawn");
  f.mh().removeFX("extra9");
  f.mh().highlightFX("extra9", "fx_highlight", "UI");
  // Searches the whole world, so an effect hung on some other object for want of an anchor would
  // be found too.
  EXPECT_TRUE(f.engine->world().findAll("inst_fx").empty());
  EXPECT_TRUE(f.engine->world().findAll("inst_fxhl").empty());
}

// Ordinary effects are kept one per anchor, but the highlight is one for the whole world: lighting
// candle1 must take it away from btnPray, and the third argument becomes its layer.
TEST(Effects, ThereIsOnlyEverOneHighlight) {
  PlayingGame f;
  f.mh().highlightFX("btnPray", "fx_highlight", "UI");
  f.mh().highlightFX("candle1", "fx_highlight", "Default");
  const auto& all = f.engine->world().findAll("inst_fxhl");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->parent(), f.obj("candle1"));
  EXPECT_EQ(all[0]->layer(), "Default");
  f.mh().remhighlightFX();
  EXPECT_TRUE(f.engine->world().findAll("inst_fxhl").empty());
}

}  // namespace
}  // namespace kv::test
