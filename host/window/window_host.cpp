// The Host of a game in an SDL2 window: pages on a 60 Hz frame clock, keys
// from the player's own layout, the beep through the audio queue.
#include "host/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <thread>

#include "host/display_probe.h"
#include "host/host_time.h"
#include "host/paced_presenter.h"
#include "host/window/beeper.h"
#include "host/window/desktop_video.h"
#include "host/window/end_screen.h"
#include "host/window/key_mapping.h"
#include "host/page_image.h"
#include "host/window/presenter.h"
#include "host/window/quiet_stderr.h"
#include "host/window/renderer_choice.h"
#include "host/window/shown_page.h"
#include "host/viewport.h"
#include "host/window/window_size.h"
#include "host/window/x11_errors.h"

namespace spiel {
namespace {

// Events that never matter to the game: ignoring them keeps the wait for a
// key asleep while the mouse moves over the window.
constexpr SDL_EventType kIgnoredEvents[] = {
    SDL_KEYUP,        SDL_TEXTEDITING,  SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN,
    SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,  SDL_FINGERDOWN,  SDL_FINGERUP,
    SDL_FINGERMOTION, SDL_DROPFILE,     SDL_DROPTEXT,    SDL_DROPBEGIN,
    SDL_DROPCOMPLETE,
};

// While a page is due after a failed show, waits for events end this often
// to try again.
constexpr uint32_t kRetryMilliseconds = 100;

class WindowHost final : public Host, private PacedPlatform {
 public:
  WindowHost(RenderedWindow opened, ReseedClock dayClock, HostTime* time, HostSettings settings)
      : settings_(settings),
        window_(opened.window),
        presenter_(std::in_place, opened.renderer),
        beeper_(std::in_place),
        time_(time != nullptr ? *time : machineTime_),
        dayClock_(std::move(dayClock)) {}
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost() override { close(); }

  bool present(const Display& display, KeyQueue& keys) override {
    return !closed_ && pacing_.present(display, keys);
  }
  bool hold(const Display& display, int ticks, KeyQueue& keys) override {
    return !closed_ && pacing_.hold(display, ticks, keys);
  }
  bool waitForKeys(const Display& display, KeyQueue& keys) override {
    return !closed_ && pacing_.waitForKeys(display, keys);
  }

  void beep() override {
    if (beeper_) beeper_->beep();
  }

  TimeOfDay timeOfDay() override { return dayClock_.read(); }

  void end(const Display& last, StopReason why) override {
    // After Ctrl+C the player has already answered the last screen with a key.
    if (!closed_ && why == StopReason::Ended) holdLastScreen(last);
    close();
  }

 private:
  HostTime& time() override { return time_; }
  bool calm() override { return settings_.calm; }
  void anotherPage() override {
    if (presenter_) presenter_->rendererReset();  // its textures hold the other page's picture
    page_.lose();
  }

  bool wait(const Display& display, WaitFor what, std::optional<int64_t> deadline, KeyQueue& keys) override {
    if (what == WaitFor::Tick) {
      // Nothing the player does is wanted before the page's tick: one sleep, then the events.
      if (deadline) {
        const int64_t blocking = time_.block(std::max<int64_t>(0, *deadline - time_.now()));
        if (blocking > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(blocking));
      }
      pumpEvents(keys);
      return !closed_;
    }
    const size_t before = keys.size();
    pumpEvents(keys);
    for (;;) {
      if (closed_) return false;
      if (what == WaitFor::Key && keys.size() > before) return true;
      const int64_t now = time_.now();
      if (deadline && now >= *deadline) return true;
      // The page is shown before a wait for a key, and in any wait again
      // when the window lost it; while a show fails, the wait ends now and
      // then to try again.
      const bool redraw = what == WaitFor::Key ? page_.due(pageVersion(display)) : page_.lost();
      if (redraw) show(display);
      std::optional<int64_t> until = deadline;
      if (redraw && page_.lost()) {
        const int64_t retry = now + int64_t{kRetryMilliseconds} * 1'000'000;
        if (!until || retry < *until) until = retry;
      }
      const int64_t blocking = time_.block(until ? std::max<int64_t>(0, *until - now) : -1);
      SDL_Event event;
      const int got = blocking < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, blockingMilliseconds(blocking));
      if (got != 0) {
        handle(event, keys);
      } else if (blocking < 0) {
        // The event source has failed; no key can come any more.
        closed_ = true;
      }
      pumpEvents(keys);
    }
  }

  bool draw(const Display& display) override {
    if (page_.due(pageVersion(display))) show(display);
    return !closed_;
  }

  // After the end a fullscreen window, which has no title bar, shows the hint with the page.
  void show(const Display& display) {
    const bool hint = holding_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    page_.showed(pageVersion(display), presenter_->show(display, hint));
  }

