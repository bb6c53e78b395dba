/*
 * Exercises the raid state a player holds: configurations with their costs and open times,
 * invitations, mercenaries, the raid card and room, battle returns and the stacked-damage guild
 * raid. The base fixture installs recording ports and a packet capture, so its tests feed server
 * answers straight into the PlayerRaidData singleton and then read its getters, the pages shown
 * and the names of sent packets. One derived fixture drops the capture and talks to a sandbox raid
 * server over loopback, running frames until the entry callback has reported. Another supplies a
 * guild raid season. Equal lock and unlock counts on the recording UI are the sign that a flow
 * gave input back.
 */
#include "player/PlayerRaidData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "kvl/net/MonotonicClock.h"
#include "kvl/testing/PollUntil.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_InstanceBossConfig.h"
#include "net/messages/CS_PrisonBoss2Config.h"
#include "net/messages/CS_PrisonBossConfig.h"
#include "net/messages/ContentMessages.h"
#include "player/BattleTables_test.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

using KVL::DateTime;
using Type = eRAID_CONTENT_TYPE;
// The battle return scenario repeats this index as the literal 100027 in its player card list, so
// the two have to change together.
constexpr int64_t kMe = 100027;

using RecordingUi = RecordingPlayerUi;

// Keeps the charge popup's callback instead of answering it, so a test decides later how the popup
// ends: 1 accepts the purchase, 0 declines it.
struct RecordingContentUi : PlayerContentUiPort {
  // Answered callbacks stay in the list, so it grows by one for each popup and back() is the
  // latest.
  std::vector<std::function<void(int)>> chargeAnswers;
  // Counts the calls with enter false; entering the channel adds nothing.
  int leftChannel = 0;
  bool OpenRewardChargePopup(const CS_RewardData&, const CS_RewardData&,
                             std::function<void(int)> answer) override {
    chargeAnswers.push_back(std::move(answer));
    return true;
  }
  void EnterBattleChannel(bool enter) override { leftChannel += enter ? 0 : 1; }
};

CS_CardData Card(int32_t idn, int16_t level, int32_t power) {
  CS_CardData card;
  card.card_idn = idn;
  card.level = level;
  card.fighting_power = power;
  return card;
}

// The tests pass value 0 for gold and gems; for a game item the value names the item.
CS_RewardData Reward(eREWARD_TYPE type, int32_t value, int32_t count) {
  CS_RewardData reward;
  reward.reward_type = type;
  reward.reward_value = value;
  reward.reward_count = count;
  return reward;
}

// The continue number comes first and the price second: Continue(3, 30, {7}) costs 30 gems from
// the third continue of raid 7 on.
CS_RaidContinueCostData Continue(int32_t count, int32_t gems, std::vector<int32_t> raids) {
  CS_RaidContinueCostData cost;
  cost.reward_type = eREWARD_TYPE::Gem;
  cost.reward_count = gems;
  cost.continue_count = count;
  cost.raid_idns = std::move(raids);
  return cost;
}

// Without a window beginend_time stays empty, which a weekly entry uses to be open for the whole
// of its days.
CS_RaidOpenTime OpenTime(int32_t raid, eRAID_TIME_TYPE type, std::vector<DayOfWeek> days,
                         std::optional<std::pair<DateTime, DateTime>> window) {
  CS_RaidOpenTime entry;
  entry.raid_idn = raid;
  entry.time_type = type;
  entry.open_week_list = std::move(days);
  if (window) {
    // The optional has to hold a value before its two times can be written.
    entry.beginend_time.emplace();
    entry.beginend_time->begin_time = window->first;
    entry.beginend_time->end_time = window->second;
  }
  return entry;
}

// Members are built in declaration order, so kit exists before raids is bound to the singleton,
// and both exist before the constructor body installs the ports and logs the player in.
class PlayerRaidDataTest : public ::testing::Test {
 protected:
  PlayerRaidDataTest() {
    // The start-up ports first: the recording ones replace what they install.
    PlayerPorts::Install();
    PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
    auto shown = std::make_unique<RecordingUi>();
    // The raw pointer has to be taken before the unique_ptr is moved away. From then on the port
    // owns the object, so ui is good until the destructor resets the port.
    ui = shown.get();
    PlayerUiPort::Install(std::move(shown));
    auto content = std::make_unique<RecordingContentUi>();
    contentUi = content.get();
    PlayerContentUiPort::Install(std::move(content));
    G2C_AccountLoginAck login;
    login.player_idx = kMe;
    login.nick_name = "Aster";
    // The gold covers the 100 gold cost that the open cost test expects to be paid without a
    // popup.
    login.point_data.gold = 1000;
    PlayerData::Instance().SetupFromLogin(login);
    // Records just the packet's name, which is enough to check what was sent and in which order.
    // The lambda holds this, so it must be cleared before the fixture is gone.
    PlayerContentNetwork::Capture = [this](const PlayerContentNetwork::Packet& packet) {
      sent.emplace_back(packet.name);
      return true;
    };
  }
  // What the constructor installed is global to the process and would carry over into the next
  // test, so it is taken down here.
  ~PlayerRaidDataTest() override {
    PlayerContentNetwork::Capture = nullptr;
    // Some tests set this capture with lambdas that refer to their own local variables. Those are
    // gone by now, so a call that came through later would write to dead objects.
    PlayerNetwork::Capture = nullptr;
    PlayerPorts::Reset();
    PlayerNetworkPort::Reset();
    PlayerUiPort::Reset();
    PlayerContentUiPort::Reset();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }
  // Goes through a reset answer because an answer without the reset flag stores nothing. A further
  // call replaces the earlier open times, which lets a test run through several configurations.
  void ConfigurePrisonBoss2(std::vector<CS_RaidOpenTime> times) {
    G2C_RaidInfoGetAck ack;
    ack.content_type = Type::PrisonBoss2;
    ack.is_reset = true;
    ack.prison_boss2_config.emplace().open_time_list = std::move(times);
    raids.UpdateRaidConfig(ack);
  }

  PlayerTestKit kit;
  // Borrowed from the installed port, like contentUi below.
  RecordingUi* ui = nullptr;
  RecordingContentUi* contentUi = nullptr;
  // Names in sending order. Tests that set the PlayerNetwork capture add their requests to the
  // same list.
  std::vector<std::string> sent;
  // Bound once for the whole test; the logout test fetches the instance again instead of relying
  // on this.
  PlayerRaidData& raids = PlayerRaidData::Instance();
};

TEST_F(PlayerRaidDataTest, ConfigurationsAreStoredOnlyOnAResetAnswerAndByKind) {
  G2C_RaidInfoGetAck ack;
  // is_reset is left at its default here, so the first update below must store nothing although
  // the record matches the type.
  ack.content_type = Type::PrisonBoss2;
  ack.prison_boss2_config.emplace().flags =
      eRaidConfigFlag::AllowBan | eRaidConfigFlag::UseLegacyUI;
  // A second record in the same answer, of a kind other than content_type, to show that
  // content_type alone picks what is stored.
  ack.prison_boss_config.emplace();
  raids.UpdateRaidConfig(ack);
  EXPECT_EQ(raids.FindBaseConfig(Type::PrisonBoss2), nullptr);  // not a reset

  ack.is_reset = true;
  raids.UpdateRaidConfig(ack);
  EXPECT_NE(raids.FindConfig<CS_PrisonBoss2Config>(Type::PrisonBoss2), nullptr);
  // Asking for the stored configuration as another type gives null instead of a wrongly typed
  // pointer.
  EXPECT_EQ(raids.FindConfig<CS_PrisonBossConfig>(Type::PrisonBoss2), nullptr);
  EXPECT_TRUE(raids.GetAllowBan(Type::PrisonBoss2));
  EXPECT_TRUE(raids.IsUseLegacyUIEnable(Type::PrisonBoss2));
  EXPECT_FALSE(raids.IsKeyCardChangeEnable(Type::PrisonBoss2));
  EXPECT_FALSE(raids.GetAllowBan(Type::PrisonBoss));
  EXPECT_EQ(raids.FindBaseConfig(Type::PrisonBoss),
            nullptr);  // the answer's other record is not stored

  // An empty prison-boss record: held, with an empty base.
  ack.content_type = Type::PrisonBoss;
  raids.UpdateRaidConfig(ack);
  EXPECT_NE(raids.FindConfig<CS_PrisonBossConfig>(Type::PrisonBoss), nullptr);
  EXPECT_FALSE(raids.GetAllowBan(Type::PrisonBoss));

  // An empty optional without the reset flag leaves the held configuration alone; the same call
  // with the flag set removes it.
  raids.UpdateRaidConfig(Type::PrisonBoss2, std::optional<CS_PrisonBoss2Config>{}, false);
  EXPECT_NE(raids.FindBaseConfig(Type::PrisonBoss2), nullptr);
  raids.UpdateRaidConfig(Type::PrisonBoss2, std::optional<CS_PrisonBoss2Config>{}, true);
  EXPECT_EQ(raids.FindBaseConfig(Type::PrisonBoss2), nullptr);
}

