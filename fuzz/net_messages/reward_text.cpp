// Reads arbitrary text as the reward, play-dependent cost and deck-buff forms of the design
// tables. A reward that parses must parse again from its own parts to the same reward.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/messages/Records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto reward = CS_RewardData::Parse(text)) {
    const std::string again = std::to_string(static_cast<int>(reward->reward_type)) + ";" +
                              std::to_string(reward->reward_value) + ";" +
                              std::to_string(reward->reward_count);
    if (CS_RewardData::Parse(again) != reward) std::abort();
  }
  if (const auto item = CS_PriorityRequireItemData::ParseItem(text)) (void)item->ToString();
  (void)CS_DeckBuffFuctionData::Parse(text);
  return 0;
}
