// The scene tree: component lifecycle order, activation through parents, destruction
// during a frame, look-ups by name and path, sibling order and re-parenting.
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine_test_support.h"

namespace kv {
namespace {

using enginetest::EngineTest;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

// Builds small object trees, changes them and checks which component hooks ran, in what order, and
// what look-ups return afterwards. Recorder components append "tag.hook" to the log shared through
// the base fixture, and the tests compare that log with an exact list. Creation, activation and
// destruction write to it at once, while start, update and late update appear only when frames()
// steps the engine. Many tests clear the log after their setup so that the list holds just the
// step under test. A few small components change the world from inside their own hooks, to check
// that it may be altered while it is being walked.
class WorldTest : public EngineTest {
 protected:
  World& w = e.world();
};

// --- lifecycle ---

TEST_F(WorldTest, AwakeAtCreationStartBeforeTheFirstUpdateSeesFieldsSetAfterCreation) {
  Object& o = w.create("o");
  auto& r = o.addComponent<Recorder>(log, "r");
  // awake and enable run inside addComponent, before it returns. start waits for the next frame,
  // which leaves the caller time to fill in fields.
  EXPECT_EQ(log, (Strings{"r.awake", "r.enable"}));
  r.value = 7;  // the way code that instantiates a model sets it up
  frames(1);
  EXPECT_EQ(r.seenAtStart, 7);
  frames(1);
  // start appears once; the second frame adds just an update and a late update.
  EXPECT_EQ(
      log, (Strings{"r.awake", "r.enable", "r.start", "r.update", "r.late", "r.update", "r.late"}));
}

TEST_F(WorldTest, InsideABuildScopeComponentsAwakeWhenTheScopeCloses) {
  // A pointer, because the component is made inside the inner braces and used after both scopes
  // have closed.
  Recorder* r = nullptr;
  {
    World::BuildScope outer(w);
    {
      World::BuildScope inner(w);
      r = &w.create("o").addComponent<Recorder>(log, "r");
    }
    EXPECT_TRUE(log.empty()) << "an inner scope closing must not wake what the outer one holds";
    // A prefab hiding and showing its parts while it is built wakes nothing either.
    r->object().setActive(false);
    // Back to active before the outer scope closes. The toggling leaves no trace: afterwards there
    // is one awake and one enable, with no disable between them.
    r->object().setActive(true);
    EXPECT_TRUE(log.empty());
    r->value = 3;
  }
  EXPECT_EQ(log, (Strings{"r.awake", "r.enable"}));
  frames(1);
  EXPECT_EQ(r->seenAtStart, 3);
}

TEST_F(WorldTest, LateUpdatesRunAfterEveryUpdateOfTheFrame) {
  w.create("a").addComponent<Recorder>(log, "a");
  w.create("b").addComponent<Recorder>(log, "b");
  log.clear();
  frames(1);
  // start is not a pass of its own. It runs right before the component's first update, so a has
  // already updated when b starts, and a first update cannot count on later components having
  // started.
  EXPECT_EQ(log, (Strings{"a.start", "a.update", "b.start", "b.update", "a.late", "b.late"}));
}

// A component that adds another component to a new object while updating.
class Spawner : public Component {
 public:
  Spawner(Strings& log) : log_(log) {}
  void update() override {
    // Without this guard each frame would add another "late" object and the exact lists in the
    // test would not hold.
    if (done_) return;
    done_ = true;
    world().create("late").addComponent<Recorder>(log_, "late");
  }

