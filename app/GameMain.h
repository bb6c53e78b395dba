#pragma once
// GameMain: the one scene component that lives for the whole run. It brings the client up in a
// fixed order, pumps the network and the server clock once per frame after the game is
// initialised, loads every page by name, holds the input lock and the back key, reacts to lost
// connections, opens shortcut links, keeps the action log and answers the purchase-restore and
// PvP-request operations.
//
//   GameMain::Instance()->LoadPage("PAGE_Main");
//   GameMain::Instance()->StartTask(GameMain::Instance()->GameInit(progress, true));
//
// Life: created (records itself, installs the shell's side of GameShell) -> Start: the start-up
// steps -> first frame: GameStart (back key, first page) -> the title flow runs GameInit (tables
// 10..90, native init) -> OnNativeInitComplete (network, sign-in, managers, player models) ->
// mGameInit: from the next frame on, every frame pumps network, content network, clock and native
// services in that order. mGameInit and mGameStarted never go back.
//
// The later subsystems (network, platform, tables, player, menu, chat, sound, screens) are reached
// through their ports (app/Shell*Port.h, ui/*Port.h); every call made before their Init is safe.
//
// Sections (one .cpp each): start-up and pump (GameMain.cpp); pages (GameMainPages.cpp); input
// and back key (GameMainInput.cpp); disconnects (GameMainDisconnect.cpp); shortcuts and links
// (GameMainShortcut.cpp); action log and exceptions (GameMainActionLog.cpp); purchase restore and
// PvP requests (GameMainRequests.cpp).
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ShellPlatformPort.h"
#include "base/GlobalTypes.h"
#include "base/eGAME_ACTION_LOG_TYPE.h"
#include "engine/app/KeyCode.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/AnyValue.h"
#include "kvl/data/DateTime.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "ui/PageAttribute.h"
#include "ui/PopupProperty.h"

class PageBase;
class UI_MenuBase;
class UICamera;
class UIRoot;
class WaitEventDelegate;
struct CS_ShortcutContentsData;
struct G2C_PvPRequestNotify;
enum class eWebViewCondition : std::uint8_t;

class GameMain : public engine::Behaviour {
  ENGINE_COMPONENT(GameMain, engine::Behaviour)

 public:
  enum class ePageCheckType : int { Equal = 0, Different = 1, ParamInvalid = 2 };
  using delegateLoadPageComplete = std::function<void(const std::string& pageName)>;
  using delCheckIAPRestoreFinishHandler = std::function<void()>;
  using delegateLoginHandler = ShellPlatformPort::delegateLoginHandler;
  // Sees every action-log entry as it is added: the type and its parameters.
  using delegateActionLogListener =
      std::function<void(eGAME_ACTION_LOG_TYPE type, std::span<const std::string> parameters)>;

  static constexpr int GAME_ACTION_LOG_MAX = 20;
  static constexpr std::string_view LINK_PLUG = "[plug]";
  static constexpr std::string_view LINK_QVRWEB = "[qvrweb]";
  static constexpr std::string_view LINK_QVRWEBHT = "[qvrwebht]";
  static constexpr std::string_view LINK_GAME = "[game]";

  // ---- scene settings ----
  engine::Ref<engine::GameObject> m_CommonRoot;  // shared objects (toasts, tooltips) go under it
  engine::Ref<engine::GameObject> m_PageRoot;    // every shown page goes under it
  float m_CheckTimeInterval = 1.0f;
  eServiceType m_EditorServiceType = eServiceType::Local;
  eGlobalType m_EditorGlobalType = eGlobalType::WL;
  bool m_EditorGlobalOptimize = false;
  bool m_EditorConfigUseXML = false;
  bool m_EditorBeginSplash = true;
  bool mIsBattleTest = false;

  GameMain();
  ~GameMain() override;
  // One per run, set up by the scene; never copied.
  GameMain(const GameMain&) = delete;
  GameMain& operator=(const GameMain&) = delete;
  ENGINE_OPTIONAL_REFS(m_CommonRoot, m_PageRoot, mUIRoot, mUICamera, mCurrentPage, mGameMenu)

  // ---- start-up, pump, quit (GameMain.cpp) ----
  static GameMain* Instance();
  UIRoot* GetRoot();
  UICamera* GetUICamera();
  bool IsGameInit() const { return mGameInit; }
  bool IsGameStarted() const { return mGameStarted; }
  UI_MenuBase* GetGameMenu() const;
  bool IsBattleTest() const { return mIsBattleTest; }
  bool RecoveryResourceEnabled() const { return mRecoveryResourceEnabled; }
  void set_RecoveryResourceEnabled(bool value) { mRecoveryResourceEnabled = value; }
  bool ApplicationPaused() const { return mApplicationPaused; }

