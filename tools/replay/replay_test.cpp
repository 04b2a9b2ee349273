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

// Each case works in a folder of its own in the build tree, since the cases
// run at the same time, and other trees run them too.
fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::path(SPIEL_BINARY_DIR) / "test-work" / ("replay-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

Replay replay(const std::string& name, const std::string& script) {
  Replay r;
  const fs::path dir = freshDir(name);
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
  EXPECT_EQ(fileText(dir / "stderr.txt"), (dir / "out" / "transcript.jsonl").string() + ": File too large\n");
}

// Runs the replay tool on `script` into `out` (not made beforehand); its exit status and standard error.
struct ToolRun {
  int exit = -1;
  std::string error;
};
ToolRun runInto(const fs::path& dir, const std::string& script, const fs::path& out) {
  { std::ofstream(dir / "script.txt") << script; }
  const std::string command = std::string(SPIEL_BINARY_DIR) + "/spielautomat-replay " +
                              (dir / "script.txt").string() + " " + out.string() + " 2>" +
                              (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(dir / "stderr.txt")};
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Whatever is in the output folder already, a symbolic link to the player's
// file or a previous run's pictures, the tool leaves it alone and plays nothing.
TEST(Replay, AnOutputFolderWithFilesInItIsRefused) {
  const fs::path dir = freshDir("occupied");
  const fs::path precious = dir / "precious.txt";
  { std::ofstream(precious) << "the player's own file"; }
  struct Case {
    const char* name;
    void (*fill)(const fs::path& out, const fs::path& precious);
  } cases[] = {
      {"a link named as the first picture",
       [](const fs::path& out, const fs::path& p) { fs::create_symlink(p, out / "wait-0001.png"); }},
      {"a link named as the transcript",
       [](const fs::path& out, const fs::path& p) { fs::create_symlink(p, out / "transcript.jsonl"); }},
      {"a previous run's picture",
       [](const fs::path& out, const fs::path&) { std::ofstream(out / "wait-0002.png") << "old"; }},
      {"a hidden file", [](const fs::path& out, const fs::path&) { std::ofstream(out / ".keep") << ""; }},
  };
  for (const Case& c : cases) {
    const fs::path out = dir / "out";
    fs::remove_all(out);
    fs::create_directories(out);
    c.fill(out, precious);
    const std::vector<std::string> before = namesIn(out);
    const ToolRun run = runInto(dir, "keys \\r\n", out);
    EXPECT_EQ(run.exit, 1) << c.name;
    EXPECT_EQ(run.error, out.string() + ": the output folder is not empty; give a new or an empty one\n") << c.name;
    EXPECT_EQ(namesIn(out), before) << c.name << ": files were added";
    EXPECT_EQ(fileText(precious), "the player's own file") << c.name;
  }
}

// Runs `shell` as root in a mount namespace of its own (for a small or a
// read-only file system at `mountPoint`); false when this machine allows none.
bool inOwnMounts(const std::string& shell) {
  const std::string command = "unshare -m sh -c '" + shell + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// On a full disk the run stops at the first write that fails, names the file
// and the reason, and leaves no half-written picture.
TEST(Replay, AFullDiskStopsTheRunAtItsFirstFailedWrite) {
  const fs::path dir = freshDir("full");
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  std::string script;
  for (int i = 0; i < 400; ++i) script += "keys x\\r\n";  // the goal question, asked again and again
  { std::ofstream(dir / "script.txt") << script; }
  const std::string replay = std::string(SPIEL_BINARY_DIR) + "/spielautomat-replay";
  const std::string shell = "mount -t tmpfs -o size=200k tmpfs " + disk.string() + " || exit 99; " + replay +
                            " " + (dir / "script.txt").string() + " " + (disk / "out").string() + " 2>" +
                            (dir / "stderr.txt").string() + "; echo $? >" + (dir / "exit.txt").string() +
                            "; ls -A " + (disk / "out").string() + " >" + (dir / "files.txt").string() +
                            "; wc -l <" + (disk / "out" / "transcript.jsonl").string() + " >" +
                            (dir / "lines.txt").string();
  if (!inOwnMounts(shell)) GTEST_SKIP() << "no mount namespace for a small file system here";
  EXPECT_EQ(fileText(dir / "exit.txt"), "1\n");
  const std::string error = fileText(dir / "stderr.txt");
  EXPECT_EQ(error.rfind((disk / "out").string() + "/", 0), 0u) << error;
  EXPECT_NE(error.find(": No space left on device\n"), std::string::npos) << error;
  const std::string files = fileText(dir / "files.txt");
  EXPECT_EQ(files.find(".partial"), std::string::npos) << "a half-written picture is left: " << files;
  int pictures = 0;
  for (size_t at = files.find(".png"); at != std::string::npos; at = files.find(".png", at + 1)) ++pictures;
  EXPECT_GT(pictures, 0) << files;
  EXPECT_LT(pictures, 400) << "the run played on";
  const int lines = std::atoi(fileText(dir / "lines.txt").c_str());
  EXPECT_TRUE(lines == pictures || lines == pictures - 1)
      << "got " << lines << " transcript lines for " << pictures << " pictures";
}

// A folder it may not write into is reported with the reason at the first picture.
TEST(Replay, AReadOnlyFolderIsReportedWithTheReason) {
  const fs::path dir = freshDir("read-only");
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  { std::ofstream(dir / "script.txt") << "keys \\r\n"; }
  const std::string shell = "mount -t tmpfs -o ro,size=200k tmpfs " + disk.string() + " || exit 99; " +
                            std::string(SPIEL_BINARY_DIR) + "/spielautomat-replay " +
                            (dir / "script.txt").string() + " " + disk.string() + " 2>" +
                            (dir / "stderr.txt").string() + "; echo $? >" + (dir / "exit.txt").string();
  if (!inOwnMounts(shell)) GTEST_SKIP() << "no mount namespace for a read-only file system here";
  EXPECT_EQ(fileText(dir / "exit.txt"), "1\n");
  EXPECT_EQ(fileText(dir / "stderr.txt"), (disk / "wait-0001.png").string() + ": Read-only file system\n");
}

// With a file size below the first picture's, the run ends there with the reason.
TEST(Replay, AFileSizeLimitStopsTheRunWithTheReason) {
  const fs::path dir = freshDir("size-limit");
  { std::ofstream(dir / "script.txt") << "keys x\\r\nkeys x\\r\nkeys x\\r\n"; }
  const int exit = spiel::testing::runWithFileSizeLimit(
      {std::string(SPIEL_BINARY_DIR) + "/spielautomat-replay", (dir / "script.txt").string(), (dir / "out").string()},
      (dir / "stderr.txt").string(), 100);
  EXPECT_EQ(exit, 1);
  EXPECT_EQ(fileText(dir / "stderr.txt"), (dir / "out" / "wait-0001.png").string() + ": File too large\n");
  EXPECT_EQ(namesIn(dir / "out"), std::vector<std::string>{}) << "nothing is left of the cut picture";
}

}  // namespace

namespace {

// The tool given SCRIPT as the shell writes it (a path, or a process
// substitution that makes it a pipe), under a time limit that only tells a
// stream from a read of everything.
ToolRun runOnScript(const fs::path& dir, const std::string& script) {
  const std::string command = "timeout 60 bash -c '" + std::string(SPIEL_BINARY_DIR) + "/spielautomat-replay " +
                              script + " " + (dir / "out").string() + "' 2>" + (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(dir / "stderr.txt")};
}

// Whatever is given as the script, the tool reads at most its limits: a
// folder, a device or too much is refused with exit status 2 and the reason,
// before a game is played or a picture written.
TEST(Replay, WhatIsNoScriptOrTooMuchIsRefusedWithTheReason) {
  const fs::path dir = freshDir("limits");
  { std::ofstream(dir / "long-line.script") << "keys " << std::string(70 * 1024, 'x') << "\n"; }
  {
    std::ofstream big(dir / "big.script");
    for (int i = 0; i < 200'000; ++i) big << "keys x\n";  // 1.4 MB
  }
  { std::ofstream(dir / "second-line.script") << "keys 40\\r\n" << std::string(65 * 1024, 'y'); }
  const struct {
    const char* name;
    std::string script;
    std::string reason;  // the end of the message
    int line;            // the line it names ("SCRIPT:LINE: reason"), 0 for none, -1 for any
  } cases[] = {
      {"a folder", dir.string(), "a folder, not a script", 0},
      {"a device that never ends", "/dev/zero", "a device, not a script", 0},
      {"a character device that is empty", "/dev/null", "a device, not a script", 0},
      {"a file over the whole limit", (dir / "big.script").string(), "the script is longer than 1,048,576 bytes", 0},
      {"a line over the line limit", (dir / "long-line.script").string(), "a line longer than 65,536 bytes", 1},
      {"a last line over the line limit, without a line break", (dir / "second-line.script").string(),
       "a line longer than 65,536 bytes", 2},
      {"a pipe of zeros without end", "<(cat /dev/zero)", "a line longer than 65,536 bytes", 1},
      {"a pipe of lines without end", "<(yes keys x)", "the script is longer than 1,048,576 bytes", -1},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir / "out");
    const ToolRun run = runOnScript(dir, c.script);
    EXPECT_EQ(run.exit, 2) << c.name << ": got exit status " << run.exit << ", expected 2";
    EXPECT_TRUE(run.error.ends_with(": " + c.reason + "\n")) << c.name << ": got " << run.error;
    const size_t first = run.error.find(':');
    const bool namesALine = first != std::string::npos && run.error.find(':', first + 1) < run.error.find(": ");
    if (c.line == 0) {
      EXPECT_FALSE(namesALine) << c.name << ": got " << run.error;
    }
    if (c.line > 0) {
      EXPECT_NE(run.error.find(":" + std::to_string(c.line) + ": "), std::string::npos)
          << c.name << ": got " << run.error << ", expected line " << c.line;
    }
    EXPECT_FALSE(fs::exists(dir / "out" / "wait-0001.png")) << c.name << ": a picture was written";
  }
}

}  // namespace
