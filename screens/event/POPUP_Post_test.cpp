/*
 * Checks the mailbox popup from the outside: taps and handler calls go in, and the requests, rows,
 * marks, sounds and toasts that result are compared. A test opens the popup, fills PlayerPostData
 * by hand and then answers the popup's fetch. That order matters, because the answer carries no
 * posts here and the popup redraws from the model. Cases that share one test also share the
 * fixture, so Reset runs between them to close the mailbox and forget the earlier posts and
 * requests.
 */
#include "screens/event/POPUP_Post.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "engine/assets/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/PlayerPostData.h"
#include "player/PlayerRequestLog_test.h"
#include "player/SaveData.h"
#include "ui/SoundPort.h"
#include "ui/UIDisable.h"

namespace {

using C = ePOST_CATEGORY_TYPE;
using R = eREWARD_TYPE;

// Notes the name of each sound played in a list the fixture owns. SoundPort::Install takes over
// the recorder itself, so the list stays outside it, where a test can still read it.
class RecordingSound : public SoundPort {
 public:
  explicit RecordingSound(std::vector<std::string>& sounds) : sounds_(sounds) {}
  void PlayOneShot(std::string_view sound) override { sounds_.emplace_back(sound); }

 private:
  std::vector<std::string>& sounds_;
};

// One post in short form. Hold fills in the rest: idx 7 gets the title "T7" and a reward count of
// 5.
struct Mail {
  int64_t idx;
  R reward;
  double expireSeconds;  // from now
  // Sets the send time, which decides between posts of equal expiry. Hold doesn't use it for a
  // notice.
  int sentMinutesAgo = 0;
  bool notice = false;
};

class PostTest : public ::testing::Test, public player_testing::RequestLog<C2G_PostTake> {
 protected:
  void SetUp() override {
    // The template has to be registered before a test opens the popup, and the models set up
    // before Hold writes to them.
    RegisterPOPUP_PostTemplate();
    SoundPort::Install(std::make_unique<RecordingSound>(sounds_));
    ASSERT_TRUE(shell_.InitGame());
    ASSERT_TRUE(shell_.Boot());
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    live_ = std::make_unique<shell_testing::LiveGame>();
    CaptureRequests();
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 1, 12, 0, 0));
  }
  void TearDown() override {
    // The capture hook, ports, models and save data are static and would carry over into the next
    // test. The sound port must go too, as its recorder refers to sounds_, which dies with the
    // fixture.
    PlayerNetwork::Capture = nullptr;
    live_.reset();
    PlayerPorts::Reset();
    SoundPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }

  // The mailbox closed, the model emptied and the requests forgotten, for the next case.
  void Reset() {
    // The popup object may still be found after it has closed, so it must be active as well. The
    // frames give Close time to finish before the model is emptied.
    if (POPUP_Post* open = h_.Find<POPUP_Post>("**/POPUP_Post");
        open != nullptr && open->gameObject().activeInHierarchy()) {
      open->Close();
      h_.Frames(30);
    }
    Hold({});
    // Open expects exactly one fetch, so the requests of the case before must be gone.
    requests.clear();
  }
  // The model as the dispatch leaves it after a fetch.
  static void Hold(const std::vector<Mail>& mails) {
    std::vector<CS_PostData> posts;
    std::vector<CS_NoticePostData> notices;
    // Read once, so that equal expireSeconds give equal expiry times. The tie between posts 2 and
    // 3 in the sorting test depends on it.
    const KVL::DateTime now = TolvTime::REAL_TIME();
    for (const Mail& m : mails) {
      CS_PostBaseData base;
      base.post_idx = m.idx;
      base.title = "T" + std::to_string(m.idx);
      base.expire_time = now.AddSeconds(m.expireSeconds);
      base.reward.reward_type = m.reward;
      base.reward.reward_count = 5;
      if (m.notice) {
        base.post_type = ePOST_TYPE::Notice;
        CS_NoticePostData notice;
        // Copies just the shared base fields. Notices travel in a list of their own, and no sender
        // or send time is set for them.
        static_cast<CS_PostBaseData&>(notice) = base;
        notices.push_back(notice);
        continue;
      }
      base.post_type = ePOST_TYPE::Post;
      CS_PostData post;
      static_cast<CS_PostBaseData&>(post) = base;
      post.send_user_type = ePOST_SENDER_TYPE::InGame;
      post.sender_nickname = "N" + std::to_string(m.idx);
      post.send_time = now.AddMinutes(-m.sentMinutesAgo);
      posts.push_back(post);
    }
    PlayerPostData::Instance().UpdatePost(posts, now, false, notices);
  }
  // Opens the mailbox and answers its fetch with the posts held.
  void Open(const std::vector<Mail>& mails) {
    POPUP_Post::OpenPopup();
    ASSERT_TRUE(shell_.RunUntilPopup());
    h_.Frames(3);
    ASSERT_EQ(Sent("C2G_PostInfoGet").size(), 1u);
    // Filled before the answer, in the order the dispatch keeps: by the time the popup hears the
    // ack, the model must already hold the posts.
    Hold(mails);
    Answer("C2G_PostInfoGet", G2C_PostInfoGetAck{});
    h_.Frames(2);
  }
  POPUP_Post& popup() { return *h_.Find<POPUP_Post>("**/POPUP_Post"); }
  std::optional<C> Tab() {
    const UIPostTabButton* tab = popup().CurrentTab();
    return tab ? std::optional<C>(tab->PostCategory()) : std::nullopt;
  }
  std::vector<int64_t> Shown() {
    std::vector<int64_t> ids;
    for (const CS_PostData& post : popup().ShownPosts()) ids.push_back(post.post_idx);
    return ids;
  }
  float NoPostsAlpha() { return popup().m_NoPostsErrorText->alpha(); }
  bool TakeAllGrey() { return popup().m_TakeAllPostButton->IsDisabled(); }
  std::string Toast() {
    // No alarm gives an empty string, which is how the Success case checks that no toast came up.
    Alarm* alarm = shell_.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // The shown row of the post.
  UIPostContent* Row(int64_t idx) {
    std::vector<UIPostContent*> rows;
    h_.Find("**/POPUP_Post")->GetComponentsInChildren(rows, false);
    for (UIPostContent* row : rows) {
      // A row that holds no post returns null from Post(), so that is tested before the idx.
      if (row->Post() != nullptr && row->Post()->post_idx == idx) return row;
    }
    return nullptr;
  }

  // The row's take button, through the hit-test.
  void TapTake(int64_t idx) {
    UIPostContent* row = Row(idx);
    ASSERT_NE(row, nullptr);
    engine::Transform* button = row->transform().Find("Btn_Take");
    ASSERT_NE(button, nullptr);
    engine::Vector2 point;
    std::string why;
    // Tapping the button's place on the screen, rather than calling OnClickedTake, also checks
    // that the button can be reached and is wired to the row.
    ASSERT_TRUE(UIPath::ScreenPointOf(button->gameObject(), point, &why)) << why;
    h_.TapAt(point);
  }

  // shell_ is built from h_, so h_ has to be declared first.
  engine::testing::Harness h_;
  shell_testing::ShellScene shell_{h_};
  std::unique_ptr<shell_testing::LiveGame> live_;
  std::vector<std::string> sounds_;
};

