#pragma once
// Test kit of the network dispatch: recording fakes of the ports, a fixture that resets the
// singletons and ports it touches, and a run of the network against the sandbox, pumped on this
// thread with a watchdog.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GlobalData.h"
#include "app/TolvTime.h"
#include "data/ConfigManager.h"
#include "data/PlayerLocalizePort.h"
#include "kvl/data/DataListManager.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "kvl/testing/PollUntil.h"
#include "net/dispatch/AccountModelPort.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/ContentModelPort.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkShellPort.h"
#include "net/dispatch/PlatformPort.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/Records.h"
#include "sandbox/SandboxTestKit_test.h"

namespace dispatchtest {

using namespace std::chrono_literals;

// Every call of the fakes, in order, as text ("indicator on", "raid connected ok").
struct Calls {
  std::vector<std::string> list;
  void Add(std::string call) { list.push_back(std::move(call)); }
  bool Has(const std::string& call) const {
    return std::find(list.begin(), list.end(), call) != list.end();
  }
  size_t Count(const std::string& call) const {
    return static_cast<size_t>(std::count(list.begin(), list.end(), call));
  }
  // The calls that begin with one of the prefixes, in order.
  std::vector<std::string> Starting(std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> out;
    for (const std::string& call : list) {
      for (std::string_view prefix : prefixes) {
        if (call.rfind(prefix, 0) == 0) {
          out.push_back(call);
          break;
        }
      }
    }
    return out;
  }
  // The position of a call, or -1.
  int IndexOf(const std::string& call) const {
    const auto it = std::find(list.begin(), list.end(), call);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  }
};

class RecordingShell : public NetworkShellPort {
 public:
  explicit RecordingShell(Calls& calls) : calls_(calls) {}
  void ShowIndicator(bool show) override {
    indicator = show;
    calls_.Add(show ? "indicator on" : "indicator off");
  }
  void UnHandledException(std::string_view text) override {
    calls_.Add("unhandled " + std::string(text));
  }
  std::string CurrentPageName() const override { return page; }
  std::optional<eBattleMode> CurrentBattleMode() const override { return battleMode; }
  void IconAlarmAllUpdate() override { calls_.Add("IconAlarmManager::AllUpdate"); }
  void CheckEventShortcutIcon() override { calls_.Add("PAGE_Main::CheckEventShortcutIcon"); }
  void PreDownloadWebData(const std::map<std::string, std::string>& url_to_path) override {
    preDownloads = url_to_path;
    calls_.Add(KVL::Format("URLData::PreDownloadWebData({0})", url_to_path.size()));
  }
  bool HasMenuBar() const override { return menuBar; }
  void RemoveGlobalNotify(int32_t id) override { calls_.Add(KVL::Format("UI_Menu::RemoveGlobalNotify({0})", id)); }
  int32_t AddGlobalNotify(const GlobalNotifyData& notice) override {
    notices.push_back(notice);
    calls_.Add(KVL::Format("UI_Menu::AddGlobalNotify({0})", notice.icon_id));
    return ++lastNotifyId;
  }
  void ShowAlarm(const std::string& key) override { calls_.Add("alarm " + key); }
  void AddCollectionComplete(const std::vector<int32_t>& collections, const CS_RewardApplyData&) override {
    calls_.Add(KVL::Format("AlarmManager::AddCollectionComplete({0})", collections.size()));
  }
  void AddCompleteMission(const std::vector<P_MissionCompleteData>* missions) override {
    calls_.Add(KVL::Format("AlarmManager::AddCompleteMission({0})", missions ? missions->size() : 0));
  }
  void AddCompleteAchievement(int32_t idn, int32_t step) override {
    calls_.Add(KVL::Format("AlarmManager::AddCompleteAchievement({0},{1})", idn, step));
  }
  void PushUEventProgressNotify(const std::vector<CS_UEventProgressNotifyData>* notices) override {
    calls_.Add(KVL::Format("AlarmManager::PushUEventProgressNotify({0})", notices ? notices->size() : 0));
  }

  bool indicator = false;
  std::string page;
  std::optional<eBattleMode> battleMode;
  std::map<std::string, std::string> preDownloads;
  bool menuBar = false;
  std::vector<GlobalNotifyData> notices;
  int32_t lastNotifyId = 40;

