/*
 * Splits the board tab into a parent and two sub-tab bodies, one for posts and one for histories;
 * the parent holds typed refs to both and to the tab manager. The community view stores its posts
 * as BoardData records. A row receives the values of one post through Setup and keeps its board
 * index, together with a ref back to the view that Init supplies, so Init has to run before a row
 * can reach the view. Edits are addressed by that index, which OnModifyBoard and OnDeleteBoard
 * take.
 */
#pragma once
// The guild page's board tab: sub-tabs for the community board (notices, then one page of the
// members' posts from the guild board service, with writing, modifying and deleting as the
// authorities allow) and the guild and donation histories.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "screens/guild/GuildBoardRecords.h"
#include "screens/guild/PAGE_Guild.h"
#include "ui/UITabButton.h"
#include "ui/UITabManager.h"

// A forward declaration is enough for the unique_ptr member below, and it keeps the service's
// header out of every file that includes this one.
class GuildBoardService;
class UIPageGuildBoardCommunity;
class UIPageGuildBoardHistory;

// One post or notice of the community board.
class UIPageGuildBoardCommunityContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildBoardCommunityContent, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Frmae;
  engine::Ref<UITable> m_NickNameTable;
  engine::Ref<UISpriteMulti> m_GuildIcon;
  engine::Ref<UILabel> m_NickName;
  engine::Ref<UILabel> m_UpdateTime;
  engine::Ref<UIWidget> m_ModifyButton;
  engine::Ref<UIWidget> m_DeleteButton;
  engine::Ref<UILabel> m_Content;
  ENGINE_REFS(m_Frmae, m_NickNameTable, m_GuildIcon, m_NickName, m_UpdateTime, m_ModifyButton,
              m_DeleteButton, m_Content)
  ENGINE_OPTIONAL_REFS(mUIPageGuildBoardCommunity)
  ENGINE_METHODS(OnModifyClicked, OnDeleteClicked)

  void Init(UIPageGuildBoardCommunity& community) { mUIPageGuildBoardCommunity = &community; }
  // The rights arrive as finished flags; the community view's CheckModify and CheckDelete are the
  // methods that answer those questions for a post.
  void Setup(int board_idx, const std::string& nickname, eGuildUserType user_type,
             const std::string& update_time, const std::string& content, bool is_notice,
             bool is_mine, bool may_modify, bool may_delete);
  void OnModifyClicked();
  void OnDeleteClicked();
  // The time text of a post written at the time, seen at now.
  static std::string TimeText(const std::string& update_time, KVL::DateTime now);

 private:
  int mBoardIDX = 0;
  // Refers to nothing until Init stores the view, which is why it is listed with the optional
  // refs.
  engine::Ref<UIPageGuildBoardCommunity> mUIPageGuildBoardCommunity;
};

