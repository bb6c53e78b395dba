#pragma once
// ShellScene: the client's scene (BootScene) for the shell's tests, with recording stand-ins for
// every later subsystem the shell reaches through its ports, and a recording page template.
// Make it after the harness; it puts every port, template and shell static back when it goes.
// The connections are the real, unconnected ones; a test that needs one up connects it to a
// sandbox with LiveGame (app/LiveGame_test.h), and the scene clears the dispatch when it goes.
//
//   engine::testing::Harness h;
//   shell_testing::ShellScene s(h);
//   s.Boot();                                   // to the splash page's BeginFinished
//   s.main->LoadPage("PAGE_Test");
//
// Every port call the tests look at lands in `calls` as "area.Operation[:detail]".
// The kit's code is compiled once (ShellScene_test.cpp, the app_testkit library); this header
// holds what the tests read and set.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/BootScene.h"
#include "app/GameMain.h"
#include "app/ShellBattlePort.h"
#include "app/ShellChatPort.h"
#include "app/ShellPlatformPort.h"
#include "app/ShellScreensPort.h"
#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerUiPort.h"
#include "ui/DialoguePort.h"
#include "ui/PageBase.h"
#include "ui/PopupManager.h"

class PopupMessageProperty;

namespace shell_testing {

class LiveGame;  // app/LiveGame_test.h
struct LiveGameEnd {
  void operator()(LiveGame* live) const;
};
// The game connection up against a sandbox of its own (LiveGame), for kits whose screens lock the
// input only while it is; the handle closes it. Includes nothing of the sandbox.
using LiveGameHandle = std::unique_ptr<LiveGame, LiveGameEnd>;
LiveGameHandle ConnectLiveGame();
// The same against a sandbox that plays the scenario (its JSON text).
LiveGameHandle ConnectLiveGame(std::string_view scenario);

// The fakes' calls, in order. A change of real state (a connection closed, the dispatch's
// listeners dropped) is placed among them by a watch: its entry is added before the first call
// made once the state holds, so an order check reads the state at the moment each fake is called.
struct Calls : std::vector<std::string> {
  using std::vector<std::string>::vector;
  struct Watch {
    std::string entry;
    std::function<bool()> holds;
  };
  std::vector<Watch> watches;

  // Adds `entry` once, before the first call made while `holds` is true.
  void WatchFor(std::string entry, std::function<bool()> holds) {
    watches.push_back({std::move(entry), std::move(holds)});
  }
  void push_back(std::string call) {
    Settle();
    std::vector<std::string>::push_back(std::move(call));
  }
  // Adds the entries of the watches that hold now, as the next call would.
  void Settle() {
    for (auto watch = watches.begin(); watch != watches.end();) {
      if (watch->holds()) {
        std::vector<std::string>::push_back(std::move(watch->entry));
        watch = watches.erase(watch);
      } else {
        ++watch;
      }
    }
  }
};

inline bool Contains(const std::vector<std::string>& calls, std::string_view call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}
inline long Count(const std::vector<std::string>& calls, std::string_view call) {
  return std::count(calls.begin(), calls.end(), call);
}

// ---- recording stand-ins ----

class FakePlatform : public ShellPlatformPort {
 public:
  explicit FakePlatform(Calls& calls) : calls_(calls) {}
  // Native init answers at once unless told to wait (then `nativeDone` holds the callback).
  bool nativeAnswersAtOnce = true;
  // Whether the scene's tooltip layers were up when the login service was started.
  bool tooltipsUpAtLoginInit = false;
  std::function<void(bool)> nativeDone;
  bool hasRestore = false;
  delegateRestoreResult restoreResult;
  std::vector<delegateLoginHandler> relogins;
  std::vector<bool> reloginInputLocks;
  std::vector<bool> indicator;
  // The attribution SDK's app-tracking answer (-1: no SDK, 0: not decided yet).
  int appTracking = -1;

