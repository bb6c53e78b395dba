/*
 * Holds the account's raid state and answers whether a raid can be opened, entered, paid for or
 * rewarded. Server answers fill configurations by content type, plus lists of portals,
 * invitations, mercenaries, play data and rewards; the checks read these, with the current time
 * mostly passed in by the caller. A missing configuration closes a stack-damage raid but leaves
 * other content open. Requests lock the input before sending, and the answer, or a failed send,
 * must unlock it. Answer callbacks reach the state through Instance() rather than a captured
 * pointer.
 */
#include "player/PlayerRaidData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/RaidInfoManager.h"
#include "data/RecordConversions.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_InstanceBossConfig.h"
#include "net/messages/CS_PrisonBoss2Config.h"
#include "net/messages/CS_PrisonBoss3Config.h"
#include "net/messages/CS_PrisonBossConfig.h"
#include "player/ModelLists.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"

namespace {

using model_lists::Holds;

using KVL::DateTime;

// A window from MinValue to MaxValue counts as unset just like an absent one, because its edges
// are not real changes of state. The absent case is tested first, so an empty optional is not
// read.
bool IsUnset(const std::optional<CS_TimeBeginEnd>& window) {
  return !window ||
         (window->begin_time == DateTime::MinValue() && window->end_time == DateTime::MaxValue());
}

// The date's day at the time of day of `time`.
DateTime At(DateTime day, DateTime time) {
  // Only the time of day of the second argument is used: 5 May 18:00 with an edge of 09:30 gives 5
  // May 09:30, in the kind of `day`.
  return DateTime(day.Date().Ticks() + time.TimeOfDay().Ticks(), day.Kind());
}

// Counts from the start of the current day: at 18:00 on the 5th, 1 gives 00:00 on the 6th and 2
// gives 00:00 on the 7th.
DateTime Midnight(DateTime now, int days) {
  return DateTime(now.Date().Ticks() + days * KVL::TimeSpan::TicksPerDay, now.Kind());
}

// There are two ways to have no schedule: null for content without open times or without a
// configuration, and a pointer to an empty optional when the configuration lists none. Callers
// must test both. The pointer goes into the configuration held by `raids`.
const std::optional<std::vector<CS_RaidOpenTime>>* OpenTimes(const PlayerRaidData& raids,
                                                             eRAID_CONTENT_TYPE type) {
  if (type == eRAID_CONTENT_TYPE::PrisonBoss2) {
    if (const auto* config = raids.FindConfig<CS_PrisonBoss2Config>(type))
      return &config->open_time_list;
  } else if (type == eRAID_CONTENT_TYPE::PrisonBoss3) {
    if (const auto* config = raids.FindConfig<CS_PrisonBoss3Config>(type))
      return &config->open_time_list;
  }
  return nullptr;
}

// The earliest moment after `now` at which one open-time entry's state changes; max for none.
DateTime NextChange(const CS_RaidOpenTime& entry, DateTime now) {
  // Candidates can only lower this, so an entry without a coming change returns the maximum and
  // drops out of the caller's minimum.
  DateTime best = DateTime::MaxValue();
  const auto lower = [&best](DateTime candidate) { best = std::min(best, candidate); };
  const bool windowed = !IsUnset(entry.beginend_time);
  switch (entry.time_type) {
    case eRAID_TIME_TYPE::Weekly: {
      if (!entry.open_week_list) break;
      const int today = static_cast<int>(now.GetDayOfWeek());
      for (DayOfWeek listed : *entry.open_week_list) {
        const int day = static_cast<int>(listed);
        // Today's entry moves through its window and then to midnight. With 10:00 to 20:00, 09:00
        // gives 10:00, 15:00 gives 20:00 and 21:00 gives the next midnight. Without a window the
        // day itself is the open period, so midnight is the change.
        if (day == today) {
          if (windowed && now < At(now, entry.beginend_time->begin_time)) {
            lower(At(now, entry.beginend_time->begin_time));
          } else if (windowed && now < At(now, entry.beginend_time->end_time)) {
            lower(At(now, entry.beginend_time->end_time));
          } else {
            lower(Midnight(now, 1));
          }
        } else {
          // Counts days forward to the listed weekday, wrapping over the week's end: from day 3,
          // day 5 is 2 days ahead and day 1 is 7 - 3 + 1 = 5. The answer is that day's midnight
          // even with a window; asked again then, the entry is today's and yields its begin time.
          lower(Midnight(now, day > today ? day - today : 7 - today + day));
        }
      }
      break;
    }
    case eRAID_TIME_TYPE::Daily:
      // A daily entry without a window is the same at all hours, so it has no next change.
      if (!windowed) break;
      if (now < At(now, entry.beginend_time->begin_time)) {
        lower(At(now, entry.beginend_time->begin_time));
      } else if (now < At(now, entry.beginend_time->end_time)) {
        lower(At(now, entry.beginend_time->end_time));
      } else {
        // Today's window is over, so the next change is tomorrow's opening.
        lower(At(Midnight(now, 1), entry.beginend_time->begin_time));
      }
      break;
    case eRAID_TIME_TYPE::Time:
      if (entry.beginend_time && now < entry.beginend_time->end_time)
        lower(entry.beginend_time->end_time);
      break;
    default:
      break;
  }
  return best;
}

}  // namespace

