// The periodic state refresh (G2C_CheckUpdateDataAck): what each flag bit does to the models.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "net/dispatch/NetworkTestKit_test.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPostData.h"
#include "player/PlayerShopData.h"
#include "player/SaveData.h"

namespace {

using namespace dispatchtest;

// Refresh does the main work here: it resets the models, fills them through Prepare, delivers one
// answer and returns the recorded calls followed by a text line for each entry of Fields. Two such
// lists can then be compared entry by entry. Tests that need state to last over several answers
// call Deliver directly instead.
class CheckUpdateDataTest : public DispatchFixture {
 protected:
  // A listener that records "listener NAME".
  template <class T>
  void Listen(const char* name) {
    // The handler keeps the bare pointer to the name, so pass a string literal or something else
    // that outlives the registration.
    NetworkHandler::Instance().Add_G2C_Handler<T>(
        [this, name](const T&) { calls.Add(std::string("listener ") + name); }, false);
  }
  // A network loaded without servers, for handing messages to the handlers directly.
  GameServer& LoadedGame() {
    Network::Instance().Load(ConfigWithLoginAddress(false, 27010), 0);
    return *Network::Instance().GetGameServer();
  }

  // What one answer leaves on fresh models: its calls, then one line per model field that a flag
  // bit may change ("PlayerData::CouponEnabled=true").
  std::vector<std::string> Refresh(const G2C_CheckUpdateDataAck& ack) {
    // The order matters: the reset removes what an earlier answer left, Prepare then fills the
    // fresh models, and the call list is cleared after that so that nothing Prepare triggers is
    // counted as an effect of the answer.
    PlayerDataBaseManager::Reset();
    Prepare();
    calls.list.clear();
    Deliver(*game, ack);
    std::vector<std::string> out = calls.list;
    // The model lines come after the calls, so the last recorded call sits just before the final
    // Fields().size() entries. The clock and flag test depends on this layout.
    for (const auto& [name, read] : Fields()) out.push_back(name + "=" + read());
    return out;
  }
  void SetUp() override {
    DispatchFixture::SetUp();
    game = &LoadedGame();
    Listen<G2C_CheckUpdateDataAck>("refresh");
  }

  // What the models held before the answer, for the bits that clear it.
  static void Prepare() {
    PlayerData& player = PlayerData::Instance();
    // The keys used here (EquipmentGR with 1, gift box 7, skill group 1) are the ones Fields looks
    // up. If they drift apart, the lines read "cleared" even when nothing was cleared.
    player.UpdateServerReward(eREWARD_TYPE::EquipmentGR, 1, std::vector<CS_ServerRewardData>(1));
    player.UpdateServerGiftBoxReward(7, 3, std::vector<CS_GiftBoxRewardData>(1));
    player.UpdateSkillGroup(1, {5});
    CS_ItemShopMainData shown;
    // The widest possible period, so the entry counts as current whatever the clock says.
    shown.begin_time = KVL::DateTime::MinValue();
    shown.end_time = KVL::DateTime::MaxValue();
    PlayerShopData::Instance().UpdateShopMainData(std::vector<CS_ItemShopMainData>{shown}, false);
    PlayerEventData& events = PlayerEventData::Instance();
    // Two entries in both name lists, while the test answer carries one. A count of 1 afterwards
    // means the list was replaced, 2 that it was kept.
    events.UpdateUEventName(std::vector<CS_PlayerUEventNameData>(2));
    events.UpdateEventNameList(std::vector<CS_PlayerRewardEventNameData>(2));
    events.UpdateBattleEventCommon(
        std::vector<CS_BattleEventDescriptionContainer>{CommonEvent("old")});
    // Mission 1 is held and the test answer brings mission 2, which lets the result show whether
    // the lists were merged ("1 2") or replaced ("2").
    CS_UEventDayMissionInfo mission;
    mission.uevent_idn = 1;
    events.UpdateUEventDayMissionInfo({mission}, false);
  }
  // Common battle event 1, running always, described by its short text.
  static CS_BattleEventDescriptionContainer CommonEvent(const char* text) {
    CS_BattleEventDescriptionData event;
    event.begin_time = KVL::DateTime::MinValue();
    event.end_time = KVL::DateTime::MaxValue();
    event.desc_short = text;
    CS_BattleEventDescriptionContainer container;
    // Fields asks for common event 1. Old and new containers share this number, so the short text
    // is what tells them apart.
    container.common_idn = 1;
    container.desc_list.emplace(1, event);
    return container;
  }

