#pragma once
// UIBattle_Card: the widget of one battle card on a deck. It shows the card picture
// (UI_CardMiddle), the HP gauge with its text and light, the shield gauge, the active-time gauge
// with its seconds, the casting icon, buff icons, the targeting frame, arrows and alarm, and plays
// the card actions the simulation leaves on the card; its large view (UIBattle_CardLarge) mirrors
// it at the front.
//
// HP, HP maximum and shield are never written to the gauges directly: the widget keeps targets
// (mLast*) that three value monitors move the shown values (mCurr*) to over MONITOR_UPDATE_TIME;
// the shield animates first and holds the HP animation until it has finished.
//
// Files: UIBattle_Card.cpp (build, HP, gauges, activation, casting, targeting, marks),
// UIBattle_CardActions.cpp (card actions and buff icons), UIBattle_CardMoves.cpp (spawn, moves,
// death, resurrection, take-down, server states).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/Buff.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/YarrowShader.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "net/messages/CardAction.h"
#include "net/messages/Enums.h"
#include "screens/battle_hud/UIBattle_Buff.h"
#include "screens/battle_hud/UIBattle_Talk.h"

class ActiveSkillBase;
class BattleHudHost;
class Card;
class FlitterMiniContainer;
class SkillBase;
class TweenShader;
class TweenTilt;
class TweenRotation;
class TweenPosition;
class TweenScale;
class UIBattle_CardLarge;
class UIBattle_Deck;
class UIDisable;
class UIIcon;
class UI_CardMiddle;
class UIGrid;
class WaitEventDelegate;
struct CS_CardBattleSync;
struct CS_CardBattleSyncClient;
struct CS_CardBuffSyncClient;
namespace engine {
class Animation;
}

// The card actions of one dynamic skill index, held until its presentation plays them.
struct CardActionBySkillIdxContainer {
  int skill_idx = 0;
  std::vector<std::unique_ptr<CardAction>> card_action_list;
};

class UIBattle_Card : public engine::Behaviour, public IYarrowShaderObject {
  ENGINE_COMPONENT(UIBattle_Card, engine::Behaviour)

 public:
  static constexpr float kSelfEffectScale = 0.38f;
  static constexpr float kEnemyEffectScale = 0.28f;
  static constexpr float m_SpaceSelected = 20.0f;
  static constexpr float CARD_DEAD_FX_DURATION = 1.2f;
  static constexpr float CARD_RESURRECTION_FX_DURATION = 2.0f;
  static constexpr int CARD_SHADER_GRAYSCALE_FX_GID = 1;
  static constexpr int CARD_SHADER_FX_GID = 2;
  // The shaders of the death and resurrection looks.
  static constexpr const char* kGrayScaleShader = "YarrowAddon/GrayScale";
  static constexpr const char* kDestroyShader = "YarrowAddon/CardDestroy";
  static constexpr const char* kBurningShader = "YarrowAddon/CardBurning";
  // The active-time gauge's place under the HP gauge, and its place when the HP gauge is hidden.
  static constexpr float kActiveGaugeBelowHP = -28.0f;

