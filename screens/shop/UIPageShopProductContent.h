#pragma once
// UIPageShopProductContent: one product tile of the item shop: an item-shop product (reward,
// price with its discount prefix, sale band, purchase limit, sold-out stamp, slot lock), a gacha
// goods entry (the gacha shop's goods row) or a gold price. A tap starts the purchase through the
// mode, asks to unlock the first locked slot, or offers the membership a membership shop needs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "net/messages/CS_ItemShopBuyData.h"
#include "net/messages/CS_ItemShopProduct.h"
#include "net/messages/CS_PointChargePriceData.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

class UIPageGachaShopGoodsContent;

enum class eProductLockState { UnLock = 0, EnableToUnLock = 1, Locked = 2 };

class UIPageShopProductContent : public UIRewardListItem {
  ENGINE_COMPONENT(UIPageShopProductContent, UIRewardListItem)

 public:
  using ClickCallback = std::function<void(UIPageShopProductContent& tile)>;
  using UnlockCallback = std::function<void(const CS_ItemShopProduct& product)>;
  using GachaPurchase = std::function<void(const CS_GachaShopGoods& goods)>;

  engine::Ref<UILabel> m_ProductTitle;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UILabel> m_Price;
  engine::Ref<UIWidget> m_SoldOut;
  engine::Ref<UIWidget> m_SoldOutCircle;
  engine::Ref<UIPageGachaShopGoodsContent> m_GachaProductContent;
  engine::Ref<UIWidget> m_ItemBG;
  engine::Ref<WQYarrow_ImageLoader> m_ItemImage;
  engine::Ref<UIWidget> m_GachaBG;
  engine::Ref<UIWidget> m_ShowDetailBtn;
  engine::Ref<UIWidget> m_ProgressRoot;
  engine::Ref<UIProgressBar> m_Progress;
  engine::Ref<UISpriteMulti> m_ProgressForeground;
  engine::Ref<UILabel> m_ProgressText;
  engine::Ref<UISpriteMulti> m_ProgressIcon;
  engine::Ref<UITweener> m_ProgressIconTween;
  engine::Ref<UIWidget> m_EventBand;
  engine::Ref<UILabel> m_EventBandTextFull;
  engine::Ref<UIWidget> m_EventBandSaleIcon;
  engine::Ref<UILabel> m_EventBandSalesText;
  engine::Ref<UIWidget> m_MembershipInfoRoot;
  engine::Ref<UILabel> m_MembershipInfoTxt;
  engine::Ref<UIWidget> m_LockRoot;
  engine::Ref<UIWidget> m_UnLockEanble;
  engine::Ref<UIIcon> m_UnLockPriceIcon;
  engine::Ref<UILabel> m_UnLockPrice;
  engine::Ref<UISpriteMulti> m_LockButton;
  engine::Ref<UIWidget> m_LockedIcon;
  // Dims a tile that cannot be bought yet (a day-mission day before its take day).
  engine::Ref<UIWidget> m_Block;
  ENGINE_REFS(m_ProductTitle, m_PriceIcon, m_Price, m_SoldOut, m_SoldOutCircle,
              m_GachaProductContent, m_ItemBG, m_ItemImage, m_GachaBG, m_ShowDetailBtn,
              m_ProgressRoot, m_Progress, m_ProgressForeground, m_ProgressText, m_ProgressIcon,
              m_ProgressIconTween, m_EventBand, m_EventBandTextFull, m_EventBandSaleIcon,
              m_EventBandSalesText, m_MembershipInfoRoot, m_MembershipInfoTxt)
  ENGINE_OPTIONAL_REFS(m_LockRoot, m_UnLockEanble, m_UnLockPriceIcon, m_UnLockPrice, m_LockButton,
                       m_LockedIcon, m_Block)
  ENGINE_METHODS(OnClick, OnShowDetailClicked)

  void Init(ClickCallback click, UnlockCallback unlock);
  void UnInit() override;
  void SetupBlock(bool on);
  bool IsBlocked() const { return m_Block && m_Block->alpha() > 0.0f; }
  void SetupProduct(eITEM_SHOP_TYPE shop_type, int32_t tbl_shop_idn,
                    const CS_ItemShopProduct& product);
  void SetupGachaProduct(eITEM_SHOP_TYPE shop_type, const CS_GachaShopGoods& goods,
                         GachaPurchase handler);
  void SetupPointProduct(eITEM_SHOP_TYPE shop_type, ePOINT_TYPE target,
                         const CS_PointChargePriceData& price);
  // With buy data: the purchases-left bar and text; sold out at the maximum, on result
  // ProductAlreadySoldout or when the product says so. animate plays the stamp.
  void CheckSoldout(eItemShopPurchaseResult result,
                    const std::optional<CS_ItemShopBuyData>& buy_data, bool animate);
  void OnClick();
  void OnShowDetailClicked();

  const CS_ItemShopProduct* Product() const { return mProduct ? &*mProduct : nullptr; }
  const CS_PointChargePriceData* PointPriceProduct() const {
    return mPointPriceProduct ? &*mPointPriceProduct : nullptr;
  }
  int32_t GachaType() const { return mGachaProduct ? mGachaProduct->gacha_type : 0; }
  eProductLockState LockState() const { return mLockState; }
  bool IsSoldOut() const { return m_SoldOut->gameObject().activeSelf(); }
  // The "N0" price with its discount prefix, or the free text.
  static std::string PriceText(ePOINT_TYPE point, int32_t price,
                               const std::optional<std::vector<CS_ShopAddedData>>& added,
                               bool& show_icon);
  // The gold price bought with another point: the confirmation (with the membership bonus), then
  // C2G_GoldChargeByGem; a granted answer applies, shows the gold and runs granted, a refused
  // one only unlocks.
  // The prefix key is the screen's own (the item shop's, or the gem store's).
  static void ChargeGoldPrice(const CS_PointChargePriceData& price, std::function<void()> granted,
                              std::string_view prefix_key = kShopDiscountPrefix);
  // The prefix of the last HasDiscount entry, the text of prefix_key with its value; empty
  // without one.
  static std::string DiscountPrefix(const std::optional<std::vector<CS_ShopAddedData>>& added,
                                    std::string_view prefix_key = kShopDiscountPrefix);
  static constexpr std::string_view kShopDiscountPrefix = "PAGE_Shop_PriceDiscountPrefix";

 private:
  void ClearContents();
  void SetPrice(ePOINT_TYPE point, int32_t price,
                const std::optional<std::vector<CS_ShopAddedData>>& added);
  void CommonEnd();
  void ChargeGold();
  // The membership flag a membership shop needs that the player lacks; 0 otherwise.
  int MissingMembershipFlag() const;

  std::optional<CS_ItemShopProduct> mProduct;
  std::optional<CS_GachaShopGoods> mGachaProduct;
  std::optional<CS_PointChargePriceData> mPointPriceProduct;
  ePOINT_TYPE mPointProductTarget = ePOINT_TYPE::None;
  eITEM_SHOP_TYPE mCurrentSelectedShopType = eITEM_SHOP_TYPE::None;
  int32_t mCurrentSelectedTblShopIdn = 0;
  eProductLockState mLockState = eProductLockState::UnLock;
  ClickCallback mClickCallback;
  UnlockCallback mOnUnlockCallback;
};
