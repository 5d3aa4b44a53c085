// A seeded session of play, as a player spends a few days with the game: the first start,
// then taps that light candles, pour drinks, lay fruit, set incense, buy every kind of
// furnishing (tables, statues, extras, plates, cups, censers, scenes, donation boxes, light
// rays), walk the tutorial, pray, collect the box, draw the oracle, take visitors' gifts (coins,
// offerings and both blessings), find gems, watch the rewarded video, change the language, let time
// pass with the game closed or open, and quit or lose the game and start it again. The same seed
// plays the same session to the frame, so a run that was killed can be held against one that was
// not.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "tests/reliability/support/real_game.h"

namespace kv::reliability {

class PlayedSession {
 public:
  PlayedSession(fs::path dataDir, uint64_t seed, int steps);

  // The whole session, from the first start to the last quit.
  void play();
  // One step of play, chosen by the seed; false once the session is over.
  bool step();

  // Called with every store the session opens, before the game reads it.
  std::function<void(PreferencesStore&)> onStoreOpened;
  // How many steps of each kind did what they set out to (for the harnesses' reports).
  std::map<std::string, int> played;

  RealGame& game() { return game_; }

 private:
  void start();
  // The tutorial's 36 stages by taps, as a new player walks them; false when the game has
  // no tutorial that answers its Next button.
  bool walkTutorial();
  void relaunch(bool quitFirst);
  void waitFor(double seconds);
  bool placeOffering();
  bool buyFurnishing();
  bool buyFromMenu(const char* menuButton);
  bool pray();
  bool collect();
  bool drawOracle();
  bool visitorGift();
  bool findGem();
  bool lightRays();
  bool changeLanguage();
  bool watchAd();
  void dismissWhatIsOpen();
  std::string pickSlot(std::initializer_list<const char*> family);
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  fs::path dir_;
  RealGame game_;
  std::mt19937_64 rng_;
  int steps_;
  std::string detail_;  // what exactly the last step chose (a candle, a scene, ...)
  int done_ = 0;
  bool started_ = false;
};

}  // namespace kv::reliability
