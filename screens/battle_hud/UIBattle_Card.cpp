/*
 * Drives the widget of one card in battle: its gauges, texts, marks, effects and the link to an
 * optional large view. Init binds the widget to a card and puts everything at rest, and Begin then
 * shows it and opens the gate of the HP monitors. HP changes enter through SetHpMonitor, which
 * moves the mLast targets; LateUpdate runs the numeric monitors, whose callbacks write the mCurr
 * values, the gauges and the text. Tick advances the buff icons and the active gauge, then runs
 * the card's queued actions. The large view receives the same HP, shield and buff updates as the
 * small one.
 */
#include "screens/battle_hud/UIBattle_Card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/YarrowTools.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/widgets/TweenShader.h"
#include "framework/media/widgets/TweenTilt.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerRaidData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/LoadEffectInfo.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UIDisable.h"
#include "ui/UI_CardMiddle.h"

namespace {

constexpr const char* kActiveEffect = "UI_CardActive";
constexpr const char* kCastingEffect = "UI_CardCasting";
constexpr float kSelectTweenSeconds = 0.1f;
// Both the lifetime of the HP light and the divisor of its fade in LateUpdate, so it has to stay
// above zero.
constexpr float kHPLightSeconds = 0.5f;

// RaidSupporter is not counted here: Init adds it for the support icon, while SpawnDelay gives it
// no extra wait.
bool IsSupporter(eBATTLE_CARD_TYPE type) {
  return type == eBATTLE_CARD_TYPE::SupportFriend || type == eBATTLE_CARD_TYPE::SupportGM ||
         type == eBATTLE_CARD_TYPE::SupportMercenary ||
         type == eBATTLE_CARD_TYPE::SupportGuildFriend;
}

// "{0:P2}" of a fraction: two decimals and a percent sign.
int FormatPercent(char* out, std::size_t size, float fraction) {
  // 0.4567 prints as "45.67%". A full gauge gives "100.00%", seven characters and the terminator,
  // well within the 24 bytes that UpdateHPText sets aside.
  return std::snprintf(out, size, "%.2f%%", static_cast<double>(fraction) * 100.0);
}

void SetIndex(const engine::Ref<UISpriteMulti>& sprite, int index) {
  if (sprite) sprite->set_activeIndex(index);
}

void SetAlpha(UIWidget* widget, float alpha) {
  if (widget != nullptr) widget->set_alpha(alpha);
}

void PlayAnimation(const engine::Ref<engine::Animation>& animation, bool play) {
  if (!animation) return;
  if (play) {
    animation->Play();
  } else {
    animation->Stop();
  }
}

}  // namespace

// Creates the lists on first use, so a caller ahead of Init gets a usable object. Init replaces
// that object, so a reference from here must not be kept across it.
UIBattle_Card::ActionLists& UIBattle_Card::Lists() {
  if (!mLists) mLists = std::make_shared<ActionLists>();
  return *mLists;
}

// A const caller cannot create the lists, so it reads one empty set shared by all cards while
// mLists is null.
const UIBattle_Card::ActionLists& UIBattle_Card::Lists() const {
  static const ActionLists empty;
  return mLists ? *mLists : empty;
}

UI_CardMiddle* UIBattle_Card::CardMiddle() const {
  return mCardMiddle.get();
}
TweenShader* UIBattle_Card::CardShaderGrayScaleFX() const {
  return mCardShaderGrayScaleFX.get();
}

// ---- build ----

