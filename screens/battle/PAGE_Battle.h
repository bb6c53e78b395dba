#pragma once
// PAGE_Battle: the page that hosts every battle mode. It takes the battle BattleData built before
// it was loaded, runs it once per frame on client-simulated modes, turns every BattleAction the
// battle produces into one frame-stepped presentation routine on the HUD, and owns the HUD
// widgets, the pools of card, buff and buff-effect widgets and the effects it loaded.
//
// Files: PAGE_Battle.cpp (state, start-up, release, pools), PAGE_BattleFrame.cpp (the frame step,
// the action collection, dispatch and routines), PAGE_BattleEffects.cpp (effect and sound
// loading), PAGE_BattleTemplate.cpp (the page's template).
//
// Routines run one at a time in arrival order, one step per frame, and hold the simulation clock.
// A routine that throws is dropped: its wait and its action go back, the clock is released, the
// failure is reported, and the page pauses only in modes whose pause can be ended.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/AnyValue.h"
#include "framework/core/WQX_ComponentPool.h"
#include "kvl/data/DateTime.h"
#include "net/messages/BattleAction.h"
#include "net/messages/CS_BattleDamageMeterCardData.h"
#include "net/messages/C_BattleDamageMeterDeckData.h"
#include "net/messages/_P_RaidGuildCrackBossBattleSyncData.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/LoadEffectInfo.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Board.h"
#include "screens/battle_hud/UIBattle_Buff.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_TargetCurve.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/results/BattleContinueTarget.h"
#include "ui/PageBase.h"

class WaitEventDelegate;
class CardDeck;
class CameraBlur;
class CLEffectCallbackProperty;
class WQ_CameraMove;
class UI_CardLarge;
struct SkillDesign;
class DungeonStepInfo;
struct G2C_BattleEventRewardGetAck;
enum class eCLEventCallbackActionType : std::int32_t;
class ContentServer;
struct CS_Chatting;
struct CS2C_BattleActionNotify;
struct CS2C_BattleCommandSelectAck;
struct CS2C_BattleTimeSyncNotify;
struct CS2C_BattleWaitingCommandNotify;
struct CS2C_BattleAutoBattleChangedNotify;
struct CS2C_BattlePlayerExitNotify;
struct CS2C_BattlePlayerConnectNotify;
struct CS2C_BattlePlayerAppPausedNotify;
struct CS2C_BattleReconnentAck;
struct CS2C_ArenaBattleFinishedNotify;
struct CS2C_RaidBattleFinishedNotify;
struct CS2C_PvPBattleFinishedNotify;
struct CS2C_ArenaLabBattleFinishedNotify;
struct CS2C_RaidGuildCrackBossPlayerNotify;
struct CS2C_RaidGuildCrackBossCardSyncAck;
struct CS2C_RaidGuildCrackBossCardSyncNotify;
struct CS2C_RaidGuildCrackBossBattleActionNotify;
struct G2C_WorldDungeonStageStepAck;
struct G2C_WorldDungeonStageFinishAck;
struct G2C_EventDungeonBattleFinishedAck;
struct G2C_SoulTowerFinishAck;
struct G2C_SoulTowerNextFloorAck;
struct G2C_SoulTower_2_BattleFinishedAck;
struct G2C_SoulTower_2_BattleFailedAck;
struct G2C_TrainingCenterBattleFinishAck;
struct G2C_StackDamageRaidBattleFinishAck;
struct G2C_DuelBattleResultAck;
struct G2C_Duel2BattleResultAck;
struct CS_CardBattleSyncClient;
struct G2C_BattleContinueAck;
struct CS2C_BattleContinueAck;
struct CS_BattleContinueCostData;

namespace engine {
class Camera;
}

class PAGE_Battle : public PageBase, public BattleHudHost, public BattleContinueTarget {
  ENGINE_COMPONENT(PAGE_Battle, PageBase)

 public:
  static constexpr float SELF_DECK_SCALE = 0.95f;
  static constexpr float ENEMY_DECK_SCALE = 0.7f;
  static constexpr float MIDDLE_CARD_SCALE = 0.4f;
  static constexpr float EFFECT_COLOR_DARKNESS = 0.9f;
  static constexpr float CARD_FIRE_SKILL_DELAY = 0.4f;
  // The spring strength of a tower floor's rising board.
  static constexpr float kSoulTowerBoardRiseStrength = 5.0f;
  static constexpr float SELF_UI_ALPHA = 0.4f;
  static constexpr int kBattleLayer = 21;
  static constexpr int kCardPoolCount = 6;
  static constexpr int kBuffPoolCount = 15;
  static constexpr int kBuffEffectPoolCount = 5;
  static constexpr int kTargetCurveCount = 5;
  static constexpr int kEffectsPerFrame = 5;

  // The panels in drawing order; their starting render queues place the effects.
  enum ePanel : int {
    Panel_Background,
    Panel_Board,
    Panel_Battle,
    Panel_EnemyDeck,
    Panel_SelfDeck,
    Panel_BoardTop,
    Panel_BattleFront,
    Panel_Top,
    Panel_UI,
    Panel_CommandFront,
    Panel_UIFront,
    kPanelCount
  };

