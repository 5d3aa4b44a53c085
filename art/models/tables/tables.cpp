// The forty altar tables: eight woods in five sizes. Each is one wooden mesh (top, apron,
// legs, stretchers, the statues' dais and the cups' step, carved brackets and upturned
// ends on the finer woods), an altar cloth hanging in front, and the slot anchors of its
// size, each with a collider around what stands there so a tap finds the slot.
#include <cmath>
#include <numbers>
#include <string>

#include "art/models/families.h"
#include "art/models/kit/shape.h"
#include "art/models/materials/surfaces.h"
#include "art/models/tables/table_layout.h"
#include "art/raster.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"

namespace kv::art::models {

namespace {

constexpr float kUvPerMetre = 1.3f;

struct Style {
  float legSize = 0.055f;
  bool roundLegs = false;
  bool hoofFeet = false;
  bool everted = false;   // upturned ends of the top
  bool brackets = false;  // carved cloud brackets under the apron
  bool waist = false;     // a recessed band under the top
  bool lowShelf = false;  // a board between the lower stretchers
  float topThickness = 0.045f;
  float sideOverhang = 0.03f;
};

Style styleOf(Wood w) {
  Style s;
  switch (w) {
    case Wood::Old:
      s.legSize = 0.05f;
      s.lowShelf = true;
      break;
    case Wood::Plain:
      break;
    case Wood::Pine:
      s.roundLegs = true;
      s.legSize = 0.06f;
      break;
    case Wood::Elm:
      s.hoofFeet = true;
      s.brackets = true;
      break;
    case Wood::LacqueredCedar:
      s.waist = true;
      s.hoofFeet = true;
      s.brackets = true;
      break;
    case Wood::Hongmu:
      s.everted = true;
      s.brackets = true;
      s.hoofFeet = true;
      s.sideOverhang = 0.09f;
      break;
    case Wood::Zitan:
      s.everted = true;
      s.brackets = true;
      s.waist = true;
      s.hoofFeet = true;
      s.legSize = 0.062f;
      s.topThickness = 0.055f;
      s.sideOverhang = 0.09f;
      break;
    case Wood::Huanghuali:
      s.everted = true;
      s.brackets = true;
      s.roundLegs = true;
      s.sideOverhang = 0.1f;
      s.legSize = 0.058f;
      break;
  }
  return s;
}

void addBoard(Shape& s, Vec3 size, Vec3 centre) {
  s.add(board(size, kUvPerMetre), at(centre));
}

// The cloud-shaped bracket where an apron meets a leg, carved from a plank: outline in
// x (away from the leg) and y (down from the apron).
std::vector<Vec2> bracketOutline(float w, float h) {
  std::vector<Vec2> pts{{0, 0}, {w, 0}};
  constexpr int n = 10;
  for (int i = 1; i < n; ++i) {
    float t = static_cast<float>(i) / n;
    float x = w * (1 - t);
    float y = -h * std::pow(t, 0.6f) * (1 + 0.18f * std::sin(t * 3 * std::numbers::pi_v<float>));
    pts.push_back({x, y});
  }
  pts.push_back({0, -h});
  return pts;
}

// The upturned end of a table top, in x (outward) and y (up), extruded along the depth.
std::vector<Vec2> evertedOutline(float len, float rise, float thick) {
  std::vector<Vec2> pts;
  constexpr int n = 8;
  for (int i = 0; i <= n; ++i) {  // the upper curve, inner end to tip
    float t = static_cast<float>(i) / n;
    pts.push_back({len * t, rise * t * t + thick});
  }
  pts.push_back({len + 0.01f, rise + thick * 0.4f});
  for (int i = n; i >= 0; --i) {  // the lower curve back
    float t = static_cast<float>(i) / n;
    pts.push_back({len * t, rise * t * t * 0.85f});
  }
  return pts;
}

Mesh tableBody(Wood wood, const TableShape& ts) {
  const Style st = styleOf(wood);
  Shape s;
  const float W = ts.width, D = ts.depth, top = kTableTop, t = st.topThickness;
  // The top slab; the ends overhang the legs more on the finer tables.
  addBoard(s, {W, t, D}, {0, top - t / 2, 0});
  const float legX = W / 2 - st.sideOverhang - st.legSize / 2;
  const float legZ = D / 2 - 0.035f - st.legSize / 2;
  const float apronH = 0.075f, apronT = 0.022f;
  const float underTop = top - t;
  float apronTop = underTop;
  if (st.waist) {
    // A narrower band under the top, then the apron.
    addBoard(s, {W - 2 * st.sideOverhang + 0.01f, 0.022f, D - 0.07f + 0.01f},
             {0, underTop - 0.011f, 0});
    apronTop -= 0.022f;
  }
  const float apronY = apronTop - apronH / 2;
  const float apronW = 2 * legX + st.legSize, apronD = 2 * legZ + st.legSize;
  for (float z : {-1.f, 1.f})
    addBoard(s, {apronW, apronH, apronT}, {0, apronY, z * (legZ + st.legSize / 2 - apronT / 2)});
  for (float x : {-1.f, 1.f})
    addBoard(s, {apronT, apronH, apronD}, {x * (legX + st.legSize / 2 - apronT / 2), apronY, 0});
  // Legs, with a foot that turns out like a horse's hoof on the classical tables.
  const float legH = apronTop;
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f}) {
      Vec3 c{x * legX, legH / 2, z * legZ};
      if (st.roundLegs) {
        // A round leg, a little thicker at the top, with a ring near its foot.
        Mesh leg = Mesh::lathe({{st.legSize * 0.44f, 0},
                                {st.legSize * 0.5f, 0.012f},
                                {st.legSize * 0.5f, 0.03f},
                                {st.legSize * 0.44f, 0.036f},
                                {st.legSize * 0.46f, legH * 0.6f},
                                {st.legSize * 0.5f, legH}},
                               16, true, true);
        for (Vec2& uv : leg.uvs) uv = {uv.x * 0.3f, uv.y * legH * kUvPerMetre};
        s.add(leg, at({c.x, 0, c.z}));
      } else {
        addBoard(s, {st.legSize, legH, st.legSize}, c);
      }
      if (st.hoofFeet)
        addBoard(s, {st.legSize * 1.35f, 0.035f, st.legSize * 1.35f},
                 {c.x + x * st.legSize * 0.12f, 0.0175f, c.z + z * st.legSize * 0.12f});
      if (st.brackets) {
        Mesh b = extrude(bracketOutline(0.11f, 0.06f), 0.014f);
        for (Vec2& uv : b.uvs) uv = uv * 0.15f;
        // Front and back faces, turning inward from each leg.
        float zf = z * (legZ + st.legSize / 2 - apronT / 2);
        s.add(b,
              at({c.x - x * st.legSize / 2, apronTop - apronH, zf}, {0, x > 0 ? 180.f : 0.f, 0}));
      }
    }
  // Stretchers low between the legs: along the depth on every table, along the width on
  // the plainer ones, with a shelf board on the old table.
  const float stretchY = 0.13f, stretchT = st.legSize * 0.55f;
  for (float x : {-1.f, 1.f}) addBoard(s, {stretchT, stretchT, 2 * legZ}, {x * legX, stretchY, 0});
  if (!st.everted) addBoard(s, {2 * legX, stretchT, stretchT}, {0, stretchY + 0.04f, legZ});
  if (st.lowShelf) addBoard(s, {2 * legX, 0.018f, 2 * legZ}, {0, stretchY + stretchT / 2, 0});
  if (st.everted) {
    Mesh end = extrude(evertedOutline(0.13f, 0.045f, t * 0.6f), D);
    for (Vec2& uv : end.uvs) uv = uv * 0.2f;
    s.add(end, at({W / 2 - 0.13f, top - t * 0.6f, 0}));
    s.add(end, at({-W / 2 + 0.13f, top - t * 0.6f, 0}, {0, 180, 0}));
  }
  // The statues' dais at the back, with a lip under its top; the cups' step before it.
  const float daisZ = D / 2 - ts.daisDepth / 2;
  addBoard(s, {ts.daisWidth, ts.daisHeight - 0.012f, ts.daisDepth - 0.01f},
           {0, top + (ts.daisHeight - 0.012f) / 2, daisZ + 0.005f});
  addBoard(s, {ts.daisWidth + 0.02f, 0.012f, ts.daisDepth},
           {0, top + ts.daisHeight - 0.006f, daisZ});
  if (ts.stepHeight > 0) {
    const float stepZ = D / 2 - ts.daisDepth - ts.stepDepth / 2;
    addBoard(s, {ts.stepWidth, ts.stepHeight - 0.008f, ts.stepDepth - 0.008f},
             {0, top + (ts.stepHeight - 0.008f) / 2, stepZ + 0.004f});
    addBoard(s, {ts.stepWidth + 0.014f, 0.008f, ts.stepDepth},
             {0, top + ts.stepHeight - 0.004f, stepZ});
  }
  return s.take();
}

