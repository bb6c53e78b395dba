/*
 * Opens both arena panels through their popups and checks their texts, timing and return pages.
 * The fixture builds a fixed won battle and can send an experience push through the network
 * handler, the same road a server message takes. The tests play the push against the league step
 * in different orders, look at the buff tips beside the numbers, press every button and the back
 * key, and follow a league fall. Network handlers, buffs and opened popup records are shared
 * between tests, so the fixture clears them.
 */
#include "screens/results/UI_BattleResult_Arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/KeyCode.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/NetworkHandler.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerPorts.h"
#include "screens/results/POPUP_ArenaLeagueUpdate.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"
#include "ui/UIGameBuffTip.h"

namespace {

using results_testing::Count;

class ArenaPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // The records of opened league popups outlast a test, and an old one would satisfy the checks
    // for a new popup.
    POPUP_ArenaLeagueUpdate::ClearOpened();
  }
  void TearDown() override {
    NetworkHandler::ClearInstance();
    PlayerGameBuffData::Instance().ClearFromLogout();
    PlayerPorts::Reset();
  }

  // Opens a win that lifts the points from 1200 to 1230. The caller chooses whether a promotion
  // follows and which rewards are listed. Returns null when the popup does not hold the arena
  // panel.
  UI_BattleResult_Arena* OpenResult(bool leagueUp, std::vector<CS_RewardData> rewards = {}) {
    auto record = std::make_unique<Popup_ArenaResultProperty>();
    record->m_ArenaEnemyNickname = "Rowan";
    record->m_OldRatingPoint = 1200;
    record->m_NewRatingPoint = 1230;
    record->m_NewRanking = 41;
    record->m_IsLeagueUp = leagueUp;
    record->m_League = eARENA_LEAGUE_TYPE::Master;
    record->m_Tier = eARENA_LEAGUE_TIER::Gold;
    record->m_Division = 2;
    record->m_RewardList = std::move(rewards);
    record->m_Callback = [this](int, const ValueArray&) { ++closed_; };
    POPUP_BattleResult::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    return popup != nullptr ? dynamic_cast<UI_BattleResult_Arena*>(popup->CurrentUI()) : nullptr;
  }
  // Sends experience without level data, so the panel shows the amount but opens no level-up
  // popup. The panel must be open, as it is its Init that registers the listener.
  static void Push(int exp) {
    G2C_ArenaBattleRewardApply push;
    push.exp_data.emplace();
    push.exp_data->reward_account_exp = exp;
    NetworkHandler::Instance().Received_G2C_Packet(push);
  }

  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  int closed_ = 0;
};

TEST_F(ArenaPanelTest, ThePushedExperienceShowsOnlyOnceTheLeagueStepIsOver) {
  struct Case {
    const char* name;
    bool pushBeforeCount;
    bool leagueUp;
  };
  // The same final state is expected from all three orders; what differs is which event comes last
  // and so triggers the display.
  const Case cases[] = {
      {"pushed during the count", true, false},
      {"pushed after the count", false, false},
      {"pushed before a promotion's league popup closed", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_BattleResult_Arena* panel = OpenResult(c.leagueUp, {});
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->m_RewardParent->alpha(), 0.0f)
        << "no point reward: the block waits for the experience";
    if (c.pushBeforeCount) {
      Push(75);
      h_.Frames(1);
      EXPECT_FALSE(panel->ExpShown()) << "not before the league step";
    }
    // Long enough for the count and, on a promotion, for the further half second before the league
    // popup opens.
    h_.Seconds(1.5f);
    EXPECT_EQ(panel->m_Score->text(), "1,230") << "counted up to the new points";
    if (c.leagueUp) {
      ASSERT_FALSE(POPUP_ArenaLeagueUpdate::OpenedRecords().empty());
      EXPECT_TRUE(POPUP_ArenaLeagueUpdate::OpenedRecords().back().isWin);
      EXPECT_FALSE(panel->ExpShown()) << "the league popup is still open";
      // Closing the league popup runs its callback, which ends the league step and releases the
      // push stored earlier.
      s_.CurrentPopup()->Close();
      h_.Frames(30);
    }
    if (!c.pushBeforeCount) {
      // The league step is over here, but nothing has been pushed, so there is nothing to show.
      EXPECT_FALSE(panel->ExpShown());
      Push(75);
      h_.Frames(1);
    }
    EXPECT_TRUE(panel->ExpShown());
    EXPECT_EQ(panel->m_EXPCount->text(), "+75");
    EXPECT_TRUE(panel->m_EXPTable->gameObject().activeSelf());
    // The block was transparent for lack of a point reward; the experience alone has to bring it
    // back.
    EXPECT_FLOAT_EQ(panel->m_RewardParent->alpha(), 1.0f);
    s_.CloseAll();
  }
}