 private:
  Calls& calls_;
};

// The account: what the connections read of it, and every update as "Name(arguments)".
class RecordingAccount : public AccountModelPort {
 public:
  explicit RecordingAccount(Calls& calls) : calls_(calls) {}
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLogin2(const G2C_AccountLogin2Ack&) override { calls_.Add("SetupFromLogin2"); }
  void SetupFromFastLogin(const G2C_AccountFastLoginAck&) override { calls_.Add("SetupFromFastLogin"); }
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override { calls_.Add("SetupFromLoginPost"); }
  void SetIsLogin(bool value) override {
    isLogin = value;
    calls_.Add(value ? "logged in" : "logged out");
  }
  int64_t AccountPlayerIdx() const override { return playerIdx; }
  std::string AccountNickName() const override { return nickname; }
  bool HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG flags) const override {
    return (static_cast<int32_t>(loginFlags) & static_cast<int32_t>(flags)) != 0;
  }

  void SetCheckUpdateDataFlags(eCheckUpdateDataFlag a, eCheckUpdateDataFlag2 b, eCheckUpdateDataFlag3 c,
                               eCheckUpdateDataFlag4 d) override {
    calls_.Add(KVL::Format("CheckUpdateDataFlags({0},{1},{2},{3})", static_cast<int32_t>(a),
                           static_cast<int32_t>(b), static_cast<int32_t>(c), static_cast<int32_t>(d)));
  }
  void SetNextCheckUpdateTime(KVL::DateTime time) override { nextCheckUpdateTime = time; }
  void SetNoticeAlertLastIdx(int64_t idx) override { calls_.Add(KVL::Format("NoticeAlertLastIdx={0}", idx)); }
  void UpdateWebViewConfig(uint8_t max, const std::optional<std::vector<CS_WebViewData>>&) override {
    calls_.Add(KVL::Format("UpdateWebViewConfig({0})", max));
  }
  void SetPackageHasTakeEnable(bool v) override { Bool("PlayerPackageData::HasTakeEnable", v); }
  void UpdatePackageNameList(const std::optional<std::vector<CS_IAPPackageNameData>>&) override {
    calls_.Add("UpdatePackageNameList");
  }
  void UpdateBuff(const std::optional<std::vector<CS_GameBuffData>>&) override { calls_.Add("UpdateBuff"); }
  void SetCouponEnabled(bool v) override { Bool("PlayerData::CouponEnabled", v); }
  void AddNewPostCount() override { calls_.Add("AddNewPostCount"); }
  void SetHasFreeGachaEnable(bool v) override { Bool("PlayerGachaShopData::HasFreeGachaEnable", v); }
  void SetHasRefreshCardPieceExtraction(bool v) override {
    Bool("PlayerCardData::HasRefreshCardPieceExtraction", v);
  }
  void ClearServerRewardList() override { calls_.Add("ClearServerRewardList"); }
  void ClearServerGiftBoxRewardList() override { calls_.Add("ClearServerGiftBoxRewardList"); }
  void SetHasWebNoticeNew(bool v) override { Bool("PlayerData::HasWebNoticeNew", v); }
  void SetIsAdRewardPlatformEnabled(bool v) override { Bool("PlayerAdRewardData::IsAdRewardPlatformEnabled", v); }
  void SetTimeLimitedNextEndTime(KVL::DateTime) override { calls_.Add("TimeLimitedNextEndTime"); }
  void UpdatePackagePopupData(const std::optional<std::vector<CS_IAPPackagePopupData>>&) override {
    calls_.Add("UpdatePackagePopupData");
  }
  void SetHasPackagePageAlarm(bool v) override { Bool("PlayerPackageData::HasPackagePageAlarm", v); }
  void UpdatePointChargeConfig(const std::vector<CS_PointChargeConfig>& list) override {
    calls_.Add(KVL::Format("UpdatePointChargeConfig({0})", list.size()));
  }
  void ClearSkillGroup() override { calls_.Add("ClearSkillGroup"); }
  void SetEquipSkillChangeStandbyList(const std::optional<std::vector<CS_EquipChangeSkillStandByData>>&) override {
    calls_.Add("EquipSkillChangeStandbyList");
  }
  void UpdateShopMainData(const std::optional<std::vector<CS_ItemShopMainData>>&, bool reset) override {
    calls_.Add(KVL::Format("UpdateShopMainData(reset {0})", reset));
  }
  void SetNeedUpdateCardExtractionInfo(bool v) override { Bool("PlayerCardData::mNeedUpdateCardExtractionInfo", v); }
  void UpdateAddictionUpdateData(const CS_AddictionUpdateData&, bool with_steps) override {
    calls_.Add(KVL::Format("UpdateAddictionUpdateData(steps {0})", with_steps));
  }
  void SetAddictionRuntimeOfflineTime(double seconds) override {
    calls_.Add(KVL::Format("AddictionRuntimeOfflineTime={0}", seconds));
  }
  void UpdateMembershipConfig(const std::optional<CS_MembershipConfig>&) override {
    calls_.Add("UpdateMembershipConfig");
  }
  void SetMembershipPlayerData(const std::optional<CS_MembershipPlayerData>&) override {
    calls_.Add("PlayerMembershipData::mPlayerData");
  }
  void UpdateMembershipDailyDatas(const std::optional<std::vector<CS_MembershipDailyData>>&) override {
    calls_.Add("UpdateMembershipDailyDatas");
  }
  void SetNewPackageNotice(const std::optional<CS_NewPackageNotice>&) override {
    calls_.Add("PlayerPackageData::mNewPackageNotice");
  }
  void UpdateAddictionV2CheckData(const CS_AddictionV2CheckData* data) override {
    calls_.Add(data ? "UpdateAddictionV2CheckData" : "UpdateAddictionV2CheckData(none)");
  }
  void SetAccountNickName(const std::string& name) override { calls_.Add("AccountNickName=" + name); }
  void RemoveFlag_LoginPostFlag(eLOGINPOST_HAS_FLAG flags) override {
    calls_.Add(KVL::Format("RemoveFlag_LoginPostFlag({0})", static_cast<int32_t>(flags)));
  }
  void ApplyReward(const CS_RewardApplyData* delta) override {
    calls_.Add(delta ? "ApplyReward" : "ApplyReward(none)");
  }
  void UpdateAccount() override { calls_.Add("UpdateAccount"); }
  void SetNickNameChanged(int32_t count, KVL::DateTime) override {
    calls_.Add(KVL::Format("NickNameChangedCount={0}", count));
  }
  void UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int32_t step) override {
    calls_.Add(KVL::Format("UpdateForcedDialogueStep({0},{1})", static_cast<int32_t>(type), step));
  }
  void UpdateCardDeck(const CS_CardDeckShort&) override { calls_.Add("UpdateCardDeck"); }
  void SetAccountPlatformID(const std::string& id) override { calls_.Add("AccountPlatformID=" + id); }
  void SaveUserDataDoSave(const std::string& id, LoginPlatform platform) override {
    calls_.Add(KVL::Format("SaveUserData::DoSave({0},{1})", id, static_cast<int32_t>(platform)));
  }
  void UpdateLoginPlatformConnected(const CS_LoginPlatformConnectedData&) override {
    calls_.Add("UpdateLoginPlatformConnected");
  }
  void SetCustomerServiceConfig(const std::optional<CS_CustomerServiceConfig>& config) override {
    calls_.Add(config ? "CustomerServiceConfig" : "CustomerServiceConfig(none)");
  }

  bool isLogin = true;
  int64_t playerIdx = 100027;
  std::string nickname = "Aster";
  eLOGIN_HAS_FLAG loginFlags{};
  KVL::DateTime nextCheckUpdateTime;

 private:
  void Bool(const char* name, bool value) { calls_.Add(KVL::Format("{0}={1}", name, value ? "true" : "false")); }
  Calls& calls_;
};