// ---- life cycle

void PlayerRaidData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  mGameServerGUID = ack.gameserver_guid;
  mPortalList.clear();
  mRaidConfig.clear();
  mMercenaryList.clear();
  // Goes through the method rather than clearing the list directly, so that the alarm icons are
  // refreshed as well.
  ClearRequestList();
}

// Reward tables are fetched again after every login.
void PlayerRaidData::SetupFromLoginPost(const G2C_AccountLoginPostNotify&) {
  // The list becomes absent, not just empty, so GetStackDamageRewardData returns null until
  // UpdateStackDamageReward creates it again.
  mRewardDataList.reset();
}

// The room goes with the account; the connection's handlers outlive the logout, as the
// connection's later reports still reach them.
void PlayerRaidData::ClearFromLogout() {
  ContentServerCallbacks kept = std::move(mServerCallbacks);
  ResetState();
  mServerCallbacks = std::move(kept);
}

// Tests the enum's numeric value, both ends included. Content in this range is read through
// CS_StackDamageRaidConfig in the open checks and the schedule, so a value added to the enum must
// lie inside or outside it accordingly.
bool PlayerRaidData::IsStackDamageRaidContent(eRAID_CONTENT_TYPE type) {
  const auto value = static_cast<int>(type);
  return value >= 20 && value <= 23;
}

// ---- configurations

void PlayerRaidData::UpdateRaidConfig(const G2C_RaidInfoGetAck& ack) {
  // Without the reset mark the answer is ignored and the held configuration stays. Each handled
  // content type has its own field in the answer, so the type must pick the matching one.
  if (!ack.is_reset) return;
  switch (ack.content_type) {
    case eRAID_CONTENT_TYPE::PrisonBoss:
      UpdateRaidConfig(ack.content_type, ack.prison_boss_config, true);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss2:
      UpdateRaidConfig(ack.content_type, ack.prison_boss2_config, true);
      break;
    case eRAID_CONTENT_TYPE::InstanceBoss:
      UpdateRaidConfig(ack.content_type, ack.instance_bosss_config, true);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss3:
      UpdateRaidConfig(ack.content_type, ack.prison_boss3_config, true);
      break;
    default:
      break;
  }
}

// Gives the part common to all configurations, so the flag and cost queries need not know the
// concrete type. The pointer goes into mRaidConfig and must not be kept across a login or a
// configuration update.
const CS_BaseRaidConfig* PlayerRaidData::FindBaseConfig(eRAID_CONTENT_TYPE type) const {
  auto it = mRaidConfig.find(type);
  return it == mRaidConfig.end() ? nullptr : &it->second.base;
}

bool PlayerRaidData::GetAllowBan(eRAID_CONTENT_TYPE type) const {
  const CS_BaseRaidConfig* config = FindBaseConfig(type);
  return config != nullptr && config->HasFlags(eRaidConfigFlag::AllowBan);
}

bool PlayerRaidData::IsKeyCardChangeEnable(eRAID_CONTENT_TYPE type) const {
  const CS_BaseRaidConfig* config = FindBaseConfig(type);
  return config != nullptr && config->HasFlags(eRaidConfigFlag::EnableKeyCardChange);
}

bool PlayerRaidData::IsUseLegacyUIEnable(eRAID_CONTENT_TYPE type) const {
  const CS_BaseRaidConfig* config = FindBaseConfig(type);
  return config != nullptr && config->HasFlags(eRaidConfigFlag::UseLegacyUI);
}

const std::optional<std::vector<int32_t>>* PlayerRaidData::GetDisabledRaidIDNs(
    eRAID_CONTENT_TYPE type) const {
  // Null means that no configuration is held; a pointer to an empty optional means that the
  // configuration came without a list of disabled raids.
  const CS_BaseRaidConfig* config = FindBaseConfig(type);
  return config == nullptr ? nullptr : &config->disabled_idns;
}

bool PlayerRaidData::IsMercenaryEnabled(eRAID_CONTENT_TYPE type, int32_t raid_idn) const {
  const CS_BaseRaidConfig* config = FindBaseConfig(type);
  // A configuration without the list enables mercenaries for no raid; the test must come before
  // the dereference.
  return config != nullptr && config->mercenary_enable_idns &&
         Holds(*config->mercenary_enable_idns, raid_idn);
}

// ---- costs

std::optional<CS_RaidEnterCostData> PlayerRaidData::GetEnterCost(eRAID_CONTENT_TYPE type,
                                                                 int32_t raid_idn) const {
  const CS_BaseRaidConfig* config = FindBaseConfig(type);
  if (config == nullptr || !config->enter_cost_list) return std::nullopt;
  for (const CS_RaidEnterCostData& cost : *config->enter_cost_list) {
    // The first row that names the raid wins, so the order of the configured list matters if a
    // raid is named twice.
    if (Holds(cost.raid_idns, raid_idn)) return cost;
  }
  return std::nullopt;
}

