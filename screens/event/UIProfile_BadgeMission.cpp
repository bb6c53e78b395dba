/*
 * Runs the badge-mission tab of the profile popup from the request to the reward. Showing the body
 * takes a lock and asks for the missions; the answer begins the tabs and stores the list, which is
 * then filtered by the selected category and shown through the list's rows. Each row keeps its own
 * copy of a mission and calls back into the body to open badge information or take a reward. The
 * answer to a take brings a new list, which goes through the same filter. Init has to come before
 * Show, since it connects the tabs and rows to the body, and the template at the end fills the
 * references that these methods use unchecked.
 */
#include "screens/event/UIProfile_BadgeMission.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerProfileData.h"
#include "screens/event/EventTakeSteps.h"
#include "screens/social/POPUP_Profile.h"
#include "screens/social/SocialScreensPort.h"
#include "ui/ListTemplateParts.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"
#include "ui/UITabManager.h"

using namespace event_steps;

// ---- a category tab

void UIProfileBadgeMissionTab::Init(ClickedCallback clickedCallback) {
  UITabButton::Init(std::move(clickedCallback));
  // The label is optional. The text key ends in the category's name, so the Battle tab looks up
  // POPUP_Profile_BadgeMissionTab_Battle.
  if (m_TabName) {
    m_TabName->set_text(GlobalData::GetLocalizeText("POPUP_Profile_BadgeMissionTab_" +
                                                    ToName(m_Badge_Mission_Category_Type)));
  }
}

// ---- a row

void UIProfileBadgeMissionInfo::Setup(const CS_ProfileBadgeMissionData* mission) {
  // A null mission only empties the stored copy: Mission() then returns null and both click
  // handlers stop after their sound. The widgets are not touched.
  if (mission == nullptr) {
    mMissionData.reset();
    return;
  }
  // The row copies the mission because the body clears and refills filterDataList at each refresh,
  // which would leave a pointer into it dangling.
  mMissionData = *mission;
  // The mission names the badge it gives: its title and description are the badge's.
  m_lblTitle->set_text(PlayerProfileData::GetTitle(mission->reward_badge_idn));
  m_lblDesc->set_text(PlayerProfileData::GetDescription(mission->reward_badge_idn));
  // A mission without a target reads as not begun, never as a division by zero.
  const float progress = mission->progress_value_max > 0
                             ? static_cast<float>(mission->progress_value) /
                                   static_cast<float>(mission->progress_value_max)
                             : 0.0f;
  // The bar stops at full while the text keeps the real numbers: 12 of 10 draws as 1.0 and still
  // reads "12 / 10".
  m_progressBar->set_value(std::clamp(progress, 0.0f, 1.0f));
  m_lblProgressBar->set_text(
      KVL::Format("{0:N0} / {1:N0}", mission->progress_value, mission->progress_value_max));
  m_iconBadge->SetupBadgeIcon(PlayerProfileData::GetIconID(mission->reward_badge_idn));
  // Frame 0 is "go" and frame 1 is "take", the order in which Row() passes the sprite names to
  // SpriteStates.
  const int frame = mission->is_completed ? 1 : 0;
  m_sprTakeBtn->set_activeIndex(frame);
  m_sprTakeIcon->set_activeIndex(frame);
}

void UIProfileBadgeMissionInfo::OnClickBadgeIcon() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mMissionData || !mProfileBadgeMission) return;
  std::vector<int32_t> badges;
  // A mission with steps offers the badges of all its steps, any other just the badge it gives.
  if (mMissionData->step_badge_idn_list && !mMissionData->step_badge_idn_list->empty()) {
    badges = *mMissionData->step_badge_idn_list;
  } else {
    badges.push_back(mMissionData->reward_badge_idn);
  }
  // Steps count from 1 and the popup's index from 0: step 3 of {101, 102, 103} opens at index 2,
  // badge 103. A step of 0 would give -1 and is raised to 0.
  mProfileBadgeMission->OpenPopupBadgeInfo(badges, std::max(0, mMissionData->mission_step - 1));
}

void UIProfileBadgeMissionInfo::OnClickRewardTake() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mMissionData || !mProfileBadgeMission) return;
  // A completed mission is taken, an unfinished one follows its shortcut, and an unfinished one
  // without a shortcut does nothing more than play the sound.
  if (mMissionData->is_completed) {
    mProfileBadgeMission->TakeReward(*mMissionData);
    return;
  }
  if (mMissionData->shortcut_data) {
    if (GameMain* main = GameMain::Instance()) main->ShortcutJump(&*mMissionData->shortcut_data);
  }
}

// ---- the tab body

