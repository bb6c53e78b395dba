#include "kvl/net/PacketPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvl/testing/allocations/AllocationCounter.h"

namespace KVL {
namespace {

struct Message {
  int32_t value = 0;
  std::string text;
};

struct Base {
  virtual ~Base() = default;
};
struct Derived final : Base {
  explicit Derived(std::shared_ptr<int> token) : token(std::move(token)) {}
  std::shared_ptr<int> token;
  char padding[40] = {};
};

TEST(PacketPoolTest, AFreedBlockServesTheNextObjectOfItsSize) {
  PacketPool::Owner pool = PacketPool::Create();
  void* first = pool->Allocate(40);
  pool->Free(first, 40);
  qvr::testing::AllocationCounter allocations;
  void* again = pool->Allocate(33);  // the same size class of 16 bytes
  EXPECT_EQ(again, first);
  pool->Free(again, 33);
  {
    auto message = std::allocate_shared<Message>(PacketPool::Allocator<Message>(*pool));
    message->value = 1;
  }
  {
    auto message = std::allocate_shared<Message>(PacketPool::Allocator<Message>(*pool));
    EXPECT_EQ(message->value, 0);  // a new object, not the last one's leftovers
  }
  // The first shared message took a block from the heap; the second reused it.
  EXPECT_EQ(allocations.Count(), 1u);
  EXPECT_EQ(pool->LiveBlocks(), 0u);
}

TEST(PacketPoolTest, ObjectsMadeThroughABaseAreDestroyedWhole) {
  PacketPool::Owner pool = PacketPool::Create();
  auto token = std::make_shared<int>(7);
  {
    PacketPool::Ptr<Base> object = PacketPool::Make<Derived>(*pool, token);
    EXPECT_EQ(token.use_count(), 2);
    EXPECT_EQ(pool->LiveBlocks(), 1u);
  }
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(pool->LiveBlocks(), 0u);
}

// A message read by a connection may be kept after the connection is gone: the pool stays until
// that message is freed (the sanitizers see a use after free or a leak otherwise).
TEST(PacketPoolTest, AMessageOutlivesItsPoolsOwner) {
  std::shared_ptr<Message> kept;
  {
    PacketPool::Owner pool = PacketPool::Create();
    kept = std::allocate_shared<Message>(PacketPool::Allocator<Message>(*pool));
    kept->text = "a text long enough to live on the heap of its own";
    auto dropped = std::allocate_shared<Message>(PacketPool::Allocator<Message>(*pool));
  }
  EXPECT_EQ(kept->text, "a text long enough to live on the heap of its own");
  kept.reset();
}

TEST(PacketPoolTest, LargeBlocksAndTrimGoToTheHeap) {
  PacketPool::Owner pool = PacketPool::Create();
  void* large = pool->Allocate(PacketPool::MaxBlock + 1);
  pool->Free(large, PacketPool::MaxBlock + 1);
  EXPECT_EQ(pool->KeptBytes(), 0u);  // not kept

  std::vector<void*> blocks;
  for (int i = 0; i < 10; ++i) blocks.push_back(pool->Allocate(64));
  void* inUse = blocks.back();
  blocks.pop_back();
  for (void* block : blocks) pool->Free(block, 64);
  EXPECT_EQ(pool->KeptBytes(), 9u * 64u);
  pool->Trim();
  EXPECT_EQ(pool->KeptBytes(), 0u);
  EXPECT_EQ(pool->LiveBlocks(), 1u);
  pool->Free(inUse, 64);
  qvr::testing::AllocationCounter allocations;
  pool->Free(pool->Allocate(64), 64);  // the one kept since the trim
  EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace KVL
