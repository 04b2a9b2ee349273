// The line editor driven by key sequences: the typed text, the editing
// position, the cursor and what the grid shows.
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "host/scripted/capture.h"
#include "screen/cp437_literal.h"
#include "screen/text_grid.h"
#include "tests/game_support.h"

namespace spiel {
namespace {

// Scripted key strings run through a LineEditor on an in-memory display, and the tests compare the
// resulting text, position, beeps, insert switch, cursor and cells. The helper builds a new editor
// for each typed line but keeps the display, so the grid and cursor can still be read after the
// editor is gone. Beeps add up over repeated calls on one helper, which is why each scenario
// starts with a new one.
struct Editing {
  Display display{DisplayMode::Text};
  EditOutcome last = EditOutcome::Editing;

  // Starts a line at (row, column) and types the keys (script escapes).
  std::string type(int row, int column, std::string_view keys) {
    // The cursor must be set before the editor exists, because the constructor takes the line's
    // first row and column from it.
    display.setCursor(Cursor{row, column});
    LineEditor editor(display);
    for (Key key : keysOf(keys)) {
      last = editor.handleKey(key);
      // handleKey clears the beep flag at the start of each key, so it has to be read after every
      // key to be counted.
      if (editor.beeped()) ++beeps;
    }
    // The editor is local to this call, so its state is copied out before it is destroyed.
    position = editor.position();
    insert = editor.insertMode();
    return editor.text();
  }
  // Grid rows count from 1, while the row texts are indexed from 0.
  std::string row(int r) const { return rowTexts(display)[static_cast<size_t>(r - 1)]; }
  size_t position = 0;
  bool insert = false;
  uint32_t beeps = 0;
};

struct EditCase {
  const char* name;
  const char* keys;
  std::string_view text;
  size_t position;
  uint32_t beeps;
  bool insert = false;  // the insert switch after the keys
};

TEST(LineEditor, KeysChangeTextAndPosition) {
  // The longest script, traced: Del removes a, Right moves past b and switches insert off, Ins
  // switches it on again, backspace removes b, and Tab at position 0 inserts eight blanks before
  // cdef.
  const EditCase cases[] = {
      {"typing appends", "abc", "abc", 3, 0},
      {"overwrite is the default", "abc\\k{Left}\\k{Left}X", "aXc", 2, 0},
      {"insert mode inserts", "abc\\k{Home}\\k{Ins}XY", "XYabc", 2, 0, true},
      {"a move switches insert off", "abc\\k{Home}\\k{Ins}\\k{Right}X", "aXc", 2, 0},
      {"backspace deletes to the left", "abc\\b", "ab", 2, 0},
      {"backspace at the start deletes under", "abc\\k{Home}\\b", "bc", 0, 0},
      {"backspace on an empty line does nothing", "\\b", "", 0, 0},
      {"del deletes under", "abc\\k{Home}\\k{Right}\\k{Del}", "ac", 1, 0},
      {"del at the end does nothing", "abc\\k{Del}", "abc", 3, 0},
      {"right at the end adds a blank", "ab\\k{Right}\\k{Right}", "ab  ", 4, 0},
      {"left at the start does nothing", "\\k{Left}a", "a", 1, 0},
      {"home and end", "abc\\k{Home}X\\k{End}Y", "XbcY", 4, 0},
      {"ctrl+left to the previous word", "foo bar-baz\\k{CtrlLeft}", "foo bar-baz", 8, 0},
      {"ctrl+left twice", "foo bar-baz\\k{CtrlLeft}\\k{CtrlLeft}", "foo bar-baz", 4, 0},
      {"ctrl+right to the next word", "foo bar\\k{Home}\\k{CtrlRight}", "foo bar", 4, 0},
      {"ctrl+right without a next word stays", "foo\\k{Home}\\k{CtrlRight}", "foo", 0, 0},
      {"umlauts are word breaks", "a\\x84b\\k{CtrlLeft}", u8"aäb"_cp437, 2, 0},
      {"ctrl+end erases to the end", "abcdef\\k{Left}\\k{Left}\\k{Left}\\k{CtrlEnd}", "abc", 3, 0},
      {"ctrl+end switches insert off", "abcdef\\k{Left}\\k{Ins}\\k{CtrlEnd}", "abcde", 5, 0},
      {"backspace, del and tab keep insert on", "abcdef\\k{Home}\\k{Ins}\\k{Del}\\k{Right}\\k{Ins}\\b\\t",
       "        cdef", 8, 0, true},
      {"esc erases the line", "abc\\e", "", 0, 0},
      {"tab to the next multiple of eight", "ab\\t", "ab      ", 8, 0},
      {"tab from the start types eight", "\\tx", "        x", 9, 0},
      {"tab overwrites in overwrite mode", "abcdefghij\\k{Home}\\t", "        ij", 8, 0},
      {"up and down beep", "a\\k{Up}\\k{Down}", "a", 1, 2},
      {"ctrl+home and function keys beep", "a\\k{CtrlHome}\\k{F1}", "a", 1, 2},
      {"control keys beep", "a\\x01\\x7F", "a", 1, 2},
      {"enter puts the position at the end", "abc\\k{Home}\\r", "abc", 3, 0},
  };
  for (const EditCase& c : cases) {
    Editing e;
    const std::string text = e.type(5, 1, c.keys);
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(e.position, c.position) << c.name << ": got position " << e.position << ", expected "
                                      << c.position;
    EXPECT_EQ(e.beeps, c.beeps) << c.name;
    EXPECT_EQ(e.insert, c.insert) << c.name << ": insert mode";
  }
}

TEST(LineEditor, EchoShowsTheLineAfterEveryEdit) {
  Editing e;
  // Del leaves ello at position 0 and J is inserted before it, so the position is 1 and the cursor
  // stands in column 10 + 1 = 11.
  e.type(3, 10, "hello\\k{Home}\\k{Del}\\k{Ins}J");
  EXPECT_EQ(e.row(3).substr(9, 7), "Jello  ");
  EXPECT_EQ(e.display.cursor().column, 11);
  EXPECT_TRUE(e.insert);

  Editing erased;
  // Ctrl+End at position 1 must blank the cells of bcdef as well as shorten the text.
  erased.type(3, 1, "abcdef\\k{Home}\\k{Right}\\k{CtrlEnd}");
  EXPECT_EQ(erased.row(3).substr(0, 6), "a     ");
}

TEST(LineEditor, LineIsAtMost255Characters) {
  Editing e;
  const std::string full(255, 'a');
  EXPECT_EQ(e.type(1, 1, full + "b"), full);
  EXPECT_EQ(e.beeps, 1u);

  Editing right;
  // Right at the end types a blank, so it meets the same length limit as a printable key.
  EXPECT_EQ(right.type(1, 1, full + "\\k{Right}"), full);
  EXPECT_EQ(right.beeps, 1u);

  Editing inserting;
  // With insert on, a key in the middle would also lengthen the line, so it is refused; in
  // overwrite mode it would replace a character.
  EXPECT_EQ(inserting.type(1, 1, full + "\\k{Home}\\k{Ins}x"), full);
  EXPECT_EQ(inserting.beeps, 1u);

  // Tab beeps only when its blanks would make the line too long.
  Editing tab;
  // Position 250 needs 6 blanks to reach 256, one more than fits. Tab checks the whole length
  // first, so none of them is typed.
  const std::string almost(250, 'a');
  EXPECT_EQ(tab.type(1, 1, almost + "\\t"), almost);
  EXPECT_EQ(tab.beeps, 1u);
  Editing tabOver;
  // Overwriting positions 0 to 7 leaves the length at 250, so the limit is not reached.
  EXPECT_EQ(tabOver.type(1, 1, almost + "\\k{Home}\\t"), "        " + std::string(242, 'a'));
  EXPECT_EQ(tabOver.beeps, 0u);
}

TEST(LineEditor, WrapsAndScrollsLikePrintedText) {
  Editing e;
  // Ten characters from row 24, column 75: the sixth starts a new row, which scrolls.
  e.type(24, 75, "0123456789");
  // Columns 75 to 80 take 0 to 5. Printing 6 then takes the line end, whose scroll lifts that part
  // from row 24 to row 23.
  EXPECT_EQ(e.row(23).substr(74), "012345");
  EXPECT_EQ(e.row(24).substr(0, 5), "6789 ");
  EXPECT_EQ(e.display.cursor().row, 24);
  EXPECT_EQ(e.display.cursor().column, 5);

  // Editing after the scroll still lands on the right cells.
  Editing back;
  // X lands on row 23 only because the editor moved its stored first row up with the scroll.
  back.type(24, 75, "0123456789\\k{Home}X\\k{End}\\b");
  EXPECT_EQ(back.row(23).substr(74), "X12345");
  EXPECT_EQ(back.row(24).substr(0, 5), "678  ");
}

TEST(LineEditor, ALineFromRow25GoesOnFromRow24) {
  // Row 25 never scrolls: the line end after its last column scrolls the text
  // area and goes on from row 24, and the line's first part stays on row 25.
  Editing e;
  e.type(25, 75, "0123456789");
  EXPECT_EQ(e.row(25).substr(74), "012345");
  EXPECT_EQ(e.row(24).substr(0, 5), "6789 ");
  EXPECT_EQ(e.display.cursor().row, 24);
  EXPECT_EQ(e.display.cursor().column, 5);

  // Editing after the scroll lands on the cells that show the line.
  Editing back;
  back.type(25, 75, "0123456789\\k{Home}X\\k{End}\\b");
  EXPECT_EQ(back.row(25).substr(74), "X12345");
  EXPECT_EQ(back.row(24).substr(0, 5), "678  ");
  EXPECT_EQ(back.display.cursor().row, 24);
  // Nine characters remain, so the cursor's offset is 74 + 9 = 83, which is column 4 of the second
  // row.
  EXPECT_EQ(back.display.cursor().column, 4);

  // 255 characters: 6 on row 25, the rest from row 24 on; each further row's
  // line end scrolls the earlier ones up.
  Editing full;
  full.type(25, 75, std::string(6, 'a') + std::string(80, 'b') + std::string(80, 'c') + std::string(80, 'd') +
                        std::string(9, 'e'));
  EXPECT_EQ(full.row(25).substr(74), "aaaaaa");
  // The b row was printed on row 24 and lifted by the three line ends after it, to row 21.
  EXPECT_EQ(full.row(21), std::string(80, 'b'));
  EXPECT_EQ(full.row(22), std::string(80, 'c'));
  EXPECT_EQ(full.row(23), std::string(80, 'd'));
  EXPECT_EQ(full.row(24).substr(0, 10), "eeeeeeeee ");
}

TEST(LineEditor, LineFillingItsRowWaitsPastTheLastColumn) {
  Editing e;
  e.type(2, 71, "0123456789");
  EXPECT_EQ(e.display.cursor().row, 2);
  // Columns 71 to 80 are full, and the cursor waits in column 81 instead of wrapping at once.
  EXPECT_EQ(e.display.cursor().column, 81);
  {
    PageWrite write(e.display);
    lineEnd(write);
  }
  // Had the cursor already wrapped to row 3, this line end would have moved it to row 4.
  EXPECT_EQ(e.display.cursor().row, 3) << "a line end then moves down exactly once";
}

TEST(LineEditor, CtrlCAndCtrlBreakInterrupt) {
  Editing c;
  // Home first moves the position to 0, so column 3 shows that the interrupt itself puts it back
  // at the end. It must be the last key, since only the last outcome is kept.
  c.type(1, 1, "ab\\k{Home}\\c");
  EXPECT_EQ(c.last, EditOutcome::Interrupt);
  EXPECT_EQ(c.display.cursor().column, 3) << "the cursor stands after the typed text";

  Editing brk;
  LineEditor editor(brk.display);
  // Ctrl+Break arrives as an extended key and takes a different branch from Ctrl+C; here it
  // interrupts a line that is still empty.
  EXPECT_EQ(editor.handleKey(Key::extended(scan::Break)), EditOutcome::Interrupt);
}

}  // namespace
}  // namespace spiel
