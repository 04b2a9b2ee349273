#include "host/window/x11_errors.h"

#ifdef SPIEL_WINDOW_X11
#include <unistd.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace spiel {

#ifdef SPIEL_WINDOW_X11
namespace {

int handleXError(::Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  // The game sets no other handler, so the one this replaced is Xlib's
  // default; passing null reinstates it and the next call returns it.
  XSetErrorHandler(nullptr);
  const XErrorHandler xlibDefault = XSetErrorHandler(nullptr);
  return xlibDefault(display, error);
}

// Xlib ends the program itself if this returns.
[[noreturn]] int endAfterTheGame(::Display*) { _exit(0); }

}  // namespace

void ignoreXErrorsOfEventsForGoneWindows() { XSetErrorHandler(handleXError); }
void endQuietlyWhenTheDisplayBreaks() { XSetIOErrorHandler(endAfterTheGame); }
#else
void ignoreXErrorsOfEventsForGoneWindows() {}
void endQuietlyWhenTheDisplayBreaks() {}
#endif

}  // namespace spiel
