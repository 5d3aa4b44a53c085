// Pictures of the altar in the window, for looking at: the seven figures side by side in
// gold and in wood, a first-run altar, and a furnished size-5 altar fresh, aged to a
// tenth and expired, each landscape and portrait through the main camera. The altar is
// filled the way the game restores it from its keys. Runs only when KOVALUNA_PREVIEW_DIR
// names a folder for the pictures; it also prints the furnished frame's draw calls and
// triangles, counted at the driver.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/core/log.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/catalogue.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/food_rot_behavior.h"
#include "game/altar/incense_stick_behavior.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Draw calls and triangles as the driver sees them.
struct DrawCount {
  // Both start at zero, so assigning an empty DrawCount clears a count.
  long calls = 0, triangles = 0;
};
// OpenGL's entry points are plain C functions with no room for an object, so the counting
// functions below keep their tally and the real entry points in globals.
DrawCount gCount;
PFNGLDRAWELEMENTSPROC gDrawElements = nullptr;
PFNGLDRAWARRAYSPROC gDrawArrays = nullptr;

// Takes the place of glDrawElements while countFrame runs, then passes the call on, so the picture
// stays the same. The index count is read as a list of triangles: 36 indices add one call and 12
// triangles.
void APIENTRY countElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  ++gCount.calls;
  gCount.triangles += count / 3;
  gDrawElements(mode, count, type, indices);
}
void APIENTRY countArrays(GLenum mode, GLint first, GLsizei count) {
  ++gCount.calls;
  gCount.triangles += count / 3;
  gDrawArrays(mode, first, count);
}

class Preview {
 public:
  // When no window opens, the constructor returns early and engine_ stays null. ok() reports that,
  // and it has to be asked before anything else here is used, since engine() and world()
  // dereference the pointer.
  Preview(int w, int h) {
    DesktopOptions o;
    o.width = w;
    o.height = h;
    // The frames are stepped by hand, so none of them needs to wait for the screen's refresh.
    o.vsync = false;
    std::string error;
    window_ = DesktopWindow::open(o, log_, &error);
    if (!window_) return;
    auto backend = window_->makeRenderer();
    // shot() reads the pixels back after the frame is over, so the renderer is told to keep them.
    // It has to be told here, because the engine takes the renderer over on the next line.
    backend->keepFrames(true);
    // Only the drawing is real: the platform is the headless one, with a temporary folder of its
    // own.
    engine_ = std::make_unique<Engine>(EngineConfig{KOVALUNA_CONTENT_DIR, 1, false}, clock_,
                                       std::make_unique<HeadlessPlatform>(dir_.path()),
                                       std::move(backend));
    art::registerAll(*engine_);
    art::buildMainScene(*engine_);
    // The interface is the game's to fill; the pictures show the altar alone.
    for (const char* c : {"canvas", "canvas2"})
      if (Object* o = engine_->world().find(c)) o->setActive(false);
    room();
  }
  // The engine owns the renderer that the window made, so it goes first, while the window is still
  // there.
  ~Preview() {
    engine_.reset();
    window_.reset();
  }
  bool ok() const { return engine_ != nullptr; }
  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  // The manual clock in whole seconds. Only frames() moves it on, so the ages in the pictures do
  // not depend on how long the machine takes to draw them.
  int32_t now() const { return static_cast<int32_t>(clock_.now()); }

  // A plain room for the altar to stand in: the environment scenes bring the real ones.
  void room() {
    Material floor;
    floor.color = rgba(92, 62, 44);
    floor.roughness = 0.7f;
    Material wall;
    wall.color = rgba(150, 112, 84);
    wall.roughness = 0.9f;
    // Takes the mesh by value and moves it into the shared pointer, so each object in the room has
    // a mesh of its own.
    auto add = [&](const char* name, Mesh m, Vec3 at, const Material& mat) {
      Object& o = world().create(name);
      o.setLocalPosition(at);
      auto& r = o.addComponent<MeshRenderer>();
      r.mesh = std::make_shared<Mesh>(std::move(m));
      r.material = mat;
    };
    // The tests look both objects up by these names, to hide them for a count or to move the wall.
    add("previewFloor", Mesh::plane(12, 12), {0, 0, 2}, floor);
    add("previewWall", Mesh::box({12, 6, 0.1f}), {0, 3, 1.6f}, wall);
  }

