// The guild supporter popup through the real hit-test: slot rows by record and account level, the
// candidates' tags, a dispatch that keeps the saved raid card until it succeeded, and the return
// with or without the reward panel.
#include "screens/dungeons/POPUP_GuildSupporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGuildData.h"
#include "player/SaveData.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UI_CardSmall.h"

namespace {

using dungeon_testing::Account;
using dungeon_testing::DungeonScene;

// Builds the record of a card lent for the given number of minutes by moving the start time back
// from now, so a case chooses the elapsed time without touching the clock. The 500 gold is the
// employment share that the reward panel test reads back.
CS_GuildSupporterSlot Lent(int32_t supporter, int32_t card, int minutes_ago) {
  CS_GuildSupporterSlot slot;
  slot.supporter_idn = supporter;
  slot.card_idn = card;
  slot.employment_gold = 500;
  slot.start_time = TolvTime::REAL_TIME().AddMinutes(-minutes_ago);
  return slot;
}

class GuildSupporterTest : public ::testing::Test {
 protected:
  // Slot 1 open to all, slot 2 from level 50; the account is level 12 with cards 101-103 in deck 1.
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs on a scene that did not
    // start.
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(Account{});
    CS_GuildConfig config;
    // The tests pick their elapsed times around this hour: 5 and 10 minutes count as early, 90 and
    // 120 as late.
    config.supporter_config.min_minute = 60;
    // A formula without variables, so the dispatch share stays 10 however long the card was lent.
    config.supporter_config.dispatch_gain_formula = "10";
    CS_GuildSupporterSlotConfigData open;
    open.ID = 1;
    open.ConditionLevel = 1;
    CS_GuildSupporterSlotConfigData locked;
    locked.ID = 2;
    locked.ConditionLevel = 50;
    config.supporter_config.slot_list = {open, locked};
    PlayerGuildData::Instance().set_GuildConfig(config);
    s_.CaptureRequests();
  }
  // The hook is static and outlives the fixture; without the reset a later test would call the
  // lambda set by an earlier one.
  void TearDown() override { POPUP_GuildSupporter::s_OpenQuickSelection = nullptr; }
  // The assertion returns from this helper alone: when no popup appears, the calling test still
  // goes on to its next line.
  void Open() {
    POPUP_GuildSupporter::OpenPopup();
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(3);
  }
  // Members are built in declaration order, and the scene takes the harness in its initialiser, so
  // h_ has to stay above s_.
  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

TEST_F(GuildSupporterTest, EmptySlotsOpenByLevelAndACardOfZeroIsNoCard) {
  // Covers both ways of being empty: slot 1 has no record at all, slot 2 has one whose card is 0.
  // The account's level 12 meets slot 1's level 1 but not slot 2's 50, so just the second row
  // reads as locked and has its button disabled.
  PlayerGuildData::Instance().GuildSupporterSlotList = {Lent(2, 0, 10)};
  Open();
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporter/Frame/List/Slot_0/Empty/Description"),
            "POPUP_GuildSupporter_Description_Empty");
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporter/Frame/List/Slot_1/Empty/Description"),
            "POPUP_GuildSupporter_Description_Lock");
  EXPECT_TRUE(h_.Find<UIButton>("**/POPUP_GuildSupporter/Frame/List/Slot_0/Empty/Btn_Dispatch")
                  ->isEnabled());
  EXPECT_FALSE(h_.Find<UIButton>("**/POPUP_GuildSupporter/Frame/List/Slot_1/Empty/Btn_Dispatch")
                   ->isEnabled());
}

