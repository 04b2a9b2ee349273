/*
 * Runs typingCursor over a table of displays, each given a cursor position and typing state, and
 * compares the bar returned, or its absence, with literal pixel values.
 */
#include "host/typing_cursor.h"

#include <gtest/gtest.h>

namespace spiel {
namespace {

Display mode9() { return Display(DisplayMode::Mode9); }
Display mode1() { return Display(DisplayMode::Mode1); }
Display textMode() { return Display(DisplayMode::Text); }

TEST(TypingCursor, Places) {
  struct Case {
    const char* name;
    Display display;
    int row, column;
    bool typing, insert;
    std::optional<CursorBar> expected;
  };
  // Text mode's cells are 14 lines high here, so row 2, column 3 gives x = 2 * 8 = 16 and y = 14 +
  // 14 - 1 - 2 = 25; insert mode drops the gap and takes half the cell, y = 14 + 14 - 7 = 21.
  const Case cases[] = {
      {"not typing", textMode(), 1, 1, false, false, std::nullopt},
      {"text mode underline", textMode(), 2, 3, true, false, CursorBar{16, 25, 8, 2}},
      {"text mode insert block", textMode(), 2, 3, true, true, CursorBar{16, 21, 8, 7}},
      {"mode 9 last cell", mode9(), 25, 80, true, false, CursorBar{632, 347, 8, 2}},
      {"mode 1 underline", mode1(), 1, 40, true, false, CursorBar{312, 5, 8, 2}},
      {"mode 1 insert block", mode1(), 3, 1, true, true, CursorBar{0, 20, 8, 4}},
      {"past the last column", mode9(), 1, 81, true, false, std::nullopt},
      {"past the 40 columns of mode 1", mode1(), 1, 41, true, false, std::nullopt},
  };
  // Taken by value because the table is const and the setters change the display.
  for (Case c : cases) {
    c.display.setCursor(Cursor{c.row, c.column});
    c.display.setTyping(c.typing, c.insert);
    const auto got = typingCursor(c.display);
    // A mismatch ends the test here, so a cursor in `got` below means `expected` holds one too.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name << ": got "
                                                       << (got ? "a cursor" : "none");
    if (got) {
      EXPECT_EQ(*got, *c.expected) << c.name << ": got x " << got->x << " y " << got->y << " "
                                   << got->width << "x" << got->height << ", expected x "
                                   << c.expected->x << " y " << c.expected->y << " "
                                   << c.expected->width << "x" << c.expected->height;
    }
  }
}

}  // namespace
}  // namespace spiel
