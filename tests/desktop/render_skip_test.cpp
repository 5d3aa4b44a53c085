// Frames whose picture would not change are not drawn: nothing changed, nothing drawn and
// the screen keeps its picture; every kind of visible change draws the next frame, once;
// whatever moves by itself (a component, a tween, live particles) draws every frame; and
// without skipping (scripts) every frame is drawn.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "render_fixture.h"

namespace kv::rendertest {
namespace {

// A scene with something of every kind: a lit box, a camera, a light, a canvas with a
// panel, a sprite and a label.
class SkipUnchanged : public RenderTest {
 protected:
  // The scene is built only when the base fixture comes up with an engine; without one the
  // pointers below stay null.
  void SetUp() override {
    RenderTest::SetUp();
    if (!engine) return;
    // Skipping is switched on here, per test; the last test in the file leaves it alone and gets
    // every frame drawn.
    engine->skipUnchangedFrames(true);
    cam = &camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 60));
    // The camera sees "Default" alone, which lets the table of changes below take the box out of
    // the picture by moving it to the layer "Hidden".
    cam->cullingLayers = {"Default"};
    sun = &directional({0.3f, -1, 0.5f});
    box = &mesh("box", Mesh::box({1, 1, 1}), {-1, 0, 0}, unlit({1, 0, 0, 1}));
    Object& c = canvas();
    panel = &image(c, {200, 150}, {60, 40}, rgba(0, 200, 0));
    icon = &image(c, {20, 20}, {32, 32}, {1, 1, 1, 1}, "icon");
    icon->sprite = std::make_shared<Sprite>();
    icon->sprite->texture = Texture::make(4, 4, 200, 100, 50);
    Object& l = world().create("label", &c);
    l.setLayer("UI");
    // Anchor and pivot are both {0, 1}, the upper left corner, so the label hangs 10 units in from
    // the left and 10 down from the top.
    l.addComponent<RectTransform>().place({0, 1}, {200, 40}, {10, -10}, {0, 1});
    label = &l.addComponent<Label>();
    label->text = "00:29:57";
    label->color = rgba(255, 255, 255);
  }

  // Steps one frame; whether it was drawn.
  bool drawn() {
    // Every call moves game time on by a sixtieth of a second; the tween and particle counts below
    // rest on that.
    engine->step(1.0 / 60);
    return engine->frameDrawn();
  }

  // Borrowed from objects that live in the world, and null until SetUp has filled them in.
  Camera* cam = nullptr;
  Light* sun = nullptr;
  MeshRenderer* box = nullptr;
  Image* panel = nullptr;
  Image* icon = nullptr;
  Label* label = nullptr;
};

TEST_F(SkipUnchanged, AFrameLikeTheLastIsNotDrawnAndTheScreenKeepsIt) {
  frame();
  EXPECT_TRUE(engine->frameDrawn());
  // The middle of the panel: it starts at (200, 150) and measures 60 x 40, so its centre is (230,
  // 170).
  const Rgba shown = at(230, 170);
  EXPECT_LE(shown.distance({0, 200, 0, 255}), 1) << shown;
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(drawn()) << "frame " << i << " drew an unchanged picture";
  // The kept frame is still the panel's (a screenshot between frames shows it).
  frame();
  EXPECT_LE(at(230, 170).distance(shown), 0);
}

TEST_F(SkipUnchanged, AnInterfaceChangeOverAStillSceneDrawsOnlyTheInterface) {
  frame();
  // A running count, so an equal value after the next frame means that only the interface was
  // drawn.
  const uint64_t scenes = renderer->scenesDrawn();
  label->text = "00:29:56";
  panel->color = rgba(0, 120, 200);
  frame();
  EXPECT_TRUE(engine->frameDrawn());
  EXPECT_EQ(renderer->scenesDrawn(), scenes) << "the still scene was drawn again";
  // Copied, because the next frame() fills pixels anew.
  const std::vector<uint8_t> overKept = pixels;
  // The same frame drawn whole, scene and all, looks the same to the pixel.
  engine->skipUnchangedFrames(false);
  frame();
  // Stops the test on a size mismatch, since the loop indexes both pictures with one counter.
  ASSERT_EQ(pixels.size(), overKept.size());
  int worst = 0;
  for (size_t i = 0; i < pixels.size(); ++i)
    worst = std::max(worst, std::abs(static_cast<int>(pixels[i]) - overKept[i]));
  EXPECT_LE(worst, 1) << "the interface over the kept scene differs from the whole frame";
  engine->skipUnchangedFrames(true);
  // Lets one frame pass with skipping back on before the count is read, so that the switch itself
  // cannot add to it.
  frame();
  // A change of the scene draws it again.
  const uint64_t before = renderer->scenesDrawn();
  box->object().setLocalPosition({-1.2f, 0, 0});
  frame();
  EXPECT_EQ(renderer->scenesDrawn(), before + 1);
  label->text = "00:29:55";
  frame();
  EXPECT_EQ(renderer->scenesDrawn(), before + 1);
}

