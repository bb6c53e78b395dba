// The gift box choice through the real hit-test: exactly the maximum is picked (the earliest
// choice giving way), the request carries the choice in its order, a second opening in the login
// uses the kept list, and a maximum of 0 picks nothing.
#include "screens/inventory/POPUP_GiftBoxSelectOpen.h"

#include <gtest/gtest.h>

#include "data/GameItemInfoManager.h"
#include "player/PlayerData.h"
#include "screens/inventory/InventoryScene_test.h"
#include "ui/PopupManager.h"

namespace {

using inventory_testing::InventoryScene;

// One row is enough here: item 601 with type GiftSelect, the id that Open passes to the popup and
// puts in the answer.
constexpr const char* kRows =
    R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_GameItem">
  <Row IDN="601" ID="ChoiceBox" ItemType="GiftSelect" GoldPrice="-1"/>
</DataList>)";
constexpr const char* kFrame = "UIRoot/PopupRoot/POPUP_GiftBoxSelectOpen/Frame/";

CS_GiftBoxRewardData Reward(uint8_t idx, int32_t gold) {
  CS_GiftBoxRewardData r;
  r.reward_idx = idx;
  r.reward_type = eREWARD_TYPE::Gold;
  r.reward_count = gold;
  return r;
}

class GiftBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GameItemInfoManager::Instance().ImmediateLoad(kRows);
    InventoryScene::Login({}, {});
    s_.CaptureRequests();
  }
  // Opens the box; the first opening of the login asks for the list, answered here.
  void Open(int32_t max) {
    POPUP_GiftBoxSelectOpen::OpenPopup(601, nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(2);
    // Sent still holds the first request at the second opening, so answered_ keeps the helper from
    // answering it twice.
    if (!s_.Sent("C2G_GiftBoxRewardListGet").empty() && answered_ == 0) {
      G2C_GiftBoxRewardListGetAck ack;
      ack.gameitem_idn = 601;
      ack.select_max = static_cast<uint8_t>(max);
      ack.giftbox_reward_list =
          std::vector<CS_GiftBoxRewardData>{Reward(1, 100), Reward(2, 200), Reward(3, 300)};
      // The list is put into the player model by hand before the answer is delivered, and that is
      // where a second opening in the same test finds it.
      PlayerData::Instance().UpdateServerGiftBoxReward(601, max, ack.giftbox_reward_list);
      s_.Answer("C2G_GiftBoxRewardListGet", ack);
      ++answered_;
      h_.Frames(2);
    }
  }
  POPUP_GiftBoxSelectOpen* Popup() {
    return h_.Find<POPUP_GiftBoxSelectOpen>("UIRoot/PopupRoot/POPUP_GiftBoxSelectOpen");
  }
  // Rows count from 0 while reward_idx counts from 1, so Tick(0) picks reward 1 and Tick(2) picks
  // reward 3.
  void Tick(int row) {
    s_.TapClosing(std::string(kFrame) + "Rewards/Reward_" + std::to_string(row));
  }

  // Keep h_ above s_: members are built in the order of declaration, and s_ takes a reference to
  // h_.
  engine::testing::Harness h_;
  InventoryScene s_{h_};
  int answered_ = 0;
};

TEST_F(GiftBoxTest, ATickPastTheMaximumDropsTheEarliestAndOkSendsTheChoiceInOrder) {
  Open(2);
  // A failed ASSERT inside Open leaves only that helper, so the test checks for the popup itself
  // before using it.
  ASSERT_NE(Popup(), nullptr);
  h_.Tap(std::string(kFrame) + "Btn_OK");
  EXPECT_TRUE(s_.Sent("C2G_GiftBoxSelectOpen").empty()) << "fewer than the maximum chosen";
  Tick(0);
  Tick(1);
  Tick(2);
  // Rewards 1 and 2 fill the maximum of 2; the tick on 3 then drops 1, the earliest, which leaves
  // 2 and 3.
  EXPECT_EQ(Popup()->SelectedIndexList(), (std::vector<uint8_t>{2, 3}));
  Tick(1);
  EXPECT_EQ(Popup()->SelectedIndexList(), (std::vector<uint8_t>{3}))
      << "unticking makes room, dropping nothing else";
  // With only 3 still chosen, ticking reward 1 puts it last, so the request must read 3, 1 and not
  // the sorted 1, 3.
  Tick(0);
  s_.TapClosing(std::string(kFrame) + "Btn_OK");
  ASSERT_EQ(s_.Sent("C2G_GiftBoxSelectOpen").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_GiftBoxSelectOpen")[0]->As<C2G_GiftBoxSelectOpen>().selected_reward_list,
            (std::vector<uint8_t>{3, 1}));
}

TEST_F(GiftBoxTest, TheSecondOpeningUsesTheKeptListAndANoughtMaximumPicksNothing) {
  Open(0);
  Tick(0);
  EXPECT_TRUE(Popup()->SelectedIndexList().empty())
      << "nothing to pick: nothing picked, nothing dropped";
  // This closes the first popup without its callback and lets frames pass, so that the next Open
  // starts a new one.
  Popup()->CloseDontCallback();
  h_.Frames(10);
  Open(0);
  EXPECT_EQ(s_.Sent("C2G_GiftBoxRewardListGet").size(), 1u) << "kept for the login";
  s_.TapClosing(std::string(kFrame) + "Btn_OK");
  ASSERT_EQ(s_.Sent("C2G_GiftBoxSelectOpen").size(), 1u)
      << "an empty choice is the only way to open such a box";
  EXPECT_TRUE(s_.Sent("C2G_GiftBoxSelectOpen")[0]
                  ->As<C2G_GiftBoxSelectOpen>()
                  .selected_reward_list->empty());
}

}  // namespace
