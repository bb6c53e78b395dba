// The extraction card list popups: the regrouping by card grade with its buttons and arrows, and
// the refreshing list's countdown, which asks for a new list once when it is due and never by
// itself without a refresh period.
#include "screens/growth/POPUP_CardPieceExtractionAuto.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/CollectionInfoManager.h"
#include "engine/ui/YarrowText.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerMembershipData.h"
#include "screens/growth/GrowthScene_test.h"
#include "screens/growth/POPUP_CardPieceExtractionList.h"
#include "ui/GachaScreensPort.h"
#include "ui/PopupManager.h"
#include "ui/ScreensPort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using growth_testing::GrowthScene;

// Each entry needs a value of 50 and keeps the message's default fee and highlight, so a test that
// is about those sets them on the returned entry. The grade given here is the server's grade for
// the entry and may differ from the cards' own grades.
CS_CardPieceExtractionGuaranteeInfo Entry(int grade, std::vector<int32_t> cards) {
  CS_CardPieceExtractionGuaranteeInfo entry;
  entry.grade = grade;
  entry.need_value = 50;
  entry.card_piece_idn = std::move(cards);
  return entry;
}

// Fixture for both popups: it logs in, stores a list and opens a popup by its type. h_ must stay
// declared before s_, because s_ is built from a reference to it.
class ExtractionListTest : public ::testing::Test {
 protected:
  // The list is stored as two hours old, so maintain_hour alone decides whether it is due: with 1
  // it ran out an hour ago, with 24 it has about 22 hours left, and with 0 there is no period at
  // all. The ASSERT here leaves only Start, not the calling test.
  void Start(int maintain_hour, std::vector<CS_CardData> owned = {}) {
    ASSERT_TRUE(s_.Start());
    GrowthScene::Login(std::move(owned), {}, 1000, [maintain_hour](G2C_AccountLoginAck& login) {
      login.cardpiece_extraction_config.cpextraction_maintain_hour = maintain_hour;
      login.cardpiece_extraction_config.cpextraction_ui_version = 3;
      login.cardpiece_extraction_config.cpextraction_max_create_grade = 5;
      login.cardpiece_extraction_config.cpextraction_point_type = ePOINT_TYPE::Gold;
      login.cardpiece_extraction_config.cpextraction_point = 100;
    });
    // Cards of grades 3 (301, 302) and 4 (305); 302 is named twice; 999 is unknown.
    PlayerCardData::Instance().UpdateCardExtractionList(
        TolvTime::REAL_TIME().AddHours(-2), 0,
        std::vector{Entry(3, {301, 302, 999}), Entry(4, {305, 302})});
  }
  // Works for either popup, because both declare OpenPopup and kPopupName. The wait is only an
  // EXPECT, so the result can be null and callers check it before use.
  template <class P>
  P* Open() {
    P::OpenPopup(nullptr);
    EXPECT_TRUE(s_.shell.RunUntilPopup(60));
    return h_.Find<P>(std::string("**/") + P::kPopupName);
  }

  engine::testing::Harness h_;
  GrowthScene s_{h_};
};

// The server's grouping is not what is shown. Card 302 comes in the entries of grade 3 and grade
// 4, but its own grade is 3, so both copies land there, after 301. Grade 4 keeps only 305, and 999
// has no card row and is dropped.
TEST_F(ExtractionListTest, CardsAreRegroupedByTheirOwnGradeAndTheArrowsWrap) {
  Start(24);
  auto* popup = Open<POPUP_CardPieceExtractionList>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->MaxGrade(), 4);
  EXPECT_EQ(popup->CurrentGrade(), 4);
  EXPECT_EQ(popup->ShownCards(), (std::vector<int32_t>{305}));
  popup->OnGradeButtonClicked(3);
  EXPECT_EQ(popup->ShownCards(), (std::vector<int32_t>{301, 302, 302}))
      << "a card named twice shows twice";
  // Grade 2 has no group, yet it can be chosen like the others and simply shows an empty list.
  popup->OnGradeButtonClicked(2);
  EXPECT_TRUE(popup->ShownCards().empty());
  // The arrows are tried from both ends of the range 1 to 4, where they wrap instead of stepping.
  popup->OnGradeButtonClicked(1);
  popup->OnRightClicked();
  EXPECT_EQ(popup->CurrentGrade(), 4) << "right from grade 1 goes to the highest";
  popup->OnLeftClicked();
  EXPECT_EQ(popup->CurrentGrade(), 1) << "left from the highest goes to grade 1";
}

