#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Talk.h"

#include "engine/ui/UICamera.h"
#include "screens/battle_hud/UIBattle_UI.h"

#include <algorithm>
#include <cstdio>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "framework/core/WaitEventDelegate.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/home/HomeEffectPort.h"
#include "engine/ui/TweenAlpha.h"

namespace {

constexpr const char* kActiveEffect = "UI_CardActive";

bool IsSupporter(eBATTLE_CARD_TYPE type) {
  return type == eBATTLE_CARD_TYPE::SupportFriend || type == eBATTLE_CARD_TYPE::SupportGM ||
         type == eBATTLE_CARD_TYPE::SupportMercenary ||
         type == eBATTLE_CARD_TYPE::SupportGuildFriend;
}

// "{0:P2}" of a fraction: two decimals and a percent sign.
int FormatPercent(char* out, std::size_t size, float fraction) {
  return std::snprintf(out, size, "%.2f%%", static_cast<double>(fraction) * 100.0);
}

}  // namespace

UIBattle_Card::ActionLists& UIBattle_Card::Lists() {
  if (!mLists) mLists = std::make_shared<ActionLists>();
  return *mLists;
}

const UIBattle_Card::ActionLists& UIBattle_Card::Lists() const {
  static const ActionLists empty;
  return mLists ? *mLists : empty;
}

void UIBattle_Card::Init(Card& card, UIBattle_Deck& deck, BattleHudHost& page,
                         UIBattle_CardLarge* large) {
  mCard = &card;
  mBattleDeck = &deck;
  mPageBattle = &page;
  m_CardLarge = large;
  mLists = std::make_shared<ActionLists>();
  gameObject().SetActive(true);
  transform().set_localScale(engine::Vector3::one);

  // The monitors start at 0 (their first report draws empty gauges); the texts are set after it.
  mLastHPMonitorValue = mLastHPMaxMonitorValue = mLastShieldMonitorValue = 0;
  mCurrHPMonitorValue = mCurrHPMaxMonitorValue = mCurrShieldMonitorValue = 0;
  mMonitor = std::make_shared<JQNumericMonitoringManager>();
  const float gap = BattleData::MONITOR_UPDATE_TIME;
  mHPMaxMonitor = &mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastHPMaxMonitorValue; },
      [this](int v, JQNumericMonitoringType s) { UpdateHPMax(v, s); }, gap,
      [this] { return mHPMonitorCheck; }));
  mShieldMonitor = &mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastShieldMonitorValue; },
      [this](int v, JQNumericMonitoringType s) { UpdateShield(v, s); }, gap,
      [this] { return mHPMonitorCheck; }));
  mHPMonitor = &mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastHPMonitorValue; },
      [this](int v, JQNumericMonitoringType s) { UpdateHP(v, s); }, gap,
      [this] { return mHPMonitorCheck && !mHPWaitShieldMonitor; }));
  mMarkHPPercent = card.IsContainSecretValue(eCardSecretValueFlag::BattleCardHPPercentMark);
  m_HPGauge->set_value(0.0f);
  m_HPText->set_text(mMarkHPPercent ? "0%" : "0/0");
  m_HPText->set_color(engine::Color::white);
  if (m_HPLight) m_HPLight->set_alpha(0.0f);
  m_ShieldGauge->set_value(0.0f);
  m_ActiveGauge->set_value(0.0f);
  m_ActiveSecText->set_text("0.0");
  if (m_ActiveSprite) m_ActiveSprite->set_alpha(0.0f);
  if (m_CastingIcon) m_CastingIcon->set_alpha(0.0f);
  if (m_TargetingFrame) m_TargetingFrame->set_alpha(0.0f);
  m_CardRoot->set_alpha(0.0f);
  if (m_FocusMark) m_FocusMark->set_alpha(0.0f);
  if (m_NetworkStateIcon) m_NetworkStateIcon->set_alpha(0.0f);
  mCardInfoGreyed = false;
  if (m_Talk) m_Talk->Init(this);
  mTargetSelectionEnabled = false;
  mTargeted = false;
  mSelected = false;
  mActivated = false;
  mCardIsLarge = false;
  mCastingSkill = nullptr;
  mUIBuffChanged = false;
  mHPMonitorCheck = false;
  mHPWaitShieldMonitor = false;
  ++mSetHPGeneration;
  mCardEffectScale = deck.IsEnemy() ? kEnemyEffectScale : kSelfEffectScale;
  mCardCustomScale = 1.0f;
  mBattleTextWaiting = card.mBattle != nullptr && card.mBattle->HasGlobalConfigFlag(
                                                      eGlobalBattleConfigFlag::BattleTextWaiting);

  if (m_CardLarge) m_CardLarge->Init(page, *this, deck.IsEnemy());

  mLastHPMonitorValue = card.HP();
  mLastHPMaxMonitorValue = card.HPMax();
  mLastShieldMonitorValue = card.Shield();
}

