// A frame of the real game with a fully furnished altar: the big table with three statues,
// two extras and every plate, cup, censer and candle holding an offering that is still
// burning, in the largest temple scene. Beside it in the same run: an engine frame with
// nothing in it (the floor) and the new player's altar. Headless by default; with a
// display (xvfb-run -a) the same frames are also drawn in a window, vsync off.
// Target, headless: a furnished frame in at most 20 us. Each also reports heap allocations
// per frame: an idle frame should make none.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "art/art.h"
#include "counting_allocator.h"
#include "engine/engine.h"
#include "engine/store/preferences_store.h"
#include "game/core/game.h"
#ifdef KOVALUNA_HAS_DESKTOP
#include <epoxy/gl.h>

#include "engine/desktop/desktop_window.h"
#endif

namespace {

constexpr double kNow = 1767225600.0;
constexpr double kFrame = 1.0 / 60;

// Every slot of the big table, each offering placed a minute ago for its full life.
void furnish(kv::PreferencesStore& s, int32_t now) {
  auto slot = [&](const std::string& name, const char* prefab, int32_t ferv, int32_t id) {
    s.setString("game_" + name + "_obj_prefab", prefab);
    s.setInt("game_" + name + "_obj_ferv", ferv);
    s.setInt("game_" + name + "_obj_id", id);
  };
  auto offering = [&](const std::string& name, const char* prefab, int32_t dur) {
    if (prefab) s.setString("game_" + name + "_offering_prefab", prefab);
    s.setInt("game_" + name + "_offering_ferv", 10);
    s.setInt("game_" + name + "_start", now - 60);
    s.setInt("game_" + name + "_end", now - 60 + dur);
  };
  s.setString("game_table_obj_prefab", "inst_table8e");
  s.setInt("game_table_obj_size", 5);
  s.setInt("game_table_obj_ferv", 250);
  s.setString("game_scene", "ms_scene12");
  s.setInt("game_scene_obj_ferv", 40);
  const char* statues[] = {"inst_amithaba1_10", "inst_gautama1_7", "inst_guanyin3_10"};
  for (int i = 0; i < 3; ++i) slot("mainStatue" + std::to_string(i + 1), statues[i], 70, 9);
  slot("extra1", "inst_extra1", 5, 210);
  slot("extra2", "inst_extra_greentara4", 25, 236);
  for (int i = 1; i <= 5; ++i) {
    slot("offering" + std::to_string(i), "inst_dish34", 50, 143);
    offering("offering" + std::to_string(i), "inst_offering_lotus1c", 3600);
    slot("drink" + std::to_string(i), "inst_cup23", 50, 166);
    offering("drink" + std::to_string(i), nullptr, 3600);
    s.setString("game_drink" + std::to_string(i) + "_color", "tea");
  }
  for (int i = 1; i <= 3; ++i) {
    slot("incense_holder" + std::to_string(i), "inst_censer19", 120, 188);
    offering("incense_holder" + std::to_string(i), "inst_incense20", 1800);
  }
  for (int i = 1; i <= 2; ++i) offering("candle" + std::to_string(i), "inst_candle38", 7200);
}

// A headless engine with the real art and scene, its game launched on the store in dir.
struct Session {
  kv::ManualClock clock{kNow};
  std::unique_ptr<kv::Engine> engine;
  std::unique_ptr<kv::PreferencesStore> store;
  std::unique_ptr<kv::game::Game> game;

  Session(const std::filesystem::path& dir, std::unique_ptr<kv::RenderBackend> renderer) {
    if (!renderer) renderer = std::make_unique<kv::HeadlessRenderBackend>(1280, 720);
    engine = std::make_unique<kv::Engine>(kv::EngineConfig{KOVALUNA_CONTENT_DIR, 1, false}, clock,
                                          std::make_unique<kv::HeadlessPlatform>(dir),
                                          std::move(renderer));
    store = kv::PreferencesStore::open(dir, engine->log());
    kv::art::registerAll(*engine);
    kv::art::buildMainScene(*engine);
    game = std::make_unique<kv::game::Game>(*engine, *store);
    game->launch();
  }
  ~Session() {
    engine->world().destroyAll();
    game.reset();
    store.reset();
    engine.reset();
  }
};

// The real game on its own data folder; its clock stands still, so every offering stays
// alive however many frames the benchmark runs, and each refreshes on its own period.
struct GameRun {
  std::filesystem::path dir;
  std::unique_ptr<Session> session;