// --- the altar cloth ---

struct ClothColours {
  Color ground, border, emblem, emblemDeep;
  bool wheel;  // a dharma wheel rather than a lotus
};

ClothColours clothOf(Wood w) {
  switch (w) {
    case Wood::Old:
      return {rgba(146, 58, 44), rgba(180, 142, 86), rgba(196, 160, 96), rgba(150, 110, 60), false};
    case Wood::Plain:
      return {rgba(168, 30, 32), rgba(232, 176, 60), rgba(240, 190, 80), rgba(190, 130, 40), false};
    case Wood::Pine:
      return {rgba(226, 150, 36), rgba(168, 34, 30), rgba(170, 36, 32), rgba(120, 20, 20), true};
    case Wood::Elm:
      return {rgba(128, 22, 34), rgba(226, 172, 64), rgba(244, 150, 170), rgba(240, 196, 90),
              false};
    case Wood::LacqueredCedar:
      return {rgba(190, 28, 28), rgba(246, 200, 90), rgba(246, 200, 90), rgba(200, 140, 40), true};
    case Wood::Hongmu:
      return {rgba(120, 16, 22), rgba(236, 184, 70), rgba(250, 210, 110), rgba(206, 146, 50), true};
    case Wood::Zitan:
      return {rgba(232, 178, 40), rgba(150, 24, 28), rgba(170, 30, 30), rgba(110, 16, 18), false};
    case Wood::Huanghuali:
      return {rgba(160, 20, 30), rgba(244, 196, 80), rgba(250, 206, 100), rgba(200, 140, 50),
              false};
  }
  return {};
}

