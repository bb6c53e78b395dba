// QVRLogin: the login to the login and game servers, the network check and the world list. The
// sign-in platforms are in QVRLoginPlatforms.cpp.
#include "platform/QVRLogin.h"

#include <algorithm>
#include <utility>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/LocalizeManager.h"
#include "engine/app/Application.h"
#include "engine/sdk/PlayGamesSdk.h"
#include "engine/time/Time.h"
#include "framework/core/Debug.h"
#include "kvl/data/EnumNames.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/LoginServerMessages.h"
#include "platform/PlatformShell.h"
#include "platform/PlatformStartPort.h"
#include "platform/QVRIAP.h"
#include "platform/QVRNative.h"
#include "platform/WQN_System.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "ui/POPUP_Message.h"

namespace {

using Code = KVL::DisconnectErrorCode;
// Disconnect codes travel as int32_t through DisconnectAll, Report and the disconnect handler, so
// the enum is converted for passing and for comparing.
constexpr int32_t C(Code code) {
  return static_cast<int32_t>(code);
}

// Without a LocalizeManager the requests go out with an empty language instead of failing.
std::string CurrentLocalize() {
  LocalizeManager* localize = LocalizeManager::Instance();
  return localize != nullptr ? localize->GetLocalize() : std::string();
}

// A missing WQN_System counts as no network, so ProcessNetworkCheck then waits rather than letting
// a login go ahead.
bool NetworkReachable() {
  WQN_System* system = WQN_System::Instance();
  return system != nullptr && WQN_System::IsNetworkConnected(system->CheckNetwork());
}

}  // namespace

QVRLogin::QVRLogin() = default;

QVRLogin::~QVRLogin() {
  // The two server slots are emptied only while this object holds them. After HandBackToShell the
  // disconnect slot belongs to GameMain, and clearing it would take away the shell's handler.
  if (mHandlingLogin) RemoveLoginHandlers();
  if (mListening) {
    // Bind is given a plain this, unlike the weak pointers of InstallLoginHandlers, so each
    // handler added in Init needs its matching removal here.
    NetworkHandler& handler = NetworkHandler::Instance();
    handler.Remove_L2C_Handler(NetworkHandler::Bind(this, &QVRLogin::L2C_LoginV2AckHandler));
    handler.Remove_G2C_Handler(NetworkHandler::Bind(this, &QVRLogin::G2C_AccountLoginAckHandler));
    handler.Remove_G2C_Handler(NetworkHandler::Bind(this, &QVRLogin::G2C_AccountLogin2AckHandler));
    handler.Remove_G2C_Handler(
        NetworkHandler::Bind(this, &QVRLogin::G2C_AccountLoginPostNotifyHandler));
    handler.Remove_G2C_Handler(
        NetworkHandler::Bind(this, &QVRLogin::G2C_AccountFastLoginAckHandler));
  }
}

// ---- set-up

void QVRLogin::Init(bool for_packet_test) {
  // Init can run again on the same object: the route data and login times start afresh, while
  // mListening keeps the message handlers from being added twice. The credentials, the world list
  // and mPrevSocketUserIndex keep their values.
  mForPacketTest = for_packet_test;
  Network::Instance().set_ForPacketTest(for_packet_test);
  mGameServerGUID = 0;
  mCurrentWorldIDN = 0;
  mFastLogin = false;
  mFastLoginIDX = 0;
  mLastLoginTime = KVL::DateTime::MinValue();
  mProceedToGameServer = false;
  if (!mListening) {
    // Each Network handler applies the message to the player models before these run.
    NetworkHandler& handler = NetworkHandler::Instance();
    handler.Add_L2C_Handler(NetworkHandler::Bind(this, &QVRLogin::L2C_LoginV2AckHandler));
    handler.Add_G2C_Handler(NetworkHandler::Bind(this, &QVRLogin::G2C_AccountLoginAckHandler),
                            false);
    handler.Add_G2C_Handler(NetworkHandler::Bind(this, &QVRLogin::G2C_AccountLogin2AckHandler),
                            false);
    handler.Add_G2C_Handler(
        NetworkHandler::Bind(this, &QVRLogin::G2C_AccountLoginPostNotifyHandler), false);
    handler.Add_G2C_Handler(NetworkHandler::Bind(this, &QVRLogin::G2C_AccountFastLoginAckHandler),
                            false);
    mListening = true;
  }
  // The server auth code requested here is what GoogleLogin later hands over as the access token.
  // The SDK's debug log stays off in live builds.
  if (GlobalData::g_IsGooglePlaySupport()) {
    auto& games = engine::sdk::PlayGamesSdk::Instance();
    games.Configure({.requestEmail = true,
                     .requestIdToken = true,
                     .requestServerAuthCode = true,
                     .forceRefresh = false});
    games.Initialize();
    games.SetDebugLog(!GlobalData::g_IsLiveVersion());
  }
}

