#include "screens/battle_hud/UIBattle_Text.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "net/messages/EnumInfo.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/home/HomeEffectPort.h"

namespace {

bool HasFlag(eCardActionDamageFlag flags, eCardActionDamageFlag flag) {
  return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(flag)) != 0;
}

bool In(eFUNCTION_TYPE f, std::initializer_list<eFUNCTION_TYPE> list) {
  return std::find(list.begin(), list.end(), f) != list.end();
}

// The key of an immunity text for the blocked function `blocked` (the action's intValue).
std::string ImmuneKey(const CardAction& action) {
  using F = eFUNCTION_TYPE;
  const F function = action.function_type;
  const eCARD_STATE_TYPE s = SkillFunctionBase::GetStateType(static_cast<F>(action.intValue));
  if (function == F::ImmuneWeaken) return "Battle_Text_Immune_Weaken";
  if (s != eCARD_STATE_TYPE::None && s != eCARD_STATE_TYPE::Damage && s != eCARD_STATE_TYPE::Heal) {
    return "Battle_Text_Immune_State";
  }
  if (In(function, {F::ImmuneStun, F::ImmuneSleep, F::ImmuneSilence, F::ImmuneExhaust, F::ImmuneCC,
                    F::ImmuneFreeze, F::ImmuneInstantKill, F::ImmuneMarkerDamage,
                    F::ImmuneMarkerState, F::ImmuneMarkerDeBuff})) {
    return "Battle_Text_Immune_State";
  }
  if (function == F::ImmuneDotDamage) return "Battle_Text_Immune_DotDamage";
  if (function == F::ImmuneAll && s == eCARD_STATE_TYPE::None) return "Battle_Text_Immune_Weaken";
  return "Battle_Text_Immune";
}

}  // namespace

// ---- one text ----

void UIBattle_Text::Show(UIBattle_Card* target, eBattleTextType type, std::string key,
                         std::string text, float delay,
                         std::function<void(UIBattle_Text&)> onFinished) {
  gameObject().SetActive(true);
  mTarget = target;
  mTextType = type;
  mKey = std::move(key);
  mDelay = std::max(0.0f, delay);
  mStartDelay = mDelay;
  mPlayed = 0;
  mOnFinished = std::move(onFinished);
  mIsRunning = true;
  m_Text->set_text(text);
  if (target != nullptr) transform().set_position(target->WorldPosition());
}

void UIBattle_Text::Update() {
  if (!mIsRunning) return;
  const float dt = engine::Time::deltaTime();
  if (mDelay > 0.0f) {
    mDelay -= dt;
    if (mDelay > 0.0f) return;
    mDelay = 0.0f;
  }
  if (mTarget != nullptr) transform().set_position(mTarget->WorldPosition());
  mPlayed += dt * mAnimSpeed;
  if (mPlayed >= kAnimationTime) Finish();
}

void UIBattle_Text::Finish() {
  mIsRunning = false;
  mTarget = nullptr;
  auto done = std::move(mOnFinished);
  mOnFinished = nullptr;
  if (done) done(*this);
}

// ---- the container ----

void UIBattle_TextContainer::Init(BattleHudHost& page) {
  mPage = &page;
  const float speed = BattleData::Instance().mBattleConfig.client_config.text_anim_speed;
  mAnimSpeed = speed > 0.0f ? speed : 1.0f;
  m_BattleTextSource->gameObject().SetActive(false);
  engine::GameObject* parent = m_BattleTextParent.get();
  mPool = std::make_shared<WQX_ComponentPool<UIBattle_Text>>(
      &m_BattleTextSource->gameObject(),
      [parent, this](engine::GameObject* source) -> engine::GameObject* {
        engine::GameObject& made = engine::Instantiate(*source, &parent->transform());
        if (UIBattle_Text* text = made.GetComponent<UIBattle_Text>()) text->Init(mAnimSpeed);
        return &made;
      },
      m_TextDefaultPoolCount);
}

void UIBattle_TextContainer::UnInit() {
  for (UIBattle_Text* text : mRunning) {
    if (mPool) mPool->Release(text);
  }
  mRunning.clear();
  mPendingEffects.clear();
  if (mPool) mPool->Destroy();
  mPool.reset();
  mPage = nullptr;
}

float UIBattle_TextContainer::ShowRewardExpText(const std::vector<UIBattle_Card*>& cards, int exp,
                                                float delay) {
  if (exp <= 0) return 0;
  for (UIBattle_Card* card : cards) {
    const Card* data = card != nullptr ? card->GetCard() : nullptr;
    if (data == nullptr || data->m_BattleCardType != eBATTLE_CARD_TYPE::Self) continue;
    PlayEffectLater("UI_GetExp", card->gameObject(), 0.38f, delay);
    delay += 0.38f;
  }
  return 0;
}

