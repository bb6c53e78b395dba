/*
 * Checks the profile request from the call to the popup without a server or a screen. The fixture
 * installs a counting UI port and a capture hook that takes each profile request, stores its
 * answer callback and reports the send as succeeded or failed. A test opens a profile, looks at
 * the captured packet, then calls Answer to play the server's part.
 */
#include "player/PlayerProfileData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

struct ProfileUi : PlayerUiPort {
  int locks = 0;
  int unlocks = 0;
  std::vector<std::pair<int64_t, bool>> opened;  // account idx, is_mine
  void LockInput() override { ++locks; }
  void UnlockInput() override { ++unlocks; }
  void OpenProfilePopup(const G2C_ProfileInfoGetAck& profile, bool is_mine) override {
    opened.emplace_back(profile.account_idx, is_mine);
  }
};

class PlayerProfileDataTest : public ::testing::Test {
 protected:
  PlayerProfileDataTest() {
    // The port is handed over to PlayerUiPort, so ui is a plain pointer that is good only until
    // the destructor calls Reset.
    auto port = std::make_unique<ProfileUi>();
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    G2C_AccountLoginAck login;
    // The own index must be set first, as both the own-profile request and the is_mine decision
    // read it from PlayerData.
    login.player_idx = kOwn;
    PlayerData::Instance().SetupFromLogin(login);
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      // False leaves other requests uncaptured; for a profile request the return value stands for
      // the send's success.
      if (request.type != typeid(C2G_ProfileInfoGet)) return false;
      sent.push_back(*static_cast<const C2G_ProfileInfoGet*>(request.packet));
      answer = request.answer;
      return sendSucceeds;
    };
  }
  // The hook captures this fixture, so it must be gone before the fixture is.
  ~PlayerProfileDataTest() override {
    PlayerNetwork::Capture = nullptr;
    PlayerUiPort::Reset();
  }
  void SetAvailable(bool available) {
    G2C_AccountLoginPostNotify post;
    post.login_post_has_flag =
        available ? eLOGINPOST_HAS_FLAG::ProfileAvailable : eLOGINPOST_HAS_FLAG{};
    profiles.SetupFromLoginPost(post);
  }
  void Answer(int64_t account_idx) {
    G2C_ProfileInfoGetAck ack;
    ack.account_idx = account_idx;
    // A failed assertion leaves only this function, which keeps the empty callback from being
    // called.
    ASSERT_TRUE(answer);
    answer(&ack);
  }

  static constexpr int64_t kOwn = 700001;
  PlayerTestKit kit;
  ProfileUi* ui = nullptr;
  PlayerProfileData& profiles = PlayerProfileData::Instance();
  std::vector<C2G_ProfileInfoGet> sent;
  std::function<void(const void*)> answer;
  bool sendSucceeds = true;
};

TEST_F(PlayerProfileDataTest, EachFormAsksForItsProfileAndTheAnswerOpensThePopupUnlocked) {
  SetAvailable(true);
  struct Row {
    const char* what;
    std::function<bool()> open;
    int64_t asked_idx;
    std::string asked_nickname;
    int64_t answered_idx;
    bool is_mine;
  };
  // The nickname rows send index 0 and learn the account from the answer: 43 is another player's,
  // kOwn is the player's own.
  const std::vector<Row> rows = {
      {"own", [&] { return profiles.OpenPopupProfile(); }, kOwn, "", kOwn, true},
      {"account idx", [&] { return profiles.OpenPopupProfile(int64_t{42}); }, 42, "", 42, false},
      {"nickname", [&] { return profiles.OpenPopupProfile(std::string("Rook")); }, 0, "Rook", 43,
       false},
      {"own nickname", [&] { return profiles.OpenPopupProfile(std::string("Me")); }, 0, "Me", kOwn,
       true},
  };
  for (const Row& row : rows) {
    sent.clear();
    ui->opened.clear();
    // The counters run on through all rows, so each row compares with its own starting value.
    const int unlocks = ui->unlocks;
    ASSERT_TRUE(row.open()) << row.what;
    ASSERT_EQ(sent.size(), 1u) << row.what;
    EXPECT_EQ(sent[0].account_idx, row.asked_idx) << row.what;
    EXPECT_EQ(sent[0].account_nickname, row.asked_nickname) << row.what;
    EXPECT_EQ(ui->unlocks, unlocks) << row.what << ": input stays locked until the answer";
    Answer(row.answered_idx);
    EXPECT_EQ(ui->unlocks, unlocks + 1) << row.what;
    EXPECT_EQ(ui->opened, (std::vector<std::pair<int64_t, bool>>{{row.answered_idx, row.is_mine}}))
        << row.what;
  }
  EXPECT_EQ(ui->locks, static_cast<int>(rows.size()));
}

TEST_F(PlayerProfileDataTest, NothingIsAskedWhileProfilesAreOffAndAFailedSendLeavesNoLock) {
  SetAvailable(false);
  EXPECT_FALSE(profiles.OpenPopupProfile(int64_t{42}));
  EXPECT_TRUE(sent.empty());
  // With profiles off the request stops before the lock, so there is nothing to undo.
  EXPECT_EQ(ui->locks, 0);

  SetAvailable(true);
  sendSucceeds = false;
  EXPECT_FALSE(profiles.OpenPopupProfile(int64_t{42}));
  // One lock and one unlock: the failed send releases the input itself, as no answer will.
  EXPECT_EQ(ui->locks, ui->unlocks);
  EXPECT_TRUE(ui->opened.empty());
}

}  // namespace