// What each version says a grade takes, as the player reads it: the plain list rounds the pieces
// down and names the grade below the highest one at the top; the refreshing list rounds up. A tile
// whose card was never owned nor made is greyed, and a new grade shows its cards from the start.
TEST_F(ExtractionListTest, EachVersionSaysWhatAGradeTakesAndGreysCardsNeverHad) {
  // Only 301 is owned, which makes it the one tile of grade 3 that is not greyed.
  Start(24, {GrowthScene::Card(301, 0)});
  // Grade 3 (reference 301, 20 per card) takes 50 and a fee of 100 gold; grade 4 (305, 40) 50.
  CS_CardPieceExtractionGuaranteeInfo three = Entry(3, {301, 302, 999});
  // The fee belongs to the server's entry. The popup's own groups do not carry it, so seeing it in
  // the text proves that the description looks the entry up again.
  three.fee = 100;
  three.fee_type = ePOINT_TYPE::Gold;
  PlayerCardData::Instance().UpdateCardExtractionList(TolvTime::REAL_TIME().AddHours(-2), 0,
                                                      std::vector{three, Entry(4, {305, 302})});
  // Real English texts are needed here because the finished sentence is compared. Other tests in
  // this file compare bare text keys, which is why the table is cleared at the end.
  LoadEnglishStringTable();
  struct Case {
    const char* name;
    bool refreshing;
    int grade;
    const char* text;
  };
  // The numbers: grade 3 needs 50 at 20 a card, which is 2.5, so the plain list says 2 and the
  // refreshing one 3. Grade 4 needs 50 at 40 a card, which is 1.25, so the refreshing list says 2.
  // The plain list gives no count for its highest grade and names grade 3 instead.
  const std::vector<Case> cases = {
      {"plain, the highest grade", false, 4, "Up to ★★★"},
      {"plain, rounded down with the fee", false, 3, "★★★: 2 pieces, plus 100 Gold"},
      {"plain, a grade without cards", false, 2, ""},
      {"refreshing, the highest grade", true, 4, "★★★★: 2 pieces"},
      {"refreshing, rounded up with the fee", true, 3, "★★★: 3 pieces, plus 100 Gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    POPUP_CardPieceExtractionList* popup = c.refreshing ? Open<POPUP_CardPieceExtractionAuto>()
                                                        : Open<POPUP_CardPieceExtractionList>();
    ASSERT_NE(popup, nullptr);
    h_.Frames(2);
    // A list moved away from its start comes back to it with the next grade.
    popup->m_CardList->MoveRelative({0, 80, 0});
    // The position after the move is kept for comparison: a grade change has to bring the list
    // away from it again.
    const engine::Vector3 moved = popup->m_CardList->transform().localPosition();
    popup->OnGradeButtonClicked(c.grade);
    EXPECT_EQ(YarrowText::StripSymbols(popup->m_Description->text()), c.text);
    // The popup opens on the highest grade, so a click on that grade returns early and leaves the
    // scroll position alone. Only the other grades can show the reset.
    if (c.grade != popup->MaxGrade()) {
      EXPECT_NE(popup->m_CardList->transform().localPosition().y, moved.y)
          << "the grade's cards show from the start";
    }
    if (c.grade == 3) {
      h_.Frames(2);
      // The popup's own name is part of the path, and the Card_ names are given by position when
      // the rows are filled, so number i is the i-th card of the grade.
      const std::string tile = std::string("**/") + popup->gameObject().name() + "/**/Card_";
      // Tile 0 is 301, which is owned; tiles 1 and 2 are both 302, which the player never had.
      const bool greyed[] = {false, true, true};
      for (int i = 0; i < 3; ++i) {
        auto* content =
            h_.Find<UIPopupCardPieceExtractionListCardContent>(tile + std::to_string(i));
        ASSERT_NE(content, nullptr);
        auto* card = content->gameObject().GetComponentInChildren<UI_CardMiddle>();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->m_DisableFrame);
        EXPECT_EQ(card->m_DisableFrame->alpha() > 0, greyed[i]) << "tile " << i;
      }
    }
    // The popup is closed and given frames to go before the next case opens its own.
    PopupManager::Instance()->CloseAll(true);
    h_.Frames(30);
  }
  KVL::ClientStringData::ClearInstance();
}

