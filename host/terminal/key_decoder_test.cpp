/*
 * Checks a terminal key decoder by turning its output into short text and comparing that with
 * expected strings. Most tests are tables: runTable passes the timed reads of a row through
 * decode, which owns a fresh decoder, and describe renders the resulting events. Time is just a
 * number handed to feed and expire, so the timing rows need no sleeping and give the same result
 * on each run. The last two tests drive decoders directly, one to look at the deadline between
 * calls, the other to compare two ways of splitting the same random bytes.
 */
#include "host/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace spiel::term {
namespace {

// One read from the terminal. The time defaults to 0, so rows where timing plays no part can leave
// it out and have their bytes arrive at one moment.
struct Chunk {
  std::string bytes;
  uint64_t atMs = 0;
};

// The x prefix keeps scan codes apart from ordinary codes: cursor up is "x48", while the letter H
// would be "48". An empty list becomes "(nothing)", so a row must say outright that its input is
// dropped.
std::string describe(const std::vector<KeyEvent>& events) {
  std::string s;
  char buffer[16];
  for (const KeyEvent& e : events) {
    if (!s.empty()) s += ' ';
    switch (e.kind) {
      case KeyEventKind::Key:
        if (e.key.isExtended()) std::snprintf(buffer, sizeof buffer, "x%02X", e.key.scan);
        else std::snprintf(buffer, sizeof buffer, "%02X", e.key.code);
        s += buffer;
        break;
      case KeyEventKind::Refused: s += "refused"; break;
      case KeyEventKind::Suspend: s += "suspend"; break;
    }
  }
  return s.empty() ? "(nothing)" : s;
}

// Without expireAt, input still pending after the last read leaves no trace in the result. Rows
// without it therefore also show that their keys come out with no time-out needed.
std::vector<KeyEvent> decode(const std::vector<Chunk>& chunks, std::optional<uint64_t> expireAt) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  for (const Chunk& c : chunks) {
    // The length comes from the string object, not from a terminator, so a NUL byte reaches the
    // decoder like any other.
    decoder.feed({reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()}, c.atMs, out);
  }
  if (expireAt) decoder.expire(*expireAt, out);
  return out;
}

struct Case {
  const char* name;
  std::vector<Chunk> chunks;
  std::optional<uint64_t> expireAt;  // a later call of expire
  const char* expected;
};

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the case name tells
// which row failed.
void runTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(describe(decode(c.chunks, c.expireAt)), c.expected) << "case " << c.name;
  }
}

// The NUL row builds its string by count, because a literal "\0" converted to std::string would
// stop at the terminator and give no bytes.
TEST(KeyDecoder, OrdinaryAndControlBytes) {
  runTable({
      {"ascii letters and digits", {{"aZ9 "}}, {}, "61 5A 39 20"},
      {"Enter as CR", {{"\r"}}, {}, "0D"},
      {"Enter as LF", {{"\n"}}, {}, "0D"},
      {"Backspace as DEL", {{"\x7f"}}, {}, "08"},
      {"Backspace as BS", {{"\b"}}, {}, "08"},
      {"Tab", {{"\t"}}, {}, "09"},
      {"Ctrl+C is the interrupt", {{"\x03"}}, {}, "03"},
      {"other control bytes stay control keys", {{"\x01\x1c"}}, {}, "01 1C"},
      {"Ctrl+Z suspends", {{"\x1a"}}, {}, "suspend"},
      {"NUL has no ordinary key", {{std::string(1, '\0')}}, {}, "refused"},
  });
}

