#include "battle/engine/Card.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleContent.h"
#include "battle/engine/CardAI.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/SkillResolver.h"
#include "battle/engine/rules/BattleRules.h"
#include "battle/vocab/FunctionTraits.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "kvl/data/Log.h"
#include "net/messages/CS_CardActSkillSync.h"
#include "net/messages/CS_CardActions.h"
#include "net/messages/CS_CardActiveSkillSync.h"
#include "net/messages/CS_CardBuffSync.h"
#include "net/messages/CS_CardBuffSyncClient.h"
#include "net/messages/CS_CardPassiveSkillSync.h"
#include "net/messages/CS_CardStateSync.h"
#include "net/messages/EnumInfo.h"

Card::Card(const CS_CardBaseData& data, eBATTLE_CARD_TYPE type)
    : m_CardData(data),
      m_BattleCardType(type),
      m_HP(std::max(0, data.max_hp)),
      m_ActiveTime(data.active_time) {
  mGaugeFull = BattleRules::GaugeFull(m_ActiveTime);
}

Card::~Card() = default;

// ---- identity
// -------------------------------------------------------------------------------------

bool Card::IsContainSecretValue(eCardSecretValueFlag flag) const {
  return HasAnyFlag(m_SecretValue, flag);
}

bool Card::IsManualCardType() const {
  switch (m_BattleCardType) {
    case eBATTLE_CARD_TYPE::Self:
    case eBATTLE_CARD_TYPE::SupportFriend:
    case eBATTLE_CARD_TYPE::SupportGM:
    case eBATTLE_CARD_TYPE::SupportMercenary:
    case eBATTLE_CARD_TYPE::SupportGuildFriend:
      return true;
    default:
      return false;
  }
}

bool Card::IsActivatedSetSkill(std::int32_t set_idn) const {
  return std::find(mActivatedSetSkillList.begin(), mActivatedSetSkillList.end(), set_idn) !=
         mActivatedSetSkillList.end();
}

bool Card::IsExistsSetSkill(std::int32_t set_idn) const {
  return std::find(mEquipmentSetList.begin(), mEquipmentSetList.end(), set_idn) !=
         mEquipmentSetList.end();
}

std::uint8_t Card::BattleIndex() const {
  return mDeck ? mDeck->m_BattleIndex : 255;
}
eCARD_RACE_TYPE Card::Race() const {
  return mDesign ? mDesign->race : eCARD_RACE_TYPE::None;
}
eCARD_TYPE Card::MainType() const {
  return mDesign ? mDesign->main_type : eCARD_TYPE::None;
}

// ---- stats
// ------------------------------------------------------------------------------------------

std::int32_t Card::HPMax() const {
  if (mHPMaxOverride) return *mHPMaxOverride;
  std::int32_t v = BattleRules::StatValue(m_CardData.max_hp, FunctionSum(eFUNCTION_TYPE::AddMaxHP),
                                          FunctionSum(eFUNCTION_TYPE::RatioMaxHP), true, 1);
  return std::max(v, BattleRules::MinStatFloor(mMinStat, m_CardData.max_hp));
}

void Card::SetHPMax(std::int32_t value) {
  mHPMaxOverride = std::max(1, value);
  m_HP = std::min(m_HP, *mHPMaxOverride);
}

std::int32_t Card::Shield() const {
  std::int64_t total = 0;
  for (const Buff& b : mBuffList) total += b.mShieldRemain;
  return BattleRules::Saturate(total);
}

std::int32_t Card::AttackPower() const {
  std::int32_t v =
      BattleRules::StatValue(m_CardData.attack_power, FunctionSum(eFUNCTION_TYPE::AddAttackPower),
                             FunctionSum(eFUNCTION_TYPE::RatioAttackPower), true, 0);
  return std::max(v, BattleRules::MinStatFloor(mMinStat, m_CardData.attack_power));
}

std::int32_t Card::DefensePower() const {
  std::int32_t v =
      BattleRules::StatValue(m_CardData.defense_power, FunctionSum(eFUNCTION_TYPE::AddDefensePower),
                             FunctionSum(eFUNCTION_TYPE::RatioDefensePower), false, 0);
  return std::max(v, BattleRules::MinStatFloor(mMinStat, m_CardData.defense_power));
}

float Card::HPPercent() const {
  const std::int32_t max = HPMax();
  if (max <= 0) return 0;
  return static_cast<float>(static_cast<double>(m_HP) * 100.0 / static_cast<double>(max));
}

