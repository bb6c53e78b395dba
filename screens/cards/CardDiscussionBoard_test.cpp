/*
 * Exercises the comment board, its popup and its editor against an HTTP service run inside the
 * test process, so requests cross real sockets while the harness pumps the frames. The fixture
 * logs a player in, mounts the service and stores a configuration; Seed and Post put other
 * players' comments into the service without the board. Board calls only start a request, so a
 * test calls, waits until nothing is pending, then reads rows, toast and input lock. Configuration
 * and last posting time sit in the PlayerCardDiscussion singleton, which outlives the board under
 * test. Plain tests of markup and record parsing need neither service nor scene.
 */
#include "screens/cards/CardDiscussionBoard.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/HttpPostManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerCardDiscussion.h"
#include "player/PlayerData.h"
#include "sandbox/SandboxHttpServer.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/POPUP_CardDiscussion.h"
#include "screens/cards/POPUP_CardDiscussionRegist.h"
#include "ui/PopupManager.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UI_CardSmall.h"

namespace {

using namespace CardDiscussion;
using card_testing::CardScene;
using namespace std::chrono_literals;

constexpr int64_t kMe = 100027;  // the scene's account

// Each test gets one scene, one service and a board made on first use. The board works from the
// stored configuration when it asks, so a test may call Configure again while the board lives and
// the next request follows it.
class CardDiscussionBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    card_testing::Account account;
    account.webTimeoutSeconds = 10;
    CardScene::Login(account);
    SandboxJsonService::Mount mount;
    mount.name = "comments";
    mount.kind = SandboxJsonService::FindKind("card_discussion");
    ASSERT_NE(mount.kind, nullptr);
    // Each operation is mounted under its own name, "list" at /cd/list and so on. These paths must
    // stay equal to the ones Configure stores and to the prefix Post uses, or requests miss the
    // service.
    for (const char* op : {"list", "detail", "write", "delete", "recommend"})
      mount.paths[std::string("/cd/") + op] = op;
    // The key value must match the one Configure stores and Post adds to its body. The last member
    // is an answer in the service's own error shape, a code with a message.
    mount.key = SandboxJsonService::Key{"public_key", "k1",
                                        Json{{"ErrorCode", 50001}, {"ErrorMsg", "InvalidApp"}}};
    mount.config = Json{{"best_count", 1}};
    server = std::make_unique<SandboxHttpServer>(
        std::nullopt, std::map<std::string, Json>{},
        [](std::string_view) -> Json { return nullptr; }, [](const std::string&) {},
        SandboxHttpServer::Limits{}, std::vector<SandboxJsonService::Mount>{mount});
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The real port is
    // known only once the server has started, which is why Configure comes after this line.
    server->Start(0);
    Configure("http://127.0.0.1:" + std::to_string(server->Port()),
              eCardDiscussionConfigFlag::None);
  }
  void TearDown() override {
    // The board goes first: its destructor cancels what is still pending while the scene can still
    // take the toast and the unlock. The service stops last, when no request of the board can be
    // waiting for it.
    board.reset();
    PlayerCardDiscussion::Instance().ClearFromLogout();
    server->Stop();
  }

  static void Configure(const std::string& base, eCardDiscussionConfigFlag flags) {
    CS_CardDiscussionConfig config;
    config.get_discussion_count_at_time = 2;
    config.max_input_character = 10;
    config.input_delay_time_secound = 30;
    config.public_key = "k1";
    config.discussion_url = base;
    config.get_discussion_list = "/cd/list";
    config.write_discussion = "/cd/write";
    config.delete_discussion = "/cd/delete";
    config.recommend_discussion = "/cd/recommend";
    config.detail_discussion = "/cd/detail";
    config.flags = flags;
    PlayerCardDiscussion::Instance().ClearFromLogout();
    PlayerCardDiscussion::Instance().SetCardDiscussionConfig(config);
  }

  // Posts straight to the service as another player.
  Json Post(const std::string& op, Json body) {
    // The body is a copy, so the additions do not reach the caller. The call blocks the test
    // thread without running frames, so what it writes is in the service before the next line.
    // With no answer it gives a null Json.
    body["public_key"] = "k1";
    body["world_idn"] = 0;
    httplib::Client client("127.0.0.1", server->Port());
    const auto answer = client.Post("/cd/" + op, body.dump(), "text/json");
    return answer ? Json::parse(answer->body) : Json();
  }
  // Returns the new comment's id, or 0 when the answer carries none. Every seeded comment scores
  // 4.0, so the average over any number of them is 4.0 as well.
  int32_t Seed(int64_t account, const std::string& text) {
    return Post("write", Json{{"account_idx", account},
                              {"account_level", 5},
                              {"card_idn", 101},
                              {"comment", text},
                              {"nickname", "P" + std::to_string(account)},
                              {"score", 4.0},
                              {"score_only", false}})
        .value("CommentIdx", 0);
  }

  // The callbacks write into the fixture through this, which holds because TearDown destroys the
  // board before the fixture goes. No recommended callback is given, so here a recommendation
  // takes the path that redraws the whole list. An opened editor leaves a value in the editor
  // member even without an own comment, as a default record stands in for it.
  CardDiscussionBoard& Board() {
    if (!board) {
      board = std::make_unique<CardDiscussionBoard>(
          101, CardDiscussionBoard::View{[this] { ++redraws; },
                                         [this](const std::optional<CD_CardDiscussion>& mine) {
                                           editor = mine.value_or(CD_CardDiscussion{});
                                         },
                                         [this] { ++written; }});
    }
    return *board;
  }
  // Runs frames until the board has no request pending; false when the bound is reached first. The
  // answer comes in real time from a socket, so each poll sleeps a millisecond rather than using
  // up the bound before the service has replied. With nothing pending it succeeds at once, so an
  // extra call does no harm.
  bool Settle() {
    return h.RunUntil(
        [&] {
          std::this_thread::sleep_for(1ms);
          return !Board().Pending();
        },
        3000, "board answered");
  }
  // Reads the text the alarm holds now, not whether a toast has just been shown. A test that
  // expects no toast must therefore blank the text or put a marker there first.
  std::string Toast() const {
    Alarm* alarm = s.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // Picks one kind out of the mixed list and keeps its order. It reads the board member directly,
  // so Board() must have been called before.
  std::vector<int32_t> Rows(bool best) const {
    std::vector<int32_t> ids;
    for (const auto& e : board->Entries()) {
      if (e.m_IsBest == best) ids.push_back(e.m_Discussion.CommentIdx);
    }
    return ids;
  }

  // Declaration order counts: the scene is built on the harness, so the harness comes first, and
  // destruction in reverse takes board, service and scene away before it.
  engine::testing::Harness h;
  CardScene s{h};
  std::unique_ptr<SandboxHttpServer> server;
  std::unique_ptr<CardDiscussionBoard> board;
  int redraws = 0;
  int written = 0;
  std::optional<CD_CardDiscussion> editor;
};