void UIBattle_Card::Init(Card& card, UIBattle_Deck& deck, BattleHudHost& page,
                         UIBattle_CardLarge* large) {
  // The card, deck and page are referenced, not copied, so they have to outlive the binding. Init
  // may run again on a widget that served another card, which is why the steps below reset state
  // even where a new widget would already have it.
  mCard = &card;
  mBattleDeck = &deck;
  mPageBattle = &page;
  // A new object instead of a cleared one: whoever still shares the old lists keeps them unchanged
  // and cannot reach the new card's.
  mLists = std::make_shared<ActionLists>();

  // 1. The widget upright and whole, its tilt off until a move.
  SetAlpha(m_NetworkStateIcon.get(), 0.0f);
  gameObject().SetActive(true);
  transform().set_localScale(engine::Vector3::one);
  transform().set_localRotation(engine::Quaternion::identity);
  m_CardRoot->transform().set_localScale(engine::Vector3::one);
  m_CardRoot->transform().set_localRotation(engine::Quaternion::identity);
  mTilt = gameObject().GetComponent<TweenTilt>();
  if (mTilt) mTilt->set_enabled(false);

  // 2. The card picture, with its side and secret flags.
  if (UI_CardMiddle* old = mCardMiddle.get()) {
    // The previous picture goes back before another is requested, or a widget bound twice would
    // hold two under the same parent.
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(old);
  }
  // Cleared ahead of the request, so that the reference stays null when there is no parent,
  // manager or prefab. The methods that use the picture test for that.
  mCardMiddle = nullptr;
  if (m_CardMiddleParent) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      if (UI_CardMiddle* picture =
              prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_CardMiddleParent.get())) {
        picture->Setup(card.m_CardData, deck.IsEnemy());
        picture->GetFXWidgets(false);
        picture->SetDisable(false);
        picture->UpdateFromSecretFlags(card.m_SecretValue);
        mCardMiddle = picture;
      }
    }
  }
  mCardMiddleDisabled = false;
  SetAlpha(m_FocusMark.get(), 0.0f);
  mCardFocusedIconAlpha = 0.0f;
  if (m_FocusMarkTween) m_FocusMarkTween->set_enabled(false);

  // 3. The gauges by the card's type.
  LayoutGauges();

  // 7. The monitors, the shield first and the HP after it, made before the texts: their first
  // report draws the empty gauges.
  mLastHPMonitorValue = mLastHPMaxMonitorValue = mLastShieldMonitorValue = 0;
  // The mLast values are the targets the monitors read; the mCurr values are what the monitors
  // last reported and the widget shows. Both start at zero here, and the card's own numbers become
  // the targets at the end of Init.
  mCurrHPMonitorValue = mCurrHPMaxMonitorValue = mCurrShieldMonitorValue = 0;
  mHPMonitorCheck = false;
  mHPWaitShieldMonitor = false;
  mShieldWaitHPMonitor = false;
  // Advanced, not reset: a delayed HP change still waiting for the previous card compares its
  // number on waking, finds it outdated and does nothing.
  ++mSetHPGeneration;
  // The three monitor pointers below refer to objects this manager owns, so they are renewed
  // together with it. The callbacks capture this, so the manager must not be updated once the
  // widget is gone.
  mMonitor = std::make_shared<JQNumericMonitoringManager>();
  mMonitorResting = false;
  const float gap = BattleData::MONITOR_UPDATE_TIME;
  // The maximum has to be known before the other two: UpdateShield and UpdateHP discard reports
  // while the current maximum is 0 or less.
  mHPMaxMonitor = &mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastHPMaxMonitorValue; },
      [this](int v, JQNumericMonitoringType s) { UpdateHPMax(v, s); }, gap,
      [this] { return mHPMonitorCheck; }));
  mShieldMonitor = &mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastShieldMonitorValue; },
      [this](int v, JQNumericMonitoringType s) { UpdateShield(v, s); }, gap,
      [this] { return mHPMonitorCheck && !mShieldWaitHPMonitor; }));
  // The last predicate turns false while a shield change is under way, because UpdateShield raises
  // mHPWaitShieldMonitor on Start and lowers it on Finish. A hit that breaks the shield is thus
  // shown on the shield first and on the HP afterwards.
  mHPMonitor = &mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastHPMonitorValue; },
      [this](int v, JQNumericMonitoringType s) { UpdateHP(v, s); }, gap,
      [this] { return mHPMonitorCheck && !mHPWaitShieldMonitor; }));

  // 4. Gauges, texts and marks at rest; the picture hidden until the card spawns.
  mMarkHPPercent = card.IsContainSecretValue(eCardSecretValueFlag::BattleCardHPPercentMark);
  // The gauges, their texts and m_CardRoot are used without a null test, so the prefab has to
  // supply them. Widgets that go through SetAlpha, SetIndex or PlayAnimation may be absent.
  m_HPGauge->set_value(0.0f);
  SetIndex(m_HPGaugeSprite, 0);
  SetIndex(m_HPGaugeThumb, 0);
  m_HPText->set_text(mMarkHPPercent ? "0%" : "0/0");
  m_HPText->set_color(engine::Color::white);
  SetAlpha(m_HPLight.get(), 0.0f);
  mHPLightTime = mHPLargeLightTime = 0;
  m_ShieldGauge->set_value(0.0f);
  SetIndex(m_ShieldGaugeSprite, 1);
  SetIndex(m_ShieldGaugeThumb, 1);
  m_ActiveGauge->set_value(0.0f);
  // Reset together with the bar: UpdateActiveTimeGauge skips the write when the new value equals
  // this copy, so a copy out of step would leave an old bar standing. The same holds for
  // mShownActiveTenths and the seconds text.
  mShownActiveGauge = 0.0f;
  SetIndex(m_ActiveGaugeForeground, 0);
  SetIndex(m_ActiveGaugeThumb, 0);
  SetAlpha(m_ActiveSprite.get(), 0.0f);
  m_ActiveSecText->set_text("0.0");
  mShownActiveTenths = 0;
  mTargetSelectionEnabled = false;
  mTargeted = false;
  mSelected = false;
  mActivated = false;
  m_CardRoot->set_alpha(0.0f);
  SetAlpha(m_CastingIcon.get(), 0.0f);
  if (m_CastingIconTween) m_CastingIconTween->set_enabled(false);
  if (m_TargetingFrame) m_TargetingFrame->set_alpha(0.0f);
  for (const auto& arrow : m_TargetingArrows) {
    if (arrow) arrow->set_alpha(0.0f);
  }
  SetAlpha(m_TargetingAlarm.get(), 0.0f);
  PlayAnimation(m_TargetingAlarmAnim, false);
  PlayAnimation(m_TargetingAnim, false);

  // 5. The supporter and boss marks.
  const eBATTLE_CARD_TYPE type = card.m_BattleCardType;
  if (m_SupportIcon) {
    m_SupportIcon->gameObject().SetActive(IsSupporter(type) ||
                                          type == eBATTLE_CARD_TYPE::RaidSupporter);
  }
  if (m_BossIcon) m_BossIcon->gameObject().SetActive(type == eBATTLE_CARD_TYPE::MonsterBoss);

  // 6. The large view, whose HP light this widget flashes.
  m_CardLarge = large;
  // Cleared first, so that a widget bound without a large view does not keep the light of an
  // earlier one.
  m_HPLargeGaugeLight = nullptr;
  if (m_CardLarge) {
    m_HPLargeGaugeLight = m_CardLarge->m_HPGaugeLight.get();
    SetAlpha(m_HPLargeGaugeLight.get(), 0.0f);
    m_CardLarge->Init(page, *this, deck.IsEnemy());
  }

  // 8. The bubble, the name, the effect scale, the text pacing and the buff grid's order.
  if (m_Talk) m_Talk->Init(this);
  if (m_PlayerName) m_PlayerName->set_text("");
  mUIBuffChanged = false;
  mCastingSkill = nullptr;
  mCardIsLarge = false;
  mCardEffectScale = deck.IsEnemy() ? kEnemyEffectScale : kSelfEffectScale;
  mCardCustomScale = 1.0f;
  mBattleTextWaiting = card.mBattle != nullptr && card.mBattle->HasGlobalConfigFlag(
                                                      eGlobalBattleConfigFlag::BattleTextWaiting);
  if (m_BuffGrid) {
    m_BuffGrid->sorting = UIGrid::Sorting::Custom;
    m_BuffGrid->onCustomSort = [](const engine::Transform& a, const engine::Transform& b) {
      const auto* ia = a.gameObject().GetComponent<UIBattle_Buff>();
      const auto* ib = b.gameObject().GetComponent<UIBattle_Buff>();
      // Children without a buff component go last. Two such children compare false both ways,
      // which keeps the ordering strict as a sort requires.
      if (ia == nullptr || ib == nullptr) return ia != nullptr;
      return ia->mSortIdx < ib->mSortIdx;
    };
  }

  // Set last, after the monitors were built on zeros. mHPMonitorCheck is still false at this
  // point, so the move from the empty gauges to these numbers waits for Begin.
  mLastHPMonitorValue = card.HP();
  mLastHPMaxMonitorValue = card.HPMax();
  mLastShieldMonitorValue = card.Shield();
}

