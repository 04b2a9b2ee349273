// The line editor on arbitrary key sequences, from any start cell in any mode.
// After every key: the line holds at most 255 characters, the editing position
// lies inside it, the cursor stands on the grid where that position is echoed,
// the grid shows the line, and the key did what the line editor's key rules say.
//
// Input: a mode byte, a start row byte, a start column byte, then keys: a zero
// byte and the next byte form an extended key (so "\0\0" is Ctrl+Break), any
// other byte is an ordinary key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "screen/line_editor.h"
#include "screen/text_grid.h"
#include "tests/fuzz/display_checks.h"

namespace spiel {
namespace {

using fuzz::at;
using fuzz::fail;

// The checks below compare a great deal; guiding the search by those comparisons
// would only slow it, so they take no coverage of their own.
#define SPIEL_FUZZ_UNGUIDED __attribute__((no_sanitize("coverage")))

bool printable(Key key) { return !key.isExtended() && key.code >= 0x20 && key.code != 0x7F; }

bool isExtendedKey(Key key, uint8_t scanCode) { return key.isExtended() && key.scan == scanCode; }

// The keys that switch insert mode off; the others leave it as it was, or switch it (Ins).
bool switchesInsertOff(Key key) {
  if (key.isExtended()) {
    return key.scan == scan::Left || key.scan == scan::Right || key.scan == scan::CtrlLeft ||
           key.scan == scan::CtrlRight || key.scan == scan::Home || key.scan == scan::End ||
           key.scan == scan::CtrlEnd;
  }
  return key.code == kEsc || key.code == kEnter;
}

bool beepsOnly(Key key) {
  if (key.isExtended()) {
    return key.scan == scan::Up || key.scan == scan::Down || key.scan == scan::CtrlHome ||
           (key.scan >= scan::F1 && key.scan <= scan::F10);
  }
  return key.code < 0x20 && key.code != kEnter && key.code != kBackspace && key.code != kTab &&
         key.code != kEsc && key.code != kInterrupt;
}

// One line being edited, with where it began on the grid.
struct Line {
  explicit Line(Display& d) : editor(d), start(d.cursor()), scrolls(d.scrolls()) {}
  LineEditor editor;
  Cursor start;      // the cell of its first character when it began
  uint64_t scrolls;  // the display's scroll count then

  bool onRow25() const { return start.row > kTextAreaRows; }

