/*
 * Checks pcKeyEntry and TextTyping by turning what they return into short codes and comparing
 * those with tables of expected ones. Named keys go through every combination of modifiers, and
 * the codes of one key are joined into one string that must equal its row. Typed characters are
 * checked one at a time, then as whole texts, where the entry for a character may depend on the
 * one before it. The tests share no state, so they may run in any order.
 */
#include "host/pc_keyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace spiel {
namespace {

// Gives an entry the notation of the tables. The leading x tells an extended key's scan code from
// an ordinary byte of the same number: Ctrl+2 is x03, while Ctrl+C is 03.
std::string describe(KeyEntry e) {
  // The longest text is an x, two hexadecimal digits and the terminating zero, four of the eight
  // bytes.
  char buffer[8];
  switch (e.kind) {
    case KeyEntry::Kind::Key:
      if (e.key.isExtended()) std::snprintf(buffer, sizeof buffer, "x%02X", e.key.scan);
      else std::snprintf(buffer, sizeof buffer, "%02X", e.key.code);
      return buffer;
    case KeyEntry::Kind::Beep: return "beep";
    case KeyEntry::Kind::Nothing: return "-";
    case KeyEntry::Kind::Paste: return "paste";
  }
  // Reached only with a kind outside the enumeration; no row expects a question mark, so such an
  // entry fails its test.
  return "?";
}

// The eight combinations of Shift, Ctrl and Alt, in the order of a row's entries.
constexpr std::array<Modifiers, 8> kCombinations{{
    {false, false, false}, {true, false, false}, {false, true, false}, {true, true, false},
    {false, false, true}, {true, false, true}, {false, true, true}, {true, true, true},
}};

// One key and its eight expected codes, separated by single blanks. The codes must stand in the
// order of kCombinations, since the test compares the joined string and not code by code.
struct NamedRow {
  const char* name;
  KeyName key;
  // The entries alone, with Shift, Ctrl, Ctrl+Shift, Alt, Alt+Shift, Alt+Ctrl,
  // Alt+Ctrl+Shift: "0D" an ordinary byte, "x3B" an extended key, "-" nothing.
  const char* entries;
};

// Every named key with every combination, as an IBM PC's enhanced keyboard gives them.
TEST(PcKeyboard, EveryNamedKeyWithEveryModifierCombination) {
  // Alt's code fills the last four columns of each row but Pause, because Alt outranks the other
  // two. Likewise the third and fourth columns agree, because Ctrl outranks Shift. Ctrl with a
  // letter gives its place in the alphabet, A 01 to Z 1A; V would be 16 but is taken for pasting.
  // Some bytes therefore have two sources: Ctrl+H gives 08 like Backspace, and Ctrl+M gives 0D
  // like Enter.
  const std::vector<NamedRow> rows = {
      {"Enter", KeyName::Enter, "0D 0D 0A 0A x1C x1C x1C x1C"},
      {"Backspace", KeyName::Backspace, "08 08 7F 7F x0E x0E x0E x0E"},
      {"Tab", KeyName::Tab, "09 x0F x94 x94 xA5 xA5 xA5 xA5"},
      {"Esc", KeyName::Esc, "1B 1B 1B 1B x01 x01 x01 x01"},
      {"Left", KeyName::Left, "x4B x4B x73 x73 x9B x9B x9B x9B"},
      {"Right", KeyName::Right, "x4D x4D x74 x74 x9D x9D x9D x9D"},
      {"Up", KeyName::Up, "x48 x48 x8D x8D x98 x98 x98 x98"},
      {"Down", KeyName::Down, "x50 x50 x91 x91 xA0 xA0 xA0 xA0"},
      {"Home", KeyName::Home, "x47 x47 x77 x77 x97 x97 x97 x97"},
      {"End", KeyName::End, "x4F x4F x75 x75 x9F x9F x9F x9F"},
      {"PgUp", KeyName::PageUp, "x49 x49 x84 x84 x99 x99 x99 x99"},
      {"PgDn", KeyName::PageDown, "x51 x51 x76 x76 xA1 xA1 xA1 xA1"},
      // Shift+Ins is the hosts' paste key.
      {"Ins", KeyName::Insert, "x52 paste x92 x92 xA2 xA2 xA2 xA2"},
      {"Del", KeyName::Delete, "x53 x53 x93 x93 xA3 xA3 xA3 xA3"},
      {"F1", KeyName::F1, "x3B x54 x5E x5E x68 x68 x68 x68"},
      {"F2", KeyName::F2, "x3C x55 x5F x5F x69 x69 x69 x69"},
      {"F3", KeyName::F3, "x3D x56 x60 x60 x6A x6A x6A x6A"},
      {"F4", KeyName::F4, "x3E x57 x61 x61 x6B x6B x6B x6B"},
      {"F5", KeyName::F5, "x3F x58 x62 x62 x6C x6C x6C x6C"},
      {"F6", KeyName::F6, "x40 x59 x63 x63 x6D x6D x6D x6D"},
      {"F7", KeyName::F7, "x41 x5A x64 x64 x6E x6E x6E x6E"},
      {"F8", KeyName::F8, "x42 x5B x65 x65 x6F x6F x6F x6F"},
      {"F9", KeyName::F9, "x43 x5C x66 x66 x70 x70 x70 x70"},
      {"F10", KeyName::F10, "x44 x5D x67 x67 x71 x71 x71 x71"},
      {"F11", KeyName::F11, "x85 x87 x89 x89 x8B x8B x8B x8B"},
      {"F12", KeyName::F12, "x86 x88 x8A x8A x8C x8C x8C x8C"},
      // Ctrl+Break is the interrupt, as Ctrl+C; Pause alone puts nothing in the queue.
      {"Pause", KeyName::Pause, "- - 03 03 - - - -"},
      // Letters and digits alone come as text; Ctrl+V is the hosts' paste key.
      {"A", KeyName::A, "- - 01 01 x1E x1E x1E x1E"},
      {"B", KeyName::B, "- - 02 02 x30 x30 x30 x30"},
      {"C", KeyName::C, "- - 03 03 x2E x2E x2E x2E"},
      {"D", KeyName::D, "- - 04 04 x20 x20 x20 x20"},
      {"E", KeyName::E, "- - 05 05 x12 x12 x12 x12"},
      {"F", KeyName::F, "- - 06 06 x21 x21 x21 x21"},
      {"G", KeyName::G, "- - 07 07 x22 x22 x22 x22"},
      {"H", KeyName::H, "- - 08 08 x23 x23 x23 x23"},
      {"I", KeyName::I, "- - 09 09 x17 x17 x17 x17"},
      {"J", KeyName::J, "- - 0A 0A x24 x24 x24 x24"},
      {"K", KeyName::K, "- - 0B 0B x25 x25 x25 x25"},
      {"L", KeyName::L, "- - 0C 0C x26 x26 x26 x26"},
      {"M", KeyName::M, "- - 0D 0D x32 x32 x32 x32"},
      {"N", KeyName::N, "- - 0E 0E x31 x31 x31 x31"},
      {"O", KeyName::O, "- - 0F 0F x18 x18 x18 x18"},
      {"P", KeyName::P, "- - 10 10 x19 x19 x19 x19"},
      {"Q", KeyName::Q, "- - 11 11 x10 x10 x10 x10"},
      {"R", KeyName::R, "- - 12 12 x13 x13 x13 x13"},
      {"S", KeyName::S, "- - 13 13 x1F x1F x1F x1F"},
      {"T", KeyName::T, "- - 14 14 x14 x14 x14 x14"},
      {"U", KeyName::U, "- - 15 15 x16 x16 x16 x16"},
      {"V", KeyName::V, "- - paste paste x2F x2F x2F x2F"},
      {"W", KeyName::W, "- - 17 17 x11 x11 x11 x11"},
      {"X", KeyName::X, "- - 18 18 x2D x2D x2D x2D"},
      {"Y", KeyName::Y, "- - 19 19 x15 x15 x15 x15"},
      {"Z", KeyName::Z, "- - 1A 1A x2C x2C x2C x2C"},
      {"0", KeyName::Digit0, "- - - - x81 x81 x81 x81"},
      {"1", KeyName::Digit1, "- - - - x78 x78 x78 x78"},
      {"2", KeyName::Digit2, "- - x03 x03 x79 x79 x79 x79"},
      {"3", KeyName::Digit3, "- - - - x7A x7A x7A x7A"},
      {"4", KeyName::Digit4, "- - - - x7B x7B x7B x7B"},
      {"5", KeyName::Digit5, "- - - - x7C x7C x7C x7C"},
      {"6", KeyName::Digit6, "- - 1E 1E x7D x7D x7D x7D"},
      {"7", KeyName::Digit7, "- - - - x7E x7E x7E x7E"},
      {"8", KeyName::Digit8, "- - - - x7F x7F x7F x7F"},
      {"9", KeyName::Digit9, "- - - - x80 x80 x80 x80"},
  };
  // Collects the keys that have a row, for the completeness check below. A key listed twice would
  // count once here and go unnoticed.
  std::set<KeyName> covered;
  for (const NamedRow& row : rows) {
    covered.insert(row.key);
    std::string got;
    // Eight calls for each key. For Tab they build "09 x0F x94 x94 xA5 xA5 xA5 xA5", so a failure
    // prints the whole row and shows which combination is off.
    for (const Modifiers m : kCombinations) {
      // The blank goes before every code but the first, so the string has none at its end and can
      // equal the row exactly.
      if (!got.empty()) got += ' ';
      got += describe(pcKeyEntry(KeyInput::named(row.key, m)));
    }
    EXPECT_EQ(got, row.entries) << row.name << ": got " << got << ", expected " << row.entries;
  }
  // Walks the enumeration by number, so a new key name without a row fails here. This relies on
  // the names being consecutive from zero and on Digit9 staying last, because kKeyNameCount is
  // computed from it.
  for (int n = 0; n < kKeyNameCount; ++n) {
    EXPECT_TRUE(covered.count(static_cast<KeyName>(n))) << "key name " << n << " has no row";
  }
}

// One character and the single code it must give, in the notation of describe.
struct TextRow {
  const char* name;
  char32_t ch;
  const char* entry;
};

// Each call stands alone, so both CR and LF give Enter here; joining the pair into one line break
// is left to TextTyping.
TEST(PcKeyboard, TypedText) {
  const std::vector<TextRow> rows = {
      {"a letter", U'a', "61"},
      {"a capital", U'Z', "5A"},
      {"a blank", U' ', "20"},
      {"an umlaut", U'\u00e4', "84"},
      {"sharp s", U'\u00df', "E1"},
      {"a box-drawing character", U'\u2554', "C9"},
      {"CR is Enter", U'\r', "0D"},
      {"LF is Enter", U'\n', "0D"},
      {"a tab is Tab", U'\t', "09"},
      {"the euro sign has no code page 437 byte", U'\u20ac', "beep"},
      {"an emoji", U'\U0001F600', "beep"},
      {"a control character", U'\x03', "beep"},
      {"DEL", U'\x7f', "beep"},
      // Code page 437 draws a heart at 0x03, but that byte is Ctrl+C's.
      {"a graphic character of a control byte", U'\u2665', "beep"},
      {"section sign, code page 437's 0x15", U'\u00a7', "beep"},
      {"a surrogate", char32_t{0xD800}, "beep"},
      {"beyond Unicode", char32_t{0x110000}, "beep"},
  };
  // A typed input carries no modifiers, so one call for each row is enough.
  for (const TextRow& row : rows) {
    const std::string got = describe(pcKeyEntry(KeyInput::typed(row.ch)));
    EXPECT_EQ(got, row.entry) << row.name << ": got " << got << ", expected " << row.entry;
  }
}

// Types a text through one TextTyping, which remembers a carriage return between calls. A new
// object for each text keeps a final CR in one row from swallowing an LF at the start of the next.
std::string typeAll(std::u32string_view text) {
  TextTyping typing;
  std::string s;
  for (const char32_t ch : text) {
    if (!s.empty()) s += ' ';
    s += describe(typing.type(ch));
  }
  return s;
}

TEST(PcKeyboard, TextTypedAsAWholeTakesCrLfAsOneLineBreak) {
  // In the first row the CR gives 0D at once and the LF after it gives "-", so the pair still has
  // one entry for each character. The reverse order, LF CR, is two line breaks and gives 0D twice.
  const struct {
    const char* name;
    std::u32string_view text;
    const char* entries;
  } rows[] = {
      {"CR LF", U"4\r\n2", "34 0D - 32"},
      {"LF alone", U"4\n\n", "34 0D 0D"},
      {"CR alone", U"\r\r", "0D 0D"},
      {"LF CR is two", U"\n\r", "0D 0D"},
      {"a refused character keeps its place", U"1\u20ac2", "31 beep 32"},
  };
  for (const auto& row : rows) {
    const std::string got = typeAll(row.text);
    EXPECT_EQ(got, row.entries) << row.name << ": got " << got << ", expected " << row.entries;
  }
}

}  // namespace
}  // namespace spiel
