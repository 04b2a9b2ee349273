// What one SDL event means to the game: keys for the queue, characters the
// keyboard queue cannot hold, or a request to the window itself. SDL's names
// of keys become the PC keyboard's (host/pc_keyboard.h), which decides the keys.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "screen/host.h"

namespace spiel {

enum class EventKind : uint8_t {
  Nothing,           // not for the game (mouse, key releases, fullscreen toggled already...)
  Keys,              // `keys` go to the queue, `refused` characters beep
  Paste,             // Ctrl+V or Shift+Ins: type the clipboard's text (pastedKeys)
  ToggleFullscreen,  // Alt+Enter or F11; the game never sees these keys
  Quit,              // close button, Alt+F4, SIGINT/SIGTERM
  Redraw,            // the window's contents were lost or its size changed
  RendererReset,     // the renderer lost its textures; make them again, then redraw
};

struct EventEffect {
  // A text input event holds at most 31 bytes of UTF-8, so at most 31 characters.
  static constexpr size_t kCapacity = 32;

  EventKind kind = EventKind::Nothing;
  std::array<Key, kCapacity> keys{};
  size_t count = 0;
  int refused = 0;  // characters that code page 437 lacks; one beep each

  void add(Key key) {
    if (count < kCapacity) keys[count++] = key;
  }
};

// Printable characters come only from text input, so the player's keyboard
// layout decides what they are; key presses give the control and extended keys.
// SDL also reports the character of a letter or digit pressed with Alt (or
// with Ctrl, as Ctrl+1) as text; the mapper drops that text, which has the
// press's time stamp, as the PC does.
class EventMapper {
 public:
  EventEffect map(const SDL_Event& event);

 private:
  std::optional<uint32_t> altPressAt_;
};

// The clipboard's text (UTF-8) as typed keys: the keys and how many characters beep.
struct PastedKeys {
  std::vector<Key> keys;
  int refused = 0;
};
PastedKeys pastedKeys(std::string_view utf8);

}  // namespace spiel