// For TrainingCenterBoss and RaidBoss the HP gauge is switched off and the active gauge moves up
// to y 0; other types have it at kActiveGaugeBelowHP. The root's alpha is restored to 1 before the
// legacy raid test, since an earlier binding may have left it at 0.
void UIBattle_Card::LayoutGauges() {
  if (mCard == nullptr) return;
  const eBATTLE_CARD_TYPE type = mCard->m_BattleCardType;
  const bool boss =
      type == eBATTLE_CARD_TYPE::TrainingCenterBoss || type == eBATTLE_CARD_TYPE::RaidBoss;
  SetAlpha(m_GaugesRoot.get(), 1.0f);
  m_HPGauge->gameObject().SetActive(!boss);
  engine::Vector3 at = m_ActiveGauge->transform().localPosition();
  at.x = 0;
  at.y = boss ? 0.0f : kActiveGaugeBelowHP;
  m_ActiveGauge->transform().set_localPosition(at);
  if (type == eBATTLE_CARD_TYPE::RaidBoss && PlayerRaidData::Instance().IsUseLegacyUIEnable(
                                                 SaveData::Instance().LastPlayedRaidContent())) {
    // The legacy raid screen shows the boss's gauges on its panel only.
    SetAlpha(m_GaugesRoot.get(), 0.0f);
  }
}

// Makes the card visible and lets the monitors run. The callback gets the values displayed so far,
// not the targets, so a listener starts from the same picture as the gauges; later reports come
// from UpdateHPText.
void UIBattle_Card::Begin(WaitEventDelegate* /*wait*/) {
  m_CardRoot->set_alpha(1.0f);
  if (mBattleDeck) mBattleDeck->OnCardHPChange();
  mHPMonitorCheck = true;
  if (OnHPChangeCallback) {
    OnHPChangeCallback(mCurrHPMonitorValue, mCurrHPMaxMonitorValue, mCurrShieldMonitorValue,
                       mMarkHPPercent);
  }
}

// Staggers the cards by 0.15 seconds per index, and supporters and event monsters wait 0.4 longer:
// a friend supporter at index 2 gets 0.3 + 0.4 = 0.7 seconds.
float UIBattle_Card::SpawnDelay(int index, eBATTLE_CARD_TYPE type) {
  float delay = static_cast<float>(index) * 0.15f;
  if (IsSupporter(type) || type == eBATTLE_CARD_TYPE::MonsterEvent) delay += 0.4f;
  return delay;
}

// ---- HP, shield and gauges ----

void UIBattle_Card::SetHpMonitor(int hp, int shield, bool damageMode, float delay,
                                 bool showEffect) {
  // Immediate calls take a number too, so the newest call wins: a change due in 0.5 seconds is
  // dropped if another call arrives 0.2 seconds from now.
  const std::uint32_t generation = ++mSetHPGeneration;
  if (delay > 0.0f) {
    // The light of an earlier change goes out at once. With its timers left running, LateUpdate
    // would keep writing the fading alpha during the wait.
    SetAlpha(m_HPLight.get(), 0.0f);
    SetAlpha(m_HPLargeGaugeLight.get(), 0.0f);
    mHPLightTime = mHPLargeLightTime = 0;
    StartTask(DelayedHpMonitor(hp, shield, damageMode, showEffect, delay, generation), "hp");
    return;
  }
  ApplyHpMonitor(hp, shield, damageMode, showEffect);
}

