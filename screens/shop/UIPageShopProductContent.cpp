/*
 * Fills one shop tile from one of three sources and turns a tap on it into the matching action.
 * Each Setup method starts with ClearContents, stores a copy of its source in one of three
 * optionals, draws it and ends in CommonEnd, which works out the membership notice and the lock
 * state. OnClick later reads that stored state, so the optionals, the shop type and id, and
 * mLockState must agree with what was last drawn. Tiles are recycled, so a Setup method has to
 * hide what the previous product showed as well as show its own parts. Gold charges run through a
 * static method that needs no tile.
 */
#include "screens/shop/UIPageShopProductContent.h"

#include <cmath>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "data/GameCalculator.h"
#include "engine/ui/UITweener.h"
#include "kvl/data/Format.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerShopData.h"
#include "player/PlayerUiPort.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/POPUP_GachaShopPurchase.h"
#include "screens/gacha/UIPageGachaShopGoodsContent.h"
#include "ui/GachaScreensPort.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

namespace {

// Tolerates an unset reference, so the optional widgets such as the lock parts can be passed
// without a check at the call.
void Show(const engine::Ref<UIWidget>& widget, bool on) {
  if (widget) widget->gameObject().SetActive(on);
}

// A reward counts as a point when RewardToPoint maps it to something other than None; SetupProduct
// uses this to put the amount in the title.
bool IsPointReward(eREWARD_TYPE type) {
  return PlayerData::RewardToPoint(type) != ePOINT_TYPE::None;
}

}  // namespace

std::string UIPageShopProductContent::DiscountPrefix(
    const std::optional<std::vector<CS_ShopAddedData>>& added, std::string_view prefix_key) {
  std::string prefix;
  if (!added) return prefix;
  for (const CS_ShopAddedData& data : *added) {
    if (data.add_type == eShopAddType::HasDiscount) {
      // The fraction is cut, not rounded, so a value of 12.9 is passed to the text as 12. The loop
      // runs on after a match, which is why a later discount entry replaces an earlier one.
      prefix = GlobalData::GetLocalizeText(prefix_key, static_cast<int>(std::trunc(data.value)));
    }
  }
  return prefix;
}

// The point type does not affect the text. show_icon is an output that tells SetPrice whether a
// currency icon belongs beside it: a price of 0 or less gives the free text, no icon and no
// discount prefix.
std::string UIPageShopProductContent::PriceText(
    ePOINT_TYPE, int32_t price, const std::optional<std::vector<CS_ShopAddedData>>& added,
    bool& show_icon) {
  show_icon = price > 0;
  if (price <= 0) return GlobalData::GetLocalizeText("PAGE_Shop_FreePurchase");
  return DiscountPrefix(added) + KVL::Format("{0:N0}", price);
}

// Both callbacks are kept for the life of the tile and survive ClearContents, so a recycled tile
// needs only a new Setup call, not another Init.
void UIPageShopProductContent::Init(ClickCallback click, UnlockCallback unlock) {
  mClickCallback = std::move(click);
  mOnUnlockCallback = std::move(unlock);
  m_GachaProductContent->Init(nullptr);
  m_ValueWithName = false;
  SetupBlock(false);
  UIRewardListItem::Init(nullptr, nullptr, false);
}

// The overlay's alpha is itself the stored state: IsBlocked reports true for an alpha above 0, so
// fading this widget elsewhere would change that answer.
void UIPageShopProductContent::SetupBlock(bool on) {
  if (m_Block) m_Block->set_alpha(on ? 0.6f : 0.0f);
}

// Dropping the click callback also releases whatever it captured. The image and the gacha content
// are let go before the base class is shut down.
void UIPageShopProductContent::UnInit() {
  ClearContents();
  m_ItemImage->UnSet();
  m_GachaProductContent->UnInit();
  mClickCallback = nullptr;
  UIRewardListItem::UnInit();
}

// Keeps at most one of the three sources set. OnClick tests them in a fixed order, so one left
// over from an earlier product could take the tap meant for the new one. The shop type and id are
// not reset here; each Setup method overwrites them.
void UIPageShopProductContent::ClearContents() {
  mProduct.reset();
  mGachaProduct.reset();
  mPointPriceProduct.reset();
  mPointProductTarget = ePOINT_TYPE::None;
}

