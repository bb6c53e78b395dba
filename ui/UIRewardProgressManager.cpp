/*
 * Drives the bar and a list of points that are created on demand and reused by index. Init comes
 * before the first GetPointItem, because a new point copies the take callback held at that moment.
 * Refresh then stores the maximum, hides the points and runs the change callback, where
 * GetPointItem shows and places the wanted ones again. UnInit destroys the copies and empties the
 * list.
 */
#include "ui/UIRewardProgressManager.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/Format.h"

void UIRewardProgressManager::Init(
    std::function<void()> changeCallback,
    UIRewardProgressItem::DelegateTakeRewardClickCallback rewardClick) {
  m_PointItemTemplate->gameObject().SetActive(false);
  mChangeCallback = std::move(changeCallback);
  mRewardClickCalback = std::move(rewardClick);
}

float UIRewardProgressManager::BarWidth() const {
  UIWidget* foreground = m_Progress ? m_Progress->foregroundWidget.get() : nullptr;
  return foreground != nullptr ? static_cast<float>(foreground->width()) : 0.0f;
}

float UIRewardProgressManager::ProgressValue(int current, int max, engine::Vector2 border,
                                             float width) {
  if (max <= 0) return 0.0f;
  float value = static_cast<float>(current) / static_cast<float>(max);
  if (width <= 0.0f) return value;
  // Any progress at all clears the start margin: 1 of 4 on a 200 wide bar with margins of 10 gives
  // 0.25 + 0.05 = 0.30.
  if (current >= 1) value += border.x / width;
  // One point short must not look full: 19 of 20 on that bar would reach 1.0 and is cut to 0.95.
  if (max - current == 1) value = std::min(value, 1.0f - border.y / width);
  return value;
}

float UIRewardProgressManager::PointX(int completePoint, int max, engine::Vector2 border,
                                      float width) {
  const float along =
      max > 0 ? static_cast<float>(completePoint) / static_cast<float>(max) * width : 0.0f;
  // std::clamp needs its upper bound at or above the lower one. On a bar narrower than both
  // margins the inner max ensures that, and the point sits at border.x.
  return std::clamp(along, border.x, std::max(border.x, width - border.y));
}

void UIRewardProgressManager::Refresh(int current, int max) {
  m_Progress->set_value(ProgressValue(current, max, m_RewardShowBorder, BarWidth()));
  if (m_ProgressValueText) m_ProgressValueText->set_text(KVL::Format("{0:N0}", current));
  mCurrentPoint = current;
  mMaxPoint = max;
  // Hiding comes before the callback, otherwise the points it has just placed would vanish again.
  // The maximum is stored first too, since GetPointItem divides by it.
  for (engine::Ref<UIRewardProgressItem>& item : mPointItemList) {
    if (item) item->gameObject().SetActive(false);
  }
  if (mChangeCallback) mChangeCallback();
}

UIRewardProgressItem* UIRewardProgressManager::GetPointItem(int index, int completePoint) {
  if (index < 0) return nullptr;
  UIRewardProgressItem* item =
      index < static_cast<int>(mPointItemList.size()) ? mPointItemList[index].get() : nullptr;
  if (item == nullptr) {
    UIWidget* foreground = m_Progress->foregroundWidget.get();
    engine::Transform* parent =
        foreground != nullptr ? &foreground->transform() : &m_Progress->transform();
    engine::GameObject& copy = engine::Instantiate(m_PointItemTemplate->gameObject(), parent);
    item = copy.GetComponent<UIRewardProgressItem>();
    if (item == nullptr) return nullptr;
    item->Init(mRewardClickCalback);
    // Indexes may arrive out of order: asking for 3 on an empty list grows it to four slots and
    // leaves 0 to 2 empty, which the loops over the list skip.
    if (index >= static_cast<int>(mPointItemList.size()))
      mPointItemList.resize(static_cast<size_t>(index) + 1);
    mPointItemList[static_cast<size_t>(index)] = item;
  }
  item->gameObject().SetActive(true);
  engine::Transform& t = item->transform();
  const engine::Vector3 at = t.localPosition();
  t.set_localPosition(
      {PointX(completePoint, mMaxPoint, m_RewardShowBorder, BarWidth()), at.y, at.z});
  return item;
}

engine::GameObject* UIRewardProgressManager::GetPointItemListObject(int index) const {
  if (index < 0 || index >= static_cast<int>(mPointItemList.size()) || !mPointItemList[index])
    return nullptr;
  UIRewardProgressItem& item = *mPointItemList[index];
  return item.m_Reward ? &item.m_Reward->gameObject() : nullptr;
}

void UIRewardProgressManager::UnInit() {
  for (engine::Ref<UIRewardProgressItem>& item : mPointItemList) {
    if (!item) continue;
    if (item->m_Reward) item->m_Reward->UnInit();
    engine::Destroy(&item->gameObject());
  }
  mPointItemList.clear();
}
