/*
 * Checks how a display turns into terminal cells, from drawn pixels and printed text to the
 * composed frame, the view of a 24-row terminal and the text left at the end. A test draws or
 * prints on a display, converts the page where the picture matters, and reads either the converted
 * cells or the frame composed from them. Display rows, columns and the cursor count from 1, frame
 * and picture cells from 0, so cell (1,2) is read at (0, 1). A palette set before the conversion
 * goes into the picture; one set after it is applied when the frame is composed.
 */
#include "host/terminal/picture/cell_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "host/terminal/picture/picture_converter.h"
#include "screen/cp437.h"
#include "screen/cp437_literal.h"
#include "tests/page_support.h"

namespace spiel::term {
namespace {

constexpr uint32_t kBlack = 0x000000, kBlue = 0x0000AA, kWhite = 0xFFFFFF;

// Mode 9 has 640 x 350 pixels in 80 x 25 cells of 8 x 14, mode 1 has 320 x 200 in 40 x 25 cells of
// 8 x 8; the pixel coordinates in the tests follow from these sizes.
Display mode9() { return Display(DisplayMode::Mode9); }
Display mode1() { return Display(DisplayMode::Mode1); }

using spiel::testing::fillRect;
using spiel::testing::printAndDrawOver;
using spiel::testing::printAt;
using spiel::testing::setPaletteEntry;

// Both corners belong to the rectangle: x 8 to 15 and y 0 to 13 is exactly cell (1,2) of mode 9.
void fill(Display& d, int x0, int y0, int x1, int y1, uint8_t colour) { fillRect(d, x0, y0, x1, y1, colour); }

// Colours are compared as six hex digits so that a failure prints them readably; the buffer also
// holds the eight digits of a full 32-bit value.
std::string hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%06X", v);
  return b;
}

// Which colour a cell shows in each of its four quarters, from its symbol.
// Only the symbols a flat two-colour region can need are known here.
std::string quarters(const TermCell& c) {
  struct Shape {
    char32_t ch;
    const char* fgQuarters;  // top-left, top-right, bottom-left, bottom-right: 1 where fg shows
  };
  // A symbol and its complement with the colours swapped give the same string, so a test need not
  // know which of the two the converter took: the left half in black on blue and the right half in
  // blue on black both read black, blue, black, blue.
  static const Shape kShapes[] = {
      {U' ', "0000"},      {U'\u2588', "1111"}, {U'\u2580', "1100"}, {U'\u2584', "0011"},
      {U'\u258C', "1010"}, {U'\u2590', "0101"}, {U'\u2598', "1000"}, {U'\u259D', "0100"},
      {U'\u2596', "0010"}, {U'\u2597', "0001"}, {U'\u259B', "1110"}, {U'\u259C', "1101"},
      {U'\u2599', "1011"}, {U'\u259F', "0111"},
  };
  for (const Shape& s : kShapes) {
    if (s.ch != c.ch) continue;
    std::string out;
    for (int q = 0; q < 4; ++q) {
      if (q) out += ',';
      out += hex(s.fgQuarters[q] == '1' ? c.fg : c.bg);
    }
    return out;
  }
  // This text equals no list of four colours, so a symbol outside the table fails the comparison
  // and names itself in the message.
  return "symbol U+" + hex(c.ch);
}

TEST(CellRenderer, StartupTextModeIsAllText) {
  Display d;  // the start-up text mode
  printAt(d, 1, 1, "A");
  printAt(d, 25, 80, u8"ä"_cp437);
  printAndDrawOver(d, 2, 1, 'B');  // no longer shows
  // An empty picture will do, as the text mode takes every grid cell from the printed characters.
  const Frame f = composeFrame(d, PictureCells{});
  EXPECT_EQ(f.at(0, 0).ch, U'A');
  EXPECT_EQ(f.at(24, 79).ch, U'\u00E4');
  EXPECT_EQ(f.at(1, 0).ch, U' ');
  EXPECT_EQ(hex(f.at(0, 0).fg), hex(0xAAAAAA)) << "light grey";
  EXPECT_EQ(hex(f.at(0, 0).bg), hex(kBlack));
  EXPECT_EQ(hex(f.at(12, 40).bg), hex(kBlack));
}

TEST(CellRenderer, EveryCodePage437ByteIsAPrintableCharacter) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    Display d;
    // The string is built with a length, so byte 0 is really printed; a plain C string would end
    // before it.
    printAt(d, 1, 1, std::string(1, static_cast<char>(b)));
    const char32_t ch = composeFrame(d, PictureCells{}).at(0, 0).ch;
    // The ranges are the control codes below 0x20, DEL and the codes 0x80 to 0x9F, which a
    // terminal could act on instead of drawing.
    EXPECT_FALSE(ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) << "byte " << b << " shows as control U+" << hex(ch);
    const char32_t expected = b == 0 ? U' ' : cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(ch, expected) << "byte " << b;
    if (b != 0 && b != 0x20) seen.insert(ch);
  }
  // 256 bytes less 0 and 0x20 leave 254; two bytes that shared a character would make the set
  // smaller.
  EXPECT_EQ(seen.size(), 254u) << "every byte but the two blanks looks different";
}

