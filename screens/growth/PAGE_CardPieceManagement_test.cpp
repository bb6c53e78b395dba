// The card piece page against the real models: the slot rules (change cover, a new count in place,
// the exchange of two slots), the extraction request and its answers, and the summon list.
#include "screens/growth/PAGE_CardPieceManagement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CollectionInfoManager.h"
#include "engine/app/Input.h"
#include "engine/assets/Resources.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIConstants.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerMileageData.h"
#include "screens/dialogue/DialoguePorts.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/dialogue/Dialogue_CardPieceManagement.h"
#include "screens/growth/GrowthScene_test.h"
#include "screens/growth/POPUP_CardMake.h"
#include "screens/growth/UICardPieceManagementExtractAnimation.h"
#include "screens/growth/UICardPieceManagementSummonList.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "screens/inventory/POPUP_PickUpItem.h"
#include "ui/DialoguePort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Card.h"

namespace {

using growth_testing::GrowthScene;
using Slots = std::vector<std::pair<int32_t, int32_t>>;

// Makes one guarantee entry: reaching `need` in piece value assures `grade` for a price of `fee`.
// The price is in gold and the offered piece is 301 in every entry, so tests vary only the three
// numbers.
CS_CardPieceExtractionGuaranteeInfo Guarantee(int grade, int need, int fee) {
  CS_CardPieceExtractionGuaranteeInfo entry;
  entry.grade = grade;
  entry.need_value = need;
  entry.fee_type = ePOINT_TYPE::Gold;
  entry.fee = fee;
  entry.card_piece_idn = {301};
  return entry;
}

// Each test starts with the page open on its extraction list and no slot filled, against player
// data that SetUp puts in place first. The page reads that data while it opens, so a test that
// needs other data has to change the fields below before SetUp, or refresh the page afterwards.
class CardPieceManagementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // This memory outlives a single page, so it is emptied before each test. Otherwise the sorting
    // or choices of one test could carry over to the next.
    PAGE_CardPieceManagement::PageCardPieceMemory() = {};
    // 301 is owned with pieces; 302..306 are held as pieces only. 304 (cost 5) can be summoned,
    // 305 is barred from summoning, 303 lacks pieces.
    GrowthScene::Login(
        {GrowthScene::Card(301, 12)},
        {GrowthScene::Piece(302, 40), GrowthScene::Piece(303, 29), GrowthScene::Piece(304, 5),
         GrowthScene::Piece(305, 40), GrowthScene::Piece(306, 3)},
        1000, [this](G2C_AccountLoginAck& login) {
          // These settings are part of the login answer, so they are written into it before the
          // player data takes it in. uiVersion_ is read at this moment, which is why a derived
          // fixture sets it in its constructor.
          login.cardpiece_extraction_config.cpextraction_max_create_grade = 5;
          login.cardpiece_extraction_config.cpextraction_ui_version = uiVersion_;
        });
    // Set after the login and before the page loads, because the page looks at it when it chooses
    // which list buttons to show.
    PlayerCardData::Instance().CardPieceExtractionMilageData = mileage_;
    // Past the gacha tutorial: until it has begun the page's tutorial keeps extraction closed.
    G2C_AccountLoginPostNotify post;
    CS_ForcedDialogueData gacha;
    gacha.dialogue_type = eFORCED_DIALOGUE_TYPE::GachaGuide;
    gacha.last_step = 3;
    post.forced_dialogue_list.push_back(gacha);
    PlayerData::Instance().SetupFromLoginPost(post);
    // With 1000 gold the grade 3 guarantee (value 50, fee 300) can be paid and the grade 4 one
    // (value 120, fee 5000) cannot. The tests below choose piece counts around these two steps.
    PlayerCardData::Instance().UpdateCardExtractionList(
        KVL::DateTime::MinValue(), 0, std::vector{Guarantee(3, 50, 300), Guarantee(4, 120, 5000)});
    ASSERT_TRUE(s_.Load("PAGE_CardPieceManagement"));
    // The pointer is borrowed from the scene. Loading another page ends its life, so a test that
    // reopens the page has to find it again.
    page_ = h_.Find<PAGE_CardPieceManagement>("**/PAGE_CardPieceManagement");
    ASSERT_NE(page_, nullptr);
  }
  // Gives the slots as {card, count} pairs in slot order. An empty slot stays in the list as {0,
  // 0}, so comparisons also show where the gaps are.
  Slots SlotsNow() const {
    Slots slots;
    for (const CS_CardPieceShortData& e : page_->MaterialDataList())
      slots.emplace_back(e.card_idn, e.piece_count);
    return slots;
  }

  // The scene is built on the harness, so the harness has to be declared first. It is then also
  // destroyed last.
  engine::testing::Harness h_;
  GrowthScene s_{h_};
  PAGE_CardPieceManagement* page_ = nullptr;
  // What the server's extraction set-up gives before the page opens.
  int32_t uiVersion_ = 1;
  std::optional<CS_MileagePointSingleData> mileage_;
};

TEST_F(CardPieceManagementTest, AFullRowAsksWhichSlotToReplaceAndANewCountStaysInItsSlot) {
  // Slot -1 leaves the choice of a free slot to the page, so the five cards fill slots 0 to 4 in
  // this order.
  for (int32_t card : {301, 302, 303, 304, 305}) page_->PushSlot(card, 2, -1, true);
  // No slot is free for a sixth card, so the page keeps 306 aside and leaves the row as it is
  // until a slot is chosen.
  page_->PushSlot(306, 3, -1, true);
  EXPECT_EQ(SlotsNow(), (Slots{{301, 2}, {302, 2}, {303, 2}, {304, 2}, {305, 2}}))
      << "waits for the choice";
  // The choice counts from 1: panel number 2 is slot index 1, so 306 replaces 302 there while the
  // others keep their places.
  page_->CardPieceChangeFromDeckChangePanel(2);
  EXPECT_EQ(SlotsNow(), (Slots{{301, 2}, {306, 3}, {303, 2}, {304, 2}, {305, 2}}));
  // The card is pushed into the slot it already has, index 2, so its count goes from 2 to 7
  // without a second entry for it.
  page_->PushSlot(303, 7, page_->FindCardPieceSlotIDX(303), true);
  EXPECT_EQ(SlotsNow()[2], (std::pair<int32_t, int32_t>{303, 7}));
  // Slot 2 is taken by 303, so the two cards change places: 301 goes from 0 to 2 and 303, with its
  // 7 pieces, from 2 to 0.
  page_->ShiftCardPieceSlot(301, 2);
  EXPECT_EQ(SlotsNow()[0], (std::pair<int32_t, int32_t>{303, 7}));
  EXPECT_EQ(SlotsNow()[2], (std::pair<int32_t, int32_t>{301, 2}));
  // Only 40 pieces of 302 are held, so the asked 99 becomes 40. Slot 4 was filled by 305, which
  // the new card replaces.
  page_->PushSlot(302, 99, 4, true);
  EXPECT_EQ(SlotsNow()[4], (std::pair<int32_t, int32_t>{302, 40})) << "lowered to what is held";
}

TEST_F(CardPieceManagementTest, TooLittleValueIsRefusedBeforeAnyRequest) {
  page_->PushSlot(302, 4, -1, true);  // 40 of the 50 the lowest guarantee needs
  page_->RunExtraction();
  // The page checks the value itself, so the player gets the message without any trip to the
  // server.
  EXPECT_TRUE(s_.Sent("C2G_CardPieceExtraction").empty());
  EXPECT_EQ(s_.Toast(), "PAGE_CardPieceManagement_ErrPieceCount");
}

