/*
 * Fills and drives the arena lab page's scrolling tab bodies for rewards, ranking and missions.
 * Init leaves a body hidden with its two heights stored; Setup then lays it out large or small and
 * shows data already held or asks the server for it. Rows are filled by index from the list their
 * body currently shows, so that list has to be in place before the panel's Refresh is given its
 * row count. Requests take the input lock before sending, and it is released either in the
 * acknowledgement or at once when the send returns false. Callbacks hold a Ref to their body or
 * page and test it, because the screen may be gone when they run.
 */
#include "screens/arenalab/ArenaLabTabBodies.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerNetwork.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/pvp/PvpShell.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Unlock;
using Preset = UIColor::eCOLOR_PRE_SET;

namespace {

// Steps the wrapped task once per frame until it reports that it has ended. The task is taken by
// value so that this coroutine keeps it alive between frames.
engine::Task StepEachFrame(engine::Task task) {
  while (task.Step()) co_await engine::NextFrame{};
}

}  // namespace

// ---- the base
// ---------------------------------------------------------------------------------------

void UIPageArenaLabTabBodyScroll::Init(PAGE_ArenaLab& page, int size_big, int size_small) {
  mPageArenaLab = &page;
  // Both heights are only stored here; Setup picks one each time the body is laid out.
  mSizeBig = size_big;
  mSizeSmall = size_small;
  m_RootPanel->set_alpha(0.0f);
  // A hidden body costs its page nothing per frame.
  gameObject().SetActive(false);
}

// The derived bodies drop their own data and rows first and call this last.
void UIPageArenaLabTabBodyScroll::UnInit() {
  m_List->ItemDestroy();
  m_RootPanel->set_alpha(0.0f);
  gameObject().SetActive(false);
}

// Runs on each layout, so everything that differs between large and small has to be set in both
// cases. A missing anchor leaves the body where it stands.
void UIPageArenaLabTabBodyScroll::Setup(bool is_big) {
  mIsBig = is_big;
  const engine::Ref<engine::Transform>& anchor =
      is_big ? m_BigScrollWidgetPosition : m_SmalScrollWidgetPosition;
  if (anchor) transform().set_position(anchor->position());
  const int size = is_big ? mSizeBig : mSizeSmall;
  // The clip region's w is its height. It gets the same number as the scroll bar below, so the
  // visible window and the bar stay equally tall.
  if (UIPanel* panel = m_List->gameObject().GetComponent<UIPanel>()) {
    engine::Vector4 clip = panel->baseClipRegion();
    clip.w = static_cast<float>(size);
    panel->set_baseClipRegion(clip);
  }
  if (UIProgressBar* bar = m_ScrollBar.get()) {
    if (UIWidget* foreground = bar->foregroundWidget.get()) foreground->set_height(size);
    if (auto* own = bar->gameObject().GetComponent<UIWidget>()) own->set_height(size);
  }
  // Done after the clip height has changed, so the list starts from its top within the new window.
  ResetPositionScroll();
  if (UILabel* message = m_ScrollMessagetext.get())
    message->transform().set_position(m_List->transform().position());
}

void UIPageArenaLabTabBodyScroll::Show() {
  // The object is activated before the base shows it and made opaque last; Hide goes through the
  // same steps backwards.
  gameObject().SetActive(true);
  UITabButtonBodyBase::Show();
  m_RootPanel->set_alpha(1.0f);
}

void UIPageArenaLabTabBodyScroll::Hide() {
  UITabButtonBodyBase::Hide();
  m_RootPanel->set_alpha(0.0f);
  gameObject().SetActive(false);
}

void UIPageArenaLabTabBodyScroll::ResetPositionScroll() {
  m_List->ResetPosition();
}

// False empties the label. The loading text uses the same label, so this call is also what removes
// it once data has arrived.
void UIPageArenaLabTabBodyScroll::SetShowNoDataScrollMessage(bool show) {
  if (UILabel* message = m_ScrollMessagetext.get())
    message->set_text(show ? Text("PAGE_ArenaLab_NoData") : std::string());
}