// The handler stays set after a report, because one login reports several steps through it. After
// ClearLoginHandler the login runs on unheard.
void QVRLogin::Report(bool success, eLoginProgress progress, int32_t error,
                      const std::string& message) {
  if (mLoginHandler) {
    const delegateLoginProcess handler = mLoginHandler;  // a handler may start the next login
    handler(success, progress, error, message);
  }
}

// ---- the login

void QVRLogin::PlatformLogin(const std::string& login_id, const std::string& login_key,
                             const std::string& login_name, eLoginTypeFlag login_type,
                             LoginPlatform platform, delegateLoginProcess handler) {
  // The credentials are kept in members because OnServerVerified needs them only once the game
  // server is verified, and because a later fast login reuses them without a new sign-in. The ID
  // and platform are saved before the outcome of the login is known.
  GlobalData::set_g_LoginPlatform(platform);
  mPlatformLoginID = login_id;
  mPlatformLoginKey = login_key;
  mPlatformLoginName = login_name;
  mLoginTypeFlag = login_type;
  SaveMainData::Instance().set_LastLoginID(login_id);
  SaveMainData::Instance().set_LastLoginPlatform(platform);
  LoginToServer(std::move(handler), false);
}

// The callbacks hold weak pointers, so an event that arrives after this object is gone does
// nothing. Set takes over the disconnect slot that GameMain otherwise fills; HandBackToShell
// returns it.
void QVRLogin::InstallLoginHandlers() {
  auto self = weak_from_this();
  NetworkHandler& handler = NetworkHandler::Instance();
  handler.OnServerVerifiedHandler.Set([self](KVL::ServerType server) {
    if (auto login = self.lock()) login->OnServerVerified(server);
  });
  handler.OnServerDisconnectedHandler.Set(
      [self](KVL::ServerType server, int32_t error, const std::string& message) {
        if (auto login = self.lock()) login->OnServerDisconnected(server, error, message);
      });
  mHandlingLogin = true;
}

void QVRLogin::RemoveLoginHandlers() {
  NetworkHandler& handler = NetworkHandler::Instance();
  handler.OnServerVerifiedHandler.Set(nullptr);
  handler.OnServerDisconnectedHandler.Set(nullptr);
  mHandlingLogin = false;
}

// The order matters: this login's handler is cleared first and GameMain then installs its own, so
// the reverse would leave the slot empty. The verified slot is not touched here.
void QVRLogin::HandBackToShell() {
  NetworkHandler::Instance().OnServerDisconnectedHandler.Set(nullptr);
  mHandlingLogin = false;
  if (GameMain* main = GameMain::Instance()) main->SetServerDisconnectedHandler();
  PlatformShell::UnlockInput();
}

void QVRLogin::LoginToServer(delegateLoginProcess handler, bool fast) {
  mLoginHandler = std::move(handler);
  mFastLogin = fast;
  if (!mForPacketTest) PlatformShell::LockInput(false);
  // Reported before the attempt, so a caller hears Connect with success first even if the
  // connection cannot begin; a second Connect with ConnectFail then follows.
  Report(true, eLoginProgress::Connect, 0, "");
  InstallLoginHandlers();
  if (!Network::Instance().ConnectToLoginServer()) {
    // No connection could even begin (no network configuration): the login ends here.
    RemoveLoginHandlers();
    if (!mForPacketTest) HandBackToShell();
    Report(false, eLoginProgress::Connect, C(Code::ConnectFail), "");
  }
}

