/*
 * Checks the alarm keys by putting the player models into a known state and comparing what
 * Evaluate answers. Two tests walk tables of cases: the first builds each state as a login with
 * its post notice, the second writes straight to the guild and event models. Each case starts from
 * fresh models, so rows do not lean on one another. The mark is shared by all cases of a test,
 * because only the returned answer is compared. The last test asks just whether keys are listed.
 */
#include "screens/home/SimpleIconAlarmKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "base/TolvTime.h"
#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_GuildBattleData.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UEventObjectPlayerData.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/Enums.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerShopData.h"
#include "player/SaveData.h"
#include "screens/home/HomeAccount_test.h"
#include "screens/home/UISimpleIconAlarm.h"

namespace {

// The account a case sets up, given to the models as the login, its post notice and the models'
// own updates would give it.
struct Account {
  // A case's setup fills these fields first; nothing reaches the models until Apply.
  G2C_AccountLoginAck login;
  G2C_AccountLoginPostNotify post;
  int32_t sp = 0;
  // A value below zero leaves the model's own maximum alone. Zero or more is set by Apply.
  int32_t spMax = -1;
  bool webNotice = false;
  bool newCard = false;
  bool questionnaireClicked = false;
  bool collectionNew = false;
  bool packageAlarm = false;
  bool piecesWaiting = false;
  bool piecesRefreshed = false;
  // Left empty, no shop entry is added at all.
  std::string shopText;

