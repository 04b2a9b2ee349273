// The references of the window host's CPU figures: a window of the game's
// size and renderer that shows a 640x350 page at 60 Hz for a given time, and
// reports the CPU the process used.
//   window-reference MODE SECONDS [WIDTH HEIGHT]
// MODE:
//   argb     the page uploaded and presented every frame as an ARGB8888
//            texture after clearing the window (how the host drew before)
//   every    the page uploaded and presented every frame in the window's own
//            pixel format, no clear (what a host must do when every page changes)
//   changed  the floor: a host that presents only changed pages; the page does
//            not change, so after the first frame it only keeps the 60 Hz rhythm
//            and reads events, as the host does in the repayment window
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <thread>
#include <vector>

#include "host/window/renderer_choice.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPageWidth = 640, kPageHeight = 350;

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

uint32_t windowFormat(SDL_Renderer* renderer, SDL_Window* window) {
  const uint32_t own = SDL_GetWindowPixelFormat(window);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    for (uint32_t i = 0; i < info.num_texture_formats; ++i) {
      if (info.texture_formats[i] == own) return own;
    }
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

// The picture: a 4:3 rectangle in the middle of the window, as the host draws it.
SDL_Rect pictureOf(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Rect r{0, 0, w, h};
  if (w * 3 >= h * 4) r.w = (h * 4 + 1) / 3; else r.h = (w * 3 + 2) / 4;
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: window-reference argb|every|changed SECONDS [WIDTH HEIGHT]\n", stderr);
    return 2;
  }
  const std::string_view mode = argv[1];
  const double seconds = std::atof(argv[2]);
  const int w = argc > 4 ? std::atoi(argv[3]) : 1280;
  const int h = argc > 4 ? std::atoi(argv[4]) : 960;
  if (mode != "argb" && mode != "every" && mode != "changed") return 2;
  // The host's hints: only video, and the software renderer straight into the window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const spiel::RenderedWindow opened =
      spiel::openRenderedWindow("reference", spiel::Size{w, h}, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (opened.renderer == nullptr) return 1;
  SDL_ShowWindow(opened.window);
  const uint32_t format = mode == "argb" ? uint32_t{SDL_PIXELFORMAT_ARGB8888} : windowFormat(opened.renderer, opened.window);
  SDL_Texture* texture =
      SDL_CreateTexture(opened.renderer, format, SDL_TEXTUREACCESS_STREAMING, kPageWidth, kPageHeight);
  if (texture == nullptr) return 1;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  // A page of stripes in EGA colours; what it shows does not change the cost.
  std::vector<uint32_t> page(static_cast<size_t>(kPageWidth) * kPageHeight);
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) page[static_cast<size_t>(y) * kPageWidth + x] = (x / 40 + y / 14) % 2 ? 0xFF00AAAAu : 0xFF000000u;
  }

  const auto frame = std::chrono::nanoseconds(1'000'000'000 / 60);
  const auto start = Clock::now();
  const double cpu0 = processCpuMs();
  int presents = 0;
  bool shown = false;
  for (auto next = start; next - start < std::chrono::duration<double>(seconds); next += frame) {
    std::this_thread::sleep_until(next);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) return 0;
    }
    if (mode == "changed" && shown) continue;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return 1;
    for (int y = 0; y < kPageHeight; ++y) {
      std::copy_n(page.data() + static_cast<size_t>(y) * kPageWidth, kPageWidth,
                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch));
    }
    SDL_UnlockTexture(texture);
    if (mode == "argb" || !shown) {
      SDL_SetRenderDrawColor(opened.renderer, 0, 0, 0, 255);
      SDL_RenderClear(opened.renderer);
    }
    const SDL_Rect dst = pictureOf(opened.renderer);
    SDL_RenderCopy(opened.renderer, texture, nullptr, &dst);
    SDL_RenderPresent(opened.renderer);
    shown = true;
    ++presents;
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(opened.renderer, &info);
  std::printf("reference window, %s (%s renderer, texture %s): %d presents in %.0f ms, CPU %.2f %% of a core\n",
              argv[1], info.name, SDL_GetPixelFormatName(format), presents, ms, (processCpuMs() - cpu0) * 100 / ms);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(opened.renderer);
  SDL_DestroyWindow(opened.window);
  SDL_Quit();
  return 0;
}
