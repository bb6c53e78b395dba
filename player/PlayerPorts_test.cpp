// The design tables' questions about the account reach the logged-in player's models once the
// ports are installed, and fall back to the tables' defaults after a reset.
#include "player/PlayerPorts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/AchievementInfoManager.h"
#include "data/BadgeInfoManager.h"
#include "data/DungeonDropItemInfo.h"
#include "data/DungeonInfoManager.h"
#include "data/PlayerTablePort.h"
#include "data/TableFixture_testing.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentPorts.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUseItemData.h"
#include "ui/PlayerPort.h"

namespace {

// Each test starts with the ports installed and ends with them reset, so no adapter stays behind
// for tests that expect the default answers.
class PlayerPortsTest : public ::testing::Test {
 protected:
  PlayerPortsTest() {
    // The table manager is a singleton shared by the whole test program, so rows from an earlier
    // test are dropped before loading.
    AchievementInfoManager::ClearInstance();
    // Both rows belong to achievement 5 as its steps 1 and 2. Only the second carries a Version,
    // so the maximum shows whether the account's version was asked.
    AchievementInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBL_Achievement">)"
        R"(<Row IDN="5" AchieveGroup="StageClear" Category="Adventure" AchieveStep="1" AchieveValue="10"/>)"
        R"(<Row IDN="5" AchieveStep="2" AchieveValue="200" Version="3"/>)"
        R"(</DataList>)");
    PlayerPorts::Install();
  }
  ~PlayerPortsTest() override {
    PlayerPorts::Reset();
    AchievementInfoManager::ClearInstance();
  }

  // As a member it is built before the constructor's body and destroyed after the destructor's
  // body, so it is alive during both Install and Reset.
  PlayerTestKit kit;
};

TEST_F(PlayerPortsTest, TheTablesAskTheLoggedInAccount) {
  const AchievementInfo& achievement = *AchievementInfoManager::Instance().GetInfoByIntKey(5);
  G2C_AccountLoginAck login;
  login.game_config.achievement_version = 3;
  // These bare calls make and register the two models. This fixture does not run InitModels, and
  // the login below would otherwise pass them by.
  PlayerData::Instance();
  PlayerGameBuffData::Instance();
  PlayerDataBaseManager::SetupFromLogin(login);
  // The last step counts from version 3, which this account's configuration has.
  EXPECT_EQ(achievement.GetProgressMax(), 200);

  CS_GameBuffData buff;
  buff.buff_type = eGameBuffType::DungeonGoldUp;
  buff.buff_value = 50;
  // One day past the kit's fixed time, so the buff is still running when it is applied.
  buff.end_time = PlayerTestKit::kNow.AddDays(1);
  PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{buff});
  EXPECT_EQ(PlayerTablePort::Get().CalcBuffValue(eGameBuffType::DungeonGoldUp, 100), 150);

  // The models keep the login and the buff, so the changed answers below prove that the tables ask
  // through the port.
  PlayerPorts::Reset();
  EXPECT_EQ(achievement.GetProgressMax(), 0);
  EXPECT_EQ(PlayerTablePort::Get().CalcBuffValue(eGameBuffType::DungeonGoldUp, 100), 100);
}

