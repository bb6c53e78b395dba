// The arena lab page's panels against the sandbox's servers: the tooltips of the opening times,
// the help and the theme links, the duplicate penalties, the round bans, the play notes, the
// ranking, mission and reward tabs, the rule icons, the deck rows and the countdown buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "player/SaveData.h"
#include "screens/arenalab/ArenaLabScene_test.h"
#include "screens/arenalab/ArenaLabSteps.h"
#include "screens/arenalab/ArenaLabTabBodies.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/arenalab/POPUP_ArenaLabPlayNote.h"
#include "screens/arenalab/UIPageArenaLabCard.h"
#include "screens/arenalab/UIPageArenaLabElementDeck.h"
#include "screens/cards/CardContentUi.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/pvp/PvpScene_test.h"
#include "screens/pvp/PvpShell.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using arenalab_testing::ApplyRecords;
using arenalab_testing::ArenaLabTest;
using arenalab_testing::CardOffer;
using arenalab_testing::kCancelled;
using arenalab_testing::kEnterLab;
using arenalab_testing::kMatchAtOnce;
using arenalab_testing::kMatchToClosedPort;
using arenalab_testing::kNoMatch;
using arenalab_testing::kPage;
using arenalab_testing::LabRecords;
using arenalab_testing::PvpScene;
using arenalab_testing::Result;
using arenalab_testing::Scenario;
using arenalab_testing::Step;

// Builds one expected window line. The times go in as ready text with seconds, such as "08:00:00",
// so a change in how the page prints a time of day fails the comparisons that use this helper.
std::string Daily(const std::string& begin, const std::string& end) {
  return GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Ready_Daily", begin, end);
}

// The opening-time tooltip: two windows a line, the whole day without a list.
TEST_F(ArenaLabTest, TheOpeningTimesTooltipPutsTwoWindowsOnALine) {
  // Nothing in this test has set daily windows yet, so the page text has to fall back to a single
  // entry for the whole day, 00:00:00 to 23:59:59, under the same heading as a real list.
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  const std::string info = "PAGE_ArenaLab_HelpTooltip_Ready_DailyInformation";
  EXPECT_EQ(PAGE_ArenaLab::OpenTimeInformationText(),
            GlobalData::GetLocalizeText(info, "    - " + Daily("00:00:00", "23:59:59")));
  // The page stays open and new records are applied to it, so the second expectation also shows
  // that the text is worked out from the records held at the time of the call.
  LabRecords records;
  ApplyRecords(records, [](G2C_ArenaLabDataGetAck& ack) {
    const KVL::DateTime day(2026, 12, 1, 0, 0, 0);
    std::vector<CS_ArenaLabOpenTimeData> windows;
    // Three windows of two hours each: 8 to 10, 12 to 14 and 20 to 22. The odd number matters,
    // because the last line then holds one window and must end without a " / ".
    for (int hour : {8, 12, 20}) {
      CS_ArenaLabOpenTimeData window;
      window.begin_time = day.AddHours(hour);
      window.end_time = day.AddHours(hour + 2);
      windows.push_back(window);
    }
    ack.round_data->daily_open_time_list = windows;
  });
  // The first two windows share a line joined by " / ", and the third starts a new line with its
  // own "    - " indent. The whole block is one argument of the heading text, so spaces and line
  // breaks count in the comparison.
  EXPECT_EQ(PAGE_ArenaLab::OpenTimeInformationText(),
            GlobalData::GetLocalizeText(info, "    - " + Daily("08:00:00", "10:00:00") + " / " +
                                                  Daily("12:00:00", "14:00:00") + "\n    - " +
                                                  Daily("20:00:00", "22:00:00")));
}

TEST_F(ArenaLabTest, TheHelpTooltipNamesTheRoundsBeforeTheEntryAndTheLimitsAfterIt) {
  // The tooltip text depends on the page's step. The test first reads it in Ready, then applies
  // records of a player who has not entered, moves the page to Enter and reads it again.
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  ASSERT_EQ(page_->CurrentStep(), Step::Ready);
  EXPECT_EQ(page_->HelpTooltipText(),
            GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Ready", 7, 3));
  h_.Tap(Path("Btn_Help"));
  LabRecords fresh;
  fresh.entered = false;
  const KVL::DateTime begin(2026, 12, 1, 0, 0, 0);
  ApplyRecords(fresh, [&](G2C_ArenaLabDataGetAck& ack) {
    // The flag is added to the ones the records already carry, so their other parts stay
    // announced, and it goes together with the list of round times set below.
    ack.res_flags = ack.res_flags | eArenaLabDataResFlag::ResetRoundTimes;
    // Two rounds back to back: round 1 runs from 1 to 8 December and round 2 from 8 to 15
    // December. The end of one is the begin of the next, so a text that mixed up the two ends
    // would still differ in the first or last date.
    std::vector<CS_ArenaLabRoundDataTime> rounds(2);
    rounds[0].round_idx = 1;
    rounds[0].begin_time = begin;
    rounds[0].end_time = begin.AddDays(7);
    rounds[1].round_idx = 2;
    rounds[1].begin_time = begin.AddDays(7);
    rounds[1].end_time = begin.AddDays(14);
    ack.round_time_list = rounds;
  });
  // The test moves the page itself so that the Enter text is read whatever step the page stood on
  // after the records changed.
  page_->MoveToStep(Step::Enter, false);
  // One line for each round, in the order of the list and joined by a line break with none after
  // the last. The finished block is then the last argument of the Enter text.
  const std::string lines = GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Enter_Round", 1,
                                                        begin, begin.AddDays(7)) +
                            "\n" +
                            GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Enter_Round", 2,
                                                        begin.AddDays(7), begin.AddDays(14));
  EXPECT_EQ(page_->HelpTooltipText(),
            GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Enter", 2, 3, lines));
}

TEST_F(ArenaLabTest, APopupWithInteractionFetchesTheMissionsAgain) {
  // The extra server entry answers the refresh. Without an answer the input lock that the last
  // wait checks might not be released.
  Open(Scenario(
      kNoMatch, kCancelled, "{}",
      R"(, "C2G_QuestDataRefresh": {"answer": [{"message": "G2C_QuestDataRefreshAck"}]})"));
  // The second argument says whether the player acted in the closed popup. The false case runs
  // first and gets ten frames, so a request sent a little late would still be caught before the
  // true case makes a request expected.
  page_->OnReActive("POPUP_CardDetail", false);
  s_.Frames(10);
  EXPECT_TRUE(s_.Received("game", "C2G_QuestDataRefresh").empty()) << "only after an interaction";
  page_->OnReActive("POPUP_CardDetail", true);
  // A request counts as received while its answer may still be on the way, so the wait also needs
  // the input lock to be gone. The same pair of conditions is used throughout these tests.
  ASSERT_TRUE(s_.Until(
      [&] {
        return s_.Received("game", "C2G_QuestDataRefresh").size() == 1 && !PvpScene::InputLocked();
      },
      "the refresh answered"));
}

}  // namespace

namespace {

// The duplicate-card panel over one table: the most copies of one card and the penalty skill of
// that count, only with penalty_once and above one copy.
struct DupCase {
  // Used both for failure messages and as the last part of the test's name, so it may hold only
  // letters, digits and underscores and must differ from the other cases.
  const char* name;
  // Copied into the season's mode data. With false, two copies still count as two but bring no
  // penalty text.
  bool penalty_once;
  std::vector<int32_t> deck;  // card idns, all in group 1
  // The highest number of equal idns in the deck, not the number of cards: {101, 102, 101} gives
  // 2, and an empty deck gives 0.
  int32_t copies;
  // When false, the panel must show the "no penalty" text instead, whichever of the possible
  // reasons applies.
  bool penalty;  // the description is skill 1001's
};

// GoogleTest finds this function through the argument's type and prints the case name in failures.
// Without it the struct would be printed as raw bytes.
void PrintTo(const DupCase& c, std::ostream* out) {
  *out << c.name;
}

// Adds the case parameter to the page fixture, so each case runs as its own test with a freshly
// built page.
class ArenaLabDupTest : public ArenaLabTest, public ::testing::WithParamInterface<DupCase> {};

TEST_P(ArenaLabDupTest, ShowsTheMostCopiesAndTheirPenalty) {
  const DupCase& c = GetParam();
  // The last argument changes the records before the page is opened on them, so the panel is drawn
  // from the case's deck at once and needs no second update.
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [&](G2C_ArenaLabDataGetAck& ack) {
    // The point-card mode is taken out so that the duplicate-card mode is the one left in the
    // season. The alpha check at the end of the test relies on this.
    ack.season_data->mode_pointcard_data.reset();
    CS_ArenaLabModeData_DupCard dup;
    dup.max_duplicate = 3;
    dup.penalty_once = c.penalty_once;
    // Both counts get an entry, but they differ in what the skill lookup finds: 1001 exists and
    // 99999 does not. Three copies therefore reach an entry whose skill cannot be described, which
    // is another path than having no entry for the count.
    for (int32_t count : {2, 3}) {
      CS_ArenaLabMode_DupCard_Data entry;
      entry.card_count = count;
      entry.penalty_skill_idn = count == 2 ? 1001 : 99999;  // 99999 names no skill
      dup.data_list.push_back(entry);
    }
    ack.season_data->mode_dupcard_data = dup;
    std::vector<CS_ArenaLabPlayCardData> cards;
    // Deck positions start at 1 and go up by one for each card, so equal cards still sit in
    // different slots of group 1.
    uint8_t position = 1;
    for (int32_t idn : c.deck) {
      CS_ArenaLabPlayCardData card;
      card.card_idn = idn;
      card.deck_group_idx = 1;
      card.deck_idx = position++;
      cards.push_back(card);
    }
    // An empty deck is given as an absent list rather than as a list with no elements, so that
    // case also covers the panel's handling of missing card data.
    ack.play_data->card_list = cards.empty() ? std::nullopt : std::optional(cards);
  });
  // The count is wrapped in the green colour markup before it goes into the sentence. For {101,
  // 102, 101} the argument is a green "2".
  const std::string info = GlobalData::GetLocalizeText(
      "PAGE_ArenaLab_Desc_DupCard",
      UIColor::GetColorizePreSetString(std::to_string(c.copies), UIColor::eCOLOR_PRE_SET::Green));
  EXPECT_EQ(s_.Label(Path("Elements/StepReady/DupCard/Info")), info) << c.name;
  // The skill is looked up for every case, also where no penalty is expected, so a missing table
  // row stops the test here instead of being read as a null pointer below.
  const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(1001);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(s_.Label(Path("Elements/StepReady/DupCard/Description")),
            c.penalty ? skill->GetDescription(true, nullptr)
                      : GlobalData::GetLocalizeText("PAGE_ArenaLab_NoPanelty"))
      << c.name;
  // The panel is hidden by its transparency, so the test reads the root's alpha and not whether
  // the object is active.
  EXPECT_FLOAT_EQ(page_->m_StepReady->m_PointCard->m_Root->alpha(), 0.0f)
      << "not a point-card season";
}

