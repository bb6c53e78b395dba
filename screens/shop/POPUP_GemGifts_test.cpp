// The gem-gift friends: the downloading state, the answer's list, no friends or maintenance, and
// the friend a tapped row reports (also after the list recycled the row).
#include "screens/shop/POPUP_GemGifts.h"

#include <gtest/gtest.h>

#include "engine/ui/UIPanel.h"
#include "net/messages/SocialMessages.h"
#include "screens/shop/ShopScene_test.h"
#include "ui/UI_CardSmall.h"

namespace {

using shop_testing::ShopScene;

// The idn is part of both names, so a label such as "Nick 502" tells which friend a row shows.
CS_GemStoreFriends Friend(int64_t idn) {
  CS_GemStoreFriends entry;
  entry.friend_idn = idn;
  entry.friend_face_card_idn = 10001;
  entry.friend_name = "Name " + std::to_string(idn);
  entry.friend_nick_name = "Nick " + std::to_string(idn);
  return entry;
}

// SetUp leaves the popup open with its request unanswered, so each test picks the answer and sees
// the downloading state first. chosen_ grows only when the callback brings an idn; closed_ gets
// the button in either case.
class GemGiftsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    ASSERT_TRUE(POPUP_GemGifts::OpenPopup([this](int button, const ValueArray& params) {
      closed_.push_back(button);
      if (!params.empty()) {
        if (const auto* idn = params[0].As<int64_t>()) chosen_.push_back(*idn);
      }
    }));
    ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemGifts::kPopupName));
    popup_ = s_.scene.CurrentPopup<POPUP_GemGifts>();
    ASSERT_NE(popup_, nullptr);
  }
  void Answer(std::optional<std::vector<CS_GemStoreFriends>> friends, bool maintenance = false) {
    G2C_GemStoreFriendGetAck ack;
    ack.maintenance = maintenance;
    ack.maintenance_text = "POPUP_GemGifts_Maintenance";
    ack.friend_list = std::move(friends);
    s_.Answer("C2G_GemStoreFriendGet", ack);
    // Outlasts the one-second fades, so the tests can compare with the final alphas 0 and 1.
    h_.Frames(90);
  }

  engine::testing::Harness h_;
  ShopScene s_{h_};
  POPUP_GemGifts* popup_ = nullptr;
  std::vector<int> closed_;
  std::vector<int64_t> chosen_;
};

TEST_F(GemGiftsTest, DownloadsUnderTheLockThenShowsTheFriends) {
  // Read before the answer: one request is out, input is locked and only the icon shows.
  ASSERT_EQ(s_.Sent("C2G_GemStoreFriendGet").size(), 1u);
  EXPECT_TRUE(gacha_testing::GachaScene::InputLocked());
  EXPECT_EQ(popup_->m_DownloadingIcon->alpha(), 1.0f);
  EXPECT_EQ(popup_->ListPanel()->alpha(), 0.0f);
  Answer(std::vector<CS_GemStoreFriends>{Friend(501), Friend(502)});
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
  EXPECT_EQ(popup_->m_DownloadingIcon->alpha(), 0.0f) << "faded out";
  EXPECT_EQ(popup_->ListPanel()->alpha(), 1.0f) << "faded in";
  EXPECT_EQ(popup_->m_DontHaveFriends->alpha(), 0.0f);
  // Rows are numbered from 0, so Friend_1 is the second entry, 502.
  EXPECT_EQ(s_.Label("**/POPUP_GemGifts/**/Friend_1/NickName"), "Nick 502");
  auto* row = h_.Find<UI_GemGiftsFriend>("**/POPUP_GemGifts/**/Friend_1");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->m_RealFriendName->gameObject().activeSelf());
  ASSERT_NE(row->CardSmall(), nullptr) << "the face is a small card widget";
  EXPECT_EQ(&row->CardSmall()->transform().parent()->gameObject(), row->m_FriendFaceParent.get());
  ASSERT_TRUE(row->CardSmall()->m_Collider);
  EXPECT_FALSE(row->CardSmall()->m_Collider->enabled()) << "the row takes the tap, not the card";
}

// Friend_0 first shows 501 and then 777. A row that kept the idn of its first filling would report
// 501.
TEST_F(GemGiftsTest, ATappedRowReportsTheFriendItShowsAfterRecycling) {
  Answer(std::vector<CS_GemStoreFriends>{Friend(501), Friend(502)});
  // The list is refilled with other friends: the same rows now show them.
  std::vector<CS_GemStoreFriends> others{Friend(777), Friend(778)};
  Answer(others);
  s_.scene.TapClosing("**/POPUP_GemGifts/**/Friend_0");
  ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  EXPECT_EQ(chosen_, std::vector<int64_t>{777});
  // The button is -1 even for a choice; the chosen friend travels in the parameters alone.
  EXPECT_EQ(closed_, std::vector<int>{-1});
}

TEST_F(GemGiftsTest, NoFriendsShowsTheLabelAndMaintenanceOnlyItsText) {
  // No list at all must end like an empty one: the label shows and the panel has no rows.
  Answer(std::nullopt);
  EXPECT_EQ(popup_->m_DontHaveFriends->alpha(), 1.0f);
  EXPECT_EQ(popup_->m_FriendDragPanel->ItemMaxCount(), 0);
  popup_->Close();
  ASSERT_TRUE(s_.scene.RunUntilNoPopup());

  // Opened again for a second answer, this time without a callback, so closed_ and chosen_ are not
  // touched.
  ASSERT_TRUE(POPUP_GemGifts::OpenPopup(nullptr));
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemGifts::kPopupName));
  popup_ = s_.scene.CurrentPopup<POPUP_GemGifts>();
  // The answer carries a friend on purpose: maintenance must win, and the list must be neither
  // shown nor stored.
  Answer(std::vector<CS_GemStoreFriends>{Friend(501)}, true);
  EXPECT_EQ(s_.scene.Toast(), "POPUP_GemGifts_Maintenance");
  EXPECT_EQ(popup_->ListPanel()->alpha(), 0.0f) << "the list stays hidden";
  EXPECT_FALSE(popup_->FriendList().has_value());
}

}  // namespace
