/*
 * Feeds the decoder byte chunks stamped in milliseconds and checks the events that come out,
 * written as one line of text. A table row goes through decode, which gives its chunks in order to
 * a fresh decoder and may call expire at the end, then through describe, and runTable compares the
 * result with the row's text. Times count as much as bytes: input that could still go on stays
 * pending until a later feed or expire finds 50 ms gone by. The last two tests work on decoders
 * directly, to follow the deadline and to compare a stream fed whole with the same one in pieces.
 */
#include "host/terminal/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace spiel::term {
namespace {

// The bytes of one read and its time. Rows that leave the time out get 0. A string built from a
// plain literal stops at its first NUL, so the row for NUL has to give the length itself.
struct Chunk {
  std::string bytes;
  uint64_t atMs = 0;
};

// An extended key is written as x and its scan code, an ordinary one as its bare code, so x4B
// (Left) and 4B (the letter K) stay apart. Other kinds become one word. A new kind needs its case
// here, or it leaves no word in the text and a row cannot see it.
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
      case KeyEventKind::Paste: s += "paste"; break;
      case KeyEventKind::DeviceAttributes: s += "attributes"; break;
    }
  }
  return s.empty() ? "(nothing)" : s;
}

// Chunks must come in rising time. Without an expireAt nothing settles what is still pending after
// the last chunk, so it does not show in the result: a row that ends in an unfinished sequence
// needs the later call to see what becomes of it.
std::vector<KeyEvent> decode(const std::vector<Chunk>& chunks, std::optional<uint64_t> expireAt) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  for (const Chunk& c : chunks) {
    decoder.feed({reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()}, c.atMs, out);
  }
  if (expireAt) decoder.expire(*expireAt, out);
  return out;
}

// Some literals in the rows are split, as in "\x1b" "1", because a hex escape takes every hex
// digit that follows it: "\x1b1" would be a single character, not Esc and 1.
struct Case {
  const char* name;
  std::vector<Chunk> chunks;
  std::optional<uint64_t> expireAt;  // a later call of expire
  const char* expected;
};

// EXPECT rather than ASSERT, so that a failing row does not keep the rows after it from running.
void runTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::string got = describe(decode(c.chunks, c.expireAt));
    EXPECT_EQ(got, c.expected) << c.name << ": got " << got << ", expected " << c.expected;
  }
}

// The expected codes are the PC's, not the terminal's bytes: CR and LF both give 0D, DEL and BS
// both give 08.
TEST(KeyDecoder, OrdinaryAndControlBytes) {
  runTable({
      {"ascii letters and digits", {{"aZ9 "}}, {}, "61 5A 39 20"},
      {"Enter as CR", {{"\r"}}, {}, "0D"},
      {"Enter as LF", {{"\n"}}, {}, "0D"},
      {"Backspace as DEL", {{"\x7f"}}, {}, "08"},
      {"Backspace as BS", {{"\b"}}, {}, "08"},
      {"Tab", {{"\t"}}, {}, "09"},
      {"Ctrl+C is the interrupt", {{"\x03"}}, {}, "03"},
      {"Ctrl+letters", {{"\x01\x05\x18"}}, {}, "01 05 18"},
      {"Ctrl+^ is the PC's Ctrl+6", {{"\x1e"}}, {}, "1E"},
      {"Ctrl+\\, Ctrl+] and Ctrl+_ name no PC key", {{"\x1c\x1d\x1f"}}, {}, "(nothing)"},
      {"Ctrl+Z suspends", {{"\x1a"}}, {}, "suspend"},
      {"NUL is the PC's Ctrl+2", {{std::string(1, '\0')}}, {}, "x03"},
      {"Ctrl+V is the paste key", {{"\x16"}}, {}, "paste"},
  });
}

