// The page's side of the web host, in web_page.js: drawing, sound, the clock,
// the text field and the waits. Each function is the browser's own API behind
// a C name.
#pragma once

#include <cstdint>

extern "C" {
// Listens to the page's text field; `onText(user)` runs whenever text was
// inserted, after `typeBuffer` got the input type and `textBuffer` the
// characters (count returned by spiel_web_inserted_count).
void spiel_web_attach(void* user, void (*onText)(void* user), char* typeBuffer, int typeCapacity,
                      char32_t* textBuffer, int textCapacity);
int spiel_web_inserted_count(void);
// Shows `width` x `height` RGBA pixels.
void spiel_web_show(const uint32_t* rgba, int width, int height);
// One text (Unicode characters) for the screen reader's log.
void spiel_web_announce(const char32_t* text, int count);
void spiel_web_beep(void);
// hours, minutes, seconds, hundredths: the local time of day.
void spiel_web_time(int* out);
void spiel_web_toggle_fullscreen(void);
// Sleeps until spiel_web_wake is called.
void spiel_web_wait(void);
void spiel_web_wake(void);
// Offers a new game and sleeps until the player takes it.
void spiel_web_await_new_game(void);
}