// A coroutine that checks a pooled delegate once a frame until the delay has passed. Its arguments
// are taken by value because the caller has long returned by then. The delegate is released before
// the generation test, so it goes back to the pool even when the change was superseded.
engine::Task UIBattle_Card::DelayedHpMonitor(int hp, int shield, bool damageMode, bool showEffect,
                                             float delay, std::uint32_t generation) {
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  wait->AddWaitTime(delay);
  while (wait->IsWaitting()) co_await engine::NextFrame{};
  WaitEventDelegate::Release(std::move(wait));
  if (generation == mSetHPGeneration) ApplyHpMonitor(hp, shield, damageMode, showEffect);
}

// Without damageMode, hp and shield are the new absolute values. With it, hp is a signed change,
// negative for damage, and the shield argument is not read. Only the targets move here; the gauges
// follow when the monitors report.
void UIBattle_Card::ApplyHpMonitor(int hp, int shield, bool damageMode, bool showEffect) {
  if (showEffect) {
    // The light stands over what is about to drop: the shield while there is one, else the HP.
    const float shown = m_ShieldGauge->value() > 0.0f ? m_ShieldGauge->value() : m_HPGauge->value();
    // One of the two lights is started, that of the view in use, and each has its own timer in
    // LateUpdate.
    if (m_HPLight && !mCardIsLarge) {
      m_HPLight->set_alpha(1.0f);
      // The gauge has not moved yet, so the light covers the share held before the hit and stays
      // visible where the bar then shrinks.
      m_HPLight->set_fillAmount(shown);
      mHPLightTime = kHPLightSeconds;
    }
    if (m_HPLargeGaugeLight && mCardIsLarge) {
      m_HPLargeGaugeLight->set_alpha(1.0f);
      m_HPLargeGaugeLight->set_fillAmount(shown);
      mHPLargeLightTime = kHPLightSeconds;
    }
    if (OnHPEffectCallback) OnHPEffectCallback(kHPLightSeconds);
  }
  if (!damageMode) {
    mLastHPMonitorValue = hp;
    mLastShieldMonitorValue = shield;
    return;
  }
  // A signed change: the shield takes it first, the rest comes off HP, which stops at 0.
  const long long newShield = static_cast<long long>(mLastShieldMonitorValue) + hp;
  // With shield 30, HP 100 and a change of -50 the sum is -20, so the shield becomes 0 and HP 80.
  // With a change of -20 the shield keeps 10 and HP is untouched. The sums are made in long long,
  // so large values cannot overflow an int.
  if (newShield < 0) {
    const long long newHP = static_cast<long long>(mLastHPMonitorValue) + newShield;
    mLastHPMonitorValue = newHP < 0 ? 0 : static_cast<int>(newHP);
    mLastShieldMonitorValue = 0;
  } else {
    mLastShieldMonitorValue = static_cast<int>(std::min<long long>(newShield, INT32_MAX));
  }
}

// The bar is worked out again from the last reported HP, so it moves even when only the maximum
// changes: 50 HP fill half of 100 but a quarter of 200.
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

// Without a positive maximum the report is dropped and mCurrHPMonitorValue keeps its old value.
// The share is clamped but the number is not: 120 of 100 fills the bar and still reads "120/100"
// in the text.
void UIBattle_Card::UpdateHP(int value, JQNumericMonitoringType /*state*/) {
  if (mCurrHPMaxMonitorValue <= 0) return;
  mCurrHPMonitorValue = value;
  const float share = std::clamp(
      static_cast<float>(value) / static_cast<float>(mCurrHPMaxMonitorValue), 0.0f, 1.0f);
  m_HPGauge->set_value(share);
  if (m_CardLarge) m_CardLarge->UpdateHP(value, share);
  UpdateHPText();
}

// The shield has no maximum of its own and is measured against the HP maximum: a shield of 250 on
// a card with 1000 HP fills a quarter of its bar.
void UIBattle_Card::UpdateShield(int value, JQNumericMonitoringType state) {
  if (mCurrHPMaxMonitorValue <= 0) return;
  // Reports between Start and Finish leave the flag alone, so the HP goes on waiting until the
  // shield has settled.
  if (state == JQNumericMonitoringType::Start || state == JQNumericMonitoringType::Finish) {
    mHPWaitShieldMonitor = state != JQNumericMonitoringType::Finish;
  }
  mCurrShieldMonitorValue = value;
  const float share = std::clamp(
      static_cast<float>(value) / static_cast<float>(mCurrHPMaxMonitorValue), 0.0f, 1.0f);
  m_ShieldGauge->set_value(share);
  if (m_CardLarge) m_CardLarge->UpdateShield(value, share);
  UpdateHPText();
}

// With HP 80 of 100 the text is "80/100", or "80.00%" for a marked card. A shield of 30 goes in
// front and replaces the maximum: "30/80" or "30/80.00%". The percentage is read back from the
// gauge, so the callers set the bar before they come here.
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