// The cases cover the ways to get no penalty: nothing equipped, penalty_once off, a skill that
// does not exist, and a single copy of each card. Only {101, 102, 101} with penalty_once on passes
// every condition and shows the text of skill 1001.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaLabDupTest,
    ::testing::Values(DupCase{"an_empty_deck", true, {}, 0, false},
                      DupCase{"two_copies_with_their_penalty", true, {101, 102, 101}, 2, true},
                      DupCase{"two_copies_without_penalty_once", false, {101, 101}, 2, false},
                      DupCase{"a_count_whose_skill_is_unknown", true, {101, 101, 101}, 3, false},
                      DupCase{"one_copy_each", true, {101, 102}, 1, false}),
    [](const ::testing::TestParamInfo<DupCase>& info) { return std::string(info.param.name); });

TEST_F(ArenaLabTest, TheRunPanelMarksEachDefeat) {
  LabRecords records;
  records.inBattle = true;
  // Two defeats out of three marks, so the test sees both states at once: the first two marks
  // switch to picture 1 and the third keeps picture 0.
  Open(Scenario(kNoMatch, kCancelled, "{}"), records,
       [](G2C_ArenaLabDataGetAck& ack) { ack.play_round_data->defeat_count = 2; });
  ASSERT_EQ(page_->CurrentStep(), Step::InBattle);
  const auto& marks = page_->m_StepInBattle->m_InBattle->mDefeats;
  // The size is checked with an assert because the three lines after it index the list directly.
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0]->activeIndex(), 1);
  EXPECT_EQ(marks[1]->activeIndex(), 1);
  EXPECT_EQ(marks[2]->activeIndex(), 0);
}

}  // namespace

namespace {

// Season bans 101, round votes 102 and an unknown 999: announced once in the card picker under the
// voted title, each marked and refused; a later entry into the same round announces nothing.
TEST_F(ArenaLabTest, TheFirstEntryIntoARoundAnnouncesItsBansOnce) {
  // The three lists overlap on purpose. 101 is banned by the season, 102 by the vote, 103 is
  // offered but not banned, and 999 is banned but not offered. The picker should then show 101 and
  // 102 and nothing else.
  const auto records = [](G2C_ArenaLabDataGetAck& ack) {
    ack.season_data->system_ban_card_list = std::vector<int32_t>{101};
    ack.round_data->voted_ban_card_list = std::vector<int32_t>{102, 999};
    ack.season_data->card_equip_offer_data = CardOffer({101, 102, 103});
  };
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, records);
  // The announcement opens by itself after the page does, so the test polls the popup on top until
  // it has the picker's type.
  ASSERT_TRUE(s_.Until(
      [] {
        return dynamic_cast<POPUP_QuickSelection*>(PopupManager::Instance()->CurrentPopup()) !=
               nullptr;
      },
      "the ban announcement"));
  s_.Frames(5);
  EXPECT_EQ(s_.Label("**/POPUP_QuickSelection/Frame/Title"),
            GlobalData::GetLocalizeText("PAGE_ArenaLab_Title_AddedBanCardList"));
  UIDraggablePanel2* list =
      h_.Find("**/POPUP_QuickSelection/Frame/MiddleScroll")->GetComponent<UIDraggablePanel2>();
  std::vector<int> shown;
  engine::GameObject* first = nullptr;
  // The list's children also contain the template that rows are copied from and may contain
  // inactive rows. Both are passed over, so that only cards really on show are collected, in child
  // order.
  for (int k = 0; k < list->gameObject().childCount(); ++k) {
    engine::GameObject& child = list->gameObject().GetChild(k);
    if (&child == list->TemplatePrefab.get() || !child.activeSelf()) continue;
    if (const UI_CardMiddle* card = child.GetComponentInChildren<UI_CardMiddle>(false)) {
      shown.push_back(card->CardIDN());
      // The first shown row is kept as the tap target. Its card is 101, a banned one, so touching
      // it must be refused.
      if (first == nullptr) first = &child;
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{101, 102})) << "the unknown card is skipped";
  ASSERT_NE(first, nullptr);
  engine::Vector2 at;
  // Turns the row into a screen point, so the touch goes through the normal hit test and not
  // straight to a handler.
  ASSERT_TRUE(UIPath::ScreenPointOf(*first, at));
  h_.TapAt(at);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_IsBanAlarm"));
  // The saved list holds 999 as well, although the picker cannot show it: season bans first, then
  // voted ones, in the order they came.
  EXPECT_EQ(SaveData::Instance().mArenaLabLastShowedBanCardList(),
            (std::vector<int32_t>{101, 102, 999}));

  // The popup must be gone before the page is loaded again. Otherwise the last check could find
  // the old announcement and take it for a new one.
  PopupManager::Instance()->CurrentPopup()->Close();
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() == nullptr; },
                       "the announcement closed"));
  ASSERT_TRUE(s_.Load(PAGE_ArenaLab::kPageName));
  // Gives a second announcement ten frames in which to appear, since the absence of a popup can
  // only be judged after some time has passed.
  s_.Frames(10);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr)
      << "the same round announces nothing again";
}

// The deck's ban-vote picker as the client opens it, through its content UI, on a round that
// allows one vote.
class ArenaLabVoteTest : public ArenaLabTest {
 protected:
  // The content UI sits behind a global port, so it is put in place before the test opens its page
  // and taken out in the destructor. Left installed, it would carry over into later tests.
  ArenaLabVoteTest() { PlayerContentUiPort::Install(std::make_unique<CardContentUi>(nullptr)); }
  ~ArenaLabVoteTest() override { PlayerContentUiPort::Reset(); }
  // Three things go together here: the flag that marks vote data as part of the records, a vote
  // list that is present but empty, and a limit of one. The player therefore has one vote and has
  // not used it.
  static void AllowOneVote(G2C_ArenaLabDataGetAck& ack) {
    ack.res_flags = ack.res_flags | eArenaLabDataResFlag::ResetBanVoteData;
    ack.ban_vote_list.emplace();
    ack.round_data->max_ban_vote = 1;
  }
  // The deck's vote button, until the picker shows under its title.
  void OpenPicker() {
    // A failed assert in this helper leaves only the helper, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE. If no picker comes up, the current toast is printed, as it may tell
    // why the page refused.
    h_.Tap(Path("Elements/StepReady/Deck/Btn_VoteBan"));
    ASSERT_TRUE(s_.Until([] { return Picker() != nullptr; }, "the vote picker")) << s_.Toast();
    s_.Frames(5);
    EXPECT_EQ(s_.Label("**/POPUP_QuickSelection/Frame/Title"),
              GlobalData::GetLocalizeText("PAGE_ArenaLab_Title_VoteBanCard"));
  }
};

