/*
 * Opens the soul tower result and defeat panels through their real popups in a test results scene
 * and checks what the player would see and what the opener gets back. OpenTower1 and OpenTower2
 * fill a property record, wait for the popup and hand back its panel; a test then runs frames
 * until a panel flag such as BackKeyPossible or RewardsShown turns true before it taps or reads.
 * The tower 2 unlock flag, the buffs and the return marker live in singletons shared by the whole
 * process, so the fixture resets the first two, and tests that read the marker set it to "unset"
 * beforehand.
 */
#include "screens/results/UI_BattleResult_SoulTower.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/KeyCode.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/DateTime.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/home/POPUP_UnlockContents.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"

namespace {

using results_testing::Contains;
using results_testing::Count;
using results_testing::Reward;

class SoulTowerPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // Short texts tell the tests which key was used. The failure help key ends in the floor
    // number, so only floor 12 finds the text here, and {0} takes the floor.
    LoadStringTable({{"POPUP_BattleResult_SoulTower2_RepeatRewardMessage", "Repeat rewards"},
                     {"TBL_SoulTower2_FailedDescription_12", "Beware the twelfth floor"},
                     {"POPUP_BattleDefeat_SoulTower2_Floor", "Floor {0}"}});
    PlayerSoulTowerData::Instance().TempTower2Unlokced = false;
  }
  void TearDown() override {
    PlayerSoulTowerData::Instance().TempTower2Unlokced = false;
    PlayerGameBuffData::Instance().ClearFromLogout();
  }

  // Opens the tower 1 result for floor 7 and returns its panel, or null when another popup or
  // panel came up, so callers assert on it before use. Button ids collect in answers_, which is
  // not emptied here; a test that opens several panels and compares the answers must clear it
  // itself.
  UI_BattleResult_SoulTower* OpenTower1(std::vector<CS_RewardData> rewards = {},
                                        float seconds = 0) {
    auto record = std::make_unique<Popup_SoulTowerProperty>();
    record->m_ClearFloor = 7;
    record->m_TimeSeconds = seconds;
    record->m_RewardList = std::move(rewards);
    record->m_Callback = [this](int button, const ValueArray&) { answers_.push_back(button); };
    POPUP_BattleResult::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    return popup != nullptr ? dynamic_cast<UI_BattleResult_SoulTower*>(popup->CurrentUI())
                            : nullptr;
  }
  // Opens the tower 2 result for floor 12. With rewards set, the record holds gold and one game
  // item, so two reward entries are expected; without it the reward list stays empty, which is the
  // hidden-row case.
  UI_BattleResult_SoulTower2* OpenTower2(int stars, bool sweep, bool firstClear,
                                         KVL::DateTime firstClearTime = {}, bool rewards = true) {
    CS_SoulTower2_FloorData floor;
    floor.floor = 12;
    floor.clear_star = static_cast<std::uint8_t>(stars);
    floor.first_clear_time = firstClearTime;
    auto record = std::make_unique<Popup_SoulTower2Property>(firstClear, floor);
    record->m_IsSweep = sweep;
    if (rewards) {
      record->m_RewardList = {Reward(eREWARD_TYPE::Gold, 0, 100),
                              Reward(eREWARD_TYPE::GameItem, 4, 1)};
    }
    record->m_Callback = [this](int button, const ValueArray&) { answers_.push_back(button); };
    POPUP_BattleResult::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    return popup != nullptr ? dynamic_cast<UI_BattleResult_SoulTower2*>(popup->CurrentUI())
                            : nullptr;
  }

  // The scene is constructed from the harness, so h_ must stay declared before s_: members are
  // built in declaration order and destroyed in reverse.
  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  std::vector<int> answers_;
};

