// The PC's keyboard, the same in every host. A host translates its native key
// names (a terminal's bytes, SDL's keycodes, a browser's KeyboardEvent.key) into
// a KeyInput; pcKeyEntry alone decides what the PC's keyboard queue receives,
// with the scan codes of an IBM PC's enhanced keyboard.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/host.h"

namespace spiel {

// The keys a host names. Letters and digits are named by what they type on the
// player's layout (an 'a' is A wherever the layout puts it); a host names them
// only with Ctrl or Alt held: alone or with Shift their character comes as text.
enum class KeyName : uint8_t {
  Enter, Backspace, Tab, Esc,
  Left, Right, Up, Down, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Pause,  // with Ctrl: Break
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};
inline constexpr int kKeyNameCount = static_cast<int>(KeyName::Digit9) + 1;

constexpr KeyName letterKey(char lowerCase) {
  return static_cast<KeyName>(static_cast<int>(KeyName::A) + (lowerCase - 'a'));
}
constexpr KeyName digitKey(int digit) {
  return static_cast<KeyName>(static_cast<int>(KeyName::Digit0) + digit);
}
constexpr KeyName functionKey(int number) {  // 1..12
  return static_cast<KeyName>(static_cast<int>(KeyName::F1) + number - 1);
}

// Held with a key. AltGr is no modifier here: it types characters, which come
// as text, so a host that sees it (Windows reports it as Ctrl+Alt) leaves both out.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;  // Meta too
  friend constexpr bool operator==(Modifiers, Modifiers) = default;
};

// A key as a host reads it: a named key pressed with its modifiers, or one
// character typed (by the layout, an input method or a paste).
struct KeyInput {
  enum class Kind : uint8_t { Named, Text };
  Kind kind = Kind::Named;
  KeyName name = KeyName::Enter;
  Modifiers modifiers{};
  char32_t text = 0;

  static constexpr KeyInput named(KeyName n, Modifiers m = {}) { return KeyInput{Kind::Named, n, m, 0}; }
  static constexpr KeyInput typed(char32_t ch) { return KeyInput{Kind::Text, KeyName::Enter, {}, ch}; }
};

// What the PC makes of one KeyInput.
struct KeyEntry {
  enum class Kind : uint8_t {
    Key,      // `key` goes to the keyboard queue
    Beep,     // a character the PC cannot type (code page 437 lacks it, or a control character)
    Nothing,  // a combination the PC's keyboard has no code for: ignored, as its BIOS does
    Paste,    // Ctrl+V or Shift+Ins: the host types its clipboard's text, if it has one
  };
  Kind kind = Kind::Nothing;
  Key key{};

  static constexpr KeyEntry of(Key k) { return KeyEntry{Kind::Key, k}; }
  static constexpr KeyEntry beep() { return KeyEntry{Kind::Beep, {}}; }
  static constexpr KeyEntry nothing() { return KeyEntry{Kind::Nothing, {}}; }
  static constexpr KeyEntry paste() { return KeyEntry{Kind::Paste, {}}; }
  friend constexpr bool operator==(KeyEntry, KeyEntry) = default;
};

// The PC's answer to a key. With several modifiers Alt counts before Ctrl and
// Ctrl before Shift, as the PC's BIOS reads them. Ctrl+C and Ctrl+Break both
// give the interrupt byte, which the line editor reads as its interrupt.
// Typed text: a line break (CR or LF) is Enter, a tab is Tab, a character code
// page 437 has among its printable ones is that byte; anything else beeps.
KeyEntry pcKeyEntry(KeyInput key);

// Text typed as a whole (a paste): each character as pcKeyEntry types it,
// except that CR LF is one line break, so one Enter.
class TextTyping {
 public:
  KeyEntry type(char32_t ch);

 private:
  bool afterCarriageReturn_ = false;
};

// UTF-8 text typed as a whole, its entries appended to `out`; a malformed
// sequence beeps once, from its first byte.
void typeUtf8(std::string_view text, std::vector<KeyEntry>& out);

}  // namespace spiel
