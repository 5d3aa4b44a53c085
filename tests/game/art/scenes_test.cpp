// The thirteen environments as the game loads them: each builds its gems under the names
// the game saves them by, every gem can be found by turning a camera where it stands
// (seen past the scenery, tapped by a ray that reaches it, in a part of the screen the
// interface leaves free) yet not all of them are in view at the start, the tutorial's gem
// is easy to find once the camera turns to it, each scene sets both lights, and none
// spends more than its share of draw calls or per-frame work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/scenes/scenes.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "game/activities/hidden_gem_clicked.h"
#include "game/interaction/camera_input_behavior.h"
#include "game/scenes/flag_wave.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

constexpr int kGems[kSceneCount] = {10, 10, 10, 10, 10, 10, 15, 15, 15, 15, 15, 20, 25};
constexpr float kTapReach = 100;  // the farthest a tap's ray goes

std::string gemName(int j, int scene) {
  return "game_gem_" + std::to_string(j) + "_" + sceneName(scene);
}

void load(ArtScene& s, int scene) {
  auto l = s.engine().loadScene(sceneName(scene));
  for (int i = 0; i < 120 && !l->done; ++i) s.engine().step(1.0 / 60);
  ASSERT_TRUE(l->done);
  ASSERT_TRUE(l->found) << sceneName(scene);
}

// The opaque scenery as world-space triangles, for telling whether a gem can be seen.
struct Occluders {
  std::vector<Vec3> corners;  // three per triangle

  explicit Occluders(Object& root) {
    std::vector<MeshRenderer*> all;
    root.getComponentsInChildren(all);
    for (MeshRenderer* r : all) {
      if (!r->mesh || r->material.isTransparent() || !r->object().activeInHierarchy()) continue;
      if (r->object().getComponent<game::hiddenGemClicked>()) continue;
      if (r->object().name() == "sky") continue;
      const Mat4 m = r->object().worldMatrix();
      const Mesh& mesh = *r->mesh;
      for (uint32_t i : mesh.indices) corners.push_back(m.transformPoint(mesh.positions[i]));
    }
    // The furnished altar stands at the origin: a size-5 table with its statues fills about
    // this much, and its slots take the taps there.
    addBox({-2.f, 0, -1.3f}, {2.f, 2.8f, 1.3f});
  }
  void addBox(Vec3 lo, Vec3 hi) {
    Mesh box = Mesh::box(hi - lo);
    const Mat4 m = Mat4::translation((lo + hi) * 0.5f);
    for (uint32_t i : box.indices) corners.push_back(m.transformPoint(box.positions[i]));
  }
  // Whether anything lies on the segment between the two points (their ends excepted).
  bool blocked(Vec3 from, Vec3 to) const {
    const Vec3 d = to - from;
    const float len = d.length();
    const Vec3 dir = d / len;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
      const Vec3 e1 = corners[i + 1] - corners[i], e2 = corners[i + 2] - corners[i];
      const Vec3 p = cross(dir, e2);
      const float det = dot(e1, p);
      if (std::fabs(det) < 1e-9f) continue;
      const float inv = 1 / det;
      const Vec3 t = from - corners[i];
      const float u = dot(t, p) * inv;
      if (u < 0 || u > 1) continue;
      const Vec3 q = cross(t, e1);
      const float v = dot(dir, q) * inv;
      if (v < 0 || u + v > 1) continue;
      const float at = dot(e2, q) * inv;
      if (at > 0.02f && at < len - 0.05f) return true;
    }
    return false;
  }
};

// The gem seen from a camera point: enough of it (a few points on the stone) clear of the
// scenery between.
bool inSight(const Occluders& o, Vec3 eye, Vec3 gem) {
  int clear = 0;
  for (Vec3 off : {Vec3{0, 0, 0}, Vec3{0.08f, 0, 0}, Vec3{-0.08f, 0, 0}, Vec3{0, 0.05f, 0},
                   Vec3{0, -0.08f, 0}})
    clear += !o.blocked(eye, gem + off);
  return clear >= 2;
}

struct Pose {
  const char* camera;
  float pitch, yaw;
};

// Turns the camera where it stands to look at a point, as a drag would: yaw free, pitch
// kept within the camera input's limits.
Pose facing(const char* camera, Vec3 eye, Vec3 target) {
  const Vec3 d = target - eye;
  const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
  const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRadToDeg;
  return {camera, std::clamp(pitch, -45.f, 45.f), yaw};
}

