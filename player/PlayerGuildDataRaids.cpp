// The raid side of PlayerGuildData: the guild boss, guild boss 2 with its buffs and the crack boss.
#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "kvl/data/Format.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerBattles.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"

#include <utility>
#include "player/PlayerNetwork.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"

bool PlayerGuildData::IsNeedUpdateRaidCrackBossNextBegin() const {
  // A guild counts as known from the held record or from the checked index, so the answer can be
  // yes before the guild data has been loaded.
  const bool has_guild = (mGuildData && mGuildData->guild_idx > 0) || mCheckedGuildIdx > 0;
  return has_guild && mRaidCrackBossNextBeginTime < TolvTime::REAL_TIME();
}

// ---- guild boss

void PlayerGuildData::UpdateGuildBossRaidConfig(const std::optional<CS_GuildBossConfig>& config) {
  // Without a new config the held one stays, and PlayerRaidData is not told. The last argument is
  // its reset flag, which the crack boss passes from its answer; the guild boss never resets.
  if (config) {
    mBossConfig = config;
    PlayerRaidData::Instance().UpdateRaidConfig(eRAID_CONTENT_TYPE::GuildBoss, config, false);
  }
  // The raid list is copied out for the lookups by raid. A config without a list leaves the
  // earlier copy in place.
  if (mBossConfig && mBossConfig->raid_config_list)
    mBossRaidConfigList = *mBossConfig->raid_config_list;
}

int32_t PlayerGuildData::GetGuildBossRaidRune(int32_t raid_idn) const {
  for (const CS_GuildBossRaidConfig& config : mBossRaidConfigList) {
    if (config.raid_idn == raid_idn) return config.guild_raid_rune;
  }
  // 0 is returned for a raid that the config does not list.
  return 0;
}

void PlayerGuildData::RefreshGuildBossRaidValue(
    const std::optional<std::vector<CS_GuildBossRaidValue>>& list) {
  if (list) mBossRaidValueList = *list;
}

void PlayerGuildData::UpdateGuildBossRaidValue(
    const std::optional<CS_GuildBossRaidValue>& new_value) {
  if (!new_value) return;
  // The old value of this raid goes before the new one is added, so each raid updated this way has
  // one entry. The other raids stay.
  std::erase_if(mBossRaidValueList,
                [&](const CS_GuildBossRaidValue& v) { return v.raid_idn == new_value->raid_idn; });
  mBossRaidValueList.push_back(*new_value);
}

// ---- guild boss 2 and its buffs

void PlayerGuildData::UpdateGuildBossBuff(const std::optional<CS_GuildBossBuffInfo>& info) {
  // An absent info is ignored on purpose: LoadGuildPage asks for it only while none is held, so
  // later answers may come without it, and taking that over would lose the held one.
  if (info) mGuildBossBuffInfo = info;
}

void PlayerGuildData::UpdateBossBuffAppliedData(
    const std::optional<std::vector<CS_GuildBossBuffAppliedData>>& list) {
  // Unlike the buff info above, an absent list is taken over and clears the held one.
  mGuildBossBuffAppliedDataList = list;
}

CS_GuildBossBuffAppliedData* PlayerGuildData::GetGuildBossBuffAppliedData(int32_t buff_index) {
  if (!mGuildBossBuffAppliedDataList) return nullptr;
  for (CS_GuildBossBuffAppliedData& applied : *mGuildBossBuffAppliedDataList) {
    // The pointer leads into the held list, so the caller can change the entry in place. It must
    // not be kept beyond the next UpdateBossBuffAppliedData, which replaces the list.
    if (applied.index == buff_index) return &applied;
  }
  return nullptr;
}

void PlayerGuildData::UpdateGuildBossBuffAppliedAutoRenew(int32_t buff_index, bool is_auto_renew) {
  if (CS_GuildBossBuffAppliedData* applied = GetGuildBossBuffAppliedData(buff_index))
    applied->is_auto_renew = is_auto_renew;
}

KVL::DateTime PlayerGuildData::GetGuildBossBuffEndTime(
    const CS_GuildBossBuffAppliedData* applied) const {
  // The smallest date stands for "already over": it is not later than any current time, so such a
  // buff never counts as running.
  if (applied == nullptr || !mGuildBossBuffInfo) return KVL::DateTime::MinValue();
  return applied->buff_start_time.AddDays(mGuildBossBuffInfo->buff_retention_days);
}