// The second parameter is 1 plus the modifier bits. ESC [1;5D has 5 - 1 = 4, which is Ctrl, and D
// is Left, hence x73; 6 is Ctrl with Shift and gives the same entry as Ctrl alone. Shift changes
// nothing on these keys except Ins, which becomes the paste.
TEST(KeyDecoder, CursorAndEditingKeys) {
  // rxvt marks modifiers in the final byte instead: ^ in place of ~ is Ctrl and $ is Shift. A
  // lower-case arrow letter is Shift after ESC [ but Ctrl after ESC O, so ESC [a is x48 and ESC Oa
  // is x8D.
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
      {"Shift is the same key", {{"\x1b[1;2D\x1b[3;2~\x1b[3$\x1b[a"}}, {}, "x4B x53 x53 x48"},
      {"Shift+Ins is the paste key", {{"\x1b[2;2~\x1b[2$"}}, {}, "paste paste"},
      {"Ctrl+Shift counts as Ctrl", {{"\x1b[1;6C"}}, {}, "x74"},
      {"Alt and Meta", {{"\x1b[1;3D\x1b[1;9C\x1b[3;3~\x1b[5;3~"}}, {}, "x9B x9D xA3 x99"},
      {"Ctrl+Up, Ctrl+Down, Ctrl+Del, Ctrl+Ins", {{"\x1b[1;5A\x1b[1;5B\x1b[3;5~\x1b[2;5~"}}, {}, "x8D x91 x93 x92"},
      {"rxvt Ctrl+Up", {{"\x1bOa"}}, {}, "x8D"},
      {"PgUp and PgDn", {{"\x1b[5~\x1b[6~"}}, {}, "x49 x51"},
      {"Ctrl+PgUp and Ctrl+PgDn", {{"\x1b[5;5~\x1b[6;5~\x1b[5^"}}, {}, "x84 x76 x84"},
      {"back tab is Shift+Tab", {{"\x1b[Z"}}, {}, "x0F"},
      {"keypad in application mode", {{"\x1bOM\x1bOp\x1bOy\x1bOk"}}, {}, "0D 30 39 2B"},
  });
}

// The VT220 numbers have gaps: 11 to 15 are F1 to F5, 17 to 21 are F6 to F10, and 23 and 24 are
// F11 and F12.
TEST(KeyDecoder, FunctionKeys) {
  // In ESC O2Q the lone parameter is already the modifier: 2 is Shift and Q is F2, which gives
  // x55.
  runTable({
      {"F1-F4 SS3", {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}}, {}, "x3B x3C x3D x3E"},
      {"F1-F5 VT220", {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}}, {}, "x3B x3C x3D x3E x3F"},
      {"F6-F10", {{"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}}, {}, "x40 x41 x42 x43 x44"},
      {"F1-F5 Linux console", {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}}, {}, "x3B x3C x3D x3E x3F"},
      {"F1 with the leading 1", {{"\x1b[1P"}}, {}, "x3B"},
      {"Shift+F1, Ctrl+F5, Shift+F2 in the SS3 form", {{"\x1b[1;2P\x1b[15;5~\x1bO2Q"}}, {}, "x54 x62 x55"},
      {"Alt+F10", {{"\x1b[21;3~"}}, {}, "x71"},
      {"F11 and F12", {{"\x1b[23~\x1b[24~"}}, {}, "x85 x86"},
      {"Shift+F11, Ctrl+F12, Alt+F12", {{"\x1b[23;2~\x1b[24;5~\x1b[24;3~"}}, {}, "x87 x8A x8C"},
  });
}