void ActivateBuffs(std::vector<std::pair<eGameBuffType, float>> active) {
  std::vector<CS_GameBuffData> buffs;
  for (const auto& [type, value] : active) {
    CS_GameBuffData buff;
    buff.update_type = eGameBuffUpdateType::Add;
    buff.buff_type = type;
    buff.buff_value = value;
    // An end far in the future keeps the buffs active for the whole run.
    buff.end_time = KVL::DateTime(2099, 1, 1, 0, 0, 0);
    buffs.push_back(buff);
  }
  PlayerGameBuffData::Instance().UpdateBuff(buffs);
}

// The tip beside a label: shown with the summed buff value, or hidden (null when the template
// has none).
std::string TipBeside(UIWidget* label) {
  // The true includes inactive objects in the search. Without it a hidden tip would not be found
  // and would be reported as "no tip".
  UIGameBuffTip* tip = label->GetComponentInChildren<UIGameBuffTip>(true);
  if (tip == nullptr) return "no tip";
  if (!tip->gameObject().activeSelf()) return "hidden";
  return tip->m_Label->text();
}

// The rating, BP and card-exp buffs show as tips beside the points gained, the BP count and the
// exp gained; a reward that is no point hides the reward row.
TEST_F(ArenaPanelTest, TheActiveArenaBuffsShowBesideTheirNumbers) {
  PlayerPorts::Install();  // the tips read the account's buffs as the client does
  ActivateBuffs({{eGameBuffType::ArenaRatingPointUp, 10.0f},
                 {eGameBuffType::ArenaBPUp, 25.0f},
                 {eGameBuffType::CardExpUp, 5.0f}});
  // The card comes first in the list, so the test fails if the panel simply takes the front
  // reward.
  CS_RewardData card;
  card.reward_type = eREWARD_TYPE::CardIDN;
  card.reward_value = 104;
  card.reward_count = 1;
  CS_RewardData bp;
  bp.reward_type = eREWARD_TYPE::BP;
  bp.reward_count = 1500;
  UI_BattleResult_Arena* panel = OpenResult(false, {card, bp});
  ASSERT_NE(panel, nullptr);
  // The rating and BP tips are set while the panel is filled, so they can be read before the count
  // has finished.
  EXPECT_EQ(TipBeside(panel->m_ScoreUp.get()), "+10.00%");
  EXPECT_EQ(panel->m_RewardCount->text(), "1,500") << "the first point reward, past the card";
  EXPECT_EQ(TipBeside(panel->m_RewardCount.get()), "+25.00%");
  // Lets the league step end, so the push below is shown on arrival.
  h_.Seconds(1.5f);
  Push(75);
  h_.Frames(1);
  ASSERT_TRUE(panel->ExpShown());
  EXPECT_EQ(TipBeside(panel->m_EXPCount.get()), "+5.00%");
  s_.CloseAll();

  // With the card alone no reward is a point: the row is switched off and its block turns
  // transparent.
  panel = OpenResult(false, {card});
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->m_RewardTable->gameObject().activeSelf()) << "no point reward";
  EXPECT_FLOAT_EQ(panel->m_RewardParent->alpha(), 0.0f);
  s_.CloseAll();
}

