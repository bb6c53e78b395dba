// The guild board's web operations against the sandbox's board: the addresses and fields each
// sends, notices then pages, the error rule, a refused duplicate, a time-out, a cancel, and the
// access key and post bodies kept out of the log.
#include "screens/guild/GuildBoardService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/HttpPostManager.h"
#include "engine/testing/LogCapture.h"
#include "player/PlayerData.h"
#include "sandbox/SandboxHttpServer.h"
#include "screens/guild/GuildScene_test.h"

namespace {

using namespace GuildBoard;
using guild_testing::GuildScene;
using guild_testing::kMe;
using namespace std::chrono_literals;

// Runs the real service over real HTTP against a board mounted in a local sandbox server. A test
// sends through service_, waits in Settle until nothing is pending, then checks what the handler
// captured, the toast and the input lock.
class GuildBoardServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GuildScene::Join(guild_testing::Guild(), {guild_testing::Member(kMe, "Aster")});
    SandboxJsonService::Mount mount;
    mount.name = "board";
    mount.kind = SandboxJsonService::FindKind("guild_board");
    ASSERT_NE(mount.kind, nullptr);
    // Maps each path, such as "/gb/list", to the operation named by its last part. Configure must
    // hand out the same five paths, or the service's requests would miss the mount.
    for (const char* op : {"notice", "list", "write", "delete", "modify"})
      mount.paths[std::string("/gb/") + op] = op;
    // The field of the request that carries the key, the value it must have, and the answer for
    // any other. That answer is an ordinary body with an ErrorCode, so a wrong key takes the
    // service's ErrorCode branch and not the transport's.
    mount.key = SandboxJsonService::Key{"public_key", "s3cret-key",
                                        Json{{"ErrorCode", 401}, {"ErrorMsg", "BadKey"}}};
    // Guild 501 has two accounts, kMe and 7. Seed writes as account 7; a write for another guild
    // is refused with NotGuildMember.
    mount.config = Json{{"members", {{"501", {kMe, 7}}}}};
    server_ = std::make_unique<SandboxHttpServer>(
        std::nullopt, std::map<std::string, Json>{},
        [](std::string_view) -> Json { return nullptr; }, [](const std::string&) {},
        SandboxHttpServer::Limits{}, std::vector<SandboxJsonService::Mount>{mount});
    // Port 0 lets the system choose a free port, so Port() is useful only after this and Configure
    // has to follow.
    server_->Start(0);
    Configure("http://127.0.0.1:" + std::to_string(server_->Port()), "s3cret-key");
  }
  void TearDown() override {
    // The service goes first: its destructor cancels whatever is still out before the server it
    // talks to stops.
    service_.reset();
    server_->Stop();
  }
  // Two posts to a page, so that three seeded posts already need a second page. Tests call this
  // again to switch the key or the server halfway, which works because the service reads the
  // configuration anew for each request.
  static void Configure(const std::string& base, const std::string& key) {
    CS_GuildBoardConfig config;
    config.show_board_count_on_page = 2;
    config.public_key = key;
    config.guild_board_url = base;
    config.get_notice_guild_board_list = "/gb/notice";
    config.get_guild_board_list = "/gb/list";
    config.write_guild_board = "/gb/write";
    config.delete_guild_board = "/gb/delete";
    config.modify_guild_board = "/gb/modify";
    PlayerGuildData::Instance().UpdateGuildBoardConfig(config);
  }
  // Writes straight to the service as another member.
  void Seed(int64_t account, int type, const std::string& text) {
    // Bypasses service_, so seeding adds no pending id, takes no input lock and sends no
    // C2G_GuildBBSSubmit. The call blocks, so the post is stored before the test goes on.
    httplib::Client client("127.0.0.1", server_->Port());
    Json body{{"public_key", "s3cret-key"},
              {"world_idn", 0},
              {"guild_idx", 501},
              {"account_idx", account},
              {"nickname", "Other"},
              {"board_type", type},
              {"content", text}};
    // Holds for any HTTP response at all; an ErrorCode inside the body would not fail here.
    ASSERT_TRUE(client.Post("/gb/write", body.dump(), "text/json"));
  }
  // False when 3000 runs out with a request still pending. The answer travels over a real socket,
  // so each check sleeps a millisecond of real time instead of using up the limit at once.
  bool Settle() {
    return h_.RunUntil(
        [&] {
          std::this_thread::sleep_for(1ms);
          return !service_->IsPending();
        },
        3000, "board answered");
  }

  // Declaration order counts: s_ is built on h_, and members are destroyed in reverse, so h_
  // outlives the rest.
  engine::testing::Harness h_;
  GuildScene s_{h_};
  std::unique_ptr<SandboxHttpServer> server_;
  std::unique_ptr<GuildBoardService> service_ = std::make_unique<GuildBoardService>();
};

