// Whole games through the attention quiz, credit, jail and the repayment window.
//
// First-round draws of the clock readings used here (generator at 0x050000):
//   10:00:10.00  reels 1 2 2 (one point: 20 DM), quiz asked, bonus 4
//   10:00:11.44  reels 2 6 1 (losing), quiz asked, bonus 3
//   10:00:09.44  reels 2 6 1 (losing), no quiz; its second round: reels 2 4 1, no quiz
//   10:00:01.00  as a second round after 10:00:09.44: two points, no quiz
#include <gtest/gtest.h>

#include "screen/cp437_literal.h"
#include "tests/game_support.h"

namespace spiel {
namespace {

using testing::row;

constexpr std::string_view kQuizQuestion = u8"Naaa! Haben Sie aufgepaßt? Wieviel DM haben Sie denn jetzt?"_cp437;
constexpr std::string_view kCreditQuestion = u8"Möchten Sie einen Kredit aufnehmen (j/n)?"_cp437;
const std::string kQuizPrompt(kQuizQuestion);
const std::string kCreditPrompt(kCreditQuestion);

TEST(Quiz, RightAnswerEarnsTheBonus) {
  PlayedGame g = playScript("clock 10:00:10.00\nkeys 40\\r\nkeys 20\\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  EXPECT_EQ(row(g.record.waits[1], 3), kQuizPrompt);
  const Snapshot& after = g.record.waits[2];
  EXPECT_EQ(row(after, 4), u8"Sehr gut! Für diese Antwort erhalten Sie  4  DM."_cp437);
  EXPECT_EQ(row(after, 2), "Sie haben  24  DM.");
}

TEST(Quiz, WrongAnswerKeepsTheMoney) {
  for (const char* answer : {"19", "21", "-20"}) {
    PlayedGame g = playScript(std::string("clock 10:00:10.00\nkeys 40\\r\nkeys ") + answer + "\\r\nkeys n\\r\n");
    const Snapshot& after = g.record.waits[2];
    EXPECT_EQ(row(after, 4), "Falsch! In Zukunft sollten Sie besser aufpassen.") << "answer " << answer;
    EXPECT_EQ(row(after, 2), "Sie haben  20  DM.") << "answer " << answer;
  }
}

TEST(Quiz, ReplyStaysOnRow4AfterARejectedAnswer) {
  PlayedGame g = playScript("clock 10:00:10.00\nkeys 40\\r\nkeys zwanzig\\r\nkeys 20\\r\nkeys n\\r\n");
  const Snapshot& after = g.record.waits[3];
  EXPECT_EQ(row(after, 4).substr(0, 9), "Sehr gut!");
  EXPECT_EQ(row(after, 5), "Korrigieren Sie die Eingabe");
  EXPECT_EQ(row(after, 6), kQuizPrompt + " 20") << "the question was asked again below the message";
}

TEST(Quiz, BonusCanReachTheGoal) {
  PlayedGame g = playScript("clock 10:00:10.00\nkeys 24\\r\nkeys 20\\r\n");
  ASSERT_TRUE(g.ended);
  EXPECT_EQ(g.record.end->mode, DisplayMode::Mode1);
}

TEST(Quiz, LosingCombinationTakesTheBonusAway) {
  PlayedGame g = playScript("clock 10:00:11.44\nkeys 40\\r\nkeys 19\\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  const Snapshot& end = *g.record.end;
  // Shorter lines leave the tails of the quiz lines they were printed over.
  EXPECT_EQ(row(end, 3), "Sie haben all ihr Geld verspielt.l DM haben Sie denn jetzt? 19");
  EXPECT_EQ(row(end, 4).substr(0, kCreditPrompt.size() + 2), kCreditPrompt + " n");
  EXPECT_EQ(row(end, 8), "Durch eine dieser Kombinationen verlieren Sie all Ihr Geld.");
}

TEST(Credit, BorrowingBooksTheLoan) {
  PlayedGame g = playScript("clock 10:00:09.44\nkeys 40\\r\nkeys j\\r\nkeys 30\\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  const Snapshot& loan = g.record.waits[2];
  EXPECT_EQ(row(loan, 5), u8"Ihr Kreditrahmen beträgt 100 DM."_cp437);
  EXPECT_EQ(row(loan, 6), "Sie haben bereits  0  DM Schulden.");
  EXPECT_EQ(row(loan, 7), u8"Wieviel möchten Sie sich leihen?"_cp437);
  EXPECT_EQ(row(g.record.waits[3], 2), "Sie haben  30  DM.");
}

TEST(Credit, RefusingCreditEndsTheGame) {
  PlayedGame g = playScript("clock 10:00:09.44\nkeys 40\\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  EXPECT_EQ(row(*g.record.end, 4), kCreditPrompt + " n");
  EXPECT_EQ(row(*g.record.end, 2), "") << "no balance line after the refusal";
}

TEST(Credit, OtherAnswersNeitherBorrowNorEnd) {
  for (const char* answer : {"J", "x", "ja", ""}) {
    PlayedGame g = playScript(std::string("clock 10:00:09.44\nkeys 40\\r\nkeys ") + answer + "\\r\nkeys n\\r\n");
    ASSERT_TRUE(g.ended) << answer;
    const Snapshot& end = *g.record.end;
    EXPECT_EQ(row(end, 2), "Sie haben  0  DM.") << "answer '" << answer << "'";
    EXPECT_EQ(row(end, 5), "") << "answer '" << answer << "'";
  }
}

TEST(Credit, LimitAllows100AndJails101) {
  PlayedGame at = playScript("clock 10:00:09.44\nkeys 40\\r\nkeys j\\r\nkeys 100\\r\nkeys n\\r\n");
  ASSERT_TRUE(at.ended);
  EXPECT_EQ(row(*at.record.end, 2), "Sie haben  100  DM.");

  PlayedGame over = playScript("clock 10:00:09.44\nkeys 40\\r\nkeys j\\r\nkeys 101\\r\n");
  ASSERT_TRUE(over.ended);
  const Snapshot& end = *over.record.end;
  EXPECT_EQ(row(end, 7), u8"Wieviel möchten Sie sich leihen? 101"_cp437);
  EXPECT_EQ(row(end, 8), u8"Sie haben den Kreditrahmen überschritten. Sie kommen ins Gefängnis."_cp437);
  EXPECT_EQ(row(end, 9), "Das kommt davon , wenn man soviel spielt.");
}

TEST(Repayment, ZTypedAheadOpensTheRepayment) {
  PlayedGame g = playScript(
      "clock 10:00:09.44\nkeys 40\\r\nkeys j\\r\nkeys 30\\rz\nkeys 10\\r\nkeys \\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  const Snapshot& repay = g.record.waits[3];
  EXPECT_EQ(row(repay, 2), "Sie haben  30  DM.") << "the repayment comes after the balance line";
  EXPECT_EQ(row(repay, 4), "Sie haben  30  DM Schulden.fnehmen (j/n)? j") << "over the credit question's tail";
  EXPECT_EQ(row(repay, 5), u8"Wieviel möchten Sie zurückzahlen?"_cp437);
  // Next round: 30 - 10 repaid, - 1 stake, no points.
  EXPECT_EQ(row(*g.record.end, 2), "Sie haben  19  DM.");
}

TEST(Repayment, OnlyTheOldestKeyIsPolled) {
  struct Case {
    const char* name;
    const char* keys;
    std::string_view continueRow;
  } cases[] = {
      {"a key before z: z reaches the next question", "30\\raz", u8"Möchten Sie weitermachen? z"_cp437},
      {"capital Z does not count and is consumed", "30\\rZ", u8"Möchten Sie weitermachen?"_cp437},
      {"an extended key does not count", "30\\r\\k{F1}", u8"Möchten Sie weitermachen?"_cp437},
  };
  for (const Case& c : cases) {
    // The backspace removes what was typed ahead, so "n" ends the game.
    PlayedGame g = playScript(std::string("clock 10:00:09.44\nkeys 40\\r\nkeys j\\r\nkeys ") + c.keys +
                              "\nkeys \\bn\\r\n");
    ASSERT_TRUE(g.ended) << c.name;
    const Snapshot& atContinue = g.record.waits.back();
    EXPECT_EQ(row(atContinue, 4), kCreditPrompt + " j") << c.name << ": no repayment dialogue";
    EXPECT_EQ(row(atContinue, 5), u8"Ihr Kreditrahmen beträgt 100 DM."_cp437) << c.name;
    EXPECT_EQ(row(atContinue, 1), c.continueRow) << c.name;
  }
}

TEST(Repayment, NegativeRepaymentJailsInTheNextRound) {
  PlayedGame g = playScript(
      "clock 10:00:09.44\nkeys 40\\r\nkeys j\\r\nkeys 30\\rz\nkeys -200\\r\nkeys \\r\n");
  ASSERT_TRUE(g.ended);
  const Snapshot& end = *g.record.end;
  // Round two: money 229 is above the goal, but a loan was taken, so the jail test ends it.
  EXPECT_EQ(row(end, 1), u8"Sie haben den Kreditrahmen überschritten. Sie kommen ins Gefängnis."_cp437);
  EXPECT_EQ(row(end, 2), "Das kommt davon , wenn man soviel spielt.");
  EXPECT_EQ(g.reseeds, 2);
}

TEST(Repayment, RepayingTheWholeLoanLeavesTheGoalOutOfReach) {
  // Goal 1: the loan of 10 is repaid at once (debt 0, money 0); round two's two
  // points bring the money to 1, the goal, but the last loan typed was 10.
  PlayedGame g = playScript(
      "clock 10:00:09.44\nclock 10:00:01.00\nkeys 1\\r\nkeys j\\r\nkeys 10\\rz\nkeys 10\\r\nkeys \\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  ASSERT_EQ(g.record.waits.size(), 6u);
  EXPECT_EQ(row(g.record.waits[4], 5), u8"Wieviel möchten Sie zurückzahlen? 10"_cp437);
  const Snapshot& end = *g.record.end;
  EXPECT_EQ(row(end, 1), u8"Möchten Sie weitermachen? n"_cp437) << "no congratulation in round two";
  EXPECT_EQ(row(end, 2), "Sie haben  1  DM.");
  EXPECT_EQ(g.reseeds, 2);
}

// The 30th present falls in the spin: the goal question takes 3 presents, the
// cabinet the next 11, and the spin's 21 flashes 3 fills each from the 15th on.
constexpr uint64_t kPresentInTheSpin = 30;

TEST(TypedDuringTheSpin, KeysReachTheNextQuestion) {
  PlayedGame g = playScript("clock 10:00:10.00\nkeys 40\\r\nkeys 0\\r\nkeys n\\r\n", {{kPresentInTheSpin, "2"}});
  ASSERT_TRUE(g.ended);
  EXPECT_EQ(row(g.record.waits[1], 3), kQuizPrompt + " 2") << "the key typed during the spin is the answer's first";
  EXPECT_EQ(row(g.record.waits[2], 4), u8"Sehr gut! Für diese Antwort erhalten Sie  4  DM."_cp437);
}

TEST(TypedDuringTheSpin, ZIsPolledAfterTheRepaymentHint) {
  PlayedGame g = playScript("clock 10:00:00.50\nkeys 40\\r\nkeys 3\\r\nkeys n\\r\n", {{kPresentInTheSpin, "z"}});
  ASSERT_TRUE(g.ended);
  const Snapshot& repay = g.record.waits[1];
  EXPECT_EQ(row(repay, 4), "Sie haben  0  DM Schulden.");
  EXPECT_EQ(row(repay, 5), u8"Wieviel möchten Sie zurückzahlen?"_cp437);
  EXPECT_EQ(row(*g.record.end, 1), u8"Möchten Sie weitermachen? n"_cp437);
}

}  // namespace
}  // namespace spiel
