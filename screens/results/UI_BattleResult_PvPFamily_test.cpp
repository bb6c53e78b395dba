/*
 * Opens the PvP panels through the real popups and checks what a player would see and cause. Each
 * test fills a property record, hands it to OpenResult or OpenDefeat, casts the returned panel to
 * its class, then taps, waits and reads labels, sprites and the log of calls. Most tests loop over
 * several cases within one scene, so each pass ends with CloseAll before the next popup opens.
 * BattleData and the buff data are singletons that outlive a case, which is why they are set or
 * cleared explicitly.
 */
#include "screens/results/UI_BattleResult_PvPFamily.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/Card.h"
#include "engine/app/KeyCode.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerPorts.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"
#include "ui/UIGameBuffTip.h"

namespace {

using results_testing::Contains;
using results_testing::Count;

class PvPFamilyTest : public ::testing::Test {
 public:
  // A fatal failure here keeps the test body from running on a scene that did not start.
  void SetUp() override { ASSERT_TRUE(s_.Start()); }
  // Runs even when an assertion has left the test early, so the buffs and ports installed by the
  // BP test cannot leak into the next one.
  void TearDown() override {
    PlayerGameBuffData::Instance().ClearFromLogout();
    PlayerPorts::Reset();
  }

  // Returns null when no popup came up or its current UI is of another type; callers assert on
  // that before using the panel.
  UIBattleResultPanel* OpenResult(std::unique_ptr<PopupBattleResultProperty> record) {
    // Has to be set before the record is moved into OpenPopup. The callback counts closes, so a
    // test can tell one close from none or two.
    record->m_Callback = [this](int, const ValueArray&) { ++closed_; };
    POPUP_BattleResult::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    return popup != nullptr ? dynamic_cast<UIBattleResultPanel*>(popup->CurrentUI()) : nullptr;
  }
  // The same path through the defeat popup, which is a separate class with its own record type.
  UIBattleResultPanel* OpenDefeat(std::unique_ptr<PopupBattleDefeatProperty> record) {
    record->m_Callback = [this](int, const ValueArray&) { ++closed_; };
    POPUP_BattleDefeat::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleDefeat* popup = s_.Current<POPUP_BattleDefeat>();
    return popup != nullptr ? dynamic_cast<UIBattleResultPanel*>(popup->CurrentUI()) : nullptr;
  }
  // Reads the text from the label on the same object. A missing text or label gives an empty
  // string, so the comparison fails instead of the test crashing.
  static std::string LabelOf(LocalizeText* text) {
    UILabel* label = text != nullptr ? text->gameObject().GetComponent<UILabel>() : nullptr;
    return label != nullptr ? label->text() : std::string();
  }