TexturePtr clothTexture(Wood w) {
  const ClothColours c = clothOf(w);
  constexpr int kW = 256, kH = 256;
  Raster r(kW, kH);
  r.clear(c.ground);
  // Bands: along the top where it drapes over the edge, down both sides, a deep hem.
  r.fillRoundedRect({0, kH - 34.f}, {float(kW), float(kH)}, 0, shade(c.ground, 0.7f));
  r.fillRoundedRect({0, kH - 40.f}, {float(kW), kH - 34.f}, 0, c.border);
  r.fillRoundedRect({0, 0}, {14, float(kH)}, 0, c.border);
  r.fillRoundedRect({kW - 14.f, 0}, {float(kW), float(kH)}, 0, c.border);
  r.fillRoundedRect({0, 0}, {float(kW), 44}, 0, c.border);
  // A fringe of points along the hem.
  for (int i = 0; i < 16; ++i) {
    float x0 = i * 16.f;
    std::vector<Vec2> tooth{{x0, 44}, {x0 + 16, 44}, {x0 + 8, 24}};
    r.fillPolygon(tooth, shade(c.ground, 0.8f));
  }
  for (int i = 0; i < 32; ++i)
    r.strokeLine({i * 8.f + 4, 20}, {i * 8.f + 4, 2}, 3, shade(c.border, 0.85f));
  // The emblem in the middle of the panel.
  const Vec2 centre{kW / 2.f, 130};
  r.fillCircle(centre, 62, shade(c.ground, 0.85f));
  r.fillRing(centre, 62, 4, c.border);
  if (c.wheel) {
    r.fillRing(centre, 40, 8, c.emblem);
    for (int k = 0; k < 8; ++k) {
      float a = k * 45.f * kDegToRad;
      Vec2 d{std::cos(a), std::sin(a)};
      r.strokeLine(centre + d * 10, centre + d * 44, 6, c.emblem);
      r.fillCircle(centre + d * 50, 5, c.emblem);
    }
    r.fillCircle(centre, 12, c.emblemDeep);
    r.fillCircle(centre, 6, c.emblem);
  } else {
    const Vec2 base = centre + Vec2{0, -30};
    for (float a : {64.f, -64.f, 34.f, -34.f, 0.f}) {
      float len = 70 - std::fabs(a) * 0.35f;
      Vec2 dir{-std::sin(a * kDegToRad), std::cos(a * kDegToRad)};
      r.fillEllipse(base + dir * (len * 0.5f), {12, len * 0.5f},
                    std::fabs(a) > 40 ? c.emblemDeep : c.emblem, a);
    }
    r.fillEllipse(base, {46, 8}, c.emblemDeep);
  }
  r.shadeVertical(0.9f, 1.05f);
  TexturePtr t = r.toTexture("cloth");
  t->repeat = false;
  return t;
}

