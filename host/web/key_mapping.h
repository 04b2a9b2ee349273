// What a browser's keyboard event or inserted text means to the game: keys for
// the queue, characters the keyboard queue cannot hold, or the fullscreen toggle.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/host.h"

namespace spiel {

// A keydown event as the browser reports it.
struct BrowserKey {
  std::string_view key;  // KeyboardEvent.key: "a", "ä", "Enter", "ArrowLeft", "F1", ...
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  // getModifierState("AltGraph"), where the event source reports it. The page's
  // keydown events (emscripten/html5.h) do not, so there Ctrl+Alt stands for it.
  bool altGraph = false;
  bool repeat = false;
};

enum class KeyAction : uint8_t {
  Nothing,           // not for the game; a character among these comes as inserted text
  Keys,              // `keys` go to the queue, `refused` characters beep
  ToggleFullscreen,  // Alt+Enter; the game never sees it
};

struct KeyEffect {
  KeyAction action = KeyAction::Nothing;
  std::vector<Key> keys;
  int refused = 0;              // characters that code page 437 lacks; one beep each
  bool preventDefault = false;  // the browser would scroll, move the focus, navigate or leave
};

// Named keys only: printable characters come from the inserted text, so the
// player's layout decides them, and on-screen keyboards, which send no
// keydown, type the same way.
KeyEffect mapKeyDown(const BrowserKey& key);

// Text the browser inserted into the focused text field (InputEvent.inputType
// and its data as Unicode characters): typed, pasted, composed or from an
// on-screen keyboard, whose Enter and Backspace come only this way.
KeyEffect mapInsertedText(std::string_view inputType, std::u32string_view text);

}  // namespace spiel
