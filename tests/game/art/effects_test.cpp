// The effects as the game uses them: each builds, glows additively, the one-shots fade
// away (nothing ever removes them), the rest keep going, light rays fall from their
// anchor onto the altar, and the tutorial's highlight never takes a tap from the button
// it points at.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "art/effects.h"
#include "engine/render/components.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

// An effect placed the way the game places one: under an anchor, at the anchor.
Object& place(ArtScene& s, std::string_view fx, Object& anchor) {
  Object* o = s.engine().resources().instantiate(fx, &anchor);
  EXPECT_NE(o, nullptr) << fx;
  if (o) o->setLocalPosition({0, 0, 0});
  return o ? *o : anchor;
}

TEST(Effects, EveryEffectBuildsSomethingThatGlows) {
  ArtScene s;
  Object& anchor = s.world().create("anchor");
  for (const EffectInfo& fx : kEffects) {
    SCOPED_TRACE(fx.name);
    Object& o = place(s, fx.name, anchor);
    std::vector<ParticleEmitter*> emitters;
    std::vector<MeshRenderer*> meshes;
    o.getComponentsInChildren(emitters);
    o.getComponentsInChildren(meshes);
    EXPECT_FALSE(emitters.empty() && meshes.empty());
    for (ParticleEmitter* e : emitters) {
      EXPECT_TRUE(e->additive);
      EXPECT_NE(e->texture, nullptr);
    }
    // An opaque ray would be a solid slab across the altar.
    for (MeshRenderer* m : meshes) {
      EXPECT_TRUE(m->material.additive);
      EXPECT_TRUE(m->material.isTransparent());
      EXPECT_FALSE(m->castShadow);
    }
  }
  EXPECT_FALSE(s.engine().log().contains("missing"));
}

TEST(Effects, OneShotsFadeAwayAndTheRestKeepGlowing) {
  ArtScene s;
  std::vector<std::pair<const EffectInfo*, Object*>> placed;
  for (const EffectInfo& fx : kEffects) {
    Object& anchor = s.world().create(std::string(fx.name) + "_anchor");
    placed.push_back({&fx, &place(s, fx.name, anchor)});
  }
  s.step(12);
  for (auto [fx, o] : placed) {
    std::vector<ParticleEmitter*> emitters;
    o->getComponentsInChildren(emitters);
    bool alive = std::any_of(emitters.begin(), emitters.end(),
                             [](ParticleEmitter* e) { return e->isAlive(); });
    if (fx->oneShot) {
      EXPECT_FALSE(alive) << fx->name << " is never removed, so it must end by itself";
    } else if (!emitters.empty()) {
      EXPECT_TRUE(alive) << fx->name << " went out while still attached";
    }
  }
}

TEST(Effects, LightRaysFallFromTheirAnchorOntoTheAltar) {
  ArtScene s;
  Object* anchor = s.find("godRays");
  const float tableTop = 0.9f;
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    Object& rays = place(s, "fx_godrays" + std::to_string(level), *anchor);
    std::vector<MeshRenderer*> meshes;
    rays.getComponentsInChildren(meshes);
    ASSERT_FALSE(meshes.empty());
    float top = -1e9f, bottom = 1e9f;
    for (MeshRenderer* m : meshes) {
      auto [lo, hi] = m->mesh->bounds();
      Mat4 w = m->object().worldMatrix();
      for (Vec3 c : {Vec3{lo.x, lo.y, lo.z}, Vec3{hi.x, hi.y, hi.z}, Vec3{lo.x, hi.y, lo.z},
                     Vec3{hi.x, lo.y, hi.z}}) {
        float y = w.transformPoint(c).y;
        top = std::max(top, y);
        bottom = std::min(bottom, y);
      }
    }
    EXPECT_NEAR(top, anchor->worldPosition().y, 0.3f);
    EXPECT_LT(bottom, tableTop);
    EXPECT_GT(bottom, -0.5f) << "rays run far below the floor";
    s.world().destroy(rays);
  }
}

TEST(Effects, AHighlightedButtonStillTakesItsTapAndGlowsAllRound) {
  ArtScene s;
  Object* pray = s.find("btnPray");
  Object& fx = place(s, "fx_highlight", *pray);
  fx.setLayer("UI");
  s.engine().step(1.0 / 60);
  Rect button = pray->getComponent<RectTransform>()->screenRect();
  Object* hit = s.engine().ui().hitTest(button.center());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit == pray || (hit->isDescendantOf(pray) && !hit->isDescendantOf(&fx)))
      << hit->path();
  Rect glow = fx.findChild("glow")->getComponent<RectTransform>()->screenRect();
  EXPECT_LT(glow.x, button.x);
  EXPECT_LT(glow.y, button.y);
  EXPECT_GT(glow.x + glow.w, button.x + button.w);
  EXPECT_GT(glow.y + glow.h, button.y + button.h);
}

}  // namespace
}  // namespace kv::art::test
