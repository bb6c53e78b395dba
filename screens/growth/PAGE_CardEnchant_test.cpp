// The card enchant page against the real models: what PushSlot leaves in the slots (cap cut, the
// maximum toast, no free slot, the first free slot), the request of one entry per slot, and the
// answer: the drains with their waits, the card make popup and the way off the page at the maximum.
#include "screens/growth/PAGE_CardEnchant.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/UIColor.h"
#include "data/DialogueGuideInfoManager.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/testing/StringTable.h"
#include "screens/dialogue/Dialogue_CardEnchant.h"
#include "screens/growth/GrowthScene_test.h"
#include "screens/growth/POPUP_CardMake.h"
#include "ui/PopupManager.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using growth_testing::GrowthScene;
using Slots = std::vector<std::pair<int32_t, int32_t>>;

// Gives each test a scene of its own with the page open on target 301. The held counts matter to
// the cases: 50 pieces of 301 and 40 each of 302, 303, 304 and 306.
class CardEnchantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // The page memory belongs to the class and not to the page object, so a pick button chosen in
    // one test would carry over into the next without this.
    PAGE_CardEnchant::PageCardEnchantMemory() = {};
    GrowthScene::Login({GrowthScene::Card(301, 50)},
                       {GrowthScene::Piece(302, 40), GrowthScene::Piece(303, 40),
                        GrowthScene::Piece(304, 40), GrowthScene::Piece(306, 40)});
    ASSERT_TRUE(s_.Load("PAGE_CardEnchant", {AnyValue(int32_t{301})}));
    page_ = h_.Find<PAGE_CardEnchant>("**/PAGE_CardEnchant");
    ASSERT_NE(page_, nullptr);
  }
  // Gives one pair per slot in slot order, with {0, 0} for an empty one, so a comparison checks
  // the position of a piece as well as its count.
  Slots SlotsNow() const {
    Slots slots;
    for (const CS_CardPieceShortData& e : page_->EnchantCardPieceDataList())
      slots.emplace_back(e.card_idn, e.piece_count);
    return slots;
  }

  // Must stay above s_: members are constructed in the order of declaration, and s_ is built from
  // h_.
  engine::testing::Harness h_;
  GrowthScene s_{h_};
  PAGE_CardEnchant* page_ = nullptr;
};

// A piece row marks a bonus by its multiplier for the target: its own card x5 with the first
// arrow, a card of its race x2 with the second, each in its colour and pulsing; any other none.
TEST_F(CardEnchantTest, APieceRowMarksItsBonusInTheBonussColourAndPulsesIt) {
  // The codes have to be in the table before the refresh, which colours the rows again.
  AddToStringTable(
      {{"COLORCODE_CardEnchantSame", "FFCC00"}, {"COLORCODE_CardEnchantRace", "33CCFF"}});
  page_->Refresh();
  h_.Frames(2);
  struct Case {
    int32_t card;
    const char* text;  // empty: no bonus shown
    int arrow;
    const char* colour;
  };
  const Case cases[] = {{301, "[b]x5[/b]", 0, "CardEnchantSame"},
                        {302, "[b]x2[/b]", 1, "CardEnchantRace"},
                        {303, "", 0, nullptr},
                        {306, "", 0, nullptr}};
  std::vector<UICardEnchantListContent*> rows;
  page_->gameObject().GetComponentsInChildren(rows);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](UICardEnchantListContent* r) { return r->CardPieceIDN == c.card; });
    ASSERT_NE(row, rows.end());
    UICardEnchantListContent& content = **row;
    ASSERT_NE(content.m_BonusAnim, nullptr);
    auto pulse = content.m_BonusAnim->GetAnim(UICardEnchantListContent::BONUS_ANIM);
    const bool pulsing = pulse != nullptr && content.m_BonusAnim->IsAnimRunning(*pulse);
    // A null colour stands for no bonus; the case's arrow value is then not checked, and the loop
    // moves on before the null name is looked up.
    if (c.colour == nullptr) {
      EXPECT_FALSE(content.BonusShown());
      EXPECT_EQ(content.m_BonusArrow->alpha(), 0.0f);
      EXPECT_FALSE(pulsing);
      continue;
    }
    const engine::Color colour = UIColor::GetColorCode(c.colour);
    EXPECT_TRUE(content.BonusShown());
    EXPECT_EQ(content.BonusText(), c.text);
    const auto rgb = [](const engine::Color& k) { return std::vector<float>{k.r, k.g, k.b}; };
    EXPECT_EQ(rgb(content.m_BonusValue->color()), rgb(colour));
    EXPECT_EQ(content.m_BonusArrow->activeIndex(), c.arrow);
    // The pulse moves the arrow's alpha only.
    EXPECT_EQ(rgb(content.m_BonusArrow->gameObject().GetComponent<UISprite>()->color()),
              rgb(colour));
    EXPECT_TRUE(pulsing);
  }
}