// A ban vote through the deck's picker: the picked card is asked about and sent, the server's count
// marks it voted in the open picker, and closing the picker tells the page below that the player
// acted in it (the page fetches its missions again).
TEST_F(ArenaLabVoteTest, ABanVoteFromThePickerMarksTheCardAndReachesThePageBelow) {
  const auto records = [](G2C_ArenaLabDataGetAck& ack) {
    AllowOneVote(ack);
    ack.season_data->card_equip_offer_data = CardOffer({101, 102});
  };
  // The vote's answer repeats the card idn from the request with a count of 1, so the mark in the
  // picker comes from what the server returned. The quest refresh is answered too, because closing
  // the picker at the end sets it off.
  Open(Scenario(kNoMatch, kCancelled, "{}", R"(,
    "C2G_ArenaLabBanCardVote": {"answer": [{"message": "G2C_ArenaLabBanCardVoteAck", "fields": {"result": "Success",
        "vote_card_list": [{"card_idn": "$request.ban_card_idn", "vote_count": 1}]}}]},
    "C2G_QuestDataRefresh": {"answer": [{"message": "G2C_QuestDataRefreshAck"}]})"),
       {}, records);
  // The models' questions as the client's player UI asks them: in the message box.
  struct QuestionsUi : pvp_testing::PvpPlayerUi {
    // Passes the chosen button on to the asking code, which may have given no callback, so the
    // callback is tested before it is called. The returned true tells the caller that the question
    // was opened.
    bool OpenYesNoMessage(const std::string& text, ButtonCallback answer) override {
      POPUP_Message::OpenNoYesPopup(text, [answer](int button, const ValueArray&) {
        if (answer) answer(button);
      });
      return true;
    }
  };
  // Has to be in place before the card is tapped, because the tap makes the model ask its question
  // through this port.
  PlayerUiPort::Install(std::make_unique<QuestionsUi>());
  ASSERT_NO_FATAL_FAILURE(OpenPicker());
  // Looked up and checked before its parts are read. The row is found by card idn, so the test
  // does not depend on the order in which the picker sorts its cards.
  ASSERT_NE(PickerRow(101), nullptr);
  ASSERT_NE(PickerRow(101)->m_TagIcon, nullptr);
  EXPECT_FLOAT_EQ(PickerRow(101)->m_TagIcon->alpha(), 0.0f) << "not voted yet";
  engine::Vector2 at;
  ASSERT_TRUE(UIPath::ScreenPointOf(PickerRow(101)->gameObject(), at));
  h_.TapAt(at);
  // The vote must not go out on the tap alone. The test waits for the question, checks which text
  // it shows and only then answers it.
  ASSERT_TRUE(s_.Until([&] { return s_.shell.Message() != nullptr; }, "the vote question"));
  EXPECT_NE(s_.shell.MessageText().find("PAGE_ArenaLab_BanVoteConfirm"), std::string::npos);
  s_.shell.Answer(2, 1);
  // Three conditions end this wait: the server has the vote, the input lock is released, and the
  // picker is on top again. The last one means that the message box has closed and the picker
  // stayed open beneath it.
  ASSERT_TRUE(s_.Until(
      [&] {
        return s_.Received("game", "C2G_ArenaLabBanCardVote").size() == 1 &&
               !PvpScene::InputLocked() && Picker() != nullptr;
      },
      "the vote answered"));
  // The request names the card voted for and the season and round it belongs to. The cancel field
  // is 0 here, where the player had no earlier vote.
  const Json sent = s_.Received("game", "C2G_ArenaLabBanCardVote")[0]["fields"];
  EXPECT_EQ(sent["ban_card_idn"], 101);
  EXPECT_EQ(sent["cancel_ban_card_idn"], 0);
  EXPECT_EQ(sent["season_idx"], 4);
  EXPECT_EQ(sent["round_idx"], 2);
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("PAGE_ArenaLab_BanVoteSuccessAlarm"));
  // The row is looked up again instead of being kept from before the vote, so the check also holds
  // if the picker rebuilt its rows for the redraw.
  ASSERT_NE(PickerRow(101), nullptr);
  EXPECT_GT(PickerRow(101)->m_TagIcon->alpha(), 0.0f) << "redrawn as voted";
  EXPECT_EQ(PickerRow(101)->m_TagIcon->spriteName(), "img_tag_gold");
  // Still no refresh while the picker is open. Together with the wait after the close, this shows
  // that closing the picker tells the page, not the vote itself.
  EXPECT_TRUE(s_.Received("game", "C2G_QuestDataRefresh").empty());

  Picker()->Close();
  ASSERT_TRUE(s_.Until([&] { return s_.Received("game", "C2G_QuestDataRefresh").size() == 1; },
                       "the page below heard of the vote"));
}

// The vote picker's rows are reused for the cards of another grade tab: a row that showed the
// banned card loses its ban mark when it shows an allowed one.
TEST_F(ArenaLabVoteTest, AVotePickerRowGivenAnotherCardDropsTheBanMarkItShowedBefore) {
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [](G2C_ArenaLabDataGetAck& ack) {
    AllowOneVote(ack);
    ack.season_data->system_ban_card_list = std::vector<int32_t>{101};
    ack.season_data->card_equip_offer_data = CardOffer({101, 104});  // grades 3 and 2: a tab each
    // The round was entered before: its bans were announced then.
    SaveData::Instance().IsFirstEnterIntoArenaLabAtNewRound(4, 2);
  });
  ASSERT_NO_FATAL_FAILURE(OpenPicker());
  // Finds the row now standing for list index 0, afresh at each call. Rows are reused, so a kept
  // pointer could be showing another entry. Returns null while no row has that index.
  const auto shownRow = [&]() -> UICardQuickSelectionItem* {
    for (DP2ListItemBase* item : Picker()->m_CardMiddleScroll->GetList()) {
      if (item->Index() == 0) return item->ItemComponent<UICardQuickSelectionItem>();
    }
    return nullptr;
  };
  ASSERT_NE(shownRow(), nullptr);
  ASSERT_EQ(shownRow()->CardIDN(), 101);
  ASSERT_NE(shownRow()->m_BanMark, nullptr);
  // The mark is confirmed as on before the tab changes. Without this, a mark that never shows at
  // all would pass the final check.
  EXPECT_TRUE(shownRow()->m_BanMark->enabled()) << "the banned card is marked";

  const auto& tabs = Picker()->Tabs();
  // Two grades in the offer give two tabs, and the assert protects the tabs[1] access that
  // follows.
  ASSERT_EQ(tabs.size(), 2u);
  engine::Vector2 at;
  ASSERT_TRUE(UIPath::ScreenPointOf(tabs[1]->gameObject(), at));
  h_.TapAt(at);
  // The row may be missing for some frames while the list is filled again, so the null check comes
  // before the card is compared.
  ASSERT_TRUE(s_.Until([&] { return shownRow() != nullptr && shownRow()->CardIDN() == 104; },
                       "the second grade's card"));
  EXPECT_FALSE(shownRow()->m_BanMark->enabled()) << "the allowed card carries no ban mark";
  // The ban is drawn with two widgets, the mark and the red block, and a reused row has to switch
  // off both.
  EXPECT_FALSE(shownRow()->m_RedBlockImg->enabled());
}

}  // namespace

namespace {

// Start of the paths to the play note's parts. The tests append the body, row or button name to
// it.
constexpr const char* kNote = "**/POPUP_ArenaLabPlayNote/Frame/";

// Writes the rows from..to, both ends included, as a JSON array for the scripted answers. Row n
// has rank n and 100 - n entries, so row 1 has 99 and row 10 has 90. The falling counts keep the
// leading card first.
std::string NoteCards(int from, int to) {
  std::string list;
  for (int row = from; row <= to; ++row) {
    if (!list.empty()) list += ",";
    list += R"({"rank": )" + std::to_string(row) + R"(, "row_num": )" + std::to_string(row) +
            R"(, "card_idn": 101, "enter_count": )" + std::to_string(100 - row) + "}";
  }
  return "[" + list + "]";
}

// The first page of entered cards (rows 1..10, more to come), the second (11..12, the last), and
// a win-deck page of one deck.
const std::string kPlayNoteGame = R"(,
    "C2G_ArenaLabPlayNoteDataGet": {"cases": [
      {"when": {"category_type": "EnterCard", "last_row_num": 0}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 4, "round_idx": "$request.round_idx", "category_type": "EnterCard", "is_update_end": false,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "season_info": {"begin_time": "2026-11-01T00:00:00", "end_time": "2027-02-01T00:00:00", "max_round": 4},
        "enter_card_list": )" + NoteCards(1, 10) +
                                  R"(}}]},
      {"when": {"category_type": "EnterCard", "last_row_num": 10}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 4, "round_idx": 0, "category_type": "EnterCard", "is_update_end": true,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "enter_card_list": )" + NoteCards(11, 12) +
                                  R"(}}]},
      {"when": {"category_type": "WinDeck"}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 4, "round_idx": "$request.round_idx", "category_type": "WinDeck", "is_update_end": true,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "win_deck_list": [{"rank": 1, "row_num": 1, "creator_nickname": "Ash", "count": 9, "deck_1": [101, 102, 103]}]}}]}],
      "answer": []})";

class ArenaLabPlayNoteTest : public ArenaLabTest {
 protected:
  void OpenNote() {
    // With the current season 4 and three seasons to show, the season list runs from 2 to 4, which
    // the paging test checks.
    Open(Scenario(kNoMatch, kCancelled, "{}", kPlayNoteGame), {},
         [](G2C_ArenaLabDataGetAck& ack) { ack.season_data->max_show_season = 3; });
    h_.Tap(Path("Elements/StepReady/Deck/Btn_PlayNote"));
    ASSERT_TRUE(
        s_.Until([] { return POPUP_ArenaLabPlayNote::Current() != nullptr; }, "the play note"));
    // The popup exists before its data does, so a second wait covers the first request and its
    // answer.
    ASSERT_TRUE(
        s_.Until([&] { return Asks().size() >= 1 && !PvpScene::InputLocked(); }, "the first page"));
    s_.Frames(40);  // the bars' growth ends
  }
  // The requests received so far, oldest first. A test can read the n-th request by index and
  // compare the size to prove that nothing more was sent.
  std::vector<Json> Asks() const { return s_.Received("game", "C2G_ArenaLabPlayNoteDataGet"); }
  // Drags the list until its end and checks that the last row exists. The row number counts from
  // 0, so ten rows end at Row_9 and twelve at Row_11.
  void ScrollToTheEnd(const char* body, int last) {
    // The starting point is taken from Row_1 once and then reused. After the first scroll Row_1
    // has moved away or may show nothing, while the screen point still lies on the list.
    if (!dragFrom_) {
      engine::Vector2 at;
      ASSERT_TRUE(h_.ScreenPointOf(std::string(kNote) + body + "/Row_1", at));
      dragFrom_ = at;
    }
    // Ten drags of 600 are meant to be more than the list needs, so the count does not have to
    // follow the row height. The check below confirms that the end was reached.
    for (int i = 0; i < 10; ++i) h_.Drag(*dragFrom_, {dragFrom_->x, dragFrom_->y + 600}, 6);
    ASSERT_NE(h_.Find(std::string(kNote) + body + "/Row_" + std::to_string(last)), nullptr)
        << "scrolled to the last row";
  }
  // Empty until the first scroll of a test; every test gets its own fixture and so starts without
  // a point.
  std::optional<engine::Vector2> dragFrom_;
};