// Five comments with a page of two: the first answer brings the fifth and fourth, the second the
// third and second, the third the first alone. The first comment is also the best row, so it ends
// up in the list twice, once of each kind.
TEST_F(CardDiscussionBoardTest, PagesCountOnlyOrdinaryRowsAndEndWithTheNoMoreError) {
  std::vector<int32_t> ids;
  for (int64_t a = 1; a <= 5; ++a) ids.push_back(Seed(a, "c" + std::to_string(a)));
  Post("recommend", Json{{"account_idx", 9}, {"comment_idx", ids[0]}, {"set_recommend", true}});
  Board().Reload();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Rows(true), (std::vector<int32_t>{ids[0]}));
  EXPECT_EQ(Rows(false), (std::vector<int32_t>{ids[4], ids[3]})) << "newest first, two a page";
  EXPECT_DOUBLE_EQ(board->TotalScore(), 4.0);
  board->GetMore();
  ASSERT_TRUE(Settle());
  // The best row repeated by the service replaced itself at the end; the page went on after the
  // two ordinary rows, not after three.
  EXPECT_EQ(Rows(false), (std::vector<int32_t>{ids[4], ids[3], ids[2], ids[1]}));
  EXPECT_EQ(Rows(true), (std::vector<int32_t>{ids[0]}));
  // Had the best row been counted, the second page would have started after three rows and skipped
  // ids[2]. The last entry is the oldest row of the new page, so the repeated best row does not
  // end up behind it.
  EXPECT_EQ(board->Entries().back().m_Discussion.CommentIdx, ids[1]);
  board->GetMore();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Rows(false).size(), 5u);
  // The third page came back with one row instead of two, yet more may still be asked for. A short
  // page does not end the paging; the service's error on the fourth request does.
  EXPECT_TRUE(board->GetMoreEnabled());
  board->GetMore();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(board->GetMoreEnabled());
  EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrNotExistsInfo"));
  EXPECT_FALSE(CardScene::InputLocked());

  // The order by recommendations puts the recommended comment first among the ordinary rows.
  board->ChangeOrder();
  // The order changes with the call itself, before the reloaded list has arrived.
  EXPECT_EQ(board->Order(), eCARD_DISCUSSION_ORDER_TYPE::Recommend);
  ASSERT_TRUE(Settle());
  // ids[0] has one recommendation and the others none, so it leads although it is the oldest and
  // came last in the order by time.
  EXPECT_EQ(Rows(false).front(), ids[0]);
}

// A service that answers far more rows than a page asks for: the board shows the page it asked
// for (two rows here) and the best rows up to its bound; the rest is never put on the board.
TEST_F(CardDiscussionBoardTest, RowsPastWhatAPageAskedForAreNotShown) {
  // A bare server takes the place of the fixture's service, because the test needs an answer that
  // disregards the page size it was sent.
  httplib::Server flood;
  flood.Post("/cd/list", [](const httplib::Request&, httplib::Response& res) {
    Json rows = Json::array(), best = Json::array();
    // The two id ranges do not overlap, 1 to 3000 and 100001 to 103000, so a row's id tells which
    // list it came from.
    for (int k = 1; k <= 3000; ++k) {
      rows.push_back(Json{{"CommentIdx", k}, {"Comment", "c"}});
      best.push_back(Json{{"CommentIdx", 100000 + k}, {"Comment", "b"}});
    }
    res.set_content(Json{{"ErrorCode", 0}, {"DisscussionInfo", rows}, {"BestInfo", best}}.dump(),
                    "text/json");
  });
  // Binding first fixes the port before the thread begins to listen. The wait that follows keeps
  // the board from asking before the server is accepting.
  const int port = flood.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { flood.listen_after_bind(); });
  while (!flood.is_running()) std::this_thread::sleep_for(1ms);
  Configure("http://127.0.0.1:" + std::to_string(port), eCardDiscussionConfigFlag::None);
  Board().Reload();
  ASSERT_TRUE(Settle());
  // Two is the configured page size and the rows kept are the first two of the answer. The best
  // rows have a bound of their own, 100, whatever the page size.
  EXPECT_EQ(Rows(false), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Rows(true).size(), 100u);
  // The listening call returns only after stop, so joining first would wait forever.
  flood.stop();
  thread.join();
}