void UIPageArenaLabTabBodyScroll::SetShowLoadingScrollMessage() {
  if (UILabel* message = m_ScrollMessagetext.get())
    message->set_text(Text("PAGE_ArenaLab_Loading"));
}

// ---- rewards
// ---------------------------------------------------------------------------------------

void UIPageArenaLabRewardContent::SetupRound(const CS_RankRewardItemData& item, bool highlight) {
  // Rows are reused between the round and the season list, so the cover and the rank label's
  // width, position, size and colour are all set again here rather than assumed to be untouched.
  if (UISpriteMulti* cover = m_Cover.get()) cover->set_alpha(0.0f);
  m_RankText->set_width(static_cast<int>(m_RankTextWidth.x));
  // Only x is replaced; y and z keep the row's own layout.
  engine::Vector3 at = m_RankText->transform().localPosition();
  at.x = m_RankTextPosition.x;
  m_RankText->transform().set_localPosition(at);
  m_RankText->set_fontSize(38);
  m_RankText->ApplyColorPreset("BeigeGraWeak");
  m_RankText->set_text(Text("PAGE_ArenaLab_WinCount", item.rank_value));
  SetupReward(item.reward_data_list);
  m_Highlight->gameObject().SetActive(highlight);
}

void UIPageArenaLabRewardContent::SetupSeason(int order, const CS_RankRewardItemData& item,
                                              const CS_RankRewardItemData* previous) {
  if (UISpriteMulti* cover = m_Cover.get()) cover->set_alpha(1.0f);
  SetupRank(order, item, previous);
  // A reused row may still carry the highlight of a round reward, and season rows have none.
  m_Highlight->gameObject().SetActive(false);
}

namespace {

// A tab that cannot be chosen is covered and takes no touch.
void SetTabEnabled(UITabButton& tab, UIWidget* cover, bool enabled) {
  if (cover != nullptr) cover->set_alpha(enabled ? 0.0f : 1.0f);
  if (auto* collider = tab.gameObject().GetComponent<engine::BoxCollider>())
    collider->set_enabled(enabled);
}

}  // namespace

void UIPageArenaLabTabBodyScrollReward::Init(PAGE_ArenaLab& page, int size_big, int size_small) {
  UIPageArenaLabTabBodyScroll::Init(page, size_big, size_small);
  mType = eArenaLabBattleRewardType::None;
  mTabsBegun = false;
  // The tab and row callbacks outlive this call, so they hold a Ref and test it instead of using
  // the bare pointer.
  engine::Ref<UIPageArenaLabTabBodyScrollReward> self(this);
  m_TabManager->Init([self](UITabButton* button, bool /*is_begin*/) {
    if (self) self->OnChangedTab(button);
  });
  // The list starts with no rows. The three callbacks initialise new rows, release them, and fill
  // those whose content has to change.
  m_List->Init<UIPageArenaLabRewardContent>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageArenaLabRewardContent>()) content->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageArenaLabRewardContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          if (row->Target) row->Target->set_name("Reward_" + std::to_string(row->Index()));
          if (auto* content = row->ItemComponent<UIPageArenaLabRewardContent>())
            self->SetupRow(*content, row->Index());
        }
      });
}

void UIPageArenaLabTabBodyScrollReward::UnInit() {
  // Dropping both lists makes the next Init and Setup fetch again; within one Init each list is
  // fetched at most once after it has arrived.
  mRoundItems.reset();
  mSeasonItems.reset();
  mType = eArenaLabBattleRewardType::None;
  mTabsBegun = false;
  m_TabManager->UnInit();
  UIPageArenaLabTabBodyScroll::UnInit();
}

