// The points tab through the real hit-test: which purchase rows an account gets, the points in
// their sort order, and a charging point at zero counting down instead of showing its amount.
#include "screens/inventory/UIPageInventoryPoint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kvl/testing/StringTable.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "screens/inventory/InventoryScene_test.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using inventory_testing::InventoryScene;
using P = ePOINT_TYPE;

// Drives the tab from login data to a loaded page. Each test calls Open first, which leaves tab_
// pointing at the live tab; a later Open in the same test looks it up anew.
class PointTabTest : public ::testing::Test {
 protected:
  // Logs in with these hidden points and app flags, then opens the points tab.
  void Open(std::vector<P> hidden, eAppConfigFlag appFlags, int32_t sp) {
    // The scene starts once, though a test may call Open several times. A failed ASSERT in here
    // leaves only Open, not the test that called it.
    if (!started_) {
      ASSERT_TRUE(started_ = s_.Start());
    }
    G2C_AccountLoginAck login;
    login.point_data.sp = sp;
    login.point_data.sp_max = 60;
    login.point_data.gold = 15200;
    login.app_config.flags = appFlags;
    // SP gets an auto charge of one point per 300 seconds. OnUpdatePoint needs such a config
    // before it shows a countdown at 0.
    CS_PointChargeConfig charge;
    charge.point_type = P::SP;
    charge.auto_charge_time = 300;
    charge.auto_charge_count = 1;
    login.point_charge_config_list = {charge};
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLoginPostNotify post;
    post.inventory_ui_top_flags = eInventoryUI_Top::_ALL_;
    // Hidden points must be in the player's data before the page loads, because the tab's lists
    // are built from them in Begin.
    post.inventory_hide_points = hidden;
    PlayerDataBaseManager::SetupFromLoginPost(post);
    LoadEnglishStringTable();  // the shown texts are the player's; the scene empties it again
    ASSERT_TRUE(s_.Load("PAGE_Inventory", {eINVENTORY_CONTENTS::Point}));
    h_.Frames(2);
    tab_ = h_.Find<UIPageInventoryPoint>("**/PageRoot/PAGE_Inventory/Point");
    ASSERT_NE(tab_, nullptr);
  }

  engine::testing::Harness h_;
  // Built from h_, so it must stay declared after it: members are constructed in the order of
  // their declaration.
  InventoryScene s_{h_};
  UIPageInventoryPoint* tab_ = nullptr;
  bool started_ = false;
};

TEST_F(PointTabTest, PurchaseRowsFollowHiddenPointsAndTheStoreSwitch) {
  struct Case {
    std::vector<P> hidden;
    eAppConfigFlag flags;
    std::vector<P> purchases;
  };
  // The switch removes only the gem purchase, hiding SP removes only the stamina one, and the
  // order stays SP, Gold, Gem.
  const Case cases[] = {{{}, eAppConfigFlag::None, {P::SP, P::Gold, P::Gem}},
                        {{}, eAppConfigFlag::IAPDisable, {P::SP, P::Gold}},
                        {{P::SP}, eAppConfigFlag::None, {P::Gold, P::Gem}}};
  for (const Case& c : cases) {
    Open(c.hidden, c.flags, 10);
    EXPECT_EQ(tab_->PurchaseList(), c.purchases);
    // A hidden point has no row either.
    for (P hidden : c.hidden) {
      EXPECT_EQ(std::count(tab_->PointList().begin(), tab_->PointList().end(), hidden), 0);
    }
    // Leaving for the main page makes the next Open load the inventory again, with lists built
    // from the next case.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

TEST_F(PointTabTest, PointsRunBySortLevelAndAnEmptyChargingPointCountsDown) {
  Open({}, eAppConfigFlag::None, 0);
  const std::vector<P>& points = tab_->PointList();
  // Guards the three fixed indices below; their sort levels are 10, 20 and 21.
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points[0], P::Gold);
  EXPECT_EQ(points[1], P::Gem);
  EXPECT_EQ(points[2], P::BlueGem);
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_LE(UIPageInventoryPoint::GetSortLevel(points[i - 1]),
              UIPageInventoryPoint::GetSortLevel(points[i]));
  }
  EXPECT_EQ(s_.Label("**/PageRoot/PAGE_Inventory/Point/Root/Points/Point_0/Amount"), "15,200");
  // Rows are named by their place in the list, so the index of SP gives the name of its row.
  const auto sp = std::find(points.begin(), points.end(), P::SP) - points.begin();
  const std::string spText = s_.Label("**/PageRoot/PAGE_Inventory/Point/Root/Points/Point_" +
                                      std::to_string(sp) + "/Amount");
  EXPECT_EQ(spText.find("0 / 60"), std::string::npos) << spText;
  // An empty text would also pass the check above, so it is ruled out here.
  EXPECT_NE(spText, "");
}

