#pragma once
// ShellScene: the client's scene (BootScene) for the shell's tests, with recording stand-ins for
// every later subsystem the shell reaches through its ports, and a recording page template.
// Make it after the harness; it puts every port, template and shell static back when it goes.
//
//   engine::testing::Harness h;
//   shell_testing::ShellScene s(h);
//   s.Boot();                                   // to the splash page's BeginFinished
//   s.main->LoadPage("PAGE_Test");
//
// Every port call the tests look at lands in `calls` as "area.Operation[:detail]".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AlarmManager.h"
#include "app/AppPropertyInfoManager.h"
#include "app/BootScene.h"
#include "app/GameMain.h"
#include "app/GlobalData.h"
#include "app/LoadingImageInfoManager.h"
#include "app/PopupManager.h"
#include "app/PrefabManager.h"
#include "app/ShellBattlePort.h"
#include "app/ShellChatPort.h"
#include "app/ShellNetworkPort.h"
#include "app/ShellPlatformPort.h"
#include "app/ShellPlayerPort.h"
#include "app/ShellScreensPort.h"
#include "app/TolvTime.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/imgui/GUI.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/EnumNames.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "net/messages/PlatformMessages.h"
#include "ui/DialoguePort.h"
#include "ui/PageBase.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupBase.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipPort.h"

namespace shell_testing {

using Calls = std::vector<std::string>;

inline bool Contains(const Calls& calls, std::string_view call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}
inline long Count(const Calls& calls, std::string_view call) { return std::count(calls.begin(), calls.end(), call); }

// ---- recording stand-ins ----

class FakeNetwork : public ShellNetworkPort {
 public:
  explicit FakeNetwork(Calls& calls) : calls_(calls) {}
  bool connected = false;
  std::vector<std::pair<int32_t, std::string>> disconnects;
  std::vector<C2G_PvPResponse> pvpResponses;
  std::vector<C2G_ApplicationPause> pauses;
  std::vector<int> systemDebugs;
  std::vector<C2CS_BattleGameServerFastLogin> raidLogins;
  delegateServerDisconnected handler;

  void Init() override { calls_.push_back("net.Init"); }
  void UpdateNetwork() override { calls_.push_back("net.UpdateNetwork"); }
  void ContentUpdateNetwork() override { calls_.push_back("net.ContentUpdateNetwork"); }
  bool is_Connected() override { return connected; }
  void DisconnectAll(int32_t code, const std::string& message) override { disconnects.emplace_back(code, message); }
  void ContentDisconnectAll(int32_t code, const std::string&) override {
    calls_.push_back("net.ContentDisconnectAll:" + std::to_string(code));
  }
  void SetPingCheckEnable(bool enable, float) override { calls_.push_back(enable ? "net.PingOn" : "net.PingOff"); }
  void SetCustomLoginHost(const std::string& host, int32_t port) override {
    calls_.push_back("net.SetCustomLoginHost:" + host + ":" + std::to_string(port));
  }
  void OnceHandlerClear() override { calls_.push_back("net.OnceHandlerClear"); }
  void SetServerDisconnectedHandler(delegateServerDisconnected h) override { handler = std::move(h); }
  bool SendPacket(const C2G_ApplicationPause& packet) override { return pauses.push_back(packet), true; }
  bool SendPacket(const C2G_PvPResponse& packet) override { return pvpResponses.push_back(packet), true; }
  bool SendPacket(const C2G_SystemDebug& packet) override { return systemDebugs.push_back(packet.debug_idn), true; }
  bool SendRaidPacket(const C2CS_BattleGameServerFastLogin& packet) override { return raidLogins.push_back(packet), true; }

 private:
  Calls& calls_;
};

class FakePlatform : public ShellPlatformPort {
 public:
  explicit FakePlatform(Calls& calls) : calls_(calls) {}
  // Native init answers at once unless told to wait (then `nativeDone` holds the callback).
  bool nativeAnswersAtOnce = true;
  std::function<void(bool)> nativeDone;
  bool hasRestore = false;
  delegateRestoreResult restoreResult;
  std::vector<delegateLoginHandler> relogins;
  std::vector<bool> reloginInputLocks;
  std::vector<bool> indicator;

