/*
 * Checks the tab layouts as plain data and then the opened popup in a running scene: filtering,
 * stepping, taps, help tooltip and bottom message. The fixture opens a middle list of four fixed
 * cards and records what the three callbacks report in picked, drawn and closed. The expected
 * values in the tests follow from those cards, whose grades are 3, 5, 5 and 1.
 */
#include "screens/cards/POPUP_QuickSelection.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "data/CardInfo.h"
#include "engine/testing/Harness.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/UICardListItem.h"
#include "ui/PopupManager.h"
#include "ui/ScreenScene_test.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using card_testing::CardScene;
using TabType = POPUP_QuickSelection::eShowTabButtonType;
using Tab = POPUP_QuickSelection::Tab;

// A deque keeps its elements in place when it grows at the end. Card hands out pointers to these
// rows, which a growing vector would leave dangling. The rows are static, so they outlive each
// popup and add up over the tests.
std::deque<CardInfo>& Infos() {
  static std::deque<CardInfo> rows;
  return rows;
}

// Builds a pair with both halves set, so neither the grade filter nor the drawing skips it. The
// same idn goes into the info and the card data.
CardPairDataInfo Card(int32_t idn, int grade) {
  CardInfo& info = Infos().emplace_back();
  info.IDN = idn;
  info.Grade = grade;
  CardPairDataInfo pair;
  pair.m_Info = &info;
  CS_CardData card;
  card.card_idn = idn;
  card.level = 1;
  pair.m_Card = card;
  return pair;
}

