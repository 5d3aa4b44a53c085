// Mantras and instrument loops. One mantra plays at a time, on "mantraAudioSource", with
// its words on screen; any instruments may play over it, each on its own source.
#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/core/main_handler.h"
#include "game/core/widgets.h"

namespace kv::game {

namespace {

struct MantraInfo {
  const char* words;
  int32_t firstStatue;  // the figure's block of ten main-statue ids; -1 for none
};

// By button number. The words are the mantras themselves, shown as they are in every
// language.
constexpr std::array<MantraInfo, 8> kMantras = {{
    {"", -1},
    {"OM MUNI MUNI MAHA MUNAYE SVAHA", 10},
    {"OM MANI DEWA HRI", 0},
    {"TAYATHA OM BEKANDZE BEKANDZE MAHA BEKANDZE RANDZE SAMU GATE SVAHA", 20},
    {"OM MANI PADME HUM", 60},
    {"OM TARE TUTTARE TURE SVAHA \n (Maren Ostvale)", 40},
    {"OM TARE TUTTARE TURE MAMA AYUH PUNYA JNANA PUSTIM KURU SVAHA \n (Tovin Arleth Seyvard)", 50},
    {"OM NA MO ARYA MAITRIYA BUDA YA DHARMA YA SANGHA YA \n (Edric Palvane)", 30},
}};

int buttonNumber(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return -1;
  return text[0] - '0';
}

void setAlpha(Object* o, float alpha) {
  if (!o) return;
  if (auto* img = o->getComponent<Image>()) img->color.w = alpha;
}

AudioSource* sourceNamed(World& w, std::string_view name) {
  Object* o = w.find(name);
  return o ? o->getComponent<AudioSource>() : nullptr;
}

}  // namespace

bool MainHandler::IsPointerOverUIObject() const {
  return engine().pointerOverUi();
}

void MainHandler::playmantraloop(std::string_view snd, std::string_view iconnum) {
  // A mantra starts from its button only: a tap that reached the scene is not one.
  if (!IsPointerOverUIObject()) return;
  Engine& e = engine();
  World& w = e.world();
  removeFX("mainStatue1");
  state.bonusFervorMultiply = 0;
  for (int i = 0; i < 8; ++i) setAlpha(w.find("mantraplayicon" + std::to_string(i)), 0.2f);
  AudioSource* audio = sourceNamed(w, "mantraAudioSource");

  if (snd.empty()) {
    setText(mantraText, "");
    setShown(mantra, false);
    setAlpha(w.find("mantraplayicon" + std::string(iconnum)), 1);
    // The loop runs on silently; the next mantra takes the source over.
    if (audio) e.tweens().fadeAudio(*audio, 0, 1, TweenOptions{.duration = 2});
    return;
  }

  state.last_action = "mantra" + std::string(iconnum);
  setAlpha(w.find("mantraplayicon" + std::string(iconnum)), 1);
  if (audio) {
    audio->setVolume(0);
    audio->setLoop(true);
    audio->clip = e.resources().clip(snd);
    audio->play();
    e.tweens().fadeAudio(*audio, 1, 1, TweenOptions{.duration = 2});
  }
  setShown(mantra, true);
  int n = buttonNumber(iconnum);
  const MantraInfo* info =
      n >= 0 && n < static_cast<int>(kMantras.size()) ? &kMantras[static_cast<size_t>(n)] : nullptr;
  setText(mantraText, info ? info->words : "");

  int32_t statue = getDataI("game_mainStatue1_obj_id");
  if (info && info->firstStatue >= 0 && statue >= info->firstStatue &&
      statue < info->firstStatue + 10) {
    state.bonusFervorMultiply = 20;
    spawnFX("mainStatue1", "fx_valid_mantra");
  }
  if (Object* menu = w.find("menuMantras")) ClosePanel(*menu);
}

void MainHandler::playInstrument(std::string_view asnum) {
  if (!IsPointerOverUIObject()) return;
  Engine& e = engine();
  World& w = e.world();
  AudioSource* audio = sourceNamed(w, "instrument" + std::string(asnum) + "AudioSource");
  Object* icon = w.find("instrumentplayicon" + std::string(asnum));
  if (!audio) return;
  if (audio->isPlaying()) {
    setAlpha(icon, 0.2f);
    audio->stop();
    return;
  }
  setAlpha(icon, 1);
  audio->setVolume(0);
  audio->setLoop(true);
  audio->play();
  e.tweens().fadeAudio(*audio, 1, 1, TweenOptions{.duration = 0.5f});
}

}  // namespace kv::game
