/*
 * Decides whether an alarm mark shows: a key is looked up in one table of small conditions, and
 * the condition found is run over the player models. Evaluate passes the mark and its two values
 * on, and a condition that needs neither ignores them. The helpers above the table hold the longer
 * questions; several keys share them, so a change in one moves each mark built on it. Answers are
 * worked out anew on each call, so they follow the models as they are at that moment. The
 * main_itemshop condition also hands a text to the mark, so evaluating it does more than read.
 */
#include "screens/home/SimpleIconAlarmKeys.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "net/messages/CS_GuildBattleData.h"
#include "net/messages/CS_GuildConfig.h"
#include "net/messages/CS_GuildData.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/Enums.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerEventData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerShopData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UIMainPageFolderableIcon.h"
#include "screens/home/UISimpleIconAlarm.h"

namespace {

using Condition = bool (*)(UISimpleIconAlarm& alarm, int32_t value1, int32_t value2);

// These accessors ask for the instance on each call instead of keeping a reference, so a condition
// still reads the current models after they have been reset.
PlayerData& Account() {
  return PlayerData::Instance();
}
PlayerEventData& Events() {
  return PlayerEventData::Instance();
}
PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}

bool Locked(std::string_view content) {
  // The call takes a level variable as its second argument. The marks need only the yes or no, so
  // whatever it leaves there is dropped.
  int32_t level = 0;
  return Account().IsLockedContent(content, level);
}
// Full is measured against the account's own maximum: with a maximum of 60, 60 points are full and
// 59 are not.
bool Full(ePOINT_TYPE point) {
  return Account().GetPointData(point).IsMax();
}
// The flags come with the server's post-login notice. The conditions below never rely on one
// alone: each pairs it with a lock, a point total or another model's answer.
bool Flag(eMainExclamationFlag flag) {
  return Account().HasMainExclamationFlag(flag);
}

bool Mission(std::initializer_list<eMISSION_CYCLE_TYPE> cycles) {
  // The span points into the initializer list's own array, which lives only until this call
  // expression ends, so the list must not be kept by whoever receives it.
  return PlayerMissionData::Instance().IsExistCompleteMission(
      std::span<const eMISSION_CYCLE_TYPE>(cycles.begin(), cycles.size()));
}
bool AnyMission() {
  return PlayerMissionData::Instance().IsExistCompleteMission();
}
// None: any category.
bool Achievement(eACHIEVEMENT_CATEGORY_TYPE category) {
  const PlayerAchieveData& achievements = PlayerAchieveData::Instance();
  // None is not passed on as a category. It picks the overload without a filter, while a real
  // category goes in as a list of one.
  return category == eACHIEVEMENT_CATEGORY_TYPE::None
             ? achievements.IsExistCompleteAchievement()
             : achievements.IsExistCompleteAchievements({category});
}

// In a guild, the guild can rise a level and the player may raise it.
bool GuildLevelUp() {
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  const CS_GuildConfig& config = Guild().GuildConfig();
  // The empty check has to come first, because the level is read through the optional in the same
  // condition. A guild at the top level stops here, before its level entry is searched.
  if (!guild || guild->guild_level >= config.max_level) return false;
  if (!Guild().CheckAuthority(eGuildAuthority::LevelUP)) return false;
  for (const CS_GuildLevelConfig& level : config.level_config) {
    // The entry of the current level holds the points needed to leave it, so the match is on
    // guild_level and not on the next one. If the entry for level 3 asks for 500 points, a level 3
    // guild with 500 can rise and one with 499 cannot.
    if (level.level == guild->guild_level) return guild->guild_point >= level.point;
  }
  // A level without an entry in the config counts as one that cannot be raised.
  return false;
}

// The marks ask quietly: no toast of why a donation is not possible.
bool GuildDonation() {
  return Guild().CheckDonation(false);
}