// The four cards hold grade 5 twice, so the first case also shows that a grade gets one tab
// however many cards have it. The ALLGrade case lists grades 6, 4 and 2 although no card has them.
TEST(QuickSelectionTabsTest, TabsByLayout) {
  const std::vector<CardPairDataInfo> cards = {Card(101, 3), Card(102, 5), Card(103, 5),
                                               Card(104, 1)};
  struct Case {
    const char* what;
    TabType type;
    std::vector<CardPairDataInfo> cards;
    int maxGrade;
    std::vector<Tab> tabs;
  };
  const Case cases[] = {
      {"grades present, highest first",
       TabType::ExistsGrade,
       cards,
       6,
       {{"1", 5}, {"2", 3}, {"3", 1}}},
      {"no cards: all", TabType::ExistsGrade, {}, 6, {{"0", 0}}},
      {"all then highest grade first",
       TabType::ALLGrade,
       cards,
       6,
       {{"0", 0}, {"1", 6}, {"2", 5}, {"3", 4}, {"4", 3}, {"5", 2}, {"6", 1}}},
      {"only all", TabType::OnlyALL, cards, 6, {{"0", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(POPUP_QuickSelection::TabsOf(c.type, c.cards, c.maxGrade), c.tabs);
  }
}

class QuickSelectionTest : public ::testing::Test {
 protected:
  // Opens the picker and waits until it is the current popup. The result is null if that does not
  // happen, so callers assert on it before use. The callbacks capture the fixture and write to its
  // members.
  POPUP_QuickSelection* Open(TabType tabs, bool withCallback, std::string tooltip = "") {
    POPUP_QuickSelection::OpenPopupMiddle(
        false, "Pick", "", std::move(tooltip),
        {Card(101, 3), Card(102, 5), Card(103, 5), Card(104, 1)}, tabs,
        withCallback ? POPUP_QuickSelection::delSelectedMiddleCallback(
                           [this](POPUP_QuickSelection&, UICardQuickSelectionItem& item) {
                             picked.push_back(item.CardIDN());
                           })
                     : nullptr,
        [this](UICardQuickSelectionItem& item) { drawn.push_back(item.CardIDN()); },
        [this](int button, const ValueArray&) { closed = button; });
    PopupManager* popups = PopupManager::Instance();
    EXPECT_TRUE(h.RunUntil(
        [&] { return dynamic_cast<POPUP_QuickSelection*>(popups->CurrentPopup()) != nullptr; },
        60));
    // Gives the popup a few more frames after it appears, so the default tab is selected and the
    // rows are drawn before a test looks at them.
    h.Frames(3);
    return dynamic_cast<POPUP_QuickSelection*>(popups->CurrentPopup());
  }
  // Reads the card data without a check, which holds because Card always sets it.
  std::vector<int32_t> Shown(const POPUP_QuickSelection& popup) {
    std::vector<int32_t> idns;
    for (const CardPairDataInfo* pair : popup.ShownCards()) idns.push_back(pair->m_Card->card_idn);
    return idns;
  }
  // Finds the row that shows a card. The index check leaves out rows beyond the shown count, which
  // may still carry the idn of a card from an earlier tab.
  UICardQuickSelectionItem* Item(POPUP_QuickSelection& popup, int32_t idn) {
    for (DP2ListItemBase* row : popup.m_CardMiddleScroll->GetList()) {
      auto* item = row->ItemComponent<UICardQuickSelectionItem>();
      if (item != nullptr && item->CardIDN() == idn &&
          row->Index() < static_cast<int>(popup.ShownCards().size()))
        return item;
    }
    return nullptr;
  }

  // Declared before the scene, which takes the harness in its constructor; members are built in
  // this order and destroyed in reverse.
  engine::testing::Harness h;
  CardScene s{h};
  std::vector<int32_t> picked, drawn;
  // An optional tells a popup that has not closed from one that closed with button 0.
  std::optional<int> closed;
};

TEST_F(QuickSelectionTest, TheHighestGradeTabComesFirstAndPicksStayOpenWithACallback) {
  ASSERT_TRUE(s.Start());
  CardScene::Login({});
  POPUP_QuickSelection* popup = Open(TabType::ExistsGrade, true);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Tabs().size(), 3u);
  EXPECT_EQ(popup->CurrentGrade(), 5);
  EXPECT_EQ(Shown(*popup), (std::vector<int32_t>{102, 103}));
  // An exact match: cards 101 and 104 were never drawn, so the first fill was already filtered,
  // and each shown card was drawn once.
  EXPECT_EQ(drawn, (std::vector<int32_t>{102, 103}))
      << "the checked callback marks each drawn item";
  // Card 103 is at index 1 of 2, so the next index 2 wraps to 0. Going back from 102 at index 0
  // wraps to index 1.
  EXPECT_EQ(popup->GetNextCardIDN(103), 102) << "next from the last wraps";
  EXPECT_EQ(popup->GetPrevCardIDN(102), 103);
  EXPECT_EQ(popup->GetNextCardIDN(101), 0) << "a card not shown";
  ASSERT_NE(Item(*popup, 103), nullptr);
  Item(*popup, 103)->OnClick();
  EXPECT_EQ(picked, (std::vector<int32_t>{103}));
  h.Frames(5);
  EXPECT_FALSE(closed.has_value()) << "the caller decides whether the picker closes";

  // The lowest tab narrows to grade 1.
  popup->m_TabManager->OnTabButtonClicked(popup->Tabs()[2].get());
  EXPECT_EQ(popup->CurrentGrade(), 1);
  EXPECT_EQ(Shown(*popup), (std::vector<int32_t>{104}));
  EXPECT_EQ(popup->GetNextCardIDN(104), 104) << "a single card is its own neighbour";
}

TEST_F(QuickSelectionTest, TheHelpShowsOnlyWithATipAndOpensItAsAOneLineTextTooltip) {
  ASSERT_TRUE(s.Start());
  CardScene::Login({});
  POPUP_QuickSelection* popup = Open(TabType::OnlyALL, true);
  ASSERT_NE(popup, nullptr);
  EXPECT_FLOAT_EQ(popup->m_HelpBtn->alpha(), 0.0f) << "no tip, no help";
  popup->Close();
  // Lets the first popup go away, so that the wait in the second Open cannot be satisfied by the
  // old one.
  h.Frames(30);

  s.shell.objects.tooltips->Init();
  std::vector<std::string> sounds;
  // The recorder writes into the local vector, so it is removed again right after the tap, before
  // that vector goes out of scope.
  SoundPort::Install(std::make_unique<screens_testing::RecordingSound>(sounds));
  popup = Open(TabType::OnlyALL, true, "Pick the card to ban.");
  ASSERT_NE(popup, nullptr);
  EXPECT_FLOAT_EQ(popup->m_HelpBtn->alpha(), 1.0f);
  h.Tap("**/POPUP_QuickSelection/**/Btn_Help");
  SoundPort::Reset();
  EXPECT_EQ(sounds, (std::vector<std::string>{"UI_ToolTip"}));
  auto* shown = dynamic_cast<TooltipDynamicTextProperty*>(
      s.shell.objects.tooltips->FirstLayer()->CurrentProperty());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->mTexts, (std::vector<std::string>{"Pick the card to ban."}));
  EXPECT_EQ(shown->mFontSizes, std::vector<int>{28});
  EXPECT_FLOAT_EQ(shown->mSpacing.x, 0.0f);
  EXPECT_FLOAT_EQ(shown->mSpacing.y, 17.0f);
}

TEST_F(QuickSelectionTest, WithoutACallbackAPickCloses) {
  ASSERT_TRUE(s.Start());
  CardScene::Login({});
  POPUP_QuickSelection* popup = Open(TabType::OnlyALL, false);
  ASSERT_NE(popup, nullptr);
  // OnlyALL selects grade 0, so nothing is filtered and the order is the caller's, not sorted by
  // grade.
  EXPECT_EQ(Shown(*popup), (std::vector<int32_t>{101, 102, 103, 104})) << "all, in the given order";
  ASSERT_NE(Item(*popup, 101), nullptr);
  Item(*popup, 101)->OnClick();
  // Closing takes some frames, so the test waits for the closed callback instead of checking
  // straight after the click.
  ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 120, "closed"));
}

