// The terminal's key bytes: UTF-8 characters, control bytes, and the CSI and
// SS3 sequences of cursor and function keys (xterm, VT220, rxvt and the Linux
// console forms), named as the PC keyboard's keys.
#include "host/terminal/keys/key_decoder.h"

#include <algorithm>
#include <string_view>

#include "host/terminal/keys/terminal_keys.h"
#include "screen/utf8.h"

namespace spiel::term {
namespace {

void emit(std::vector<KeyEvent>& out, KeyEntry entry) {
  switch (entry.kind) {
    case KeyEntry::Kind::Key: out.push_back({KeyEventKind::Key, entry.key}); break;
    case KeyEntry::Kind::Beep: out.push_back({KeyEventKind::Refused, {}}); break;
    case KeyEntry::Kind::Paste: out.push_back({KeyEventKind::Paste, {}}); break;
    case KeyEntry::Kind::Nothing: break;
  }
}
void emit(std::vector<KeyEvent>& out, std::optional<KeyInput> key) {
  if (key) emit(out, pcKeyEntry(*key));
}
void refuse(std::vector<KeyEvent>& out) { out.push_back({KeyEventKind::Refused, {}}); }

// The end of a bracketed paste.
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr int kPasteStartNumber = 200;
constexpr int kMouseReportBytes = 3;
constexpr uint8_t kBell = 0x07, kCtrlZ = 0x1A;

bool opensString(uint8_t b) { return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X'; }

}  // namespace

void KeyDecoder::reset() {
  state_ = State::Ground;
  paramLength_ = 0;
  intermediate_ = false;
  continuationsLeft_ = 0;
  endMarkerLength_ = 0;
  mouseBytesLeft_ = 0;
}

void KeyDecoder::feed(std::span<const uint8_t> bytes, uint64_t nowMs, std::vector<KeyEvent>& out) {
  if (bytes.empty()) return;
  expire(nowMs, out);
  for (uint8_t b : bytes) step(b, out);
  lastByteMs_ = nowMs;
}

void KeyDecoder::expire(uint64_t nowMs, std::vector<KeyEvent>& out) {
  if (deadline() && nowMs >= *deadline()) settle(out);
}

std::optional<uint64_t> KeyDecoder::deadline() const {
  if (state_ == State::Ground && !pasting_) return std::nullopt;
  return lastByteMs_ + kEscTimeoutMs;
}

// Nothing more came: what was typed was a key of its own, or a broken sequence.
void KeyDecoder::settle(std::vector<KeyEvent>& out) {
  const bool bareIntroducer = paramLength_ == 0 && !intermediate_;
  switch (state_) {
    case State::Ground: break;
    case State::Esc: emit(out, byteKey(kEsc, false)); break;
    case State::Csi:
    case State::Ss3:
      // Alt with '[' or 'O' sends just these two bytes.
      if (bareIntroducer) emit(out, byteKey(state_ == State::Csi ? '[' : 'O', true));
      break;
    case State::String:
      // Nothing followed: Alt with the string's introducer (Alt+Shift+P sends ESC P).
      if (paramLength_ == 0) emit(out, byteKey(stringIntroducer_, true));
      break;
    case State::PasteEnd:
      for (size_t i = 0; i < endMarkerLength_; ++i) typeCharacter(static_cast<uint8_t>(kPasteEnd[i]), out);
      break;
    case State::LinuxFunction:
    case State::Mouse:
    case State::StringEsc: break;
    case State::Utf8: refuse(out); break;
  }
  reset();
  pasting_ = false;
}

void KeyDecoder::startUtf8(char32_t leadBits, int continuations, char32_t minimum) {
  state_ = State::Utf8;
  codePoint_ = leadBits;
  continuationsLeft_ = continuations;
  minimum_ = minimum;  // anything smaller is an overlong form
}

void KeyDecoder::typeCharacter(char32_t ch, std::vector<KeyEvent>& out) {
  emit(out, pasting_ ? pasteTyping_.type(ch) : pcKeyEntry(KeyInput::typed(ch)));
}

// The first byte of a key, or of a character of a paste.
void KeyDecoder::ground(uint8_t b, std::vector<KeyEvent>& out) {
  if (b == kEsc) {
    state_ = pasting_ ? State::PasteEnd : State::Esc;
    endMarkerLength_ = 1;
  } else if (pasting_ && b < 0x80) {
    typeCharacter(b, out);
  } else if (b == kCtrlZ) {
    out.push_back({KeyEventKind::Suspend, {}});
  } else if (b < 0x80) {
    emit(out, byteKey(b, false));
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

void KeyDecoder::afterEsc(uint8_t b, std::vector<KeyEvent>& out) {
  if (b == '[') {
    state_ = State::Csi;
  } else if (b == 'O') {
    state_ = State::Ss3;
  } else if (opensString(b)) {
    state_ = State::String;
    stringIntroducer_ = b;
  } else if (b == kEsc) {
    emit(out, byteKey(kEsc, false));  // Esc twice: the first is a key, the second may begin a sequence
  } else if (b < 0x80) {
    // Esc followed at once by another key: Alt sends that.
    reset();
    emit(out, byteKey(b, true));
  } else {
    // Alt with a character of the layout beyond ASCII: the PC names no such
    // key, so both are typed as they came.
    emit(out, byteKey(kEsc, false));
    reset();
    ground(b, out);
  }
}

void KeyDecoder::step(uint8_t b, std::vector<KeyEvent>& out) {
  switch (state_) {
    case State::Ground:
      ground(b, out);
      return;

    case State::Esc:
      afterEsc(b, out);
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
        if (b >= 'A' && b <= 'E') emit(out, named(functionKey(b - 'A' + 1), 0));
        reset();
      } else {
        reset();
        ground(b, out);
      }
      return;

    case State::Mouse:
      // The button and the two positions, each one byte of any value.
      if (--mouseBytesLeft_ == 0) reset();
      return;

    case State::String:
      if (b == kBell) {
        reset();
      } else if (b == kEsc) {
        state_ = State::StringEsc;
      } else {
        paramLength_ = std::min(paramLength_ + 1, kMaxParams);  // only whether anything came counts
      }
      return;

    case State::StringEsc:
      reset();
      // ST ends the string; any other byte means it was cut off, and the Esc
      // begins what follows.
      if (b != '\\') {
        state_ = State::Esc;
        afterEsc(b, out);
      }
      return;

    case State::PasteEnd:
      if (b == static_cast<uint8_t>(kPasteEnd[endMarkerLength_])) {
        if (++endMarkerLength_ == kPasteEnd.size()) {
          reset();
          pasting_ = false;
        }
        return;
      }
      {
        // Not the end: what came so far was pasted text.
        const size_t matched = endMarkerLength_;
        reset();
        for (size_t i = 0; i < matched; ++i) typeCharacter(static_cast<uint8_t>(kPasteEnd[i]), out);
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
      } else {
        typeCharacter(codePoint_, out);
      }
      return;
  }
}

void KeyDecoder::finishCsi(uint8_t final, std::vector<KeyEvent>& out) {
  const bool privateReply = paramLength_ > 0 && params_[0] == '?' && !intermediate_;
  const bool bare = paramLength_ == 0 && !intermediate_;
  const Params p = paramLength_ <= kMaxParams && !intermediate_ ? parseParams(params_, paramLength_)
                                                                : Params{{}, 0, false};
  reset();
  if (final == 'c' && privateReply) {
    out.push_back({KeyEventKind::DeviceAttributes, {}});
    return;
  }
  if (final == 'M' && bare) {
    state_ = State::Mouse;
    mouseBytesLeft_ = kMouseReportBytes;
    return;
  }
  if (!p.usable) return;
  switch (final) {
    case '~': {
      const int number = p.at(0, 0);
      if (number == kPasteStartNumber) {
        pasting_ = true;
        pasteTyping_ = TextTyping{};
        return;
      }
      emit(out, named(tildeKey(number), modifierBits(p.at(1, 1))));
      return;
    }
    case '^': if (p.count == 1) emit(out, named(tildeKey(p.at(0, 0)), kCtrl)); return;
    case '$': if (p.count == 1) emit(out, named(tildeKey(p.at(0, 0)), kShift)); return;
    case '@': if (p.count == 1) emit(out, named(tildeKey(p.at(0, 0)), kCtrl | kShift)); return;
    case 'Z': if (p.count <= 1) emit(out, named(KeyName::Tab, kShift | modifierBits(p.at(0, 1)))); return;
    default: break;
  }
  if (const auto arrow = rxvtArrow(final)) {
    if (p.count == 0) emit(out, named(arrow, kShift));
    return;
  }
  // ESC [ 1 ; m X, or the older ESC [ m X without the leading 1.
  if (p.count <= 1) emit(out, named(letterKeyName(final), modifierBits(p.at(0, 1))));
  else if (p.count == 2 && p.at(0, 1) == 1) emit(out, named(letterKeyName(final), modifierBits(p.at(1, 1))));
}

void KeyDecoder::finishSs3(uint8_t final, std::vector<KeyEvent>& out) {
  const Params p = paramLength_ <= kMaxParams ? parseParams(params_, paramLength_) : Params{{}, 0, false};
  reset();
  if (!p.usable || p.count > 1) return;
  const int modifiers = modifierBits(p.at(0, 1));
  if (const auto arrow = rxvtArrow(final)) {
    emit(out, named(arrow, modifiers | kCtrl));
  } else if (const auto name = letterKeyName(final)) {
    emit(out, named(name, modifiers));
  } else if (modifiers == 0) {
    emit(out, keypadKey(final));
  }
}

}  // namespace spiel::term
