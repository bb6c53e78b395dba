// Network's handlers of the login sequence and of the account: registration, the world lists,
// the login answers, the table and clock pushes, the periodic state refresh and the account
// answers. Each applies the message to the player models, then forwards it to
// the listeners, except the table chunks and the clock answer, which no listener hears.
#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/ConfigManager.h"
#include "engine/ui/YarrowText.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/PlatformPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"
#include "net/messages/LoginServerMessages.h"
#include "net/messages/PlatformMessages.h"
#include "net/messages/Records.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPostData.h"
#include "player/PlayerShopData.h"
#include "player/SaveData.h"

namespace {

PlayerData& Player() {
  return PlayerData::Instance();
}
PlatformPort& Platform() {
  return PlatformPort::Get();
}
NetworkHandler& Listeners() {
  return NetworkHandler::Instance();
}

// Tells whether the flag word carries the bit. Both arguments deduce one type E, so a word can
// only be tested with a bit of its own enum. With word 6 and bit 2 the masked value is 2, so the
// answer is true; with word 4 and bit 2 it is 0, so false.
template <class E>
bool Has(E word, E bit) {
  return (static_cast<int64_t>(word) & static_cast<int64_t>(bit)) != 0;
}

// The chat manager, unless the packet tester runs without one.
ChattingManager* Chat(bool forPacketTest) {
  return forPacketTest ? nullptr : ChattingManager::Instance();
}

}  // namespace

// ---- Registration.

template <class PT>
void Network::AddGameHandler(GameServer& server, void (Network::*handler)(GameServer&, PT&),
                             Forwarding forwarding) {
  // PT is deduced from the handler's second parameter, so the method's signature alone picks the
  // message id it is registered for.
  const int16_t id = PT::kvlPacketAttribute.GetPacketIdRaw();
  // A refused id leaves before anything is stored: it gets neither a handler nor the
  // never-forwarded mark below.
  if (!RegistersHandler(MessageDirection::G2C, id)) return;
  if (forwarding == Forwarding::Always) {
    // The stored callback holds this Network by pointer, so the Network has to outlive the
    // server's use of it.
    server.AddHandler<PT>(
        [this, handler](GameServer& s, PT& packet) { (this->*handler)(s, packet); });
    return;
  }
  // No listener hears it, and no answer is left waiting for it.
  server.AddHandler<PT>([this, handler](GameServer& s, PT& packet) {
    // The indicator goes off before the handler runs, so a handler that throws, as the table one
    // does on a bad chunk, still leaves it hidden.
    NetworkShellPort::Get().ShowIndicator(false);
    (this->*handler)(s, packet);
  });
  // The message id serves as the index here, so it must not be negative: the cast would turn -1
  // into a huge index.
  mPendingNeverForwarded[static_cast<size_t>(id)] = true;
}

void Network::RegisterHandlers(LoginServer& login, GameServer& game) {
  // The login server's counterpart of AddGameHandler: same id lookup and same filter, but with no
  // forwarding choice and no never-forwarded mark.
  const auto login_ = [&]<class PT>(void (Network::*handler)(LoginServer&, PT&)) {
    if (!RegistersHandler(MessageDirection::L2C, PT::kvlPacketAttribute.GetPacketIdRaw())) return;
    login.AddHandler<PT>(
        [this, handler](LoginServer& s, PT& packet) { (this->*handler)(s, packet); });
  };
  login_(&Network::L2C_TestAckHanlder);
  login_(&Network::L2C_LoginV2AckHandler);
  login_(&Network::L2C_GetServerListAckHandler);

  AddGameHandler(game, &Network::G2C_AccountLoginAckHandler);
  AddGameHandler(game, &Network::G2C_AccountLogin2AckHandler);
  AddGameHandler(game, &Network::G2C_AccountLoginPostNotifyHandler);
  AddGameHandler(game, &Network::G2C_AccountFastLoginAckHandler);
  // Never fits this entry and the clock answer below because their handlers hand the message to
  // its owner and return without calling Listeners(). A handler that does forward must not be
  // registered this way.
  AddGameHandler(game, &Network::G2C_TBLDataUpdateNotifyHandler, Forwarding::Never);
  AddGameHandler(game, &Network::G2C_TimeSyncAckHandler, Forwarding::Never);
  AddGameHandler(game, &Network::G2C_CheckUpdateDataAckHandler);
  AddGameHandler(game, &Network::G2C_NicknameCreateAckHandler);
  AddGameHandler(game, &Network::G2C_ForcedDialogueCompleteStepAckHandler);
  AddGameHandler(game, &Network::G2C_ForceDialogueCustomSettingHandler);
  AddGameHandler(game, &Network::G2C_AccountMigrationAckHandler);
  AddGameHandler(game, &Network::G2C_AccountPlatformConnectAckHandler);
  AddGameHandler(game, &Network::G2C_CustomerServiceConfigGetAckHandler);
  AddGameHandler(game, &Network::G2C_AddictionCheckAckHandler);
  AddGameHandler(game, &Network::G2C_AccountWithdrawalAckHandler);
  RegisterShopHandlers(game);
  RegisterCardHandlers(game);
  RegisterAccountWideHandlers(game);
  RegisterItemHandlers(game);
  RegisterEventHandlers(game);
  RegisterGuildHandlers(game);
  RegisterTowerHandlers(game);
  RegisterDungeonHandlers(game);
  RegisterDuelHandlers(game);
  RegisterArenaHandlers(game);
  RegisterFriendHandlers(game);
  RegisterRaidHandlers(game);
  RegisterForwarders(login, game);
}

