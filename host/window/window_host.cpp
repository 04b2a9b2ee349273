// The Host of a game in an SDL2 window: pages on a 60 Hz frame clock, keys
// from the player's own layout, the beep through the audio queue.
#include "host/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "host/display_probe.h"
#include "host/frame_clock.h"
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

using SteadyClock = std::chrono::steady_clock;

int64_t steadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch())
      .count();
}

void sleepUntil(int64_t nanos) {
  std::this_thread::sleep_until(SteadyClock::time_point(std::chrono::nanoseconds(nanos)));
}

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

class WindowHost final : public Host {
 public:
  WindowHost(RenderedWindow opened, ReseedClock dayClock)
      : window_(opened.window),
        presenter_(std::in_place, opened.renderer),
        beeper_(std::in_place),
        dayClock_(std::move(dayClock)) {}
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost() override { close(); }

  bool present(const Display& display, KeyQueue& keys) override {
    if (closed_) return false;
    const PageVersion version = pageVersion(display);
    const PageChange change = page_.due(version) ? PageChange::Changed : PageChange::Still;
    if (auto late = clock_.lateWakeTime(steadyNanos(), change)) awaitKeyOrLoss(version, *late, keys);
    const int64_t now = steadyNanos();
    const int64_t showAt = clock_.nextShowTime(now);
    if (showAt > now) sleepUntil(showAt);
    pumpEvents(keys);
    if (closed_) return false;
    // An unchanged page is not drawn again, but its frame passes all the same.
    if (page_.due(version)) {
      show(display);
    } else {
      clock_.shown(steadyNanos(), PageChange::Still);
    }
    return true;
  }

  bool waitForKeys(const Display& display, KeyQueue& keys) override {
    if (closed_) return false;
    const size_t before = keys.size();
    pumpEvents(keys);
    while (!closed_ && keys.size() == before) {
      if (page_.due(pageVersion(display))) show(display);
      SDL_Event event;
      if (page_.due(pageVersion(display))) {
        if (SDL_WaitEventTimeout(&event, static_cast<int>(kRetryMilliseconds)) != 0) handle(event, keys);
      } else if (SDL_WaitEvent(&event) != 0) {
        handle(event, keys);
      } else {
        // The event source has failed; no key can come any more.
        closed_ = true;
        break;
      }
      pumpEvents(keys);
    }
    return !closed_;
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
  void show(const Display& display) {
    page_.showed(pageVersion(display), presenter_->show(display));
    clock_.shown(steadyNanos(), PageChange::Changed);
  }

  // The late wake-up of a still page: until `deadline`, or sooner when a key
  // comes, the window is closed or its picture was lost.
  void awaitKeyOrLoss(const PageVersion& version, int64_t deadline, KeyQueue& keys) {
    const size_t before = keys.size();
    for (int64_t now = steadyNanos(); now < deadline; now = steadyNanos()) {
      const auto milliseconds = static_cast<int>((deadline - now + 999'999) / 1'000'000);
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, milliseconds) != 0) handle(event, keys);
      if (closed_ || keys.size() > before || page_.due(version)) return;
    }
  }

  // The last screen stays until the player answers it with a key or a click,
  // or closes the window; a display that goes away ends it too.
  void holdLastScreen(const Display& last) {
    // Keys pressed while the last screen was being drawn were meant for the game.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_ENABLE);
    SDL_SetWindowTitle(window_, kEndScreenTitle);
    endQuietlyWhenTheDisplayBreaks();
    show(last);
    for (;;) {
      const bool due = page_.due(pageVersion(last));
      if (due) show(last);
      SDL_Event event;
      const int got = due ? SDL_WaitEventTimeout(&event, static_cast<int>(kRetryMilliseconds)) : SDL_WaitEvent(&event);
      if (got == 0) {
        if (due) continue;
        return;  // the event source has failed: nobody can answer any more
      }
      if (endsLastScreen(event)) return;
      actOnWindow(EventMapper{}.map(event).kind);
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

  SDL_Window* window_;
  std::optional<Presenter> presenter_;
  std::optional<Beeper> beeper_;
  FrameClock clock_;
  ReseedClock dayClock_;
  ShownPage page_;
  EventMapper events_;
  bool closed_ = false;
  bool fullscreen_ = false;
  Size windowed_;
};

}  // namespace

std::unique_ptr<Host> openWindowHost(ReseedClock dayClock) {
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
  return std::make_unique<WindowHost>(opened, std::move(dayClock));
}

}  // namespace spiel