void UIPageShopProductContent::SetPrice(ePOINT_TYPE point, int32_t price,
                                        const std::optional<std::vector<CS_ShopAddedData>>& added) {
  bool icon = false;
  m_Price->set_text(PriceText(point, price, added, icon));
  m_PriceIcon->gameObject().SetActive(icon);
  if (icon) m_PriceIcon->SetupPointIcon(point);
  // With an icon the number is right-aligned; the free text has no icon and is centred.
  m_Price->set_alignment(icon ? YarrowText::Alignment::Right : YarrowText::Alignment::Center);
}

// Draws an item-shop product, either as a gacha goods row or as a plain reward. The argument must
// not be the tile's own Product(), because ClearContents empties that before the copy is taken.
void UIPageShopProductContent::SetupProduct(eITEM_SHOP_TYPE shop_type, int32_t tbl_shop_idn,
                                            const CS_ItemShopProduct& product) {
  ClearContents();
  mProduct = product;
  mCurrentSelectedShopType = shop_type;
  mCurrentSelectedTblShopIdn = tbl_shop_idn;
  // Goods embedded in a product still belong to mProduct, and mGachaProduct stays empty. A tap
  // therefore goes to the click callback and GachaType() returns 0, unlike a tile filled by
  // SetupGachaProduct; that is also why no purchase handler is passed.
  if (product.gachashop_good) {
    Show(m_ItemBG, false);
    m_ItemImage->UnSet();
    Show(m_GachaBG, true);
    m_GachaProductContent->gameObject().SetActive(true);
    m_GachaProductContent->Setup(*product.gachashop_good, nullptr);
    m_ProductTitle->set_text(product.gachashop_good->gacha_name);
  } else {
    m_GachaProductContent->UnSet();
    m_GachaProductContent->gameObject().SetActive(false);
    Show(m_ItemBG, true);
    Show(m_GachaBG, false);
    Setup(product.product_type, product.product_value, product.count);
    // A product with its own picture replaces the reward icon, which is hidden after Setup so the
    // two do not overlap. Without one, any picture from the tile's last product is released.
    if (!product.icon_image_id.empty()) {
      const URLData::ImageURL image = URLData::GetUIImage("goods_" + product.icon_image_id);
      // An unchanged tag means the right picture is already set up, so refreshing the same product
      // does not load it again.
      if (m_ItemImage->ImageTag() != image.tag) {
        // A recycled tile lets go of its last product's image first: the loader keeps a set-up.
        m_ItemImage->UnSet();
        m_ItemImage->Setup(image.tag, image.url, image.path);
      }
      if (m_RewardIcon) m_RewardIcon->gameObject().SetActive(false);
    } else {
      m_ItemImage->UnSet();
    }
    // Only these two types have a detail view; OnShowDetailClicked handles the same pair, so a new
    // type has to be added in both places.
    const bool detail = product.product_type == eREWARD_TYPE::GiftBox ||
                        product.product_type == eREWARD_TYPE::CardIDN;
    Show(m_ShowDetailBtn, detail);
    // A card piece takes the name of its card: product_value is looked up as a CardIDN for both
    // types.
    if (product.product_type == eREWARD_TYPE::CardPieceIDN ||
        product.product_type == eREWARD_TYPE::CardIDN) {
      m_ProductTitle->set_text(
          GlobalData::GetRewardNameText(eREWARD_TYPE::CardIDN, false, product.product_value));
    } else if (IsPointReward(product.product_type)) {
      m_ProductTitle->set_text(
          GlobalData::GetRewardText(product.product_type, product.product_value, product.count));
      // The title already carries the amount for points, so the separate value label is blanked to
      // avoid showing it twice.
      if (m_RewardValue) m_RewardValue->set_text("");
    } else {
      m_ProductTitle->set_text(
          GlobalData::GetRewardNameText(product.product_type, false, product.product_value));
    }
  }
  SetPrice(product.price_point_type, product.price, product.shop_added_data_list);
  // Hidden first because a recycled tile may still show the last product's band. If several
  // HasSale entries exist, the last one sets the text.
  Show(m_EventBand, false);
  if (product.shop_added_data_list) {
    for (const CS_ShopAddedData& data : *product.shop_added_data_list) {
      if (data.add_type != eShopAddType::HasSale) continue;
      Show(m_EventBand, true);
      Show(m_EventBandTextFull, false);
      Show(m_EventBandSaleIcon, true);
      m_EventBandSalesText->set_text(
          GlobalData::GetLocalizeText("PAGE_Shop_EventBandSaleValue", data.value));
    }
  }
  // Success is passed as a neutral result, so here only the purchase counts or the product's own
  // flag can mark the tile sold out. The stamp appears without its animation, which suits a
  // redraw.
  CheckSoldout(eItemShopPurchaseResult::Success, product.buy_data, false);
  CommonEnd();
}