// The steps build on each other: refusals that send nothing, then a first comment, then a change
// of its stars, then a new text over it. The posting time in the singleton is set by hand between
// them, so no step waits out the 30 seconds.
TEST_F(CardDiscussionBoardTest, WritingChecksInOrderThenStoresScoresAndTexts) {
  using R = CardDiscussionBoard::eWriteResult;
  Board().Reload();
  ASSERT_TRUE(Settle());
  struct Case {
    const char* name;
    std::string text;
    int stars;
    R result;
    const char* toast;  // null: none
  };
  // With no own comment yet, empty text and no stars equal the present state, so nothing has
  // changed. The second text consists entirely of characters that cleaning removes, so it counts
  // as empty. The third has 11 characters against a limit of 10. The two refused texts show no
  // toast.
  const Case refusals[] = {
      {"nothing changed", "", 0, R::NoChange, "POPUP_CardDiscussion_NoChangeAlarm"},
      {"only removed characters", "\n\t'\"\\", 5, R::Refused, nullptr},
      {"too long", "abcdefghijk", 5, R::Refused, nullptr},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.name);
    // Blanked before each case, so a text left by the case before cannot pass for this one's.
    s.shell.objects.alarms->GetAlarm()->m_Text->set_text("");
    EXPECT_EQ(board->Write(c.text, c.stars, false), c.result);
    EXPECT_EQ(Toast(), c.toast ? GlobalData::GetLocalizeText(c.toast) : std::string());
    EXPECT_FALSE(board->Pending());
  }
  // A post right after an answered one is too fast; the first after login never is.
  PlayerCardDiscussion::Instance().LastDiscussionInputTime = TolvTime::REAL_TIME();
  // With the last post set to this moment, the 30 seconds have not passed. MinValue afterwards
  // stands for no post so far and lifts the delay.
  EXPECT_EQ(board->Write("fine", 5, false), R::Refused);
  EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrFastInput"));
  PlayerCardDiscussion::Instance().LastDiscussionInputTime = KVL::DateTime::MinValue();

  // Cleaning drops the apostrophe and the line break, so "fine" is what is sent and stored. There
  // is no own comment to replace, so no confirmation is asked.
  EXPECT_EQ(board->Write("fi'ne\n", 5, false), R::Sent);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(written, 1);
  ASSERT_TRUE(board->CachedMyDiscussion().has_value());
  EXPECT_EQ(board->CachedMyDiscussion()->Comment, "fine");
  // A stored write makes the board ask for the list again. This second wait covers that reload,
  // without which the entries could still be those from before the write.
  ASSERT_TRUE(Settle());
  ASSERT_EQ(board->Entries().size(), 1u);
  EXPECT_TRUE(board->IsMine(board->Entries()[0].m_Discussion));

  // Only the stars: the service keeps the text.
  PlayerCardDiscussion::Instance().LastDiscussionInputTime = KVL::DateTime::MinValue();
  // The text equals the stored one and only the stars go from 5 to 3, so the write goes out
  // without a confirmation.
  EXPECT_EQ(board->Write("fine", 3, false), R::Sent);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(board->Entries()[0].m_Discussion.Comment, "fine");
  EXPECT_DOUBLE_EQ(board->Entries()[0].m_Discussion.Score, 3.0);
  // A new text over an existing one asks the player first (once the post delay has passed).
  EXPECT_EQ(board->Write("better", 3, false), R::Refused)
      << "the score-only answer started the delay";
  PlayerCardDiscussion::Instance().LastDiscussionInputTime = KVL::DateTime::MinValue();
  // The same call was refused a moment ago for its timing, so the delay is checked before the
  // confirmation. NeedsConfirm sends nothing: the caller has to ask the player and call again with
  // confirmed set.
  EXPECT_EQ(board->Write("better", 3, false), R::NeedsConfirm);
  EXPECT_FALSE(board->Pending());
}

// Entries()[0] is the other player's comment through the first half, the only row on the board.
// Its count goes from 0 to 1 and back to 0 as the player taps twice.
TEST_F(CardDiscussionBoardTest, RecommendTogglesAndRefusesOwnAndRepeatedOnes) {
  const int32_t other = Seed(7, "theirs");
  Board().Reload();
  ASSERT_TRUE(Settle());
  board->Recommend(other);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(board->Entries()[0].m_Discussion.IsRecommend);
  EXPECT_EQ(board->Entries()[0].m_Discussion.RecommendCount, 1);
  board->Recommend(other);  // a second tap takes it back
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(board->Entries()[0].m_Discussion.IsRecommend);
  EXPECT_EQ(board->Entries()[0].m_Discussion.RecommendCount, 0);

  // The flag is changed under a living board and the next tap follows it. The first recommendation
  // still goes out; the second is refused on the spot, which is why the toast is read without
  // waiting.
  Configure("http://127.0.0.1:" + std::to_string(server->Port()),
            eCardDiscussionConfigFlag::RecommendToggleDisable);
  board->Recommend(other);
  ASSERT_TRUE(Settle());
  board->Recommend(other);
  EXPECT_FALSE(board->Pending()) << "no request to take it back";
  EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrDuplicationRecommend"));

  // Own comments: no recommendation; deleting reloads without it.
  EXPECT_EQ(board->Write("mine", 4, false), CardDiscussionBoard::eWriteResult::Sent);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Settle());
  const int32_t mine = board->CachedMyDiscussion()->CommentIdx;
  // Refused by the board itself: the toast is there with no request answered in between.
  board->Recommend(mine);
  EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrCantRecommendMyComment"));
  board->Delete(other);  // not own: ignored
  EXPECT_FALSE(board->Pending());
  board->Delete(mine);
  // Two waits again, one for the delete and one for the reload it leads to.
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Rows(false), (std::vector<int32_t>{other}));
}

