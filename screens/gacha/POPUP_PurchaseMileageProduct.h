#pragma once
// POPUP_PurchaseMileageProduct: spends gacha mileage points. One tab per mileage kind (showing the
// points held of it), the products of the chosen kind's shop (a reward and its price in points,
// red while the points fall short), and a description that turns through its texts every 3 s. A
// product is bought after a No/Yes question with C2G_MileageProductPurchase; the answer's rewards
// are presented and the popup shows the points left.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_MileagePointShopData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"
#include "ui/UITabButton.h"
#include "ui/UITabManager.h"

class POPUP_PurchaseMileageProduct;
struct G2C_MileageProductPurchaseAck;

class PopupPurchaseMileageProductProperty : public PopupProperty {
 public:
  std::vector<CS_MileagePointShopData> m_ShopList;
};

class UIPopupPurchaseMileageProductTabButton : public UITabButton {
  ENGINE_COMPONENT(UIPopupPurchaseMileageProductTabButton, UITabButton)

 public:
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UIWidget> m_TargetDepthChange;
  int m_OnDepth = 10;
  int m_OffDpeth = 5;
  ENGINE_REFS(m_Icon)
  ENGINE_OPTIONAL_REFS(m_TargetDepthChange)

  int MileageIDN() const { return mMileageIDN; }
  void Setup(int mileage_idn);
  // The points held of its kind; orange on the selected tab once they reach the maximum.
  void Refresh(int max_value);

 private:
  int mMileageIDN = 0;
};

class UIPopupPurchaseMileageProductContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupPurchaseMileageProductContent, engine::Behaviour)

 public:
  engine::Ref<UIRewardListItem> m_RewardItem;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UILabel> m_Price;
  ENGINE_REFS(m_RewardItem, m_PriceIcon, m_Price)
  ENGINE_OPTIONAL_REFS(mPOPUP_PurchaseMileageProduct)
  ENGINE_METHODS(OnPurchaseClicked)

  void Init(POPUP_PurchaseMileageProduct& popup);
  void Setup(int mileage_idn, const CS_MileagePointProductData& product);
  void UnInit();
  void OnPurchaseClicked();

  const CS_MileagePointProductData& Product() const { return mMileageProduct; }

 private:
  int mMileageIDN = 0;
  CS_MileagePointProductData mMileageProduct;
  engine::Ref<POPUP_PurchaseMileageProduct> mPOPUP_PurchaseMileageProduct;
};

class POPUP_PurchaseMileageProduct : public PopupBase {
  ENGINE_COMPONENT(POPUP_PurchaseMileageProduct, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_PurchaseMileageProduct";
  static constexpr float kDescriptionSeconds = 3.0f;

  engine::Ref<UIPopupPurchaseMileageProductTabButton> m_TabButtonTamplate;
  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIGrid> m_TabGrid;
  engine::Ref<UIDraggablePanel2> m_ProductScrollView;
  engine::Ref<UILabel> m_Description;
  ENGINE_REFS(m_TabButtonTamplate, m_TabManager, m_TabGrid, m_ProductScrollView, m_Description)
  ENGINE_OPTIONAL_REFS(mTabs)

  // Nothing opens for an empty list.
  static void OpenPopup(const std::vector<CS_MileagePointShopData>& shop_list,
                        delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  void Refresh();
  void PurchaseProduct(const CS_MileagePointProductData& product);
  void OnTabChanged(UITabButton* selected, bool isBegin);

  const CS_MileagePointShopData* CurrentShop() const {
    return mCurrentShop ? &*mCurrentShop : nullptr;
  }
  int CurrentDescriptionIDN() const { return mCurrentDescriptionIDN; }

 protected:
  void Update() override;

 private:
  void UpdateDescription();
  void OnPurchaseAnswer(const G2C_MileageProductPurchaseAck& ack);

  std::vector<CS_MileagePointShopData> mMileageShopList;
  std::optional<CS_MileagePointShopData> mCurrentShop;
  std::vector<engine::Ref<UIPopupPurchaseMileageProductTabButton>> mTabs;
  float tmpCheckSeconds = 0.0f;
  bool mForceLateUpdate = false;
  int mCurrentDescriptionIDN = 1;
};

void RegisterPOPUP_PurchaseMileageProductTemplate();