std::optional<std::vector<CS_GuildBossBuffAppliedData>>
PlayerGuildData::GetGuildBossBuffAppliedList(KVL::DateTime current_time) const {
  // Two kinds of "none" differ here: nullopt when no buff is held at all, an empty list when buffs
  // are held but all have run out.
  if (!mGuildBossBuffAppliedDataList || mGuildBossBuffAppliedDataList->empty()) return std::nullopt;
  std::vector<CS_GuildBossBuffAppliedData> running;
  for (const CS_GuildBossBuffAppliedData& applied : *mGuildBossBuffAppliedDataList) {
    // A buff started on the 1st at 10:00 and kept for 3 days ends on the 4th at 10:00, and at that
    // very moment it no longer runs.
    if (GetGuildBossBuffEndTime(&applied) > current_time) running.push_back(applied);
  }
  return running;
}

void PlayerGuildData::UpdateGuildBoss2BossState(
    int32_t season_index, const std::optional<CS_GuildBoss2BossStateData>& boss_data,
    const std::optional<std::vector<int32_t>>& guild_boss_kill_list) {
  // This overload updates one boss, so the list must exist before it can be cleared or added to.
  // It may be absent because the other overload takes over an absent list and GetGuildBoss2State
  // drops it.
  if (!mGuildBoss2StateDataList) mGuildBoss2StateDataList.emplace();
  // States of different seasons are never mixed: a new season empties the list before its first
  // boss is added.
  if (season_index != mGuildBoss2SeasonIndex) {
    mGuildBoss2SeasonIndex = season_index;
    mGuildBoss2StateDataList->clear();
  }
  if (boss_data) {
    // Removing the boss's old state first keeps one entry per raid.
    std::erase_if(*mGuildBoss2StateDataList, [&](const CS_GuildBoss2BossStateData& state) {
      return state.raid_idn == boss_data->raid_idn;
    });
    mGuildBoss2StateDataList->push_back(*boss_data);
  }
  // The kill list is replaced whole, even by none, whether or not a boss state came along.
  mGuildBoss2KillList = guild_boss_kill_list;
}

void PlayerGuildData::UpdateGuildBoss2BossState(
    int32_t season_index, const std::optional<std::vector<CS_GuildBoss2BossStateData>>& list,
    const std::optional<std::vector<int32_t>>& guild_boss_kill_list) {
  // This overload brings the full picture and replaces season, kills and states together, so
  // nothing of the old season needs clearing first.
  mGuildBoss2SeasonIndex = season_index;
  mGuildBoss2KillList = guild_boss_kill_list;
  mGuildBoss2StateDataList = list;
}

const CS_GuildBoss2BossStateData* PlayerGuildData::GetGuildBoss2State(int32_t season_index,
                                                                      int32_t raid_idn) {
  if (!mGuildBoss2StateDataList) return nullptr;
  // This query changes state: asking for another season takes that season over and drops the held
  // states. Until an update brings new ones, null is returned, also for the earlier season. That
  // is why the method is not const.
  if (season_index != mGuildBoss2SeasonIndex) {
    mGuildBoss2SeasonIndex = season_index;
    mGuildBoss2StateDataList.reset();
    return nullptr;
  }
  for (const CS_GuildBoss2BossStateData& state : *mGuildBoss2StateDataList) {
    // The pointer leads into the held list and is good only until the next update or a query for
    // another season.
    if (state.raid_idn == raid_idn) return &state;
  }
  return nullptr;
}

bool PlayerGuildData::IsGuildBossKill(int32_t raid_idn) const {
  // Without a kill list no boss counts as killed.
  return mGuildBoss2KillList && std::find(mGuildBoss2KillList->begin(), mGuildBoss2KillList->end(),
                                          raid_idn) != mGuildBoss2KillList->end();
}

// ---- crack boss

