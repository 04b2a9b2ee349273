// Turns the bytes a terminal sends for key presses into the game's keys: its
// sequences and bytes become the PC keyboard's names (host/pc_keyboard.h),
// which decides the keys. The terminal's reports are taken out of the stream:
// mouse reports and control strings are dropped whole, and the answer to a
// device attributes request is an event of its own.
// Pure: the caller passes the bytes and the time they arrived, so the decoder
// never reads a clock and is tested and fuzzed without a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/pc_keyboard.h"
#include "screen/host.h"

namespace spiel::term {

enum class KeyEventKind : uint8_t {
  Key,      // `key` is one entry for the keyboard queue
  Refused,  // a typed character the game cannot take (no code page 437 byte, broken UTF-8): beep
  Suspend,  // Ctrl+Z: give the terminal back and stop the process
  Paste,    // Ctrl+V or Shift+Ins. A terminal pastes by itself (see below), so nothing is to do.
  // The terminal answered a Primary Device Attributes request (ESC [ c): its
  // reply ESC [ ? ... c. Every terminal answers that request in order and no
  // key sends the reply, so counting these tells how far the terminal has read
  // what was written to it.
  DeviceAttributes,
};

struct KeyEvent {
  KeyEventKind kind = KeyEventKind::Key;
  Key key{};
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// A lone Esc, or the start of a sequence that never completes, is settled once
// this much time has passed without a following byte. So is a paste: its text
// comes in one burst, and a paste whose end never arrives must not hold the keys.
inline constexpr uint64_t kEscTimeoutMs = 50;

// With bracketed paste on (the terminal guard turns it on with the screen), a
// pasted text arrives between ESC [ 200 ~ and ESC [ 201 ~, and the decoder types
// it character by character (line breaks as Enter, CR LF as one), so that its
// control bytes and escape sequences are no keys.

class KeyDecoder {
 public:
  // Decodes `bytes`, all read at `nowMs` (any monotonic origin, never
  // decreasing), appending what they complete to `out`. Whatever was pending for
  // kEscTimeoutMs or longer before these bytes is settled first.
  void feed(std::span<const uint8_t> bytes, uint64_t nowMs, std::vector<KeyEvent>& out);
  // Settles a pending Esc or partial sequence that has timed out by `nowMs`.
  void expire(uint64_t nowMs, std::vector<KeyEvent>& out);
  // When the pending input times out; empty when nothing is pending.
  std::optional<uint64_t> deadline() const;

 private:
  enum class State : uint8_t {
    Ground, Esc, Csi, Ss3, LinuxFunction, Utf8,
    Mouse,         // the three bytes of an X10 mouse report
    String,        // an OSC, DCS, APC, PM or SOS string, up to BEL or ST
    StringEsc,     // an Esc within that string: ST if a backslash follows
    PasteEnd,      // within a paste, the bytes of a possible end marker
  };

  void ground(uint8_t b, std::vector<KeyEvent>& out);
  void pasted(uint8_t b, std::vector<KeyEvent>& out);
  void afterEsc(uint8_t b, std::vector<KeyEvent>& out);
  void startUtf8(char32_t leadBits, int continuations, char32_t minimum);
  void step(uint8_t b, std::vector<KeyEvent>& out);
  void settle(std::vector<KeyEvent>& out);
  void finishCsi(uint8_t final, std::vector<KeyEvent>& out);
  void finishSs3(uint8_t final, std::vector<KeyEvent>& out);
  void typeCharacter(char32_t ch, std::vector<KeyEvent>& out);
  void reset();

  State state_ = State::Ground;
  // Between the markers of a bracketed paste; CR LF there is one line break.
  bool pasting_ = false;
  TextTyping pasteTyping_;
  size_t endMarkerLength_ = 0;  // bytes of ESC [ 2 0 1 ~ matched so far
  int mouseBytesLeft_ = 0;
  uint8_t stringIntroducer_ = 0;
  uint64_t lastByteMs_ = 0;
  // The parameter bytes of the escape sequence being read; longer ones are
  // only counted, and dropped with the sequence.
  static constexpr size_t kMaxParams = 16;
  uint8_t params_[kMaxParams] = {};
  size_t paramLength_ = 0;
  bool intermediate_ = false;
  // UTF-8 in progress.
  char32_t codePoint_ = 0;
  int continuationsLeft_ = 0;
  char32_t minimum_ = 0;
};

}  // namespace spiel::term