  // The title flow's initialisation: progress 10, the table reload (10 to 90; with isAsync one
  // step per frame), the native init, then each frame until OnNativeInitComplete ran; progress 100.
  engine::Task GameInit(std::function<void(int)> progressCallback, bool isAsync);
  void _GameInitProgress(int progress);
  void OnNativeInitComplete(bool isComplete);
  // The back-key handler and the first page; once.
  void GameStart();
  void ApplicationQuit(bool showConfirm);
  void OnAppExitConfirmPopup(int btnId, const ValueArray& parameters);
  void GoToSplash(int32_t errorCode);
  void GoToTitle(int32_t errorCode);
  // Popup callbacks: without parameters ClientDisconnect, else the code in the first parameter.
  void OnGotoSplash(int btnId, const ValueArray& parameters);
  void OnGotoTitle(int btnId, const ValueArray& parameters);

  // ---- pages (GameMainPages.cpp) ----
  void LoadPage(std::string_view pageName, ValueArray parameters = {});
  void LoadPageByShortcut(std::string_view pageName, std::string_view shortcutParam);
  // Asks the current page whether it may be left; loads only on a yes (1).
  void LoadPageCheck(std::string_view pageName, std::string_view shortcutParam,
                     ValueArray parameters);
  void LoadPageForce(std::string_view pageName, std::string_view shortcutParam = {},
                     ValueArray parameters = {});
  // The page-exit confirmation: the callback gets 1 to leave, 0 to stay; a toast refusal calls
  // nothing.
  void CheckConfirmPage(bool isBack, std::function<void(int)> callback);
  PageBase* CurrentPage() const;
  void set_CurrentPage(PageBase* page);
  std::string CurrentPageName() const;
  const std::string& LoadingPageName() const { return mLoadingPageName; }
  bool PageLoadProgress() const { return mPageLoadProgress; }
  bool IsFromPageMain = false;
  bool IsFromPageBattle = false;
  bool IsFromPageSupport = false;
  void set_LoadPageAsyncCompleteCallback(delegateLoadPageComplete callback) {
    mLoadPageAsyncCompleteCallback = std::move(callback);
  }
  static void AddPageAttribute(std::string_view pageName, ePAGE_FLAGS flags,
                               std::vector<ePOINT_TYPE> menuPoints);
  // The first record of that name, else the table's first record (PAGE_Default).
  static const PageAttribute& GetAttribute(std::string_view pageName);
  // Whether the table has a record of that name.
  static bool HasAttribute(std::string_view pageName);
  // Builds the attribute table (the region's point counters are chosen once, here).
  static void SetPageAttribute();
  void ProcMenu(PageBase* currentPage, PageBase* newPage, WaitEventDelegate* wait);
  ePageCheckType CheckPage(PageBase* currentPage, PageBase* newPage, WaitEventDelegate* wait,
                           const ValueArray& parameters);
  // The load task; LoadPageCheck and LoadPageForce start it.
  engine::Task LoadPageAsync(std::string pageName, std::string shortcutParam,
                             ValueArray parameters);

  // ---- input, indicator, back key (GameMainInput.cpp) ----
  void LockInput() { LockInput(false, true); }
  // With checkNetwork nothing is locked while the game connection is down. Not counted.
  void LockInput(bool showIndicator, bool checkNetwork);
  void UnlockInput();
  void LockInputExcept(engine::GameObject* exceptObject, engine::GameObject* callbackObject);
  void UnLockInputExcept();
  void ShowIndicator(bool show);
  void DeviceVibrate();
  void DevelopAlarm();
  void OnKeyboardClosed();
  // Always false: the enabled web notices are collected and not shown.
  bool CheckWebView(eWebViewCondition condition, std::string_view value, bool isLogin,
                    std::function<void()> closedCallback);
  void OnKeyClicked(engine::GameObject* currentTouch, engine::KeyCode key);

  // ---- disconnects (GameMainDisconnect.cpp) ----
  void SetServerDisconnectedHandler();
  void OnServerDisconnected(KVL::ServerType server, int32_t error, const std::string& message);
  void CheckDisconnectedReason(int32_t errorCode, const std::string& message,
                               delegateLoginHandler reloginHandler);
  void ShowReconnectServer(const std::string& message, int32_t error,
                           delegatePopupCallback callback);
  void ShowDisconneted_GotoTitle(const std::string& message, int32_t error);
  void OnReconnectServer(int btnId, const ValueArray& parameters);
  void OnPopupMaintenance(int btnId, const ValueArray& parameters);
  void OnPopupClientDownload(int btnId, const ValueArray& parameters);
  void OnRelogin(bool success, eLoginProgress progress, int32_t error, const std::string& message);
  void OnRelogin2(bool success, eLoginProgress progress, int32_t error, const std::string& message);
  void ReloginCheckPage(eLoginProgress progress);
  // Records the bundle and offers its download again; a bundle of a documents folder that is gone
  // is said as that instead, once, and the answer ends the game.
  void OnAssetbundleLoadFailed(std::string_view assetbundlePath);

  // ---- shortcuts and links (GameMainShortcut.cpp) ----
  // 0: nothing (no record, empty or unknown name); 1: a page jump; 2: a popup handled.
  int ShortcutJump(const CS_ShortcutContentsData* shortcut);
  int ShortcutJump(std::string_view contentsName, std::string_view contentsParam,
                   delegatePopupCallback popupClosed);
  void CheckShortcutJumpPage(std::string_view pageName, std::string_view contentParam,
                             std::function<void()> success);
  bool OpenURLText(std::string_view urlText, delegatePopupCallback callback) {
    return OpenURLText(urlText, false, std::move(callback));
  }
  bool OpenURLText(std::string_view urlText, bool checkHideToday, delegatePopupCallback callback);
  // Opens http and https addresses in the system browser; anything else is logged and dropped.
  static bool GameOpenURL(std::string_view url);

