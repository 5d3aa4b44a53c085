// The altar's models as the rules use them: every resource name the catalogues hold
// builds; tables carry exactly the slot anchors of their size, each tappable from the
// main camera; cups, frames, fruit, incense and candles have the parts and behaviours the
// ageing and placing code look up, built so the flame sits on the wick and the glowing
// tip on the stick; every model stands on its base and fits the room its slot gives it;
// and a furnished altar stays within the frame's drawing budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/models/kit/footprints.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/catalogue.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/food_rot_behavior.h"
#include "game/altar/incense_stick_behavior.h"
#include "game/scenes/lucky_cat_arm_behavior.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

using models::footprint;
using models::Item;
using models::kTableTop;

// Built once, on the first call, and then shared by the tests. The lambda is there because
// `build()` fills an object in place, while the static itself has to be const so that no test can
// change what the next one reads.
const game::Catalogues& catalogues() {
  static const game::Catalogues c = [] {
    game::Catalogues built;
    built.build();
    return built;
  }();
  return c;
}

// The slots each table size carries, as the rules fill them.
const std::map<int, std::vector<std::string>>& slotsBySize() {
  // The key is the table size, 1 to 5, which the tests turn into the letters `a` to `e` at the end
  // of a table's resource name. `at()` throws for a size outside that range. The lists are grouped
  // by kind and not sorted, so a comparison has to sort a copy first.
  static const std::map<int, std::vector<std::string>> m = {
      {1, {"mainStatue1", "drink1", "incense_holder1", "candle1"}},
      {2, {"mainStatue1", "offering1", "drink1", "incense_holder1", "candle1"}},
      {3,
       {"mainStatue1", "extra1", "extra2", "offering1", "offering2", "drink1", "drink2",
        "incense_holder1", "candle1", "candle2"}},
      {4,
       {"mainStatue1", "extra1", "extra2", "offering1", "offering2", "offering3", "drink1",
        "drink2", "drink3", "incense_holder1", "candle1", "candle2"}},
      {5, {"mainStatue1",     "mainStatue2",     "mainStatue3",     "extra1",    "extra2",
           "offering1",       "offering2",       "offering3",       "offering4", "offering5",
           "drink1",          "drink2",          "drink3",          "drink4",    "drink5",
           "incense_holder1", "incense_holder2", "incense_holder3", "candle1",   "candle2"}},
  };
  return m;
}

// Matches whole names only: `drink5` counts because size 5 has it, `drink6` does not. The four
// names in the last line are not slots of a table but are reserved in the same way.
bool isSlotName(std::string_view n) {
  for (const auto& [size, slots] : slotsBySize())
    if (std::find(slots.begin(), slots.end(), n) != slots.end()) return true;
  return n == "table" || n == "scene" || n == "donationbox" || n == "godRays";
}

