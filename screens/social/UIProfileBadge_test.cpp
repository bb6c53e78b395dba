/*
 * Drives the profile popup's badge board, its editor list and the badge information panel with
 * simulated taps and drags, then compares what they show with the expected badges. The fixture
 * starts a scene; Open gives it the account's badges and taps the edit button, so tests built on
 * Open run with the editor showing. Tapping an editor row changes the board's working list, which
 * the helpers search by badge id. After a tap some frames are run before anything is read. The
 * sort test needs no scene and calls the static Sort on plain vectors.
 */
#include "screens/social/UIProfileBadge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIPath.h"
#include "screens/social/ProfileScene_test.h"

namespace {

using social_testing::Badge;
using social_testing::ProfileScene;
using Order = UIPopupProfileBadgeEdit::eListOrderBy;

// The path must match the popup's object names letter for letter, "Infomation" included.
constexpr const char* kRoot = "**/POPUP_Profile/Frame/Infomation/Root/";

std::vector<int32_t> Ids(const std::vector<CS_ProfileBadgeData>& badges) {
  std::vector<int32_t> ids;
  for (const CS_ProfileBadgeData& badge : badges) ids.push_back(badge.badge_idn);
  return ids;
}

// Descending is not simply ascending read backwards. 201 and 202 share day 3 and keep their input
// order both ways under CreatedTime, while under Use the off-board pair 201 (day 3) and 103 (day
// 9) does swap, because their created days differ.
TEST(BadgeEditorOrderTest, EachOrderSortsStablyBothWays) {
  // idn, page, depth, created day; 201 and 202 are season badges.
  const std::vector<CS_ProfileBadgeData> badges = {
      Badge(101, 1, 2, 0, 0, 5), Badge(201, 0, 0, 0, 0, 3), Badge(102, 2, 2, 0, 0, 4),
      Badge(202, 1, 0, 0, 0, 3), Badge(103, 0, 0, 0, 0, 9)};
  struct Case {
    Order order;
    bool ascending;
    std::vector<int32_t> expected;
  } cases[] = {
      {Order::CreatedTime, true, {201, 202, 102, 101, 103}},
      {Order::CreatedTime, false, {103, 101, 102, 201, 202}},
      {Order::Use, true, {201, 103, 202, 101, 102}},
      {Order::Use, false, {102, 101, 202, 103, 201}},
      {Order::Type, true, {102, 101, 103, 201, 202}},
      {Order::Type, false, {201, 202, 103, 101, 102}},
  };
  for (const Case& c : cases) {
    // Sort works in place, so each case starts from a fresh copy; otherwise the order of ties
    // would depend on the case before.
    std::vector<CS_ProfileBadgeData> sorted = badges;
    UIPopupProfileBadgeEdit::Sort(sorted, c.order, c.ascending);
    EXPECT_EQ(Ids(sorted), c.expected)
        << static_cast<int>(c.order) << (c.ascending ? " ascending" : " descending");
  }
}

class BadgeBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s_.Begin()); }
  // ASSERT leaves only the function it stands in and needs that function to return void, so this
  // helper reports through the test framework and not through a result.
  void Open(std::vector<CS_ProfileBadgeData> badges) {
    ASSERT_TRUE(s_.OpenProfile(ProfileScene::Own(std::move(badges))));
    h_.Tap(std::string(kRoot) + "Mine/EditOff/Btn_Edit");
    h_.Frames(2);
    ASSERT_TRUE(edit().IsShow());
  }
  UIProfileInfomationBadge& board() { return *s_.Info().m_infomationBadge; }
  UIPopupProfileBadgeEdit& edit() { return *s_.Info().m_BadgeEdit; }
  const CS_ProfileBadgeData& Working(int32_t idn) {
    for (const CS_ProfileBadgeData& badge : board().Working()) {
      if (badge.badge_idn == idn) return badge;
    }
    static CS_ProfileBadgeData none;
    ADD_FAILURE() << idn << " is not on the working list";
    return none;
  }
  // Taps the editor row of the badge.
  void TapRow(int32_t idn) {
    for (DP2ListItemBase* row : edit().m_scrollView->GetList()) {
      auto* content = row->ItemComponent<UIProfileBadgeEditInfo>();
      // Rows without badge content are passed over, and a badge without a row fails the test
      // instead of tapping nothing.
      if (content != nullptr && content->BadgeIdn() == idn) {
        s_.TapObject(&content->gameObject());
        h_.Frames(2);
        return;
      }
    }
    ADD_FAILURE() << "no editor row for " << idn;
  }
  // The board's shown items: badge and whether its remove button shows.
  UIProfileInfomationBadgeInfo* Item(int32_t idn) {
    for (const engine::Ref<UIProfileInfomationBadgeInfo>& item : board().Items()) {
      if (item && item->Badge() != nullptr && item->Badge()->badge_idn == idn) return item.get();
    }
    return nullptr;
  }
  // Counts an item only when its root is fully opaque, and keeps the board's item order. Item
  // above ignores alpha, so it can also return an item that is not showing.
  std::vector<int32_t> Shown() {
    std::vector<int32_t> ids;
    for (const engine::Ref<UIProfileInfomationBadgeInfo>& item : board().Items()) {
      if (item && item->Badge() != nullptr && item->m_root->alpha() == 1.0f)
        ids.push_back(item->Badge()->badge_idn);
    }
    return ids;
  }
  // A missing badge gives (-1, -1, -1). The expected places in these tests have z = 0, so that
  // value can't be mistaken for one of them.
  engine::Vector3 At(int32_t idn) {
    UIProfileInfomationBadgeInfo* item = Item(idn);
    return item != nullptr ? item->transform().localPosition() : engine::Vector3(-1, -1, -1);
  }

  // The scene is built from the harness, and members are constructed in the order they are
  // declared, so the harness has to stay first.
  engine::testing::Harness h_;
  ProfileScene s_{h_};
};