float UIBattle_TextContainer::ShowRewardGoldText(UIBattle_Card& card, int gold, float delay) {
  if (gold > 0) PlayEffectLater("UI_GoldDrop", card.gameObject(), 0.28f, delay);
  return 0;
}

void UIBattle_TextContainer::PlayEffectLater(std::string id, engine::GameObject& target,
                                             float scale, float delay) {
  if (delay <= 0) {
    HomeEffectPort::Get().PlayEffectEmitterClone(id, "Act", scale, false, &target, false);
    return;
  }
  mPendingEffects.push_back(
      {delay, std::move(id), engine::Ref<engine::GameObject>(&target), scale});
}

void UIBattle_TextContainer::Update() {
  if (mPendingEffects.empty()) return;
  const float step = engine::Time::deltaTime();
  std::vector<PendingEffect> due;
  std::erase_if(mPendingEffects, [&](PendingEffect& effect) {
    effect.left -= step;
    if (effect.left > 0) return false;
    due.push_back(std::move(effect));
    return true;
  });
  for (PendingEffect& effect : due) {
    if (engine::GameObject* target = effect.target.get()) {
      HomeEffectPort::Get().PlayEffectEmitterClone(effect.id, "Act", effect.scale, false, target,
                                                   false);
    }
  }
}

UIBattle_Text* UIBattle_TextContainer::Pop() {
  if (!mPool) return nullptr;
  UIBattle_Text* text = mPool->POP();
  if (text == nullptr) return nullptr;
  mRunning.push_back(text);
  return text;
}

void UIBattle_TextContainer::Word(UIBattle_Card& card, std::string key, eBattleTextType type,
                                  float delay) {
  UIBattle_Text* text = Pop();
  if (text == nullptr) return;
  std::string shown = GlobalData::GetLocalizeText(key);
  text->Show(&card, type, std::move(key), std::move(shown), delay, [this](UIBattle_Text& done) {
    std::erase(mRunning, &done);
    if (mPool) mPool->Release(&done);
  });
}

void UIBattle_TextContainer::Number(UIBattle_Card& card, int value, bool hidden,
                                    eBattleTextType type, float delay) {
  UIBattle_Text* text = Pop();
  if (text == nullptr) return;
  text->Show(&card, type, {}, hidden ? std::string() : std::to_string(value), delay,
             [this](UIBattle_Text& done) {
               std::erase(mRunning, &done);
               if (mPool) mPool->Release(&done);
             });
}

float UIBattle_TextContainer::ShowBattleTextDirect(UIBattle_Card& card, std::string_view key,
                                                   eBattleTextType type, float delay) {
  Word(card, std::string(key), type, delay);
  return delay + m_TextDelayTime;
}

