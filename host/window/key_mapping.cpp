#include "host/window/key_mapping.h"

#include <optional>
#include <string_view>

#include "host/pc_keyboard.h"

namespace spiel {
namespace {

// SDL queues a press's text right after the press; a text this much later is typed anew.
constexpr uint32_t kTextOfPressMs = 5;

// The modifiers as the PC reads them, and Num Lock for the keypad.
struct HeldKeys {
  Modifiers pc;
  // Alt for letters and digits: the left one only. X11 reports AltGr as the
  // right Alt, and with a letter or digit it types a character of the layout
  // (@, braces, the euro sign on a German one), which comes as text.
  bool characterAlt = false;
  bool numLock = false;
};

HeldKeys modifiersOf(uint16_t mod) {
  // Windows reports AltGr as left Ctrl plus right Alt; that pair types
  // characters (@, €, braces on a German layout) and must not act as Ctrl.
  const bool altGr = (mod & KMOD_LCTRL) && (mod & KMOD_RALT) && !(mod & KMOD_RCTRL);
  HeldKeys m;
  m.pc.ctrl = (mod & KMOD_CTRL) && !altGr;
  m.pc.alt = (mod & KMOD_LALT) || ((mod & KMOD_RALT) && !altGr);
  m.pc.shift = (mod & KMOD_SHIFT) != 0;
  m.characterAlt = (mod & KMOD_LALT) != 0;
  m.numLock = (mod & KMOD_NUM) != 0;
  return m;
}

// The keypad's second meaning, used when Num Lock is off (or Shift reverses it).
std::optional<KeyName> keypadNavigation(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_KP_7: return KeyName::Home;
    case SDL_SCANCODE_KP_8: return KeyName::Up;
    case SDL_SCANCODE_KP_9: return KeyName::PageUp;
    case SDL_SCANCODE_KP_4: return KeyName::Left;
    case SDL_SCANCODE_KP_6: return KeyName::Right;
    case SDL_SCANCODE_KP_1: return KeyName::End;
    case SDL_SCANCODE_KP_2: return KeyName::Down;
    case SDL_SCANCODE_KP_3: return KeyName::PageDown;
    case SDL_SCANCODE_KP_0: return KeyName::Insert;
    case SDL_SCANCODE_KP_PERIOD: return KeyName::Delete;
    default: return std::nullopt;
  }
}

bool isKeypadCharacterKey(SDL_Scancode sc) {
  return keypadNavigation(sc).has_value() || sc == SDL_SCANCODE_KP_5;
}

std::optional<KeyName> namedKey(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return KeyName::Enter;
    case SDL_SCANCODE_BACKSPACE: return KeyName::Backspace;
    case SDL_SCANCODE_TAB: return KeyName::Tab;
    case SDL_SCANCODE_ESCAPE: return KeyName::Esc;
    case SDL_SCANCODE_LEFT: return KeyName::Left;
    case SDL_SCANCODE_RIGHT: return KeyName::Right;
    case SDL_SCANCODE_UP: return KeyName::Up;
    case SDL_SCANCODE_DOWN: return KeyName::Down;
    case SDL_SCANCODE_HOME: return KeyName::Home;
    case SDL_SCANCODE_END: return KeyName::End;
    case SDL_SCANCODE_PAGEUP: return KeyName::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyName::PageDown;
    case SDL_SCANCODE_INSERT: return KeyName::Insert;
    case SDL_SCANCODE_DELETE: return KeyName::Delete;
    case SDL_SCANCODE_PAUSE: return KeyName::Pause;
    default: break;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return functionKey(sc - SDL_SCANCODE_F1 + 1);
  return std::nullopt;
}

EventEffect kind(EventKind k) {
  EventEffect e;
  e.kind = k;
  return e;
}

EventEffect effectOf(KeyEntry entry) {
  EventEffect e;
  switch (entry.kind) {
    case KeyEntry::Kind::Key:
      e.kind = EventKind::Keys;
      e.add(entry.key);
      break;
    case KeyEntry::Kind::Beep:
      e.kind = EventKind::Keys;
      e.refused = 1;
      break;
    case KeyEntry::Kind::Paste: e.kind = EventKind::Paste; break;
    case KeyEntry::Kind::Nothing: break;
  }
  return e;
}

// What SDL's key press names, for the PC. A letter or digit is named by its
// keycode (what the layout prints on it), and only with Ctrl or Alt.
std::optional<KeyInput> keyInput(const SDL_Keysym& keysym) {
  const SDL_Scancode sc = keysym.scancode;
  const SDL_Keycode sym = keysym.sym;
  const HeldKeys m = modifiersOf(keysym.mod);
  const Modifiers character{m.pc.shift, m.pc.ctrl, m.characterAlt};
  if (character.ctrl || character.alt) {
    if (sym >= SDLK_a && sym <= SDLK_z) return KeyInput::named(letterKey(static_cast<char>(sym)), character);
    if (sym >= SDLK_0 && sym <= SDLK_9) return KeyInput::named(digitKey(sym - SDLK_0), character);
  }
  if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) return std::nullopt;
  if (isKeypadCharacterKey(sc)) {
    // With Num Lock on, the digit or point arrives as text input; taking the
    // key press too would type it twice. Shift reverses Num Lock, as on the PC,
    // and with it a Shift of its own is not held.
    if (m.numLock != m.pc.shift) return std::nullopt;
    const auto moved = keypadNavigation(sc);
    if (!moved) return std::nullopt;
    Modifiers held = m.pc;
    held.shift = false;
    return KeyInput::named(*moved, held);
  }
  if (const auto name = namedKey(sc)) return KeyInput::named(*name, m.pc);
  return std::nullopt;
}