void UIPageArenaLabTabBodyScrollReward::Setup(bool is_big) {
  UIPageArenaLabTabBodyScroll::Setup(is_big);
  m_TabManager->transform().set_localPosition(is_big ? m_TabPositionBig : m_TabPositionSmall);
  m_List->transform().set_localPosition(is_big ? m_ListPositionBig : m_ListPositionSmall);
  if (UISprite* background = m_TabBackground.get()) {
    background->set_width(
        static_cast<int>(is_big ? m_TabBackgroundWidth.x : m_TabBackgroundWidth.y));
  }
  // The base has already put the message on the list, but the list was moved just above, so the
  // message has to follow it again.
  if (UILabel* message = m_ScrollMessagetext.get())
    message->transform().set_position(m_List->transform().position());
  // The first showing chooses the tab (which fetches); later ones show the tab chosen again.
  if (!mTabsBegun) {
    BeginTabs();
  } else {
    Refresh();
  }
}

void UIPageArenaLabTabBodyScrollReward::BeginTabs() {
  mTabsBegun = true;
  // Without a season neither tab can be chosen. After its finish time only the season tab can, and
  // it is opened directly. Until then, the finish second included, both are open.
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  UITabButton* first = nullptr;
  if (!season) {
    SetTabEnabled(*m_TabRoundReward, m_RoundRewardDisable.get(), false);
    SetTabEnabled(*m_TabSeasonReward, m_SeasonRewardDisable.get(), false);
  } else if (TolvTime::SERVER_TIME() > season->finish_time) {
    SetTabEnabled(*m_TabRoundReward, m_RoundRewardDisable.get(), false);
    SetTabEnabled(*m_TabSeasonReward, m_SeasonRewardDisable.get(), true);
    first = m_TabSeasonReward.get();
  } else {
    SetTabEnabled(*m_TabRoundReward, m_RoundRewardDisable.get(), true);
    SetTabEnabled(*m_TabSeasonReward, m_SeasonRewardDisable.get(), true);
  }
  // A null first tab leaves the choice to the tab manager.
  m_TabManager->Begin(first);
}

void UIPageArenaLabTabBodyScrollReward::OnChangedTab(UITabButton* button) {
  if (button == m_TabRoundReward.get()) {
    mType = eArenaLabBattleRewardType::RoundReward;
  } else if (button == m_TabSeasonReward.get()) {
    mType = eArenaLabBattleRewardType::SeasonReward;
  } else {
    return;
  }
  // The scroll position belongs to the list shown before, so it is reset before the other one
  // comes in.
  ResetPositionScroll();
  Fetch();
}

std::optional<std::vector<CS_RankRewardItemData>>& UIPageArenaLabTabBodyScrollReward::Items(
    eArenaLabBattleRewardType type) {
  // Returns the optional itself, because an absent list means not fetched yet while an empty one
  // means fetched without entries. None also maps to the round list, so callers rule None out
  // first.
  return type == eArenaLabBattleRewardType::SeasonReward ? mSeasonItems : mRoundItems;
}

const std::vector<CS_RankRewardItemData>& UIPageArenaLabTabBodyScrollReward::Shown() const {
  // Static, so the reference handed out for an absent list stays valid after the return.
  static const std::vector<CS_RankRewardItemData> kNone;
  const auto& items = mType == eArenaLabBattleRewardType::SeasonReward ? mSeasonItems : mRoundItems;
  return mType != eArenaLabBattleRewardType::None && items ? *items : kNone;
}

