// The two picture frames: a tall one that stands in a statue's place and a small one for
// an extra's place. Each is a carved wooden frame on a stand with the picture directly
// under the root ("picture"); until the player chooses a photo it shows a painted lotus
// at dawn.
#include <cmath>
#include <string>

#include "art/models/families.h"
#include "art/models/kit/shape.h"
#include "art/models/materials/surfaces.h"
#include "art/raster.h"
#include "engine/core/object.h"
#include "engine/render/components.h"

namespace kv::art::models {

namespace {

TexturePtr placeholderPicture() {
  constexpr int W = 192, H = 256;
  Raster r(W, H);
  // Dawn over still water, a lotus in bloom.
  for (int y = 0; y < H; ++y) {
    float t = static_cast<float>(y) / H;
    Color c = mix(rgba(250, 196, 140), rgba(120, 150, 200), t);
    r.fillRoundedRect({0, float(y)}, {float(W), float(y + 1)}, 0, c);
  }
  r.fillCircle({W * 0.5f, H * 0.62f}, 30, rgba(255, 236, 190));
  r.fillRoundedRect({0, 0}, {float(W), H * 0.36f}, 0, rgba(70, 110, 130));
  for (int k = 0; k < 6; ++k)
    r.strokeLine({20.f + k * 28, 40.f + (k % 2) * 20}, {50.f + k * 28, 40.f + (k % 2) * 20}, 2,
                 rgba(150, 190, 200, 160));
  r.fillEllipse({W * 0.3f, 52}, {34, 8}, rgba(60, 130, 80));
  r.fillEllipse({W * 0.72f, 40}, {28, 7}, rgba(60, 130, 80));
  const Vec2 base{W * 0.5f, 86};
  for (float a : {60.f, -60.f, 30.f, -30.f, 0.f}) {
    float len = 58 - std::fabs(a) * 0.3f;
    Vec2 dir{-std::sin(a * kDegToRad), std::cos(a * kDegToRad)};
    r.fillEllipse(base + dir * (len * 0.5f), {11, len * 0.5f},
                  std::fabs(a) > 40 ? rgba(214, 96, 126) : rgba(244, 150, 176), a);
  }
  r.fillEllipse(base, {30, 6}, rgba(246, 200, 90));
  return r.toTexture("picture");
}

// How the frame leans back on its foot.
Mat4 lean() {
  return at({0, 0.02f, 0}, {6, 0, 0});
}

// The frame: a moulded border with a crest on top, leaning back on a foot with a strut
// behind; outer size w x h.
Mesh frameMesh(float w, float h) {
  Shape s;
  Shape f;
  const float b = w * 0.12f, d = 0.03f;
  f.add(board({w, b, d}, 4), at({0, h - b / 2, 0}));
  f.add(board({w, b, d}, 4), at({0, b / 2, 0}));
  f.add(board({b, h - 2 * b, d}, 4), at({-w / 2 + b / 2, h / 2, 0}));
  f.add(board({b, h - 2 * b, d}, 4), at({w / 2 - b / 2, h / 2, 0}));
  // A raised inner lip and a cloud-shaped crest.
  f.add(board({w - 2 * b + 0.012f, 0.01f, d * 1.2f}, 4), at({0, h - b, -0.002f}));
  f.add(board({w - 2 * b + 0.012f, 0.01f, d * 1.2f}, 4), at({0, b, -0.002f}));
  std::vector<Vec2> crest;
  for (int i = 0; i <= 16; ++i) {
    float t = static_cast<float>(i) / 16;
    float x = (t - 0.5f) * w * 0.7f;
    float y = h * 0.08f * (0.6f + 0.4f * std::cos((t - 0.5f) * 6.283f)) * std::sin(t * 3.1416f);
    crest.push_back({x, y});
  }
  crest.push_back({w * 0.35f, 0});
  crest.push_back({-w * 0.35f, 0});
  f.add(extrude(crest, d * 0.8f), at({0, h - 0.002f, 0}));
  s.add(f.mesh(), lean());
  // The foot it stands on and the strut behind.
  s.add(board({w * 0.9f, 0.02f, 0.12f}, 4), at({0, 0.01f, 0.03f}));
  s.add(board({w * 0.25f, h * 0.62f, 0.012f}, 4),
        at({0, h * 0.33f, 0.02f + h * 0.16f}, {-14, 0, 0}));
  return s.take();
}

void buildFrame(ModelKit& kit, Object& root, float w, float h) {
  const std::string key = std::to_string(static_cast<int>(w * 1000));
  Material wood = woodMaterial(kit, Wood::Hongmu);
  part(root, "frame", kit.mesh("frame/" + key, [&] { return frameMesh(w, h); }), wood);
  const float b = w * 0.12f;
  Material paper;
  paper.texture = kit.texture("picture", placeholderPicture);
  paper.roughness = 0.5f;
  // Directly under the root, where the game looks for it; leaning with the frame.
  const Vec3 middle = lean().transformPoint({0, h / 2, -0.004f});
  part(root, "picture",
       kit.mesh("picture/" + key,
                [&] { return Mesh::quad(w - 2 * b + 0.004f, h - 2 * b + 0.004f); }),
       paper, middle, {6, 0, 0});
}

}  // namespace

void addFrames(ModelKit& kit) {
  kit.add("inst_picture_1", [&kit](Object& root) { buildFrame(kit, root, 0.5f, 0.66f); });
  kit.add("inst_extra_picture_1", [&kit](Object& root) { buildFrame(kit, root, 0.26f, 0.34f); });
}

}  // namespace kv::art::models
