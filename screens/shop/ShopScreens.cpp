/*
 * Registers the shop's screen templates and opens the shop's popups for the player model. The
 * model calls ShopPlayerUi through the port interface, and each method there picks the popup and
 * fits the caller's callback to the popup's own form, which carries a button and a list of values.
 * The returned bool tells the caller whether a popup was opened.
 */
#include "screens/shop/ShopScreens.h"

#include <utility>

#include "net/messages/CS_ItemShopProduct.h"
#include "screens/shop/PAGE_InAppPackage.h"
#include "screens/shop/PAGE_Membership.h"
#include "screens/shop/PAGE_Shop.h"
#include "screens/shop/POPUP_GemConfirm.h"
#include "screens/shop/POPUP_GemGifts.h"
#include "screens/shop/POPUP_GemStore.h"
#include "screens/shop/POPUP_IAPPackage.h"
#include "screens/shop/POPUP_Package.h"
#include "screens/shop/POPUP_PurchaseBlueGem.h"
#include "screens/shop/POPUP_PurchaseGold.h"
#include "screens/shop/POPUP_PurchaseItem.h"
#include "screens/shop/POPUP_PurchaseSP.h"
#include "ui/PopupManager.h"

void RegisterShopTemplates() {
  RegisterPAGE_ShopTemplate();
  RegisterPAGE_InAppPackageTemplate();
  RegisterPAGE_MembershipTemplate();
  RegisterPOPUP_PurchaseItemTemplate();
  RegisterPOPUP_PurchaseSPTemplate();
  RegisterPOPUP_PurchaseGoldTemplate();
  RegisterPOPUP_PurchaseBlueGemTemplate();
  RegisterPOPUP_GemStoreTemplate();
  RegisterPOPUP_GemConfirmTemplate();
  RegisterPOPUP_GemPurchaseInformationTemplate();
  RegisterPOPUP_GemGiftsTemplate();
  RegisterPOPUP_IAPPackageTemplate();
  RegisterPOPUP_PackageTemplate();
}

namespace {

// Drops the button and the values, so closed runs whichever button ended the popup. An empty
// closed is allowed and does nothing.
delegatePopupCallback Then(PlayerUiPort::Closed closed) {
  return [closed = std::move(closed)](int, const ValueArray&) {
    if (closed) closed();
  };
}

}  // namespace

bool ShopPlayerUi::OpenPurchaseSP(Closed closed) {
  return POPUP_PurchaseSP::OpenPopup(Then(std::move(closed)));
}

bool ShopPlayerUi::OpenPurchaseGold(Closed closed) {
  // Without a multiplier the gold is sold on the gem store's gold page.
  return POPUP_PurchaseGold::OpenPopup(Then(std::move(closed)), [](delegatePopupCallback callback) {
    return POPUP_GemStore::OpenPopupForPoint(ePOINT_TYPE::Gold, std::move(callback));
  });
}

bool ShopPlayerUi::OpenIAPPackage(const std::vector<PackagePopupPairData>& queue,
                                  ButtonCallback answer) {
  // The caller learns the button number alone; the popup's values are not passed on.
  return POPUP_IAPPackage::Open(queue, [answer = std::move(answer)](int button, const ValueArray&) {
    if (answer) answer(button);
  });
}

bool ShopPlayerUi::OpenGemStore(bool gold_page, Closed closed) {
  return POPUP_GemStore::OpenPopupForPoint(gold_page ? ePOINT_TYPE::Gold : ePOINT_TYPE::Gem,
                                           Then(std::move(closed)));
}

bool ShopPlayerUi::OpenPurchaseItem(eITEM_SHOP_TYPE, int32_t, const CS_ItemShopProduct& product,
                                    ButtonCallback answer) {
  // The result of OpenPopup is not looked at below, so a missing popup manager is the one case
  // reported as false, and answer is then not called.
  if (PopupManager::Instance() == nullptr) return false;
  // The price and its point type come from the product itself, which is why the shop's type and
  // number are left unnamed above.
  POPUP_PurchaseItem::OpenPopup(
      product, product.price_point_type, product.price,
      [answer = std::move(answer)](int button, const ValueArray&) {
        if (answer) answer(button);
      },
      ValueArray{AnyValue(product.product_idx)});
  return true;
}