  // One extra target of a merged dynamic skill firing.
  struct DynamicFireSkillIdxData {
    int target_card_idx = 0;
    int skill_idx = 0;
  };
  // What the frame step draws of the target arrows.
  struct TargetCurveInfo {
    bool m_Draw = false;
    engine::Vector3 m_BeginPosition;
    std::vector<engine::Vector3> m_EndPositions;
  };
  // One queued presentation routine and what it holds, so that a failed one can give it back.
  struct ActionRoutine {
    std::string name;
    eBattleActionType type = eBattleActionType::BattleBegin;
    std::unique_ptr<BattleAction> action;
    std::vector<DynamicFireSkillIdxData> merged;
    std::shared_ptr<WaitEventDelegate> wait;
    engine::Task task;
    std::string error;  // what escaped the routine's body
  };

  // ---- template settings ----
  engine::Ref<UIWidget> m_MainRoot;
  engine::Ref<engine::GameObject> m_BattlePoolParent;
  engine::Ref<UIBattle_Card> m_BattleCardSource;
  engine::Ref<UIBattle_Buff> m_BuffSource;
  engine::Ref<UIBattle_BuffEffect> m_BuffEffectSource;
  engine::Ref<UIBattle_Background> m_BattleBackground;
  engine::Ref<UIBattle_Board> m_BattleBoard;
  engine::Ref<UISprite> m_DeckBackBlackout;
  engine::Ref<UIBattle_BattleFront> m_BattleFront;
  engine::Ref<UIBattle_Top> m_BattleTop;
  engine::Ref<UIBattle_UI> m_BattleUI;
  engine::Ref<UIBattle_CommandContainer> m_CommandContainer;
  engine::Ref<UIBattle_CommandContainer> m_UseItemCmdContainer;
  engine::Ref<UIBattle_TargetCurve> m_TargetCurve;
  std::vector<engine::Ref<UIBattle_Deck>> m_CardDecks;  // 0 the own side, 1 the enemy side
  std::vector<engine::Ref<UIPanel>> m_Panels;           // by ePanel
  ENGINE_REFS(m_MainRoot, m_BattlePoolParent, m_BattleCardSource, m_BuffSource, m_BuffEffectSource,
              m_BattleBackground, m_BattleBoard, m_DeckBackBlackout, m_BattleFront, m_BattleTop,
              m_BattleUI, m_CommandContainer, m_UseItemCmdContainer, m_TargetCurve, m_CardDecks,
              m_Panels)

  PAGE_Battle();
  // The page while it is loaded.
  static PAGE_Battle* Current();

  // ---- page life ----
  bool AutoEnableCollectionNotification() override { return false; }
  bool AutoEanbleUEventProgressNotification() override { return false; }
  std::string GetLoadingParam() override;
  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;
  bool HandleBackKeyClicked() override { return _HandleBackKeyClicked(false); }
  void Update() override;

  // ---- frame loop and dispatch (PAGE_BattleFrame.cpp) ----
  void Tick(float deltaTime);
  void CollectBattleAction();
  void CheckFinishedActionProcess(const std::string& finishedAction, bool sendToServer);
  void CheckCardActivated();
  void OnDead(Card* card);
  void OnResurrection(Card* card);
  void Do_DeckActions();
  // PauseBattle: ignored where a battle never pauses (the server-run modes); the event dungeon and
  // the towers also stop their play-time clock.
  void DoPause(bool pause) override;

  // ---- routines' shared steps (PAGE_BattleRoutines.cpp) ----
  // The card's automatic command: the AI's choice, a target drawn with the battle's RandomModule.
  // Releases the clock when nothing was fired.
  void AI_Fire(Card& card);
  // The same as a routine: a card of the player's side first shows its choice (its bar, the
  // command preselected, the curve to the target) for kAutoChoiceShowSeconds.
  engine::Task AI_FireShown(UIBattle_Card& card);
  static constexpr float kAutoChoiceShowSeconds = 0.4f;
  // Plays the pending card actions of both decks, each phase waited out on `wait`.
  engine::Task DoRoutine_DeckActions(WaitEventDelegate* wait);
  // The card widget by side and index; null when there is none.
  UIBattle_Card* FindBattleCard(int battleIndex, int cardIndex) const;
  UIBattle_Card* ActiveCard() const { return mActiveCard; }

  // ---- player commands (PAGE_BattleCommands.cpp) ----
  // Fires the selected command at the current target; without a target the choice stays open.
  void CommandFire();
  void CommandUnSelect();
  // Marks the targets the active card may pick for the type; remembers and restores earlier picks.
  void TargetSelectionActive(UIBattle_Card* owner, eSKILL_TARGET_TYPE type, const SkillBase* skill);
  void OnBackgroundClicked() override;
  UIBattle_Command* SelectedCommand() const { return mSelectedCommand; }
  UIBattle_Card* TargetedCard() const { return mTargetedCard; }
  UIBattle_Card* EnemyTargetedCard() const { return mEnemyTargetedCard; }
  eSKILL_TARGET_TYPE LastTargetType() const { return mLastTargetType; }