// Shows a gacha entry whose price and purchase belong to the embedded goods row. The tile's own
// price is blanked, and its sold-out stamp, sale band and progress bar are hidden. The handler is
// moved into that row, and OnClick reaches it through OnPurchaseClicked.
void UIPageShopProductContent::SetupGachaProduct(eITEM_SHOP_TYPE shop_type,
                                                 const CS_GachaShopGoods& goods,
                                                 GachaPurchase handler) {
  ClearContents();
  mGachaProduct = goods;
  mCurrentSelectedShopType = shop_type;
  mCurrentSelectedTblShopIdn = 0;
  Show(m_ItemBG, false);
  m_ItemImage->UnSet();
  Show(m_GachaBG, true);
  SetupEmpty();
  m_GachaProductContent->gameObject().SetActive(true);
  m_GachaProductContent->Setup(goods, std::move(handler));
  m_ProductTitle->set_text(goods.gacha_name);
  m_Price->set_text("");
  m_PriceIcon->gameObject().SetActive(false);
  Show(m_SoldOut, false);
  Show(m_EventBand, false);
  Show(m_ProgressRoot, false);
  CommonEnd();
}

// Shows an amount of points sold for another point. Gold is the target that has a reward type, a
// picture and a purchase path in OnClick; for other targets the reward type is None.
void UIPageShopProductContent::SetupPointProduct(eITEM_SHOP_TYPE shop_type, ePOINT_TYPE target,
                                                 const CS_PointChargePriceData& price) {
  ClearContents();
  mPointPriceProduct = price;
  mPointProductTarget = target;
  mCurrentSelectedShopType = shop_type;
  mCurrentSelectedTblShopIdn = 0;
  m_GachaProductContent->UnSet();
  m_GachaProductContent->gameObject().SetActive(false);
  Show(m_ItemBG, true);
  Show(m_GachaBG, false);
  Show(m_SoldOut, false);
  Show(m_EventBand, false);
  Show(m_ShowDetailBtn, false);
  Show(m_ProgressRoot, false);
  const eREWARD_TYPE reward = target == ePOINT_TYPE::Gold ? eREWARD_TYPE::Gold : eREWARD_TYPE::None;
  m_ProductTitle->set_text(GlobalData::GetRewardText(reward, 0, price.charge_count_per));
  Setup(reward, 0, price.charge_count_per);
  if (target == ePOINT_TYPE::Gold) {
    // Runs after Setup, so the goods picture stands in for the reward icon and the amount is shown
    // by the title alone.
    if (m_RewardIcon) m_RewardIcon->gameObject().SetActive(false);
    if (m_RewardValue) m_RewardValue->set_text("");
    const URLData::ImageURL image = URLData::GetUIImage(
        "goods_gold_" + (price.addition_data ? price.addition_data->icon_id : ""));
    if (m_ItemImage->ImageTag() != image.tag) {
      m_ItemImage->UnSet();
      m_ItemImage->Setup(image.tag, image.url, image.path);
    }
  }
  SetPrice(price.point_type, price.price, price.shop_added_data_list);
  CommonEnd();
}

