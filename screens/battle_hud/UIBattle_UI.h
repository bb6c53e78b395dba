#pragma once
// UIBattle_UI: the root of the in-battle HUD. The battle page builds it with the page (Init),
// starts it when the battle opens (BattleUIStart) and releases it in its UnInit. It shows the
// corner anchors, the start banner, the dungeon title and step line, the play-time clock, the
// skill-name banner, the reward counters with their drop icons, the pause menu and the auto,
// loop, auto-first-skill and speed buttons, and owns the pool of command alarms.
//
// Files: UIBattle_UI.cpp (build, start, step line, clock, banners), UIBattle_UIMenus.cpp (pause
// menu and the left-bottom buttons), UIBattle_UIReward.cpp (reward drops and counters).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/WQX_ComponentPool.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "screens/battle_hud/BattleHudHost.h"

class FlitterMiniContainer;
class JQNumericMonitoringManager;
class LocalizeText;
class UIButtonText;
class UIBattle_BattleEventAlarm;
class UIBattle_Card;
class UIBattle_CardReward;
class UIBattle_CommandAlarm;
class CardDeck;
class UIBase;
class UIBattle_LoadingState;
class UIBattle_WaitingDeck;
class UIBattle_LoadingState;
class UIBattle_Deck;
class UIBattle_UIArenaMode;
class UI_BattleCardInfo;
class UIBattle_UIDuelMode;
class UIBattle_UIRaidMode;
class UIBattle_UITrainingCenterMode;
class WaitEventDelegate;

