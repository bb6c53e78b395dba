// The item shop's banner mode: the banners shown now with their dots and ten-second turns, the
// group buttons with their sub-categories and their countdown, and group taps.
#include "screens/shop/UIPageShopBannerMode.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "screens/shop/ShopScene_test.h"

namespace {

using shop_testing::ShopScene;
using T = eITEM_SHOP_TYPE;

// Builds a group from pairs of shop type and number. The pairs need not match a shop on the page,
// which is how a missing shop is tested.
CS_ItemShopGoupData Group(eITEMSHOP_GROUP_TYPE type, std::vector<std::pair<T, int32_t>> shops) {
  CS_ItemShopGoupData group;
  group.group_type = type;
  for (const auto& [shop, idn] : shops) {
    CS_ItemShopSubCategoryData& sub = group.sub_categroy_list.emplace_back();
    sub.shop_type = shop;
    sub.tbl_shop_idn = idn;
  }
  return group;
}

class ShopBannerModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    // Sets a known server time before any banner or shop is made.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
  }
  // Opens the shop page with the given data. The configuration is stored before the page loads,
  // because its groups are what make the page choose the banner mode. The two frames after the
  // answer let the page settle before its mode is read.
  void Open(std::vector<CS_ItemShopBanner> banners, std::vector<CS_ItemShopGoupData> groups,
            std::vector<CS_ItemShop> shops) {
    CS_ItemShopBannerConfig config;
    config.banner_list = std::move(banners);
    config.shop_group_data_list = std::move(groups);
    PlayerShopData::Instance().UpdateItemShopBannerConfig(config, true);
    ASSERT_TRUE(s_.Load());
    s_.AnswerOpen(std::move(shops));
    h_.Frames(2);
    // Each Open replaces this pointer, so a test that opens the page twice must read the mode
    // again through mode_.
    mode_ = dynamic_cast<UIPageShopBannerMode*>(s_.page->CurrentMode());
    ASSERT_NE(mode_, nullptr) << "a configuration with groups chooses the banner mode";
  }
  // The hours are offsets from now: {-1, 1} is a banner that began an hour ago and ends in an
  // hour, {1, 2} one that has not begun. Without hours there is no time condition.
  static CS_ItemShopBanner Banner(std::string url,
                                  std::optional<std::pair<int, int>> hours = std::nullopt) {
    CS_ItemShopBanner banner;
    banner.img_url = std::move(url);
    if (hours) {
      banner.time_condition.emplace();
      const KVL::DateTime now = TolvTime::REAL_TIME();
      banner.time_condition->begin_time = now.AddHours(hours->first);
      banner.time_condition->end_time = now.AddHours(hours->second);
    }
    return banner;
  }

  engine::testing::Harness h_;
  // Built from h_, so it has to be declared after it.
  ShopScene s_{h_};
  UIPageShopBannerMode* mode_ = nullptr;
};

TEST_F(ShopBannerModeTest, OnlyBannersShownNowAreListedAndNoneLeavesOneEmptyBanner) {
  Open({Banner("a", std::pair{-1, 1}), Banner("b", std::pair{1, 2}), Banner("c")},
       {Group(eITEMSHOP_GROUP_TYPE::Card, {{T::TownShop, 1}})},
       {ShopScene::Shop(T::TownShop, 1, 1)});
  // "b" begins in an hour and is left out; "a" is inside its window and "c" has none. The order of
  // the configuration is kept.
  ASSERT_EQ(mode_->BannerList().size(), 2u);
  EXPECT_EQ(mode_->BannerList()[0].img_url.value_or(""), "a");
  EXPECT_EQ(mode_->BannerList()[1].img_url.value_or(""), "c");
  // Leaves the shop page so that the second Open loads it afresh with the new configuration.
  ASSERT_TRUE(s_.scene.Load("PAGE_Main"));
  Open({Banner("later", std::pair{1, 2})}, {Group(eITEMSHOP_GROUP_TYPE::Card, {{T::TownShop, 1}})},
       {ShopScene::Shop(T::TownShop, 1, 1)});
  ASSERT_EQ(mode_->BannerList().size(), 1u);
  // The one entry is the default banner that stands in for an empty list, not the banner still to
  // come.
  EXPECT_FALSE(mode_->BannerList()[0].img_url.has_value());
}

