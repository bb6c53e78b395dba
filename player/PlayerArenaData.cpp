/*
 * Holds the client's picture of the arena: the player's standing, ranking pages, rewards, battle
 * histories, promotions and portals. Server answers go in through the Update and Apply methods,
 * and the queries read the held data, mostly by league, tier and division. GetArenaRequestFlag
 * works out what the next info request must ask for. NeedServerCacheReset links the two sides: a
 * battle end raises it when the held data can no longer be patched, ClearFromBattle then drops the
 * standing and pages, and GetArenaRequestFlag lowers it while asking for everything.
 */
#include "player/PlayerArenaData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"

namespace {

using Tier = eARENA_LEAGUE_TIER;

// A smaller division number ranks higher, so 1 against 3 gives 1 and 3 against 1 gives -1.
int CompareDivision(uint8_t left, uint8_t right) {
  if (left < right) return 1;
  return left == right ? 0 : -1;
}

// Tiers rank by enum value, the smaller the higher; Diamond itself still counts.
bool IsMasterTier(Tier tier) {
  return static_cast<uint8_t>(tier) <= static_cast<uint8_t>(Tier::Diamond);
}

// Serves both the ranking pages and the battle histories, whose containers have these three
// fields. The season is not part of the key.
template <class C>
bool SameKey(const C& c, eARENA_LEAGUE_TYPE league, Tier tier, uint8_t division) {
  return c.league == league && c.tier == tier && c.division == division;
}

}  // namespace

// ---- battle histories

void PlayerArenaData::ArenaBattleHistoryContainer::UpdateHistory(
    bool get_new, KVL::DateTime update_time,
    const std::optional<std::vector<CS_ArenaBattleHistoryData>>& list, int64_t begin_idx) {
  // Taken over even when the answer brings no records; the held records then stay as they are.
  last_update_time = update_time;
  server_begin_idx = begin_idx;
  if (!list || list->empty()) return;
  if (get_new) {
    int64_t lowest_new = INT64_MAX;
    for (const CS_ArenaBattleHistoryData& entry : *list)
      lowest_new = std::min(lowest_new, entry.history_idx);
    // With records up to 10 held, the next expected is 11. New ones from 11 on join up and the old
    // are kept; new ones from 14 on would leave 11 to 13 missing, so the held ones are dropped. An
    // empty history expects 1.
    const int64_t next_held = history_list.empty() ? 1 : GetLastIdx() + 1;
    if (next_held < lowest_new) history_list.clear();  // a gap after the held ones
  }
  // A record fetched again (overlapping pages) replaces the held one instead of showing twice.
  for (const CS_ArenaBattleHistoryData& entry : *list) {
    std::erase_if(history_list, [&](const CS_ArenaBattleHistoryData& h) {
      return h.history_idx == entry.history_idx;
    });
    history_list.push_back(entry);
  }
  // Records below the server's first index no longer exist there, so they go here too.
  std::erase_if(history_list, [this](const CS_ArenaBattleHistoryData& h) {
    return h.history_idx < server_begin_idx;
  });
  // Pages can arrive in any order; the list is kept newest first.
  std::stable_sort(history_list.begin(), history_list.end(),
                   [](const CS_ArenaBattleHistoryData& a, const CS_ArenaBattleHistoryData& b) {
                     return a.history_idx > b.history_idx;
                   });
}

// Answers 0 for an empty history.
int64_t PlayerArenaData::ArenaBattleHistoryContainer::GetLastIdx() const {
  int64_t last = 0;
  for (const CS_ArenaBattleHistoryData& entry : history_list)
    last = std::max(last, entry.history_idx);
  return last;
}

// The oldest held index while the server still has older records, otherwise -1. With 21 as the
// lowest held and 5 as the server's first, the answer is 21; once 5 itself is held, it is -1. An
// empty history compares 0 and so also gives -1, unless the server's index is negative.
int64_t PlayerArenaData::ArenaBattleHistoryContainer::GetBeginIdx() const {
  int64_t lowest = 0;
  if (!history_list.empty()) {
    lowest = INT64_MAX;
    for (const CS_ArenaBattleHistoryData& entry : history_list)
      lowest = std::min(lowest, entry.history_idx);
  }
  return lowest > server_begin_idx ? lowest : -1;
}

