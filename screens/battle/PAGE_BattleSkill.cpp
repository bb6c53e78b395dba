// The battle page's skill firing: the wide presentation on the board (skills on a whole side and
// dynamic skills) and the close-up one in which owner and target meet large at the battle front,
// and the skill effect's placement by the skill's target type.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/SkillBase.h"
#include "battle/engine/SkillDesign.h"
#include "battle/engine/UseItemSkill.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WaitEventDelegate.h"
#include "fx/CLParticleCamera.h"
#include "fx/CameraBlur.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"

namespace {

// Index 255 is ruled out before the table test, so it never counts as dynamic whatever SkillBase
// would answer for it.
bool IsDynamicSkill(std::uint8_t index) {
  return index != 255 && SkillBase::IsDynamicSkillIndex(index);
}

// The fired skill's design: a dynamic skill's from the skill table by the action's idn, a
// use-item's from the owner's deck, any other the card's active skill.
const SkillDesign* FindFireSkill(const Battle& battle, UIBattle_Card& owner,
                                 const BattleAction& action, bool dynamic) {
  // The dynamic lookup uses only the action's intValue and returns before the owner's card is
  // read, so it works for an owner view that holds no card.
  if (dynamic) return battle.Content().FindSkill(action.intValue);
  Card* card = owner.GetCard();
  if (card == nullptr) return nullptr;
  SkillBase* skill = nullptr;
  // A use-item index with no deck behind it does not fail here; it drops to the card lookup below.
  if (SkillBase::IsUseItemSkillIndex(action.skill_idx) && owner.Battle_Deck() != nullptr &&
      owner.Battle_Deck()->GetCardDeck() != nullptr) {
    skill = owner.Battle_Deck()->GetCardDeck()->GetUseItemSkill(action.skill_idx, true);
  } else {
    // The cast gives null for a skill of any other class, and for an index the card lacks. The
    // result is then a null design, which Process_FireSkill treats as an invalid firing.
    skill = dynamic_cast<ActiveSkillBase*>(card->FindSkill(action.skill_idx));
  }
  return skill != nullptr ? skill->mDesign : nullptr;
}

// The owner's skill object a server firing mirrors onto: its use item or its active skill.
ActiveSkillBase* FindActiveSkill(UIBattle_Card& owner, const BattleAction& action) {
  // Stricter than FindFireSkill: a use-item index without a deck gives null at once and is never
  // looked up among the card's own skills.
  if (SkillBase::IsUseItemSkillIndex(action.skill_idx)) {
    CardDeck* deck = owner.Battle_Deck() != nullptr ? owner.Battle_Deck()->GetCardDeck() : nullptr;
    return deck != nullptr ? deck->GetUseItemSkill(action.skill_idx, true) : nullptr;
  }
  Card* card = owner.GetCard();
  return card != nullptr ? card->GetActiveSkill(action.skill_idx) : nullptr;
}

// May be null when the table has no row for the idn; the caller then goes on with an empty name
// key.
const SkillInfo* SkillRow(const SkillDesign& skill) {
  return SkillInfoManager::Instance().GetInfoByIntKey(skill.idn);
}

// One damaging action among the skill's actions is enough. The wide presentation asks this to
// decide whether the board shakes on the hit.
bool HitsForDamage(const SkillDesign& skill) {
  for (const SkillActionDesign& action : skill.actions) {
    if (SkillFunctionBase::GetStateType(action.function) == eCARD_STATE_TYPE::Damage) return true;
  }
  return false;
}

void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

// False for a missing view, a view without a card and a dead card alike, so callers can test any
// slot of a deck without checking it first.
bool Alive(const UIBattle_Card* card) {
  return card != nullptr && card->GetCard() != nullptr && !card->GetCard()->IsDead();
}

}  // namespace

// ---- the skill effect ----