// Called twice in a full login: first for the login server, where it asks for a route, then for
// the game server, where it sends the account itself.
void QVRLogin::OnServerVerified(KVL::ServerType server) {
  if (server == KVL::ServerType::LoginServer) {
    // Opens the gate in L2C_LoginV2AckHandler, which drops any answer that comes before this
    // point.
    mProceedToGameServer = true;
    C2L_LoginV2 request;
    // A fast login names the world and game server it was last on; a full login sends 0 for both.
    // With world 3 kept, a fast login sends 3 and a full one 0.
    request.world_idn = mFastLogin && mCurrentWorldIDN > 0 ? mCurrentWorldIDN : 0;
    request.gameserver_guid = mFastLogin && mGameServerGUID > 0 ? mGameServerGUID : 0;
    request.curr_localize = CurrentLocalize();
    request.device_package_id = QVRNative::Instance().DevicePackageName;
    request.last_login_time = mLastLoginTime;
    Network::Instance().SendLoginPacket(std::move(request));
    return;
  }
  if (server != KVL::ServerType::GameServer) return;
  // The game server is the last one to verify, so this slot is done. The disconnect handler stays,
  // since the connection can still drop before the account is accepted.
  NetworkHandler::Instance().OnServerVerifiedHandler.Set(nullptr);
  Report(true, eLoginProgress::Login, 0, "");
  PlayerData::Instance().AccountPlatformID = mPlatformLoginID;
  PlayerData::Instance().AccountPlatformName = mPlatformLoginName;
  PlayerData::Instance().AccountProfilePictureURL = "";
  const QVRNative& native = QVRNative::Instance();
  C2G_AccountLogin request;
  // The index comes from the last G2C_AccountLoginAck; 0 marks a full login.
  request.is_fast_login = mFastLogin ? mFastLoginIDX : 0;
  request.player_idx = PlayerData::Instance().AccountPlayerIdx();
  request.login_type_flag = mLoginTypeFlag;
  request.login_platform = GlobalData::g_LoginPlatform();
  request.platform_id = mPlatformLoginID;
  request.platform_key = mPlatformLoginKey;
  request.platform_name = mPlatformLoginName;
  request.device_type = engine::Application::deviceModel();
  request.device_key = engine::Application::deviceUniqueIdentifier();
  request.location = native.Location;
  request.os_version = engine::Application::operatingSystem();
  request.push_token = SaveData::Instance().mPushToken();
  // Tests the ExternalPUSH bit alone, so other notification flags do not turn push on.
  request.push_enable = (static_cast<int32_t>(SaveData::Instance().NotificationFlag()) &
                         static_cast<int32_t>(eSettingNotificationFlag::ExternalPUSH)) != 0;
  request.localize = CurrentLocalize();
  request.profile_picture_url = "";
  request.app_store_type = GlobalData::g_StoreType();
  request.prev_socket_userindex = mPrevSocketUserIndex;
  request.advertising_id = native.AdvertisingId;
  request.device_package_id = native.DevicePackageName;
  Network::Instance().SendPacket(std::move(request));
}

void QVRLogin::OnServerDisconnected(KVL::ServerType server, int32_t error,
                                    const std::string& message) {
  if (server == KVL::ServerType::GameServer) {
    NetworkHandler::Instance().OnServerDisconnectedHandler.Set(nullptr);
    mHandlingLogin = false;
  }
  // The sequence's own closings: a game connection closed for a new login, the login connection
  // closed for the game server.
  if (error == C(Code::Normal) || error == C(Code::BackToLogin)) return;
  // Any other code ends the login. The shell gets its handler and the input back before the
  // report, because the caller's handler may start the next login at once, and a later hand-back
  // would undo that login's lock and handlers.
  NetworkHandler::Instance().OnServerVerifiedHandler.Set(nullptr);
  if (!mForPacketTest) HandBackToShell();
  Report(false, eLoginProgress::Connect, error, message);
}

