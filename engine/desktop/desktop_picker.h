// Choosing a picture on the desktop: the desktop's own file chooser where one is
// installed (zenity or kdialog, run without a shell, the chosen path read from its
// standard output), opened in the gallery folder; where none is, a list of the pictures
// in the gallery folder and its albums, drawn over the game.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/platform/gallery.h"

namespace kv {

class DesktopImagePicker final : public ImagePicker {
 public:
  // A chooser's command line; in its arguments "{dir}" stands for the gallery folder (with
  // a trailing slash) and "{title}" for the title. The first one on PATH is used.
  using Chooser = std::vector<std::string>;
  static std::vector<Chooser> defaultChoosers();

  explicit DesktopImagePicker(std::vector<Chooser> choosers = defaultChoosers())
      : choosers_(std::move(choosers)) {}
  ~DesktopImagePicker() override;

  GalleryPermission pickImage(std::string title, std::string mimeFilter, Picked done) override;
  // zenity or kdialog in their save or open mode, starting in the home folder; without
  // either, a cancel (the log says why).
  void pickFile(FileRequest request, Picked done) override;

  // The in-game list (when no chooser is installed): its root object while it shows.
  Object* list() const { return list_.get(); }
  // The picture files the list offers: PNG and JPEG files in the folder and its direct
  // subfolders (the albums), by name, at most 500.
  static std::vector<std::filesystem::path> picturesIn(const std::filesystem::path& folder);

 private:
  // Runs a chooser on a helper thread; `instead` answers when it cannot be started.
  void askChooser(std::vector<std::string> argv, Picked done, std::function<void(Picked)> instead);
  void showList(const std::string& title, Picked done);
  void closeList(Picked done, std::optional<std::filesystem::path> answer);

  std::vector<Chooser> choosers_;
  std::future<void> running_;  // a chooser window still open
  std::atomic<int> chooserPid_{0};
  bool busy_ = false;
  ObjRef list_;
};

}  // namespace kv
