// What a terminal's bytes and escape sequences name, as the PC keyboard's keys
// (host/pc_keyboard.h): xterm's, VT220's, rxvt's and the Linux console's forms.
// The key decoder reads the sequences; these say what each one means.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "host/pc_keyboard.h"

namespace spiel::term {

// xterm's modifier parameter is 1 + a bit set of these.
inline constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

// The numeric parameters of a CSI or SS3 sequence.
struct Params {
  std::array<int, 4> values{};  // -1 where a parameter was left out
  int count = 0;
  bool usable = true;           // false for private markers, sub-parameters or too many fields

  int at(int i, int fallback) const {
    return i < count && values[i] >= 0 ? values[i] : fallback;
  }
};

Params parseParams(const uint8_t* bytes, size_t length);

// The modifier bits of an xterm modifier parameter (absent or 1: none).
int modifierBits(int parameter);
// A named key with modifier bits; nothing for no key.
std::optional<KeyInput> named(std::optional<KeyName> name, int bits);

// The VT220 form ESC [ n ~.
std::optional<KeyName> tildeKey(int number);
// ESC [ X and ESC O X.
std::optional<KeyName> letterKeyName(uint8_t final);
// rxvt's arrows with a modifier: ESC [ a..d with Shift, ESC O a..d with Ctrl.
std::optional<KeyName> rxvtArrow(uint8_t final);
// The numeric keypad in application mode (ESC O X), should the terminal be left in it.
std::optional<KeyInput> keypadKey(uint8_t final);
// What one ASCII byte names, typed alone or after Esc (which Alt sends). A
// control byte is its key (Ctrl+letter for most); a printable one its character,
// or with Alt the letter or digit key.
std::optional<KeyInput> byteKey(uint8_t b, bool alt);

}  // namespace spiel::term
