/*
 * Runs tables of typed lines through parseIntegerAnswer and parseTextAnswer and compares verdict
 * and value with what each row expects. Integer rows are grouped by the rule they exercise and go
 * through one helper, expectIntegers; the text rows form a single table with its own loop. A
 * mismatch is recorded without stopping, so one run reports every row that differs. The tests
 * share no mutable state and may run in any order.
 */
#include "screen/input_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "screen/cp437_literal.h"

namespace spiel {
namespace {

// A scoped enum has no stream output of its own, so failure messages take the verdict's name from
// here. The switch has no default, which lets a compiler warn when an enumerator is added but not
// named.
const char* verdictName(IntegerVerdict verdict) {
  switch (verdict) {
    case IntegerVerdict::Ok: return "Ok";
    case IntegerVerdict::Unusable: return "Unusable";
    case IntegerVerdict::Overflow: return "Overflow";
    case IntegerVerdict::TypeMismatch: return "TypeMismatch";
  }
  // Reached only by a value outside the enumerators; without it such a value would run off the end
  // of the function.
  return "?";
}

struct IntegerRow {
  const char* name;
  // Owns its text because some rows join pieces, such as "&H" + std::string(40, 'F').
  std::string line;
  IntegerVerdict verdict;
  int16_t value = 0;  // only looked at when the line is accepted
};

void expectIntegers(const std::vector<IntegerRow>& rows) {
  for (const IntegerRow& row : rows) {
    const IntegerAnswer got = parseIntegerAnswer(row.line);
    // For a refusal the verdict alone decides; an accepted line must match in value too. That is
    // why refused rows can leave the value out.
    const bool same = got.verdict == row.verdict && (row.verdict != IntegerVerdict::Ok || got.value == row.value);
    // All rows fail at this same source position, so the row's name and line in the message are
    // what tell them apart.
    EXPECT_TRUE(same) << row.name << " '" << row.line << "': got " << verdictName(got.verdict) << " " << got.value
                      << ", expected " << verdictName(row.verdict) << " " << row.value;
  }
}

constexpr IntegerVerdict kOk = IntegerVerdict::Ok;
constexpr IntegerVerdict kUnusable = IntegerVerdict::Unusable;
constexpr IntegerVerdict kOverflow = IntegerVerdict::Overflow;
constexpr IntegerVerdict kTypeMismatch = IntegerVerdict::TypeMismatch;

// With no digits the mark decides: " - " shrinks to "-" and reads as 0, while "-%" is refused.
TEST(ParseIntegerAnswer, LinesWithoutDigitsGiveZero) {
  expectIntegers({
      {"empty", "", kOk, 0},
      {"spaces only", "    ", kOk, 0},
      {"lone plus", "+", kOk, 0},
      {"lone minus", " - ", kOk, 0},
      {"lone point", ".", kOk, 0},
      {"sign and point", "-.", kOk, 0},
      {"type mark with no number", "%", kUnusable},
      {"sign and type mark", "-%", kUnusable},
  });
}

// The point and the exponent both shift one power of ten: "1.5E1" becomes digits 15 with exponent
// 1 - 1 = 0, so 15, and "125E-2" keeps one integer digit and rounds 1.25 to 1. A zero drops its
// exponent altogether, so "0E999999999999" is 0 and no overflow.
TEST(ParseIntegerAnswer, DecimalForms) {
  expectIntegers({
      {"plain", "40", kOk, 40},
      {"spaces inside", " 4 0 ", kOk, 40},
      {"explicit plus", "+7", kOk, 7},
      {"leading zeros", "00012", kOk, 12},
      {"largest", "32767", kOk, 32767},
      {"smallest", "-32768", kOk, -32768},
      {"exponent", "1E3", kOk, 1000},
      {"lower-case exponent", "1e3", kOk, 1000},
      {"D exponent", "2D2", kOk, 200},
      {"lower-case d exponent", "2d2", kOk, 200},
      {"exponent with plus", "1E+2", kOk, 100},
      {"negative exponent", "125E-2", kOk, 1},
      {"spaces around the exponent letter", "1 E 3", kOk, 1000},
      {"E without digits is exponent 0", "5E", kOk, 5},
      {"exponent sign without digits", "5E-", kOk, 5},
      {"digits after the point only", ".6", kOk, 1},
      {"point after the digits", "5.", kOk, 5},
      {"point and exponent", "1.5E1", kOk, 15},
      {"point right before the exponent", "5.E2", kOk, 500},
      {"zero with a huge exponent", "0E999999999999", kOk, 0},
      {"many zeros after the point", "1.000000000000000000000000000000", kOk, 1},
  });
}

// On a tie the last whole digit decides: 2.5 stays 2, 3.5 goes to 4. A digit after the 5 breaks
// the tie. With 250 zeros before the 6 the integer digit count is -250, so digitAt must answer '0'
// for a negative index. "-32768.5" ties to the even 32768, which only the negative limit admits.
TEST(ParseIntegerAnswer, RoundsTheTypedValueHalfToEven) {
  expectIntegers({
      {"up", "3.7", kOk, 4},
      {"down", "3.2", kOk, 3},
      {"half to even below", "2.5", kOk, 2},
      {"half to even above", "3.5", kOk, 4},
      {"negative half to even", "-2.5", kOk, -2},
      {"negative away from zero", "-3.7", kOk, -4},
      {"half of zero", ".5", kOk, 0},
      {"half through the exponent", "25E-1", kOk, 2},
      {"a trace above the half", "0.5000000000000000000001", kOk, 1},
      {"a trace below the half", "2.4999999999999999999999", kOk, 2},
      {"small negative becomes zero", "-0.4", kOk, 0},
      {"far below one", "1E-999999999999", kOk, 0},
      {"many places before the first digit", "." + std::string(250, '0') + "6", kOk, 0},
      {"rounds down into range", "32767.4", kOk, 32767},
      {"negative half rounds to even in range", "-32768.5", kOk, -32768},
  });
}

// Values above 32767 have 65536 taken off: &H8000 is 32768 and becomes -32768. Forty F digits
// would overflow 32 bits if the sum did not stop growing once past 65535. A sign sends the line to
// the decimal parser, where "&" can only be a type mark, so the H after it makes "-&H10" unusable.
TEST(ParseIntegerAnswer, HexadecimalAndOctal) {
  expectIntegers({
      {"hex", "&H10", kOk, 16},
      {"hex lower case", "&hff", kOk, 255},
      {"hex with blanks inside", "& H 1 0", kOk, 16},
      {"hex largest positive", "&H7FFF", kOk, 32767},
      {"hex upper half is negative", "&H8000", kOk, -32768},
      {"hex all ones", "&HFFFF", kOk, -1},
      {"hex leading zeros", "&H0000FFFF", kOk, -1},
      {"octal with O", "&O17", kOk, 15},
      {"octal with lower-case o", "&o17", kOk, 15},
      {"octal with bare ampersand", "&17", kOk, 15},
      {"octal all ones", "&177777", kOk, -1},
      {"hex without digits", "&H", kOk, 0},
      {"octal without digits", "&O", kOk, 0},
      {"ampersand alone", "&", kOk, 0},
      {"hex then type mark", "&H10%", kOk, 16},
      {"hex then ampersand mark", "&H10&", kOk, 16},
      {"hex beyond 16 bits", "&H10000", kOverflow},
      {"hex beyond 16 bits with percent", "&H10000%", kOverflow},
      {"octal beyond 16 bits", "&O200000", kOverflow},
      {"long hex does not wrap", "&H" + std::string(40, 'F'), kOverflow},
      {"octal has no 8", "&8", kUnusable},
      {"octal with O has no 8", "&O8", kUnusable},
      {"hex has no G", "&HG", kUnusable},
      {"sign before hex", "-&H10", kUnusable},
      {"sign before octal", "+&17", kUnusable},
      {"blank between hex digits", "&H10 5", kOk, 0x105},
      {"point after hex", "&H10.", kUnusable},
  });
}

// Only "%" adds a check, made on the value as typed: "2.5%" is refused although it would round to
// 2, while "40.0%" reduces to 4 with exponent 1 and counts as whole. Being out of range gives
// TypeMismatch here, where plain "32768" gives Overflow.
TEST(ParseIntegerAnswer, TypeMarks) {
  expectIntegers({
      {"percent", "40%", kOk, 40},
      {"ampersand", "40&", kOk, 40},
      {"exclamation mark", "40!", kOk, 40},
      {"hash", "40#", kOk, 40},
      {"blanks around the mark", "40 % ", kOk, 40},
      {"whole with a point", "40.0%", kOk, 40},
      {"whole through the exponent", "1E3%", kOk, 1000},
      {"smallest with percent", "-32768%", kOk, -32768},
      {"rounding marks are not checked", "3.5!", kOk, 4},
      {"fraction with percent", "3.5%", kTypeMismatch},
      {"half with percent is not rounded first", "2.5%", kTypeMismatch},
      {"small fraction with percent", "0.1%", kTypeMismatch},
      {"too large with percent", "32768%", kTypeMismatch},
      {"too small with percent", "-32769%", kTypeMismatch},
      {"large float with percent", "1.7E308%", kTypeMismatch},
      {"two marks", "40%%", kUnusable},
      {"digit after the mark", "40%5", kUnusable},
  });
}

// The order of the checks shows here. Form comes first, so "99999x" is unusable; then the double's
// range, so "1E309%" overflows; then the percent check, so the largest finite double with "%" is a
// type mismatch. "32767.5" fails only after rounding to 32768.
TEST(ParseIntegerAnswer, Overflow) {
  expectIntegers({
      {"one above the largest", "32768", kOverflow},
      {"one below the smallest", "-32769", kOverflow},
      {"half above the largest rounds up out of range", "32767.5", kOverflow},
      {"five digits", "99999", kOverflow},
      {"through the exponent", "1E5", kOverflow},
      {"large but finite double", "1E308", kOverflow},
      {"beyond any double", "1E309", kOverflow},
      {"beyond any double with percent", "1E309%", kOverflow},
      {"just beyond the largest double with percent", "1.7976931348623159E308%", kOverflow},
      {"largest double exactly with percent",
       "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458"
       "953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304"
       "583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368%",
       kTypeMismatch},
      {"huge exponent is clamped", "1E999999999999999999999999999999", kOverflow},
      {"long run of digits", std::string(255, '9'), kOverflow},
      {"many digits with a point", "1" + std::string(400, '0') + ".5", kOverflow},
      {"junk wins over size", "99999x", kUnusable},
  });
}

// In "4 0 DM" the D is taken as an exponent letter and the M left over refuses the line. In ".E5"
// no digit precedes the E, so no exponent is read.
TEST(ParseIntegerAnswer, AnythingElseIsUnusable) {
  expectIntegers({
      {"letters after digits", "12abc", kUnusable},
      {"letters only", "abc", kUnusable},
      {"comma", "1,2", kUnusable},
      {"unit after the number", "4 0 DM", kUnusable},
      {"two signs", "--5", kUnusable},
      {"sign after digits", "5-", kUnusable},
      {"two points", "1.2.3", kUnusable},
      {"exponent letter without mantissa", "E", kUnusable},
      {"exponent without mantissa", "E5", kUnusable},
      {"exponent after a lone point", ".E5", kUnusable},
      {"two exponent signs", "1E+-2", kUnusable},
      {"point in the exponent", "1E2.5", kUnusable},
      {"code page 437 letter", "4\x84", kUnusable},
      {"code page 437 letter alone", "\x81", kUnusable},
      {"tab is not a blank", "4\t0", kUnusable},
  });
}

struct TextRow {
  const char* name;
  // A view, unlike IntegerRow's string: the table outlives the temporaries of its initializer, so
  // a line joined from std::string pieces would dangle by the time the loop reads it.
  std::string_view line;
  bool usable;
  std::string_view value = "";
};

// A quote counts as a delimiter only as the first non-blank character. Inside quotes commas and
// blanks belong to the answer, and an unclosed quote keeps its trailing blank: "j,n " stays four
// characters long.
TEST(ParseTextAnswer, QuotesCommasAndBlanks) {
  const TextRow rows[] = {
      {"empty", "", true, ""},
      {"spaces only", "   ", true, ""},
      {"blanks around", " j ", true, "j"},
      {"case kept", "J", true, "J"},
      {"inner blanks kept", "ja bitte  ", true, "ja bitte"},
      {"umlaut kept", u8"über"_cp437, true, u8"über"_cp437},
      {"comma", "j,n", false},
      {"trailing comma", "n,", false},
      {"comma after blanks", "n ,", false},
      {"quoted comma", "\"j,n\"", true, "j,n"},
      {"quoted blanks kept", "\" j \"", true, " j "},
      {"spaces around the quotes", "  \"ja\"  ", true, "ja"},
      {"empty quotes", "\"\"", true, ""},
      {"no closing quote runs to the end", "\"j,n ", true, "j,n "},
      {"lone quote", "\"", true, ""},
      {"text after the closing quote", "\"j\"n", false},
      {"second quoted text", "\"j\" \"n\"", false},
      {"comma after the closing quote", "\"j\",", false},
      {"quote not at the start is a character", "ab\"c", true, "ab\"c"},
  };
  for (const TextRow& row : rows) {
    const TextAnswer got = parseTextAnswer(row.line);
    const bool same = got.usable == row.usable && (!row.usable || got.value == row.value);
    // The quotes around both values make leading and trailing blanks visible in a failure message.
    EXPECT_TRUE(same) << row.name << " '" << row.line << "': got " << (got.usable ? "usable '" : "unusable '")
                      << got.value << "', expected " << (row.usable ? "usable '" : "unusable '") << row.value << "'";
  }
}

}  // namespace
}  // namespace spiel
