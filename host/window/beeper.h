// Plays the beep through SDL's audio queue. The audio device is opened at the
// first beep, so a game without beeps never touches the sound system; without
// a device the game stays silent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace spiel {

class Beeper {
 public:
  Beeper() = default;
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;
  ~Beeper();

  void beep();

 private:
  bool open();

  enum class State : uint8_t { Unopened, Open, Unavailable };
  State state_ = State::Unopened;
  SDL_AudioDeviceID device_ = 0;
  std::vector<int16_t> tone_;
};

}  // namespace spiel
