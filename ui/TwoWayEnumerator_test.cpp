/*
 * Tests TwoWayEnumerator against a source that counts its reads and resets. The counters show
 * whether a step came from the buffer or from the source, which the returned items alone cannot
 * tell.
 */
#include "ui/TwoWayEnumerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Counts how often it is read and reset, so the tests see when the buffer is used instead.
class CountingSource : public IForwardEnumerator<int> {
 public:
  CountingSource(std::vector<int> items, int* reads, int* resets)
      : mItems(std::move(items)), mReads(reads), mResets(resets) {}
  bool MoveNext() override {
    ++*mReads;
    // Starts at -1, so the first call lands on item 0. A failed call is counted too.
    return ++mAt < static_cast<int>(mItems.size());
  }
  const int& Current() const override { return mItems.at(static_cast<size_t>(mAt)); }
  void Reset() override {
    ++*mResets;
    mAt = -1;
  }

 private:
  std::vector<int> mItems;
  int mAt = -1;
  int* mReads;
  int* mResets;
};

// The counters are declared before items, so they are already initialised when the source receives
// their addresses.
struct Walk {
  int reads = 0, resets = 0;
  TwoWayEnumerator<int> items;
  explicit Walk(std::vector<int> source)
      : items(std::make_unique<CountingSource>(std::move(source), &reads, &resets)) {}
};

TEST(TwoWayEnumeratorTest, WalksBackAndForthReadingEachItemOnce) {
  Walk w({10, 20, 30});
  std::vector<int> seen;
  while (w.items.MoveNext()) seen.push_back(w.items.Current());
  while (w.items.MovePrevious()) seen.push_back(w.items.Current());
  while (w.items.MoveNext()) seen.push_back(w.items.Current());
  // The turning points appear once: a failed MoveNext leaves the position on 30, so the first step
  // back gives 20, and the last forward pass starts from 10.
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 30, 20, 10, 20, 30}));
  // Three items and one failed read at the end of each forward pass that reached the source.
  EXPECT_EQ(w.reads, 5);
}

TEST(TwoWayEnumeratorTest, HasNoCurrentItemBeforeTheFirstAndCannotStepBackFromIt) {
  Walk w({7});
  EXPECT_THROW(w.items.Current(), std::logic_error);
  EXPECT_FALSE(w.items.MovePrevious());
  ASSERT_TRUE(w.items.MoveNext());
  // At the first item a step back fails and stays there, so 7 is still current.
  EXPECT_FALSE(w.items.MovePrevious());
  EXPECT_EQ(w.items.Current(), 7);
}

TEST(TwoWayEnumeratorTest, ResetStartsOverFromTheSource) {
  Walk w({1, 2});
  while (w.items.MoveNext()) {
  }
  w.items.Reset();
  EXPECT_EQ(w.resets, 1);
  EXPECT_THROW(w.items.Current(), std::logic_error);
  ASSERT_TRUE(w.items.MoveNext());
  EXPECT_EQ(w.items.Current(), 1);
  // Two items and one failed read before the reset, then one new read, because Reset also empties
  // the buffer.
  EXPECT_EQ(w.reads, 4);
}

TEST(TwoWayEnumeratorTest, AfterDisposeOnlyWhatWasReadIsWalkable) {
  Walk w({1, 2, 3});
  ASSERT_TRUE(w.items.MoveNext());
  ASSERT_TRUE(w.items.MoveNext());
  // Stepping back to 1 leaves the 2 ahead in the buffer, where MoveNext finds it without the
  // source.
  w.items.MovePrevious();
  w.items.Dispose();
  ASSERT_TRUE(w.items.MoveNext());
  EXPECT_EQ(w.items.Current(), 2);
  EXPECT_FALSE(w.items.MoveNext());
}

TEST(TwoWayEnumeratorTest, RefusesANullSource) {
  EXPECT_THROW(TwoWayEnumerator<int>(nullptr), std::invalid_argument);
}

}  // namespace
