// The floor the window is measured against: the least an SDL + OpenGL 3.3 program can do.
// Without arguments it opens a window like the game's, clears it, shows it once and exits
// (the start-up benchmark times the game against this). With `--loop WAKE DRAW` it stays
// open, waking WAKE times a second and clearing and showing DRAW of those, until it is told
// to quit, and logs "frames: drawn D, skipped S in the last 5 s" every 5 s as the game does
// with --fps-log (the idle-window benchmark holds it at the game's own rates).
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
  int wake = 0, draw = 0;
  if (argc == 4 && std::strcmp(argv[1], "--loop") == 0) {
    wake = std::atoi(argv[2]);
    draw = std::atoi(argv[3]);
    if (wake <= 0 || draw < 0 || draw > wake) {
      std::fprintf(stderr, "floor_window: --loop takes WAKE > 0 and DRAW from 0 to WAKE\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(
        stderr,
        "floor_window: no display (%s); run under xvfb-run -a or set SDL_VIDEODRIVER=offscreen\n",
        SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow("Kovaluna", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "floor_window: no OpenGL 3.3 window (%s)\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  // The same swap setting as the game, so both wait for the display alike.
  if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  auto show = [&] {
    glViewport(0, 0, w, h);
    glClearColor(0.08f, 0.07f, 0.1f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFlush();
  };
  show();

  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / (wake > 0 ? wake : 1)));
  auto next = Clock::now(), lastLog = next;
  long woken = 0, drawn = 0, skipped = 0;
  for (bool open = wake > 0; open;) {
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type == SDL_QUIT) open = false;
    // DRAW of every WAKE wake-ups draw, spread evenly.
    if ((woken + 1) * draw / wake > woken * draw / wake) {
      show();
      ++drawn;
    } else {
      ++skipped;
    }
    ++woken;
    if (Clock::now() - lastLog >= std::chrono::seconds(5)) {
      lastLog = Clock::now();
      std::fprintf(stderr, "frames: drawn %ld, skipped %ld in the last 5 s\n", drawn, skipped);
      drawn = skipped = 0;
    }
    next += period;
    std::this_thread::sleep_until(next);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