TEST_F(GuildSupporterTest, ALentCardShowsOnItsRowGreyUntilTheMinimumTimeAndALockedSlotIsTinted) {
  struct Case {
    int minutes;
    float grey;  // the labels' colour channel
  };
  // Ten minutes is under the minimum of 60 and gives the grey 128/255; ninety is past it and gives
  // full white.
  for (const Case c : {Case{10, 128 / 255.0f}, Case{90, 1.0f}}) {
    SCOPED_TRACE(c.minutes);
    PlayerGuildData::Instance().GuildSupporterSlotList = {Lent(1, 101, c.minutes)};
    Open();
    // Rows are named from zero while slot IDs start at 1, so Slot_0 is the row of slot 1.
    auto* row = h_.Find<UIGuildSupporterListItem>("**/POPUP_GuildSupporter/Frame/List/Slot_0");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->CardSmall(), nullptr) << "every row carries the template's small card";
    EXPECT_EQ(row->CardSmall()->CardIDN(), 101);
    // 128/255 is about 0.502, so a tolerance of 0.001 still tells this grey from the 0.5 tint of a
    // locked row.
    EXPECT_NEAR(row->m_GoldText->color().r, c.grey, 1e-3f);
    EXPECT_NEAR(row->m_TimeText->Label()->color().r, c.grey, 1e-3f);
    auto* locked = h_.Find<UIGuildSupporterListItem>("**/POPUP_GuildSupporter/Frame/List/Slot_1");
    ASSERT_NE(locked, nullptr);
    EXPECT_FLOAT_EQ(locked->m_DispatchIcon->color().r, 0.5f);
    EXPECT_FLOAT_EQ(locked->m_DispatchText->color().r, 0.5f);
    // Each turn closes its popup, so that the next Open builds the rows anew from the replaced
    // slot list.
    s_.shell.objects.popups->CloseCurrentPopupByName(POPUP_GuildSupporter::kPopupName);
    h_.Frames(5);
  }
}

TEST_F(GuildSupporterTest, TheHelpButtonTellsTheMinimumTimeAndTheRewardsExpiry) {
  Open();
  h_.Tap("**/POPUP_GuildSupporter/Frame/Btn_Help");
  TooltipManager* tooltips = TooltipManager::Instance();
  ASSERT_NE(tooltips, nullptr);
  ASSERT_NE(tooltips->FirstLayer(), nullptr);
  auto* shown =
      dynamic_cast<TooltipDynamicTextProperty*>(tooltips->FirstLayer()->CurrentProperty());
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->mTexts.size(), 1u);
  // rfind from position 0 can match at the start alone, which makes this a prefix check: whatever
  // follows the key, such as its arguments, is left open.
  EXPECT_EQ(shown->mTexts[0].rfind("POPUP_GuildSupporter_HelpTooltip", 0), 0u) << shown->mTexts[0];
  EXPECT_EQ(shown->mFontSizes, (std::vector<int>{28}));
  EXPECT_FLOAT_EQ(shown->mSpacing.y, 14.0f);
}

// OnCheckedCard is static, so no popup is opened; the slot list and the account's deck decide the
// tag.
TEST_F(GuildSupporterTest, ACardLentToASlotIsTaggedAsSupporterBeforeItsDeck) {
  PlayerGuildData::Instance().GuildSupporterSlotList = {Lent(1, 101, 10)};
  struct Case {
    int32_t card;
    bool shown;
    int colour;
    std::string text;
    bool enabled;
  };
  // Card 102 is in the deck but not lent, so it is tagged yet can still be chosen; 999 is in
  // neither and gets no tag.
  const Case cases[] = {
      {101, true, 0, "POPUP_GuildSupporter_Supporter", false},  // lent and in deck 1
      {102, true, 1, "POPUP_GuildSupporter_Use_Deck", true},
      {999, false, 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    const UIGuildSupporterListItem::Tag tag = UIGuildSupporterListItem::OnCheckedCard(c.card);
    EXPECT_EQ(tag.shown, c.shown);
    EXPECT_EQ(tag.colour, c.colour);
    EXPECT_EQ(tag.text, c.text);
    EXPECT_EQ(tag.enabled, c.enabled);
  }
}

TEST_F(GuildSupporterTest, TheSavedRaidCardIsForgottenOnlyWhenItsDispatchSucceeds) {
  struct Case {
    eGuildResult result;
    int32_t savedAfter;
  };
  const Case cases[] = {{eGuildResult::Invalid, 102}, {eGuildResult::Success, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // The check below wants exactly one dispatch, so the request of the previous turn must not be
    // counted again.
    s_.requests.clear();
    PlayerGuildData::Instance().GuildSupporterSlotList.clear();
    SaveData::Instance().set_LastRaidCardIdn(102);
    // Takes the place of the card picker and chooses 102 at once. A failed assertion leaves just
    // the lambda, so no card is selected and the wait for the confirmation below fails.
    POPUP_GuildSupporter::s_OpenQuickSelection =
        [](POPUP_GuildSupporter::QuickSelection selection) {
          // No card is lent in this test, so all three of the account's cards are offered.
          ASSERT_EQ(selection.cards.size(), 3u);
          EXPECT_EQ(selection.title, "POPUP_GuildSupporter_Select_Popup_Title");
          EXPECT_EQ(selection.message, "POPUP_GuildSupporter_Select_Popup_Description");
          selection.selected(102);
        };
    Open();
    h_.Tap("**/POPUP_GuildSupporter/Frame/List/Slot_0/Empty/Btn_Dispatch");
    // Choosing the card opens a confirmation first; the dispatch is looked for after that has been
    // answered.
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    s_.shell.Answer(2, 1);
    const auto sent = s_.Sent("C2G_GuildSupporterDispatch");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SaveData::Instance().LastRaidCardIdn(), 102)
        << "nothing is forgotten before the answer";
    G2C_GuildSupporterDispatchAck ack;
    ack.result = c.result;
    s_.Answer("C2G_GuildSupporterDispatch", ack);
    EXPECT_EQ(SaveData::Instance().LastRaidCardIdn(), c.savedAfter);
    // Checked for both results, since a refusal has to release the input just as a success does.
    EXPECT_FALSE(DungeonScene::InputLocked());
    s_.shell.objects.popups->CloseCurrentPopupByName(POPUP_GuildSupporter::kPopupName);
    h_.Frames(5);
  }
}

TEST_F(GuildSupporterTest, WithOneFreeCardNoDispatchIsOffered) {
  // Two of the three cards are lent, which leaves 103 as the one free card.
  PlayerGuildData::Instance().GuildSupporterSlotList = {Lent(1, 101, 10), Lent(2, 102, 10)};
  Open();
  auto* popup = dynamic_cast<POPUP_GuildSupporter*>(s_.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  auto* row = h_.Find<UIGuildSupporterListItem>("**/POPUP_GuildSupporter/Frame/List/Slot_0");
  ASSERT_NE(row, nullptr);
  // Hands the card straight to the row, since a row with a lent card offers no dispatch button to
  // tap.
  row->OnCardSelected(103);
  h_.Frames(3);
  EXPECT_EQ(s_.Toast(), "POPUP_GuildSupporter_NotEnoughCard");
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), popup) << "no confirmation";
}

