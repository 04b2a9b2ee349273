#include "host/web/key_mapping.h"

#include <array>
#include <optional>

#include "host/pc_keyboard.h"

namespace spiel {
namespace {

// Keys whose browser action the player keeps: F5 reloads, F12 opens the
// developer tools, Esc leaves fullscreen. The game still gets the PC's key.
constexpr std::array<KeyName, 3> kBrowsersToo{KeyName::F5, KeyName::F12, KeyName::Esc};

struct Name {
  std::string_view key;
  KeyName name;
};

constexpr std::array<Name, 26> kNames{{
    {"Enter", KeyName::Enter},       {"Backspace", KeyName::Backspace}, {"Tab", KeyName::Tab},
    {"Escape", KeyName::Esc},        {"ArrowLeft", KeyName::Left},      {"ArrowRight", KeyName::Right},
    {"ArrowUp", KeyName::Up},        {"ArrowDown", KeyName::Down},      {"Home", KeyName::Home},
    {"End", KeyName::End},           {"PageUp", KeyName::PageUp},       {"PageDown", KeyName::PageDown},
    {"Insert", KeyName::Insert},     {"Delete", KeyName::Delete},       {"Pause", KeyName::Pause},
    {"F1", KeyName::F1},             {"F2", KeyName::F2},               {"F3", KeyName::F3},
    {"F4", KeyName::F4},             {"F5", KeyName::F5},               {"F6", KeyName::F6},
    {"F7", KeyName::F7},             {"F8", KeyName::F8},               {"F9", KeyName::F9},
    {"F10", KeyName::F10},           {"F12", KeyName::F12},
}};

// What KeyboardEvent.key names, for the PC. A letter or digit (what the layout
// types) only with Ctrl or Alt; F11 is the browser's fullscreen key, as it is
// the window's.
std::optional<KeyInput> keyInput(std::string_view key, Modifiers m) {
  // Ctrl+Break arrives as "Cancel" on Windows, as "Pause" with Ctrl elsewhere.
  if (key == "Cancel") return KeyInput::named(KeyName::Pause, Modifiers{m.shift, true, m.alt});
  if ((m.ctrl || m.alt) && key.size() == 1) {
    const char ch = key[0];
    if (ch >= 'a' && ch <= 'z') return KeyInput::named(letterKey(ch), m);
    if (ch >= 'A' && ch <= 'Z') return KeyInput::named(letterKey(static_cast<char>(ch - 'A' + 'a')), m);
    if (ch >= '0' && ch <= '9') return KeyInput::named(digitKey(ch - '0'), m);
  }
  for (const Name& n : kNames) {
    if (n.key == key) return KeyInput::named(n.name, m);
  }
  return std::nullopt;
}

bool browsersToo(KeyName name) {
  for (const KeyName n : kBrowsersToo) {
    if (n == name) return true;
  }
  return false;
}

void add(KeyEffect& e, KeyEntry entry) {
  if (entry.kind == KeyEntry::Kind::Key) e.keys.push_back(entry.key);
  if (entry.kind == KeyEntry::Kind::Beep) ++e.refused;
}

}  // namespace

KeyEffect mapKeyDown(const BrowserKey& key) {
  // AltGr types characters (@, €, braces on a German layout); Windows reports
  // it as Ctrl plus Alt, which must not act as Ctrl.
  const bool altGr = key.altGraph || (key.ctrl && key.alt);
  const Modifiers m{key.shift, key.ctrl && !altGr, key.alt && !altGr};

  KeyEffect e;
  if (key.key == "Enter" && m.alt) {
    // A held toggle key must not flicker the page.
    e.action = key.repeat ? KeyAction::Nothing : KeyAction::ToggleFullscreen;
    e.preventDefault = true;
    return e;
  }
  // Tab is the game's (it types blanks), so Shift+Tab, which the line editor
  // refuses, is the page's way out of the game's field: the browser moves the
  // focus back to the page's controls.
  if (key.key == "Tab" && m.shift && !m.ctrl && !m.alt) return e;
  const auto input = keyInput(key.key, m);
  if (!input) return e;
  // A paste (Ctrl+V, Shift+Ins) is the browser's: its text arrives inserted.
  const KeyEntry entry = pcKeyEntry(*input);
  if (entry.kind != KeyEntry::Kind::Key) return e;
  e.action = KeyAction::Keys;
  add(e, entry);
  e.preventDefault = !browsersToo(input->name);
  return e;
}

KeyEffect mapInsertedText(std::string_view inputType, std::u32string_view text) {
  KeyEffect e;
  if (inputType == "insertLineBreak" || inputType == "insertParagraph") {
    e.keys.push_back(Key::ordinary(kEnter));
  } else if (inputType == "deleteContentBackward") {
    e.keys.push_back(Key::ordinary(kBackspace));
  } else if (inputType == "deleteContentForward") {
    e.keys.push_back(Key::extended(scan::Del));
  } else if (inputType.substr(0, 6) == "insert") {
    TextTyping typing;
    for (const char32_t ch : text) add(e, typing.type(ch));
  }
  if (!e.keys.empty() || e.refused > 0) e.action = KeyAction::Keys;
  return e;
}

}  // namespace spiel
