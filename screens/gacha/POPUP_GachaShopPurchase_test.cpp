// The purchase confirmation through its OK button: what it shows per mode, the one warning for
// full mileage gauges, and the point check: enough closes with 1, a shortfall offers the point mix
// where the content allows it, else tells and opens the way to more points.
#include "screens/gacha/POPUP_GachaShopPurchase.h"

#include <gtest/gtest.h>

#include "base/URLData.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/testing/StringTable.h"
#include "screens/gacha/GachaScene_test.h"
#include "ui/POPUP_Message.h"

namespace {

using gacha_testing::GachaScene;

// The gacha screens' player UI with the point mix offer and the gem store recorded.
class MixUi : public GachaPlayerUi {
 public:
  using GachaPlayerUi::GachaPlayerUi;
  // Static because the MixUi object is handed over to PlayerUiPort and the tests keep no pointer
  // to it. The values outlive a test, so SetUp clears them.
  static inline ButtonCallback mix;
  static inline int gemStores = 0;
  // Keeps the answer callback without calling it and reports the offer as opened. The test then
  // plays the player by calling the stored callback itself.
  bool OpenPointMixPopup(const CS_PointMixConfig&, ePOINT_TYPE, int,
                         ButtonCallback answer) override {
    mix = std::move(answer);
    return true;
  }
  // Only counts the call; the Closed callback is dropped, so nothing happens as if the store had
  // been shut again.
  bool OpenGemStore(bool, Closed) override {
    ++gemStores;
    return true;
  }
};

class PurchasePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    MixUi::mix = nullptr;
    MixUi::gemStores = 0;
    PlayerUiPort::Install(
        std::make_unique<MixUi>(std::make_unique<shell_testing::ShellPlayerUi>()));
    // Only the texts compared below are loaded. In the weekly text, {0} and {1} take the two
    // counts of a limited gacha.
    LoadStringTable({{"POPUP_GachaShopPurchase_FreeGacha", "Free"},
                     {"POPUP_GachaShopPurchase_FreeGachaMix", "Free mix"},
                     {"PAGE_GachaShop_LimitedCount_Weekly", "this week {0}/{1}"}});
    // A fixed server time keeps the weekly cycle from depending on the day the test runs.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
  }
  // A login with gems and blue gems; gems may be mixed from blue gems except for the contents
  // named.
  static void Login(int32_t gems, ePointMixDisableContents barred) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.point_data.gem = gems;
    // Blue gems are plentiful in each login: the largest shortfall in these tests is 290, from 10
    // gems against a price of 300. Whether a mix is offered therefore depends on the barred
    // content, not on the blue gem balance.
    login.point_data.bluegem = 1000;
    CS_PointMixConfig mix;
    mix.source_type = ePOINT_TYPE::Gem;
    mix.disasble_contents = barred;
    CS_Point blue;
    blue.point_type = ePOINT_TYPE::BlueGem;
    blue.point = 1;
    mix.mix_target_list = {blue};
    login.game_config.point_mix_config_list = std::vector<CS_PointMixConfig>{mix};
    PlayerDataBaseManager::SetupFromLogin(login);
  }
  // Each callback run appends its button to answers_, so the tests can tell "not answered" (empty)
  // from "answered once with 1". popup_ points at the popup just opened and must not be used after
  // it closes.
  void Open(const CS_GachaShopGoods& goods, int32_t price) {
    POPUP_GachaShopPurchase::OpenPopup(
        goods, price, "", [this](int button, const ValueArray&) { answers_.push_back(button); });
    ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopPurchase::kPopupName));
    popup_ = s_.CurrentPopup<POPUP_GachaShopPurchase>();
  }
  // The path follows the node names in BuildPurchase, so renaming Frame or Btn_OK there breaks
  // this tap. The extra frames let the outcome of the press appear before the test looks.
  void Ok() {
    s_.TapClosing("**/PopupRoot/POPUP_GachaShopPurchase/Frame/Btn_OK");
    h_.Frames(30);
  }

  // The harness is declared before the scene because members are initialized in that order and s_
  // is built from h_.
  engine::testing::Harness h_;
  GachaScene s_{h_};
  POPUP_GachaShopPurchase* popup_ = nullptr;
  std::vector<int> answers_;
};