std::optional<std::vector<CS_RaidOpenCostData>> PlayerRaidData::GetOpenCosts(
    eRAID_CONTENT_TYPE type, int32_t raid_idn) const {
  const CS_BaseRaidConfig* config = FindBaseConfig(type);
  if (config == nullptr || !config->open_cost_list) return std::nullopt;
  // Unlike the entry cost, all rows naming the raid count. An empty result means that costs are
  // configured but none for this raid, while nullopt means that there is no cost list at all.
  std::vector<CS_RaidOpenCostData> costs;
  for (const CS_RaidOpenCostData& cost : *config->open_cost_list) {
    if (Holds(cost.raid_idns, raid_idn)) costs.push_back(cost);
  }
  return costs;
}

std::optional<std::vector<CS_BattleContinueCostData>> PlayerRaidData::GetContinueCostAll(
    eRAID_CONTENT_TYPE type, int32_t raid_idn) const {
  const CS_BaseRaidConfig* config = FindBaseConfig(type);
  if (config == nullptr || !config->continue_cost_list) return std::nullopt;
  std::vector<CS_BattleContinueCostData> costs;
  for (const CS_RaidContinueCostData& cost : *config->continue_cost_list) {
    if (Holds(cost.raid_idns, raid_idn)) costs.push_back(cost);
  }
  // FindContinueCost stops at the first larger count and so depends on this ascending order. Rows
  // with equal counts keep their configured order.
  std::stable_sort(costs.begin(), costs.end(),
                   [](const CS_BattleContinueCostData& a, const CS_BattleContinueCostData& b) {
                     return a.continue_count < b.continue_count;
                   });
  return costs;
}

std::optional<CS_BattleContinueCostData> PlayerRaidData::FindContinueCost(
    eRAID_CONTENT_TYPE type, int32_t raid_idn, int32_t continue_count) const {
  const auto costs = GetContinueCostAll(type, raid_idn);
  if (!costs) return std::nullopt;
  // Picks the highest step not above the asked count: with steps 1, 3 and 5, a count of 4 gets
  // step 3 and a count of 7 gets step 5. A count below the first step finds nothing. Of equal
  // steps the first is kept, as only a larger one replaces it.
  std::optional<CS_BattleContinueCostData> found;
  for (const CS_BattleContinueCostData& cost : *costs) {
    if (cost.continue_count > continue_count) break;
    if (!found || cost.continue_count > found->continue_count) found = cost;
  }
  return found;
}

// ---- open checks and schedule

bool PlayerRaidData::IsOpenRaid(int32_t raid_idn, DateTime now, bool alarm_message) const {
  const RaidInfo* row = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  // A raid without a table row has no content type to check by, so it counts as closed, and no
  // toast is shown.
  if (!row) return false;
  return IsOpenRaid(row->ContentType, raid_idn, now, alarm_message);
}

// Stack-damage content must pass the season window, be listed in the configuration and, for
// GuildBoss2, meet its entry conditions. PrisonBoss2 and PrisonBoss3 follow their open-time list,
// and other content is open at any time. The toast is shown only for a time or condition refusal,
// not for missing data.
bool PlayerRaidData::IsOpenRaid(eRAID_CONTENT_TYPE type, int32_t raid_idn, DateTime now,
                                bool alarm_message) const {
  if (IsStackDamageRaidContent(type)) {
    const auto* config = FindConfig<CS_StackDamageRaidConfig>(type);
    if (config == nullptr) return false;
    const CS_StackDamageRaidInfoData& info = config->stack_damage_raid_info;
    // The begin belongs to the season and the end does not: at exactly end_time the raid is
    // closed.
    if (!(info.begin_time <= now && now < info.end_time)) {
      if (alarm_message)
        PlayerUiPort::Get().ShowToast(
            GlobalData::GetLocalizeText("RAID_ROOM_ERROR_NotOpenTimeRaid"));
      return false;
    }
    const auto raid =
        std::find_if(info.raid_data_list.begin(), info.raid_data_list.end(),
                     [&](const CS_StackDamageRaidData& data) { return data.raid_idn == raid_idn; });
    if (raid == info.raid_data_list.end()) return false;
    if (type != eRAID_CONTENT_TYPE::GuildBoss2 || !raid->enter_condition_list) return true;
    // All ClearIDN conditions must hold, so the first boss the guild has not killed refuses the
    // entry. Other condition types are passed over.
    for (const CS_StackDamageRaidEnterCondition& condition : *raid->enter_condition_list) {
      if (condition.condition_type != eSTACK_DAMAGE_RAID_ENTER_CONDITION_TYPE::ClearIDN) continue;
      if (PlayerGuildData::Instance().IsGuildBossKill(condition.value)) continue;
      if (alarm_message)
        PlayerUiPort::Get().ShowToast(
            GlobalData::GetLocalizeText("RAID_ROOM_ERROR_NeedClearPreBoss"));
      return false;
    }
    return true;
  }
  if (type != eRAID_CONTENT_TYPE::PrisonBoss2 && type != eRAID_CONTENT_TYPE::PrisonBoss3)
    return true;
  const auto* times = OpenTimes(*this, type);
  if (times == nullptr || !*times) return true;
  for (const CS_RaidOpenTime& entry : **times) {
    // The first entry for this raid decides alone, and later ones are not looked at. A raid that
    // the list does not name is open.
    if (entry.raid_idn != raid_idn) continue;
    if (entry.IsAvailableTime(now)) return true;
    if (alarm_message)
      PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("RAID_ROOM_ERROR_NotOpenTimeRaid"));
    return false;
  }
  return true;
}