// The board's request and a foreign one are in flight together, and only the board is destroyed.
// The foreign one must still get its normal answer.
TEST_F(CardDiscussionBoardTest, ClosingCancelsOnlyTheBoardsRequestsAndUnlocks) {
  // Another screen's request to the same service, pending with the board's.
  std::optional<std::string> other_error;
  bool other_answered = false;
  CD_GetDiscussionDetail detail;
  detail.account_idx = kMe;
  detail.card_idn = 101;
  detail.public_key = "k1";
  // The handler writes into locals of this test, so the test has to stay until the answer has
  // come; the wait at its end does that as well as proving the point.
  HttpPostManager::Instance()->Send<CD_GetDiscussionDetail, CD_GetDiscussionDetailAck>(
      "http://127.0.0.1:" + std::to_string(server->Port()) + "/cd/detail", 10.0f, detail,
      [&](std::optional<CD_GetDiscussionDetailAck>, std::optional<std::string> error) {
        other_answered = true;
        other_error = std::move(error);
      });
  Board().Reload();
  EXPECT_TRUE(board->Pending());
  // The cancel takes effect inside the destructor: input is free and the toast is shown before
  // another frame has run.
  board.reset();
  EXPECT_FALSE(CardScene::InputLocked());
  EXPECT_EQ(Toast(), HttpPostManager::kCancelText) << "the cancelled request is told";
  ASSERT_TRUE(h.RunUntil(
      [&] {
        std::this_thread::sleep_for(1ms);
        return other_answered;
      },
      3000));
  EXPECT_FALSE(other_error.has_value()) << "the other request was not cancelled";
}

TEST_F(CardDiscussionBoardTest, OnlyHttpAddressesAndAMissingConfigurationRefuse) {
  for (const char* base : {"file:///etc", "ftp://127.0.0.1", "javascript:x"}) {
    Configure(base, eCardDiscussionConfigFlag::None);
    Board().Reload();
    EXPECT_FALSE(board->Pending()) << base;
    EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrNotConnected"));
  }
  PlayerCardDiscussion::Instance().ClearFromLogout();
  // The text and stars would pass, so the missing address alone decides the result.
  EXPECT_EQ(Board().Write("x", 5, false), CardDiscussionBoard::eWriteResult::NotConnected);
  for (const auto& entry : h.log().entries())
    EXPECT_EQ(entry.condition.find("k1"), std::string::npos) << "the key is never logged";
}