TEST_F(CardPieceManagementTest,
       TheExtractionSendsTheFilledSlotsAndItsAnswerEmptiesThemOnlyOnSuccess) {
  // Slots 1 and 3 are filled on purpose, with gaps around them, so that the request shows whether
  // empty slots are left out. The total of 110 lies between the two guarantee steps of 50 and 120.
  page_->PushSlot(302, 6, 1, true);
  page_->PushSlot(303, 5, 3, true);  // 60 + 50: guarantee grade 3, fee 300 of the 1000 gold
  // The shown grade is still 0 because the count has just begun, yet the tap that follows is
  // accepted. The request depends on the pieces in the slots and not on how far the gauge has
  // come.
  EXPECT_EQ(page_->m_Gauge->CurrentGrade(), 0) << "the gauge counts up";
  h_.Tap("**/Left/Btn_Extraction");
  auto sent = s_.Sent("C2G_CardPieceExtraction");
  ASSERT_EQ(sent.size(), 1u);
  const auto& pieces = sent[0]->As<C2G_CardPieceExtraction>().piece_extraction;
  ASSERT_EQ(pieces.size(), 2u) << "the filled slots in slot order";
  EXPECT_EQ(pieces[0].card_idn, 302);
  EXPECT_EQ(pieces[1].card_idn, 303);

  G2C_CardPieceExtractionAck refused;
  refused.is_success = false;
  // No update function is given, since a refusal changes nothing in the player's data.
  s_.Answer<G2C_CardPieceExtractionAck>("C2G_CardPieceExtraction", refused, nullptr);
  // The lock taken for the request has to be released on a refusal as well, or the page would stay
  // dead after it.
  EXPECT_FALSE(GrowthScene::InputLocked());
  EXPECT_EQ(s_.Toast(), "PAGE_CardPieceManagement_ErrPieceCount");
  EXPECT_EQ(page_->GetExtractionCount(302), 6) << "a refusal keeps the slots";

  // The kept slots are enough for a second attempt without putting anything in again.
  page_->RunExtraction();
  G2C_CardPieceExtractionAck done;
  done.is_success = true;
  // The counts left after spending: 40 - 6 = 34 for 302 and 29 - 5 = 24 for 303.
  done.update_piece_list =
      std::vector<CS_CardPieceShortData>{GrowthScene::Short(302, 34), GrowthScene::Short(303, 24)};
  // The function writes the new counts into the player's data, so the page works with what is left
  // when it handles the answer.
  s_.Answer<G2C_CardPieceExtractionAck>(
      "C2G_CardPieceExtraction", done, [](G2C_CardPieceExtractionAck& a) {
        for (const CS_CardPieceShortData& piece : *a.update_piece_list)
          PlayerCardData::Instance().UpdateCardPieceShort(piece);
      });
  // A success runs over several frames with input locked, so the release of the lock marks its
  // end. Checking the slots earlier could catch the routine halfway.
  ASSERT_TRUE(
      h_.RunUntil([] { return !GrowthScene::InputLocked(); }, 120, "the extraction routine ended"));
  EXPECT_EQ(SlotsNow(), (Slots{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}))
      << "spent pieces leave the slots without a reward list";
  const auto played = s_.EffectsOf(PAGE_CardPieceManagement::CARD_PIECE_EXTRACTION_EFFECT_ID);
  // Two requests were made but one effect was played, so the refused attempt showed none.
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].target, page_->m_ExtractionEffectAnchor.get()) << "on the page's anchor";
}

TEST_F(CardPieceManagementTest, TheSummonListOffersWhatCanBeMadeAndASummonedCardLeavesIt) {
  // The page opens on extraction, so a single tap on the toggle brings up the summon list.
  h_.Tap("**/Right/Btn_ManageType");
  ASSERT_EQ(page_->CurrentManageType(), PAGE_CardPieceManagement::eCardPieceManageType::CardSummon);
  const auto& offered = page_->SummonList()->CardSummonPairList();
  ASSERT_EQ(offered.size(), 2u)
      << "302 (40 of 30) and 304 (5 of 5); not 303, 305 (barred), 306 or the owned 301";
  // The second call comes while the first request has no answer yet, and it must not send another.
  page_->SummonList()->CardSummon(304);
  page_->SummonList()->CardSummon(304);
  ASSERT_EQ(s_.Sent("C2G_CardMake").size(), 1u) << "one request at a time";
  G2C_CardMakeAck ack;
  ack.make_type = eP_CardMakeType::Piece;
  // The five pieces of 304 are all spent, so the new card arrives with 0.
  ack.card_data = GrowthScene::Card(304, 0);
  // Once the card is in the player's data it counts as owned, and that takes it off the list of
  // cards to summon.
  s_.Answer<G2C_CardMakeAck>("C2G_CardMake", ack, [](G2C_CardMakeAck& a) {
    PlayerCardData::Instance().UpdateCard(a.card_data);
  });
  ASSERT_TRUE(s_.shell.RunUntilPopup(60));
  auto* popup = h_.Find<POPUP_CardMake>("**/POPUP_CardMake");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Prop()->m_MakeType, POPUP_CardMake::eMakeType::PieceToCard);
  // The popup is closed only after its presentation has finished, as its button belongs to the end
  // of it.
  ASSERT_TRUE(h_.RunUntil([&] { return popup->Presented(); }, 120, "the presentation"));
  s_.TapClosing("**/POPUP_CardMake/Frame/Btn_OK");
  h_.Frames(30);
  // 302 still has its 40 pieces and remains the one card on offer.
  ASSERT_EQ(page_->SummonList()->CardSummonPairList().size(), 1u);
  EXPECT_EQ(page_->SummonList()->CardSummonPairList()[0].m_Info->IDN, 302);
}

// Each summon row shows the card it offers with its held and needed pieces, and its own button
// asks for that card.
TEST_F(CardPieceManagementTest, EachSummonRowShowsItsPiecesAndItsButtonSummonsThatCard) {
  h_.Tap("**/Right/Btn_ManageType");
  const auto& offered = page_->SummonList()->CardSummonPairList();
  ASSERT_EQ(offered.size(), 2u);
  for (size_t i = 0; i < offered.size(); ++i) {
    // Rows are named by their index in the offered list, so Summon_i has to show offered[i]. A row
    // bound to another entry fails the checks below.
    const std::string path = "**/Right/Summon/**/Summon_" + std::to_string(i);
    auto* row = h_.Find<UICardPieceManagementSummonContent>(path);
    ASSERT_NE(row, nullptr) << path;
    const CardInfo& info = *offered[i].m_Info;
    EXPECT_EQ(row->CardIDN(), info.IDN);
    // The expected text is made from the same string key and in the same order of arguments: the
    // two colours, the held count, then the needed count. For 302 the counts are 40 and 30.
    EXPECT_EQ(row->m_ProductCount->text(),
              GlobalData::GetLocalizeText(
                  "PAGE_CardPieceManagement_SummonCount",
                  UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
                  UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green),
                  offered[i].m_CardPieceCount, info.CPMake));
    EXPECT_EQ(row->m_CardName->text(), Tooltip_Card::GetName(info.IDN, false));
    EXPECT_EQ(row->m_Grade->text(), Tooltip_Card::GetCardGrade(info.Grade, true));
  }
  // The idn is copied before the tap, so the comparison does not depend on the list staying as it
  // is afterwards.
  const int32_t second = offered[1].m_Info->IDN;
  // The second row is tapped and not the first, because a button that always summoned the first
  // offer would go unnoticed on row 0.
  h_.Tap("**/Right/Summon/**/Summon_1/Btn_Summon");
  const auto made = s_.Sent("C2G_CardMake");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->As<C2G_CardMake>().card_idn, second);
  EXPECT_EQ(made[0]->As<C2G_CardMake>().make_type, eP_CardMakeType::Piece);
  EXPECT_FALSE(page_->SummonList()->EnableCardSummonPacket()) << "one request at a time";
}