// ---- gauge
// ------------------------------------------------------------------------------------------

float Card::GetActiveTimePercent() const {
  return static_cast<float>(static_cast<double>(std::min(mGaugeProgress, mGaugeFull)) /
                            static_cast<double>(mGaugeFull));
}

void Card::SetElapseActiveTime(float seconds) {
  const std::int64_t elapsed = seconds > 0 ? std::llround(static_cast<double>(seconds) * 1e6) : 0;
  mGaugeProgress = std::min(elapsed, mGaugeFull);
}

void Card::ResetActiveTime() {
  mGaugeProgress = 0;
  mActivated = false;
  m_ManualActivated = false;
}

bool Card::IsDisabled() const {
  for (const Buff& b : mBuffList) {
    if (b.mFunction == eFUNCTION_TYPE::Stun || b.mFunction == eFUNCTION_TYPE::Sleep ||
        b.mFunction == eFUNCTION_TYPE::Freeze) {
      if (b.mValue > 0) return true;
    }
  }
  return false;
}

// ---- function values
// ----------------------------------------------------------------------------------

double Card::FunctionSum(eFUNCTION_TYPE function) const {
  if (mHasServerFunctionValues) {
    double total = 0;
    for (const auto& [f, v] : mServerFunctionValues) {
      if (f == function) total += v;
    }
    return total;
  }
  double total = 0;
  for (const auto& [f, v] : mStaticValues) {
    if (f == function) total += v;
  }
  for (const Buff& b : mBuffList) {
    if (b.mFunction == function) total += b.mValue;
  }
  return total;
}

float Card::GetFunctionValue(eFUNCTION_TYPE function) const {
  return static_cast<float>(FunctionSum(function));
}

double Card::ReadFunction(eFUNCTION_TYPE function) const {
  const double v = FunctionSum(function);
  if (mBattle != nullptr && mBattle->StatusFuncMinMaxLegacy()) return v;
  return BattleRules::ClampFunctionValue(function, v);
}

void Card::AddStaticFunctionValue(eFUNCTION_TYPE function, double value) {
  for (auto& [f, v] : mStaticValues) {
    if (f == function) {
      v += value;
      return;
    }
  }
  mStaticValues.emplace_back(function, value);
}

void Card::ClearFunctionValue() {
  mStaticValues.clear();
  mServerFunctionValues.clear();
  mHasServerFunctionValues = false;
}

Buff* Card::GetBuff(std::int32_t id) {
  for (Buff& b : mBuffList) {
    if (b.mID == id) return &b;
  }
  return nullptr;
}

const Buff* Card::GetBuff(std::int32_t id) const {
  return const_cast<Card*>(this)->GetBuff(id);
}

Buff* Card::FindBuff(eFUNCTION_TYPE function) {
  for (Buff& b : mBuffList) {
    if (b.mFunction == function) return &b;
  }
  return nullptr;
}

// ---- skills
// -----------------------------------------------------------------------------------------------

ActiveSkillBase* Card::GetActiveSkill(int index) {
  if (index < 0 || index >= static_cast<int>(mActiveSkillList.size())) return nullptr;
  return mActiveSkillList[static_cast<std::size_t>(index)].get();
}

SkillBase* Card::FindSkill(int index) {
  if (SkillBase::IsDynamicSkillIndex(index)) {
    const auto i = static_cast<std::size_t>(index - SkillBase::kDynamicIndexBase);
    return i < mDynamicSkillList.size() ? mDynamicSkillList[i].get() : nullptr;
  }
  if (index >= SkillBase::kPassiveIndexBase) {
    const auto i = static_cast<std::size_t>(index - SkillBase::kPassiveIndexBase);
    return i < mPassiveSkillList.size() ? mPassiveSkillList[i].get() : nullptr;
  }
  if (SkillBase::IsUseItemSkillIndex(index))
    return mDeck ? mDeck->GetUseItemSkill(index, true) : nullptr;
  return GetActiveSkill(index);
}