// Runs the whole way a player takes: open the popup, wait for the configuration, read the list,
// write a comment in the editor and see it in the reloaded list.
TEST_F(CardDiscussionBoardTest,
       ThePopupFetchesTheConfigurationThenShowsNamesAndCommentsAsPlainText) {
  // Removing the inner [/pre] joins the pieces round it into a new [/pre], so one pass is not
  // enough. The text goes from "[/pr[/pre]e][b]loud" to "[/pre][b]loud" to "[b]loud" and is then
  // wrapped.
  Seed(7, "[/pr[/pre]e][b]loud");
  Post("write", Json{{"account_idx", 8},
                     {"account_level", 9},
                     {"card_idn", 101},
                     {"comment", "ok"},
                     {"nickname", "[b]Bold[/pre]x"},
                     {"score", 2.0},
                     {"score_only", false}});
  // Holds back the popup's configuration request until Answer is called, so the loading text and
  // the locked input can be seen in between.
  s.CaptureRequests();
  POPUP_CardDiscussion::OpenPopup(101);
  POPUP_CardDiscussion* popup = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        return (popup = dynamic_cast<POPUP_CardDiscussion*>(
                    PopupManager::Instance()->CurrentPopup())) != nullptr;
      },
      60));
  h.Frames(3);
  EXPECT_EQ(popup->m_NotExistDiscussiontLabel->text(),
            GlobalData::GetLocalizeText("POPUP_CardDiscussion_Loading"));
  EXPECT_TRUE(CardScene::InputLocked());
  s.Answer("C2G_CardDiscussion", G2C_CardDiscussionAck{});  // the configuration stays as stored
  // Either rows have already arrived or a request is running. An empty list with nothing pending
  // would mean the answer had not led to a request for it.
  EXPECT_FALSE(popup->Board()->Entries().empty() && !popup->Board()->Pending())
      << "the list was asked for";
  ASSERT_TRUE(h.RunUntil(
      [&] {
        std::this_thread::sleep_for(1ms);
        return !popup->Board()->Pending();
      },
      3000));
  h.Frames(2);
  std::vector<std::string> names, comments;
  for (UIPopupCardDiscussionContent* row :
       engine::FindObjectsOfType<UIPopupCardDiscussionContent>()) {
    if (row->DiscussionIDX() == 0) continue;
    names.push_back(row->m_Nickname->text());
    comments.push_back(row->m_Comment->text());
  }
  // The wrapping goes round the nickname alone, before it is put into the localized line with the
  // level. The [/pre] inside the name is gone, so it cannot end the plain part early, and the [b]
  // shows as typed.
  EXPECT_NE(std::find(names.begin(), names.end(),
                      GlobalData::GetLocalizeText("POPUP_CardDiscussion_NicknameOther", 9,
                                                  "[pre][b]Boldx[/pre]")),
            names.end());
  EXPECT_NE(std::find(comments.begin(), comments.end(), "[pre][b]loud[/pre]"), comments.end());

  // The editor: no own comment yet, so the service is asked; five stars for a new one.
  popup->OnRegistrationClicked();
  POPUP_CardDiscussionRegist* editor = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        std::this_thread::sleep_for(1ms);
        return (editor = dynamic_cast<POPUP_CardDiscussionRegist*>(
                    PopupManager::Instance()->CurrentPopup())) != nullptr;
      },
      3000, "editor open"));
  h.Frames(3);
  EXPECT_EQ(editor->Stars(), 5);
  h.Tap("**/POPUP_CardDiscussionRegist/**/Star3");
  EXPECT_EQ(editor->Stars(), 3);
  editor->m_DiscussionInput->set_value("nice card");
  h.Tap("**/POPUP_CardDiscussionRegist/**/Btn_Confirm");
  ASSERT_TRUE(h.RunUntil(
      [&] {
        std::this_thread::sleep_for(1ms);
        // Both conditions are needed. The board's popup is current again as soon as the editor has
        // closed, while the reload after the write may still be on its way.
        return dynamic_cast<POPUP_CardDiscussion*>(PopupManager::Instance()->CurrentPopup()) !=
                   nullptr &&
               !popup->Board()->Pending();
      },
      3000, "written and reloaded"));
  ASSERT_TRUE(popup->Board()->CachedMyDiscussion().has_value());
  EXPECT_EQ(popup->Board()->CachedMyDiscussion()->Comment, "nice card");
  EXPECT_DOUBLE_EQ(popup->Board()->CachedMyDiscussion()->Score, 3.0);
  ASSERT_FALSE(popup->Board()->Entries().empty());
  EXPECT_TRUE(popup->Board()->IsMine(popup->Board()->Entries().front().m_Discussion))
      << "the newest row, reloaded";
  popup->Close();
  ASSERT_TRUE(h.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));
  EXPECT_FALSE(CardScene::InputLocked());
}

// The editor over a board the test keeps; the own comment or none.
class CardDiscussionEditorTest : public CardDiscussionBoardTest {
 protected:
  // Opens the editor over a board with an empty View, so none of the board's callbacks do
  // anything. The fixture keeps its own share of the board to look at its state. Returns null when
  // the editor did not open in time, so callers check before use.
  POPUP_CardDiscussionRegist* OpenEditor(const std::optional<CD_CardDiscussion>& mine) {
    shared = std::make_shared<CardDiscussionBoard>(101, CardDiscussionBoard::View{});
    POPUP_CardDiscussionRegist::OpenPopup(shared, mine);
    POPUP_CardDiscussionRegist* editor = nullptr;
    EXPECT_TRUE(h.RunUntil(
        [&] {
          return (editor = dynamic_cast<POPUP_CardDiscussionRegist*>(
                      PopupManager::Instance()->CurrentPopup())) != nullptr;
        },
        120, "editor open"));
    h.Frames(3);
    return editor;
  }
  void TearDown() override {
    shared.reset();
    CardDiscussionBoardTest::TearDown();
  }
  std::shared_ptr<CardDiscussionBoard> shared;
};