// Drops the digits at the end, so `incense_holder3` becomes `incense_holder` and a name without
// digits comes back unchanged. The cast matters because `isdigit` is undefined for a negative
// `char`.
std::string slotKind(std::string_view slot) {
  std::string s(slot);
  while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

// Starts inside out, with `lo` far above `hi`, so the first point added becomes both corners:
// adding (1, 2, 3) gives `lo` = `hi` = (1, 2, 3). `empty()` need only look at x because `add`
// moves the three axes together.
struct Box {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  bool empty() const { return lo.x > hi.x; }
  void add(Vec3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
};

// The world bounds of everything the subtree draws.
Box drawnBounds(const Object& root) {
  std::vector<MeshRenderer*> rs;
  root.getComponentsInChildren(rs);
  Box b;
  for (MeshRenderer* r : rs) {
    // A renderer without vertices adds nothing, so a subtree that has no others returns the
    // inside-out box, which `empty()` reports.
    if (!r->mesh || r->mesh->positions.empty()) continue;
    // Each vertex goes through the world matrix, not just the corners of the mesh's box, so a
    // rotated part gets tight bounds. The result includes the anchor's position: a test that reads
    // it as the model's own reach needs the anchor at the world origin.
    Mat4 m = r->object().worldMatrix();
    for (const Vec3& p : r->mesh->positions) b.add(m.transformPoint(p));
  }
  return b;
}

// The model placed the way the rules place one: under an anchor, at the anchor.
Object* place(ArtScene& s, std::string_view name, Object& anchor) {
  Object* o = s.engine().resources().instantiate(name, &anchor);
  // Only the position is reset; a rotation or scale built into the model's root stays. A null
  // result is passed on, so callers assert on it before use.
  if (o) o->setLocalPosition({0, 0, 0});
  return o;
}

TEST(AltarModels, EveryNameTheCataloguesUseBuildsAModel) {
  ArtScene s;
  Object& anchor = s.world().create("anchor");
  std::set<std::string> names;
  // The set drops repeated names, so the count below is of distinct models.
  for (const std::string& n : game::catalogueModelNames(catalogues())) names.insert(n);
  // The sum is 339, one term for each group of models. It has to change together with the
  // catalogues, and it catches a group that silently lost or gained a row. The `u` on the first
  // term makes the whole sum unsigned, like `size()`.
  EXPECT_EQ(names.size(), 70u + 40 + 34 + 23 + 22 + 35 + 2 + 52 + 23 + 38);
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    // Asked before placing, so that an unregistered name is told apart from a registered one that
    // fails to build.
    ASSERT_TRUE(s.engine().resources().hasPrefab(n));
    Object* o = place(s, n, anchor);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(drawnBounds(*o).empty()) << "draws nothing";
    // Names the rules find anywhere in the scene must only be the table's anchors.
    bool isTable = n.starts_with("inst_table");
    // Walks the whole subtree with an explicit stack, since a clashing name would do harm at any
    // depth and not just among the direct children.
    std::vector<const Object*> stack{o};
    while (!stack.empty()) {
      const Object* x = stack.back();
      stack.pop_back();
      // The model's own root is exempt from the name checks; what matters is what it brings along
      // beneath it.
      if (x != o) {
        EXPECT_NE(x->name(), "scene");
        EXPECT_NE(x->name(), "table");
        // A table is let off this check because its anchors must bear exactly these names.
        if (!isTable) {
          EXPECT_FALSE(isSlotName(x->name())) << x->path();
        }
        // Searches within the name, so `inst_obj2` fails as well. Placed models are renamed to
        // `inst_obj`, as the furnished altar test below does, and a part carrying that text could
        // be taken for one.
        EXPECT_EQ(x->name().find("inst_obj"), std::string::npos) << x->path();
      }
      for (const auto& c : x->children()) stack.push_back(c.get());
    }
    s.world().destroy(*o);
  }
  // Looked at once, after the loop, so it covers whatever any of the builds wrote to the log.
  EXPECT_FALSE(s.engine().log().contains("missing"));
}

TEST(AltarModels, TablesCarryTheAnchorsOfTheirSizeWithColliders) {
  ArtScene s;
  Object* table = s.find("table");
  ASSERT_NE(table, nullptr);
  for (int w = 1; w <= 8; ++w)
    for (int size = 1; size <= 5; ++size) {
      // `'a' + size - 1` is an int, and the cast turns it back into a letter: `w` = 2 and `size` =
      // 3 give `inst_table2c`.
      const std::string name = "inst_table" + std::to_string(w) + static_cast<char>('a' + size - 1);
      SCOPED_TRACE(name);
      Object* t = place(s, name, *table);
      ASSERT_NE(t, nullptr);
      std::vector<std::string> anchors;
      // Direct children with a box collider are taken as the slot anchors; other children, such as
      // parts of the table, are passed over. A collider on such a part would therefore show up
      // here as an unwanted slot.
      for (const auto& c : t->children())
        if (c->getComponent<BoxCollider>()) anchors.push_back(c->name());
      // A copy, because the shared map must keep its order. Comparing sorted lists instead of sets
      // also catches an anchor that is there twice.
      std::vector<std::string> want = slotsBySize().at(size);
      std::sort(anchors.begin(), anchors.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(anchors, want);
      const Box whole = drawnBounds(*t);
      EXPECT_NEAR(whole.lo.y, 0, 0.002f) << "a table stands on the floor";
      for (const std::string& slot : want) {
        Object* a = t->findChild(slot);
        ASSERT_NE(a, nullptr) << slot;
        auto* box = a->getComponent<BoxCollider>();
        EXPECT_GT(box->size.x * box->size.y * box->size.z, 0) << slot;
        Vec3 p = a->worldPosition();
        // The small allowance is for rounding, as an anchor may lie exactly at the height of the
        // table top.
        EXPECT_GE(p.y, kTableTop - 1e-4f) << slot << " below the table top";
        // The absolute value is held against the high side alone, which relies on the table being
        // centred on the origin in x and z.
        EXPECT_LE(std::abs(p.x), whole.hi.x) << slot << " off the table";
        EXPECT_LE(std::abs(p.z), whole.hi.z) << slot << " off the table";
      }
      s.world().destroy(*t);
    }
}

TEST(AltarModels, SlotsAreLaidOutAsAnAltarAndEachCanBeTappedFromTheMainCamera) {
  ArtScene s;
  Object* table = s.find("table");
  Camera* cam = s.engine().mainCamera();
  ASSERT_NE(cam, nullptr);
  for (int size = 1; size <= 5; ++size) {
    SCOPED_TRACE(size);
    Object* t = place(s, "inst_table1" + std::string(1, static_cast<char>('a' + size - 1)), *table);
    ASSERT_NE(t, nullptr);
    // The viewer is on the side of low z, so the frontmost statue is the one with the smallest z.
    // `statueHalfWidth` is the greatest distance of a statue's anchor from the middle, not the
    // width of a statue.
    float frontmostStatue = 1e9f, statueHalfWidth = 0, statueY = 0;
    std::vector<Object*> anchors;
    for (const auto& c : t->children())
      if (c->getComponent<BoxCollider>()) anchors.push_back(c.get());
    // A pass of its own, because the checks in the next loop compare every other slot with the
    // statues and need the final values, whatever order the children come in.
    for (Object* a : anchors)
      if (slotKind(a->name()) == "mainStatue") {
        frontmostStatue = std::min(frontmostStatue, a->worldPosition().z);
        statueHalfWidth = std::max(statueHalfWidth, std::abs(a->worldPosition().x));
        statueY = a->worldPosition().y;
      }
    EXPECT_GT(statueY, kTableTop + 0.03f) << "statues stand raised";
    for (Object* a : anchors) {
      const std::string kind = slotKind(a->name());
      const Vec3 p = a->worldPosition();
      if (kind == "offering" || kind == "drink" || kind == "incense_holder" || kind == "candle") {
        EXPECT_LT(p.z, frontmostStatue) << a->name() << " stands behind a statue";
      }
      // Extras stand to the left or right, beyond the outermost statue: with statues at x = -0.5,
      // 0 and 0.5 an extra needs an absolute x above 0.75.
      if (kind == "extra") {
        EXPECT_GT(std::abs(p.x), statueHalfWidth + 0.25f) << a->name();
      }
      // Somewhere on what stands there (its middle, its upper part, its top) a tap from
      // the main camera meets this slot's collider first.
      auto* box = a->getComponent<BoxCollider>();
      Vec3 eye = cam->object().worldPosition();
      std::string reached;
      bool tappable = false;
      // Fractions of the collider's height, counted up from its centre, where 0.5 would be the top
      // face. For a box 0.2 high the targets lie 0, 0.06 and 0.09 above the centre, all still
      // inside it.
      for (float up : {0.f, 0.3f, 0.45f}) {
        Vec3 target = a->worldMatrix().transformPoint(box->center + Vec3{0, box->size.y * up, 0});
        auto hit = raycast(s.world(), Ray{eye, (target - eye).normalized()}, 100);
        // The ray is aimed at a point inside this slot's own box, so it has to meet something, be
        // it this collider or one in front of it.
        ASSERT_TRUE(hit.has_value()) << a->name();
        // One of the three points is enough: a slot at the back may have its lower part hidden by
        // what stands before it.
        tappable = tappable || hit->object == a;
        // Kept for the failure message, which then names the colliders that were in the way.
        reached += hit->object->name() + " ";
      }
      EXPECT_TRUE(tappable) << a->name() << ": taps on it reach " << reached;
    }
    // No two slots' colliders overlap, or a tap would pick by chance.
    for (size_t i = 0; i < anchors.size(); ++i)
      for (size_t j = i + 1; j < anchors.size(); ++j) {
        // Gives the low and high corners in world space. Only the centre goes through the world
        // matrix and the size is used as it is, which fits anchors that are neither rotated nor
        // scaled.
        auto box = [](Object* a) {
          auto* b = a->getComponent<BoxCollider>();
          Vec3 c = a->worldMatrix().transformPoint(b->center);
          return std::pair{c - b->size * 0.5f, c + b->size * 0.5f};
        };
        auto [alo, ahi] = box(anchors[i]);
        auto [blo, bhi] = box(anchors[j]);
        // Boxes overlap only if their ranges do on all three axes. The comparisons are strict, so
        // colliders that merely share a face pass.
        bool overlap = alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y &&
                       alo.z < bhi.z && blo.z < ahi.z;
        EXPECT_FALSE(overlap) << anchors[i]->name() << " and " << anchors[j]->name();
      }
    s.world().destroy(*t);
  }
}

TEST(AltarModels, TheBiggestTableFitsTheNarrowViewOfAPortraitScreen) {
  ArtScene s(720, 1280);
  Object* t = place(s, "inst_table8e", *s.find("table"));
  ASSERT_NE(t, nullptr);
  Camera* cam = s.engine().mainCamera();
  const Box b = drawnBounds(*t);
  for (int c = 0; c < 8; ++c) {
    // The three low bits of `c` choose low or high for x, y and z. For example `c` = 5 has bits 1
    // and 4 set and gives high x, low y and high z.
    Vec3 corner{c & 1 ? b.hi.x : b.lo.x, c & 2 ? b.hi.y : b.lo.y, c & 4 ? b.hi.z : b.lo.z};
    Vec3 sp = cam->worldToScreenPoint(corner);
    // Only the width is tested, as that is the tight side of a portrait screen. If the eight
    // corners are within it, so is everything the box encloses.
    EXPECT_GE(sp.x, 0) << "corner " << c;
    EXPECT_LE(sp.x, 720) << "corner " << c;
    // A corner behind the camera could also come out with an x within the screen, so its depth is
    // checked too.
    EXPECT_GT(sp.z, 0);
  }
}

// `root` is whatever `place` returned, null included, so that the test can name the model that
// failed.
struct Placed {
  std::string name;
  Object* root;
};

// The models stay in the world together at the same spot. That does not disturb the measurements,
// because `drawnBounds` looks at one subtree at a time.
std::vector<Placed> placeAll(ArtScene& s, std::string_view prefix, Object& anchor) {
  std::vector<Placed> out;
  for (const std::string& n : game::catalogueModelNames(catalogues()))
    if (n.starts_with(prefix)) out.push_back({n, place(s, n, anchor)});
  return out;
}

TEST(AltarModels, CupsHoldALiquidThatTheRulesCanColourAndLower) {
  ArtScene s;
  Object& anchor = s.world().create("drink1");
  for (auto [name, cup] : placeAll(s, "inst_cup", anchor)) {
    SCOPED_TRACE(name);
    ASSERT_NE(cup, nullptr);
    auto* behaviour = cup->getComponent<game::CupBehavior>();
    ASSERT_NE(behaviour, nullptr);
    Object* volume = cup->findChild("liquid_volume");
    ASSERT_NE(volume, nullptr);
    // The part found by name and the one the behaviour refers to must be the same object, or the
    // two ways of reaching the liquid would act on different parts.
    EXPECT_EQ(behaviour->liquid.get(), volume);
    EXPECT_GE(behaviour->liquidSizeWidth, game::CupBehavior::kMinWidth)
        << "the narrowest liquid would be wider than the full one";
    for (const char* part : {"glass_liquid", "refraction"}) {
      Object* o = volume->findChild(part);
      ASSERT_NE(o, nullptr) << part;
      auto* r = o->getComponent<MeshRenderer>();
      ASSERT_NE(r, nullptr) << part;
      EXPECT_TRUE(r->material.isTransparent()) << part << ": a drink is seen through";
    }
    // The liquid stays inside the cup at every level the behaviour gives it: full, and
    // nearly dry at its narrowest.
    const Box cupBox = drawnBounds(*cup->findChild("cup"));
    // The pairs are shares of the model's own full width and height, and the scale is their
    // product: with a `liquidSizeHeight` of 2 the second pair gives a y scale of 0.2. The cup's
    // bounds were taken from its `cup` part alone, so the liquid cannot widen what it is measured
    // against.
    for (auto [w, h] : {std::pair{1.f, 1.f}, {game::CupBehavior::kMinWidth, 0.1f}}) {
      volume->setLocalScale({w * behaviour->liquidSizeWidth, h * behaviour->liquidSizeHeight,
                             w * behaviour->liquidSizeWidth});
      const Box liquid = drawnBounds(*volume);
      EXPECT_LT(liquid.hi.x, cupBox.hi.x);
      EXPECT_LT(liquid.hi.y, cupBox.hi.y) << "the liquid rises over the rim";
      EXPECT_GT(liquid.lo.y, 0.003f) << "the liquid starts below the cup's floor";
    }
  }
}

TEST(AltarModels, PictureFramesShowThePictureDirectlyUnderTheirRoot) {
  ArtScene s;
  Object& anchor = s.world().create("mainStatue1");
  for (const char* name : {"inst_picture_1", "inst_extra_picture_1"}) {
    Object* frame = place(s, name, anchor);
    ASSERT_NE(frame, nullptr);
    // Looked up by path, from the anchor through the frame to the picture. This works only while
    // the placed frame keeps its resource name and no other node lies between it and the picture.
    Object* picture = s.world().findPath("mainStatue1/" + std::string(name) + "/picture");
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->parent(), frame);
    auto* r = picture->getComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->material.texture, nullptr) << "an empty frame shows a picture of its own";
    // The picture faces the viewer.
    Vec3 normal = picture->worldMatrix().transformVector(r->mesh->normals.at(0)).normalized();
    // The viewer looks from low z, so the normal must point towards negative z. For a unit vector,
    // -0.9 allows a tilt of about 26 degrees.
    EXPECT_LT(normal.z, -0.9f);
    s.world().destroy(*frame);
  }
}