  void SystemInit() override;
  void PreInit() override;
  void Init(std::function<void(bool)> completed) override;
  void Update() override;
  void CreateLocalNotification() override;
  void DeleteLocalNotification() override;
  void ShowIndicator(bool show) override;
  void LoginInit(bool) override;
  engine::Task LoginWithNetworkCheck(delegateLoginHandler handler, bool inputLock) override;
  void LoginToServer(delegateLoginHandler handler, bool) override;
  int64_t GameServerGUID() override;
  void IAPInit() override;
  bool HasRestore() override;
  void DoPurchaseRestore(delegateRestoreResult result, std::function<void(int)>) override;
  void Vibrate() override;
  int AppTrackingStatus() override { return appTracking; }
  void RequestAppTracking() override;
  void TitleSilentConnect() override;
  void SetClipboard(const std::string& text) override;

 private:
  Calls& calls_;
};

class FakeChat : public ShellChatPort {
 public:
  explicit FakeChat(Calls& calls) : calls_(calls) {}
  bool shown = false;
  // Whether the scene's tooltip layers were up when chat was started.
  bool tooltipsUpAtInit = false;
  void ChattingInit() override;
  void UserInit() override;
  void ChattingOpen(bool isOpen, bool force, int) override;
  bool IsChattingShow() override;
  void OpenChattingMacro(engine::GameObject& target, bool battleMode, int spacing) override;

 private:
  Calls& calls_;
};

class FakeScreens : public ShellScreensPort {
 public:
  explicit FakeScreens(Calls& calls) : calls_(calls) {}
  delegatePopupCallback pvpAnswer;
  delegatePopupCallback downloadAnswer;
  bool arenaSearching = false;
  void OpenDownloadPopup(bool recovery, float, delegatePopupCallback callback) override;
  void OpenGemStore(delegatePopupCallback) override;
  void OpenGemStoreForPoint(ePOINT_TYPE point, delegatePopupCallback) override;
  void OpenPvPBattle(ePvPType, int64_t, const std::string& nickname, int,
                     delegatePopupCallback callback) override;
  bool ArenaSearching() override;
  void ArenaEndSearching(std::string_view, bool) override;

 private:
  Calls& calls_;
};

class FakeDialogue : public DialoguePort {
 public:
  explicit FakeDialogue(Calls& calls) : calls_(calls) {}
  bool exists = false;
  bool show = false;
  bool talk = false;
  bool Exists() override;
  bool IsShow() override;
  bool IsTalkShow() override;
  void TalkClicked() override;
  void CloseGuide(bool) override;
  void HideCurrentDialogue() override;
  void ReShowCurrentDialogue(bool isClose, bool ignore) override;
  // A talk is kept, not played: the test ends it through the kept callback.
  void Talk(int scene, engine::GameObject*, bool, bool, bool,
            std::function<void(int)> finished) override {
    talks.push_back(scene);
    talkFinished = std::move(finished);
  }
  std::vector<int> talks;
  std::function<void(int)> talkFinished;

 private:
  Calls& calls_;
};

class FakeBattle : public ShellBattlePort {
 public:
  explicit FakeBattle(Calls& calls) : calls_(calls) {}
  std::optional<eBattleMode> mode;
  std::optional<eBattleMode> CurrentBattleMode() override;
  int64_t CurrentBattleKey() override;  // 4242
  void PauseBattle() override;
  void ForcedAllDead(int owner) override;
  void KillFirstFriendCard() override;

 private:
  Calls& calls_;
};

// ---- the player models: real state, set through their own setters (the scene resets every
// model and save when it goes) ----

// The models' logged-in flag.
void SetLoggedIn(bool loggedIn);
// The basic tutorial pending (a complete step in the login's configuration, none taken) or not.
void SetBasicGuidePending(bool pending);
// The content locked until the account reaches that level (added to the login's locked list).
void LockContent(std::string_view content, int unlockLevel);

// ---- the player models' UI as the shell answers it ----

// The input lock and the toasts of the player models, through the scene's GameMain and alarms as
// the client's own player UI does; test kits derive from it for the popups they record.
class ShellPlayerUi : public PlayerUiPort {
 public:
  void LockInput() override;
  void UnlockInput() override;
  void ShowToast(const std::string& text) override;
  void ShowActivityIndicator(bool show) override;
};

// The reward popup as the player sees it: held open until the test calls `held`.
class HeldRewardPopup : public ShellPlayerUi {
 public:
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID effect,
                       Closed closed) override {
    shown = rewards.size();
    shownEffect = effect;
    held = std::move(closed);
  }
  static inline size_t shown = 0;
  static inline eREWARD_EFFECT_ID shownEffect{};
  static inline Closed held;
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