  // Declared before the scene, since s_ is built from h_ and members are constructed in the order
  // of declaration.
  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  int closed_ = 0;
};

// Every row opens a fresh popup, leaves it by one button or by Escape, and checks the return page,
// the click sound and that the popup closed once.
TEST_F(PvPFamilyTest, EachButtonWritesItsReturnPageAndTheBackKeyWaitsForTheFade) {
  using Open = std::function<UIBattleResultPanel*(PvPFamilyTest&)>;
  struct Case {
    const char* name;
    Open open;
    const char* panel;   // the panel's template name
    const char* button;  // null: the back key
    const char* marker;  // null: no marker written
    const char* sound;   // null: none
  };
  // The openers use default records, so the rows test the way out and not the displayed values.
  const Open lab = [](PvPFamilyTest& t) {
    return t.OpenResult(std::make_unique<Popup_ArenaLabResultProperty>());
  };
  const Open labLost = [](PvPFamilyTest& t) {
    return t.OpenDefeat(std::make_unique<Popup_ArenaLabDefeatProperty>());
  };
  const Open duel = [](PvPFamilyTest& t) {
    return t.OpenResult(std::make_unique<Popup_DuelResultProperty>());
  };
  const Open duelLost = [](PvPFamilyTest& t) {
    return t.OpenDefeat(std::make_unique<Popup_DuelDefeatProperty>());
  };
  const Open duel2 = [](PvPFamilyTest& t) {
    return t.OpenResult(std::make_unique<Popup_Duel2ResultProperty>());
  };
  const Open duel2Lost = [](PvPFamilyTest& t) {
    return t.OpenDefeat(std::make_unique<Popup_Duel2DefeatProperty>());
  };
  const Open pvp = [](PvPFamilyTest& t) {
    return t.OpenResult(std::make_unique<Popup_PvPResultProperty>());
  };
  // The sounds follow the panel and not the button: the lobby button of the lab defeat is the only
  // row with sound A, and duel 2 is silent.
  const Case cases[] = {
      {"lab OK", lab, "UI_BattleResult_ArenaLab", "Btn_OK", "PAGE_ArenaLab", "sound.UI_Button_B"},
      {"lab lobby", lab, "UI_BattleResult_ArenaLab", "Btn_MainLobby", "PAGE_Main",
       "sound.UI_Button_B"},
      {"lab back", lab, "UI_BattleResult_ArenaLab", nullptr, "PAGE_ArenaLab", "sound.UI_Button_B"},
      {"lab lost OK", labLost, "UI_BattleDefeat_ArenaLab", "Btn_OK", "PAGE_ArenaLab",
       "sound.UI_Button_B"},
      {"lab lost lobby", labLost, "UI_BattleDefeat_ArenaLab", "Btn_MainLobby", "PAGE_Main",
       "sound.UI_Button_A"},
      {"duel OK", duel, "UI_BattleResult_Duel", "Btn_OK", "PAGE_Duel", "sound.UI_Button_B"},
      {"duel back", duel, "UI_BattleResult_Duel", nullptr, "PAGE_Duel", "sound.UI_Button_B"},
      {"duel lost lobby", duelLost, "UI_BattleDefeat_Duel", "Btn_MainLobby", "PAGE_Main",
       "sound.UI_Button_B"},
      {"duel lost back", duelLost, "UI_BattleDefeat_Duel", nullptr, "PAGE_Duel",
       "sound.UI_Button_B"},
      {"duel 2 OK", duel2, "UI_BattleResult_Duel2", "Btn_OK", "PAGE_Duel2", nullptr},
      {"duel 2 lost lobby", duel2Lost, "UI_BattleDefeat_Duel2", "Btn_MainLobby", "PAGE_Main",
       nullptr},
      {"duel 2 lost back", duel2Lost, "UI_BattleDefeat_Duel2", nullptr, "PAGE_Duel2", nullptr},
      {"friend battle OK", pvp, "UI_BattleResult_PvP", "Btn_OK", nullptr, "sound.UI_Button_B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log and the counter carry over from the previous row; without the reset the checks for
    // exactly one would fail from the second row on.
    s_.calls.clear();
    closed_ = 0;
    // No panel writes this value, so a marker left alone can be told from one that was rewritten.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    UIBattleResultPanel* panel = c.open(*this);
    ASSERT_NE(panel, nullptr);
    if (c.button == nullptr) {
      // The first Escape comes too early and must have no effect.
      h_.Key(engine::KeyCode::Escape);
      h_.Frames(2);
      EXPECT_EQ(closed_, 0) << "the back key waits for the fade";
      // Waits for the panel's own condition instead of a fixed time. The second Escape is the same
      // key, so only the finished fade can explain the different outcome.
      ASSERT_TRUE(
          h_.RunUntil([&] { return panel->BackKeyPossible(); }, 200, "the buttons faded in"));
      h_.Key(engine::KeyCode::Escape);
    } else {
      // Gives the buttons time to come in before the tap.
      h_.Seconds(1.5f);
      s_.TapThrough(std::string("**/Board/UIRoot/") + c.panel + "/Buttons/" + c.button);
    }
    h_.Frames(30);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE,
              c.marker != nullptr ? c.marker : "unset");
    if (c.sound != nullptr) {
      EXPECT_EQ(Count(s_.calls, c.sound), 1);
    }
    // A row without a sound asserts silence for both click sounds instead of skipping the check.
    if (c.sound == nullptr) {
      EXPECT_FALSE(Contains(s_.calls, "sound.UI_Button_A") ||
                   Contains(s_.calls, "sound.UI_Button_B"))
          << "no click sound";
    }
    EXPECT_EQ(closed_, 1);
    s_.CloseAll();
  }
}

TEST_F(PvPFamilyTest, TheArenaLabLightsOneIconPerDefeat) {
  // One count below the number of icons and one above it: 2 lights two of three, 5 lights all
  // three while the text keeps the true count.
  for (int count : {2, 5}) {
    SCOPED_TRACE(count);
    auto record = std::make_unique<Popup_ArenaLabDefeatProperty>();
    record->m_DefeatCount = count;
    record->m_EnemyNickname = "Rowan";
    auto* panel = dynamic_cast<UI_BattleDefeat_ArenaLab*>(OpenDefeat(std::move(record)));
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(panel->m_DefeatIcons[i]->activeIndex(), i < count ? 1 : 0) << i;
    EXPECT_EQ(panel->m_DefeatCountText->text(), std::to_string(count));
    s_.CloseAll();
  }
}

TEST_F(PvPFamilyTest, TheDuelCountsOnlyPlacesGained) {
  struct Case {
    std::int64_t oldRank, newRank;
    const char* shown;
    const char* gained;
  };
  LoadStringTable({{"POPUP_BattleResult_Duel_Get", "+{0}"}});
  // A gain, no change and a loss. A smaller rank is better, so 120 to 80 gains 40, while 80 to 120
  // gains 0 and leaves the shown rank at 80.
  const Case cases[] = {{120, 80, "80", "+40"}, {0, 0, "0", "+0"}, {80, 120, "80", "+0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto record = std::make_unique<Popup_DuelResultProperty>();
    record->m_OldRank = c.oldRank;
    record->m_NewRank = c.newRank;
    auto* panel = dynamic_cast<UI_BattleResult_Duel*>(OpenResult(std::move(record)));
    ASSERT_NE(panel, nullptr);
    // The gain is written at once and can be read right after opening, but the rank number is
    // still counting, hence the wait of one second before it is checked.
    EXPECT_NE(LabelOf(panel->m_RankGet.get()).find(c.gained), std::string::npos)
        << LabelOf(panel->m_RankGet.get());
    h_.Seconds(1.0f);
    EXPECT_EQ(panel->m_RankNum->text(), c.shown);
    s_.CloseAll();
  }
}

// A BP reward shows the active duel BP buff beside its count; another reward shows no tip.
TEST_F(PvPFamilyTest, TheDuelsBPRewardShowsTheDuelBPBuffBesideItsCount) {
  PlayerPorts::Install();  // the tips read the account's buffs as the client does
  CS_GameBuffData buff;
  buff.update_type = eGameBuffUpdateType::Add;
  buff.buff_type = eGameBuffType::DuelBPUp;
  buff.buff_value = 20.0f;
  // A far end date keeps the buff active whenever the test runs.
  buff.end_time = KVL::DateTime(2099, 1, 1, 0, 0, 0);
  PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{buff});
  // Gold is the counter-check: with the same buff and the same count, only the reward type can
  // hide the tip.
  for (eREWARD_TYPE type : {eREWARD_TYPE::BP, eREWARD_TYPE::Gold}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto record = std::make_unique<Popup_DuelResultProperty>();
    CS_RewardData reward;
    reward.reward_type = type;
    reward.reward_count = 300;
    record->m_RewardList = {reward};
    auto* panel = dynamic_cast<UI_BattleResult_Duel*>(OpenResult(std::move(record)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_RewardCount->text(), "300");
    // The tip has to be found in the gold case too, where it is inactive, so the search passes
    // true.
    UIGameBuffTip* tip = panel->m_RewardCount->GetComponentInChildren<UIGameBuffTip>(true);
    ASSERT_NE(tip, nullptr) << "the template's tip beside the count";
    EXPECT_EQ(tip->gameObject().activeSelf(), type == eREWARD_TYPE::BP);
    if (type == eREWARD_TYPE::BP) {
      // The buff value 20.0 is shown as a percentage with two decimals.
      EXPECT_EQ(tip->m_Label->text(), "+20.00%");
    }
    s_.CloseAll();
  }
}

TEST_F(PvPFamilyTest, ADrawDressesTheLoserSideAsAWinner) {
  for (bool draw : {false, true}) {
    SCOPED_TRACE(draw);
    auto record = std::make_unique<Popup_PvPResultProperty>();
    record->m_WinNickName = "Aster";
    record->m_DefeatNickname = "Rowan";
    record->m_IsDraw = draw;
    auto* panel = dynamic_cast<UI_BattleResult_PvP*>(OpenResult(std::move(record)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_WinDeck->m_UserName->text(), "Aster");
    EXPECT_EQ(panel->m_DefeatDeck->m_UserName->text(), "Rowan");
    for (const engine::Ref<UISpriteMulti>& leaf : panel->m_DefeatLeaf)
      EXPECT_EQ(leaf->activeIndex(), draw ? 1 : 0);
    // Compares the equality itself with the flag, which covers both directions: a draw must show
    // the win text and a defeat must not.
    EXPECT_EQ(LabelOf(panel->m_DefeatText.get()) == "POPUP_BattleResult_PvP_Win", draw);
    // Escape has to leave the popup open, so the time that follows gives a wrong close the chance
    // to happen.
    h_.Key(engine::KeyCode::Escape);
    h_.Seconds(1.0f);
    EXPECT_NE(s_.CurrentPopup(), nullptr) << "no back key on these panels";
    s_.CloseAll();
  }
}

TEST_F(PvPFamilyTest, Duel2RevealsItsRewardsAndPresentsEachCard) {
  CS_CardBaseData data;
  data.card_idn = 101;
  data.max_hp = 100;
  Card alive(data, eBATTLE_CARD_TYPE::Self);
  alive.SetHPMax(100);
  alive.SetHP(40, true);
  auto record = std::make_unique<Popup_Duel2ResultProperty>();
  record->m_Round = 3;
  // The record only borrows the card, which stays in scope until after CloseAll.
  record->m_BattleCardList = {&alive};
  CS_RewardData gold;
  gold.reward_type = eREWARD_TYPE::Gold;
  gold.reward_count = 300;
  CS_RewardData card;
  card.reward_type = eREWARD_TYPE::CardIDN;
  // Differs from the deck card's 101, so the logged presentation of 104 can only come from the
  // reward.
  card.reward_value = 104;
  card.reward_count = 1;
  record->m_RewardList = {gold, card};
  // Present but empty apply data, as opposed to none.
  record->m_RewardApplyData.emplace();
  auto* panel = dynamic_cast<UI_BattleResult_Duel2*>(OpenResult(std::move(record)));
  ASSERT_NE(panel, nullptr);
  // Both entries exist before the reveal is over; the wait below is for the presentation, not for
  // their creation.
  ASSERT_EQ(panel->Entries().size(), 2u);
  ASSERT_TRUE(h_.RunUntil([&] { return panel->RevealEnded(); }, 300, "the rewards revealed"));
  EXPECT_TRUE(Contains(s_.calls, "ui.CardMake:104"));
  // Each entry comes in on its appear clip.
  for (const engine::Ref<UIPWDR_RewardResult>& entry : panel->Entries()) {
    EXPECT_TRUE(h_.RunUntil([&] { return entry->m_RewardRoot->alpha() >= 1.0f; }, 60,
                            "the entry's appear clip"));
  }
  ASSERT_EQ(panel->m_BattleDeck->CardList().size(), 1u);
  const UIBattleResultUserCard& shown = *panel->m_BattleDeck->CardList()[0];
  ASSERT_NE(shown.m_HP.get(), nullptr) << "the entry's HP bar";
  // 40 HP of a maximum of 100 gives 0.4 on the bar and 40 % in the text.
  EXPECT_FLOAT_EQ(shown.m_HP->value(), 0.4f);
  EXPECT_EQ(shown.m_HPText->text(), "40 %");
  s_.CloseAll();
}

}  // namespace