TEST(AltarModels, FruitAndFlowersArePiecesThatWitherWithoutTurningSeeThrough) {
  ArtScene s;
  Object& anchor = s.world().create("offering1");
  const auto& offerings = catalogues().offerings;
  for (const game::Offering& row : offerings) {
    SCOPED_TRACE(row.prefabname);
    Object* fruit = place(s, row.prefabname, anchor);
    ASSERT_NE(fruit, nullptr);
    auto* rot = fruit->getComponent<game::FoodRotBehavior>();
    ASSERT_NE(rot, nullptr);
    // Every direct child has to be a drawn piece with its own renderer; a grouping node between
    // the root and the pieces would fail below.
    ASSERT_GT(fruit->childCount(), 0u);
    for (const auto& piece : fruit->children()) {
      auto* r = piece->getComponent<MeshRenderer>();
      ASSERT_NE(r, nullptr) << piece->name();
      // White leaves the texture as it is. A colour set here by the model would be lost as soon as
      // the behaviour writes its tint.
      EXPECT_EQ(r->material.color, (Color{1, 1, 1, 1})) << "its colour belongs to the tint";
      EXPECT_NE(r->material.texture, nullptr) << "the colour comes from the texture";
    }
    rot->setRot();  // writes the tint with an alpha of 0
    for (const auto& piece : fruit->children())
      EXPECT_FALSE(piece->getComponent<MeshRenderer>()->material.isTransparent());
    // It lies on the plate: on the plate's floor, within the largest plate of its size.
    const Box b = drawnBounds(*fruit);
    EXPECT_GE(b.lo.y, models::kPlateFloor - 0.004f);
    // The largest of the four is the farthest reach from the centre along x or z: bounds from -0.2
    // to 0.15 in x count as 0.2. The corners of the box are not measured, so a round model is not
    // judged by its diagonal.
    EXPECT_LE(std::max({-b.lo.x, b.hi.x, -b.lo.z, b.hi.z}), models::plateRadius(row.size))
        << "wider than the plates that hold it";
    // The plate's footprint height covers the plate and what lies on it, not the dish alone, which
    // is held to a much lower limit further down.
    EXPECT_LE(b.hi.y, footprint(Item::Plate).height);
    s.world().destroy(*fruit);
  }
}

