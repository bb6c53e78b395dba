#pragma once
// UIPageShopSellerMode: the item shop's display mode without a banner configuration: a row of
// sellers, one per shown shop (fillers included), above the product list, with move buttons.
// UIPageShopSeller is one seller: portrait, name, selection look and the new-shop mark.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_ItemShop.h"
#include "screens/shop/UIPAGEShopProductBaseMode.h"

class UIPageShopSeller : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageShopSeller, engine::Behaviour)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_FaceImageLoader;
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UIWidget> m_FaceDefault;
  engine::Ref<UIWidget> m_Close;
  engine::Ref<UILabel> m_SellerName;
  engine::Ref<UIWidget> m_NewIcon;
  engine::Ref<UIWidget> m_SelectIcons;
  ENGINE_REFS(m_FaceImageLoader, m_Frame, m_FaceDefault, m_Close, m_SellerName, m_NewIcon, m_SelectIcons)
  ENGINE_METHODS(OnClick)

  void Init(PAGE_Shop* page);
  void Setup(const CS_ItemShop* shop, bool selected);
  void SetNew(bool on);
  void OnClick();
  void UnInit() { m_FaceImageLoader->UnSet(); }
  const CS_ItemShop* CSItemShop() const { return mShop; }

 private:
  const CS_ItemShop* mShop = nullptr;
  engine::Ref<engine::Component> mPAGE_Shop;
};

class UIPageShopSellerMode : public UIPAGEShopProductBaseMode {
  ENGINE_COMPONENT(UIPageShopSellerMode, UIPAGEShopProductBaseMode)

 public:
  engine::Ref<UIDraggablePanel2> m_SellerList;
  engine::Ref<UIWidget> m_LeftMove;
  engine::Ref<UIWidget> m_RightMove;
  ENGINE_REFS(m_SellerList, m_LeftMove, m_RightMove)
  ENGINE_METHODS(OnLeftSellerMove, OnRightSellerMove)

  void Init(PAGE_Shop* page) override;
  void UnInit() override;
  void Refresh() override;
  void OnLeftSellerMove();
  void OnRightSellerMove();
};
