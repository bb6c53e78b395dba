/*
 * Runs the guild page's board tab: a community board with paged posts, and a history view that
 * shares the tab. Begin asks the game server for the board's settings, then OnBoardPageLoad
 * fetches notices and posts through GuildBoardService into mBoardDataList, and Refresh turns that
 * list into pooled rows. Writing, editing and deleting go through the same service and reload the
 * current page when answered. Two waits hold requests back: mEnableRequestTime for page turns and
 * writing, mEnableRefreshTime for the refresh button. Callbacks from the server, service and
 * popups hold a reference to the board and test it before use.
 */
#include "screens/guild/UIPageGuildBoard.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/UIPanel.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "kvl/data/Utf16.h"
#include "kvl/data/XMLUtil.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/guild/GuildBoardService.h"
#include "screens/guild/GuildText.h"
#include "screens/guild/UIPageGuildBoardHistory.h"
#include "ui/IconAlarmManager.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Only while the game server is connected.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}
// Each Lock needs exactly one Unlock: Begin calls it from the reply, or at once when the request
// could not be sent.
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}
// Null until the settings have arrived. Callers fetch the pointer anew each time and each has its
// own fallback for null.
const CS_GuildBoardConfig* Config() {
  const std::optional<CS_GuildBoardConfig>& config = Guild().GuildBoardConfig();
  return config ? &*config : nullptr;
}
// Both waits and the age of a post are measured on this one clock; mixing in another would shift
// them against each other.
KVL::DateTime Now() {
  return TolvTime::REAL_TIME();
}

}  // namespace

// ---- a post row

std::string UIPageGuildBoardCommunityContent::TimeText(const std::string& update_time,
                                                       KVL::DateTime now) {
  KVL::DateTime written;
  std::string error;
  // A time the service writes in a form of its own is shown as it came.
  if (!KVL::XMLUtil::TryParse(update_time, written, error)) return update_time;
  // Compares calendar days, not 24 hours. A post from 23:50 read at 00:10 is twenty minutes old
  // but one date back, so it shows its date; one from 00:10 read at 23:50 still shows its age.
  if ((now.Date() - written.Date()).TotalDays() < 1.0) {
    return GlobalData::GetLocalizeText("PAGE_Guild_WriteTimeToday",
                                       TolvTime::Parser(now - written, false));
  }
  return written.ToString("yy.MM.dd");
}

// Rows are reused for other posts, so every part is set on each call, including the hidden state
// of the buttons. Anything left out here would keep the look of the previous post.
void UIPageGuildBoardCommunityContent::Setup(int board_idx, const std::string& nickname,
                                             eGuildUserType user_type,
                                             const std::string& update_time,
                                             const std::string& content, bool is_notice,
                                             bool is_mine, bool may_modify, bool may_delete) {
  mBoardIDX = board_idx;
  m_Frmae->set_activeIndex(is_notice ? 1 : 0);
  m_NickName->set_text(nickname);
  m_NickName->ApplyColorPreset(is_mine ? "GreenGra" : "WhiteGra");
  m_Content->set_text(
      guild_screens::LiteralText(PlayerData::Instance().FilteredReplaceMessage(content)));
  m_UpdateTime->set_text(TimeText(update_time, Now()));
  m_NickNameTable->Reposition();
  // Icon 3 serves normal members and any type not named below.
  int icon = 3;
  if (user_type == eGuildUserType::Master)
    icon = 0;
  else if (user_type == eGuildUserType::SubMaster)
    icon = 1;
  else if (user_type == eGuildUserType::Manager)
    icon = 2;
  m_GuildIcon->set_activeIndex(icon);
  // The buttons are hidden by alpha alone. OnModifyBoard and OnDeleteBoard check the rights again
  // themselves, so the look of the row does not decide what is allowed.
  m_ModifyButton->set_alpha(may_modify ? 1.0f : 0.0f);
  m_DeleteButton->set_alpha(may_delete ? 1.0f : 0.0f);
}

