// The raid lobby page: creating, fast-entering and entering rooms, and the guild boss raids.
#include "screens/raid/PAGE_RaidLobby.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "data/RaidInfoManager.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "screens/raid/PAGE_RaidLobbyParts.h"
#include "screens/raid/POPUP_StackDamageReward.h"
#include "screens/raid/RaidLobbyRules.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/eREWARD_EFFECT_ID.h"

using namespace raid_lobby;

namespace {

// The enum is scoped and has no & of its own, hence the casts. A flags value of 3 tested for bit 2
// gives 3 & 2 = 2, so true; a value of 1 gives 1 & 2 = 0, so false.
bool HasOption(eRAID_ROOM_OPTION_FLAG flags, eRAID_ROOM_OPTION_FLAG flag) {
  return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace

// ---- creating and entering ----------------------------------------------------------------------

bool PAGE_RaidLobby::Expired() {
  if (TolvTime::REAL_TIME() < mEndTime) return false;
  PlayerRaidData::ShowError(eRaidRoomCreateResult::ExpiredRaid);
  GoMain();
  return true;
}

void PAGE_RaidLobby::GoMain() {
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
}

// Sends no creation request itself. The way leads through the checks, the open costs if the raid
// has some, the settings dialog and the progress popup, and only then to CreateRaidRoom.
void PAGE_RaidLobby::OnCreateClicked() {
  Sound("UI_Button_B");
  if (!CheckRaidRequest()) return;
  if (Expired()) return;
  if (!PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, mSelectedRaidIDN,
                                             TolvTime::REAL_TIME(), true))
    return;
  engine::Ref<PAGE_RaidLobby> self(this);
  // Kept as a callable because it has two ways to run: at once, or handed to the cost routine as
  // what follows. In the second case the page may be gone by then, hence the test of self.
  auto settings = [self] {
    if (!self) return;
    self->m_DungeonScroll->Refresh(static_cast<int>(self->mRaidIDNList.size()));
    // The stage is looked up when the dialog opens, not at the click. Without its data there is no
    // dialog, because ReqLevel supplies both the lower limit and the starting value of the level
    // field.
    const RaidStageInfo* stage =
        RaidInfoManager::Instance().FindRaidStage(self->mSelectedRaidIDN, self->mSelectedRaidStage);
    if (stage == nullptr) return;
    const auto& config = PlayerData::Instance().mGameConfig();
    auto record = std::make_unique<PopupInputTextProperty>();
    record->m_Title = Text("PAGE_RaidLobby_RoomTitleChangePopupTitle");
    record->m_Desc = Text("PAGE_RaidLobby_RoomTitleChangePopupDesc");
    record->m_Text = Text("PAGE_RaidLobby_RoomName", PlayerData::Instance().AccountNickName());
    record->m_MaxLength = config.raid_title_max_length;
    record->m_PopupType = static_cast<POPUP_InputText::ePopupTypeFlag>(15);
    record->m_NumFieldString = Text("PAGE_RaidLobby_ReqLevel");
    // The room may ask for more than the stage does but not for less: a ReqLevel of 30 with an
    // account_level_max of 100 gives a field from 30 to 100 that starts at 30.
    record->m_Min = stage->ReqLevel;
    record->m_Max = config.account_level_max;
    record->m_DefaultNum = stage->ReqLevel;
    record->m_RadioBtnString = Text("PAGE_RaidRoom_RadioText");
    record->m_Radio_num = {1, 5, 10};
    record->m_CheckFieldString = Text("PAGE_RaidRoom_CardLevelLimit");
    record->m_CheckHelpTooltip = Text("PAGE_RaidRoom_CardLevelLimitHelpTooltip");
    record->m_DefaultChecked = false;
    record->m_BoolFieldString = Text("PAGE_RaidLobby_SelectType");
    record->m_BoolField_RaidoBtnString = {Text("PAGE_RaidLobby_Auto"),
                                          Text("PAGE_RaidLobby_Manual")};
    record->m_DefaultBool = true;
    // Only a changed title goes through the name filter; the default one, built from the player's
    // nickname, is taken as it is. Nothing is stored before the filter has passed, so a false
    // return has no side effect on the page.
    record->m_SubmitCallback = [self](const std::string& title, const std::string& defaultText,
                                      int number, bool automatic, bool checked) {
      if (!self) return false;
      if (title != defaultText &&
          !PlayerData::Instance().IsNameTextAllow(title, "COMMON_InputDisallow"))
        return false;
      self->mRaidRoomTitle = title;
      self->mReqLevel = number;
      // Built from 0 on each submit, so no bit of an earlier dialog survives. The two choices are
      // independent: both ticked gives both bits, one alone gives just its own, neither gives 0.
      int32_t flags = checked ? static_cast<int32_t>(eRAID_ROOM_OPTION_FLAG::ReqCardLevel) : 0;
      if (automatic) flags |= static_cast<int32_t>(eRAID_ROOM_OPTION_FLAG::RewardAutoSelect);
      self->mRoomOptionFlags = static_cast<eRAID_ROOM_OPTION_FLAG>(flags);
      return true;
    };
    // Button 1 alone goes on to create the room. The room type is fixed here and captured by
    // value, so the popup that opens next cannot end up with another one.
    record->m_Callback = [self](int button, const ValueArray&) {
      if (!self || button != 1) return;
      const eRAID_ROOM_TYPE type = self->mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss
                                       ? eRAID_ROOM_TYPE::Guild
                                       : eRAID_ROOM_TYPE::Private;
      self->OpenProgress([self, type](POPUP_Progress&) {
        if (self) self->CreateRaidRoom(type, 0.0f, false);
      });
    };
    POPUP_InputText::OpenPopup(std::move(record));
  };
  // No cost list and an empty one are treated alike: there is nothing to pay, and the dialog opens
  // directly. Otherwise the routine receives the dialog as its continuation.
  if (auto costs = PlayerRaidData::Instance().GetOpenCosts(mRaidContentType, mSelectedRaidIDN);
      costs && !costs->empty()) {
    PlayerUiPort::Get().StartTask(PlayerRaidData::Instance().OpenCostCheckRoutine(
        mSelectedRaidIDN, mSelectedRaidStage, *costs, settings));
  } else {
    settings();
  }
}

// Requests are sent from inside created, not next to this call. By then mProgressPopup is set, so
// an answer or a failed send finds the popup it has to advance or close.
void PAGE_RaidLobby::OpenProgress(std::function<void(POPUP_Progress&)> created) {
  engine::Ref<PAGE_RaidLobby> self(this);
  POPUP_Progress::OpenPopup(
      0.2f,
      [self, created = std::move(created)](PopupBase& popup) {
        if (!self) return;
        self->mProgressPopup = static_cast<POPUP_Progress*>(&popup);
        created(*self->mProgressPopup);
      },
      [self](int button, const ValueArray&) {
        if (self) self->OnProgressClosed(button);
      });
}

// Quick entry also ends here when it has to make a room, and begin_value lets the bar go on
// without a jump: the search runs it from 0 to 0.3, this step from 0.3 to 0.7, and ConnectRoom
// from 0.7 to 1. Creation from the dialog starts at 0.
void PAGE_RaidLobby::CreateRaidRoom(eRAID_ROOM_TYPE room_type, float begin_value,
                                    bool is_tutorial) {
  tmpIsTutorial = is_tutorial;
  if (mProgressPopup)
    mProgressPopup->ShowProgress(Text("PAGE_RaidLobby_CreateProgress"), begin_value, 0.7f,
                                 PROGRESS_DURATION);
  C2G_RaidRoomCreate request;
  request.raid_idn = mSelectedRaidIDN;
  request.stage = mSelectedRaidStage;
  request.room_type = room_type;
  request.raid_key = 0;
  request.room_title = mRaidRoomTitle;
  request.req_level = mReqLevel;
  request.is_tutorial = is_tutorial;
  request.room_options = mRoomOptionFlags;
  // The lock taken here is released on two paths: when the send reports false, and at the head of
  // the answer. There it comes before the test of self, so a page that has gone away does not
  // leave the lock held.
  Lock();
  engine::Ref<PAGE_RaidLobby> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_RaidRoomCreate, G2C_RaidRoomCreateAck>(
          request, [self](const G2C_RaidRoomCreateAck& ack) {
            Unlock();
            if (!self) return;
            if (ack.raid_room_connection) {
              // The flag is read from the page because the callback captures only self. A tutorial
              // room is entered with the card GetTopCard(0) gives; other rooms pass null.
              const CS_CardData* forced =
                  self->tmpIsTutorial ? PlayerCardData::Instance().GetTopCard(0) : nullptr;
              self->tmpIsTutorial = false;
              self->ConnectRoom(*ack.raid_room_connection, 0.7f, 0, forced);
              return;
            }
            // The connection decides whether there is a room to enter, not the result. An answer
            // of Success without a connection also lands here and gets the general failure text.
            if (ack.result != eRaidRoomCreateResult::Success) {
              PlayerRaidData::ShowError(ack.result);
              // A player without a guild, or no longer a member of it, has nothing left to do in a
              // guild lobby, so the page is left.
              if (ack.result == eRaidRoomCreateResult::NotFoundGuild ||
                  ack.result == eRaidRoomCreateResult::IsNotMember) {
                self->GoMain();
              } else if (ack.result == eRaidRoomCreateResult::ExpiredRaid &&
                         self->mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
                // An expired guild boss raid means the page shows old guild data, so that data is
                // fetched and the lists are rebuilt instead of leaving the page. The first lock is
                // already released, so this second request takes its own.
                Lock();
                if (!PlayerNetwork::SendAwaited<C2G_GuildBossRaidInfoGet,
                                                G2C_GuildBossRaidInfoGetAck>(
                        C2G_GuildBossRaidInfoGet{},
                        [self](const G2C_GuildBossRaidInfoGetAck& info) {
                          Unlock();
                          if (!self) return;
                          if (info.result == eGuildResult::Success) {
                            self->RaidRefresh(false, true);
                          } else {
                            PlayerGuildData::Instance().ShowError(info.result, info.last_user_type);
                            self->GoMain();
                          }
                        })) {
                  Unlock();
                }
              }
            } else {
              Toast(Text("PAGE_RaidLobby_RoomCreateFailedAlarm"));
            }
            // Every failure above ends here, without waiting for the guild information. The code
            // -1 tells OnProgressClosed to stay silent, because the player has been told the
            // reason already.
            if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
          })) {
    Unlock();
    if (mProgressPopup) mProgressPopup->CloseAdvance(-1, 0.0f);
  }
}