  // Where the character at `index` is echoed now. A line begun on the text
  // area: every scroll since the start moved it up a row. A line begun on row
  // 25, which never scrolls, keeps its first row there, and its later rows
  // follow each other from `secondRow` on.
  Cursor cellOf(const Display& d, size_t index, int secondRow) const {
    const int columns = d.columns();
    const int linear = start.column - 1 + static_cast<int>(index);
    const int lineRow = linear / columns;
    int row = start.row - static_cast<int>(d.scrolls() - scrolls) + lineRow;
    if (onRow25()) row = lineRow == 0 ? start.row : secondRow + lineRow - 1;
    return Cursor{row, linear % columns + 1};
  }
};

// What is wrong with the grid and the cursor for the line laid out from
// `secondRow` (see Line::cellOf); empty when nothing is.
SPIEL_FUZZ_UNGUIDED std::string gridProblem(const Display& d, const Line& line, int secondRow) {
  const std::string& text = line.editor.text();
  for (size_t i = 0; i < text.size(); ++i) {
    const Cursor cell = line.cellOf(d, i, secondRow);
    const bool onItsRow25 = line.onRow25() && cell.row == kRows;
    if (cell.row < 1 || (cell.row > kTextAreaRows && !onItsRow25)) return "the line left the text area" + at(cell.row, cell.column);
    const CellChar shown = d.cell(cell.row, cell.column);
    if (!shown.shows || shown.ch != static_cast<uint8_t>(text[i])) {
      return "character " + std::to_string(i) + " of the line is not shown" + at(cell.row, cell.column);
    }
  }
  // The cursor stands on the position's cell; at the end of a line that fills
  // its last row, just past that row's last column.
  const size_t position = line.editor.position();
  Cursor want = line.cellOf(d, position, secondRow);
  if (position > 0 && position == text.size() && want.column == 1) {
    want = line.cellOf(d, position - 1, secondRow);
    ++want.column;
  }
  if (d.cursor().row != want.row || d.cursor().column != want.column) {
    return "cursor" + at(d.cursor().row, d.cursor().column) + ", expected" + at(want.row, want.column);
  }
  return {};
}

SPIEL_FUZZ_UNGUIDED void checkGrid(const Display& d, const Line& line, const char* key) {
  if (const std::string problem = fuzz::checkCursor(d); !problem.empty()) fail(std::string(key) + ": " + problem);
  if (!line.onRow25()) {
    if (const std::string problem = gridProblem(d, line, 0); !problem.empty()) fail(std::string(key) + ": " + problem);
    return;
  }
  // Where the later rows of a line from row 25 are depends on how often it
  // was echoed across its first row's end; some row of the text area must fit.
  for (int secondRow = kTextAreaRows; secondRow >= 1; --secondRow) {
    if (gridProblem(d, line, secondRow).empty()) return;
  }
  fail(std::string(key) + ": from row 25, with the rest from row 24: " + gridProblem(d, line, kTextAreaRows));
}

// What the table of keys fixes about text, position, insert switch and beeps.
SPIEL_FUZZ_UNGUIDED void checkEffect(Key key, EditOutcome outcome, const std::string& before, size_t position,
                                     bool insert, uint32_t beeps, const LineEditor& editor, uint32_t beepsNow) {
  const std::string& text = editor.text();
  const auto expect = [&](bool holds, const char* what) {
    if (!holds) {
      fail(std::string("key ") + std::to_string(key.code) + "/" + std::to_string(key.scan) + " at position " +
           std::to_string(position) + " of " + std::to_string(before.size()) + ": " + what);
    }
  };
  expect(text.size() <= kMaxLineLength, "the line grew beyond 255 characters");
  expect(editor.position() <= text.size(), "the position left the line");
  const bool interrupt = key == Key::ordinary(kInterrupt) || isExtendedKey(key, scan::Break);
  expect((outcome == EditOutcome::Interrupt) == interrupt, "only Ctrl+C and Ctrl+Break interrupt");
  expect((outcome == EditOutcome::Done) == (key == Key::ordinary(kEnter)), "only Enter ends the line");
  if (switchesInsertOff(key)) expect(!editor.insertMode(), "insert mode stayed on");
  if (!interrupt && !switchesInsertOff(key) && !isExtendedKey(key, scan::Ins)) {
    expect(editor.insertMode() == insert, "the key switched insert mode");
  }
  if (printable(key)) {
    if (before.size() == kMaxLineLength && (insert || position == before.size())) {
      expect(text == before && beepsNow == beeps + 1, "a 256th character did not just beep");
    } else {
      expect(editor.position() == position + 1 && text[position] == static_cast<char>(key.code),
             "a typed character is not at its place");
      expect(text.size() == before.size() + ((insert || position == before.size()) ? 1 : 0),
             "typing changed the length wrongly");
    }
  } else if (beepsOnly(key)) {
    expect(text == before && editor.position() == position && beepsNow == beeps + 1, "the key did not just beep");
  } else if (key == Key::ordinary(kEsc)) {
    expect(text.empty() && editor.position() == 0, "Esc left text");
  } else if (key == Key::ordinary(kEnter)) {
    expect(text == before && editor.position() == text.size(), "Enter changed the line or left the position");
  } else if (isExtendedKey(key, scan::Home)) {
    expect(text == before && editor.position() == 0, "Home");
  } else if (isExtendedKey(key, scan::End)) {
    expect(text == before && editor.position() == text.size(), "End");
  } else if (isExtendedKey(key, scan::Ins)) {
    expect(text == before && editor.insertMode() != insert, "Ins did not switch insert mode");
  } else if (isExtendedKey(key, scan::Left)) {
    expect(text == before && editor.position() == (position > 0 ? position - 1 : 0), "Left");
  } else if (isExtendedKey(key, scan::Right)) {
    const bool grew = position == before.size() && before.size() < kMaxLineLength;
    expect(grew ? text == before + " " && editor.position() == position + 1
                : text == before && editor.position() == std::min(position + 1, before.size()),
           "Right did not move on or add a blank at the end");
  } else if (isExtendedKey(key, scan::CtrlEnd)) {
    expect(text == before.substr(0, position), "Ctrl+End did not erase to the end");
  } else if (isExtendedKey(key, scan::Del)) {
    expect(position < before.size() ? text == before.substr(0, position) + before.substr(position + 1) : text == before,
           "Del did not delete under the position");
  } else if (key == Key::ordinary(kBackspace)) {
    const size_t gone = position > 0 ? position - 1 : 0;
    expect(before.empty() ? text.empty() : text == before.substr(0, gone) + before.substr(gone + 1),
           "Backspace did not delete left of the position");
  } else if (key == Key::ordinary(kTab)) {
    expect(editor.position() % 8 == 0 || text == before, "Tab did not stop at a multiple of 8");
  }
}

}  // namespace
}  // namespace spiel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace spiel;
  if (size < 3) return 0;
  const DisplayMode modes[] = {DisplayMode::Text, DisplayMode::Mode9, DisplayMode::Mode1};
  Display display(modes[data[0] % 3]);
  const int columns = display.columns();
  display.setCursor(Cursor{1 + data[1] % kRows, 1 + data[2] % (columns + 1)});

  auto line = std::make_unique<Line>(display);
  uint32_t beeps = 0;
  for (size_t i = 3; i < size; ++i) {
    Key key = Key::ordinary(data[i]);
    if (data[i] == 0) key = Key::extended(i + 1 < size ? data[++i] : uint8_t{0});
    const std::string before = line->editor.text();
    const size_t position = line->editor.position();
    const bool insert = line->editor.insertMode();
    const EditOutcome outcome = line->editor.handleKey(key);
    const uint32_t beepsNow = beeps + (line->editor.beeped() ? 1 : 0);
    checkEffect(key, outcome, before, position, insert, beeps, line->editor, beepsNow);
    beeps = beepsNow;
    checkGrid(display, *line, "after a key");
    if (outcome != EditOutcome::Editing) {
      // As line input does: a line end, and the next line starts there.
      {
        PageWrite write(display);
        lineEnd(write);
      }
      line = std::make_unique<Line>(display);
    }
  }
  fuzz::checkDisplay(display, "after the keys");
  return 0;
}
