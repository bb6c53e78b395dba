/*
 * Delivers raid messages to the registered handlers and compares the recorded calls, and where
 * needed the player models, with what is expected. Small builders make closures that fill and
 * deliver one message, and RunRows plays them as table rows; the invitation test steps through its
 * own loop instead because its steps build on each other. Order within a call list matters: the
 * model changes come before the listener line, as RunRow updates before it forwards.
 */
#include <gtest/gtest.h>

#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/PlayerRaidData.h"

namespace {

using namespace handlertest;

const KVL::DateTime kCharged(2026, 7, 4, 12, 0, 0);
constexpr int32_t kRaid = 2001;

class RaidHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    // These are the messages whose "listener ..." line the tests expect, so a test for a further
    // message needs its type added here.
    ListenAll<G2C_RaidRoomInviteRequest, G2C_RaidBattlePrepareAck, G2C_RaidBattleRewardApply,
              G2C_GuildBossRaid2BattleStartAck, G2C_StackDamageRaidTakeRewardAck,
              G2C_HallOfFameCrackBossUserAck, G2C_RaidInfoGetAck>();
  }
  void InstallPorts() override {
    HandlersFixture::InstallPorts();
    // Installed after the base's ports so that this one stays in place. It is given the fixture's
    // call list, so what it records falls in sequence with the other calls.
    PlayerUiPort::Install(std::make_unique<AlarmingPlayerUi>(calls));
  }
};

TEST_F(RaidHandlersTest, BattleCostsAndRewardsTouchOnlyThePointsTheAnswerNames) {
  // The closure captures by value because it runs later, inside RunRows, when the builder's
  // parameters are gone. The amounts 100, 50 and 7 differ so that each expected line shows which
  // field it came from.
  const auto prepare = [](bool only_check, ePOINT_TYPE point, ePOINT_TYPE supporter) {
    return [=](GameServer& g) {
      G2C_RaidBattlePrepareAck ack;
      ack.is_only_check = only_check;
      ack.point_type = point;
      ack.update_point = 100;
      ack.supporter_point_type = supporter;
      ack.supporter_update_point = 50;
      ack.last_charge_time = kCharged;
      ack.reward_apply_data = GoldReward(7);
      Deliver(g, ack);
    };
  };
  const auto rewardPush = [](ePOINT_TYPE point) {
    return [point](GameServer& g) {
      G2C_RaidBattleRewardApply push;
      push.point_type = point;
      push.update_point = 30;
      push.last_charge_time = kCharged;
      push.apply_data = GoldReward(12);
      Deliver(g, push);
    };
  };
  // The reward's 3 gold and the answer's total of 90 touch the same point. The total has to be
  // applied last, or the account would end on the reward's value.
  const auto start = [](eGuildResult result) {
    return [result](GameServer& g) {
      G2C_GuildBossRaid2BattleStartAck ack;
      ack.result = result;
      ack.apply_reward_data = GoldReward(3);
      ack.update_gold = 90;
      Deliver(g, ack);
    };
  };
  const std::string prepared = "listener G2C_RaidBattlePrepareAck";
  const std::string rewarded = "listener G2C_RaidBattleRewardApply";
  const std::string started = "listener G2C_GuildBossRaid2BattleStartAck";
  // A check-only answer leaves its handler early but is still forwarded, hence the lone listener
  // line. The refused start gets there differently: its row is registered with the Result outcome,
  // which keeps the update from running, while forwarding does not depend on the result. A None
  // point must leave no line of its own, for both the battle point and the supporter point.
  RunRows({
      {"only a check: nothing spent", prepare(true, ePOINT_TYPE::RP, ePOINT_TYPE::BP), {prepared}},
      {"prepared",
       prepare(false, ePOINT_TYPE::RP, ePOINT_TYPE::BP),
       {"point RP=100", "point BP=50", "point Gold=7", prepared}},
      {"prepared without points",
       prepare(false, ePOINT_TYPE::None, ePOINT_TYPE::None),
       {"point Gold=7", prepared}},
      {"reward push with its point",
       rewardPush(ePOINT_TYPE::RP),
       {"point RP=30", "point Gold=12", rewarded}},
      {"reward push without a point", rewardPush(ePOINT_TYPE::None), {"point Gold=12", rewarded}},
      {"guild boss 2 started",
       start(eGuildResult::Success),
       {"point Gold=3", "point Gold=90", started}},
      {"guild boss 2 refused", start(eGuildResult::IsNotMember), {started}},
  });
  // The point's last auto-charge time comes with it.
  rewardPush(ePOINT_TYPE::RP)(game());
  // The recorded lines carry only the point and its amount, so the charge time has to be read from
  // the model.
  EXPECT_EQ(PlayerData::Instance().GetPointData(ePOINT_TYPE::RP).m_LastChargeTime, kCharged);
}

