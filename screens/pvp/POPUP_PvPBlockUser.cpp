/*
 * Shows the blocked players one page at a time and sends the requests that unblock them. The rows
 * to show come from the friend model, and the server is asked only when the model lacks the page
 * or a fresh first page is forced. Each row widget works on its own copy of an entry and reports
 * ticks and unblock clicks to the popup by account, while the popup's list is what a bulk unblock
 * reads. Each request holds the input lock until its answer arrives or the send fails, and a
 * successful unblock leads back to page 1.
 */
#include "screens/pvp/POPUP_PvPBlockUser.h"

#include <algorithm>
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "kvl/data/Format.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerNetwork.h"
#include "screens/pvp/PvpShell.h"
#include "screens/pvp/PvpTemplateParts.h"
#include "ui/PopupManager.h"

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;
using pvp_shell::Unlock;

// ---- a row
// ----------------------------------------------------------------------------------------

void UIPopupPvPBlockUserContent::Init(POPUP_PvPBlockUser& popup) {
  mPopup = &popup;
}

// Clearing mPopup makes later clicks on this row harmless to the popup, since both click handlers
// test it first.
void UIPopupPvPBlockUserContent::UnInit() {
  mPopup = nullptr;
  mBlockUser = {};
}

// The row keeps a copy, so a later change to the popup's list shows here only after another Setup.
void UIPopupPvPBlockUserContent::Setup(const BlockUserData& data) {
  mBlockUser = data;
  m_Nickname->set_text(data.cs_blockuser.nickname);
  m_BlockedTimeText->set_text(
      Text("POPUP_PvPBlockUser_BlockFriendTime", data.cs_blockuser.block_time));
  m_CheckedIcon->gameObject().SetActive(data.is_checked);
}

// Flips the row's own copy first, then passes the new state up through OnChecked. Without that
// report the tick would be visible but missing from a bulk unblock, and lost when Setup next fills
// the row from the popup's list.
void UIPopupPvPBlockUserContent::OnFrameClicked() {
  Sound("UI_Button_A");
  mBlockUser.is_checked = !mBlockUser.is_checked;
  m_CheckedIcon->gameObject().SetActive(mBlockUser.is_checked);
  if (mPopup) mPopup->OnChecked(mBlockUser.cs_blockuser.account_idx, mBlockUser.is_checked);
}

void UIPopupPvPBlockUserContent::OnUnBlockClicked() {
  Sound("UI_Button_A");
  if (mPopup) mPopup->UnBlokcUser(mBlockUser.cs_blockuser.account_idx);
}

// ---- the popup
// ----------------------------------------------------------------------------------------

void POPUP_PvPBlockUser::OpenPopup(delegatePopupCallback callback) {
  // With no PopupManager the property is dropped here together with its callback, which is then
  // never called.
  auto property = std::make_unique<PopupPvPBlockUserProperty>();
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_PvPBlockUser::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Page 0 means nothing has been shown yet; the first answer from the server turns it into page
  // 1.
  mCurrentPage = 0;
  mBlockUserDataList.clear();
  // The row callbacks and request answers can run after the popup is gone, so they hold a Ref and
  // test it instead of capturing this.
  engine::Ref<POPUP_PvPBlockUser> self(this);
  m_DragPanel->Init<UIPopupPvPBlockUserContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupPvPBlockUserContent>())
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupPvPBlockUserContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Skips rows that need no redraw and indices outside the current list, such as index 5
          // when a last page holds 5 entries.
          if (!row->NeedRefresh || index < 0 ||
              index >= static_cast<int>(self->mBlockUserDataList.size()))
            continue;
          if (auto* content = row->ItemComponent<UIPopupPvPBlockUserContent>()) {
            // The name follows the list index, so the first entry's row is found as User_0
            // whichever player it shows.
            content->gameObject().set_name("User_" + std::to_string(index));
            content->Setup(self->mBlockUserDataList[static_cast<size_t>(index)]);
          }
        }
      });
  m_PageText->set_text(std::string());
}

void POPUP_PvPBlockUser::Begin() {
  PopupBase::Begin();
  DoGetBlockUserList(false);
}

void POPUP_PvPBlockUser::UnInit() {
  m_DragPanel->ItemDestroy();
  PopupBase::UnInit();
}