PAGE_Battle::SkillEffectPlacement PAGE_Battle::PlaceSkillEffect(eSKILL_TARGET_TYPE type,
                                                                bool merged, bool wide) {
  using Hits = SkillEffectPlacement::Hits;
  // Only this placement depends on wide: a skill on one target lands on the target's board card in
  // the wide presentation and on its large view in the close-up.
  const SkillEffectPlacement single{wide ? Hits::First : Hits::LargeView, wide, true};
  const SkillEffectPlacement allAsOwner{Hits::All, true, true};
  const SkillEffectPlacement allPlain{Hits::All, true, false};
  // Merging matters only for Self and Enemy. An Enemy skill merged over three targets takes
  // allPlain and plays on all three; unmerged it takes single and plays on one. Friend stays
  // single either way.
  switch (type) {
    case eSKILL_TARGET_TYPE::Self:
      return merged ? allAsOwner : single;
    case eSKILL_TARGET_TYPE::Friend:
      return single;
    case eSKILL_TARGET_TYPE::Friend_All:
      return allAsOwner;
    case eSKILL_TARGET_TYPE::Enemy:
      return merged ? allPlain : single;
    case eSKILL_TARGET_TYPE::Enemy_All:
      return allPlain;
    default:
      return {};
  }
}

// Loads the effect if needed, picks the emitter to start from, describes the three emitters in the
// shared property and plays. The effect's length goes to wait, so the caller's next WaitOut lasts
// as long as the effect. The hit callback may run at once, later or not at all, and the caller has
// to cover the last case.
void PAGE_Battle::PlaySkillEffect(bool merged, const SkillDesign& skill, UIBattle_Card& owner,
                                  const std::vector<UIBattle_Card*>& targets, bool ownerEnemy,
                                  bool wide, WaitEventDelegate* wait,
                                  std::function<void(eCLEventCallbackActionType)> hit) {
  // Returns without calling hit, so the caller has to play the card actions itself after its wait.
  if (targets.empty() || targets.front() == nullptr) return;
  const std::string& id = skill.effect_id;
  if (id.empty()) {
    // With no effect to wait for, the hit is reported before this returns; the caller then finds
    // its played flag already set.
    if (hit) hit(eCLEventCallbackActionType::OnHit);
    return;
  }
  CLParticleCamera* effects = CLParticleCamera::Registered();
  if (effects == nullptr) return;  // no effect player: the routine plays the card actions itself
  // An effect not loaded yet is loaded here. The deck's own entry is preferred; without one, an
  // entry is made up with one emitter per target, so three targets ask for a maximum of three.
  if (effects->GetEffect(id) == nullptr) {
    const UIBattle_Deck* deck = owner.Battle_Deck();
    const EffectInfo* listed = deck != nullptr ? deck->GetLoadEffectInfo().FindEffect(id) : nullptr;
    EffectInfo info;
    if (listed != nullptr) {
      info = *listed;
    } else {
      info.m_ID = id;
      info.m_EffectType = wide ? eBattleEffectType::SkillWide : eBattleEffectType::Skill;
      info.m_MaxEmitterCount = static_cast<int>(targets.size());
    }
    _LoadEffect(info);
    _LoadEffectClone(info.m_ID, info.m_MaxEmitterCount);
  }
  // The first emitter the effect contains is started, in the order act, explosion, hit. The hit
  // emitter is the last resort and is named without checking that the effect has it.
  const std::string_view emitter =
      effects->ContainEmitter(id, CLEmitterNameConst::SKILL_ACT) ? CLEmitterNameConst::SKILL_ACT
      : effects->ContainEmitter(id, CLEmitterNameConst::SKILL_EXPLOSION)
          ? CLEmitterNameConst::SKILL_EXPLOSION
          : CLEmitterNameConst::SKILL_HIT;
  const SkillEffectPlacement place = PlaceSkillEffect(skill.target, merged, wide);
  UIBattle_Card& first = *targets.front();
  // The scale is read from the first target alone, even when the effect lands on several. It
  // applies to the act and hit emitters; the explosion below stays at 1.
  const float scale = place.scaleOfFirstTarget ? first.CardEffectScale() : 1.0f;
  engine::GameObject* ownerObject = &owner.gameObject();
  std::vector<engine::Ref<engine::GameObject>> hits;
  switch (place.hits) {
    case SkillEffectPlacement::Hits::All:
      for (UIBattle_Card* target : targets) {
        if (target != nullptr) hits.emplace_back(&target->gameObject());
      }
      break;
    case SkillEffectPlacement::Hits::First:
      hits.emplace_back(&first.gameObject());
      break;
    // In the close-up both ends move to the large views: the effect starts from the owner's and
    // lands on the target's. Either one falls back to its board card when it has no large view.
    case SkillEffectPlacement::Hits::LargeView:
      if (owner.CardLarge() != nullptr) ownerObject = &owner.CardLarge()->gameObject();
      hits.emplace_back(first.CardLarge() != nullptr ? &first.CardLarge()->gameObject()
                                                     : &first.gameObject());
      break;
    case SkillEffectPlacement::Hits::None:
      break;
  }
  // One property object is kept by the page and refilled for each skill, so Clear has to come
  // before the new emitters are added, or those of the last firing would remain.
  if (!mSkillEffectProperty) mSkillEffectProperty = std::make_shared<CLEffectCallbackProperty>();
  CLEffectCallbackProperty& property = *mSkillEffectProperty;
  property.Clear();
  property.m_Self = ownerObject;
  property.AddEmitterInfo(
      std::string(CLEmitterNameConst::SKILL_ACT), ownerEnemy, scale,
      std::vector<engine::Ref<engine::GameObject>>{engine::Ref<engine::GameObject>(ownerObject)},
      false);
  property.AddEmitterInfo(std::string(CLEmitterNameConst::SKILL_EXPLOSION), ownerEnemy, 1.0f,
                          std::nullopt, false);
  // Both conditions are needed: a placement without the flag keeps the hit emitter unreversed even
  // when an enemy fires.
  const bool hitReversed = place.hitReversedAsOwner && ownerEnemy;
  property.AddEmitterInfo(std::string(CLEmitterNameConst::SKILL_HIT), hitReversed, scale,
                          hits.empty() ? std::nullopt : std::optional(hits), false);
  // An empty hit list is passed as no list at all. The callback is moved away here, so hit must
  // not be used below this line.
  const float seconds = effects->PlayEffectEmitterProperty(id, emitter, &property, std::move(hit));
  if (wait != nullptr) wait->AddWaitTime(seconds);
}

