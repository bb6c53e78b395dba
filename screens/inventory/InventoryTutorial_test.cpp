// The tutorial scripts on their real pages: the inventory page's crafting tutorial walks the
// crafting menus and the equipment list, the upgrade page's script points at its list and its skip
// upgrades with the guide's material. A recording context stands in for the dialogue panel.
#include <gtest/gtest.h>

#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/dialogue/Dialogue_Equipment.h"
#include "screens/dialogue/Dialogue_Inventory.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "screens/inventory/PAGE_EquipmentResourceEquip.h"
#include "screens/inventory/PAGE_EquipmentUpgrade.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/UIPageInventoryEquipment.h"

namespace {

using dialogue_testing::Calls;
using dialogue_testing::RecordingContext;
using inventory_testing::InventoryScene;
using inventory_testing::Stack;
using T = eFORCED_DIALOGUE_TYPE;

class InventoryTutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    PAGE_Inventory::PageInventoryMemory() = {};
    inventory_testing::LoadEquipmentRows();
    InventoryScene::Login({}, {});
    inventory_testing::SetEquipmentConfig(inventory_testing::EquipmentConfig());
    inventory_testing::HoldEquipment(
        {Stack(41, 10), Stack(40, 1), Stack(20, 10), Stack(10, 2), Stack(50, 1)}, {});
    inventory_testing::CaptureEquipmentRequests(s_);
  }
  void TearDown() override {
    if (script_ != nullptr) script_->set_Context(nullptr);
  }
  template <class Script>
  Script* Attach(const char* page, T type, int step) {
    auto* script = h_.Find<Script>(std::string("**/PageRoot/") + page);
    if (script == nullptr) return nullptr;
    ctx_.page = page;
    ctx_.due = {type};
    ctx_.needed = {type};
    ctx_.steps[type] = step;
    script->set_Context(&ctx_);
    script_ = script;
    return script;
  }

  engine::testing::Harness h_;
  InventoryScene s_{h_};
  RecordingContext ctx_;
  DialogueScript* script_ = nullptr;
};

TEST_F(InventoryTutorialTest, TheCraftingTutorialWalksTheMenusToTheRecipeAndTheCraftedPiece) {
  ASSERT_TRUE(s_.Load("PAGE_Inventory", {eINVENTORY_CONTENTS::Equipment}));
  h_.Frames(2);
  auto* script = Attach<Dialogue_Inventory>("PAGE_Inventory", T::EquipmentGuide, 1);
  ASSERT_NE(script, nullptr) << "the page carries its tutorial script";
  ASSERT_NE(script->Host(), nullptr);
  ctx_.Row(502, 1, 61);
  ctx_.Row(503, 1, 10, 11);
  ASSERT_TRUE(script->CheckForcedDialogue(T::EquipmentGuide));
  script->OnDialogueTalkFinished(501);
  EXPECT_EQ(ctx_.calls, (Calls{"talk 501", "guide 501/1 Product_Weapon"}));

  // The pointed-at button opens the grade list; the guide moves to its second grade.
  ctx_.calls.clear();
  h_.Tap("**/PAGE_Inventory/Equipment/Root/Menus/Default/Products/Product_Weapon");
  h_.Frames(2);
  EXPECT_EQ(ctx_.calls, (Calls{"guide 501/2 Grade_2"}));
  ctx_.calls.clear();
  h_.Tap("**/PAGE_Inventory/Equipment/Root/Menus/ProductList/Grades/Grade_2");
  h_.Frames(2);
  EXPECT_EQ(ctx_.calls, (Calls{"talk 502"}));

  // Grade 2 lists recipe 60 only; the guide's recipe 61 is not in it, so nothing is pointed at.
  ctx_.calls.clear();
  script->OnDialogueTalkFinished(502);
  EXPECT_EQ(ctx_.calls, (Calls{"guide 502/1 <none>"}));
  h_.Tap("**/PAGE_Inventory/Equipment/Root/Menus/ProductList/Grades/Grade_3");
  h_.Frames(2);
  ctx_.calls.clear();
  ctx_.Row(502, 1, 61);
  script->OnDialogueTalkFinished(502);
  EXPECT_EQ(ctx_.calls, (Calls{"guide 502/1 Recipe_0"}));

  // A list refresh brings the guide's piece to the front, where talk 503's guide points.
  UIPageInventoryEquipment* tab =
      h_.Find<UIPageInventoryEquipment>("**/PageRoot/PAGE_Inventory/Equipment");
  tab->Refresh();
  h_.Frames(1);
  ASSERT_FALSE(tab->EquipmentPairDataList().empty());
  EXPECT_EQ(tab->EquipmentPairDataList().front().m_Item.idn, 10);
  ctx_.calls.clear();
  script->OnDialogueTalkFinished(503);
  EXPECT_EQ(ctx_.calls, (Calls{"guide 503/1 Equipment_0"}));
}

