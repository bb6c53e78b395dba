// The shell's test kit, compiled once for every test program that boots the shell.
#include "app/ShellScene_test.h"
#include "app/LiveGame_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <thread>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/LoadingImageInfoManager.h"
#include "app/ShellStartPort.h"
#include "base/AppPropertyInfoManager.h"
#include "base/TolvTime.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/imgui/GUI.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/EnumNames.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxTestKit_test.h"
#include "startup/StartShellPort.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupBase.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace shell_testing {

// ---- LiveGame ----

LiveGame::LiveGame(std::string_view scenario) {
  // The sandbox is built first because Connect needs its game port. Server and client both start
  // from this one configuration text.
  const std::string config = sandboxtest::NetworkConfig(false);
  sandbox_ = std::make_unique<Sandbox>(
      Scenario::Parse(std::string(scenario), std::filesystem::temp_directory_path()),
      sandboxtest::Options(config, &log));
  // The client reads its connections' log level under the build's service type, which an earlier
  // boot in the same test program may have changed from the sandbox's.
  std::string client = config;
  // The replacement begins with the very text being searched for, so the search must resume behind
  // it. The searched text is 17 characters and the replacement 55, so a match at 100 continues at
  // 155; resuming at 100 would find the same place for ever.
  const std::string local = "<Log Local=\"None\"";
  const std::string every = local + " Dev=\"None\" Test=\"None\" Release=\"None\"";
  for (size_t at = client.find(local); at != std::string::npos;
       at = client.find(local, at + every.size())) {
    client.replace(at, local.size(), every);
  }
  // A network the game's initialisation loaded stays: its connections read the same settings.
  if (!Network::Instance().IsInit()) Network::Instance().Load(client, 0);
  if (!NetworkContent::Instance().IsInit()) NetworkContent::Instance().Load(client, 0);
  Connect();
}

// The order matters: the client closes first, then twenty sandbox rounds give the server side time
// to take in the close, and only then are the dispatch singletons dropped. The sandbox is a
// member, so it still exists throughout this body.
LiveGame::~LiveGame() {
  Network::Instance().DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
  for (int i = 0; i < 20; ++i) sandbox_->Update();
  Network::ClearInstance();
  NetworkContent::ClearInstance();
  NetworkHandler::ClearInstance();
}

// Starts the game connection and pumps both sides until its verify event arrives. The listener
// ignores other servers, and it captures a local by reference, so it has to be removed before
// returning on success and failure alike. If the connect call itself is refused, nothing is polled
// and the result is false.
bool LiveGame::Connect() {
  bool verified = false;
  const uint64_t token =
      NetworkHandler::Instance().OnServerVerifiedHandler.Add([&](KVL::ServerType server) {
        verified = verified || server == KVL::ServerType::GameServer;
      });
  constexpr int64_t kAnyKey = 730145;  // the sandbox's empty world list takes any key
  const bool started = Network::Instance().ConnectToGameServer(
      "127.0.0.1", sandbox_->Port(SandboxRole::Game), kAnyKey);
  const bool done = started && Until([&] { return verified; }, "the game connection's verify");
  NetworkHandler::Instance().OnServerVerifiedHandler.Remove(token);
  return done;
}

// Works like Connect, but waits for the login server's verify and passes no key. The check on the
// server type keeps a game verify arriving meanwhile from ending the wait.
bool LiveGame::ConnectLogin() {
  bool verified = false;
  const uint64_t token =
      NetworkHandler::Instance().OnServerVerifiedHandler.Add([&](KVL::ServerType server) {
        verified = verified || server == KVL::ServerType::LoginServer;
      });
  const bool started =
      Network::Instance().ConnectToLoginServer("127.0.0.1", sandbox_->Port(SandboxRole::Login));
  const bool done = started && Until([&] { return verified; }, "the login connection's verify");
  NetworkHandler::Instance().OnServerVerifiedHandler.Remove(token);
  return done;
}

// Polls the connection's state instead of listening for a verify event, so there is no listener to
// remove afterwards.
bool LiveGame::ConnectRaid() {
  NetworkContent::Instance().ConnectContent(eContentServerFlags::Raid, "127.0.0.1",
                                            sandbox_->Port(SandboxRole::Raid), 5);
  return Until([] { return NetworkContent::Instance().IsConnected(eContentServerFlags::Raid); },
               "the raid connection");
}

