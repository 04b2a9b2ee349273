// A bare SDL2 window of a given size with the renderer the game would choose,
// for comparing memory and start-up time: shows one black frame, says how long
// that took and which renderer drew it, and waits for the window to be closed.
//   bare_window WIDTH HEIGHT
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "host/window/renderer_choice.h"

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const int w = argc > 2 ? std::atoi(argv[1]) : 1280;
  const int h = argc > 2 ? std::atoi(argv[2]) : 960;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // The game's own hint: the software renderer draws straight into the window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const spiel::RenderedWindow opened =
      spiel::openRenderedWindow("bare", spiel::Size{w, h}, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Window* window = opened.window;
  SDL_Renderer* renderer = opened.renderer;
  if (renderer == nullptr) return 1;
  SDL_ShowWindow(window);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("bare window (%s renderer): first frame shown after %.1f ms\n", info.name,
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  std::fflush(stdout);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
