#include "player/PlayerUseItemData.h"

#include <gtest/gtest.h>

#include "net/messages/AccountMessages.h"
#include "player/PlayerTestKit_test.h"

namespace {

class PlayerUseItemDataTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  PlayerUseItemData& items = PlayerUseItemData::Instance();
};

TEST_F(PlayerUseItemDataTest, TheBagFollowsTheHeldItems) {
  EXPECT_EQ(items.GetEmptySlotInBag(), 1);  // no bag yet
  EXPECT_FALSE(items.IsExistInBag(11));
  items.UpdateUseItem(11, 2);
  items.UpdateUseItem(12, 1);
  items.UpdateBagPosition(1, 11);
  items.UpdateBagPosition(3, 12);
  EXPECT_EQ(items.GetBagPosition(11), 1);
  EXPECT_EQ(items.GetEmptySlotInBag(), 2);
  items.UpdateBagPosition(2, 11);  // moves: the old slot is cleared
  EXPECT_EQ(items.GetBagPosition(11), 2);
  EXPECT_EQ(items.GetEmptySlotInBag(), 1);
  items.UpdateBagPosition(0, 12);  // position 0 only clears
  EXPECT_FALSE(items.IsExistInBag(12));

  items.UpdateBagPosition(4, 12);
  items.UpdateUseItem(12, 0);  // used up: out of the bag too
  EXPECT_EQ(items.GetUseItem(12), nullptr);
  EXPECT_FALSE(items.IsExistInBag(12));
  ASSERT_EQ(items.ToBagItemList().size(), 1u);
  EXPECT_EQ(items.ToBagItemList()[0].useitem_idn, 11);

  // A slot whose item went another way reads empty and is cleared.
  G2C_AccountLoginAck login;
  CS_UseItemBagData bag;
  bag.useitem_idn_1 = 99;
  login.useitem_bag_data = bag;
  items.SetupFromLogin(login);
  EXPECT_TRUE(items.IsExistInBag(99));
  EXPECT_EQ(items.GetUseItemInBag(1), nullptr);
  EXPECT_FALSE(items.IsExistInBag(99));
  EXPECT_EQ(items.GetUseItemCount(11), 0);
}

}  // namespace
