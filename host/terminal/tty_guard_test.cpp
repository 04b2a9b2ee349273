#include "host/terminal/tty_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace spiel::term {
namespace {

// A pseudo-terminal for the guard's keyboard side; closed at the end.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
      slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  int slave() const { return slave_; }

 private:
  int master_ = -1;
  int slave_ = -1;
};

std::string drain(int fd) {
  std::string all;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(n));
  return all;
}

// Another program may leave the terminal's output non-blocking. When it is
// full, the restore string must still get through once the terminal reads
// again, or the player is left on the game's screen with no cursor.
TEST(TtyGuard, LeavingWaitsForAFullNonBlockingOutput) {
  PseudoTerminal terminal;
  ASSERT_GE(terminal.slave(), 0) << "no pseudo-terminal";
  int out[2];
  ASSERT_EQ(pipe2(out, O_NONBLOCK), 0);
  auto guard = TtyGuard::open(terminal.slave(), out[1]);
  ASSERT_NE(guard, nullptr);
  ASSERT_TRUE(guard->enter());
  drain(out[0]);

  const std::string filler(4096, 'x');
  while (write(out[1], filler.data(), filler.size()) > 0) {
  }
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    received = drain(out[0]);  // frees the pipe, then takes what came so far
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    received += drain(out[0]);
  });
  guard->leave();
  reader.join();
  guard.reset();
  received += drain(out[0]);
  close(out[0]);
  close(out[1]);

  const std::string leave = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
  EXPECT_NE(received.find(leave), std::string::npos)
      << "got " << received.size() << " bytes without the whole restore string";
}

}  // namespace
}  // namespace spiel::term
