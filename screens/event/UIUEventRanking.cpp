/*
 * Shows a ranking event, one ranked object at a time, with the list of its rankers. Setup picks
 * the starting object, and UpdateRankingObject either draws the ranking cached in PlayerEventData
 * or has RefreshRanking ask the server for it. The answer and the cached case both lead to
 * UpdateRankingList, which hands the rows to UISimpleRankingList. The button handlers depend on
 * mHasData and the selected index through ObjectCount() and SelectedObject(). LateUpdate checks
 * the time once a second until the ranking period ends, when texts and buttons change to their
 * finished state.
 */
#include "screens/event/UIUEventRanking.h"

#include <algorithm>
#include <utility>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventTakeSteps.h"
#include "screens/event/UIUEventRoot.h"
#include "screens/modes/POPUP_RankReward.h"
#include "ui/SoundPort.h"

using namespace event_steps;
using KVL::DateTime;
using Kind = eUEventObjectKindType;

namespace {

// An entry holds either a guild's or a player's row; visiting works for both as long as each type
// has a field of this name.
int32_t RankingOf(const PlayerEventData::UEvent_RankEntry& entry) {
  return std::visit([](const auto& row) { return row.ranking; }, entry);
}

// The title row's fields are text keys; the row shows their texts.
std::vector<std::string> FieldTexts(const std::vector<std::string>& keys) {
  std::vector<std::string> texts;
  texts.reserve(keys.size());
  for (const std::string& key : keys) texts.push_back(GlobalData::GetLocalizeText(key));
  return texts;
}

// Widened to 64 bits, so both row types give the same result type whatever the width of their own
// field.
int64_t ValueOf(const PlayerEventData::UEvent_RankEntry& entry) {
  return std::visit([](const auto& row) { return static_cast<int64_t>(row.total_value); }, entry);
}

}  // namespace

// ---- a row of the simple list

void UISimpleRankingListItem::ClearLabels() {
  if (m_Ranking) m_Ranking->set_text("");
  for (engine::Ref<UILabel>& label : m_FieldTextList) {
    if (label) label->set_text("");
  }
}

// Labels beyond the given fields show a dash, so an empty list means "no value" in every column.
// Fields beyond the labels are dropped.
void UISimpleRankingListItem::ShowFields(const std::vector<std::string>& fields) {
  for (size_t i = 0; i < m_FieldTextList.size(); ++i) {
    if (m_FieldTextList[i])
      m_FieldTextList[i]->set_text(i < fields.size() ? fields[i] : std::string("-"));
  }
}

// The frame is drawn on odd rows only, which gives the list its alternating stripes.
void UIUEventRankingItem::Setup(bool odd, int rank, const engine::Color& rank_color,
                                const std::string& ranker, int64_t value) {
  m_Frame->set_alpha(odd ? 1.0f : 0.0f);
  m_Rank->set_text(std::to_string(rank));
  m_Rank->set_color(rank_color);
  m_Ranker->set_text(ranker);
  m_StackCount->set_text(std::to_string(value));
}

// ---- the simple list

void UISimpleRankingList::Init(const std::vector<std::string>& title_fields) {
  // Binds the scroll with no rows yet; UpdateRankData supplies the entries later. The own-rank row
  // may be left out by a layout, so each use of it is guarded.
  m_RankTitle->ClearLabels();
  m_RankTitle->ShowFields(FieldTexts(title_fields));
  if (m_MyRank) {
    m_MyRank->ClearLabels();
    m_MyRank->ShowFields({});
  }
  engine::Ref<UISimpleRankingList> self(this);
  m_RankScroll->Init(
      0,
      [](UIDraggablePanel2::Rows rows) {
        // New rows are blanked, so that no placeholder text from the layout shows before SetupRow
        // fills them.
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UISimpleRankingListItem>()) item->ClearLabels();
        }
      },
      nullptr,
      [self](UIDraggablePanel2::Rows rows) {
        // The scroll keeps this callback, so the Ref is tested before the list is used.
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          auto* item = row->ItemComponent<UISimpleRankingListItem>();
          // Only rows marked for refresh are filled again, which spares the others the text work
          // while scrolling.
          if (item != nullptr && row->NeedRefresh) self->SetupRow(*item, row->Index());
        }
      });
  m_RootPanel->set_alpha(1.0f);
  m_LoadingText->gameObject().GetComponent<UILabel>()->set_alpha(0.0f);
  mIsShow = true;
}

