/*
 * Runs the season badge panel from the server's badge list to the badge set on the profile.
 * OpenPopup stores the full list and the id in use; tab and row clicks then change only the
 * category or the selected id and end in RefreshScroll, which rebuilds the filtered list,
 * refreshes the rows and redraws the preview. Setting a badge sends a request whose answer
 * replaces the ids and the list and takes the same path. Rows look up their badge by index in the
 * filtered list, so it must be rebuilt before the scroll view is refreshed. Id 0 stands for no
 * badge.
 */
#include "screens/social/UIPopupProfileSeasonBadge.h"

#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerProfileData.h"
#include "screens/social/POPUP_Profile.h"
#include "ui/SoundPort.h"

namespace {

void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

// An empty icon id gives an empty name instead of the bare prefix; an icon id of "7" gives
// "icon_badge_7".
std::string BadgeIcon(int32_t badgeIdn) {
  const std::string icon = PlayerProfileData::GetIconID(badgeIdn);
  return icon.empty() ? std::string() : "icon_badge_" + icon;
}

}  // namespace

void UIPopupProfileSeasonBadgeTab::Init(ClickedCallback clickedCallback) {
  UITabButton::Init(std::move(clickedCallback));
  // The text key ends in the enum entry's name, so renaming an entry also changes the key that is
  // looked up.
  if (m_TabName) {
    m_TabName->set_text(GlobalData::GetLocalizeText(
        "POPUP_Profile_SeasonBadge_Tab_" + KVL::EnumText::ToString(m_Badge_Category_Type)));
  }
}

// ---- a row

void UIProfileSeasonBadgeInfo::Setup(const CS_ProfileBadgeData& badge, bool selected) {
  // Kept as a copy because the panel clears its filtered list on each refresh, while later clicks
  // still need this badge's id.
  m_Data = badge;
  // A badge without a table row shows no icon, never the one of the badge the row showed before.
  m_iconBadge->Setup(PlayerProfileData::GetBadgeInfo(badge.badge_idn) != nullptr
                         ? BadgeIcon(badge.badge_idn)
                         : std::string());
  // Exactly one of the two widgets is opaque. Selected() reads this alpha back, so the values must
  // stay exactly 1 and 0.
  m_widgetSelect->set_alpha(selected ? 1.0f : 0.0f);
  m_widgetPreview->set_alpha(selected ? 0.0f : 1.0f);
}

void UIProfileSeasonBadgeInfo::OnClickSelect() {
  SoundA();
  // The row does not change its own look; the panel stores the selection and refreshes the list.
  if (m_ProfileSeasonBadge) m_ProfileSeasonBadge->SelectSeasonBadge(m_Data.badge_idn, true);
}

void UIProfileSeasonBadgeInfo::OnClickUnSelect() {
  SoundA();
  if (m_ProfileSeasonBadge) m_ProfileSeasonBadge->SelectSeasonBadge(m_Data.badge_idn, false);
}

// ---- the panel

void UIPopupProfileSeasonBadge::Init(POPUP_Profile& popup) {
  m_popupProfile = &popup;
  m_root->set_alpha(0.0f);
  // The callbacks capture this Ref instead of the bare pointer, so they can test whether the panel
  // still exists.
  engine::Ref<UIPopupProfileSeasonBadge> self(this);
  m_tabManager->Init([self](UITabButton* selected, bool) {
    if (self) self->OnChangeTabCallback(selected);
  });
  m_scrollView->Init<UIProfileSeasonBadgeInfo>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIProfileSeasonBadgeInfo>();
              content != nullptr && self)
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIProfileSeasonBadgeInfo>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          // With three badges the valid indexes are 0 to 2. A row outside them is skipped before
          // its refresh mark is cleared, so it stays marked.
          if (i < 0 || i >= static_cast<int>(self->filterDataList.size())) continue;
          const CS_ProfileBadgeData& badge = self->filterDataList[static_cast<size_t>(i)];
          if (auto* content = row->ItemComponent<UIProfileSeasonBadgeInfo>()) {
            content->Setup(badge, badge.badge_idn == self->m_selectBadgeIdn);
          }
          row->NeedRefresh = false;
        }
      });
}

void UIPopupProfileSeasonBadge::UnInit() {
  m_scrollView->ItemDestroy();
  m_tabManager->UnInit();
  m_popupProfile = nullptr;
}

void UIPopupProfileSeasonBadge::OpenPopup(const G2C_ProfileSeasonBadgeInfoGetAck& answer) {
  m_setSeasonBadgeIdn = answer.season_badge_idn;
  // The selection starts on the badge in use, so the preview shows it at once if the list contains
  // it.
  m_selectBadgeIdn = answer.season_badge_idn;
  selectBadgeCategoryType = eBADGE_CATEGORY_TYPE::None;
  profileBadgeDataList = answer.season_badge_data_list.value_or(std::vector<CS_ProfileBadgeData>{});
  m_root->set_alpha(1.0f);
  // OnChangeTabCallback returns at once on a null button, so the RefreshScroll call below fills
  // the list whether or not a tab is reported.
  m_tabManager->Begin(static_cast<UITabButton*>(nullptr));
  RefreshScroll();
}

