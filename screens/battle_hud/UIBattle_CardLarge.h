#pragma once
// UIBattle_CardLarge: the large front view of a battle card, shown while a skill scene places the
// card in front of the decks. It mirrors the small widget's HP, maximum and shield.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

class BattleHudHost;
class UIBattle_Card;

class UIBattle_CardLarge : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_CardLarge, engine::Behaviour)

 public:
  engine::Ref<UIProgressBar> m_HPGauge;
  engine::Ref<UILabel> m_HPText;
  ENGINE_OPTIONAL_REFS(m_HPGauge, m_HPText)

  void Init(BattleHudHost& page, UIBattle_Card& card, bool isEnemy);
  void SetHPMax(int value);
  void SetHP(int value, int max);
  void SetShield(int value);
  void UnInit();

  UIBattle_Card* Card() const { return mCard; }
  bool IsEnemy() const { return mIsEnemy; }

 private:
  void Refresh();

  BattleHudHost* mPage = nullptr;
  UIBattle_Card* mCard = nullptr;
  bool mIsEnemy = false;
  int mHP = 0;
  int mHPMax = 0;
  int mShield = 0;
};