  // ---- template settings ----
  engine::Ref<UIWidget> m_CardRoot;  // the card image root: hidden until the card spawns
  engine::Ref<engine::GameObject> m_CardMiddleParent;  // where the card picture is made
  engine::Ref<FlitterMiniContainer> m_TweenContainer;  // "move_battle" and "move_deck"
  engine::Ref<UIWidget> m_GaugesRoot;
  engine::Ref<UIProgressBar> m_HPGauge;
  engine::Ref<UISpriteMulti> m_HPGaugeSprite;
  engine::Ref<UISpriteMulti> m_HPGaugeThumb;
  engine::Ref<UILabel> m_HPText;
  engine::Ref<UISprite> m_HPLight;
  engine::Ref<UIProgressBar> m_ShieldGauge;
  engine::Ref<UISpriteMulti> m_ShieldGaugeSprite;
  engine::Ref<UISpriteMulti> m_ShieldGaugeThumb;
  engine::Ref<UIProgressBar> m_ActiveGauge;
  engine::Ref<UISpriteMulti> m_ActiveGaugeForeground;
  engine::Ref<UISpriteMulti> m_ActiveGaugeThumb;
  engine::Ref<UILabel> m_ActiveSecText;
  engine::Ref<UISprite> m_ActiveSprite;
  engine::Ref<UISprite> m_CastingIcon;
  engine::Ref<TweenRotation> m_CastingIconTween;
  engine::Ref<UIGrid> m_BuffGrid;
  engine::Ref<engine::GameObject> m_BuffEffectGrid;
  engine::Ref<UIDisable> m_Disabler;
  engine::Ref<engine::Transform> m_RewardPosition;
  engine::Ref<UISprite> m_FocusMark;  // marks the card the card info window shows
  engine::Ref<TweenPosition> m_FocusMarkTween;
  engine::Ref<UIBattle_Talk> m_Talk;  // the raid players' chat lines over the card
  engine::Ref<UISpriteMulti> m_TargetingFrame;
  engine::Ref<engine::Animation> m_TargetingAnim;
  std::vector<engine::Ref<UISpriteMulti>> m_TargetingArrows;  // four
  engine::Ref<UISprite> m_TargetingAlarm;
  engine::Ref<engine::Animation> m_TargetingAlarmAnim;
  engine::Ref<UISprite> m_SupportIcon;
  engine::Ref<UISprite> m_BossIcon;
  engine::Ref<UISprite> m_NetworkStateIcon;  // a raid player's connection
  engine::Ref<UILabel> m_PlayerName;
  engine::Ref<UIIcon> m_BadgeIcon;
  engine::Ref<UITable> m_NameTable;
  engine::Color m_ShieldTextColor{0.4f, 0.8f, 1.0f, 1.0f};
  ENGINE_REFS(m_CardRoot, m_HPGauge, m_HPText, m_ShieldGauge, m_ActiveGauge, m_ActiveSecText)
  ENGINE_OPTIONAL_REFS(m_CardMiddleParent, m_TweenContainer, m_GaugesRoot, m_HPGaugeSprite,
                       m_HPGaugeThumb, m_HPLight, m_ShieldGaugeSprite, m_ShieldGaugeThumb,
                       m_ActiveGaugeForeground, m_ActiveGaugeThumb, m_ActiveSprite, m_CastingIcon,
                       m_CastingIconTween, m_BuffGrid, m_BuffEffectGrid, m_Disabler,
                       m_RewardPosition, m_FocusMark, m_FocusMarkTween, m_Talk, m_TargetingFrame,
                       m_TargetingAnim, m_TargetingArrows, m_TargetingAlarm, m_TargetingAlarmAnim,
                       m_SupportIcon, m_BossIcon, m_NetworkStateIcon, m_PlayerName, m_BadgeIcon,
                       m_NameTable, mCardMiddle, m_HPLargeGaugeLight, mTilt, mSelectTween,
                       mTargetTween, mCardShaderGrayScaleFX, mCardShaderGrayScaleFXLarge)
  ENGINE_METHODS(OnCardClicked, Tooltip_PreDraw, Tooltip_DrawAdvance, PlayCardEnterEffect)

  // Listeners a mode panel may set.
  std::function<void(int hp, int hpMax, int shield, bool percent)> OnHPChangeCallback;
  std::function<void(float effectTime)> OnHPEffectCallback;
  std::function<void(float gauge, bool casting)> OnActiveTimeChangeCallback;
  std::function<void(bool active)> OnActiveTimeActiveCallback;

