// Line input behind a prompt: asking again on unusable lines with the rows
// the player sees, the interrupt, and the key poll.
#include <gtest/gtest.h>

#include "host/scripted/capture.h"
#include "screen/cp437_literal.h"
#include "screen/screen.h"
#include "tests/game_support.h"

namespace spiel {
namespace {

// Feeds a Screen from a list of key chunks and records what its host is shown. The members are
// built in declaration order and each one needs those before it: the host takes the recorder's
// address and the screen takes the host, so the order must stay. Destruction runs the other way,
// the screen going first.
struct Typed {
  explicit Typed(std::initializer_list<std::string_view> chunks) : host(scriptOf(chunks), &record) {}
  // Each string becomes one chunk, and the host hands over one chunk per wait. How a test cuts its
  // keys into strings therefore decides how many waits it sees: "1\\r2\\r" arrives at once, while
  // "1\\r", "2\\r" takes two waits.
  static Script scriptOf(std::initializer_list<std::string_view> chunks) {
    Script s;
    for (std::string_view c : chunks) s.chunks.push_back(keysOf(c));
    return s;
  }
  // Rows count from 1, as locate() does, while the vector of row texts counts from 0.
  std::string row(int r) const { return rowTexts(screen.display())[static_cast<size_t>(r - 1)]; }

