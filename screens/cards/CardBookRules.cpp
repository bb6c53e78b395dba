/*
 * Computes what the card book shows: tab order, stepping between cards, cell appearance,
 * collection order, progress and summed effects. The functions keep no state between calls; they
 * work on the lists passed in, and some also look up the player's cards or the card table. Lists
 * handed to the stepping and counting functions must hold no null entries, which is how RaceTab
 * builds them.
 */
#include "screens/cards/CardBookRules.h"

#include <algorithm>
#include <limits>

#include "battle/vocab/SkillFunctionBase.h"
#include "data/CardInfoManager.h"
#include "player/PlayerCardData.h"

namespace CardBookRules {

namespace {

// Returns the list's size when the card is absent; callers compare against that before using the
// index.
size_t IndexOf(const std::vector<const CardInfo*>& list, int32_t card_idn) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] != nullptr && list[i]->IDN == card_idn) return i;
  }
  return list.size();
}

}  // namespace

std::vector<const CardInfo*> RaceTab(const std::vector<const CardInfo*>& book,
                                     eCARD_RACE_TYPE race) {
  std::vector<const CardInfo*> tab;
  for (const CardInfo* card : book) {
    if (card != nullptr && card->RaceType == race) tab.push_back(card);
  }
  // Highest grade first, and within a grade the highest IDN: grade 5 cards 10 and 12 and grade 3
  // card 99 come out as 12, 10, 99.
  std::stable_sort(tab.begin(), tab.end(), [](const CardInfo* a, const CardInfo* b) {
    if (a->Grade != b->Grade) return a->Grade > b->Grade;
    return a->IDN > b->IDN;
  });
  return tab;
}

int32_t PrevCard(const std::vector<const CardInfo*>& list, int32_t card_idn) {
  if (list.empty()) return card_idn;
  const size_t at = IndexOf(list, card_idn);
  // Both the first card and a card not in the list lead to the last one.
  const size_t prev = (at == list.size() || at == 0) ? list.size() - 1 : at - 1;
  return list[prev]->IDN;
}

int32_t NextCard(const std::vector<const CardInfo*>& list, int32_t card_idn) {
  if (list.empty()) return card_idn;
  const size_t at = IndexOf(list, card_idn);
  // The mirror case: the last card and an unknown card both lead to the first.
  const size_t next = (at == list.size() || at + 1 == list.size()) ? 0 : at + 1;
  return list[next]->IDN;
}

// A card counts once if it is owned now or has a making record, so cards the player no longer has
// can still count.
std::pair<int, int> HaveCount(const std::vector<const CardInfo*>& list) {
  const PlayerCardData& cards = PlayerCardData::Instance();
  int have = 0;
  for (const CardInfo* card : list) {
    if (cards.IsExistCard(card->IDN) || cards.IsMakedRecordCard(card->IDN)) ++have;
  }
  return {have, static_cast<int>(list.size())};
}

CellLook Cell(const CardInfo& card, const CS_CardData* owned, const CS_CardMakedRecordData* made,
              const CS_CardPieceData* pieces, int enchant_max) {
  CellLook look;
  look.covered = owned == nullptr && made == nullptr;
  if (owned != nullptr) {
    look.enchant = owned->enchant;
    look.enchant_plus = owned->enchantplus;
    // An owned card is done here: it shows its own enchant values and takes nothing from the
    // records or pieces.
    return look;
  }
  if (made != nullptr) {
    // The recorded enchant is capped for display: with a maximum of 5, a record of 7 shows 5.
    look.enchant = std::min<int>(enchant_max, made->enchant_count);
    look.enchant_plus = std::min<int>(made->enchant_count, made->enchant_plus_count);
  }
  // Actual pieces take precedence over the making record, which alone gives an empty gauge with
  // the card's CPMake as target.
  if (pieces != nullptr) {
    look.gauge_count = pieces->piece_count;
    look.gauge_target = pieces->product_piece_count;
    look.stars_up = true;
  } else if (made != nullptr) {
    look.gauge_count = 0;
    look.gauge_target = card.CPMake;
    look.stars_up = true;
  }
  // The table's "not makeable" value (a row without "CPMake") is no target either.
  if (look.gauge_target < 0 || look.gauge_target == std::numeric_limits<int>::max())
    look.gauge_target = 0;
  return look;
}

