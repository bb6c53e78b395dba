/*
 * Checks what PlayerPackageData keeps from the server's messages and what its queries then answer.
 * The tests hand message structs straight to the Setup and Update methods and read the held
 * product ids, page records, gem store lists, popup records and passes back. Time comes from
 * PlayerTestKit: records are dated relative to kNow and kit.Advance moves the clock, so expiry can
 * be checked without waiting. The popup test also depends on call order, because counting a
 * showing changes the later answers.
 */
#include "player/PlayerPackageData.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerTestKit_test.h"

namespace {

// The end time is an offset from kNow, so a negative value builds a record that has already run
// out: Page(2, -1) ended one minute ago.
CS_IAPPackagePageInfoData Page(int32_t idn, int end_minutes,
                               eIAPPackageFlag flags = eIAPPackageFlag::None) {
  CS_IAPPackagePageInfoData page;
  page.package_idn = idn;
  page.end_time = PlayerTestKit::kNow.AddMinutes(end_minutes);
  page.package_flags = flags;
  page.is_purchase_enable = true;
  return page;
}

class PlayerPackageDataTest : public ::testing::Test {
 protected:
  // Declared before packages, so the kit is constructed before Instance() is called here.
  PlayerTestKit kit;
  PlayerPackageData& packages = PlayerPackageData::Instance();
};

TEST_F(PlayerPackageDataTest, ProductIdsCarryTheCallbackAddressAndNotifyIdByMarker) {
  G2C_AccountLoginPostNotify post;
  // Marked entries are taken out of the product list and lose their marker, while the plain ids
  // keep their order.
  post.iap_product_ids =
      std::vector<std::string>{"gem_100", "[#IAPURL]https://callback", "[#iapnid]n-7", "gem_500"};
  packages.SetupFromLoginPost(post);
  EXPECT_EQ(packages.ProductIds(), (std::vector<std::string>{"gem_100", "gem_500"}));
  EXPECT_EQ(packages.PurchaseCallbackUrl(), "https://callback");
  EXPECT_EQ(packages.PurchaseNotifyId(), "n-7");
}

TEST_F(PlayerPackageDataTest, PagesDropExpiredRecordsExceptResetTimeOnes) {
  // Page 1 ends in ten minutes and stays. Pages 2 and 3 both ended a minute ago, but
  // StateResetTime keeps 3 in the list.
  packages.UpdateAllPackagePage(
      eIAPPackagePageFlag::None, "USD",
      std::vector<CS_IAPPackagePageInfoData>{Page(1, 10), Page(2, -1),
                                             Page(3, -1, eIAPPackageFlag::StateResetTime)});
  std::vector<int32_t> idns;
  for (const auto& page : packages.PackagePageInfoDataList()) idns.push_back(page.package_idn);
  EXPECT_EQ(idns, (std::vector<int32_t>{1, 3}));
  // IsReset replaces what is held: one record remains, not pages 1 and 3 with 4 added.
  packages.UpdateAllPackagePage(eIAPPackagePageFlag::IsReset, "USD",
                                std::vector<CS_IAPPackagePageInfoData>{Page(4, 10)});
  EXPECT_EQ(packages.PackagePageInfoDataList().size(), 1u);
  EXPECT_EQ(packages.LastPackageStateUpdateTime(), PlayerTestKit::kNow);
  EXPECT_EQ(packages.PackageStateCurrency(), "USD");

  CS_IAPPackagePageInfoData bought = Page(4, 10);
  bought.is_already_purchased = true;
  // The new record takes the place of the held page 4, so the purchase shows both in the query by
  // idn and in the list.
  packages.UpdatePackagePage(4, bought, std::nullopt);
  EXPECT_TRUE(packages.IsPurchasedPackage(4));
  EXPECT_TRUE(packages.PackagePageInfoDataList()[0].is_already_purchased);
}

TEST_F(PlayerPackageDataTest, TheGemStoreListsAdvertisementsAsProductsAndEventsEnd) {
  CS_GemStoreIAPData gems;
  gems.product_id = "gem_100";
  gems.order_num = 2;
  CS_GemStoreAdData ad;
  ad.ad_idn = 31;
  // The advertisement arrives in a list of its own but has the lower order_num, so it is placed
  // ahead of the gem product. Its product id is made from the marker and ad_idn, here 31.
  ad.order_num = 1;
  packages.UpdateGemStoreList(eGemStoreFlag::UseStoreData, std::vector<CS_GemStoreIAPData>{gems},
                              std::vector<CS_GemStoreAdData>{ad});
  ASSERT_EQ(packages.mGemStoreDataList().size(), 2u);
  EXPECT_EQ(packages.mGemStoreDataList()[0].product_id, "[ADDATA]31");
  EXPECT_TRUE(packages.HasGemStoreFlag(eGemStoreFlag::UseStoreData));

  // Before the first update there is no event list at all, which differs from an empty one.
  EXPECT_FALSE(packages.GemStoreEventList());
  // Two flags are set so that the check below can tell clearing the gem store's own flag from
  // clearing them all.
  PlayerData::Instance().CheckUpdateDataFlag2 =
      eCheckUpdateDataFlag2::HasUEventGemStore | eCheckUpdateDataFlag2::HasUEvent;
  CS_UEventData_GemStore ending;
  ending.time_data.emplace().end_time = PlayerTestKit::kNow.AddMinutes(1);
  // Without time_data this event has no end, so it outlasts the other one.
  CS_UEventData_GemStore open;
  packages.UpdateGemStoreEventList(std::vector<CS_UEventData_GemStore>{ending, open});
  EXPECT_EQ(PlayerData::Instance().CheckUpdateDataFlag2, eCheckUpdateDataFlag2::HasUEvent);
  EXPECT_EQ(packages.GemStoreEventList()->size(), 2u);
  // Sixty seconds bring the clock exactly to the end time of the first event, which already counts
  // as over at that moment.
  kit.Advance(60);
  EXPECT_EQ(packages.GemStoreEventList()->size(), 1u);
}

TEST_F(PlayerPackageDataTest, PopupShowTimeCountsFromTheLastShowing) {
  CS_IAPPackagePopupData popup;
  popup.package_idn = 8;
  CS_IAPPackagePopupConditionData minutes;
  minutes.condition = eIAPPackagePopupCondition::ShowTimeMinutes;
  minutes.value = 30;
  popup.condition_list = {minutes};
  packages.UpdatePackagePopupData(std::vector<CS_IAPPackagePopupData>{popup});
  EXPECT_EQ(packages.GetPackagePopupShowTimeEnd(8), KVL::DateTime::MinValue());  // never shown
  // This call records a showing at the current time as well as returning the new total. The show
  // times below depend on it.
  EXPECT_EQ(packages.CountPackagePopupShown(8), 1);
  EXPECT_EQ(packages.GetPackagePopupShowTimeEnd(8), PlayerTestKit::kNow.AddMinutes(30));
  EXPECT_EQ(packages.IsPackagePopupShowTimeInPAGE(8), PlayerTestKit::kNow.AddMinutes(30));
  // One minute past the 30-minute window, so the page query falls back to MinValue, the same
  // answer as for no showing.
  kit.Advance(31 * 60);
  EXPECT_EQ(packages.IsPackagePopupShowTimeInPAGE(8), KVL::DateTime::MinValue());
  // A missing list leaves the held popups alone; it does not clear them.
  packages.UpdatePackagePopupData(std::nullopt);  // ignored
  EXPECT_EQ(packages.mPackagePopupList().size(), 1u);
  packages.DataReset();
  EXPECT_TRUE(packages.mPackagePopupList().empty());
  // The reset also asks for the package names to be fetched again.
  EXPECT_TRUE(packages.NeedUpdatePackageNameList);
}

TEST_F(PlayerPackageDataTest, TheLoginBringsTheBoughtPassesAndANextLoginReplacesThem) {
  G2C_AccountLogin2Ack login2;
  // Makes two default records in the optional list, which are then given their idns.
  login2.dcpass_data_list.emplace(2);
  (*login2.dcpass_data_list)[0].dcpass_idn = 11;
  (*login2.dcpass_data_list)[1].dcpass_idn = 12;
  packages.SetupFromLogin2(login2);
  EXPECT_TRUE(packages.IsDCPassPurchased(11));
  EXPECT_TRUE(packages.IsDCPassPurchased(12));
  EXPECT_FALSE(packages.IsDCPassPurchased(13));
  packages.SetupFromLogin2(G2C_AccountLogin2Ack{});  // an answer without the list holds none
  EXPECT_FALSE(packages.IsDCPassPurchased(11));
  EXPECT_FALSE(packages.IsDCPassPurchased(12));
}

}  // namespace
