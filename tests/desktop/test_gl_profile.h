// Which OpenGL the windowed tests ask for. CI runs the desktop suite twice: as it is, on
// the 3.3 core profile, and with KOVALUNA_TEST_GL=es on OpenGL ES 3.0, the phones' profile.
#pragma once

#include <cstdlib>
#include <string_view>

#include "engine/desktop/desktop_window.h"

namespace kv::rendertest {

inline GlProfile testGlProfile() {
  const char* v = std::getenv("KOVALUNA_TEST_GL");
  return v && std::string_view(v) == "es" ? GlProfile::Es : GlProfile::Core;
}

// The same as the game program's option: "--gl es" or "--gl core".
inline const char* testGlOption() {
  return testGlProfile() == GlProfile::Es ? "--gl es" : "--gl core";
}

}  // namespace kv::rendertest
