/*
 * Drives the skill popup in a started card scene and checks what it lists, how it looks and what
 * it hands back. The fixture logs an account in, opens the popup for a skill given by its string
 * key, and stores the button and values of the closing callback for the tests to read. The first
 * test feeds hand-made cards straight to the static row builders; the others open the popup and
 * use its handlers or tap it through the harness. Opening and closing can take frames, so tests
 * wait for them before checking the outcome.
 */
#include "screens/cards/POPUP_Skill.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "data/CardInfoManager.h"
#include "data/TableFixture_testing.h"

#include "base/GlobalData.h"
#include "data/SkillInfoManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "screens/cards/CardScene_test.h"
#include "ui/PopupManager.h"
#include "ui/ScreenScene_test.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using card_testing::CardScene;
using eChainType = POPUP_Skill::eChainType;

class SkillPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    card_testing::Account account;
    // Set before the login. OneGradeNarrowsTheCardsAndDeselectingTheLastShowsAllAgain relies on
    // it: with a maximum of 4, the cell for grade 6 must be inactive.
    account.cardMaxViewGrade = 4;
    CardScene::Login(account);
  }
  // Waits until a skill popup is the current one and returns it, or null if none came up, so
  // callers assert on the result before using it.
  POPUP_Skill* Open(const char* skill_id, bool only_owned = false) {
    const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByStrKey(skill_id);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. A
    // missing skill goes on as IDN 0 with the failure recorded.
    EXPECT_NE(skill, nullptr);
    POPUP_Skill::OpenPopup(skill ? skill->IDN : 0, only_owned, false, true,
                           [this](int button, const ValueArray& values) {
                             closed = button;
                             params = values;
                           });
    h.RunUntil(
        [] {
          return dynamic_cast<POPUP_Skill*>(PopupManager::Instance()->CurrentPopup()) != nullptr;
        },
        60, "skill");
    h.Frames(3);
    return dynamic_cast<POPUP_Skill*>(PopupManager::Instance()->CurrentPopup());
  }
  // Tests keep the address of the returned row while adding more. That works because emplace_back
  // on a deque leaves existing elements in place; a vector could reallocate and leave the earlier
  // pointers dangling.
  CardInfo& Row(int idn, int grade, const char* skill) {
    CardInfo& row = rows.emplace_back();
    row.IDN = idn;
    row.Grade = grade;
    row.ActiveSkillIDList = {skill};
    return row;
  }

  engine::testing::Harness h;
  // Built from h, so h has to stay declared above it.
  CardScene s{h};
  // Empty until the callback runs, which keeps "not closed" apart from "closed with button 0".
  std::optional<int> closed;
  ValueArray params;
  std::deque<CardInfo> rows;
};

// Owned: 101..106.
TEST_F(SkillPopupTest, RowsKeepSkillsWithCardsOfTheShownGradesOwnedFirst) {
  SkillInfo a, b, c;
  a.IDN = 1;
  a.ID = "A";
  b.IDN = 2;
  b.ID = "B";
  c.IDN = 3;
  c.ID = "C";
  // Skills A and B each get their unowned card first, so an owned-first result cannot simply be
  // the input order.
  const std::vector<const CardInfo*> book = {&Row(201, 4, "A"), &Row(101, 2, "A"),
                                             &Row(202, 1, "B"), &Row(102, 1, "B"),
                                             &Row(203, 3, "C")};
  const std::vector<const SkillInfo*> skills = {&a, &b, &c};
  // Reduces each row to {skill IDN, {card IDNs}}, so that a whole result compares in one
  // expectation.
  const auto rows_of = [&](const std::vector<int>& grades) {
    std::vector<std::pair<int, std::vector<int>>> out;
    for (const auto& row : POPUP_Skill::MakeContainers(skills, grades, book)) {
      std::vector<int> cards;
      for (const CardInfo* card : row.m_CardInfoList) cards.push_back(card->IDN);
      out.emplace_back(row.m_SkillInfo->IDN, cards);
    }
    return out;
  };
  // Owned counts tie (1, 1, 0): the highest grade first (A's 4), then C last.
  using Rows = std::vector<std::pair<int, std::vector<int>>>;
  // An empty grade list filters nothing. In A's row the owned 101 precedes 201 although its grade
  // is lower, 2 against 4.
  EXPECT_EQ(rows_of({}), (Rows{{1, {101, 201}}, {2, {102, 202}}, {3, {203}}}));
  EXPECT_EQ(rows_of({1}), (Rows{{2, {102, 202}}}))
      << "skills without cards of the grade are left out";
  EXPECT_TRUE(rows_of({5}).empty());

  const std::vector<const CardInfo*> row = {&Row(204, 1, "A"), &Row(103, 2, "A"), &Row(210, 3, "A"),
                                            &Row(104, 2, "A")};
  const auto order = [](const std::vector<const CardInfo*>& cards) {
    std::vector<int> idns;
    for (const CardInfo* card : cards) idns.push_back(card->IDN);
    return idns;
  };
  // The owned 103 and 104 tie on grade 2, so the higher IDN leads; the unowned 210 (grade 3) and
  // 204 (grade 1) follow.
  EXPECT_EQ(order(POPUP_Skill::RowOrder(eChainType::InvokeFunction, row)),
            (std::vector<int>{104, 103, 210, 204}));
  // Ownership and grade order turn round here, but the tie does not: 104 still precedes 103, so
  // this is not the list above read backwards.
  EXPECT_EQ(order(POPUP_Skill::RowOrder(eChainType::TriggerState, row)),
            (std::vector<int>{204, 210, 104, 103}));
}

