// A generated game is only replayed if its script text reads back as the same
// keys and clock readings.
#include "tools/soak/script_text.h"

#include <gtest/gtest.h>

namespace spiel::soak {
namespace {

// Writes a script with scriptText, parses it and compares key by key, so the writer and parser
// must agree on each escape used here.
TEST(ScriptText, WrittenScriptsParseBackUnchanged) {
  Script script;
  // The lowest and highest readings, then one with single digits, which must be padded: "clock
  // 09:05:07.03".
  script.clock = {TimeOfDay{0, 0, 0, 0}, TimeOfDay{23, 59, 59, 99}, TimeOfDay{9, 5, 7, 3}};
  std::vector<Key> everyKey;
  // Covers the named escapes, the printable characters written as they are, and the hexadecimal
  // form, such as \xC8 for 200.
  for (int code = 1; code < 256; ++code) everyKey.push_back(Key::ordinary(static_cast<uint8_t>(code)));
  for (uint8_t s : {scan::Left, scan::Right, scan::Up, scan::Down, scan::Home, scan::End, scan::Ins, scan::Del,
                    scan::CtrlLeft, scan::CtrlRight, scan::CtrlEnd, scan::CtrlHome, scan::F1, scan::F10}) {
    everyKey.push_back(Key::extended(s));
  }
  // Blanks at the end of a line, a leading '#' and a lone backslash are what a line reader might
  // trim, skip or misread.
  script.chunks = {everyKey, {Key::ordinary(' ')}, {Key::ordinary('#'), Key::ordinary(' ')}, {Key::ordinary('\\')}};
  const std::string text = scriptText(script);
  const ScriptResult parsed = parseScript(text);
  ASSERT_TRUE(parsed.ok) << "line " << parsed.errorLine << ": " << parsed.error;
  // ASSERT rather than EXPECT, because the loops index both scripts by the same positions.
  ASSERT_EQ(parsed.script.chunks.size(), script.chunks.size());
  for (size_t i = 0; i < script.chunks.size(); ++i) {
    ASSERT_EQ(parsed.script.chunks[i].size(), script.chunks[i].size()) << "chunk " << i;
    for (size_t k = 0; k < script.chunks[i].size(); ++k) {
      EXPECT_TRUE(parsed.script.chunks[i][k] == script.chunks[i][k])
          << "chunk " << i << " key " << k << ": got " << int(parsed.script.chunks[i][k].code) << "/"
          << int(parsed.script.chunks[i][k].scan) << ", expected " << int(script.chunks[i][k].code) << "/"
          << int(script.chunks[i][k].scan);
    }
  }
  ASSERT_EQ(parsed.script.clock.size(), script.clock.size());
  for (size_t i = 0; i < script.clock.size(); ++i) {
    const TimeOfDay a = parsed.script.clock[i], b = script.clock[i];
    EXPECT_TRUE(a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds &&
                a.hundredths == b.hundredths)
        << "reading " << i;
  }
}

}  // namespace
}  // namespace spiel::soak
