// The text side of the Screen: the item rule, wrapping, line ends, scrolling
// with the graphics, the modes and the character record.
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/scripted/capture.h"
#include "host/scripted/scripted_host.h"

namespace spiel {
namespace {

// Drives a Screen over a scripted host with an empty script and reads the results back from its
// Display. The first tests print, draw and switch modes, then check row texts, cursor, pixels and
// colours. The two table-driven tests at the end check the change tracking: each case gets a fresh
// host and Screen in graphics mode 9, runs its preparation, notes the versions and pixels, runs
// one write and compares. The host is declared before the Screen because the Screen keeps a
// reference to it and must be built after it and destroyed before it.
struct Printing : ::testing::Test {
  ScriptedHost host{Script{}};
  Screen screen{host};
  std::string row(int r) const { return rowTexts(screen.display())[static_cast<size_t>(r - 1)]; }
  Cursor cursor() const { return screen.display().cursor(); }
};

TEST_F(Printing, SentencesOfItemsAndNumbers) {
  screen.setGraphicsMode(9);
  screen.locate(2, 1);
  // A number brings its own blanks: 19 prints as " 19 ", with a blank in the place of the sign,
  // and -4 as "-4 ". Together with the blanks of the texts around them this gives two blanks
  // before 19 but one before -4.
  screen.printText("Sie haben ");
  screen.printSingle(19);
  screen.printLine(" DM.");
  screen.printText("Sie haben ");
  screen.printSingle(-4);
  screen.printLine(" DM.");
  screen.printText("Sie haben bereits ");
  screen.printInteger(25);
  screen.printLine(" DM Schulden.");
  EXPECT_EQ(row(2).substr(0, 20), "Sie haben  19  DM.  ");
  EXPECT_EQ(row(3).substr(0, 20), "Sie haben -4  DM.   ");
  EXPECT_EQ(row(4).substr(0, 36), "Sie haben bereits  25  DM Schulden. ");
  EXPECT_EQ(cursor().row, 5);
  EXPECT_EQ(cursor().column, 1);
}

TEST_F(Printing, ItemThatDoesNotFitStartsOnTheNextRow) {
  screen.setGraphicsMode(1);
  // From column 15 of 40 only 26 columns are left, too few for the 50 characters. The item
  // therefore starts on row 13 and leaves row 12 empty, then wraps after 40 characters, with the
  // last 10 on row 14.
  screen.locate(12, 15);
  screen.printLine("Sie haben es geschafft,das Spielziel zu erreichen.");
  EXPECT_EQ(row(12), std::string(40, ' '));
  EXPECT_EQ(row(13), "Sie haben es geschafft,das Spielziel zu ");
  EXPECT_EQ(row(14), "erreichen." + std::string(30, ' '));
  EXPECT_EQ(cursor().row, 15);
  EXPECT_EQ(cursor().column, 1);

  // A number never splits when it fits on the next row.
  screen.locate(1, 38);
  // Columns 38 to 40 leave room for three characters, and "-32768 " needs seven, so the whole
  // number moves to row 2.
  screen.printInteger(-32768);
  EXPECT_EQ(row(2).substr(0, 8), "-32768  ");
  // From column 1 a long item just wraps.
  screen.locate(5, 1);
  // Row 5 takes 40 of the 45 characters and row 6 the other five. Moving the item down first would
  // gain nothing, as it already starts at column 1.
  screen.printText(std::string(45, 'x'));
  EXPECT_EQ(row(6).substr(0, 6), "xxxxx ");
}

TEST_F(Printing, LastColumnThenLineEndMovesDownOnce) {
  // Six characters from column 75 fill the row exactly to column 80. The line end must then give
  // row 4, not row 5, so a full row and its line end count as one move down.
  screen.locate(3, 75);
  screen.printLine("123456");
  EXPECT_EQ(row(3).substr(74), "123456");
  EXPECT_EQ(cursor().row, 4);
  EXPECT_EQ(cursor().column, 1);
  screen.printText("ab");
  EXPECT_EQ(row(4).substr(0, 2), "ab");
}

TEST_F(Printing, ShorterTextLeavesTheLongerTail) {
  screen.locate(1, 1);
  screen.printText("Falls Sie einen Kredit");
  screen.locate(1, 1);
  // Printing touches only the cells it writes: "Sie" replaces "Fal" and the "ls" after it stays.
  screen.printText("Sie");
  EXPECT_EQ(row(1).substr(0, 22), "Siels Sie einen Kredit");
}

TEST_F(Printing, ScrollingMovesRowsAndPixelsButNotRow25) {
  screen.setGraphicsMode(9);
  // Cells are 14 pixels high in this mode, so text row 2 covers pixel rows 14 to 27. After one
  // scroll the line is at 20 - 14 = 6.
  screen.drawLine(0, 20, 639, 20, 4);  // pixel row 20 lies in text row 2
  screen.locate(25, 1);
  screen.printText("unten");
  screen.locate(2, 1);
  screen.printText("zwei");
  screen.locate(24, 1);
  // The line end on row 24 scrolls rows 1 to 24: "zwei" goes from row 2 to row 1, "letzte" from 24
  // to 23, and row 24 comes in blank.
  screen.printLine("letzte");
  const Display& d = screen.display();
  EXPECT_EQ(row(1).substr(0, 4), "zwei");
  EXPECT_EQ(row(23).substr(0, 6), "letzte");
  EXPECT_EQ(row(24), std::string(80, ' '));
  EXPECT_EQ(row(25).substr(0, 5), "unten");
  // Pixel column 100 lies in text column 13, clear of the word "zwei", so this sees the drawn line
  // and not a glyph.
  EXPECT_EQ(d.pixel(100, 6), 4) << "the line moved up one cell height";
  EXPECT_EQ(d.pixel(100, 20), 0);
  EXPECT_EQ(cursor().row, 24);
  EXPECT_EQ(cursor().column, 1);
  EXPECT_EQ(d.scrolls(), 1u) << "hosts see the scrolls counted in the display";

  screen.locate(25, 1);
  // The "x" overwrites the first letter of "unten", and the rest stays because row 25 takes no
  // part in the scroll.
  screen.printLine("x");
  EXPECT_EQ(cursor().row, 24) << "a line end on row 25 scrolls and leaves the cursor on row 24";
  EXPECT_EQ(row(25).substr(0, 5), "xnten");
  EXPECT_EQ(d.scrolls(), 2u);
}

TEST_F(Printing, ModeSwitchOnlyWhenTheModeChanges) {
  screen.setGraphicsMode(9);
  screen.locate(3, 4);
  screen.printText("a");
  // The second request for mode 9 must leave the text and the cursor behind the "a" alone; only
  // the change to mode 1 below clears the page and sends the cursor home.
  screen.setGraphicsMode(9);
  EXPECT_EQ(row(3).substr(0, 4), "   a");
  EXPECT_EQ(cursor().column, 5);

  screen.setGraphicsMode(1);
  const Display& d = screen.display();
  EXPECT_EQ(d.width(), 320);
  EXPECT_EQ(d.columns(), 40);
  EXPECT_EQ(row(3), std::string(40, ' '));
  EXPECT_EQ(cursor().row, 1);
  // This changes only what colour 0 looks like. The pixels keep their numbers, and colour 3 stays
  // white.
  screen.setBackgroundColour(1);
  EXPECT_EQ(displayedRgb(d, 0), 0x0000AAu);
  EXPECT_EQ(displayedRgb(d, 3), 0xFFFFFFu);
  screen.printText("A");
  // The glyph is bright white, the rest of its cell colour 0 (shown blue).
  bool white = false, background = false;
  // The conditional picks which flag to set: a pixel of colour 3 sets white, any other sets
  // background. Both must be set by the end, so neither an empty nor a solid cell passes.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) (d.pixel(x, y) == 3 ? white : background) = true;
  EXPECT_TRUE(white && background);
}

TEST_F(Printing, DrawingOverACellRemovesItsCharacter) {
  screen.setGraphicsMode(9);
  screen.locate(1, 1);
  screen.printText("ab");
  // Pixel column 9 is in the second cell, which covers 8 to 15. The record of the character goes
  // even though no pixel changes, while the "a" beside it stays.
  screen.drawLine(9, 3, 9, 3, 0);  // one pixel in the cell of 'b', to the colour it had
  EXPECT_EQ(row(1).substr(0, 2), "a ");
  screen.clearScreen();
  EXPECT_EQ(row(1).substr(0, 1), " ");
}

TEST_F(Printing, EndProgramReturnsToTheTextModeAndStops) {
  screen.setGraphicsMode(9);
  screen.endProgram();
  EXPECT_EQ(screen.stopReason(), StopReason::Ended);
  EXPECT_EQ(screen.display().mode(), DisplayMode::Text);
  EXPECT_TRUE(host.ended());
  // The row is 80 blanks wide because ending the program has already switched back to the text
  // mode.
  screen.printText("nach dem Ende");
  EXPECT_EQ(row(1), std::string(80, ' ')) << "a stopped screen writes nothing";
}

// A host redraws only when a version moved, so a write that leaves the page as
// it was must keep all four, and every real change must move the one it
// changed, once. Every cell whose pixels changed must be stamped with a later
// version.
// The cells (row, column) whose pixels differ from `before` although their
// stamp is not later than `since`, as "r,c" items.
std::string unstampedChanges(const Display& d, const std::vector<uint8_t>& before, uint64_t since) {
  // An empty result means that every changed cell is stamped. `before` must hold at least as many
  // pixels as the page has now, because the offsets below are not checked against its size.
  std::string missed;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= d.columns(); ++column) {
      bool changed = false;
      for (int y = (row - 1) * d.cellHeight(); y < row * d.cellHeight(); ++y) {
        // Offset of the cell's first pixel in this pixel row. In mode 9, row 2 and column 3 start
        // at 14 * 640 + 16 = 8976.
        const size_t first = static_cast<size_t>(y) * d.width() + static_cast<size_t>(column - 1) * kCellWidth;
        changed = changed || !std::equal(before.begin() + first, before.begin() + first + kCellWidth,
                                         d.pixels().begin() + first);
      }
      // `since` was read before the write, so a stamp equal to it is still an old one.
      if (changed && d.pixelStamp(row, column) <= since) {
        missed += std::to_string(row) + "," + std::to_string(column) + " ";
      }
    }
  }
  return missed;
}

