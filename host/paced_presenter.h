// The pacing of every interactive host, written once: each changed page on a
// tick of its own of the 60 Hz frame clock, a still stretch passed in one
// sleep, a wait for a key that blocks until one comes. The host's machine
// (its clock, its sleeps, its drawing) is a PacedPlatform; what else a host
// does (the beep, the time of day, the end) stays its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "host/calm_picture.h"
#include "host/frame_clock.h"
#include "host/host_time.h"
#include "screen/host.h"

namespace spiel {

enum class WaitFor : uint8_t {
  // The next page's tick. Nothing the player does needs an answer before it:
  // a host may leave its input unread until then, but reads it at the end.
  Tick,
  // The end of a still stretch. Input is read as it comes (keys queued, a
  // closed window or a hang-up noticed at once), but no key ends it.
  StretchEnd,
  // A key, or the deadline if there is one. The page is shown before the host blocks.
  Key,
};

class PacedPlatform {
 public:
  virtual ~PacedPlatform() = default;
  virtual HostTime& time() = 0;
  // Blocks until `deadline` (none: no end), or as `what` says, appending the
  // keys that come to `keys`. While it blocks, the host keeps `display` shown
  // as its machine needs (drawn again after a resize, once a slow link takes
  // it, ...). Returns false when the player is gone: the window closed, the
  // terminal hung up.
  virtual bool wait(const Display& display, WaitFor what, std::optional<int64_t> deadline, KeyQueue& keys) = 0;
  // Shows the page now; false when the player is gone.
  virtual bool draw(const Display& display) = 0;
  // Whether drawing this changed page at `at` would show nothing new, so that
  // it may go by on its tick without a wake-up of its own.
  virtual bool drawsNothing(const Display& /*display*/, int64_t /*at*/) { return false; }
  // Whether the player wants the calm picture (host/calm_picture.h); asked at every page.
  virtual bool calm() { return false; }
  // The display drawn next is another page than the one drawn before: the
  // calm picture in place of the game's page, or the game's again. A page's
  // versions count its own writes only, so what was drawn says nothing of
  // it. A platform that answers calm() and skips a page whose versions it
  // has drawn forgets them here.
  virtual void anotherPage() {}
};

// In calm mode the platform is given the calm picture of each page in place
// of the page, and the waits end when a change held back is due, so that it
// shows then.
class PacedPresenter {
 public:
  explicit PacedPresenter(PacedPlatform& platform) : platform_(platform) {}

  // Host::present, Host::hold and Host::waitForKeys for the platform.
  bool present(const Display& display, KeyQueue& keys);
  bool hold(const Display& display, int ticks, KeyQueue& keys);
  // With `idleLimit`, a wait that no key ends within that many nanoseconds
  // ends too: false, and idled() says so.
  bool waitForKeys(const Display& display, KeyQueue& keys, std::optional<int64_t> idleLimit = {});
  bool idled() const { return idled_; }

 private:
  // The picture to show of `display` at `at`: the page, or its calm picture.
  const Display& picture(const Display& display, int64_t at);
  // When the calm picture has a change due, if it is before `deadline`.
  std::optional<int64_t> calmDueBefore(std::optional<int64_t> deadline) const;

  PacedPlatform& platform_;
  FrameClock clock_;
  // Made when the player first asks for it: its page is as large as the
  // game's, and most players never do.
  std::unique_ptr<CalmPicture> calm_;
  bool calmShown_ = false;  // the last picture given to the platform was a calm one
  bool idled_ = false;
};

}  // namespace spiel
