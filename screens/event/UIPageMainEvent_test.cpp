/*
 * Runs the event menu inside a booted shell, with requests captured instead of sent and sounds
 * recorded. A test lists events, taps buttons by scene path or calls the handler, then checks what
 * was sent. To finish a fetch it fills PlayerEventData and then answers the request, in that
 * order, because the answer callback opens the popup from the stored data.
 */
#include "screens/event/UIPageMainEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/SaveData.h"
#include "screens/event/POPUP_EventProgress.h"
#include "screens/event/POPUP_WeekAttendance.h"
#include "screens/home/UIMainGroupButton.h"
#include "ui/SoundPort.h"

namespace {

using T = ePlayerEventType;

// The shared icon id "star" becomes "icon_event_star" on the button, which the first test checks.
CS_PlayerRewardEventNameData Name(int idn, T type) {
  CS_PlayerRewardEventNameData name;
  name.event_idn = idn;
  name.event_type = type;
  name.event_title = "E" + std::to_string(idn);
  name.icon_id = "star";
  return name;
}

// Keeps the sound names in the fixture's vector by reference, so the port has to be reset before
// that vector is destroyed; TearDown does so.
class RecordingSound : public SoundPort {
 public:
  explicit RecordingSound(std::vector<std::string>& sounds) : sounds_(sounds) {}
  void PlayOneShot(std::string_view sound) override { sounds_.emplace_back(sound); }