TEST_F(ArenaLabPlayNoteTest, RowsComePageByPageOncePerScrollUntilTheServerMarksTheEnd) {
  // The steps build on each other: each one reads the next entry of Asks(), so an extra or missing
  // request anywhere shifts the indexes that follow.
  OpenNote();
  ASSERT_EQ(Asks().size(), 1u);
  EXPECT_EQ(Asks()[0]["fields"]["get_season_info"], true);
  EXPECT_EQ(Asks()[0]["fields"]["season_idx"], 4);
  EXPECT_EQ(Asks()[0]["fields"]["round_idx"], 0);
  EXPECT_EQ(Asks()[0]["fields"]["category_type"], "EnterCard");
  POPUP_ArenaLabPlayNote* note = POPUP_ArenaLabPlayNote::Current();
  // Season 4 with three seasons shown gives 4 - 3 + 1 = 2 as the first one.
  EXPECT_EQ(note->m_Season->First(), 2) << "three seasons up to the current";
  EXPECT_EQ(note->m_Season->Last(), 4);
  EXPECT_EQ(note->m_Round->MaxRound(), 4) << "the season's rounds from its info";
  // Row_0 is the first card of the scripted page, with 100 - 1 = 99 entries.
  EXPECT_EQ(s_.Label(std::string(kNote) + "Body_EnterCard/Row_0/Count"),
            GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_Count", 99));
  EXPECT_EQ(h_.Find(std::string(kNote) + "Body_EnterCard/Row_0/BarKind")
                ->GetComponent<UISpriteMulti>()
                ->activeIndex(),
            1)
      << "the leading card";
  EXPECT_EQ(h_.Find(std::string(kNote) + "Body_EnterCard/Row_0/RankIcon")
                ->GetComponent<UISpriteMulti>()
                ->activeIndex(),
            0);
  // Time alone must not load the next page: thirty frames pass with the list standing at its top.
  s_.Frames(30);
  EXPECT_EQ(Asks().size(), 1u) << "showing a page asks for nothing";

  ScrollToTheEnd("Body_EnterCard", 9);
  ASSERT_TRUE(
      s_.Until([&] { return Asks().size() >= 2 && !PvpScene::InputLocked(); }, "the second page"));
  // The next page is asked for by the last row held, 10, and the season's information is left out
  // because the first answer already brought it.
  EXPECT_EQ(Asks()[1]["fields"]["last_row_num"], 10);
  EXPECT_EQ(Asks()[1]["fields"]["get_season_info"], false);
  s_.Frames(30);
  // Twelve rows are held now. The second answer had is_update_end set, so reaching the end once
  // more must not send a third request.
  ScrollToTheEnd("Body_EnterCard", 11);
  s_.Frames(30);
  EXPECT_EQ(Asks().size(), 2u) << "the server marked the last page: nothing more is asked";

  // A round, then another tab: the tab shows the whole season again.
  h_.Tap(std::string(kNote) + "Rounds/Grid/Round_2");
  ASSERT_TRUE(s_.Until([&] { return Asks().size() >= 3 && !PvpScene::InputLocked(); }, "round 2"));
  // The scripted answer repeats the round it was asked for, so the popup and the server agree on
  // round 2 before the tab is changed.
  EXPECT_EQ(Asks()[2]["fields"]["round_idx"], 2);
  EXPECT_EQ(note->CurrentRoundIDX(), 2);
  h_.Tap(std::string(kNote) + "Tabs/Tab_WinDeck");
  ASSERT_TRUE(
      s_.Until([&] { return Asks().size() >= 4 && !PvpScene::InputLocked(); }, "the win decks"));
  EXPECT_EQ(Asks()[3]["fields"]["category_type"], "WinDeck");
  // The new tab asks for round 0, the whole season, although round 2 was chosen a moment ago, and
  // the popup's own round goes back to 0 as well.
  EXPECT_EQ(Asks()[3]["fields"]["round_idx"], 0);
  EXPECT_EQ(note->CurrentRoundIDX(), 0);
  EXPECT_EQ(s_.Label(std::string(kNote) + "Body_WinDeck/Row_0/Nickname"), "Ash");
  // The scripted entry has a deck_1 and no second deck, so the layout for one deck is the visible
  // one.
  EXPECT_FLOAT_EQ(
      h_.Find(std::string(kNote) + "Body_WinDeck/Row_0/OneDeck")->GetComponent<UIWidget>()->alpha(),
      1.0f);
}

}  // namespace

namespace {

// Server answers shared by the tab tests. The ranking repeats the requested page number over the
// same two players, so page changes show in the page label and not in the rows. Mission 801
// belongs to the round and stands at 2 of 5; mission 802 is a daily one, completed and already
// taken.
const std::string kTabsGame = R"(,
    "C2G_ArenaLabGetUserRanking": {"answer": [{"message": "G2C_ArenaLabGetUserRankingAck", "fields": {
      "my_data": {"guild_name": "", "guild_emblem": "", "ranking": 12, "win_count": 3},
      "page_data": {"current_page": "$request.request_page", "user_list": [
        {"row_idx": 1, "ranking": 1, "user_nickname": "Ash", "guild_name": "Embers", "guild_emblem": "", "win_count": 7},
        {"row_idx": 2, "ranking": 2, "user_nickname": "Rook", "guild_name": "", "guild_emblem": "", "win_count": 6}]}}}]},
    "C2G_MissionGet": {"answer": [{"message": "G2C_MissionGetAck", "fields": {"server_time": "$server_time", "mission_list": [
      {"mission_base_type": "ArenaLab", "mission_idn": 801, "mission_value": 5, "cycle_type": "ArenaLabRound",
       "progress_value": 2, "is_completed": false, "is_taked": false, "reward_info": {"reward_type": "Gold", "reward_count": 100}},
      {"mission_base_type": "ArenaLab", "mission_idn": 802, "mission_value": 1, "cycle_type": "ArenaLabDaily",
       "progress_value": 1, "is_completed": true, "is_taked": true, "reward_info": {"reward_type": "Gold", "reward_count": 50}}]}}]})";

TEST_F(ArenaLabTest, TheRankingTabPagesWithinItsLimitsAndRefusesQuickRequests) {
  // Three pages in total give the "1/3" label and make page 2 a valid target for the next button.
  Open(Scenario(kNoMatch, kCancelled, "{}", kTabsGame), {},
       [](G2C_ArenaLabDataGetAck& ack) { ack.season_data->total_ranking_page = 3; });
  h_.Tap(Path("Elements/StepReady/BigTabs/Tabs/Tab_Ranking"));
  const auto asks = [&] { return s_.Received("game", "C2G_ArenaLabGetUserRanking"); };
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 1 && !PvpScene::InputLocked(); },
                       "the first ranking page"));
  EXPECT_EQ(asks()[0]["fields"]["request_page"], 1);
  // The cast brings the ranking body to the base type that CurrentScroll() returns, so two
  // pointers of the same type are compared.
  EXPECT_EQ(page_->CurrentScroll(),
            static_cast<UIPageArenaLabTabBodyScroll*>(page_->m_ScrollRanking2.get()))
      << "the small ranking body is shown";
  // The body opened from the Ready step uses the small layout, and its information strip has to
  // stand at the small position. The season picture's test covers the large one.
  EXPECT_FALSE(page_->m_ScrollRanking2->IsBig());
  EXPECT_EQ(page_->m_ScrollRanking2->m_Information->transform().localPosition(),
            page_->m_ScrollRanking2->m_InformationPosition.small);
  s_.Frames(2);
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/**/Ranking_0/Nickname")), "Ash");
  // The second player has no guild, so the label must be empty and not keep a text from another
  // row.
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/**/Ranking_1/GuildName")), "");
  EXPECT_EQ(h_.Find(Path("TabBodies/Ranking/**/Ranking_0/Background"))
                ->GetComponent<UISpriteMulti>()
                ->activeIndex(),
            1);
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/MyRanking/WinCount")), "3") << "the player's own row";
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/Information/Page")), "1/3");
  // Both taps are refused for different reasons. Going back from page 1 would ask for page 0, and
  // going forward comes too soon after the first request, which is the one that brings the toast.
  h_.Tap(Path("TabBodies/Ranking/Information/Btn_Prev"));
  h_.Tap(Path("TabBodies/Ranking/Information/Btn_Next"));
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("Common_RefreshTimeTooFast"))
      << "within 3 s of the last request";
  s_.Frames(10);
  EXPECT_EQ(asks().size(), 1u) << "page 0 does not exist; page 2 waits for the interval";
  s_.Frames(200);  // past the interval
  // The same tap as before now goes through, which shows that only the interval held it back.
  h_.Tap(Path("TabBodies/Ranking/Information/Btn_Next"));
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 2 && !PvpScene::InputLocked(); }, "page 2"));
  EXPECT_EQ(asks()[1]["fields"]["request_page"], 2);
  EXPECT_EQ(s_.Label(Path("TabBodies/Ranking/Information/Page")), "2/3");
  h_.Tap(Path("Elements/StepReady/BigTabs/Tabs/Tab_Ranking"));
  EXPECT_EQ(page_->CurrentScroll(), nullptr) << "a second touch closes the body";
}

