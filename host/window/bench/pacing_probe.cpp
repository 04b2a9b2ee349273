// Plays one round in the real window and measures its rhythm: the time from
// the start to the first prompt, the intervals between presents during the
// spin, the length of the repayment window, and the CPU the process uses in
// both. Answers the prompts itself. With an argument, types an x that many
// seconds into the repayment window, as a player would (it does not repay).
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "game/round.h"
#include "host/window/window_host.h"

namespace spiel {
namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// CPU time of the whole process, all its threads (the renderer's too), in ms.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool rowStartsWith(const Display& d, int row, std::string_view cp437) {
  for (size_t i = 0; i < cp437.size(); ++i) {
    const CellChar& c = d.cell(row, static_cast<int>(i) + 1);
    if (!c.shows || c.ch != static_cast<uint8_t>(cp437[i])) return false;
  }
  return true;
}

bool anyTextInRows(const Display& d, int first, int last) {
  for (int r = first; r <= last; ++r) {
    for (int c = 1; c <= d.columns(); ++c) {
      if (d.cell(r, c).shows && d.cell(r, c).ch != ' ') return true;
    }
  }
  return false;
}

struct Present {
  Clock::time_point at;
  double cpuMs;
  bool spinOver;     // some text of the dialogue after the spin shows
  bool repayNotice;  // row 3 holds the repayment notice
  bool continuePrompt;
};

// SDL's timer thread types the key, so that it comes while the host sleeps.
uint32_t typeX(uint32_t, void*) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.timestamp = SDL_GetTicks();
  text.text.text[0] = 'x';
  SDL_PushEvent(&text);
  return 0;
}

class ProbeHost final : public Host {
 public:
  std::optional<double> keyAfterSeconds;
  ProbeHost(Host& inner, Clock::time_point start) : inner_(inner), start_(start), opened_(Clock::now()) {}

  bool present(const Display& d, KeyQueue& keys) override {
    const bool ok = inner_.present(d, keys);
    if (keyAfterSeconds && !keyPlanned_ && rowStartsWith(d, 3, "Falls Sie einen Kredit")) {
      keyPlanned_ = true;
      SDL_AddTimer(static_cast<uint32_t>(*keyAfterSeconds * 1000), typeX, nullptr);
    }
    presents_.push_back(Present{Clock::now(), processCpuMs(), anyTextInRows(d, 1, 8),
                                rowStartsWith(d, 3, "Falls Sie einen Kredit"),
                                rowStartsWith(d, 1, "M\x94" "chten Sie weitermachen")});
    return ok;
  }

  // Each tick of a still page counts as a present of it, when its stretch ends.
  bool hold(const Display& d, int ticks, KeyQueue& keys) override {
    const bool ok = inner_.hold(d, ticks, keys);
    for (int tick = 0; tick < ticks; ++tick) {
      presents_.push_back(Present{Clock::now(), processCpuMs(), anyTextInRows(d, 1, 8),
                                  rowStartsWith(d, 3, "Falls Sie einen Kredit"),
                                  rowStartsWith(d, 1, "M\x94" "chten Sie weitermachen")});
    }
    return ok;
  }

  bool waitForKeys(const Display& d, KeyQueue& keys) override {
    if (!firstPrompt_) {
      firstPrompt_ = Clock::now();
      presentsBeforePrompt_ = presents_.size();
    }
    std::string_view answer = "0\r";  // the quiz or a loan amount
    if (d.mode() == DisplayMode::Text) answer = "40\r";
    else if (rowStartsWith(d, 1, "M\x94" "chten Sie weitermachen")) answer = "n\r";
    else if (rowStartsWith(d, 4, "M\x94" "chten Sie einen Kredit")) answer = "x\r";
    for (const char c : answer) keys.push_back(Key::ordinary(static_cast<uint8_t>(c)));
    return true;
  }

  void beep() override { inner_.beep(); }
  TimeOfDay timeOfDay() override {
    if (spinStart_ == 0) spinStart_ = presents_.size();
    return inner_.timeOfDay();
  }
  void end(const Display& last, StopReason why) override {
    // The window would hold the last screen for a reader; the probe has none.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    inner_.end(last, why);
  }

  void report() const {
    if (firstPrompt_) {
      std::printf("first prompt shown after %.1f ms (window open after %.1f ms, then %zu presents)\n",
                  msBetween(start_, *firstPrompt_), msBetween(start_, opened_), presentsBeforePrompt_);
    }
    std::vector<double> spin;
    size_t spinEnd = spinStart_;
    for (size_t i = spinStart_ + 1; i < presents_.size() && !presents_[i].spinOver; ++i) {
      spin.push_back(msBetween(presents_[i - 1].at, presents_[i].at));
      spinEnd = i;
    }
    if (!spin.empty()) {
      std::vector<double> sorted = spin;
      std::sort(sorted.begin(), sorted.end());
      const auto pick = [&](double q) { return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))]; };
      double total = 0;
      for (const double v : spin) total += v;
      std::printf("spin: %zu presents in %.0f ms; interval median %.2f ms, 10%% %.2f ms, 90%% %.2f ms, max %.2f ms\n",
                  spin.size() + 1, total, pick(0.5), pick(0.1), pick(0.9), sorted.back());
      reportCpu("spin", presents_[spinStart_], presents_[spinEnd]);
    }
    const auto notice = std::find_if(presents_.begin(), presents_.end(), [](const Present& p) { return p.repayNotice; });
    const auto prompt = std::find_if(notice, presents_.end(), [](const Present& p) { return p.continuePrompt; });
    if (notice != presents_.end() && prompt != presents_.end()) {
      const double ms = msBetween(notice->at, prompt->at);
      std::printf("repayment window: %.0f ms = %.1f frames of 60 Hz (%td presents)\n", ms, ms * 60 / 1000,
                  prompt - notice);
      reportCpu("repayment window", *notice, *prompt);
    }
  }

 private:
  static void reportCpu(const char* what, const Present& from, const Present& to) {
    std::printf("CPU during the %s: %.1f %% of a core\n", what,
                (to.cpuMs - from.cpuMs) * 100 / msBetween(from.at, to.at));
  }

  Host& inner_;
  Clock::time_point start_;
  Clock::time_point opened_;
  std::optional<Clock::time_point> firstPrompt_;
  size_t spinStart_ = 0;
  size_t presentsBeforePrompt_ = 0;
  std::vector<Present> presents_;
  bool keyPlanned_ = false;
};

}  // namespace
}  // namespace spiel

int main(int argc, char** argv) {
  const auto start = spiel::Clock::now();
  auto window = spiel::openWindowHost(spiel::ReseedClock{});
  if (!window) {
    std::fputs("pacing_probe: no window\n", stderr);
    return 1;
  }
  // The host's one window has one of the first ids (a second when a renderer
  // was tried and dropped).
  for (uint32_t id = 1; id <= 4; ++id) {
    SDL_RendererInfo info{};
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w != nullptr && SDL_GetRendererInfo(SDL_GetRenderer(w), &info) == 0) std::printf("renderer: %s\n", info.name);
  }
  spiel::ProbeHost probe(*window, start);
  if (argc > 1) probe.keyAfterSeconds = std::atof(argv[1]);
  spiel::runGame(probe);
  probe.report();
  // The most memory the process held, over a whole round.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) std::printf("peak RSS over a round: %s\n", line.c_str() + 6);
  }
  return 0;
}