void UISimpleRankingList::UnInit() {
  m_RankScroll->ItemDestroy();
}

void UISimpleRankingList::SetShow(bool show) {
  if (mIsShow == show) return;
  mIsShow = show;
  m_RootPanel->set_alpha(show ? 1.0f : 0.0f);
}

// Swaps the list for the loading text through alpha. The same label also carries the empty-list
// message, so its text is set again on each call. While loading, the own rank turns to dashes
// instead of keeping the previous object's numbers.
void UISimpleRankingList::ShowLoading(bool loading) {
  if (UIPanel* panel = m_RankScroll->panel()) panel->set_alpha(loading ? 0.0f : 1.0f);
  if (UILabel* label = m_LoadingText->Label()) label->set_alpha(loading ? 1.0f : 0.0f);
  m_LoadingText->SetText("COMMON_RankingLoading");
  if (loading && m_MyRank) m_MyRank->ShowFields({});
}

void UISimpleRankingList::UpdateTitleField(const std::vector<std::string>& fields) {
  m_RankTitle->ClearLabels();
  m_RankTitle->ShowFields(FieldTexts(fields));
}

std::string UISimpleRankingList::RankText(int32_t ranking, int32_t total_ranker,
                                          int32_t in_ranker_value) {
  const float rate = GameCalculator::CalcHighRankerRate(ranking, total_ranker, in_ranker_value);
  // A rate of exactly 0 or 1 tells the player nothing, so the rank stands alone. Otherwise the
  // share follows in brackets: rank 1234 with a rate of 0.015 reads as 1,234 with 1.50 percent.
  if (rate == 0.0f || rate == 1.0f) return KVL::Format("{0:N0}", ranking);
  return KVL::Format("{0:N0}({1:P2})", ranking, rate);
}

void UISimpleRankingList::UpdateRankData(const std::vector<RankEntry>* rank_list,
                                         int32_t total_ranker, int32_t in_ranker_value,
                                         const std::optional<RankEntry>& my_rank) {
  // Ends the loading state first, as it hides the label that the empty case below turns on again.
  ShowLoading(false);
  // A copy, because rows are filled by index later, during scrolling, when the caller's list may
  // have changed. A null list counts as empty.
  mRankDataFieldList = rank_list != nullptr ? *rank_list : std::vector<RankEntry>{};
  m_RankScroll->Refresh(static_cast<int>(mRankDataFieldList.size()));
  if (mRankDataFieldList.empty()) {
    if (UILabel* label = m_LoadingText->Label()) label->set_alpha(1.0f);
    m_LoadingText->SetText("COMMON_RankingEmpty");
  }
  m_RankScroll->ResetPosition();
  if (!m_MyRank) return;
  if (!my_rank) {
    m_MyRank->ShowFields({});
    return;
  }
  // Only the rank and the value are given here, unlike the three fields of a list row; any further
  // label shows a dash.
  m_MyRank->ShowFields({RankText(RankingOf(*my_rank), total_ranker, in_ranker_value),
                        KVL::Format("{0:N0}", ValueOf(*my_rank))});
}

// The first three ranks get their own colours. Every other number, 0 included, takes the common
// one.
std::string UISimpleRankingList::GetRankingColorText(int32_t ranking, const std::string& text) {
  using P = UIColor::eCOLOR_PRE_SET;
  const P preset = ranking == 1   ? P::GoldGraWeak
                   : ranking == 2 ? P::WhiteGra
                   : ranking == 3 ? P::GoldGraStrong
                                  : P::BeigeGraWeak;
  return UIColor::GetColorizePreSetString(text, preset);
}

