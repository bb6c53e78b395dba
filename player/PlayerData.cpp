/*
 * Holds the account's state on the client: two login messages fill it, later updates patch it, and
 * the getters answer from it. SetupFromLogin comes first with identity, configurations and emptied
 * caches; SetupFromLoginPost then adds gates, tutorials and attendance and uses the identity
 * already stored. Most lists are small vectors searched linearly by a key, where an update
 * replaces the entry of the same key or appends one. Lookups that return pointers point into these
 * vectors, so a pointer must not be kept across an update, a new login or a logout.
 */
#include "player/PlayerData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/RecordTime.h"
#include "player/PlayerChatPort.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerDialoguePort.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"

PlayerData::PlayerData() = default;

// ---- life cycle

void PlayerData::Init() {
  // Init may run more than once: a timer already held is removed before the new one is added, or
  // OneSecondWork would run twice a second. A negative handle means that no timer is held.
  LastLoadingImage.clear();
  if (oneSecondTimer_ >= 0) TolvTime::RemoveOneSecondsTimer(oneSecondTimer_);
  oneSecondTimer_ =
      TolvTime::AddOneSecondsTimer([] { PlayerData::Instance().OneSecondWork(); }, false);
}

// Replaces the account's data as a whole, so that a second login in the same run doesn't mix two
// accounts.
void PlayerData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  accountPlayerIdx_ = ack.player_idx;
  accountPlayerIdxCode_ = ack.player_idx_code;
  accountNickName_ = ack.nick_name;
  SetNickNameChanged(ack.nick_name_changed_count, ack.nick_name_changed_lasttime);
  accountLevel_ = ack.level;
  accountExp_ = ack.exp;
  levelBeginExp_ = ack.level_begin_exp;
  levelNextExp_ = ack.level_next_exp;
  AccountKeyCardIDN = ack.key_card_idn;
  securityLevel_ = ack.security_level;
  serverVersion_ = ack.server_version;
  appConfig_ = ack.app_config;
  gameConfig_ = ack.game_config;
  pointConfigs_ = ack.point_config_list;
  pointChargeConfigs_ = ack.point_charge_config_list;
  loginHasFlags_ = ack.has_flags;
  AccountNicknameCreateEnable = HasAnyFlag(ack.has_flags, eLOGIN_HAS_FLAG::NicknameCreate);
  // The login request carried the account save's choice; the subscription follows it now that
  // this account's save is the one loaded.
  EnablePushOption =
      SaveData::Instance().HasNotificationFlag(eSettingNotificationFlag::ExternalPUSH);
  // Must follow the assignment above, since the subscription is given the value just read from the
  // save.
  PlayerPlatformPort::Get().PushSubscription(EnablePushOption);
  SetPointsFromLogin(ack);
  connectedPlatforms_ =
      ack.connected_platform_list.value_or(std::vector<CS_LoginPlatformConnectedData>{});
  // The play-time record of the last session ends here; the check-update answer fills it again.
  addictionUpdate_.Clear();
  // These caches are filled by later answers and belong to the account that asked for them, so
  // they start empty at each login.
  serverRewards_.clear();
  giftBoxRewards_.clear();
  rankRewards_.clear();
  skillGroups_.clear();
  prevAccountLevel_.reset();
  ShowWebViewWhenFirst = true;
  PageMainFromLogin = true;
  SaveData::SetLimits({ack.arena_config.deck_max, ack.training_center_config.card_deck_count});
  PlayerDialoguePort::Get().SetTalkTypingSpeed(ack.game_config.dialogue_typing_speed);
}