ActSkill* Card::RegisterDynamicSkill(const SkillDesign& fired, eFUNCTION_TYPE trigger,
                                     std::int32_t source_skill_idn,
                                     std::int32_t source_action_index) {
  for (auto& act : mDynamicSkillList) {
    if (act->mTrigger == trigger && act->mSourceSkillIdn == source_skill_idn &&
        act->mSourceActionIndex == source_action_index && act->Idn() == fired.idn) {
      return act.get();
    }
  }
  const int index = SkillBase::kDynamicIndexBase + static_cast<int>(mDynamicSkillList.size());
  if (index > 254) {
    KVL::Log::WriteWarning("Battle: card {0} has no index left for linked skill {1}",
                           m_CardData.card_idn, fired.idn);
    return nullptr;
  }
  mDynamicSkillList.push_back(
      std::make_unique<ActSkill>(fired, index, trigger, source_skill_idn, source_action_index));
  return mDynamicSkillList.back().get();
}

// ---- life
// ---------------------------------------------------------------------------------------------------

void Card::SetHP(std::int32_t value, bool clamp_to_max) {
  const std::int32_t max = clamp_to_max ? HPMax() : std::numeric_limits<std::int32_t>::max();
  m_HP = std::clamp(value, 0, max);
}

void Card::SetDead(Card* killer, eBattleAllDeadType type) {
  if (mBattle != nullptr) {
    mBattle->Resolver().Kill(*this, killer, type);
    return;
  }
  m_HP = 0;
  mBuffList.clear();
  mCastingSkill = nullptr;
  mDeathHandled = true;
}

void Card::CheckDieAct() {
  if (m_HP >= 1 || mDeathHandled || mBattle == nullptr) return;
  mBattle->Resolver().Kill(*this, nullptr, eBattleAllDeadType::None);
}

void Card::PreResurrection() {
  mWaitResurrection = false;
  mAutoResurrectionWaitTime = 0;
}

void Card::SetResurrection(float value, bool ratio) {
  const double hp = ratio ? static_cast<double>(value) * HPMax() : static_cast<double>(value);
  const std::int32_t amount = std::max(1, BattleRules::Amount(hp));
  if (mBattle != nullptr) {
    mBattle->Resolver().Revive(*this, amount, 255);
  } else {
    m_HP = std::min(amount, HPMax());
    mDeathHandled = false;
  }
}

// ---- targeting and AI
// -----------------------------------------------------------------------------------------

bool Card::CanTargeting() const {
  return m_HP >= 1 && FunctionSum(eFUNCTION_TYPE::Freeze) <= 0;
}

bool Card::CanTargeting(const SkillBase& skill, const Card& owner) const {
  return skill.CanTargeting(owner, *this);
}

bool Card::HasSkillConditionState(const SkillBase* skill) const {
  if (skill == nullptr || m_HP <= 0) return false;
  for (const SkillActionDesign& action : skill->mDesign->actions) {
    if (action.condition && action.condition->target.type == eSKILL_CONDITION_TYPE::State &&
        IsConditionMatch(action.condition->target)) {
      return true;
    }
  }
  return false;
}

bool Card::IsConditionMatch(const SkillConditionPart& part) const {
  if (!part.IsActive()) return true;
  switch (part.type) {
    case eSKILL_CONDITION_TYPE::Race:
      return std::find(part.races.begin(), part.races.end(), Race()) != part.races.end();
    case eSKILL_CONDITION_TYPE::CardType:
      return std::find(part.card_types.begin(), part.card_types.end(), MainType()) !=
             part.card_types.end();
    case eSKILL_CONDITION_TYPE::HPLow:
      return HPPercent() <= part.value;
    case eSKILL_CONDITION_TYPE::HPHigh:
      return HPPercent() >= part.value;
    case eSKILL_CONDITION_TYPE::State:
      for (eCARD_STATE_TYPE state : part.states) {
        for (const Buff& b : mBuffList) {
          if (state == eCARD_STATE_TYPE::DeleteBuff && b.mBuffType == eSKILL_BUFF_TYPE::Buff &&
              !b.IsLasting())
            return true;
          if (state == eCARD_STATE_TYPE::DeleteDeBuff && b.IsDebuff() && !b.IsLasting())
            return true;
          if (FunctionTraits::Of(b.mFunction).state == state && b.mValue > 0) return true;
        }
      }
      return false;
    default:
      return true;
  }
}

eCOMMAND_TYPE Card::FindAI_Fire(SkillBase*& skill, std::vector<Card*>& targets) {
  skill = nullptr;
  targets.clear();
  if (mBattle == nullptr) return eCOMMAND_TYPE::Attack;
  return CardAI::FindFire(*mBattle, *this, skill, targets);
}

// ---- card actions
// ----------------------------------------------------------------------------------------------

