/*
 * Replays the writer's bytes on a small simulated terminal and compares the cells it ends up with
 * against the frame that was sent. The random tests send a whole frame first and then a difference
 * to the same terminal, so the second comparison builds on the screen, cursor and pen the first
 * left behind. Other tests look at the bytes themselves: their number, the move they contain, and
 * what appendPrintable makes of single characters. The last two cover the choice of a colour depth
 * and the SGR parameters written for it.
 */
#include "host/terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/terminal/colour_depth.h"
#include "screen/display.h"

namespace spiel::term {
namespace {

// Just enough of a terminal to replay what the writer sends: CUP, CUF, ED 2,
// SGR with 0, 4, 7 and true colours, UTF-8 text, no autowrap. Anything else
// fails the test, so the writer cannot slip in a byte the terminal would
// take for a control.
class MiniTerminal {
 public:
  Frame screen;
  // Empty while everything was understood; once set, apply stops, so the screen then holds only
  // part of the update.
  std::string error;

  MiniTerminal() { clear(); }

  // Each helper returns the index after what it consumed. Cursor and pen outlive the call, as on a
  // real terminal between two writes.
  void apply(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size() && error.empty()) {
      const auto b = static_cast<uint8_t>(bytes[i]);
      if (b == 0x1b) {
        i = escape(bytes, i);
      } else if (b < 0x20 || b == 0x7f) {
        error = "control byte " + std::to_string(b) + " at " + std::to_string(i);
      } else {
        i = text(bytes, i);
      }
    }
  }

 private:
  int row_ = 0, column_ = 0;
  // Only the colours and the style matter here; text() replaces the character.
  TermCell pen_;

  void clear() {
    // Erased cells take the pen's background, so a clear sent under a leftover colour would show
    // up in the comparison.
    for (TermCell& c : screen.cells) c = TermCell{U' ', 0, pen_.bg, CellStyle::Plain};
  }