// The collection mark shows on a row whose card a collection still needs, and a tap on it lists
// those collections; a row without the mark takes no such tap.
TEST_F(CardPieceManagementTest, ASummonRowsCollectionMarkListsTheCollectionsThatNeedItsCard) {
  // The collection table is shared by the whole process. The guard's destructor clears it even
  // when an ASSERT leaves the test early, so later tests do not see these rows.
  struct TableGuard {
    ~TableGuard() { CollectionInfoManager::ClearInstance(); }
  } guard;
  // Collection 1 takes two rows, one for card 302 and one for 301, and collection 2 needs 302
  // alone. Card 302 therefore belongs to two collections and 304 to none, which gives one row with
  // the mark and one without.
  CollectionInfoManager::Instance().ImmediateLoad(
      R"(<?xml version="1.0" encoding="utf-8"?><DataList version="1" data_id="TBL_Collection">)"
      R"(<Row IDN="1" ID="Knights" Sort="1" Collect_Type="Card" Collect_IDN="302" Collect_Level="1" Complete_ResultType="CollectionBuff" Complete_Type="CB_GoldUp" Complete_Value="2"/>)"
      R"(<Row IDN="1" Collect_Type="Card" Collect_IDN="301" Collect_Level="1"/>)"
      R"(<Row IDN="2" ID="Squires" Sort="2" Collect_Type="Card" Collect_IDN="302" Collect_Level="1"/>)"
      R"(</DataList>)");
  // The title's key ends in the table's ID column, so these names have to match Knights and
  // Squires above.
  AddToStringTable({{"TBL_Collection_Title_Knights", "Knights of the hall"},
                    {"TBL_Collection_Title_Squires", "Squires"}});
  G2C_AccountLoginAck login;
  // Collections are switched on through the login data, and the table alone is not enough for the
  // marks.
  login.game_config.collecion_config.emplace().enable = true;
  PlayerCollectionData::Instance().SetupFromLogin(login);
  s_.shell.objects.tooltips->Init();

  h_.Tap("**/Right/Btn_ManageType");
  const auto& offered = page_->SummonList()->CardSummonPairList();
  ASSERT_EQ(offered.size(), 2u);
  for (size_t i = 0; i < offered.size(); ++i) {
    const std::string row = "**/Right/Summon/**/Summon_" + std::to_string(i);
    const bool needed = offered[i].m_Info->IDN == 302;  // 304 is in no collection
    auto* content = h_.Find<UICardPieceManagementSummonContent>(row);
    ASSERT_NE(content, nullptr) << row;
    EXPECT_EQ(content->m_CollectionIcon->alpha(), needed ? 1.0f : 0.0f) << row;
    // A tooltip left from the row before would otherwise be read as this row's result.
    s_.shell.objects.tooltips->Close();
    if (needed) {
      h_.Tap(row + "/Btn_Collection");
    } else {
      EXPECT_FALSE(h_.TryTap(row + "/Btn_Collection")) << "a hidden mark takes no touch";
    }
    // A single tooltip carries both titles, one per line in the table's order. For the row without
    // a mark the list has to be empty.
    EXPECT_EQ(s_.shell.HelpTooltip(), needed
                                          ? std::vector<std::string>{"Knights of the hall\nSquires"}
                                          : std::vector<std::string>{})
        << row;
    EXPECT_TRUE(s_.Sent("C2G_CardMake").empty()) << "the mark is not the summon button";
  }
}

// A change of the sort key or direction brings each list back to its start.
TEST_F(CardPieceManagementTest, ANewOrderScrollsEitherListBackToItsStart) {
  // The same check serves both lists. The changes go through the page, which passes them to the
  // list it is showing, so the second run comes after the toggle.
  const auto check = [&](UIDraggablePanel2& list, const char* which) {
    SCOPED_TRACE(which);
    // The resting position is read and not taken as 0, since the layout gives the panel an offset
    // of its own.
    const float start = list.transform().localPosition().y;
    list.MoveRelative({0, 120, 0});
    // Makes sure the list really moved. Without this a panel that ignored the move would pass as
    // having scrolled back.
    ASSERT_NE(list.transform().localPosition().y, start);
    page_->OnChangeOrderByCombo(1, false);
    EXPECT_FLOAT_EQ(list.transform().localPosition().y, start) << "a new key";
    // The list is moved away again, so the change of direction is tested on its own and not on the
    // result of the new key.
    list.MoveRelative({0, 120, 0});
    page_->OnChangeDesceding();
    EXPECT_FLOAT_EQ(list.transform().localPosition().y, start) << "a new direction";
  };
  check(*page_->m_ExtractionList->m_Scrollview, "extraction");
  h_.Tap("**/Right/Btn_ManageType");
  ASSERT_EQ(page_->CurrentManageType(), PAGE_CardPieceManagement::eCardPieceManageType::CardSummon);
  check(*page_->SummonList()->m_Scrollview, "summon");
}

// The gauge: the card comes alive at the first grade and idles after it, a reached grade bursts
// the second ring away, a lost one grows it in and hides it, and the fee label counts to the
// reached grade's fee instead of jumping there.
TEST_F(CardPieceManagementTest, TheGaugeAnimatesItsCardRingBurstAndFee) {
  UICardPieceManagementExtractAnimation& gauge = *page_->m_Gauge;
  engine::Animation& card = *gauge.m_CardAnimation;
  UISprite& burst = *gauge.m_CircleClone;
  // The tween is looked up at each call because it may not exist before the first burst. No tween
  // and a tween that is switched off both count as not running.
  const auto tweening = [&] {
    auto* fade = burst.gameObject().GetComponent<TweenAlpha>();
    return fade != nullptr && fade->enabled();
  };
  // The whole part of the value is the grade reached: 1.3 ends in grade 1, with the ring partly on
  // its way to the next.
  gauge.StartAnim(1.3f, false);
  ASSERT_TRUE(h_.RunUntil([&] { return gauge.CurrentGrade() == 1; }, 120, "grade 1"));
  EXPECT_TRUE(card.IsPlaying("Active"));
  EXPECT_TRUE(tweening()) << "the burst of a reached grade";
  EXPECT_GT(burst.alpha(), 0.5f) << "it starts full";
  // One second is longer than the 0.3 s clip and the burst, so both have ended and the card has
  // gone over to its idle clip.
  h_.Seconds(1.0f);
  EXPECT_TRUE(card.IsPlaying("Idle")) << "after coming alive";
  EXPECT_FALSE(tweening());
  EXPECT_FLOAT_EQ(burst.alpha(), 0.0f);

  // Grade 4's fee is 5,000: the label counts there.
  gauge.StartAnim(4.5f, false);
  // The count passes grades 2 and 3 on its way to 4, so this wait has a longer limit than the one
  // for grade 1.
  ASSERT_TRUE(h_.RunUntil([&] { return gauge.CurrentGrade() == 4; }, 240, "grade 4"));
  // The card is already out, so a further grade gives it the short beat and not the entrance
  // again.
  EXPECT_TRUE(card.IsPlaying("Change"));
  // FeeShown gives the fee being counted to, which is set as soon as the grade is reached. The
  // label's text below runs behind it.
  EXPECT_EQ(gauge.FeeShown(), 5000);
  h_.Frames(2);
  EXPECT_NE(gauge.m_FeeText->text(), "5,000") << "still counting";
  h_.Seconds(1.0f);
  EXPECT_EQ(gauge.m_FeeText->text(), "5,000");

  // Back below grade 1: the ring grows in for the lost grade and is hidden once it is in.
  gauge.StartAnim(0.5f, false);
  // The count starts down from 4.5, and two frames are enough for the first lost grade to start
  // its burst.
  h_.Frames(2);
  EXPECT_TRUE(tweening()) << "the burst of a lost grade";
  // The way down crosses all four grades, so it gets twice the limit of the climb.
  ASSERT_TRUE(h_.RunUntil([&] { return !gauge.Counting(); }, 480, "the count down"));
  h_.Seconds(1.0f);
  EXPECT_FALSE(tweening());
  // For a lost grade the ring grows in instead of fading out, so it has to be hidden separately
  // when it is done. Without that step it would stay lying over the gauge.
  EXPECT_FLOAT_EQ(burst.alpha(), 0.0f);
}

