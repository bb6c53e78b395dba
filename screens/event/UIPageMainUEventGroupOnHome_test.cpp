// The event icon group as the home page places it: built by the event screens through the home
// page's port, opened and closed from its button, its icons above the page's blocker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/KeyCode.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_PlayerUEventNameData.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "screens/event/UIPageMainUEventGroup.h"
#include "screens/home/HomeRequests_test.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UIMainGroupButton.h"

namespace {

// Records takes instead of sending them. Returning true tells the caller the request went out, and
// the unnamed answer callback is dropped, so the tests see the request and no reply follows.
class Takes : public home_testing::HomeRequests {
 public:
  std::vector<C2G_UEventRewardTake> sent;
  bool Send(const C2G_UEventRewardTake& request, UEventRewardTakeAnswer) override {
    sent.push_back(request);
    return true;
  }
};

// Title and icon id both come from the event number: Name(12, 0, false) gets the title "Event 12",
// which the test reads back from the second button.
CS_PlayerUEventNameData Name(int idn, int idx, bool ready) {
  CS_PlayerUEventNameData name;
  name.event_idn = idn;
  name.object_idx = idx;
  name.event_title = "Event " + std::to_string(idn);
  name.icon_id = std::to_string(idn);
  name.is_take_enable = ready;
  return name;
}

class EventGroupOnHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto takes = std::make_unique<Takes>();
    // The raw pointer is taken before the move empties the unique_ptr; the test reads the recorded
    // takes through it.
    takes_ = takes.get();
    home_testing::HomeRequests::Install(std::move(takes));
    // The builder is set before the page loads, since a page that loads without one has a null
    // UEventGroup().
    s_.screens->eventGroup = [](const engine::TemplateNode& node) {
      return &BuildUIPageMainUEventGroup(node);
    };
    ASSERT_TRUE(s_.Start());
    // Moves the next update check to the end of time, so none falls due while the test runs its
    // frames.
    PlayerData::Instance().NextCheckUpdateTime = KVL::DateTime::MaxValue();
  }
  void TearDown() override { home_testing::HomeRequests::Reset(); }

  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
  Takes* takes_ = nullptr;
};

TEST_F(EventGroupOnHomeTest, TheHomePageShowsTheGroupItsButtonOpensAndTheIconsTakeTouches) {
  // The model is filled before the page loads. Event 11 is ready with object index 3, event 12 is
  // not.
  PlayerEventData::Instance().UpdateUEventName(
      std::vector<CS_PlayerUEventNameData>{Name(11, 3, true), Name(12, 0, false)});
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  PAGE_Main* page = PAGE_Main::Current();
  auto* group = dynamic_cast<UIPageMainUEventGroup*>(page->UEventGroup());
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->IsShow());

  h_.Tap("**/PAGE_Main/Icons/Btn_UEventGroup");
  h_.Frames(20);
  ASSERT_TRUE(group->IsShow());
  EXPECT_TRUE(page->m_SubViewBlock->gameObject().activeSelf());
  // These asserts are fatal because the lines after them index buttons 0 and 1 and follow the
  // label.
  ASSERT_GE(group->Buttons().size(), 2u);
  ASSERT_TRUE(group->Buttons()[1]->m_Label);
  EXPECT_EQ(group->Buttons()[1]->m_Label->text(), "Event 12");

  // The ready icon is above the blocker: the touch reaches it and the take goes out.
  h_.Tap("**/PAGE_Main/UEventGroup/**/" + group->Buttons()[0]->gameObject().name());
  ASSERT_EQ(takes_->sent.size(), 1u);
  EXPECT_EQ(takes_->sent[0].event_idn, 11);
  EXPECT_EQ(takes_->sent[0].object_idx, 3);

  // Escape has to close the group and take the blocker away with it.
  h_.Key(engine::KeyCode::Escape);
  h_.Frames(20);
  EXPECT_FALSE(group->IsShow());
  EXPECT_FALSE(page->m_SubViewBlock->gameObject().activeSelf());
}

// Builds its own harness and scene, because the fixture's SetUp would install the group builder
// this case must do without.
TEST(EventGroupOnHome, WithoutTheEventScreensThePageHasNoGroupAndHidesItsButton) {
  engine::testing::Harness h;
  home_testing::HomeScene s(h);
  ASSERT_TRUE(s.Start());
  PlayerData::Instance().NextCheckUpdateTime = KVL::DateTime::MaxValue();
  ASSERT_TRUE(s.Load("PAGE_Main"));
  h.Frames(5);
  EXPECT_EQ(PAGE_Main::Current()->UEventGroup(), nullptr);
  EXPECT_FALSE(h.Find("**/PAGE_Main/Icons/Btn_UEventGroup")->activeSelf());
}

}  // namespace
