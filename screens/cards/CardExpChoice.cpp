/*
 * Keeps the chosen potion counts in mApplied, and works out from them the EXP added, the level
 * reached and the EXP wasted. Step and Change write a count through Entry, then CappedRow finds
 * the level row for the card's EXP plus AddedExp. The card is passed in on each call and not
 * stored, so one choice must be used with the same card until Clear. CardExpHold shares no state
 * with it and only tells, frame by frame, when a held button is due to repeat.
 */
#include "screens/cards/CardExpChoice.h"

#include <algorithm>
#include <cmath>

#include "data/CardLevelExpInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGameItemData.h"

std::vector<CS_GameItemData> CardExpChoice::OwnedPotions() {
  std::vector<GameItemPairDataInfo> pairs =
      PlayerGameItemData::Instance().GetGameItemPairList(eGameItem_FunctionType::EXP_Card);
  // The lesser key is sorted first, and the stable sort by idn below keeps its order among equals.
  // Item 5 ending on day 2, item 7 on day 9 and item 5 on day 1 come out as 7, 5 (day 1), 5 (day
  // 2).
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const GameItemPairDataInfo& a, const GameItemPairDataInfo& b) {
                     // An item without m_Info counts as never deleted, so it comes last among
                     // those of its idn.
                     const KVL::DateTime never = KVL::DateTime::MaxValue();
                     return (a.m_Info ? a.m_Info->DeleteTime : never) <
                            (b.m_Info ? b.m_Info->DeleteTime : never);
                   });
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const GameItemPairDataInfo& a, const GameItemPairDataInfo& b) {
                     return a.m_Item.item_idn > b.m_Item.item_idn;
                   });
  std::vector<CS_GameItemData> owned;
  owned.reserve(pairs.size());
  for (const GameItemPairDataInfo& pair : pairs) owned.push_back(pair.m_Item);
  return owned;
}

float CardExpChoice::PotionExp(int32_t item_idn, int32_t count) {
  return GameItemInfoManager::Instance().GetBuffValue(item_idn, count);
}

// Looks up the uncapped level first, then lowers it. With the account rule on, a row of level 45
// and an account level of 40 give the row of level 40.
const CardLevelExpPerGrade* CardExpChoice::CappedRow(int32_t total_exp, int grade) {
  const CardLevelExpInfoManager& table = CardLevelExpInfoManager::Instance();
  const CardLevelExpPerGrade* row = table.GetInfoByExp(total_exp, grade);
  if (row == nullptr) return nullptr;
  const PlayerCardData& cards = PlayerCardData::Instance();
  const int account = PlayerData::Instance().AccountLevel();
  int level = row->Level;
  if (cards.HasCardLevelMaxAccountMax() && account < level) {
    level = account;
  } else {
    level = std::min<int>(cards.mCardConfig().card_level_max, level);
  }
  // The second lookup can fail as well, so callers must test the result for null even when the EXP
  // itself has a row.
  return level == row->Level ? row : table.GetInfoByLevel(level, grade);
}

int32_t CardExpChoice::CountOf(int32_t item_idn) const {
  for (const auto& entry : mApplied) {
    if (entry.item_idn == item_idn) return entry.used_count;
  }
  return 0;
}

int32_t CardExpChoice::AddedExp() const {
  float sum = 0.0f;
  for (const auto& entry : mApplied) {
    // The whole count goes into one call because later potions of an item can add more: with 100
    // and an increase of 10, three give 100 + 110 + 120 = 330.
    if (entry.used_count >= 1) sum += PotionExp(entry.item_idn, entry.used_count);
  }
  // Truncated once, after summing, so two items of 10.6 add 21 and not 20.
  return static_cast<int32_t>(sum);
}

std::vector<_P_CardExpGameItemUseData> CardExpChoice::UsedList() const {
  std::vector<_P_CardExpGameItemUseData> used;
  for (const auto& entry : mApplied) {
    if (entry.used_count >= 1) used.push_back(entry);
  }
  return used;
}

bool CardExpChoice::MayTakeMore(const CS_CardData& card, int grade) const {
  return PlayerCardData::Instance().IsCardExpAddPossible(card.card_idn, card.exp + AddedExp(),
                                                         grade);
}

// Finds or creates the single entry of an item, which is why CountOf can stop at its first match.
// The reference lasts only until mApplied next grows or is cleared.
_P_CardExpGameItemUseData& CardExpChoice::Entry(int32_t item_idn) {
  for (auto& entry : mApplied) {
    if (entry.item_idn == item_idn) return entry;
  }
  _P_CardExpGameItemUseData& entry = mApplied.emplace_back();
  entry.item_idn = item_idn;
  entry.used_count = 0;
  return entry;
}

bool CardExpChoice::Recompute(const CS_CardData& card, int grade) {
  // Reset first, so a failed lookup leaves 0 and not the excess of an earlier choice.
  mOverExp = 0;
  const CardLevelExpPerGrade* row = CappedRow(card.exp + AddedExp(), grade);
  if (row == nullptr) return false;
  // A total of 1200 against a capped row's Exp of 1000 wastes 200; a total below the row's Exp
  // would go negative and is held at 0.
  mOverExp = std::max(0, card.exp + AddedExp() - row->Exp);
  return true;
}

bool CardExpChoice::Step(const CS_CardData& card, int grade, int32_t item_idn, int step) {
  // The count changes before the checks because AddedExp reads it from mApplied.
  Entry(item_idn).used_count += step;
  if (step <= 0) {
    mOverExp = 0;
    return CappedRow(card.exp + AddedExp(), grade) != nullptr;
  }
  return Recompute(card, grade) && mOverExp < 1;
}

bool CardExpChoice::Change(const CS_CardData& card, int grade, int32_t item_idn, int32_t count) {
  Entry(item_idn).used_count = std::max(0, count);
  return Recompute(card, grade) && mOverExp < 1;
}

int32_t CardExpChoice::NumberInputMax(const CS_CardData& card, int grade, int32_t item_idn,
                                      float option_value, int32_t have) const {
  // Also guards the division by option_value below.
  if (option_value <= 0.0f) return -1;
  const int32_t own = CountOf(item_idn);
  // Takes this row's share out of the total. With a total of 1000, an option_value of 100 and 2
  // chosen, 800 remains; if 250 then fits, the fill is 3 potions.
  const int32_t without =
      card.exp + AddedExp() - static_cast<int32_t>(option_value * static_cast<float>(own));
  const int32_t left = PlayerCardData::Instance().LeftCardMaxExp(card.card_idn, grade, without);
  if (left <= 0 && own == 0) return -1;
  // Rounded up, so the last potion may pass the cap in order to reach it.
  const auto fill = static_cast<int32_t>(std::ceil(static_cast<float>(left) / option_value));
  return std::min(fill, have);
}

bool CardExpHold::Tick(float unscaled_delta) {
  if (!mPressed) return false;
  // The test comes before the time is added, so the step falls on the call after mTime reaches 1.
  // At the starting speed of 2 and frames of 0.25 s, the third call returns true.
  if (mTime < 1.0f) {
    mTime += unscaled_delta * mSpeed;
    return false;
  }
  // Surplus time is dropped, so a long frame gives one step at most. The speed runs 2, 4, 8, 16,
  // 20 until Release resets it.
  mTime = 0.0f;
  mSpeed = std::min(mSpeed * 2.0f, 20.0f);
  return true;
}