bool LiveGame::Until(const std::function<bool()>& done, std::string_view what,
                     std::chrono::milliseconds limit) {
  // One round steps the sandbox, then the login and game connections, then the content
  // connections. With the server first, an answer it sends can already be read by the client in
  // the same round.
  return KVL::testing::PollUntil(
      [this] {
        sandbox_->Update();
        Network::Instance().UpdateNetwork();
        NetworkContent::Instance().UpdateNetwork();
      },
      done, what, limit);
}

// Steps only the sandbox. The client's dispatch is not pumped here, so a test can look at what the
// server received before the client reads any reply.
bool LiveGame::ServerUntil(const std::function<bool()>& done, std::string_view what,
                           std::chrono::milliseconds limit) {
  return KVL::testing::PollUntil([this] { sandbox_->Update(); }, done, what, limit);
}

// Runs a fixed number of rounds without a condition, for tests that expect nothing further to
// happen. The short sleep gives the sockets time to deliver: 50 rounds sleep for at least 10
// milliseconds.
void LiveGame::Settle(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    sandbox_->Update();
    Network::Instance().UpdateNetwork();
    NetworkContent::Instance().UpdateNetwork();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

std::vector<Json> LiveGame::Records(std::string_view server, std::string_view className,
                                    size_t count) {
  // A count of 0 reads the record as it stands, without pumping. With a higher count the wait may
  // run out, and the records so far are still returned, so the caller has to check the size.
  if (count > 0) {
    Until(
        [&] { return sandbox_->Record().Of(server, className).size() >= count; },
        std::string(server) + " receives " + std::to_string(count) + " " + std::string(className));
  }
  return sandbox_->Record().Of(server, className);
}

std::vector<KVL::PacketDisconnect> LiveGame::ClientDisconnects(std::string_view server,
                                                               size_t count) {
  const std::string name = KVL::PacketDisconnect::kvlValueInfo.FullName();
  // Read afresh at each poll, because the record grows while the sandbox is pumped. A record
  // without a "by" field counts as not closed by the client.
  const auto byClient = [&] {
    std::vector<Json> records;
    for (const Json& record : sandbox_->Record().Of(server, name)) {
      if (record.value("by", "") == "client") records.push_back(record);
    }
    return records;
  };
  if (count > 0)
    Until([&] { return byClient().size() >= count; },
          std::string(server) + " hears the client close");
  std::vector<KVL::PacketDisconnect> closes;
  for (const Json& record : byClient()) {
    // Each close is decoded straight into the new last element of the list. NoPlaceholders makes
    // the decoding throw if a recorded value asks for a substitution.
    MessageJson::FromJson(KVL::PacketDisconnect::kvlValueInfo, &closes.emplace_back(),
                          record["fields"], NoPlaceholders, name);
  }
  return closes;
}

// Deleting runs the LiveGame destructor, so letting go of the handle also disconnects the client
// and clears the dispatch singletons.
void LiveGameEnd::operator()(LiveGame* live) const {
  delete live;
}

LiveGameHandle ConnectLiveGame() {
  return LiveGameHandle(new LiveGame());
}
LiveGameHandle ConnectLiveGame(std::string_view scenario) {
  return LiveGameHandle(new LiveGame(scenario));
}

// Has the shape of a placeholder lookup but never returns a value: recorded packets hold what was
// really sent, so a placeholder in one is an error.
Json LiveGame::NoPlaceholders(std::string_view name) {
  throw MessageJson::Error("a record holds no placeholder: " + std::string(name));
}

// ---- FakePlatform ----

void FakePlatform::SystemInit() {
  // Install gives the scene's one call list to each fake, so entries from the platform, chat,
  // screens, dialogue and battle fakes stand in the order they happened.
  calls_.push_back("native.SystemInit");
}
void FakePlatform::PreInit() {
  calls_.push_back("native.PreInit");
}
void FakePlatform::Init(std::function<void(bool)> completed) {
  calls_.push_back("native.Init");
  // Otherwise the callback waits in nativeDone until the test calls it, which holds the start-up
  // at the point where the native side is not ready yet.
  if (nativeAnswersAtOnce) {
    completed(true);
  } else {
    nativeDone = std::move(completed);
  }
}
void FakePlatform::Update() {
  calls_.push_back("native.Update");
}
void FakePlatform::CreateLocalNotification() {
  calls_.push_back("native.CreateLocalNotification");
}
void FakePlatform::DeleteLocalNotification() {
  calls_.push_back("native.DeleteLocalNotification");
}
void FakePlatform::ShowIndicator(bool show) {
  // Kept in a list of its own, so indicator changes do not appear between the entries of the call
  // list.
  indicator.push_back(show);
}
namespace {
// False both when no tooltip manager exists and when one exists but has not been initialised.
bool TooltipsUp() {
  const TooltipManager* tooltips = TooltipManager::Current();
  return tooltips != nullptr && tooltips->IsInit();
}
}  // namespace

void FakePlatform::LoginInit(bool) {
  // Samples the tooltips at the moment of the call. That lets a test check that they came up
  // before the login, although their initialisation writes no entry to the call list.
  tooltipsUpAtLoginInit = TooltipsUp();
  calls_.push_back("login.Init");
}
engine::Task FakePlatform::LoginWithNetworkCheck(delegateLoginHandler handler, bool inputLock) {
  // The returned task is empty, so the relogin gets its outcome only when the test calls the
  // stored handler.
  relogins.push_back(std::move(handler));
  reloginInputLocks.push_back(inputLock);
  return {};
}
void FakePlatform::LoginToServer(delegateLoginHandler handler, bool) {
  calls_.push_back("login.LoginToServer");
  // Shares the relogins list with LoginWithNetworkCheck but adds no input lock. After one call of
  // each, relogins has two entries and reloginInputLocks one, so their indexes need not match.
  relogins.push_back(std::move(handler));
}
int64_t FakePlatform::GameServerGUID() {
  return 77;
}
void FakePlatform::IAPInit() {
  calls_.push_back("iap.Init");
}
bool FakePlatform::HasRestore() {
  return hasRestore;
}
void FakePlatform::DoPurchaseRestore(delegateRestoreResult result, std::function<void(int)>) {
  calls_.push_back("iap.DoPurchaseRestore");
  // Only the result callback is kept for the test to call; the progress callback is dropped, so no
  // progress is ever reported.
  restoreResult = std::move(result);
}

// ---- the player models ----

void SetLoggedIn(bool loggedIn) {
  PlayerDataBaseManager::set_mIsLogin(loggedIn);
}

// Goes through the same SetupFromLogin that takes a login answer. With pending true the answer
// carries one step, BasicGuide at step 1; with false the optional list stays absent altogether.
void SetBasicGuidePending(bool pending) {
  G2C_AccountLoginAck login;
  if (pending) {
    CS_ForcedDialogueCompleteStepConfig& step =
        login.game_config.forced_dialogue_complete_list.emplace().emplace_back();
    step.dialogue_type = eFORCED_DIALOGUE_TYPE::BasicGuide;
    step.complete_step = 1;
  }
  PlayerData::Instance().SetupFromLogin(login);
}

void LockContent(std::string_view content, int unlockLevel) {
  G2C_AccountLoginPostNotify post;
  // Starts from the list already in force, so successive calls add locks instead of replacing the
  // earlier ones.
  std::vector<CS_ClientUnlockContent> locked = PlayerData::Instance().LockedContentList();
  CS_ClientUnlockContent& entry = locked.emplace_back();
  entry.unlock_content = std::string(content);
  // The message holds the level in eight bits, so unlockLevel has to lie between 0 and 255; 300
  // would arrive as 44.
  entry.unlocked_level = static_cast<uint8_t>(unlockLevel);
  post.locked_content_list = std::move(locked);
  PlayerData::Instance().SetupFromLoginPost(post);
}

namespace {

// The models' UI, written to the scene's calls.
class CallsPlayerUi final : public PlayerUiPort {
 public:
  explicit CallsPlayerUi(Calls& calls) : calls_(calls) {}
  void ShowToast(const std::string& text) override { calls_.push_back("model.Toast:" + text); }
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    std::string call = "model.LoadPage:";
    call += player_testing::PageLine(page, parameters);
    calls_.push_back(std::move(call));
  }

 private:
  // A reference to the scene's list, so this port must be reset before the scene goes; the
  // ShellScene destructor does that when RecordModels was used.
  Calls& calls_;
};

}  // namespace

