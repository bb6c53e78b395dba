// Operations of the raid, guild boss and stack-damage raid records.
#include <algorithm>
#include <utility>

#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_GuildBattle_GuildBoss2Data.h"
#include "net/messages/CS_GuildBossRaidConfig.h"
#include "net/messages/CS_GuildBossRaidSaveRuneConfig.h"
#include "net/messages/CS_GuildCrackBossRaidInfo.h"
#include "net/messages/CS_GuildCrackBossRaidState.h"
#include "net/messages/CS_RGCB_SYNC_STATE_DATA.h"
#include "net/messages/CS_RaidOpenTime.h"
#include "net/messages/CS_RaidPlayer.h"
#include "net/messages/CS_RaidPlayerListShort.h"
#include "net/messages/CS_StackDamageRaidInfoData.h"
#include "net/messages/CS_TimeBeginEnd.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "net/messages/RecordTime.h"
#include "net/messages/SC_RGCB_SYNC_BASE_DATA.h"
#include "net/messages/SC_RGCB_SYNC_STATE_DATA.h"

using KVL::DateTime;

namespace {

// A leader who is still joining or has lost the connection counts too, so IsLeader and
// GetLeaderNickname keep naming that player in those states.
bool IsLeaderState(eRAID_USER_STATE state) {
  return state == eRAID_USER_STATE::Leader || state == eRAID_USER_STATE::LeaderJoinPending ||
         state == eRAID_USER_STATE::LeaderDisconnected;
}

// Both ends must be at the minimum; a window with just one end filled in counts as set.
bool IsUnset(const CS_TimeBeginEnd& window) {
  return window.begin_time == DateTime::MinValue() && window.end_time == DateTime::MinValue();
}

}  // namespace

// The pointer leads into raid_player_list, so adding or removing players can leave it dangling. It
// is null when nobody has this index.
const CS_RaidPlayer* P_RaidRoomEnterData::GetPlayer(std::int64_t player_idx) const {
  const auto it = std::find_if(raid_player_list.begin(), raid_player_list.end(),
                               [&](const CS_RaidPlayer& p) { return p.player_idx == player_idx; });
  return it == raid_player_list.end() ? nullptr : &*it;
}

CS_RaidPlayer* P_RaidRoomEnterData::GetPlayer(std::int64_t player_idx) {
  // std::as_const selects the const overload; without it this method would call itself without
  // end. Casting const away is allowed because the object is not const here.
  return const_cast<CS_RaidPlayer*>(std::as_const(*this).GetPlayer(player_idx));
}

// A player who is not in the room is simply no leader.
bool P_RaidRoomEnterData::IsLeader(std::int64_t player_idx) const {
  const CS_RaidPlayer* player = GetPlayer(player_idx);
  return player != nullptr && IsLeaderState(player->user_state);
}

// The first leader in list order wins; a room without one gives an empty string.
std::string P_RaidRoomEnterData::GetLeaderNickname() const {
  for (const CS_RaidPlayer& p : raid_player_list) {
    if (IsLeaderState(p.user_state)) return p.user_nickname;
  }
  return {};
}

// Nobody left gives no list instead of an empty one: with players 1 and 2, ignoring 1 gives {2},
// while a room holding just player 1 gives nullopt. An index that is not in the room removes no
// one.
std::optional<std::vector<std::int64_t>> P_RaidRoomEnterData::CollectPlayerIdx(
    std::int64_t ignore) const {
  std::vector<std::int64_t> players;
  for (const CS_RaidPlayer& p : raid_player_list) {
    if (p.player_idx != ignore) players.push_back(p.player_idx);
  }
  if (players.empty()) return std::nullopt;
  return players;
}

