/*
 * Runs the card book's detail popup and the page that opens it inside a headless card scene,
 * checking levels, chains, skills, effects and what the page remembers. The fixture starts the
 * scene and logs an account in; Open then raises the popup and waits until it is up or has closed
 * itself. Turns lock input while they play, so tests wait for Unlocked before they read the card.
 * Some tests call the popup's methods directly, while others tap through the UI path so that click
 * wiring is covered too.
 */
#include "screens/cards/POPUP_CardBookDetail.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <map>
#include <memory>
#include <string>
#include "app/GameMain.h"
#include "data/SkillInfoManager.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerCardData.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/PAGE_CardBook.h"
#include "screens/cards/POPUP_Skill.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

using card_testing::CardScene;
using Book = POPUP_CardBookDetail;

// The scene is built on the harness, so h must stay declared before s: members are constructed in
// this order and destroyed in reverse.
class CardBookDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    // These caps are the full growth the popup shows, so later checks for level 30 and enchant 5
    // rest on them. They must be set before Login hands the account over.
    account.cardLevelMax = 30;
    account.cardEnchantMax = 5;
    CardScene::Login(account);
    RegisterPAGE_CardBookTemplate();        // the scene stands a recording page in for it
    // The memory is static and outlives a single test. A card remembered by an earlier test could
    // otherwise reopen its detail when this test loads the page.
    PAGE_CardBook::mCardBookMemory() = {};  // kept for the run
  }

  Book* Current() const { return dynamic_cast<Book*>(PopupManager::Instance()->CurrentPopup()); }
  // Returns the popup, or null when it closed itself. Clearing closed first matters because the
  // wait below ends on either outcome, and a value left from an earlier popup would end it at
  // once.
  Book* Open(int32_t card, bool arrows) {
    closed.reset();
    auto done = [this](int button, const ValueArray&) { closed = button; };
    if (arrows) {
      // The first handler serves the previous arrow and the second the next one. Both ignore the
      // card they are given, so landing on 102 or 103 shows which handler ran.
      Book::OpenPopup(
          card, true, nullptr, [](int32_t) { return 102; }, [](int32_t) { return 103; }, done);
    } else {
      Book::OpenPopup(card, false, nullptr, done);
    }
    h.RunUntil([&] { return Current() != nullptr || closed.has_value(); }, 60, "book detail");
    h.Frames(3);
    return Current();
  }
  // Waits for a turn to give input back. The new card is in place by then, so tests call this
  // between starting a turn and reading CurrentCardIDN.
  bool Unlocked() {
    return h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "input free");
  }

  engine::testing::Harness h;
  CardScene s{h};
  card_testing::Account account;
  std::optional<int> closed;
};

TEST_F(CardBookDetailTest, AnyCardOpensAtFullGrowthWithTheArrowsItsOpenerGave) {
  Book* popup = Open(201, false);  // not owned
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CardLevel(), 30);
  EXPECT_EQ(popup->CardEnchant(), 5);
  EXPECT_EQ(popup->CurrentCardData().level, 30);
  EXPECT_FALSE(popup->ArrowShown(false));
  EXPECT_FALSE(popup->ArrowShown(true));
  popup->Close();
  ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 60, "closed"));
  // The popup showed 201 at level 30 without owning it, so this makes sure that the display data
  // did not end up among the player's cards.
  EXPECT_EQ(PlayerCardData::Instance().GetCard(201), nullptr) << "the book changes no card";

  popup = Open(101, true);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->ArrowShown(false));
  EXPECT_TRUE(popup->ArrowShown(true));
  popup->OnNextCardClicked();
  ASSERT_TRUE(Unlocked());
  EXPECT_EQ(popup->CurrentCardIDN(), 103);
  popup->OnPrevCardClicked();
  ASSERT_TRUE(Unlocked());
  EXPECT_EQ(popup->CurrentCardIDN(), 102);
}

TEST_F(CardBookDetailTest, AnUnknownCardClosesThePopup) {
  // Open gives null because the wait ended on the closed callback, not on a popup. The next check
  // separates that from a popup that simply did not appear in time.
  EXPECT_EQ(Open(9999, false), nullptr);
  EXPECT_TRUE(closed.has_value());
}