void UIPageGuildBoardCommunityContent::OnModifyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mUIPageGuildBoardCommunity) mUIPageGuildBoardCommunity->OnModifyBoard(mBoardIDX);
}

void UIPageGuildBoardCommunityContent::OnDeleteClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The board and the post number are copied before the popup opens. While the question waits, a
  // reload may give this row to another post, and reading mBoardIDX in the answer would then
  // delete the wrong one.
  engine::Ref<UIPageGuildBoardCommunity> community = mUIPageGuildBoardCommunity;
  const int idx = mBoardIDX;
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("PAGE_Guild_DeleteGuildBoardData"),
      {PopupMessageButton(0, "", "POPUP_NO", true), PopupMessageButton(1, "", "POPUP_YES", true)},
      [community, idx](int button, const ValueArray&) {
        if (button == 1 && community) community->OnDeleteBoard(idx);
      });
}

// ---- the community board

UIPageGuildBoardCommunity::UIPageGuildBoardCommunity() = default;
// A copy (a template instance) starts with a service of its own and no rows.
UIPageGuildBoardCommunity::UIPageGuildBoardCommunity(const UIPageGuildBoardCommunity& other)
    : UITabButtonBodyBase(other),
      m_Root(other.m_Root),
      m_GuildBoardNoticeButton(other.m_GuildBoardNoticeButton),
      m_BoardScrollView(other.m_BoardScrollView),
      m_BoardTable(other.m_BoardTable),
      m_TemplateBoard(other.m_TemplateBoard),
      m_DataLoadingText(other.m_DataLoadingText),
      m_PageNumberTable(other.m_PageNumberTable),
      m_PageNumberText(other.m_PageNumberText),
      m_InputBoard(other.m_InputBoard) {}
// Defined here rather than in the header because destroying a unique_ptr needs the complete
// GuildBoardService type.
UIPageGuildBoardCommunity::~UIPageGuildBoardCommunity() = default;

// Has to run before any load or write, since both return silently while there is no service.
void UIPageGuildBoardCommunity::Init(PAGE_Guild& page) {
  mPageGuild = &page;
  mCurrentPage = 0;
  mGuildBoardRuqestTimeOut =
      static_cast<float>(PlayerData::Instance().mAppConfig().webloading_timeout);
  m_DataLoadingText->set_text(GlobalData::GetLocalizeText("PAGE_Guild_CommunityDataLoading"));
  m_TemplateBoard->SetActive(false);
  mService = std::make_unique<GuildBoardService>();
  // Each answer pushes the wait forward, so it counts from the latest answer and not from the
  // request. The board holds the service, so the plain this goes away together with the callback's
  // owner.
  mService->onAnswered = [this] { RenewRequestTime(); };
}

// With a wait of 2 seconds, an answer at 12:00:05 allows the next request after 12:00:07. Without
// settings the wait is zero.
void UIPageGuildBoardCommunity::RenewRequestTime() {
  const CS_GuildBoardConfig* config = Config();
  mEnableRequestTime =
      Now() + KVL::TimeSpan::FromSeconds(config != nullptr ? config->re_request_seconds : 0);
}

void UIPageGuildBoardCommunity::Begin() {
  UITabButtonBodyBase::Begin();
  // Draws what the list holds already, so the tab has a defined look while the settings are on
  // their way.
  Refresh();
  Lock();
  C2G_GuildBoardInfoGet request;
  request.force = false;
  engine::Ref<UIPageGuildBoardCommunity> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildBoardInfoGet, G2C_GuildBoardInfoGetAck>(
      request, [self](const G2C_GuildBoardInfoGetAck&) {
        // Unlocks before testing self: the input lock is global and must be released even if the
        // board has gone in the meantime.
        Unlock();
        if (!self) return;
        self->UpdateInputUserInterfaces();
        self->OnBoardPageLoad(0, true);
      });
  // No answer will come for a message that was not sent, so the lock is released here.
  if (!sent) Unlock();
}