TEST_F(PlayerPortsTest, AStagesCostAndADungeonsOpeningAreTheDungeonModels) {
  // Dungeons 1 and 2, each one stage of three steps costing 4, 7 and 9 SP.
  std::string rows;
  for (const char* idn : {"1", "2", "3"}) {
    // Each piece closes the Step attribute and opens UseSP, whose closing quote comes from the
    // text appended after it: the first gives Step="1" UseSP="4". Three dungeons with three steps
    // make nine rows.
    for (const char* step : {"1\" UseSP=\"4", "2\" UseSP=\"7", "3\" UseSP=\"9"}) {
      rows += std::string("<Row IDN=\"") + idn + "\" ID=\"D" + idn + "\" Stage=\"1\" Step=\"" +
              step + "\" MobID_1=\"G\"/>";
    }
  }
  LoadTable<DungeonInfoManager>(rows);
  G2C_AccountLoginAck login;
  login.world_dungeon_last_complete_idn = 1;
  // The limit covers dungeon 3, so it is the progress, not the limit, that keeps it closed.
  login.world_dungeon_config.max_dungeon_idn = 3;
  login.world_dungeon_config.has_flags = eDungeonConfigHasFlag::UseTotalSP;
  PlayerDungeonData::Instance().SetupFromLogin(login);
  const DungeonStageInfo& stage = *DungeonInfoManager::Instance().GetStageInfo(1, 1);

  // With the total flag a hard play costs the first two steps; the next dungeon is open, the one
  // after it not yet.
  EXPECT_EQ(stage.GetUseSP(eGameBuffType::DungeonEnterSPDiscount, eDUNGEON_DIFFICULTY::Hard), 11);
  // CheckPlayEnable stores its answer in is_play_enable, so a change of port shows only after
  // another call, as after the reset below.
  DungeonDropItemInfo next(2, {1}, "D2", "", eDUNGEON_DIFFICULTY::Normal);
  DungeonDropItemInfo later(3, {1}, "D3", "", eDUNGEON_DIFFICULTY::Normal);
  next.CheckPlayEnable();
  later.CheckPlayEnable();
  EXPECT_TRUE(next.is_play_enable);
  EXPECT_FALSE(later.is_play_enable);

  PlayerPorts::Reset();
  // The default cost is that of the first step alone, 4, whatever the difficulty asked here.
  EXPECT_EQ(stage.GetUseSP(eGameBuffType::DungeonEnterSPDiscount, eDUNGEON_DIFFICULTY::Hard), 4);
  next.CheckPlayEnable();
  EXPECT_FALSE(next.is_play_enable);
  // The fixture does not clear this table. It goes last because stage refers to a row inside it.
  DungeonInfoManager::ClearInstance();
}

CS_GameBuffData GoldBuff(int value) {
  CS_GameBuffData buff;
  buff.buff_type = eGameBuffType::DungeonGoldUp;
  buff.buff_value = value;
  buff.end_time = PlayerTestKit::kNow.AddDays(1);
  return buff;
}

// Fills the models with small, distinct amounts, so that an answer from the wrong model shows up
// as a wrong number. The base constructor has already installed the ports.
class PopupPlayerTest : public PlayerPortsTest {
 protected:
  PopupPlayerTest() {
    BadgeInfoManager::ClearInstance();
    BadgeInfoManager::Instance().ImmediateLoad(
        TableXml("TBL_Badge", R"(<Row IDN="3" ID="Hero" IconID="badge_hero"/>)"));
    G2C_AccountLoginAck login;
    login.card_config.card_enchant_max = 15;
    PlayerCardData::Instance().SetupFromLogin(login);
    CS_CardData card;
    card.card_idn = 1;
    // An owned card carries its pieces in its own record. Card 9 below is not owned and has a
    // separate piece record, which is why GetCardPiece finds 9 but not 1.
    card.card_piece = 2;
    CS_CardPieceData piece;
    piece.card_idn = 9;
    piece.piece_count = 4;
    PlayerCardData::Instance().UpdateCardList({}, {card}, {piece}, {});
    CS_EquipmentExpandData expand;
    // The expanded piece is looked up by this id, not by its equipment id 700.
    expand.expand_idn = -5;
    expand.equipment_idn = 700;
    PlayerEquipData::Instance().UpdateEquipmentExpandData(expand);
    // Three in the plain stack of the same equipment; the possession count is 3, so the expanded
    // piece above is not added to it.
    PlayerEquipData::Instance().UpdateEquipmentX(700, 3);
    PlayerGameItemData::Instance().UpdateItem(10, 6);
    PlayerUseItemData::Instance().UpdateUseItem(7, 2);
    PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{GoldBuff(50)});
  }
  ~PopupPlayerTest() override { BadgeInfoManager::ClearInstance(); }

  // Fetches the port at each call instead of keeping a reference, so a test sees whichever port is
  // installed at that moment.
  static PlayerPort& port() { return PlayerPort::Get(); }
};

