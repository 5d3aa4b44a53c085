// What the game's window costs while it sits open, as whole processes: the share of a core
// it keeps busy, the frames it draws a second and its resident memory, over 20 seconds,
// on the first-run screen and the screen past the tutorial (and on whatever --setup makes),
// under the X server the benchmark runs in (Xvfb: run it under xvfb-run -a) and on SDL's
// offscreen driver; with the player there, idle past 20 seconds, unfocused and minimised.
//
// Beside each, the floor: the minimal SDL + OpenGL program (floor_window --loop) held to
// the rates the game's loop keeps there (60 wake-ups and 1 frame shown a second focused, 30
// and none idle, 30 and 1 unfocused, 10 and none minimised).
//
// The game runs with --fps-log; its "frames: drawn D, skipped S" line every 5 s marks the
// measuring window: focused is 5 to 20 s after launch (idle starts at 20 s without input),
// idle past 20 s is 25 to 45 s, unfocused and minimised are 5 to 25 s. The window is
// unfocused and hidden through the X server (the offscreen driver has no window system that
// could do either: those cases skip there). Memory growth is counted from 5 s on.
//
//   bench_idle_window [--binary=PATH] [--setup=SCRIPT] [benchmark flags]
// --setup runs SCRIPT headless on the fresh save folder before the window opens (a
// furnished altar, once the game has one) and adds its cases as the "setup" screen.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string gBinary = KOVALUNA_BINARY;
std::string gSetup;  // a script file, or empty

// The fixed clock, seed and language of the standard screenshots, so runs compare.
const std::vector<std::string> kGameArgs = {
    "--now", "1800000000", "--seed", "7", "--device-language", "English", "--window", "1280x720"};
constexpr const char* kPastTutorial =
    "launch\nframes 2\nquit\nset int game_tutorial_stage 36\n"
    "set int game_last_visitor_time 2000000000\n";

enum class Driver { X, Offscreen };
enum class Screen { FirstRun, PastTutorial, Setup };
enum class State { Focused, Idle, Unfocused, Minimised };

// A folder of its own for one run, removed afterwards.
class RunDir {
 public:
  RunDir() {
    std::string pattern = (fs::temp_directory_path() / "kovaluna-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  ~RunDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// One "frames:" line of the game's log.
struct Tick {
  long drawn = 0, skipped = 0;
  Clock::time_point at;
};

// A program in its window (the game, or the floor), its standard error read line by line.
class Game {
 public:
  Game(std::vector<std::string> args, Driver driver) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      dup2(fds[1], STDERR_FILENO);
      freopen("/dev/null", "w", stdout);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      if (driver == Driver::Offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    err_ = fds[0];
  }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (err_ >= 0) close(err_);
  }
  pid_t pid() const { return pid_; }

  // The next rate line, or nothing when the game ended or said nothing for `limit` seconds.
  std::optional<Tick> nextTick(double limit = 15) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(limit);
    for (;;) {
      for (size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        const size_t at = line.find("frames: drawn ");
        Tick t;
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at, "frames: drawn %ld, skipped %ld", &t.drawn,
                        &t.skipped) == 2) {
          t.at = Clock::now();
          return t;
        }
        lastLine_ = line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || err_ < 0) return std::nullopt;
      pollfd p{err_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(err_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;  // the game ended
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  const std::string& lastLine() const { return lastLine_; }

  // CPU seconds (user and system) used so far; resident memory in KB.
  double cpuSeconds() const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    const size_t close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::stod(field);
      if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  long residentKb() const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(f, line);)
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
  }

 private:
  pid_t pid_ = -1;
  int err_ = -1;
  std::string buffer_, lastLine_;
};

// The game's window on the X server: found by its process id, then unfocused or hidden as a
// window manager would (there is none under Xvfb).
class XWindow {
 public:
  XWindow() : display_(XOpenDisplay(nullptr)) {}
  ~XWindow() {
    if (display_) XCloseDisplay(display_);
  }
  bool find(pid_t pid, double limit = 10) {
    if (!display_) return false;
    const auto deadline = Clock::now() + std::chrono::duration<double>(limit);
    while (Clock::now() < deadline) {
      // The atom exists once the game's window has said its process id.
      const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
      if (pidAtom != None) window_ = search(DefaultRootWindow(display_), pidAtom, pid);
      if (window_) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Focus to the window, then away: the game hears it lose focus.
  void unfocus() {
    XSetInputFocus(display_, window_, RevertToNone, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    XSetInputFocus(display_, None, RevertToNone, CurrentTime);
    XSync(display_, False);
  }
  void hide() {
    XUnmapWindow(display_, window_);
    XSync(display_, False);
  }

 private:
  Window search(Window w, Atom pidAtom, pid_t pid) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
      const bool match =
          count == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid);
      XFree(data);
      if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(display_, w, &root, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n && !found; ++i) found = search(children[i], pidAtom, pid);
      if (children) XFree(children);
    }
    return found;
  }

