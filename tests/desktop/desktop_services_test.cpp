// The desktop's own services, on a headless engine: the desktop's programs are run without
// a shell (a path with spaces, quotes or shell syntax reaches them whole and runs nothing),
// sharing hands the file to the opener, the picker reads the chooser's answer or falls back
// to its own list of the gallery folder, and the house video ends completed when its
// countdown runs out and skipped when the player skips.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/desktop/desktop_picker.h"
#include "engine/desktop/desktop_share.h"
#include "engine/desktop/house_ad_service.h"
#include "engine/desktop/process.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A tiny program standing in for a desktop tool: writes its arguments, one a line, to a
// file, and prints `answer` on standard output.
fs::path fakeTool(const fs::path& dir, const std::string& name, const std::string& answer,
                  int exitStatus = 0) {
  // The answer lies in a file of its own that the script prints with cat, so quotes in it need no
  // escaping. The script first changes to its own folder, so the .args file lands beside it
  // wherever the caller runs.
  fs::path p = dir / name;
  std::ofstream(dir / (name + ".answer")) << answer << "\n";
  std::ofstream out(p);
  out << "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
      << name << ".args'\ncat '" << name << ".answer'\nexit " << exitStatus << "\n";
  // The script must be closed before it is run: that writes out its last bytes, and Linux refuses
  // to execute a file that is still open for writing.
  out.close();
  chmod(p.c_str(), 0755);
  return p;
}

// A file that does not exist gives an empty list, so a tool that never ran shows up as a failed
// comparison.
std::vector<std::string> lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(DesktopProgram, ArgumentsArriveWholeAndNothingInThemRuns) {
  test::TempDir dir;
  fs::path tool = fakeTool(dir.path(), "tool", "done");
  // A shell that expanded this argument would create the file "ran", whose absence is checked
  // below.
  const std::string trap = "$(touch " + (dir.path() / "ran").string() + ")";
  const std::vector<std::string> args = {tool.string(), "a b", "it's \"quoted\"", trap, "-x;ls"};
  ProgramRun run = runProgram(args, true);
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output, "done\n");
  // The script writes only what follows the program's name, so the tool's own path is not in the
  // list.
  EXPECT_EQ(lines(dir.path() / "tool.args"),
            (std::vector<std::string>{"a b", "it's \"quoted\"", trap, "-x;ls"}));
  EXPECT_FALSE(fs::exists(dir.path() / "ran")) << "no shell read the arguments";
  // A program that cannot be found is reported through started, apart from the exit status of one
  // that ran.
  EXPECT_FALSE(runProgram({"no-such-program-kovaluna"}, true).started);
  EXPECT_FALSE(programOnPath("no-such-program-kovaluna"));
  EXPECT_TRUE(programOnPath("sh"));
}

class DesktopServices : public ::testing::Test {
 protected:
  // The folders and the clock are declared before the engine, so they exist when it is built and
  // are still there when it is destroyed. The pictures folder is what the platform offers as its
  // gallery.
  test::TempDir data, pictures, tools;
  ManualClock clock{1767225600};
  Engine e{{KOVALUNA_CONTENT_DIR, 1, false},
           clock,
           std::make_unique<HeadlessPlatform>(data.path(), "English", pictures.path())};
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      clock.advance(dt);
      e.step(dt);
    }
  }
  // A frame, with time for a helper thread between frames as a real frame would leave.
  void waitAFrame() {
    // Real time has to pass here, because the manual clock does nothing for a thread that waits on
    // another process.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    frames(1);
  }
  // Calls the button directly, without a pointer or a hit test. A failed assertion leaves only
  // this helper, and the test goes on.
  void click(Object* o) {
    ASSERT_NE(o, nullptr);
    auto* b = o->getComponent<Button>();
    ASSERT_NE(b, nullptr);
    b->click();
  }
};

