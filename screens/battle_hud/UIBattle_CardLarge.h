#pragma once
// UIBattle_CardLarge: the large front view of a battle card, shown while a skill scene places the
// card in front of the decks. It mirrors the small widget's HP, maximum and shield, holds its own
// copies of the card's buff icons (the newest first) and flies between the card and a front slot.
// It has no monitors or timers of its own: the card widget drives it.
//
// While the view waits at the deck, unseen, its icons' ticks are gathered and played as one tick
// of their sum when it shows, when an icon comes or goes, when the icons are read, or when the
// freeze or the held buff changes: a run of ticks under the same conditions ends where one tick
// of their total time ends.
#include <cstdint>
#include <vector>

#include "battle/engine/Buff.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/YarrowShader.h"
#include "ui/UI_CardLarge.h"

class BattleHudHost;
class FlitterMiniContainer;
class TweenTilt;
class UIBattle_Buff;
class UIBattle_Card;
class WaitEventDelegate;

class UIBattle_CardLarge : public engine::Behaviour, public IYarrowShaderObject {
  ENGINE_COMPONENT(UIBattle_CardLarge, engine::Behaviour)

 public:
  static constexpr float kEnemyScale = 0.7f;
  static constexpr float kOwnScale = 0.95f;

  engine::Ref<UIWidget> m_CardLargeRoot;
  engine::Ref<UIProgressBar> m_HPGauge;
  engine::Ref<UILabel> m_HPText;
  engine::Ref<UISprite> m_HPFrame;
  engine::Ref<UIProgressBar> m_ShieldGauge;
  engine::Ref<UIGrid> m_BuffGrid;
  engine::Ref<engine::GameObject> m_LeftBuffPosition;
  engine::Ref<engine::GameObject> m_RightBuffPosition;
  engine::Ref<UISprite> m_HPGaugeLight;
  engine::Ref<engine::GameObject> m_CardLargeParent;  // where the card image is made
  engine::Ref<UISpriteMulti> m_HPGaugeSprite;
  engine::Ref<UISpriteMulti> m_HPGaugeThumb;
  engine::Ref<UISpriteMulti> m_ShieldGaugeSprite;
  engine::Ref<UISpriteMulti> m_ShieldGaugeThumb;
  engine::Ref<FlitterMiniContainer> m_Tween;  // "move_battle" and "move_deck"
  ENGINE_OPTIONAL_REFS(m_CardLargeRoot, m_HPGauge, m_HPText, m_HPFrame, m_ShieldGauge, m_BuffGrid,
                       m_LeftBuffPosition, m_RightBuffPosition, m_HPGaugeLight, m_CardLargeParent,
                       m_HPGaugeSprite, m_HPGaugeThumb, m_ShieldGaugeSprite, m_ShieldGaugeThumb,
                       m_Tween, mCardLarge, mTilt)

  void Init(BattleHudHost& page, UIBattle_Card& card, bool isEnemy);
  void UnInit();

  // ---- values (fractions of the HP maximum) ----
  void UpdateHP(int hp, float fraction);
  void UpdateHPMax(int max);
  void UpdateShield(int shield, float fraction);
  void UpdateHPText();

  // ---- buff icons ----
  void AddBuff(UIBattle_Buff& icon);
  // Each icon of the buff leaves (fading out when the card is shown large).
  void RemoveBuff(std::int32_t id, Buff::eRemoveType type, WaitEventDelegate* wait,
                  bool cardShownLarge);
  void OnRemoveBuffFinished(UIBattle_Buff& icon);
  void ClearAll();
  // Every icon leaves at once; death adds nothing to the wait.
  void SetDead(WaitEventDelegate* wait, bool cardShownLarge);
  // The grid's order: the icon added last first.
  static bool SortBuff(const engine::Transform& a, const engine::Transform& b);
  // heldBuffId: UIBattle_Buff::HeldBuffId of the owner's card.
  void Tick(float deltaTime, bool frozen, std::int32_t heldBuffId);
  // The icons with every gathered tick played.
  const std::vector<engine::Ref<UIBattle_Buff>>& BuffList() {
    CatchUp();
    return mBuffList;
  }

  // ---- placement and moves ----
  void SetFrontPosition(const engine::Transform& front, bool posRight, bool isSingle);
  // How the view stands at a front slot: turned and its buffs on the left in the right slot, and
  // the enemy side's card smaller.
  void SetFrontSide(bool posRight, bool isSingle);
  void SetDeckPosition(const engine::Vector3& position) { mMoveTweenPosition = position; }
  void MoveToBattle(WaitEventDelegate* wait);
  void MoveToDeck(WaitEventDelegate* wait);
  void OnMoveToBattleAnimFinished();
  void OnMoveToDeckAnimFinished();
  // Plays a sequence of the tween container; the wait waits for its end.
  void PlayTween(std::string_view name, WaitEventDelegate* wait);
  // The card picture's effect widgets; none without a picture.
  std::vector<UIWidget*> CollectShaderWidgets() override;

  UIBattle_Card* Card() const { return mCard; }
  // The card image, owned from Init to UnInit; none without a parent or a card.
  UI_CardLarge* CardLarge() const { return mCardLarge.get(); }
  bool IsEnemy() const { return mIsEnemy; }
  bool IsMirrored() const { return mMirrored; }
  const engine::Vector3& MoveTweenPosition() const { return mMoveTweenPosition; }

 private:
  BattleHudHost* mPage = nullptr;
  UIBattle_Card* mCard = nullptr;
  bool mIsEnemy = false;
  bool mMirrored = false;
  int mHP = 0;
  int mHPMax = 0;
  int mShield = 0;
  void ReleaseCardImage();
  // Plays the gathered ticks.
  void CatchUp();

  std::vector<engine::Ref<UIBattle_Buff>> mBuffList;
  // From Init until a move to the front, and again once back at the deck.
  bool mAtDeck = true;
  float mGatheredTime = 0;
  bool mGatheredFrozen = false;
  std::int32_t mGatheredHeldBuffId = 0;
  engine::Vector3 mMoveTweenPosition{};
  engine::Ref<UI_CardLarge> mCardLarge;
  engine::Ref<TweenTilt> mTilt;
};
