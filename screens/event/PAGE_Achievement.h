/*
 * Declares a scrolling achievement screen whose tab buttons and rows each keep a reference back to
 * the page. The page holds the selected tab and its own vector of progress records, from which a
 * row is set up by index. Taking a reward passes the achievement's number to the page, and the
 * G2C_AchievementTakeRewardAck that comes back carries the rewards that a task presents.
 */
#pragma once
// PAGE_Achievement: the achievements by category (general, battle, adventure) with their current
// step, progress and step reward; a completed step's reward is taken here. Each category tab has a
// mark that lights while the category has a reward to take. The dispatch keeps PlayerAchieveData
// up to date before the page's listeners run.
//
// Sections: a tab mark; a tab button; a row; the page.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "player/PlayerAchieveData.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_IconAlarm.h"

// These types appear here just as reference targets and parameters, so an incomplete type is
// enough. Code that looks inside a label or button must include its header, as the page's test
// does.
class LocalizeText;
class PAGE_Achievement;
class UIButton;
class UIGrid;
class UIIcon;
struct G2C_AchievementTakeRewardAck;

class UIAchieveTabAlarm : public UI_IconAlarm {
  ENGINE_COMPONENT(UIAchieveTabAlarm, UI_IconAlarm)

 public:
  // Shown through its alpha: the page's test reads 1 while the category has a reward to take and 0
  // while it has none.
  engine::Ref<UISprite> m_Icon;
  engine::Ref<engine::GameObject> m_NewLabelAnim;
  ENGINE_OPTIONAL_REFS(m_Icon, m_NewLabelAnim)

  void Setup(PAGE_Achievement& page, eACHIEVEMENT_CATEGORY_TYPE category);
  void StateUpdate() override;
  void SetShowIcon(bool show) override;

 private:
  eACHIEVEMENT_CATEGORY_TYPE mAchievementType = eACHIEVEMENT_CATEGORY_TYPE::General;
};

class UIAchieveTabButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIAchieveTabButton, engine::Behaviour)

 public:
  engine::Ref<LocalizeText> m_TabName;
  engine::Ref<UISpriteMulti> m_TabSprite;
  engine::Ref<UIAchieveTabAlarm> m_Alarm;
  ENGINE_REFS(m_TabName, m_TabSprite, m_Alarm)
  ENGINE_OPTIONAL_REFS(mPageAchievement)
  ENGINE_METHODS(OnClick)

  void Init(PAGE_Achievement& page, eACHIEVEMENT_CATEGORY_TYPE category);
  void UnInit();
  void OnHighLight(bool on);
  void OnClick();
  eACHIEVEMENT_CATEGORY_TYPE Category() const { return mAchieveCategory; }

 private:
  engine::Ref<PAGE_Achievement> mPageAchievement;
  eACHIEVEMENT_CATEGORY_TYPE mAchieveCategory = eACHIEVEMENT_CATEGORY_TYPE::General;
};

class UIAchieveContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIAchieveContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_AchieveIcon;
  engine::Ref<UISprite> m_RewardIconBG;
  engine::Ref<UISprite> m_RewardIcon;
  engine::Ref<LocalizeText> m_AchieveName;
  engine::Ref<LocalizeText> m_AchieveDescription;
  engine::Ref<LocalizeText> m_AchieveReward;
  engine::Ref<UILabel> m_Progress;
  engine::Ref<UIButton> m_TakeBTN;
  engine::Ref<engine::GameObject> m_RewardParent;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UISprite> m_Disable;
  ENGINE_REFS(m_AchieveIcon, m_AchieveName, m_AchieveDescription, m_AchieveReward, m_Progress,
              m_TakeBTN, m_Reward, m_Disable)
  ENGINE_OPTIONAL_REFS(m_RewardIconBG, m_RewardIcon, m_RewardParent, mPage_Achievement)
  ENGINE_METHODS(OnClickedTake)

  void Init(PAGE_Achievement& page);
  void UnInit();
  void Setup(const PlayerAchieveData::AchievementProgress& record);
  void OnClickedTake();

  int32_t IDN() const { return mIDN; }
  bool Pending() const { return mPending; }

 private:
  engine::Ref<PAGE_Achievement> mPage_Achievement;
  // Starts at 0. The page's test finds a row by this number and not by its place in the list.
  int32_t mIDN = 0;
  bool mPending = false;
};

class PAGE_Achievement : public PageBase {
  ENGINE_COMPONENT(PAGE_Achievement, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Achievement";

  engine::Ref<UIGrid> m_TabGrid;
  engine::Ref<UIDraggablePanel2> m_AchieveScrollview;
  ENGINE_REFS(m_TabGrid, m_AchieveScrollview)
  ENGINE_OPTIONAL_REFS(mTabButtons, mCurrentTab)

  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;

  void OnClickedTab(eACHIEVEMENT_CATEGORY_TYPE category, bool play_sound);
  void Refresh(bool reset_position);
  // A step that isn't completed sends nothing, and a completed one sends one
  // C2G_AchievementTakeReward carrying this number. The record need not belong to the open tab.
  void OnClickedTake(int32_t achievement_idn);

  const std::vector<engine::Ref<UIAchieveTabButton>>& TabButtons() const { return mTabButtons; }
  // Null while no tab is selected, so check it before use.
  const UIAchieveTabButton* CurrentTab() const { return mCurrentTab.get(); }
  // Refers to the page's own vector. Don't hold the reference or its elements across a change of
  // the list, which may move or drop them.
  const std::vector<PlayerAchieveData::AchievementProgress>& CurrentList() const {
    return mCurrentList;
  }

 private:
  void SetupRow(UIAchieveContent& row, int index);
  void OnTake(const G2C_AchievementTakeRewardAck& ack);
  // Both parameters are taken by value because a coroutine keeps its parameters in its own frame.
  // References into the answer would dangle once the task outlives it.
  engine::Task AppearAchievementReward(std::vector<CS_RewardData> rewards,
                                       CS_RewardApplyData apply);
  void Appeared();

  std::vector<engine::Ref<UIAchieveTabButton>> mTabButtons;
  engine::Ref<UIAchieveTabButton> mCurrentTab;
  std::vector<PlayerAchieveData::AchievementProgress> mCurrentList;
};

// Must run before the page is loaded by name. The page's test calls it ahead of InitGame.
void RegisterPAGE_AchievementTemplate();
