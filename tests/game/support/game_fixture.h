// A game on a fresh store in a few lines: a temp data folder, a manual clock, a headless
// engine with a small scene holding every object the core, the text tables and the
// economy look up, test sounds and effects, and helpers to run, close and reopen it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/store/preferences_store.h"
#include "game/core/game.h"
#include "game/core/main_handler.h"
#include "support/temp_dir.h"

namespace kv::test {

namespace fs = std::filesystem;

// 2026-01-01 00:00:00 UTC: a fixed "now" so every saved time is known in advance.
inline constexpr double kNow = 1767225600.0;

// The objects the game looks up by name, as the real main scene names them: controllers,
// the heads-up panel with coins, fervor, bars and buttons, the message box, the tutorial
// and notice panels, the menus whose captions change with the language, and an anchor
// for every altar slot. Every root is persistent, as in the real scene.
void buildFixtureScene(Engine& engine);
// Short test clips for every "snd_" name and a small effect for every "fx_" name.
void registerFixtureResources(Engine& engine);

class GameFixture {
 public:
  struct Options {
    std::string deviceLanguage = "English";
    fs::path contentDir = KOVALUNA_CONTENT_DIR;
    double now = kNow;
    bool launch = true;  // launch at once (set false to write keys first)
    fs::path dataDir;    // another fixture's folder (a second process on the same save)
    // Runs after the engine, store and scene are made, every time (a reopen makes them
    // anew): for tests that add resources or scene objects of their own.
    std::function<void(Engine&)> setUp;
  };
  GameFixture() : GameFixture(Options{}) {}
  explicit GameFixture(Options options);
  ~GameFixture();

  // Engine, store and scene, without the game.
  void open();
  // Launches, and lets the environment scene that start-up loads finish in frames that
  // take no time (the load holds game time still): the clocks read as at the launch.
  void launch();
  // Frames of no length until no scene is loading.
  void finishLoading();
  // Ends the run: with the quit handler (quit) or as a kill (the store keeps what it has).
  void close(bool runQuitHandler = true);
  // Closes, lets the clock run while the game is closed, and starts again.
  void reopen(double closedSeconds = 0);

  // Frames that move the play clock and the wall clock together.
  void run(double seconds, double frameTime = 0.25);

  game::MainHandler& mh() { return *game->mainHandler(); }
  game::GameState& state() { return game->state(); }
  PreferencesStore& prefs() { return *store; }
  int32_t now() const;

  Object* obj(std::string_view name) const;
  std::string text(std::string_view name) const;
  bool active(std::string_view name) const;
  bool interactable(std::string_view name) const;
  float fill(std::string_view name) const;

  Options options;
  TempDir ownDir;
  fs::path dir;  // the data folder in use
  ManualClock clock;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PreferencesStore> store;
  std::unique_ptr<game::Game> game;
};

// A game past its first run and (by default) past the tutorial, whose altar is worth exactly
// `perm` permanent fervor: every slot's object counts 0 and the scene carries it all.
struct PlayingGame : GameFixture {
  explicit PlayingGame(int32_t perm = 0, int32_t stage = 36, Options o = {});
  // The donation box as a running game has it, in memory and in the store.
  void box(float coins, int32_t periodStartedAgo);
  AudioSource& source();
};

// "key<TAB>kind<TAB>value" for every store entry, in byte order of the key, formatted as
// the script driver's `dump` writes it.
std::vector<std::string> dumpLines(const PreferencesStore& store);
std::string readFile(const fs::path& p);
// Runs body in a forked child that is expected to die by SIGKILL inside it (no destructor,
// no close, no flush beyond what body did); true when it died that way.
bool diesByKill(const std::function<void()>& body);
// Stops this process dead the moment the game writes the given key.
void killAtWriteOf(game::Prefs& prefs, std::string key);
void writeFile(const fs::path& p, std::string_view bytes);

}  // namespace kv::test
