/*
 * Follows one equipment icon through its use by the item: taken over by Init, shown or hidden by
 * Setup, given up by UnInit. The fixture puts an icon from the prefab manager under a parent
 * object and loads a table with the single row E7, and the tests drive the item against these.
 */
#include "screens/dungeons/PWDM_DungeonStageEquipItem.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "ui/PrefabManager.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

class StageEquipItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables_.Equipment(
        R"(<Row IDN="7" ID="E7" IconID="sword" SocketType="Weapon" Grade="2" JewelSlot="1"/>)");
    engine::GameObject& root = s_.screens.ui.Object("StageEquip");
    parent_ = &s_.screens.ui.Object("IconParent", &root.transform());
    icon_ = s_.screens.prefabs->GetUI<UI_Equip>("UI_Equip", parent_);
    ASSERT_NE(icon_, nullptr);
    // As a scene leaves it: shown and tappable until the panel takes it over.
    icon_->SetShow(true);
    item_ = &root.AddComponent<PWDM_DungeonStageEquipItem>();
    // The parent must be set before Init, which looks for the icon under it just once.
    item_->m_IconParent = parent_;
    item_->Init();
  }

  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
  engine::GameObject* parent_ = nullptr;
  UI_Equip* icon_ = nullptr;
  PWDM_DungeonStageEquipItem* item_ = nullptr;
};

TEST_F(StageEquipItemTest, StartsHiddenWithTheTooltipOnAndShowsOnlyKnownEquipment) {
  ASSERT_EQ(item_->Equipment(), icon_);
  EXPECT_FALSE(icon_->IsShow());
  EXPECT_TRUE(icon_->TooltipEnable);

  struct Case {
    const char* id;
    bool shown;
    int idn;
  };
  // The cases share one item and run in order. An unknown or empty id only hides the icon and
  // leaves its last equipment in place, so the number stays 7; the second E7 checks that a hidden
  // icon comes back.
  for (const Case& c :
       {Case{"E7", true, 7}, Case{"missing", false, 7}, Case{"E7", true, 7}, Case{"", false, 7}}) {
    item_->Setup(c.id);
    EXPECT_EQ(icon_->IsShow(), c.shown) << c.id;
    EXPECT_EQ(icon_->EquipmentIDN(), c.idn) << c.id;
  }
}

TEST_F(StageEquipItemTest, UnInitGivesTheIconUpAndLaterCallsDoNothing) {
  item_->UnInit();
  EXPECT_EQ(item_->Equipment(), nullptr);
  item_->Setup("E7");
  // The second UnInit finds no icon held and returns early, so nothing is released twice.
  item_->UnInit();
  h_.Frames(1);
  EXPECT_EQ(parent_->GetComponentInChildren<UI_Equip>(true), nullptr);
}

}  // namespace