  // ---- battle end (PAGE_BattleFinish.cpp) ----
  // How the player left through the pause menu; Continue (0) when the battle ended by itself.
  using eBattlePauseMenuType = ::eBattlePauseMenuType;
  // The result and defeat popups' close callback: leaves for the page the mode returns to.
  void OnBattleFinished(int btnId, const ValueArray& parameters);
  void OnPrologFinished() { OnBattleFinished(0, {}); }
  // The meter deck of one side's decks against a per-card best-meter list; none without decks or
  // without a list.
  std::optional<C_BattleDamageMeterDeckData> CreateBattleMaxDamageMeterDeck(
      const std::vector<CardDeck*>& decks,
      const std::optional<std::vector<CS_BattleDamageMeterCardData>>& meters) const;
  std::vector<C_BattleDamageMeterCardData> _CreateBattleMaxDamageMeterCardList(
      const std::vector<CardDeck*>& decks,
      const std::vector<CS_BattleDamageMeterCardData>& meters) const;
  void G2C_WorldDungeonStageStepAckHandler(const G2C_WorldDungeonStageStepAck& ack);
  // The step answer's drops, played on `wait` to their end (the caller releases it).
  engine::Task _Process_BattleReward(WaitEventDelegate* wait,
                                     const G2C_WorldDungeonStageStepAck& ack);
  // ---- soul tower floors, crack-boss hit drops, raid step rewards (PAGE_BattleDrops.cpp) ----
  void G2C_SoulTowerNextFloorAckHandler(const G2C_SoulTowerNextFloorAck& ack);
  // The floor's gold from the beaten cards and the sweep tickets not yet counted on the HUD.
  engine::Task _Process_BattleReward(WaitEventDelegate* wait, const G2C_SoulTowerNextFloorAck& ack);
  // The end both step rewards share: the beaten deck leaves unless it was the last step, the drops
  // fly into the HUD's counter, and the counter closes once the last one has landed.
  engine::Task FinishStepRewards(WaitEventDelegate* wait, UIBattle_Deck* enemy, float rewardWait);
  // One queued hit drop from the card into the HUD's counter; nothing when the queue is empty.
  engine::Task SubProcess_GuildCrackBossDropReward(UIBattle_Card& card);
  // The raid's finish notification: a step reward is held for the step-reward routine, the raid's
  // end opens its result or defeat popup.
  void DoRaidBattleStepReward(const CS2C_RaidBattleFinishedNotify& notify, bool justArrived);
  void OnBattleStepRewardClosed(int btnId, const ValueArray& parameters);
  bool IsBattleStepRewardWaiting() const { return mBattleStepRewardWaiting; }
  void G2C_WorldDungeonStageFinishAckHandler(const G2C_WorldDungeonStageFinishAck& ack);
  // The other modes' result answers (PAGE_BattleEnd.cpp).
  void G2C_EventDungeonBattleFinishedAckHandler(const G2C_EventDungeonBattleFinishedAck& ack);
  void G2C_SoulTowerFinishAckHandler(const G2C_SoulTowerFinishAck& ack);
  void G2C_SoulTower_2_BattleFinishedAckHandler(const G2C_SoulTower_2_BattleFinishedAck& ack);
  void G2C_SoulTower_2_BattleFailedAckHandler(const G2C_SoulTower_2_BattleFailedAck& ack);
  void G2C_TrainingCenterBattleFinishAckHandler(const G2C_TrainingCenterBattleFinishAck& ack);
  void G2C_StackDamageRaidBattleFinishAckHandler(const G2C_StackDamageRaidBattleFinishAck& ack);
  // The duels' and the arena's ends, and the resumed rounds' card states
  // (PAGE_BattleVersusEnd.cpp).
  bool DuelResultRequest(bool isWin);
  void G2C_DuelBattleResultAckHandler(const G2C_DuelBattleResultAck& ack);
  void G2C_Duel2BattleResultAckHandler(const G2C_Duel2BattleResultAck& ack);
  void OpenArenaResult(const CS2C_ArenaBattleFinishedNotify& notify);
  // The meter deck of the own side (or the enemy's) against the other.
  std::optional<C_BattleDamageMeterDeckData> SideMeterDeck(bool enemy) const;
  // Each state to the card widget of its card idn.
  void SyncClientCardStates(UIBattle_Deck* deck,
                            const std::vector<CS_CardBattleSyncClient>& states);
  // The opening's carried states: a resumed duel-2 round's or soul tower's, a new duel-2 round's
  // HP.
  void ApplyResumeData();
  // Heard once per battle when the finishing routine has decided it, with the line the client
  // prints ("battle: WorldDungeon win turns=12").
  static inline std::function<void(const std::string&)> onBattleDecided;
  eBattlePauseMenuType PauseExitType() const { return mPauseExitType; }
  // Leaving through the pause menu: the client-simulated battles finish with PauseExit, which the
  // finishing routine reads with the menu's choice.
  void DoPauseExit(eBattlePauseMenuType menu) override;
  // The speed button's index (its current one plus 1): stores and answers the index in force,
  // 0 (normal speed) past the allowed speeds.
  int UpdateBattleSpeed(int index) override;
  // ---- continue offer (PAGE_BattleContinue.cpp) ----
  // The continue offer's answer; also the raid defeat popup's resurrection button.
  void OnContinuePopupCallback(int btnId, const ValueArray& parameters) override;
  void OnContinueEnoughCheckCallback(int btnId, const ValueArray& parameters);
  void OnStoreClose();
  // Declined: the battle finishes as a loss (the server finishes its own battles).
  void OnDoNotContinue();
  void G2C_BattleContinueAckHandler(const G2C_BattleContinueAck& ack);
  // The raid server's answer to a continue: the game server then charges and brings the cards back.
  void CS2C_BattleContinueAckHandler(const CS2C_BattleContinueAck& ack);
  // The game server's continue request, for the dungeon (or raid) and the next continue number.
  void SendGameContinue(std::int32_t contentIdn);
  // The battle's end and the continue offer share: the chat window and its quick popup closed, the
  // phone's vibration where the player wants it, and the end effect played (its length).
  void CloseBattleChat();
  // The cards step back behind a won result's popup: hidden, their grey taken off.
  void ReleaseDecks();
  // The account and the given cards as they are before a result's experience lands.
  BattleData::PrevBattleInfo PrevBattleRecord(const std::vector<std::int32_t>& cardIdns) const;
  void Vibrate();
  float PlayEndEffect(const char* id);
  // The stage's win or lose talk in the regions that have them (world and heavenial dungeons).
  engine::Task StageSceneTalk(bool win);
  // The stage's opening talk in those regions, before the boss scene.
  engine::Task StageBeginTalk();
  // The stage step whose talks the battle plays; none where no stage talk shows.
  const DungeonStepInfo* StageTalkStep() const;
  // The cost of the continue after the ones used; none when no further continue is offered.
  const CS_BattleContinueCostData* NextContinueCost() const;
  int CurrentBattleSpeedIdx() const override { return mCurrentBattleSpeedIdx; }
  // Stores the index and saves it for the battle's mode.
  void SetCurrentBattleSpeedIdx(int index);
  bool IsCurrentAutoFirstSkillBattle() const override { return mIsCurrentAutoFirstSkillBattle; }
  // Saved for the mode only where the battle allows auto battle.
  void SetCurrentAutoFirstSkillBattle(bool on) override;
  // Tells the content server of a server-run battle; nothing in the battles the client runs.
  void Send2ServerAutoBattle(bool isBegin) override;
  void Send2ServerAutoFirstSkill(bool on) override;
  // ---- tutorials and the opening's mode steps (PAGE_BattleGuide.cpp) ----
  // The basic guide is owed and its last completed step is `step`.
  bool IsBasicGuideEnable(int step) const;
  bool IsAutoBattleGuideEnable() const;
  // The opening's last steps per mode, once the decks have begun.
  void BattleBeginModeSteps();
  // The back key opens or closes the pause menu once the battle has begun.
  bool _HandleBackKeyClicked(bool ignoreDialogueCheck);
  // ---- tutorial steps inside the routines (PAGE_BattleTutorial.cpp) ----
  // A talk scene played to its end (no time-out).
  engine::Task TalkAndWait(int scene, bool battleTalk = true);
  // The guide on the command bar's skill button that the guide row names; false (nothing shown)
  // without the row or the button.
  bool ShowSkillButtonGuide(int scene, int step);
  // An own card's command bar is open: the prologue's and the basic guide's skill guides, and the
  // auto-battle guide that locks auto until its button is tapped.
  engine::Task ActivationGuideSteps();
  // A skill has fired: the prologue's talks and the basic guide's buff and closing steps.
  engine::Task FireSkillGuideSteps(WaitEventDelegate* wait);
  // The prologue's scripted enemy skills: true with the skill and targets when the step has one.
  bool PrologAIFireScript(Card& card, SkillBase*& skill, std::vector<Card*>& targets);
  // A skill command chosen: the prologue's and the basic guide's pointers at the enemy to hit.
  void CommandGuideSteps();
  // A tutorial talk of the battle has ended.
  void OnDialogueTalkFinished(int scene);
  UIBattle_Card* FindEnemyCardByIdn(int cardIdn) const;
  // A guide on a card, kept on it however the battle camera has moved.
  void ShowCardGuide(int scene, int step, UIBattle_Card& card, bool autoClose);
  // A talk whose end comes back to OnDialogueTalkFinished, while the page lives.
  void TalkThenReact(int scene);
  // The arena tutorial's pointer (step 1 of the scene) at an arena panel anchor; once it is closed
  // the next talk starts.
  void ArenaGuideThenTalk(int scene, engine::GameObject* anchor, int nextTalk);