// Can be called again after a purchase to update the tile in place. New buy data is written back
// into mProduct, so later readers of Product() see the current counts.
void UIPageShopProductContent::CheckSoldout(eItemShopPurchaseResult result,
                                            const std::optional<CS_ItemShopBuyData>& buy_data,
                                            bool animate) {
  bool soldOut = false;
  if (buy_data) {
    if (mProduct) mProduct->buy_data = buy_data;
    Show(m_ProgressRoot, true);
    const int32_t max = buy_data->buy_max;
    // The bar fills with purchases made while the text counts those left: with buy_max 5 and
    // buy_count 2 the bar stands at 0.4 and the text reads "3 / 5". A maximum of 0 gives an empty
    // bar and avoids the division.
    m_Progress->set_value(
        max > 0 ? static_cast<float>(buy_data->buy_count) / static_cast<float>(max) : 0.0f);
    m_ProgressForeground->set_activeIndex(1);
    m_ProgressIcon->set_activeIndex(1);
    m_ProgressText->set_text(KVL::Format("{0} / {1}", max - buy_data->buy_count, max));
    m_ProgressIconTween->ResetToBeginning();
    m_ProgressIconTween->set_enabled(false);
    soldOut = buy_data->buy_count == max;
  }
  // Consulted only when the counts did not settle it. Either the purchase answer or the flag kept
  // on the product is enough.
  if (!soldOut) {
    soldOut = result == eItemShopPurchaseResult::ProductAlreadySoldout ||
              (mProduct && mProduct->is_sold_out);
  }
  Show(m_SoldOut, soldOut);
  if (!soldOut) return;
  // Remembered on the tile's copy, so a later call for the same product stays sold out even with a
  // different result or no buy data.
  if (mProduct) mProduct->is_sold_out = true;
  if (animate) {
    m_SoldOutCircle->set_alpha(0.0f);
    // The circle starts invisible and the tween plays the stamp in. Without a tween nothing would
    // bring it back, so it is made visible at once.
    if (auto* stamp = m_SoldOutCircle->gameObject().GetComponent<UITweener>()) {
      stamp->ResetToBeginning();
      stamp->PlayForward();
    } else {
      m_SoldOutCircle->set_alpha(1.0f);
    }
  } else {
    m_SoldOutCircle->set_alpha(1.0f);
  }
}

// The comparison is for an exact match, not for a rank: in the MembershipSilver shop a player
// whose flag is 2 still gets 1 back. Shops of other types need nothing and return 0 before the
// player's membership is read.
int UIPageShopProductContent::MissingMembershipFlag() const {
  int flag = 0;
  if (mCurrentSelectedShopType == eITEM_SHOP_TYPE::MembershipSilver) flag = 1;
  if (mCurrentSelectedShopType == eITEM_SHOP_TYPE::MembershipGold) flag = 2;
  if (flag == 0) return 0;
  const eMembershipType current =
      PlayerMembershipData::Instance().GetCurrentMembershipType(eMembershipGroup::Membership);
  return PlayerMembershipData::Type2Flag(current) == flag ? 0 : flag;
}

// Must run last in each Setup method, because it reads mProduct and the selected shop type and id.
// OnClick relies on the mLockState left here.
void UIPageShopProductContent::CommonEnd() {
  const int missing = MissingMembershipFlag();
  Show(m_MembershipInfoRoot, missing != 0);
  if (missing != 0) {
    m_MembershipInfoTxt->set_text(GlobalData::GetLocalizeText(
        "PAGE_Shop_EanblePurchaseMembership",
        PlayerMembershipData::GetMembershipName(static_cast<eMembershipType>(missing), false)));
  }
  // Reset before the early return, so a tile without lock widgets, or one that was locked for its
  // last product, ends up unlocked.
  mLockState = eProductLockState::UnLock;
  if (!m_LockRoot) return;
  const CS_ItemShopLockSlotData* lock =
      mProduct ? PlayerShopData::Instance().GetLockData(mCurrentSelectedShopType,
                                                        mCurrentSelectedTblShopIdn)
               : nullptr;
  // Slots unlock one at a time from the first locked index. If begin_lock_product_idx is 6,
  // product 5 is open, 6 can be unlocked and 7 is locked. A non-null lock implies that mProduct is
  // set, since the lookup above is made only then, so the dereference is valid.
  if (lock == nullptr || mProduct->product_idx < lock->begin_lock_product_idx) {
    Show(m_LockRoot, false);
    return;
  }
  Show(m_LockRoot, true);
  const bool first = mProduct->product_idx == lock->begin_lock_product_idx;
  mLockState = first ? eProductLockState::EnableToUnLock : eProductLockState::Locked;
  Show(m_UnLockEanble, first);
  if (first) {
    m_UnLockPriceIcon->SetupRewardIcon(&lock->unlcok_req_reward_data);
    m_UnLockPrice->set_text(KVL::Format("{0:N0}", lock->unlcok_req_reward_data.reward_count));
  }
  m_LockButton->set_activeIndex(first ? 1 : 0);
  if (auto* sprite = m_LockButton->gameObject().GetComponent<UISprite>()) {
    sprite->set_color(first ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1));
  }
  Show(m_LockedIcon, !first);
}

