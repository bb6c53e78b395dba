#pragma once
// UIGachaShopCardRewardNew: a package slot of POPUP_GachaShopCardResultNew: the card under a card
// back chosen by the product's frame value ("img_cardBack_01", ...), its piece mark shown from the
// start; no mileage and no back effect.
#include "engine/ui/UISprite.h"
#include "screens/gacha/UIGachaShopCardRewardBase.h"

class UIGachaShopCardRewardNew : public UIGachaShopCardRewardBase {
  ENGINE_COMPONENT(UIGachaShopCardRewardNew, UIGachaShopCardRewardBase)

 public:
  static constexpr const char* SEAL_SPRITE_PREFIX = "img_cardBack_";

  engine::Ref<UISprite> m_SealSprite;
  ENGINE_REFS(m_SealSprite)

  void Init(GachaResultPopupBase& popup, const CS_GachaProductReward& product, bool piece_mark);

 protected:
  void ShowSeal() override { m_SealSprite->set_alpha(1.0f); }
  void HideSeal() override { m_SealSprite->set_alpha(0.0f); }
};
