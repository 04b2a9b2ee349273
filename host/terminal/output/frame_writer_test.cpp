/*
 * Checks that the bytes the frame writer sends really show the frame, and that colour depths and
 * colours are chosen as expected. The replay tests build a frame, turn it into bytes with
 * frameUpdate and feed them to a MiniTerminal, whose cells are then compared with the frame. An
 * update carries only differing cells, so it has to be applied to the terminal that already took
 * the earlier full frame. Where the cost matters, exact byte strings or sizes are compared
 * instead. The colour tests run tables of names, counts and colours. Random frames come from fixed
 * seeds, so a failure repeats.
 */
#include "host/terminal/output/frame_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/terminal/output/mini_terminal.h"
#include "host/terminal/output/terminfo_output.h"
#include "host/terminal/picture/colour_depth.h"
#include "host/terminal/picture/monochrome.h"
#include "screen/display.h"

namespace spiel::term {
namespace {

// The SGR parameters writeColour writes, as a string.
std::string colourParameters(bool foreground, uint32_t rgb, ColourDepth depth) {
  // Not terminated: writeColour returns the end of what it wrote, and the string is built from
  // that pair of pointers.
  char parameters[kLongestColour];
  return std::string(parameters, writeColour(parameters, foreground, rgb, depth));
}

// The terminal shows the frame's rows of `view` from its first row down.
void expectShows(const MiniTerminal& t, const Frame& f, const std::string& what, FrameView view = {}) {
  // A failed ASSERT leaves only this helper, not the test that called it, so one wrong frame gives
  // one message and the caller goes on.
  ASSERT_EQ(t.error, "") << what;
  for (int r = 0; r < view.rows; ++r) {
    for (int c = 0; c < kFrameColumns; ++c) {
      // With the view {0, kFrameRows, 7, 20}, frame cell (0, 0) is looked for at terminal row 7,
      // column 20.
      const TermCell& cell = f.at(view.first + r, c);
      const TermCell& got = t.at(view.top + r, view.left + c);
      // Compared by look and not by equality, because the writer may send a cell as its complement
      // in swapped colours, and a plain blank in whatever foreground is in effect.
      ASSERT_TRUE(looksSame(got, cell))
          << what << ": cell " << r << "," << c << " got U+" << std::hex << uint32_t{got.ch} << " on " << got.bg
          << " expected U+" << uint32_t{cell.ch} << " on " << cell.bg;
    }
  }
}

// Few characters and few colours on purpose: neighbours then often share attributes, look alike or
// are complements of each other, which is where the writer has shortcuts to take. The moduli below
// must match the array lengths.
Frame randomFrame(std::mt19937& rng) {
  static const char32_t kChars[] = {U' ', U'A', U'\u2580', U'\u2584', U'\u258C', U'\U0001FB00', U'\u00E4', U'\u2588'};
  static const uint32_t kColours[] = {0x000000, 0x00AAAA, 0xFFFFFF, 0xAA0000};
  Frame f;
  for (TermCell& c : f.cells) {
    c.ch = kChars[rng() % 8];
    c.fg = kColours[rng() % 4];
    c.bg = kColours[rng() % 4];
    // About one cell in twenty is reversed. Such a cell has no complement form, so it has to go
    // out as it stands and forces a change of style.
    c.style = rng() % 20 == 0 ? CellStyle::Reverse : CellStyle::Plain;
  }
  return f;
}

// Random frames with runs of blanks, written and updated in every wire format
// and placement, replay to exactly the frame.
TEST(FrameWriter, FullFrameAndChangesReplayToTheNewFrame) {
  struct Row {
    const char* name;
    WireFormat wire;
    FrameView view;
    int terminalRows, terminalColumns;
  };
  // The wire's values are depth, erase and repeat, the rest keeping their defaults; the view's are
  // first row, number of rows, top and left. The left margins centre 80 columns: (120 - 80) / 2 =
  // 20 and (100 - 80) / 2 = 10.
  const Row rows[] = {
      {"true colour", {ColourDepth::TrueColour, false}, {}, kFrameRows, kFrameColumns},
      {"erasing blanks", {ColourDepth::TrueColour, true}, {}, kFrameRows, kFrameColumns},
      {"repeating characters", {ColourDepth::TrueColour, false, true}, {}, kFrameRows, kFrameColumns},
      {"centred in 120 x 40", {ColourDepth::TrueColour, true, true}, {0, kFrameRows, 7, 20}, 40, 120},
      {"24 rows, centred in 100 x 24", {ColourDepth::TrueColour, false}, {1, kFewestRows, 0, 10}, 24, 100},
  };
  for (const Row& r : rows) {
    // Seeded anew for each format, and no draw depends on the format, so every row of the table
    // gets the same frames and a failure in one can be compared with the others.
    std::mt19937 rng(7);
    for (int round = 0; round < 30; ++round) {
      const std::string what = std::string(r.name) + ", round " + std::to_string(round);
      Frame first = randomFrame(rng);
      // Runs of blanks in one background, some reaching the last column.
      for (int k = 0; k < 6; ++k) {
        // Lengths run from 0 to 39, on both sides of the 10 blanks from which the writer erases
        // instead of writing. A run that would pass the right edge is cut there, which gives runs
        // ending in the last column.
        const int row = static_cast<int>(rng() % kFrameRows), start = static_cast<int>(rng() % kFrameColumns);
        const int length = static_cast<int>(rng() % 40);
        for (int c = start; c < std::min(kFrameColumns, start + length); ++c) first.at(row, c) = TermCell{U' ', 0xFFFFFF, 0x00AAAA};
      }
      MiniTerminal terminal(r.terminalRows, r.terminalColumns);
      // The same terminal takes the full frame and then the update. A changed cell that the update
      // left out would still show its old content and fail the second comparison.
      terminal.apply(frameUpdate(nullptr, first, r.wire, r.view));
      expectShows(terminal, first, what + ", full frame", r.view);

      // Change a few scattered cells, runs, blank runs and the last column.
      Frame next = first;
      const int changes = static_cast<int>(rng() % 60);
      for (int k = 0; k < changes; ++k) {
        const size_t i = rng() % next.cells.size();
        // A whole random frame is drawn for the sake of one cell. The same index may come up
        // twice, in which case the later cell stays.
        next.cells[i] = randomFrame(rng).cells[i];
      }
      const int blankRow = static_cast<int>(rng() % kFrameRows);
      // Starts at column 0 to 19 and ends at 59, so the run is at least 41 blanks long, enough for
      // an erase where the format allows it.
      for (int c = static_cast<int>(rng() % 20); c < 60; ++c) next.at(blankRow, c) = TermCell{U' ', 0, 0xAA0000};
      // After a write in the last column the writer no longer counts on the cursor's column, so
      // whatever follows must be reached without it. Only the character changes here; colours and
      // style stay.
      next.at(static_cast<int>(rng() % kFrameRows), kFrameColumns - 1).ch = U'Z';
      terminal.apply(frameUpdate(&first, next, r.wire, r.view));
      expectShows(terminal, next, what + ", update", r.view);
      // These cells were blanked by the clear before the full frame. Anything else here means that
      // a move or an erase went outside the view; with no left margin the loop does nothing.
      for (int c = 0; c < r.view.left; ++c) {
        ASSERT_EQ(terminal.at(r.view.top, c).ch, U' ') << what << ": left of the frame, column " << c;
      }
    }
  }
}

// Each cell reached the shortest way: a line feed, a carriage return, a step
// back, a column, a short gap written again, an erased run of blanks.
TEST(FrameWriter, MovesAndErasesTheShortWay) {
  Frame a;
  const TermCell x{U'X', 0xAAAAAA, 0x000000, CellStyle::Plain};
  struct Row {
    const char* name;
    std::vector<std::pair<int, int>> cells;  // changed to x, in this order of rows and columns
    std::string expected;
  };
  // Each expectation is the shortest of the candidates. After X at (3, 10) the cursor is at column
  // 11, so (4, 11) takes one line feed. For (3, 12), one blank beats the three bytes of a step
  // forward. For (3, 40), a step of 29 columns and an absolute column both take five bytes, and
  // the tie keeps the absolute column. After column 79 the column is unknown, so a carriage return
  // is sent: two line feeds and it make three bytes against four for a full address.
  const Row rows[] = {
      {"the same column a row down", {{3, 10}, {4, 11}}, "\x1b[4;11H\x1b[0;37;40mX\nX"},
      {"the first column a row down", {{3, 78}, {4, 0}}, "\x1b[4;79H\x1b[0;37;40mX\n\rX"},
      {"a gap of blanks written again", {{3, 10}, {3, 12}}, "\x1b[4;11H\x1b[0;37;40mX X"},
      {"far along the row", {{3, 10}, {3, 40}}, "\x1b[4;11H\x1b[0;37;40mX\x1b[41GX"},
      {"after the last column", {{3, 79}, {5, 0}}, "\x1b[4;80H\x1b[0;37;40mX\n\n\rX"},
      {"the home cell", {{0, 0}}, "\x1b[H\x1b[0;37;40mX"},
  };
  for (const Row& r : rows) {
    Frame b = a;
    for (auto [row, column] : r.cells) b.at(row, column) = x;
    std::string got;
    // The bare depth converts to a WireFormat without erasing or repeating, so only moves and
    // rewritten gaps can shorten the output. Control bytes are spelled out on both sides to make a
    // failed comparison readable.
    for (char ch : frameUpdate(&a, b, ColourDepth::Indexed256)) {
      if (ch == 0x1b) got += "\\x1b";
      else if (ch == '\n') got += "\\n";
      else if (ch == '\r') got += "\\r";
      else got += ch;
    }
    std::string expected;
    for (char ch : r.expected) {
      if (ch == 0x1b) expected += "\\x1b";
      else if (ch == '\n') expected += "\\n";
      else if (ch == '\r') expected += "\\r";
      else expected += ch;
    }
    EXPECT_EQ(got, expected) << r.name;
  }

  // A changed run of blanks: erased where the terminal erases in the background colour.
  Frame blanks = a;
  // Forty blanks from column 5 to 44. Erased, they cost one ECH of 40; with REP, one blank is
  // written and 39 are repeated, as that sequence takes five bytes.
  for (int c = 5; c < 45; ++c) blanks.at(2, c) = TermCell{U' ', 0, 0x0000AA};
  EXPECT_EQ(frameUpdate(&a, blanks, WireFormat{ColourDepth::Indexed16, true}), "\x1b[3;6H\x1b[0;30;44m\x1b[40X");
  EXPECT_EQ(frameUpdate(&a, blanks, WireFormat{ColourDepth::Indexed16, false}),
            "\x1b[3;6H\x1b[0;30;44m" + std::string(40, ' '));
  EXPECT_EQ(frameUpdate(&a, blanks, WireFormat{ColourDepth::Indexed16, false, true}), "\x1b[3;6H\x1b[0;30;44m \x1b[39b");

  // A run of one symbol, some of it in the complement form: written the same
  // way each time, but not repeated (tmux repeats only ASCII).
  Frame lamps = a;
  // The first cell goes out as given because 91;41 is one byte shorter than 31;101 for its
  // complement. The third is stored as the complement, but is turned back since that needs no new
  // colours.
  for (int c = 0; c < 4; ++c) lamps.at(7, c) = TermCell{U'\U0001FB0E', 0xFF5555, 0xAA0000};
  lamps.at(7, 2) = TermCell{U'\U0001FB2D', 0xAA0000, 0xFF5555};
  EXPECT_EQ(frameUpdate(&a, lamps, WireFormat{ColourDepth::Indexed16, false, true}),
            "\x1b[8H\x1b[0;91;41m\U0001FB0E\U0001FB0E\U0001FB0E\U0001FB0E");
}

// A view of 24 rows, taken from the top of the frame or from its second row, must fill the
// terminal's first 24 rows and leave the next one untouched.
TEST(FrameWriter, TwentyFourRowsOfTheFrame) {
  std::mt19937 rng(11);
  const Frame first = randomFrame(rng);
  Frame next = randomFrame(rng);
  // The view that starts at row 0 does include this cell and shows it in the terminal's home
  // position.
  next.at(0, 0).ch = U'A';  // above the view: never written
  for (const FrameView view : {FrameView{0, kFewestRows}, FrameView{1, kFewestRows}}) {
    const std::string what = "rows from " + std::to_string(view.first);
    MiniTerminal terminal;
    terminal.apply(frameUpdate(nullptr, first, WireFormat{ColourDepth::TrueColour, true}, view));
    expectShows(terminal, first, what, view);
    // The full frame may use erasing and the update not: an update assumes nothing about the
    // cursor or colours left behind, so formats can be mixed between calls.
    terminal.apply(frameUpdate(&first, next, ColourDepth::TrueColour, view));
    expectShows(terminal, next, what + ", updated", view);
    for (int c = 0; c < kFrameColumns; ++c) {
      ASSERT_EQ(terminal.at(kFewestRows, c).ch, U' ') << what << ": the terminal's 25th row, column " << c;
    }
  }
}

TEST(FrameWriter, SendsOnlyWhatChanged) {
  Frame a;
  // With no cell marked as changed every row is skipped, so not even a move or a colour is sent.
  EXPECT_EQ(frameUpdate(&a, a, ColourDepth::Indexed256), "") << "an unchanged frame sends nothing";

  Frame b = a;
  // Row 11 and column 40 become 12;41, as terminal addresses count from one. The whole update is
  // 19 bytes: 8 for the move, 10 for the colours and 1 for the character.
  b.at(11, 40) = TermCell{U'X', 0xFFFFFF, 0x000000, CellStyle::Plain};
  const std::string one = frameUpdate(&a, b, ColourDepth::Indexed256);
  EXPECT_NE(one.find("\x1b[12;41H"), std::string::npos) << "moves to the changed cell: " << one;
  EXPECT_LT(one.size(), 40u) << "one cell costs a move, a colour and a character: " << one;

  // A cabinet-sized flat area in one colour costs about a byte a cell.
  Frame flat;
  // The long true-colour sequence is sent once, and each later row starts with a line feed and a
  // carriage return. The allowance of 250 bytes covers these and the clear.
  for (TermCell& c : flat.cells) c = TermCell{U' ', 0x00AAAA, 0x00AAAA, CellStyle::Plain};
  const std::string whole = frameUpdate(nullptr, flat, ColourDepth::TrueColour);
  EXPECT_LT(whole.size(), flat.cells.size() + 25 * 10) << "got " << whole.size() << " bytes";
}

// The Linux console shows bright colours only in the foreground: a cell
// with a bright background goes out the other way round (a blank as a full
// block, a half block as its complement) and a run of bright blanks is not
// erased in it; a font without the full block never gets one.
TEST(FrameWriter, WhatTheConsoleCanShow) {
  const uint32_t kLightCyan = 0x55FFFF, kBlack = 0x000000, kBlue = 0x0000AA;
  Frame f;
  for (int c = 0; c < 30; ++c) f.at(0, c) = TermCell{U' ', kLightCyan, kLightCyan};
  f.at(1, 0) = TermCell{U'\u2580', kBlack, kLightCyan};
  f.at(1, 1) = TermCell{U'\u2584', kLightCyan, kBlue};
  for (int c = 0; c < 30; ++c) f.at(2, c) = TermCell{U' ', kBlue, kBlue};
  // Counts the bright background codes, 100 to 107, in SGR sequences. Semicolons are put around
  // the parameters so that whole numbers match: 0;96;106 becomes ;0;96;106; and holds ;106;. This
  // works for Indexed16, where no parameter is a palette index or a colour component that could
  // equal such a code.
  const auto brightGrounds = [](const std::string& bytes) {
    int found = 0;
    for (size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
      const size_t end = bytes.find_first_not_of("0123456789;", at + 2);
      if (end == std::string::npos || bytes[end] != 'm') continue;
      const std::string params = ";" + bytes.substr(at + 2, end - at - 2) + ";";
      for (int n = 100; n <= 107; ++n) found += params.find(";" + std::to_string(n) + ";") != std::string::npos;
    }
    return found;
  };
  // Bright backgrounds are off and the full block is allowed. The light cyan blanks become full
  // blocks, the upper half block in row 1 turns into its complement, and its neighbour on blue
  // stays as it is, since turning it would put light cyan behind.
  const std::string console = frameUpdate(nullptr, f, WireFormat{ColourDepth::Indexed16, true, false, true, false});
  EXPECT_EQ(brightGrounds(console), 0) << "a bright background went to the console";
  MiniTerminal terminal;
  terminal.apply(console);
  expectShows(terminal, f, "the console");
  // Shows that the zero above means something: with bright backgrounds allowed, the first row is
  // erased in light cyan and the counter finds it.
  EXPECT_GT(brightGrounds(frameUpdate(nullptr, f, WireFormat{ColourDepth::Indexed16, true})), 0)
      << "elsewhere the cheaper form is taken, bright backgrounds and all";

  // The frame itself holds no full block, so one in the bytes could only come from the writer
  // turning a blank round.
  const std::string noBlock = frameUpdate(nullptr, f, WireFormat{ColourDepth::Indexed16, true, false, false, true});
  EXPECT_EQ(noBlock.find("\u2588"), std::string::npos) << "a full block for a font that lacks it";
}

TEST(FrameWriter, NoControlCharacterReachesTheTerminal) {
  Frame f;
  // Cell i holds character i, and the terminal's cells are read back by the same index. A control
  // sent raw could move the cursor and shift the cells after it, so a blank must take its place.
  for (int i = 0; i < 256; ++i) f.cells[i].ch = static_cast<char32_t>(i);
  f.cells[300].ch = 0xD800;
  f.cells[301].ch = 0x110000;
  MiniTerminal terminal;
  terminal.apply(frameUpdate(nullptr, f, ColourDepth::TrueColour));
  EXPECT_EQ(terminal.error, "");
  for (int i = 0; i < 256; ++i) {
    const bool control = i < 0x20 || (i >= 0x7F && i < 0xA0);
    const char32_t expected = control ? U' ' : static_cast<char32_t>(i);
    EXPECT_EQ(terminal.cells[i].ch, expected) << "character " << i;
  }
  EXPECT_EQ(terminal.cells[300].ch, U' ') << "a surrogate is no character";
  EXPECT_EQ(terminal.cells[301].ch, U' ') << "beyond Unicode";
}

TEST(FrameWriter, TooSmallNoticeIsOneLine) {
  MiniTerminal terminal;
  terminal.apply(tooSmallNotice());
  EXPECT_EQ(terminal.error, "");
  std::string row;
  // Rebuilt as UTF-8 because the text's size counts bytes: the multiplication sign takes two, so
  // 54 columns make 55 bytes.
  for (int c = 0; c < kFrameColumns; ++c) appendPrintable(row, terminal.at(0, c).ch);
  EXPECT_EQ(row.substr(0, kTooSmallText.size()), kTooSmallText);
}

TEST(FrameWriter, ControlsNonCharactersAndNonScalarsBecomeABlank) {
  struct Case {
    char32_t ch;
    const char* expected;
  };
  // The cases sit on the edges of the ranges: U+FDCF and U+FFFD are still written, while their
  // next neighbours are not. U+1FFFF and U+10FFFF are blanked because the last two code points of
  // every plane are non-characters.
  const Case cases[] = {
      {U'A', "A"},          {0x2580, "\xE2\x96\x80"}, {0x1FB00, "\xF0\x9F\xAC\x80"},
      {0x00, " "},          {0x1B, " "},                 {0x7F, " "},
      {0x9B, " "},          {0xFDD0, " "},               {0xFDEF, " "},
      {0xFFFE, " "},        {0xFFFF, " "},               {0x1FFFF, " "},
      {0x10FFFF, " "},      {0xD800, " "},               {0x110000, " "},
      {0xFDCF, "\xEF\xB7\x8F"}, {0xFFFD, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string got;
    appendPrintable(got, c.ch);
    EXPECT_EQ(got, c.expected) << "U+" << std::hex << static_cast<uint32_t>(c.ch);
  }
}

TEST(ColourDepth, ChosenFromTheEnvironment) {
  struct Row {
    const char* name;
    const char* colorterm;
    const char* term;
    ColourDepth expected;
  };
  // A monochrome name wins even over a COLORTERM of truecolor, and an empty COLORTERM counts like
  // an unset one. The console is known by its name alone or followed by a hyphen, so linuxish is
  // not one.
  const Row rows[] = {
      {"truecolor", "truecolor", "xterm-256color", ColourDepth::TrueColour},
      {"24bit", "24bit", "xterm", ColourDepth::TrueColour},
      {"Linux console", nullptr, "linux", ColourDepth::Indexed16},
      {"Linux console, a variant's entry", nullptr, "linux-16color", ColourDepth::Indexed16},
      {"a name that only starts like it", nullptr, "linuxish", ColourDepth::Indexed256},
      {"xterm", nullptr, "xterm-256color", ColourDepth::Indexed256},
      {"tmux", "", "tmux-256color", ColourDepth::Indexed256},
      {"nothing set", nullptr, nullptr, ColourDepth::Indexed256},
      {"a monochrome variant the database does not know", "truecolor", "linux-m", ColourDepth::None},
      {"another", nullptr, "foo-mono", ColourDepth::None},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(static_cast<int>(chooseColourDepth(r.colorterm, r.term)), static_cast<int>(r.expected)) << r.name;
    // Among the coloured rows only console names give sixteen colours, so the depth also tells
    // what isLinuxConsole should answer. A row without colours says nothing about that, linux-m
    // for example.
    if (r.expected != ColourDepth::None) {
      EXPECT_EQ(isLinuxConsole(r.term), r.expected == ColourDepth::Indexed16) << r.name;
    }
  }
}

// The terminal descriptions installed with ncurses, read as the host reads them.
TEST(ColourDepth, ChosenFromTheTerminalDescription) {
  struct Row {
    const char* term;
    const char* colorterm;
    int colours;  // terminfo's count
    bool erases, repeats;
    ColourDepth expected;
  };
  // A count of -1 stands for a description without colours and gives None whatever COLORTERM says;
  // 0 stands for a terminal with no description and falls back to 256. Both linux and xterm report
  // 8, but the console's name raises it to sixteen. The table needs these entries installed on the
  // machine that runs the test.
  const Row rows[] = {
      {"xterm-mono", nullptr, -1, false, false, ColourDepth::None},
      {"xterm-mono", "truecolor", -1, false, false, ColourDepth::None},
      {"vt100", nullptr, -1, false, false, ColourDepth::None},
      {"linux", nullptr, 8, true, false, ColourDepth::Indexed16},
      {"xterm-256color", nullptr, 256, true, true, ColourDepth::Indexed256},
      {"xterm-256color", "truecolor", 256, true, true, ColourDepth::TrueColour},
      {"xterm", nullptr, 8, true, true, ColourDepth::Indexed8},
      {"tmux-256color", nullptr, 256, true, true, ColourDepth::Indexed256},
      {"screen", nullptr, 8, false, false, ColourDepth::Indexed8},
      {"no-such-terminal", nullptr, 0, false, false, ColourDepth::Indexed256},
  };
  for (const Row& r : rows) {
    const TerminfoOutput info = readTerminfoOutput(r.term);
    EXPECT_EQ(info.colours, r.colours) << r.term << ": colours";
    EXPECT_EQ(info.eraseCharacters, r.erases) << r.term << ": ech with bce";
    EXPECT_EQ(info.repeat, r.repeats) << r.term << ": rep";
    EXPECT_EQ(static_cast<int>(chooseColourDepth(r.colorterm, r.term, info.colours)), static_cast<int>(r.expected))
        << r.term << (r.colorterm ? " with COLORTERM" : "");
  }
  EXPECT_EQ(static_cast<int>(chooseColourDepth(nullptr, "x", 16)), static_cast<int>(ColourDepth::Indexed16));
}

// Without colours: reverse video where the background is lit, a symbol only
// where its two colours differ in lightness, and no colour on the wire.
TEST(ColourDepth, MonochromeFrames) {
  const uint32_t kBlue = 0x0000AA, kYellow = 0xFFFF55, kGrey = 0xAAAAAA, kBlack = 0x000000;
  struct Row {
    const char* name;
    TermCell in;
    char32_t ch;
    CellStyle style;
  };
  // A symbol whose two colours are both dark becomes a blank and one with both lit a full block,
  // as its shape would otherwise show a contrast that the lightness does not have.
  const Row rows[] = {
      {"text light on dark", {U'A', kGrey, kBlack}, U'A', CellStyle::Plain},
      {"text on a lit ground", {U'A', kBlack, kGrey}, U'A', CellStyle::Reverse},
      {"a symbol lit on dark", {U'\u2580', kYellow, kBlue}, U'\u2580', CellStyle::Plain},
      {"a symbol dark on lit", {U'\u2580', kBlue, kYellow}, U'\u2580', CellStyle::Reverse},
      {"a symbol in two dark colours", {U'\u2584', kBlue, kBlack}, U' ', CellStyle::Plain},
      {"a symbol in two lit colours", {U'\u2584', kYellow, kGrey}, U'\u2588', CellStyle::Plain},
      {"a lit blank", {U' ', kGrey, kGrey}, U'\u2588', CellStyle::Plain},
      {"the typing cursor", {U' ', kGrey, kBlack, CellStyle::Underline}, U' ', CellStyle::Underline},
  };
  Frame f;
  for (size_t i = 0; i < std::size(rows); ++i) f.cells[i] = rows[i].in;
  // Changes the frame in place, so from here on the cells hold the monochrome form that is
  // checked, written and replayed.
  toMonochrome(f);
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(uint32_t{f.cells[i].ch}, uint32_t{rows[i].ch}) << rows[i].name;
    EXPECT_EQ(static_cast<int>(f.cells[i].style), static_cast<int>(rows[i].style)) << rows[i].name;
  }
  const std::string bytes = frameUpdate(nullptr, f, ColourDepth::None);
  EXPECT_EQ(bytes.find("38;"), std::string::npos) << "no colour: " << bytes;
  EXPECT_EQ(bytes.find("48;"), std::string::npos) << "no colour: " << bytes;
  MiniTerminal terminal;
  terminal.apply(bytes);
  expectShows(terminal, f, "monochrome");
}

TEST(ColourDepth, TheSixteenEgaColoursStayApartInEveryDepth) {
  std::set<int> in256, in16;
  for (uint8_t i = 0; i < 16; ++i) {
    const uint32_t rgb = egaRgb(i);
    // The result is an EGA number, not an SGR one: blue is 1 here although its background code is
    // 44.
    EXPECT_EQ(nearest16(rgb), i) << "EGA colour " << int{i};
    const int index = nearest256(rgb);
    EXPECT_GE(index, 16) << "the themable system colours are not used";
    in256.insert(index);
    in16.insert(nearest16(rgb));
  }
  EXPECT_EQ(in256.size(), 16u) << "every EGA colour has its own 256-colour entry";

  struct Row {
    const char* name;
    bool foreground;
    uint8_t ega;
    ColourDepth depth;
    const char* expected;
  };
  // EGA counts blue as 1 and red as 4, SGR the other way round. Cyan, 3, is blue and green, which
  // gives 6 and so 36; light red, 12, is bright red, which gives 41 + 60 = 101.
  const Row rows[] = {
      {"cyan text, 16", true, 3, ColourDepth::Indexed16, "36"},
      {"blue ground, 16", false, 1, ColourDepth::Indexed16, "44"},
      {"yellow text, 16", true, 14, ColourDepth::Indexed16, "93"},
      {"light red ground, 16", false, 12, ColourDepth::Indexed16, "101"},
      {"yellow text, 8", true, 14, ColourDepth::Indexed8, "37"},
      {"brown ground, 8", false, 6, ColourDepth::Indexed8, "43"},
      {"cyan ground, true colour", false, 3, ColourDepth::TrueColour, "48;2;0;170;170"},
      {"black text, 256: the short form", true, 0, ColourDepth::Indexed256, "30"},
      {"white ground, 256: the short form", false, 15, ColourDepth::Indexed256, "107"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(colourParameters(r.foreground, egaRgb(r.ega), r.depth), r.expected) << r.name;
  }
  // The cube's levels start 0, 95, so 0x12 goes to step 0 and both 0x34 and 0x56 to step 1: 16 +
  // 36 * 0 + 6 * 1 + 1 = 23.
  EXPECT_EQ(colourParameters(true, 0x123456, ColourDepth::Indexed256), "38;5;23") << "a colour that is none of the sixteen keeps to the cube";
}

}  // namespace
}  // namespace spiel::term