// The help button's text is a text tooltip of the page's layout: line spacing 17, font size 28.
TEST_F(CardPieceManagementTest, TheHelpOpensATextTooltipWithThePagesSpacingAndSize) {
  // The tooltip layers have to exist before the button is tapped, as the result is read from the
  // first layer.
  s_.shell.objects.tooltips->Init();
  h_.Tap("**/Left/Btn_Help");
  // The cast also checks the kind of tooltip: any other property type gives null and stops the
  // test before its fields are read.
  auto* shown = dynamic_cast<TooltipDynamicTextProperty*>(
      s_.shell.objects.tooltips->FirstLayer()->CurrentProperty());
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->mTexts.size(), 1u);
  // The text names the lowest and the highest grade that extraction can give. The highest comes
  // from the player's data, so the expected string follows the login settings.
  EXPECT_EQ(
      shown->mTexts[0],
      GlobalData::GetLocalizeText(
          "PAGE_CardPieceManagement_HelpTooltip", GlobalData::GetLocalizeText("COMMON_CardGrade_1"),
          GlobalData::GetLocalizeText(
              "COMMON_CardGrade_" +
              std::to_string(PlayerCardData::Instance().GetMaxExtractionGrade()))));
  // The sizes are a list, and this tooltip with its one text has one entry in it.
  EXPECT_EQ(shown->mFontSizes, std::vector<int>{28});
  EXPECT_FLOAT_EQ(shown->mSpacing.x, 0.0f);
  EXPECT_FLOAT_EQ(shown->mSpacing.y, 17.0f);
  EXPECT_EQ(s_.sounds.back(), "UI_ToolTip");
}

// The page's left picture comes from the content pack, its effects load at the effect panel's
// first queue, and the mode toggle's icon follows the mode.
TEST_F(CardPieceManagementTest, ThePictureEffectsAndToggleIconAreThePagesOwn) {
  // The loader is there but holds no texture. The page has to open without its picture, and the
  // end of this test repeats the check with the content in place.
  EXPECT_EQ(page_->m_LeftBGLoader->GetTexture(), nullptr) << "the scene's root has no pictures";
  // Among the UI's queues, not under the whole UI.
  for (const char* effect : {PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID,
                             PAGE_CardPieceManagement::CARD_PIECE_EXTRACTION_EFFECT_ID}) {
    SCOPED_TRACE(effect);
    // Each loaded effect is recorded with the render queue it was given, and that number is
    // compared below.
    const auto loaded = std::find_if(s_.loadedEffects.begin(), s_.loadedEffects.end(),
                                     [&](const auto& e) { return e.first == effect; });
    ASSERT_NE(loaded, s_.loadedEffects.end());
    EXPECT_GE(loaded->second, UIConstants::kFirstRenderQueue);
  }
  // The index names the mode the button leads to, so it is 1 while extraction is shown and 0 in
  // the summon list. The third tap shows that it also goes back.
  EXPECT_EQ(page_->m_ManageTypeIcon->activeIndex(), 1) << "extraction";
  h_.Tap("**/Right/Btn_ManageType");
  EXPECT_EQ(page_->m_ManageTypeIcon->activeIndex(), 0) << "summon";
  h_.Tap("**/Right/Btn_ManageType");
  EXPECT_EQ(page_->m_ManageTypeIcon->activeIndex(), 1);

  // Opened again over the content pack, the page shows its picture.
  const std::filesystem::path before = engine::Resources::root();
  engine::Resources::SetRoot(std::filesystem::path(QVR_SOURCE_DIR) / "content");
  // Another page is loaded in between, so that the card piece page is built anew and asks for its
  // picture under the new root.
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.Load("PAGE_CardPieceManagement"));
  engine::Resources::SetRoot(before);
  // The earlier page is gone after the two loads, and the old pointer must not be used again.
  page_ = h_.Find<PAGE_CardPieceManagement>("**/PAGE_CardPieceManagement");
  ASSERT_NE(page_, nullptr);
  EXPECT_NE(page_->m_LeftBGLoader->GetTexture(), nullptr);
}

// Which list buttons the page offers follows the server's extraction UI version; a hidden group's
// button takes no touch.
struct VersionCase {
  const char* name;
  int32_t version;
  // Whether the server also gives a mileage for extraction. With version 3 it decides between the
  // plain group and the mileage group.
  bool mileage;
  const char* shown;  // the group whose list button takes a touch, or none
};

class CardPieceVersionTest : public CardPieceManagementTest,
                             public ::testing::WithParamInterface<VersionCase> {
 protected:
  // The values have to be set in the constructor: SetUp of the base fixture logs in and opens the
  // page with them, before the test's own body runs.
  CardPieceVersionTest() {
    uiVersion_ = GetParam().version;
    if (GetParam().mileage) {
      CS_MileagePointSingleData data;
      // This number returns at the end of the icon's name, icon_rewardtype_MileagePoint_7, which
      // the test below expects.
      data.mileage_idn = 7;
      data.max_value = 100;
      data.description = "Piece mileage";
      mileage_ = data;
    }
  }
};