class UIBattle_UI : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_UI, engine::Behaviour)

 public:
  static constexpr int kCommandAlarmPoolCount = 8;
  static constexpr int kRewardPoolCount = 10;
  static constexpr float FrontSkillTextDecoRootTopPosY = 404.0f;

  // The left-bottom buttons and the pause menu.
  struct UI_Menus {
    engine::Ref<UIGrid> m_LB_buttons_grid;
    engine::Ref<UISpriteMulti> m_AutoBtnSprite;
    engine::Ref<UILabel> m_AutoBtnText;
    engine::Ref<UIWidget> m_AutoLockIcon;
    engine::Ref<UISpriteMulti> m_LoopBtnSprite;
    engine::Ref<UILabel> m_LoopBtnText;
    engine::Ref<UIWidget> m_LoopLockIcon;
    engine::Ref<UIWidget> m_LoopInfo;
    engine::Ref<UILabel> m_SPCountText;
    engine::Ref<UILabel> m_LoopCountText;
    engine::Ref<UISpriteMulti> m_SpeedBtnSprite;
    engine::Ref<UILabel> m_SpeedBtnText;
    engine::Ref<UIGrid> m_SpeedIconGrid;
    std::vector<engine::Ref<UIWidget>> m_SpeedIcons;  // 3
    engine::Ref<UIWidget> m_SpeedLockIcon;
    engine::Ref<UISpriteMulti> m_AutoFirstSkillBtnSprite;
    engine::Ref<UIWidget> m_AutoFirstSkillIcon;
    engine::Ref<UIWidget> m_MenuBtnRoot;
    engine::Ref<UIGrid> m_MenuBtnGrid;
    engine::Ref<UIWidget> m_MenuSkipBtn;
    engine::Ref<UIWidget> m_PauseBackground;
    float m_PauseBackgroundAlpha = 0.5f;
    engine::Ref<UIWidget> m_PauseMenuParent;
    engine::Ref<UIGrid> m_PauseMenuGrid;
    engine::Ref<UISpriteMulti> m_DungeonCondition;
    // Where the condition's tooltip hangs from (its top-left corner).
    engine::Ref<engine::GameObject> m_DungeonConditionTooltipPosition;
    // The top row's layout: it packs the counters and the condition button the mode shows.
    engine::Ref<UITable> m_UITable;
  };
  // The reward counters and the drop icons' template.
  struct UI_Reward {
    engine::Ref<UIWidget> m_RewardRoot;
    engine::Ref<UIBattle_CardReward> m_RewardSource;
    float m_RewardDelayTime = 0.2f;
    engine::Ref<UIWidget> m_RewardGoldFrame;
    engine::Ref<UILabel> m_RewardGoldText;
    engine::Ref<UIWidget> m_RewardFrame;
    engine::Ref<UILabel> m_RewardText;
    engine::Ref<UISpriteMulti> m_RewardIcon;
  };
  struct UI_DungeonInfo {
    engine::Ref<UIWidget> m_DungeonInfoRoot;
    engine::Ref<UIWidget> m_DungeonTitleFrame;
    engine::Ref<LocalizeText> m_DungeonTitleText;
    engine::Ref<LocalizeText> m_DungeonStepText;
    engine::Ref<UIBattle_LoadingState> m_LoadingState;
  };
  struct UI_FrontSkillInfo {
    engine::Ref<UIWidget> m_FrontSkillTextDeco;
    engine::Ref<UISprite> m_FrontSkillBG;
    engine::Ref<LocalizeText> m_FrontSkillText;
    float m_FrontSkillTextAnimTime = 0.3f;
    engine::Ref<engine::GameObject> m_FrontSkillTextDecoRoot;
    // The decoration's "Show" and "Hide" sequences.
    engine::Ref<FlitterMiniContainer> m_FrontSkillTextDecoAnim;
  };

  engine::Ref<UIWidget> m_MainRoot;
  engine::Ref<engine::GameObject>
      m_UIModeParent;  // the mode panel's parent (the HUD itself without it)
  std::array<engine::Ref<UIBattle_WaitingDeck>, 2> m_WatingDecks;  // left and right
  engine::Ref<UIWidget> m_RootSafe;                                // the screen's safe area
  engine::Ref<UIWidget> m_AnchorParent;
  // The corner, edge and centre anchors (all under the anchor parent).
  engine::Ref<engine::Transform> m_AnchorTL;
  engine::Ref<engine::Transform> m_AnchorTR;
  engine::Ref<engine::Transform> m_AnchotTC;
  engine::Ref<engine::Transform> m_AnchorBL;
  engine::Ref<engine::Transform> m_AnchorBR;
  engine::Ref<engine::Transform> m_AnchorC;
  engine::Ref<engine::Transform> m_AnchorBC;
  engine::Ref<UIWidget> m_BattleStart;
  engine::Ref<UILabel> m_StartText;
  engine::Ref<UIWidget> m_TimeFrame;
  engine::Ref<UILabel> m_TimeText;
  engine::Ref<UIWidget> m_BossAlertWidget;
  engine::Ref<FlitterMiniContainer> m_BossAlertTween;  // "move_bossalert"
  engine::Ref<UIBattle_BattleEventAlarm> m_BattleEventAlarm;
  engine::Ref<UIBattle_CommandAlarm> m_CommandAlarmSrc;
  engine::Ref<engine::GameObject> m_CommandAlarmParent;
  UI_Menus m_Menus;
  UI_Reward m_Rewards;
  UI_DungeonInfo m_DungeonInfo;
  UI_FrontSkillInfo m_FrontSkillInfo;
  ENGINE_REFS(m_MainRoot, m_AnchorParent, m_TimeFrame, m_TimeText, m_BattleEventAlarm,
              m_CommandAlarmSrc, m_CommandAlarmParent)
  ENGINE_OPTIONAL_REFS(
      m_ChattingBtn, m_UIModeParent, m_RootSafe, m_AnchorTL, m_AnchorTR, m_AnchotTC, m_AnchorBL,
      m_AnchorBR, m_AnchorC, m_AnchorBC, m_WatingDecks, m_BattleStart, m_StartText,
      m_BossAlertWidget, m_BossAlertTween, m_Menus.m_LB_buttons_grid, m_Menus.m_AutoBtnSprite,
      m_Menus.m_AutoBtnText, m_Menus.m_AutoLockIcon, m_Menus.m_LoopBtnSprite, m_Menus.m_LoopBtnText,
      m_Menus.m_LoopLockIcon, m_Menus.m_LoopInfo, m_Menus.m_SPCountText, m_Menus.m_LoopCountText,
      m_Menus.m_SpeedBtnSprite, m_Menus.m_SpeedBtnText, m_Menus.m_SpeedIconGrid,
      m_Menus.m_SpeedIcons, m_Menus.m_SpeedLockIcon, m_Menus.m_AutoFirstSkillBtnSprite,
      m_Menus.m_AutoFirstSkillIcon, m_Menus.m_MenuBtnRoot, m_Menus.m_MenuBtnGrid,
      m_Menus.m_MenuSkipBtn, m_Menus.m_PauseBackground, m_Menus.m_PauseMenuParent,
      m_Menus.m_PauseMenuGrid, m_Menus.m_DungeonCondition,
      m_Menus.m_DungeonConditionTooltipPosition, m_Menus.m_UITable, m_Rewards.m_RewardRoot,
      m_Rewards.m_RewardSource, m_Rewards.m_RewardGoldFrame, m_Rewards.m_RewardGoldText,
      m_Rewards.m_RewardFrame, m_Rewards.m_RewardText, m_Rewards.m_RewardIcon,
      m_DungeonInfo.m_DungeonInfoRoot, m_DungeonInfo.m_DungeonTitleFrame,
      m_DungeonInfo.m_DungeonTitleText, m_DungeonInfo.m_DungeonStepText,
      m_DungeonInfo.m_LoadingState, m_FrontSkillInfo.m_FrontSkillTextDeco,
      m_FrontSkillInfo.m_FrontSkillBG, m_FrontSkillInfo.m_FrontSkillText,
      m_FrontSkillInfo.m_FrontSkillTextDecoRoot, m_FrontSkillInfo.m_FrontSkillTextDecoAnim)
  ENGINE_METHODS(OnPauseClickedButton, OnPauseClose, OnPauseExit, OnPauseRetry, OnPauseSetup,
                 OnPauseGotoLobby, OnBattleSkipClicked, OnAutoBattleClicked, OnLoopBattleClicked,
                 OnBattleSpeedClicked, OnAutoFirstSkillClicked, OnEventDungeonConditionClicked,
                 OnChatClicked, OnChattingIconPressing)

  // ---- build, start, steps ----
  void Init(BattleHudHost& page);
  void BattleUIStart(UIBattle_Deck* bottom, UIBattle_Deck* top);
  void BattleUINextStep(UIBattle_Deck* bottom, UIBattle_Deck* top, int step);
  void UpdateBattleStep(int enemyStep, int myStep = 1);
  // Stops the clock; the raid and arena panels end their waits.
  void BattleFinished();
  void UnInit();
  void Update() override;

  // The start banner with its text; its clip's length joins the wait.
  void PlayBattleStart(const std::string& text, WaitEventDelegate* wait,
                       const std::string& animation);
  void HideBattleStart(WaitEventDelegate* wait, float duration, float delay);
  void SetAlphaUIMode(float alpha);
  void SetTransparentDungeonInfo(bool transparent);
  void ActiveFrontSkillText(bool active, const std::string& textKey, bool targetEnemy);

  UIBattle_CommandAlarm* POPCommandAlarm();
  void ReleaseCommandAlarm(UIBattle_CommandAlarm* alarm);
  int IdleCommandAlarmCount() const {
    return mCommandAlarmPool ? mCommandAlarmPool->GetQueueSize() : 0;
  }

  bool BattleUIStarted() const { return mBattleUIStarted; }
  bool BattleCardInfoEnabled() const { return mBattleCardInfoEnabled; }
  void SetBattleCardInfoEnabled(bool enabled) { mBattleCardInfoEnabled = enabled; }
  void SetBattleUIStarted(bool started) { mBattleUIStarted = started; }

  // ---- the card info window (UIBattle_UICardInfo.cpp) ----
  void ShowBattleCardInfo(UIBattle_Card* card);
  void HideBattleCardInfo();
  void HideBattleCardInfoIfThis(UIBattle_Card* card);
  bool IsOpenUIBattleCardInfo() const;
  // Holds the window's live updates while an action routine plays.
  void BattleCardInfoUpdatePause(bool pause);
  UI_BattleCardInfo* BattleCardInfo() const;
  bool DungeonInfoEnabled() const { return mDungeonInfoEnabled; }
  bool UITimeUpdateEnabled() const { return mUITimeUpdateEnabled; }

  // ---- mode panels (UIBattle_UIModes.cpp): the battle mode's panel or none ----
  UIBase* ModeUI() const;
  BattleHudHost* PageBattle() const { return mPageBattle; }
  UIBattle_UIRaidMode* RaidMode() const;
  UIBattle_UIArenaMode* ArenaMode() const;
  UIBattle_UIDuelMode* DuelMode() const;
  UIBattle_UITrainingCenterMode* TrainingCenterMode() const;
  // A battle chat line: the versus frames of the arena group show it.
  void OnBattleChat(const std::string& sender, const std::string& text);
  // A server-run battle's wait for a command: the mode panel's clock; the waiting decks make way.
  void ShowCommandWaiting(bool isSelf, float timeout, std::int32_t cardIdn = 0);
  void UpdateCommandWaitingTime(bool isSelf, float seconds);
  void HideCommandWaiting(bool isSelf);
  // ---- network state (UIBattle_UINetwork.cpp) ----
  UIBattle_LoadingState* LoadingState() const;
  void ShowNetworkStatePopup(bool show);
  bool IsNetworkStatePopupShown() const;
  // The arena popup goes once both sides are online; the raid popup marks each room slot and
  // goes once every slot's player is online.
  void UpdateNetworkState(int disconnectTimeout);
  // The next decks of both sides (Arena, ArenaLab), shown beside the board.
  void SetupWatingDecks(const CardDeck* left, const CardDeck* right);
  void SetShowWaitingDecks(bool show);

  // ---- condition and chat buttons (UIBattle_UICondition.cpp) ----
  // The event dungeon's win condition (its main dungeon's for a linked one without its own),
  // with its "//n" as line breaks; empty when neither has one.
  static std::string EventDungeonWinCondition(int dungeonIdn);
  // The condition button's sprite at the start (-1: hidden) and the text its tooltip shows.
  int ConditionButtonIndex() const;
  std::string ConditionText() const;
  void OnEventDungeonConditionClicked();
  void OnChatClicked();
  // Holding the chat icon of a network battle opens the chat macros beside it.
  void OnChattingIconPressing();
  engine::Ref<engine::GameObject> m_ChattingBtn;

  // ---- pause menu and buttons (UIBattle_UIMenus.cpp) ----
  void InitPauseMenu();
  void SetPauseMenuButton(int index, bool enabled, const std::string& textKey, int iconIndex,
                          void (UIBattle_UI::*handler)());
  // The pause button; the back key passes true to skip the tutorial check.
  void OnPauseClicked(bool ignoreTutorialCheck);
  void OnPauseClickedButton() { OnPauseClicked(false); }
  void OnPauseClose();
  void OnPauseExit();
  void OnPauseRetry();
  void OnPauseSetup();
  void OnPauseGotoLobby();
  void OnBattleSkipClicked();
  void AutoButtonUpdateAll();
  void OnAutoBattleClicked();
  void OnLoopBattleClicked();
  void OnBattleSpeedClicked();
  void UpdateBattleSpeed(int index);
  void OnAutoFirstSkillClicked();
  bool IsUIPause() const { return mIsPause; }
  const std::vector<engine::Ref<UIButtonText>>& PauseMenuList() const { return mPauseMenuList; }

  // ---- rewards (UIBattle_UIReward.cpp) ----
  // Drops the rewards from the card after `delay`; answers the delay after the last one.
  float ShowReward(UIBattle_Card& card, const CS_RewardData& reward, float delay);
  float ShowReward(UIBattle_Card& card, const std::vector<CS_RewardData>& rewards, float delay);
  // Flies every waiting icon to the reward icon (or to `target`); answers the latest end time.
  float TakeReward();
  float TakeReward(const engine::Vector3& target);
  void RewardFinish();
  void PlayRewardGold(int gold, float seconds);
  void PlayRewardItem();
  // The counters as they stood (a resumed run's totals so far), shown at once.
  void SetRewardTotals(int gold, int items);
  void AddHitDropTakedReward(const CS_RewardData& reward);
  int RewardItemCountValue() const { return mRewardItemCountValue; }
  int GoldValue() const { return mGoldValue; }
  const std::vector<CS_RewardData>& TakedHitDropRewardList() const {
    return mTakedHitDropRewardList;
  }
  int WaitingRewardCount() const { return static_cast<int>(mTakeRewardList.size()); }
  // Icons flying to the counter that have not arrived yet.
  int FlyingRewardCount() const { return mFlyingRewardCount; }
  // Idle icons in the drop pool; -1 where the mode has none.
  int IdleRewardCount() const;

 private:
  // The skill banner decoration's sequence, or its alpha set where the template has none.
  void PlayFrontSkillDeco(bool show);
  void OnUpdateUIPlayTime();
  void OnRewardTaken(UIBattle_CardReward* reward);
  eBattleMode Mode() const;
  void Toast(const char* key) const;
  void AnswerExitBox(int buttonId, eBattlePauseMenuType menu);
  void RetryChecks();
  void ShowConditionButton();
  void BuildModePanel(eBattleMode mode);
  void StartModePanel(UIBattle_Deck* bottom, UIBattle_Deck* top);
  void ReleaseModePanel();
  void BuildBattleCardInfo();
  void InitLoadingState(eBattleMode mode);
  void ReleaseBattleCardInfo();

  BattleHudHost* mPageBattle = nullptr;
  std::shared_ptr<WQX_ComponentPool<UIBattle_CommandAlarm>> mCommandAlarmPool;
  std::vector<engine::Ref<UIButtonText>> mPauseMenuList;
  bool mIsPause = false;
  bool mBattleUIStarted = false;
  bool mBattleCardInfoEnabled = false;
  bool mDungeonInfoEnabled = false;
  bool mUITimeUpdateEnabled = false;
  bool mUITimeUpdateEveryFrame = false;
  float mTimeAccumulated = 0;
  engine::Vector3 mSpeedBtnOrgLocalPosition;

  // Rewards: the pool exists only in the modes that drop rewards.
  std::shared_ptr<WQX_ComponentPool<UIBattle_CardReward>> mBattleRewardPool;
  std::vector<UIBattle_CardReward*> mTakeRewardList;
  std::vector<CS_RewardData> mTakedHitDropRewardList;
  int mRewardItemCountValue = 0;
  int mFlyingRewardCount = 0;
  int mGoldValue = 0;
  std::shared_ptr<JQNumericMonitoringManager> mMonitorManager;

  engine::Ref<UI_BattleCardInfo> mUIBattleCardInfo;
  engine::Ref<UIBase> mModeUI;
  engine::Ref<UIBattle_UIRaidMode> mRaidMode;
  engine::Ref<UIBattle_UIArenaMode> mArenaMode;
  engine::Ref<UIBattle_UIDuelMode> mDuelMode;
  engine::Ref<UIBattle_UITrainingCenterMode> mTrainingCenterMode;
};
