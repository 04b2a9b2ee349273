#include "host/terminal/output/link_pacing.h"

#include <algorithm>

namespace spiel::term {

bool LinkPacing::mayWrite(int64_t nowNs) {
  switch (state_) {
    case State::Silent: return true;
    case State::Checking:
      // The start's pages (a text and a question) go out as they come.
      if (nowNs - lastProgressNs_ >= kFirstAnswerWaitNs) {
        state_ = State::Silent;
        unanswered_ = 0;
      }
      return true;
    case State::Answering:
      if (unanswered_ >= kMaxUnanswered && nowNs - lastProgressNs_ >= kAnswerPatienceNs) {
        unanswered_ = kMaxUnanswered - 1;  // one taken as lost
        lastProgressNs_ = nowNs;
      }
      return unanswered_ < kMaxUnanswered;
  }
  return true;
}

void LinkPacing::wrote() {
  if (asks()) ++unanswered_;
}

void LinkPacing::answered(int n, int64_t nowNs) {
  if (n <= 0) return;
  // Also a late answer after the start's check: the terminal answers after
  // all (silent, it owes nothing).
  state_ = State::Answering;
  unanswered_ = std::max(0, unanswered_ - n);
  lastProgressNs_ = nowNs;
}

std::optional<int64_t> LinkPacing::deadline() const {
  if (state_ == State::Answering && unanswered_ >= kMaxUnanswered) return lastProgressNs_ + kAnswerPatienceNs;
  return std::nullopt;
}

}  // namespace spiel::term
