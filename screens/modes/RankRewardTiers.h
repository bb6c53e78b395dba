#pragma once
// The reward tiers of a ranking (CS_RankRewardItemData): their order, the text of a tier's range
// and the one tier that holds the player's ranking. Ranker tiers end at their rank_value
// (2147483647 = no end); percentage tiers at their upper percentage.
#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/CS_RankRewardItemData.h"

namespace rank_reward_tiers {

inline constexpr int32_t kOpenEnd = 2147483647;

// Ranker tiers first, then by rank_value, ascending; equal tiers keep their order.
std::vector<CS_RankRewardItemData> Sorted(std::vector<CS_RankRewardItemData> tiers);

// The index of the tier that holds the ranking, or -1. A ranking below 1 means none (-1, which
// marks the last tier) or nothing at all (0 and other negatives). A percentage tier reads the
// ranking's share of the rankers past the last ranker tier; with no rankers past it no share
// exists and no percentage tier holds the ranking.
int HighlightIndex(const std::vector<CS_RankRewardItemData>& sorted, int64_t my_ranking,
                   int64_t rankers);

// A text key and its arguments.
struct Text {
  std::string key;
  std::vector<int64_t> args;
  bool operator==(const Text&) const = default;
};
// The range of a tier after the previous one (null for the first): the reward popup's rows, and
// with open_end_text the tier lists, which name a last ranker tier without end apart.
Text RangeText(const CS_RankRewardItemData& tier, const CS_RankRewardItemData* previous,
               bool open_end_text);
// The localised text.
std::string Localised(const Text& text);

}  // namespace rank_reward_tiers