// The raid and arena reports, on top of the base's one-shot callbacks and room.
class RecordingContent : public ContentModelPort {
 public:
  explicit RecordingContent(Calls& calls) : calls_(calls) {}
  void Bool(const char* name, bool value) { calls_.Add(KVL::Format("{0}={1}", name, value ? "true" : "false")); }
  bool RaidOnConnected(ContentServer& c, bool success, bool fast) override {
    calls_.Add(std::string("raid connected ") + (success ? "ok" : "failed") + (fast ? " fast" : ""));
    return ContentModelPort::RaidOnConnected(c, success, fast);
  }
  bool RaidOnDisconnected(ContentServer& c, int32_t code, const std::string& text) override {
    calls_.Add(KVL::Format("raid disconnected {0}", code));
    return ContentModelPort::RaidOnDisconnected(c, code, text);
  }
  bool ArenaOnConnected(ContentServer& c, bool success, bool fast) override {
    calls_.Add(std::string("arena connected ") + (success ? "ok" : "failed") + (fast ? " fast" : ""));
    return ContentModelPort::ArenaOnConnected(c, success, fast);
  }
  bool ArenaOnDisconnected(ContentServer& c, int32_t code, const std::string& text) override {
    calls_.Add(KVL::Format("arena disconnected {0}", code));
    return ContentModelPort::ArenaOnDisconnected(c, code, text);
  }
  void UpdateFromBattleFinished(const CS2C_ArenaBattleFinishedNotify&) override {
    calls_.Add("PlayerArenaData::UpdateFromBattleFinished");
  }
  void UpdateArenaLabFromBattleEnter(const CS2C_ArenaLabEnterAck&) override {
    calls_.Add("PlayerArenaData::UpdateArenaLabFromBattleEnter");
  }
  void UpdateArenaLabFromBattleFinished(const CS2C_ArenaLabBattleFinishedNotify&) override {
    calls_.Add("PlayerArenaData::UpdateArenaLabFromBattleFinished");
  }
  void ArenaLabOpenTimeUpdate(const std::optional<_P_CheckUpdateData_ArenaLabOpenTime>&) override {
    calls_.Add("ArenaLabOpenTimeUpdate");
  }
  void SetCheckedGuildIdx(int64_t idx) override { calls_.Add(KVL::Format("SetCheckedGuildIdx({0})", idx)); }
  void UpdateRaidCrackBossNextBegin(KVL::DateTime) override { calls_.Add("UpdateRaidCrackBossNextBegin"); }
  void AddGuildHasFlag(eGuildHasFlag flags) override {
    calls_.Add(KVL::Format("GuildHasFlag|={0}", static_cast<int32_t>(flags)));
  }
  void UpdateDungeonConfig(const std::optional<CS_WorldDungeonConfig>&,
                           const std::optional<CS_HeavenialDungeonConfig>&) override {
    calls_.Add("UpdateDungeonConfig");
  }
  void UpdateUEventName(const std::optional<std::vector<CS_PlayerUEventNameData>>&) override {
    calls_.Add("UpdateUEventName");
  }
  void SetHasRewardTakeEnable(bool v) override { Bool("PlayerEventData::HasRewardTakeEnable", v); }
  void SetHasValueUpdated(bool v) override { Bool("PlayerEventData::HasValueUpdated", v); }
  void UpdateEventNameList(const std::vector<CS_PlayerRewardEventNameData>&) override {
    calls_.Add("UpdateEventNameList");
  }
  void UpdateEventBannerShortcut(const std::optional<_P_EventBannerShortcutContainer>&) override {
    calls_.Add("UpdateEventBannerShortcut");
  }
  void SetBattleEventCommonDescriptionList(
      const std::optional<std::vector<CS_BattleEventDescriptionContainer>>&) override {
    calls_.Add("PlayerEventData::mBattleEventCommonDescriptionList");
  }
  void UpdateRaidMercenary(const std::optional<std::vector<CS_SupportMercenaryCardData>>& list) override {
    calls_.Add(KVL::Format("PlayerRaidData::UpdateRaidMercenary({0})", list ? list->size() : 0));
  }
  void UpdatePlayerEventData(bool reset, const std::optional<std::vector<CS_PlayerEventData>>&) override {
    calls_.Add(KVL::Format("PlayerEventData::UpdatePlayerEventData(reset {0})", reset ? "true" : "false"));
  }
  void UpdateTaked(int32_t, int32_t, const std::optional<std::vector<int32_t>>&) override {
    calls_.Add("PlayerEventData::UpdateTaked");
  }
  void CheckMainHasRewardTakeEnable() override { calls_.Add("PlayerEventData::CheckMainHasRewardTakeEnable"); }
  void UEvent_UpdateObjectPlayerDataList(const CS_UEventObjectPlayerData&) override {
    calls_.Add("UEvent_UpdateObjectPlayerDataList");
  }
  void UpdateUEventDayMissionInfo(const std::vector<CS_UEventDayMissionInfo>&, bool force) override {
    calls_.Add(KVL::Format("UpdateUEventDayMissionInfo(force {0})", force));
  }

