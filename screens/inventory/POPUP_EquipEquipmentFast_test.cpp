// The fast equip popup: what opens it, the working counts shared by the two jewel lists, the lists
// that a choice opens and closes, and the arena lab's lent pieces that never run out.
#include "screens/inventory/POPUP_EquipEquipmentFast.h"

#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"

#include "data/EquipmentSetInfoManager.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "ui/PopupManager.h"

namespace {

// Copies the IDNs out in list order, so an expectation compares and prints plain numbers and not
// row pointers.
std::vector<int> Idns(const std::vector<const EquipmentSetInfo*>& sets) {
  std::vector<int> idns;
  for (const EquipmentSetInfo* set : sets) idns.push_back(set->IDN);
  return idns;
}

using inventory_testing::Piece;
using inventory_testing::Stack;

// The player holds sword 10 twice, once as a plain stack and once as expanded piece -8 with jewel
// 51 in socket 1, plus one ruby (50) and two of jewel 51. The counts matter: a single ruby can run
// out, while 51 can fill both sockets.
class FastEquipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
    inventory_testing::InventoryScene::Login({}, {});
    CS_EquipmentExpandData socketed = Piece(-8, 10);
    socketed.equipment_resource_list =
        std::vector<CS_EquipmentResourceData>{CS_EquipmentResourceData::Make(1, 51)};
    inventory_testing::HoldEquipment({Stack(10, 1), Stack(50, 1), Stack(51, 2)}, {socketed});
  }
  // Asks for weapons and jewels in one list, as the popup takes its candidates. Jewels alone would
  // open nothing.
  std::vector<EquipmentPairDataInfo> Candidates() const {
    return PlayerEquipData::Instance().CreatePairData(
        eEQUIP_FILTER_FLAG::None, {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Jewel});
  }
  void Open(eBattleMode mode) {
    // The callback writes into the fixture, so a test can read the button id and the results after
    // the popup has gone.
    ASSERT_TRUE(POPUP_EquipEquipmentFast::OpenPopup(mode, 101, Candidates(),
                                                    [this](int btnId, const ValueArray& params) {
                                                      closedWith_ = btnId;
                                                      params_ = params;
                                                    }));
    // The popup comes up some frames after the request, so it is looked up once the shell has run
    // until it is there.
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    popup_ = dynamic_cast<POPUP_EquipEquipmentFast*>(PopupManager::Instance()->CurrentPopup());
    ASSERT_NE(popup_, nullptr);
  }
  // Needs both IDNs, because sword 10 is held twice: expand 0 is the plain stack and -8 the
  // socketed piece.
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
  // Must stay above the scene, which is built from it; members are constructed in the order they
  // are declared.
  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
  POPUP_EquipEquipmentFast* popup_ = nullptr;
  // Starts at an id that no test expects: -1 and 1 both come from a real close, so a remaining -2
  // means the callback did not run.
  int closedWith_ = -2;
  ValueArray params_;
};

// Covers the two refusals: a list of jewels without a piece to put them in, and an empty list.
TEST_F(FastEquipTest, OnlyAListWithAPieceToWearOpensThePopup) {
  std::vector<EquipmentPairDataInfo> jewels = PlayerEquipData::Instance().CreatePairData(
      eEQUIP_FILTER_FLAG::None, {eEQUIP_SOCKET_TYPE::Jewel});
  EXPECT_FALSE(
      POPUP_EquipEquipmentFast::OpenPopup(eBattleMode::WorldDungeon, 101, jewels, nullptr));
  EXPECT_FALSE(POPUP_EquipEquipmentFast::OpenPopup(eBattleMode::WorldDungeon, 101, {}, nullptr));
  // Gives a wrongly queued popup time to appear, so the check below also covers a late opening.
  h_.Frames(3);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr);
}

// Follows the counts through a change of mind. The ruby goes 1, 0, 1; jewel 51 goes 2, 1, 0 as it
// fills both sockets, then back to 2 when the piece is dropped.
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

  // A second click on the chosen piece drops it, which clears the jewels and closes their lists.
  popup_->OnEquipmentClickCallback(sword, true);
  EXPECT_EQ(popup_->SelectedEquipment(), nullptr);
  EXPECT_EQ(popup_->m_Jewel_1->SelectedEquipment(), nullptr);
  EXPECT_FALSE(popup_->m_Jewel_1->IsActive());
  EXPECT_EQ(Jewel(51)->m_CustomCount, 2) << "dropping the piece gives both jewels back";
  EXPECT_EQ(sword->m_CustomCount, 1);
}

// Piece -8 already carries jewel 51 in socket 1, so just the free socket 2 takes a choice.
TEST_F(FastEquipTest, APieceWithASocketedJewelClosesThatSocketsList) {
  Open(eBattleMode::WorldDungeon);
  popup_->OnEquipmentClickCallback(Equipment(10, -8), true);
  EXPECT_FALSE(popup_->m_Jewel_1->IsActive());
  EXPECT_TRUE(popup_->m_Jewel_2->IsActive());
}

