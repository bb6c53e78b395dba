// The goods row on the manual clock: its free-draw, limit and cool-down lines and price, and how
// each of its timers moves it on within a second of running out (a date change included); the
// gauges' and the cool-down's fractions; the banner picture's cache file.
#include "screens/gacha/UIPageGachaShopGoodsContent.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "framework/core/WQX_Path.h"
#include "kvl/testing/StringTable.h"
#include "screens/gacha/GachaScene_test.h"
#include "screens/gacha/PAGE_GachaShop.h"
#include "screens/gacha/UIPageGachaShopBannerContent.h"
#include "screens/gacha/UIPageGachaShopMileagePoint.h"

namespace {

using gacha_testing::GachaScene;
using KVL::DateTime;

// The moment the draw records are placed around; noon keeps the cases of the first test well away
// from a date change.
const DateTime kNoon(2026, 5, 6, 12, 0, 0);

// Loads the whole shop page, takes the row of goods 1 from it and then drives that row directly
// through Setup.
class GoodsRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GachaScene::Login(1000);
    // The free count text starts at {1} because argument 0 is the text colour. Countdown texts are
    // fixed words, so the expectations do not depend on how a remaining time is formatted.
    LoadStringTable({{"PAGE_GachaShop_LeftCountFreeGacha", "free {1}/{2}"},
                     {"PAGE_GachaShop_LeftTimeFreeGacha", "free soon"},
                     {"PAGE_GachaShop_FreeGacha", "FREE"},
                     {"PAGE_GachaShop_FreeGachaMix", "FREE MIX"},
                     {"PAGE_GachaShop_RefreshLimitedCountLeftTime", "reset soon"},
                     {"PAGE_GachaShop_LimitedCount_Daily", "today {0}/{1}"},
                     {"PAGE_GachaShop_LimitedCount_None", "left {0}/{1}"},
                     {"PAGE_GachaShop_PriceDiscountPrefix", "-{0}% "},
                     {"PAGE_GachaShop_PriceCooltimeDesc", "cooling"}});
    // Set before the page loads, so that its first Refresh already reads the fixed time.
    TolvTime::set_SERVER_TIME(kNoon);
    ASSERT_TRUE(s_.Load("PAGE_GachaShop"));
    s_.AnswerInfo(GachaScene::Info({GachaScene::Goods(1, 300)}));
    h_.Frames(2);
    auto* page = h_.Find<PAGE_GachaShop>("**/PAGE_GachaShop");
    ASSERT_NE(page, nullptr);
    engine::GameObject* row = page->GetDialogueBtn(1, false);
    ASSERT_NE(row, nullptr);
    row_ = row->GetComponent<UIPageGachaShopGoodsContent>();
    // Replaces the page's purchase handler with one that records taps. The tests' later calls to
    // Setup pass goods alone and so keep this handler.
    row_->Setup(GachaScene::Goods(1, 300),
                [this](const CS_GachaShopGoods& goods) { taps_.push_back(goods.gacha_type); });
  }
  static void Now(const DateTime& time) { TolvTime::set_SERVER_TIME(time); }
  // Returns "-" for a hidden line, which tells it apart from a visible line with an empty text.
  std::string Info() const {
    return row_->m_InfoText->gameObject().activeSelf() ? row_->m_InfoText->text() : "-";
  }
  std::string Limit() const {
    return row_->m_LimitText->gameObject().activeSelf() ? row_->m_LimitText->text() : "-";
  }
  std::string Price() const { return row_->m_PriceText->text(); }

  engine::testing::Harness h_;
  GachaScene s_{h_};
  UIPageGachaShopGoodsContent* row_ = nullptr;
  std::vector<int32_t> taps_;
};