TEST(CellRenderer, PictureCellsShowTheirPixels) {
  Display d = mode9();
  fill(d, 0, 0, 639, 349, 3);              // cyan page
  fill(d, 8, 0, 15, 6, 0);                 // cell (1,2): top half black
  fill(d, 16, 0, 19, 13, 0);               // cell (1,3): left half black
  fill(d, 24, 0, 31, 13, 0);               // cell (1,4): all black
  fill(d, 32, 0, 35, 6, 0);                // cell (1,5): top-left quarter black
  fill(d, 40, 0, 47, 13, 0);               // cell (1,6): black, but printed text
  printAt(d, 1, 6, "S");
  // Set before the conversion, so the picture is converted with the blue already in it and the
  // composer has nothing to recolour.
  setPaletteEntry(d, 3, 1);                // and cyan shown as blue through the palette
  PictureConverter converter;
  PictureCells picture;
  converter.convert(d, picture);
  const Frame f = composeFrame(d, picture);

  const std::string b = hex(kBlue), k = hex(kBlack);
  struct Row {
    const char* name;
    int column;
    std::string expected;
  };
  // The column counts from 0 in the frame: column 1 is the cell filled from x 8, whose rows 0 to 6
  // are half of its 14.
  const Row rows[] = {
      {"flat cell", 0, b + "," + b + "," + b + "," + b},
      {"top half", 1, k + "," + k + "," + b + "," + b},
      {"left half", 2, k + "," + b + "," + k + "," + b},
      {"whole cell", 3, k + "," + k + "," + k + "," + k},
      {"top-left quarter", 4, k + "," + b + "," + b + "," + b},
  };
  for (const Row& r : rows) EXPECT_EQ(quarters(f.at(0, r.column)), r.expected) << r.name;

  EXPECT_EQ(f.at(0, 5).ch, U'S') << "a printed character shows as text";
  EXPECT_EQ(hex(f.at(0, 5).fg), hex(kWhite));
  EXPECT_EQ(hex(f.at(0, 5).bg), hex(kBlack)) << "on palette entry 0";
}

TEST(CellRenderer, EdgeColoursAreThePageColours) {
  // A thin band does not fall on the symbol grid; its colours must still be
  // the page's own, not a blend, or edges would differ from the flat areas.
  Display d = mode9();
  fill(d, 0, 0, 639, 349, 0);
  // Three of 14 pixel rows fill neither a half (7 rows) nor a sextant's third (about 4.7), so the
  // symbol can only come near the band.
  fill(d, 0, 0, 7, 2, 3);    // cell (1,1): three rows of cyan over black
  fill(d, 8, 11, 15, 13, 3); // cell (1,2): three rows at the bottom
  PictureConverter converter;
  PictureCells picture;
  converter.convert(d, picture);
  for (int column : {0, 1}) {
    const TermCell& c = picture.cells.at(0, column);
    EXPECT_NE(c.ch, U' ') << "column " << column << ": the band shows";
    // A set, because the band may be the foreground of one symbol or the background of its
    // complement.
    const std::set<std::string> colours{hex(c.fg), hex(c.bg)};
    EXPECT_EQ(colours, (std::set<std::string>{hex(kBlack), hex(0x00AAAA)})) << "column " << column;
  }
}

