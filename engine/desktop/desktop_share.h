// Sharing a file on the desktop, where there is no share sheet: the file's path goes to
// the clipboard (while there is a window to own it) and the desktop's opener shows the
// file, run without a shell, so the player can pass it on from there.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "engine/platform/gallery.h"

namespace kv {

class DesktopShareService final : public ShareService {
 public:
  // The opener's command line; the file's path is added as its last argument.
  explicit DesktopShareService(std::vector<std::string> opener = {"xdg-open"})
      : opener_(std::move(opener)) {}
  ~DesktopShareService() override;
  bool share(const ShareRequest& request) override;
  // Waits for openers still starting (tests).
  void finishOpening();

 private:
  std::vector<std::string> opener_;
  std::vector<std::future<void>> opening_;
};

}  // namespace kv