void UIBattle_Card::Begin(WaitEventDelegate* /*wait*/) {
  m_CardRoot->set_alpha(1.0f);
  if (mBattleDeck) mBattleDeck->OnCardHPChange();
  mHPMonitorCheck = true;
  if (OnHPChangeCallback) {
    OnHPChangeCallback(mCurrHPMonitorValue, mCurrHPMaxMonitorValue, mCurrShieldMonitorValue,
                       mMarkHPPercent);
  }
}

float UIBattle_Card::SpawnDelay(int index, eBATTLE_CARD_TYPE type) {
  float delay = static_cast<float>(index) * 0.15f;
  if (IsSupporter(type) || type == eBATTLE_CARD_TYPE::MonsterEvent) delay += 0.4f;
  return delay;
}

namespace {

engine::Task FadeIn(UIWidget* root, float delay, float duration, EventDelegate::Callback done) {
  co_await engine::WaitSeconds{delay};
  float t = 0;
  while (t < duration) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    if (root) root->set_alpha(std::min(1.0f, t / duration));
  }
  if (done) done();
}

}  // namespace

void UIBattle_Card::Spawn(WaitEventDelegate* wait, bool playEffect) {
  if (mCard == nullptr) return;
  const eBATTLE_CARD_TYPE type = mCard->m_BattleCardType;
  if (!playEffect && type != eBATTLE_CARD_TYPE::MonsterEvent) {
    m_CardRoot->set_alpha(1.0f);
  } else {
    const float delay = SpawnDelay(mCard->m_Index, type);
    HomeEffectPort::Get().PlayEffectEmitterClone(
        IsSupporter(type) ? "UI_CardEnterB" : "UI_CardEnterA", "Act", CardEffectScale(), false,
        &m_CardRoot->gameObject(), true);
    EventDelegate::Callback done;
    if (wait) done = wait->GetCallback();
    StartTask(FadeIn(m_CardRoot.get(), delay + 0.5f, 0.2f, std::move(done)), "spawn");
  }
  if (wait) wait->AddWaitTime(BattleData::MONITOR_UPDATE_TIME);
  mCurrHPMonitorValue = mLastHPMonitorValue = mCard->HP();
  mLastHPMaxMonitorValue = mCard->HPMax();
  mLastShieldMonitorValue = mCard->Shield();
  if (mMonitor) {
    mHPMaxMonitor->Reset();
    mHPMonitor->Reset();
  }
  if (mBattleDeck) mBattleDeck->OnCardHPChange();
}

void UIBattle_Card::SetDead(WaitEventDelegate* /*wait*/) {
  if (m_CardLarge) m_CardLarge->SetDead();
  ClearBuff();
  ActiveSkillCasting(nullptr, true, nullptr);
  SetSelected(false);
  PlayActivation(false);
  SetTarget(false);
  UpdateActiveTimeGauge(true);
}

