// The scene kit: batches, sky, lights, gems.
#include "art/scenes/scene_kit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "art/scenes/shapes.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "game/activities/hidden_gem_clicked.h"
#include "game/core/game_state.h"

namespace kv::art::scenes {

namespace {

// Static scenery takes one path and individual objects another. add, addGround and addWater bake
// each shape's placement into a batch chosen by key, and finish turns the batches into renderers
// under the scenery root, so nothing batched is drawn before it runs. piece, emitter, pointLight
// and gem create their objects at once under the same root. The sky and light methods look up the
// world's lights by name and skip any that is absent. gem keeps a running count that names each
// gem and that finish compares with the game's table.
constexpr float kSkyRadius = 170;  // inside the cameras' far plane, beyond every mountain

Color gemColour(GemStone s) {
  switch (s) {
    case GemStone::Ruby:
      return rgba(230, 40, 70);
    case GemStone::Sapphire:
      return rgba(50, 100, 240);
    case GemStone::Emerald:
      return rgba(30, 200, 110);
    case GemStone::Amethyst:
      return rgba(170, 80, 230);
    case GemStone::Topaz:
      return rgba(255, 180, 40);
    case GemStone::Aquamarine:
      return rgba(70, 220, 230);
  }
  // Reached only by a value outside the enumerators; white keeps the result defined.
  return rgba(255, 255, 255);
}

// A brilliant cut: a flat table, a short crown and a deep pavilion, eight facets round.
const Mesh& gemMesh() {
  // Built on the first call and shared afterwards; gem copies it into each piece, so the shared
  // mesh stays unchanged.
  static const Mesh kGem = [] {
    // The profile's origin is at the widest ring, radius 0.12, with the point 0.13 below it and
    // the table 0.06 above. A gem's position is therefore that of its widest ring, not its lowest
    // point.
    Mesh m = Mesh::lathe({{0, -0.13f}, {0.12f, 0.f}, {0.1f, 0.04f}, {0.06f, 0.06f}, {0, 0.06f}}, 8,
                         false, false);
    return faceted(m);
  }();
  return kGem;
}

Vec3 eulerOfPose(SunPose p) {
  return {p.pitch, p.yaw, 0};
}

}  // namespace

SceneKit::SceneKit(Engine& engine, std::string_view sceneName, uint64_t seed)
    : engine_(engine), scene_(sceneName), rng_(seed), root_(&engine.world().create("scenery")) {}

Resources& SceneKit::resources() {
  return engine_.resources();
}

// The first call for a key fixes its material and shadow setting; later calls get the same batch
// and their own arguments are ignored. Anything that must be drawn differently needs its own key.
// The returned reference survives later insertions, as std::map does not move its entries.
SceneKit::Batch& SceneKit::batch(const std::string& key, const Material& material,
                                 bool castShadow) {
  auto [it, fresh] = batches_.try_emplace(key);
  if (fresh) {
    it->second.material = material;
    it->second.castShadow = castShadow;
  }
  return it->second;
}

Material SceneKit::atlasMaterial(bool unlit) {
  Material m;
  m.texture = atlasTexture(resources());
  m.roughness = 0.85f;
  m.unlit = unlit;
  return m;
}

// Squeezes the shape's 0 to 1 UVs into the tile's rectangle: with u0 = 0.25 and u1 = 0.5, a u of
// 0.5 becomes 0.375. The clamp keeps UVs beyond that range from reaching into neighbouring tiles,
// so a texture cannot repeat here. The resize gives a shape without UVs one per vertex.
Mesh SceneKit::inTile(const Mesh& shape, Tile tile) const {
  Mesh m = shape;
  const TileRect r = tileRect(tile);
  m.uvs.resize(m.positions.size());
  for (Vec2& uv : m.uvs)
    uv = {r.u0 + (r.u1 - r.u0) * clamp01(uv.x), r.v0 + (r.v1 - r.v0) * clamp01(uv.y)};
  return m;
}

void SceneKit::add(const Mesh& shape, const Mat4& at, Tile tile, Look look) {
  // Each look has its own key because a batch holds only one material and one shadow setting.
  const char* key = "solid";
  Material m = atlasMaterial(look == Look::Glow);
  bool shadow = look == Look::Solid;
  switch (look) {
    case Look::Solid:
      break;
    case Look::Backdrop:
      key = "backdrop";
      break;
    case Look::Glow:
      key = "glow";
      break;
    case Look::Gilded:
      key = "gilded";
      m.metallic = 0.85f;
      m.roughness = 0.35f;
      shadow = true;
      break;
  }
  batch(key, m, shadow).mesh.append(inTile(shape, tile), at);
}

void SceneKit::addGround(const Mesh& shape, const Mat4& at, Ground ground, float metres,
                         bool castShadow) {
  Mesh placed;
  // The transform is applied first so that the UVs come from scene positions and neighbouring
  // pieces continue one pattern. That is why the final append uses the identity: the placement is
  // already baked in.
  placed.append(shape, at);
  // Projected on the plane the surface faces most, so walls and floors tile alike.
  for (size_t i = 0; i < placed.positions.size(); ++i) {
    const Vec3 p = placed.positions[i], n = placed.normals[i];
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Ties go to the floor projection, then to the x-facing one. A floor point at x = 6, z = 10
    // with metres = 4 gets UV (1.5, 2.5).
    Vec2 uv = ay >= ax && ay >= az ? Vec2{p.x, p.z} : ax >= az ? Vec2{p.z, p.y} : Vec2{p.x, p.y};
    placed.uvs[i] = uv / metres;
  }
  Material m;
  m.texture = groundTexture(resources(), ground);
  m.roughness = 0.95f;
  // The repeat distance needs no place in the key, because it is already baked into the UVs.
  const std::string key = "ground_" + std::to_string(static_cast<int>(ground));
  batch(key, m, castShadow).mesh.append(placed, Mat4::identity());
}

void SceneKit::addWater(const Mesh& shape, const Mat4& at, Color colour, bool unlit) {
  Material m;
  m.color = colour;
  m.transparent = true;
  m.roughness = 0.15f;
  m.metallic = 0.2f;
  m.unlit = unlit;
  // Above the sky dome's 2500, so the dome is already drawn when the translucent water blends over
  // it.
  m.renderQueue = 3000;
  // Lit and unlit water are kept apart; within each, the first call's colour holds for every shape
  // added to that batch.
  batch(unlit ? "sea" : "water", m, false).mesh.append(shape, at);
}

// Shadows start off; a caller that wants them, or further components, sets them on the returned
// object.
Object& SceneKit::piece(std::string name, Mesh mesh, const Material& material, Vec3 at,
                        Vec3 euler) {
  Object& o = engine_.world().create(std::move(name), root_);
  o.setLocalPosition(at);
  o.setLocalEulerAngles(euler);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::make_shared<Mesh>(std::move(mesh));
  r.material = material;
  r.castShadow = false;
  return o;
}

ParticleEmitter& SceneKit::emitter(std::string name, Vec3 at, std::string_view texture) {
  Object& o = engine_.world().create(std::move(name), root_);
  o.setLocalPosition(at);
  auto& e = o.addComponent<ParticleEmitter>();
  e.texture = particleTexture(resources(), texture);
  return e;
}

void SceneKit::sky(Sky s) {
  sky_ = s;
  Material m;
  m.texture = skyTexture(resources(), s);
  m.unlit = true;
  // The dome is seen from inside, where a single-sided sphere would show only its back faces.
  m.doubleSided = true;
  // After the opaque scenery, so the depth test spares the pixels it covers.
  m.renderQueue = 2500;
  Object& dome = piece("sky", Mesh::sphere(kSkyRadius, 40, 20), m, {0, 0, 0});
  (void)dome;
  // An explicit direction wins in either order: if keyDirection ran earlier this test leaves it
  // alone, and if it runs later it overwrites the angle set here.
  if (!keyTurned_)
    if (Object* key = engine_.world().find("keyLight"))
      key->setLocalEulerAngles(eulerOfPose(sunOf(s)));
}

void SceneKit::keyDirection(Vec3 euler) {
  keyTurned_ = true;
  if (Object* key = engine_.world().find("keyLight")) key->setLocalEulerAngles(euler);
}

void SceneKit::lights(Color key, float keyIntensity, Color fill, float fillIntensity,
                      Vec3 fillEuler) {
  if (Object* k = engine_.world().find("keyLight"))
    if (auto* l = k->getComponent<Light>()) {
      l->color = key;
      l->intensity = keyIntensity;
    }
  // The fill object is turned even if it carries no Light; only colour and intensity need the
  // component.
  if (Object* f = engine_.world().find("fillLight")) {
    f->setLocalEulerAngles(fillEuler);
    if (auto* l = f->getComponent<Light>()) {
      l->color = fill;
      l->intensity = fillIntensity;
    }
  }
}

void SceneKit::pointLight(Vec3 at, Color colour, float intensity, float range) {
  Object& o = engine_.world().create("lamp", root_);
  o.setLocalPosition(at);
  auto& l = o.addComponent<Light>();
  l.type = Light::Type::Point;
  l.color = colour;
  l.intensity = intensity;
  l.range = range;
}

Object& SceneKit::gem(Vec3 at, GemStone stone, float yawDeg) {
  // Counted before naming, so the first gem is number 1, as in "game_gem_1_ms_scene6". The number
  // follows the order of calls, so inserting or reordering gems in a builder gives existing names
  // to different stones.
  ++gems_;
  const std::string name = "game_gem_" + std::to_string(gems_) + "_" + scene_;
  Material m;
  const Color c = gemColour(stone);
  m.color = c;
  m.metallic = 0.3f;
  m.roughness = 0.12f;
  // A glint of its own, so a gem in the shade still catches the eye once looked for.
  m.emission = {c.x, c.y, c.z, 0.35f};
  Object& g = piece(name, gemMesh(), m, at, {0, yawDeg, 0});
  // A press must land on the gem's own object for it to hear the tap; the sphere is a
  // little larger than the stone so a fingertip finds it.
  auto& hit = g.addComponent<SphereCollider>();
  // More than twice the stone's widest radius of 0.12.
  hit.radius = 0.28f;
  g.addComponent<game::hiddenGemClicked>();

  Object& s = engine_.world().create("sparkle", &g);
  auto& e = s.addComponent<ParticleEmitter>();
  // The sparkle stays idle until something starts it, then runs once. At 45 particles a second for
  // 0.8 seconds it emits about 36, within the limit of 48.
  e.playOnAwake = false;
  e.looping = false;
  e.duration = 0.8f;
  e.rate = 45;
  e.lifetime = 1.0f;
  e.startVelocity = {0, 0.25f, 0};
  e.velocityJitter = {0.35f, 0.3f, 0.35f};
  e.spawnRadius = 0.08f;
  e.startSize = 0.07f;
  e.endSize = 0.01f;
  // Starts paler than the stone, each channel raised by 0.5 and capped at 1: 0.2 becomes 0.7 and
  // 0.9 becomes 1. It then fades to the stone's own colour at zero alpha.
  e.startColor = {std::min(1.f, c.x + 0.5f), std::min(1.f, c.y + 0.5f), std::min(1.f, c.z + 0.5f),
                  1};
  e.endColor = {c.x, c.y, c.z, 0};
  e.additive = true;
  e.worldSpace = false;
  e.maxParticles = 48;
  if (SpritePtr spark = resources().sprite("fx/spark")) e.texture = spark->texture;
  return g;
}

void SceneKit::finish() {
  for (auto& [key, b] : batches_) {
    // A key whose shapes had no triangles gets no object.
    if (b.mesh.indices.empty()) continue;
    Object& o = engine_.world().create("scenery_" + key, root_);
    o.setStatic(true);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(std::move(b.mesh));
    r.material = b.material;
    r.castShadow = b.castShadow;
  }
  // The meshes were moved out above, so the emptied batches are dropped; a second finish would
  // build nothing from them.
  batches_.clear();
  // The game counts gems by its own table: a scene that hid a different number would
  // show a total the player can never reach.
  int index = -1;
  constexpr std::string_view kPrefix = "ms_scene";
  if (std::string_view(scene_).starts_with(kPrefix)) {
    const std::string_view digits = std::string_view(scene_).substr(kPrefix.size());
    // Reads "ms_scene12" as 12. Without digits from_chars leaves index at -1, and a name without
    // the prefix never gets here, so both skip the check below.
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
  }
  // The range tests must come before the table lookup they guard. A mismatch is only logged; the
  // scene still loads.
  if (index >= 0 && index < game::kSceneCount &&
      game::kGemCounts[static_cast<size_t>(index)] != gems_)
    engine_.log().warn(scene_ + " hides " + std::to_string(gems_) + " gems but the game counts " +
                       std::to_string(game::kGemCounts[static_cast<size_t>(index)]));
}

}  // namespace kv::art::scenes
