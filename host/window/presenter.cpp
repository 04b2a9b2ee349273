#include "host/window/presenter.h"

#include <cstring>

namespace spiel {

std::unique_ptr<Presenter> Presenter::create(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return nullptr;
  SDL_RendererInfo info{};
  bool sharp = false;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    // The software renderer's linear filter costs more than it gives; it shows
    // the page nearest-neighbour straight into the picture.
    sharp = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 && std::strcmp(info.name, "software") != 0;
  }
  return std::unique_ptr<Presenter>(new Presenter(renderer, sharp));
}

Presenter::Presenter(SDL_Renderer* renderer, bool sharp) : renderer_(renderer), sharp_(sharp) {}

Presenter::~Presenter() {
  dropTextures();
  SDL_DestroyRenderer(renderer_);
}

void Presenter::dropTextures() {
  if (page_ != nullptr) SDL_DestroyTexture(page_);
  if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
  page_ = prescaled_ = nullptr;
  pageSize_ = prescaledSize_ = Size{};
  uploaded_.reset();
}

void Presenter::rendererReset() { dropTextures(); }

bool Presenter::ensurePageTexture(Size page) {
  if (page_ != nullptr && pageSize_ == page) return true;
  if (page_ != nullptr) SDL_DestroyTexture(page_);
  page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                            page.width, page.height);
  pageSize_ = page_ != nullptr ? page : Size{};
  uploaded_.reset();
  if (page_ == nullptr) return false;
  SDL_SetTextureBlendMode(page_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
  return true;
}

bool Presenter::ensurePrescaleTexture(Size size) {
  if (prescaled_ != nullptr && prescaledSize_ == size) return true;
  if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
  prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 size.width, size.height);
  prescaledSize_ = prescaled_ != nullptr ? size : Size{};
  if (prescaled_ == nullptr) return false;
  SDL_SetTextureBlendMode(prescaled_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
  return true;
}

bool Presenter::show(const Display& d) {
  const PageVersion version = pageVersion(d);
  if (!ensurePageTexture(Size{d.width, d.height})) return false;
  if (!uploaded_ || *uploaded_ != version) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(page_, nullptr, &pixels, &pitch) != 0) return false;
    renderPage(d, static_cast<uint32_t*>(pixels), pitch / static_cast<int>(sizeof(uint32_t)));
    SDL_UnlockTexture(page_);
    uploaded_ = version;
  }
  return draw();
}

bool Presenter::draw() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  Size out;
  if (SDL_GetRendererOutputSize(renderer_, &out.width, &out.height) != 0) return false;
  const Rect picture = pictureRect(out);
  const SDL_Rect dst{picture.x, picture.y, picture.width, picture.height};
  bool drawn = false;
  if (sharp_ && picture.width > 0) {
    const Size pre = integerPrescale(pageSize_, Size{picture.width, picture.height});
    drawn = ensurePrescaleTexture(pre) && SDL_SetRenderTarget(renderer_, prescaled_) == 0 &&
            SDL_RenderCopy(renderer_, page_, nullptr, nullptr) == 0 &&
            SDL_SetRenderTarget(renderer_, nullptr) == 0 &&
            SDL_RenderCopy(renderer_, prescaled_, nullptr, &dst) == 0;
    if (!drawn) {
      // Drawing into textures failed once: from now on nearest-neighbour only.
      sharp_ = false;
      SDL_SetRenderTarget(renderer_, nullptr);
    }
  }
  if (!drawn && picture.width > 0) SDL_RenderCopy(renderer_, page_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  return true;
}

}  // namespace spiel
