/*
 * Delivers hand-built answers to the shop handlers and checks two things: the order of the calls
 * they cause and the player data they leave behind. Calls on the shell, point changes and listener
 * hits all end up as text in one shared log, which is compared whole in most tests. Many cases are
 * table rows holding a name, a delivery, the expected log and, where state matters, a function
 * that prints the state with its expected text. The small builders fill packets with fixed
 * amounts, so the numbers in the expected texts can be traced back to them.
 */
#include <gtest/gtest.h>

#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPostData.h"

namespace {

using namespace handlertest;

class ShopHandlersTest : public HandlersFixture {
 protected:
  // The base fixture has to be set up before listeners can be added. ListenAll is the source of
  // the "listener ..." log entries, so a test that expects one for another packet must add its
  // type here. G2C_PointUpdateNotify is listed although it is never forwarded; without it, the
  // test for that would pass for the wrong reason.
  void SetUp() override {
    HandlersFixture::SetUp();
    ListenAll<G2C_InAppPurchaseAck, G2C_GachaShopAck, G2C_PackageRewardTakeAck,
              G2C_PointUpdateNotify, G2C_GoldChargeByGemAck, G2C_AdRewardExecuteAck,
              G2C_GachaShopInfoGetAck, G2C_PackageInfoGetAck, G2C_GemStoreGetAck>();
  }
};

// Fills every step that the state text can show: 70 gems, 300 gold, 12.5 paid and one event
// object. The gem count and the reward are set for failed results too, so a row can prove that the
// gems are ignored while the reward is still applied.
G2C_InAppPurchaseAck Purchase(eInAppPurchaseResult result, bool new_post) {
  G2C_InAppPurchaseAck ack;
  ack.result = result;
  ack.update_gem = 70;
  ack.is_new_post = new_post;
  ack.payment_total = 12.5f;
  ack.reward_apply_data = GoldReward(300);
  ack.update_uevent_player_object_list = std::vector<CS_UEventObjectPlayerData>(1);
  return ack;
}

// Puts all the touched values in one string, so a failing row shows the whole state at once. The
// packet's 12.5 has an exact binary form and prints without rounding noise.
std::string PurchaseState() {
  return KVL::Format("gem {0} gold {1} paid {2} posts {3} event objects {4}",
                     PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem),
                     PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold),
                     PlayerData::Instance().PaymentTotal, PlayerPostData::Instance().NewPostCount(),
                     PlayerEventData::Instance().UEventObjectPlayerDataList().size());
}

TEST_F(ShopHandlersTest, APurchaseAnswerAppliesItsStepsInOrderAndOnlyADeliveryCarriesTheGems) {
  const auto deliver = [](G2C_InAppPurchaseAck ack) {
    // Captures the packet by value, because the returned function runs after deliver has ended.
    return [ack](GameServer& g) { Deliver(g, ack); };
  };
  const std::vector<std::string> tail = {"point Gold=300"};
  // The order of the log entries is part of the check: gems, reward, icon refresh, then the
  // listener. The closing lambda sets the gems to 0, the count that the failed rows expect to find
  // unchanged. A default packet counts as delivered, which is why the last row still logs "point
  // Gem=0".
  RunRows(
      {
          {"delivered with new mail",
           deliver(Purchase(eInAppPurchaseResult::Success, true)),
           {"point Gem=70", tail[0], "IconAlarmManager::AllUpdate",
            "listener G2C_InAppPurchaseAck"},
           PurchaseState,
           "gem 70 gold 300 paid 12.5 posts 1 event objects 1"},
          {"restored",
           deliver(Purchase(eInAppPurchaseResult::RestroreSuccess, false)),
           {"point Gem=70", tail[0], "listener G2C_InAppPurchaseAck"},
           PurchaseState,
           "gem 70 gold 300 paid 12.5 posts 0 event objects 1"},
          {"failed: the gem count stays",
           deliver(Purchase(eInAppPurchaseResult::VerifyFailed, false)),
           {tail[0], "listener G2C_InAppPurchaseAck"},
           PurchaseState,
           "gem 0 gold 300 paid 12.5 posts 0 event objects 1"},
          {"restore empty: the gem count stays",
           deliver(Purchase(eInAppPurchaseResult::RestoreEmpty, false)),
           {tail[0], "listener G2C_InAppPurchaseAck"},
           PurchaseState,
           "gem 0 gold 300 paid 12.5 posts 0 event objects 1"},
          {"nothing optional",
           [](GameServer& g) { Deliver(g, G2C_InAppPurchaseAck{}); },
           {"point Gem=0", "listener G2C_InAppPurchaseAck"},
           PurchaseState,
           "gem 0 gold 0 paid 0 posts 0 event objects 0"},
      },
      [] { PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 0); });
}

