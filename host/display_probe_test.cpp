/*
 * Compares the socket paths that displaySockets derives from the display names with a table of
 * expected ones, then asks displayAnswers about a real Unix socket. The second part takes one
 * socket file in a temporary folder through three states: absent, listening and closed. Its steps
 * must keep that order, because each answer depends on the state the step before has left.
 */
#include "host/display_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace spiel {
namespace {

TEST(DisplayProbe, SocketsOfTheDisplayNames) {
  struct Case {
    const char* name;
    DisplayNames names;
    const char* x11;
    const char* wayland;
    bool remote;
  };
  // The names stand in the order DISPLAY, WAYLAND_DISPLAY, runtime folder, video driver. A screen
  // number is dropped, so :12.1 gives X12; a host name before the colon gives no path but marks
  // the display as remote.
  const Case cases[] = {
      {"local X11 display", {":0", "", "", ""}, "/tmp/.X11-unix/X0", "", false},
      {"with a screen number", {":12.1", "", "", ""}, "/tmp/.X11-unix/X12", "", false},
      {"unix: prefix", {"unix:3", "", "", ""}, "/tmp/.X11-unix/X3", "", false},
      {"forwarded over SSH", {"localhost:10.0", "", "", ""}, "", "", true},
      {"another host", {"desk.example:0", "", "", ""}, "", "", true},
      {"empty DISPLAY", {"", "", "", ""}, "", "", false},
      {"no display number", {":", "", "", ""}, "", "", true},
      {"Wayland in the runtime folder", {"", "wayland-0", "/run/user/1000", ""}, "",
       "/run/user/1000/wayland-0", false},
      {"Wayland by path", {"", "/tmp/w/sock", "/run/user/1000", ""}, "", "/tmp/w/sock", false},
      {"Wayland without a runtime folder", {"", "wayland-0", "", ""}, "", "", false},
  };
  for (const Case& c : cases) {
    const DisplaySockets got = displaySockets(c.names);
    EXPECT_EQ(got.x11Path, c.x11) << c.name;
    EXPECT_EQ(got.waylandPath, c.wayland) << c.name;
    EXPECT_EQ(got.remote, c.remote) << c.name;
  }
}

// A display answers only while something listens on its socket: a stale
// WAYLAND_DISPLAY or DISPLAY must not load the window.
TEST(DisplayProbe, AnswersOnlyWhileTheSocketListens) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("display-probe-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string folder = dir.string();
  const std::string path = folder + "/wayland-test";
  const DisplayNames names{"", "wayland-test", folder, ""};
  EXPECT_FALSE(displayAnswers(names)) << "no socket yet";

  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and its last byte is held back, so the path stays terminated even if
  // it is cut to fit.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  EXPECT_TRUE(displayAnswers(names)) << "a listening socket";
  // Closing a Unix socket does not remove its file, so the path still exists here and looking for
  // the file alone would give the wrong answer.
  close(listener);
  EXPECT_FALSE(displayAnswers(names)) << "the socket is left but nobody listens";

  EXPECT_TRUE(displayAnswers(DisplayNames{"", "", "", "offscreen"})) << "a chosen video driver";
  EXPECT_TRUE(displayAnswers(DisplayNames{"localhost:10.0", "", "", ""})) << "a remote display";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace spiel