  size_t escape(const std::string& s, size_t i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      error = "not a CSI at " + std::to_string(i);
      return s.size();
    }
    size_t j = i + 2;
    std::vector<int> params;
    // -1 marks a parameter without digits, which is stored as 0: "12;41" gives {12, 41}, and a
    // bare final byte gives {0}, so params[0] always exists.
    int current = -1;
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) {
      if (s[j] == ';') {
        params.push_back(current < 0 ? 0 : current);
        current = -1;
      } else {
        current = (current < 0 ? 0 : current) * 10 + (s[j] - '0');
      }
      ++j;
    }
    params.push_back(current < 0 ? 0 : current);
    if (j >= s.size()) {
      error = "unfinished CSI";
      return s.size();
    }
    switch (s[j]) {
      case 'H':
        // CUP counts from 1 and takes 0 or nothing as 1, so 12;41 becomes row 11, column 40, and
        // no parameters mean the top left corner.
        row_ = std::max(params[0], 1) - 1;
        column_ = params.size() > 1 ? std::max(params[1], 1) - 1 : 0;
        break;
      case 'C': column_ = std::min(kFrameColumns - 1, column_ + std::max(params[0], 1)); break;
      case 'J':
        if (params[0] != 2) error = "ED other than 2";
        // Clearing leaves the cursor where it was; only a move brings it home.
        clear();
        break;
      case 'm': sgr(params); break;
      default: error = std::string("unexpected final ") + s[j];
    }
    return j + 1;
  }

  // Handles the parameters from left to right, so a leading 0 resets the pen before the style and
  // colours after it apply. Indexed colours are refused, which is why the replayed updates ask for
  // TrueColour.
  void sgr(const std::vector<int>& p) {
    for (size_t k = 0; k < p.size(); ++k) {
      if (p[k] == 0) {
        pen_ = TermCell{};
      } else if (p[k] == 7) {
        pen_.style = CellStyle::Reverse;
      } else if (p[k] == 4) {
        pen_.style = CellStyle::Underline;
      } else if ((p[k] == 38 || p[k] == 48) && k + 4 < p.size() && p[k + 1] == 2) {
        const uint32_t rgb = static_cast<uint32_t>(p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]);
        (p[k] == 38 ? pen_.fg : pen_.bg) = rgb;
        // Skips the 2 and the three components; the loop's own step then reaches the next
        // parameter. 48;2;0;170;170 sets the background to 0x00AAAA.
        k += 4;
      } else {
        error = "unexpected SGR " + std::to_string(p[k]);
      }
    }
  }

  size_t text(const std::string& s, size_t i) {
    const auto b = static_cast<uint8_t>(s[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2
    // 96 80 gives 2, then 0x96, then 0x2580.
    char32_t ch = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
    if (ch >= 0x80 && ch < 0xA0) error = "C1 control";
    TermCell& cell = screen.at(row_, column_);
    cell = pen_;
    cell.ch = ch;
    // Without autowrap the cursor stays in the last column, where a further character overwrites
    // the cell instead of spilling into the next row.
    if (column_ < kFrameColumns - 1) ++column_;
    return i + length;
  }
};

// Blank cells do not care for their foreground colour; compare what shows.
bool looksSame(const TermCell& a, const TermCell& b) {
  if (a.ch != b.ch || a.bg != b.bg || a.style != b.style) return false;
  // The writer keeps the current foreground for a plain blank, so the replayed one may differ. A
  // reversed or underlined blank shows its foreground and has to match.
  return a.fg == b.fg || (a.ch == U' ' && a.style == CellStyle::Plain);
}

// The terminal shows the frame's rows of `view` from its first row down.
void expectShows(const MiniTerminal& t, const Frame& f, const std::string& what, FrameView view = {}) {
  // Checked first, because a replay that stopped early would otherwise be reported as a wrong
  // cell. A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_EQ(t.error, "") << what;
  for (int r = 0; r < view.rows; ++r) {
    for (int c = 0; c < kFrameColumns; ++c) {
      // With view.first at 1, terminal row 0 is compared with frame row 1. The view's top and left
      // are not considered, so the frame must stand in the terminal's upper left corner.
      const TermCell& cell = f.at(view.first + r, c);
      ASSERT_TRUE(looksSame(t.screen.at(r, c), cell))
          << what << ": cell " << r << "," << c << " got U+" << std::hex << uint32_t{t.screen.at(r, c).ch}
          << " expected U+" << uint32_t{cell.ch};
    }
  }
}

// The characters take one to four bytes in UTF-8, and the few colours make neighbours with equal
// attributes common. Plain remainders of the generator, rather than a library distribution, keep
// the frames the same on every platform for a given seed.
Frame randomFrame(std::mt19937& rng) {
  static const char32_t kChars[] = {U' ', U'A', U'\u2580', U'\u2584', U'\u258C', U'\U0001FB00', U'\u00E4', U'\u2588'};
  static const uint32_t kColours[] = {0x000000, 0x00AAAA, 0xFFFFFF, 0xAA0000};
  Frame f;
  for (TermCell& c : f.cells) {
    c.ch = kChars[rng() % 8];
    c.fg = kColours[rng() % 4];
    c.bg = kColours[rng() % 4];
    c.style = rng() % 20 == 0 ? CellStyle::Reverse : CellStyle::Plain;
  }
  return f;
}

TEST(FrameWriter, FullFrameAndChangesReplayToTheNewFrame) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    const Frame first = randomFrame(rng);
    MiniTerminal terminal;
    terminal.apply(frameUpdate(nullptr, first, ColourDepth::TrueColour));
    expectShows(terminal, first, "full frame, round " + std::to_string(round));

    // Change a few scattered cells, runs and the last column.
    Frame next = first;
    // From 0 to 59 cells; a drawn cell may also equal the old one.
    const int changes = static_cast<int>(rng() % 60);
    for (int k = 0; k < changes; ++k) {
      const size_t i = rng() % next.cells.size();
      next.cells[i] = randomFrame(rng).cells[i];
    }
    // After a write in the last column the writer no longer counts on the cursor's column, so the
    // next move must not start from it.
    next.at(static_cast<int>(rng() % kFrameRows), kFrameColumns - 1).ch = U'Z';
    terminal.apply(frameUpdate(&first, next, ColourDepth::TrueColour));
    expectShows(terminal, next, "update, round " + std::to_string(round));
  }
}

