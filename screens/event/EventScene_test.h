#pragma once
// LiveShellTest: how the event screens' tests start. The shell booted with the player's models, a
// live game connection, the game-server requests captured (the fields of `Kept` copied) and the
// server clock set; the test registers its templates and calls Boot in its SetUp.
//
//   class QuestPageTest : public event_testing::LiveShellTest<C2G_MissionGet> {
//     void SetUp() override { RegisterPAGE_QuestTemplate(); Boot(kNow); }
//   };
#include <gtest/gtest.h>

#include <memory>

#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "engine/testing/Harness.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"

namespace event_testing {

template <class... Kept>
class LiveShellTest : public ::testing::Test, public player_testing::RequestLog<Kept...> {
 protected:
  void Boot(const KVL::DateTime& now) {
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    live_ = std::make_unique<shell_testing::LiveGame>();
    this->CaptureRequests();
    TolvTime::set_SERVER_TIME(now);
  }
  void TearDown() override {
    PlayerNetwork::Capture = nullptr;
    live_.reset();
    PlayerPorts::Reset();
    DialogueManager::ClearInstance();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }

  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  std::unique_ptr<shell_testing::LiveGame> live_;
};

}  // namespace event_testing
