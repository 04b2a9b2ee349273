// Whole games on the scripted host: the start, the rounds, the four ends.
//
// Clock readings used here and what the first round draws from them
// (the generator starts at 0x050000):
//   10:00:00.50  reels 2 5 1, no quiz, no pair
//   10:00:10.00  reels 1 2 2 (one point), quiz asked, bonus 4 for a right answer
//   10:00:09.44  reels 2 6 1, a losing combination, no quiz
#include <gtest/gtest.h>

#include "game/texts.h"
#include "screen/cp437_literal.h"
#include "tests/game_support.h"

namespace spiel {
namespace {

using testing::row;

TEST(RoundLoop, OneRoundThenStop) {
  PlayedGame g = playScript("clock 10:00:00.50\nkeys 40\\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  const auto& waits = g.record.waits;
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0].mode, DisplayMode::Text);
  EXPECT_EQ(row(waits[0], 1), u8"Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)?"_cp437);
  const Snapshot& round = waits[1];
  EXPECT_EQ(round.mode, DisplayMode::Mode9);
  EXPECT_EQ(row(round, 1), u8"Möchten Sie weitermachen?"_cp437);
  EXPECT_EQ(row(round, 2), "Sie haben  19  DM.");
  EXPECT_EQ(row(round, 3), u8"Falls Sie einen Kredit zurückzahlen möchten , drücken Sie jetzt <z>."_cp437);
  EXPECT_EQ(round.cursor.row, 1);
  EXPECT_EQ(round.cursor.column, 27);
  ASSERT_TRUE(g.record.end);
  EXPECT_EQ(g.record.end->mode, DisplayMode::Mode9) << "the end records the screen before the text mode returns";
  EXPECT_EQ(row(*g.record.end, 1), u8"Möchten Sie weitermachen? n"_cp437);
  EXPECT_EQ(g.reseeds, 1);
  // A host that skips unchanged pages draws only these: the repayment hint,
  // printed again on every frame of its window, changes nothing after its first.
  EXPECT_EQ(g.presents, 337u) << "presents of the game";
  EXPECT_EQ(g.changedPages, 81u) << "presents with a changed page";
}

TEST(RoundLoop, OnlyLowerCaseNStops) {
  // 'N', a word and the empty line all play on; each round costs 1 DM.
  PlayedGame g = playScript(
      "clock 10:00:00.50\nkeys 100\\r\nkeys N\\r\nkeys nein\\r\nkeys \\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  EXPECT_EQ(g.reseeds, 4);
}

TEST(RoundLoop, EmptyGoalWinsTheFirstRound) {
  PlayedGame g = playScript("clock 10:00:00.50\nkeys \\r\n");
  ASSERT_TRUE(g.ended);
  ASSERT_TRUE(g.record.end);
  const Snapshot& end = *g.record.end;
  EXPECT_EQ(end.mode, DisplayMode::Mode1);
  EXPECT_EQ(end.rows[0].size(), 40u);
  EXPECT_EQ(row(end, 10), u8"         Herzlichen Glückwunsch!"_cp437);
  EXPECT_EQ(row(end, 12), "");
  EXPECT_EQ(row(end, 13), "Sie haben es geschafft,das Spielziel zu");
  EXPECT_EQ(row(end, 14), "erreichen.");
}

TEST(RoundLoop, GoalOf19IsReachedAfterOneRound) {
  PlayedGame g = playScript("clock 10:00:00.50\nkeys 19\\r\n");
  ASSERT_TRUE(g.ended);
  EXPECT_EQ(g.record.end->mode, DisplayMode::Mode1);
  PlayedGame higher = playScript("clock 10:00:00.50\nkeys 20\\r\nkeys n\\r\n");
  EXPECT_EQ(higher.record.end->mode, DisplayMode::Mode9) << "19 DM do not reach a goal of 20";
}

TEST(RoundLoop, RejectedGoalIsAskedAgain) {
  PlayedGame g = playScript("clock 10:00:00.50\nkeys 40 DM\\r\nkeys 99999\\r\nkeys 40\\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  const Snapshot& third = g.record.waits[2];
  EXPECT_EQ(row(third, 1), u8"Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)? 40 DM"_cp437);
  EXPECT_EQ(row(third, 3), "Korrigieren Sie die Eingabe");
  EXPECT_EQ(row(third, 4), u8"Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)? 99999"_cp437);
  EXPECT_EQ(row(third, 6), u8"Überlauf"_cp437);
  EXPECT_EQ(row(third, 7), "Korrigieren Sie die Eingabe");
  EXPECT_EQ(third.cursor.row, 8);
}

TEST(RoundLoop, ScriptRunningOutStopsTheGame) {
  PlayedGame g = playScript("keys 40\\r\n");
  EXPECT_FALSE(g.ended);
  EXPECT_TRUE(g.record.exhausted);
  EXPECT_FALSE(g.record.end);
}

TEST(RoundLoop, CtrlCEndsTheGameAfterAKey) {
  PlayedGame g = playScript("keys 4\\c\nkeys x\n");
  ASSERT_TRUE(g.ended);
  // The text runs on from the typed line and wraps at the right edge.
  EXPECT_EQ(row(*g.record.end, 1),
            u8"Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)? 4*Unterbroch"_cp437);
  EXPECT_EQ(row(*g.record.end, 2), "en*");
  EXPECT_EQ(row(*g.record.end, 3), u8"Beliebige Taste zum Fortsetzen drücken"_cp437);
}

TEST(RoundLoop, LosingCombinationWipesTheMoney) {
  // Reels 2 6 1: the message on row 8, money 0, so the credit question follows.
  PlayedGame g = playScript("clock 10:00:09.44\nkeys 40\\r\nkeys x\\r\nkeys n\\r\n");
  ASSERT_TRUE(g.ended);
  const Snapshot& credit = g.record.waits[1];
  EXPECT_EQ(row(credit, 8), "Durch eine dieser Kombinationen verlieren Sie all Ihr Geld.");
  EXPECT_EQ(row(credit, 3), "Sie haben all ihr Geld verspielt.");
  EXPECT_EQ(row(credit, 4), u8"Möchten Sie einen Kredit aufnehmen (j/n)?"_cp437);
  // 'x' neither borrows nor ends: the balance shows 0 DM.
  EXPECT_EQ(row(g.record.waits[2], 2), "Sie haben  0  DM.");
}

}  // namespace
}  // namespace spiel
