// The arena lab side of PlayerArenaData, part one: season, round, the player's run, ranking,
// history and play notes (the offer, deck and ban vote are in PlayerArenaDataLabDeck.cpp).
#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/ModelLists.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"

namespace {

using model_lists::Holds;

using KVL::DateTime;

}  // namespace

// Puts the arena lab state back to "nothing held" at login, so that data of a previous account or
// session is not taken for current. LoadArenaLab then finds the parts empty and asks for them. The
// login ack itself is not read.
void PlayerArenaData::SetupFromLoginArenaLab(const G2C_AccountLoginAck&) {
  mArenaLab_season_data.reset();
  mArenaLab_round_data.reset();
  mArenaLab_play_round_data.reset();
  mArenaLab_play_round_data_prev.reset();
  mArenaLab_play_data.reset();
  mArenaLab_ban_vote_list.reset();
  mArenaLabMyRanking.reset();
  m_ArenaLabBattleHistoryList.reset();
  mArenaLabUserPageCached.clear();
  TempArenaLabNextOpenTime = DateTime::MinValue();
  // MinValue makes the first history refresh due at once, because the refresh checks add their
  // wait to this time and compare the sum with now.
  mLastArenaLabBattleHistoryUpdateTime = DateTime::MinValue();
  LastArenaLabUserUpdateTime = TolvTime::REAL_TIME();
  EnteredArenaLabBattle = false;
  mLastArenaLabBattleHistorySeason = 0;
  mArenaLabBattleHistoryServerBeginIDX = 0;
  mPlayNoteSeasonDataList.clear();
  mArenaLab_CachedOfferCardList.reset();
  mArenaLab_CachedOfferEquipList.reset();
}

// ---- the load

