// Services of the device the game runs on, each an interface with a desktop and a
// scriptable headless implementation: language, folders, quitting, and (filled in by
// their own modules) the gallery, sharing and rewarded video ads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kv {

class Platform {
 public:
  virtual ~Platform() = default;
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

 private:
  bool quitRequested_ = false;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(std::filesystem::path data, std::string language = "English",
                   std::filesystem::path pictures = {})
      : data_(std::move(data)), lang_(std::move(language)), pictures_(std::move(pictures)) {}
  std::string deviceLanguage() const override { return lang_; }
  std::filesystem::path dataDir() const override { return data_; }
  std::filesystem::path picturesDir() const override { return pictures_.empty() ? data_ / "pictures" : pictures_; }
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
