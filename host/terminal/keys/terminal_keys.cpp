/*
 * Turns the parts of a terminal sequence into PC keys by fixed rules, with no state between calls.
 * parseParams splits the parameter bytes into numbers, modifierBits turns one of them into a bit
 * set, and the lookups give a key name for a number or final byte, which named joins with the
 * bits. Bytes outside a sequence go through byteKey. Whatever has no PC key comes back as nullopt.
 */
#include "host/terminal/keys/terminal_keys.h"

#include <algorithm>
#include <string_view>

#include "screen/host.h"

namespace spiel::term {
namespace {

Modifiers modifiersOf(int bits) {
  return Modifiers{(bits & kShift) != 0, (bits & kCtrl) != 0, (bits & (kAlt | kMeta)) != 0};
}

}  // namespace

// Takes an empty name as well, so a lookup's result can be passed straight in.
std::optional<KeyInput> named(std::optional<KeyName> name, int bits) {
  if (!name) return std::nullopt;
  return KeyInput::named(*name, modifiersOf(bits));
}

// "1;5" gives the values 1 and 5, and ";5" gives -1 and 5, so that at can tell a missing field
// from a zero. No bytes at all mean no fields. A fifth field makes the result unusable and empty,
// whether it is found at a semicolon or at the end.
Params parseParams(const uint8_t* bytes, size_t length) {
  Params p;
  if (length == 0) return p;
  int current = -1;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t b = bytes[i];
    if (b >= '0' && b <= '9') {
      // Held just past the largest usable value, so a long run of digits cannot overflow.
      current = std::min(10000, (current < 0 ? 0 : current) * 10 + (b - '0'));
      if (current > 9999) p.usable = false;
    } else if (b == ';') {
      if (p.count == static_cast<int>(p.values.size())) return Params{{}, 0, false};
      p.values[p.count++] = current;
      current = -1;
    } else {
      p.usable = false;  // ':' sub-parameters and the private markers < = > ?
    }
  }
  if (p.count == static_cast<int>(p.values.size())) return Params{{}, 0, false};
  p.values[p.count++] = current;
  return p;
}

int modifierBits(int parameter) { return parameter <= 1 ? 0 : parameter - 1; }

// The numbers skip 16 and 22, so the amount taken off grows by one after each gap: 15 is F5, 17 is
// F6, 23 is F11.
std::optional<KeyName> tildeKey(int number) {
  switch (number) {
    case 1: case 7: return KeyName::Home;
    case 4: case 8: return KeyName::End;
    case 2: return KeyName::Insert;
    case 3: return KeyName::Delete;
    case 5: return KeyName::PageUp;
    case 6: return KeyName::PageDown;
    case 11: case 12: case 13: case 14: case 15: return functionKey(number - 10);
    case 17: case 18: case 19: case 20: case 21: return functionKey(number - 11);
    case 23: case 24: return functionKey(number - 12);
    default: return std::nullopt;
  }
}

std::optional<KeyName> letterKeyName(uint8_t final) {
  switch (final) {
    case 'A': return KeyName::Up;
    case 'B': return KeyName::Down;
    case 'C': return KeyName::Right;
    case 'D': return KeyName::Left;
    case 'H': return KeyName::Home;
    case 'F': return KeyName::End;
    case 'P': case 'Q': case 'R': case 'S': return functionKey(final - 'P' + 1);
    default: return std::nullopt;
  }
}

std::optional<KeyName> rxvtArrow(uint8_t final) {
  constexpr std::array<KeyName, 4> kArrows{KeyName::Up, KeyName::Down, KeyName::Right, KeyName::Left};
  if (final >= 'a' && final <= 'd') return kArrows[final - 'a'];
  return std::nullopt;
}

std::optional<KeyInput> keypadKey(uint8_t final) {
  if (final == 'M') return KeyInput::named(KeyName::Enter);
  if (final == 'X') return KeyInput::typed(U'=');
  if (final >= 'p' && final <= 'y') return KeyInput::typed(static_cast<char32_t>('0' + (final - 'p')));
  // The string follows the order of the final bytes: k is index 1, the plus sign.
  constexpr std::string_view kOperators = "*+,-./";  // j..o
  if (final >= 'j' && final <= 'o') return KeyInput::typed(static_cast<char32_t>(kOperators[final - 'j']));
  return std::nullopt;
}

std::optional<KeyInput> byteKey(uint8_t b, bool alt) {
  const auto with = [alt](KeyName name, bool ctrl = false, bool shift = false) {
    return KeyInput::named(name, Modifiers{shift, ctrl, alt});
  };
  switch (b) {
    case 0x00: return with(KeyName::Digit2, true);  // Ctrl+@, Ctrl+2, Ctrl+Space
    case kBackspace: case 0x7F: return with(KeyName::Backspace);
    case kTab: return with(KeyName::Tab);
    case '\r': case '\n': return with(KeyName::Enter);
    case kEsc: return with(KeyName::Esc);
    case 0x1E: return with(KeyName::Digit6, true);  // Ctrl+^
    case 0x1C: case 0x1D: case 0x1F: return std::nullopt;  // Ctrl+\ ] _: keys the PC keyboard does not name
    default: break;
  }
  // 0x18 becomes 'a' + 23, the letter x, with Ctrl.
  if (b < 0x20) return with(letterKey(static_cast<char>('a' + b - 1)), true);
  if (!alt) return KeyInput::typed(b);
  if (b >= 'a' && b <= 'z') return with(letterKey(static_cast<char>(b)));
  if (b >= 'A' && b <= 'Z') return with(letterKey(static_cast<char>(b - 'A' + 'a')), false, true);
  if (b >= '0' && b <= '9') return with(digitKey(b - '0'));
  return std::nullopt;  // Alt with punctuation
}

}  // namespace spiel::term