void UIBattle_Card::UnInit() {
  ClearBuff();
  StopAllTasks();
  // A pooled widget must not halt, later, a clone name the player has handed to another card.
  if (!mActiveEffectEmitter.empty()) HomeEffectPort::Get().HaltEffect(mActiveEffectName, mActiveEffectEmitter);
  mActiveEffectName.clear();
  mActiveEffectEmitter.clear();
  mActiveEffectEndTime = 0.0f;
  ++mSetHPGeneration;
  if (mLists) {
    for (auto& action : mLists->post) PushAction(std::move(action));
    for (auto& action : mLists->finish) PushAction(std::move(action));
    for (auto& group : mLists->bySkill) {
      for (auto& action : group.card_action_list) PushAction(std::move(action));
    }
  }
  mLists.reset();
  if (mMonitor) mMonitor->Clear();
  mMonitor.reset();
  mHPMonitor = mHPMaxMonitor = mShieldMonitor = nullptr;
  OnHPChangeCallback = nullptr;
  OnActiveTimeChangeCallback = nullptr;
  OnActiveTimeActiveCallback = nullptr;
  if (m_CardLarge) m_CardLarge->UnInit();
  if (m_Talk) m_Talk->UnInit();
  mCard = nullptr;
  mBattleDeck = nullptr;
  m_CardLarge = nullptr;
}

// ---- HP, shield and gauges ----

void UIBattle_Card::SetHpMonitor(int hp, int shield, bool damageMode, float delay,
                                 bool showEffect) {
  const std::uint32_t generation = ++mSetHPGeneration;
  if (delay > 0.0f) {
    if (m_HPLight) m_HPLight->set_alpha(0.0f);
    StartTask(DelayedHpMonitor(hp, shield, damageMode, showEffect, delay, generation), "hp");
    return;
  }
  ApplyHpMonitor(hp, shield, damageMode, showEffect);
}

engine::Task UIBattle_Card::DelayedHpMonitor(int hp, int shield, bool damageMode, bool showEffect,
                                             float delay, std::uint32_t generation) {
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  wait->AddWaitTime(delay);
  while (wait->IsWaitting()) co_await engine::NextFrame{};
  WaitEventDelegate::Release(std::move(wait));
  if (generation == mSetHPGeneration) ApplyHpMonitor(hp, shield, damageMode, showEffect);
}

void UIBattle_Card::ApplyHpMonitor(int hp, int shield, bool damageMode, bool showEffect) {
  if (showEffect && m_HPLight && !mCardIsLarge) {
    m_HPLight->set_alpha(1.0f);
    const float shown = m_ShieldGauge->value() > 0.0f ? m_ShieldGauge->value() : m_HPGauge->value();
    m_HPLight->set_fillAmount(shown);
    mHPLightTime = BattleData::MONITOR_UPDATE_TIME;
  }
  if (!damageMode) {
    mLastHPMonitorValue = hp;
    mLastShieldMonitorValue = shield;
    return;
  }
  // A signed change: the shield takes it first, the rest comes off HP, which stops at 0.
  const long long newShield = static_cast<long long>(mLastShieldMonitorValue) + hp;
  if (newShield < 0) {
    const long long newHP = static_cast<long long>(mLastHPMonitorValue) + newShield;
    mLastHPMonitorValue = newHP < 0 ? 0 : static_cast<int>(newHP);
    mLastShieldMonitorValue = 0;
  } else {
    mLastShieldMonitorValue = static_cast<int>(std::min<long long>(newShield, INT32_MAX));
  }
}

void UIBattle_Card::UpdateHPMax(int value, JQNumericMonitoringType /*state*/) {
  mCurrHPMaxMonitorValue = value;
  // A maximum of 0 or less has nothing to fill: the gauge shows empty instead of a division by it.
  m_HPGauge->set_value(
      value > 0 ? std::clamp(static_cast<float>(mCurrHPMonitorValue) / static_cast<float>(value),
                             0.0f, 1.0f)
                : 0.0f);
  if (m_CardLarge) m_CardLarge->UpdateHPMax(value);
  UpdateHPText();
}

