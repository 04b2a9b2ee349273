// Plays the game on a web page: the page on a canvas, keys from the page's
// keyboard events and text field, pacing on the browser's clock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/clock_readings.h"
#include "host/frame_clock.h"
#include "host/page_image.h"
#include "screen/host.h"

struct EmscriptenKeyboardEvent;

namespace spiel {

struct KeyEffect;

class WebHost final : public Host {
 public:
  WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  ~WebHost() override;

  bool present(const Display& display, KeyQueue& keys) override;
  bool waitForKeys(const Display& display, KeyQueue& keys) override;
  void beep() override;
  TimeOfDay timeOfDay() override;
  void end(const Display& last, StopReason) override;

  // After the end: the last screen stays until the player asks for a new game.
  void awaitNewGame();

  // From the page's event handlers, while the game sleeps or waits.
  bool keyDown(const EmscriptenKeyboardEvent& event);
  void textInserted();

 private:
  void show(const Display& display);
  static std::u32string readableRow(const Display& display, int row);
  void announce(const Display& display);
  void announceSettled(const Display& display);
  void followTyping(const Display& display);
  void showAnswerRow(const Display& display);
  void announceRow(int row, std::u32string text);
  void announceAnswer(int row, std::u32string line);
  void takeKeys(KeyQueue& keys);
  void queue(const KeyEffect& effect);

  FrameClock clock_;
  ReseedClock dayClock_;  // the page's ?clock= readings, else the local time
  std::vector<int16_t> beepTone_;
  int beepRate_ = 0;
  KeyQueue pending_;
  bool ended_ = false;
  std::optional<PageVersion> shown_;  // what the page shows now, to skip drawing it again
  std::vector<uint32_t> rgba_;
  std::vector<uint32_t> drawn_;  // the picture the page shows, to draw only what changed
  int drawnWidth_ = 0;
  uint64_t announcedCells_ = ~uint64_t{0};
  std::vector<std::u32string> announcedRows_ = std::vector<std::u32string>(kRows);
  std::vector<std::u32string> presentedRows_ = std::vector<std::u32string>(kRows);
  // What the rows' texts depend on, at the last present and once every row
  // has stood for a present and been read: until it changes again, presents
  // have nothing new to read.
  struct RowsState {
    uint64_t cellVersion = ~uint64_t{0};
    bool typing = false;
    int cursorRow = 0;
    friend bool operator==(const RowsState&, const RowsState&) = default;
  };
  RowsState presentedState_, settledState_;
  int typedRow_ = 0;  // the row of the line being typed, 0 when none is
  std::u32string typedLine_;
  std::u32string answerRow_;  // what the answer row shows, and its cursor column
  int answerCursor_ = -1;
  // Where the page puts the inserted text's kind and characters.
  std::array<char, 32> inputType_{};
  std::array<char32_t, 1024> inserted_{};
};

}  // namespace spiel