TEST(FrameWriter, TwentyFourRowsOfTheFrame) {
  std::mt19937 rng(11);
  const Frame first = randomFrame(rng);
  Frame next = randomFrame(rng);
  next.at(0, 0).ch = U'A';  // above the view: never written
  // The first view leaves out the frame's last row, the second its first.
  for (const FrameView view : {FrameView{0, kFewestRows}, FrameView{1, kFewestRows}}) {
    const std::string what = "rows from " + std::to_string(view.first);
    MiniTerminal terminal;
    terminal.apply(frameUpdate(nullptr, first, ColourDepth::TrueColour, view));
    expectShows(terminal, first, what, view);
    terminal.apply(frameUpdate(&first, next, ColourDepth::TrueColour, view));
    expectShows(terminal, next, what + ", updated", view);
    for (int c = 0; c < kFrameColumns; ++c) {
      ASSERT_EQ(terminal.screen.at(kFewestRows, c).ch, U' ') << what << ": the terminal's 25th row, column " << c;
    }
  }
}

TEST(FrameWriter, SendsOnlyWhatChanged) {
  Frame a;
  EXPECT_EQ(frameUpdate(&a, a, ColourDepth::Indexed256), "") << "an unchanged frame sends nothing";

  Frame b = a;
  b.at(11, 40) = TermCell{U'X', 0xFFFFFF, 0x000000, CellStyle::Plain};
  const std::string one = frameUpdate(&a, b, ColourDepth::Indexed256);
  EXPECT_NE(one.find("\x1b[12;41H"), std::string::npos) << "moves to the changed cell: " << one;
  // The move takes 8 bytes, the reset with both colours 21 and the character 1, 30 in all.
  EXPECT_LT(one.size(), 40u) << "one cell costs a move, a colour and a character: " << one;

  // A cabinet-sized flat area in one colour costs about a byte a cell.
  Frame flat;
  for (TermCell& c : flat.cells) c = TermCell{U' ', 0x00AAAA, 0x00AAAA, CellStyle::Plain};
  const std::string whole = frameUpdate(nullptr, flat, ColourDepth::TrueColour);
  // One byte a cell plus ten a row: enough for the clear, one colour setting and the moves, but
  // not for colours repeated at each cell.
  EXPECT_LT(whole.size(), flat.cells.size() + 25 * 10) << "got " << whole.size() << " bytes";
}

TEST(FrameWriter, NoControlCharacterReachesTheTerminal) {
  Frame f;
  // Each cell holds its own index as a character, so a dropped or doubled one would also shift its
  // neighbours.
  for (int i = 0; i < 256; ++i) f.cells[i].ch = static_cast<char32_t>(i);
  f.cells[300].ch = 0xD800;
  f.cells[301].ch = 0x110000;
  MiniTerminal terminal;
  terminal.apply(frameUpdate(nullptr, f, ColourDepth::TrueColour));
  EXPECT_EQ(terminal.error, "");
  for (int i = 0; i < 256; ++i) {
    const bool control = i < 0x20 || (i >= 0x7F && i < 0xA0);
    const char32_t expected = control ? U' ' : static_cast<char32_t>(i);
    EXPECT_EQ(terminal.screen.cells[i].ch, expected) << "character " << i;
  }
  EXPECT_EQ(terminal.screen.cells[300].ch, U' ') << "a surrogate is no character";
  EXPECT_EQ(terminal.screen.cells[301].ch, U' ') << "beyond Unicode";
}

