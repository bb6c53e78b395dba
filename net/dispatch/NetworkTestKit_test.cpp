// The network dispatch's test kit, compiled once for every test program that uses it.
#include "net/dispatch/NetworkTestKit_test.h"

#include <thread>

#include "net/dispatch/NetworkPlayerPort.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetworkPort.h"

namespace dispatchtest {

// ---- RecordingShell ----

void RecordingShell::ShowIndicator(bool show) {
  indicator = show;
  // Keeps the login state as it was when the indicator went off, so a test can tell whether the
  // login was finished before or after that moment. Later changes don't alter the saved value.
  if (!show) loggedInAtIndicatorOff = PlayerDataBaseManager::mIsLogin();
  calls_.Add(show ? "indicator on" : "indicator off");
}
void RecordingShell::WaittingPacket(int16_t packet_type) {
  calls_.Add("wait " + std::to_string(packet_type));
}
void RecordingShell::ReceivedPacket(int16_t packet_type) {
  calls_.Add("received " + std::to_string(packet_type));
}
void RecordingShell::UnHandledException(std::string_view text) {
  calls_.Add("unhandled " + std::string(text));
}
// Returns whatever the test has put in the field, which is how a test chooses the page that the
// handlers believe is open.
std::string RecordingShell::CurrentPageName() const {
  return page;
}
std::optional<eBattleMode> RecordingShell::CurrentBattleMode() const {
  return battleMode;
}
void RecordingShell::IconAlarmAllUpdate() {
  // Saves the guild flags at the moment of the refresh. Handlers that must update the guild before
  // the icons can be checked by this value, which the log text alone would not show.
  guildFlagsAtIconAlarm = static_cast<int32_t>(PlayerGuildData::Instance().GuildHasFlag);
  calls_.Add("IconAlarmManager::AllUpdate");
}
void RecordingShell::CheckEventShortcutIcon() {
  calls_.Add("PAGE_Main::CheckEventShortcutIcon");
}
void RecordingShell::PreDownloadWebData(const std::map<std::string, std::string>& url_to_path) {
  // The whole map is kept for closer checks, while the log gets only its size: two entries give
  // "URLData::PreDownloadWebData(2)".
  preDownloads = url_to_path;
  calls_.Add(KVL::Format("URLData::PreDownloadWebData({0})", url_to_path.size()));
}
bool RecordingShell::HasMenuBar() const {
  return menuBar;
}
void RecordingShell::RemoveGlobalNotify(int32_t id) {
  calls_.Add(KVL::Format("UI_Menu::RemoveGlobalNotify({0})", id));
}
// Each notice gets an id one higher than the last, and the caller needs that id to remove it. The
// log shows the icon id here but the notify id on removal, so the two numbers need not match.
int32_t RecordingShell::AddGlobalNotify(const GlobalNotifyData& notice) {
  notices.push_back(notice);
  calls_.Add(KVL::Format("UI_Menu::AddGlobalNotify({0})", notice.icon_id));
  return ++lastNotifyId;
}
void RecordingShell::ShowAlarm(const std::string& key) {
  calls_.Add("alarm " + key);
}
// Only the number of collections is logged; the reward is left out, so a test can't check it
// through this entry.
void RecordingShell::AddCollectionComplete(const std::vector<int32_t>& collections,
                                           const CS_RewardApplyData&) {
  calls_.Add(KVL::Format("AlarmManager::AddCollectionComplete({0})", collections.size()));
}
// A null list is logged as 0, just like an empty one, so the log can't tell the two apart. The
// progress notices below follow the same rule.
void RecordingShell::AddCompleteMission(const std::vector<P_MissionCompleteData>* missions) {
  calls_.Add(KVL::Format("AlarmManager::AddCompleteMission({0})", missions ? missions->size() : 0));
}
void RecordingShell::AddCompleteAchievement(int32_t idn, int32_t step) {
  calls_.Add(KVL::Format("AlarmManager::AddCompleteAchievement({0},{1})", idn, step));
}
void RecordingShell::PushUEventProgressNotify(
    const std::vector<CS_UEventProgressNotifyData>* notices) {
  calls_.Add(
      KVL::Format("AlarmManager::PushUEventProgressNotify({0})", notices ? notices->size() : 0));
}

// ---- RecordingPlatform ----

void RecordingPlatform::UpdateWorldList(int32_t timeout,
                                        const std::optional<std::vector<P_LoginV2Data>>& worlds) {
  calls_.Add(
      KVL::Format("QVRLogin::UpdateWorldList({0},{1})", timeout, worlds ? worlds->size() : 0));
}
void RecordingPlatform::NativeSetupFromLogin() {
  calls_.Add("QVRNative::SetupFromLogin");
}
void RecordingPlatform::TrackingEvent(const std::string& token,
                                      const std::map<std::string, std::string>& parameters) {
  std::string text = "QVRNative::TrackingEvent " + token;
  // A std::map is walked in key order, so the text does not depend on the order in which the
  // parameters were added.
  for (const auto& [name, value] : parameters) text += " " + name + "=" + value;
  calls_.Add(text);
}
void RecordingPlatform::SetNaverCafeCallbackUse(bool v) {
  calls_.Add(std::string("QVRNative::NaverCafeCallbackUse=") + (v ? "true" : "false"));
}
void RecordingPlatform::SetNewUserForAdjust(bool v) {
  calls_.Add(std::string("QVRPatch::mIsNewUserForAdjust=") + (v ? "true" : "false"));
}
bool RecordingPlatform::HasPatch() const {
  return hasPatch;
}
void RecordingPlatform::AdjustSendEvent(const std::string& token,
                                        const std::map<std::string, std::string>& parameters) {
  // No space stands between the two placeholders because Pairs puts one before each parameter;
  // with an empty map the entry ends right after the token.
  calls_.Add(KVL::Format("QVRNative::Adjust_SendEvent {0}{1}", token, Pairs(parameters)));
}
void RecordingPlatform::AdjustSendRevenue(const std::string& token, double amount,
                                          const std::string& currency,
                                          const std::map<std::string, std::string>& parameters) {
  calls_.Add(KVL::Format("QVRNative::Adjust_SendRevenue {0} {1} {2}{3}", token, amount, currency,
                         Pairs(parameters)));
}
void RecordingPlatform::AppReviewOpen(bool from_debug) {
  calls_.Add(std::string("QVRNative::AppReview_Open(") + (from_debug ? "true" : "false") + ")");
}
void RecordingPlatform::IncrementAchievement(const std::string& id, int32_t steps) {
  calls_.Add(KVL::Format("PlayGames achievement {0}+{1}", id, steps));
}
void RecordingPlatform::UnlockAchievement(const std::string& id) {
  calls_.Add("PlayGames achievement " + id + " unlocked");
}
void RecordingPlatform::ReportLeaderboardScore(const std::string& id, int64_t score) {
  calls_.Add(KVL::Format("PlayGames leaderboard {0}={1}", id, score));
}
// For b=2 and a=1 the result is " a=1 b=2", sorted by name and with a leading space. An empty map
// gives an empty string.
std::string RecordingPlatform::Pairs(const std::map<std::string, std::string>& parameters) {
  std::string text;
  for (const auto& [name, value] : parameters) text += " " + name + "=" + value;
  return text;
}

// ---- RecordingChat ----

void RecordingChat::SetupFromLogin(const G2C_AccountLoginAck&) {
  calls_.Add("ChattingManager::SetupFromLogin");
}
void RecordingChat::SetupFromLoginPost(const G2C_AccountLoginPostNotify&) {
  calls_.Add("ChattingManager::SetupFromLoginPost");
}
void RecordingChat::SetupFromFastLogin(const G2C_AccountFastLoginAck&) {
  calls_.Add("ChattingManager::SetupFromFastLogin");
}
void RecordingChat::OnConnected(ContentServer&, bool success) {
  calls_.Add(std::string("chat connected ") + (success ? "ok" : "failed"));
}
void RecordingChat::OnDisconnected(ContentServer&, int32_t code) {
  calls_.Add(KVL::Format("chat disconnected {0}", code));
}
void RecordingChat::ChatEnterAck(const CS2C_ChatEnterAck&) {
  calls_.Add("ChattingManager::ChatEnterAck");
}
void RecordingChat::PushMessage(const CS_Chatting& message, bool is_mine, bool notification) {
  // The last two parts appear only when their flag is set, so a plain message from another player
  // ends with the sender's name.
  calls_.Add(KVL::Format("chat push {0} from {1}{2}{3}", message.message_txt, message.sender,
                         is_mine ? " mine" : "", notification ? " notified" : ""));
}

// The account language is fixed and the last loaded one below is empty, so tests don't depend on
// the settings of the machine they run on.
std::string SavedLanguage::AccountLocalize() const {
  return "English";
}
std::string SavedLanguage::LastLoadedLocalize() const {
  return {};
}

// ---- DispatchFixture ----

DispatchFixture::DispatchFixture()
    : quiet(engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {})) {}