// The id comes from the card's design, found by card_idn. Without a battle, a card or a design it
// is empty, which PlayAttackEffect answers with an immediate hit.
std::string PAGE_Battle::AttackEffectId(const UIBattle_Card& card) const {
  const Card* model = card.GetCard();
  if (mBattle == nullptr || model == nullptr) return {};
  const CardDesign* design = mBattle->Content().FindCard(model->m_CardData.card_idn);
  return design != nullptr ? design->effect_id : std::string();
}

// The plain attack's counterpart of PlaySkillEffect. It always starts from the hit emitter on a
// single target's board card, and it keeps its own property object, so refilling it leaves the
// skill's untouched.
void PAGE_Battle::PlayAttackEffect(UIBattle_Card& owner, UIBattle_Card& target,
                                   const std::string& effectId, WaitEventDelegate* wait,
                                   std::function<void(eCLEventCallbackActionType)> hit) {
  if (effectId.empty()) {
    if (hit) hit(eCLEventCallbackActionType::OnHit);
    return;
  }
  CLParticleCamera* effects = CLParticleCamera::Registered();
  if (effects == nullptr) return;  // no effect player: the routine plays the card actions itself
  // Unlike a skill effect, an attack effect that the owner's deck does not list gets no made-up
  // entry: nothing is loaded for it and the play call below is still made.
  if (effects->GetEffect(effectId) == nullptr) {
    const UIBattle_Deck* deck = owner.Battle_Deck();
    if (const EffectInfo* listed =
            deck != nullptr ? deck->GetLoadEffectInfo().FindEffect(effectId) : nullptr) {
      const EffectInfo info = *listed;
      _LoadEffect(info);
      _LoadEffectClone(info.m_ID, info.m_MaxEmitterCount);
    }
  }
  if (!mAttackEffectProperty) mAttackEffectProperty = std::make_shared<CLEffectCallbackProperty>();
  CLEffectCallbackProperty& property = *mAttackEffectProperty;
  property.Clear();
  property.m_Self = &owner.gameObject();
  // The direction follows the target's side here, not the owner's as in PlaySkillEffect. A target
  // without a deck counts as the player's.
  const bool targetEnemy = target.Battle_Deck() != nullptr && target.Battle_Deck()->IsEnemy();
  property.AddEmitterInfo(std::string(CLEmitterNameConst::SKILL_HIT), targetEnemy,
                          target.CardEffectScale(),
                          std::vector<engine::Ref<engine::GameObject>>{
                              engine::Ref<engine::GameObject>(&target.gameObject())},
                          false);
  const float seconds = effects->PlayEffectEmitterProperty(effectId, CLEmitterNameConst::SKILL_HIT,
                                                           &property, std::move(hit));
  if (wait != nullptr) wait->AddWaitTime(seconds);
}

