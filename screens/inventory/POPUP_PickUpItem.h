#pragma once
// POPUP_PickUpItem: how many of one held thing to take, from 1 to what is held, in steps of 1, 10
// or 100 (the step chosen last in the run is chosen again). OK closes with button 1 and the count;
// any other close gives the default -1 and no count.
#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "screens/inventory/SellableItem.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class PopupPickUpItemProperty : public PopupProperty {
 public:
  eSELLABLE_ITEM_TYPE m_ItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t m_ItemIDN = 0;
  int32_t m_ExpandIDN = 0;
  bool m_IsMax = false;
};

class POPUP_PickUpItem : public PopupBase {
  ENGINE_COMPONENT(POPUP_PickUpItem, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_PickUpItem";
  enum class eButtonType : int32_t { Max = 0, Min = 1 };
  struct CPopupPickUpItemMemory {
    int LastPickCountKey = 0;
  };
  static CPopupPickUpItemMemory& PopupPickUpItemMemory();
  static constexpr std::array<int32_t, 3> mItemPickCounts = {1, 10, 100};

  engine::Ref<UIHaveItemInfo> m_UseItemInfo;
  engine::Ref<UILabel> m_PickCount;
  engine::Ref<UILabel> m_MaxMinButton;
  std::vector<engine::Ref<UILabel>> m_StepTexts;
  ENGINE_REFS(m_UseItemInfo, m_PickCount)
  ENGINE_OPTIONAL_REFS(m_MaxMinButton, m_StepTexts)
  ENGINE_METHODS(OnClickedIncrease, OnClickedDecrease, OnClickedMax, OnNumberClicked, OnClickedOK,
                 OnStep0, OnStep1, OnStep2)

  static void OpenPopup(eSELLABLE_ITEM_TYPE type, int32_t idn, int32_t expandIdn, bool isMax,
                        delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void Close() override;
  void UnInit() override;

  // Shows the count as it is, without clamping (the tutorial presets it).
  void ValueUpdate(int32_t count);
  int32_t PickCount() const { return mPickCount; }
  eButtonType ButtonType() const { return mCurrentButtonType; }
  int StepKey() const { return mStepKey; }

  void OnClickedIncrease();
  void OnClickedDecrease();
  void OnClickedMax();
  void OnNumberClicked();
  void OnClickedOK();
  void OnStep0() { SelectStep(0); }
  void OnStep1() { SelectStep(1); }
  void OnStep2() { SelectStep(2); }

 private:
  int32_t Held() const { return m_UseItemInfo->HaveCount; }
  int32_t Step() const { return mItemPickCounts[static_cast<size_t>(mStepKey)]; }
  void SelectStep(int key);
  void UpdateButtonType(eButtonType type);

  int32_t mPickCount = 1;
  int mStepKey = 0;
  eButtonType mCurrentButtonType = eButtonType::Max;
};

void RegisterPOPUP_PickUpItemTemplate();