TEST_F(SkipUnchanged, EveryVisibleChangeDrawsTheNextFrameOnce) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in this order on one scene and nothing is reset between them. Some need an
  // earlier one: "widget shown" undoes "widget hidden", "mesh texture pixels" writes into the
  // texture set just before it, and "object destroyed" removes the ball that "object created"
  // made. Keep such pairs together when adding or moving cases.
  const Case cases[] = {
      {"label text", [&] { label->text = "00:29:56"; }},
      {"label colour", [&] { label->color = rgba(255, 200, 0); }},
      {"label size", [&] { label->fontSize = 30; }},
      {"label outline", [&] { label->outline = rgba(0, 0, 0); }},
      {"widget moved",
       [&] {
         panel->object().setLocalPosition({5, 0, 0});
       }},
      {"widget scaled",
       [&] {
         panel->object().setLocalScale({1.2f, 1.2f, 1});
       }},
      {"widget turned",
       [&] {
         panel->object().setLocalEulerAngles({0, 0, 10});
       }},
      {"widget resized", [&] { panel->object().getComponent<RectTransform>()->sizeDelta.x += 4; }},
      {"image colour", [&] { panel->color = rgba(0, 0, 200); }},
      {"image fill",
       [&] {
         // The amount shows only with a fill method set; with Fill::None the whole rect is drawn
         // whatever the amount.
         panel->fillMethod = Image::Fill::Horizontal;
         panel->setFillAmount(0.5f);
       }},
      {"image rounded", [&] { panel->cornerRadius = 8; }},
      {"new sprite",
       [&] {
         // A copy of the old sprite, so that only its texture differs from what was on the screen.
         auto s = std::make_shared<Sprite>(*icon->sprite);
         s->texture = Texture::make(4, 4, 10, 20, 30);
         icon->sprite = s;
       }},
      {"sprite region", [&] { icon->sprite->u1 = 0.5f; }},
      {"sprite pixels",
       [&] {
         // The red byte of the first pixel, 10 since the "new sprite" case. The write goes
         // straight into the array, and touch() follows it to mark the texture as changed.
         icon->sprite->texture->pixels[0] = 7;
         icon->sprite->texture->touch();
       }},
      {"widget hidden", [&] { panel->object().setActive(false); }},
      {"widget shown", [&] { panel->object().setActive(true); }},
      {"image disabled", [&] { panel->setEnabled(false); }},
      {"image enabled", [&] { panel->setEnabled(true); }},
      {"mesh colour",
       [&] {
         box->material.color = {0, 1, 1, 1};
       }},
      {"mesh emission",
       [&] {
         box->material.emission = {1, 0.5f, 0, 1};
       }},
      {"mesh texture", [&] { box->material.texture = Texture::make(2, 2, 9, 9, 9); }},
      {"mesh texture pixels",
       [&] {
         // The green byte of the first pixel goes from 9 to 99.
         box->material.texture->pixels[1] = 99;
         box->material.texture->touch();
       }},
      {"mesh transparent", [&] { box->material.transparent = true; }},
      {"mesh lit", [&] { box->material.unlit = false; }},
      {"mesh vertices",
       [&] {
         box->mesh->positions[0].x += 0.1f;
         box->mesh->touch();
       }},
      {"new mesh", [&] { box->mesh = std::make_shared<Mesh>(Mesh::sphere(0.5f)); }},
      {"object moved",
       [&] {
         box->object().setLocalPosition({-1, 0.2f, 0});
       }},
      {"object turned",
       [&] {
         box->object().setLocalEulerAngles({0, 30, 0});
       }},
      {"object layer", [&] { box->object().setLayer("Hidden"); }},
      {"object created",
       [&] {
         mesh("ball", Mesh::sphere(0.3f), {1, 0, 0});
       }},
      {"object destroyed", [&] { world().destroy(*world().find("ball")); }},
      {"camera moved",
       [&] {
         cam->object().setLocalPosition({0, 0.5f, -5});
       }},
      {"camera field of view", [&] { cam->fieldOfView = 40; }},
      {"camera clear colour", [&] { cam->clearColor = rgba(60, 0, 0); }},
      {"camera layers",
       [&] {
         // The box has been on "Hidden" since the "object layer" case, so this brings it back into
         // view.
         cam->cullingLayers = {"Default", "Hidden"};
       }},
      {"light intensity", [&] { sun->intensity = 0.5f; }},
      {"light colour",
       [&] {
         // The light has something to show on: the box is in view again, and "mesh lit" has turned
         // its unlit flag off.
         sun->color = {1, 0.8f, 0.6f, 1};
       }},
      {"light turned",
       [&] {
         sun->object().setLocalEulerAngles({50, 10, 0});
       }},
      {"window exposed",
       [&] {
         // Nothing in the scene changes here. The event is only queued until pumpEvents hands it
         // on, so the pump must run before the next step.
         pushWindowEvent(SDL_WINDOWEVENT_EXPOSED, window->sdl());
         window->pumpEvents(*engine);
       }},
  };
  // The baseline: one frame drawn, then one skipped. Without it a drawn frame in the loop could be
  // left over from the setup and prove nothing about the change.
  ASSERT_TRUE(drawn());
  ASSERT_FALSE(drawn());
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(drawn()) << c.what << ": the change was not drawn";
    // This second step also leaves the scene at rest, so the next case starts from a skipped
    // frame.
    EXPECT_FALSE(drawn()) << c.what << ": the frame after it was drawn again";
  }
}