// A server entry's highlight marks its grade's tiles in the refreshing list only, in the grade's
// colour; the plain list never highlights.
TEST_F(ExtractionListTest, OnlyTheRefreshingListHighlightsTheTilesOfAMarkedEntry) {
  Start(24);
  // Only the grade 4 entry is marked. The entry of grade 3 stays unmarked, so a highlight there
  // would have to come from the wrong group or from a tile's earlier content.
  CS_CardPieceExtractionGuaranteeInfo marked = Entry(4, {305});
  marked.highlight = true;
  PlayerCardData::Instance().UpdateCardExtractionList(TolvTime::REAL_TIME().AddHours(-2), 0,
                                                      std::vector{Entry(3, {301}), marked});
  for (const bool refreshing : {false, true}) {
    SCOPED_TRACE(refreshing);
    POPUP_CardPieceExtractionList* popup =
        refreshing ? Open<POPUP_CardPieceExtractionAuto>() : Open<POPUP_CardPieceExtractionList>();
    ASSERT_NE(popup, nullptr);
    h_.Frames(2);
    // Grade 4 is already shown on opening, so its click changes nothing and the first pass checks
    // the initial fill. The change to grade 3 then checks that the tile in first place goes dark
    // after it was lit.
    for (const int grade : {4, 3}) {
      popup->OnGradeButtonClicked(grade);
      h_.Frames(2);
      auto* tile = h_.Find<UIPopupCardPieceExtractionListCardContent>(
          std::string("**/") + popup->gameObject().name() + "/**/Card_0");
      ASSERT_NE(tile, nullptr);
      const bool lit = refreshing && grade == 4;
      EXPECT_EQ(tile->m_Highlight->alpha(), lit ? 1.0f : 0.0f) << "grade " << grade;
      if (lit) {
        EXPECT_EQ(tile->m_Highlight->color().r, UIColor::GetCardGradeColor(4).r);
        EXPECT_EQ(tile->m_Highlight->color().g, UIColor::GetCardGradeColor(4).g);
      }
    }
    PopupManager::Instance()->CloseAll(true);
    h_.Frames(30);
  }
}

// Records each request for a card's book detail instead of opening a screen. It writes to a vector
// owned by the test, because the port takes ownership of this object when it is installed.
class RecordingScreens : public ScreensPort {
 public:
  explicit RecordingScreens(std::vector<std::pair<int, bool>>& opened) : opened_(opened) {}
  void OpenCardBookDetail(int cardIdn, bool root) override { opened_.emplace_back(cardIdn, root); }

 private:
  std::vector<std::pair<int, bool>>& opened_;
};