TEST_F(GoodsRowTest, TheLinesAndThePriceFollowTheFreeAndLimitedRecords) {
  // One case: goods edits a plain goods priced 300, records seeds the model for its type, and the
  // rest is what the row must then show.
  struct Row {
    const char* name;
    std::function<void(CS_GachaShopGoods&)> goods;
    std::function<void(PlayerGachaShopData&, int32_t type)> records;
    std::string info, limit, price;
    bool grey, enabled;
  };
  const Row rows[] = {
      {"free of price though without free draws", [](CS_GachaShopGoods& g) { g.gacha_price = 0; },
       nullptr, "FREE", "-", "FREE", false, true},
      {"a mix's free draw",
       [](CS_GachaShopGoods& g) {
         g.gacha_price = 0;
         // The flag moves the free text into the price and leaves the information line hidden.
         g.flags = eGachaShopGoodsFlag::IsGachaMix;
       },
       nullptr, "-", "-", "FREE MIX", false, true},
      {"two free draws a day, none used", [](CS_GachaShopGoods& g) { g.daily_free_max_count = 2; },
       nullptr, "free 2/2", "-", "FREE", false, true},
      {"the cool-down is over but today's draws are used up",
       [](CS_GachaShopGoods& g) {
         g.daily_free_max_count = 2;
         // The cool-down counts in seconds: a draw at 11:00 was ready again at 11:01, so the
         // used-up daily count alone holds this one back.
         g.free_cooltime = 60;
       },
       [](PlayerGachaShopData& m, int32_t t) { m.UpdateFreeGacha(t, 2, kNoon.AddHours(-1)); },
       "free 0/2", "-", "300", false, true},
      {"the next free draw in a while", [](CS_GachaShopGoods& g) { g.free_cooltime = 3600; },
       [](PlayerGachaShopData& m, int32_t t) { m.UpdateFreeGacha(t, 1, kNoon.AddMinutes(-30)); },
       "free soon", "-", "300", false, true},
      {"a paid draw with its guarantee",
       [](CS_GachaShopGoods& g) { g.guaranty_text = "a card of grade 5"; }, nullptr,
       "a card of grade 5", "-", "300", false, true},
      {"the later discount entry wins",
       [](CS_GachaShopGoods& g) {
         CS_ShopAddedData a, b;
         // Two entries of the same type, to pin down that the loop in Refresh lets the last one
         // win.
         a.add_type = b.add_type = eShopAddType::HasDiscount;
         a.value = 10;
         b.value = 20;
         g.added_list = std::vector<CS_ShopAddedData>{a, b};
       },
       nullptr, "-", "-", "-20% 300", false, true},
      {"a daily limit with draws left",
       [](CS_GachaShopGoods& g) {
         g.limited_cycle_type = eGACHA_LIMITED_CYCLE_TYPE::Daily;
         // One of three draws was used at 11:00 the same day, which leaves 2 and keeps the
         // purchase open.
         g.limited_count = 3;
       },
       [](PlayerGachaShopData& m, int32_t t) { m.UpdateLimitedGacha(t, 1, kNoon.AddHours(-1)); },
       "-", "today 2/3", "300", false, true},
      {"a daily limit used up counts down to midnight",
       [](CS_GachaShopGoods& g) {
         g.limited_cycle_type = eGACHA_LIMITED_CYCLE_TYPE::Daily;
         // The single draw is gone, but the daily cycle brings a reset, so a countdown replaces
         // the count.
         g.limited_count = 1;
       },
       [](PlayerGachaShopData& m, int32_t t) { m.UpdateLimitedGacha(t, 1, kNoon.AddHours(-1)); },
       "-", "reset soon", "300", true, false},
      {"a limit without a cycle used up is greyed for good",
       [](CS_GachaShopGoods& g) { g.limited_count = 1; },
       [](PlayerGachaShopData& m, int32_t t) { m.UpdateLimitedGacha(t, 1, kNoon.AddDays(-40)); },
       "-", "left 0/1", "300", true, false},
      {"a cool-down greys the price for its minutes",
       [](CS_GachaShopGoods& g) {
         CS_ShopAddedData cool;
         cool.add_type = eShopAddType::HasCooltime;
         // Counted in minutes: the last draw at 11:55 closes the window at 12:05. The price is
         // grey, yet a tap must still be passed on.
         cool.value = 10;
         g.added_list = std::vector<CS_ShopAddedData>{cool};
       },
       [](PlayerGachaShopData& m, int32_t t) { m.UpdateFreeGacha(t, 0, kNoon.AddMinutes(-5)); },
       "-", "-", "300", true, true},
  };
  // Each case gets a type of its own, from 101 upward, so records seeded for one case do not reach
  // the next.
  int32_t type = 100;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Now(kNoon);
    CS_GachaShopGoods goods = GachaScene::Goods(++type, 300);
    row.goods(goods);
    if (row.records) row.records(PlayerGachaShopData::Instance(), type);
    // The same row is reused throughout, so this also checks that Setup clears the previous case:
    // the cool-down case must be enabled again after a used-up limit.
    row_->Setup(goods);
    EXPECT_EQ(Info(), row.info);
    EXPECT_EQ(Limit(), row.limit);
    EXPECT_EQ(Price(), row.price);
    EXPECT_EQ(row_->PriceGreyed(), row.grey);
    EXPECT_EQ(row_->EnablePurchase(), row.enabled);
    // Drops taps from earlier cases, so the size below counts this one alone.
    taps_.clear();
    row_->OnPurchaseClicked();
    EXPECT_EQ(taps_.size(), row.enabled ? 1u : 0u) << "a tap is passed on only while enabled";
  }
  // Relies on the cool-down being the last case in the table: 5 of its 10 minutes are gone, hence
  // a bar at 0.5.
  EXPECT_TRUE(row_->HasCooltimeWindow());
  EXPECT_FLOAT_EQ(row_->m_CooltimeBar->value(), 0.5f);
  EXPECT_EQ(row_->m_CooltimeRoot->alpha(), 1.0f);
}

