// The Host of a game on a web page. The game's blocking calls become sleeps
// of the page's script (the build suspends the WebAssembly stack), so the
// browser runs its event loop in between and no frame or timer is pending
// while the game waits for a key.
#include "host/web/web_host.h"

#include <emscripten.h>
#include <emscripten/console.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "host/beep_tone.h"
#include "host/changed_area.h"
#include "host/viewport.h"
#include "host/web/key_mapping.h"
#include "host/web/page_bridge.h"
#include "screen/cp437.h"

namespace spiel {
namespace {

constexpr int64_t kNanosPerMilli = 1'000'000;

int64_t nowNanos() { return static_cast<int64_t>(std::llround(emscripten_get_now() * 1e6)); }

// 0xAABBGGRR from 0xAARRGGBB: RGBA bytes in memory on a little-endian machine,
// as ImageData wants them.
std::array<uint32_t, 16> rgbaPalette(const Display& d) {
  std::array<uint32_t, 16> colours = argbPalette(d);
  for (uint32_t& c : colours) c = (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF);
  return colours;
}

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
  const PageVersion version = pageVersion(display);
  const PageChange change = !shown_ || *shown_ != version ? PageChange::Changed : PageChange::Still;
  if (auto late = clock_.lateWakeTime(nowNanos(), change); late && pending_.empty()) {
    spiel_web_wait_for(static_cast<int>((*late - nowNanos() + kNanosPerMilli - 1) / kNanosPerMilli));
  }
  const int64_t now = nowNanos();
  const int64_t showAt = clock_.nextShowTime(now);
  if (showAt > now) {
    emscripten_sleep(static_cast<unsigned>((showAt - now + kNanosPerMilli - 1) / kNanosPerMilli));
  }
  takeKeys(keys);
  // An unchanged page is not drawn again, but its frame passes all the same.
  if (change == PageChange::Changed) {
    show(display);
  } else {
    clock_.shown(nowNanos(), PageChange::Still);
  }
  followTyping(display);
  showAnswerRow(display);
  announceSettled(display);
  return true;
}

bool WebHost::waitForKeys(const Display& display, KeyQueue& keys) {
  if (!shown_ || *shown_ != pageVersion(display)) show(display);
  followTyping(display);
  showAnswerRow(display);
  announce(display);
  while (pending_.empty()) spiel_web_wait();
  takeKeys(keys);
  return true;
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
  show(last);
  followTyping(last);
  showAnswerRow(last);
  announce(last);
  ended_ = true;
}

void WebHost::awaitNewGame() {
  spiel_web_await_new_game();
  dayClock_.restart();
  pending_.clear();
  ended_ = false;
  shown_.reset();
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
  pending_.insert(pending_.end(), effect.keys.begin(), effect.keys.end());
  confirmHeldKeys(effect.keys);
  for (int i = 0; i < effect.refused; ++i) beep();
  spiel_web_wake();
}

void WebHost::takeKeys(KeyQueue& keys) {
  keys.insert(keys.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void WebHost::show(const Display& d) {
  rgba_.resize(static_cast<size_t>(d.width) * static_cast<size_t>(d.height));
  renderPage(d, rgbaPalette(d), rgba_.data(), d.width);
  // Only the part that changed is drawn again: during a spin a light panel
  // rather than the whole picture, which a slow phone could not draw in time.
  PixelArea area{0, 0, d.width, d.height};
  if (drawnWidth_ == d.width && drawn_.size() == rgba_.size()) {
    area = changedArea(drawn_.data(), rgba_.data(), d.width, d.height);
  }
  if (!area.empty()) spiel_web_show(rgba_.data(), d.width, d.height, area.x, area.y, area.width, area.height);
  std::swap(drawn_, rgba_);
  drawnWidth_ = d.width;
  clock_.shown(nowNanos(), PageChange::Changed);
  shown_ = pageVersion(d);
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
