// PlayerGuildData: what the game server's guild answers change (their handlers refresh the icon
// alarms). "Own type" is the player's user type that a refused answer reports.
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"

void PlayerGuildData::Apply(const G2C_GuildInfoGetAck& ack) {
  // The skill info list is applied before the result is looked at, so a refused answer still
  // refreshes it. The rest depends on the result: success fills the guild, member and point data,
  // any other result clears the guild.
  UpdateGuildSkillInfo(ack.info_list);
  if (ack.result == eGuildResult::Success) {
    UpdateGuildData(ack.guild_info, ack.authority_data);
    UpdateGuildMemberList(ack.user_list);
    UpdateGuildPoints(ack.additional_point_list);
    // An answer without a guild record may change just the join-wait bit; the other bits keep
    // their held state. With donation and wait held and an answer that has the boss bit alone, the
    // first half leaves donation, the second adds nothing, and the result is donation.
    if (ack.guild_info) {
      GuildHasFlag = ack.has_flag;
    } else {
      const auto wait = static_cast<int32_t>(eGuildHasFlag::HasJoinWaitUsers);
      GuildHasFlag = static_cast<eGuildHasFlag>((static_cast<int32_t>(GuildHasFlag) & ~wait) |
                                                (static_cast<int32_t>(ack.has_flag) & wait));
    }
    UpdateGuildBossBuff(ack.guild_boss_buff_info);
  } else {
    ClearGuildData();
  }
  // Runs last on both paths, after the guild data has been filled or cleared.
  UpdateCheckedGuildIdx();
}

void PlayerGuildData::Apply(const G2C_GuildRecommendGetAck& ack) {
  UpdateRecommendGuildList(ack.guild_list);
}

void PlayerGuildData::Apply(const G2C_GuildSearchAck& ack) {
  UpdateLastSearchGuildList(ack.guild_data_list);
}

void PlayerGuildData::Apply(const G2C_GuildMyJoinRequestListAck& ack) {
  UpdateJoinRequestList(ack.my_joinrequest_list);
}

void PlayerGuildData::Apply(const G2C_GuildJoinRequestAck& ack) {
  // The request list gets the result as well and is updated for a refusal too, before the error is
  // shown.
  UpdateJoinRequest(ack.guild_idx, ack.join_type, ack.result);
  // With None as the user type, ShowError cannot pick its ban or destroy wording, so Invalid shows
  // its plain text.
  if (ack.result != eGuildResult::Success) ShowError(ack.result, eGuildUserType::None);
}

void PlayerGuildData::Apply(const G2C_GuildJoinRequestCancelAck& ack) {
  RemoveJoinRequestList(ack.guild_idx);
}

// The icon alarms follow once the answer's listeners have heard it (the handler's).
void PlayerGuildData::Apply(const G2C_GuildJoinWaitListAck& ack) {
  UpdateGuildWaitUser(ack.wait_user_list);
}

void PlayerGuildData::Apply(const G2C_GuildJoinAcceptAck& ack) {
  switch (ack.result) {
    case eGuildResult::Success:
      // One success code covers both decisions: is_accept tells whether the waiting user becomes a
      // member or just leaves the wait list.
      if (ack.is_accept) {
        ChangeWaitUserToMemberUser(ack.member_account_idx);
      } else {
        RemoveWaitUser(ack.member_account_idx);
      }
      break;
    // These two refusals also take the user off the wait list, so the entry does not stay there to
    // be answered again.
    case eGuildResult::AlreadyJoined:
    case eGuildResult::AlreadyJoinRequestCancel:
      RemoveWaitUser(ack.member_account_idx);
      break;
    case eGuildResult::NotAuthorize:
      UpdateMyUserType(ack.last_user_type);
      break;
    default:
      break;
  }
}

// The new type is the answer's: the master's hand-over when it is Master.
void PlayerGuildData::Apply(const G2C_GuildUserTypeChangeAck& ack) {
  // last_user_type has two meanings here: on success it is the target's new type, on NotAuthorize
  // it is the player's own. The two must not be mixed up when a branch is added.
  if (ack.result == eGuildResult::Success) {
    if (ack.last_user_type == eGuildUserType::Master) {
      ChangeGuildMaster(ack.guild_user_idx);
    } else {
      SetGuildUserType(ack.guild_user_idx, ack.last_user_type);
    }
  } else if (ack.result == eGuildResult::NotAuthorize) {
    UpdateMyUserType(ack.last_user_type);
  } else if (ack.result == eGuildResult::TargetUserIsNotMember) {
    // The target is no longer in the guild, so the local row goes although the change was refused.
    RemoveGuildMember(ack.guild_user_idx);
  }
}

void PlayerGuildData::Apply(const G2C_GuildMasterChangeAck& ack) {
  // Results without a branch leave the held data as it is.
  if (ack.result == eGuildResult::Success) {
    ChangeGuildMaster(ack.guild_user_idx);
  } else if (ack.result == eGuildResult::IsNotMember) {
    RemoveGuildMember(ack.guild_user_idx);
  }
}

