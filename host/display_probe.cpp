#include "host/display_probe.h"

#include <charconv>
#include <cstdlib>
#include <cstddef>
#include <cstring>

#if defined(__unix__) && !defined(__APPLE__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace spiel {
namespace {

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// The display number of "N" or "N.S", or nothing.
bool displayNumber(std::string_view text, int& number) {
  const std::string_view digits = text.substr(0, text.find('.'));
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
}

#if defined(__unix__) && !defined(__APPLE__)
// Connects to a Unix socket at `path`, or in the abstract namespace when
// `abstract` (where X servers listen as well, also without /tmp/.X11-unix).
bool connects(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t offset = abstract ? 1 : 0;
  if (path.empty() || path.size() + offset >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                             (abstract ? 0 : 1));
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  close(fd);
  return ok;
}
#endif

}  // namespace

DisplayNames displayNamesFromEnvironment() {
  return DisplayNames{variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_RUNTIME_DIR"),
                      variable("SDL_VIDEODRIVER")};
}

DisplaySockets displaySockets(const DisplayNames& names) {
  DisplaySockets sockets;
  const std::string_view x11 = names.x11;
  if (const size_t colon = x11.rfind(':'); colon != std::string_view::npos) {
    const std::string_view host = x11.substr(0, colon);
    int number = 0;
    if (!displayNumber(x11.substr(colon + 1), number)) {
      // Not a display name this probe knows: leave the decision to the window.
      sockets.remote = true;
    } else if (host.empty() || host == "unix") {
      sockets.x11Path = "/tmp/.X11-unix/X" + std::to_string(number);
    } else {
      sockets.remote = true;
    }
  } else if (!x11.empty()) {
    sockets.remote = true;
  }
  if (!names.wayland.empty()) {
    if (names.wayland.front() == '/') {
      sockets.waylandPath = std::string(names.wayland);
    } else if (!names.runtimeDir.empty()) {
      sockets.waylandPath = std::string(names.runtimeDir) + "/" + std::string(names.wayland);
    }
  }
  return sockets;
}

bool displayAnswers(const DisplayNames& names) {
#if defined(__unix__) && !defined(__APPLE__)
  // A driver the player chose (kmsdrm, offscreen ...) is the window host's to try.
  if (!names.videoDriver.empty()) return true;
  const DisplaySockets sockets = displaySockets(names);
  return sockets.remote || connects(sockets.waylandPath, false) || connects(sockets.x11Path, false) ||
         connects(sockets.x11Path, true);
#else
  (void)names;
  return true;
#endif
}

}  // namespace spiel
