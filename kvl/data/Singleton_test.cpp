#include "kvl/data/Singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kvl/data/DataReloader.h"

namespace KVL {
namespace {

struct Counter : Singleton<Counter> {
  static inline int made = 0;
  static inline bool fail = false;
  Counter() {
    if (fail) throw std::runtime_error("cannot make");
    ++made;
  }
  int value = 0;
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Counter::ClearInstance();
    DataReloader::ClearInstance();
    Counter::made = 0;
    Counter::fail = false;
  }
  void TearDown() override {
    Counter::ClearInstance();
    DataReloader::ClearInstance();
  }
};

TEST_F(SingletonTest, InstanceIsMadeOnceAndRemadeAfterClear) {
  Counter& first = Counter::Instance();
  first.value = 7;
  EXPECT_EQ(&Counter::Instance(), &first);
  EXPECT_EQ(Counter::made, 1);
  Counter::ClearInstance();
  EXPECT_EQ(Counter::Instance().value, 0);
  EXPECT_EQ(Counter::made, 2);
}

TEST_F(SingletonTest, FailingConstructorLeavesNoInstance) {
  Counter::fail = true;
  EXPECT_THROW(Counter::Instance(), std::runtime_error);
  Counter::fail = false;
  EXPECT_EQ(Counter::Instance().value, 0);
  EXPECT_EQ(Counter::made, 1);
}

TEST_F(SingletonTest, ReloadInstanceRemakesTheInstanceAtTheNextReload) {
  Counter::Instance();
  Counter::ReloadInstance();
  Counter::ReloadInstance();  // queued once
  EXPECT_EQ(Counter::made, 1);
  DataReloader::Instance().ReloadData({}, "test");
  EXPECT_EQ(Counter::made, 2);
  DataReloader::Instance().ReloadData({}, "test");
  EXPECT_EQ(Counter::made, 2);
}

}  // namespace
}  // namespace KVL
