/*
 * Checks canPositionCursor first against the terminfo entries installed on the machine, then
 * against one compiled on the spot by tic into a temporary folder. While that folder's object
 * lives, TERMINFO points there for the whole process, so the table of known terminals runs before
 * it is made.
 */
#include "host/terminal/output/cursor_addressing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace spiel::term {
namespace {

// An HP terminal's entry (its cursor addressing ESC & a row y column C), in a
// database of its own: Debian keeps the real one in ncurses-term.
class HpDescription {
 public:
  // Its own folder a process: other trees run this test at the same time.
  HpDescription()
      : dir_(std::filesystem::temp_directory_path() / ("spielautomat-terminfo-test-" + std::to_string(getpid()))) {
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The stream is a temporary, closed at the end of this statement, so tic reads a complete
    // file. For row 4, column 9 this cup gives ESC &a4y9C, which does not begin with the probe's
    // ESC [5;10H.
    std::ofstream(dir_ / "hp.src") << "hp|hewlett-packard generic terminal,\n"
                                      "\tcols#80, lines#24,\n"
                                      "\tclear=\\EH\\EJ, cup=\\E&a%p1%dy%p2%dC,\n";
    const std::string command = "tic -x -o " + dir_.string() + " " + (dir_ / "hp.src").string();
    compiled_ = std::system(command.c_str()) == 0;
    const char* old = std::getenv("TERMINFO");
    // Copied, as the setenv below may invalidate the pointer getenv returned.
    if (old != nullptr) old_ = old;
    setenv("TERMINFO", dir_.c_str(), 1);
  }
  ~HpDescription() {
    if (old_.empty()) {
      unsetenv("TERMINFO");
    } else {
      setenv("TERMINFO", old_.c_str(), 1);
    }
    std::filesystem::remove_all(dir_);
  }
  bool compiled() const { return compiled_; }

 private:
  std::filesystem::path dir_;
  std::string old_;
  bool compiled_ = false;
};

TEST(CursorAddressing, TerminfoKnowsWhichTerminalsPlaceTheCursorTheAnsiWay) {
  struct Case {
    const char* term;
    bool ansi;
    const char* why;
  } cases[] = {
      {"xterm", true, "xterm"},
      {"linux", true, "the Linux console"},
      {"vt100", true, "a VT100: the ANSI form with padding"},
      {"xterm-mono", true, "no colours, the ANSI form all the same"},
      {"no-such-terminal", true, "a terminal without a description"},
      {"dumb", false, "dumb: no cup in its description"},
      {"vt52", false, "a VT52: ESC Y and two characters"},
  };
  for (const Case& c : cases) EXPECT_EQ(canPositionCursor(c.term), c.ansi) << c.term << ": " << c.why;

  HpDescription hp;
  // A failed assertion returns from the test, and the destructor still restores TERMINFO.
  ASSERT_TRUE(hp.compiled()) << "tic could not compile the HP entry";
  EXPECT_FALSE(canPositionCursor("hp")) << "an HP terminal: ESC & a row y column C";
  EXPECT_TRUE(canPositionCursor("xterm")) << "xterm, from the system's database beside the HP one";
}

}  // namespace
}  // namespace spiel::term