// Battles prove themselves open in two ways. A GuildBossRaid2 row counts by the guild's flag and
// its open_count is ignored; the other types count by an open_count above zero. The flag alone is
// not enough, since it is read only when such a row is in the list. A GuildBossRaid2 row with a
// count of 1 and no flag is passed over, and the search goes on to the next row.
bool GuildBattleOpen() {
  for (const CS_GuildBattleData& battle : Guild().BattleInfoList()) {
    if (battle.battle_type == eGuildBattleType::GuildBossRaid2) {
      if (Guild().HasFlag(eGuildHasFlag::HasGuildBossRaid2)) return true;
    } else if (battle.open_count > 0) {
      return true;
    }
  }
  return false;
}

// The banner of one day of a day-mission event: a mileage reward reached and not taken, or a
// takeable group of the day.
bool DayBanner(int32_t eventIdn, int32_t dayOrder) {
  PlayerEventData& events = Events();
  const CS_UEventDayMissionInfoDetail* detail = events.GetUEventDayMissionInfoDetail(eventIdn);
  if (detail == nullptr) return false;
  // Points into the plan behind detail, so it is good only while that plan stays unchanged. It
  // remains null when the plan has no such day, and the first entry with a matching day_order
  // wins.
  const CS_UEventDayMissionInfoDay* day = nullptr;
  for (const CS_UEventDayMissionInfoDay& d : detail->day_mission_data_list) {
    if (d.day_order == dayOrder) {
      day = &d;
      break;
    }
  }
  if (day == nullptr) return false;
  // The show type picks the rule. A Mileage day is judged by points alone and returns inside this
  // branch, so groups it may also hold are not looked at.
  if (day->show_type == eUEVENT_DAYS_MISSION_SHOW_TYPE::Mileage) {
    const CS_UEventDetailData* data = events.UEvent_GetDetailData(eventIdn);
    if (data == nullptr || !data->mileage_data) return false;
    const int32_t points = events.UEvent_GetAllMileagePoints(eventIdn);
    for (const CS_UEventMileagePointData& reward : data->mileage_data->mileage_reward_list) {
      // A reward counts as not taken when the player has no record for its object; the flags of an
      // existing record are not read. With 12 points and a reward at 10, the banner shows until a
      // record for that object appears. Exactly 10 points are enough too.
      if (points >= reward.complete_point &&
          events.UEvent_FindObjectPlayerData(eventIdn, reward.object_idx) == nullptr) {
        return true;
      }
    }
    return false;
  }
  // The group list is optional, and a day without one has nothing to take.
  if (!day->group_data_list) return false;
  for (const CS_UEventDayMissionInfoGroup& group : *day->group_data_list) {
    if (events.HasEnaleTakeAlarm(eventIdn, group.valuse)) return true;
  }
  return false;
}

// The folder buttons light while their list is folded on the home page and an icon in it does.
bool FolderButton(bool cardBook) {
  PAGE_Main* page = PAGE_Main::Current();
  // There may be no current home page, in which case both folder buttons stay dark.
  if (page == nullptr) return false;
  if (cardBook) {
    // An open list lets its icons show their own marks, so the button lights only for a folded
    // one. Empty references in the list are skipped.
    if (!page->IsCardBookIconListFolded()) return false;
    for (engine::Ref<UIMainPageFolderableIcon>& icon : page->CardBookRightFolderableList) {
      if (icon && icon->IsAlarmShow()) return true;
    }
    return false;
  }
  if (!page->IsUEventIconListFolded()) return false;
  for (const engine::Ref<UIMainPageFolderableIcon>& icon : page->UEventRightFolderableList()) {
    if (icon && icon->IsAlarmShow()) return true;
  }
  // The event folder has one more source than the card folder: a reward that can be taken lights
  // it even when no icon inside does. The fold check above still comes first, so an open list
  // keeps it dark.
  return Events().ExistRewardTakeTakeEnable();
}