TEST_F(CardDiscussionEditorTest, StarsFollowTheirRuleForClicksAndDrags) {
  struct Case {
    const char* name;
    eCardDiscussionConfigFlag flags;
    std::vector<const char*> clicks;  // stars tapped in turn
    int stars;
  };
  // Each case starts with five lit stars. By default a tap on star n gives n, with 1 as the
  // lowest. With ScoreMinZero a tap on a lit star puts it out with all after it: star 4 leaves 3,
  // star 1 leaves 0.
  const Case cases[] = {
      {"one to five: a click lights up to it", eCardDiscussionConfigFlag::None, {"Star2"}, 2},
      {"one to five: the first star cannot clear",
       eCardDiscussionConfigFlag::None,
       {"Star1", "Star1"},
       1},
      {"from zero: the first star of a full row clears all",
       eCardDiscussionConfigFlag::ScoreMinZero,
       {"Star1"},
       0},
      {"from zero: a lit star clears those after it",
       eCardDiscussionConfigFlag::ScoreMinZero,
       {"Star4"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configure("http://127.0.0.1:" + std::to_string(server->Port()), c.flags);
    POPUP_CardDiscussionRegist* editor = OpenEditor(std::nullopt);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Stars(), 5) << "a first comment starts full";
    for (const char* star : c.clicks)
      h.Tap(std::string("**/POPUP_CardDiscussionRegist/**/") + star);
    EXPECT_EQ(editor->Stars(), c.stars);
    editor->Close();
    // The wait matters: OpenEditor takes whatever editor is current, so one still closing would be
    // mistaken for the next case's.
    ASSERT_TRUE(h.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));
  }

  // From zero, a drag from a cleared star carries its new state over the stars it passes.
  Configure("http://127.0.0.1:" + std::to_string(server->Port()),
            eCardDiscussionConfigFlag::ScoreMinZero);
  CD_CardDiscussion mine;
  mine.Comment = "old";
  mine.Score = 0;
  POPUP_CardDiscussionRegist* editor = OpenEditor(mine);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Stars(), 0);
  using T = UIDragSelectObject::eDragType;
  auto& stars = editor->m_ScoreStars;
  // The drag starts on the second star, which was dark, so lighting is the state it carries. Stars
  // 1, 2 and 4 end lit while star 3 was jumped over, and Stars() gives 3: it counts lit stars
  // rather than taking the highest one.
  editor->OnScoreStarDragHandler(*stars[1], T::Start);
  editor->OnScoreStarDragHandler(*stars[3], T::Over);
  editor->OnScoreStarDragHandler(*stars[3], T::End);
  editor->OnScoreStarDragHandler(*stars[4], T::Over);
  EXPECT_TRUE(stars[0]->IsSelected()) << "lit with the first";
  EXPECT_TRUE(stars[1]->IsSelected());
  EXPECT_FALSE(stars[2]->IsSelected()) << "not passed over";
  EXPECT_TRUE(stars[3]->IsSelected());
  EXPECT_FALSE(stars[4]->IsSelected()) << "after the drag ended";
  EXPECT_EQ(editor->Stars(), 3);
}

TEST_F(CardDiscussionEditorTest, ThePostButtonReadsItsCaption) {
  LoadEnglishStringTable();  // as the player reads it
  ASSERT_NE(OpenEditor(std::nullopt), nullptr);
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardDiscussionRegist/**/Btn_Confirm/Text")->text(), "Write");
  // The string table is shared by the whole process, so it is dropped here to keep the English
  // texts out of the tests that follow.
  KVL::ClientStringData::ClearInstance();
}

TEST_F(CardDiscussionEditorTest, AnOwnCommentFillsTheFieldAndARefusedTextShakesIt) {
  CD_CardDiscussion mine;
  mine.Comment = "old";
  mine.Score = 2;
  POPUP_CardDiscussionRegist* editor = OpenEditor(mine);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->m_DiscussionInput->value(), "old");
  EXPECT_EQ(editor->m_DiscussionInput->defaultText(), "old") << "the own text is its placeholder";
  EXPECT_EQ(editor->Stars(), 2);
  // True only when the refusal animation exists and is running, so a missing animation fails the
  // check instead of crashing it.
  auto running = [&] {
    auto anim = editor->m_DiscussionInputAnim->GetAnim(POPUP_CardDiscussionRegist::kRefusedAnim);
    return anim && editor->m_DiscussionInputAnim->IsAnimRunning(*anim);
  };
  EXPECT_FALSE(running());
  editor->m_DiscussionInput->set_value("\n\t");
  h.Tap("**/POPUP_CardDiscussionRegist/**/Btn_Confirm");
  EXPECT_TRUE(running()) << "a text of removed characters only is empty";
  EXPECT_FALSE(shared->Pending());

  h.Tap("**/POPUP_CardDiscussionRegist/**/Btn_Edit");
  EXPECT_TRUE(editor->m_DiscussionInput->isSelected());
  TooltipManager::Instance()->Init();  // as the game's start does
  h.Tap("**/POPUP_CardDiscussionRegist/**/Btn_Tooltip");
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{GlobalData::GetLocalizeText(
                                 "POPUP_CardDiscussion_RegistHelpTooltip")});
  EXPECT_EQ(tooltip->mFontSizes, std::vector<int>{28});
  EXPECT_FLOAT_EQ(tooltip->mSpacing.y, 17.0f);
}

TEST(CardDiscussionMarkupTest, PreTagsGoUntilNoneIsLeft) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The last case takes three passes: "[/p[/pr[/pre]e]re]" becomes "[/p[/pre]re]", then "[/pre]",
  // then nothing. Other tags such as [b] stay, since inside the [pre] wrapping they show as text.
  const Case cases[] = {
      {"plain", "[pre]plain[/pre]"},
      {"a[pre]b[/pre]c", "[pre]abc[/pre]"},
      {"[/pr[/pre]e][b]bold", "[pre][b]bold[/pre]"},
      {"[pr[pre]e]x[/pr[/pre]e]", "[pre]x[/pre]"},
      {"[/p[/pr[/pre]e]re]", "[pre][/pre]"},
  };
  for (const Case& c : cases) EXPECT_EQ(AsPlainText(c.text), c.shown) << c.text;
}

