#pragma once
// UIBattle_Card: the widget of one battle card on a deck. It shows the card image, the HP gauge
// with its text, the shield gauge, the active-time gauge with its seconds, buff icons and the
// targeting marks, and plays the card actions the simulation leaves on the card.
//
// HP, HP maximum and shield are never written to the gauges directly: the widget keeps targets
// (mLast*) that three value monitors move the shown values (mCurr*) to over MONITOR_UPDATE_TIME;
// the shield animates first and holds the HP animation until it has finished.
//
// Card actions (UIBattle_CardActions.cpp): a list is sorted into actions played at once, actions
// after the step (post), actions at its end (finish) and actions of dynamic skills, kept per skill
// index until the skill's presentation asks for them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "net/messages/CardAction.h"
#include "net/messages/Enums.h"
#include "screens/battle_hud/UIBattle_Buff.h"
#include "screens/battle_hud/UIBattle_Talk.h"

class ActiveSkillBase;
class BattleHudHost;
class Card;
class SkillBase;
class UIBattle_CardLarge;
class UIBattle_Deck;
class WaitEventDelegate;

// The card actions of one dynamic skill index, held until its presentation plays them.
struct CardActionBySkillIdxContainer {
  int skill_idx = 0;
  std::vector<std::unique_ptr<CardAction>> card_action_list;
};