// A new sort key or direction brings the piece list back to its start; the help is a text
// tooltip with line spacing 17 and font size 28.
TEST_F(CardEnchantTest, ANewOrderScrollsTheListBackAndTheHelpIsATextTooltip) {
  UIDraggablePanel2& list = *page_->m_Scrollview;
  const float start = list.transform().localPosition().y;
  list.MoveRelative({0, 120, 0});
  // Shows that the list really moved; otherwise the checks that it came back would pass without
  // any reset.
  ASSERT_NE(list.transform().localPosition().y, start);
  page_->OnChangeOrderByCombo(1, false);
  EXPECT_FLOAT_EQ(list.transform().localPosition().y, start) << "a new key";
  list.MoveRelative({0, 120, 0});
  page_->OnCardPieceListOrderClicked();
  EXPECT_FLOAT_EQ(list.transform().localPosition().y, start) << "a new direction";

  s_.shell.objects.tooltips->Init();
  page_->OnTooltipBtnClick();
  auto* shown = dynamic_cast<TooltipDynamicTextProperty*>(
      s_.shell.objects.tooltips->FirstLayer()->CurrentProperty());
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->mTexts.size(), 1u);
  EXPECT_EQ(shown->mFontSizes, std::vector<int>{28});
  EXPECT_FLOAT_EQ(shown->mSpacing.y, 17.0f);
}

