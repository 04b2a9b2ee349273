// The soak tool's own output: the script it keeps of its game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/file_size_limit.h"
#include "tests/game_support.h"

namespace {

namespace fs = std::filesystem;
using spiel::testing::fileText;

TEST(Soak, ScriptCutShortIsReportedAsUnwritten) {
  // In the build tree: other trees run this test at the same time.
  const fs::path dir = fs::path(SPIEL_BINARY_DIR) / "test-work" / "soak";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string soak = std::string(SPIEL_BINARY_DIR) + "/tools/soak/spielautomat-soak";
  const std::string script = (dir / "game.script").string();
  const std::string err = (dir / "stderr.txt").string();
  // The shortest game the tool plays.
  spiel::testing::runWithFileSizeLimit({soak, "101", "--script", script}, err, RLIM_INFINITY);
  const auto bytes = fs::file_size(script);
  ASSERT_GT(bytes, 1000u) << fileText(err);

  const int exit = spiel::testing::runWithFileSizeLimit({soak, "101", "--script", script}, err,
                                                        static_cast<rlim_t>(bytes - 1));
  EXPECT_EQ(fs::file_size(script), bytes - 1);
  EXPECT_EQ(exit, 1);
  EXPECT_NE(fileText(err).find("soak: cannot write " + script), std::string::npos)
      << "stderr: '" << fileText(err) << "'";
}

}  // namespace