using F1 = eCheckUpdateDataFlag;
using F2 = eCheckUpdateDataFlag2;
using F3 = eCheckUpdateDataFlag3;
using X = eMainExclamationFlag;
using P = ePOINT_TYPE;
using C = eMISSION_CYCLE_TYPE;

// Built once, on the first call. The keys are views of string literals, which last as long as the
// program; a key put together at run time could not be stored this way. The conditions must
// capture nothing, as only then do they convert to the plain function pointer Condition. List each
// key once: with a duplicate, the language does not say which entry is kept.
const std::unordered_map<std::string_view, Condition>& Table() {
  static const std::unordered_map<std::string_view, Condition> table = {
      {"main_eventgroup",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         // Wider than main_uevent, which asks only the second question.
         return Events().HasValueUpdated || Events().UEvent_HasNewOrTakeEnabled();
       }},
      {"main_attendancegroup",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Account().IsAttendanceEnabled() || Events().ExistRewardTakeTakeEnable();
       }},
      {"main_uevent",
       [](UISimpleIconAlarm&, int32_t, int32_t) { return Events().UEvent_HasNewOrTakeEnabled(); }},
      {"main_notice",
       [](UISimpleIconAlarm&, int32_t, int32_t) { return Account().HasWebNoticeNew; }},
      {"main_event",
       [](UISimpleIconAlarm&, int32_t v1, int32_t) { return v1 != 0 && Events().CheckAlarm(v1); }},
      {"main_attendance",
       [](UISimpleIconAlarm&, int32_t, int32_t) { return Account().IsAttendanceEnabled(); }},
      {"main_card", [](UISimpleIconAlarm&, int32_t,
                       int32_t) { return PlayerCardData::Instance().HasNewCard(); }},
      {"main_item", [](UISimpleIconAlarm&, int32_t, int32_t) { return false; }},
      {"main_cardpiece", [](UISimpleIconAlarm&, int32_t, int32_t) { return false; }},
      {"main_cardbook", [](UISimpleIconAlarm&, int32_t, int32_t) { return false; }},
      {"main_mission", [](UISimpleIconAlarm&, int32_t, int32_t) { return AnyMission(); }},
      {"main_achievement", [](UISimpleIconAlarm&, int32_t,
                              int32_t) { return Achievement(eACHIEVEMENT_CATEGORY_TYPE::None); }},
      {"quest_achievement", [](UISimpleIconAlarm&, int32_t,
                               int32_t) { return Achievement(eACHIEVEMENT_CATEGORY_TYPE::None); }},
      {"main_friend",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         // The first flag is enough by itself. Waiting friend requests count only while the
         // account is flagged as having empty friend slots; friend_waitaccept asks about the same
         // requests without that limit.
         if (Account().HasFlag_CheckUpdateData3(F3::ExistBPSending)) return true;
         return Account().HasFlag_CheckUpdateData3(F3::ExistEmptyFriendSlots) &&
                PlayerFriendData::Instance().IsWaitAcceptAlarm();
       }},
      {"main_package",
       [](UISimpleIconAlarm&, int32_t v1, int32_t) {
         // A first value of 0 gives false before the model is asked. main_event and uevent_banner
         // guard their value in the same way.
         return v1 != 0 && PlayerPackageData::Instance().CheckAlarm(v1);
       }},
      {"main_recommendpackage",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return PlayerPackageData::Instance().CheckAlarmPackgePage("main_recommendpackage");
       }},
      {"main_itemshop",
       [](UISimpleIconAlarm& alarm, int32_t, int32_t) {
         // The lock is tested before a text is fetched, so a locked shop leaves the mark's text as
         // it was.
         if (Locked("ItemShop")) return false;
         // Fetched once and kept, so that the text shown and the text tested are the same. An
         // empty one is handed over as well, and the mark can then still show for a new shop.
         const std::string text = PlayerShopData::Instance().GetShopAlarmTextRandom();
         alarm.ShowAdditionalText(text);
         return !text.empty() || PlayerShopData::Instance().IsExistNewShop();
       }},
      {"friend_waitaccept",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return PlayerFriendData::Instance().IsWaitAcceptAlarm();
       }},
      {"main_packagegroup",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return PlayerPackageData::Instance().CheckPackageGroupAlarm();
       }},
      {"cardpiece_wating_extracion_list",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return PlayerCardData::Instance().WaitingCardPieceExtractionRefresh;
       }},
      {"main_cardpiece_extraction",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return !Locked("CardPiece") && PlayerCardData::Instance().HasRefreshCardPieceExtraction;
       }},
      {"main_quest",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         // The union of main_achievement and main_mission: either one lights it.
         return Achievement(eACHIEVEMENT_CATEGORY_TYPE::None) || AnyMission();
       }},
      {"quest_mission_daily",
       [](UISimpleIconAlarm&, int32_t, int32_t) { return Mission({C::Daily}); }},
      {"quest_mission_weekly",
       [](UISimpleIconAlarm&, int32_t, int32_t) { return Mission({C::Weekly}); }},
      {"quest_mission_monthly",
       [](UISimpleIconAlarm&, int32_t, int32_t) { return Mission({C::Monthly}); }},
      {"quest_achievement_General",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Achievement(eACHIEVEMENT_CATEGORY_TYPE::General);
       }},
      {"quest_achievement_Battle",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Achievement(eACHIEVEMENT_CATEGORY_TYPE::Battle);
       }},
      {"quest_achievement_Adventure",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Achievement(eACHIEVEMENT_CATEGORY_TYPE::Adventure);
       }},
      {"main_WorldDungeon",
       [](UISimpleIconAlarm&, int32_t, int32_t) { return Flag(X::WorldDungeon) && Full(P::SP); }},
      {"main_EventDungeon",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Flag(X::EventDungeon) && !Locked("SpecialDungeon") &&
                Account().HasFlag_CheckUpdateData(F1::HasEventDungeonEnable);
       }},
      {"main_Raid",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         // Two raids share this key. Flag, lock and full points must all hold within the same
         // raid, so full RP does nothing for Raid2, which needs RP2.
         return (Flag(X::Raid) && !Locked("Raid") && Full(P::RP)) ||
                (Flag(X::Raid2) && !Locked("Raid2") && Full(P::RP2));
       }},
      {"main_Duel",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Flag(X::Duel) && !Locked("PvP_Duel2") &&
                PlayerDuel2Data::Instance().EnableResetChallenge();
       }},
      {"main_Arena", [](UISimpleIconAlarm&, int32_t,
                        int32_t) { return Flag(X::Arena) && !Locked("PvP_Arena") && Full(P::AP); }},
      {"main_SoulTower",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Flag(X::SoulTower) && !Locked("SoulTower") &&
                (PlayerSoulTowerData::Instance().IsSoulTower_1_PlayAvilable() ||
                 PlayerSoulTowerData::Instance().IsSoulTower_2_PlayAvilable());
       }},
      {"main_questionnaire",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         const CS_UrlConfig* link = Account().mAppConfig().GetLinkUrl(eLinkURLType::Questionnaire);
         // The link's int_value is the lowest account level that sees the mark: with 30, level 30
         // shows it and 29 does not. Once a click is saved the mark stays off at any level.
         return link != nullptr && Account().AccountLevel() >= link->int_value &&
                !SaveData::mQuestionnaireClicked();
       }},
      {"main_collection", [](UISimpleIconAlarm&, int32_t,
                             int32_t) { return PlayerCollectionData::Instance().mNewUpdated; }},
      {"guild_administrator",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         // GuildLevelUp makes this check itself, but the join request half relies on it being made
         // here.
         if (!Guild().GuildData()) return false;
         return GuildLevelUp() || (Guild().CheckAuthority(eGuildAuthority::JoinAccept) &&
                                   Guild().HasFlag(eGuildHasFlag::HasJoinWaitUsers));
       }},
      {"main_guild",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         // One source is enough, and the rest are then not asked. Waiting join requests are not
         // among them; they light guild_administrator.
         return GuildLevelUp() || Account().HasFlag_CheckUpdateData2(F2::HasGuildAlarm) ||
                Guild().HasFlag(eGuildHasFlag::HasBattle) || GuildBattleOpen() || GuildDonation() ||
                Guild().HasFlag(eGuildHasFlag::HasBBSUpdated);
       }},
      {"uevent_banner", [](UISimpleIconAlarm&, int32_t v1,
                           int32_t) { return v1 != 0 && Events().UEvent_HasTakeEnabledAlarm(v1); }},
      {"main_icon_unlock_GuildCrackBoss",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Account().HasFlag_CheckUpdateData2(F2::RaidGuildCrackBossOpen);
       }},
      {"main_icon_unlock_Raid3",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         // Needs full RP3 and an unlocked raid besides the open flag, whereas the GuildCrackBoss
         // key above goes by its flag alone.
         return Account().HasFlag_CheckUpdateData3(F3::PrisonBoss3Open) && Full(P::RP3) &&
                !Locked("Raid3");
       }},
      {"guild_donation_tab",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Guild().HasFlag(eGuildHasFlag::HasDonationEnable) || GuildDonation();
       }},
      {"guild_bbs_community",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Guild().HasFlag(eGuildHasFlag::HasBBSUpdated);
       }},
      {"main_icon_unlock_ArenaLab",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         return Account().HasFlag_CheckUpdateData3(F3::ArenaLabOpen) && !Locked("PvP_ArenaLab");
       }},
      {"arenalab_mission",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         // The three cycles are put as one question, so their missions share a single mark.
         return Mission({C::ArenaLabDaily, C::ArenaLabRound, C::ArenaLabSeason});
       }},
      {"uevent_day_banner",
       [](UISimpleIconAlarm&, int32_t v1, int32_t v2) { return DayBanner(v1, v2); }},
      {"uevent_day_mission",
       [](UISimpleIconAlarm&, int32_t v1, int32_t) {
         // An event the model does not know gives null and so no mark, as when 60002 is asked for
         // and only 60001 is held.
         const CS_UEventDayMissionInfo* mission = Events().GetUEventDayMissionInfo(v1);
         return mission != nullptr && mission->HasFlag(eDayMissionInfoFlag::HasEnableTake);
       }},
      {"main_KeyCardSet",
       [](UISimpleIconAlarm&, int32_t, int32_t) {
         // With the KeyCardSet flag set this mark stays dark, whatever new cards there are.
         if (HasAnyFlag(Account().MainUIEtcIconFlags(), eMainUI_EtcIconFlag::KeyCardSet))
           return false;
         return PlayerCardData::Instance().HasNewCardForKeyCardSet();
       }},
      {"main_folderbutton",
       [](UISimpleIconAlarm&, int32_t, int32_t) { return FolderButton(false); }},
      {"card_folderbutton",
       [](UISimpleIconAlarm&, int32_t, int32_t) { return FolderButton(true); }},
  };
  return table;
}

}  // namespace

bool SimpleIconAlarmKeys::Evaluate(UISimpleIconAlarm& alarm, std::string_view key, int32_t value1,
                                   int32_t value2) {
  const auto& table = Table();
  const auto found = table.find(key);
  // The end test guards the call: for an unlisted key no condition is run and the mark is left
  // alone.
  return found != table.end() && found->second(alarm, value1, value2);
}

// Tells an unlisted key from one whose condition is merely false, as Evaluate answers false to
// both. main_item, for example, is listed here although its condition never holds.
bool SimpleIconAlarmKeys::Contains(std::string_view key) {
  return Table().contains(key);
}