  explicit GameRun(bool furnished, std::unique_ptr<kv::RenderBackend> renderer = nullptr) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kovaluna-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    if (furnished) {
      // A first run writes the new altar; the furnished one is written over it.
      { Session first(dir, nullptr); }
      kv::Log log(false);
      auto store = kv::PreferencesStore::open(dir, log);
      store->setInt("game_tutorial_stage", 36);
      store->setInt("game_last_visitor_time", static_cast<int32_t>(kNow));
      furnish(*store, static_cast<int32_t>(kNow));
    }
    session = std::make_unique<Session>(dir, std::move(renderer));
    // The scene load, the first starts and the first refreshes.
    for (int i = 0; i < 120; ++i) session->engine->step(kFrame);
  }
  kv::Engine& engine() { return *session->engine; }
  ~GameRun() {
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void frames(benchmark::State& state, kv::Engine& e, void* window = nullptr) {
  const long before = kv::bench::allocationCount();
  int64_t n = 0;
  for (auto _ : state) {
    ++n;
#ifdef KOVALUNA_HAS_DESKTOP
    if (window) static_cast<kv::DesktopWindow*>(window)->pumpEvents(e);
#else
    (void)window;
#endif
    e.step(kFrame);
  }
  state.counters["objects"] = static_cast<double>(e.world().objectCount());
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(kv::bench::allocationCount() - before) / static_cast<double>(n ? n : 1));
}

void BM_EmptyEngineFrame(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path();
  kv::ManualClock clock{kNow};
  kv::Engine e(kv::EngineConfig{KOVALUNA_CONTENT_DIR, 1, false}, clock,
               std::make_unique<kv::HeadlessPlatform>(dir));
  frames(state, e);
}
BENCHMARK(BM_EmptyEngineFrame);

void BM_NewAltarFrame(benchmark::State& state) {
  GameRun run(false);
  frames(state, run.engine());
}
BENCHMARK(BM_NewAltarFrame);

void BM_FurnishedAltarFrame(benchmark::State& state) {
  GameRun run(true);
  frames(state, run.engine());
}
BENCHMARK(BM_FurnishedAltarFrame);

#ifdef KOVALUNA_HAS_DESKTOP
// Draw calls and triangles of one frame, counted where they reach the driver (shadow pass,
// particles and interface included).
struct DrawCount {
  long calls = 0, triangles = 0;
};
DrawCount gCount;
PFNGLDRAWELEMENTSPROC gDrawElements = nullptr;
PFNGLDRAWARRAYSPROC gDrawArrays = nullptr;
void APIENTRY countElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  ++gCount.calls;
  gCount.triangles += count / 3;
  gDrawElements(mode, count, type, indices);
}
void APIENTRY countArrays(GLenum mode, GLint first, GLsizei count) {
  ++gCount.calls;
  gCount.triangles += count / 3;
  gDrawArrays(mode, first, count);
}
DrawCount countOneFrame(kv::Engine& e) {
  gDrawElements = epoxy_glDrawElements;
  gDrawArrays = epoxy_glDrawArrays;
  epoxy_glDrawElements = countElements;
  epoxy_glDrawArrays = countArrays;
  gCount = {};
  e.step(kFrame);
  epoxy_glDrawElements = gDrawElements;
  epoxy_glDrawArrays = gDrawArrays;
  return gCount;
}

void windowFrames(benchmark::State& state, bool furnished) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  kv::Log log(false);
  std::string error;
  kv::DesktopOptions options;
  options.vsync = false;
  std::unique_ptr<kv::DesktopWindow> window = kv::DesktopWindow::open(options, log, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    GameRun run(furnished, window->makeRenderer());
    frames(state, run.engine(), window.get());
    DrawCount d = countOneFrame(run.engine());
    state.counters["drawCalls"] = static_cast<double>(d.calls);
    state.counters["triangles"] = static_cast<double>(d.triangles);
    // The same frame without the interface: what the altar and its scene cost.
    if (kv::Object* canvas = run.engine().world().find("canvas")) {
      canvas->setActive(false);
      DrawCount scene = countOneFrame(run.engine());
      canvas->setActive(true);
      state.counters["drawCalls3d"] = static_cast<double>(scene.calls);
    }
  }
}

void BM_NewAltarFrameInWindow(benchmark::State& state) {
  windowFrames(state, false);
}
BENCHMARK(BM_NewAltarFrameInWindow)->Unit(benchmark::kMicrosecond);

void BM_FurnishedAltarFrameInWindow(benchmark::State& state) {
  windowFrames(state, true);
}
BENCHMARK(BM_FurnishedAltarFrameInWindow)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
