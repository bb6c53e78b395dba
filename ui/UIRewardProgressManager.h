#pragma once
// UIRewardProgressManager: a progress bar with reward points along it. The screen refreshes it with
// its points and places the reward points it wants in the change callback (GetPointItem).
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "ui/UIRewardProgressItem.h"

class UIRewardProgressManager : public engine::Behaviour {
  ENGINE_COMPONENT(UIRewardProgressManager, engine::Behaviour)

 public:
  engine::Vector2 m_RewardShowBorder{14.0f, 14.0f};  // margins at the bar's start (x) and end (y)
  engine::Ref<UIProgressBar> m_Progress;
  engine::Ref<UILabel> m_ProgressValueText;  // optional
  engine::Ref<UIRewardProgressItem> m_PointItemTemplate;

  ENGINE_REFS(m_Progress, m_PointItemTemplate)
  ENGINE_OPTIONAL_REFS(m_ProgressValueText, mPointItemList)

  void Init(std::function<void()> changeCallback,
            UIRewardProgressItem::DelegateTakeRewardClickCallback rewardClick);
  // The bar's value; a maximum of 0 or less shows an empty bar.
  void Refresh(int current, int max);
  void SetEmpty() { Refresh(0, 1); }
  // The point at that index (made on first need), shown at the point's place along the bar.
  UIRewardProgressItem* GetPointItem(int index, int completePoint);
  engine::GameObject* GetPointItemListObject(int index) const;
  int GetPointItemListCount() const { return static_cast<int>(mPointItemList.size()); }
  void UnInit();

  // The bar value for current of max: the start margin once anything counts, kept short of the end
  // margin one point before the end; 0 for a maximum of 0 or less.
  static float ProgressValue(int current, int max, engine::Vector2 border, float width);
  // Where a point sits along the bar, inside the margins.
  static float PointX(int completePoint, int max, engine::Vector2 border, float width);

 private:
  float BarWidth() const;

  int mMaxPoint = 0;
  int mCurrentPoint = 0;
  std::vector<engine::Ref<UIRewardProgressItem>> mPointItemList;
  UIRewardProgressItem::DelegateTakeRewardClickCallback mRewardClickCalback;
  std::function<void()> mChangeCallback;
};