// ---- life cycle

void PlayerArenaData::Init() {
  NeedServerCacheReset = false;
  BattleKey = 0;
  // The earliest time makes the first ranking refresh due at once, provided the configuration is
  // there.
  LastArenaUserUpdateTime = KVL::DateTime::MinValue();
}

void PlayerArenaData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  NeedServerCacheReset = false;
  mArenaPlayerInfo.reset();
  mArenaUserPageCached.clear();
  mArenaRewardContainerCached.clear();
  mArenaConfig = ack.arena_config;
  // Without a held list, the next LoadPortal sends its request as forced.
  mArenaPortalList.reset();
  mArenaBattleHistoryContainerList.clear();
  SetupFromLoginArenaLab(ack);
}

// ---- updates

void PlayerArenaData::UpdateArenaInfo(const G2C_ArenaInfoGetAck& ack) {
  mIsClosed = HasAnyFlag(ack.flags, eArenaFlag::Closed);
  ArenaCloseMessage = ack.closed_message;
  // An answer without player info keeps the held one. This has to come first, because the
  // promotion checks below compare against it.
  if (ack.arena_info) mArenaPlayerInfo = ack.arena_info;
  BatchCount = ack.batch_count;
  if (ack.promotion_process_data) mPromotionProcessData = ack.promotion_process_data;
  // The promotion in progress is over once the player has reached its target. At the target tier
  // with target division 2, a player in division 3 compares as -1 and it stays; in division 2 the
  // result is 0 and it goes. A None tier gives -100, which also drops it.
  if (mPromotionProcessData && mArenaPlayerInfo &&
      CompareTierAndDivision(mArenaPlayerInfo->tier, mArenaPlayerInfo->division,
                             mPromotionProcessData->target_tier,
                             mPromotionProcessData->target_division) != -1) {
    mPromotionProcessData.reset();
  }
  if (ack.promotion_list) mPromotionList = ack.promotion_list;
  // Set even when the answer held no list, so that GetArenaRequestFlag does not go on asking for
  // promotions that do not exist.
  mPromotionListGetted = true;
  if (mPromotionList) {
    // The list is worth keeping only while it offers something above the player. Without player
    // info each entry counts as above; an empty list has none and is dropped.
    const bool any_above = std::any_of(
        mPromotionList->begin(), mPromotionList->end(), [this](const CS_ArenaPromotionData& p) {
          return !mArenaPlayerInfo ||
                 CompareTierAndDivision(mArenaPlayerInfo->tier, mArenaPlayerInfo->division, p.tier,
                                        p.division) == -1;
        });
    if (!any_above) mPromotionList.reset();
  }
  if (ack.season_round_list) {
    mSeasonRoundDataList = *ack.season_round_list;
    // Remembers which league the rounds belong to. GetArenaRequestFlag asks for them again when
    // the player's league differs.
    if (ack.arena_info) mLeagueTypeSeasonRoundData = ack.arena_info->league;
  }
  mMinBattleCountForReward = ack.min_battlecount_for_reward;
  // An answer to a full request makes the older ranking pages obsolete.
  if (HasAnyFlag(ack.req_flags, eArenaRequestFlag::ReqAllInfo)) mArenaUserPageCached.clear();
  mArenaFlags = ack.flags;
  mArenaSeasonFinishInfo = ack.season_finish_info;
}

