#pragma once
// UIPageShopSellerMode: the item shop's display mode without a banner configuration: a row of
// sellers, one per shown shop (fillers included), above the product list, with move buttons.
// UIPageShopSeller is one seller: portrait, name, selection look and the new-shop mark.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "framework/media/widgets/TweenTilt.h"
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
  engine::Ref<UILabel> m_NewIconLabel;
  // The new-shop mark's sequences ("NewIconAnim" plays while the mark shows).
  engine::Ref<FlitterMiniContainer> m_NewIconAnim;
  engine::Ref<UIWidget> m_SelectIcons;
  ENGINE_REFS(m_FaceImageLoader, m_Frame, m_FaceDefault, m_Close, m_SellerName, m_NewIcon,
              m_NewIconLabel, m_NewIconAnim, m_SelectIcons)
  ENGINE_OPTIONAL_REFS(mTilt)
  ENGINE_METHODS(OnClick)

  void Init(PAGE_Shop* page);
  void Setup(const CS_ItemShop* shop, bool selected);
  void SetNew(bool on);
  void OnClick();
  // The new-shop mark shows and its sequence runs.
  bool IsNewShown();
  void UnInit() { m_FaceImageLoader->UnSet(); }
  const CS_ItemShop* CSItemShop() const { return mShop; }
  static constexpr const char* kNewIconAnim = "NewIconAnim";

 private:
  const CS_ItemShop* mShop = nullptr;
  void ResetTilt();

 public:
  // The row moves: its tilt wakes.
  void WakeTilt();

 private:
  // Tilts the seller while its row moves.
  engine::Ref<TweenTilt> mTilt;
  engine::Ref<engine::Component> mPAGE_Shop;
};

class UIPageShopSellerMode : public UIPAGEShopProductBaseMode {
  ENGINE_COMPONENT(UIPageShopSellerMode, UIPAGEShopProductBaseMode)

 public:
  // 0 left, 1 right.
  std::array<engine::Ref<UIWidget>, 2> m_LeftAndRightButton;
  engine::Ref<UIDraggablePanel2> m_SellerScroll;
  ENGINE_REFS(m_LeftAndRightButton, m_SellerScroll)
  ENGINE_OPTIONAL_REFS(mSellerPanel)
  ENGINE_METHODS(OnLeftSellerMove, OnRightSellerMove)

  void Init(PAGE_Shop* page) override;
  void UnInit() override;
  void Begin() override { UIPAGEShopProductBaseMode::Begin(); }
  void Refresh() override;
  void OnLeftSellerMove();
  void OnRightSellerMove();

 protected:
  void Update() override;

 private:
  // Where the seller list stood last frame: a move wakes the sellers' tilts.
  engine::Ref<UIPanel> mSellerPanel;
  engine::Vector2 mLastSellerOffset;
};