bool namesCharacterKey(const KeyInput& input) { return input.name >= KeyName::A; }

EventEffect mapText(const SDL_TextInputEvent& input) {
  std::string_view text(input.text, sizeof input.text);
  text = text.substr(0, text.find('\0'));
  std::vector<KeyEntry> entries;
  typeUtf8(text, entries);
  EventEffect e;
  for (const KeyEntry& entry : entries) {
    if (entry.kind == KeyEntry::Kind::Key) e.add(entry.key);
    if (entry.kind == KeyEntry::Kind::Beep) ++e.refused;
  }
  e.kind = e.count == 0 && e.refused == 0 ? EventKind::Nothing : EventKind::Keys;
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

EventEffect EventMapper::map(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return kind(EventKind::Quit);
    case SDL_KEYDOWN: {
      altPressAt_.reset();
      const SDL_KeyboardEvent& key = event.key;
      const HeldKeys m = modifiersOf(key.keysym.mod);
      const SDL_Scancode sc = key.keysym.scancode;
      const bool isEnter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_RETURN2 || sc == SDL_SCANCODE_KP_ENTER;
      // The window's own keys. A held toggle key must not flicker the window.
      if ((isEnter && m.pc.alt) || sc == SDL_SCANCODE_F11) {
        return kind(key.repeat ? EventKind::Nothing : EventKind::ToggleFullscreen);
      }
      if (sc == SDL_SCANCODE_F4 && m.pc.alt) return kind(EventKind::Quit);
      const auto input = keyInput(key.keysym);
      if (!input) return kind(EventKind::Nothing);
      if (namesCharacterKey(*input)) altPressAt_ = key.timestamp;
      return effectOf(pcKeyEntry(*input));
    }
    case SDL_TEXTINPUT:
      if (altPressAt_ && event.text.timestamp - *altPressAt_ <= kTextOfPressMs) {
        altPressAt_.reset();
        return kind(EventKind::Nothing);
      }
      return mapText(event.text);
    case SDL_WINDOWEVENT: return mapWindowEvent(event.window);
    case SDL_RENDER_TARGETS_RESET: return kind(EventKind::Redraw);
    case SDL_RENDER_DEVICE_RESET: return kind(EventKind::RendererReset);
    default: return kind(EventKind::Nothing);
  }
}

PastedKeys pastedKeys(std::string_view utf8) {
  std::vector<KeyEntry> entries;
  typeUtf8(utf8, entries);
  PastedKeys pasted;
  for (const KeyEntry& entry : entries) {
    if (entry.kind == KeyEntry::Kind::Key) pasted.keys.push_back(entry.key);
    if (entry.kind == KeyEntry::Kind::Beep) ++pasted.refused;
  }
  return pasted;
}

}  // namespace spiel
