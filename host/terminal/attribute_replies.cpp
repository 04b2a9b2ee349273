/*
 * Matches an answer byte by byte: a byte that fits moves on with continue, while any other, the
 * closing c included, leaves the switch to reset the state.
 */
#include "host/terminal/attribute_replies.h"

namespace spiel::term {

int AttributeReplies::count(std::span<const uint8_t> bytes) {
  int answers = 0;
  for (uint8_t b : bytes) {
    switch (state_) {
      case State::Ground: break;
      case State::Esc:
        if (b == '[') {
          state_ = State::Csi;
          continue;
        }
        break;
      case State::Csi:
        if (b == '?') {
          state_ = State::Private;
          continue;
        }
        break;
      case State::Private:
        if ((b >= '0' && b <= '9') || b == ';') continue;
        if (b == 'c') ++answers;
        break;
    }
    // An ESC starts a new match even inside a sequence, so the answer after a broken-off one still
    // counts.
    state_ = b == 0x1B ? State::Esc : State::Ground;
  }
  return answers;
}

}  // namespace spiel::term
