/*
 * Declares three components that work as one tab. The body holds the missions and the selected
 * category, passes one mission to each row, and takes the rows' clicks back as calls to open badge
 * information or take a reward. A tab only carries the category that the body filters by.
 */
#pragma once
// UIProfile_BadgeMission: the badge-mission tab body of the profile popup: category tabs, the
// selected category's missions with a take button each, and a tap on a badge that opens the
// profile's badge information. The missions are fetched each time the tab shows; no model keeps
// them.
//
// Sections: a category tab; a row; the tab body.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_ProfileBadgeMissionData.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UITabButton.h"
#include "ui/UITabButtonBodyBase.h"

class POPUP_Profile;
class UIIcon;
class UIProfile_BadgeMission;
class UITabManager;
struct G2C_ProfileBadgeMissionInfoGetAck;
struct G2C_ProfileBadgeMissionRewardTakeAck;

class UIProfileBadgeMissionTab : public UITabButton {
  ENGINE_COMPONENT(UIProfileBadgeMissionTab, UITabButton)

 public:
  // The template sets this before Init runs, since Init builds the tab's text key from it.
  eBADGE_MISSION_CATEGORY_TYPE m_Badge_Mission_Category_Type =
      eBADGE_MISSION_CATEGORY_TYPE::General;

  void Init(ClickedCallback clickedCallback) override;
};

// Shows one mission at a time and is set up again with another as the list needs it, so nothing
// may assume that a row keeps its mission.
class UIProfileBadgeMissionInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIProfileBadgeMissionInfo, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_lblTitle;
  engine::Ref<UILabel> m_lblDesc;
  engine::Ref<UIProgressBar> m_progressBar;
  engine::Ref<UILabel> m_lblProgressBar;
  engine::Ref<UIIcon> m_iconBadge;
  engine::Ref<UISpriteMulti> m_sprTakeBtn;
  engine::Ref<UISpriteMulti> m_sprTakeIcon;
  // The widgets are required references and come from the template. The body is listed as optional
  // because it stays empty until Init.
  ENGINE_REFS(m_lblTitle, m_lblDesc, m_progressBar, m_lblProgressBar, m_iconBadge, m_sprTakeBtn,
              m_sprTakeIcon)
  ENGINE_OPTIONAL_REFS(mProfileBadgeMission)
  ENGINE_METHODS(OnClickBadgeIcon, OnClickRewardTake)

  void Init(UIProfile_BadgeMission& body) { mProfileBadgeMission = &body; }
  void UnInit() {}
  void Setup(const CS_ProfileBadgeMissionData* mission);
  void OnClickBadgeIcon();
  void OnClickRewardTake();

  // Points into the row's own copy, or is null when the row is empty. The next Setup changes or
  // removes what it points to, so callers should not keep it.
  const CS_ProfileBadgeMissionData* Mission() const {
    return mMissionData ? &*mMissionData : nullptr;
  }

 private:
  engine::Ref<UIProfile_BadgeMission> mProfileBadgeMission;
  // Empty until Setup receives a mission, and again after a null one.
  std::optional<CS_ProfileBadgeMissionData> mMissionData;
};

class UIProfile_BadgeMission : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIProfile_BadgeMission, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UITabManager> m_tabManager;
  engine::Ref<UIDraggablePanel2> m_scrollView;
  ENGINE_REFS(m_Root, m_tabManager, m_scrollView)
  ENGINE_OPTIONAL_REFS(m_popupProfile)

  void Init(POPUP_Profile* profile);
  void UnInit();
  void Show() override;
  void Hide() override;

  // Replaces the whole list, with no list treated as an empty one, and refreshes the rows.
  void SetMissionDataList(const std::optional<std::vector<CS_ProfileBadgeMissionData>>& list);
  void RefreshScroll();
  void OnChangeTabCallback(UITabButton* button, bool begin);
  void OpenPopupBadgeInfo(const std::vector<int32_t>& badges, int start_index);
  void TakeReward(const CS_ProfileBadgeMissionData& mission);

  eBADGE_MISSION_CATEGORY_TYPE SelectCategoryType() const { return selectCategoryType; }
  const std::vector<CS_ProfileBadgeMissionData>& FilterDataList() const { return filterDataList; }

 private:
  void OnInfo(const G2C_ProfileBadgeMissionInfoGetAck& ack);
  void OnTake(const G2C_ProfileBadgeMissionRewardTakeAck& ack);
  void SetupRow(UIProfileBadgeMissionInfo& row, int index);

  // Set by Init and cleared by UnInit; it is tested before use.
  engine::Ref<POPUP_Profile> m_popupProfile;
  eBADGE_MISSION_CATEGORY_TYPE selectCategoryType = eBADGE_MISSION_CATEGORY_TYPE::General;
  // The missions of all categories as last received; the filter reads it and never changes it.
  std::vector<CS_ProfileBadgeMissionData> missionDataList;
  // Copies of the selected category's missions. Row indexes count in this list, not in
  // missionDataList.
  std::vector<CS_ProfileBadgeMissionData> filterDataList;
};

void RegisterUIProfile_BadgeMissionTemplate();