TEST(AltarModels, IncenseSticksBurnDownWithTheirTipOnTop) {
  ArtScene s;
  Object& anchor = s.world().create("incense_holder1");
  for (auto [name, set] : placeAll(s, "inst_incense", anchor)) {
    SCOPED_TRACE(name);
    ASSERT_NE(set, nullptr);
    ASSERT_GT(set->childCount(), 0u);
    for (const auto& stick : set->children()) {
      auto* b = stick->getComponent<game::IncenseStickBehavior>();
      ASSERT_NE(b, nullptr) << stick->name();
      ASSERT_TRUE(b->incense && b->flame && b->smoke);
      // The three parts must be siblings directly under the stick. Were the tip or the smoke a
      // child of the body, shrinking the body would squash and move it as well.
      for (Object* part : {b->incense.get(), b->flame.get(), b->smoke.get()})
        EXPECT_EQ(part->parent(), stick.get());
      EXPECT_NE(b->smoke->getComponent<ParticleEmitter>(), nullptr);
      auto* body = b->incense->getComponentInChildren<MeshRenderer>();
      ASSERT_NE(body, nullptr);
      EXPECT_NE(b->flame->getComponentInChildren<MeshRenderer>(), nullptr) << "the tip glows";
      // At full height and at a tenth, the tip sits on the top of the body.
      for (float f : {1.f, 0.1f}) {
        // The stick's body shrinks along y while its width stays the same; the candle below does
        // so along z.
        b->incense->setLocalScale(
            {b->incenseSizeWidth, f * b->incenseSizeHeight, b->incenseSizeWidth});
        b->flame->setLocalPosition({0, f * game::IncenseStickBehavior::kTipHeight, 0});
        // Worked out from the mesh and the scale, in the stick's own space, so it can be compared
        // with the tip's local position. It takes the body's foot to be at the stick's origin.
        // Passing at both heights ties the mesh height times `incenseSizeHeight` to `kTipHeight`.
        const float top = body->mesh->bounds().second.y * f * b->incenseSizeHeight;
        EXPECT_NEAR(top, b->flame->localPosition().y, 0.002f) << "at " << f;
      }
      // Burnt out, the stick goes; at a tenth it is still there.
      EXPECT_LE(0.01f * b->incenseSizeHeight, b->minYScale);
      // Together the two checks place `minYScale` from 1% up to, but not including, 10% of the
      // full scale: for an `incenseSizeHeight` of 1, from 0.01 to just under 0.1.
      EXPECT_GT(0.1f * b->incenseSizeHeight, b->minYScale);
    }
  }
}