// The order of the tests is the priority: lock state, then membership, then the kind of product.
// Neither the sold-out stamp nor the block overlay stops a tap here; the click callback receives
// the tile and can ask IsSoldOut and IsBlocked itself.
void UIPageShopProductContent::OnClick() {
  SoundPort& sound = SoundPort::Get();
  if (mLockState == eProductLockState::EnableToUnLock) {
    sound.PlayOneShot("UI_Button_A");
    // The lock data is looked up again rather than kept from CommonEnd, so a lock that has gone
    // since the tile was drawn ends the tap quietly.
    const CS_ItemShopLockSlotData* lock = PlayerShopData::Instance().GetLockData(
        mCurrentSelectedShopType, mCurrentSelectedTblShopIdn);
    if (lock == nullptr || !mProduct) return;
    // Copies are taken because the answers arrive later, when the tile may hold another product.
    // The lambdas capture no pointer to the tile for the same reason.
    const CS_RewardData cost = lock->unlcok_req_reward_data;
    const CS_ItemShopProduct product = *mProduct;
    UnlockCallback unlock = mOnUnlockCallback;
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("PAGE_Shop_ConfirmUnLockMessage"),
                                  &cost, [cost, product, unlock](int button, const ValueArray&) {
                                    if (button != 1) return;
                                    // Two confirmations have to pass: button 1 in the popup, then
                                    // answer 1 from the check that the player can pay. Only then
                                    // is the unlock callback run.
                                    PlayerData::Instance().CheckEnoughReward(
                                        cost,
                                        [product, unlock](int answer) {
                                          if (answer == 1 && unlock) unlock(product);
                                        },
                                        ePointMixDisableContents::ShopPurchase, false);
                                  });
    return;
  }
  if (mLockState == eProductLockState::Locked) {
    sound.PlayOneShot("UI_Button_A");
    return;
  }
  if (const int missing = MissingMembershipFlag(); missing != 0) {
    sound.PlayOneShot("UI_Button_A");
    PlayerMembershipData::Instance().OpenPopupMessageJoinMembership(missing);
    return;
  }
  if (mProduct) {
    sound.PlayOneShot("UI_Button_A");
    if (mClickCallback) mClickCallback(*this);
    return;
  }
  if (mGachaProduct) {
    // No sound is played by the tile in this branch; the tap is handed over whole to the goods
    // row.
    m_GachaProductContent->OnPurchaseClicked();
    return;
  }
  if (mPointPriceProduct) {
    sound.PlayOneShot("UI_Button_A");
    if (mPointProductTarget == ePOINT_TYPE::Gold) ChargeGold();
  }
}

// Requires mPointPriceProduct to be set; OnClick checks that before calling.
void UIPageShopProductContent::ChargeGold() {
  ChargeGoldPrice(*mPointPriceProduct, nullptr);
}

