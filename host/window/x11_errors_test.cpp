/*
 * Calls the installed Xlib error handler directly with made-up error events, so no real X error
 * has to be provoked. The ignored case runs without a display; the fatal ones need a connection
 * and a child process.
 */
#include "host/window/x11_errors.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef SPIEL_WINDOW_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace spiel {
namespace {

// Xlib hands out the current handler only when another is set, so this swaps in the default for a
// moment and puts the old one back.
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
  // A null display will do because the handler returns 0 for this pair before it uses the
  // connection.
  EXPECT_EQ(installedHandler()(nullptr, &lateWakeUp), 0);
  // Back to Xlib's default, so that the handler does not stay for later tests.
  XSetErrorHandler(nullptr);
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
  };
  for (const auto& c : cases) {
    // The statement runs in a child process, which the default handler ends with status 1. Should
    // the handler return instead, the exit with 0 makes the expectation fail.
    EXPECT_EXIT(
        {
          ignoreXErrorsOfEventsForGoneWindows();
          XErrorEvent error = errorOf(c.request, c.code);
          error.display = display;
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