TEST(CellRenderer, ThinLinesStayVisible) {
  // The cabinet's dividers and the symbols' outlines are one pixel wide.
  struct Row {
    const char* name;
    int x0, y0, x1, y1;  // a line inside cell (1,1)
  };
  // Out of the 112 pixels of a cell the lines take 14, 8 and only 3, so the short one is the
  // easiest to lose to the page's colour.
  const Row rows[] = {
      {"vertical line in the middle", 3, 0, 3, 13},
      {"horizontal line", 0, 10, 7, 10},
      {"short line", 2, 6, 4, 6},
  };
  for (const SymbolSet symbols : {SymbolSet::Sextants, SymbolSet::Quadrants, SymbolSet::HalfBlocks}) {
    for (const Row& r : rows) {
      Display d = mode9();
      fill(d, 0, 0, 639, 349, 3);
      fill(d, r.x0, r.y0, r.x1, r.y1, 0);
      PictureConverter converter(symbols);
      PictureCells picture;
      converter.convert(d, picture);
      const TermCell& c = picture.cells.at(0, 0);
      // With both colours equal the cell would look flat whatever its symbol, and the line would
      // be gone.
      EXPECT_NE(c.fg, c.bg) << r.name << ", symbol set " << static_cast<int>(symbols) << ": got U+" << hex(c.ch)
                            << " in one colour";
    }
  }
}

TEST(CellRenderer, QuadrantsStayInTheBlockElements) {
  Display d = mode9();
  fill(d, 0, 0, 639, 349, 3);
  fill(d, 0, 0, 3, 4, 0);     // a corner of a third of the height
  fill(d, 11, 0, 11, 13, 0);  // a thin line
  fill(d, 16, 0, 23, 4, 0);   // the top third
  // The corner and the band are 5 of 14 rows high, close to a sextant's third, so this set has to
  // settle for a coarser symbol.
  PictureConverter converter(SymbolSet::Quadrants);
  PictureCells picture;
  converter.convert(d, picture);
  for (int column : {0, 1, 2}) {
    const TermCell& c = picture.cells.at(0, column);
    EXPECT_TRUE(c.ch == U' ' || (c.ch >= U'\u2580' && c.ch <= U'\u259F')) << "column " << column << ": U+" << hex(c.ch);
    EXPECT_NE(c.fg, c.bg) << "column " << column << " still shows its pixels";
  }
}

TEST(CellRenderer, LinuxConsoleGetsOnlyHalfBlocks) {
  Display d = mode9();
  fill(d, 0, 0, 639, 349, 3);
  fill(d, 0, 0, 3, 4, 0);     // a corner of a third of the height
  fill(d, 11, 0, 11, 13, 0);  // a thin line
  PictureConverter converter(SymbolSet::HalfBlocks);
  PictureCells picture;
  converter.convert(d, picture);
  // Blank, full block and the upper, lower, left and right halves; single quadrants such as U+2598
  // are not among them.
  const std::u32string allowed = U" \u2588\u2580\u2584\u258C\u2590";
  for (int column : {0, 1}) {
    const TermCell& c = picture.cells.at(0, column);
    EXPECT_NE(allowed.find(c.ch), std::u32string::npos) << "column " << column << ": U+" << hex(c.ch);
    EXPECT_NE(c.fg, c.bg) << "column " << column << " still shows its pixels";
  }
}

TEST(CellRenderer, EachCellPatternIsConvertedOnce) {
  Display d = mode9();
  fill(d, 0, 0, 639, 349, 3);
  // Each cell of the row is black in its left four pixels and cyan in its right four, so all 80
  // share one pattern.
  for (int x = 0; x < 640; x += 8) fill(d, x, 14, x + 3, 27, 0);  // row 2: 80 equal cells
  PictureConverter converter;
  PictureCells first, second;
  converter.convert(d, first);
  // The counter runs on over the converter's life: it must stand still for a page already seen and
  // go up by one for a new pattern.
  EXPECT_EQ(converter.chafaConversions(), 1u) << "one pattern, flat cells need none";
  converter.convert(d, second);
  EXPECT_EQ(converter.chafaConversions(), 1u) << "the same page again comes from the cache";
  EXPECT_EQ(first.cells, second.cells);
  setPaletteEntry(d, 0, 4);  // the pattern in other colours is another pattern
  // The pixels keep their colour numbers and only the shade of entry 0 changes, so the cache has
  // to tell patterns apart by the shown colours too.
  converter.convert(d, second);
  EXPECT_EQ(converter.chafaConversions(), 2u);
  EXPECT_EQ(quarters(second.cells.at(1, 7)), hex(0xAA0000) + "," + hex(0x00AAAA) + "," + hex(0xAA0000) + "," +
                                              hex(0x00AAAA));
}

