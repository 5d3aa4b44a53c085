// The chooser on a helper thread (it waits for the player), and the in-game list.
#include "engine/desktop/desktop_picker.h"

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "engine/desktop/overlay_widgets.h"
#include "engine/desktop/process.h"
#include "engine/engine.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

// Replaces every occurrence of key in one argument. The search resumes after the inserted text, so
// a value that itself contains the key is not expanded again: with title "A {title}",
// "--title={title}" becomes "--title=A {title}" and the loop ends.
std::string substitute(std::string arg, const std::string& key, const std::string& value) {
  for (size_t at = arg.find(key); at != std::string::npos; at = arg.find(key, at + value.size()))
    arg.replace(at, key.size(), value);
  return arg;
}

// Judges by the extension alone, in lower case, so "A.JPG" passes. The cast to unsigned char
// matters because std::tolower is undefined for negative char values.
bool isPictureName(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

// One row per program, in order of preference: pickImage takes the first whose element 0 is on the
// path. The placeholders are filled in per element, so a title with spaces stays a single
// argument.
std::vector<DesktopImagePicker::Chooser> DesktopImagePicker::defaultChoosers() {
  return {
      {"zenity", "--file-selection", "--title={title}", "--filename={dir}",
       "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"},
      {"kdialog", "--title", "{title}", "--getopenfilename", "{dir}", "image/png image/jpeg"},
  };
}

// The signal must come before the wait: the helper thread is blocked until its chooser exits, so
// waiting first would hold up closing until the player answered. Only a positive pid is signalled,
// as kill() gives zero and negative values a meaning for whole process groups.
DesktopImagePicker::~DesktopImagePicker() {
  // The game is closing: a chooser window still open closes with it.
  if (int pid = chooserPid_.load(); pid > 0) kill(pid, SIGTERM);
  if (running_.valid()) running_.wait();
}

// Returns Granted on every path; the outcome reaches the caller only through done, where nullopt
// means nothing was picked.
GalleryPermission DesktopImagePicker::pickImage(std::string title, std::string /*mimeFilter*/,
                                                Picked done) {
  Platform& platform = engine_->platform();
  if (busy_) {  // one chooser at a time; a second request is a cancel
    platform.post([done] { done(std::nullopt); });
    return GalleryPermission::Granted;
  }
  if (title.empty()) title = "Choose a picture";
  const Chooser* chooser = nullptr;
  for (const Chooser& c : choosers_)
    if (!c.empty() && programOnPath(c[0])) {
      chooser = &c;
      break;
    }
  if (!chooser) {
    showList(title, std::move(done));
    return GalleryPermission::Granted;
  }
  std::string dir = platform.picturesDir().string();
  // The trailing slash makes the chooser open inside the folder instead of selecting it in its
  // parent. An empty dir stays empty, since a slash alone would mean the file system root.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::vector<std::string> argv;
  for (const std::string& a : *chooser)
    argv.push_back(substitute(substitute(a, "{dir}", dir), "{title}", title));
  // Being on the path does not prove the program will run, so the in-game list is also handed over
  // as the fallback.
  askChooser(std::move(argv), std::move(done), [this, title](Picked d) { showList(title, d); });
  return GalleryPermission::Granted;
}

// Runs argv on a helper thread and posts the result back through the platform. If the program
// cannot be run, instead receives done and becomes responsible for answering it.
void DesktopImagePicker::askChooser(std::vector<std::string> argv, Picked done,
                                    std::function<void(Picked)> instead) {
  Platform& platform = engine_->platform();
  busy_ = true;
  // argv, done and instead are copied in, because this function returns while the helper is still
  // waiting.
  auto ask = [this, argv, done, instead, &platform, &log = engine_->log()] {
    ProgramRun run = runProgram(argv, true, &chooserPid_);
    std::optional<fs::path> answer;
    std::string path = run.output;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    if (run.started && run.exitStatus == 0 && !path.empty()) answer = fs::path(path);
    // Status 127 is the shell convention for a command that was not found. Any other non-zero
    // status, such as 1, counts as a cancel: answer stays empty and done gets nullopt.
    const bool failed = !run.started || run.exitStatus == 127;
    if (failed) log.warn("picker: " + argv[0] + " could not be started");
    platform.post([this, done, answer, failed, instead] {
      // Cleared before the callbacks, so done may open another chooser straight away and showList
      // can set it again for itself.
      busy_ = false;
      if (failed)
        instead(done);  // the chooser is there but will not run
      else
        done(answer);
    });
  };
  try {
    // launch::async is required: a deferred task would not run until something waited on the
    // future.
    running_ = std::async(std::launch::async, std::move(ask));
  } catch (const std::system_error&) {
    // No posted callback will clear the flag in this case. The task took copies, so done and
    // instead are still usable here.
    busy_ = false;
    instead(std::move(done));  // no thread to wait on the chooser with
  }
}

// Has no in-game list to fall back on: a busy picker, no installed chooser or one that will not
// start all end in a posted nullopt.
void DesktopImagePicker::pickFile(FileRequest request, Picked done) {
  Platform& platform = engine_->platform();
  auto cancel = [&platform](Picked d) { platform.post([d] { d(std::nullopt); }); };
  if (busy_) return cancel(std::move(done));
  // Documents start in the home folder, where a player looks for what they saved.
  const char* home = std::getenv("HOME");
  std::string dir = home && *home ? home : platform.picturesDir().string();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::vector<std::string> argv;
  if (programOnPath("zenity")) {
    argv = {"zenity", "--file-selection", "--title=" + request.title};
    if (request.save) {
      argv.push_back("--save");
      argv.push_back("--confirm-overwrite");
    }
    // Saving proposes a full path, such as "/docs/" + "a.txt"; opening passes only the folder,
    // ending in its slash.
    argv.push_back("--filename=" + dir + (request.save ? request.suggestedName : ""));
    if (!request.pattern.empty()) argv.push_back("--file-filter=" + request.pattern);
  } else if (programOnPath("kdialog")) {
    argv = {"kdialog", "--title", request.title,
            request.save ? "--getsavefilename" : "--getopenfilename",
            dir + (request.save ? request.suggestedName : "")};
    if (!request.pattern.empty()) argv.push_back(request.pattern);
  } else {
    engine_->log().warn("picker: no file chooser (zenity or kdialog) is installed");
    return cancel(std::move(done));
  }
  askChooser(std::move(argv), std::move(done), cancel);
}

// Looks in the folder and its direct subfolders, no deeper, as the second pass gives scan no list
// to collect albums in. A folder that cannot be read adds nothing and throws nothing.
std::vector<fs::path> DesktopImagePicker::picturesIn(const fs::path& folder) {
  std::vector<fs::path> found;
  std::vector<fs::path> albums;
  auto scan = [&found](const fs::path& dir, std::vector<fs::path>* subfolders) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
      // Separate from ec, so an entry whose type cannot be read is skipped without ending the
      // loop.
      std::error_code e2;
      if (it->is_regular_file(e2) && isPictureName(it->path()))
        found.push_back(it->path());
      else if (subfolders && it->is_directory(e2))
        subfolders->push_back(it->path());
    }
  };
  scan(folder, &albums);
  for (const fs::path& album : albums) scan(album, nullptr);
  std::sort(found.begin(), found.end());
  // Cut after sorting, so of 700 pictures the first 500 by path remain, whatever order the
  // directory listed them in.
  if (found.size() > 500) found.resize(500);
  return found;
}