// Most rows put a letter behind the bad sequence. Only that letter may come out, which shows both
// that no byte of the sequence was taken for a key and that the decoder reads normally again.
TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  // The final R also stands for F3, so the cursor position report must not pass for F3 with a
  // modifier. A control byte inside a sequence drops what came before and is then read afresh: ESC
  // [1;5 followed by 03 leaves just 03.
  runTable({
      {"too many parameters", {{"\x1b[1;2;3;4;5A"}}, {}, "(nothing)"},
      {"overlong parameters", {{"\x1b[" + std::string(40, '1') + "~b"}}, {}, "62"},
      {"a parameter too large for an int", {{"\x1b[2222222222;1A" "b"}}, {}, "62"},
      {"intermediate bytes", {{"\x1b[1 qc"}}, {}, "63"},
      {"unknown final", {{"\x1b[1;5Yd"}}, {}, "64"},
      {"a cursor position report", {{"\x1b[12;40Rd"}}, {}, "64"},
      {"sub-parameters", {{"\x1b[1:5De"}}, {}, "65"},
      {"Linux console beyond F5", {{"\x1b[[Zf"}}, {}, "66"},
      {"broken off by a control byte", {{"\x1b[1;5\x03"}}, {}, "03"},
      {"broken off by a new Esc", {{"\x1b[1\x1b[A"}}, {}, "x48"},
      {"SS3 broken off", {{"\x1bO\x7f"}}, {}, "08"},
  });
}

// The same keys give the same entries in every host (the window's and the
// page's tests hold the same rows); Ctrl+V is the paste, which a terminal does itself.
TEST(KeyDecoder, SameEntriesAsEveryHost) {
  runTable({
      {"PgUp", {{"\x1b[5~"}}, {}, "x49"},
      {"Ctrl+Up", {{"\x1b[1;5A"}}, {}, "x8D"},
      {"Shift+F1", {{"\x1b[1;2P"}}, {}, "x54"},
      {"Ctrl+V", {{"\x16"}}, {}, "paste"},
  });
}

// What Alt sends: Esc and the key at once.
TEST(KeyDecoder, AltKeys) {
  // With Alt a key gives its scan code, so q and Q share x10, and Alt wins over Ctrl: ESC 01 is
  // x1E, not 01. A byte beyond ASCII does not join the Esc: that one becomes a key of its own, 1B,
  // and C3 A4 is then read as the character 84.
  runTable({
      {"Alt+letter", {{"\x1bq\x1bz"}}, {}, "x10 x2C"},
      {"Alt+Shift+letter", {{"\x1bQ"}}, {}, "x10"},
      {"Alt+digit", {{"\x1b" "1\x1b" "0"}}, {}, "x78 x81"},
      {"Alt+Backspace and Alt+Tab", {{"\x1b\x7f\x1b\t"}}, {}, "x0E xA5"},
      {"Alt+Ctrl+A", {{"\x1b\x01"}}, {}, "x1E"},
      {"Alt with punctuation names no PC key", {{"\x1b,\x1b-"}}, {}, "(nothing)"},
      {"Alt with a character beyond ASCII", {{"\x1b\xc3\xa4"}}, {}, "1B 84"},
      // ESC P and ESC X also begin a control string: they wait to see which it is.
      {"Alt+Shift+P alone", {{"\x1bP", 0}}, 50, "x19"},
      {"Alt+Shift+X alone", {{"\x1bX", 0}}, 50, "x2D"},
  });
}

