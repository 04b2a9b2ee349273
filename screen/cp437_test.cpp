// The keys that typed characters give: code page 437's bytes, without the low
// bytes that the keyboard reaches only as control keys.
#include "screen/cp437.h"

#include <gtest/gtest.h>

#include <optional>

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

}  // namespace
}  // namespace spiel
