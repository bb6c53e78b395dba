#pragma once
// POPUP_ItemManagement: what a list opens on one owned thing (a use item or a game item): the
// owned-item panel and the sell price, with a sell button and the kind's action. Selling, and using
// or opening several, go through the count popup; the bag action is handed back to the opener with
// button 0 and the item's idn. The popup closes itself once none is left.
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "screens/inventory/SellableItem.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"


class PopupItemManagementProperty : public PopupProperty {
 public:
  eSELLABLE_ITEM_TYPE m_ItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t m_ItemIdn = 0;
  int32_t m_ExpandIdn = 0;
  std::function<void()> m_RefreshHandler;
};

class POPUP_ItemManagement : public PopupBase {
  ENGINE_COMPONENT(POPUP_ItemManagement, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ItemManagement";
  static constexpr int kEquipButton = 0;

  engine::Ref<UIHaveItemInfo> m_UseItemInfo;
  engine::Ref<UILabel> m_SellPrice;
  engine::Ref<UILabel> m_SellText;
  engine::Ref<UILabel> m_ActionText;
  ENGINE_REFS(m_UseItemInfo, m_SellPrice, m_SellText, m_ActionText)
  ENGINE_METHODS(OnSellClicked, OnActionClicked)

  static void OpenPopupOnUseItem(int32_t idn, std::function<void()> refresh, delegatePopupCallback callback);
  static void OpenPopupOnGameItem(int32_t idn, std::function<void()> refresh, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void OnSellClicked();
  void OnActionClicked();

 private:
  void OnSellClosed(int btnId, const ValueArray& parameters);
  void OnUseClosed(int btnId, const ValueArray& parameters);
  // After a sale, use or opening: the new count, closing at none, then the opener's refresh.
  void AfterCountChange();
  void SetupGameItem();
  void UseGameItem();
  void OpenGameItem();
  int32_t HaveCount() const;

  eSELLABLE_ITEM_TYPE mItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t mItemIdn = 0;
  bool mIsEnableSell = false;
  std::function<void()> mRefresh;
};

void RegisterPOPUP_ItemManagementTemplate();