// The first prison boss and the instance boss carry the base set as every kind does: their
// costs, flags and ban times come from the answer.
TEST_F(PlayerRaidDataTest, PrisonAndInstanceBossAnswersCarryTheirCostsAndFlags) {
  // Takes the shared base by reference, so both kinds get identical values and the checks in the
  // loop can be the same for both.
  const auto fill = [](CS_BaseRaidConfig& config) {
    config.flags = eRaidConfigFlag::AllowBan;
    CS_RaidEnterCostData enter;
    enter.cost_data = Reward(eREWARD_TYPE::Gold, 0, 100);
    enter.raid_idns = {7};
    config.enter_cost_list = std::vector<CS_RaidEnterCostData>{enter};
    CS_RaidOpenCostData open;
    open.cost_data = Reward(eREWARD_TYPE::Gem, 0, 3);
    open.raid_idns = {7};
    config.open_cost_list = std::vector<CS_RaidOpenCostData>{open};
    config.continue_cost_list = std::vector<CS_RaidContinueCostData>{Continue(1, 40, {7})};
  };
  for (const Type type : {Type::PrisonBoss, Type::InstanceBoss}) {
    SCOPED_TRACE(static_cast<int>(type));
    G2C_RaidInfoGetAck ack;
    ack.content_type = type;
    ack.is_reset = true;
    // The two emplaced records have different types, so the casts give the conditional one common
    // type. Casting to a reference makes fill write into the answer itself and not into a sliced
    // copy.
    fill(type == Type::PrisonBoss
             ? static_cast<CS_BaseRaidConfig&>(ack.prison_boss_config.emplace())
             : static_cast<CS_BaseRaidConfig&>(ack.instance_bosss_config.emplace()));
    raids.UpdateRaidConfig(ack);
    EXPECT_TRUE(raids.GetAllowBan(type));
    // Asserted first because the next line dereferences the result.
    ASSERT_TRUE(raids.GetEnterCost(type, 7));
    EXPECT_EQ(raids.GetEnterCost(type, 7)->cost_data.reward_count, 100);
    ASSERT_TRUE(raids.GetOpenCosts(type, 7));
    EXPECT_EQ(raids.GetOpenCosts(type, 7)->front().cost_data.reward_count, 3);
    ASSERT_TRUE(raids.FindContinueCost(type, 7, 1));
    EXPECT_EQ(raids.FindContinueCost(type, 7, 1)->reward_count, 40);
  }
}

TEST_F(PlayerRaidDataTest, ContinueCostsAreTheLargestCountNotAboveTheAskedOne) {
  CS_PrisonBoss2Config config;
  // Deliberately out of order, with a doubled count 3 and an entry of count 2 that belongs to raid
  // 8 alone.
  config.continue_cost_list = std::vector<CS_RaidContinueCostData>{
      Continue(5, 50, {7}), Continue(1, 10, {7, 8}), Continue(3, 30, {7}), Continue(3, 31, {7}),
      Continue(2, 99, {8})};
  raids.UpdateRaidConfig(Type::PrisonBoss2, std::optional<CS_PrisonBoss2Config>(config), true);

  const auto all = raids.GetContinueCostAll(Type::PrisonBoss2, 7);
  ASSERT_TRUE(all);
  std::vector<int32_t> gems;
  // The expected order shows the list sorted by continue count, with equal counts in the order
  // they came: 30 stays before 31.
  for (const CS_BattleContinueCostData& cost : *all) gems.push_back(cost.reward_count);
  EXPECT_EQ(gems, (std::vector<int32_t>{10, 30, 31, 50}));

  // For raid 7 the counts are 1, 3, 3 and 5. Asking for 2 falls back to count 1 with 10 gems, as
  // the entry of count 2 is raid 8's. Asking for 4 takes the first of the two entries of count 3,
  // so 30 and not 31. 9 uses count 5, and 0 lies below the smallest count and finds nothing.
  const struct {
    int32_t count;
    std::optional<int32_t> gems;
  } cases[] = {{0, std::nullopt}, {1, 10}, {2, 10}, {4, 30}, {5, 50}, {9, 50}};
  for (const auto& c : cases) {
    const auto found = raids.FindContinueCost(Type::PrisonBoss2, 7, c.count);
    // Comparing presence first keeps the check of the amount from being skipped silently when a
    // cost is missing.
    ASSERT_EQ(found.has_value(), c.gems.has_value()) << c.count;
    if (found) {
      EXPECT_EQ(found->reward_count, *c.gems) << c.count;
    }
  }
  EXPECT_FALSE(raids.FindContinueCost(Type::PrisonBoss3, 7, 4));  // no configuration
}

// The two lookups differ for a raid listed in several entries: the enter cost is the first entry
// that names it, while the open costs are the collection of those that do.
TEST_F(PlayerRaidDataTest, EnterAndOpenCostsApplyToTheirRaids) {
  CS_PrisonBoss2Config config;
  CS_RaidEnterCostData enter1, enter2;
  enter1.cost_data = Reward(eREWARD_TYPE::Gold, 0, 10);
  enter1.raid_idns = {1, 2};
  enter2.cost_data = Reward(eREWARD_TYPE::Gold, 0, 20);
  enter2.raid_idns = {2, 3};
  config.enter_cost_list = std::vector<CS_RaidEnterCostData>{enter1, enter2};
  CS_RaidOpenCostData open1, open2;
  open1.cost_data = Reward(eREWARD_TYPE::Gem, 0, 1);
  open1.raid_idns = {2};
  open2.cost_data = Reward(eREWARD_TYPE::Gem, 0, 2);
  open2.raid_idns = {2, 3};
  config.open_cost_list = std::vector<CS_RaidOpenCostData>{open1, open2};
  raids.UpdateRaidConfig(Type::PrisonBoss2, std::optional<CS_PrisonBoss2Config>(config), true);

  // Raid 2 is in both enter entries and gets the first one's 10 gold; raid 3 is in the second
  // alone and gets 20.
  EXPECT_EQ(raids.GetEnterCost(Type::PrisonBoss2, 2)->cost_data.reward_count, 10);
  EXPECT_EQ(raids.GetEnterCost(Type::PrisonBoss2, 3)->cost_data.reward_count, 20);
  EXPECT_FALSE(raids.GetEnterCost(Type::PrisonBoss2, 4));
  // Both open entries name raid 2, so it has two costs; raid 3 is named by one.
  EXPECT_EQ(raids.GetOpenCosts(Type::PrisonBoss2, 2)->size(), 2u);
  EXPECT_EQ(raids.GetOpenCosts(Type::PrisonBoss2, 3)->size(), 1u);
  EXPECT_FALSE(raids.GetOpenCosts(Type::InstanceBoss, 2));
}

