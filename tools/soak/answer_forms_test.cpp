// The soak relies on every form of an answer reading back as that answer, and
// on every refusal bringing its message; a wrong form would make the long game
// take a path nobody asked for.
#include "tools/soak/answer_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace spiel::soak {
namespace {

TEST(AnswerForms, EveryIntegerFormReadsBackAsItsValue) {
  for (int value = -32768; value <= 32767; value += value < -32700 || value > 32700 ? 1 : 97) {
    const auto v = static_cast<int16_t>(value);
    for (uint32_t pick = 0; pick < kIntegerForms; ++pick) {
      const std::string line = integerForm(v, pick);
      const IntegerAnswer got = parseIntegerAnswer(line);
      ASSERT_TRUE(got.verdict == IntegerVerdict::Ok && got.value == v)
          << "form " << pick << " '" << line << "': got " << static_cast<int>(got.verdict) << " " << got.value
          << ", expected " << v;
    }
  }
}

TEST(AnswerForms, RefusalsBringTheirVerdicts) {
  for (const Refusal& r : kIntegerRefusals) {
    EXPECT_EQ(parseIntegerAnswer(r.line).verdict, r.verdict) << "'" << r.line << "'";
  }
  for (std::string_view line : kTextRefusals) EXPECT_FALSE(parseTextAnswer(line).usable) << "'" << line << "'";
}

TEST(AnswerForms, EveryTextFormReadsBackAsItsAnswer) {
  for (std::string_view answer : {"", "j", "J", "x", "nein", "weiter"}) {
    for (uint32_t pick = 0; pick < kTextForms; ++pick) {
      const std::string line = textForm(answer, pick);
      const TextAnswer got = parseTextAnswer(line);
      EXPECT_TRUE(got.usable && got.value == answer)
          << "form " << pick << " '" << line << "': got '" << got.value << "', expected '" << answer << "'";
    }
  }
}

}  // namespace
}  // namespace spiel::soak