void PAGE_RaidLobby::OnFastEnterClicked() {
  Sound("UI_Button_B");
  if (Expired()) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Tested before the raid and stage checks because the same button also opens a closed guild boss
  // raid, and opening needs no stage. Other contents must be open already.
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
    if (!IsGuildBossOpen(mSelectedRaidIDN)) {
      OpenGuildBossRaid();
      return;
    }
  } else if (!PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, mSelectedRaidIDN, now,
                                                    true)) {
    return;
  }
  if (mSelectedRaidIDN == 0) {
    Toast(Text("PAGE_RaidLobby_SelectRaidFirst"));
    return;
  }
  if (mSelectedRaidStage == 0) {
    Toast(Text("PAGE_RaidLobby_SelectStageFirst"));
    return;
  }
  if (!CheckStageLevel(true)) return;
  // These contents have no room to search for and turn off to their own entry checks. Whatever
  // passes both tests must be a room raid, or the click ends without effect.
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
    EnterGuildCrackBoss();
    return;
  }
  if (PlayerRaidData::IsStackDamageRaidContent(mRaidContentType)) {
    EnterStackDamageRaid();
    return;
  }
  if (!IsRoomRaid()) return;
  engine::Ref<PAGE_RaidLobby> self(this);
  OpenProgress([self](POPUP_Progress& popup) {
    if (!self) return;
    popup.ShowProgress(Text("PAGE_RaidLobby_FastEnterProgress"), 0.0f, 0.3f, PROGRESS_DURATION);
    // A player who still has the raid dialogue to go through gets a private tutorial room, and no
    // search is made. The bar has been sent towards 0.3, so creation starts from there.
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid)) {
      self->CreateRaidRoom(eRAID_ROOM_TYPE::Private, 0.3f, true);
      return;
    }
    C2G_RaidRoomEnter request;
    request.raid_idn = self->mSelectedRaidIDN;
    request.raid_stage = self->mSelectedRaidStage;
    // A search names no room, so key and content server stay 0 and the type is Fast. The entry
    // from a row fills in both and sends Select.
    request.raid_key = 0;
    request.guild_idx = PlayerRaidData::Instance().GetRaidGuildIdx(self->mRaidContentType);
    request.enter_type = eRAID_ROOM_ENTER_TYPE::Fast;
    request.content_server_id = 0;
    Lock();
    if (!PlayerNetwork::SendAwaited<C2G_RaidRoomEnter, G2C_RaidRoomEnterAck>(
            request, [self](const G2C_RaidRoomEnterAck& ack) {
              Unlock();
              // Entry from a row uses the same pair of messages, so an answer of the other type is
              // ignored here. The lock has been released by then either way.
              if (!self || ack.enter_type != eRAID_ROOM_ENTER_TYPE::Fast) return;
              if (ack.raid_room_connection) {
                // The room's level counts only when its options demand it: a req_level of 40 is
                // passed on as 40 with ReqCardLevel set and as 0 without it.
                const int32_t level =
                    HasOption(ack.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel)
                        ? ack.req_level
                        : 0;
                self->ConnectRoom(*ack.raid_room_connection, 0.3f, level, nullptr);
                return;
              }
              // Without a connection the content decides what follows. An instance boss never gets
              // a room made this way, a guild boss gets one of type Guild, and the rest get a
              // public one unless the state says the raid is outside its opening time. The
              // branches that create keep the popup open, since CreateRaidRoom goes on using it.
              if (self->mRaidContentType == eRAID_CONTENT_TYPE::InstanceBoss) {
                Toast(Text("PAGE_RaidLobby_NotFindRoom"));
                if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
              } else if (self->mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
                self->CreateRaidRoom(eRAID_ROOM_TYPE::Guild, 0.3f, false);
              } else if (ack.room_state == eRAID_ROOM_STATE_TYPE::NotOpenTimeRaid) {
                Toast(Text("RAID_ROOM_ERROR_NotOpenTimeRaid"));
                if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
              } else {
                self->CreateRaidRoom(eRAID_ROOM_TYPE::Public, 0.3f, false);
              }
            })) {
      Unlock();
      if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
    }
  });
}

