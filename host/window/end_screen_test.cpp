/*
 * Feeds hand-built SDL events to endsLastScreen and compares its answer with a table. The helpers
 * fill in only the fields the decision reads and leave the rest zero, so no window or SDL start-up
 * is needed. The first test holds the time at one second and varies the event; the second varies
 * the time around the half-second limit.
 */
#include "host/window/end_screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace spiel {
namespace {

// Well past the typed-ahead time, so that in the first table only the kind of event decides.
constexpr int64_t kASecond = 1'000'000'000;

struct Case {
  const char* what;
  SDL_Event event;
  bool ends;
};

// The modifiers travel inside the key event itself: Alt+Enter is the Enter key with KMOD_LALT in
// mod, with no Alt press sent before it. A repeat of 1 marks a key held down.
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
  // SDL stores the window event's id in a single byte, hence the cast.
  e.window.event = static_cast<uint8_t>(id);
  return e;
}

SDL_Event typed(const char* text) {
  SDL_Event e = event(SDL_TEXTINPUT);
  // Copies at most one byte less than the buffer; the zeroed event supplies the terminator even
  // for text that fills it.
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

TEST(EndScreen, AKeyAClickOrClosingEndItModifiersAndFullscreenKeysDoNot) {
  // The rows reach their answer by different ways. Alt+F4 and the close button are mapped to Quit,
  // while Print Screen maps to nothing and still ends the screen as a plain key press. F11 is
  // turned away as the fullscreen toggle, but F11 held maps to nothing and is turned away by its
  // repeat flag.
  const Case cases[] = {
      {"a letter", pressed(SDL_SCANCODE_A, SDLK_a), true},
      {"Enter", pressed(SDL_SCANCODE_RETURN, SDLK_RETURN), true},
      {"Space", pressed(SDL_SCANCODE_SPACE, SDLK_SPACE), true},
      {"Esc", pressed(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), true},
      {"an arrow key", pressed(SDL_SCANCODE_UP, SDLK_UP), true},
      {"a function key", pressed(SDL_SCANCODE_F1, SDLK_F1), true},
      {"a key the game has no use for", pressed(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN),
       true},
      {"Ctrl+C", pressed(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), true},
      {"Alt+F4", pressed(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT), true},
      {"a mouse click", event(SDL_MOUSEBUTTONDOWN), true},
      {"the close button", windowChange(SDL_WINDOWEVENT_CLOSE), true},
      {"SIGINT or SIGTERM", event(SDL_QUIT), true},
      {"Alt+Enter", pressed(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false},
      {"F11", pressed(SDL_SCANCODE_F11, SDLK_F11), false},
      {"F11 held", pressed(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, 1), false},
      {"Alt alone", pressed(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), false},
      {"AltGr alone", pressed(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT), false},
      {"AltGr as mode switch", pressed(SDL_SCANCODE_MODE, SDLK_MODE), false},
      {"Shift alone", pressed(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), false},
      {"Ctrl alone", pressed(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL), false},
      {"the Windows key alone", pressed(SDL_SCANCODE_LGUI, SDLK_LGUI), false},
      {"Caps Lock", pressed(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), false},
      {"Num Lock", pressed(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), false},
      {"the game's last Enter, still held", pressed(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 1),
       false},
      {"a key let go", event(SDL_KEYUP), false},
      {"text typed (its key press counts)", typed("a"), false},
      {"the mouse moved", event(SDL_MOUSEMOTION), false},
      {"a mouse button let go", event(SDL_MOUSEBUTTONUP), false},
      {"exposed", windowChange(SDL_WINDOWEVENT_EXPOSED), false},
      {"focus lost", windowChange(SDL_WINDOWEVENT_FOCUS_LOST), false},
  };
  for (const Case& c : cases) {
    // The answer is a bool, so a failed comparison can only have got the opposite of c.ends.
    EXPECT_EQ(endsLastScreen(c.event, kASecond), c.ends) << c.what << ": got " << !c.ends << ", expected " << c.ends;
  }
}

// The keys of the game's last answer can reach the window after the end;
// they are not the player's answer to the last screen.
TEST(EndScreen, KeysWithinHalfASecondOfTheEndDoNotEndItAClickOrClosingDoes) {
  struct Timed {
    const char* what;
    SDL_Event event;
    int64_t sinceEnd;
    bool ends;
  };
  const SDL_Event enter = pressed(SDL_SCANCODE_RETURN, SDLK_RETURN);
  // The limit itself counts as late enough: 499,999,999 ns is refused and 500,000,000 ns accepted.
  // Clicks, closing and SDL_QUIT are tried inside that time to show that they do not wait for it.
  const Timed cases[] = {
      {"Enter at the end", enter, 0, false},
      {"Enter 20 ms after it", enter, 20'000'000, false},
      {"Enter 200 ms after it", enter, 200'000'000, false},
      {"a letter just short of half a second", pressed(SDL_SCANCODE_A, SDLK_a), 499'999'999, false},
      {"Enter at half a second", enter, 500'000'000, true},
      {"Enter a minute later", enter, 60 * kASecond, true},
      {"a click at once", event(SDL_MOUSEBUTTONDOWN), 0, true},
      {"the close button at once", windowChange(SDL_WINDOWEVENT_CLOSE), 0, true},
      {"SIGTERM at once", event(SDL_QUIT), 20'000'000, true},
  };
  for (const Timed& c : cases) {
    EXPECT_EQ(endsLastScreen(c.event, c.sinceEnd), c.ends)
        << c.what << ": got " << !c.ends << ", expected " << c.ends;
  }
}

}  // namespace
}  // namespace spiel
