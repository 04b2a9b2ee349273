// The game's own texts, as code page 437 bytes.
#pragma once

#include <string_view>

namespace spiel::text {

inline constexpr std::string_view kGoalPrompt = "Welchen Schwierigkeitsgrad m\x94" "chten Sie (40 DM , 70 DM oder 100 DM)";  // Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)
inline constexpr std::string_view kCongratulations = "Herzlichen Gl\x81" "ckwunsch!";  // Herzlichen Glückwunsch!
inline constexpr std::string_view kGoalReached = "Sie haben es geschafft,das Spielziel zu erreichen.";
inline constexpr std::string_view kYouHave = "Sie haben ";
inline constexpr std::string_view kDmEnd = " DM.";
inline constexpr std::string_view kContinuePrompt = "M\x94" "chten Sie weitermachen";  // Möchten Sie weitermachen
inline constexpr std::string_view kLossMessage = "Durch eine dieser Kombinationen verlieren Sie all Ihr Geld.";
inline constexpr std::string_view kQuizPrompt = "Naaa! Haben Sie aufgepa\xE1t? Wieviel DM haben Sie denn jetzt";  // Naaa! Haben Sie aufgepaßt? Wieviel DM haben Sie denn jetzt
inline constexpr std::string_view kQuizRight = "Sehr gut! F\x81r diese Antwort erhalten Sie ";  // Sehr gut! Für diese Antwort erhalten Sie 
inline constexpr std::string_view kQuizWrong = "Falsch! In Zukunft sollten Sie besser aufpassen.";
inline constexpr std::string_view kMoneyGone = "Sie haben all ihr Geld verspielt.";
inline constexpr std::string_view kCreditPrompt = "M\x94" "chten Sie einen Kredit aufnehmen (j/n)";  // Möchten Sie einen Kredit aufnehmen (j/n)
inline constexpr std::string_view kCreditLimitLine = "Ihr Kreditrahmen betr\x84gt 100 DM.";  // Ihr Kreditrahmen beträgt 100 DM.
inline constexpr std::string_view kYouAlreadyHave = "Sie haben bereits ";
inline constexpr std::string_view kDmDebtEnd = " DM Schulden.";
inline constexpr std::string_view kLoanPrompt = "Wieviel m\x94" "chten Sie sich leihen";  // Wieviel möchten Sie sich leihen
inline constexpr std::string_view kJailLine1 = "Sie haben den Kreditrahmen \x81" "berschritten. Sie kommen ins Gef\x84ngnis.";  // Sie haben den Kreditrahmen überschritten. Sie kommen ins Gefängnis.
inline constexpr std::string_view kJailLine2 = "Das kommt davon , wenn man soviel spielt.";
inline constexpr std::string_view kRepayHint = "Falls Sie einen Kredit zur\x81" "ckzahlen m\x94" "chten , dr\x81" "cken Sie jetzt <z>.";  // Falls Sie einen Kredit zurückzahlen möchten , drücken Sie jetzt <z>.
inline constexpr std::string_view kRepayPrompt = "Wieviel m\x94" "chten Sie zur\x81" "ckzahlen";  // Wieviel möchten Sie zurückzahlen

}  // namespace spiel::text
