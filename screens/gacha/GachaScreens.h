#pragma once
// What the gacha screens give the rest of the client: their templates, the player model's gacha
// popups (the draw's confirmation and its result popups) and the popups other screens open.
#include <memory>

#include "player/PlayerUiForward.h"
#include "ui/GachaScreensPort.h"

// The templates of the gacha shop page and its popups, under their resource paths.
void RegisterGachaTemplates();

// The draw's confirmation opens POPUP_GachaShopPurchase and a draw answer its result popup (the
// card, the new card or the item popup the model chose); while one is open over the gacha shop
// page the page takes no new draw. Everything else goes to the port it wraps.
class GachaPlayerUi : public PlayerUiForward {
 public:
  using PlayerUiForward::PlayerUiForward;

  bool OpenGachaShopPurchase(const CS_GachaShopGoods& goods, int32_t price,
                             ButtonCallback answer) override;
  bool OpenGachaResult(GachaResultPopup kind, const G2C_GachaShopAck& ack,
                       const CS_GachaShopGoods* goods, ePOINT_TYPE point,
                       ButtonCallback answer) override;
};

class GachaPopups : public GachaScreensPort {
 public:
  void OpenGachaProductDetail(std::string title, std::string description,
                              std::string chance_tooltip, const CS_GachaProductDetailData& detail,
                              delegatePopupCallback closed) override;
  void OpenGachaRewardList(eREWARD_TYPE type, int32_t value, std::string title,
                           delegatePopupCallback closed, std::string chance_tooltip) override;
  void OpenGachaRewardListGameItem(eGameItemType item_type, eREWARD_TYPE type, int32_t value,
                                   std::string title, delegatePopupCallback closed) override;
};
