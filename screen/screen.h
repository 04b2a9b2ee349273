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

// Why the Screen stopped serving the game. Once stopped, every operation is a
// no-op and line input returns at once, so the game runs out quickly.
enum class StopReason : uint8_t {
  Running,
  Ended,        // endProgram: exit status 0
  Interrupted,  // Ctrl+C / Ctrl+Break in line input, then a key: exit status 0
  Closed,       // the player closed the window or terminal: exit status 0
  InputEnded,   // the host has no more keys (a script ran out)
};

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

  // Keyboard side.
  int16_t inputInteger(std::string_view prompt);
  std::string inputText(std::string_view prompt);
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
  const KeyQueue& keys() const { return keys_; }

  // Grid operations below the print calls; used by the line editor.
  // None of them presents.
  void putChar(uint8_t ch);       // printing rule: pending line end first, then place and advance
  void lineEnd();                 // next row, scrolling rows 1..24 at the bottom
  void placeChar(int row, int column, uint8_t ch);  // draws one cell, cursor unchanged
  void setCursor(int row, int column) { display_.cursor = Cursor{row, column}; }
  uint64_t scrollCount() const { return display_.scrolls; }
  void beep();
  // Presents the display; false once the Screen has stopped.
  bool present();
  // Blocks until the queue holds a key; false once the Screen has stopped.
  bool waitForKey();
  std::optional<Key> takeKey();
  void discardKeys() { keys_.clear(); }
  void setTyping(bool typing, bool insertMode);

 private:
  void printItem(std::string_view text);
  void switchMode(DisplayMode mode);
  void clearPage();
  void scrollTextArea();
  void printRun(std::string_view text);
  void prompt(std::string_view text);
  void redo(std::string_view word);
  std::string readLine();  // the line editor; empty when stopped
  void interrupt();
  void stop(StopReason reason);

  Host& host_;
  Display display_;
  KeyQueue keys_;
  FillStack fillStack_;
  StopReason stop_ = StopReason::Running;
};

}  // namespace spiel
