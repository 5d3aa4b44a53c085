// Services of the device the game runs on, each an interface with a desktop and a
// scriptable headless implementation: language, folders, quitting, the gallery (saving
// and picking pictures), sharing a file, loading a picture, and rewarded video ads.
// A platform starts with the headless services; the app puts the desktop's in their
// place. Their answers reach the game on its own thread: a service posts them, and the
// engine runs what was posted at the start of the next frame.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ad_service.h"
#include "engine/platform/gallery.h"
#include "engine/platform/image_loader.h"

namespace kv {

class Engine;

class Platform {
 public:
  Platform();
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  // The device language as an English language name ("English", "French", "Chinese",
  // "ChineseSimplified", "ChineseTraditional", ...), or "Unknown".
  virtual std::string deviceLanguage() const = 0;
  // Where the save file, backups and the log live.
  virtual std::filesystem::path dataDir() const = 0;
  // The folder that stands for the device gallery.
  virtual std::filesystem::path picturesDir() const = 0;
  // Asks the app to close after this frame (the quit handler runs).
  virtual void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void clearQuitRequest() { quitRequested_ = false; }
  // Asks the app to build the game afresh from the store after this frame, without the
  // quit handler and without closing the window (the save was replaced underneath it).
  void requestReload() { reloadRequested_ = true; }
  // Whether a reload was asked for since the last call.
  bool takeReloadRequest() {
    const bool asked = reloadRequested_;
    reloadRequested_ = false;
    return asked;
  }

  // --- services ---
  AdService& ads() { return *ads_; }
  Gallery& gallery();  // made on first use, in picturesDir()
  ImagePicker& picker() { return *picker_; }
  ShareService& share() { return *share_; }
  ImageLoader& images() { return *images_; }
  // Replacing a service is for before the engine exists (it attaches them once).
  void setAds(std::unique_ptr<AdService> s) { ads_ = std::move(s); }
  void setPicker(std::unique_ptr<ImagePicker> s) { picker_ = std::move(s); }
  void setShare(std::unique_ptr<ShareService> s) { share_ = std::move(s); }
  void setImages(std::unique_ptr<ImageLoader> s) { images_ = std::move(s); }

  // Called by the engine once it exists: services that show something or answer later
  // need it.
  void attach(Engine& engine);
  // Runs `fn` on the game's thread at the start of the next frame. Safe from any thread.
  void post(std::function<void()> fn);
  // Runs what was posted before this call (what those post in turn waits a frame).
  void runPosted();

 private:
  bool quitRequested_ = false;
  bool reloadRequested_ = false;
  Engine* engine_ = nullptr;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  // Declared after the queue: a gallery still writing posts its answer as it goes down.
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<ImagePicker> picker_;
  std::unique_ptr<ShareService> share_;
  std::unique_ptr<ImageLoader> images_;
  std::unique_ptr<Gallery> gallery_;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(std::filesystem::path data, std::string language = "English",
                   std::filesystem::path pictures = {})
      : data_(std::move(data)), lang_(std::move(language)), pictures_(std::move(pictures)) {}
  std::string deviceLanguage() const override { return lang_; }
  std::filesystem::path dataDir() const override { return data_; }
  std::filesystem::path picturesDir() const override {
    return pictures_.empty() ? data_ / "pictures" : pictures_;
  }
  void setDeviceLanguage(std::string l) { lang_ = std::move(l); }

 private:
  std::filesystem::path data_;
  std::string lang_;
  std::filesystem::path pictures_;
};

// The desktop: the device language from the locale environment, the XDG folders (each
// can be overridden, e.g. by command-line options).
class DesktopPlatform : public Platform {
 public:
  DesktopPlatform(std::filesystem::path data, std::string language, std::filesystem::path pictures)
      : data_(std::move(data)), lang_(std::move(language)), pictures_(std::move(pictures)) {}
  std::string deviceLanguage() const override { return lang_; }
  std::filesystem::path dataDir() const override { return data_; }
  std::filesystem::path picturesDir() const override { return pictures_; }

 private:
  std::filesystem::path data_;
  std::string lang_;
  std::filesystem::path pictures_;
};

// The device language named by LC_ALL, LC_MESSAGES or LANG (in that order).
std::string localeLanguage();

// The user's folders on a Linux desktop: $XDG_DATA_HOME/kovaluna (else
// ~/.local/share/kovaluna) and the XDG pictures folder.
std::filesystem::path defaultDataDir();
std::filesystem::path defaultPicturesDir();
// Maps a POSIX locale ("fr_FR.UTF-8", "zh_TW") to an English language name, "Unknown"
// when it is not one the game knows how to name.
std::string languageFromLocale(std::string_view locale);

}  // namespace kv