// Besides the answer it reports when the window ends. The end is reset first, so the early exits
// leave the minimum date; it can also be filled in when the answer is false, for instance after a
// fixed window has passed, so callers must look at the result first.
bool CS_RaidOpenTime::IsAvailableTime(DateTime now, DateTime& end) const {
  end = DateTime::MinValue();
  // Shared by the daily and weekly cases. It writes the caller's end through the reference
  // capture, and the window includes its begin but not its end.
  const auto daily = [&]() {
    if (!beginend_time || IsUnset(*beginend_time)) return false;
    const DateTime todayBegin = record_time::At(now, beginend_time->begin_time);
    end = record_time::At(now, beginend_time->end_time);
    return todayBegin <= now && now < end;
  };
  switch (time_type) {
    case eRAID_TIME_TYPE::Time:
      // An absent window is closed, not a fault.
      if (!beginend_time) return false;
      end = beginend_time->end_time;
      return beginend_time->begin_time <= now && now < beginend_time->end_time;
    case eRAID_TIME_TYPE::Daily:
      return daily();
    case eRAID_TIME_TYPE::Weekly: {
      // The cast goes through the number, so both day enumerations must number the days alike.
      const auto today = static_cast<DayOfWeek>(static_cast<int>(now.GetDayOfWeek()));
      // A missing day list means closed on every day, not open on every day.
      if (!open_week_list || std::find(open_week_list->begin(), open_week_list->end(), today) ==
                                 open_week_list->end()) {
        return false;
      }
      // On an open day, missing hours mean the whole day, whereas the daily type treats them as
      // closed. The end is then the next midnight: at 15:30 on a Monday it is Tuesday 00:00, with
      // the kind of now kept.
      if (!beginend_time || IsUnset(*beginend_time)) {
        end = DateTime(now.Date().Ticks() + KVL::TimeSpan::TicksPerDay, now.Kind());
        return true;
      }
      return daily();
    }
    default:
      return false;
  }
}

bool CS_RaidOpenTime::IsAvailableTime(DateTime now) const {
  DateTime end;
  return IsAvailableTime(now, end);
}

CS_RaidPlayerListShort CS_RaidPlayer::ToListShort() const {
  CS_RaidPlayerListShort entry;
  // Assigns the shared card part in one go through the base class; the fields that the list entry
  // adds must be copied one by one below.
  static_cast<CS_CardBaseShortData&>(entry) = *this;
  entry.player_idx = player_idx;
  entry.nickname = user_nickname;
  entry.user_state = user_state;
  return entry;
}

// The first entry for the stage counts. A result of 0 can mean no list, an unlisted stage or a
// configured 0, and the caller cannot tell which.
int CS_GuildBossRaidConfig::GetStageSaveRuneCount(int stage) const {
  if (!stage_save_rune_list) return 0;
  for (const CS_GuildBossRaidSaveRuneConfig& entry : *stage_save_rune_list) {
    if (entry.stage == stage) return entry.save_rune;
  }
  return 0;
}

DateTime CS_GuildBattle_GuildBoss2Data::GetOpenTime(DateTime now) const {
  return record_time::At(now, open_time);
}

DateTime CS_GuildBattle_GuildBoss2Data::GetCloseTime(DateTime now) const {
  return record_time::At(now, close_time);
}

// Takes over the four changing values and leaves the rest of the record as it was.
void CS_GuildCrackBossRaidInfo::UpdateState(const CS_GuildCrackBossRaidState& state) {
  current_phase = state.current_phase;
  boss_finished_time = state.boss_finished_time;
  boss_hp_current = state.boss_hp_current;
  boss_hp_max = state.boss_hp_max;
}

void SC_RGCB_SYNC_BASE_DATA::SetFromCS(const CS_RGCB_SYNC_STATE_DATA& data) {
  card_idx = data.card_idx;
  card_idn = data.card_idn;
}

void SC_RGCB_SYNC_STATE_DATA::SetFromCS(const CS_RGCB_SYNC_STATE_DATA& data) {
  // The qualifier is needed: the plain name would find this method again and recurse without end.
  SC_RGCB_SYNC_BASE_DATA::SetFromCS(data);
  damage = data.damage;
}

DateTime CS_StackDamageRaidInfoData::GetOpenTime(DateTime now) const {
  return record_time::At(now, open_time);
}

DateTime CS_StackDamageRaidInfoData::GetCloseTime(DateTime now) const {
  return record_time::At(now, close_time);
}

DateTime CS_StackDamageRaidInfoData::GetNextOpenTime(DateTime now) const {
  return record_time::NextDayAt(now, open_time);
}

// Two windows must both be open: the overall period and the opening hours worked out for now. Each
// includes its start and excludes its end, so entry is refused at the exact closing moment.
bool CS_StackDamageRaidInfoData::IsEnterEnable(DateTime now) const {
  return begin_time <= now && now < end_time && GetOpenTime(now) <= now && now < GetCloseTime(now);
}
