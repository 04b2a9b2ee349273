// Turning a typed line into an integer or a text answer.
//
// Decimal numbers are rounded on their digit string, so that a typed half is
// an exact half however many digits follow; going through a double would
// round '0.5000000000000000000001' down to the tie first.
#include "screen/input_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace spiel {
namespace {

// Typed exponents saturate here: far beyond any binary64 in either direction,
// and far from overflowing the 64-bit arithmetic done with it.
constexpr int64_t kExponentClamp = 1'000'000'000;
// The largest binary64 value has this many digits before the point.
constexpr int64_t kBinary64IntegerDigits = 309;
// Values of &H and &O numbers run 0..65535; the upper half counts as negative.
constexpr int32_t kBasedLimit = 65535;

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
// ASCII only: code page 437 letters above 0x7F are not number letters.
char upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }
bool isTypeMark(char ch) { return ch == '%' || ch == '&' || ch == '!' || ch == '#'; }

int digitValue(char ch, int base) {
  int value = -1;
  if (isDigit(ch)) {
    value = ch - '0';
  } else if (upper(ch) >= 'A' && upper(ch) <= 'F') {
    value = upper(ch) - 'A' + 10;
  }
  return value < base ? value : -1;
}

std::string withoutSpaces(std::string_view line) {
  std::string out;
  for (char ch : line) {
    if (ch != ' ') out.push_back(ch);
  }
  return out;
}

IntegerAnswer verdict(IntegerVerdict v) { return {v, 0}; }

// The number text after one optional type mark must be over; returns whether
// that holds and, through `mark`, the mark found.
bool endsAfterTypeMark(std::string_view text, size_t pos, char& mark) {
  mark = 0;
  if (pos < text.size() && isTypeMark(text[pos])) mark = text[pos++];
  return pos == text.size();
}

// `text` begins after the "&".
IntegerAnswer parseBased(std::string_view text) {
  size_t pos = 0;
  int base = 8;
  if (pos < text.size() && upper(text[pos]) == 'H') {
    base = 16;
    ++pos;
  } else if (pos < text.size() && upper(text[pos]) == 'O') {
    ++pos;
  }
  int32_t value = 0;
  bool tooLarge = false;
  for (; pos < text.size() && digitValue(text[pos], base) >= 0; ++pos) {
    if (!tooLarge) value = value * base + digitValue(text[pos], base);
    if (value > kBasedLimit) tooLarge = true;
  }
  char mark = 0;
  if (!endsAfterTypeMark(text, pos, mark)) return verdict(IntegerVerdict::Unusable);
  if (tooLarge) return verdict(IntegerVerdict::Overflow);
  return {IntegerVerdict::Ok, static_cast<int16_t>(value > 32767 ? value - 65536 : value)};
}

// A typed decimal value: sign, significant digits without leading or trailing
// zeros (empty for zero) and the power of ten of the last one.
struct TypedDecimal {
  bool negative = false;
  std::string digits;
  int64_t exponent = 0;

  int64_t integerDigits() const { return static_cast<int64_t>(digits.size()) + exponent; }
  bool whole() const { return digits.empty() || exponent >= 0; }
  char digitAt(int64_t i) const {
    return (i >= 0 && i < static_cast<int64_t>(digits.size())) ? digits[static_cast<size_t>(i)] : '0';
  }
};

bool beyondBinary64(const TypedDecimal& value) {
  const int64_t integerDigits = value.integerDigits();
  if (integerDigits != kBinary64IntegerDigits) return integerDigits > kBinary64IntegerDigits;
  // Same length as the largest value: let the conversion decide, rounding included.
  const std::string text = value.digits + "e" + std::to_string(value.exponent);
  // The C library rounds correctly; a finite digit string becomes infinite only
  // by overflowing. The text has no decimal point, so the locale cannot matter.
  return std::isinf(std::strtod(text.c_str(), nullptr));
}