  bool CheckValidParam(const ValueArray&) override;
  ePageExitConfirmType PageExitConfirmType(bool) override;
  std::string GetPageExitConfirmMessage(bool) override;  // "PAGE_Exit_Confirm"
  engine::Task PostInit() override;                      // one frame
  void EndInit() override;
  void UnInit() override;
  void OnDestroyPage() override;
  void HidePage(WaitEventDelegate* wait) override;
  void ShowPage(WaitEventDelegate* wait, engine::GameObject* parent) override;
  void Begin() override;
  void BeginFinished() override;
  void CheckMenu() override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;  // {parameter}
  std::string GetLoadingParam() override;
  bool IsRelayLoading() override;
  bool HandleBackKeyClicked() override;
  bool PvPAvailable() override;

 private:
  void Note(std::string_view hook);
};

// Registers a RecordingPage template under "Prefabs/PAGE/<name>", with its switches set by `setup`.
void RegisterRecordingPage(const std::string& name, std::function<void(RecordingPage&)> setup = {});

// ---- the scene ----

class ShellScene {
 public:
  explicit ShellScene(engine::testing::Harness& h);
  ~ShellScene();
  ShellScene(const ShellScene&) = delete;
  ShellScene& operator=(const ShellScene&) = delete;

  // Frames until a load of that page (started from now on) has finished, and one more for its
  // post-load checks.
  bool RunUntilPage(std::string_view page, int maxFrames = 60);
  // Frames until the first page has begun and its load has fully ended.
  bool Boot() { return RunUntilPage("PAGE_Splash"); }
  // Starts the game initialisation as the title flow does and runs it to its end.
  bool InitGame(bool isAsync = false);

  // ---- popups ----
  // Frames until a popup is current and nothing loads.
  bool RunUntilPopup(int maxFrames = 30);
  // The current popup's message box property (ui/POPUP_Message.h), if it is one.
  PopupMessageProperty* Message() const;
  // The text the player reads in the message box.
  std::string MessageText() const;
  // Presses button `index` of the shown box (of `count` buttons) and runs the frames of its close.
  // A button that cannot be found fails the test.
  void Answer(int count, int index);

  // ---- the player models ----
  // Puts the pause and the resume of the account's play-time check among `calls`
  // ("player.StopAddictionCheck", "player.RunAddictionCheck"), as watches of the model's state.
  void WatchAddictionCheck();
  // From now on what the player models do lands in `calls`: each request they send as
  // "request:C2G_Name", each page they load as "model.LoadPage:PAGE_X" and each toast as
  // "model.Toast:text" (the parameters as the player test kit's PageLine shows them). No request
  // leaves; AnswerModel answers the last one (once).
  void RecordModels();
  template <class Ack>
  void AnswerModel(const Ack& ack) {
    if (auto answer = std::exchange(modelAnswer_, nullptr)) answer(&ack);
  }

  // ---- tooltips: the scene's own manager (objects.tooltips) ----
  // The texts of the help tooltip the first layer shows; empty when it shows none.
  std::vector<std::string> HelpTooltip() const;
  // Makes the layers when the native start has not, and shows a help tooltip with that text.
  void ShowHelpTooltip(std::string_view text);

  Calls calls;
  Calls pages;    // "PAGE_X.Hook@frame" of the recording pages
  Calls actions;  // "PL:PAGE_X", the action log's entries with their first parameter
  BootScene::Objects objects;
  GameMain* main = nullptr;
  FakePlatform* platform = nullptr;
  FakeChat* chat = nullptr;
  FakeScreens* screens = nullptr;
  FakeDialogue* dialogue = nullptr;
  FakeBattle* battle = nullptr;

 private:
  static void ClearTables();
  template <class Port, class Fake>
  Fake* Install();

  engine::testing::Harness& h_;
  bool recordsModels_ = false;
  std::function<void(const void*)> modelAnswer_;
};

}  // namespace shell_testing