TEST(AltarModels, CandlesBurnDownWithTheFlameOnTheWick) {
  ArtScene s;
  Object& anchor = s.world().create("candle1");
  for (auto [name, candle] : placeAll(s, "inst_candle", anchor)) {
    SCOPED_TRACE(name);
    ASSERT_NE(candle, nullptr);
    auto* b = candle->getComponent<game::CandleBehavior>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->candle && b->flame);
    // The flame hangs from the root and not from the body, so that the body's shrinking scale does
    // not flatten it.
    EXPECT_EQ(b->flame->parent(), candle);
    auto* body = b->candle->getComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr) << "the body's own material takes the burnt-down tiling";
    auto* flame = b->flame->getComponentInChildren<MeshRenderer>();
    ASSERT_NE(flame, nullptr);
    EXPECT_TRUE(flame->material.additive || flame->material.emission.w > 0) << "the flame glows";
    EXPECT_NE(b->flame->getComponentInChildren<Light>(), nullptr) << "and lights the altar";
    // Full, at a tenth (a stub that still burns) and spent (no flame).
    for (float f : {1.f, 0.1f}) {
      // The candle's length runs along the body's z axis, so z takes the height and x and y the
      // width. A body modelled along y would get thinner here instead of shorter.
      b->candle->setLocalScale({b->candleSizeWidth, b->candleSizeWidth, f * b->candleSizeHeight});
      // The flame's height is the body's z scale divided by 20: with a `candleSizeHeight` of 4 it
      // sits at 0.2 when full and at 0.02 at a tenth. The body must be modelled so that its top
      // lands there at any scale.
      b->flame->setLocalPosition({0, f * b->candleSizeHeight / 20.f, 0});
      const Box wax = drawnBounds(*b->candle);
      const Box fire = drawnBounds(*b->flame);
      // Compares the lowest point of the flame with the highest point of the body, both as drawn,
      // so the flame's own mesh has to start at its origin.
      EXPECT_NEAR(fire.lo.y, wax.hi.y, 0.004f) << "at " << f << " the flame floats or sinks";
      EXPECT_LT(wax.hi.y - wax.lo.y, footprint(Item::Candle).height);
    }
    EXPECT_LE(0.01f * b->candleSizeHeight, b->minZScale) << "a spent candle would still burn";
    EXPECT_GT(0.1f * b->candleSizeHeight, b->minZScale) << "a candle at a tenth would be out";
  }
}