// A card tile opens the card book detail of its card with the root button; its collection mark
// shows where a collection still needs the card and lists those collections when tapped.
TEST_F(ExtractionListTest, ATileOpensItsCardsBookDetailAndItsCollectionMarkNamesTheCollections) {
  Start(24);
  // A destructor clears the collection table even when a failed ASSERT leaves the test early, so
  // the table cannot leak into other tests.
  struct TableGuard {
    ~TableGuard() { CollectionInfoManager::ClearInstance(); }
  } guard;
  // One collection, which wants card 302. The player owns no cards here, so 302 is still needed,
  // while 301 belongs to no collection.
  CollectionInfoManager::Instance().ImmediateLoad(
      R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_Collection">)"
      R"(<Row IDN="1" ID="Squires" Sort="1" Collect_Type="Card" Collect_IDN="302" Collect_Level="1" Complete_ResultType="CollectionBuff" Complete_Type="CB_GoldUp" Complete_Value="2"/>)"
      R"(</DataList>)");
  // The tooltip shows the collection's title, so the text for this row's ID has to be in the
  // string table.
  AddToStringTable({{"TBL_Collection_Title_Squires", "Squires"}});
  G2C_AccountLoginAck login;
  login.game_config.collecion_config.emplace().enable = true;
  PlayerCollectionData::Instance().SetupFromLogin(login);
  std::vector<std::pair<int, bool>> opened;
  ScreensPort::Install(std::make_unique<RecordingScreens>(opened));
  s_.shell.objects.tooltips->Init();

  auto* popup = Open<POPUP_CardPieceExtractionList>();
  ASSERT_NE(popup, nullptr);
  popup->OnGradeButtonClicked(3);
  h_.Frames(2);
  ASSERT_EQ(popup->ShownCards(), (std::vector<int32_t>{301, 302, 302}));
  const std::string tile = "**/POPUP_CardPieceExtractionList/**/Card_";
  // Tile 0 is card 301. The expected true is the root flag that the tile's click handler passes
  // on.
  h_.Tap(tile + "0");
  EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{301, true}}));
  EXPECT_EQ(s_.sounds.back(), "UI_Button_A");

  // Only 302 is in a collection: only its tiles carry the mark.
  EXPECT_FALSE(h_.TryTap(tile + "0/Btn_Collection")) << "no collection needs 301";
  // Tile 1 is card 302, whose mark is visible and has its collider switched on.
  h_.Tap(tile + "1/Btn_Collection");
  EXPECT_EQ(s_.shell.HelpTooltip(), std::vector<std::string>{"Squires"});
  // The count is still the one from the tap on tile 0, so the tap on the mark did not reach the
  // tile below it.
  EXPECT_EQ(opened.size(), 1u) << "the mark is not the tile";
}

