/*
 * Checks the text forms of rewards, play dependent costs and deck buffs from parsing to printing,
 * along with the new card lookup of the reward delta. Most inputs are short strings given to the
 * static parsers, and a rejected text shows up as an empty optional. One test hooks the global
 * warning callback, so it has to restore it before it ends.
 */
#include <gtest/gtest.h>

#include "kvl/data/Log.h"
#include "net/messages/CS_DeckBuffFuctionData.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_ServerRewardData.h"

namespace {

TEST(RewardRecordsTest, ParseRewardText) {
  struct Case {
    const char* text;
    // Empty when the text must be rejected.
    std::optional<std::tuple<eREWARD_TYPE, int, int>> reward;
  };
  // The accepted rows show that a type reads by name in any case or by number, that an empty part
  // is dropped, and that a negative value is allowed. The rejected ones have a count below 1, a
  // None type or the wrong number of parts.
  const Case cases[] = {
      {"Gold;0;100", std::tuple{eREWARD_TYPE::Gold, 0, 100}},
      {"gold;0;100", std::tuple{eREWARD_TYPE::Gold, 0, 100}},
      {"9;0;100", std::tuple{eREWARD_TYPE::Gold, 0, 100}},
      {"Gold;;0;100", std::tuple{eREWARD_TYPE::Gold, 0, 100}},
      {"CardIDN;-5;1", std::tuple{eREWARD_TYPE::CardIDN, -5, 1}},
      {"Gold;x;3", std::tuple{eREWARD_TYPE::Gold, 0, 3}},  // an unreadable value counts as 0
      {"Gold;0;0", {}},
      {"None;0;5", {}},
      {"Bogus;0;5", {}},  // an unreadable type counts as None
      {"Gold;0", {}},
      {"Gold;0;1;2", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const auto reward = CS_RewardData::Parse(c.text);
    // Once both sides agree on having a value, reading c.reward inside the branch below is valid.
    ASSERT_EQ(reward.has_value(), c.reward.has_value()) << c.text;
    if (reward) {
      EXPECT_EQ(std::tie(reward->reward_type, reward->reward_value, reward->reward_count),
                *c.reward)
          << c.text;
      EXPECT_EQ(reward->source_reward_type, eREWARD_TYPE::None);
    }
  }
}

TEST(RewardRecordsTest, UnreadablePartsWarn) {
  std::vector<std::string> warnings;
  // The hook captures a local vector by reference. It is cleared right after the parse, ahead of
  // the ASSERT, because a failed ASSERT returns early and would leave the hook pointing at a
  // destroyed vector.
  KVL::Log::_LogWarning = [&](const std::string& s) { warnings.push_back(s); };
  EXPECT_FALSE(CS_RewardData::Parse("Bogus;0;5").has_value());
  KVL::Log::_LogWarning = nullptr;
  // Only "Bogus" warns; the value 0 and the count 5 read normally.
  ASSERT_EQ(warnings.size(), 1u);
  // Finding the text at position 0 makes this a prefix check, so the wording of the error after it
  // may change freely.
  EXPECT_EQ(warnings[0].rfind("XMLUtil.Exception:Bogus[eREWARD_TYPE]:", 0), 0u) << warnings[0];
}

TEST(RewardRecordsTest, RewardTexts) {
  EXPECT_EQ(CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 30).ToString(), "Gem:0:30");
  // A type without a name prints as its number.
  EXPECT_EQ(CS_RewardData::Make(static_cast<eREWARD_TYPE>(99), 4, 1).ToString(), "99:4:1");
  CS_RewardData a = CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 30);
  CS_RewardData b = a;
  // IsEqual does not take iap_package_idn into account, so the two rewards stay equal.
  b.iap_package_idn = 5;
  EXPECT_TRUE(a.IsEqual(b));
  const CS_ServerRewardData server = a.ToServerReward();
  EXPECT_EQ(std::tie(server.reward_count_min, server.reward_count_max, server.order),
            std::make_tuple(30, 30, 0));
}

