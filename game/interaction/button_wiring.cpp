// Every button of the scene gets exactly one action when the scene starts, after the
// catalogues exist. The values a press hands on (the coins in the box, the prayer yield)
// are read at the moment of the press.
#include <array>
#include <string>

#include "engine/engine.h"
#include "game/core/main_handler.h"
#include "game/interaction/click_event_handler.h"
#include "game/scenes/set_godray.h"

namespace kv::game {

namespace {

// The mantra buttons' clips, by button number; the first stops the mantra.
constexpr std::array<const char*, 8> kMantraClips = {
    "",
    "snd_mantra_buddha",
    "snd_mantra_amitabha_buddha",
    "snd_mantra_medicine_buddha",
    "snd_mantra_quanyin",
    "snd_mantra_green_tara2",
    "snd_mantra_white_tara",
    "snd_mantra_maitreya",
};
// The languages of the eight language buttons, in button order.
constexpr std::array<const char*, 8> kLanguageButtons = {
    "English", "Chinese", "Japanese", "Thai", "Vietnamese", "Korean", "French", "Spanish"};

}  // namespace

void ClickEventHandler::wireButtons() {
  World& w = engine().world();
  auto wire = [&w](std::string_view name, Button::Listener action) {
    if (Object* o = w.find(name))
      if (auto* b = o->getComponent<Button>()) {
        b->clearListeners();
        b->addListener(std::move(action));
      }
  };
  // The controller is reached through its object at each press: a press never calls into
  // a controller that is gone.
  auto mh = [this] { return MH(); };

  for (int n = 1; n <= 8; ++n) {
    std::string k = std::to_string(n);
    wire("btnInstrument" + k, [mh, k] {
      if (MainHandler* m = mh()) m->playInstrument(k);
    });
  }
  for (int n = 0; n <= 7; ++n) {
    std::string k = std::to_string(n);
    const char* clip = kMantraClips[static_cast<size_t>(n)];
    wire("btnMantra" + k, [mh, clip, k] {
      if (MainHandler* m = mh()) m->playmantraloop(clip, k);
    });
  }
  for (int n = 1; n <= 8; ++n) {
    const char* lang = kLanguageButtons[static_cast<size_t>(n - 1)];
    wire("btnLang" + std::to_string(n), [mh, lang] {
      if (MainHandler* m = mh()) m->setLang(lang);
    });
  }
  wire("btnQuit", [this] { engine().platform().requestQuit(); });
  wire("btnCamZoom", [this] { setCamZoom(); });
  wire("btnCamDezoom", [this] { setCamDezoom(); });
  wire("btnCam1", [this] { setCam(1); });
  wire("btnCam2", [this] { setCam(2); });
  wire("btnCam3", [this] { setCam(3); });
  wire("btnCamRotate", [this] { setCamRotate(); });
  wire("btnCollect", [this] { collectCoinDonation(); });
  wire("btnPray", [this] { collectFervor(state_.bonusFervor); });
  wire("btnOracle", [this] { getOracle(); });
  wire("btnUpgrades", [this] { toggleUpgradesMenu(); });
  wire("btnCameras", [this] { toggleCamerasMenu(); });
  wire("btnInstruments", [this] { toggleInstrumentsMenu(); });
  wire("btnMantras", [this] { toggleMantrasMenu(); });
  wire("btnHelp", [this] { toggleHelpMenu(); });
  wire("btnOptions", [this] { toggleOptionsMenu(); });
  wire("btnCloseHelp", [this] { closeHelpMenu(); });
  wire("btnTableUpgrade", [this] { openActionPanel("table", kTypeTable); });
  wire("btnSceneUpgrade", [this] { openActionPanel("scene", kTypeScene); });
  wire("btnDonationUpgrade", [this] { openActionPanel("donationbox", kTypeDonationBox); });
  wire("btnGodraysUpgrade", [this] { toggleGodraysMenu(); });

  // Controls the scene itself binds: the help panel's two pages and the light-ray
  // choices (the first puts the rays out).
  wire("btnHelpInfo", [this] { toggleHelpMenuInfo(); });
  wire("btnHelpPrivacy", [this] { toggleHelpMenuPp(); });
  Object* rays = w.find("godRays");
  if (rays && !rays->getComponent<setGodray>()) rays->addComponent<setGodray>();
  wire("btnGodrays0", [mh] {
    if (MainHandler* m = mh()) {
      m->removeFX("godRays");
      m->saveDataS("game_godray", "");
    }
  });
  for (int n = 1; n <= 5; ++n) {
    std::string fx = "fx_godrays" + std::to_string(n);
    wire("btnGodrays" + std::to_string(n), [this, fx] {
      if (Object* r = engine().world().find("godRays"))
        if (auto* g = r->getComponent<setGodray>()) g->setray(fx);
    });
  }
}

}  // namespace kv::game