  void SystemInit() override { calls_.push_back("native.SystemInit"); }
  void PreInit() override { calls_.push_back("native.PreInit"); }
  void Init(std::function<void(bool)> completed) override {
    calls_.push_back("native.Init");
    if (nativeAnswersAtOnce) {
      completed(true);
    } else {
      nativeDone = std::move(completed);
    }
  }
  void Update() override { calls_.push_back("native.Update"); }
  void CreateLocalNotification() override { calls_.push_back("native.CreateLocalNotification"); }
  void DeleteLocalNotification() override { calls_.push_back("native.DeleteLocalNotification"); }
  void ShowIndicator(bool show) override { indicator.push_back(show); }
  void LoginInit(bool) override { calls_.push_back("login.Init"); }
  engine::Task LoginWithNetworkCheck(delegateLoginHandler handler, bool inputLock) override {
    relogins.push_back(std::move(handler));
    reloginInputLocks.push_back(inputLock);
    return {};
  }
  void LoginToServer(delegateLoginHandler handler, bool) override {
    calls_.push_back("login.LoginToServer");
    relogins.push_back(std::move(handler));
  }
  int64_t GameServerGUID() override { return 77; }
  void IAPInit() override { calls_.push_back("iap.Init"); }
  bool HasRestore() override { return hasRestore; }
  void DoPurchaseRestore(delegateRestoreResult result, std::function<void(int)>) override {
    calls_.push_back("iap.DoPurchaseRestore");
    restoreResult = std::move(result);
  }

 private:
  Calls& calls_;
};

class FakePlayer : public ShellPlayerPort {
 public:
  explicit FakePlayer(Calls& calls) : calls_(calls) {}
  bool login = false;
  bool basicGuide = false;
  std::map<std::string, int> locked;  // content -> unlock level
  int lastLoginPlatform = -1;
  int clientDialogueFlags = 0;
  int worldDungeonLastComplete = 0;
  int heavenialRequire = 0;
  std::optional<std::map<std::string, int>> loadingCounters;
  std::vector<std::string> models;

  void InitModel(std::string_view model) override { models.emplace_back(model); }
  bool IsLogin() override { return login; }
  void StopAddictionCheck() override { calls_.push_back("player.StopAddictionCheck"); }
  void RunAddictionCheck() override { calls_.push_back("player.RunAddictionCheck"); }
  void SetAddictionRuntimeOfflineTime(int seconds) override {
    calls_.push_back("player.OfflineTime:" + std::to_string(seconds));
  }
  bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE) override { return basicGuide; }
  bool IsLockedContent(std::string_view content, int& unlockLevel) override {
    auto it = locked.find(std::string(content));
    if (it == locked.end()) return false;
    unlockLevel = it->second;
    return true;
  }
  std::string GetPlayerTextParse(std::string_view text) override {
    std::string out(text);
    for (size_t at = out.find("{nick}"); at != std::string::npos; at = out.find("{nick}")) out.replace(at, 6, "Ast er");
    return out;
  }
  std::map<std::string, int>* LastLoadingImage() override { return loadingCounters ? &*loadingCounters : nullptr; }
  std::vector<std::string> GetEnableWebViewUrls(eWebViewCondition, std::string_view value, bool) override {
    calls_.push_back("player.GetEnableWebViewUrls:" + std::string(value));
    return {"https://notice.example/1"};
  }
  void LoadSaveMainData() override { calls_.push_back("save.LoadData"); }
  void SetLastLoginPlatform(int platform) override { lastLoginPlatform = platform; }
  int ClientDialogueFlagV2() override { return clientDialogueFlags; }
  void SetClientDialogueFlagV2(int flags) override { clientDialogueFlags = flags; }
  void SendClientDialogueData() override { calls_.push_back("save.SendClientDialogueData"); }
  void AddClientDialogue(eClientDialogueType type, bool send) override {
    calls_.push_back("save.AddClientDialogue:" + std::to_string(static_cast<int>(type)) + (send ? ":send" : ""));
  }
  void LoadPortal(ePORTAL_TYPE portal) override {
    calls_.push_back("player.LoadPortal:" + std::to_string(static_cast<int>(portal)));
  }
  void OnSoulTowerPortalSelected(ePORTAL_CONTENS contents, int idn) override {
    calls_.push_back("player.SoulTowerPortal:" + KVL::EnumText::ToString(contents) + ":" + std::to_string(idn));
  }
  void OnRaidPortalSelected(ePORTAL_CONTENS contents, int idn) override {
    calls_.push_back("player.RaidPortal:" + KVL::EnumText::ToString(contents) + ":" + std::to_string(idn));
  }
  void OnArenaPortalSelected(ePORTAL_CONTENS contents, int idn) override {
    calls_.push_back("player.ArenaPortal:" + KVL::EnumText::ToString(contents) + ":" + std::to_string(idn));
  }
  void CheckLoadGuildPage(eGuildUITab tab) override { calls_.push_back("player.Guild:" + KVL::EnumText::ToString(tab)); }
  void GoInAppPackagePage(int idn) override { calls_.push_back("player.InAppPackage:" + std::to_string(idn)); }
  void OpenPopupIAPPackage(int idn, delegatePopupCallback) override {
    calls_.push_back("player.IAPPackage:" + std::to_string(idn));
  }
  void LoadEventDungeon(int idn) override { calls_.push_back("player.EventDungeon:" + std::to_string(idn)); }
  void OpenPopupVoteBanCard() override { calls_.push_back("player.VoteBanCard"); }
  int WorldDungeonLastCompleteIDN() override { return worldDungeonLastComplete; }
  int HeavenialRequireWorldDungeonClear() override { return heavenialRequire; }
  void SetDungeonRelogin(bool) override { calls_.push_back("player.DungeonRelogin"); }
  void SetSoulTowerRelogin(bool) override { calls_.push_back("player.SoulTowerRelogin"); }