// Each case replays its set-up, makes one more push and compares all five slots and the toast. In
// the cut case 27 pieces of 303 give 270 EXP; the 30 missing take two pieces of 302 at 20, so 100
// becomes 2 and the total is 310. Pushing 102 after that is cut to 2 again, which changes nothing
// and brings the toast.
TEST_F(CardEnchantTest, PushSlotCutsAtTheMaximumAndFindsTheFirstFreeSlot) {
  struct Push {
    int32_t card;
    int32_t count;
    // -1 leaves the choice of slot to the page; 0 to 4 name one.
    int slot;
  };
  struct Case {
    const char* name;
    // Pushed in this order, as each new card takes the first slot free at that moment; a count of
    // 0 gives the slot up, which is how slot 0 comes free for 304.
    std::vector<Push> before;
    Push push;
    Slots slots;
    // The string key of the toast, as this test loads no string table; empty when no toast is
    // expected.
    std::string toast;
  };
  // The target 301 (grade 3) tops out at 300 EXP; a piece of 301 is worth 100, of 302 (same race)
  // 20, of 303 and 306 10 and 0.
  const std::vector<Case> cases = {
      {"fits whole", {}, {302, 10, -1}, {{302, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, ""},
      {"cut to what reaches the top, passing it by less than a piece",
       {{303, 27, -1}},
       {302, 100, -1},
       {{303, 27}, {302, 2}, {0, 0}, {0, 0}, {0, 0}},
       ""},
      {"a cut that leaves the count where it was says so",
       {{303, 27, -1}, {302, 100, -1}},
       {302, 102, -1},
       {{303, 27}, {302, 2}, {0, 0}, {0, 0}, {0, 0}},
       "PAGE_CardEnchant_IsMaxEnchant"},
      {"no free slot changes nothing",
       {{301, 1, -1}, {302, 1, -1}, {303, 1, -1}, {304, 1, -1}, {306, 1, -1}},
       {305, 1, -1},
       {{301, 1}, {302, 1}, {303, 1}, {304, 1}, {306, 1}},
       "PAGE_CardEnchant_ErrNotEmptySlot"},
      {"fewer pieces move to the first free slot",
       {{302, 1, -1}, {303, 5, -1}, {304, 5, -1}, {302, 0, -1}},
       {304, 3, -1},
       {{304, 3}, {303, 5}, {0, 0}, {0, 0}, {0, 0}},
       ""},
      {"a named slot takes the piece",
       {},
       {303, 4, 3},
       {{0, 0}, {0, 0}, {0, 0}, {303, 4}, {0, 0}},
       ""},
      {"more than held is lowered to the held count",
       {},
       {304, 90, -1},
       {{304, 40}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
       ""},
      {"a piece worth nothing past the top is not divided by",
       {{303, 29, -1}, {301, 1, -1}},
       {306, 5, -1},
       {{303, 29}, {301, 1}, {306, 5}, {0, 0}, {0, 0}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_->OnInitExtractionClicked();
    for (const Push& p : c.before) page_->PushSlot(p.card, p.count, p.slot);
    h_.Frames(200);  // the toasts of the set-up fade
    page_->PushSlot(c.push.card, c.push.count, c.push.slot);
    EXPECT_EQ(SlotsNow(), c.slots);
    EXPECT_EQ(s_.Toast(), c.toast);
  }
}

TEST_F(CardEnchantTest, TapsStepByThePickButtonAndTheListShowsWhatIsLeft) {
  // Sets the step to 10: two clicks on the piece make 20, and the tap on its slot takes one step
  // back to 10.
  h_.Tap("**/PickGrid/Pick_1");
  EXPECT_EQ(PAGE_CardEnchant::PageCardEnchantMemory().LastCardPiecePick, 10);
  page_->OnCardPieceClicked(303, true);
  page_->OnCardPieceClicked(303, true);
  EXPECT_EQ(page_->GetExtractionCount(303), 20);
  h_.Tap("**/MaterialGrid/Slot_0");
  EXPECT_EQ(page_->GetExtractionCount(303), 10);
  // The list holds every usable piece, its own card first under the default order.
  ASSERT_FALSE(page_->CardPiecePairList().empty());
  EXPECT_EQ(page_->CardPiecePairList().front().m_Pair.m_Info->IDN, 301);
  EXPECT_EQ(page_->GetEnchantPrice(), 10 * 50);
}

TEST_F(CardEnchantTest, AllSlotsEmptySendsNothing) {
  LoadEnglishStringTable();  // the buttons read as the player reads them
  // SetUp opened the page before the English table was loaded, so it is left and opened again to
  // build its captions from that table. page_ comes from the first load, which is why the lines
  // below search by path.
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.Load("PAGE_CardEnchant", {AnyValue(int32_t{301})}));
  EXPECT_EQ(h_.Find<UILabel>("**/PickGrid/Btn_Enchant/Text")->text(), "Enchant");
  EXPECT_EQ(h_.Find<UILabel>("**/PAGE_CardEnchant/**/Btn_Reset/Text")->text(), "Reset");
  h_.Tap("**/PickGrid/Btn_Enchant");
  EXPECT_TRUE(s_.Sent("C2G_CardEnchantAdvance").empty());
  // Other tests compare toasts with their string keys, so the English texts must not stay in the
  // shared table.
  KVL::ClientStringData::ClearInstance();
}

// Follows one enchant from the request to the step back. Slots 0 and 2 are filled and slot 1 is
// left empty, which shows both that an empty slot is still sent and that it gets no drain.
TEST_F(CardEnchantTest, AGradeRaisingAnswerDrainsEachSlotThenShowsTheCardAndLeavesAtTheMaximum) {
  page_->PushSlot(301, 2, 0);
  page_->PushSlot(303, 10, 2);
  h_.Tap("**/PickGrid/Btn_Enchant");
  const auto sent = s_.Sent("C2G_CardEnchantAdvance");
  ASSERT_EQ(sent.size(), 1u);
  const C2G_CardEnchantAdvance& request = sent[0]->As<C2G_CardEnchantAdvance>();
  EXPECT_EQ(request.card_idn, 301);
  ASSERT_EQ(request.card_piece_list.size(), 5u) << "one entry per slot";
  EXPECT_EQ(request.card_piece_list[0].card_idn, 301);
  // The empty slot travels as card 0, so an entry's index stays the slot's index.
  EXPECT_EQ(request.card_piece_list[1].card_idn, 0);
  EXPECT_EQ(request.card_piece_list[2].card_idn, 303);
  EXPECT_EQ(request.card_piece_list[2].piece_count, 10);

  G2C_CardEnchantAdvanceAck ack;
  ack.card_idn = 301;
  ack.update_gold = 99000;
  ack.update_piece_list = {GrowthScene::Short(301, 48), GrowthScene::Short(303, 30)};
  CS_CardData raised = GrowthScene::Card(301, 48, 3, 300);
  ack.enchanted_card_data = raised;
  const float answered = engine::Time::time();
  // The callback writes the answer into the player's card data, which is where the page finds the
  // raised card and the new counts.
  s_.Answer<G2C_CardEnchantAdvanceAck>(
      "C2G_CardEnchantAdvance", ack, [](G2C_CardEnchantAdvanceAck& a) {
        PlayerCardData& cards = PlayerCardData::Instance();
        cards.UpdateCard(*a.enchanted_card_data);
        for (const CS_CardPieceShortData& piece : a.update_piece_list)
          cards.UpdateCardPieceShort(piece);
      });
  EXPECT_TRUE(GrowthScene::InputLocked());
  ASSERT_TRUE(s_.shell.RunUntilPopup(120));
  const auto drains = s_.EffectsOf(PAGE_CardEnchant::EFFECT_ENCHANT_MATERIAL_EXTRACT);
  // One drain for each filled slot. The emitters count from 1, so slot 0 is Act_1 and slot 2 is
  // Act_3.
  ASSERT_EQ(drains.size(), 2u);
  EXPECT_EQ(drains[0].emitter, "Act_1");
  EXPECT_EQ(drains[1].emitter, "Act_3");
  // The gap is a single 0.2 seconds although slot 1 lies between, so an empty slot adds no wait.
  EXPECT_NEAR(drains[1].at - drains[0].at, 0.2f, 0.05f) << "a wait after each drain";
  auto* popup = h_.Find<POPUP_CardMake>("**/POPUP_CardMake");
  ASSERT_NE(popup, nullptr);
  // Two drains at 0.2 seconds and a further 0.7 before the popup make 1.1; the 0.05 allows for
  // frame steps.
  EXPECT_GE(engine::Time::time() - answered, 0.2f * 2 + 0.7f - 0.05f);
  EXPECT_EQ(popup->Prop()->m_MakeType, POPUP_CardMake::eMakeType::Enchant);
  EXPECT_EQ(popup->Prop()->m_PrevEnchant, 0);
  EXPECT_EQ(page_->GetExtractionCount(301), 0) << "the drained slots are empty";
  // The stars are read only after the presentation has ended; from grade 0 to 3 it plays the stars
  // 0, 1 and 2.
  ASSERT_TRUE(h_.RunUntil([&] { return popup->Presented(); }, 240, "the stars counted up"));
  EXPECT_EQ(popup->StarsPlayed(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(GrowthScene::InputLocked());
  s_.TapClosing("**/POPUP_CardMake/Frame/Btn_OK");
  h_.Frames(30);
  EXPECT_EQ(growth_testing::RecordingMenu::backSteps, 1) << "the card reached the maximum grade";
}

// Five pieces of 303 at 10 EXP make the 50 in the answer and leave 40 - 5 = 35 held. Unlike the
// grade-raising answer, this one carries no enchanted_card_data, and no popup follows.
TEST_F(CardEnchantTest, AnAnswerThatOnlyAddsExpRefreshesWithoutThePopup) {
  page_->PushSlot(303, 5, -1);
  h_.Tap("**/PickGrid/Btn_Enchant");
  G2C_CardEnchantAdvanceAck ack;
  ack.card_idn = 301;
  ack.update_enchant_exp = 50;
  ack.update_piece_list = {GrowthScene::Short(303, 35)};
  s_.Answer<G2C_CardEnchantAdvanceAck>(
      "C2G_CardEnchantAdvance", ack, [](G2C_CardEnchantAdvanceAck& a) {
        PlayerCardData::Instance().UpdateEnchantExp(a.card_idn, a.update_enchant_exp);
        for (const CS_CardPieceShortData& piece : a.update_piece_list)
          PlayerCardData::Instance().UpdateCardPieceShort(piece);
      });
  ASSERT_TRUE(h_.RunUntil([] { return !GrowthScene::InputLocked(); }, 120, "the drains ended"));
  EXPECT_EQ(h_.Find("**/POPUP_CardMake"), nullptr);
  EXPECT_EQ(page_->GetExtractionCount(303), 0);
  EXPECT_EQ(page_->PreviewCard().enchant_exp, 50);
  EXPECT_EQ(growth_testing::RecordingMenu::backSteps, 0);
}

// Stands outside the fixture because the login has to carry tutorial progress and the guide table
// has to be loaded before the page opens.
TEST(CardEnchantTutorial, ThePageBeginsTheFirstEnchantTutorialAndItsSkipFillsTheSlotsAndEnchants) {
  engine::testing::Harness h;
  GrowthScene s{h};
  ASSERT_TRUE(s.Start());
  // The basic guide stands at step 7 (the first material is next), complete at step 10.
  GrowthScene::Login({GrowthScene::Card(301, 50)},
                     {GrowthScene::Piece(302, 40), GrowthScene::Piece(303, 40)}, 100000,
                     [](G2C_AccountLoginAck& login) {
                       CS_ForcedDialogueCompleteStepConfig basic;
                       basic.dialogue_type = eFORCED_DIALOGUE_TYPE::BasicGuide;
                       basic.complete_step = 10;
                       login.game_config.forced_dialogue_complete_list = std::vector{basic};
                     });
  G2C_AccountLoginPostNotify post;
  CS_ForcedDialogueData step;
  step.dialogue_type = eFORCED_DIALOGUE_TYPE::BasicGuide;
  step.last_step = 7;
  post.forced_dialogue_list.push_back(step);
  PlayerData::Instance().SetupFromLoginPost(post);
  // The manager is a shared instance, so rows loaded earlier are dropped before the two for this
  // test go in: two pieces of 302 at step 1, three of 303 at step 2.
  DialogueGuideInfoManager::ClearInstance();
  DialogueGuideInfoManager::Instance().UseXMLReader = true;
  DialogueGuideInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBC_DialogueGuide">)"
      R"(<Row Scene="360" Step="1" GuideValue="302" GuideValue2="2"/><Row Scene="360" Step="2" GuideValue="303" GuideValue2="3"/></DataList>)");

  ASSERT_TRUE(s.Load("PAGE_CardEnchant", {AnyValue(int32_t{301})}));
  auto* page = h.Find<PAGE_CardEnchant>("**/PAGE_CardEnchant");
  auto* script = h.Find<Dialogue_CardEnchant>("**/PAGE_CardEnchant");
  ASSERT_NE(script, nullptr) << "the page carries its tutorial script";
  ASSERT_NE(script->Host(), nullptr);
  EXPECT_EQ(script->RunGuide(), "BasicGuide") << "the page's begin ran the tutorial check";
  EXPECT_EQ(script->Host()->GetCardPieceItem(0), page->GetCardPieceItem(0));
  ASSERT_NE(script->m_Guide_EnchantBtn, nullptr);
  EXPECT_EQ(script->m_Guide_EnchantBtn->name(), "Btn_Enchant");

  // The skip does what the player would: it puts 2 of 302 and 3 of 303 into the first two slots,
  // as the guide rows say, and sends the enchant.
  script->SkipForceDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide);
  std::vector<std::pair<int32_t, int32_t>> slots;
  for (const CS_CardPieceShortData& e : page->EnchantCardPieceDataList())
    slots.emplace_back(e.card_idn, e.piece_count);
  EXPECT_EQ(slots,
            (std::vector<std::pair<int32_t, int32_t>>{{302, 2}, {303, 3}, {0, 0}, {0, 0}, {0, 0}}));
  const auto sent = s.Sent("C2G_CardEnchantAdvance");
  ASSERT_EQ(sent.size(), 1u) << "the skip runs the enchant";
  EXPECT_EQ(sent[0]->As<C2G_CardEnchantAdvance>().card_idn, 301);
  // Keeps this test's two rows from reaching tests that run later.
  DialogueGuideInfoManager::ClearInstance();
}

}  // namespace
