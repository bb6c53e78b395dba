/*
 * Runs one side's cards on the battle board: it keeps a slot per card, seats the card widgets in
 * them and passes battle events on to the widgets. Setup comes first, since it makes the slots
 * that AddBattleCard then fills; UnSet hands the widgets back and UnInit destroys the slots. Two
 * numberings run side by side: a card's place in mCards, used by GetCard, and its model's m_Index,
 * which picks the slot. Target selection, condition checks and the sync of hit points also reach
 * the other side through mEnemyDeck or the page. The effects to load are gathered from the deck's
 * model rather than from the widgets.
 */
#include "screens/battle_hud/UIBattle_Deck.h"

#include <string>
#include "screens/battle_hud/UIBattle_Talk.h"

#include <algorithm>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/UseItemSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/SC_RGCB_SYNC_BASE_DATA.h"
#include "player/PlayerGuildData.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Card.h"

namespace {

// These modes use RaidBoss as the boss card type in GetBossCard and get the special slot sizes in
// SetParent, so a mode added here changes both.
bool IsRaidLikeMode(eBattleMode mode) {
  return mode == eBattleMode::RaidGuildCrackBoss || mode == eBattleMode::GuildRaidBoss2 ||
         mode == eBattleMode::StackDmageRaid || mode == eBattleMode::TrainingCenter;
}

bool Contains(const std::vector<UIBattle_Card*>& list, const UIBattle_Card* card) {
  return std::find(list.begin(), list.end(), card) != list.end();
}

}  // namespace

// Scales x and y alone and keeps the z scale the transform already had.
void UIBattle_Deck::Init(float scale) {
  engine::Vector3 s = transform().localScale();
  transform().set_localScale({scale, scale, s.z});
}

// Slots are reused from battle to battle. With 5 slots and a deck of 3, slots 3 and 4 are switched
// off; with 3 slots and a deck of 5, two more are created under the grid. A null deck counts as 0
// cards, so every existing slot is switched off.
void UIBattle_Deck::Setup(CardDeck* deck, BattleHudHost* page, bool isEnemy) {
  mCardDeck = deck;
  mPageBattle = page;
  mIsEnemy = isEnemy;
  const int count = deck != nullptr ? deck->CardCount() : 0;
  for (int i = 0; i < static_cast<int>(mCardParent.size()); ++i) {
    if (!mCardParent[i]) continue;
    // SetParent may have left 0.9 or 1.1 on the slot in an earlier battle, and it starts from the
    // slot's present scale, so the slot has to go back to one here.
    mCardParent[i]->transform().set_localScale(engine::Vector3::one);
    mCardParent[i]->SetActive(i < count);
  }
  while (static_cast<int>(mCardParent.size()) < count) {
    engine::GameObject& slot = engine::GameObject::Create("card_parent", &m_Grid->transform());
    slot.set_layer(gameObject().layer());
    mCardParent.emplace_back(&slot);
  }
  // Comes after slots are switched and added, so that the layout works on the final set.
  m_Grid->Reposition();
  // Drops the pointers without handing the widgets back to the page; UnSet does that, so it has to
  // run before a deck in use is set up again.
  mCards.clear();
}

// The order of these calls decides what GetCard(index) returns, while the slot is chosen by the
// model's own m_Index.
void UIBattle_Deck::AddBattleCard(UIBattle_Card* card) {
  if (card == nullptr) return;
  mCards.push_back(card);
  SetParent(card);
}

// A card with no model, or whose m_Index has no slot, keeps its present parent but stays in mCards
// and still receives the deck's events.
void UIBattle_Deck::SetParent(UIBattle_Card* card) {
  const Card* model = card->GetCard();
  const int index = model != nullptr ? model->m_Index : -1;
  if (index < 0 || index >= static_cast<int>(mCardParent.size()) || !mCardParent[index]) return;
  engine::Transform& slot = mCardParent[index]->transform();
  engine::Vector3 scale = slot.localScale();
  const Battle* battle = model->mBattle;
  if (battle != nullptr && IsRaidLikeMode(battle->mBattleMode)) {
    // The size goes on the slot, and the card below it stays at scale one. The card is told the
    // same factor through SetCardCustomScale, so the two numbers must be changed together. Other
    // card types keep the scale the slot already has.
    if (model->m_BattleCardType == eBATTLE_CARD_TYPE::Monster) {
      scale.x = scale.y = 0.9f;
      card->SetCardCustomScale(0.9f);
    } else if (model->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss) {
      scale.x = scale.y = 1.1f;
      card->SetCardCustomScale(1.1f);
    }
  }
  slot.set_localScale(scale);
  card->transform().SetParent(&slot, false);
  // Position and scale are relative to the parent, so they are set after the card has moved under
  // its slot.
  card->transform().set_localPosition(engine::Vector3::zero);
  card->transform().set_localScale(engine::Vector3::one);
  card->gameObject().set_layer(slot.gameObject().layer());
  // Named by its place, so that each card of the board has its own path.
  card->gameObject().set_name("BattleCard_" + std::to_string(index));
  // Its widgets find their panel under the new parent.
  card->MarkParentAsChanged();
}

