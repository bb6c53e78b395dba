// The game connection's handler rows as a whole: which answers listeners never hear, and the rows
// whose handler only passes the answer on, filled as the server fills them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/dispatch/HandlerTestKit_test.h"
#include "net/messages/MessageCatalogue.h"

namespace {

using namespace handlertest;

// One fixed time for the two answers below that carry a date, so that their contents do not depend
// on the clock.
const KVL::DateTime kCharged(2026, 7, 4, 12, 0, 0);

// Runs rows for handlers that should do nothing but forward. Each row pairs a delivery with the
// complete list of calls expected from it, so a side effect recorded in that list fails the row
// just as a missing listener call does.
class HandlerRowsTest : public HandlersFixture {
 protected:
  void InstallPorts() override {
    // The base goes first, so that the player UI installed next is the one in place during the
    // test. It is handed the fixture's own call list, where an alarm it records stands beside the
    // listener's entry.
    HandlersFixture::InstallPorts();
    PlayerUiPort::Install(std::make_unique<AlarmingPlayerUi>(calls));
  }

  // A row whose answer the handler passes on untouched: its listener, and nothing else.
  template <class T>
  Row Forwarded(T packet) {
    // Registers while the row is being built. The rows are arguments of RunRows, so all their
    // listeners are in place before the first answer is delivered.
    Listen<T>();
    // The lambda keeps its own copy of the packet, so the row does not depend on the variable it
    // was filled from. For G2C_CouponInputAck the whole expectation is the single entry "listener
    // G2C_CouponInputAck".
    return {T::kName,
            [packet](GameServer& g) { Deliver(g, packet); },
            {std::string("listener ") + T::kName}};
  }
};

// Compares the forwarding flag of every catalogued game-server message with a hand-kept list, and
// works both ways: a message that is not forwarded and not listed fails, and so does a listed one
// that becomes forwarded. Whoever changes a row's forwarding must change the list too.
TEST_F(HandlerRowsTest, ListenersHearEveryGameAnswerExceptTheAppliedOnlyAndTheIgnoredOnes) {
  std::vector<std::string> unheard;
  for (const MessageInfo& message : MessageCatalogue::Messages(MessageDirection::G2C)) {
    if (!network().IsForwarded(message.id)) unheard.emplace_back(message.name);
  }
  // Vectors compare element by element, and the catalogue's order has nothing to do with the
  // grouping below, so both sides are sorted first. A name entered twice would still fail.
  std::sort(unheard.begin(), unheard.end());
  std::vector<std::string> expected = {
      // Applied to the models only.
      "G2C_ChatConnectionInfoAck", "G2C_MissionCompleteNotify", "G2C_AchievementCompleteNotify",
      "G2C_UseItemUseAck", "G2C_PointUpdateNotify", "G2C_TBLDataUpdateNotify",
      "G2C_AppRateUSNotify", "G2C_TimeSyncAck", "G2C_AdjustTrackNotify", "G2C_UEventCompleteNotify",
      "G2C_GuildCrackBossPrepareAck", "G2C_PvPRequestNotify", "G2C_CollectionCompleteNotify",
      "G2C_AddictionProtectNextAlarmAck", "G2C_PreDownloadWebNotify",
      "G2C_LocalizeStringFastUpdateNotify",
      // Received and ignored.
      "G2C_CardLevelUpGoldInfoGetAck", "G2C_MetapsTrackingNotify", "G2C_PartytrackTrackingNotify",
      "G2C_ExchangeRewardInfoGetAck", "G2C_ExchangeRewardAck", "G2C_MobitrackTrackNotify"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(unheard, expected);
}

// An empty answer could hide a handler that wrongly applies it, because adding nothing leaves no
// trace. The answers with telling fields are therefore filled with non-default values before they
// become rows.
TEST_F(HandlerRowsTest, AnswersWhoseHandlerOnlyPassesThemOnChangeNoModelWhateverTheyCarry) {
  // Each carries what a handler applying it by mistake would show: points, gold, rewards, alarms.
  G2C_PointAutoChargeAck autoCharge;
  autoCharge.point_type = ePOINT_TYPE::SP;
  autoCharge.update_point = 40;
  autoCharge.last_charge_time = kCharged;
  G2C_BlueGemChargeByGemAck blueGem;
  blueGem.update_bluegem = 25;
  // The reward is filled as well as the total, so applying either one would count as a change.
  blueGem.apply_reward_data = GoldReward(500);
  G2C_GoldChargeByGemAck goldCharge;
  goldCharge.update_gold = 9000;
  goldCharge.get_gold = 1000;
  goldCharge.apply_reward_data = GoldReward(9000);
  G2C_AdRewardPrepareAck adPrepare;
  adPrepare.ad_idn = 3;
  adPrepare.ad_unit_id = "unit-3";
  G2C_CustomerSupportAck support;
  support.submit_time = kCharged;
  G2C_TrainingCenterBattleFinishAck trainingFinish;
  trainingFinish.total_damage = 123456;
  trainingFinish.ranking = 4;
  G2C_ProfileBadgeMissionRewardTakeAck badgeReward;
  badgeReward.get_badge_idn = 17;
  // Two default-built entries are enough here: the list only has to be present and not empty, so
  // that a loop over it would run.
  badgeReward.profile_badge_mission_data_list = std::vector<CS_ProfileBadgeMissionData>(2);
  G2C_WorldDungeonSweepAck sweep;
  sweep.sweep_count = 3;
  sweep.apply_key = 77;
  sweep.reward_bonus_point = 5;
  // The list is optional. This assignment gives it a value with one element, which the two lines
  // after it need before they may dereference it and index element 0.
  sweep.reward_list = std::vector<CS_RewardData>{CS_RewardData{}};
  (*sweep.reward_list)[0].reward_type = eREWARD_TYPE::Gold;
  (*sweep.reward_list)[0].reward_count = 300;
  G2C_DuelHistoryGetAck duelHistory;
  duelHistory.history_list = std::vector<CS_DuelHistory>(2);
  G2C_PvPRequestAck pvpRequest;
  pvpRequest.res_account_idx = 100031;
  pvpRequest.res_nickname = "Birch";
  pvpRequest.wait_timeout_seconds = 30;
  G2C_PvPResponseNotify pvpResponse;
  pvpResponse.target_nickname = "Birch";
  // emplace() creates the optional connection data and returns a reference to it, so the key can
  // be set in the same statement.
  pvpResponse.connection_info.emplace().pvp_key = 9001;
  G2C_ArenaSearchEnemyAck arenaSearch;
  arenaSearch.arena_key = 55;
  arenaSearch.arena_host_name = "arena.example";
  arenaSearch.arena_port = 27040;
  G2C_ArenaLabDeckSaveAck labDeck;
  labDeck.result = eArenaLabResultType::Success;
  G2C_FriendSearchAck friendSearch;
  friendSearch.searched_friend.emplace().friend_idx = 100031;
  G2C_FriendOnlineListGetAck online;
  online.online_card_list = std::vector<CS_OnlinePlayerCardData>(3);
  G2C_NameRandomSelectAck randomName;
  randomName.propose_idx = 8;
  randomName.propose_name = "Willow";
  G2C_ProfileIntroduceChangeAck introduce;
  introduce.profile_introduce = "Hello";
  G2C_RaidRoomListGetAck roomList;
  roomList.page = 2;
  roomList.room_list = std::vector<CS_RaidRoomListData>(2);
  G2C_RaidRoomCreateAck roomCreate;
  roomCreate.raid_room_connection.emplace().raid_key = 4242;
  G2C_RaidRoomEnterAck roomEnter;
  roomEnter.enter_type = eRAID_ROOM_ENTER_TYPE::Fast;
  roomEnter.req_level = 30;
  roomEnter.raid_room_connection.emplace().raid_key = 4243;
  G2C_RaidRoomFriendInviteAck roomInvite;
  roomInvite.cannot_invite = true;
  G2C_RaidInfoListGetAck raidList;
  raidList.content_type = eRAID_CONTENT_TYPE::PrisonBoss;
  raidList.raid_idn_list = std::vector<int32_t>{2001, 2002};
  G2C_RaidSupportMercenaryEmployAck mercenary;
  mercenary.is_success = true;
  // Answers built in place with {} have no field set, and their rows check the forwarding alone.
  // Each message class has one row, since a second one would register another listener for the
  // same answer.
  RunRows({
      // Shop, purchase and gacha.
      Forwarded(autoCharge),
      Forwarded(blueGem),
      Forwarded(goldCharge),
      Forwarded(G2C_GemStoreFriendGetAck{}),
      Forwarded(G2C_X7PurchasePrepareAck{}),
      Forwarded(adPrepare),
      // Account-wide.
      Forwarded(G2C_CouponInputAck{}),
      Forwarded(support),
      // Towers, training and badges.
      Forwarded(trainingFinish),
      Forwarded(G2C_ProfileBadgeMissionInfoGetAck{}),
      Forwarded(badgeReward),
      Forwarded(G2C_ProfileSeasonBadgeInfoGetAck{}),
      // Dungeons and sweeps.
      Forwarded(G2C_WorldDungeonStageStepAck{}),
      Forwarded(sweep),
      Forwarded(G2C_WorldDungeonSweepDeckChangeAck{}),
      // Duels and PvP.
      Forwarded(duelHistory),
      Forwarded(G2C_DuelRewardInfoGetAck{}),
      Forwarded(pvpRequest),
      Forwarded(G2C_PvPRequestCancelAck{}),
      Forwarded(pvpResponse),
      // Arena and arena lab.
      Forwarded(arenaSearch),
      Forwarded(G2C_ArenaSearchCancelAck{}),
      Forwarded(G2C_ArenaOpenTimeCheckAck{}),
      Forwarded(labDeck),
      Forwarded(G2C_ArenaLabSearchCancelAck{}),
      Forwarded(G2C_ArenaLabPlayNoteDataGetAck{}),
      // Friends and profiles.
      Forwarded(friendSearch),
      Forwarded(online),
      Forwarded(G2C_FriendOnlineSearchAck{}),
      Forwarded(randomName),
      Forwarded(introduce),
      // Raids.
      Forwarded(roomList),
      Forwarded(roomCreate),
      Forwarded(roomEnter),
      Forwarded(roomInvite),
      Forwarded(raidList),
      Forwarded(mercenary),
  });
}

// Forwarding does not depend on success: the screen that sent the request still has to hear a
// refusal. The toast comes first and the listener second, and the exact comparison fixes that
// order.
TEST_F(HandlerRowsTest, AGoldChargeWithAnErrorShowsItsToastAndStillReachesItsListener) {
  Listen<G2C_GoldChargeByGemAck>();
  G2C_GoldChargeByGemAck refused;
  // The number is cast directly, and the toast text carries it on: 3 gives COMMON_ERROR_3.
  refused.error_code = static_cast<eCommonError>(3);
  // A total is sent along with the error, so that a handler acting on it despite the refusal has
  // something to act on.
  refused.update_gold = 9000;
  Deliver(game(), refused);
  EXPECT_EQ(WithoutIndicator(),
            (std::vector<std::string>{"toast COMMON_ERROR_3", "listener G2C_GoldChargeByGemAck"}));
}

}  // namespace
