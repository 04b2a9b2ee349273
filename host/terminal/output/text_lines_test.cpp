#include "host/terminal/output/text_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/scripted/scripted_host.h"
#include "host/terminal/output/teletype.h"
#include "screen/screen.h"
#include "screen/text_grid.h"
#include "tests/game_support.h"
#include "tests/page_support.h"

namespace spiel::term {
namespace {

// The game's Screen on a scripted host whose every page goes through the
// lines, as the terminal's text mode draws them.
struct Played {
  explicit Played(std::vector<std::string> chunks, TextCharset charset = TextCharset::Utf8, int columns = 80)
      : lines(charset, columns), inner(scriptOf(chunks)), host(*this), screen(host) {}

  static Script scriptOf(const std::vector<std::string>& chunks) {
    Script s;
    for (const std::string& c : chunks) s.chunks.push_back(keysOf(c));
    return s;
  }

  struct Through final : Host {
    explicit Through(Played& played) : p(played) {}
    bool present(const Display& d, KeyQueue& keys) override {
      p.out += p.lines.update(d);
      return p.inner.present(d, keys);
    }
    bool hold(const Display& d, int ticks, KeyQueue& keys) override {
      p.out += p.lines.update(d);
      return p.inner.hold(d, ticks, keys);
    }
    bool waitForKeys(const Display& d, KeyQueue& keys) override {
      p.out += p.lines.update(d);
      return p.inner.waitForKeys(d, keys);
    }
    void beep() override {}
    TimeOfDay timeOfDay() override { return {}; }
    void describe(std::string_view words) override { p.out += p.lines.words(words); }
    void end(const Display& last, StopReason why) override {
      p.out += p.lines.update(last);
      p.out += p.lines.finish();
      p.inner.end(last, why);
    }
    Played& p;
  };

  std::vector<std::string> shown(int columns = 80) const {
    testing::Teletype tty(columns);
    tty.take(out);
    EXPECT_EQ(tty.error, "");
    return tty.text();
  }

  TextLines lines;
  ScriptedHost inner;
  Through host;
  Screen screen;
  std::string out;
};

// Puts `c` at the next cell of row 1, as printing there would.
void putCharAt(Display& d, char c) {
  int column = 1;
  while (d.cell(1, column).shows) ++column;
  spiel::testing::printAt(d, 1, column, std::string_view(&c, 1));
}

constexpr std::string_view kHint = "Falls Sie einen Kredit zur\x81" "ckzahlen m\x94" "chten , dr\x81" "cken Sie jetzt <z>.";

TEST(TextLines, EachRowOnceInScreenOrder) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> play;
    std::string bytes;  // what the lines write
  };
  const Case cases[] = {
      {"a row printed item by item is one line",
       [](Screen& s) {
         s.setGraphicsMode(9);
         s.locate(2, 1);
         s.printText("Sie haben ");
         s.printSingle(19);
         s.printLine(" DM.");
       },
       "Sie haben  19  DM.\r\n"},
      {"a hint printed again and again in place is one line",
       [](Screen& s) {
         s.setGraphicsMode(9);
         for (int i = 0; i < 251; ++i) {
           s.locate(3, 1);
           s.printText(kHint);
         }
       },
       "Falls Sie einen Kredit zurückzahlen möchten , drücken Sie jetzt <z>.\r\n"},
      {"the same text after a clear is written again",
       [](Screen& s) {
         s.setGraphicsMode(9);
         s.locate(2, 1);
         s.printText("Sie haben  18  DM.");
         s.clearScreen();
         s.setGraphicsMode(9);
         s.locate(2, 1);
         s.printText("Sie haben  18  DM.");
       },
       "Sie haben  18  DM.\r\nSie haben  18  DM.\r\n"},
      {"a row printed over with other text is a new line",
       [](Screen& s) {
         s.setGraphicsMode(9);
         s.locate(3, 1);
         s.printText("drei");
         s.locate(1, 1);
         s.printText("eins");
         s.locate(3, 1);
         s.printText("DREI und mehr");
       },
       "drei\r\neins\r\nDREI und mehr\r\n"},
      {"printed over older text: the line ends where the print does",
       [](Screen& s) {
         s.setGraphicsMode(9);
         s.locate(4, 1);
         s.printText("M\x94" "chten Sie einen Kredit aufnehmen (j/n)? j");
         s.locate(4, 1);
         s.printText("Sie haben ");
         s.printSingle(30);
         s.printText(" DM Schulden.");
       },
       "Möchten Sie einen Kredit aufnehmen (j/n)? j\r\nSie haben  30  DM Schulden.\r\n"},
      {"a row only erased writes nothing; what is printed next is a line of its own",
       [](Screen& s) {
         s.setGraphicsMode(9);
         s.locate(4, 1);
         s.printText("Wort und mehr");
         s.locate(4, 5);
         s.printText("         ");
         s.locate(4, 1);
         s.printText("Wort");
         s.printText(" neu");
       },
       "Wort und mehr\r\nWort neu\r\n"},
      {"a row that scrolls up is not written again",
       [](Screen& s) {
         for (int i = 1; i <= 30; ++i) s.printLine("Zeile " + std::to_string(i));
       },
       [] {
         std::string all;
         for (int i = 1; i <= 30; ++i) all += "Zeile " + std::to_string(i) + "\r\n";
         return all;
       }()},
  };
  for (const Case& c : cases) {
    Played p({});
    c.play(p.screen);
    p.screen.endProgram();
    EXPECT_EQ(p.out, c.bytes) << c.name;
  }
}

