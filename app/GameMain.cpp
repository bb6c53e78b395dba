// GameMain: instance, start-up steps, game initialisation, frame pump, pause, quit and the return
// to the start pages.
#include "app/GameMain.h"
#include "engine/tasks/TaskHandle.h"

#include <memory>

#include "app/AlarmManager.h"
#include "app/DataShellPort.h"
#include "app/HttpPostManager.h"
#include "app/LoadingManager.h"
#include "app/SROptions.h"
#include "app/ShellBattlePort.h"
#include "app/ShellChatPort.h"
#include "app/ShellStartPort.h"
#include "app/UI_MenuBase.h"
#include "base/BundleAssetMaker.h"
#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "base/SceneInstance.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "data/ConfigManager.h"
#include "data/LocalizeManager.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButtonScale.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "framework/core/WQX_Util.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkShellPort.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/SaveMainData.h"
#include "ui/IconAlarmManager.h"
#include "ui/POPUP_Message.h"
#include "ui/PageBase.h"
#include "ui/SkinManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

// The shell's side of GameShell while this GameMain exists.
class GameMainShell final : public GameShell {
 public:
  explicit GameMainShell(GameMain& owner) : owner_(owner) {}
  GameMain* owner() const { return owner_.get(); }

  void AddGameActionLog(eGAME_ACTION_LOG_TYPE type, std::string_view parameter) override {
    if (GameMain* main = owner()) main->AddGameActionLog(type, {std::string(parameter)});
  }
  std::string AddCriticalBug(std::string text) override {
    GameMain* main = owner();
    return main != nullptr ? main->AddCriticalBug(std::move(text)) : text;
  }
  void LockInput() override {
    if (GameMain* main = owner()) main->LockInput(false, false);
  }
  void UnlockInput() override {
    if (GameMain* main = owner()) main->UnlockInput();
  }
  PageBase* CurrentPage() override {
    GameMain* main = owner();
    return main != nullptr ? main->CurrentPage() : nullptr;
  }
  void LoadPage(std::string_view pageName, ValueArray parameters) override {
    if (GameMain* main = owner()) main->LoadPage(pageName, std::move(parameters));
  }
  void ShortcutJump(const CS_ShortcutContentsData& shortcut) override {
    if (GameMain* main = owner()) main->ShortcutJump(&shortcut);
  }
  bool CheckWebView(eWebViewCondition condition, std::string_view value) override {
    GameMain* main = owner();
    return main != nullptr && main->CheckWebView(condition, value, false, {});
  }
  void EnabledCompleteNotification(bool enabled) override {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->set_EnabledCompleteNotification(enabled);
  }
  void EnabledCollectionNotification(bool enabled) override {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->set_EnabledCollectionNotification(enabled);
  }
  void EnabledUEventProgressNotification(bool enabled) override {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->set_EnabledUEventProgressNotification(enabled);
  }
  void ShowToast(const std::string& text) override {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->ShowFinishedText(text);
  }
  void LoadingGaugeValue(float value) override {
    if (LoadingManager* loading = LoadingManager::Instance()) loading->set_LoadingGaugeValue(value);
  }
  void ShowIndicator(bool show) override {
    if (GameMain* main = owner()) main->ShowIndicator(show);
  }
  void UnHandledException(std::string_view text) override {
    if (GameMain* main = owner()) {
      main->UnHandledException(text);
    } else {
      GameShell::UnHandledException(text);
    }
  }

 private:
  engine::Ref<GameMain> owner_;
};

// What the network dispatch asks of the shell, while this GameMain exists. The battle mode stays
// the port's own answer (BattleData's).
class GameMainNetworkShell final : public NetworkShellPort {
 public:
  explicit GameMainNetworkShell(GameMain& owner) : owner_(owner) {}
  GameMain* owner() const { return owner_.get(); }