TEST(CellRenderer, Mode1GridIsCentred) {
  Display d = mode1();
  setPaletteEntry(d, 0, 1);  // the blue background of the final screen
  printAt(d, 10, 1, "H");
  printAt(d, 14, 40, ".");
  PictureConverter converter;
  PictureCells picture;
  converter.convert(d, picture);
  const Frame f = composeFrame(d, picture);
  // (80 - 40) / 2 = 20, so grid column 1 falls on frame column 20 and grid column 40 on 59.
  EXPECT_EQ(gridOffset(d), 20);
  EXPECT_EQ(f.at(9, 20).ch, U'H');
  EXPECT_EQ(f.at(13, 59).ch, U'.');
  EXPECT_EQ(hex(f.at(9, 20).fg), hex(kWhite));
  // Both ends of each margin (0 and 19, 60 and 79) and, at 21, a grid cell with nothing printed,
  // which must not stand out from them.
  for (int c : {0, 19, 21, 60, 79}) {
    EXPECT_EQ(hex(f.at(9, c).bg), hex(kBlue)) << "column " << c << " shows the background";
    EXPECT_EQ(f.at(9, c).ch, U' ') << "column " << c;
  }
}

TEST(CellRenderer, PaletteChangeShowsBeforeTheNextConversion) {
  Display d = mode1();
  fill(d, 0, 0, 319, 199, 0);
  fill(d, 0, 0, 3, 7, 3);  // a white half cell, (1,1)
  PictureConverter converter;
  PictureCells picture;
  converter.convert(d, picture);
  // Coming after the conversion, this leaves the picture with the old palette, so the composer
  // maps its black through entry 0 to blue; the entry for white has not changed.
  setPaletteEntry(d, 0, 1);  // the background turns blue; the page itself is unchanged
  const Frame f = composeFrame(d, picture);
  EXPECT_EQ(hex(f.at(5, 30).bg), hex(kBlue)) << "a flat cell";
  // Frame column 20 is grid column 0, the cell whose left four of eight pixels are white.
  EXPECT_EQ(quarters(f.at(0, 20)), hex(kWhite) + "," + hex(kBlue) + "," + hex(kWhite) + "," + hex(kBlue))
      << "a symbol cell keeps its white";
}

TEST(CellRenderer, PictureOfAnotherGridIsNotUsed) {
  Display d = mode9();
  fill(d, 0, 0, 639, 349, 3);
  PictureConverter converter;
  PictureCells picture;
  converter.convert(d, picture);
  // The picture is 80 columns wide and the grid now 40, so the composer drops it; otherwise frame
  // column 30 would show the cyan of picture column 10.
  const Frame f = composeFrame(mode1(), picture);  // switched, not yet converted
  EXPECT_EQ(hex(f.at(5, 30).bg), hex(kBlack)) << "an empty page until the new one is converted";
}

