// The road from the home page to a world dungeon battle against the sandbox's game server with the
// default scenario: the map, the stage chooser of dungeon 1, the preparation page with the
// scenario's supporters, and the start of stage 1 with the first of them, tapped as a player would,
// by the paths under the UI root that a route names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kvl/testing/PollUntil.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerFriendData.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxTestKit_test.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "screens/dungeons/POPUP_WorldDungeonStage.h"

namespace {

using dungeon_testing::DungeonScene;

// Joins the sandbox server, the real network singletons and the UI scene in one process. Nothing
// runs by itself: time passes only when the test pumps frames.
class DungeonRoadTest : public ::testing::Test {
 protected:
  // The constructor body runs after the members are built and the destructor body before they are
  // destroyed, so the network singletons are cleared while the sandbox still exists. Clearing on
  // both sides keeps connections and handlers from leaking between tests.
  DungeonRoadTest() { ResetNetwork(); }
  ~DungeonRoadTest() override { ResetNetwork(); }
  static void ResetNetwork() {
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }

  // The sandbox goes first, so that what it sends can be picked up by the client in the same
  // round.
  void Pump() {
    sandbox_.Update();
    Network::Instance().UpdateNetwork();
  }
  // Frames (the sandbox and the connection pumped before each) until the condition holds.
  bool Until(const std::function<bool()>& done, const char* what, int frames = 600) {
    // The pump sits inside the condition, so each check is preceded by one step of server and
    // client. The wait gives up after 600 frames unless told otherwise.
    return h_.RunUntil(
        [&] {
          Pump();
          return done();
        },
        frames, what);
  }
  std::vector<Json> Received(const char* request) const {
    return sandbox_.Record().Of("game", request);
  }

  // Declared before sandbox_, which is given its address and must not outlive it.
  std::vector<std::string> log_;
  Sandbox sandbox_{
      Scenario::Load(std::filesystem::path(QVR_SOURCE_DIR) / "sandbox/scenarios/default.json"),
      sandboxtest::Options(sandboxtest::NetworkConfig(false), &log_)};
  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

TEST_F(DungeonRoadTest, DungeonOneStageOneStartsWithTheFirstSupporterAndLoadsTheBattle) {
  ASSERT_TRUE(s_.Start());
  Network& network = Network::Instance();
  network.Load(sandboxtest::NetworkConfig(false), 0);
  bool verified = false;
  // Both handlers are set before connecting, so neither answer can arrive unheard.
  NetworkHandler::Instance().OnServerVerifiedHandler.Set([&](KVL::ServerType) { verified = true; });
  bool posted = false;
  NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLoginPostNotify>(
      [&](const G2C_AccountLoginPostNotify&) { posted = true; }, false);
  ASSERT_TRUE(network.ConnectToGameServer("127.0.0.1", sandbox_.Port(SandboxRole::Game), 730145));
  ASSERT_TRUE(Until([&] { return verified; }, "the game server's verify"));
  ASSERT_TRUE(network.SendPacket(C2G_AccountLogin{}));
  ASSERT_TRUE(Until([&] { return posted; }, "the login"));

  s_.shell.main->LoadPage("PAGE_WorldDungeonMap");
  // The page name alone is not enough, as the load may still be in progress when it changes.
  ASSERT_TRUE(Until(
      [&] {
        return s_.CurrentPage() == "PAGE_WorldDungeonMap" && !s_.shell.main->PageLoadProgress();
      },
      "the map"));
  // The map sends a request of its own after loading; tapping before the input lock is lifted
  // would have no effect.
  ASSERT_TRUE(
      Until([&] { return !Received("C2G_AchievementGet").empty() && !DungeonScene::InputLocked(); },
            "the achievements"));
  h_.Frames(3);

  h_.Tap("UIRoot/GameMain/PageRoot/PAGE_WorldDungeonMap/Icons/01.Forest/Icon");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  // The cast gives null if another popup is on top, and the assertion then stops the test before
  // the pointer is used.
  auto* popup = dynamic_cast<POPUP_WorldDungeonStage*>(s_.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->DungeonIDN(), 1);
  EXPECT_EQ(popup->StageIDX(), 1);
  EXPECT_EQ(s_.Label("**/POPUP_WorldDungeonStage/Frame/CostSP"), "-4");
  s_.TapClosing("UIRoot/PopupRoot/POPUP_WorldDungeonStage/Frame/Btn_Ready");
  ASSERT_TRUE(Until(
      [&] { return s_.CurrentPage() == "PAGE_Support" && !s_.shell.main->PageLoadProgress(); },
      "the preparation page"));

  ASSERT_TRUE(
      Until([&] { return h_.Find("**/PAGE_Support/SupportList/Scroll/Supporter_0") != nullptr; },
            "the supporters"));
  h_.Frames(3);
  // Exactly one request: opening the page must not ask for the supporters twice.
  EXPECT_EQ(Received("C2G_DungeonSupportCardGet").size(), 1u);
  EXPECT_EQ(s_.Label("**/PAGE_Support/SupportList/Scroll/Supporter_0/PlayerName"), "Rowan");
  h_.Tap("UIRoot/GameMain/PageRoot/PAGE_Support/SupportList/Scroll/Supporter_0/Btn_Select");
  h_.Tap("UIRoot/GameMain/PageRoot/PAGE_Support/SupportList/NormalBattle/Btn_Start");
  ASSERT_TRUE(
      Until([&] { return !Received("C2G_WorldDungeonStageStart").empty(); }, "the stage start"));
  // front() is valid because the wait above ended only once a start request had been recorded.
  const Json start = Received("C2G_WorldDungeonStageStart").front()["fields"];
  EXPECT_EQ(start["dungeon_idn"], 1);
  EXPECT_EQ(start["stage_idx"], 1);
  EXPECT_EQ(start["battle_deck_idx"], 1);
  // These two fields show that the tap on Supporter_0 reached the server as the chosen supporter,
  // not just as a highlight on the page.
  EXPECT_EQ(start["support_select"]["supporter_type"], "Mercenary") << start.dump();
  EXPECT_EQ(start["support_select"]["supporter_idx"], 100031) << start.dump();
  ASSERT_TRUE(Until([&] { return s_.CurrentPage() == "PAGE_Battle"; }, "the battle page"));
  // The supporter list must be empty once the battle page is reached.
  EXPECT_TRUE(PlayerFriendData::Instance().MercenarySupportCardList().empty());

  // After the client disconnects, only the sandbox is stepped, giving the server side 20 rounds to
  // handle the closed connection before teardown.
  network.DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
  for (int i = 0; i < 20; ++i) sandbox_.Update();
}

}  // namespace
