#include "host/window/end_screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace spiel {
namespace {

const char* nameOf(EndScreenStep step) {
  switch (step) {
    case EndScreenStep::Keep: return "Keep";
    case EndScreenStep::Close: return "Close";
    case EndScreenStep::ToggleFullscreen: return "ToggleFullscreen";
    case EndScreenStep::Redraw: return "Redraw";
    case EndScreenStep::RendererReset: return "RendererReset";
  }
  return "?";
}

struct Case {
  const char* what;
  SDL_Event event;
  EndScreenStep expected;
};

SDL_Event pressed(SDL_Scancode sc, SDL_Keycode sym, uint16_t mod = KMOD_NONE, uint8_t repeat = 0) {
  SDL_Event e{};
  e.key.type = SDL_KEYDOWN;
  e.key.repeat = repeat;
  e.key.keysym = SDL_Keysym{sc, sym, mod, 0};
  return e;
}

SDL_Event event(uint32_t type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event windowChange(SDL_WindowEventID id) {
  SDL_Event e = event(SDL_WINDOWEVENT);
  e.window.event = static_cast<uint8_t>(id);
  return e;
}

SDL_Event typed(const char* text) {
  SDL_Event e = event(SDL_TEXTINPUT);
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

TEST(EndScreen, AKeyAClickOrClosingEndsItModifiersAndFullscreenKeysDoNot) {
  const Case cases[] = {
      {"a letter", pressed(SDL_SCANCODE_A, SDLK_a), EndScreenStep::Close},
      {"Enter", pressed(SDL_SCANCODE_RETURN, SDLK_RETURN), EndScreenStep::Close},
      {"Space", pressed(SDL_SCANCODE_SPACE, SDLK_SPACE), EndScreenStep::Close},
      {"Esc", pressed(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), EndScreenStep::Close},
      {"an arrow key", pressed(SDL_SCANCODE_UP, SDLK_UP), EndScreenStep::Close},
      {"a function key", pressed(SDL_SCANCODE_F1, SDLK_F1), EndScreenStep::Close},
      {"a key the game has no use for", pressed(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN),
       EndScreenStep::Close},
      {"Ctrl+C", pressed(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), EndScreenStep::Close},
      {"Alt+F4", pressed(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT), EndScreenStep::Close},
      {"a mouse click", event(SDL_MOUSEBUTTONDOWN), EndScreenStep::Close},
      {"the close button", windowChange(SDL_WINDOWEVENT_CLOSE), EndScreenStep::Close},
      {"SIGINT or SIGTERM", event(SDL_QUIT), EndScreenStep::Close},
      {"Alt+Enter", pressed(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), EndScreenStep::ToggleFullscreen},
      {"F11", pressed(SDL_SCANCODE_F11, SDLK_F11), EndScreenStep::ToggleFullscreen},
      {"F11 held", pressed(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, 1), EndScreenStep::Keep},
      {"Alt alone", pressed(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), EndScreenStep::Keep},
      {"AltGr alone", pressed(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT), EndScreenStep::Keep},
      {"AltGr as mode switch", pressed(SDL_SCANCODE_MODE, SDLK_MODE), EndScreenStep::Keep},
      {"Shift alone", pressed(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), EndScreenStep::Keep},
      {"Ctrl alone", pressed(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL), EndScreenStep::Keep},
      {"the Windows key alone", pressed(SDL_SCANCODE_LGUI, SDLK_LGUI), EndScreenStep::Keep},
      {"Caps Lock", pressed(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), EndScreenStep::Keep},
      {"Num Lock", pressed(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), EndScreenStep::Keep},
      {"the game's last Enter, still held", pressed(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 1),
       EndScreenStep::Keep},
      {"a key let go", event(SDL_KEYUP), EndScreenStep::Keep},
      {"text typed (its key press counts)", typed("a"), EndScreenStep::Keep},
      {"the mouse moved", event(SDL_MOUSEMOTION), EndScreenStep::Keep},
      {"a mouse button let go", event(SDL_MOUSEBUTTONUP), EndScreenStep::Keep},
      {"exposed", windowChange(SDL_WINDOWEVENT_EXPOSED), EndScreenStep::Redraw},
      {"resized", windowChange(SDL_WINDOWEVENT_SIZE_CHANGED), EndScreenStep::Redraw},
      {"focus lost", windowChange(SDL_WINDOWEVENT_FOCUS_LOST), EndScreenStep::Keep},
      {"textures lost", event(SDL_RENDER_TARGETS_RESET), EndScreenStep::Redraw},
      {"renderer reset", event(SDL_RENDER_DEVICE_RESET), EndScreenStep::RendererReset},
  };
  for (const Case& c : cases) {
    const EndScreenStep got = endScreenStep(c.event);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << nameOf(got) << ", expected " << nameOf(c.expected);
  }
}

}  // namespace
}  // namespace spiel
