// The game-item tab through the real hit-test: the held list's order, the buff menu's sums, the
// walk into one function's menu and back, and an expired item leaving on the next check. The
// English table is loaded, so the shown texts are the player's.
#include "screens/inventory/UIPageInventoryGameItem.h"

#include <gtest/gtest.h>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "base/TolvTime.h"
#include "data/GameItemInfoManager.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "screens/inventory/InventoryScene_test.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"

namespace {

using inventory_testing::InventoryScene;

// The three items differ in what the tests need: 401 has no option and a price of 10, 501 stacks
// up to 5 and has a price of -1, 502 has an option but no EnableStack. The expected sums, counts
// and prices below come from these numbers, so a change here moves them too.
constexpr const char* kRows =
    R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_GameItem">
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

// Both times come from the clock at the moment of the call, so minutesLeft counts from the set-up:
// 30 gives an expiry 1800 seconds later. The idx tells apart several records of one item.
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
  // The player's data goes in before the page is loaded, so the tab comes up on a filled model. A
  // failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, which is why the
  // bodies use tab_ without checking it.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GameItemInfoManager::Instance().ImmediateLoad(kRows);
    InventoryScene::Login({}, {}, eInventoryUI_Top::_ALL_, HeldItems());
    G2C_AccountLoginPostNotify post;
    post.inventory_ui_top_flags = eInventoryUI_Top::_ALL_;
    post.game_item_list = HeldItems();
    post.game_item_used_list = UsedItems();
    PlayerDataBaseManager::SetupFromLoginPost(post);
    LoadEnglishStringTable();  // the shown texts are the player's; the scene empties it again
    ASSERT_TRUE(s_.Load("PAGE_Inventory", {eINVENTORY_CONTENTS::GameItem}));
    h_.Frames(2);
    tab_ = h_.Find<UIPageInventoryGameItem>("**/PageRoot/PAGE_Inventory/GameItem");
    ASSERT_NE(tab_, nullptr);
  }
  // SetUp reads both lists through virtual calls, so a derived fixture swaps the data by
  // overriding them and keeps the rest. The same held list goes into the login and the post-login
  // message.
  virtual std::vector<CS_GameItemData> HeldItems() const {
    return {Held(401, 2), Held(501, 1), Held(502, 1)};
  }
  virtual std::vector<CS_GameItemUsedData> UsedItems() const {
    // Three records of one item make a stack of 3. They end at 30, 40 and 50 minutes, so the last
    // one decides when the buff is wholly gone.
    return {Used(1, 501, 30), Used(2, 501, 40), Used(3, 501, 50)};
  }
  std::string Menu() const { return tab_->m_MenuManager->CurrentMenu()->m_MenuName; }

  engine::testing::Harness h_;
  // Built from h_, so h_ must stay declared above it: members are initialised in the order of
  // declaration and destroyed in reverse.
  InventoryScene s_{h_};
  UIPageInventoryGameItem* tab_ = nullptr;
};

constexpr const char* kMenus = "**/PageRoot/PAGE_Inventory/GameItem/Root/Menus/";

// Item 501 gives 10 for the first record and 5 more for each further one: 10, 15 and 20 make 45.
// Item 502 is held but has no used record, so it stands in the list yet brings no buff row.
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
  // True means the page used the key itself, here to step back from the function's menu. The
  // second call finds the default menu, with nothing to step back to, and returns false.
  EXPECT_TRUE(page->HandleBackKeyClicked());
  EXPECT_EQ(Menu(), "Default");
  EXPECT_FALSE(page->HandleBackKeyClicked()) << "the page stack takes it from the default menu";
}

// The last active records of a function expire while the default menu shows: the tab's next
// check (within a second) drops them, refreshes, and the function's row goes.
TEST_F(GameItemTabTest, ExpiredBuffsLeaveOnTheNextCheck) {
  auto* menu = h_.Find<UIInventoryGameItemMenuDefault>(std::string(kMenus) + "Default");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->RowCount(), 1u);
  EXPECT_FLOAT_EQ(menu->m_BuffNotActive->alpha(), 0.0f);
  // Moves the clock instead of waiting. 51 minutes is past the longest record of 50, so all three
  // have ended; at 45 minutes one would still run.
  TolvTime::set_SERVER_TIME(TolvTime::REAL_TIME().AddMinutes(51));
  // Longer than the one-second check interval, so at least one check falls after the clock change.
  h_.Seconds(1.5f);
  EXPECT_EQ(menu->RowCount(), 0u) << "every gold record has run out";
  EXPECT_FLOAT_EQ(menu->m_BuffNotActive->alpha(), 1.0f);
}

