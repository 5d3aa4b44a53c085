// Clipboard through SDL, opener through posix_spawnp on a helper thread.
#include "engine/desktop/desktop_share.h"

#include <SDL.h>

#include <system_error>

#include "engine/desktop/process.h"
#include "engine/engine.h"

namespace kv {

DesktopShareService::~DesktopShareService() {
  finishOpening();
}

void DesktopShareService::finishOpening() {
  for (auto& f : opening_)
    if (f.valid()) f.wait();
  opening_.clear();
}

bool DesktopShareService::share(const ShareRequest& request) {
  Log& log = engine_->log();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(request.file, ec)) {
    log.warn("share: there is no file at " + request.file.string() + " to share");
    return false;
  }
  const std::string path = request.file.string();
  // The clipboard belongs to a window; headless there is none to hold it.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(path.c_str()) == 0)
    log.info("share: copied the path of " + path + " to the clipboard");
  if (opener_.empty() || !programOnPath(opener_[0])) {
    log.warn("share: no program to open " + path + " with" +
             (opener_.empty() ? std::string() : " (" + opener_[0] + " is not installed)"));
    return true;  // the file is written and its path was offered
  }
  std::vector<std::string> argv = opener_;
  argv.push_back(path);
  std::erase_if(opening_, [](std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  auto open = [argv, &log] {
    ProgramRun run = runProgram(argv, false);
    if (!run.started || run.exitStatus != 0)
      log.warn("share: " + argv[0] + " could not open " + argv.back() + " (exit status " +
               std::to_string(run.exitStatus) + ")");
  };
  try {
    opening_.push_back(std::async(std::launch::async, std::move(open)));
  } catch (const std::system_error&) {
    open();
  }
  return true;
}

}  // namespace kv