// Gives the card the position of its slot, not its own, so a card that has moved away still gets
// its home place. The slots must already have been laid out by Setup.
void UIBattle_Deck::SetDeckPosition(UIBattle_Card& card) const {
  const Card* model = card.GetCard();
  const int index = model != nullptr ? model->m_Index : -1;
  if (index < 0 || index >= static_cast<int>(mCardParent.size()) || !mCardParent[index]) return;
  card.SetDeckPosition(mCardParent[index]->transform().position());
}

// The functions whose buffs show an effect of their own, in the order they are collected.
const std::vector<eFUNCTION_TYPE> UIBattle_Deck::BUFF_EFFECT_LIST = {
    eFUNCTION_TYPE::MarkerDamage,
    eFUNCTION_TYPE::MarkerState,
    eFUNCTION_TYPE::MarkerDeBuff,
    eFUNCTION_TYPE::Stun,
    eFUNCTION_TYPE::Sleep,
    eFUNCTION_TYPE::Exhaust,
    eFUNCTION_TYPE::Taunt,
    eFUNCTION_TYPE::Aim,
    eFUNCTION_TYPE::Heal,
    eFUNCTION_TYPE::ImmuneAll,
    eFUNCTION_TYPE::Freeze,
    eFUNCTION_TYPE::InstantKill,
    eFUNCTION_TYPE::Solidarity,
    eFUNCTION_TYPE::Sacrifice,
    eFUNCTION_TYPE::EvadeChance,
    eFUNCTION_TYPE::CriticalChance,
    eFUNCTION_TYPE::BlockChance,
    eFUNCTION_TYPE::CounterChance,
    eFUNCTION_TYPE::DamageImmuneChance,
};

// Takes the place in mCards, not m_Index. An index out of range gives null, which callers such as
// ApplyRGCBCardSync rely on.
UIBattle_Card* UIBattle_Deck::GetCard(int index) const {
  if (index < 0 || index >= static_cast<int>(mCards.size())) return nullptr;
  return mCards[index];
}

UIBattle_Card* UIBattle_Deck::GetRandomCard() const {
  // An empty deck has nothing to draw: no card, and the battle's generator is left untouched.
  if (mCards.empty()) return nullptr;
  // The draw uses the battle's own generator with the range 0 to size - 1, so 0 to 4 for five
  // cards. Without a battle there is no generator, and the first card is returned.
  Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (battle == nullptr) return mCards.front();
  return GetCard(battle->NextRange(0, static_cast<std::int32_t>(mCards.size()) - 1));
}

// Returns the first match in mCards order, or null when the deck holds no card of the boss type
// for this mode.
UIBattle_Card* UIBattle_Deck::GetBossCard(eBattleMode mode) const {
  const eBATTLE_CARD_TYPE boss =
      IsRaidLikeMode(mode) ? eBATTLE_CARD_TYPE::RaidBoss : eBATTLE_CARD_TYPE::MonsterBoss;
  for (UIBattle_Card* card : mCards) {
    if (card->GetCard() != nullptr && card->GetCard()->m_BattleCardType == boss) return card;
  }
  return nullptr;
}

bool UIBattle_Deck::HasSupportCard() const {
  return mCardDeck != nullptr &&
         mCardDeck->HasBattleCardType(
             {eBATTLE_CARD_TYPE::SupportFriend, eBATTLE_CARD_TYPE::SupportGM,
              eBATTLE_CARD_TYPE::SupportMercenary, eBATTLE_CARD_TYPE::SupportGuildFriend});
}