TEST_F(RaidHandlersTest, AnInvitationToastsOncePerRoomAndReplacesTheHeldOne) {
  const auto invite = [this](int64_t room, const char* from) {
    G2C_RaidRoomInviteRequest push;
    push.raid_key = room;
    push.requester_nickname = from;
    Deliver(game(), push);
  };
  // Lists the held invitations in their stored order, each followed by a space, so both a wrong
  // order and a leftover duplicate show up in the string.
  const auto held = [] {
    std::string out;
    for (const G2C_RaidRoomInviteRequest& invitation :
         PlayerRaidData::Instance().InviteRequestList()) {
      out += KVL::Format("{0}:{1} ", invitation.raid_key, invitation.requester_nickname);
    }
    return out;
  };
  const std::vector<std::string> toasted = {"toast PAGE_RaidRoom_RequestAlarm",
                                            "IconAlarmManager::AllUpdate",
                                            "listener G2C_RaidRoomInviteRequest"};
  const std::vector<std::string> silent = {"IconAlarmManager::AllUpdate",
                                           "listener G2C_RaidRoomInviteRequest"};
  const struct {
    int64_t room;
    const char* from;
    std::vector<std::string> calls;
    std::string held;
  } steps[] = {
      {70, "Ann", toasted, "70:Ann "},
      {70, "Bob", silent, "70:Bob "},
      {71, "Cid", toasted, "70:Bob 71:Cid "},
  };
  // The steps share one state. Ann's invitation to room 70 toasts; Bob's to the same room takes
  // its place silently, though the icon alarms still refresh; Cid's to room 71 is added behind it
  // and toasts again.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.from);
    // Calls pile up across deliveries, so without this the second step would also see the first
    // one's toast.
    calls.list.clear();
    invite(step.room, step.from);
    EXPECT_EQ(WithoutIndicator(), step.calls);
    EXPECT_EQ(held(), step.held);
  }
}

TEST_F(RaidHandlersTest,
       AStackDamageRewardForgetsOnlyTheGuildBoss2OwnRankThenSettlesThePlayRecord) {
  // Both rankings get an own entry for the same raid, so a handler that cleared too much would
  // show in the user ranking. The play record starts with damage 5000 and the kill flag set, so
  // settling it changes visible values.
  const auto hold = [] {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    for (const eGameRankingType type :
         {eGameRankingType::GuildBoss2Guild, eGameRankingType::GuildBoss2User}) {
      PlayerGuildData::RGCB_RankContainer& ranking =
          guild.RGCBRankContainerList.emplace_back(type, kRaid);
      ranking.my_rank.emplace();
    }
    CS_GuildBoss2PlayData play;
    play.raid_idn = kRaid;
    play.season_idx = 4;
    play.total_damage = 5000;
    play.is_kill_last_reward_season_idx = true;
    PlayerRaidData::Instance().UpdateGuildBoss2Play(std::vector{play});
  };
  const auto take = [](eRAID_CONTENT_TYPE type, int32_t raid) {
    return [type, raid](GameServer& g) {
      G2C_StackDamageRaidTakeRewardAck ack;
      ack.content_type = type;
      ack.raid_idn = raid;
      ack.last_reward_season_idx = 4;
      ack.apply_reward_data = GoldReward(21);
      Deliver(g, ack);
    };
  };
  // Reads kRaid whichever raid the answer named, so a reward for another raid must leave this
  // state alone. The pointers are used unchecked because hold has created both rankings and the
  // play record.
  const auto state = [] {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    const auto own = [&](eGameRankingType type) {
      const PlayerGuildData::RGCB_RankContainer* ranking = guild.FindRGCBRanking(type, kRaid);
      return ranking->my_rank ? "kept" : "cleared";
    };
    const CS_StackDamageRaidPlayData* play =
        PlayerRaidData::Instance().GetPlayData(eRAID_CONTENT_TYPE::GuildBoss2, kRaid);
    return KVL::Format("guild rank {0} user rank {1} | damage {2} killed {3} rewarded {4}",
                       own(eGameRankingType::GuildBoss2Guild),
                       own(eGameRankingType::GuildBoss2User), play->total_damage,
                       play->is_kill_last_reward_season_idx, play->reward_season_idx);
  };
  const std::vector<std::string> paid = {"point Gold=21",
                                         "listener G2C_StackDamageRaidTakeRewardAck"};
  // For raid 2001 the own guild rank goes, damage drops from 5000 to 0 and the rewarded season
  // becomes 4. Raid 2002 has no cached ranking, so the handler skips the reset but still pays 21
  // gold. The last row names the cached raid under another content type, which alone must spare
  // the rank. Each row counts on starting from hold's state: the second expects 5000 after the
  // first left 0.
  RunRows(
      {
          {"guild boss 2", take(eRAID_CONTENT_TYPE::GuildBoss2, kRaid), paid, state,
           "guild rank cleared user rank kept | damage 0 killed False rewarded 4"},
          {"guild boss 2 of a raid without a cached ranking",
           take(eRAID_CONTENT_TYPE::GuildBoss2, kRaid + 1), paid, state,
           "guild rank kept user rank kept | damage 5000 killed True rewarded 0"},
          {"another stack-damage content",
           take(eRAID_CONTENT_TYPE::StackDamageRaid_Reserve_1, kRaid), paid, state,
           "guild rank kept user rank kept | damage 5000 killed True rewarded 0"},
      },
      hold);
}