TEST(RewardRecordsTest, PlayDependentCosts) {
  // The counts split into 1, 2 and 4: 1 is the base cost, 2 applies from play 2 and 4 from play 3.
  const auto item = CS_PriorityRequireItemData::ParseItem("UseItem;5;1,2,,4");
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->reward_type, eREWARD_TYPE::UseItem);
  EXPECT_EQ(item->reward_value, 5);
  EXPECT_EQ(item->reward_count, 1);
  ASSERT_TRUE(item->count_list.has_value());
  ASSERT_EQ(item->count_list->size(), 2u);
  EXPECT_EQ((*item->count_list)[1].play_count, 3);  // the empty entry is dropped before numbering
  // Plays 0 and 1 use the base cost, and play 9 falls back to the last override, 4.
  const std::pair<int, int> counts[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {9, 4}};
  for (auto [play, count] : counts) EXPECT_EQ(item->GetCount(play), count) << play;
  EXPECT_EQ(item->ToString(), "UseItem:5:1 - [2]2 [3]4 ");

  // A first count of 0 rejects the whole text even though a usable 3 follows.
  EXPECT_FALSE(CS_PriorityRequireItemData::ParseItem("UseItem;5;0,3").has_value());
  EXPECT_FALSE(CS_PriorityRequireItemData::ParseItem("None;5;1").has_value());
  EXPECT_FALSE(CS_PriorityRequireItemData::ParseItem("UseItem;5").has_value());
  // Neither override is positive, so no list is created and each play costs 7.
  const auto single = CS_PriorityRequireItemData::ParseItem("Gem;0;7,0,-1");
  ASSERT_TRUE(single.has_value());
  EXPECT_FALSE(single->count_list.has_value());
  EXPECT_EQ(single->GetCount(5), 7);
  EXPECT_EQ(single->ToString(), "Gem:0:7 - ");

  // Of two entries with one play number the earlier wins; play numbers of 0 or below never apply.
  CS_PriorityRequireItemData cost = CS_PriorityRequireItemData{};
  cost.reward_count = 1;
  cost.count_list.emplace();
  // The entries are out of order on purpose, to show that the lookup does not rely on sorting.
  for (auto [play, count] :
       {std::pair{0, 50}, std::pair{3, 30}, std::pair{3, 31}, std::pair{2, 20}}) {
    auto& entry = cost.count_list->emplace_back();
    entry.play_count = play;
    entry.require_count = count;
  }
  EXPECT_EQ(cost.GetCount(2), 20);
  EXPECT_EQ(cost.GetCount(4), 30);
}

TEST(RewardRecordsTest, DeltaAndDeckBuff) {
  CS_RewardApplyData delta;
  // With no list of new cards, every card counts as turned into pieces.
  EXPECT_TRUE(delta.IsCardToPiece(7));
  delta.new_card_list.emplace().emplace_back().card_idn = 7;
  EXPECT_FALSE(delta.IsCardToPiece(7));
  EXPECT_TRUE(delta.IsCardToPiece(8));

  EXPECT_FALSE(CS_DeckBuffFuctionData::Parse("Attack;0").has_value());
  // Leading, doubled and trailing separators leave just "Attack" and "0.1", the two parts
  // required.
  const auto buff = CS_DeckBuffFuctionData::Parse(";;Attack;;0.1;");
  ASSERT_TRUE(buff.has_value());
  EXPECT_EQ(buff->func_type, eFUNCTION_TYPE::Attack);
  EXPECT_FLOAT_EQ(buff->func_value, 0.1f);
  EXPECT_FALSE(CS_DeckBuffFuctionData::Parse("None;1").has_value());
  EXPECT_FALSE(CS_DeckBuffFuctionData::Parse("Attack;1;2").has_value());
  // The type is given as a number and the value in exponent form, 2.5 times 10, so both notations
  // are accepted.
  EXPECT_EQ(CS_DeckBuffFuctionData::Parse("1;2.5e1")->func_value, 25.0f);
}

}  // namespace