// While casting, the bar shows how much of the cast is done; otherwise it shows the card's active
// time. With forcedDead both numbers stay 0, which gives an empty bar and "0.0" whatever the card
// is doing.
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
      // The ratio is a speed, so a higher one shortens the time. A 6 second cast with a function
      // value of 0.5 runs at 1.5; with a quarter remaining, 6 / 1.5 * 0.25 leaves 1.0 second.
      seconds = skill.CastingTime() / ratio * remain;
    } else {
      gauge = mCard->GetActiveTimePercent();
      // An empty gauge shows "0.0" and a full one no time left: only one filling needs the speed.
      if (gauge > 0.0f && gauge < 1.0f) {
        const float ratio =
            std::max(1.0f + mCard->GetFunctionValue(eFUNCTION_TYPE::RatioActiveTime), 0.5f);
        // The floor of 0.5 means that slowing can at most double the time and that the divisor
        // stays positive. A function value of -0.8 gives 0.2, raised to 0.5; with an active time
        // of 10 and the gauge at 0.6, 8 seconds remain.
        seconds = mCard->m_ActiveTime / ratio * (1.0f - gauge);
      }
    }
  }
  // The bar is set only here and at set-up: while the gauge stands still the frame leaves it be.
  if (gauge != mShownActiveGauge) {
    mShownActiveGauge = gauge;
    m_ActiveGauge->set_value(gauge);
  }
  // Called on every update, ahead of the early return below, so listeners also hear of frames in
  // which neither bar nor text changed.
  if (OnActiveTimeChangeCallback) OnActiveTimeChangeCallback(gauge, casting);
  // The text changes a tenth at a time: formatted only then. The float times ten is exact in a
  // double, so rounding it half to even picks the tenth "%.1f" shows.
  const long tenths =
      gauge == 0.0f ? 0 : std::lrint(static_cast<double>(std::max(seconds, 0.0f)) * 10.0);
  // For 1.25 seconds the product is 12.5, which rounds to 12, and the printed text is "1.2" as
  // well.
  if (tenths == mShownActiveTenths) return;
  mShownActiveTenths = tenths;
  char text[16];
  if (gauge == 0.0f) {
    m_ActiveSecText->set_text("0.0");
  } else {
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::max(seconds, 0.0f)));
    m_ActiveSecText->set_text(std::string_view(text));
  }
}

// Starts or ends the card's active state. Starting plays a one-time burst and keeps the id of a
// second clone; ending uses that id to halt this card's effect.
void UIBattle_Card::PlayActivation(bool activated) {
  mActivated = activated;
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (activated) {
    float burst = 0.0f;
    effects.PlayEffectEmitterCloneDelayed(kActiveEffect, "Act", CardEffectScale(), false,
                                          &m_CardRoot->gameObject(), true, 0.0f, &burst);
    // A repeated activation keeps the clone it has. A second one would overwrite the stored id,
    // and the first could no longer be halted from here.
    if (mActiveEffectEmitter.empty()) {
      mActiveEffectEmitter = effects.PlayEffectEmitterClone(
          kActiveEffect, "Finish", CardEffectScale(), false, &m_CardRoot->gameObject(), true);
      if (!mActiveEffectEmitter.empty()) mActiveEffectName = kActiveEffect;
    }
    // The activation routine waits for the burst to end before the card acts.
    mActiveEffectEndTime = engine::Time::realtimeSinceStartup() + burst;
    UpdateActiveTimeGauge(false);
    SetAlpha(m_ActiveSprite.get(), 1.0f);
    if (OnActiveTimeActiveCallback) OnActiveTimeActiveCallback(true);
    return;
  }
  // Comes before the gauge update below, so that the bar already shows the reset time. Where the
  // battle has no server side, the time is left as it is.
  if (IsServerRun() && mCard) mCard->ResetActiveTime();
  SetAlpha(m_ActiveSprite.get(), 0.0f);
  if (OnActiveTimeActiveCallback) OnActiveTimeActiveCallback(false);
  UpdateActiveTimeGauge(false);
  if (!mActiveEffectEmitter.empty()) effects.HaltEffect(mActiveEffectName, mActiveEffectEmitter);
  // Name and emitter id are valid as a pair, so both are cleared, and the empty id lets the next
  // activation create a new clone.
  mActiveEffectName.clear();
  mActiveEffectEmitter.clear();
}

