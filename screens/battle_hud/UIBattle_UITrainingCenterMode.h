#pragma once
// UIBattle_UITrainingCenterMode: the training-centre battle's panel: the boss's name, the turns
// left, this battle's damage and the season's best as animated numbers, the time left of the
// training window with its bar, and the play time left. A hit's damage is held back until the
// enemy's HP shows it (or 5 s later when no HP change comes).
#include <cstdint>
#include <memory>
#include <string>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "kvl/data/DateTime.h"
#include "ui/UIBase.h"

class Battle;
class Card;
class CardMeterBase;
class UIBattle_Deck;

class UIBattle_UITrainingCenterMode : public UIBase {
  ENGINE_COMPONENT(UIBattle_UITrainingCenterMode, UIBase)

 public:
  static constexpr float kDamagePauseTimeout = 5.0f;

  engine::Ref<UILabel> lblSeasonBest;
  engine::Ref<UILabel> m_CurrentDamageText;
  engine::Ref<UIProgressBar> progressEndTime;
  engine::Ref<LocalizeText> lblEndTime;
  engine::Ref<LocalizeText> m_BossName;
  engine::Ref<LocalizeText> lblRemainTurn;
  engine::Ref<UILabel> lblTimeOut;
  ENGINE_OPTIONAL_REFS(lblSeasonBest, m_CurrentDamageText, progressEndTime, lblEndTime, m_BossName,
                       lblRemainTurn, lblTimeOut)

  void UIInit(Battle& battle);
  void BattleStart(UIBattle_Deck* enemyDeck);
  void UpdateTime(const std::string& time_text);
  void OnTurnCountAdd(int turn, int max_turn);
  void OnBossCardAddMeter(const CardMeterBase& meter);
  void OnEnemyHPChange(std::int32_t total, std::int32_t max);
  void LateUpdate() override;

  std::int64_t BestDamage() const { return mBestDamage; }
  std::int64_t CurrDamage() const { return mCurrDamage; }
  bool DamageNumPause() const { return mDamageNumPause; }
  int RemainTurn() const { return mRemainTurn; }

 private:
  void OnNumber(UILabel* label, std::int64_t value, int state, bool current);

  Battle* mBattle = nullptr;
  int mRemainTurn = 0;
  std::int64_t mBestDamage = 0;
  std::int64_t mCurrDamage = 0;
  bool mDamageNumPause = false;
  std::shared_ptr<JQNumericMonitoringManager> mNumMonitorManager;
  KVL::DateTime mBeginTime;
  KVL::DateTime mFinishTime;
  float tmpDamageNumPauseTimeout = 0;
};