TEST_F(ShopBannerModeTest, AGroupShowsSubCategoriesOnlyForTwoOrMoreShopsOnThePage) {
  // Peddler 9 is listed in the group but not among the shops, so the first group has three
  // sub-categories and two shops present, just enough for buttons. The second group has a single
  // shop.
  Open({Banner("a")},
       {Group(eITEMSHOP_GROUP_TYPE::Card, {{T::TownShop, 1}, {T::Peddler, 9}, {T::Peddler, 2}}),
        Group(eITEMSHOP_GROUP_TYPE::Honor, {{T::Honor, 5}})},
       {ShopScene::Shop(T::TownShop, 1, 1), ShopScene::Shop(T::Peddler, 2, 2),
        ShopScene::Shop(T::Honor, 5, 3)});
  ASSERT_EQ(mode_->GroupContentList().size(), 2u);
  const auto& first = *mode_->GroupContentList()[0];
  ASSERT_TRUE(first.IsSelected()) << "the selected shop is in the first group";
  // The missing shop still takes a place in the list, which keeps the buttons in step with the
  // sub-categories.
  ASSERT_EQ(first.SubContentList().size(), 3u);
  EXPECT_TRUE(first.SubContentList()[0]->gameObject().activeSelf());
  EXPECT_FALSE(first.SubContentList()[1]->gameObject().activeSelf())
      << "the missing shop's button stays inactive";
  EXPECT_TRUE(first.SubContentList()[2]->gameObject().activeSelf());
  EXPECT_TRUE(first.TimerRunning()) << "its shops end";
  // Each tick shows the time left and lays the timer's row out again for its new width.
  int laidOut = 0;
  first.m_TemerTable->onReposition = [&laidOut] { ++laidOut; };
  // Enough frames for the one-second timer to tick at least once while the callback is counting.
  h_.Frames(70);
  EXPECT_GE(laidOut, 1);
  EXPECT_FALSE(first.m_LeftTime->text().empty());
  // The callback refers to a local variable, so it is removed before that variable goes out of
  // scope.
  first.m_TemerTable->onReposition = nullptr;

  // Groups are named by their three-digit index from zero, so "001" is the second group. The tap
  // passes through the page, which selects the group's only shop.
  h_.Tap("**/PAGE_Shop/BannerMode/Groups/001");
  h_.Frames(2);
  const CS_ItemShop* selected = s_.page->GetCurrentSelectedShop(false);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->shop_type, T::Honor);
  EXPECT_TRUE(mode_->GroupContentList()[1]->IsSelected());
  EXPECT_FALSE(mode_->GroupContentList()[1]->SubContentList()[0]->gameObject().activeSelf())
      << "one shop alone: the group selects it, no sub-category button";
}