void ShellPlayerUi::LockInput() {
  // Without a GameMain the request is dropped, so models can be used in tests that never boot the
  // shell.
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}

void ShellPlayerUi::UnlockInput() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

void ShellPlayerUi::ShowToast(const std::string& text) {
  AlarmManager* alarms = AlarmManager::Instance();
  // The text is dropped when there is no alarm manager, or when the manager has no alarm to give.
  if (Alarm* alarm = alarms != nullptr ? alarms->GetAlarm() : nullptr)
    alarm->Show(text, engine::Vector3::zero, eAlarmAnchor::Center, 0);
}

void ShellPlayerUi::ShowActivityIndicator(bool show) {
  if (GameMain* main = GameMain::Instance()) main->ShowIndicator(show);
}

void ShellScene::WatchAddictionCheck() {
  // Shared between the two conditions, which outlive this function. The first stores what it saw
  // as well as returning it, and that arms the second; otherwise a check that was never paused
  // would be recorded as resumed.
  auto paused = std::make_shared<bool>(false);
  calls.WatchFor("player.StopAddictionCheck",
                 [paused] { return *paused = PlayerData::Instance().AddictionCheckPaused(); });
  calls.WatchFor("player.RunAddictionCheck", [paused] {
    // Only a resume that follows a pause already placed.
    return *paused && !PlayerData::Instance().AddictionCheckPaused();
  });
}

