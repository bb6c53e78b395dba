/*
 * Loads the collection page in a scripted scene and checks its list, condition panel, effect
 * summary and the collection-complete popup through what their widgets and getters show. The
 * fixture starts the scene, fills the collection table, empties the page's memory, logs in and
 * hooks outgoing requests; a test then adjusts the table or player data, loads the page and acts
 * by taps or direct calls. Tables, player data, popups and page memory are reached through
 * singletons or statics, so a test has to prepare its data before loading the page. Much of the
 * page's work spans frames, so checks run frames or wait on a condition first.
 */
#include "screens/cards/PAGE_Collection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/UIColor.h"
#include "data/CollectionInfoManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_CollectionComplete.h"
#include "ui/PopupManager.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UIUrlClick.h"

namespace {

using card_testing::CardScene;

// Card 10n is at level n. Collection 1 needs 101 and 102 at level 1 (met); 2 needs 103 at level 9
// (owned at 3) and 201 (not owned); 3 needs 104 at level 1 and rewards gold.
constexpr const char* kCollections =
    R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_Collection">)"
    R"(<Row IDN="1" ID="Pair" Sort="1" Collect_Type="Card" Collect_IDN="101" Collect_Level="1" Complete_ResultType="CollectionBuff" Complete_Type="CB_GoldUp" Complete_Value="2"/>)"
    R"(<Row IDN="1" Collect_Type="Card" Collect_IDN="102" Collect_Level="1"/>)"
    R"(<Row IDN="2" ID="Far" Sort="1" Collect_Type="Card" Collect_IDN="103" Collect_Level="9" Complete_ResultType="CollectionBuff" Complete_Type="CB_GoldUp" Complete_Value="4"/>)"
    R"(<Row IDN="2" Collect_Type="Card" Collect_IDN="201" Collect_Level="1"/>)"
    R"(<Row IDN="3" ID="Rogue" Sort="5" Collect_Type="Card" Collect_IDN="104" Collect_Level="1" Complete_ResultType="Reward" Complete_Type="Gold" Complete_Count="100"/>)"
    R"(</DataList>)";

class CollectionTest : public ::testing::Test {
 protected:
  // The scene has to start first, and the request hook comes last because it wraps the one that
  // CaptureRequests has just installed.
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    CollectionInfoManager::Instance().ImmediateLoad(kCollections);
    PAGE_Collection::Memory() = {};  // kept for the run
    CardScene::Login({});
    s.CaptureRequests();
    // The init-capture copies the current hook before the assignment replaces it, so `inner` is
    // the earlier hook and not this lambda calling itself.
    PlayerNetwork::Capture =
        [this, inner = PlayerNetwork::Capture](const PlayerNetwork::Request& request) {
          // The packet arrives as an untyped pointer; the cast is valid only because the type id
          // was compared first. It is stored by value, so a test can read it after the request
          // call has returned.
          if (request.type == typeid(C2G_CardMake)) {
            made = *static_cast<const C2G_CardMake*>(request.packet);
            answer = request.answer;
          }
          // Every request goes on to the earlier hook, a card make included, so recording changes
          // nothing in how requests are handled.
          return inner(request);
        };
  }
  // Tests that load their own table replace the shared one; dropping it here keeps their rows out
  // of the next test.
  void TearDown() override { CollectionInfoManager::ClearInstance(); }

  // Returns null when the current page is of another type. EXPECT_TRUE does not stop the test, so
  // callers check the pointer themselves. The frames after loading give the page time to fill its
  // lists.
  PAGE_Collection* Load() {
    EXPECT_TRUE(s.Load("PAGE_Collection"));
    h.Frames(3);
    return dynamic_cast<PAGE_Collection*>(GameMain::Instance()->CurrentPage());
  }
  // The IDNs in the order the page lists them, read from its data and not from the row widgets, so
  // rows scrolled out of view count too.
  static std::vector<int> Order(const PAGE_Collection& page) {
    std::vector<int> idns;
    for (const auto& row : page.Rows()) idns.push_back(row.m_CollectionInfo->IDN);
    return idns;
  }
  PopupBase* Current() const { return PopupManager::Instance()->CurrentPopup(); }
  // Dereferences without a check: the tooltip and its condition are required references of the
  // layout, so a page that loaded is taken to have them.
  static UIPageCollectionConditionTooltip& Panel(PAGE_Collection& page) {
    return *page.m_CollectionConditionTooltip;
  }
  static UIPageCollectionCondition& Condition(PAGE_Collection& page) {
    return *page.m_CollectionConditionTooltip->m_Condition;
  }

