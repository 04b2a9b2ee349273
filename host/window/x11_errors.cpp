#include "host/window/x11_errors.h"

#ifdef SPIEL_WINDOW_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace spiel {

#ifdef SPIEL_WINDOW_X11
namespace {

// The handler reaches nothing but static storage.
unsigned long watchedWindow = 0;  // 0: none (no X window has the id 0)
bool watchedWindowGone = false;

// An error about the watched window that says it is not there (any request,
// SDL's own or an extension's such as XInput's): from then on it is gone. A
// request that draws names the window as a drawable, so its first error can
// be BadDrawable (the software renderer's MIT-SHM put of a frame, say).
bool aboutTheGoneWindow(const XErrorEvent& error) {
  if (watchedWindow == 0 || error.resourceid != watchedWindow) return false;
  if (!watchedWindowGone && error.error_code != BadWindow && error.error_code != BadDrawable) return false;
  if (!watchedWindowGone) {
    watchedWindowGone = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);  // thread-safe, and it calls no Xlib
  }
  return error.error_code == BadWindow || error.error_code == BadDrawable || error.error_code == BadMatch;
}

int handleXError(::Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  if (aboutTheGoneWindow(*error)) return 0;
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
void watchForTheWindowsDestruction(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) watchForTheDestructionOf(wm.info.x11.window);
}
void watchForTheDestructionOf(unsigned long xWindow) {
  watchedWindow = xWindow;
  watchedWindowGone = false;
}
bool windowDestroyedByAnotherClient() { return watchedWindowGone; }
void endQuietlyWhenTheDisplayBreaks() { XSetIOErrorHandler(endAfterTheGame); }
#else
void ignoreXErrorsOfEventsForGoneWindows() {}
void watchForTheWindowsDestruction(SDL_Window*) {}
void watchForTheDestructionOf(unsigned long) {}
bool windowDestroyedByAnotherClient() { return false; }
void endQuietlyWhenTheDisplayBreaks() {}
#endif

}  // namespace spiel
