// The seven figures as meshes, one per figure, shared by every material they are sold in
// and by the small copies among the extras. A figure stands on its base at the origin and
// faces the viewer (-z); seated figures are about 0.95 tall with their halo, the standing
// compassionate figure 1.05.
#pragma once

#include "art/models/statues/statue_materials.h"
#include "engine/render/mesh.h"

namespace kv::art::models {

Mesh figureMesh(Figure f);

}  // namespace kv::art::models