TEST_F(RaidHandlersTest, RaidInformationAndTheCrackBossHallOfFameFollowTheirResetFlags) {
  // The configuration is filled in either way, so its absence in the row without reset comes from
  // the flag and not from an empty answer.
  const auto info = [](bool reset) {
    return [reset](GameServer& g) {
      G2C_RaidInfoGetAck ack;
      ack.content_type = eRAID_CONTENT_TYPE::PrisonBoss2;
      ack.is_reset = reset;
      ack.prison_boss2_config.emplace();
      Deliver(g, ack);
    };
  };
  const auto hall = [](bool reset, int32_t last_row) {
    return [reset, last_row](GameServer& g) {
      G2C_HallOfFameCrackBossUserAck ack;
      ack.reset = reset;
      ack.user_list = std::vector<CS_HallOfFame_GuildCrackBossUserInfo>(2);
      ack.last_row = last_row;
      ack.last_update_time = kCharged;
      Deliver(g, ack);
    };
  };
  // The time is compared with the one the answer carried, so the suffix appears only once an
  // answer has been applied.
  const auto state = [] {
    const auto& users = PlayerHallOfFameData::Instance().GuildCrackBossUser;
    return KVL::Format("prison boss 2 config {0} | hall {1} rows to {2}{3}",
                       PlayerRaidData::Instance().FindConfig<CS_PrisonBoss2Config>(
                           eRAID_CONTENT_TYPE::PrisonBoss2) != nullptr,
                       users.rows ? users.rows->size() : 0, users.last_row,
                       users.last_update == kCharged ? " at the answer's time" : "");
  };
  RunRows({
      {"information reset",
       info(true),
       {"listener G2C_RaidInfoGetAck"},
       state,
       "prison boss 2 config True | hall 0 rows to 0"},
      {"information without reset",
       info(false),
       {"listener G2C_RaidInfoGetAck"},
       state,
       "prison boss 2 config False | hall 0 rows to 0"},
      {"hall of fame reset",
       hall(true, 2),
       {"listener G2C_HallOfFameCrackBossUserAck"},
       state,
       "prison boss 2 config False | hall 2 rows to 2 at the answer's time"},
      {"hall of fame page not beyond the held one",
       [&](GameServer& g) {
         // The first page leaves two rows held up to row 2. The second also ends at row 2 and does
         // not reset, so its two rows must not be appended, which would make four.
         hall(true, 2)(g);
         // Drops the first page's listener line, leaving only the second delivery to compare.
         calls.list.clear();
         hall(false, 2)(g);
       },
       {"listener G2C_HallOfFameCrackBossUserAck"},
       state,
       "prison boss 2 config False | hall 2 rows to 2 at the answer's time"},
  });
}

}  // namespace