void ShellScene::RecordModels() {
  // Tells the destructor to remove the port and the capture below, which holds a pointer to this
  // scene.
  recordsModels_ = true;
  PlayerUiPort::Install(std::make_unique<CallsPlayerUi>(calls));
  PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
    calls.push_back("request:" + std::string(request.name));
    // Only the latest request's answer is kept; a second request replaces the first.
    modelAnswer_ = request.answer;
    return true;
  };
}

void FakePlatform::Vibrate() {
  calls_.push_back("platform.Vibrate");
}
void FakePlatform::RequestAppTracking() {
  calls_.push_back("platform.RequestAppTracking");
}
void FakePlatform::TitleSilentConnect() {
  calls_.push_back("platform.TitleSilentConnect");
}

// ---- FakeChat ----

void FakeChat::ChattingInit() {
  tooltipsUpAtInit = TooltipsUp();
  calls_.push_back("chat.Init");
}
void FakeChat::UserInit() {
  calls_.push_back("user.Init");
}
void FakeChat::ChattingOpen(bool isOpen, bool force, int) {
  calls_.push_back(std::string("chat.Open:") + (isOpen ? "1" : "0") + (force ? ":force" : ""));
  // Closing also hides the chat, but opening does not show it: a test that wants it shown sets the
  // flag itself. A forced close is recorded as "chat.Open:0:force".
  if (!isOpen) shown = false;
}
bool FakeChat::IsChattingShow() {
  return shown;
}
void FakeChat::OpenChattingMacro(engine::GameObject& target, bool battleMode, int spacing) {
  // For a target named Box and spacing 12 the entry is "chat.Macro:Box:battle:12" in battle mode
  // and "chat.Macro:Box:12" outside it.
  calls_.push_back("chat.Macro:" + target.name() + (battleMode ? ":battle:" : ":") +
                   std::to_string(spacing));
}

// ---- FakeScreens ----