// ---- the firing routine ----

void PAGE_Battle::PlayFireSkillCardActions(const ActionRoutine& routine, UIBattle_Card& owner,
                                           const std::vector<UIBattle_Card*>& hit, bool dynamic,
                                           float textDelay) {
  WaitEventDelegate* wait = routine.wait.get();
  const int skillIdx = routine.action->skill_idx;
  // The owner's actions start first, then those of the cards hit. A dynamic skill adds a second
  // set, chosen by skill index and held back by textDelay.
  owner.DoCardActions(wait);
  if (dynamic) owner.DoCardActionsBySkill(skillIdx, wait, textDelay);
  for (UIBattle_Card* card : hit) {
    // The owner may be among its own targets; its actions have already been started above and must
    // not play twice.
    if (card == nullptr || card == &owner) continue;
    card->DoCardActions(wait);
    if (!dynamic) continue;
    // A merged firing plays, on each extra target, the actions of the skill index that hit it.
    int index = skillIdx;
    // For example, with skill index 4 and a merged entry of card 2 and skill 6, card 2 plays the
    // actions of 6 and the other cards those of 4. If a card is listed twice, the last entry wins.
    for (const DynamicFireSkillIdxData& extra : routine.merged) {
      if (extra.target_card_idx == card->CardIndex()) index = extra.skill_idx;
    }
    card->DoCardActionsBySkill(index, wait, textDelay);
  }
}