CardAction Card::MakeAction(eCardActionType type, std::uint8_t skill_index) {
  CardAction a;
  a.action_type = type;
  a.skill_index = skill_index;
  return a;
}

void Card::AddCardAction(const CardAction& action) {
  std::unique_ptr<CardAction> record =
      mBattle ? mBattle->POP_CardAction() : std::make_unique<CardAction>();
  *record = action;
  mCardActionList.push_back(std::move(record));
  if (mBattle != nullptr && mBattle->mOnCardActionAdded)
    mBattle->mOnCardActionAdded(*this, *mCardActionList.back());
}

void Card::PUSH_CardAction(std::unique_ptr<CardAction> action) {
  if (!action) return;
  if (mBattle != nullptr) mBattle->PUSH_CardAction(std::move(action));
}

void Card::ClearActions() {
  for (auto& a : mCardActionList) PUSH_CardAction(std::move(a));
  mCardActionList.clear();
}

// ---- meters
// ------------------------------------------------------------------------------------------------------

void Card::AddMeter(eCardMeterTypeFlag type, std::int32_t value, const Card* source) {
  CardMeterBase& m = mMeterList.emplace_back();
  m.meter_type = type;
  m.value = value;
  if (source != nullptr) {
    m.source_side = source->BattleIndex();
    m.source_index = static_cast<std::uint8_t>(source->m_Index);
    m.source_card_idn = source->m_CardData.card_idn;
    m.source_step = source->mDeck ? source->mDeck->Step : 0;
  }
  if (mOnCardMeterAddCallback) mOnCardMeterAddCallback(*this, m);
}

// ---- server mirrors
// ----------------------------------------------------------------------------------------------

void Card::Sync_CardState(const CS_CardStateSync& state) {
  if (state.hp_max > 0) SetHPMax(state.hp_max);
  m_HP = std::clamp(state.hp, 0, HPMax());
  std::int64_t rest = std::max(0, state.shield);
  for (Buff& b : mBuffList) {
    if (b.mShieldRemain <= 0) continue;
    b.mShieldRemain = std::min(b.mShieldRemain, rest);
    rest -= b.mShieldRemain;
  }
}

void Card::Sync_CardActions(const CS_CardActions& actions) {
  for (const CardAction& a : actions.action_list) AddCardAction(a);
}

void Card::Sync_SkillFunction(eFUNCTION_TYPE function, float value) {
  mHasServerFunctionValues = true;
  for (auto& [f, v] : mServerFunctionValues) {
    if (f == function) {
      v = value;
      return;
    }
  }
  mServerFunctionValues.emplace_back(function, value);
}

void Card::Sync_AddBuff(const CS_CardBuffSync& sync) {
  Buff* b = GetBuff(sync.buff_id);
  if (b == nullptr) b = &mBuffList.emplace_back();
  b->mID = sync.buff_id;
  b->mFunction = sync.func_type;
  b->mBuffType = sync.buff_type;
  b->Duration = sync.duration;
  b->mRemainMs = BattleRules::Milliseconds(sync.duration);
  b->ProcessValue = sync.processValue;
  b->mValue = sync.processValue;
  b->mForClientSync = true;
}

