#include "host/web/key_mapping.h"

#include <array>
#include <optional>

#include "screen/cp437.h"

namespace spiel {
namespace {

constexpr int kFunctionKeys = 10;
constexpr int kReloadKey = 5;  // F5 reloads the page; the player keeps that

struct Navigation {
  std::string_view name;
  uint8_t plain;
  uint8_t withCtrl;
};

constexpr std::array<Navigation, 10> kNavigation{{
    {"ArrowLeft", scan::Left, scan::CtrlLeft},
    {"ArrowRight", scan::Right, scan::CtrlRight},
    {"ArrowUp", scan::Up, scan::CtrlUp},
    {"ArrowDown", scan::Down, scan::CtrlDown},
    {"Home", scan::Home, scan::CtrlHome},
    {"End", scan::End, scan::CtrlEnd},
    {"PageUp", scan::PageUp, scan::CtrlPageUp},
    {"PageDown", scan::PageDown, scan::CtrlPageDown},
    {"Insert", scan::Ins, scan::CtrlIns},
    {"Delete", scan::Del, scan::CtrlDel},
}};

KeyEffect keys(Key key, bool preventDefault = true) {
  KeyEffect e;
  e.action = KeyAction::Keys;
  e.keys.push_back(key);
  e.preventDefault = preventDefault;
  return e;
}

// 1..10 for "F1".."F10", nullopt for any other key.
std::optional<int> functionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return std::nullopt;
  int n = 0;
  for (const char ch : key.substr(1)) {
    if (ch < '0' || ch > '9') return std::nullopt;
    n = n * 10 + (ch - '0');
  }
  if (n < 1 || n > kFunctionKeys) return std::nullopt;
  return n;
}

// The Latin letter of a one-letter key name, in lower case.
std::optional<char> latinLetter(std::string_view key) {
  if (key.size() != 1) return std::nullopt;
  const char ch = key[0];
  if (ch >= 'a' && ch <= 'z') return ch;
  if (ch >= 'A' && ch <= 'Z') return static_cast<char>(ch - 'A' + 'a');
  return std::nullopt;
}

bool isLineBreak(char32_t ch) { return ch == U'\n' || ch == U'\r'; }

}  // namespace

KeyEffect mapKeyDown(const BrowserKey& key) {
  // AltGr types characters (@, €, braces on a German layout); Windows reports
  // it as Ctrl plus Alt, which must not act as Ctrl.
  const bool altGr = key.altGraph || (key.ctrl && key.alt);
  const bool ctrl = key.ctrl && !altGr;
  const bool alt = key.alt && !altGr;

  if (key.key == "Enter" && alt) {
    KeyEffect e;
    // A held toggle key must not flicker the page.
    e.action = key.repeat ? KeyAction::Nothing : KeyAction::ToggleFullscreen;
    e.preventDefault = true;
    return e;
  }
  // Ctrl+Break arrives as "Cancel" on Windows, as "Pause" with Ctrl elsewhere.
  if (key.key == "Cancel" || (ctrl && key.key == "Pause")) return keys(Key::ordinary(kInterrupt));
  if (ctrl) {
    if (const auto letter = latinLetter(key.key)) {
      // Ctrl+V pastes: the text arrives inserted, as typed characters.
      if (*letter == 'v') return KeyEffect{};
      // Ctrl+letter gives the letter's control code, as on the PC; the line
      // editor refuses those it does not know.
      return keys(Key::ordinary(static_cast<uint8_t>(*letter - 'a' + 1)));
    }
  }

  if (key.key == "Enter") return keys(Key::ordinary(kEnter));
  if (key.key == "Backspace") return keys(Key::ordinary(kBackspace));
  if (key.key == "Tab") return keys(Key::ordinary(kTab));
  if (key.key == "Escape") return keys(Key::ordinary(kEsc), false);  // leaves fullscreen too

  if (const auto n = functionKeyNumber(key.key)) {
    const uint8_t first = alt ? scan::AltF1 : ctrl ? scan::CtrlF1 : key.shift ? scan::ShiftF1 : scan::F1;
    return keys(Key::extended(static_cast<uint8_t>(first + *n - 1)), *n != kReloadKey);
  }
  for (const Navigation& nav : kNavigation) {
    if (key.key == nav.name) return keys(Key::extended(ctrl ? nav.withCtrl : nav.plain));
  }
  return KeyEffect{};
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
    for (size_t i = 0; i < text.size(); ++i) {
      // A line break ends the line as Enter does; CR LF is one break.
      if (isLineBreak(text[i])) {
        e.keys.push_back(Key::ordinary(kEnter));
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        continue;
      }
      const auto byte = typedCp437(text[i]);
      if (byte) {
        e.keys.push_back(Key::ordinary(*byte));
      } else {
        ++e.refused;
      }
    }
  }
  if (!e.keys.empty() || e.refused > 0) e.action = KeyAction::Keys;
  return e;
}

}  // namespace spiel
