// The terminal's key bytes: UTF-8 characters, control bytes, and the CSI and
// SS3 sequences of cursor and function keys (xterm, VT220, rxvt and the Linux
// console forms), mapped onto the PC keys the line editor knows.
#include "host/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/cp437.h"
#include "screen/utf8.h"

namespace spiel::term {
namespace {

void emit(std::vector<KeyEvent>& out, Key key) { out.push_back({KeyEventKind::Key, key}); }
void refuse(std::vector<KeyEvent>& out) { out.push_back({KeyEventKind::Refused, {}}); }

// xterm's modifier parameter is 1 + a bit set of these.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

struct Params {
  std::array<int, 4> values{};  // -1 where a parameter was left out
  int count = 0;
  bool usable = true;           // false for private markers, sub-parameters or too many fields

  int at(int i, int fallback) const {
    return i < count && values[i] >= 0 ? values[i] : fallback;
  }
};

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

// The modifier bits of an xterm modifier parameter (absent or 1: none).
int modifierBits(int parameter) { return parameter <= 1 ? 0 : parameter - 1; }

// A cursor or editing key with modifiers. Shift is the same key, as on the PC;
// Ctrl has its own keys for four of them; everything else is no key of the game.
std::optional<Key> navigation(uint8_t scanCode, int modifiers) {
  if (modifiers & (kAlt | kMeta)) return std::nullopt;
  if (modifiers & kCtrl) {
    switch (scanCode) {
      case scan::Left: return Key::extended(scan::CtrlLeft);
      case scan::Right: return Key::extended(scan::CtrlRight);
      case scan::Home: return Key::extended(scan::CtrlHome);
      case scan::End: return Key::extended(scan::CtrlEnd);
      default: return std::nullopt;
    }
  }
  return Key::extended(scanCode);
}

// F1..F10 only unmodified: the PC gives shifted function keys other codes.
std::optional<Key> function(int number, int modifiers) {
  if (modifiers != 0 || number < 1 || number > 10) return std::nullopt;
  return Key::extended(static_cast<uint8_t>(scan::F1 + number - 1));
}

std::optional<Key> letterKey(uint8_t final, int modifiers) {
  switch (final) {
    case 'A': return navigation(scan::Up, modifiers);
    case 'B': return navigation(scan::Down, modifiers);
    case 'C': return navigation(scan::Right, modifiers);
    case 'D': return navigation(scan::Left, modifiers);
    case 'H': return navigation(scan::Home, modifiers);
    case 'F': return navigation(scan::End, modifiers);
    case 'P': case 'Q': case 'R': case 'S': return function(final - 'P' + 1, modifiers);
    default: return std::nullopt;
  }
}

// The VT220 form ESC [ n ~ and rxvt's variants with ^ (Ctrl), $ (Shift), @ (both).
std::optional<Key> tildeKey(int number, int modifiers) {
  switch (number) {
    case 1: case 7: return navigation(scan::Home, modifiers);
    case 4: case 8: return navigation(scan::End, modifiers);
    case 2: return navigation(scan::Ins, modifiers);
    case 3: return navigation(scan::Del, modifiers);
    case 11: case 12: case 13: case 14: case 15: return function(number - 10, modifiers);
    case 17: case 18: case 19: case 20: case 21: return function(number - 11, modifiers);
    default: return std::nullopt;
  }
}

// The numeric keypad in application mode, should the terminal be left in it.
std::optional<Key> keypadKey(uint8_t final) {
  if (final == 'M') return Key::ordinary(kEnter);
  if (final == 'X') return Key::ordinary('=');
  if (final >= 'p' && final <= 'y') return Key::ordinary(static_cast<uint8_t>('0' + (final - 'p')));
  constexpr std::string_view kOperators = "*+,-./";  // j..o
  if (final >= 'j' && final <= 'o') return Key::ordinary(static_cast<uint8_t>(kOperators[final - 'j']));
  return std::nullopt;
}

}  // namespace

void KeyDecoder::reset() {
  state_ = State::Ground;
  paramLength_ = 0;
  intermediate_ = false;
  continuationsLeft_ = 0;
}

void KeyDecoder::feed(std::span<const uint8_t> bytes, uint64_t nowMs, std::vector<KeyEvent>& out) {
  if (bytes.empty()) return;
  expire(nowMs, out);
  for (uint8_t b : bytes) step(b, out);
  lastByteMs_ = nowMs;
}

void KeyDecoder::expire(uint64_t nowMs, std::vector<KeyEvent>& out) {
  if (state_ != State::Ground && nowMs >= lastByteMs_ + kEscTimeoutMs) settle(out);
}

std::optional<uint64_t> KeyDecoder::deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return lastByteMs_ + kEscTimeoutMs;
}

// Nothing more came: what was typed was a key of its own, or a broken sequence.
void KeyDecoder::settle(std::vector<KeyEvent>& out) {
  const bool bareIntroducer = paramLength_ == 0 && !intermediate_;
  switch (state_) {
    case State::Ground: break;
    case State::Esc: emit(out, Key::ordinary(kEsc)); break;
    case State::Csi:
    case State::Ss3:
      // Esc and then '[' or 'O' typed by hand (or Alt with them).
      if (bareIntroducer) {
        emit(out, Key::ordinary(kEsc));
        emit(out, Key::ordinary(state_ == State::Csi ? '[' : 'O'));
      }
      break;
    case State::LinuxFunction: break;
    case State::Utf8: refuse(out); break;
  }
  reset();
}

void KeyDecoder::startUtf8(char32_t leadBits, int continuations, char32_t minimum) {
  state_ = State::Utf8;
  codePoint_ = leadBits;
  continuationsLeft_ = continuations;
  minimum_ = minimum;  // anything smaller is an overlong form
}

