#pragma once
// UIBattle_Deck: the widget of one side of a battle. It owns the side's card widgets, placed in
// slot parents under its grid in deck-index order, fans the page's frame tick and action phases out
// to them, marks the cards a manual attack or skill may target, and collects the effects its cards
// and skills need so that the page can load them first.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "net/messages/Enums.h"
#include "screens/battle_hud/LoadEffectInfo.h"

class BattleHudHost;
struct SC_RGCB_SYNC_BASE_DATA;
class Card;
class CardDeck;
class SkillBase;
class UIBattle_Card;
class WaitEventDelegate;

class UIBattle_Deck : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Deck, engine::Behaviour)

 public:
  // ---- template settings ----
  engine::Ref<UIGrid> m_Grid;
  ENGINE_REFS(m_Grid)

  void Init(float scale);
  void Setup(CardDeck* deck, BattleHudHost* page, bool isEnemy);
  void SetEnemyBattleDeck(UIBattle_Deck* other) { mEnemyDeck = other; }
  void AddBattleCard(UIBattle_Card* card);
  UIBattle_Card* GetCard(int index) const;
  // The card's next move goes back to its slot: the slot parent's world position.
  void SetDeckPosition(UIBattle_Card& card) const;
  // A card drawn uniformly with the battle's generator; none on an empty deck (nothing is drawn).
  UIBattle_Card* GetRandomCard() const;
  UIBattle_Card* GetBossCard(eBattleMode mode) const;
  bool HasSupportCard() const;
  std::vector<UIBattle_Card*> GetBattleCardList(const std::vector<Card*>& cards) const;

  void Tick(float deltaTime);
  void Begin(WaitEventDelegate* wait);
  // Every card fades out: the beaten deck leaves before the next one comes.
  void DestroyDeck(WaitEventDelegate* wait, eBattleMode mode);
  void Spawn(WaitEventDelegate* wait, bool playEffect);
  void Respawn(WaitEventDelegate* wait, bool playEffect);
  // The battle's end: every card's buffs removed and its marks cleared.
  void ClearAll(WaitEventDelegate* wait);
  void HideAll(bool hide);
  void ReleaseAll();
  void DoCardActions(WaitEventDelegate* wait);
  void DoPostCardActions(WaitEventDelegate* wait);
  void DoFinishCardActions(WaitEventDelegate* wait);
  void OnDead(Card* card);
  void OnResurrection(Card* card);
  void DeactiveAll();
  void SetHPMonitorCheck(bool check);
  void SetHPChangeCallback(std::function<void(std::int32_t, std::int32_t)> callback) {
    mHPChangeCallback = std::move(callback);
  }
  void OnCardHPChange();
  // The crack boss server's HP for one card of this deck: the card at the record's index, when it
  // is the record's card, takes the HP (and dies of it); the boss's also goes into the guild's boss
  // state.
  void ApplyRGCBCardSync(std::uint8_t targetPhase, const SC_RGCB_SYNC_BASE_DATA* record);
  // A raid player's chat line, shown literally in the bubble of the first card that player brought.
  void OnBattleChat(const std::string& sender, const std::string& text);

  // Marks the cards the owner may target for the target type; answers the preselected card.
  UIBattle_Card* TargetSelectionActive(eSKILL_TARGET_TYPE type, UIBattle_Card* owner,
                                       const SkillBase* skill, UIBattle_Card* lastTargeted);
  bool HasSkillConditionState(const SkillBase* skill, UIBattle_Card* owner) const;
  const LoadEffectInfo& CollectEffectInfo();

  // Card widgets back to the page's pool (their large views to the front layer's), the deck
  // forgotten; UnInit destroys the slot parents.
  void UnSet();
  void UnInit();

  int CardCount() const { return static_cast<int>(mCards.size()); }
  const std::vector<UIBattle_Card*>& GetBattleCards() const { return mCards; }
  CardDeck* GetCardDeck() const { return mCardDeck; }
  BattleHudHost* GetPageBattle() const { return mPageBattle; }
  UIBattle_Deck* EnemyDeck() const { return mEnemyDeck; }
  bool IsEnemy() const { return mIsEnemy; }
  // A battle test in which the player commands the enemy side turns the board round.
  void SetIsEnemy(bool enemy) { mIsEnemy = enemy; }
  const LoadEffectInfo& GetLoadEffectInfo() const { return mLoadEffectInfo; }
  int SlotCount() const { return static_cast<int>(mCardParent.size()); }

  static const std::vector<eFUNCTION_TYPE> BUFF_EFFECT_LIST;

 private:
  void SetParent(UIBattle_Card* card);
  void CollectSkillEffect(const SkillBase& skill);
  void CollectFunctionEffect(const SkillBase& skill);

  BattleHudHost* mPageBattle = nullptr;
  CardDeck* mCardDeck = nullptr;
  std::vector<UIBattle_Card*> mCards;  // pool widgets, valid while set up
  std::vector<engine::Ref<engine::GameObject>> mCardParent;
  UIBattle_Deck* mEnemyDeck = nullptr;
  bool mIsEnemy = false;
  std::function<void(std::int32_t, std::int32_t)> mHPChangeCallback;
  LoadEffectInfo mLoadEffectInfo;
  std::vector<UIBattle_Card*> mTmpTargetingCards;
};