void UIBattle_Card::UpdateHP(int value, JQNumericMonitoringType /*state*/) {
  if (mCurrHPMaxMonitorValue <= 0) return;
  mCurrHPMonitorValue = value;
  const float share = std::clamp(static_cast<float>(value) / static_cast<float>(mCurrHPMaxMonitorValue), 0.0f, 1.0f);
  m_HPGauge->set_value(share);
  if (m_CardLarge) m_CardLarge->UpdateHP(value, share);
  UpdateHPText();
}

void UIBattle_Card::UpdateShield(int value, JQNumericMonitoringType state) {
  if (mCurrHPMaxMonitorValue <= 0) return;
  if (state == JQNumericMonitoringType::Start || state == JQNumericMonitoringType::Finish) {
    mHPWaitShieldMonitor = state != JQNumericMonitoringType::Finish;
  }
  mCurrShieldMonitorValue = value;
  const float share = std::clamp(static_cast<float>(value) / static_cast<float>(mCurrHPMaxMonitorValue), 0.0f, 1.0f);
  m_ShieldGauge->set_value(share);
  if (m_CardLarge) m_CardLarge->UpdateShield(value, share);
  UpdateHPText();
}

void UIBattle_Card::UpdateHPText() {
  char text[48];
  if (mCurrShieldMonitorValue < 1) {
    m_HPText->set_color(engine::Color::white);
    if (mMarkHPPercent) {
      FormatPercent(text, sizeof text, m_HPGauge->value());
    } else {
      std::snprintf(text, sizeof text, "%d/%d", mCurrHPMonitorValue, mCurrHPMaxMonitorValue);
    }
  } else {
    m_HPText->set_color(m_ShieldTextColor);
    if (mMarkHPPercent) {
      char percent[24];
      FormatPercent(percent, sizeof percent, m_HPGauge->value());
      std::snprintf(text, sizeof text, "%d/%s", mCurrShieldMonitorValue, percent);
    } else {
      std::snprintf(text, sizeof text, "%d/%d", mCurrShieldMonitorValue, mCurrHPMonitorValue);
    }
  }
  m_HPText->set_text(std::string_view(text));
  if (OnHPChangeCallback) {
    OnHPChangeCallback(mCurrHPMonitorValue, mCurrHPMaxMonitorValue, mCurrShieldMonitorValue,
                       mMarkHPPercent);
  }
}

void UIBattle_Card::UpdateActiveTimeGauge(bool forcedDead) {
  if (mCard == nullptr) return;
  float gauge = 0.0f;
  float seconds = 0.0f;
  const bool casting = mCard->mCastingSkill != nullptr;
  if (!forcedDead) {
    if (casting) {
      const ActiveSkillBase& skill = *mCard->mCastingSkill;
      const float remain = skill.RemainCastingTimePercent();
      gauge = 1.0f - remain;
      const float ratio =
          std::max(1.0f + mCard->GetFunctionValue(eFUNCTION_TYPE::RatioSkillTime), 0.5f);
      seconds = skill.CastingTime() / ratio * remain;
    } else {
      gauge = mCard->GetActiveTimePercent();
      const float ratio =
          std::max(1.0f + mCard->GetFunctionValue(eFUNCTION_TYPE::RatioActiveTime), 0.5f);
      seconds = mCard->m_ActiveTime / ratio * (1.0f - gauge);
    }
  }
  m_ActiveGauge->set_value(gauge);
  if (OnActiveTimeChangeCallback) OnActiveTimeChangeCallback(gauge, casting);
  char text[16];
  if (gauge == 0.0f) {
    m_ActiveSecText->set_text("0.0");
  } else {
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::max(seconds, 0.0f)));
    m_ActiveSecText->set_text(std::string_view(text));
  }
}