TEST_F(GameItemTabTest, ARowOpensTheManagementPopupOnItsItem) {
  // Rows count from 0 in the shown order 502, 501, 401, so GameItem_2 is the herb, held twice.
  h_.Tap("**/PageRoot/PAGE_Inventory/GameItem/Root/List/GameItem_2");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* info = h_.Find<UIHaveItemInfo>("UIRoot/PopupRoot/POPUP_ItemManagement/Frame/ItemInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ItemIDN, 401);
  EXPECT_EQ(info->HaveCount, 2);
}

TEST_F(GameItemTabTest, RowsShowTheItemsIconsAndTheMenusShowTheBuffIconAndTheStack) {
  std::vector<std::pair<int32_t, std::string>> shown;
  for (int i = 0; i < 3; ++i) {
    auto* row =
        h_.Find<UIInventoryGameItemContent>("**/GameItem/Root/List/GameItem_" + std::to_string(i));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GameItem(), nullptr) << "a game-item widget, not a label";
    shown.emplace_back(row->GameItem()->GameItemIDN(), row->GameItem()->m_Count->text());
  }
  EXPECT_EQ(shown, (std::vector<std::pair<int32_t, std::string>>{{502, ""}, {501, ""}, {401, "2"}}))
      << "counts show from 2 up";
  auto* buff =
      h_.Find<UIInventoryGameItemMenuDefaultContent>(std::string(kMenus) + "Default/List/Buff_0");
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(buff->m_BuffIcon->IconName(), "icon_gifunc_DungeonGold_AddRate");
  // The buff row is checked before this tap because the tap closes the menu that holds it.
  s_.TapClosing(std::string(kMenus) + "Default/List/Buff_0");
  auto* item =
      h_.Find<UIInventoryGameItemMenuGameItemContent>(std::string(kMenus) + "GameItem/List/Item_0");
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->GameItem(), nullptr);
  EXPECT_EQ(item->GameItem()->GameItemIDN(), 501);
  // The two widgets exclude each other: index 1 shows for an item that stacks, and index 0 is then
  // hidden.
  EXPECT_EQ(item->m_StackWidget[1]->alpha(), 1.0f) << "the gold buff stacks";
  EXPECT_EQ(item->m_StackWidget[0]->alpha(), 0.0f);
  // Three running records out of an OptionMaxCount of 5 fill the gauge to 0.6.
  EXPECT_FLOAT_EQ(item->m_StackGuage->fillAmount(), 3.0f / 5.0f);
  EXPECT_EQ(item->m_StackCount->text(), "3/5");
}