// The question, then the answer as the line editor echoes it: typed on at
// its end, erased with backspace, blanks and backspace, edited inside from
// where it differs, reached the shorter way.
TEST(TextLines, TheLineBeingTypedIsEditedWhereItStands) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::string bytes;
    std::string shown;  // the line as the teletype shows it at the end
  };
  const Case cases[] = {
      {"typed at the end, one key at a time", {"a", "b", "\\r"}, "Frage? ab", "Frage? ab"},
      {"backspace at the end", {"abc", "\\b", "\\r"}, "Frage? abc\b \b", "Frage? ab"},
      {"overwritten inside: back to the change, on, then back to the cursor",
       {"abcd", "\\k{Left}\\k{Left}\\k{Left}", "x", "\\r"},
       "Frage? abcd\b\b\bxcd\b\b", "Frage? axcd"},
      {"deleted inside: the rest moves left, a blank where it ended; back by backspaces",
       {"abcdef", "\\k{Home}", "\\k{Del}", "\\r"},
       "Frage? abcdef\b\b\b\b\b\bbcdef \b\b\b\b\b\b", "Frage? bcdef"},
      {"the same further back: a carriage return and the question are shorter",
       {"abcdefghijk", "\\k{Home}", "\\k{Del}", "\\r"},
       "Frage? abcdefghijk\rFrage? bcdefghijk \rFrage? ", "Frage? bcdefghijk"},
      {"Esc erases the line", {"abc", "\\e", "\\r"}, "Frage? abc\b\b\b   \b\b\b", "Frage?"},
      {"a paste of control characters types nothing", {"a\\x01\\x02\\x7Fb", "\\r"}, "Frage? ab", "Frage? ab"},
  };
  for (const Case& c : cases) {
    Played p(c.chunks);
    p.screen.setGraphicsMode(9);
    p.screen.locate(3, 1);
    ASSERT_TRUE(p.screen.inputText("Frage").has_value()) << c.name;
    p.screen.endProgram();
    EXPECT_EQ(p.out, c.bytes + "\r\n") << c.name;
    const auto lines = p.shown();
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0], c.shown) << c.name;
  }
}

// Where the answer wraps in the grid onto a row that holds older text, the
// line runs on: the row below is no line of its own, and the older text on
// it is not written again.
TEST(TextLines, AnAnswerThatWrapsInTheGridStaysOneLine) {
  const std::string prompt(70, 'p');
  Played p({"1234567890123", "\\r"}, TextCharset::Utf8, 132);
  p.screen.setGraphicsMode(9);
  p.screen.locate(2, 1);
  p.screen.printText("older text");
  p.screen.locate(1, 1);
  ASSERT_TRUE(p.screen.inputText(prompt).has_value());
  p.screen.endProgram();
  EXPECT_EQ(p.shown(132), (std::vector<std::string>{"older text", prompt + "? 1234567890123"}));
}

// A message the grid wraps inside a word goes on on the same line: the
// interrupt's after a long question.
TEST(TextLines, AWordTheGridWrapsStaysOnItsLine) {
  const std::string prompt(70, 'p');
  Played p({"\\c", "x"}, TextCharset::Utf8, 132);
  p.screen.setGraphicsMode(9);
  p.screen.locate(1, 1);
  EXPECT_FALSE(p.screen.inputText(prompt).has_value());
  EXPECT_EQ(p.out, prompt + "? *Unterbrochen*\r\nBeliebige Taste zum Fortsetzen drücken\r\n");
}

// A line as wide as the terminal has wrapped there, and neither a carriage
// return nor a backspace goes back across the wrap: an edit inside writes
// the line again below.
TEST(TextLines, AnEditInsideALineWiderThanTheTerminalWritesItAgain) {
  Played p({"abcdefghij", "\\k{Home}x", "\\r"}, TextCharset::Utf8, 12);
  p.screen.setGraphicsMode(9);
  p.screen.locate(3, 1);
  ASSERT_TRUE(p.screen.inputText("Frage").has_value());
  p.screen.endProgram();
  EXPECT_EQ(p.out, "Frage? abcdefghij\r\nFrage? xbcdefghij\r\n");
}