  // The clock and the engine move by the same thirtieth of a second, which keeps the times read
  // from the clock in line with the animation: 75 frames are 2.5 seconds.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.advance(1.0 / 30);
      engine_->step(1.0 / 30);
    }
  }
  // Counts one frame by swapping epoxy's function pointers for the counting functions. Epoxy finds
  // the real function on the first call and writes it into the same pointer, which would push the
  // counter out, so some frames must have been drawn before this is called.
  DrawCount countFrame() {
    gDrawElements = epoxy_glDrawElements;
    gDrawArrays = epoxy_glDrawArrays;
    epoxy_glDrawElements = countElements;
    epoxy_glDrawArrays = countArrays;
    // Starts from zero, so a second count does not include the first.
    gCount = {};
    frames(1);
    // The real functions go back at once, so later frames are drawn without being counted.
    epoxy_glDrawElements = gDrawElements;
    epoxy_glDrawArrays = gDrawArrays;
    return gCount;
  }
  // Steps two frames first, so that what the caller has just moved or hidden shows in the picture.
  // The environment variable must be set, which the tests check before they start. A failed
  // assertion here leaves only this function, not the test that called it.
  void shot(const std::string& name) {
    frames(2);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(engine_->renderer().readPixels(px, w, h));
    const char* dir = std::getenv("KOVALUNA_PREVIEW_DIR");
    ASSERT_TRUE(writePng(fs::path(dir) / (name + ".png"), w, h, px));
  }

 private:
  // Members are destroyed from the last to the first, so the log, the clock and the folder, which
  // the window and the engine are built with, outlive both.
  Log log_{false};
  ManualClock clock_;
  test::TempDir dir_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<Engine> engine_;
};

// What stands in each slot, as the game's keys would say.
struct SlotFill {
  // An empty string means that the slot has none of that part.
  std::string slot, model, consumable, colour;
};

// Puts a new instance under the anchor, at the anchor's own position, and gives it the name asked
// for in place of its prefab's. Returns null when nothing could be made.
Object* spawn(Engine& e, const std::string& name, Object& anchor, const std::string& as) {
  Object* o = e.resources().instantiate(name, &anchor);
  if (!o) return nullptr;
  o->setLocalPosition({0, 0, 0});
  o->setName(as);
  return o;
}

// Fills the table as the game restores it: models first, consumables set to their times
// and recomputed once before they wake.
void furnish(Preview& p, Object& table, const std::vector<SlotFill>& fills, int32_t start,
             int32_t end) {
  Engine& e = p.engine();
  for (const SlotFill& f : fills) {
    Object* anchor = table.findChild(f.slot);
    // Stops at the first slot the table does not have, leaving the later ones empty, and names the
    // slot in the failure.
    ASSERT_NE(anchor, nullptr) << f.slot;
    // Candles have no model in these lists: the consumable stands in the slot by itself.
    Object* model = f.model.empty() ? nullptr : spawn(e, f.model, *anchor, "inst_obj");
    if (f.slot.starts_with("drink") && model) {
      const Color c = game::liquidColor(f.colour);
      // The liquid is drawn in two parts, and both need the same colour.
      for (const char* part : {"liquid_volume/glass_liquid", "liquid_volume/refraction"})
        model->findPath(part)->getComponent<MeshRenderer>()->material.color = c;
      auto* cup = model->getComponent<game::CupBehavior>();
      // The times go in before setLiquid, so that it works from this cup's times and not from its
      // defaults. The other consumables below keep the same order.
      cup->timeCreated = start;
      cup->timeWillEnd = end;
      cup->setLiquid();
    }
    // Cups end here, because their times belong to the model and not to a consumable.
    if (f.consumable.empty()) continue;
    // The consumable hangs from the slot beside the model, not under it.
    Object* c = spawn(e, f.consumable, *anchor, "inst_" + f.slot);
    ASSERT_NE(c, nullptr) << f.consumable;
    // A consumable is known by the behaviour it carries. Each lookup gives null when the behaviour
    // is absent, so food, candles and incense can all pass through the same lines.
    if (auto* rot = c->getComponent<game::FoodRotBehavior>()) {
      rot->timeCreated = start, rot->timeWillEnd = end;
      rot->setRot();
    }
    if (auto* candle = c->getComponent<game::CandleBehavior>()) {
      candle->timeCreated = start, candle->timeWillEnd = end;
      candle->setBehavior();
    }
    // For incense the behaviour sits on the sticks, the direct children of the consumable, so each
    // stick gets the times separately.
    for (const auto& stick : c->children())
      if (auto* b = stick->getComponent<game::IncenseStickBehavior>()) {
        b->timeCreated = start, b->timeWillEnd = end;
        b->setBehavior();
      }
  }
}