  // The harness must stay declared before the scene: the scene is built from it, and members are
  // destroyed in reverse order, so the scene goes first.
  engine::testing::Harness h;
  CardScene s{h};
  // Empty until a card make request is sent, so has_value() also serves to show that none was.
  std::optional<C2G_CardMake> made;
  std::function<void(const void*)> answer;
};

// Completion state outranks the Sort column: collection 3 (Sort 5) stands before collection 1
// (Sort 1), because 1 is complete and met and so goes last.
TEST_F(CollectionTest, AListOrdersBrokenCompleteFirstAndTheSummaryScalesItsBuff) {
  // 2 was reported complete but its cards no longer meet it; 1 is complete and met.
  PlayerCollectionData::Instance().UpdateCollectionComplete(std::vector<int32_t>{1, 2}, nullptr);
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Order(*page), (std::vector<int>{2, 3, 1}));
  EXPECT_FALSE(PlayerCollectionData::Instance().mNewUpdated)
      << "the page takes the new-update mark";
  // Collection 2 meets none of its entries, so only collection 1's buff counts.
  ASSERT_EQ(page->SummaryTexts().size(), 1u);
  // The expected text is built from collection 1's value, 2. Counting collection 2 in full would
  // have made it 2 + 4 = 6.
  EXPECT_EQ(page->SummaryTexts()[0], PlayerCollectionData::GetCollectionCompleted_Buff(
                                         CollectionInfo::eCollectionBuffType::CB_GoldUp, 2.0f));

  // The filter drops the incomplete collection 3 and keeps the order of the rest. Collection 2
  // stays, since a broken collection still counts as completed here.
  page->OnOnlyShowCompletedClicked();
  EXPECT_TRUE(page->OnlyShowCompleted());
  EXPECT_EQ(Order(*page), (std::vector<int>{2, 1}));
}

// Nothing is reported complete in this test. The player's cards do meet collection 1, but that
// alone does not let the filter turn on; the list stays whole and an alarm tells why.
TEST_F(CollectionTest, OnlyCompletedIsRefusedWithoutACompleteCollection) {
  LoadEnglishStringTable();  // as the player reads it
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(h.Find<UILabel>("**/PAGE_Collection/Btn_OnlyCompleted/Text")->text(), "Completed only");
  h.Tap("**/PAGE_Collection/Btn_OnlyCompleted");
  EXPECT_FALSE(page->OnlyShowCompleted());
  EXPECT_EQ(Order(*page).size(), 3u);
  Alarm* alarm = s.shell.objects.alarms->GetAlarm();
  ASSERT_NE(alarm, nullptr);
  EXPECT_EQ(alarm->m_Text->text(), "No collection is active yet.");
  KVL::ClientStringData::ClearInstance();
}

