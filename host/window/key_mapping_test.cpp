/*
 * Feeds hand-built SDL events to EventMapper and compares the resulting EventEffect with a table
 * of expected outcomes. Small builders fill the event fields the mapper reads, so the tests open
 * no window and press no real key. The table tests hand their rows to expectCases, which maps each
 * row with a mapper of its own and checks the kind, the keys and the count of refused characters.
 * The rule about text that follows an Alt press spans several events, so its test keeps one mapper
 * and depends on the order of its calls. Clipboard text goes through pastedKeys instead, with no
 * event at all.
 */
#include "host/window/key_mapping.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace spiel {
namespace {

// Scancode and keycode are separate arguments so that a row can describe a layout on which they
// differ, such as SDL_SCANCODE_Y with SDLK_z. Num Lock, Shift, Ctrl and Alt all travel in `mod`,
// which is where the mapper reads them.
SDL_Event keyDown(SDL_Scancode sc, SDL_Keycode sym, uint16_t mod = KMOD_NONE, bool repeat = false,
                  uint32_t timestamp = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.timestamp = timestamp;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// The time stamp matters only to a mapper that still remembers an Alt or Ctrl press; a fresh one
// types the text whatever its time.
SDL_Event textInput(const char* utf8, uint32_t timestamp = 0) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.timestamp = timestamp;
  // Copies at most 31 bytes into SDL's 32-byte field and fills the rest of those 31 with zeros;
  // the mapper reads up to the first zero. A longer string would be cut, perhaps inside a
  // character, so rows must stay short: the seven umlauts take 14 bytes.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

// The mapper switches on the event type first and on this second number afterwards, so both must
// be set. SDL stores the number in a byte, hence the cast.
SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<uint8_t>(id);
  return e;
}

// Suits events that are decided by type alone, such as SDL_QUIT or SDL_KEYUP. Key presses, text
// and window events need their own builders, because the mapper reads further fields of them.
SDL_Event ofType(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Without a default label a compiler can warn here when EventKind gains a value. The "?" is
// reached only by a number that is none of the enumerators.
const char* kindName(EventKind k) {
  switch (k) {
    case EventKind::Nothing: return "Nothing";
    case EventKind::Keys: return "Keys";
    case EventKind::Paste: return "Paste";
    case EventKind::ToggleFullscreen: return "ToggleFullscreen";
    case EventKind::Quit: return "Quit";
    case EventKind::Redraw: return "Redraw";
    case EventKind::RendererReset: return "RendererReset";
  }
  return "?";
}

// Prints ordinary keys as bare hex and extended ones with a prefix: ord('7') and ext(0x49) give
// "37 ext:49 ". The prefix must stay, since the paste test compares these strings and could not
// tell the two sorts of key apart without it.
std::string describe(const std::vector<Key>& keys) {
  std::string s;
  for (const Key k : keys) {
    char buf[16];
    if (k.isExtended()) {
      std::snprintf(buf, sizeof buf, "ext:%02X ", k.scan);
    } else {
      std::snprintf(buf, sizeof buf, "%02X ", k.code);
    }
    s += buf;
  }
  return s.empty() ? "(none)" : s;
}

// Hex literals in the rows pin the byte itself, while names such as scan::Left follow the header
// if its value changes.
constexpr Key ord(uint8_t c) { return Key::ordinary(c); }
constexpr Key ext(uint8_t s) { return Key::extended(s); }

// Rows are filled by position, so the order of these members is the order of the columns. A row
// that stops after `kind` still demands something: no keys and no refused characters.
struct Case {
  const char* name;
  SDL_Event event;
  EventKind kind;
  std::vector<Key> keys = {};
  int refused = 0;
};

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A new mapper for each row keeps rows independent. All rows have time stamp 0, so with a
    // shared mapper an Alt+letter row would make it drop the text of a row right after it.
    const EventEffect got = EventMapper{}.map(c.event);
    // Only the first `count` entries of the fixed array are results; the slots behind them hold
    // default keys and must not be compared.
    const std::vector<Key> gotKeys(got.keys.begin(), got.keys.begin() + static_cast<ptrdiff_t>(got.count));
    // EXPECT rather than ASSERT lets the remaining checks and rows run after a failure. The name
    // has to be in the message, because a failure in any row reports the same source line.
    EXPECT_EQ(got.kind, c.kind) << c.name << ": got " << kindName(got.kind) << ", expected "
                                << kindName(c.kind);
    EXPECT_EQ(gotKeys, c.keys) << c.name << ": got " << describe(gotKeys) << ", expected "
                               << describe(c.keys);
    EXPECT_EQ(got.refused, c.refused) << c.name << ": got " << got.refused
                                      << " refused characters, expected " << c.refused;
  }
}

