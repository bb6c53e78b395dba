#include "screens/home/SimpleIconAlarmKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/testing/Harness.h"
#include "net/messages/CS_GuildBattleData.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UEventObjectPlayerData.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/Enums.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGuildData.h"
#include "screens/home/HomeAccountPort.h"
#include "screens/home/UISimpleIconAlarm.h"

namespace {

// An account whose answers a case sets.
class Account : public HomeAccountPort {
 public:
  std::set<std::string, std::less<>> locked;
  eMainExclamationFlag exclamation = eMainExclamationFlag::None;
  PointData sp;
  bool webNotice = false;
  bool newCard = false;
  bool keyCardIcon = false;
  int32_t level = 0;
  bool questionnaireClicked = false;
  std::string shopText;
  CS_UrlConfig questionnaire;

  bool IsLockedContent(std::string_view content, int32_t& unlock) override {
    unlock = 10;
    return locked.contains(content);
  }
  bool HasMainExclamationFlag(eMainExclamationFlag flag) override {
    return HasAnyFlag(exclamation, flag);
  }
  PointData GetPointData(ePOINT_TYPE type) override {
    return type == ePOINT_TYPE::SP ? sp : PointData{};
  }
  bool HasWebNoticeNew() override { return webNotice; }
  bool HasNewCardForKeyCardSet() override { return newCard; }
  eMainUI_EtcIconFlag MainUIEtcIconFlags() override {
    return keyCardIcon ? eMainUI_EtcIconFlag::KeyCardSet : eMainUI_EtcIconFlag::None;
  }
  const CS_UrlConfig* GetLinkUrl(eLinkURLType type) override {
    return type == eLinkURLType::Questionnaire ? &questionnaire : nullptr;
  }
  int32_t AccountLevel() override { return level; }
  bool QuestionnaireClicked() override { return questionnaireClicked; }
  std::string GetShopAlarmTextRandom() override { return shopText; }
};

TEST(SimpleIconAlarmKeysTest, EachKeyShowsExactlyWhenItsConditionHolds) {
  engine::testing::Harness h;
  UISimpleIconAlarm& alarm = engine::GameObject::Create("Alarm").AddComponent<UISimpleIconAlarm>();
  struct Case {
    const char* name;
    const char* key;
    void (*setup)(Account&);
    bool shows;
  };
  const auto full = [](Account& a) { a.sp = {.m_Point = 60, .m_MaxPoint = 60}; };
  const Case cases[] = {
      {"an unknown key never shows", "main_nothing", [](Account&) {}, false},
      {"keys compare exactly", "MAIN_NOTICE", [](Account& a) { a.webNotice = true; }, false},
      {"a new web notice", "main_notice", [](Account& a) { a.webNotice = true; }, true},
      {"no web notice", "main_notice", [](Account&) {}, false},
      {"world dungeon with full stamina", "main_WorldDungeon",
       [](Account& a) {
         a.exclamation = eMainExclamationFlag::WorldDungeon;
         a.sp = {.m_Point = 60, .m_MaxPoint = 60};
       },
       true},
      {"world dungeon, stamina not full", "main_WorldDungeon",
       [](Account& a) {
         a.exclamation = eMainExclamationFlag::WorldDungeon;
         a.sp = {.m_Point = 59, .m_MaxPoint = 60};
       },
       false},
      {"full stamina without the server's mark", "main_WorldDungeon", full, false},
      {"a shop text", "main_itemshop", [](Account& a) { a.shopText = "Sale!"; }, true},
      {"a shop text while the shop is locked", "main_itemshop",
       [](Account& a) {
         a.shopText = "Sale!";
         a.locked = {"ItemShop"};
       },
       false},
      {"questionnaire at its level", "main_questionnaire",
       [](Account& a) {
         a.questionnaire.int_value = 30;
         a.level = 30;
       },
       true},
      {"questionnaire a level short", "main_questionnaire",
       [](Account& a) {
         a.questionnaire.int_value = 30;
         a.level = 29;
       },
       false},
      {"questionnaire already clicked", "main_questionnaire",
       [](Account& a) {
         a.questionnaire.int_value = 30;
         a.level = 31;
         a.questionnaireClicked = true;
       },
       false},
      {"a new key card", "main_KeyCardSet", [](Account& a) { a.newCard = true; }, true},
      {"a new key card while the key-card icon stands apart", "main_KeyCardSet",
       [](Account& a) {
         a.newCard = true;
         a.keyCardIcon = true;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto account = std::make_unique<Account>();
    c.setup(*account);
    HomeAccountPort::Install(std::move(account));
    EXPECT_EQ(SimpleIconAlarmKeys::Evaluate(alarm, c.key, 0, 0), c.shows);
  }
  HomeAccountPort::Reset();
}

// The keys of the guild and the day missions read the guild and event models.
TEST(SimpleIconAlarmKeysTest, TheGuildAndDayMissionKeysFollowTheirModels) {
  engine::testing::Harness h;
  UISimpleIconAlarm& alarm = engine::GameObject::Create("Alarm").AddComponent<UISimpleIconAlarm>();
  using G = eGuildHasFlag;
  using PF = eUEventObjectPlayerFlag;
  // Event 60001 holds day 1 (a group of objects 4 and 5) and day 2 (mileage: 10 points for the
  // reward object -1).
  const auto dayEvent = [] {
    CS_UEventDayMissionInfoDetail plan;
    plan.uevent_idn = 60001;
    CS_UEventDayMissionInfoDay groups;
    groups.day_order = 1;
    CS_UEventDayMissionInfoGroup group;
    group.valuse = std::vector<int32_t>{4, 5};
    groups.group_data_list = std::vector{group};
    CS_UEventDayMissionInfoDay mileage;
    mileage.day_order = 2;
    mileage.show_type = eUEVENT_DAYS_MISSION_SHOW_TYPE::Mileage;
    plan.day_mission_data_list = {groups, mileage};
    CS_UEventDetailData detail;
    detail.event_idn = 60001;
    detail.mileage_data.emplace();
    CS_UEventMileagePointData reward;
    reward.object_idx = -1;
    reward.complete_point = 10;
    detail.mileage_data->mileage_reward_list.push_back(reward);
    PlayerEventData::Instance().UpdateUEventDayMissionDetail(60001, plan, detail);
  };
  const auto record = [](int32_t idx, PF flags, int32_t points) {
    CS_UEventObjectPlayerData r;
    r.event_idn = 60001;
    r.object_idx = idx;
    r.flags = flags;
    if (points > 0) {
      r.mileage_point_data.emplace();
      r.mileage_point_data->added_point = points;
    }
    PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(r);
  };
  const auto mission = [](eDayMissionInfoFlag flags) {
    CS_UEventDayMissionInfo info;
    info.uevent_idn = 60001;
    info.flags = flags;
    PlayerEventData::Instance().UpdateUEventDayMissionInfo({info}, true);
  };
  const auto battle = [](eGuildBattleType type, int32_t open) {
    CS_GuildBattleData b;
    b.battle_type = type;
    b.open_count = open;
    PlayerGuildData::Instance().UpdateBattleInfo(std::vector{b});
  };
  struct Case {
    const char* name;
    const char* key;
    int32_t value1, value2;
    std::function<void()> setup;
    bool shows;
  };
  const Case cases[] = {
      {"no guild news", "main_guild", 0, 0, [] {}, false},
      {"a guild battle under way", "main_guild", 0, 0,
       [] { PlayerGuildData::Instance().GuildHasFlag = G::HasBattle; }, true},
      {"a guild battle open", "main_guild", 0, 0,
       [&] { battle(eGuildBattleType::GuildBossRaid, 1); }, true},
      {"the second guild boss without its flag", "main_guild", 0, 0,
       [&] { battle(eGuildBattleType::GuildBossRaid2, 1); }, false},
      {"the second guild boss with its flag", "main_guild", 0, 0,
       [&] {
         battle(eGuildBattleType::GuildBossRaid2, 0);
         PlayerGuildData::Instance().GuildHasFlag = G::HasGuildBossRaid2;
       },
       true},
      {"a new guild board post", "guild_bbs_community", 0, 0,
       [] { PlayerGuildData::Instance().GuildHasFlag = G::HasBBSUpdated; }, true},
      {"a donation possible", "guild_donation_tab", 0, 0,
       [] { PlayerGuildData::Instance().GuildHasFlag = G::HasDonationEnable; }, true},
      {"a day mission with a reward to take", "uevent_day_mission", 60001, 0,
       [&] { mission(eDayMissionInfoFlag::HasEnableTake); }, true},
      {"a day mission without", "uevent_day_mission", 60001, 0,
       [&] { mission(eDayMissionInfoFlag::None); }, false},
      {"another event's day mission", "uevent_day_mission", 60002, 0,
       [&] { mission(eDayMissionInfoFlag::HasEnableTake); }, false},
      {"a day's group object completed, not taken", "uevent_day_banner", 60001, 1,
       [&] {
         dayEvent();
         record(5, PF::IsCompleted, 0);
       },
       true},
      {"a day's group object completed and taken", "uevent_day_banner", 60001, 1,
       [&] {
         dayEvent();
         record(5, PF::IsCompleted | PF::IsTaked, 0);
       },
       false},
      {"mileage reached, its reward not taken", "uevent_day_banner", 60001, 2,
       [&] {
         dayEvent();
         record(1, PF::None, 12);
       },
       true},
      {"mileage reached, its reward taken", "uevent_day_banner", 60001, 2,
       [&] {
         dayEvent();
         record(1, PF::None, 12);
         record(-1, PF::IsTaked, 0);
       },
       false},
      {"mileage short", "uevent_day_banner", 60001, 2,
       [&] {
         dayEvent();
         record(1, PF::None, 9);
       },
       false},
      {"a day the plan lacks", "uevent_day_banner", 60001, 3, [&] { dayEvent(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    c.setup();
    EXPECT_EQ(SimpleIconAlarmKeys::Evaluate(alarm, c.key, c.value1, c.value2), c.shows);
  }
  PlayerDataBaseManager::Reset();
}

TEST(SimpleIconAlarmKeysTest, TheTableKnowsTheKeysTheHomePageUses) {
  for (const char* key :
       {"main_notice", "main_mission", "main_folderbutton", "card_folderbutton",
        "uevent_day_banner", "main_questionnaire", "main_itemshop", "main_guild"}) {
    EXPECT_TRUE(SimpleIconAlarmKeys::Contains(key)) << key;
  }
  EXPECT_FALSE(SimpleIconAlarmKeys::Contains(""));
}

}  // namespace