  // ---- build and show ----
  void Init(Card& card, UIBattle_Deck& deck, BattleHudHost& page, UIBattle_CardLarge* large);
  void Begin(WaitEventDelegate* wait);
  // Shows the card: the image fades in after index x 0.15 s (+0.4 s for supporters and event
  // monsters) when an effect is asked for; the gauges jump to the card's values.
  void Spawn(WaitEventDelegate* wait, bool playEffect);
  void Respawn(WaitEventDelegate* wait, bool playEffect);
  // The enter effect, invoked by name once the spawn delay has passed.
  void PlayCardEnterEffect();
  // The delay before the card of that type at that deck index appears.
  static float SpawnDelay(int index, eBATTLE_CARD_TYPE type);
  void SetDead(WaitEventDelegate* wait, eBattleAllDeadType deadType = eBattleAllDeadType::None);
  void SetResurrection(WaitEventDelegate* wait);
  // The leave of a beaten deck: the card fades out with its destroy effect.
  void DestroyCard(WaitEventDelegate* wait, eBattleMode mode);
  // Every buff removed, the casting ended, the card unmarked (the battle's end).
  void ClearAll(WaitEventDelegate* wait);
  void HideAll(bool hide, bool alsoLarge);
  void ReleaseAll();
  // Takes the widget down: buffs back to the pools, the picture released, the card forgotten.
  void UnInit();
  // The already-dead look at spawn, and the end of a destroy look.
  void SetCardDeadFX();
  void OnCardDeadDestroyFXFinished();
  void OnCardResurrectionDestroyFXFinished();
  // Empty hooks of the deck's death and resurrection notices.
  void OnDead(Card* /*card*/) {}
  void OnResurrection(Card* /*card*/) {}

  const engine::Vector3& MoveTweenPosition() const { return mMoveTweenPosition; }

  // ---- HP, shield and gauges ----
  // Sets the HP target. With a delay above 0 the change applies after it (a later call cancels a
  // pending one). In damage mode `hp` is a signed change taken from the shield first.
  void SetHpMonitor(int hp, int shield, bool damageMode, float delay, bool showEffect);
  void UpdateHP(int value, JQNumericMonitoringType state);
  void UpdateHPMax(int value, JQNumericMonitoringType state);
  void UpdateShield(int value, JQNumericMonitoringType state);
  void UpdateActiveTimeGauge(bool forcedDead);
  void PlayActivation(bool activated);
  void ActiveSkillCasting(ActiveSkillBase* skill, bool cancelled, WaitEventDelegate* wait);

  // ---- selection and targeting ----
  void SetSelected(bool selected);
  void SetTarget(bool targeted);
  void EnableTargetSelection(bool enable, UIBattle_Card* owner, const SkillBase* skill);
  // Whether the owner's skill may pick this card (the skill's side rule is the owner's); without a
  // skill, whether the card can be aimed at at all.
  bool CanTargeting(const SkillBase* skill, const UIBattle_Card* owner) const;
  bool HasSkillConditionState(const SkillBase* skill) const;
  void OnCardClicked();
  // A held card opens the card info window; the release's click then only clears the mark.
  void Tooltip_PreDraw();
  void Tooltip_DrawAdvance(int type);
  // The marker effect of a card state with its count, after `delay`; answers when it lands.
  float PlayMarkEffect(eCARD_STATE_TYPE markState, int count, float delay);

  // ---- buffs ----
  void AddBuff(std::int32_t id, std::int32_t damageFlags, eFUNCTION_TYPE function,
               eSKILL_BUFF_TYPE type, float duration, float remain, float value,
               WaitEventDelegate* wait);
  void RemoveBuff(std::int32_t id, WaitEventDelegate* wait,
                  Buff::eRemoveType removeType = Buff::eRemoveType::None);
  void ClearBuff();
  // A server's client-side buff record, shown as its icons.
  void SyncClient_AddBuff(const CS_CardBuffSyncClient& buff);
  const std::vector<engine::Ref<UIBattle_Buff>>& UIBuffList() const { return mUIBuffList; }
  const std::vector<PlayingBuffEffectReference>& PlayingBuffEffects() const {
    return mPlayingBuffEffects;
  }
  const std::vector<engine::Ref<UIBattle_BuffEffect>>& BuffEffects() const { return mBuffEffects; }
  // The shared effect of an icon (a process play or the emitter's play); answers its duration.
  float PlayBuffEffect(UIBattle_Buff& icon, bool process, std::string_view emitter,
                       bool ignoreReferenceCheck);
  void StopBuffEffect(UIBattle_Buff& icon, bool forced);
  // A counting buff's effect widget's plays and halt, on the widget.
  float PlayBuffEffectOn(UIBattle_BuffEffect& effect, std::string_view emitter);
  void HaltBuffEffect(UIBattle_BuffEffect& effect);
  // A removed icon's end (small grid): back to the pool, the grid laid out.
  void OnRemoveBuffFinished(UIBattle_Buff& icon);