 private:
  Strings& log_;
  bool done_ = false;
};

TEST_F(WorldTest, AComponentAddedDuringUpdateStartsInTheNextFrame) {
  w.create("s").addComponent<Spawner>(log);
  frames(1);
  // awake and enable ran in the middle of the update pass, but neither that pass nor the late pass
  // of the same frame picked up the new component.
  EXPECT_EQ(log, (Strings{"late.awake", "late.enable"}));
  frames(1);
  EXPECT_EQ(log, (Strings{"late.awake", "late.enable", "late.start", "late.update", "late.late"}));
}

TEST_F(WorldTest, AnObjectCreatedInactiveAwakesOnItsFirstActivation) {
  Object& o = w.create("o");
  o.setActive(false);
  // Adding to an inactive object runs no hook, not even awake. The component stays silent until
  // setActive(true).
  auto& r = o.addComponent<Recorder>(log, "r");
  frames(2);
  EXPECT_TRUE(log.empty());
  o.setActive(true);
  EXPECT_EQ(log, (Strings{"r.awake", "r.enable"}));
  frames(1);
  // seenAtStart begins at -1, so 0 proves that start ran and read the default value.
  EXPECT_EQ(r.seenAtStart, 0);
  EXPECT_EQ(log.back(), "r.late");
}

TEST_F(WorldTest, EnableAndDisableFollowActivityThroughParents) {
  Object& root = w.create("root");
  Object& mid = w.create("mid", &root);
  Object& leaf = w.create("leaf", &mid);
  // The leaf gets its recorder before its parent does. The steps still expect mid ahead of leaf,
  // so enable and disable follow the tree from the top down and not the order of creation.
  leaf.addComponent<Recorder>(log, "leaf");
  mid.addComponent<Recorder>(log, "mid");
  log.clear();

  struct Step {
    const char* what;
    std::function<void()> act;
    Strings expected;
  };
  // Each step continues from the state the one before it left, so they cannot be reordered. For
  // example, the leaf is switched off while root is inactive, which is why the return of root
  // enables mid alone.
  const Step steps[] = {
      {"the object itself turns off", [&] { leaf.setActive(false); }, {"leaf.disable"}},
      {"and on again", [&] { leaf.setActive(true); }, {"leaf.enable"}},
      {"a grandparent turns off", [&] { root.setActive(false); }, {"mid.disable", "leaf.disable"}},
      {"a child turns off under an inactive parent", [&] { leaf.setActive(false); }, {}},
      {"the grandparent comes back", [&] { root.setActive(true); }, {"mid.enable"}},
      {"the child comes back", [&] { leaf.setActive(true); }, {"leaf.enable"}},
      {"the component itself is disabled",
       [&] { leaf.getComponent<Recorder>()->setEnabled(false); },
       {"leaf.disable"}},
      {"a parent toggles while the component is off",
       [&] {
         // The leaf's object follows its parent, but its component was disabled in the step
         // before, so just mid reports the toggle.
         mid.setActive(false);
         mid.setActive(true);
       },
       {"mid.disable", "mid.enable"}},
      {"moved under an inactive parent",
       [&] {
         // The new parent has no recorder, so making it and turning it off logs nothing. The one
         // entry comes from mid losing its activity through the move.
         Object& off = w.create("off");
         off.setActive(false);
         mid.setParent(&off);
       },
       {"mid.disable"}},
  };
  for (const Step& s : steps) {
    // Cleared per step, so a hook that fires too often fails in the step that caused it.
    log.clear();
    s.act();
    EXPECT_EQ(log, s.expected) << s.what;
  }
}

TEST_F(WorldTest, ADisabledComponentGetsNoUpdates) {
  auto& r = w.create("o").addComponent<Recorder>(log, "r");
  // Disabled before its first frame, so start has not run yet.
  r.setEnabled(false);
  log.clear();
  frames(3);
  EXPECT_TRUE(log.empty());
  r.setEnabled(true);
  frames(1);
  // start was held back until the first frame in which the component is enabled, and awake is not
  // repeated.
  EXPECT_EQ(log, (Strings{"r.enable", "r.start", "r.update", "r.late"}));
}

// --- destruction ---

// Destroys its own object from update and then keeps using its own fields.
class SelfDestroyer : public Component {
 public:
  // Kept in the component's own memory, so writing it after destroy() touches the object that was
  // just destroyed.
  int after = 0;
  void update() override {
    world().destroy(object());
    after = 42;  // the memory must still be ours until the frame ends
  }
};

TEST_F(WorldTest, DestroyRemovesFromLookupsAtOnceAndFreesAtTheEndOfTheFrame) {
  Object& o = w.create("doomed");
  w.create("child", &o).addComponent<Recorder>(log, "child");
  o.addComponent<Recorder>(log, "parent");
  // The reference turns false as soon as destroy() returns, although the memory is freed later.
  ObjRef ref(&o);
  log.clear();
  w.destroy(o);
  EXPECT_EQ(w.find("doomed"), nullptr);
  EXPECT_EQ(w.find("child"), nullptr);
  EXPECT_EQ(w.findPath("doomed/child"), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_EQ(w.objectCount(), 0u);
  // Children go before their parent, the reverse of enabling, and each component is disabled
  // before it is destroyed. A child's hooks can therefore still rely on the parent's components.
  EXPECT_EQ(log, (Strings{"child.disable", "child.destroy", "parent.disable", "parent.destroy"}));
  frames(1);
  EXPECT_EQ(log.size(), 4u) << "a destroyed component must never update";
}

TEST_F(WorldTest, AComponentMayDestroyItsOwnObjectDuringUpdate) {
  // Created first, so its object is destroyed while "other" is still waiting for its update in the
  // same pass.
  w.create("self").addComponent<SelfDestroyer>();
  w.create("other").addComponent<Recorder>(log, "other");
  frames(1);
  EXPECT_EQ(w.find("self"), nullptr);
  EXPECT_EQ(log.back(), "other.late") << "the rest of the frame still ran";
  // Runs on past the point where the object is freed, which would bring out a list that still
  // points at it.
  frames(2);
}

// On destruction, destroys another object of the same tree (an effect it owned).
class TakesAlong : public Component {
 public:
  ObjRef other;
  void onDestroy() override {
    // An ObjRef is false once its object has been destroyed, so a target that is already gone is
    // not destroyed again.
    if (other) world().destroy(*other);
  }
};

TEST_F(WorldTest, OnDestroyMayDestroyASiblingOrTheParentBeingDestroyed) {
  // The first round has a destroy its sibling b while p is being taken down; the second has it
  // destroy p itself, which is already on its way out.
  for (bool parent : {false, true}) {
    Object& p = w.create("p");
    Object& a = w.create("a", &p);
    Object& b = w.create("b", &p);
    w.create("c", &p).addComponent<Recorder>(log, "c");
    a.addComponent<TakesAlong>().other = parent ? &p : &b;
    b.addComponent<Recorder>(log, "b");
    log.clear();
    w.destroy(p);
    EXPECT_EQ(w.objectCount(), 0u) << (parent ? "parent" : "sibling");
    // Exactly one: the nested call and the outer one both reach b, so destruction must neither
    // repeat the hooks nor skip them.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.destroy"), 1)
        << (parent ? "parent" : "sibling");
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.destroy"), 1)
        << (parent ? "parent" : "sibling");
    // Ends the frame so that this round's objects are freed before the same names are used again.
    frames(1);
  }
}

TEST_F(WorldTest, SomethingCreatedUnderAnObjectDestroyedThisFrameIsGoneToo) {
  Object& p = w.create("p");
  w.destroy(p);
  // The reference to p is still valid here because the memory lasts until the end of the frame.
  // The new child counts as destroyed from the start, so its recorder is not even woken.
  Object& late = w.create("late", &p);
  late.addComponent<Recorder>(log, "late");
  EXPECT_EQ(w.find("late"), nullptr);
  frames(2);  // freed with its parent; nothing may still point at it
  EXPECT_TRUE(log.empty());
}

TEST_F(WorldTest, SceneChangesDestroyOnlyRootsThatAreNotPersistent) {
  w.create("keep").setPersistent(true);
  // Not marked persistent itself; it survives because its root is.
  w.create("child", w.find("keep"));
  w.create("scenery");
  w.destroyNonPersistent();
  EXPECT_NE(w.find("keep"), nullptr);
  EXPECT_NE(w.find("child"), nullptr);
  EXPECT_EQ(w.find("scenery"), nullptr);
}

// --- look-ups ---

TEST_F(WorldTest, FindPathsByNameIndexAndRoot) {
  Object& panel = w.create("selPanel");
  Object& inner = w.create("panel", &panel);
  Object& grid = w.create("Grid", &inner);
  // Two children with the same name: the plain name gives the first, and "#1" is the way to reach
  // the second.
  Object& c0 = w.create("cell", &grid);
  Object& c1 = w.create("cell", &grid);
  Object& label = w.create("label", &c1);
  Object& other = w.create("Grid");  // same name elsewhere, without cells

  // Without a leading slash the first name may match at any depth; with one it has to be a root.
  // "#n" is a child index counted from zero, and an index that is out of range or not a number
  // gives null. "selPanel/panel/Grid/#1/label" goes down to the second cell and then to its label.
  const std::pair<const char*, Object*> cases[] = {
      {"selPanel", &panel},
      {"selPanel/panel/Grid/#0", &c0},
      {"selPanel/panel/Grid/#1/label", &label},
      {"Grid/#1", &c1},  // the first "Grid" whose rest of the path resolves
      {"Grid/cell", &c0},
      {"/Grid", &other},
      {"/selPanel/panel", &inner},
      {"/panel", nullptr},  // not a root
      {"selPanel/panel/Grid/#2", nullptr},
      {"selPanel/panel/Grid/#x", nullptr},
      {"selPanel/panel/Grid/#", nullptr},
      {"selPanel/panel/Grid/#-1", nullptr},
      {"selPanel//panel", &inner},
      {"nothing", nullptr},
      {"", nullptr},
  };
  for (auto [path, want] : cases) EXPECT_EQ(w.findPath(path), want) << path;
}

TEST_F(WorldTest, FindPrefersAnActiveObjectAmongSameNames) {
  Object& a = w.create("btnPray");
  Object& b = w.create("btnPray");
  EXPECT_EQ(w.find("btnPray"), &a);
  a.setActive(false);
  EXPECT_EQ(w.find("btnPray"), &b);
  b.setActive(false);
  // find() falls back to the first inactive match, while findActive() gives null. Code that needs
  // something visible has to use the latter.
  EXPECT_EQ(w.find("btnPray"), &a) << "an inactive one still answers when none is active";
  EXPECT_EQ(w.findActive("btnPray"), nullptr);
  EXPECT_EQ(w.findAll("btnPray").size(), 2u);
  // Renaming has to take effect in look-ups at once, under the old name as well as the new one.
  a.setName("renamed");
  EXPECT_EQ(w.findAll("btnPray").size(), 1u);
  EXPECT_EQ(w.find("renamed"), &a);
}

TEST_F(WorldTest, FindAllContainingWalksInTreeOrder) {
  Object& a = w.create("inst_a");
  w.create("inst_a1", &a);
  // Left out of the result although its parent matches: each object is judged by its own name.
  w.create("plain", &a);
  w.create("inst_b");
  std::vector<std::string> names;
  for (Object* o : w.findAllContaining("inst_")) names.push_back(o->name());
  EXPECT_EQ(names, (Strings{"inst_a", "inst_a1", "inst_b"}));
}

// --- hierarchy ---

TEST_F(WorldTest, SiblingIndexIsTheChildOrder) {
  Object& p = w.create("p");
  Object& a = w.create("a", &p);
  Object& b = w.create("b", &p);
  Object& c = w.create("c", &p);
  // The others move up by one, giving c, a, b, so "p/#2" is now b.
  c.setSiblingIndex(0);
  EXPECT_EQ(p.child(0), &c);
  EXPECT_EQ(p.child(1), &a);
  EXPECT_EQ(w.findPath("p/#2"), &b);
  // The order becomes c, b, a. The index is cut to the last place, so siblingIndex() reads 2 and
  // not 99.
  a.setSiblingIndex(99);  // past the end: last
  EXPECT_EQ(p.child(2), &a);
  EXPECT_EQ(a.siblingIndex(), 2u);
}

TEST_F(WorldTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  Object& from = w.create("from");
  from.setLocalPosition({1, 2, 3});
  from.setLocalEulerAngles({0, 30, 0});
  Object& to = w.create("to");
  to.setLocalPosition({-4, 0, 5});
  to.setLocalEulerAngles({10, 90, 0});
  to.setLocalScale({2, 2, 2});
  Object& o = w.create("o", &from);
  o.setLocalPosition({0.5f, 0, 1});
  o.setLocalEulerAngles({0, 45, 0});

  Vec3 wp = o.worldPosition(), fwd = o.forward();
  // With true the local values are worked out again so that the object stays put in the world. The
  // new parent is scaled by 2, so the local scale has to become 0.5 for the world scale to stay at
  // one.
  o.setParent(&to, true);
  EXPECT_EQ(o.parent(), &to);
  EXPECT_NEAR((o.worldPosition() - wp).length(), 0, 1e-4f);
  EXPECT_NEAR((o.forward() - fwd).length(), 0, 1e-4f);
  EXPECT_NEAR((o.lossyScale() - Vec3::one()).length(), 0, 1e-5f);

  Vec3 local = o.localPosition();
  o.setParent(&from, false);
  // With false the local numbers are carried over untouched, so they compare exactly, and the
  // object moves in the world instead.
  EXPECT_EQ(o.localPosition(), local);
  EXPECT_EQ(from.childCount(), 1u);
  EXPECT_EQ(to.childCount(), 0u);
}

TEST_F(WorldTest, AnObjectCannotBecomeItsOwnDescendant) {
  Object& a = w.create("a");
  Object& b = w.create("b", &a);
  a.setParent(&b);
  // The call is ignored and the tree stays as it was. A loop would cut both objects off from the
  // roots and leave a walk up the parents without an end.
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  a.setParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
}

// The per-type lists forEach keeps must follow every component added, disabled or freed.
TEST_F(WorldTest, ForEachSeesTheComponentsOfItsTypeAsTheyAreNow) {
  // Lists the names of the objects whose recorders forEach visits at this moment, so the same
  // question can be asked after each change.
  auto tags = [&] {
    Strings out;
    w.forEach<Recorder>([&](Recorder& r) { out.push_back(r.object().name()); });
    return out;
  };
  Object& a = w.create("a");
  a.addComponent<Recorder>(log, "a");
  w.create("plain");
  EXPECT_EQ(tags(), Strings{"a"});
  Object& b = w.create("b");
  auto& rb = b.addComponent<Recorder>(log, "b");
  EXPECT_EQ(tags(), (Strings{"a", "b"}));
  rb.setEnabled(false);
  // A disabled component is skipped, and it comes back once it is enabled again.
  EXPECT_EQ(tags(), Strings{"a"});
  rb.setEnabled(true);
  w.destroy(a);
  EXPECT_EQ(tags(), Strings{"b"}) << "gone at once, before the frame frees it";
  frames(1);
  EXPECT_EQ(tags(), Strings{"b"});
  int components = 0;
  // Asking for the base type visits components of derived types too. Only b's recorder is left, as
  // "plain" has none and a was destroyed.
  w.forEach<Component>([&](Component&) { ++components; });
  EXPECT_EQ(components, 1);
}

}  // namespace
}  // namespace kv
