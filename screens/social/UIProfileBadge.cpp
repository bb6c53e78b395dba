/*
 * Runs the profile's badge board, the editor list that feeds it and the panel that describes one
 * badge. The board works on its own copy of the owner's records, and its items hold pointers into
 * that copy, so selecting, dragging, removing and clearing change the copy, which SaveBadge
 * returns by value. Changes of page, selection or attachment end in RefreshBadge, which filters
 * the copy by page, sorts it by depth and hands each item its record or null. The editor keeps a
 * separate copy, and its rows pass their badge number to UIProfile_Infomation rather than to the
 * board.
 */
#include "screens/social/UIProfileBadge.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerProfileData.h"
#include "screens/social/POPUP_Profile.h"
#include "ui/SoundPort.h"

namespace {

void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

// One slot shared by all items, so at most one counts as dragged. StartDragging fills it and
// OnDragDropRelease empties it.
UIProfileInfomationBadgeInfo*& Dragged() {
  static UIProfileInfomationBadgeInfo* dragged = nullptr;
  return dragged;
}

}  // namespace

// ---- a badge on the board

UIProfileInfomationBadgeInfo* UIProfileInfomationBadgeInfo::DragAndDropContent() {
  return Dragged();
}

void UIProfileInfomationBadgeInfo::Init(UIProfileInfomationBadge& board, UIPanel& panel) {
  mProfileInfomationBadge = &board;
  mPanel = &panel;
}

// The item is made transparent instead of inactive, so its collider has to be switched off
// separately or an unseen badge would still take touches. Clearing misSelect also makes
// IsDragEnable false.
void UIProfileInfomationBadgeInfo::Hide() {
  m_root->set_alpha(0.0f);
  m_boxCollider->set_enabled(false);
  YarrowTools::SetActive(m_removeBtn.get(), false);
  mBadgeData = nullptr;
  misSelect = false;
}

// A null record is how RefreshBadge puts away an item it has no badge for. The pointer is kept,
// not copied, so it must stay valid until the next Setup or Hide.
void UIProfileInfomationBadgeInfo::Setup(CS_ProfileBadgeData* badge, int k, bool selected) {
  if (badge == nullptr) {
    Hide();
    return;
  }
  mBadgeData = badge;
  misSelect = selected;
  m_root->set_alpha(1.0f);
  m_boxCollider->set_enabled(true);
  m_badge->Setup(badge->badge_idn, badge->season_value);
  transform().set_localPosition({badge->badge_position_x, badge->badge_position_y, 0.0f});
  // Each badge takes two depths, so its season text lies above its own picture and below the next
  // badge: k = 3 gives 6 and 7, and k = 4 starts at 8.
  m_badge->m_sprBadge->set_depth(2 * k);
  if (m_badge->m_lblSeason) m_badge->m_lblSeason->set_depth(2 * k + 1);
  YarrowTools::SetActive(m_removeBtn.get(), selected);
}

void UIProfileInfomationBadgeInfo::OnClickRemove() {
  SoundA();
  if (mBadgeData == nullptr) return;
  // The number is read before Hide, which sets mBadgeData to null.
  const int32_t idn = mBadgeData->badge_idn;
  Hide();
  if (mProfileInfomationBadge) mProfileInfomationBadge->RemoveBadge(idn);
}

// Works with half sizes around the local origin. With a view 600 wide and a box 100 wide, W is 300
// and w is 50, so x stays within -250 to 250. The box must not be larger than the view, because
// std::clamp needs a low bound that is not above the high one.
void UIProfileInfomationBadgeInfo::ClampToPanel() {
  if (!mPanel) return;
  const engine::Vector2 view = mPanel->GetViewSize();
  const float W = view.x * 0.5f;
  const float H = view.y * 0.5f;
  const engine::Vector3 box = m_boxCollider->size();
  const float w = box.x * 0.5f;
  const float h = box.y * 0.5f;
  engine::Vector3 at = transform().localPosition();
  at.x = std::clamp(at.x, w - W, W - w);
  at.y = std::clamp(at.y, h - H, H - h);
  transform().set_localPosition(at);
}