TEST_F(PurchasePopupTest, WhatItShowsFollowsThePriceTheLimitAndTheMembership) {
  Login(100, ePointMixDisableContents::None);
  struct Row {
    int32_t price;
    bool mix, limited;
    std::string price_text;
    bool icon;
    std::string info;
  };
  // One row for each way the price can read: free, free mix, and paid. The paid row is also
  // limited to 2 draws a week with none used, hence "2/2", and its 1500 gets a thousands
  // separator.
  const Row rows[] = {
      {0, false, false, "Free", false, ""},
      {0, true, false, "Free mix", false, ""},
      {1500, false, true, "1,500", true, "this week 2/2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.price_text);
    CS_GachaShopGoods goods = GachaScene::Goods(7, row.price);
    if (row.mix) goods.flags = eGachaShopGoodsFlag::IsGachaMix;
    if (row.limited) {
      goods.limited_cycle_type = eGACHA_LIMITED_CYCLE_TYPE::Weekly;
      goods.limited_count = 2;
    }
    Open(goods, row.price);
    EXPECT_EQ(popup_->m_PriceText->text(), row.price_text);
    EXPECT_EQ(popup_->m_PriceIcon->gameObject().activeSelf(), row.icon);
    EXPECT_EQ(popup_->m_InfoText->gameObject().activeSelf(), !row.info.empty());
    if (!row.info.empty()) {
      EXPECT_EQ(popup_->m_InfoText->text(), row.info);
    }
    // The draw opener never sets a membership, so the row stays hidden and the wider padding of 4
    // applies in each case.
    EXPECT_FALSE(popup_->m_Membership->gameObject().activeSelf());
    EXPECT_EQ(popup_->m_ContentTable->padding.y, 4.0f);
    // The popup is closed before the next row opens, so that CurrentPopup cannot return the one
    // from the row before.
    s_.shell.objects.popups->CloseAll(false);
    ASSERT_TRUE(s_.RunUntilNoPopup());
  }
  // A reward bought with a membership's bonus packs the content tighter.
  POPUP_GachaShopPurchase::OpenPopupReward(
      eREWARD_TYPE::Gold, "Gold pack", "icon_gold_1", ePOINT_TYPE::Gem, 50, "",
      eClientMembershipTypeFlag::Gold, "Gold members +10%", nullptr);
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopPurchase::kPopupName));
  popup_ = s_.CurrentPopup<POPUP_GachaShopPurchase>();
  EXPECT_TRUE(popup_->m_Membership->gameObject().activeSelf());
  EXPECT_EQ(popup_->m_MembershipText->text(), "Gold members +10%");
  EXPECT_EQ(popup_->m_ContentTable->padding.y, 1.0f);
  // Four popups were opened in this test, three draws from the table and one reward, and only the
  // draws sent the event.
  EXPECT_EQ(s_.events, std::vector<std::string>(3, "POPUP_GachaShopPurchase_Begin"))
      << "a gacha draw tells the tutorial it began; a reward does not";
}

TEST_F(PurchasePopupTest, TwoFullGaugesWarnOnceAndOnlyYesGoesOn) {
  // 1000 gems cover the price of 300, so the point check passes and only the mileage question can
  // hold the purchase back.
  Login(1000, ePointMixDisableContents::None);
  PlayerMileageData& mileage = PlayerMileageData::Instance();
  mileage.SetUseMileageSystem(true);
  std::vector<CS_MileagePointShopData> shops(2);
  shops[0].mileage_idn = 1;
  shops[1].mileage_idn = 2;
  shops[0].max_value = shops[1].max_value = 100;
  mileage.UpdateMiilagePointShopData(true, shops);
  // One gauge sits exactly at its maximum of 100 and the other is past it at 140; both count as
  // full, which covers the "at least" comparison.
  mileage.UpdateMileagePointData(1, 100);
  mileage.UpdateMileagePointData(2, 140);
  CS_GachaShopGoods goods = GachaScene::Goods(7, 300);
  goods.mileage_idn_list = std::vector<int32_t>{1, 2};
  // Both gauges qualify, so the result of 1 shows that the order of the list decides.
  EXPECT_EQ(POPUP_GachaShopPurchase::FullMileage(goods), 1);

  Open(goods, 300);
  Ok();
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_Message::kPopupName));
  s_.shell.Answer(2, 0);  // No: the purchase waits
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopPurchase::kPopupName));
  // No must not run the callback at all, not even with another button number.
  EXPECT_TRUE(answers_.empty());
  // The refusal is not remembered, so a second press brings the warning up again.
  Ok();
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_Message::kPopupName));
  s_.shell.Answer(2, 1);  // Yes: no second warning, the popup closes with 1
  ASSERT_TRUE(s_.RunUntilNoPopup());
  // A single entry shows that the two presses of OK led to only one callback.
  EXPECT_EQ(answers_, std::vector<int>{1});
}