// The pointer leads into mLoginV2DataList and is valid until UpdateWorldList replaces the list;
// null means the world is not listed. Code that keeps a world across other calls should copy it.
const P_LoginV2Data* QVRLogin::FindWorld(int32_t world_idn) const {
  for (const P_LoginV2Data& world : mLoginV2DataList) {
    if (world.world_idn == world_idn) return &world;
  }
  return nullptr;
}

// Picks the route to a game server in this order: the direct data of the answer, the world
// remembered from last time, the single world of the list, and finally the player's choice in the
// popup.
void QVRLogin::L2C_LoginV2AckHandler(const L2C_LoginV2Ack& ack) {
  // Answers before this run reached the login server are not this login's.
  if (!mProceedToGameServer) return;
  mLastLoginTime = ack.server_time;
  // This route bypasses the member ConnectToGameServer, so the current world, the loaded save and
  // the chat stay as they are.
  if (ack.fast_login_data) {
    Network::Instance().ConnectToGameServer(ack.fast_login_data->host_name,
                                            ack.fast_login_data->port,
                                            ack.fast_login_data->connectionKey);
    return;
  }
  // Logout stores 0 here, which rules out the remembered world and makes the next login go through
  // the list.
  const int32_t last = SaveMainData::Instance().LastSelectedWorldIDN();
  if (const P_LoginV2Data* world = last > 0 ? FindWorld(last) : nullptr;
      world != nullptr && !world->is_maintenance) {
    // A new login: the file is read again even when that save is the current one.
    SaveData::LoadUserData(mPlatformLoginID, GlobalData::g_LoginPlatform(), last, true);
    // The save must name the same world too. With last at 2, a save that holds 2 connects straight
    // away, while one that holds 0 falls through to the list. The save is already loaded, hence
    // load_user_save is false.
    if (SaveData::Instance().AutoSelectedWorldIDN() == last) {
      ConnectToGameServer(*world, false, true);
      return;
    }
  }
  // Closing with Normal matters: OnServerDisconnected ignores that code, so the login goes on
  // instead of ending in an error.
  Network::Instance().DisconnectAll(C(Code::Normal), "");
  if (mLoginV2DataList.size() == 1) {
    // Copied, since a reference into the list would dangle if the list were replaced before its
    // last use.
    const P_LoginV2Data world = mLoginV2DataList.front();
    if (!world.is_maintenance) {
      ConnectToGameServer(world, true, true);
      return;
    }
    HandBackToShell();
    Report(false, eLoginProgress::GameServerMaintenance, C(Code::ConnectFail),
           GlobalData::GetLocalizeText("POPUP_WorldSelect_Maintenance", world.name));
    return;
  }
  // The input has been locked since LoginToServer, and the player could not choose a world
  // otherwise.
  PlatformShell::UnlockInput();
  auto self = weak_from_this();
  PlatformStartPort::Get().OpenWorldSelect([self](int button, std::optional<int32_t> world_idn) {
    auto login = self.lock();
    if (!login) return;
    // The world is looked up when the player answers, so a list refreshed while the popup was open
    // counts. Another button, no world, an unlisted world or one in maintenance all lead to
    // AccountSelect.
    const P_LoginV2Data* world = button == 1 && world_idn ? login->FindWorld(*world_idn) : nullptr;
    if (world != nullptr && !world->is_maintenance) {
      const P_LoginV2Data chosen = *world;
      if (!login->mForPacketTest) PlatformShell::LockInput(false);
      // Both slots are set again before connecting, because OnServerVerified has to hear the game
      // server to send the account.
      login->InstallLoginHandlers();
      login->ConnectToGameServer(chosen, true, true);
      return;
    }
    login->Report(true, eLoginProgress::AccountSelect, 0, "");
  });
}