  MemoryRecorder record;
  ScriptedHost host;
  Screen screen{host};
};

TEST(LineInput, PromptAndAnswer) {
  Typed t{"40\\r"};
  t.screen.locate(3, 1);
  EXPECT_EQ(t.screen.inputInteger("Wieviel"), 40);
  EXPECT_EQ(t.row(3).substr(0, 12), "Wieviel? 40 ");
  // Enter ends the line, so the cursor stands on the row below the answer.
  EXPECT_EQ(t.screen.display().cursor().row, 4);
  ASSERT_EQ(t.record.waits.size(), 1u);
  // "Wieviel" fills columns 1 to 7 and "? " columns 8 and 9, which leaves 10 as the first typed
  // column.
  EXPECT_EQ(t.record.waits[0].cursor.column, 10) << "typing starts after the prompt's \"? \"";
}

// Enter has already moved the cursor to row 4 when redo() gets an empty word. Its own line end
// goes on to row 5, where the message is printed, and the line end after that puts the second
// prompt on row 6.
TEST(LineInput, UnusableLineIsAskedAgainBelowTheMessage) {
  Typed t{"12abc\\r", "7\\r"};
  t.screen.locate(3, 1);
  EXPECT_EQ(t.screen.inputInteger("Zahl"), 7);
  EXPECT_EQ(t.row(3).substr(0, 12), "Zahl? 12abc ");
  EXPECT_EQ(t.row(4), std::string(80, ' ')) << "the row below the rejected line is skipped";
  EXPECT_EQ(t.row(5).substr(0, 28), "Korrigieren Sie die Eingabe ");
  EXPECT_EQ(t.row(6).substr(0, 8), "Zahl? 7 ");
}

// 32768 is one above the largest int16_t and -32768 is the smallest, so the last answer is
// accepted. Each fault with a word takes four rows: the line on 1, a blank on 2, the word on 3 and
// the message on 4, so the next prompt is on 5 and the one after on 9.
TEST(LineInput, OverflowAndTypeErrorNameTheFault) {
  Typed t{"32768\\r", "3.5%\\r", "-32768\\r"};
  t.screen.locate(1, 1);
  EXPECT_EQ(t.screen.inputInteger("Zahl"), -32768);
  EXPECT_EQ(t.row(1).substr(0, 12), "Zahl? 32768 ");
  EXPECT_EQ(t.row(3).substr(0, 9), u8"Überlauf "_cp437);
  EXPECT_EQ(t.row(4).substr(0, 27), "Korrigieren Sie die Eingabe");
  EXPECT_EQ(t.row(5).substr(0, 11), "Zahl? 3.5% ");
  EXPECT_EQ(t.row(7).substr(0, 25), u8"Unverträgliche Datentypen"_cp437);
  EXPECT_EQ(t.row(8).substr(0, 27), "Korrigieren Sie die Eingabe");
  EXPECT_EQ(t.row(9).substr(0, 13), "Zahl? -32768 ");
}

TEST(LineInput, RedoRowsScrollPastTheBottom) {
  Typed t{"x\\r", "5\\r"};
  t.screen.setGraphicsMode(9);
  t.screen.locate(23, 1);
  // The text area ends at row 24, so the Enter on row 23 still moves down without scrolling. Each
  // later line end scrolls, which lifts the rejected line from 23 to 20.
  EXPECT_EQ(t.screen.inputInteger("Zahl"), 5);
  // The line on 23, the skipped row, the message and the prompt, and the line
  // end after the accepted answer: three scrolls.
  EXPECT_EQ(t.row(20).substr(0, 8), "Zahl? x ");
  EXPECT_EQ(t.row(22).substr(0, 27), "Korrigieren Sie die Eingabe");
  EXPECT_EQ(t.row(23).substr(0, 8), "Zahl? 5 ");
  EXPECT_EQ(t.row(24), std::string(80, ' '));
}

// Blanks around an unquoted answer are dropped, an unquoted comma makes the line unusable, and
// quotes let the comma through without becoming part of the answer. The second call uses up two
// chunks, the rejected line and its replacement.
TEST(LineInput, TextAnswers) {
  Typed t{" j \\r", "j,n\\r", "\"j,n\"\\r"};
  t.screen.locate(1, 1);
  EXPECT_EQ(t.screen.inputText("Frage"), "j");
  EXPECT_EQ(t.screen.inputText("Frage"), "j,n") << "the comma line is asked again, the quoted one taken";
  EXPECT_EQ(t.row(4).substr(0, 27), "Korrigieren Sie die Eingabe");
}

// readLine() returns at the first Enter and leaves the rest of the queue alone, so "2\\r" is still
// there when the second prompt starts reading.
TEST(LineInput, KeysTypedAheadReachTheNextLine) {
  Typed t{"1\\r2\\r"};
  t.screen.locate(1, 1);
  EXPECT_EQ(t.screen.inputInteger("a"), 1);
  EXPECT_EQ(t.screen.inputInteger("b"), 2);
  EXPECT_EQ(t.record.waits.size(), 1u) << "the second line needed no wait";
}

// The interrupt text follows the typed characters directly, without a line end: "Frage? ab" takes
// 9 columns and "*Unterbrochen*" the next 14, which makes the 23 compared.
TEST(LineInput, CtrlCStopsAfterAKey) {
  Typed t{"ab\\c", "x"};
  t.screen.setGraphicsMode(9);
  t.screen.locate(2, 1);
  EXPECT_EQ(t.screen.inputText("Frage"), std::nullopt) << "no answer was typed";
  EXPECT_EQ(t.screen.stopReason(), StopReason::Interrupted);
  ASSERT_TRUE(t.record.end.has_value());
  // The rows come from the end record because the screen's own display is expected back in text
  // mode by now. This vector counts from 0, so rows[1] is row 2.
  const auto& rows = t.record.end->rows;
  EXPECT_EQ(rows[1].substr(0, 23), "Frage? ab*Unterbrochen*");
  EXPECT_EQ(rows[2].substr(0, 38), u8"Beliebige Taste zum Fortsetzen drücken"_cp437);
  EXPECT_EQ(t.record.end->cursor.row, 4) << "a line end after the key";
  EXPECT_EQ(t.screen.display().mode(), DisplayMode::Text);
}

TEST(LineInput, InterruptDiscardsWaitingKeys) {
  // The keys behind Ctrl+C are thrown away; the program waits for a fresh key.
  Typed t{"\\cabc"};
  t.screen.locate(1, 1);
  EXPECT_EQ(t.screen.inputText("Frage"), std::nullopt);
  // With the queue cleared and the script used up, the wait for a fresh key fails and interrupt()
  // returns before its stop(). Had "abc" survived, the "a" would have given Interrupted instead.
  EXPECT_EQ(t.screen.stopReason(), StopReason::InputEnded);
  EXPECT_TRUE(t.host.exhausted());
}

TEST(LineInput, InterruptPausesThenWaitsForAFreshKey) {
  // The prompt is the 1st present; Ctrl+C shows its message from the 2nd to the
  // 31st: 30 frames. A key typed during them is thrown away with the others.
  for (const uint64_t typedAt : {2u, 31u}) {
    Typed t{"\\c", "x"};
    t.host.typeDuringPresent(typedAt, keysOf("y"));
    t.screen.locate(1, 1);
    EXPECT_EQ(t.screen.inputText("Frage"), std::nullopt);
    EXPECT_EQ(t.screen.stopReason(), StopReason::Interrupted);
    // One present for the prompt, one for the message and 29 from the pause loop, which counts
    // from 1 to below 30. readLine() adds none, since it leaves on the interrupt before its own
    // present.
    EXPECT_EQ(t.host.presents(), 31u) << "the message stays for 30 frames";
    EXPECT_EQ(t.host.waits(), 2) << "a key typed during present " << typedAt
                                 << " does not end the program: it waits for another";
  }
}

// Typed characters are presented once the queue runs empty or the line is done. Enter alone echoes
// nothing, so typed later it adds no present: the prompt and the 255 characters make 2, and three
// single keys with the prompt make 4.
TEST(LineInput, QueuedKeysAreEchoedWithOnePresent) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    uint64_t presents;  // the prompt's included
  } cases[] = {
      {"a paste of 255 characters and Enter", {std::string(255, 'a') + "\\r"}, 2},
      {"a paste of 255 characters, Enter typed later", {std::string(255, 'a'), "\\r"}, 2},
      {"keys typed one at a time show one by one", {"a", "b", "c", "\\r"}, 4},
      {"a line typed ahead of the next", {"12\\r34\\r"}, 2},
  };
  for (const Case& c : cases) {
    Script script;
    for (const std::string& chunk : c.chunks) script.chunks.push_back(keysOf(chunk));
    ScriptedHost host(std::move(script));
    Screen screen(host);
    ASSERT_TRUE(screen.inputText("Frage").has_value()) << c.name;
    EXPECT_EQ(host.presents(), c.presents) << c.name << ": got " << host.presents() << " presents, expected "
                                           << c.presents;
  }
}