void UIProfileInfomationBadgeInfo::StartDragging() {
  // An unselected badge returns before the base call, so no drag begins and the shared slot is
  // left alone.
  if (!IsDragEnable()) return;
  UIDragDropItem::StartDragging();
  Dragged() = this;
}

void UIProfileInfomationBadgeInfo::OnDragDropMove(engine::Vector2 screenDelta) {
  // Clamping first makes the step start from a place inside the view.
  ClampToPanel();
  UIDragDropItem::OnDragDropMove(screenDelta);
  // The step's end is kept inside too, so that a release never stores a place out of view.
  ClampToPanel();
}

void UIProfileInfomationBadgeInfo::OnDragDropRelease(engine::GameObject* surface) {
  // The new place is written straight into the board's working copy. A release over no surface
  // leaves the stored place as it was.
  if (surface != nullptr && Dragged() == this && mBadgeData != nullptr) {
    const engine::Vector3 at = transform().localPosition();
    mBadgeData->badge_position_x = at.x;
    mBadgeData->badge_position_y = at.y;
  }
  Dragged() = nullptr;
  UIDragDropItem::OnDragDropRelease(surface);
}

// ---- the board

void UIProfileInfomationBadge::Init(UIProfile_Infomation& infomation) {
  mProfileInfomation = &infomation;
  // The template serves only as the source of copies, which RefreshBadge activates one by one.
  m_Template->gameObject().SetActive(false);
  engine::Ref<UIProfileInfomationBadge> self(this);
  m_tabManager->Init([self](UITabButton* selected, bool) {
    if (self) self->OnChangeTabCallback(selected);
  });
  mSelectPage = 1;
  mSelectBadgeIdn = 0;
}

// Shows one tab per allowed page: with 3 pages, tab indices 0 to 2 are active and the rest are
// not. Init must have run first, since Setup reads the list through mProfileInfomation.
void UIProfileInfomationBadge::Begin() {
  const int pages = PlayerProfileData::Instance().MaxBadgePage();
  for (size_t i = 0; i < m_tabManager->m_TabButtons.size(); ++i) {
    if (m_tabManager->m_TabButtons[i])
      m_tabManager->m_TabButtons[i]->SetActiveTab(static_cast<int>(i) < pages);
  }
  Setup();
}

// Replaces the working copy with a fresh one, which is also how CancelBadge drops unsaved edits.
// The items still point into the old list until RefreshBadge, so that call has to stay in this
// method.
void UIProfileInfomationBadge::Setup() {
  mBadgeDataList =
      mProfileInfomation ? mProfileInfomation->BadgeList() : std::vector<CS_ProfileBadgeData>{};
  mFilterDataList.clear();
  // SaveBadge numbers depths from 0 to at most the count less one, so counting on from the list's
  // size puts the next selected badge on top: with 5 badges it gets depth 5.
  mInitBadgeDepth = static_cast<int32_t>(mBadgeDataList.size());
  mSelectPage = 1;
  mSelectBadgeIdn = 0;
  m_tabManager->Begin(0);
  RefreshBadge();
}

// Redraws the current page. mFilterDataList and the items point into mBadgeDataList, so that list
// must not grow, shrink or be reordered while they are in use.
void UIProfileInfomationBadge::RefreshBadge() {
  mFilterDataList.clear();
  for (CS_ProfileBadgeData& badge : mBadgeDataList) {
    if (badge.attach_page == mSelectPage) mFilterDataList.push_back(&badge);
  }
  // Badges of equal depth keep their list order, so their stacking does not change between
  // refreshes.
  std::stable_sort(mFilterDataList.begin(), mFilterDataList.end(),
                   [](const CS_ProfileBadgeData* a, const CS_ProfileBadgeData* b) {
                     return a->attach_depth < b->attach_depth;
                   });
  m_lblNone->set_alpha(mFilterDataList.empty() ? 1.0f : 0.0f);
  // Items are reused: the pool grows to the fullest page seen and is emptied only by UnInit.
  while (mBadgeInfoList.size() < mFilterDataList.size()) {
    engine::GameObject& copy = engine::Instantiate(m_Template->gameObject(), &transform(), false);
    auto* item = copy.GetComponent<UIProfileInfomationBadgeInfo>();
    if (item == nullptr) return;
    copy.transform().SetParent(&m_parentTemplate->transform(), false);
    copy.SetActive(true);
    item->Init(*this, *m_panel);
    mBadgeInfoList.emplace_back(item);
  }
  // The index k is the place in the sorted page, not attach_depth. With 5 items and 2 badges,
  // items 2 to 4 get null and hide.
  for (size_t k = 0; k < mBadgeInfoList.size(); ++k) {
    UIProfileInfomationBadgeInfo* item = mBadgeInfoList[k].get();
    if (item == nullptr) continue;
    if (k < mFilterDataList.size()) {
      CS_ProfileBadgeData* badge = mFilterDataList[k];
      item->Setup(badge, static_cast<int>(k), badge->badge_idn == mSelectBadgeIdn);
    } else {
      item->Setup(nullptr, static_cast<int>(k), false);
    }
  }
}