// Gives the moment at which a caller should look at the raid list again; the maximum means that no
// refresh is due.
DateTime PlayerRaidData::GetNextRefreshTime(eRAID_CONTENT_TYPE type, DateTime now) const {
  DateTime answer = DateTime::MaxValue();
  if (type == eRAID_CONTENT_TYPE::PrisonBoss2 || type == eRAID_CONTENT_TYPE::PrisonBoss3) {
    const auto* times = OpenTimes(*this, type);
    if (times == nullptr || !*times) return answer;
    // The list covers all raids of the content, so the earliest change of any one entry sets the
    // refresh.
    for (const CS_RaidOpenTime& entry : **times) answer = std::min(answer, NextChange(entry, now));
  } else if (IsStackDamageRaidContent(type)) {
    // Without the content's configuration the answer is not fixed; the maximum asks nothing.
    const auto* config = FindConfig<CS_StackDamageRaidConfig>(type);
    if (config == nullptr) return answer;
    const CS_StackDamageRaidInfoData& info = config->stack_damage_raid_info;
    const DateTime tomorrow = Midnight(now, 1);
    const DateTime close = info.GetCloseTime(now);
    const DateTime open = info.GetOpenTime(now);
    const DateTime next_open = info.GetNextOpenTime(now);
    // Before today's opening the next change is the opening, not the close after it.
    std::optional<DateTime> candidate;
    // With opening at 10:00 and close at 22:00, 09:00 gives 10:00 and 12:00 gives 22:00. At 23:00
    // the candidate is the next opening; if that is 10:00 tomorrow, the cap below turns it into
    // midnight, so the answer is never later than the day's end.
    if (now < open) {
      candidate = open;
    } else if (close <= now && now < next_open) {
      candidate = next_open;
    } else if (now < close) {
      candidate = close;
    }
    answer = candidate && *candidate < tomorrow ? *candidate : tomorrow;
  }
  return answer;
}

// ---- portal and lobby entry

void PlayerRaidData::LoadPortal() {
  // The lock is taken before sending, and the answer's handler releases it. A send that fails has
  // no answer, so it is released here.
  PlayerUiPort::Get().LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_RaidPortalListGet, G2C_RaidPortalListGetAck>(
      C2G_RaidPortalListGet{},
      [](const G2C_RaidPortalListGetAck& ack) { Instance().G2C_RaidPortalListGetAckHandler(ack); });
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

void PlayerRaidData::UpdateRaidPortal(const std::optional<std::vector<CS_PortalData>>& list) {
  // An absent list keeps the known portals, whereas a present but empty one clears them.
  if (list) mPortalList = *list;
}

void PlayerRaidData::G2C_RaidPortalListGetAckHandler(const G2C_RaidPortalListGetAck& ack) {
  // Unlocks before anything else, since the early return for an empty portal list would otherwise
  // leave the input locked.
  PlayerUiPort::Get().UnlockInput();
  if (mPortalList.empty()) return;
  if (ack.use_portal) {
    PlayerContentUiPort::Get().OpenPortalPopup(ePORTAL_TYPE::Raid);
  } else {
    // With the portal popup unused, the server names the content to enter directly; index 0 goes
    // on as the raid because none was picked.
    OnRaidPortalSelected(ack.content_for_unused_portal, 0);
  }
}

// The four boss contents only choose a type and a lock name and share the level check and page
// load at the end. The two guild cases return early, so that check does not apply to them.
void PlayerRaidData::OnRaidPortalSelected(ePORTAL_CONTENS raid_content, int32_t raid_idn) {
  eRAID_CONTENT_TYPE type = eRAID_CONTENT_TYPE::None;
  const char* lock = nullptr;
  switch (raid_content) {
    case ePORTAL_CONTENS::PrisonBoss:
      type = eRAID_CONTENT_TYPE::PrisonBoss, lock = "Raid_1";
      break;
    case ePORTAL_CONTENS::PrisonBoss2:
      type = eRAID_CONTENT_TYPE::PrisonBoss2, lock = "Raid2_1";
      break;
    case ePORTAL_CONTENS::InstanceBoss:
      type = eRAID_CONTENT_TYPE::InstanceBoss, lock = "Raid_InstanceBoss";
      break;
    case ePORTAL_CONTENS::PrisonBoss3:
      type = eRAID_CONTENT_TYPE::PrisonBoss3, lock = "Raid3";
      break;
    case ePORTAL_CONTENS::GuildBoss: {
      // Kept in a member because the lobby is opened only by the answer's handler, which takes the
      // raid from here.
      _tmp_raid_idn_for_guild = raid_idn;
      PlayerUiPort::Get().LockInput();
      const bool sent =
          PlayerNetwork::SendAwaited<C2G_GuildBossRaidInfoGet, G2C_GuildBossRaidInfoGetAck>(
              C2G_GuildBossRaidInfoGet{}, [](const G2C_GuildBossRaidInfoGetAck& ack) {
                Instance().G2C_GuildBossRaidInfoGetAckHandler(ack);
              });
      if (!sent) PlayerUiPort::Get().UnlockInput();
      return;
    }
    case ePORTAL_CONTENS::GuildCrackBoss:
      PlayerGuildData::Instance().CheckLoadGuildPage(eGuildUITab::Battle);
      return;
    default:
      return;
  }
  // IsLockedContent fills this in, and the toast then tells the player which level is needed.
  int32_t unlock_level = 0;
  if (PlayerData::Instance().IsLockedContent(lock, unlock_level)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
    return;
  }
  PlayerUiPort::Get().LoadPage("PAGE_RaidLobby", {type, false, raid_idn});
}

void PlayerRaidData::G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& ack) {
  PlayerUiPort::Get().UnlockInput();
  // On a refusal the guild's own error display takes over and the lobby page is not loaded.
  if (ack.result != eGuildResult::Success) {
    PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
    return;
  }
  PlayerUiPort::Get().LoadPage("PAGE_RaidLobby",
                               {eRAID_CONTENT_TYPE::GuildBoss, false, _tmp_raid_idn_for_guild});
}

