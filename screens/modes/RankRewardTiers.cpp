/*
 * Puts a ranking's reward tiers in order, finds the one tier a ranking falls in and words the
 * range of each tier. A tier stores only its upper end, so HighlightIndex and RangeText take the
 * lower end from the tier before it and depend on the order Sorted gives. RangeText picks a text
 * key and its numbers; Localised turns them into the string.
 */
#include "screens/modes/RankRewardTiers.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "kvl/data/Format.h"

namespace rank_reward_tiers {

std::vector<CS_RankRewardItemData> Sorted(std::vector<CS_RankRewardItemData> tiers) {
  std::stable_sort(tiers.begin(), tiers.end(),
                   [](const CS_RankRewardItemData& a, const CS_RankRewardItemData& b) {
                     if (a.rank_type != b.rank_type) return a.rank_type < b.rank_type;
                     return a.rank_value < b.rank_value;
                   });
  return tiers;
}

int HighlightIndex(const std::vector<CS_RankRewardItemData>& sorted, int64_t my_ranking,
                   int64_t rankers) {
  if (sorted.empty()) return -1;
  // With three tiers, -1 gives index 2, while 0 or -5 gives no index.
  if (my_ranking < 1) return my_ranking == -1 ? static_cast<int>(sorted.size()) - 1 : -1;
  // Holds the end of the latest ranker tier, so that percentages count only the players past it.
  int64_t base = 0;
  for (size_t j = 0; j < sorted.size(); ++j) {
    const CS_RankRewardItemData& tier = sorted[j];
    const CS_RankRewardItemData* previous = j > 0 ? &sorted[j - 1] : nullptr;
    if (tier.rank_type == eRankRewardRankType::Ranker) {
      if (my_ranking <= tier.rank_value &&
          (previous == nullptr || previous->rank_value < my_ranking)) {
        return static_cast<int>(j);
      }
      base = tier.rank_value;
    } else if (tier.rank_type == eRankRewardRankType::Percentage) {
      // Keeps the division below from a zero or negative divisor.
      if (rankers - base <= 0) continue;
      const float lower = previous == nullptr || previous->rank_type == eRankRewardRankType::Ranker
                              ? -1.0f
                              : static_cast<float>(previous->rank_value);
      // With base 100 and 1,100 rankers, ranking 150 gives 50 / 1,000 = 5%, still inside a tier
      // ending at 5.
      const float share =
          static_cast<float>(my_ranking - base) / static_cast<float>(rankers - base) * 100.0f;
      if (share > lower && share <= static_cast<float>(tier.rank_value)) return static_cast<int>(j);
    }
  }
  return -1;
}

Text RangeText(const CS_RankRewardItemData& tier, const CS_RankRewardItemData* previous,
               bool open_end_text) {
  if (tier.rank_type == eRankRewardRankType::Percentage) {
    const int64_t from = previous != nullptr && previous->rank_type != eRankRewardRankType::Ranker
                             ? previous->rank_value
                             : 0;
    return {"POPUP_RankReward_Precentage", {from, tier.rank_value}};
  }
  // After a tier ending at 2, one ending at 3 reads as a single rank and one ending at 10 as 3 to
  // 10.
  if (previous != nullptr && static_cast<int64_t>(previous->rank_value) + 1 != tier.rank_value) {
    // Widened first, as adding 1 to kOpenEnd would overflow 32 bits.
    const int64_t from = static_cast<int64_t>(previous->rank_value) + 1;
    if (open_end_text && tier.rank_value == kOpenEnd)
      return {"POPUP_ArenaReward_RankerRangeEnd", {from}};
    return {"POPUP_RankReward_RankerRange", {from, tier.rank_value}};
  }
  return {"POPUP_RankReward_Ranker", {tier.rank_value}};
}

std::string Localised(const Text& text) {
  std::vector<KVL::FormatArg> args(text.args.begin(), text.args.end());
  return GlobalData::GetLocalizeText(text.key, std::span<const KVL::FormatArg>(args));
}

}  // namespace rank_reward_tiers