// A refused character does not stop the text around it: "a€b" gives two keys and one beep. Text
// made up of refused characters alone is still Keys, so that the beep gets through; Nothing needs
// both counts at zero, as for the empty string. The lone C3 begins a two-byte sequence that never
// ends and counts as one refusal.
TEST(KeyMapping, TextInputGivesCodePage437Characters) {
  expectCases({
      {"plain letter", textInput("a"), EventKind::Keys, {ord('a')}},
      {"capital and digit", textInput("Z7"), EventKind::Keys, {ord('Z'), ord('7')}},
      {"blank", textInput(" "), EventKind::Keys, {ord(' ')}},
      {"German umlauts", textInput("äöüÄÖÜß"), EventKind::Keys,
       {ord(0x84), ord(0x94), ord(0x81), ord(0x8E), ord(0x99), ord(0x9A), ord(0xE1)}},
      {"AltGr characters of a German layout", textInput("@{}\\~|"), EventKind::Keys,
       {ord('@'), ord('{'), ord('}'), ord('\\'), ord('~'), ord('|')}},
      {"micro sign", textInput("µ"), EventKind::Keys, {ord(0xE6)}},
      // § is 0x15 in code page 437, which the line editor takes for Ctrl+U.
      {"section sign is a control byte", textInput("§"), EventKind::Keys, {}, 1},
      {"euro sign: not in code page 437", textInput("€"), EventKind::Keys, {}, 1},
      {"mixed known and unknown", textInput("a€b"), EventKind::Keys, {ord('a'), ord('b')}, 1},
      {"heart would be Ctrl+C", textInput("♥"), EventKind::Keys, {}, 1},
      {"house would be DEL", textInput("⌂"), EventKind::Keys, {}, 1},
      {"malformed UTF-8", textInput("\xC3"), EventKind::Keys, {}, 1},
      {"empty text", textInput(""), EventKind::Nothing},
  });
}

