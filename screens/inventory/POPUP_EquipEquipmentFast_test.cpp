// The fast equip popup: what opens it, the working counts shared by the two jewel lists, the lists
// that a choice opens and closes, and the arena lab's lent pieces that never run out.
#include "screens/inventory/POPUP_EquipEquipmentFast.h"

#include <gtest/gtest.h>

#include "screens/inventory/EquipmentScene_test.h"
#include "ui/PopupManager.h"

namespace {

using inventory_testing::Piece;
using inventory_testing::Stack;

class FastEquipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
    inventory_testing::InventoryScene::Login({}, {});
    CS_EquipmentExpandData socketed = Piece(-8, 10);
    socketed.equipment_resource_list = std::vector<CS_EquipmentResourceData>{CS_EquipmentResourceData::Make(1, 51)};
    inventory_testing::HoldEquipment({Stack(10, 1), Stack(50, 1), Stack(51, 2)}, {socketed});
  }
  std::vector<EquipmentPairDataInfo> Candidates() const {
    return PlayerEquipData::Instance().CreatePairData(eEQUIP_FILTER_FLAG::None,
                                                      {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Jewel});
  }
  void Open(eBattleMode mode) {
    ASSERT_TRUE(POPUP_EquipEquipmentFast::OpenPopup(mode, 101, Candidates(), [this](int btnId, const ValueArray& params) {
      closedWith_ = btnId;
      params_ = params;
    }));
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    popup_ = dynamic_cast<POPUP_EquipEquipmentFast*>(PopupManager::Instance()->CurrentPopup());
    ASSERT_NE(popup_, nullptr);
  }
  _C_CountEquipmentPairDataInfo* Equipment(int32_t idn, int32_t expand) const {
    for (const auto& c : popup_->Equipments()) {
      if (c->m_Pair.m_Item.idn == idn && c->m_Pair.m_ExpandIDN == expand) return c.get();
    }
    return nullptr;
  }
  _C_CountEquipmentPairDataInfo* Jewel(int32_t idn) const {
    for (const auto& c : popup_->Jewels()) {
      if (c->m_Pair.m_Item.idn == idn) return c.get();
    }
    return nullptr;
  }
  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
  POPUP_EquipEquipmentFast* popup_ = nullptr;
  int closedWith_ = -2;
  ValueArray params_;
};

TEST_F(FastEquipTest, OnlyAListWithAPieceToWearOpensThePopup) {
  std::vector<EquipmentPairDataInfo> jewels = PlayerEquipData::Instance().CreatePairData(eEQUIP_FILTER_FLAG::None, {eEQUIP_SOCKET_TYPE::Jewel});
  EXPECT_FALSE(POPUP_EquipEquipmentFast::OpenPopup(eBattleMode::WorldDungeon, 101, jewels, nullptr));
  EXPECT_FALSE(POPUP_EquipEquipmentFast::OpenPopup(eBattleMode::WorldDungeon, 101, {}, nullptr));
  h_.Frames(3);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr);
}

TEST_F(FastEquipTest, AJewelsCountIsSharedByBothSocketsAndGivenBackWhenThePieceIsDropped) {
  Open(eBattleMode::WorldDungeon);
  _C_CountEquipmentPairDataInfo* sword = Equipment(10, 0);
  ASSERT_NE(sword, nullptr);
  popup_->OnEquipmentClickCallback(sword, true);
  EXPECT_TRUE(popup_->m_Jewel_1->IsActive());
  EXPECT_TRUE(popup_->m_Jewel_2->IsActive()) << "two jewel slots";
  popup_->OnJewel_1_Click(Jewel(50), true);
  EXPECT_EQ(Jewel(50)->m_CustomCount, 0);
  popup_->OnJewel_2_Click(Jewel(50), true);
  EXPECT_EQ(popup_->m_Jewel_2->SelectedEquipment(), nullptr) << "the one ruby is taken by socket 1";
  popup_->OnJewel_2_Click(Jewel(51), true);
  EXPECT_EQ(Jewel(51)->m_CustomCount, 1);
  popup_->OnJewel_1_Click(Jewel(51), true);
  EXPECT_EQ(Jewel(50)->m_CustomCount, 1) << "another choice gives the ruby back";
  EXPECT_EQ(Jewel(51)->m_CustomCount, 0);

  popup_->OnEquipmentClickCallback(sword, true);
  EXPECT_EQ(popup_->SelectedEquipment(), nullptr);
  EXPECT_EQ(popup_->m_Jewel_1->SelectedEquipment(), nullptr);
  EXPECT_FALSE(popup_->m_Jewel_1->IsActive());
  EXPECT_EQ(Jewel(51)->m_CustomCount, 2) << "dropping the piece gives both jewels back";
  EXPECT_EQ(sword->m_CustomCount, 1);
}

TEST_F(FastEquipTest, APieceWithASocketedJewelClosesThatSocketsList) {
  Open(eBattleMode::WorldDungeon);
  popup_->OnEquipmentClickCallback(Equipment(10, -8), true);
  EXPECT_FALSE(popup_->m_Jewel_1->IsActive());
  EXPECT_TRUE(popup_->m_Jewel_2->IsActive());
}

TEST_F(FastEquipTest, TheArenaLabLendsTheSameJewelToBothSocketsAndConfirmsAtOnce) {
  Open(eBattleMode::ArenaLab);
  popup_->OnEquipmentClickCallback(Equipment(10, 0), true);
  popup_->OnJewel_1_Click(Jewel(50), true);
  popup_->OnJewel_2_Click(Jewel(50), true);
  EXPECT_EQ(popup_->m_Jewel_2->SelectedEquipment(), Jewel(50));
  EXPECT_EQ(Jewel(50)->m_CustomCount, 1);
  s_.TapClosing("UIRoot/PopupRoot/POPUP_EquipEquipmentFast/Frame/Btn_OK");
  h_.Frames(10);
  EXPECT_EQ(closedWith_, 1);
  ASSERT_EQ(params_.size(), 3u);
  ASSERT_NE(params_[2].As<EquipmentPairDataInfo>(), nullptr);
  EXPECT_EQ(params_[2].As<EquipmentPairDataInfo>()->m_Item.idn, 50);
}

TEST_F(FastEquipTest, ConfirmingWithoutAPieceClosesWithoutAResult) {
  Open(eBattleMode::WorldDungeon);
  s_.TapClosing("UIRoot/PopupRoot/POPUP_EquipEquipmentFast/Frame/Btn_OK");
  h_.Frames(10);
  EXPECT_EQ(closedWith_, -1);
}

}  // namespace
