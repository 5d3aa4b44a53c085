// Per-frame touch handling of the interaction controller: a short tap on one of the
// altar's slots opens its action panel; a press held 20 frames or more is a drag (it turns
// the camera) and opens nothing. Hidden gems answer their own taps.
#include <array>
#include <utility>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "game/core/main_handler.h"
#include "game/core/widgets.h"
#include "game/interaction/click_event_handler.h"

namespace kv::game {

namespace {

constexpr int32_t kDragFrames = 20;
constexpr float kTapReach = 100;  // how far a tap's ray looks into the scene

// The slots a tap opens, with their types.
constexpr std::array<std::pair<std::string_view, int32_t>, 18> kTappableSlots = {{
    {"offering1", kTypePlate},
    {"offering2", kTypePlate},
    {"offering3", kTypePlate},
    {"offering4", kTypePlate},
    {"offering5", kTypePlate},
    {"drink1", kTypeCup},
    {"drink2", kTypeCup},
    {"drink3", kTypeCup},
    {"drink4", kTypeCup},
    {"drink5", kTypeCup},
    {"incense_holder1", kTypeIncenseHolder},
    {"incense_holder2", kTypeIncenseHolder},
    {"incense_holder3", kTypeIncenseHolder},
    {"candle1", kTypeCandle},
    {"candle2", kTypeCandle},
    {"mainStatue1", kTypeMainStatue},
    {"mainStatue2", kTypeMainStatue},
    {"mainStatue3", kTypeMainStatue},
}};
constexpr std::array<std::string_view, 2> kExtraSlots = {"extra1", "extra2"};

}  // namespace

void ClickEventHandler::routeTaps() {
  Engine& e = engine();
  const PointerState& p = e.input().pointer();
  const bool tap = p.released && !p.overUi;
  if (p.held) {
    ++mousedowncount;
    if (MainHandler* mh = MH()) {
      // Any touch brings the interface back and restarts the idle count of the main tick.
      setShown(mh->panelUI, true);
      mh->noActionTimer = 0;
    }
  }
  if (tap && mousedowncount < kDragFrames) {
    mousedowncount = 0;
    if (Camera* cam = e.mainCamera())
      if (auto hit = raycast(e.world(), cam->screenPointToRay(p.position), kTapReach)) {
        const std::string& name = hit->object->name();
        for (auto [slot, type] : kTappableSlots)
          if (name == slot) openActionPanel(slot, type);
        for (auto slot : kExtraSlots)
          if (name == slot) openActionPanel(slot, kTypeExtra);
      }
  }
  if (p.released) mousedowncount = 0;
}

}  // namespace kv::game