// SDL's names of the keys, each to the PC's key (the PC keyboard's own test
// has every combination).
TEST(KeyMapping, NamedKeys) {
  // Rows that end in Nothing get there by different ways. A plain letter is dropped by keyInput
  // because its text event will follow, and Print Screen has no KeyName. Ctrl+1 does get a name,
  // and it is pcKeyEntry that answers with nothing. The keypad's Enter is not one of its character
  // keys, so Num Lock has no say in it.
  expectCases({
      {"Enter", keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN), EventKind::Keys, {ord(kEnter)}},
      {"keypad Enter", keyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), EventKind::Keys,
       {ord(kEnter)}},
      {"Ctrl+Enter", keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL), EventKind::Keys, {ord(0x0A)}},
      {"Backspace", keyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), EventKind::Keys, {ord(kBackspace)}},
      {"Tab", keyDown(SDL_SCANCODE_TAB, SDLK_TAB), EventKind::Keys, {ord(kTab)}},
      {"Shift+Tab", keyDown(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), EventKind::Keys, {ext(0x0F)}},
      {"Esc", keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), EventKind::Keys, {ord(kEsc)}},
      {"Left", keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT), EventKind::Keys, {ext(scan::Left)}},
      {"Right", keyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT), EventKind::Keys, {ext(scan::Right)}},
      {"Up", keyDown(SDL_SCANCODE_UP, SDLK_UP), EventKind::Keys, {ext(scan::Up)}},
      {"Down", keyDown(SDL_SCANCODE_DOWN, SDLK_DOWN), EventKind::Keys, {ext(scan::Down)}},
      {"Home", keyDown(SDL_SCANCODE_HOME, SDLK_HOME), EventKind::Keys, {ext(scan::Home)}},
      {"End", keyDown(SDL_SCANCODE_END, SDLK_END), EventKind::Keys, {ext(scan::End)}},
      {"PgUp", keyDown(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), EventKind::Keys, {ext(0x49)}},
      {"PgDn", keyDown(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), EventKind::Keys, {ext(0x51)}},
      {"Ins", keyDown(SDL_SCANCODE_INSERT, SDLK_INSERT), EventKind::Keys, {ext(scan::Ins)}},
      {"Del", keyDown(SDL_SCANCODE_DELETE, SDLK_DELETE), EventKind::Keys, {ext(scan::Del)}},
      {"Ctrl+Left", keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL), EventKind::Keys,
       {ext(scan::CtrlLeft)}},
      {"right Ctrl+Right", keyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RCTRL), EventKind::Keys,
       {ext(scan::CtrlRight)}},
      {"Alt+Home", keyDown(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LALT), EventKind::Keys, {ext(0x97)}},
      {"Shift+Del is Del", keyDown(SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_RSHIFT), EventKind::Keys,
       {ext(scan::Del)}},
      {"F1", keyDown(SDL_SCANCODE_F1, SDLK_F1), EventKind::Keys, {ext(scan::F1)}},
      {"F10", keyDown(SDL_SCANCODE_F10, SDLK_F10), EventKind::Keys, {ext(scan::F10)}},
      {"F12", keyDown(SDL_SCANCODE_F12, SDLK_F12), EventKind::Keys, {ext(0x86)}},
      {"Ctrl+F5", keyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL), EventKind::Keys, {ext(0x62)}},
      {"held Left repeats", keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, true), EventKind::Keys,
       {ext(scan::Left)}},
      {"letter key press: its character comes as text", keyDown(SDL_SCANCODE_A, SDLK_a),
       EventKind::Nothing},
      {"Shift+letter: as text too", keyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), EventKind::Nothing},
      {"Alt+letter by keycode (Z on a German layout)", keyDown(SDL_SCANCODE_Y, SDLK_z, KMOD_LALT),
       EventKind::Keys, {ext(0x2C)}},
      {"Alt+digit", keyDown(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), EventKind::Keys, {ext(0x78)}},
      {"Ctrl+digit the PC has no code for", keyDown(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL), EventKind::Nothing},
      {"a key the PC lacks (Print Screen)", keyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN),
       EventKind::Nothing},
      {"Shift alone", keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), EventKind::Nothing},
  });
}

// The same keys give the same entries in every host (the terminal's and the
// page's tests hold the same rows).
TEST(KeyMapping, SameEntriesAsEveryHost) {
  // Ctrl+V yields a kind and no keys, so its row leaves the key list empty.
  expectCases({
      {"PgUp", keyDown(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), EventKind::Keys, {ext(0x49)}},
      {"Ctrl+Up", keyDown(SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL), EventKind::Keys, {ext(0x8D)}},
      {"Shift+F1", keyDown(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), EventKind::Keys, {ext(0x54)}},
      {"Ctrl+V pastes", keyDown(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL), EventKind::Paste},
  });
}

TEST(KeyMapping, PasteKeysAndTheClipboardsText) {
  // Shift decides between pasting and Ins. The Insert key keeps its Shift and pastes; on keypad 0
  // with Num Lock on, Shift is used up in reversing Num Lock and is cleared before the key is
  // looked up, which leaves a plain Ins. The Ctrl+V row has the scancode of the period key, where
  // Dvorak puts V.
  expectCases({
      {"Shift+Ins pastes", keyDown(SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_LSHIFT), EventKind::Paste},
      {"Ctrl+V by keycode", keyDown(SDL_SCANCODE_PERIOD, SDLK_v, KMOD_RCTRL), EventKind::Paste},
      {"Shift+keypad 0 with Num Lock is Ins, no paste", keyDown(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM | KMOD_LSHIFT),
       EventKind::Keys, {ext(scan::Ins)}},
  });
  // In order: the digit 4, the euro sign, ä, a CR LF pair and a lead byte with nothing after it.
  // The pair must come out as one Enter, which leaves three keys and two refusals.
  const PastedKeys pasted = pastedKeys("4\xE2\x82\xAC\xC3\xA4\r\n\xC3");
  // Comparing the descriptions instead of the vectors makes a failure show readable key codes.
  EXPECT_EQ(describe(pasted.keys), describe({ord('4'), ord(0x84), ord(kEnter)}));
  EXPECT_EQ(pasted.refused, 2) << "the euro sign and the broken sequence beep";
  EXPECT_TRUE(pastedKeys("").keys.empty());
}

