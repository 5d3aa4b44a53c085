// Saving into a gallery folder on a helper thread, and the scripted picker.
#include "engine/platform/gallery.h"

#include <system_error>

#include "engine/engine.h"
#include "engine/render/texture.h"

namespace kv {

namespace fs = std::filesystem;

// Writes pictures into album folders on helper threads, and answers file picks from a scripted
// list. A save hands its pixels to a task that picks a free name, writes the PNG and sends the
// result back through the platform's queue. The tasks' futures are kept so that closing can wait
// for them, and one shared mutex makes the tasks take turns. The pickers answer through the same
// queue and need an attached engine, while a save can do without one.
std::string_view permissionName(GalleryPermission p) {
  switch (p) {
    case GalleryPermission::Denied:
      return "Denied";
    case GalleryPermission::Granted:
      return "Granted";
    case GalleryPermission::ShouldAsk:
      return "ShouldAsk";
  }
  return "Denied";
}

namespace {

// "name.png", else "name (2).png", "name (3).png", ...: a gallery keeps both pictures.
fs::path freeName(const fs::path& album, const std::string& fileName) {
  // Tries the plain name, then counts up from 2. With "a.png" and "a (2).png" present, "a.png"
  // becomes "a (3).png". The result stays free only while the caller holds the writing lock.
  fs::path first = album / fileName;
  std::error_code ec;
  if (!fs::exists(first, ec)) return first;
  const fs::path stem = fs::path(fileName).stem(), ext = fs::path(fileName).extension();
  for (int n = 2;; ++n) {
    fs::path p = album / (stem.string() + " (" + std::to_string(n) + ")" + ext.string());
    if (!fs::exists(p, ec)) return p;
  }
}

}  // namespace

GalleryPermission Gallery::saveImage(std::vector<uint8_t> rgba, int width, int height,
                                     std::string album, std::string fileName, SaveDone done) {
  Platform* platform = engine_ ? &engine_->platform() : nullptr;
  Log* log = engine_ ? &engine_->log() : nullptr;
  // Wraps the caller's callback, which may be empty. With an engine the answer goes through the
  // queue; without one it runs at once on whichever thread calls it, which may be the helper.
  auto answer = [platform, done = std::move(done)](bool ok, std::string path) {
    if (!done) return;
    if (platform)
      platform->post([done, ok, path = std::move(path)] { done(ok, path); });
    else
      done(ok, path);
  };
  // Only Denied stops a save. ShouldAsk goes on to write and is simply returned to the caller.
  if (permission_ == GalleryPermission::Denied) {
    answer(false, "");
    return permission_;
  }
  auto write = [folder = folder_, log, rgba = std::move(rgba), width, height,
                album = std::move(album), fileName = std::move(fileName), answer,
                writing = writing_]() {
    // Held from choosing the name until the file is written; otherwise two saves of one name could
    // both find it free. The task shares ownership of the mutex.
    std::lock_guard lock(*writing);
    std::error_code ec;
    const fs::path dir = folder / album;
    fs::create_directories(dir, ec);
    const fs::path file = freeName(dir, fileName);
    std::string why;
    // A failure to create the folder skips the write, and the log line then takes its reason from
    // `ec` instead of `why`.
    const bool ok = !ec && writePng(file, width, height, rgba, &why);
    if (!ok && log)
      log->warn("gallery: the picture could not be saved in " + dir.string() + ": " +
                (ec ? ec.message() : why));
    answer(ok, ok ? file.string() : std::string());
  };
  try {
    // Drops finished saves so the list does not grow. The zero wait only polls, and running ones
    // must stay, since destroying a future from std::async blocks until its task ends.
    std::erase_if(pending_, [](std::future<void>& f) {
      return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    pending_.push_back(std::async(std::launch::async, std::move(write)));
  } catch (const std::system_error&) {
    write();  // no thread to spare: written now
  }
  return permission_;
}

void Gallery::finishSaving() {
  // When this returns, the tasks have ended and queued their answers, but callbacks sent through
  // the platform still wait for the queue to run.
  for (auto& f : pending_)
    if (f.valid()) f.wait();
  pending_.clear();
}

void ImagePicker::pickFile(FileRequest /*request*/, Picked done) {
  engine_->platform().post([done = std::move(done)] { done(std::nullopt); });
}

std::optional<fs::path> ScriptedImagePicker::nextAnswer() {
  std::optional<fs::path> answer;
  if (!answers_.empty()) {
    answer = std::move(answers_.front());
    answers_.erase(answers_.begin());
  }
  return answer;
}

GalleryPermission ScriptedImagePicker::pickImage(std::string /*title*/, std::string mimeFilter,
                                                 Picked done) {
  ++requests_;
  lastFilter_ = std::move(mimeFilter);
  // The answer is taken at the time of the request, so picks consume answers in call order and one
  // pushed later cannot serve this pick.
  engine_->platform().post([done = std::move(done), answer = nextAnswer()] { done(answer); });
  return GalleryPermission::Granted;
}

void ScriptedImagePicker::pickFile(FileRequest request, Picked done) {
  ++requests_;
  lastFilter_ = std::move(request.pattern);
  engine_->platform().post([done = std::move(done), answer = nextAnswer()] { done(answer); });
}

}  // namespace kv