TEST_P(CardPieceVersionTest, OnlyTheVersionsGroupTakesTouches) {
  const VersionCase& c = GetParam();
  h_.Frames(2);  // the tick's forced first run
  // The hidden groups first: the shown one's buttons open what would take the later touches.
  std::vector<std::string> groups = {"Version2", "Version3", "Version3Mileage"};
  // Groups for which the test is true come first, so the shown one moves to the end. With Version2
  // shown the order becomes Version3, Version3Mileage, Version2; with none shown it stays as
  // written.
  std::stable_partition(groups.begin(), groups.end(),
                        [&](const std::string& g) { return c.shown == nullptr || g != c.shown; });
  for (const std::string& group : groups) {
    SCOPED_TRACE(group);
    const bool shown = c.shown != nullptr && group == c.shown;
    // A shown button's tap says why it failed; a hidden one's must fail.
    const auto tap = [&](const char* button) {
      const std::string path = "**/Left/" + group + "/" + button;
      if (shown) {
        h_.Tap(path);
      } else {
        EXPECT_FALSE(h_.TryTap(path)) << button;
      }
    };
    // The Version2 group has a list button but no time button, so that tap is left out for it.
    if (group != "Version2") tap("Btn_Time");
    tap("Btn_List");
  }
  const std::string time3 = page_->m_Version3Time->text();
  const std::string timeMileage = page_->m_Version3MileageTime->text();
  // Both sides are compared as truth values, so the text has to be there in its own case and has
  // to be empty in the others. Versions 1 and 2 leave both times blank.
  EXPECT_EQ(!time3.empty(), c.version == 3 && !c.mileage) << "the plain row's time";
  EXPECT_EQ(!timeMileage.empty(), c.version == 3 && c.mileage) << "the mileage row's time";
  if (c.version == 3 && c.mileage) {
    EXPECT_EQ(page_->m_Version3MileageTitle->text(), "Piece mileage");
    EXPECT_EQ(page_->m_Version3MileageIcon->IconName(), "icon_rewardtype_MileagePoint_7");
    const float icon = page_->m_Version3MileageIcon->transform().localPosition().x;
    const float title = page_->m_Version3MileageTitle->transform().localPosition().x;
    const float time = page_->m_Version3MileageTime->transform().localPosition().x;
    EXPECT_LT(icon, title);
    // A label's position is its centre, so half the width is added to get the title's right edge.
    // The time has to start beyond it, which holds only if the table was laid out with the title's
    // real width.
    EXPECT_LT(title + page_->m_Version3MileageTitle->width() / 2.0f, time)
        << "the time follows the title";
  }
  if (c.version == 2) {
    // Version 2 opens its list at once, while version 3 has to ask the server and so shows a
    // request instead of a popup.
    ASSERT_TRUE(s_.shell.RunUntilPopup(60));
    EXPECT_NE(h_.Find("**/POPUP_CardPieceExtractionList"), nullptr);
  } else if (c.version == 3) {
    // The time button and the list button were both tapped, yet one request went out: the second
    // tap adds none while the first waits for its answer.
    EXPECT_EQ(s_.Sent("C2G_CardPieceExtractionGuarantee").size(), 1u) << "the list asks first";
  }
}

// The case names become part of the test names. Version 3 appears twice, since the mileage alone
// changes which of its two groups is shown.
INSTANTIATE_TEST_SUITE_P(Versions, CardPieceVersionTest,
                         ::testing::Values(VersionCase{"One", 1, false, nullptr},
                                           VersionCase{"Two", 2, false, "Version2"},
                                           VersionCase{"Three", 3, false, "Version3"},
                                           VersionCase{"ThreeWithMileage", 3, true,
                                                       "Version3Mileage"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full mileage gauge plays its full-charge animation and blinks its full mark; below full both
// stop and the mark hides.
TEST_F(CardPieceManagementTest, AFullMileageGaugeAnimatesAndBlinksItsMark) {
  CS_MileagePointSingleData mileage;
  mileage.mileage_idn = 7;
  mileage.max_value = 100;
  // The page is already open here, so the mileage reaches it with the Refresh in the loop below.
  PlayerCardData::Instance().CardPieceExtractionMilageData = mileage;
  // The animation is looked up by the name the template gave it. If there is none under that name
  // it counts as not running, so the full case would fail.
  const auto charging = [&] {
    auto charge = page_->m_MileageFullAnim->GetAnim(PAGE_CardPieceManagement::MILEAGE_FULL_ANIM);
    return charge != nullptr && page_->m_MileageFullAnim->IsAnimRunning(*charge);
  };
  struct Case {
    int32_t points;
    bool full;
  };
  // The order matters: 40 shows the resting state, 100 starts both animations, and 30 shows that
  // they are stopped again and not merely left unstarted.
  for (const Case& c : {Case{40, false}, Case{100, true}, Case{30, false}}) {
    SCOPED_TRACE(c.points);
    PlayerMileageData::Instance().UpdateMileagePointData(7, c.points);
    page_->Refresh();
    h_.Frames(3);
    EXPECT_EQ(charging(), c.full);
    EXPECT_EQ(page_->m_MileageFullMarkTween->enabled(), c.full) << "the blink";
    if (c.full) {
      // The blink moves the alpha between 1.0 and 0.3, so its value depends on the moment. All
      // that is certain is that it is above 0.
      EXPECT_GT(page_->m_MileageFullMark->alpha(), 0.0f);
    } else {
      EXPECT_FLOAT_EQ(page_->m_MileageFullMark->alpha(), 0.0f);
    }
  }
}

// ---- drag and drop ---------------------------------------------------------------------------

struct DropCase {
  const char* name;
  const char* from;  // "slot N" or "row CARD"
  const char* to;    // "slot N", "area", "list" or "nowhere"
  // The whole row of slots after the drop, so a card that lands in a wrong slot or is left behind
  // in the old one is noticed.
  Slots after;
};

class CardPieceDropTest : public CardPieceManagementTest,
                          public ::testing::WithParamInterface<DropCase> {
 protected:
  // Turns a place named in words into a screen point. A place that cannot be found fails the test
  // with the harness's reason, but a point is still returned and the test goes on.
  engine::Vector2 Point(const std::string& where) {
    engine::Vector2 at;
    std::string why;
    // Searching back from position 0 asks whether the text starts with the word. The number
    // follows after five characters, so "slot 3" gives Slot_3.
    if (where.rfind("slot ", 0) == 0) {
      EXPECT_TRUE(h_.ScreenPointOf("**/Left/Slot_" + where.substr(5), at, &why)) << why;
    } else if (where.rfind("row ", 0) == 0) {
      const int card = std::stoi(where.substr(4));
      // A row is named by its place in the sorted list and not by its card, so the card is looked
      // up first. A card that is not listed keeps -1, for which no row exists, and the check below
      // fails.
      const auto& rows = page_->m_ExtractionList->CardPieceList();
      int index = -1;
      for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].m_Info->IDN == card) index = static_cast<int>(i);
      }
      EXPECT_TRUE(h_.ScreenPointOf("**/Piece_" + std::to_string(index), at, &why)) << why;
    } else if (where == "area") {
      // The drop area's left edge, beside the first slot.
      engine::Vector2 first, second;
      EXPECT_TRUE(h_.ScreenPointOf("**/Left/Slot_0", first));
      EXPECT_TRUE(h_.ScreenPointOf("**/Left/Slot_1", second));
      // Slots are 130 units apart, so 65/130 of their distance on screen is 65 units whatever the
      // scale. From slot 0 at x -260 that gives -325: past the slot's edge at -320 and still
      // inside the area, which ends at -330.
      at = {first.x - (second.x - first.x) * 65.0f / 130.0f, first.y};
    } else if (where == "list") {
      // Any row stands for the list as a place to drop on, and the first one is sure to be in
      // view.
      EXPECT_TRUE(h_.ScreenPointOf("**/Piece_0", at, &why)) << why;
    } else {
      at = {1.0f, 1.0f};  // a corner of the screen over nothing
    }
    return at;
  }
};