TEST_F(ArenaLabTest, TheMissionTabShowsTheLabsMissionsAndDimsATakenOne) {
  Open(Scenario(kNoMatch, kCancelled, "{}", kTabsGame));
  // Waiting here fixes the count at one request before the tab is touched, so the check after the
  // tap can tell a second fetch from the first.
  ASSERT_TRUE(s_.Until(
      [&] { return s_.Received("game", "C2G_MissionGet").size() == 1 && !PvpScene::InputLocked(); },
      "the missions fetched as the page begins"));
  h_.Tap(Path("Elements/StepReady/BigTabs/Tabs/Tab_Mission"));
  s_.Frames(3);
  EXPECT_EQ(s_.Received("game", "C2G_MissionGet").size(), 1u)
      << "held missions are shown without a request";
  ASSERT_EQ(page_->m_ScrollMission->ShownCount(), 2u);
  EXPECT_TRUE(page_->m_ScrollMission->CheckMission);
  // Progress and target of mission 801, the first row.
  EXPECT_EQ(s_.Label(Path("TabBodies/Mission/**/Mission_0/ProgressText")), "2 / 5");
  EXPECT_EQ(h_.Find(Path("TabBodies/Mission/**/Mission_0/Tag"))
                ->GetComponent<UISpriteMulti>()
                ->activeIndex(),
            1)
      << "a round mission";
  // The taken mission stays in the list, covered by a block at 0.7, while its button switches to
  // picture 1.
  EXPECT_FLOAT_EQ(
      h_.Find(Path("TabBodies/Mission/**/Mission_1/Block"))->GetComponent<UISprite>()->alpha(),
      0.7f)
      << "taken";
  EXPECT_EQ(h_.Find(Path("TabBodies/Mission/**/Mission_1/Btn_Take"))
                ->GetComponent<UISpriteMulti>()
                ->activeIndex(),
            1);
  // The button's icon follows the completion: take for the completed one, go for the other.
  for (auto [row, icon] : {std::pair{0, 0}, std::pair{1, 1}}) {
    EXPECT_EQ(
        h_.Find(Path("TabBodies/Mission/**/Mission_" + std::to_string(row) + "/Btn_Take/Icon"))
            ->GetComponent<UISpriteMulti>()
            ->activeIndex(),
        icon)
        << row;
  }
}

TEST_F(ArenaLabTest, WhileASearchRunsItsOverlayTakesTheTouchesOfAnOpenTabBody) {
  Open(Scenario(kNoMatch, kCancelled, "{}", kTabsGame));
  ASSERT_TRUE(s_.Until(
      [&] { return s_.Received("game", "C2G_MissionGet").size() == 1 && !PvpScene::InputLocked(); },
      "the missions fetched as the page begins"));
  h_.Tap(Path("Elements/StepReady/BigTabs/Tabs/Tab_Mission"));
  s_.Frames(3);
  const std::string take = Path("TabBodies/Mission/**/Mission_0/Btn_Take");
  // The control for the later check: the same button takes a touch now, so a refusal during the
  // search cannot come from a wrong path or a hidden row.
  ASSERT_TRUE(h_.TryTap(take)) << "the open body's rows take touches";
  StartSearch();
  ASSERT_TRUE(page_->IsSearching());
  // The body must still be open here. If the search had closed it, the failed tap below would say
  // nothing about the overlay.
  ASSERT_NE(page_->CurrentScroll(), nullptr) << "the body is still open";
  s_.Frames(2);
  EXPECT_FALSE(h_.TryTap(take)) << "the overlay covers the body";
  // The cancel button is tried last, since a tap on it may end the search that the check before it
  // needs.
  EXPECT_TRUE(h_.TryTap(Path("Search/Frame/Btn_Cancel"))) << "its own button is on top";
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, TheSeasonPictureOpensATabBodyLargeOverItself) {
  LabRecords records;
  // A player who has not entered gets the Enter step, where the tabs belong to the season picture.
  records.entered = false;
  Open(Scenario(kNoMatch, kCancelled, "{}", kTabsGame), records);
  ASSERT_EQ(page_->CurrentStep(), Step::Enter);
  UIPageArenaLabElementBigPicture* picture = page_->m_StepEnter->m_BigPcitrue.get();
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->m_RankingDisable->alpha(), 0.0f) << "the season runs";
  h_.Tap(Path("Elements/StepEnter/BigPicture/Tabs/Tab_Ranking"));
  ASSERT_TRUE(s_.Until(
      [&] {
        return s_.Received("game", "C2G_ArenaLabGetUserRanking").size() == 1 &&
               !PvpScene::InputLocked();
      },
      "the ranking"));
  EXPECT_EQ(page_->CurrentScroll(),
            static_cast<UIPageArenaLabTabBodyScroll*>(page_->m_ScrollRanking2.get()));
  // The same ranking body as in the Ready step, now in its large layout, so the player's own row
  // has to move to the big position.
  EXPECT_TRUE(page_->m_ScrollRanking2->IsBig());
  EXPECT_EQ(page_->m_ScrollRanking2->m_MyRanking->transform().localPosition(),
            page_->m_ScrollRanking2->m_MyRankingPosition.big);
  // The cover follows the open tab: alpha 1 while a body lies over the picture and back to 0 after
  // the second tap closes it.
  EXPECT_FLOAT_EQ(picture->m_BlockPicture->alpha(), 1.0f)
      << "the picture is covered while a tab is open";
  h_.Tap(Path("Elements/StepEnter/BigPicture/Tabs/Tab_Ranking"));
  EXPECT_EQ(page_->CurrentScroll(), nullptr);
  EXPECT_FLOAT_EQ(picture->m_BlockPicture->alpha(), 0.0f);
}

}  // namespace

namespace {

// Round rewards for 1 to 7 wins and 9 wins (out of order), then the season's rank tiers.
std::string RoundRewardItems() {
  // Lists the rewards as JSON objects without the surrounding brackets. The order is mixed so that
  // the page has to sort, and 8 wins are left out. Sorted by most wins the table is 9, 7, 6, 5, 4,
  // 3, 2, 1, which puts the row for 7 wins at index 1. Its reward is 100 * 7 = 700 gold.
  std::string items;
  for (int wins : {3, 1, 9, 2, 7, 5, 4, 6}) {
    if (!items.empty()) items += ", ";
    items += R"({"rank_type": "Ranker", "rank_value": )" + std::to_string(wins) +
             R"(, "reward_data_list": [{"reward_type": "Gold", "reward_count": )" +
             std::to_string(100 * wins) + "}]}";
  }
  return items;
}

// The answers go by the order of the requests, not by their content: the first gets table 51 with
// the round rewards, the second table 52 with the season's. A further request would get idn 99
// without any data, so fetching a held table again would not pass unnoticed.
const std::string kRewardGame = R"(,
    "C2G_RankRewardGet": {"cases": [
      {"nth": 1, "answer": [{"message": "G2C_RankRewardGetAck", "fields": {"is_reset": false, "get_type": "ArenaLab",
        "rank_reward_idn": 51, "reward_data": {"kind_type": "ArenaLab", "rank_reward_idn": 51, "item_list": [)" +
                                RoundRewardItems() + R"(]}}}]},
      {"nth": 2, "answer": [{"message": "G2C_RankRewardGetAck", "fields": {"is_reset": false, "get_type": "ArenaLab",
        "rank_reward_idn": 52, "reward_data": {"kind_type": "ArenaLab", "rank_reward_idn": 52, "item_list": [
          {"rank_type": "Percentage", "rank_value": 10, "reward_data_list": [{"reward_type": "Gold", "reward_count": 10}]},
          {"rank_type": "Ranker", "rank_value": 3, "reward_data_list": [{"reward_type": "Gold", "reward_count": 300}]},
          {"rank_type": "Ranker", "rank_value": 1, "reward_data_list": [{"reward_type": "Gold", "reward_count": 900}]}]}}}]}],
      "answer": [{"message": "G2C_RankRewardGetAck", "fields": {"is_reset": false, "get_type": "ArenaLab", "rank_reward_idn": 99}}]})";

TEST_F(ArenaLabTest,
       TheSmallRoundRewardsScrollToAndHighlightTheWinsReachedAndEachKindIsFetchedOnce) {
  // Seven wins match a row of the table that is neither its first nor its last, so scrolling to it
  // is visible in the list's head index.
  Open(Scenario(kNoMatch, kCancelled, "{}", kRewardGame), {},
       [](G2C_ArenaLabDataGetAck& ack) { ack.play_round_data->win_count = 7; });
  const auto asks = [&] { return s_.Received("game", "C2G_RankRewardGet"); };
  h_.Tap(Path("Elements/StepReady/BigTabs/Tabs/Tab_Reward"));
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 1 && !PvpScene::InputLocked(); },
                       "the round rewards"));
  UIPageArenaLabTabBodyScrollReward* reward = page_->m_ScrollReward.get();
  ASSERT_EQ(page_->CurrentScroll(), static_cast<UIPageArenaLabTabBodyScroll*>(reward));
  EXPECT_EQ(asks()[0]["fields"]["get_type"], "ArenaLab");
  // A round's rewards are asked for by season and round; the season's further down by the season
  // alone.
  EXPECT_EQ(asks()[0]["fields"]["req_idn_list"], Json::parse("[4, 2]"))
      << "the play record's season and round";
  EXPECT_EQ(reward->RewardType(),
            UIPageArenaLabTabBodyScrollReward::eArenaLabBattleRewardType::RoundReward);
  EXPECT_EQ(reward->m_ScrollBar->foregroundWidget->height(), 350)
      << "the small layout's list height";
  s_.Frames(2);
  ASSERT_EQ(reward->Shown().size(), 8u);
  EXPECT_EQ(reward->Shown()[0].rank_value, 9) << "most wins first";
  EXPECT_EQ(reward->Shown()[7].rank_value, 1);
  EXPECT_TRUE(reward->Focus()) << "the small layout follows the run";
  // The target is a number of wins, not a row index. The row that holds 7 wins is at index 1,
  // directly after the one for 9.
  EXPECT_EQ(reward->FocusTarget(), 7);
  EXPECT_EQ(reward->m_List->HeadIDX(), 1) << "the 7-win row at the head";
  EXPECT_EQ(s_.Label(Path("TabBodies/Reward/**/Reward_1/RankText")),
            pvp_shell::Text("PAGE_ArenaLab_WinCount", 7));
  EXPECT_TRUE(h_.Find(Path("TabBodies/Reward/**/Reward_1/Highlight"))->activeSelf());
  // The row for 6 wins has been reached too, but only the row equal to the current wins is
  // highlighted.
  EXPECT_FALSE(h_.Find(Path("TabBodies/Reward/**/Reward_2/Highlight"))->activeSelf());
  EXPECT_EQ(s_.Label(Path("TabBodies/Message")), "");
  h_.Tap(Path("TabBodies/Reward/Tabs/Tab_Season"));
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 2 && !PvpScene::InputLocked(); },
                       "the season rewards"));
  EXPECT_EQ(asks()[1]["fields"]["req_idn_list"], Json::parse("[4]"));
  // The season table has no row that belongs to the run's wins, so following is switched off with
  // the tab and no row is highlighted.
  EXPECT_FALSE(reward->Focus());
  s_.Frames(2);
  ASSERT_EQ(reward->Shown().size(), 3u);
  // The table arrives as 10 percent, rank 3, rank 1 and must be shown as rank 1, rank 3, 10
  // percent.
  EXPECT_EQ(reward->Shown()[0].rank_value, 1) << "ranks before percentages, each by value";
  EXPECT_EQ(reward->Shown()[2].rank_type, eRankRewardRankType::Percentage);
  EXPECT_FALSE(h_.Find(Path("TabBodies/Reward/**/Reward_0/Highlight"))->activeSelf());
  h_.Tap(Path("TabBodies/Reward/Tabs/Tab_Round"));
  s_.Frames(3);
  EXPECT_EQ(asks().size(), 2u) << "held rewards are shown without a request";
  EXPECT_EQ(reward->Shown().size(), 8u);
  // The second request lists one table the client already holds, so the server could leave out
  // what has not changed.
  EXPECT_EQ(asks()[1]["fields"]["cached_rank_reward_idns"].size(), 1u)
      << "the round table was cached";
}

