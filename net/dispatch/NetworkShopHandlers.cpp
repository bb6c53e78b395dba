// Network's handlers of the point charges, the gacha shop, the gem store, the in-app packages and
// purchases, rewarded ads and membership: one row each, in the common shape of GameHandlerRow.
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/Messages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPostData.h"
#include "player/PlayerShopData.h"

namespace {

// Widens both values to int64_t before the AND, so it works for scoped enums, which have no & of
// their own. One shared bit is enough: a word of 6 tested for 2 gives 6 & 2 = 2, so true. A bit
// value of 0 can never be found.
template <class E>
bool Has(E word, E bit) {
  return (static_cast<int64_t>(word) & static_cast<int64_t>(bit)) != 0;
}

// Gives the address of the value inside the optional, or null when it is empty. Nothing is copied,
// so the pointer is good only while the packet it came from is alive and unchanged.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}

// Takes only the daily counters from the answer; no point amount is written here.
void G2C_SPChargeByGemAckHandler(G2C_SPChargeByGemAck& p) {
  PlayerData::Instance().UpdateDailyCountCheckData(p.daily_count_check_data);
}

void G2C_PointUpdateNotifyHandler(G2C_PointUpdateNotify& p) {
  PlayerData::Instance().UpdatePoint(p.point_type, p.update_point, p.last_charge_time);
}

void G2C_PointChargeConfigGetAckHandler(G2C_PointChargeConfigGetAck& p) {
  // An answer without a config makes no call, so the stored config stays in place.
  if (p.charge_config) PlayerData::Instance().UpdatePointChargeConfig({*p.charge_config});
}

void G2C_GachaShopInfoGetAckHandler(G2C_GachaShopInfoGetAck& p) {
  PlayerGachaShopData::Instance().UpdateGachaInfo(p.maintenance, p.gacha_shop);
  PlayerMileageData& mileage = PlayerMileageData::Instance();
  // The packet says "not used" while the model keeps "used", hence the negation. This must run
  // before the check below, which reads back the value just written; in the other order the list
  // would be accepted or dropped by the setting of an earlier answer.
  mileage.SetUseMileageSystem(!p.mileage_not_used);
  if (mileage.UseMileageSystem())
    mileage.UpdateMiilagePointShopData(p.is_mileageshop_reset, p.mileage_shop_list);
}

// Works in three steps once a draw is known to have happened: count it on its gacha record, mark a
// shop product sold out if one was bought with it, then apply the rewards. The early return skips
// all three.
void G2C_GachaShopAckHandler(G2C_GachaShopAck& p) {
  // Under maintenance, or without goods, nothing was drawn.
  if (p.maintenance || !p.gacha_product_list) return;
  PlayerGachaShopData& gacha = PlayerGachaShopData::Instance();
  // The free branch comes first, so a word with both HasCooltime and LimitedCount updates the free
  // record only. With none of the three flags, as in a plain paid draw, no counter is touched, but
  // the steps below still run.
  if (Has(p.flags, eGachaShopFlag::IsFree) || Has(p.flags, eGachaShopFlag::HasCooltime)) {
    gacha.UpdateFreeGacha(p.gacha_type, p.update_count, p.update_last_time);
  } else if (Has(p.flags, eGachaShopFlag::LimitedCount)) {
    gacha.UpdateLimitedGacha(p.gacha_type, p.update_count, p.update_last_time);
  }
  // bought refers to the optional itself, and the condition tests whether it holds a value; the
  // block is skipped when the draw was not paid through a shop product.
  if (const auto& bought = p.item_shop_product_purchase_data) {
    PlayerShopData::Instance().SetSoldout(bought->result, bought->shop_type, bought->tbl_shop_idn,
                                          bought->product_idx, bought->update_buy_data);
  }
  // Runs with or without a reward: an empty delta arrives as a null pointer, whereas the purchase
  // and ad handlers skip the call instead.
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

// Registered for G2C_ServerRewardListGetAck, so the packet and handler names differ. Each entry is
// stored under its reward type and value; a missing list changes nothing.
void G2C_GachaRewardListGetAckHandler(G2C_ServerRewardListGetAck& p) {
  if (!p.reward_data_info_list) return;
  for (const CS_ServerRewardDataInfo& info : *p.reward_data_info_list) {
    PlayerData::Instance().UpdateServerReward(info.reward_type, info.reward_value,
                                              info.reward_list);
  }
}

void G2C_GachaProductDetailGetAckHandler(G2C_GachaProductDetailGetAck& p) {
  // The detail type decides which model owns the answer, and other types are ignored. The two
  // calls take gacha_type and is_reset in opposite order, so arguments can't be copied from one
  // case to the other.
  switch (p.detail_type) {
    case eGachaProductDetailType::GachaShop:
      PlayerGachaShopData::Instance().UpdateGachaProductDetail(p.gacha_type, p.is_reset,
                                                               p.detail_data);
      break;
    case eGachaProductDetailType::CardPieceExtraction:
      PlayerCardData::Instance().UpdateCardPieceExtractionProductDetail(p.is_reset, p.gacha_type,
                                                                        p.detail_data);
      break;
    default:
      break;
  }
}

// Shared by the gem store and purchase answers. Objects are passed on one at a time in list order,
// and a missing list is a no-op.
void UpdateUEventObjects(const std::optional<std::vector<CS_UEventObjectPlayerData>>& list) {
  if (!list) return;
  for (const CS_UEventObjectPlayerData& object : *list)
    PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(object);
}

void G2C_GemStoreGetAckHandler(G2C_GemStoreGetAck& p) {
  PlayerPackageData& packages = PlayerPackageData::Instance();
  // The two reset flags are independent: an answer may renew the products, the event data, both or
  // neither. Lists that come without their flag are not passed on.
  if (Has(p.gemstore_flags, eGemStoreFlag::IsReset)) {
    packages.UpdateGemStoreList(p.gemstore_flags, p.product_list, p.ad_product_list);
  }
  if (Has(p.gemstore_flags, eGemStoreFlag::IsEventDataReset))
    packages.UpdateGemStoreEventList(p.event_data_list);
  UpdateUEventObjects(p.update_uevent_player_object_list);
}

void G2C_InAppPurchaseAckHandler(G2C_InAppPurchaseAck& p) {
  PlayerData& account = PlayerData::Instance();
  // Only a delivered or restored purchase carries the gem count; a failure's field is no count.
  if (p.result == eInAppPurchaseResult::Success ||
      p.result == eInAppPurchaseResult::RestroreSuccess) {
    account.UpdatePoint(ePOINT_TYPE::Gem, p.update_gem);
  }
  if (p.reward_apply_data) account.ApplyReward(*p.reward_apply_data);
  // Assigned only when present, so an answer without web views keeps the earlier list.
  if (p.webview_data_list) PlayerNoticeData::Instance().mWebViewDataList = p.webview_data_list;
  PlayerPackageData& packages = PlayerPackageData::Instance();
  if (p.package_info_list) {
    for (const CS_IAPPackageInfoData& info : *p.package_info_list) packages.UpdatePackageInfo(info);
  }
  UpdateUEventObjects(p.update_uevent_player_object_list);
  if (p.dcpass_purchased_list) {
    for (const CS_DCPassData& pass : *p.dcpass_purchased_list) packages.AddDCPass(pass);
  }
  // Written for every result, failures included, so each answer must carry the current total; a
  // default packet sets it to 0.
  account.PaymentTotal = p.payment_total;
  NetworkShellPort& shell = NetworkShellPort::Get();
  if (shell.CurrentPageName() == "PAGE_Main") shell.CheckEventShortcutIcon();
  // The post is counted before the icons are refreshed, so the refresh already finds it. The count
  // grows by one per answer.
  if (p.is_new_post) {
    PlayerPostData::Instance().AddNewPostCount();
    shell.IconAlarmAllUpdate();
  }
}

// The answer's content is not read. It only raises a flag that the package name list has to be
// renewed.
void G2C_PackagePurchaseCheckAckHandler(G2C_PackagePurchaseCheckAck&) {
  PlayerPackageData::Instance().NeedUpdatePackageNameList = true;
}

void G2C_PackageInfoGetAckHandler(G2C_PackageInfoGetAck& p) {
  // MissingRecord logs a warning that names the absent field. The handler then ends normally, so
  // the answer still goes on to its listeners.
  if (!p.package_info) return handler_shape::MissingRecord("G2C_PackageInfoGetAck", "package_info");
  PlayerPackageData::Instance().UpdatePackageInfo(*p.package_info);
}

void G2C_PackageRewardTakeAckHandler(G2C_PackageRewardTakeAck& p) {
  // A reward the server sent before counts as taken too.
  if (p.result == eInAppPurchaseResult::Success ||
      p.result == eInAppPurchaseResult::AlreadySendedReward) {
    PlayerPackageData::Instance().UpdatePackageRewardTaked(p.package_idn, p.reward_idx);
  }
}

void G2C_InAppPackagePageInfoListGetAckHandler(G2C_InAppPackagePageInfoListGetAck& p) {
  PlayerPackageData::Instance().UpdateAllPackagePage(p.package_flag, p.currency,
                                                     p.package_page_info_data_list);
}

void G2C_InAppPackagePageInfoRelayDataGetAckHandler(G2C_InAppPackagePageInfoRelayDataGetAck& p) {
  PlayerPackageData& packages = PlayerPackageData::Instance();
  packages.UpdatePackagePage(p.purchased_package_idn, p.purchased_package,
                             p.package_page_info_data_list);
  packages.UpdatePackageNameList(p.package_name_list);
}

void G2C_PurchaseAllowCheckAckHandler(G2C_PurchaseAllowCheckAck& p) {
  if (p.exist_dcpass_data) PlayerPackageData::Instance().AddDCPass(*p.exist_dcpass_data);
}

// Has no result check of its own because its row is registered with O::Result, which keeps failed
// answers away from this function. Changing that row would let a refused ad pay out its reward.
void G2C_AdRewardExecuteAckHandler(G2C_AdRewardExecuteAck& p) {
  if (p.reward_apply_data) PlayerData::Instance().ApplyReward(*p.reward_apply_data);
  if (p.update_user_data) PlayerAdRewardData::Instance().UpdateUserData(*p.update_user_data);
  if (p.action_list) PlayerAdRewardData::Instance().DoAction(p.action_list);
}

void G2C_MembershipPackageInfoGetAckHandler(G2C_MembershipPackageInfoGetAck& p) {
  PlayerMembershipData::Instance().UpdateMembershipPackageInfo(p);
}

void G2C_IAPSubscriptionMembershipConsumedAckHandler(G2C_IAPSubscriptionMembershipConsumedAck& p) {
  PlayerMembershipData& membership = PlayerMembershipData::Instance();
  membership.set_mPlayerData(p.membership_player_data);
  membership.UpdateMembershipDailyDatas(p.update_membership_daily_list);
}

}  // namespace

// Binds each packet type to one row. A row written {} names no update function, so its answer
// changes no player data through the handlers above.
void Network::RegisterShopHandlers(GameServer& game) {
  using O = HandlerOutcome;
  AddRowHandler<G2C_PointAutoChargeAck>(game, {});
  AddRowHandler<G2C_SPChargeByGemAck>(game, {.update = G2C_SPChargeByGemAckHandler});
  // Has an outcome check but no update: an error code other than None is shown as a toast, and the
  // answer is forwarded either way.
  AddRowHandler<G2C_GoldChargeByGemAck>(game, {.outcome = O::ErrorCode});
  AddRowHandler<G2C_BlueGemChargeByGemAck>(game, {});
  // Never forwarded, so listeners can't learn of a point push through this packet; they have to
  // read the changed point from the player data.
  AddRowHandler<G2C_PointUpdateNotify>(
      game, {.update = G2C_PointUpdateNotifyHandler, .forward = HandlerForward::Never});
  AddRowHandler<G2C_PointChargeConfigGetAck>(game, {.update = G2C_PointChargeConfigGetAckHandler});
  AddRowHandler<G2C_GachaShopInfoGetAck>(game, {.update = G2C_GachaShopInfoGetAckHandler});
  AddRowHandler<G2C_GachaShopAck>(game, {.update = G2C_GachaShopAckHandler});
  AddRowHandler<G2C_ServerRewardListGetAck>(game, {.update = G2C_GachaRewardListGetAckHandler});
  AddRowHandler<G2C_GachaProductDetailGetAck>(game,
                                              {.update = G2C_GachaProductDetailGetAckHandler});
  AddRowHandler<G2C_GemStoreGetAck>(game, {.update = G2C_GemStoreGetAckHandler});
  AddRowHandler<G2C_GemStoreFriendGetAck>(game, {});
  // No outcome is named here, so the handler also runs for failed purchases and must test the
  // result itself before it writes the gems. The package reward row below works the same way.
  AddRowHandler<G2C_InAppPurchaseAck>(game, {.update = G2C_InAppPurchaseAckHandler});
  AddRowHandler<G2C_PackagePurchaseCheckAck>(game, {.update = G2C_PackagePurchaseCheckAckHandler});
  AddRowHandler<G2C_PackageInfoGetAck>(game, {.update = G2C_PackageInfoGetAckHandler});
  AddRowHandler<G2C_PackageRewardTakeAck>(game, {.update = G2C_PackageRewardTakeAckHandler});
  AddRowHandler<G2C_InAppPackagePageInfoListGetAck>(
      game, {.update = G2C_InAppPackagePageInfoListGetAckHandler});
  AddRowHandler<G2C_InAppPackagePageInfoRelayDataGetAck>(
      game, {.update = G2C_InAppPackagePageInfoRelayDataGetAckHandler});
  AddRowHandler<G2C_PurchaseAllowCheckAck>(game, {.update = G2C_PurchaseAllowCheckAckHandler});
  AddRowHandler<G2C_X7PurchasePrepareAck>(game, {});
  AddRowHandler<G2C_AdRewardPrepareAck>(game, {});
  AddRowHandler<G2C_AdRewardExecuteAck>(
      game, {.update = G2C_AdRewardExecuteAckHandler, .outcome = O::Result});
  AddRowHandler<G2C_MembershipPackageInfoGetAck>(
      game, {.update = G2C_MembershipPackageInfoGetAckHandler});
  AddRowHandler<G2C_IAPSubscriptionMembershipConsumedAck>(
      game, {.update = G2C_IAPSubscriptionMembershipConsumedAckHandler});
}