void PlayerArenaData::UpdateUserList(const G2C_ArenaUserListGetAck& ack) {
  if (mArenaPlayerInfo) {
    const int32_t season = mArenaPlayerInfo->season_index;
    // Pages of another season are dropped before the new one is stored. Without player info the
    // current season is unknown and all stay.
    std::erase_if(mArenaUserPageCached,
                  [season](const ArenaUserPageContainer& c) { return c.season_idx != season; });
    if (ack.my_data) {
      mArenaPlayerInfo->ranking = ack.my_data->ranking;
      mArenaPlayerInfo->top_season_ranking = ack.my_data->topseason_ranking;
    }
  }
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Starts the refresh timeouts that IsUserUpdateTimeEnable measures.
  LastArenaUserUpdateTime = now;
  auto found = std::find_if(mArenaUserPageCached.begin(), mArenaUserPageCached.end(),
                            [&](const ArenaUserPageContainer& c) {
                              return SameKey(c, ack.league, ack.tier, ack.division);
                            });
  ArenaUserPageContainer* container = nullptr;
  if (found != mArenaUserPageCached.end()) {
    container = &*found;
    // The page is fetched anew, so its old copy goes first; otherwise GetUserListPage would find
    // the old one. The other pages of the container stay, in order of arrival and not of page
    // number.
    std::erase_if(container->arena_user_page_list,
                  [&](const CS_ArenaUserPage& p) { return p.current_page == ack.page; });
  } else {
    container = &mArenaUserPageCached.emplace_back();
    container->season_idx = ack.season_idx;
    container->league = ack.league;
    container->tier = ack.tier;
    container->division = ack.division;
  }
  container->last_update_time = now;
  container->total_page = ack.total_page;
  if (ack.page_user) {
    container->arena_user_page_list.push_back(*ack.page_user);
  } else {
    // A page without users is held as an empty one, so GetUserListPage can tell it from a page
    // that was never fetched, for which it returns null.
    CS_ArenaUserPage& empty = container->arena_user_page_list.emplace_back();
    empty.current_page = ack.page;
  }
}

void PlayerArenaData::UpdateRewardInfo(eARENA_LEAGUE_TYPE league, Tier tier,
                                       const std::optional<std::vector<CS_ArenaRewardInfo>>& list) {
  // No list means no news: rewards already held stay. A list, even an empty one, replaces all
  // divisions of its league and tier.
  if (!list) return;
  auto found = std::find_if(
      mArenaRewardContainerCached.begin(), mArenaRewardContainerCached.end(),
      [&](const ArenaRewardContainer& c) { return c.league == league && c.tier == tier; });
  ArenaRewardContainer* container = nullptr;
  if (found != mArenaRewardContainerCached.end()) {
    container = &*found;
  } else {
    container = &mArenaRewardContainerCached.emplace_back();
    container->league = league;
    container->tier = tier;
  }
  container->division_reward_list = *list;
}

// Moves only the three standing fields, as a demotion needs; ranking, points and counts keep their
// values until the next answer.
void PlayerArenaData::UpdateArenaInfoTier(eARENA_LEAGUE_TYPE league, Tier tier, uint8_t division) {
  if (!mArenaPlayerInfo) return;
  mArenaPlayerInfo->league = league;
  mArenaPlayerInfo->tier = tier;
  mArenaPlayerInfo->division = division;
}

void PlayerArenaData::UpdateFromBattleFinished(const CS2C_ArenaBattleFinishedNotify& notify) {
  // Without a standing to patch, or when the server says so, the figures of this notification are
  // not applied. The raised flag makes the next request fetch everything.
  if (notify.need_cache_reset || !mArenaPlayerInfo) {
    NeedServerCacheReset = true;
    return;
  }
  CS_ArenaPlayerInfo& me = *mArenaPlayerInfo;
  // An unchanged position leaves the order on the cached pages valid, so only the player's own
  // points need changing. Any move shifts other rows as well, so the pages are then dropped. The
  // comparison must run before the standing is overwritten below.
  if (notify.ranking == me.ranking && notify.league == me.league && notify.tier == me.tier &&
      notify.division == me.division) {
    // Carries the exit out of the three nested loops; only the first row marked as the player is
    // changed.
    bool done = false;
    for (ArenaUserPageContainer& container : mArenaUserPageCached) {
      for (CS_ArenaUserPage& page : container.arena_user_page_list) {
        for (CS_ArenaUser& user : page.user_list) {
          if (!user.is_player) continue;
          user.rating_point = notify.update_rating_point;
          done = true;
          break;
        }
        if (done) break;
      }
      if (done) break;
    }
  } else {
    mArenaUserPageCached.clear();
  }
  // Still compares with the old league, so it has to stay above the assignment. Clearing both the
  // list and its mark makes GetArenaRequestFlag ask for the new league's promotions.
  if (notify.league != me.league) {
    mPromotionList.reset();
    mPromotionListGetted = false;
  }
  me.league = notify.league;
  me.tier = notify.tier;
  me.division = notify.division;
  me.rating_point = notify.update_rating_point;
  me.ranking = notify.ranking;
  me.top_season_ranking = notify.top_season_ranking;
  me.top_season_rating = notify.top_season_rating_point;
  // A promotion battle changes the standing above, but not the victory and defeat counts.
  if (HasAnyFlag(notify.notify_flags, eArenaBattleFinishedNotifyFlag::PromotionBattle)) return;
  if (notify.is_victory) {
    ++me.victory_count;
    ++me.top_season_victory_count;
  } else {
    ++me.defeat_count;
    ++me.top_season_defeat_count;
  }
}