TEST_F(ArenaLabTest,
       AfterTheSeasonsEndTheRewardBodyOpensOnTheSeasonTabAndAnUnknownTableShowsNoData) {
  LabRecords records;
  records.entered = false;
  Open(
      Scenario(
          kNoMatch, kCancelled, "{}",
          R"(, "C2G_RankRewardGet": {"answer": [{"message": "G2C_RankRewardGetAck", "fields": {"is_reset": false,
                   "get_type": "ArenaLab", "rank_reward_idn": 99}}]})"),
      records, [](G2C_ArenaLabDataGetAck& ack) {
        // An end one hour ago and a next start in three days put the player between two seasons.
        // Both are relative to the current time, so the test does not depend on the day it runs.
        ack.season_data->finish_time = TolvTime::REAL_TIME().AddHours(-1);
        ack.season_data->next_season_start_time = TolvTime::REAL_TIME().AddDays(3);
      });
  ASSERT_EQ(page_->CurrentStep(), Step::Enter);
  h_.Tap(Path("Elements/StepEnter/BigPicture/Tabs/Tab_Reward"));
  const auto asks = [&] { return s_.Received("game", "C2G_RankRewardGet"); };
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 1 && !PvpScene::InputLocked(); },
                       "the season rewards"));
  UIPageArenaLabTabBodyScrollReward* reward = page_->m_ScrollReward.get();
  EXPECT_TRUE(reward->IsBig());
  EXPECT_EQ(reward->m_ScrollBar->foregroundWidget->height(), 444)
      << "the large layout's list height";
  // With the season over there is no round to reward, so the body chooses the season tab itself
  // and its first request already names the season alone.
  EXPECT_EQ(reward->RewardType(),
            UIPageArenaLabTabBodyScrollReward::eArenaLabBattleRewardType::SeasonReward);
  EXPECT_EQ(asks()[0]["fields"]["req_idn_list"], Json::parse("[4]"));
  EXPECT_FLOAT_EQ(reward->m_RoundRewardDisable->alpha(), 1.0f);
  // The answer gives an idn but no reward data, which must end in the message and not in an empty
  // list without a word.
  EXPECT_EQ(s_.Label(Path("TabBodies/Message")),
            GlobalData::GetLocalizeText("PAGE_ArenaLab_NoData"));
  // The tap must not land at all. The type and the number of requests are checked again after a
  // few frames, in case the change came late.
  EXPECT_FALSE(h_.TryTap(Path("TabBodies/Reward/Tabs/Tab_Round")));
  s_.Frames(3);
  EXPECT_EQ(reward->RewardType(),
            UIPageArenaLabTabBodyScrollReward::eArenaLabBattleRewardType::SeasonReward)
      << "the round tab cannot be chosen";
  EXPECT_EQ(asks().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, ATapOnALinkInTheThemeTextOpensItsTooltip) {
  LabRecords records;
  records.entered = false;
  Open(
      Scenario(kNoMatch, kCancelled, "{}"), records,
      [](G2C_ArenaLabDataGetAck& ack) {
        // The skill whose description the next function replaces by one with a link in it.
        ack.season_data->theme_skill_list = std::vector<int32_t>{1001};
      },
      [] {
        // This function runs before the page builds its text, so the link is in the label from the
        // start. An assert in here leaves only this function, not the test.
        TooltipManager::Instance()->Init();  // as the game's start does
        const SkillInfo* theme = SkillInfoManager::Instance().GetInfoByIntKey(1001);
        ASSERT_NE(theme, nullptr);
        // The four texts make up the whole path of the link: the skill's description with the tag
        // Stun, the tooltip text found under that tag, a colour code that passes its argument
        // through unchanged, and the frame that puts name and description together.
        card_testing::AddTexts(
            {{theme->DescriptionKey, "[url=skilltag@Stun]Stuns the struck enemy[/url]"},
             {"TBL_Skill_TagDesc_Stun", "Cannot act"},
             {"COLORCODE_SkillDescColor", "{0}"},
             {"PAGE_ArenaLab_EnterThemeDescriptionPrefix", "Theme: {0}. {1}"}});
        // The skill may hold a description built from the earlier text, so it is reset after the
        // new texts are in place.
        theme->ResetDescription();
      });
  UILabel& text = *page_->m_StepEnter->m_EnterInformation->m_DescriptionText;
  // Makes sure that the markup reached the label. Otherwise a missing tooltip could mean that
  // there was no link to touch.
  ASSERT_NE(text.text().find("[url=skilltag@Stun]"), std::string::npos) << text.text();
  ASSERT_TRUE(card_testing::TapLink(h_, text));
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "the link's tooltip";
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"Cannot act"});
}

}  // namespace

namespace {

// Season 4: a two-deck point-card season with a theme; season 3: a duplicate-card season whose
// offer holds cards of grades 3, 2, 4 and 3, and whose theme skill is unknown.
const std::string kRuleGame = R"(,
    "C2G_ArenaLabPlayNoteDataGet": {"cases": [
      {"when": {"season_idx": 4}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 4, "round_idx": 0, "category_type": "EnterCard", "is_update_end": true,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "season_info": {"begin_time": "2026-11-01T00:00:00", "end_time": "2027-02-01T00:00:00", "max_round": 2,
          "theme_skill_list": [1001],
          "point_card": {"max_point": 10, "deck_type": "Dual", "data_list": [
            {"card_type": "CardGrade", "value": 4, "point": 5}, {"card_type": "CardGrade", "value": 3, "point": 3}]}},
        "enter_card_list": []}}]},
      {"when": {"season_idx": 3}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 3, "round_idx": 0, "category_type": "EnterCard", "is_update_end": true,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "season_info": {"begin_time": "2026-08-01T00:00:00", "end_time": "2026-11-01T00:00:00", "max_round": 3,
          "theme_skill_list": [999999],
          "offer_card": {"static_list": [{"_type": "CardIDN", "level": 5, "enchant": 0, "enchantplus": 0,
                                          "values": [101, 104, 210, 102]}], "managed_list": []}},
        "enter_card_list": []}}]}],
      "answer": []})";

// The expected markup of a grade: its colour in brackets, the localized name, then "[-]" to end
// the colour.
std::string Grade(int grade) {
  return "[" + UIColor::GetCardGradeColorText(grade) + "]" +
         GlobalData::GetLocalizeText("COMMON_CardGrade_" + std::to_string(grade)) + "[-]";
}

// The expected form of a rule's tooltip: the title in its own colour, then the detail on a new
// line after " - ". The colour ends before the line break, so the detail keeps the normal one.
std::string Titled(const std::string& title, const std::string& detail) {
  return "[E1CF87FF]" + title + "[-]\n - " + detail;
}

// Season 1 comes without its information; every other season with four rounds and three
// entered cards.
const std::string kTenSeasonsGame = R"(,
    "C2G_ArenaLabPlayNoteDataGet": {"cases": [
      {"when": {"season_idx": 1}, "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": 1, "round_idx": 0, "category_type": "$request.category_type", "is_update_end": true,
        "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00"}}]}],
      "answer": [{"message": "G2C_ArenaLabPlayNoteDataGetAck", "fields": {
        "season_idx": "$request.season_idx", "round_idx": "$request.round_idx", "category_type": "$request.category_type",
        "is_update_end": true, "next_update_time": "2099-01-01T00:00:00", "last_updated_time": "2026-12-01T00:00:00",
        "season_info": {"begin_time": "2026-11-01T00:00:00", "end_time": "2027-02-01T00:00:00", "max_round": 4},
        "enter_card_list": [{"rank": 1, "row_num": 1, "card_idn": 101, "enter_count": 40},
                            {"rank": 2, "row_num": 2, "card_idn": 102, "enter_count": 20},
                            {"rank": 3, "row_num": 3, "card_idn": 103, "enter_count": 10}]}}]})";

