// The texts are written in UTF-8 and compiled to code page 437: their bytes
// are the ones the PC prints, here written out byte by byte.
#include "game/texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/reel_words.h"
#include "screen/texts.h"

namespace spiel {
namespace {

// Turns the bytes into text such as 6D 94 63, so that a failure shows which byte differs, whatever
// the terminal makes of code page 437.
std::string hexBytes(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Two digits, a blank and the closing zero fill these four bytes exactly.
    char byte[4];
    // Where char is signed, 94 would widen to FFFFFF94; the step through unsigned char keeps it at
    // two digits.
    std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned>(static_cast<unsigned char>(c)));
    out += byte;
  }
  return out;
}

TEST(Texts, TheLettersBeyondAsciiAreCodePage437Bytes) {
  struct Row {
    const char* name;
    std::string_view got;
    std::string_view expected;
  };
  // A \x escape takes in every hex digit that follows, so a literal is split where the next letter
  // is one, as between \x94 and the c of möchten. The t after \xE1 is no hex digit and needs no
  // split.
  const Row rows[] = {
      {"goal prompt, ö", text::kGoalPrompt, "Welchen Schwierigkeitsgrad m\x94" "chten Sie (40 DM , 70 DM oder 100 DM)"},
      {"congratulations, ü", text::kCongratulations, "Herzlichen Gl\x81" "ckwunsch!"},
      {"quiz prompt, ß", text::kQuizPrompt, "Naaa! Haben Sie aufgepa\xE1t? Wieviel DM haben Sie denn jetzt"},
      {"jail, ü and ä", text::kJailLine1,
       "Sie haben den Kreditrahmen \x81" "berschritten. Sie kommen ins Gef\x84ngnis."},
      {"repayment hint, ü and ö", text::kRepayHint,
       "Falls Sie einen Kredit zur\x81" "ckzahlen m\x94" "chten , dr\x81" "cken Sie jetzt <z>."},
      {"overflow, Ü", text::kOverflow, "\x9A" "berlauf"},
      {"type mismatch, ä", text::kTypeMismatch, "Unvertr\x84gliche Datentypen"},
      {"a symbol's name, ü", symbolName(SolidTriangle), "gef\x81lltes Dreieck"},
      {"ASCII alone", text::kGoalReached, "Sie haben es geschafft,das Spielziel zu erreichen."},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(hexBytes(row.got), hexBytes(row.expected)) << row.name;
  }
}

}  // namespace
}  // namespace spiel
