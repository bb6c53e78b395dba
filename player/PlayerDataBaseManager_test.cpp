/*
 * Checks the registry of player models by having small fake models and a fake platform port write
 * what reaches them into one shared trace. Each test makes models through Instance, drives the
 * manager's static calls and compares the trace, the login flag or the model count with what is
 * expected. The manager's state is static and outlives a test, so the fixture resets it on both
 * sides of each one.
 */
#include "player/PlayerDataBaseManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerPlatformPort.h"

namespace {

std::vector<std::string> g_calls;

// The label comes from Self::kName, so one body serves the three models and an entry reads like
// "A:login".
template <class Self>
class Recording : public PlayerDataSingleton<Self> {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck&) override { Note("login"); }
  void SetupFromLogin2(const G2C_AccountLogin2Ack&) override { Note("login2"); }
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override { Note("post"); }
  void SetupFromFastLogin() override { Note("fast"); }
  void ClearFromLogout() override { Note("logout"); }

 private:
  void Note(const char* what) { g_calls.push_back(std::string(Self::kName) + ":" + what); }
};

struct ModelA : Recording<ModelA> {
  static constexpr const char* kName = "A";
};
struct ModelC : Recording<ModelC> {
  static constexpr const char* kName = "C";
};
// Reads C for the first time from inside its own login set-up.
struct ModelB : Recording<ModelB> {
  static constexpr const char* kName = "B";
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override {
    // Noted before C is made, so B's own entry comes first in the trace.
    Recording<ModelB>::SetupFromLogin(ack);
    ModelC::Instance();
  }
};

// Writes the login flag as it stands at the moment of the call: "track:in" shows that the flag was
// set before the event went out.
struct TrackingPort : PlayerPlatformPort {
  void TrackingEventDoSend() override {
    g_calls.push_back(std::string("track:") + (PlayerDataBaseManager::mIsLogin() ? "in" : "out"));
  }
};

class PlayerDataBaseManagerTest : public ::testing::Test {
 protected:
  PlayerDataBaseManagerTest() {
    PlayerDataBaseManager::Reset();
    PlayerPlatformPort::Install(std::make_unique<TrackingPort>());
    g_calls.clear();
  }
  ~PlayerDataBaseManagerTest() override {
    PlayerDataBaseManager::Reset();
    PlayerPlatformPort::Reset();
  }
};

TEST_F(PlayerDataBaseManagerTest, InstanceMakesOneModelAndRegistersItOnFirstUse) {
  EXPECT_FALSE(ModelA::Exists());
  ModelA& first = ModelA::Instance();
  EXPECT_EQ(&first, &ModelA::Instance());
  EXPECT_TRUE(ModelA::Exists());
  ASSERT_EQ(PlayerDataBaseManager::Count(), 1u);
  EXPECT_EQ(&PlayerDataBaseManager::At(0), &first);
}

TEST_F(PlayerDataBaseManagerTest, FanOutsFollowFirstUseAndReachModelsMadeDuringTheWalk) {
  // B is made before A, so registration order differs from the names. During the login walk B, at
  // index 0, makes C at index 2; the walk then reaches A and C.
  ModelB::Instance();
  ModelA::Instance();
  PlayerDataBaseManager::SetupFromLogin(G2C_AccountLoginAck{});
  PlayerDataBaseManager::SetupFromLogin2(G2C_AccountLogin2Ack{});
  PlayerDataBaseManager::SetupFromLoginPost(G2C_AccountLoginPostNotify{});
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"B:login", "A:login", "C:login", "track:in", "B:login2",
                                      "A:login2", "C:login2", "B:post", "A:post", "C:post"}));
}

TEST_F(PlayerDataBaseManagerTest, LoginFlagFollowsTheSetupsAndTheLogout) {
  ModelA::Instance();
  struct Step {
    void (*run)();
    bool loggedIn;
    std::vector<std::string> calls;
  };
  // The steps share one registry and run in order: the last expects false because the step before
  // it cleared the flag and SetupFromLogin2 does not set it.
  const Step steps[] = {
      {[] { PlayerDataBaseManager::SetupFromLogin(G2C_AccountLoginAck{}); },
       true,
       {"A:login", "track:in"}},
      {[] { PlayerDataBaseManager::ClearFromLogout(); }, false, {"A:logout"}},
      {[] { PlayerDataBaseManager::SetupFromFastLogin(); }, true, {"A:fast", "track:in"}},
      {[] { PlayerDataBaseManager::set_mIsLogin(false); },
       false,
       {}},  // the game connection closed
      {[] { PlayerDataBaseManager::SetupFromLogin2(G2C_AccountLogin2Ack{}); }, false, {"A:login2"}},
  };
  for (const Step& step : steps) {
    g_calls.clear();
    step.run();
    EXPECT_EQ(PlayerDataBaseManager::mIsLogin(), step.loggedIn);
    EXPECT_EQ(g_calls, step.calls);
  }
}

TEST_F(PlayerDataBaseManagerTest, ResetDropsTheModelsAndTheNextInstanceMakesANewOne) {
  ModelA::Instance();
  PlayerDataBaseManager::Reset();
  EXPECT_FALSE(ModelA::Exists());
  EXPECT_EQ(PlayerDataBaseManager::Count(), 0u);
  ModelA::Instance();
  EXPECT_EQ(PlayerDataBaseManager::Count(), 1u);
}

}  // namespace