void UIPageArenaLabTabBodyScrollReward::Fetch() {
  if (mType == eArenaLabBattleRewardType::None) return;
  // Removes the rows of the list shown before, which would otherwise stay visible under the
  // loading text.
  m_List->Refresh(0);
  // Only the small round list highlights the run's row and scrolls to it. This is decided before
  // the early return below, so a list already held follows a change of layout as well.
  mFocus = mType == eArenaLabBattleRewardType::RoundReward && !mIsBig;
  if (Items(mType)) {
    ShowList();
    return;
  }
  SetShowLoadingScrollMessage();
  const auto& play = PlayerArenaData::Instance().ArenaLab_play_data();
  const int32_t season_idx = play ? play->season_idx : 0;
  C2G_RankRewardGet request;
  request.get_type = eRankRewardKindType::ArenaLab;
  request.cached_rank_reward_idns =
      PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::ArenaLab);
  // Season rewards are asked for by season alone, round rewards by season and round: in round 5 of
  // season 3 that is {3} or {3, 5}. Without play data the numbers are 0.
  request.req_idn_list = mType == eArenaLabBattleRewardType::SeasonReward
                             ? std::vector<int32_t>{season_idx}
                             : std::vector<int32_t>{season_idx, play ? play->round_idx : 0};
  Lock();
  engine::Ref<UIPageArenaLabTabBodyScrollReward> self(this);
  // The tab may change while the request is under way, so the answer is filed under the type it
  // was asked for, not under the current one.
  const eArenaLabBattleRewardType type = mType;
  if (!PlayerNetwork::SendAwaited<C2G_RankRewardGet, G2C_RankRewardGetAck>(
          request, [self, type](const G2C_RankRewardGetAck& ack) {
            // Unlocking comes before the test of self, since input has to come back even when the
            // body is gone.
            Unlock();
            if (!self) return;
            std::vector<CS_RankRewardItemData> items;
            // The items are copied from the player's stored record that the acknowledgement names.
            // When there is no such record an empty list is kept, which shows the no-data text and
            // counts as fetched.
            if (const CS_RankRewardData* record = PlayerData::Instance().FindRankRewardData(
                    eRankRewardKindType::ArenaLab, ack.rank_reward_idn);
                record != nullptr && record->item_list) {
              items = *record->item_list;
            }
            if (type == eArenaLabBattleRewardType::SeasonReward) {
              // Ascending by rank type, then by value, so that SetupRow can pass each row its
              // predecessor in rank order. Ties keep the order they came in.
              std::stable_sort(items.begin(), items.end(),
                               [](const CS_RankRewardItemData& a, const CS_RankRewardItemData& b) {
                                 if (a.rank_type != b.rank_type) return a.rank_type < b.rank_type;
                                 return a.rank_value < b.rank_value;
                               });
            } else {
              // Most wins first.
              std::stable_sort(items.begin(), items.end(),
                               [](const CS_RankRewardItemData& a, const CS_RankRewardItemData& b) {
                                 return a.rank_value > b.rank_value;
                               });
            }
            self->Items(type) = std::move(items);
            // The list is stored in either case but drawn only while its tab is still the chosen
            // one.
            if (self->mType == type) self->ShowList();
          })) {
    Unlock();
  }
}

// The win count whose row stands for the current run, capped at the highest reward: with rewards
// up to 7 wins, a run of 3 gives 3 and a run of 9 gives 7. Without a run or any round items it is
// 0.
int32_t UIPageArenaLabTabBodyScrollReward::FocusTarget() const {
  const auto& run = PlayerArenaData::Instance().ArenaLab_play_round_data();
  if (!run || !mRoundItems || mRoundItems->empty()) return 0;
  int32_t largest = mRoundItems->front().rank_value;
  for (const CS_RankRewardItemData& item : *mRoundItems)
    largest = std::max(largest, item.rank_value);
  return std::min(largest, run->win_count);
}

void UIPageArenaLabTabBodyScrollReward::ShowList() {
  const std::vector<CS_RankRewardItemData>& items = Shown();
  SetShowNoDataScrollMessage(items.empty());
  m_List->Refresh(static_cast<int>(items.size()));
  if (!mFocus || mType != eArenaLabBattleRewardType::RoundReward) return;
  const int32_t target = FocusTarget();
  // Stays -1 when no row matches, and the list is then not moved. With rows for 7 down to 0 wins
  // and a target of 3, head becomes 4. If several rows match, the last one counts.
  int head = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].rank_value == target) head = static_cast<int>(i);
  }
  if (head >= 0) m_List->UpdateHeadIndexMoveOnTop(head, true);
}