void UIPageGuildBoardCommunity::UpdateInputUserInterfaces() {
  const CS_GuildBoardConfig* config = Config();
  // Without settings the length limit is unknown, so the field takes a single character and the
  // notice button stays hidden until Show or the answer in Begin runs this again.
  if (config == nullptr) {
    m_InputBoard->characterLimit = 1;
    m_GuildBoardNoticeButton->set_alpha(0.0f);
    return;
  }
  m_InputBoard->characterLimit = config->limit_input_character;
  m_InputBoard->set_defaultText(GlobalData::GetLocalizeText("PAGE_Guild_WriteInputDescription",
                                                            config->limit_input_character));
  m_GuildBoardNoticeButton->set_alpha(
      Guild().CheckAuthority(eGuildAuthority::BBSManagement) ? 1.0f : 0.0f);
}

void UIPageGuildBoardCommunity::Show() {
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
  UpdateInputUserInterfaces();
}

void UIPageGuildBoardCommunity::Hide() {
  // Outstanding requests are dropped, so that a late answer does not fill a board nobody sees.
  if (mService) mService->CancelAll();
  m_Root->set_alpha(0.0f);
  UITabButtonBodyBase::Hide();
}

void UIPageGuildBoardCommunity::UnInit() {
  if (mService) mService->CancelAll();
  // Rows in use move to the pool first, so one loop destroys them all. The pool is then emptied so
  // that no later Refresh picks up a destroyed row.
  for (auto& row : mBoardUseList) mBoardPool.push_back(row);
  mBoardUseList.clear();
  for (auto& row : mBoardPool) {
    if (row) engine::Destroy(row.get());
  }
  mBoardPool.clear();
}

// Loads the page with this index, counted from 0. A forced load skips the wait and is used for the
// first page, the refresh button and the reload after a change; page turns are not forced. A
// refused turn leaves the rows and mCurrentPage as they were.
void UIPageGuildBoardCommunity::OnBoardPageLoad(int page, bool forced) {
  const CS_GuildBoardConfig* config = Config();
  if (config == nullptr || !mService) return;
  if (!forced && !(mEnableRequestTime < Now())) {
    m_DataLoadingText->set_text(GlobalData::GetLocalizeText("PAGE_Guild_NotExistBoardData"));
    Toast("PAGE_Guild_ErrRequestTooFast");
    return;
  }
  m_DataLoadingText->set_text(GlobalData::GetLocalizeText("PAGE_Guild_CommunityDataLoading"));
  // Old posts and rows go before the request is made, so a slow or failed answer cannot leave
  // another page's posts under the new page number.
  mBoardDataList.clear();
  for (auto& row : mBoardUseList) {
    if (row) row->SetActive(false);
    mBoardPool.push_back(row);
  }
  mBoardUseList.clear();
  // Starts the wait at once, before any answer, so that quick taps on the page buttons are refused
  // while this load runs.
  RenewRequestTime();
  mCurrentPage = page;
  // Notices belong to the first page alone; later pages go straight to the posts.
  if (page != 0) {
    RequestPosts();
    return;
  }
  // The posts are requested from the notices' answer and not alongside it. Both append to the same
  // list, so this order is what puts the notices on top.
  engine::Ref<UIPageGuildBoardCommunity> self(this);
  mService->GetNotices(
      [self](const GuildBoard::GB_GetGuildBoardNoticeListAck& ack) {
        if (!self) return;
        for (const GuildBoard::GB_GuildBoardData& notice : ack.NoticeGuildBoardInfo) {
          // BoardData adds the notice mark to the service's record, so the base part is assigned
          // on its own and the mark set afterwards.
          BoardData row;
          static_cast<GuildBoard::GB_GuildBoardData&>(row) = notice;
          row.IsNotice = true;
          self->mBoardDataList.push_back(std::move(row));
        }
        self->RequestPosts();
      },
      [self](bool transport) {
        if (!self) return;
        // The notices' own error code does not stop the posts.
        if (transport) {
          self->Refresh();
        } else {
          self->RequestPosts();
        }
      });
}