  // ---- server-run battles (PAGE_BattleServer.cpp) ----
  struct ServerStream;
  void ShowPage(WaitEventDelegate* wait, engine::GameObject* parent) override;
  void HidePage(WaitEventDelegate* wait) override;
  void CS2C_BattleActionNotifyHandler(const CS2C_BattleActionNotify& notify);
  void CS2C_BattleCommandSelectAckHandler(const CS2C_BattleCommandSelectAck& ack);
  void CS2C_BattleTimeSyncNotifyHandler(const CS2C_BattleTimeSyncNotify& notify);
  void CS2C_BattleWaitingCommandNotifyHandler(const CS2C_BattleWaitingCommandNotify& notify);
  void CS2C_BattleAutoBattleChangedNotifyHandler(const CS2C_BattleAutoBattleChangedNotify& notify);
  void CS2C_BattlePlayerExitNotifyHandler(const CS2C_BattlePlayerExitNotify& notify);
  void CS2C_BattlePlayerConnectNotifyHandler(const CS2C_BattlePlayerConnectNotify& notify);
  void CS2C_BattlePlayerAppPausedNotifyHandler(const CS2C_BattlePlayerAppPausedNotify& notify);
  void CS2C_BattleReconnentAckHandler(const CS2C_BattleReconnentAck& ack);
  void CS2C_ArenaBattleFinishedNotifyHandler(const CS2C_ArenaBattleFinishedNotify& notify);
  void CS2C_RaidBattleFinishedNotifyHandler(const CS2C_RaidBattleFinishedNotify& notify);
  void CS2C_PvPBattleFinishedNotifyHandler(const CS2C_PvPBattleFinishedNotify& notify);
  void CS2C_ArenaLabBattleFinishedNotifyHandler(const CS2C_ArenaLabBattleFinishedNotify& notify);
  // The finish notifications' popups, once the finishing routine has run (PAGE_BattleEnd.cpp).
  void OpenPvPResult(const CS2C_PvPBattleFinishedNotify& notify);
  void OpenArenaLabResult(const CS2C_ArenaLabBattleFinishedNotify& notify);
  void CS2C_RaidGuildCrackBossPlayerNotifyHandler(
      const CS2C_RaidGuildCrackBossPlayerNotify& notify);
  void CS2C_RaidGuildCrackBossCardSyncAckHandler(const CS2C_RaidGuildCrackBossCardSyncAck& ack);
  void CS2C_RaidGuildCrackBossCardSyncNotifyHandler(
      const CS2C_RaidGuildCrackBossCardSyncNotify& notify);
  void CS2C_RaidGuildCrackBossBattleActionNotifyHandler(
      const CS2C_RaidGuildCrackBossBattleActionNotify& notify);
  // The raid or arena connection's loss, by its code; other connections are left alone.
  bool OnServerDisconnected(ContentServer& server, int32_t errorCode, const std::string& errorText);
  bool OnServerConnected(ContentServer& server, bool connected, bool fastConnect);
  void UpdateNetworkState(int disconnectedTimeout);
  // Card states and card actions that a notification kept for the next step, applied and
  // forgotten by that step's opening; how many records are kept.
  void ApplyHeldStatesForNextBattle();
  void ApplyHeldActionsForNextBattle();
  std::size_t HeldStatesForNextBattle() const;
  // Once a second of battle time, and after each client-run fire: the crack boss's new damage to
  // the raid server, the duel-2 card states to the game server.
  void SendSyncDataToServerOneSeconds();
  // The duel-2 status and runtime syncs: the timer starts with the battle when asked for.
  void StartDuel2Sync();
  float SyncDataTimeout() const { return mSyncDataTimeout; }
  // A chat line of the battle: the versus frames show other players' lines.
  void OnChattingMessageCallback(const CS_Chatting& message);
  // A finish notification's popup waits until the finishing routine has run.
  void HoldUntilFinished(std::function<void()> open);
  bool IsServerNotifyWaiting() const { return tmpSBBattleActionNotifyWaiting; }
  std::size_t HeldServerNotifyCount() const;
  bool IsReconnecting() const;
  bool ServerBattlePlayerExit() const { return mServerBattlePlayerExit; }
  void SetServerBattlePlayerExit(bool exited) { mServerBattlePlayerExit = exited; }

