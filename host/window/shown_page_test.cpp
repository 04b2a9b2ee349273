/*
 * Takes a ShownPage through shows that succeed or fail and through lost contents, checking when
 * the page is due; no window or renderer is needed, since the class keeps only a version and a
 * flag.
 */
#include "host/window/shown_page.h"

#include <gtest/gtest.h>

namespace spiel {
namespace {

PageVersion version(uint64_t generation) {
  PageVersion v;
  v.pixels = generation;
  return v;
}

TEST(ShownPage, APageIsDueUntilAShowOfItSucceeds) {
  ShownPage page;
  EXPECT_TRUE(page.due(version(1))) << "nothing shown yet";
  page.showed(version(1), false);
  EXPECT_TRUE(page.due(version(1))) << "the show failed: the window may be black";
  page.showed(version(1), false);
  EXPECT_TRUE(page.due(version(1))) << "failed again";
  page.showed(version(1), true);
  EXPECT_FALSE(page.due(version(1))) << "shown";
  EXPECT_TRUE(page.due(version(2))) << "the page changed";
}

TEST(ShownPage, AFailedShowOfTheSamePageMakesItDueAgain) {
  ShownPage page;
  page.showed(version(1), true);
  // The version still equals the one shown, so only the flag that the failed show sets can make
  // the page due.
  page.showed(version(1), false);
  EXPECT_TRUE(page.due(version(1)));
}

TEST(ShownPage, LostContentsAreDueUntilShown) {
  ShownPage page;
  page.showed(version(1), true);
  page.lose();
  EXPECT_TRUE(page.due(version(1)));
  page.showed(version(1), false);
  EXPECT_TRUE(page.due(version(1))) << "the redraw failed";
  page.showed(version(1), true);
  EXPECT_FALSE(page.due(version(1)));
}

}  // namespace
}  // namespace spiel