 protected:
  Calls& calls_;
};

class RecordingPlatform : public PlatformPort {
 public:
  explicit RecordingPlatform(Calls& calls) : calls_(calls) {}
  void UpdateWorldList(int32_t timeout, const std::optional<std::vector<P_LoginV2Data>>& worlds) override {
    calls_.Add(KVL::Format("QVRLogin::UpdateWorldList({0},{1})", timeout, worlds ? worlds->size() : 0));
  }
  void NativeSetupFromLogin() override { calls_.Add("QVRNative::SetupFromLogin"); }
  void TrackingEvent(const std::string& token, const std::map<std::string, std::string>& parameters) override {
    std::string text = "QVRNative::TrackingEvent " + token;
    for (const auto& [name, value] : parameters) text += " " + name + "=" + value;
    calls_.Add(text);
  }
  void SetNaverCafeCallbackUse(bool v) override {
    calls_.Add(std::string("QVRNative::NaverCafeCallbackUse=") + (v ? "true" : "false"));
  }
  void SetNewUserForAdjust(bool v) override {
    calls_.Add(std::string("QVRPatch::mIsNewUserForAdjust=") + (v ? "true" : "false"));
  }
  bool HasPatch() const override { return hasPatch; }
  void AdjustSendEvent(const std::string& token, const std::map<std::string, std::string>& parameters) override {
    calls_.Add(KVL::Format("QVRNative::Adjust_SendEvent {0}{1}", token, Pairs(parameters)));
  }
  void AdjustSendRevenue(const std::string& token, double amount, const std::string& currency,
                         const std::map<std::string, std::string>& parameters) override {
    calls_.Add(KVL::Format("QVRNative::Adjust_SendRevenue {0} {1} {2}{3}", token, amount, currency, Pairs(parameters)));
  }
  void AppReviewOpen(bool from_debug) override {
    calls_.Add(std::string("QVRNative::AppReview_Open(") + (from_debug ? "true" : "false") + ")");
  }
  void IncrementAchievement(const std::string& id, int32_t steps) override {
    calls_.Add(KVL::Format("PlayGames achievement {0}+{1}", id, steps));
  }
  void UnlockAchievement(const std::string& id) override { calls_.Add("PlayGames achievement " + id + " unlocked"); }
  void ReportLeaderboardScore(const std::string& id, int64_t score) override {
    calls_.Add(KVL::Format("PlayGames leaderboard {0}={1}", id, score));
  }
  static std::string Pairs(const std::map<std::string, std::string>& parameters) {
    std::string text;
    for (const auto& [name, value] : parameters) text += " " + name + "=" + value;
    return text;
  }

