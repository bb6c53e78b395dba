// Operations of the reward records and the reward delta.
#include <algorithm>

#include "kvl/data/Format.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_DeckBuffFuctionData.h"
#include "net/messages/CS_PriorityRequireItemCountData.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_ServerRewardData.h"
#include "net/messages/RecordText.h"

// Reads "type;value;count". Split drops empty parts before they are counted, so "Gold;;0;100"
// still has three parts and reads as Gold, 0, 100.
std::optional<CS_RewardData> CS_RewardData::Parse(std::string_view text) {
  const auto parts = record_text::Split(text, ';');
  if (parts.size() != 3) return std::nullopt;
  const auto type = record_text::Read<eREWARD_TYPE>(parts[0]);
  const std::int32_t value = record_text::ReadInt(parts[1]);
  const std::int32_t count = record_text::ReadInt(parts[2]);
  // An unreadable count has become 0 by now and is rejected here. An unreadable value also becomes
  // 0 but is kept, since 0 is a valid value.
  if (type == eREWARD_TYPE::None || count < 1) return std::nullopt;
  return Make(type, value, count);
}

std::string CS_RewardData::ToString() const {
  return KVL::Format("{0}:{1}:{2}", ToName(reward_type), reward_value, reward_count);
}

CS_ServerRewardData CS_RewardData::ToServerReward() const {
  CS_ServerRewardData reward;
  reward.reward_type = reward_type;
  reward.reward_value = reward_value;
  // A fixed count becomes a range with equal ends, so 30 gives a minimum and maximum of 30.
  reward.reward_count_min = reward_count;
  reward.reward_count_max = reward_count;
  return reward;
}

std::optional<CS_PriorityRequireItemData> CS_PriorityRequireItemData::ParseItem(
    std::string_view text) {
  const auto parts = record_text::Split(text, ';');
  if (parts.size() != 3) return std::nullopt;
  const auto type = record_text::Read<eREWARD_TYPE>(parts[0]);
  if (type == eREWARD_TYPE::None) return std::nullopt;
  // The third part lists costs by play number. The first is the base cost and must be positive;
  // later ones are overrides.
  const auto counts = record_text::Split(parts[2], ',');
  if (counts.empty()) return std::nullopt;
  const std::int32_t first = record_text::ReadInt(counts[0]);
  if (first <= 0) return std::nullopt;
  CS_PriorityRequireItemData item;
  item.reward_type = type;
  item.reward_value = record_text::ReadInt(parts[1]);
  item.reward_count = first;
  for (size_t k = 1; k < counts.size(); ++k) {
    const std::int32_t count = record_text::ReadInt(counts[k]);
    // A skipped count still uses up its play number: "7,5,0,3" stores 5 for play 2 and 3 for play
    // 4. The list is created at the first usable override, so it stays absent when there is none.
    if (count <= 0) continue;
    if (!item.count_list) item.count_list.emplace();
    CS_PriorityRequireItemCountData& entry = item.count_list->emplace_back();
    entry.play_count = static_cast<std::int32_t>(k + 1);
    entry.require_count = count;
  }
  return item;
}

std::int32_t CS_PriorityRequireItemData::GetCount(std::int32_t play_count) const {
  if (play_count <= 1 || !count_list || count_list->empty()) return reward_count;
  // Picks the entry with the highest play number not above play_count, in any list order. Starting
  // at 0 excludes play numbers of 0 or below, and the strict comparison keeps the earlier of two
  // equal ones. With overrides for plays 2 and 3, play 9 uses the one for 3.
  std::int32_t best = 0;
  std::int32_t result = reward_count;
  for (const CS_PriorityRequireItemCountData& entry : *count_list) {
    if (entry.play_count > best && entry.play_count <= play_count) {
      best = entry.play_count;
      result = entry.require_count;
    }
  }
  return result;
}

std::string CS_PriorityRequireItemData::ToString() const {
  std::string counts;
  if (count_list) {
    for (const CS_PriorityRequireItemCountData& entry : *count_list) {
      counts += KVL::Format("[{0}]{1} ", entry.play_count, entry.require_count);
    }
  }
  // The base class must be named here, as a plain ToString() would call this method again.
  return KVL::Format("{0} - {1}", CS_RewardData::ToString(), counts);
}

bool CS_RewardApplyData::IsCardToPiece(std::int32_t card_idn) const {
  // True when the card is not among the new cards, which includes having no list at all.
  return !new_card_list ||
         std::none_of(new_card_list->begin(), new_card_list->end(),
                      [&](const CS_CardData& card) { return card.card_idn == card_idn; });
}

std::optional<CS_DeckBuffFuctionData> CS_DeckBuffFuctionData::Parse(std::string_view text) {
  const auto parts = record_text::Split(text, ';');
  if (parts.size() != 2) return std::nullopt;
  const auto type = record_text::Read<eFUNCTION_TYPE>(parts[0]);
  const float value = record_text::ReadFloat(parts[1]);
  // Zero covers both a written 0 and a value that did not read.
  if (type == eFUNCTION_TYPE::None || value == 0) return std::nullopt;
  return Make(type, value);
}