class UIPageGuildBoardCommunity : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageGuildBoardCommunity, UITabButtonBodyBase)

 public:
  // Adds a notice mark to the service's record, so notices and ordinary posts fit in one list. A
  // record counts as an ordinary post until it is marked.
  struct BoardData : GuildBoard::GB_GuildBoardData {
    bool IsNotice = false;
  };

  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_GuildBoardNoticeButton;
  engine::Ref<UIScrollView> m_BoardScrollView;
  engine::Ref<UITable> m_BoardTable;
  engine::Ref<engine::GameObject> m_TemplateBoard;
  engine::Ref<UILabel> m_DataLoadingText;
  engine::Ref<UITable> m_PageNumberTable;
  engine::Ref<UILabel> m_PageNumberText;
  engine::Ref<UIInput> m_InputBoard;
  ENGINE_REFS(m_Root, m_GuildBoardNoticeButton, m_BoardScrollView, m_BoardTable, m_TemplateBoard,
              m_DataLoadingText, m_PageNumberTable, m_PageNumberText, m_InputBoard)
  ENGINE_OPTIONAL_REFS(mPageGuild)
  ENGINE_METHODS(OnWriteBoardClicked, OnGuildBoardNoticeClicked, OnRefreshClicked,
                 OnPrevPageClicked, OnNextPageClicked)

  UIPageGuildBoardCommunity();
  // The unique_ptr member rules out an implicit copy, so copying has to be written by hand.
  UIPageGuildBoardCommunity(const UIPageGuildBoardCommunity& other);
  // Must be defined where GuildBoardService is a complete type, because destroying mService needs
  // its destructor.
  ~UIPageGuildBoardCommunity() override;

  void Init(PAGE_Guild& page);
  void Begin() override;
  void Show() override;
  void Hide() override;
  void UnInit();
  void Refresh();
  void OnBoardPageLoad(int page, bool forced);
  void UpdateInputUserInterfaces();
  bool CheckModify(const BoardData* post) const;
  bool CheckDelete(const BoardData* post) const;
  bool CheckWriteContentCallback(const std::string& text, const std::string& default_text);

  void OnWriteBoardClicked();
  void OnGuildBoardNoticeClicked();
  void OnRefreshClicked();
  void OnPrevPageClicked();
  void OnNextPageClicked();
  // Takes an index instead of a pointer: an index stays usable after mBoardDataList is refilled,
  // whereas a pointer into the list would dangle.
  void OnModifyBoard(int board_idx);
  void OnDeleteBoard(int board_idx);

  // Hands out the live list, not a copy, so references and iterators into it end when the list is
  // refilled.
  const std::vector<BoardData>& Posts() const { return mBoardDataList; }
  int CurrentPage() const { return mCurrentPage; }
  int TotalPageCount() const { return mTotalPageCount; }

 private:
  const BoardData* Find(int board_idx) const;
  void RequestPosts();
  void OnPage(const GuildBoard::GB_GetGuildBoardListAck& ack);
  void Write(eGUILD_BOARD_TYPE type, const std::string& text);
  void RenewRequestTime();
  engine::Task LayOut();

  std::unique_ptr<GuildBoardService> mService;
  std::vector<engine::Ref<engine::GameObject>> mBoardPool;
  std::vector<engine::Ref<engine::GameObject>> mBoardUseList;
  std::vector<BoardData> mBoardDataList;
  // Starts at 0, as mCurrentPage does, so callers of TotalPageCount and CurrentPage can see 0
  // before a page has arrived.
  int mTotalPageCount = 0;
  int mCurrentPage = 0;
  // The smallest time lies before any present moment, so no wait applies at the start.
  // mEnableRefreshTime is held apart from it, so moving one leaves the other alone.
  KVL::DateTime mEnableRequestTime = KVL::DateTime::MinValue();
  eGUILD_BOARD_TYPE mLastWriteBoardType = eGUILD_BOARD_TYPE::General;
  KVL::DateTime mEnableRefreshTime = KVL::DateTime::MinValue();
  engine::Ref<PAGE_Guild> mPageGuild;
  float mGuildBoardRuqestTimeOut = 1.0f;
};

// Init and UnInit are overrides here, while the two sub-views declare theirs without override;
// they are reached through the typed refs below.
class UIPageGuildBoard : public UIPageGuildTabBody {
  ENGINE_COMPONENT(UIPageGuildBoard, UIPageGuildTabBody)

 public:
  engine::Ref<UITabManager> m_SubTabManager;
  // Two history buttons stand against a single history body, which tells its lists apart by the
  // ShowHistoryType given to SetupShowHistoryType.
  engine::Ref<UITabButton> m_DonationDonationBtn;
  engine::Ref<UITabButton> m_DefaultHistoryBtn;
  engine::Ref<UIPageGuildBoardCommunity> m_Community;
  engine::Ref<UIPageGuildBoardHistory> m_History;
  ENGINE_REFS(m_SubTabManager, m_DonationDonationBtn, m_DefaultHistoryBtn, m_Community, m_History)

  void Init(PAGE_Guild& page) override;
  void Begin() override;
  void Show() override;
  void Hide() override;
  void UnInit() override;
  void OnTabButtonClickCallback(UITabButton* button, bool is_begin);
};
