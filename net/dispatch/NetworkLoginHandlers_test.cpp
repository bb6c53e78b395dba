#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "net/dispatch/NetworkTestKit_test.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/LoginServerMessages.h"
#include "net/messages/PlatformMessages.h"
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
#include "kvl/testing/TempFolder.h"

namespace {

using namespace dispatchtest;

constexpr int32_t Code(KVL::DisconnectErrorCode code) { return static_cast<int32_t>(code); }

// A server-data table of that version, as the table manager registers it.
void RegisterServerTable(const std::string& id, int version) {
  KVL::DataListManager::Instance().AddHandler(
      id, [](const KVL::TableSource&) {}, [version] { return version; }, [](std::string&) { return true; }, nullptr);
}

class LoginHandlersTest : public DispatchFixture {
 public:
  // A listener that records "listener NAME".
  template <class T>
  void Listen(const char* name) {
    NetworkHandler::Instance().Add_G2C_Handler<T>([this, name](const T&) { calls.Add(std::string("listener ") + name); },
                                                  false);
  }

 protected:
  Network& network() { return Network::Instance(); }
  // A network loaded without servers, for handing messages to the handlers directly.
  GameServer& LoadedGame() {
    network().Load(ConfigWithLoginAddress(false, 27010), 0);
    return *network().GetGameServer();
  }
};

// ---- The login answer, against the sandbox.

std::string LoginScenario(const char* hasFlags, const char* push = "") {
  return std::string("{") + kWorlds + R"(,
    "game": {"requests": {
      "C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck",
                                       "fields": {"has_flags": )" + hasFlags + R"(, "player_idx": 200114,
                                                  "server_time": "2031-05-06T07:08:09Z"}}]},
      "C2G_ApplicationPause": {"answer": [{"message": "G2C_AccountFastLoginAck",
                                           "fields": {"server_time": "2031-05-06T07:08:09Z"}}]},
      "C2G_AddictionCheck": {"answer": [{"message": "G2C_AccountLoginPostNotify",
                                         "fields": {"login_post_has_flag": 4096}}]}
      )" + push + R"(}}
  })";
}

void GameConnect(NetworkRun& run) {
  Network::Instance().ConnectToGameServer("127.0.0.1", run.sandbox->Port(SandboxRole::Game), kWorldKey);
  ASSERT_TRUE(run.Until([] { return Network::Instance().is_Connected(); }));
}