void UIPopupProfileSeasonBadge::OnChangeTabCallback(UITabButton* button) {
  if (button == nullptr) return;
  // A button of another type leaves the category as it was; the list is still refreshed.
  if (auto* tab = dynamic_cast<UIPopupProfileSeasonBadgeTab*>(button))
    selectBadgeCategoryType = tab->m_Badge_Category_Type;
  RefreshScroll();
}

void UIPopupProfileSeasonBadge::RefreshScroll() {
  filterDataList.clear();
  for (const CS_ProfileBadgeData& badge : profileBadgeDataList) {
    if (selectBadgeCategoryType == eBADGE_CATEGORY_TYPE::None ||
        badge.badge_category_type == selectBadgeCategoryType) {
      filterDataList.push_back(badge);
    }
  }
  // Goes back to the top first, since the new list can be shorter than the old scroll position.
  m_scrollView->ForceHeadIndexMove(0);
  m_scrollView->Refresh(static_cast<int>(filterDataList.size()));
  SetupPreview();
}

void UIPopupProfileSeasonBadge::SelectSeasonBadge(int32_t badgeIdn, bool select) {
  m_selectBadgeIdn = select ? badgeIdn : 0;
  RefreshScroll();
}

void UIPopupProfileSeasonBadge::SetupPreview() {
  const CS_ProfileBadgeData* selected = nullptr;
  // Searches the full list, not the filtered one, so the preview stays when a category tab hides
  // the selected badge.
  for (const CS_ProfileBadgeData& badge : profileBadgeDataList) {
    if (badge.badge_idn == m_selectBadgeIdn) selected = &badge;
  }
  if (selected == nullptr) {
    m_widgetPreview->set_alpha(0.0f);
    return;
  }
  m_widgetPreview->set_alpha(1.0f);
  m_iconBadge->Setup(BadgeIcon(selected->badge_idn));
  m_lblBadgeName->set_text(
      PlayerProfileData::GetTitle(selected->badge_idn, selected->season_value));
  m_lblBadgeDesc->set_text(
      selected->is_get_badge
          ? GlobalData::GetLocalizeText("POPUP_Profile_SeasonBadge_Preview_Get", selected->end_time)
          : GlobalData::GetLocalizeText("POPUP_Profile_SeasonBadge_Preview_NotGet"));
  // The same comparison as in OnClickSetBadge, so the button's text matches what a click will
  // send.
  m_lblBadgeSetBtn->SetText(selected->badge_idn == m_setSeasonBadgeIdn
                                ? "POPUP_Profile_SeasonBadge_Preview_UnSet"
                                : "POPUP_Profile_SeasonBadge_Preview_Set");
}

void UIPopupProfileSeasonBadge::OnClickSetBadge() {
  SoundA();
  // Locked before sending, so the player cannot click again while the answer is pending. Each way
  // out below has to unlock.
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  C2G_ProfileSeasonBadgeChange request;
  // With badge 12 set, selecting 12 sends 0 to unset it, and selecting 15 sends 15.
  request.season_badge_idn = m_selectBadgeIdn == m_setSeasonBadgeIdn ? 0 : m_selectBadgeIdn;
  engine::Ref<UIPopupProfileSeasonBadge> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_ProfileSeasonBadgeChange, G2C_ProfileSeasonBadgeChangeAck>(
          request, [self](const G2C_ProfileSeasonBadgeChangeAck& ack) {
            // Comes before the check of self: the lock belongs to GameMain and must be released
            // even if the panel is gone.
            if (GameMain* main = GameMain::Instance()) main->UnlockInput();
            if (!self) return;
            // Both ids come from the answer, not the request, and are stored before RefreshScroll
            // because the preview compares them.
            self->m_setSeasonBadgeIdn = ack.season_badge_idn;
            self->m_selectBadgeIdn = ack.season_badge_idn;
            self->selectBadgeCategoryType = eBADGE_CATEGORY_TYPE::None;
            if (self->m_popupProfile) self->m_popupProfile->ChangeSeasonBadge(ack.season_badge_idn);
            self->profileBadgeDataList =
                ack.season_badge_data_list.value_or(std::vector<CS_ProfileBadgeData>{});
            self->RefreshScroll();
          });
  // Nothing was sent, so the lock is released here instead of in the answer's callback.
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

void UIPopupProfileSeasonBadge::OnClickPopupClose() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Only hides the panel; the list and ids stay until the next OpenPopup replaces them.
  m_root->set_alpha(0.0f);
}