// SDL reports the character of an Alt+letter press as text too; the PC has the
// Alt key alone.
TEST(KeyMapping, TextOfAnAltPressIsNotTypedAgain) {
  // One mapper serves the whole test, since the remembered time of the last Alt press is what is
  // being tested. Reordering the calls changes what they prove.
  EventMapper mapper;
  const EventEffect press = mapper.map(keyDown(SDL_SCANCODE_X, SDLK_x, KMOD_LALT, false, 1000));
  // Stops the test here if the press gave no key, as keys[0] would then be just a default entry.
  ASSERT_EQ(press.count, 1u);
  EXPECT_EQ(press.keys[0], ext(0x2D)) << "got " << describe({press.keys[0]});
  // 0 ms after the press, within the limit of 5, so the text is dropped and the remembered press
  // is cleared with it.
  EXPECT_EQ(mapper.map(textInput("x", 1000)).kind, EventKind::Nothing);
  // At 1001 the text is still within 5 ms of the press, yet it is typed: one press swallows one
  // text, not everything inside the time limit.
  EXPECT_EQ(mapper.map(textInput("y", 1001)).count, 1u) << "the next text is typed";
  mapper.map(keyDown(SDL_SCANCODE_X, SDLK_x, KMOD_LALT, false, 2000));
  // 2500 - 2000 = 500 ms, far over the limit, so this text cannot belong to the press.
  EXPECT_EQ(mapper.map(textInput("x", 2500)).count, 1u) << "a later text is typed";
  mapper.map(keyDown(SDL_SCANCODE_X, SDLK_x, KMOD_LALT, false, 3000));
  // Any key press first forgets the earlier Alt press, and a plain letter sets no new one. The
  // equal time stamps matter: by time alone, the text below would be dropped.
  mapper.map(keyDown(SDL_SCANCODE_A, SDLK_a, KMOD_NONE, false, 3000));
  EXPECT_EQ(mapper.map(textInput("a", 3000)).count, 1u) << "the text of a plain press after it is typed";
}

TEST(KeyMapping, InterruptAndControlKeys) {
  // The AltGr rows pin three readings. Left Ctrl with right Alt counts as neither Ctrl nor Alt, so
  // Q and C give nothing and Left stays plain. Right Alt alone is ignored for letters, but it is a
  // real Alt for named keys, hence 0x9B for Left.
  expectCases({
      {"Ctrl+C", keyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), EventKind::Keys, {ord(kInterrupt)}},
      {"right Ctrl+C", keyDown(SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL), EventKind::Keys, {ord(kInterrupt)}},
      {"Ctrl+Pause (Break)", keyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), EventKind::Keys,
       {ord(kInterrupt)}},
      {"Ctrl+Shift+C is Ctrl+C", keyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LSHIFT), EventKind::Keys,
       {ord(kInterrupt)}},
      {"Pause alone", keyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE), EventKind::Nothing},
      // On a French layout the key labelled C sits where QWERTY has C too, but
      // on Dvorak it is elsewhere: the layout's keycode decides.
      {"Ctrl+C by keycode, not position", keyDown(SDL_SCANCODE_I, SDLK_c, KMOD_LCTRL), EventKind::Keys,
       {ord(kInterrupt)}},
      {"Ctrl+A is a control key", keyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), EventKind::Keys, {ord(0x01)}},
      {"Windows AltGr+Q types @ as text, not Ctrl+Q",
       keyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT), EventKind::Nothing},
      {"Windows AltGr+C is no interrupt", keyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_RALT),
       EventKind::Nothing},
      {"X11 AltGr (right Alt)+Q types @ as text, not Alt+Q", keyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT),
       EventKind::Nothing},
      {"right Alt+Left is Alt+Left", keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_RALT), EventKind::Keys,
       {ext(0x9B)}},
      {"Windows AltGr+Left is plain Left", keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL | KMOD_RALT),
       EventKind::Keys, {ext(scan::Left)}},
  });
}