// ---- invitations

void PlayerRaidData::InviteRequest(const G2C_RaidRoomInviteRequest& request) {
  const auto same = [&](const G2C_RaidRoomInviteRequest& held) {
    return held.raid_key == request.raid_key;
  };
  // The toast announces only a raid that is not yet in the list, so this test must run before the
  // old entry is erased. A repeated invitation replaces the held one silently and moves to the
  // back of the queue.
  if (std::none_of(mInviteRequestList.begin(), mInviteRequestList.end(), same)) {
    PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidRoom_RequestAlarm"));
  }
  std::erase_if(mInviteRequestList, same);
  mInviteRequestList.push_back(request);
  PlayerUiPort::Get().IconAlarmAllUpdate();
}

void PlayerRaidData::InviteCanceled(int64_t raid_key) {
  // A key that is not held changes nothing in the list, and the icons are refreshed all the same.
  std::erase_if(mInviteRequestList,
                [&](const G2C_RaidRoomInviteRequest& held) { return held.raid_key == raid_key; });
  PlayerUiPort::Get().IconAlarmAllUpdate();
}

std::optional<G2C_RaidRoomInviteRequest> PlayerRaidData::POPInviteRequest() {
  if (mInviteRequestList.empty()) return std::nullopt;
  // Copied out before the erase, which would leave a reference to the front element invalid. New
  // invitations join at the back, so the front is the oldest.
  G2C_RaidRoomInviteRequest oldest = mInviteRequestList.front();
  mInviteRequestList.erase(mInviteRequestList.begin());
  return oldest;
}

void PlayerRaidData::ClearRequestList() {
  mInviteRequestList.clear();
  PlayerUiPort::Get().IconAlarmAllUpdate();
}

// ---- mercenaries

void PlayerRaidData::UpdateRaidMercenary(
    const std::optional<std::vector<CS_SupportMercenaryCardData>>& list) {
  // An absent list empties the mercenaries, unlike UpdateRaidPortal, where it keeps the old ones.
  // The strongest come first, and equal fighting power keeps the received order.
  mMercenaryList = list.value_or(std::vector<CS_SupportMercenaryCardData>{});
  std::stable_sort(mMercenaryList.begin(), mMercenaryList.end(),
                   [](const CS_SupportMercenaryCardData& a, const CS_SupportMercenaryCardData& b) {
                     return a.fighting_power > b.fighting_power;
                   });
}

// ---- texts

std::string PlayerRaidData::GetBossNameKey(const std::string& raid_id, int32_t stage_idx) {
  return KVL::Format("TBL_Raid_Name_{0}_{1}", raid_id, stage_idx);
}

std::string PlayerRaidData::GetBossNameKey(int32_t raid_idn, int32_t stage_idx) {
  const RaidInfo* row = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  // Without a row the key is the literal "invalid", which GetBossName then looks up like any other
  // key.
  return row ? GetBossNameKey(row->ID, stage_idx) : "invalid";
}

std::string PlayerRaidData::GetBossName(int32_t raid_idn) {
  return GetBossName(raid_idn, 1);
}

