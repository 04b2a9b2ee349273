/*
 * Holds the exact text that formatInteger and formatSingle must give, with the sign place and the
 * closing blank. The cases are tables of a name, a value and its printed form; those for singles
 * go through one shared loop, which reports a wrong row by name and carries on with the next. A
 * sweep over whole amounts compares singles with the integer form instead of with a table. The
 * messages put quotes round both texts so that a missing or extra blank can be seen.
 */
#include "screen/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

namespace spiel {
namespace {

struct IntegerRow {
  const char* name;
  int16_t value;
  const char* printed;
};

// -32768 has no positive counterpart in 16 bits; it prints correctly because formatInteger widens
// to int before taking the absolute value.
TEST(FormatInteger, SignPlaceDigitsAndClosingBlank) {
  const IntegerRow rows[] = {
      {"positive", 19, " 19 "},
      {"zero", 0, " 0 "},
      {"negative", -5, "-5 "},
      {"most negative", -32768, "-32768 "},
      {"most positive", 32767, " 32767 "},
      {"ten has no leading zero trouble", 10, " 10 "},
  };
  for (const IntegerRow& row : rows) {
    const std::string got = formatInteger(row.value);
    EXPECT_TRUE(got == row.printed) << row.name << ": got '" << got << "', expected '" << row.printed << "'";
  }
}

// The value is already the nearest single to the literal, and its exact digits are what gets
// rounded: 0.1f is 0.100000001..., whose first seven digits 1000000 shrink to "1" and print as .1.
struct SingleRow {
  const char* name;
  float value;
  const char* printed;
};

// Takes a half-open range, so end is not read.
void expectSingles(const SingleRow* begin, const SingleRow* end) {
  for (const SingleRow* row = begin; row != end; ++row) {
    const std::string got = formatSingle(row->value);
    EXPECT_TRUE(got == row->printed) << row->name << " (" << row->value << "): got '" << got << "', expected '"
                                     << row->printed << "'";
  }
}

// Fixed notation needs the power of ten of the last digit within -7 to 7 and at most 7 places
// before the point. 12345670 is 1234567 x 10^1, which needs 8 places, and 0.01234567 is 1234567 x
// 10^-8, so both go to exponent notation.
TEST(FormatSingle, FixedAndExponentNotation) {
  const SingleRow rows[] = {
      {"whole", 19.0f, " 19 "},
      {"one fraction digit", 19.5f, " 19.5 "},
      {"no zero before the point", 0.25f, " .25 "},
      {"tenth held inexactly", 0.1f, " .1 "},
      {"seven digits before the point", 1000000.0f, " 1000000 "},
      {"eight digits before the point", 10000000.0f, " 1E+07 "},
      {"seven places after the point", 0.0000001f, " .0000001 "},
      {"eight places after the point", 0.00000001f, " 1E-08 "},
      {"seven significant digits, whole", 1234567.0f, " 1234567 "},
      {"seven digits one place too high", 12345670.0f, " 1.234567E+07 "},
      {"point inside the digits", 123456.7f, " 123456.7 "},
      {"seven digits right after the point", 0.1234567f, " .1234567 "},
      {"last digit too far right for fixed", 0.01234567f, " 1.234567E-02 "},
      {"two digits ending eight places right", 0.00000012f, " 1.2E-07 "},
      {"zero", 0.0f, " 0 "},
      {"negative zero has the blank", -0.0f, " 0 "},
      {"negative whole", -5.0f, "-5 "},
      {"negative fraction", -0.25f, "-.25 "},
      {"negative exponent notation", -12345678.0f, "-1.234568E+07 "},
      {"largest single", FLT_MAX, " 3.402823E+38 "},
      {"smallest subnormal", std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
  };
  expectSingles(std::begin(rows), std::end(rows));
}

// Whole numbers below 2^24 are exact in a single, so 12345665 really is a half: rounding to even
// would give 1234566, the rule here gives 1234567. 0.01f starts 9999999|7, carries to 1000000 and
// loses its zeros, which leaves .01.
TEST(FormatSingle, EighthDigitDecidesFiveOrMoreRoundingUp) {
  const SingleRow rows[] = {
      {"eighth digit 8 rounds up", 12345678.0f, " 1.234568E+07 "},
      {"exact half rounds up, not to even", 12345665.0f, " 1.234567E+07 "},
      {"exact half with odd seventh digit", 12345675.0f, " 1.234568E+07 "},
      {"eighth digit 4 rounds down", 12345674.0f, " 1.234567E+07 "},
      {"two thirds", 2.0f / 3.0f, " .6666667 "},
      {"one third", 1.0f / 3.0f, " .3333333 "},
      {"binary fraction below the eighth digit", 99999.99f, " 99999.99 "},
      {"2^24 loses its tail", 16777216.0f, " 1.677722E+07 "},
      // Nines carry into a new leading 1 and the trailing zeros go.
      {"0.01 held as 0.0099999997...", 0.01f, " .01 "},
      {"1e-6 held as 9.9999999747e-7", 0.000001f, " .000001 "},
      {"1e11 held as 99999997952", 1e11f, " 1E+11 "},
      {"1e-9 held as 9.9999997e-10", 1e-9f, " 1E-09 "},
  };
  expectSingles(std::begin(rows), std::end(rows));
}

// money only ever holds whole amounts: below ten million each prints as an integer does.
TEST(FormatSingle, WholeAmountsBelowTenMillionPrintAsIntegers) {
  // The step visits 2006 amounts from the lower end and stops at 9995866, so the upper end needs
  // its own check below. All of them are below 2^24, and the cast to float loses nothing.
  for (int32_t amount = -9999999; amount <= 9999999; amount += 9973) {
    std::string expected(1, amount < 0 ? '-' : ' ');
    expected += std::to_string(std::abs(amount)) + ' ';
    const std::string got = formatSingle(static_cast<float>(amount));
    ASSERT_TRUE(got == expected) << amount << ": got '" << got << "', expected '" << expected << "'";
  }
  // Seven digits with nothing after them are the widest whole number in fixed notation; one more
  // gives 1E+07.
  EXPECT_EQ(formatSingle(9999999.0f), " 9999999 ");
  EXPECT_EQ(formatSingle(-9999999.0f), "-9999999 ");
}

// These values return before the conversion to decimal digits, which expects a finite number.
TEST(FormatSingle, ValuesOutsideTheGameStillPrintSanely) {
  const SingleRow rows[] = {
      {"positive infinity", std::numeric_limits<float>::infinity(), " INF "},
      {"negative infinity", -std::numeric_limits<float>::infinity(), "-INF "},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), " NAN "},
  };
  expectSingles(std::begin(rows), std::end(rows));
}

}  // namespace
}  // namespace spiel