  bool hasPatch = false;

 private:
  Calls& calls_;
};

// The chat manager's reports.
class RecordingChat : public ChattingManager {
 public:
  explicit RecordingChat(Calls& calls) : calls_(calls) {}
  void SetupFromLogin(const G2C_AccountLoginAck&) override { calls_.Add("ChattingManager::SetupFromLogin"); }
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {
    calls_.Add("ChattingManager::SetupFromLoginPost");
  }
  void SetupFromFastLogin(const G2C_AccountFastLoginAck&) override {
    calls_.Add("ChattingManager::SetupFromFastLogin");
  }
  void OnConnected(ContentServer&, bool success) override {
    calls_.Add(std::string("chat connected ") + (success ? "ok" : "failed"));
  }
  void OnDisconnected(ContentServer&, int32_t code) override {
    calls_.Add(KVL::Format("chat disconnected {0}", code));
  }
  void ChatEnterAck(const CS2C_ChatEnterAck&) override { calls_.Add("ChattingManager::ChatEnterAck"); }
  void PushMessage(const CS_Chatting& message, bool is_mine, bool notification) override {
    calls_.Add(KVL::Format("chat push {0} from {1}{2}{3}", message.message_txt, message.sender,
                           is_mine ? " mine" : "", notification ? " notified" : ""));
  }

 private:
  Calls& calls_;
};

inline void RecordingAccount::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  // As PlayerData does: the login flags come with the answer.
  loginFlags = ack.has_flags;
  isLogin = true;
  calls_.Add("SetupFromLogin");
}

// The account's saved language; the device has loaded none yet.
class SavedLanguage : public PlayerLocalizePort {
 public:
  std::string AccountLocalize() const override { return "English"; }
  std::string LastLoadedLocalize() const override { return {}; }
};

