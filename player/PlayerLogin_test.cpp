// The login road against the sandbox's servers fills the player models, and a logout leaves
// nothing of one account to the next.
#include <gtest/gtest.h>

#include <memory>

#include <chrono>
#include <optional>
#include <string>

#include "data/PlayerLocalizePort.h"
#include "kvl/testing/PollUntil.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/LoginServerMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerPostData.h"
#include "player/PlayerTestKit_test.h"
#include "player/SaveData.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

// Sets up the network singletons, the save and the player ports for a login over real connections.
// The kit and the log listener are members, so they are in place before the constructor's body
// runs and outlast the destructor's body.
class PlayerLoginTest : public ::testing::Test {
 protected:
  PlayerLoginTest() {
    ResetNetwork();
    SaveMainData::Instance().LoadData();
    PlayerPorts::Install();
    PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
    PlayerPorts::InitModels();
  }
  ~PlayerLoginTest() override {
    ResetNetwork();
    PlayerPorts::Reset();
    PlayerNetworkPort::Reset();
  }
  // Called at both ends of a test: before it to drop what an earlier test left, after it so that
  // connections and handlers do not reach the next one.
  static void ResetNetwork() {
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }

  PlayerTestKit kit;
  // Takes the log messages with an empty callback for as long as the fixture lives.
  engine::Log::Listener quiet =
      engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});
};

TEST_F(PlayerLoginTest, TheLoginRoadAgainstTheSandboxFillsTheModels) {
  std::vector<std::string> log;
  // The account checked further down comes from this scenario, so a change to its values has to be
  // made in the expectations too.
  Sandbox sandbox(Scenario::Load(std::string(QVR_SOURCE_DIR) + "/sandbox/scenarios/default.json"),
                  sandboxtest::Options(sandboxtest::NetworkConfig(false), &log));
  std::string config = sandboxtest::NetworkConfig(false);
  // The sandbox's login port is known only once it runs, so the address is written into the config
  // here, just before the closing tag. Without that tag find returns npos and insert throws
  // std::out_of_range.
  config.insert(config.find("</LoginConnector>"),
                KVL::Format("<ConnectInfo Local=\"127.0.0.1\"/><PortInfo Local=\"{0}\"/>",
                            sandbox.Port(SandboxRole::Login)));
  Network& network = Network::Instance();
  network.Load(config, 0);
  // Both ends advance in one frame, the sandbox first. Nothing arrives unless this is called, so
  // each wait below has to go through until.
  const auto frame = [&] {
    sandbox.Update();
    network.UpdateNetwork();
  };
  const auto until = [&](const std::function<bool()>& done) {
    return KVL::testing::PollUntil(frame, done, "the sandbox's answer");
  };

  // Gathers the verified servers in order: one entry after the login server, two after the game
  // server. The waits below rely on these sizes.
  std::vector<KVL::ServerType> verified;
  NetworkHandler::Instance().OnServerVerifiedHandler.Set(
      [&](KVL::ServerType server) { verified.push_back(server); });
  std::optional<P_LoginV2Data> world;
  // Kept under a name because the same handler object is handed to Remove_L2C_Handler at the end.
  const NetworkHandler::delegateOnReceivedPacket<L2C_LoginV2Ack> worlds =
      [&](const L2C_LoginV2Ack& ack) {
        // An empty list leaves world null, so the wait goes on instead of reading a missing first
        // entry.
        if (ack.loginv2_list && !ack.loginv2_list->empty()) world = ack.loginv2_list->front();
      };
  NetworkHandler::Instance().Add_L2C_Handler(worlds);
  // Set by the last message of the login; the models are read only after it, when all login
  // answers are in.
  bool posted = false;
  NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLoginPostNotify>(
      [&](const G2C_AccountLoginPostNotify&) { posted = true; }, false);

  // From here each step needs the result of the one before: the world list gives the address and
  // the key for the game server, and the login is sent only once that server is verified. ASSERT
  // stops at the first step that fails.
  ASSERT_TRUE(network.ConnectToLoginServer());
  ASSERT_TRUE(until([&] { return !verified.empty(); })) << "login verified";
  ASSERT_TRUE(network.SendLoginPacket(C2L_LoginV2{}));
  ASSERT_TRUE(until([&] { return world.has_value(); })) << "world list";
  // The sign-in flow loads the account's save for the chosen world before it enters.
  SaveData::LoadUserData("guest-device-1", LoginPlatform::Guest, world->world_idn, true);
  SaveMainData::Instance().set_LastSelectedWorldIDN(world->world_idn);
  ASSERT_TRUE(network.ConnectToGameServer(world->host_name, world->port, world->connectionKey));
  ASSERT_TRUE(until([&] { return verified.size() == 2; })) << "game verified";
  ASSERT_TRUE(network.SendPacket(C2G_AccountLogin{}));
  ASSERT_TRUE(until([&] { return posted; })) << "the login notification";

  EXPECT_TRUE(PlayerDataBaseManager::mIsLogin());
  const PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(player.AccountPlayerIdx(), 100027);
  EXPECT_EQ(player.AccountPlayerIdxCode(), "QV7K2P9D");
  EXPECT_EQ(player.AccountNickName(), "Aster");
  EXPECT_EQ(player.AccountLevel(), 12);
  EXPECT_EQ(player.AccountKeyCardIDN, 10104);
  EXPECT_EQ(player.GetPoint(ePOINT_TYPE::SP), 48);
  EXPECT_EQ(player.GetMaxPoint(ePOINT_TYPE::SP), 60);
  EXPECT_EQ(player.GetPoint(ePOINT_TYPE::Gold), 15200);
  EXPECT_EQ(player.GetPoint(ePOINT_TYPE::Gem), 340);
  EXPECT_EQ(player.DungeonSweepTicket(), 5);
  // The share of the current level that is done: 3900 is where it starts and 5200 where the next
  // begins, so 4380 gives 480 / 1300, about 0.37.
  EXPECT_NEAR(player.GetAccountNextLevelExpAmount(), (4380.0 - 3900.0) / (5200.0 - 3900.0), 1e-6);
  EXPECT_EQ(player.ServerVersion().ToString(), "1.2.3.5");
  // With the fourteen content-progress models and the battle data.
  EXPECT_EQ(PlayerDataBaseManager::Count(), 35u);
  // The localisation and the dispatch read the same account.
  EXPECT_EQ(PlayerLocalizePort::Get().AccountLocalize(), SaveData::Instance().Localize());
  EXPECT_EQ(SaveData::ThisWorldIDN(), 1);

  // The sandbox is then updated a few more times so that it can deal with the closed connections
  // before it is destroyed.
  network.DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
  for (int i = 0; i < 20; ++i) sandbox.Update();
  // The handler writes to the local world, so it must not stay registered beyond this function.
  NetworkHandler::Instance().Remove_L2C_Handler(worlds);
}

