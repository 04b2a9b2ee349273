// Counts the terminal's answers to device attributes queries (ESC [ ? ... c)
// in the bytes it sends. The key decoder drops these sequences as keys it does
// not know; this only counts them, alongside, so the link pacing learns what
// the terminal has read. Its state carries over from one read to the next.
#pragma once

#include <cstdint>
#include <span>

namespace spiel::term {

class AttributeReplies {
 public:
  // The answers that `bytes` complete.
  int count(std::span<const uint8_t> bytes);

 private:
  enum class State : uint8_t { Ground, Esc, Csi, Private };
  State state_ = State::Ground;
};

}  // namespace spiel::term