  // ---- card actions ----
  void DoCardActions(WaitEventDelegate* wait);
  // Plays a list (the card's own or a skill's); answers the text delay reached.
  float DoCardActions(std::vector<std::unique_ptr<CardAction>>& list, WaitEventDelegate* wait,
                      bool bySkill, float textDelay);
  void DoCardActionsBySkill(int skillIdx, WaitEventDelegate* wait, float textDelay);
  void DoPostCardActions(WaitEventDelegate* wait);
  void DoFinishCardActions(WaitEventDelegate* wait);
  std::size_t PostActionCount() const { return Lists().post.size(); }
  std::size_t FinishActionCount() const { return Lists().finish.size(); }
  const std::vector<CardActionBySkillIdxContainer>& BySkillContainers() const {
    return Lists().bySkill;
  }

  // ---- moves between the deck and the battle front (UIBattle_CardMoves.cpp) ----
  // The point the next move goes to: a front slot (world position) or back.
  void SetFrontPosition(const engine::Transform& front, bool right, bool single);
  void SetDeckPosition(const engine::Vector3& position);
  // The card flies to the front and shows large until MoveToDeck.
  void MoveToBattle(WaitEventDelegate* wait);
  void MoveToDeck(WaitEventDelegate* wait);
  void OnMoveToBattleAnimFinished();
  void OnMoveToDeckAnimFinished();
  // Greyed while another card's skill plays.
  void SetDisable(bool disable);
  bool IsDisabled() const { return mDisabled; }
  // While the card info window is open the card it shows is marked and every other card greyed;
  // `closed` (the window closing) brings every card back.
  void CardInfoFocused(bool focused, bool closed);
  bool IsCardInfoGreyed() const { return mCardMiddleDisabled; }
  bool IsCardInfoMarked() const { return m_FocusMark && m_FocusMark->alpha() > 0.0f; }
  UIBattle_Talk* Talk() const { return m_Talk.get(); }
  // The connection mark of the raid player who brought the card.
  void SetNetworkState(bool online);
  bool FrontRight() const { return mFrontRight; }

  // The card's automatic choice: its command, its skill and the target widgets.
  eCOMMAND_TYPE FindAI_Fire(SkillBase*& skill, std::vector<UIBattle_Card*>& targets) const;
  // A server's card state: HP, skills, active time, defence, buffs and functions.
  void Sync_CardInfo(const CS_CardBattleSync& sync,
                     const std::vector<CS_CardBuffSyncClient>* clientBuffs);
  void SyncClient_CardInfo(const CS_CardBattleSyncClient& sync);

  // The picture's effect widgets: where the grey and destroy looks land.
  std::vector<UIWidget*> CollectShaderWidgets() override;
  void MarkParentAsChanged();

  // Each frame from the deck.
  void Tick(float deltaTime);
  void LateUpdate() override;

