/*
 * Checks the notice order on plain data and the board's selection in a running home scene. The
 * order cases call Sorted directly and compare notice numbers. The scene tests open the board
 * through OpenPopup, tap banners by their object path and read the selected number, the frames and
 * the large text.
 */
#include "screens/home/POPUP_UNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/CS_UNoticeTimeData.h"
#include "screens/home/HomeScene_test.h"
#include "ui/PopupBase.h"

namespace {

// The end is a day of January 2030; without a day the notice gets no time data at all. The texts
// carry the number, so notice 6 shows as "image 6".
CS_UNoticeImageData Notice(int idn, int order, std::optional<int> endDay,
                           eUNoticeSectionType section = eUNoticeSectionType::ImageOnly) {
  CS_UNoticeImageData notice;
  notice.notice_idn = idn;
  notice.banner_order = order;
  notice.section_type = section;
  notice.banner_text = "banner " + std::to_string(idn);
  notice.image_url = "image " + std::to_string(idn);
  if (endDay) {
    CS_UNoticeTimeData time;
    time.end_time = KVL::DateTime(2030, 1, *endDay);
    notice.time_data = time;
  }
  return notice;
}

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
    // The empty case leaves the list unset, so it covers the early return of Sorted for a missing
    // list.
    if (!c.notices.empty()) data.notice_image_list = c.notices;
    EXPECT_EQ(Order(data), c.order) << c.name;
  }
}

class POPUP_UNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s_.Start()); }
  // Runs the scene until the popup is there, then 30 frames more before handing it out. Another
  // kind of popup gives null.
  POPUP_UNotice* Open(const CS_UNoticeData& data) {
    POPUP_UNotice::OpenPopup(&data, nullptr);
    EXPECT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<POPUP_UNotice*>(popup) : nullptr;
  }

  // Must stay ahead of s_, which is built from it: members are initialised in the order of
  // declaration.
  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
};

TEST_F(POPUP_UNoticeTest, TheFirstBannerIsSelectedAndAClickOnAnotherImageNoticeMovesTheSelection) {
  CS_UNoticeData data;
  // Banner orders 2, 1 and 3 put the notices in the order 6, 5, 7, named 000, 001 and 002.
  data.notice_image_list = {Notice(5, 2, 3), Notice(6, 1, 3),
                            Notice(7, 3, 3, eUNoticeSectionType::None)};
  POPUP_UNotice* board = Open(data);
  ASSERT_NE(board, nullptr);
  const auto& banners = board->Banners();
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[0]->name(), "000_banner");
  EXPECT_EQ(banners[0]->IDN(), 6);
  EXPECT_EQ(board->SelectedIDN(), 6);
  EXPECT_TRUE(banners[0]->IsActiveFrame());
  EXPECT_EQ(board->m_ImageOnly->text(), "image 6");

  // This banner is notice 7, whose section type None makes the click return before any frame
  // changes.
  h_.Tap("**/POPUP_UNotice/Frame/Banners/002_banner");
  EXPECT_EQ(board->SelectedIDN(), 6) << "not an image notice: the selection stays";
  h_.Tap("**/POPUP_UNotice/Frame/Banners/001_banner");
  EXPECT_EQ(board->SelectedIDN(), 5);
  EXPECT_FALSE(banners[0]->IsActiveFrame());
  EXPECT_TRUE(banners[1]->IsActiveFrame());
  EXPECT_EQ(board->m_ImageOnly->text(), "image 5");
}

TEST_F(POPUP_UNoticeTest, WithoutNoticeDataNothingOpensAndTheCallbackRuns) {
  int button = -1;
  POPUP_UNotice::OpenPopup(nullptr, [&](int id, const ValueArray&) { button = id; });
  // Checked before a frame runs, since the callback is called inside OpenPopup.
  EXPECT_EQ(button, 0);
  // Gives a popup some frames in which it could appear before the check that there is none.
  h_.Frames(5);
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
}

}  // namespace