// Opens the play note in a tenth season, so the season list is longer than the seven rows it can
// show at once.
class ArenaLabTenSeasonsTest : public ArenaLabTest {
 protected:
  void OpenNote() {
    Open(Scenario(kNoMatch, kCancelled, "{}", kTenSeasonsGame), {},
         [](G2C_ArenaLabDataGetAck& ack) {
           // The season number stands in three records, and all three are changed together so that
           // the player still counts as taking part in the running season.
           ack.season_data->season_idx = 10;
           // With 0 the list is not cut short: it starts at season 1, as the list test checks.
           ack.season_data->max_show_season = 0;
           ack.play_data->season_idx = 10;
           ack.play_round_data->season_idx = 10;
         });
    h_.Tap(Path("Elements/StepReady/Deck/Btn_PlayNote"));
    ASSERT_TRUE(
        s_.Until([&] { return Asks().size() == 1 && !PvpScene::InputLocked(); }, "the first page"));
    // Only two frames, unlike the longer wait in the paging fixture, because the bar test has to
    // see the growth while it is still going on.
    s_.Frames(2);
  }
  std::vector<Json> Asks() const { return s_.Received("game", "C2G_ArenaLabPlayNoteDataGet"); }
};

TEST_F(ArenaLabTenSeasonsTest, TheBarsGrowOnTheFirstShowingOnly) {
  OpenNote();
  // Looks the bar up at each call, since changing tabs may give the rows new objects.
  const auto bar = [&](int row) {
    return h_
        .Find<UIProgressBar>(std::string(kNote) + "Body_EnterCard/Row_" + std::to_string(row) +
                             "/Bar")
        ->value();
  };
  // Read shortly after the page came in. The leading card's bar ends at 1, so a value below 0.9
  // means it is still growing.
  EXPECT_LT(bar(0), 0.9f) << "the first showing grows from 0";
  s_.Frames(40);
  EXPECT_FLOAT_EQ(bar(0), 1.0f);
  h_.Tap(std::string(kNote) + "Tabs/Tab_WinDeck");
  ASSERT_TRUE(s_.Until([&] { return Asks().size() == 2 && !PvpScene::InputLocked(); }, "decks"));
  h_.Tap(std::string(kNote) + "Tabs/Tab_EnterCard");
  // Returning to the first tab sends no third request, so the rows are filled at once and the bars
  // can be read without waiting.
  EXPECT_EQ(Asks().size(), 2u) << "the cards come from the cache";
  EXPECT_FLOAT_EQ(bar(0), 1.0f) << "shown again at once";
  // Each bar is the card's entries divided by the leading card's: 20 / 40 = 0.5 and 10 / 40 =
  // 0.25.
  EXPECT_FLOAT_EQ(bar(1), 0.5f);
  EXPECT_FLOAT_EQ(bar(2), 0.25f);
}

// Seasons 1 to 10: the open list shows seven rows from the shown season's end, scrolls to the
// first ones, and a season without its information has only the whole-season round.
TEST_F(ArenaLabTenSeasonsTest, TheSeasonListShowsSevenRowsAndScrolls) {
  OpenNote();
  POPUP_ArenaLabPlayNote* note = POPUP_ArenaLabPlayNote::Current();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->m_Season->First(), 1);
  EXPECT_EQ(note->m_Season->Last(), 10);
  EXPECT_EQ(note->m_Round->MaxRound(), 4);
  h_.Tap(std::string(kNote) + "Season/Header");
  s_.Frames(2);
  // The background is sized for seven rows although ten seasons exist; the others are reached by
  // scrolling.
  EXPECT_EQ(note->m_Season->m_ListBackground->height(),
            UIPopupArenaLabPlayNoteSeasonButton::DEFAULT_SIZE +
                7 * UIPopupArenaLabPlayNoteSeasonButton::kRowHeight);
  const std::string grid = std::string(kNote) + "Season/List/Scroll/Grid/";
  engine::Vector2 from;
  // The drag starts on season 5, which is visible with the list at its end, where seasons 4 to 10
  // are shown. The point is taken once, because the entry moves with the list.
  ASSERT_TRUE(h_.ScreenPointOf(grid + "Season_5", from));
  const UIPanel* clip = h_.Find<UIPanel>(std::string(kNote) + "Season/List/Scroll");
  ASSERT_NE(clip, nullptr);
  // An entry counts as visible when it exists and its position lies inside the scroll area's
  // panel. Being active is not enough, as entries outside the panel are clipped.
  const auto visible = [&](int season) {
    const engine::GameObject* entry = h_.Find(grid + "Season_" + std::to_string(season));
    return entry != nullptr && clip->IsVisible(entry->transform().position());
  };
  for (int season = 1; season <= 10; ++season)
    EXPECT_EQ(visible(season), season >= 4) << "seven rows up to the shown season " << season;
  // The opposite direction from the play note's row drags, since this list opens at its end and
  // has to go back to the first seasons.
  for (int i = 0; i < 4; ++i) h_.Drag(from, {from.x, from.y - 400}, 6);
  s_.Frames(20);
  // The drags begin on an entry, so the list would have closed if one of them had been taken for a
  // tap.
  ASSERT_TRUE(note->m_Season->IsOpen()) << "a drag only scrolls";
  for (int season = 1; season <= 10; ++season)
    EXPECT_EQ(visible(season), season <= 7) << "scrolled to the first season " << season;
  // Season 1 can be touched only after the scroll has brought it into the panel.
  h_.Tap(grid + "Season_1");
  EXPECT_FALSE(note->m_Season->IsOpen());
  ASSERT_TRUE(s_.Until([&] { return Asks().size() == 2 && !PvpScene::InputLocked(); }, "season 1"));
  EXPECT_EQ(Asks()[1]["fields"]["season_idx"], 1);
  EXPECT_EQ(note->CurrentSeasonIDX(), 1);
  // The answer for season 1 has no season_info, so neither rounds nor a period are known. The four
  // rounds of the season shown before must not remain.
  EXPECT_EQ(note->m_Round->MaxRound(), 0) << "no rounds beyond the whole season";
  EXPECT_EQ(s_.Label(std::string(kNote) + "Season/Header/Text"),
            GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_Season", 1))
      << "no period line";
}

TEST_F(ArenaLabTest, ThePlayNotesRuleIconsFollowTheSeasonAndTellTheirRules) {
  Open(Scenario(kNoMatch, kCancelled, "{}", kRuleGame));
  // The tooltips are read from the manager's first layer, so it has to be set up before the first
  // icon is tapped.
  TooltipManager::Instance()->Init();
  h_.Tap(Path("Elements/StepReady/Deck/Btn_PlayNote"));
  const auto asks = [&] { return s_.Received("game", "C2G_ArenaLabPlayNoteDataGet"); };
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 1 && !PvpScene::InputLocked(); }, "season 4"));
  s_.Frames(3);
  const std::string rules = std::string(kNote) + "Rules/";
  const auto shown = [&](const char* icon) { return h_.Find(rules + icon)->activeSelf(); };
  // Closes the tooltip left from the icon before, so its text cannot be read as this one's. If no
  // tooltip opens, or it holds no text, the result is empty and the comparison fails with a
  // readable message.
  const auto tooltip = [&](const char* icon) -> std::string {
    TooltipManager::Instance()->Close();
    s_.Frames(2);
    h_.Tap(rules + icon);
    s_.Frames(2);
    auto* text = dynamic_cast<TooltipDynamicTextProperty*>(
        TooltipManager::Instance()->FirstLayer()->CurrentProperty());
    return text != nullptr && !text->mTexts.empty() ? text->mTexts.front() : "";
  };
  // Season 4 is a two-deck season with points and theme skill 1001, so the single-deck and
  // duplicate icons stay hidden.
  EXPECT_FALSE(shown("1_SingleDeck"));
  EXPECT_TRUE(shown("2_DualDeck"));
  EXPECT_FALSE(shown("3_DupCard"));
  EXPECT_TRUE(shown("4_PointCard"));
  EXPECT_TRUE(shown("5_Theme"));
  EXPECT_EQ(tooltip("2_DualDeck"),
            "[E1CF87FF]" +
                GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_HelpTooltipDualDeck") + "[-]");
  // The detail gives the limit of 10 and then each grade with its points, in the order of the
  // season's data: grade 4 for 5 and grade 3 for 3.
  EXPECT_EQ(tooltip("4_PointCard"),
            Titled(GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_PointCard"),
                   GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_OfferPoint", 10,
                                               Grade(4) + ":5," + Grade(3) + ":3")));
  const SkillInfo* theme = SkillInfoManager::Instance().GetInfoByIntKey(1001);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(tooltip("5_Theme"), Titled(GlobalData::GetLocalizeText(theme->NameKey),
                                       theme->GetDescription(true, nullptr)));

  // The open tooltip is closed first, so that it cannot be in the way of the taps on the season
  // list.
  TooltipManager::Instance()->Close();
  s_.Frames(2);
  h_.Tap(std::string(kNote) + "Season/Header");
  h_.Tap(std::string(kNote) + "Season/List/Scroll/Grid/Season_3");
  ASSERT_TRUE(s_.Until([&] { return asks().size() == 2 && !PvpScene::InputLocked(); }, "season 3"));
  s_.Frames(3);
  // Season 3 names no point-card data and no dual deck, so the icons change over to the single
  // deck and the duplicate rule.
  EXPECT_TRUE(shown("1_SingleDeck"));
  EXPECT_FALSE(shown("2_DualDeck"));
  EXPECT_TRUE(shown("3_DupCard"));
  EXPECT_FALSE(shown("4_PointCard"));
  EXPECT_FALSE(shown("5_Theme")) << "an unknown theme skill";
  // Cards 101, 104, 210 and 102 have the grades 3, 2, 4 and 3. The repeated 3 is listed once, and
  // the order becomes 4, 3, 2.
  EXPECT_EQ(tooltip("3_DupCard"),
            Titled(GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_DupCard"),
                   GlobalData::GetLocalizeText("POPUP_ArenaLabPlayNote_OfferCard",
                                               Grade(4) + "," + Grade(3) + "," + Grade(2))))
      << "each offered grade once, highest first";
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, ADualDeckSwipesBetweenItsGroupsWhichTheTabsAndTheChangeButtonTurnToo) {
  LabRecords records;
  records.dual = true;
  // One group number per card: 101 and 102 go to group 1 and 103 to group 2.
  records.groups = {1, 1, 2};
  Open(Scenario(kNoMatch, kCancelled, "{}"), records);
  UIPageArenaLabElementDeck& deck = *page_->m_StepReady->m_Deck;
  ASSERT_EQ(deck.CurrentDeckScroll(), deck.m_DeckScrollSmall.get())
      << "two decks use the small list";
  EXPECT_FALSE(deck.m_DeckScrollLarge->gameObject().activeSelf());
  EXPECT_TRUE(deck.m_TabButtonRoot->activeSelf());
  // GetCard takes a slot counted from 0 and a group counted from 1. Card 103 is the third card of
  // the deck and keeps slot 2 in its group instead of moving to the front.
  ASSERT_NE(deck.GetCard(0, 1), nullptr);
  ASSERT_NE(deck.GetCard(2, 2), nullptr);
  EXPECT_EQ(deck.GetCard(0, 1)->CardUI()->CardIDN(), 101);
  EXPECT_EQ(deck.GetCard(2, 2)->CardUI()->CardIDN(), 103) << "the third slot of the second row";
  EXPECT_TRUE(deck.m_DeckGroupButton_1->IsSelected());

  h_.Tap(Path("Elements/StepReady/Deck/GroupTabs/Tab_Group2"));
  EXPECT_EQ(page_->CurrentDeckGroupIDX(), 2);
  // The page's group changes at once, but the list needs time to move, so the head row is waited
  // for separately. The list counts rows from 0, so group 2 is row 1.
  ASSERT_TRUE(
      s_.Until([&] { return deck.CurrentDeckScroll()->HeadIDX() == 1; }, "the second row centred"));
  h_.Tap(Path("Elements/StepReady/Deck/Btn_DeckChange"));
  EXPECT_EQ(page_->CurrentDeckGroupIDX(), 1) << "after the last group, the first";
  EXPECT_TRUE(deck.m_DeckGroupButton_1->IsSelected()) << "the tab follows without calling back";
  ASSERT_TRUE(
      s_.Until([&] { return deck.CurrentDeckScroll()->HeadIDX() == 0; }, "the first row centred"));
  // Lets the list come to rest, so that the screen points taken next still fit when the drag
  // begins.
  s_.Frames(30);
  // Between the cards and their sockets lies the row's own ground.
  engine::Vector2 card;
  engine::Vector2 socket;
  ASSERT_TRUE(h_.ScreenPointOf(Path("Elements/StepReady/Deck/**/Group1/Slot2/Card"), card));
  ASSERT_TRUE(h_.ScreenPointOf(Path("Elements/StepReady/Deck/**/Group1/Slot2/Armor"), socket));
  // A point 30 percent of the way from the socket to the card. A drag starting on either of them
  // could be taken by that element and not by the row.
  const engine::Vector2 ground = socket + (card - socket) * 0.3f;
  // A swipe of 200 to the left moves on to the next group. The tab must follow it just as the list
  // followed the tab.
  h_.Drag(ground, ground + engine::Vector2(-200.0f, 0.0f), 6);
  ASSERT_TRUE(
      s_.Until([&] { return page_->CurrentDeckGroupIDX() == 2; }, "the swipe to the second group"));
  EXPECT_TRUE(deck.m_DeckGroupButton_2->IsSelected());
}