// A missing list keeps the held one, or stores an empty one if there was none. Either way a list
// is held afterwards, and LoadPortal stops forcing its request.
void PlayerArenaData::UpdateAreanPortal(const std::optional<std::vector<CS_PortalData>>& list) {
  if (list) {
    mArenaPortalList = list;
  } else if (!mArenaPortalList) {
    mArenaPortalList.emplace();
  }
}

void PlayerArenaData::Apply(const G2C_ArenaRewardInfoGetAck& ack) {
  UpdateRewardInfo(ack.league, ack.tier, ack.reward_info_list);
}

void PlayerArenaData::Apply(const G2C_ArenaPortalListGetAck& ack) {
  UpdateAreanPortal(ack.portal_list);
}

void PlayerArenaData::Apply(const G2C_ArenaBattleHistoryInfoGetAck& ack) {
  // The container is made on first use, so the first answer for a division needs no preparation.
  GetArenaBattleHistoryContainer(ack.league, ack.tier, ack.division)
      .UpdateHistory(ack.get_new, ack.last_update_time, ack.battle_history_list,
                     ack.battle_history_server_has_bgein_idx);
}

void PlayerArenaData::Apply(const G2C_ArenaLeagueDemoteNotify& notify) {
  UpdateArenaInfoTier(notify.demote_league_info.target_league,
                      notify.demote_league_info.target_tier,
                      notify.demote_league_info.target_division);
}

// ---- queries

int PlayerArenaData::CompareTierAndDivision(Tier l_tier, uint8_t l_division, Tier r_tier,
                                            uint8_t r_division) {
  // A None tier cannot be ranked. The value -100 lies outside -1, 0 and 1, so callers that test
  // for exactly -1 do not take it for "below".
  if (l_tier == Tier::None || r_tier == Tier::None) return -100;
  // Rookie is the bottom: it ties only with itself, where the division decides, and is below any
  // other tier.
  if (l_tier == Tier::Rookie)
    return r_tier == Tier::Rookie ? CompareDivision(l_division, r_division) : -1;
  // The smaller enum value wins, and equal tiers go on to the division. The result is always seen
  // from the left side: 1 means that left ranks higher.
  if (IsMasterTier(r_tier)) {
    if (static_cast<uint8_t>(l_tier) > static_cast<uint8_t>(r_tier)) return 1;
    if (static_cast<uint8_t>(l_tier) < static_cast<uint8_t>(r_tier)) return -1;
    return CompareDivision(l_division, r_division);
  }
  // The left tier is neither None nor Rookie here, so it ranks above a Rookie on the right.
  return r_tier == Tier::Rookie ? 1 : -1;
}

int PlayerArenaData::IsMyTierAndDivisionUpperAndSameThen(Tier tier, uint8_t division) const {
  // Without player info the answer is the same as for a player below the given position.
  if (!mArenaPlayerInfo) return -1;
  return CompareTierAndDivision(mArenaPlayerInfo->tier, mArenaPlayerInfo->division, tier, division);
}

bool PlayerArenaData::IsNeedShowPopupLeagueAndPromotion() const {
  if (!mArenaPlayerInfo || mArenaPlayerInfo->league != eARENA_LEAGUE_TYPE::Rookie) return false;
  eARENA_LEAGUE_TYPE league = eARENA_LEAGUE_TYPE::Rookie;
  Tier tier = mArenaPlayerInfo->tier;
  int32_t division = mArenaPlayerInfo->division;
  // With a promotion in progress, its target is looked up among the popups already shown, instead
  // of the present position.
  if (mPromotionProcessData) {
    league = mPromotionProcessData->target_league;
    tier = mPromotionProcessData->target_tier;
    division = mPromotionProcessData->target_division;
  }
  return !SaveData::Instance().IsAlreadyShowedPromotionPopup(league, tier, division);
}