// The result follows the order of mCards, not of the argument: for a deck A, B, C and the list {C,
// A} it is A, C. A model listed twice still gives its widget once.
std::vector<UIBattle_Card*> UIBattle_Deck::GetBattleCardList(
    const std::vector<Card*>& cards) const {
  std::vector<UIBattle_Card*> list;
  for (UIBattle_Card* card : mCards) {
    if (std::find(cards.begin(), cards.end(), card->GetCard()) != cards.end()) list.push_back(card);
  }
  return list;
}

void UIBattle_Deck::Tick(float deltaTime) {
  for (UIBattle_Card* card : mCards) card->Tick(deltaTime);
}

// Here and in the other calls that take a wait object, the same pointer goes to each card in turn.
void UIBattle_Deck::Begin(WaitEventDelegate* wait) {
  for (UIBattle_Card* card : mCards) card->Begin(wait);
}

void UIBattle_Deck::DestroyDeck(WaitEventDelegate* wait, eBattleMode mode) {
  for (UIBattle_Card* card : mCards) card->DestroyCard(wait, mode);
}

void UIBattle_Deck::Spawn(WaitEventDelegate* wait, bool playEffect) {
  for (UIBattle_Card* card : mCards) card->Spawn(wait, playEffect);
}

void UIBattle_Deck::DoCardActions(WaitEventDelegate* wait) {
  for (UIBattle_Card* card : mCards) card->DoCardActions(wait);
}

void UIBattle_Deck::DoPostCardActions(WaitEventDelegate* wait) {
  for (UIBattle_Card* card : mCards) card->DoPostCardActions(wait);
}

void UIBattle_Deck::DoFinishCardActions(WaitEventDelegate* wait) {
  for (UIBattle_Card* card : mCards) card->DoFinishCardActions(wait);
}

// The event goes to all widgets, not just the one showing the card, so each widget has to compare
// the card with its own.
void UIBattle_Deck::OnDead(Card* card) {
  for (UIBattle_Card* widget : mCards) {
    if (widget != nullptr) widget->OnDead(card);
  }
}

void UIBattle_Deck::OnResurrection(Card* card) {
  for (UIBattle_Card* widget : mCards) {
    if (widget != nullptr) widget->OnResurrection(card);
  }
}

void UIBattle_Deck::Respawn(WaitEventDelegate* wait, bool playEffect) {
  for (UIBattle_Card* widget : mCards) {
    if (widget != nullptr) widget->Respawn(wait, playEffect);
  }
}

void UIBattle_Deck::ClearAll(WaitEventDelegate* wait) {
  for (UIBattle_Card* widget : mCards) {
    if (widget != nullptr) widget->ClearAll(wait);
  }
}

void UIBattle_Deck::HideAll(bool hide) {
  for (UIBattle_Card* widget : mCards) {
    if (widget != nullptr) widget->HideAll(hide, false);
  }
}

void UIBattle_Deck::ReleaseAll() {
  for (UIBattle_Card* widget : mCards) {
    if (widget != nullptr) widget->ReleaseAll();
  }
}

void UIBattle_Deck::DeactiveAll() {
  for (UIBattle_Card* card : mCards) {
    const Card* model = card->GetCard();
    if (model == nullptr) continue;
    // A dead card is left as it is unless it is waiting to resurrect: with
    // mAutoResurrectionWaitTime at 2 it is reset like a living one, at 0 it is skipped.
    if (!model->IsDead() || model->mAutoResurrectionWaitTime > 0) {
      card->PlayActivation(false);
      card->SetSelected(false);
      card->SetTarget(false);
    }
  }
}

void UIBattle_Deck::SetHPMonitorCheck(bool check) {
  for (UIBattle_Card* card : mCards) card->SetHPMonitorCheck(check);
}

// Reports the total of the whole deck, not the card that changed. Without a callback the total is
// not even calculated.
void UIBattle_Deck::OnCardHPChange() {
  if (!mHPChangeCallback || mCardDeck == nullptr) return;
  std::int32_t hp = 0;
  std::int32_t hpMax = 0;
  mCardDeck->CalcTotalHP(hp, hpMax);
  mHPChangeCallback(hp, hpMax);
}

