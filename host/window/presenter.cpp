/*
 * Draws a page into a window through an SDL renderer and keeps the textures between calls, so that
 * an unchanged page is copied again without being converted. Each call of show() works out the
 * picture's rectangle and blackens what lies around it. It then takes one of two paths, enlarging
 * on the renderer or averaging down on the processor, and presents at the end. Both paths compare
 * the wanted look with the one their texture last received and repaint only on a difference. That
 * record must be forgotten whenever its texture is made anew, or an unpainted texture would be
 * shown.
 */
#include "host/window/presenter.h"

#include <cstring>

#include "host/end_hint.h"
#include "host/window/end_hint_text.h"

namespace spiel {
namespace {

// The hint in the colours of the PC's text screen: light grey on black.
uint32_t hintInk(const SDL_PixelFormat* format) { return SDL_MapRGBA(format, 0xAA, 0xAA, 0xAA, 0xFF); }
uint32_t hintPaper(const SDL_PixelFormat* format) { return SDL_MapRGBA(format, 0, 0, 0, 0xFF); }

// Makes `texture` anew when it is missing or not of the `wanted` size; false
// when the renderer cannot make it.
bool ensureTexture(SDL_Renderer* renderer, uint32_t format, SDL_Texture*& texture, Size& size, Size wanted,
                   int access, SDL_ScaleMode scaleMode) {
  // Only the size is compared, which is enough because format_ stays the same for the presenter's
  // whole life.
  if (texture != nullptr && size == wanted) return true;
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, format, access, wanted.width, wanted.height);
  // After a failure the texture is null and its size empty, so the next draw tries again.
  size = texture != nullptr ? wanted : Size{};
  if (texture == nullptr) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, scaleMode);
  return true;
}

// The software renderer's linear filter costs more than it gives; it shows
// the page nearest-neighbour straight into the picture.
bool drawsSharpBilinear(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 &&
         std::strcmp(info.name, "software") != 0;
}

// The texture format the renderer copies into the window without converting
// each pixel: the window's own 32-bit format where the renderer makes
// textures of it (XRGB8888 under X11), else ARGB8888.
uint32_t pageFormat(SDL_Renderer* renderer) {
  // A software renderer that draws into a surface has no window; it ends up with ARGB8888.
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const uint32_t own = window != nullptr ? SDL_GetWindowPixelFormat(window) : uint32_t{SDL_PIXELFORMAT_UNKNOWN};
  SDL_RendererInfo info{};
  if (own != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(own) == 4 && SDL_GetRendererInfo(renderer, &info) == 0) {
    for (uint32_t i = 0; i < info.num_texture_formats; ++i) {
      if (info.texture_formats[i] == own) return own;
    }
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

Presenter::Presenter(SDL_Renderer* renderer)
    : renderer_(renderer), sharp_(drawsSharpBilinear(renderer)), format_(SDL_AllocFormat(pageFormat(renderer))) {}

// The textures go before the renderer, because SDL_DestroyRenderer frees the textures that still
// belong to it and would leave these pointers dangling.
Presenter::~Presenter() {
  dropTextures();
  if (format_ != nullptr) SDL_FreeFormat(format_);
  SDL_DestroyRenderer(renderer_);
}

std::array<uint32_t, 16> Presenter::pagePalette(const Display& d) const {
  std::array<uint32_t, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    // The casts keep the low byte of each shift: 0x00AAAA gives red 0x00, green 0xAA and blue
    // 0xAA.
    const uint32_t rgb = displayedRgb(d, static_cast<uint8_t>(i));
    colours[i] = SDL_MapRGBA(format_, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                             static_cast<uint8_t>(rgb), 0xFF);
  }
  return colours;
}

// Clearing both looks along with the textures forces a repaint at the next draw. The scaler and
// image_ stay, since they live in ordinary memory and do not depend on the renderer.
void Presenter::dropTextures() {
  for (SDL_Texture* texture : {page_, prescaled_, shrunk_, hint_}) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
  page_ = prescaled_ = shrunk_ = hint_ = nullptr;
  pageSize_ = prescaledSize_ = shrunkSize_ = hintSize_ = Size{};
  uploaded_.reset();
  shrunkLook_.reset();
}

void Presenter::rendererReset() { dropTextures(); }

// `pitch` counts pixels, not bytes. The hint comes second because it replaces part of the page
// just drawn.
void Presenter::paint(const Display& d, const Look& look, uint32_t* pixels, int pitch) const {
  renderPage(d, pagePalette(d), pixels, pitch);
  if (look.hintOnPage) drawHintRow(d, kEndHintWords, hintInk(format_), hintPaper(format_), pixels, pitch);
}

bool Presenter::show(const Display& d, bool endHint) {
  if (format_ == nullptr) return false;
  // While a texture is the target, SDL reports that texture's size as the output size, so the
  // window must be the target before it is asked.
  SDL_SetRenderTarget(renderer_, nullptr);
  Size out;
  if (SDL_GetRendererOutputSize(renderer_, &out.width, &out.height) != 0) return false;
  const Rect picture = pictureRect(out);
  const std::optional<HintInBand> band = endHint ? hintInBand(out, picture, kEndHintWords) : std::nullopt;
  // The hint counts as part of the look only when no band holds it, as in a 1024 x 768 window.
  // Turning it on or off there repaints the page's image; a hint in a band leaves that image
  // alone.
  const Look look{pageVersion(d), endHint && !band};
  // The picture covers the rest: black goes only into the bands, which are
  // empty in a 4:3 window, instead of clearing the whole window first.
  const Bands bands = bandsAround(out, picture);
  // A 400 x 300 picture in a 700 x 300 window leaves two bands, each 150 pixels wide.
  const SDL_Rect black[] = {{bands.first.x, bands.first.y, bands.first.width, bands.first.height},
                            {bands.second.x, bands.second.y, bands.second.width, bands.second.height}};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (picture.width == 0) {
    SDL_RenderClear(renderer_);
  } else {
    for (const SDL_Rect& rect : black) {
      if (rect.w > 0 && rect.h > 0) SDL_RenderFillRect(renderer_, &rect);
    }
  }
  bool drawn = true;
  if (picture.width > 0) {
    const SDL_Rect dst{picture.x, picture.y, picture.width, picture.height};
    drawn = shrinks(Size{d.width(), d.height()}, Size{picture.width, picture.height}) ? drawShrunk(d, look, dst)
                                                                                  : drawScaled(d, look, dst);
  }
  // drawHint stands first so that the hint is drawn even if the page failed; the result still
  // reports that failure.
  if (band) drawn = drawHint(*band) && drawn;
  SDL_RenderPresent(renderer_);
  return drawn;
}

bool Presenter::drawScaled(const Display& d, const Look& look, const SDL_Rect& dst) {
  const Size page{d.width(), d.height()};
  // This must come before ensureTexture, which updates pageSize_ and so hides that the texture is
  // new.
  if (page_ == nullptr || pageSize_ != page) uploaded_.reset();
  if (!ensureTexture(renderer_, format_->format, page_, pageSize_, page, SDL_TEXTUREACCESS_STREAMING,
                     SDL_ScaleModeNearest)) {
    return false;
  }
  if (uploaded_ != look) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(page_, nullptr, &pixels, &pitch) != 0) return false;
    // SDL gives the pitch in bytes: a row of 2560 bytes is 640 pixels.
    paint(d, look, static_cast<uint32_t*>(pixels), pitch / static_cast<int>(sizeof(uint32_t)));
    SDL_UnlockTexture(page_);
    // Recorded only after the upload, so a failed lock is tried again at the next draw.
    uploaded_ = look;
  }
  if (sharp_) {
    const Size pre = integerPrescale(pageSize_, Size{dst.w, dst.h});
    // The steps stop at the first failure. The target must return to the window before the last
    // copy, or prescaled_ would be drawn into itself.
    const bool drawn = ensureTexture(renderer_, format_->format, prescaled_, prescaledSize_, pre,
                                     SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear) &&
                       SDL_SetRenderTarget(renderer_, prescaled_) == 0 &&
                       SDL_RenderCopy(renderer_, page_, nullptr, nullptr) == 0 &&
                       SDL_SetRenderTarget(renderer_, nullptr) == 0 &&
                       SDL_RenderCopy(renderer_, prescaled_, nullptr, &dst) == 0;
    if (drawn) return true;
    // Drawing into textures failed once: from now on nearest-neighbour only.
    sharp_ = false;
    // The chain may have stopped with prescaled_ still the target, and the copy below would then
    // miss the window.
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  return SDL_RenderCopy(renderer_, page_, nullptr, &dst) == 0;
}