TEST_F(PlayerRaidDataTest, PrisonBoss2OpensByItsOpenTimes) {
  // 2026-03-10 is a Tuesday.
  const DateTime tuesdayNoon(2026, 3, 10, 12, 0, 0);
  // Daily entries compare the time of day, so the year 2020 in the window has no bearing on a day
  // in 2026.
  const auto window =
      std::make_pair(DateTime(2020, 1, 1, 10, 0, 0), DateTime(2020, 1, 1, 14, 0, 0));
  const auto lateWindow =
      std::make_pair(DateTime(2020, 1, 1, 18, 0, 0), DateTime(2020, 1, 1, 20, 0, 0));
  EXPECT_TRUE(raids.IsOpenRaid(Type::PrisonBoss2, 1, tuesdayNoon, true));  // no configuration
  ConfigurePrisonBoss2({OpenTime(1, eRAID_TIME_TYPE::Weekly, {DayOfWeek::Tuesday}, std::nullopt),
                        OpenTime(2, eRAID_TIME_TYPE::Weekly, {DayOfWeek::Monday}, std::nullopt),
                        OpenTime(3, eRAID_TIME_TYPE::Daily, {}, window),
                        OpenTime(4, eRAID_TIME_TYPE::Daily, {}, lateWindow),
                        OpenTime(5, eRAID_TIME_TYPE::None, {}, window)});
  // Raid 1 is open because it is Tuesday, raid 2 waits for Monday. Noon lies within raid 3's 10:00
  // to 14:00 and outside raid 4's 18:00 to 20:00. Raid 5 is of type None and stays closed although
  // noon is inside its window. Raid 9 has no entry, which counts as open.
  const struct {
    int32_t raid;
    bool open;
  } cases[] = {{1, true}, {2, false}, {3, true}, {4, false}, {5, false}, {9, true}};
  for (const auto& c : cases) {
    // Cleared for each case so that a message from the previous raid is not counted again.
    ui->shown.clear();
    EXPECT_EQ(raids.IsOpenRaid(Type::PrisonBoss2, c.raid, tuesdayNoon, true), c.open) << c.raid;
    EXPECT_EQ(ui->shown, c.open ? std::vector<std::string>{}
                                : std::vector<std::string>{"RAID_ROOM_ERROR_NotOpenTimeRaid"})
        << c.raid;
  }
  ui->shown.clear();
  // With the last argument false the raid is refused just the same, but no message appears.
  EXPECT_FALSE(raids.IsOpenRaid(Type::PrisonBoss2, 2, tuesdayNoon, false));
  EXPECT_TRUE(ui->shown.empty());
  // The first prison boss has no configuration here, so the open times held for the second do not
  // restrict it.
  EXPECT_TRUE(raids.IsOpenRaid(Type::PrisonBoss, 2, tuesdayNoon, true));
  EXPECT_FALSE(raids.IsOpenRaid(Type::GuildBoss2, 2, tuesdayNoon, true));  // no season held
}

// The refresh time is the next moment at which the open state of some entry can change: the end of
// a running window, the start of a coming one, or midnight for a weekly day without a window.
TEST_F(PlayerRaidDataTest, TheNextRefreshIsTheEarliestChangeOfAnyOpenTime) {
  const DateTime tuesdayNoon(2026, 3, 10, 12, 0, 0);
  const auto window =
      std::make_pair(DateTime(2020, 1, 1, 10, 0, 0), DateTime(2020, 1, 1, 14, 0, 0));
  const auto lateWindow =
      std::make_pair(DateTime(2020, 1, 1, 18, 0, 0), DateTime(2020, 1, 1, 20, 0, 0));
  const auto earlyWindow =
      std::make_pair(DateTime(2020, 1, 1, 8, 0, 0), DateTime(2020, 1, 1, 9, 0, 0));
  // A weekly day already past this week moves on to the next: Monday is asked for on Tuesday the
  // 10th and gives the 16th. With Tuesday and Friday listed, today's end at 14:00 comes before
  // Friday. Time entries use their full dates, unlike daily ones, so an ended one will not change
  // again and gives the maximum.
  const struct {
    const char* name;
    CS_RaidOpenTime entry;
    DateTime next;
  } cases[] = {
      {"daily, inside", OpenTime(1, eRAID_TIME_TYPE::Daily, {}, window),
       DateTime(2026, 3, 10, 14, 0, 0)},
      {"daily, before", OpenTime(1, eRAID_TIME_TYPE::Daily, {}, lateWindow),
       DateTime(2026, 3, 10, 18, 0, 0)},
      {"daily, after", OpenTime(1, eRAID_TIME_TYPE::Daily, {}, earlyWindow),
       DateTime(2026, 3, 11, 8, 0, 0)},
      {"weekly today without window",
       OpenTime(1, eRAID_TIME_TYPE::Weekly, {DayOfWeek::Tuesday}, std::nullopt),
       DateTime(2026, 3, 11, 0, 0, 0)},
      {"weekly later this week",
       OpenTime(1, eRAID_TIME_TYPE::Weekly, {DayOfWeek::Friday}, std::nullopt),
       DateTime(2026, 3, 13, 0, 0, 0)},
      {"weekly earlier in the week",
       OpenTime(1, eRAID_TIME_TYPE::Weekly, {DayOfWeek::Monday}, std::nullopt),
       DateTime(2026, 3, 16, 0, 0, 0)},
      {"weekly today inside",
       OpenTime(1, eRAID_TIME_TYPE::Weekly, {DayOfWeek::Tuesday, DayOfWeek::Friday}, window),
       DateTime(2026, 3, 10, 14, 0, 0)},
      {"time",
       OpenTime(1, eRAID_TIME_TYPE::Time, {},
                std::make_pair(DateTime(2026, 3, 1), DateTime(2026, 3, 12))),
       DateTime(2026, 3, 12)},
      {"time ended",
       OpenTime(1, eRAID_TIME_TYPE::Time, {},
                std::make_pair(DateTime(2026, 3, 1), DateTime(2026, 3, 2))),
       DateTime::MaxValue()},
  };
  // No configuration is held yet, so there is nothing to wait for.
  EXPECT_EQ(raids.GetNextRefreshTime(Type::PrisonBoss2, tuesdayNoon), DateTime::MaxValue());
  for (const auto& c : cases) {
    ConfigurePrisonBoss2({c.entry});
    EXPECT_EQ(raids.GetNextRefreshTime(Type::PrisonBoss2, tuesdayNoon), c.next) << c.name;
  }
  // Two entries together: one changes at 18:00, the other at 14:00. The earlier one wins although
  // it stands second in the list.
  ConfigurePrisonBoss2({cases[1].entry, cases[0].entry});
  EXPECT_EQ(raids.GetNextRefreshTime(Type::PrisonBoss2, tuesdayNoon),
            DateTime(2026, 3, 10, 14, 0, 0));
}

TEST_F(PlayerRaidDataTest, ASecondInvitationToTheSameRoomReplacesTheFirstQuietly) {
  G2C_RaidRoomInviteRequest first;
  first.raid_key = 11;
  first.requester_nickname = "Bram";
  G2C_RaidRoomInviteRequest other = first;
  other.raid_key = 12;
  // Same room key as the first request but a new requester, so it must replace that one and not
  // become a third entry.
  G2C_RaidRoomInviteRequest again = first;
  again.requester_nickname = "Cyra";
  raids.InviteRequest(first);
  raids.InviteRequest(other);
  raids.InviteRequest(again);
  // Three requests but two alarms: the repeated invitation shows no further page.
  EXPECT_EQ(ui->shown,
            (std::vector<std::string>{"PAGE_RaidRoom_RequestAlarm", "PAGE_RaidRoom_RequestAlarm"}));
  ASSERT_EQ(raids.InviteRequestList().size(), 2u);
  // The other room's request comes out first, then the repeated one with the newer nickname. A pop
  // on the empty list returns nothing instead of failing.
  EXPECT_EQ(raids.POPInviteRequest()->raid_key, 12);
  EXPECT_EQ(raids.POPInviteRequest()->requester_nickname, "Cyra");
  EXPECT_FALSE(raids.POPInviteRequest());
  EXPECT_FALSE(raids.HasInviteAlarm());
}