// Applies hit points sent by the server to one card. The record's card_idx is a place in mCards,
// and card_idn must match the card found there; otherwise the record is dropped before anything
// changes.
void UIBattle_Deck::ApplyRGCBCardSync(std::uint8_t targetPhase,
                                      const SC_RGCB_SYNC_BASE_DATA* record) {
  if (record == nullptr) return;
  UIBattle_Card* widget = GetCard(record->card_idx);
  Card* card = widget != nullptr ? widget->GetCard() : nullptr;
  if (card == nullptr || card->m_CardData.card_idn != record->card_idn) return;
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (card->IsRGCBCard() && card->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss &&
      battle != nullptr) {
    // For the raid boss, the player's guild data gets the same phase and hit points, so that it
    // agrees with the board.
    if (CS_GuildCrackBossRaidInfo* info =
            PlayerGuildData::Instance().FindCrackBossInfo(battle->DungeonIDN)) {
      info->current_phase = targetPhase;
      info->boss_hp_current = record->hp;
      info->boss_hp_max = record->hp_max;
    }
  }
  // A record with hp_max of 0 keeps the card's maximum. The maximum is set before the hit points,
  // so SetHP already works with the new one.
  if (record->hp_max > 0) card->SetHPMax(record->hp_max);
  card->SetHP(record->hp, true);
  if (card->IsDead()) {
    // Another player's blow: the kill is put on the first standing card of the other side.
    Card* killer = mEnemyDeck != nullptr && mEnemyDeck->GetCardDeck() != nullptr
                       ? mEnemyDeck->GetCardDeck()->FindAliveCard()
                       : nullptr;
    // When nobody on the other side stands, the card counts as its own killer, so SetDead gets a
    // card in either case.
    card->SetDead(killer != nullptr ? killer : card, eBattleAllDeadType::None);
    card->CheckDieAct();
  }
  // Reads the values back from the card, after the steps above, instead of taking them from the
  // record.
  widget->SetHpMonitor(card->HP(), card->Shield(), false, 0.0f, false);
  OnCardHPChange();
}

// Marks which cards of this deck can be chosen for the skill and returns the one to preselect, or
// null if there is none. Cards that qualify are collected in mTmpTargetingCards; the rest are
// switched off at the end. lastTargeted is preferred as long as it still qualifies, except for
// Self, which always gives the owner.
UIBattle_Card* UIBattle_Deck::TargetSelectionActive(eSKILL_TARGET_TYPE type, UIBattle_Card* owner,
                                                    const SkillBase* skill,
                                                    UIBattle_Card* lastTargeted) {
  const std::size_t n = mCards.size();
  // Clears the marks of the previous selection before new ones are set.
  for (UIBattle_Card* card : mCards) card->SetTarget(false);
  mTmpTargetingCards.clear();
  UIBattle_Card* preselect = nullptr;
  bool single = false;
  const auto take = [&](UIBattle_Card* card) {
    card->EnableTargetSelection(true, owner, skill);
    mTmpTargetingCards.push_back(card);
  };
  switch (type) {
    case eSKILL_TARGET_TYPE::Self:
      if (owner != nullptr) {
        owner->EnableTargetSelection(true, owner, skill);
        owner->SetTarget(true);
        mTmpTargetingCards.push_back(owner);
        preselect = owner;
      }
      break;
    case eSKILL_TARGET_TYPE::Friend:
      for (UIBattle_Card* card : mCards) {
        if (!card->CanTargeting(skill, owner)) continue;
        take(card);
        if (preselect == nullptr) preselect = card;
      }
      if (lastTargeted != nullptr && Contains(mTmpTargetingCards, lastTargeted))
        preselect = lastTargeted;
      single = true;
      break;
    case eSKILL_TARGET_TYPE::Enemy: {
      // Taunting cards shield the others: only they and aimed cards can be chosen.
      bool taunt = false;
      // First pass: taunting cards alone. Take A plain, B with Taunt 1 and C with Aim 1: this pass
      // takes B and preselects it, the second skips A and takes C. If C was the last target, the
      // second pass moves the preselection to C. With no taunting card, the second pass takes
      // every card that can be targeted.
      for (UIBattle_Card* card : mCards) {
        if (!card->CanTargeting(skill, owner) ||
            card->GetCard()->GetFunctionValue(eFUNCTION_TYPE::Taunt) <= 0)
          continue;
        take(card);
        taunt = true;
        if (preselect == nullptr) preselect = card;
      }
      if (lastTargeted != nullptr && Contains(mTmpTargetingCards, lastTargeted))
        preselect = lastTargeted;
      for (UIBattle_Card* card : mCards) {
        if (!card->CanTargeting(skill, owner)) continue;
        if (taunt && card->GetCard()->GetFunctionValue(eFUNCTION_TYPE::Aim) <= 0) continue;
        // A card with both Taunt and Aim was taken by the first pass and must not be listed twice.
        if (!Contains(mTmpTargetingCards, card)) take(card);
        if (card == lastTargeted) preselect = card;
      }
      // Reached without a preselection when nobody taunts and the last target does not qualify;
      // the first card taken is used.
      if (preselect == nullptr && !mTmpTargetingCards.empty())
        preselect = mTmpTargetingCards.front();
      single = true;
      break;
    }
    case eSKILL_TARGET_TYPE::Friend_All:
    case eSKILL_TARGET_TYPE::Enemy_All: {
      std::vector<engine::Vector3> ends;
      // All cards that qualify are targets at once, so each is marked and gets an end point,
      // except the owner, from whom the drawing starts. The preselected card is merely the return
      // value here, and single stays false so that the drawing is not replaced below.
      for (UIBattle_Card* card : mCards) {
        if (!card->CanTargeting(skill, owner)) continue;
        card->SetTarget(true);
        take(card);
        if (card != owner) ends.push_back(card->WorldPosition());
      }
      preselect = lastTargeted != nullptr && Contains(mTmpTargetingCards, lastTargeted)
                      ? lastTargeted
                      : (mTmpTargetingCards.empty() ? nullptr : mTmpTargetingCards.front());
      if (mPageBattle && owner) mPageBattle->TargetSelection_Draw(owner->WorldPosition(), ends);
      break;
    }
    default:
      break;
  }
  // For a single target the choice is settled only now, so the mark and the drawing go to one
  // card.
  if (single && preselect != nullptr) {
    preselect->SetTarget(true);
    if (mPageBattle && owner)
      mPageBattle->TargetSelection_Draw(owner->WorldPosition(), {preselect->WorldPosition()});
  }
  // Cards not taken are disabled last, when the list is complete. For Self without an owner the
  // list is empty, so the whole deck is disabled.
  for (std::size_t i = 0; i < n && i < mCards.size(); ++i) {
    if (!Contains(mTmpTargetingCards, mCards[i]))
      mCards[i]->EnableTargetSelection(false, nullptr, skill);
  }
  mTmpTargetingCards.clear();
  return preselect;
}