void UISimpleRankingList::SetupRow(UISimpleRankingListItem& row, int index) const {
  // An index outside the present entries is ignored, which guards the lookup if the list has
  // become shorter.
  if (index < 0 || index >= static_cast<int>(mRankDataFieldList.size())) return;
  const RankEntry& entry = mRankDataFieldList[static_cast<size_t>(index)];
  const int32_t ranking = RankingOf(entry);
  if (row.m_RankerBGIMG) {
    // The number of sprites decides how many ranks get a medal. With three sprites, rank 3 uses
    // index 2 and rank 4 hides the picture; a rank of 0 is hidden too.
    const int medals = static_cast<int>(row.m_RankerBGIMG->m_SpriteDataList.size());
    const bool medal = ranking >= 1 && ranking <= medals;
    if (medal) row.m_RankerBGIMG->set_activeIndex(ranking - 1);
    if (UIWidget* widget = row.m_RankerBGIMG->gameObject().GetComponent<UIWidget>())
      widget->set_alpha(medal ? 1.0f : 0.0f);
    if (row.m_Ranking)
      row.m_Ranking->set_effectStyle(medal ? UILabel::Effect::Outline8 : UILabel::Effect::Shadow);
  }
  const std::string rank = GetRankingColorText(ranking, KVL::Format("{0:N0}", ranking));
  std::vector<std::string> fields;
  // The middle column is the guild's name or the player's, matching the two title lists that
  // UpdateRankingObject chooses from.
  if (const auto* guild = std::get_if<CS_UEvent_GuildRankData>(&entry)) {
    fields = {rank, guild->guild_name, KVL::Format("{0:N0}", guild->total_value)};
  } else if (const auto* user = std::get_if<CS_UEvent_UserRankData>(&entry)) {
    fields = {rank, user->nickname, KVL::Format("{0:N0}", user->total_value)};
  }
  row.ShowFields(fields);
  // Counts from the position in the list and not the rank, so tied ranks do not break the stripes.
  if (row.m_Frame) row.m_Frame->set_alpha(index % 2 == 1 ? 1.0f : 0.0f);
}

// ---- the ranking view

void UIUEventRanking::Init(UIUEventRoot* root) {
  mRoot = root;
  mUpdateEnable = false;
  // The titles stay dashes until UpdateRankingObject knows whether players or guilds are ranked.
  m_EventRanking->Init({});
  // These are text keys; FieldTexts turns them into the shown language each time the titles are
  // set.
  mPlayerTypeFieldList = {"COMMON_RankingField_Rank", "COMMON_RankingField_Player",
                          "COMMON_RankingField_Value"};
  mGuildTypeFieldList = {"COMMON_RankingField_Rank", "COMMON_RankingField_Guild",
                         "COMMON_RankingField_Value"};
  m_RankingRefreshTimeText->SetText("");
  m_MissionTitle->set_text("");
  SetHide();
}

void UIUEventRanking::SetHide() {
  m_Root->set_alpha(0.0f);
  mUpdateEnable = false;
  mIsShow = false;
}

void UIUEventRanking::UnInit() {
  m_EventRanking->UnInit();
  mRoot = nullptr;
  // LateUpdate stops on this flag, and ObjectCount() becomes 0, so SelectedObject() is null and
  // the button handlers return early.
  mHasData = false;
}

// Gives 0 when there is no detail or no ranking data, so an index below this count also proves
// that ranking_data may be read.
int UIUEventRanking::ObjectCount() const {
  return mHasData && mData.ranking_data ? static_cast<int>(mData.ranking_data->value_list.size())
                                        : 0;
}

// The pointer leads into mData and is good only until the next Setup replaces it. Code that waits
// for an answer should keep the numbers, as OnShowRewardClicked does.
const CS_UEventObject_Ranking* UIUEventRanking::SelectedObject() const {
  if (mSelectedValueIdx < 0 || mSelectedValueIdx >= ObjectCount()) return nullptr;
  return &mData.ranking_data->value_list[static_cast<size_t>(mSelectedValueIdx)];
}

