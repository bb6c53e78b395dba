#pragma once
// UISoulTower2Achievement: tower 2's clear-star achievement beside the floors: its steps as reward
// rows, the stars collected so far, and the reward of the reached step taken with a tap.
#include <vector>

#include "data/AchievementInfo.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

class UISoulTower2Achievement;

// One step of the achievement: its star count and reward; received, out of reach or takeable.
class UISoulTowerAchievementContent : public UIRewardListItem {
  ENGINE_COMPONENT(UISoulTowerAchievementContent, UIRewardListItem)

 public:
  engine::Ref<UITable> m_StarTable;
  engine::Ref<UILabel> m_StarText;
  engine::Ref<TweenScale> m_TweenScale;
  engine::Ref<UIWidget> m_Disable;
  engine::Ref<UIWidget> m_ReceivedIcon;
  engine::Ref<UIWidget> m_EanbleTake;
  std::vector<engine::Ref<TweenRotation>> m_TweenRotations;
  ENGINE_REFS(m_StarTable, m_StarText, m_TweenScale, m_Disable, m_ReceivedIcon, m_EanbleTake)
  ENGINE_OPTIONAL_REFS(m_TweenRotations, mSoulTowerAchievement)
  ENGINE_METHODS(OnClick)

  void Init(UISoulTower2Achievement& owner);
  void Setup(const AchievementStepInfo& step, bool received, bool disabled, bool takeable);
  void OnClick();
  // The step's tooltip is its click's; the press that comes with every click opens none of its own.
  void Tooltip_Draw(bool /*show*/) override {}
  bool IsEnableTake() const { return mIsEnableTake; }
  bool IsReceived() const { return m_ReceivedIcon->alpha() > 0; }

 private:
  engine::Ref<UISoulTower2Achievement> mSoulTowerAchievement;
  bool mIsEnableTake = false;
};

class UISoulTower2Achievement : public engine::Behaviour {
  ENGINE_COMPONENT(UISoulTower2Achievement, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UITable> m_StarTable;
  engine::Ref<UILabel> m_StarCountText;
  std::vector<engine::Ref<UIWidget>> m_NeedUpdateAchors;
  engine::Ref<UIProgressBar> m_ScrollBar;
  engine::Ref<UIDraggablePanel2> m_AchievementScrollView;
  ENGINE_REFS(m_Root, m_Title, m_StarTable, m_StarCountText, m_ScrollBar, m_AchievementScrollView)
  ENGINE_OPTIONAL_REFS(m_NeedUpdateAchors)

  void Init(eACHIEVE_GROUP_TYPE group);
  void Refresh(bool instant);
  void SetShow(bool show);
  bool IsShow() const { return mIsShow; }
  void UnInit();
  void OnTakeReward();

  eACHIEVE_GROUP_TYPE GroupType() const { return mAchievementGroupType; }
  // The achievement row of the group; null without one.
  const AchievementInfo* Info() const;

 private:
  void SetupRows(UIDraggablePanel2::Rows rows);
  engine::Task PresentRewards(std::vector<CS_RewardData> rewards,
                              std::optional<CS_RewardApplyData> delta);

  std::vector<AchievementStepInfo> mAchievementStepInfoList;
  eACHIEVE_GROUP_TYPE mAchievementGroupType = eACHIEVE_GROUP_TYPE::None;
  bool mIsShow = false;
  bool mIsInit = false;
};