// The refreshing list's help: both help lines in one text tooltip, line spacing 17, font size 28.
TEST_F(ExtractionListTest, TheRefreshingListsHelpIsATextTooltipOfBothLines) {
  Start(24);
  s_.shell.objects.tooltips->Init();
  auto* popup = Open<POPUP_CardPieceExtractionAuto>();
  ASSERT_NE(popup, nullptr);
  // The handler is called directly, so this checks the tooltip's content and not the button.
  popup->OnHelpTooltipClicked();
  auto* shown = dynamic_cast<TooltipDynamicTextProperty*>(
      s_.shell.objects.tooltips->FirstLayer()->CurrentProperty());
  ASSERT_NE(shown, nullptr);
  // The two texts are joined by a line break into a single entry, which is why one font size is
  // enough. The expected value is built with the same lookup as the popup uses, so it holds with
  // or without a loaded string table.
  EXPECT_EQ(shown->mTexts,
            std::vector<std::string>{
                GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_HelpTooltip") + "\n" +
                GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_HelpTooltip_1")});
  EXPECT_EQ(shown->mFontSizes, std::vector<int>{28});
  EXPECT_FLOAT_EQ(shown->mSpacing.y, 17.0f);
}

// The list is two hours old with a period of one hour, so it is overdue as soon as the popup
// opens.
TEST_F(ExtractionListTest, ADueListIsAskedForOnceAndItsAnswerRestartsTheCountdown) {
  Start(1);
  auto* popup = Open<POPUP_CardPieceExtractionAuto>();
  ASSERT_NE(popup, nullptr);
  h_.Seconds(3.0f);
  // Three seconds leave time for repeated requests. There is just one, because the countdown stops
  // when the request goes out and stays stopped until the answer.
  ASSERT_EQ(s_.Sent("C2G_CardPieceExtractionGuarantee").size(), 1u);
  EXPECT_FALSE(popup->Ticking());
  G2C_CardPieceExtractionGuaranteeAck ack;
  // With a refresh time of now and a period of one hour, the next list is due in an hour, far
  // beyond the seconds this test runs on.
  ack.refresh_time = TolvTime::REAL_TIME();
  ack.cardpiece_extraction_guarantee_list = std::vector{Entry(3, {303})};
  // The last argument stores the answer in the player data. The popup regroups from there and not
  // from the message, so without it a reload would show the old list.
  s_.Answer<G2C_CardPieceExtractionGuaranteeAck>(
      "C2G_CardPieceExtractionGuarantee", ack, [](G2C_CardPieceExtractionGuaranteeAck& a) {
        PlayerCardData::Instance().UpdateCardExtractionList(a.refresh_time, a.refresh_count,
                                                            a.cardpiece_extraction_guarantee_list);
      });
  h_.Seconds(3.0f);
  EXPECT_TRUE(popup->Ticking());
  EXPECT_EQ(s_.Sent("C2G_CardPieceExtractionGuarantee").size(), 1u) << "the new list is not due";
  // The new list holds only card 303 of grade 3. The kept grade 4 now lies above the highest one
  // and has no cards, so the player sees the new card only after choosing grade 3.
  EXPECT_EQ(popup->MaxGrade(), 3);
  EXPECT_EQ(popup->CurrentGrade(), 4) << "the player's grade is kept across reloads";
  popup->OnGradeButtonClicked(3);
  EXPECT_EQ(popup->ShownCards(), (std::vector<int32_t>{303}));
}

// A list two hours old would be overdue at once if zero hours counted as a period. Four seconds is
// longer than the wait in which the test of a due list sees its request.
TEST_F(ExtractionListTest, WithoutARefreshPeriodTheListIsNeverAskedForByItself) {
  Start(0);
  auto* popup = Open<POPUP_CardPieceExtractionAuto>();
  ASSERT_NE(popup, nullptr);
  h_.Seconds(4.0f);
  EXPECT_TRUE(s_.Sent("C2G_CardPieceExtractionGuarantee").empty());
}

// The detail button shows the stored detail of the grade in the gacha screens' product detail.
class RecordingGachaPopups : public GachaScreensPort {
 public:
  // Static, because the port owns the installed object and the test reads the titles without it.
  // The list outlives the object, so a test clears it before use.
  static inline std::vector<std::string> titles;
  void OpenGachaProductDetail(std::string title, std::string description, std::string,
                              const CS_GachaProductDetailData&, delegatePopupCallback) override {
    titles.push_back(title + "|" + description);
  }
};

// The case without a detail comes first, since a detail once stored would remain in the player
// data for the other case.
TEST_F(ExtractionListTest, TheDetailButtonShowsTheGradesStoredDetailOrTellsThereIsNone) {
  Start(24);
  RecordingGachaPopups::titles.clear();
  GachaScreensPort::Install(std::make_unique<RecordingGachaPopups>());
  auto* popup = Open<POPUP_CardPieceExtractionAuto>();
  ASSERT_NE(popup, nullptr);
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    // The button alone shows nothing yet; what the player gets is decided when the answer arrives.
    popup->OnShowListClicked();
    G2C_GachaProductDetailGetAck ack;
    ack.detail_type = eGachaProductDetailType::CardPieceExtraction;
    // For this detail type the gacha_type field carries the card grade, here the grade shown on
    // opening, 4.
    ack.gacha_type = popup->CurrentGrade();
    // The detail is optional in the answer, and leaving it out is how the server says that there
    // is none.
    if (stored) ack.detail_data = CS_GachaProductDetailData{};
    s_.Answer<G2C_GachaProductDetailGetAck>(
        "C2G_GachaProductDetailGet", ack, [](G2C_GachaProductDetailGetAck& a) {
          PlayerCardData::Instance().UpdateCardPieceExtractionProductDetail(
              a.is_reset, a.gacha_type, a.detail_data);
        });
    // The titles add up over both passes: none after the missing detail, one after the stored one.
    EXPECT_EQ(RecordingGachaPopups::titles.size(), stored ? 1u : 0u);
    if (!stored) {
      EXPECT_EQ(s_.Toast(), "POPUP_CardPieceExtractionAuto_CannotShowDetail");
    }
  }
  EXPECT_EQ(RecordingGachaPopups::titles,
            std::vector<std::string>{"POPUP_CardPieceExtractionAuto_ShowDetailTitle|POPUP_"
                                     "CardPieceExtractionAuto_ShowDetailDescription"});
  // Takes the recording port out again, so that later tests do not get it.
  GachaScreensPort::Reset();
}

// The early replacement asks first, pays from the gold held, and stops the countdown while it
// waits; a refused answer leaves the list and the stopped countdown, a good one reloads the list.
TEST_F(ExtractionListTest, AnEarlyReplacementAsksPaysAndReloadsOnlyOnSuccess) {
  // About 22 hours are left, so no reload falls due by itself during the test.
  Start(24);
  auto* popup = Open<POPUP_CardPieceExtractionAuto>();
  ASSERT_NE(popup, nullptr);
  h_.Frames(2);
  // The refusal comes first because it leaves the old list and a stopped countdown behind. The
  // second pass thus also shows that the button still works in that state.
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused);
    // Requests of the first pass stay in the record, so the second pass has to compare with the
    // count before its own tap.
    const size_t before = s_.Sent("C2G_CardPieceExtractionRefresh").size();
    h_.Tap("**/POPUP_CardPieceExtractionAuto/**/Btn_Change");
    EXPECT_TRUE(s_.Sent("C2G_CardPieceExtractionRefresh").size() == before) << "it asks first";
    ASSERT_TRUE(h_.RunUntil([&] { return h_.Find("**/POPUP_Message") != nullptr; }, 60));
    h_.Frames(30);
    // Btn1 of the two-button box is the one that accepts; only after it does the request go out.
    s_.TapClosing("**/POPUP_Message/Frame/Buttons2/Btn1");
    h_.Frames(30);
    const auto sent = s_.Sent("C2G_CardPieceExtractionRefresh");
    ASSERT_EQ(sent.size(), before + 1);
    // This test sets up no membership, so the replacement has to be the paid one.
    EXPECT_FALSE(sent.back()->As<C2G_CardPieceExtractionRefresh>().use_membership)
        << "paid, not a membership's free use";
    EXPECT_FALSE(popup->Ticking());
    // Cleared after the taps, so that the count below covers only the sounds played from the
    // answer on.
    s_.sounds.clear();
    G2C_CardPieceExtractionRefreshAck ack;
    ack.error_code = refused ? eCommonError::MembershipUseFailed : eCommonError::None;
    // A replacement made now leaves the full 24 hours, so after a good answer the countdown can
    // run again.
    ack.update_refresh_time = TolvTime::REAL_TIME();
    if (!refused) ack.cpextraction_card_list = std::vector{Entry(3, {303})};
    s_.Answer<G2C_CardPieceExtractionRefreshAck>(
        "C2G_CardPieceExtractionRefresh", ack, [](G2C_CardPieceExtractionRefreshAck& a) {
          // A refused answer changes nothing in the player data, as the old highest grade of 4
          // below confirms.
          if (a.error_code != eCommonError::None) return;
          PlayerCardData::Instance().UpdateCardExtractionList(
              a.update_refresh_time, a.update_refresh_count, a.cpextraction_card_list);
        });
    h_.Frames(2);
    EXPECT_EQ(popup->Ticking(), !refused);
    EXPECT_EQ(popup->MaxGrade(), refused ? 4 : 3);
    EXPECT_EQ(std::count(s_.sounds.begin(), s_.sounds.end(), "UI_GaugeUp"), refused ? 0 : 1);
  }
}

