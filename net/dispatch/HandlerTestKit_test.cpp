// The area handlers' test kit, compiled once for the dispatch's tests.
#include "net/dispatch/HandlerTestKit_test.h"

namespace handlertest {

void RecordingPlayerUi::ShowToast(const std::string& text) {
  calls_.Add("toast " + text);
}

void AlarmingPlayerUi::IconAlarmAllUpdate() {
  calls_.Add("IconAlarmManager::AllUpdate");
}

HandlersFixture::HandlersFixture()
    : watch_([this](ePOINT_TYPE type, int32_t value, int32_t) {
        calls.Add(KVL::Format("point {0}={1}", KVL::EnumText::ToString(type), value));
      }) {}
HandlersFixture::~HandlersFixture() = default;

void HandlersFixture::SetUp() {
  DispatchFixture::SetUp();
  ResetPlayer();
  PlayerData::AddOnUpdatePoint(watch_);
  network().Load(ConfigWithLoginAddress(false, 27010), 0);
}

void HandlersFixture::TearDown() {
  PlayerData::RemoveOnUpdatePoint(watch_);
  ResetPlayer();
  PlayerUiPort::Reset();
  DispatchFixture::TearDown();
}

void HandlersFixture::InstallPorts() {
  DispatchFixture::InstallPorts();
  PlayerUiPort::Install(std::make_unique<RecordingPlayerUi>(calls));
}

void HandlersFixture::RunRows(const std::vector<Row>& rows, const std::function<void()>& prepare) {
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

std::vector<std::string> HandlersFixture::WithoutIndicator() const {
  std::vector<std::string> out;
  for (const std::string& call : calls.list) {
    if (call.rfind("indicator ", 0) != 0) out.push_back(call);
  }
  return out;
}

void HandlersFixture::ResetPlayer() {
  PlayerDataBaseManager::Reset();
}

CS_RewardApplyData GoldReward(int32_t gold) {
  CS_RewardApplyData delta;
  delta.update_point_list = std::vector<CS_Point>{CS_Point::Make(ePOINT_TYPE::Gold, gold)};
  return delta;
}

}  // namespace handlertest