  // ---- boss scenes, phase changes, battle events (PAGE_BattleBoss.cpp) ----
  // The boss intro of the battle's mode: its talk number and a large view of the boss card under
  // the HUD's boss alert; none without a boss card or a scene number.
  void CheckBossScene();
  engine::Task PlayBossScene(WaitEventDelegate* wait);
  int BossSceneNumber() const { return mBossSceneNumber; }
  UI_CardLarge* BossSceneCard() const;
  const std::string& BossSceneEffectStart() const { return mBossSceneEffect_Start; }
  const std::string& BossSceneEffectEnd() const { return mBossSceneEffect_End; }
  void G2C_BattleEventRewardGetAckHandler(const G2C_BattleEventRewardGetAck& ack);
  bool IsWaitingBattleEventPacket() const { return mWaitingBattleEventPacket; }
  // How long the event reward's answer is awaited before the battle goes on without it.
  static constexpr float kEventRewardTimeoutSeconds = 30.0f;

  // ---- battle camera and application pause (PAGE_BattleCamera.cpp) ----
  // Moves the battle camera toward a board point (x, y scaled by CAMERA_MOVE_RATIO, closer by
  // zscale of its home depth; z is not used); answers the duration, 0 without a mover.
  float BattleCameraMove(float x, float y, float z, float zscale, float duration);
  float BattleCameraMoveReset(float duration);
  // Over the card's world position with the card zoom-in.
  float BattleCameraMoveToCard(const UIBattle_Card& card, float duration);
  WQ_CameraMove* BattleCameraMover() const;
  CameraBlur* BattleCameraBlur() const;
  engine::Camera* BattleCamera() const { return mBattleCamera; }
  void OnApplicationPause(bool paused) override;

  // ---- skill firing presentation (PAGE_BattleSkill.cpp) ----
  // Where a skill effect's "Hit" emitter plays, by the skill's target type.
  struct SkillEffectPlacement {
    enum class Hits { None, All, First, LargeView };
    Hits hits = Hits::None;
    bool scaleOfFirstTarget = false;  // else scale 1
    bool hitReversedAsOwner = false;  // else never reversed
  };
  static SkillEffectPlacement PlaceSkillEffect(eSKILL_TARGET_TYPE type, bool merged, bool wide);
  // Plays the skill's effect from the owner onto the targets; the hit callback hears its events.
  // No targets: nothing, not even the callback; no effect id: the callback at once with OnHit.
  void PlaySkillEffect(bool merged, const SkillDesign& skill, UIBattle_Card& owner,
                       const std::vector<UIBattle_Card*>& targets, bool ownerEnemy, bool wide,
                       WaitEventDelegate* wait,
                       std::function<void(eCLEventCallbackActionType)> hit);

  // Plays the normal-attack effect's "Hit" emitter from the owner onto the target and adds its
  // play time to the wait; the hit callback hears its events. No effect id: the callback at once
  // with OnHit; no effect player: nothing plays and the callback is not called.
  void PlayAttackEffect(UIBattle_Card& owner, UIBattle_Card& target, const std::string& effectId,
                        WaitEventDelegate* wait,
                        std::function<void(eCLEventCallbackActionType)> hit);
  // The normal-attack effect of the card's design; empty when it has none.
  std::string AttackEffectId(const UIBattle_Card& card) const;