void UIUEventRanking::Setup(const CS_UEventDetailData& detail) {
  m_Root->set_alpha(1.0f);
  mData = detail;
  mHasData = true;
  // Forgets the old selection, since UpdateRankingObject returns at once for an index that is
  // already selected and would leave the new event undrawn.
  mSelectedValueIdx = -1;
  // Set before UpdateRemainText, which turns it off again if the ranking period is already over.
  mUpdateEnable = true;
  mIsEventFinished = false;
  mIsShow = true;
  m_Title->set_text(detail.ranking_data ? detail.ranking_data->title : std::string());
  // A false result means the period is over and UpdateRemainText has already set the finished
  // texts, so they are set here only for the true case.
  if (UpdateRemainText()) UpdateFinishedTexts();
  m_ArrowGroup->set_alpha(ObjectCount() > 1 ? 1.0f : 0.0f);
  // Without an object there is nothing to rank.
  if (ObjectCount() == 0) {
    m_EventRanking->UpdateRankData(nullptr, 0, 0, std::nullopt);
    return;
  }
  // Starts on the object last selected, if this event has it, and otherwise on the first.
  int start = 0;
  const int32_t last = PlayerEventData::Instance().UEvent_LAST_SELECTED_OBJECT;
  for (int i = 0; i < ObjectCount(); ++i) {
    if (mData.ranking_data->value_list[static_cast<size_t>(i)].idx == last) {
      start = i;
      break;
    }
  }
  UpdateRankingObject(start);
}

// Returns false once the ranking period is over and true otherwise, also when there is no time
// data to judge by.
bool UIUEventRanking::UpdateRemainText() {
  if (!mHasData || !mData.time_data) {
    m_RemainTimeText->set_text("");
    return true;
  }
  const DateTime now = TolvTime::REAL_TIME();
  const CS_UEventTimeData& time = *mData.time_data;
  if (time.progress_end_time <= now) {
    // Stops the timer, so the finished state is applied and the root told once, not every second.
    mUpdateEnable = false;
    mIsEventFinished = true;
    m_RemainTimeText->set_text(GlobalData::GetLocalizeText("PAGE_UEvent_Ranking_Finished"));
    UpdateFinishedTexts();
    if (mRoot != nullptr) mRoot->CheckExpired(mData.event_idn);
    return false;
  }
  // Counts down to whichever end comes first: with the ranking ending at 20:00 and the event at
  // 22:00, the time left runs to 20:00.
  const DateTime end =
      time.progress_end_time < time.end_time ? time.progress_end_time : time.end_time;
  m_RemainTimeText->set_text(
      GlobalData::GetLocalizeText("PAGE_UEvent_ExpireTime", TolvTime::Parser(end - now, false)));
  return true;
}

// Switches texts and buttons together from mIsEventFinished, in both directions, so buttons
// disabled by a finished event work again when a running one is set up.
void UIUEventRanking::UpdateFinishedTexts() {
  if (mIsEventFinished) {
    m_Description->set_text(GlobalData::GetLocalizeText("PAGE_UEvent_EventTimeExpired"));
    m_CurrRank->SetText("PAGE_UEvent_Ranking_FinalRank");
    m_CurrStackScore->SetText("PAGE_UEvent_Ranking_FinalStackScore");
  } else {
    m_Description->set_text(mData.ranking_data ? mData.ranking_data->description : std::string());
    m_CurrRank->SetText("PAGE_UEvent_Ranking_CurrRank");
    m_CurrStackScore->SetText("PAGE_UEvent_Ranking_CurrStackScore");
  }
  for (engine::Ref<UIDisable>& button : m_DisableButtonsWhenFinished) {
    if (button) button->SetDisable(mIsEventFinished);
  }
}

