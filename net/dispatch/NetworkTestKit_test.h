#pragma once
// Test kit of the network dispatch: recording fakes of the ports, a fixture that resets the
// singletons, player models and ports it touches, and a run of the network against the sandbox,
// pumped on this thread with a watchdog. The kit's code is compiled once (NetworkTestKit_test.cpp,
// the net_dispatch_testkit library); this header holds what the tests read and set.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/ConfigManager.h"
#include "data/PlayerLocalizePort.h"
#include "engine/core/Log.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "kvl/testing/PollUntil.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkShellPort.h"
#include "net/dispatch/PlatformPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Records.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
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
  void ShowIndicator(bool show) override;
  // "wait ID", "received ID": the network-wait overlay's feed.
  void WaittingPacket(int16_t packet_type) override;
  void ReceivedPacket(int16_t packet_type) override;
  void UnHandledException(std::string_view text) override;
  std::string CurrentPageName() const override;
  std::optional<eBattleMode> CurrentBattleMode() const override;
  void IconAlarmAllUpdate() override;
  void CheckEventShortcutIcon() override;
  void PreDownloadWebData(const std::map<std::string, std::string>& url_to_path) override;
  bool HasMenuBar() const override;
  void RemoveGlobalNotify(int32_t id) override;
  int32_t AddGlobalNotify(const GlobalNotifyData& notice) override;
  void ShowAlarm(const std::string& key) override;
  void AddCollectionComplete(const std::vector<int32_t>& collections,
                             const CS_RewardApplyData&) override;
  void AddCompleteMission(const std::vector<P_MissionCompleteData>* missions) override;
  void AddCompleteAchievement(int32_t idn, int32_t step) override;
  void PushUEventProgressNotify(const std::vector<CS_UEventProgressNotifyData>* notices) override;

  bool indicator = false;
  // The account's login flag when the indicator last went off.
  bool loggedInAtIndicatorOff = false;
  // The guild's flag word when the icon alarms were last updated.
  int32_t guildFlagsAtIconAlarm = 0;
  std::string page;
  std::optional<eBattleMode> battleMode;
  std::map<std::string, std::string> preDownloads;
  bool menuBar = false;
  std::vector<GlobalNotifyData> notices;
  int32_t lastNotifyId = 40;

 private:
  Calls& calls_;
};

class RecordingPlatform : public PlatformPort {
 public:
  explicit RecordingPlatform(Calls& calls) : calls_(calls) {}
  void UpdateWorldList(int32_t timeout,
                       const std::optional<std::vector<P_LoginV2Data>>& worlds) override;
  void NativeSetupFromLogin() override;
  void TrackingEvent(const std::string& token,
                     const std::map<std::string, std::string>& parameters) override;
  void SetNaverCafeCallbackUse(bool v) override;
  void SetNewUserForAdjust(bool v) override;
  bool HasPatch() const override;
  void AdjustSendEvent(const std::string& token,
                       const std::map<std::string, std::string>& parameters) override;
  void AdjustSendRevenue(const std::string& token, double amount, const std::string& currency,
                         const std::map<std::string, std::string>& parameters) override;
  void AppReviewOpen(bool from_debug) override;
  void IncrementAchievement(const std::string& id, int32_t steps) override;
  void UnlockAchievement(const std::string& id) override;
  void ReportLeaderboardScore(const std::string& id, int64_t score) override;
  static std::string Pairs(const std::map<std::string, std::string>& parameters);

  bool hasPatch = false;

 private:
  Calls& calls_;
};

// The chat manager's reports.
class RecordingChat : public ChattingManager {
 public:
  explicit RecordingChat(Calls& calls) : calls_(calls) {}
  void SetupFromLogin(const G2C_AccountLoginAck&) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override;
  void SetupFromFastLogin(const G2C_AccountFastLoginAck&) override;
  void OnConnected(ContentServer&, bool success) override;
  void OnDisconnected(ContentServer&, int32_t code) override;
  void ChatEnterAck(const CS2C_ChatEnterAck&) override;
  void PushMessage(const CS_Chatting& message, bool is_mine, bool notification) override;

 private:
  Calls& calls_;
};

// The account's saved language; the device has loaded none yet.
class SavedLanguage : public PlayerLocalizePort {
 public:
  std::string AccountLocalize() const override;     // "English"
  std::string LastLoadedLocalize() const override;  // none
};

// Resets what the dispatch keeps between tests: its singletons, the player models, the ports, the
// build identity, the clock and the in-house log's sinks. The account starts signed in
// (SignInAccount), as the connections expect it after a login.
class DispatchFixture : public ::testing::Test {
 protected:
  DispatchFixture();
  ~DispatchFixture() override;
  void SetUp() override;
  void TearDown() override;

  void Reset();
  // The recording fakes; a test may set its own after this.
  virtual void InstallPorts();
  // Fresh player models holding the account a login left: player kPlayerIdx named kNickname,
  // logged in.
  static void SignInAccount();

  Calls calls;
  // The engine's warnings (the in-house log's, once Load routes them) stay out of the output.
  engine::Log::Listener quiet;
  RecordingShell* shell = nullptr;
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
std::string ConfigWithLoginAddress(bool encrypt, uint16_t loginPort);

// A sandbox and the client's network, loaded from the sandbox's configuration.
struct NetworkRun {
  explicit NetworkRun(Scenario scenario, bool encrypt = false);
  ~NetworkRun();

  // One frame: the sandbox, then the client's pump in the frame loop's order.
  void Frame();
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s);
  // Frames for a while, for what must not happen.
  void Frames(int count);
  size_t Received(std::string_view server, std::string_view className) const;

  std::vector<std::string> log;
  std::unique_ptr<Sandbox> sandbox;
  std::string config;
};

// The account SignInAccount leaves.
constexpr int64_t kPlayerIdx = 100027;
inline const char* kNickname = "Aster";

// The world of the scenarios below: the sandbox's game server with this key.
constexpr int64_t kWorldKey = 730145;
inline const char* kWorlds = R"("worlds": [{"world_idn": 1, "name": "Test", "connectionKey": 730145,
                                  "host_name": "$game.host", "port": "$game.port"}])";

}  // namespace dispatchtest