// Twenty slots: three statues, two extras, five offerings, five drinks, three incense holders and
// two candles. The list is built on the first call and shared by every picture after it.
const std::vector<SlotFill>& furnishedAltar() {
  static const std::vector<SlotFill> f = {
      {"mainStatue1", "inst_gautama1_7", "", ""},
      {"mainStatue2", "inst_guanyin3_4", "", ""},
      {"mainStatue3", "inst_greentara3", "", ""},
      {"extra1", "inst_extra1", "", ""},
      {"extra2", "inst_extra5", "", ""},
      {"offering1", "inst_dish33", "inst_offering_orange3", ""},
      {"offering2", "inst_dish26", "inst_offering_apple3", ""},
      {"offering3", "inst_dish20", "inst_offering_lotus1c", ""},
      {"offering4", "inst_dish24", "inst_offering_pineapple2", ""},
      {"offering5", "inst_dish34", "inst_offering_flower9c", ""},
      {"drink1", "inst_cup15", "", "tea"},
      {"drink2", "inst_cup9", "", "water"},
      {"drink3", "inst_cup23", "", "milk"},
      {"drink4", "inst_cup11", "", "clear"},
      {"drink5", "inst_cup14", "", "soda"},
      {"incense_holder1", "inst_censer13", "inst_incense8", ""},
      {"incense_holder2", "inst_censer19", "inst_incense3", ""},
      {"incense_holder3", "inst_censer16", "inst_incense23", ""},
      {"candle1", "", "inst_candle38", ""},
      {"candle2", "", "inst_candle23", ""},
  };
  return f;
}

// Null when the variable is not set, and then the tests below skip.
const char* previewDir() {
  return std::getenv("KOVALUNA_PREVIEW_DIR");
}

struct Orientation {
  const char* name;
  int w, h;
};
constexpr Orientation kOrientations[] = {{"landscape", 1280, 720}, {"portrait", 720, 1280}};

TEST(AltarPreview, FirstRunAltar) {
  if (!previewDir()) GTEST_SKIP() << "set KOVALUNA_PREVIEW_DIR to take the pictures";
  for (const Orientation& o : kOrientations) {
    // The window's size is set when it opens, so each orientation needs a new Preview.
    Preview p(o.w, o.h);
    // Skipping returns from the whole test, so the other orientation is not tried either.
    if (!p.ok()) GTEST_SKIP() << "no window";
    Object* table = spawn(p.engine(), "inst_table1a", *p.world().find("table"), "inst_obj");
    furnish(p, *table,
            {{"mainStatue1", "inst_amithaba1_1", "", ""},
             {"drink1", "inst_cup1", "", ""},
             {"incense_holder1", "inst_censer1", "", ""},
             {"candle1", "", "inst_candle1", ""}},
            0, 0);
    p.shot(std::string("first_run_") + o.name);
  }
}

TEST(AltarPreview, FurnishedAltarFreshAgedAndExpired) {
  if (!previewDir()) GTEST_SKIP() << "set KOVALUNA_PREVIEW_DIR to take the pictures";
  for (const Orientation& o : kOrientations) {
    // The two numbers place the present within a burning time of 3600 seconds. Fresh has used 300
    // and has 3300 left; tenth has used 3240 and has 360 left, which is 0.1 of the whole; expired
    // started 7200 seconds ago and ended 3600 seconds ago, hence the minus sign.
    struct Age {
      const char* name;
      int32_t sinceStart, untilEnd;
    };
    for (Age age :
         {Age{"fresh", 300, 3300}, Age{"tenth", 3240, 360}, Age{"expired", 7200, -3600}}) {
      Preview p(o.w, o.h);
      if (!p.ok()) GTEST_SKIP() << "no window";
      Object* table = spawn(p.engine(), "inst_table8e", *p.world().find("table"), "inst_obj");
      furnish(p, *table, furnishedAltar(), p.now() - age.sinceStart, p.now() + age.untilEnd);
      p.frames(75);  // the smoke has risen
      // The count is taken and printed for one of the six altars only.
      if (std::string(age.name) == "fresh" && std::string(o.name) == "landscape") {
        DrawCount all = p.countFrame();
        Object* floor = p.world().find("previewFloor");
        Object* wall = p.world().find("previewWall");
        // Counting again without the floor and the wall gives the altar's own cost. Both come back
        // before the picture is taken.
        floor->setActive(false);
        wall->setActive(false);
        DrawCount altar = p.countFrame();
        floor->setActive(true);
        wall->setActive(true);
        std::cout << "furnished size-5 altar, live: " << altar.calls << " draw calls, "
                  << altar.triangles << " triangles (with the preview room: " << all.calls << ", "
                  << all.triangles << ")\n";
      }
      p.shot(std::string("furnished_") + age.name + "_" + o.name);
      if (std::string(o.name) == "landscape") {
        // A closer look, beside the game's own view.
        Object* cam = p.world().find("cam1");
        // The camera is not put back, so this has to be the last picture of this Preview.
        cam->setLocalPosition({0, 1.75f, -2.3f});
        cam->setLocalEulerAngles({20, 0, 0});
        p.shot(std::string("furnished_") + age.name + "_closer");
      }
    }
  }
}