// Mark puts the marker on a card; Detonate (both on card 105) is triggered by it.
TEST_F(SkillPopupTest, AMarkerChainListsTheSkillItTriggersAndACardClosesWithIt) {
  POPUP_Skill* popup = Open("Mark");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ChainCount(), 1);
  EXPECT_FALSE(popup->m_PrevButton->gameObject().activeSelf()) << "one chain: no stepping";
  ASSERT_EQ(popup->Rows().size(), 1u);
  EXPECT_EQ(popup->Rows()[0].m_SkillInfo->ID, "Detonate");
  EXPECT_NE(popup->m_Title->text(), "");
  popup->OnCardClicked(105, popup->Rows()[0].m_SkillInfo->IDN);
  // The callback need not run within the click, and reading closed too early would dereference an
  // empty optional.
  ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 60, "closed"));
  EXPECT_EQ(*closed, 0);
  // The size is asserted before indexing. The first value is the clicked card, the second the IDN
  // of the row's skill, 1010 for Detonate.
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(*params[0].As<int32_t>(), 105);
  EXPECT_EQ(*params[1].As<int32_t>(), popup == nullptr ? 0 : 1010);
}

// A row holds every card that carries its skill, however many: its cards are a recycling list.
TEST_F(SkillPopupTest, ARowListsAllItsCardsAndAFarOneIsReachedByScrolling) {
  std::string cards =
      R"(<Row IDN="105" ManageFilter="1" ID="Mage" ImageID="Mage" Grade="2" Type="Balance" Race="Radazu" ActiveSkillID_1="Mark" ActiveSkillID_2="Detonate"/>)";
  for (int idn = 301; idn <= 308; ++idn) {
    cards += "<Row IDN=\"" + std::to_string(idn) + "\" ManageFilter=\"1\" ID=\"C" +
             std::to_string(idn) +
             "\" ImageID=\"Mage\" Grade=\"1\" Type=\"Balance\" Race=\"Human\" "
             "ActiveSkillID_1=\"Detonate\"/>";
  }
  // Loaded before the popup opens, because its rows are made from the card table.
  LoadTable<CardInfoManager>(cards);
  POPUP_Skill* popup = Open("Mark");
  ASSERT_NE(popup, nullptr);
  UIPopupSkillSkillContent* row = nullptr;
  std::vector<UIPopupSkillSkillContent*> rows;
  popup->gameObject().GetComponentsInChildren(rows, false);
  // Row components can exist without cards, so the one that holds some is picked.
  for (UIPopupSkillSkillContent* r : rows) {
    if (!r->Cards().empty()) row = r;
  }
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->Cards().size(), 9u) << "105 and the eight grade 1 cards";
  // Read from the row's own order, so the test does not depend on how the cards are sorted.
  const int32_t last = row->Cards().back()->IDN;
  // Index 8 is the last of nine, counting from 0. A recycling list may have no cell for a far card
  // until it is moved there, and the path lookup below needs that cell.
  row->m_CardList->ForceHeadIndexMove(8);
  h.Frames(3);
  // The popup closes during the tap: tap its point.
  engine::Vector2 at;
  std::string why;
  ASSERT_TRUE(h.ScreenPointOf("**/POPUP_Skill/**/Card_" + std::to_string(last), at, &why)) << why;
  h.TapAt(at);
  ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 60, "closed"));
  EXPECT_EQ(*params[0].As<int32_t>(), last);
}

