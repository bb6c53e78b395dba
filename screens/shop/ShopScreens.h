#pragma once
// What the item shop screens give the rest of the client: their templates, and the player model's
// purchase popup of a shop product.
#include "player/PlayerUiForward.h"

// The templates of the item shop page and its popups, under their resource paths.
void RegisterShopTemplates();

// A shop product that is not a gacha draw opens POPUP_PurchaseItem, the stamina and gold top-ups
// and the gem store their popups; everything else goes to the port it wraps.
class ShopPlayerUi : public PlayerUiForward {
 public:
  using PlayerUiForward::PlayerUiForward;

  bool OpenPurchaseItem(eITEM_SHOP_TYPE shop_type, int32_t tbl_shop_idn,
                        const CS_ItemShopProduct& product, ButtonCallback answer) override;
  bool OpenPurchaseSP(Closed closed) override;
  bool OpenPurchaseGold(Closed closed) override;
  bool OpenGemStore(bool gold_page, Closed closed) override;
  bool OpenIAPPackage(const std::vector<PackagePopupPairData>& queue,
                      ButtonCallback answer) override;
};
