// The game's own texts, written in UTF-8, kept as code page 437 bytes.
#pragma once

#include <string_view>

#include "screen/cp437_literal.h"

namespace spiel::text {

// An ö takes two bytes in UTF-8 but the single byte 94 in code page 437, so a text's size is its
// length in characters. The number typed becomes game.target, and the game is won once the money
// reaches it with no loan open.
inline constexpr std::string_view kGoalPrompt =
    u8"Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)"_cp437;
inline constexpr std::string_view kCongratulations = u8"Herzlichen Glückwunsch!"_cp437;
// No space follows the comma, and texts_test compares this line byte for byte.
inline constexpr std::string_view kGoalReached = u8"Sie haben es geschafft,das Spielziel zu erreichen."_cp437;
// showBalance prints the money between this and kDmEnd; the blank at the end here and the one that
// opens kDmEnd belong to the sentence.
inline constexpr std::string_view kYouHave = u8"Sie haben "_cp437;
inline constexpr std::string_view kDmEnd = u8" DM."_cp437;
// Of the answers given, only exactly n makes askToContinue end the game; an empty one plays on.
inline constexpr std::string_view kContinuePrompt = u8"Möchten Sie weitermachen"_cp437;
// scoring_test reads this back as one screen row, so it must fit on a single row and not end in a
// blank.
inline constexpr std::string_view kLossMessage = u8"Durch eine dieser Kombinationen verlieren Sie all Ihr Geld."_cp437;
inline constexpr std::string_view kQuizPrompt =
    u8"Naaa! Haben Sie aufgepaßt? Wieviel DM haben Sie denn jetzt"_cp437;
inline constexpr std::string_view kQuizRight = u8"Sehr gut! Für diese Antwort erhalten Sie "_cp437;
inline constexpr std::string_view kQuizWrong = u8"Falsch! In Zukunft sollten Sie besser aufpassen."_cp437;
inline constexpr std::string_view kMoneyGone = u8"Sie haben all ihr Geld verspielt."_cp437;
inline constexpr std::string_view kCreditPrompt = u8"Möchten Sie einen Kredit aufnehmen (j/n)"_cp437;
inline constexpr std::string_view kCreditLimitLine = u8"Ihr Kreditrahmen beträgt 100 DM."_cp437;
inline constexpr std::string_view kYouAlreadyHave = u8"Sie haben bereits "_cp437;
inline constexpr std::string_view kDmDebtEnd = u8" DM Schulden."_cp437;
inline constexpr std::string_view kLoanPrompt = u8"Wieviel möchten Sie sich leihen"_cp437;
inline constexpr std::string_view kJailLine1 =
    u8"Sie haben den Kreditrahmen überschritten. Sie kommen ins Gefängnis."_cp437;
inline constexpr std::string_view kJailLine2 = u8"Das kommt davon , wenn man soviel spielt."_cp437;
inline constexpr std::string_view kRepayHint =
    u8"Falls Sie einen Kredit zurückzahlen möchten , drücken Sie jetzt <z>."_cp437;
inline constexpr std::string_view kRepayPrompt = u8"Wieviel möchten Sie zurückzahlen"_cp437;

}  // namespace spiel::text
