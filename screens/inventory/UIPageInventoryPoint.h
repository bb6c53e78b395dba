#pragma once
// UIPageInventoryPoint: the points tab. One row per point the account uses, lowest sort level
// first, with its amount (a charging point at 0 counts down to its next charge), and the purchase
// rows for stamina, gold and gems, each opening its shop popup.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/core/Delegate.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"
#include "screens/inventory/InventoryTabBody.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"

// One point: its name and amount, following the model's point changes while it lives.
class UIInventoryPointContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryPointContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_PointIcon;
  engine::Ref<UILabel> m_PointLabel;
  engine::Ref<UILabel> m_PointText;
  ENGINE_OPTIONAL_REFS(m_PointIcon, m_PointLabel, m_PointText)
  ENGINE_METHODS(OnClick)

  void Init();
  void UnInit();
  void Setup(ePOINT_TYPE type);
  void OnUpdatePoint(ePOINT_TYPE type, int32_t amount, int32_t maximum);
  void OnClick();
  void Update() override;
  ePOINT_TYPE PointType() const { return mPointType; }

 private:
  void ShowLeftTime();

  ePOINT_TYPE mPointType = ePOINT_TYPE::None;
  bool mRunLateUpdate = false;
  float tmpCheckSeconds = 0.0f;
  KVL::DateTime mNextChargeTime = KVL::DateTime::MaxValue();
  Delegate<void(ePOINT_TYPE, int32_t, int32_t)> mListener;
};

// One purchase: its store icon and label; a touch opens the point's shop.
class UIInventoryPointPurchseContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryPointPurchseContent, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_StoreIcon;
  engine::Ref<UILabel> m_PointLabel;
  ENGINE_OPTIONAL_REFS(m_StoreIcon, m_PointLabel)
  ENGINE_METHODS(OnClick)

  void Setup(ePOINT_TYPE type);
  void OnClick();
  ePOINT_TYPE PointType() const { return mPointType; }

 private:
  ePOINT_TYPE mPointType = ePOINT_TYPE::None;
};

class UIPageInventoryPoint : public InventoryTabBody {
  ENGINE_COMPONENT(UIPageInventoryPoint, InventoryTabBody)

 public:
  engine::Ref<UIDraggablePanel2> m_PurchaseScrollView;
  engine::Ref<UIDraggablePanel2> m_PointScrollView;
  ENGINE_OPTIONAL_REFS(m_PurchaseScrollView, m_PointScrollView)

  // Lower levels come first.
  static int GetSortLevel(ePOINT_TYPE type);

  void Begin() override;
  void Show() override;
  void Hide() override;
  void Refresh() override;
  void UnInit() override;

  const std::vector<ePOINT_TYPE>& PointList() const { return mPointList; }
  const std::vector<ePOINT_TYPE>& PurchaseList() const { return mPurchase; }

 private:
  void SetupPointRow(UIInventoryPointContent& row, int index);
  void SetupPurchaseRow(UIInventoryPointPurchseContent& row, int index);

  std::vector<ePOINT_TYPE> mPurchase;
  std::vector<ePOINT_TYPE> mPointList;
};
