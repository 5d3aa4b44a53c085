// Item icons drawn from their models: framed to fill the square wherever the model stands,
// transparent around it, and only the asked-for subtree.
#include "render_fixture.h"

namespace kv::rendertest {
namespace {

using IconRender = RenderTest;

struct Coverage {
  int opaque = 0;  // alpha above half
  int clearCorners = 0;
  Rgba middle;
};

Coverage measure(const Texture& t) {
  Coverage c;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x)
      c.opaque += t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3] > 127;
  for (auto [x, y] :
       {std::pair{0, 0}, {t.width - 1, 0}, {0, t.height - 1}, {t.width - 1, t.height - 1}})
    c.clearCorners += t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3] == 0;
  const uint8_t* m = &t.pixels[(static_cast<size_t>(t.height / 2) * t.width + t.width / 2) * 4];
  c.middle = {m[0], m[1], m[2], m[3]};
  return c;
}

// A little statue: a base and a body, wherever and however large it stands.
Object& statue(World& w, Vec3 at, float scale) {
  Object& root = w.create("statue");
  root.setLocalPosition(at);
  root.setLocalScale({scale, scale, scale});
  Material gold;
  gold.color = rgba(240, 190, 80);
  gold.metallic = 1;
  gold.roughness = 0.3f;
  Object& base = w.create("base", &root);
  auto& b = base.addComponent<MeshRenderer>();
  b.mesh = std::make_shared<Mesh>(Mesh::cylinder(0.4f, 0.15f));
  b.material = gold;
  Object& body = w.create("body", &root);
  body.setLocalPosition({0, 0.6f, 0});
  auto& s = body.addComponent<MeshRenderer>();
  s.mesh = std::make_shared<Mesh>(Mesh::sphere(0.35f));
  s.material = gold;
  return root;
}

TEST_F(IconRender, AnIconFillsItsSquareWithTheModelOnAClearBackground) {
  camera({0, 0, -5}, {0, 0, 0});
  Object& small = statue(world(), {0, 0, 0}, 1);
  TexturePtr icon = engine->renderer().renderIcon(small, 64);
  ASSERT_TRUE(icon);
  ASSERT_EQ(icon->width, 64);
  ASSERT_EQ(icon->height, 64);
  ASSERT_EQ(icon->pixels.size(), 64u * 64u * 4u);
  Coverage c = measure(*icon);
  EXPECT_EQ(c.middle.a, 255) << c.middle;
  EXPECT_GT(c.middle.brightness(), 150) << "the model is drawn unlit or black: " << c.middle;
  EXPECT_EQ(c.clearCorners, 4);
  // Framed to fill: a good share of the square, not a speck in the middle.
  EXPECT_GT(c.opaque, 64 * 64 / 5);

  // Far away and ten times larger the icon looks the same.
  Object& big = statue(world(), {40, -7, 90}, 10);
  Coverage b = measure(*engine->renderer().renderIcon(big, 64));
  EXPECT_NEAR(b.opaque, c.opaque, c.opaque / 10);
  EXPECT_EQ(b.middle.a, 255);
}

TEST_F(IconRender, OnlyTheSubtreeIsDrawnEvenWhenItIsHidden) {
  camera({0, 0, -5}, {0, 0, 0});
  Object& shown = statue(world(), {0, 0, 0}, 1);
  // A big red wall right in front of the model must not appear in its icon.
  Material red;
  red.color = {1, 0, 0, 1};
  red.unlit = true;
  mesh("wall", Mesh::box({5, 5, 0.1f}), {0, 0.5f, -1}, red);
  Coverage c = measure(*engine->renderer().renderIcon(shown, 48));
  EXPECT_EQ(c.middle.a, 255);
  EXPECT_LT(c.middle.r - c.middle.g, 120) << "the wall got into the icon: " << c.middle;
  // Catalogue models are kept inactive; their icons still show them.
  shown.setActive(false);
  Coverage hidden = measure(*engine->renderer().renderIcon(shown, 48));
  EXPECT_EQ(hidden.opaque, c.opaque);
  // A hidden part inside the model is left out.
  shown.findChild("body")->setActive(false);
  Coverage partial = measure(*engine->renderer().renderIcon(shown, 48));
  EXPECT_LT(partial.opaque, c.opaque);
}

TEST_F(IconRender, NothingToDrawGivesAClearIcon) {
  Object& empty = world().create("empty");
  world().create("child", &empty);
  TexturePtr icon = engine->renderer().renderIcon(empty, 32);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(measure(*icon).opaque, 0);
  // Sizes out of reason are held to what a texture can be, never a crash.
  EXPECT_EQ(engine->renderer().renderIcon(empty, 0)->width, 1);
}

}  // namespace
}  // namespace kv::rendertest