void UIPageArenaLabTabBodyScrollReward::SetupRow(UIPageArenaLabRewardContent& row, int index) {
  const std::vector<CS_RankRewardItemData>& items = Shown();
  // The panel may ask for an index outside the list now shown; such a row is left as it is.
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const CS_RankRewardItemData& item = items[static_cast<size_t>(index)];
  if (mType == eArenaLabBattleRewardType::SeasonReward) {
    // The order counts from 1, and the first row has no predecessor.
    row.SetupSeason(index + 1, item, index > 0 ? &items[static_cast<size_t>(index) - 1] : nullptr);
    return;
  }
  // The run has to be tested separately: without one FocusTarget gives 0, and a row for 0 wins
  // would be highlighted.
  const bool highlight = mFocus &&
                         PlayerArenaData::Instance().ArenaLab_play_round_data().has_value() &&
                         item.rank_value == FocusTarget();
  row.SetupRound(item, highlight);
}

// ---- ranking
// ----------------------------------------------------------------------------------------

void UIPageArenaLabRankingContent::Init() {
  // Borrows one guild emblem per row from the prefab manager and keeps it until UnInit, so a
  // repeated Init does not take a second one.
  if (mEmblem) return;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (UIBase* emblem = prefabs->GetUI<UIBase>("UI_GuildEmblem", m_EmblemParent.get())) {
      emblem->AddWidgetsDepth(40, -1);
      mEmblem = emblem;
    }
  }
}

void UIPageArenaLabRankingContent::UnInit() {
  // The emblem goes back to the manager it came from; the reference is cleared even when the
  // manager no longer exists.
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEmblem)
    prefabs->ReleaseUI(mEmblem.get());
  mEmblem = nullptr;
}

void UIPageArenaLabRankingContent::Setup(const CS_ArenaLabUserRanking& user) {
  // Rank 1 alone gets the gold text and the second background.
  const bool first = user.ranking == 1;
  m_Rank->set_text(UIColor::GetColorizePreSetString(
      std::to_string(user.ranking), first ? Preset::GoldGraWeak : Preset::BeigeGraWeak));
  m_Background->set_activeIndex(first ? 1 : 0);
  m_Nickname->set_text(user.user_nickname);
  if (user.guild_name.empty()) {
    // Name and emblem may be left over from another user in a reused row, so a user without a
    // guild clears both.
    m_GuildName->set_text("");
    if (mEmblem) mEmblem->SetShow(false);
  } else {
    m_GuildName->set_text(user.guild_name);
    if (mEmblem) {
      ScreensPort::Get().SetupGuildEmblem(*mEmblem, user.guild_emblem);
      mEmblem->SetShow(true);
    }
  }
  m_WinCount->set_text(std::to_string(user.win_count));
}

void UIPageArenaLabTabBodyScrollRanking::Init(PAGE_ArenaLab& page, int size_big, int size_small) {
  UIPageArenaLabTabBodyScroll::Init(page, size_big, size_small);
  // The player's own row stands outside the list, so the list's callbacks never reach it; it is
  // initialised here and released in UnInit.
  m_MyRanking->Init();
  engine::Ref<UIPageArenaLabTabBodyScrollRanking> self(this);
  m_List->Init<UIPageArenaLabRankingContent>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageArenaLabRankingContent>()) content->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageArenaLabRankingContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Rows beyond the current users are skipped, since mUsers is replaced with each page
          // shown.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mUsers.size()))
            continue;
          if (row->Target) row->Target->set_name("Ranking_" + std::to_string(index));
          if (auto* content = row->ItemComponent<UIPageArenaLabRankingContent>())
            content->Setup(self->mUsers[static_cast<size_t>(index)]);
        }
      });
}

void UIPageArenaLabTabBodyScrollRanking::UnInit() {
  m_MyRanking->UnInit();
  UIPageArenaLabTabBodyScroll::UnInit();
}