// The choice follows the order of the tabs, not of the posts: with CardIDN (Gift) first in the
// model and Gold second, Money still opens. A post with reward None doesn't count, so alone it
// leaves BP open and empty, just as an empty mailbox does.
TEST_F(PostTest, OpeningSelectsTheFirstCategoryHoldingAPost) {
  const struct {
    const char* name;
    std::vector<Mail> mails;
    std::optional<C> tab;
    bool empty;
  } cases[] = {
      {"no post: BP, empty", {}, C::BP, true},
      {"only special", {{1, R::SweepTicket, 600}}, C::Special, false},
      {"money before gift", {{1, R::CardIDN, 600}, {2, R::Gold, 600}}, C::Money, false},
      {"only rewardless posts: BP, empty", {{1, R::None, 600}}, C::BP, true},
      {"a rewardless post beside gold: money",
       {{1, R::None, 600}, {2, R::Gold, 600}},
       C::Money,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Open(c.mails);
    EXPECT_EQ(Tab(), c.tab);
    EXPECT_EQ(Shown().empty(), c.empty);
    if (c.tab) {
      // The empty text and the grey button go together in these cases: alpha 1 and disabled with
      // no row, alpha 0 and enabled with one.
      EXPECT_EQ(NoPostsAlpha(), c.empty ? 1.0f : 0.0f);
      EXPECT_EQ(TakeAllGrey(), c.empty);
    }
    EXPECT_EQ(popup().m_DownloadingIcon->alpha(), 0.0f);
  }
}

// Posts 2 and 3 both expire in 600 seconds; 3 was sent 5 minutes ago and 2 was sent 30 minutes
// ago, so 3 leads. Post 1 follows with 900, and notice 4 comes last although its 60 is the
// shortest. Post 5 makes BP the opening tab, so that the tap on Money is a real change.
TEST_F(PostTest, PostsShowByExpiryThenNewestAndNoticesFollowWithTheSystemSender) {
  Open({{1, R::Gold, 900, 0},
        {2, R::Gem, 600, 30},
        {3, R::Gem, 600, 5},
        {4, R::Gold, 60, 0, true},
        {5, R::BP, 100}});
  EXPECT_EQ(Tab(), C::BP);
  h_.Tap("**/POPUP_Post/Frame/Tabs/Tab1");
  h_.Frames(2);
  EXPECT_EQ(Tab(), C::Money);
  EXPECT_EQ(sounds_.back(), "UI_Button_A");
  EXPECT_EQ(Shown(), (std::vector<int64_t>{3, 2, 1, 4}));
  ASSERT_NE(Row(3), nullptr);
  EXPECT_EQ(Row(3)->m_SenderName->text(), "N3");
  ASSERT_NE(Row(4), nullptr);
  EXPECT_EQ(Row(4)->m_SenderName->text(), "POST_TEXT_SenderGMNoa");
  EXPECT_EQ(Row(4)->m_SenderImage->m_DefaultImageResourcePath, UIPostContent::kSystemImage);

  // The selected tab again changes nothing.
  h_.Tap("**/POPUP_Post/Frame/Tabs/Tab1");
  EXPECT_EQ(Shown(), (std::vector<int64_t>{3, 2, 1, 4}));
}

// Nothing is answered after the opening, so the popup has to notice by its own check that post 1
// has run out.
TEST_F(PostTest, APostLeavesTheListWithinASecondOfItsExpiry) {
  Open({{1, R::Gold, 0.5}, {2, R::Gold, 600}});
  EXPECT_EQ(Shown(), (std::vector<int64_t>{1, 2}));
  ASSERT_TRUE(h_.RunUntil([&] { return Shown() == std::vector<int64_t>{2}; }, 120,
                          "the expired post leaves"));
  // The model is asked too, as the post must be gone there and not just from the rows.
  EXPECT_FALSE(PlayerPostData::Instance().HasExistExpirePosts(C::Money));
}

TEST_F(PostTest, TakeAllSendsTheTabAndGiftNeverTakesAllAtOnce) {
  Open({{1, R::CardIDN, 600}});
  EXPECT_EQ(Tab(), C::Gift);
  EXPECT_TRUE(TakeAllGrey());
  // Called directly, past the grey button, to show that the handler refuses by itself with a toast
  // and no request.
  popup().OnClickedAllTake();
  EXPECT_EQ(Toast(), "POPUP_Post_TakeCannotAll");
  EXPECT_TRUE(Sent("C2G_PostTake").empty());

  // Post 2 gives BP something to take, while the Gift post stays in the model beside it.
  Hold({{1, R::CardIDN, 600}, {2, R::BP, 600}});
  h_.Tap("**/POPUP_Post/Frame/Tabs/Tab0");
  h_.Frames(1);
  EXPECT_FALSE(TakeAllGrey());
  h_.Tap("**/POPUP_Post/Frame/Btn_AllTake");
  ASSERT_EQ(Sent("C2G_PostTake").size(), 1u);
  const auto& asked = Sent("C2G_PostTake")[0]->As<C2G_PostTake>();
  EXPECT_TRUE(asked.is_all);
  EXPECT_EQ(asked.category, C::BP);
  // For a whole tab the category alone selects the posts; type None and idx 0 name no single one.
  EXPECT_EQ(asked.post_type, ePOST_TYPE::None);
  EXPECT_EQ(asked.post_idx, 0);
}

TEST_F(PostTest, ATakeSendsThePostAndItsAnswerRefreshesFromTheModelWithItsToast) {
  const struct {
    ePostTakeResult result;
    const char* toast;
    bool removed;  // what the dispatch did to the model before the popup's listener
  } cases[] = {{ePostTakeResult::Success, "", true},
               {ePostTakeResult::Expired, "POPUP_Post_TakeExpired", true},
               {ePostTakeResult::CannotTakeAll, "POPUP_Post_TakeCannotAll", false},
               {ePostTakeResult::InvalidReward, "POPUP_Post_TakeInvalid", false},
               {ePostTakeResult::WaitingLoad, "POPUP_Post_TakeWaitingLoad", false}};
  // Each result meets a fresh mailbox. Post 7 expires before 8, so the rows read {7, 8} until the
  // model drops 7.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    Reset();
    Open({{7, R::Gold, 600}, {8, R::Gold, 900}});
    ASSERT_NE(Row(7), nullptr);
    TapTake(7);
    ASSERT_EQ(Sent("C2G_PostTake").size(), 1u);
    const auto& asked = Sent("C2G_PostTake")[0]->As<C2G_PostTake>();
    EXPECT_FALSE(asked.is_all);
    EXPECT_EQ(asked.post_type, ePOST_TYPE::Post);
    EXPECT_EQ(asked.post_idx, 7);
    EXPECT_EQ(asked.category, C::Money);
    EXPECT_EQ(sounds_.back(), "UI_Button_B");
    // Plays the dispatch's part before the popup hears the answer. The popup takes no row away on
    // its own, so the results marked false must still show both posts.
    if (c.removed) PlayerPostData::Instance().RemovePost(7, PlayerPostData::kPostList);
    G2C_PostTakeAck ack;
    ack.result = c.result;
    ack.post_idx = 7;
    ack.post_type = ePOST_TYPE::Post;
    Answer("C2G_PostTake", ack);
    h_.Frames(1);
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(Shown(), (c.removed ? std::vector<int64_t>{8} : std::vector<int64_t>{7, 8}));
    // A refused take must give input back just as a successful one does, or the mailbox would stay
    // locked.
    EXPECT_TRUE(popup().HasInteraction());
  }
}