 private:
  Calls& calls_;
};

class FakeChat : public ShellChatPort {
 public:
  explicit FakeChat(Calls& calls) : calls_(calls) {}
  bool shown = false;
  void ChattingInit() override { calls_.push_back("chat.Init"); }
  void UserInit() override { calls_.push_back("user.Init"); }
  void ChattingOpen(bool isOpen, bool force, int) override {
    calls_.push_back(std::string("chat.Open:") + (isOpen ? "1" : "0") + (force ? ":force" : ""));
    if (!isOpen) shown = false;
  }
  bool IsChattingShow() override { return shown; }

 private:
  Calls& calls_;
};

class FakeScreens : public ShellScreensPort {
 public:
  explicit FakeScreens(Calls& calls) : calls_(calls) {}
  delegatePopupCallback pvpAnswer;
  delegatePopupCallback downloadAnswer;
  bool arenaSearching = false;
  void OpenDownloadPopup(bool recovery, float, delegatePopupCallback callback) override {
    calls_.push_back(std::string("screens.Download") + (recovery ? ":recovery" : ""));
    downloadAnswer = std::move(callback);
  }
  void OpenGemStore(delegatePopupCallback) override { calls_.push_back("screens.GemStore"); }
  void OpenGemStoreForPoint(ePOINT_TYPE point, delegatePopupCallback) override {
    calls_.push_back("screens.GemStore:" + KVL::EnumText::ToString(point));
  }
  void OpenPvPBattle(ePvPType, int64_t, const std::string& nickname, int, delegatePopupCallback callback) override {
    calls_.push_back("screens.PvPBattle:" + nickname);
    pvpAnswer = std::move(callback);
  }
  bool ArenaSearching() override { return arenaSearching; }
  void ArenaEndSearching(std::string_view, bool) override { calls_.push_back("screens.ArenaEndSearching"); }

 private:
  Calls& calls_;
};

class FakeDialogue : public DialoguePort {
 public:
  explicit FakeDialogue(Calls& calls) : calls_(calls) {}
  bool exists = false;
  bool show = false;
  bool talk = false;
  bool Exists() override { return exists; }
  bool IsShow() override { return show; }
  bool IsTalkShow() override { return talk; }
  void TalkClicked() override { calls_.push_back("dialogue.TalkClicked"); }
  void CloseGuide(bool) override { calls_.push_back("dialogue.CloseGuide"); }
  void HideCurrentDialogue() override { calls_.push_back("dialogue.Hide"); }
  void ReShowCurrentDialogue(bool isClose, bool ignore) override {
    calls_.push_back(std::string("dialogue.ReShow:") + (isClose ? "1" : "0") + (ignore ? "1" : "0"));
  }

 private:
  Calls& calls_;
};