  static std::string Bool(bool value) { return value ? "true" : "false"; }
  template <class T>
  static std::string Count(const std::optional<std::vector<T>>& list) {
    // "none" for a list that was never set is distinct from "0" for one that is set but empty.
    return list ? std::to_string(list->size()) : "none";
  }
  static std::string Kept(bool kept) { return kept ? "kept" : "cleared"; }

  // Pairs the name of a model field with a function that reads it as text. The readers capture
  // nothing and go through Instance() on each call, so they remain usable after the models are
  // reset. The names must match the strings in the flag table exactly. A field that a new flag bit
  // changes needs an entry here, otherwise the comparison can't notice a bit that touches it by
  // mistake.
  static std::vector<std::pair<std::string, std::function<std::string()>>> Fields() {
    return {
        {"PlayerNoticeData::mWebViewDataList",
         [] { return Count(PlayerNoticeData::Instance().mWebViewDataList); }},
        {"PlayerPackageData::HasTakeEnable",
         [] { return Bool(PlayerPackageData::Instance().HasTakeEnable); }},
        {"PlayerEventData::UEventNameList",
         [] { return Count(PlayerEventData::Instance().UEventNameList()); }},
        {"PlayerEventData::HasRewardTakeEnable",
         [] { return Bool(PlayerEventData::Instance().HasRewardTakeEnable); }},
        {"PlayerEventData::HasValueUpdated",
         [] { return Bool(PlayerEventData::Instance().HasValueUpdated); }},
        {"PlayerEventData::RewardEventNameList",
         [] { return std::to_string(PlayerEventData::Instance().RewardEventNameList().size()); }},
        {"PlayerEventData::BattleEventCommon",
         [] {
           const CS_BattleEventDescriptionData* event =
               PlayerEventData::Instance().FindCurrentBattleEvent(1, TolvTime::REAL_TIME());
           return event ? event->desc_short : std::string("none");
         }},
        {"PlayerEventData::UEventDayMissionInfoList",
         [] {
           // Joins the mission numbers with blanks in list order, for example "1 2", so the text
           // shows which missions are held and not just how many.
           std::string idns;
           for (const CS_UEventDayMissionInfo& info :
                PlayerEventData::Instance().UEventDayMissionInfoList())
             idns += (idns.empty() ? "" : " ") + std::to_string(info.uevent_idn);
           return idns;
         }},
        {"PlayerPackageData::PackageNameList",
         [] {
           return std::to_string(
               PlayerPackageData::Instance().PackagePageShortCutJumpNameList().size());
         }},
        {"PlayerData::CouponEnabled", [] { return Bool(PlayerData::Instance().CouponEnabled); }},
        {"PlayerPostData::NewPostCount",
         [] { return std::to_string(PlayerPostData::Instance().NewPostCount()); }},
        {"PlayerGachaShopData::HasFreeGachaEnable",
         [] { return Bool(PlayerGachaShopData::Instance().HasFreeGachaEnable); }},
        {"PlayerCardData::HasRefreshCardPieceExtraction",
         [] { return Bool(PlayerCardData::Instance().HasRefreshCardPieceExtraction); }},
        {"PlayerData::ServerRewardList",
         [] {
           return Kept(PlayerData::Instance().GetServerRewardDataList(eREWARD_TYPE::EquipmentGR,
                                                                      1) != nullptr);
         }},
        {"PlayerData::ServerGiftBoxRewardList",
         [] {
           // The two output arguments are needed only for the call; the returned bool alone
           // decides between kept and cleared.
           std::vector<CS_GiftBoxRewardData> rewards;
           int32_t max = 0;
           return Kept(PlayerData::Instance().TryGetServerGiftBoxReward(7, rewards, max));
         }},
        {"PlayerData::HasWebNoticeNew",
         [] { return Bool(PlayerData::Instance().HasWebNoticeNew); }},
        {"PlayerAdRewardData::IsAdRewardPlatformEnabled",
         [] { return Bool(PlayerAdRewardData::Instance().IsAdRewardPlatformEnabled); }},
        {"PlayerPackageData::HasPackagePageAlarm",
         [] { return Bool(PlayerPackageData::Instance().HasPackagePageAlarm); }},
        {"PlayerData::SkillGroup",
         [] { return Kept(PlayerData::Instance().FindSkillGroup(1) != nullptr); }},
        {"PlayerShopData::ShopMainData",
         [] { return Kept(PlayerShopData::Instance().FindShopMainData() != nullptr); }},
        {"PlayerCardData::mNeedUpdateCardExtractionInfo",
         [] { return Bool(PlayerCardData::Instance().mNeedUpdateCardExtractionInfo); }},
        {"PlayerData::AddictionSteps",
         [] {
           return Count(PlayerData::Instance().mAddictionUpdateData().update_step_config_list);
         }},
        {"PlayerMembershipData::mMembershipConfig",
         [] { return Bool(PlayerMembershipData::Instance().mMembershipConfig().has_value()); }},
        {"PlayerMembershipData::mPlayerData",
         [] { return Bool(PlayerMembershipData::Instance().mPlayerData().has_value()); }},
        {"PlayerMembershipData::DailyData",
         [] {
           // Looks up the zero value of the group, which finds the daily entry that the flag test
           // leaves at its defaults.
           return Bool(PlayerMembershipData::Instance().FindDailyData(eMembershipGroup{}) !=
                       nullptr);
         }},
        {"PlayerPackageData::mNewPackageNotice",
         [] { return Bool(PlayerPackageData::Instance().mNewPackageNotice.has_value()); }},
    };
  }