TEST_F(SkillPopupTest, OneGradeNarrowsTheCardsAndDeselectingTheLastShowsAllAgain) {
  POPUP_Skill* popup = Open("Detonate");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Rows().size(), 1u);  // Mark, on the grade 2 card 105
  EXPECT_TRUE(popup->AllGradesShown());
  // From the state where all grades show, a click selects that grade alone; it does not take the
  // grade out.
  popup->OnGradeClicked(3);
  EXPECT_EQ(popup->ShowGradeList(), (std::vector<int>{3}));
  EXPECT_TRUE(popup->Rows().empty()) << "no grade 3 card carries Mark";
  // Cells are indexed by grade minus 1, so index 2 is grade 3.
  EXPECT_TRUE(popup->m_GradeCells[2]->Lit());
  // A further click adds to the selection: with 3 and 2 chosen, the grade 2 card 105 brings Mark's
  // row back.
  popup->OnGradeClicked(2);
  EXPECT_EQ(popup->Rows().size(), 1u);
  popup->OnGradeClicked(3);
  popup->OnGradeClicked(2);
  EXPECT_TRUE(popup->AllGradesShown());
  for (const auto& cell : popup->m_GradeCells) EXPECT_FALSE(cell->Lit());
  EXPECT_FALSE(popup->m_GradeCells[5]->gameObject().activeSelf())
      << "grades above the view maximum have no cell";
}

TEST_F(SkillPopupTest, AnUnownedCardOpensNothingWhenOnlyOwnedCardsMayOpen) {
  POPUP_Skill* popup = Open("Mark", true);
  ASSERT_NE(popup, nullptr);
  popup->OnCardClicked(201, 1010);
  // A close started by the click gets some frames to show up before its absence is checked.
  h.Frames(5);
  EXPECT_FALSE(closed.has_value());
}

// A card cell shows the small card of its table row (no level), covered by the block mark when the
// player lacks the card; a tap sounds; a cell set up with no card unsets it and drops the mark.
TEST_F(SkillPopupTest, ACardCellShowsItsRowsCardUnderTheBlockOfAnUnownedCard) {
  std::vector<std::string> played;
  SoundPort::Install(std::make_unique<screens_testing::RecordingSound>(played));
  // Declared after played and so destroyed before it: the port is reset while the vector the
  // recorder writes to still exists. The destructor also runs when an ASSERT leaves the test
  // early.
  struct Restore {
    ~Restore() { SoundPort::Reset(); }
  } restore;
  // 105 is owned; 301, which carries the same skill, is not.
  LoadTable<CardInfoManager>(
      R"(<Row IDN="105" ManageFilter="1" ID="Mage" ImageID="Mage" Grade="2" Type="Balance" Race="Radazu" ActiveSkillID_1="Mark" ActiveSkillID_2="Detonate"/>)"
      R"(<Row IDN="301" ManageFilter="1" ID="C301" ImageID="Mage" Grade="1" Type="Balance" Race="Human" ActiveSkillID_1="Detonate"/>)");
  // Opened for owned cards only, so that the later tap on 301 leaves the popup open and the
  // collected cells usable.
  POPUP_Skill* popup = Open("Mark", true);
  ASSERT_NE(popup, nullptr);
  std::vector<UIPopupSkillCardContent*> cells;
  popup->gameObject().GetComponentsInChildren(cells);
  std::vector<int32_t> shown;
  const std::vector<int32_t> owned = CardScene::Owned();
  for (UIPopupSkillCardContent* cell : cells) {
    if (cell->CardIDN() == 0) continue;
    SCOPED_TRACE(cell->CardIDN());
    shown.push_back(cell->CardIDN());
    ASSERT_NE(cell->CardSmall(), nullptr);
    EXPECT_EQ(cell->CardSmall()->CardIDN(), cell->CardIDN());
    EXPECT_EQ(cell->CardSmall()->m_Level->alpha(), 0.0f) << "a table row has no level";
    const bool have = std::find(owned.begin(), owned.end(), cell->CardIDN()) != owned.end();
    EXPECT_EQ(cell->m_Block->alpha(), have ? 0.0f : 1.0f);
  }
  // Both kinds have to be on show, or the loop above could pass after checking one side only, or
  // nothing.
  ASSERT_NE(std::find(shown.begin(), shown.end(), 301), shown.end()) << "an unowned card";
  ASSERT_NE(std::find(shown.begin(), shown.end(), 105), shown.end()) << "an owned card";

  // The unowned card opens nothing here, but its tap still sounds.
  h.Tap("**/POPUP_Skill/**/Card_301");
  // The whole record is compared, so opening the popup must not have played a sound through the
  // port either.
  EXPECT_EQ(played, (std::vector<std::string>{"UI_Button_A"}));
  EXPECT_FALSE(closed.has_value());

  UIPopupSkillCardContent* cell = nullptr;
  for (UIPopupSkillCardContent* c : cells) {
    if (c->CardIDN() == 301) cell = c;
  }
  ASSERT_NE(cell, nullptr);
  cell->Setup(nullptr, true);
  EXPECT_EQ(cell->CardIDN(), 0);
  EXPECT_EQ(cell->CardSmall()->CardIDN(), 0);
  EXPECT_EQ(cell->m_Block->alpha(), 0.0f);
  EXPECT_TRUE(cell->gameObject().activeSelf()) << "the cell stays, empty";
}