// Resets what the dispatch keeps between tests: its singletons, the ports, the build identity,
// the clock and the in-house log's sinks.
class DispatchFixture : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  void Reset() {
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
    GlobalData::Reset();
    TolvTime::Reset();
    TolvTime::SetConnection(nullptr);
    KVL::Log::_Log = nullptr;
    KVL::Log::_LogError = nullptr;
    KVL::Log::_LogWarning = nullptr;
    KVL::Log::_LogImportant = nullptr;
    ChattingManager::SetInstance(nullptr);
    ConfigManager::ClearInstance();
    KVL::DataListManager::ClearInstance();
    calls.list.clear();
    InstallPorts();
  }
  // The recording fakes; a test may set its own after this.
  virtual void InstallPorts() {
    auto shellPort = std::make_unique<RecordingShell>(calls);
    shell = shellPort.get();
    NetworkShellPort::Install(std::move(shellPort));
    auto accountPort = std::make_unique<RecordingAccount>(calls);
    account = accountPort.get();
    AccountModelPort::Install(std::move(accountPort));
    auto contentPort = std::make_unique<RecordingContent>(calls);
    content = contentPort.get();
    ContentModelPort::Install(std::move(contentPort));
    auto platformPort = std::make_unique<RecordingPlatform>(calls);
    platform = platformPort.get();
    PlatformPort::Install(std::move(platformPort));
    PlayerLocalizePort::Install(std::make_unique<SavedLanguage>());
  }

  Calls calls;
  // The engine's warnings (the in-house log's, once Load routes them) stay out of the output.
  engine::Log::Listener quiet = engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});
  RecordingShell* shell = nullptr;
  RecordingAccount* account = nullptr;
  RecordingContent* content = nullptr;
  RecordingPlatform* platform = nullptr;
};

// Hands a message to the connection's handler, as its pump does with one read off the wire.
template <class T>
void Deliver(KVL::Connector& connection, T packet) {
  KVL::PacketContainer container;
  container.packet = std::make_shared<T>(std::move(packet));
  container.type = &T::kvlValueInfo;
  container.attr = &T::kvlPacketAttribute;
  connection.GetPacketHandlerManager()->handle_packet(connection, container);
}

// The sandbox's network configuration with the login address of the sandbox's login server.
inline std::string ConfigWithLoginAddress(bool encrypt, uint16_t loginPort) {
  std::string config = sandboxtest::NetworkConfig(encrypt);
  const std::string node = "</LoginConnector>";
  config.insert(config.find(node), KVL::Format("<ConnectInfo Local=\"127.0.0.1\"/><PortInfo Local=\"{0}\"/>",
                                               loginPort));
  return config;
}

// A sandbox and the client's network, loaded from the sandbox's configuration.
struct NetworkRun {
  explicit NetworkRun(Scenario scenario, bool encrypt = false) {
    sandbox = std::make_unique<Sandbox>(std::move(scenario),
                                        sandboxtest::Options(sandboxtest::NetworkConfig(encrypt), &log));
    config = ConfigWithLoginAddress(encrypt, sandbox->Port(SandboxRole::Login));
    Network::Instance().Load(config, 0);
    NetworkContent::Instance().Load(config, 0);
  }
  ~NetworkRun() {
    Network::Instance().DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
    for (int i = 0; i < 20; ++i) sandbox->Update();
  }

  // One frame: the sandbox, then the client's pump in the frame loop's order.
  void Frame() {
    sandbox->Update();
    Network::Instance().UpdateNetwork();
    NetworkContent::Instance().UpdateNetwork();
  }
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    return KVL::testing::PollQuietlyUntil([this] { Frame(); }, done, limit);
  }
  // Frames for a while, for what must not happen.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  size_t Received(std::string_view server, std::string_view className) const {
    return sandbox->Record().Of(server, className).size();
  }

  std::vector<std::string> log;
  std::unique_ptr<Sandbox> sandbox;
  std::string config;
};

// The world of the scenarios below: the sandbox's game server with this key.
constexpr int64_t kWorldKey = 730145;
inline const char* kWorlds = R"("worlds": [{"world_idn": 1, "name": "Test", "connectionKey": 730145,
                                  "host_name": "$game.host", "port": "$game.port"}])";

}  // namespace dispatchtest