// A hanging sheet with soft folds, facing the viewer (-z), its top edge at y = 0.
Mesh clothSheet(float width, float height) {
  Mesh m;
  constexpr int cols = 28, rows = 6;
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= cols; ++i) {
      float u = static_cast<float>(i) / cols, v = static_cast<float>(j) / rows;
      float x = (u - 0.5f) * width, y = -(1 - v) * height;
      // Folds deepen toward the hem, where the cloth hangs free.
      float fold = std::sin(u * std::numbers::pi_v<float> * 9) * 0.006f * (1 - v);
      m.positions.push_back({x, y, -fold - 0.002f * (1 - v)});
      m.normals.push_back({0, 0, -1});
      m.uvs.push_back({u, v});
    }
  const uint32_t stride = cols + 1;
  for (uint32_t j = 0; j < rows; ++j)
    for (uint32_t i = 0; i < cols; ++i) {
      uint32_t a = j * stride + i, b = a + 1, c = a + stride, d = c + 1;
      // Clockwise seen from -z.
      m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
    }
  m.recalculateNormals();
  for (Vec3& n : m.normals)
    if (n.z > 0) n = -n;
  return m;
}

// --- anchors ---

Vec3 colliderSize(Item item) {
  return footprint(item).tap;
}

void addAnchors(Object& table, int size) {
  for (const SlotPlace& p : tableSlots(size)) {
    Object& a = child(table, std::string(p.slot), {p.x, kTableTop + p.raised, p.z});
    auto& box = a.addComponent<BoxCollider>();
    box.size = colliderSize(p.item);
    box.center = {0, box.size.y / 2, 0};
  }
}

void buildTable(ModelKit& kit, Object& root, Wood wood, int size) {
  const TableShape& ts = tableShape(size);
  const std::string key = std::to_string(static_cast<int>(wood)) + "/" + std::to_string(size);
  part(root, "body", kit.mesh("table/" + key, [&] { return tableBody(wood, ts); }),
       woodMaterial(kit, wood));
  // The cloth hangs from the top's front edge over the apron.
  const float clothW = std::min(ts.width * 0.55f, 1.1f), clothH = 0.5f;
  Material cloth;
  cloth.texture = kit.texture("cloth/" + std::to_string(static_cast<int>(wood)),
                              [wood] { return clothTexture(wood); });
  cloth.roughness = 0.85f;
  cloth.doubleSided = true;
  MeshRenderer& c =
      part(root, "cloth",
           kit.mesh("cloth/" + std::to_string(size), [&] { return clothSheet(clothW, clothH); }),
           cloth, {0, kTableTop - 0.004f, -ts.depth / 2 - 0.004f});
  c.castShadow = false;
  addAnchors(root, size);
}

}  // namespace

void addTables(ModelKit& kit) {
  for (int w = 1; w <= kWoodCount; ++w)
    for (int s = 1; s <= 5; ++s) {
      std::string name = "inst_table" + std::to_string(w) + static_cast<char>('a' + s - 1);
      kit.add(name, [&kit, w, s](Object& root) { buildTable(kit, root, static_cast<Wood>(w), s); });
    }
}

}  // namespace kv::art::models