// Runs after SetupFromLogin: the push tags at the end are built from the player index and nickname
// stored there.
void PlayerData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  forcedDialogues_ = notify.forced_dialogue_list;
  // Remembers whether a list was sent at all, because the next line turns an absent list into an
  // empty one and the two would look alike.
  hasLockedContents_ = notify.locked_content_list.has_value();
  lockedContents_ = notify.locked_content_list.value_or(std::vector<CS_ClientUnlockContent>{});
  AttendanceUpdate(notify.attendance_data, notify.seq_attendance_data);
  // The records have just been replaced, so a pending request to reset them is settled.
  attendanceNeedReset_ = false;
  pageMainConfig_ = notify.page_main_config;
  mainUiBottomFlags_ = notify.main_ui_bottom_flags;
  inventoryUiTopFlags_ = notify.inventory_ui_top_flags;
  mainUiEtcFlags_ = notify.main_ui_etc_flags;
  settingPolicyFlags_ = notify.setting_policy_ui_button_flags;
  hallOfFameTabFlags_ = notify.halloffame_ui_tab_flags;
  loginPostFlags_ = notify.login_post_has_flag;
  useMainUIShortCutJump_ = notify.HasGameOptionFlag(eGameOptionFlag::UseMainUIShortCutJump);
  raidPortalUnlockContent_ = notify.raid_portal_unlock_content.value_or(std::string{});
  inventoryHidePoints_ = notify.inventory_hide_points;
  mainExclamation_ = notify.main_exclamationflag;
  dailyCounts_ = notify.daily_count_check_list.value_or(std::vector<CS_DailyCountCheckData>{});
  settingNotificationFlags_ = notify.setting_notification_flags;
  contentStatsFlags_ = notify.contentstats_ui_condition_flags;
  PaymentTotal = notify.payment_total;
  SaveData::Instance().SetClientDialogueData(notify.player_save_data.client_dialogues,
                                             notify.player_save_data.client_dialogue_flags_v2);
  PlayerChatPort::Get().SetupBlockUser(
      notify.chat_block_user_list.value_or(std::vector<std::string>{}));
  // The push service addresses the account's devices by these.
  PlayerPlatformPort::Get().SendPushTags(
      {{"player_idx", std::to_string(accountPlayerIdx_)},
       {"platform", KVL::EnumText::ToString(GlobalData::g_LoginPlatform())},
       {"platform_id", AccountPlatformID},
       {"nickname", accountNickName_}});
}

void PlayerData::ClearFromLogout() {
  // The one-second subscription belongs to the run, not to the account.
  const int timer = oneSecondTimer_;
  // ResetState works on the whole object, so the timer handle is saved before it and put back
  // after it. A later Init can then still remove the running timer.
  ResetState();
  oneSecondTimer_ = timer;
}

// ---- identity

void PlayerData::SetNickNameChanged(int32_t count, KVL::DateTime last_changed) {
  // With a count of 0 there has been no change, and the time sent along is dropped for MinValue.
  // With a count of 2 the time is kept as given.
  nickNameChangedCount_ = count;
  nickNameLastChangedTime_ = count > 0 ? last_changed : KVL::DateTime::MinValue();
}

KVL::Version PlayerData::ServerVersion() const {
  // Until a login has stored the server's version, the client's own one stands in.
  return serverVersion_.value_or(GlobalData::VERSION());
}

// ---- configurations

const CS_PointConfig* PlayerData::GetPointConfig(ePOINT_TYPE type) const {
  // The first entry of the type wins; nullptr means that the login sent no configuration for it.
  for (const CS_PointConfig& config : pointConfigs_) {
    if (config.point_type == type) return &config;
  }
  return nullptr;
}

const CS_PointChargeConfig* PlayerData::GetPointChargetConfig(ePOINT_TYPE type) const {
  for (const CS_PointChargeConfig& config : pointChargeConfigs_) {
    if (config.point_type == type) return &config;
  }
  return nullptr;
}

// Merges instead of replacing: types missing from the list keep the configuration they have. With
// A and B held, a list of B and C leaves A as it was, B renewed and C appended.
void PlayerData::UpdatePointChargeConfig(const std::vector<CS_PointChargeConfig>& list) {
  for (const CS_PointChargeConfig& config : list) {
    const auto same = std::find_if(
        pointChargeConfigs_.begin(), pointChargeConfigs_.end(),
        [&](const CS_PointChargeConfig& held) { return held.point_type == config.point_type; });
    if (same == pointChargeConfigs_.end()) {
      pointChargeConfigs_.push_back(config);
    } else {
      *same = config;
    }
  }
}

int PlayerData::GetStartWeek() const {
  // Days count from Sunday as 0, so the result is 0 for a week that begins on Sunday and 1 for
  // Monday.
  return gameConfig_.HasFlag(eGameConfigFlag::WeeklyBeginSunday) ? 0 : 1;
}

// ---- reward caches

void PlayerData::UpdateServerReward(eREWARD_TYPE type, int32_t value,
                                    const std::optional<std::vector<CS_ServerRewardData>>& list) {
  // Type and value together form the key. The old entry goes first in either case, so an absent
  // list just forgets the entry, while an empty list is stored and is later found as an empty
  // list, not as nullptr.
  std::erase_if(serverRewards_,
                [&](const ServerRewardEntry& e) { return e.type == type && e.value == value; });
  if (list) serverRewards_.push_back({type, value, *list});
}