TEST(CellRenderer, TypingCursor) {
  struct Row {
    const char* name;
    bool typing, insert;
    int row, column;
    int expectRow, expectColumn;
    CellStyle expected;
  };
  // The cursor at (3, 10) is frame cell (2, 9). Column 81 is past the 80 of the grid, and the cell
  // looked at then is the last of the row, (0, 79), where a cursor held to the edge would show.
  const Row rows[] = {
      {"overwrite", true, false, 3, 10, 2, 9, CellStyle::Reverse},
      {"insert", true, true, 3, 10, 2, 9, CellStyle::Underline},
      {"one past the last column: no cursor", true, false, 1, 81, 0, 79, CellStyle::Plain},
      {"not typing", false, false, 3, 10, 2, 9, CellStyle::Plain},
  };
  for (const Row& r : rows) {
    Display d = mode9();
    d.setTyping(r.typing, r.insert);
    d.setCursor({r.row, r.column});
    const Frame f = composeFrame(d, PictureCells{});
    EXPECT_EQ(static_cast<int>(f.at(r.expectRow, r.expectColumn).style), static_cast<int>(r.expected)) << r.name;
    // Counting over the whole frame also catches a mark in a wrong place, which the look at one
    // cell would miss.
    const auto styled = std::count_if(f.cells.begin(), f.cells.end(),
                                      [](const TermCell& c) { return c.style != CellStyle::Plain; });
    EXPECT_EQ(styled, r.expected == CellStyle::Plain ? 0 : 1) << r.name << ": only the cursor cell is marked";
  }
}

TEST(CellRenderer, TwentyFourRowsFollowTheText) {
  struct Row {
    const char* name;
    int terminalRows;
    int cursorRow;
    int printedRow;  // 0: nothing printed
    bool printedShows;
    FrameView expected;
  };
  // The view's first row counts from 0: {1, 24} is rows 2 to 25, and {0, 24} leaves out row 25.
  const Row rows[] = {
      {"25 rows show all", 25, 25, 25, true, {0, 25}},
      {"a taller terminal too", 43, 1, 0, true, {0, 25}},
      {"24 rows, text and cursor above row 25", 24, 24, 24, true, {0, 24}},
      {"24 rows, the cursor on row 25", 24, 25, 3, true, {1, 24}},
      {"24 rows, text on row 25", 24, 1, 25, true, {1, 24}},
      {"24 rows, row 25 drawn over", 24, 1, 25, false, {0, 24}},
  };
  for (const Row& r : rows) {
    Display d = mode9();
    d.setCursor({r.cursorRow, 1});
    // Column 80 is the last one looked at on row 25, so a search that stopped short would miss the
    // character.
    if (r.printedRow > 0 && r.printedShows) printAt(d, r.printedRow, 80, "x");
    // A character drawn over no longer shows, so it must not pull the view down to row 25.
    if (r.printedRow > 0 && !r.printedShows) printAndDrawOver(d, r.printedRow, 80, 'x');
    const FrameView got = viewFor(d, r.terminalRows);
    EXPECT_TRUE(got == r.expected) << r.name << ": got rows from " << got.first << ", " << got.rows
                                   << " of them; expected from " << r.expected.first << ", " << r.expected.rows;
  }
}

TEST(ScreenText, RowsAsPrintedTrailingBlanksAndBlankRowsCut) {
  // A character beyond the 40 columns of mode 1's grid, printed on a page of
  // 80 columns that was then laid out for mode 1 without a clear.
  Display d = mode9();
  // The cell record keeps the character through the change of mode, but only the 40 columns of the
  // new grid are read, so row 9 counts as blank.
  printAt(d, 9, 41, "q");
  PageWrite(d).setMode(DisplayMode::Mode1);
  printAt(d, 2, 3, u8"Glück "_cp437);
  printAndDrawOver(d, 2, 9, 'x');  // drawn over: blank
  printAt(d, 4, 1, u8"aä"_cp437);
  printAt(d, 4, 40, " ");
  printAt(d, 6, 40, "z");
  printAt(d, 8, 1, std::string(1, '\0'));  // a printed NUL shows as a blank
  // Rows 1, 3 and 5 stay as empty lines because text follows them. Row 2 loses its printed blank
  // in column 8 and the drawn-over cell in column 9, row 6 has 39 blanks before its z, and nothing
  // after it is kept, as the NUL on row 8 is a blank.
  EXPECT_EQ(screenText(d), "\n  Gl\u00FCck\n\na\u00E4\n\n                                       z\n");
}

TEST(ScreenText, NothingPrintedLeavesNothing) {
  Display d = mode9();
  printAndDrawOver(d, 25, 80, 'x');
  // With no row that holds text the end stays at 0, so not even a newline is left.
  EXPECT_EQ(screenText(d), "");
}

}  // namespace
}  // namespace spiel::term