  Display* display_;
  Window window_ = 0;
};

// The rates the floor is held to in each state: wake-ups and frames shown a second, as the
// game's loop runs on a screen where only a countdown changes.
std::pair<int, int> floorRates(State what) {
  switch (what) {
    case State::Focused:
      return {60, 1};
    case State::Idle:
      return {30, 0};
    case State::Unfocused:
      return {30, 1};
    case State::Minimised:
      return {10, 0};
  }
  return {60, 1};
}

// screen: nothing for the floor program.
void measure(benchmark::State& state, Driver driver, std::optional<Screen> screen, State what) {
  if (driver == Driver::X && !std::getenv("DISPLAY")) {
    state.SkipWithError("no X display: run under xvfb-run -a -s \"-screen 0 1920x1080x24\"");
    return;
  }
  if (driver == Driver::Offscreen && (what == State::Unfocused || what == State::Minimised)) {
    state.SkipWithError("the offscreen driver has no window system to unfocus or hide a window");
    return;
  }
  if (screen && *screen == Screen::Setup && gSetup.empty()) {
    state.SkipWithError("no --setup script");
    return;
  }
  // Ticks of 5 s from launch that open and close the measuring window.
  const int first = what == State::Idle ? 5 : 1;
  const int last = what == State::Idle ? 9 : what == State::Focused ? 4 : 5;

  for (auto _ : state) {
    RunDir dir;
    const fs::path data = dir.path() / "data";
    if (screen && *screen != Screen::FirstRun) {
      fs::path script = gSetup;
      if (*screen == Screen::PastTutorial) {
        script = dir.path() / "past_tutorial.kvs";
        std::ofstream(script) << kPastTutorial;
      }
      std::vector<std::string> args = {gBinary,       "--headless", "--data",
                                       data.string(), "--script",   script.string()};
      args.insert(args.end(), kGameArgs.begin(), kGameArgs.end());
      if (!kv::bench::runProcess(args).ok) {
        state.SkipWithError("the setup script failed; run it with --headless to see why");
        return;
      }
    }
    std::vector<std::string> args = {gBinary, "--data", data.string(), "--fps-log"};
    args.insert(args.end(), kGameArgs.begin(), kGameArgs.end());
    if (!screen) {
      const auto [wake, draw] = floorRates(what);
      args = {KOVALUNA_FLOOR_BINARY, "--loop", std::to_string(wake), std::to_string(draw)};
    }
    Game game(args, driver);
    if (game.pid() <= 0) {
      state.SkipWithError("the game could not be started");
      return;
    }
    if (what == State::Unfocused || what == State::Minimised) {
      XWindow window;
      if (!window.find(game.pid())) {
        state.SkipWithError("the game's window did not appear on the X server");
        return;
      }
      if (what == State::Unfocused)
        window.unfocus();
      else
        window.hide();
    }
    double cpu0 = 0, rssFrom = 0;
    long rss5 = 0, drawn = 0, skipped = 0;
    Clock::time_point from;
    for (int tick = 1; tick <= last; ++tick) {
      auto t = game.nextTick();
      if (!t) {
        state.SkipWithError(
            ("the game stopped logging its frames; last said: " + game.lastLine()).c_str());
        return;
      }
      if (tick == 1) rss5 = game.residentKb();
      if (tick == first) {
        from = t->at;
        cpu0 = game.cpuSeconds();
        rssFrom = static_cast<double>(game.residentKb());
      } else if (tick > first) {
        drawn += t->drawn;
        skipped += t->skipped;
      }
      if (tick == last) {
        const double seconds = std::chrono::duration<double>(t->at - from).count();
        const double rss = static_cast<double>(game.residentKb());
        state.SetIterationTime(seconds);
        state.counters["cores"] = (game.cpuSeconds() - cpu0) / seconds;
        state.counters["drawn_per_s"] = static_cast<double>(drawn) / seconds;
        state.counters["frames_per_s"] = static_cast<double>(drawn + skipped) / seconds;
        state.counters["rss_MB"] = rss / 1024;
        state.counters["window_growth_MB"] = (rss - rssFrom) / 1024;
        state.counters["growth_after_5s_MB"] = (rss - static_cast<double>(rss5)) / 1024;
      }
    }
  }
}

void registerAll() {
  const std::pair<Driver, const char*> drivers[] = {{Driver::X, "x11"},
                                                    {Driver::Offscreen, "offscreen"}};
  const std::pair<Screen, const char*> screens[] = {{Screen::FirstRun, "first_run"},
                                                    {Screen::PastTutorial, "past_tutorial"},
                                                    {Screen::Setup, "setup"}};
  const std::pair<State, const char*> states[] = {{State::Focused, "focused"},
                                                  {State::Idle, "idle_past_20s"},
                                                  {State::Unfocused, "unfocused"},
                                                  {State::Minimised, "minimised"}};
  for (auto [driver, driverName] : drivers)
    for (auto [screen, screenName] : screens) {
      if (screen == Screen::Setup && gSetup.empty()) continue;
      for (auto [what, stateName] : states) {
        if (driver == Driver::Offscreen && (what == State::Unfocused || what == State::Minimised))
          continue;  // nothing can unfocus or hide an offscreen window
        if (screen == Screen::FirstRun) {
          // The floor beside the first screen, held to the same rates.
          const std::string floor = std::string("BM_IdleFloor/") + driverName + "/" + stateName;
          benchmark::RegisterBenchmark(
              floor.c_str(), [=](benchmark::State& s) { measure(s, driver, std::nullopt, what); })
              ->UseManualTime()
              ->Iterations(1)
              ->Unit(benchmark::kSecond);
        }
        const std::string name =
            std::string("BM_IdleWindow/") + driverName + "/" + screenName + "/" + stateName;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [=](benchmark::State& s) { measure(s, driver, screen, what); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
      }
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--binary=", 0) == 0) {
      gBinary = a.substr(9);
    } else if (a.rfind("--setup=", 0) == 0) {
      gSetup = a.substr(8);
      if (!fs::exists(gSetup)) {
        std::fprintf(stderr, "bench_idle_window: no script at %s\n", gSetup.c_str());
        return 2;
      }
    } else {
      rest.push_back(argv[i]);
    }
  }
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
