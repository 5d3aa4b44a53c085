// The 3D passes in a real window: lighting, shadows, transparency order, layers, render to
// texture and the frame read back.
#include "render_fixture.h"

namespace kv::rendertest {
namespace {

using SceneRender = RenderTest;

TEST_F(SceneRender, ReadBackMatchesTheDrawableSize) {
  camera({0, 0, -5}, {0, 0, 0});
  frame();
  EXPECT_EQ(shotW, window->drawableWidth());
  EXPECT_EQ(shotH, window->drawableHeight());
  EXPECT_EQ(pixels.size(), static_cast<size_t>(shotW) * shotH * 4);
  EXPECT_EQ(engine->screenSize().x, static_cast<float>(shotW));
  // Nothing in front of the camera: its clear colour everywhere.
  EXPECT_LE(at(shotW / 2, shotH / 2).distance({0, 0, 255, 255}), 1);
}

TEST_F(SceneRender, ALitBoxStandsOutAndItsLitFaceIsTheBrighter) {
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  // Turned 45 degrees so the camera sees a left and a right face; the light comes from the left.
  auto& box = mesh("box", Mesh::box({1.4f, 1.4f, 1.4f}), {0, 0, 0});
  box.object().setLocalEulerAngles({0, 45, 0});
  box.material.color = rgba(200, 200, 200);
  directional({1, 0, 0.2f});
  frame();
  const int cx = shotW / 2, cy = shotH / 2;
  Rgba left = at(cx - 20, cy), right = at(cx + 20, cy), outside = at(5, 5);
  EXPECT_EQ(outside.brightness(), 0) << outside;
  EXPECT_GT(left.brightness(), 0) << "the box is not drawn where it stands";
  EXPECT_GT(right.brightness(), 0) << "the face away from the light gets no ambient light";
  EXPECT_GT(left.brightness(), right.brightness() + 60) << left << " vs " << right;
}

TEST_F(SceneRender, APointLightBrightensOnlyWithinItsRange) {
  camera({0, 3, -0.5f}, {0, 0, 0}, rgba(0, 0, 0));
  mesh("floor", Mesh::plane(6, 6), {0, 0, 0}).material.color = rgba(200, 200, 200);
  Object& bulb = world().create("bulb");
  bulb.setLocalPosition({-1.2f, 0.3f, 0});
  auto& l = bulb.addComponent<Light>();
  l.type = Light::Type::Point;
  l.range = 1.f;
  l.intensity = 2.f;
  frame();
  Rgba lit = seen({-1.2f, 0, 0});
  Rgba dark = seen({1.2f, 0, 0});
  EXPECT_GT(lit.brightness(), dark.brightness() + 150) << lit << " vs " << dark;
}

// The shadow map: a box on a floor lit from straight above darkens the floor under its
// overhang and nowhere else.
TEST_F(SceneRender, AnObjectCastsItsShadowOnWhatItStandsOn) {
  camera({0, 4, -3}, {0, 0, 0}, rgba(0, 0, 0));
  mesh("floor", Mesh::plane(8, 8), {0, 0, 0}).material.color = rgba(220, 220, 220);
  // A table top on a thin leg: the shadow lies under the top, around the leg.
  mesh("top", Mesh::box({1.6f, 0.1f, 1.6f}), {0, 1.0f, 0});
  mesh("leg", Mesh::box({0.1f, 1.0f, 0.1f}), {0, 0.5f, 0});
  directional({0.0f, -1, 0.25f});
  // With an interface over the scene, as in the game: its pass leaves GL state behind that
  // the next frame's shadow pass must not trip over.
  image(canvas(), {0, 0}, {20, 20}, {1, 1, 1, 1});
  frame();
  frame();
  // On the floor under the top, seen past its front edge, and out in the open.
  const Vec3 shaded{0.5f, 0, -0.2f};
  Rgba underTop = seen(shaded);
  Rgba inTheOpen = seen({1.8f, 0, -1.2f});
  EXPECT_LT(underTop.brightness() + 100, inTheOpen.brightness()) << underTop << " vs " << inTheOpen;
  // Turning the shadow off on the top lights the floor beneath it again.
  world().find("top")->getComponent<MeshRenderer>()->castShadow = false;
  frame();
  Rgba uncovered = seen(shaded);
  EXPECT_GT(uncovered.brightness(), underTop.brightness() + 100) << uncovered;
}

TEST_F(SceneRender, TransparentSurfacesBlendBackToFrontOverOpaqueOnes) {
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  mesh("wall", Mesh::quad(4, 4), {0, 0, 2}, unlit(rgba(255, 0, 0)));
  // Made near first, far second: the renderer must still draw the far one first.
  Material nearGlass = unlit(rgba(0, 255, 0, 128));
  nearGlass.transparent = true;
  Material farGlass = unlit(rgba(0, 0, 255, 128));
  farGlass.transparent = true;
  mesh("near", Mesh::quad(1, 1), {0, 0, 0}, nearGlass);
  mesh("far", Mesh::quad(1, 1), {0, 0, 1}, farGlass);
  frame();
  Rgba c = at(shotW / 2, shotH / 2);
  // wall, then blue over it, then green over both: green strongest, the wall still shows.
  EXPECT_GT(c.g, c.b + 40) << c;
  EXPECT_GT(c.r, 40) << "the opaque wall does not show through: " << c;
  EXPECT_GT(c.b, 40) << c;
  // Outside the glass the wall is untouched.
  EXPECT_LE(at(shotW / 2 + 60, shotH / 2).distance({255, 0, 0, 255}), 1);
}

TEST_F(SceneRender, AdditiveAndEmissiveSurfacesAddLight) {
  camera({0, 0, -5}, {0, 0, 0}, rgba(40, 40, 40));
  Material glow = unlit(rgba(100, 60, 0, 255));
  glow.additive = true;
  mesh("glow", Mesh::quad(1, 1), {-0.8f, 0, 0}, glow);
  Material flame;
  flame.color = rgba(0, 0, 0);
  flame.emission = {1, 0.5f, 0, 1};
  mesh("flame", Mesh::quad(1, 1), {0.8f, 0, 0}, flame);
  frame();
  Rgba added = seen({-0.8f, 0, 0});
  EXPECT_NEAR(added.r, 140, 3) << added;  // 40 + 100
  EXPECT_NEAR(added.g, 100, 3) << added;
  EXPECT_NEAR(added.b, 40, 3) << added;
  // A black surface lit by nothing still glows with its emission.
  Rgba glowing = seen({0.8f, 0, 0});
  EXPECT_GT(glowing.r, 200) << glowing;
  EXPECT_GT(glowing.r, glowing.b + 150) << glowing;
}

TEST_F(SceneRender, CamerasDrawOnlyTheirLayersInDepthOrder) {
  Camera& back = camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  back.cullingLayers = {"Scenery"};
  Camera& front = camera({0, 0, -5}, {0, 0, 0});
  front.cullingLayers = {"Default"};
  front.depth = 1;
  front.clearColorBuffer = false;  // draws over what the first camera drew
  auto& scenery = mesh("scenery", Mesh::quad(4, 4), {0, 0, 1}, unlit(rgba(255, 0, 0)));
  scenery.object().setLayer("Scenery");
  mesh("prop", Mesh::quad(1, 1), {0, 0, 0}, unlit(rgba(0, 255, 0)));
  auto& hud = mesh("hudOnly", Mesh::quad(1, 1), {1.5f, 0, 0}, unlit(rgba(255, 255, 255)));
  hud.object().setLayer("UI");  // no camera draws the UI layer unless it asks to
  frame();
  EXPECT_LE(seen({0, 0, 0}).distance({0, 255, 0, 255}), 1) << "the later camera draws on top";
  EXPECT_LE(seen({-1.2f, 1, 1}).distance({255, 0, 0, 255}), 1)
      << "the first camera's picture is kept";
  EXPECT_LE(seen({1.5f, 0, 0}).distance({255, 0, 0, 255}), 1)
      << "the UI layer is drawn by a scene camera";
}

TEST_F(SceneRender, ACameraDrawsIntoItsTargetTextureForOthersToShow) {
  auto target = std::make_shared<Texture>();
  target->width = target->height = 64;
  Camera& mirror = camera({0, 10, -5}, {0, 10, 0}, rgba(255, 128, 0));
  mirror.targetTexture = target;
  mirror.isMain = false;
  mirror.depth = -1;
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  Material screen = unlit({1, 1, 1, 1});
  screen.texture = target;
  mesh("screen", Mesh::quad(2, 2), {0, 0, 0}, screen);
  frame();
  EXPECT_LE(at(shotW / 2, shotH / 2).distance({255, 128, 0, 255}), 2) << at(shotW / 2, shotH / 2);
  EXPECT_LE(at(5, 5).distance({0, 0, 0, 255}), 1);
}

TEST_F(SceneRender, ParticlesShowAsSoftDotsFacingTheCamera) {
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  Object& o = world().create("sparkle");
  auto& pe = o.addComponent<ParticleEmitter>();
  pe.playOnAwake = false;
  pe.startVelocity = {0, 0, 0};
  pe.velocityJitter = {0, 0, 0};
  pe.startSize = pe.endSize = 1.5f;
  pe.startColor = pe.endColor = {1, 1, 1, 1};
  pe.additive = true;
  frame();
  pe.emit(1);
  frame();
  Rgba middle = at(shotW / 2, shotH / 2);
  Rgba rim = seen({0.6f, 0, 0});
  EXPECT_GT(middle.brightness(), 600) << middle;
  EXPECT_GT(rim.brightness(), 0) << "the dot is too small";
  EXPECT_LT(rim.brightness(), middle.brightness() - 200) << "the dot has a hard edge: " << rim;
  EXPECT_EQ(at(shotW / 2, shotH - 5).brightness(), 0);
}

TEST_F(SceneRender, ChangedMeshesAndTexturesAreUploadedAgain) {
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  auto tex = Texture::make(2, 2, 255, 0, 0);
  Material m = unlit({1, 1, 1, 1});
  m.texture = tex;
  auto& r = mesh("card", Mesh::quad(1, 1), {0, 0, 0}, m);
  frame();
  EXPECT_LE(at(shotW / 2, shotH / 2).distance({255, 0, 0, 255}), 1);
  for (size_t i = 0; i < tex->pixels.size(); i += 4) tex->pixels[i] = 0, tex->pixels[i + 1] = 255;
  tex->touch();
  // Moved to the right by editing the vertices in place.
  for (Vec3& p : r.mesh->positions) p.x += 1.5f;
  r.mesh->touch();
  frame();
  EXPECT_LE(seen({1.5f, 0, 0}).distance({0, 255, 0, 255}), 1);
  EXPECT_LE(at(shotW / 2, shotH / 2).distance({0, 0, 0, 255}), 1);
}

// A texture red on its left half and green on its right, on a quad filling the middle of
// the view: tiling repeats it, an offset slides it.
TEST_F(SceneRender, TilingAndOffsetPlaceTheTextureOnTheSurface) {
  struct Case {
    Vec2 scale, offset;
    Rgba quarters[4];  // the colour at 1/8, 3/8, 5/8 and 7/8 across the quad
  };
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
  const Case cases[] = {
      {{1, 1}, {0, 0}, {red, red, green, green}},
      {{2, 1}, {0, 0}, {red, green, red, green}},
      {{1, 1}, {0.5f, 0}, {green, green, red, red}},
  };
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  auto tex = Texture::make(2, 1, 255, 0, 0);
  tex->pixels[4] = 0, tex->pixels[5] = 255;
  tex->linearFilter = false;
  Material m = unlit({1, 1, 1, 1});
  m.texture = tex;
  auto& r = mesh("card", Mesh::quad(2, 1), {0, 0, 0}, m);
  for (const Case& k : cases) {
    r.material.textureScale = k.scale;
    r.material.textureOffset = k.offset;
    frame();
    for (int i = 0; i < 4; ++i) {
      Rgba got = seen({-1.f + (2 * i + 1) * 0.25f, 0, 0});
      EXPECT_LE(got.distance(k.quarters[i]), 1) << "scale " << k.scale.x << " offset " << k.offset.x
                                                << " at eighth " << 2 * i + 1 << ": " << got;
    }
  }
}

// Whatever the scene holds, a broken mesh or texture draws nothing and stops nothing.
TEST_F(SceneRender, BrokenMeshesAndTexturesAreSkipped) {
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  Mesh bad = Mesh::quad(1, 1);
  bad.indices.push_back(999);
  bad.indices.push_back(0);
  bad.indices.push_back(1);
  mesh("bad", std::move(bad), {0, 0, 0}, unlit({1, 1, 1, 1}));
  mesh("empty", Mesh{}, {0, 0, 0});
  auto shortTexture = std::make_shared<Texture>();
  shortTexture->width = shortTexture->height = 8;
  shortTexture->pixels.assign(10, 255);  // far fewer bytes than 8x8 pixels need
  Material m = unlit({0, 1, 0, 1});
  m.texture = shortTexture;
  mesh("short", Mesh::quad(1, 1), {1.5f, 0, 0}, m);
  frame();
  EXPECT_LE(at(shotW / 2, shotH / 2).distance({0, 0, 0, 255}), 1);
  // Drawn plain, in its colour, without the unreadable picture.
  EXPECT_LE(seen({1.5f, 0, 0}).distance({0, 255, 0, 255}), 1);
  EXPECT_TRUE(windowLog.contains("refers to vertex 999"));
  EXPECT_TRUE(windowLog.contains("drawn without it"));
}

}  // namespace
}  // namespace kv::rendertest