TEST_F(CardBookDetailTest, TheLevelButtonsStayInRangeAndKeepTheChosenEnchant) {
  Book* popup = Open(101, false);
  ASSERT_NE(popup, nullptr);
  auto* info = popup->gameObject().GetComponentInChildren<UIPopupCardBookDetailInformation>(true);
  ASSERT_NE(info, nullptr);
  ASSERT_GE(info->m_EnchantTabGrid.size(), 3u);
  // The third tab stands for enchant 2, since the tabs start at enchant 0. The level cases below
  // expect this choice to survive each press.
  info->OnEnchantTab(*info->m_EnchantTabGrid[2]);
  EXPECT_EQ(popup->CardEnchant(), 2);
  struct Case {
    int from;
    void (UIPopupCardBookDetailInformation::*press)();
    int level;
  };
  // Both ends are covered along with one plain step. From 3 the big step of 5 would give -2 and
  // stops at 1; from 27 it would give 32 and stops at 30; 10 plus 1 is simply 11.
  const Case cases[] = {
      {3, &UIPopupCardBookDetailInformation::OnLevelMinusBig, 1},
      {1, &UIPopupCardBookDetailInformation::OnLevelMinus, 1},
      {27, &UIPopupCardBookDetailInformation::OnLevelPlusBig, 30},
      {30, &UIPopupCardBookDetailInformation::OnLevelPlus, 30},
      {10, &UIPopupCardBookDetailInformation::OnLevelPlus, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Each case sets its own starting level, so a failing press does not carry over into the next
    // case.
    popup->Setup(101, c.from, 2, 0, true);
    (info->*c.press)();
    EXPECT_EQ(popup->CardLevel(), c.level);
    EXPECT_EQ(popup->CardEnchant(), 2);
    EXPECT_EQ(popup->CardEnchantPlus(), 0);
  }
  // Tabs beyond the enchant cap are not offered.
  for (const auto& tab : info->m_EnchantTabGrid)
    EXPECT_EQ(tab->gameObject().activeSelf(), tab->EnchantLevel <= 5);
}

TEST_F(CardBookDetailTest, AChainGoesToTheCardAndTheBackCardReturnsFocusingTheSkill) {
  const SkillInfo* provoke = SkillInfoManager::Instance().GetInfoByStrKey("Provoke");
  ASSERT_NE(provoke, nullptr);
  Book* popup = Open(101, true);
  ASSERT_NE(popup, nullptr);
  // The first chain makes 101 the back card and remembers Provoke as the skill it was left from.
  // The last check of this test depends on that skill.
  popup->ChainCardTurn(105, provoke->IDN);
  ASSERT_TRUE(Unlocked());
  EXPECT_EQ(popup->CurrentCardIDN(), 105);
  EXPECT_EQ(popup->ChainCardIDN(), 101);
  EXPECT_FALSE(popup->ArrowShown(true)) << "no walking while chained";
  popup->ChainCardTurn(106, 0);  // a further chain keeps the first back card
  ASSERT_TRUE(Unlocked());
  EXPECT_EQ(popup->CurrentCardIDN(), 106);
  EXPECT_EQ(popup->ChainCardIDN(), 101);

  auto* skills = popup->gameObject().GetComponentInChildren<UIPopupCardBookDetailSkill>(true);
  ASSERT_NE(skills, nullptr);
  ASSERT_GE(popup->m_Tabs.size(), 3u);
  // The skill panel is the third tab. It is opened before going back so that the skill focused on
  // return can be read from it.
  popup->OnTabClicked(*popup->m_Tabs[2]);
  popup->OnBackToChainCard();
  ASSERT_TRUE(Unlocked());
  EXPECT_EQ(popup->CurrentCardIDN(), 101);
  EXPECT_EQ(popup->ChainCardIDN(), 0);
  EXPECT_TRUE(popup->ArrowShown(true));
  EXPECT_EQ(skills->CurrentSkill(), provoke) << "the skill it left from is shown again";
}

TEST_F(CardBookDetailTest, TheSkillTabListsActiveThenPassiveSkillsAndHidesWhatIsMissing) {
  Book* popup = Open(101, false);
  ASSERT_NE(popup, nullptr);
  auto* skills = popup->gameObject().GetComponentInChildren<UIPopupCardBookDetailSkill>(true);
  ASSERT_NE(skills, nullptr);
  popup->OnTabClicked(*popup->m_Tabs[2]);
  ASSERT_EQ(skills->SkillList().size(), 3u);  // ShieldBash, Provoke, then IronWill
  EXPECT_EQ(skills->SkillList()[2]->ID, "IronWill");
  EXPECT_EQ(skills->CurrentSkill(), skills->SkillList()[0]);
  // With three skills listed, the fourth cell has nothing to show. It is hidden through its alpha,
  // so the grid still holds the cell.
  EXPECT_EQ(skills->m_SkillIconGrid[3]->m_Widget->alpha(), 0.0f);
  skills->OnSkillClicked(*skills->m_SkillIconGrid[1]);
  EXPECT_EQ(skills->CurrentSkill(), skills->SkillList()[1]);
}

TEST_F(CardBookDetailTest, SkillSlotsShowTheirSkillsIconsAndGiveThemBackOnClose) {
  Book* popup = Open(101, false);
  ASSERT_NE(popup, nullptr);
  auto* skills = popup->gameObject().GetComponentInChildren<UIPopupCardBookDetailSkill>(true);
  ASSERT_NE(skills, nullptr);
  popup->OnTabClicked(*popup->m_Tabs[2]);
  ASSERT_EQ(skills->SkillList().size(), 3u);
  // Ref is used here instead of a plain pointer because it tests false once its object is gone,
  // which is what the end of this test checks.
  std::vector<engine::Ref<UI_Skill>> icons;
  for (size_t i = 0; i < skills->SkillList().size(); ++i) {
    SCOPED_TRACE(i);
    UI_Skill* icon = skills->m_SkillIconGrid[i]->SkillIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Skill(), skills->SkillList()[i]);
    EXPECT_EQ(icon->m_Icon->IconName(), "icon_skill_" + skills->SkillList()[i]->IconID);
    EXPECT_EQ(icon->AddedWidgetDepth(), 20);
    EXPECT_FALSE(icon->IsClickEnabled());
    icons.emplace_back(icon);
  }
  // The passive skill's slot takes the tap through its icon.
  h.Tap(UIPath::PathOf(&skills->m_SkillIconGrid[2]->gameObject()));
  EXPECT_EQ(skills->CurrentSkill(), skills->SkillList()[2]);
  popup->Close();
  ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 60, "closed"));
  h.Frames(2);
  for (const auto& icon : icons) EXPECT_FALSE(icon) << "given back to the pool and gone";
}

