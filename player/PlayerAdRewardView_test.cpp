/*
 * Drives whole rewarded views through PlayerAdRewardData with fake interface and advertisement
 * ports, so that no real video or dialog is needed. A test prepares a view, answers the captured
 * request through net, and then fires video events by hand through the callback that the fake
 * network kept. One test follows the granted path field by field; the other runs a table of
 * endings and checks that each reports one result and gives back what it locked or switched off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerRequestCapture_test.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using State = PlayerPlatformPort::RewardVideoState;
using Event = PlayerPlatformPort::RewardVideoEvent;

// Stands in for the interface and only records calls. Locks and unlocks are counted separately, so
// a missing unlock shows up as a difference between the two totals.
struct AdUi : PlayerUiPort {
  int locks = 0;
  int unlocks = 0;
  int repeatToasts = 0;  // open repeating toasts
  bool pingCheck = true;
  std::vector<std::string> errors;
  void LockInput() override { ++locks; }
  void UnlockInput() override { ++unlocks; }
  // Assigned, not incremented: showing the toast again still counts as one open toast, and one
  // close brings it to 0.
  void ShowRepeatToast(const std::string&) override { repeatToasts = 1; }
  void CloseRepeatToast() override { repeatToasts = 0; }
  void SetPingCheck(bool enabled) override { pingCheck = enabled; }
  bool OpenOkMessage(const std::string& text, ButtonCallback) override {
    errors.push_back(text);
    return true;
  }
};

// Plays no video. It keeps the event callback and the placement so that the test decides when and
// how the video proceeds; with ready false it refuses, as if no video could be shown.
struct AdNetwork : PlayerPlatformPort {
  bool ready = true;
  std::string placement;
  std::function<void(const Event&)> callback;
  bool ShowRewardVideo(std::function<void(const Event&)> events, std::string_view where) override {
    if (!ready) return false;
    callback = std::move(events);
    placement = where;
    return true;
  }
};

// A video closed with its reward. The distinct field values let the test see that each one lands
// in its own field of the execute request.
Event Reward() {
  Event event;
  event.state = State::ClosedWithReward;
  event.placement_name = "placement";
  event.reward_name = "gem";
  event.reward_amount = 5;
  event.ad_log = "log";
  return event;
}

class PlayerAdRewardViewTest : public ::testing::Test {
 public:  // the table's steps reach the fixture
  PlayerAdRewardViewTest() {
    auto port = std::make_unique<AdUi>();
    // The raw pointer is taken before the port is moved into Install, so the test can still read
    // the counters. It is valid only until Reset.
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    auto platform = std::make_unique<AdNetwork>();
    ads = platform.get();
    PlayerPlatformPort::Install(std::move(platform));
    G2C_AccountLoginPostNotify post;
    CS_AdRewardConfigData config;
    config.ad_idn = 3;
    // The only configured advertisement is idn 3 for this one type, so any other idn takes the
    // not-configured path.
    config.ad_types = {eAdType::IronSource};
    post.adreward_config_list = std::vector<CS_AdRewardConfigData>{config};
    PlayerAdRewardData::Instance().SetupFromLoginPost(post);
    net.Track<C2G_AdRewardPrepare>();
    net.Track<C2G_AdRewardExecute>();
  }
  ~PlayerAdRewardViewTest() override {
    PlayerUiPort::Reset();
    PlayerPlatformPort::Reset();
  }
  // Each callback run appends a pair, so a view that answered twice would leave two entries in
  // results.
  bool Prepare() {
    return PlayerAdRewardData::Instance().DoAdRewardPrepare(
        3, eAdType::IronSource,
        [this](bool success, bool rewarded) { results.emplace_back(success, rewarded); },
        "supporter");
  }
  // Takes a view up to the point where the video was requested, or refused when result is not
  // Success. The ASSERT leaves only this helper on failure, not the calling test.
  void PrepareAnswered(eAdRewardResult result = eAdRewardResult::Success) {
    ASSERT_TRUE(Prepare());
    G2C_AdRewardPrepareAck ack;
    ack.ad_idn = 3;
    ack.ad_type = eAdType::IronSource;
    ack.result = result;
    ack.ad_unit_id = "unit";
    net.Answer(ack);
  }
  // Everything a view locked or switched off is back at its end.
  void ExpectSettled() const {
    EXPECT_EQ(ui->locks, ui->unlocks);
    EXPECT_EQ(ui->repeatToasts, 0);
    EXPECT_TRUE(ui->pingCheck);
  }

  PlayerTestKit kit;
  PlayerRequestCapture net;
  AdUi* ui = nullptr;
  AdNetwork* ads = nullptr;
  std::vector<std::pair<bool, bool>> results;
};

TEST_F(PlayerAdRewardViewTest, ARewardedViewIsGrantedUnderThePreparedKey) {
  PrepareAnswered();
  EXPECT_EQ(ads->placement, "unit");
  EXPECT_EQ(ui->repeatToasts, 1);
  EXPECT_FALSE(ui->pingCheck);
  // The preparation locked the input and the acknowledgement did not release it; only the Start
  // event does.
  EXPECT_GT(ui->locks, ui->unlocks);  // until the video starts
  Event start;
  start.state = State::Start;
  ads->callback(start);
  EXPECT_EQ(ui->locks, ui->unlocks);
  ads->callback(Reward());

  const std::vector<C2G_AdRewardExecute> executes = net.Sent<C2G_AdRewardExecute>();
  ASSERT_EQ(executes.size(), 1u);
  EXPECT_EQ(executes[0].ad_key, net.Sent<C2G_AdRewardPrepare>()[0].ad_key);
  EXPECT_EQ(executes[0].ad_unit_id, "placement");
  EXPECT_EQ(executes[0].reward_type, "gem");
  EXPECT_EQ(executes[0].reward_amount, 5);
  EXPECT_EQ(executes[0].value, "supporter");
  EXPECT_EQ(executes[0].ad_log, "log");
  // The video has closed, but the caller hears nothing before the server's grant.
  EXPECT_TRUE(results.empty());

  G2C_AdRewardExecuteAck granted;
  granted.result = eAdRewardResult::Success;
  granted.update_user_data = CS_AdRewardUserData{};
  granted.update_user_data->ad_idn = 3;
  granted.update_user_data->ad_type = eAdType::IronSource;
  granted.update_user_data->view_count = 4;
  // In this path the view locks twice, for the preparation and for the grant, and unlocks twice,
  // at the video's start and at this answer.
  net.Answer(granted);
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, true}}));
  ASSERT_NE(PlayerAdRewardData::Instance().FindUserData(3, eAdType::IronSource), nullptr);
  EXPECT_EQ(PlayerAdRewardData::Instance().FindUserData(3, eAdType::IronSource)->view_count, 4);
  ExpectSettled();
}

TEST_F(PlayerAdRewardViewTest, EveryWayAViewEndsSettlesAndAnswersOnce) {
  struct Row {
    const char* name;
    std::function<void(PlayerAdRewardViewTest&)> run;
    std::pair<bool, bool> result;
    bool error;
  };
  const Row rows[] = {
      {"not configured",
       [](PlayerAdRewardViewTest& t) {
         EXPECT_FALSE(PlayerAdRewardData::Instance().DoAdRewardPrepare(
             9, eAdType::IronSource, [&t](bool s, bool r) { t.results.emplace_back(s, r); }, ""));
         // An unconfigured advertisement is turned away before any request goes out.
         EXPECT_TRUE(t.net.names.empty());
       },
       {false, false},
       true},
      {"refused preparation",
       [](PlayerAdRewardViewTest& t) { t.PrepareAnswered(eAdRewardResult::Cooltime); },
       {false, false},
       true},
      {"no video ready",
       [](PlayerAdRewardViewTest& t) {
         t.ads->ready = false;
         t.PrepareAnswered();
       },
       {false, false},
       true},
      {"closed without reward",
       [](PlayerAdRewardViewTest& t) {
         t.PrepareAnswered();
         Event close;
         close.state = State::Close;
         t.ads->callback(close);
       },
       {true, false},
       false},
      {"show failed",
       [](PlayerAdRewardViewTest& t) {
         t.PrepareAnswered();
         Event failed;
         // State Close together with an error message: the error has to win, giving (false, false)
         // and not the (true, false) of a plain close.
         failed.state = State::Close;
         failed.error_code = 509;
         failed.error_message = "no fill";
         t.ads->callback(failed);
       },
       {false, false},
       true},
      {"grant refused",
       [](PlayerAdRewardViewTest& t) {
         t.PrepareAnswered();
         // No Start event came first, so the input is still locked from the preparation. The
         // grant's Lock is then a no-op, and this view locks and unlocks once.
         t.ads->callback(Reward());
         G2C_AdRewardExecuteAck refused;
         refused.result = eAdRewardResult::ViewCountMax;
         t.net.Answer(refused);
       },
       {false, false},
       true},
  };
  // The rows share one fixture, so the recordings are emptied before each. The lock counters run
  // on, which is fine because ExpectSettled compares only their totals.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    results.clear();
    ui->errors.clear();
    net.names.clear();
    // The row without a ready video leaves this false, which would fail the rows after it.
    ads->ready = true;
    row.run(*this);
    EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{row.result}));
    EXPECT_EQ(ui->errors.size(), row.error ? 1u : 0u);
    ExpectSettled();
  }
}

}  // namespace
