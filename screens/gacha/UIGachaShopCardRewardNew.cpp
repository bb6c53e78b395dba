/*
 * Sets up a package card slot so that it starts sealed under the card back its product names.
 */
#include "screens/gacha/UIGachaShopCardRewardNew.h"

#include "kvl/data/Format.h"

void UIGachaShopCardRewardNew::Init(GachaResultPopupBase& popup,
                                    const CS_GachaProductReward& product, bool piece_mark) {
  InitCard(popup, product, piece_mark);
  m_CardPieceChanged->set_alpha(piece_mark ? 1.0f : 0.0f);
  // A frame value of 1 gives "img_cardBack_01".
  m_SealSprite->set_spriteName(
      KVL::Format("{0}{1:0#}", SEAL_SPRITE_PREFIX, static_cast<int>(product.special_frame_value)));
  m_SealSprite->set_alpha(1.0f);
  IsSeal = true;
}