const std::vector<CS_ServerRewardData>* PlayerData::GetServerRewardDataList(eREWARD_TYPE type,
                                                                            int32_t value) const {
  for (const ServerRewardEntry& entry : serverRewards_) {
    if (entry.type == type && entry.value == value) return &entry.list;
  }
  return nullptr;
}

void PlayerData::UpdateServerGiftBoxReward(
    int32_t item_idn, int32_t max, const std::optional<std::vector<CS_GiftBoxRewardData>>& list) {
  // An absent list leaves the held contents alone, unlike in UpdateServerReward, where it removes
  // them.
  if (!list) return;
  for (GiftBoxEntry& entry : giftBoxRewards_) {
    if (entry.item_idn == item_idn) {
      entry.list = *list;
      return;
    }
  }
  giftBoxRewards_.push_back({item_idn, max, *list});
}

bool PlayerData::TryGetServerGiftBoxReward(int32_t item_idn,
                                           std::vector<CS_GiftBoxRewardData>& rewards,
                                           int32_t& max) const {
  for (const GiftBoxEntry& entry : giftBoxRewards_) {
    // An entry with an empty list counts as not found. On false neither output is touched, so the
    // caller's values remain.
    if (entry.item_idn == item_idn && !entry.list.empty()) {
      rewards = entry.list;
      max = entry.max;
      return true;
    }
  }
  return false;
}

void PlayerData::UpdateRankRewardCache(bool reset, eRankRewardKindType kind, int32_t idn,
                                       const std::optional<CS_RankRewardData>& record) {
  // An idn below 1 clears the whole kind, any other just that one reward. With 3 and 5 held for a
  // kind, a reset with 0 drops both and a reset with 5 keeps 3. Without reset this step is
  // skipped.
  if (reset) {
    std::erase_if(rankRewards_, [&](const CS_RankRewardData& held) {
      return held.kind_type == kind && (idn < 1 || held.rank_reward_idn == idn);
    });
  }
  if (!record) return;
  // The record's own kind and idn decide here, not the parameters, so there is one entry for each
  // pair even when no reset was asked for.
  std::erase_if(rankRewards_, [&](const CS_RankRewardData& held) {
    return held.kind_type == record->kind_type && held.rank_reward_idn == record->rank_reward_idn;
  });
  rankRewards_.push_back(*record);
}

// Lists the idns in the order they were last stored, since a renewed record moves to the end.
// Nothing cached for the kind gives nullopt, never an empty vector.
std::optional<std::vector<int32_t>> PlayerData::GetRankRewardCached(
    eRankRewardKindType kind) const {
  std::vector<int32_t> idns;
  for (const CS_RankRewardData& held : rankRewards_) {
    if (held.kind_type == kind) idns.push_back(held.rank_reward_idn);
  }
  if (idns.empty()) return std::nullopt;
  return idns;
}

const CS_RankRewardData* PlayerData::FindRankRewardData(eRankRewardKindType kind,
                                                        int32_t idn) const {
  for (const CS_RankRewardData& held : rankRewards_) {
    if (held.kind_type == kind && held.rank_reward_idn == idn) return &held;
  }
  return nullptr;
}

// An absent record changes nothing; otherwise there is one record per check type, overwritten in
// place.
void PlayerData::UpdateDailyCountCheckData(const std::optional<CS_DailyCountCheckData>& record) {
  if (!record) return;
  for (CS_DailyCountCheckData& held : dailyCounts_) {
    if (held.check_type == record->check_type) {
      held = *record;
      return;
    }
  }
  dailyCounts_.push_back(*record);
}

int32_t PlayerData::GetDailyCountCheckCount(eDailyCountCheckType type, KVL::DateTime now) const {
  for (const CS_DailyCountCheckData& held : dailyCounts_) {
    // Gives the number of the next attempt, not of those made: a count of 2 at the given time
    // returns 3. A type without a record returns 1, the same as a count of 0.
    if (held.check_type == type) return held.GetCount(now) + 1;
  }
  return 1;
}

// A platform that is already listed has its record overwritten, so connecting it again adds no
// second entry.
void PlayerData::UpdateLoginPlatformConnected(const CS_LoginPlatformConnectedData& record) {
  for (CS_LoginPlatformConnectedData& held : connectedPlatforms_) {
    if (held.login_connected_platform == record.login_connected_platform) {
      held = record;
      return;
    }
  }
  connectedPlatforms_.push_back(record);
}