void PlayerGuildData::UpdateGuildCrackBossRaid(
    eGuildCrackBossRaidInfoFlag flags, const std::optional<CS_GuildCrackBossConfig>& config,
    const std::optional<std::vector<CS_GuildCrackBossRaidInfo>>& value_list) {
  mCrackBossInfoFlags = flags;
  const bool reset = HasAnyFlag(flags, eGuildCrackBossRaidInfoFlag::ConfigReset);
  // A reset must go through even without a config: it then clears the held one and passes the
  // reset on to PlayerRaidData. With neither, the held config stays.
  if (config || reset) {
    mCrackBossConfig = config;
    PlayerRaidData::Instance().UpdateRaidConfig(eRAID_CONTENT_TYPE::GuildCrackBoss, config, reset);
  }
  // The raid infos are independent of the config and the reset: they change only when a list is
  // sent.
  if (value_list) mCrackBossInfoList = *value_list;
}

void PlayerGuildData::UpdateGuildCrackBossState(
    int32_t raid_idn, const std::optional<CS_GuildCrackBossRaidState>& state) {
  if (!state) return;
  for (CS_GuildCrackBossRaidInfo& info : mCrackBossInfoList) {
    // The first info for the raid is updated and the loop ends. A raid that is not in the list is
    // ignored.
    if (info.raid_idn == raid_idn) return info.UpdateState(*state);
  }
}

const CS_GuildCrackBossRaidInfo* PlayerGuildData::FindCrackBossInfo(int32_t raid_idn) const {
  for (const CS_GuildCrackBossRaidInfo& info : mCrackBossInfoList) {
    if (info.raid_idn == raid_idn) return &info;
  }
  return nullptr;
}

CS_GuildCrackBossRaidInfo* PlayerGuildData::FindCrackBossInfo(int32_t raid_idn) {
  // as_const picks the const overload; without it this method would call itself without end.
  // Taking const away again is allowed, since the object is not const here.
  return const_cast<CS_GuildCrackBossRaidInfo*>(std::as_const(*this).FindCrackBossInfo(raid_idn));
}

std::vector<int32_t> PlayerGuildData::GetCrackBossRaidIDNs() const {
  std::vector<int32_t> idns;
  for (const CS_GuildCrackBossRaidInfo& info : mCrackBossInfoList) idns.push_back(info.raid_idn);
  return idns;
}

const CS_GuildCrackBossRaidConfig* PlayerGuildData::FindCrackBossConfig(int32_t raid_idn) const {
  // Null covers three cases alike: no config, a config without a raid list, and a raid that is not
  // in it.
  if (!mCrackBossConfig || !mCrackBossConfig->raid_config_list) return nullptr;
  for (const CS_GuildCrackBossRaidConfig& config : *mCrackBossConfig->raid_config_list) {
    if (config.raid_idn == raid_idn) return &config;
  }
  return nullptr;
}

bool PlayerGuildData::CheckCrackBossEnter(int32_t raid_idn, int32_t& daily_max_count,
                                          int32_t& daily_count,
                                          std::optional<CS_RewardData>& req_item) const {
  // The outputs are set before the first way out, so an unknown raid leaves zero counts and no
  // item rather than the caller's old values.
  daily_max_count = 0;
  daily_count = 0;
  req_item.reset();
  const CS_GuildCrackBossRaidConfig* config = FindCrackBossConfig(raid_idn);
  if (config == nullptr) return false;
  const PlayerData& player = PlayerData::Instance();
  daily_max_count = config->daily_free_enter_count;
  // With 3 free entries and a call that returns 3, the count is 2, which is below 3, so the entry
  // is free.
  daily_count =
      player.GetDailyCountCheckCount(config->daily_count_check_type, TolvTime::REAL_TIME()) - 1;
  if (config->daily_free_enter_count > 0 && daily_count < config->daily_free_enter_count)
    return true;
  // Now the count runs from the end of the free entries. With 3 free and a call that returned 5,
  // it is 4, then 1, and the item for step 2 is looked up. False therefore means that the entry is
  // not free; req_item tells what it takes, if an item was found.
  daily_count -= config->daily_free_enter_count;
  req_item = player.FindRequireItem(config->require_items, daily_count + 1);
  return false;
}

PlayerGuildData::RGCB_RankContainer* PlayerGuildData::FindRGCBRanking(eGameRankingType rank_type,
                                                                      int32_t raid_idn) {
  for (RGCB_RankContainer& container : RGCBRankContainerList) {
    // Rank type and raid form the key together; neither is enough alone.
    if (container.rank_type == rank_type && container.raid_idn == raid_idn) return &container;
  }
  return nullptr;
}