  void ShowIndicator(bool show) override {
    if (GameMain* main = owner()) main->ShowIndicator(show);
  }
  void WaittingPacket(int16_t packet_type) override {
    if (LoadingManager* loading = LoadingManager::Instance()) loading->WaittingPacket(packet_type);
  }
  void ReceivedPacket(int16_t packet_type) override {
    if (LoadingManager* loading = LoadingManager::Instance()) loading->ReceivedPacket(packet_type);
  }
  void UnHandledException(std::string_view text) override {
    if (GameMain* main = owner()) {
      main->UnHandledException(text);
    } else {
      NetworkShellPort::UnHandledException(text);
    }
  }
  std::string CurrentPageName() const override {
    GameMain* main = owner();
    return main != nullptr ? main->CurrentPageName() : std::string();
  }
  void IconAlarmAllUpdate() override {
    if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
  }
  void ShowAlarm(const std::string& key) override {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
  }
  void AddCollectionComplete(const std::vector<int32_t>& collections,
                             const CS_RewardApplyData& apply_data) override {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->AddCollectionComplete(collections, apply_data);
  }
  void AddCompleteMission(const std::vector<P_MissionCompleteData>* missions) override {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->AddCompleteMission(missions);
  }
  void AddCompleteAchievement(int32_t achievement_idn, int32_t complete_step) override {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->AddCompleteAchievement(achievement_idn, complete_step);
  }
  void PushUEventProgressNotify(const std::vector<CS_UEventProgressNotifyData>* notices) override {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->PushUEventProgressNotify(notices);
  }
  bool HasMenuBar() const override { return menu() != nullptr; }
  void RemoveGlobalNotify(int32_t id) override {
    if (UI_MenuBase* bar = menu()) bar->RemoveGlobalNotify(id);
  }
  int32_t AddGlobalNotify(const GlobalNotifyData& notice) override {
    UI_MenuBase* bar = menu();
    return bar != nullptr ? bar->AddGlobalNotify(notice) : 0;
  }
  void CheckEventShortcutIcon() override {
    UI_MenuBase* bar = menu();
    if (bar != nullptr && CurrentPageName() == "PAGE_Main") bar->CheckHomeEventShortcut();
  }
  void PvPRequestNotifyOpen(const G2C_PvPRequestNotify& push) override {
    if (GameMain* main = owner()) main->PvPRequestNotifyOpen(push);
  }

 private:
  UI_MenuBase* menu() const {
    GameMain* main = owner();
    return main != nullptr ? main->GetGameMenu() : nullptr;
  }

  engine::Ref<GameMain> owner_;
};

// Whether this run's GameMain put the bundle manager behind the shell's bundle ports.
bool gInstalledBundlePorts = false;

}  // namespace

GameMain::GameMain() = default;
GameMain::~GameMain() = default;

GameMain* GameMain::Instance() {
  return FindSceneInstance(_instance, "GameMain instance not yet!");
}

UIRoot* GameMain::GetRoot() {
  if (!mUIRoot) {
    mUIRoot = GetComponentInParent<UIRoot>();
    if (!mUIRoot) engine::Log::Warning("GameMain:GetRoot: UIRoot not found!");
  }
  return mUIRoot.get();
}

UICamera* GameMain::GetUICamera() {
  if (!mUICamera) {
    mUICamera = UICamera::FindCameraForLayer(gameObject().layer());
    if (!mUICamera) engine::Log::Warning("GameMain:GetUICamera: UICamera not found!");
  }
  return mUICamera.get();
}

void GameMain::Awake() {
  _instance = this;
  GameShell::Install(std::make_unique<GameMainShell>(*this));
  NetworkShellPort::Install(std::make_unique<GameMainNetworkShell>(*this));
  // The design tables and the localisation read the build and its folders through the shell.
  ShellPort::Install(std::make_unique<DataShellPort>());
}

void GameMain::OnDestroy() {
  if (auto* shell = dynamic_cast<GameMainShell*>(&GameShell::Get());
      shell != nullptr && shell->owner() == this) {
    GameShell::Reset();
  }
  if (dynamic_cast<DataShellPort*>(&ShellPort::Get()) != nullptr) ShellPort::Reset();
  if (auto* shell = dynamic_cast<GameMainNetworkShell*>(&NetworkShellPort::Get());
      shell != nullptr && shell->owner() == this) {
    NetworkShellPort::Reset();
  }
  if (gInstalledBundlePorts) {
    BundleAssetMaker::Reset();
    URLData::SetBundleSource(nullptr);
    gInstalledBundlePorts = false;
  }
  if (mGameStarted) UICamera::onKey = nullptr;
  engine::Log::SetHook({});
}

