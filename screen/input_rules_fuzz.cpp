// The integer and text rules of line input on arbitrary lines. Beyond not
// crashing: letters of number forms read the same in either case; decimal
// numbers agree with the C library's reading of the same digits, rounded half
// to even; &H and &O numbers agree with strtoul; text answers are cut out of
// the line as the rules say.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "screen/input_rules.h"
#include "tests/fuzz/display_checks.h"

namespace spiel {
namespace {

using fuzz::fail;

const char* nameOf(IntegerVerdict v) {
  switch (v) {
    case IntegerVerdict::Ok: return "Ok";
    case IntegerVerdict::Unusable: return "Unusable";
    case IntegerVerdict::Overflow: return "Overflow";
    case IntegerVerdict::TypeMismatch: return "TypeMismatch";
  }
  return "?";
}

[[noreturn]] void mismatch(std::string_view line, IntegerAnswer got, const std::string& expected) {
  fail("line '" + std::string(line) + "': got " + nameOf(got.verdict) + " " + std::to_string(got.value) +
       ", expected " + expected);
}

std::string swapCase(std::string_view line) {
  std::string out(line);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool isTypeMark(char c) { return c == '%' || c == '&' || c == '!' || c == '#'; }

// &H / &O / & numbers, by strtoul on the digits.
void checkBased(std::string_view line, std::string text, IntegerAnswer got) {
  int base = 8;
  text.erase(0, 1);
  if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) base = 16;
  if (!text.empty() && (text[0] == 'H' || text[0] == 'h' || text[0] == 'O' || text[0] == 'o')) text.erase(0, 1);
  if (!text.empty() && isTypeMark(text.back())) text.pop_back();
  const std::string_view digits = base == 16 ? "0123456789abcdefABCDEF" : "01234567";
  if (text.find_first_not_of(digits) != std::string::npos) {
    if (got.verdict != IntegerVerdict::Unusable) mismatch(line, got, "Unusable");
    return;
  }
  if (text.size() > 12) text.erase(0, text.find_first_not_of('0') == std::string::npos ? text.size() : text.find_first_not_of('0'));
  const unsigned long long value = text.empty() ? 0 : std::strtoull(text.c_str(), nullptr, base);
  if (text.size() > 12 || value > 65535) {
    if (got.verdict != IntegerVerdict::Overflow) mismatch(line, got, "Overflow");
    return;
  }
  const auto want = static_cast<int16_t>(value > 32767 ? static_cast<long long>(value) - 65536 : static_cast<long long>(value));
  if (got.verdict != IntegerVerdict::Ok || got.value != want) mismatch(line, got, "Ok " + std::to_string(want));
}

// Decimal numbers of the digits, point, sign and exponent letters, by strtod.
void checkDecimal(std::string_view line, std::string text, IntegerAnswer got) {
  char mark = 0;
  if (!text.empty() && isTypeMark(text.back())) {
    mark = text.back();
    text.pop_back();
  }
  if (text.find_first_not_of("0123456789+-.eEdD") != std::string::npos) return;  // other forms: no reference
  const bool hasDigits = text.find_first_of("0123456789") != std::string::npos;
  if (!hasDigits) {
    // A lone sign or point, or nothing: 0, unless a type mark makes it a non-number.
    const bool bare = text.empty() || text == "+" || text == "-" || text == "." || text == "+." || text == "-.";
    if (bare && mark == 0 && (got.verdict != IntegerVerdict::Ok || got.value != 0)) mismatch(line, got, "Ok 0");
    return;
  }
  for (char& c : text) {
    if (c == 'd' || c == 'D' || c == 'e') c = 'E';
  }
  // An exponent letter with no digits after it (and perhaps a sign) is an exponent of 0.
  if (!text.empty() && (text.back() == 'E' || ((text.back() == '+' || text.back() == '-') && text.size() >= 2 &&
                                                text[text.size() - 2] == 'E'))) {
    text += '0';
  }
  // strtod reads a leading point and "1." too, but not the forms without digits handled above.
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) {
    if (got.verdict != IntegerVerdict::Unusable) mismatch(line, got, "Unusable (strtod stopped early)");
    return;
  }
  if (got.verdict == IntegerVerdict::Unusable) mismatch(line, got, "a number (strtod read " + std::to_string(x) + ")");
  // Digits beyond a double's precision can move a value across a tie or the
  // range's edge; near those the reference proves nothing.
  const double slack = 1e-9 * std::max(1.0, std::fabs(x));
  const double limit = x < 0 ? 32768.5 : 32767.5;
  const bool clearlyInside = std::isfinite(x) && std::fabs(x) < limit - slack;
  const bool clearlyOutside = !std::isfinite(x) || std::fabs(x) > limit + slack;
  const double nearest = std::nearbyint(x);  // the default rounding: half to even
  const bool nearTie = std::fabs(std::fabs(x - std::trunc(x)) - 0.5) <= slack;
  if (mark == '%') {
    const size_t digitCount = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (clearlyInside && std::fabs(x - nearest) > slack && got.verdict != IntegerVerdict::TypeMismatch) {
      mismatch(line, got, "TypeMismatch (not whole)");
    }
    if (clearlyOutside && got.verdict != IntegerVerdict::TypeMismatch && got.verdict != IntegerVerdict::Overflow) {
      mismatch(line, got, "TypeMismatch or Overflow");
    }
    // Without an exponent, up to 15 digits are read exactly; an exponent can hide a tiny fraction.
    const bool exactlyWhole = clearlyInside && x == nearest && digitCount <= 15 && text.find('E') == std::string::npos;
    if (exactlyWhole && got.verdict != IntegerVerdict::Ok) mismatch(line, got, "Ok (a whole number)");
    if (got.verdict == IntegerVerdict::TypeMismatch) return;
  }
  if (clearlyOutside && got.verdict != IntegerVerdict::Overflow) mismatch(line, got, "Overflow");
  if (!clearlyInside) return;
  if (got.verdict != IntegerVerdict::Ok) mismatch(line, got, "Ok");
  if (nearTie) {
    if (std::fabs(got.value - x) > 0.5 + slack) mismatch(line, got, "a neighbour of " + std::to_string(x));
  } else if (got.value != nearest) {
    mismatch(line, got, "Ok " + std::to_string(nearest));
  }
}

void checkInteger(std::string_view line) {
  const IntegerAnswer got = parseIntegerAnswer(line);
  if (got.verdict != IntegerVerdict::Ok && got.value != 0) mismatch(line, got, "value 0 with a refusal");
  const IntegerAnswer swapped = parseIntegerAnswer(swapCase(line));
  if (swapped.verdict != got.verdict || swapped.value != got.value) {
    mismatch(line, got, std::string("the same with its letters' case swapped, which gave ") + nameOf(swapped.verdict));
  }
  std::string text;
  for (char c : line) {
    if (c != ' ') text.push_back(c);
  }
  if (!text.empty() && text[0] == '&') checkBased(line, text, got);
  else checkDecimal(line, text, got);
}

// Properties of the text rules rather than their steps: the answer is cut out
// of the line, quotes delimit it, commas outside quotes refuse it.
void checkText(std::string_view line) {
  const TextAnswer got = parseTextAnswer(line);
  const auto expect = [&](bool holds, const char* what) {
    if (!holds) {
      fail("text line '" + std::string(line) + "': got " + (got.usable ? "'" + got.value + "'" : "unusable") +
           ": " + what);
    }
  };
  expect(got.usable || got.value.empty(), "a refusal carries a value");
  expect(line.find(got.value) != std::string_view::npos, "the answer is not part of the line");
  const size_t first = line.find_first_not_of(' ');
  const bool quoted = first != std::string_view::npos && line[first] == '"';
  if (!quoted) {
    const bool hasComma = line.find(',') != std::string_view::npos;
    expect(got.usable != hasComma, "only a comma refuses an unquoted line");
    if (got.usable) {
      expect(got.value.empty() || (got.value.front() != ' ' && got.value.back() != ' '), "blanks around the answer");
      expect(line.find_first_not_of(' ') == std::string_view::npos ||
                 line.substr(first).substr(0, got.value.size()) == got.value,
             "the answer does not start at the first non-blank");
      const size_t last = line.find_last_not_of(' ');
      expect(first == std::string_view::npos || got.value.size() == last - first + 1, "the answer is not the whole line");
    }
    return;
  }
  const std::string_view inside = line.substr(first + 1);
  const size_t closing = inside.find('"');
  expect(got.value.find('"') == std::string::npos, "a quote inside a quoted answer");
  if (closing == std::string_view::npos) return expect(got.usable && got.value == inside, "an open quote runs to the end");
  const bool onlyBlanksAfter = inside.find_first_not_of(' ', closing + 1) == std::string_view::npos;
  expect(got.usable == onlyBlanksAfter, "only blanks may follow the closing quote");
  if (got.usable) expect(got.value == inside.substr(0, closing), "the answer is not what the quotes hold");
}

}  // namespace
}  // namespace spiel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  spiel::checkInteger(line);
  spiel::checkText(line);
  return 0;
}
