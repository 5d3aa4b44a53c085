// The device's photo gallery: saving a picture into an album, and letting the player pick
// one. On the desktop (and headless) the gallery is a folder, the user's pictures folder
// or the one a script names, with each album a subfolder; the picker is scripted headless
// and the desktop's file chooser in the window (engine/desktop/desktop_picker.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Engine;

// What a gallery request found of the player's permission.
enum class GalleryPermission { Denied, Granted, ShouldAsk };
std::string_view permissionName(GalleryPermission p);  // "Denied", "Granted", "ShouldAsk"

class Gallery {
 public:
  // success, and the path the picture was saved at (empty when it was not).
  using SaveDone = std::function<void(bool success, const std::string& path)>;

  explicit Gallery(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~Gallery() { finishSaving(); }
  Gallery(const Gallery&) = delete;
  Gallery& operator=(const Gallery&) = delete;
  void attach(Engine& engine) { engine_ = &engine; }

  // Saves an RGBA8 picture (rows bottom to top) as a PNG named fileName in the album.
  // The pixels are written on a helper thread; `done` runs on the game's thread in a
  // later frame. A name already taken in the album is not overwritten: the new picture
  // gets " (2)", " (3)", ... before its extension.
  GalleryPermission saveImage(std::vector<uint8_t> rgbaBottomUp, int width, int height,
                              std::string album, std::string fileName, SaveDone done);
  // Waits for saves still being written (the app is closing, or a test wants the file).
  void finishSaving();

  const std::filesystem::path& folder() const { return folder_; }
  // Refused saves, for a device where the player said no (tests and scripts).
  void setPermission(GalleryPermission p) { permission_ = p; }

 private:
  Engine* engine_ = nullptr;
  std::filesystem::path folder_;
  GalleryPermission permission_ = GalleryPermission::Granted;
  std::vector<std::future<void>> pending_;
  // One save at a time picks its free name and writes it, so two of one name never meet.
  std::shared_ptr<std::mutex> writing_ = std::make_shared<std::mutex>();
};

// Lets the player choose one picture file.
class ImagePicker {
 public:
  // The chosen file, or nothing when the player cancelled.
  using Picked = std::function<void(std::optional<std::filesystem::path>)>;
  virtual ~ImagePicker() = default;
  virtual void attach(Engine& engine) { engine_ = &engine; }
  // `title` may be empty; `mimeFilter` is like "image/*". The answer comes on the game's
  // thread in a later frame.
  virtual GalleryPermission pickImage(std::string title, std::string mimeFilter, Picked done) = 0;

  // A document rather than a picture: a file to write (`save`, the chooser offering
  // `suggestedName`) or one to read, shown with the `pattern` ("*.json"). Where the
  // device has no chooser for documents the answer is a cancel.
  struct FileRequest {
    std::string title;
    bool save = false;
    std::string suggestedName;
    std::string pattern;
  };
  virtual void pickFile(FileRequest request, Picked done);

 protected:
  Engine* engine_ = nullptr;
};

// Answers each pick with the next answer it was given (a path, or a cancel); with none
// left it cancels, as a player closing the chooser would.
class ScriptedImagePicker final : public ImagePicker {
 public:
  void pushAnswer(std::optional<std::filesystem::path> answer) {
    answers_.push_back(std::move(answer));
  }
  int requests() const { return requests_; }
  const std::string& lastFilter() const { return lastFilter_; }
  GalleryPermission pickImage(std::string title, std::string mimeFilter, Picked done) override;
  // The same answers serve documents: a script names the file as a player would choose it.
  void pickFile(FileRequest request, Picked done) override;

 private:
  std::optional<std::filesystem::path> nextAnswer();
  std::vector<std::optional<std::filesystem::path>> answers_;
  int requests_ = 0;
  std::string lastFilter_;
};

// A file offered to other apps: the Android share sheet, or the desktop's clipboard and
// opener. The fields are those an Android share request carries.
struct ShareRequest {
  std::filesystem::path file;
  std::string mimeType;  // "image/png"
  std::string subject;
  std::string text;
  std::string chooserTitle;  // the share sheet's title
};

class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual void attach(Engine& engine) { engine_ = &engine; }
  // False (and a log line) when the file could not be offered.
  virtual bool share(const ShareRequest& request) = 0;

 protected:
  Engine* engine_ = nullptr;
};

// Keeps what it was asked to share, for tests and scripts to see.
class RecordingShareService final : public ShareService {
 public:
  bool share(const ShareRequest& request) override {
    requests.push_back(request);
    return true;
  }
  std::vector<ShareRequest> requests;
};

}  // namespace kv
