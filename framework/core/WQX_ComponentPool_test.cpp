#include "framework/core/WQX_ComponentPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_GameObjectPool.h"

namespace {

struct BattleText : engine::Behaviour {
  int depth = 0;
};

class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    source.AddComponent<BattleText>();
    source.SetActive(false);
  }
  // Copies the template under the container, numbered by the queue size at the time.
  WQX_ComponentPool<BattleText>::delegateNeedInstantiate Factory(
      WQX_ComponentPool<BattleText>*& pool) {
    return [this, &pool](engine::GameObject* from) {
      ++made;
      engine::GameObject& copy = engine::Instantiate(*from, &container.transform());
      copy.SetActive(true);
      copy.GetComponent<BattleText>()->depth = pool != nullptr ? pool->GetQueueSize() : -1;
      return &copy;
    };
  }

  engine::testing::Harness h;
  engine::GameObject& source = engine::GameObject::Create("Template");
  engine::GameObject& container = engine::GameObject::Create("Container");
  int made = 0;
};

TEST_F(PoolTest, MakePoolFillsWithInactiveItemsHandedOutOldestFirst) {
  WQX_ComponentPool<BattleText>* self = nullptr;
  WQX_ComponentPool<BattleText> pool(&source, Factory(self), 0);
  self = &pool;
  pool.MakePool(3);
  EXPECT_EQ(made, 3);
  ASSERT_EQ(pool.GetQueueSize(), 3);
  std::vector<int> depths;
  for (int i = 0; i < container.childCount(); ++i) {
    const engine::GameObject& item = container.GetChild(i);
    EXPECT_FALSE(item.activeSelf());
    depths.push_back(item.GetComponent<BattleText>()->depth);
  }
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 2}));  // the factory saw the items made so far

  BattleText* first = pool.POP();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->depth, 0);
  EXPECT_FALSE(first->gameObject().activeSelf());  // the caller shows it
  EXPECT_EQ(pool.GetQueueSize(), 2);
  EXPECT_NE(pool.POP(), first);  // each idle item is handed out once
  EXPECT_EQ(pool.GetQueueSize(), 1);
}

TEST_F(PoolTest, AnEmptyPoolMakesANewItemOnlyWithAFactory) {
  WQX_ComponentPool<BattleText>* self = nullptr;
  WQX_ComponentPool<BattleText> withFactory(&source, Factory(self));
  BattleText* fresh = withFactory.POP();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->gameObject().activeSelf());  // as the factory left it
  EXPECT_EQ(withFactory.GetQueueSize(), 0);

  WQX_ComponentPool<BattleText> without(&source, nullptr, 3);
  EXPECT_EQ(without.POP(), nullptr);
  without.MakePool(2);
  EXPECT_EQ(without.GetQueueSize(), 0);
}

TEST_F(PoolTest, ReleaseDeactivatesAndQueuesEveryTimePushKeepsTheItemAsItIs) {
  WQX_ComponentPool<BattleText>* self = nullptr;
  WQX_ComponentPool<BattleText> pool(&source, Factory(self));
  BattleText* item = pool.POP();
  pool.Release(item);
  pool.Release(item);
  pool.Release(nullptr);
  EXPECT_EQ(pool.GetQueueSize(), 2);  // no duplicate check
  EXPECT_FALSE(item->gameObject().activeSelf());
  item->gameObject().SetActive(true);
  pool.PUSH(item);
  pool.PUSH(nullptr);
  EXPECT_EQ(pool.GetQueueSize(), 3);
  EXPECT_TRUE(item->gameObject().activeSelf());
}

TEST_F(PoolTest, DestroyEndsTheIdleItemsThatStillExistAndForgetsTheTemplate) {
  WQX_ComponentPool<BattleText>* self = nullptr;
  WQX_ComponentPool<BattleText> pool(&source, Factory(self), 3);
  self = &pool;
  BattleText* handedOut = pool.POP();
  pool.MakePool(1);
  engine::Ref<BattleText> goneElsewhere = pool.POP();
  pool.Release(goneElsewhere.get());
  engine::Destroy(&goneElsewhere->gameObject());
  h.Frames(1);
  ASSERT_FALSE(goneElsewhere);

  int preDestroyed = 0;
  pool.Destroy([&](BattleText&) { ++preDestroyed; });
  EXPECT_EQ(preDestroyed, 2);  // of three idle entries, one was destroyed elsewhere
  EXPECT_EQ(pool.GetQueueSize(), 0);
  h.Frames(1);
  EXPECT_EQ(container.childCount(), 1);
  EXPECT_EQ(&container.GetChild(0), &handedOut->gameObject());
  const int before = made;
  pool.MakePool(2);  // no template any more
  EXPECT_EQ(made, before);
}

TEST_F(PoolTest, GameObjectPoolKeepsPlainObjectsTheSameWay) {
  int count = 0;
  auto factory = [&](engine::GameObject* prefab) {
    ++count;
    return &engine::Instantiate(*prefab, &container.transform());
  };
  WQX_GameObjectPool pool(&source, factory, 2);
  EXPECT_EQ(pool.GetQueueSize(), 2);
  engine::GameObject* first = pool.POP();
  pool.Add(first);
  pool.PUSH(nullptr);
  EXPECT_EQ(pool.GetQueueSize(), 2);
  EXPECT_NE(pool.POP(), first);
  EXPECT_EQ(pool.POP(), first);
  EXPECT_EQ(pool.GetQueueSize(), 0);
  EXPECT_NE(pool.POP(), nullptr);  // made by the factory
  EXPECT_EQ(count, 3);

  WQX_GameObjectPool empty(factory);
  empty.SetPrefab(&source);
  empty.CreatObject(2);
  EXPECT_EQ(empty.GetQueueSize(), 2);
  empty.Destroy();
  EXPECT_EQ(empty.GetQueueSize(), 0);
  EXPECT_EQ(WQX_GameObjectPool(nullptr).POP(), nullptr);
}

}  // namespace
