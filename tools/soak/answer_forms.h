// The typed lines the soak answers with: many ways of writing one value that
// line input reads back as exactly that value, and refused lines with the
// verdict each one earns. Header-only so that its test needs no library.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "screen/input_rules.h"

namespace spiel::soak {

inline constexpr int kIntegerForms = 14;

// Form `pick` (any number; taken modulo kIntegerForms) of the integer `v`.
inline std::string integerForm(int16_t v, uint32_t pick) {
  const std::string digits = std::to_string(v);
  const auto bits = static_cast<uint16_t>(v);
  char based[16];
  switch (pick % kIntegerForms) {
    case 0: return digits;
    case 1: {  // blanks between the digits
      std::string spaced;
      for (char c : digits) {
        spaced += c;
        spaced += ' ';
      }
      return spaced;
    }
    case 2: return "   " + digits + "  ";
    case 3: return v >= 0 ? "+" + digits : digits + "#";
    case 4: return digits + "%";
    case 5: return digits + "!";
    case 6: return digits + ".0";
    case 7: return digits + ".4";  // rounds back towards the whole number
    case 8: return digits + "E0";
    case 9: return digits + "0d-1";
    case 10: std::snprintf(based, sizeof based, "&H%X", bits); return based;
    case 11: std::snprintf(based, sizeof based, "&h%x&", bits); return based;
    case 12: std::snprintf(based, sizeof based, "&O%o", bits); return based;
    default: std::snprintf(based, sizeof based, "&%o", bits); return based;
  }
}

struct Refusal {
  std::string_view line;
  IntegerVerdict verdict;
};

inline constexpr std::array<Refusal, 14> kIntegerRefusals{{
    {"zwanzig", IntegerVerdict::Unusable},
    {"1,2", IntegerVerdict::Unusable},
    {"4 0 DM", IntegerVerdict::Unusable},
    {"12abc", IntegerVerdict::Unusable},
    {"--5", IntegerVerdict::Unusable},
    {"&H1G", IntegerVerdict::Unusable},
    {"\"7\"", IntegerVerdict::Unusable},
    {"99999", IntegerVerdict::Overflow},
    {"-32769", IntegerVerdict::Overflow},
    {"1E10", IntegerVerdict::Overflow},
    {"&H10000", IntegerVerdict::Overflow},
    {"32767.5", IntegerVerdict::Overflow},
    {"3.5%", IntegerVerdict::TypeMismatch},
    {"-0.25%", IntegerVerdict::TypeMismatch},
}};

inline constexpr int kTextForms = 6;

// Form `pick` of a text answer without blanks, quotes or commas (or empty).
inline std::string textForm(std::string_view answer, uint32_t pick) {
  const std::string a(answer);
  switch (pick % kTextForms) {
    case 0: return a;
    case 1: return "   " + a;
    case 2: return a + "    ";
    case 3: return "\"" + a + "\"";
    case 4: return "  \"" + a + "\"   ";
    default: return "\"" + a;  // an open quote runs to the end of the line
  }
}

inline constexpr std::array<std::string_view, 5> kTextRefusals{{
    "j,n", "\"j\" x", ",", "ja, gern", "\"n\"n",
}};

}  // namespace spiel::soak