void QVRLogin::ConnectToGameServer(const P_LoginV2Data& world, bool load_user_save,
                                   bool automatic) {
  // Compared before mCurrentWorldIDN is overwritten: moving from world 1 to 2 clears the chat,
  // while returning to 1 keeps it.
  if (world.world_idn != mCurrentWorldIDN) {
    if (ChattingManager* chat = ChattingManager::Instance()) chat->Clear();
  }
  mCurrentWorldIDN = world.world_idn;
  SaveMainData::Instance().set_LastSelectedWorldIDN(world.world_idn);
  if (load_user_save) {
    // The load comes first so that the auto-selected world is written into the save of the new
    // world and not into the one loaded before. The automatic flag has no effect when
    // load_user_save is false.
    SaveData::LoadUserData(mPlatformLoginID, GlobalData::g_LoginPlatform(), world.world_idn, true);
    if (automatic) SaveData::Instance().set_AutoSelectedWorldIDN(world.world_idn);
  }
  Network::Instance().ConnectToGameServer(world.host_name, world.port, world.connectionKey);
}

void QVRLogin::G2C_AccountLoginAckHandler(const G2C_AccountLoginAck& ack) {
  // These three values feed the next login: the index and GUID make a fast login possible, and the
  // socket index goes out as prev_socket_userindex.
  mFastLoginIDX = ack.fast_login_idx;
  mGameServerGUID = ack.gameserver_guid;
  mPrevSocketUserIndex = ack.socket_userindex;
  // An account whose language the server no longer offers falls back to the first one offered.
  const std::vector<CS_LocalizeConfig>& supported = ack.app_config.support_localize;
  // An empty list changes nothing. If the server offers en and ja and the save holds ko, en is
  // loaded; with ja saved, the language stays.
  if (!supported.empty()) {
    const std::string& language = SaveData::Instance().Localize();
    const bool offered =
        std::any_of(supported.begin(), supported.end(),
                    [&](const CS_LocalizeConfig& config) { return config.localize == language; });
    if (!offered) {
      if (LocalizeManager* localize = LocalizeManager::Instance())
        localize->LoadConfig(supported.front());
    }
  }
}

void QVRLogin::G2C_AccountLogin2AckHandler(const G2C_AccountLogin2Ack& /*ack*/) {}

void QVRLogin::AskForSilentRestore() {
  // A missing GameMain counts as no restore started, so the product load still runs.
  GameMain* main = GameMain::Instance();
  const bool started = main != nullptr && main->CheckIAPRestoreSilent(nullptr, false, false);
  // Without a restore the store's products still load (every login, full or fast, alike).
  if (!started) QVRIAP::Instance().DoStoreProductLoad(nullptr);
}

void QVRLogin::G2C_AccountLoginPostNotifyHandler(const G2C_AccountLoginPostNotify& /*notify*/) {
  // Input and disconnects go back to the shell before Finished is reported, and the restore comes
  // last, after the caller has reacted to the login.
  if (!mForPacketTest) HandBackToShell();
  Report(true, eLoginProgress::Finished, 0, "");
  AskForSilentRestore();
}

void QVRLogin::G2C_AccountFastLoginAckHandler(const G2C_AccountFastLoginAck& ack) {
  if (!mForPacketTest) HandBackToShell();
  // Stored before the report, so a handler that reads GameServerGUID gets the new value.
  // mFastLoginIDX is not renewed here and keeps the value of the last full login.
  mGameServerGUID = ack.gameserver_guid;
  mPrevSocketUserIndex = ack.socket_userindex;
  Report(true, eLoginProgress::FastFinished, 0, "");
  AskForSilentRestore();
}

void QVRLogin::Logout(LoginPlatform platform_to_remember, eLoginTypeFlag login_type) {
  // Closes with Normal, the code for an intended end, before any account state changes.
  Network::Instance().DisconnectAll(C(Code::Normal), "");
  SaveMainData::Instance().set_LastLoginPlatform(platform_to_remember);
  SaveMainData::Instance().set_LastSelectedWorldIDN(0);
  GlobalData::set_g_LoginTypeFlag(login_type);
  // Must run before the platform is set to None, or PlatformLogout would fall into its default
  // case and leave the SDK signed in. The platform signed out is the current one, which may differ
  // from platform_to_remember.
  PlatformLogout(GlobalData::g_LoginPlatform());
  GlobalData::set_g_LoginPlatform(LoginPlatform::None);
  // The title shows in the account's saved language and font again.
  if (LocalizeManager* localize = LocalizeManager::Instance()) localize->Reload();
  if (GameMain* main = GameMain::Instance()) main->GoToTitle(C(Code::ClientDisconnect));
}