DispatchFixture::~DispatchFixture() = default;

void DispatchFixture::SetUp() {
  Reset();
}
// Reset ends by signing in a fresh account, so the player data is cleared once more to leave
// nobody signed in after the test.
void DispatchFixture::TearDown() {
  Reset();
  PlayerDataBaseManager::Reset();
}

// Brings the process-wide state back to a known start, both before and after each test. The
// singletons and log hooks go first, then the call log is emptied, and only then are the account
// and the recording ports set up. Anything a test changes in global state that is not listed here
// would leak into the next one.
void DispatchFixture::Reset() {
  Network::ClearInstance();
  NetworkContent::ClearInstance();
  NetworkHandler::ClearInstance();
  GlobalData::Reset();
  TolvTime::Reset();
  TolvTime::SetConnection(nullptr);
  // A test may hang a lambda on these hooks that refers to its own local variables, so they must
  // be dropped before the next test logs anything.
  KVL::Log::_Log = nullptr;
  KVL::Log::_LogError = nullptr;
  KVL::Log::_LogWarning = nullptr;
  KVL::Log::_LogImportant = nullptr;
  ChattingManager::SetInstance(nullptr);
  ConfigManager::ClearInstance();
  KVL::DataListManager::ClearInstance();
  calls.list.clear();
  // The player models send through the connections, as in the client.
  PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
  SignInAccount();
  InstallPorts();
}