void UIPageGuildBoardCommunity::RequestPosts() {
  engine::Ref<UIPageGuildBoardCommunity> self(this);
  // The service counts pages from 1, the board from 0.
  mService->GetPage(
      mCurrentPage + 1,
      [self](const GuildBoard::GB_GetGuildBoardListAck& ack) {
        if (self) self->OnPage(ack);
      },
      [self](bool transport) {
        if (!self) return;
        // A transport failure changes just the text. An error code from the service redraws
        // instead, so notices collected before it still appear.
        if (transport) {
          self->m_DataLoadingText->set_text(
              GlobalData::GetLocalizeText("PAGE_Guild_NotExistBoardData"));
        } else {
          self->Refresh();
        }
      });
}

void UIPageGuildBoardCommunity::OnPage(const GuildBoard::GB_GetGuildBoardListAck& ack) {
  for (const GuildBoard::GB_GuildBoardData& post : ack.GuildBoardInfo) {
    BoardData row;
    static_cast<GuildBoard::GB_GuildBoardData&>(row) = post;
    mBoardDataList.push_back(std::move(row));
  }
  // At least 1, because it is the divisor below. With 41 posts at 20 a page, (41 + 19) / 20 gives
  // 3 pages; 40 posts give 2.
  const int64_t per_page = std::max(1, Guild().BoardCountOnPage());
  // Rounded up in 64 bits: a total near the 32-bit limit would wrap to a negative page count.
  mTotalPageCount =
      ack.TotalRowCount < 1
          ? 0
          : static_cast<int>((static_cast<int64_t>(ack.TotalRowCount) + per_page - 1) / per_page);
  Refresh();
}

// Rebuilds all rows from mBoardDataList without asking the service for anything. It puts the used
// rows back into the pool first, so it can be called repeatedly without rows piling up.
void UIPageGuildBoardCommunity::Refresh() {
  for (auto& row : mBoardUseList) {
    if (row) row->SetActive(false);
    mBoardPool.push_back(row);
  }
  mBoardUseList.clear();
  // Drawing the board counts as having read it. The game server is told, and the local flag is
  // cleared without waiting for a reply. That must happen before AllUpdate, which would otherwise
  // still find the flag set.
  if (Guild().HasFlag(eGuildHasFlag::HasBBSUpdated)) {
    C2G_GuildBBSSubmit seen;
    seen.submit_type = eGuildBBSSubmitType::GetTimeUpdate;
    seen.guild_board_write_type = eGUILD_BOARD_TYPE::General;
    PlayerNetwork::Send(seen);
    Guild().GuildHasFlag =
        static_cast<eGuildHasFlag>(static_cast<int32_t>(Guild().GuildHasFlag) &
                                   ~static_cast<int32_t>(eGuildHasFlag::HasBBSUpdated));
    if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
  }
  auto* clip = m_BoardScrollView->gameObject().GetComponent<UIPanel>();
  // New rows have no proper place until LayOut runs a frame later, so the list is invisible until
  // then.
  if (clip != nullptr) clip->set_alpha(0.0f);
  const int64_t me = PlayerData::Instance().AccountPlayerIdx();
  for (size_t i = 0; i < mBoardDataList.size(); ++i) {
    const BoardData& post = mBoardDataList[i];
    engine::Ref<engine::GameObject> row;
    if (!mBoardPool.empty()) {
      row = mBoardPool.back();
      mBoardPool.pop_back();
    }
    // Covers an empty pool and a pooled reference whose object has been destroyed. A new copy is
    // linked to this board once, and keeps that link through later reuse.
    if (!row) {
      // The template is active only while it is copied, so the copy starts active.
      m_TemplateBoard->SetActive(true);
      row = &engine::Instantiate(*m_TemplateBoard, &m_BoardTable->transform(), false);
      m_TemplateBoard->SetActive(false);
      if (auto* content = row->GetComponent<UIPageGuildBoardCommunityContent>())
        content->Init(*this);
    }
    row->SetActive(true);
    // Two digits keep the names in list order when compared as text: "09" comes before "10", while
    // "9" would not.
    row->set_name(KVL::Format("{0:00}", static_cast<int>(i)));
    mBoardUseList.push_back(row);
    // The author may have left the guild since; the post then gets the normal member's icon and
    // keeps the nickname stored with it.
    const CS_Guild_User* author = Guild().FindGuildUser(post.AccountIdx);
    eGuildUserType type = author != nullptr ? author->guild_user_type : eGuildUserType::Normal;
    if (auto* content = row->GetComponent<UIPageGuildBoardCommunityContent>()) {
      content->Setup(post.BoardIdx, post.Nickname, type, post.UpdateTime, post.Content,
                     post.IsNotice, post.AccountIdx == me, CheckModify(&post), CheckDelete(&post));
    }
  }
  // Shows the page counted from 1, and "0 / 0" for an empty board.
  const int shown_page = mTotalPageCount > 0 ? mCurrentPage + 1 : 0;
  m_PageNumberText->set_text(KVL::Format(
      "[u]{0} / {1}[/u]",
      UIColor::GetColorizePreSetString(std::to_string(shown_page), UIColor::eCOLOR_PRE_SET::Green),
      mTotalPageCount));
  m_PageNumberTable->Reposition();
  StartTask(LayOut());
  m_DataLoadingText->set_text(
      mBoardDataList.empty() ? GlobalData::GetLocalizeText("PAGE_Guild_NotExistBoardData") : "");
}

