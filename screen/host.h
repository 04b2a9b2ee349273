// The seam below the Screen: everything the game needs from the machine it runs on.
// Implemented by the window, terminal and scripted hosts; the game never sees one.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "screen/display.h"

namespace spiel {

// One key press. An ordinary key carries its code page 437 byte in `code`;
// an extended key has code 0 and the PC keyboard scan code in `scan`.
struct Key {
  uint8_t code = 0;
  uint8_t scan = 0;

  static constexpr Key ordinary(uint8_t c) { return Key{c, 0}; }
  static constexpr Key extended(uint8_t s) { return Key{0, s}; }
  constexpr bool isExtended() const { return code == 0; }
  friend constexpr bool operator==(Key, Key) = default;
};

// Scan codes of the extended keys the line editor knows.
namespace scan {
inline constexpr uint8_t Left = 0x4B, Right = 0x4D, Up = 0x48, Down = 0x50;
inline constexpr uint8_t Home = 0x47, End = 0x4F, Ins = 0x52, Del = 0x53;
inline constexpr uint8_t CtrlLeft = 0x73, CtrlRight = 0x74, CtrlEnd = 0x75, CtrlHome = 0x77;
inline constexpr uint8_t Break = 0x00;  // Ctrl+Break arrives as the extended key with scan code 0
inline constexpr uint8_t F1 = 0x3B, F10 = 0x44;  // F1..F10 are 0x3B..0x44
// Keys the line editor refuses, which the hosts still report as the PC does.
inline constexpr uint8_t PageUp = 0x49, PageDown = 0x51;
inline constexpr uint8_t CtrlUp = 0x8D, CtrlDown = 0x91, CtrlPageUp = 0x84, CtrlPageDown = 0x76;
inline constexpr uint8_t CtrlIns = 0x92, CtrlDel = 0x93;
inline constexpr uint8_t ShiftF1 = 0x54, CtrlF1 = 0x5E, AltF1 = 0x68;  // each the first of ten
// The enhanced (101-key) keyboard's own keys and combinations.
inline constexpr uint8_t F11 = 0x85, F12 = 0x86, ShiftF11 = 0x87, ShiftF12 = 0x88;
inline constexpr uint8_t CtrlF11 = 0x89, CtrlF12 = 0x8A, AltF11 = 0x8B, AltF12 = 0x8C;
inline constexpr uint8_t AltHome = 0x97, AltUp = 0x98, AltPageUp = 0x99, AltLeft = 0x9B;
inline constexpr uint8_t AltRight = 0x9D, AltEnd = 0x9F, AltDown = 0xA0, AltPageDown = 0xA1;
inline constexpr uint8_t AltIns = 0xA2, AltDel = 0xA3;
inline constexpr uint8_t AltEsc = 0x01, AltBackspace = 0x0E, AltEnter = 0x1C;
inline constexpr uint8_t ShiftTab = 0x0F, CtrlTab = 0x94, AltTab = 0xA5;
inline constexpr uint8_t Alt1 = 0x78;    // Alt+1..Alt+9 are 0x78..0x80, Alt+0 is 0x81
inline constexpr uint8_t Ctrl2 = 0x03;   // Ctrl+2 (Ctrl+@) has the character byte 0
}  // namespace scan

inline constexpr uint8_t kEnter = 0x0D, kBackspace = 0x08, kTab = 0x09, kEsc = 0x1B;
inline constexpr uint8_t kInterrupt = 0x03;  // Ctrl+C and Ctrl+Break

using KeyQueue = std::deque<Key>;

struct TimeOfDay {
  int hours = 0;       // 0..23
  int minutes = 0;     // 0..59
  int seconds = 0;     // 0..59
  int hundredths = 0;  // 0..99
};

// Why the Screen stopped serving the game, as its host is told at the end. Once
// stopped, every Screen operation is a no-op and line input returns at once, so
// the game runs out quickly.
enum class StopReason : uint8_t {
  Running,
  Ended,        // endProgram: exit status 0
  Interrupted,  // Ctrl+C / Ctrl+Break in line input, then a key: exit status 0
  Closed,       // the player closed the window or terminal: exit status 0
  InputEnded,   // the host has no more keys (a script ran out)
};

class Host {
 public:
  virtual ~Host() = default;
  // Shows the display as it is now, a page that differs from the one shown
  // before: one tick of the 60 Hz clock the game's time is counted in. Keys
  // pressed since the last call are appended to `keys`. Interactive hosts pace
  // this to one call a tick. Returns false when the player has closed the
  // program (the game then ends at once).
  virtual bool present(const Display& display, KeyQueue& keys) = 0;
  // The page presented last stood unchanged for `ticks` ticks more (a hint
  // printed again where it stands, the pause after an interrupt), as that many
  // presents of it would have: the host lets them pass at once, in one sleep.
  // Keys pressed meanwhile are appended to `keys`; they neither end nor stretch
  // the stretch. `display` is the Screen's display as it is now, which may
  // already hold the next page (the one the next present shows). Returns false
  // when the player has closed the program.
  virtual bool hold(const Display& display, int ticks, KeyQueue& keys) = 0;
  // Blocks until at least one key has been appended to `keys`. Returns false when
  // no key will ever come (script exhausted, window closed).
  virtual bool waitForKeys(const Display& display, KeyQueue& keys) = 0;
  virtual void beep() = 0;
  virtual TimeOfDay timeOfDay() = 0;
  // Words beside the picture: what the page shows that its text does not (the
  // symbols of a spin), as code page 437 text. A host with a reader (a screen
  // reader's log, a terminal playing as text) shows them; the others leave
  // them, and the page never changes for them.
  virtual void describe(std::string_view /*words*/) {}
  // The game has ended; `last` is the screen as it was when the end was called,
  // `why` says how it ended. Interactive hosts give the player's display back as
  // they found it.
  virtual void end(const Display& last, StopReason why) = 0;
};

}  // namespace spiel