void UIProfile_BadgeMission::Init(POPUP_Profile* profile) {
  m_popupProfile = profile;
  // The tab manager keeps this callback, so it holds a reference it can test instead of a bare
  // this.
  engine::Ref<UIProfile_BadgeMission> self(this);
  m_tabManager->Init([self](UITabButton* button, bool begin) {
    if (self) self->OnChangeTabCallback(button, begin);
  });
  // Rows get their content from SetupRow, by their index in filterDataList.
  m_scrollView->InitBoundRows<UIProfileBadgeMissionInfo>(*this, &UIProfile_BadgeMission::SetupRow);
}

// Lets go of the rows and tabs before the popup reference. After this OpenPopupBadgeInfo does
// nothing until the next Init.
void UIProfile_BadgeMission::UnInit() {
  m_scrollView->ItemDestroy();
  m_tabManager->UnInit();
  m_popupProfile = nullptr;
}

void UIProfile_BadgeMission::Show() {
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
  engine::Ref<UIProfile_BadgeMission> self(this);
  // Each Lock is paired with one Unlock: in the answer's callback, or below when the send returns
  // false. The callback unlocks before it tests self, so a body that is gone by then does not
  // leave the lock held.
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_ProfileBadgeMissionInfoGet,
                                  G2C_ProfileBadgeMissionInfoGetAck>(
          C2G_ProfileBadgeMissionInfoGet{}, [self](const G2C_ProfileBadgeMissionInfoGetAck& ack) {
            Unlock();
            if (self) self->OnInfo(ack);
          })) {
    Unlock();
  }
}

void UIProfile_BadgeMission::OnInfo(const G2C_ProfileBadgeMissionInfoGetAck& ack) {
  // The tabs begin before the new list is stored. A selection reported here filters the list held
  // so far, and SetMissionDataList then filters the new one by the category just chosen.
  m_tabManager->Begin(static_cast<UITabButton*>(nullptr));
  SetMissionDataList(ack.profile_badge_mission_data_list);
}

// Hiding only makes the root transparent. Both lists stay filled until the next answer replaces
// them.
void UIProfile_BadgeMission::Hide() {
  UITabButtonBodyBase::Hide();
  m_Root->set_alpha(0.0f);
}

void UIProfile_BadgeMission::SetMissionDataList(
    const std::optional<std::vector<CS_ProfileBadgeMissionData>>& list) {
  // An answer without a list counts as an empty one and clears the rows.
  missionDataList = list.value_or(std::vector<CS_ProfileBadgeMissionData>{});
  RefreshScroll();
}

void UIProfile_BadgeMission::RefreshScroll() {
  // The received order is kept: with missions 1 General, 2 Battle, 3 General and 4 Battle, the
  // General tab gets 1 and 3.
  filterDataList.clear();
  for (const CS_ProfileBadgeMissionData& mission : missionDataList) {
    if (mission.mission_category_type == selectCategoryType) filterDataList.push_back(mission);
  }
  m_scrollView->Refresh(static_cast<int>(filterDataList.size()));
  // Every refresh returns to the top, after a take as well as after a tab change, so the position
  // never points past a shorter list.
  m_scrollView->ForceHeadIndexMove(0);
}

void UIProfile_BadgeMission::OnChangeTabCallback(UITabButton* button, bool /*begin*/) {
  auto* tab = dynamic_cast<UIProfileBadgeMissionTab*>(button);
  // A button of another type leaves the selected category as it is.
  if (tab == nullptr) return;
  selectCategoryType = tab->m_Badge_Mission_Category_Type;
  RefreshScroll();
}

void UIProfile_BadgeMission::SetupRow(UIProfileBadgeMissionInfo& row, int index) {
  // An index outside the filtered list sets the row up with null, which empties its mission.
  row.Setup(index >= 0 && index < static_cast<int>(filterDataList.size())
                ? &filterDataList[static_cast<size_t>(index)]
                : nullptr);
}

void UIProfile_BadgeMission::OpenPopupBadgeInfo(const std::vector<int32_t>& badges,
                                                int start_index) {
  // The list is passed by address, and the row's click handler holds it in a local variable, so
  // the pointer is good only during this call.
  if (m_popupProfile) m_popupProfile->OpenPopupBadgeInfo(&badges, start_index);
}

void UIProfile_BadgeMission::TakeReward(const CS_ProfileBadgeMissionData& mission) {
  // The request copies the two numbers it needs, so the answer does not depend on the row still
  // holding this mission.
  C2G_ProfileBadgeMissionRewardTake request;
  request.mission_idn = mission.mission_idn;
  request.step = mission.mission_step;
  engine::Ref<UIProfile_BadgeMission> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_ProfileBadgeMissionRewardTake,
                                  G2C_ProfileBadgeMissionRewardTakeAck>(
          request, [self](const G2C_ProfileBadgeMissionRewardTakeAck& ack) {
            Unlock();
            if (self) self->OnTake(ack);
          })) {
    Unlock();
  }
}