std::string PlayerRaidData::GetBossName(int32_t raid_idn, int32_t stage_idx) {
  return GlobalData::GetLocalizeText(GetBossNameKey(raid_idn, stage_idx));
}

std::string PlayerRaidData::GetBossNickKey(const std::string& raid_id, int32_t stage_idx) {
  return KVL::Format("TBL_Raid_Nick_{0}_{1}", raid_id, stage_idx);
}

std::string PlayerRaidData::GetRaidDescriptionKey(const std::string& raid_id, int32_t stage_idx) {
  return KVL::Format("TBL_Raid_DescriptionID_{0}_{1}", raid_id, stage_idx);
}

std::string PlayerRaidData::GetBossAnnounceKey(int32_t raid_idn, int32_t hp_rate) {
  const RaidInfo* row = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  // For hp_rate 50 the key ends in the row's ID followed by "_50". Without a row it is empty,
  // unlike the name key.
  return row ? KVL::Format("TBL_RaidAnnounce_Announce_{0}_{1}", row->ID, hp_rate) : std::string();
}

std::string PlayerRaidData::GetRaidReqIconText(const std::string& req_icon_id) {
  if (req_icon_id.empty()) return {};
  const std::string key = KVL::Format("PAGE_RaidLobby_ReqIcon_{0}", req_icon_id);
  // The key is tested first, so an icon without a text gives an empty string instead of going to
  // the lookup.
  return GlobalData::LocalizeTextContain(key) ? GlobalData::GetLocalizeText(key) : std::string();
}

int64_t PlayerRaidData::GetRaidGuildIdx(eRAID_CONTENT_TYPE type) const {
  return type == eRAID_CONTENT_TYPE::GuildBoss ? PlayerGuildData::Instance().CheckedGuildIdx() : 0;
}

void PlayerRaidData::ShowError(eRaidRoomCreateResult code) {
  if (code == eRaidRoomCreateResult::Success) return;
  // The text key is built from the enum value's name, so renaming a result or adding one needs a
  // matching localised text.
  PlayerUiPort::Get().ShowToast(
      GlobalData::GetLocalizeText("RAID_ROOM_ERROR_" + std::string(KVL::EnumText::ToString(code))));
}

// Walks through the costs in order and, for each one the player cannot cover, waits frame by frame
// for a purchase or a confirmation. The first refusal ends the routine without calling
// finished_callback. The arguments are taken by value because the coroutine goes on using them
// after the caller has returned. The wait and break flags are members shared by all runs, so two
// runs must not overlap.
engine::Task PlayerRaidData::OpenCostCheckRoutine(int32_t raid_idn, int32_t raid_stage,
                                                  std::vector<CS_RaidOpenCostData> open_cost,
                                                  std::function<void()> finished_callback) {
  _OpenCostCheckRoutineWait = false;
  _OpenCostCheckRoutineBreak = false;
  _OpenCostCheckRoutineFinishedCallback = std::move(finished_callback);
  // Captures nothing, so it can be copied into popup and network callbacks that run frames later.
  // It ends the wait and marks the break together; the loop needs both to stop.
  const auto refuse = [] {
    PlayerRaidData& raids = Instance();
    raids._OpenCostCheckRoutineWait = false;
    raids._OpenCostCheckRoutineBreak = true;
  };
  for (const CS_RaidOpenCostData& cost : open_cost) {
    if (PlayerData::Instance().GetHaveItemCount(cost.cost_data) >= cost.cost_data.reward_count)
      continue;
    // Must be set before a popup opens: a callback that runs at once clears it, and setting it
    // afterwards would wait for an answer already given.
    _OpenCostCheckRoutineWait = true;
    if (cost.charge_data) {
      const CS_RewardData charge = *cost.charge_data;
      // Runs once the player has agreed to pay the charge. Button 1 is the consent, and any other
      // button refuses.
      const auto buy = [raid_idn, raid_stage, refuse](int button) {
        if (button != 1) return refuse();
        PlayerUiPort::Get().LockInput();
        C2G_RaidOpenItemBuy request;
        request.raid_idn = raid_idn;
        request.raid_stage = raid_stage;
        const bool sent = PlayerNetwork::SendAwaited<C2G_RaidOpenItemBuy, G2C_RaidOpenItemBuyAck>(
            request, [refuse](const G2C_RaidOpenItemBuyAck& ack) {
              PlayerUiPort::Get().UnlockInput();
              // An answer without the bought items bought nothing: going on would ask for the
              // room as if paid.
              if (!ack.reward_apply_data) return refuse();
              Instance()._OpenCostCheckRoutineWait = false;
            });
        if (!sent) {
          PlayerUiPort::Get().UnlockInput();
          refuse();
        }
      };
      const bool opened = PlayerContentUiPort::Get().OpenRewardChargePopup(
          cost.cost_data, charge, [charge, buy, refuse](int button) {
            // Two steps follow one another here: this popup offers the charge, then
            // CheckEnoughReward looks at whether the player can pay it and gets `buy` as its
            // callback. A false result must refuse, or the wait below might never end.
            if (button != 1) return refuse();
            if (!PlayerData::Instance().CheckEnoughReward(
                    charge, buy, ePointMixDisableContents::RaidOpen, false))
              refuse();
          });
      if (!opened) refuse();
    } else {
      // Without a charge there is nothing to buy on the way, so the button alone settles the cost:
      // 1 goes on to the next one, and any other breaks off.
      const bool enough = PlayerData::Instance().CheckEnoughReward(
          cost.cost_data,
          [](int button) {
            PlayerRaidData& raids = Instance();
            raids._OpenCostCheckRoutineWait = false;
            raids._OpenCostCheckRoutineBreak = button != 1;
          },
          ePointMixDisableContents::RaidOpen, false);
      if (!enough) refuse();
    }
    while (_OpenCostCheckRoutineWait) co_await engine::NextFrame{};
    if (_OpenCostCheckRoutineBreak) co_return;
  }
  // Moved out and cleared before the call, so a callback that starts the routine again does not
  // have its new callback wiped afterwards.
  std::function<void()> finished = std::move(_OpenCostCheckRoutineFinishedCallback);
  _OpenCostCheckRoutineFinishedCallback = nullptr;
  if (finished) finished();
}