// Collects what the next request must fetch. With no player info yet this gives ReqAllInfo and
// ReqPromotionData, but not ReqSeasonRoundData, as there is no league to compare.
eArenaRequestFlag PlayerArenaData::GetArenaRequestFlag() {
  int bits = 0;
  if (NeedUpdate()) bits |= static_cast<int>(eArenaRequestFlag::ReqAllInfo);
  if (mArenaPlayerInfo && mLeagueTypeSeasonRoundData != mArenaPlayerInfo->league) {
    bits |= static_cast<int>(eArenaRequestFlag::ReqSeasonRoundData);
  }
  // The mark separates "asked, and there were none" from "never asked"; both leave the list empty.
  if (!mArenaPlayerInfo || (!mPromotionList && !mPromotionListGetted)) {
    bits |= static_cast<int>(eArenaRequestFlag::ReqPromotionData);
  }
  // Must follow the NeedUpdate call above, which reads the flag. Because asking lowers it, call
  // this only when the request is really being built: a second call may no longer ask for
  // everything.
  NeedServerCacheReset = false;
  return static_cast<eArenaRequestFlag>(bits);
}

// A season whose finish time has passed makes the whole standing outdated, even if nothing raised
// the flag.
bool PlayerArenaData::NeedUpdate() const {
  return NeedServerCacheReset || !mArenaPlayerInfo ||
         mArenaPlayerInfo->season_finish_time < TolvTime::REAL_TIME();
}

bool PlayerArenaData::IsUserUpdateTimeEnable(bool is_auto) const {
  if (!mArenaConfig) return false;
  const int32_t seconds =
      is_auto ? mArenaConfig->rank_auto_refresh_timeout : mArenaConfig->rank_refresh_timeout;
  // The timeout must be exceeded, not just reached: with 30 seconds and an update at 12:00:00,
  // 12:00:30 is still too early.
  return LastArenaUserUpdateTime.AddSeconds(seconds) < TolvTime::REAL_TIME();
}

// The result points at the held container, which UpdateUserList or a cache reset can remove, so
// look it up again after each answer.
const PlayerArenaData::ArenaUserPageContainer* PlayerArenaData::GetUserListContainer(
    eARENA_LEAGUE_TYPE league, Tier tier, uint8_t division) const {
  for (const ArenaUserPageContainer& container : mArenaUserPageCached) {
    if (SameKey(container, league, tier, division)) return &container;
  }
  return nullptr;
}

const CS_ArenaUserPage* PlayerArenaData::GetUserListPage(eARENA_LEAGUE_TYPE league, Tier tier,
                                                         uint8_t division, int32_t page,
                                                         int32_t& total_page) const {
  const ArenaUserPageContainer* container = GetUserListContainer(league, tier, division);
  // Filled in even when the page itself is missing; an unknown division counts as having one page.
  total_page = container == nullptr ? 1 : container->total_page;
  if (container == nullptr) return nullptr;
  for (const CS_ArenaUserPage& held : container->arena_user_page_list) {
    if (held.current_page == page) return &held;
  }
  return nullptr;
}

const CS_ArenaRewardInfo* PlayerArenaData::GetRewardInfo(eARENA_LEAGUE_TYPE league, Tier tier,
                                                         uint8_t division) const {
  const ArenaRewardContainer* container = GetRewardInfo(league, tier);
  if (container == nullptr) return nullptr;
  for (const CS_ArenaRewardInfo& reward : container->division_reward_list) {
    if (reward.division == division) return &reward;
  }
  return nullptr;
}

const PlayerArenaData::ArenaRewardContainer* PlayerArenaData::GetRewardInfo(
    eARENA_LEAGUE_TYPE league, Tier tier) const {
  for (const ArenaRewardContainer& container : mArenaRewardContainerCached) {
    if (container.league == league && container.tier == tier) return &container;
  }
  return nullptr;
}

