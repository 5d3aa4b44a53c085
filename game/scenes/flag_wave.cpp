// The ripple chosen once and the vertices moved every frame.
#include "game/scenes/flag_wave.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/components.h"

namespace kv::game {

void FlagWave::start() {
  Random& rnd = engine().random();
  if (randomize) globalScale -= rnd.range(0.f, globalScale * 0.5f);
  if (auto* mr = object().getComponent<MeshRenderer>(); mr && mr->mesh) {
    // Several flags may share one mesh: this one waves its own copy.
    mr->mesh = std::make_shared<Mesh>(*mr->mesh);
    mesh = mr->mesh;
  }
  scaleX = rnd.range(0.02f, 0.05f);
  scaleY = rnd.range(0.02f, 0.05f);
  scaleZ = rnd.range(0.02f, 0.05f);
  speed = rnd.range(5.f, 10.f);
}

void FlagWave::update() {
  if (object().isStatic() || !mesh) return;
  if (baseHeight.empty()) baseHeight = mesh->positions;
  auto t = static_cast<float>(engine().time());
  auto& out = mesh->positions;
  out.resize(baseHeight.size());
  for (size_t i = 0; i < baseHeight.size(); ++i) {
    Vec3 v = baseHeight[i];
    float h = std::sin(t * speed + globalScale * (v.x + v.y + v.z));
    if (waveY) v.y += scaleY * h;
    if (waveZ) v.z += scaleZ * h;
    if (waveX) v.x += scaleX * h;
    out[i] = v;
  }
  mesh->recalculateNormals();
  mesh->touch();
}

}  // namespace kv::game