// ---- early replacement by membership ----------------------------------------------------------

struct FreeUseCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
  const char* name;
  bool buffInConfig;
  eMembershipType held;
  int usedToday;
  bool free;
  // Counts the use about to be made and is compared only when the replacement is free.
  int shownLeft;    // {1} of the membership text
  bool block;       // a membership block in the box
  bool background;  // the block of a granting membership
};

// Adds the parameter to the list fixture, so each case starts from the same login and card list.
class FreeReplacementTest : public ExtractionListTest,
                            public ::testing::WithParamInterface<FreeUseCase> {};

TEST_P(FreeReplacementTest, AGrantingMembershipMakesTheReplacementFreeUntilTodaysUsesAreSpent) {
  const FreeUseCase& c = GetParam();
  Start(24);
  // Gold grants three free replacements a day.
  G2C_AccountLoginPostNotify post;
  CS_MembershipConfig& config = post.membership_config.emplace();
  // Without the buff the membership config is still present but empty, so that case tests a
  // missing buff and not a missing config.
  if (c.buffInConfig) {
    CS_MembershipBuffInfo buff;
    buff.buff_type = eMembershipBuffType::FreeChangeCardPieceExtractionList;
    // The buff names the daily counter that limits it. The uses set below must have the same check
    // type, or they would not count against the three free ones.
    buff.daily_count_check_type = eDailyCountCheckType::CPExtraction_4;
    CS_MembershipBuffData gold;
    // Gold is the only membership with a value for this buff; a Silver holder is offered it but
    // not granted it.
    gold.membership_type = eMembershipType::Gold;
    gold.buff_value = 3;
    buff.membership_data_list = {gold};
    config.membership_buff_list = {buff};
  }
  CS_MembershipData held;
  held.membership_group = eMembershipGroup::Membership;
  held.membership_type = c.held;
  // Runs until tomorrow, so the membership is in force while the terms are worked out.
  held.expire_time = TolvTime::REAL_TIME().AddDays(1);
  post.membership_player_data.emplace().data_list = {held};
  PlayerMembershipData::Instance().SetupFromLoginPost(post);
  CS_DailyCountCheckData used;
  used.check_type = eDailyCountCheckType::CPExtraction_4;
  // Dated now, so that the count stands for today's uses.
  used.check_time = TolvTime::REAL_TIME();
  used.count = c.usedToday;
  PlayerData::Instance().UpdateDailyCountCheckData(used);

  // The terms are static and come from the player data alone, so no popup has to be opened.
  const POPUP_CardPieceExtractionAuto::ChangeTerms terms =
      POPUP_CardPieceExtractionAuto::GetChangeTerms();
  EXPECT_EQ(terms.free, c.free);
  if (c.free) {
    EXPECT_EQ(terms.free_left, c.shownLeft);
  }
  // An ASSERT, because the block is dereferenced next and must not be read when it is absent.
  ASSERT_EQ(terms.membership.has_value(), c.block);
  if (c.block) {
    EXPECT_EQ(terms.membership->m_MembershipUseBG, c.background);
  }
}

// With three free uses a day, one used leaves 3 - 1 = 2 and two used leave 1, the last. At three
// used nothing is left, and the block disappears instead of showing zero. Silver with no uses gets
// a block without the granting background.
INSTANTIATE_TEST_SUITE_P(
    Uses, FreeReplacementTest,
    ::testing::Values(
        FreeUseCase{"NoneUsed", true, eMembershipType::Gold, 0, true, 3, true, true},
        FreeUseCase{"OneUsed", true, eMembershipType::Gold, 1, true, 2, true, true},
        FreeUseCase{"LastFreeUse", true, eMembershipType::Gold, 2, true, 1, true, true},
        FreeUseCase{"AllSpent", true, eMembershipType::Gold, 3, false, 0, false, false},
        FreeUseCase{"OtherMembershipSeesTheOffer", true, eMembershipType::Silver, 0, false, 0, true,
                    false},
        FreeUseCase{"NoBuffNoBlock", false, eMembershipType::Gold, 0, false, 0, false, false}),
    [](const ::testing::TestParamInfo<FreeUseCase>& info) { return std::string(info.param.name); });

}  // namespace