TEST(CardDiscussionRecordsTest, AnswersReadByNameAndRefuseWrongShapes) {
  const CD_GetDiscussionAck ack =
      nlohmann::json::parse(
          R"({"ErrorCode":0,"ErrorMsg":"","DisscussionInfo":[{"CommentIdx":3,"Nickname":"n","Score":4.5}],"TotalScore":2.5})")
          .get<CD_GetDiscussionAck>();
  ASSERT_TRUE(ack.DisscussionInfo.has_value());
  EXPECT_EQ(ack.DisscussionInfo->at(0).CommentIdx, 3);
  EXPECT_FALSE(ack.BestInfo.has_value());
  EXPECT_DOUBLE_EQ(ack.TotalScore, 2.5);
  // In turn: a list where the answer should be an object, an object where the rows should be a
  // list, a row that is no object, and a text where a number belongs. Each must throw instead of
  // leaving a half-read answer.
  for (const char* bad :
       {"[]", R"({"DisscussionInfo":{}})", R"({"DisscussionInfo":[1]})", R"({"ErrorCode":"x"})"}) {
    EXPECT_ANY_THROW(nlohmann::json::parse(bad).get<CD_GetDiscussionAck>()) << bad;
  }
  EXPECT_EQ(CardDiscussionBoard::ErrorText(50201, "msg"),
            GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrNotExistsInfo"));
  EXPECT_EQ(CardDiscussionBoard::ErrorText(777, "msg"), "msg")
      << "a code without a name keeps the message";
}

// A number reads into its field only when the field's range holds it; any other is an error, not
// a conversion (a count of 1e300 showed as -2147483648).
TEST(CardDiscussionRecordsTest, NumbersOutsideTheirFieldsRangeAreRefused) {
  struct Case {
    const char* member;
    const char* value;
    bool read;
  };
  // The cases stand on both sides of each limit, 2147483647 against 2147483648 for the 32-bit
  // count. The JSON library keeps 2^63 and above as unsigned or floating numbers, so those take
  // other routes than small ones. 2e3 is parsed as floating but is exactly 2000 and reads; 12.5
  // has a fraction and does not. Score is floating, so 1e300 fits.
  const Case cases[] = {
      {"RecommendCount", "2147483647", true},
      {"RecommendCount", "-2147483648", true},
      {"RecommendCount", "2147483648", false},
      {"RecommendCount", "-2147483649", false},
      {"RecommendCount", "1e300", false},
      {"RecommendCount", "-1e20", false},
      {"RecommendCount", "9223372036854775808", false},  // 2^63
      {"RecommendCount", "18446744073709551615", false},
      {"RecommendCount", "12.5", false},
      {"RecommendCount", "2e3", true},
      {"AccountIdx", "9223372036854775807", true},
      {"AccountIdx", "9223372036854775808", false},
      {"AccountIdx", "9.3e18", false},
      {"Score", "1e300", true},
      {"Score", "-1e20", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.value);
    const std::string text =
        std::string(R"({"DisscussionInfo":[{")") + c.member + "\":" + c.value + "}]}";
    if (c.read) {
      EXPECT_NO_THROW(nlohmann::json::parse(text).get<CD_GetDiscussionAck>());
    } else {
      // The range error is of the library's own exception family, so code that catches malformed
      // JSON by that type catches this too.
      EXPECT_THROW(nlohmann::json::parse(text).get<CD_GetDiscussionAck>(),
                   nlohmann::json::exception);
    }
  }
  const std::string ack = R"({"RecommendCommentIdx": 3, "RecommendCount": 1e300})";
  EXPECT_THROW(nlohmann::json::parse(ack).get<CD_RecommendDiscussionAck>(),
               nlohmann::json::exception);
}

}  // namespace

namespace {

TEST_F(CardDiscussionBoardTest, AServiceErrorShowsItsOwnTextElseTheMessageAndAnEmptyOneNothing) {
  struct Case {
    int32_t code;
    const char* message;
    std::string shown;
  };
  // The first case has both a named code and a message, and the code's text wins. The last has
  // neither, so the toast from before must stay.
  const Case cases[] = {
      {50502, "ignored",
       GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrCantRecommendMyComment")},
      {50201, "", GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrNotExistsInfo")},
      {99999, "the service says no", "the service says no"},
      {99999, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A marker toast first, so that showing nothing leaves it in place.
    s.shell.objects.alarms->Show("before");
    POPUP_CardDiscussion::ShowErrorMsg(c.code, c.message);
    EXPECT_EQ(Toast(), c.shown.empty() ? GlobalData::GetLocalizeText("before") : c.shown);
  }
}

// A comment recommended by another player stands in the best list and the ordinary one.
TEST_F(CardDiscussionBoardTest, ARecommendationUpdatesEveryRowOfItsCommentInPlace) {
  // One recommendation from account 8 makes this the best comment with a count of 1. The player's
  // tap then has to show 2 on both of its rows.
  const int32_t comment = Seed(7, "great");
  Post("recommend", Json{{"account_idx", 8}, {"comment_idx", comment}, {"set_recommend", true}});
  s.CaptureRequests();
  POPUP_CardDiscussion::OpenPopup(101);
  POPUP_CardDiscussion* popup = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        return (popup = dynamic_cast<POPUP_CardDiscussion*>(
                    PopupManager::Instance()->CurrentPopup())) != nullptr;
      },
      60));
  h.Frames(3);
  s.Answer("C2G_CardDiscussion", G2C_CardDiscussionAck{});
  const auto settle = [&] {
    return h.RunUntil(
        [&] {
          std::this_thread::sleep_for(1ms);
          return !popup->Board()->Pending();
        },
        3000, "answered");
  };
  ASSERT_TRUE(settle());
  h.Frames(2);
  // Looks the rows up anew on each call, so the checks after the tap do not depend on the row
  // objects from before it.
  const auto rowsOf = [&] {
    std::vector<UIPopupCardDiscussionContent*> rows;
    for (UIPopupCardDiscussionContent* row :
         engine::FindObjectsOfType<UIPopupCardDiscussionContent>()) {
      if (row->DiscussionIDX() == comment) rows.push_back(row);
    }
    return rows;
  };
  ASSERT_EQ(rowsOf().size(), 2u) << "the best row and the ordinary row";
  h.Tap(UIPath::PathOf(&rowsOf()[0]->gameObject()) + "/Btn_Recommend");
  ASSERT_TRUE(settle());
  for (UIPopupCardDiscussionContent* row : rowsOf()) {
    EXPECT_EQ(row->m_RecommendCount->text(), "2");
    EXPECT_EQ(row->m_RecommendMark->activeIndex(), 1) << "the player's own recommendation";
  }
  popup->Close();
  ASSERT_TRUE(h.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));
}

