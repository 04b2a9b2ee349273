// The Host of a game on a web page. The game's blocking calls become sleeps
// of the page's script (the build suspends the WebAssembly stack), so the
// browser runs its event loop in between and no frame or timer is pending
// while the game waits for a key.
#include "host/web/web_host.h"

#include <emscripten.h>
#include <emscripten/console.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "host/beep_tone.h"
#include "host/viewport.h"
#include "host/web/key_mapping.h"
#include "host/web/page_bridge.h"
#include "screen/cp437.h"

namespace spiel {
namespace {

int onKey(void* user, int modifiers) { return static_cast<WebHost*>(user)->keyDown(modifiers) ? 1 : 0; }

void onText(void* user) { static_cast<WebHost*>(user)->textInserted(); }

// The readings of the page's ?clock=; none (the local time) when it is absent
// or malformed, which the browser's console is told.
std::vector<TimeOfDay> pageClockReadings() {
  std::string setting(static_cast<size_t>(std::max(spiel_web_clock_setting(nullptr, 0), 0)), '\0');
  spiel_web_clock_setting(setting.data(), static_cast<int>(setting.size()) + 1);
  if (setting.empty()) return {};
  std::optional<std::vector<TimeOfDay>> readings = parseClockReadings(setting);
  if (!readings) {
    emscripten_console_warn("?clock= must be HH:MM:SS.CC or several of them separated by commas; the local time is used");
    return {};
  }
  return *readings;
}

}  // namespace

WebHost::WebHost() : dayClock_(pageClockReadings()) {
  // The page's key listeners (page_keys.js) hand the game its keys and text.
  spiel_web_attach(this, onKey, keyName_.data(), static_cast<int>(keyName_.size()), onText, inputType_.data(),
                   static_cast<int>(inputType_.size()), inserted_.data(), static_cast<int>(inserted_.size()));
  spiel_web_attach_touch();
  spiel_web_keep_offline();
}

// The page keeps no pointer to a host that is gone.
WebHost::~WebHost() { spiel_web_detach(); }

bool WebHost::present(const Display& display, KeyQueue& keys) {
  const bool there = pacing_.present(display, keys);
  followTyping(display);
  showAnswerRow(display);
  announceSettled(display);
  return there;
}

// The page has stood since its present: its rows are read now, while it stands.
bool WebHost::hold(const Display& display, int ticks, KeyQueue& keys) {
  announceSettled(display);
  return pacing_.hold(display, ticks, keys);
}

bool WebHost::waitForKeys(const Display& display, KeyQueue& keys) {
  followTyping(display);
  showAnswerRow(display);
  announce(display);
  return pacing_.waitForKeys(display, keys);
}

void WebHost::beep() {
  const int rate = spiel_web_sample_rate();
  if (rate <= 0) return;
  if (rate != beepRate_) {
    beepTone_ = beepTone(rate);
    beepRate_ = rate;
  }
  spiel_web_beep(beepTone_.data(), static_cast<int>(beepTone_.size()), rate);
}

TimeOfDay WebHost::timeOfDay() {
  if (std::optional<TimeOfDay> fixed = dayClock_.nextFixed()) return *fixed;
  int t[4] = {};
  spiel_web_local_time(t);
  return TimeOfDay{t[0], t[1], t[2], t[3]};
}

void WebHost::end(const Display& last, StopReason) {
  platform_.draw(last);
  followTyping(last);
  showAnswerRow(last);
  announce(last);
  ended_ = true;
}

void WebHost::awaitNewGame() {
  spiel_web_await_new_game();
  dayClock_.restart();
  platform_.restart();
  ended_ = false;
  announcedCells_ = ~uint64_t{0};
  for (std::u32string& row : announcedRows_) row.clear();
  for (std::u32string& row : presentedRows_) row.clear();
  presentedState_ = settledState_ = RowsState{};
  held_ = false;
  typedRow_ = 0;
  answerCursor_ = -1;
  typedShown_.reset();
}

bool WebHost::keyDown(int modifiers) {
  const std::string_view name(keyName_.data());
  const KeyEffect effect = mapKeyDown(BrowserKey{name, (modifiers & kPageKeyCtrl) != 0, (modifiers & kPageKeyAlt) != 0,
                                                 (modifiers & kPageKeyShift) != 0, (modifiers & kPageKeyAltGraph) != 0,
                                                 (modifiers & kPageKeyRepeat) != 0});
  if (effect.action == KeyAction::ToggleFullscreen) spiel_web_toggle_fullscreen();
  // After the end the other keys belong to the page: Enter or Space on the button.
  if (ended_) return effect.action == KeyAction::ToggleFullscreen;
  queue(effect);
  return effect.preventDefault;
}

void WebHost::textInserted() {
  const auto count = static_cast<size_t>(std::clamp(spiel_web_inserted_count(), 0,
                                                    static_cast<int>(inserted_.size())));
  if (!ended_) queue(mapInsertedText(inputType_.data(), std::u32string_view(inserted_.data(), count)));
}

void WebHost::queue(const KeyEffect& effect) {
  if (effect.action != KeyAction::Keys) return;
  platform_.queue(effect.keys.data(), effect.keys.size());
  confirmHeldKeys(effect.keys);
  for (int i = 0; i < effect.refused; ++i) beep();
}

}  // namespace spiel

extern "C" EMSCRIPTEN_KEEPALIVE void spiel_web_place_picture(int outWidth, int outHeight, int pageWidth,
                                                             int pageHeight, int* out) {
  const spiel::Rect picture = spiel::pictureRect(spiel::Size{outWidth, outHeight});
  const spiel::Size prescaled =
      spiel::integerPrescale(spiel::Size{pageWidth, pageHeight}, spiel::Size{picture.width, picture.height});
  const int placed[] = {picture.x, picture.y, picture.width, picture.height, prescaled.width, prescaled.height};
  std::copy(std::begin(placed), std::end(placed), out);
}