void UIBattle_Card::PlayActivation(bool activated) {
  mActivated = activated;
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (activated) {
    effects.PlayEffectEmitterClone(kActiveEffect, "Act", CardEffectScale(), false, &m_CardRoot->gameObject(), true);
    if (mActiveEffectEmitter.empty()) {
      mActiveEffectEmitter =
          effects.PlayEffectEmitterClone(kActiveEffect, "Finish", CardEffectScale(), false, &m_CardRoot->gameObject(), true);
      if (!mActiveEffectEmitter.empty()) mActiveEffectName = kActiveEffect;
    }
    // The activation routine waits for the burst to end before the card acts.
    mActiveEffectEndTime = engine::Time::realtimeSinceStartup() + effects.GetEffectEndTime(kActiveEffect, "Act");
  } else {
    if (IsServerRun() && mCard) mCard->ResetActiveTime();
    if (!mActiveEffectEmitter.empty()) effects.HaltEffect(mActiveEffectName, mActiveEffectEmitter);
    mActiveEffectName.clear();
    mActiveEffectEmitter.clear();
  }
  if (m_ActiveSprite) m_ActiveSprite->set_alpha(activated ? 1.0f : 0.0f);
  if (OnActiveTimeActiveCallback) OnActiveTimeActiveCallback(activated);
  UpdateActiveTimeGauge(false);
}

void UIBattle_Card::ActiveSkillCasting(ActiveSkillBase* skill, bool cancelled,
                                       WaitEventDelegate* wait) {
  if (skill != nullptr) {
    mCastingSkill = skill;
    if (m_CastingIcon) m_CastingIcon->set_alpha(1.0f);
    HomeEffectPort::Get().PlayEffectEmitterClone("UI_CardCasting", "Finish", CardEffectScale(),
                                                 false, &m_CardRoot->gameObject(), true);
  } else {
    if (m_CastingIcon) m_CastingIcon->set_alpha(0.0f);
    if (mCastingSkill != nullptr) {
      HomeEffectPort::Get().HaltEffect("UI_CardCasting", "Finish");
      if (!cancelled) {
        HomeEffectPort::Get().PlayEffectEmitterClone("UI_CardCasting", "Act", CardEffectScale(),
                                                     false, &m_CardRoot->gameObject(), true);
        if (wait)
          wait->AddWaitTime(HomeEffectPort::Get().PlayEffectEmitterAll("UI_CardCasting", "Act"));
      }
    }
    mCastingSkill = nullptr;
  }
  UpdateActiveTimeGauge(false);
}

// ---- selection and targeting ----

void UIBattle_Card::SetSelected(bool selected) {
  mSelected = selected;
  engine::Vector3 at = m_CardRoot->transform().localPosition();
  const bool enemy = mBattleDeck != nullptr && mBattleDeck->IsEnemy();
  at.y = selected ? (enemy ? -m_SpaceSelected : m_SpaceSelected) : 0.0f;
  m_CardRoot->transform().set_localPosition(at);
}

void UIBattle_Card::SetTarget(bool targeted) {
  if (mTargeted == targeted) return;
  mTargeted = targeted;
  engine::Vector3 scale = m_CardRoot->transform().localScale();
  scale.x = scale.y = targeted ? 1.1f : 1.0f;
  m_CardRoot->transform().set_localScale(scale);
}

void UIBattle_Card::EnableTargetSelection(bool enable, UIBattle_Card* owner,
                                          const SkillBase* /*skill*/) {
  if (mTargetSelectionEnabled == enable) return;
  mTargetSelectionEnabled = enable;
  if (!m_TargetingFrame) return;
  if (enable) {
    const bool otherDeck = owner != nullptr && owner->mBattleDeck != mBattleDeck;
    m_TargetingFrame->set_alpha(0.5f);
    m_TargetingFrame->set_spriteName(otherDeck ? "targeting_enemy" : "targeting_friend");
  } else {
    m_TargetingFrame->set_alpha(0.0f);
  }
}

