#include "host/window/renderer_choice.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace spiel {
namespace {

bool containsIgnoringCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

// Whether the machine has a graphics device that could accelerate at all.
// Asking OpenGL would load the driver and its rasteriser first, which alone
// costs the start-up time and memory the software renderer is there to save.
bool gpuDevicePresent() {
#if defined(__linux__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  // NVIDIA's own driver can run without a DRM device.
  return std::filesystem::exists("/dev/nvidiactl", error);
#else
  return true;
#endif
}

// Whether the renderer SDL picked draws in software although it claims a GPU.
bool rasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (std::strcmp(info.name, "software") == 0) return false;  // already the light one
  if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr) return false;
  // The renderer's context is current after its creation.
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
  return name != nullptr && namesSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

RenderedWindow open(const char* title, Size size, uint32_t flags, bool software) {
  RenderedWindow w;
  w.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                              flags | SDL_WINDOW_HIDDEN);
  if (w.window == nullptr) return w;
  w.renderer = SDL_CreateRenderer(w.window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
  if (w.renderer == nullptr) {
    SDL_DestroyWindow(w.window);
    w.window = nullptr;
  }
  return w;
}

}  // namespace

bool namesSoftwareRasteriser(std::string_view glRenderer) {
  // "Software Rasterizer" is what Mesa's classic swrast driver calls itself.
  constexpr std::string_view kNames[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  return std::any_of(std::begin(kNames), std::end(kNames),
                     [&](std::string_view n) { return containsIgnoringCase(glRenderer, n); });
}

RenderedWindow openRenderedWindow(const char* title, Size size, uint32_t flags) {
  const bool chosenByPlayer = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  const bool software = !chosenByPlayer && !gpuDevicePresent();
  RenderedWindow w = open(title, size, flags, software);
  if (w.renderer == nullptr || chosenByPlayer || software || !rasterisesInSoftware(w.renderer)) return w;
  // A window that has had an OpenGL context keeps its OpenGL visual; a new
  // one gets the plain visual the software renderer's image is made for.
  SDL_DestroyRenderer(w.renderer);
  SDL_DestroyWindow(w.window);
  return open(title, size, flags, true);
}

}  // namespace spiel