TEST_F(PurchasePopupTest, AShortfallIsMixedWhereTheContentAllowsItElseToldWithTheWayToMorePoints) {
  struct Row {
    const char* name;
    ePointMixDisableContents barred;
    bool reward_mode;
    bool mixed;
  };
  // The barred content is checked against the mode: barring GachaPurchase stops a draw but not a
  // reward, and barring GachaPointPurchase stops the reward. Each row has 10 gems against a price
  // of 300, so the points always fall short.
  const Row rows[] = {
      {"a draw may mix", ePointMixDisableContents::None, false, true},
      {"draws are barred from mixing", ePointMixDisableContents::GachaPurchase, false, false},
      {"a reward is another content", ePointMixDisableContents::GachaPurchase, true, true},
      {"rewards are barred from mixing", ePointMixDisableContents::GachaPointPurchase, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Logs in anew for each row, because the mix settings come with the login data. The recorded
    // answers and statics are cleared too, or a result from the row before could satisfy the
    // checks.
    Login(10, row.barred);
    answers_.clear();
    MixUi::mix = nullptr;
    MixUi::gemStores = 0;
    if (row.reward_mode) {
      POPUP_GachaShopPurchase::OpenPopupReward(
          eREWARD_TYPE::Gold, "Gold pack", "", ePOINT_TYPE::Gem, 300, "",
          eClientMembershipTypeFlag::None, "",
          [this](int button, const ValueArray&) { answers_.push_back(button); });
      ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopPurchase::kPopupName));
    } else {
      Open(GachaScene::Goods(7, 300), 300);
    }
    Ok();
    if (row.mixed) {
      ASSERT_TRUE(MixUi::mix) << "the mix is offered";
      EXPECT_EQ(MixUi::gemStores, 0);
      // The callback is moved into a local first, so the static no longer holds it while it runs.
      // Answering 1 accepts the mix, which reaches OnEnoughChecked and closes the popup.
      auto mix = std::move(MixUi::mix);
      mix(1);
      ASSERT_TRUE(s_.RunUntilNoPopup());
      EXPECT_EQ(answers_, std::vector<int>{1});
    } else {
      EXPECT_FALSE(MixUi::mix);
      // SetUp loads no text for this key, and the toast is expected to show the key itself.
      EXPECT_EQ(s_.Toast(), "COMMON_NotEnoughRewardAlarm");
      // Exactly one opening: the false result of the point check must lead to the shortfall step
      // once, not a second time through the callback.
      EXPECT_EQ(MixUi::gemStores, 1) << "the way to more gems";
      EXPECT_EQ(s_.Popup(), POPUP_GachaShopPurchase::kPopupName) << "the popup stays for a retry";
      EXPECT_TRUE(answers_.empty());
      s_.shell.objects.popups->CloseAll(false);
      ASSERT_TRUE(s_.RunUntilNoPopup());
    }
  }
}

// Each opening is a fresh popup whose icon loader starts unset, so a reopened popup shows its new
// icon, not the last one's.
TEST_F(PurchasePopupTest, AReopenedPopupShowsItsNewIcon) {
  // The first icon returns after a different one, so an image kept from either earlier popup would
  // show up as a wrong tag.
  for (const char* icon : {"icon_gold_1", "icon_gem_2", "icon_gold_1"}) {
    POPUP_GachaShopPurchase::OpenPopupReward(eREWARD_TYPE::Gold, "Pack", icon, ePOINT_TYPE::Gem, 50,
                                             "", eClientMembershipTypeFlag::None, "", nullptr);
    ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaShopPurchase::kPopupName));
    auto* popup = s_.CurrentPopup<POPUP_GachaShopPurchase>();
    ASSERT_NE(popup, nullptr);
    // Compares tags because Init uses the tag to decide whether the loader needs setting up; a
    // leftover tag would make it skip the new image.
    EXPECT_EQ(popup->m_Icon->ImageTag(), URLData::GetUIImage(icon).tag) << icon;
    s_.shell.objects.popups->CloseAll(false);
    ASSERT_TRUE(s_.RunUntilNoPopup());
  }
}

}  // namespace
