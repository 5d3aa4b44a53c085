// The device services as the game meets them headless: answers arrive at the start of the
// next frame and never inside the call, a listener that is gone hears nothing, the
// scripted ad service answers as told, the gallery keeps two pictures of one name, and
// the scripted picker hands out its answers in order.
#include <gtest/gtest.h>

#include "engine/engine_test_support.h"
#include "support/picture_files.h"

namespace kv {
namespace {

using enginetest::EngineTest;
namespace fs = std::filesystem;

// Calls the ad service, gallery and picker of a headless engine's platform and checks what they
// answer and when. A test makes its request first and then runs frames to let the answers through;
// AdLog writes ad answers down as strings, and lambdas do the same for the other services, so a
// whole sequence can be compared at once. Ad calls go in the order initialize, load, show, with a
// frame after each so that one answer is in before the next request. Gallery saves need
// finishSaving before the frame that delivers their answers.
struct AdLog final : AdInitListener, AdLoadListener, AdShowListener {
  std::vector<std::string> heard;
  void onInitializationComplete() override { heard.push_back("init"); }
  void onInitializationFailed(AdInitError e, std::string_view) override {
    heard.push_back("init-failed " + std::string(adErrorName(e)));
  }
  void onAdLoaded(std::string_view u) override { heard.push_back("loaded " + std::string(u)); }
  void onAdFailedToLoad(std::string_view u, AdLoadError e, std::string_view) override {
    heard.push_back("load-failed " + std::string(u) + " " + std::string(adErrorName(e)));
  }
  void onShowFailure(std::string_view u, AdShowError e, std::string_view) override {
    heard.push_back("show-failed " + std::string(u) + " " + std::string(adErrorName(e)));
  }
  // Starts and clicks are left out of the log, so a show adds just its outcome to the expected
  // lists.
  void onShowStart(std::string_view) override {}
  void onShowClick(std::string_view) override {}
  void onShowComplete(std::string_view u, AdShowCompletion c) override {
    heard.push_back("complete " + std::string(u) + " " + std::string(adCompletionName(c)));
  }
};

class Services : public EngineTest {
 protected:
  // Casting to a reference throws std::bad_cast if the platform holds another kind of ad service,
  // so a test can't run on with the wrong one.
  ScriptedAdService& ads() { return dynamic_cast<ScriptedAdService&>(e.platform().ads()); }
  // Initialise, load and show one unit under the given answer; what the listener heard.
  std::vector<std::string> runAd(ScriptedAdResult r) {
    // Each run gets a new log, while the service and what it has loaded carry over from run to
    // run. Holding the pointer until the return keeps the listener alive through all three frames.
    auto l = std::make_shared<AdLog>();
    // The result is set before initialize because the scripted outcome may concern the load as
    // well as the show.
    ads().setResult(r);
    ads().initialize("1234567", false, l);
    frames(1);
    ads().load("Unit", l);
    frames(1);
    ads().show("Unit", l);
    frames(1);
    return l->heard;
  }
};

TEST_F(Services, TheScriptedAdServiceAnswersEveryOutcomeInTheNextFrame) {
  using V = std::vector<std::string>;
  // First, while the unit was never loaded: a show then fails as the unit is not ready.
  EXPECT_EQ(runAd(ScriptedAdResult::LoadFailed),
            (V{"init", "load-failed Unit NO_FILL", "show-failed Unit NOT_READY"}));
  EXPECT_EQ(runAd(ScriptedAdResult::Completed), (V{"init", "loaded Unit", "complete Unit COMPLETED"}));
  EXPECT_EQ(runAd(ScriptedAdResult::Skipped), (V{"init", "loaded Unit", "complete Unit SKIPPED"}));
  // The completion names another unit than the one shown, so a listener that ignores the id would
  // take it for its own.
  EXPECT_EQ(runAd(ScriptedAdResult::OtherUnit),
            (V{"init", "loaded Unit", "complete Unit_other COMPLETED"}));
  // The load succeeds here, so the same NOT_READY comes from the scripted show and not from a
  // missing load.
  EXPECT_EQ(runAd(ScriptedAdResult::ShowFailed),
            (V{"init", "loaded Unit", "show-failed Unit NOT_READY"}));
  EXPECT_EQ(ads().lastGameId(), "1234567");
}

TEST_F(Services, AFailedInitialisationLeavesLoadingRefused) {
  auto l = std::make_shared<AdLog>();
  ads().setResult(ScriptedAdResult::InitFailed);
  ads().initialize("1234567", false, l);
  EXPECT_TRUE(l->heard.empty()) << "never inside the call";
  frames(1);
  // Loading after a failed start still gets an answer, with a reason of its own, instead of
  // silence.
  ads().load("Unit", l);
  frames(1);
  EXPECT_EQ(l->heard, (std::vector<std::string>{"init-failed INTERNAL_ERROR",
                                                "load-failed Unit INITIALIZE_FAILED"}));
  EXPECT_FALSE(ads().isInitialized());
}

TEST_F(Services, AListenerThatIsGoneHearsNothing) {
  auto l = std::make_shared<AdLog>();
  // A weak pointer watches the listener without keeping it alive.
  std::weak_ptr<AdLog> watch = l;
  ads().initialize("1", false, l);
  // This drops the test's only owning reference while the answer is still due. If the service went
  // on owning the listener, watch would not have expired at the end.
  l.reset();
  frames(2);  // no crash, nothing to hear it
  EXPECT_TRUE(watch.expired());
}

TEST_F(Services, AnswersPostedWhileAnswersRunWaitAFrame) {
  int order = 0, first = -1, second = -1;
  e.platform().post([&] {
    first = order++;
    // This post is made while answers are being run. If the queue were worked until empty, second
    // would be set in the same frame, and a callback that posts itself again would never let the
    // frame end.
    e.platform().post([&] { second = order++; });
  });
  frames(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, -1);
  frames(1);
  EXPECT_EQ(second, 1);
}

TEST_F(Services, TheGalleryKeepsBothPicturesOfOneNameAndAnswersOnTheGamesThread) {
  Gallery& g = e.platform().gallery();
  std::vector<std::string> saved;
  // Four bytes for each of the 4 x 4 pixels, 64 in all.
  const std::vector<uint8_t> px(4 * 4 * 4, 200);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(g.saveImage(px, 4, 4, "Album", "Shot 1.png",
                          [&](bool ok, const std::string& path) {
                            EXPECT_TRUE(ok);
                            saved.push_back(fs::path(path).filename().string());
                          }),
              GalleryPermission::Granted);
  g.finishSaving();
  EXPECT_TRUE(saved.empty()) << "the answers wait for the next frame";
  frames(1);
  // Sorting makes the check independent of the order of the answers. A space sorts before a dot,
  // so the numbered names come ahead of "Shot 1.png".
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<std::string>{"Shot 1 (2).png", "Shot 1 (3).png", "Shot 1.png"}));
  auto t = readImage(e.platform().picturesDir() / "Album" / "Shot 1.png", 0);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 4);
}

