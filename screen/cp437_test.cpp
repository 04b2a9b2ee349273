// The keys that typed characters give: code page 437's bytes, without the low
// bytes that the keyboard reaches only as control keys.
#include "screen/cp437.h"

#include <gtest/gtest.h>

#include <optional>

#include "screen/cp437_literal.h"

namespace spiel {
namespace {

struct TypedRow {
  const char* name;
  char32_t ch;
  std::optional<uint8_t> key;
};

TEST(Cp437, TypedCharactersGiveTheirByteOrAreRefused) {
  const TypedRow rows[] = {
      {"letter", U'a', 0x61},
      {"blank", U' ', 0x20},
      {"umlaut", U'ä', 0x84},
      {"sharp s", U'ß', 0xE1},
      {"tilde, the last below 0x7F", U'~', 0x7E},
      {"smiley, drawn for 0x01", U'☺', std::nullopt},
      {"heart, drawn for 0x03 (Ctrl+C)", U'♥', std::nullopt},
      {"note, drawn for 0x0D (Enter)", U'♪', std::nullopt},
      {"house, drawn for 0x7F", U'⌂', std::nullopt},
      {"euro, not in the code page", U'€', std::nullopt},
      {"NUL", U'\0', std::nullopt},
  };
  for (const TypedRow& row : rows) {
    const std::optional<uint8_t> got = typedCp437(row.ch);
    EXPECT_EQ(got, row.key) << row.name << ": got " << (got ? int{*got} : -1) << ", expected "
                            << (row.key ? int{*row.key} : -1);
  }
}

// The one table, read both ways: what the game prints shows, and a text
// written in the characters shown compiles to the bytes printed.
TEST(Cp437, EveryByteButNulReadsBackFromItsCharacter) {
  for (int b = 1; b < 256; ++b) {
    const std::optional<uint8_t> back = unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(b)));
    EXPECT_EQ(back, std::optional<uint8_t>(static_cast<uint8_t>(b)))
        << "byte " << b << " reads back as " << (back ? int{*back} : -1);
  }
  EXPECT_EQ(unicodeToCp437(U'\0'), std::nullopt);
}

TEST(Cp437, TextsCompileToTheirBytes) {
  EXPECT_EQ(u8"äöüÄÖÜß"_cp437, "\x84\x94\x81\x8E\x99\x9A\xE1");
  EXPECT_EQ(u8"½ ░▒▓ ≈ ■"_cp437, "\xAB \xB0\xB1\xB2 \xF7 \xFE");
  EXPECT_EQ(u8""_cp437, "");
}

}  // namespace
}  // namespace spiel
