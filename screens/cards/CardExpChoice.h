#pragma once
// CardExpChoice: the EXP potions chosen for one card, shared by the card detail popup's EXP tab and
// the quick-apply popup: the owned potions in showing order, the EXP a choice adds, the level it
// reaches under the cap, the EXP it would waste past the cap, and the hold-to-repeat timing of the
// plus and minus buttons.
//
// A potion chosen n times adds OptionValue + (OptionValue + OptionValueAdd) + ... for n potions;
// the sum over the choice is truncated to an int. The cap is card_level_max, or the account level
// when the card configuration caps by it and it is lower.
#include <cstdint>
#include <vector>

#include "data/CardLevelExpInfo.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_GameItemData.h"
#include "net/messages/_P_CardExpGameItemUseData.h"

class CardExpChoice {
 public:
  // The owned card-EXP potions: by deletion time, earliest first, then stably by idn, highest
  // first.
  static std::vector<CS_GameItemData> OwnedPotions();
  // EXP of count potions of the item (0 below 1 or without a table row).
  static float PotionExp(int32_t item_idn, int32_t count);
  // The level row a total EXP reaches for the grade, capped; null when the table lacks it.
  static const CardLevelExpPerGrade* CappedRow(int32_t total_exp, int grade);

  void Clear() {
    mApplied.clear();
    mOverExp = 0;
  }
  int32_t CountOf(int32_t item_idn) const;
  int32_t AddedExp() const;
  // The entries with a count of at least 1, in the order first touched.
  std::vector<_P_CardExpGameItemUseData> UsedList() const;
  bool Empty() const { return UsedList().empty(); }
  // EXP past the cap of the last step or change; 0 when none.
  int32_t OverExp() const { return mOverExp; }

  // Whether the card may take more at its EXP plus the choice.
  bool MayTakeMore(const CS_CardData& card, int grade) const;
  // One potion more (+1) or less (-1). The over-cap EXP is 0 after a minus and recomputed after a
  // plus. False when the plus overshot the cap or the table lacks the level row (the step stays).
  bool Step(const CS_CardData& card, int grade, int32_t item_idn, int step);
  // The count from the number input; the over-cap EXP is always recomputed. False when it
  // overshoots.
  bool Change(const CS_CardData& card, int grade, int32_t item_idn, int32_t count);
  // The number input's maximum for the row: potions that fill the room left without this row's own
  // share, at most the owned count; -1 when there is no room and the row has no count (refused).
  int32_t NumberInputMax(const CS_CardData& card, int grade, int32_t item_idn, float option_value,
                         int32_t have) const;

 private:
  _P_CardExpGameItemUseData& Entry(int32_t item_idn);
  // Over-cap EXP of the current total; false without the level row.
  bool Recompute(const CS_CardData& card, int grade);

  std::vector<_P_CardExpGameItemUseData> mApplied;
  int32_t mOverExp = 0;
};

// Hold-to-repeat on a plus or minus button: the first repeat after 0.5 s, then 0.25, 0.125,
// 0.0625 s and every 0.05 s from then on, on unscaled frame time.
class CardExpHold {
 public:
  void Press(bool increase) {
    mPressed = true;
    mIncrease = increase;
  }
  void Release() {
    mPressed = false;
    mTime = 0.0f;
    mSpeed = 2.0f;
  }
  bool Pressed() const { return mPressed; }
  bool Increase() const { return mIncrease; }
  // One frame; true when a step is due now.
  bool Tick(float unscaled_delta);

 private:
  bool mPressed = false;
  bool mIncrease = false;
  float mTime = 0.0f;
  float mSpeed = 2.0f;
};