// ---- guild boss 2 battle start

void PlayerGuildData::StartBattleGuildBoss2Raid(
    int32_t raid_idn, uint8_t deck_idx, eREWARD_TYPE req_item_type,
    const std::optional<CS_SupportSelectData>& supporter) {
  // Input stays locked until the answer arrives or the send fails; each of the two paths releases
  // it once.
  PlayerUiPort::Get().LockInput();
  C2G_GuildBossRaid2BattleStart request;
  request.raid_idn = raid_idn;
  request.selected_deck_idx = deck_idx;
  request.req_item_type = req_item_type;
  request.support_select = supporter;
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GuildBossRaid2BattleStart, G2C_GuildBossRaid2BattleStartAck>(
          request, [](const G2C_GuildBossRaid2BattleStartAck& ack) {
            // The lambda has no captures, so it reaches the object through Instance() and takes
            // the battle's data from the answer alone.
            PlayerGuildData& guild = Instance();
            PlayerUiPort::Get().UnlockInput();
            if (ack.result != eGuildResult::Success) {
              guild.ShowError(ack.result, eGuildUserType::None);
              // A player who is no longer in the guild is also taken to the main page; other
              // refusals leave the current page open.
              if (ack.result == eGuildResult::IsNotMember)
                PlayerUiPort::Get().LoadPage("PAGE_Main", {});
              return;
            }
            // Only a granted start clears the alarm bit for this boss; after a refusal it stays.
            guild.GuildHasFlag =
                static_cast<eGuildHasFlag>(static_cast<int32_t>(guild.GuildHasFlag) &
                                           ~static_cast<int32_t>(eGuildHasFlag::HasGuildBossRaid2));
            // Set before the battle is built.
            PlayerBattles::SetReturnPage("PAGE_RaidLobby");
            // Without a battle built the battle page would open empty.
            if (!PlayerBattles::SetupBattleStackDamageRaid(
                    ack.raid_idn, ack.season_index, ack.battle_key, ack.self_deck_idx,
                    ack.play_timeout, ack.battle_flags, ack.monster_list, ack.supprot_card,
                    ack.buff_list, ack.boss_hp, ack.boss_hp_max, ack.random_seed)) {
              return;
            }
            PlayerUiPort::Get().LoadPage("PAGE_Battle", {});
          });
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

// ---- crack-boss entry

namespace {

const char* CrackBossEnterToast(eGuildCrackBossEnterResult result) {
  switch (result) {
    case eGuildCrackBossEnterResult::Maintenance:
      return "PAGE_RaidLobby_Maintenance";
    case eGuildCrackBossEnterResult::SupportNotFound:
      return "PAGE_Support_SupportNotFound";
    case eGuildCrackBossEnterResult::GuildFriendNotFound:
      return "PAGE_Support_GuildFriendNotFound";
    case eGuildCrackBossEnterResult::NotFoundGuild:
      return "RAID_ROOM_ERROR_NotFoundGuild";
    case eGuildCrackBossEnterResult::ExpiredRaid:
    case eGuildCrackBossEnterResult::BossDefeat:
      return "RAID_ROOM_ERROR_ExpiredRaid";
    case eGuildCrackBossEnterResult::JoinTimeLimit:
      return "PAGE_RaidLobby_CannotGuildCrackBossJoinDate";
    default:
      // Results without a text of their own give null, and the caller then closes the popup
      // without a toast.
      return nullptr;
  }
}

void Toast(const char* key) {
  PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(key));
}

// The code given to CloseProgressPopup comes back as button_id in GuildCrackBossClosed. This one
// means that nothing more is to happen, 0 leads to the battle, and other codes are shown as a
// failure.
constexpr int kClosedQuietly = -1;
constexpr int kBattleConnectFail =
    static_cast<int>(PlayerRaidData::eRAID_FAIL_CLIENT_REASON::BATTLE_CONNECT_FAIL);

}  // namespace

