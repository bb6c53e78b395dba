#pragma once
// UIBattleResultUserCard: one card of a side's deck after a battle: the middle-size card (borrowed
// from the widget pool) with its HP bar and whole-percent HP text. A dead card lends its widgets to
// the deck's greyscale effect.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "ui/UI_CardMiddle.h"

class Card;

class UIBattleResultUserCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleResultUserCard, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_Parent;
  engine::Ref<UIProgressBar> m_HP;
  engine::Ref<UILabel> m_HPText;
  ENGINE_REFS(m_Parent)
  ENGINE_OPTIONAL_REFS(m_HP, m_HPText, mCardMiddle)

  void Init(const Card& card);
  // The card's widgets in the battle-death look for a dead card; none otherwise.
  std::vector<UIWidget*> CollectShaderWidgets();
  void UnInit();

  UI_CardMiddle* CardMiddle() const { return mCardMiddle.get(); }

 private:
  engine::Ref<UI_CardMiddle> mCardMiddle;
  const Card* mBattleCard = nullptr;  // the running battle's, which outlives the result popup
};