// Rights and guild points are checked here first to spare the player a pointless question. The
// server decides again and may still refuse for either reason, as the answer's branches show.
void PAGE_RaidLobby::OpenGuildBossRaid() {
  const CS_GuildBossRaidConfig* config = FindBossConfig(mSelectedRaidIDN);
  if (config == nullptr) return;
  PlayerGuildData& guild = PlayerGuildData::Instance();
  if (!guild.CheckAuthority(eGuildAuthority::BossRaidOpen)) {
    Toast(Text("PAGE_RaidLobby_CannotOpenAuth_GuildBoss"));
    return;
  }
  if (!guild.CheckPoint(config->open_cost_list)) {
    Toast(Text("PAGE_RaidLobby_CannotOpenPoint_GuildBoss"));
    return;
  }
  engine::Ref<PAGE_RaidLobby> self(this);
  // Copied before the question is shown, so the raid that gets opened is the one the player was
  // asked about, even if the selection changes meanwhile.
  const int32_t raid_idn = mSelectedRaidIDN;
  POPUP_Message::OpenNoYesPopup(
      Text("PAGE_RaidLobby_OpenConfirm_GuildBoss"),
      [self, raid_idn](int button, const ValueArray&) {
        if (!self || button != 1) return;
        C2G_GuildBossRaidOpen request;
        request.raid_idn = raid_idn;
        Lock();
        if (!PlayerNetwork::SendAwaited<C2G_GuildBossRaidOpen, G2C_GuildBossRaidOpenAck>(
                request, [self](const G2C_GuildBossRaidOpenAck& ack) {
                  Unlock();
                  if (!self) return;
                  if (ack.result == eGuildResult::Success) {
                    // An already open raid still counts as Success: the player gets a notice, and
                    // the page is refreshed just as after an opening of one's own.
                    if (ack.open_result == eRaidOpenResult::AlreadyOpend)
                      Toast(Text("PAGE_RaidLobby_AlreadyOpen"));
                    self->RaidRefresh(false, true);
                  } else if (ack.result == eGuildResult::NotEnoughPoint ||
                             ack.result == eGuildResult::NotAuthorize) {
                    // Missing points or rights leave the player in the lobby, and the message uses
                    // the member type sent by the server. Any other failure leads to the main
                    // page.
                    PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
                  } else {
                    PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
                    self->GoMain();
                  }
                })) {
          Unlock();
        }
      });
}

