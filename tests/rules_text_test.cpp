// The rules as the players read them (packaging/spielregeln.txt for the manual
// page and the web page, the README's "How to play") against the game's own
// rules: every figure they state is computed here by the game's code.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/credit.h"
#include "game/quiz.h"
#include "game/round.h"
#include "game/scoring.h"
#include "host/scripted/scripted_host.h"
#include "tests/game_support.h"

namespace spiel {
namespace {

using Figures = std::map<std::string, int>;

int pointsOf(int16_t left, int16_t middle, int16_t right) {
  GameState game;
  game.reels = {left, middle, right};
  scoreLowPairs(game);
  scoreHighPairs(game);
  return game.roundPoints;
}

Script scriptOf(const std::string& text) {
  ScriptResult parsed = parseScript(text);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  return parsed.script;
}

// What a pair of each kind pays: the same for every symbol of the kind, in
// every two windows.
int pairValue(int16_t first, int16_t last) {
  std::set<int> values;
  for (int16_t s = first; s <= last; ++s) {
    const int16_t other = s == Ring ? Square : Ring;
    values.insert(pointsOf(s, s, other));
    values.insert(pointsOf(s, other, s));
    values.insert(pointsOf(other, s, s));
  }
  EXPECT_EQ(values.size(), 1u) << "pairs of symbols " << first << " to " << last << " pay differently";
  return *values.begin();
}

// The game's figures, each found by playing or scoring as the game does.
Figures gameFigures() {
  Figures f;
  // A first round at a clock reading with no quiz and no loss.
  {
    ScriptedHost host{scriptOf("clock 12:00:00.00\nkeys 40\\r\nkeys n\\r\n")};
    GameState game;
    runGame(host, game);
    EXPECT_EQ(game.target, 40);
    EXPECT_GT(game.money, 0) << "the round chosen for the stake loses";
    EXPECT_NE(game.quizDraw % 5, 0) << "the round chosen for the stake asks the quiz";
    ScriptedHost fresh{scriptOf("keys 40\\r\n")};
    Screen screen(fresh);
    GameState start;
    EXPECT_TRUE(startGame(start, screen));
    f["startgeld"] = static_cast<int>(start.money);
    f["einsatz"] = static_cast<int>(start.money + static_cast<float>(game.roundPoints) - game.money);
  }
  // The highest goal that the first round's balance reaches without points.
  {
    GameState game;
    game.money = static_cast<float>(f["startgeld"] - f["einsatz"]);
    game.target = static_cast<int16_t>(game.money);
    EXPECT_TRUE(goalReached(game));
    ++game.target;
    EXPECT_FALSE(goalReached(game));
    f["ziel-erste-runde"] = static_cast<int>(game.money);
    // ... and no goal at all after a loan.
    game.target = 0;
    game.loanAmount = 1;
    EXPECT_FALSE(goalReached(game)) << "a goal reached after a loan";
  }
  f["paar-leer"] = pairValue(Ring, Triangle);
  f["paar-gefuellt"] = pairValue(Disc, SolidTriangle);
  // The quiz over many states of the random source, answered right each time.
  {
    constexpr int kStates = 2000;
    int asked = 0;
    std::set<int> bonuses;
    for (int i = 0; i < kStates; ++i) {
      ScriptedHost host{scriptOf("keys 19\\r\n")};
      Screen screen(host);
      GameState game;
      game.money = 19;
      RandomSource random;
      random.setState(static_cast<uint32_t>(i) * 8377u);
      EXPECT_TRUE(runAttentionQuiz(game, screen, random));
      if (game.quizAnswer == 19) {
        ++asked;
        bonuses.insert(static_cast<int>(game.money) - 19);
      }
    }
    f["test-je-zehn"] = (asked * 10 + kStates / 2) / kStates;
    f["bonus-min"] = *bonuses.begin();
    f["bonus-max"] = *bonuses.rbegin();
    EXPECT_EQ(static_cast<int>(bonuses.size()), f["bonus-max"] - f["bonus-min"] + 1) << "a bonus never comes";
  }
  f["kreditrahmen"] = kCreditLimit;
  return f;
}

const Figures& figures() {
  static const Figures f = gameFigures();
  return f;
}

// "punkte-L-M-R": what those three symbols score.
std::optional<int> scoredFigure(const std::string& name) {
  std::smatch m;
  static const std::regex points(R"(punkte-([1-6])-([1-6])-([1-6]))");
  if (!std::regex_match(name, m, points)) return std::nullopt;
  return pointsOf(static_cast<int16_t>(std::stoi(m[1])), static_cast<int16_t>(std::stoi(m[2])),
                  static_cast<int16_t>(std::stoi(m[3])));
}

std::string source(const char* path) { return testing::fileText(std::string(SPIEL_SOURCE_DIR) + "/" + path); }

std::vector<std::array<int, 3>> losingRowsOf(const std::string& text, const std::regex& row, const std::regex& symbol) {
  std::vector<std::array<int, 3>> rows;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
    const std::string line = (*it)[0];
    std::vector<int> symbols;
    for (auto s = std::sregex_iterator(line.begin(), line.end(), symbol); s != std::sregex_iterator(); ++s) {
      symbols.push_back(std::stoi((*s)[1]));
    }
    EXPECT_EQ(symbols.size(), 3u) << line;
    if (symbols.size() == 3) rows.push_back({symbols[0], symbols[1], symbols[2]});
  }
  return rows;
}

void expectTheGamesLosingRows(const std::vector<std::array<int, 3>>& rows, const char* where) {
  ASSERT_EQ(rows.size(), kLosingCombinations.size()) << where;
  for (size_t i = 0; i < rows.size(); ++i) {
    const LosingCombination& c = kLosingCombinations[i];
    EXPECT_EQ(rows[i], (std::array<int, 3>{c.left, c.middle, c.right})) << where << ": losing row " << i + 1;
  }
}

TEST(RulesText, TheGermanRulesStateTheGamesFigures) {
  const std::string file = source("packaging/spielregeln.txt");
  ASSERT_FALSE(file.empty());
  // Its comments describe the form, with placeholders of their own.
  const std::string text = std::regex_replace(file, std::regex("(^|\n)#[^\n]*"), "$1");
  static const std::regex figure(R"(\[\[([a-z0-9-]+)=(-?[0-9]+)\]\])");
  std::set<std::string> stated;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), figure); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    const int value = std::stoi((*it)[2]);
    stated.insert(name);
    std::optional<int> expected = scoredFigure(name);
    if (!expected && figures().contains(name)) expected = figures().at(name);
    ASSERT_TRUE(expected) << "the rules state a figure the test does not know: " << name;
    EXPECT_EQ(value, *expected) << name << ": the rules say " << value << ", the game " << *expected;
  }
  for (const auto& [name, value] : figures()) {
    EXPECT_TRUE(stated.contains(name)) << "the rules do not state " << name << " (" << value << ")";
  }
  EXPECT_GE(std::count_if(stated.begin(), stated.end(), [](const std::string& n) { return n.starts_with("punkte-"); }),
            2) << "two examples of what a round pays";
  expectTheGamesLosingRows(losingRowsOf(text, std::regex(R"(\{\{verlust:[^}]*\}\})"), std::regex(R"(([1-6]))")),
                           "spielregeln.txt");
}

