/*
 * Declares a scrolling list view and its row type. The view keeps a copy of the current type's
 * entries and fills rows from it by index, while a row keeps just its entry's time and an emblem
 * widget. Init and then Begin have to run before SetupShowHistoryType chooses a list, because
 * Begin binds the row callback.
 */
#pragma once
// The board tab's history views: what happened in the guild (everything but donations) or only
// the donations, newest first, fetched in batches from the game server; a more button asks for
// the batch older than the oldest shown. Refresh and more share a short pause.
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_Guild_History.h"
#include "screens/guild/PAGE_Guild.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UITabButtonBodyBase.h"

class UI_GuildEmblem;
class UIPageGuildBoardHistory;

// One history row, showing either the guild emblem or a member's card. Init must precede Setup for
// the emblem to appear, and UnInit gives it back.
class UIPageGuildBoardHistoryContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildBoardHistoryContent, engine::Behaviour)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_UserCard;
  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UILabel> m_LastUpdateTime;
  ENGINE_REFS(m_UserCard, m_GuildEmblemParent, m_Description, m_LastUpdateTime)
  ENGINE_OPTIONAL_REFS(mGuildEmblemData)
  ENGINE_METHODS(OnHistoryDescriptionClicked)

  void Init(UIPageGuildBoardHistory& history);
  void UnInit();
  void Setup(const CS_Guild_History& entry);
  void UpdateLastConnect();
  void OnHistoryDescriptionClicked();
  // The event part of an entry's text.
  static std::string EventText(const CS_Guild_History& entry);

 private:
  // Kept so UpdateLastConnect can renew the age without the entry.
  KVL::DateTime mLastUpdateTime;
  engine::Ref<UI_GuildEmblem> mGuildEmblemData;
};

class UIPageGuildBoardHistory : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageGuildBoardHistory, UITabButtonBodyBase)

 public:
  // None is the state before a choice and matches no entries in EntriesOf.
  enum class ShowHistoryType : int { None = 0, Default = 1, Donation = 2 };

  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIDraggablePanel2> m_HistoryScrillView;
  engine::Ref<UIDisable> m_GetMoreButton;
  engine::Ref<UITable> m_GetMoreTable;
  engine::Ref<UILabel> m_GetMoreText;
  engine::Ref<UILabel> m_GuildMemberCount;
  engine::Ref<UILabel> m_GuildInformation;
  ENGINE_REFS(m_Root, m_HistoryScrillView, m_GetMoreButton, m_GetMoreTable, m_GetMoreText,
              m_GuildMemberCount, m_GuildInformation)
  ENGINE_OPTIONAL_REFS(mPAGE_Guild)
  ENGINE_METHODS(OnRefreshClicked, OnMoreGetHistoryClicked)

  void Init(PAGE_Guild& page);
  void Begin() override;
  void Show() override;
  void Hide() override;
  void UnInit();
  void Refresh();
  void UpdateInformation();
  void SetupShowHistoryType(ShowHistoryType type);
  // Pass 0 for the first batch, or the index of the oldest stored entry to continue from there.
  void GetHistory(int64_t from_index);
  void UpdateRefreshTime();
  void OnRefreshClicked();
  void OnMoreGetHistoryClicked();

  // A reference to the view's own copy; the next Refresh replaces its content.
  const std::vector<CS_Guild_History>& Shown() const { return mGuildHistoryList; }
  ShowHistoryType CurrentType() const { return mCurrentHistoryType; }

 private:
  void SetupRow(UIPageGuildBoardHistoryContent& row, int index);
  std::vector<CS_Guild_History> EntriesOf(ShowHistoryType type) const;

  engine::Ref<PAGE_Guild> mPAGE_Guild;
  std::vector<CS_Guild_History> mGuildHistoryList;
  // Lies in the past from the start, so the first click is accepted.
  KVL::DateTime mEnableRefreshTime = KVL::DateTime::MinValue();
  // A one-time request to scroll to the start, used up by the next Refresh.
  bool mNeedReposition = false;
  // The types already requested, which SetupShowHistoryType redraws without asking the server.
  std::set<ShowHistoryType> mAlreadyGotTypeList;
  ShowHistoryType mCurrentHistoryType = ShowHistoryType::None;
};