// The fill is held / needed, as in 5 / 20 = 0.25. With a needed count of 0 the bar is full instead
// of dividing by zero, yet no summon question appears: that takes a needed count above 0 and at
// least as many pieces held, as in 20/20.
TEST_F(CollectionTest, APieceRecordWithoutAMakingCountFillsTheBarAndNeverAsksToSummon) {
  struct Case {
    int32_t held;
    int32_t needed;
    float fill;
    const char* text;
    bool asks;
  };
  for (const Case& c : {Case{5, 0, 1.0f, "5/0", false}, Case{0, 0, 1.0f, "0/0", false},
                        Case{5, 20, 0.25f, "5/20", false}, Case{20, 20, 1.0f, "20/20", true}}) {
    SCOPED_TRACE(c.text);
    CS_CardPieceData pieces;
    pieces.card_idn = 201;
    pieces.piece_count = c.held;
    pieces.product_piece_count = c.needed;
    PlayerCardData& cards = PlayerCardData::Instance();
    std::vector<CS_CardData> owned;
    // Login's own cards are copied and handed back with the deck list unchanged, so the piece
    // record for card 201 is what varies from case to case.
    for (int32_t idn : CardScene::Owned()) owned.push_back(*cards.GetCard(idn));
    cards.UpdateCardList(cards.mCardDeckList(), owned, {pieces}, {});
    PAGE_Collection* page = Load();
    ASSERT_NE(page, nullptr);
    // Collection 2 is the one that asks for card 201, which the player does not own, so its entry
    // shows the piece bar.
    page->OpenCondition(2);
    h.Frames(2);
    auto* entry = h.Find<UIPageCollectionConditionContent>("**/Entry_201");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->m_CardPieceProgress.get(), nullptr);
    EXPECT_FLOAT_EQ(entry->m_CardPieceProgress->fillAmount(), c.fill);
    EXPECT_EQ(entry->m_CardPieceText->text(), c.text);
    page->OnClickedCard(201, true);
    h.Frames(30);
    // A popup must open in every case, so the comparison below tells the summon question from
    // another popup and cannot pass merely because nothing opened.
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetProperty()->m_PopupName == "POPUP_Message", c.asks);
    // The page is loaded again for the next case, so this case's popup has to be gone by then or
    // it would be taken for the next one's.
    PopupManager::Instance()->CloseAll(true);
    h.Frames(30);
  }
}

// Card 201 is unowned with 20 of 20 pieces, so a click asks whether to summon. The test answers
// twice, first no and then yes, to follow both branches from the same starting state.
TEST_F(CollectionTest, TheConditionPanelOrdersEntriesByGradeAndAnUnownedCardAsksToSummon) {
  CS_CardPieceData pieces;
  pieces.card_idn = 201;
  pieces.piece_count = 20;
  pieces.product_piece_count = 20;
  PlayerCardData& cards = PlayerCardData::Instance();
  std::vector<CS_CardData> owned;
  for (int32_t idn : CardScene::Owned()) owned.push_back(*cards.GetCard(idn));
  cards.UpdateCardList(cards.mCardDeckList(), owned, {pieces}, {});
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  page->OpenCondition(2);
  const auto& entries = Condition(*page).Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].m_CollectionData.IDN, 103) << "grade 3 before grade 1";
  // The sort level is the card's grade: 3 for card 103 and 1 for card 201.
  EXPECT_EQ(entries[0].m_SortLevel, 3);
  EXPECT_EQ(entries[1].m_SortLevel, 1);

  page->OnClickedCard(201, true);
  ASSERT_TRUE(h.RunUntil([&] { return Current() != nullptr; }, 60, "summon question"));
  EXPECT_EQ(Current()->GetProperty()->m_PopupName, "POPUP_Message");
  // No (button 0) opens the card book detail instead.
  Current()->GetProperty()->SetCallbackBtnID(0);
  // The button ID is set before closing because the close reports it to the popup's callback;
  // together the two calls stand in for pressing that button.
  Current()->Close();
  // Waits for the popup's type and not just for a popup, since the question may still be the
  // current one for some frames.
  ASSERT_TRUE(h.RunUntil([&] { return dynamic_cast<POPUP_CardBookDetail*>(Current()) != nullptr; },
                         60, "book detail"));
  // The card is remembered while its popup is open and forgotten on closing, which is what lets
  // the page reopen an interrupted view but not one the player closed.
  EXPECT_EQ(PAGE_Collection::Memory().LastOpenCardDetailIDN, 201);
  EXPECT_FALSE(made.has_value());
  Current()->Close();
  ASSERT_TRUE(h.RunUntil([&] { return Current() == nullptr; }, 60, "closed"));
  EXPECT_EQ(PAGE_Collection::Memory().LastOpenCardDetailIDN, 0);

  page->OnClickedCard(201, true);
  ASSERT_TRUE(h.RunUntil([&] { return Current() != nullptr; }, 60, "summon question"));
  // Button 1 is yes: this time the answer sends the request instead of opening the book detail.
  Current()->GetProperty()->SetCallbackBtnID(1);
  Current()->Close();
  ASSERT_TRUE(h.RunUntil([&] { return made.has_value(); }, 60, "card make"));
  EXPECT_EQ(made->card_idn, 201);
  EXPECT_EQ(made->make_type, eP_CardMakeType::Piece);
  // The test gives no reply to the request, so the input lock taken for it still holds.
  EXPECT_TRUE(CardScene::InputLocked());
}