void FakeScreens::OpenDownloadPopup(bool recovery, float, delegatePopupCallback callback) {
  calls_.push_back(std::string("screens.Download") + (recovery ? ":recovery" : ""));
  // No box is opened; the test answers the download question by calling the stored callback.
  downloadAnswer = std::move(callback);
}
void FakeScreens::OpenGemStore(delegatePopupCallback) {
  calls_.push_back("screens.GemStore");
}
void FakeScreens::OpenGemStoreForPoint(ePOINT_TYPE point, delegatePopupCallback) {
  calls_.push_back("screens.GemStore:" + KVL::EnumText::ToString(point));
}
void FakeScreens::OpenPvPBattle(ePvPType, int64_t, const std::string& nickname, int,
                                delegatePopupCallback callback) {
  calls_.push_back("screens.PvPBattle:" + nickname);
  // A box of the real name, so that the shell sees it open; answering closes it with a button.
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = "POPUP_PvPBattle";
  record->m_Callback = std::move(callback);
  // Uses the POPUP_PvPBattle template that the ShellScene constructor registers, so the fake needs
  // a booted scene.
  PopupManager::Instance()->OpenPopup(std::move(record));
}
// Answers only when the PvP box is the current popup; with another box on top, or none, it changes
// nothing and returns false. The button is written to the property before Close, so that it is in
// place when the box ends.
bool FakeScreens::AnswerPvP(int btnId) {
  PopupBase* box = PopupManager::Instance()->CurrentPopup();
  if (box == nullptr || box->PopupName() != "POPUP_PvPBattle") return false;
  box->GetProperty()->SetCallbackBtnID(btnId);
  box->Close();
  return true;
}
bool FakeScreens::ArenaSearching() {
  return arenaSearching;
}
void FakeScreens::ArenaEndSearching(std::string_view, bool) {
  calls_.push_back("screens.ArenaEndSearching");
}

// ---- FakeDialogue ----

bool FakeDialogue::Exists() {
  return exists;
}
bool FakeDialogue::IsShow() {
  return show;
}
bool FakeDialogue::IsTalkShow() {
  return talk;
}
void FakeDialogue::TalkClicked() {
  calls_.push_back("dialogue.TalkClicked");
}
void FakeDialogue::CloseGuide(bool) {
  calls_.push_back("dialogue.CloseGuide");
}
void FakeDialogue::HideCurrentDialogue() {
  calls_.push_back("dialogue.Hide");
}
void FakeDialogue::ReShowCurrentDialogue(bool isClose, bool ignore) {
  // The two flags follow each other without a separator: isClose true and ignore false give
  // "dialogue.ReShow:10".
  calls_.push_back(std::string("dialogue.ReShow:") + (isClose ? "1" : "0") + (ignore ? "1" : "0"));
}

// ---- FakeBattle ----

std::optional<eBattleMode> FakeBattle::CurrentBattleMode() {
  return mode;
}
int64_t FakeBattle::CurrentBattleKey() {
  return 4242;
}
void FakeBattle::PauseBattle() {
  calls_.push_back("battle.Pause");
}
void FakeBattle::ForcedAllDead(int owner) {
  calls_.push_back("battle.ForcedAllDead:" + std::to_string(owner));
}
void FakeBattle::KillFirstFriendCard() {
  calls_.push_back("battle.KillFirstFriendCard");
}

// ---- RecordingPage ----

bool RecordingPage::CheckValidParam(const ValueArray&) {
  // The comma notes the hook first and then returns the answer the test chose.
  return Note("CheckValidParam"), validParams;
}
RecordingPage::ePageExitConfirmType RecordingPage::PageExitConfirmType(bool) {
  return exitType;
}
std::string RecordingPage::GetPageExitConfirmMessage(bool) {
  return "PAGE_Exit_Confirm";
}
engine::Task RecordingPage::PostInit() {
  Note("PostInit");
  // Makes the step last beyond the current frame, so loading code has to wait for it.
  co_await engine::NextFrame{};
}
void RecordingPage::EndInit() {
  Note("EndInit");
}
void RecordingPage::UnInit() {
  // Noted before the base call, as in HidePage and ShowPage, so the entry precedes whatever the
  // base class causes. Begin and BeginFinished note after it, once the base work is done.
  Note("UnInit");
  PageBase::UnInit();
}
void RecordingPage::OnDestroyPage() {
  Note("OnDestroyPage");
}
void RecordingPage::HidePage(WaitEventDelegate* wait) {
  Note("HidePage");
  PageBase::HidePage(wait);
}
void RecordingPage::ShowPage(WaitEventDelegate* wait, engine::GameObject* parent) {
  Note("ShowPage");
  PageBase::ShowPage(wait, parent);
}
void RecordingPage::Begin() {
  PageBase::Begin();
  Note("Begin");
}
void RecordingPage::BeginFinished() {
  PageBase::BeginFinished();
  Note("BeginFinished");
}
void RecordingPage::CheckMenu() {
  Note("CheckMenu");
}
ValueArray RecordingPage::ConvertShortcutParams(std::string_view parameter) {
  return {std::string(parameter)};
}
std::string RecordingPage::GetLoadingParam() {
  return loadingParam;
}
bool RecordingPage::IsRelayLoading() {
  return relay;
}
bool RecordingPage::HandleBackKeyClicked() {
  return Note("HandleBackKeyClicked"), handlesBack;
}
bool RecordingPage::PvPAvailable() {
  return pvp;
}
void RecordingPage::Note(std::string_view hook) {
  // The journal is shared by all recording pages and is null outside a scene, where hooks go
  // unrecorded. Begin on PAGE_Splash in frame 42 becomes "PAGE_Splash.Begin@42".
  if (journal != nullptr)
    journal->push_back(m_PageName + "." + std::string(hook) + "@" +
                       std::to_string(engine::Time::frameCount()));
}

