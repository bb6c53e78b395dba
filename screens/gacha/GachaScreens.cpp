/*
 * Connects the gacha popups to the code that asks for them: one function registers every gacha
 * template, GachaPlayerUi opens the purchase and result popups for the player models, and
 * GachaPopups forwards to the detail and reward list popups. The templates must be registered
 * before any of these popups is opened. The bool results tell the caller whether the popup was
 * requested, and the player's choice arrives later through the callback.
 */
#include "screens/gacha/GachaScreens.h"

#include <utility>

#include "engine/core/Ref.h"
#include "net/messages/ShopMessages.h"
#include "screens/gacha/PAGE_GachaShop.h"
#include "screens/gacha/POPUP_GachaProductDetail.h"
#include "screens/gacha/POPUP_GachaRewardList.h"
#include "screens/gacha/POPUP_GachaShopCardResult.h"
#include "screens/gacha/POPUP_GachaShopCardResultNew.h"
#include "screens/gacha/POPUP_GachaShopItemResult.h"
#include "screens/gacha/POPUP_GachaShopPurchase.h"
#include "screens/gacha/POPUP_PurchaseMileageProduct.h"
#include "ui/PopupManager.h"

void RegisterGachaTemplates() {
  RegisterPAGE_GachaShopTemplate();
  RegisterPOPUP_GachaShopPurchaseTemplate();
  RegisterPOPUP_GachaProductDetailTemplate();
  RegisterPOPUP_GachaRewardListTemplate();
  RegisterPOPUP_PurchaseMileageProductTemplate();
  RegisterPOPUP_GachaShopCardResultTemplate();
  RegisterPOPUP_GachaShopCardResultNewTemplate();
  RegisterPOPUP_GachaShopItemResultTemplate();
}

bool GachaPlayerUi::OpenGachaShopPurchase(const CS_GachaShopGoods& goods, int32_t price,
                                          ButtonCallback answer) {
  // On false nothing was opened and the answer callback is never called, so the caller must finish
  // the purchase flow itself.
  if (PopupManager::Instance() == nullptr) return false;
  POPUP_GachaShopPurchase::OpenPopup(goods, price, "",
                                     [answer = std::move(answer)](int button, const ValueArray&) {
                                       // The popup's extra values are dropped and only the button
                                       // number is passed on; an empty callback is allowed.
                                       if (answer) answer(button);
                                     });
  return true;
}

bool GachaPlayerUi::OpenGachaResult(GachaResultPopup kind, const G2C_GachaShopAck& ack,
                                    const CS_GachaShopGoods* goods, ePOINT_TYPE point,
                                    ButtonCallback answer) {
  // Checked before the page is locked, so a refusal leaves the buttons usable and the callback
  // uncalled.
  if (PopupManager::Instance() == nullptr || !ack.gacha_product_list) return false;
  // The draw may be made while no gacha shop page is current, hence the test before locking.
  engine::Ref<PAGE_GachaShop> page(PAGE_GachaShop::Current());
  if (page) page->IsButtonLock = true;
  // The page is held by Ref and tested again, because it may have gone while the popup was open.
  // It is unlocked before the answer runs, so an answer that opens another result can lock it
  // again without this callback undoing that.
  delegatePopupCallback closed = [page, answer = std::move(answer)](int button, const ValueArray&) {
    if (page) page->IsButtonLock = false;
    if (answer) answer(button);
  };
  const std::vector<CS_GachaProductReward>& products = *ack.gacha_product_list;
  switch (kind) {
    // This kind takes the point type and neither goods nor flags; the other two take goods and
    // flags but no point type.
    case GachaResultPopup::CardNew:
      POPUP_GachaShopCardResultNew::OpenPopup(
          products, ack.reward_apply_data, ack.bonus_reward_show_list, ack.continue_gacha_discount,
          point, std::move(closed));
      break;
    case GachaResultPopup::Card:
      // The goods pointer is passed on unchecked, null included.
      POPUP_GachaShopCardResult::OpenPopup(goods, products, ack.reward_apply_data,
                                           ack.bonus_reward_show_list, ack.continue_gacha_discount,
                                           ack.flags, std::move(closed));
      break;
    case GachaResultPopup::Item:
      POPUP_GachaShopItemResult::OpenPopup(goods, products, ack.reward_apply_data,
                                           ack.bonus_reward_show_list, ack.continue_gacha_discount,
                                           ack.flags, std::move(closed));
      break;
  }
  return true;
}

// The texts and the callback are taken by value and moved on, while the detail data is passed by
// reference.
void GachaPopups::OpenGachaProductDetail(std::string title, std::string description,
                                         std::string chance_tooltip,
                                         const CS_GachaProductDetailData& detail,
                                         delegatePopupCallback closed) {
  POPUP_GachaProductDetail::Open(std::move(title), std::move(description),
                                 std::move(chance_tooltip), detail, std::move(closed));
}

void GachaPopups::OpenGachaRewardList(eREWARD_TYPE type, int32_t value, std::string title,
                                      delegatePopupCallback closed, std::string chance_tooltip) {
  POPUP_GachaRewardList::OpenPopup(type, value, std::move(title), std::move(closed),
                                   std::move(chance_tooltip));
}

// Differs from the plain reward list by the leading item type and has no chance tooltip to pass.
void GachaPopups::OpenGachaRewardListGameItem(eGameItemType item_type, eREWARD_TYPE type,
                                              int32_t value, std::string title,
                                              delegatePopupCallback closed) {
  POPUP_GachaRewardList::OpenPopupGameItem(item_type, type, value, std::move(title),
                                           std::move(closed));
}