  // ---- effects and sounds (PAGE_BattleEffects.cpp) ----
  // Start-up step 1's mode work: the last played dungeon, the stage talks' actors, the prologue's
  // portraits.
  void PrepareModeTalks();
  engine::Task LoadDefaultEffect();
  void _LoadEffect(const EffectInfo& info);
  void _LoadEffect(const std::string& id, eBattleEffectType type, const std::string& customId,
                   int maxEmitter);
  void _LoadEffectClone(const std::string& id, int maxEmitter);
  void _Process_LoadEffect_Sync(const LoadEffectInfo& list, const std::vector<std::string>* destroy,
                                bool destroyOnly);
  void _Process_LoadEffectClone_Sync(const LoadEffectInfo& list);
  void DestroyLoadedEffects(const std::vector<std::string>* destroy);
  // Loads the list with a frame's wait after entries 0, n, 2n, ... (every entry for -1) and the
  // connections pumped between; `destroy` is destroyed first.
  engine::Task _Process_LoadEffect_Async(const LoadEffectInfo& list,
                                         const std::vector<std::string>* destroy, int yieldCount,
                                         bool destroyOnly);
  engine::Task _Process_LoadEffectClone_Async(const LoadEffectInfo& list, int yieldCount);
  void SoundLoad(bool load);
  void PlayMusic(bool play, bool immediateStop, bool destroyWhenStop);
  int PanelQueue(ePanel panel) const;

  // ---- BattleHudHost ----
  Battle* GetBattle() override { return mBattle; }
  bool ActionPause() const override { return mActionPause; }
  bool IsCurrentAutoBattle() const override { return mIsCurrentAutoBattle; }
  void OnCardSelected(UIBattle_Card& card) override;
  void OnCommandSelected(UIBattle_Command& command) override;
  void ShowBattleCardInfo(UIBattle_Card& card) override;
  engine::GameObject* UIFrontPanel() override;
  // Holds the card info window's live updates while a routine plays (through the HUD).
  void CardInfoUpdatePause(bool pause);
  float ShowBattleText(UIBattle_Card& card, const CardAction& action, float delay,
                       bool& forcedWaiting) override;
  void PushBattleCard(UIBattle_Card* card) override;
  void LoadBattleEffect(const EffectInfo& info) override;
  void OnBattleCardDead(Card* card) override { OnDead(card); }
  void OnBattleCardResurrection(Card* card) override { OnResurrection(card); }
  UIBattle_Buff* PopBuff() override;
  void PushBuff(UIBattle_Buff* buff) override;
  UIBattle_BuffEffect* PopBuffEffect() override;
  void PushBuffEffect(UIBattle_BuffEffect* effect) override;
  UIBattle_UI* BattleUI() override { return m_BattleUI.get(); }
  UIBattle_BattleFront* BattleFront() override { return m_BattleFront.get(); }
  void TargetSelection_Draw(const engine::Vector3& begin,
                            const std::vector<engine::Vector3>& ends) override;
  std::array<int, 4> BoardRenderQueues() const override;
  // The end the curve draws to: one at the begin itself is lifted by kSelfCurveLift.
  static engine::Vector3 CurveEnd(const engine::Vector3& begin, const engine::Vector3& end);
  static constexpr float kSelfCurveLift = 0.2f;

  UIBattle_Card* PopBattleCard();
  UIBattle_Deck* GetBattleDeck(int battleIndex) const;
  UIBattle_Deck* GetSelfDeck() const;
  UIBattle_Deck* GetEnemyDeck() const;

  // ---- reads for the shell and the tests ----
  bool IsBattleBegin() const { return mBattleBegin; }
  bool IsPause() const { return mIsPause; }
  bool IsTimePause() const { return mTimePause; }
  bool IsBattleClickEnable() const { return mBattleClickEnable; }
  // Auto battle on or off; switched on while a card waits for its command, the card fires on its
  // own.
  void SetAutoBattle(bool on) override;
  bool IsAutoBattleGuideWaiting() const override;
  const LoadEffectInfo& DefaultLoadEffects() const { return mDefaultLoadEffects; }
  const std::vector<std::string>& LoadEffectName() const { return mLoadedEffectNames; }
  const ActionRoutine* CurrentRoutine() const;
  std::vector<std::string> QueuedRoutineNames() const;
  // Idle widgets in the card, buff and buff-effect pools (-1 before they are made).
  int IdleBattleCards() const;
  int IdleBuffs() const;
  int IdleBuffEffects() const;
  const std::vector<engine::Ref<UIBattle_TargetCurve>>& TargetCurves() const {
    return mTargetCurveList;
  }
  TargetCurveInfo& CurveInfo() { return mTargetCurveInfo; }
  int PostInitStep() const { return mPostInitStep; }
  // Called with each routine's name when it ends, and when a routine takes its first step.
  std::function<void(const std::string&)> mOnRoutineFinished;
  std::function<void(ActionRoutine&)> mOnRoutineStart;
  const ActionRoutine* QueuedRoutine(std::size_t index) const;
  // Idle and made counts of the card, buff and buff-effect pools when the last page released them.
  struct PoolBalance {
    std::array<int, 3> idle{-1, -1, -1};
    std::array<int, 3> made{0, 0, 0};
  };
  static PoolBalance LastReleasedPools();