  // Set in SetUp and not owned here; it points at the game server of the Network singleton.
  GameServer* game = nullptr;
};

// Compares an answer with one bit set against the same answer without any bit. Both lists must be
// equal once the row's own line is taken out of each, so a bit that does nothing fails, and so
// does a bit that changes something else as well. For HasNewPost, "NewPostCount=1" is removed from
// one list and "NewPostCount=0" from the other, and the rest has to match in content and order.
TEST_F(CheckUpdateDataTest, EachFlagBitDoesItsActAndOnlyThat) {
  using F1 = eCheckUpdateDataFlag;
  using F2 = eCheckUpdateDataFlag2;
  using F3 = eCheckUpdateDataFlag3;
  const struct {
    // Which of the three flag fields holds the bit, 1 to 3. The number is needed beside the bit
    // because different enums can use the same bit value.
    int word;
    int32_t bit;
    std::string set;    // the call or model line with the bit set
    std::string clear;  // the one without it; empty: no call
  } rows[] = {
      {1, int32_t(F1::IsWebViewReset), "PlayerNoticeData::mWebViewDataList=1",
       "PlayerNoticeData::mWebViewDataList=none"},
      {1, int32_t(F1::HasPackageTakeEnable), "PlayerPackageData::HasTakeEnable=true",
       "PlayerPackageData::HasTakeEnable=false"},
      {1, int32_t(F1::IsPackageReset), "PlayerPackageData::PackageNameList=1",
       "PlayerPackageData::PackageNameList=0"},
      {3, int32_t(F3::IsUEventReset), "PlayerEventData::UEventNameList=1",
       "PlayerEventData::UEventNameList=2"},
      {1, int32_t(F1::HasPlayerEventTakeEnabled), "PlayerEventData::HasRewardTakeEnable=true",
       "PlayerEventData::HasRewardTakeEnable=false"},
      {1, int32_t(F1::HasPlayerEventValueUpdate), "PlayerEventData::HasValueUpdated=true",
       "PlayerEventData::HasValueUpdated=false"},
      {1, int32_t(F1::IsPlayerEventNameReset), "PlayerEventData::RewardEventNameList=1",
       "PlayerEventData::RewardEventNameList=2"},
      {1, int32_t(F1::AllowNaverCafeCallback), "QVRNative::NaverCafeCallbackUse=true",
       "QVRNative::NaverCafeCallbackUse=false"},
      {1, int32_t(F1::CouponEnabled), "PlayerData::CouponEnabled=true",
       "PlayerData::CouponEnabled=false"},
      {1, int32_t(F1::HasNewPost), "PlayerPostData::NewPostCount=1",
       "PlayerPostData::NewPostCount=0"},
      {1, int32_t(F1::HasFreeGachaEnable), "PlayerGachaShopData::HasFreeGachaEnable=true",
       "PlayerGachaShopData::HasFreeGachaEnable=false"},
      {1, int32_t(F1::HasRefreshCardPieceExtractionEnable),
       "PlayerCardData::HasRefreshCardPieceExtraction=true",
       "PlayerCardData::HasRefreshCardPieceExtraction=false"},
      {1, int32_t(F1::HasResetServerRewardList), "PlayerData::ServerGiftBoxRewardList=cleared",
       "PlayerData::ServerGiftBoxRewardList=kept"},
      {1, int32_t(F1::HasNewWebNotice), "PlayerData::HasWebNoticeNew=true",
       "PlayerData::HasWebNoticeNew=false"},
      {2, int32_t(F2::AdRewardDisable), "PlayerAdRewardData::IsAdRewardPlatformEnabled=false",
       "PlayerAdRewardData::IsAdRewardPlatformEnabled=true"},
      {2, int32_t(F2::HasPackagePageAlarm), "PlayerPackageData::HasPackagePageAlarm=true",
       "PlayerPackageData::HasPackagePageAlarm=false"},
      {2, int32_t(F2::SkillGroupReset), "PlayerData::SkillGroup=cleared",
       "PlayerData::SkillGroup=kept"},
      {2, int32_t(F2::ItemShopMainReset), "PlayerShopData::ShopMainData=cleared",
       "PlayerShopData::ShopMainData=kept"},
      {2, int32_t(F2::BattleEventCommonReset), "PlayerEventData::BattleEventCommon=new",
       "PlayerEventData::BattleEventCommon=old"},
      {3, int32_t(F3::NeedUpdateCardExtractionInfo),
       "PlayerCardData::mNeedUpdateCardExtractionInfo=true",
       "PlayerCardData::mNeedUpdateCardExtractionInfo=false"},
      {3, int32_t(F3::AddictionProtectStepReset), "PlayerData::AddictionSteps=1",
       "PlayerData::AddictionSteps=none"},
      {3, int32_t(F3::MembershipConfigUpdatee), "PlayerMembershipData::mMembershipConfig=true",
       "PlayerMembershipData::mMembershipConfig=false"},
      {3, int32_t(F3::MembershipUpdate), "PlayerMembershipData::mPlayerData=true",
       "PlayerMembershipData::mPlayerData=false"},
      {3, int32_t(F3::MembershipDailyUpdate), "PlayerMembershipData::DailyData=true",
       "PlayerMembershipData::DailyData=false"},
      {3, int32_t(F3::NewPackageNotice), "PlayerPackageData::mNewPackageNotice=true",
       "PlayerPackageData::mNewPackageNotice=false"},
      {3, int32_t(F3::UEventDayMissionForceUpdate), "PlayerEventData::UEventDayMissionInfoList=2",
       "PlayerEventData::UEventDayMissionInfoList=1 2"},
  };
  // An answer carrying what each bit may apply.
  G2C_CheckUpdateDataAck none;
  // The payload is complete although no flag is set. What changes in a row is then due to its bit
  // and not to data that only that row carries.
  none.webview_max_show_onlogin = 4;
  none.webview_data_list.emplace(1);
  none.package_name_list.emplace(1);
  none.addiction_protect_update_data.update_step_config_list.emplace(1);
  none.update_membership_config.emplace();
  none.membership_player_data.emplace();
  none.update_membership_daily_list.emplace(1);
  none.newpackage_notice.emplace();
  none.uevent_name_list.emplace(1);
  none.player_event_name_list.resize(1);
  none.battle_event_common_list.emplace(1, CommonEvent("new"));
  none.uevent_day_info_mission.resize(1);
  // Differs from the mission 1 that Prepare stores: without the force bit the result is "1 2",
  // with it only "2".
  none.uevent_day_info_mission[0].uevent_idn = 2;
  // One baseline is enough for all rows, since Refresh starts from freshly prepared models each
  // time.
  const std::vector<std::string> plain = Refresh(none);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.set);
    G2C_CheckUpdateDataAck ack = none;
    // Exactly one of the three lines applies, the other flag fields keep their defaults.
    if (row.word == 1) ack.check_update_data_flag = static_cast<F1>(row.bit);
    if (row.word == 2) ack.check_update_data_flag2 = static_cast<F2>(row.bit);
    if (row.word == 3) ack.check_update_data_flag3 = static_cast<F3>(row.bit);
    std::vector<std::string> withBit = Refresh(ack);
    // A copy, because the row's line is erased from it and the baseline is needed again for the
    // next row.
    std::vector<std::string> without = plain;
    // The answer with the bit is the one without it, its act in place of the plain one.
    const auto act = std::find(withBit.begin(), withBit.end(), row.set);
    // Has to be an ASSERT: erasing the end iterator below would be undefined. It ends the whole
    // test, so later rows aren't run after such a failure.
    ASSERT_NE(act, withBit.end());
    withBit.erase(act);
    // A row with an empty clear text stands for an act that leaves no entry when the bit is off,
    // so there is nothing to take out of the baseline.
    if (!row.clear.empty()) {
      const auto plainAct = std::find(without.begin(), without.end(), row.clear);
      ASSERT_NE(plainAct, without.end());
      without.erase(plainAct);
    }
    // This one bit clears two models. The row covers the gift boxes, and the server reward line is
    // taken out of both lists here. If that list weren't cleared, its "kept" line would remain in
    // withBit only and the comparison would fail. The word is tested too, as the bit value alone
    // may also occur in another flag field.
    if (row.bit == int32_t(F1::HasResetServerRewardList) && row.word == 1) {
      std::erase(withBit, "PlayerData::ServerRewardList=cleared");
      std::erase(without, "PlayerData::ServerRewardList=kept");
    }
    EXPECT_EQ(withBit, without);
  }
}