class FakeTooltips : public TooltipPort {
 public:
  explicit FakeTooltips(Calls& calls) : calls_(calls) {}
  void Init() override { calls_.push_back("tooltip.Init"); }
  void Close() override { calls_.push_back("tooltip.Close"); }
  void ShowHelpTooltip(std::string_view text) override { calls_.push_back("tooltip.Help " + std::string(text)); }

 private:
  Calls& calls_;
};

class FakeBattle : public ShellBattlePort {
 public:
  explicit FakeBattle(Calls& calls) : calls_(calls) {}
  std::optional<eBattleMode> mode;
  std::optional<eBattleMode> CurrentBattleMode() override { return mode; }
  int64_t CurrentBattleKey() override { return 4242; }
  void PauseBattle() override { calls_.push_back("battle.Pause"); }
  void ForcedAllDead(int owner) override { calls_.push_back("battle.ForcedAllDead:" + std::to_string(owner)); }
  void KillFirstFriendCard() override { calls_.push_back("battle.KillFirstFriendCard"); }

 private:
  Calls& calls_;
};

// ---- a page that records its hooks ----

class RecordingPage : public PageBase {
  ENGINE_COMPONENT(RecordingPage, PageBase)

 public:
  // Where every RecordingPage writes "PAGE_X.Hook@frame".
  static inline Calls* journal = nullptr;
  ePageExitConfirmType exitType = ePageExitConfirmType::None;
  bool validParams = true;
  bool handlesBack = false;
  bool pvp = true;
  bool relay = false;
  std::string loadingParam;

  bool CheckValidParam(const ValueArray&) override { return Note("CheckValidParam"), validParams; }
  ePageExitConfirmType PageExitConfirmType(bool) override { return exitType; }
  std::string GetPageExitConfirmMessage(bool) override { return "PAGE_Exit_Confirm"; }
  engine::Task PostInit() override {
    Note("PostInit");
    co_await engine::NextFrame{};
  }
  void EndInit() override { Note("EndInit"); }
  void UnInit() override {
    Note("UnInit");
    PageBase::UnInit();
  }
  void OnDestroyPage() override { Note("OnDestroyPage"); }
  void HidePage(WaitEventDelegate* wait) override {
    Note("HidePage");
    PageBase::HidePage(wait);
  }
  void ShowPage(WaitEventDelegate* wait, engine::GameObject* parent) override {
    Note("ShowPage");
    PageBase::ShowPage(wait, parent);
  }
  void Begin() override {
    PageBase::Begin();
    Note("Begin");
  }
  void BeginFinished() override {
    PageBase::BeginFinished();
    Note("BeginFinished");
  }
  void CheckMenu() override { Note("CheckMenu"); }
  ValueArray ConvertShortcutParams(std::string_view parameter) override { return {std::string(parameter)}; }
  std::string GetLoadingParam() override { return loadingParam; }
  bool IsRelayLoading() override { return relay; }
  bool HandleBackKeyClicked() override { return Note("HandleBackKeyClicked"), handlesBack; }
  bool PvPAvailable() override { return pvp; }

 private:
  void Note(std::string_view hook) {
    if (journal != nullptr) journal->push_back(m_PageName + "." + std::string(hook) + "@" + std::to_string(engine::Time::frameCount()));
  }
};

// Registers a RecordingPage template under "Prefabs/PAGE/<name>", with its switches set by `setup`.
inline void RegisterRecordingPage(const std::string& name, std::function<void(RecordingPage&)> setup = {}) {
  engine::TemplateRegistry::Register("Prefabs/PAGE/" + name, [name, setup](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root(name).Layer(template_parts::kUILayer);
    RecordingPage& page = root.Add<RecordingPage>();
    page.m_PageName = name;
    if (setup) setup(page);
  });
}

// ---- the scene ----