TEST_F(LoginHandlersTest, TheLoginAnswerFillsTheModelsThenTellsTheTitleThenReportsAndChecksTables) {
  // The title's listener sees the account the answer named, logged in.
  const std::vector<std::string> filled = {"QVRNative::SetupFromLogin", "ChattingManager::SetupFromLogin",
                                           "title listener sees 200114 logged in",
                                           "QVRPatch::mIsNewUserForAdjust=false"};
  const std::string signUp = "QVRNative::TrackingEvent r8tnvd event=sign_up user_id=200114";
  const struct {
    const char* name;
    const char* hasFlags;
    bool patchPending;
    bool packetTest;
    std::vector<std::string> expected;
    size_t tableChecks;
  } cases[] = {
      {"new account", "6", false, false,
       {filled[0], filled[1], filled[2], filled[3], "QVRPatch::mIsNewUserForAdjust=true", signUp}, 1},
      {"existing account", "4", false, false, filled, 1},
      {"patch pending", "0", true, false, filled, 0},
      {"packet tester", "0", false, true, {filled[0], filled[2], filled[3]}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Signed out, with the account model registered as at start-up.
    PlayerDataBaseManager::Reset();
    PlayerData::Instance();
    RecordingChat chat(calls);
    ChattingManager::SetInstance(&chat);
    platform->hasPatch = c.patchPending;
    NetworkRun run(Scenario::Parse(LoginScenario(c.hasFlags), "."));
    network().set_ForPacketTest(c.packetTest);
    RegisterServerTable("TBL_Card", 12);
    std::optional<KVL::DateTime> clockInListener;
    NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLoginAck>(
        [&](const G2C_AccountLoginAck& ack) {
          calls.Add(KVL::Format("title listener sees {0}{1}", PlayerData::Instance().AccountPlayerIdx(),
                                PlayerDataBaseManager::mIsLogin() ? " logged in" : ""));
          if (TolvTime::SERVER_TIME() == ack.server_time) clockInListener = ack.server_time;
        },
        false);
    GameConnect(run);
    network().SendPacket(C2G_AccountLogin{});
    ASSERT_TRUE(run.Until([&] { return !calls.Starting({"title listener"}).empty(); }));
    run.Frames(30);
    EXPECT_EQ(calls.Starting({"QVRNative", "QVRPatch", "ChattingManager", "title"}), c.expected);
    EXPECT_TRUE(clockInListener.has_value()) << "the clock is set before the listeners run";
    const auto checks = run.sandbox->Record().Of("game", "C2G_TBLCheck");
    ASSERT_EQ(checks.size(), c.tableChecks);
    if (!checks.empty()) {
      EXPECT_EQ(checks[0]["fields"]["tbl_version_list"],
                Json::parse(R"([{"tbl_id": "TBL_Card", "version": 12}])"));
    }
    ChattingManager::SetInstance(nullptr);
  }
}

TEST_F(LoginHandlersTest, TheResumingAnswersSendTheHeldRequestsInOrderThenSyncTheClock) {
  // The listeners see the models set up: a fast login logs the account in again (the lost
  // connection logged it out), the post-login notice leaves its flags.
  const struct {
    const char* name;
    const char* trigger;  // the request the scenario answers with the resuming message
    std::function<void(LoginHandlersTest&)> listen;
    std::vector<std::string> expected;
  } cases[] = {
      {"fast login", "C2G_ApplicationPause",
       [this](LoginHandlersTest&) {
         NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountFastLoginAck>(
             [this](const G2C_AccountFastLoginAck&) {
               calls.Add(PlayerDataBaseManager::mIsLogin() ? "listener resumed logged in" : "listener resumed");
             },
             false);
       },
       {"ChattingManager::SetupFromFastLogin", "IconAlarmManager::AllUpdate", "listener resumed logged in"}},
      {"post-login notice", "C2G_AddictionCheck",
       [this](LoginHandlersTest&) {
         NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLoginPostNotify>(
             [this](const G2C_AccountLoginPostNotify&) {
               calls.Add(PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::NicknameChangeForced)
                               ? "listener resumed with the post flags"
                               : "listener resumed");
             },
             false);
       },
       {"ChattingManager::SetupFromLoginPost", "IconAlarmManager::AllUpdate", "listener resumed with the post flags"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    RecordingChat chat(calls);
    ChattingManager::SetInstance(&chat);
    NetworkRun run(Scenario::Parse(LoginScenario("0"), "."));
    c.listen(*this);
    GameConnect(run);
    ASSERT_TRUE(run.Until([&] { return run.Received("game", "KVL.VersionKeyPacketVerify") == 1; }));
    run.sandbox->Server(SandboxRole::Game).DisconnectAll(Code(KVL::DisconnectErrorCode::PingCheckError), "");
    ASSERT_TRUE(run.Until([&] { return !network().IsGameConnected(); }));
    // Sent while the connection is down: held for the resume.
    for (const char* code : {"first", "second"}) {
      C2G_AccountWithdrawal held;
      held.input_code = code;
      network().SendPacket(held);
    }
    GameConnect(run);
    calls.list.clear();
    if (std::string(c.trigger) == "C2G_ApplicationPause") {
      network().SendPacket(C2G_ApplicationPause{});
    } else {
      network().SendPacket(C2G_AddictionCheck{});
    }
    ASSERT_TRUE(run.Until([&] { return run.Received("game", "C2G_TimeSync") == 1; }));
    EXPECT_EQ(calls.Starting({"ChattingManager", "IconAlarm", "listener"}), c.expected);
    // What the game server received on the second connection.
    std::vector<std::string> received;
    int verifies = 0;
    for (const Json& entry : run.sandbox->Record().Entries()) {
      if (entry["server"] != "game") continue;
      const std::string name = entry["class"].get<std::string>();
      verifies += name == "KVL.VersionKeyPacketVerify";
      if (verifies < 2 || name.rfind("KVL.", 0) == 0) continue;
      received.push_back(name == "C2G_AccountWithdrawal" ? entry["fields"]["input_code"].get<std::string>() : name);
    }
    EXPECT_EQ(received, (std::vector<std::string>{c.trigger, "first", "second", "C2G_TimeSync"}));
    ChattingManager::SetInstance(nullptr);
  }
}

// ---- The other login handlers, handed their messages directly.

TEST_F(LoginHandlersTest, TableChunksAndTheClockAnswerReachTheirOwnersAndNoListener) {
  GameServer& game = LoadedGame();
  RegisterServerTable("TBL_Card", 12);
  Listen<G2C_TBLDataUpdateNotify>("table");
  Listen<G2C_TimeSyncAck>("clock");
  G2C_TBLDataUpdateNotify chunk;
  chunk.total_count = 3;
  chunk.tbl_data.tbl_id = "TBL_Card";
  chunk.tbl_data.tbl_base64 = "AAAA";
  Deliver(game, chunk);
  EXPECT_EQ(ConfigManager::Instance().PendingServerTables(), 1u);  // the table's first chunk
  G2C_TimeSyncAck clock;
  clock.interval = 45;
  clock.server_time = KVL::DateTime::FromUnixSeconds(2000000000);
  Deliver(game, clock);
  // No listener hears either, so no request is left waiting for them.
  EXPECT_EQ(calls.list, (std::vector<std::string>{"indicator off", "indicator off"}));
  EXPECT_EQ(TolvTime::TimeSyncInterval(), 45);
  EXPECT_EQ(TolvTime::SERVER_TIME().Ticks() / KVL::TimeSpan::TicksPerSecond,
            clock.server_time.AddSeconds(TolvTime::NetworkLatency()).Ticks() / KVL::TimeSpan::TicksPerSecond);
}

TEST_F(LoginHandlersTest, TheWorldListIsKeptUnlessAFastLoginAnswers) {
  network().Load(ConfigWithLoginAddress(false, 27010), 0);
  LoginServer& login = *network().GetLoginServer();
  NetworkHandler::Instance().Add_L2C_Handler<L2C_LoginV2Ack>([&](const L2C_LoginV2Ack&) { calls.Add("listener login"); });
  NetworkHandler::Instance().Add_L2C_Handler<L2C_GetServerListAck>(
      [&](const L2C_GetServerListAck&) { calls.Add("listener list"); });
  L2C_LoginV2Ack worlds;
  worlds.refresh_timeout = 30;
  worlds.loginv2_list.emplace(2);
  Deliver(login, worlds);
  L2C_LoginV2Ack fast;
  fast.fast_login_data.emplace();
  Deliver(login, fast);
  L2C_GetServerListAck list;
  list.refresh_timeout = 60;
  Deliver(login, list);
  Deliver(login, L2C_TestAck{});
  EXPECT_EQ(calls.list, (std::vector<std::string>{"QVRLogin::UpdateWorldList(30,2)", "listener login",
                                                  "listener login", "QVRLogin::UpdateWorldList(60,0)",
                                                  "listener list"}));
}

// ---- The periodic state refresh.

class CheckUpdateDataTest : public LoginHandlersTest {
 protected:
  // What one answer leaves on fresh models: its calls, then one line per model field that a flag
  // bit may change ("PlayerData::CouponEnabled=true").
  std::vector<std::string> Refresh(const G2C_CheckUpdateDataAck& ack) {
    PlayerDataBaseManager::Reset();
    Prepare();
    calls.list.clear();
    Deliver(*game, ack);
    std::vector<std::string> out = calls.list;
    for (const auto& [name, read] : Fields()) out.push_back(name + "=" + read());
    return out;
  }
  void SetUp() override {
    LoginHandlersTest::SetUp();
    game = &LoadedGame();
    Listen<G2C_CheckUpdateDataAck>("refresh");
  }

  // What the models held before the answer, for the bits that clear it.
  static void Prepare() {
    PlayerData& player = PlayerData::Instance();
    player.UpdateServerReward(eREWARD_TYPE::EquipmentGR, 1, std::vector<CS_ServerRewardData>(1));
    player.UpdateServerGiftBoxReward(7, 3, std::vector<CS_GiftBoxRewardData>(1));
    player.UpdateSkillGroup(1, {5});
    CS_ItemShopMainData shown;
    shown.begin_time = KVL::DateTime::MinValue();
    shown.end_time = KVL::DateTime::MaxValue();
    PlayerShopData::Instance().UpdateShopMainData(std::vector<CS_ItemShopMainData>{shown}, false);
    PlayerEventData& events = PlayerEventData::Instance();
    events.UpdateUEventName(std::vector<CS_PlayerUEventNameData>(2));
    events.UpdateEventNameList(std::vector<CS_PlayerRewardEventNameData>(2));
    events.UpdateBattleEventCommon(std::vector<CS_BattleEventDescriptionContainer>{CommonEvent("old")});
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
    container.common_idn = 1;
    container.desc_list.emplace(1, event);
    return container;
  }

  static std::string Bool(bool value) { return value ? "true" : "false"; }
  template <class T>
  static std::string Count(const std::optional<std::vector<T>>& list) {
    return list ? std::to_string(list->size()) : "none";
  }
  static std::string Kept(bool kept) { return kept ? "kept" : "cleared"; }

  static std::vector<std::pair<std::string, std::function<std::string()>>> Fields() {
    return {
        {"PlayerNoticeData::mWebViewDataList", [] { return Count(PlayerNoticeData::Instance().mWebViewDataList); }},
        {"PlayerPackageData::HasTakeEnable", [] { return Bool(PlayerPackageData::Instance().HasTakeEnable); }},
        {"PlayerEventData::UEventNameList", [] { return Count(PlayerEventData::Instance().UEventNameList()); }},
        {"PlayerEventData::HasRewardTakeEnable", [] { return Bool(PlayerEventData::Instance().HasRewardTakeEnable); }},
        {"PlayerEventData::HasValueUpdated", [] { return Bool(PlayerEventData::Instance().HasValueUpdated); }},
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
           std::string idns;
           for (const CS_UEventDayMissionInfo& info : PlayerEventData::Instance().UEventDayMissionInfoList())
             idns += (idns.empty() ? "" : " ") + std::to_string(info.uevent_idn);
           return idns;
         }},
        {"PlayerPackageData::PackageNameList",
         [] { return std::to_string(PlayerPackageData::Instance().PackagePageShortCutJumpNameList().size()); }},
        {"PlayerData::CouponEnabled", [] { return Bool(PlayerData::Instance().CouponEnabled); }},
        {"PlayerPostData::NewPostCount", [] { return std::to_string(PlayerPostData::Instance().NewPostCount()); }},
        {"PlayerGachaShopData::HasFreeGachaEnable", [] { return Bool(PlayerGachaShopData::Instance().HasFreeGachaEnable); }},
        {"PlayerCardData::HasRefreshCardPieceExtraction",
         [] { return Bool(PlayerCardData::Instance().HasRefreshCardPieceExtraction); }},
        {"PlayerData::ServerRewardList",
         [] { return Kept(PlayerData::Instance().GetServerRewardDataList(eREWARD_TYPE::EquipmentGR, 1) != nullptr); }},
        {"PlayerData::ServerGiftBoxRewardList",
         [] {
           std::vector<CS_GiftBoxRewardData> rewards;
           int32_t max = 0;
           return Kept(PlayerData::Instance().TryGetServerGiftBoxReward(7, rewards, max));
         }},
        {"PlayerData::HasWebNoticeNew", [] { return Bool(PlayerData::Instance().HasWebNoticeNew); }},
        {"PlayerAdRewardData::IsAdRewardPlatformEnabled",
         [] { return Bool(PlayerAdRewardData::Instance().IsAdRewardPlatformEnabled); }},
        {"PlayerPackageData::HasPackagePageAlarm", [] { return Bool(PlayerPackageData::Instance().HasPackagePageAlarm); }},
        {"PlayerData::SkillGroup", [] { return Kept(PlayerData::Instance().FindSkillGroup(1) != nullptr); }},
        {"PlayerShopData::ShopMainData", [] { return Kept(PlayerShopData::Instance().FindShopMainData() != nullptr); }},
        {"PlayerCardData::mNeedUpdateCardExtractionInfo",
         [] { return Bool(PlayerCardData::Instance().mNeedUpdateCardExtractionInfo); }},
        {"PlayerData::AddictionSteps",
         [] { return Count(PlayerData::Instance().mAddictionUpdateData().update_step_config_list); }},
        {"PlayerMembershipData::mMembershipConfig",
         [] { return Bool(PlayerMembershipData::Instance().mMembershipConfig().has_value()); }},
        {"PlayerMembershipData::mPlayerData", [] { return Bool(PlayerMembershipData::Instance().mPlayerData().has_value()); }},
        {"PlayerMembershipData::DailyData",
         [] { return Bool(PlayerMembershipData::Instance().FindDailyData(eMembershipGroup{}) != nullptr); }},
        {"PlayerPackageData::mNewPackageNotice",
         [] { return Bool(PlayerPackageData::Instance().mNewPackageNotice.has_value()); }},
    };
  }

  GameServer* game = nullptr;
};

