// The GL driver warmed up on a helper thread: a window opened beside it draws as usual,
// and letting the helper go at any moment (even before it has set anything up) is safe.
#include "engine/desktop/gl_warmup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/gl_renderer.h"
#include "test_gl_profile.h"

namespace kv {
namespace {

TEST(GlWarmUp, AWindowOpenedBesideItDraws) {
  auto warmUp = std::make_unique<GlWarmUp>();
  Log log(false);
  DesktopOptions options;
  options.width = 160;
  options.height = 120;
  options.vsync = false;
  options.gl = rendertest::testGlProfile();
  options.whenDisplayFound = [&] { warmUp->waitForDriver(); };
  std::string error;
  auto window = DesktopWindow::open(options, log, &error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  auto renderer = window->makeRenderer();
  auto* gl = dynamic_cast<GlRenderer*>(renderer.get());
  ASSERT_NE(gl, nullptr);
  EXPECT_TRUE(gl->ready()) << "the interface's shaders did not build beside the helper";
  warmUp->release();  // let go while the window's context lives on, then waited for
  EXPECT_TRUE(gl->ready());
  warmUp.reset();
  renderer.reset();
  window.reset();
}

TEST(GlWarmUp, LettingItGoAtOnceIsSafe) {
  for (int i = 0; i < 3; ++i) {
    GlWarmUp warmUp;
  }
  GlWarmUp waited;
  waited.waitForDriver();
}

}  // namespace
}  // namespace kv