TEST(AltarPreview, TheSevenFiguresInGoldAndInWood) {
  if (!previewDir()) GTEST_SKIP() << "set KOVALUNA_PREVIEW_DIR to take the pictures";
  // The tier number is added straight to the end, giving names such as inst_amithaba1_7 and
  // inst_greentara1.
  const char* prefixes[] = {"inst_amithaba1_", "inst_gautama1_", "inst_bhaisajyaguru1_",
                            "inst_maitreya1_", "inst_greentara", "inst_whitetara",
                            "inst_guanyin3_"};
  for (const Orientation& o : kOrientations) {
    for (auto [tier, material] : {std::pair{7, "gold"}, {1, "wood"}}) {
      Preview p(o.w, o.h);
      if (!p.ok()) GTEST_SKIP() << "no window";
      // The main camera is switched off so that the picture comes from previewCam alone.
      p.world().find("cam1")->setActive(false);
      Object& cam = p.world().create("previewCam");
      auto& c = cam.addComponent<Camera>();
      c.clearColor = rgba(16, 10, 14);
      c.depth = 5;
      const bool portrait = o.h > o.w;
      // In landscape, x runs from (0 - 3) * 0.62 = -1.86 to 1.86. In portrait, figures 0 to 3
      // stand from -0.705 to 0.705 at a height of 1.25, and figures 4 to 6 at -0.47, 0 and 0.47 on
      // the floor.
      for (int i = 0; i < 7; ++i) {
        Object& spot = p.world().create("spot");
        // Landscape: one row; portrait: four above three.
        Vec3 at = portrait ? Vec3{(i < 4 ? i - 1.5f : i - 5.f) * 0.47f, i < 4 ? 1.25f : 0,
                                  i < 4 ? 0.4f : 0}
                           : Vec3{(i - 3.f) * 0.62f, 0, 0};
        spot.setLocalPosition(at);
        if (portrait && i < 4) {  // a shelf for the upper row
          Object& shelf = p.world().create("shelf", &spot);
          // The shelf is a child of the spot and moves with it. Lowering it by half its 0.04
          // thickness brings its top level with the figure's base.
          shelf.setLocalPosition({0, -0.02f, 0});
          auto& r = shelf.addComponent<MeshRenderer>();
          r.mesh = std::make_shared<Mesh>(Mesh::box({0.46f, 0.04f, 0.46f}));
          r.material.color = rgba(70, 44, 30);
        }
        spawn(p.engine(), prefixes[i] + std::to_string(tier), spot, "statue");
      }
      cam.setLocalPosition(portrait ? Vec3{0, 1.3f, -4.9f} : Vec3{0, 1.0f, -4.6f});
      // The camera turns from where it stands, so its position has to be set first.
      cam.lookAt(portrait ? Vec3{0, 1.05f, 0} : Vec3{0, 0.5f, 0});
      c.fieldOfView = portrait ? 44 : 30;
      // Brings the wall forward from 1.6, closer behind the figures.
      p.world().find("previewWall")->setLocalPosition({0, 3, 1.2f});
      p.shot(std::string("figures_") + material + "_" + o.name);
      if (!portrait) {  // the faces close up
        // The x of -1.24 is (1 - 3) * 0.62, so the second figure of the row is in the middle.
        cam.setLocalPosition({-1.24f, 0.74f, -1.1f});
        cam.lookAt({-1.24f, 0.6f, 0});
        c.fieldOfView = 26;
        p.shot(std::string("figures_") + material + "_faces");
      }
    }
  }
}

}  // namespace
}  // namespace kv