namespace {

// Whole calendar days from the player's guild join date to today; -1 outside the guild.
int GuildMemberDays(KVL::DateTime now) {
  const CS_Guild_User* me =
      PlayerGuildData::Instance().FindGuildUser(PlayerData::Instance().AccountPlayerIdx());
  if (me == nullptr) return -1;
  // Both times are cut to their dates, so midnights count and not hours. Joining at 23:50 and
  // asking at 00:10 gives 1 after only twenty minutes, while any two times on one day give 0.
  return (now.Date() - me->join_time.Date()).Days();
}

}  // namespace

void PAGE_RaidLobby::LoadSupport(eBattleMode mode) {
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Support", {mode});
}

// Runs through running boss, membership, days since joining and entries left, in that order, and
// the first failure gives its message. Passing them all only opens the support page; nothing is
// sent to the server here.
void PAGE_RaidLobby::EnterGuildCrackBoss() {
  PlayerGuildData& guild = PlayerGuildData::Instance();
  // Stored before any check, so the choice is remembered even when the entry is refused.
  guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN = mSelectedRaidIDN;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // All of these must hold: a configuration, a crack boss battle with data that ends after now,
  // and an entry for this raid whose boss_finished_time is still MinValue, the mark of a boss not
  // yet finished. An end equal to now counts as over.
  const auto running = [&] {
    if (!guild.CrackBossConfig()) return false;
    const auto battle = std::find_if(guild.BattleInfoList().begin(), guild.BattleInfoList().end(),
                                     [](const CS_GuildBattleData& b) {
                                       return b.battle_type == eGuildBattleType::GuildCrackBossRaid;
                                     });
    if (battle == guild.BattleInfoList().end() || !battle->crack_boss_data ||
        battle->crack_boss_data->end_time <= now)
      return false;
    const CS_GuildCrackBossRaidInfo* info = guild.FindCrackBossInfo(mSelectedRaidIDN);
    return info != nullptr && info->boss_finished_time == KVL::DateTime::MinValue();
  };
  if (!running()) {
    Toast(Text("PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished"));
    return;
  }
  const int days = GuildMemberDays(now);
  if (days < 0) {
    guild.ShowError(eGuildResult::IsNotMember, eGuildUserType::None);
    return;
  }
  // With a join_time_limit_day of 3, a member of 2 days is refused and one of 3 days gets in. A
  // raid without a configuration entry sets no limit.
  if (const CS_GuildCrackBossRaidConfig* config = guild.FindCrackBossConfig(mSelectedRaidIDN);
      config != nullptr && days < config->join_time_limit_day) {
    Toast(Text("PAGE_RaidLobby_CannotGuildCrackBossJoinDate",
               static_cast<int>(config->join_time_limit_day)));
    return;
  }
  int32_t free_count = 0;
  int32_t used = 0;
  std::optional<CS_RewardData> item;
  const bool free_left = guild.CheckCrackBossEnter(mSelectedRaidIDN, free_count, used, item);
  // Either a free entry or an item for a further one is enough. The two counts are filled by the
  // call but do not affect the decision.
  if (!free_left && !item) {
    Toast(Text("PAGE_RaidLobby_NotEnoughEnterAlarmParty"));
    return;
  }
  LoadSupport(eBattleMode::RaidGuildCrackBoss);
}

