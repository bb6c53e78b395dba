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
  void ShowToast(const std::string& text) override { calls_.Add("toast " + text); }

 private:
  Calls& calls_;
};

// The player models' toasts and icon alarms, in the fixture's one list.
class AlarmingPlayerUi : public RecordingPlayerUi {
 public:
  explicit AlarmingPlayerUi(Calls& calls) : RecordingPlayerUi(calls), calls_(calls) {}
  void IconAlarmAllUpdate() override { calls_.Add("IconAlarmManager::AllUpdate"); }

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
  std::vector<std::string> calls;  // in order
  std::function<std::string()> probe = nullptr;  // the models' state afterwards
  std::string state = {};
};

class HandlersFixture : public DispatchFixture {
 protected:
  void SetUp() override {
    DispatchFixture::SetUp();
    ResetPlayer();
    PlayerData::AddOnUpdatePoint(watch_);
    network().Load(ConfigWithLoginAddress(false, 27010), 0);
  }
  void TearDown() override {
    PlayerData::RemoveOnUpdatePoint(watch_);
    ResetPlayer();
    PlayerUiPort::Reset();
    DispatchFixture::TearDown();
  }
  void InstallPorts() override {
    DispatchFixture::InstallPorts();
    PlayerUiPort::Install(std::make_unique<RecordingPlayerUi>(calls));
  }

  Network& network() { return Network::Instance(); }
  GameServer& game() { return *network().GetGameServer(); }

  // A listener that records "listener NAME" for every message of class T.
  template <class T>
  void Listen() {
    NetworkHandler::Instance().Add_G2C_Handler<T>([this](const T&) { calls.Add(std::string("listener ") + T::kName); },
                                                  false);
  }
  template <class... T>
  void ListenAll() {
    (Listen<T>(), ...);
  }

  // Each row on fresh models; `prepare` sets the models up before the message comes.
  void RunRows(const std::vector<Row>& rows, const std::function<void()>& prepare = nullptr) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      ResetPlayer();
      if (prepare) prepare();
      calls.list.clear();
      row.deliver(game());
      EXPECT_EQ(WithoutIndicator(), row.calls);
      if (row.probe) {
        EXPECT_EQ(row.probe(), row.state);
      }
    }
  }

  // The calls without the busy indicator's, which every forward hides.
  std::vector<std::string> WithoutIndicator() const {
    std::vector<std::string> out;
    for (const std::string& call : calls.list) {
      if (call.rfind("indicator ", 0) != 0) out.push_back(call);
    }
    return out;
  }

  static void ResetPlayer() {
    PlayerDataBaseManager::Reset();
  }

 private:
  const PlayerData::delegateOnUpdatePoint watch_ = [this](ePOINT_TYPE type, int32_t value, int32_t) {
    calls.Add(KVL::Format("point {0}={1}", KVL::EnumText::ToString(type), value));
  };
};

inline CS_RewardApplyData GoldReward(int32_t gold) {
  CS_RewardApplyData delta;
  delta.update_point_list = std::vector<CS_Point>{CS_Point::Make(ePOINT_TYPE::Gold, gold)};
  return delta;
}

}  // namespace handlertest