// The opposite of the shared count: one ruby serves both sockets and its count stays 1.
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
  // The piece and both jewels come back as three values; the last one read here is a ruby.
  ASSERT_EQ(params_.size(), 3u);
  ASSERT_NE(params_[2].As<EquipmentPairDataInfo>(), nullptr);
  EXPECT_EQ(params_[2].As<EquipmentPairDataInfo>()->m_Item.idn, 50);
}

TEST_F(FastEquipTest, RowsShowEquipmentIconsAndThePreviewShowsTheChosenJewelsSkillsAndSets) {
  // Set 7 exists so that the blade's Set_IDN below leads to a real row.
  LoadTable<EquipmentSetInfoManager>(
      R"(<Row IDN="7" ID="Knight" SocketType_1="Weapon" EquipIDN_1="10" SetCount_1="1" )"
      R"(ApplyType_1="Function" ApplyFunc_1="AddAttackPower" ApplyValue_1="10"/>)");
  // The shared rows are loaded together with the blade, so the sword and the jewels are known
  // beside it. The blade has one jewel slot, one skill and a set, where the sword has neither
  // skill nor set.
  LoadTable<EquipmentInfoManager>(
      std::string(inventory_testing::kEquipmentRows) +
      R"(<Row IDN="12" ID="Blade" SocketType="Weapon" Grade="1" JewelSlot="1" Set_IDN="7" )"
      R"(Skill_NeedEnchant_1="0" Skill_GroupIDN_1="7"/>)");
  // Held anew without the socketed sword, which leaves two weapon rows: Row_0 is the sword and
  // Row_1 the blade.
  inventory_testing::HoldEquipment({Stack(10, 1), Stack(12, 1), Stack(50, 1), Stack(51, 2)}, {});
  Open(eBattleMode::WorldDungeon);
  h_.Frames(2);
  const std::string frame = "UIRoot/PopupRoot/POPUP_EquipEquipmentFast/Frame/";
  auto* first =
      h_.Find<UIPopupEquipEquipmentFastSelectEquipmentContent>(frame + "Equipment/Scroll/Row_0");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->Equipment(), nullptr) << "an equipment icon, not a name";
  EXPECT_EQ(first->Equipment()->EquipmentIDN(), 10) << "the highest grade first";
  auto* info = h_.Find<UIPopupEquipEquipmentInformation>(frame + "Information");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->m_ScrollView->gameObject().activeSelf())
      << "nothing chosen, nothing previewed";
  // The blade: one jewel slot, a skill slot and a set.
  h_.Tap(frame + "Equipment/Scroll/Row_1");
  ASSERT_EQ(popup_->SelectedEquipment()->m_Item.idn, 12);
  h_.Tap(frame + "Jewel_1/Scroll/Row_0");
  ASSERT_NE(popup_->m_Jewel_1->SelectedEquipment(), nullptr);
  EXPECT_TRUE(info->m_ScrollView->gameObject().activeSelf());
  EXPECT_TRUE(info->m_Jewel_1->gameObject().activeSelf());
  // The tap took whichever jewel stands first in the list, so the expected icon is read from the
  // chosen jewel's own row and not written out as a fixed name.
  EXPECT_NE(info->m_Jewel_1->m_SocketIcon->IconName().find(
                EquipmentInfoManager::Instance()
                    .GetInfoByIntKey(popup_->m_Jewel_1->SelectedEquipment()->m_Pair.m_Item.idn)
                    ->IconID),
            std::string::npos)
      << "the chosen jewel in socket 1";
  EXPECT_FALSE(info->m_Jewel_2->gameObject().activeSelf()) << "one slot: no second line";
  EXPECT_TRUE(info->m_SkillRoot->activeSelf());
  EXPECT_FALSE(info->m_Skill_2->gameObject().activeSelf());
  ASSERT_NE(info->m_Skill_1->Skill(), nullptr) << "the slot's skill icon";
  EXPECT_TRUE(info->m_SetEffect->gameObject().activeSelf());
  EXPECT_EQ(Idns(info->m_SetEffect->SetInfoList()), std::vector<int>{7})
      << "the set body follows the chosen piece";
  // The sword has no set: its set body goes.
  h_.Tap(frame + "Equipment/Scroll/Row_0");
  EXPECT_FALSE(info->m_SetEffect->gameObject().activeSelf());
  EXPECT_FALSE(info->m_SkillRoot->activeSelf()) << "no skill slots";
}

// With no piece chosen the confirm button still closes the popup, but it reports -1 and not 1, so
// the opener can tell that nothing was picked.
TEST_F(FastEquipTest, ConfirmingWithoutAPieceClosesWithoutAResult) {
  LoadEnglishStringTable();  // the button reads as the player reads it
  Open(eBattleMode::WorldDungeon);
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_EquipEquipmentFast/Frame/Btn_OK/Text"), "Equip");
  // The string table is shared by the whole process, so it is dropped as soon as the caption has
  // been read.
  KVL::ClientStringData::ClearInstance();
  s_.TapClosing("UIRoot/PopupRoot/POPUP_EquipEquipmentFast/Frame/Btn_OK");
  h_.Frames(10);
  EXPECT_EQ(closedWith_, -1);
}

}  // namespace