TEST(AltarModels, TheLuckyCatWavesAnArmOfItsOwn) {
  ArtScene s;
  Object& anchor = s.world().create("extra1");
  Object* cat = place(s, "inst_extra1", anchor);
  ASSERT_NE(cat, nullptr);
  auto* arm = cat->getComponentInChildren<game::LuckyCatArmBehavior>();
  ASSERT_NE(arm, nullptr);
  // If the behaviour sat on the root, the whole cat would swing and not just its arm.
  EXPECT_NE(&arm->object(), cat);
  EXPECT_NE(arm->object().getComponentInChildren<MeshRenderer>(), nullptr) << "the arm is drawn";
  std::vector<MeshRenderer*> all;
  cat->getComponentsInChildren(all);
  EXPECT_GE(all.size(), 2u) << "the arm is a part apart from the body";
  const Quat before = arm->object().localRotation();
  // Half a second is about 30 frames, and the arm must not be back at its starting angle at the
  // end of them.
  s.step(0.5);
  EXPECT_NE(arm->object().localRotation(), before) << "it beckons";
}

// Where each family's models must fit: the room of their slot on the table.
TEST(AltarModels, EveryModelStandsOnItsBaseAndFitsItsSlot) {
  ArtScene s;
  Object& anchor = s.world().create("anchor");
  // An `ASSERT` inside the lambda leaves only the lambda, so one model that fails to build does
  // not keep the remaining ones from being checked. The anchor is at the origin, which is why the
  // bounds can be read as radius and height.
  auto check = [&](const std::string& name, float radius, float height) {
    SCOPED_TRACE(name);
    Object* o = place(s, name, anchor);
    ASSERT_NE(o, nullptr);
    const Box b = drawnBounds(*o);
    EXPECT_NEAR(b.lo.y, 0, 0.006f) << "it floats or sinks into the table";
    EXPECT_LE(std::max({-b.lo.x, b.hi.x, -b.lo.z, b.hi.z}), radius) << "too wide for its place";
    EXPECT_LE(b.hi.y, height) << "too tall";
    s.world().destroy(*o);
  };
  for (const game::Upgrade& u : catalogues().upgrades) {
    switch (u.type) {
      case game::kTypeMainStatue:
        // The halo may reach a little past the base.
        check(u.prefabname, footprint(Item::Statue).radius + 0.04f, footprint(Item::Statue).height);
        break;
      case game::kTypeExtra:
        check(u.prefabname, footprint(Item::Extra).radius, footprint(Item::Extra).height);
        break;
      case game::kTypePlate:
        // The limit grows with the plate's size, using the same radius that the offerings were
        // held to above, so an offering and a plate of equal size fit each other.
        check(u.prefabname, models::plateRadius(u.size), 0.05f);
        break;
      case game::kTypeCup:
        check(u.prefabname, footprint(Item::Cup).radius, footprint(Item::Cup).height);
        break;
      case game::kTypeIncenseHolder:
        check(u.prefabname, models::censerRadius(u.size) * 1.25f, footprint(Item::Censer).height);
        break;
      // Upgrades of other types have no slot footprint to be held against and are passed over.
      default:
        break;
    }
  }
  for (const game::Candle& c : catalogues().candles)
    check(c.prefabname, footprint(Item::Candle).radius, footprint(Item::Candle).height);
}