  // ---- reads ----
  Card* GetCard() const { return mCard; }
  int CardIndex() const;
  UIBattle_Deck* Battle_Deck() const { return mBattleDeck; }
  UI_CardMiddle* CardMiddle() const;
  UIBattle_CardLarge* CardLarge() const { return m_CardLarge; }
  BattleHudHost* PageBattle() const { return mPageBattle; }
  bool IsCardLarge() const { return mCardIsLarge; }
  void SetCardLarge(bool large) { mCardIsLarge = large; }
  bool MarkHPPercent() const { return mMarkHPPercent; }
  bool TargetSelectionEnabled() const { return mTargetSelectionEnabled; }
  bool IsTargeted() const { return mTargeted; }
  bool IsSelected() const { return mSelected; }
  bool IsActivated() const { return mActivated; }
  bool BattleTextWaiting() const { return mBattleTextWaiting; }
  bool UIBuffChanged() const { return mUIBuffChanged; }
  void ClearUIBuffChanged() { mUIBuffChanged = false; }
  float CardEffectScale() const { return mCardEffectScale * mCardCustomScale; }
  // When the activation effect last played ends, on the real-time clock since start-up.
  float CardActiveEffectEndTime() const { return mActiveEffectEndTime; }
  // Seconds the activation burst still runs on the real-time clock; 0 once it has ended.
  float ActiveEffectTimeLeft() const;
  engine::Vector3 WorldPosition() const;
  // Where the card's reward drops start.
  engine::Vector3 RewardPosition() const;
  bool HPMonitorCheck() const { return mHPMonitorCheck; }
  void SetHPMonitorCheck(bool check) { mHPMonitorCheck = check; }
  float CardCustomScale() const { return mCardCustomScale; }
  void SetCardCustomScale(float scale) { mCardCustomScale = scale; }
  // Targets and shown values of the monitors.
  int LastHP() const { return mLastHPMonitorValue; }
  int LastHPMax() const { return mLastHPMaxMonitorValue; }
  int LastShield() const { return mLastShieldMonitorValue; }
  int CurrHP() const { return mCurrHPMonitorValue; }
  int CurrHPMax() const { return mCurrHPMaxMonitorValue; }
  int CurrShield() const { return mCurrShieldMonitorValue; }
  // The kept clones: the activation's "Finish", the casting's "Finish" and the idle card effect.
  const std::string& ActiveEffectEmitter() const { return mActiveEffectEmitter; }
  const std::string& SkillCastingEffectEmitter() const { return mSkillCastingEffectEmitter; }
  const std::string& CardEffectEmitterName() const { return mCardEffectEmitterName; }
  TweenShader* CardShaderGrayScaleFX() const;

 private:
  struct ActionLists {
    std::vector<std::unique_ptr<CardAction>> post;
    std::vector<std::unique_ptr<CardAction>> finish;
    std::vector<CardActionBySkillIdxContainer> bySkill;
  };
  ActionLists& Lists();
  const ActionLists& Lists() const;

  void ApplyHpMonitor(int hp, int shield, bool damageMode, bool showEffect);
  engine::Task DelayedHpMonitor(int hp, int shield, bool damageMode, bool showEffect, float delay,
                                std::uint32_t generation);
  void UpdateHPText();
  void LayoutGauges();
  // One action played, then handed back to the card.
  float CardActionProcess(std::unique_ptr<CardAction> action, WaitEventDelegate* wait,
                          float textDelay);
  float ShowText(const CardAction& action, WaitEventDelegate* wait, float textDelay);
  void PushAction(std::unique_ptr<CardAction> action);
  void AddIcon(std::int32_t id, std::int32_t damageFlags, eFUNCTION_TYPE function,
               eSKILL_BUFF_TYPE type, float duration, float remain, float value,
               WaitEventDelegate* wait, bool clientCopy);
  void ReleaseBuffEffect(UIBattle_BuffEffect& effect);
  bool IsServerRun() const;
  // The picture's (or the large view's picture's) effect widgets, for a shader tween.
  std::vector<UIWidget*> SmallFXWidgets();
  std::vector<UIWidget*> LargeFXWidgets();
  UIWidget* SmallFXTexture();
  UIWidget* LargeFXTexture();
  void PlayIdleEffects(bool keep);
  void HaltIdleEffects();