TEST_F(GuildSupporterTest,
       AnEarlyReturnSkipsTheRewardPanelALateOneShowsItAndClosingHidesOnlyThePanel) {
  // At 120 minutes the hour is over, so the return goes through the reward panel: 500 employment
  // and 10 dispatch make 510.
  PlayerGuildData::Instance().GuildSupporterSlotList = {Lent(1, 101, 120)};
  Open();
  h_.Tap("**/POPUP_GuildSupporter/Frame/List/Slot_0/Open/Btn_Return");
  auto* popup = dynamic_cast<POPUP_GuildSupporter*>(s_.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->RewardPanelShown());
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporter/Frame/RewardPanel/Employment"), "500");
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporter/Frame/RewardPanel/Dispatch"), "10");
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporter/Frame/RewardPanel/Total"), "510");
  // Showing the panel alone sends nothing.
  EXPECT_TRUE(s_.Sent("C2G_GuildSupporterReturn").empty());
  // With the panel up, the first Close takes away the panel and leaves the popup open.
  popup->Close();
  h_.Frames(5);
  EXPECT_FALSE(popup->RewardPanelShown());
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), popup) << "the popup stays";

  PlayerGuildData::Instance().GuildSupporterSlotList = {Lent(1, 101, 5)};
  // The list was swapped behind the popup's back, so the rows must be refreshed before the tap
  // sees the 5 minute record.
  popup->RefreshList();
  h_.Frames(2);
  h_.Tap("**/POPUP_GuildSupporter/Frame/List/Slot_0/Open/Btn_Return");
  // An early return asks for confirmation instead, and its request goes out without the panel.
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  s_.shell.Answer(2, 1);
  ASSERT_EQ(s_.Sent("C2G_GuildSupporterReturn").size(), 1u);
  EXPECT_FALSE(popup->RewardPanelShown());
}

TEST_F(GuildSupporterTest, TheRowAndRewardButtonsReadTheirCaptions) {
  // Declared before Open so the table is in place when the captions are read; the other tests
  // compare the bare text keys.
  const ScopedEnglishStringTable english;
  PlayerGuildData::Instance().GuildSupporterSlotList = {Lent(1, 101, 120)};
  Open();
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporter/Frame/List/Slot_0/Open/Btn_Return/Text"),
            "Take back");
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporter/Frame/List/Slot_1/Empty/Btn_Dispatch/Text"), "Lend");
  // The panel was not opened in this test, so its button captions must be there before it is first
  // shown.
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporter/Frame/RewardPanel/Btn_OK/Text"), "OK");
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporter/Frame/RewardPanel/Btn_Cancel/Text"), "Cancel");
}

}  // namespace