bool Presenter::drawShrunk(const Display& d, const Look& look, const SDL_Rect& dst) {
  const Size page{d.width(), d.height()}, picture{dst.w, dst.h};
  if (shrunk_ == nullptr || shrunkSize_ != picture) shrunkLook_.reset();
  if (!ensureTexture(renderer_, format_->format, shrunk_, shrunkSize_, picture, SDL_TEXTUREACCESS_STREAMING,
                     SDL_ScaleModeNearest)) {
    return false;
  }
  // The scaler is made for one pair of sizes, so a change of page mode or of window size needs a
  // new one.
  if (!scaler_ || scaler_->from() != page || scaler_->to() != picture) {
    scaler_.emplace(page, picture);
    shrunkLook_.reset();
  }
  if (shrunkLook_ != look) {
    image_.resize(static_cast<size_t>(page.width) * static_cast<size_t>(page.height));
    // The page is painted into image_ first because the scaler has to read it, and a locked
    // streaming texture is only for writing.
    paint(d, look, image_.data(), page.width);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(shrunk_, nullptr, &pixels, &pitch) != 0) return false;
    scaler_->scale(image_.data(), page.width, static_cast<uint32_t*>(pixels),
                   pitch / static_cast<int>(sizeof(uint32_t)));
    SDL_UnlockTexture(shrunk_);
    shrunkLook_ = look;
  }
  // The texture already has the size of `dst`, so this copy does no further scaling.
  return SDL_RenderCopy(renderer_, shrunk_, nullptr, &dst) == 0;
}

// No look is kept for the hint, so its lines are drawn afresh at each call; the texture itself is
// reused while its size fits.
bool Presenter::drawHint(const HintInBand& hint) {
  const Size glyphs{hint.columns * kHintGlyph.width, static_cast<int>(hint.lines.size()) * kHintGlyph.height};
  if (!ensureTexture(renderer_, format_->format, hint_, hintSize_, glyphs, SDL_TEXTUREACCESS_STREAMING,
                     SDL_ScaleModeNearest)) {
    return false;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(hint_, nullptr, &pixels, &pitch) != 0) return false;
  drawHintLines(hint.lines, hint.columns, hintInk(format_), hintPaper(format_), static_cast<uint32_t*>(pixels),
                pitch / static_cast<int>(sizeof(uint32_t)));
  SDL_UnlockTexture(hint_);
  const SDL_Rect dst{hint.area.x, hint.area.y, hint.area.width, hint.area.height};
  return SDL_RenderCopy(renderer_, hint_, nullptr, &dst) == 0;
}

}  // namespace spiel