// ---- network check

engine::Task QVRLogin::ProcessNetworkCheck() {
  // Ends without waiting if the network is there. Otherwise it tests about once a second and,
  // after mNetworkCheckTimeout (30 seconds by default), asks the player whether to go on waiting.
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->ShowIndicator(true);
  PlatformShell::LockInput(false);
  bool toTitle = false;
  if (!NetworkReachable()) {
    PlatformShell::Toast("Main_NetworkNotReachability");
    float total = 0.0f;
    mNetworkCheckOneSecond = 0.0f;
    for (;;) {
      co_await engine::NextFrame{};
      // Unscaled time keeps the check running when the time scale is 0, as FacebookLogin sets it
      // while the SDK's screen covers the game.
      total += engine::Time::unscaledDeltaTime();
      mNetworkCheckOneSecond += engine::Time::unscaledDeltaTime();
      if (mNetworkCheckOneSecond >= 1.0f) {
        mNetworkCheckOneSecond = 0.0f;
        if (NetworkReachable()) {
          PlatformShell::Toast("Main_NetworkReachability");
          break;
        }
        PlatformShell::Toast("Main_NetworkNotReachability");
      }
      // The network test comes first in the loop, so a connection that returns in the very frame
      // the timeout is reached ends the wait without a question.
      if (total < mNetworkCheckTimeout) continue;
      // The box needs input to be answered; the lock is taken again if the player chooses to wait.
      PlatformShell::UnlockInput();
      // The box's answer lands in a shared slot: the task may end before the box does.
      auto answer = std::make_shared<std::optional<int>>();
      POPUP_Message::OpenPopup(
          GlobalData::GetLocalizeText("Main_NetworkCheckConfirm",
                                      static_cast<int>(mNetworkCheckTimeout)),
          {PopupMessageButton(0, "POPUP_GoTitle", true), PopupMessageButton(1, "POPUP_YES", true)},
          [answer](int id, const ValueArray&) { *answer = id; });
      // The plain pointer stays valid during the wait because answer, a local of this task, keeps
      // the slot alive.
      const std::optional<int>* answered = answer.get();
      co_await engine::WaitUntil{[answered] { return answered->has_value(); }};
      // Button 1 starts another full waiting period; any other id goes to the title.
      if (**answer != 1) {
        toTitle = true;
        break;
      }
      PlatformShell::LockInput(false);
      total = 0.0f;
      mNetworkCheckOneSecond = 1.0f;  // the next frame tests at once
    }
  }
  // Fetched again because many frames may have passed since the first lookup, and GameMain may be
  // gone by now.
  main = GameMain::Instance();
  if (main != nullptr) main->ShowIndicator(false);
  PlatformShell::UnlockInput();
  if (toTitle && main != nullptr) main->GoToTitle(C(Code::ClientDisconnect));
}

engine::Task QVRLogin::LoginWithNetworkCheck(delegateLoginProcess handler, bool input_lock) {
  co_await engine::WaitRealtime{1.0f};
  co_await ProcessNetworkCheck();
  // ProcessNetworkCheck ends with the input unlocked, so a lock the caller wants has to be taken
  // after it.
  if (input_lock) PlatformShell::LockInput(false);
  LoginToServer(std::move(handler), true);
}

// ---- the world list

void QVRLogin::UpdateWorldList(int32_t refresh_timeout,
                               const std::optional<std::vector<P_LoginV2Data>>& list) {
  // A missing list empties the stored one rather than keeping the old worlds. Pointers from
  // FindWorld are invalid after this.
  mLoginV2RefreshTimeout = refresh_timeout;
  mLoginV2DataList = list.value_or(std::vector<P_LoginV2Data>{});
}

// Gives "Unknown" before a world has been chosen and when a refreshed list no longer holds the
// current one.
std::string QVRLogin::GetWorldName() const {
  const P_LoginV2Data* world = FindWorld(mCurrentWorldIDN);
  return world != nullptr ? world->name : "Unknown";
}
