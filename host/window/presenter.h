// Shows the page in the window: through the palette into a streaming texture
// of the window's pixel format, then scaled to a 4:3 picture in the middle of the window, sharp
// bilinear where the renderer can draw into textures.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

#include "host/page_image.h"
#include "host/viewport.h"
#include "screen/display.h"

namespace spiel {

class Presenter {
 public:
  // Takes the renderer over.
  explicit Presenter(SDL_Renderer* renderer);
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter();

  // Converts the page if it changed since the last call, then draws and
  // presents; also the way to draw it again after an expose or a resize.
  bool show(const Display& d);
  // The renderer lost its textures: make them again at the next draw.
  void rendererReset();

 private:
  bool draw();
  void dropTextures();
  // The page's colours as pixels of the textures' format.
  std::array<uint32_t, 16> pagePalette(const Display& d) const;

  SDL_Renderer* renderer_ = nullptr;
  bool sharp_ = false;
  SDL_PixelFormat* format_ = nullptr;  // of the page's texture and the prescaled one
  SDL_Texture* page_ = nullptr;      // page-sized, nearest-neighbour
  Size pageSize_;
  SDL_Texture* prescaled_ = nullptr;  // whole multiples of the page, filtered linearly
  Size prescaledSize_;
  std::optional<PageVersion> uploaded_;
};

}  // namespace spiel