// Pages count from 1 and tabs from 0, so the tab at index 2 opens page 3. The selected badge
// number is kept, and the badge shows as selected again when its page returns.
void UIProfileInfomationBadge::OnChangeTabCallback(UITabButton* button) {
  if (button == nullptr) return;
  const auto& tabs = m_tabManager->m_TabButtons;
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i].get() == button) mSelectPage = static_cast<int32_t>(i) + 1;
  }
  RefreshBadge();
}

// Returns a pointer into the working copy, or null for an unknown number, so callers edit the
// board's state through it.
CS_ProfileBadgeData* UIProfileInfomationBadge::Find(int32_t badgeIdn) {
  for (CS_ProfileBadgeData& badge : mBadgeDataList) {
    if (badge.badge_idn == badgeIdn) return &badge;
  }
  return nullptr;
}

// A badge already on a page brings the board to that page; one with page 0 is attached to the page
// now shown. An unknown number attaches nothing and leaves no item selected.
void UIProfileInfomationBadge::SelectBadge(int32_t badgeIdn) {
  if (CS_ProfileBadgeData* badge = Find(badgeIdn)) {
    if (badge->attach_page > 0) {
      mSelectPage = badge->attach_page;
    } else {
      badge->attach_page = mSelectPage;
    }
    // The counter only rises between setups, so each selection lifts the badge above the others,
    // even one that was already attached.
    badge->attach_depth = mInitBadgeDepth++;
    const auto& tabs = m_tabManager->m_TabButtons;
    if (mSelectPage >= 1 && mSelectPage <= static_cast<int32_t>(tabs.size()) &&
        tabs[static_cast<size_t>(mSelectPage - 1)]) {
      // Going through the tab manager keeps the lit tab in step with mSelectPage.
      m_tabManager->OnTabButtonClicked(tabs[static_cast<size_t>(mSelectPage - 1)].get());
    }
  }
  // Set after the tab click, so a refresh caused by the click still uses the former selection; the
  // refresh below shows the new one.
  mSelectBadgeIdn = badgeIdn;
  RefreshBadge();
}

// Page 0 means off the board. The record stays in the list, and its place returns to the origin,
// where the badge appears if it is selected again.
void UIProfileInfomationBadge::RemoveBadge(int32_t badgeIdn) {
  if (CS_ProfileBadgeData* badge = Find(badgeIdn)) {
    badge->attach_page = 0;
    badge->attach_depth = 0;
    badge->badge_position_x = 0.0f;
    badge->badge_position_y = 0.0f;
  }
  mSelectBadgeIdn = 0;
  RefreshBadge();
}

// Takes off only the badges of the page now shown; other pages keep theirs.
void UIProfileInfomationBadge::ClearBadge() {
  for (CS_ProfileBadgeData& badge : mBadgeDataList) {
    if (badge.attach_page != mSelectPage) continue;
    badge.attach_page = 0;
    badge.attach_depth = 0;
  }
  RefreshBadge();
}

