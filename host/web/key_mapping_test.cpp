/*
 * Checks the two functions that turn browser input into game keys, mapKeyDown for keydown events
 * and mapInsertedText for text put into the field, against tables of rows. Each row names a
 * situation and holds the input with the expected result; a loop runs the mapping and compares
 * action, keys, refusals and preventDefault where they apply. The two tables complement each
 * other: a plain letter, an umlaut or Ctrl+V must give nothing as a keydown, because its character
 * arrives as inserted text, and queuing both would type it twice. Key lists are compared as
 * strings, so a failure shows the codes.
 */
#include "host/web/key_mapping.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace spiel {
namespace {

// Joins the keys in order with no separator, so two lists compare equal only when codes, kinds and
// order agree. An empty list gives an empty string, which is how rows expecting no key are
// checked.
std::string describe(const std::vector<Key>& keys) {
  std::string s;
  for (const Key k : keys) {
    char buf[16];
    // The "e" keeps the two kinds of key apart when their numbers coincide: Ctrl+Shift+Tab,
    // extended 0x94, becomes [e94], while the ordinary 0x94 of an inserted ö becomes [94].
    if (k.isExtended()) {
      std::snprintf(buf, sizeof buf, "[e%02X]", k.scan);
    } else {
      std::snprintf(buf, sizeof buf, "[%02X]", k.code);
    }
    s += buf;
  }
  return s;
}

// Gives failure messages a readable action. Without a default label, compilers that check switches
// over enums can report an enumerator added later and not handled here.
const char* actionName(KeyAction a) {
  switch (a) {
    case KeyAction::Nothing: return "Nothing";
    case KeyAction::Keys: return "Keys";
    case KeyAction::ToggleFullscreen: return "ToggleFullscreen";
  }
  // Reached for a value that matches no enumerator; the failure message then still has something
  // to print.
  return "?";
}

// One keydown and the whole effect expected of it. Rows are filled by position, so the order of
// these members must match the tables.
struct KeyDownCase {
  const char* name;
  BrowserKey key;
  KeyAction action;
  std::vector<Key> keys;
  // Stated per row because it does not follow from the action: Escape, F5 and F12 queue a key yet
  // leave the browser its own response, while a held Alt+Enter queues nothing and still keeps the
  // browser out.
  bool preventDefault;
};

// BrowserKey holds a view of the characters, not a copy, so the argument must outlive the row; the
// string literals passed here do.
BrowserKey plain(const char* key) { return BrowserKey{key}; }
// The second member of BrowserKey is ctrl. Rows with other modifiers spell the flags out in the
// order ctrl, alt, shift, altGraph, repeat.
BrowserKey withCtrl(const char* key) { return BrowserKey{key, true}; }

TEST(WebKeyMapping, KeyDownTable) {
  const Key enter = Key::ordinary(kEnter);
  // Ctrl and Alt together count as AltGr, so "c" with both gives no interrupt and "Enter" with
  // both gives Enter rather than the fullscreen toggle. Letter case does not matter to shortcuts:
  // Alt with "x" or "X" gives 0x2D. Names outside ASCII are written as UTF-8 bytes, such as C3 A4
  // for ä.
  const std::vector<KeyDownCase> cases = {
      {"Enter", plain("Enter"), KeyAction::Keys, {enter}, true},
      {"Backspace", plain("Backspace"), KeyAction::Keys, {Key::ordinary(kBackspace)}, true},
      {"Tab", plain("Tab"), KeyAction::Keys, {Key::ordinary(kTab)}, true},
      {"Esc, which also leaves fullscreen", plain("Escape"), KeyAction::Keys, {Key::ordinary(kEsc)}, false},
      {"ArrowLeft", plain("ArrowLeft"), KeyAction::Keys, {Key::extended(scan::Left)}, true},
      {"ArrowRight", plain("ArrowRight"), KeyAction::Keys, {Key::extended(scan::Right)}, true},
      {"ArrowUp", plain("ArrowUp"), KeyAction::Keys, {Key::extended(scan::Up)}, true},
      {"ArrowDown", plain("ArrowDown"), KeyAction::Keys, {Key::extended(scan::Down)}, true},
      {"Home", plain("Home"), KeyAction::Keys, {Key::extended(scan::Home)}, true},
      {"End", plain("End"), KeyAction::Keys, {Key::extended(scan::End)}, true},
      {"Insert", plain("Insert"), KeyAction::Keys, {Key::extended(scan::Ins)}, true},
      {"Delete", plain("Delete"), KeyAction::Keys, {Key::extended(scan::Del)}, true},
      {"Ctrl+ArrowLeft", withCtrl("ArrowLeft"), KeyAction::Keys, {Key::extended(scan::CtrlLeft)}, true},
      {"Ctrl+ArrowRight", withCtrl("ArrowRight"), KeyAction::Keys, {Key::extended(scan::CtrlRight)}, true},
      {"Ctrl+End", withCtrl("End"), KeyAction::Keys, {Key::extended(scan::CtrlEnd)}, true},
      {"Ctrl+Home", withCtrl("Home"), KeyAction::Keys, {Key::extended(scan::CtrlHome)}, true},
      {"F1", plain("F1"), KeyAction::Keys, {Key::extended(scan::F1)}, true},
      {"F10", plain("F10"), KeyAction::Keys, {Key::extended(scan::F10)}, true},
      {"F5 still reloads the page", plain("F5"), KeyAction::Keys, {Key::extended(0x3F)}, false},
      {"F11 is the browser's", plain("F11"), KeyAction::Nothing, {}, false},
      {"F12 also opens the browser's tools", plain("F12"), KeyAction::Keys, {Key::extended(0x86)}, false},
      {"PageDown", plain("PageDown"), KeyAction::Keys, {Key::extended(0x51)}, true},
      {"Alt+ArrowLeft", BrowserKey{"ArrowLeft", false, true}, KeyAction::Keys, {Key::extended(0x9B)}, true},
      {"Ctrl+Delete", withCtrl("Delete"), KeyAction::Keys, {Key::extended(0x93)}, true},
      {"Shift+Tab leaves the field", BrowserKey{"Tab", false, false, true}, KeyAction::Nothing, {}, false},
      {"Ctrl+Shift+Tab", BrowserKey{"Tab", true, false, true}, KeyAction::Keys, {Key::extended(0x94)}, true},
      {"Alt+letter", BrowserKey{"x", false, true}, KeyAction::Keys, {Key::extended(0x2D)}, true},
      {"Alt+Shift+letter", BrowserKey{"X", false, true, true}, KeyAction::Keys, {Key::extended(0x2D)}, true},
      {"Alt+digit", BrowserKey{"0", false, true}, KeyAction::Keys, {Key::extended(0x81)}, true},
      {"Ctrl+digit the PC has no code for", withCtrl("1"), KeyAction::Nothing, {}, false},
      {"Option+letter on a Mac types a character", BrowserKey{"\xC3\xA5", false, true}, KeyAction::Nothing, {}, false},
      {"Shift+Insert pastes as text", BrowserKey{"Insert", false, false, true}, KeyAction::Nothing, {}, false},
      {"Shift+F1", BrowserKey{"F1", false, false, true}, KeyAction::Keys, {Key::extended(0x54)}, true},
      {"Ctrl+F2", withCtrl("F2"), KeyAction::Keys, {Key::extended(0x5F)}, true},
      {"Alt+F3", BrowserKey{"F3", false, true}, KeyAction::Keys, {Key::extended(0x6A)}, true},
      {"Ctrl+C", withCtrl("c"), KeyAction::Keys, {Key::ordinary(kInterrupt)}, true},
      {"Ctrl+C with Caps Lock", withCtrl("C"), KeyAction::Keys, {Key::ordinary(kInterrupt)}, true},
      {"Ctrl+Pause", withCtrl("Pause"), KeyAction::Keys, {Key::ordinary(kInterrupt)}, true},
      {"Ctrl+Break on Windows", withCtrl("Cancel"), KeyAction::Keys, {Key::ordinary(kInterrupt)}, true},
      {"Pause alone", plain("Pause"), KeyAction::Nothing, {}, false},
      {"a key the PC lacks", plain("PrintScreen"), KeyAction::Nothing, {}, false},
      {"Ctrl+A, a control code", withCtrl("a"), KeyAction::Keys, {Key::ordinary(0x01)}, true},
      {"Ctrl+V pastes as text", withCtrl("v"), KeyAction::Nothing, {}, false},
      {"a letter comes as text", plain("a"), KeyAction::Nothing, {}, false},
      {"an umlaut comes as text", plain("\xC3\xA4"), KeyAction::Nothing, {}, false},
      {"AltGr as Ctrl+Alt types @ as text", BrowserKey{"@", true, true}, KeyAction::Nothing, {}, false},
      {"AltGr+C is no Ctrl+C", BrowserKey{"c", true, true}, KeyAction::Nothing, {}, false},
      {"AltGr reported as such", BrowserKey{"q", true, false, false, true}, KeyAction::Nothing, {}, false},
      {"AltGr+Enter is Enter", BrowserKey{"Enter", true, true}, KeyAction::Keys, {enter}, true},
      {"Alt+Enter toggles fullscreen", BrowserKey{"Enter", false, true}, KeyAction::ToggleFullscreen, {}, true},
      {"Alt+Enter held repeats nothing", BrowserKey{"Enter", false, true, false, false, true},
       KeyAction::Nothing, {}, true},
      {"Shift alone", plain("Shift"), KeyAction::Nothing, {}, false},
      {"an on-screen keyboard's keydown", plain("Unidentified"), KeyAction::Nothing, {}, false},
      {"a composition's keydown", plain("Process"), KeyAction::Nothing, {}, false},
      {"a dead key", plain("Dead"), KeyAction::Nothing, {}, false},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed name
  // tells which row failed.
  for (const KeyDownCase& c : cases) {
    const KeyEffect got = mapKeyDown(c.key);
    EXPECT_EQ(got.action, c.action) << c.name << ": got " << actionName(got.action) << ", expected "
                                    << actionName(c.action);
    EXPECT_EQ(describe(got.keys), describe(c.keys)) << c.name;
    // Refusals belong to inserted text; a keydown that counted one would make the host beep.
    EXPECT_EQ(got.refused, 0) << c.name;
    EXPECT_EQ(got.preventDefault, c.preventDefault) << c.name << ": got preventDefault "
                                                    << got.preventDefault;
  }
}

// The same keys give the same entries in every host (the terminal's and the
// window's tests hold the same rows); Ctrl+V's entry is the browser's paste.
TEST(WebKeyMapping, SameEntriesAsEveryHost) {
  // For Ctrl+V both the empty key list and the false preventDefault matter: the browser has to
  // carry out the paste for its text to reach mapInsertedText.
  const std::vector<KeyDownCase> cases = {
      {"PgUp", plain("PageUp"), KeyAction::Keys, {Key::extended(0x49)}, true},
      {"Ctrl+Up", withCtrl("ArrowUp"), KeyAction::Keys, {Key::extended(0x8D)}, true},
      {"Shift+F1", BrowserKey{"F1", false, false, true}, KeyAction::Keys, {Key::extended(0x54)}, true},
      {"Ctrl+V pastes", withCtrl("v"), KeyAction::Nothing, {}, false},
  };
  for (const KeyDownCase& c : cases) {
    const KeyEffect got = mapKeyDown(c.key);
    EXPECT_EQ(got.action, c.action) << c.name << ": got " << actionName(got.action);
    EXPECT_EQ(describe(got.keys), describe(c.keys)) << c.name;
    EXPECT_EQ(got.preventDefault, c.preventDefault) << c.name;
  }
}

// One insertion and its expected outcome. The expected action is not stored, since the loop
// derives it from keys and refused.
struct TextCase {
  const char* name;
  const char* inputType;
  // One element per Unicode character, so U+1F600 counts as a single refusal. Line breaks and
  // deletions leave it empty, and the input type alone decides their key.
  std::u32string text;
  std::vector<Key> keys;
  int refused;
};

TEST(WebKeyMapping, InsertedTextTable) {
  const auto o = [](uint8_t c) { return Key::ordinary(c); };
  // Characters map one by one, except that CR LF makes a single Enter. Pasting "1€2ä" gives
  // [31][32][84] with one refusal: the euro sign drops out and its neighbours keep their order.
  const std::vector<TextCase> cases = {
      {"a typed digit", "insertText", U"4", {o('4')}, 0},
      {"umlauts and sharp s", "insertText", U"\u00e4\u00f6\u00fc\u00c4\u00df", {o(0x84), o(0x94), o(0x81), o(0x8E), o(0xE1)}, 0},
      {"the euro sign is refused", "insertText", U"\u20ac", {}, 1},
      {"AltGr characters of a German layout", "insertText", U"@{}\\|~", {o('@'), o('{'), o('}'), o('\\'), o('|'), o('~')}, 0},
      {"Y and Z as the layout prints them", "insertText", U"zy", {o('z'), o('y')}, 0},
      {"a paste keeps order, refusing what is missing", "insertFromPaste", U"1\u20ac2\u00e4", {o('1'), o('2'), o(0x84)}, 1},
      {"a composition's result", "insertText", U"\u00e9", {o(0x82)}, 0},
      {"a character beyond the basic plane is refused", "insertText", U"\U0001F600", {}, 1},
      {"control characters are refused", "insertText", U"\x03\x7f", {}, 2},
      {"a pasted tab is Tab", "insertFromPaste", U"1\t2", {o('1'), o(kTab), o('2')}, 0},
      {"a pasted CR alone ends a line", "insertFromPaste", U"1\r2", {o('1'), o(kEnter), o('2')}, 0},
      {"a pasted line ends with Enter", "insertFromPaste", U"40\r\n", {o('4'), o('0'), o(kEnter)}, 0},
      {"on-screen Enter", "insertLineBreak", U"", {o(kEnter)}, 0},
      {"on-screen Enter as a paragraph", "insertParagraph", U"", {o(kEnter)}, 0},
      {"on-screen Backspace", "deleteContentBackward", U"", {o(kBackspace)}, 0},
      {"on-screen forward delete", "deleteContentForward", U"", {Key::extended(scan::Del)}, 0},
      {"an undo in the field is nothing", "historyUndo", U"", {}, 0},
      {"nothing inserted", "insertText", U"", {}, 0},
  };
  for (const TextCase& c : cases) {
    const KeyEffect got = mapInsertedText(c.inputType, c.text);
    EXPECT_EQ(describe(got.keys), describe(c.keys)) << c.name;
    EXPECT_EQ(got.refused, c.refused) << c.name << ": got " << got.refused << " refused, expected " << c.refused;
    // A refusal alone still needs the action Keys: for "€" there are no keys and one refusal, and
    // WebHost::queue returns early on any other action, which would lose the beep.
    const KeyAction action = c.keys.empty() && c.refused == 0 ? KeyAction::Nothing : KeyAction::Keys;
    EXPECT_EQ(got.action, action) << c.name << ": got " << actionName(got.action);
    // The text is already in the field when this mapping runs, so there is no browser action left
    // to hold back.
    EXPECT_FALSE(got.preventDefault) << c.name;
  }
}

}  // namespace
}  // namespace spiel