// Puts the named camera at its pose as the only one shown, so taps go through it.
Camera& show(ArtScene& s, const Pose& pose) {
  for (const char* c : {"cam1", "cam2", "cam3"})
    s.find(c)->setActive(std::string(c) == pose.camera);
  Object& cam = *s.find(pose.camera);
  cam.setLocalEulerAngles({pose.pitch, pose.yaw, 0});
  // Free look holds the camera at its own angles: turn those, as a drag would.
  if (auto* look = cam.getComponent<game::CameraInputBehavior>()) {
    look->rotationXAxis = pose.pitch;
    look->rotationYAxis = pose.yaw;
  }
  s.engine().step(1.0 / 60);
  return *cam.getComponent<Camera>();
}

// Where a tap on the gem lands on screen, if the gem is on screen, the interface leaves
// that spot free and a ray from there reaches the gem first.
std::optional<Vec2> tapPoint(ArtScene& s, Camera& cam, Object& gem, Vec2 screen) {
  const Vec3 p = cam.worldToScreenPoint(gem.worldPosition());
  if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return std::nullopt;
  const Vec2 at{p.x, p.y};
  if (s.engine().ui().hitTest(at)) return std::nullopt;
  auto hit = raycast(s.world(), cam.screenPointToRay(at), kTapReach);
  if (!hit || hit->object != &gem) return std::nullopt;
  return at;
}

class EveryScene : public ::testing::TestWithParam<int> {};

TEST_P(EveryScene, HidesItsGemsUnderTheNamesTheGameSavesThemBy) {
  const int n = GetParam();
  ArtScene s;
  load(s, n);
  for (int j = 1; j <= kGems[n]; ++j) {
    SCOPED_TRACE(gemName(j, n));
    const auto& found = s.world().findAll(gemName(j, n));
    ASSERT_EQ(found.size(), 1u);
    Object& gem = *found.front();
    EXPECT_TRUE(gem.activeInHierarchy());
    EXPECT_NE(gem.getComponent<game::hiddenGemClicked>(), nullptr);
    // The tap reaches the object whose collider it hits: it must be the gem's own.
    EXPECT_NE(gem.getComponent<Collider>(), nullptr);
    auto* sparkle = gem.getComponentInChildren<ParticleEmitter>();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->isEmitting()) << "the sparkle waits for the gem to be collected";
    EXPECT_FALSE(sparkle->playOnAwake);
    // Clear of the altar, where the table's slots take the taps.
    const Vec3 p = gem.worldPosition();
    EXPECT_GT(std::max(std::fabs(p.x) - 2.f, std::fabs(p.z) - 1.3f), 0.f) << p.x << ", " << p.z;
  }
  EXPECT_TRUE(s.world().findAllContaining("game_gem_" + std::to_string(kGems[n] + 1) + "_").empty())
      << "more gems than the game counts";
  EXPECT_FALSE(s.engine().log().contains("gems but the game counts"));
  EXPECT_FALSE(s.engine().log().contains("missing"));
}

TEST_P(EveryScene, EveryGemCanBeFoundByTurningACameraYetNotAllAreInViewAtOnce) {
  const int n = GetParam();
  for (const Orientation& o : {kLandscape, kPortrait}) {
    SCOPED_TRACE(o.name);
    ArtScene s(o.width, o.height);
    load(s, n);
    Occluders occluders(*s.find("scenery"));
    const Vec2 screen{static_cast<float>(o.width), static_cast<float>(o.height)};
    for (int j = 1; j <= kGems[n]; ++j) {
      Object& gem = *s.find(gemName(j, n));
      bool found = false;
      std::string why = "hidden from every camera";
      for (const char* camera : {"cam1", "cam3"}) {
        const Vec3 eye = s.find(camera)->worldPosition();
        const Vec3 at = gem.worldPosition();
        if ((at - eye).length() > kTapReach) continue;
        if (!inSight(occluders, eye, at)) continue;
        why = "seen from " + std::string(camera) + " but not tappable there";
        Camera& cam = show(s, facing(camera, eye, at));
        if (tapPoint(s, cam, gem, screen)) {
          found = true;
          break;
        }
      }
      EXPECT_TRUE(found) << gemName(j, n) << " at " << gem.worldPosition().x << ", "
                         << gem.worldPosition().y << ", " << gem.worldPosition().z << ": " << why;
    }
    // From where the game starts looking, most gems are out of view or behind something.
    Camera& cam = show(s, {"cam1", 20, 0});
    int inView = 0;
    for (int j = 1; j <= kGems[n]; ++j) {
      Object& gem = *s.find(gemName(j, n));
      inView += tapPoint(s, cam, gem, screen) &&
                inSight(occluders, cam.object().worldPosition(), gem.worldPosition());
    }
    EXPECT_LE(inView * 3, kGems[n]) << inView << " gems are in view before the player looks round";
  }
}

