#include "host/paced_presenter.h"

namespace spiel {

const Display& PacedPresenter::picture(const Display& display, int64_t at) {
  const bool calm = platform_.calm();
  if (calm != calmShown_) platform_.anotherPage();
  if (!calm) {
    if (calmShown_) calm_->reset();
    calmShown_ = false;
    return display;
  }
  if (!calm_) calm_ = std::make_unique<CalmPicture>();
  calmShown_ = true;
  return calm_->shown(display, at);
}

std::optional<int64_t> PacedPresenter::calmDueBefore(std::optional<int64_t> deadline) const {
  if (!calmShown_) return std::nullopt;
  const std::optional<int64_t> due = calm_->due();
  if (!due || (deadline && *due >= *deadline)) return std::nullopt;
  return due;
}

bool PacedPresenter::present(const Display& display, KeyQueue& keys) {
  const int64_t now = platform_.time().now();
  const int64_t at = clock_.nextShowTime(now);
  const Display& page = picture(display, at);
  if (clock_.mayPass(now) && platform_.drawsNothing(page, at)) {
    clock_.passed();
    return true;
  }
  // Also when the tick has come already: the host reads what came meanwhile.
  if (!platform_.wait(page, WaitFor::Tick, at, keys)) return false;
  const bool drawn = platform_.draw(page);
  clock_.shown(platform_.time().now());
  return drawn;
}

bool PacedPresenter::hold(const Display& display, int ticks, KeyQueue& keys) {
  if (ticks <= 0) return true;
  const int64_t end = clock_.standEnd(ticks, platform_.time().now());
  // A change the calm picture held back shows in its time, within the stretch.
  while (const std::optional<int64_t> due = calmDueBefore(end)) {
    if (!platform_.wait(display, WaitFor::StretchEnd, *due, keys)) return false;
    if (!platform_.draw(picture(display, *due))) return false;
  }
  if (!platform_.wait(calmShown_ ? picture(display, platform_.time().now()) : display, WaitFor::StretchEnd, end,
                      keys)) {
    return false;
  }
  clock_.stood(ticks, end);
  return true;
}

bool PacedPresenter::waitForKeys(const Display& display, KeyQueue& keys, std::optional<int64_t> idleLimit) {
  const size_t before = keys.size();
  std::optional<int64_t> deadline;
  if (idleLimit) deadline = platform_.time().now() + *idleLimit;
  bool there = true;
  for (;;) {
    // Each pass shows the picture as it may be now; a calm change held back
    // ends the pass when it is due.
    const Display& page = picture(display, platform_.time().now());
    const std::optional<int64_t> due = calmDueBefore(deadline);
    there = platform_.wait(page, WaitFor::Key, due ? due : deadline, keys);
    if (!there || keys.size() > before || !due) break;
  }
  clock_.restart();
  if (!there) return false;
  if (keys.size() == before) {
    idled_ = true;
    return false;
  }
  return true;
}

}  // namespace spiel
