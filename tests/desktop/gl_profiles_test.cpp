// The two OpenGL profiles draw the same game: the first-run screen in a window on the 3.3
// core profile and on OpenGL ES 3.0 match within a small tolerance, and a driver without
// a 3.3 core context gets ES by itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/texture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "test_gl_profile.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

using test::haveDisplay;
using test::runCommand;
using test::shellQuoted;

// The first-run screen a second in, as the game in a window draws it with `gl`.
std::optional<Texture> firstRunScreen(const char* gl, const fs::path& dir, std::string& log) {
  const fs::path script = dir / "shot.kvs", shot = dir / (std::string(gl) + ".png");
  std::ofstream(script) << "launch\nwait 1\nscreenshot " << shot.string() << "\n";
  auto [out, status] =
      runCommand("SDL_AUDIODRIVER=dummy " + shellQuoted(KOVALUNA_BINARY) + " --gl " + gl +
                 " --now 1767225600 --device-language English" + " --data " +
                 shellQuoted(dir / gl) + " --script " + shellQuoted(script));
  log = out;
  if (status != 0) return std::nullopt;
  return readImage(shot, 0);
}

TEST(GlProfiles, TheFirstRunScreenLooksTheSameOnBoth) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run -a)";
  if (rendertest::testGlProfile() == GlProfile::Es)
    GTEST_SKIP() << "draws on both profiles itself: it runs once, with the core suite";
  test::TempDir dir;
  std::string coreLog, esLog;
  auto core = firstRunScreen("core", dir.path(), coreLog);
  ASSERT_TRUE(core) << coreLog;
  auto es = firstRunScreen("es", dir.path(), esLog);
  ASSERT_TRUE(es) << esLog;
  EXPECT_NE(esLog.find("OpenGL ES 3"), std::string::npos) << esLog;
  ASSERT_EQ(core->width, es->width);
  ASSERT_EQ(core->height, es->height);
  // Both rasterise alike; what may differ is rounding at the last bit here and there.
  size_t far = 0;
  double sum = 0;
  for (size_t i = 0; i < core->pixels.size(); ++i) {
    const int d = std::abs(core->pixels[i] - es->pixels[i]);
    sum += d;
    far += d > 8;
  }
  const double mean = sum / static_cast<double>(core->pixels.size());
  EXPECT_LT(mean, 0.5) << "mean difference per channel";
  EXPECT_LT(far, core->pixels.size() / 1000) << "channels more than 8 apart";
}

TEST(GlProfiles, WithoutA33CoreContextTheGameTakesOpenGlEs) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run -a)";
  test::TempDir data;
  // Mesa's way of pretending to be an older driver: 3.0 has no core profile.
  const std::string bin =
      "MESA_GL_VERSION_OVERRIDE=3.0 SDL_AUDIODRIVER=dummy " + shellQuoted(KOVALUNA_BINARY);
  auto [out, status] =
      runCommand(bin + " --exit-after-first-frame --data " + shellQuoted(data.path()));
  if (out.find("no OpenGL 3.3 core context") == std::string::npos)
    GTEST_SKIP() << "this driver does not take MESA_GL_VERSION_OVERRIDE:\n" << out;
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("trying OpenGL ES 3.0 instead"), std::string::npos) << out;
  EXPECT_NE(out.find("OpenGL ES 3"), std::string::npos) << out;

  // Asked for the core profile alone, it says so and stops.
  auto [coreOut, coreStatus] =
      runCommand(bin + " --gl core --exit-after-first-frame --data " + shellQuoted(data.path()));
  EXPECT_EQ(coreStatus, 3) << coreOut;
  EXPECT_NE(coreOut.find("no OpenGL 3.3 core context"), std::string::npos) << coreOut;
  EXPECT_EQ(coreOut.find("OpenGL ES"), std::string::npos) << coreOut;
}

}  // namespace
}  // namespace kv