TEST_F(BadgeBoardTest, OnlyTheAccountsPagesHaveTabs) {
  Open({});
  const auto& tabs = board().m_tabManager->m_TabButtons;
  ASSERT_EQ(tabs.size(), 5u);
  // Five tab buttons exist, but only indexes 0 to 2 are active.
  for (size_t i = 0; i < tabs.size(); ++i)
    EXPECT_EQ(tabs[i]->gameObject().activeSelf(), i < 3) << i;
  EXPECT_EQ(board().m_lblNone->alpha(), 1.0f);
}

TEST_F(BadgeBoardTest, SelectingPlacesOrFindsABadgeRemovingAndClearingFreeIt) {
  Open({Badge(101, 1, 0, 10, 10), Badge(102, 2, 1, 20, 20), Badge(103, 0, 0, 30, 30),
        Badge(104, 0, 0)});
  // The board opens on page 1, which holds 101 alone; 103 and 104 have page 0, meaning off the
  // board.
  EXPECT_EQ(Shown(), (std::vector<int32_t>{101}));
  EXPECT_EQ(board().m_lblNone->alpha(), 0.0f);

  // A badge on another page brings that page, on top of the stack.
  TapRow(102);
  EXPECT_EQ(board().SelectPage(), 2);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{102}));
  // Selecting raised the stored depth from 1 to 4, above the other badges.
  EXPECT_EQ(Working(102).attach_depth, 4);
  EXPECT_TRUE(Item(102)->m_removeBtn->activeSelf());

  // A badge off the board lands on the current page at its stored place, above the others.
  TapRow(103);
  EXPECT_EQ(Working(103).attach_page, 2);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{102, 103}));
  EXPECT_EQ(At(103), engine::Vector3(30, 30, 0));
  EXPECT_EQ(Item(103)->m_badge->m_sprBadge->depth(), 2);
  // The remove button belongs to the selected badge, so it leaves 102 once 103 is selected.
  EXPECT_FALSE(Item(102)->m_removeBtn->activeSelf());

  // Removing frees it and forgets its place; put back, it sits at (0, 0).
  s_.TapObject(Item(103)->m_removeBtn.get());
  h_.Frames(2);
  EXPECT_EQ(Working(103).attach_page, 0);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{102}));
  TapRow(103);
  EXPECT_EQ(At(103), engine::Vector3(0, 0, 0));

  // Clearing the page frees its badges but keeps their places.
  h_.Tap(std::string(kRoot) + "Mine/EditOn/Btn_Reset");
  // Clearing asks first, so nothing is freed until the popup's Btn1 is tapped.
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(10);
  s_.TapClosing("**/POPUP_Message/Frame/Buttons2/Btn1");
  h_.Frames(30);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(board().m_lblNone->alpha(), 1.0f);
  EXPECT_EQ(Working(102).attach_page, 0);
  // Here clearing differs from removing: 102 goes to page 0 but keeps x = 20, whereas 103 lost its
  // (30, 30) when it was removed.
  EXPECT_EQ(Working(102).badge_position_x, 20.0f);
  EXPECT_EQ(Working(101).attach_page, 1) << "other pages stay";
}