// The stamps say which cells a host must look at again: exactly the cells
// whose pixels a write changed.
TEST(PageVersions, AWriteStampsTheCellsItChangesAndNoOthers) {
  using Write = void (*)(Screen&);
  // A plain function pointer is enough, since none of the lambdas in the table captures anything.
  struct Case {
    const char* name;
    Write prepare;  // after graphics mode 9 is set
    Write write;
    // Listed row by row and by column within a row, the order in which the loop below collects
    // them, because the vectors are compared in order.
    std::vector<std::pair<int, int>> stamped;  // (row, column)
  };
  const Write nothing = [](Screen&) {};
  // A pixel's cell follows from 8 by 14 pixels per cell: (9, 15) gives column 9 / 8 + 1 = 2 and
  // row 15 / 14 + 1 = 2. A moved character stamps two cells, the one it enters and the one it
  // leaves. Repeated writes and palette changes stamp none.
  const Case cases[] = {
      {"one pixel", nothing, [](Screen& s) { s.drawLine(9, 15, 9, 15, 4); }, {{2, 2}}},
      {"a line across two cells", nothing, [](Screen& s) { s.drawLine(6, 30, 9, 30, 4); }, {{3, 1}, {3, 2}}},
      {"a line over itself", [](Screen& s) { s.drawLine(6, 30, 9, 30, 4); },
       [](Screen& s) { s.drawLine(6, 30, 9, 30, 4); }, {}},
      {"a character", nothing, [](Screen& s) { s.locate(4, 7); s.printText("M"); }, {{4, 7}}},
      {"a character over itself", [](Screen& s) { s.locate(4, 7); s.printText("M"); },
       [](Screen& s) { s.locate(4, 7); s.printText("M"); }, {}},
      {"a blank into an empty cell", nothing, [](Screen& s) { s.locate(4, 7); s.printText(" "); }, {}},
      {"a fill inside a box of one cell", nothing,
       [](Screen& s) { s.drawBox(17, 29, 22, 40, 4); s.floodFill(19, 33, 2, 4); }, {{3, 3}}},
      {"a fill of an area of its colour", [](Screen& s) { s.drawBox(1, 1, 30, 10, 4); s.floodFill(5, 5, 2, 4); },
       [](Screen& s) { s.floodFill(5, 5, 2, 4); }, {}},
      {"a fill that changes one of the cells it covers",
       [](Screen& s) { s.drawBox(1, 1, 30, 10, 4); s.floodFill(5, 5, 2, 4); s.drawLine(20, 5, 20, 5, 0); },
       [](Screen& s) { s.floodFill(5, 5, 2, 4); }, {{1, 3}}},
      {"a fill of the whole page in its colour", nothing, [](Screen& s) { s.floodFill(300, 300, 0, 15); }, {}},
      {"a scroll that moves one character", [](Screen& s) { s.locate(3, 2); s.printText("x"); },
       [](Screen& s) { s.locate(24, 1); s.printLine(""); }, {{2, 2}, {3, 2}}},
      {"clearing a page with one character", [](Screen& s) { s.locate(5, 9); s.printText("x"); },
       [](Screen& s) { s.clearScreen(); }, {{5, 9}}},
      {"another background colour", nothing, [](Screen& s) { s.setBackgroundColour(1); }, {}},
  };
  for (const Case& c : cases) {
    ScriptedHost host{Script{}};
    Screen screen{host};
    screen.setGraphicsMode(9);
    c.prepare(screen);
    const Display& d = screen.display();
    const uint64_t since = d.pixelVersion();
    // A copy is needed, because d refers to the live display and shows the page after the write.
    const std::vector<uint8_t> before(d.pixels().begin(), d.pixels().end());
    c.write(screen);
    std::vector<std::pair<int, int>> got;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= d.columns(); ++column) {
        if (d.pixelStamp(row, column) > since) got.emplace_back(row, column);
      }
    }
    // The first check compares the stamps with the table, so it also finds cells stamped without
    // need. The second works from the pixels alone and does not depend on the table being right.
    EXPECT_EQ(got, c.stamped) << c.name;
    EXPECT_EQ(unstampedChanges(d, before, since), "") << c.name;
  }
}

