// Shows the page in the window: through the palette into a streaming texture
// of the window's pixel format, then scaled to a 4:3 picture in the middle of
// the window, sharp bilinear where the renderer can draw into textures. A
// picture smaller than the page is averaged down on the processor instead, so
// that no one-pixel line of the page is lost. After the game's end, a
// fullscreen window shows the end hint with it.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/area_scaler.h"
#include "host/page_image.h"
#include "host/viewport.h"
#include "host/window/end_hint_place.h"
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
  // With `endHint` the end hint shows too: in the black band beside or below
  // the picture, or where none holds it, over the page's bottom row as
  // shown (the Display stays as it is).
  bool show(const Display& d, bool endHint = false);
  // The renderer lost its textures: make them again at the next draw.
  void rendererReset();

 private:
  // What an image of the page shows: the page, and the hint over its bottom row or not.
  struct Look {
    PageVersion version;
    bool hintOnPage = false;
    friend bool operator==(const Look&, const Look&) = default;
  };

  // The page's image, with the hint if `look` says so.
  void paint(const Display& d, const Look& look, uint32_t* pixels, int pitch) const;
  // The picture when it is at least the page's size: whole multiples, then linear.
  bool drawScaled(const Display& d, const Look& look, const SDL_Rect& dst);
  // The picture when it is smaller: averaged down.
  bool drawShrunk(const Display& d, const Look& look, const SDL_Rect& dst);
  bool drawHint(const HintInBand& hint);
  void dropTextures();
  // The page's colours as pixels of the textures' format.
  std::array<uint32_t, 16> pagePalette(const Display& d) const;

  SDL_Renderer* renderer_ = nullptr;
  bool sharp_ = false;
  SDL_PixelFormat* format_ = nullptr;  // of every texture
  SDL_Texture* page_ = nullptr;        // page-sized, nearest-neighbour
  Size pageSize_;
  std::optional<Look> uploaded_;
  SDL_Texture* prescaled_ = nullptr;  // whole multiples of the page, filtered linearly
  Size prescaledSize_;
  SDL_Texture* shrunk_ = nullptr;  // the picture's size, averaged down from image_
  Size shrunkSize_;
  std::optional<Look> shrunkLook_;
  std::vector<uint32_t> image_;  // the page's image before it is shrunk
  std::optional<AreaScaler> scaler_;
  SDL_Texture* hint_ = nullptr;  // the hint's lines, one glyph pixel a pixel
  Size hintSize_;
};

}  // namespace spiel