TEST_F(CheckUpdateDataTest, EachFlagBitDoesItsActAndOnlyThat) {
  using F1 = eCheckUpdateDataFlag;
  using F2 = eCheckUpdateDataFlag2;
  using F3 = eCheckUpdateDataFlag3;
  const struct {
    int word;
    int32_t bit;
    std::string set;    // the call or model line with the bit set
    std::string clear;  // the one without it; empty: no call
  } rows[] = {
      {1, int32_t(F1::IsWebViewReset), "PlayerNoticeData::mWebViewDataList=1", "PlayerNoticeData::mWebViewDataList=none"},
      {1, int32_t(F1::HasPackageTakeEnable), "PlayerPackageData::HasTakeEnable=true",
       "PlayerPackageData::HasTakeEnable=false"},
      {1, int32_t(F1::IsPackageReset), "PlayerPackageData::PackageNameList=1", "PlayerPackageData::PackageNameList=0"},
      {3, int32_t(F3::IsUEventReset), "PlayerEventData::UEventNameList=1", "PlayerEventData::UEventNameList=2"},
      {1, int32_t(F1::HasPlayerEventTakeEnabled), "PlayerEventData::HasRewardTakeEnable=true",
       "PlayerEventData::HasRewardTakeEnable=false"},
      {1, int32_t(F1::HasPlayerEventValueUpdate), "PlayerEventData::HasValueUpdated=true",
       "PlayerEventData::HasValueUpdated=false"},
      {1, int32_t(F1::IsPlayerEventNameReset), "PlayerEventData::RewardEventNameList=1",
       "PlayerEventData::RewardEventNameList=2"},
      {1, int32_t(F1::AllowNaverCafeCallback), "QVRNative::NaverCafeCallbackUse=true",
       "QVRNative::NaverCafeCallbackUse=false"},
      {1, int32_t(F1::CouponEnabled), "PlayerData::CouponEnabled=true", "PlayerData::CouponEnabled=false"},
      {1, int32_t(F1::HasNewPost), "PlayerPostData::NewPostCount=1", "PlayerPostData::NewPostCount=0"},
      {1, int32_t(F1::HasFreeGachaEnable), "PlayerGachaShopData::HasFreeGachaEnable=true",
       "PlayerGachaShopData::HasFreeGachaEnable=false"},
      {1, int32_t(F1::HasRefreshCardPieceExtractionEnable), "PlayerCardData::HasRefreshCardPieceExtraction=true",
       "PlayerCardData::HasRefreshCardPieceExtraction=false"},
      {1, int32_t(F1::HasResetServerRewardList), "PlayerData::ServerGiftBoxRewardList=cleared",
       "PlayerData::ServerGiftBoxRewardList=kept"},
      {1, int32_t(F1::HasNewWebNotice), "PlayerData::HasWebNoticeNew=true", "PlayerData::HasWebNoticeNew=false"},
      {2, int32_t(F2::AdRewardDisable), "PlayerAdRewardData::IsAdRewardPlatformEnabled=false",
       "PlayerAdRewardData::IsAdRewardPlatformEnabled=true"},
      {2, int32_t(F2::HasPackagePageAlarm), "PlayerPackageData::HasPackagePageAlarm=true",
       "PlayerPackageData::HasPackagePageAlarm=false"},
      {2, int32_t(F2::SkillGroupReset), "PlayerData::SkillGroup=cleared", "PlayerData::SkillGroup=kept"},
      {2, int32_t(F2::ItemShopMainReset), "PlayerShopData::ShopMainData=cleared", "PlayerShopData::ShopMainData=kept"},
      {2, int32_t(F2::BattleEventCommonReset), "PlayerEventData::BattleEventCommon=new",
       "PlayerEventData::BattleEventCommon=old"},
      {3, int32_t(F3::NeedUpdateCardExtractionInfo), "PlayerCardData::mNeedUpdateCardExtractionInfo=true",
       "PlayerCardData::mNeedUpdateCardExtractionInfo=false"},
      {3, int32_t(F3::AddictionProtectStepReset), "PlayerData::AddictionSteps=1", "PlayerData::AddictionSteps=none"},
      {3, int32_t(F3::MembershipConfigUpdatee), "PlayerMembershipData::mMembershipConfig=true",
       "PlayerMembershipData::mMembershipConfig=false"},
      {3, int32_t(F3::MembershipUpdate), "PlayerMembershipData::mPlayerData=true", "PlayerMembershipData::mPlayerData=false"},
      {3, int32_t(F3::MembershipDailyUpdate), "PlayerMembershipData::DailyData=true",
       "PlayerMembershipData::DailyData=false"},
      {3, int32_t(F3::NewPackageNotice), "PlayerPackageData::mNewPackageNotice=true",
       "PlayerPackageData::mNewPackageNotice=false"},
      {3, int32_t(F3::UEventDayMissionForceUpdate), "PlayerEventData::UEventDayMissionInfoList=2",
       "PlayerEventData::UEventDayMissionInfoList=1 2"},
  };
  // An answer carrying what each bit may apply.
  G2C_CheckUpdateDataAck none;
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
  none.uevent_day_info_mission[0].uevent_idn = 2;
  const std::vector<std::string> plain = Refresh(none);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.set);
    G2C_CheckUpdateDataAck ack = none;
    if (row.word == 1) ack.check_update_data_flag = static_cast<F1>(row.bit);
    if (row.word == 2) ack.check_update_data_flag2 = static_cast<F2>(row.bit);
    if (row.word == 3) ack.check_update_data_flag3 = static_cast<F3>(row.bit);
    std::vector<std::string> withBit = Refresh(ack);
    std::vector<std::string> without = plain;
    // The answer with the bit is the one without it, its act in place of the plain one.
    const auto act = std::find(withBit.begin(), withBit.end(), row.set);
    ASSERT_NE(act, withBit.end());
    withBit.erase(act);
    if (!row.clear.empty()) {
      const auto plainAct = std::find(without.begin(), without.end(), row.clear);
      ASSERT_NE(plainAct, without.end());
      without.erase(plainAct);
    }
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
  ack.check_update_data_flag2 = eCheckUpdateDataFlag2::TimeSyncEnable;
  ack.check_update_data_flag4 = eCheckUpdateDataFlag4::GoogleRestoreDisable;
  ack.notice_alert_list.emplace(3);
  (*ack.notice_alert_list)[0].notice_idx = 3;
  (*ack.notice_alert_list)[1].notice_idx = 9;
  (*ack.notice_alert_list)[2].notice_idx = 5;
  ack.point_charge_config_list.emplace(2);
  (*ack.point_charge_config_list)[0].point_type = ePOINT_TYPE::Gold;
  (*ack.point_charge_config_list)[1].point_type = ePOINT_TYPE::Gem;
  ack.arenalab_open_time.emplace();
  ack.arenalab_open_time->next_open_time = KVL::DateTime::FromUnixSeconds(1900003600);
  TolvTime::set_time_sync_enable(false);
  const std::vector<std::string> made = Refresh(ack);
  EXPECT_EQ(PlayerArenaData::Instance().TempArenaLabNextOpenTime, KVL::DateTime::FromUnixSeconds(1900003600));
  ASSERT_FALSE(made.empty());
  const PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(player.CheckUpdateDataFlag, eCheckUpdateDataFlag{});
  EXPECT_EQ(player.CheckUpdateDataFlag2, eCheckUpdateDataFlag2::TimeSyncEnable);
  EXPECT_EQ(player.CheckUpdateDataFlag3, eCheckUpdateDataFlag3{});
  EXPECT_EQ(player.CheckUpdateDataFlag4, eCheckUpdateDataFlag4::GoogleRestoreDisable);
  EXPECT_EQ(PlayerNoticeData::Instance().NoticeAlertLastIdx, 9);
  EXPECT_EQ(made[made.size() - Fields().size() - 1], "listener refresh");
  EXPECT_NE(player.GetPointChargetConfig(ePOINT_TYPE::Gold), nullptr);
  EXPECT_NE(player.GetPointChargetConfig(ePOINT_TYPE::Gem), nullptr);
  EXPECT_TRUE(TolvTime::time_sync_enable());
  EXPECT_EQ(player.NextCheckUpdateTime.Ticks() / KVL::TimeSpan::TicksPerSecond,
            TolvTime::REAL_TIME().AddMinutes(10).Ticks() / KVL::TimeSpan::TicksPerSecond);

  // An empty notice list keeps the last index; without configs the stored ones stay.
  PlayerNoticeData::Instance().NoticeAlertLastIdx = 9;
  G2C_CheckUpdateDataAck quiet;
  quiet.notice_alert_list.emplace();
  calls.list.clear();
  Deliver(*game, quiet);
  EXPECT_EQ(PlayerNoticeData::Instance().NoticeAlertLastIdx, 9);
  EXPECT_NE(player.GetPointChargetConfig(ePOINT_TYPE::Gold), nullptr);
  EXPECT_FALSE(TolvTime::time_sync_enable());
  // Without an open time the lab's next opening is unknown again.
  EXPECT_EQ(PlayerArenaData::Instance().TempArenaLabNextOpenTime, KVL::DateTime::MinValue());
}

