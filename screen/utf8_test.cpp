// The UTF-8 codec: every length at its bounds, and each malformed form refused.
#include "screen/utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace spiel {
namespace {

// Each byte becomes two digits and a space, so C3 A4 prints as "C3 A4 "; the buffer holds those
// three characters and the closing zero. Without the cast, a byte from 0x80 up could be
// sign-extended where char is signed, and its digits cut off by the buffer.
std::string hex(std::string_view bytes) {
  std::string out;
  char byte[4];
  for (char c : bytes) {
    std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(c));
    out += byte;
  }
  return out;
}

struct DecodeRow {
  const char* name;
  std::string_view bytes;
  char32_t ch;    // expected character; 0 with length 0 for a refusal
  size_t length;  // bytes taken
};

TEST(Utf8, DecodesEachLengthAndRefusesMalformedForms) {
  using namespace std::string_view_literals;
  // The NUL row needs its sv suffix: a view made from a plain literal ends at the first zero byte
  // and would be empty, which is the refusal case.
  const DecodeRow rows[] = {
      {"NUL", "\x00"sv, 0x00, 1},
      {"last one-byte form", "\x7F", 0x7F, 1},
      {"first two-byte form", "\xC2\x80", 0x80, 2},
      {"a umlaut", "\xC3\xA4", 0xE4, 2},
      {"last two-byte form", "\xDF\xBF", 0x7FF, 2},
      {"first three-byte form", "\xE0\xA0\x80", 0x800, 3},
      {"euro sign", "\xE2\x82\xAC", 0x20AC, 3},
      {"last before the surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
      {"first after the surrogates", "\xEE\x80\x80", 0xE000, 3},
      {"last three-byte form", "\xEF\xBF\xBF", 0xFFFF, 3},
      {"first four-byte form", "\xF0\x90\x80\x80", 0x10000, 4},
      {"last scalar value", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"only the first character is read", "ab", 'a', 1},
      {"bytes after a sequence are left", "\xC3\xA4z", 0xE4, 2},
      {"empty", "", 0, 0},
      {"stray continuation byte", "\x80", 0, 0},
      {"lead byte 0xFF", "\xFF", 0, 0},
      {"lead byte of five bytes", "\xF8\x88\x80\x80\x80", 0, 0},
      {"cut short", "\xE2\x82", 0, 0},
      {"continuation missing", "\xC3" "a", 0, 0},
      {"overlong NUL", "\xC0\x80", 0, 0},
      {"overlong slash", "\xC1\xAF", 0, 0},
      {"overlong three-byte form", "\xE0\x9F\xBF", 0, 0},
      {"overlong four-byte form", "\xF0\x8F\xBF\xBF", 0, 0},
      {"first surrogate", "\xED\xA0\x80", 0, 0},
      {"last surrogate", "\xED\xBF\xBF", 0, 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"lead byte 0xF5", "\xF5\x80\x80\x80", 0, 0},
  };
  for (const DecodeRow& row : rows) {
    const std::optional<Utf8Char> got = decodeUtf8(row.bytes);
    // A refusal becomes character 0 with length 0. It can't be confused with a decoded NUL, which
    // has character 0 but length 1.
    const char32_t gotCh = got ? got->ch : 0;
    const size_t gotLength = got ? got->length : 0;
    // Both values are checked in one expectation so that a failing row gives one message. The
    // conversions to uint32_t make the stream print the characters as numbers.
    EXPECT_TRUE(gotCh == row.ch && gotLength == row.length)
        << row.name << " (" << hex(row.bytes) << "): got U+" << std::hex << uint32_t{gotCh} << " in "
        << std::dec << gotLength << " bytes, expected U+" << std::hex << uint32_t{row.ch} << " in "
        << std::dec << row.length;
  }
}

struct EncodeRow {
  const char* name;
  char32_t ch;
  std::string_view bytes;
};

TEST(Utf8, EncodesEachLength) {
  using namespace std::string_view_literals;
  const EncodeRow rows[] = {
      {"NUL", 0x00, "\x00"sv},
      {"A", 0x41, "A"},
      {"sharp s", 0xDF, "\xC3\x9F"},
      {"last two-byte form", 0x7FF, "\xDF\xBF"},
      {"first three-byte form", 0x800, "\xE0\xA0\x80"},
      {"white smiling face", 0x263A, "\xE2\x98\xBA"},
      {"last three-byte form", 0xFFFF, "\xEF\xBF\xBF"},
      {"first four-byte form", 0x10000, "\xF0\x90\x80\x80"},
      {"last scalar value", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const EncodeRow& row : rows) {
    // The text starts non-empty so that an encoder that overwrites its output instead of appending
    // to it fails.
    std::string got = "<";
    appendUtf8(got, row.ch);
    const std::string expected = "<" + std::string(row.bytes);
    EXPECT_EQ(got, expected) << row.name << ": got " << hex(got) << ", expected " << hex(expected);
  }
}

// Surrogates are skipped because appendUtf8 asserts a scalar value. The length must match too, so
// a decoder that stops early or reads too far is caught.
TEST(Utf8, EveryScalarValueReadsBackAsItself) {
  int mismatches = 0;
  for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
    if (!isScalarValue(ch)) continue;
    std::string bytes;
    appendUtf8(bytes, ch);
    const std::optional<Utf8Char> back = decodeUtf8(bytes);
    if (!back || back->ch != ch || back->length != bytes.size()) {
      // Only the first five mismatches are reported one by one, so a broad failure doesn't flood
      // the log; the count below still covers them all.
      if (++mismatches <= 5) ADD_FAILURE() << "U+" << std::hex << uint32_t{ch} << " does not read back";
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Encoder and decoder both rely on isScalarValue, so if it accepted surrogates the loop would
  // still pass; its bounds are therefore checked directly.
  EXPECT_FALSE(isScalarValue(0xD800));
  EXPECT_FALSE(isScalarValue(0xDFFF));
  EXPECT_FALSE(isScalarValue(0x110000));
}

}  // namespace
}  // namespace spiel
