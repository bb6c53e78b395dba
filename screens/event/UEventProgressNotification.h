#pragma once
// UEventProgressNotification: the overlay the toast manager fills with event progress notices: the
// rows slide in one after another, stay for the configured time (held while the list is pressed or
// a reward's tooltip is open) and the overlay fades out.
#include <functional>
#include <vector>

#include "app/UEventProgressNotificationBase.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_UEventProgressNotifyData.h"
#include "screens/event/UIUEventMileage.h"

class UEventProgressNotification : public UEventProgressNotificationBase {
  ENGINE_COMPONENT(UEventProgressNotification, UEventProgressNotificationBase)

 public:
  static constexpr const char* kTemplateName = "Prefabs/COMMON/UEventProgressNotification";

  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIScrollView> m_ScrollView;
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UIUEventMileageItem> m_Template;
  // Off while idle: an invisible overlay must not take the touches of the screens under it.
  engine::Ref<engine::GameObject> m_Frame;
  ENGINE_REFS(m_Root, m_ScrollView, m_Grid, m_Template)
  ENGINE_OPTIONAL_REFS(m_Frame, mItemList, mPlayingTweenAlpha)
  ENGINE_METHODS(OnClickClose, OnSelectedList, OnDeSelectedList)

  void Init(std::function<void()> close_callback) override;
  bool Setup(const std::vector<CS_UEventProgressNotifyData>& notices) override;
  bool IsRunning() const override { return m_Root->alpha() > 0.0f; }
  void Close(bool dont_callback) override;
  void UnInit();

  void OnClickClose();
  void OnSelectedList() { mPauseShowMaintain = true; }
  void OnDeSelectedList() { mPauseShowMaintain = false; }

  // The order the notices show in: most completions first.
  static int CompleteCount(const CS_UEventProgressNotifyData& notice);
  const std::vector<CS_UEventProgressNotifyData>& Notices() const { return mNotifyDataList; }
  const std::vector<engine::Ref<UIUEventMileageItem>>& Rows() const { return mItemList; }
  bool IsPaused() const { return mPauseShowMaintain; }
  float MaintainTime() const { return mCurrentShowMaintainTime; }

 private:
  engine::Task ShowAnim();
  void OnRewardTooltip(UIWidget* root, const CS_RewardData& reward);

  std::function<void()> mOnCloseCallback;
  std::vector<CS_UEventProgressNotifyData> mNotifyDataList;
  std::vector<engine::Ref<UIUEventMileageItem>> mItemList;
  engine::TaskHandle mAnimCoroutine;
  engine::Ref<TweenAlpha> mPlayingTweenAlpha;
  float mCurrentShowMaintainTime = 0.0f;
  bool mPauseShowMaintain = false;
};

void RegisterUEventProgressNotificationTemplate();