// The line as the display tells it to a host at each wait: the editor's own
// text and position, and where it began, also where it wraps onto a row with
// older text or where the text area has scrolled it up.
TEST(LineInput, TheDisplayTellsTheLineBeingTyped) {
  // Stands between the screen and the scripted host and copies the typed line at each wait, before
  // the script delivers its next chunk. Waits outside typing are passed on without being noted.
  // Beeps and the time of day are answered here and do not reach the inner host.
  struct Watcher final : Host {
    explicit Watcher(ScriptedHost& scripted) : inner(scripted) {}
    bool present(const Display& d, KeyQueue& keys) override { return inner.present(d, keys); }
    bool hold(const Display& d, int ticks, KeyQueue& keys) override { return inner.hold(d, ticks, keys); }
    bool waitForKeys(const Display& d, KeyQueue& keys) override {
      if (d.typing()) seen.push_back(d.typed());
      return inner.waitForKeys(d, keys);
    }
    void beep() override {}
    TimeOfDay timeOfDay() override { return {}; }
    void end(const Display& last, StopReason why) override { inner.end(last, why); }
    ScriptedHost& inner;
    std::vector<TypedLine> seen;
  };
  struct Case {
    const char* name;
    int row;
    std::string prompt;
    std::vector<std::string> chunks;
    std::vector<TypedLine> expected;  // at each wait
  };
  // 70 letters and "? " fill 72 columns, so typing starts in column 73 and 8 characters fit on the
  // row. Of the 13 typed, the last 5 wrap.
  const std::string longPrompt(70, 'p');
  // Each chunk has one expected entry, the state before that chunk arrives; the state after the
  // final Enter is not seen. In the first case two Lefts go from position 3 to 1, and "x" replaces
  // "b" and moves on to 2. In the last, the wrap scrolls the page, so the start moves from row 24
  // to 23.
  const Case cases[] = {
      {"typed, moved back and typed over", 3, "Frage", {"abc", "\\k{Left}\\k{Left}x", "\\r"},
       {{"", 0, {3, 8}}, {"abc", 3, {3, 8}}, {"axc", 2, {3, 8}}}},
      {"wrapping onto a row with older text", 1, longPrompt, {"1234567890123", "\\k{Home}", "\\r"},
       {{"", 0, {1, 73}}, {"1234567890123", 13, {1, 73}}, {"1234567890123", 0, {1, 73}}}},
      {"scrolled up by its own wrap at the bottom", 24, longPrompt, {"1234567890123", "\\r"},
       {{"", 0, {24, 73}}, {"1234567890123", 13, {23, 73}}}},
  };
  for (const Case& c : cases) {
    Script script;
    for (const std::string& chunk : c.chunks) script.chunks.push_back(keysOf(chunk));
    ScriptedHost scripted(std::move(script));
    Watcher host(scripted);
    Screen screen(host);
    screen.setGraphicsMode(9);
    screen.locate(2, 1);
    // Lies where the second case wraps to, so a typed line read back from the page instead of from
    // the editor would pick up these letters.
    screen.printText("older text on the row below");
    screen.locate(static_cast<int16_t>(c.row), 1);
    ASSERT_TRUE(screen.inputText(c.prompt).has_value()) << c.name;
    ASSERT_EQ(host.seen.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const TypedLine& got = host.seen[i];
      const TypedLine& want = c.expected[i];
      EXPECT_EQ(got, want) << c.name << ", wait " << i + 1 << ": got '" << got.text << "' at " << got.position
                           << " from " << got.start.row << "," << got.start.column << ", expected '" << want.text
                           << "' at " << want.position << " from " << want.start.row << "," << want.start.column;
    }
  }
}

// An empty string means that no key was queued, and the count of waits stays at 0 because polling
// does not ask the host to wait.
TEST(KeyPoll, OldestKeyFirstAndNeverWaits) {
  Typed t{};
  EXPECT_EQ(t.screen.pollKey(), "");
  EXPECT_EQ(t.record.waits.size(), 0u);

  // Keys typed ahead of a line's Enter stay queued for the poll.
  Typed queued{"x\\raz\\k{F1}"};
  queued.screen.locate(1, 1);
  ASSERT_EQ(queued.screen.inputText("Frage"), "x");
  EXPECT_EQ(queued.screen.pollKey(), "a");
  EXPECT_EQ(queued.screen.pollKey(), "z");
  // An extended key comes as two characters, a zero and the scan code. The length is given because
  // the string would otherwise end at the zero.
  EXPECT_EQ(queued.screen.pollKey(), std::string("\0\x3B", 2));
  EXPECT_EQ(queued.screen.pollKey(), "");
}

}  // namespace
}  // namespace spiel
