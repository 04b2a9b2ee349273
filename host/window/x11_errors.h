// X errors that must not end the game.
#pragma once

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

// For the time after the game's end, while its last screen waits: a display
// connection that breaks then (the X server gone) ends the program at once
// with status 0, the game having ended as it should, instead of Xlib's
// message and status 1. Nothing is left to tidy: the window is gone with
// its server. Does nothing where SDL has no X11 video.
void endQuietlyWhenTheDisplayBreaks();

}  // namespace spiel