// Waits one frame so the new rows are in place, then arranges the table before resetting the
// scroll position, which depends on the rows' extent. The list becomes visible last.
engine::Task UIPageGuildBoardCommunity::LayOut() {
  co_await engine::NextFrame{};
  m_BoardTable->Reposition();
  m_BoardScrollView->ResetPosition();
  if (auto* clip = m_BoardScrollView->gameObject().GetComponent<UIPanel>()) clip->set_alpha(1.0f);
}

// The pointer leads into mBoardDataList and is dead once a load clears the list. Keep the post
// number across popups and requests, not the pointer.
const UIPageGuildBoardCommunity::BoardData* UIPageGuildBoardCommunity::Find(int board_idx) const {
  const auto found =
      std::find_if(mBoardDataList.begin(), mBoardDataList.end(),
                   [board_idx](const BoardData& b) { return b.BoardIdx == board_idx; });
  return found == mBoardDataList.end() ? nullptr : &*found;
}

// Authors may edit their own posts, and BBSManagement covers notices; nobody edits another
// member's ordinary post. Null gives false, so the result of Find can be passed in directly.
bool UIPageGuildBoardCommunity::CheckModify(const BoardData* post) const {
  if (post == nullptr) return false;
  if (post->AccountIdx == PlayerData::Instance().AccountPlayerIdx()) return true;
  if (post->IsNotice) return Guild().CheckAuthority(eGuildAuthority::BBSManagement);
  return false;
}

// Wider than the right to edit: BBSManagement or BBSDelete lets a member remove others' ordinary
// posts. BBSDelete alone does not reach notices.
bool UIPageGuildBoardCommunity::CheckDelete(const BoardData* post) const {
  if (post == nullptr) return false;
  if (post->AccountIdx == PlayerData::Instance().AccountPlayerIdx()) return true;
  if (post->IsNotice) return Guild().CheckAuthority(eGuildAuthority::BBSManagement);
  return Guild().CheckAuthority(eGuildAuthority::BBSManagement) ||
         Guild().CheckAuthority(eGuildAuthority::BBSDelete);
}