const std::vector<int32_t>* PlayerData::FindSkillGroup(int32_t group_idn) const {
  const auto found = skillGroups_.find(group_idn);
  // A missing group gives nullptr, which callers can tell from a group that is held but empty.
  return found == skillGroups_.end() ? nullptr : &found->second;
}

// ---- content gates and tutorials

const CS_ClientUnlockContent* PlayerData::GetLockedContent(std::string_view content) const {
  for (const CS_ClientUnlockContent& entry : lockedContents_) {
    if (entry.unlock_content == content) return &entry;
  }
  return nullptr;
}

bool PlayerData::IsLockedContent(std::string_view content, int32_t& unlock_level) const {
  // The output is set on every path: 1 when the content is open or not listed, the required level
  // when it is locked.
  unlock_level = 1;
  const CS_ClientUnlockContent* entry = GetLockedContent(content);
  // Reaching the level opens the content. With a required level of 12, an account at 11 is locked
  // and gets 12 as output, while one at 12 is not locked.
  if (entry == nullptr || entry->unlocked_level <= accountLevel_) return false;
  unlock_level = entry->unlocked_level;
  return true;
}

bool PlayerData::IsLockedContent(std::string_view content) const {
  int32_t level = 0;
  return IsLockedContent(content, level);
}

std::optional<std::vector<CS_ClientUnlockContent>> PlayerData::FindLockedContent(
    int32_t min_level, int32_t max_level) const {
  std::vector<CS_ClientUnlockContent> found;
  for (const CS_ClientUnlockContent& entry : lockedContents_) {
    // The lower bound is excluded and the upper one included, which suits a level-up: from 10 to
    // 12 finds the contents of 11 and 12, and the next call from 12 doesn't report 12 again.
    if (entry.unlocked_level > min_level && entry.unlocked_level <= max_level)
      found.push_back(entry);
  }
  if (found.empty()) return std::nullopt;
  return found;
}

namespace {

std::optional<eOpenWaitContents> OpenWaitContent(std::string_view content) {
  const std::optional<eOpenWaitContents> type =
      KVL::EnumText::Parse<eOpenWaitContents>(content, false);
  // None is a valid name of the enum but no content, so it is treated like an unknown name and
  // callers have one case to check.
  if (!type || *type == eOpenWaitContents::None) return std::nullopt;
  return type;
}

}  // namespace

namespace {

// The notice of an opening still to come: its date, or that none is set.
void ShowOpenWaitAlarm(const KVL::DateTime& open_time) {
  PlayerUiPort::Get().ShowToast(
      open_time == KVL::DateTime::MaxValue()
          ? GlobalData::GetLocalizeText("COMMON_OpenWaitAlarmMax")
          : GlobalData::GetLocalizeText("COMMON_OpenWaitAlarm",
                                        TolvTime::ParserFullTimeMinute(open_time)));
}

}  // namespace

bool PlayerData::IsContentOpenWait(std::string_view content, bool show_alarm) const {
  const std::optional<eOpenWaitContents> type = OpenWaitContent(content);
  if (!type || !pageMainConfig_ || !pageMainConfig_->content_open_list) return false;
  for (const CS_PageMainContentOpenData& entry : *pageMainConfig_->content_open_list) {
    // An entry whose time has come, to the second or earlier, no longer waits. The search goes on
    // past it, as another entry of the same type may still lie ahead.
    if (entry.content_type != *type || entry.open_time <= TolvTime::REAL_TIME()) continue;
    if (show_alarm) ShowOpenWaitAlarm(entry.open_time);
    return true;
  }
  return false;
}

bool PlayerData::IsContentOpenWait(std::string_view content, int32_t value, bool show_alarm) const {
  const CS_PageMainContentOpenWithValueData* wait = GetContentOpenWait(content, value);
  // GetContentOpenWait also returns entries whose time has passed, so the time is compared here
  // before the content counts as waiting.
  if (wait == nullptr || wait->open_time <= TolvTime::REAL_TIME()) return false;
  if (show_alarm) ShowOpenWaitAlarm(wait->open_time);
  return true;
}