// Powers 10, 30, 10, 20 belong to indexes 0 to 3. Strongest first gives 1, 3, and then 0 before 2,
// since the two of power 10 keep their order. An unstable sort could swap them.
TEST_F(PlayerRaidDataTest, MercenariesAreStrongestFirstKeepingTheOrderOfEqualPower) {
  std::vector<CS_SupportMercenaryCardData> list(4);
  const int32_t powers[] = {10, 30, 10, 20};
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].fighting_power = powers[i];
    list[i].mercenary_idx = static_cast<int64_t>(i);
  }
  raids.UpdateRaidMercenary(list);
  std::vector<int64_t> order;
  for (const auto& m : raids.MercenaryList()) order.push_back(m.mercenary_idx);
  EXPECT_EQ(order, (std::vector<int64_t>{1, 3, 0, 2}));
  // An answer without a list empties the held one instead of leaving the old mercenaries in place.
  raids.UpdateRaidMercenary(std::nullopt);
  EXPECT_TRUE(raids.MercenaryList().empty());
}

TEST_F(PlayerRaidDataTest, TheRaidPortalAnswerLeadsToTheLobbyOrNowhere) {
  std::function<void(const void*)> answer;
  // Holds back the request's answer callback so the test can play the server and call it with an
  // answer of its own.
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    sent.emplace_back(request.name);
    answer = request.answer;
    return true;
  };
  raids.LoadPortal();
  ASSERT_TRUE(answer);
  G2C_RaidPortalListGetAck ack;
  ack.content_for_unused_portal = ePORTAL_CONTENS::PrisonBoss2;
  answer(&ack);  // no portals: nothing
  EXPECT_TRUE(ui->shown.empty());
  // The answer that shows nothing must still release the input locked for the request.
  EXPECT_EQ(ui->locks, ui->unlocks);

  ack.portal_list = std::vector<CS_PortalData>(1);
  // The portal is placed in the held list as well as in the answer before the second request goes
  // out.
  raids.UpdateRaidPortal(ack.portal_list);
  raids.LoadPortal();
  answer(&ack);
  EXPECT_EQ(ui->shown, std::vector<std::string>{"PAGE_RaidLobby eRAID_CONTENT_TYPE(3) false 0"});
  EXPECT_EQ(ui->locks, ui->unlocks);
}

// Paying a cost that is not held goes through three steps: the charge popup, the purchase request
// and its answer. The finishing callback may run only if each of them succeeds.
TEST_F(PlayerRaidDataTest, AFailedOpenItemPurchaseStopsTheOpenCostCheck) {
  CS_RaidOpenCostData cost;
  cost.cost_data = Reward(eREWARD_TYPE::GameItem, 501, 1);  // not held
  cost.charge_data = Reward(eREWARD_TYPE::Gold, 0, 100);
  std::function<void(const void*)> answer;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    sent.emplace_back(request.name);
    answer = request.answer;
    return true;
  };
  // The first round answers with a failed purchase, the second with a successful one.
  for (const bool bought : {false, true}) {
    int finished = 0;
    sent.clear();
    // The popup is already open when this call returns, before the first Step.
    engine::Task task = raids.OpenCostCheckRoutine(9, 1, {cost}, [&] { ++finished; });
    // The callbacks are not cleared between the rounds, so the second popup makes two.
    ASSERT_EQ(contentUi->chargeAnswers.size(), bought ? 2u : 1u);
    EXPECT_TRUE(task.Step());  // waits for the popup
    // Accepting sends the purchase straight from the popup's callback; the check below needs no
    // Step in between.
    contentUi->chargeAnswers.back()(1);
    EXPECT_EQ(sent, std::vector<std::string>{"C2G_RaidOpenItemBuy"});
    G2C_RaidOpenItemBuyAck ack;
    // The applied reward is what tells a successful purchase from a failed one. Without it the
    // routine has to end without finishing.
    if (bought) ack.reward_apply_data.emplace();
    answer(&ack);
    // Runs the routine to its end; Step returns true for as long as there is more to do.
    while (task.Step()) {
    }
    EXPECT_EQ(finished, bought ? 1 : 0) << bought;
    EXPECT_EQ(ui->locks, ui->unlocks);
  }

  // Declining the charge popup ends the check too.
  int finished = 0;
  engine::Task declined = raids.OpenCostCheckRoutine(9, 1, {cost}, [&] { ++finished; });
  contentUi->chargeAnswers.back()(0);
  while (declined.Step()) {
  }
  EXPECT_EQ(finished, 0);

  // What is held is paid without a popup.
  CS_RaidOpenCostData gold;
  gold.cost_data = Reward(eREWARD_TYPE::Gold, 0, 100);
  // finished is still 0 after the declined popup, so the 1 expected below comes from this call
  // alone.
  engine::Task paid = raids.OpenCostCheckRoutine(9, 1, {gold}, [&] { ++finished; });
  while (paid.Step()) {
  }
  EXPECT_EQ(finished, 1);
}

TEST_F(PlayerRaidDataTest, AnEnteredRoomEndsWithThePlayersOwnSeat) {
  // Setting the raid card also stores its number as the remembered one in the save data.
  raids.SetRaidCard(Card(31, 20, 900));
  EXPECT_EQ(SaveData::Instance().LastRaidCardIdn(), 31);
  P_RaidRoomEnterData room;
  room.raid_key = 77;
  room.your_position = 2;
  room.your_state = eRAID_USER_STATE::Leader;
  // The server's list holds the other player alone. The player's own seat is appended from
  // your_position, the login data and the raid card, which is why the list has two entries below.
  room.raid_player_list.resize(1);
  room.raid_player_list[0].player_idx = 8;
  raids.SetRoomEnterData(room);  // as the connection's handler stores it
  ASSERT_NE(raids.RoomData(), nullptr);
  ASSERT_EQ(raids.RoomData()->raid_player_list.size(), 2u);
  const CS_RaidPlayer& me = raids.RoomData()->raid_player_list.back();
  EXPECT_EQ(me.player_idx, kMe);
  EXPECT_EQ(me.user_nickname, "Aster");
  EXPECT_EQ(me.position, 2);
  EXPECT_EQ(me.card_idn, 31);
  EXPECT_EQ(me.fighting_power, 900);
  // Leadership comes from your_state in the entry data, so it ends together with the room.
  EXPECT_TRUE(raids.IsLeader());
  EXPECT_EQ(raids.RaidKey(), 77);

  raids.InviteRequest(G2C_RaidRoomInviteRequest{});
  // Leaving sends the exit packet and drops the room, the raid card and the leadership.
  raids.ExitRaidRoom(true);
  EXPECT_EQ(sent, std::vector<std::string>{"C2CS_RaidRoomExit"});
  EXPECT_EQ(raids.RoomData(), nullptr);
  EXPECT_FALSE(raids.RaidCard());
  EXPECT_FALSE(raids.IsLeader());

  // Without a room nothing is sent, but the invitations still go.
  raids.InviteRequest(G2C_RaidRoomInviteRequest{});
  raids.ExitRaidRoom(true);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_FALSE(raids.HasInviteAlarm());
  // Both exits leave the battle channel, the one without a room included.
  EXPECT_EQ(contentUi->leftChannel, 2);
}

TEST_F(PlayerRaidDataTest, EnteringWithoutTheRememberedCardFailsAndSendsNothing) {
  std::vector<std::pair<bool, int32_t>> results;
  raids.DoRaidRoomEnter(5, [&](bool ok, int32_t code) { results.emplace_back(ok, code); });
  // The callback has already run when the call returns. -201 is the code for having no card to
  // enter with; the loopback tests see it too.
  EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, -201}}));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(ui->locks, ui->unlocks);
}