// ---- The world lists.

void Network::L2C_TestAckHanlder(LoginServer&, L2C_TestAck&) {}

void Network::L2C_LoginV2AckHandler(LoginServer&, L2C_LoginV2Ack& packet) {
  // A fast login goes back to the world it came from; the list stays as it was.
  if (!packet.fast_login_data)
    Platform().UpdateWorldList(packet.refresh_timeout, packet.loginv2_list);
  // Runs for a fast login too. For an ordinary login the world list is already updated when the
  // listeners hear of it.
  Listeners().Received_L2C_Packet(packet);
}

// Takes the list over unconditionally, unlike the login answer above, which may leave it alone.
void Network::L2C_GetServerListAckHandler(LoginServer&, L2C_GetServerListAck& packet) {
  Platform().UpdateWorldList(packet.refresh_timeout, packet.loginv2_list);
  Listeners().Received_L2C_Packet(packet);
}

// ---- The login answers.

void Network::G2C_AccountLoginAckHandler(GameServer&, G2C_AccountLoginAck& packet) {
  // The clock comes first, so that the model setup and the listeners below already read the time
  // this answer brought.
  TolvTime::set_SERVER_TIME(packet.server_time);
  // The flag tests below ask the player model and not the packet, so the model has to be filled
  // before them.
  PlayerDataBaseManager::SetupFromLogin(packet);
  // The server decides per account whether grouped labels shrink to one common scale.
  YarrowText::g_shrink_scale_adjust =
      Player().HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::UILabelScaleAdjust);
  Platform().NativeSetupFromLogin();
  if (ChattingManager* chat = Chat(mForPacketTest)) chat->SetupFromLogin(packet);
  // The title page's listeners run with the models filled.
  Listeners().Received_G2C_Packet(packet);

  // Cleared on each login before the flag is looked at, so an existing account that signs in after
  // a new one does not inherit the mark.
  Platform().SetNewUserForAdjust(false);
  if (Player().HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::IsNew)) {
    Platform().SetNewUserForAdjust(true);
    Platform().TrackingEvent(
        "r8tnvd", {{"event", "sign_up"}, {"user_id", std::to_string(Player().AccountPlayerIdx())}});
  }
  // Tables that a pending patch replaces are checked after it.
  if (Platform().HasPatch()) return;
  // Reports the version of each registered table to the server; with one table TBL_Card at version
  // 12 the list holds that single pair. When the manager has no version list, an empty one is
  // sent.
  C2G_TBLCheck check;
  check.tbl_version_list = ConfigManager::Instance().GetTBLVersionList().value_or(
      std::vector<CS_TBLClientVersionData>{});
  SendPacket(std::move(check));
}

// A further part of the login data. It touches neither the clock nor the sign-up tracking nor the
// table check, which belong to the first answer.
void Network::G2C_AccountLogin2AckHandler(GameServer&, G2C_AccountLogin2Ack& packet) {
  PlayerDataBaseManager::SetupFromLogin2(packet);
  Listeners().Received_G2C_Packet(packet);
}

void Network::G2C_AccountLoginPostNotifyHandler(GameServer& server,
                                                G2C_AccountLoginPostNotify& packet) {
  PlayerDataBaseManager::SetupFromLoginPost(packet);
  if (ChattingManager* chat = Chat(mForPacketTest)) chat->SetupFromLoginPost(packet);
  // The icon alarms are refreshed after the models and the chat have taken the new data and before
  // the listeners run.
  NetworkShellPort::Get().IconAlarmAllUpdate();
  Listeners().Received_G2C_Packet(packet);
  // Requests held back while the client could not send go out only now, when models and listeners
  // are done. The clock request follows them, so the server sees the held ones in their order and
  // then the time sync.
  server.ProcessSendWaitPackets();
  TolvTime::TimeSync_DO();
}