  // The last screen stays until the player answers it with a key or a click,
  // or closes the window; a display that goes away ends it too.
  void holdLastScreen(const Display& last) {
    const int64_t end = time_.now();
    // Keys pressed while the last screen was being drawn were meant for the
    // game; those still on their way are told by the time they come.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_ENABLE);
    SDL_SetWindowTitle(window_, kEndScreenTitle);
    endQuietlyWhenTheDisplayBreaks();
    holding_ = true;
    show(last);
    for (;;) {
      const bool due = page_.due(pageVersion(last));
      if (due) show(last);
      const int64_t blocking = time_.block(due ? int64_t{kRetryMilliseconds} * 1'000'000 : -1);
      SDL_Event event;
      const int got =
          blocking < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, blockingMilliseconds(blocking));
      if (got == 0) {
        if (blocking >= 0) continue;
        return;  // the event source has failed: nobody can answer any more
      }
      // Everything that has come, before the next block.
      do {
        if (endsLastScreen(event, time_.now() - end)) return;
        actOnWindow(EventMapper{}.map(event).kind);
      } while (SDL_PollEvent(&event) != 0);
    }
  }

  void pumpEvents(KeyQueue& keys) {
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event) != 0) handle(event, keys);
  }

  void handle(const SDL_Event& event, KeyQueue& keys) {
    const EventEffect effect = events_.map(event);
    switch (effect.kind) {
      case EventKind::Keys:
        keys.insert(keys.end(), effect.keys.begin(),
                    effect.keys.begin() + static_cast<ptrdiff_t>(effect.count));
        for (int i = 0; i < effect.refused; ++i) beep();
        break;
      case EventKind::Paste: paste(keys); break;
      case EventKind::Quit: closed_ = true; break;
      default: actOnWindow(effect.kind); break;
    }
  }

  void paste(KeyQueue& keys) {
    char* text = SDL_GetClipboardText();  // an empty string when there is none
    const PastedKeys pasted = pastedKeys(text != nullptr ? text : "");
    SDL_free(text);
    keys.insert(keys.end(), pasted.keys.begin(), pasted.keys.end());
    for (int i = 0; i < pasted.refused; ++i) beep();
  }

  // The requests to the window itself, the same during the game and after it.
  void actOnWindow(EventKind kind) {
    switch (kind) {
      case EventKind::ToggleFullscreen: toggleFullscreen(); break;
      case EventKind::Redraw: page_.lose(); break;
      case EventKind::RendererReset:
        presenter_->rendererReset();
        page_.lose();
        break;
      default: break;
    }
  }

  void toggleFullscreen() {
    if (!fullscreen_) {
      SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
      fullscreen_ = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    } else if (SDL_SetWindowFullscreen(window_, 0) == 0) {
      fullscreen_ = false;
      // Some window managers keep the desktop's size for the window.
      if (windowed_.width > 0) SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    }
    page_.lose();
  }

  void close() {
    closed_ = true;
    if (window_ == nullptr) return;
    beeper_.reset();
    presenter_.reset();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
  }

  HostSettings settings_;
  SDL_Window* window_;
  std::optional<Presenter> presenter_;
  std::optional<Beeper> beeper_;
  SteadyTime machineTime_;
  HostTime& time_;  // the machine's, or a test's
  PacedPresenter pacing_{*this};
  ReseedClock dayClock_;
  ShownPage page_;
  EventMapper events_;
  bool closed_ = false;
  bool holding_ = false;  // the last screen waits for its key
  bool fullscreen_ = false;
  Size windowed_;
};

}  // namespace

std::unique_ptr<Host> openWindowHost(ReseedClock dayClock, HostTime* time, HostSettings settings) {
  // Without an X or Wayland display SDL might take over the console itself;
  // a player on a text console gets the terminal host instead.
  if (!displayAnswers()) return nullptr;
  SDL_SetHint(SDL_HINT_APP_NAME, "Spielautomat");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // A game in a window on the desktop: leave the compositor on.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // When the software renderer is used, it draws straight into the window's
  // shared-memory image; otherwise SDL would open a trial OpenGL context to
  // decide, which costs tens of milliseconds and megabytes at the start.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL's wake-up event can still be on its way when the window is destroyed.
  ignoreXErrorsOfEventsForGoneWindows();
  RenderedWindow opened;
  {
    // Trying the drivers and renderers: what they say about a display that
    // is not there or a missing runtime directory is not for the player.
    const QuietStandardError quiet;
    // Only video and its events: the joystick and game controller subsystems
    // would turn the wait for a key into polling.
    if (!initDesktopVideo()) return nullptr;
    SDL_Rect usable{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 640, 480};
    opened = openRenderedWindow("Spielautomat", initialWindowSize(Size{usable.w, usable.h}),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (opened.window == nullptr) {
      SDL_Quit();
      return nullptr;
    }
    // Another client may destroy the window (a session's clean-up, xdotool).
    watchForTheWindowsDestruction(opened.window);
    SDL_SetWindowMinimumSize(opened.window, 320, 240);
    SDL_ShowWindow(opened.window);
    for (const SDL_EventType type : kIgnoredEvents) SDL_EventState(type, SDL_IGNORE);
    SDL_StartTextInput();
  }
  return std::make_unique<WindowHost>(opened, std::move(dayClock), time, settings);
}

}  // namespace spiel
