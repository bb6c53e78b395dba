#pragma once
// The heavenial map's panel of one dungeon: its title, the stars earned over its stages at the
// map's difficulty, and a row of star steps whose rewards are taken by a tap
// (PWDM_HeavenialAchieveReward, one per step of the dungeon's star achievement).
#include <cstdint>
#include <vector>

#include "data/AchievementInfo.h"
#include "data/LocalizeText.h"
#include "data/WorldMapIconInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "ui/UIRewardListItem.h"

class PWDM_HeavenialDungeonInfo;
struct G2C_AchievementTakeRewardAck;

// One star step: its reward, the stars it needs, and whether it may be taken (pulsing), is taken
// (the finished mark) or neither.
class PWDM_HeavenialAchieveReward : public UIRewardListItem {
  ENGINE_COMPONENT(PWDM_HeavenialAchieveReward, UIRewardListItem)

 public:
  engine::Ref<UITable> m_StarTable;
  engine::Ref<UILabel> m_StepCountText;
  engine::Ref<TweenScale> m_TakeEnableTween;
  engine::Ref<UISprite> m_FinishedIcon;
  ENGINE_REFS(m_StepCountText, m_FinishedIcon)
  ENGINE_OPTIONAL_REFS(m_StarTable, m_TakeEnableTween, mDungeonInfo)
  ENGINE_METHODS(OnClick)

  using UIRewardListItem::Init;
  using UIRewardListItem::Setup;
  void Init(PWDM_HeavenialDungeonInfo& owner);
  void Setup(eACHIEVE_GROUP_TYPE group, const AchievementStepInfo& step);
  void CheckRefresh();
  void OnClick();

  bool IsTakeEnable() const { return mIsTakeEnable; }
  const AchievementStepInfo* Step() const { return mAchieveData ? &*mAchieveData : nullptr; }

 private:
  void SetPulse(bool on);

  std::optional<AchievementStepInfo> mAchieveData;
  eACHIEVE_GROUP_TYPE mAchieveGroupType = eACHIEVE_GROUP_TYPE::None;
  bool mIsTakeEnable = false;
  engine::Ref<PWDM_HeavenialDungeonInfo> mDungeonInfo;
};

class PWDM_HeavenialDungeonInfo : public engine::Behaviour {
  ENGINE_COMPONENT(PWDM_HeavenialDungeonInfo, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<LocalizeText> m_Title;
  engine::Ref<UIWidget> m_AchieveRoot;
  engine::Ref<UIProgressBar> m_AchieveProgress;
  engine::Ref<UITable> m_TotalStarTable;
  engine::Ref<UILabel> m_TotalStarCount;
  engine::Ref<UIGrid> m_AchieveGrid;
  engine::Ref<PWDM_HeavenialAchieveReward> m_AchieveRewardSrc;
  ENGINE_REFS(m_Root, m_Title, m_AchieveRoot, m_AchieveProgress, m_TotalStarCount, m_AchieveGrid,
              m_AchieveRewardSrc)
  ENGINE_OPTIONAL_REFS(m_TotalStarTable, mAchieveRewardList)

  // The star achievement of a heavenial dungeon at a difficulty: one group per dungeon and
  // difficulty (the first five dungeons); none past them.
  static eACHIEVE_GROUP_TYPE StarGroup(int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty);

  int32_t DungeonIDN() const { return mDungeonIDN; }
  void Init(const WorldMapIconInfo& row, float map_scale);
  void InitAchieve(const AchievementInfo* achievement, eDUNGEON_DIFFICULTY difficulty);
  void UnInit();
  void SetAchievementShow(bool show);
  void MoveToPosition(bool is_reset, float x);
  void RefreshAchievement();
  void TakeAchievement(eACHIEVE_GROUP_TYPE group);

  const std::vector<engine::Ref<PWDM_HeavenialAchieveReward>>& Steps() const {
    return mAchieveRewardList;
  }
  int StarsEarned() const { return mStarsEarned; }

 private:
  engine::Task ShowTakenReward(G2C_AchievementTakeRewardAck ack);

  int32_t mDungeonIDN = 0;
  const AchievementInfo* mAchievementData = nullptr;
  engine::Vector3 mInitPosition;
  std::vector<engine::Ref<PWDM_HeavenialAchieveReward>> mAchieveRewardList;
  int mStarsEarned = 0;
};