// Card 103 is owned, so even with the piece check asked for, the click goes to the card detail and
// not to the summon question.
TEST_F(CollectionTest, AnOwnedCardOpensTheCardDetailAndItsMemoryClearsOnClose) {
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  page->OnClickedCard(103, true);
  ASSERT_TRUE(h.RunUntil([&] { return dynamic_cast<POPUP_CardDetail*>(Current()) != nullptr; }, 60,
                         "detail"));
  // The static cast is valid because the wait above ended on a successful dynamic cast of the same
  // popup.
  EXPECT_EQ(static_cast<POPUP_CardDetail*>(Current())->BattleMode(), eBattleMode::_None_);
  EXPECT_EQ(PAGE_Collection::Memory().LastOpenCardDetailIDN, 103);
  Current()->Close();
  ASSERT_TRUE(h.RunUntil([&] { return Current() == nullptr; }, 60, "closed"));
  EXPECT_EQ(PAGE_Collection::Memory().LastOpenCardDetailIDN, 0);
}

// Taps go through the scene, not through the page's methods. If the closed panel's full-screen
// background were still there, it would take the tap on Collection_1 and the panel's IDN would
// stay 0.
TEST_F(CollectionTest, ARowTapOpensItsConditionsAndTheClosedPanelTakesNoTouch) {
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  h.Tap("**/Collections/Collection_3");
  h.Frames(2);
  EXPECT_EQ(Panel(*page).CollectionIDN(), 3);
  EXPECT_EQ(PAGE_Collection::Memory().LastOpenCollectionIDN, 3);
  h.Tap("**/Condition/Root/Btn_Close");
  h.Frames(2);
  EXPECT_EQ(Panel(*page).CollectionIDN(), 0);
  EXPECT_EQ(PAGE_Collection::Memory().LastOpenCollectionIDN, 0);
  h.Tap("**/Collections/Collection_1");
  h.Frames(2);
  EXPECT_EQ(Panel(*page).CollectionIDN(), 1);
}

// The panel keeps the record it was opened with and takes it again on refresh; a collection the
// list no longer shows closes it.
TEST_F(CollectionTest, TheConditionPanelHoldsItsRecordUntilTheListDropsItsCollection) {
  // Collection 1 is made complete so that the filter used below is allowed to turn on; with no
  // complete collection it would be refused and collection 3 would stay listed.
  PlayerCollectionData::Instance().UpdateCollectionComplete(std::vector<int32_t>{1}, nullptr);
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  h.Tap("**/Collections/Collection_3");
  h.Frames(2);
  UIPageCollectionConditionTooltip& tooltip = Panel(*page);
  ASSERT_NE(tooltip.Record().m_CollectionInfo, nullptr);
  EXPECT_EQ(tooltip.Record().m_CollectionInfo->IDN, 3);
  EXPECT_FALSE(tooltip.Record().m_IsComplete);
  EXPECT_TRUE(tooltip.m_Root->gameObject().activeSelf());

  page->Refresh();
  EXPECT_EQ(tooltip.CollectionIDN(), 3) << "a listed collection stays open";
  // Collection 3 is not complete, so the filter takes it off the list and its panel loses its
  // record.
  page->OnOnlyShowCompletedClicked();
  page->Refresh();
  EXPECT_EQ(tooltip.CollectionIDN(), 0);
  EXPECT_FALSE(tooltip.m_Root->gameObject().activeSelf());
  // Closing empties the entries as well as hiding the panel, and the page's memory forgets the
  // collection, so nothing of it reopens later.
  EXPECT_TRUE(Condition(*page).Entries().empty());
  EXPECT_EQ(PAGE_Collection::Memory().LastOpenCollectionIDN, 0);
}