void POPUP_PvPBlockUser::DoGetBlockUserList(bool force) {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  if (!force) {
    if (const auto page = friends.GetPvPBlockUserPage(mCurrentPage)) {
      RefreshList(*page);
      return;
    }
  }
  C2G_PvPBlockUserGet request;
  // MaxValue sets no upper limit, so the server answers with its newest entries; otherwise it
  // continues below the oldest entry held.
  request.last_get_blocktime =
      force ? KVL::DateTime::MaxValue() : friends.GetPvPBlockUserLastBlockTime();
  Lock();
  engine::Ref<POPUP_PvPBlockUser> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_PvPBlockUserGet, G2C_PvPBlockUserGetAck>(
          request, [self](const G2C_PvPBlockUserGetAck&) {
            // Unlocks before testing self, because the input lock must be released even if the
            // popup closed while waiting.
            Unlock();
            if (!self) return;
            if (self->mCurrentPage == 0) self->mCurrentPage = 1;
            // The page is read back from the model, not from the ack, so the model must have
            // merged the answer before this callback runs. A page still not held is shown as an
            // empty list.
            self->RefreshList(PlayerFriendData::Instance()
                                  .GetPvPBlockUserPage(self->mCurrentPage)
                                  .value_or(std::vector<CS_PvPBlockUser>{}));
          })) {
    Unlock();
  }
}

// Rebuilds the rows with every tick cleared, so checks do not carry over from one page to another.
// The list is filled before the panel refresh because the row callback reads it by index. With 25
// blocked at 10 a page, the first page's text is "1 / 3" above "(25)".
void POPUP_PvPBlockUser::RefreshList(const std::vector<CS_PvPBlockUser>& entries) {
  mBlockUserDataList.clear();
  for (const CS_PvPBlockUser& entry : entries) mBlockUserDataList.push_back({entry, false});
  m_DragPanel->Refresh(static_cast<int>(mBlockUserDataList.size()));
  const PlayerFriendData& friends = PlayerFriendData::Instance();
  m_PageText->set_text(KVL::Format("{0} / {1}\n({2:N0})", mCurrentPage, friends.PvPBlockTotalPage(),
                                   friends.PvPBlockTotalCount));
  m_PageTable->Reposition();
  m_DragPanel->ResetPosition();
}

void POPUP_PvPBlockUser::OnChecked(int64_t account_idx, bool checked) {
  for (BlockUserData& row : mBlockUserDataList) {
    if (row.cs_blockuser.account_idx == account_idx) row.is_checked = checked;
  }
}

void POPUP_PvPBlockUser::UnBlokcUser(int64_t account_idx) {
  DoUnBlock(false, {account_idx});
}

void POPUP_PvPBlockUser::DoUnBlock(bool all, const std::vector<int64_t>& accounts) {
  // The total comes from the model, so with nobody blocked no unblock button sends a request.
  if (PlayerFriendData::Instance().PvPBlockTotalCount <= 0) return;
  C2G_PvPBlockUserUnblock request;
  request.is_all = all;
  // For an unblock of all, the account list stays unset and is_all alone carries the meaning.
  if (!all && !accounts.empty()) request.unblock_account_idx_list = accounts;
  Lock();
  engine::Ref<POPUP_PvPBlockUser> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_PvPBlockUserUnblock, G2C_PvPBlockUserUnblockAck>(
          request, [self](const G2C_PvPBlockUserUnblockAck& ack) {
            Unlock();
            if (self) self->OnUnblockAck(ack);
          })) {
    Unlock();
  }
}

void POPUP_PvPBlockUser::OnUnblockAck(const G2C_PvPBlockUserUnblockAck& ack) {
  // A refusal leaves the page, its rows and their ticks as they were, so the user can try again.
  if (!ack.is_success) {
    Toast("POPUP_PvPBlockUser_BlockAlarm_Fail");
    return;
  }
  // Only an ack naming exactly one account, still among the rows shown, gets the message with a
  // nickname; two accounts or all get the general one. The pointer leads into mBlockUserDataList,
  // so it must be used before the reload below, which rebuilds that list.
  const BlockUserData* single = nullptr;
  if (ack.unblock_account_idx_list && ack.unblock_account_idx_list->size() == 1) {
    const int64_t account = ack.unblock_account_idx_list->front();
    for (const BlockUserData& row : mBlockUserDataList) {
      if (row.cs_blockuser.account_idx == account) single = &row;
    }
  }
  if (single != nullptr) {
    Toast("POPUP_PvPBlockUser_BlockFriendClearAlarm_Success", single->cs_blockuser.nickname);
  } else {
    Toast("POPUP_PvPBlockUser_BlockFriendClearAlarm_Empty");
  }
  // Nothing is removed from the model here, so the unblocked entries must already be gone from it
  // when page 1 is read again.
  mCurrentPage = 1;
  DoGetBlockUserList(false);
}