// A skill starts the casting display and null ends it; cancelled and wait matter only at the end.
// UpdateActiveTimeGauge goes by the card's own mCastingSkill, not by this widget's, so the card
// should be up to date before the call.
void UIBattle_Card::ActiveSkillCasting(ActiveSkillBase* skill, bool cancelled,
                                       WaitEventDelegate* wait) {
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (skill != nullptr) {
    mCastingSkill = skill;
    SetAlpha(m_CastingIcon.get(), 1.0f);
    if (m_CastingIconTween) {
      m_CastingIconTween->set_enabled(true);
      m_CastingIconTween->ResetToBeginning();
      m_CastingIconTween->PlayForward();
    }
    SetIndex(m_ActiveGaugeForeground, 1);
    SetIndex(m_ActiveGaugeThumb, 1);
    UpdateActiveTimeGauge(false);
    // The card's own clone is kept, so that its end stops this card's casting and no other's.
    if (mSkillCastingEffectEmitter.empty()) {
      mSkillCastingEffectEmitter = effects.PlayEffectEmitterClone(
          kCastingEffect, "Finish", CardEffectScale(), false, &m_CardRoot->gameObject(), true);
      if (!mSkillCastingEffectEmitter.empty()) mSkillCastingEffectName = kCastingEffect;
    }
    return;
  }
  SetAlpha(m_CastingIcon.get(), 0.0f);
  if (m_CastingIconTween) m_CastingIconTween->set_enabled(false);
  if (!mSkillCastingEffectEmitter.empty())
    effects.StopEffect(mSkillCastingEffectName, mSkillCastingEffectEmitter);
  mSkillCastingEffectName.clear();
  mSkillCastingEffectEmitter.clear();
  // The closing effect needs a casting that was really started and not cancelled. Its length is
  // added to wait, so that the caller can hold until it has played. mCastingSkill is cleared after
  // this test, and a second end call therefore plays nothing.
  if (!cancelled && mCastingSkill != nullptr) {
    float seconds = 0.0f;
    effects.PlayEffectEmitterCloneDelayed(kCastingEffect, "Act", CardEffectScale(), false,
                                          &m_CardRoot->gameObject(), true, 0.0f, &seconds);
    if (wait != nullptr) wait->AddWaitTime(seconds);
  }
  mCastingSkill = nullptr;
  SetIndex(m_ActiveGaugeForeground, 0);
  SetIndex(m_ActiveGaugeThumb, 0);
  UpdateActiveTimeGauge(false);
}

// ---- selection and targeting ----

void UIBattle_Card::SetSelected(bool selected) {
  mSelected = selected;
  engine::Vector3 at = m_CardRoot->transform().localPosition();
  // Enemy cards are lifted downwards, the other side's upwards, both by m_SpaceSelected.
  const bool enemy = mBattleDeck != nullptr && mBattleDeck->IsEnemy();
  // The lift is measured from the slot, so that a card marked twice is lifted once.
  at.y = selected ? (enemy ? -m_SpaceSelected : m_SpaceSelected) : 0.0f;
  engine::GameObject& image = m_CardRoot->gameObject();
  if (!mSelectTween) {
    mSelectTween = &TweenPosition::Begin(image, kSelectTweenSeconds, at);
  } else {
    // Starts from where the image is now, so reversing a half-finished lift does not make the card
    // jump.
    mSelectTween->from = m_CardRoot->transform().localPosition();
    mSelectTween->to = at;
    mSelectTween->duration = kSelectTweenSeconds;
    mSelectTween->set_enabled(true);
    mSelectTween->ResetToBeginning();
    mSelectTween->PlayForward();
  }
}

// An unchanged state returns early, so repeated calls do not restart the tween. The image grows to
// 1.1 in x and y, z keeps its value, and the current scale is the starting point as in
// SetSelected.
void UIBattle_Card::SetTarget(bool targeted) {
  if (mTargeted == targeted) return;
  mTargeted = targeted;
  engine::Vector3 scale = m_CardRoot->transform().localScale();
  scale.x = scale.y = targeted ? 1.1f : 1.0f;
  engine::GameObject& image = m_CardRoot->gameObject();
  if (!mTargetTween) {
    mTargetTween = &TweenScale::Begin(image, kSelectTweenSeconds, scale);
  } else {
    mTargetTween->from = m_CardRoot->transform().localScale();
    mTargetTween->to = scale;
    mTargetTween->duration = kSelectTweenSeconds;
    mTargetTween->set_enabled(true);
    mTargetTween->ResetToBeginning();
    mTargetTween->PlayForward();
  }
}

void UIBattle_Card::EnableTargetSelection(bool enable, UIBattle_Card* owner,
                                          const SkillBase* skill) {
  // The alarm: the card is in the state that the skill's condition names.
  if (enable && HasSkillConditionState(skill)) {
    SetAlpha(m_TargetingAlarm.get(), 1.0f);
    PlayAnimation(m_TargetingAlarmAnim, true);
  } else {
    PlayAnimation(m_TargetingAlarmAnim, false);
    SetAlpha(m_TargetingAlarm.get(), 0.0f);
  }
  // The alarm above is refreshed on every call, since the aimed skill may change while the mode
  // stays on. Frame and arrows change only when the mode itself does.
  if (mTargetSelectionEnabled == enable) return;
  mTargetSelectionEnabled = enable;
  if (enable) {
    // Frame and arrows in the other side's colour when the owner aims across the board.
    const int look = owner != nullptr && owner->mBattleDeck != mBattleDeck ? 1 : 0;
    // Without an owner the look is 0, the same as for an owner on this card's deck.
    if (m_TargetingFrame) {
      m_TargetingFrame->set_alpha(0.5f);
      m_TargetingFrame->set_activeIndex(look);
    }
    for (const auto& arrow : m_TargetingArrows) {
      if (!arrow) continue;
      arrow->set_activeIndex(look);
      arrow->set_alpha(1.0f);
    }
    PlayAnimation(m_TargetingAnim, true);
    return;
  }
  PlayAnimation(m_TargetingAnim, false);
  if (m_TargetingFrame) m_TargetingFrame->set_alpha(0.0f);
  for (const auto& arrow : m_TargetingArrows) {
    if (arrow) arrow->set_alpha(0.0f);
  }
  PlayAnimation(m_TargetingAlarmAnim, false);
  SetAlpha(m_TargetingAlarm.get(), 0.0f);
}