// The terminal's reports are no keys: dropped whole, and the device attributes
// answer is an event of its own.
TEST(KeyDecoder, TerminalReports) {
  runTable({
      {"primary device attributes", {{"\x1b[?1;2cx"}}, {}, "attributes 78"},
      {"a long device attributes answer", {{"\x1b[?62;1;2;6;7;8;9;15;18;21;22;28;29c"}}, {}, "attributes"},
      {"device attributes split across reads", {{"\x1b[?6", 0}, {"4;1c", 10}}, {}, "attributes"},
      {"two answers", {{"\x1b[?1;2c\x1b[?1;2c"}}, {}, "attributes attributes"},
      {"secondary device attributes are dropped", {{"\x1b[>41;330;0cx"}}, {}, "78"},
      {"X10 mouse report", {{"\x1b[M !!x"}}, {}, "78"},
      {"X10 mouse report with bytes beyond ASCII", {{"\x1b[M\xff\xc3\xa4x"}}, {}, "78"},
      {"X10 mouse report whose bytes look like keys", {{"\x1b[M\x1b[Ax"}}, {}, "78"},
      {"X10 mouse report split", {{"\x1b[M", 0}, {" ", 5}, {"!!", 10}, {"x", 12}}, {}, "78"},
      {"SGR mouse report", {{"\x1b[<0;10;5Mx\x1b[<0;10;5m"}}, {}, "78"},
      {"OSC ended by BEL", {{"\x1b]11;rgb:0000/0000/0000\x07x"}}, {}, "78"},
      {"OSC ended by ST", {{"\x1b]10;rgb:ffff/ffff/ffff\x1b\\x"}}, {}, "78"},
      {"DCS", {{"\x1bP1$r0m\x1b\\x"}}, {}, "78"},
      {"APC", {{"\x1b_Gi=1;OK\x1b\\x"}}, {}, "78"},
      {"PM", {{"\x1b^private\x07x"}}, {}, "78"},
      {"SOS", {{"\x1bXstring\x1b\\x"}}, {}, "78"},
      {"a string with control bytes and Enter inside", {{"\x1b]2;a\r\x03\x1a\x07x"}}, {}, "78"},
      {"a string split across reads", {{"\x1b]11;rgb:00", 0}, {"00/0000\x1b", 10}, {"\\x", 20}}, {}, "78"},
      {"a string cut off by a key's sequence", {{"\x1b]11;rgb\x1b[A"}}, {}, "x48"},
      {"a string that never ends times out unseen", {{"\x1b]11;rg", 0}}, 50, "(nothing)"},
  });
}

// Bracketed paste: the text between the markers is typed, its control bytes
// and sequences included, as characters.
TEST(KeyDecoder, BracketedPaste) {
  // Bytes that may be the end marker are held back until they match or fail. ESC [201x fails at
  // the x, so all of it comes out as text, with the Esc refused. A pause does the same to a half
  // marker, unlike a half sequence outside a paste, which vanishes. The pause also ends the paste:
  // ESC [A at 100 ms is the Up key again.
  runTable({
      {"a pasted word", {{"\x1b[200~ab\x1b[201~"}}, {}, "61 62"},
      {"line breaks are Enter, CR LF one", {{"\x1b[200~1\r\n2\r3\n\x1b[201~"}}, {}, "31 0D 32 0D 33 0D"},
      {"a tab is Tab", {{"\x1b[200~\t\x1b[201~"}}, {}, "09"},
      {"control bytes beep, Ctrl+Z too", {{"\x1b[200~a\x03\x1a\x16\x1b[201~"}}, {}, "61 refused refused refused"},
      {"a pasted sequence is text", {{"\x1b[200~\x1b[A\x1b[201~"}}, {}, "refused 5B 41"},
      {"a near end marker is text", {{"\x1b[200~\x1b[201x\x1b[201~"}}, {}, "refused 5B 32 30 31 78"},
      {"UTF-8 inside", {{"\x1b[200~\xc3\xa4\xe2\x82\xac\x1b[201~"}}, {}, "84 refused"},
      {"keys again after the end", {{"\x1b[200~a\x1b[201~\x1b[A\x1a"}}, {}, "61 x48 suspend"},
      {"split across reads", {{"\x1b[20", 0}, {"0~a\x1b[2", 10}, {"01~b", 20}}, {}, "61 62"},
      {"a paste whose end never comes ends after a pause", {{"\x1b[200~ab", 0}, {"\x1b[A", 100}}, {}, "61 62 x48"},
      {"an end marker cut short by a pause", {{"\x1b[200~a\x1b[20", 0}}, 50, "61 refused 5B 32 30"},
      {"an end marker alone is nothing", {{"\x1b[201~x"}}, {}, "78"},
  });
}

