/*
 * Hands made-up X errors straight to the installed handler and checks which ones it swallows by
 * returning 0 and which end the program. The handler and the watched window are state of the whole
 * process, so tests that call the handler here put Xlib's default back afterwards. The fatal
 * errors are raised in child processes and need a real display.
 */
#include "host/window/x11_errors.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef SPIEL_WINDOW_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace spiel {
namespace {

// Xlib only tells the current handler when another is set, so the default goes in for a moment and
// the old one is put back.
XErrorHandler installedHandler() {
  const XErrorHandler current = XSetErrorHandler(nullptr);
  XSetErrorHandler(current);
  return current;
}

XErrorEvent errorOf(unsigned char request, unsigned char code) {
  XErrorEvent error{};
  error.type = 0;  // X_Error
  error.request_code = request;
  error.error_code = code;
  return error;
}

TEST(XErrorsOfEventsForGoneWindows, AnEventForAGoneWindowLetsTheGameGoOn) {
  ignoreXErrorsOfEventsForGoneWindows();
  XErrorEvent lateWakeUp = errorOf(X_SendEvent, BadWindow);
  // A null display will do, because the handler returns before it would pass the display on to
  // Xlib.
  EXPECT_EQ(installedHandler()(nullptr, &lateWakeUp), 0);
  XSetErrorHandler(nullptr);
}

constexpr unsigned long kGameWindow = 0x400002;

// Another client destroyed the game's window: the first error about it says
// so, whichever request met the gap, and every later error about it is what
// SDL's calls on a window that is gone bring.
TEST(XErrorsOfTheGameWindow, ItsDestructionByAnotherClientIsNoError) {
  const struct {
    const char* name;
    unsigned char request;
    unsigned char code;
  } firstErrors[] = {
      {"XInput's, an extension request", 131, BadWindow},
      {"the software renderer's MIT-SHM put of a frame", 130, BadDrawable},
  };
  for (const auto& first : firstErrors) {
    ignoreXErrorsOfEventsForGoneWindows();
    watchForTheDestructionOf(kGameWindow);
    // Watching clears the mark that the row before left, so each row starts with a window that
    // still stands.
    EXPECT_FALSE(windowDestroyedByAnotherClient());
    XErrorEvent gone = errorOf(first.request, first.code);
    gone.resourceid = kGameWindow;
    EXPECT_EQ(installedHandler()(nullptr, &gone), 0) << first.name;
    EXPECT_TRUE(windowDestroyedByAnotherClient()) << first.name << ": the window's loss went unnoticed";
    // BadMatch is swallowed only once the window is known to be gone; before that it is fatal, as
    // a case of the next test shows.
    for (const int code : {BadWindow, BadDrawable, BadMatch}) {
      XErrorEvent later = errorOf(X_ChangeWindowAttributes, static_cast<unsigned char>(code));
      later.resourceid = kGameWindow;
      EXPECT_EQ(installedHandler()(nullptr, &later), 0) << first.name << ", then error code " << code;
    }
    watchForTheDestructionOf(0);
    XSetErrorHandler(nullptr);
  }
}

// Xlib's report of an error names the request, which takes a connection.
TEST(XErrorsOfEventsForGoneWindows, EveryOtherErrorEndsTheProgramAsXlibWould) {
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) GTEST_SKIP() << "no X display to report the error on";
  const struct {
    const char* name;
    unsigned char request;
    unsigned char code;
  } cases[] = {
      {"a window gone for another request", X_GetWindowAttributes, BadWindow},
      {"another error of XSendEvent", X_SendEvent, BadValue},
      {"another error about the game's window while it stands", X_ChangeWindowAttributes, BadMatch},
      {"a window gone that is not the game's", 131, BadWindow},
  };
  for (const auto& c : cases) {
    // Reaching exit(0) means the handler swallowed the error, which fails the expected status 1.
    // BadMatch names the watched window; the other codes name 0x400003, one past it.
    EXPECT_EXIT(
        {
          ignoreXErrorsOfEventsForGoneWindows();
          watchForTheDestructionOf(kGameWindow);
          XErrorEvent error = errorOf(c.request, c.code);
          error.display = display;
          error.resourceid = c.code == BadMatch ? kGameWindow : kGameWindow + 1;
          installedHandler()(display, &error);
          std::exit(0);
        },
        testing::ExitedWithCode(1), "X Error of failed request")
        << c.name;
  }
  XCloseDisplay(display);
}

}  // namespace
}  // namespace spiel
#endif