// One complete collection whose effects make ten summary lines: every collection buff and six
// skill functions. The summary is a scrolling list, so the last line is there to scroll to.
TEST_F(CollectionTest, EverySummaryLineOfTheCompleteCollectionsCanBeScrolledTo) {
  CollectionInfoManager::ClearInstance();
  std::string table =
      R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_Collection">)"
      R"(<Row IDN="4" ID="Many" Sort="1" Collect_Type="Card" Collect_IDN="101" Collect_Level="1"/>)";
  for (const char* buff : {"CB_ExpUp", "CB_GoldUp", "CB_EquipDrop", "CB_CPDrop"}) {
    // Rows that repeat an IDN add to the same collection; these carry only an effect. Four buffs
    // and six functions, each of a different type, give 4 + 6 = 10 lines, since the summary has
    // one line per type.
    table += std::string(R"(<Row IDN="4" Complete_ResultType="CollectionBuff" Complete_Type=")") +
             buff + R"(" Complete_Value="3"/>)";
  }
  for (const char* function : {"AddMaxHP", "AddAttackPower", "AddDefensePower", "RatioMaxHP",
                               "RatioAttackPower", "RatioDefensePower"}) {
    table += std::string(R"(<Row IDN="4" Complete_ResultType="SkillFunction" Complete_Type=")") +
             function + R"(" Complete_Value="5"/>)";
  }
  table += "</DataList>";
  CollectionInfoManager::Instance().ImmediateLoad(table);
  PlayerCollectionData::Instance().UpdateCollectionComplete(std::vector<int32_t>{4}, nullptr);
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  const std::vector<std::string> texts = page->SummaryTexts();
  ASSERT_EQ(texts.size(), 10u);
  ASSERT_NE(page->m_Summary.get(), nullptr);
  UIDraggablePanel2& lines = *page->m_Summary->m_ScorollSummary;
  EXPECT_EQ(lines.ItemMaxCount(), 10);
  // Indices start at 0, so 9 is the tenth line. The list needs frames after the move before the
  // row for it can be read.
  lines.UpdateHeadIndexMoveOnTop(9, true);
  h.Frames(2);
  DP2ListItemBase* last = lines.GetItem(9);
  ASSERT_NE(last, nullptr) << "the tenth line has a row once scrolled to";
  auto* row = last->ItemComponent<UIPageCollectionSummaryContent>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->m_BuffText->text(), texts[9]);
}

// Collection 2 asks card 103 at enchant 2; the player's 103 has enchant 1.
TEST_F(CollectionTest, AnEntryShowsItsRequiredEnchantAsStarsDimmedWhereTheCardFallsShort) {
  // The two codes differ in red (FF against 55) and in blue (00 against 55), so comparing those
  // two channels is enough to tell lit from dimmed.
  AddToStringTable({{"COLORCODE_Card_Star_1", "FFCC00"}, {"COLORCODE_Card_StarGray_1", "555555"}});
  CollectionInfoManager::ClearInstance();
  CollectionInfoManager::Instance().ImmediateLoad(
      R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_Collection">)"
      R"(<Row IDN="2" ID="Far" Sort="1" Collect_Type="Card" Collect_IDN="103" Collect_Level="1" Collect_Enchant="2" Complete_ResultType="CollectionBuff" Complete_Type="CB_GoldUp" Complete_Value="4"/>)"
      R"(</DataList>)");
  // With enchant 1 against a required 2, star 0 is lit (1 reaches it), star 1 shows dimmed, and
  // stars 2 to 4 are hidden because they lie beyond the requirement.
  PlayerCardData::Instance().GetCard(103)->enchant = 1;
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  page->OpenCondition(2);
  h.Frames(2);
  auto* entry = h.Find<UIPageCollectionConditionContent>("**/Entry_103");
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->mStars.size(), 5u);
  const engine::Color lit = UIColor::GetColor("FFCC00");
  const engine::Color dim = UIColor::GetColor("555555");
  struct Case {
    size_t star;
    bool shown;
    engine::Color colour;
  };
  for (const Case& c :
       {Case{0, true, lit}, Case{1, true, dim}, Case{2, false, lit}, Case{4, false, lit}}) {
    SCOPED_TRACE(c.star);
    UISprite& star = *entry->mStars[c.star];
    EXPECT_EQ(star.gameObject().activeSelf(), c.shown);
    // A hidden star's colour is not checked; the colour given in those cases is only a filler.
    if (c.shown) {
      EXPECT_FLOAT_EQ(star.color().r, c.colour.r);
      EXPECT_FLOAT_EQ(star.color().b, c.colour.b);
    }
  }
}

