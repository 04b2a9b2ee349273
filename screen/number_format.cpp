// The printed form of numbers: 16-bit integers and binary32 values.
#include "screen/number_format.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace spiel {
namespace {

constexpr int kSignificantDigits = 7;

// A non-negative decimal value d1...dn x 10^e with no trailing zeros (zero is "0").
struct Decimal {
  std::string digits;
  int exponent = 0;  // power of ten of the last digit
};

// The exact value of a finite, non-negative single. Every binary32 value has a
// finite decimal expansion of at most 112 significant digits, so asking for
// more precision than that gives every digit with nothing rounded; the C
// library's conversion is exact (the single widens to a double without loss).
Decimal exactDecimal(float magnitude) {
  char buffer[160];
  const int length = std::snprintf(buffer, sizeof buffer, "%.120e", static_cast<double>(magnitude));
  assert(length > 0 && static_cast<size_t>(length) < sizeof buffer &&
         "the buffer holds any single in scientific form");
  const std::string_view text(buffer, static_cast<size_t>(length));
  // Form: d.ddd...e+XX (the point is the locale's, so any non-digit is skipped)
  const size_t e = text.find('e');
  assert(e != std::string_view::npos && "scientific form has an exponent");
  Decimal result;
  for (char ch : text.substr(0, e)) {
    if (ch >= '0' && ch <= '9') result.digits.push_back(ch);
  }
  const int pointExponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  result.exponent = pointExponent - static_cast<int>(result.digits.size()) + 1;
  return result;
}

void dropTrailingZeros(Decimal& value) {
  while (value.digits.size() > 1 && value.digits.back() == '0') {
    value.digits.pop_back();
    ++value.exponent;
  }
  if (value.digits == "0") value.exponent = 0;
}

// Keeps the first seven digits; the eighth alone decides, 5 or more rounding up.
void roundToSignificant(Decimal& value) {
  if (value.digits.size() <= kSignificantDigits) return;
  const bool up = value.digits[kSignificantDigits] >= '5';
  value.exponent += static_cast<int>(value.digits.size()) - kSignificantDigits;
  value.digits.resize(kSignificantDigits);
  if (!up) return;
  size_t i = value.digits.size();
  while (i > 0 && value.digits[i - 1] == '9') {
    value.digits[i - 1] = '0';
    --i;
  }
  if (i > 0) {
    ++value.digits[i - 1];
  } else {
    // All nines: 9999999|5 becomes 1000000 one power of ten higher.
    value.digits.insert(value.digits.begin(), '1');
    value.digits.pop_back();
    ++value.exponent;
  }
}

std::string fixedNotation(const Decimal& value) {
  const int n = static_cast<int>(value.digits.size());
  const int before = n + value.exponent;  // digits before the point
  if (value.exponent >= 0) return value.digits + std::string(static_cast<size_t>(value.exponent), '0');
  std::string out;
  if (before > 0) {
    out.append(value.digits, 0, static_cast<size_t>(before));
    out += '.';
    out.append(value.digits, static_cast<size_t>(before));
  } else {
    out += '.';
    out.append(static_cast<size_t>(-before), '0');
    out += value.digits;
  }
  return out;
}

std::string exponentNotation(const Decimal& value) {
  const int n = static_cast<int>(value.digits.size());
  const int x = value.exponent + n - 1;
  std::string out(1, value.digits[0]);
  if (n > 1) {
    out += '.';
    out.append(value.digits, 1);
  }
  out += x < 0 ? "E-" : "E+";
  if (std::abs(x) < 10) out += '0';
  out += std::to_string(std::abs(x));
  return out;
}

}  // namespace

std::string formatInteger(int16_t value) {
  const int wide = value;
  std::string out(1, wide < 0 ? '-' : ' ');
  out += std::to_string(std::abs(wide));
  out += ' ';
  return out;
}

std::string formatSingle(float value) {
  if (std::isnan(value)) return " NAN ";
  std::string out(1, value < 0.0f ? '-' : ' ');  // -0.0 is not below zero
  if (std::isinf(value)) return out + "INF ";

  Decimal decimal = exactDecimal(std::fabs(value));
  roundToSignificant(decimal);
  dropTrailingZeros(decimal);

  const int n = static_cast<int>(decimal.digits.size());
  const bool fixed = std::abs(decimal.exponent) <= kSignificantDigits && n + decimal.exponent <= kSignificantDigits;
  out += fixed ? fixedNotation(decimal) : exponentNotation(decimal);
  out += ' ';
  return out;
}

}  // namespace spiel