TEST_F(ArenaPanelTest, EachButtonOfBothPanelsWritesItsReturnPageWithItsSound) {
  struct Case {
    bool defeat;
    const char* button;  // null: the back key
    const char* marker;
    const char* sound;
  };
  // The sounds differ in one place: the main lobby button plays UI_Button_A on the defeat panel
  // and UI_Button_B on the result panel. The back key has the sound and page of OK.
  const Case cases[] = {
      {false, "Btn_OK", "PAGE_Arena", "sound.UI_Button_B"},
      {false, "Btn_MainLobby", "PAGE_Main", "sound.UI_Button_B"},
      {false, nullptr, "PAGE_Arena", "sound.UI_Button_B"},
      {true, "Btn_OK", "PAGE_Arena", "sound.UI_Button_B"},
      {true, "Btn_MainLobby", "PAGE_Main", "sound.UI_Button_A"},
      {true, nullptr, "PAGE_Arena", "sound.UI_Button_B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.defeat ? "defeat " : "result ") +
                 (c.button != nullptr ? c.button : "back key"));
    s_.calls.clear();
    closed_ = 0;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    UIBattleResultPanel* panel = nullptr;
    std::string root;
    if (c.defeat) {
      auto record = std::make_unique<Popup_ArenaDefeatProperty>();
      record->m_OldRatingPoint = 1200;
      record->m_NewRatingPoint = 1180;
      record->m_Callback = [this](int, const ValueArray&) { ++closed_; };
      POPUP_BattleDefeat::OpenPopup(std::move(record));
      ASSERT_TRUE(s_.RunUntilPopup());
      panel = dynamic_cast<UIBattleResultPanel*>(s_.Current<POPUP_BattleDefeat>()->CurrentUI());
      root = "**/Board/UIRoot/UI_BattleDefeat_Arena/Buttons/";
      ASSERT_NE(panel, nullptr);
      // No string table is loaded in this test, so the label holds the bare key and the difference
      // of -20 does not appear in it.
      EXPECT_EQ(static_cast<UI_BattleDefeat_Arena*>(panel)->m_downScoreNum->text(),
                "POPUP_BattleDefeat_Arena_Point");
    } else {
      panel = OpenResult(false);
      root = "**/Board/UIRoot/UI_BattleResult_Arena/Buttons/";
    }
    ASSERT_NE(panel, nullptr);
    // Pressed right after opening, while the buttons are still hidden; the marker must stay
    // untouched.
    h_.Key(engine::KeyCode::Escape);
    h_.Frames(2);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "unset")
        << "the back key waits for the buttons";
    ASSERT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 200, "the buttons faded in"));
    // Cleared again so that the count below covers nothing but the press under test.
    s_.calls.clear();
    if (c.button != nullptr) {
      s_.TapThrough(root + c.button);
    } else {
      h_.Key(engine::KeyCode::Escape);
    }
    h_.Frames(30);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, c.marker);
    EXPECT_EQ(Count(s_.calls, c.sound), 1);
    // One press must report to the popup's owner exactly once.
    EXPECT_EQ(closed_, 1);
    s_.CloseAll();
  }
}

TEST_F(ArenaPanelTest, ALeagueFallOpensTheLeaguePopupBeforeTheButtons) {
  ScopedEnglishStringTable english;
  auto record = std::make_unique<Popup_ArenaDefeatProperty>();
  record->m_IsLeagueDown = true;
  record->m_Tier = eARENA_LEAGUE_TIER::Silver;
  // The defeat panel reads the league for its popup from BattleData, so it is set there and not in
  // the record.
  BattleData::Instance().ArenaLeague = eARENA_LEAGUE_TYPE::Master;
  POPUP_BattleDefeat::OpenPopup(std::move(record));
  ASSERT_TRUE(s_.RunUntilPopup());
  auto* panel = dynamic_cast<UI_BattleDefeat_Arena*>(s_.Current<POPUP_BattleDefeat>()->CurrentUI());
  ASSERT_NE(panel, nullptr);
  // The popup opens when the panel's own fade has ended, so the test waits for its record to
  // appear.
  ASSERT_TRUE(h_.RunUntil([&] { return !POPUP_ArenaLeagueUpdate::OpenedRecords().empty(); }, 120,
                          "the league popup"));
  const POPUP_ArenaLeagueUpdate::Opened& opened = POPUP_ArenaLeagueUpdate::OpenedRecords().back();
  EXPECT_FALSE(opened.isWin);
  EXPECT_EQ(opened.league, eARENA_LEAGUE_TYPE::Master);
  EXPECT_EQ(opened.tier, eARENA_LEAGUE_TIER::Silver);
  // Twice the time a button fade takes. If the buttons had started without waiting for the popup,
  // the back key would work by now.
  h_.Seconds(1.0f);
  EXPECT_FALSE(panel->BackKeyPossible());
  UILabel* caption = h_.Find<UILabel>("**/POPUP_ArenaLeagueUpdate/Frame/Btn_OK/Text");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "OK");
  // The tap runs the popup's callback, and only then does the button fade begin.
  s_.TapThrough("**/POPUP_ArenaLeagueUpdate/Frame/Btn_OK");
  ASSERT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 200,
                          "the buttons after the league popup"));
  // BattleData outlives the test, so the league goes back to None for the ones that follow.
  BattleData::Instance().ArenaLeague = eARENA_LEAGUE_TYPE::None;
  s_.CloseAll();
}

}  // namespace