TEST_F(PointTabTest, ARowFollowsItsPointUntilTheTabHidesAndTheListScrollsToItsLastPoint) {
  Open({}, eAppConfigFlag::None, 0);
  const std::vector<P>& points = tab_->PointList();
  const auto sp = std::find(points.begin(), points.end(), P::SP) - points.begin();
  const std::string list = "**/PageRoot/PAGE_Inventory/Point/Root/Points/";
  const std::string spAmount = list + "Point_" + std::to_string(sp) + "/Amount";
  EXPECT_NE(s_.Label(spAmount).find("left"), std::string::npos) << s_.Label(spAmount);
  // The change reaches the row through its listener, with no refresh of the tab in between. An
  // amount of 1 is no longer 0, so the text changes from the countdown to amount and maximum.
  PlayerData::Instance().UpdatePoint(P::SP, 1);
  EXPECT_EQ(s_.Label(spAmount), "1 / 60") << "the charge ends the countdown";

  // More points than the list shows: a drag brings the last one in.
  const std::string last = list + "Point_" + std::to_string(points.size() - 1);
  // With fewer points the last row might already be in view, and the next check would say nothing.
  ASSERT_GT(points.size(), 9u);
  EXPECT_EQ(h_.Find(last), nullptr) << "only the rows in view are made";
  h_.Drag(list + "Point_2", {0, 900});
  h_.Frames(30);
  ASSERT_NE(h_.Find(last), nullptr);
  EXPECT_EQ(h_.Find<UIInventoryPointContent>(last)->PointType(), points.back());

  // Hidden, the rows are given back and stop following.
  h_.Tap("**/PageRoot/PAGE_Inventory/Tabs/Tab_UseItem");
  EXPECT_EQ(h_.Find(list + "Point_0"), nullptr);
  // SP goes back to 0 while no row exists. The new row must read this from PlayerData in Setup, as
  // it was not there to hear the change.
  PlayerData::Instance().UpdatePoint(P::SP, 0);
  h_.Tap("**/PageRoot/PAGE_Inventory/Tabs/Tab_Point");
  h_.Frames(2);
  EXPECT_NE(s_.Label(spAmount).find("left"), std::string::npos)
      << "shown again from the top: " << s_.Label(spAmount);
}

TEST_F(PointTabTest, ATappedPointRowShowsItsIconAndOpensThePointsTooltipAtIt) {
  Open({}, eAppConfigFlag::None, 10);
  // Added after Open, which loads the string table, and before the tap, which looks the text up.
  AddToStringTable({{"Tooltip_Point_Gold", "Gold buys upgrades"}});
  TooltipManager::Instance()->Init();  // as the game's start does
  ASSERT_EQ(tab_->PointList().front(), P::Gold);
  const std::string row = "**/PageRoot/PAGE_Inventory/Point/Root/Points/Point_0";
  auto* content = h_.Find<UIInventoryPointContent>(row);
  ASSERT_NE(content, nullptr);
  ASSERT_NE(content->m_PointIcon, nullptr) << "the row shows its point's icon";
  EXPECT_NE(content->m_PointIcon->IconName(), "");
  h_.Tap(row);
  // The cast gives null if no property is open or if it is of another kind, so the assert below
  // covers both.
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "a tap on a point opens its tooltip";
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"Gold buys upgrades"});
  EXPECT_EQ(tooltip->ClickedWidget(), content->m_PointIcon->IconSprite()) << "placed at the icon";
  // These are the two values that the row's OnClick passes to SetCharacterSpacing.
  EXPECT_FLOAT_EQ(tooltip->mSpacing.x, 0.0f);
  EXPECT_FLOAT_EQ(tooltip->mSpacing.y, 4.0f);
}

}  // namespace