TEST_F(SkipUnchanged, TheChangeIsOnTheScreenAfterSkippedFrames) {
  ASSERT_TRUE(drawn());
  for (int i = 0; i < 3; ++i) ASSERT_FALSE(drawn());
  panel->color = rgba(0, 0, 200);
  frame();
  EXPECT_TRUE(engine->frameDrawn());
  EXPECT_LE(at(230, 170).distance({0, 0, 200, 255}), 1) << at(230, 170);
}

// Turns its object a little every frame, as a flame flickers or cloth waves.
class Spinner : public Component {
 public:
  void update() override { object().rotate({0, 1, 0}); }
};

TEST_F(SkipUnchanged, WhatMovesByItselfDrawsEveryFrame) {
  ASSERT_TRUE(drawn());
  ASSERT_FALSE(drawn());

  auto& spinner = box->object().addComponent<Spinner>();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(drawn()) << "spinning, frame " << i;
  // A disabled component gets no update(), so the box keeps its last angle and the picture stays
  // as it was.
  spinner.setEnabled(false);
  EXPECT_FALSE(drawn()) << "the spinner stopped";

  TweenOptions quick;
  // 0.1 s at 60 steps a second is 6 frames; the bounds of 5 and 8 leave room for how the first and
  // last steps are counted.
  quick.duration = 0.1f;
  engine->tweens().moveBy(panel->object(), {40, 0, 0}, quick);
  int tweened = 0;
  for (int i = 0; i < 20; ++i) tweened += drawn();
  EXPECT_GE(tweened, 5) << "a running tween must draw each frame it moves";
  EXPECT_LE(tweened, 8) << "a finished tween must stop drawing";
  EXPECT_FALSE(drawn());

  // Live particles change every frame, even when their emitter stands still.
  Object& o = world().create("smoke");
  auto& smoke = o.addComponent<ParticleEmitter>();
  smoke.stop();  // a puff, not a stream
  // 0.2 s is 12 frames: the 10 counted ones fall within the particles' life, and the 10 after them
  // run well past its end.
  smoke.lifetime = 0.2f;
  // With no jitter all three particles live equally long, so none can die early and upset the
  // count.
  smoke.lifetimeJitter = 0;
  smoke.emit(3);
  int withParticles = 0;
  for (int i = 0; i < 10; ++i) withParticles += drawn();
  EXPECT_EQ(withParticles, 10);
  for (int i = 0; i < 10; ++i) drawn();  // they have all died by now
  EXPECT_FALSE(drawn()) << "dead particles keep drawing";
}

// Built on RenderTest itself, so skipping is never switched on. The scene is a lone camera that
// stands still, so no change in the picture can account for the frames being drawn.
TEST_F(RenderTest, WithoutSkippingEveryFrameIsDrawn) {
  camera({0, 0, -5}, {0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    frame();
    EXPECT_TRUE(engine->frameDrawn()) << "frame " << i;
  }
}

}  // namespace
}  // namespace kv::rendertest