const Buff* Card::SyncClient_AddBuff(const CS_CardBuffSyncClient& sync) {
  const SkillDesign* skill =
      mBattle != nullptr ? mBattle->Content().FindSkill(sync.skill_idn) : nullptr;
  const SkillActionDesign* action = nullptr;
  if (skill != nullptr) {
    for (const SkillActionDesign& a : skill->actions) {
      if (a.index == sync.action_idx) action = &a;
    }
  }
  if (action == nullptr) {
    KVL::Log::WriteWarning(
        "Battle: a resumed buff of card {0} names skill {1} action {2}, which the tables lack",
        m_CardData.card_idn, sync.skill_idn, static_cast<int>(sync.action_idx));
    return nullptr;
  }
  Buff* b = GetBuff(sync.buff_id);
  if (b == nullptr) b = &mBuffList.emplace_back();
  b->mID = sync.buff_id;
  b->mFunction = action->function;
  b->mBuffType = action->buff_type;
  b->mActionType = action->type;
  b->mSourceSide = sync.owner_battledeck_idx;
  b->mSourceIndex = sync.owner_battlecard_idx;
  b->mSourceStep = sync.ownerdeck_step;
  b->mSkillIdn = sync.skill_idn;
  b->mActionIndex = sync.action_idx;
  b->Duration = sync.duration;
  b->mRemainMs = sync.duration == Buff::kLastingDuration
                     ? 0
                     : BattleRules::Milliseconds(std::max(0.0f, sync.remain_duration));
  if (b->IsTick()) {
    b->mTickMs = std::max<std::int64_t>(
        1, BattleRules::Milliseconds(sync.process_time > 0 ? sync.process_time : 1.0f));
    b->mTickRemainMs = std::clamp<std::int64_t>(
        BattleRules::Milliseconds(std::max(0.0f, sync.remain_process_time)), 0, b->mTickMs);
  }
  const FunctionTraits& traits = FunctionTraits::Of(action->function);
  if (traits.Has(FunctionTraits::kMarker) || traits.Has(FunctionTraits::kCountBuff)) {
    b->mValue = std::max(1.0, std::floor(static_cast<double>(sync.processValue)));
  } else if (sync.dynamic_process_value != 0) {
    b->mValue = sync.dynamic_process_value;
  } else {
    const eFUNCTION_VALUE_TYPE type = action->value_type != eFUNCTION_VALUE_TYPE::None
                                          ? action->value_type
                                          : SkillFunctionBase::GetValueType(action->function);
    b->mValue = type == eFUNCTION_VALUE_TYPE::Percent ? action->value / 100.0 : action->value;
  }
  b->ProcessValue = sync.processValue;
  b->mForClientSync = false;
  // Ids the battle hands out later must not meet a rebuilt one.
  if (mBattle != nullptr) mBattle->SeeBuffId(sync.buff_id);
  return b;
}

void Card::Sync_RemoveBuff(std::int32_t buff_id) {
  std::erase_if(mBuffList, [&](const Buff& b) { return b.mID == buff_id; });
}

void Card::Sync_FireDefenseCooltime(std::int32_t buff_id, float cool_time, float remain) {
  mFireDefenseBuffId = buff_id;
  mDefenseCoolFullMs = BattleRules::Milliseconds(cool_time);
  mDefenseCoolRemainMs = std::min(BattleRules::Milliseconds(remain), mDefenseCoolFullMs);
}

void Card::FireDefense(float value, bool with_buff) {
  mDefenseCoolFullMs = BattleRules::Milliseconds(value);
  mDefenseCoolRemainMs = mDefenseCoolFullMs;
  if (!with_buff) mFireDefenseBuffId = 0;
}

void Card::DoActiveSkillSync(const std::vector<CS_CardActiveSkillSync>& list) {
  for (const CS_CardActiveSkillSync& s : list) {
    if (ActiveSkillBase* skill = GetActiveSkill(s.skill_idx)) {
      skill->SetRemainCoolTime(s.floatValue);
      skill->mHasCooltimeWithServer = true;
    } else {
      KVL::Log::WriteWarning("Battle: skill sync for card {0} names skill {1}, which it lacks",
                             m_CardData.card_idn, static_cast<int>(s.skill_idx));
    }
  }
}

void Card::DoPassiveSkillSync(const std::vector<CS_CardPassiveSkillSync>& list) {
  for (const CS_CardPassiveSkillSync& s : list) {
    const bool held =
        std::any_of(mPassiveSkillList.begin(), mPassiveSkillList.end(), [&](const auto& skill) {
          return skill != nullptr && skill->Idn() == s.skill_idn &&
                 skill->m_SkillFromType == s.from_type;
        });
    if (!held) {
      KVL::Log::WriteWarning(
          "Battle: passive skill sync for card {0} names skill {1}, which it lacks",
          m_CardData.card_idn, s.skill_idn);
    }
  }
}

void Card::DoActSkillSync(const std::vector<CS_CardActSkillSync>& list) {
  for (const CS_CardActSkillSync& s : list) {
    ActSkill* found = nullptr;
    for (const auto& act : mDynamicSkillList) {
      if (act != nullptr && act->mSourceSkillIdn == s.main_skill_idn && act->Idn() == s.skill_idn) {
        found = act.get();
        break;
      }
    }
    if (found == nullptr) {
      KVL::Log::WriteWarning(
          "Battle: linked skill sync for card {0} names skill {1} of {2}, which it lacks",
          m_CardData.card_idn, s.skill_idn, s.main_skill_idn);
      continue;
    }
    const double seconds = std::clamp(static_cast<double>(s.remain_cooltime), 0.0, 1e9);
    found->mCoolRemain = std::llround(seconds * 1e6);
  }
}

void Card::ClearBuff() {
  mBuffList.clear();
}