TEST_F(GameItemTabTest, ThePackageSellTakesSellableItemsAndSellsThemInOneRequest) {
  // Keeps the requests for the test to read with Sent and to acknowledge with Answer, so the test
  // decides when the sale completes.
  s_.CaptureRequests();
  const std::string list = "**/GameItem/Root/List/GameItem_";
  // Looks the row up afresh on each call, so a check reads the row in place at that moment and not
  // a pointer kept from an earlier state.
  const auto row = [&](int i) {
    return h_.Find<UIInventoryGameItemContent>(list + std::to_string(i));
  };
  EXPECT_EQ(row(2)->m_CheckBox->alpha(), 0.0f) << "no check boxes outside sell mode";
  h_.Tap("**/GameItem/Root/PackageSell/Btn_PackageSell");
  ASSERT_TRUE(tab_->IsPackageSellMode());
  EXPECT_EQ(row(2)->m_CheckBox->alpha(), 1.0f) << "the herb sells";
  EXPECT_EQ(row(1)->m_CheckBox->alpha(), 0.0f) << "the gold buff does not";
  // Row 1 is item 501 with its price of -1: the tap raises the alarm and must not add the item to
  // the selection.
  h_.Tap(list + "1");
  EXPECT_EQ(s_.shell.objects.alarms->GetAlarm()->m_Text->text(), "This item cannot be sold.");
  EXPECT_FALSE(tab_->m_PackageSell->IsContain(501, 0));
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr)
      << "no management popup while choosing";
  h_.Tap(list + "2");
  EXPECT_TRUE(tab_->m_PackageSell->IsContain(401, 0));
  EXPECT_EQ(row(2)->m_Selected->alpha(), 1.0f);
  EXPECT_EQ(tab_->m_PackageSell->TotalGold(), 20) << "both herbs at 10";
  EXPECT_EQ(s_.Label("**/GameItem/Root/PackageSell/Panel/Total"), "20");
  EXPECT_EQ(tab_->m_PackageSell->m_Icon->IconName(), "icon_rewardtype_Gold")
      << "the total is in gold";
  EXPECT_EQ(s_.Label("**/GameItem/Root/PackageSell/Panel/Btn_Sell/Text"), "Sell");
  h_.Tap("**/GameItem/Root/PackageSell/Panel/Btn_Sell");
  ASSERT_TRUE(
      h_.RunUntil([&] { return h_.Find<PopupBase>("UIRoot/PopupRoot/POPUP_Message") != nullptr; },
                  60, "confirmation"));
  h_.Frames(30);
  s_.TapClosing("UIRoot/PopupRoot/POPUP_Message/Frame/Buttons2/Btn1");
  ASSERT_TRUE(
      h_.RunUntil([&] { return !s_.Sent("C2G_GameItemSellPackage").empty(); }, 60, "the sale"));
  // The list names the item once and holds no count, although two herbs are held and both are in
  // the total of 20.
  EXPECT_EQ(s_.Sent("C2G_GameItemSellPackage")[0]->As<C2G_GameItemSellPackage>().item_idn_list,
            std::vector<int32_t>{401});
  EXPECT_TRUE(s_.Sent("C2G_GameItemSellPackage")[0]->awaited) << "input waits locked on it";
  // The acknowledgement is sent with no values filled in, so the 20 in the message has to come
  // from the tab itself.
  s_.Answer("C2G_GameItemSellPackage", G2C_GameItemSellPackageAck{});
  EXPECT_FALSE(tab_->IsPackageSellMode()) << "the sale closes the panel";
  EXPECT_EQ(s_.shell.objects.alarms->GetAlarm()->m_Text->text(), "Sold for 20 gold.")
      << "the total chosen before the sale";
}

// Nothing held and no buff running: the two empty-state labels of the template speak.
class EmptyGameItemTabTest : public GameItemTabTest {
 protected:
  // With both lists empty the inherited SetUp runs unchanged, and the tab has to come up without
  // any rows.
  std::vector<CS_GameItemData> HeldItems() const override { return {}; }
  std::vector<CS_GameItemUsedData> UsedItems() const override { return {}; }
};

TEST_F(EmptyGameItemTabTest, TheEmptyListAndTheIdleBuffMenuSayWhyInEnglish) {
  EXPECT_TRUE(tab_->HaveGameItemList().empty());
  const auto* notHave = h_.Find<UILabel>("**/PageRoot/PAGE_Inventory/GameItem/Root/NotHave");
  ASSERT_NE(notHave, nullptr);
  EXPECT_EQ(notHave->text(), "You have no items.");
  EXPECT_EQ(notHave->alpha(), 1.0f);
  const auto* notActive = h_.Find<UILabel>(std::string(kMenus) + "Default/NotActive");
  ASSERT_NE(notActive, nullptr);
  EXPECT_EQ(notActive->text(), "No item effects are active.");
  EXPECT_EQ(notActive->alpha(), 1.0f);
}

TEST_F(GameItemTabTest, TheEmptyStateLabelsHideWhileItemsAndBuffsAreThere) {
  // The counterpart to the empty fixture: alpha 1 there and 0 here, so a label stuck in one state
  // fails one of the two tests.
  EXPECT_EQ(h_.Find<UILabel>("**/PageRoot/PAGE_Inventory/GameItem/Root/NotHave")->alpha(), 0.0f);
  EXPECT_EQ(h_.Find<UILabel>(std::string(kMenus) + "Default/NotActive")->alpha(), 0.0f);
}

}  // namespace
