/*
 * One flag sorts the keys: the first interrupt sets it and still goes to the game, later keys are
 * held, another interrupt quits, and release starts afresh.
 */
#include "host/terminal/keys/notice_keys.h"

namespace spiel::term {
namespace {

bool isInterrupt(Key key) { return key == Key::ordinary(kInterrupt) || key == Key::extended(scan::Break); }

}  // namespace

NoticeKeys::Route NoticeKeys::typed(Key key) {
  if (!interrupted_) {
    interrupted_ = isInterrupt(key);
    return Route::ToGame;
  }
  if (isInterrupt(key)) return Route::Quit;
  held_.push_back(key);
  return Route::Held;
}

bool NoticeKeys::release(KeyQueue& keys) {
  // Cleared even when no key is held.
  interrupted_ = false;
  if (held_.empty()) return false;
  keys.insert(keys.end(), held_.begin(), held_.end());
  held_.clear();
  return true;
}

}  // namespace spiel::term