void PlayerGuildData::StartGuildCrackBoss(int32_t raid_idn, uint8_t deck_idx,
                                          eREWARD_TYPE req_item_type,
                                          const std::optional<CS_SupportSelectData>& supporter) {
  // The entry runs through several callbacks that reach this object through Instance(), so the
  // choices are kept in members. The order is: popup opened, enter info, raid connection, battle
  // enter, popup closed. The support card is cleared so that one from an earlier attempt cannot
  // get into this battle.
  mGuildCrackBossProgressPopup = false;
  mGuildCrackBossRaidIDN = raid_idn;
  mGuildCrackBossDeckIdx = deck_idx;
  mGuildCrackBossEnterReqItemType = req_item_type;
  mGuildCrackBossSupporter = supporter;
  mGuildCrackBossSupportCard.reset();
  PlayerContentUiPort::Get().OpenProgressPopup(
      [] {
        PlayerGuildData& guild = Instance();
        // True from the opening of the popup until GuildCrackBossClosed. The answer handlers look
        // at it so that they do not draw in or close a popup that is gone.
        guild.mGuildCrackBossProgressPopup = true;
        PlayerContentUiPort::Get().ShowProgress(
            GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_EnterProgress"), 0.0f, 0.3f,
            2.0f);
        PlayerUiPort::Get().LockInput();
        C2G_GuildCrackBossEnterInfoGet request;
        request.raid_idn = guild.mGuildCrackBossRaidIDN;
        request.selected_deck_idx = guild.mGuildCrackBossDeckIdx;
        request.req_item_type = guild.mGuildCrackBossEnterReqItemType;
        request.support_select = guild.mGuildCrackBossSupporter;
        const bool sent = PlayerNetwork::SendAwaited<C2G_GuildCrackBossEnterInfoGet,
                                                     G2C_GuildCrackBossEnterInfoGetAck>(
            request, [](const G2C_GuildCrackBossEnterInfoGetAck& ack) {
              Instance().GuildCrackBossEnterInfoGetAckHandler(ack);
            });
        // No answer will come, so the lock is released here, and the close code makes
        // GuildCrackBossClosed report the failure.
        if (!sent) {
          PlayerUiPort::Get().UnlockInput();
          PlayerContentUiPort::Get().CloseProgressPopup(kBattleConnectFail, 0.0f);
        }
      },
      [](int button_id) { Instance().GuildCrackBossClosed(button_id); });
}

void PlayerGuildData::GuildCrackBossEnterInfoGetAckHandler(
    const G2C_GuildCrackBossEnterInfoGetAck& ack) {
  PlayerUiPort::Get().UnlockInput();
  PlayerContentUiPort& ui = PlayerContentUiPort::Get();
  if (ack.result != eGuildCrackBossEnterResult::Success) {
    // Closed quietly, because the reason follows as a toast of its own; another code would add the
    // general failure text.
    if (mGuildCrackBossProgressPopup) ui.CloseProgressPopup(kClosedQuietly, 0.0f);
    if (const char* key = CrackBossEnterToast(ack.result)) Toast(key);
    return;
  }
  // An answer without a connection cannot lead to the battle: it fails as a connection would.
  if (!ack.connection_info) {
    if (mGuildCrackBossProgressPopup) ui.CloseProgressPopup(kBattleConnectFail, 0.0f);
    return;
  }
  // The second stage goes on from 0.3, the value the first one was given as its end.
  if (mGuildCrackBossProgressPopup) {
    ui.ShowProgress(GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_Enter"), 0.3f, 0.7f,
                    2.0f);
  }
  // Card and key are stored before connecting, because GuildCrackBossConnected and the battle
  // enter handler read them from the members.
  mGuildCrackBossSupportCard = ack.support_card;
  mGuildCrackBossRaidKey = ack.connection_info->raid_key;
  PlayerRaidData::Instance().DoRaidBattleConnect(
      *ack.connection_info, [](bool is_success, int32_t error_code) {
        Instance().GuildCrackBossConnected(is_success, error_code);
      });
}