// ---- the page

class CardBookPageTest : public CardBookDetailTest {};

// Walks the whole round trip of the page: tab counts, stepping with wrap-around inside a tab, and
// the remembered card. The memory follows each step of the popup, so it holds 201 after the
// previous arrow and 210 after the next one.
TEST_F(CardBookPageTest, TabsHoldTheirRaceAndTheDetailWalksTheTabAndReopens) {
  // 101 and 104 are owned humans; 201-210 are monsters nobody owns.
  ASSERT_TRUE(s.Load("PAGE_CardBook"));
  h.Frames(3);
  auto* page = dynamic_cast<PAGE_CardBook*>(GameMain::Instance()->CurrentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Tabs().size(), 8u);
  ASSERT_NE(page->CurrentTab(), nullptr);
  EXPECT_EQ(page->CurrentTab()->CardRaceType, eCARD_RACE_TYPE::Human);
  EXPECT_EQ(page->CurrentTab()->m_RaceCardsHaveCountTXT->text(), "2/2");
  UIPageCardBookTab& monsters = *page->Tabs()[1];
  EXPECT_EQ(monsters.m_RaceCardsHaveCountTXT->text(), "0/5");
  EXPECT_EQ(page->Tabs()[6]->CardRaceInfoList.size(), 0u) << "no devils in the book";

  page->OnTabClicked(monsters);
  h.Frames(2);
  page->OnCardClicked(210);
  ASSERT_TRUE(h.RunUntil([&] { return Current() != nullptr; }, 60, "detail"));
  Book* popup = Current();
  popup->OnPrevCardClicked();  // 210 heads the tab: previous wraps to its last card
  ASSERT_TRUE(Unlocked());
  EXPECT_EQ(popup->CurrentCardIDN(), 201);
  EXPECT_EQ(PAGE_CardBook::mCardBookMemory().OpenPopupCardDetailIDN, 201);
  popup->OnNextCardClicked();
  ASSERT_TRUE(Unlocked());
  EXPECT_EQ(popup->CurrentCardIDN(), 210);

  // Leaving for another page and coming back reopens the card; from the home page it does not.
  shell_testing::RegisterRecordingPage("PAGE_Inventory");
  ASSERT_TRUE(s.Load("PAGE_Inventory"));
  // Loading another page takes the popup down without the player closing it, so the card stays
  // remembered and the page can reopen it below.
  EXPECT_EQ(PAGE_CardBook::mCardBookMemory().OpenPopupCardDetailIDN, 210);
  ASSERT_TRUE(s.Load("PAGE_CardBook"));
  ASSERT_TRUE(h.RunUntil([&] { return Current() != nullptr; }, 60, "reopened"));
  EXPECT_EQ(Current()->CurrentCardIDN(), 210);
  ASSERT_TRUE(s.Load("PAGE_Main"));
  ASSERT_TRUE(s.Load("PAGE_CardBook"));
  h.Frames(5);
  // Coming through the home page drops the remembered card, so neither a popup nor a card number
  // may be left after the page has had some frames to open one.
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(PAGE_CardBook::mCardBookMemory().OpenPopupCardDetailIDN, 0);
}