TEST(TextLines, WordsStandOnALineOfTheirOwn) {
  Played p({});
  p.screen.setGraphicsMode(9);
  p.screen.locate(2, 1);
  p.screen.printText("Sie haben");
  p.screen.describe("Die Fenster zeigen: Kreis, gef\x81llter Kreis, Dreieck.");
  p.screen.printText(" 19 DM.");
  p.screen.endProgram();
  EXPECT_EQ(p.out, "Sie haben\r\nDie Fenster zeigen: Kreis, gefüllter Kreis, Dreieck.\r\nSie haben 19 DM.\r\n")
      << "the row goes on where it is printed, but not after the words";
}

// Outside a UTF-8 locale every character is ASCII: the umlauts spelt out, a
// PC glyph that ASCII lacks as '?'; no control byte either way.
TEST(TextLines, AsciiWhereTheLocaleIsNotUtf8) {
  struct Case {
    const char* name;
    std::string cp437;
    TextCharset charset;
    std::string bytes;
  };
  const Case cases[] = {
      {"umlauts and sharp s", "M\x94" "chten Sie weitermachen? Gl\x81" "ck, \x8E\x99\x9A\xE1", TextCharset::Ascii,
       "Moechten Sie weitermachen? Glueck, AeOeUess"},
      {"PC glyphs", "\x01\x03\x7F\xB0\xC4\xB3\xDA\xFE", TextCharset::Ascii, "???#-|+#"},
      {"the same in UTF-8", "\x01\x03\x7F\xB0\xC4\xB3\xDA\xFE", TextCharset::Utf8, "☺♥⌂░─│┌■"},
  };
  for (const Case& c : cases) {
    TextLines lines(c.charset);
    EXPECT_EQ(lines.words(c.cp437), c.bytes) << c.name;
  }
}

// With ASCII a letter may take two columns, and the way back counts columns.
TEST(TextLines, AsciiEditsCountColumns) {
  Played p({"\\x84\\x84", "\\k{Left}", "x", "\\r"}, TextCharset::Ascii);
  p.screen.setGraphicsMode(9);
  p.screen.locate(1, 1);
  ASSERT_TRUE(p.screen.inputText("Frage").has_value());
  p.screen.endProgram();
  const auto lines = p.shown();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Frage? aex");
  EXPECT_EQ(p.out, "Frage? aeae\b\bx \b\r\n") << "back over both columns of the last ae, a blank over the e";
}

// Rows that changed between two looks are written top to bottom.
TEST(TextLines, RowsChangedTogetherGoInScreenOrder) {
  Display d(DisplayMode::Mode9);
  TextLines lines(TextCharset::Utf8);
  {
    PageWrite write(d);
    placeChar(write, 3, 1, '3');
    placeChar(write, 1, 1, '1');
    placeChar(write, 2, 4, '2');
  }
  EXPECT_EQ(lines.update(d), "1\r\n   2\r\n3");
}

// Back from the shell (stopped, continued), the line being typed is written
// again from the start of the line the cursor stands on; a second return
// with nothing written in between writes it over itself.
TEST(TextLines, TheLineBeingTypedIsWrittenAgainAfterAStop) {
  Display d(DisplayMode::Mode9);
  for (const char c : std::string("Frage? ")) putCharAt(d, c);
  d.setTyping(true, false);
  d.setTyped(TypedLine{"4", 1, {1, 8}});
  spiel::testing::printAt(d, 1, 8, "4");
  TextLines lines(TextCharset::Utf8);
  EXPECT_EQ(lines.update(d), "Frage? 4");
  lines.forget();
  EXPECT_EQ(lines.update(d), "\rFrage? 4");
  lines.forget();
  EXPECT_EQ(lines.update(d), "\rFrage? 4");
  d.setTyped(TypedLine{"40", 2, {1, 8}});
  spiel::testing::printAt(d, 1, 9, "0");
  EXPECT_EQ(lines.update(d), "0");
}

// Only the text looks: while the picture alone changes there is nothing to look at.
TEST(TextLines, ThePictureAloneIsNothingToLookAt) {
  Display d(DisplayMode::Mode9);
  TextLines lines(TextCharset::Utf8);
  EXPECT_TRUE(lines.wouldLook(d));
  EXPECT_EQ(lines.update(d), "");
  spiel::testing::setPixel(d, 0, 0, 3);
  EXPECT_FALSE(lines.wouldLook(d));
  spiel::testing::printAt(d, 1, 1, "A");
  EXPECT_TRUE(lines.wouldLook(d));
  EXPECT_EQ(lines.update(d), "A");
}

}  // namespace
}  // namespace spiel::term