TEST_F(PostTest, AFriendsPictureIsFetchedOnlyFromTheWeb) {
  const struct {
    const char* url;
    bool fetched;
  } cases[] = {{"https://cdn.example/face.png", true},
               {"http://cdn.example/face.png", true},
               {"file:///etc/passwd", false},
               {"ftp://cdn.example/face.png", false},
               {"../../save/profile.png", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Reset();
    POPUP_Post::OpenPopup();
    ASSERT_TRUE(shell_.RunUntilPopup());
    h_.Frames(3);
    // Written out in full because Mail has no way to set a friend as sender or a picture url.
    CS_PostData post;
    post.post_type = ePOST_TYPE::Post;
    post.post_idx = 9;
    post.title = "T9";
    post.expire_time = TolvTime::REAL_TIME().AddHours(1);
    post.reward.reward_type = R::BP;
    post.reward.reward_count = 5;
    post.send_user_type = ePOST_SENDER_TYPE::Friend;
    post.sender_nickname = "Rowan";
    post.sender_profile_url = c.url;
    PlayerPostData::Instance().UpdatePost(std::vector<CS_PostData>{post}, TolvTime::REAL_TIME(),
                                          false, std::nullopt);
    Answer("C2G_PostInfoGet", G2C_PostInfoGetAck{});
    h_.Frames(2);
    ASSERT_NE(Row(9), nullptr);
    // The tag equals the url when the loader was asked for it. For the file, ftp and relative
    // addresses it must differ, while the default picture is the user one in all five cases.
    EXPECT_EQ(Row(9)->m_SenderImage->ImageTag() == c.url, c.fetched);
    EXPECT_EQ(Row(9)->m_SenderImage->m_DefaultImageResourcePath, UIPostContent::kUserImage);
  }
}

TEST_F(PostTest, ASenderWithoutItsOwnPictureShowsTheDefaultPictureOfItsKind) {
  // The root is static, so it is kept here and put back at the end for other tests. The content
  // folder is needed because this test looks at the loaded texture and not just at its path.
  const std::filesystem::path before = engine::Resources::root();
  engine::Resources::SetRoot(std::filesystem::path(QVR_SOURCE_DIR) / "content");
  const struct {
    ePOST_SENDER_TYPE sender;
    const char* picture;
  } cases[] = {{ePOST_SENDER_TYPE::InGame, "Images/post_profile_system"},
               {ePOST_SENDER_TYPE::SupporterReward, "Images/user_profile_default"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    Reset();
    POPUP_Post::OpenPopup();
    ASSERT_TRUE(shell_.RunUntilPopup());
    h_.Frames(3);
    CS_PostData post;
    post.post_type = ePOST_TYPE::Post;
    post.post_idx = 9;
    post.title = "T9";
    post.expire_time = TolvTime::REAL_TIME().AddHours(1);
    post.reward.reward_type = R::BP;
    post.reward.reward_count = 5;
    // No profile url is set, which leaves the default picture as the one to show.
    post.send_user_type = c.sender;
    PlayerPostData::Instance().UpdatePost(std::vector<CS_PostData>{post}, TolvTime::REAL_TIME(),
                                          false, std::nullopt);
    Answer("C2G_PostInfoGet", G2C_PostInfoGetAck{});
    h_.Frames(2);
    ASSERT_NE(Row(9), nullptr);
    const engine::Transform* fallback = Row(9)->m_SenderImage->transform().Find("Default");
    ASSERT_NE(fallback, nullptr);
    const auto* texture = fallback->gameObject().GetComponent<UITexture>();
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->mainTexture(), nullptr) << "the default picture is in the content pack";
    EXPECT_EQ(texture->mainTexture()->name(), c.picture);
    EXPECT_GT(texture->alpha(), 0.0f);
  }
  engine::Resources::SetRoot(before);
}

TEST_F(PostTest, TheMarksFollowTheModel) {
  Open({{1, R::Gold, 600}});
  std::vector<UIPostTabAlarm*> marks;
  // Inactive children are included, so that all five tabs' marks are counted whatever their state.
  h_.Find("**/POPUP_Post")->GetComponentsInChildren(marks, true);
  ASSERT_EQ(marks.size(), 5u);
  h_.Frames(2);
  for (UIPostTabAlarm* mark : marks) {
    SCOPED_TRACE(static_cast<int>(mark->PostCategory()));
    // Gold belongs to Money, so that mark alone is lit.
    EXPECT_EQ(mark->m_Icon->alpha(), mark->PostCategory() == C::Money ? 1.0f : 0.0f);
  }
}

}  // namespace