float UIBattle_TextContainer::ShowBattleText(UIBattle_Card& card, const CardAction& action, float d,
                                             bool& forcedWaiting) {
  using F = eFUNCTION_TYPE;
  const float T = m_TextDelayTime;
  const auto flag = [&](eCardActionDamageFlag f) { return HasFlag(action.damage_flag, f); };

  // A marker state first: its effect's time (none without an effect player) before its text.
  const eCardActionDamageFlag markers[] = {eCardActionDamageFlag::MarkerDamage,
                                           eCardActionDamageFlag::MarkerState,
                                           eCardActionDamageFlag::MarkerDeBuff};
  const eBattleTextType markerTypes[] = {
      eBattleTextType::MarkerDamage, eBattleTextType::MarkerState, eBattleTextType::MarkerDeBuff};
  const char* markerNames[] = {"MarkerDamage", "MarkerState", "MarkerDeBuff"};
  for (int i = 0; i < 3; ++i) {
    if (!flag(markers[i])) continue;
    const float m = 0.0f;
    if (m > 0.0f) forcedWaiting = true;
    Word(card, std::string("Battle_Text_") + markerNames[i], markerTypes[i], d + m);
    d = d + m + T;
    break;
  }

  switch (action.action_type) {
    case eCardActionType::Damage: {
      if (flag(eCardActionDamageFlag::Evade)) {
        Word(card, "Battle_Text_DamageMiss", eBattleTextType::Miss, d);
        return d + T;
      }
      const Card* model = card.GetCard();
      const int change = model != nullptr && model->IsRGCBCard() ? 0 : -action.intValue;
      card.SetHpMonitor(change, change, true, d, true);
      if (flag(eCardActionDamageFlag::Counter)) {
        Word(card, "Battle_Text_DamageCounter", eBattleTextType::Counter, d);
        d += T / 2;
      }
      if (flag(eCardActionDamageFlag::Reflection)) {
        Word(card, "Battle_Text_DamageReflection", eBattleTextType::Damage, d);
        d += T / 2;
      }
      if (flag(eCardActionDamageFlag::Solidarity)) {
        Word(card, "Battle_Text_DamageSolidarity", eBattleTextType::Damage, d);
        d += T / 2;
      }
      if (flag(eCardActionDamageFlag::Immune)) {
        Word(card, "Battle_Text_Immune", eBattleTextType::Immune, d);
        d += T;
      }
      const eBattleTextType type = flag(eCardActionDamageFlag::Critical) ? eBattleTextType::Critical
                                   : flag(eCardActionDamageFlag::Block)  ? eBattleTextType::Block
                                                                         : eBattleTextType::Damage;
      Number(card, action.intValue, action.boolValue, type, d);
      return d + T;
    }
    case eCardActionType::Heal:
      if (action.function_type == F::RatioHPDrain) {
        Word(card, "Battle_Text_HealHPDrain", eBattleTextType::Heal, d);
        d += T / 2;
      }
      if (action.function_type == F::Exhaust) {
        Word(card, "Battle_Text_State_Exhaust", eBattleTextType::State, d);
      } else {
        Number(card, action.intValue, false, eBattleTextType::Heal, d);
      }
      return d + T;
    case eCardActionType::Resurrection:
      Number(card, action.intValue, false, eBattleTextType::Resurrection, d);
      return d + T;
    case eCardActionType::AddBuff: {
      const F f = action.function_type;
      if (In(f, {F::Attack, F::AttackPierce, F::AttackAmp, F::AttackDrain, F::AttackDefense,
                 F::AttackHPRatio, F::AttackHPRatioMax, F::AttackHPRatioEnemy,
                 F::AttackHPRatioEnemyMax, F::AttackShield})) {
        Word(card, "Battle_Text_BuffAttack", eBattleTextType::Damage, d);
      } else if (In(f, {F::Heal, F::HealPercent})) {
        Word(card, "Battle_Text_BuffHeal", eBattleTextType::Heal, d);
      } else if (f == F::GainActive) {
        if (action.floatValue2 >= 0) {
          Word(card, "Battle_Text_BuffGainActiveInc", eBattleTextType::ActiveTimeInc, d);
        } else {
          Word(card, "Battle_Text_BuffGainActiveDec", eBattleTextType::ActiveTimeDec, d);
        }
      } else if (In(f, {F::MarkerDamage, F::MarkerState, F::MarkerDeBuff})) {
        Word(card, "Battle_Text_Buff" + ToName(f), eBattleTextType::SkillFuncDec, d);
      } else if (In(f, {F::Shield, F::ShieldMaxHP, F::ShieldAttackPower})) {
        Word(card, "Battle_Text_BuffShield", eBattleTextType::Shield, d);
      } else {
        return d;
      }
      return d + T;
    }
    case eCardActionType::Immune:
      Word(card, ImmuneKey(action), eBattleTextType::Immune, d);
      return d + T;
    case eCardActionType::SkillFunction: {
      const F f = action.function_type;
      if (f == F::TimerActiveSkill) return d;
      if (f == F::GainActive) {
        Number(
            card, action.intValue, false,
            action.floatValue > 0 ? eBattleTextType::ActiveTimeInc : eBattleTextType::ActiveTimeDec,
            d);
        return d + T;
      }
      std::string key = "Battle_Text_Func_" + ToName(f);
      if (!GlobalData::LocalizeTextContain(key)) return d;
      const bool dec = In(f, {F::RemoveBuff, F::Aim, F::Stun, F::Sleep, F::Silence, F::Exhaust,
                              F::Freeze, F::InstantKill, F::Solidarity, F::Sacrifice});
      const bool inc = In(f, {F::Taunt, F::ImmuneAll, F::RemoveDeBuff});
      Word(card, std::move(key),
           dec || (!inc && action.floatValue < 0) ? eBattleTextType::SkillFuncDec
                                                  : eBattleTextType::SkillFuncInc,
           d);
      return d + T;
    }
    case eCardActionType::State:
      Word(card, "Battle_Text_" + ToName(action.function_type), eBattleTextType::State, d);
      return d + T;
    default:
      return d;
  }
}