TEST_F(DesktopServices, SharingOpensTheFileWithTheOpener) {
  fs::path opener = fakeTool(tools.path(), "opener", "");
  DesktopShareService share({opener.string(), "--flag"});
  share.attach(e);
  // The space and both kinds of quotes would break the name apart if a shell read it.
  const fs::path file = data.path() / "screenshot \"2026\" it's.png";
  test::writeTestPng(file, 4, 4);
  EXPECT_TRUE(share.share({file, "image/png", "s", "", "t"}));
  // The opener's arguments are read on the next line, so it must have finished writing them.
  share.finishOpening();
  EXPECT_EQ(lines(tools.path() / "opener.args"),
            (std::vector<std::string>{"--flag", file.string()}));

  // The result tells whether there was a file to share, not whether a program opened it: a missing
  // file gives false, while a missing opener gives true and a line in the log.
  EXPECT_FALSE(share.share({data.path() / "missing.png", "image/png", "", "", ""}));
  EXPECT_TRUE(e.log().contains("there is no file at"));
  DesktopShareService none({"no-such-opener-kovaluna"});
  none.attach(e);
  EXPECT_TRUE(none.share({file, "image/png", "", "", ""})) << "the file is there all the same";
  EXPECT_TRUE(e.log().contains("no-such-opener-kovaluna is not installed"));
}

TEST_F(DesktopServices, ThePickerReadsTheChoosersAnswer) {
  const fs::path chosen = pictures.path() / "a \"b\" c's.png";
  fs::path chooser = fakeTool(tools.path(), "chooser", chosen.string());
  fs::path cancel = fakeTool(tools.path(), "cancel", "", 1);
  // The choosers are tried in order. The first is not installed, so the second runs, with {dir}
  // and {title} filled in.
  DesktopImagePicker picker({{"no-such-chooser"}, {chooser.string(), "--in={dir}", "{title}"}});
  picker.attach(e);
  // Two levels, to tell three cases apart: the outer one is empty while there is no answer, the
  // inner one is empty after a cancel, and otherwise it holds the chosen path.
  std::optional<std::optional<fs::path>> got;
  picker.pickImage("", "image/*", [&](std::optional<fs::path> p) { got = p; });
  // The chooser runs beside the game, so frames are stepped until the answer comes. A thousand
  // rounds of at least 5 ms allow it five seconds or more before the test fails.
  for (int i = 0; i < 1000 && !got; ++i) waitAFrame();
  ASSERT_TRUE(got) << "the answer arrives on the game's thread";
  EXPECT_EQ(*got, chosen);
  EXPECT_EQ(
      lines(tools.path() / "chooser.args"),
      (std::vector<std::string>{"--in=" + pictures.path().string() + "/", "Choose a picture"}));

  DesktopImagePicker cancelling({{cancel.string()}});
  cancelling.attach(e);
  // Without this the earlier answer would end the loop below at once.
  got.reset();
  cancelling.pickImage("", "image/*", [&](std::optional<fs::path> p) { got = p; });
  for (int i = 0; i < 1000 && !got; ++i) waitAFrame();
  ASSERT_TRUE(got);
  EXPECT_FALSE(*got) << "closing the chooser is a cancel";

  // A chooser that is there but cannot run (exit status 127): the list instead.
  fs::path broken = fakeTool(tools.path(), "broken", "", 127);
  DesktopImagePicker fallingBack({{broken.string()}});
  fallingBack.attach(e);
  got.reset();
  fallingBack.pickImage("", "image/*", [&](std::optional<fs::path> p) { got = p; });
  // Waits for the list and not for an answer, since the player still has to choose.
  for (int i = 0; i < 1000 && !fallingBack.list(); ++i) waitAFrame();
  ASSERT_NE(fallingBack.list(), nullptr);
  // The broken chooser must not have been taken for a cancel on the way to the list.
  EXPECT_FALSE(got);
  click(e.world().find("pictureListCancel"));
  frames(1);
  ASSERT_TRUE(got);
  EXPECT_FALSE(*got);
}

TEST_F(DesktopServices, WithoutAChooserThePickerListsTheGalleryFolderAndItsAlbums) {
  fs::create_directories(pictures.path() / "KovalunaGallery");
  // The files hold a single letter and no picture, so the listing goes by the name alone. The
  // upper-case ending counts and notes.txt does not.
  for (const char* name : {"b.jpg", "a.PNG", "KovalunaGallery/shot.png", "notes.txt"})
    std::ofstream(pictures.path() / name) << "x";
  EXPECT_EQ(DesktopImagePicker::picturesIn(pictures.path()),
            (std::vector<fs::path>{pictures.path() / "KovalunaGallery/shot.png",
                                   pictures.path() / "a.PNG", pictures.path() / "b.jpg"}));
  DesktopImagePicker picker({{"no-such-chooser"}});
  picker.attach(e);
  std::optional<std::optional<fs::path>> got;
  picker.pickImage("", "image/*", [&](std::optional<fs::path> p) { got = p; });
  // With no chooser to run, the list is there as soon as pickImage returns, before any frame.
  ASSERT_NE(picker.list(), nullptr);
  frames(1);
  EXPECT_FALSE(got) << "waiting for the player";
  // Items are numbered from 0 in the order checked above: shot.png is 0, a.PNG is 1 and b.jpg is
  // 2.
  click(e.world().find("pictureListItem1"));
  // The list goes with the click itself, while the answer is looked for only after the next frame.
  EXPECT_EQ(picker.list(), nullptr) << "the list closes with the choice";
  frames(1);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, pictures.path() / "a.PNG");

  got.reset();
  picker.pickImage("", "image/*", [&](std::optional<fs::path> p) { got = p; });
  click(e.world().find("pictureListCancel"));
  frames(1);
  ASSERT_TRUE(got);
  EXPECT_FALSE(*got);
}

