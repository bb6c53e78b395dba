/*
 * Tests the notice board on two levels: the ordering as a plain function over hand-built notices,
 * and live boards opened through the shell scene. For the live tests the fixture registers the
 * template, boots the scene and fixes the server time before a board opens, then resets the player
 * data afterwards. Opening a board waits for the popup and lets some frames pass, so the checks
 * see a board that has begun.
 */
#include "screens/event/POPUP_UNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "engine/testing/Harness.h"
#include "net/messages/CS_UNoticeTimeData.h"
#include "player/PlayerDataBaseManager.h"
#include "ui/PopupBase.h"

namespace {

// Text and addresses derive from the number, so a check can tell which notice a widget shows.
// Without endDay the time data stays unset, which is what makes a notice windowless; otherwise it
// ends on that day of January 2030.
CS_UNoticeImageData Notice(int idn, int order, std::optional<int> endDay,
                           eUNoticeSectionType section = eUNoticeSectionType::ImageOnly) {
  CS_UNoticeImageData notice;
  notice.notice_idn = idn;
  notice.banner_order = order;
  notice.section_type = section;
  notice.banner_text = "banner " + std::to_string(idn);
  notice.banner_url = "https://cdn.example/unotice/banner_" + std::to_string(idn) + ".png";
  notice.image_url = "https://cdn.example/unotice/image_" + std::to_string(idn) + ".png";
  if (endDay) {
    CS_UNoticeTimeData time;
    time.end_time = KVL::DateTime(2030, 1, *endDay);
    notice.time_data = time;
  }
  return notice;
}

// The sort returns pointers to notices, so their numbers are copied out while the data is still
// alive.
std::vector<int> Order(const CS_UNoticeData& data) {
  std::vector<int> idns;
  for (const CS_UNoticeImageData* n : POPUP_UNotice::Sorted(data)) idns.push_back(n->notice_idn);
  return idns;
}

TEST(POPUP_UNoticeOrderTest, BannerOrderThenEndThenNumberAndNoWindowLast) {
  struct Case {
    const char* name;
    std::vector<CS_UNoticeImageData> notices;
    std::vector<int> order;
  };
  // Each pair is listed in the reverse of its expected order, so a sort that changed nothing would
  // fail. In the second case both have banner order 1, so day 5 beats day 9 and notice 2 leads.
  const Case cases[] = {
      {"by banner order", {Notice(1, 2, 5), Notice(2, 1, 9)}, {2, 1}},
      {"the same order: the one ending sooner first", {Notice(1, 1, 9), Notice(2, 1, 5)}, {2, 1}},
      {"without a window after those with one",
       {Notice(1, 1, std::nullopt), Notice(2, 1, 9)},
       {2, 1}},
      {"then by number", {Notice(7, 1, 5), Notice(3, 1, 5)}, {3, 7}},
      {"no list", {}, {}},
  };
  for (const Case& c : cases) {
    CS_UNoticeData data;
    // An empty case leaves the optional list unset instead of storing an empty one.
    if (!c.notices.empty()) data.notice_image_list = c.notices;
    EXPECT_EQ(Order(data), c.order) << c.name;
  }
}

class POPUP_UNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPOPUP_UNoticeTemplate();
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    // Noon on January 1 lies before the ends used below, such as January 3, so those windows are
    // still running.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2030, 1, 1, 12, 0, 0));
  }
  void TearDown() override { PlayerDataBaseManager::Reset(); }
  POPUP_UNotice* Current() const {
    PopupBase* popup = s_.objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<POPUP_UNotice*>(popup) : nullptr;
  }
  POPUP_UNotice* Open(const CS_UNoticeData& data) {
    POPUP_UNotice::OpenPopup(&data, [this](int id, const ValueArray&) { closed_ = id; });
    // A non-fatal check, since a fatal one needs a function returning void. Callers test the
    // returned pointer for null themselves.
    EXPECT_TRUE(s_.RunUntilPopup());
    h_.Frames(30);
    return Current();
  }

  // Must stay declared before s_, which is constructed from it.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  // Starts at -2, a value apart from the -1 of a plain close and the 0 of missing data.
  int closed_ = -2;
};

