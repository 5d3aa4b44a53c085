// What a frame sets up, and only when it needs it: the multisampled buffers and the shadow
// map for 3D surfaces (an interface-only frame makes neither), the resolve that smooths
// their edges, and mipmapped sprites that shrink to their average colour.
#include "engine/desktop/shadow_map.h"
#include "render_fixture.h"

namespace kv::rendertest {
namespace {

using FrameRender = RenderTest;

TEST_F(FrameRender, MultisamplingAndTheShadowMapAppearWithTheFirstSurface) {
  camera({0, 3, -3}, {0, 0, 0}, rgba(0, 0, 0));
  directional({0, -1, 0.3f});
  Object& c = canvas();
  image(c, {10, 10}, {40, 40}, rgba(255, 0, 0));
  frame();
  EXPECT_FALSE(renderer->multisampled()) << "the interface alone needs no multisampling";
  EXPECT_EQ(renderer->shadowMapSize(), 0) << "nothing casts a shadow yet";
  EXPECT_LE(at(30, 30).distance({255, 0, 0, 255}), 1) << at(30, 30);

  MeshRenderer& box = mesh("box", Mesh::box({1, 1, 1}), {0, 0.5f, 0});
  mesh("floor", Mesh::plane(6, 6), {0, 0, 0});
  frame();
  EXPECT_TRUE(renderer->multisampled());
  EXPECT_EQ(renderer->shadowMapSize(), ShadowMap::sizeFor(kWidth, kHeight));
  EXPECT_GT(seen({0, 1, 0}).brightness(), 0) << "the box is not drawn";
  EXPECT_LE(at(30, 30).distance({255, 0, 0, 255}), 1) << "the interface is lost: " << at(30, 30);

  // The surfaces gone, the frame goes back to the interface alone and still shows it.
  world().destroy(box.object());
  world().destroy(*world().find("floor"));
  frame();
  EXPECT_FALSE(renderer->multisampled());
  EXPECT_LE(at(30, 30).distance({255, 0, 0, 255}), 1) << at(30, 30);
  EXPECT_EQ(at(shotW / 2, shotH / 2).brightness(), 0) << "the box is still there";
}

// About a texel per pixel across the longer side, never below 1024 (soft, blurred shadows)
// nor above 2048 (a phone's memory).
TEST(ShadowMapSize, FollowsTheScreenWithinItsBounds) {
  struct Case {
    int w, h, size;
  } cases[] = {{320, 240, 1024}, {1024, 768, 1024}, {1280, 720, 2048}, {2400, 1080, 2048}};
  for (auto c : cases) EXPECT_EQ(ShadowMap::sizeFor(c.w, c.h), c.size) << c.w << "x" << c.h;
}

// The resolve averages each pixel's samples: along a slanted edge some pixels are partly
// covered. Taking one sample per pixel would leave only the two colours.
TEST_F(FrameRender, TheEdgesOfSurfacesAreSmoothed) {
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  auto& slab = mesh("slab", Mesh::box({2, 2, 0.1f}), {0, 0, 0}, unlit(rgba(255, 255, 255)));
  slab.object().setLocalEulerAngles({0, 0, 20});
  frame();
  int partial = 0;
  for (int y = 0; y < shotH; ++y)
    for (int x = 0; x < shotW; ++x) {
      const int b = at(x, y).brightness();
      partial += b > 30 && b < 735;
    }
  EXPECT_GT(partial, 40) << "the slab's edges are stairs";
}

// A sprite shown at an eighth of its size reads from its smaller levels: a fine red and
// green check becomes their mix. A level missing or the wrong size would leave the texture
// incomplete (black), and no levels at all would alias to red or green.
TEST_F(FrameRender, MipmappedSpritesShrinkToTheirAverageColour) {
  struct Case {
    int w, h;
  } cases[] = {{64, 64}, {48, 20}};
  for (auto c : cases) {
    auto tex = Texture::make(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        uint8_t* p = &tex->pixels[(static_cast<size_t>(y) * c.w + x) * 4];
        const bool red = (x + y) % 2 == 0;
        p[0] = red ? 255 : 0, p[1] = red ? 0 : 255, p[2] = 0;
      }
    tex->mipmaps = true;
    tex->repeat = false;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    Object& canvasObject = canvas();
    Image& img = image(canvasObject, {100, 100}, {c.w / 8.f, c.h / 8.f}, {1, 1, 1, 1});
    img.sprite = sprite;
    frame();
    const Rgba mid = at(100 + c.w / 16, 100 + c.h / 16);
    EXPECT_NEAR(mid.r, 128, 24) << c.w << "x" << c.h << ": " << mid;
    EXPECT_NEAR(mid.g, 128, 24) << c.w << "x" << c.h << ": " << mid;
    world().destroy(canvasObject);
  }
}

// Levels made ahead with the pixels (icons painted on helper threads) are what a shrunk
// sprite shows; levels left from before the pixels changed are not.
TEST_F(FrameRender, LevelsMadeAheadAreUsedOnlyForThePixelsTheyWereMadeFrom) {
  auto tex = Texture::make(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = &tex->pixels[(static_cast<size_t>(y) * 64 + x) * 4];
      const bool red = (x + y) % 2 == 0;
      p[0] = red ? 255 : 0, p[1] = red ? 0 : 255, p[2] = 0;
    }
  tex->mipmaps = true;
  tex->repeat = false;
  tex->makeLevels();
  ASSERT_EQ(tex->levels.size(), 6u) << "64 down to 1 is six more levels";
  EXPECT_EQ(tex->levels.back().size(), 4u);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  Image& img = image(canvas(), {100, 100}, {8, 8}, {1, 1, 1, 1});
  img.sprite = sprite;
  frame();
  Rgba mid = at(104, 104);
  EXPECT_NEAR(mid.r, 128, 24) << mid;
  EXPECT_NEAR(mid.g, 128, 24) << mid;

  // The picture turns blue; its old levels no longer match it.
  for (size_t i = 0; i < tex->pixels.size(); i += 4)
    tex->pixels[i] = 0, tex->pixels[i + 1] = 0, tex->pixels[i + 2] = 255;
  tex->touch();
  frame();
  mid = at(104, 104);
  EXPECT_LT(mid.r + mid.g, 40) << "stale levels were shown: " << mid;
  EXPECT_GT(mid.b, 200) << mid;
}

// Unless frames are kept, the finished frame is drawn straight onto the window (the
// interface alone) or resolved onto it (with 3D surfaces). It must be the same picture as a
// kept one, readable until it is shown and not after.
TEST_F(FrameRender, FramesDrawnOntoTheWindowMatchKeptFrames) {
  camera({0, 3, -3}, {0, 0, 0}, rgba(0, 0, 90));
  directional({0, -1, 0.3f});
  image(canvas(), {10, 10}, {60, 40}, rgba(255, 0, 0));
  for (bool with3d : {false, true}) {
    SCOPED_TRACE(with3d ? "with a box" : "the interface alone");
    if (with3d) mesh("box", Mesh::box({1, 1, 1}), {0, 0.5f, 0});
    frame();
    const std::vector<uint8_t> kept = pixels;
    renderer->keepFrames(false);
    renderer->render(world());
    std::vector<uint8_t> direct;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(direct, w, h)) << "the frame on the window cannot be read";
    EXPECT_EQ(renderer->multisampled(), with3d);
    renderer->present();
    std::vector<uint8_t> gone;
    int gw = 0, gh = 0;
    EXPECT_FALSE(renderer->readPixels(gone, gw, gh)) << "read a frame that left with the swap";
    renderer->keepFrames(true);
    ASSERT_EQ(w, shotW);
    ASSERT_EQ(h, shotH);
    ASSERT_EQ(direct.size(), kept.size());
    int differing = 0;
    for (size_t i = 0; i < kept.size(); ++i) differing += std::abs(kept[i] - direct[i]) > 1;
    EXPECT_EQ(differing, 0) << "channels that differ from the kept frame";
    EXPECT_LE(at(40, 30).distance({255, 0, 0, 255}), 1) << at(40, 30);
  }
}

// What the window shows is the frame that was read back. The window's own pixels are read
// from its back buffer just after it was shown, which drivers that swap by copying (Mesa's
// software rasteriser among them) leave as it was; others leave nothing to compare with.
TEST_F(FrameRender, TheWindowShowsTheFinishedFrame) {
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 255));
  image(canvas(), {40, 30}, {100, 80}, rgba(255, 200, 0));
  // Magenta left on the window would mean the frame was never drawn onto it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  frame();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  uint8_t inside[4] = {0, 0, 0, 0}, outside[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(90, 70, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
  glReadPixels(250, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
  if (glGetError() != GL_NO_ERROR || (inside[0] | inside[1] | inside[2] | outside[2]) == 0)
    GTEST_SKIP() << "this driver keeps nothing of a shown frame to read back";
  const Rgba shownInside{inside[0], inside[1], inside[2], 255};
  const Rgba shownOutside{outside[0], outside[1], outside[2], 255};
  EXPECT_LE(shownInside.distance(at(90, 70)), 1) << shownInside << " vs " << at(90, 70);
  EXPECT_LE(shownOutside.distance(at(250, 200)), 1) << shownOutside << " vs " << at(250, 200);
  EXPECT_LE(at(90, 70).distance({255, 200, 0, 255}), 1) << at(90, 70);
}

}  // namespace
}  // namespace kv::rendertest
