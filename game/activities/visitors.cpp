// Visitors: the dialog that shows one, and the gift left when the player taps OK.
#include <array>
#include <limits>
#include <string>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/core/main_handler.h"
#include "game/core/rounding.h"
#include "game/core/widgets.h"
#include "game/interaction/click_event_handler.h"

namespace kv::game {

namespace {

// The blessings visitors bring: 10, 20, 30 or 40 percent for two hours (kBlessingSeconds).
float blessingPercent(Random& rnd) {
  return static_cast<float>(10 * rnd.range(1, 5));
}

}  // namespace

void MainHandler::addVisitor(int32_t id, int32_t typeId) {
  Engine& e = engine();
  setShown(visitor, true);
  auto at = [id](const Lines& l) -> const std::string& {
    return line(l, id < 0 ? l.size() : static_cast<size_t>(id));
  };
  setText(visitorTitle, at(state.text.arrvisitor));
  int32_t count = getDataI("game_last_visitor_count" + std::to_string(id));
  setText(visitorText, at(count <= 0 ? state.text.arrmsgvisitor1 : state.text.arrmsgvisitor2));
  if (Object* avatar = visitorAvatar.get())
    if (auto* img = avatar->getComponent<Image>())
      if (SpritePtr s = e.resources().sprite("visitor" + std::to_string(id))) img->sprite = s;
  // OK always answers for the visitor shown last.
  if (Object* ok = visitorOk.get())
    if (auto* b = ok->getComponent<Button>()) {
      b->clearListeners();
      b->addListener([me = ObjRef(&object()), id, typeId] {
        if (me)
          if (auto* mh = me->getComponent<MainHandler>()) mh->closeVisitor(id, typeId);
      });
    }
  if (Object* avatar = visitorAvatar.get())
    e.tweens().shakeScale(*avatar, {0, 0.5f, 0},
                          TweenOptions{.duration = 0.1f, .ease = Ease::InOutSine});
  playsound("snd_instrument7e");
}

void MainHandler::closeVisitor(int32_t id, int32_t typeId) {
  Engine& e = engine();
  Random& rnd = e.random();
  World& w = e.world();
  ClickEventHandler* ceh = nullptr;
  if (Object* o = w.find("clickEventHandler")) ceh = o->getComponent<ClickEventHandler>();
  // The gift and the record of the visit land together.
  auto tx = prefs.transaction();
  int32_t now = timeStamp();
  std::string p;  // the free slot a gift goes to: the last one found wins
  auto lastFree = [&](std::initializer_list<const char*> slots) {
    for (const char* s : slots)
      if (getDataI("game_" + std::string(s) + "_end") < now && w.findActive(s)) p = s;
  };
  auto level = static_cast<float>(state.player_fervor_level);
  switch (typeId) {
    case 1:
      collectCoin(roundHalfEven(rnd.range(30.f, 50.f)) * level);
      break;
    case 2:
      lastFree({"candle1", "candle2"});
      if (!p.empty() && ceh) ceh->addCandle(29, 16, 0, 3600, "inst_candle30", p);
      break;
    case 3:
      lastFree({"drink1", "drink2", "drink3", "drink4", "drink5"});
      if (!p.empty() && ceh) ceh->addDrink(7, 25, 0, 3600, "Rice Wine", "clear", p);
      break;
    case 4:
      lastFree({"offering1", "offering2", "offering3", "offering4", "offering5"});
      if (!p.empty() && ceh) ceh->addFruit(7, 10, 0, 3600, "inst_offering_orange2", p);
      break;
    case 5:
      lastFree({"incense_holder1", "incense_holder2", "incense_holder3"});
      if (!p.empty() && ceh) ceh->addIncense(20, 15, 0, 3600, "inst_incense21", p);
      break;
    case 6:
      boostDonation(blessingPercent(rnd), kBlessingSeconds);
      break;
    case 7:
      boostFervor(blessingPercent(rnd), kBlessingSeconds);
      break;
    default:
      break;
  }
  // No free slot, or a blessing: a few coins as well (the blessing comes with them).
  if (typeId != 1 && p.empty()) {
    collectCoin(roundHalfEven(rnd.range(10.f, 20.f)) * level);
    typeId = 1;
  }
  saveDataI("game_last_visitor_time", now);
  saveDataI("game_last_visitor_id", id);
  saveDataI("game_last_visitor_offeringid", typeId);
  std::string countKey = "game_last_visitor_count" + std::to_string(id);
  const int32_t visits = getDataI(countKey);
  saveDataI(countKey, visits < std::numeric_limits<int32_t>::max() ? visits + 1 : visits);
  tx.commit();
  setShown(visitor, false);
}

}  // namespace kv::game