TEST_F(ShopHandlersTest, APurchaseAnswerChecksTheEventShortcutOnlyOnTheHomePage) {
  const struct {
    const char* page;
    bool checked;
  } cases[] = {{"PAGE_Main", true}, {"PAGE_Shop", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // Without this, the entry from the PAGE_Main pass would still be in the log and the two later
    // pages would seem to have made the check.
    calls.list.clear();
    shell->page = c.page;
    Deliver(game(), G2C_InAppPurchaseAck{});
    EXPECT_EQ(calls.Has("PAGE_Main::CheckEventShortcutIcon"), c.checked);
  }
}

// The goods list holds one blank entry, since the handler only asks whether the list is there. The
// reward of 40 gold is attached even under maintenance or without goods, so a draw that is wrongly
// applied shows up as "point Gold=40".
G2C_GachaShopAck Gacha(eGachaShopFlag flags, bool maintenance, bool goods) {
  G2C_GachaShopAck ack;
  ack.gacha_type = 4;
  ack.flags = flags;
  ack.maintenance = maintenance;
  ack.update_count = 2;
  ack.update_last_time = KVL::DateTime(2026, 3, 10, 9, 0, 0);
  if (goods) ack.gacha_product_list = std::vector<CS_GachaProductReward>(1);
  ack.reward_apply_data = GoldReward(40);
  return ack;
}

// Reads gacha type 4, the type set by the builder above. "none" means that no record exists, so
// neither the free nor the limited update has run for it.
std::string GachaRecord() {
  const CS_FreeGachaData* record = PlayerGachaShopData::Instance().GetGachaData(4);
  if (record == nullptr) return "none";
  return KVL::Format("free {0} limited {1}", record->daily_free_count, record->limited_gacha_count);
}

TEST_F(ShopHandlersTest, AGachaAnswerCountsTheDrawByItsFlagsAndAlwaysReachesTheListeners) {
  const auto deliver = [](G2C_GachaShopAck ack) {
    return [ack](GameServer& g) { Deliver(g, ack); };
  };
  const std::string heard = "listener G2C_GachaShopAck";
  using F = eGachaShopFlag;
  // The cool-time and limited row pins the order of the handler's branches: the count of 2 lands
  // in the free record and the limited one stays 0. The last two rows expect the listener alone,
  // without the reward.
  RunRows({
      {"free draw",
       deliver(Gacha(F::IsFree, false, true)),
       {"point Gold=40", heard},
       GachaRecord,
       "free 2 limited 0"},
      {"cool-time and limited: the free record only",
       deliver(Gacha(
           static_cast<F>(static_cast<int>(F::HasCooltime) | static_cast<int>(F::LimitedCount)),
           false, true)),
       {"point Gold=40", heard},
       GachaRecord,
       "free 2 limited 0"},
      {"limited",
       deliver(Gacha(F::LimitedCount, false, true)),
       {"point Gold=40", heard},
       GachaRecord,
       "free 0 limited 2"},
      {"paid draw",
       deliver(Gacha(F::None, false, true)),
       {"point Gold=40", heard},
       GachaRecord,
       "none"},
      {"maintenance", deliver(Gacha(F::IsFree, true, true)), {heard}, GachaRecord, "none"},
      {"no goods", deliver(Gacha(F::IsFree, false, false)), {heard}, GachaRecord, "none"},
  });
}

TEST_F(ShopHandlersTest, OutcomeChecksSkipTheUpdateShowTheErrorAndStillForward) {
  // Stores package 9 with a reward at index 2 that is not yet taken, the same numbers that the
  // take answers carry.
  const auto packageWithReward = [] {
    CS_IAPPackageInfoData info;
    info.package_idn = 9;
    CS_IAPPackageRewardInfoData reward;
    reward.reward_idx = 2;
    reward.is_take_enable = true;
    info.reward_list = std::vector<CS_IAPPackageRewardInfoData>{reward};
    PlayerPackageData::Instance().UpdatePackageInfo(info);
  };
  const auto taken = [] {
    const CS_IAPPackageInfoData* info = PlayerPackageData::Instance().GetPackage(9);
    // The package has a single reward, so element 0 is the one with index 2. A missing package or
    // list also reads as "open". The std::string on one side makes the whole expression a
    // std::string.
    return info && info->reward_list && (*info->reward_list)[0].is_alreayd_taked
               ? std::string("taken")
               : "open";
  };
  const auto take = [](eInAppPurchaseResult result) {
    return [result](GameServer& g) {
      G2C_PackageRewardTakeAck ack;
      ack.result = result;
      ack.package_idn = 9;
      ack.reward_idx = 2;
      Deliver(g, ack);
    };
  };
  // The reward is attached whatever the result, so the cool-time row shows that the update was
  // skipped and not merely empty.
  const auto ad = [](eAdRewardResult result) {
    return [result](GameServer& g) {
      G2C_AdRewardExecuteAck ack;
      ack.result = result;
      ack.reward_apply_data = GoldReward(15);
      Deliver(g, ack);
    };
  };
  const auto gold = [](eCommonError code) {
    return [code](GameServer& g) {
      G2C_GoldChargeByGemAck ack;
      ack.error_code = code;
      Deliver(g, ack);
    };
  };
  // A known error code is shown by its name and an unknown one by its number, so 7 gives
  // COMMON_ERROR_7.
  RunRows(
      {
          {"reward taken",
           take(eInAppPurchaseResult::Success),
           {"listener G2C_PackageRewardTakeAck"},
           taken,
           "taken"},
          {"reward sent before",
           take(eInAppPurchaseResult::AlreadySendedReward),
           {"listener G2C_PackageRewardTakeAck"},
           taken,
           "taken"},
          {"reward refused",
           take(eInAppPurchaseResult::Failed),
           {"listener G2C_PackageRewardTakeAck"},
           taken,
           "open"},
          {"ad rewarded",
           ad(eAdRewardResult::Success),
           {"point Gold=15", "listener G2C_AdRewardExecuteAck"}},
          {"ad on cool-time", ad(eAdRewardResult::Cooltime), {"listener G2C_AdRewardExecuteAck"}},
          {"gold charge refused by membership",
           gold(eCommonError::MembershipUseFailed),
           {"toast COMMON_ERROR_MembershipUseFailed", "listener G2C_GoldChargeByGemAck"}},
          {"gold charge refused with another code",
           gold(static_cast<eCommonError>(7)),
           {"toast COMMON_ERROR_7", "listener G2C_GoldChargeByGemAck"}},
          {"gold charge", gold(eCommonError::None), {"listener G2C_GoldChargeByGemAck"}},
      },
      packageWithReward);
}

TEST_F(ShopHandlersTest, APointPushUpdatesThePointAndReachesNoListener) {
  G2C_PointUpdateNotify push;
  push.point_type = ePOINT_TYPE::SP;
  push.update_point = 33;
  push.last_charge_time = KVL::DateTime(2026, 3, 10, 8, 0, 0);
  // The push arrives while the indicator is showing, and the log below expects it to be switched
  // off before the point changes.
  shell->indicator = true;
  Deliver(game(), push);
  EXPECT_EQ(calls.list, (std::vector<std::string>{"indicator off", "point SP=33"}));
  EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::SP), 33);
  EXPECT_FALSE(network().IsForwarded(G2C_PointUpdateNotify::kvlPacketAttribute.GetPacketIdRaw()));
}