// Collection 2 is complete but broken (ratio below 1): its bar shows and its texts stand higher.
TEST_F(CollectionTest, ARowsTextsRiseAboveItsProgressBarOnlyWhileTheBarShows) {
  // Collection 1 is complete and met, so its row has no bar and serves as the level that
  // collection 2's raised texts are measured against.
  PlayerCollectionData::Instance().UpdateCollectionComplete(std::vector<int32_t>{1, 2}, nullptr);
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  auto* broken = h.Find<UIPageCollectionContent>("**/Collections/Collection_2");
  auto* whole = h.Find<UIPageCollectionContent>("**/Collections/Collection_1");
  ASSERT_NE(broken, nullptr);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(broken->m_CollectionTextGroupTrans.get(), nullptr);
  EXPECT_TRUE(broken->m_CollectionProgressWidget->gameObject().activeSelf());
  EXPECT_FALSE(whole->m_CollectionProgressWidget->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(broken->m_CollectionTextGroupTrans->localPosition().y -
                      whole->m_CollectionTextGroupTrans->localPosition().y,
                  UIPageCollectionContent::kTextRiseWithBar);
}

// The condition frame is laid out for two lines of four entries; entries that fit one line get a
// frame and a scroll area one cell (280) shorter, the title and the description keeping their
// distance from its edges.
TEST_F(CollectionTest, AConditionFrameIsOneLineShorterWhenItsEntriesFitOneLine) {
  CollectionInfoManager::ClearInstance();
  std::string table =
      R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_Collection">)"
      R"(<Row IDN="2" ID="Two" Sort="1" Collect_Type="Card" Collect_IDN="101" Collect_Level="1"/>)"
      R"(<Row IDN="2" Collect_Type="Card" Collect_IDN="102" Collect_Level="1"/>)";
  // Five cards exceed a line of four, so collection 5 needs two lines while collection 2, with two
  // cards, fits one.
  for (int idn = 101; idn <= 105; ++idn) {
    table += R"(<Row IDN="5" ID="Five" Sort="1" Collect_Type="Card" Collect_IDN=")" +
             std::to_string(idn) + R"(" Collect_Level="1"/>)";
  }
  table += "</DataList>";
  CollectionInfoManager::Instance().ImmediateLoad(table);
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  struct Case {
    int32_t collection;
    int frame;
    float scroll;
    float title;
    float description;
  };
  // Heights run 880 - 280 = 600 and 560 - 280 = 280. Positions count from the frame's middle: the
  // title keeps 40 from the top (440 - 400, 300 - 260) and the description 60 from the bottom
  // (-380 + 440, -240 + 300). Collection 2 comes again after 5 to show that sizes are taken from
  // the original layout and do not add up over repeated openings.
  for (const Case& c :
       {Case{2, 600, 280.0f, 260.0f, -240.0f}, Case{5, 880, 560.0f, 400.0f, -380.0f},
        Case{2, 600, 280.0f, 260.0f, -240.0f}}) {
    SCOPED_TRACE(c.collection);
    page->OpenCondition(c.collection);
    h.Frames(2);
    UIPageCollectionCondition& shown = Condition(*page);
    EXPECT_EQ(Panel(*page).m_Root->height(), c.frame);
    EXPECT_EQ(shown.m_Frame->height(), c.frame);
    // The scroll area's height is the w component of the panel's clip region.
    const UIPanel* clip = shown.m_ConditionContentScrollView->gameObject().GetComponent<UIPanel>();
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->baseClipRegion().w, c.scroll);
    EXPECT_FLOAT_EQ(shown.m_Title->transform().localPosition().y, c.title);
    EXPECT_FLOAT_EQ(shown.m_Description->transform().localPosition().y, c.description);
    ASSERT_NE(shown.m_ScrollBar.get(), nullptr);
    EXPECT_FLOAT_EQ(shown.m_ScrollBar->value(), 0.0f) << "the scroll bar starts again at the top";
    // Moves the bar away from the top so that the next opening's check for 0 proves a reset and
    // not just an untouched bar.
    shown.m_ScrollBar->set_value(0.6f);
    page->CloseCondition();
  }
}

