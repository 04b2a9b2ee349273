// The Host of a game in an SDL2 window: pages on a 60 Hz frame clock, keys
// from the player's own layout, the beep through the audio queue.
#include "host/window/window_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "host/window/beeper.h"
#include "host/frame_clock.h"
#include "host/window/key_mapping.h"
#include "host/local_clock.h"
#include "host/window/page_image.h"
#include "host/window/presenter.h"
#include "host/window/viewport.h"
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

class WindowHost final : public Host {
 public:
  WindowHost(SDL_Window* window, std::unique_ptr<Presenter> presenter)
      : window_(window), presenter_(std::move(presenter)), beeper_(std::in_place) {}
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost() override { close(); }

  bool present(const Display& display, KeyQueue& keys) override {
    if (closed_) return false;
    const int64_t now = steadyNanos();
    const int64_t showAt = clock_.nextShowTime(now);
    if (showAt > now) sleepUntil(showAt);
    pumpEvents(keys);
    if (closed_) return false;
    show(display);
    return true;
  }

  bool waitForKeys(const Display& display, KeyQueue& keys) override {
    if (closed_) return false;
    const size_t before = keys.size();
    pumpEvents(keys);
    while (!closed_ && keys.size() == before) {
      if (needsRedraw_ || !shown_ || *shown_ != pageVersion(display)) show(display);
      SDL_Event event;
      if (SDL_WaitEvent(&event) == 0) {
        // The event source has failed; no key can come any more.
        closed_ = true;
        break;
      }
      handle(event, keys);
      pumpEvents(keys);
    }
    return !closed_;
  }

  void beep() override {
    if (beeper_) beeper_->beep();
  }

  TimeOfDay timeOfDay() override { return localTimeOfDay(); }

  void end(const Display&) override { close(); }

 private:
  void show(const Display& display) {
    presenter_->show(display);
    clock_.shown(steadyNanos());
    shown_ = pageVersion(display);
    needsRedraw_ = false;
  }

  void pumpEvents(KeyQueue& keys) {
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event) != 0) handle(event, keys);
  }

  void handle(const SDL_Event& event, KeyQueue& keys) {
    const EventEffect effect = mapEvent(event);
    switch (effect.kind) {
      case EventKind::Keys:
        keys.insert(keys.end(), effect.keys.begin(),
                    effect.keys.begin() + static_cast<ptrdiff_t>(effect.count));
        for (int i = 0; i < effect.refused; ++i) beep();
        break;
      case EventKind::ToggleFullscreen: toggleFullscreen(); break;
      case EventKind::Quit: closed_ = true; break;
      case EventKind::Redraw: needsRedraw_ = true; break;
      case EventKind::RendererReset:
        presenter_->rendererReset();
        needsRedraw_ = true;
        break;
      case EventKind::Nothing: break;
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
    needsRedraw_ = true;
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
  std::unique_ptr<Presenter> presenter_;
  std::optional<Beeper> beeper_;
  FrameClock clock_;
  std::optional<PageVersion> shown_;
  bool closed_ = false;
  bool needsRedraw_ = false;
  bool fullscreen_ = false;
  Size windowed_;
};

bool displayAvailable() {
#if defined(__unix__) && !defined(__APPLE__)
  // Without an X or Wayland display SDL might take over the console itself;
  // a player on a text console gets the terminal host instead.
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
         std::getenv("SDL_VIDEODRIVER") != nullptr;
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<Host> openWindowHost() {
  if (!displayAvailable()) return nullptr;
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
  // Only video and its events: the joystick and game controller subsystems
  // would turn the wait for a key into polling.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;

  SDL_Rect usable{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 640, 480};
  const Size size = initialWindowSize(Size{usable.w, usable.h});
  SDL_Window* window = SDL_CreateWindow("Spielautomat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.width, size.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 240);
  auto presenter = Presenter::create(window);
  if (!presenter) {
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  for (const SDL_EventType type : kIgnoredEvents) SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  return std::make_unique<WindowHost>(window, std::move(presenter));
}

}  // namespace spiel
