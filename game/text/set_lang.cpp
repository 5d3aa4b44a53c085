// Switching the language: every table reloads together and the fixed captions change at
// once. Text already composed (an open panel, a message on screen) keeps its old words
// until it is composed again.
#include "engine/engine.h"
#include "game/core/main_handler.h"
#include "game/core/widgets.h"
#include "game/text/language.h"
#include "game/text/text_tables.h"

namespace kv::game {

void MainHandler::setLang(std::string_view lang) {
  Engine& e = engine();
  setShown(menuOptions, false);
  // An unknown name loads English but is saved as given: the player's choice is theirs.
  state.language = isKnownLanguage(lang) ? std::string(lang) : std::string("English");
  saveDataS("game_language", lang);
  // Both Chinese variants read the one Chinese set of tables.
  std::string_view folder = loadingLanguage(state.language);
  e.setLanguage(std::string(folder));

  TextLoader loader(e.resources(), e.log());
  state.text = loader.loadAll(folder);
  const TextTables& t = state.text;

  if (state.tutorial_stage >= 0 && static_cast<size_t>(state.tutorial_stage) < t.arrtut.size() &&
      tutorial)
    if (Object* speech = tutorial->findDescendant("Text"))
      setText(ObjRef(speech), t.arrtut[static_cast<size_t>(state.tutorial_stage)]);

  const Lines& misc = t.arrmiscname;
  setText(btnTableUpgrade, line(misc, 20));
  setText(btnSceneUpgrade, line(misc, 21));
  setText(btnDonationUpgrade, line(misc, 22));
  // Not among the captions the tables began with: the light rays came later, at line 41.
  setText(btnGodraysUpgrade, line(misc, 41));
  setText(helpPanelTitle, line(misc, 33));
  setText(helpPanelText1, t.helpPanelText1);
  setText(helpPanelText2, t.helpPanelText2);
  setText(txtFervorLevel, line(misc, 34));
  setText(txtPray, line(misc, 35));
  setText(txtOracle, line(misc, 36));
  setText(txtCollect, line(misc, 37));
  setText(txtFreeCoins, line(misc, 38));
  for (size_t i = 0; i < btnInstrument.size(); ++i)
    setText(btnInstrument[i], line(t.arrinstrumentname, i));
  for (size_t i = 0; i < btnMantra.size(); ++i) setText(btnMantra[i], line(t.arrmantraname, i));
}

}  // namespace kv::game
