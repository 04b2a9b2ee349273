/*
 * Takes one object through a full round, each step relying on the state the last one left: plain
 * key, interrupt, held key, second interrupt, two releases and a new interrupt.
 */
#include "host/terminal/keys/notice_keys.h"

#include <gtest/gtest.h>

namespace spiel::term {
namespace {

using Route = NoticeKeys::Route;
constexpr Key kCtrlC = Key::ordinary(kInterrupt);

TEST(NoticeKeys, AnInterruptAtTheNoticeKeepsItsAnswerAndASecondOneQuits) {
  NoticeKeys notice;
  EXPECT_EQ(notice.typed(Key::ordinary('a')), Route::ToGame) << "a key before any interrupt";
  EXPECT_EQ(notice.typed(kCtrlC), Route::ToGame) << "the interrupt itself";
  EXPECT_EQ(notice.typed(Key::ordinary('x')), Route::Held) << "the answer to the interrupt";
  EXPECT_EQ(notice.typed(Key::extended(scan::Break)), Route::Quit) << "a second interrupt (Ctrl+Break)";

  // The queue starts with a key in it, so that the order shows: the held x must land behind q.
  KeyQueue keys{Key::ordinary('q')};
  EXPECT_TRUE(notice.release(keys));
  EXPECT_EQ(keys, (KeyQueue{Key::ordinary('q'), Key::ordinary('x')})) << "held keys after those queued";
  EXPECT_FALSE(notice.release(keys)) << "released once";
  EXPECT_EQ(notice.typed(kCtrlC), Route::ToGame) << "after the release a Ctrl+C starts afresh";
}

}  // namespace
}  // namespace spiel::term
