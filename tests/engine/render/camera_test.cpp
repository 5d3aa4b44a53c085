// Cameras without a window: picking rays and screen projection agree with each other and
// with the matrices the renderer draws with, in perspective and orthographic views.
#include <gtest/gtest.h>

#include "engine/engine_test_support.h"
#include "engine/render/components.h"

namespace kv {
namespace {

using enginetest::EngineTest;

// Checks a camera's screen-to-ray and world-to-screen conversions against each other, against
// plain geometry and against its view and projection matrices, then its layer filter, view size
// and the engine's choice of main camera. The tests reuse one fixture camera, moving it through
// the placements and switching its projection in place, so every answer must follow the fields as
// they are at the call. Pixel positions such as 640, 360 rely on a 1280 x 720 screen with y up;
// tests that need another shape call setScreen first.
struct Placement {
  Vec3 position, euler;
};
// Some tests pick a row by its index, 1 for a camera that is only pitched and 2 for one turned
// about all three axes, so the order matters.
const Placement kPlacements[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{0, 1.6f, -3}, {15, 0, 0}},  // looking down at the altar
    {{2, 1, 4}, {-10, 200, 5}},
    {{-5, 3, 1}, {80, 45, 0}},  // nearly straight down
};

// Treats the point as (x, y, z, 1) and hands back w apart from the result, undivided, so that the
// caller can do the perspective division itself.
Vec3 mul4(const Mat4& m, Vec3 p, float& w) {
  w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

class CameraTest : public EngineTest {
 protected:
  // Members are initialised in the order they are declared, so cam has to stand before c, which is
  // added to it.
  Object& cam = e.world().create("camera");
  Camera& c = cam.addComponent<Camera>();
  void place(const Placement& p) {
    cam.setLocalPosition(p.position);
    cam.setLocalEulerAngles(p.euler);
  }
};

TEST_F(CameraTest, TheRayThroughTheCentreIsTheForwardAxis) {
  for (bool ortho : {false, true})
    for (const Placement& p : kPlacements) {
      c.orthographic = ortho;
      place(p);
      Ray r = c.screenPointToRay({640, 360});
      EXPECT_NEAR((r.direction - cam.forward()).length(), 0, 1e-5f) << ortho;
      // Rays start on the near plane in both projections, so in perspective the origin is not the
      // camera's position.
      EXPECT_NEAR((r.origin - (p.position + cam.forward() * c.nearClip)).length(), 0, 1e-5f)
          << "starts on the near plane";
      EXPECT_NEAR(r.direction.length(), 1, 1e-6f);
    }
}

TEST_F(CameraTest, ScreenEdgesAreTheFieldOfView) {
  c.fieldOfView = 60;
  Ray top = c.screenPointToRay({640, 720});
  EXPECT_NEAR(std::acos(dot(top.direction, Vec3::forward())) * kRadToDeg, 30.f, 1e-3f);
  EXPECT_GT(top.direction.y, 0) << "screen y is up";
  Ray right = c.screenPointToRay({1280, 360});
  // The field of view is vertical, and the width follows through the tangent: tan 30 x 16/9 is
  // about 1.026, which gives about 45.7 degrees. Scaling the angle itself would give a wrong 53.3.
  float halfWidth = std::atan(std::tan(30 * kDegToRad) * 1280 / 720.f) * kRadToDeg;
  EXPECT_NEAR(std::acos(dot(right.direction, Vec3::forward())) * kRadToDeg, halfWidth, 1e-3f);
  EXPECT_GT(right.direction.x, 0) << "screen x is the camera's right";
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpreadByTheSize) {
  c.orthographic = true;
  c.orthographicSize = 2;
  place(kPlacements[2]);
  Ray top = c.screenPointToRay({640, 720});
  Ray left = c.screenPointToRay({0, 360});
  EXPECT_NEAR((top.direction - cam.forward()).length(), 0, 1e-5f);
  EXPECT_NEAR((left.direction - cam.forward()).length(), 0, 1e-5f);
  // The size is half the view's height, so the top edge lies 2 units up and the left edge 2 x
  // 16/9, about 3.56, to the side. Only the origins spread; the directions stay equal.
  Vec3 centre = cam.worldPosition() + cam.forward() * c.nearClip;
  EXPECT_NEAR((top.origin - (centre + cam.up() * 2.f)).length(), 0, 1e-4f);
  EXPECT_NEAR((left.origin - (centre - cam.right() * (2.f * 1280 / 720))).length(), 0, 1e-4f);
}

TEST_F(CameraTest, WorldToScreenPointUndoesScreenPointToRay) {
  const Vec2 screens[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 650}, {1111, 42}};
  for (bool ortho : {false, true})
    for (const Placement& p : kPlacements) {
      c.orthographic = ortho;
      place(p);
      for (Vec2 s : screens)
        for (float t : {0.5f, 3.f, 40.f}) {
          Ray r = c.screenPointToRay(s);
          Vec3 back = c.worldToScreenPoint(r.at(t));
          EXPECT_NEAR(back.x, s.x, 2e-2f) << ortho << " t=" << t;
          EXPECT_NEAR(back.y, s.y, 2e-2f) << ortho << " t=" << t;
          // The ray starts at the near plane and t runs along the ray, not along the forward axis.
          // The dot product turns it into depth: it is 1 for orthographic rays and smaller toward
          // the edges in perspective.
          EXPECT_NEAR(back.z, c.nearClip + t * dot(r.direction, cam.forward()), 1e-3f)
              << "depth along forward";
        }
    }
}

TEST_F(CameraTest, TheRenderersMatricesProjectWhereWorldToScreenPointSays) {
  setScreen(720, 1280);  // portrait, so a wrong aspect shows
  const Vec3 points[] = {{0, 0, 5}, {1, 2, 6}, {-2, -1, 12}, {0.3f, 4, 30}};
  for (bool ortho : {false, true}) {
    c.orthographic = ortho;
    place(kPlacements[1]);
    // The view matrix acts first and the projection second, so the product takes world points
    // straight to clip space.
    Mat4 vp = c.projectionMatrix() * c.viewMatrix();
    for (Vec3 p : points) {
      float w;
      Vec3 clip = mul4(vp, p, w);
      Vec3 ndc = clip / w;
      Vec3 s = c.worldToScreenPoint(p);
      // Maps -1..1 onto the screen's pixels, so that 0 lands on 360 of 720 across.
      EXPECT_NEAR((ndc.x + 1) * 0.5f * 720, s.x, 1e-2f) << ortho;
      EXPECT_NEAR((ndc.y + 1) * 0.5f * 1280, s.y, 1e-2f) << ortho;
    }
    // Depth runs from -1 on the near plane to 1 on the far one.
    for (auto [dist, want] : {std::pair{c.nearClip, -1.f}, {c.farClip, 1.f}}) {
      float w;
      Vec3 clip = mul4(vp, cam.worldPosition() + cam.forward() * dist, w);
      EXPECT_NEAR(clip.z / w, want, 1e-4f) << ortho;
    }
  }
}

TEST_F(CameraTest, TheViewMatrixIgnoresTheCamerasScale) {
  place(kPlacements[2]);
  // If the scale got into the view matrix, the point 2 units ahead would come out at 2/3.
  cam.setLocalScale({3, 3, 3});
  Mat4 v = c.viewMatrix();
  EXPECT_NEAR(v.transformPoint(cam.worldPosition()).length(), 0, 1e-4f);
  Vec3 ahead = v.transformPoint(cam.worldPosition() + cam.forward() * 2.f);
  EXPECT_NEAR((ahead - Vec3{0, 0, 2}).length(), 0, 1e-4f) << "in front is +z in view space";
  Vec3 up = v.transformPoint(cam.worldPosition() + cam.up());
  EXPECT_NEAR((up - Vec3{0, 1, 0}).length(), 0, 1e-4f);
}

TEST_F(CameraTest, CamerasDrawEveryLayerButTheInterfaceUnlessTold) {
  // An empty list draws everything but "UI". A list with entries is taken exactly, so {"UI"}
  // brings in the interface and shuts out "Default".
  const std::tuple<std::vector<std::string>, const char*, bool> cases[] = {
      {{}, "Default", true}, {{}, "UI", false},          {{}, "Gems", true},
      {{"UI"}, "UI", true},  {{"UI"}, "Default", false}, {{"Icon", "Default"}, "Icon", true},
  };
  for (const auto& [layers, layer, draws] : cases) {
    c.cullingLayers = layers;
    EXPECT_EQ(c.drawsLayer(layer), draws) << layer << " with " << layers.size() << " layers listed";
  }
}

TEST_F(CameraTest, TheViewIsTheTargetTextureOrTheScreen) {
  setScreen(720, 1280);
  EXPECT_EQ(c.viewSize(), (Vec2{720, 1280}));
  EXPECT_FLOAT_EQ(c.aspect(), 720 / 1280.f);
  // A target texture takes over from the screen for both size and aspect, and screen points are
  // then counted in the texture's pixels.
  c.targetTexture = Texture::make(256, 128);
  EXPECT_EQ(c.viewSize(), (Vec2{256, 128}));
  EXPECT_FLOAT_EQ(c.aspect(), 2.f);
  Ray r = c.screenPointToRay({128, 64});
  EXPECT_NEAR((r.direction - Vec3::forward()).length(), 0, 1e-5f) << "the middle of the texture";
}

TEST_F(CameraTest, TheMainCameraIsTheDeepestMarkedOneThatDrawsToTheScreen) {
  auto add = [&](const char* name, float depth, bool isMain, bool texture) {
    Camera& k = e.world().create(name).addComponent<Camera>();
    k.depth = depth;
    k.isMain = isMain;
    if (texture) k.targetTexture = Texture::make(64, 64);
    return &k;
  };
  Camera* scene = add("scene", 1, true, false);
  // Each rival is deeper than the scene camera but fails one condition: icons is marked yet draws
  // to a texture, and overlay draws to the screen yet isn't marked.
  add("icons", 5, true, true);
  add("overlay", 9, false, false);
  EXPECT_EQ(e.mainCamera(), scene);
  // With the scene camera inactive the choice falls to the fixture's own camera, still not to
  // icons or overlay.
  scene->object().setActive(false);
  EXPECT_EQ(e.mainCamera(), &c);
}

}  // namespace
}  // namespace kv
