#include "kvl/net/RingQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvl/testing/allocations/AllocationCounter.h"

namespace KVL {
namespace {

std::vector<int> Drain(RingQueue<std::unique_ptr<int>>& queue) {
  std::vector<int> out;
  while (!queue.empty()) out.push_back(*queue.take_front());
  return out;
}

// Items come out in the order they went in while the front wraps around the array and the array
// grows with the front in its middle.
TEST(RingQueueTest, FirstInFirstOutAcrossWrapsAndGrowth) {
  RingQueue<std::unique_ptr<int>> queue;
  std::vector<int> expected;
  int next = 0;
  size_t taken = 0;
  std::vector<int> out;
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 11 + round * 5; ++i) {
      queue.push_back(std::make_unique<int>(next));
      expected.push_back(next++);
    }
    for (int i = 0; i < 7; ++i, ++taken) out.push_back(*queue.take_front());
    EXPECT_EQ(*queue.front(), expected[taken]);
    EXPECT_EQ(queue.size(), expected.size() - taken);
  }
  for (int value : Drain(queue)) out.push_back(value);
  EXPECT_EQ(out, expected);
}

// An item made at the back and taken back again leaves the others as they were, wherever the
// back lies in the array and when it had to grow for it.
TEST(RingQueueTest, AnItemMadeAtTheBackCanBeTakenBackAgain) {
  RingQueue<std::unique_ptr<int>> queue;
  std::vector<int> expected;
  int next = 0;
  size_t taken = 0;
  std::vector<int> out;
  for (int round = 0; round < 8; ++round) {
    for (int i = 0; i < 5 + round * 3; ++i) {
      std::unique_ptr<int>& made = queue.emplace_back();
      EXPECT_EQ(made, nullptr);  // value-initialised
      if (i % 3 == 2) {
        queue.pop_back();
        continue;
      }
      made = std::make_unique<int>(next);
      expected.push_back(next++);
      EXPECT_EQ(*queue.back(), expected.back());
    }
    for (int i = 0; i < 4; ++i, ++taken) out.push_back(*queue.take_front());
    EXPECT_EQ(queue.size(), expected.size() - taken);
  }
  for (int value : Drain(queue)) out.push_back(value);
  EXPECT_EQ(out, expected);
}

TEST(RingQueueTest, AppendKeepsTheOrderOfBothQueues) {
  struct Case {
    std::vector<int> mine, theirs;
  };
  const Case cases[] = {{{}, {1, 2, 3}}, {{1, 2}, {3, 4, 5}}, {{1}, {}}, {{}, {}}};
  for (const Case& c : cases) {
    RingQueue<std::unique_ptr<int>> mine, theirs;
    for (int v : c.mine) mine.push_back(std::make_unique<int>(v));
    for (int v : c.theirs) theirs.push_back(std::make_unique<int>(v));
    mine.append(theirs);
    EXPECT_TRUE(theirs.empty());
    std::vector<int> expected = c.mine;
    expected.insert(expected.end(), c.theirs.begin(), c.theirs.end());
    EXPECT_EQ(Drain(mine), expected);
  }
}

// Whatever leaves the queue, by taking, clearing, releasing or destruction, is destroyed once.
TEST(RingQueueTest, ItemsAreDestroyedWhenTheyLeave) {
  auto token = std::make_shared<int>(0);
  {
    RingQueue<std::shared_ptr<int>> queue;
    for (int i = 0; i < 40; ++i) queue.push_back(std::shared_ptr<int>(token));
    EXPECT_EQ(token.use_count(), 41);
    queue.pop_front();
    { auto taken = queue.take_front(); }
    EXPECT_EQ(token.use_count(), 39);
    queue.emplace_back() = token;
    queue.pop_back();
    EXPECT_EQ(token.use_count(), 39);
    queue.clear();
    EXPECT_EQ(token.use_count(), 1);
    for (int i = 0; i < 5; ++i) queue.push_back(std::shared_ptr<int>(token));
    queue.release();
    EXPECT_EQ(token.use_count(), 1);
    for (int i = 0; i < 3; ++i) queue.push_back(std::shared_ptr<int>(token));
  }
  EXPECT_EQ(token.use_count(), 1);
}

TEST(RingQueueTest, ARefilledQueueAllocatesNothing) {
  RingQueue<std::string> queue;
  for (int i = 0; i < 100; ++i) queue.push_back("short");
  queue.clear();
  qvr::testing::AllocationCounter allocations;
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 100; ++i) queue.push_back("short");
    while (!queue.empty()) queue.pop_front();
  }
  EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace KVL
