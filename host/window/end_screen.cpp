/*
 * Decides whether an event ends the last screen: EventMapper settles quitting and the fullscreen
 * keys first, then clicks count at once and fresh key presses only after kTypedAheadNs.
 */
#include "host/window/end_screen.h"

#include "host/window/key_mapping.h"

namespace spiel {
namespace {

bool isModifierOrLock(SDL_Scancode sc) {
  // SDL numbers left and right Ctrl, Shift, Alt and GUI consecutively, so one range covers them.
  return (sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI) || sc == SDL_SCANCODE_MODE ||
         sc == SDL_SCANCODE_CAPSLOCK || sc == SDL_SCANCODE_NUMLOCKCLEAR || sc == SDL_SCANCODE_SCROLLLOCK;
}

}  // namespace

bool endsLastScreen(const SDL_Event& event, int64_t sinceEnd) {
  switch (EventMapper{}.map(event).kind) {
    case EventKind::Quit: return true;
    case EventKind::ToggleFullscreen: return false;
    default: break;
  }
  if (event.type == SDL_MOUSEBUTTONDOWN) return true;
  return event.type == SDL_KEYDOWN && event.key.repeat == 0 && !isModifierOrLock(event.key.keysym.scancode) &&
         sinceEnd >= kTypedAheadNs;
}

}  // namespace spiel
