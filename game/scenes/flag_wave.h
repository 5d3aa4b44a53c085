// Cloth and flags that ripple: every vertex of the object's own mesh is pushed along the
// axes by a travelling sine wave over the shape it had on the first frame, and the normals
// follow so the light plays on the folds. An object marked static never moves. The ripple
// is chosen when the cloth first moves, so a scene may set the values (and give the mesh)
// after adding the component.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace kv::game {

class FlagWave : public Component {
 public:
  float speed = 1;
  float globalScale = 20;  // how many ripples fit across the cloth
  bool randomize = false;  // shorten the ripples by up to half, so neighbours differ
  float scaleX = 0.01f, scaleY = 0.01f, scaleZ = 0.02f;
  bool waveX = true, waveY = true, waveZ = true;
  MeshPtr mesh;                  // the object's own copy of its mesh
  std::vector<Vec3> baseHeight;  // the vertices as they were on the first frame

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "FlagWave"; }
};

}  // namespace kv::game
