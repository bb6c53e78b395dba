// PlayerData: the shop's purchase road and the gacha draw steps.
#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "framework/core/Debug.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDialoguePort.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerShopData.h"
#include "player/PlayerUiPort.h"

namespace {

// A product is sold out by its flag or by its own count; a buy_max of 0 or less sets no limit.
// With buy_max 3, a buy_count of 2 still sells and 3 does not. Without buy_data only the flag
// decides.
bool IsSoldOut(const CS_ItemShopProduct& product) {
  if (product.is_sold_out) return true;
  return product.buy_data && product.buy_data->buy_max > 0 &&
         product.buy_data->buy_count >= product.buy_data->buy_max;
}

// OnDrawGachaAck applies this to each product: one reward of another type is enough to leave the
// card popups for the item popup.
bool IsCardReward(const CS_RewardData& reward) {
  return reward.reward_type == eREWARD_TYPE::CardGrade ||
         reward.reward_type == eREWARD_TYPE::CardIDN;
}

void RunIfSet(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

// After this an answer still unlocks the input and shows its popups or toasts, because the answer
// methods test a handler before calling it.
void PlayerData::ClearShopPurchaseCallback() {
  OnShopPlaySoldOutCallback = nullptr;
  OnShopRefreshCallback = nullptr;
  OnShopMileageRefreshCallback = nullptr;
  OnShopListRefreshCallback = nullptr;
  OnShopGachaAnswerCallback = nullptr;
}

// Returns the popup port's result, so true does not mean that anything was bought: the request
// goes out only when the player answers with button 1. A sold-out product returns false before any
// popup.
bool PlayerData::OnShopPurchaseGoods(eITEM_SHOP_TYPE shop_type, int32_t tbl_shop_idn,
                                     const CS_ItemShopProduct& product) {
  if (IsSoldOut(product)) return false;
  // Both tests are needed, since the branch dereferences gachashop_good.
  if (product.product_type_custom == eITEM_SHOP_PRODUCT_CUSTOM_TYPE::GachaShopConfigIDN &&
      product.gachashop_good) {
    // The identity travels through the confirmation into the draw request, which is how a draw
    // sold by a shop differs from a plain one. The two zeros mark a first draw, priced from the
    // goods.
    _P_ItemShopProductData identity;
    identity.shop_type = shop_type;
    identity.tbl_shop_idn = tbl_shop_idn;
    identity.product_idx = product.product_idx;
    return GachaPurchaseExecute(*product.gachashop_good, 0, 0, identity);
  }
  // The callback runs after this method has returned, so it captures the index by value and not
  // the product reference.
  const int32_t product_idx = product.product_idx;
  return PlayerUiPort::Get().OpenPurchaseItem(
      shop_type, tbl_shop_idn, product, [shop_type, tbl_shop_idn, product_idx](int button) {
        if (button != 1) return;
        C2G_ItemShopPurchase request;
        request.shop_type = shop_type;
        request.tbl_shop_idn = tbl_shop_idn;
        request.product_idx = product_idx;
        // This lock is paired with the UnlockInput at the top of OnItemShopPurchaseAck.
        PlayerUiPort::Get().LockInput();
        const bool sent = PlayerNetwork::SendAwaited<C2G_ItemShopPurchase, G2C_ItemShopPurchaseAck>(
            request, [](const G2C_ItemShopPurchaseAck& ack) {
              PlayerData::Instance().OnItemShopPurchaseAck(ack);
            });
        // Nothing will answer a request that never left: the input must not stay locked.
        if (!sent) PlayerUiPort::Get().UnlockInput();
      });
}

// Unlocks before looking at the result, so no branch can leave the input locked. Success and
// ProductAlreadySoldout both reach the sold-out handler, which tells them apart by ack.result.
void PlayerData::OnItemShopPurchaseAck(const G2C_ItemShopPurchaseAck& ack) {
  PlayerUiPort& ui = PlayerUiPort::Get();
  ui.UnlockInput();
  switch (ack.result) {
    case eItemShopPurchaseResult::Success:
      if (OnShopPlaySoldOutCallback) {
        OnShopPlaySoldOutCallback(ack.result, ack.shop_type, ack.tbl_shop_idn, ack.product_idx,
                                  ack.update_buy_data);
      }
      if (ack.reward_data_list && !ack.reward_data_list->empty()) {
        ui.StartTask(RealRewardProcess(*ack.reward_data_list, ack.apply_reward_data, false,
                                       eREWARD_EFFECT_ID::UI_GetItem, true));
      }
      return;
    case eItemShopPurchaseResult::ProductAlreadySoldout:
      if (OnShopPlaySoldOutCallback) {
        OnShopPlaySoldOutCallback(ack.result, ack.shop_type, ack.tbl_shop_idn, ack.product_idx,
                                  ack.update_buy_data);
      }
      PlayerShopData::ShowErrorMessage(ack.result, nullptr);
      return;
    default:
      // The cached shops are dropped before the refresh handler runs, so it cannot find the old
      // list. ShowErrorMessage decides whether and when this follow-up runs; for a message box
      // that is when the box closes.
      PlayerShopData::ShowErrorMessage(ack.result, [] {
        PlayerShopData::Instance().Clear();
        RunIfSet(PlayerData::Instance().OnShopRefreshCallback);
      });
      return;
  }
}

// Prices a draw and opens its confirmation; sending is left to DrawGacha. A continue_count of 1 or
// more marks a repeat at continue_price. For goods priced 10, count 0 asks 10, or 0 while a free
// draw is due, and count 10 with a continue price of 90 asks 90.
bool PlayerData::GachaPurchaseExecute(const CS_GachaShopGoods& goods, int32_t continue_count,
                                      int32_t continue_price,
                                      const std::optional<_P_ItemShopProductData>& shop_product) {
  int32_t price = continue_price;
  if (continue_count < 1)
    price = PlayerGachaShopData::Instance().IsFreeGachaNow(goods) ? 0 : goods.gacha_price;
  // The balance is checked here only while the guide is still needed. Outside the guide the popup
  // opens even if the points fall short.
  if (NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide) &&
      !IsEnoughPoint(goods.point_type, price, ePointMixDisableContents::GachaPurchase)) {
    PlayerDialoguePort::Get().CustomEvent("GachaAck");
    return false;
  }
  // The popup may outlive the caller's goods record (a shop refresh replaces it).
  return PlayerUiPort::Get().OpenGachaShopPurchase(
      goods, price, [goods, continue_count, shop_product](int button) {
        if (button == 1) PlayerData::Instance().DrawGacha(goods, continue_count, shop_product);
      });
}

// Returns whether the request left. On true the input stays locked until OnDrawGachaAck releases
// it.
bool PlayerData::DrawGacha(const CS_GachaShopGoods& goods, int32_t continue_count,
                           const std::optional<_P_ItemShopProductData>& shop_product) {
  C2G_GachaShop request;
  request.gacha_type = goods.gacha_type;
  // The guide's first draw is the tutorial's own; a shop product is always its real draw.
  if (!shop_product && NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide) &&
      GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide) == 1) {
    request.gacha_type = kDialogueGachaType;
  }
  request.continue_count = continue_count;
  request.item_shop_product_data = shop_product;
  PlayerUiPort::Get().LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_GachaShop, G2C_GachaShopAck>(
      request, [](const G2C_GachaShopAck& ack) { PlayerData::Instance().OnDrawGachaAck(ack); });
  if (!sent) PlayerUiPort::Get().UnlockInput();
  return sent;
}