// Runs one firing from start to end: check the action, collect the cards, play the wide or
// close-up presentation, then close. An invalid firing skips the presentation but still reaches
// the closing steps, so RoutineEnd and the turn check always follow. The routine is used across
// every suspension and must stay alive until the end.
engine::Task PAGE_Battle::Process_FireSkill(ActionRoutine* routine) {
  if (PauseCanEnd()) mTimePause = true;
  RoutineBegin(routine);
  CardInfoUpdatePause(true);
  const BattleAction& action = *routine->action;
  const bool dynamic = IsDynamicSkill(action.skill_idx);
  const bool serverRun = mBattle != nullptr && mBattle->WithServerSide();
  // A dynamic skill leaves the player's current command selection as it is.
  if (!dynamic) {
    CommandUnSelect();
    if (serverRun && m_BattleUI) {
      m_BattleUI->HideCommandWaiting(true);
      m_BattleUI->HideCommandWaiting(false);
    }
  }
  BattleCameraMoveReset(0.5f);
  UIBattle_Card* owner = FindBattleCard(action.owner_battle_index, action.owner_card_index);
  WaitEventDelegate* wait = routine->wait.get();
  const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::Simulation;
  bool invalid = false;
  const SkillDesign* skill = nullptr;
  // The order of these checks matters: FindFireSkill takes the battle and the owner by reference,
  // so both must be known to exist before it is called.
  if (action.skill_invalid) {
    Toast("Battle_ProcessFireSkill_Invalid");
    engine::Log::Warning("? active skill invalid");
    invalid = true;
  } else if (owner == nullptr || mBattle == nullptr) {
    engine::Log::Warning("? owner or target invalid!");
    invalid = true;
  } else if ((skill = FindFireSkill(*mBattle, *owner, action, dynamic)) == nullptr) {
    engine::Log::Warning("? active skill invalid:" + std::to_string(action.skill_idx));
    invalid = true;
  }
  if (!invalid) {
    const bool ownerEnemy = owner->Battle_Deck() != nullptr && owner->Battle_Deck()->IsEnemy();
    if (!ownerEnemy) m_BattleUI->SetAlphaUIMode(1.0f);
    // In a server-run battle the owner's local skill object is brought in line with the action's
    // floatValue. If no such object is found, the firing is still shown.
    if (!dynamic && serverRun) {
      if (ActiveSkillBase* fired = FindActiveSkill(*owner, action))
        fired->Sync_FireSkill_Action(action.floatValue);
    }
    const SkillInfo* row = SkillRow(*skill);
    const std::string nameKey = row != nullptr ? row->NameKey : std::string();
    // A dynamic skill is always shown on the board, even when it hits a single card.
    const bool wide = skill->TargetIsAll() || dynamic;
    std::vector<UIBattle_Card*> hit;
    std::vector<UIBattle_Card*> greyed;
    UIBattle_Card* target = nullptr;
    bool skipped = false;
    if (wide) {
      UIBattle_Deck* targetDeck = GetBattleDeck(action.target_battle_index);
      const std::vector<UIBattle_Card*>& cards = targetDeck->GetBattleCards();
      // The target list holds positions in the deck. With a list of 0 and 2 and four living cards,
      // cards 0 and 2 are hit and 1 and 3 are greyed, except that the owner is never greyed.
      for (std::size_t i = 0; i < cards.size(); ++i) {
        const bool listed =
            std::find(action.target_card_list.begin(), action.target_card_list.end(),
                      static_cast<std::uint8_t>(i)) != action.target_card_list.end();
        // A listed card is taken without the Alive test, so a card that is already dead still
        // counts as hit.
        if (listed) {
          hit.push_back(cards[i]);
        } else if (cards[i] != owner && Alive(cards[i])) {
          greyed.push_back(cards[i]);
        }
      }
      // The side that was not targeted has no cards hit, so all its living cards are greyed except
      // the owner.
      if (UIBattle_Deck* other =
              targetDeck == m_CardDecks[0].get() ? m_CardDecks[1].get() : m_CardDecks[0].get()) {
        for (UIBattle_Card* card : other->GetBattleCards()) {
          if (card != owner && Alive(card)) greyed.push_back(card);
        }
      }
    } else if ((target = FindBattleCard(action.target_battle_index, action.target_card_index)) !=
               nullptr) {
      hit.push_back(target);
      // A skill on oneself puts one card at the front; otherwise owner and target are placed there
      // as a pair.
      if (target == owner) {
        m_BattleFront->SetSingleParent(*owner);
      } else {
        m_BattleFront->SetDualParent(*owner, *target);
      }
    } else {
      engine::Log::Warning("? target invalid!");
      skipped = true;
    }
    if (!skipped) {
      if (!dynamic) owner->PlayActivation(false);
      co_await engine::NextFrame{};
      if (!dynamic) {
        m_CommandContainer->Close(wait);
        m_UseItemCmdContainer->Close(wait);
      }
      // The card actions play once: on the effect's hit, or after it when no hit came.
      auto played = std::make_shared<bool>(false);
      if (wide) {
        float textDelay = 0;
        if (dynamic) {
          const std::string name = GlobalData::GetLocalizeText(nameKey);
          if (SkillInfo::IsBattleTextSkillNameAllow(name)) {
            // The skill's name is shown over each card hit. textDelay keeps the value returned for
            // the last one, and stays 0 when the name is not allowed or nothing was hit.
            for (UIBattle_Card* card : hit) {
              textDelay = m_BattleBoard->m_TextContainer->ShowBattleTextDirect(
                  *card, GlobalData::GetLocalizeText("Battle_Text_Func_TimerActiveSkill", name),
                  eBattleTextType::SkillFuncDec, 0);
            }
          }
        } else {
          // The blackout, the dungeon info, the skill text and the greyed cards set here are all
          // put back after the actions. Anything added here needs its counterpart there.
          TweenAlpha::Begin(m_DeckBackBlackout->gameObject(), 0.1f, 1.0f);
          m_BattleUI->SetTransparentDungeonInfo(true);
          m_BattleUI->ActiveFrontSkillText(true, nameKey, skill->TargetIsEnemy());
          for (UIBattle_Card* card : greyed) card->SetDisable(true);
        }
        const bool damage = HitsForDamage(*skill);
        engine::Ref<PAGE_Battle> self(*this);
        const ActionRoutine* r = routine;
        PlaySkillEffect(
            dynamic, *skill, *owner, hit, ownerEnemy, true, wait,
            [self, r, owner, hit, dynamic, textDelay, played,
             damage](eCLEventCallbackActionType type) {
              PAGE_Battle* page = self.get();
              // Only the first OnHit counts. Later hits and other event types are ignored, as is a
              // hit that arrives when the page is gone.
              if (page == nullptr || *played || type != eCLEventCallbackActionType::OnHit) return;
              *played = true;
              page->CardInfoUpdatePause(false);
              if (damage) page->m_BattleBoard->PlayTween(UIBattle_Board::kCriticalAttackShake);
              page->PlayFireSkillCardActions(*r, *owner, hit, dynamic, textDelay);
            });
        co_await WaitOut(routine);
        // Reached when there were no targets, no effect player, or an effect that reported no hit.
        // The flag is set before the actions start, so a late hit cannot play them again. The
        // board shake belongs to the hit alone and is left out here.
        if (!*played) {
          *played = true;
          CardInfoUpdatePause(false);
          PlayFireSkillCardActions(*routine, *owner, hit, dynamic, textDelay);
          co_await WaitOut(routine);
        }
        co_await DoRoutine_DeckActions(wait);
        wait->AddWaitTime(0.3f);
        co_await WaitOut(routine);
        if (UIBattle_Deck* deck = owner->Battle_Deck()) deck->SetDeckPosition(*owner);
        // Undone only for a skill that is not dynamic, since a dynamic one never darkened the
        // board or greyed a card.
        if (!dynamic) {
          TweenAlpha::Begin(m_DeckBackBlackout->gameObject(), 0.1f, 0.0f);
          m_BattleUI->ActiveFrontSkillText(false, {}, false);
          m_BattleUI->SetTransparentDungeonInfo(false);
          for (UIBattle_Card* card : greyed) card->SetDisable(false);
        }
        for (UIBattle_Card* card : hit) {
          if (card != owner) card->SetTarget(false);
        }
        if (mode == eBattleMode::RaidGuildCrackBoss && !hit.empty()) {
          // One of the cards hit drops the reward; the pick is the screen's, not the battle's draw.
          UIBattle_Card* dropper =
              hit[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(hit.size())))];
          if (dropper != nullptr) co_await CrackBossHitDrop(action, *dropper);
        }
      } else {
        if (CameraBlur* blur = mBattleCameraBlur.get()) blur->Begin(false, 0.3f, 0.2f);
        m_BattleFront->ActiveFrontBlackout(true, 0.3f);
        m_BattleUI->SetTransparentDungeonInfo(true);
        owner->MoveToBattle(wait);
        if (target != owner) target->MoveToBattle(wait);
        co_await WaitOut(routine);
        m_BattleUI->ActiveFrontSkillText(true, nameKey, skill->target == eSKILL_TARGET_TYPE::Enemy);
        // The owner appears once when it is its own target, so the loops over the actors do not
        // run its actions twice.
        const std::vector<UIBattle_Card*> actors = target == owner
                                                       ? std::vector<UIBattle_Card*>{owner}
                                                       : std::vector<UIBattle_Card*>{owner, target};
        engine::Ref<PAGE_Battle> self(*this);
        // Not merged and not wide, so Self, Friend and Enemy all get the single placement, and the
        // effect plays on the large views.
        PlaySkillEffect(
            false, *skill, *owner, {target}, ownerEnemy, false, wait,
            [self, actors, played, wait](eCLEventCallbackActionType type) {
              if (self.get() == nullptr || *played || type != eCLEventCallbackActionType::OnHit)
                return;
              *played = true;
              self->CardInfoUpdatePause(false);
              for (UIBattle_Card* card : actors) card->DoCardActions(wait);
            });
        co_await WaitOut(routine);
        if (!*played) {
          *played = true;
          CardInfoUpdatePause(false);
          for (UIBattle_Card* card : actors) card->DoCardActions(wait);
          co_await WaitOut(routine);
        }
        // Main, post and finish actions run as three stages, with a wait after each: both cards
        // are through one stage before either begins the next.
        for (UIBattle_Card* card : actors) card->DoPostCardActions(wait);
        co_await WaitOut(routine);
        for (UIBattle_Card* card : actors) card->DoFinishCardActions(wait);
        co_await WaitOut(routine);
        wait->AddWaitTime(0.3f);
        co_await WaitOut(routine);
        // The large views rest at the front's middle between scenes.
        for (UIBattle_Card* card : actors) card->SetDeckPosition(engine::Vector3::zero);
        co_await engine::NextFrame{};
        if (CameraBlur* blur = mBattleCameraBlur.get()) blur->Begin(true, 0.3f, 0.0f);
        m_BattleFront->ActiveFrontBlackout(false, 0.3f);
        m_BattleUI->SetTransparentDungeonInfo(false);
        for (UIBattle_Card* card : actors) card->MoveToDeck(wait);
        m_BattleUI->ActiveFrontSkillText(false, {}, false);
        co_await WaitOut(routine);
        target->SetTarget(false);
        co_await engine::NextFrame{};
        // The deck's own actions wait until the cards have moved back from the front.
        co_await DoRoutine_DeckActions(wait);
        co_await CrackBossHitDrop(action, *target);
      }
      // The registered callback holds card pointers and the routine or its wait. Dropping it once
      // the firing is over keeps a late event from reaching them. A skill without an effect id
      // never registered one.
      if (CLParticleCamera* effects = CLParticleCamera::Registered();
          effects != nullptr && !skill->effect_id.empty()) {
        effects->ClearEffectCallback(skill->effect_id);
      }
    }
  }
  // The end phase: an invalid firing still closes the bars; the owner is unmarked.
  if (!dynamic && owner != nullptr) {
    // A valid firing ended the activation and closed both bars before its presentation; an invalid
    // one skipped that part and does it here.
    if (invalid) {
      owner->PlayActivation(false);
      m_CommandContainer->Close(wait);
      m_UseItemCmdContainer->Close(wait);
      co_await WaitOut(routine);
    }
    owner->SetSelected(false);
  }
  if (mode == eBattleMode::Raid) {
    if (UIBattle_UIRaidMode* panel =
            m_BattleUI->gameObject().GetComponentInChildren<UIBattle_UIRaidMode>(true)) {
      panel->CheckBossAnnounce(wait);
      co_await WaitOut(routine);
    }
  }
  co_await FireSkillGuideSteps(wait);
  // Cleared only if it is still this owner, so another card made active in the meantime keeps its
  // place.
  if (mActiveCard == owner) mActiveCard = nullptr;
  // The pause was already lifted if card actions were played. An invalid firing, or one without a
  // target, gets here with it still on, and the card info would stay frozen without this call.
  CardInfoUpdatePause(false);
  RoutineEnd(routine, "Process_FireSkill", true, true);
  // Asked after every firing, invalid ones included, and only once the routine has been closed.
  if (mBattle != nullptr) mBattle->CheckTurnCount();
}