const CS_ArenaLeagueConfig* PlayerArenaData::GetArenaLeagueConfig(eARENA_LEAGUE_TYPE league) const {
  if (!mArenaConfig) return nullptr;
  for (const CS_ArenaLeagueConfig& config : mArenaConfig->league_config_list) {
    if (config.league == league) return &config;
  }
  return nullptr;
}

namespace {

// Null when the tier does not list the division; both lookups below pass that on.
const CS_ArenaDivisionConfig* DivisionOf(const CS_ArenaTierConfig& tier, uint8_t division) {
  for (const CS_ArenaDivisionConfig& entry : tier.division_list) {
    if (entry.division == division) return &entry;
  }
  return nullptr;
}

}  // namespace

const CS_ArenaDivisionConfig* PlayerArenaData::GetArenaDivisionConfig(eARENA_LEAGUE_TYPE league,
                                                                      Tier tier,
                                                                      uint8_t division) const {
  const CS_ArenaLeagueConfig* config = GetArenaLeagueConfig(league);
  if (config == nullptr) return nullptr;
  for (const CS_ArenaTierConfig& entry : config->tier_list) {
    if (entry.tier == tier) return DivisionOf(entry, division);
  }
  return nullptr;
}

// For callers who do not know the league: the first league in configuration order that lists the
// tier decides, and later ones are not searched even when it lacks the division.
const CS_ArenaDivisionConfig* PlayerArenaData::GetArenaDivisionConfig(Tier tier,
                                                                      uint8_t division) const {
  if (!mArenaConfig) return nullptr;
  for (const CS_ArenaLeagueConfig& league : mArenaConfig->league_config_list) {
    for (const CS_ArenaTierConfig& entry : league.tier_list) {
      if (entry.tier == tier) return DivisionOf(entry, division);
    }
  }
  return nullptr;
}

// Never fails: an unknown key gets a new, empty container. The reference is to the held one, so
// updates made through it stay.
PlayerArenaData::ArenaBattleHistoryContainer& PlayerArenaData::GetArenaBattleHistoryContainer(
    eARENA_LEAGUE_TYPE league, Tier tier, uint8_t division) {
  for (ArenaBattleHistoryContainer& container : mArenaBattleHistoryContainerList) {
    if (SameKey(container, league, tier, division)) return container;
  }
  ArenaBattleHistoryContainer& made = mArenaBattleHistoryContainerList.emplace_back();
  made.league = league;
  made.tier = tier;
  made.division = division;
  return made;
}

std::string PlayerArenaData::GetArenaLeagueName(eARENA_LEAGUE_TYPE league) {
  // The text key is built from the enum's name, so renaming a league value also changes the key
  // that is looked up.
  return GlobalData::GetLocalizeText("COMMON_ArenaLeague_" +
                                     std::string(KVL::EnumText::ToString(league)));
}

std::string PlayerArenaData::GetArenaTierName(Tier tier) {
  return GlobalData::GetLocalizeText("COMMON_ArenaTier_" +
                                     std::string(KVL::EnumText::ToString(tier)));
}

std::string PlayerArenaData::GetArenaTierName(Tier tier, uint8_t division) {
  std::string name = GetArenaTierName(tier);
  const CS_ArenaDivisionConfig* config = Instance().GetArenaDivisionConfig(tier, division);
  // The division text is left out only when the configuration says so. Division 3 without a
  // configuration still adds the text of COMMON_ArenaDivision_3.
  if (config == nullptr ||
      !HasAnyFlag(config->flags, eArenaDivisionConfigFlag::NotShowDivisionText)) {
    name += GlobalData::GetLocalizeText("COMMON_ArenaDivision_" + std::to_string(division));
  }
  return name;
}

// ---- entry and connection

