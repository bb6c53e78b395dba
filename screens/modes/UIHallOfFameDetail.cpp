/*
 * Keeps the ranking list and the pinned own entry in step for one category and key. SetupUserList
 * stores the page of entries, sets the layout through SetShowMyInfo, fills the own entry through
 * SetupMyInfo and then refreshes the scroll. The scroll's refresh callback, registered in Init,
 * reads the same stored list and category to draw its rows. Init must therefore run before
 * SetupUserList.
 */
#include "screens/modes/UIHallOfFameDetail.h"

#include "base/GlobalData.h"

void UIHallOfFameDetail::Init(std::function<void()> onScrollEnd) {
  mOnScrollEnd = std::move(onScrollEnd);
  m_myInfoText->gameObject().SetActive(false);
  m_myInfoBG->gameObject().SetActive(false);
  m_myInfo->Init();
  engine::Ref<UIHallOfFameDetail> self(this);
  m_scroll->Init<UIHallOfFameUserInfo>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIHallOfFameUserInfo>()) item->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIHallOfFameUserInfo>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self || !self->mUserList) return;
        const int count = static_cast<int>(self->mUserList->size());
        bool reachedEnd = false;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Rows that need no redraw are skipped, as are indices outside the held list. With 20
          // entries, indices 0 to 19 are drawn, and drawing 19 marks the end as reached.
          if (!row->NeedRefresh || index < 0 || index >= count) continue;
          if (auto* item = row->ItemComponent<UIHallOfFameUserInfo>()) {
            item->Setup(self->mContentsType, self->mSubKey,
                        (*self->mUserList)[static_cast<size_t>(index)]);
          }
          if (index == count - 1) reachedEnd = true;
        }
        // Last: the handler may page on, which changes the held list.
        if (reachedEnd && self->mOnScrollEnd) self->mOnScrollEnd();
      });
}

void UIHallOfFameDetail::UnInit() {
  mUserList.reset();
  if (m_myInfo) m_myInfo->UnInit();
  if (m_scroll) m_scroll->ItemDestroy();
}

void UIHallOfFameDetail::SetupUserList(eHallOfFameUI_TabFlag category, const std::string& key,
                                       const std::optional<std::vector<HallOfFameEntry>>& entries,
                                       bool reset, bool hasOwn,
                                       const std::optional<HallOfFameEntry>& own) {
  // Dropping the old list first makes the refresh callback return at once if it runs while
  // SetShowMyInfo resets the scroll, so old entries are not drawn under the new category.
  mUserList.reset();
  SetShowMyInfo(hasOwn);
  if (hasOwn) SetupMyInfo(category, key, own);
  mContentsType = category;
  mSubKey = key;
  if (reset) m_scroll->ResetPosition();
  if (!entries) {
    m_scroll->Refresh(0);
    return;
  }
  mUserList = entries;
  m_scroll->Refresh(static_cast<int>(mUserList->size()));
}

void UIHallOfFameDetail::SetupMyInfo(eHallOfFameUI_TabFlag category, const std::string& key,
                                     const std::optional<HallOfFameEntry>& own) {
  if (own) {
    m_myInfoBG->gameObject().SetActive(true);
    m_myInfoText->gameObject().SetActive(false);
    m_myInfo->gameObject().SetActive(true);
    m_myInfo->Setup(category, key, *own);
    return;
  }
  // The own row is recycled too, so its card, emblems and stored entry are released before the
  // localized no-data text takes its place.
  m_myInfo->UnInit();
  m_myInfo->gameObject().SetActive(false);
  m_myInfoText->set_text(
      GlobalData::GetLocalizeText("PAGE_HallOfFame_NoData_" + hall_of_fame::Name(category)));
  m_myInfoText->gameObject().SetActive(true);
  m_myInfoBG->gameObject().SetActive(false);
}

void UIHallOfFameDetail::SetShowMyInfo(bool show) {
  // The flag starts as true, so a first call with true keeps the layout as it was set up.
  if (show == mIsIncludeMyInfo) return;
  mIsIncludeMyInfo = show;
  m_scroll->ResetPosition();
  m_MyInfoRoot->set_alpha(show ? 1.0f : 0.0f);
  const int height = m_BackGroundHeight[show ? 0 : 1];
  m_BackGround->set_height(height);
  m_scroll->SetHeight(static_cast<float>(m_ScrollHeight[show ? 0 : 1]));
  engine::Transform& parent = m_ParentScroll->transform();
  engine::Vector3 at = parent.localPosition();
  // The scroll parent sits at half the background height: 553 with the own entry gives 276.5, and
  // 738 without it gives 369.
  at.y = static_cast<float>(height) / 2.0f;
  parent.set_localPosition(at);
  m_scroll->Refresh(0);
}