void DesktopImagePicker::showList(const std::string& title, Picked done) {
  World& w = engine_->world();
  if (Object* old = list_.get()) w.destroy(*old);
  // Set here too, because askChooser has already cleared it when this runs as the fallback;
  // closeList clears it.
  busy_ = true;
  Object& root = overlay::canvas(w, "pictureList", 900, {0, 0, 0, 0.6f});
  list_ = &root;
  Object& box = overlay::panel(w, "pictureListBox", root, {0.1f, 0.09f, 0.1f, 0.97f}, 20);
  overlay::place(box, {0.5f, 0.5f}, {720, 620});
  Label& heading = overlay::text(w, "pictureListTitle", box, title, 30);
  overlay::place(heading.object(), {0.5f, 1}, {660, 60}, {0, -14});

  Object& view = overlay::panel(w, "pictureListView", box, {0, 0, 0, 0.25f}, 10);
  view.getComponent<RectTransform>()->stretch(20, 100, 20, 84);
  view.addComponent<ScrollView>();
  view.addComponent<Mask>();
  Object& grid = w.create("pictureListGrid", &view);
  grid.setLayer("UI");
  auto& rt = grid.addComponent<RectTransform>();
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 1};
  rt.sizeDelta = {0, 0};
  auto& layout = grid.addComponent<GridLayout>();
  layout.columns = 1;
  layout.cellSize = {640, 56};
  layout.spacing = {6, 6};

  const std::vector<fs::path> files = picturesIn(engine_->platform().picturesDir());
  if (files.empty()) {
    Label& none = overlay::text(w, "pictureListEmpty", view,
                                "No pictures in " + engine_->platform().picturesDir().string(), 22);
    none.wrap = true;
  }
  const fs::path base = engine_->platform().picturesDir();
  for (size_t i = 0; i < files.size(); ++i) {
    // Copied into the button's callback, which outlives the local files vector.
    fs::path file = files[i];
    std::error_code ec;
    // Only the label is shortened, for example to "trip/a.jpg"; done still receives the path as
    // found. If no relative path can be formed, the label shows that one.
    fs::path shown = fs::relative(file, base, ec);
    Object& b = overlay::button(w, "pictureListItem" + std::to_string(i), grid,
                                (ec ? file : shown).string(),
                                [this, done, file] { closeList(done, file); });
    if (Label* l = findLabel(b)) l->align = Label::Align::Left;
  }
  Object& cancel = overlay::button(w, "pictureListCancel", box, "Cancel",
                                   [this, done] { closeList(done, std::nullopt); });
  overlay::place(cancel, {0.5f, 0}, {220, 64}, {0, 20});
}

// Shared end of a picture tap and of Cancel. The tapped button is part of the list being
// destroyed, which works because World::destroy keeps the memory until endFrame.
void DesktopImagePicker::closeList(Picked done, std::optional<fs::path> answer) {
  if (Object* o = list_.get()) engine_->world().destroy(*o);
  list_ = nullptr;
  busy_ = false;
  // Answered in the next frame, as a chooser would, after this tap has finished.
  engine_->platform().post([done, answer] { done(answer); });
}

}  // namespace kv