// The README's English sentences, each with the figures the game decides.
TEST(RulesText, TheReadmeStatesTheGamesFigures) {
  std::string text = source("README.md");
  ASSERT_FALSE(text.empty());
  // Line breaks inside a sentence do not matter.
  std::replace(text.begin(), text.end(), '\n', ' ');
  struct Sentence {
    const char* pattern;  // each group one figure
    std::vector<std::string> names;
  };
  const Sentence sentences[] = {
      {R"(You start with (\d+) DM)", {"startgeld"}},
      {R"(each round costs (\d+) DM)", {"einsatz"}},
      {R"(a goal of (\d+) DM or less)", {"ziel-erste-runde"}},
      {R"(a pair of plain symbols pays (\d+) DM)", {"paar-leer"}},
      {R"(a pair of filled symbols pays (\d+) DM)", {"paar-gefuellt"}},
      {R"(ring, square, ring pays (\d+) DM)", {"punkte-1-2-1"}},
      {R"(three filled triangles pay (\d+) DM)", {"punkte-6-6-6"}},
      {R"(In (\d+) rounds out of ten)", {"test-je-zehn"}},
      {R"(a right answer pays (\d+) to (\d+) DM)", {"bonus-min", "bonus-max"}},
      {R"(a debt of up to (\d+) DM)", {"kreditrahmen"}},
  };
  for (const Sentence& s : sentences) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(s.pattern))) << "the README lacks: " << s.pattern;
    for (size_t i = 0; i < s.names.size(); ++i) {
      const std::string& name = s.names[i];
      const int expected = scoredFigure(name) ? *scoredFigure(name) : figures().at(name);
      EXPECT_EQ(std::stoi(m[i + 1]), expected) << s.pattern << ": the README says " << m[i + 1] << ", the game "
                                               << expected;
    }
  }
  expectTheGamesLosingRows(losingRowsOf(text, std::regex(R"(<!-- losing row -->[^|]*)"),
                                        std::regex(R"(docs/images/symbol-([1-6])\.png)")),
                           "README.md");
}

}  // namespace
}  // namespace spiel
