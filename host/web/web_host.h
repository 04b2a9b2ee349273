// Plays the game on a web page: the page on a canvas, keys from the page's
// keyboard events and text field, pacing on the browser's clock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock_readings.h"
#include "host/paced_presenter.h"
#include "host/web/web_platform.h"
#include "screen/host.h"

namespace spiel {

struct KeyEffect;

class WebHost final : public Host {
 public:
  WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  ~WebHost() override;

  bool present(const Display& display, KeyQueue& keys) override;
  bool hold(const Display& display, int ticks, KeyQueue& keys) override;
  bool waitForKeys(const Display& display, KeyQueue& keys) override;
  void beep() override;
  TimeOfDay timeOfDay() override;
  void describe(std::string_view words) override;
  void end(const Display& last, StopReason) override;

  // After the end: the last screen stays until the player asks for a new game.
  void awaitNewGame();

  // From the page's event handlers, while the game sleeps or waits: the key
  // named in keyName_ with the page's kPageKey* modifiers; whether the browser
  // must not act on it.
  bool keyDown(int modifiers);
  void textInserted();

 private:
  // The page stands as it is from now on, for a while (the repayment window,
  // the pause after an interrupt): announceSettled calls it once a page has
  // stood a present, or at the start of a still stretch.
  void announceHeld(const Display& display);
  static std::u32string readableRow(const Display& display, int row);
  void announce(const Display& display);
  void announceSettled(const Display& display);
  void followTyping(const Display& display);
  void showAnswerRow(const Display& display);
  void announceRow(int row, std::u32string text);
  void announceAnswer(int row, std::u32string line);
  void mirrorTyping(const Display& display);
  void confirmHeldKeys(const std::vector<Key>& keys);
  enum class Voice : uint8_t { Polite, Urgent };
  void say(std::u32string_view text, Voice voice);
  void queue(const KeyEffect& effect);

  PageTime time_;
  WebPlatform platform_{time_};
  PacedPresenter pacing_{platform_};
  ReseedClock dayClock_;  // the page's ?clock= readings, else the local time
  std::vector<int16_t> beepTone_;
  int beepRate_ = 0;
  bool ended_ = false;
  uint64_t announcedCells_ = ~uint64_t{0};
  std::vector<std::u32string> announcedRows_ = std::vector<std::u32string>(kRows);
  std::vector<std::u32string> presentedRows_ = std::vector<std::u32string>(kRows);
  // What the rows' texts depend on, at the last present and once every row
  // has stood for a present and been read: until it changes again, presents
  // have nothing new to read.
  struct RowsState {
    uint64_t cellVersion = ~uint64_t{0};
    uint64_t pictureVersion = ~uint64_t{0};
    bool typing = false;
    int cursorRow = 0;
    friend bool operator==(const RowsState&, const RowsState&) = default;
  };
  RowsState presentedState_, settledState_;
  bool held_ = false;  // the page holds since it was last read (announceHeld)
  int typedRow_ = 0;  // the row of the line being typed, 0 when none is
  std::u32string typedLine_;
  std::u32string answerRow_;  // what the answer row shows, and its cursor column
  int answerCursor_ = -1;
  struct TypedLine {
    std::u32string text;
    int caret = -1;  // where the cursor stands in `text`; -1 while nothing is typed
    friend bool operator==(const TypedLine&, const TypedLine&) = default;
  };
  std::optional<TypedLine> typedShown_;  // what the text field holds of the typed line
  // Where the page puts a key's KeyboardEvent.key, and the inserted text's
  // kind and characters.
  std::array<char, 32> keyName_{};
  std::array<char, 32> inputType_{};
  std::array<char32_t, 1024> inserted_{};
};

}  // namespace spiel
