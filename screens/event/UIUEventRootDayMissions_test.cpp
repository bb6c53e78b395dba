/*
 * Drives the event page through a booted shell scene with a three-day mission plan, the server
 * clock standing one minute before midnight on the event's second day. The fixture builds the
 * event messages and captures outgoing requests, which a test then answers by name. Open loads the
 * page from those messages, so a test that needs another plan changes it before that call. From
 * there the tests tap banners, move the clock or call the root directly, and check the selection,
 * the panels and the registered handlers. The managers touched are process-wide, so teardown
 * resets them between tests.
 */
#include "screens/event/UIUEventRootDayMissions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/PlayerShopData.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/event/PAGE_UEvent.h"
#include "screens/shop/UIPageShopProductContent.h"

namespace {

using KVL::DateTime;
using Sub = eUEVENT_DAYS_MISSION_SUB_TYPE;
// Used in the info, the plan and the detail alike, so that the three messages speak of the same
// event.
constexpr int kEvent = 70001;

// What the values mean depends on the sub type: a Shop group carries a shop idn, such as 9, and a
// Mission group the idx of its missions, such as 2 and 1.
CS_UEventDayMissionInfoGroup Group(int order, Sub sub, std::vector<int32_t> values) {
  CS_UEventDayMissionInfoGroup group;
  group.group_order = static_cast<uint8_t>(order);
  group.sub_type = sub;
  group.valuse = std::move(values);
  return group;
}

// Day numbers count calendar days with the activation day as 1, so after activation on 1 May a
// show_day of 3 means 3 May. The groups are optional because a day can lack the list altogether,
// as day 2 does, or hold an empty one, as day 3 does.
CS_UEventDayMissionInfoDay Day(int order, int show_day, int take_day,
                               eUEVENT_DAYS_MISSION_SHOW_TYPE type,
                               std::optional<std::vector<CS_UEventDayMissionInfoGroup>> groups) {
  CS_UEventDayMissionInfoDay day;
  day.day_order = static_cast<uint8_t>(order);
  day.begin_show_day = show_day;
  day.begin_take_day = take_day;
  day.show_type = type;
  day.banner_url = "https://cdn.example/day" + std::to_string(order) + ".png";
  day.title_text = "Day " + std::to_string(order);
  day.group_data_list = std::move(groups);
  return day;
}

// The idx is what a Mission group's values refer to. It is narrowed to eight bits, so it has to
// stay within 0 to 255.
CS_UEventObject_Mileage Mission(int idx) {
  CS_UEventObject_Mileage object;
  object.idx = static_cast<uint8_t>(idx);
  object.title = "Mission " + std::to_string(idx);
  object.complete_value = 1;
  object.kind = eUEventObjectKindType::Once;
  return object;
}

class DayMissionRootTest
    : public ::testing::Test,
      public player_testing::RequestLog<C2G_UEventDetailGet, C2G_UEventRewardTake,
                                        C2G_ItemShopOpen> {
 protected:
  // Prepares data only and loads no page. A fatal failure here makes gtest skip the test body.
  void SetUp() override {
    RegisterPAGE_UEventTemplate();
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    // Day 2 of the event: it was activated yesterday.
    TolvTime::set_SERVER_TIME(DateTime(2026, 5, 2, 23, 59, 0));
    live_ = std::make_unique<shell_testing::LiveGame>();
    CaptureRequests();
    info_.uevent_idn = kEvent;
    info_.time_data.emplace();
    info_.time_data->actived_time = DateTime(2026, 5, 1, 10, 0, 0);
    info_.time_data->in_active_time = DateTime(2026, 5, 10, 0, 0, 0);
    info_.time_data->close_time = DateTime(2026, 5, 11, 0, 0, 0);
    plan_.uevent_idn = kEvent;
    // Day 1 lists its shop group (order 2) ahead of its mission group (order 1), and its missions
    // as 2, 1. The first test therefore passes only if the group is picked by group_order and not
    // by position.
    plan_.day_mission_data_list = {
        Day(1, 1, 1, eUEVENT_DAYS_MISSION_SHOW_TYPE::Default,
            std::vector<CS_UEventDayMissionInfoGroup>{Group(2, Sub::Shop, {9}),
                                                      Group(1, Sub::Mission, {2, 1})}),
        Day(2, 1, 3, eUEVENT_DAYS_MISSION_SHOW_TYPE::Mileage, std::nullopt),
        Day(3, 3, 3, eUEVENT_DAYS_MISSION_SHOW_TYPE::Default,
            std::vector<CS_UEventDayMissionInfoGroup>{})};
    detail_.event_idn = kEvent;
    detail_.section_type = eUEventSectionType::DayMission;
    detail_.mileage_data.emplace();
    // Mission 3 belongs to no group of the plan, so a correct mission list leaves it out.
    detail_.mileage_data->value_list = {Mission(1), Mission(2), Mission(3)};
  }
  void TearDown() override {
    // The capture hook is static and would outlive this fixture, so it is cleared before anything
    // else is taken down.
    PlayerNetwork::Capture = nullptr;
    live_.reset();
    PlayerPorts::Reset();
    DialogueManager::ClearInstance();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  // A failed ASSERT in a helper returns from the helper alone; the calling test goes on with its
  // next line.
  void Open() {
    s_.main->LoadPage(PAGE_UEvent::kPageName, {int32_t{1}, info_, plan_, detail_});
    ASSERT_TRUE(s_.RunUntilPage(PAGE_UEvent::kPageName, 120));
    h_.Frames(3);
  }
  // Dereferences the lookup unchecked, so it is valid only once Open has brought the page up.
  PAGE_UEvent& Page() { return *engine::FindObjectOfType<PAGE_UEvent>(); }
  UIUEventRootDayMissions& Root() { return *Page().m_DaysUEvent; }
  // Taps through the scene path instead of calling the click callback, so the banner's own input
  // wiring is exercised too.
  void TapBanner(int order) {
    UIUEventBannerItem* banner = Root().FindBanner(order);
    ASSERT_NE(banner, nullptr);
    h_.Tap("**/PAGE_UEvent/Days/Banners/Grid/" + banner->gameObject().name());
    h_.Frames(2);
  }
  // With no alarm up this gives an empty string, so a comparison fails with a readable message
  // instead of a crash.
  std::string Toast() {
    Alarm* alarm = s_.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }

  CS_UEventDayMissionInfo info_;
  CS_UEventDayMissionInfoDetail plan_;
  CS_UEventDetailData detail_;
  // Must stay declared before s_, which is constructed from it; members are initialised in
  // declaration order.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  std::unique_ptr<shell_testing::LiveGame> live_;
};

TEST_F(DayMissionRootTest, TheFirstDayOpensOnItsFirstMissionGroupAndLockedDaysStayUnselected) {
  Open();
  ASSERT_EQ(Page().CurrentRoot(), &Root());
  EXPECT_TRUE(Root().IsShow());
  EXPECT_FALSE(Page().m_DefualtUEvent->IsShow());
  ASSERT_EQ(Root().Banners().size(), 3u);
  EXPECT_EQ(Root().SelectedOrder(), 1);
  EXPECT_TRUE(Root().FindBanner(1)->IsActiveFrame());
  // Day 3 opens tomorrow.
  EXPECT_EQ(Root().FindBanner(3)->m_Block->alpha(), UIUEventBannerItem::kBlockAlpha);

  UIUEventDayMainTypeMission& missions = *Root().m_DayMainTypeMission;
  ASSERT_EQ(Root().CurrentMainType(), &missions);
  EXPECT_EQ(missions.m_Title->text(), "Day 1");
  EXPECT_EQ(missions.m_TabButtonRoot->alpha(), 1.0f);
  ASSERT_NE(missions.SelectedGroup(), nullptr);
  EXPECT_EQ(missions.SelectedGroup()->sub_type, Sub::Mission);
  std::vector<int> shown;
  for (const CS_UEventObject_Mileage& object : missions.MissionList()) shown.push_back(object.idx);
  EXPECT_EQ(shown, (std::vector<int>{1, 2}));
  EXPECT_EQ(missions.m_MissionRoot->alpha(), 1.0f);
  EXPECT_EQ(missions.m_ShopRoot->alpha(), 0.0f);

  // Day 3's show day has not come, so its tap changes neither the order nor the panel.
  TapBanner(3);
  EXPECT_EQ(Root().SelectedOrder(), 1);
  EXPECT_EQ(Root().CurrentMainType(), &missions);
  // Day 2 may be opened although its take day is 3: the show day, here 1, decides about selection.
  TapBanner(2);
  EXPECT_EQ(Root().SelectedOrder(), 2);
  EXPECT_EQ(Root().CurrentMainType(), Root().m_DayMainTypeMileage.get());
  EXPECT_FALSE(missions.IsShow());
  EXPECT_TRUE(Root().m_DayMainTypeMileage->IsShow());
}

TEST_F(DayMissionRootTest,
       TheShopTabShowsTheEventShopsProductsAndLeavingTheRootDropsItsShopHandlers) {
  CS_ItemShop shop;
  shop.shop_type = eITEM_SHOP_TYPE::UEventShop;
  shop.tbl_shop_idn = 9;
  shop.product_list.emplace_back();
  shop.product_list.back().product_idx = 1;
  Open();
  UIUEventDayMainTypeMission& missions = *Root().m_DayMainTypeMission;
  EXPECT_TRUE(PlayerData::Instance().OnShopRefreshCallback != nullptr);
  // The group is handed over by pointer, so it is a named local that is still alive when the
  // answer arrives.
  const CS_UEventDayMissionInfoGroup shopGroup = Group(2, Sub::Shop, {9});
  missions.SetGroupData(&shopGroup);
  // Exactly one request also proves that opening the page on the mission group asked for no shop.
  ASSERT_EQ(Sent("C2G_ItemShopOpen").size(), 1u);
  const auto& asked = Sent("C2G_ItemShopOpen").back()->As<C2G_ItemShopOpen>();
  EXPECT_TRUE(HasAnyFlag(asked.flag, eITEMSHOP_GET_FLAG::IsUEvent));
  // The acknowledgement below is empty, so the shop model has to be filled first; the products
  // shown come from there.
  PlayerShopData::Instance().UpdateShopList(TolvTime::REAL_TIME(), std::vector<CS_ItemShop>{shop},
                                            std::nullopt, eItemShopIncludeFlag{}, std::nullopt);
  Answer("C2G_ItemShopOpen", G2C_ItemShopOpenAck{});
  h_.Frames(2);
  ASSERT_EQ(missions.ShopProducts().size(), 1u);
  EXPECT_EQ(missions.m_ShopRoot->alpha(), 1.0f);
  EXPECT_EQ(missions.m_MissionRoot->alpha(), 0.0f);
  std::vector<UIPageShopProductContent*> tiles;
  missions.gameObject().GetComponentsInChildren(tiles, false);
  ASSERT_FALSE(tiles.empty());
  EXPECT_FALSE(tiles.front()->IsBlocked());

  // A shop the answer does not hold leaves the list empty.
  const CS_UEventDayMissionInfoGroup otherShop = Group(2, Sub::Shop, {8});
  missions.SetGroupData(&otherShop);
  Answer("C2G_ItemShopOpen", G2C_ItemShopOpenAck{});
  EXPECT_TRUE(missions.ShopProducts().empty());

  // The handlers hang on the PlayerData singleton, which lives longer than the page, so the root
  // has to take them off itself.
  Root().UnInit();
  EXPECT_TRUE(PlayerData::Instance().OnShopRefreshCallback == nullptr);
  EXPECT_TRUE(PlayerData::Instance().OnShopPlaySoldOutCallback == nullptr);
}

TEST_F(DayMissionRootTest, MidnightRebuildsTheBannersForTheNewDayAndKeepsTheSelection) {
  Open();
  TapBanner(2);
  ASSERT_EQ(Root().SelectedOrder(), 2);
  // Only about 38 hours have passed since activation, yet this is the third calendar day: days
  // turn at midnight and not every 24 hours.
  TolvTime::set_SERVER_TIME(DateTime(2026, 5, 3, 0, 0, 5));
  h_.Seconds(1.5f);
  EXPECT_EQ(Root().SelectedOrder(), 2);
  EXPECT_EQ(Root().CurrentMainType(), Root().m_DayMainTypeMileage.get());
  EXPECT_TRUE(Root().FindBanner(2)->IsActiveFrame()) << "the selected day stays marked";
  EXPECT_FALSE(Root().FindBanner(1)->IsActiveFrame());
  // Day 3 is shown from today.
  EXPECT_EQ(Root().FindBanner(3)->m_Block->alpha(), 0.0f);
  EXPECT_EQ(Root().NextUpdateTime(), DateTime(2026, 5, 4, 0, 0, 0));
}

TEST_F(DayMissionRootTest, AClosedEventGoesHomeWithAToast) {
  Open();
  // Five seconds past close_time, which lies a day after in_active_time. The toast is compared
  // with the localisation key itself.
  TolvTime::set_SERVER_TIME(DateTime(2026, 5, 11, 0, 0, 5));
  h_.Seconds(1.5f);
  EXPECT_EQ(Toast(), "PAGE_UEvent_EventTimeExpired");
}

// With no day to pick, the order stays at -1 and no main type is current.
TEST_F(DayMissionRootTest, APlanWithoutDaysSelectsNothing) {
  plan_.day_mission_data_list.clear();
  Open();
  EXPECT_TRUE(Root().Banners().empty());
  EXPECT_EQ(Root().SelectedOrder(), -1);
  EXPECT_EQ(Root().CurrentMainType(), nullptr);
}

}  // namespace