class ShellScene {
 public:
  explicit ShellScene(engine::testing::Harness& h) : h_(h) {
    TolvTime::Reset();
    ClearTables();
    engine::TemplateRegistry::Clear();
    BootScene::RegisterResources();
    RegisterRecordingPage("PAGE_Splash");
    RecordingPage::journal = &pages;
    LoadStringTable({});
    network = Install<ShellNetworkPort, FakeNetwork>();
    platform = Install<ShellPlatformPort, FakePlatform>();
    player = Install<ShellPlayerPort, FakePlayer>();
    chat = Install<ShellChatPort, FakeChat>();
    screens = Install<ShellScreensPort, FakeScreens>();
    dialogue = Install<DialoguePort, FakeDialogue>();
    battle = Install<ShellBattlePort, FakeBattle>();
    objects = BootScene::Build();
    // After the scene: its TooltipManager puts the real port in when it wakes.
    tooltips = Install<TooltipPort, FakeTooltips>();
    main = objects.main;
    main->set_ActionLogListener([this](eGAME_ACTION_LOG_TYPE type, std::span<const std::string> parameters) {
      actions.push_back(std::string(ToName(type)) + ":" + (parameters.empty() ? std::string() : parameters.front()));
    });
  }
  ~ShellScene() {
    RecordingPage::journal = nullptr;
    engine::TemplateRegistry::Clear();
    ShellNetworkPort::Reset();
    ShellPlatformPort::Reset();
    ShellPlayerPort::Reset();
    ShellChatPort::Reset();
    ShellScreensPort::Reset();
    ShellBattlePort::Reset();
    DialoguePort::Reset();
    TooltipPort::Reset();
    ClearTables();
    KVL::ClientStringData::ClearInstance();
    engine::GUI::Reset();
    engine::Tweens::Reset();
    TolvTime::Reset();
  }
  ShellScene(const ShellScene&) = delete;
  ShellScene& operator=(const ShellScene&) = delete;

  // Frames until a load of that page (started from now on) has finished, and one more for its
  // post-load checks.
  bool RunUntilPage(std::string_view page, int maxFrames = 60) {
    const std::string entry = "PLF:" + std::string(page);
    const long before = Count(actions, entry);
    const bool loaded = h_.RunUntil([&] { return Count(actions, entry) > before; }, maxFrames, entry);
    h_.Frames(1);
    return loaded;
  }
  // Frames until the first page has begun and its load has fully ended.
  bool Boot() { return RunUntilPage("PAGE_Splash"); }
  // Starts the game initialisation as the title flow does and runs it to its end.
  bool InitGame(bool isAsync = false) {
    main->StartTask(main->GameInit(nullptr, isAsync), "GameInit");
    return h_.RunUntil([&] { return main->IsGameInit(); }, 30, "game initialised");
  }

  // ---- popups ----
  // Frames until a popup is current and nothing loads.
  bool RunUntilPopup(int maxFrames = 30) {
    return h_.RunUntil(
        [&] { return objects.popups->CurrentPopup() != nullptr && !objects.popups->PopupLoadProgress(); }, maxFrames,
        "a popup is shown");
  }
  PopupMessageProperty* Message() const {
    PopupBase* popup = objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<PopupMessageProperty*>(popup->GetProperty()) : nullptr;
  }
  // The text the player reads in the message box.
  std::string MessageText() const {
    auto* label = h_.Find<UILabel>("**/POPUP_Message/Frame/Scroll/Contents/0.Message");
    return label != nullptr ? label->text() : std::string();
  }
  // Presses button `index` of the shown box (of `count` buttons) and runs the frames of its close.
  void Answer(int count, int index) {
    const std::string path = "**/POPUP_Message/Frame/Buttons" + std::to_string(count) + "/Btn" + std::to_string(index);
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << why;
    h_.TapAt(point);
    h_.Frames(30);
  }

  Calls calls;
  Calls pages;    // "PAGE_X.Hook@frame" of the recording pages
  Calls actions;  // "PL:PAGE_X", the action log's entries with their first parameter
  BootScene::Objects objects;
  GameMain* main = nullptr;
  FakeNetwork* network = nullptr;
  FakePlatform* platform = nullptr;
  FakePlayer* player = nullptr;
  FakeChat* chat = nullptr;
  FakeScreens* screens = nullptr;
  FakeDialogue* dialogue = nullptr;
  FakeTooltips* tooltips = nullptr;
  FakeBattle* battle = nullptr;

 private:
  static void ClearTables() {
    KVL::DataListManager::ClearInstance();
    AppPropertyInfoManager::ClearInstance();
    LoadingImageInfoManager::ClearInstance();
  }
  template <class Port, class Fake>
  Fake* Install() {
    auto fake = std::make_unique<Fake>(calls);
    Fake* raw = fake.get();
    Port::Install(std::move(fake));
    return raw;
  }

  engine::testing::Harness& h_;
};

}  // namespace shell_testing