TEST_P(EveryScene, SetsBothLightsOfTheMainScene) {
  const int n = GetParam();
  ArtScene s;
  // What another scene might have left.
  const Color leftover{0.1f, 0.9f, 0.1f, 1};
  for (const char* name : {"keyLight", "fillLight"}) {
    auto* l = s.find(name)->getComponent<Light>();
    l->color = leftover;
    l->intensity = 7;
  }
  load(s, n);
  for (const char* name : {"keyLight", "fillLight"}) {
    auto* l = s.find(name)->getComponent<Light>();
    EXPECT_FALSE(l->color == leftover) << name;
    EXPECT_NE(l->intensity, 7.f) << name;
    EXPECT_GT(l->intensity, 0.f) << name;
  }
}

// What a frame of the scene costs the renderer: a call per surface the main camera draws,
// one more for each that casts a shadow, one per emitter with particles alive.
int drawCalls(Object& root) {
  int calls = 0;
  std::vector<MeshRenderer*> surfaces;
  root.getComponentsInChildren(surfaces);
  for (MeshRenderer* r : surfaces) {
    if (!r->mesh || !r->object().activeInHierarchy()) continue;
    ++calls;
    if (r->castShadow && !r->material.isTransparent()) ++calls;
  }
  std::vector<ParticleEmitter*> emitters;
  root.getComponentsInChildren(emitters);
  for (ParticleEmitter* e : emitters)
    calls += e->object().activeInHierarchy() && !e->particles().empty();
  return calls;
}

TEST_P(EveryScene, LeavesTheAltarMostOfTheDrawCallsAndTheFrame) {
  const int n = GetParam();
  ArtScene s;
  load(s, n);
  s.step(3);  // looping particles fill in
  Object& root = *s.find("scenery");
  const int calls = drawCalls(root);
  // With a furnished altar (about 40) and its light rays the frame stays within 150.
  EXPECT_LE(calls, 80) << sceneName(n);
  std::printf("[ draw calls ] %-12s %-22s %3d\n", sceneName(n).c_str(),
              std::string(kSceneTitles[static_cast<size_t>(n)]).c_str(), calls);
  // Things that move every frame: a few emitters, boats and small waving cloths.
  std::vector<ParticleEmitter*> emitters;
  root.getComponentsInChildren(emitters);
  int alive = 0;
  for (ParticleEmitter* e : emitters) alive += e->isEmitting();
  EXPECT_LE(alive, 4);
  std::vector<game::FlagWave*> cloths;
  root.getComponentsInChildren(cloths);
  size_t waving = 0;
  for (game::FlagWave* w : cloths)
    waving += w->object().isStatic() || !w->mesh ? 0 : w->mesh->positions.size();
  EXPECT_LE(waving, 400u) << "vertices of waving cloth";
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::Range(0, kSceneCount),
                         [](const auto& info) { return sceneName(info.param); });

TEST(Scenes, TheTutorialsGemIsEasyToFindOnceTheFirstCameraTurnsToIt) {
  for (const Orientation& o : {kLandscape, kPortrait}) {
    SCOPED_TRACE(o.name);
    ArtScene s(o.width, o.height);
    load(s, 0);
    Object& gem = *s.find("game_gem_1_ms_scene0");
    Object& cam1 = *s.find("cam1");
    const Vec3 eye = cam1.worldPosition(), at = gem.worldPosition();
    EXPECT_LT((at - eye).length(), 8.f) << "close to where the camera stands";
    Occluders occluders(*s.find("scenery"));
    EXPECT_TRUE(inSight(occluders, eye, at));
    // The tutorial turns cam1 about the vertical only: its pitch stays at 20 degrees.
    Camera& cam = show(s, {"cam1", 20, facing("cam1", eye, at).yaw});
    const Vec2 screen{static_cast<float>(o.width), static_cast<float>(o.height)};
    auto tap = tapPoint(s, cam, gem, screen);
    ASSERT_TRUE(tap.has_value());
    // Near the middle of the view, not at its edge.
    EXPECT_NEAR(tap->y, screen.y * 0.5f, screen.y * 0.3f);
  }
}

TEST(Scenes, ALoadReplacesThePreviousEnvironmentWhole) {
  ArtScene s;
  load(s, 0);
  load(s, 6);
  EXPECT_EQ(s.world().findAll("scenery").size(), 1u);
  EXPECT_EQ(s.find(gemName(1, 0)), nullptr);
  EXPECT_NE(s.find(gemName(15, 6)), nullptr);
}

}  // namespace
}  // namespace kv::art::test
