// The services' home and main-thread queue, and the desktop defaults for folders and the
// device language.
#include "engine/platform/platform.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace kv {

// Owns the device services, carries their answers to the game's thread, and works out the
// desktop's folders and language from the environment. It starts with scripted and recording
// services; attaching hands the engine to those in place at that time, so replacements have to be
// set before. Services post closures from any thread, and the engine's call to run them drains the
// queue.
Platform::Platform()
    : ads_(std::make_unique<ScriptedAdService>()),
      picker_(std::make_unique<ScriptedImagePicker>()),
      share_(std::make_unique<RecordingShareService>()),
      images_(std::make_unique<BuiltinImageLoader>()) {}

Platform::~Platform() {
  // Saves still being written finish before the queue they answer through goes.
  gallery_.reset();
}

Gallery& Platform::gallery() {
  // Made late because picturesDir() is pure virtual here and cannot be called from the
  // constructor. Creation and attach() may come in either order: whichever is second passes on the
  // engine.
  if (!gallery_) {
    gallery_ = std::make_unique<Gallery>(picturesDir());
    if (engine_) gallery_->attach(*engine_);
  }
  return *gallery_;
}

void Platform::attach(Engine& engine) {
  engine_ = &engine;
  ads_->attach(engine);
  picker_->attach(engine);
  share_->attach(engine);
  if (gallery_) gallery_->attach(engine);
}

void Platform::post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Platform::runPosted() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(postMutex_);
    // Swapping the list out lets the closures run without the lock. One that posts again would
    // otherwise deadlock on this mutex; its closure now lands in the emptied list for the next
    // run.
    now.swap(posted_);
  }
  for (auto& fn : now) fn();
}

static std::filesystem::path home() {
  const char* h = std::getenv("HOME");
  // An empty HOME counts as unset, and the current directory stands in.
  return h && *h ? std::filesystem::path(h) : std::filesystem::path(".");
}

std::filesystem::path defaultDataDir() {
  const char* x = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base = x && *x ? std::filesystem::path(x) : home() / ".local" / "share";
  return base / "kovaluna";
}

std::filesystem::path defaultPicturesDir() {
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) return x;
  // user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Pictures".
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path conf =
      (cfg && *cfg ? std::filesystem::path(cfg) : home() / ".config") / "user-dirs.dirs";
  std::ifstream in(conf);
  std::string line;
  // The first matching line wins. A missing file yields no lines and ends in the Pictures folder
  // under home.
  while (std::getline(in, line)) {
    std::string_view l = line;
    if (!l.starts_with("XDG_PICTURES_DIR=")) continue;
    l.remove_prefix(17);
    if (l.size() >= 2 && l.front() == '"' && l.back() == '"') l = l.substr(1, l.size() - 2);
    std::string v(l);
    // Only a leading $HOME is expanded. With HOME=/h, the quoted value "$HOME/Pictures" loses its
    // quotes and becomes /h/Pictures.
    if (v.starts_with("$HOME")) v = home().string() + v.substr(5);
    return v;
  }
  return home() / "Pictures";
}

std::string localeLanguage() {
  // The first variable that is set and not empty decides, even if it maps to "Unknown": LC_ALL=C
  // hides LANG=fr_FR.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return languageFromLocale(v);
  return "Unknown";
}

std::string languageFromLocale(std::string_view loc) {
  if (loc.empty() || loc == "C" || loc == "POSIX") return "Unknown";
  std::string_view lang = loc.substr(0, loc.find_first_of("_.@-"));
  // "zh_TW" splits into "zh" and "TW"; a bare "zh" has no region and becomes ChineseSimplified.
  // The size test keeps substr from starting past the end.
  std::string_view region = loc.size() > lang.size() + 1 ? loc.substr(lang.size() + 1, 2) : "";
  if (lang == "zh") {
    if (region == "TW" || region == "HK" || region == "MO") return "ChineseTraditional";
    return "ChineseSimplified";
  }
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"en", "English"}, {"ja", "Japanese"},   {"th", "Thai"},    {"vi", "Vietnamese"},
      {"ko", "Korean"},  {"fr", "French"},     {"es", "Spanish"}, {"de", "German"},
      {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"nl", "Dutch"},
  };
  for (auto& [code, name] : kNames)
    if (lang == code) return std::string(name);
  return "Unknown";
}

}  // namespace kv