 private:
  std::vector<std::string>& sounds_;
};

// Makes a progress event with one step at 3 of 10. The description carries the IDN, which lets a
// test tell from the popup's text which event is selected.
CS_PlayerEventData ProgressEvent(int idn) {
  CS_PlayerEventData event;
  event.event_idn = idn;
  event.event_type = T::RewardValue;
  event.title = "Progress " + std::to_string(idn);
  event.description = "Steps of " + std::to_string(idn);
  CS_PlayerEventValueData value;
  value.idx = 1;
  value.title = "Step 1";
  value.value = 3;
  value.max_value = 10;
  event.value_list.emplace(std::vector<CS_PlayerEventValueData>{value});
  return event;
}

// Holds the shell, the live game, the menus made and the sounds heard. RequestLog supplies Sent,
// to look up captured requests by message name, and Answer, to reply to one.
class PageMainEventTest
    : public ::testing::Test,
      public player_testing::RequestLog<C2G_PlayerEventGet, C2G_PlayerEventValueGet> {
 protected:
  void SetUp() override {
    // The templates must be registered before Menu instantiates one or a popup is opened from one.
    RegisterUIPageMainEventTemplate();
    RegisterPOPUP_WeekAttendanceTemplate();
    RegisterPOPUP_EventProgressTemplate();
    SoundPort::Install(std::make_unique<RecordingSound>(sounds_));
    ASSERT_TRUE(shell_.InitGame());
    ASSERT_TRUE(shell_.Boot());
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    live_ = std::make_unique<shell_testing::LiveGame>();
    CaptureRequests();
    // Sets a known server time at noon, the clock against which the tests' fetches are judged to
    // fall on the same day.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 1, 12, 0, 0));
    PlayerData::Instance().CheckUpdateDataFlag = eCheckUpdateDataFlag::HasEventPlayerRewardTake |
                                                 eCheckUpdateDataFlag::HasEventPlayerRewardValue;
    // One event of each type, in mixed order, so both kinds of menu find something to list and
    // something to skip.
    PlayerEventData::Instance().UpdateEventNameList(std::vector<CS_PlayerRewardEventNameData>{
        Name(5, T::RewardTake), Name(6, T::WeeklyRewardTake), Name(7, T::RewardValue),
        Name(8, T::DailyTimeRewardTake)});
  }
  void TearDown() override {
    // Menus are shut down first, while the ports and player data they may use still exist; the
    // rest is then taken apart.
    for (UIPageMainEvent* menu : menus_) menu->UnInit();
    PlayerNetwork::Capture = nullptr;
    SoundPort::Reset();
    live_.reset();
    PlayerPorts::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  // Makes a menu from the registered template and names its host after the kind, because the tap
  // paths in the tests start from that name. Init replaces the template's Attendance kind with the
  // requested one; there is no page, so it gets null.
  UIPageMainEvent& Menu(ePageMainEventType type) {
    engine::GameObject& host =
        engine::Instantiate(*engine::TemplateRegistry::Get(UIPageMainEvent::kTemplate),
                            &shell_.objects.uiRoot->transform());
    host.set_name(type == ePageMainEventType::Attendance ? "AttendanceMenu" : "EventMenu");
    UIPageMainEvent& menu = *host.GetComponent<UIPageMainEvent>();
    menu.Init(nullptr, type);
    menus_.push_back(&menu);
    return menu;
  }
  // Pairs each visible button's IDN with its object name, which carries the index given by
  // AddButton.
  static std::vector<std::pair<int, std::string>> Shown(const UIPageMainEvent& menu) {
    std::vector<std::pair<int, std::string>> shown;
    for (const auto& button : menu.Buttons()) {
      if (button && button->gameObject().activeSelf())
        shown.emplace_back(button->IDN(), button->gameObject().name());
    }
    return shown;
  }

  engine::testing::Harness h_;
  // Constructed from h_, so it must stay declared after it.
  shell_testing::ShellScene shell_{h_};
  std::unique_ptr<shell_testing::LiveGame> live_;
  std::vector<UIPageMainEvent*> menus_;
  std::vector<std::string> sounds_;
};

TEST_F(PageMainEventTest, EachKindListsItsEventsOnConsecutiveIndexesAndReusesItsButtons) {
  UIPageMainEvent& attendance = Menu(ePageMainEventType::Attendance);
  attendance.UpdateButtons();
  using Row = std::pair<int, std::string>;
  // The reward flag takes index 21, then events 5, 6 and 8 follow on 22 to 24. Event 7 is a
  // progress event and uses up no index.
  EXPECT_EQ(Shown(attendance),
            (std::vector<Row>{
                {-1, "21.groupbtn"}, {5, "22.groupbtn"}, {6, "23.groupbtn"}, {8, "24.groupbtn"}}));
  attendance.UpdateButtons();
  // The second update must fill the same four buttons; a size of 8 would mean it had added copies.
  EXPECT_EQ(attendance.Buttons().size(), 4u);
  EXPECT_EQ(attendance.Buttons()[0]->m_Icon->gameObject().GetComponent<UISprite>()->spriteName(),
            "icon_event_reward");
  EXPECT_EQ(attendance.Buttons()[1]->m_Icon->gameObject().GetComponent<UISprite>()->spriteName(),
            "icon_event_star");

  UIPageMainEvent& events = Menu(ePageMainEventType::Event);
  events.UpdateButtons();
  // The same data seen by the other kind: the progress entry on 21, then event 7. The indexes
  // start again because each menu keeps its own buttons.
  EXPECT_EQ(Shown(events), (std::vector<Row>{{-2, "21.groupbtn"}, {7, "22.groupbtn"}}));
}

TEST_F(PageMainEventTest,
       TheFirstTapFetchesLaterTapsThatDayReuseTheEventsAndReopeningFetchesAgain) {
  UIPageMainEvent& menu = Menu(ePageMainEventType::Attendance);
  menu.UpdateButtons();
  ASSERT_TRUE(menu.Open());
  h_.Frames(20);
  CS_PlayerEventData week;
  week.event_idn = 6;
  week.event_type = T::WeeklyRewardTake;
  week.reward_list.emplace(1);

  // Index 23 is event 6: the reward entry has 21 and event 5 has 22.
  h_.Tap("**/AttendanceMenu/Grid/23.groupbtn");
  ASSERT_EQ(Sent("C2G_PlayerEventGet").size(), 1u);
  // The answer itself is empty, so the week event is stored by hand before it arrives; otherwise
  // OpenEventPopup would find no event 6.
  PlayerEventData::Instance().UpdatePlayerEventData(true, std::vector<CS_PlayerEventData>{week});
  Answer("C2G_PlayerEventGet", G2C_PlayerEventGetAck{});
  ASSERT_TRUE(shell_.RunUntilPopup());
  EXPECT_NE(h_.Find<POPUP_WeekAttendance>("**/POPUP_WeekAttendance"), nullptr);
  h_.Find<POPUP_WeekAttendance>("**/POPUP_WeekAttendance")->Close();
  h_.Frames(30);

  // Later taps that day reuse the stored events; a reward-take event has no popup of its own.
  menu.OnEventClicked(5);
  // Still one request: a tap has come before and less than a day has passed, so the menu goes
  // straight to the stored events.
  EXPECT_EQ(Sent("C2G_PlayerEventGet").size(), 1u);
  menu.OnEventClicked(6);
  EXPECT_EQ(Sent("C2G_PlayerEventGet").size(), 1u);
  ASSERT_TRUE(shell_.RunUntilPopup());

  menu.Close(true, false);
  ASSERT_TRUE(menu.Open());
  // Reopening clears the last IDN, which is what makes the next tap count as the first one again.
  EXPECT_EQ(menu.LastClickedEventIDN(), 0);
  menu.OnEventClicked(6);
  EXPECT_EQ(Sent("C2G_PlayerEventGet").size(), 2u);
}

// Reaches the value fetch both ways, through the listed entry and through the fixed button's
// handler. Neither uses the day check, so two calls give two requests.
TEST_F(PageMainEventTest, TheProgressButtonFetchesTheValuesEveryTime) {
  UIPageMainEvent& menu = Menu(ePageMainEventType::Event);
  menu.UpdateButtons();
  menu.OnEventClicked(UIPageMainEvent::kProgressIDN);
  menu.OnValueEventClicked();
  EXPECT_EQ(Sent("C2G_PlayerEventValueGet").size(), 2u);
  EXPECT_TRUE(Sent("C2G_PlayerEventGet").empty());
}

TEST_F(PageMainEventTest, AProgressEventsButtonFetchesTheValuesAndOpensTheProgressPopupOnIt) {
  std::vector<CS_PlayerEventData> events;
  for (int idn = 1; idn <= 9; ++idn) events.push_back(ProgressEvent(idn));
  // Replaces the fixture's names with event 9 alone. The flag's progress entry still takes index
  // 21, which puts event 9 on 22.
  PlayerEventData::Instance().UpdateEventNameList(
      std::vector<CS_PlayerRewardEventNameData>{Name(9, T::RewardValue)});
  UIPageMainEvent& menu = Menu(ePageMainEventType::Event);
  menu.UpdateButtons();
  ASSERT_TRUE(menu.Open());
  h_.Frames(20);

  // The last of nine progress events: its row lies past the popup's first view.
  h_.Tap("**/EventMenu/Grid/22.groupbtn");
  EXPECT_EQ(sounds_, (std::vector<std::string>{"UI_Button_A"}));
  ASSERT_EQ(Sent("C2G_PlayerEventValueGet").size(), 1u);
  // Event 9 has a positive IDN but is of type RewardValue, so IsProgressEvent must send it to the
  // value fetch.
  EXPECT_TRUE(Sent("C2G_PlayerEventGet").empty());
  PlayerEventData::Instance().UpdatePlayerEventData(true, events);
  Answer("C2G_PlayerEventValueGet", G2C_PlayerEventValueGetAck{});
  ASSERT_TRUE(shell_.RunUntilPopup());
  auto* popup = h_.Find<POPUP_EventProgress>("**/POPUP_EventProgress");
  ASSERT_NE(popup, nullptr);
  h_.Frames(10);
  // The tapped IDN has to travel through the fetch into the popup, which would otherwise have no
  // reason to settle on the ninth event.
  EXPECT_EQ(popup->CurrentEventIDN(), 9);
  EXPECT_EQ(popup->m_Description->text(), "Steps of 9");
}

TEST_F(PageMainEventTest, TheLayoutsProgressButtonFetchesAndItsCommunityButtonOnlySounds) {
  // Must be in place before the menu is made, so that the labels can resolve their keys to the
  // English texts checked below.
  ScopedEnglishStringTable english;
  UIPageMainEvent& menu = Menu(ePageMainEventType::Event);
  menu.UpdateButtons();
  // Closed, the fixed buttons neither show nor take taps.
  EXPECT_FALSE(h_.TryTap("**/EventMenu/BackGround/Btn_ValueEvent"));
  EXPECT_TRUE(Sent("C2G_PlayerEventValueGet").empty());
  ASSERT_TRUE(menu.Open());
  h_.Frames(20);
  const auto* value = h_.Find<UILabel>("**/EventMenu/BackGround/Btn_ValueEvent/Label");
  const auto* cafe = h_.Find<UILabel>("**/EventMenu/BackGround/Btn_CafeEvent/Label");
  ASSERT_NE(value, nullptr);
  ASSERT_NE(cafe, nullptr);
  EXPECT_EQ(value->text(), "Event Progress");
  EXPECT_EQ(cafe->text(), "Community Event");

  h_.Tap("**/EventMenu/BackGround/Btn_ValueEvent");
  EXPECT_EQ(Sent("C2G_PlayerEventValueGet").size(), 1u);
  // The answer releases the input lock, without which the next tap would be held back. No progress
  // event is stored, so no popup opens in the way.
  Answer("C2G_PlayerEventValueGet", G2C_PlayerEventValueGetAck{});
  h_.Tap("**/EventMenu/BackGround/Btn_CafeEvent");
  EXPECT_EQ(Sent("C2G_PlayerEventValueGet").size(), 1u);
  EXPECT_TRUE(Sent("C2G_PlayerEventGet").empty());
  // One sound per accepted tap; the attempt on the closed menu left none.
  EXPECT_EQ(sounds_, (std::vector<std::string>{"UI_Button_A", "UI_Button_A"}));
}

}  // namespace