void KeyDecoder::ground(uint8_t b, std::vector<KeyEvent>& out) {
  if (b == kEsc) {
    state_ = State::Esc;
  } else if (b == 0x00) {
    refuse(out);  // Ctrl+Space: no ordinary key has the byte 0
  } else if (b == 0x7F || b == kBackspace) {
    emit(out, Key::ordinary(kBackspace));
  } else if (b == '\r' || b == '\n') {
    emit(out, Key::ordinary(kEnter));
  } else if (b == 0x1A) {
    out.push_back({KeyEventKind::Suspend, {}});
  } else if (b < 0x80) {
    // ASCII and the other control bytes, Ctrl+C among them, are the PC's own.
    emit(out, Key::ordinary(b));
  } else if (b >= 0xC2 && b <= 0xDF) {
    startUtf8(b & 0x1Fu, 1, 0x80);
  } else if (b >= 0xE0 && b <= 0xEF) {
    startUtf8(b & 0x0Fu, 2, 0x800);
  } else if (b >= 0xF0 && b <= 0xF4) {
    startUtf8(b & 0x07u, 3, 0x10000);
  } else {
    refuse(out);  // a stray continuation byte, or one that never starts UTF-8
  }
}

void KeyDecoder::step(uint8_t b, std::vector<KeyEvent>& out) {
  switch (state_) {
    case State::Ground:
      ground(b, out);
      return;

    case State::Esc:
      if (b == '[') {
        state_ = State::Csi;
      } else if (b == 'O') {
        state_ = State::Ss3;
      } else {
        // Esc followed at once by another key (Alt+key sends this): both keys.
        emit(out, Key::ordinary(kEsc));
        reset();
        ground(b, out);
      }
      return;

    case State::Csi:
      if (b == '[' && paramLength_ == 0 && !intermediate_) {
        state_ = State::LinuxFunction;
      } else if (b >= 0x30 && b <= 0x3F) {
        if (paramLength_ < kMaxParams) params_[paramLength_] = b;
        ++paramLength_;
      } else if (b == '$' && paramLength_ > 0 && !intermediate_) {
        finishCsi(b, out);  // rxvt's Shift form ends in '$'
      } else if (b >= 0x20 && b <= 0x2F) {
        intermediate_ = true;
      } else if (b >= 0x40 && b <= 0x7E) {
        finishCsi(b, out);
      } else {
        reset();  // broken off: drop it and take the byte for itself
        ground(b, out);
      }
      return;

    case State::Ss3:
      if (b >= 0x30 && b <= 0x3F) {
        if (paramLength_ < kMaxParams) params_[paramLength_] = b;
        ++paramLength_;
      } else if (b >= 0x40 && b <= 0x7E) {
        finishSs3(b, out);
      } else {
        reset();
        ground(b, out);
      }
      return;

    case State::LinuxFunction:
      if (b >= 0x40 && b <= 0x7E) {
        if (b >= 'A' && b <= 'E') emit(out, Key::extended(static_cast<uint8_t>(scan::F1 + (b - 'A'))));
        reset();
      } else {
        reset();
        ground(b, out);
      }
      return;

    case State::Utf8:
      if (b < 0x80 || b > 0xBF) {
        refuse(out);
        reset();
        ground(b, out);
        return;
      }
      codePoint_ = (codePoint_ << 6) | (b & 0x3Fu);
      if (--continuationsLeft_ > 0) return;
      reset();
      if (codePoint_ < minimum_ || !isScalarValue(codePoint_)) {
        refuse(out);
      } else if (const auto byte = typedCp437(codePoint_)) {
        emit(out, Key::ordinary(*byte));
      } else {
        refuse(out);
      }
      return;
  }
}

void KeyDecoder::finishCsi(uint8_t final, std::vector<KeyEvent>& out) {
  const Params p = paramLength_ <= kMaxParams && !intermediate_ ? parseParams(params_, paramLength_)
                                                                : Params{{}, 0, false};
  reset();
  if (!p.usable) return;
  std::optional<Key> key;
  switch (final) {
    case '~': key = tildeKey(p.at(0, 0), modifierBits(p.at(1, 1))); break;
    case '^': key = p.count == 1 ? tildeKey(p.at(0, 0), kCtrl) : std::nullopt; break;
    case '$': key = p.count == 1 ? tildeKey(p.at(0, 0), kShift) : std::nullopt; break;
    case '@': key = p.count == 1 ? tildeKey(p.at(0, 0), kCtrl | kShift) : std::nullopt; break;
    default:
      // ESC [ 1 ; m X, or the older ESC [ m X without the leading 1.
      if (p.count <= 1) key = letterKey(final, modifierBits(p.at(0, 1)));
      else if (p.count == 2 && p.at(0, 1) == 1) key = letterKey(final, modifierBits(p.at(1, 1)));
      break;
  }
  if (key) emit(out, *key);
}

void KeyDecoder::finishSs3(uint8_t final, std::vector<KeyEvent>& out) {
  const Params p = paramLength_ <= kMaxParams ? parseParams(params_, paramLength_) : Params{{}, 0, false};
  reset();
  if (!p.usable || p.count > 1) return;
  const int modifiers = modifierBits(p.at(0, 1));
  std::optional<Key> key;
  if (final >= 'a' && final <= 'd') {
    // rxvt: Ctrl with the arrows.
    constexpr std::array<uint8_t, 4> kArrows{scan::Up, scan::Down, scan::Right, scan::Left};
    key = navigation(kArrows[final - 'a'], modifiers | kCtrl);
  } else if (auto k = letterKey(final, modifiers)) {
    key = k;
  } else if (modifiers == 0) {
    key = keypadKey(final);
  }
  if (key) emit(out, *key);
}

}  // namespace spiel::term