void PlayerGuildData::Apply(const G2C_GuildUserBanAck& ack) {
  if (ack.result == eGuildResult::Success) {
    RemoveGuildMember(ack.ban_user_idx);
    // The member is removed in any case, but the day's ban time and count live in the guild record
    // and can be stored only while one is held.
    if (mGuildData) {
      mGuildData->today_ban_time = ack.today_ban_time;
      mGuildData->today_ban_count = ack.todya_ban_count;
    }
  } else if (ack.result == eGuildResult::IsNotMember) {
    // The row is dropped as on success, but the ban time and count stay, since this refusal did
    // not use up a ban.
    RemoveGuildMember(ack.ban_user_idx);
  } else if (ack.result == eGuildResult::NotAuthorize) {
    UpdateMyUserType(ack.last_user_type);
  }
}

void PlayerGuildData::Apply(const G2C_GuildWithdrawAck& ack) {
  if (ack.result == eGuildResult::Success) {
    ClearGuildData();
  } else if (ack.result == eGuildResult::IsGuildMaster) {
    UpdateMyUserType(ack.last_user_type);
  }
}

void PlayerGuildData::Apply(const G2C_GuildDestroyAck& ack) {
  if (ack.result == eGuildResult::Success) {
    ClearGuildData();
  } else if (ack.result == eGuildResult::NotAuthorize) {
    UpdateMyUserType(ack.last_user_type);
  }
}

void PlayerGuildData::Apply(const G2C_GuildEmblemChangeAck& ack) {
  if (ack.result == eGuildResult::Success) {
    UpdateGuildEmblem(ack.update_emblem);
    // The reward is optional in the answer and goes to PlayerData, not to the guild data.
    if (ack.reward_apply_data) PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
  } else if (ack.result == eGuildResult::NotAuthorize) {
    UpdateMyUserType(ack.last_user_type);
  }
}

void PlayerGuildData::Apply(const G2C_GuildJoinTypeChangeAck& ack) {
  if (ack.result == eGuildResult::Success) {
    UpdateGuildJoinType(ack.join_type);
  } else if (ack.result == eGuildResult::NotAuthorize) {
    UpdateMyUserType(ack.last_user_type);
  }
}

void PlayerGuildData::Apply(const G2C_GuildLevelUpAck& ack) {
  if (ack.result == eGuildResult::Success) {
    UpdateGuildLevel(ack.guild_level, ack.guild_update_point);
    UpdateMaxGuildUser(ack.user_max_count);
  } else if (ack.result == eGuildResult::NotEnoughPoint) {
    UpdateGuildPoint(ack.guild_update_point);
  } else if (ack.result == eGuildResult::NotAuthorize) {
    UpdateMyUserType(ack.last_user_type);
  }
}

void PlayerGuildData::Apply(const G2C_GuildSkillInfoGetAck& ack) {
  if (ack.result == eGuildResult::Success) UpdateGuildSkill(ack.skill_list);
}

void PlayerGuildData::Apply(const G2C_GuildSkillUpAck& ack) {
  switch (ack.result) {
    case eGuildResult::Success:
    // A skill that was raised already is handled like success: the answer's points and skill state
    // replace the held ones, which brings an outdated client level with the server.
    case eGuildResult::AlreadyGuildSkillUp:
      UpdateGuildPoint(ack.update_guild_point);
      UpdateGuildSkill(ack.guild_skill);
      break;
    // Invalid is treated like NotAuthorize here and also updates the own type.
    case eGuildResult::Invalid:
    case eGuildResult::NotAuthorize:
      UpdateMyUserType(ack.last_user_type);
      break;
    case eGuildResult::NotEnoughPoint:
      UpdateGuildPoint(ack.update_guild_point);
      break;
    default:
      break;
  }
}

void PlayerGuildData::Apply(const G2C_GuildShortInfoGetAck& ack) {
  UpdateGuildSkillInfo(ack.guild_skill_info_list);
}

void PlayerGuildData::Apply(const G2C_GuildEventGetAck& ack) {
  // A refused answer keeps the events and values held so far.
  if (ack.result != eGuildResult::Success) return;
  UpdateEventInfo(ack.event_info_list);
  UpdateEventValue(ack.event_value_list);
}

void PlayerGuildData::Apply(const G2C_GuildBattleListGetAck& ack) {
  UpdateBattleInfo(ack.battle_info_list);
}

void PlayerGuildData::Apply(const G2C_GuildIntroductionChangeAck& ack) {
  if (ack.result == eGuildResult::Success) {
    // The text is written to the held guild record directly; without one there is nothing to
    // update.
    if (mGuildData) mGuildData->introduction = ack.introduction;
  } else if (ack.result == eGuildResult::NotAuthorize) {
    UpdateMyUserType(ack.last_user_type);
  }
}

void PlayerGuildData::Apply(const G2C_GuildNoticeChangeAck& ack) {
  if (ack.result == eGuildResult::Success) {
    if (mGuildData) mGuildData->notice = ack.notice;
  } else if (ack.result == eGuildResult::NotAuthorize) {
    UpdateMyUserType(ack.last_user_type);
  }
}
