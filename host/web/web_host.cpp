// The Host of a game on a web page. The game's blocking calls become sleeps
// of the page's script (the build suspends the WebAssembly stack), so the
// browser runs its event loop in between and no frame or timer is pending
// while the game waits for a key.
#include "host/web/web_host.h"

#include <emscripten.h>
#include <emscripten/console.h>
#include <emscripten/html5.h>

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

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* user) {
  return static_cast<WebHost*>(user)->keyDown(*event) ? EM_TRUE : EM_FALSE;
}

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

// The characters still showing on a row, without the blanks at its end.
std::u32string rowText(const Display& d, int row) {
  std::u32string text;
  for (int column = 1; column <= d.columns(); ++column) {
    text += cp437ToUnicode(d.cell(row, column).shown());
  }
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return text;
}

// The question of a row being typed on: up to its last "?", or the row.
std::u32string promptPart(const std::u32string& text) {
  const size_t mark = text.rfind(U'?');
  return mark == std::u32string::npos ? text : text.substr(0, mark + 1);
}

}  // namespace

WebHost::WebHost() : dayClock_(pageClockReadings()) {
  // The page's own key listeners come first: an Enter during a composition
  // commits the composed text before the game sees the Enter.
  spiel_web_attach(this, onText, inputType_.data(), static_cast<int>(inputType_.size()),
                   inserted_.data(), static_cast<int>(inserted_.size()));
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyDown);
  spiel_web_attach_touch();
  spiel_web_keep_offline();
}

// The page keeps no pointer to a host that is gone.
WebHost::~WebHost() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  spiel_web_detach();
}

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
  typedRow_ = 0;
  answerCursor_ = -1;
}

bool WebHost::keyDown(const EmscriptenKeyboardEvent& event) {
  const KeyEffect effect = mapKeyDown(BrowserKey{event.key, event.ctrlKey != 0, event.altKey != 0,
                                                 event.shiftKey != 0, false, event.repeat != 0});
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
  for (int i = 0; i < effect.refused; ++i) beep();
  spiel_web_wake();
}

void WebHost::takeKeys(KeyQueue& keys) {
  keys.insert(keys.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void WebHost::show(const Display& d) {
  rgba_.resize(static_cast<size_t>(d.width()) * static_cast<size_t>(d.height()));
  renderPage(d, rgbaPalette(d), rgba_.data(), d.width());
  // Only the part that changed is drawn again: during a spin a light panel
  // rather than the whole picture, which a slow phone could not draw in time.
  PixelArea area{0, 0, d.width(), d.height()};
  if (drawnWidth_ == d.width() && drawn_.size() == rgba_.size()) {
    area = changedArea(drawn_.data(), rgba_.data(), d.width(), d.height());
  }
  if (!area.empty()) spiel_web_show(rgba_.data(), d.width(), d.height(), area.x, area.y, area.width, area.height);
  std::swap(drawn_, rgba_);
  drawnWidth_ = d.width();
  clock_.shown(nowNanos(), PageChange::Changed);
  shown_ = pageVersion(d);
}

// The text of a row for the screen reader. The row being typed on counts only
// up to its question, so the typed characters, which the reader echoes
// itself, do not repeat the question.
std::u32string WebHost::readableRow(const Display& d, int row) {
  std::u32string text = rowText(d, row);
  if (d.typing() && row == d.cursor().row) text = promptPart(text);
  return text;
}

// Each row whose text is new goes to the screen reader once, whenever the
// game waits for the player.
void WebHost::announce(const Display& d) {
  if (d.cellVersion() == announcedCells_) return;
  announcedCells_ = d.cellVersion();
  for (int row = 1; row <= kRows; ++row) announceRow(row, readableRow(d, row));
}

// While the game runs, a row is read once it has stood unchanged for one
// present: a line printed item by item is read whole, and a hint the game
// prints again and again (the repayment window) is read while it shows.
void WebHost::announceSettled(const Display& d) {
  const RowsState now{d.cellVersion(), d.typing(), d.cursor().row};
  if (now == settledState_) return;
  // Unchanged since the last present: this pass reads every row that is left.
  if (now == presentedState_) settledState_ = now;
  presentedState_ = now;
  for (int row = 1; row <= kRows; ++row) {
    std::u32string text = readableRow(d, row);
    std::u32string& before = presentedRows_[static_cast<size_t>(row - 1)];
    if (text == before) {
      announceRow(row, text);
    } else {
      before = std::move(text);
    }
  }
}

// The line being typed, as it stood before Enter, is the answer: it is read
// once when the typing ends, even when the screen changes at once.
void WebHost::followTyping(const Display& d) {
  if (d.typing() && d.cursor().row >= 1 && d.cursor().row <= kRows) {
    typedRow_ = d.cursor().row;
    typedLine_ = rowText(d, typedRow_);
  } else if (typedRow_ != 0) {
    announceAnswer(typedRow_, std::move(typedLine_));
    typedRow_ = 0;
  }
}

// A typed answer: its question was read when it was asked, so only what
// follows the question is read now; the row counts as read with both.
void WebHost::announceAnswer(int row, std::u32string line) {
  std::u32string& before = announcedRows_[static_cast<size_t>(row - 1)];
  if (line == before) return;
  std::u32string_view said = line;
  const std::u32string asked = promptPart(line);
  if (before == asked) {
    said.remove_prefix(asked.size());
    while (!said.empty() && said.front() == U' ') said.remove_prefix(1);
  }
  if (!said.empty()) spiel_web_announce(said.data(), static_cast<int>(said.size()));
  before = std::move(line);
}

// The cursor's row, large, for screens where the page's text is too small to
// read: the question and the answer as typed.
void WebHost::showAnswerRow(const Display& d) {
  if (d.cursor().row < 1 || d.cursor().row > kRows) return;
  std::u32string text = rowText(d, d.cursor().row);
  const int cursor = d.typing() ? d.cursor().column : 0;
  if (text == answerRow_ && cursor == answerCursor_) return;
  answerRow_ = std::move(text);
  answerCursor_ = cursor;
  spiel_web_answer_row(answerRow_.data(), static_cast<int>(answerRow_.size()), cursor);
}

void WebHost::announceRow(int row, std::u32string text) {
  std::u32string& before = announcedRows_[static_cast<size_t>(row - 1)];
  if (text == before) return;
  before = std::move(text);
  if (!before.empty()) spiel_web_announce(before.data(), static_cast<int>(before.size()));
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