// The old player data has to go first, because the login is written into the instance fetched
// after the reset. The signed-in flag is set last, once the index and nickname are in place.
void DispatchFixture::SignInAccount() {
  PlayerDataBaseManager::Reset();
  G2C_AccountLoginAck login;
  login.player_idx = kPlayerIdx;
  login.nick_name = kNickname;
  PlayerData::Instance().SetupFromLogin(login);
  PlayerDataBaseManager::set_mIsLogin(true);
}

void DispatchFixture::InstallPorts() {
  auto shellPort = std::make_unique<RecordingShell>(calls);
  // The raw pointer must be taken before the move, which leaves shellPort null. The installed port
  // is the owner; shell and platform only observe, and each call of this function points them at
  // new objects. Both recorders write to the same log, so it shows their calls in one common
  // order.
  shell = shellPort.get();
  NetworkShellPort::Install(std::move(shellPort));
  auto platformPort = std::make_unique<RecordingPlatform>(calls);
  platform = platformPort.get();
  PlatformPort::Install(std::move(platformPort));
  PlayerLocalizePort::Install(std::make_unique<SavedLanguage>());
}

std::string ConfigWithLoginAddress(bool encrypt, uint16_t loginPort) {
  std::string config = sandboxtest::NetworkConfig(encrypt);
  const std::string node = "</LoginConnector>";
  // Inserts the login entries just before the closing tag, so for port 5000 a PortInfo element
  // with 5000 becomes the last child. The tag must be present: otherwise find returns npos and
  // insert throws std::out_of_range.
  config.insert(
      config.find(node),
      KVL::Format("<ConnectInfo Local=\"127.0.0.1\"/><PortInfo Local=\"{0}\"/>", loginPort));
  return config;
}

// ---- NetworkRun ----

NetworkRun::NetworkRun(Scenario scenario, bool encrypt) {
  // The sandbox has to start first, since the config for the clients needs the login port that it
  // reports. That is why the config is built twice: once without the login address for the
  // sandbox, then with it for both networks.
  sandbox = std::make_unique<Sandbox>(
      std::move(scenario), sandboxtest::Options(sandboxtest::NetworkConfig(encrypt), &log));
  config = ConfigWithLoginAddress(encrypt, sandbox->Port(SandboxRole::Login));
  Network::Instance().Load(config, 0);
  NetworkContent::Instance().Load(config, 0);
}

NetworkRun::~NetworkRun() {
  // Disconnects while the sandbox still exists, then gives it 20 updates to deal with the closed
  // connections before the members are destroyed.
  Network::Instance().DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
  for (int i = 0; i < 20; ++i) sandbox->Update();
}

// One step of the whole setup on the calling thread: the sandbox first, then the two clients.
// Nothing moves between calls, so a test has to keep stepping until an answer has arrived.
void NetworkRun::Frame() {
  sandbox->Update();
  Network::Instance().UpdateNetwork();
  NetworkContent::Instance().UpdateNetwork();
}

// Uses Frame as the step between checks of done, with limit as the bound on waiting. The poll's
// result is passed on to the caller.
bool NetworkRun::Until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return KVL::testing::PollQuietlyUntil([this] { Frame(); }, done, limit);
}

// For tests that need time to pass without a condition to wait for. The sleep gives the sockets a
// moment between steps: 50 frames take at least 10 ms. A count of 0 or less does nothing.
void NetworkRun::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Counts what the sandbox recorded for that server and class name, which is the server's side of
// the exchange and not what the client's handlers saw.
size_t NetworkRun::Received(std::string_view server, std::string_view className) const {
  return sandbox->Record().Of(server, className).size();
}

}  // namespace dispatchtest
