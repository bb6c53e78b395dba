// The promotion popup: the material layouts and link groups, a missing requirement, and a cost of
// no type that is shown free and needs no check.
#include "screens/inventory/POPUP_EquipmentPromotion.h"

#include <gtest/gtest.h>

#include "screens/inventory/EquipmentScene_test.h"
#include "ui/PopupManager.h"

namespace {

using inventory_testing::Piece;
using inventory_testing::Stack;

TEST(PromotionLayout, MaterialPositionsAndLinkGroups) {
  struct Place {
    int count, index, slot;
  };
  for (const Place p : {Place{1, 0, 0}, Place{2, 0, 1}, Place{2, 1, 2}, Place{3, 2, 5}, Place{3, 3, -1}, Place{4, 0, -1}}) {
    EXPECT_EQ(POPUP_EquipmentPromotion::GetMaterialByMaterialCount(p.count, p.index), p.slot) << p.count << "/" << p.index;
  }
  EXPECT_EQ(POPUP_EquipmentPromotion::LinkGroup(true, true, true), "1_2_3");
  EXPECT_EQ(POPUP_EquipmentPromotion::LinkGroup(true, false, true), "1_3") << "two requirements, only the second held";
  EXPECT_EQ(POPUP_EquipmentPromotion::LinkGroup(false, true, true), "2_3");
  EXPECT_EQ(POPUP_EquipmentPromotion::LinkGroup(true, false, false), "1");
  EXPECT_EQ(POPUP_EquipmentPromotion::LinkGroup(false, false, false), "");
}

class PromotionPopupTest : public ::testing::Test {
 protected:
  void Open(int32_t ores) {
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
    inventory_testing::InventoryScene::Login({}, {});
    inventory_testing::HoldEquipment({Stack(41, ores)}, {Piece(-4, 10, 5)});
    inventory_testing::CaptureEquipmentRequests(s_);
    POPUP_EquipmentPromotion::OpnePopup(-4, nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
  }
  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
};

TEST_F(PromotionPopupTest, AMissingRequirementSendsNothing) {
  Open(1);
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_EquipmentPromotion/Frame/Material_2/Count"), "[EA3427]1[-] / 2");
  h_.Tap("UIRoot/PopupRoot/POPUP_EquipmentPromotion/Frame/Btn_Promotion");
  h_.Frames(2);
  EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "POPUP_EquipmentPromotion_DonthaveItem");
  EXPECT_TRUE(s_.Sent("C2G_EquipmentPromotion").empty());
}

TEST_F(PromotionPopupTest, ACostOfNoTypeIsFreeAndNeedsNoCheck) {
  Open(2);
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_EquipmentPromotion/Frame/Cost"), "");
  h_.Tap("UIRoot/PopupRoot/POPUP_EquipmentPromotion/Frame/Btn_Promotion");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EquipmentPromotion").size(), 1u) << "a count of 5 with no type is not a cost";
  EXPECT_EQ(s_.Sent("C2G_EquipmentPromotion")[0]->As<C2G_EquipmentPromotion>().expand_idn, -4);
  EXPECT_EQ(s_.Sent("C2G_EquipmentPromotion")[0]->As<C2G_EquipmentPromotion>().equipment_idn, 10);
}

}  // namespace
