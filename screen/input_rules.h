// How a typed line becomes an answer: the integer rules and the text rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace spiel {

enum class IntegerVerdict : uint8_t {
  Ok,
  Unusable,       // "Korrigieren Sie die Eingabe"
  Overflow,       // "Überlauf", then the redo message
  TypeMismatch,   // "Unverträgliche Datentypen", then the redo message
};

struct IntegerAnswer {
  IntegerVerdict verdict = IntegerVerdict::Ok;
  int16_t value = 0;
};

struct TextAnswer {
  bool usable = true;
  std::string value;
};

// `line` is the typed line in code page 437.
IntegerAnswer parseIntegerAnswer(std::string_view line);
TextAnswer parseTextAnswer(std::string_view line);

}  // namespace spiel