  // Everything the three monitors read. While they rest and none of it changed since their last
  // update, another update would find nothing to do, so the frame leaves them be.
  struct MonitorInputs {
    int hpMax = 0;
    int shield = 0;
    int hp = 0;
    bool check = false;
    bool hpWaitsShield = false;
    bool shieldWaitsHP = false;
    bool operator==(const MonitorInputs&) const = default;
  };
  MonitorInputs CurrentMonitorInputs() const;

  // What every frame reads (the tick, the active-time gauge, the late update) stands together,
  // so that a frame of many cards touches few cache lines of each.
  Card* mCard = nullptr;
  UIBattle_CardLarge* m_CardLarge = nullptr;
  std::vector<engine::Ref<UIBattle_Buff>> mUIBuffList;
  // The tenths of a second the active-time text shows (-1: none yet), and the bar's value.
  long mShownActiveTenths = -1;
  float mShownActiveGauge = 0;
  float mHPLightTime = 0;
  float mHPLargeLightTime = 0;
  int mLastHPMonitorValue = 0;
  int mLastHPMaxMonitorValue = 0;
  int mLastShieldMonitorValue = 0;
  bool mHPMonitorCheck = false;
  bool mHPWaitShieldMonitor = false;
  bool mShieldWaitHPMonitor = false;
  bool mMonitorResting = false;
  MonitorInputs mRestingMonitorInputs;
  // Monitors and action lists are made per battle card (a template copy shares none).
  std::shared_ptr<JQNumericMonitoringManager> mMonitor;

  bool mMarkHPPercent = false;
  int mCurrHPMonitorValue = 0;
  int mCurrHPMaxMonitorValue = 0;
  int mCurrShieldMonitorValue = 0;
  std::uint32_t mSetHPGeneration = 0;  // a newer set cancels a delayed one
  JQNumericMonitoringInt* mHPMonitor = nullptr;
  JQNumericMonitoringInt* mHPMaxMonitor = nullptr;
  JQNumericMonitoringInt* mShieldMonitor = nullptr;
  std::shared_ptr<ActionLists> mLists;

  UIBattle_Deck* mBattleDeck = nullptr;
  BattleHudHost* mPageBattle = nullptr;
  bool mTooltipDrawn = false;
  engine::Ref<UI_CardMiddle> mCardMiddle;
  engine::Ref<UISprite> m_HPLargeGaugeLight;  // the large view's HP light
  engine::Ref<TweenTilt> mTilt;
  engine::Ref<TweenPosition> mSelectTween;
  engine::Ref<TweenScale> mTargetTween;
  engine::Ref<TweenShader> mCardShaderGrayScaleFX;
  engine::Ref<TweenShader> mCardShaderGrayScaleFXLarge;

  bool mTargetSelectionEnabled = false;
  bool mTargeted = false;
  bool mSelected = false;
  bool mActivated = false;
  bool mCardIsLarge = false;
  bool mCardMiddleDisabled = false;
  float mCardFocusedIconAlpha = 0.0f;
  bool mBattleTextWaiting = false;
  bool mUIBuffChanged = false;
  float mCardEffectScale = kSelfEffectScale;
  float mCardCustomScale = 1.0f;
  // The activation's kept "Finish" clone, halted when the card is deactivated.
  std::string mActiveEffectName;
  std::string mActiveEffectEmitter;
  float mActiveEffectEndTime = 0.0f;
  // The casting's kept "Finish" clone, stopped when the casting ends.
  std::string mSkillCastingEffectName;
  std::string mSkillCastingEffectEmitter;
  // The kept clone of the idle effect (the battle's specific card effect or the card's own).
  std::string mCardEffectEmitterName;
  std::string mCardEffectName;
  const ActiveSkillBase* mCastingSkill = nullptr;
  std::uint64_t mBuffSortCounter = 0;
  std::vector<PlayingBuffEffectReference> mPlayingBuffEffects;
  std::vector<engine::Ref<UIBattle_BuffEffect>> mBuffEffects;
  engine::Vector3 mMoveTweenPosition{};
  bool mFrontRight = false;
  bool mDisabled = false;
};