const CS_PageMainContentOpenWithValueData* PlayerData::GetContentOpenWait(std::string_view content,
                                                                          int32_t value) const {
  // The entry must match both the content and the value; nullptr covers an unknown name, a missing
  // configuration and no match.
  const std::optional<eOpenWaitContents> type = OpenWaitContent(content);
  if (!type || !pageMainConfig_ || !pageMainConfig_->content_openvalue_list) return nullptr;
  for (const CS_PageMainContentOpenWithValueData& entry :
       *pageMainConfig_->content_openvalue_list) {
    if (entry.content_type == *type && entry.value == value) return &entry;
  }
  return nullptr;
}

bool PlayerData::NeedForcedDialogue(eFORCED_DIALOGUE_TYPE type) const {
  // Due while the last step lies below the completing one: with completion at 3, step 2 still
  // needs the dialogue and step 3 doesn't. A type without a record counts as step 0.
  return GetForcedDialogueLastStep(type) < gameConfig_.GetForcedDialogueCompleteStep(type);
}

int32_t PlayerData::GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE type) const {
  for (const CS_ForcedDialogueData& entry : forcedDialogues_) {
    if (entry.dialogue_type == type) return entry.last_step;
  }
  return 0;
}

int32_t PlayerData::GetForcedDialogueLastStep(std::string_view type_name) const {
  const std::optional<eFORCED_DIALOGUE_TYPE> type =
      KVL::EnumText::Parse<eFORCED_DIALOGUE_TYPE>(type_name, false);
  // A name that is no dialogue type reads as step 0, like a dialogue not yet begun.
  return type ? GetForcedDialogueLastStep(*type) : 0;
}

// Changes the local record only and sends nothing. The step is stored as given, even if it is
// lower than the one held.
void PlayerData::UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int32_t step) {
  for (CS_ForcedDialogueData& entry : forcedDialogues_) {
    if (entry.dialogue_type == type) {
      entry.last_step = step;
      return;
    }
  }
  forcedDialogues_.push_back(CS_ForcedDialogueData::Make(type, step));
}

// ---- attendance

void PlayerData::AttendanceChecked(uint8_t last_checked_num, KVL::DateTime last_checked_time,
                                   const std::optional<CS_SequenceAttendanceData>& seq_data) {
  // A check only amends records that exist; it creates none, so without attendance data from the
  // server nothing is marked as taken.
  if (attendance_) {
    attendance_->last_checked_num = last_checked_num;
    attendance_->last_checked_time = last_checked_time;
    attendance_->is_today_enabled = false;
  }
  if (seq_data && seqAttendance_) {
    seqAttendance_->seq_num = seq_data->seq_num;
    // The sequence takes the time of the whole check, not one from its own record, so both
    // attendances carry the same moment.
    seqAttendance_->seq_last_time = last_checked_time;
    seqAttendance_->seq_attendacne_maintain_info.reset();
  }
}

void PlayerData::AttendanceUpdate(const std::optional<CS_AttendnaceData>& data,
                                  const std::optional<CS_SequenceAttendanceData>& seq_data) {
  // Absent data clears the record here, whereas AttendanceChecked would leave it. The time stamp
  // is what AttendanceNeedReset measures from.
  attendance_ = data;
  seqAttendance_ = seq_data;
  attendanceUpdateTime_ = TolvTime::REAL_TIME();
}

bool PlayerData::AttendanceNeedReset() const {
  // Fresh data is needed when it was asked for by the flag or when at least one day, as
  // DaysBetween counts, has passed since the last AttendanceUpdate.
  return attendanceNeedReset_ ||
         record_time::DaysBetween(attendanceUpdateTime_, TolvTime::REAL_TIME()) >= 1;
}

bool PlayerData::IsAttendanceEnabled() const {
  // The sequence attendance is part of the attendance popup, which opens only over its record.
  return attendance_ && (attendance_->IsEnable(TolvTime::REAL_TIME()) ||
                         (seqAttendance_ && seqAttendance_->IsTakeEnable()));
}

// ---- popups of the account

bool PlayerData::OpenPopupChangeKeyCard(delegatePopupCallback callback) {
  // The wrapper lets callers pass an empty callback, which is skipped when the popup answers. The
  // result is that of OpenKeyCardSet.
  return PlayerUiPort::Get().OpenKeyCardSet([callback = std::move(callback)](int button) {
    if (callback) callback(button);
  });
}

// Instantiates the singleton's members for PlayerData in this translation unit, which includes
// PlayerDataSingletonImpl.h for that purpose.
template class PlayerDataSingleton<PlayerData>;