// Runs four expiries through Update, with no call to Setup or Refresh between the start of a
// countdown and its end.
TEST_F(GoodsRowTest, EachTimerMovesTheRowOnWithinASecond) {
  // The free-draw countdown: two seconds left.
  CS_GachaShopGoods free = GachaScene::Goods(201, 300);
  free.free_cooltime = 3600;
  // 3598 of the 3600 seconds have passed, which leaves two.
  PlayerGachaShopData::Instance().UpdateFreeGacha(201, 1, kNoon.AddSeconds(-3598));
  row_->Setup(free);
  ASSERT_TRUE(row_->IsFreeGachaTimer());
  // Two seconds for the countdown, up to one more for the next poll, and a little slack for frame
  // steps.
  h_.Seconds(3.2f);
  EXPECT_FALSE(row_->IsFreeGachaTimer());
  EXPECT_EQ(Price(), "FREE");

  // The limit countdown across midnight, then the daily draws back.
  Now(DateTime(2026, 5, 6, 23, 59, 58));
  CS_GachaShopGoods limited = GachaScene::Goods(202, 300);
  limited.limited_cycle_type = eGACHA_LIMITED_CYCLE_TYPE::Daily;
  limited.limited_count = 1;
  // Drawn at 09:00 on the day that is about to end, so the record stops counting at midnight, two
  // seconds away.
  PlayerGachaShopData::Instance().UpdateLimitedGacha(202, 1, DateTime(2026, 5, 6, 9, 0, 0));
  row_->Setup(limited);
  ASSERT_FALSE(row_->EnablePurchase());
  h_.Seconds(3.2f);
  // Refresh cannot enable a purchase by itself, so this shows that Update did so before redrawing.
  EXPECT_TRUE(row_->EnablePurchase());
  EXPECT_FALSE(row_->PriceGreyed());
  EXPECT_EQ(Limit(), "today 1/1");

  // The cool-down window's end: the bar goes and the price is no longer greyed.
  Now(kNoon);
  CS_GachaShopGoods cooling = GachaScene::Goods(203, 300);
  CS_ShopAddedData cool;
  cool.add_type = eShopAddType::HasCooltime;
  cool.value = 1;
  cooling.added_list = std::vector<CS_ShopAddedData>{cool};
  // A one-minute window that opened 58 seconds ago. The count of 0 records the time of a draw
  // without using up a free one.
  PlayerGachaShopData::Instance().UpdateFreeGacha(203, 0, kNoon.AddSeconds(-58));
  row_->Setup(cooling);
  ASSERT_TRUE(row_->PriceGreyed());
  h_.Seconds(3.2f);
  EXPECT_FALSE(row_->HasCooltimeWindow());
  EXPECT_FALSE(row_->PriceGreyed());
  // Update closes this window directly, without a Refresh, so the hidden root is checked as well
  // as the flag.
  EXPECT_EQ(row_->m_CooltimeRoot->alpha(), 0.0f);

  // Today's free draw used up: the new date gives it back.
  Now(DateTime(2026, 5, 6, 23, 59, 59));
  CS_GachaShopGoods daily = GachaScene::Goods(204, 300);
  // There is no cool-down or limit here, so no countdown is armed and the date comparison at the
  // end of Update has to bring the draw back.
  daily.daily_free_max_count = 1;
  PlayerGachaShopData::Instance().UpdateFreeGacha(204, 1, DateTime(2026, 5, 6, 8, 0, 0));
  row_->Setup(daily);
  ASSERT_EQ(Price(), "300");
  // Midnight is one second away; the rest covers the next poll.
  h_.Seconds(2.2f);
  EXPECT_EQ(Price(), "FREE");
  EXPECT_EQ(Info(), "free 1/1");
}

