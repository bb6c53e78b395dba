// The event menu as the home page places it: built by the event screens through the home page's
// port, opened from its button, listing the progress events and sending the progress fetch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/KeyCode.h"
#include "engine/testing/Harness.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "screens/event/UIPageMainEvent.h"
#include "screens/home/HomeRequests_test.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UIMainGroupButton.h"

namespace {

// Stands in for the home page's requests: it counts each kind of event fetch and reports it as
// sent, but never calls the answer back. No popup can therefore open over the menu while a test
// goes on tapping.
class EventFetches : public home_testing::HomeRequests {
 public:
  int valueGets = 0;
  int eventGets = 0;
  bool Send(const C2G_PlayerEventValueGet&, PlayerEventValueAnswer) override {
    ++valueGets;
    return true;
  }
  bool Send(const C2G_PlayerEventGet&, PlayerEventAnswer) override {
    ++eventGets;
    return true;
  }
};

// Builds a name list entry whose title and icon derive from the IDN, so 7 gives "Event 7" and icon
// "7".
CS_PlayerRewardEventNameData Name(int idn, ePlayerEventType type) {
  CS_PlayerRewardEventNameData name;
  name.event_idn = idn;
  name.event_type = type;
  name.event_title = "Event " + std::to_string(idn);
  name.icon_id = std::to_string(idn);
  return name;
}

// Starts the home scene with an event menu supplied through the screens port. The fake requests
// and the port are both in place before Start, and the tests load the page afterwards, once they
// have set the player data it lists.
class EventMenuOnHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fetches = std::make_unique<EventFetches>();
    // The raw pointer is taken before ownership moves to HomeRequests; it stays usable until Reset
    // in TearDown.
    fetches_ = fetches.get();
    home_testing::HomeRequests::Install(std::move(fetches));
    s_.screens->eventMenu = [](const engine::TemplateNode& node) {
      return &BuildUIPageMainEvent(node, ePageMainEventType::Event);
    };
    ASSERT_TRUE(s_.Start());
    PlayerData::Instance().NextCheckUpdateTime = KVL::DateTime::MaxValue();
  }
  void TearDown() override { home_testing::HomeRequests::Reset(); }

  // Returns the IDNs in button order and leaves out inactive buttons, since the menu keeps emptied
  // ones for reuse.
  std::vector<int> ShownIDNs(const UIPageMainEvent& menu) const {
    std::vector<int> shown;
    for (const auto& button : menu.Buttons()) {
      if (button && button->gameObject().activeSelf()) shown.push_back(button->IDN());
    }
    return shown;
  }

  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
  EventFetches* fetches_ = nullptr;
};

TEST_F(EventMenuOnHomeTest, TheHomePageListsTheProgressEventsAndItsProgressButtonFetches) {
  // Both flags are set although the menu shows one of the two fixed entries, so the expected list
  // also proves that the kind filters them.
  PlayerData::Instance().CheckUpdateDataFlag = eCheckUpdateDataFlag::HasEventPlayerRewardTake |
                                               eCheckUpdateDataFlag::HasEventPlayerRewardValue;
  PlayerEventData::Instance().UpdateEventNameList(std::vector<CS_PlayerRewardEventNameData>{
      Name(5, ePlayerEventType::WeeklyRewardTake), Name(7, ePlayerEventType::RewardValue),
      Name(9, ePlayerEventType::RewardValue)});
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  PAGE_Main* page = PAGE_Main::Current();
  auto* menu = dynamic_cast<UIPageMainEvent*>(page->EventMenu());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->MainType(), ePageMainEventType::Event);
  EXPECT_FALSE(menu->IsShow());
  // The progress button, then the progress events; the weekly event and the reward-take button
  // belong to the attendance icons.
  EXPECT_EQ(ShownIDNs(*menu), (std::vector<int>{UIPageMainEvent::kProgressIDN, 7, 9}));

  h_.Tap("**/PAGE_Main/Icons/Btn_EventMenu");
  // Gives the sliding group frames to finish opening before its state and buttons are used.
  h_.Frames(20);
  ASSERT_TRUE(menu->IsShow());
  EXPECT_TRUE(page->m_SubViewBlock->gameObject().activeSelf());

  // The progress button lies above the page's blocker: the touch reaches it.
  h_.Tap("**/PAGE_Main/EventMenu/**/" + menu->Buttons()[0]->gameObject().name());
  // The progress entry branches off before the day check, so the value request goes out and the
  // general event request does not.
  EXPECT_EQ(fetches_->valueGets, 1);
  EXPECT_EQ(fetches_->eventGets, 0);
  EXPECT_EQ(menu->LastClickedEventIDN(), UIPageMainEvent::kProgressIDN);

  // The back key must close the menu and take the blocker away with it, or the page beneath would
  // stay covered.
  h_.Key(engine::KeyCode::Escape);
  h_.Frames(20);
  EXPECT_FALSE(menu->IsShow());
  EXPECT_FALSE(page->m_SubViewBlock->gameObject().activeSelf());
}

// Calls the page's handler directly and runs no frames between the calls: IsShow has to change at
// once, not when the slide ends.
TEST_F(EventMenuOnHomeTest, ItsButtonOpensTheMenuAndASecondTapClosesIt) {
  PlayerEventData::Instance().UpdateEventNameList(
      std::vector<CS_PlayerRewardEventNameData>{Name(7, ePlayerEventType::RewardValue)});
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  PAGE_Main* page = PAGE_Main::Current();
  UIPageMainSlidingBase* menu = page->EventMenu();
  ASSERT_NE(menu, nullptr);
  page->OnEventMenuClicked();
  EXPECT_TRUE(menu->IsShow());
  page->OnEventMenuClicked();
  EXPECT_FALSE(menu->IsShow());
}

// Leaves the eventMenu port unset, as the fixture would not. The page must load without a menu and
// hide the button that would open it.
TEST(EventMenuOnHome, WithoutTheEventScreensThePageHasNoMenuAndHidesItsButton) {
  engine::testing::Harness h;
  home_testing::HomeScene s(h);
  ASSERT_TRUE(s.Start());
  PlayerData::Instance().NextCheckUpdateTime = KVL::DateTime::MaxValue();
  ASSERT_TRUE(s.Load("PAGE_Main"));
  h.Frames(5);
  EXPECT_EQ(PAGE_Main::Current()->EventMenu(), nullptr);
  EXPECT_FALSE(h.Find("**/PAGE_Main/Icons/Btn_EventMenu")->activeSelf());
}

}  // namespace
