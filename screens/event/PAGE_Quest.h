/*
 * Declares the classes through which a quest page, its two tab bodies and their list rows work
 * together. The page refers to both bodies, each body keeps a data list and a raw pointer back to
 * the page, and each row keeps an id and a raw pointer back to its body. Data goes down from a
 * body's list through SetupRow into a row, and a click goes up from the row to the body's take
 * method as an id. The back pointers are null until Init has been given the owner, so Init has to
 * come before any click or refresh that climbs the chain.
 */
#pragma once
// PAGE_Quest: the daily, weekly and monthly missions and the achievements behind one tab row. The
// three mission tabs share one body (the cycle's missions, its completion bonus and its reset
// countdown); the achievement tab has its own body with category tabs. Rewards are taken one row
// at a time.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_MissionData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "player/PlayerAchieveData.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"
#include "ui/UITabButton.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UITabManager.h"

// Rows and bodies refer to each other, as do bodies and the page, while the classes are defined
// from the row upward. Pointers and references need no complete type, so these declarations break
// the cycle.
class PAGE_Quest;
class UIPageQuestMission;
class UIPageQuestAchievement;
// Used below as a reference parameter, which spares this header the message's full definition.
struct G2C_MissionTakeRewardAck;

// None is zero and is what a tab button starts with, so a button whose type was never assigned
// stays distinct from the four real tabs.
enum class eQUEST_TYPE : int32_t {
  None = 0,
  Achievement = 1,
  MissionDaily = 2,
  MissionWeekly = 3,
  MissionMonthly = 4
};
// Three of the five quest types name a mission cycle. Rule out None and Achievement before relying
// on the result.
eMISSION_CYCLE_TYPE ConvertQuestType2MissionCycleType(eQUEST_TYPE type);

class UIPageQuestTabButton : public UITabButton {
  ENGINE_COMPONENT(UIPageQuestTabButton, UITabButton)

 public:
  eQUEST_TYPE m_QuestType = eQUEST_TYPE::None;
  void Init(ClickedCallback clickedCallback) override;
};

class UIPageQuestAchievementTabButton : public UITabButton {
  ENGINE_COMPONENT(UIPageQuestAchievementTabButton, UITabButton)

 public:
  eACHIEVEMENT_CATEGORY_TYPE m_AchievementCategory = eACHIEVEMENT_CATEGORY_TYPE::None;
  void Init(ClickedCallback clickedCallback) override;
};

class UIPageQuestMissionContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageQuestMissionContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_MissionIcon;
  engine::Ref<UILabel> m_MissionName;
  engine::Ref<UILabel> m_MissionDescription;
  engine::Ref<UIProgressBar> m_ProgressBar;
  engine::Ref<UILabel> m_Progress;
  engine::Ref<LocalizeText> m_MissiontRewardText;
  engine::Ref<UIRewardListItem> m_RewardIcon;
  engine::Ref<UISpriteMulti> m_TakeButton;
  engine::Ref<UISpriteMulti> m_TakeButtonIcon;
  engine::Ref<UIWidget> m_Disable;
  ENGINE_REFS(m_MissionIcon, m_MissionName, m_MissionDescription, m_ProgressBar, m_Progress,
              m_MissiontRewardText, m_RewardIcon, m_TakeButton, m_TakeButtonIcon, m_Disable)
  ENGINE_METHODS(OnTakeButtonClicked)

  void Init(UIPageQuestMission& body);
  void UnInit();
  // The row stores no pointer to the mission, so the body may replace its list without leaving the
  // row dangling. What the row displays stays as it was until Setup runs again.
  void Setup(const CS_MissionData& mission);
  // Receives no arguments, so the mission to claim has to come from mMissionIDN and the receiver
  // from mUIPageQuestMission. Both must be set before the button can be used.
  void OnTakeButtonClicked();
  int32_t MissionIdn() const { return mMissionIDN; }
  bool IsEnable() const { return mIsEnable; }

 private:
  int32_t mMissionIDN = 0;
  // Starts true, whereas the achievement row's flag of the same name starts false. Before Setup
  // the two kinds of row therefore answer IsEnable differently.
  bool mIsEnable = true;
  UIPageQuestMission* mUIPageQuestMission = nullptr;
};

