// The equipment upgrade: what a material pick adds (clamps, the stop at the maximum, the slot
// limit, the regions' halved EXP), and the page through the real hit-test: a pick fills a slot,
// the cost turns red when the gold falls short, the request carries the list, and a stack piece
// turned individual is followed by the page and the inventory's memory.
#include "screens/inventory/PAGE_EquipmentUpgrade.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "player/PlayerData.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "screens/inventory/PAGE_Inventory.h"

namespace {

using R = EquipmentUpgradeMaterials::eAddResult;
using inventory_testing::Piece;
using inventory_testing::Stack;

class UpgradeMaterialsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inventory_testing::LoadEquipmentRows();
    inventory_testing::SetEquipmentConfig(inventory_testing::EquipmentConfig());
    // Armour 20 and the whetstone 40 are grade 3 like the sword; the dagger 11 is grade 2.
    inventory_testing::HoldEquipment({Stack(10, 3), Stack(11, 4), Stack(20, 10), Stack(30, 1), Stack(40, 2)}, {Piece(-1, 10, 4), Piece(-2, 10, 2)});
  }
  void TearDown() override { GlobalData::set_g_GlobalType(eGlobalType::WL); }
  EquipmentUpgradeMaterials Target(int32_t expandIdn, int level, float progress, size_t slots = 5) {
    EquipmentUpgradeMaterials m;
    EquipmentUpgradeMaterials::Target t;
    t.info = EquipmentInfoManager::Instance().GetInfoByIntKey(10);
    t.expandIdn = expandIdn;
    t.level = level;
    t.progress = progress;
    t.maxUpgrade = 5;
    m.SetTarget(t);
    m.SetSlotCount(slots);
    return m;
  }
  static int32_t CountOf(const EquipmentUpgradeMaterials& m, int32_t idn, int32_t expandIdn) {
    for (const auto& e : m.List()) {
      if (e.equipment_idn == idn && e.expand_idn == expandIdn) return e.equipment_count;
    }
    return 0;
  }
};

TEST_F(UpgradeMaterialsTest, APickAddsWhatIsHeldAndStopsAtThePieceThatFillsTheTarget) {
  struct Pick {
    int32_t idn;
    int32_t expandIdn;
    int32_t count;
    R result;
    int32_t inList;  // the entry's count afterwards
  };
  struct Case {
    const char* what;
    eGlobalType region;
    int32_t target;
    int level;
    std::vector<Pick> picks;
    size_t slots = 5;
  };
  const std::vector<Case> cases = {
      {"ten picks at half a level, one level short: two", eGlobalType::WL, -1, 4, {{20, 0, 10, R::Added, 2}}},
      {"the base region counts a whole level: one", eGlobalType::_NOT_USED_KR, -1, 4, {{20, 0, 10, R::Added, 1}}},
      {"full after the first pick", eGlobalType::WL, -1, 4, {{20, 0, 10, R::Added, 2}, {40, 0, 1, R::AlreadyMaxExp, 0}}},
      {"a stack gives no more than is held", eGlobalType::WL, -1, 0, {{11, 0, 10, R::Added, 4}, {11, 0, 1, R::CannotAddMaterial, 4}}},
      {"an individual piece once", eGlobalType::WL, -1, 0, {{10, -2, 10, R::Added, 1}, {10, -2, 1, R::CannotAddMaterial, 1}}},
      {"the target is never its own material", eGlobalType::WL, -1, 0, {{10, -1, 1, R::CannotAddMaterial, 0}}},
      {"a loose stack target keeps its own piece", eGlobalType::WL, 0, 0,
       {{10, 0, 10, R::Added, 2}, {10, 0, 1, R::CannotAddMaterial, 2}}},
      {"a new kind over the slots", eGlobalType::WL, -1, 0,
       {{20, 0, 1, R::Added, 1}, {11, 0, 1, R::Added, 1}, {40, 0, 1, R::MaxMaterialCount, 0}, {20, 0, 1, R::Added, 2}}, 2},
      {"a target at its maximum takes nothing", eGlobalType::WL, -1, 5, {{20, 0, 1, R::AlreadyMaxExp, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlobalData::set_g_GlobalType(c.region);
    EquipmentUpgradeMaterials m = Target(c.target, c.level, 0, c.slots);
    for (const Pick& p : c.picks) {
      EXPECT_EQ(m.AddMaterial(p.idn, p.expandIdn, p.count, false), p.result) << p.idn << "/" << p.expandIdn;
      EXPECT_EQ(CountOf(m, p.idn, p.expandIdn), p.inList) << p.idn << "/" << p.expandIdn;
    }
  }
}

TEST_F(UpgradeMaterialsTest, TheExpectedLevelStopsAtTheMaximumAndTheCostFollowsTheRegion) {
  GlobalData::set_g_GlobalType(eGlobalType::_NOT_USED_KR);
  EquipmentUpgradeMaterials m = Target(-1, 4, 0.5f);
  // The ring is a grade above the sword: two levels a piece.
  ASSERT_EQ(m.AddMaterial(30, 0, 1, false), R::Added);
  const EquipmentUpgradeMaterials::Expected e = m.GetUpgradeEquipmentByMaterial();
  EXPECT_EQ(e.level, 5);
  EXPECT_TRUE(e.reachedMax);
  EXPECT_FLOAT_EQ(e.exp, 6.5f) << "the EXP runs on past the maximum, the level does not";
  EXPECT_EQ(m.UpgradeCost(), 30) << "the material's upgrade cost in the base region";
  GlobalData::set_g_GlobalType(eGlobalType::CN);
  EXPECT_EQ(m.UpgradeCost(), 40) << "the target's in CN and WL";
  EXPECT_TRUE(m.RemoveMaterial(30, 0, 10));
  EXPECT_TRUE(m.List().empty()) << "removing more than chosen drops the entry";
  EXPECT_FALSE(m.RemoveMaterial(30, 0, 1));
}

TEST(UpgradeShortcut, ThreeIntegersSeparatedBySemicolons) {
  EXPECT_EQ(PAGE_EquipmentUpgrade::ParseShortcut("10;-3;0").size(), 3u);
  EXPECT_EQ(PAGE_EquipmentUpgrade::ParseShortcut(";10;;-3;0;").size(), 3u) << "empty parts are dropped";
  EXPECT_TRUE(PAGE_EquipmentUpgrade::ParseShortcut("10;-3").empty());
  EXPECT_TRUE(PAGE_EquipmentUpgrade::ParseShortcut("10;x;0").empty());
  EXPECT_TRUE(PAGE_EquipmentUpgrade::ParseShortcut("10;3x;0").empty());
}

class UpgradePageTest : public ::testing::Test {
 protected:
  void Open(ValueArray params) {
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
    inventory_testing::InventoryScene::Login({}, {});
    inventory_testing::SetEquipmentConfig(inventory_testing::EquipmentConfig());
    inventory_testing::HoldEquipment({Stack(10, 2), Stack(20, 10)}, {});
    inventory_testing::CaptureEquipmentRequests(s_);
    ASSERT_TRUE(s_.Load("PAGE_EquipmentUpgrade", std::move(params)));
    h_.Frames(2);
    page_ = h_.Find<PAGE_EquipmentUpgrade>("**/PageRoot/PAGE_EquipmentUpgrade");
    ASSERT_NE(page_, nullptr);
  }
  int Row(int32_t idn) const {
    const auto& list = page_->EquipPairList();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].m_Item.idn == idn) return static_cast<int>(i);
    }
    return -1;
  }
  static constexpr const char* kRows = "**/PAGE_EquipmentUpgrade/List/Equipment_";
  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
  PAGE_EquipmentUpgrade* page_ = nullptr;
};