// The dungeon configurations, the checked guild and the crack boss's next start reach their
// models before the listeners hear the answer; an answer without them keeps what is stored.
TEST_F(CheckUpdateDataTest, TheRefreshUpdatesTheDungeonAndGuildModelsBeforeTheListeners) {
  std::vector<std::string> chat;
  PlayerContentNetwork::Capture = [&](const PlayerContentNetwork::Packet& packet) {
    chat.push_back(std::string(packet.name) +
                   KVL::Format("({0})", static_cast<const C2CS_ChatGuildChange*>(packet.packet)->changed_guild_idx));
    return true;
  };
  std::string seen;
  NetworkHandler::Instance().Add_G2C_Handler<G2C_CheckUpdateDataAck>(
      [&](const G2C_CheckUpdateDataAck&) {
        const PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
        const PlayerGuildData& guild = PlayerGuildData::Instance();
        seen = KVL::Format("world {0} heavenial {1} guild {2} crack {3}",
                           dungeon.DungeonConfig() ? dungeon.DungeonConfig()->max_dungeon_idn : -1,
                           dungeon.HeavenialConfig() ? dungeon.HeavenialConfig()->normal_max_dungeon_idn : -1,
                           guild.CheckedGuildIdx(),
                           guild.RaidCrackBossNextBeginTime().ToUnixSeconds());
      },
      false);
  G2C_CheckUpdateDataAck ack;
  ack.world_dungeon_config.emplace();
  ack.world_dungeon_config->max_dungeon_idn = 42;
  ack.heavenial_dungeon_config.emplace();
  ack.heavenial_dungeon_config->normal_max_dungeon_idn = 7;
  ack.checked_guild_idx = 12;
  ack.raid_crack_boss_next_begin_time = KVL::DateTime::FromUnixSeconds(1900007200);
  Deliver(*game, ack);
  EXPECT_EQ(seen, "world 42 heavenial 7 guild 12 crack 1900007200");
  EXPECT_EQ(chat, (std::vector<std::string>{"C2CS_ChatGuildChange(12)"}));

  // The same guild again tells the chat server nothing; no configurations or start time keep
  // the stored ones, and guild 0 leaves the guild.
  Deliver(*game, ack);
  G2C_CheckUpdateDataAck quiet;
  quiet.raid_crack_boss_next_begin_time = KVL::DateTime::MinValue();
  Deliver(*game, quiet);
  EXPECT_EQ(seen, "world 42 heavenial 7 guild 0 crack 1900007200");
  EXPECT_EQ(chat, (std::vector<std::string>{"C2CS_ChatGuildChange(12)", "C2CS_ChatGuildChange(0)"}));
  PlayerContentNetwork::Capture = nullptr;
}