void UIPageArenaLabTabBodyScrollRanking::Setup(bool is_big) {
  // Takes null so that the optional divider and information widgets can go through the same call
  // as the others.
  const auto place = [is_big](engine::Transform* target, const LayoutPosition& at) {
    if (target != nullptr) target->set_localPosition(is_big ? at.big : at.small);
  };
  place(&m_List->transform(), m_ListPosition);
  place(&m_NoRankingMessage->transform(), m_NoRankingPosition);
  place(&m_MyRanking->transform(), m_MyRankingPosition);
  place(m_Divider ? &m_Divider->transform() : nullptr, m_DividerPosition);
  place(m_Information ? &m_Information->transform() : nullptr, m_InformationPosition);
  // The base moves the shared message onto the list, where the list now stands.
  UIPageArenaLabTabBodyScroll::Setup(is_big);
  // Opening the body shows the page last viewed, from held data if possible, and is not subject to
  // the refresh interval that the buttons obey.
  LoadPage(mCurrentPage, false, false);
}

void UIPageArenaLabTabBodyScrollRanking::LoadPage(int32_t page, bool force, bool check_time) {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The interval runs from the last request sent, not from the last page shown. A press that comes
  // too early is turned away before mCurrentPage changes, so label and list still match; this
  // holds even for pages already held.
  if (check_time && now < mLastRequestTime.AddSeconds(REFRESH_GET_RANK_TIME)) {
    pvp_shell::Toast("Common_RefreshTimeTooFast");
    return;
  }
  // Set before either way of showing the page, because ShowPage reads its number from here.
  mCurrentPage = page;
  PlayerArenaData& arena = PlayerArenaData::Instance();
  if (!force && arena.ArenaLabGetUserListPage(page) != nullptr) {
    ShowPage();
    return;
  }
  // While users are listed they stay visible during the request, so the loading text is only
  // needed for an empty list.
  if (mUsers.empty()) SetShowLoadingScrollMessage();
  mLastRequestTime = now;
  C2G_ArenaLabGetUserRanking request;
  request.request_page = page;
  const auto& season = arena.ArenaLab_season_data();
  request.season_idx = season ? season->season_idx : 0;
  Lock();
  engine::Ref<UIPageArenaLabTabBodyScrollRanking> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_ArenaLabGetUserRanking, G2C_ArenaLabGetUserRankingAck>(
          request, [self](const G2C_ArenaLabGetUserRankingAck&) {
            // The acknowledgement's content is not used here; ShowPage reads the page from
            // PlayerArenaData.
            Unlock();
            if (self) self->ShowPage();
          })) {
    Unlock();
  }
}

void UIPageArenaLabTabBodyScrollRanking::ShowPage() {
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& mine = arena.ArenaLabMyRanking();
  // The player's own row and the no-ranking message exclude each other.
  m_MyRanking->gameObject().SetActive(mine.has_value());
  m_NoRankingMessage->gameObject().SetActive(!mine.has_value());
  if (mine) m_MyRanking->Setup(*mine);
  ResetPositionScroll();
  const CS_ArenaLabUserPage* page = arena.ArenaLabGetUserListPage(mCurrentPage);
  // Copied before the list's Refresh, as the row callback indexes mUsers. A page that is not held
  // becomes an empty list.
  mUsers = page != nullptr ? page->user_list : std::vector<CS_ArenaLabUserRanking>{};
  m_List->Refresh(static_cast<int>(mUsers.size()));
  SetShowNoDataScrollMessage(mUsers.empty());
  m_LastUpdate->set_text(Text("PAGE_ArenaLab_LastUpdateDetail", arena.LastArenaLabUserUpdateTime));
  const auto& season = arena.ArenaLab_season_data();
  // Reads like "2/5"; without a season the total is 0.
  m_PageLabel->set_text(std::to_string(mCurrentPage) + "/" +
                        std::to_string(season ? season->total_ranking_page : 0));
}