// The "unset" marker separates a marker left alone from one that was emptied: OK and the back key
// must leave it as it is, while Main lobby must write the empty string.
TEST_F(SoulTowerPanelTest, TheButtonsAnswerTheOpenerWithTheirIdsAndOnlyMainLobbyEmptiesTheMarker) {
  struct Case {
    const char* button;  // null: the back key
    bool ready;
    int answer;  // -1: no answer, the popup stays
    const char* marker;
  };
  const Case cases[] = {
      {"Btn_OK", true, 1, "unset"},
      {"Btn_MainLobby", true, 2, ""},
      {nullptr, true, 1, "unset"},
      {nullptr, false, -1, "unset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button != nullptr ? c.button : "back key") +
                 (c.ready ? "" : " early"));
    s_.calls.clear();
    answers_.clear();
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    UI_BattleResult_SoulTower* panel = OpenTower1({Reward(eREWARD_TYPE::Gold, 0, 100)});
    ASSERT_NE(panel, nullptr);
    if (c.ready) {
      ASSERT_TRUE(
          h_.RunUntil([&] { return panel->BackKeyPossible(); }, 300, "the buttons faded in"));
    } else {
      // Three frames leave the panel open with its buttons still fading in, so Escape has to be
      // ignored: no answer arrives and the popup stays.
      h_.Frames(3);
    }
    if (c.button != nullptr) {
      s_.TapThrough(std::string("**/Board/UIRoot/UI_BattleResult_SoulTower/Buttons/") + c.button);
    } else {
      h_.Key(engine::KeyCode::Escape);
    }
    h_.Frames(30);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, c.marker);
    if (c.answer >= 0) {
      EXPECT_EQ(answers_, std::vector<int>{c.answer});
      EXPECT_EQ(s_.CurrentPopup(), nullptr);
    } else {
      EXPECT_TRUE(answers_.empty());
      EXPECT_NE(s_.CurrentPopup(), nullptr);
    }
    // The early back key case leaves its popup open, so it is closed here before the next case
    // opens another.
    s_.CloseAll();
  }
}

// Follows the whole chain: the tower 2 popup opens first, closing it brings the pending unlock
// popup, and closing that one ends the result itself. The back key stays off throughout, and no
// button is tapped.
TEST_F(SoulTowerPanelTest, TheTower2PopupComesBeforeThePendingUnlockPopupAndIsShownOnce) {
  PlayerSoulTowerData::Instance().TempTower2Unlokced = true;
  s_.dialogue->unlockPopup = true;
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
  UI_BattleResult_SoulTower* panel = OpenTower1();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(h_.RunUntil([&] { return s_.Current<POPUP_UnlockContents>() != nullptr; }, 300,
                          "the tower 2 popup"));
  // The flag is already used up while the popup is still on screen, so a later result would not
  // announce tower 2 again.
  EXPECT_FALSE(PlayerSoulTowerData::Instance().TempTower2Unlokced);
  EXPECT_FALSE(Contains(s_.calls, "dialogue.UnlockPopup"));
  EXPECT_FALSE(panel->BackKeyPossible());
  s_.CurrentPopup()->Close();
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(s_.calls, "dialogue.UnlockPopup"); }, 60,
                          "the pending popup"));
  EXPECT_FALSE(panel->BackKeyPossible());
  ASSERT_TRUE(s_.dialogue->unlockClosed);
  // Running the stored callback stands for the player closing the pending popup. The result then
  // closes by itself and leaves an empty marker, as Main lobby does.
  s_.dialogue->unlockClosed(0, {});
  EXPECT_TRUE(s_.RunUntilClosed());
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "");
  EXPECT_EQ(Count(s_.calls, "dialogue.UnlockPopup"), 1);
}

// With nothing pending, the panel must end in its normal state with a working back key, both after
// the tower 2 popup has been closed and when that popup never appears.
TEST_F(SoulTowerPanelTest, WithoutAPendingPopupTheBackKeyComesWithTheButtons) {
  for (bool tower2 : {true, false}) {
    SCOPED_TRACE(tower2);
    PlayerSoulTowerData::Instance().TempTower2Unlokced = tower2;
    s_.dialogue->unlockPopup = false;
    UI_BattleResult_SoulTower* panel = OpenTower1();
    ASSERT_NE(panel, nullptr);
    if (tower2) {
      ASSERT_TRUE(h_.RunUntil([&] { return s_.Current<POPUP_UnlockContents>() != nullptr; }, 300,
                              "the tower 2 popup"));
      s_.CurrentPopup()->Close();
    }
    ASSERT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 300, "the back key"));
    s_.CloseAll();
  }
}