TEST_F(PopupPlayerTest, HeldThingsAreTheModelsRecordsAndCounts) {
  // Without this check the pointer comparison below would also pass with null on both sides.
  ASSERT_NE(port().GetCard(1), nullptr);
  EXPECT_EQ(port().GetCard(1), std::as_const(PlayerCardData::Instance()).GetCard(1))
      << "the model's own record";
  EXPECT_EQ(port().GetCardPiece(9)->piece_count, 4);
  EXPECT_TRUE(port().IsMakedRecordCard(1));
  EXPECT_EQ(port().CardMaxEnchant(), 15);
  EXPECT_EQ(port().FindExpandEquipData(-5)->equipment_idn, 700);

  // The counts are read while the array is built; the text names the failing row.
  const struct {
    const char* what;
    int count, expected;
  } counts[] = {
      {"held pieces",
       port().GetHaveItemCount(CS_RewardData::Make(eREWARD_TYPE::CardPieceIDN, 9, 1)), 4},
      {"held game items",
       port().GetHaveItemCount(CS_RewardData::Make(eREWARD_TYPE::GameItem, 10, 1)), 6},
      {"equipment stack", port().GetPossessionCount(700), 3},
      {"game item", port().GameItemCount(10), 6},
      {"use item", port().UseItemCount(7), 2},
      {"gold buffs", static_cast<int>(port().GetBuff(eGameBuffType::DungeonGoldUp).size()), 1},
  };
  for (const auto& c : counts) EXPECT_EQ(c.count, c.expected) << c.what;
  EXPECT_EQ(port().BadgeIconID(3), "badge_hero");
  EXPECT_FALSE(port().ProfileAvailable()) << "no login notification yet";
}

// Missing records come back as null, missing amounts as 0 and a missing badge as an empty text, so
// widgets need no separate check that an id exists.
TEST_F(PopupPlayerTest, UnknownIdsFindNothing) {
  EXPECT_EQ(port().GetCard(2), nullptr);
  EXPECT_EQ(port().GetCardPiece(1), nullptr) << "the owned card has no separate piece record";
  EXPECT_FALSE(port().IsMakedRecordCard(2));
  EXPECT_EQ(port().FindExpandEquipData(-6), nullptr);
  EXPECT_EQ(port().GetPossessionCount(701), 0);
  EXPECT_EQ(port().GameItemCount(11), 0);
  EXPECT_EQ(port().UseItemCount(8), 0);
  EXPECT_TRUE(port().GetBuff(eGameBuffType::DungeonExpUp).empty());
  EXPECT_EQ(port().BadgeIconID(4), "");
}