// Resumes a session after a lost connection. SetupFromFastLogin gets no packet, so before the
// listeners run only the clock and the chat read this answer. From the alarm update on, the steps
// match the post-login notice.
void Network::G2C_AccountFastLoginAckHandler(GameServer& server, G2C_AccountFastLoginAck& packet) {
  TolvTime::set_SERVER_TIME(packet.server_time);
  PlayerDataBaseManager::SetupFromFastLogin();
  if (ChattingManager* chat = Chat(mForPacketTest)) chat->SetupFromFastLogin(packet);
  NetworkShellPort::Get().IconAlarmAllUpdate();
  Listeners().Received_G2C_Packet(packet);
  server.ProcessSendWaitPackets();
  TolvTime::TimeSync_DO();
}

// Passes on one chunk of a server table. A table announced with a total count of 3 stays pending
// in the manager after its first chunk.
void Network::G2C_TBLDataUpdateNotifyHandler(GameServer&, G2C_TBLDataUpdateNotify& packet) {
  // A chunk that is no Base64 throws: the connection ends with PacketHandleError.
  ConfigManager::Instance().ReloadTBLData(&packet.tbl_data, packet.total_count,
                                          packet.is_endoflist);
}

// The answer also sets the interval between syncs. The manager adds the measured network latency
// to the server's time, so the clock ends up slightly ahead of the value in the packet.
void Network::G2C_TimeSyncAckHandler(GameServer&, G2C_TimeSyncAck& packet) {
  TolvTime::TimeSync_Received(packet.server_time, packet.interval);
}

// ---- The periodic state refresh.