// The modifier parameter is 1 plus a bit sum: Shift 1, Alt 2, Ctrl 4, Meta 8. So 5 is Ctrl, 6 is
// Ctrl+Shift, 3 is Alt and 9 is Meta. In the keypad row the expected code is the final byte less
// 0x40, as in 'p' 0x70 giving 30 and 'k' 0x6B giving 2B.
TEST(KeyDecoder, CursorAndEditingKeys) {
  runTable({
      {"CSI arrows", {{"\x1b[A\x1b[B\x1b[C\x1b[D"}}, {}, "x48 x50 x4D x4B"},
      {"SS3 arrows", {{"\x1bOA\x1bOB\x1bOC\x1bOD"}}, {}, "x48 x50 x4D x4B"},
      {"Home and End, xterm", {{"\x1b[H\x1b[F\x1bOH\x1bOF"}}, {}, "x47 x4F x47 x4F"},
      {"Home and End, VT220 and rxvt", {{"\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}}, {}, "x47 x4F x47 x4F"},
      {"Ins and Del", {{"\x1b[2~\x1b[3~"}}, {}, "x52 x53"},
      {"Ctrl+Left and Ctrl+Right", {{"\x1b[1;5D\x1b[1;5C"}}, {}, "x73 x74"},
      {"Ctrl+End and Ctrl+Home", {{"\x1b[1;5F\x1b[1;5H"}}, {}, "x75 x77"},
      {"Ctrl+End and Ctrl+Home, VT220", {{"\x1b[4;5~\x1b[1;5~\x1b[8;5~\x1b[7;5~"}}, {}, "x75 x77 x75 x77"},
      {"rxvt Ctrl forms", {{"\x1bOd\x1bOc\x1b[8^\x1b[7^"}}, {}, "x73 x74 x75 x77"},
      {"old xterm Ctrl+Left", {{"\x1b[5D\x1bO5C"}}, {}, "x73 x74"},
      {"Shift is the same key", {{"\x1b[1;2D\x1b[3;2~\x1b[2$"}}, {}, "x4B x53 x52"},
      {"Ctrl+Shift counts as Ctrl", {{"\x1b[1;6C"}}, {}, "x74"},
      {"Alt and Meta make no key", {{"\x1b[1;3D\x1b[1;9C\x1b[3;3~"}}, {}, "(nothing)"},
      {"Ctrl with keys that have no Ctrl form", {{"\x1b[1;5A\x1b[3;5~\x1bOa"}}, {}, "(nothing)"},
      {"keypad in application mode", {{"\x1bOM\x1bOp\x1bOy\x1bOk"}}, {}, "0D 30 39 2B"},
  });
}

// The VT220 numbers are not contiguous: F5 is 15 and F6 is 17, so a plain offset from 11 would be
// off by one from F6 on.
TEST(KeyDecoder, FunctionKeys) {
  runTable({
      {"F1-F4 SS3", {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}}, {}, "x3B x3C x3D x3E"},
      {"F1-F5 VT220", {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}}, {}, "x3B x3C x3D x3E x3F"},
      {"F6-F10", {{"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}}, {}, "x40 x41 x42 x43 x44"},
      {"F1-F5 Linux console", {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}}, {}, "x3B x3C x3D x3E x3F"},
      {"F1 with the leading 1", {{"\x1b[1P"}}, {}, "x3B"},
      {"modified function keys are not the game's", {{"\x1b[1;2P\x1b[15;5~\x1bO2Q"}}, {}, "(nothing)"},
      {"F11, F12, PgUp, PgDn are not the game's", {{"\x1b[23~\x1b[24~\x1b[5~\x1b[6~"}}, {}, "(nothing)"},
  });
}

// The letter after many of these sequences marks where dropping must stop. Ending too early would
// show parameter bytes as keys before it, and ending too late would swallow it. A byte that breaks
// a sequence off still counts for itself, so Ctrl+C inside one gives 03.
TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  runTable({
      {"device attributes reply", {{"\x1b[?1;2cx"}}, {}, "78"},
      {"bracketed paste marker", {{"\x1b[200~a"}}, {}, "61"},
      {"too many parameters", {{"\x1b[1;2;3;4;5A"}}, {}, "(nothing)"},
      {"overlong parameters", {{"\x1b[" + std::string(40, '1') + "~b"}}, {}, "62"},
      {"a parameter too large for an int", {{"\x1b[2222222222;1A" "b"}}, {}, "62"},
      {"intermediate bytes", {{"\x1b[1 qc"}}, {}, "63"},
      {"unknown final", {{"\x1b[1;5Zd"}}, {}, "64"},
      {"sub-parameters", {{"\x1b[1:5De"}}, {}, "65"},
      {"Linux console beyond F5", {{"\x1b[[Zf"}}, {}, "66"},
      {"broken off by a control byte", {{"\x1b[1;5\x03"}}, {}, "03"},
      {"broken off by a new Esc", {{"\x1b[1\x1b[A"}}, {}, "x48"},
      {"SS3 broken off", {{"\x1bO\x7f"}}, {}, "08"},
  });
}

// The limit is inclusive: at 49 ms an Esc still waits, at 50 it is a key. It runs from the latest
// byte, not the first, so the split sequence ending at 69 holds because its previous part came at
// 20. A late byte first settles what was pending, hence "[A" at 60 gives 5B and 41 instead of an
// arrow.
TEST(KeyDecoder, EscapeTiming) {
  runTable({
      {"lone Esc waits", {{"\x1b", 0}}, 49, "(nothing)"},
      {"lone Esc after 50 ms", {{"\x1b", 0}}, 50, "1B"},
      {"lone Esc settled by a late byte", {{"\x1b", 0}, {"a", 80}}, {}, "1B 61"},
      {"Esc and a late bracket are two keys", {{"\x1b", 0}, {"[A", 60}}, {}, "1B 5B 41"},
      {"Esc then a key at once (Alt+key)", {{"\x1bx", 0}}, {}, "1B 78"},
      {"two Escs", {{"\x1b\x1b", 0}}, 50, "1B 1B"},
      {"Esc Enter", {{"\x1b\r", 0}}, {}, "1B 0D"},
      {"Esc and bracket typed, nothing more", {{"\x1b[", 0}}, 50, "1B 5B"},
      {"Esc and O typed, nothing more", {{"\x1bO", 0}}, 60, "1B 4F"},
      {"a partial sequence times out unseen", {{"\x1b[1;5", 0}}, 50, "(nothing)"},
      {"sequence split across reads", {{"\x1b", 0}, {"[1", 10}, {";5", 20}, {"D", 69}}, {}, "x73"},
      {"each part within the time of the last", {{"\x1b", 0}, {"[", 49}, {"A", 98}}, {}, "x48"},
      {"Linux F-key split", {{"\x1b[", 0}, {"[", 5}, {"C", 10}}, {}, "x3D"},
  });
}

// Valid characters come out as code page 437 bytes: E2 95 94 is U+2554, byte C9. A heart is byte
// 03 there, the same as Ctrl+C, so it must be refused. Refusals are counted: C0 can't start a
// character, so C0 80 gives two, while E0 80 AF is read to its end and gives one. The literal
// "\xc3" "A" is split because A would otherwise be taken as a further hex digit.
TEST(KeyDecoder, Utf8) {
  runTable({
      {"umlauts and sharp s", {{"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9c\xc3\x9f"}}, {}, "84 94 81 9A E1"},
      {"box drawing", {{"\xe2\x95\x94"}}, {}, "C9"},
      {"graphic characters of the low bytes are no control keys", {{"\xe2\x98\xba\xe2\x99\xa5\xe2\x8c\x82"}}, {},
       "refused refused refused"},
      {"no code page 437 byte: Euro sign", {{"\xe2\x82\xac"}}, {}, "refused"},
      {"no code page 437 byte: emoji", {{"\xf0\x9f\x98\x80"}}, {}, "refused"},
      {"split across reads", {{"\xc3", 0}, {"\xa4", 5}}, {}, "84"},
      {"three bytes split", {{"\xe2", 0}, {"\x95", 1}, {"\x94", 2}}, {}, "C9"},
      {"lead byte then ASCII", {{"\xc3" "A"}}, {}, "refused 41"},
      {"lead byte then Esc sequence", {{"\xe2\x95\x1b[A"}}, {}, "refused x48"},
      {"stray continuation", {{"\xa4z"}}, {}, "refused 7A"},
      {"overlong two bytes", {{"\xc0\x80"}}, {}, "refused refused"},
      {"overlong three bytes", {{"\xe0\x80\xaf"}}, {}, "refused"},
      {"surrogate", {{"\xed\xa0\x80"}}, {}, "refused"},
      {"beyond U+10FFFF", {{"\xf4\x90\x80\x80"}}, {}, "refused"},
      {"bytes that never start UTF-8", {{"\xf8\xff"}}, {}, "refused refused"},
      {"truncated at the end times out", {{"\xe2\x95", 0}}, 50, "refused"},
      {"truncated, then a late byte", {{"\xc3", 0}, {"\xa4", 70}}, {}, "refused refused"},
  });
}

TEST(KeyDecoder, DeadlineFollowsThePendingInput) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  EXPECT_FALSE(decoder.deadline());
  const uint8_t esc[] = {0x1b};
  // Starting at 100 instead of 0 shows that the deadline counts from the arrival of the byte: 100
  // + 50 = 150.
  decoder.feed(esc, 100, out);
  // ASSERT ends the test here if there is no deadline, since the next line dereferences the
  // optional.
  ASSERT_TRUE(decoder.deadline());
  EXPECT_EQ(*decoder.deadline(), 150u);
  decoder.expire(150, out);
  EXPECT_FALSE(decoder.deadline());
  EXPECT_EQ(describe(out), "1B");
}

// Random byte streams, weighted towards the bytes of sequences: whatever comes,
// only keys of the game come out, and how the bytes are split into reads
// (within the time-out) changes nothing.
TEST(KeyDecoder, RandomStreamsGiveTheSameKeysHoweverSplit) {
  const std::string alphabet = "\x1b[O;0123456789~^$@ABCDFHPQRSabcdMpz\r\x7f\x03\x1a\xc3\xa4\xe2\x95\x94\x80\xff";
  // The scan codes an extended key may carry; 0x3B to 0x44 are F1 to F10.
  const std::set<uint8_t> extended{scan::Left,     scan::Right,     scan::Up,     scan::Down,
                                   scan::Home,     scan::End,       scan::Ins,    scan::Del,
                                   scan::CtrlLeft, scan::CtrlRight, scan::CtrlEnd, scan::CtrlHome,
                                   0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44};
  // The fixed seed repeats the same streams on each run, so a reported round can be reproduced.
  // The distributions are not specified bit for bit, so another standard library may draw other
  // streams.
  std::mt19937 rng(20240521);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes(std::uniform_int_distribution<size_t>(1, 24)(rng));
    for (uint8_t& b : bytes) {
      // One byte in four is drawn from all 256 values, the others from the alphabet. Purely
      // uniform bytes would rarely form a complete sequence.
      b = std::uniform_int_distribution<int>(0, 3)(rng) == 0
              ? static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng))
              : static_cast<uint8_t>(alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)]);
    }
    KeyDecoder whole, pieces;
    std::vector<KeyEvent> a, b;
    whole.feed(bytes, 0, a);
    whole.expire(1000, a);
    for (size_t i = 0; i < bytes.size();) {
      const size_t n = std::min(bytes.size() - i, std::uniform_int_distribution<size_t>(1, 4)(rng));
      // The offset i doubles as the time in ms. Reads are at most 4 bytes, so gaps stay at 4 ms or
      // less, far below the 50 ms limit.
      pieces.feed({bytes.data() + i, n}, i, b);  // each read within the time-out of the last
      i += n;
    }
    // Both decoders must expire before the comparison, or a stream ending in a partial sequence
    // would leave its last keys out. With at most 24 bytes, 1000 is well past either deadline.
    pieces.expire(1000, b);
    ASSERT_EQ(describe(a), describe(b)) << "round " << round;
    for (const KeyEvent& e : a) {
      if (e.kind != KeyEventKind::Key) continue;
      if (e.key.isExtended()) {
        // The braces turn the code into an int, so the message shows a number and not a character.
        ASSERT_TRUE(extended.count(e.key.scan)) << "round " << round << ": got scan code " << int{e.key.scan};
      }
    }
    ASSERT_FALSE(whole.deadline()) << "round " << round << ": something left pending";
  }
}

}  // namespace
}  // namespace spiel::term