// A press gives a navigation key only when Num Lock and Shift are both on or both off; otherwise
// the character is left to the text event. The two keypad 7 rows with Num Lock on belong together:
// nothing from the press, one key from the text. Keypad 5 gives nothing either way, because it has
// no navigation meaning. Ctrl survives the translation, so Ctrl+6 becomes Ctrl+Right.
TEST(KeyMapping, KeypadDigitsArriveOnce) {
  // With Num Lock on the digit comes as text input as well as a key press.
  expectCases({
      {"keypad 7 press, Num Lock on", keyDown(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), EventKind::Nothing},
      {"keypad 7 text, Num Lock on", textInput("7"), EventKind::Keys, {ord('7')}},
      {"keypad 5 press, Num Lock on", keyDown(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM), EventKind::Nothing},
      {"keypad point press, Num Lock on", keyDown(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM),
       EventKind::Nothing},
      {"keypad 7, Num Lock off: Home", keyDown(SDL_SCANCODE_KP_7, SDLK_KP_7), EventKind::Keys,
       {ext(scan::Home)}},
      {"keypad 4, Num Lock off: Left", keyDown(SDL_SCANCODE_KP_4, SDLK_KP_4), EventKind::Keys,
       {ext(scan::Left)}},
      {"keypad 0, Num Lock off: Ins", keyDown(SDL_SCANCODE_KP_0, SDLK_KP_0), EventKind::Keys,
       {ext(scan::Ins)}},
      {"keypad point, Num Lock off: Del", keyDown(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), EventKind::Keys,
       {ext(scan::Del)}},
      {"Ctrl+keypad 6, Num Lock off: Ctrl+Right", keyDown(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_LCTRL),
       EventKind::Keys, {ext(scan::CtrlRight)}},
      {"Shift+keypad 1 with Num Lock: End", keyDown(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM | KMOD_LSHIFT),
       EventKind::Keys, {ext(scan::End)}},
      {"keypad 5, Num Lock off: nothing", keyDown(SDL_SCANCODE_KP_5, SDLK_KP_5), EventKind::Nothing},
  });
}

TEST(KeyMapping, WindowKeysAreSwallowed) {
  // These keys are caught before the lookup of game keys, so the rows also demand an empty key
  // list. A repeat of a toggle key must end as Nothing and not fall through, or holding F11 would
  // send F11 to the game. Right Alt counts here as well, as long as left Ctrl is not down with it.
  expectCases({
      {"Alt+Enter", keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), EventKind::ToggleFullscreen},
      {"Alt+keypad Enter", keyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT),
       EventKind::ToggleFullscreen},
      {"F11", keyDown(SDL_SCANCODE_F11, SDLK_F11), EventKind::ToggleFullscreen},
      {"held F11 toggles once", keyDown(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, true), EventKind::Nothing},
      {"held Alt+Enter toggles once", keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true),
       EventKind::Nothing},
      {"Alt+F4", keyDown(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT), EventKind::Quit},
  });
}

TEST(KeyMapping, WindowAndProgramEvents) {
  // The two renderer resets must stay apart: lost target contents need only a redraw, while a
  // device reset also takes the textures. A key release gives nothing, so a key acts once, on its
  // press.
  expectCases({
      {"quit (close button, SIGINT, SIGTERM)", ofType(SDL_QUIT), EventKind::Quit},
      {"window close", windowEvent(SDL_WINDOWEVENT_CLOSE), EventKind::Quit},
      {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), EventKind::Redraw},
      {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), EventKind::Redraw},
      {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), EventKind::Nothing},
      {"render targets reset", ofType(SDL_RENDER_TARGETS_RESET), EventKind::Redraw},
      {"render device reset", ofType(SDL_RENDER_DEVICE_RESET), EventKind::RendererReset},
      {"key release", ofType(SDL_KEYUP), EventKind::Nothing},
      {"mouse button", ofType(SDL_MOUSEBUTTONDOWN), EventKind::Nothing},
  });
}

}  // namespace
}  // namespace spiel