TEST_F(CheckUpdateDataTest, TheRefreshStoresTheFlagsSetsTheClockAndForwardsLast) {
  G2C_CheckUpdateDataAck ack;
  ack.server_time = KVL::DateTime::FromUnixSeconds(1900000000);
  ack.check_update_get_timeout_minutes = 10;
  // Only the second and fourth flag fields are set. The first and third are expected to be stored
  // as zero.
  ack.check_update_data_flag2 = eCheckUpdateDataFlag2::TimeSyncEnable;
  ack.check_update_data_flag4 = eCheckUpdateDataFlag4::GoogleRestoreDisable;
  // The largest index is in the middle, so the expected 9 can't come from taking the first notice
  // (3) or the last one (5).
  ack.notice_alert_list.emplace(3);
  (*ack.notice_alert_list)[0].notice_idx = 3;
  (*ack.notice_alert_list)[1].notice_idx = 9;
  (*ack.notice_alert_list)[2].notice_idx = 5;
  ack.point_charge_config_list.emplace(2);
  (*ack.point_charge_config_list)[0].point_type = ePOINT_TYPE::Gold;
  (*ack.point_charge_config_list)[1].point_type = ePOINT_TYPE::Gem;
  ack.arenalab_open_time.emplace();
  ack.arenalab_open_time->next_open_time = KVL::DateTime::FromUnixSeconds(1900003600);
  // Turned off beforehand, so that finding it on afterwards is the work of the TimeSyncEnable bit.
  TolvTime::set_time_sync_enable(false);
  const std::vector<std::string> made = Refresh(ack);
  EXPECT_EQ(PlayerArenaData::Instance().TempArenaLabNextOpenTime,
            KVL::DateTime::FromUnixSeconds(1900003600));
  ASSERT_FALSE(made.empty());
  // Taken only after Refresh, which resets the models. The later delivery goes through Deliver and
  // leaves this reference usable.
  const PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(player.CheckUpdateDataFlag, eCheckUpdateDataFlag{});
  EXPECT_EQ(player.CheckUpdateDataFlag2, eCheckUpdateDataFlag2::TimeSyncEnable);
  EXPECT_EQ(player.CheckUpdateDataFlag3, eCheckUpdateDataFlag3{});
  EXPECT_EQ(player.CheckUpdateDataFlag4, eCheckUpdateDataFlag4::GoogleRestoreDisable);
  EXPECT_EQ(PlayerNoticeData::Instance().NoticeAlertLastIdx, 9);
  // Skips the model lines at the end to reach the last recorded call, which must be the listener:
  // it hears the answer after the other recorded effects.
  EXPECT_EQ(made[made.size() - Fields().size() - 1], "listener refresh");
  EXPECT_NE(player.GetPointChargetConfig(ePOINT_TYPE::Gold), nullptr);
  EXPECT_NE(player.GetPointChargetConfig(ePOINT_TYPE::Gem), nullptr);
  EXPECT_TRUE(TolvTime::time_sync_enable());
  // Compared in whole seconds, because the clock is read again here and has moved on a little
  // since the handler computed its time from the 10 minutes in the answer.
  EXPECT_EQ(player.NextCheckUpdateTime.Ticks() / KVL::TimeSpan::TicksPerSecond,
            TolvTime::REAL_TIME().AddMinutes(10).Ticks() / KVL::TimeSpan::TicksPerSecond);

  // An empty notice list keeps the last index; without configs the stored ones stay.
  PlayerNoticeData::Instance().NoticeAlertLastIdx = 9;
  // Delivered without Refresh on purpose: the models must still hold what the first answer stored,
  // or keeping it couldn't be shown.
  G2C_CheckUpdateDataAck quiet;
  // The list is present but has no entries, which is a different case from an absent list.
  quiet.notice_alert_list.emplace();
  calls.list.clear();
  Deliver(*game, quiet);
  EXPECT_EQ(PlayerNoticeData::Instance().NoticeAlertLastIdx, 9);
  EXPECT_NE(player.GetPointChargetConfig(ePOINT_TYPE::Gold), nullptr);
  // The setting follows each answer: this one lacks the bit, so the synchronisation is switched
  // off again.
  EXPECT_FALSE(TolvTime::time_sync_enable());
  // Without an open time the lab's next opening is unknown again.
  EXPECT_EQ(PlayerArenaData::Instance().TempArenaLabNextOpenTime, KVL::DateTime::MinValue());
}