void PAGE_RaidLobby::EnterStackDamageRaid() {
  PlayerRaidData& raids = PlayerRaidData::Instance();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const bool guild_boss = mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2;
  if (guild_boss) {
    const int days = GuildMemberDays(now);
    // Guild boss content needs a current member who joined before today. A result of -1 leads to
    // the main page, 0 keeps the player here with a message, and from the next calendar day the
    // value is 1 and passes.
    if (days < 0) {
      PlayerGuildData::Instance().ShowError(eGuildResult::IsNotMember, eGuildUserType::None);
      GoMain();
      return;
    }
    if (days < 1) {
      PlayerGuildData::Instance().ShowError(eGuildResult::CannotDoWhenJoinDate,
                                            eGuildUserType::None);
      return;
    }
  }
  // A waiting reward comes before a new battle: this click takes it and ends, and entering needs
  // another click.
  if (raids.IsEnableGetRewardStackDamage(mRaidContentType, mSelectedRaidIDN)) {
    RunStackDamageRaidTakeReward(mSelectedRaidIDN);
    return;
  }
  raids.LAST_SELECTED_STACK_DAMAGE_BOSS_RAID_IDN = mSelectedRaidIDN;
  if (!raids.IsEnableStackDamageRaidEnter(mRaidContentType, mSelectedRaidIDN, now, true)) {
    Toast(Text("PAGE_RaidLobby_GuildBoss2_AlreadyFinished"));
    return;
  }
  int32_t free_count = 0;
  int32_t used = 0;
  std::optional<CS_RewardData> item;
  if (!raids.CheckStackDamageRaidEnter(mRaidContentType, free_count, used, item) && !item) {
    Toast(Text("PAGE_RaidLobby_NotEnoughEnterAlarmParty"));
    return;
  }
  // The guild information is fetched again when the player comes back from the battle.
  ValueArray params = Params();
  // The array is a copy, so the change takes effect only through set_Params. With fewer than two
  // parameters there is no slot 1 to set, and they stay untouched. This comes after the entry
  // checks, so a refused click does not alter them.
  if (params.size() > 1) {
    params[1] = ValueArray::value_type(true);
    set_Params(params);
  }
  if (!guild_boss) {
    LoadSupport(eBattleMode::StackDmageRaid);
    return;
  }
  if (PlayerGuildData::Instance().FindGuildUser(PlayerData::Instance().AccountPlayerIdx()) ==
      nullptr) {
    PlayerGuildData::Instance().ShowError(eGuildResult::IsNotMember, eGuildUserType::None);
    GoMain();
    return;
  }
  LoadSupport(eBattleMode::GuildRaidBoss2);
}