TEST(FrameWriter, TooSmallNoticeIsOneLine) {
  MiniTerminal terminal;
  terminal.apply(tooSmallNotice());
  EXPECT_EQ(terminal.error, "");
  std::string row;
  for (int c = 0; c < kFrameColumns; ++c) appendPrintable(row, terminal.screen.at(0, c).ch);
  // A text wider than the row would pile up in the last column and no longer match.
  EXPECT_EQ(row.substr(0, kTooSmallText.size()), kTooSmallText);
}

TEST(FrameWriter, ControlsNonCharactersAndNonScalarsBecomeABlank) {
  struct Case {
    char32_t ch;
    const char* expected;
  };
  // The ranges are tested at their edges: 0xFDCF and 0xFFFD lie just outside and survive. The last
  // two code points of a plane are non-characters too: 0x1FFFF & 0xFFFE is 0xFFFE.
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
  // A null pointer stands for an unset variable; tmux has COLORTERM set but empty, which must not
  // count as true colour.
  const Row rows[] = {
      {"truecolor", "truecolor", "xterm-256color", ColourDepth::TrueColour},
      {"24bit", "24bit", "xterm", ColourDepth::TrueColour},
      {"Linux console", nullptr, "linux", ColourDepth::Indexed16},
      {"Linux console, a variant's entry", nullptr, "linux-16color", ColourDepth::Indexed16},
      {"a name that only starts like it", nullptr, "linuxish", ColourDepth::Indexed256},
      {"xterm", nullptr, "xterm-256color", ColourDepth::Indexed256},
      {"tmux", "", "tmux-256color", ColourDepth::Indexed256},
      {"nothing set", nullptr, nullptr, ColourDepth::Indexed256},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(static_cast<int>(chooseColourDepth(r.colorterm, r.term)), static_cast<int>(r.expected)) << r.name;
    // In this table Indexed16 is expected for the console's names alone, so the column also serves
    // as the answer here.
    EXPECT_EQ(isLinuxConsole(r.term), r.expected == ColourDepth::Indexed16) << r.name;
  }
}

TEST(ColourDepth, TheSixteenEgaColoursStayApartInEveryDepth) {
  std::set<int> in256, in16;
  for (uint8_t i = 0; i < 16; ++i) {
    const uint32_t rgb = egaRgb(i);
    EXPECT_EQ(nearest16(rgb), i) << "EGA colour " << int{i};
    const int index = nearest256(rgb);
    // Entries 0 to 15 follow the user's theme, so a colour mapped there could look different from
    // the EGA one.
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
  // EGA has blue in bit 0 and red in bit 2, ANSI the other way round: cyan 3 becomes 6, hence 36,
  // and blue 1 becomes 4, hence 44. Bright colours count from 90 and 100: yellow 14 is 8 + 6,
  // giving 93, and light red 12 is 8 + 4, giving 101.
  const Row rows[] = {
      {"cyan text, 16", true, 3, ColourDepth::Indexed16, "36"},
      {"blue ground, 16", false, 1, ColourDepth::Indexed16, "44"},
      {"yellow text, 16", true, 14, ColourDepth::Indexed16, "93"},
      {"light red ground, 16", false, 12, ColourDepth::Indexed16, "101"},
      {"cyan ground, true colour", false, 3, ColourDepth::TrueColour, "48;2;0;170;170"},
      {"black text, 256", true, 0, ColourDepth::Indexed256, "38;5;16"},
      {"white ground, 256", false, 15, ColourDepth::Indexed256, "48;5;231"},
  };
  for (const Row& r : rows) {
    std::string got;
    appendColour(got, r.foreground, egaRgb(r.ega), r.depth);
    EXPECT_EQ(got, r.expected) << r.name;
  }
}

}  // namespace
}  // namespace spiel::term