// The dungeon configurations, the checked guild and the crack boss's next start reach their
// models before the listeners hear the answer; an answer without them keeps what is stored.
TEST_F(CheckUpdateDataTest, TheRefreshUpdatesTheDungeonAndGuildModelsBeforeTheListeners) {
  std::vector<std::string> chat;
  // Records the packets meant for the chat server as "Name(guild)". The cast is valid only for
  // C2CS_ChatGuildChange, so an answer that sends another packet type through this hook would need
  // a check of the name first.
  PlayerContentNetwork::Capture = [&](const PlayerContentNetwork::Packet& packet) {
    chat.push_back(
        std::string(packet.name) +
        KVL::Format("({0})",
                    static_cast<const C2CS_ChatGuildChange*>(packet.packet)->changed_guild_idx));
    return true;
  };
  std::string seen;
  // The text is built inside the listener, so it shows the models as they are when listeners run.
  // Reading them after Deliver wouldn't prove that the update came first.
  NetworkHandler::Instance().Add_G2C_Handler<G2C_CheckUpdateDataAck>(
      [&](const G2C_CheckUpdateDataAck&) {
        const PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
        const PlayerGuildData& guild = PlayerGuildData::Instance();
        seen = KVL::Format(
            "world {0} heavenial {1} guild {2} crack {3}",
            dungeon.DungeonConfig() ? dungeon.DungeonConfig()->max_dungeon_idn : -1,
            dungeon.HeavenialConfig() ? dungeon.HeavenialConfig()->normal_max_dungeon_idn : -1,
            guild.CheckedGuildIdx(), guild.RaidCrackBossNextBeginTime().ToUnixSeconds());
      },
      false);
  G2C_CheckUpdateDataAck ack;
  ack.world_dungeon_config.emplace();
  ack.world_dungeon_config->max_dungeon_idn = 42;
  ack.heavenial_dungeon_config.emplace();
  ack.heavenial_dungeon_config->normal_max_dungeon_idn = 7;
  ack.checked_guild_idx = 12;
  ack.raid_crack_boss_next_begin_time = KVL::DateTime::FromUnixSeconds(1900007200);
  // Deliver and not Refresh, because the next two answers have to meet the state this one leaves.
  Deliver(*game, ack);
  EXPECT_EQ(seen, "world 42 heavenial 7 guild 12 crack 1900007200");
  EXPECT_EQ(chat, (std::vector<std::string>{"C2CS_ChatGuildChange(12)"}));

  // The same guild again tells the chat server nothing; no configurations or start time keep
  // the stored ones, and guild 0 leaves the guild.
  Deliver(*game, ack);
  // Leaves out both configurations and the guild number. The missing number counts as guild 0,
  // whereas the missing configurations change nothing.
  G2C_CheckUpdateDataAck quiet;
  // MinValue means no start time is known, and the stored 1900007200 stays.
  quiet.raid_crack_boss_next_begin_time = KVL::DateTime::MinValue();
  Deliver(*game, quiet);
  EXPECT_EQ(seen, "world 42 heavenial 7 guild 0 crack 1900007200");
  // Two packets for three answers: one for the change to 12, none for the repeated 12, one for the
  // change to 0.
  EXPECT_EQ(chat,
            (std::vector<std::string>{"C2CS_ChatGuildChange(12)", "C2CS_ChatGuildChange(0)"}));
  // The hook refers to the local chat list, so it must be removed before that list goes out of
  // scope.
  PlayerContentNetwork::Capture = nullptr;
}