TEST(PageVersions, MoveOnceWhenAWriteChangesTheirPart) {
  using Write = void (*)(Screen&);
  struct Moves {
    bool pixels, cells, palette, layout;
  };
  struct Case {
    const char* name;
    Write prepare;  // after graphics mode 9 is set
    Write write;
    Moves expected;
  };
  const Write nothing = [](Screen&) {};
  // Pixels and cell records move apart in several cases. A blank printed into an empty cell is
  // recorded but changes no pixel, and a black fill around "A" removes its record while the black
  // pixels stay black. Changing the mode on a clear page leaves both alone. A fill given only
  // colour 4 takes 4 as its border too, so it stops at the box.
  const Case cases[] = {
      {"a character over itself", [](Screen& s) { s.locate(3, 5); s.printText("A"); },
       [](Screen& s) { s.locate(3, 5); s.printText("A"); }, {false, false, false, false}},
      {"another character", [](Screen& s) { s.locate(3, 5); s.printText("A"); },
       [](Screen& s) { s.locate(3, 5); s.printText("B"); }, {true, true, false, false}},
      {"a line of text and its line end", nothing,
       [](Screen& s) { s.locate(3, 5); s.printLine("Sie haben "); }, {true, true, false, false}},
      {"a blank printed into an empty cell", nothing,
       [](Screen& s) { s.locate(3, 5); s.printText(" "); }, {false, true, false, false}},
      {"a scroll of an empty text area", [](Screen& s) { s.locate(25, 1); s.printText("z"); },
       [](Screen& s) { s.locate(24, 1); s.printLine(""); }, {false, false, false, false}},
      {"a scroll that moves text", [](Screen& s) { s.locate(2, 1); s.printText("x"); },
       [](Screen& s) { s.locate(24, 1); s.printLine(""); }, {true, true, false, false}},
      {"clearing a clear page", nothing, [](Screen& s) { s.clearScreen(); }, {false, false, false, false}},
      {"clearing a printed page", [](Screen& s) { s.printText("x"); },
       [](Screen& s) { s.clearScreen(); }, {true, true, false, false}},
      {"the background colour it has", [](Screen& s) { s.setBackgroundColour(1); },
       [](Screen& s) { s.setBackgroundColour(1); }, {false, false, false, false}},
      {"another background colour", [](Screen& s) { s.setBackgroundColour(1); },
       [](Screen& s) { s.setBackgroundColour(2); }, {false, false, true, false}},
      {"the mode it is in", nothing, [](Screen& s) { s.setGraphicsMode(9); }, {false, false, false, false}},
      {"another mode on a clear page", nothing, [](Screen& s) { s.setGraphicsMode(1); },
       {false, false, true, true}},
      {"another mode over a picture", [](Screen& s) { s.drawLine(0, 20, 639, 20, 4); },
       [](Screen& s) { s.setGraphicsMode(1); }, {true, false, true, true}},
      {"the text mode again, on a clear page", nothing, [](Screen& s) { s.endProgram(); },
       {false, false, false, true}},
      {"a line over itself", [](Screen& s) { s.drawLine(0, 20, 639, 20, 4); },
       [](Screen& s) { s.drawLine(0, 20, 639, 20, 4); }, {false, false, false, false}},
      {"one pixel in another colour", [](Screen& s) { s.drawLine(0, 20, 639, 20, 4); },
       [](Screen& s) { s.drawLine(7, 20, 7, 20, 5); }, {true, false, false, false}},
      {"a line of the colour it crosses, over a character",
       [](Screen& s) { s.locate(2, 1); s.printText(" "); },
       [](Screen& s) { s.drawLine(0, 20, 7, 20, 0); }, {false, true, false, false}},
      {"a box over itself", [](Screen& s) { s.drawBox(100, 100, 200, 200, 4); },
       [](Screen& s) { s.drawBox(100, 100, 200, 200, 4); }, {false, false, false, false}},
      {"a box: four sides, one write", nothing, [](Screen& s) { s.drawBox(100, 100, 200, 200, 4); },
       {true, false, false, false}},
      {"a circle over itself", [](Screen& s) { s.drawCircle(320, 175, 50, 3); },
       [](Screen& s) { s.drawCircle(320, 175, 50, 3); }, {false, false, false, false}},
      {"a fill of an area of its colour",
       [](Screen& s) { s.drawBox(100, 100, 200, 200, 4); s.floodFill(150, 150, 2, 4); },
       [](Screen& s) { s.floodFill(150, 150, 2, 4); }, {false, false, false, false}},
      {"a fill in another colour",
       [](Screen& s) { s.drawBox(100, 100, 200, 200, 4); s.floodFill(150, 150, 2, 4); },
       [](Screen& s) { s.floodFill(150, 150, 3, 4); }, {true, false, false, false}},
      {"a fill in the border colour",
       [](Screen& s) { s.drawBox(100, 100, 200, 200, 4); s.floodFill(150, 150, 2, 4); },
       [](Screen& s) { s.floodFill(150, 150, 4); }, {true, false, false, false}},
      {"a fill of the whole black page in black", nothing,
       [](Screen& s) { s.floodFill(300, 300, 0, 15); }, {false, false, false, false}},
      {"a fill in black around a white character", [](Screen& s) { s.printText("A"); },
       [](Screen& s) { s.floodFill(300, 300, 0, 15); }, {false, true, false, false}},
      {"a fill from a border pixel", [](Screen& s) { s.drawBox(100, 100, 200, 200, 4); },
       [](Screen& s) { s.floodFill(100, 100, 2, 4); }, {false, false, false, false}},
  };
  // Gives an empty string when the count is right, so a failure prints the reason: a version going
  // from 5 to 7 reads "moved 2 times, expected once". A version that went backwards would wrap to
  // a huge count and fail as well.
  const auto moved = [](uint64_t before, uint64_t after, bool expected) {
    const uint64_t moves = after - before;
    return moves == (expected ? 1u : 0u) ? std::string{}
                                         : "moved " + std::to_string(moves) + " times, expected " +
                                               (expected ? "once" : "not at all");
  };
  for (const Case& c : cases) {
    ScriptedHost host{Script{}};
    Screen screen{host};
    screen.setGraphicsMode(9);
    c.prepare(screen);
    const Display& d = screen.display();
    // Read after the preparation, so that only the moves of the write under test are counted.
    const uint64_t pixels = d.pixelVersion(), cells = d.cellVersion();
    const uint64_t palette = d.paletteVersion(), layout = d.layoutVersion();
    const std::vector<uint8_t> before(d.pixels().begin(), d.pixels().end());
    c.write(screen);
    // The pixel version from before the write serves as the limit for the stamps.
    EXPECT_EQ(unstampedChanges(d, before, pixels), "") << c.name;
    EXPECT_EQ(moved(pixels, d.pixelVersion(), c.expected.pixels), "") << c.name << ": the pixel version";
    EXPECT_EQ(moved(cells, d.cellVersion(), c.expected.cells), "") << c.name << ": the cell version";
    EXPECT_EQ(moved(palette, d.paletteVersion(), c.expected.palette), "") << c.name << ": the palette version";
    EXPECT_EQ(moved(layout, d.layoutVersion(), c.expected.layout), "") << c.name << ": the layout version";
  }
}

}  // namespace
}  // namespace spiel