TEST_F(QuickSelectionTest, TheSmallListsBarShowsAndGivesRoomToTheBottomMessage) {
  ASSERT_TRUE(s.Start());
  CardScene::Login({});
  // Both item callbacks are null here, so this also draws a list without a checked callback.
  POPUP_QuickSelection::OpenPopupSmall(false, "Pick", "Only cards of this deck", "", {Card(101, 3)},
                                       TabType::OnlyALL, nullptr, nullptr,
                                       [this](int button, const ValueArray&) { closed = button; });
  PopupManager* popups = PopupManager::Instance();
  ASSERT_TRUE(h.RunUntil(
      [&] { return dynamic_cast<POPUP_QuickSelection*>(popups->CurrentPopup()) != nullptr; }, 60));
  h.Frames(3);
  auto* popup = dynamic_cast<POPUP_QuickSelection*>(popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->m_MiddleScrollBar->gameObject().activeSelf());
  ASSERT_TRUE(popup->m_SmallScrollBar->gameObject().activeSelf());
  // Taken from the sprite, so the checks follow the template: with a height of 50 the bar sits at
  // y 25 and both of its parts measure 550.
  const float room = static_cast<float>(popup->m_BottomMessage->height());
  EXPECT_FLOAT_EQ(popup->m_SmallScrollBar->transform().localPosition().y, room / 2.0f);
  EXPECT_EQ(popup->m_SmallScrollBar->backgroundWidget->height(), 600 - static_cast<int>(room));
  EXPECT_EQ(popup->m_SmallScrollBar->foregroundWidget->height(), 600 - static_cast<int>(room));
  EXPECT_EQ(popup->m_MiddleScrollBar->backgroundWidget->height(), 600)
      << "the hidden bar keeps its height";
}

}  // namespace
