#pragma once
// UIUEventMileage: the detail of a mileage event: its picture, title and time left, the mileage bar
// with its reward points, and the missions whose completions add mileage.
//
// UIUEventMileageItem: one mission row (also the day-mission root's row and, reduced, the progress
// notice's): its kind, title, points, progress bar, reward and a take or go button.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UEventObject_Mileage.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"
#include "ui/UIRewardProgressManager.h"

class UIUEventMileage;
class UIUEventRoot;
struct CS_UEventProgressNotifyData;

class UIUEventMileageItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventMileageItem, engine::Behaviour)

 public:
  engine::Ref<engine::BoxCollider> m_Collider;
  engine::Ref<UISpriteMulti> m_FlagSprite;
  engine::Ref<UILabel> m_FlagText;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_PointValue;
  engine::Ref<UIProgressBar> m_Progress;
  engine::Ref<UILabel> m_ProgressText;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UIDisable> m_BtnDisabler;
  engine::Ref<UISpriteMulti> m_BtnSprite;
  engine::Ref<UISpriteMulti> m_BtnIcon;
  engine::Ref<UIWidget> m_DisableWhenTaked;
  engine::Ref<UIWidget> m_Block;
  // Any of them may be left out by a layout.
  ENGINE_OPTIONAL_REFS(m_Collider, m_FlagSprite, m_FlagText, m_Title, m_PointValue, m_Progress,
                       m_ProgressText, m_Reward, m_BtnDisabler, m_BtnSprite, m_BtnIcon,
                       m_DisableWhenTaked, m_Block)
  ENGINE_METHODS(OnClickRow)

  void Init(UIUEventRoot* root);
  void Init(UIUEventMileage& owner);
  void UnInit();
  void Setup(int32_t event_idn, const CS_UEventObject_Mileage& object, bool blocked, bool active);
  void SetupUEventNotify(const CS_UEventProgressNotifyData& notice);
  void SetupCollider(bool on);
  void RefreshItem();
  void OnClickRow();

  // The bar's share of a target, kept inside 0..1 (a target of 0 or less counts as reached).
  static float Fraction(int64_t value, int64_t target);

  const CS_UEventObject_Mileage* Object() const { return mHasData ? &mData : nullptr; }
  int32_t EventIdn() const { return mEventIDN; }
  bool IsCompleted() const { return mIsCompleted; }
  bool IsTaked() const { return mIsTaked; }
  bool IsButtonDisabled() const { return m_BtnDisabler && m_BtnDisabler->IsDisabled(); }

 private:
  int32_t mEventIDN = 0;
  CS_UEventObject_Mileage mData;
  bool mHasData = false;
  // The root holds the rows: it outlives them.
  UIUEventRoot* mRoot = nullptr;
  bool mIsCompleted = false;
  bool mIsTaked = false;
  bool mIsCustomActived = true;
};

class UIUEventMileage : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventMileage, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_RemainTimeText;
  engine::Ref<UIRewardProgressManager> m_PointManager;
  engine::Ref<WQYarrow_ImageLoader> m_ImageLoader;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  ENGINE_REFS(m_Root, m_Title, m_RemainTimeText, m_PointManager, m_ImageLoader, m_Scroll)

  void Init(UIUEventRoot* root);
  void SetHide();
  void UnInit();
  void Setup(const CS_UEventDetailData& detail);
  void RefreshViewList();

  bool IsShow() const { return mIsShow; }
  int32_t EventIdn() const { return mData.event_idn; }
  UIUEventRoot* ParentRoot() const { return mParentRoot; }
  const std::vector<CS_UEventObject_Mileage>& ObjectList() const { return mObjectList; }
  int CurrentAllPoint() const { return mCurrentAllPoint; }

 protected:
  void Update() override;

 private:
  void SetupRow(UIUEventMileageItem& row, int index);
  void RefreshPoints();
  void UpdateRemainTime();

  bool mUpdateEnable = false;
  bool mHasDetail = false;
  CS_UEventDetailData mData;
  std::vector<CS_UEventObject_Mileage> mObjectList;
  UIUEventRoot* mParentRoot = nullptr;
  bool mHasDailyObject = false;
  KVL::DateTime mNextRefreshTimeForDailyObject = KVL::DateTime::MaxValue();
  int mCurrentAllPoint = 0;
  KVL::DateTime mEndTime = KVL::DateTime::MaxValue();
  bool mIsShow = false;
  float mSeconds = 0.0f;
};