void PlayerArenaData::LoadArenaLab() {
  // A locked content shows its unlock level in a toast and nothing is requested. IsLockedContent
  // fills unlock_level for that text.
  int32_t unlock_level = 0;
  if (PlayerData::Instance().IsLockedContent("PvP_ArenaLab", unlock_level)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
    return;
  }
  C2G_ArenaLabDataGet request;
  // Sets a request bit for a part that is not held. Parts already held are left out of the flags,
  // and the indices below tell the server which season and round the client has, with 0 standing
  // for none.
  const auto ask = [&request](bool missing, eArenaLabDataReqFlag bit) {
    if (missing) request.req_flags = request.req_flags | bit;
  };
  request.season_idx = mArenaLab_season_data ? mArenaLab_season_data->season_idx : 0;
  request.round_idx = mArenaLab_round_data ? mArenaLab_round_data->round_idx : 0;
  ask(!mArenaLab_season_data, eArenaLabDataReqFlag::ReqSeasonData);
  ask(!mArenaLab_round_data, eArenaLabDataReqFlag::ReqRoundData);
  ask(!mArenaLab_play_round_data, eArenaLabDataReqFlag::ReqPlayRoundData);
  ask(!mArenaLab_play_data, eArenaLabDataReqFlag::ReqPlayData);
  ask(!mArenaLab_ban_vote_list, eArenaLabDataReqFlag::ReqBanVoteData);
  // The input lock is released in one of two places: the ack handler, or right here when the
  // request could not be sent. A new exit path between them has to release it too, or the screen
  // stays locked.
  PlayerUiPort::Get().LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_ArenaLabDataGet, G2C_ArenaLabDataGetAck>(
      request,
      [](const G2C_ArenaLabDataGetAck& ack) { Instance().G2C_ArenaLabDataGetAckHandler(ack); });
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

// Decides which page to show after a load. It reads the held season and round, not those in the
// ack, so on a first load UpdateArenaLabData must have stored them before this runs; otherwise the
// load ends in the failure toast.
void PlayerArenaData::G2C_ArenaLabDataGetAckHandler(const G2C_ArenaLabDataGetAck& ack) {
  PlayerUiPort& ui = PlayerUiPort::Get();
  ui.UnlockInput();
  // During maintenance the server's own text is shown. The player is moved to the main page only
  // when mTmpFromArenaLab is set, and otherwise stays where they are.
  if (ack.maintenance_data) {
    ui.ShowToast(ack.maintenance_data->maintenance_text);
    if (mTmpFromArenaLab) ui.LoadPage("PAGE_Main", {});
    return;
  }
  if (mArenaLab_season_data && mArenaLab_round_data) {
    // When the lab page is already open, the load goes through the relay page, which gets the lab
    // page's name as its argument. From another page the lab is loaded directly.
    if (PlayerContentUiPort::Get().CurrentPageName() == "PAGE_ArenaLab") {
      ui.LoadPage("PAGE_PageRelay", {"PAGE_ArenaLab"});
    } else {
      ui.LoadPage("PAGE_ArenaLab", {});
    }
    return;
  }
  ui.ShowToast(GlobalData::GetLocalizeText("PAGE_ArenaLab_LoadFailed", -1));
  if (mTmpFromArenaLab) ui.LoadPage("PAGE_Main", {});
}

// Takes over the parts the ack marks as reset. A marked part is assigned as it comes, so a flag
// with an empty value clears the held one, while a part without its flag stays as it was. A
// maintenance ack changes nothing.
void PlayerArenaData::UpdateArenaLabData(const G2C_ArenaLabDataGetAck& ack) {
  if (ack.maintenance_data) return;
  // The season comes first because later steps read it: the deck filter uses its offer and the
  // reward update its rank_reward_idn. The cached offer lists are built from the season, so they
  // are dropped with it and rebuilt on the next read.
  if (ack.HasFlag(eArenaLabDataResFlag::ResetSeasonData)) {
    mArenaLab_season_data = ack.season_data;
    mArenaLab_CachedOfferCardList.reset();
    mArenaLab_CachedOfferEquipList.reset();
  }
  if (ack.HasFlag(eArenaLabDataResFlag::ResetRoundData)) mArenaLab_round_data = ack.round_data;
  if (ack.HasFlag(eArenaLabDataResFlag::ResetPlayData)) {
    mArenaLab_play_data = ack.play_data;
    // A deck of the last season may hold cards and equipment the offer no longer has.
    if (mArenaLab_play_data && mArenaLab_play_data->card_list && mArenaLab_season_data) {
      // The offer is expanded here into plain lists of card and equipment ids, and the deck is
      // then cut down to them. With cards 11 and 12 offered, a deck of 11, 12 and 15 keeps 11 and
      // 12.
      const CS_CardEquipOfferData& offer = mArenaLab_season_data->card_equip_offer_data;
      std::vector<int32_t> cards;
      for (const CardPairDataInfo& pair : PlayerCardData::CreatePairDataFromOffer(offer)) {
        if (pair.m_Card) cards.push_back(pair.m_Card->card_idn);
      }
      std::vector<int32_t> equipment;
      for (const EquipmentPairDataInfo& pair : PlayerEquipData::CreatePairDataFromOffer(offer)) {
        if (pair.m_Info != nullptr) equipment.push_back(pair.m_Info->IDN);
      }
      auto& deck = *mArenaLab_play_data->card_list;
      std::erase_if(
          deck, [&](const CS_ArenaLabPlayCardData& card) { return !Holds(cards, card.card_idn); });
      // Runs on the cards that are left. A card whose equipment is no longer offered stays in the
      // deck and loses just that equipment.
      for (CS_ArenaLabPlayCardData& card : deck) {
        if (!card.equipment_list) continue;
        std::erase_if(*card.equipment_list, [&](const CS_CardBaseOfferData_Equip& equip) {
          return !Holds(equipment, equip.equipment_idn);
        });
      }
    }
  }
  if (ack.HasFlag(eArenaLabDataResFlag::ResetPlayRoundData))
    mArenaLab_play_round_data = ack.play_round_data;
  // The previous round has no flag of its own: it is replaced by each ack that gets this far, so
  // an ack without it clears the held one.
  mArenaLab_play_round_data_prev = ack.play_round_data_prev;
  if (ack.HasFlag(eArenaLabDataResFlag::ResetRewardData)) {
    PlayerData::Instance().UpdateRankRewardCache(
        true, eRankRewardKindType::ArenaLab,
        mArenaLab_season_data ? mArenaLab_season_data->rank_reward_idn : 0, std::nullopt);
  }
  if (ack.HasFlag(eArenaLabDataResFlag::ResetBanVoteData))
    mArenaLab_ban_vote_list = ack.ban_vote_list;
  if (ack.HasFlag(eArenaLabDataResFlag::ResetRoundTimes))
    mArenaLab_round_time_list = ack.round_time_list;
}

// ---- the run

void PlayerArenaData::ArenaLabEnter(const G2C_ArenaLabEnterAck& ack) {
  if (!mArenaLab_play_data) mArenaLab_play_data.emplace();
  CS_ArenaLabPlayData& play = *mArenaLab_play_data;
  play.season_idx = ack.season_idx;
  play.round_idx = ack.round_idx;
  play.enter_count = ack.update_enter_count;
  play.last_enter_time = ack.update_enter_time;
  // On a reset the deck goes together with its points, since mode_point is derived from the cards.
  // Without a reset the deck of the earlier entry is kept.
  if (ack.play_date_reset) {
    play.mode_point = 0;
    play.card_list.reset();
  }
  if (ack.play_round_data) mArenaLab_play_round_data = ack.play_round_data;
}

void PlayerArenaData::UpdateArenaLabFromBattleEnter() {
  // A play time other than MinValue is what CheckArenaLabStep reads as InBattle, so the local
  // clock serves until the server's time arrives with the finished notify.
  if (mArenaLab_play_round_data) mArenaLab_play_round_data->last_play_time = TolvTime::REAL_TIME();
}

void PlayerArenaData::UpdateArenaLabFromBattleFinished(
    const CS2C_ArenaLabBattleFinishedNotify& notify) {
  // Without a run there is nothing to update, and no run is made from the notify. The counts are
  // totals from the server and overwrite the held ones rather than add to them.
  if (!mArenaLab_play_round_data) return;
  mArenaLab_play_round_data->play_idx = notify.play_round_idx;
  mArenaLab_play_round_data->win_count = notify.win_count;
  mArenaLab_play_round_data->defeat_count = notify.defeat_count;
  mArenaLab_play_round_data->last_play_time = notify.last_play_time;
}

// Ends a run. For the previous round just that leftover record is dropped and the current run goes
// on. For the current round the enter time is also put back to MinValue, which returns
// CheckArenaLabStep to Enter.
void PlayerArenaData::ArenaLabStopBattleAck(bool is_prev_round) {
  if (is_prev_round) {
    mArenaLab_play_round_data_prev.reset();
    return;
  }
  mArenaLab_play_round_data.reset();
  if (mArenaLab_play_data) mArenaLab_play_data->last_enter_time = DateTime::MinValue();
}

void PlayerArenaData::ClearArenaLabPlayCards() {
  // Empties the deck but keeps the list itself present, so readers see an empty deck and not a
  // missing one.
  if (mArenaLab_play_data && mArenaLab_play_data->card_list)
    mArenaLab_play_data->card_list->clear();
}

void PlayerArenaData::ArenaLabOpenTimeUpdate(
    const std::optional<_P_CheckUpdateData_ArenaLabOpenTime>& open_time) {
  // MinValue stands for "no next opening known"; an update without a time therefore erases an
  // earlier one.
  TempArenaLabNextOpenTime = open_time ? open_time->next_open_time : DateTime::MinValue();
}

// Derives the step from two times, with MinValue meaning "not yet". The enter time is tested
// first, so play round data left from earlier cannot report InBattle before the player has
// entered.
PlayerArenaData::eArenaLabStep PlayerArenaData::CheckArenaLabStep() const {
  if (!mArenaLab_play_data || mArenaLab_play_data->last_enter_time == DateTime::MinValue())
    return eArenaLabStep::Enter;
  if (mArenaLab_play_round_data &&
      mArenaLab_play_round_data->last_play_time != DateTime::MinValue()) {
    return eArenaLabStep::InBattle;
  }
  return eArenaLabStep::Ready;
}

// Compares the entries made with the round's free ones: with max_free_enter 3, a count of 2 is
// still free and 3 is not. Without play or round data the entry counts as free.
bool PlayerArenaData::IsFreeEnterArenaLab() const {
  if (!mArenaLab_play_data || !mArenaLab_round_data) return true;
  return mArenaLab_play_data->enter_count < mArenaLab_round_data->max_free_enter;
}

// Reports a failed lab request. Apart from BanVoteMax, a result opens a message whose answer leads
// to the main page, whichever button it was. BanVoteMax is a plain toast, so the player can go on
// with the current page.
void PlayerArenaData::ArenaLabResultMessage(eArenaLabResultType result) {
  const char* key = "";
  switch (result) {
    case eArenaLabResultType::SeasonClosed:
      key = "PAGE_ArenaLab_Result_SeasonClosed";
      break;
    case eArenaLabResultType::RoundClosed:
      key = "PAGE_ArenaLab_Result_RoundClosed";
      break;
    case eArenaLabResultType::InvalidPlayData:
      key = "PAGE_ArenaLab_Result_InvalidPlayData";
      break;
    case eArenaLabResultType::BanVoteMax:
      PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_ArenaLab_Result_BanVoteMax"));
      return;
    default:
      break;
  }
  const std::string text = *key != '\0' ? GlobalData::GetLocalizeText(key) : std::string();
  PlayerUiPort::Get().OpenOkMessage(text,
                                    [](int) { PlayerUiPort::Get().LoadPage("PAGE_Main", {}); });
}

// ---- ranking

void PlayerArenaData::UpdateArenaLabUserList(const std::optional<CS_ArenaLabUserPage>& page,
                                             const std::optional<CS_ArenaLabUserRanking>& my_data) {
  // The player's own row is updated field by field, with the nickname taken from the local account
  // data and not from the ranking row. Without my_data the held row stays.
  if (my_data) {
    if (!mArenaLabMyRanking) mArenaLabMyRanking.emplace();
    mArenaLabMyRanking->guild_name = my_data->guild_name;
    mArenaLabMyRanking->guild_emblem = my_data->guild_emblem;
    mArenaLabMyRanking->user_nickname = PlayerData::Instance().AccountNickName();
    mArenaLabMyRanking->ranking = my_data->ranking;
    mArenaLabMyRanking->win_count = my_data->win_count;
  }
  if (!page) return;
  // Page 1 marks the start of a fresh listing, so it alone moves the update time; further pages
  // leave it.
  if (page->current_page == 1) LastArenaLabUserUpdateTime = TolvTime::REAL_TIME();
  // A page that arrives again replaces the held one with its number. Pages lie in order of
  // arrival, which is why ArenaLabGetUserListPage searches by number instead of indexing.
  std::erase_if(mArenaLabUserPageCached, [&](const CS_ArenaLabUserPage& held) {
    return held.current_page == page->current_page;
  });
  mArenaLabUserPageCached.push_back(*page);
}

// The pointer leads into the page cache and is valid until the next page is stored or the cache is
// cleared. A null result means that the page has not been loaded.
const CS_ArenaLabUserPage* PlayerArenaData::ArenaLabGetUserListPage(int32_t page) const {
  for (const CS_ArenaLabUserPage& held : mArenaLabUserPageCached) {
    if (held.current_page == page) return &held;
  }
  return nullptr;
}

// ---- battle history

void PlayerArenaData::UpdateArenaLabBattleHistory(
    bool get_new, const std::optional<std::vector<CS_ArenaLabBattleHistoryData>>& list,
    int64_t server_begin_idx) {
  // Season, time and server begin index are stored even when no records came, so an empty answer
  // also restarts the refresh waits.
  mArenaLabBattleHistoryServerBeginIDX = server_begin_idx;
  mLastArenaLabBattleHistorySeason = mArenaLab_season_data ? mArenaLab_season_data->season_idx : 0;
  mLastArenaLabBattleHistoryUpdateTime = TolvTime::REAL_TIME();
  if (!list || list->empty()) return;
  if (!m_ArenaLabBattleHistoryList) m_ArenaLabBattleHistoryList.emplace();
  auto& held = *m_ArenaLabBattleHistoryList;
  // Newer records must join the held ones without a gap. With 10 as the highest held index,
  // next_held is 11: a page starting at 11 joins, but one starting at 13 would leave 11 and 12
  // missing, so the held records are dropped and the list starts anew from the page.
  if (get_new) {
    int64_t lowest_new = INT64_MAX;
    for (const CS_ArenaLabBattleHistoryData& entry : *list)
      lowest_new = std::min(lowest_new, entry.history_idx);
    int64_t next_held = 1;
    for (const CS_ArenaLabBattleHistoryData& entry : held)
      next_held = std::max(next_held, entry.history_idx + 1);
    if (next_held < lowest_new) held.clear();
  }
  // Overlapping pages bring records again: the new one replaces the held one of its index.
  for (const CS_ArenaLabBattleHistoryData& entry : *list) {
    std::erase_if(held, [&](const CS_ArenaLabBattleHistoryData& h) {
      return h.history_idx == entry.history_idx;
    });
    held.push_back(entry);
  }
  // Records below the server's begin index no longer exist there, so they are removed here as
  // well.
  std::erase_if(held, [&](const CS_ArenaLabBattleHistoryData& h) {
    return h.history_idx < server_begin_idx;
  });
  // The list is kept newest first. Merging appends at the end, so the order has to be restored
  // after each update.
  std::stable_sort(
      held.begin(), held.end(),
      [](const CS_ArenaLabBattleHistoryData& a, const CS_ArenaLabBattleHistoryData& b) {
        return a.history_idx > b.history_idx;
      });
}

// Drops history that belongs to another season than the play data, and tells whether there is play
// data at all. Both index getters call it first, so that an index of an old season is not used in
// a new one.
bool PlayerArenaData::ArenaLabHistoryForSeason() {
  if (mArenaLab_play_data && mLastArenaLabBattleHistorySeason != mArenaLab_play_data->season_idx) {
    if (m_ArenaLabBattleHistoryList) m_ArenaLabBattleHistoryList->clear();
    mArenaLabBattleHistoryServerBeginIDX = 0;
  }
  return mArenaLab_play_data.has_value();
}

// Finds the newest held index. The result is -1 without play data and 0 when no record is held, so
// 0 can serve as the starting point of a first request.
int64_t PlayerArenaData::GetArenaLabBattleHistoryLastIDX() {
  if (!ArenaLabHistoryForSeason()) return -1;
  if (!m_ArenaLabBattleHistoryList || m_ArenaLabBattleHistoryList->empty()) return 0;
  int64_t highest = 0;
  for (const CS_ArenaLabBattleHistoryData& entry : *m_ArenaLabBattleHistoryList)
    highest = std::max(highest, entry.history_idx);
  return highest;
}

int64_t PlayerArenaData::GetArenaLabBattleHistoryBeginIDX() {
  if (!ArenaLabHistoryForSeason()) return -1;
  if (!m_ArenaLabBattleHistoryList) return 0;
  if (m_ArenaLabBattleHistoryList->empty())
    return mArenaLabBattleHistoryServerBeginIDX < 0 ? 0 : -1;
  int64_t lowest = INT64_MAX;
  for (const CS_ArenaLabBattleHistoryData& entry : *m_ArenaLabBattleHistoryList)
    lowest = std::min(lowest, entry.history_idx);
  // An index is returned as long as the server has older records. With a begin index of 5, a
  // lowest held index of 21 gives 21, while a lowest of 5 gives -1 because the held records
  // already reach the start.
  return lowest > mArenaLabBattleHistoryServerBeginIDX ? lowest : -1;
}

bool PlayerArenaData::IsEnableArenaLabBattleHistoryAutoRefresh() const {
  if (!mArenaLab_season_data) return false;
  // History of another season is out of date whatever its age, so the wait does not apply to it.
  if (mLastArenaLabBattleHistorySeason != mArenaLab_season_data->season_idx) return true;
  return mLastArenaLabBattleHistoryUpdateTime.AddMinutes(
             mArenaLab_season_data->battle_history_auto_refresh_minutes) < TolvTime::REAL_TIME();
}

// The shorter check, in seconds, without the season test of the automatic one. The comparison is
// strict: at exactly the end of the wait it still says no.
bool PlayerArenaData::IsEnableArenaLabBattleHistoryRefresh() const {
  if (!mArenaLab_season_data) return false;
  return mLastArenaLabBattleHistoryUpdateTime.AddSeconds(
             mArenaLab_season_data->battle_history_refresh_seconds) < TolvTime::REAL_TIME();
}

// ---- play notes

namespace {

using Category = eArenaLabPlayNoteCategoryType;

template <class Round>
Round* FindRound(std::optional<std::vector<Round>>& list, int32_t round_idx) {
  if (!list) return nullptr;
  for (Round& round : *list) {
    if (round.m_RoundIDX == round_idx) return &round;
  }
  return nullptr;
}

template <class Round>
Round& FindOrMakeRound(std::optional<std::vector<Round>>& list, int32_t round_idx) {
  if (Round* round = FindRound(list, round_idx)) return *round;
  if (!list) list.emplace();
  Round& made = list->emplace_back();
  made.m_RoundIDX = round_idx;
  return made;
}

template <class Row>
int64_t HighestRow(const std::vector<Row>& rows) {
  int64_t highest = 0;
  for (const Row& row : rows) highest = std::max<int64_t>(highest, row.row_num);
  return highest;
}

}  // namespace

const ArenaLabPlayNoteSeason* PlayerArenaData::GetArenaLabPlayNoteSeason(int32_t season_idx) const {
  for (const ArenaLabPlayNoteSeason& season : mPlayNoteSeasonDataList) {
    if (season.m_SeasonIDX == season_idx) return &season;
  }
  return nullptr;
}

// Searches the list that belongs to the category. EnterCard yields an ArenaLabPlayNoteRoundCard
// and both deck categories an ArenaLabPlayNoteRoundDeck; callers downcast the base pointer by this
// rule, so a new category must keep to it. Other categories give null.
ArenaLabPlayNoteRoundBase* PlayerArenaData::FindPlayNoteRound(ArenaLabPlayNoteSeason& season,
                                                              int32_t round_idx,
                                                              Category category) {
  switch (category) {
    case Category::EnterCard:
      return FindRound(season.m_EnterCardList, round_idx);
    case Category::WinDeck:
      return FindRound(season.m_WinDeckList, round_idx);
    case Category::CompleteWinDeck:
      return FindRound(season.m_CompleteWinDeckList, round_idx);
    default:
      return nullptr;
  }
}

const ArenaLabPlayNoteRoundBase* PlayerArenaData::GetArenaLabPlayNoteRoundData(
    int32_t season_idx, int32_t round_idx, Category category) const {
  const ArenaLabPlayNoteSeason* season = GetArenaLabPlayNoteSeason(season_idx);
  if (season == nullptr) return nullptr;
  // The casts let the const getter share the non-const search. The search changes nothing, and the
  // result is const again for the caller.
  return const_cast<PlayerArenaData*>(this)->FindPlayNoteRound(
      const_cast<ArenaLabPlayNoteSeason&>(*season), round_idx, category);
}

std::optional<std::vector<CS_ArenaLabPlayNoteDataCard>>
PlayerArenaData::GetArenaLabPlayNoteEnterCardDirectly(int32_t season_idx, int32_t round_idx) const {
  // Reads just what is held, without a request and without a look at m_NextUpdate. No held round
  // gives nullopt, which differs from a round with an empty list.
  const auto* round = static_cast<const ArenaLabPlayNoteRoundCard*>(
      GetArenaLabPlayNoteRoundData(season_idx, round_idx, Category::EnterCard));
  if (round == nullptr) return std::nullopt;
  // Sorting works on a copy, so the held rows keep the order in which they came. Equal ranks are
  // ordered by card_idn.
  std::vector<CS_ArenaLabPlayNoteDataCard> cards = round->m_CardList;
  std::stable_sort(cards.begin(), cards.end(),
                   [](const CS_ArenaLabPlayNoteDataCard& a, const CS_ArenaLabPlayNoteDataCard& b) {
                     return a.rank != b.rank ? a.rank < b.rank : a.card_idn < b.card_idn;
                   });
  return cards;
}

namespace {

std::optional<std::vector<CS_ArenaLabPlayNoteDataDeck>> SortedDecks(
    const ArenaLabPlayNoteRoundBase* base) {
  // The base must come from one of the two deck categories, as the cast is not checked. A null
  // base stays null through it. Decks of equal rank keep their received order.
  const auto* round = static_cast<const ArenaLabPlayNoteRoundDeck*>(base);
  if (round == nullptr) return std::nullopt;
  std::vector<CS_ArenaLabPlayNoteDataDeck> decks = round->m_DeckList;
  std::stable_sort(decks.begin(), decks.end(),
                   [](const CS_ArenaLabPlayNoteDataDeck& a, const CS_ArenaLabPlayNoteDataDeck& b) {
                     return a.rank < b.rank;
                   });
  return decks;
}

}  // namespace

std::optional<std::vector<CS_ArenaLabPlayNoteDataDeck>>
PlayerArenaData::GetArenaLabPlayNoteWinDeckDirectly(int32_t season_idx, int32_t round_idx) const {
  return SortedDecks(GetArenaLabPlayNoteRoundData(season_idx, round_idx, Category::WinDeck));
}

std::optional<std::vector<CS_ArenaLabPlayNoteDataDeck>>
PlayerArenaData::GetArenaLabPlayNoteCompleteWinDeckDirectly(int32_t season_idx,
                                                            int32_t round_idx) const {
  return SortedDecks(
      GetArenaLabPlayNoteRoundData(season_idx, round_idx, Category::CompleteWinDeck));
}

void PlayerArenaData::RequestPlayNote(bool get_season_info, int32_t season_idx, int32_t round_idx,
                                      int64_t last_row_num, Category category,
                                      DelegatePlayNoteDataCallBack callback) {
  // There is one slot for the callback, so a second request made before the answer replaces the
  // first one's callback. The input lock keeps the player from starting one meanwhile.
  tmpcallback = std::move(callback);
  PlayerUiPort::Get().LockInput();
  C2G_ArenaLabPlayNoteDataGet request;
  request.get_season_info = get_season_info;
  request.season_idx = season_idx;
  request.round_idx = round_idx;
  request.last_row_num = last_row_num;
  request.category_type = category;
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_ArenaLabPlayNoteDataGet, G2C_ArenaLabPlayNoteDataGetAck>(
          request, [](const G2C_ArenaLabPlayNoteDataGetAck& ack) {
            Instance().G2C_ArenaLabPlayteNoteGetAckHandler(ack);
          });
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

// Answers from the held notes or asks the server. An unknown season is requested with its season
// info, an unknown round from row 0. A held round is handed to the callback before this returns,
// unless it has expired or more rows are wanted.
void PlayerArenaData::GetArenaLabPlayNoteData(int32_t season_idx, int32_t round_idx,
                                              Category category,
                                              DelegatePlayNoteDataCallBack callback,
                                              bool get_from_server) {
  ArenaLabPlayNoteSeason* season =
      const_cast<ArenaLabPlayNoteSeason*>(GetArenaLabPlayNoteSeason(season_idx));
  if (season == nullptr)
    return RequestPlayNote(true, season_idx, round_idx, 0, category, std::move(callback));
  ArenaLabPlayNoteRoundBase* round = FindPlayNoteRound(*season, round_idx, category);
  if (round == nullptr)
    return RequestPlayNote(false, season_idx, round_idx, 0, category, std::move(callback));
  const bool is_cards = category == Category::EnterCard;
  auto* cards = is_cards ? static_cast<ArenaLabPlayNoteRoundCard*>(round) : nullptr;
  auto* decks = is_cards ? nullptr : static_cast<ArenaLabPlayNoteRoundDeck*>(round);
  // Expired notes are emptied and fetched again from the start. m_IsUpdateEnd has to be cleared
  // too, or the test below would take the emptied list for a complete one and skip the request.
  if (round->m_NextUpdate < TolvTime::REAL_TIME()) {
    round->m_IsUpdateEnd = false;
    if (cards) cards->m_CardList.clear();
    if (decks) decks->m_DeckList.clear();
    get_from_server = true;
  }
  const int64_t last_row = cards ? HighestRow(cards->m_CardList) : HighestRow(decks->m_DeckList);
  // Once the server has said that the rows are complete, get_from_server is ignored and the held
  // round is returned. Otherwise the request continues after last_row, for example after 50 when
  // rows 1 to 50 are held.
  if (!get_from_server || round->m_IsUpdateEnd) {
    if (callback) callback(season_idx, round_idx, category, round, false);
    return;
  }
  RequestPlayNote(false, season_idx, round_idx, last_row, category, std::move(callback));
}

void PlayerArenaData::G2C_ArenaLabPlayteNoteGetAckHandler(
    const G2C_ArenaLabPlayNoteDataGetAck& ack) {
  PlayerUiPort::Get().UnlockInput();
  ArenaLabPlayNoteSeason* season =
      const_cast<ArenaLabPlayNoteSeason*>(GetArenaLabPlayNoteSeason(ack.season_idx));
  if (season == nullptr) {
    season = &mPlayNoteSeasonDataList.emplace_back();
    season->m_SeasonIDX = ack.season_idx;
  }
  if (ack.season_info) season->m_SeasonInfo = ack.season_info;
  ArenaLabPlayNoteRoundBase* round = nullptr;
  // Shared by the three categories; rows is the pointer to the member holding the rows. A reset
  // clears the held rows before the new ones are appended, while a further page just goes to the
  // end.
  const auto fill = [&](auto& list, const auto& received, auto rows) {
    auto& entry = FindOrMakeRound(list, ack.round_idx);
    entry.m_IsUpdateEnd = ack.is_update_end;
    entry.m_NextUpdate = ack.next_update_time;
    auto& held = entry.*rows;
    if (ack.is_reset) held.clear();
    if (received && !received->empty()) held.insert(held.end(), received->begin(), received->end());
    round = &entry;
  };
  switch (ack.category_type) {
    case Category::EnterCard:
      fill(season->m_EnterCardList, ack.enter_card_list, &ArenaLabPlayNoteRoundCard::m_CardList);
      break;
    case Category::WinDeck:
      fill(season->m_WinDeckList, ack.win_deck_list, &ArenaLabPlayNoteRoundDeck::m_DeckList);
      break;
    case Category::CompleteWinDeck:
      fill(season->m_CompleteWinDeckList, ack.complete_win_deck_list,
           &ArenaLabPlayNoteRoundDeck::m_DeckList);
      break;
    default:
      break;
  }
  mLastUpdatedPlayArenaLabNote = ack.last_updated_time;
  // The callback is moved out before it runs, because it may ask for more notes and so fill
  // tmpcallback again. For an unknown category it gets a null round.
  DelegatePlayNoteDataCallBack callback = std::move(tmpcallback);
  tmpcallback = nullptr;
  if (callback) callback(ack.season_idx, ack.round_idx, ack.category_type, round, ack.is_reset);
}