// A custom group shows its own icon, on while selected, and its own name; a typed group its
// type's two-state sprite and localised name.
TEST_F(ShopBannerModeTest, ACustomGroupShowsItsOwnIconAndNameFollowingTheSelection) {
  // TownShop is the selected shop after opening, so the custom group starts selected and the Honor
  // group does not. Both kinds of group are therefore checked once in each state.
  CS_ItemShopGoupData custom = Group(eITEMSHOP_GROUP_TYPE::Custom, {{T::TownShop, 1}});
  custom.custom_icon = "icon_fest";
  custom.custom_name = "Festival";
  Open({Banner("a")}, {custom, Group(eITEMSHOP_GROUP_TYPE::Honor, {{T::Honor, 5}})},
       {ShopScene::Shop(T::TownShop, 1, 1), ShopScene::Shop(T::Honor, 5, 2)});
  ASSERT_EQ(mode_->GroupContentList().size(), 2u);
  const auto& first = *mode_->GroupContentList()[0];
  const auto& second = *mode_->GroupContentList()[1];
  ASSERT_TRUE(first.IsSelected());
  EXPECT_TRUE(first.m_CustomIcon->gameObject().activeSelf());
  EXPECT_FALSE(first.m_GroupIcon->gameObject().activeSelf());
  // The configured name has no state suffix; the icon adds "_on" or "_off" according to the
  // selection.
  EXPECT_EQ(first.m_CustomIcon->IconName(), "icon_fest_on");
  EXPECT_EQ(first.m_GroupName->text(), "Festival");
  EXPECT_FALSE(second.m_CustomIcon->gameObject().activeSelf());
  EXPECT_TRUE(second.m_GroupIcon->gameObject().activeSelf());
  ASSERT_EQ(second.m_GroupIcon->m_SpriteDataList.size(), 2u);
  EXPECT_EQ(second.m_GroupIcon->m_SpriteDataList[0].m_SpriteName, "icon_itemshop_group_Honor_off");
  EXPECT_EQ(second.m_GroupIcon->m_SpriteDataList[1].m_SpriteName, "icon_itemshop_group_Honor_on");
  // Index 0 is the "_off" sprite, since this group is not selected yet.
  EXPECT_EQ(second.m_GroupIcon->activeIndex(), 0);
  EXPECT_EQ(second.m_GroupName->text(), GlobalData::GetLocalizeText("PAGE_Shop_GroupType_Honor"));

  h_.Tap("**/PAGE_Shop/BannerMode/Groups/001");
  h_.Frames(2);
  // The tap selects the other group, and both must follow: the custom icon changes its name, the
  // typed group only its active index.
  EXPECT_EQ(mode_->GroupContentList()[0]->m_CustomIcon->IconName(), "icon_fest_off")
      << "no longer selected";
  EXPECT_EQ(mode_->GroupContentList()[1]->m_GroupIcon->activeIndex(), 1);
}

TEST_F(ShopBannerModeTest, BannersTurnEveryTenSeconds) {
  Open({Banner("a"), Banner("b"), Banner("c")},
       {Group(eITEMSHOP_GROUP_TYPE::Card, {{T::TownShop, 1}})},
       {ShopScene::Shop(T::TownShop, 1, 1)});
  // Restarts the interval here, so the time spent opening the page does not count towards the ten
  // seconds.
  mode_->BannerSwipeChangeIndex(0, true, false);
  const int before = mode_->m_BannerScrollView->SwipeCurrentIndex();
  h_.Seconds(5);
  EXPECT_EQ(mode_->m_BannerScrollView->SwipeCurrentIndex(), before);
  // Five and six make eleven seconds, just past the interval. The test stops well before a second
  // turn would be due.
  h_.Seconds(6);
  EXPECT_NE(mode_->m_BannerScrollView->SwipeCurrentIndex(), before);
}

// Unlike the test before, this one does not start the interval itself, so it checks that Refresh
// lights the first dot and sets the first turn ahead.
TEST_F(ShopBannerModeTest, TheFirstBannerShowsWithItsDotForTenSecondsBeforeTheFirstTurn) {
  Open({Banner("a"), Banner("b"), Banner("c")},
       {Group(eITEMSHOP_GROUP_TYPE::Card, {{T::TownShop, 1}})},
       {ShopScene::Shop(T::TownShop, 1, 1)});
  // Reads the three dots by name. A dot that cannot be found counts as off, so a missing dot fails
  // the comparison where it should be lit.
  const auto dots = [&] {
    std::vector<bool> on;
    for (int i = 0; i < 3; ++i) {
      auto* dot = h_.Find<UIPageGachaShopDot>("**/PAGE_Shop/**/Dot_" + std::to_string(i));
      on.push_back(dot != nullptr && dot->IsOn());
    }
    return on;
  };
  h_.Seconds(1);
  EXPECT_EQ(mode_->m_BannerScrollView->RestrictHeadIDX(), 0);
  EXPECT_EQ(dots(), (std::vector<bool>{true, false, false}));
  // Eleven seconds in all: the first turn has come after ten and the next is not due until about
  // twenty, so exactly the second banner and its dot are expected.
  h_.Seconds(10);
  EXPECT_EQ(mode_->m_BannerScrollView->RestrictHeadIDX(), 1);
  EXPECT_EQ(dots(), (std::vector<bool>{false, true, false}));
}

}  // namespace