void UIPageArenaLabTabBodyScrollRanking::OnClickedPrevOnRanking() {
  Sound("UI_Button_A");
  // Pages count from 1, so on the first page the press only makes its sound.
  if (mCurrentPage > 1) LoadPage(mCurrentPage - 1, false, true);
}

void UIPageArenaLabTabBodyScrollRanking::OnClickedNextOnRanking() {
  Sound("UI_Button_A");
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  // Without a season the last page is unknown and the press leads nowhere.
  if (season && mCurrentPage < season->total_ranking_page) LoadPage(mCurrentPage + 1, false, true);
}

void UIPageArenaLabTabBodyScrollRanking::OnClickedUpdateRanking() {
  Sound("UI_Button_A");
  // Forces a new request even for a page already held, but within the refresh interval.
  LoadPage(mCurrentPage, true, true);
}

// ---- missions
// ---------------------------------------------------------------------------------------

void UIPageArenaLabMissionContent::Setup(PAGE_ArenaLab* page, const CS_MissionData& mission) {
  mPage = page;
  // The row keeps its own copy, so a later click acts on the mission as it was drawn.
  mMission = mission;
  // Tag 1 marks round missions, 2 season missions, and 0 any other cycle.
  int tag = 0;
  if (mission.cycle_type == eMISSION_CYCLE_TYPE::ArenaLabRound) tag = 1;
  if (mission.cycle_type == eMISSION_CYCLE_TYPE::ArenaLabSeason) tag = 2;
  m_Tag->set_activeIndex(tag);
  m_TagText->set_text(
      Text("PAGE_ArenaLab_CycleType_" + KVL::EnumText::ToString(mission.cycle_type)));
  m_Title->set_text(PlayerMissionData::GetMissionTitle(mission.mission_idn));
  m_ProgressText->set_text(
      KVL::Format("{0:N0} / {1:N0}", mission.progress_value, mission.mission_value));
  const bool reached = mission.progress_value >= mission.mission_value;
  // A target of 0 or less counts as full, which also keeps the division away from zero. 3 of 4
  // gives 0.75, and progress beyond the target stays at 1.
  m_ProgressBar->set_value(reached || mission.mission_value <= 0
                               ? 1.0f
                               : static_cast<float>(mission.progress_value) /
                                     static_cast<float>(mission.mission_value));
  m_Reward->Setup(mission.reward_info);
  // Completed and taken are shown separately: completion switches the button and its icon, while a
  // taken reward adds the cover and dims the row.
  m_TakeButton->set_activeIndex(mission.is_completed ? 1 : 0);
  m_TakeIcon->set_activeIndex(mission.is_completed ? 1 : 0);
  m_TakeDisable->set_alpha(mission.is_taked ? 1.0f : 0.0f);
  m_Block->set_alpha(mission.is_taked ? 0.7f : 0.0f);
}

void UIPageArenaLabMissionContent::OnClickedTakeReward() {
  // Ignores a row that has not been set up and a reward that has already been taken.
  if (!mMission || mMission->is_taked) return;
  Sound("UI_Button_A");
  // Until the mission is completed the button serves as a shortcut to where it can be played, if
  // the mission has one; no request is sent.
  if (!mMission->is_completed) {
    if (GameMain* main = GameMain::Instance(); main != nullptr && mMission->shortcut_data)
      main->ShortcutJump(&*mMission->shortcut_data);
    return;
  }
  C2G_MissionTakeReward request;
  request.mission_idn = mMission->mission_idn;
  Lock();
  // The callback holds the page and not this row, because by the time of the answer the row may
  // show another mission or be gone.
  engine::Ref<PAGE_ArenaLab> page = mPage;
  if (!PlayerNetwork::SendAwaited<C2G_MissionTakeReward, G2C_MissionTakeRewardAck>(
          request, [page](const G2C_MissionTakeRewardAck& ack) {
            Unlock();
            if (!page) return;
            if (ack.reward_data) {
              // The reward display runs as a task on the page, one step per frame. The page's
              // Refresh below follows the start of that task and does not wait for its end.
              page->StartTask(
                  StepEachFrame(PlayerData::Instance().RealRewardProcess(
                      ack.real_reward_list ? *ack.real_reward_list : std::vector<CS_RewardData>{},
                      ack.reward_data, false, eREWARD_EFFECT_ID::UI_GetItem, true)),
                  "MissionReward");
            }
            page->Refresh();
          })) {
    Unlock();
  }
}