  void Lock(const std::string& content) {
    CS_ClientUnlockContent entry;
    entry.unlock_content = content;
    entry.unlocked_level = 10;
    // emplace starts a new list each time, so a second call would drop the first content. A case
    // can therefore lock one content.
    post.locked_content_list.emplace().push_back(entry);
  }
  void Questionnaire(int32_t level) {
    CS_UrlConfig link;
    link.url_type = eLinkURLType::Questionnaire;
    link.int_value = level;
    // As in Lock, a new list replaces the old one. The account's own level is set apart from this,
    // in login.level, so a case can place it at, below or above the link's level.
    login.app_config.url_list.emplace().push_back(link);
  }
  // The login goes in first, then its post notice, then the single values, so that what a case
  // asks for has the last word over anything the login set. Call it once the setup is complete,
  // since later changes to the fields do not reach the models.
  void Apply() const {
    home_testing::AccountModels::Login<PlayerCardData, PlayerShopData>(login);
    home_testing::AccountModels::LoginPost<PlayerCardData, PlayerShopData>(post);
    PlayerData& player = PlayerData::Instance();
    // The maximum goes in before the points, so the points arrive against the limit the case
    // means.
    if (spMax >= 0) player.UpdatePointMax(ePOINT_TYPE::SP, spMax);
    player.UpdatePoint(ePOINT_TYPE::SP, sp);
    player.HasWebNoticeNew = webNotice;
    // The login does not list card 9, so the card model takes it as new. This one switch serves
    // both main_card and main_KeyCardSet.
    if (newCard) {
      CS_CardData card;
      card.card_idn = 9;
      PlayerCardData::Instance().UpdateCard(card);
    }
    // The save is touched only when a case wants the click; otherwise it keeps what it holds.
    if (questionnaireClicked) SaveData::Instance().set_QuestionnaireClicked(true);
    PlayerCollectionData::Instance().mNewUpdated = collectionNew;
    PlayerPackageData::Instance().HasPackagePageAlarm = packageAlarm;
    PlayerCardData::Instance().WaitingCardPieceExtractionRefresh = piecesWaiting;
    PlayerCardData::Instance().HasRefreshCardPieceExtraction = piecesRefreshed;
    if (!shopText.empty()) {
      CS_ItemShopShortAlarmData alarm;
      alarm.alarm_text = shopText;
      // The window runs from a day before now to a day after, so the text is current at whatever
      // hour the test runs.
      alarm.begin_time = TolvTime::REAL_TIME().AddDays(-1);
      alarm.end_time = TolvTime::REAL_TIME().AddDays(1);
      CS_ItemShopShortData shop;
      shop.alarm_data_list.emplace(1, alarm);
      PlayerShopData::Instance().mShopShortDatas.push_back(shop);
    }
  }
};

TEST(SimpleIconAlarmKeysTest, EachKeyShowsExactlyWhenItsConditionHolds) {
  engine::testing::Harness h;
  UISimpleIconAlarm& alarm = engine::GameObject::Create("Alarm").AddComponent<UISimpleIconAlarm>();
  struct Case {
    const char* name;
    const char* key;
    // A plain function pointer, so a setup here can capture nothing and works only on the Account
    // it is given.
    void (*setup)(Account&);
    bool shows;
  };
  // Fills the points without setting the server's flag, for the row that proves full points alone
  // do not light the world dungeon.
  const auto full = [](Account& a) {
    a.sp = 60;
    a.spMax = 60;
  };
  // Rows that show a mark are often followed by one that differs in a single fact and hides it, so
  // a failure points at that fact. Keep that pairing when adding a key with several conditions.
  const Case cases[] = {
      {"an unknown key never shows", "main_nothing", [](Account&) {}, false},
      {"keys compare exactly", "MAIN_NOTICE", [](Account& a) { a.webNotice = true; }, false},
      {"a new web notice", "main_notice", [](Account& a) { a.webNotice = true; }, true},
      {"no web notice", "main_notice", [](Account&) {}, false},
      {"world dungeon with full stamina", "main_WorldDungeon",
       [](Account& a) {
         a.post.main_exclamationflag = eMainExclamationFlag::WorldDungeon;
         a.sp = 60;
         a.spMax = 60;
       },
       true},
      {"world dungeon, stamina not full", "main_WorldDungeon",
       [](Account& a) {
         a.post.main_exclamationflag = eMainExclamationFlag::WorldDungeon;
         // One point short of the maximum, with the flag set as in the row above, so only the
         // point check can hide the mark.
         a.sp = 59;
         a.spMax = 60;
       },
       false},
      {"full stamina without the server's mark", "main_WorldDungeon", full, false},
      {"a shop text", "main_itemshop", [](Account& a) { a.shopText = "Sale!"; }, true},
      {"a shop text while the shop is locked", "main_itemshop",
       [](Account& a) {
         // The text is there as in the row before, which leaves the lock as the only reason for
         // the mark to be hidden.
         a.shopText = "Sale!";
         a.Lock("ItemShop");
       },
       false},
      {"questionnaire at its level", "main_questionnaire",
       [](Account& a) {
         a.Questionnaire(30);
         // Exactly the link's level, to pin down that the limit is inclusive; the next row tries
         // 29.
         a.login.level = 30;
       },
       true},
      {"questionnaire a level short", "main_questionnaire",
       [](Account& a) {
         a.Questionnaire(30);
         a.login.level = 29;
       },
       false},
      {"questionnaire already clicked", "main_questionnaire",
       [](Account& a) {
         a.Questionnaire(30);
         // Above the limit of 30, so the level check passes and only the saved click can hide the
         // mark.
         a.login.level = 31;
         a.questionnaireClicked = true;
       },
       false},
      {"a new card", "main_card", [](Account& a) { a.newCard = true; }, true},
      {"no new card", "main_card", [](Account&) {}, false},
      {"a completed collection not looked at", "main_collection",
       [](Account& a) { a.collectionNew = true; }, true},
      {"something new in the package group", "main_packagegroup",
       [](Account& a) { a.packageAlarm = true; }, true},
      {"card pieces wait for their extraction list", "cardpiece_wating_extracion_list",
       [](Account& a) { a.piecesWaiting = true; }, true},
      {"a refreshed extraction", "main_cardpiece_extraction",
       [](Account& a) { a.piecesRefreshed = true; }, true},
      {"a refreshed extraction while card pieces are locked", "main_cardpiece_extraction",
       [](Account& a) {
         a.piecesRefreshed = true;
         a.Lock("CardPiece");
       },
       false},
      {"a new key card", "main_KeyCardSet", [](Account& a) { a.newCard = true; }, true},
      {"a new key card while the key-card icon stands apart", "main_KeyCardSet",
       [](Account& a) {
         // The new card alone would show the mark, as the row above proves, so the flag is what
         // hides it.
         a.newCard = true;
         a.post.main_ui_etc_flags = eMainUI_EtcIconFlag::KeyCardSet;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the models that are built with it, and so destroyed after them at the end of
    // each pass.
    shell_testing::Calls calls;
    home_testing::AccountModels models(calls);
    Account account;
    c.setup(account);
    account.Apply();
    // Both values are 0, because none of the keys in this table reads them. Keys that do are
    // covered by the next test.
    EXPECT_EQ(SimpleIconAlarmKeys::Evaluate(alarm, c.key, 0, 0), c.shows);
  }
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
    // Day 1 leaves show_type at its default and so is judged by its group, while day 2 is marked
    // as Mileage and judged by points. The two days together reach both branches of the day
    // banner.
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
    // The days are copied into the plan here, so they have to be filled in before this line.
    plan.day_mission_data_list = {groups, mileage};
    CS_UEventDetailData detail;
    detail.event_idn = 60001;
    detail.mileage_data.emplace();
    CS_UEventMileagePointData reward;
    // The same -1 is used by the row that records the reward as taken; the two must match for that
    // row to hide the banner.
    reward.object_idx = -1;
    reward.complete_point = 10;
    detail.mileage_data->mileage_reward_list.push_back(reward);
    PlayerEventData::Instance().UpdateUEventDayMissionDetail(60001, plan, detail);
  };
  // Gives the player a record for one object of event 60001. Mileage data is added only for points
  // above zero, so a record made with 0 carries none.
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
  // Hands the guild a list of one battle, so each row decides by that battle alone.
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
    // A std::function and not a plain pointer, because these setups capture the helpers above by
    // reference. The helpers outlive the cases, as both belong to this test's body.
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
         // With an open count of 0, only the guild's flag can light the mark. The battle still has
         // to be listed, since the flag is looked at only for a battle of this type.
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
         // Object 5 is the second of the group's two and 4 has no record, so one completed object
         // is enough to light the day.
         record(5, PF::IsCompleted, 0);
       },
       true},
      {"a day's group object completed and taken", "uevent_day_banner", 60001, 1,
       [&] {
         dayEvent();
         // The same object with IsTaked added, so the taken flag alone turns the answer around.
         record(5, PF::IsCompleted | PF::IsTaked, 0);
       },
       false},
      {"mileage reached, its reward not taken", "uevent_day_banner", 60001, 2,
       [&] {
         dayEvent();
         // The points sit on object 1 while the reward is object -1, so the event's points are
         // counted apart from the reward's own record. 12 passes the 10 needed, and -1 has no
         // record yet.
         record(1, PF::None, 12);
       },
       true},
      {"mileage reached, its reward taken", "uevent_day_banner", 60001, 2,
       [&] {
         dayEvent();
         record(1, PF::None, 12);
         // The points stay at 12; what hides the banner is that object -1 now has a record.
         record(-1, PF::IsTaked, 0);
       },
       false},
      {"mileage short", "uevent_day_banner", 60001, 2,
       [&] {
         dayEvent();
         // One below the 10 needed, with the reward still not taken, so only the points can hide
         // the banner.
         record(1, PF::None, 9);
       },
       false},
      {"a day the plan lacks", "uevent_day_banner", 60001, 3, [&] { dayEvent(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the setup: flags and records left by an earlier row would otherwise light
    // or hide this one.
    PlayerDataBaseManager::Reset();
    c.setup();
    EXPECT_EQ(SimpleIconAlarmKeys::Evaluate(alarm, c.key, c.value1, c.value2), c.shows);
  }
  // Clears what the last row left, so tests that run later in the same process do not inherit it.
  PlayerDataBaseManager::Reset();
}

TEST(SimpleIconAlarmKeysTest, TheTableKnowsTheKeysTheHomePageUses) {
  // Only the listing is checked, so no models are set up. The two folder button keys and
  // main_mission have no row in the tables above; here they are merely shown to exist.
  for (const char* key :
       {"main_notice", "main_mission", "main_folderbutton", "card_folderbutton",
        "uevent_day_banner", "main_questionnaire", "main_itemshop", "main_guild"}) {
    EXPECT_TRUE(SimpleIconAlarmKeys::Contains(key)) << key;
  }
  EXPECT_FALSE(SimpleIconAlarmKeys::Contains(""));
}

}  // namespace