// Three states of monster cards meet here: 201 has pieces but was not made, 202 was made but has
// no pieces, and the others have neither.
TEST_F(CardBookPageTest, AnUnseenCardIsCoveredAndAMadeOneShowsItsRecord) {
  CS_CardMakedRecordData made;
  made.card_idn = 202;
  made.enchant_count = 2;
  CS_CardPieceData pieces;
  pieces.card_idn = 201;
  pieces.piece_count = 5;
  pieces.product_piece_count = 20;
  PlayerCardData& cards = PlayerCardData::Instance();
  std::vector<CS_CardData> owned;
  // The owned cards are copied out and passed back in below together with the deck list, so the
  // update adds the piece and made records without taking the player's cards away.
  for (int32_t idn : CardScene::Owned()) owned.push_back(*cards.GetCard(idn));
  cards.UpdateCardList(cards.mCardDeckList(), owned, {pieces}, {made});
  ASSERT_TRUE(s.Load("PAGE_CardBook"));
  h.Frames(3);
  auto* page = dynamic_cast<PAGE_CardBook*>(GameMain::Instance()->CurrentPage());
  ASSERT_NE(page, nullptr);
  page->OnTabClicked(*page->Tabs()[1]);
  h.Frames(2);
  std::vector<UIPageCardBookCardContent*> cells;
  page->gameObject().GetComponentsInChildren(cells, true);
  // The search included inactive children, so a cell with the right number may belong to a hidden
  // part of the page. The active check picks the one on show, and null means there is none.
  const auto cell = [&](int32_t idn) -> UIPageCardBookCardContent* {
    for (auto* c : cells) {
      if (c->CardIDN() == idn && c->gameObject().activeInHierarchy()) return c;
    }
    return nullptr;
  };
  ASSERT_NE(cell(201), nullptr);
  EXPECT_GT(cell(201)->m_Block->alpha(), 0.0f) << "pieces alone leave it covered";
  EXPECT_EQ(cell(201)->m_CardPieceTXT->text(), "5/20");
  ASSERT_NE(cell(202), nullptr);
  EXPECT_EQ(cell(202)->m_Block->alpha(), 0.0f);
  EXPECT_EQ(cell(202)->m_CardPieceTXT->text(), "0/20")
      << "a made card without pieces: 0 of its make cost";
  // The made card 202 counts towards the tab and the five pieces of 201 do not, which gives 1 of
  // 5.
  EXPECT_EQ(page->Tabs()[1]->m_RaceCardsHaveCountTXT->text(), "1/5");
}

}  // namespace

namespace {

// Through the real touch path: a button's own OnClick and a bound click would both run.
TEST_F(CardBookPageTest, OneTapOpensOneDetailAndStepsOnce) {
  ASSERT_TRUE(s.Load("PAGE_CardBook"));
  h.Frames(3);
  h.Tap("**/CardList/Card_101");
  ASSERT_TRUE(h.RunUntil([&] { return Current() != nullptr; }, 60, "detail"));
  h.Frames(5);
  // CurrentPopup would show just the top one, so counting the objects is what reveals a second
  // popup opened by the same tap.
  EXPECT_EQ(engine::FindObjectsOfType<Book>().size(), 1u);
  Book* popup = Current();
  ASSERT_NE(popup, nullptr);
  h.Tap("**/Information/Btn_LevelMinus");
  h.Frames(2);
  // One step from full growth is 30 - 1 = 29. A tap handled twice would leave 28.
  EXPECT_EQ(popup->CardLevel(), 29);
}

}  // namespace