TEST_F(CheckUpdateDataTest, TheWebImageBitClearsTheCachedImages) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("dispatch_cache_" + std::to_string(getpid()));
  engine::Application::Paths paths = engine::Application::DefaultPaths();
  paths.temporaryCache = root.string();
  engine::Application::SetPaths(paths);
  std::filesystem::create_directories(root / "webimage");
  std::ofstream(root / "webimage" / "a.png") << "x";
  G2C_CheckUpdateDataAck ack;
  Refresh(ack);
  EXPECT_TRUE(std::filesystem::exists(root / "webimage" / "a.png"));
  ack.check_update_data_flag2 = eCheckUpdateDataFlag2::WebImageCacheClear;
  Refresh(ack);
  EXPECT_FALSE(std::filesystem::exists(root / "webimage"));
  std::filesystem::remove_all(root);
  engine::Application::Reset();
}

// ---- The account answers.

// The account fields the account answers change, one line each.
std::vector<std::string> AccountLines() {
  const PlayerData& player = PlayerData::Instance();
  const CS_CardDeckData& deck = PlayerCardData::Instance().mCardDeckList().at(0);
  return {
      "nickname=" + player.AccountNickName(),
      KVL::Format("nickname changes={0}", player.AccountNickNameChangedCount()),
      std::string("forced nickname change=") +
          (player.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::NicknameChangeForced) ? "due" : "none"),
      KVL::Format("gold={0}", player.GetPoint(ePOINT_TYPE::Gold)),
      KVL::Format("raid dialogue step={0}", player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::Raid)),
      KVL::Format("deck={0},{1},{2}", deck.card_idn_1, deck.card_idn_2, deck.card_idn_3),
      "platform id=" + player.AccountPlatformID,
      KVL::Format("save={0}/{1}", SaveData::ThisLoginID(), static_cast<int32_t>(SaveData::ThisLoginPlatform())),
      KVL::Format("connected platforms={0}", player.LoginPlatformConnectedList().size()),
      std::string("support config=") + (player.CustomerServiceConfig ? "set" : "none"),
      std::string("play-time check=") + (player.NextAddictionCheckTime() ? "due" : "none"),
  };
}