TEST_F(InventoryTutorialTest, TheUpgradeScriptPointsAtItsMaterialAndItsSkipUpgradesWithTwoOfIt) {
  ASSERT_TRUE(s_.Load("PAGE_EquipmentUpgrade", {int32_t{10}, int32_t{0}, int32_t{0}}));
  h_.Frames(2);
  auto* page = h_.Find<PAGE_EquipmentUpgrade>("**/PageRoot/PAGE_EquipmentUpgrade");
  auto* script =
      Attach<Dialogue_EquipmentUpgrade>("PAGE_EquipmentUpgrade", T::EquipmentUpgradeGuide, 2);
  ASSERT_NE(script, nullptr);
  ctx_.Row(524, 1, 20);
  ASSERT_TRUE(script->CheckForcedDialogue(T::EquipmentUpgradeGuide));
  page->Refresh();
  ASSERT_FALSE(page->EquipPairList().empty());
  EXPECT_EQ(page->EquipPairList().front().m_Item.idn, 20)
      << "the guide's material moves to the front";
  script->OnDialogueTalkFinished(524);
  EXPECT_EQ(ctx_.calls.back(), "guide 524/1 Equipment_0");

  // The skip clears the picks, adds the material twice and runs the upgrade as confirmed.
  script->SkipForceDialogue(T::EquipmentUpgradeGuide);
  h_.Frames(2);
  const auto sent = s_.Sent("C2G_EquipmentCompositionUpgrade");
  ASSERT_EQ(sent.size(), 1u);
  const auto& materials = sent[0]->As<C2G_EquipmentCompositionUpgrade>().material_list;
  ASSERT_EQ(materials.size(), 1u);
  EXPECT_EQ(materials[0].equipment_idn, 20);
  EXPECT_EQ(materials[0].equipment_count, 2);
}

TEST_F(InventoryTutorialTest, TheJewelScriptMovesItsJewelFirstAndPointsAtItsSelectButton) {
  ASSERT_TRUE(s_.Load("PAGE_EquipmentResourceEquip", {int32_t{10}, int32_t{0}, int32_t{0}}));
  h_.Frames(2);
  auto* page = h_.Find<PAGE_EquipmentResourceEquip>("**/PageRoot/PAGE_EquipmentResourceEquip");
  auto* script =
      Attach<Dialogue_EquipmentResourceEquip>("PAGE_EquipmentResourceEquip", T::EquipmentGuide, 2);
  ASSERT_NE(script, nullptr);
  ctx_.Row(503, 3, 50);
  ASSERT_TRUE(script->CheckForcedDialogue(T::EquipmentGuide));
  page->Refresh(true, true);
  h_.Frames(1);
  ASSERT_FALSE(page->ResourcePairDataList().empty());
  EXPECT_EQ(page->ResourcePairDataList().front().m_Item.idn, 50);
  EXPECT_EQ(ctx_.calls.back(), "guide 503/3 Btn_Select");

  // A jewel the list lacks reports the step at once.
  ctx_.Row(503, 3, 51);
  ctx_.calls.clear();
  page->Refresh(true, true);
  EXPECT_EQ(ctx_.calls.front(), "report EquipmentGuide/3");
}

}  // namespace
