// The desktop renderer without a window: an OpenGL 3.3 core context on a display-less
// (surfaceless) EGL display, as the start-up warm-up opens one, with the renderer drawing
// each frame into a framebuffer of its own. Headless runs capture screenshots through it.
#pragma once

#include <memory>

#include "engine/render/render_backend.h"

namespace kv {

class Log;

// nullptr (and a log line saying why) when no such context can be made here: no libEGL,
// a driver without surfaceless displays, no OpenGL 3.3 core.
std::unique_ptr<RenderBackend> makeOffscreenGlRenderer(Log& log, int width, int height);

}  // namespace kv