TEST_P(CardPieceDropTest, ADropChangesTheSlotsAsTheSurfaceBelowSays) {
  const DropCase& c = GetParam();
  // A row dropped on the slots opens this popup, so its template has to be registered before the
  // drag.
  RegisterPOPUP_PickUpItemTemplate();
  // Each case starts with six pieces of 302 in slot 0, which is also what the cases with no effect
  // expect at the end.
  page_->PushSlot(302, 6, 0, true);
  h_.Frames(2);
  // Both points are worked out before the touch begins, so the drag aims at where things stood at
  // the start. The finger rests for 0.3 s before it moves.
  h_.HoldAndDrag(Point(c.from), 0.3f, Point(c.to), 6);
  h_.Frames(2);
  // Only a row that lands on a slot or on the area leads to the count popup. A slot already has
  // its count, so it moves without a question.
  if (std::string(c.from).rfind("row ", 0) == 0 && std::string(c.to) != "list" &&
      std::string(c.to) != "nowhere") {
    ASSERT_TRUE(s_.shell.RunUntilPopup(30)) << "a row dropped on the slots asks for a count";
    auto* popup = h_.Find<POPUP_PickUpItem>("**/POPUP_PickUpItem");
    ASSERT_NE(popup, nullptr);
    // The count is confirmed as the popup proposes it. For 303 that is all 29 held pieces, as the
    // expected slots say.
    s_.TapClosing("**/POPUP_PickUpItem/**/Btn_OK");
    h_.Frames(20);
  }
  EXPECT_EQ(SlotsNow(), c.after);
}