void Network::G2C_CheckUpdateDataAckHandler(GameServer&, G2C_CheckUpdateDataAck& p) {
  // Three patterns run through this method. Some fields are assigned on each refresh, so a missing
  // bit switches them off; some are only ever raised here, so a missing bit leaves them as they
  // were; and lists under a reset or update bit are read only when that bit is set. Check which
  // pattern a field follows before moving or merging lines.
  PlayerData& player = Player();
  PlayerEventData& events = PlayerEventData::Instance();
  using F1 = eCheckUpdateDataFlag;
  using F2 = eCheckUpdateDataFlag2;
  using F3 = eCheckUpdateDataFlag3;
  const auto f1 = [&](F1 bit) { return Has(p.check_update_data_flag, bit); };
  const auto f2 = [&](F2 bit) { return Has(p.check_update_data_flag2, bit); };
  const auto f3 = [&](F3 bit) { return Has(p.check_update_data_flag3, bit); };

  TolvTime::set_SERVER_TIME(p.server_time);
  // The raw words are kept for later readers. The fourth is only stored: no step of this method
  // tests it.
  player.CheckUpdateDataFlag = p.check_update_data_flag;
  player.CheckUpdateDataFlag2 = p.check_update_data_flag2;
  player.CheckUpdateDataFlag3 = p.check_update_data_flag3;
  player.CheckUpdateDataFlag4 = p.check_update_data_flag4;
  // The next refresh is due the given number of minutes from now: an answer at 07:08 with a
  // timeout of 10 sets 07:18.
  player.NextCheckUpdateTime = TolvTime::REAL_TIME().AddMinutes(p.check_update_get_timeout_minutes);
  // Keeps the highest index, whatever the order of the list: alerts 7, 12 and 9 store 12. A
  // missing or empty list keeps the earlier value, and the emptiness test also guards the call of
  // front().
  if (p.notice_alert_list && !p.notice_alert_list->empty()) {
    int64_t last = p.notice_alert_list->front().notice_idx;
    for (const CS_NoticeAlertData& alert : *p.notice_alert_list)
      last = std::max(last, alert.notice_idx);
    PlayerNoticeData::Instance().NoticeAlertLastIdx = last;
  }
  PlayerDungeonData::Instance().Apply(p);

  PlayerPackageData& package = PlayerPackageData::Instance();
  if (f1(F1::IsWebViewReset))
    PlayerNoticeData::Instance().UpdateWebViewConfig(p.webview_max_show_onlogin,
                                                     p.webview_data_list);
  // Raised only: a refresh without the bit does not take the mark back.
  if (f1(F1::HasPackageTakeEnable)) package.HasTakeEnable = true;
  if (f1(F1::IsPackageReset)) package.UpdatePackageNameList(p.package_name_list);
  if (f3(F3::IsUEventReset)) events.UpdateUEventName(p.uevent_name_list);
  PlayerGameBuffData::Instance().UpdateBuff(p.game_buff_list);
  PlayerGuildData::Instance().SetCheckedGuildIdx(p.checked_guild_idx);
  // Assigned from the bits each time, so a refresh without them turns both marks off.
  events.HasRewardTakeEnable = f1(F1::HasPlayerEventTakeEnabled);
  events.HasValueUpdated = f1(F1::HasPlayerEventValueUpdate);
  if (f1(F1::IsPlayerEventNameReset)) events.UpdateEventNameList(p.player_event_name_list);
  events.UpdateEventBannerShortcut(p.event_banner_shortcut_container);
  Platform().SetNaverCafeCallbackUse(f1(F1::AllowNaverCafeCallback));
  player.CouponEnabled = f1(F1::CouponEnabled);
  // Each refresh that carries the bit counts once more, so handling the same message twice would
  // count twice.
  if (f1(F1::HasNewPost)) PlayerPostData::Instance().AddNewPostCount();
  if (f1(F1::HasFreeGachaEnable)) PlayerGachaShopData::Instance().HasFreeGachaEnable = true;
  PlayerCardData::Instance().HasRefreshCardPieceExtraction =
      f1(F1::HasRefreshCardPieceExtractionEnable);
  // One bit empties both reward lists, the plain one and the gift box one.
  if (f1(F1::HasResetServerRewardList)) {
    player.ClearServerRewardList();
    player.ClearServerGiftBoxRewardList();
  }
  if (f1(F1::HasNewWebNotice)) player.HasWebNoticeNew = true;
  TolvTime::set_time_sync_enable(f2(F2::TimeSyncEnable));
  if (f2(F2::WebImageCacheClear)) GlobalData::WebImageCacheClear();
  // The bit has the opposite sense of the field: without it the reward ads are enabled.
  PlayerAdRewardData::Instance().IsAdRewardPlatformEnabled = !f2(F2::AdRewardDisable);
  package.TimeLimitedNextEndTime = p.iap_package_timelimit_next_end_time;
  package.UpdatePackagePopupData(p.package_popup_list);
  package.HasPackagePageAlarm = f2(F2::HasPackagePageAlarm);
  // An absent configuration list keeps the one already in use.
  if (p.point_charge_config_list) player.UpdatePointChargeConfig(*p.point_charge_config_list);
  if (f2(F2::SkillGroupReset)) player.ClearSkillGroup();
  PlayerEquipData::Instance().EquipSkillChangeStandbyList = p.equip_change_skill_standby_list;
  PlayerShopData::Instance().UpdateShopMainData(p.itemshop_main_data_list,
                                                f2(F2::ItemShopMainReset));
  if (f2(F2::BattleEventCommonReset)) events.UpdateBattleEventCommon(p.battle_event_common_list);
  PlayerArenaData::Instance().ArenaLabOpenTimeUpdate(p.arenalab_open_time);
  PlayerGuildData::Instance().UpdateRaidCrackBossNextBegin(p.raid_crack_boss_next_begin_time);
  if (f3(F3::NeedUpdateCardExtractionInfo))
    PlayerCardData::Instance().mNeedUpdateCardExtractionInfo = true;
  player.UpdateAddictionUpdateData(p.addiction_protect_update_data,
                                   f3(F3::AddictionProtectStepReset));
  // Starts again from zero on each refresh, whether or not the message carried new play-time data.
  player.AddictionRuntimeOfflineTime = 0;
  PlayerMembershipData& membership = PlayerMembershipData::Instance();
  // Configuration, player state and daily data each have a bit of their own, so a refresh may
  // bring one of them without the others.
  if (f3(F3::MembershipConfigUpdatee))
    membership.UpdateMembershipConfig(p.update_membership_config);
  if (f3(F3::MembershipUpdate)) membership.set_mPlayerData(p.membership_player_data);
  if (f3(F3::MembershipDailyUpdate))
    membership.UpdateMembershipDailyDatas(p.update_membership_daily_list);
  if (f3(F3::NewPackageNotice)) package.mNewPackageNotice = p.newpackage_notice;
  // An absent value is passed as null, which tells the model that no check is due, rather than
  // being skipped.
  player.UpdateAddictionV2CheckData(p.addiction_v2_checkdata ? &*p.addiction_v2_checkdata
                                                             : nullptr);
  events.UpdateUEventDayMissionInfo(p.uevent_day_info_mission, f3(F3::UEventDayMissionForceUpdate));
  // Comes last, so that the listeners see the whole refresh applied and not a half-updated state.
  Listeners().Received_G2C_Packet(p);
}

