#include "host/paced_presenter.h"

namespace spiel {

bool PacedPresenter::present(const Display& display, KeyQueue& keys) {
  const int64_t now = platform_.time().now();
  const int64_t at = clock_.nextShowTime(now);
  if (clock_.mayPass(now) && platform_.drawsNothing(display, at)) {
    clock_.passed();
    return true;
  }
  // Also when the tick has come already: the host reads what came meanwhile.
  if (!platform_.wait(display, WaitFor::Tick, at, keys)) return false;
  const bool drawn = platform_.draw(display);
  clock_.shown(platform_.time().now());
  return drawn;
}

bool PacedPresenter::hold(const Display& display, int ticks, KeyQueue& keys) {
  if (ticks <= 0) return true;
  const int64_t end = clock_.standEnd(ticks, platform_.time().now());
  if (!platform_.wait(display, WaitFor::StretchEnd, end, keys)) return false;
  clock_.stood(ticks, end);
  return true;
}

bool PacedPresenter::waitForKeys(const Display& display, KeyQueue& keys, std::optional<int64_t> idleLimit) {
  const size_t before = keys.size();
  std::optional<int64_t> deadline;
  if (idleLimit) deadline = platform_.time().now() + *idleLimit;
  const bool there = platform_.wait(display, WaitFor::Key, deadline, keys);
  clock_.restart();
  if (!there) return false;
  if (keys.size() == before) {
    idled_ = true;
    return false;
  }
  return true;
}

}  // namespace spiel