TEST_F(SoulTowerPanelTest,
       Tower2StarsPlayWithTheirEffectsOnlyOutsideASweepAndNeverPastTheTemplate) {
  struct Case {
    const char* name;
    int stars;
    bool sweep;
    std::vector<std::string> emitters;
    int shown;
  };
  // A count of 5 lights the template's three stars and starts three emitters, not five. A sweep
  // with 2 stars lights both but starts no emitter.
  const Case cases[] = {
      {"three stars", 3, false, {"Act_1", "Act_2", "Act_3"}, 3},
      {"none", 0, false, {}, 0},
      {"a server count above the template", 5, false, {"Act_1", "Act_2", "Act_3"}, 3},
      {"a sweep with two", 2, true, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.calls.clear();
    UI_BattleResult_SoulTower2* panel = OpenTower2(c.stars, c.sweep, false);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(h_.RunUntil([&] { return panel->RewardsShown(); }, 300, "the rewards shown"));
    std::vector<std::string> emitters;
    // Recorded calls look like "effect.Emitter:UI_BattleResultStar:Act_1". Calling rfind with
    // position 0 is a starts-with check, and cutting the prefix off leaves "Act_1", so the
    // comparison covers both the names and their order.
    for (const std::string& call : s_.calls) {
      const std::string prefix = "effect.Emitter:UI_BattleResultStar:";
      if (call.rfind(prefix, 0) == 0) emitters.push_back(call.substr(prefix.size()));
    }
    EXPECT_EQ(emitters, c.emitters);
    int shown = 0;
    for (const engine::Ref<UISprite>& star : panel->m_StarSprite) {
      // Lit and unlit stars carry the same sprite name; only the alpha tells them apart, so
      // anything above one half counts as shown.
      shown += star->alpha() > 0.5f ? 1 : 0;
      EXPECT_EQ(star->spriteName(), "icon_star_on");
    }
    EXPECT_EQ(shown, c.shown);
    ASSERT_EQ(panel->RewardEntries().size(), 2u);
    EXPECT_EQ(panel->m_RepeatRewardText->gameObject().GetComponent<UILabel>()->text(),
              "Repeat rewards");
    s_.CloseAll();
  }
}

// Adds the given buffs to the player's singleton with an end date far ahead, so they count as
// active during the test. They add to what is already there, which is why a caller with several
// cases must clear them in between.
void ActivateBuffs(std::vector<eGameBuffType> types) {
  std::vector<CS_GameBuffData> buffs;
  for (eGameBuffType type : types) {
    CS_GameBuffData buff;
    buff.update_type = eGameBuffUpdateType::Add;
    buff.buff_type = type;
    buff.buff_value = 0.1f;
    buff.end_time = KVL::DateTime(2099, 1, 1, 0, 0, 0);
    buffs.push_back(buff);
  }
  PlayerGameBuffData::Instance().UpdateBuff(buffs);
}

// The row's tips fill from the first: gold-up for gold, then the sweep-ticket buffs for tickets,
// each only while active; the rest stay hidden. The row's scroll bar is forced shown with rewards.
TEST_F(SoulTowerPanelTest, TheRewardRowsBuffTipsFillFromTheFirstWithTheActiveTowerBuffs) {
  struct Case {
    const char* name;
    std::vector<eGameBuffType> active;
    std::vector<CS_RewardData> rewards;
    std::vector<bool> shown;
  };
  const std::vector<CS_RewardData> both = {Reward(eREWARD_TYPE::Gold, 0, 100),
                                           Reward(eREWARD_TYPE::SweepTicket, 0, 2)};
  // Tips leave no gaps. With gold-up and ticket drop active but not the count-up buff, ticket drop
  // moves up to the second tip, giving true, true, false. With tickets alone, gold-up has no gold
  // to apply to, so ticket drop takes the first tip.
  const Case cases[] = {
      {"no rewards", {eGameBuffType::SoulTowerGoldUp}, {}, {false, false, false}},
      {"all three",
       {eGameBuffType::SoulTowerGoldUp, eGameBuffType::SoulTowerSweepTicketCountUp,
        eGameBuffType::SoulTowerSweepTicketDrop},
       both,
       {true, true, true}},
      {"gold-up and ticket drop",
       {eGameBuffType::SoulTowerGoldUp, eGameBuffType::SoulTowerSweepTicketDrop},
       both,
       {true, true, false}},
      {"tickets without gold",
       {eGameBuffType::SoulTowerGoldUp, eGameBuffType::SoulTowerSweepTicketDrop},
       {Reward(eREWARD_TYPE::SweepTicket, 0, 2)},
       {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActivateBuffs(c.active);
    UI_BattleResult_SoulTower* panel = OpenTower1(c.rewards);
    ASSERT_NE(panel, nullptr);
    // This has to be an assert, because the loop below indexes three tips and would read past the
    // end of a shorter list.
    ASSERT_EQ(panel->m_GameBuffTips.size(), 3u) << "the template's three tips";
    ASSERT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 300, "the back key"));
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(panel->m_GameBuffTips[i]->gameObject().activeSelf(), c.shown[i]) << i;
      if (c.shown[i]) {
        EXPECT_EQ(panel->m_GameBuffTips[i]->IconCategory(), "gamebuff_event");
      }
    }
    UIProgressBar* bar = panel->m_RewardScoll->horizontalScrollBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->alpha(), c.rewards.empty() ? 0.0f : 1.0f);
    s_.CloseAll();
    // TearDown runs only after the last case, so without this the buffs of one case would still be
    // active in the next and light extra tips.
    PlayerGameBuffData::Instance().ClearFromLogout();
  }
}