void POPUP_PvPBlockUser::OnSelectedUnblockClicked() {
  Sound("UI_Button_A");
  // Collects ticks from the current page only, as the list never holds more than that.
  std::vector<int64_t> checked;
  for (const BlockUserData& row : mBlockUserDataList) {
    if (row.is_checked) checked.push_back(row.cs_blockuser.account_idx);
  }
  if (checked.empty()) return;
  DoUnBlock(false, checked);
}

void POPUP_PvPBlockUser::OnAllUnblockClicked() {
  Sound("UI_Button_A");
  DoUnBlock(true, {});
}

void POPUP_PvPBlockUser::OnPrevPageClicked() {
  Sound("UI_Button_A");
  if (mCurrentPage <= 1) return;
  --mCurrentPage;
  // Going from page 2 to 1 forces a request, which picks up blocks made since; going from 3 to 2
  // may use the page held.
  DoGetBlockUserList(mCurrentPage == 1);
}

void POPUP_PvPBlockUser::OnNextPageClicked() {
  Sound("UI_Button_A");
  if (mCurrentPage >= PlayerFriendData::Instance().PvPBlockTotalPage()) return;
  ++mCurrentPage;
  DoGetBlockUserList(false);
}

// ---- the template
// -------------------------------------------------------------------------------------

namespace {

using namespace pvp_parts;

// Builds the popup's node tree and fills the Refs that the methods above use without a null test.
// The handler names are plain strings and must match the methods listed in ENGINE_METHODS.
void BuildBlockUser(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_PvPBlockUser>(b, POPUP_PvPBlockUser::kPopupName, 800, 700);
  Label(frame, "Title", {0, 310, 0}, 600, 40, 5);
  engine::TemplateNode list = Child(frame, "List", {0, 20, 0});
  ListParts parts = List(list, 760, 480, 760, 96, false, 1, 3);
  UIPopupPvPBlockUserContent& row = parts.row.Add<UIPopupPvPBlockUserContent>();
  engine::TemplateNode body =
      ClickButton(parts.row, "Frame", {}, 740, 88, 3, row, "OnFrameClicked");
  Sprite(body, "Box", {-330, 0, 0}, 36, 36, 4, "img_check_box");
  row.m_CheckedIcon = &Sprite(body, "Check", {-330, 0, 0}, 36, 36, 5, "img_check");
  row.m_Nickname = &Label(body, "Nickname", {-100, 16, 0}, 360, 32, 5);
  row.m_BlockedTimeText = &Label(body, "Time", {-100, -20, 0}, 360, 26, 5);
  ClickButton(parts.row, "Btn_Unblock", {290, 0, 0}, 140, 60, 6, row, "OnUnBlockClicked");
  popup.m_DragPanel = &parts.list;
  engine::TemplateNode pages = Child(frame, "Pages", {0, -260, 0});
  popup.m_PageTable = &Table(pages);
  ClickButton(pages, "1_Prev", {}, 60, 60, 5, popup, "OnPrevPageClicked");
  popup.m_PageText = &Label(pages, "2_Page", {}, 160, 60, 5);
  ClickButton(pages, "3_Next", {}, 60, 60, 5, popup, "OnNextPageClicked");
  ClickButton(frame, "Btn_UnblockSelected", {-160, -320, 0}, 260, 64, 5, popup,
              "OnSelectedUnblockClicked");
  ClickButton(frame, "Btn_UnblockAll", {160, -320, 0}, 260, 64, 5, popup, "OnAllUnblockClicked");
  ClickButton(frame, "Btn_Close", {380, 330, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_PvPBlockUserTemplate() {
  // The path is built from the same kPopupName that the property and the template root use, so the
  // three stay in step.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_PvPBlockUser::kPopupName),
                                     BuildBlockUser);
}
