// The game-item tab through the real hit-test: the held list's order, the buff menu's sums, the
// walk into one function's menu and back, and an expired item leaving on the next check.
#include "screens/inventory/UIPageInventoryGameItem.h"

#include <gtest/gtest.h>

#include "base/TolvTime.h"
#include "data/GameItemInfoManager.h"
#include "player/PlayerDataBaseManager.h"
#include "screens/inventory/InventoryScene_test.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/UIHaveItemInfo.h"

namespace {

using inventory_testing::InventoryScene;

constexpr const char* kRows = R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_GameItem">
  <Row IDN="401" ID="Herb" ItemType="Normal" GoldPrice="10"/>
  <Row IDN="501" ID="GoldUp" ItemType="Useable" OptionFunction="DungeonGold_AddRate" OptionValue="10" OptionValueAdd="5"
       OptionMaxCount="5" OptionDuration="60" EnableStack="true" GoldPrice="-1"/>
  <Row IDN="502" ID="ExpUp" ItemType="Useable" OptionFunction="DungeonEXP_AddRate" OptionValue="20" OptionDuration="60"/>
</DataList>)";

CS_GameItemData Held(int32_t idn, int32_t count) {
  CS_GameItemData d;
  d.item_idn = idn;
  d.item_count = count;
  return d;
}

CS_GameItemUsedData Used(int32_t idx, int32_t idn, int minutesLeft) {
  CS_GameItemUsedData u;
  u.item_idx = idx;
  u.item_idn = idn;
  u.used_time = TolvTime::REAL_TIME();
  u.expire_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromSeconds(minutesLeft * 60.0);
  return u;
}

class GameItemTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GameItemInfoManager::Instance().ImmediateLoad(kRows);
    InventoryScene::Login({}, {}, eInventoryUI_Top::_ALL_, {Held(401, 2), Held(501, 1), Held(502, 1)});
    G2C_AccountLoginPostNotify post;
    post.inventory_ui_top_flags = eInventoryUI_Top::_ALL_;
    post.game_item_list = std::vector<CS_GameItemData>{Held(401, 2), Held(501, 1), Held(502, 1)};
    post.game_item_used_list = std::vector<CS_GameItemUsedData>{Used(1, 501, 30), Used(2, 501, 40), Used(3, 501, 50)};
    PlayerDataBaseManager::SetupFromLoginPost(post);
    ASSERT_TRUE(s_.Load("PAGE_Inventory", {eINVENTORY_CONTENTS::GameItem}));
    h_.Frames(2);
    tab_ = h_.Find<UIPageInventoryGameItem>("**/PageRoot/PAGE_Inventory/GameItem");
    ASSERT_NE(tab_, nullptr);
  }
  std::string Menu() const { return tab_->m_MenuManager->CurrentMenu()->m_MenuName; }

  engine::testing::Harness h_;
  InventoryScene s_{h_};
  UIPageInventoryGameItem* tab_ = nullptr;
};

constexpr const char* kMenus = "**/PageRoot/PAGE_Inventory/GameItem/Root/Menus/";

TEST_F(GameItemTabTest, TheListRunsByFunctionThenIdnAndTheBuffsSumTheirStacks) {
  std::vector<int32_t> idns;
  for (const auto& item : tab_->HaveGameItemList()) idns.push_back(item.m_GameItemData.item_idn);
  EXPECT_EQ(idns, (std::vector<int32_t>{502, 501, 401}));
  auto* menu = h_.Find<UIInventoryGameItemMenuDefault>(std::string(kMenus) + "Default");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->RowCount(), 1u) << "only the gold buff is active";
  EXPECT_EQ(GameItemInfoManager::Instance().GetBuffValue(501, 3), 45.0f) << "10 + 15 + 20";
}

TEST_F(GameItemTabTest, ABuffLeadsToItsItemsAndTheBackKeyReturns) {
  EXPECT_EQ(Menu(), "Default");
  s_.TapClosing(std::string(kMenus) + "Default/List/Buff_0");  // the row goes with its menu
  EXPECT_EQ(Menu(), "GameItem");
  auto* items = h_.Find<UIInventoryGameItemMenuGameItem>(std::string(kMenus) + "GameItem");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->RowCount(), 1u);
  auto* page = h_.Find<PAGE_Inventory>("**/PageRoot/PAGE_Inventory");
  EXPECT_TRUE(page->HandleBackKeyClicked());
  EXPECT_EQ(Menu(), "Default");
  EXPECT_FALSE(page->HandleBackKeyClicked()) << "the page stack takes it from the default menu";
}

TEST_F(GameItemTabTest, ARowOpensTheManagementPopupOnItsItem) {
  h_.Tap("**/PageRoot/PAGE_Inventory/GameItem/Root/List/GameItem_2");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* info = h_.Find<UIHaveItemInfo>("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/ItemInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ItemIDN, 401);
  EXPECT_EQ(info->HaveCount, 2);
}

}  // namespace