TEST_F(UpgradePageTest, APickFillsASlotTheCostTurnsRedWhenShortAndTheListIsSent) {
  Open({10, 0, 0});
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Status/Text"), "PAGE_EquipmentUpgrade_NotExistMaterial");
  const int armour = Row(20);
  ASSERT_GE(armour, 0);
  h_.Tap(std::string(kRows) + std::to_string(armour));
  h_.Frames(2);
  EXPECT_EQ(page_->Materials().List().size(), 1u);
  EXPECT_NE(s_.Label("**/PAGE_EquipmentUpgrade/Materials/Slot_1/Name"), "");
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Cost"), "40");
  EXPECT_EQ(s_.Label(std::string(kRows) + std::to_string(Row(10)) + "/Count"), "") << "the target's own stack shows one piece fewer";

  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, 10);
  page_->Refresh();
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Cost"), "[FF0000]40[-]");
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, 5000);

  h_.Tap("**/PAGE_EquipmentUpgrade/Btn_Upgrade");
  h_.Frames(2);
  const auto sent = s_.Sent("C2G_EquipmentCompositionUpgrade");
  ASSERT_EQ(sent.size(), 1u);
  const auto& request = sent[0]->As<C2G_EquipmentCompositionUpgrade>();
  EXPECT_EQ(request.equipment_idn, 10);
  EXPECT_EQ(request.expand_idn, 0);
  ASSERT_EQ(request.material_list.size(), 1u);
  EXPECT_EQ(request.material_list[0].equipment_idn, 20);
  EXPECT_EQ(request.material_list[0].equipment_count, 1);

  // The stack piece became piece -40; the handler stored it before the listener.
  PAGE_Inventory::PageInventoryMemory().OpenPopupEquipmentIDN = 10;
  PlayerEquipData& model = PlayerEquipData::Instance();
  model.UpdateEquipmentX(10, 1);
  model.UpdateEquipmentX(20, 9);
  model.UpdateEquipmentExpandData(Piece(-40, 10, 0, 0.5f));
  G2C_EquipmentCompositionUpgradeAck ack;
  ack.equipment_idn = 10;
  ack.expand_idn = -40;
  s_.Answer("C2G_EquipmentCompositionUpgrade", ack);
  h_.Frames(90);
  EXPECT_EQ(page_->CurrentExpandIDN(), -40);
  EXPECT_EQ(PAGE_Inventory::PageInventoryMemory().OpenPopupEquipmentExpandIDN, -40);
  EXPECT_TRUE(page_->Materials().List().empty());
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Target/Exp"), "50%");
  PAGE_Inventory::PageInventoryMemory().ClearIDN();
}

TEST_F(UpgradePageTest, UpgradingWithoutMaterialIsRefused) {
  Open({10, 0, 0});
  h_.Tap("**/PAGE_EquipmentUpgrade/Btn_Upgrade");
  h_.Frames(2);
  EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "PAGE_EquipmentUpgrade_Error_NotExistMaterial");
  EXPECT_TRUE(s_.Sent("C2G_EquipmentCompositionUpgrade").empty());
}

}  // namespace