// The marker must keep its "unset" value after OK, and the opener must hear back exactly once.
TEST_F(SoulTowerPanelTest, Tower2OkClosesWithoutAMarker) {
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
  UI_BattleResult_SoulTower2* panel = OpenTower2(1, false, true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 300, "the buttons faded in"));
  s_.TapThrough("**/Board/UIRoot/UI_BattleResult_SoulTower2/Buttons/Btn_OK");
  EXPECT_TRUE(s_.RunUntilClosed());
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "unset");
  EXPECT_EQ(answers_.size(), 1u);
}

// The last cleared floor and the clear time in minutes and seconds with milliseconds; a quick
// clear (time 0) reads zero minutes and zero seconds.
TEST_F(SoulTowerPanelTest, TheFloorAndTheClearTimeReadInMinutesAndSeconds) {
  ScopedEnglishStringTable english;
  struct Case {
    float seconds;
    const char* time;
  };
  // 125.25 seconds is two minutes (120) plus 5.25 seconds. The value is exact in a float, so no
  // rounding digits can slip into the text.
  for (const Case& c : {Case{0.0f, "( 0m 0s )"}, Case{125.25f, "( 2m 5.25s )"}}) {
    SCOPED_TRACE(c.time);
    UI_BattleResult_SoulTower* panel = OpenTower1({}, c.seconds);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_Floor->text(), "Floor 7");
    EXPECT_EQ(panel->m_Time->text(), c.time);
    s_.CloseAll();
  }
}

// The note reads the floor's first-clear date on a first clear and the repeat-reward message
// otherwise, and stays unset without rewards (the row hidden); the input stays locked from the
// stars until the rewards step.
TEST_F(SoulTowerPanelTest, Tower2NoteNamesTheFirstClearDateAndTheInputWaitsForTheRewards) {
  ScopedEnglishStringTable english;
  struct Case {
    const char* name;
    bool firstClear;
    bool rewards;
    const char* note;
  };
  // The last case is a first clear too, yet its note stays empty: having no rewards outweighs the
  // first-clear date.
  const Case cases[] = {
      {"a first clear", true, true, "First cleared on 2026-11-30 21:05"},
      {"a repeat", false, true, "A cleared floor gives its repeat reward."},
      {"no rewards", true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_BattleResult_SoulTower2* panel =
        OpenTower2(3, false, c.firstClear, KVL::DateTime(2026, 11, 30, 21, 5, 0), c.rewards);
    ASSERT_NE(panel, nullptr);
    // The note, the row's alpha and the floor text are read straight after opening, so they must
    // be in place before the stars play.
    EXPECT_EQ(panel->m_RepeatRewardText->gameObject().GetComponent<UILabel>()->text(), c.note);
    EXPECT_FLOAT_EQ(panel->m_RewardScoll->panel()->alpha(), c.rewards ? 1.0f : 0.0f);
    EXPECT_EQ(panel->m_FloorText->gameObject().GetComponent<UILabel>()->text(), "Floor 12");
    // Waiting for the first star proves that the sequence has begun; only then does the lock check
    // say anything about the time during the stars.
    ASSERT_TRUE(
        h_.RunUntil([&] { return panel->m_StarSprite[0]->alpha() > 0.5f; }, 120, "the first star"));
    EXPECT_TRUE(UICamera::LockInputNotify) << "locked while the stars play";
    ASSERT_TRUE(h_.RunUntil([&] { return panel->RewardsShown(); }, 300, "the rewards shown"));
    EXPECT_FALSE(UICamera::LockInputNotify);
    s_.CloseAll();
  }
}

// Floor 12 drives both texts: it picks the help message by its key and fills the number in the
// floor label. OK is tapped only once the back key is possible, then the popup has to close.
TEST_F(SoulTowerPanelTest, Tower2DefeatShowsTheFloorsFailureHelp) {
  POPUP_BattleDefeat::OpenPopup(std::make_unique<Popup_SoulTower2DefeatProperty>(12));
  ASSERT_TRUE(s_.RunUntilPopup());
  auto* popup = s_.Current<POPUP_BattleDefeat>();
  ASSERT_NE(popup, nullptr);
  auto* panel = dynamic_cast<UI_BattleDefeat_SoulTower2*>(popup->CurrentUI());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_HelpMessage->text(), "Beware the twelfth floor");
  EXPECT_EQ(panel->m_FloorText->gameObject().GetComponent<UILabel>()->text(), "Floor 12");
  ASSERT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 120, "the fade"));
  s_.TapThrough("**/Board/UIRoot/UI_BattleDefeat_SoulTower2/Buttons/Btn_OK");
  EXPECT_TRUE(s_.RunUntilClosed());
}

}  // namespace
