// The main scene outside the interface. The altar stands at the origin facing the main
// camera, which looks at it from the front (-z) and a little above; the light rays'
// anchor hangs over it. Everything here is a root marked persistent, so loading another
// environment around the altar leaves the game's own objects in place.
#include "art/main_scene.h"

#include <string>

#include "art/palette.h"
#include "art/sounds.h"
#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/interaction/camera_input_behavior.h"
#include "game/interaction/look_at_object.h"
#include "game/scenes/gui.h"
#include "game/tutorial/move_cam.h"

namespace kv::art {

namespace {

namespace pal = palette;

Object& root(World& w, std::string name, Vec3 position = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
  Object& o = w.create(std::move(name));
  o.setPersistent(true);
  o.setLocalPosition(position);
  o.setLocalEulerAngles(euler);
  return o;
}

Camera& camera(World& w, std::string name, Vec3 position, Vec3 euler, bool active) {
  Object& o = root(w, std::move(name), position, euler);
  auto& cam = o.addComponent<Camera>();
  cam.clearColor = rgba(16, 10, 14);
  o.setActive(active);
  return cam;
}

// A viewpoint the player turns by dragging, or that circles the altar on its own; both
// keep to the pivot at the statues' height.
void turnsAbout(Camera& cam, Object& pivot) {
  auto& look = cam.object().addComponent<game::CameraInputBehavior>();
  look.target = &pivot;
  auto& orbit = cam.object().addComponent<game::LookAtObject>();
  orbit.target = &pivot;
  orbit.setEnabled(false);
}

// Each instrument loop takes a few tens of milliseconds to synthesise: they are made one
// per frame once the game has started, not all before its first frame.
Routine loadInstrumentLoops(Engine& engine) {
  co_await waitRealSeconds(0.5);
  for (int n = 1; n <= 8; ++n) {
    Object* o = engine.world().find("instrument" + std::to_string(n) + "AudioSource");
    if (auto* src = o ? o->getComponent<AudioSource>() : nullptr; src && !src->clip)
      src->clip = engine.resources().clip(instrumentLoopName(n));
    co_await nextFrame();
  }
}

// The tutorial's flight to the altar. A new player first stands behind the shrine, 19
// units out, looking east along the grounds; the path sets off that way, rises to pass a
// little above the low things of the grounds (walls, rocks, small shrines) on the east
// side of the altar, clear of the trees, and comes down in front of it. It ends lower and
// nearer than the main viewpoint: looking down at 25 degrees from there, the altar stands
// above the avatar's speech band, so the slots the tutorial asks for are never under it,
// in landscape or portrait.
void tutorialFlight(World& w, Object& cam) {
  static constexpr Vec3 kWaypoints[] = {{0, 1.2f, 19},   {4.6f, 2.2f, 17.2f}, {5.5f, 3.0f, 10},
                                        {5.4f, 2.8f, 1}, {3.5f, 2.2f, -7},    {0, 1.7f, -4.5f}};
  auto& flight = cam.addComponent<game::MoveCam>();
  ObjRef* slots[] = {&flight.waypoint0, &flight.waypoint1, &flight.waypoint2,
                     &flight.waypoint3, &flight.waypoint4, &flight.waypoint5};
  for (size_t i = 0; i < std::size(kWaypoints); ++i)
    *slots[i] = &root(w, "waypoint" + std::to_string(i), kWaypoints[i]);
  flight.setEnabled(false);
}

// The sky overlay dresses whatever sky the surroundings loaded last: each scene brings its
// own dome named "sky", so the list is taken again once the one it had is gone.
class SkyModels : public Component {
 public:
  void update() override {
    auto* gui = object().getComponent<game::Gui>();
    if (!gui) return;
    bool stale = gui->models.empty();
    for (const ObjRef& m : gui->models) stale |= !m;
    if (!stale) return;
    gui->models.clear();
    for (Object* o : world().findAll("sky")) gui->models.emplace_back(o);
    // A new scene's own sky joins the list the first time it is seen.
    for (const ObjRef& m : gui->models)
      if (auto* mr = m->getComponent<MeshRenderer>()) {
        std::string name = "scene sky " + std::to_string(++scenesSeen_);
        gui->mats.push_back({name, mr->material});
      }
  }
  std::string_view typeName() const override { return "SkyModels"; }