// The limit is inclusive, 49 ms waits and 50 ms settles, and it counts from the last read, not the
// first: parts at 0, 49 and 98 ms still make one arrow key.
TEST(KeyDecoder, EscapeTiming) {
  // A late read settles the old input before its own bytes are looked at, even without expire: Esc
  // at 0 and a at 80 give 1B 61, not Alt+A. When time runs out, Esc alone and ESC O still name
  // keys, while ESC [ and longer beginnings give nothing.
  runTable({
      {"lone Esc waits", {{"\x1b", 0}}, 49, "(nothing)"},
      {"lone Esc after 50 ms", {{"\x1b", 0}}, 50, "1B"},
      {"lone Esc settled by a late byte", {{"\x1b", 0}, {"a", 80}}, {}, "1B 61"},
      {"Esc and a late bracket are two keys", {{"\x1b", 0}, {"[A", 60}}, {}, "1B 5B 41"},
      {"Esc then a key at once is Alt+key", {{"\x1bx", 0}}, {}, "x2D"},
      {"two Escs", {{"\x1b\x1b", 0}}, 50, "1B 1B"},
      {"Esc Enter at once is Alt+Enter", {{"\x1b\r", 0}}, {}, "x1C"},
      {"Alt+[ names no PC key", {{"\x1b[", 0}}, 50, "(nothing)"},
      {"Alt+Shift+O, which also begins SS3", {{"\x1bO", 0}}, 60, "x18"},
      {"a partial sequence times out unseen", {{"\x1b[1;5", 0}}, 50, "(nothing)"},
      {"sequence split across reads", {{"\x1b", 0}, {"[1", 10}, {";5", 20}, {"D", 69}}, {}, "x73"},
      {"each part within the time of the last", {{"\x1b", 0}, {"[", 49}, {"A", 98}}, {}, "x48"},
      {"Linux F-key split", {{"\x1b[", 0}, {"[", 5}, {"C", 10}}, {}, "x3D"},
  });
}

// Characters come out as their code page 437 bytes. Those whose byte there belongs to a control
// key are refused: the heart is 03, which as a key would be the interrupt.
TEST(KeyDecoder, Utf8) {
  // The number of refusals is part of the result. C0 can never start a character, so C0 80 is
  // refused twice, while E0 80 AF is refused once as a whole. A byte that breaks off a character
  // is not lost: C3 and then A gives one refusal and 41.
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

// Esc fed at 100 is due at 100 + 50 = 150, and expire at exactly that time must already settle it
// and clear the deadline.
TEST(KeyDecoder, DeadlineFollowsThePendingInput) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  EXPECT_FALSE(decoder.deadline());
  const uint8_t esc[] = {0x1b};
  decoder.feed(esc, 100, out);
  // ASSERT here, because the next line reads the optional.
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
  // Bytes that open, continue and end sequences, strings and UTF-8 characters; evenly spread bytes
  // alone would seldom form one.
  const std::string alphabet = "\x1b[O;0123456789~^$@ABCDFHPQRSabcdMpz?]_\\\a\r\x7f\x03\x1a\xc3\xa4\xe2\x95\x94\x80\xff";
  // The fixed seed repeats the same streams on each run with the same standard library, so a
  // reported round number can be found again.
  std::mt19937 rng(20240521);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes(std::uniform_int_distribution<size_t>(1, 24)(rng));
    for (uint8_t& b : bytes) {
      // One byte in four is drawn from all 256 values, the others from the alphabet.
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
      // The index serves as the time. Reads are at most 4 bytes long, so they lie at most 4 ms
      // apart, far below the 50 ms that would settle pending input early and make the two results
      // differ.
      pieces.feed({bytes.data() + i, n}, i, b);  // each read within the time-out of the last
      i += n;
    }
    pieces.expire(1000, b);
    ASSERT_EQ(describe(a), describe(b)) << "round " << round;
    // Looking at one list is enough, as the other has just been found to read the same.
    for (const KeyEvent& e : a) {
      // A terminal has no Ctrl+Break, whose entry this is.
      ASSERT_FALSE(e.kind == KeyEventKind::Key && e.key == Key{}) << "round " << round;
    }
    ASSERT_FALSE(whole.deadline()) << "round " << round << ": something left pending";
  }
}

}  // namespace
}  // namespace spiel::term