// The friend bar's battle button and the guild-point counts read the friend and guild models.
TEST_F(PopupPlayerTest, FriendAndGuildAnswersComeFromTheirModels) {
  G2C_AccountLoginAck login;
  login.friend_config.flags = eFriendFlag::PvPFriendOnly;
  PlayerFriendData::Instance().SetupFromLogin(login);
  CS_Friend online, away;
  online.friend_idx = 1;
  online.nickname = "Birch";
  online.is_online = true;
  away.friend_idx = 2;
  away.nickname = "Cedar";
  // Birch is only a friend and Cedar is both an offline friend and an online guild member. The
  // differing answers for the same nickname show that the two lists are not mixed up.
  PlayerFriendData::Instance().AddInGameFriend(online);
  PlayerFriendData::Instance().AddInGameFriend(away);
  CS_Guild_User member;
  member.account_idx = 7;
  member.nickname = "Cedar";
  member.guild_user_flag = eGuildUserFlag::Online;
  PlayerGuildData::Instance().UpdateGuildMemberList(std::vector<CS_Guild_User>{member});
  PlayerGuildData::Instance().UpdateGuildData(CS_GuildData{}, std::nullopt);
  PlayerGuildData::Instance().UpdateGuildPoint(340);

  EXPECT_EQ(port().FriendOnline("Birch"), std::optional<bool>(true));
  EXPECT_EQ(port().FriendOnline("Cedar"), std::optional<bool>(false));
  EXPECT_EQ(port().FriendOnline("Nobody"), std::nullopt) << "not a friend at all";
  EXPECT_EQ(port().FriendConfigFlags(), eFriendFlag::PvPFriendOnly);
  EXPECT_EQ(port().GuildMemberFlags("Cedar"),
            std::optional<eGuildUserFlag>(eGuildUserFlag::Online));
  EXPECT_EQ(port().GuildMemberFlags("Birch"), std::nullopt);
  EXPECT_EQ(port().GuildPoint(), 340);
  port().SetLastSelectedGuildBattleType(2);
  EXPECT_EQ(PlayerGuildData::Instance().LAST_SELECTED_GUILD_BATTLE_TYPE,
            eGuildBattleType::GuildCrackBossRaid);
}

// The use-item tooltip's shared cool time is the login's battle configuration.
TEST_F(PopupPlayerTest, TheUseItemCoolTimeIsTheLoginsBattleConfiguration) {
  G2C_AccountLoginAck login;
  login.battle_config.battle_useitem_global_cooltime = 4.5f;
  // Makes the battle data before the login is handed out, so that the login's configuration has
  // somewhere to go.
  PlayerContentPorts::InitModels();
  PlayerDataBaseManager::SetupFromLogin(login);
  EXPECT_FLOAT_EQ(port().UseItemGlobalCoolTime(), 4.5f);
}

TEST_F(PopupPlayerTest, CostsKeepTheirPlayCountLimits) {
  const auto entry = [](int item, int count, uint8_t maxPlay) {
    CS_PriorityRequireItemData e;
    e.reward_type = eREWARD_TYPE::GameItem;
    e.reward_value = item;
    e.reward_count = count;
    e.max_play_count = maxPlay;
    return e;
  };
  // At play 1 both entries apply and the first wins; 0 in the last place means no play limit.
  const std::vector<CS_PriorityRequireItemData> list = {entry(10, 1, 1), entry(11, 1, 0)};
  const struct {
    int play;
    int item;
  } rows[] = {{1, 10}, {2, 11}};  // the first entry is past its limit at play 2
  for (const auto& row : rows) {
    const std::optional<CS_RewardData> cost = port().FindRequireItem(list, row.play);
    ASSERT_TRUE(cost.has_value()) << row.play;
    EXPECT_EQ(cost->reward_value, row.item) << row.play;
  }
  // With its only entry past the limit the search gives nothing, rather than falling back to that
  // entry.
  EXPECT_FALSE(port().FindRequireItem({entry(10, 1, 1)}, 2).has_value()) << "no entry applies";
}

TEST_F(PopupPlayerTest, BuffTooltipsByCategoryName) {
  // The old text shows that the call replaces the second text on success and empties it for an
  // unknown category.
  std::string sub = "stale";
  EXPECT_FALSE(port().GameBuffTooltip("gamebuff_goldup", {GoldBuff(50)}, sub).empty());
  EXPECT_FALSE(sub.empty());
  sub = "stale";
  EXPECT_EQ(port().GameBuffTooltip("gamebuff_nothing", {GoldBuff(50)}, sub), "");
  EXPECT_EQ(sub, "");
}

// Card 1 is still in the card model here, so the null can only come from the default port.
TEST_F(PopupPlayerTest, ResetLeavesThePlayerPortOnItsOwnAnswers) {
  PlayerPorts::Reset();
  EXPECT_EQ(PlayerPort::Get().GetCard(1), nullptr) << "the port's own answer";
}

}  // namespace