class UIPageQuestMission : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageQuestMission, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<LocalizeText> m_MissionCycleTitle;
  engine::Ref<UIWidget> m_ActiveMissionCycleReward;
  engine::Ref<UIRewardListItem> m_MissionCycleCompleteReward;
  engine::Ref<UILabel> m_MissionCycleCompleteRewardText;
  engine::Ref<UIProgressBar> m_MissionCycleCompleteProgressBar;
  engine::Ref<UILabel> m_MissionCycleCompleteProgressText;
  engine::Ref<UISpriteMulti> m_MissionCycleCompleteButtonMultiSprite;
  engine::Ref<UILabel> m_MissionCycleCompleteButtonText;
  engine::Ref<UIWidget> m_UnActiveMissionCycleReward;
  engine::Ref<LocalizeText> m_UnActiveMissionText;
  engine::Ref<UIDraggablePanel2> m_MissionScrollView;
  engine::Ref<UIProgressBar> m_TimeProgress;
  engine::Ref<LocalizeText> m_TimeProgressText;
  ENGINE_REFS(m_Root, m_MissionCycleTitle, m_ActiveMissionCycleReward, m_MissionCycleCompleteReward,
              m_MissionCycleCompleteRewardText, m_MissionCycleCompleteProgressBar,
              m_MissionCycleCompleteProgressText, m_MissionCycleCompleteButtonMultiSprite,
              m_MissionCycleCompleteButtonText, m_UnActiveMissionCycleReward, m_UnActiveMissionText,
              m_MissionScrollView, m_TimeProgress, m_TimeProgressText)
  ENGINE_METHODS(OnMissionCycleCompleteRewardTakeClicked,
                 OnUnActiveMissionCycleCompleteRewardTakeClicked)

  void Init(PAGE_Quest& page);
  void UnInit();
  void Begin() override;
  void Show() override;
  void Hide() override;
  void GetMissionData();
  void Refresh(bool reset_position);
  // Takes the mission's id, not its list index, so a request still names the right mission if the
  // list has been reordered since the row was filled.
  void OnMissionRewardTake(int32_t mission_idn);
  void OnMissionCycleCompleteRewardTakeClicked();
  void OnUnActiveMissionCycleCompleteRewardTakeClicked();

  // The body has no field for its cycle, so the answer is worked out on each call and can change
  // between calls when another tab is selected.
  eMISSION_CYCLE_TYPE CurrentCycle() const;
  // Returns the live list, not a snapshot. References to its elements may become invalid once the
  // list is refilled, so copy whatever has to outlast that.
  const std::vector<CS_MissionData>& MissionList() const { return mMissionList; }
  // Returns a time, despite the prefix of the field behind it. Until a reset time has been stored,
  // the caller gets DateTime's minimum value.
  KVL::DateTime PrevResetTime() const { return mHasPrevResetTime; }
  KVL::DateTime NextResetTime() const { return mHasNextResetTime; }
  bool IsTimeCheck() const { return mTimeCheck; }

 protected:
  void LateUpdate() override;

 private:
  void SetupRow(UIPageQuestMissionContent& row, int index);
  // The reward is a pointer, so its type allows null for a cycle without one, while the progress
  // numbers are passed separately.
  void UpdateMissionCycleComplete(const CS_RewardData* reward, int progress, int progress_max,
                                  bool take_enabled);
  void UpdateUnActiveMissionCycleComplete(const CS_MissionData* mission);
  void SetMissionCycleReward(bool active);
  void UpdateResetTime();
  void OnTake(const G2C_MissionTakeRewardAck& answer);
  // Both arguments are taken by value so that the task owns its data. OnTake sees the answer by
  // reference, and references into it could dangle if the task outlived that call.
  engine::Task AppearMissionReward(std::vector<CS_RewardData> rewards, CS_RewardApplyData apply);

  bool mHasBegun = false;
  // The real flag of the three similarly named fields; the next two hold times.
  bool mHasResetTime = false;
  // Both times start at the same minimum value, so the span between them is zero at first. A
  // progress fraction computed as elapsed over span would then divide by zero, so the times need
  // to be known before the countdown is drawn.
  KVL::DateTime mHasPrevResetTime = KVL::DateTime::MinValue();
  KVL::DateTime mHasNextResetTime = KVL::DateTime::MinValue();
  PAGE_Quest* mPage_Quest = nullptr;
  std::vector<CS_MissionData> mMissionList;
  bool mTimeCheck = true;
  bool mForceTimeUpdate = false;
  float tmpCheckSeconds = 0.0f;
};

class UIPageQuestAchievementContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageQuestAchievementContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_AchievementIcon;
  engine::Ref<UILabel> m_AchievementName;
  engine::Ref<UILabel> m_AchievementDescription;
  engine::Ref<UIProgressBar> m_ProgressBar;
  engine::Ref<UILabel> m_Progress;
  engine::Ref<LocalizeText> m_QuestRewardText;
  engine::Ref<UIRewardListItem> m_RewardIcon;
  engine::Ref<UISpriteMulti> m_TakeButton;
  engine::Ref<UISprite> m_TakeButtonIcon;
  engine::Ref<UIWidget> m_Disable;
  ENGINE_REFS(m_AchievementIcon, m_AchievementName, m_AchievementDescription, m_ProgressBar,
              m_Progress, m_QuestRewardText, m_RewardIcon, m_TakeButton, m_TakeButtonIcon,
              m_Disable)
  ENGINE_METHODS(OnTakeButtonClicked)

  void Init(UIPageQuestAchievement& body);
  void UnInit();
  // The row gets separate values instead of an AchievementProgress record. Two adjacent ints and
  // three adjacent bools convert silently if swapped, so check the order at each call: progress
  // before progress_max, then take_enabled, disabled, closed.
  void Setup(int32_t idn, std::string_view icon, const std::string& name,
             const std::string& description, int progress, int progress_max,
             const CS_RewardData& reward, bool take_enabled, bool disabled, bool closed);
  void OnTakeButtonClicked();
  int32_t AchievementIdn() const { return mAchievement; }
  bool IsEnable() const { return mIsEnable; }

 private:
  int32_t mAchievement = 0;
  bool mIsEnable = false;
  UIPageQuestAchievement* mUIPageQuestAchievement = nullptr;
};

class UIPageQuestAchievement : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageQuestAchievement, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UITabManager> m_CategoryTabManager;
  engine::Ref<UIDraggablePanel2> m_AchievementSrcollView;
  ENGINE_REFS(m_Root, m_CategoryTabManager, m_AchievementSrcollView)

  void Init(PAGE_Quest& page);
  void UnInit();
  void Begin() override;
  void Show() override;
  void Hide() override;
  void Refresh(bool reset_position);
  void OnAchievementRewardTake(int32_t achievement_idn);
  // Looks up by achievement id and returns a raw pointer, so callers should allow for null before
  // using the object.
  engine::GameObject* Dialogue_FindTakeBtn(int32_t achievement_idn);

  // As with the mission cycle, no field here remembers the category; it is determined when asked.
  eACHIEVEMENT_CATEGORY_TYPE CurrentCategory() const;
  const std::vector<PlayerAchieveData::AchievementProgress>& AchievementList() const {
    return mAchievementDataList;
  }

 private:
  void SetupRow(UIPageQuestAchievementContent& row, int index);
  // Owns copies of the rewards and the apply data for the same lifetime reason as the mission
  // body's task.
  engine::Task AppearAchievementReward(std::vector<CS_RewardData> rewards,
                                       CS_RewardApplyData apply);
  void Appeared(bool reset_position);

  PAGE_Quest* mPage_Quest = nullptr;
  bool mHasBegun = false;
  std::vector<PlayerAchieveData::AchievementProgress> mAchievementDataList;
};

class PAGE_Quest : public PageBase {
  ENGINE_COMPONENT(PAGE_Quest, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Quest";

  engine::Ref<UIGrid> m_TabGrid;
  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UIPageQuestAchievement> m_AchievementBody;
  // A single mission body serves three quest types, so its list, reset times and timing fields are
  // shared by them. After a switch from daily to weekly they still describe the daily cycle until
  // they are updated.
  engine::Ref<UIPageQuestMission> m_MissionBody;
  ENGINE_REFS(m_TabGrid, m_TabManager, m_AchievementBody, m_MissionBody)

  bool IsAlreadyMissionDataGet = false;

  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;
  void Refresh() override;
  void OnReActive(std::string_view popupName, bool interaction) override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;

  // The page declares no field for the selected type, so treat the result as valid for the moment
  // of the call and ask again after a tab change.
  eQUEST_TYPE CurrentQuestType() const;
  // The tab the page opens on: the parameter's, else the first cycle with a reward to take.
  eQUEST_TYPE StartQuestType() const;
};

// A free function, so the template can be registered before any page instance exists.
void RegisterPAGE_QuestTemplate();
