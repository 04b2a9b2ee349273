// Standard error sent to /dev/null for as long as the object lives: the
// libraries below SDL (Xlib, libwayland, alsa-lib, D-Bus) report what they
// cannot find on it by themselves, and the game has nothing to say about it.
#pragma once

namespace spiel {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace spiel
