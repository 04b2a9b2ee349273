// Keeps the frames written to a terminal from running ahead of what the
// player sees. The pty, sshd, TCP and pipes between the program and the
// player buffer so much that neither a blocking write nor the output queue
// shows a slow link; the terminal itself does: it answers a device attributes
// query (ESC [ c) once it has read everything written before it. So a query
// follows every frame, and a frame goes out only while at most
// kMaxUnanswered - 1 of them are unanswered; the frames in between are
// dropped, and the newest page goes out when the link takes it. Until the
// first answer every frame goes out (the start shows a text and a question);
// a terminal that gives none within kFirstAnswerWaitNs is written every
// frame from then on, unasked. Pure arithmetic on times the host reads.
#pragma once

#include <cstdint>
#include <optional>

namespace spiel::term {

inline constexpr int kMaxUnanswered = 2;
inline constexpr int64_t kFirstAnswerWaitNs = 1'000'000'000;
// An answer missing this long is taken as lost (the terminal was reset, or the
// answer was read by someone else), so a lost answer cannot stop the picture.
inline constexpr int64_t kAnswerPatienceNs = 3'000'000'000;

inline constexpr char kAttributesQuery[] = "\x1b[c";

class LinkPacing {
 public:
  // The first query went out at `startNs`.
  explicit LinkPacing(int64_t startNs) : lastProgressNs_(startNs) {}

  // Whether a frame may go out now.
  bool mayWrite(int64_t nowNs);
  // Whether a frame written now is to be followed by a query.
  bool asks() const { return state_ != State::Silent; }
  // A frame and, if asks(), its query went out.
  void wrote();
  // The terminal answered `n` queries.
  void answered(int n, int64_t nowNs);
  // When mayWrite can turn true by time alone; empty when it is true or
  // only an answer can make it so.
  std::optional<int64_t> deadline() const;
  // The queries whose answers are still to come.
  int unanswered() const { return unanswered_; }

 private:
  enum class State : uint8_t { Checking, Answering, Silent };

  State state_ = State::Checking;
  int unanswered_ = 1;  // the first query; none while silent
  int64_t lastProgressNs_;  // the last answer, or the start
};

}  // namespace spiel::term
