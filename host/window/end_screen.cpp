#include "host/window/end_screen.h"

#include "host/window/key_mapping.h"

namespace spiel {
namespace {

bool isModifierOrLock(SDL_Scancode sc) {
  return (sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI) || sc == SDL_SCANCODE_MODE ||
         sc == SDL_SCANCODE_CAPSLOCK || sc == SDL_SCANCODE_NUMLOCKCLEAR || sc == SDL_SCANCODE_SCROLLLOCK;
}

}  // namespace

EndScreenStep endScreenStep(const SDL_Event& event) {
  switch (mapEvent(event).kind) {
    case EventKind::ToggleFullscreen: return EndScreenStep::ToggleFullscreen;
    case EventKind::Quit: return EndScreenStep::Close;
    case EventKind::Redraw: return EndScreenStep::Redraw;
    case EventKind::RendererReset: return EndScreenStep::RendererReset;
    case EventKind::Keys:
    case EventKind::Nothing: break;
  }
  if (event.type == SDL_MOUSEBUTTONDOWN) return EndScreenStep::Close;
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0 || isModifierOrLock(event.key.keysym.scancode)) {
    return EndScreenStep::Keep;
  }
  return EndScreenStep::Close;
}

}  // namespace spiel