void RegisterRecordingPage(const std::string& name, std::function<void(RecordingPage&)> setup) {
  // The builder keeps its own copies of name and setup and runs setup for each page it builds. The
  // page name is assigned first, so setup can already read it.
  engine::TemplateRegistry::Register(
      "Prefabs/PAGE/" + name, [name, setup](engine::TemplateBuilder& b) {
        engine::TemplateNode root = b.Root(name).Layer(template_parts::kUILayer);
        RecordingPage& page = root.Add<RecordingPage>();
        page.m_PageName = name;
        if (setup) setup(page);
      });
}

// ---- ShellScene ----

ShellScene::ShellScene(engine::testing::Harness& h) : h_(h) {
  // Time, tables and templates are process-wide, so leftovers of an earlier test are cleared
  // before anything is registered; clearing the templates later would drop the ones added below.
  TolvTime::Reset();
  ClearTables();
  engine::TemplateRegistry::Clear();
  BootScene::RegisterResources();
  RegisterRecordingPage("PAGE_Splash");
  engine::TemplateRegistry::Register(
      "Prefabs/POPUP/POPUP_PvPBattle", [](engine::TemplateBuilder& b) {
        b.Root("POPUP_PvPBattle").Layer(template_parts::kUILayer).Add<PopupBase>();
      });
  RecordingPage::journal = &pages;
  LoadStringTable({});
  // The fakes go in before BootScene::Build, so whatever the shell asks of its ports while it is
  // being built reaches them.
  platform = Install<ShellPlatformPort, FakePlatform>();
  chat = Install<ShellChatPort, FakeChat>();
  screens = Install<ShellScreensPort, FakeScreens>();
  dialogue = Install<DialoguePort, FakeDialogue>();
  battle = Install<ShellBattlePort, FakeBattle>();
  // The start flow's own start-up steps, as in the client.
  ShellStartPort::Install(std::make_unique<StartShellPort>());
  objects = BootScene::Build();
  main = objects.main;
  main->set_ActionLogListener(
      [this](eGAME_ACTION_LOG_TYPE type, std::span<const std::string> parameters) {
        // Keeps the log type and the first parameter only. RunUntilPage depends on this form, for
        // example "PLF:PAGE_Splash"; without parameters the entry ends at the colon.
        actions.push_back(std::string(ToName(type)) + ":" +
                          (parameters.empty() ? std::string() : parameters.front()));
      });
}

ShellScene::~ShellScene() {
  // Cleared first, so pages torn down from here on no longer write into this scene's list.
  RecordingPage::journal = nullptr;
  engine::TemplateRegistry::Clear();
  // The shell's pump and handlers reach the real dispatch: nothing of it outlives the scene.
  Network::ClearInstance();
  NetworkContent::ClearInstance();
  NetworkHandler::ClearInstance();
  ShellPlatformPort::Reset();
  ShellStartPort::Reset();
  ShellChatPort::Reset();
  ShellScreensPort::Reset();
  ShellBattlePort::Reset();
  DialoguePort::Reset();
  if (recordsModels_) {
    // The capture refers to this scene and would dangle after it.
    PlayerNetwork::Capture = nullptr;
    PlayerUiPort::Reset();
  }
  // The models the shell made or a test set, and the saves it wrote, go with the scene.
  PlayerDataBaseManager::Reset();
  SaveData::Reset();
  SaveMainData::ClearInstance();
  ClearTables();
  KVL::ClientStringData::ClearInstance();
  engine::GUI::Reset();
  engine::Tweens::Reset();
  TolvTime::Reset();
}

