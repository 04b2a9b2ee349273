#include "host/window/key_mapping.h"

#include <optional>
#include <string_view>

#include "screen/cp437.h"
#include "screen/utf8.h"

namespace spiel {
namespace {

struct Modifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool numLock = false;
};

Modifiers modifiersOf(uint16_t mod) {
  // Windows reports AltGr as left Ctrl plus right Alt; that pair types
  // characters (@, €, braces on a German layout) and must not act as Ctrl.
  const bool altGr = (mod & KMOD_LCTRL) && (mod & KMOD_RALT) && !(mod & KMOD_RCTRL);
  Modifiers m;
  m.ctrl = (mod & KMOD_CTRL) && !altGr;
  m.alt = (mod & KMOD_LALT) || ((mod & KMOD_RALT) && !altGr);
  m.shift = (mod & KMOD_SHIFT) != 0;
  m.numLock = (mod & KMOD_NUM) != 0;
  return m;
}

// The keypad's second meaning, used when Num Lock is off (or Shift reverses it).
std::optional<SDL_Scancode> keypadNavigation(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_KP_7: return SDL_SCANCODE_HOME;
    case SDL_SCANCODE_KP_8: return SDL_SCANCODE_UP;
    case SDL_SCANCODE_KP_9: return SDL_SCANCODE_PAGEUP;
    case SDL_SCANCODE_KP_4: return SDL_SCANCODE_LEFT;
    case SDL_SCANCODE_KP_6: return SDL_SCANCODE_RIGHT;
    case SDL_SCANCODE_KP_1: return SDL_SCANCODE_END;
    case SDL_SCANCODE_KP_2: return SDL_SCANCODE_DOWN;
    case SDL_SCANCODE_KP_3: return SDL_SCANCODE_PAGEDOWN;
    case SDL_SCANCODE_KP_0: return SDL_SCANCODE_INSERT;
    case SDL_SCANCODE_KP_PERIOD: return SDL_SCANCODE_DELETE;
    default: return std::nullopt;
  }
}

bool isKeypadCharacterKey(SDL_Scancode sc) {
  return keypadNavigation(sc).has_value() || sc == SDL_SCANCODE_KP_5;
}

std::optional<uint8_t> navigationScan(SDL_Scancode sc, bool ctrl) {
  switch (sc) {
    case SDL_SCANCODE_LEFT: return ctrl ? scan::CtrlLeft : scan::Left;
    case SDL_SCANCODE_RIGHT: return ctrl ? scan::CtrlRight : scan::Right;
    case SDL_SCANCODE_UP: return ctrl ? scan::CtrlUp : scan::Up;
    case SDL_SCANCODE_DOWN: return ctrl ? scan::CtrlDown : scan::Down;
    case SDL_SCANCODE_HOME: return ctrl ? scan::CtrlHome : scan::Home;
    case SDL_SCANCODE_END: return ctrl ? scan::CtrlEnd : scan::End;
    case SDL_SCANCODE_PAGEUP: return ctrl ? scan::CtrlPageUp : scan::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return ctrl ? scan::CtrlPageDown : scan::PageDown;
    case SDL_SCANCODE_INSERT: return ctrl ? scan::CtrlIns : scan::Ins;
    case SDL_SCANCODE_DELETE: return ctrl ? scan::CtrlDel : scan::Del;
    default: return std::nullopt;
  }
}

EventEffect keys(Key key) {
  EventEffect e;
  e.kind = EventKind::Keys;
  e.add(key);
  return e;
}

EventEffect kind(EventKind k) {
  EventEffect e;
  e.kind = k;
  return e;
}

EventEffect mapKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Scancode sc = key.keysym.scancode;
  const SDL_Keycode sym = key.keysym.sym;
  const Modifiers m = modifiersOf(key.keysym.mod);
  const bool isEnter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_RETURN2 ||
                       sc == SDL_SCANCODE_KP_ENTER;

  // The window's own keys. A held toggle key must not flicker the window.
  if ((isEnter && m.alt) || sc == SDL_SCANCODE_F11) {
    return kind(key.repeat ? EventKind::Nothing : EventKind::ToggleFullscreen);
  }
  if (sc == SDL_SCANCODE_F4 && m.alt) return kind(EventKind::Quit);

  if (m.ctrl && (sym == SDLK_c || sc == SDL_SCANCODE_PAUSE)) return keys(Key::ordinary(kInterrupt));
  if (m.ctrl && sym >= SDLK_a && sym <= SDLK_z) {
    // Ctrl+letter gives the letter's control code, as on the PC; the line
    // editor refuses those it does not know.
    return keys(Key::ordinary(static_cast<uint8_t>(sym - SDLK_a + 1)));
  }

  if (isEnter) return keys(Key::ordinary(kEnter));
  switch (sc) {
    case SDL_SCANCODE_BACKSPACE: return keys(Key::ordinary(kBackspace));
    case SDL_SCANCODE_TAB: return keys(Key::ordinary(kTab));
    case SDL_SCANCODE_ESCAPE: return keys(Key::ordinary(kEsc));
    default: break;
  }

  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    const auto n = static_cast<uint8_t>(sc - SDL_SCANCODE_F1);
    const uint8_t first = m.alt ? scan::AltF1 : m.ctrl ? scan::CtrlF1 : m.shift ? scan::ShiftF1 : scan::F1;
    return keys(Key::extended(static_cast<uint8_t>(first + n)));
  }

  SDL_Scancode nav = sc;
  if (isKeypadCharacterKey(sc)) {
    // With Num Lock on, the digit or point arrives as text input; taking the
    // key press too would type it twice. Shift reverses Num Lock, as on the PC.
    if (m.numLock != m.shift) return kind(EventKind::Nothing);
    const auto moved = keypadNavigation(sc);
    if (!moved) return kind(EventKind::Nothing);
    nav = *moved;
  }
  if (const auto s = navigationScan(nav, m.ctrl)) return keys(Key::extended(*s));
  return kind(EventKind::Nothing);
}

EventEffect mapText(const SDL_TextInputEvent& input) {
  EventEffect e;
  e.kind = EventKind::Keys;
  std::string_view text(input.text, sizeof input.text);
  text = text.substr(0, text.find('\0'));
  while (!text.empty()) {
    // A malformed sequence is refused as one character, from its first byte.
    const auto decoded = decodeUtf8(text);
    text.remove_prefix(decoded ? decoded->length : 1);
    const auto byte = decoded ? typedCp437(decoded->ch) : std::nullopt;
    if (byte) {
      e.add(Key::ordinary(*byte));
    } else {
      ++e.refused;
    }
  }
  if (e.count == 0 && e.refused == 0) e.kind = EventKind::Nothing;
  return e;
}

EventEffect mapWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: return kind(EventKind::Quit);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return kind(EventKind::Redraw);
    default: return kind(EventKind::Nothing);
  }
}

}  // namespace

EventEffect mapEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return kind(EventKind::Quit);
    case SDL_KEYDOWN: return mapKeyDown(event.key);
    case SDL_TEXTINPUT: return mapText(event.text);
    case SDL_WINDOWEVENT: return mapWindowEvent(event.window);
    case SDL_RENDER_TARGETS_RESET: return kind(EventKind::Redraw);
    case SDL_RENDER_DEVICE_RESET: return kind(EventKind::RendererReset);
    default: return kind(EventKind::Nothing);
  }
}

}  // namespace spiel
