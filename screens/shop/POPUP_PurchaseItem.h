#pragma once
// POPUP_PurchaseItem: one thing bought for a point price: its picture, grade line, name, owned
// count and description (an equipment's with its links, a resource's with what it makes, a gift
// box's with its contents), the number bought and the price. It buys nothing: the purchase button
// checks the points (offering the top-up when they fall short) and closes with button 1; the
// opener sends the purchase.
//
//   POPUP_PurchaseItem::OpenPopup(product, product.price_point_type, product.price,
//                                 [](int button, const ValueArray&) { if (button == 1) Buy(); },
//                                 {});
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_ItemShopProduct.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_ServerRewardData.h"
#include "net/messages/CS_ShopAddedData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIResourceInfo.h"
#include "ui/UIRewardListItem.h"

class UI_Equip;
struct EquipmentInfo;

// One equipment a resource item makes: the equipment widget under its parent, whose tap draws its
// tooltip.
class UIPopupPurchaseItemEquipment : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupPurchaseItemEquipment, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_EquipmentParent;
  ENGINE_REFS(m_EquipmentParent)
  ENGINE_OPTIONAL_REFS(mEquipment)
  ENGINE_METHODS(OnClick)

  void Init();
  void Setup(const EquipmentInfo* row);
  void UnInit();
  void OnClick();

 private:
  engine::Ref<UI_Equip> mEquipment;
};

class PopupPurchaseItemProperty : public PopupProperty {
 public:
  eREWARD_TYPE m_RewardType = eREWARD_TYPE::None;
  int32_t m_RewardValue = 0;
  int32_t m_RewardCount = 0;
  ePOINT_TYPE m_PriceType = ePOINT_TYPE::None;
  int32_t m_PricePoint = 0;  // 0 is free
  std::vector<CS_ShopAddedData> m_shop_added_data_list;
};

class POPUP_PurchaseItem : public PopupBase {
  ENGINE_COMPONENT(POPUP_PurchaseItem, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_PurchaseItem";

  engine::Ref<UIRewardListItem> m_ItemIcon;
  engine::Ref<UILabel> m_ItemUpper;
  engine::Ref<UILabel> m_ItemName;
  engine::Ref<UILabel> m_ItemHaveCount;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UILabel> m_PurchaseCount;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UILabel> m_Price;
  engine::Ref<UITable> m_PriceTable;
  // A gift box's contents.
  engine::Ref<UIDraggablePanel2> m_GachaRewardListScrollView;
  // The description and extras scroll together.
  engine::Ref<UIScrollView> m_InformationScrollView;
  engine::Ref<UITable> m_InformationTable;
  // A weapon's, armour's or accessory's empty jewel slots.
  engine::Ref<UIWidget> m_ResourceWidget;
  engine::Ref<UIResourceInfo> m_ResourceFirstSlot;
  engine::Ref<UIResourceInfo> m_ResourceSecondSlot;
  // What a resource item makes.
  engine::Ref<UIWidget> m_MakeEquipmentRoot;
  engine::Ref<UILabel> m_EnalbleMakeEquipmentLabel;
  engine::Ref<UIGrid> m_MakeEquipmentGrid;
  engine::Ref<UIPopupPurchaseItemEquipment> m_MakeEquipmentTemplate;
  ENGINE_REFS(m_ItemIcon, m_ItemUpper, m_ItemName, m_ItemHaveCount, m_Description, m_PurchaseCount,
              m_PriceIcon, m_Price, m_PriceTable, m_GachaRewardListScrollView, m_MakeEquipmentRoot,
              m_EnalbleMakeEquipmentLabel, m_MakeEquipmentGrid, m_MakeEquipmentTemplate,
              m_InformationScrollView, m_InformationTable, m_ResourceWidget, m_ResourceFirstSlot,
              m_ResourceSecondSlot)
  ENGINE_OPTIONAL_REFS(mMakeEquipmentList)
  ENGINE_METHODS(OnClickedPurchase)

  static void OpenPopup(const CS_ItemShopProduct& product, ePOINT_TYPE price_type, int32_t price,
                        delegatePopupCallback callback, ValueArray parameters);
  static void OpenPopup(eREWARD_TYPE type, int32_t value, int32_t count, ePOINT_TYPE price_type,
                        int32_t price, std::vector<CS_ShopAddedData> added,
                        delegatePopupCallback callback, ValueArray parameters);
  static void OpenPopup(const CS_RewardData& reward, ePOINT_TYPE price_type, int32_t price,
                        delegatePopupCallback callback, ValueArray parameters);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void UnInit() override;
  void OnClickedPurchase();
  const std::vector<CS_ServerRewardData>& ServerRewardList() const { return mServerRewardList; }
  bool GiftBoxListShown() const;
  const std::vector<engine::Ref<UIPopupPurchaseItemEquipment>>& MakeEquipmentList() const {
    return mMakeEquipmentList;
  }
  const PopupPurchaseItemProperty* Prop() const { return PropertyAs<PopupPurchaseItemProperty>(); }

 private:
  void OnEnoughChecked(int answer);
  void ShowServerRewards(std::vector<CS_ServerRewardData> list);
  void SetupEquipment(int32_t equipment_idn);

  std::vector<CS_ServerRewardData> mServerRewardList;
  std::vector<engine::Ref<UIPopupPurchaseItemEquipment>> mMakeEquipmentList;
};

void RegisterPOPUP_PurchaseItemTemplate();