bool ShellScene::RunUntilPage(std::string_view page, int maxFrames) {
  const std::string entry = "PLF:" + std::string(page);
  // Counting first makes the wait demand a new load: with two earlier entries for the page, only a
  // third ends it. A load logged before this call therefore does not count.
  const long before = Count(actions, entry);
  const bool loaded = h_.RunUntil([&] { return Count(actions, entry) > before; }, maxFrames, entry);
  // One more frame lets the work that follows the log entry take place before the test looks.
  h_.Frames(1);
  return loaded;
}

bool ShellScene::InitGame(bool isAsync) {
  // The task runs over the following frames, so the result is known only after pumping; false
  // means the game was not initialised within 30 frames.
  main->StartTask(main->GameInit(nullptr, isAsync), "GameInit");
  return h_.RunUntil([&] { return main->IsGameInit(); }, 30, "game initialised");
}

bool ShellScene::RunUntilPopup(int maxFrames) {
  return h_.RunUntil(
      [&] {
        // A box that is current but still loading does not count yet.
        return objects.popups->CurrentPopup() != nullptr && !objects.popups->PopupLoadProgress();
      },
      maxFrames, "a popup is shown");
}

PopupMessageProperty* ShellScene::Message() const {
  PopupBase* popup = objects.popups->CurrentPopup();
  // Null when no popup is open, and also when the open one is not a message box.
  return popup != nullptr ? dynamic_cast<PopupMessageProperty*>(popup->GetProperty()) : nullptr;
}

std::string ShellScene::MessageText() const {
  auto* label = h_.Find<UILabel>("**/POPUP_Message/Frame/Scroll/Contents/0.Message");
  return label != nullptr ? label->text() : std::string();
}

// Taps the real button on screen: count picks the button row and index the button, so 2 and 1 lead
// to Buttons2/Btn1. A failed assertion ends only this method, not the calling test. The 30 frames
// leave time for the box to react.
void ShellScene::Answer(int count, int index) {
  const std::string path =
      "**/POPUP_Message/Frame/Buttons" + std::to_string(count) + "/Btn" + std::to_string(index);
  engine::Vector2 point;
  std::string why;
  ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << why;
  h_.TapAt(point);
  h_.Frames(30);
}

std::vector<std::string> ShellScene::HelpTooltip() const {
  // Gives an empty list when the manager, its first layer or a property of the dynamic-text type
  // is absent.
  Tooltip* first = objects.tooltips != nullptr ? objects.tooltips->FirstLayer() : nullptr;
  auto* shown = first != nullptr
                    ? dynamic_cast<TooltipDynamicTextProperty*>(first->CurrentProperty())
                    : nullptr;
  return shown != nullptr ? shown->mTexts : std::vector<std::string>{};
}

void ShellScene::ShowHelpTooltip(std::string_view text) {
  ASSERT_NE(objects.tooltips, nullptr);
  objects.tooltips->Init();
  objects.tooltips->ShowHelpTooltip(text);
  // Checks at once that the first layer shows exactly this one text, so a later empty HelpTooltip
  // means that something closed it.
  ASSERT_EQ(HelpTooltip(), std::vector<std::string>{std::string(text)});
}

// Runs at both ends of a scene, so tables loaded by one test do not reach the next.
void ShellScene::ClearTables() {
  KVL::DataListManager::ClearInstance();
  AppPropertyInfoManager::ClearInstance();
  LoadingImageInfoManager::ClearInstance();
}

template <class Port, class Fake>
Fake* ShellScene::Install() {
  // The port owns the fake. The raw pointer returned is for the test's use and is valid only until
  // that port is reset, which the destructor does.
  auto fake = std::make_unique<Fake>(calls);
  Fake* raw = fake.get();
  Port::Install(std::move(fake));
  return raw;
}

}  // namespace shell_testing