void PlayerGuildData::GuildCrackBossConnected(bool is_success, int32_t error_code) {
  PlayerContentUiPort& ui = PlayerContentUiPort::Get();
  if (!is_success) {
    // The connection's error code becomes the close code, and GuildCrackBossClosed shows it in its
    // toast. It must therefore differ from 0, which opens the battle page there, and from -1,
    // which shows nothing.
    ui.CloseProgressPopup(error_code, 0.0f);
    return;
  }
  // From here on the page's own progress notification is off. The failing paths after this point
  // have to turn it back on, as the failed send below and GuildCrackBossAbandon do.
  ui.DisableUEventProgressNotification();
  PlayerUiPort::Get().LockInput();
  const PlayerData& player = PlayerData::Instance();
  C2CS_RaidGuildCrackBossBattleEnter request;
  request.raid_key = mGuildCrackBossRaidKey;
  request.nickname = player.AccountNickName();
  request.level = static_cast<int16_t>(player.AccountLevel());
  request.key_card_idn = player.AccountKeyCardIDN;
  request.gameserver_guid = PlayerRaidData::Instance().GameServerGUID();
  const bool sent = PlayerContentNetwork::SendRaidAwaited<C2CS_RaidGuildCrackBossBattleEnter,
                                                          CS2C_RaidGuildCrackBossBattleEnterAck>(
      request, [](const CS2C_RaidGuildCrackBossBattleEnterAck& ack) {
        Instance().GuildCrackBossBattleEnterAckHandler(ack);
      });
  // The connection already stands at this point, so more has to be undone than in the earlier
  // steps: input, raid connection, notification and popup.
  if (!sent) {
    PlayerUiPort::Get().UnlockInput();
    PlayerNetworkPort::Get().DisconnectRaid();
    ui.RevertUEventProgressNotifySetByCurrentPage();
    ui.CloseProgressPopup(kBattleConnectFail, 0.0f);
  }
}

void PlayerGuildData::GuildCrackBossAbandon(const char* toast, bool close_connection) {
  // The shared way out once the battle enter answer has come. The toast names the reason, so the
  // popup is closed with the quiet code.
  Toast(toast);
  PlayerContentUiPort& ui = PlayerContentUiPort::Get();
  ui.CloseProgressPopup(kClosedQuietly, 0.0f);
  if (close_connection) PlayerNetworkPort::Get().DisconnectRaid();
  ui.RevertUEventProgressNotifySetByCurrentPage();
}

void PlayerGuildData::GuildCrackBossBattleEnterAckHandler(
    const CS2C_RaidGuildCrackBossBattleEnterAck& ack) {
  PlayerUiPort::Get().UnlockInput();
  // A battle that is already over ends the entry without a disconnect from here; the failed setup
  // below does ask for one.
  if (ack.is_finished)
    return GuildCrackBossAbandon("PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished", false);
  // The battle takes a list of supports, here with one card or none.
  std::vector<CS_SupportCardData> supports;
  if (mGuildCrackBossSupportCard) supports.push_back(*mGuildCrackBossSupportCard);
  if (!PlayerBattles::SetupBattleRaidGuildCrackBoss(
          ack.raid_key, ack.raid_idn, mGuildCrackBossDeckIdx, supports, ack.battle_info_data,
          ack.battle_data, ack.ignore_enemy_skill_list)) {
    return GuildCrackBossAbandon("PAGE_RaidLobby_GuildCrackBoss_Invalid", true);
  }
  // The packet is not sent here but handed to PlayerBattles. It repeats the choices stored at the
  // start, so they must not change before this step.
  C2G_GuildCrackBossPrepare prepare;
  prepare.raid_idn = mGuildCrackBossRaidIDN;
  prepare.selected_deck_idx = mGuildCrackBossDeckIdx;
  prepare.req_item_type = mGuildCrackBossEnterReqItemType;
  prepare.support_select = mGuildCrackBossSupporter;
  PlayerBattles::SetRaidBattleEnterPacket(prepare);
  // Code 0 is what makes GuildCrackBossClosed load the battle page, so this close is the step that
  // leads into the battle. It comes last, after the battle and its packet are set.
  if (mGuildCrackBossProgressPopup) PlayerContentUiPort::Get().CloseProgressPopup(0, 1.0f);
}

void PlayerGuildData::GuildCrackBossClosed(int button_id) {
  // Cleared before the code is looked at, so the flag is down on each way out.
  mGuildCrackBossProgressPopup = false;
  if (button_id == kClosedQuietly) return;
  if (button_id == 0) {
    PlayerBattles::SetReturnPage("PAGE_RaidLobby");
    PlayerUiPort::Get().LoadPage("PAGE_Battle", {});
    return;
  }
  // Any other code is a failure and is put behind the text: 7 gives the text followed by "(7)".
  PlayerUiPort::Get().ShowToast(KVL::Format(
      "{0}({1})", GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_EnterFailedAlarm"),
      button_id));
}
