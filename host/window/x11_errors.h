// X errors that must not end the game.
#pragma once

struct SDL_Window;

namespace spiel {

// To be called before SDL opens its X connections: installs an Xlib error
// handler that ignores BadWindow errors of XSendEvent and leaves every other
// error to Xlib's default handler, which reports it and ends the program.
//
// While SDL waits for an event, the first one it takes in makes it send a
// wake-up event to the window over its second X connection. When that event
// was the player's quit, the window is destroyed at once, and the server may
// handle the destruction first; the wake-up then fails with BadWindow, which
// SDL_Quit reads when it closes that connection. An event for a window that
// is gone has nobody left to reach, yet Xlib's default handler would end the
// game with status 1. SDL passes errors on to the handler it found at start
// and puts that handler back before it closes its connections, so only one
// installed before SDL_Init is in place at that moment.
//
// Does nothing where SDL has no X11 video.
void ignoreXErrorsOfEventsForGoneWindows();

// The game's own window, by its X id: once an error says that it is gone
// (another client destroyed it, as `xdotool windowclose` or a session's
// clean-up does), every error about it is ignored, and the game ends as if
// the player had closed it, with status 0 and no Xlib report. Errors about
// anything else still end the program as errors. Does nothing where SDL has
// no X11 video or the window is no X11 window.
void watchForTheWindowsDestruction(SDL_Window* window);
void watchForTheDestructionOf(unsigned long xWindow);
// Whether an error has said the watched window is gone; a quit event has
// then been queued as well, so a wait for events ends.
bool windowDestroyedByAnotherClient();

// For the time after the game's end, while its last screen waits: a display
// connection that breaks then (the X server gone) ends the program at once
// with status 0, the game having ended as it should, instead of Xlib's
// message and status 1. Nothing is left to tidy: the window is gone with
// its server. Does nothing where SDL has no X11 video.
void endQuietlyWhenTheDisplayBreaks();

}  // namespace spiel