// An absent product list is a refusal and ends early. A list that is present but empty still
// reaches the shop's handlers before its toast. Only an answer that gets as far as the result
// popup replaces currentDraw_.
void PlayerData::OnDrawGachaAck(const G2C_GachaShopAck& ack) {
  PlayerUiPort& ui = PlayerUiPort::Get();
  ui.UnlockInput();
  if (!ack.gacha_product_list) {
    if (ack.result == eGachaShopResult::NeedRefresh) {
      // The shop's goods changed under the player: the shop page asks for its list again.
      PlayerShopData::Instance().Clear();
      RunIfSet(OnShopRefreshCallback);
    } else {
      ui.ShowToast(GlobalData::GetLocalizeText("POPUP_GachaShopPurchase_ErrNotProduct"));
    }
    RunIfSet(OnShopMileageRefreshCallback);
    return;
  }
  // This also runs for maintenance and empty answers, so the handler may rely on the list being
  // present but not on it having an element.
  if (OnShopGachaAnswerCallback) OnShopGachaAnswerCallback(ack);
  if (ack.item_shop_product_purchase_data && OnShopPlaySoldOutCallback) {
    const _P_ItemShopProductPurchaseData& bought = *ack.item_shop_product_purchase_data;
    OnShopPlaySoldOutCallback(bought.result, bought.shop_type, bought.tbl_shop_idn,
                              bought.product_idx, bought.update_buy_data);
  }
  if (ack.maintenance) {
    ui.ShowToast(GlobalData::GetLocalizeText("PAGE_GachaShop_MaintenanceAlarmText"));
    return;
  }
  // Nothing drawn is nothing to show: a result popup would read product 0.
  if (ack.gacha_product_list->empty()) {
    Debug::LogWarning("gacha: a draw answer without products");
    ui.ShowToast(GlobalData::GetLocalizeText("POPUP_GachaShopPurchase_ErrNotProduct"));
    RunIfSet(OnShopMileageRefreshCallback);
    return;
  }
  // Built from the answer, not the request, so a continue uses the count and price the server
  // sent. It must be stored before FindDrawGoods, which reads currentDraw_.
  CurrentDraw draw;
  draw.gacha_type = ack.gacha_type;
  draw.continue_count = ack.continue_count;
  draw.continue_price = ack.continue_gacha_price;
  // The cast keeps only the identity part of the purchase record, which is what a continue sends
  // again.
  if (ack.item_shop_product_purchase_data)
    draw.shop_product =
        static_cast<const _P_ItemShopProductData&>(*ack.item_shop_product_purchase_data);
  currentDraw_ = draw;

  const CS_GachaShopGoods* goods = FindDrawGoods();
  // all_of is true for an empty range; the return above keeps an empty draw from passing as all
  // cards.
  const bool allCards =
      std::all_of(ack.gacha_product_list->begin(), ack.gacha_product_list->end(), IsCardReward);
  PlayerUiPort::GachaResultPopup kind = PlayerUiPort::GachaResultPopup::Item;
  if (allCards)
    kind = ack.result_ui_version == 1 ? PlayerUiPort::GachaResultPopup::CardNew
                                      : PlayerUiPort::GachaResultPopup::Card;
  // The goods may be gone by now. The popup opens all the same, with a null record and Gem as the
  // point type.
  const ePOINT_TYPE point = goods ? goods->point_type : ePOINT_TYPE::Gem;
  // Button 1 leads to a new confirmation, any other raises the close event. The mileage refresh
  // follows either way.
  ui.OpenGachaResult(kind, ack, goods, point, [](int button) {
    PlayerData& player = PlayerData::Instance();
    if (button == 1) {
      player.GachaPurchaseContinue();
    } else {
      PlayerDialoguePort::Get().CustomEvent("GachaResultClose");
    }
    RunIfSet(player.OnShopMileageRefreshCallback);
  });
}

