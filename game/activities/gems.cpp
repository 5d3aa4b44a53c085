// The found-gems counter of the game controller.
#include <charconv>

#include "engine/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/widgets.h"

namespace kv::game {

namespace {

// The counter lives in its labels; a label that is not a number counts as 0.
int labelNumber(const ObjRef& o) {
  Label* l = o ? findLabel(*o) : nullptr;
  if (!l) return 0;
  int v = 0;
  std::from_chars(l->text.data(), l->text.data() + l->text.size(), v);
  return v;
}

}  // namespace

void MainHandler::addGem() {
  setShown(gemsMenu, true);
  int found = labelNumber(gemsFound);
  int total = labelNumber(gemsFoundMax);
  if (found + 1 >= total) msg(line(state.text.arrmsg, 1));
  setText(gemsFound, numberText(found + 1));
  if (gemsMenu)
    if (auto* p = gemsMenu->getComponentInChildren<ParticleEmitter>()) p->play();
}

}  // namespace kv::game