// A null skill asks whether the card can be targeted at all. With a skill but no owner, or an
// owner without a card, this card stands in as the user of the skill.
bool UIBattle_Card::CanTargeting(const SkillBase* skill, const UIBattle_Card* owner) const {
  if (mCard == nullptr) return false;
  if (skill == nullptr) return mCard->CanTargeting();
  const Card* by = owner != nullptr && owner->GetCard() != nullptr ? owner->GetCard() : mCard;
  return mCard->CanTargeting(*skill, *by);
}

bool UIBattle_Card::HasSkillConditionState(const SkillBase* skill) const {
  return mCard != nullptr && skill != nullptr && mCard->HasSkillConditionState(skill);
}

// The click that follows a shown tooltip is swallowed once, so a long press to read the card does
// not select it as well. Tooltip_DrawAdvance raises the flag on Show and lowers it on DragHide,
// after which a click counts again.
void UIBattle_Card::OnCardClicked() {
  if (mTooltipDrawn) {
    mTooltipDrawn = false;
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPageBattle) mPageBattle->OnCardSelected(*this);
}

void UIBattle_Card::Tooltip_PreDraw() {
  // This is shared UICamera state, not a setting of this card, so the value stays in force until
  // something else writes it.
  UICamera::g_PressingTooltipDelayTime = 0.2f;
}

void UIBattle_Card::Tooltip_DrawAdvance(int type) {
  if (type == static_cast<int>(UICamera::eTooltipMessageType::Show)) {
    if (mPageBattle) mPageBattle->ShowBattleCardInfo(*this);
    mTooltipDrawn = true;
  } else if (type == static_cast<int>(UICamera::eTooltipMessageType::DragHide)) {
    mTooltipDrawn = false;
  }
}

// Three outcomes: closed leaves the card neither greyed nor marked, whatever focused says; open
// and focused shows the mark; open without focus greys the picture.
void UIBattle_Card::CardInfoFocused(bool focused, bool closed) {
  const bool greyed = !closed && !focused;
  mCardMiddleDisabled = greyed;
  if (UI_CardMiddle* picture = mCardMiddle.get()) picture->SetDisable(greyed);
  if (m_FocusMarkTween) m_FocusMarkTween->set_enabled(!closed && focused);
  mCardFocusedIconAlpha = !closed && focused ? 1.0f : 0.0f;
  SetAlpha(m_FocusMark.get(), mCardFocusedIconAlpha);
}

void UIBattle_Card::SetNetworkState(bool online) {
  if (!m_NetworkStateIcon) return;
  // Init hides the icon, so it appears with the first state reported after that.
  m_NetworkStateIcon->set_alpha(1.0f);
  m_NetworkStateIcon->set_spriteName(online ? "icon_connect_on" : "icon_connect_off");
}

// Returns the seconds the caller should count until the hit, or 0 for a state that has no mark
// effect.
float UIBattle_Card::PlayMarkEffect(eCARD_STATE_TYPE markState, int count, float delay) {
  std::string base;
  switch (markState) {
    case eCARD_STATE_TYPE::MarkerDeBuff:
      base = "MK_DeBuff_";
      break;
    case eCARD_STATE_TYPE::MarkerState:
      base = "MK_State_";
      break;
    case eCARD_STATE_TYPE::MarkerDamage:
      base = "MK_Damage_";
      break;
    default:
      return 0.0f;
  }
  // A MarkerDamage count of 3 gives "MK_Damage_3", and the small card then plays
  // "MK_Damage_3_Middle".
  base += std::to_string(count);
  // The small card plays the "_Middle" copy at its effect scale; the large view the plain one.
  EffectInfo info;
  float scale = 1.0f;
  engine::GameObject* target = &gameObject();
  if (mCardIsLarge && m_CardLarge != nullptr) {
    info.m_ID = base;
    info.m_EffectType = eBattleEffectType::Skill;
    target = &m_CardLarge->gameObject();
  } else {
    info.m_ID = base;
    info.m_CustomID = base + "_Middle";
    info.m_EffectType = eBattleEffectType::SkillWide;
    scale = CardEffectScale();
  }
  // Requested before the effect is played below, with the same ids that the play call uses.
  if (mPageBattle != nullptr) mPageBattle->LoadBattleEffect(info);
  const std::string& id = info.m_CustomID.empty() ? info.m_ID : info.m_CustomID;
  HomeEffectPort& effects = HomeEffectPort::Get();
  const bool mirrored = mBattleDeck != nullptr && mBattleDeck->IsEnemy();
  float seconds = 0.0f;
  effects.PlayEffectEmitterCloneDelayed(id, "Hit", scale, mirrored, target, true, delay, &seconds);
  const float hit = effects.GetEffectHitCallbackTime(id, "Hit");
  // A negative hit time means there is none to use, and the effect's whole length takes its place.
  return hit >= 0.0f ? hit : seconds;
}

// ---- frame ----

