// Only async-signal-safe calls here (fcntl, clock_gettime, poll, write): the
// fatal signal handlers restore the terminal through this.
#include "host/terminal/output/bounded_write.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace spiel::term {
namespace {

int64_t nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

}  // namespace

bool writeWithin(int fd, const char* data, size_t length, int budgetMs) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  // O_NONBLOCK belongs to the open file, which the shell shares: put it back.
  const bool madeNonBlocking = !(flags & O_NONBLOCK) && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
  const int64_t deadline = nowMs() + budgetMs;
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n > 0) {
      data += n;
      length -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) break;  // the terminal is gone
    const int64_t left = deadline - nowMs();
    if (left <= 0) break;
    pollfd writable{fd, POLLOUT, 0};
    poll(&writable, 1, static_cast<int>(left));
  }
  if (madeNonBlocking) fcntl(fd, F_SETFL, flags);
  return length == 0;
}

}  // namespace spiel::term