bool UIBattle_Card::CanTargeting(const SkillBase* skill, const UIBattle_Card* owner) const {
  if (mCard == nullptr) return false;
  if (skill == nullptr) return mCard->CanTargeting();
  const Card* by = owner != nullptr && owner->GetCard() != nullptr ? owner->GetCard() : mCard;
  return mCard->CanTargeting(*skill, *by);
}

bool UIBattle_Card::HasSkillConditionState(const SkillBase* skill) const {
  return mCard != nullptr && mCard->HasSkillConditionState(skill);
}

void UIBattle_Card::OnCardClicked() {
  if (mTooltipDrawn) {
    mTooltipDrawn = false;
    return;
  }
  if (mPageBattle) mPageBattle->OnCardSelected(*this);
}

void UIBattle_Card::Tooltip_PreDraw() { UICamera::g_PressingTooltipDelayTime = 0.2f; }

void UIBattle_Card::Tooltip_DrawAdvance(int type) {
  if (type == static_cast<int>(UICamera::eTooltipMessageType::Show)) {
    if (mPageBattle) mPageBattle->ShowBattleCardInfo(*this);
    mTooltipDrawn = true;
  } else if (type == static_cast<int>(UICamera::eTooltipMessageType::DragHide)) {
    mTooltipDrawn = false;
  }
}

// ---- frame ----

void UIBattle_Card::Tick(float deltaTime) {
  if (mCard == nullptr) return;
  bool frozen = false;
  for (const auto& icon : mUIBuffList) {
    if (icon && icon->mBuffFunctionType == eFUNCTION_TYPE::Freeze) frozen = true;
  }
  for (const auto& icon : mUIBuffList) {
    if (icon) icon->Tick(deltaTime, frozen);
  }
  if (m_CardLarge) m_CardLarge->Tick(deltaTime, frozen);
  UpdateActiveTimeGauge(false);
  if (mPageBattle && !mPageBattle->ActionPause() && !mCard->mCardActionList.empty()) {
    DoCardActions(nullptr);
    DoPostCardActions(nullptr);
    DoFinishCardActions(nullptr);
  }
}

void UIBattle_Card::LateUpdate() {
  if (mMonitor) mMonitor->Update();
  if (mHPLightTime > 0.0f && m_HPLight) {
    mHPLightTime = std::max(0.0f, mHPLightTime - engine::Time::deltaTime());
    m_HPLight->set_alpha(mHPLightTime / BattleData::MONITOR_UPDATE_TIME);
  }
}

int UIBattle_Card::CardIndex() const {
  return mCard != nullptr ? mCard->m_Index : -1;
}

engine::Vector3 UIBattle_Card::WorldPosition() const {
  return transform().position();
}

bool UIBattle_Card::IsServerRun() const {
  return mCard != nullptr && mCard->mBattle != nullptr && mCard->mBattle->WithServerSide();
}

void UIBattle_Card::PushAction(std::unique_ptr<CardAction> action) {
  if (!action) return;
  if (mCard) mCard->PUSH_CardAction(std::move(action));
}

void UIBattle_Card::DestroyCard(WaitEventDelegate* wait, eBattleMode /*mode*/) {
  if (mPageBattle != nullptr && mPageBattle->BattleUI() != nullptr) mPageBattle->BattleUI()->HideBattleCardInfoIfThis(this);
  if (wait != nullptr) wait->AddWaitTime(0.5f);
  TweenAlpha::Begin(m_CardRoot->gameObject(), 0.5f, 0.001f);
  HomeEffectPort::Get().PlayEffectEmitterClone("UI_CardDestroy", "Hit", CardEffectScale(), false, &gameObject(), false);
  if (wait != nullptr) wait->AddWaitTime(0.7f);
}

float UIBattle_Card::ActiveEffectTimeLeft() const {
  return std::max(0.0f, mActiveEffectEndTime - engine::Time::realtimeSinceStartup());
}