 private:
  struct Runtime;
  Runtime& State();
  void MakePools();
  // The card AI's command, its skill, the cards it may aim at and the one drawn from them.
  struct AutoChoice {
    eCOMMAND_TYPE type = eCOMMAND_TYPE::None;
    SkillBase* skill = nullptr;
    std::vector<Card*> targets;
    Card* target = nullptr;
  };
  // False when the AI has nothing to aim at.
  bool AI_Choose(Card& card, AutoChoice& choice);
  void AI_FireChosen(Card& card, const AutoChoice& choice);
  std::unique_ptr<ActionRoutine> MakeRoutine(std::unique_ptr<BattleAction> action,
                                             std::vector<DynamicFireSkillIdxData> merged);
  engine::Task RunRoutine(ActionRoutine* routine);
  engine::Task Process_Placeholder(ActionRoutine* routine);
  engine::Task Process_S_CardActivated(ActionRoutine* routine);
  engine::Task Process_S_CardActivatedTimeout(ActionRoutine* routine);
  ServerStream& Server();
  // Server-run steps of Begin: the own player online, then the battle's begin or its reconnect.
  void BeginServerBattle();
  void SendBattleReconnect(const ContentServer* connection);
  void HandleBattleActionNotify(const CS2C_BattleActionNotify& notify);
  void StepServerRoutines();
  void StartServerReconnect();
  void RunHeldFinishNotifications();
  engine::Task OnServerDisconnectedCoroutine();
  void InstallDisconnectCallback();
  // The server stream's listeners, the disconnect callbacks and the chat callback go (HidePage, and
  // UnInit for a page released without being hidden).
  void RemoveServerListeners();
  engine::Task Dispatch(ActionRoutine* routine);
  // The routines' common start and end (the action recorded, a wait taken / given back, the action
  // returned, touches restored, the clock released where asked, the finish check).
  void RoutineBegin(ActionRoutine* routine);
  void RoutineEnd(ActionRoutine* routine, const char* name, bool releaseClock, bool ack);
  engine::Task WaitOut(ActionRoutine* routine);
  engine::Task Process_BattleBegin(ActionRoutine* routine);
  // A raid return that finds the room still loading opens the battle itself.
  engine::Task RaidReconnectOpening();
  engine::Task Process_BattleComplete(ActionRoutine* routine);
  engine::Task Process_NextBattle(ActionRoutine* routine);
  engine::Task Process_CardActivated(ActionRoutine* routine);
  // With CanActivatedCardChange, the player's own re-selection of an activated card: another card
  // takes the command bar, or the active card is put aside. Neither returns an action nor asks for
  // the finish check.
  engine::Task Process_ActiveCardChange(ActionRoutine* routine, int deckIndex, int cardIndex);
  engine::Task Process_AcitveCardDeactive(ActionRoutine* routine);
  engine::Task RunCardChangeRoutine(ActionRoutine* routine, int deckIndex, int cardIndex);
  // A tap on an activated own card while no command is selected, in a battle that allows it:
  // queues the deactivation, the change or the activation; false when the tap is no such change.
  bool QueueActiveCardChange(UIBattle_Card& card);
  // An activated card's focus, unless auto battle is on: the camera moves to it (its time added to
  // the wait) and, for a card of the player's side, the mode panels dim unless the battle forbids
  // it.
  void FocusActivatedCard(const UIBattle_Card& card, WaitEventDelegate* wait);
  // Whether the activated card takes the automatic command (auto battle aside).
  bool IsAutomaticActivation(const UIBattle_Card& card) const;
  // A simulation's manual card on the enemy side: its deck becomes the player's, the other deck
  // turns, the last target type is seen from the new side and earlier target picks are dropped.
  void TurnBoardToward(UIBattle_Deck& deck);
  engine::Task Process_FireAttack(ActionRoutine* routine);
  engine::Task Process_FireDefense(ActionRoutine* routine);
  engine::Task Process_CastingSkill(ActionRoutine* routine);
  engine::Task Process_CastingEndSkill(ActionRoutine* routine);
  engine::Task Process_FireSkill(ActionRoutine* routine);
  // One side dies at once (a forced death, a phase change): the bars closed, marks and the
  // command dropped, the camera home, then the deck actions played out.
  engine::Task SubProcess_AllDead(WaitEventDelegate* wait, int deckIndex, eBattleAllDeadType type);
  engine::Task Process_BossAnnounce(ActionRoutine* routine);
  engine::Task Process_ChangePhase(ActionRoutine* routine);
  engine::Task Process_BattleEvent(ActionRoutine* routine);
  // The crack boss's phase data kept from the server stream, taken once.
  std::optional<_P_RaidGuildCrackBossBattleSyncData> TakeChangePhaseData();
  void StoreCrackBossPhase(std::uint8_t phase,
                           const std::optional<_P_RaidGuildCrackBossBattleSyncData>& sync);
  void SetupBattleCamera();
  // Every queued and current routine gives back its wait and its action, unplayed.
  void DropAllRoutines();
  // Plays the card actions a skill firing hits (the owner's, then each hit card's).
  void PlayFireSkillCardActions(const ActionRoutine& routine, UIBattle_Card& owner,
                                const std::vector<UIBattle_Card*>& hit, bool dynamic,
                                float textDelay);
  engine::Task Process_ForcedAllDead(ActionRoutine* routine);
  engine::Task Process_ResurrectionCard(ActionRoutine* routine);
  engine::Task Process_BattleRespawn(ActionRoutine* routine);
  engine::Task Process_BattleContinueCheck(ActionRoutine* routine);
  engine::Task Process_BattleFinished(ActionRoutine* routine);
  engine::Task Process_BattleStepReward(ActionRoutine* routine);
  // The soul tower's part of the step completion: the floor request, its drops, the next floor.
  engine::Task SoulTowerStep(ActionRoutine* routine);
  // After an own attack on the crack boss, the next queued hit drop from the target.
  engine::Task CrackBossHitDrop(const BattleAction& action, UIBattle_Card& target);
  // The mode's result request or popup once the finish has been presented.
  void BattleFinishedEndStep(bool isWin, bool customWin, bool stepFailed,
                             eBATTLE_FORCED_FINISHED_REASON reason);
  // The result request of the modes beyond the dungeons (PAGE_BattleEnd.cpp); false: none.
  bool ModeResultRequest(bool isWin, bool customWin, bool stepFailed,
                         eBATTLE_FORCED_FINISHED_REASON reason);
  int DefeatedEnemyCount() const;
  // Where the modes beyond the dungeons leave for; false: the common return.
  bool LeaveForMode(eBattleMode mode);
  // Clears the raid model and closes the raid connection.
  void LeaveRaidServer();
  void RetireBattle();
  // A won heavenial stage that ended by itself opens the map on the stage that comes next.
  void NextHeavenialStage(std::int32_t& dungeon, std::uint8_t& stage,
                          eDUNGEON_DIFFICULTY difficulty) const;
  // A battle set up while this page still shows its own (a restart from the result popup) does
  // not free the page's: the page keeps it until it is released.
  void KeepReplacedBattle();
  // The retry's way back: the battle page reloaded behind the relay page, its effects kept.
  void LoadRetryRelay();
  void OnWorldDungeonStartCallback(eWorldDungeonStageStartAckResult result);
  // One step of a routine; false when it has ended (or failed and was dropped).
  bool StepRoutine(ActionRoutine& routine);
  void DropFailedRoutine(ActionRoutine& routine);
  void ReportException(const std::string& text);
  bool PauseCanEnd() const;
  engine::GameObject* CallbackBattlePoolInstantiate(engine::GameObject* source);

