// The text side of the Screen: modes, the grid with its cursor, printing.
#include "screen/screen.h"

#include <algorithm>

#include "screen/number_format.h"
#include "screen/page_write.h"
#include "screen/text_grid.h"

namespace spiel {

// Printing, drawing, mode and colour changes write into display_ and then call present(). That
// compares the page with shown_: an unchanged page adds to heldTicks_, while a changed one goes to
// the host after releaseHeld() has passed those ticks on. Moving the cursor presents nothing by
// itself. When the host refuses a page or a hold, stop() runs and these operations return at once
// from then on. The constructor presents nothing either, which leaves shown_ empty, so the first
// present() reaches the host.
Screen::Screen(Host& host) : host_(host) { switchMode(DisplayMode::Text); }

void Screen::switchMode(DisplayMode mode) {
  PageWrite write(display_);
  write.setMode(mode);
  write.clear();
  write.setCursor(Cursor{});
}

void Screen::clearPage() {
  PageWrite write(display_);
  write.clear();
  write.setCursor(Cursor{});
}

void Screen::clearScreen() {
  if (!running()) return;
  clearPage();
  present();
}

void Screen::locate(int16_t row, int16_t column) {
  if (!running()) return;
  // The game only places the cursor inside the grid; anything else is held at its edge.
  display_.setCursor(Cursor{std::clamp<int>(row, 1, kRows), std::clamp<int>(column, 1, display_.columns())});
}

void Screen::printText(std::string_view text) {
  if (!running()) return;
  {
    // The block ends this PageWrite before present() reads the display's versions.
    PageWrite write(display_);
    printKeptTogether(write, text);
  }
  present();
}

void Screen::printLine(std::string_view text) {
  if (!running()) return;
  {
    PageWrite write(display_);
    printKeptTogether(write, text);
    // Text and line end share one write and one present(), so a printed line takes one tick.
    lineEnd(write);
  }
  present();
}

void Screen::printInteger(int16_t value) { printText(formatInteger(value)); }

void Screen::printSingle(float value) { printText(formatSingle(value)); }

void Screen::setGraphicsMode(int16_t mode) {
  if (!running()) return;
  DisplayMode wanted;
  if (mode == 9) {
    wanted = DisplayMode::Mode9;
  } else if (mode == 1) {
    wanted = DisplayMode::Mode1;
  } else {
    return;  // the game knows only these two graphics modes
  }
  // Asking for the current mode keeps the page and cursor and takes no tick; switchMode would
  // clear the page.
  if (display_.mode() == wanted) return;
  switchMode(wanted);
  present();
}

void Screen::setBackgroundColour(int16_t colour) {
  if (!running()) return;
  // Clamped before the cast, because -1 would otherwise wrap to 255; 20 becomes 15.
  PageWrite(display_).setPaletteEntry(0, static_cast<uint8_t>(std::clamp<int16_t>(colour, 0, 15)));
  present();
}

void Screen::endProgram() { stop(StopReason::Ended); }

void Screen::describe(std::string_view words) {
  // After the still ticks of the page the words describe.
  if (releaseHeld()) host_.describe(words);
}

void Screen::stop(StopReason reason) {
  if (!running()) return;
  // The page's last still ticks are the host's before it hears of the end.
  if (reason != StopReason::Closed) releaseHeld();
  // releaseHeld() stops the Screen as Closed when the host refuses the hold. Without this second
  // test the host would hear of two ends.
  if (!running()) return;
  stop_ = reason;
  // The host gets the page as the program left it, so this comes before the mode switch that
  // clears it.
  host_.end(display_, reason);
  // The start-up text mode comes back, empty, as the program leaves.
  if (display_.mode() != DisplayMode::Text) switchMode(DisplayMode::Text);
}

Screen::Shown Screen::shownOf(const Display& d) {
  return Shown{d.pictureVersion(), d.cellVersion(), d.cursor(), d.typing(), d.insertMode()};
}

bool Screen::present() {
  if (!running()) return false;
  const Shown now = shownOf(display_);
  // Three more presents of the same page bring heldTicks_ to 3 and reach the host as one hold of 3
  // ticks.
  if (shown_ == now) {
    ++heldTicks_;
    return true;
  }
  if (!releaseHeld()) return false;
  shown_ = now;
  if (!host_.present(display_, keys_)) {
    stop(StopReason::Closed);
    return false;
  }
  return true;
}

bool Screen::releaseHeld() {
  if (heldTicks_ == 0) return running();
  const int ticks = heldTicks_;
  heldTicks_ = 0;
  if (!host_.hold(display_, ticks, keys_)) {
    stop(StopReason::Closed);
    return false;
  }
  return true;
}

bool Screen::waitForKey() {
  if (!releaseHeld()) return false;
  // The queue is tested again after each wait, so a wait that brings no key just repeats; stop()
  // ends the loop.
  while (running() && keys_.empty()) {
    if (!host_.waitForKeys(display_, keys_)) stop(StopReason::InputEnded);
  }
  return running();
}

std::optional<Key> Screen::takeKey() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void Screen::beep() {
  display_.countBeep();
  host_.beep();
}

void Screen::setTyping(bool typing, bool insertMode) { display_.setTyping(typing, insertMode); }

TimeOfDay Screen::timeOfDay() { return host_.timeOfDay(); }

void Screen::drawLine(float x1, float y1, float x2, float y2, int16_t colour) {
  if (!running()) return;
  drawLinePixels(display_, x1, y1, x2, y2, colour);
  present();
}

void Screen::drawBox(float x1, float y1, float x2, float y2, int16_t colour) {
  if (!running()) return;
  drawBoxPixels(display_, x1, y1, x2, y2, colour);
  present();
}

void Screen::drawCircle(float cx, float cy, float radius, int16_t colour) {
  if (!running()) return;
  drawCirclePixels(display_, cx, cy, radius, colour);
  present();
}

void Screen::floodFill(float x, float y, int16_t paintColour, std::optional<int16_t> borderColour) {
  if (!running()) return;
  // Without a border colour, the paint colour itself is the border.
  floodFillPixels(display_, x, y, paintColour, borderColour.value_or(paintColour), fillStack_);
  present();
}

}  // namespace spiel