// Shared by the input field and both popups. It reports the first rule broken as a toast, with the
// word filter last.
bool UIPageGuildBoardCommunity::CheckWriteContentCallback(const std::string& text,
                                                          const std::string& default_text) {
  const CS_GuildBoardConfig* config = Config();
  if (config == nullptr) {
    Toast("PAGE_Guild_ErrNotGuildBoardInfo");
    return false;
  }
  const std::string content = WQX_Text::RemoveEscapeSequence(text);
  if (content.empty()) {
    Toast("PAGE_Guild_ErrNotExistGuildBoardInput");
    return false;
  }
  // Counts UTF-16 units of the text without escape sequences, so a character outside the basic
  // plane, such as most emoji, uses up two.
  if (static_cast<int64_t>(KVL::Utf16::Length(content)) > config->limit_input_character) {
    Toast("PAGE_Guild_ErrGuildBoardInputLength", config->limit_input_character);
    return false;
  }
  if (!(mEnableRequestTime < Now())) {
    Toast("PAGE_Guild_ErrRequestTooFast");
    return false;
  }
  // Text left as it was offered skips the word filter. The input field passes an empty default,
  // which cannot match here because empty content was refused above.
  if (text == default_text) return true;
  return PlayerData::Instance().IsMessageTextAllow(text, "COMMON_InputDisallow", true);
}

void UIPageGuildBoardCommunity::Write(eGUILD_BOARD_TYPE type, const std::string& text) {
  if (!mService) return;
  mLastWriteBoardType = type;
  engine::Ref<UIPageGuildBoardCommunity> self(this);
  // The service tells the game server of the new post.
  mService->Write(type, text, [self](const GuildBoard::GB_WriteGuildBoardAck&) {
    if (!self) return;
    // Cleared in the answer and not on sending, so the text stays in the field until the post has
    // been accepted. The reload is forced because the answer has just restarted the wait.
    self->m_InputBoard->set_value("");
    self->OnBoardPageLoad(self->mCurrentPage, true);
  });
}

void UIPageGuildBoardCommunity::OnWriteBoardClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const std::string text = m_InputBoard->value();
  if (!CheckWriteContentCallback(text, "")) return;
  Write(eGUILD_BOARD_TYPE::General, WQX_Text::RemoveEscapeSequence(text));
}

void UIPageGuildBoardCommunity::OnGuildBoardNoticeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const CS_GuildBoardConfig* config = Config();
  engine::Ref<UIPageGuildBoardCommunity> self(this);
  POPUP_InputText::OpenPopup(
      GlobalData::GetLocalizeText("PAGE_Guild_WriteNoticeTitle"),
      GlobalData::GetLocalizeText("PAGE_Guild_WriteNoticeTitleDescription"), "",
      config != nullptr ? config->limit_input_character : 1,
      [self](const std::string& text, const std::string& default_text, int, bool, bool) {
        // False when the board has gone while the popup was open, so the text is not accepted.
        return self && self->CheckWriteContentCallback(text, default_text);
      },
      [self](int button, const ValueArray& params) {
        if (button != 1 || params.empty() || !self) return;
        if (const std::string* text = params[0].As<std::string>())
          self->Write(eGUILD_BOARD_TYPE::Notice, *text);
      });
}

void UIPageGuildBoardCommunity::OnModifyBoard(int board_idx) {
  const BoardData* post = Find(board_idx);
  // Also covers a post that is no longer in the list: Find gives null, CheckModify refuses it, and
  // post is not read below.
  if (!CheckModify(post)) return;
  const CS_GuildBoardConfig* config = Config();
  engine::Ref<UIPageGuildBoardCommunity> self(this);
  POPUP_InputText::OpenPopup(
      GlobalData::GetLocalizeText("PAGE_Guild_ModifyGuildBoardTitle"),
      GlobalData::GetLocalizeText("PAGE_Guild_ModifyGuildBoardDescription"), post->Content,
      config != nullptr ? config->limit_input_character : 1,
      [self](const std::string& text, const std::string& default_text, int, bool, bool) {
        return self && self->CheckWriteContentCallback(text, default_text);
      },
      [self, board_idx](int button, const ValueArray& params) {
        if (button != 1 || params.empty() || !self || !self->mService) return;
        const std::string* text = params[0].As<std::string>();
        if (text == nullptr) return;
        self->mService->Modify(board_idx, *text, [self](const GuildBoard::GB_ModifyGuildBoardAck&) {
          if (self) self->OnBoardPageLoad(self->mCurrentPage, true);
        });
      });
}

