// The page's side of the web host, in web_page.js and its companions: drawing,
// sound, the clock, the text field, the touch keypad and answer row, keeping
// the page for offline play, and the waits. Each function is the browser's
// own API behind a C name.
#pragma once

#include <cstdint>

// The modifier bits of spiel_web_attach's onKey.
inline constexpr int kPageKeyCtrl = 1, kPageKeyAlt = 2, kPageKeyShift = 4, kPageKeyAltGraph = 8,
                     kPageKeyRepeat = 16;

extern "C" {
// Listens to the page's keys and text field (page_keys.js). `onKey(user,
// modifiers)` runs for each keydown meant for the game, after `keyBuffer` got
// its KeyboardEvent.key as UTF-8, with the kPageKey* bits below; it returns 1
// when the browser must not act on the key. `onText(user)` runs whenever text
// was inserted, after `typeBuffer` got the input type and `textBuffer` the
// characters (count returned by spiel_web_inserted_count).
void spiel_web_attach(void* user, int (*onKey)(void* user, int modifiers), char* keyBuffer, int keyCapacity,
                      void (*onText)(void* user), char* typeBuffer, int typeCapacity, char32_t* textBuffer,
                      int textCapacity);
int spiel_web_inserted_count(void);
// Stops the text field's calls of onText: the host is going.
void spiel_web_detach(void);
// Sets up what a touch screen needs: the game keypad, the answer row and the
// layout that follows the visible part of the viewport.
void spiel_web_attach_touch(void);
// The row of the cursor (Unicode characters) for the answer row; `cursorColumn`
// (1-based) is where the typed character goes, 0 while nothing is typed.
void spiel_web_answer_row(const char32_t* text, int count, int cursorColumn);
// Keeps the page's files for playing without a network, where the page is served.
void spiel_web_keep_offline(void);
// Shows `width` x `height` RGBA pixels, of which only the area at x, y of
// areaWidth x areaHeight differs from the picture shown before.
void spiel_web_show(const uint32_t* rgba, int width, int height, int x, int y, int areaWidth, int areaHeight);
// One line (Unicode characters) for the screen reader: in its log, read in
// turn, or with `urgent` at once, before what the reader still has to read.
void spiel_web_announce(const char32_t* text, int count, int urgent);
// Words beside the picture (what the reels show) for the screen reader: in
// its log, and in the picture's name, after the words before with `more`.
void spiel_web_describe(const char32_t* text, int count, int more);
// The line being typed, after its question, for the text field; `caret` is
// the cursor's place in it, -1 while no line is typed.
void spiel_web_typed_line(const char32_t* text, int count, int caret);
// Whether the player wants the light panels calm: 1 for calm, else 0. The
// page's switch, remembered; until the player sets it, the system's setting
// for less motion.
int spiel_web_calm(void);
// The audio context's sample rate, 0 while the page has no sound.
int spiel_web_sample_rate(void);
// Plays `count` signed 16-bit mono samples at `rate`.
void spiel_web_beep(const int16_t* samples, int count, int rate);
// The page address's ?clock= setting as UTF-8, cut to `capacity` bytes with
// its terminating zero; returns its whole length in bytes.
int spiel_web_clock_setting(char* buffer, int capacity);
// The browser's local time of day: hours, minutes, seconds, hundredths.
void spiel_web_local_time(int* out);
void spiel_web_toggle_fullscreen(void);
// The browser's clock, performance.now(): milliseconds.
double spiel_web_now(void);
// Sleeps until spiel_web_wake is called.
void spiel_web_wait(void);
// Sleeps for `milliseconds`, or until spiel_web_wake is called if that is sooner.
void spiel_web_wait_for(int milliseconds);
void spiel_web_wake(void);
// Offers a new game, says so to the screen reader, and sleeps until the
// player takes it.
void spiel_web_await_new_game(void);

// Called by the page: where the page goes on a canvas of `outWidth` x
// `outHeight` pixels, as the window places it. `out` receives the picture's
// x, y, width and height and the page's size scaled up by whole numbers.
void spiel_web_place_picture(int outWidth, int outHeight, int pageWidth, int pageHeight, int* out);
}