// Order of choice: the forced card, then the remembered one, then the strongest held. One that is
// below the asked level is passed over for the next.
TEST_F(PlayerRaidDataTest, TheRoomCardIsTheForcedTheRememberedOrTheStrongestThatMeetsTheLevel) {
  PlayerCardData& cards = PlayerCardData::Instance();
  cards.UpdateCard(Card(1, 10, 500));
  cards.UpdateCard(Card(2, 30, 800));
  cards.UpdateCard(Card(3, 50, 700));
  // The forced card is not among the held cards, and its power of 2000 would beat them if power
  // alone decided.
  const CS_CardData forcedLow = Card(9, 5, 2000);
  // The held cards have levels 10, 30 and 50 with powers 500, 800 and 700. At level 20 the
  // remembered card 1 is too low, so card 2 wins with 800. At level 40 the forced card of level 5
  // drops out and card 3 alone is left. At level 60 no card remains, given as 0.
  const struct {
    const char* name;
    int32_t remembered;
    const CS_CardData* forced;
    int32_t level;
    int32_t chosen;
  } cases[] = {
      {"strongest", 0, nullptr, 0, 2},
      {"remembered over stronger", 1, nullptr, 0, 1},
      {"remembered below level", 1, nullptr, 20, 2},
      {"forced", 1, &forcedLow, 0, 9},
      {"forced below level", 0, &forcedLow, 40, 3},
      {"no card of the level", 0, nullptr, 60, 0},
  };
  for (const auto& c : cases) {
    // Set anew for each case, since taking a raid card overwrites the remembered number.
    SaveData::Instance().set_LastRaidCardIdn(c.remembered);
    // Drops the card chosen in the previous case; the last case expects none to be held.
    raids.Clear();
    std::vector<std::pair<bool, int32_t>> results;
    CS_RaidRoomConnectionData connection;
    connection.raid_key = 5;
    raids.DoRoomConnect(
        connection, c.level, [&](bool ok, int32_t code) { results.emplace_back(ok, code); },
        c.forced);
    // Zero stands for no card. Where there is one, the check ends at the choice and leaves the
    // connection's own outcome open.
    EXPECT_EQ(raids.RaidCard() ? raids.RaidCard()->card_idn : 0, c.chosen) << c.name;
    if (c.chosen == 0) {
      EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, -201}})) << c.name;
    }
  }
}

TEST_F(PlayerRaidDataTest, LogoutForgetsTheRoomAndTheInvitations) {
  raids.SetRaidCard(Card(31, 20, 900));
  raids.SetRoomEnterData(P_RaidRoomEnterData{});
  raids.InviteRequest(G2C_RaidRoomInviteRequest{});
  PlayerDataBaseManager::ClearFromLogout();
  // Fetched again so that the checks look at the current instance even if logout replaces the
  // object.
  PlayerRaidData& after = PlayerRaidData::Instance();
  EXPECT_EQ(after.RoomData(), nullptr);
  EXPECT_FALSE(after.RaidCard());
  EXPECT_FALSE(after.HasInviteAlarm());
}

// ---- over loopback, against the sandbox's raid server

class PlayerRaidRoomEntryTest : public PlayerRaidDataTest {
 protected:
  // Starts the sandbox with the given scenario and points the client's network at it. By default
  // the player also gets card 31 and remembers it, which the entry needs before it will connect at
  // all.
  void Start(const char* scenario, bool with_card = true) {
    // The base fixture's capture would take the packets; without it they go out over the
    // connection.
    PlayerContentNetwork::Capture = nullptr;
    sandbox =
        std::make_unique<Sandbox>(Scenario::Parse(scenario, "."),
                                  sandboxtest::Options(sandboxtest::NetworkConfig(false), &log));
    NetworkContent::Instance().Load(sandboxtest::NetworkConfig(false), 0);
    if (!with_card) return;
    PlayerCardData::Instance().UpdateCard(Card(31, 20, 900));
    SaveData::Instance().set_LastRaidCardIdn(31);
  }
  // Runs before the base destructor clears the network singletons, so the connections are closed
  // first. The extra updates let the server notice the close before it is destroyed.
  ~PlayerRaidRoomEntryTest() override {
    NetworkContent::Instance().DisconnectAll(0, "");
    // Several tests destroy the sandbox themselves.
    if (sandbox) {
      for (int i = 0; i < 20; ++i) sandbox->Update();
    }
  }
  CS_RaidRoomConnectionData Room(int64_t key) const {
    CS_RaidRoomConnectionData connection;
    connection.raid_key = key;
    connection.host_name = "127.0.0.1";
    // The field is a signed 16-bit number, so a port above 32767 is stored negative with the same
    // bits: 50000 becomes -15536.
    connection.port = static_cast<int16_t>(sandbox->Port(SandboxRole::Raid));
    return connection;
  }
  // Advances both ends by one step on the test's own thread, the server first. It needs a live
  // sandbox, so tests that have destroyed theirs poll the client alone.
  void Frame() {
    sandbox->Update();
    NetworkContent::Instance().UpdateNetwork();
  }
  // Gives false if the condition has not come true within five seconds, so callers assert the
  // result.
  bool Until(const std::function<bool()>& done) {
    return KVL::testing::PollQuietlyUntil([this] { Frame(); }, done, std::chrono::seconds(5));
  }
  // Counts the messages of one class that the sandbox's raid server has recorded since it was
  // started.
  size_t Received(std::string_view className) const {
    return sandbox->Record().Of("raid", className).size();
  }

  std::vector<std::pair<bool, int32_t>> results;
  // Appends instead of overwriting. As the tests compare the whole list, a callback that ran twice
  // would show up as a second entry.
  PlayerRaidData::EnterCallback record = [this](bool ok, int32_t code) {
    results.emplace_back(ok, code);
  };
  // The sandbox is given this list's address. Declared before it, the list is destroyed after it.
  std::vector<std::string> log;
  std::unique_ptr<Sandbox> sandbox;
  engine::Log::Listener quiet =
      engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});
};

// A fragment without outer braces, meant to be placed inside a scenario's requests object. It
// answers the socket registration with user index 41, which the battle connection test looks up
// again.
constexpr const char* kReconnect = R"("C2CS_ContentReconnect": {
    "answer": [{"message": "CS2C_ContentReconnectAck", "fields": {"socket_userindex": 41}}]})";

TEST_F(PlayerRaidRoomEntryTest, ARoomIsEnteredAfterTheSocketIsRegistered) {
  const std::string scenario = std::string(R"({"raid": {"requests": {)") + kReconnect + R"(,
      "C2CS_RaidRoomEnter": {"answer": [{"message": "CS2C_RaidRoomEnterAck", "fields": {"is_success": true,
          "enter_data": {"raid_key": "$request.raid_key", "your_position": 1, "your_state": "Leader",
                         "raid_player_list": [{"position": 0, "player_idx": 7, "user_nickname": "Bram"}]}}}]}}}})";
  Start(scenario.c_str());
  raids.DoRoomConnect(Room(4242), 0, record);
  // An entry passes through connecting, registering the socket and asking for the room, so the
  // result takes several frames.
  ASSERT_TRUE(Until([&] { return !results.empty(); }));
  EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{true, 0}}));
  EXPECT_EQ(Received("C2CS_ContentReconnect"), 1u);
  const auto entered = sandbox->Record().Of("raid", "C2CS_RaidRoomEnter");
  ASSERT_EQ(entered.size(), 1u);
  // The request carries the remembered card. The text searched for has no space after the colon,
  // matching how the record is written out.
  EXPECT_NE(entered[0].dump().find("\"card_idn\":31"), std::string::npos) << entered[0].dump();
  ASSERT_NE(raids.RoomData(), nullptr);
  EXPECT_EQ(raids.RaidKey(), 4242);
  // The scenario's list holds one other player; the second seat is the player's own, added on the
  // client.
  ASSERT_EQ(raids.RoomData()->raid_player_list.size(), 2u);
  EXPECT_EQ(raids.RoomData()->raid_player_list.back().player_idx, kMe);
  EXPECT_TRUE(raids.IsLeader());
  EXPECT_EQ(ui->locks, ui->unlocks);
}

TEST_F(PlayerRaidRoomEntryTest, ARefusedEntryReportsTheServersRefusal) {
  const std::string scenario = std::string(R"({"raid": {"requests": {)") + kReconnect + R"(,
      "C2CS_RaidRoomEnter": {"answer": [{"message": "CS2C_RaidRoomEnterAck", "fields": {"is_success": false}}]}}}})";
  Start(scenario.c_str());
  raids.DoRoomConnect(Room(4242), 0, record);
  ASSERT_TRUE(Until([&] { return !results.empty(); }));
  // A refusal by the server has its own code, apart from the missing card's -201 and the closed
  // connection's -202.
  EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, -204}}));
  EXPECT_EQ(raids.RoomData(), nullptr);
}

