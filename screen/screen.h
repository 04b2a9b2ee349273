// The one display-and-keyboard service of the game: text grid and printing,
// display modes, line input and key poll, and the drawing primitives.
// Every operation that writes the page is presented through the host at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/display.h"
#include "screen/host.h"
#include "screen/primitives.h"

namespace spiel {

class Screen {
 public:
  explicit Screen(Host& host);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Text side.
  void clearScreen();
  void locate(int16_t row, int16_t column);
  void printText(std::string_view text);
  void printLine(std::string_view text);
  void printInteger(int16_t value);
  void printSingle(float value);
  void setGraphicsMode(int16_t mode);
  void setBackgroundColour(int16_t colour);
  void endProgram();
  // Words beside the picture, for the host's reader; the page is left as it is.
  void describe(std::string_view words);

  // Keyboard side. Line input answers nothing once the Screen has stopped (the
  // program was ended or interrupted, or the player left): no answer was typed.
  [[nodiscard]] std::optional<int16_t> inputInteger(std::string_view prompt);
  [[nodiscard]] std::optional<std::string> inputText(std::string_view prompt);
  std::string pollKey();

  // Pixel side. Coordinates are single-precision values, rounded half to even.
  void drawLine(float x1, float y1, float x2, float y2, int16_t colour);
  void drawBox(float x1, float y1, float x2, float y2, int16_t colour);
  void drawCircle(float cx, float cy, float radius, int16_t colour);
  void floodFill(float x, float y, int16_t paintColour, std::optional<int16_t> borderColour = {});

  // The platform clock, for the reseed.
  TimeOfDay timeOfDay();

  bool running() const { return stop_ == StopReason::Running; }
  StopReason stopReason() const { return stop_; }
  const Display& display() const { return display_; }

 private:
  void switchMode(DisplayMode mode);
  void clearPage();
  void prompt(std::string_view text);
  void redo(std::string_view word);
  std::optional<std::string> readLine();  // the line editor
  void interrupt();
  void beep();
  void setTyping(bool typing, bool insertMode);
  // Presents the display, one tick; false once the Screen has stopped. A
  // present of a page that looks as the last one presented is only counted:
  // the run of them reaches the host as one hold, before the next change,
  // wait, key poll or end.
  bool present();
  bool releaseHeld();
  // Blocks until the queue holds a key; false once the Screen has stopped.
  bool waitForKey();
  std::optional<Key> takeKey();
  void stop(StopReason reason);

  Host& host_;
  Display display_;
  KeyQueue keys_;
  FillStack fillStack_;
  // What the host was last shown, and the ticks it has stood since.
  struct Shown {
    uint64_t pictureVersion = 0, cellVersion = 0;  // a new mode moves the picture's version
    Cursor cursor;
    bool typing = false, insertMode = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  static Shown shownOf(const Display& d);
  std::optional<Shown> shown_;
  int heldTicks_ = 0;
  StopReason stop_ = StopReason::Running;
};

}  // namespace spiel