 private:
  int scenesSeen_ = 0;
};

}  // namespace

void showSkyOverlay(Engine& engine) {
  World& w = engine.world();
  if (w.find("skyOverlayTool")) return;
  Object& host = root(w, "skyOverlayTool");
  auto& gui = host.addComponent<game::Gui>();
  // Plain skies of the hours, unlit, to hold a painted one against.
  struct Plain {
    const char* name;
    Color color;
  };
  for (Plain p : {Plain{"dawn", rgba(236, 170, 150)},
                  {"noon", rgba(150, 196, 236)},
                  {"dusk", rgba(214, 120, 84)},
                  {"night", rgba(22, 26, 52)},
                  {"overcast", rgba(176, 180, 186)}}) {
    game::SkyMaterial m;
    m.name = p.name;
    m.material.color = p.color;
    m.material.unlit = true;
    m.material.doubleSided = true;
    gui.mats.push_back(m);
  }
  host.addComponent<SkyModels>();
}

void buildSceneRig(Engine& engine) {
  World& w = engine.world();

  // Hosts of the game's controllers; the game adds its components to them. One-shot
  // sounds play on the main handler's source.
  root(w, "mainHandler").addComponent<AudioSource>();
  root(w, "changeSceneHandler");

  // The sources the mantra and instrument loops play on; the game sets the mantra's clip,
  // each instrument keeps its own.
  auto& mantra = root(w, "mantraAudioSource").addComponent<AudioSource>();
  mantra.loop = true;
  Object* firstInstrument = nullptr;
  for (int n = 1; n <= 8; ++n) {
    Object& o = root(w, "instrument" + std::to_string(n) + "AudioSource");
    o.addComponent<AudioSource>().loop = true;
    if (!firstInstrument) firstInstrument = &o;
  }
  engine.routines().start(loadInstrumentLoops(engine), firstInstrument);

  // The altar: the table model goes under "table"; the camera turns about the pivot at
  // the height of the statues; light rays fall from "godRays" onto the table top.
  root(w, "table");
  Object& pivot = root(w, "CamPivotPoint", {0, 1.0f, 0});
  root(w, "godRays", {0, 3.4f, 0.4f});

  // Warm candle-coloured key light from the front left and above, and a soft cool fill
  // from the right so the shadow side of a gold statue never goes black.
  auto& key = root(w, "keyLight", {0, 4, -3}, {50, 30, 0}).addComponent<Light>();
  key.type = Light::Type::Directional;
  key.color = pal::candle;
  key.intensity = 1.15f;
  auto& fill = root(w, "fillLight", {3, 2, -2}, {18, -55, 0}).addComponent<Light>();
  fill.type = Light::Type::Directional;
  fill.color = pal::dusk;
  fill.intensity = 0.35f;

  // Three viewpoints; the game shows one at a time. The first looks at the altar from the
  // front, the second from high on the left corner (orthographic), the third from the left.
  Camera& cam1 = camera(w, "cam1", {0, 2.5f, -5}, {20, 0, 0}, true);
  cam1.fieldOfView = 60;
  Camera& cam2 = camera(w, "cam2", {-4, 6, -4}, {45, 45, 0}, false);
  cam2.orthographic = true;
  cam2.orthographicSize = 3.5f;
  Camera& cam3 = camera(w, "cam3", {-3, 2.5f, -5}, {15, 30, 0}, false);
  cam3.fieldOfView = 60;
  for (Camera* c : {&cam1, &cam2, &cam3}) turnsAbout(*c, pivot);
  tutorialFlight(w, cam1.object());

  // The canvas draws itself after every camera; this camera only stands for its view
  // and draws nothing, so widgets and their highlight sparkles are never drawn twice.
  Camera& canvasCam = camera(w, "camCanvas", {0, 0, -10}, {0, 0, 0}, true);
  canvasCam.orthographic = true;
  canvasCam.isMain = false;
  canvasCam.clearColorBuffer = false;
  canvasCam.depth = 10;
  canvasCam.cullingLayers = {"UI"};
  canvasCam.setEnabled(false);
}

}  // namespace kv::art
