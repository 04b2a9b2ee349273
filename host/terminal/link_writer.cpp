/*
 * Buffers output for a terminal and sends as much as it takes: write appends and flushes, flush
 * keeps the unsent rest for the next call, and drain allows that rest a limited time, then drops
 * it. A lasting error sets gone_, after which write and flush return false.
 */
#include "host/terminal/link_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace spiel::term {
namespace {

// Opening the terminal anew gives a separate file description, so O_NONBLOCK does not reach others
// that share fd, as it would through dup.
int reopenNonBlocking(int fd) {
  char path[256];
  if (ttyname_r(fd, path, sizeof path) != 0) return -1;
  const int again = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (again < 0) return -1;
  // The same terminal, not a namesake: both must be the one device.
  if (!isatty(again)) {
    close(again);
    return -1;
  }
  return again;
}

}  // namespace

LinkWriter::LinkWriter(int fd) : fd_(reopenNonBlocking(fd)), own_(fd_ >= 0) {
  // The caller's descriptor is used as it is and not closed by the destructor.
  if (!own_) fd_ = fd;
}

LinkWriter::~LinkWriter() {
  if (own_) close(fd_);
}

bool LinkWriter::write(std::string_view bytes) {
  if (gone_) return false;
  if (!busy()) {
    pending_.clear();
    sent_ = 0;
  }
  pending_ += bytes;
  return flush();
}

bool LinkWriter::flush() {
  while (busy() && !gone_) {
    const ssize_t n = ::write(fd_, pending_.data() + sent_, pending_.size() - sent_);
    if (n > 0) {
      sent_ += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;  // the rest when the terminal takes it
    } else if (!(n < 0 && errno == EINTR)) {
      gone_ = true;
    }
  }
  if (!busy()) {
    pending_.clear();
    sent_ = 0;
  }
  return !gone_;
}

void LinkWriter::drain(int limitMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (flush() && busy()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd out{fd_, POLLOUT, 0};
    // The result is not needed: the next flush finds out whether the terminal takes more.
    poll(&out, 1, static_cast<int>(left.count()));
  }
  discard();
}

void LinkWriter::discard() {
  pending_.clear();
  sent_ = 0;
}

}  // namespace spiel::term
