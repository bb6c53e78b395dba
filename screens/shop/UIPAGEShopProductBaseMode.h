#pragma once
// UIPAGEShopProductBaseMode: what both display modes of the item shop share: the horizontal list
// of the selected shop's product tiles with its arrows, the shop's refresh button and time text,
// and on the card gacha shop the mileage gauges. Once a second it shows the shop's time left and,
// when the shop has run out, drops it and asks for the list again, once per expiry.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_ItemShop.h"
#include "ui/UIDraggablePanel2.h"

class PAGE_Shop;
class UIPageGachaShopMileagePoint;
class UIPageShopProductContent;
struct CS_ItemShopProduct;
struct G2C_ItemShopUnLockSlotAck;

class UIPAGEShopProductBaseMode : public engine::Behaviour {
  ENGINE_COMPONENT(UIPAGEShopProductBaseMode, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  std::array<engine::Ref<UISprite>, 2> m_ProductArrows;  // 0 right, 1 left
  std::array<engine::Ref<TweenAlpha>, 2> m_ProductArrowTweens;
  engine::Ref<UIDraggablePanel2> m_ProductScroll;
  engine::Ref<UIWidget> m_WithRefreshRoot;
  engine::Ref<UIWidget> m_RefreshButton;
  engine::Ref<UILabel> m_WithRefreshSellerLeaveTime;
  engine::Ref<UIWidget> m_WithoutRefreshRoot;
  engine::Ref<UILabel> m_WithoutRefreshLeaveTime;
  engine::Ref<UIWidget> m_MileagNoneWidget;
  engine::Ref<UIPageGachaShopMileagePoint> m_MileagePoint_One;
  std::array<engine::Ref<UIPageGachaShopMileagePoint>, 2> m_MileagePoint_Two;
  engine::Ref<UIWidget> m_PurchaseMileageProductButton;
  engine::Ref<UIWidget> m_MileageHelp;
  ENGINE_REFS(m_Root, m_ProductArrows, m_ProductArrowTweens, m_ProductScroll, m_WithRefreshRoot,
              m_RefreshButton, m_WithRefreshSellerLeaveTime, m_WithoutRefreshRoot,
              m_WithoutRefreshLeaveTime, m_MileagNoneWidget, m_MileagePoint_One, m_MileagePoint_Two,
              m_PurchaseMileageProductButton, m_MileageHelp)
  ENGINE_OPTIONAL_REFS(mMileagePointList)
  ENGINE_METHODS(ShopRefreshClicked, OnPurchaseMileageProductClicked, OnMileageHelpClicked)

  virtual void Init(PAGE_Shop* page);
  virtual void UnInit();
  virtual void Begin() {}
  virtual void Refresh();
  void SetHide();

  void ShopRefreshClicked();
  void PlaySoldOut(eItemShopPurchaseResult result, eITEM_SHOP_TYPE shop_type, int32_t tbl_shop_idn,
                   int32_t product_idx, const std::optional<CS_ItemShopBuyData>& buy_data);
  void InitGachaMileage();
  void ShowGachaMileage(bool show);
  void RefreshMileagePoint();
  void OnPurchaseMileageProductClicked();
  void OnMileageHelpClicked();
  void RefreshProductScroll();
  void OnUnlockConfirmed(const CS_ItemShopProduct& product);
  void OnUnlockAnswer(const G2C_ItemShopUnLockSlotAck& ack);
  // The product tile that shows that product number, or null.
  UIPageShopProductContent* FindTile(int32_t product_idx) const;
  // One timer tick: the time text and the expiry check.
  void TickTimer();
  int RowCount() const;

 protected:
  void Update() override;
  PAGE_Shop* Page() const;
  void SetupRow(UIPageShopProductContent& tile, int index);

  engine::Ref<engine::Component> mPageShop;
  CS_ItemShop* mCurrentSelectedShopData = nullptr;
  engine::Ref<UILabel> mCurrentLeaveTimeText;
  bool mIsMileagePointInit = false;
  std::vector<engine::Ref<UIPageGachaShopMileagePoint>> mMileagePointList;
  float tmpCheckSeconds = 0.0f;
  bool mCheckSecondsForceUpdate = false;
  std::array<int, 2> tmpLastShouldMove{-1, -1};
  // The shop whose expiry already asked for a new list: asked once until the answer comes.
  eITEM_SHOP_TYPE mExpiredShopType = eITEM_SHOP_TYPE::None;
  int32_t mExpiredShopIdn = -1;
  friend class PAGE_Shop;
};