TEST_F(ArenaLabTest, ASingleDeckShowsOneLargeRowOverTheBackgroundDecodedFromItsAsset) {
  Open(Scenario(kNoMatch, kCancelled, "{}"));
  UIPageArenaLabElementDeck& deck = *page_->m_StepReady->m_Deck;
  EXPECT_EQ(deck.CurrentDeckScroll(), deck.m_DeckScrollLarge.get());
  EXPECT_FALSE(deck.m_DeckScrollSmall->gameObject().activeSelf());
  EXPECT_FALSE(deck.m_TabButtonRoot->activeSelf());
  EXPECT_FALSE(deck.m_DeckChangeBtn->activeSelf());
  EXPECT_EQ(deck.GetCard(0, 2), nullptr) << "no second row";
  // A small picture of 4 by 2 is encoded as PNG and put into a text asset, so its width of 4 later
  // proves that the deck decoded this asset and not some other picture.
  engine::Texture2D source(4, 2, engine::TextureFormat::ARGB32, false);
  const std::vector<uint8_t> png = source.EncodeToPNG();
  engine::TextAsset asset("ArenaLabDeckBackground", std::string(png.begin(), png.end()));
  // The deck is taken down before the asset is exchanged, because the background is read while the
  // deck is set up again.
  deck.UnInit();
  deck.m_AssetBackGround = &asset;
  deck.Init(*page_, true, false);
  s_.Frames(2);
  const engine::Texture* left =
      deck.m_BackGroundLeft->gameObject().GetComponent<UITexture>()->mainTexture();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->width(), 4);
  // The same texture object is expected on both sides, so the asset is decoded once and shared.
  EXPECT_EQ(deck.m_BackGroundRight->gameObject().GetComponent<UITexture>()->mainTexture(), left)
      << "one picture for both halves";
  EXPECT_EQ(deck.GetCard(0)->CardUI()->CardIDN(), 101) << "the row is set up again";
  // The asset is a local object of this test. The deck is taken down and its pointer cleared
  // before the asset goes out of scope, then the deck is set up again so that the page is left in
  // working order.
  deck.UnInit();
  deck.m_AssetBackGround = nullptr;
  deck.Init(*page_, true, false);
}

}  // namespace

namespace {

TEST_F(ArenaLabTest, ATapOnALinkInTheDuplicatePenaltyOpensItsTooltip) {
  Open(
      Scenario(kNoMatch, kCancelled, "{}"), {},
      [](G2C_ArenaLabDataGetAck& ack) {
        // Sets up the one combination that shows a penalty text: the duplicate mode alone,
        // penalty_once on, and an entry for two copies that names an existing skill.
        ack.season_data->mode_pointcard_data.reset();
        CS_ArenaLabModeData_DupCard dup;
        dup.max_duplicate = 3;
        dup.penalty_once = true;
        CS_ArenaLabMode_DupCard_Data entry;
        entry.card_count = 2;
        entry.penalty_skill_idn = 1001;
        dup.data_list.push_back(entry);
        ack.season_data->mode_dupcard_data = dup;
        // Two copies of card 101 in group 1 at positions 1 and 2, which reaches the entry for a
        // count of 2.
        std::vector<CS_ArenaLabPlayCardData> cards(2);
        for (uint8_t i = 0; i < 2; ++i) {
          cards[i].card_idn = 101;
          cards[i].deck_group_idx = 1;
          cards[i].deck_idx = i + 1;
        }
        ack.play_data->card_list = cards;
      },
      [] {
        TooltipManager::Instance()->Init();
        const SkillInfo* penalty = SkillInfoManager::Instance().GetInfoByIntKey(1001);
        ASSERT_NE(penalty, nullptr);
        // The same link as in the theme test, but without the theme's prefix text, because this
        // panel shows the skill's description alone.
        card_testing::AddTexts(
            {{penalty->DescriptionKey, "[url=skilltag@Stun]Stuns the struck enemy[/url]"},
             {"TBL_Skill_TagDesc_Stun", "Cannot act"},
             {"COLORCODE_SkillDescColor", "{0}"}});
        penalty->ResetDescription();
      });
  UILabel& text = *page_->m_StepReady->m_DupCard->m_DupCardDescription;
  ASSERT_NE(text.text().find("[url=skilltag@Stun]"), std::string::npos) << text.text();
  ASSERT_TRUE(card_testing::TapLink(h_, text));
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "the link's tooltip";
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"Cannot act"});
}

}  // namespace

namespace {

// With daily windows the countdowns are the opening window's, then the round's; the buttons walk
// them round from either end.
TEST_F(ArenaLabTest, ThePreviousAndNextButtonsWalkTheCountdownsRound) {
  Open(Scenario(kNoMatch, kCancelled, "{}"), {}, [](G2C_ArenaLabDataGetAck& ack) {
    CS_ArenaLabOpenTimeData window;
    // The window opens two hours from now, so a countdown to it is still running when the page
    // builds its list. Fixed times of day would make this depend on when the test runs.
    window.begin_time = TolvTime::REAL_TIME().AddHours(2);
    window.end_time = TolvTime::REAL_TIME().AddHours(3);
    ack.round_data->daily_open_time_list = std::vector<CS_ArenaLabOpenTimeData>{window};
  });
  using Type = PAGE_ArenaLab::eTimeCheckType;
  UIPageArenaLabStep& step = *page_->CurrentProcessStep();
  // The order is asserted first, because the taps below are judged by their place in this list of
  // two.
  ASSERT_EQ(step.ShowTimeInfoList(), (std::vector<Type>{Type::RoundOpen, Type::Round}));
  EXPECT_EQ(step.CurrentShowTimeInfo(), Type::RoundOpen);
  h_.Tap(Path("Elements/StepReady/RoundTime/Btn_Next"));
  EXPECT_EQ(step.CurrentShowTimeInfo(), Type::Round);
  h_.Tap(Path("Elements/StepReady/RoundTime/Btn_Next"));
  EXPECT_EQ(step.CurrentShowTimeInfo(), Type::RoundOpen) << "after the last, the first";
  // The step now stands on the first entry again, so going back from here has to wrap to the last
  // one.
  h_.Tap(Path("Elements/StepReady/RoundTime/Btn_Prev"));
  EXPECT_EQ(step.CurrentShowTimeInfo(), Type::Round) << "before the first, the last";
}

}  // namespace