  // ---- action log and exceptions (GameMainActionLog.cpp) ----
  void AddGameActionLog(eGAME_ACTION_LOG_TYPE type, std::vector<std::string> parameters = {});
  std::string AddCriticalBug(std::string bug);
  void set_CriticalBugIgnore(bool ignore) { mCriticalBugIgnore = ignore; }
  // Every bug as a line, and with includeActionQueue the queue as one more line; empties what it
  // took.
  std::string BugToString(bool includeActionQueue);
  void UnHandledException(std::string_view text);
  void OnPopupException(int btnId, const ValueArray& parameters);
  // The engine-log hook: exceptions and failed assertions become UnHandledException.
  void HandleEngineLog(const std::string& condition, const std::string& stackTrace,
                       engine::LogType type);
  const std::deque<std::string>& GameActionQueue() const { return mGameActionQueue; }
  void set_ActionLogListener(delegateActionLogListener listener) {
    mActionLogListener = std::move(listener);
  }

  // ---- purchase restore and PvP requests (GameMainRequests.cpp) ----
  // False when nothing is to be restored; else the restore runs (after a confirmation box when
  // showMessage) and the handler runs once when it ends or times out.
  bool CheckIAPRestoreSilent(delCheckIAPRestoreFinishHandler finishedHandler, bool showMessage,
                             bool isForced);
  void PvPRequestNotifyOpen(const G2C_PvPRequestNotify& packet);
  static constexpr float RESTORE_TIMEOUT_SECONDS = 60.0f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // Input unlocked and the load marked over (its keys stay locked until step 14).
  void EndPageLoadProgress();
  void StartRelogin(delegateLoginHandler handler, bool inputLock);
  void Relogin(bool success, eLoginProgress progress, int32_t error, const std::string& message,
               void (GameMain::*next)(bool, eLoginProgress, int32_t, const std::string&));
  void ShowOkToSplash(const std::string& message, int32_t code);
  void ShowMaintenance(const std::string& message, delegateLoginHandler reloginHandler);
  void ShowBlocked(const std::string& message);
  void CloseGuide();
  void StartPurchaseRestore();
  void OnPurchaseRestoreResult(eInAppPurchaseResult result, const std::string& error,
                               uint64_t restoreId);
  void EndPurchaseRestore();
  engine::Task PurchaseRestoreTimeout(uint64_t restoreId);
  engine::Task OpenPvPAfterLoad(G2C_PvPRequestNotify packet);
  // Whether a challenge box is still pending; drops the wait once its box is gone without its
  // callback (released by CloseAll on a page change, a relogin or a dialogue).
  bool PvPRequestPending();
  void OnAssetbundleRecoveryAnswer(int btnId, const ValueArray& parameters);
  void EndAssetbundleRecovery(bool reloadMain);

  engine::Ref<UIRoot> mUIRoot;
  engine::Ref<UICamera> mUICamera;
  bool mGameInit = false;
  bool mGameStarted = false;
  bool mApplicationPaused = false;
  KVL::DateTime mApplicationPausedTime = KVL::DateTime::MinValue();
  engine::Ref<UI_MenuBase> mGameMenu;
  bool mHasForceDialogue = false;
  bool mRecoveryResourceEnabled = false;
  bool mIsRecoveryResourceOpened = false;
  bool mRecoveryDialogueHidden = false;
  bool mDocumentsGoneShown = false;

  bool mCriticalBugIgnore = false;
  std::vector<std::string> mCriticalBugList;
  std::deque<std::string> mGameActionQueue;
  delegateActionLogListener mActionLogListener;

  std::function<void(int)> mProgressCallback;

  std::string mLoadingPageName;
  engine::Ref<PageBase> mCurrentPage;
  bool mPageLoadProgress = false;
  delegateLoadPageComplete mLoadPageAsyncCompleteCallback;

  // The restore's time-out runs on the engine's real-time clock, never the device clock.
  double mRestoreTimeoutTime = 0.0;
  bool mRestoreTimeoutCheck = false;
  uint64_t mRestoreId = 0;  // which restore a late result belongs to
  delCheckIAPRestoreFinishHandler mRestoreIAPFinishedHandler;
  bool tmpPvPReqeustWait = false;
  engine::TaskHandle mPvPWaitForLoad;  // the pending challenge waits for a page load to end

  static inline engine::Ref<GameMain> _instance;
};

// The pages a PvP challenge is refused on, and the popups that mean a battle is running.
inline constexpr std::string_view INBATTLE_PAGES[] = {"PAGE_Battle", "PAGE_RaidRoom"};
inline constexpr std::string_view INBATTLE_POPUPS[] = {"POPUP_Progress", "POPUP_BattleResult"};
