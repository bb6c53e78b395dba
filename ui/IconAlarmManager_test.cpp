/*
 * Marks that do nothing but count their evaluations are registered with the manager, and the
 * harness steps the frames between comparisons. One test covers the delayed full update, the other
 * the immediate update by name and the removal of a destroyed mark.
 */
#include "ui/IconAlarmManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/testing/Harness.h"
#include "ui/UI_IconAlarm.h"

namespace {

// A simple mark: known by its alarm key.
class CountingMark : public UI_IconAlarm {
  ENGINE_COMPONENT(CountingMark, UI_IconAlarm)

 public:
  std::string m_AlarmTypeText;
  int updates = 0;
  void StateUpdate() override { ++updates; }
  bool IsSimpleAlarmOf(std::string_view key) const override { return m_AlarmTypeText == key; }
};

// Leaves IsSimpleAlarmOf as the base class has it, so no key is expected to reach it.
class PlainMark : public UI_IconAlarm {
  ENGINE_COMPONENT(PlainMark, UI_IconAlarm)

 public:
  int updates = 0;
  void StateUpdate() override { ++updates; }
};

class IconAlarmManagerTest : public ::testing::Test {
 protected:
  // The list is static and outlives the fixture, so marks left in it would be counted by the next
  // test.
  ~IconAlarmManagerTest() override {
    for (UI_IconAlarm* mark : std::initializer_list<UI_IconAlarm*>{&post_, &mail_, &plain_})
      IconAlarmManager::RemoveAlarm(mark);
  }
  CountingMark& Mark(const char* key) {
    CountingMark& mark = engine::GameObject::Create(key).AddComponent<CountingMark>();
    mark.m_AlarmTypeText = key;
    return mark;
  }

  // Declared first: members are built in order, so the harness exists before the objects below are
  // created.
  engine::testing::Harness h_;
  IconAlarmManager& manager_ =
      engine::GameObject::Create("IconAlarmManager").AddComponent<IconAlarmManager>();
  CountingMark& post_ = Mark("Post");
  CountingMark& mail_ = Mark("Mail");
  PlainMark& plain_ = engine::GameObject::Create("Plain").AddComponent<PlainMark>();
};

TEST_F(IconAlarmManagerTest, ManyUpdatesInOneFrameEvaluateEachMarkOnceInTheNextFrame) {
  IconAlarmManager::AddAlarm(&post_);
  IconAlarmManager::AddAlarm(&post_);
  IconAlarmManager::AddAlarm(&plain_);
  // post_ was added twice but is held once, so the count is 2, not 3.
  EXPECT_EQ(IconAlarmManager::AlarmCount(), 2u);
  for (int i = 0; i < 3; ++i) manager_.AllUpdate();
  EXPECT_TRUE(manager_.IsRunCoroutine());
  EXPECT_EQ(post_.updates, 0);
  h_.Frames(1);
  EXPECT_EQ(post_.updates, 1);
  EXPECT_EQ(plain_.updates, 1);
  EXPECT_FALSE(manager_.IsRunCoroutine());
  // More frames without a new AllUpdate leave the count at 1.
  h_.Frames(3);
  EXPECT_EQ(post_.updates, 1);
}

TEST_F(IconAlarmManagerTest, ASimpleUpdateReachesOnlyTheSimpleMarksOfThatKey) {
  for (UI_IconAlarm* mark : std::initializer_list<UI_IconAlarm*>{&post_, &mail_, &plain_})
    IconAlarmManager::AddAlarm(mark);
  IconAlarmManager::SimpleAlarmUpdate("Mail");
  EXPECT_EQ(mail_.updates, 1);
  EXPECT_EQ(post_.updates, 0);
  EXPECT_EQ(plain_.updates, 0);
  IconAlarmManager::SimpleAlarmUpdate("Nobody");
  EXPECT_EQ(mail_.updates, 1);
  // A destroyed mark leaves the registry.
  engine::Destroy(&mail_.gameObject());
  // Three marks were registered; one frame after the destruction two remain.
  h_.Frames(1);
  EXPECT_EQ(IconAlarmManager::AlarmCount(), 2u);
  IconAlarmManager::SimpleAlarmUpdate("Mail");
}

}  // namespace
