#pragma once
// Test kit of the area handlers: the dispatch fixture over the real player models. Besides the
// dispatch's recording ports it records, in one ordered list, the player's toasts, every point
// change ("point Gem=70") and the listeners that hear a message ("listener G2C_...").
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/dispatch/NetworkTestKit_test.h"
#include "net/messages/Messages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerUiPort.h"

namespace handlertest {

using namespace dispatchtest;

class RecordingPlayerUi : public PlayerUiPort {
 public:
  explicit RecordingPlayerUi(Calls& calls) : calls_(calls) {}
  void ShowToast(const std::string& text) override;

 private:
  Calls& calls_;
};

// The player models' toasts and icon alarms, in the fixture's one list.
class AlarmingPlayerUi : public RecordingPlayerUi {
 public:
  explicit AlarmingPlayerUi(Calls& calls) : RecordingPlayerUi(calls), calls_(calls) {}
  void IconAlarmAllUpdate() override;

 private:
  Calls& calls_;
};

// "name#rank" of a ranking entry held as one of several record kinds: a player's nickname, else
// the guild's name.
template <class Entry>
std::string RankEntryName(const Entry& entry) {
  return std::visit(
      [](const auto& e) -> std::string {
        if constexpr (requires { e.nickname; }) {
          return KVL::Format("{0}#{1}", e.nickname, e.ranking);
        } else {
          return KVL::Format("{0}#{1}", e.guild_name, e.ranking);
        }
      },
      entry);
}

// One message handed to a handler, and what it must leave behind.
struct Row {
  const char* name;
  std::function<void(GameServer&)> deliver;
  std::vector<std::string> calls;                // in order
  std::function<std::string()> probe = nullptr;  // the models' state afterwards
  std::string state = {};
};

class HandlersFixture : public DispatchFixture {
 protected:
  HandlersFixture();
  ~HandlersFixture() override;
  void SetUp() override;
  void TearDown() override;
  void InstallPorts() override;

  Network& network() { return Network::Instance(); }
  GameServer& game() { return *network().GetGameServer(); }

  // A listener that records "listener NAME" for every message of class T.
  template <class T>
  void Listen() {
    NetworkHandler::Instance().Add_G2C_Handler<T>(
        [this](const T&) { calls.Add(std::string("listener ") + T::kName); }, false);
  }
  template <class... T>
  void ListenAll() {
    (Listen<T>(), ...);
  }

  // Each row on fresh models; `prepare` sets the models up before the message comes.
  void RunRows(const std::vector<Row>& rows, const std::function<void()>& prepare = nullptr);

  // The calls without the busy indicator's, which every forward hides.
  std::vector<std::string> WithoutIndicator() const;

  static void ResetPlayer();

 private:
  const PlayerData::delegateOnUpdatePoint watch_;
};

CS_RewardApplyData GoldReward(int32_t gold);

}  // namespace handlertest