TEST_F(GuildBoardServiceTest, TheAddressesAreTheBaseFollowedByEachPath) {
  const PlayerGuildData& guild = PlayerGuildData::Instance();
  const std::string base = "http://127.0.0.1:" + std::to_string(server_->Port());
  // The base has no trailing slash and each path starts with one, so plain joining gives exactly
  // one slash between them.
  EXPECT_EQ(guild.GetGuildBoardNotice, base + "/gb/notice");
  EXPECT_EQ(guild.GetGuildBoardList, base + "/gb/list");
  EXPECT_EQ(guild.WriteGuildBoard, base + "/gb/write");
  EXPECT_EQ(guild.DeleteGuildBoard, base + "/gb/delete");
  EXPECT_EQ(guild.ModifyGuildBoard, base + "/gb/modify");
}

// Type 1 is a notice and type 2 a general post. The notice is absent from the page's
// TotalRowCount, which is 3 and not 4.
TEST_F(GuildBoardServiceTest, NoticesThenPagesOfPostsAndTheWritersOwnChanges) {
  Seed(7, 1, "Raid at nine");
  for (const char* text : {"one", "two", "three"}) Seed(7, 2, text);
  std::vector<std::string> notices;
  ASSERT_TRUE(service_->GetNotices([&](const GB_GetGuildBoardNoticeListAck& ack) {
    for (const GB_GuildBoardData& post : ack.NoticeGuildBoardInfo) notices.push_back(post.Content);
  }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(notices, (std::vector<std::string>{"Raid at nine"}));
  EXPECT_FALSE(GuildScene::InputLocked());

  GB_GetGuildBoardListAck page;
  ASSERT_TRUE(service_->GetPage(1, [&](const GB_GetGuildBoardListAck& ack) { page = ack; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(page.TotalRowCount, 3);
  ASSERT_EQ(page.GuildBoardInfo.size(), 2u) << "a page holds show_board_count_on_page posts";
  EXPECT_EQ(page.GuildBoardInfo[0].Content, "three");
  ASSERT_TRUE(service_->GetPage(2, [&](const GB_GetGuildBoardListAck& ack) { page = ack; }));
  ASSERT_TRUE(Settle());
  ASSERT_EQ(page.GuildBoardInfo.size(), 1u);
  EXPECT_EQ(page.GuildBoardInfo[0].Content, "one");

  // The player's own post: written (the game server is told), changed, deleted.
  s_.requests.clear();
  // Starts at 0 so that the check for a positive index also proves that the handler ran. The index
  // then names the post to modify and delete.
  int32_t mine = 0;
  ASSERT_TRUE(service_->Write(eGUILD_BOARD_TYPE::General, "hello",
                              [&](const GB_WriteGuildBoardAck& ack) { mine = ack.BoardIdx; }));
  ASSERT_TRUE(Settle());
  EXPECT_GT(mine, 0);
  EXPECT_EQ(s_.Sent("C2G_GuildBBSSubmit").size(), 1u);
  int32_t changed = 0, deleted = 0;
  ASSERT_TRUE(service_->Modify(mine, "hello again", [&](const GB_ModifyGuildBoardAck& ack) {
    changed = ack.ModifyBoardIdx;
  }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(changed, mine);
  ASSERT_TRUE(service_->Delete(
      mine, [&](const GB_DeleteGuildBoardAck& ack) { deleted = ack.DeletedBoardIdx; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(deleted, mine);
}

TEST_F(GuildBoardServiceTest, AFailedAnswerShowsItsMessageAndTheHandlerDoesNotRun) {
  struct Case {
    const char* name;
    std::function<bool(GuildBoardService&, bool&)> call;
    const char* toast;
  } cases[] = {
      {"another's post",
       [](GuildBoardService& s, bool& ran) {
         // Index 999 matches no post on the board, which holds just the seeded one. The toast
         // equals the bare ErrorMsg because a key without a registered text is shown as itself.
         return s.Delete(999, [&](const auto&) { ran = true; });
       },
       "NotExistsBoard"},
  };
  Seed(7, 2, "theirs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ran = false;
    s_.ClearToast();
    ASSERT_TRUE(c.call(*service_, ran));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(ran);
    EXPECT_EQ(s_.Toast(), c.toast);
  }
  // A wrong key is refused by the service.
  Configure("http://127.0.0.1:" + std::to_string(server_->Port()), "wrong");
  bool ran = false;
  ASSERT_TRUE(service_->GetNotices([&](const auto&) { ran = true; }));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(ran);
  EXPECT_EQ(s_.Toast(), "BadKey");
}

TEST_F(GuildBoardServiceTest, AChangeByAnAccountOutsideTheGuildIsRefused) {
  GuildScene::Join(guild_testing::Guild(), {guild_testing::Member(kMe, "Aster")});
  PlayerGuildData::Instance().set_GuildConfig(guild_testing::Config());
  // The sandbox knows only accounts kMe and 7 in guild 501; this player writes to guild 502.
  CS_GuildData other = guild_testing::Guild();
  // Only the guild index changes. Common picks it up at the time of the call, and the sandbox's
  // member table has no entry for 502.
  other.guild_idx = 502;
  GuildScene::Join(other, {guild_testing::Member(kMe, "Aster")});
  bool ran = false;
  ASSERT_TRUE(
      service_->Write(eGUILD_BOARD_TYPE::General, "sneaky", [&](const auto&) { ran = true; }));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(ran);
  EXPECT_EQ(s_.Toast(), "NotGuildMember");
}

TEST_F(GuildBoardServiceTest, ARefusedDuplicateUnlocksAndSaysSoAndLeavingCancelsWithoutACallback) {
  bool first = false, second = false;
  ASSERT_TRUE(service_->GetNotices([&](const auto&) { first = true; }));
  // Refused because a request of the same kind is pending. It adds no lock, so the lock seen below
  // belongs to the first request alone.
  EXPECT_FALSE(service_->GetNotices([&](const auto&) { second = true; }));
  EXPECT_EQ(s_.Toast(), "PAGE_Guild_ErrRequestTooFast");
  EXPECT_TRUE(GuildScene::InputLocked()) << "the first request still waits";
  service_->CancelAll();
  // Gives the cancelled request's callback time to arrive. It finds its state gone, so it unlocks
  // and does nothing else.
  h_.Frames(3);
  EXPECT_FALSE(GuildScene::InputLocked());
  EXPECT_FALSE(service_->IsPending());
  h_.Frames(30);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

TEST_F(GuildBoardServiceTest, ASilentServiceTimesOutWithItsText) {
  httplib::Server silent;
  silent.Post("/gb/notice", [](const httplib::Request&, httplib::Response& res) {
    // Longer than the 1 second webloading_timeout set below, so the client gives up before this
    // answer is sent.
    std::this_thread::sleep_for(1500ms);
    res.set_content("{}", "text/json");
  });
  const int port = silent.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { silent.listen_after_bind(); });
  // Stopping before it listens would leave it listening for ever.
  while (!silent.is_running()) std::this_thread::sleep_for(1ms);
  PlayerGuildData::Instance().set_GuildConfig(guild_testing::Config());
  G2C_AccountLoginAck login;
  // Keeps the same player while the login replaces the app configuration, from which Post reads
  // its time-out at each call.
  login.player_idx = kMe;
  login.app_config.webloading_timeout = 1;
  PlayerData::Instance().SetupFromLogin(login);
  Configure("http://127.0.0.1:" + std::to_string(port), "s3cret-key");
  bool ran = false;
  ASSERT_TRUE(service_->GetNotices([&](const auto&) { ran = true; }));
  h_.Seconds(1.2f);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(ran);
  EXPECT_EQ(s_.Toast(), HttpPostManager::kTimeOutText);
  // The thread returns from listen_after_bind only after stop, so joining first would wait for
  // ever.
  silent.stop();
  serving.join();
}

TEST_F(GuildBoardServiceTest, TheAccessKeyAndPostBodiesStayOutOfTheLog) {
  // Created before the write so that it sees what is logged while sending as well as on the
  // answer. The null handler also exercises Write's check for one.
  engine::testing::LogCapture log;
  ASSERT_TRUE(service_->Write(eGUILD_BOARD_TYPE::General, "private words", nullptr));
  ASSERT_TRUE(Settle());
  for (const auto& entry : log.entries()) {
    EXPECT_EQ(entry.condition.find("s3cret-key"), std::string::npos) << entry.condition;
    EXPECT_EQ(entry.condition.find("private words"), std::string::npos) << entry.condition;
  }
}

}  // namespace
