// Resources by name: text from the content folder (and nothing outside it), prefabs and
// prefab families built in a build scope, placement under a parent, sprite and clip
// caching, and missing names logged once.
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/engine_test_support.h"

namespace kv {
namespace {

using enginetest::EngineTest;

// Counts wake-ups; the prefab's builder sets `number` before the component wakes.
class Wick : public Component {
 public:
  // Points at a counter owned by the test, which must outlive the component. Left null, wake-ups
  // are simply not counted.
  int* awakes = nullptr;
  // The -1 tells a component that never woke from one that woke with number still 0.
  int number = 0, numberAtAwake = -1;
  void awake() override {
    numberAtAwake = number;
    if (awakes) ++*awakes;
  }
};

class ResourcesTest : public EngineTest {
 protected:
  Resources& r = e.resources();
  int awakes = 0;

  // Counts lines, not occurrences: a line that mentions the text twice adds one.
  int logLinesMentioning(const std::string& text) {
    int n = 0;
    for (const auto& l : e.log().recent()) n += l.find(text) != std::string::npos;
    return n;
  }
  void registerCandles() {
    // "inst_candle1" ... "inst_candle38"; anything else under the prefix is unknown.
    r.registerPrefabFamily("inst_candle", [this](std::string_view name, Object& root) {
      int n = 0;
      // 11 is the length of "inst_candle". For the bare prefix this yields an empty view, which
      // the parse below rejects; a name shorter than 11 would make substr throw, so the family
      // must be asked only about names with its prefix.
      std::string_view digits = name.substr(11);
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      // Three checks: a number was read, nothing follows it (in "7x" parsing stops at the x), and
      // it lies in 1 to 38. They come before the child is created, so a refused name adds nothing
      // to the root.
      if (ec != std::errc{} || p != digits.data() + digits.size() || n < 1 || n > 38) return false;
      Object& body = root.world().create("body", &root);
      auto& w = body.addComponent<Wick>();
      w.awakes = &awakes;
      w.number = n;
      return true;
    });
  }
};

TEST_F(ResourcesTest, LoadTextReadsTheContentFileAsItIs) {
  std::ifstream in(std::string(KOVALUNA_CONTENT_DIR) + "/localization/English/msg.txt",
                   std::ios::binary);
  std::string want((std::istreambuf_iterator<char>(in)), {});
  // An empty file would let the comparison below pass without proving much.
  ASSERT_FALSE(want.empty());
  // The name is given without its .txt extension, which loadText adds.
  auto got = r.loadText("localization/English/msg");
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, want);
}

TEST_F(ResourcesTest, LoadTextNeverLeavesTheContentFolder) {
  // Dots are tried at the start and in the middle, then an absolute path and an empty one. The
  // last two stay inside the folder but name nothing there, and they give the same empty result.
  for (const char* path : {"../content/localization/English/msg", "localization/../../etc/passwd",
                           "localization/English/../../../../etc/passwd", "/etc/passwd", "",
                           "localization/English/no_such_table", "localization/Klingon/msg"})
    EXPECT_FALSE(r.loadText(path)) << path;
}

TEST_F(ResourcesTest, APrefabIsBuiltWholeBeforeItsComponentsWake) {
  r.registerPrefab("inst_bowl", [this](Object& root) {
    auto& w = root.addComponent<Wick>();
    w.awakes = &awakes;
    w.number = 5;  // set after addComponent, seen by awake
    root.world().create("fruit", &root);
  });
  Object* bowl = r.instantiate("inst_bowl");
  ASSERT_NE(bowl, nullptr);
  EXPECT_EQ(bowl->name(), "inst_bowl");
  EXPECT_NE(bowl->findChild("fruit"), nullptr);
  // It would be 0 if awake ran inside addComponent, before the builder had set the number.
  EXPECT_EQ(bowl->getComponent<Wick>()->numberAtAwake, 5);
  Object* second = r.instantiate("inst_bowl");
  EXPECT_NE(second, bowl) << "every instance is a fresh copy";
  EXPECT_EQ(awakes, 2);
  EXPECT_TRUE(r.hasPrefab("inst_bowl"));
}

TEST_F(ResourcesTest, AMissingPrefabIsLoggedOnceAndLeavesNothingBehind) {
  // The count taken here shows that a failed instantiate leaves no object, not even an unnamed one
  // that find would miss.
  const size_t before = e.world().objectCount();
  EXPECT_EQ(r.instantiate("inst_nothing"), nullptr);
  EXPECT_EQ(r.instantiate("inst_nothing"), nullptr);
  EXPECT_EQ(logLinesMentioning("inst_nothing"), 1);
  EXPECT_EQ(e.world().find("inst_nothing"), nullptr);
  EXPECT_EQ(e.world().objectCount(), before);
  EXPECT_FALSE(r.hasPrefab("inst_nothing"));
  frames(1);
}

TEST_F(ResourcesTest, AFamilyAnswersForTheNamesItKnowsAndOnlyThose) {
  registerCandles();
  Object* c7 = r.instantiate("inst_candle7");
  ASSERT_NE(c7, nullptr);
  EXPECT_EQ(c7->findChild("body")->getComponent<Wick>()->numberAtAwake, 7);
  // One name for each way to fail: out of range, no digits, trailing text, and a name shorter than
  // the prefix, which must never reach the builder.
  for (const char* unknown : {"inst_candle99", "inst_candle", "inst_candle7x", "inst_cand"}) {
    EXPECT_EQ(r.instantiate(unknown), nullptr) << unknown;
    EXPECT_FALSE(r.hasPrefab(unknown)) << unknown;
  }
  EXPECT_EQ(logLinesMentioning("inst_candle99"), 1);
}

TEST_F(ResourcesTest, AskingWhetherAFamilyHasANameBuildsNothingThatWakes) {
  registerCandles();
  const size_t before = e.world().objectCount();
  // Only the builder knows which names it accepts, so the answer means running it. Whatever it
  // built has to be gone again without having woken, hence the checks on wake-ups, object count
  // and name.
  EXPECT_TRUE(r.hasPrefab("inst_candle12"));
  EXPECT_EQ(awakes, 0) << "a probe must not run the prefab's components";
  EXPECT_EQ(e.world().objectCount(), before);
  EXPECT_EQ(e.world().find("body"), nullptr);
}

TEST_F(ResourcesTest, AnInstanceUnderAParentKeepsItsWorldPlacement) {
  r.registerPrefab("inst_statue", [](Object&) {});
  // The slot is moved, turned and scaled so that an instance that merely inherited its parent's
  // transform would fail all three checks. To keep a world scale of 1 under a scale of 2, for
  // example, the local scale must become 0.5.
  Object& slot = e.world().create("mainStatue1");
  slot.setLocalPosition({1, 2, 3});
  slot.setLocalEulerAngles({0, 90, 0});
  slot.setLocalScale({2, 2, 2});
  Object* statue = r.instantiate("inst_statue", &slot);
  ASSERT_NE(statue, nullptr);
  EXPECT_EQ(statue->parent(), &slot);
  EXPECT_NEAR(statue->worldPosition().length(), 0, 1e-5f) << "built at the world origin";
  EXPECT_NEAR((statue->forward() - Vec3::forward()).length(), 0, 1e-5f) << "without rotation";
  EXPECT_NEAR((statue->lossyScale() - Vec3::one()).length(), 0, 1e-5f);
  EXPECT_EQ(e.world().findPath("mainStatue1/inst_statue"), statue);
}

TEST_F(ResourcesTest, SpritesAndClipsAreMadeOnceAndShared) {
  int made = 0, clipsMade = 0;
  r.registerSprite("icons_upg/table1", [&] {
    ++made;
    auto s = std::make_shared<Sprite>();
    s->texture = Texture::make(4, 4);
    return s;
  });
  // "icons_upg/table1" also falls under this prefix, but its own registration answers for it.
  r.registerSpriteFamily("icons_upg/", [&](std::string_view name) -> SpritePtr {
    if (name != "icons_upg/cup2") return nullptr;
    ++made;
    return std::make_shared<Sprite>();
  });
  r.registerClip("snd_bell", [&] {
    ++clipsMade;
    return std::make_shared<const AudioClip>();
  });
  SpritePtr a = r.sprite("icons_upg/table1");
  ASSERT_TRUE(a);
  EXPECT_EQ(r.sprite("icons_upg/table1"), a);
  EXPECT_EQ(a->name, "icons_upg/table1") << "named after the resource when the factory did not";
  EXPECT_TRUE(r.sprite("icons_upg/cup2"));
  EXPECT_EQ(r.sprite("icons_upg/cup2"), r.sprite("icons_upg/cup2"));
  // One for table1 and one for cup2, though table1 was asked for twice and cup2 three times.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(r.clip("snd_bell"), r.clip("snd_bell"));
  EXPECT_EQ(clipsMade, 1);

  EXPECT_EQ(r.sprite("icons_upg/none"), nullptr);
  EXPECT_EQ(r.sprite("icons_upg/none"), nullptr);
  EXPECT_EQ(r.clip("snd_none"), nullptr);
  // Two look-ups of the same missing name leave one line.
  EXPECT_EQ(logLinesMentioning("icons_upg/none"), 1);
  EXPECT_EQ(logLinesMentioning("snd_none"), 1);
}

// Prefetched sprites and clips are made once, on helper threads, and a later look-up gets
// exactly what was made there; names prefetch does not know are still reported by the
// look-up, and a maker that fails fails the look-up as it would have without prefetching.
TEST_F(ResourcesTest, PrefetchedResourcesAreMadeOnceOffTheGamesThread) {
  // The counters are atomic because makers may run on several helper threads at once.
  std::atomic<int> made{0}, madeHere{0};
  const auto game = std::this_thread::get_id();
  for (const char* name : {"ui/a", "ui/b", "ui/c", "ui/d", "ui/e", "ui/f"})
    r.registerSprite(name, [&, name] {
      // Captured by value, since the maker runs after the loop variable has gone.
      ++made;
      if (std::this_thread::get_id() == game) ++madeHere;
      auto s = std::make_shared<Sprite>();
      s->name = name;
      s->texture = Texture::make(2, 2);
      return s;
    });
  r.registerClip("snd_bell", [&] {
    ++made;
    return std::make_shared<const AudioClip>();
  });
  r.registerClip("snd_broken", []() -> ClipPtr { throw std::runtime_error("no bell today"); });
  SpritePtr early = r.sprite("ui/a");  // made already: not made again
  // The list mixes in a sprite already made, a repeated name, unknown names and a maker that
  // throws. None of them may make prefetch itself throw.
  r.prefetch({"ui/a", "ui/b", "ui/c", "ui/d", "ui/e", "ui/f", "ui/unknown", "ui/b"},
             {"snd_bell", "snd_broken", "snd_none"});
  EXPECT_EQ(r.sprite("ui/a"), early);
  for (const char* name : {"ui/b", "ui/c", "ui/d", "ui/e", "ui/f"}) {
    SpritePtr s = r.sprite(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->name, name);
    EXPECT_EQ(r.sprite(name), s) << name << " was made twice";
  }
  EXPECT_TRUE(r.clip("snd_bell"));
  // The failure surfaces here, in the look-up on the game's thread, where the caller can handle
  // it.
  EXPECT_THROW(r.clip("snd_broken"), std::runtime_error);
  // Six sprites and the bell; the broken clip throws without counting, and neither the repeated
  // "ui/b" nor the early "ui/a" adds one.
  EXPECT_EQ(made, 7);
  EXPECT_EQ(madeHere, 1)
      << "only the one asked for before prefetching is made on the game's thread";
  EXPECT_EQ(r.sprite("ui/unknown"), nullptr);
  EXPECT_EQ(r.clip("snd_none"), nullptr);
  // Still one line, so prefetch and the look-up do not both report the name.
  EXPECT_EQ(logLinesMentioning("ui/unknown"), 1);
  EXPECT_EQ(logLinesMentioning("snd_none"), 1);
}

}  // namespace
}  // namespace kv