TEST_F(BadgeBoardTest, OnlyTheSelectedBadgeDragsAndItStaysInsideTheBoard) {
  Open({Badge(101, 1, 0, 10, 10), Badge(102, 1, 1, -100, 0)});
  engine::Vector2 from;
  std::string why;
  ASSERT_TRUE(UIPath::ScreenPointOf(Item(102)->gameObject(), from, &why)) << why;
  // The drag is 150 to the right, well past any small movement, so an unchanged place shows that
  // selection is what allows dragging.
  h_.Drag(from, {from.x + 150, from.y}, 5);
  EXPECT_EQ(At(102), engine::Vector3(-100, 0, 0)) << "not selected: it stays";

  TapRow(102);
  ASSERT_TRUE(UIPath::ScreenPointOf(Item(102)->gameObject(), from, &why)) << why;
  // Far to the right and up: the box stops at the view's edges (320 - 45, 180 - 45).
  h_.Drag(from, {from.x + 400, from.y + 400}, 8);
  EXPECT_EQ(At(102), engine::Vector3(275, 135, 0));
  // The working list takes the place when the badge is dropped on the board, so it equals the
  // clamped position on screen.
  EXPECT_EQ(Working(102).badge_position_x, 275.0f) << "released over the board";
  EXPECT_EQ(Working(102).badge_position_y, 135.0f);
  EXPECT_EQ(UIProfileInfomationBadgeInfo::DragAndDropContent(), nullptr);

  // Released off every surface: the place is not stored.
  ASSERT_TRUE(UIPath::ScreenPointOf(Item(102)->gameObject(), from, &why)) << why;
  // The drop point is 5000 below, so the working list must keep the 275 and 135 stored by the drag
  // before.
  h_.Drag(from, {from.x - 200, from.y - 5000}, 8);
  EXPECT_EQ(Working(102).badge_position_x, 275.0f);
  EXPECT_EQ(Working(102).badge_position_y, 135.0f);
}

TEST_F(BadgeBoardTest, SaveSendsEveryBadgeWithTheStackRenumberedAcrossPages) {
  Open({Badge(101, 1, 7, 5, 5), Badge(102, 2, 3), Badge(103, 0, 0, 8, 8), Badge(104, 1, 5)});
  const std::vector<CS_ProfileBadgeData> saved = board().SaveBadge();
  ASSERT_EQ(Ids(saved), (std::vector<int32_t>{101, 102, 103, 104}));
  // The badges on the board have depths 3 (102), 5 (104) and 7 (101), which become 0, 1 and 2 in
  // one sequence over both pages. 103 is off the board and stays at 0. The list itself keeps its
  // order.
  struct Expect {
    int32_t page;
    int32_t depth;
  } expected[] = {{1, 2}, {2, 0}, {0, 0}, {1, 1}};
  for (size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(saved[i].attach_page, expected[i].page) << saved[i].badge_idn;
    EXPECT_EQ(saved[i].attach_depth, expected[i].depth) << saved[i].badge_idn;
  }
  EXPECT_EQ(saved[2].badge_position_x, 8.0f);
}

