/*
 * Steps LinkPacing through its states on hand-picked times, without a terminal or a clock. Each
 * pacing starts at time 0 with the first query already counted as unanswered. Only wrote() raises
 * that count, while mayWrite() may lower it or change the state as time passes, so the order of
 * calls matters.
 */
#include "host/terminal/output/link_pacing.h"

#include <gtest/gtest.h>

namespace spiel::term {
namespace {

constexpr int64_t kMs = 1'000'000;

TEST(LinkPacing, AtMostTwoFramesUnansweredOnceTheTerminalAnswers) {
  LinkPacing pacing(0);
  EXPECT_TRUE(pacing.mayWrite(10 * kMs)) << "the start's pages go out before any answer";
  pacing.wrote();
  pacing.answered(2, 20 * kMs);  // the first query's and the frame's
  ASSERT_TRUE(pacing.asks());
  EXPECT_TRUE(pacing.mayWrite(30 * kMs));
  pacing.wrote();
  EXPECT_TRUE(pacing.mayWrite(47 * kMs)) << "one frame unanswered";
  pacing.wrote();
  EXPECT_FALSE(pacing.mayWrite(64 * kMs)) << "two unanswered: this frame is dropped";
  EXPECT_EQ(pacing.deadline(), 20 * kMs + kAnswerPatienceNs) << "a lost answer is given up on";
  pacing.answered(1, 70 * kMs);
  EXPECT_TRUE(pacing.mayWrite(80 * kMs)) << "the newest page goes out when the link takes it";
  EXPECT_EQ(pacing.deadline(), std::nullopt);
  EXPECT_TRUE(pacing.asks());
}

TEST(LinkPacing, ALostAnswerDoesNotStopThePicture) {
  LinkPacing pacing(0);
  pacing.answered(1, 5 * kMs);
  pacing.wrote();
  pacing.wrote();
  EXPECT_FALSE(pacing.mayWrite(5 * kMs + kAnswerPatienceNs - 1));
  EXPECT_TRUE(pacing.mayWrite(5 * kMs + kAnswerPatienceNs));
  // Giving up took the count from 2 to 1 and restarted the patience; this write makes it 2 again.
  pacing.wrote();
  EXPECT_FALSE(pacing.mayWrite(6 * kMs + kAnswerPatienceNs)) << "one given up on, not all";
}

TEST(LinkPacing, ATerminalThatNeverAnswersGetsEveryFrameUnasked) {
  LinkPacing pacing(0);
  // Ten writes take the count to 11, but it holds nothing back before the first answer.
  for (int64_t t = 0; t < kFirstAnswerWaitNs; t += 100 * kMs) {
    EXPECT_TRUE(pacing.mayWrite(t));
    pacing.wrote();
  }
  EXPECT_TRUE(pacing.mayWrite(kFirstAnswerWaitNs));
  EXPECT_FALSE(pacing.asks()) << "no more queries";
  for (int k = 0; k < 10; ++k) {
    pacing.wrote();
    EXPECT_TRUE(pacing.mayWrite(kFirstAnswerWaitNs + k * kMs));
  }
  // It answers after all (a link slower than the check): paced from now on.
  pacing.answered(1, 2 * kFirstAnswerWaitNs);
  // Falling silent had reset the count to 0, and an answer cannot take it lower.
  EXPECT_TRUE(pacing.asks());
}

}  // namespace
}  // namespace spiel::term