// Looks at the side the skill aims at. Friend means this deck and Enemy means mEnemyDeck, so call
// it on the deck of the skill's owner. One card holding the state is enough.
bool UIBattle_Deck::HasSkillConditionState(const SkillBase* skill, UIBattle_Card* owner) const {
  if (skill == nullptr) return false;
  const auto any = [&](const std::vector<UIBattle_Card*>& cards) {
    return std::any_of(cards.begin(), cards.end(),
                       [&](UIBattle_Card* c) { return c->HasSkillConditionState(skill); });
  };
  switch (skill->mDesign->target) {
    case eSKILL_TARGET_TYPE::Friend:
    case eSKILL_TARGET_TYPE::Friend_All:
      return any(mCards);
    case eSKILL_TARGET_TYPE::Enemy:
    case eSKILL_TARGET_TYPE::Enemy_All:
      return mEnemyDeck != nullptr && any(mEnemyDeck->mCards);
    case eSKILL_TARGET_TYPE::Self:
      return owner != nullptr && owner->HasSkillConditionState(skill);
    default:
      return false;
  }
}

// A skill without an effect of its own can still have functions that show one, so those are
// collected in either case.
void UIBattle_Deck::CollectSkillEffect(const SkillBase& skill) {
  if (!skill.mDesign->effect_id.empty()) {
    if (skill.mDesign->TargetIsAll()) {
      mLoadEffectInfo.AddEffect(skill.mDesign->effect_id, eBattleEffectType::SkillWide, 4);
    } else {
      mLoadEffectInfo.AddEffect(skill.mDesign->effect_id, eBattleEffectType::Skill);
    }
  }
  CollectFunctionEffect(skill);
}