// In the last two cases slot 0 is already taken by 302. Card 303 goes to slot 2 when dropped
// there, and to slot 1, the first free one, when dropped on the area.
INSTANTIATE_TEST_SUITE_P(Drops, CardPieceDropTest,
                         ::testing::Values(DropCase{"SlotOntoAnEmptySlotMovesIt",
                                                    "slot 0",
                                                    "slot 3",
                                                    {{0, 0}, {0, 0}, {0, 0}, {302, 6}, {0, 0}}},
                                           DropCase{"SlotOntoTheAreaStays",
                                                    "slot 0",
                                                    "area",
                                                    {{302, 6}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                                           DropCase{"SlotOntoTheListLeavesTheSlots",
                                                    "slot 0",
                                                    "list",
                                                    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                                           DropCase{"SlotOntoNothingStays",
                                                    "slot 0",
                                                    "nowhere",
                                                    {{302, 6}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                                           DropCase{"EmptySlotCannotBeDragged",
                                                    "slot 1",
                                                    "slot 3",
                                                    {{302, 6}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                                           DropCase{"RowOntoASlotTakesAllHeld",
                                                    "row 303",
                                                    "slot 2",
                                                    {{302, 6}, {0, 0}, {303, 29}, {0, 0}, {0, 0}}},
                                           DropCase{"RowOntoTheAreaTakesTheFirstFreeSlot",
                                                    "row 303",
                                                    "area",
                                                    {{302, 6}, {303, 29}, {0, 0}, {0, 0}, {0, 0}}}),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- the tutorial ------------------------------------------------------------------------------

TEST_F(CardPieceManagementTest, ThePageCarriesItsTutorialWhoseHostReachesTheListsSlotsAndSummon) {
  auto* script = h_.Find<Dialogue_CardPieceManagement>("**/PAGE_CardPieceManagement");
  ASSERT_NE(script, nullptr);
  // The script works on the page through this host, so the checks below use the host's calls to
  // see that each one reaches the real page.
  CardPieceManagementHost* host = script->Host();
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(page_->m_ExtractButton->GetComponent<UIDisable>()->IsDisabled())
      << "an account past the gacha tutorial extracts";
  // The guided order puts the guided cards first, and the rows follow it.
  const std::vector<int> before = host->ExtractionCardIdns();
  // All six cards 301 to 306 are listed: extraction needs held pieces, so the owned 301 is there
  // as well as those that cannot be summoned.
  ASSERT_EQ(before.size(), 6u);
  host->SetExtractionOrder(Dialogue_CardPieceManagement::GuidedOrder(before, 303, 306));
  const std::vector<int> after = host->ExtractionCardIdns();
  // Of the two guided cards the one with the higher idn comes first. The others only move back,
  // and the size check shows that none is lost.
  EXPECT_EQ(std::vector<int>(after.begin(), after.begin() + 2), (std::vector<int>{306, 303}));
  EXPECT_EQ(after.size(), before.size());
  ASSERT_NE(host->GetCardPieceItem(0), nullptr);
  // An index past the end gives null and does not fail, so a script has to check the item before
  // it points at it.
  EXPECT_EQ(host->GetCardPieceItem(99), nullptr);
  EXPECT_EQ(host->ManageButton()->name(), "Btn_ManageType");
  EXPECT_TRUE(host->IsExtractionView());
  EXPECT_TRUE(host->AnyCardSummonable());

  // While its skip runs, the page's own extraction waits for the tutorial's.
  host->PushSlot(302, 6, -1);
  host->PushSlot(303, 5, -1);
  // The index counts from 0: the two pushes filled slots 0 and 1, and slot 2 is the first empty
  // one.
  EXPECT_TRUE(host->ExtractionSlotSet(1));
  EXPECT_FALSE(host->ExtractionSlotSet(2));
  // With the flag set, the button's own way to extraction is shut although the slots hold enough
  // value for a request.
  script->mIsRunningSkip = true;
  h_.Tap("**/Left/Btn_Extraction");
  EXPECT_TRUE(s_.Sent("C2G_CardPieceExtraction").empty());
  script->mIsRunningSkip = false;
  host->RunExtraction();
  // Exactly one request also shows that the tap made during the skip was dropped and not kept for
  // later.
  EXPECT_EQ(s_.Sent("C2G_CardPieceExtraction").size(), 1u);

  host->SummonFirstMakeableCard();
  const auto made = s_.Sent("C2G_CardMake");
  ASSERT_EQ(made.size(), 1u);
}

// The first extraction as a player goes through it: the touched piece opens the item popup on it,
// whose extraction button asks the count; the tutorial points at each confirm, presets the
// table's count, holds input over the gauge's count and talks on at its end.
TEST_F(CardPieceManagementTest,
       TheGuidedExtractionLeadsThroughTheItemPopupsAndHoldsInputOverTheGauge) {
  // Both popups open during the walk, so their templates have to be known before the first tap.
  RegisterPOPUP_ItemManagementTemplate();
  RegisterPOPUP_PickUpItemTemplate();
  // Connects the dialogue with the rest of the screens. The popups reach the tutorial through it,
  // so without it they would open unguided.
  DialoguePort::Install(std::make_unique<DialogueScreenPort>());
  auto* script = h_.Find<Dialogue_CardPieceManagement>("**/PAGE_CardPieceManagement");
  ASSERT_NE(script, nullptr);
  // Stands in for the live context and writes down what the script asks for, each request as a
  // line of text. The steps below compare these lines word for word.
  dialogue_testing::RecordingContext context;
  context.page = "PAGE_CardPieceManagement";
  context.steps[eFORCED_DIALOGUE_TYPE::CardPieceGuide] = 1;
  // The table's two cards and counts; the list puts them first by descending idn, so row 601/2's
  // card (the lower idn) is entry 1, where the tutorial points after talk 601.
  context.Row(601, 2, 302, 7);
  context.Row(602, 1, 303, 3);
  script->set_Context(&context);
  // Whatever the outcome, the live context and the port's absence come back.
  const std::shared_ptr<void> restore(nullptr, [script](void*) {
    // The pointer itself is null, but a shared_ptr still runs its deleter when it goes out of
    // scope. It is declared after the context and so runs before the context dies, which keeps the
    // script from holding a dangling pointer.
    script->set_Context(nullptr);
    DialoguePort::Reset();
  });
  script->set_RunGuide("CardPieceGuide");
  // Looks for an exact line among the recorded calls. The order of the calls is not checked; where
  // it matters the list is cleared first.
  const auto has = [&](const std::string& call) {
    return std::find(context.calls.begin(), context.calls.end(), call) != context.calls.end();
  };

  // The guide was switched on after the page had opened, so the list has to be refreshed to take
  // up the guided order.
  page_->Refresh();
  h_.Frames(2);
  const auto& rows = page_->m_ExtractionList->CardPieceList();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].m_Info->IDN, 303);
  ASSERT_EQ(rows[1].m_Info->IDN, 302);
  // Entry 1 is card 302, to which the table gives the count 7.
  h_.Tap("**/Piece_1");
  ASSERT_TRUE(h_.RunUntil(
      [&] { return h_.Find<POPUP_ItemManagement>("**/POPUP_ItemManagement") != nullptr; }, 120,
      "the item popup on the piece"));
  // Gives the popup time to finish opening, so that the guide has pointed at its button and the
  // button takes the tap.
  h_.Frames(30);
  auto* item = h_.Find<POPUP_ItemManagement>("**/POPUP_ItemManagement");
  EXPECT_EQ(item->m_UseItemInfo->ItemIDN, 302);
  EXPECT_TRUE(has("guide 601/3 Btn_3")) << "on the popup's extraction button";

  s_.TapClosing("**/POPUP_ItemManagement/Frame/Buttons3/Btn_3");
  ASSERT_TRUE(
      h_.RunUntil([&] { return h_.Find<POPUP_PickUpItem>("**/POPUP_PickUpItem") != nullptr; }, 120,
                  "the count popup"));
  h_.Frames(30);
  // The tutorial's count of 7 replaces the popup's usual proposal, which would be all 40 held
  // pieces.
  EXPECT_EQ(h_.Find<POPUP_PickUpItem>("**/POPUP_PickUpItem")->PickCount(), 7);
  EXPECT_TRUE(has("guide 601/4 Btn_OK"));

  // Clears the record, so that the locking and the talk found below can only come from this
  // confirmation.
  context.calls.clear();
  s_.TapClosing("**/POPUP_PickUpItem/**/Btn_OK");
  ASSERT_TRUE(h_.RunUntil([&] { return SlotsNow()[0].first == 302; }, 120, "the slot filled"));
  EXPECT_EQ(SlotsNow()[0], (std::pair<int32_t, int32_t>{302, 7}));
  ASSERT_TRUE(page_->m_Gauge->Counting());
  EXPECT_TRUE(has("lock offline")) << "input is held while the gauge counts";
  // Checked while the count still runs: an unlock found here would mean that input had been given
  // back too early.
  EXPECT_FALSE(has("unlock"));
  ASSERT_TRUE(h_.RunUntil([&] { return !page_->m_Gauge->Counting(); }, 240, "the count"));
  h_.Frames(2);
  EXPECT_TRUE(has("unlock"));
  // The talk depends on how many slots are filled. With one filled the second card's talk 602
  // comes next, and its target is the gauge.
  EXPECT_TRUE(has("talk 602 @" + page_->m_Gauge->gameObject().name()))
      << "one slot filled: the second card's talk, about the gauge";

  // An instant change (batch mode) has no end to wait for, so it holds nothing.
  context.calls.clear();
  // In batch mode the gauge takes its new value at once. A lock that waited for the end of a count
  // would then never be released.
  page_->OnChangeBatchSelected();
  page_->PushSlot(303, 3, -1, true);
  h_.Frames(2);
  EXPECT_FALSE(has("lock offline"));
}

// Uses its own harness and not the fixture, because the fixture's SetUp marks the gacha tutorial
// as begun, and here that has to be absent.
TEST(CardPieceTutorialGate, AnAccountThatHasNotBegunTheGachaTutorialFindsExtractionClosed) {
  engine::testing::Harness h;
  GrowthScene s{h};
  ASSERT_TRUE(s.Start());
  // The login alone is done, without the notice that lists the begun tutorials.
  GrowthScene::Login({GrowthScene::Card(301, 12)}, {GrowthScene::Piece(302, 40)});
  ASSERT_TRUE(s.Load("PAGE_CardPieceManagement"));
  auto* page = h.Find<PAGE_CardPieceManagement>("**/PAGE_CardPieceManagement");
  ASSERT_NE(page, nullptr);
  // The button exists and is only closed, so the page itself still opens for such an account.
  EXPECT_TRUE(page->m_ExtractButton->GetComponent<UIDisable>()->IsDisabled());
}

// ---- package sell
// --------------------------------------------------------------------------------

TEST_F(CardPieceManagementTest,
       InSellModeATouchChoosesTheCardForSaleAndNothingDragsUntilTheExtractionClosesIt) {
  // The popup is registered although none is expected. Otherwise the later check that no count is
  // asked would say little.
  RegisterPOPUP_PickUpItemTemplate();
  UICardPieceManagementExtractionList& list = *page_->m_ExtractionList;
  h_.Tap("**/Extraction/PackageSell/Btn_PackageSell");
  ASSERT_TRUE(list.IsPackageSellMode());
  // The switch's text now offers to leave the mode, which shows that the label follows the mode as
  // well as the flag does.
  EXPECT_EQ(
      list.m_PackageSell->m_ToggleText->text().find("PackageSell_SellCancel") != std::string::npos,
      true);
  // The row's index depends on the current sorting, so it is looked up by card. It stays at -1
  // when the card is not listed, and the check below stops the test.
  int index303 = -1;
  for (size_t i = 0; i < list.CardPieceList().size(); ++i) {
    if (list.CardPieceList()[i].m_Info->IDN == 303) index303 = static_cast<int>(i);
  }
  ASSERT_GE(index303, 0);
  const std::string row = "**/Piece_" + std::to_string(index303);
  h_.Tap(row);
  EXPECT_TRUE(list.m_PackageSell->IsContain(303, 0));
  // The row's content is kept for the end of the test, where its box has to be hidden again.
  auto* content = h_.Find<UICardPieceManagementListContent>(row);
  ASSERT_NE(content, nullptr);
  EXPECT_GT(content->m_Selected->alpha(), 0.0f) << "the chosen row shows its check";
  // A held row does not leave the list while cards are chosen for sale.
  engine::Vector2 from, to;
  ASSERT_TRUE(h_.ScreenPointOf(row, from));
  ASSERT_TRUE(h_.ScreenPointOf("**/Left/Slot_2", to));
  // The same gesture fills a slot outside this mode, so the two checks after it show that the mode
  // is what holds the row back.
  h_.HoldAndDrag(from, 0.3f, to, 6);
  h_.Frames(5);
  EXPECT_EQ(page_->FindCardPieceSlotIDX(303), -1);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr) << "no count is asked";
  // Touching a filled slot chooses that card too; an extraction's answer closes the panel.
  page_->PushSlot(302, 6, 0, true);
  h_.Tap("**/Left/Slot_0");
  EXPECT_TRUE(list.m_PackageSell->IsContain(302, 0));
  // Together with the six pieces of 302 this gives a value of 110, enough for the lowest
  // guarantee, so a request really goes out.
  page_->PushSlot(303, 5, 1, true);
  page_->RunExtraction();
  G2C_CardPieceExtractionAck refused;
  refused.is_success = false;
  // The answer is a refusal on purpose: the selling mode has to end with any answer, not only with
  // a success.
  s_.Answer<G2C_CardPieceExtractionAck>("C2G_CardPieceExtraction", refused, nullptr);
  EXPECT_FALSE(list.IsPackageSellMode());
  EXPECT_EQ(content->m_CheckBox->alpha(), 0.0f);
}

// The sale waits with input locked: its request goes in the awaited form, so that a server that
// never answers ends in the disconnect handling instead of a page locked for good.
TEST_F(CardPieceManagementTest, APackageSaleWaitsForItsAnswerInTheAwaitedForm) {
  UICardPieceManagementExtractionList& list = *page_->m_ExtractionList;
  h_.Tap("**/Extraction/PackageSell/Btn_PackageSell");
  ASSERT_TRUE(list.IsPackageSellMode());
  int index303 = -1;
  for (size_t i = 0; i < list.CardPieceList().size(); ++i) {
    if (list.CardPieceList()[i].m_Info->IDN == 303) index303 = static_cast<int>(i);
  }
  ASSERT_GE(index303, 0);
  h_.Tap("**/Piece_" + std::to_string(index303));
  ASSERT_TRUE(list.m_PackageSell->IsContain(303, 0));
  h_.Tap("**/Extraction/PackageSell/Panel/Btn_Sell");
  // The sale is confirmed in a popup first, and the request is sent only after that answer.
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  s_.shell.Answer(2, 1);
  const auto sent = s_.Sent("C2G_CardPieceSellPackage");
  ASSERT_EQ(sent.size(), 1u);
  // The recorded request carries the form it was sent in, so the test can tell an awaited one from
  // one that is merely sent.
  EXPECT_TRUE(sent[0]->awaited);
  // The lock has to hold for as long as the sale is unanswered, so that the chosen cards cannot
  // change meanwhile.
  EXPECT_TRUE(GrowthScene::InputLocked());
  s_.Answer<G2C_CardPieceSellPackageAck>("C2G_CardPieceSellPackage", {}, nullptr);
  // The page takes up the answer in its own routine, so it gets two frames before the lock is
  // checked.
  h_.Frames(2);
  EXPECT_FALSE(GrowthScene::InputLocked());
}

}  // namespace

namespace {

TEST_F(CardPieceManagementTest,
       AFilledSlotPlaysTheFillThenTheRestingEmitterOnItselfAndEmptyingForgetsThem) {
  UICardPieceManagementEquipedSlot& slot = *page_->m_Slots[0];
  // Drops what was played while the page opened, so that the counts below begin with this push.
  s_.played.clear();
  page_->PushSlot(302, 4, 0, true);
  auto act = s_.EffectsOf(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID);
  ASSERT_EQ(act.size(), 1u);
  EXPECT_EQ(act[0].emitter, "Act");
  // The slot keeps the name of its copy of the emitter, the emitter's name with _CLONE_ added. It
  // needs that name later to stop its own copy and not another slot's.
  EXPECT_EQ(slot.EffectActName(), "Act_CLONE_");
  EXPECT_TRUE(slot.EffectIdleName().empty()) << "the resting emitter waits for the fill's end";
  ASSERT_TRUE(
      h_.RunUntil([&] { return !slot.EffectIdleName().empty(); }, 120, "the resting emitter"));
  auto both = s_.EffectsOf(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1].emitter, "Finish");
  // The resting emitter may not start before the fill's half second is over. The small allowance
  // takes up rounding in the recorded times.
  EXPECT_GE(both[1].at - both[0].at, 0.5f - 1e-3f) << "the fill's own length";

  // Both names have to go. A name left behind would let the slot act on copies that belong to its
  // former piece.
  slot.SetEmpty();
  EXPECT_TRUE(slot.EffectActName().empty());
  EXPECT_TRUE(slot.EffectIdleName().empty());
  slot.PlayEquipEffectImmediate();
  EXPECT_EQ(s_.EffectsOf(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID).back().emitter,
            "Finish");
  // The immediate form goes straight to the resting emitter, and its name is there in the same
  // frame.
  EXPECT_EQ(slot.EffectIdleName(), "Finish_CLONE_") << "at once, without a fill";

  // Leaving the page halts a filled slot's copies of the page's effect by their names.
  page_->PushSlot(303, 2, 1, true);
  // Waits until the slot has both of its copies, so that leaving the page has two to halt.
  ASSERT_TRUE(h_.RunUntil([&] { return !page_->m_Slots[1]->EffectIdleName().empty(); }, 120,
                          "the second slot's resting emitter"));
  // Emptied just before the page is left, so that the halts found below come from leaving it.
  s_.halted.clear();
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  std::vector<std::pair<std::string, std::string>> halted;
  for (const growth_testing::Played& h : s_.halted) halted.emplace_back(h.effect, h.emitter);
  // Both copies are expected, the fill's as well as the resting one, even though the fill has
  // already run its length.
  for (const char* copy : {"Act_CLONE_", "Finish_CLONE_"}) {
    SCOPED_TRACE(copy);
    EXPECT_NE(std::find(halted.begin(), halted.end(),
                        std::pair<std::string, std::string>(
                            PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, copy)),
              halted.end());
  }
}

// A dragged slot grows its piece and a dragged row grows itself to 1.3 times over a tenth of a
// second.
TEST_F(CardPieceManagementTest, ADraggedSlotOrRowGrowsOverATenthOfASecond) {
  page_->PushSlot(302, 6, 0, true);
  h_.Frames(2);
  // The slot goes first, and its drop over nothing leaves the page unchanged, so the row starts
  // from the same state.
  for (const bool fromSlot : {true, false}) {
    SCOPED_TRACE(fromSlot ? "slot" : "row");
    engine::Vector2 at;
    ASSERT_TRUE(h_.ScreenPointOf(fromSlot ? "**/Left/Slot_0" : "**/Piece_1", at));
    // The two kinds share the drag base class. The cast brings both branches to one type, which
    // the conditional needs.
    UIDragDropItem* item = fromSlot ? static_cast<UIDragDropItem*>(page_->m_Slots[0].get())
                                    : h_.Find<UICardPieceManagementListContent>("**/Piece_1");
    ASSERT_NE(item, nullptr);
    // The touch is driven step by step here, because the scale has to be looked at while the
    // finger is still down.
    engine::Input::TouchDown(0, at);
    h_.Frames(1);
    // The finger rests before it moves, as in the drop cases, so that the movement counts as a
    // drag.
    h_.Seconds(0.3f);
    engine::Input::TouchMove(0, at + engine::Vector2{30, 30});
    h_.Frames(1);
    // What follows the finger is a copy, and the growth is seen on that copy and not on the item
    // it came from.
    engine::GameObject* copy = item->dragged();
    ASSERT_NE(copy, nullptr) << "the drag began";
    // For a slot the growing part is the piece inside the copy, so its frame keeps its size. For a
    // row it is the copy as a whole.
    engine::GameObject& grown =
        fromSlot ? *copy->GetComponent<UICardPieceManagementEquipedSlot>()->m_Parent : *copy;
    EXPECT_LT(grown.transform().localScale().x, 1.3f) << "not at once";
    h_.Frames(2);
    // Two more frames bring the scale between its ends, so neither a jump to 1.3 nor a late start
    // would pass.
    const float growing = grown.transform().localScale().x;
    EXPECT_GT(growing, 1.0f);
    EXPECT_LT(growing, 1.3f) << "still growing";
    // A little longer than the tenth of a second the growth takes, so the final scale can be
    // compared exactly.
    h_.Seconds(0.15f);
    EXPECT_FLOAT_EQ(grown.transform().localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(grown.transform().localScale().y, 1.3f);
    // The finger goes to the corner of the screen, over no slot or list, before it is lifted. The
    // drop then changes nothing.
    engine::Input::TouchMove(0, {1.0f, 1.0f});
    h_.Frames(1);
    engine::Input::TouchUp(0);
    h_.Frames(2);
  }
  EXPECT_EQ(SlotsNow()[0], (std::pair<int32_t, int32_t>{302, 6})) << "dropped over nothing";
}

}  // namespace
