/*
 * Connects the training battle's events to its panel. UIInit sets up two number monitors and the
 * turn callback, and BattleStart then hooks the boss card's meters and the enemy deck's HP. A
 * damage meter raises the totals at once but pauses the monitors, so the labels lag behind until
 * the HP change or the timeout lifts the pause. UpdateTime runs that timeout and LateUpdate moves
 * the numbers, so both have to be called regularly.
 */
#include "screens/battle_hud/UIBattle_UITrainingCenterMode.h"

#include <algorithm>

#include "base/TolvTime.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/CardMeterBase.h"
#include "data/CardInfoManager.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenScale.h"
#include "framework/media/widgets/JQNumericMonitoringLong.h"
#include "kvl/data/Format.h"
#include "screens/battle_hud/UIBattle_Deck.h"

namespace {
// Seconds a number takes to run to its new value.
constexpr float kNumberTime = 0.5f;
}

void UIBattle_UITrainingCenterMode::UIInit(Battle& battle) {
  mBattle = &battle;
  mBeginTime = battle.mTime_BeginTime.value_or(KVL::DateTime());
  mFinishTime = battle.mTime_FinishTime.value_or(KVL::DateTime());
  mNumMonitorManager = std::make_shared<JQNumericMonitoringManager>();
  // One gate for both monitors: the values may rise while it is closed, but the labels do not
  // follow.
  const auto notPaused = [this] { return !mDamageNumPause; };
  mNumMonitorManager->Add(std::make_unique<JQNumericMonitoringLong>(
      [this] { return mBestDamage; },
      [this](std::int64_t v, JQNumericMonitoringType state) {
        OnNumber(lblSeasonBest.get(), v, static_cast<int>(state), false);
      },
      kNumberTime, notPaused));
  mNumMonitorManager->Add(std::make_unique<JQNumericMonitoringLong>(
      [this] { return mCurrDamage; },
      [this](std::int64_t v, JQNumericMonitoringType state) {
        OnNumber(m_CurrentDamageText.get(), v, static_cast<int>(state), true);
      },
      kNumberTime, notPaused));
  // The callback keeps a plain pointer to this panel, so the battle must not report turns once the
  // panel is gone.
  battle.mOnTurnCountAddCallback = [this](int turn, int max) { OnTurnCountAdd(turn, max); };
  // Fills the label before the first turn, with no turn used.
  OnTurnCountAdd(0, battle.Turn_Max);
}

void UIBattle_UITrainingCenterMode::OnTurnCountAdd(int turn, int max_turn) {
  // Stored before the label check, so RemainTurn() is right without a label too. Turn 12 of 10
  // gives 0, not -2.
  mRemainTurn = std::max(0, max_turn - turn);
  if (!lblRemainTurn) return;
  lblRemainTurn->SetText("PAGE_TrainingCenter_BattleTurn",
                         std::vector<LocalizeText::Param>{LocalizeText::Param(mRemainTurn),
                                                          LocalizeText::Param(max_turn)});
}

// Hooks the first boss card in the deck and stops searching. With a null deck or no boss, the name
// stays as it is and no damage is counted.
void UIBattle_UITrainingCenterMode::BattleStart(UIBattle_Deck* enemyDeck) {
  CardDeck* cards = enemyDeck != nullptr ? enemyDeck->GetCardDeck() : nullptr;
  if (cards != nullptr) {
    for (const std::unique_ptr<Card>& card : cards->mCardList) {
      if (card == nullptr || card->m_BattleCardType != eBATTLE_CARD_TYPE::TrainingCenterBoss)
        continue;
      if (m_BossName) {
        const CardInfo* row =
            CardInfoManager::Instance().GetInfoByIntKey(card->m_CardData.card_idn);
        if (row != nullptr) m_BossName->SetText(row->NameKey);
      }
      card->mOnCardMeterAddCallback = [this](Card&, const CardMeterBase& meter) {
        OnBossCardAddMeter(meter);
      };
      break;
    }
  }
  if (enemyDeck != nullptr) {
    enemyDeck->SetHPChangeCallback(
        [this](std::int32_t total, std::int32_t max) { OnEnemyHPChange(total, max); });
  }
  // Starting from the earlier best keeps that number still until this battle passes it: with 1500,
  // a hit of 1200 changes nothing, and 800 more makes it 2000.
  mBestDamage = BattleData::Instance().TrainingCenterPrevMaxDamage;
}

// Other meters, heals among them, are ignored. Each damage meter restarts the full timeout, so a
// quick series of hits stays held back until an HP change comes or the hits cease for that long.
void UIBattle_UITrainingCenterMode::OnBossCardAddMeter(const CardMeterBase& meter) {
  if (meter.meter_type != eCardMeterTypeFlag::Damage) return;
  mDamageNumPause = true;
  tmpDamageNumPauseTimeout = kDamagePauseTimeout;
  mCurrDamage += meter.GetDamage();
  mBestDamage = std::max(mBestDamage, mCurrDamage);
}

// The HP values are not needed; the change itself is the signal that the hit can now be seen.
void UIBattle_UITrainingCenterMode::OnEnemyHPChange(std::int32_t, std::int32_t) {
  mDamageNumPause = false;
  tmpDamageNumPauseTimeout = 0;
}

// The state is a JQNumericMonitoringType passed as an int. At the start of a run the label jumps
// to 1.1 times its size and shrinks back in 0.2 s.
void UIBattle_UITrainingCenterMode::OnNumber(UILabel* label, std::int64_t value, int state,
                                             bool current) {
  if (label == nullptr) return;
  label->set_text(KVL::FormatNumber(value, "N0"));
  const auto s = static_cast<JQNumericMonitoringType>(state);
  if (s == JQNumericMonitoringType::Start) {
    label->transform().set_localScale({1.1f, 1.1f, 1.0f});
    TweenScale::Begin(label->gameObject(), 0.2f, {1, 1, 1});
  }
  // The next hit waits for its own HP change again.
  if (current && s == JQNumericMonitoringType::Finish) mDamageNumPause = true;
}

// Also drives the fallback for held damage by taking off one frame's time per call, so it is meant
// to be called once a frame.
void UIBattle_UITrainingCenterMode::UpdateTime(const std::string& time_text) {
  if (lblEndTime) {
    lblEndTime->SetText("PAGE_TrainingCenter_RemainEndTime",
                        std::vector<LocalizeText::Param>{LocalizeText::Param(
                            TolvTime::Parser(mFinishTime - TolvTime::REAL_TIME(), false))});
  }
  if (progressEndTime)
    progressEndTime->set_value(TolvTime::CalcRemainTimeValue(mBeginTime, mFinishTime, false));
  // Zero means that no countdown is running, and the pause is then left as it is.
  if (tmpDamageNumPauseTimeout > 0) {
    tmpDamageNumPauseTimeout -= engine::Time::deltaTime();
    if (tmpDamageNumPauseTimeout <= 0) {
      tmpDamageNumPauseTimeout = 0;
      mDamageNumPause = false;
    }
  }
  if (lblTimeOut) lblTimeOut->set_text(time_text);
}

void UIBattle_UITrainingCenterMode::LateUpdate() {
  if (mNumMonitorManager) mNumMonitorManager->Update();
}
