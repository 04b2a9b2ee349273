// The window after the game's end: the last screen stays until the player
// presses a key, clicks or closes the window, so that the congratulation, the
// jail lines or the last question can be read for as long as it takes.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "host/end_hint.h"

namespace spiel {

// The window's title while the last screen waits for its key. The page
// itself must stay as the game left it, so the hint goes there, and in a
// fullscreen window, which has no title bar, beside the picture (the
// Presenter's end hint). (Its ASCII matters here: SDL 2.26 leaves the UTF-8
// title, _NET_WM_NAME, unchanged when given a title that the C locale cannot
// convert.)
inline constexpr const char* kEndScreenTitle = kEndHint;

// Whether `event`, `sinceEnd` ns after the end, ends the last screen. A key,
// a click, the close button or SIGINT/SIGTERM do. A modifier or lock key
// alone does not, so that Alt+Enter can still toggle fullscreen; nor does a
// key held down from before, nor the fullscreen keys, nor any key sooner
// than kTypedAheadNs (host/end_hint.h) after the end. A click or closing counts at once.
bool endsLastScreen(const SDL_Event& event, int64_t sinceEnd);

}  // namespace spiel
