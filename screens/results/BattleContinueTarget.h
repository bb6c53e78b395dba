#pragma once
// BattleContinueTarget: the page that performs a paid continue of a lost battle (the battle page).
// A defeat panel offers the continue and hands the player's answer to it: 1 takes the continue,
// any other id declines it.
#include "ui/PopupProperty.h"

class BattleContinueTarget {
 public:
  virtual ~BattleContinueTarget() = default;
  virtual void OnContinuePopupCallback(int buttonId, const ValueArray& parameters) = 0;
};
