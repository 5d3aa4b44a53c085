// The seventy main statues (seven figures in ten materials) and the twenty-nine small
// figures among the extras (the wooden Buddha and the seven figures in porcelain, bronze,
// silver and gold). Each is one mesh in one material: the figure's shared mesh, its parts
// coloured by the material's atlas.
#include <array>
#include <string>

#include "art/models/families.h"
#include "art/models/statues/figures.h"
#include "engine/core/object.h"
#include "engine/render/components.h"

namespace kv::art::models {

namespace {

struct FigureNames {
  Figure figure;
  const char* statue;  // main statue resource prefix; the tier number follows
  const char* extra;   // small figure key: "inst_extra_" + key + tier
};

constexpr std::array<FigureNames, kFigureCount> kFigures = {{
    {Figure::Amitabha, "inst_amithaba1_", "amithaba"},
    {Figure::Shakyamuni, "inst_gautama1_", "gautama"},
    {Figure::Medicine, "inst_bhaisajyaguru1_", "bhaisajyaguru"},
    {Figure::Maitreya, "inst_maitreya1_", "maitreya"},
    {Figure::GreenTara, "inst_greentara", "greentara"},
    {Figure::WhiteTara, "inst_whitetara", "whitetara"},
    {Figure::Guanyin, "inst_guanyin3_", "guanyin"},
}};

// The small figures stand beside the statues at this size.
constexpr float kExtraScale = 0.4f;

void buildStatue(ModelKit& kit, Object& root, Figure f, Tier t, float scale) {
  MeshRenderer& r =
      part(root, "statue",
           kit.mesh("figure/" + std::to_string(static_cast<int>(f)), [f] { return figureMesh(f); }),
           statueMaterial(kit, t, f));
  r.object().setLocalScale({scale, scale, scale});
}

}  // namespace

void addStatues(ModelKit& kit) {
  for (const FigureNames& n : kFigures) {
    for (int k = 1; k <= 10; ++k)
      kit.add(n.statue + std::to_string(k), [&kit, f = n.figure, k](Object& root) {
        buildStatue(kit, root, f, static_cast<Tier>(k), 1);
      });
    constexpr std::array<Tier, 4> kExtraTiers = {Tier::Ceramic, Tier::Bronze, Tier::Silver,
                                                 Tier::Gold};
    for (int k = 1; k <= 4; ++k)
      kit.add(std::string("inst_extra_") + n.extra + std::to_string(k),
              [&kit, f = n.figure, t = kExtraTiers[static_cast<size_t>(k - 1)]](Object& root) {
                buildStatue(kit, root, f, t, kExtraScale);
              });
  }
  kit.add("inst_extra_amithaba0", [&kit](Object& root) {
    buildStatue(kit, root, Figure::Amitabha, Tier::Wood, kExtraScale);
  });
}

}  // namespace kv::art::models