// ---- stack-damage raids

void PlayerRaidData::Apply(const G2C_GuildBossRaid2InfoGetAck& ack) {
  // A failed answer leaves the play data, the configuration and the guild's boss state as they
  // were.
  if (ack.result != eGuildResult::Success) return;
  mGuildBoss2PlayDataList = ack.raid_play_data_list;
  UpdateRaidConfig(eRAID_CONTENT_TYPE::GuildBoss2, ack.stack_damage_raid_config, false);
  PlayerGuildData::Instance().UpdateGuildBoss2BossState(ack.season_index, ack.boss_state_list,
                                                        ack.guild_boss_kill_list);
}

void PlayerRaidData::UpdateStackDamageReward(
    const std::optional<CS_StackDamageRaidReward>& reward) {
  if (!reward) return;
  // The list is created by the first reward that arrives. Erasing the raid's old entry before
  // adding keeps one reward for each raid, so GetStackDamageRewardData can return the first match.
  if (!mRewardDataList) mRewardDataList.emplace();
  std::erase_if(*mRewardDataList, [&](const CS_StackDamageRaidReward& held) {
    return held.raid_idn == reward->raid_idn;
  });
  mRewardDataList->push_back(*reward);
}

void PlayerRaidData::UpdateTakedReward(eRAID_CONTENT_TYPE type, int32_t raid_idn,
                                       int32_t last_reward_season_idx) {
  // Updates the held play data in place after a reward was taken, without waiting for a new
  // answer. The damage and the kill mark start over, and the season index records up to where
  // rewards are settled. Without play data for the raid there is nothing to update.
  CS_StackDamageRaidPlayData* play = GetPlayData(type, raid_idn);
  if (play == nullptr) return;
  play->total_damage = 0;
  play->is_kill_last_reward_season_idx = false;
  play->reward_season_idx = last_reward_season_idx;
}

const CS_StackDamageRaidReward* PlayerRaidData::GetStackDamageRewardData(int32_t raid_idn) const {
  if (!mRewardDataList) return nullptr;
  for (const CS_StackDamageRaidReward& reward : *mRewardDataList) {
    if (reward.raid_idn == raid_idn) return &reward;
  }
  return nullptr;
}

// GuildBoss2 has a play list of its own and other types share mRaidPlayDataList, so the type must
// match the raid. The pointer lets callers change the entry, as UpdateTakedReward does, and is
// valid only until that list is replaced. Null covers both an absent list and a raid that is not
// in it.
CS_StackDamageRaidPlayData* PlayerRaidData::GetPlayData(eRAID_CONTENT_TYPE type, int32_t raid_idn) {
  if (type == eRAID_CONTENT_TYPE::GuildBoss2) {
    if (!mGuildBoss2PlayDataList) return nullptr;
    for (CS_GuildBoss2PlayData& play : *mGuildBoss2PlayDataList) {
      if (play.raid_idn == raid_idn) return &play;
    }
    return nullptr;
  }
  if (!mRaidPlayDataList) return nullptr;
  for (CS_StackDamageRaidPlayData& play : *mRaidPlayDataList) {
    if (play.raid_idn == raid_idn) return &play;
  }
  return nullptr;
}

CS_StackDamageRaidPlayData* PlayerRaidData::GetPlayData(int32_t raid_idn) {
  const RaidInfo* row = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  return row ? GetPlayData(row->ContentType, raid_idn) : nullptr;
}

bool PlayerRaidData::IsEnableStackDamageRaidEnter(int32_t raid_idn, DateTime now,
                                                  bool show_alarm) const {
  const RaidInfo* row = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  return row && IsEnableStackDamageRaidEnter(row->ContentType, raid_idn, now, show_alarm);
}