TEST_F(PlayerRaidRoomEntryTest, AClosedConnectionDuringTheEntryReportsItsCodeOrTheNormalClose) {
  // A close with code 0 carries no reason, so the entry reports -202 for it; another code, here
  // 77, is passed on as it is.
  for (const int32_t code : {0, 77}) {
    // The room entry has no answer in this scenario, so the entry is still pending when the
    // connection closes.
    const std::string scenario = std::string(R"({"raid": {"requests": {)") + kReconnect + "}}}";
    Start(scenario.c_str());
    results.clear();
    raids.DoRoomConnect(Room(4242), 0, record);
    // Waits until the server has the entry request; closing earlier would test the connecting
    // phase instead.
    ASSERT_TRUE(Until([&] { return Received("C2CS_RaidRoomEnter") == 1; })) << code;
    sandbox->Shutdown(code, "");
    ASSERT_TRUE(Until([&] { return !results.empty(); })) << code;
    EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, code == 0 ? -202 : code}}));
    EXPECT_EQ(ui->locks, ui->unlocks);
    sandbox.reset();
  }
}

// A raid server that registers the socket but never answers the room entry, keeping the
// connection alive: the entry ends failed within the ping check's time, the connection closed
// (PingCheckError), input free again.
TEST_F(PlayerRaidRoomEntryTest, AnEntryTheServerNeverAnswersFailsWithinTheBound) {
  const std::string scenario = std::string(R"({"raid": {"requests": {)") + kReconnect + "}}}";
  Start(scenario.c_str());
  raids.DoRoomConnect(Room(4242), 0, record);
  ASSERT_TRUE(Until([&] { return Received("C2CS_RaidRoomEnter") == 1; }));
  // From here the client's clock moves only when the test adds to ticks, so half a minute passes
  // in a moment. The source refers to this local variable.
  int64_t ticks = KVL::MonotonicClock::Now().Ticks();
  KVL::MonotonicClock::SetSource([&] { return ticks; });
  // Declared after ticks, so it is destroyed first and the real clock is back before ticks goes
  // away. It also covers the early return of a failed assertion.
  struct Restore {
    ~Restore() { KVL::MonotonicClock::SetSource({}); }
  } restore;
  for (int k = 0; k < 59; ++k) {  // 29.5 s, half a second a frame
    ticks += KVL::TimeSpan::TicksPerSecond / 2;
    Frame();
    // Real time for the socket traffic between the frames, since the replaced clock does not give
    // the connection any.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(results.empty());
  EXPECT_NE(ui->locks, ui->unlocks) << "input stays locked while the entry waits";
  // That makes 30.5 s in all. Still waiting at 29.5 s and failed now, the bound lies between the
  // two.
  ticks += KVL::TimeSpan::TicksPerSecond;
  ASSERT_TRUE(Until([&] { return !results.empty(); }));
  EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, 109}}));
  EXPECT_FALSE(NetworkContent::Instance().IsConnected(eContentServerFlags::Raid));
  EXPECT_EQ(ui->locks, ui->unlocks);
}

// Lost once entered, before the room's page listens: the loss is kept for the page, once, and
// input locked meanwhile (the room page's load) is free again.
TEST_F(PlayerRaidRoomEntryTest, AConnectionLostAfterTheEntryIsKeptForTheRoomsPage) {
  const std::string scenario = std::string(R"({"raid": {"requests": {)") + kReconnect + R"(,
      "C2CS_RaidRoomEnter": {"answer": [{"message": "CS2C_RaidRoomEnterAck", "fields": {"is_success": true,
          "enter_data": {"raid_key": "$request.raid_key", "your_position": 1, "your_state": "Leader"}}}]}}}})";
  // The same two kinds of close as during a pending entry: one with a code of its own and one
  // without.
  for (const int32_t code : {77, 0}) {
    Start(scenario.c_str());
    results.clear();
    raids.DoRoomConnect(Room(4242), 0, record);
    ASSERT_TRUE(Until([&] { return !results.empty(); })) << code;
    // Nothing is lost yet, and asking too early must not invent a loss.
    EXPECT_FALSE(raids.TakeLostRoomConnection()) << code;
    // Stands for the lock the room page takes while it loads. The test does not undo it, so the
    // equal counts at the end show that losing the connection does.
    PlayerUiPort::Get().LockInput();
    sandbox->Shutdown(code, "bye");
    ASSERT_TRUE(Until([&] {
      return !NetworkContent::Instance().IsConnected(eContentServerFlags::Raid);
    })) << code;
    // The entry was already reported as a success. The later loss must not run its callback a
    // second time.
    EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{true, 0}})) << code;
    const auto lost = raids.TakeLostRoomConnection();
    ASSERT_TRUE(lost) << code;
    EXPECT_EQ(lost->code, code == 0 ? -202 : code);
    // Taking the loss also clears it, so the page handles it once.
    EXPECT_FALSE(raids.TakeLostRoomConnection());
    EXPECT_EQ(ui->locks, ui->unlocks) << code;
    sandbox.reset();
  }
}

TEST_F(PlayerRaidRoomEntryTest, ARoomEntryWithoutACardOrAServerFails) {
  Start(R"({})", false);
  raids.DoRoomConnect(Room(4242), 0, record);
  EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, -201}}));
  // The missing card is noticed before any connection attempt is made.
  EXPECT_FALSE(NetworkContent::Instance().GetServer(eContentServerFlags::Raid)->Connecting());

  PlayerCardData::Instance().UpdateCard(Card(31, 20, 900));
  results.clear();
  CS_RaidRoomConnectionData nowhere = Room(4242);
  // Read while the sandbox is alive, since it is destroyed on the next line.
  const uint16_t port = sandbox->Port(SandboxRole::Raid);
  sandbox.reset();  // nothing listens there any more
  nowhere.port = static_cast<int16_t>(port);
  raids.DoRoomConnect(nowhere, 0, record);
  // Until would call Frame, which uses the destroyed sandbox, so just the client's network is run
  // here.
  ASSERT_TRUE(KVL::testing::PollQuietlyUntil([] { NetworkContent::Instance().UpdateNetwork(); },
                                             [&] { return !results.empty(); },
                                             std::chrono::seconds(5)));
  // A server that cannot be reached is told apart from a refusal, -204, and from a connection
  // closed midway, -202.
  EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, -203}}));
  EXPECT_EQ(ui->locks, ui->unlocks);
}

// This flow stops once the socket is registered and asks for no room, so the scenario's single
// answer is enough for success.
TEST_F(PlayerRaidRoomEntryTest, TheCrackBossBattleConnectionEndsAtTheRegisteredSocket) {
  const std::string scenario = std::string(R"({"raid": {"requests": {)") + kReconnect + "}}}";
  Start(scenario.c_str());
  CS_RaidBattleConnectionData battle;
  battle.raid_key = 99;
  battle.host_name = "127.0.0.1";
  battle.port = static_cast<int16_t>(sandbox->Port(SandboxRole::Raid));
  raids.DoRaidBattleConnect(battle, record);
  ASSERT_TRUE(Until([&] { return !results.empty(); }));
  EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{true, 0}}));
  // 41 is the user index from the reconnect answer, kept for the server after the registration.
  EXPECT_EQ(
      NetworkContent::Instance().GetServer(eContentServerFlags::Raid)->GetPrevSocketUserIndex(),
      41);

  results.clear();
  // The first part left the connection open; it is closed so that the second attempt has to
  // connect anew.
  NetworkContent::Instance().Disconnect(eContentServerFlags::Raid, 0, "");
  sandbox.reset();
  raids.DoRaidBattleConnect(battle, record);
  ASSERT_TRUE(KVL::testing::PollQuietlyUntil([] { NetworkContent::Instance().UpdateNetwork(); },
                                             [&] { return !results.empty(); },
                                             std::chrono::seconds(5)));
  // A failed battle connection has its own code, where a failed room connection gives -203.
  EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, -205}}));
  EXPECT_EQ(ui->locks, ui->unlocks);
}