// Runs when the player has answered yes, which may be after a reload. The post is therefore looked
// up and the right checked again; if it has gone, nothing is sent.
void UIPageGuildBoardCommunity::OnDeleteBoard(int board_idx) {
  const BoardData* post = Find(board_idx);
  if (!CheckDelete(post) || !mService) return;
  engine::Ref<UIPageGuildBoardCommunity> self(this);
  mService->Delete(board_idx, [self](const GuildBoard::GB_DeleteGuildBoardAck&) {
    if (self) self->OnBoardPageLoad(self->mCurrentPage, true);
  });
}

void UIPageGuildBoardCommunity::OnRefreshClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The refresh button has a wait of its own, 3 seconds without settings. Its load is forced, so
  // the wait for page turns does not apply to it.
  if (Now() < mEnableRefreshTime) {
    Toast("PAGE_Guild_BBSRefreshTimeTooFast");
    return;
  }
  const CS_GuildBoardConfig* config = Config();
  mEnableRefreshTime =
      Now() + KVL::TimeSpan::FromSeconds(config != nullptr ? config->bbs_refresh_timeout : 3);
  OnBoardPageLoad(0, true);
}

void UIPageGuildBoardCommunity::OnPrevPageClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentPage > 0) OnBoardPageLoad(mCurrentPage - 1, false);
}

void UIPageGuildBoardCommunity::OnNextPageClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // With 3 pages the last index is 2, so the button does nothing there. An empty board compares 0
  // with -1 and stays put as well.
  if (mCurrentPage < mTotalPageCount - 1) OnBoardPageLoad(mCurrentPage + 1, false);
}

// ---- the board tab

void UIPageGuildBoard::Init(PAGE_Guild& page) {
  UIPageGuildTabBody::Init(page);
  m_Tab = eGuildUITab::BBS;
  // Both bodies are set up before the sub-tab manager, whose callback reaches into the history.
  m_Community->Init(page);
  m_History->Init(page);
  engine::Ref<UIPageGuildBoard> self(this);
  m_SubTabManager->Init([self](UITabButton* button, bool is_begin) {
    if (self) self->OnTabButtonClickCallback(button, is_begin);
  });
}

void UIPageGuildBoard::Begin() {
  UIPageGuildTabBody::Begin();
  m_SubTabManager->Begin(nullptr);
}

void UIPageGuildBoard::Show() {
  UIPageGuildTabBody::Show();
  // The page, its info part and the widget are each tested, since any of these links may be unset.
  if (mPageGuild && mPageGuild->m_GuildInfo && mPageGuild->m_GuildInfo->m_GuildInfoWidget) {
    mPageGuild->m_GuildInfo->m_GuildInfoWidget->set_alpha(0.0f);
  }
}

void UIPageGuildBoard::Hide() {
  UIPageGuildTabBody::Hide();
}

void UIPageGuildBoard::UnInit() {
  m_Community->UnInit();
  m_History->UnInit();
  m_SubTabManager->UnInit();
}

// Donation and default history share one body, so the button decides which kind it shows. Other
// buttons need nothing here, and null is ignored.
void UIPageGuildBoard::OnTabButtonClickCallback(UITabButton* button, bool /*is_begin*/) {
  if (button == nullptr) return;
  if (button == m_DonationDonationBtn.get()) {
    m_History->SetupShowHistoryType(UIPageGuildBoardHistory::ShowHistoryType::Donation);
  } else if (button == m_DefaultHistoryBtn.get()) {
    m_History->SetupShowHistoryType(UIPageGuildBoardHistory::ShowHistoryType::Default);
  }
}