void UIPageArenaLabTabBodyScrollMission::Init(PAGE_ArenaLab& page, int size_big, int size_small) {
  UIPageArenaLabTabBodyScroll::Init(page, size_big, size_small);
  // Makes the first Setup after each Init ask the server, even if the mission data does not call
  // for a refresh.
  NeedGetMission = true;
  engine::Ref<UIPageArenaLabTabBodyScrollMission> self(this);
  // Mission rows borrow nothing, so they need no callbacks for creation or release.
  m_List->Init<UIPageArenaLabMissionContent>(
      0, nullptr, nullptr, [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mMissions.size()))
            continue;
          if (row->Target) row->Target->set_name("Mission_" + std::to_string(index));
          if (auto* content = row->ItemComponent<UIPageArenaLabMissionContent>()) {
            content->Setup(self->mPageArenaLab.get(), self->mMissions[static_cast<size_t>(index)]);
          }
        }
      });
}

void UIPageArenaLabTabBodyScrollMission::UnInit() {
  mMissions.clear();
  UIPageArenaLabTabBodyScroll::UnInit();
}

void UIPageArenaLabTabBodyScrollMission::Setup(bool is_big) {
  UIPageArenaLabTabBodyScroll::Setup(is_big);
  LoadMission();
}

void UIPageArenaLabTabBodyScrollMission::Hide() {
  // CheckMission is set once the missions are up to date, and cleared while hidden or while a
  // request is under way.
  CheckMission = false;
  UIPageArenaLabTabBodyScroll::Hide();
}

void UIPageArenaLabTabBodyScrollMission::LoadMission() {
  // One request at a time: a Setup during the wait returns here, and the pending answer fills the
  // list.
  if (mRequestPending) return;
  if (!PlayerMissionData::Instance().IsNeedRefreshMission() && !NeedGetMission) {
    CheckMission = true;
    ShowList();
    return;
  }
  CheckMission = false;
  mRequestPending = true;
  Lock();
  engine::Ref<UIPageArenaLabTabBodyScrollMission> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_MissionGet, G2C_MissionGetAck>(
          C2G_MissionGet{}, [self](const G2C_MissionGetAck&) {
            Unlock();
            if (!self) return;
            self->CheckMission = true;
            self->NeedGetMission = false;
            // Cleared together with NeedGetMission, so the next Setup can use the held missions or
            // ask again if the mission data demands it.
            self->mRequestPending = false;
            self->ShowList();
          })) {
    Unlock();
    // The send failed, so no answer will clear the flag; left set, it would block all later loads.
    mRequestPending = false;
  }
}

void UIPageArenaLabTabBodyScrollMission::ShowList() {
  // The answer can arrive after the body was hidden. The list is then left alone, and the next
  // Setup fills it from the held data.
  if (!IsShow()) return;
  mMissions.clear();
  // The missions are copied out of the player's data, skipping null entries, since rows are filled
  // by index later on. An absent list ends up as the no-data text.
  if (const auto list = PlayerMissionData::Instance().GetArenaLabMissionList()) {
    for (const CS_MissionData* mission : *list) {
      if (mission != nullptr) mMissions.push_back(*mission);
    }
  }
  SetShowNoDataScrollMessage(mMissions.empty());
  m_List->Refresh(static_cast<int>(mMissions.size()));
}
