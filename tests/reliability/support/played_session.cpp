// The seeded session. Every choice comes from the session's own random source or from what
// the screen shows, so two runs of one seed press the same places in the same frames. A
// step whose button is not there (a panel cell off the screen, a locked row, no visitor)
// does nothing rather than fail: the session is a player, not a test.
#include "tests/reliability/support/played_session.h"

#include <array>

#include "game/core/main_handler.h"
#include "game/core/time_format.h"

namespace kv::reliability {

namespace {

constexpr const char* kCells = "selPanel/panel/Grid/#";
constexpr const char* kActions = "actPanel/panel/Grid/#";

}  // namespace

PlayedSession::PlayedSession(fs::path dataDir, uint64_t seed, int steps)
    : dir_(dataDir), game_(std::move(dataDir), seed), rng_(seed), steps_(steps) {}

void PlayedSession::play() {
  while (step()) {
  }
  if (game_.running()) game_.quit();
}

void PlayedSession::start() {
  started_ = true;
  game_.onStoreOpened = [this](PreferencesStore& s) {
    if (onStoreOpened) onStoreOpened(s);
  };
  // The first start: a new altar and the tutorial, walked to its end by every other seed.
  game_.launch();
  game_.seconds(2);
  if (below(2) == 0) ++played[walkTutorial() ? "tutorial" : "tutorial (nothing to press)"];
  game_.quit();
  // Then a player some way into the game: past the tutorial, with coins and a level that
  // opens most of the catalogues, as `set` writes them between two runs.
  {
    Log quiet(false);
    auto s = PreferencesStore::open(dir_, quiet);
    if (onStoreOpened) onStoreOpened(*s);
    s->setInt("game_tutorial_stage", 36);
    s->setFloat("player_coins", 2000000);
    s->setInt("player_fervor_level", 30);
    s->setFloat("player_fervor", 75000);
    s->setInt("game_last_visitor_time", static_cast<int32_t>(kStart) + 86400 * 365);
    // An old table of a size the seed picks (the first wood's five sizes are rows 70 to 74),
    // so most sessions have plates and cups to fill from the start.
    const int size = 1 + below(5);
    s->setString("game_table_obj_prefab", std::string("inst_table1") + "abcde"[size - 1]);
    s->setInt("game_table_obj_size", size);
    s->setInt("game_table_obj_id", 69 + size);
    s->setInt("game_table_obj_bought" + std::to_string(69 + size), 1);
  }
  game_.advance(60);
  game_.launch();
  game_.seconds(1);
}

bool PlayedSession::step() {
  if (!started_) {
    start();
    return true;
  }
  if (done_++ >= steps_) return false;
  dismissWhatIsOpen();
  const int what = below(100);
  detail_.clear();
  std::string name;
  bool did = true;
  if (what < 22) {
    name = "offering";
    did = placeOffering();
  } else if (what < 36) {
    name = "furnishing";
    did = buyFurnishing();
  } else if (what < 44) {
    name = "prayer";
    did = pray();
  } else if (what < 52) {
    name = "collection";
    did = collect();
  } else if (what < 57) {
    name = "oracle";
    did = drawOracle();
  } else if (what < 66) {
    name = "visitor";
    did = visitorGift();
  } else if (what < 70) {
    name = "gem";
    did = findGem();
  } else if (what < 73) {
    name = "light rays";
    did = lightRays();
  } else if (what < 75) {
    name = "language";
    did = changeLanguage();
  } else if (what < 80) {
    name = "rewarded video";
    did = watchAd();
  } else if (what < 85) {
    name = "waiting";
    waitFor(what < 77 ? 610 : 1 + below(20));  // now and then the ten minutes of a backup
  } else if (what < 93) {
    name = "quit and start";
    relaunch(true);
  } else {
    name = "lost and start";
    relaunch(false);
  }
  if (!detail_.empty()) name += ": " + detail_;
  ++played[did ? name : name + " (nothing to press)"];
  return true;
}

void PlayedSession::dismissWhatIsOpen() {
  // A touch on the menu bar (which does nothing itself) brings back the interface that an
  // idle spell hid.
  game_.tap("menuBar");
  for (const char* close : {"visitorOk", "noticeOk", "oraclePanel/btnClosePanel",
                            "actPanel/btnClosePanel", "selPanel/btnClosePanel"})
    if (game_.shown(close)) game_.tap(close);
  game_.frames(2);
}

void PlayedSession::relaunch(bool quitFirst) {
  if (quitFirst)
    game_.quit();
  else
    game_.abandon();
  // Closed for anything from a minute to two days.
  game_.advance(60 + below(2 * 86400));
  game_.launch();
  game_.seconds(1);
}

void PlayedSession::waitFor(double seconds) {
  game_.seconds(seconds);
}

std::string PlayedSession::pickSlot(std::initializer_list<const char*> family) {
  std::vector<const char*> shown;
  for (const char* s : family)
    if (game_.shown(s)) shown.push_back(s);
  if (shown.empty()) return {};
  return shown[static_cast<size_t>(below(static_cast<int>(shown.size())))];
}

bool PlayedSession::placeOffering() {
  struct Family {
    std::initializer_list<const char*> slots;
    int action;  // the action panel's cell of the offering (the upgrades come first)
  };
  const Family families[] = {
      {{"candle1", "candle2"}, 0},
      {{"drink1", "drink2", "drink3", "drink4", "drink5"}, 2},
      {{"offering1", "offering2", "offering3", "offering4", "offering5"}, 2},
      {{"incense_holder1", "incense_holder2", "incense_holder3"}, 2},
  };
  const int which = below(4);
  const Family& f = families[which];
  detail_ =
      std::array<const char*, 4>{"candle", "drink", "fruit", "incense"}[static_cast<size_t>(which)];
  const std::string slot = pickSlot(f.slots);
  if (slot.empty() || !game_.tap(slot)) return false;
  game_.frames(2);
  if (!game_.tap(kActions + std::to_string(f.action))) return false;
  game_.frames(2);
  const bool bought = game_.tap(kCells + std::to_string(below(4)));
  game_.seconds(0.5);
  return bought;
}

bool PlayedSession::buyFurnishing() {
  const int kind = below(10);
  detail_ = kind == 0 ? "scene" : kind == 1 ? "donation box" : "table";
  if (kind < 2) return buyFromMenu(kind == 0 ? "btnSceneUpgrade" : "btnDonationUpgrade");
  if (kind == 2) return buyFromMenu("btnTableUpgrade");
  const std::string slot =
      pickSlot({"mainStatue1", "mainStatue2", "mainStatue3", "extra1", "extra2", "drink1",
                "offering1", "incense_holder1", "drink2", "offering2"});
  detail_ = slot.starts_with("mainStatue") ? "statue"
            : slot.starts_with("extra")    ? "extra"
            : slot.starts_with("drink")    ? "cup"
            : slot.starts_with("offering") ? "plate"
                                           : "censer";
  if (slot.empty() || !game_.tap(slot)) return false;
  game_.frames(2);
  // New furnishings, or one already bought for this slot taken out again.
  if (!game_.tap(kActions + std::to_string(below(3) == 0 ? 1 : 0))) return false;
  game_.frames(2);
  const bool bought = game_.tap(kCells + std::to_string(below(4)));
  game_.seconds(2);  // the arrival, and a table's slots filled again
  return bought;
}

bool PlayedSession::buyFromMenu(const char* menuButton) {
  if (!game_.tap("btnUpgrades")) return false;
  game_.frames(2);
  if (!game_.tap(menuButton)) return false;
  game_.frames(2);
  if (!game_.tap(kActions + std::to_string(below(2)))) return false;
  game_.frames(2);
  const bool bought = game_.tap(kCells + std::to_string(below(4)));
  game_.seconds(2);
  // A new scene loads behind its screen.
  for (int i = 0; i < 600 && game_.engine().loading(); ++i) game_.frames(1);
  return bought;
}

bool PlayedSession::pray() {
  game_.advance(3601);
  game_.seconds(1.5);
  const bool prayed = game_.interactable("btnPray") && game_.tap("btnPray");
  game_.seconds(9);  // the bar fills, and a level may come
  return prayed;
}

bool PlayedSession::collect() {
  game_.advance(1800.0 * (1 + below(6)));
  game_.seconds(1.5);
  const bool collected = game_.interactable("btnCollect") && game_.tap("btnCollect");
  game_.seconds(1);
  return collected;
}

bool PlayedSession::drawOracle() {
  if (below(2)) game_.advance(86401);
  game_.seconds(1);
  const int32_t before = game_.store().getInt("player_last_oracle");
  if (!game_.tap("btnOracle")) return false;
  game_.seconds(8);
  return game_.store().getInt("player_last_oracle") != before;
}

bool PlayedSession::visitorGift() {
  // A visitor comes with one of the gifts: coins, one of the four offerings, or a blessing
  // (ids 8 and 9 bring the two blessings).
  auto* mh = game_.game().mainHandler();
  if (!mh) return false;
  const int32_t id = 1 + below(9);
  const int32_t type = id == 8 ? 7 : id == 9 ? 6 : (id >= 2 && id <= 7) ? 2 + below(4) : 1;
  mh->addVisitor(id, type);
  game_.seconds(0.5);
  const bool taken = game_.tap("visitorOk");
  game_.seconds(1);
  return taken;
}

bool PlayedSession::findGem() {
  const std::string scene = game_.store().getString("game_scene");
  for (int k = 1; k <= 25; ++k) {
    const std::string gem = "game_gem_" + std::to_string(k) + "_" + scene;
    if (game_.shown(gem) && game_.tap(gem)) {
      game_.seconds(6);  // its flight, and the coins
      return true;
    }
  }
  return false;
}

bool PlayedSession::lightRays() {
  if (!game_.tap("btnUpgrades")) return false;
  game_.frames(2);
  if (!game_.tap("btnGodraysUpgrade")) return false;
  game_.frames(2);
  const bool chosen = game_.tap("btnGodrays" + std::to_string(below(6)));
  game_.seconds(0.5);
  return chosen;
}

bool PlayedSession::walkTutorial() {
  // The stages' Next buttons and the actions they ask for, in their order, with the
  // pauses their animations take.
  auto next = [&](double after) {
    game_.tap("btnNext");
    game_.seconds(after);
  };
  auto place = [&](const char* slot) {
    game_.tap(slot);
    game_.seconds(0.5);
    game_.tap(std::string(kActions) + "0");
    game_.seconds(0.5);
    game_.tap(std::string(kCells) + "0");
    game_.seconds(0.5);
  };
  next(0.3);
  if (game_.store().getInt("game_tutorial_stage") == 0) return false;
  next(0.3);
  next(17);  // the flight to the altar
  next(0.5);
  place("candle1");
  place("incense_holder1");
  place("drink1");
  game_.tap("btnMantras");
  game_.seconds(0.5);
  game_.tap("btnMantra2");
  game_.seconds(0.5);
  game_.tap("btnPray");
  game_.seconds(10.5);
  next(0.5);
  game_.tap("btnCollect");
  game_.seconds(1);
  next(1.5);
  game_.tap("game_gem_1_ms_scene0");
  game_.seconds(4.5);
  next(1.5);
  place("incense_holder1");
  game_.seconds(0.5);
  for (int i = 0; i < 10; ++i) next(0.5);
  game_.tap("visitorOk");
  game_.seconds(1);
  return game_.store().getInt("game_tutorial_stage") >= 36;
}

bool PlayedSession::watchAd() {
  // The video is offered once an hour; the scripted ad service plays it to its end.
  game_.advance(3601);
  game_.seconds(1.5);
  if (!game_.tap("btnAd")) return false;
  game_.frames(2);
  const bool watched = game_.tap("btnShowAd");
  game_.seconds(1);
  return watched;
}

bool PlayedSession::changeLanguage() {
  if (!game_.tap("btnOptions")) return false;
  game_.frames(2);
  const bool chosen = game_.tap("btnLang" + std::to_string(1 + below(8)));
  game_.seconds(0.5);
  return chosen;
}

}  // namespace kv::reliability
