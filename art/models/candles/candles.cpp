// The thirty-eight candles: small, thin, medium and large in white and six colours,
// yellow temple candles banded for prayer, candles in lotus holders, red pineapple
// candles and a tall dragon candle. Each stands on its own little tray or lotus; its wax
// body shortens as it burns (the body grows along its own z axis, 0.05 long per unit of
// scale, so the flame, at a twentieth of the full height scale, always sits on the wick)
// and its flame lives: a glowing teardrop that sways in a faint glow, and a warm light.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/models/candles/candle_flicker.h"
#include "art/models/families.h"
#include "art/models/kit/shape.h"
#include "art/models/materials/surfaces.h"
#include "art/raster.h"
#include "engine/core/object.h"
#include "engine/render/components.h"
#include "game/altar/candle_behavior.h"

namespace kv::art::models {

namespace {

enum class Kind { Small, Thin, Medium, Large, Praying, Lotus, Pineapple, Dragon };

struct CandleRow {
  Kind kind;
  int colour;  // 0 white, 1..6 red, blue, yellow, green, purple, orange
  int grade;   // 1..3 for the praying, lotus and pineapple candles
};

constexpr Color kWax[7] = {rgba(246, 240, 226), rgba(204, 34, 32), rgba(44, 84, 196),
                           rgba(244, 204, 60),  rgba(44, 150, 74), rgba(124, 54, 164),
                           rgba(244, 124, 34)};

CandleRow rowOf(int n) {
  if (n <= 28) {
    const Kind kinds[] = {Kind::Small, Kind::Thin, Kind::Medium, Kind::Large};
    return {kinds[(n - 1) / 7], (n - 1) % 7, 1};
  }
  if (n <= 31) return {Kind::Praying, 0, n - 28};
  if (n <= 34) return {Kind::Lotus, 0, n - 31};
  if (n <= 37) return {Kind::Pineapple, 1, n - 34};
  return {Kind::Dragon, 1, 1};
}

struct Dims {
  float height, radius, flame;
};

Dims dimsOf(const CandleRow& r) {
  const float g = static_cast<float>(r.grade);
  switch (r.kind) {
    case Kind::Small:
      return {0.1f, 0.022f, 0.03f};
    case Kind::Thin:
      return {0.22f, 0.011f, 0.026f};
    case Kind::Medium:
      return {0.16f, 0.028f, 0.034f};
    case Kind::Large:
      return {0.2f, 0.036f, 0.04f};
    case Kind::Praying:
      return {0.2f + 0.025f * g, 0.01f + 0.006f * g, 0.03f + 0.004f * g};
    case Kind::Lotus:
      return {0.035f + 0.006f * g, 0.014f + 0.004f * g, 0.03f + 0.003f * g};
    case Kind::Pineapple:
      return {0.065f + 0.02f * g, 0.03f + 0.008f * g, 0.032f + 0.004f * g};
    case Kind::Dragon:
      return {0.28f, 0.04f, 0.046f};
  }
  return {0.1f, 0.02f, 0.03f};
}

// Unit body: radius 0.01, 0.05 long along +z (turned from a lathe along +y).
Mesh bodyMesh(Kind k) {
  std::vector<Vec2> p;
  if (k == Kind::Pineapple)
    p = {{0.0075f, 0},      {0.0095f, 0.008f}, {0.01f, 0.022f},    {0.0094f, 0.038f},
         {0.0072f, 0.048f}, {0.0066f, 0.05f},  {0.0052f, 0.0496f}, {0, 0.0488f}};
  else
    p = {{0.0094f, 0},     {0.01f, 0.0015f},   {0.01f, 0.049f},
         {0.0096f, 0.05f}, {0.0086f, 0.0497f}, {0, 0.0488f}};
  Mesh lathe = Mesh::lathe(p, 24, true, false);
  Mesh m;
  m.append(lathe, Mat4::trs({}, Quat::axisAngle({1, 0, 0}, 90), {1, 1, 1}));
  return m;
}

TexturePtr bodyTexture(const CandleRow& row) {
  const Color wax = kWax[row.colour];
  switch (row.kind) {
    case Kind::Praying: {
      // Temple candle: saffron wax, red and gold rings, a lotus band.
      Raster r(64, 256);
      const Color saffron = rgba(236, 164, 44);
      r.clear(saffron);
      for (float y : {30.f, 110.f, 190.f}) {
        r.fillRoundedRect({0, y}, {64, y + 8}, 0, rgba(190, 40, 30));
        r.fillRoundedRect({0, y + 10}, {64, y + 13}, 0, rgba(250, 210, 100));
        for (int k = 0; k < 4; ++k)
          r.fillEllipse({8.f + k * 16, y + 30}, {5, 10}, rgba(200, 60, 40));
      }
      r.shadeVertical(0.92f, 1.05f);
      return r.toTexture("candle");
    }
    case Kind::Pineapple: {
      // Scales of a pineapple, with a gold highlight in each.
      return paintTexture("candle", 128, 128, false, [](float u, float v) {
        float a = u * 8 + v * 5, b = u * 8 - v * 5;
        float fa = a - std::floor(a), fb = b - std::floor(b);
        float d = std::min({fa, 1 - fa, fb, 1 - fb});
        Color c = rgba(204, 30, 36);
        if (d < 0.08f) c = rgba(120, 14, 20);
        float cx = std::fabs(fa - 0.5f) + std::fabs(fb - 0.5f);
        if (cx < 0.18f) c = mix(c, rgba(246, 196, 80), 0.8f * (1 - cx / 0.18f));
        return c;
      });
    }
    case Kind::Dragon: {
      Raster r(128, 256);
      r.clear(rgba(196, 26, 28));
      std::vector<Vec2> body;
      for (int i = 0; i <= 64; ++i) {
        float t = static_cast<float>(i) / 64;
        body.push_back({64 + 44 * std::sin(t * 12.6f), 12 + t * 230});
      }
      r.strokePolyline(body, 16, rgba(206, 150, 50));
      r.strokePolyline(body, 9, rgba(250, 206, 96));
      for (size_t i = 1; i < body.size(); i += 2) r.fillCircle(body[i], 3, rgba(190, 120, 30));
      r.fillEllipse(body.back() + Vec2{0, -6}, {16, 11}, rgba(250, 206, 96));
      r.fillCircle(body.back() + Vec2{8, -4}, 3, rgba(196, 26, 28));
      for (float y : {6.f, 250.f})
        r.fillRoundedRect({0, y - 4}, {128, y + 4}, 0, rgba(250, 206, 96));
      return r.toTexture("candle");
    }
    default:
      return paintTexture("candle", 16, 64, false, [wax](float u, float v) {
        // A touch darker toward the foot, where old drips have gathered.
        float n = 0.96f + 0.04f * std::sin(u * 40 + v * 3);
        return shade(wax, n * (0.9f + 0.1f * std::min(1.f, v * 6)));
      });
  }
}

// The flame: an outer glow that is blue at its root and orange above, and a bright core.
Mesh flameMesh(float h, float lift) {
  const std::vector<Vec2> outer = {{0, 0},         {0.3f, 0.12f}, {0.4f, 0.3f},
                                   {0.34f, 0.52f}, {0.18f, 0.8f}, {0, 1}};
  auto scaled = [](const std::vector<Vec2>& p, float w, float ht) {
    std::vector<Vec2> o;
    for (Vec2 q : p) o.push_back({q.x * w, q.y * ht});
    return o;
  };
  Shape s;
  s.add(Mesh::lathe(scaled(outer, h, h), 16, false, false), at({0, lift, 0}),
        {0.02f, 0.05f, 0.31f, 0.95f});
  s.add(Mesh::lathe(scaled(outer, h * 0.55f, h * 0.62f), 12, false, false),
        at({0, lift + h * 0.08f, 0}), {0.35f, 0.05f, 0.64f, 0.95f});
  // A faint glow round it all, added to whatever lies behind.
  s.add(ellipsoid({h * 0.62f, h * 0.6f, h * 0.62f}, 16, 10), at({0, lift + h * 0.6f, 0}),
        {0.68f, 0.05f, 0.98f, 0.95f});
  return s.take();
}

TexturePtr flameTexture() {
  return paintTexture("flame", 48, 64, false, [](float u, float v) {
    if (u > 0.66f) return rgba(255, 150, 60, static_cast<int>(34 * std::sin(v * 3.1416f)));  // glow
    if (u < 0.33f) {  // the outer flame, from blue to orange to a dim tip
      Color blue = rgba(60, 90, 255, 150), orange = rgba(255, 140, 40, 190),
            tip = rgba(255, 90, 20, 60);
      return v < 0.2f ? mix(blue, orange, v / 0.2f) : mix(orange, tip, (v - 0.2f) / 0.8f);
    }
    return mix(rgba(255, 250, 220, 255), rgba(255, 214, 120, 200), v);  // the core
  });
}

// The little tray of brass each candle stands on, or a lotus for the lotus candles.
Mesh trayMesh(float r) {
  return Mesh::lathe({{0, 0},
                      {r * 0.8f, 0},
                      {r, 0.006f},
                      {r * 1.02f, 0.009f},
                      {r * 0.93f, 0.0085f},
                      {r * 0.85f, 0.0045f},
                      {0, 0.0045f}},
                     28, false, false);
}

// Petals round a wax cup of radius `wax`, reaching out to about 1.25 r.
Mesh lotusHolderMesh(float r, float wax) {
  Shape s;
  s.add(Mesh::lathe({{0, 0}, {r * 0.55f, 0}, {r * 0.6f, 0.008f}, {r * 0.4f, 0.014f}, {0, 0.014f}},
                    24, false, false));
  for (int ringIndex = 0; ringIndex < 2; ++ringIndex) {
    const int n = ringIndex == 0 ? 9 : 7;
    const float len = r * (ringIndex == 0 ? 0.85f : 0.9f);
    for (int i = 0; i < n; ++i) {
      float a = (i + ringIndex * 0.5f) * 360.f / n;
      float tilt = ringIndex == 0 ? -55.f : -28.f;
      const float from =
          std::max(r * 0.32f, wax + 0.004f * static_cast<float>(1 - ringIndex) + 0.002f);
      Vec3 at0{std::sin(a * kDegToRad) * from, 0.01f, -std::cos(a * kDegToRad) * from};
      s.add(blade(len, r * 0.75f, 0.35f, -0.12f, 6, 3), at(at0, {tilt, -a, 0}));
    }
  }
  return s.take();
}

void buildCandle(ModelKit& kit, Object& root, const CandleRow& row) {
  const Dims d = dimsOf(row);
  const std::string rowKey = std::to_string(static_cast<int>(row.kind)) + "/" +
                             std::to_string(row.colour) + "/" + std::to_string(row.grade);
  float base = 0.0045f;
  if (row.kind == Kind::Lotus) {
    Material petals = row.grade == 3
                          ? metalMaterial(kit, Metal::Gold)
                          : porcelain(row.grade == 1 ? rgba(244, 150, 176) : rgba(250, 236, 240));
    petals.doubleSided = true;
    const float r = 0.037f + 0.0062f * static_cast<float>(row.grade);
    part(root, "holder",
         kit.mesh("lotus_holder/" + std::to_string(row.grade),
                  [&] { return lotusHolderMesh(r, d.radius); }),
         petals);
    base = 0.013f;
  } else {
    // Flat on the table: no shadow worth its draw.
    part(root, "tray",
         kit.mesh("candle_tray/" + rowKey, [&] { return trayMesh(d.radius + 0.018f); }),
         metalMaterial(kit, Metal::Brass))
        .castShadow = false;
  }

  // The body stands up along its own z axis.
  Object& body = child(root, "candle", {0, base, 0}, {-90, 0, 0});
  Material w = wax(row.kind == Kind::Praying ? rgba(236, 164, 44) : kWax[row.colour]);
  w.color = {1, 1, 1, 1};
  w.texture = kit.texture("candle/" + rowKey, [&] { return bodyTexture(row); });
  draw(body,
       kit.mesh(row.kind == Kind::Pineapple ? "candle_body/pineapple" : "candle_body/plain",
                [&] { return bodyMesh(row.kind); }),
       w);
  const float H = d.height / 0.05f, W = d.radius / 0.01f;
  body.setLocalScale({W, W, H});

  // The flame rides the top of the body; its mesh is lifted by the tray the body stands on.
  Object& flame = child(root, "flame", {0, H / 20.f, 0});
  Material fire = flameMaterial({1, 1, 1, 1}, 1.2f);
  fire.texture = kit.texture("flame", flameTexture);
  MeshRenderer& f = draw(flame,
                         kit.mesh("flame/" + std::to_string(static_cast<int>(d.flame * 1000)) +
                                      "/" + std::to_string(static_cast<int>(base * 10000)),
                                  [&] { return flameMesh(d.flame * 1.25f, base); }),
                         fire);
  f.castShadow = false;
  Object& glow = child(flame, "glow", {0, base + d.flame * 0.55f, 0});
  auto& light = glow.addComponent<Light>();
  light.type = Light::Type::Point;
  light.color = rgba(255, 176, 96);
  light.intensity = 0.5f;
  light.range = 1.2f;
  auto& flicker = flame.addComponent<CandleFlicker>();
  flicker.phase = static_cast<float>(row.kind == Kind::Dragon ? 2 : row.colour) * 1.7f +
                  static_cast<float>(row.grade) * 0.9f;

  auto& c = root.addComponent<game::CandleBehavior>();
  c.candleSizeHeight = H;
  c.candleSizeWidth = W;
  // Out once a stub of a few percent is left: an expired candle shows no flame.
  c.minZScale = H * 0.015f;
  c.candle = &body;
  c.flame = &flame;
}

}  // namespace

void addCandles(ModelKit& kit) {
  for (int n = 1; n <= 38; ++n) {
    CandleRow row = rowOf(n);
    kit.add("inst_candle" + std::to_string(n),
            [&kit, row](Object& root) { buildCandle(kit, root, row); });
  }
}

}  // namespace kv::art::models