// Sorts pointers, so the returned list keeps its record order. Numbering runs across all pages
// together: depths 2, 7 and 9 become 0, 1 and 2, whichever pages they are on. The working copy is
// renumbered too.
std::vector<CS_ProfileBadgeData> UIProfileInfomationBadge::SaveBadge() {
  std::vector<CS_ProfileBadgeData*> attached;
  for (CS_ProfileBadgeData& badge : mBadgeDataList) {
    if (badge.attach_page > 0) attached.push_back(&badge);
  }
  std::stable_sort(attached.begin(), attached.end(),
                   [](const CS_ProfileBadgeData* a, const CS_ProfileBadgeData* b) {
                     return a->attach_depth < b->attach_depth;
                   });
  for (size_t i = 0; i < attached.size(); ++i) attached[i]->attach_depth = static_cast<int32_t>(i);
  return mBadgeDataList;
}

void UIProfileInfomationBadge::UnInit() {
  mFilterDataList.clear();
  mBadgeDataList.clear();
  for (engine::Ref<UIProfileInfomationBadgeInfo>& item : mBadgeInfoList) {
    if (item) engine::Destroy(&item->gameObject());
  }
  mBadgeInfoList.clear();
  m_tabManager->UnInit();
  mProfileInfomation = nullptr;
}

// ---- an editor row

void UIProfileBadgeEditInfo::Setup(int32_t badgeIdn) {
  mBadgeIdn = badgeIdn;
  const std::string icon = PlayerProfileData::GetIconID(badgeIdn);
  // Without an icon id the name is left empty, so the bare prefix is never used as a name.
  m_iconBadge->Setup(icon.empty() ? std::string() : "icon_badge_" + icon);
  if (UISprite* sprite = m_iconBadge->IconSprite())
    m_button->set_normalSprite(sprite->spriteName());
}

void UIProfileBadgeEditInfo::OnClick() {
  SoundA();
  if (m_profileInfomation) m_profileInfomation->SetInfomationBadge(mBadgeIdn);
}

void UIProfileBadgeEditInfo::OnPressing() {
  SoundA();
  if (m_profileInfomation) m_profileInfomation->OpenPopupBadgeInfo(mBadgeIdn);
}

// ---- the editor

UIPopupProfileBadgeEdit::UIPopupProfileBadgeEdit() {
  // The keys must equal the eListOrderBy values, because the order box's callback casts its key to
  // that type.
  mOrderByList = {{0, "POPUP_Profile_OrderByCreatedTime"},
                  {1, "POPUP_Profile_OrderByUse"},
                  {2, "POPUP_Profile_OrderByType"}};
}

// Use compares depth, then page; Type compares the badge type; ties in either fall through to the
// creation time. Descending flips each comparison instead of reversing the result, so full ties
// keep their incoming order both ways. Equal badges must compare false, as std::stable_sort
// requires a strict ordering.
void UIPopupProfileBadgeEdit::Sort(std::vector<CS_ProfileBadgeData>& badges, eListOrderBy order,
                                   bool ascending) {
  using B = CS_ProfileBadgeData;
  const auto by = [&](const B& a, const B& b) {
    switch (order) {
      case eListOrderBy::Use:
        if (a.attach_depth != b.attach_depth)
          return ascending ? a.attach_depth < b.attach_depth : a.attach_depth > b.attach_depth;
        if (a.attach_page != b.attach_page)
          return ascending ? a.attach_page < b.attach_page : a.attach_page > b.attach_page;
        break;
      case eListOrderBy::Type:
        if (a.badge_type != b.badge_type)
          return ascending ? a.badge_type < b.badge_type : a.badge_type > b.badge_type;
        break;
      case eListOrderBy::CreatedTime:
        break;
    }
    if (a.created_time != b.created_time)
      return ascending ? a.created_time < b.created_time : a.created_time > b.created_time;
    return false;
  };
  std::stable_sort(badges.begin(), badges.end(), by);
}

void UIPopupProfileBadgeEdit::Init(UIProfile_Infomation& infomation) {
  m_profileInfomation = &infomation;
  m_root->set_alpha(0.0f);
  engine::Ref<UIPopupProfileBadgeEdit> self(this);
  // The first callback gives rows the object their clicks go to, and the last fills rows from
  // filterDataList by index.
  m_scrollView->Init<UIProfileBadgeEditInfo>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          auto* content = row->ItemComponent<UIProfileBadgeEditInfo>();
          if (content != nullptr && self && self->m_profileInfomation)
            content->Init(*self->m_profileInfomation);
        }
      },
      [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Only rows marked for refresh are filled, and the mark is cleared after filling. A row
          // whose index is outside the filtered list is skipped with its mark still set.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          if (i < 0 || i >= static_cast<int>(self->filterDataList.size())) continue;
          if (auto* content = row->ItemComponent<UIProfileBadgeEditInfo>())
            content->Setup(self->filterDataList[static_cast<size_t>(i)].badge_idn);
          row->NeedRefresh = false;
        }
      });
}