void UIProfile_BadgeMission::OnTake(const G2C_ProfileBadgeMissionRewardTakeAck& ack) {
  // The badge shown is the one the answer names, not the one the row displayed. It is wrapped as a
  // single reward because the reward popup takes reward data.
  CS_RewardData badge;
  badge.reward_type = eREWARD_TYPE::Badge;
  badge.reward_value = ack.get_badge_idn;
  badge.reward_count = 1;
  POPUP_RewardItem::OpenPopup(badge, eREWARD_EFFECT_ID::UI_GetItem, nullptr);
  SetMissionDataList(ack.profile_badge_mission_data_list);
}

// ---- the template

namespace {

using namespace template_parts;

// Tabs stand 180 apart, so index 2 lies at x 360. The node's name comes from the category, and the
// tab at index 0 is the one selected by default.
void Tab(const engine::TemplateNode& tabs, UITabManager& manager,
         eBADGE_MISSION_CATEGORY_TYPE category, int index) {
  engine::TemplateNode node =
      Child(tabs, "Tab_" + ToName(category), {180.0f * static_cast<float>(index), 0, 0});
  Collider(Widget<UISprite>(node, 170, 56, 6));
  UIProfileBadgeMissionTab& tab = node.Add<UIProfileBadgeMissionTab>();
  tab.m_Badge_Mission_Category_Type = category;
  tab.m_OnOffFrames.emplace_back(
      &SpriteStates(node, {"btn_badgemission_tab_off", "btn_badgemission_tab_on"}));
  tab.m_TabName = &Widget<UILabel>(Child(node, "Name"), 160, 28, 7);
  tab.m_IsDefaultSelected = index == 0;
  manager.m_TabButtons.emplace_back(&tab);
}

void Row(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UISprite>(row, 1000, 120, 3).set_spriteName("img_badgemission_row");
  UIProfileBadgeMissionInfo& item = row.Add<UIProfileBadgeMissionInfo>();
  // Click handlers are bound by name, so these strings have to match the methods listed in the
  // row's ENGINE_METHODS.
  engine::TemplateNode icon =
      ClickButton(row, "Badge", {-420, 0, 0}, 90, 90, 4, item, "OnClickBadgeIcon");
  item.m_iconBadge = &icon.Add<UIIcon>();
  item.m_lblTitle = &Widget<UILabel>(Child(row, "Title", {-150, 30, 0}), 400, 28, 5);
  item.m_lblDesc = &Widget<UILabel>(Child(row, "Desc", {-150, -5, 0}), 400, 24, 5);
  engine::TemplateNode barNode = Child(row, "Progress", {-150, -40, 0});
  UIProgressBar& bar = barNode.Add<UIProgressBar>();
  bar.backgroundWidget = &Widget<UISprite>(barNode, 400, 16, 4);
  bar.foregroundWidget = &Widget<UISprite>(Child(barNode, "Fill"), 400, 16, 5);
  item.m_progressBar = &bar;
  item.m_lblProgressBar = &Widget<UILabel>(Child(barNode, "Text"), 400, 22, 6);
  engine::TemplateNode take =
      ClickButton(row, "Btn_Take", {380, 0, 0}, 160, 70, 4, item, "OnClickRewardTake");
  take.object().GetComponent<UISprite>()->set_spriteName("btn_badgemission_take");
  item.m_sprTakeBtn = &SpriteStates(take, {"btn_badgemission_go", "btn_badgemission_take"});
  engine::TemplateNode takeIcon = Child(take, "Icon");
  Widget<UISprite>(takeIcon, 40, 40, 5).set_spriteName("icon_badgemission_take");
  item.m_sprTakeIcon = &SpriteStates(takeIcon, {"icon_badgemission_go", "icon_badgemission_take"});
  // The finished row becomes the list's prefab.
  list.TemplatePrefab = &row.object();
}

void BuildBadgeMission(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("UIProfile_BadgeMission").Layer(kUILayer);
  UIProfile_BadgeMission& body = root.Add<UIProfile_BadgeMission>();
  body.m_Root = &Widget<UIWidget>(root, 1200, 700, 1);
  engine::TemplateNode tabs = Child(root, "Tabs", {-450, 336, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  body.m_tabManager = &manager;
  int i = 0;
  // The order here decides both the tabs' positions and the default: General comes first and
  // starts selected.
  for (eBADGE_MISSION_CATEGORY_TYPE category :
       {eBADGE_MISSION_CATEGORY_TYPE::General, eBADGE_MISSION_CATEGORY_TYPE::Battle,
        eBADGE_MISSION_CATEGORY_TYPE::Collection}) {
    Tab(tabs, manager, category, i++);
  }
  engine::TemplateNode scroll = Child(root, "Missions", {0, -40, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 1040, 560, 1040, 130, 1, 3);
  Row(scroll, list);
  body.m_scrollView = &list;
}

}  // namespace

// Registered under the social screens' key, so it has to run before the profile popup asks for
// that template.
void RegisterUIProfile_BadgeMissionTemplate() {
  engine::TemplateRegistry::Register(SocialScreensPort::kBadgeMissionTemplate, BuildBadgeMission);
}