class UIBattle_Card : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Card, engine::Behaviour)

 public:
  static constexpr float kSelfEffectScale = 0.38f;
  static constexpr float kEnemyEffectScale = 0.28f;
  static constexpr float m_SpaceSelected = 20.0f;
  static constexpr float CARD_DEAD_FX_DURATION = 1.2f;
  static constexpr float CARD_RESURRECTION_FX_DURATION = 2.0f;

  // ---- template settings ----
  engine::Ref<UIWidget> m_CardRoot;  // the card image root: hidden until the card spawns
  engine::Ref<UIProgressBar> m_HPGauge;
  engine::Ref<UILabel> m_HPText;
  engine::Ref<UISprite> m_HPLight;
  engine::Ref<UIProgressBar> m_ShieldGauge;
  engine::Ref<UIProgressBar> m_ActiveGauge;
  engine::Ref<UILabel> m_ActiveSecText;
  engine::Ref<UISprite> m_ActiveSprite;
  engine::Ref<UISprite> m_CastingIcon;
  engine::Ref<UISprite> m_TargetingFrame;
  engine::Ref<engine::GameObject> m_BuffGrid;
  engine::Ref<engine::GameObject> m_BuffEffectGrid;
  engine::Ref<UISprite> m_FocusMark;    // marks the card the card info window shows
  engine::Ref<UISprite> m_NetworkStateIcon;  // a raid player's connection
  engine::Ref<UIBattle_Talk> m_Talk;    // the raid players' chat lines over the card
  engine::Color m_ShieldTextColor{0.4f, 0.8f, 1.0f, 1.0f};
  ENGINE_REFS(m_CardRoot, m_HPGauge, m_HPText, m_ShieldGauge, m_ActiveGauge, m_ActiveSecText)
  ENGINE_OPTIONAL_REFS(m_HPLight, m_ActiveSprite, m_CastingIcon, m_TargetingFrame, m_BuffGrid,
                       m_BuffEffectGrid, m_FocusMark, m_NetworkStateIcon, m_Talk)
  ENGINE_METHODS(OnCardClicked, Tooltip_PreDraw, Tooltip_DrawAdvance)

  // Listeners a mode panel may set.
  std::function<void(int hp, int hpMax, int shield, bool percent)> OnHPChangeCallback;
  std::function<void(float gauge, bool casting)> OnActiveTimeChangeCallback;
  std::function<void(bool active)> OnActiveTimeActiveCallback;

  // ---- build and show ----
  void Init(Card& card, UIBattle_Deck& deck, BattleHudHost& page, UIBattle_CardLarge* large);
  void Begin(WaitEventDelegate* wait);
  // Shows the card: the image fades in after index x 0.15 s (+0.4 s for supporters and event
  // monsters) when an effect is asked for; the gauges jump to the card's values.
  void Spawn(WaitEventDelegate* wait, bool playEffect);
  // The delay before the card of that type at that deck index appears.
  static float SpawnDelay(int index, eBATTLE_CARD_TYPE type);
  void SetDead(WaitEventDelegate* wait);
  // The leave of a beaten deck: the card fades out with its destroy effect.
  void DestroyCard(WaitEventDelegate* wait, eBattleMode mode);
  // Takes the widget down: buffs back to the pools, the monitors dropped, the card forgotten.
  void UnInit();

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

  // ---- buffs ----
  void AddBuff(std::int32_t id, std::int32_t damageFlags, eFUNCTION_TYPE function,
               eSKILL_BUFF_TYPE type, float duration, float remain, float value,
               WaitEventDelegate* wait);
  void RemoveBuff(std::int32_t id, WaitEventDelegate* wait);
  void ClearBuff();
  const std::vector<engine::Ref<UIBattle_Buff>>& UIBuffList() const { return mUIBuffList; }
  const std::vector<PlayingBuffEffectReference>& PlayingBuffEffects() const {
    return mPlayingBuffEffects;
  }
  const std::vector<engine::Ref<UIBattle_BuffEffect>>& BuffEffects() const { return mBuffEffects; }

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
  static constexpr float kMoveSeconds = 0.25f;
  // The point the next move goes to: a front slot (local to the front's card parent) or back.
  void SetFrontPosition(const engine::Vector3& frontPosition, bool right, bool single);
  void SetDeckPosition(const engine::Vector3& position);
  // The large view moves to the front slot (the card shows large until MoveToDeck).
  void MoveToBattle(WaitEventDelegate* wait);
  void MoveToDeck(WaitEventDelegate* wait);
  // Greyed while another card's skill plays.
  void SetDisable(bool disable);
  bool IsDisabled() const { return mDisabled; }
  // While the card info window is open the card it shows is marked and every other card greyed;
  // `closed` (the window closing) brings every card back.
  void CardInfoFocused(bool focused, bool closed);
  bool IsCardInfoGreyed() const { return mCardInfoGreyed; }
  bool IsCardInfoMarked() const { return m_FocusMark && m_FocusMark->alpha() > 0.0f; }
  UIBattle_Talk* Talk() const { return m_Talk.get(); }
  // The connection mark of the raid player who brought the card.
  void SetNetworkState(bool online);
  bool FrontRight() const { return mFrontRight; }

  // Each frame from the deck.
  void Tick(float deltaTime);
  void LateUpdate() override;

  // ---- reads ----
  Card* GetCard() const { return mCard; }
  int CardIndex() const;
  UIBattle_Deck* Battle_Deck() const { return mBattleDeck; }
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
  engine::Vector3 RewardPosition() const { return WorldPosition(); }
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
  // One action played, then handed back to the card.
  float CardActionProcess(std::unique_ptr<CardAction> action, WaitEventDelegate* wait,
                          float textDelay);
  float ShowText(const CardAction& action, WaitEventDelegate* wait, float textDelay);
  void PushAction(std::unique_ptr<CardAction> action);
  void AddIcon(std::int32_t id, std::int32_t damageFlags, eFUNCTION_TYPE function,
               eSKILL_BUFF_TYPE type, float duration, float remain, float value);
  void PlaySharedEffect(UIBattle_Buff& icon);
  void StopSharedEffect(UIBattle_Buff& icon);
  void ReleaseIcon(UIBattle_Buff& icon);
  void ReleaseBuffEffect(UIBattle_BuffEffect& effect);
  bool IsServerRun() const;

  Card* mCard = nullptr;
  UIBattle_Deck* mBattleDeck = nullptr;
  BattleHudHost* mPageBattle = nullptr;
  bool mTooltipDrawn = false;
  UIBattle_CardLarge* m_CardLarge = nullptr;

  bool mMarkHPPercent = false;
  bool mHPMonitorCheck = false;
  int mLastHPMonitorValue = 0;
  int mLastHPMaxMonitorValue = 0;
  int mLastShieldMonitorValue = 0;
  int mCurrHPMonitorValue = 0;
  int mCurrHPMaxMonitorValue = 0;
  int mCurrShieldMonitorValue = 0;
  bool mHPWaitShieldMonitor = false;
  std::uint32_t mSetHPGeneration = 0;  // a newer set cancels a delayed one
  // Monitors and action lists are made per battle card (a template copy shares none).
  std::shared_ptr<JQNumericMonitoringManager> mMonitor;
  JQNumericMonitoringInt* mHPMonitor = nullptr;
  JQNumericMonitoringInt* mHPMaxMonitor = nullptr;
  JQNumericMonitoringInt* mShieldMonitor = nullptr;
  std::shared_ptr<ActionLists> mLists;

  bool mTargetSelectionEnabled = false;
  bool mTargeted = false;
  bool mSelected = false;
  bool mActivated = false;
  bool mCardIsLarge = false;
  bool mBattleTextWaiting = false;
  bool mUIBuffChanged = false;
  float mCardEffectScale = kSelfEffectScale;
  float mCardCustomScale = 1.0f;
  // The activation's kept "Finish" clone, halted when the card is deactivated.
  std::string mActiveEffectName;
  std::string mActiveEffectEmitter;
  float mActiveEffectEndTime = 0.0f;
  const ActiveSkillBase* mCastingSkill = nullptr;
  std::uint64_t mBuffSortCounter = 0;
  std::vector<engine::Ref<UIBattle_Buff>> mUIBuffList;
  std::vector<PlayingBuffEffectReference> mPlayingBuffEffects;
  std::vector<engine::Ref<UIBattle_BuffEffect>> mBuffEffects;
  float mHPLightTime = 0;
  engine::Vector3 mMoveTweenPosition{};
  bool mFrontRight = false;
  bool mDisabled = false;
  bool mCardInfoGreyed = false;
  void ApplyShade();
};