// Magnitude rounded to a whole number, half to even; nullopt above 99999.
std::optional<int32_t> roundedMagnitude(const TypedDecimal& value) {
  const int64_t integerDigits = value.integerDigits();
  if (integerDigits > 5) return std::nullopt;
  int32_t whole = 0;
  for (int64_t i = 0; i < integerDigits; ++i) whole = whole * 10 + (value.digitAt(i) - '0');
  const char first = value.digitAt(integerDigits);
  // No trailing zeros are kept, so any digit after `first` makes it more than a half.
  const bool more = static_cast<int64_t>(value.digits.size()) > integerDigits + 1;
  const bool up = first > '5' || (first == '5' && (more || whole % 2 == 1));
  return whole + (up ? 1 : 0);
}

IntegerAnswer parseDecimal(std::string_view text) {
  size_t pos = 0;
  TypedDecimal value;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) value.negative = text[pos++] == '-';
  std::string digits;
  for (; pos < text.size() && isDigit(text[pos]); ++pos) digits.push_back(text[pos]);
  size_t fractionDigits = 0;
  if (pos < text.size() && text[pos] == '.') {
    for (++pos; pos < text.size() && isDigit(text[pos]); ++pos, ++fractionDigits) digits.push_back(text[pos]);
  }
  const bool hasDigits = !digits.empty();
  int64_t typedExponent = 0;
  if (hasDigits && pos < text.size() && (upper(text[pos]) == 'E' || upper(text[pos]) == 'D')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
      typedExponent = std::min(typedExponent * 10 + (text[pos] - '0'), kExponentClamp);
    }
    if (negativeExponent) typedExponent = -typedExponent;
  }
  char mark = 0;
  if (!endsAfterTypeMark(text, pos, mark)) return verdict(IntegerVerdict::Unusable);
  // A lone sign or point reads as 0; with a type mark it is not a number at all.
  if (!hasDigits) return verdict(mark == 0 ? IntegerVerdict::Ok : IntegerVerdict::Unusable);

  const size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant != std::string::npos) {
    value.exponent = typedExponent - static_cast<int64_t>(fractionDigits);
    const size_t lastSignificant = digits.find_last_not_of('0');
    value.digits = digits.substr(firstSignificant, lastSignificant - firstSignificant + 1);
    value.exponent += static_cast<int64_t>(digits.size() - 1 - lastSignificant);
  }

  if (beyondBinary64(value)) return verdict(IntegerVerdict::Overflow);
  const int32_t limit = value.negative ? 32768 : 32767;
  const std::optional<int32_t> magnitude = roundedMagnitude(value);
  if (mark == '%') {
    // Whole and in range as typed, before any rounding.
    const bool inRange = value.whole() && magnitude && *magnitude <= limit;
    if (!inRange) return verdict(IntegerVerdict::TypeMismatch);
  }
  if (!magnitude || *magnitude > limit) return verdict(IntegerVerdict::Overflow);
  return {IntegerVerdict::Ok, static_cast<int16_t>(value.negative ? -*magnitude : *magnitude)};
}

}  // namespace

IntegerAnswer parseIntegerAnswer(std::string_view line) {
  const std::string text = withoutSpaces(line);
  if (!text.empty() && text[0] == '&') return parseBased(std::string_view(text).substr(1));
  return parseDecimal(text);
}

TextAnswer parseTextAnswer(std::string_view line) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {true, ""};
  std::string_view rest = line.substr(start);
  if (rest[0] == '"') {
    const size_t closing = rest.find('"', 1);
    if (closing == std::string_view::npos) return {true, std::string(rest.substr(1))};
    const bool onlySpacesAfter = rest.find_first_not_of(' ', closing + 1) == std::string_view::npos;
    if (!onlySpacesAfter) return {false, ""};
    return {true, std::string(rest.substr(1, closing - 1))};
  }
  // The game asks for one answer; a comma would start a second one.
  if (rest.find(',') != std::string_view::npos) return {false, ""};
  return {true, std::string(rest.substr(0, rest.find_last_not_of(' ') + 1))};
}

}  // namespace spiel
