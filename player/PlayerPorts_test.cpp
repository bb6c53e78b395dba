// The design tables' questions about the account reach the logged-in player's models once the
// ports are installed, and fall back to the tables' defaults after a reset.
#include "player/PlayerPorts.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/AchievementInfoManager.h"
#include "data/PlayerTablePort.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerTestKit_test.h"

namespace {

class PlayerPortsTest : public ::testing::Test {
 protected:
  PlayerPortsTest() {
    AchievementInfoManager::ClearInstance();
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

  PlayerTestKit kit;
};

TEST_F(PlayerPortsTest, TheTablesAskTheLoggedInAccount) {
  const AchievementInfo& achievement = *AchievementInfoManager::Instance().GetInfoByIntKey(5);
  G2C_AccountLoginAck login;
  login.game_config.achievement_version = 3;
  PlayerData::Instance();
  PlayerGameBuffData::Instance();
  PlayerDataBaseManager::SetupFromLogin(login);
  // The last step counts from version 3, which this account's configuration has.
  EXPECT_EQ(achievement.GetProgressMax(), 200);

  CS_GameBuffData buff;
  buff.buff_type = eGameBuffType::DungeonGoldUp;
  buff.buff_value = 50;
  buff.end_time = PlayerTestKit::kNow.AddDays(1);
  PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{buff});
  EXPECT_EQ(PlayerTablePort::Get().CalcBuffValue(eGameBuffType::DungeonGoldUp, 100), 150);

  PlayerPorts::Reset();
  EXPECT_EQ(achievement.GetProgressMax(), 0);
  EXPECT_EQ(PlayerTablePort::Get().CalcBuffValue(eGameBuffType::DungeonGoldUp, 100), 100);
}

}  // namespace
