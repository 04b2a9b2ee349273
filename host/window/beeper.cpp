#include "host/window/beeper.h"

#include "host/beep_tone.h"
#include "host/window/quiet_stderr.h"

namespace spiel {
namespace {

// Beeps typed faster than they sound are dropped beyond this many, so a held
// key does not leave the speaker beeping long after it was let go.
constexpr uint32_t kMaxQueuedTones = 2;
}  // namespace

Beeper::~Beeper() {
  if (state_ == State::Open) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Beeper::open() {
  state_ = State::Unavailable;
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  tone_ = beepTone(want.freq);
  SDL_PauseAudioDevice(device_, 0);
  state_ = State::Open;
  return true;
}

void Beeper::beep() {
  if (state_ == State::Unavailable) return;
  if (state_ == State::Unopened && !open()) return;
  const auto bytes = static_cast<uint32_t>(tone_.size() * sizeof(int16_t));
  if (SDL_GetQueuedAudioSize(device_) >= kMaxQueuedTones * bytes) return;
  SDL_QueueAudio(device_, tone_.data(), bytes);
}

}  // namespace spiel
