/*
 * Delivers guild answers to the client and checks what they do to PlayerGuildData and which calls
 * they set off. A test passes a packet through Deliver, then compares the recorded calls
 * (listeners, icon alarms, points), the model, or both. The table tests give RunRows rows of a
 * name, an action, the expected calls, a probe and the probe's expected text, some with a
 * preparation step as second argument. Handlers and probes meet in the PlayerGuildData singleton,
 * so an outcome depends on what was held before; HoldGuild supplies a common starting guild.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "kvl/data/Log.h"
#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"

namespace {

using namespace handlertest;
using R = eGuildResult;
using U = eGuildUserType;

// Three different numbers, so a lookup that confuses player, member and guild indices shows up in
// the expected text.
constexpr int64_t kMe = 77;
constexpr int64_t kOther = 88;
constexpr int64_t kGuild = 5;

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}

CS_Guild_User Member(int64_t account_idx, U type) {
  CS_Guild_User user;
  user.account_idx = account_idx;
  user.guild_user_type = type;
  return user;
}

// The player's guild as the models hold it: "guild 5 [77:2 88:1] wait 1 flags 4 skills 1".
std::string GuildState() {
  // Ranks and flags print as numbers. In the rows below 1 is Normal, 2 Master, 4 SubMaster and 8
  // Manager; for the flags 1 is HasBattle, 2 HasEvent and 4 HasJoinWaitUsers, so 5 means battle
  // plus applicants.
  const PlayerGuildData& guild = Guild();
  std::string out = guild.GuildData() ? KVL::Format("guild {0} [", guild.GuildData()->guild_idx)
                                      : std::string("no guild [");
  // A space follows each member, the last one included: a filled list ends in "1 ]", an empty one
  // prints "[]".
  for (const CS_Guild_User& user : guild.GuildMemberList()) {
    out += KVL::Format("{0}:{1} ", user.account_idx, static_cast<int>(user.guild_user_type));
  }
  return out + KVL::Format("] wait {0} flags {1} skills {2}", guild.GuildWaitUser().size(),
                           static_cast<int>(guild.GuildHasFlag), guild.GuildSkillInfoList().size());
}

class GuildHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    // An answer absent from this list, such as G2C_GuildBossRaidOpenAck, leaves no listener line,
    // so the empty call lists in its rows say nothing about forwarding.
    ListenAll<G2C_GuildInfoGetAck, G2C_GuildJoinWaitListAck, G2C_GuildJoinAcceptAck,
              G2C_GuildUserTypeChangeAck, G2C_GuildCrackBossPrepareAck, G2C_GuildNoticeChangeAck,
              G2C_GuildOpenSkillInfoChangeAck, G2C_GuildUserBanAck,
              G2C_GuildCrackBossGuildRankGetAck, G2C_GuildBoss2GuildUserRankGetAck>();
  }

  // The player (77, master) in guild 5 with member 88, applicant 99 and the applicants' flag.
  static void HoldGuild(GameServer& g) {
    // The login tells PlayerData that 77 is the player. Rank refusals correct that member's rank,
    // and the user ranking looks for that account.
    G2C_AccountLoginAck login;
    login.player_idx = kMe;
    PlayerData::Instance().SetupFromLogin(login);
    G2C_GuildInfoGetAck info;
    info.result = R::Success;
    // emplace creates the optional guild record; without it the answer counts as one with no
    // guild.
    info.guild_info.emplace().guild_idx = kGuild;
    info.user_list = std::vector<CS_Guild_User>{Member(kMe, U::Master), Member(kOther, U::Normal)};
    // The flag arrives with the answer, while the applicant goes straight into the model below, so
    // a row starts with wait 1 and flags 4. info_list stays unset, hence skills 0.
    info.has_flag = eGuildHasFlag::HasJoinWaitUsers;
    Deliver(g, info);
    CS_Guild_Wait_User applicant;
    applicant.account_idx = 99;
    Guild().UpdateGuildWaitUser(std::vector<CS_Guild_Wait_User>{applicant});
  }
};

TEST_F(GuildHandlersTest,
       TheGuildInformationFillsOrClearsTheGuildAndAlwaysTakesSkillsAndTheCheckedGuild) {
  const auto info = [](R result, bool with_guild, eGuildHasFlag flags) {
    return [=](GameServer& g) {
      // A bit set beforehand shows how the flags are taken: a guild record overwrites the word
      // (2), a missing record merges only the wait bit (1 + 4 = 5), and a refusal clears it (0).
      Guild().GuildHasFlag = eGuildHasFlag::HasBattle;
      G2C_GuildInfoGetAck ack;
      ack.result = result;
      if (with_guild) ack.guild_info.emplace().guild_idx = kGuild;
      // On success the members are stored even without a guild record, hence "no guild [77:1 ]" in
      // the second row.
      ack.user_list = std::vector<CS_Guild_User>{Member(kMe, U::Normal)};
      // One default entry is enough, since only the count is printed. It reads 1 in the refused
      // row too, where the members are dropped.
      ack.info_list = std::vector<CS_Guild_SkillInfo>(1);
      ack.has_flag = flags;
      Deliver(g, ack);
    };
  };
  const std::string heard = "listener G2C_GuildInfoGetAck";
  const std::string alarms = "IconAlarmManager::AllUpdate";
  // The alarm refresh is listed before the listener. A refusal skips the refresh but still reaches
  // the listener.
  RunRows({
      {"a guild: the whole flag word",
       info(R::Success, true, eGuildHasFlag::HasEvent),
       {alarms, heard},
       GuildState,
       "guild 5 [77:1 ] wait 0 flags 2 skills 1"},
      // Without the record only the applicants' bit is copied: battle stays, the wait bit comes.
      {"no guild record: only the wait bit",
       info(R::Success, false, eGuildHasFlag::HasJoinWaitUsers),
       {alarms, heard},
       GuildState,
       "no guild [77:1 ] wait 0 flags 5 skills 1"},
      {"refused: cleared, skills still taken",
       info(R::Invalid, true, eGuildHasFlag::HasEvent),
       {heard},
       GuildState,
       "no guild [] wait 0 flags 0 skills 1"},
  });
  // The checked guild follows the held one, whatever the result.
  info(R::Success, true, eGuildHasFlag::None)(game());
  // The guild index is 5 after the successful answer and 0 after the refused one, although both
  // carry the same record.
  EXPECT_EQ(Guild().CheckedGuildIdx(), kGuild);
  info(R::Invalid, true, eGuildHasFlag::None)(game());
  EXPECT_EQ(Guild().CheckedGuildIdx(), 0);
}

TEST_F(GuildHandlersTest, AdministrativeAnswersApplyByResultAndARankRefusalCorrectsThePlayersRank) {
  // The closure keeps its own copy of the answer, so the packet outlives the helper that built it;
  // mutable lets Deliver receive that copy as a non-const object.
  const auto send = [](auto ack) { return [ack](GameServer& g) mutable { Deliver(g, ack); }; };
  const auto accept = [](R result, bool is_accept) {
    G2C_GuildJoinAcceptAck ack;
    ack.result = result;
    ack.is_accept = is_accept;
    ack.member_account_idx = 99;
    // Sent whatever the result, but only the NotAuthorize row shows it, where 77 becomes 8. An
    // accepted applicant joins as 1, not as Manager.
    ack.last_user_type = U::Manager;
    return ack;
  };
  // With TargetUserIsNotMember the sent type has no effect: member 88 is dropped from the list
  // instead of becoming 4.
  const auto typeChange = [](R result, int64_t member, U type) {
    G2C_GuildUserTypeChangeAck ack;
    ack.result = result;
    ack.guild_user_idx = member;
    // Whose rank this is depends on the result. On Success it belongs to the named member; on
    // NotAuthorize it is the player's own, so the refusal with Normal turns 77 from 2 into 1 and
    // leaves 88 alone.
    ack.last_user_type = type;
    return ack;
  };
  const std::string accepted = "listener G2C_GuildJoinAcceptAck";
  const std::string changed = "listener G2C_GuildUserTypeChangeAck";
  // Only the accepted row ends with flags 0. Declining, or learning that the applicant joined
  // elsewhere, also empties the wait list but leaves the flag word at 4. The rank refusal and the
  // unnamed result keep the applicant, so wait stays 1.
  RunRows(
      {
          // The last applicant gone, so is the applicants' flag.
          {"accepted: the applicant is a member",
           send(accept(R::Success, true)),
           {accepted},
           GuildState,
           "guild 5 [77:2 88:1 99:1 ] wait 0 flags 0 skills 0"},
          {"declined: the applicant only leaves the wait list",
           send(accept(R::Success, false)),
           {accepted},
           GuildState,
           "guild 5 [77:2 88:1 ] wait 0 flags 4 skills 0"},
          {"already joined elsewhere",
           send(accept(R::AlreadyJoined, true)),
           {accepted},
           GuildState,
           "guild 5 [77:2 88:1 ] wait 0 flags 4 skills 0"},
          {"accept refused for rank",
           send(accept(R::NotAuthorize, true)),
           {accepted},
           GuildState,
           "guild 5 [77:8 88:1 ] wait 1 flags 4 skills 0"},
          {"a result no branch names",
           send(accept(R::Invalid, true)),
           {accepted},
           GuildState,
           "guild 5 [77:2 88:1 ] wait 1 flags 4 skills 0"},
          // The answer's type is the member's new one; a new master demotes the old.
          {"member made sub-master",
           send(typeChange(R::Success, kOther, U::SubMaster)),
           {changed},
           GuildState,
           "guild 5 [77:2 88:4 ] wait 1 flags 4 skills 0"},
          {"member made master",
           send(typeChange(R::Success, kOther, U::Master)),
           {changed},
           GuildState,
           "guild 5 [77:1 88:2 ] wait 1 flags 4 skills 0"},
          {"type change refused for rank",
           send(typeChange(R::NotAuthorize, kOther, U::Normal)),
           {changed},
           GuildState,
           "guild 5 [77:1 88:1 ] wait 1 flags 4 skills 0"},
          {"the member had left",
           send(typeChange(R::TargetUserIsNotMember, kOther, U::SubMaster)),
           {changed},
           GuildState,
           "guild 5 [77:2 ] wait 1 flags 4 skills 0"},
      },
      [this] { HoldGuild(game()); });
}

TEST_F(GuildHandlersTest, TheApplicantListRefreshesTheIconAlarmsAfterItsListeners) {
  Deliver(game(), G2C_GuildJoinWaitListAck{});
  // The reverse of the guild information, where the alarms come first. Comparing whole vectors
  // pins this order.
  EXPECT_EQ(WithoutIndicator(), (std::vector<std::string>{"listener G2C_GuildJoinWaitListAck",
                                                          "IconAlarmManager::AllUpdate"}));
}

TEST_F(GuildHandlersTest, TheCrackBossPreparationAppliesWithoutAnyListener) {
  G2C_GuildCrackBossPrepareAck ack;
  // The reward of 40 is applied before update_gold of 90, and the comparison below fixes that
  // order; swapped, the last gold value applied would be 40.
  ack.reward_apply_data = GoldReward(40);
  ack.update_gold = 90;
  Deliver(game(), ack);
  EXPECT_EQ(WithoutIndicator(), (std::vector<std::string>{"point Gold=40", "point Gold=90"}));
  // The fixture listens for this packet too, so the listener line is missing because the packet is
  // not forwarded, not for want of a listener.
  EXPECT_FALSE(
      network().IsForwarded(G2C_GuildCrackBossPrepareAck::kvlPacketAttribute.GetPacketIdRaw()));
}

TEST_F(GuildHandlersTest, ASupporterDispatchReplacesTheSupportersSlotAndAReturnFreesIt) {
  const auto slot = [](int32_t supporter, int32_t card) {
    CS_GuildSupporterSlot held;
    held.supporter_idn = supporter;
    held.card_idn = card;
    return held;
  };
  // Slots print in stored order as supporter:card, which makes a replacement visible as removal
  // plus append: from "1:10 2:20", sending supporter 1 with card 30 gives "2:20 1:30".
  const auto slots = [] {
    std::string out;
    for (const CS_GuildSupporterSlot& held : Guild().GuildSupporterSlotList) {
      out += KVL::Format("{0}:{1} ", held.supporter_idn, held.card_idn);
    }
    return out;
  };
  const auto dispatch = [&](std::optional<CS_GuildSupporterSlot> info) {
    return [info](GameServer& g) {
      G2C_GuildSupporterDispatchAck ack;
      ack.slot_info = info;
      Deliver(g, ack);
    };
  };
  // The supporter alone identifies the slot to free; no card is sent. The reward shows up as a
  // recorded point call, not in the probe.
  const auto give_back = [](GameServer& g) {
    G2C_GuildSupporterReturnAck ack;
    ack.supporter_idn = 1;
    ack.reward_point = CS_Point::Make(ePOINT_TYPE::Gold, 12);
    Deliver(g, ack);
  };
  RunRows(
      {
          {"the same supporter again: its slot replaced",
           dispatch(slot(1, 30)),
           {},
           slots,
           "2:20 1:30 "},
          {"a new supporter: added", dispatch(slot(3, 40)), {}, slots, "1:10 2:20 3:40 "},
          {"no slot record: nothing", dispatch(std::nullopt), {}, slots, "1:10 2:20 "},
          {"returned: slot freed, reward point", give_back, {"point Gold=12"}, slots, "2:20 "},
      },
      [&] {
        // Assigned afresh as the preparation, so the expected texts can start from "1:10 2:20"
        // whatever an earlier row left behind.
        Guild().GuildSupporterSlotList = {slot(1, 10), slot(2, 20)};
      });
}

TEST_F(GuildHandlersTest, AnswersForTheHeldGuildWithoutOneWarnAndStillReachTheirListeners) {
  std::vector<std::string> warnings;
  // Warnings are collected in the order they are logged, so an index into the list follows the
  // order of the deliveries.
  KVL::Log::_LogWarning = [&](const std::string& text) { warnings.push_back(text); };
  G2C_GuildNoticeChangeAck notice;
  notice.notice = "hello";
  Deliver(game(), notice);
  G2C_GuildOpenSkillInfoChangeAck open;
  open.open_skill_info = true;
  Deliver(game(), open);
  G2C_GuildUserBanAck ban;
  ban.ban_user_idx = kOther;
  Deliver(game(), ban);
  EXPECT_EQ(WithoutIndicator(),
            (std::vector<std::string>{"listener G2C_GuildNoticeChangeAck",
                                      "listener G2C_GuildOpenSkillInfoChangeAck",
                                      "listener G2C_GuildUserBanAck"}));
  // ASSERT, because the next line indexes the list: with too few warnings the test stops here
  // instead of reading past the end. Index 1 belongs to the second delivery.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[1].find("G2C_GuildOpenSkillInfoChangeAck"), std::string::npos);
  // With a guild the same answers change it, silently.
  HoldGuild(game());
  // Drops the earlier warnings, so the emptiness check covers just the three deliveries that
  // follow.
  warnings.clear();
  Deliver(game(), notice);
  Deliver(game(), open);
  // The same ban packet goes out again, now with a count. This time 88 is a member, so the ban
  // must remove it and carry the 2 into today_ban_count.
  ban.todya_ban_count = 2;
  Deliver(game(), ban);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(Guild().GuildData()->notice, "hello");
  EXPECT_TRUE(Guild().GuildData()->open_skill_info);
  EXPECT_EQ(Guild().GuildData()->today_ban_count, 2);
  EXPECT_EQ(Guild().FindGuildUser(kOther), nullptr);
}

TEST_F(GuildHandlersTest, RaidOpeningsAndBossBuffsApplyByResult) {
  // The player must be in the member list, since the result of FindGuildUser is dereferenced
  // directly; HoldGuild puts 77 there.
  const auto probe = [] {
    const PlayerGuildData& guild = Guild();
    std::string buffs;
    // The buff list is optional, and value_or turns an unset one into an empty vector. It returns
    // by value, so the loop walks its own copy.
    for (const CS_GuildBossBuffAppliedData& buff : guild.GuildBossBuffAppliedDataList().value_or(
             std::vector<CS_GuildBossBuffAppliedData>{})) {
      buffs += KVL::Format("{0}{1} ", buff.index, buff.is_auto_renew ? "+" : "");
    }
    return KVL::Format("points {0} rune {1} raids {2} buffs {3}me {4}",
                       guild.GetPoint(eGUILD_POINT_TYPE::GuildPoint),
                       guild.GetPoint(eGUILD_POINT_TYPE::GuildRaidRune),
                       guild.BossRaidValueList().size(), buffs,
                       static_cast<int>(guild.FindGuildUser(kMe)->guild_user_type));
  };
  // The packet is filled alike for any result, so the result alone makes the difference: Success
  // takes points and raid, NotEnoughPoint only the points (rune 4, raids 0), NotAuthorize only the
  // rank (me 8), Invalid nothing.
  const auto open = [](R result) {
    return [result](GameServer& g) {
      G2C_GuildBossRaidOpenAck ack;
      ack.result = result;
      ack.last_user_type = U::Manager;
      ack.open_raid_value.emplace().raid_idn = 3;
      CS_GuildPoint point;
      point.point_type = eGUILD_POINT_TYPE::GuildRaidRune;
      point.value = 4;
      ack.update_point_list = std::vector<CS_GuildPoint>{point};
      Deliver(g, ack);
    };
  };
  // Success and AlreadyAppliedGuildBossBuff end alike: 55 points, and the sent list replaces the
  // held one, so buff 1 gives way to buff 2. NotEnoughPoint takes the points but keeps buff 1.
  const auto activate = [](R result) {
    return [result](GameServer& g) {
      G2C_GuildRaidBossBuffActiveAck ack;
      ack.result = result;
      ack.last_user_type = U::Manager;
      ack.update_point = 55;
      CS_GuildBossBuffAppliedData buff;
      buff.index = 2;
      ack.update_buff_list = std::vector<CS_GuildBossBuffAppliedData>{buff};
      Deliver(g, ack);
    };
  };
  // Sends an index and a flag rather than a list. Success marks the held buff 1, printed as "1+";
  // a rank refusal leaves it as "1".
  const auto renew = [](R result) {
    return [result](GameServer& g) {
      G2C_GuildBossBuffChangeAutoRenewAck ack;
      ack.result = result;
      ack.last_user_type = U::Manager;
      ack.buff_index = 1;
      ack.is_auto_renew = true;
      Deliver(g, ack);
    };
  };
  // The list is sent in both cases, and got_raid_state decides whether it replaces the held buffs.
  const auto boss2Rank = [](bool got_state) {
    return [got_state](GameServer& g) {
      G2C_GuildBoss2GuildUserRankGetAck ack;
      ack.got_raid_state = got_state;
      CS_GuildBossBuffAppliedData buff;
      buff.index = 7;
      ack.guild_buff_applied_data_list = std::vector<CS_GuildBossBuffAppliedData>{buff};
      Deliver(g, ack);
    };
  };
  const std::string boss2 = "listener G2C_GuildBoss2GuildUserRankGetAck";
  RunRows(
      {
          {"opened", open(R::Success), {}, probe, "points 0 rune 4 raids 1 buffs 1 me 2"},
          {"open: points short",
           open(R::NotEnoughPoint),
           {},
           probe,
           "points 0 rune 4 raids 0 buffs 1 me 2"},
          {"open: rank refused",
           open(R::NotAuthorize),
           {},
           probe,
           "points 0 rune 0 raids 0 buffs 1 me 8"},
          {"open: another result",
           open(R::Invalid),
           {},
           probe,
           "points 0 rune 0 raids 0 buffs 1 me 2"},
          {"buff active", activate(R::Success), {}, probe, "points 55 rune 0 raids 0 buffs 2 me 2"},
          {"buff already active",
           activate(R::AlreadyAppliedGuildBossBuff),
           {},
           probe,
           "points 55 rune 0 raids 0 buffs 2 me 2"},
          {"buff: points short",
           activate(R::NotEnoughPoint),
           {},
           probe,
           "points 55 rune 0 raids 0 buffs 1 me 2"},
          {"buff: rank refused",
           activate(R::NotAuthorize),
           {},
           probe,
           "points 0 rune 0 raids 0 buffs 1 me 8"},
          {"auto renew on", renew(R::Success), {}, probe, "points 0 rune 0 raids 0 buffs 1+ me 2"},
          {"auto renew: rank refused",
           renew(R::NotAuthorize),
           {},
           probe,
           "points 0 rune 0 raids 0 buffs 1 me 8"},
          {"a ranking with the raid state: its buffs",
           boss2Rank(true),
           {boss2},
           probe,
           "points 0 rune 0 raids 0 buffs 7 me 2"},
          {"a ranking without it: buffs kept",
           boss2Rank(false),
           {boss2},
           probe,
           "points 0 rune 0 raids 0 buffs 1 me 2"},
      },
      [this] {
        HoldGuild(game());
        CS_GuildBossBuffAppliedData held;
        // Buff 1 differs from the sent 2 and 7, which tells a kept list from a replaced one, and
        // it matches the buff_index that renew sends.
        held.index = 1;
        Guild().UpdateBossBuffAppliedData(std::vector<CS_GuildBossBuffAppliedData>{held});
      });
}

// ---- the guild-raid rankings

CS_RGCB_GuildUserRankData UserEntry(int64_t account_idx, int32_t ranking, const char* nickname) {
  CS_RGCB_GuildUserRankData entry;
  entry.account_idx = account_idx;
  entry.ranking = ranking;
  entry.nickname = nickname;
  return entry;
}

CS_RGCB_GuildRankData GuildEntry(int64_t guild_idx, int32_t ranking, const char* name) {
  CS_RGCB_GuildRankData entry;
  entry.guild_idx = guild_idx;
  entry.ranking = ranking;
  entry.guild_name = name;
  return entry;
}

// "names | own" of the ranking of that type and raid; "none" when there is none.
std::string Ranking(eGameRankingType type, int32_t raid_idn) {
  PlayerGuildData::RGCB_RankContainer* ranking = Guild().FindRGCBRanking(type, raid_idn);
  if (ranking == nullptr) return "none";
  std::string out;
  // Entries print as name#ranking, such as "ann#1 ". A "-" after the bar stands for a ranking
  // without an own entry.
  for (const auto& entry : ranking->rank_list) out += RankEntryName(entry) + " ";
  return out + "| " + (ranking->my_rank ? RankEntryName(*ranking->my_rank) : std::string("-")) +
         KVL::Format(" rows {0} total {1}", ranking->show_row, ranking->total_ranker);
}

TEST_F(GuildHandlersTest, ARankingTakesThePageAndKeepsThePlayersOwnEntryUntilAnotherComes) {
  // An empty mine makes the own entry come from the list or, failing that, stay the one already
  // held. has_list false leaves rank_list unset, which is not the same as sending an empty list.
  const auto userRank = [](std::vector<CS_RGCB_GuildUserRankData> list,
                           std::optional<CS_RGCB_GuildUserRankData> mine, bool has_list = true) {
    return [=](GameServer& g) {
      G2C_GuildBoss2GuildUserRankGetAck ack;
      ack.raid_idn = 3;
      ack.show_row = 20;
      if (has_list) ack.rank_list = list;
      ack.my_rank = mine;
      Deliver(g, ack);
    };
  };
  // Raid 3 is the one userRank sends. That answer sets show_row but no total, hence "rows 20 total
  // 0".
  const auto probe = [] { return Ranking(eGameRankingType::GuildBoss2Guild, 3); };
  const std::string heard = "listener G2C_GuildBoss2GuildUserRankGetAck";
  // Plants an own entry ranked 40 from an earlier page, so a row can show whether it survives.
  const auto earlier = [this, &userRank] {
    HoldGuild(game());
    userRank({}, UserEntry(kMe, 40, "me-before"))(game());
    // The preparation reaches listeners as well; its calls are dropped so that they don't mix with
    // the row's own.
    calls.list.clear();
  };
  RunRows(
      {
          {"the player listed: taken from the list",
           userRank({UserEntry(kOther, 1, "ann"), UserEntry(kMe, 2, "me")}, {}),
           {heard},
           probe,
           "ann#1 me#2 | me#2 rows 20 total 0"},
          {"own entry carried: it wins over the list",
           userRank({UserEntry(kMe, 2, "me")}, UserEntry(kMe, 9, "me-mine")),
           {heard},
           probe,
           "me#2 | me-mine#9 rows 20 total 0"},
          {"no entries: empty, the earlier own entry stays",
           userRank({}, {}, false),
           {heard},
           probe,
           "| me-before#40 rows 20 total 0"},
          {"others only: the earlier own entry stays",
           userRank({UserEntry(kOther, 1, "ann")}, {}),
           {heard},
           probe,
           "ann#1 | me-before#40 rows 20 total 0"},
      },
      earlier);
  // Another raid is a ranking of its own.
  EXPECT_EQ(Ranking(eGameRankingType::GuildBoss2Guild, 4), "none");
}

TEST_F(GuildHandlersTest, TheCrackBossGuildRankingFindsThePlayersGuildAndTakesItsTotals) {
  HoldGuild(game());
  // HoldGuild's delivery was heard by the guild information listener and would otherwise appear in
  // the call comparison below.
  calls.list.clear();
  G2C_GuildCrackBossGuildRankGetAck ack;
  ack.raid_idn = 6;
  ack.show_row = 10;
  ack.total_ranker = 120;
  // No own entry is sent with this list, so "ours#2" must be found by the held guild's index, 5.
  ack.rank_list =
      std::vector<CS_RGCB_GuildRankData>{GuildEntry(2, 1, "north"), GuildEntry(kGuild, 2, "ours")};
  // An entry whose member-style index equals the player's own is no match in a guild ranking.
  ack.rank_list->push_back(GuildEntry(kMe, 3, "not-ours"));
  Deliver(game(), ack);
  EXPECT_EQ(Ranking(eGameRankingType::GuildCrackBossGuild, 6),
            "north#1 ours#2 not-ours#3 | ours#2 rows 10 total 120");
  EXPECT_EQ(WithoutIndicator(),
            (std::vector<std::string>{"listener G2C_GuildCrackBossGuildRankGetAck"}));
  // Taking a page must also move the ranking's last_get_time off MinValue.
  EXPECT_NE(Guild().FindRGCBRanking(eGameRankingType::GuildCrackBossGuild, 6)->last_get_time,
            KVL::DateTime::MinValue());
}

}  // namespace