// The popup's skill and each row's skill show as icons; a tap on either opens that skill's tooltip.
TEST_F(SkillPopupTest, TheSkillAndEachRowShowIconsWhoseTapsOpenTheSkillTooltip) {
  TooltipManager::Instance()->Init();  // as the game's start does
  POPUP_Skill* popup = Open("Mark");
  ASSERT_NE(popup, nullptr);
  UI_Skill* own = popup->SkillIcon();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->m_Icon->IconName(), "icon_skill_Mark");
  EXPECT_EQ(own->AddedWidgetDepth(), 10);
  EXPECT_EQ(own->ForcedLabelDepth(), 50);
  std::vector<UIPopupSkillSkillContent*> rows;
  popup->gameObject().GetComponentsInChildren(rows);
  UI_Skill* detonate = nullptr;
  for (UIPopupSkillSkillContent* row : rows) {
    if (row->SkillIcon() != nullptr && row->SkillIcon()->Skill() != nullptr)
      detonate = row->SkillIcon();
  }
  ASSERT_NE(detonate, nullptr) << "the row's skill icon";
  EXPECT_EQ(detonate->m_Icon->IconName(), "icon_skill_Detonate");
  struct Case {
    UI_Skill* icon;
    const char* skill;
  };
  for (const Case& c : {Case{own, "Mark"}, Case{detonate, "Detonate"}}) {
    SCOPED_TRACE(c.skill);
    // Without this, a tooltip left from the first case could still be the current one when the
    // second is checked.
    TooltipManager::Instance()->Close();
    h.Tap(UIPath::PathOf(&c.icon->gameObject()));
    auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
        TooltipManager::Instance()->FirstLayer()->CurrentProperty());
    ASSERT_NE(tooltip, nullptr);
    // The expected text is a nested lookup: the skill's localized name is passed into the
    // TOOLTIP_SkillName text.
    const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByStrKey(c.skill);
    EXPECT_EQ(tooltip->mTexts.at(0),
              GlobalData::GetLocalizeText("TOOLTIP_SkillName",
                                          GlobalData::GetLocalizeText(skill->NameKey)));
  }
}

}  // namespace

namespace {

// Mark's chain is an action (it puts the marker on); Detonate's is the trigger side, mirrored.
TEST_F(SkillPopupTest, TheBodyMirrorsATriggerChainAndShowsOnlyItsSidesArrowAndLines) {
  // side indexes the arrow and line pairs: 0 for the action side, 1 for the trigger side.
  struct Case {
    const char* skill;
    eChainType type;
    size_t side;
  };
  for (const Case& c : {Case{"Mark", eChainType::InvokeFunction, 0},
                        Case{"Detonate", eChainType::TriggerState, 1}}) {
    SCOPED_TRACE(c.skill);
    POPUP_Skill* popup = Open(c.skill);
    ASSERT_NE(popup, nullptr);
    UIPopupSkillBody& body = *popup->m_Body;
    EXPECT_EQ(body.ChainType(), c.type);
    // m_IconGroupX is not a point: its x and y are two alternative horizontal positions, x for
    // side 0 and y for side 1. The row's m_SkillIconX below is read the same way.
    const float iconX = c.side == 0 ? body.m_IconGroupX.x : body.m_IconGroupX.y;
    EXPECT_EQ(body.m_SkillIconGroup->transform().localPosition().x, iconX);
    for (size_t i = 0; i < 2; ++i)
      EXPECT_EQ(body.m_Arrows[i]->alpha(), i == c.side ? 1.0f : 0.0f) << "arrow " << i;
    std::vector<UIPopupSkillSkillContent*> rows;
    popup->gameObject().GetComponentsInChildren(rows, false);
    UIPopupSkillSkillContent* row = nullptr;
    for (UIPopupSkillSkillContent* r : rows) {
      if (!r->Cards().empty()) row = r;
    }
    ASSERT_NE(row, nullptr);
    const float skillX = c.side == 0 ? row->m_SkillIconX.x : row->m_SkillIconX.y;
    EXPECT_EQ(row->m_SkillParent->transform().localPosition().x, skillX);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(row->m_LineCenter[i]->alpha(), i == c.side ? 1.0f : 0.0f) << "centre line " << i;
      EXPECT_EQ(row->m_LineUp[i]->alpha(), 0.0f) << "the only row has no row above";
    }
    // Open only waits until some skill popup is current. If Mark's were still up, that wait would
    // end at once and Mark's popup could be checked as Detonate's.
    popup->CloseDontCallback();
    ASSERT_TRUE(h.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));
  }
}

}  // namespace