// What one frame draws for the whole furnished altar: every renderer once (and once more
// into the shadow map if it casts one), every emitter once.
TEST(AltarModels, AFurnishedAltarDrawsWithinItsShareOfTheFrame) {
  ArtScene s;
  Object* table = s.find("table");
  Object* t = place(s, "inst_table8e", *table);
  ASSERT_NE(t, nullptr);
  t->setName("inst_obj");
  // Hangs a model on a slot and gives it the name it goes by once placed. A slot can hold two
  // models, such as a plate and its offering, and the second gets a name of its own so that the
  // two can be told apart.
  auto put = [&](const char* slot, const std::string& model, const char* as = "inst_obj") {
    Object* a = t->findChild(slot);
    ASSERT_NE(a, nullptr) << slot;
    Object* o = place(s, model, *a);
    ASSERT_NE(o, nullptr) << model;
    o->setName(as);
  };
  for (int i = 1; i <= 3; ++i) put(("mainStatue" + std::to_string(i)).c_str(), "inst_greentara7");
  put("extra1", "inst_extra1");
  put("extra2", "inst_extra_guanyin4");
  for (int i = 1; i <= 5; ++i) {
    std::string slot = "offering" + std::to_string(i);
    // The dish and the flower share one anchor, and both are set to its position; the flower
    // clears the dish only because it is modelled from the height of the plate's floor.
    put(slot.c_str(), "inst_dish34");
    put(slot.c_str(), "inst_offering_flower11c", "inst_offering");
    put(("drink" + std::to_string(i)).c_str(), "inst_cup23");
  }
  for (int i = 1; i <= 3; ++i) {
    std::string slot = "incense_holder" + std::to_string(i);
    put(slot.c_str(), "inst_censer19");
    put(slot.c_str(), "inst_incense20", "inst_incense");
  }
  for (int i = 1; i <= 2; ++i)
    put(("candle" + std::to_string(i)).c_str(), "inst_candle38", "inst_candle");
  // Everything freshly offered, as the placing code leaves it.
  const int32_t now = static_cast<int32_t>(s.engine().clock().now());
  // Generic, because the four behaviour types have these two fields in common. The end lies 3600
  // past the start, far beyond the single second stepped below, so nothing is counted in a
  // burnt-out state.
  auto live = [now](auto* b) {
    b->timeCreated = now;
    b->timeWillEnd = now + 3600;
  };
  std::vector<game::CupBehavior*> cups;
  std::vector<game::IncenseStickBehavior*> sticks;
  std::vector<game::CandleBehavior*> candles;
  std::vector<game::FoodRotBehavior*> fruit;
  t->getComponentsInChildren(cups);
  t->getComponentsInChildren(sticks);
  t->getComponentsInChildren(candles);
  t->getComponentsInChildren(fruit);
  for (auto* b : cups) live(b);
  for (auto* b : sticks) live(b);
  for (auto* b : candles) live(b);
  for (auto* b : fruit) live(b);
  // Lets the behaviours and emitters run first, so the count is of the altar in use and not of the
  // models as built.
  s.step(1);
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleEmitter*> emitters;
  t->getComponentsInChildren(renderers);
  t->getComponentsInChildren(emitters);
  int draws = 0;
  for (MeshRenderer* r : renderers) {
    if (!r->object().activeInHierarchy()) continue;
    // An opaque renderer that casts a shadow counts twice and a transparent one once, whatever its
    // shadow flag says: 30 opaque casters and 10 transparent parts make 70.
    draws += 1 + (r->castShadow && !r->material.isTransparent() ? 1 : 0);
  }
  for (ParticleEmitter* e : emitters) draws += e->object().activeInHierarchy() ? 1 : 0;
  // The scene around it and the interface share the rest of the frame's 150.
  EXPECT_LE(draws, 100);
  // Printed on success too, so a rise towards the limit shows before it is reached. The renderer
  // and emitter totals include inactive ones, which the draw count leaves out.
  std::cout << "furnished altar: " << renderers.size() << " renderers, " << emitters.size()
            << " emitters, " << draws << " draw calls with shadows\n";
}

}  // namespace
}  // namespace kv::art::test
