#include "app/main/Composition.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/BootScene.h"
#include "app/ShellNetworkPort.h"
#include "engine/assets/Resources.h"
#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataBaseManager.h"

namespace {

// A game connection that is up and keeps the pause packets it is given.
class PauseRecorder : public ShellNetworkPort {
 public:
  explicit PauseRecorder(std::vector<bool>& pauses) : pauses_(pauses) {}
  bool is_Connected() override { return true; }
  bool SendPacket(const C2G_ApplicationPause& packet) override {
    pauses_.push_back(packet.is_paused);
    return true;
  }

 private:
  std::vector<bool>& pauses_;
};

TEST(CompositionTest, EveryPortIsListedOnceWithItsOwner) {
  std::set<std::string_view> names;
  for (const Composition::Port& port : Composition::Ports()) {
    EXPECT_TRUE(names.insert(port.name).second) << port.name << " is listed twice";
    EXPECT_NE(port.installed, nullptr) << port.name;
  }
  EXPECT_EQ(names.size(), Composition::Ports().size());
}

TEST(CompositionTest, StartingTheClientsCompositionInstallsEveryPortOfABuiltSubsystem) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  Composition::InstallPorts({});
  // Before the engine's first frame: the start-up's own ports.
  for (const Composition::Port& port : Composition::Ports()) {
    if (port.owner == Composition::Owner::StartUp) EXPECT_TRUE(port.installed()) << port.name;
  }
  // The shell's scene puts the rest in place as it starts.
  const BootScene::Objects scene = BootScene::Build();
  h.Frames(2);
  EXPECT_EQ(Composition::MissingPorts(), std::vector<std::string>{});
  // The list tells the truth about the ports that keep their own answers.
  for (const Composition::Port& port : Composition::Ports()) {
    const bool keepsItsOwn = port.owner == Composition::Owner::Itself || port.owner == Composition::Owner::NotBuilt;
    if (keepsItsOwn) EXPECT_FALSE(port.installed()) << port.name;
  }
}

// The shell asks the player models whether the account is logged in before it tells the game
// server of a pause.
TEST(CompositionTest, ALoggedInClientTellsTheGameServerOfItsPauses) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  Composition::InstallPorts({});
  std::vector<bool> pauses;
  ShellNetworkPort::Install(std::make_unique<PauseRecorder>(pauses));
  const BootScene::Objects scene = BootScene::Build();
  h.Frames(2);
  h.Pause(true);
  h.Pause(false);
  EXPECT_EQ(pauses, std::vector<bool>{}) << "before the login";
  PlayerDataBaseManager::set_mIsLogin(true);
  h.Pause(true);
  h.Pause(false);
  PlayerDataBaseManager::set_mIsLogin(false);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  ShellNetworkPort::Reset();
}

}  // namespace
