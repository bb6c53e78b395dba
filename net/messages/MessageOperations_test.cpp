/*
 * Checks the lookups that two server messages offer on their own optional fields, going from
 * absent to empty to filled.
 */
#include <gtest/gtest.h>

#include "net/messages/PlatformMessages.h"
#include "net/messages/ShopMessages.h"

namespace {

TEST(MessageOperationsTest, AttributionParameters) {
  G2C_AdjustTrackNotify notify;
  // An absent list and an empty one give the same answer: no map at all, not an empty map.
  EXPECT_EQ(notify.CallbackParamToDic(), std::nullopt);
  notify.callback_param_list.emplace();
  EXPECT_EQ(notify.CallbackParamToDic(), std::nullopt);
  notify.callback_param_list.emplace();
  // The key "a" comes twice and its later value wins, so three parameters leave two entries.
  for (auto [key, value] : {std::pair{"a", "1"}, std::pair{"b", "2"}, std::pair{"a", "3"}}) {
    auto& param = notify.callback_param_list->emplace_back();
    param.key = key;
    param.value = value;
  }
  const auto params = notify.CallbackParamToDic();
  ASSERT_TRUE(params.has_value());
  EXPECT_EQ(*params, (std::map<std::string, std::string>{{"a", "3"}, {"b", "2"}}));
}

TEST(MessageOperationsTest, GachaCardsTurnedIntoPieces) {
  G2C_GachaShopAck ack;
  EXPECT_FALSE(ack.IsCardToPiece(7));  // no delta at all
  ack.reward_apply_data.emplace();
  // Once reward data exists, a card missing from the new cards counts as turned into pieces, even
  // with no such list; naming card 7 there reverses the answer.
  EXPECT_TRUE(ack.IsCardToPiece(7));
  ack.reward_apply_data->new_card_list.emplace().emplace_back().card_idn = 7;
  EXPECT_FALSE(ack.IsCardToPiece(7));
}

}  // namespace