  Battle* mBattle = nullptr;
  std::string _tmpLoadingParam;
  LoadEffectInfo mDefaultLoadEffects;
  std::vector<std::string> mLoadedEffectNames;
  bool mEffectCloneIgnore = false;
  bool mEffectDestroyIgnore = false;
  TargetCurveInfo mTargetCurveInfo;
  std::vector<engine::Ref<UIBattle_TargetCurve>> mTargetCurveList;
  std::map<int, std::vector<int>> tmp_ignore_dynamic_action_to_self;
  engine::Camera* mBattleCamera = nullptr;
  engine::Ref<WQ_CameraMove> mBattleCameraMover;
  engine::Ref<CameraBlur> mBattleCameraBlur;
  // The options of the skill effect playing (the effect player keeps a pointer to them).
  std::shared_ptr<CLEffectCallbackProperty> mSkillEffectProperty;
  std::shared_ptr<CLEffectCallbackProperty> mAttackEffectProperty;
  float CAMERA_MOVE_RATIO = 0.2f;
  float CAMERA_CARD_ZOOMIN = 0.05f;
  int mBossSceneNumber = 0;
  engine::Ref<UI_CardLarge> mBossSceneCard;
  std::string mBossSceneEffect_Start;
  std::string mBossSceneEffect_End;
  bool mWaitingBattleEventPacket = false;
  std::shared_ptr<G2C_BattleEventRewardGetAck> mEventRewardPacket;
  KVL::DateTime mWaitingPacketSendTime = KVL::DateTime::MinValue();
  int mPostInitStep = -1;

  bool mBattleBegin = false;
  bool mTimePause = false;
  bool mActionPause = false;
  bool mIsPause = false;
  bool mBackgroundClickEnable = false;
  bool mBattleClickEnable = true;
  bool mCardSelectEnable = false;
  bool mTargetCardSelectEnable = false;
  bool mCommandSelectEnable = false;
  bool mIsCurrentAutoBattle = false;
  bool mIsCurrentAutoFirstSkillBattle = true;
  int mCurrentBattleSpeedIdx = 0;
  UIBattle_Card* mActiveCard = nullptr;
  UIBattle_Command* mSelectedCommand = nullptr;
  UIBattle_Card* mTargetedCard = nullptr;
  UIBattle_Card* mPrevTargetedCard = nullptr;
  UIBattle_Card* mEnemyTargetedCard = nullptr;
  UIBattle_Card* mPrevEnemyTargetedCard = nullptr;
  eSKILL_TARGET_TYPE mLastTargetType = eSKILL_TARGET_TYPE::None;
  bool mTargetedCardAll = false;
  bool mPendingAutoFire = false;
  eBattlePauseMenuType mPauseExitType = eBattlePauseMenuType::Continue;
  // The step answer the completion routine waits for (shared with its one-shot handler).
  std::shared_ptr<WaitEventDelegate> mWaitForStageStepNetwork;
  std::shared_ptr<G2C_WorldDungeonStageStepAck> mStepDropPacket;
  std::shared_ptr<G2C_SoulTowerNextFloorAck> mSoulTowerStepPacket;
  bool mBattleStepRewardWaiting = false;
  std::shared_ptr<CS2C_RaidBattleFinishedNotify> mBattleStepRewardNotifyPacket;
  bool tmpSBBattleActionNotifyWaiting = false;
  float tmp_one_seconds = 0;
  bool mServerBattlePlayerExit = false;
  float mSyncDataTimeout = 0;
  void SendDuel2Sync();
  bool mBattleFinishedRun = false;
  std::shared_ptr<ServerStream> mServer;

  // Pools and routines live per load (a template copy shares none).
  std::shared_ptr<Runtime> mRuntime;
};