// SetupEditor must come first: it loads the list and resets order and filter, from which
// RefreshScroll builds the rows. Each opening therefore starts from the defaults.
void UIPopupProfileBadgeEdit::OpenPopup() {
  m_root->set_alpha(1.0f);
  SetupEditor();
  RefreshScroll();
}

void UIPopupProfileBadgeEdit::SetupEditor() {
  profileBadgeDataList =
      m_profileInfomation ? m_profileInfomation->BadgeList() : std::vector<CS_ProfileBadgeData>{};
  for (UIComboBox* combo : {m_ComboBox_Order.get(), m_ComboBox_Filter.get()}) {
    if (combo->m_ColliderWidgetOnScreen) combo->m_ColliderWidgetOnScreen->set_alpha(0.0f);
    combo->set_TopItemSound("UI_Button_A");
    combo->set_ItemSound("UI_Button_A");
  }
  // Both boxes share these keys. The filter's callback casts its key to eBADGE_TYPE, so the order
  // of the types in the title loop below must match their values.
  const std::vector<int> keys = {0, 1, 2};
  std::vector<std::string> orderTitles;
  for (int key : keys) orderTitles.push_back(mOrderByList[key]);
  engine::Ref<UIPopupProfileBadgeEdit> self(this);
  m_ComboBox_Order->UnInit();
  m_ComboBox_Order->Init(
      keys.front(), &keys, &orderTitles, nullptr,
      [self](int key, bool) {
        if (!self) return;
        self->mSelectListOrder = static_cast<eListOrderBy>(key);
        self->RefreshScroll();
      },
      nullptr);
  mSelectListOrder = eListOrderBy::CreatedTime;
  std::vector<std::string> filterTitles;
  for (eBADGE_TYPE type : {eBADGE_TYPE::None, eBADGE_TYPE::Normal, eBADGE_TYPE::Season}) {
    filterTitles.push_back("POPUP_Profile_FilterBy" + KVL::EnumText::ToString(type));
  }
  m_ComboBox_Filter->UnInit();
  m_ComboBox_Filter->Init(
      0, &keys, &filterTitles, nullptr,
      [self](int key, bool) {
        if (!self) return;
        self->mSelectBadgeType = static_cast<eBADGE_TYPE>(key);
        self->RefreshScroll();
      },
      nullptr);
  mSelectBadgeType = eBADGE_TYPE::None;
  // Together with the CreatedTime order, descending lists the newest badges first.
  SetOrderAscending(false);
}

void UIPopupProfileBadgeEdit::SetOrderAscending(bool ascending) {
  mIsAscending = ascending;
  m_sprOrder->set_activeIndex(ascending ? 0 : 1);
}

void UIPopupProfileBadgeEdit::OnClickOrder() {
  SoundA();
  SetOrderAscending(!mIsAscending);
  SortAndRefresh();
}

// Filters from the full list each time, so a wider filter brings badges back; None lets every type
// through.
void UIPopupProfileBadgeEdit::RefreshScroll() {
  filterDataList.clear();
  for (const CS_ProfileBadgeData& badge : profileBadgeDataList) {
    if (mSelectBadgeType == eBADGE_TYPE::None || badge.badge_type == mSelectBadgeType)
      filterDataList.push_back(badge);
  }
  SortAndRefresh();
}

void UIPopupProfileBadgeEdit::SortAndRefresh() {
  Sort(filterDataList, mSelectListOrder, mIsAscending);
  // Returns to the top, since after sorting the same row index may hold another badge.
  m_scrollView->ForceHeadIndexMove(0);
  m_scrollView->Refresh(static_cast<int>(filterDataList.size()));
}