TEST_F(BadgeBoardTest, TheEditorFiltersByTypeAndFlipsItsDirection) {
  social_testing::AddTexts({{"POPUP_Profile_FilterBySeason", "Season badges"}});
  Open({Badge(101, 1, 0, 0, 0, 2), Badge(201, 0, 0, 0, 0, 3), Badge(102, 0, 0, 0, 0, 1)});
  // The created days are 2, 3 and 1, so newest first gives 201, 101, 102, and the order sprite's
  // index 1 goes with that direction.
  EXPECT_EQ(Ids(edit().Shown()), (std::vector<int32_t>{201, 101, 102})) << "newest first";
  EXPECT_EQ(edit().m_sprOrder->activeIndex(), 1);
  h_.Tap(std::string(kRoot) + "BadgeEdit/Btn_Order");
  h_.Frames(2);
  EXPECT_EQ(Ids(edit().Shown()), (std::vector<int32_t>{102, 101, 201}));
  h_.Tap(std::string(kRoot) + "BadgeEdit/Filter/Top");
  h_.Seconds(1.0f);
  h_.Tap(std::string(kRoot) + "BadgeEdit/Filter/Item_2");
  h_.Seconds(1.0f);
  // Item_2 is the season filter, which leaves 201 as the one badge of that kind.
  EXPECT_EQ(Ids(edit().Shown()), (std::vector<int32_t>{201}));
  EXPECT_EQ(edit().m_ComboBox_Filter->m_TopItem->m_Text->text(), "Season badges");
}

TEST_F(BadgeBoardTest, TheInformationPanelStepsThroughItsOwnCopyOfAList) {
  social_testing::AddTexts(
      {{"POPUP_Profile_BadgeInfo_Date", "got {0}"}, {"TBL_Badge_Title_201", "Champion [#v]"}});
  CS_ProfileBadgeData champion = Badge(201, 0, 0);
  champion.season_value = 4;
  // 202 is listed but not acquired, and 203 below is not among the account's badges at all; both
  // must read as not acquired.
  CS_ProfileBadgeData missed = Badge(202, 0, 0);
  missed.is_get_badge = false;
  ASSERT_TRUE(s_.OpenProfile(ProfileScene::Own({Badge(101, 1, 0), champion, missed})));
  POPUP_Profile& popup = *s_.TopProfile();
  UIPopupProfileBadgeInfo& info = *popup.m_badgeInfo;
  const std::vector<int32_t> list = {101, 201, 202, 203};
  // Starting at index 1 opens on 201, so there is a badge on either side and both arrows show.
  popup.OpenPopupBadgeInfo(&list, 1);
  h_.Frames(2);
  ASSERT_TRUE(info.IsShow());
  struct Step {
    const char* title;
    const char* name;
    const char* date;
    bool prev;
    bool next;
  } steps[] = {
      {"POPUP_Profile_BadgeInfo_Title_Season", "Champion 4", "got", true, true},
      {"POPUP_Profile_BadgeInfo_Title_Season", "TBL_Badge_Title_202",
       "POPUP_Profile_BadgeInfo_NotAcquired", true, true},
      {"POPUP_Profile_BadgeInfo_Title_Season", "TBL_Badge_Title_203",
       "POPUP_Profile_BadgeInfo_NotAcquired", true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(info.m_lblTitle->text(), step.title);
    EXPECT_EQ(info.m_lblBadgeName->text(), step.name);
    // Only the start of the text is compared, because the date put in place of {0} is not part of
    // this test.
    EXPECT_EQ(info.m_lblStartDate->text().substr(0, std::string(step.date).size()), step.date);
    EXPECT_EQ(info.m_btnPrev->activeSelf(), step.prev);
    EXPECT_EQ(info.m_btnNext->activeSelf(), step.next);
    if (step.next) {
      h_.Tap("**/POPUP_Profile/Frame/BadgeInfo/Btn_Next");
      h_.Frames(2);
    }
  }
  // One badge alone: its own list; the caller's stays as it was.
  popup.OpenPopupBadgeInfo(101);
  h_.Frames(2);
  // A single badge makes a list of one, so the index is 0 and neither arrow has anywhere to go.
  EXPECT_EQ(info.CurrentIndex(), 0);
  EXPECT_FALSE(info.m_btnPrev->activeSelf());
  EXPECT_FALSE(info.m_btnNext->activeSelf());
  EXPECT_EQ(list, (std::vector<int32_t>{101, 201, 202, 203}));
  EXPECT_EQ(info.m_lblTitle->text(), "POPUP_Profile_BadgeInfo_Title_Normal");
}

}  // namespace