TEST_F(CheckUpdateDataTest, TheWebImageBitClearsTheCachedImages) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("dispatch_cache_" + std::to_string(getpid()));
  // Starts from the default paths, so that only the temporary cache is redirected. This has to
  // happen before the first Refresh.
  engine::Application::Paths paths = engine::Application::DefaultPaths();
  paths.temporaryCache = root.string();
  engine::Application::SetPaths(paths);
  std::filesystem::create_directories(root / "webimage");
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the answer arrives.
  std::ofstream(root / "webimage" / "a.png") << "x";
  G2C_CheckUpdateDataAck ack;
  // First without the bit: an ordinary refresh must leave the image alone. The same answer is then
  // sent again with only the bit added.
  Refresh(ack);
  EXPECT_TRUE(std::filesystem::exists(root / "webimage" / "a.png"));
  ack.check_update_data_flag2 = eCheckUpdateDataFlag2::WebImageCacheClear;
  Refresh(ack);
  // The directory itself is gone, not just the image in it.
  EXPECT_FALSE(std::filesystem::exists(root / "webimage"));
  // The checks above are EXPECTs, so this cleanup also runs when one of them fails.
  std::filesystem::remove_all(root);
  // The redirected cache path points at the directory just removed and mustn't stay in force for
  // later tests.
  engine::Application::Reset();
}

}  // namespace