// Records the sounds the popup plays.
class PlayedSounds : public SoundPort {
 public:
  // The port itself is handed over to SoundPort, so the names go into a list the test keeps. That
  // list must outlive the installed port.
  explicit PlayedSounds(std::vector<std::string>& played) : played_(played) {}
  void PlayOneShot(std::string_view sound) override { played_.emplace_back(sound); }

 private:
  std::vector<std::string>& played_;
};

// Follows the popup from its state before any answer to the filled list, with two comments whose
// lengths differ enough to need frames of different height.
TEST_F(CardDiscussionBoardTest, TheHeaderShowsTheCardAndANoughtScoreAndARowsFrameFollowsItsText) {
  Seed(7, "short");
  // 182 characters with spaces to break at. Post goes straight to the service, so the board's
  // limit of 10 characters does not apply.
  Seed(8, std::string(60, 'w') + " " + std::string(60, 'w') + " " + std::string(60, 'w'));
  card_testing::AddTexts({{"POPUP_CardDiscussion_ScoreValueText", "{0:0.0}"},
                          {"POPUP_CardDiscussion_Regist", "Write"}});
  std::vector<std::string> played;
  SoundPort::Install(std::make_unique<PlayedSounds>(played));
  s.CaptureRequests();
  POPUP_CardDiscussion::OpenPopup(101);
  POPUP_CardDiscussion* popup = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        return (popup = dynamic_cast<POPUP_CardDiscussion*>(
                    PopupManager::Instance()->CurrentPopup())) != nullptr;
      },
      60));
  h.Frames(3);
  // Before any answer: the card, no lit star and a score of nought.
  std::vector<UI_CardSmall*> cards;
  popup->m_CardParent->GetComponentsInChildren(cards);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]->CardIDN(), 101);
  EXPECT_EQ(cards[0]->ShownLevel(), 0) << "shown without level";
  EXPECT_EQ(popup->m_ScoreText->text(), "0.0");
  for (const auto& star : popup->m_CardScoreStar) EXPECT_EQ(star->activeIndex(), 0);
  EXPECT_EQ(popup->m_RegistLabel->text(), "Write");

  s.Answer("C2G_CardDiscussion", G2C_CardDiscussionAck{});
  ASSERT_TRUE(h.RunUntil(
      [&] {
        std::this_thread::sleep_for(1ms);
        return !popup->Board()->Pending();
      },
      3000));
  h.Frames(2);
  EXPECT_EQ(popup->m_ScoreText->text(), "4.0");
  // The rows are told apart by text length, wrapping included: 16 characters for the short one and
  // 193 for the long, with the dividing line at 100.
  int short_frame = 0, long_frame = 0;
  for (UIPopupCardDiscussionContent* row :
       engine::FindObjectsOfType<UIPopupCardDiscussionContent>()) {
    if (row->DiscussionIDX() == 0) continue;
    ASSERT_TRUE(row->m_Frame);
    (row->m_Comment->text().size() > 100 ? long_frame : short_frame) = row->m_Frame->height();
  }
  ASSERT_GT(short_frame, 0);
  EXPECT_GT(long_frame, short_frame) << "the frame reaches the comment's last line";

  // Drops the sounds played while the popup opened, so the first one left is the button's.
  played.clear();
  popup->OnRegistrationClicked();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.front(), "UI_Button_A");
  // The installed port refers to the local list, so it is taken out before that list goes out of
  // scope.
  SoundPort::Reset();
}

TEST_F(CardDiscussionBoardTest, ClosingThePopupWithARequestPendingToastsTheCancelAndUnlocks) {
  // A service that takes the request and never answers.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(silent, 4), 0);
  // The address was bound with port 0, so the port the system chose has to be read back before it
  // can go into the configuration.
  socklen_t length = sizeof address;
  ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
  Configure("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)),
            eCardDiscussionConfigFlag::None);
  s.CaptureRequests();
  POPUP_CardDiscussion::OpenPopup(101);
  POPUP_CardDiscussion* popup = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        return (popup = dynamic_cast<POPUP_CardDiscussion*>(
                    PopupManager::Instance()->CurrentPopup())) != nullptr;
      },
      60));
  h.Frames(3);
  s.Answer("C2G_CardDiscussion", G2C_CardDiscussionAck{});
  h.Frames(2);
  ASSERT_TRUE(popup->Board()->Pending());
  EXPECT_TRUE(CardScene::InputLocked());
  popup->Close();
  ASSERT_TRUE(h.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));
  EXPECT_FALSE(CardScene::InputLocked());
  EXPECT_EQ(Toast(), HttpPostManager::kCancelText);
  ::close(silent);
}

}  // namespace
