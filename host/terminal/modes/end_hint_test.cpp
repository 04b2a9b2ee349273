#include "host/terminal/modes/end_hint.h"

#include <gtest/gtest.h>

#include "tests/page_support.h"

namespace spiel::term {
namespace {

// A last screen of mode 9 with text on the rows given (from 1).
Display withText(std::initializer_list<int> rows) {
  Display d(DisplayMode::Mode9);
  for (const int row : rows) spiel::testing::printAt(d, row, 5, "x");
  return d;
}

// Centred under the game (the hint is 44 characters: 18 columns to its
// left), below it where the terminal has the row, else on the game's lowest
// row without text.
TEST(EndHint, CentredUnderTheGameOrOnItsLowestRowWithoutText) {
  struct Case {
    const char* name;
    Display last;
    FrameView view;
    int rows;
    std::optional<EndHintPlace> expected;
  };
  const Case cases[] = {
      {"80 x 30: the row below", withText({1, 2, 25}), {0, 25, 2, 0}, 30, EndHintPlace{28, 19}},
      {"120 x 40: below, centred", withText({1}), {0, 25, 7, 20}, 40, EndHintPlace{33, 39}},
      {"80 x 26: the one row below", withText({25}), {0, 25, 0, 0}, 26, EndHintPlace{26, 19}},
      {"80 x 25: the last row, blank", withText({1, 2, 3}), {0, 25, 0, 0}, 25, EndHintPlace{25, 19}},
      {"80 x 25: text there, the row above", withText({1, 25}), {0, 25, 0, 0}, 25, EndHintPlace{24, 19}},
      {"80 x 24, rows 1 to 24", withText({1, 2}), {0, 24, 0, 0}, 24, EndHintPlace{24, 19}},
      {"80 x 24, rows 2 to 25", withText({2, 25}), {1, 24, 0, 0}, 24, EndHintPlace{23, 19}},
      {"text on every row: the title alone", withText({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                       14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}),
       {0, 25, 0, 0}, 25, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = endHintPlace(c.last, c.view, c.rows);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << (got ? std::to_string(got->row) + "," + std::to_string(got->column) : "none");
  }
}

TEST(EndHint, OnTheScreenAndInTheTitleWhichComesBack) {
  EXPECT_EQ(endHintAt({26, 19}), "\x1b[0m\x1b[26;19HSpielautomat - Spielende: eine Taste beendet");
  EXPECT_EQ(endHintInTitle(), "\x1b[22;0t\x1b]2;Spielautomat - Spielende: eine Taste beendet\x1b\\");
  EXPECT_EQ(restoredTitle(), "\x1b[23;0t");
}

}  // namespace
}  // namespace spiel::term