// Needs no network: the login answers are built by hand and passed straight to the manager.
class PlayerLogoutTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
};

TEST_F(PlayerLogoutTest, ASecondAccountSeesNothingOfTheFirst) {
  // Account A logs in and gathers cards, items, mail, mileage and points.
  G2C_AccountLoginAck loginA;
  loginA.player_idx = 1;
  loginA.nick_name = "First";
  loginA.level = 30;
  loginA.point_data.gem = 999;
  // This flag alone makes IsExistPost true below; the test adds no mail itself.
  loginA.has_flags = eLOGIN_HAS_FLAG::NewPost;
  G2C_AccountLogin2Ack login2A;
  CS_CardData card;
  card.card_idn = 42;
  login2A.card_data_list = {card};
  G2C_AccountLoginPostNotify postA;
  CS_GameItemData item;
  item.item_idn = 7;
  item.item_count = 3;
  postA.game_item_list = {item};
  CS_MileagePointData mileage;
  mileage.idn = 5;
  mileage.value = 80;
  postA.mileage_point_list = {mileage};
  // The models exist before the login, as the shell's start-up makes them.
  PlayerData::Instance();
  PlayerCardData::Instance();
  PlayerGameItemData::Instance();
  PlayerMileageData::Instance();
  PlayerPostData::Instance();
  // The three parts in the order of a login. Points and the mail flag come with the first, cards
  // with the second, items and mileage with the third.
  PlayerDataBaseManager::SetupFromLogin(loginA);
  PlayerDataBaseManager::SetupFromLogin2(login2A);
  PlayerDataBaseManager::SetupFromLoginPost(postA);
  // Makes sure that A's data has arrived; otherwise the checks for emptiness after the logout
  // would pass without proving anything.
  ASSERT_NE(PlayerCardData::Instance().GetCard(42), nullptr);
  ASSERT_TRUE(PlayerPostData::Instance().IsExistPost());

  PlayerDataBaseManager::ClearFromLogout();
  EXPECT_FALSE(PlayerDataBaseManager::mIsLogin());

  // Between the logout and the next login's answers, nothing of A shows.
  const PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(player.AccountPlayerIdx(), 0);
  EXPECT_EQ(player.AccountNickName(), "");
  EXPECT_EQ(player.GetPoint(ePOINT_TYPE::Gem), 0);
  EXPECT_EQ(PlayerCardData::Instance().GetCard(42), nullptr);
  EXPECT_EQ(PlayerCardData::Instance().GetHaveCardCount(), 0);
  EXPECT_EQ(PlayerGameItemData::Instance().GetItemCount(7), 0);
  EXPECT_EQ(PlayerMileageData::Instance().GetMileagePoint(5), 0);
  EXPECT_FALSE(PlayerPostData::Instance().IsExistPost());

  // Account B's answers carry less than A's: still nothing of A.
  G2C_AccountLoginAck loginB;
  loginB.player_idx = 2;
  loginB.nick_name = "Second";
  // Only the first part is sent for B. The card list comes with the second, so a card of A that
  // had survived the logout would still show here.
  PlayerDataBaseManager::SetupFromLogin(loginB);
  EXPECT_EQ(player.AccountNickName(), "Second");
  EXPECT_EQ(player.GetPoint(ePOINT_TYPE::Gem), 0);
  EXPECT_EQ(PlayerCardData::Instance().GetCard(42), nullptr);
}

}  // namespace