TEST(GaugeFractionsTest, EmptySpansAreDoneAndEveryFillStaysWithinItsBar) {
  struct Row {
    int points, max;
    float fill;
  };
  // 150 of 100 is capped at 1 and -5 is raised to 0; a maximum of zero or less counts as full,
  // whatever the points.
  for (const Row& row : {Row{50, 100, 0.5f}, Row{150, 100, 1.0f}, Row{-5, 100, 0.0f},
                         Row{0, 0, 1.0f}, Row{7, -1, 1.0f}}) {
    EXPECT_FLOAT_EQ(UIPageGachaShopMileagePoint::Fill(row.points, row.max), row.fill)
        << row.points << "/" << row.max;
  }
  const DateTime begin(2026, 5, 6, 12, 0, 0);
  EXPECT_FLOAT_EQ(UIPageGachaShopGoodsContent::CooltimeFraction(begin, begin.AddMinutes(10),
                                                                begin.AddMinutes(5)),
                  0.5f);
  // Equal ends would divide zero by zero without the early return.
  EXPECT_FLOAT_EQ(UIPageGachaShopGoodsContent::CooltimeFraction(begin, begin, begin), 1.0f)
      << "a window of no length";
  // One minute before the start works out at -0.1, which must be clamped to 0.
  EXPECT_FLOAT_EQ(UIPageGachaShopGoodsContent::CooltimeFraction(begin, begin.AddMinutes(10),
                                                                begin.AddMinutes(-1)),
                  0.0f);
}

TEST(BannerPictureTest, OnlyWebAddressesNameAFileRightInTheBannerCache) {
  const std::string folder = WQX_Path::GetTemporaryCachedPath(
      std::string(GlobalData::WEBIMAGE_BASE_DIR) + "/" + UIPageGachaShopBannerContent::BANNER_PATH);
  struct Row {
    const char* address;
    const char* file;  // empty: refused
  };
  // The scheme is accepted in capitals too, and a query stays part of the file name. Other
  // schemes, a missing scheme and addresses without a usable last part are refused.
  const Row rows[] = {
      {"https://cdn.example.com/shop/banner_01.png", "_banner_01.png"},
      {"HTTP://cdn.example.com/b.png?v=3", "_b.png?v=3"},
      {"file:///data/banner.png", ""},
      {"cdn.example.com/banner.png", ""},
      {"http://cdn.example.com/", ""},
      {"http://cdn.example.com/a/..", ""},
      {"", ""},
  };
  for (const Row& row : rows) {
    const std::string path = UIPageGachaShopBannerContent::CachePath(row.address);
    if (!*row.file) {
      EXPECT_EQ(path, "") << row.address;
      // Refused addresses have no file name to take apart below.
      continue;
    }
    // The file's name is the address's 16-digit digest and its last part.
    ASSERT_EQ(path.size(), folder.size() + 1 + 16 + std::string(row.file).size()) << path;
    EXPECT_EQ(path.substr(0, folder.size() + 1), folder + "/") << path;
    // Skips the folder, one slash and the 16 digits. The digits themselves are not compared; the
    // size check above covers just their number.
    EXPECT_EQ(path.substr(folder.size() + 17), row.file) << path;
  }
}

}  // namespace
