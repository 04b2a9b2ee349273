#include "host/terminal/output/link_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/terminal/output/bounded_write.h"

namespace spiel::term {
namespace {

int reopenNonBlocking(int fd) {
  char path[256];
  if (ttyname_r(fd, path, sizeof path) != 0) return -1;
  const int again = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (again < 0) return -1;
  // The same terminal, not a namesake: both must be the one device.
  struct stat was{}, now{};
  if (fstat(fd, &was) != 0 || fstat(again, &now) != 0 || !isatty(again) || was.st_rdev != now.st_rdev) {
    close(again);
    return -1;
  }
  return again;
}

}  // namespace

LinkWriter::LinkWriter(int fd) : fd_(reopenNonBlocking(fd)), own_(fd_ >= 0) {
  if (!own_) fd_ = fd;
}

LinkWriter::~LinkWriter() {
  if (own_) close(fd_);
}

bool LinkWriter::write(std::string_view bytes) {
  if (gone_) return false;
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
  // Bounded also where the terminal could not be opened again and fd_ blocks.
  if (busy() && !gone_) writeWithin(fd_, pending_.data() + sent_, pending_.size() - sent_, limitMs);
  discard();
}

void LinkWriter::discard() {
  pending_.clear();
  sent_ = 0;
}

}  // namespace spiel::term