std::vector<CollectionInfoPairData> CollectionOrder(std::vector<CollectionInfoPairData> pairs,
                                                    bool only_completed) {
  const auto by_sort_idn = [](const CollectionInfoPairData& a, const CollectionInfoPairData& b) {
    if (a.m_CollectionInfo->Sort != b.m_CollectionInfo->Sort)
      return a.m_CollectionInfo->Sort > b.m_CollectionInfo->Sort;
    return a.m_CollectionInfo->IDN > b.m_CollectionInfo->IDN;
  };
  // Null entries have to go before the sort, because its comparison reads m_CollectionInfo
  // unchecked.
  std::erase_if(pairs, [&](const CollectionInfoPairData& pair) {
    return pair.m_CollectionInfo == nullptr || (only_completed && !pair.m_IsComplete);
  });
  // Complete collections whose cards no longer meet every entry come first in both modes.
  const auto broken = [](const CollectionInfoPairData& pair) {
    return pair.m_IsComplete && pair.m_ValueRatio < 1.0f;
  };
  // Three groups result: complete with a ratio below 1, then incomplete, then fully complete. Sort
  // and IDN, both descending, decide only within a group, so an incomplete collection with Sort 1
  // still precedes a fully complete one with Sort 9.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [&](const CollectionInfoPairData& a, const CollectionInfoPairData& b) {
                     if (broken(a) != broken(b)) return broken(a);
                     if (!broken(a) && a.m_IsComplete != b.m_IsComplete) return !a.m_IsComplete;
                     return by_sort_idn(a, b);
                   });
  return pairs;
}

// Level and enchant are worth half each. Level 30 of 40 and enchant 2 of 4 give 0.375 + 0.25 =
// 0.625.
float EntryProgress(const CollectionInfo::CollectData& entry, const CS_CardData* owned) {
  if (owned == nullptr) return 0.0f;
  if (entry.CheckCard(owned)) return 1.0f;
  const auto half = [](int have, int need) {
    // No requirement counts as met, which also avoids dividing by zero.
    if (need <= 0) return 1.0f;
    // Capped so that a surplus in one half cannot make up for the other: level 80 of 40 with
    // enchant 0 of 4 stays at 0.5.
    return std::min(static_cast<float>(have) / static_cast<float>(need), 1.0f);
  };
  return 0.5f * half(owned->level, entry.Level) + 0.5f * half(owned->enchant, entry.Enchant);
}

float CollectionProgress(const CollectionInfo& info) {
  if (info.CollectDataList.empty()) return 0.0f;
  const PlayerCardData& cards = PlayerCardData::Instance();
  // Each entry weighs one part of the whole list, so card entries at 1, 0.5 and 0 give 0.5.
  // Entries of another type add nothing but still count in the divisor.
  const float count = static_cast<float>(info.CollectDataList.size());
  float sum = 0.0f;
  for (const CollectionInfo::CollectData& entry : info.CollectDataList) {
    if (entry.CollectType != CollectionInfo::eCollectType::Card) continue;
    sum += EntryProgress(entry, cards.GetCard(entry.IDN)) / count;
  }
  return sum;
}

// The card's grade serves as the sort level; other entry types and cards missing from the table
// give 0.
int ConditionSortLevel(const CollectionInfo::CollectData& entry) {
  if (entry.CollectType != CollectionInfo::eCollectType::Card) return 0;
  const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(entry.IDN);
  return card != nullptr ? card->Grade : 0;
}

Summary SumEffects(const std::vector<CollectionInfoPairData>& pairs) {
  Summary summary;
  const auto add = [](auto& list, auto type, float value) {
    // The binding is by reference, so a repeated type grows the existing total in place. New types
    // are appended, which keeps the order of first appearance.
    for (auto& [have, sum] : list) {
      if (have == type) {
        sum += value;
        return;
      }
    }
    list.emplace_back(type, value);
  };
  for (const CollectionInfoPairData& pair : pairs) {
    const CollectionInfo* info = pair.m_CollectionInfo;
    // Effects count only for a complete collection whose progress has reached 1.
    if (info == nullptr || !pair.m_IsComplete || pair.m_Progress < 1) continue;
    const float ratio = pair.m_ValueRatio;
    if (info->Complete_CollectionBuffList) {
      for (const auto& buff : *info->Complete_CollectionBuffList) {
        add(summary.buffs, buff.CollectionBuff,
            PlayerCollectionData::GetValueAtRatio(buff.Value, ratio, false));
      }
    }
    if (info->Complete_SkillFunctionList) {
      for (const auto& function : *info->Complete_SkillFunctionList) {
        // Tells GetValueAtRatio whether the function's value is of the Value type; buffs above
        // pass false.
        const bool plain =
            SkillFunctionBase::GetValueType(function.Function) == eFUNCTION_VALUE_TYPE::Value;
        add(summary.functions, function.Function,
            PlayerCollectionData::GetValueAtRatio(function.Value, ratio, plain));
      }
    }
  }
  return summary;
}

}  // namespace CardBookRules
