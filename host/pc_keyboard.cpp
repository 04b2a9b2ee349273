#include "host/pc_keyboard.h"

#include <array>
#include <optional>

#include "screen/cp437.h"
#include "screen/utf8.h"

namespace spiel {
namespace {

// One named key's entries: alone (or with Shift where `shift` is empty), with
// Shift, with Ctrl, with Alt. Empty where the PC has no code for it.
struct Row {
  std::optional<Key> plain, shift, ctrl, alt;
};

constexpr Key ord(uint8_t c) { return Key::ordinary(c); }
constexpr Key ext(uint8_t s) { return Key::extended(s); }
constexpr std::nullopt_t none = std::nullopt;

// The grey cursor and editing keys: Shift is the same key.
constexpr Row navigation(uint8_t plain, uint8_t ctrl, uint8_t alt) {
  return Row{ext(plain), ext(plain), ext(ctrl), ext(alt)};
}

constexpr Row functionRow(int number) {
  if (number == 11) return Row{ext(scan::F11), ext(scan::ShiftF11), ext(scan::CtrlF11), ext(scan::AltF11)};
  if (number == 12) return Row{ext(scan::F12), ext(scan::ShiftF12), ext(scan::CtrlF12), ext(scan::AltF12)};
  const auto n = static_cast<uint8_t>(number - 1);
  return Row{ext(static_cast<uint8_t>(scan::F1 + n)), ext(static_cast<uint8_t>(scan::ShiftF1 + n)),
             ext(static_cast<uint8_t>(scan::CtrlF1 + n)), ext(static_cast<uint8_t>(scan::AltF1 + n))};
}

// The scan codes of the letter keys, from A to Z, which Alt gives.
constexpr std::array<uint8_t, 26> kLetterScan{
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

constexpr Row letterRow(int index) {
  return Row{none, none, ord(static_cast<uint8_t>(index + 1)), ext(kLetterScan[static_cast<size_t>(index)])};
}

constexpr Row digitRow(int digit) {
  const auto alt = static_cast<uint8_t>(digit == 0 ? scan::Alt1 + 9 : scan::Alt1 + digit - 1);
  // Ctrl+2 and Ctrl+6 are the PC's NUL and its control code 0x1E; no other digit has one.
  const std::optional<Key> ctrl = digit == 2 ? std::optional<Key>(ext(scan::Ctrl2))
                                  : digit == 6 ? std::optional<Key>(ord(0x1E))
                                               : std::nullopt;
  return Row{none, none, ctrl, ext(alt)};
}

constexpr Row rowOf(KeyName name) {
  switch (name) {
    case KeyName::Enter: return Row{ord(kEnter), ord(kEnter), ord(0x0A), ext(scan::AltEnter)};
    case KeyName::Backspace: return Row{ord(kBackspace), ord(kBackspace), ord(0x7F), ext(scan::AltBackspace)};
    case KeyName::Tab: return Row{ord(kTab), ext(scan::ShiftTab), ext(scan::CtrlTab), ext(scan::AltTab)};
    case KeyName::Esc: return Row{ord(kEsc), ord(kEsc), ord(kEsc), ext(scan::AltEsc)};
    case KeyName::Left: return navigation(scan::Left, scan::CtrlLeft, scan::AltLeft);
    case KeyName::Right: return navigation(scan::Right, scan::CtrlRight, scan::AltRight);
    case KeyName::Up: return navigation(scan::Up, scan::CtrlUp, scan::AltUp);
    case KeyName::Down: return navigation(scan::Down, scan::CtrlDown, scan::AltDown);
    case KeyName::Home: return navigation(scan::Home, scan::CtrlHome, scan::AltHome);
    case KeyName::End: return navigation(scan::End, scan::CtrlEnd, scan::AltEnd);
    case KeyName::PageUp: return navigation(scan::PageUp, scan::CtrlPageUp, scan::AltPageUp);
    case KeyName::PageDown: return navigation(scan::PageDown, scan::CtrlPageDown, scan::AltPageDown);
    case KeyName::Insert: return navigation(scan::Ins, scan::CtrlIns, scan::AltIns);
    case KeyName::Delete: return navigation(scan::Del, scan::CtrlDel, scan::AltDel);
    // Pause halts a PC until the next key and puts nothing in the queue.
    case KeyName::Pause: return Row{none, none, ord(kInterrupt), none};
    default: break;
  }
  const int n = static_cast<int>(name);
  if (name >= KeyName::F1 && name <= KeyName::F12) return functionRow(n - static_cast<int>(KeyName::F1) + 1);
  if (name >= KeyName::A && name <= KeyName::Z) return letterRow(n - static_cast<int>(KeyName::A));
  return digitRow(n - static_cast<int>(KeyName::Digit0));
}

KeyEntry entryOf(const std::optional<Key>& key) { return key ? KeyEntry::of(*key) : KeyEntry::nothing(); }

KeyEntry typedEntry(char32_t ch) {
  if (ch == U'\r' || ch == U'\n') return KeyEntry::of(ord(kEnter));
  if (ch == U'\t') return KeyEntry::of(ord(kTab));
  const auto byte = typedCp437(ch);
  return byte ? KeyEntry::of(ord(*byte)) : KeyEntry::beep();
}

}  // namespace

KeyEntry pcKeyEntry(KeyInput key) {
  if (key.kind == KeyInput::Kind::Text) return typedEntry(key.text);
  const Modifiers m = key.modifiers;
  // The hosts' paste keys. On a PC Ctrl+V is only a control code the line
  // editor refuses, so nothing is lost by giving it the meaning players expect.
  if ((key.name == KeyName::V && m.ctrl && !m.alt) ||
      (key.name == KeyName::Insert && m.shift && !m.ctrl && !m.alt)) {
    return KeyEntry::paste();
  }
  const Row row = rowOf(key.name);
  if (m.alt) return entryOf(row.alt);
  if (m.ctrl) return entryOf(row.ctrl);
  if (m.shift) return entryOf(row.shift);
  return entryOf(row.plain);
}

KeyEntry TextTyping::type(char32_t ch) {
  const bool secondHalf = afterCarriageReturn_ && ch == U'\n';
  afterCarriageReturn_ = ch == U'\r';
  return secondHalf ? KeyEntry::nothing() : pcKeyEntry(KeyInput::typed(ch));
}

void typeUtf8(std::string_view text, std::vector<KeyEntry>& out) {
  TextTyping typing;
  while (!text.empty()) {
    const auto decoded = decodeUtf8(text);
    text.remove_prefix(decoded ? decoded->length : 1);
    out.push_back(decoded ? typing.type(decoded->ch) : KeyEntry::beep());
  }
}

}  // namespace spiel
