// Scripts of the scripted host: directives, escapes, and the errors named.
#include "host/scripted/script.h"

#include <gtest/gtest.h>

#include "host/scripted/scripted_host.h"

namespace spiel {
namespace {

// The comment and the empty line give neither a reading nor a chunk, as the sizes 1 and 2 below
// confirm, and the carriage return before the line feed must not spoil the clock line.
TEST(Script, DirectivesAndEscapes) {
  ScriptResult r = parseScript(
      "# a comment\n\nclock 23:59:59.99\r\nkeys a\\r\\b\\t\\e\\\\\\c\\x84\\k{Left}\\k{F10}\\k{CtrlHome}\n"
      "keys  \xC3\xA4\xC3\x9F\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.script.clock.size(), 1u);
  EXPECT_EQ(r.script.clock[0].hours, 23);
  EXPECT_EQ(r.script.clock[0].hundredths, 99);
  ASSERT_EQ(r.script.chunks.size(), 2u);
  // Of the six backslashes before c the parser sees three: two make one backslash key, the third
  // starts \c, key 0x03. \x84 is taken as the key byte as it stands, while \k{...} gives an
  // extended key with a scan code.
  const std::vector<Key> expected{Key::ordinary('a'),  Key::ordinary(0x0D), Key::ordinary(0x08),
                                  Key::ordinary(0x09), Key::ordinary(0x1B), Key::ordinary('\\'),
                                  Key::ordinary(0x03), Key::ordinary(0x84), Key::extended(0x4B),
                                  Key::extended(0x44), Key::extended(0x77)};
  EXPECT_EQ(r.script.chunks[0], expected);
  // Everything after the single space is typed, a leading blank included; UTF-8 becomes code page 437.
  const std::vector<Key> umlauts{Key::ordinary(' '), Key::ordinary(0x84), Key::ordinary(0xE1)};
  EXPECT_EQ(r.script.chunks[1], umlauts);
}

TEST(Script, ErrorsNameTheLine) {
  const struct {
    const char* name;
    const char* text;
    int line;
  } cases[] = {
      {"unknown directive", "keys a\nsleep 1\n", 2},
      {"clock out of range", "clock 24:00:00.00\n", 1},
      {"clock without hundredths", "clock 10:00:00\n", 1},
      {"empty chunk", "keys \n", 1},
      {"unknown escape", "\nkeys \\q\n", 2},
      {"short hex escape", "keys \\x8\n", 1},
      {"unknown key name", "keys \\k{PgUp}\n", 1},
      {"unclosed key name", "keys \\k{Left\n", 1},
      {"lone backslash", "keys a\\\n", 1},
      {"broken UTF-8", "keys \xC3\n", 1},
      {"not in code page 437", "keys \xE2\x82\xAC\n", 1},
  };
  for (const auto& c : cases) {
    ScriptResult r = parseScript(c.text);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.errorLine, c.line) << c.name << ": got line " << r.errorLine << ", expected " << c.line;
    EXPECT_FALSE(r.error.empty()) << c.name;
  }
}

TEST(Script, MessagesQuoteOtherBytesAsHexEscapes) {
  // The row with two carriage returns needs both: one belongs to the line end, the other is left
  // as the byte after the backslash. Its message then holds two backslashes, the script's and that
  // of the hex escape.
  const struct {
    const char* name;
    const char* text;
    const char* error;
  } cases[] = {
      {"key name with a control byte", "keys \\k{Le\x1B[2Jft}\n", "unknown key name 'Le\\x1B[2Jft'"},
      {"key name in UTF-8", "keys \\k{Gr\xC3\xBC\xC3\x9F}\n", "unknown key name 'Gr\\xC3\\xBC\\xC3\\x9F'"},
      {"escape of a line-end byte", "keys \\\r\r\n", "unknown escape \\\\x0D"},
      {"escape of a byte above ASCII", "keys \\\x84\n", "unknown escape \\\\x84"},
  };
  for (const auto& c : cases) {
    ScriptResult r = parseScript(c.text);
    EXPECT_EQ(r.error, c.error) << c.name;
  }
}

TEST(ScriptedHost, ReadingsGoToReseedsInOrderAndTheLastRepeats) {
  Script s;
  s.clock = {TimeOfDay{1, 0, 0, 0}, TimeOfDay{2, 0, 0, 0}};
  ScriptedHost host(s);
  EXPECT_EQ(host.timeOfDay().hours, 1);
  EXPECT_EQ(host.timeOfDay().hours, 2);
  EXPECT_EQ(host.timeOfDay().hours, 2);
  // The braces keep this an object: with Script() it would declare a function. Without readings,
  // timeOfDay() returns a default TimeOfDay.
  ScriptedHost noClock(Script{});
  EXPECT_EQ(noClock.timeOfDay().hours, 0);
}

}  // namespace
}  // namespace spiel
