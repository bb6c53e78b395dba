/*
 * Runs the friend page as a row of tabs with one selected body at a time. PostInit gathers the tab
 * buttons from the grid, Begin asks the server for the in-game friend list and picks the opening
 * tab when the answer comes, and a tab's click goes back to the page, which deselects the old tab
 * before selecting the new one. mCurrentTab holds that choice and is where a refresh is sent.
 */
#include "screens/social/PAGE_Friend.h"

#include "app/GameMain.h"
#include "base/UIColor.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerNetwork.h"
#include "ui/SoundPort.h"

// ---- the tab button

void UIFriendTabButton::Init(PAGE_Friend& page) {
  mPageFriend = &page;
  m_Body->Init(page);
  Selected(false, true);
}

void UIFriendTabButton::UnInit() {
  mPageFriend = nullptr;
  m_Body->UnInit();
}

// force applies the state even when the flag already matches. Init relies on it to hide the body
// and set the frame and label at the start.
void UIFriendTabButton::Selected(bool select, bool force) {
  if (select == mIsSelected && !force) return;
  mIsSelected = select;
  if (select) {
    m_Body->Show();
  } else {
    m_Body->Hide();
  }
  m_Frame->set_activeIndex(select ? 1 : 0);
  UIColor::SetTabLabelColor(*m_TabName, select);
}

void UIFriendTabButton::OnClick() {
  if (mPageFriend) mPageFriend->OnClickTab(*this);
}

// ---- the page

PAGE_Friend::CPageFriendMemory& PAGE_Friend::PageFriendMemory() {
  static CPageFriendMemory memory;
  return memory;
}

engine::Task PAGE_Friend::PostInit() {
  mTabList.clear();
  for (int i = 0; i < m_Grid->transform().childCount(); ++i) {
    if (auto* tab =
            m_Grid->transform().GetChild(i)->gameObject().GetComponent<UIFriendTabButton>()) {
      tab->Init(*this);
      mTabList.emplace_back(tab);
    }
  }
  co_await engine::NextFrame{};
}

void PAGE_Friend::Begin() {
  PageBase::Begin();
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput(false, true);
  // The answer may arrive after the page is gone, so the callback holds a Ref and checks it. Input
  // is unlocked before that check, or a vanished page would leave it locked.
  engine::Ref<PAGE_Friend> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_FriendInGameListGet, G2C_FriendInGameListGetAck>(
      C2G_FriendInGameListGet{}, [self](const G2C_FriendInGameListGetAck&) {
        if (GameMain* shell = GameMain::Instance()) shell->UnlockInput();
        if (!self || self->mTabList.empty()) return;
        UIFriendTabButton* first = self->mTabList.front().get();
        UIFriendTabButton* choice = first;
        // With friends in the list the first tab opens. With none, the tab marked as default does,
        // the last such tab if there are several.
        if (PlayerFriendData::Instance().InGameList().empty()) {
          for (const engine::Ref<UIFriendTabButton>& tab : self->mTabList) {
            if (tab && tab->m_IsDefaultSelected) choice = tab.get();
          }
        }
        if (choice == nullptr) return;
        if (self->mCurrentTab && self->mCurrentTab.get() != choice)
          self->mCurrentTab->Selected(false, false);
        choice->Selected(true, false);
        self->mCurrentTab = choice;
      });
  // No request went out, so no answer will come to unlock the input.
  if (!sent && main != nullptr) main->UnlockInput();
}

void PAGE_Friend::OnClickTab(UIFriendTabButton& tab) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mCurrentTab.get() == &tab) return;
  if (mCurrentTab) mCurrentTab->Selected(false, false);
  tab.Selected(true, false);
  mCurrentTab = &tab;
}

void PAGE_Friend::OnRefreshClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentTab) mCurrentTab->m_Body->OnRefreshClicked();
}

void PAGE_Friend::UnInit() {
  PageBase::UnInit();
  for (engine::Ref<UIFriendTabButton>& tab : mTabList) {
    if (tab) tab->UnInit();
  }
  mTabList.clear();
  mCurrentTab = nullptr;
}
