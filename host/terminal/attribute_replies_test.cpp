/*
 * Runs the same bytes through AttributeReplies and KeyDecoder side by side, as both must agree on
 * what an answer is: the one counts it, the other yields no key for it.
 */
#include "host/terminal/attribute_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/key_decoder.h"

namespace spiel::term {
namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Answers counted whole, also when a read cuts them, and never typed as keys.
TEST(AttributeReplies, CountedAndLeftOutOfTheKeys) {
  struct Row {
    const char* name;
    std::vector<std::string> reads;
    int answers;
    std::vector<Key> keys;
  };
  // The arrow key differs from an answer at its third byte: C stands where the question mark must,
  // so the counter falls back to Ground.
  const Row rows[] = {
      {"xterm's answer", {"\x1b[?62;22c"}, 1, {}},
      {"two in one read", {"\x1b[?1;2c\x1b[?6c"}, 2, {}},
      {"cut in two reads", {"\x1b[?6", "2;22c"}, 1, {}},
      {"cut after the Esc", {"\x1b", "[?1;2c"}, 1, {}},
      {"keys around it", {"a\x1b[?1;2cb"}, 1, {Key::ordinary('a'), Key::ordinary('b')}},
      {"an arrow key is no answer", {"\x1b[C"}, 0, {Key::extended(scan::Right)}},
      {"broken off by an Esc", {"\x1b[?1\x1b[?1;2c"}, 1, {}},
  };
  for (const Row& r : rows) {
    // Fresh for each row but kept across its reads: a sequence cut in two can only be completed by
    // the object that saw its start.
    AttributeReplies replies;
    KeyDecoder decoder;
    std::vector<KeyEvent> events;
    int answers = 0;
    for (const std::string& read : r.reads) {
      const auto bytes = bytesOf(read);
      answers += replies.count(bytes);
      decoder.feed(bytes, 0, events);
    }
    // The reads are fed at time 0, so expiring at 1000 adds any key released by waiting before the
    // comparison.
    decoder.expire(1000, events);
    EXPECT_EQ(answers, r.answers) << r.name;
    std::vector<Key> keys;
    for (const KeyEvent& e : events) {
      if (e.kind == KeyEventKind::Key) keys.push_back(e.key);
    }
    EXPECT_EQ(keys, r.keys) << r.name << ": got " << keys.size() << " keys";
  }
}

}  // namespace
}  // namespace spiel::term