// When there is nothing to take, the reward popup opens for the raid and no request is sent. The
// raid is an argument because it need not be the selected one.
void PAGE_RaidLobby::RunStackDamageRaidTakeReward(int32_t raid_idn) {
  if (!PlayerRaidData::Instance().IsEnableGetRewardStackDamage(mRaidContentType, raid_idn)) {
    POPUP_StackDamageReward::OpenPopup(mRaidContentType, raid_idn);
    return;
  }
  C2G_StackDamageRaidTakeReward request;
  request.content_type = mRaidContentType;
  request.raid_idn = raid_idn;
  Lock();
  engine::Ref<PAGE_RaidLobby> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_StackDamageRaidTakeReward, G2C_StackDamageRaidTakeRewardAck>(
          request, [self](const G2C_StackDamageRaidTakeRewardAck& ack) {
            // The reward is processed before self is tested because it belongs to the player and
            // not to the page. Only the refresh afterwards needs the lobby to be still there.
            PlayerUiPort::Get().StartTask(PlayerData::Instance().RealRewardProcess(
                ack.real_reward_list, ack.apply_reward_data, true, eREWARD_EFFECT_ID::UI_GetItem,
                true));
            if (self) self->RaidRefresh(false, true);
          })) {
    Unlock();
  }
}

void PAGE_RaidLobby::OnRoomEnterClicked(const CS_RaidRoomListData& room) {
  Sound("UI_Button_B");
  const eRAID_ROOM_STATE_TYPE state = UIRaidLobbyRoomListItem::ShownState(room);
  if (state != eRAID_ROOM_STATE_TYPE::Available) {
    // The text key is put together from the state's name, so NotOpenTimeRaid looks up
    // PAGE_RaidLobby_StateAlarm_NotOpenTimeRaid. A new state needs a text under its own key.
    Toast(Text("PAGE_RaidLobby_StateAlarm_" + ToName(state)));
    return;
  }
  engine::Ref<PAGE_RaidLobby> self(this);
  // The room is captured by value: the callback may run after the room list has been refilled, and
  // the reference would then point at nothing.
  OpenProgress([self, room](POPUP_Progress& popup) {
    if (!self) return;
    popup.ShowProgress(Text("PAGE_RaidLobby_EnterProgress", room.leader_nickname), 0.0f, 1.0f,
                       PROGRESS_DURATION);
    C2G_RaidRoomEnter request;
    request.raid_idn = room.raid_idn;
    request.raid_stage = room.raid_stage;
    request.raid_key = room.raid_key;
    request.guild_idx = PlayerRaidData::Instance().GetRaidGuildIdx(self->mRaidContentType);
    request.enter_type = eRAID_ROOM_ENTER_TYPE::Select;
    request.content_server_id = room.content_server_id;
    Lock();
    const int64_t room_key = room.raid_key;
    if (!PlayerNetwork::SendAwaited<C2G_RaidRoomEnter, G2C_RaidRoomEnterAck>(
            request, [self, room_key](const G2C_RaidRoomEnterAck& ack) {
              Unlock();
              if (!self || ack.enter_type != eRAID_ROOM_ENTER_TYPE::Select) return;
              // Both are required, so a connection that comes with any other state is not used.
              // The refusal also brings the room's present state, which is written to the list
              // before the popup closes.
              if (ack.room_state != eRAID_ROOM_STATE_TYPE::Available || !ack.raid_room_connection) {
                self->UpdateRoomFromEnterAnswer(room_key, ack);
                Toast(Text("PAGE_RaidLobby_StateAlarm_" + ToName(ack.room_state)));
                if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
                return;
              }
              const int32_t level =
                  HasOption(ack.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) ? ack.req_level
                                                                                    : 0;
              self->ConnectRoom(*ack.raid_room_connection, -1.0f, level, nullptr);
            })) {
      Unlock();
      if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
    }
  });
}