// A granted return counts as a success only if the battle can be rebuilt from the answer. If not,
// the player gets the same result as for a refusal and the connection is closed.
TEST_F(PlayerRaidRoomEntryTest, AGrantedBattleReturnRebuildsTheBattleWithThePlayersCard) {
  for (bool builds : {true, false}) {
    SCOPED_TRACE(builds ? "the battle rebuilt" : "the battle not rebuilt");
    results.clear();
    // Without the raid's monsters the battle cannot be rebuilt.
    const std::string monsters =
        builds
            ? R"([{"card_idn": 9001, "max_hp": 5000, "attack_power": 10, "active_time": 10, "stage_step": 1}])"
            : "[]";
    const std::string scenario =
        R"({"raid": {"requests": {"C2CS_RaidBattleReturn": {"answer": [{"message": "CS2C_RaidBattleReturnAck",
        "fields": {"is_success": true, "play_timeout_seconds": 300, "command_timeout_seconds": 20, "random_seed": 77,
                   "roomData": {"raid_key": "$request.raid_key"}, "monster_card_list": )" +
        monsters + R"(,
                   "player_card_list": [{"player_idx": 7, "card_idn": 11, "max_hp": 900, "attack_power": 10, "active_time": 10},
                                        {"player_idx": 100027, "card_idn": 31, "level": 20, "max_hp": 900, "attack_power": 10,
                                         "active_time": 10}]}}]}}}})";
    Start(scenario.c_str());
    // Covers the card numbers the scenario uses, one monster and two player cards; a card added
    // there has to be added here too.
    BattleTables tables({9001, 11, 31});
    SaveData::Instance().set_LastRaidKey(4242);
    raids.DoRaidRoomBattleConnect(Room(4242), record);
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
    if (builds) {
      const BattleData& battle = BattleData::Instance();
      ASSERT_TRUE(battle.mBattle);
      // The server echoes the requested raid key, so the key makes the whole round trip before it
      // names the battle.
      EXPECT_EQ(battle.mBattle->mBattleKey, 4242);
      EXPECT_EQ(battle.mBattle->Timeout_PlayTotal, 300);
      EXPECT_EQ(battle.RaidCommandTimeout, 20);
      EXPECT_EQ(battle.mBattle->Seed(), 77);
      EXPECT_TRUE(battle.mBattle->IsReturnBattle);
      // Both players' cards in the order of the answer; the deck asked for with false holds the
      // monster.
      EXPECT_EQ(BattleTables::Deck(), (std::vector<int32_t>{11, 31}));
      EXPECT_EQ(BattleTables::Deck(false), (std::vector<int32_t>{9001}));
      EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{true, 0}}));
      ASSERT_TRUE(raids.RaidCard());
      EXPECT_EQ(raids.RaidCard()->card_idn, 31);  // the player's own of the two
      ASSERT_NE(raids.RoomData(), nullptr);
      EXPECT_EQ(raids.RaidKey(), 4242);
      EXPECT_TRUE(NetworkContent::Instance().IsConnected(eContentServerFlags::Raid));
    } else {
      // The server granted the return, yet the code is that of a refusal, as no battle came of it.
      EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, -204}}));
      EXPECT_FALSE(BattleData::Instance().mBattle);
      // The close takes effect in later frames, so it is waited for and not checked at once.
      EXPECT_TRUE(
          Until([] { return !NetworkContent::Instance().IsConnected(eContentServerFlags::Raid); }));
    }
    // Closes the connection while this round's sandbox still runs; the next Start replaces it.
    NetworkContent::Instance().DisconnectAll(0, "");
    for (int i = 0; i < 20; ++i) sandbox->Update();
  }
}

TEST_F(PlayerRaidRoomEntryTest, ARefusedBattleReturnClosesTheConnection) {
  Start(R"({"raid": {"requests": {"C2CS_RaidBattleReturn": {
      "answer": [{"message": "CS2C_RaidBattleReturnAck", "fields": {"is_success": false}}]}}}})");
  SaveData::Instance().set_LastRaidKey(4242);
  raids.DoRaidRoomBattleConnect(Room(4242), record);
  ASSERT_TRUE(Until([&] { return !results.empty(); }));
  EXPECT_EQ(results, (std::vector<std::pair<bool, int32_t>>{{false, -204}}));
  const auto asked = sandbox->Record().Of("raid", "C2CS_RaidBattleReturn");
  ASSERT_EQ(asked.size(), 1u);
  // The request has to carry the raid key, searched for here as plain text.
  EXPECT_NE(asked[0].dump().find("4242"), std::string::npos);
  EXPECT_TRUE(
      Until([] { return !NetworkContent::Instance().IsConnected(eContentServerFlags::Raid); }));
}

}  // namespace

namespace {

// Feeds a guild raid season in through the same Apply as a server answer. Supply copies cycle and
// season_base, so a test that needs them has to set them first.
class PlayerRaidStackDamageTest : public PlayerRaidDataTest {
 protected:
  // Guild boss 2, season from 2026-03-01 to 2026-03-20, played 10:00 to 22:00; raid 7 needs raid 6
  // killed.
  void Supply(std::vector<CS_GuildBoss2PlayData> plays = {}) {
    G2C_GuildBossRaid2InfoGetAck ack;
    ack.result = eGuildResult::Success;
    auto& config = ack.stack_damage_raid_config.emplace();
    CS_StackDamageRaidInfoData& info = config.stack_damage_raid_info;
    info.begin_time = DateTime(2026, 3, 1);
    info.end_time = DateTime(2026, 3, 20);
    // Only the time of day matters for the play hours; the dates of the season come from the two
    // fields above.
    info.open_time = DateTime(2020, 1, 1, 10, 0, 0);
    info.close_time = DateTime(2020, 1, 1, 22, 0, 0);
    info.daily_free_enter_count = 3;
    // Names the daily counter that holds the entries. EnteredToday has to fill the same one, or
    // its count is not seen.
    info.daily_count_check_type = eDailyCountCheckType::DuelFreeChallenge;
    info.cycle_type = cycle;
    info.season_base_time = season_base;
    CS_StackDamageRaidData six, seven;
    six.raid_idn = 6;
    // The lowest damage that earns raid 6 its reward: 150 is enough, 99 is not.
    six.enable_get_reward_min_damage = 100;
    seven.raid_idn = 7;
    CS_StackDamageRaidEnterCondition needSix;
    needSix.condition_type = eSTACK_DAMAGE_RAID_ENTER_CONDITION_TYPE::ClearIDN;
    needSix.value = 6;
    seven.enter_condition_list = std::vector<CS_StackDamageRaidEnterCondition>{needSix};
    info.raid_data_list = {six, seven};
    ack.raid_play_data_list = std::move(plays);
    raids.Apply(ack);
  }
  // The reward season 3 lies one behind the season 4 played, so the reward is still unclaimed;
  // claiming raises it to 4.
  static CS_GuildBoss2PlayData Play(int32_t raid, int64_t damage,
                                    eEXIT_GUILD_TYPE exit = eEXIT_GUILD_TYPE::Joined) {
    CS_GuildBoss2PlayData play;
    play.raid_idn = raid;
    play.season_idx = 4;
    play.reward_season_idx = 3;
    play.total_damage = damage;
    play.exit_guild_type = exit;
    return play;
  }
  void EnteredToday(int32_t count) {
    CS_DailyCountCheckData today;
    today.check_type = eDailyCountCheckType::DuelFreeChallenge;
    // Stamped with the test kit's time, so that the count belongs to the current day.
    today.check_time = PlayerTestKit::kNow;
    today.count = count;
    PlayerData::Instance().UpdateDailyCountCheckData(today);
  }