// ---- the completion popup

class CollectionCompleteTest : public CollectionTest {
 protected:
  // Opens the popup for the listed collections. The wait also ends once the close callback has
  // run, because a popup with nothing to show can close before it is seen; the result is null if
  // no such popup is current, and callers that need it must check.
  POPUP_CollectionComplete* Open(std::vector<int32_t> list) {
    closed.reset();
    POPUP_CollectionComplete::OpenPopup(list, nullptr,
                                        [this](int button, const ValueArray&) { closed = button; });
    h.RunUntil(
        [&] { return dynamic_cast<POPUP_CollectionComplete*>(Current()) != nullptr || closed; }, 60,
        "complete");
    h.Frames(2);
    return dynamic_cast<POPUP_CollectionComplete*>(Current());
  }
  // The button the popup closed with, or empty while it has not closed. Open resets it, so a value
  // belongs to the latest popup.
  std::optional<int> closed;
};

TEST_F(CollectionCompleteTest, EntriesFollowOneAnotherAndClicksWaitForTheFrame) {
  POPUP_CollectionComplete* popup = Open({1, 3});
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->AllowClick());
  popup->OnFrameClicked();  // too early: only the sound
  EXPECT_EQ(popup->CurrentShowIndex(), 0);
  bool between = false;  // the frame grows through the heights between, not at once
  ASSERT_TRUE(h.RunUntil(
      [&] {
        // The condition samples the height as frames run and latches `between`, because a height
        // between 120 and 420 is there only while the frame is growing.
        const int height = popup->m_CenterFrame->height();
        between = between || (height > 120 && height < 420);
        return popup->AllowClick();
      },
      120, "frame open"));
  EXPECT_TRUE(between);
  EXPECT_EQ(popup->m_CenterFrame->height(), 420);
  EXPECT_EQ(popup->CurrentCollection()->IDN, 1);
  // The click moves the index at once, but the next collection's frame still has to open before
  // another click counts, hence the wait.
  popup->OnFrameClicked();
  EXPECT_EQ(popup->CurrentShowIndex(), 1);
  ASSERT_TRUE(h.RunUntil([&] { return popup->AllowClick(); }, 120, "next open"));
  EXPECT_EQ(popup->CurrentCollection()->IDN, 3);
  popup->OnFrameClicked();
  ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 60, "closed after the last"));
}

TEST_F(CollectionCompleteTest, AnUnknownCollectionClosesThePopup) {
  // No row has IDN 77. The returned pointer is ignored, as it may be null or a popup on its way
  // out; what matters is that the close callback runs.
  Open({77});
  ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 60, "closed"));
}

}  // namespace