// Asks for confirmation, sends the request and books the answer. Being static, it works on a copy
// of the price and can be used by screens that have no tile.
void UIPageShopProductContent::ChargeGoldPrice(const CS_PointChargePriceData& price,
                                               std::function<void()> granted,
                                               std::string_view prefix_key) {
  PlayerMembershipData& membership = PlayerMembershipData::Instance();
  const CS_MembershipBuffInfo* buff =
      membership.GetMembershipBuff(eMembershipBuffType::GoldChargeBonusByBlueGem);
  eMembershipType applying = eMembershipType::None;
  int flags = 0;
  // The buff must exist and also be available to this player. AvailableBuff fills in applying,
  // which then picks the rate, the title and the flag passed to the popup.
  const bool useMembership =
      buff != nullptr &&
      membership.AvailableBuff(eMembershipBuffType::GoldChargeBonusByBlueGem, applying, flags);
  int32_t amount = price.charge_count_per;
  std::string title;
  float rate = 0.0f;
  if (useMembership) {
    if (buff->membership_data_list) {
      for (const auto& data : *buff->membership_data_list) {
        // The rate stays 0 if no entry matches the membership that applies.
        if (data.membership_type == applying) rate = data.buff_value;
      }
    }
    amount = GameCalculator::CalcMembershipBonus(price.charge_count_per, rate);
    title = GlobalData::GetLocalizeText("Membership_BonusAppliedMembership",
                                        PlayerMembershipData::GetMembershipName(applying, false));
  } else if (buff != nullptr) {
    // The buff exists but does not apply, so the title carries the message about what it needs,
    // and the amount stays at the base value.
    title = PlayerMembershipData::GetMembershipBuffNeedMessage(buff).value_or("");
  }
  std::string text = GlobalData::GetRewardText(eREWARD_TYPE::Gold, 0, amount);
  if (useMembership) {
    text += KVL::Format(" [sub]{0}[/sub]",
                        UIColor::GetColorizePreSetString(KVL::Format("(+{0:P0})", rate),
                                                         UIColor::eCOLOR_PRE_SET::GreenGra));
  }
  const std::string icon =
      "goods_gold_" + (price.addition_data ? price.addition_data->icon_id : "");
  const int32_t priceIndex = price.addition_data ? price.addition_data->price_index : 0;
  POPUP_GachaShopPurchase::OpenPopupReward(
      eREWARD_TYPE::Gold, text, icon, price.point_type, price.price,
      DiscountPrefix(price.shop_added_data_list, prefix_key),
      useMembership
          ? static_cast<eClientMembershipTypeFlag>(PlayerMembershipData::Type2Flag(applying))
          : eClientMembershipTypeFlag::None,
      title, [price, priceIndex, useMembership, granted](int button, const ValueArray&) {
        if (button != 1) return;
        C2G_GoldChargeByGem request;
        request.price_type = price.point_type;
        request.multiply = 1;
        request.price_idx = priceIndex;
        request.use_membership = useMembership;
        gacha_shell::LockInput();
        // Input is locked before sending and released on both ways out: first thing in the answer
        // handler, before the error check, or below when the send itself fails. A new early return
        // must keep that pairing or the screen stays locked.
        const bool sent = PlayerNetwork::SendAwaited<C2G_GoldChargeByGem, G2C_GoldChargeByGemAck>(
            request, [granted](const G2C_GoldChargeByGemAck& ack) {
              gacha_shell::UnlockInput();
              if (ack.error_code != eCommonError::None) return;
              // Runs before this handler updates PlayerData, so a callback that reads the gold
              // balance here does not yet see the update made below.
              if (granted) granted();
              SoundPort::Get().PlayOneShot("UI_GoldGet");
              PlayerData& player = PlayerData::Instance();
              if (ack.apply_reward_data) player.ApplyReward(*ack.apply_reward_data);
              // update_gold feeds the player's gold balance, while get_gold is the amount shown in
              // the reward popup. Both come from the answer, not from the amount worked out for
              // the confirmation.
              player.UpdatePoint(ePOINT_TYPE::Gold, ack.update_gold);
              CS_RewardData gold;
              gold.reward_type = eREWARD_TYPE::Gold;
              gold.reward_count = ack.get_gold;
              PlayerUiPort::Get().OpenRewardPopup({gold}, eREWARD_EFFECT_ID::UI_GetItem, nullptr);
            });
        if (!sent) gacha_shell::UnlockInput();
      });
}

// Plain products open a view by type, and types without one do nothing. Gacha entries, whether set
// directly or embedded in a product, pass the request to the goods row.
void UIPageShopProductContent::OnShowDetailClicked() {
  if (mProduct && !mProduct->gachashop_good) {
    if (mProduct->product_type == eREWARD_TYPE::GiftBox) {
      GachaScreensPort::Get().OpenGachaRewardList(
          eREWARD_TYPE::GiftBox, mProduct->product_value,
          GlobalData::GetRewardNameText(eREWARD_TYPE::GiftBox, false, mProduct->product_value),
          nullptr, "");
      return;
    }
    if (mProduct->product_type == eREWARD_TYPE::CardIDN) {
      SoundPort::Get().PlayOneShot("UI_Button_B");
      POPUP_CardBookDetail::OpenPopup(mProduct->product_value, false, nullptr, nullptr);
      return;
    }
    return;
  }
  if (mGachaProduct || (mProduct && mProduct->gachashop_good))
    m_GachaProductContent->OnShowGachaListClicked();
}
