#pragma once
// POPUP_ItemSell: sells one owned thing in a chosen count, 1 up to what is held. The increase,
// decrease and max/min buttons move the count; the sell button sends the kind's sale request and
// closes with button 0 once it is answered.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "screens/inventory/SellableItem.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"


class PopupItemSellProperty : public PopupProperty {
 public:
  eSELLABLE_POPUP_TYPE m_PopupType = eSELLABLE_POPUP_TYPE::Sell;
  eSELLABLE_ITEM_TYPE m_ItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t m_ItemIdn = 0;
  int32_t m_ExpandIdn = 0;
};

class POPUP_ItemSell : public PopupBase {
  ENGINE_COMPONENT(POPUP_ItemSell, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ItemSell";
  enum class eButtonType : int32_t { Max = 0, Min = 1 };

  engine::Ref<UIHaveItemInfo> m_UseItemInfo;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UILabel> m_Total;
  ENGINE_REFS(m_UseItemInfo, m_Count, m_Total)
  ENGINE_METHODS(OnIncreaseClicked, OnDecreaseClicked, OnMaxMinClicked, OnSellClicked)

  static void OpenPopup(eSELLABLE_POPUP_TYPE type, eSELLABLE_ITEM_TYPE kind, int32_t idn, int32_t expandIdn,
                        delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  int32_t Count() const { return mNumToSell; }
  int32_t MaxCount() const { return GetEnableMaxCount(mHaveCount); }
  // What may be sold at once: what is held.
  int32_t GetEnableMaxCount(int32_t haveCount) const { return haveCount > 0 ? haveCount : 0; }
  void ValueUpdate(int32_t count);

  void OnIncreaseClicked();
  void OnDecreaseClicked();
  void OnMaxMinClicked();
  void OnSellClicked();

 private:
  void Sold(int32_t count);

  eSELLABLE_ITEM_TYPE mItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t mItemIdn = 0;
  int32_t mExpandIdn = 0;
  int32_t mHaveCount = 0;
  int32_t mNumToSell = 1;
  int32_t mUnitItemPrice = 0;
  bool mIsEnalbeSell = true;
  eButtonType mCurrentButtonType = eButtonType::Max;
};

void RegisterPOPUP_ItemSellTemplate();
