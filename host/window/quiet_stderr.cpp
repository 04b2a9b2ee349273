/*
 * Redirects the descriptor itself, not the stdio stream, so libraries that write to it directly
 * are silenced too; on other systems the object does nothing.
 */
#include "host/window/quiet_stderr.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace spiel {

#if defined(__unix__) || defined(__APPLE__)
QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Without a saved copy nothing is redirected, as there would be no way back.
  if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) ::close(null);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}
#else
QuietStandardError::QuietStandardError() = default;
QuietStandardError::~QuietStandardError() = default;
#endif

}  // namespace spiel