  // Zero unless a test sets it before Supply, like season_base below.
  eSTACK_DUNGEON_RAID_CYCLE_TYPE cycle{};
  DateTime season_base;
};

// Guild boss 2 is supplied, but a content without data of its own must not fall back on it. It is
// refused without a message even though messages are asked for.
TEST_F(PlayerRaidStackDamageTest, AnUnsuppliedContentIsClosedQuietly) {
  Supply();
  const Type reserve = Type::StackDamageRaid_Reserve_1;
  EXPECT_FALSE(raids.IsEnableStackDamageRaidEnter(reserve, 6, PlayerTestKit::kNow, true));
  EXPECT_FALSE(raids.IsOpenRaid(reserve, 6, PlayerTestKit::kNow, true));
  EXPECT_TRUE(ui->shown.empty());
  // Starting from -1 shows that both numbers are written as 0 even when the call returns false.
  int32_t max = -1, count = -1;
  std::optional<CS_RewardData> item;
  EXPECT_FALSE(raids.CheckStackDamageRaidEnter(reserve, max, count, item));
  EXPECT_EQ(max, 0);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(item);
  EXPECT_EQ(raids.GetPlayData(reserve, 6), nullptr);
  EXPECT_FALSE(raids.IsEnableGetRewardStackDamage(reserve, 6));
}

TEST_F(PlayerRaidStackDamageTest, EntriesFollowTheSeasonThePlayHoursAndTheFreeCount) {
  Supply();
  // The season runs to 2026-03-20 and the hours from 10:00 to 22:00. 9:00 fails by the hour and
  // the 21st by the date, both with the same message.
  const struct {
    const char* name;
    DateTime now;
    bool enter;
  } times[] = {{"inside", DateTime(2026, 3, 10, 12, 0, 0), true},
               {"before the hours", DateTime(2026, 3, 10, 9, 0, 0), false},
               {"after the season", DateTime(2026, 3, 21, 12, 0, 0), false}};
  for (const auto& t : times) {
    ui->shown.clear();
    EXPECT_EQ(raids.IsEnableStackDamageRaidEnter(Type::GuildBoss2, 6, t.now, true), t.enter)
        << t.name;
    EXPECT_EQ(ui->shown, t.enter ? std::vector<std::string>{}
                                 : std::vector<std::string>{"PAGE_RaidLobby_NotEnterTime"})
        << t.name;
  }

  // The meaning of count changes with the result. While entries are free it is the number used
  // today, 2 of 3. After that it is the number beyond the free ones: 3 - 3 = 0 and 4 - 3 = 1.
  const struct {
    int32_t today;
    bool free;
    int32_t count;
  } counts[] = {{2, true, 2}, {3, false, 0}, {4, false, 1}};
  for (const auto& c : counts) {
    EnteredToday(c.today);
    int32_t max = 0, count = -1;
    std::optional<CS_RewardData> item;
    EXPECT_EQ(raids.CheckStackDamageRaidEnter(Type::GuildBoss2, max, count, item), c.free)
        << c.today;
    EXPECT_EQ(max, 3);
    EXPECT_EQ(count, c.count) << c.today;
  }
}

// Daily seasons from 2026-03-08: 2026-03-10 is season 3.
TEST_F(PlayerRaidStackDamageTest, AGuildBoss2FinishedInTheCurrentSeasonRefusesTheEntry) {
  cycle = eSTACK_DUNGEON_RAID_CYCLE_TYPE::Daily;
  season_base = DateTime(2026, 3, 8);
  Supply();
  const DateTime now(2026, 3, 10, 12, 0, 0);
  CS_GuildBoss2BossStateData finished;
  // Finished at 11:00 on the day asked about. The season it is stored under decides whether that
  // blocks the entry.
  finished.raid_idn = 6;
  finished.battle_finish_time = DateTime(2026, 3, 10, 11, 0, 0);
  // With the base on the 8th, the 9th starts season 2 and the 10th season 3. A boss finished in
  // season 2 is past and leaves the entry open, while the same record under season 3 refuses it.
  for (int32_t season : {2, 3}) {
    SCOPED_TRACE(season);
    PlayerGuildData::Instance().UpdateGuildBoss2BossState(season, finished, std::nullopt);
    ui->shown.clear();
    EXPECT_EQ(raids.IsEnableStackDamageRaidEnter(Type::GuildBoss2, 6, now, true), season != 3);
    EXPECT_EQ(ui->shown, season == 3
                             ? std::vector<std::string>{"PAGE_RaidLobby_GuildBoss2_BossFinished"}
                             : std::vector<std::string>{});
  }
}

TEST_F(PlayerRaidStackDamageTest, GuildBoss2OpensAfterItsPreviousBossIsKilled) {
  Supply();
  const DateTime now(2026, 3, 10, 12, 0, 0);
  EXPECT_TRUE(raids.IsOpenRaid(Type::GuildBoss2, 6, now, true));
  EXPECT_FALSE(raids.IsOpenRaid(Type::GuildBoss2, 7, now, true));
  // Raid 6 has no condition and shows nothing, so the one message comes from raid 7.
  EXPECT_EQ(ui->shown, std::vector<std::string>{"RAID_ROOM_ERROR_NeedClearPreBoss"});
  EXPECT_FALSE(raids.IsOpenRaid(Type::GuildBoss2, 8, now, true));  // not in the season's list
  // Raid 6 is given in the list of killed bosses, with no state of a current boss. That alone
  // meets the condition of raid 7.
  PlayerGuildData::Instance().UpdateGuildBoss2BossState(
      1, std::optional<CS_GuildBoss2BossStateData>{}, std::vector<int32_t>{6});
  EXPECT_TRUE(raids.IsOpenRaid(Type::GuildBoss2, 7, now, true));
  // The 25th lies after the season's end on the 20th, so even the raid without a condition is
  // closed.
  EXPECT_FALSE(raids.IsOpenRaid(Type::GuildBoss2, 6, DateTime(2026, 3, 25), false));

  // The next refresh: today's close, tomorrow's open after it, the open before it.
  EXPECT_EQ(raids.GetNextRefreshTime(Type::GuildBoss2, now), DateTime(2026, 3, 10, 22, 0, 0));
  // After the closing hour the expected time is midnight of the next day. Asked again in the
  // morning, the answer is the opening at 10:00, so reaching it takes two refreshes.
  EXPECT_EQ(raids.GetNextRefreshTime(Type::GuildBoss2, DateTime(2026, 3, 10, 23, 0, 0)),
            DateTime(2026, 3, 11));
  EXPECT_EQ(raids.GetNextRefreshTime(Type::GuildBoss2, DateTime(2026, 3, 10, 8, 0, 0)),
            DateTime(2026, 3, 10, 10, 0, 0));
}

TEST_F(PlayerRaidStackDamageTest, RewardsNeedTheDamageOfAMemberAndEndWithTheClaim) {
  // Both records have the same damage, so the guild membership is what tells them apart.
  Supply({Play(6, 150), Play(7, 150, eEXIT_GUILD_TYPE::Leaved)});
  EXPECT_TRUE(raids.IsEnableGetRewardStackDamage(Type::GuildBoss2, 6));
  EXPECT_FALSE(raids.IsEnableGetRewardStackDamage(Type::GuildBoss2, 7));  // left the guild
  // The claim sets the damage to 0 and moves the reward season up to 4, after which the reward
  // can't be taken again.
  raids.UpdateTakedReward(Type::GuildBoss2, 6, 4);
  EXPECT_EQ(raids.GetPlayData(Type::GuildBoss2, 6)->total_damage, 0);
  EXPECT_EQ(raids.GetPlayData(Type::GuildBoss2, 6)->reward_season_idx, 4);
  EXPECT_FALSE(raids.IsEnableGetRewardStackDamage(Type::GuildBoss2, 6));
  raids.UpdateTakedReward(Type::GuildBoss2, 9, 4);  // no record: nothing

  // Supplying again replaces the claimed record, so this tests the minimum of 100 and not the
  // earlier claim.
  Supply({Play(6, 99)});
  EXPECT_FALSE(raids.IsEnableGetRewardStackDamage(Type::GuildBoss2, 6));  // below the minimum

  CS_StackDamageRaidReward reward;
  reward.raid_idn = 6;
  reward.reward_title = "first";
  raids.UpdateStackDamageReward(reward);
  reward.reward_title = "second";
  // Rewards are kept by raid number, so the second one takes the place of the first.
  raids.UpdateStackDamageReward(reward);
  ASSERT_NE(raids.GetStackDamageRewardData(6), nullptr);
  EXPECT_EQ(raids.GetStackDamageRewardData(6)->reward_title, "second");
  // The notice that follows a login empties the stored rewards, so none carry over from before it.
  raids.SetupFromLoginPost(G2C_AccountLoginPostNotify{});
  EXPECT_EQ(raids.GetStackDamageRewardData(6), nullptr);
}

}  // namespace