// ---- The account answers.

void Network::G2C_NicknameCreateAckHandler(GameServer&, G2C_NicknameCreateAck& packet) {
  PlayerData& player = Player();
  // Success alone is not enough: without the data block there is no name to apply, and the answer
  // is treated like a refusal.
  if (packet.is_success && packet.success_data) {
    player.set_AccountNickName(packet.success_data->apply_nickname);
    // A forced change only settles the pending demand; a reward in the same answer is not applied.
    // On the other types the reward is handed over, or null when there is none.
    if (packet.create_type == eNICKNAME_CREATE_TYPE::ChangeForced) {
      player.RemoveFlag_LoginPostFlag(eLOGINPOST_HAS_FLAG::NicknameChangeForced);
    } else {
      player.ApplyReward(packet.success_data->reward_apply_data
                             ? &*packet.success_data->reward_apply_data
                             : nullptr);
    }
    // Set by the account screen while it is open.
    if (player.UpdateAccount) player.UpdateAccount();
  }
  // Stands outside the success branch, so a refused request also brings the change count and time
  // up to date.
  player.SetNickNameChanged(packet.changed_count, packet.last_changed_time);
  Listeners().Received_G2C_Packet(packet);
}

void Network::G2C_ForcedDialogueCompleteStepAckHandler(GameServer&,
                                                       G2C_ForcedDialogueCompleteStepAck& packet) {
  // The step is recorded before the reward is applied, and the listeners then see both.
  Player().UpdateForcedDialogueStep(packet.dialogue_type, packet.complete_step);
  Player().ApplyReward(packet.reward_data ? &*packet.reward_data : nullptr);
  Listeners().Received_G2C_Packet(packet);
}

void Network::G2C_ForceDialogueCustomSettingHandler(GameServer&,
                                                    G2C_ForceDialogueCustomSettingAck& packet) {
  // The deck is optional: without one the card model stays untouched and the listeners are still
  // told.
  if (packet.updated_card_deck)
    PlayerCardData::Instance().UpdateCardDeck(*packet.updated_card_deck);
  Listeners().Received_G2C_Packet(packet);
}

void Network::G2C_AccountMigrationAckHandler(GameServer&, G2C_AccountPlatformMigrationAck& packet) {
  // A refused migration may carry an id and a platform as well; neither is looked at unless the
  // result is a success.
  if (packet.result == eAccountPlatformMigrationResult::MigrationSuccess) {
    PlayerData& player = Player();
    player.AccountPlatformID = packet.platform_id;
    GlobalData::set_g_LoginPlatform(packet.login_platform);
    // The account's save follows it to the platform account.
    SaveData::Instance().DoSave(packet.platform_id, packet.login_platform);
    // The connection entry is built here from the answer's platform and the present time, unlike
    // the connect answer below, which brings a finished entry.
    CS_LoginPlatformConnectedData connected;
    connected.login_connected_platform = packet.login_platform;
    connected.connected_time = TolvTime::REAL_TIME();
    player.UpdateLoginPlatformConnected(connected);
  }
  Listeners().Received_G2C_Packet(packet);
}

void Network::G2C_AccountPlatformConnectAckHandler(GameServer&,
                                                   G2C_AccountPlatformConnectAck& packet) {
  // Needs both the success result and the entry; otherwise the connected platforms stay as they
  // are.
  if (packet.result == eAccountPlatformConnectResult::Success && packet.connected_data) {
    Player().UpdateLoginPlatformConnected(*packet.connected_data);
  }
  Listeners().Received_G2C_Packet(packet);
}

void Network::G2C_CustomerServiceConfigGetAckHandler(GameServer&,
                                                     G2C_CustomerServiceConfigGetAck& packet) {
  // The reset mark decides, not the presence of a configuration: a reset without one clears the
  // stored value, and a configuration without the mark is ignored.
  if (packet.is_reset) Player().CustomerServiceConfig = packet.cs_config;
  Listeners().Received_G2C_Packet(packet);
}

void Network::G2C_AddictionCheckAckHandler(GameServer&, G2C_AddictionCheckAck& packet) {
  // An answer without a state passes null, which removes a check that was scheduled before.
  Player().UpdateAddictionV2CheckData(packet.addiction_state ? &*packet.addiction_state : nullptr);
  Listeners().Received_G2C_Packet(packet);
}

// Changes no model: what follows a withdrawal is left to the listeners.
void Network::G2C_AccountWithdrawalAckHandler(GameServer&, G2C_AccountWithdrawalAck& packet) {
  Listeners().Received_G2C_Packet(packet);
}