// Stricter than IsOpenRaid: besides the season window it asks for the daily opening hours and, for
// GuildBoss2, a boss whose battle is not finished. The order decides the toast, so a finished boss
// is reported as such even outside the hours.
bool PlayerRaidData::IsEnableStackDamageRaidEnter(eRAID_CONTENT_TYPE type, int32_t raid_idn,
                                                  DateTime now, bool show_alarm) const {
  const auto* config = FindConfig<CS_StackDamageRaidConfig>(type);
  if (config == nullptr) return false;
  const CS_StackDamageRaidInfoData& info = config->stack_damage_raid_info;
  // Always returns false, so each refusal can show its toast and leave the method in one
  // statement.
  const auto refuse = [show_alarm](const char* key) {
    if (show_alarm) PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(key));
    return false;
  };
  if (!(info.begin_time <= now && now < info.end_time))
    return refuse("PAGE_RaidLobby_NotEnterTime");
  if (type == eRAID_CONTENT_TYPE::GuildBoss2) {
    // The boss state is kept by season, and the season depends on the player's starting weekday,
    // so both go into the lookup.
    const int season = GetCurrentSeason(
        info, now, static_cast<KVL::DayOfWeek>(PlayerData::Instance().GetStartWeek()));
    const CS_GuildBoss2BossStateData* state =
        PlayerGuildData::Instance().GetGuildBoss2State(season, raid_idn);
    // MinValue stands for a battle not yet finished. A boss without any state passes too.
    if (state != nullptr && state->battle_finish_time != DateTime::MinValue()) {
      return refuse("PAGE_RaidLobby_GuildBoss2_BossFinished");
    }
  }
  // Open from the opening time up to, but not including, the close.
  if (info.GetOpenTime(now) <= now && now < info.GetCloseTime(now)) return true;
  return refuse("PAGE_RaidLobby_NotEnterTime");
}

bool PlayerRaidData::CheckStackDamageRaidEnter(eRAID_CONTENT_TYPE type, int32_t& daily_max_count,
                                               int32_t& daily_count,
                                               std::optional<CS_RewardData>& req_item) const {
  // The outputs are cleared first, so a caller reads zeros and no item when the configuration is
  // missing.
  daily_max_count = 0;
  daily_count = 0;
  req_item.reset();
  const auto* config = FindConfig<CS_StackDamageRaidConfig>(type);
  if (config == nullptr) return false;
  return CheckStackDamageRaidEnter(config->stack_damage_raid_info, daily_max_count, daily_count,
                                   req_item);
}

// True means that a free entry is left. Otherwise req_item is what the next paid entry needs, and
// daily_count changes its meaning from entries used to paid entries used.
bool PlayerRaidData::CheckStackDamageRaidEnter(const CS_StackDamageRaidInfoData& info,
                                               int32_t& daily_max_count, int32_t& daily_count,
                                               std::optional<CS_RewardData>& req_item) {
  const PlayerData& player = PlayerData::Instance();
  daily_max_count = info.daily_free_enter_count;
  // The check count is one ahead of the entries already used, hence the subtraction.
  const int32_t used =
      player.GetDailyCountCheckCount(info.daily_count_check_type, TolvTime::REAL_TIME()) - 1;
  daily_count = used;
  req_item.reset();
  if (info.daily_free_enter_count >= 1 && used < info.daily_free_enter_count) return true;
  // With 2 free entries and a check count of 4, used is 3, so 1 paid entry is behind and the item
  // for paid entry 2 is looked up. With no free entries, used counts as paid from the start.
  daily_count = used - info.daily_free_enter_count;
  req_item = player.FindRequireItem(info.require_items, daily_count + 1);
  return false;
}

bool PlayerRaidData::IsEnableGetRewardStackDamage(eRAID_CONTENT_TYPE type, int32_t raid_idn) {
  const auto* config = FindConfig<CS_StackDamageRaidConfig>(type);
  if (config == nullptr) return false;
  for (const CS_StackDamageRaidData& data : config->stack_damage_raid_info.raid_data_list) {
    // The raid's own row supplies the minimum damage, so a raid missing from the configuration has
    // no reward to take.
    if (data.raid_idn == raid_idn) return IsEnableGetRewardStackDamage(data, type, raid_idn);
  }
  return false;
}

bool PlayerRaidData::IsEnableGetRewardStackDamage(const CS_StackDamageRaidData& raid_data,
                                                  eRAID_CONTENT_TYPE type, int32_t raid_idn) {
  CS_StackDamageRaidPlayData* play = GetPlayData(type, raid_idn);
  if (play == nullptr) return false;
  // Both must hold: the play data's own reward state, and total damage of at least the configured
  // minimum, where exactly the minimum is enough.
  return play->IsEnableGetRewardState() &&
         play->GetTotalDamage() >= raid_data.enable_get_reward_min_damage;
}

// Emits the singleton's members for this class here, where PlayerDataSingletonImpl.h is included.
template class PlayerDataSingleton<PlayerRaidData>;