// Updates the stored entries and the visible rows alike. The rows show the change at once, and the
// stored entries keep it when a row is later filled from the list again.
void PAGE_RaidLobby::UpdateRoomFromEnterAnswer(int64_t raid_key, const G2C_RaidRoomEnterAck& ack) {
  for (CS_RaidRoomListData& room : mRoomListData) {
    if (room.raid_key == raid_key)
      UIRaidLobbyRoomListItem::ApplyEnterAnswer(room, ack.room_state, ack.req_level,
                                                ack.room_options);
  }
  for (DP2ListItemBase* row : m_RoomScroll->GetList()) {
    auto* item = row->ItemComponent<UIRaidLobbyRoomListItem>();
    // The order of the tests matters: a row of another kind gives null, and one with an index
    // below 0 stands for no entry, so Room() is read only after both have been ruled out.
    if (item != nullptr && row->Index() >= 0 && item->Room().raid_key == raid_key) {
      item->ShowEnterAnswer(ack.room_state, ack.req_level, ack.room_options);
    }
  }
}

void PAGE_RaidLobby::ConnectRoom(const CS_RaidRoomConnectionData& connection, float begin_value,
                                 int32_t req_card_level, const CS_CardData* forced_card) {
  // A row's entry already shows its bar to the end: it keeps it.
  if (mProgressPopup && begin_value >= 0.0f) {
    mProgressPopup->ShowProgress(Text("PAGE_RaidLobby_EnterProgress", connection.leader_nickname),
                                 begin_value, 1.0f, PROGRESS_DURATION);
  }
  engine::Ref<PAGE_RaidLobby> self(this);
  PlayerRaidData::Instance().DoRoomConnect(
      connection, req_card_level,
      [self](bool success, int32_t code) {
        if (self) self->OnRoomEntered(success, code);
      },
      forced_card);
}

// The outcome normally travels through the popup's close code, so the page changes only when the
// popup reports that it has closed. If there is no popup, the same code goes straight to
// OnProgressClosed: 0 for success, the error code otherwise.
void PAGE_RaidLobby::OnRoomEntered(bool success, int32_t code) {
  if (!mProgressPopup) {
    OnProgressClosed(success ? 0 : code);
    return;
  }
  if (success) {
    mProgressPopup->CloseAdvance(0, 1.0f);
  } else {
    mProgressPopup->CloseAdvance(code, 0.0f);
  }
}

// Three kinds of code arrive here. -1 means the matter is settled and nothing follows, 0 means the
// player is in and the room page loads, and any other value is an entry error whose text is shown
// while the lobby stays open.
void PAGE_RaidLobby::OnProgressClosed(int button_id) {
  mProgressPopup = nullptr;
  if (button_id == -1) return;
  if (button_id == 0) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_RaidRoom");
    return;
  }
  Toast(raid_lobby::RoomEnterFailedText(button_id));
}

void PAGE_RaidLobby::OnHelpTooltipClicked() {
  Sound("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  // The help text is chosen by the content type's name: GuildBoss looks up
  // PAGE_RaidLobby_HelpTooltip_GuildBoss. A content type that shows the help button therefore
  // needs a text under its own key.
  record->Setup(nullptr,
                {Text(KVL::Format("PAGE_RaidLobby_HelpTooltip_{0}", ToName(mRaidContentType)))});
  record->SetCharacterSpacing(0.0f, 14.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}
