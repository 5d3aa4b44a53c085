// kovaluna: the game in a window, or driven by a script (in the window or headless).
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/content_dir.h"
#include "app/options.h"
#include "app/save_commands.h"
#include "app/script_driver.h"
#include "app/session.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/store/instance_lock.h"
#ifdef KOVALUNA_HAS_DESKTOP
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/gl_warmup.h"
#include "engine/desktop/sdl_audio.h"
#include "engine/desktop/window_loop.h"
#endif

namespace {

using namespace kv;
using namespace kv::app;

#ifdef KOVALUNA_HAS_DESKTOP
std::unique_ptr<DesktopWindow> openWindow(const Options& o, Log& log,
                                          std::function<void()> whenDisplayFound = {}) {
  DesktopOptions d;
  d.width = o.width;
  d.height = o.height;
  d.gl = o.gl == GlChoice::Es     ? GlProfile::Es
         : o.gl == GlChoice::Core ? GlProfile::Core
                                  : GlProfile::Automatic;
  d.whenDisplayFound = std::move(whenDisplayFound);
  std::string error;
  auto w = DesktopWindow::open(d, log, &error);
  if (!w) std::cerr << "kovaluna: " << error << "\n";
  return w;
}
#endif

// The player's game: the window opens while the game is built, then the window's loop runs
// it (paced to the screen, asleep while minimised) until the player closes it.
int play(const Options& o) {
#ifdef KOVALUNA_HAS_DESKTOP
  // First of all: the GL driver loads on a helper while SDL talks to the display.
  auto warmUp = o.headless ? nullptr : std::make_unique<GlWarmUp>();
  Log windowLog;
  SystemClock system;
  ManualClock manual(o.now.value_or(system.now()));
  WallClock& clock = o.now ? static_cast<WallClock&>(manual) : system;
  Session session(o, clock, nullptr);
  // Making the window and its GL context is mostly waiting on the display and the driver,
  // and the game needs neither until its first frame: it is built meanwhile, once the
  // display has answered (so a machine without one changes nothing in the save).
  std::future<bool> launching;
  std::unique_ptr<DesktopWindow> window;
  if (!o.headless) {
    window = openWindow(o, windowLog, [&] {
      warmUp->waitForDriver();
      try {
        launching = std::async(std::launch::async, [&session] { return session.launch(); });
      } catch (const std::system_error&) {
        // No thread to spare: built after the window opens.
      }
    });
  }
  const bool tried = launching.valid();
  bool launched = tried && launching.get();
  if (!o.headless && !window) return 3;  // what was built goes without its quit handler
  if (!tried) launched = session.launch();
  if (!launched) {
    std::cerr << "kovaluna: the save folder could not be opened; see the log for why\n";
    return 1;
  }
  if (window) {
    session.attachWindow(*window);
    WindowLoopOptions loopOptions;
    loopOptions.fpsLog = o.fpsLog;
    loopOptions.audio = sdlAudioFactory();
    WindowLoop loop(*window, session.engine(), loopOptions);
    loop.run([&](double dt) {
      if (o.now) manual.advance(dt);
      // A long stall (a debugger, a suspended laptop) must not fling animations forward.
      session.step(std::min(dt, 0.25));
      // The first frame is drawn: the driver's warm-up context has done its part.
      if (warmUp) warmUp->release();
      return !o.exitAfterFirstFrame;
    });
  } else {
    session.step(0);  // headless, only to draw the first frame (--exit-after-first-frame)
  }
  session.stopInBackground(true);
  window.reset();  // the window closes while the scene is taken down and the sound drains
  warmUp.reset();
  session.finishStopping();
  finishAudioShutdown();
  return 0;
#else
  if (!o.headless) {
    std::cerr << "kovaluna: this build has no window; run with --headless --script FILE\n";
    return 2;
  }
  SystemClock clock;
  Session session(o, clock, nullptr);
  if (!session.launch()) return 1;
  session.step(o.frameTime);
  session.stop(true);
  return 0;
#endif
}

int runScript(const Options& o) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (*o.script != "-") {
    file.open(*o.script);
    if (!file) {
      std::cerr << "kovaluna: cannot read the script \"" << *o.script << "\"\n";
      return 2;
    }
    in = &file;
  }
  ManualClock clock(o.now.value_or(SystemClock().now()));
  DesktopWindow* windowPtr = nullptr;
#ifdef KOVALUNA_HAS_DESKTOP
  Log windowLog;
  std::unique_ptr<DesktopWindow> window;
  if (!o.headless) {
    window = openWindow(o, windowLog);
    if (!window) return 3;
    windowPtr = window.get();
  }
#else
  if (!o.headless) {
    std::cerr << "kovaluna: this build has no window; add --headless\n";
    return 2;
  }
#endif
  ScriptDriver driver(o, clock, windowPtr, std::cout, std::cerr);
  return driver.run(*in);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = parseOptions(argc, argv, &error);
  if (!options) {
    std::cerr << "kovaluna: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << usageText();
    return 0;
  }
  if (options->version) {
    std::cout << versionText() << "\n";
    return 0;
  }
  for (const std::string& note : optionNotes(*options)) std::cerr << "kovaluna: " << note << "\n";
  // Without its text tables the game cannot say a word: stop before the save is touched.
  if (ContentSearch content = findContent(); !content.found) {
    std::cerr << "kovaluna: " << contentNotFoundMessage(content) << "\n";
    return 3;
  }
  // One game per save folder, held until this process ends however it ends. A second one
  // leaves at once, before its window, its log or anything else in the folder.
  const std::filesystem::path data = options->dataDir.value_or(defaultDataDir());
  InstanceLock lock = InstanceLock::acquire(data);
  if (lock.outcome() == InstanceLock::Outcome::Busy) {
    std::cerr << "kovaluna: " << alreadyRunningMessage(data) << "\n";
    return kExitAlreadyRunning;
  }
  if (lock.outcome() == InstanceLock::Outcome::Failed)
    std::cerr << "kovaluna: the save folder " << data.string() << " cannot be locked ("
              << lock.why() << "); the game goes on without the guard against a second copy\n";
  try {
    if (options->exportFile) return runExport(*options, std::cout, std::cerr);
    if (options->importFile) return runImport(*options, std::cout, std::cerr);
    return options->script ? runScript(*options) : play(*options);
  } catch (const std::exception& e) {
    std::cerr << "kovaluna: stopped by an unexpected error: " << e.what() << "\n";
    return 1;
  }
}