TEST_F(POPUP_UNoticeTest, EventBannersListTheNoticesAndTheFirstImageNoticeShowsInThePicturePanel) {
  CS_UNoticeData data;
  // Banner orders 2, 1 and 3 put the notices as 6, 5, 7. Only notice 6 gets an open address, and
  // notice 7 is the one that is not an image notice.
  data.notice_image_list = {Notice(5, 2, 3), Notice(6, 1, 3),
                            Notice(7, 3, 3, eUNoticeSectionType::None)};
  (*data.notice_image_list)[1].open_url = "[game]PAGE_Shop";
  POPUP_UNotice* board = Open(data);
  ASSERT_NE(board, nullptr);
  const auto& banners = board->Banners();
  ASSERT_EQ(banners.size(), 3u);
  std::vector<int> idns;
  for (const auto& banner : banners) idns.push_back(banner->IDN());
  EXPECT_EQ(idns, (std::vector<int>{6, 5, 7}));
  // The object name carries the position on the board, not the notice number. The taps below rely
  // on this: 002_banner is notice 7 and 001_banner is notice 5.
  EXPECT_EQ(banners[0]->name(), "000_banner");
  EXPECT_EQ(banners[0]->kind(), UIUEventBannerItem::Kind::Notice);
  EXPECT_EQ(banners[0]->m_BannerText->text(), "banner 6");
  EXPECT_EQ(banners[0]->m_Block->alpha(), 0.0f);
  // Each banner's picture is asked for under the notice's own tag, one after the other.
  ASSERT_TRUE(
      h_.RunUntil([&] { return !board->IsBannerLoading(); }, 300, "the banners are loaded"));
  // Read only once loading has ended, because a later banner may not have its tag before its turn
  // comes.
  for (const auto& banner : banners) {
    EXPECT_EQ(banner->m_BannerImage->ImageTag(), "UNotice_BANNER_" + std::to_string(banner->IDN()));
  }

  EXPECT_EQ(board->SelectedIDN(), 6);
  EXPECT_TRUE(banners[0]->IsActiveFrame());
  EXPECT_TRUE(board->m_ImageOnly->IsShow());
  EXPECT_EQ(board->m_ImageOnly->m_ImageLoader->ImageTag(), "UNotice_IMAGE_6");
  EXPECT_TRUE(board->m_ImageOnly->m_JumpButton->activeSelf());
  EXPECT_NE(board->m_ImageOnly->m_JumpButtonText->text().find("PAGE_UEvent_GotoBtn"),
            std::string::npos);
  EXPECT_EQ(board->m_ImageOnly->m_RemainTimeFrame->alpha(), 1.0f);
  EXPECT_NE(board->m_ImageOnly->m_RemainTimeText->text().find("PAGE_UEvent_ExpireTime"),
            std::string::npos);

  h_.Tap("**/POPUP_UNotice/Frame/Banners/Grid/002_banner");
  EXPECT_EQ(board->SelectedIDN(), 6) << "not an image notice: the selection stays";
  h_.Tap("**/POPUP_UNotice/Frame/Banners/Grid/001_banner");
  EXPECT_EQ(board->SelectedIDN(), 5);
  EXPECT_FALSE(banners[0]->IsActiveFrame());
  EXPECT_TRUE(banners[1]->IsActiveFrame());
  EXPECT_EQ(board->m_ImageOnly->m_ImageLoader->ImageTag(), "UNotice_IMAGE_5");
  EXPECT_FALSE(board->m_ImageOnly->m_JumpButton->activeSelf()) << "no open address: no jump button";

  board->Close();
  // Closing takes some frames; the callback and the current popup are read after them.
  h_.Frames(30);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(closed_, -1);
}

TEST_F(POPUP_UNoticeTest, ABoardWithoutImageNoticesOpensWithNothingSelected) {
  CS_UNoticeData data;
  POPUP_UNotice* board = Open(data);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->Banners().empty());
  // The selection keeps its initial -1 when there is no banner to select.
  EXPECT_EQ(board->SelectedIDN(), -1);
  EXPECT_FALSE(board->m_ImageOnly->IsShow());
}

TEST_F(POPUP_UNoticeTest, WithoutNoticeDataNothingOpensAndTheCallbackRuns) {
  int button = -1;
  POPUP_UNotice::OpenPopup(nullptr, [&](int id, const ValueArray&) { button = id; });
  // Checked before any frame runs, which proves the callback is called inside OpenPopup. The
  // frames after it show that no popup was queued either.
  EXPECT_EQ(button, 0);
  h_.Frames(5);
  EXPECT_EQ(Current(), nullptr);
}

}  // namespace