// One listener for starting, loading and showing, writing everything into a single list so that
// the tests can check the order across all three. Clicks are left out.
struct HeardAd final : AdInitListener, AdLoadListener, AdShowListener {
  std::vector<std::string> heard;
  void onInitializationComplete() override { heard.push_back("init"); }
  void onInitializationFailed(AdInitError, std::string_view) override {
    heard.push_back("init-failed");
  }
  void onAdLoaded(std::string_view) override { heard.push_back("loaded"); }
  void onAdFailedToLoad(std::string_view, AdLoadError, std::string_view) override {
    heard.push_back("load-failed");
  }
  void onShowFailure(std::string_view, AdShowError e, std::string_view) override {
    heard.push_back("show-failed " + std::string(adErrorName(e)));
  }
  void onShowStart(std::string_view) override { heard.push_back("start"); }
  void onShowClick(std::string_view) override {}
  void onShowComplete(std::string_view u, AdShowCompletion c) override {
    heard.push_back(std::string(u) + " " + std::string(adCompletionName(c)));
  }
};

TEST_F(DesktopServices, TheHouseVideoCompletesWhenItsCountdownEndsAndIsSkippedOnSkip) {
  HouseAdService ads({.seconds = 3, .filmPrefab = "test_film"});
  ads.attach(e);
  // The film's prefab is registered before the first show that succeeds, which looks for it by
  // name.
  e.resources().registerPrefab("test_film",
                               [](Object& root) { root.addComponent<RectTransform>(); });
  auto l = std::make_shared<HeardAd>();
  // Showing before initialize is refused, and the refusal is heard after the next frame.
  ads.show("Unit", l);
  frames(1);
  EXPECT_EQ(l->heard, (std::vector<std::string>{"show-failed NOT_INITIALIZED"}));
  ads.initialize("0000000", false, l);
  // Loading straight after initialize, with no frame in between, is accepted, and both reports
  // arrive in order.
  ads.load("Unit", l);
  frames(1);
  ads.show("Unit", l);
  ASSERT_TRUE(ads.showing());
  EXPECT_NE(e.world().find("houseAdFilm"), nullptr) << "the film plays inside";
  ads.show("Unit", l);  // a second show while one plays
  frames(1);
  // One frame has passed, so about 2.98 seconds are left and the label still reads 3.
  EXPECT_EQ(findLabel(*e.world().find("houseAdCountdown"))->text, "Reward in 3 s");
  e.setTimeScale(0);  // a scene loading underneath does not stop the film
  // These 185 frames are about 3.08 seconds, just past the countdown's 3, so the video ends within
  // them although the time scale is zero.
  frames(60 * 3 + 5);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(e.world().find("houseAd"), nullptr);
  EXPECT_EQ(l->heard,
            (std::vector<std::string>{"show-failed NOT_INITIALIZED", "init", "loaded", "start",
                                      "show-failed ALREADY_SHOWING", "Unit COMPLETED"}));

  l->heard.clear();
  // Shown again without another load: the unit stays ready after it has been played.
  ads.show("Unit", l);
  // Half a second in, well before the countdown could complete the video by itself.
  frames(30);
  click(e.world().find("houseAdSkip"));
  frames(1);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(l->heard, (std::vector<std::string>{"start", "Unit SKIPPED"}));
  ads.show("Other", l);
  frames(1);
  EXPECT_EQ(l->heard.back(), "show-failed NOT_READY") << "a unit never loaded";
}

}  // namespace
}  // namespace kv