namespace {

using card_testing::EffectQueuesInstalled;

using card_testing::EffectPlaces;

TEST_F(CardBookDetailTest, TheRootCommentAndTabCaptionsRead) {
  LoadEnglishStringTable();  // as the player reads them
  ASSERT_NE(Open(101, false), nullptr);
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardBookDetail/**/Btn_Root/Text")->text(), "Where to get");
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardBookDetail/**/Btn_Discussion/Text")->text(), "Comments");
  UILabel* skills = h.Find<UILabel>("**/POPUP_CardBookDetail/**/Tab_Skill/Label");
  ASSERT_NE(skills, nullptr);
  EXPECT_EQ(skills->text(), "Skills");
  EXPECT_GT(skills->CalculateFinalAlpha(engine::Time::frameCount() + 1), 0.5f)
      << "an unselected tab's name still reads";
  // The string table is shared state, so it is cleared here to keep the English texts out of later
  // tests.
  KVL::ClientStringData::ClearInstance();
}

// The level steps read as the levels they move by, and a tap moves the shown level that far.
TEST_F(CardBookDetailTest, TheLevelStepsReadTheirStepsAndATapMovesThatFar) {
  Book* popup = Open(101, false);
  ASSERT_NE(popup, nullptr);
  struct Case {
    const char* button;
    const char* text;
    int level;  // after the tap, from the full growth's 30
  };
  const Case cases[] = {{"Btn_LevelMinusBig", "-5", 25},
                        {"Btn_LevelMinus", "-1", 29},
                        {"Btn_LevelPlus", "+1", 30},
                        {"Btn_LevelPlusBig", "+5", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string path = std::string("**/Information/") + c.button;
    auto* text = h.Find<UILabel>(path + "/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), c.text);
    // Back to 30 before each tap, so the two minus steps do not add up: 30 - 5 = 25 and 30 - 1 =
    // 29. The plus steps start at the cap and stay there.
    popup->Setup(101, 30, popup->CardEnchant(), 0, true);
    h.Tap(path);
    EXPECT_EQ(popup->CardLevel(), c.level);
  }
}

TEST_F(CardBookDetailTest, TheCardFaceShinesWhenItOpensAndAfterATurn) {
  std::vector<std::string> played;
  // The recorder has to be in place before the popup opens, or the opening shine would be missing
  // from the list.
  SoundPort::Install(std::make_unique<EffectPlaces>(played));
  Book* popup = Open(101, true);
  ASSERT_NE(popup, nullptr);
  const std::string shine = "UI_CardSwitch/Act as Act x1 on Card";
  EXPECT_EQ(played, std::vector<std::string>{shine});
  h.Tap("**/POPUP_CardBookDetail/**/Btn_Next");
  EXPECT_TRUE(Unlocked());
  // The recorder was given the local vector, so it is taken out before the test reads the result
  // and the vector goes away.
  SoundPort::Reset();
  EXPECT_EQ(played, (std::vector<std::string>{shine, shine}));
}

TEST_F(CardBookDetailTest, TheSwitchEffectSitsAboveThePopupPanel) {
  std::map<std::string, int> loads;
  EffectQueuesInstalled installed(loads);
  Book* popup = Open(101, false);
  ASSERT_NE(popup, nullptr);
  const UIPanel* panel = popup->gameObject().GetComponent<UIPanel>();
  ASSERT_NE(panel, nullptr);
  // Checked before the lookup below, because operator[] on a map inserts a zero for a missing key
  // and would hide that the effect was not loaded.
  ASSERT_EQ(loads.count(Book::CARD_SWITCH_EFFECT_ID), 1u);
  EXPECT_EQ(loads[Book::CARD_SWITCH_EFFECT_ID], panel->depth() + 5);
}

}  // namespace

namespace {

// The large card's type and race marks take taps: each opens its explanation.
TEST_F(CardBookDetailTest, TheLargeCardsTypeAndRaceMarksOpenTheirTooltips) {
  TooltipManager::Instance()->Init();  // as the game's start does
  Book* popup = Open(101, false);
  ASSERT_NE(popup, nullptr);
  for (const char* mark : {"BG/TypeIcon", "RaceIcon"}) {
    SCOPED_TRACE(mark);
    // Closes the tooltip left by the previous mark. Without this the second mark could pass on the
    // first one's explanation.
    TooltipManager::Instance()->Close();
    h.Tap(std::string("**/POPUP_CardBookDetail/**/UI_CardLarge/Info/Type/") + mark);
    EXPECT_NE(TooltipManager::Instance()->FirstLayer()->CurrentProperty(), nullptr);
  }
}

}  // namespace
