// Network's handlers of the messages that belong to no single screen: coupons and support,
// tracking and review pushes, reward pushes, rank rewards, skill groups, content statistics and
// the drop guide, the play-time notice, web pre-downloads and the fast update of texts.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "data/LocalizeManager.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/dispatch/PlatformPort.h"
#include "net/messages/Messages.h"
#include "player/PlayerData.h"
#include "player/PlayerDropGuideData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerHallOfFameData.h"

namespace {

// Gives the optional delta as a pointer into the packet itself, or null when the message carried
// none. The pointer is valid only while the packet lives, so pass it straight to the call that
// applies it and don't keep it.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}

void G2C_RuneCompositionAckHandler(G2C_RuneCompositionAck& p) {
  PlayerDungeonData::Instance().Apply(p);
  PlayerEquipData::Instance().UpdateEquipmentX(p.reward_equipment.equipment_idn,
                                               p.reward_equipment.update_count);
}

void G2C_BattleContinueAckHandler(G2C_BattleContinueAck& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

// The reward delta and the daily counts are applied whatever the notify type; only the drop queue
// depends on it. The type says what the push was for, not whether it changes the player.
void G2C_RewardApplyNotifyHandler(G2C_RewardApplyNotify& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  if (p.notify_type == eRewardApplyNotifyType::GuildCrackBossHitDrop && p.real_reward_list) {
    // The battle screen shows each drop of the hit.
    for (const CS_RewardData& reward : *p.real_reward_list) {
      // Appended behind the drops of earlier pushes, in list order. Nothing here empties the
      // queue.
      BattleData::Instance().GuildCrackBossBattleHitDropQueue.push_back(reward);
    }
  }
  PlayerData::Instance().UpdateDailyCountCheckData(p.update_daily_check_count);
}

void G2C_RankRewardGetAckHandler(G2C_RankRewardGetAck& p) {
  PlayerData::Instance().UpdateRankRewardCache(p.is_reset, p.get_type, p.rank_reward_idn,
                                               p.reward_data);
}

void G2C_SkillGroupListGetAckHandler(G2C_SkillGroupListGetAck& p) {
  // A missing list is passed on as an empty one, so the group is still updated, with no skills,
  // rather than left as it was.
  PlayerData::Instance().UpdateSkillGroup(p.skill_group_idn,
                                          p.skill_idn_list.value_or(std::vector<int32_t>{}));
}

void G2C_ContentStatsGetAckHandler(G2C_ContentStatsInfoGetAck& p) {
  PlayerHallOfFameData::Instance().Apply(p);
}

void G2C_DropGuideInfoGetAckHandler(G2C_DropGuideInfoGetAck& p) {
  PlayerDropGuideData::Instance().UpdateDropGuideData(p);
}

// Works in two steps: decide from the alarm data whether a notice is due, then swap it for the one
// queued on the menu bar. The account keeps the queued notice's id between messages, because
// removing a notice needs that id.
void G2C_AddictionProtectNextAlarmAckHandler(G2C_AddictionProtectNextAlarmAck& p) {
  PlayerData& account = PlayerData::Instance();
  // Read once and used both for the online time and for the notice's moment, so the seconds left
  // are counted from the same instant they are added to.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::optional<NetworkShellPort::GlobalNotifyData> notice;
  if (const auto& alarm = p.alarm_data) {
    const int64_t online = account.mAddictionUpdateData().GetOnlineTimeSecond(now);
    // A notice whose moment has passed is made again only when it repeats.
    if (online < alarm->alarm_second || alarm->repeat_second >= 1) {
      NetworkShellPort::GlobalNotifyData made;
      made.notify_type = 1;
      made.idx_value = alarm->idx;
      made.message = alarm->alaram_text;
      made.icon_id = KVL::Format("icon_addiction_{0}", alarm->step);
      made.show_time = alarm->keep_second;
      made.repeat_time = static_cast<float>(alarm->repeat_second);
      made.repeat_count = alarm->repeat_count;
      // With 100 s online, an alarm at 400 s is shown 300 s from now. An alarm at 50 s has passed,
      // so with a repeat of 60 s it is shown 60 s from now; with a repeat of 0 the condition above
      // has already ruled it out.
      made.notify_time = online < alarm->alarm_second
                             ? now.AddSeconds(static_cast<double>(alarm->alarm_second - online))
                             : now.AddSeconds(alarm->repeat_second);
      notice = made;
    }
  }
  NetworkShellPort& shell = NetworkShellPort::Get();
  // Without a menu bar the message is dropped, not held for later: no notice is added or removed,
  // and the stored id stays as it was.
  if (!shell.HasMenuBar()) return;
  // Removal comes before the add, since the next line overwrites the only record of the old id. A
  // message that neither resets nor brings a due notice leaves the queued one standing; a reset
  // without a due notice only removes.
  if (notice || p.is_reset) shell.RemoveGlobalNotify(account.AddictionAlarmGlobalNotifyID);
  if (notice) account.AddictionAlarmGlobalNotifyID = shell.AddGlobalNotify(*notice);
}

bool IsWebAddress(std::string_view address) {
  const auto starts = [&](std::string_view scheme) {
    return address.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), address.begin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return starts("http://") || starts("https://");
}

// Flattens the nested lists into one map from address to save path, which the shell gets in a
// single call. The map is handed over even when it is empty, for example when every address was
// refused.
void G2C_PreDownloadWebNotifyHandler(G2C_PreDownloadWebNotify& p) {
  std::map<std::string, std::string> downloads;
  for (const CS_PreDownloadWebURL& web : p.url_list) {
    // A type outside these two does not stop the push: its files are still queued, just without a
    // folder name of their own.
    const char* folder = web.web_type == ePreDownloadWebType::IAPackage ? "iappackage"
                         : web.web_type == ePreDownloadWebType::UEvent  ? "uevent"
                                                                        : "";
    for (const CS_PreDownloadURLList& list : web.url_list) {
      for (const std::string& name : list.name_list) {
        std::string address = name;
        if (name.rfind("http", 0) != 0) {
          address = KVL::Format(list.location.rfind('/', 0) == 0 ? "{0}{1}{2}" : "{0}/{1}{2}",
                                p.base_url, list.location, name);
        }
        // Server addresses are fetched over the web only; no file, custom or local scheme.
        if (!IsWebAddress(address)) {
          KVL::Log::WriteWarning("G2C_PreDownloadWebNotify: {0} is no http or https address",
                                 address);
          // Skips this name only; the rest of the push is still collected.
          continue;
        }
        // A later entry of the same address wins; the file's folder is checked where it is written.
        downloads[address] = GlobalData::WebImageSavePath(folder, address);
      }
    }
  }
  NetworkShellPort::Get().PreDownloadWebData(downloads);
}

// The texts are replaced even when there is no LocalizeManager. The refresh comes after the whole
// loop, so whatever it redraws sees all the new texts and not a mix.
void G2C_LocalizeStringFastUpdateNotifyHandler(G2C_LocalizeStringFastUpdateNotify& p) {
  LocalizeManager* localize = LocalizeManager::Instance();
  if (localize) localize->HasFastUpdated = true;
  for (const _P_LocalizeStringFastUpdateNotifyData& update : p.update_list) {
    KVL::ClientStringData::Instance().UpdateLocalizeString(update.key, update.string_list);
  }
  if (localize) localize->OnRefresh();
}

void G2C_AdjustTrackNotifyHandler(G2C_AdjustTrackNotify& p) {
  // A map, so a repeated key keeps its last value and the parameters reach the platform ordered by
  // key, not in the order the server sent them.
  std::map<std::string, std::string> parameters;
  if (p.callback_param_list) {
    for (const _P_AdjustParamData& pair : *p.callback_param_list) parameters[pair.key] = pair.value;
  }
  switch (p.track_type) {
    case eAdjustTrackType::Event:
      PlatformPort::Get().AdjustSendEvent(p.event_token, parameters);
      break;
    case eAdjustTrackType::Revenue:
      // A revenue push without payment data sends nothing, as there is no price or currency to
      // report. Track types other than these two are ignored as well.
      if (p.payment_data) {
        PlatformPort::Get().AdjustSendRevenue(p.event_token, p.payment_data->price,
                                              p.payment_data->currency, parameters);
      }
      break;
    default:
      break;
  }
}

void G2C_AppRateUSNotifyHandler(G2C_AppRateUSNotify&) {
  PlatformPort::Get().AppReviewOpen(false);
}

// The condition of the leaderboard row below: where it is false the score is not reported and
// listeners do not hear the message.
bool GooglePlaySupported(const G2C_GoogleLeaderBoardNotify&) {
  return GlobalData::g_IsGooglePlaySupport();
}

void G2C_GoogleLeaderBoardNotifyHandler(G2C_GoogleLeaderBoardNotify& p) {
  PlatformPort::Get().ReportLeaderboardScore(p.leaderboard_id, p.score);
}

}  // namespace

void Network::RegisterAccountWideHandlers(GameServer& game) {
  constexpr HandlerForward kNever = HandlerForward::Never;
  // An empty row changes no model; the message just goes on to the listeners, who do all the work.
  AddRowHandler<G2C_CouponInputAck>(game, {});
  AddRowHandler<G2C_CustomerSupportAck>(game, {});
  AddRowHandler<G2C_RuneCompositionAck>(game, {.update = G2C_RuneCompositionAckHandler});
  AddRowHandler<G2C_BattleContinueAck>(game, {.update = G2C_BattleContinueAckHandler});
  AddRowHandler<G2C_RewardApplyNotify>(game, {.update = G2C_RewardApplyNotifyHandler});
  AddRowHandler<G2C_RankRewardGetAck>(game, {.update = G2C_RankRewardGetAckHandler});
  AddRowHandler<G2C_SkillGroupListGetAck>(game, {.update = G2C_SkillGroupListGetAckHandler});
  AddRowHandler<G2C_ContentStatsInfoGetAck>(game, {.update = G2C_ContentStatsGetAckHandler});
  AddRowHandler<G2C_DropGuideInfoGetAck>(game, {.update = G2C_DropGuideInfoGetAckHandler});
  // Never forwarded, although it is an answer: a request for it must be sent without a listener,
  // because the listener form is refused for such answers.
  AddRowHandler<G2C_AddictionProtectNextAlarmAck>(
      game, {.update = G2C_AddictionProtectNextAlarmAckHandler, .forward = kNever});
  AddRowHandler<G2C_PreDownloadWebNotify>(
      game, {.update = G2C_PreDownloadWebNotifyHandler, .forward = kNever});
  AddRowHandler<G2C_LocalizeStringFastUpdateNotify>(
      game, {.update = G2C_LocalizeStringFastUpdateNotifyHandler, .forward = kNever});
  AddRowHandler<G2C_AdjustTrackNotify>(game,
                                       {.update = G2C_AdjustTrackNotifyHandler, .forward = kNever});
  AddRowHandler<G2C_AppRateUSNotify>(game,
                                     {.update = G2C_AppRateUSNotifyHandler, .forward = kNever});
  AddRowHandler<G2C_GoogleLeaderBoardNotify>(
      game, {.update = G2C_GoogleLeaderBoardNotifyHandler, .when = GooglePlaySupported});
  // These three are received and dropped. The rows must stay, since Load fails on a message id
  // that has no handler.
  AddRowHandler<G2C_MetapsTrackingNotify>(game, {.forward = kNever});
  AddRowHandler<G2C_PartytrackTrackingNotify>(game, {.forward = kNever});
  AddRowHandler<G2C_MobitrackTrackNotify>(game, {.forward = kNever});
}
