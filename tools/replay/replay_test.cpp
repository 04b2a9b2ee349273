// The replay tool as other tools use it: files written, transcript lines, exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/scripted/capture.h"
#include "tests/file_size_limit.h"
#include "tests/game_support.h"

namespace {

namespace fs = std::filesystem;
using spiel::testing::fileText;

struct Replay {
  int exit = -1;
  fs::path out;
  std::vector<std::string> transcript;
};

Replay replay(const std::string& name, const std::string& script) {
  Replay r;
  const fs::path dir = fs::temp_directory_path() / ("spielautomat-replay-test-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "script.txt") << script; }
  r.out = dir / "out";
  const std::string command = std::string(SPIEL_BINARY_DIR) + "/spielautomat-replay " +
                              (dir / "script.txt").string() + " " + r.out.string() + " 2>" +
                              (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream lines(r.out / "transcript.jsonl");
  for (std::string line; std::getline(lines, line);) r.transcript.push_back(line);
  return r;
}

// Whether any pixel of the cell (text row, column) of an 8x8 grid has colour 3.
bool cellInked(const spiel::IndexedPicture& p, int row, int column) {
  for (int y = (row - 1) * 8; y < row * 8; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x)
      if (p.at(x, y) == 3) return true;
  return false;
}

TEST(Replay, EmptyGoalEndsOnTheCongratulationScreen) {
  Replay r = replay("win", "keys \\r\n");
  EXPECT_EQ(r.exit, 0);
  ASSERT_EQ(r.transcript.size(), 2u);
  EXPECT_EQ(r.transcript[0].rfind("{\"n\":1,\"mode\":\"text\",\"cursor\":[1,69],", 0), 0u) << r.transcript[0];
  EXPECT_EQ(r.transcript[1].rfind("{\"end\":true,\"exit\":0,\"mode\":1,", 0), 0u) << r.transcript[1];
  EXPECT_NE(r.transcript[1].find("\"Sie haben es geschafft,das Spielziel zu \",\"erreichen.  "),
            std::string::npos);
  EXPECT_TRUE(fs::exists(r.out / "wait-0001.png"));

  const spiel::IndexedPicture end = spiel::readIndexedPng((r.out / "end.png").string());
  ASSERT_EQ(end.width, 320);
  ASSERT_EQ(end.height, 200);
  // Row 12 is empty from column 15 on; the line fills row 13 and ends on row 14 after ten characters.
  for (int column = 15; column <= 40; ++column) EXPECT_FALSE(cellInked(end, 12, column)) << column;
  EXPECT_TRUE(cellInked(end, 13, 1));
  EXPECT_TRUE(cellInked(end, 13, 39));
  EXPECT_TRUE(cellInked(end, 14, 10));
  EXPECT_FALSE(cellInked(end, 14, 11));
}

TEST(Replay, ExitStatusTellsHowTheRunEnded) {
  Replay ran = replay("exhausted", "keys 40\\r\n");
  EXPECT_EQ(ran.exit, 3);
  ASSERT_FALSE(ran.transcript.empty());
  EXPECT_EQ(ran.transcript.back(), "{\"exhausted\":true}");

  Replay bad = replay("bad", "keys 40\\r\nwait 5\n");
  EXPECT_EQ(bad.exit, 2);
  const std::string text = fileText(bad.out.parent_path() / "stderr.txt");
  EXPECT_NE(text.find(":2: "), std::string::npos) << text;
}

TEST(Replay, TranscriptCutShortIsReportedAsUnwritten) {
  // Five waits at the goal question, then the script runs out.
  Replay whole = replay("cut", "keys x\\r\nkeys x\\r\nkeys x\\r\nkeys x\\r\n");
  ASSERT_EQ(whole.exit, 3);
  ASSERT_EQ(whole.transcript.back(), "{\"exhausted\":true}");
  const auto transcriptBytes = fs::file_size(whole.out / "transcript.jsonl");
  uintmax_t largestPicture = 0;
  for (const auto& entry : fs::directory_iterator(whole.out)) {
    if (entry.path().extension() == ".png") largestPicture = std::max(largestPicture, entry.file_size());
  }
  // The limit takes the last line, {"exhausted":true} and its line end, and nothing of the pictures.
  const uintmax_t limit = transcriptBytes - 19;
  ASSERT_LT(largestPicture, limit) << "the pictures would be cut too";

  const fs::path dir = whole.out.parent_path();
  fs::remove_all(whole.out);
  const int exit = spiel::testing::runWithFileSizeLimit(
      {std::string(SPIEL_BINARY_DIR) + "/spielautomat-replay", (dir / "script.txt").string(),
       (dir / "out").string()},
      (dir / "stderr.txt").string(), static_cast<rlim_t>(limit));
  EXPECT_EQ(fs::file_size(dir / "out" / "transcript.jsonl"), limit);
  EXPECT_EQ(exit, 1);
  EXPECT_NE(fileText(dir / "stderr.txt").find("could not write the replay"), std::string::npos)
      << "stderr: '" << fileText(dir / "stderr.txt") << "'";
}

}  // namespace