TEST_F(ShopHandlersTest, TheGachaShopInfoFillsTheMileageShopOnlyWhenTheSystemIsUsed) {
  for (const bool notUsed : {false, true}) {
    SCOPED_TRACE(notUsed);
    // Mileage entry 3 from the first pass would otherwise still be found in the second, where it
    // must be absent.
    ResetPlayer();
    G2C_GachaShopInfoGetAck ack;
    ack.mileage_not_used = notUsed;
    ack.is_mileageshop_reset = true;
    ack.mileage_shop_list = std::vector<CS_MileagePointShopData>(1);
    ack.mileage_shop_list->front().mileage_idn = 3;
    Deliver(game(), ack);
    EXPECT_EQ(PlayerMileageData::Instance().UseMileageSystem(), !notUsed);
    EXPECT_EQ(PlayerMileageData::Instance().GetMiilagePointShopData(3) != nullptr, !notUsed);
  }
}

TEST_F(ShopHandlersTest, AnAnswerWithoutItsRecordWarnsAndStillForwards) {
  std::vector<std::string> warnings;
  KVL::Log::_LogWarning = [&](const std::string& text) { warnings.push_back(text); };
  Deliver(game(), G2C_PackageInfoGetAck{});
  EXPECT_EQ(WithoutIndicator(), (std::vector<std::string>{"listener G2C_PackageInfoGetAck"}));
  // Stops the test here on a wrong count, because the next line reads the first element.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("package_info"), std::string::npos);
}

}  // namespace