void UIPopupProfileBadgeEdit::UnInit() {
  m_scrollView->ItemDestroy();
  m_ComboBox_Order->UnInit();
  m_ComboBox_Filter->UnInit();
}

// ---- the information panel

void UIPopupProfileBadgeInfo::Init(POPUP_Profile& popup) {
  m_popupProfile = &popup;
  m_root->set_alpha(0.0f);
}

void UIPopupProfileBadgeInfo::OnClickClose() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  m_root->set_alpha(0.0f);
}

void UIPopupProfileBadgeInfo::OpenPopup(int32_t badgeIdn) {
  m_root->set_alpha(1.0f);
  if (badgeIdn < 1) return;
  // A list of one leaves both step buttons hidden, since index 0 has neither a previous nor a next
  // entry.
  mBadgeIdnList = {badgeIdn};
  mCurrentIndex = 0;
  ShowData(0);
}

void UIPopupProfileBadgeInfo::OpenPopup(const std::vector<int32_t>* badgeIdnList, int index) {
  if (badgeIdnList == nullptr) return;
  m_root->set_alpha(1.0f);
  // Keeps its own copy of the numbers, so stepping does not depend on the caller's list
  // afterwards.
  mBadgeIdnList = *badgeIdnList;
  mCurrentIndex = index;
  ShowData(index);
}

// Prefers the shown player's record and falls back to the badge table when there is none. An index
// outside the list changes nothing.
void UIPopupProfileBadgeInfo::ShowData(int index) {
  if (index < 0 || index >= static_cast<int>(mBadgeIdnList.size())) return;
  const int32_t idn = mBadgeIdnList[static_cast<size_t>(index)];
  // The shown player's own list (the popup keeps it), not whatever profile came last.
  const CS_ProfileBadgeData* record = nullptr;
  if (m_popupProfile && m_popupProfile->Property() != nullptr) {
    for (const CS_ProfileBadgeData& badge : m_popupProfile->Property()->badge_data_list) {
      if (badge.badge_idn == idn) record = &badge;
    }
  }
  const auto show = [&](eBADGE_TYPE type, int32_t season) {
    m_lblTitle->set_text(GlobalData::GetLocalizeText("POPUP_Profile_BadgeInfo_Title_" +
                                                     KVL::EnumText::ToString(type)));
    m_lblBadgeName->set_text(PlayerProfileData::GetTitle(idn, season));
    m_lblBadgeDesc->set_text(PlayerProfileData::GetDescription(idn, season));
    m_badge->Setup(idn, season);
  };
  if (record != nullptr) {
    show(record->badge_type, record->season_value);
    // Having a record does not mean the badge was earned; is_get_badge decides between the date
    // and the not-acquired text.
    m_lblStartDate->set_text(
        record->is_get_badge
            ? GlobalData::GetLocalizeText("POPUP_Profile_BadgeInfo_Date", record->created_time)
            : GlobalData::GetLocalizeText("POPUP_Profile_BadgeInfo_NotAcquired"));
  } else if (const BadgeInfo* row = PlayerProfileData::GetBadgeInfo(idn)) {
    // The table row supplies the type, and season 0 stands in because there is no record to take
    // one from.
    show(row->BadgeType, 0);
    m_lblStartDate->set_text(GlobalData::GetLocalizeText("POPUP_Profile_BadgeInfo_NotAcquired"));
  }
  // In a list of 3, index 0 shows only next, index 1 both and index 2 only previous.
  YarrowTools::SetActive(m_btnPrev.get(), index > 0);
  YarrowTools::SetActive(m_btnNext.get(), index + 1 < static_cast<int>(mBadgeIdnList.size()));
}

void UIPopupProfileBadgeInfo::OnClickPrev() {
  SoundA();
  // Checked before the decrement, so mCurrentIndex never steps below 0.
  if (mCurrentIndex <= 0) return;
  ShowData(--mCurrentIndex);
}

void UIPopupProfileBadgeInfo::OnClickNext() {
  SoundA();
  // With 3 badges at index 2, 2 + 1 reaches the size and the panel stays on the last one.
  if (mCurrentIndex + 1 >= static_cast<int>(mBadgeIdnList.size())) return;
  ShowData(++mCurrentIndex);
}