void UIBattle_Card::Tick(float deltaTime) {
  if (mCard == nullptr) return;
  // Needs a pass of its own: a Freeze icon anywhere in the list affects the ticking of all the
  // others, including those ahead of it.
  bool frozen = false;
  for (const auto& icon : mUIBuffList) {
    const UIBattle_Buff* buff = icon.get();
    if (buff != nullptr && buff->mBuffFunctionType == eFUNCTION_TYPE::Freeze) {
      frozen = true;
      break;
    }
  }
  // Looked up once per frame, so that the small icons and the large view work from the same id.
  const std::int32_t held = UIBattle_Buff::HeldBuffId(mCard);
  for (const auto& icon : mUIBuffList) {
    if (UIBattle_Buff* buff = icon.get()) buff->Tick(deltaTime, frozen, held);
  }
  if (m_CardLarge) m_CardLarge->Tick(deltaTime, frozen, held);
  UpdateActiveTimeGauge(false);
  // A paused page holds back the queued actions only; the buffs and the active gauge above have
  // already been updated. The three stages run in this order within one frame.
  if (!mCard->mCardActionList.empty() && mPageBattle && !mPageBattle->ActionPause()) {
    DoCardActions(nullptr);
    DoPostCardActions(nullptr);
    DoFinishCardActions(nullptr);
  }
}

// Updates the monitors, then fades the lights. The monitors are skipped while they rest, that is,
// when nothing was animating after the last update and none of their inputs has changed since. A
// new HP target from SetHpMonitor differs from the stored inputs and wakes them.
void UIBattle_Card::LateUpdate() {
  if (mMonitor) {
    const MonitorInputs inputs = CurrentMonitorInputs();
    if (!mMonitorResting || !(inputs == mRestingMonitorInputs)) {
      mMonitor->Update();
      // The monitors' own callbacks may have moved what they read.
      mRestingMonitorInputs = CurrentMonitorInputs();
      mMonitorResting = !mMonitor->IsAnimating();
    }
  }
  const float dt = engine::Time::deltaTime();
  // The alpha is the share of time left, so 0.25 of 0.5 seconds gives 0.5. The frame that reaches
  // 0 still writes alpha 0, and later frames skip the block.
  if (mHPLightTime > 0.0f && m_HPLight) {
    mHPLightTime = std::max(0.0f, mHPLightTime - dt);
    m_HPLight->set_alpha(mHPLightTime / kHPLightSeconds);
  }
  if (mHPLargeLightTime > 0.0f && m_HPLargeGaugeLight) {
    mHPLargeLightTime = std::max(0.0f, mHPLargeLightTime - dt);
    m_HPLargeGaugeLight->set_alpha(mHPLargeLightTime / kHPLightSeconds);
  }
}

// Has to list every value that the monitors' lambdas in Init read. With one left out, a change to
// it alone would not wake resting monitors, and the gauges would stay behind.
UIBattle_Card::MonitorInputs UIBattle_Card::CurrentMonitorInputs() const {
  return {mLastHPMaxMonitorValue, mLastShieldMonitorValue, mLastHPMonitorValue,
          mHPMonitorCheck,        mHPWaitShieldMonitor,    mShieldWaitHPMonitor};
}

int UIBattle_Card::CardIndex() const {
  return mCard != nullptr ? mCard->m_Index : -1;
}

engine::Vector3 UIBattle_Card::WorldPosition() const {
  return transform().position();
}

engine::Vector3 UIBattle_Card::RewardPosition() const {
  return m_RewardPosition ? m_RewardPosition->position() : WorldPosition();
}

bool UIBattle_Card::IsServerRun() const {
  return mCard != nullptr && mCard->mBattle != nullptr && mCard->mBattle->WithServerSide();
}

// Takes ownership in either case: the card receives the action, or, with no card bound, it is
// destroyed on return.
void UIBattle_Card::PushAction(std::unique_ptr<CardAction> action) {
  if (!action) return;
  if (mCard) mCard->PUSH_CardAction(std::move(action));
}

// Uses the same real-time clock as PlayActivation, so a changed time scale does not stretch the
// wait. Once the burst is over the result stays at 0.
float UIBattle_Card::ActiveEffectTimeLeft() const {
  return std::max(0.0f, mActiveEffectEndTime - engine::Time::realtimeSinceStartup());
}

std::vector<UIWidget*> UIBattle_Card::CollectShaderWidgets() {
  return SmallFXWidgets();
}

// The pointers belong to the current picture, which the next Init releases, so they should be
// collected again instead of kept.
std::vector<UIWidget*> UIBattle_Card::SmallFXWidgets() {
  std::vector<UIWidget*> widgets;
  if (UI_CardMiddle* picture = mCardMiddle.get()) {
    for (const engine::Ref<UIWidget>& w : picture->GetFXWidgets(false)) {
      if (w) widgets.push_back(w.get());
    }
  }
  return widgets;
}

std::vector<UIWidget*> UIBattle_Card::LargeFXWidgets() {
  return m_CardLarge != nullptr ? m_CardLarge->CollectShaderWidgets() : std::vector<UIWidget*>{};
}

// Null is a normal result here, when there is no picture or the picture has no image for effects.
UIWidget* UIBattle_Card::SmallFXTexture() {
  UI_CardMiddle* picture = mCardMiddle.get();
  return picture != nullptr && picture->m_CardImageForFX ? picture->m_CardImageForFX->UITexture()
                                                         : nullptr;
}

UIWidget* UIBattle_Card::LargeFXTexture() {
  UI_CardLarge* picture = m_CardLarge != nullptr ? m_CardLarge->CardLarge() : nullptr;
  return picture != nullptr && picture->m_CardImageForFX ? picture->m_CardImageForFX->UITexture()
                                                         : nullptr;
}

void UIBattle_Card::MarkParentAsChanged() {
  YarrowTools::MarkParentAsChanged(&gameObject());
}