// Looks the goods up afresh, as the shop data may have been replaced since the draw. The pointer
// leads into that data, so it must not be kept across an update. Null means no draw yet, or a shop
// or product that can no longer be found.
const CS_GachaShopGoods* PlayerData::FindDrawGoods() const {
  if (!currentDraw_) return nullptr;
  if (!currentDraw_->shop_product)
    return PlayerGachaShopData::Instance().GetGachaItem(currentDraw_->gacha_type);
  const _P_ItemShopProductData& identity = *currentDraw_->shop_product;
  const CS_ItemShop* shop =
      PlayerShopData::Instance().FindShop(identity.shop_type, identity.tbl_shop_idn);
  if (shop == nullptr) return nullptr;
  for (const CS_ItemShopProduct& product : shop->product_list) {
    if (product.product_idx == identity.product_idx && product.gachashop_good)
      return &*product.gachashop_good;
  }
  return nullptr;
}

bool PlayerData::GachaPurchaseContinue() {
  const CS_GachaShopGoods* goods = FindDrawGoods();
  if (goods == nullptr) {
    PlayerDialoguePort::Get().CustomEvent("GachaResultClose");
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("PAGE_GachaShop_MaintenanceAlarmText"));
    return false;
  }
  // Limited goods with no draws left end here without a popup or toast.
  if (goods->IsLimited() && PlayerGachaShopData::Instance().GetRemainLimitedGachaCount(
                                *goods, TolvTime::REAL_TIME()) <= 0) {
    return false;
  }
  // Copies: the draw may replace the record these point into.
  const CS_GachaShopGoods chosen = *goods;
  // currentDraw_ holds a value here, because FindDrawGoods returns null without one.
  const CurrentDraw draw = *currentDraw_;
  return GachaPurchaseExecute(chosen, draw.continue_count, draw.continue_price, draw.shop_product);
}