void UIUEventRanking::UpdateRankingObject(int index) {
  // Choosing the present object again neither redraws nor sends a request. Other indexes outside
  // the list fall back to the first object.
  if (index == mSelectedValueIdx || ObjectCount() == 0) return;
  if (index < 0 || index >= ObjectCount()) index = 0;
  mSelectedValueIdx = index;
  const CS_UEventObject_Ranking& object = *SelectedObject();
  m_MissionTitle->set_text(GlobalData::GetLocalizeTextParse(object.title, true, false, false, ""));
  PlayerEventData& events = PlayerEventData::Instance();
  // Stored on each change, so that a later Setup of this event opens on the same object.
  events.UEvent_LAST_SELECTED_OBJECT = object.idx;
  if (object.kind_type == Kind::RankGuild) {
    m_EventRanking->UpdateTitleField(mGuildTypeFieldList);
  } else if (object.kind_type == Kind::RankPlayer) {
    m_EventRanking->UpdateTitleField(mPlayerTypeFieldList);
  }
  const PlayerEventData::UEvent_RankingDataContainer* cached =
      events.UEvent_FindRankingData(mData.event_idn, object.idx);
  // Asks the server only if nothing is cached or the cache says it may be refreshed, so moving
  // back and forth with the arrows mostly redraws what is held.
  if (cached == nullptr || cached->AutoRefreshAvailable()) {
    RefreshRanking();
  } else {
    UpdateRankingList();
  }
}

// Requests the selected object's ranking while input is locked. The answer's own content is not
// read here: UpdateRankingList draws from PlayerEventData's cache.
void UIUEventRanking::RefreshRanking() {
  const CS_UEventObject_Ranking* object = SelectedObject();
  if (object == nullptr) return;
  m_EventRanking->ShowLoading(true);
  C2G_UEventRankingGet request;
  request.event_idn = mData.event_idn;
  request.object_idx = object->idx;
  engine::Ref<UIUEventRanking> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_UEventRankingGet, G2C_UEventRankingGetAck>(
          request, [self](const G2C_UEventRankingGetAck&) {
            // Unlocks before testing the Ref, so the lock is released even if the view has gone in
            // the meantime.
            Unlock();
            if (self) self->UpdateRankingList();
          })) {
    // A send that returns false is unlocked here, and an answered one in the callback. Each path
    // needs its own Unlock to match the Lock above.
    Unlock();
  }
}

// Draws the cached ranking of the object selected now, which after a wait need not be the one that
// was requested.
void UIUEventRanking::UpdateRankingList() {
  const CS_UEventObject_Ranking* object = SelectedObject();
  const PlayerEventData::UEvent_RankingDataContainer* cached =
      object != nullptr
          ? PlayerEventData::Instance().UEvent_FindRankingData(mData.event_idn, object->idx)
          : nullptr;
  if (cached == nullptr) {
    // Also ends the loading state and shows the empty message, so the view does not stay on the
    // loading text.
    m_EventRanking->UpdateRankData(nullptr, 0, 0, std::nullopt);
    return;
  }
  // OnRefreshRankingClicked measures its waiting time from this moment.
  mLastGetTime = cached->last_get_time;
  std::optional<PlayerEventData::UEvent_RankEntry> mine = cached->my_rank;
  // If the cache has no separate own entry, it is searched for in the list: by account number in a
  // player ranking, by guild number in a guild ranking. If neither finds one, the own rank shows
  // dashes.
  if (!mine) {
    for (const PlayerEventData::UEvent_RankEntry& entry : cached->rank_list) {
      if (cached->rank_type == eGameRankingType::UEventRankingPlayer) {
        const auto* user = std::get_if<CS_UEvent_UserRankData>(&entry);
        if (user != nullptr && user->account_idx == PlayerData::Instance().AccountPlayerIdx()) {
          mine = entry;
          break;
        }
      } else if (cached->rank_type == eGameRankingType::UEventRankingGuild) {
        const auto* guild = std::get_if<CS_UEvent_GuildRankData>(&entry);
        if (guild != nullptr && guild->guild_idx == PlayerGuildData::Instance().CheckedGuildIdx()) {
          mine = entry;
          break;
        }
      }
    }
  }
  m_EventRanking->UpdateRankData(&cached->rank_list, cached->total_ranker, cached->in_ranker_value,
                                 mine);
  // After the ranking period the time shown is its end, not the fetch: a list fetched at 12:05 for
  // a period that ended at 12:00 shows 12:00.
  DateTime shown = cached->last_get_time;
  if (mData.time_data && mData.time_data->progress_end_time <= TolvTime::REAL_TIME())
    shown = mData.time_data->progress_end_time;
  m_RankingRefreshTimeText->SetText(
      "PAGE_UEvent_Ranking_RefreshTime",
      std::vector<LocalizeText::Param>{TolvTime::ParserFullTimeMinute(shown)});
}