void GameMain::Start() {
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
  mRecoveryResourceEnabled = false;
  engine::Screen::set_sleepTimeout(engine::Screen::kNeverSleep);
  GetRoot();
  GetUICamera();
  // The build information asset says which build this is; a loader already in place stays.
  ShellStartPort& start = ShellStartPort::Get();
  start.InstallBuildInfo();
  GlobalData::Init();
  if (start.InstallBundles()) gInstalledBundlePorts = true;
  start.FillStartSlots();
  ShellPlatformPort& platform = ShellPlatformPort::Get();
  platform.SystemInit();
  if (mIsBattleTest || engine::Application::isEditor())
    GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::editor);
  if (GlobalData::g_ApplicationIdentifier() == ApplicationIdentifier::editor) {
    eServiceType service = m_EditorServiceType;
    if (service == eServiceType::Release) {
      engine::Log::Warning("Do Not Connect LIVE on Editor!");
      service = eServiceType::Test;
    }
    GlobalData::set_g_ServiceType(service);
    GlobalData::set_g_StoreType(eAppStoreType::Develop);
    if (!mIsBattleTest) GlobalData::set_g_GlobalType(m_EditorGlobalType);
  }
  engine::Ref<GameMain> self(this);
  engine::Log::SetHook(
      [self](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
        if (GameMain* main = self.get()) main->HandleEngineLog(condition, stackTrace, type);
      });
  const bool release = GlobalData::g_ServiceType() == eServiceType::Release;
  if (!release && GlobalData::g_ApplicationIdentifier() != ApplicationIdentifier::stage_cn) {
    SROptions::InitDebugConsole(gameObject());
  }
  engine::Tweens::set_logLevel(release ? engine::TweenLogLevel::ErrorsOnly
                                       : engine::TweenLogLevel::Default);
  if (!engine::Application::isEditor()) {
    std::function<void()> closed;
    if (platform.HasSoftNavigation()) {
      closed = [self] {
        if (GameMain* main = self.get()) main->OnKeyboardClosed();
      };
    }
    platform.InstallSoftKeyboard(!release, std::move(closed));
  }
  SetPageAttribute();
  TolvTime::set_SERVER_TIME(KVL::DateTime::Now());
  SaveMainData::Instance().LoadData();
  ConfigManager::Instance().FirstInit();
  ConfigManager::Instance().Reload();
  SoundPort::Get().Init();
  if (LocalizeManager* localize = LocalizeManager::Instance()) localize->Init();
  if (LoadingManager* loading = LoadingManager::Instance()) loading->Init();
  if (SkinManager* skins = SkinManager::Instance()) skins->Init();
  platform.DeleteLocalNotification();
  platform.PreInit();
  ShellBattlePort::Get().SetBattleLogEnable(engine::Application::isEditor());
  UIButtonScale::g_HoverEnable = false;
}

engine::Task GameMain::GameInit(std::function<void(int)> progressCallback, bool isAsync) {
  if (mGameInit) co_return;
  mProgressCallback = std::move(progressCallback);
  _GameInitProgress(10);
  co_await engine::NextFrame{};

  ConfigManager::Instance().Init();
  engine::Ref<GameMain> self(this);
  engine::Task reload = ConfigManager::Instance().ReloadAsync(10, 90, [self](int progress) {
    if (GameMain* main = self.get()) main->_GameInitProgress(progress);
  });
  if (isAsync) {
    while (!reload.done()) {
      co_await engine::NextFrame{};
      reload.Step();
    }
  } else {
    while (reload.Step()) {
    }
  }
  reload.ReportError("ConfigManager.ReloadAsync");
  ShellPlatformPort::Get().Init([self](bool complete) {
    if (GameMain* main = self.get()) main->OnNativeInitComplete(complete);
  });
  while (!mGameInit) co_await engine::NextFrame{};
  _GameInitProgress(100);
  mProgressCallback = nullptr;
  co_await engine::NextFrame{};
}

void GameMain::_GameInitProgress(int progress) {
  if (mProgressCallback) mProgressCallback(progress);
}

void GameMain::OnNativeInitComplete(bool /*isComplete*/) {
  if (mGameInit) return;
  Network::Instance().Init();
  ShellPlatformPort::Get().LoginInit(false);
  if (TooltipManager* tooltips = TooltipManager::Current()) tooltips->Init();
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Init();
  ShellChatPort::Get().ChattingInit();
  ShellChatPort::Get().UserInit();
  if (HttpPostManager* posts = HttpPostManager::Instance()) posts->Init();
  // Every player model is made and set up here, before any login can reach one.
  PlayerPorts::InitModels();
  ShellPlatformPort::Get().IAPInit();
  mGameInit = true;
}

