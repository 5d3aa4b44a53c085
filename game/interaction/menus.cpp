// The small menus of the menu bar and the help panel. At most one menu shows: each toggle
// closes everything first and opens its own menu unless it was the one showing. The
// light-ray choices stack above the upgrades menu and open and close on their own.
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "game/core/widgets.h"
#include "game/interaction/click_event_handler.h"

namespace kv::game {

namespace {

void toggleMenu(ClickEventHandler& c, const ObjRef& menu) {
  bool wasShowing = isShown(menu);
  c.closeAllPanel();
  if (!wasShowing) setShown(menu, true);
}

}  // namespace

void ClickEventHandler::toggleInstrumentsMenu() {
  toggleMenu(*this, menuInstruments);
}
void ClickEventHandler::toggleMantrasMenu() {
  toggleMenu(*this, menuMantras);
}
void ClickEventHandler::toggleHelpMenu() {
  toggleMenu(*this, helpPanel);
}
void ClickEventHandler::toggleOptionsMenu() {
  toggleMenu(*this, menuOptions);
}
void ClickEventHandler::toggleUpgradesMenu() {
  toggleMenu(*this, menuUpgrades);
}
void ClickEventHandler::toggleCamerasMenu() {
  toggleMenu(*this, menuCameras);
}

void ClickEventHandler::toggleGodraysMenu() {
  setShown(menuGodrays, !isShown(menuGodrays));
}

void ClickEventHandler::closeHelpMenu() {
  setShown(helpPanel, false);
}

void ClickEventHandler::toggleHelpMenuInfo() {
  if (Object* help = helpPanel.get()) {
    setShown(help->findChild("panel"), true);
    setShown(help->findChild("panelPrivacyPolicy"), false);
  }
}

void ClickEventHandler::toggleHelpMenuPp() {
  if (Object* help = helpPanel.get()) {
    setShown(help->findChild("panel"), false);
    setShown(help->findChild("panelPrivacyPolicy"), true);
  }
}

void ClickEventHandler::toggleInstrument(std::string_view btn) {
  Object* o = engine().world().find(btn);
  auto* audio = o ? o->getComponent<AudioSource>() : nullptr;
  if (!audio) return;
  if (audio->isPlaying())
    engine().tweens().fadeAudio(*audio, 0, 1, TweenOptions{.duration = 1});
  else
    audio->play();
}

}  // namespace kv::game