void UIUEventRanking::OnPrevObjectArrowClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int count = ObjectCount();
  if (count <= 1) return;
  // Adding the count keeps the remainder from going negative: from index 0 of 3, (0 - 1 + 3) % 3
  // gives 2, the last object.
  UpdateRankingObject((mSelectedValueIdx - 1 + count) % count);
}

void UIUEventRanking::OnNextObjectArrowClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int count = ObjectCount();
  if (count <= 1) return;
  // Wraps forward: from index 2 of 3 the next is 0.
  UpdateRankingObject((mSelectedValueIdx + 1) % count);
}

void UIUEventRanking::OnRefreshRankingClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (SelectedObject() == nullptr) return;
  const std::optional<CS_UEventConfig>& config = PlayerEventData::Instance().UEventConfig();
  // Five seconds apply until a config is present.
  const double interval = config ? config->ranking_refresh_timeout : 5.0;
  // Both sides are the server's clock, as the fetch time is stamped.
  if (mLastGetTime != DateTime::MinValue() &&
      mLastGetTime.AddSeconds(interval) > TolvTime::REAL_TIME()) {
    Toast("COMMON_RefreshTimeTooFast");
    return;
  }
  RefreshRanking();
}

void UIUEventRanking::OnShowRewardClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const CS_UEventObject_Ranking* object = SelectedObject();
  if (object == nullptr) return;
  C2G_RankRewardGet request;
  request.get_type = eRankRewardKindType::UEventRanking;
  // Tells the server which reward tables are held already. The answer is used only for its number,
  // and the table itself is looked up in PlayerData.
  request.cached_rank_reward_idns =
      PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::UEventRanking);
  request.req_idn_list = std::vector<int32_t>{mData.event_idn, object->idx};
  // The title and both numbers are copied, so the callback can open the popup without touching
  // this view, which may be gone by then.
  const std::string title = m_MissionTitle->text();
  const int32_t event_idn = mData.event_idn;
  const int32_t object_idx = object->idx;
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_RankRewardGet, G2C_RankRewardGetAck>(
          request, [title, event_idn, object_idx](const G2C_RankRewardGetAck& answer) {
            Unlock();
            const CS_RankRewardData* rewards = PlayerData::Instance().FindRankRewardData(
                eRankRewardKindType::UEventRanking, answer.rank_reward_idn);
            if (rewards == nullptr) return;
            const PlayerEventData::UEvent_RankingDataContainer* cached =
                PlayerEventData::Instance().UEvent_FindRankingData(event_idn, object_idx);
            // Both stay 0 without a cached own rank. Only my_rank is read; the search through the
            // list that UpdateRankingList makes is not repeated.
            int64_t mine = 0;
            int64_t total = 0;
            if (cached != nullptr && cached->my_rank) {
              mine = RankingOf(*cached->my_rank);
              total = cached->total_ranker;
            }
            POPUP_RankReward::OpenPopup(
                GlobalData::GetLocalizeText("PAGE_UEvent_Ranking_RewardTitle", title), mine, total,
                *rewards);
          })) {
    // Matches the Lock above when the request was not sent, as in RefreshRanking.
    Unlock();
  }
}

void UIUEventRanking::OnShortcutJumpClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const CS_UEventObject_Ranking* object = SelectedObject();
  if (object == nullptr || !object->shortcut_jump) return;
  if (GameMain* main = GameMain::Instance()) main->ShortcutJump(&*object->shortcut_jump);
}

void UIUEventRanking::LateUpdate() {
  if (!mUpdateEnable || !mHasData) return;
  _tmponesec += engine::Time::unscaledDeltaTime();
  // The second is measured only to limit the work; the time left comes from the clock, so a
  // dropped remainder adds no drift.
  if (_tmponesec < 1.0f) return;
  _tmponesec = 0.0f;
  UpdateRemainText();
}
