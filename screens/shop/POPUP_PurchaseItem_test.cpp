// The item purchase popup's gift box: its contents asked of the server once, then shown from the
// kept answer; other rewards show no contents list.
#include "screens/shop/POPUP_PurchaseItem.h"

#include <gtest/gtest.h>

#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "screens/shop/ShopScene_test.h"

namespace {

using shop_testing::ShopScene;

CS_ServerRewardData Content(int32_t value, int32_t count) {
  CS_ServerRewardData reward;
  reward.reward_type = eREWARD_TYPE::Gold;
  reward.reward_value = value;
  reward.reward_count_min = count;
  reward.reward_count_max = count;
  return reward;
}

class PurchaseItemGiftBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    PlayerData::Instance().ClearServerRewardList();
  }
  POPUP_PurchaseItem* Open(eREWARD_TYPE type, int32_t value) {
    POPUP_PurchaseItem::OpenPopup(type, value, 1, ePOINT_TYPE::Gem, 10, {}, nullptr, {});
    EXPECT_TRUE(s_.scene.RunUntilPopup(POPUP_PurchaseItem::kPopupName));
    return s_.scene.CurrentPopup<POPUP_PurchaseItem>();
  }
  void Close() {
    s_.scene.CurrentPopup<PopupBase>()->Close();
    ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  }

  engine::testing::Harness h_;
  ShopScene s_{h_};
};

TEST_F(PurchaseItemGiftBoxTest, AGiftBoxAsksItsContentsOnceThenShowsTheKeptAnswer) {
  POPUP_PurchaseItem* popup = Open(eREWARD_TYPE::GiftBox, 31);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->GiftBoxListShown());
  ASSERT_EQ(s_.Sent("C2G_ServerRewardListGet").size(), 1u);
  EXPECT_TRUE(gacha_testing::GachaScene::InputLocked());
  G2C_ServerRewardListGetAck ack;
  CS_ServerRewardDataInfo info;
  info.reward_type = eREWARD_TYPE::GiftBox;
  info.reward_value = 31;
  info.reward_list = std::vector<CS_ServerRewardData>{Content(0, 500), Content(0, 900)};
  ack.reward_data_info_list = std::vector<CS_ServerRewardDataInfo>{info};
  // The dispatch keeps the answer before the popup hears it.
  PlayerData::Instance().UpdateServerReward(info.reward_type, info.reward_value, info.reward_list);
  s_.Answer("C2G_ServerRewardListGet", ack);
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
  ASSERT_EQ(popup->ServerRewardList().size(), 2u);
  h_.Frames(2);
  EXPECT_NE(h_.Find("**/POPUP_PurchaseItem/**/GiftBoxList/**/Content_1"), nullptr) << "one row per content";
  Close();

  popup = Open(eREWARD_TYPE::GiftBox, 31);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(s_.Sent("C2G_ServerRewardListGet").size(), 1u) << "no second request";
  EXPECT_EQ(popup->ServerRewardList().size(), 2u);
}

TEST_F(PurchaseItemGiftBoxTest, OtherRewardsShowNoContents) {
  POPUP_PurchaseItem* popup = Open(eREWARD_TYPE::Gold, 0);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->GiftBoxListShown());
  EXPECT_TRUE(s_.Sent("C2G_ServerRewardListGet").empty());
}

}  // namespace