bool PlayerArenaData::IsArenaLocked() const {
  int32_t unlock_level = 0;
  if (!PlayerData::Instance().IsLockedContent("PvP_Arena", unlock_level)) return false;
  PlayerUiPort::Get().ShowToast(
      GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
  return true;
}

void PlayerArenaData::ToggleArenaOptionFlag(eArenaPlayerOptionFlag flag) {
  if (!mArenaPlayerInfo) return;
  // Exclusive or flips the bit, so a second call with the same flag restores the first state. Only
  // the held copy changes; nothing is sent.
  mArenaPlayerInfo->option_flags = static_cast<eArenaPlayerOptionFlag>(
      static_cast<int>(mArenaPlayerInfo->option_flags) ^ static_cast<int>(flag));
}

void PlayerArenaData::LoadArena() {
  if (!IsArenaLocked()) PlayerUiPort::Get().LoadPage("PAGE_Arena", {});
}

void PlayerArenaData::LoadPortal() {
  // The checks run from strongest to weakest: the lock, a forced dialogue that needs the arena
  // page, the lab, and only then the portal list from the server.
  if (IsArenaLocked()) return;
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena)) {
    PlayerUiPort::Get().LoadPage("PAGE_Arena", {});
    return;
  }
  if (PlayerContentUiPort::Get().CheckUnLockContent("PvP_ArenaLab")) {
    OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, false);
    return;
  }
  // Released by the answer's handler, or below if the request could not be sent; without the
  // second release the input would stay locked.
  PlayerUiPort::Get().LockInput();
  C2G_ArenaPortalListGet request;
  request.forced = !mArenaPortalList.has_value();
  const bool sent = PlayerNetwork::SendAwaited<C2G_ArenaPortalListGet, G2C_ArenaPortalListGetAck>(
      request, [](const G2C_ArenaPortalListGetAck& ack) {
        Instance().G2C_ArenaPortalListGetAckHandler(ack);
      });
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

// Decides by the held list and not by the answer itself, so Apply must have stored the answer
// before this runs. With no portals it goes straight to the arena page.
void PlayerArenaData::G2C_ArenaPortalListGetAckHandler(const G2C_ArenaPortalListGetAck& /*ack*/) {
  PlayerUiPort::Get().UnlockInput();
  if (mArenaPortalList && !mArenaPortalList->empty()) {
    PlayerContentUiPort::Get().OpenPortalPopup(ePORTAL_TYPE::Arena);
  } else {
    PlayerUiPort::Get().LoadPage("PAGE_Arena", {});
  }
}

void PlayerArenaData::OnArenaPortalSelected(ePORTAL_CONTENS content_type, bool from_arenalab) {
  // Stored before any page is loaded. Content types other than the two below change nothing else.
  mTmpFromArenaLab = from_arenalab;
  if (content_type == ePORTAL_CONTENS::Arena) PlayerUiPort::Get().LoadPage("PAGE_Arena", {});
  if (content_type == ePORTAL_CONTENS::ArenaLab) LoadArenaLab();
}

// There is one slot for each kind of event, so a new callback replaces the earlier one.
void PlayerArenaData::set_OnServerConnectedCallback(ContentServerCallbacks::Connected callback) {
  Instance().mServerCallbacks.onConnected = std::move(callback);
}

void PlayerArenaData::set_OnServerDisconnectedCallback(
    ContentServerCallbacks::Disconnected callback) {
  Instance().mServerCallbacks.onDisconnected = std::move(callback);
}

bool PlayerArenaData::OnServerConnected(ContentServer& connection, bool success, bool fast) {
  return mServerCallbacks.RunConnected(connection, success, fast);
}

bool PlayerArenaData::OnServerDisconnected(ContentServer& connection, int32_t error_code,
                                           const std::string& error) {
  return mServerCallbacks.RunDisconnected(connection, error_code, error);
}

// The connection's handlers outlive the logout: the connection's later reports still reach them.
void PlayerArenaData::ClearFromLogout() {
  // Moved aside so that ResetState works on a model without them, then put back.
  ContentServerCallbacks kept = std::move(mServerCallbacks);
  ResetState();
  mServerCallbacks = std::move(kept);
}

// The flag is left raised on purpose: it still has to make the next request ask for all info. The
// key is cleared after every battle, whether or not the caches are.
void PlayerArenaData::ClearFromBattle() {
  if (NeedServerCacheReset) {
    mArenaPlayerInfo.reset();
    mArenaUserPageCached.clear();
  }
  BattleKey = 0;
}

// Creates the singleton's code for this class here, where the implementation header is included.
template class PlayerDataSingleton<PlayerArenaData>;