namespace {

// One met collection whose effect is a skill function: its text is a link to the function's
// tooltip.
constexpr const char* kFunctionCollection =
    R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_Collection">)"
    R"(<Row IDN="1" ID="Pair" Sort="1" Collect_Type="Card" Collect_IDN="101" Collect_Level="1" Complete_ResultType="SkillFunction" Complete_Type="Attack" Complete_Value="3"/>)"
    R"(</DataList>)";

TEST_F(CollectionTest, EffectLinksInTheConditionTextTakeTaps) {
  CollectionInfoManager::ClearInstance();
  CollectionInfoManager::Instance().ImmediateLoad(kFunctionCollection);
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  page->OpenCondition(1);
  UILabel& description = *Condition(*page).m_Description;
  ASSERT_NE(description.text().find("[url=skilltag@Attack]"), std::string::npos)
      << description.text();
  // The link markup alone takes no taps: the label also needs the click component and an enabled
  // collider.
  UIUrlClick* click = description.GetComponent<UIUrlClick>();
  ASSERT_NE(click, nullptr) << "the condition text takes link taps";
  EXPECT_TRUE(click->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(CollectionTest, ATapOnASummaryEffectLinkOpensItsTooltip) {
  CollectionInfoManager::ClearInstance();
  CollectionInfoManager::Instance().ImmediateLoad(kFunctionCollection);
  // The text key ends in the function's type, Attack, the same word as in the link tag; this is
  // the text the tooltip shows at the end.
  card_testing::AddTexts({{"TBL_Skill_TagDesc_Attack", "Raises the attack"}});
  // Only complete collections feed the summary, so without this there would be no line to tap.
  PlayerCollectionData::Instance().UpdateCollectionComplete(std::vector<int32_t>{1}, nullptr);
  TooltipManager::Instance()->Init();  // as the game's start does
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->SummaryTexts().size(), 1u);
  ASSERT_NE(page->m_Summary.get(), nullptr);
  DP2ListItemBase* line = page->m_Summary->m_ScorollSummary->GetItem(0);
  ASSERT_NE(line, nullptr);
  auto* content = line->ItemComponent<UIPageCollectionSummaryContent>();
  ASSERT_NE(content, nullptr);
  UILabel& row = *content->m_BuffText;
  // rfind with position 0 can match only at the start, so this checks that the line begins with
  // the link.
  ASSERT_EQ(row.text().rfind("[url=skilltag@Attack]", 0), 0u) << row.text();
  ASSERT_TRUE(card_testing::TapLink(h, row)) << "the row shows its link";
  Tooltip& layer = *TooltipManager::Instance()->FirstLayer();
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(layer.CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "the summary row's link opens its tooltip";
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"Raises the attack"});
}

}  // namespace

#include <filesystem>

#include "engine/assets/Resources.h"
#include "screens/cards/PAGE_CardManagement.h"
#include "screens/cards/UICardManagementDeckScroll.h"

namespace {

// The pictures come from the content pack as the client stages it (the pack's own folder here).
TEST_F(CollectionTest, ThePagesThreePicturesComeFromTheContentPack) {
  // The resource root is a static setting shared by whatever loads assets, so the earlier one is
  // kept to be put back at the end.
  const std::filesystem::path before = engine::Resources::root();
  // Set before the page loads, since the pictures the layout does not name are looked up under the
  // root while the page is being set up.
  engine::Resources::SetRoot(std::filesystem::path(QVR_SOURCE_DIR) / "content");
  PAGE_Collection* page = Load();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->m_ImageLoader.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The size is tested before the element is read, so a short list fails the check with the
    // picture's path instead of reading past the end.
    ASSERT_TRUE(page->m_BytesImages.size() > i && page->m_BytesImages[i])
        << PAGE_Collection::kBytesImagePaths[i];
    EXPECT_NE(page->m_ImageLoader[i]->GetTexture(), nullptr) << "the picture shows";
  }
  EXPECT_NE(engine::Resources::Load<engine::TextAsset>(
                UICardManagementDeckScroll::kBackGroundDeckAssetPath),
            nullptr)
      << "the deck's background is packed too";
  engine::Resources::SetRoot(before);
}

}  // namespace
