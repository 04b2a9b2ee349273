// The window and the renderer that draws into it. SDL prefers an accelerated
// renderer, which on a machine without a GPU is OpenGL on a software
// rasteriser: ten times the CPU of SDL's own software renderer for this
// game's pages, a hundred megabytes and dozens of threads more, and a slower
// start. There the software renderer is taken instead; a real GPU keeps its
// accelerated renderer, and SDL_RENDER_DRIVER, when set, decides alone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "host/viewport.h"

namespace spiel {

struct RenderedWindow {
  SDL_Window* window = nullptr;  // hidden until the caller shows it
  SDL_Renderer* renderer = nullptr;
};

// Both null when no window or no renderer can be made. `flags` are
// SDL_CreateWindow's; the window is made hidden, so that a renderer tried and
// dropped never shows on the desktop.
RenderedWindow openRenderedWindow(const char* title, Size size, uint32_t flags);

// Whether an OpenGL renderer string (GL_RENDERER) names one of the software
// rasterisers of Mesa or the systems: llvmpipe, softpipe, swrast and the like.
bool namesSoftwareRasteriser(std::string_view glRenderer);

}  // namespace spiel