void GameMain::Update() {
  if (!mGameStarted) GameStart();
  if (!mGameInit) return;
  Network::Instance().UpdateNetwork();
  NetworkContent::Instance().UpdateNetwork();
  TolvTime::UpdateTime();
  ShellPlatformPort::Get().Update();
}

void GameMain::GameStart() {
  if (mGameStarted) return;
  mGameStarted = true;
  engine::Ref<GameMain> self(this);
  UICamera::onKey = [self](engine::GameObject* touch, engine::KeyCode key) {
    if (GameMain* main = self.get()) main->OnKeyClicked(touch, key);
  };
  const bool splash = !engine::Application::isEditor() || m_EditorBeginSplash;
  LoadPage(splash ? "PAGE_Splash" : "PAGE_Title");
}

void GameMain::OnApplicationPause(bool paused) {
  mApplicationPaused = paused;
  ShellPlatformPort& platform = ShellPlatformPort::Get();
  if (platform.AdSdkInitialized()) platform.AdSdkPause(paused);
  if (!paused && platform.AnalyticsSdkInitialized()) platform.AnalyticsActivateApp();
  AddGameActionLog(eGAME_ACTION_LOG_TYPE::AP, {paused ? "True" : "False"});
  if (paused) {
    mApplicationPausedTime = TolvTime::REAL_TIME();
    ShellChatPort::Get().ChattingOpen(false, true, 0);
    platform.CreateLocalNotification();
  } else {
    if (mApplicationPausedTime != KVL::DateTime::MinValue()) {
      const double seconds = (TolvTime::REAL_TIME() - mApplicationPausedTime).TotalSeconds();
      PlayerData::Instance().AddictionRuntimeOfflineTime = static_cast<int32_t>(seconds);
      mApplicationPausedTime = KVL::DateTime::MinValue();
    }
    platform.DeleteLocalNotification();
  }
  if (Network::Instance().is_Connected() && PlayerDataBaseManager::mIsLogin()) {
    C2G_ApplicationPause packet;
    packet.is_paused = paused;
    Network::Instance().SendPacket(packet);
  }
}

void GameMain::OnApplicationQuit() {
  // A failing bundle release must not keep the connections open.
  try {
    BundleAssetMaker::Get().DestroyAll();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("QVRBundleManager.DestroyAll: ") + e.what());
  }
  Network::Instance().DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit),
                                    BugToString(false));
}

void GameMain::ApplicationQuit(bool showConfirm) {
  if (!showConfirm) {
    OnAppExitConfirmPopup(1, {});
    return;
  }
  POPUP_Message::OpenPopup(
      true, "UI_MENU_ExitConfirm",
      {PopupMessageButton(0, "POPUP_NO", true), PopupMessageButton(1, "POPUP_YES", true)},
      ScreenCallback(*this, &GameMain::OnAppExitConfirmPopup));
}

void GameMain::OnAppExitConfirmPopup(int btnId, const ValueArray& /*parameters*/) {
  if (btnId != 1) return;
  ShellPlatformPort::Get().CreateLocalNotification();
  engine::Application::Quit();
}

void GameMain::GoToSplash(int32_t errorCode) {
  Network::Instance().DisconnectAll(errorCode, "");
  LoadPageForce("PAGE_Splash");
}

void GameMain::GoToTitle(int32_t errorCode) {
  Network::Instance().DisconnectAll(errorCode, "");
  if (mLoadingPageName == "PAGE_Title") return;
  if (CurrentPageName() == "PAGE_Title") {
    LoadPageForce("PAGE_Splash");
  } else {
    LoadPageForce("PAGE_Title", "", {true});
  }
}

namespace {

int32_t CodeOf(const ValueArray& parameters) {
  constexpr auto kClientDisconnect =
      static_cast<int32_t>(KVL::DisconnectErrorCode::ClientDisconnect);
  return parameters.empty() ? kClientDisconnect
                            : WQX_Util::SafeCast<int32_t>(parameters, 0, kClientDisconnect);
}

}  // namespace

void GameMain::OnGotoSplash(int /*btnId*/, const ValueArray& parameters) {
  GoToSplash(CodeOf(parameters));
}

void GameMain::OnGotoTitle(int /*btnId*/, const ValueArray& parameters) {
  GoToTitle(CodeOf(parameters));
}