TEST_F(Services, AGalleryThatCannotWriteOrIsRefusedAnswersFalse) {
  Gallery& g = e.platform().gallery();
  // The album's place is taken by a file: nothing can be written there.
  fs::create_directories(e.platform().picturesDir());
  test::writeBytes(e.platform().picturesDir() / "Album", {1, 2, 3});
  std::vector<bool> results;
  auto note = [&](bool ok, const std::string& path) {
    results.push_back(ok);
    // The path is filled in exactly when the save succeeded.
    EXPECT_EQ(ok, !path.empty());
  };
  // Permission is still granted here, so this save gets as far as the blocked album and fails
  // there. The next one is refused by permission, and its return value says so at once, yet its
  // callback must answer false too.
  g.saveImage(std::vector<uint8_t>(16, 1), 2, 2, "Album", "a.png", note);
  g.setPermission(GalleryPermission::Denied);
  EXPECT_EQ(g.saveImage(std::vector<uint8_t>(16, 1), 2, 2, "Other", "a.png", note),
            GalleryPermission::Denied);
  g.finishSaving();
  frames(1);
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_FALSE(fs::exists(e.platform().picturesDir() / "Other"));
  EXPECT_TRUE(e.log().contains("could not be saved"));
}

TEST_F(Services, TheScriptedPickerAnswersInOrderThenCancels) {
  auto& picker = dynamic_cast<ScriptedImagePicker&>(e.platform().picker());
  picker.pushAnswer(fs::path("/pics/a b.png"));
  picker.pushAnswer(std::nullopt);
  std::vector<std::string> got;
  // Three picks meet two prepared answers: the path, an explicit cancel, and then an empty queue,
  // which also counts as a cancel.
  for (int i = 0; i < 3; ++i)
    picker.pickImage("", "image/*", [&](std::optional<fs::path> p) {
      got.push_back(p ? p->string() : "cancel");
    });
  EXPECT_TRUE(got.empty());
  frames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"/pics/a b.png", "cancel", "cancel"}));
  EXPECT_EQ(picker.lastFilter(), "image/*");
}

}  // namespace
}  // namespace kv