TEST_F(LoginHandlersTest, TheAccountAnswersApplyWhatTheyCarryAndAlwaysReachTheListeners) {
  // The migration re-points the account's save, written in a folder of the test's own.
  KVL::testing::TempFolder documents;
  engine::Application::SetPaths({documents.path() + "/doc", documents.path() + "/content", documents.path() + "/cache"});
  GameServer& game = LoadedGame();
  Listen<G2C_NicknameCreateAck>("nickname");
  Listen<G2C_ForcedDialogueCompleteStepAck>("dialogue");
  Listen<G2C_ForceDialogueCustomSettingAck>("deck");
  Listen<G2C_AccountPlatformMigrationAck>("migration");
  Listen<G2C_AccountPlatformConnectAck>("connect");
  Listen<G2C_CustomerServiceConfigGetAck>("support");
  Listen<G2C_AddictionCheckAck>("addiction");
  Listen<G2C_AccountWithdrawalAck>("withdrawal");

  const auto nickname = [](bool success, bool data, eNICKNAME_CREATE_TYPE type) {
    G2C_NicknameCreateAck ack;
    ack.is_success = success;
    ack.create_type = type;
    ack.changed_count = 2;
    if (data) {
      ack.success_data.emplace();
      ack.success_data->apply_nickname = "Nova";
      ack.success_data->reward_apply_data.emplace();
      ack.success_data->reward_apply_data->update_point_list =
          std::vector<CS_Point>{CS_Point::Make(ePOINT_TYPE::Gold, 500)};
    }
    return ack;
  };
  G2C_AccountPlatformMigrationAck migrated;
  migrated.platform_id = "g-77";
  migrated.login_platform = LoginPlatform::Google;
  G2C_AccountPlatformMigrationAck refused = migrated;
  refused.result = eAccountPlatformMigrationResult::NeedRelogin;
  G2C_AccountPlatformConnectAck connectedNoData;
  G2C_AccountPlatformConnectAck connected;
  connected.connected_data.emplace();
  G2C_CustomerServiceConfigGetAck supportReset;
  supportReset.is_reset = true;
  supportReset.cs_config.emplace();
  G2C_CustomerServiceConfigGetAck supportResetEmpty;
  supportResetEmpty.is_reset = true;
  G2C_CustomerServiceConfigGetAck supportKept;
  supportKept.cs_config.emplace();
  G2C_ForcedDialogueCompleteStepAck dialogue;
  dialogue.dialogue_type = eFORCED_DIALOGUE_TYPE::Raid;
  dialogue.complete_step = 3;
  G2C_ForceDialogueCustomSettingAck deck;
  deck.updated_card_deck.emplace();
  deck.updated_card_deck->deck_idx = 1;
  deck.updated_card_deck->card_idn_1 = 11;
  deck.updated_card_deck->card_idn_3 = 33;

  const struct {
    const char* name;
    std::function<void()> deliver;
    std::vector<std::string> calls;
    std::vector<std::string> changed;  // the account lines that differ afterwards
    std::function<void()> prepare = nullptr;
  } cases[] = {
      {"nickname created", [&] { Deliver(game, nickname(true, true, eNICKNAME_CREATE_TYPE::Create)); },
       {"account screen updated", "listener nickname"},
       {"nickname=Nova", "nickname changes=2", "gold=500"}},
      {"nickname changed as forced", [&] { Deliver(game, nickname(true, true, eNICKNAME_CREATE_TYPE::ChangeForced)); },
       {"account screen updated", "listener nickname"},
       {"nickname=Nova", "nickname changes=2", "forced nickname change=none"}},
      {"nickname refused", [&] { Deliver(game, nickname(false, true, eNICKNAME_CREATE_TYPE::Create)); },
       {"listener nickname"}, {"nickname changes=2"}},
      {"nickname without data", [&] { Deliver(game, nickname(true, false, eNICKNAME_CREATE_TYPE::Create)); },
       {"listener nickname"}, {"nickname changes=2"}},
      {"dialogue step", [&] { Deliver(game, dialogue); }, {"listener dialogue"}, {"raid dialogue step=3"}},
      {"deck setting without a deck", [&] { Deliver(game, G2C_ForceDialogueCustomSettingAck{}); }, {"listener deck"}, {}},
      {"deck setting", [&] { Deliver(game, deck); }, {"listener deck"}, {"deck=11,0,33"}},
      {"migrated", [&] { Deliver(game, migrated); }, {"listener migration"},
       {"platform id=g-77", "save=g-77/13", "connected platforms=1"}},
      {"migration refused", [&] { Deliver(game, refused); }, {"listener migration"}, {}},
      {"platform connected without data", [&] { Deliver(game, connectedNoData); }, {"listener connect"}, {}},
      {"platform connected", [&] { Deliver(game, connected); }, {"listener connect"}, {"connected platforms=1"}},
      {"support config reset", [&] { Deliver(game, supportReset); }, {"listener support"}, {"support config=set"}},
      {"support config reset without config", [&] { Deliver(game, supportResetEmpty); }, {"listener support"},
       {"support config=none"}, [] { PlayerData::Instance().CustomerServiceConfig.emplace(); }},
      {"support config kept", [&] { Deliver(game, supportKept); }, {"listener support"}, {}},
      {"no play-time check", [&] { Deliver(game, G2C_AddictionCheckAck{}); }, {"listener addiction"},
       {"play-time check=none"}},
      {"withdrawal", [&] { Deliver(game, G2C_AccountWithdrawalAck{}); }, {"listener withdrawal"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The account before each answer: a forced nickname change due, one empty deck, a play-time
    // check scheduled, the account screen open.
    SignInAccount();
    SaveData::Reset();
    PlayerData& player = PlayerData::Instance();
    G2C_AccountLoginPostNotify post;
    post.login_post_has_flag = eLOGINPOST_HAS_FLAG::NicknameChangeForced;
    player.SetupFromLoginPost(post);
    CS_CardDeckData empty;
    empty.deck_idx = 1;
    PlayerCardData::Instance().UpdateCardList({empty}, {}, {}, {});
    CS_AddictionV2CheckData check;
    check.left_connect_seconds = 600;
    player.UpdateAddictionV2CheckData(&check);
    player.UpdateAccount = [this] { calls.Add("account screen updated"); };
    if (c.prepare) c.prepare();
    const std::vector<std::string> before = AccountLines();
    calls.list.clear();
    c.deliver();
    std::erase(calls.list, "indicator off");
    EXPECT_EQ(calls.list, c.calls);
    const std::vector<std::string> after = AccountLines();
    std::vector<std::string> changed;
    for (size_t i = 0; i < after.size(); ++i) {
      if (after[i] != before[i]) changed.push_back(after[i]);
    }
    EXPECT_EQ(changed, c.changed);
  }
  EXPECT_EQ(GlobalData::g_LoginPlatform(), LoginPlatform::Google);
  // The migrated account's save is written under its platform account.
  SignInAccount();
  SaveData::Reset();
  Deliver(game, migrated);
  EXPECT_NE(SaveData::Instance().FilePath(), "");
  EXPECT_TRUE(std::filesystem::exists(SaveData::Instance().FilePath()));
  SaveData::Reset();
  engine::Application::Reset();
}

}  // namespace