void UIBattle_Deck::CollectFunctionEffect(const SkillBase& skill) {
  if (auto functions = skill.HasFunctionList(BUFF_EFFECT_LIST)) {
    for (eFUNCTION_TYPE function : *functions) {
      const char* marker = function == eFUNCTION_TYPE::MarkerDamage   ? "MK_Damage"
                           : function == eFUNCTION_TYPE::MarkerState  ? "MK_State"
                           : function == eFUNCTION_TYPE::MarkerDeBuff ? "MK_DeBuff"
                                                                      : nullptr;
      // Markers load two numbered effects, and the first a second time as a wide one under another
      // name: MarkerState gives MK_State_1, MK_State_2 and MK_State_1 with MK_State_1_Middle. Any
      // other function gives one buff effect, BF_ followed by its name.
      if (marker != nullptr) {
        const std::string base = marker;
        mLoadEffectInfo.AddEffect(base + "_1", eBattleEffectType::Skill);
        mLoadEffectInfo.AddEffect(base + "_2", eBattleEffectType::Skill);
        mLoadEffectInfo.AddEffect(base + "_1", eBattleEffectType::SkillWide, 4, base + "_1_Middle");
      } else {
        mLoadEffectInfo.AddEffect("BF_" + ToName(function), eBattleEffectType::Buff);
      }
    }
  }
  if (auto timers = skill.HasFunctionValueList(eFUNCTION_TYPE::TimerActiveSkill)) {
    const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
    if (battle == nullptr) return;
    // The values are ids of other skills, held as floats. Just the effect of the named skill is
    // added and its functions are not followed, so two skills that name each other cannot cause
    // endless recursion.
    for (float id : *timers) {
      const SkillDesign* design = battle->Content().FindSkill(static_cast<std::int32_t>(id));
      if (design == nullptr || design->effect_id.empty()) continue;
      if (design->TargetIsAll()) {
        mLoadEffectInfo.AddEffect(design->effect_id, eBattleEffectType::SkillWide, 4);
      } else {
        mLoadEffectInfo.AddEffect(design->effect_id, eBattleEffectType::Skill);
      }
    }
  }
}

// Starts from an empty list each time and returns a reference to the member, so the next call
// overwrites what an earlier caller still holds. It reads the deck's model and therefore needs
// Setup but no widgets. Without a battle, the normal attacks and the effects of timer skills are
// left out.
const LoadEffectInfo& UIBattle_Deck::CollectEffectInfo() {
  mLoadEffectInfo.Clear();
  if (mCardDeck == nullptr) return mLoadEffectInfo;
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  for (const auto& card : mCardDeck->mCardList) {
    if (battle != nullptr) {
      if (const CardDesign* design = battle->Content().FindCard(card->m_CardData.card_idn)) {
        mLoadEffectInfo.AddEffect(design->effect_id, eBattleEffectType::NormalAttack);
      }
    }
    if (!card->m_CardEffectID.empty()) {
      mLoadEffectInfo.AddEffect(card->m_CardEffectID, eBattleEffectType::UI_UnderBoardTop);
    }
    for (const auto& skill : card->mActiveSkillList) {
      if (skill) CollectSkillEffect(*skill);
    }
    // Passive skills add the effects of their functions, not their own effect_id.
    for (const auto& skill : card->mPassiveSkillList) {
      if (skill) CollectFunctionEffect(*skill);
    }
  }
  for (const auto& item : mCardDeck->mUseItemSkillList) {
    if (item) CollectSkillEffect(*item);
  }
  return mLoadEffectInfo;
}

// Gives the widgets back. The large card is returned first, while the widget is still set up, then
// the widget is uninitialised and goes to the page. The page pointer is cleared after the loop
// because the loop needs it. The slots stay for the next Setup.
void UIBattle_Deck::UnSet() {
  UIBattle_BattleFront* front = mPageBattle != nullptr ? mPageBattle->BattleFront() : nullptr;
  for (UIBattle_Card* card : mCards) {
    if (front != nullptr) front->PushBattleCardLarge(card->CardLarge());
    card->UnInit();
    if (mPageBattle) mPageBattle->PushBattleCard(card);
  }
  mCards.clear();
  mPageBattle = nullptr;
  mCardDeck = nullptr;
}

// Seated widgets are children of these slots, so UnSet has to move them out before the slots are
// destroyed. A later Setup creates all slots anew.
void UIBattle_Deck::UnInit() {
  for (auto& slot : mCardParent) {
    if (slot) engine::Destroy(slot.get());
  }
  mCardParent.clear();
}

void UIBattle_Deck::OnBattleChat(const std::string& sender, const std::string& text) {
  for (UIBattle_Card* widget : mCards) {
    const Card* card = widget != nullptr ? widget->GetCard() : nullptr;
    // The first card with the sender's name speaks, and the search ends there even if it has no
    // talk widget. A player with several cards on the board therefore gets one bubble at most.
    if (card == nullptr || card->m_PlayerName != sender) continue;
    if (UIBattle_Talk* talk = widget->Talk()) talk->AddChatTalk(text);
    return;
  }
}
