/*
 * Opens result and defeat popups in a scripted scene and checks them by what they leave behind:
 * the order of panel calls, widget state, recorded sounds and battle starts, and whether the
 * caller's callback ran. The recording panel and the callback set by the fixture's opening helper
 * write to one journal, so panel and caller events keep their real order. A case opens a record,
 * steps frames, acts on the popup, then closes it and waits until it is gone before the next case
 * opens another. BattleData and PlayerDungeonData are singletons that outlive a test, so the loop
 * flag and the meter type are put back at the end.
 */
#include "screens/results/POPUP_BattleResult.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/CS_WorldDungeonConfig.h"
#include "player/PlayerDungeonData.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/ResultsScene_test.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UI_BattleDefeat_Raid.h"
#include "screens/results/UI_BattleDefeat_WorldDungeon.h"
#include "screens/results/UI_BattleResult_WorldDungeon.h"
#include "ui/TemplateParts.h"

namespace {

using results_testing::Calls;

// A mode panel that writes the popup's calls, in order, to the journal; "Depth" notes whether the
// close action was already set.
class RecordingPanel : public UIBattleResultPanel {
  ENGINE_COMPONENT(RecordingPanel, UIBattleResultPanel)

 public:
  // The template registry builds the panel, so a test has no instance to hand its journal to; the
  // static pointer reaches whichever panel gets built. The fixture sets it for the length of a
  // test.
  static inline Calls* journal = nullptr;
  // The base runs first, so the entry means that its set-up is complete.
  void Init() override {
    UIBattleResultPanel::Init();
    Note("Init");
  }
  // The close action is looked at during the call, which is how the journal can tell the two
  // orders apart: a panel that gets its depth first finds the action still empty.
  void AddPanelsDepth(int depth, bool fromBase) override {
    UIBattleResultPanel::AddPanelsDepth(depth, fromBase);
    Note(m_OnCloseHandle ? "Depth:after-close" : "Depth:before-close");
  }
  // This call, PostInit and the back key are noted without going on to the base, so the journal is
  // their only effect here.
  void SetShow(bool show) override { Note(show ? "Show:1" : "Show:0"); }
  void PostInit() override { Note("PostInit"); }
  // Noted before the base tears down, the reverse of Init.
  void Uninit() override {
    Note("Uninit");
    UIBattleResultPanel::Uninit();
  }
  // As the key does nothing more, the popup is still open when the test runs the close action
  // itself.
  void HandleBackKeyClicked() override { Note("Back"); }

 private:
  // With no journal set the call is dropped, so a panel released after TearDown is harmless.
  void Note(const std::string& call) {
    if (journal != nullptr) journal->push_back(call);
  }
};

// The lambda keeps its own copy of the name because it runs later, when a popup asks for the
// template. Rows that share a panel, such as WorldDungeon and HeavenialDungeon, register the same
// name twice with an equal builder, so it does not matter which one is used.
void RegisterRecordingPanel(const std::string& name) {
  engine::TemplateRegistry::Register("Prefabs/UI/" + name, [name](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root(name).Layer(template_parts::kUILayer);
    template_parts::Widget<UIWidget>(root, 100, 100, 1);
    root.Add<RecordingPanel>();
  });
}

class POPUP_BattleResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordingPanel::journal = &journal_;
    ASSERT_TRUE(s_.Start());
  }
  // Members are destroyed in reverse order, journal_ before s_. Clearing the pointer here keeps a
  // panel that dies with the scene from writing to a destroyed vector.
  void TearDown() override { RecordingPanel::journal = nullptr; }

  // Opens the record with a callback that notes itself in the journal.
  void Open(std::unique_ptr<PopupBattleResultProperty> record) {
    // The callback has to be set before the record is moved into OpenPopup, which leaves this
    // pointer empty.
    record->m_Callback = [this](int button, const ValueArray&) {
      journal_.push_back("callback:" + std::to_string(button));
    };
    POPUP_BattleResult::OpenPopup(std::move(record));
    ASSERT_TRUE(s_.RunUntilPopup());
    // Ten frames let the opening clip end, so "Show:1" is already in the journal when the caller
    // reads it.
    h_.Frames(10);
    ASSERT_NE(s_.Current<POPUP_BattleResult>(), nullptr);
  }

  // The harness is declared before the scene because the scene's initializer takes a reference to
  // it.
  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  Calls journal_;
};

// Each row is opened for real and its journal compared as a whole, so a missing, extra or swapped
// call fails the row.
TEST_F(POPUP_BattleResultTest, EachModeLoadsItsPanelInTheContractOrder) {
  using M = eBattleMode;
  struct Case {
    M mode;
    bool sweep;
    const char* panel;  // null: no panel
    const char* depth;  // null: no depth call
  };
  // These must match the text that RecordingPanel::AddPanelsDepth notes. Rows with null, such as
  // Duel and PvPBattle, expect no depth call at all.
  const char* before = "Depth:before-close";
  const char* after = "Depth:after-close";
  const Case cases[] = {
      {M::WorldDungeon, false, "UI_BattleResult_WorldDungeon", before},
      {M::HeavenialDungeon, false, "UI_BattleResult_WorldDungeon", before},
      {M::WorldDungeon, true, "UI_BattleResult_WorldDungeonSweep", before},
      {M::HeavenialDungeon, true, "UI_BattleResult_WorldDungeonSweep", before},
      {M::Duel, false, "UI_BattleResult_Duel", nullptr},
      {M::Arena, false, "UI_BattleResult_Arena", nullptr},
      {M::Raid, false, "UI_BattleResult_Raid", after},
      {M::EventDungeon, false, "UI_BattleResult_EventDungeon", after},
      {M::EventDungeon, true, "UI_BattleResult_EventDungeonSweep", after},
      {M::SoulTower, false, "UI_BattleResult_SoulTower", after},
      {M::SoulTower2, true, "UI_BattleResult_SoulTower2", after},
      {M::RaidGuildCrackBoss, false, "UI_BattleResult_GuildCrackBoss", after},
      {M::PvPBattle, false, "UI_BattleResult_PvP", nullptr},
      {M::ArenaLab, false, "UI_BattleResult_ArenaLab", nullptr},
      {M::Duel2, false, "UI_BattleResult_Duel2", nullptr},
      {M::GuildRaidBoss2, false, "UI_BattleResult_StackDamageRaid", after},
      {M::StackDmageRaid, false, "UI_BattleResult_StackDamageRaid", after},
      {M::TrainingCenter, false, "UI_BattleResult_TrainingCenter", after},
      {M::Simulation, false, nullptr, nullptr},
      {M::Prolog, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    if (c.panel != nullptr) RegisterRecordingPanel(c.panel);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KVL::EnumText::ToString(c.mode)) + (c.sweep ? " sweep" : ""));
    // The previous row left its "Uninit" and callback entries here.
    journal_.clear();
    const char* name = POPUP_BattleResult::PanelTemplateName(c.mode, c.sweep);
    if (c.panel == nullptr) {
      EXPECT_EQ(name, nullptr);
    } else {
      ASSERT_NE(name, nullptr);
      EXPECT_STREQ(name, c.panel);
    }
    std::unique_ptr<PopupBattleResultProperty> record;
    // The world dungeon modes get their own record types, and the sweep one sets m_IsSweep in its
    // constructor. The other modes get the bare base record, so their rows also show that the
    // popup loads the panel without the mode's own fields.
    if (c.mode == M::WorldDungeon || c.mode == M::HeavenialDungeon) {
      // The first arm is spelled as a pointer to the base because the two make_unique results have
      // no common type of their own.
      record = c.sweep ? std::unique_ptr<PopupBattleResultProperty>(
                             std::make_unique<Popup_WorldDungeonSweepResultProperty>(c.mode))
                       : std::make_unique<Popup_WorldDungeonResultProperty>(c.mode);
    } else {
      record = std::make_unique<PopupBattleResultProperty>(c.mode);
      record->m_IsSweep = c.sweep;
    }
    Open(std::move(record));
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    // A mode without a panel still opens a popup. There is no panel to run a close action, so the
    // test closes the popup directly, and the callback still gets -1.
    if (c.panel == nullptr) {
      EXPECT_EQ(popup->CurrentUI(), nullptr);
      EXPECT_TRUE(journal_.empty());
      popup->Close();
      ASSERT_TRUE(s_.RunUntilClosed());
      EXPECT_EQ(journal_, (Calls{"callback:-1"}));
      continue;
    }
    // The cast also proves that the recording template was built and not the real panel.
    auto* panel = dynamic_cast<RecordingPanel*>(popup->CurrentUI());
    ASSERT_NE(panel, nullptr);
    // For Raid this gives Init, Depth:after-close, Show:0, PostInit, Show:1; for Duel the same
    // list without the depth entry.
    Calls expected = {"Init"};
    if (c.depth != nullptr) expected.push_back(c.depth);
    expected.insert(expected.end(), {"Show:0", "PostInit", "Show:1"});
    EXPECT_EQ(journal_, expected);
    h_.Key(engine::KeyCode::Escape);
    h_.Frames(2);
    EXPECT_EQ(journal_.back(), "Back") << "the back key goes to the panel";
    // For rows without a depth call this is the one check that the popup handed over its close
    // action.
    ASSERT_TRUE(panel->m_OnCloseHandle);
    journal_.clear();
    panel->m_OnCloseHandle();
    ASSERT_TRUE(s_.RunUntilClosed());
    EXPECT_EQ(journal_, (Calls{"Uninit", "callback:-1"}))
        << "released before the caller hears of it";
  }
}

// Simulation has no panel, so only the popup's own button and meter window are in play.
TEST_F(POPUP_BattleResultTest, TheDamageMeterButtonTogglesTheWindow) {
  struct Case {
    const char* name;
    bool meter;
  };
  for (const Case& c : {Case{"with a meter", true}, Case{"without", false}}) {
    SCOPED_TRACE(c.name);
    s_.calls.clear();
    auto record = std::make_unique<PopupBattleResultProperty>(eBattleMode::Simulation);
    if (c.meter) {
      record->m_UserDamageMeterDeck.emplace();
      record->m_UserDamageMeterDeck->user_name = "Aster";
      C_BattleDamageMeterCardData card;
      card.card_name = "Lark";
      card.meter_list.push_back({});
      card.meter_list.back().meter_type = eCardMeterTypeFlag::Damage;
      card.meter_list.back().total_value = 40;
      record->m_UserDamageMeterDeck->card_list.push_back(card);
    }
    // The type chosen here matches the card's only meter entry, so its total of 40 is the number
    // the row shows.
    BattleData::Instance().mBattleConfig.battle_damage_meter_type = eCardMeterTypeFlag::Damage;
    Open(std::move(record));
    // Forty frames give the button time to fade in. Without that wait, an alpha of 0 in the second
    // case could just mean "not yet".
    h_.Frames(40);
    POPUP_BattleResult* shown = s_.Current<POPUP_BattleResult>();
    if (!c.meter) {
      // Without a meter the button never fades in: no window, and a press would only sound.
      EXPECT_FLOAT_EQ(shown->m_DamageMeterButton->alpha(), 0.0f);
      EXPECT_EQ(shown->DamageMeter(), nullptr);
      // The handler is called directly, since the button is not visible to be tapped.
      shown->OnClickedDamageMeter();
      EXPECT_EQ(results_testing::Count(s_.calls, "sound.UI_Button_A"), 1);
      shown->Close();
      ASSERT_TRUE(s_.RunUntilClosed());
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      // Two frames after each tap let the popup handle it before the next one arrives.
      h_.Tap("**/POPUP_BattleResult/Frame/Btn_DamageMeter");
      h_.Frames(2);
    }
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    EXPECT_EQ(results_testing::Count(s_.calls, "sound.UI_Button_A"), 3);
    UI_BattleDamageMeter* meter = popup->DamageMeter();
    if (!c.meter) {
      EXPECT_EQ(meter, nullptr);
    } else {
      ASSERT_NE(meter, nullptr);
      // Three presses: open with the bars growing, closed, open again with the bars at once.
      EXPECT_TRUE(meter->IsShow());
      const std::vector<UIBattleDamageMeterCard*> rows =
          meter->CurrentMeterRoot()->m_Player->Rows();
      ASSERT_FALSE(rows.empty());
      EXPECT_FALSE(rows[0]->IsAnimating()) << "shown before: no first-show refresh";
      EXPECT_EQ(rows[0]->m_Meter->text(), "40");
      EXPECT_EQ(meter->CurrentMeterRoot()->m_Player->m_PlayerName->text(), "Aster");
      EXPECT_TRUE(popup->IsOnDamageMeter());
      EXPECT_EQ(popup->m_LeftIconInDamageMeter->activeIndex(), 0);
      EXPECT_EQ(popup->m_RightIconInDamageMeter->activeIndex(), 1);
    }
    popup->Close();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
  // Put back for the tests that follow, as the battle config is shared.
  BattleData::Instance().mBattleConfig.battle_damage_meter_type = eCardMeterTypeFlag::None;
}

// The expected moment is 5 s plus the configured wait: a wait of 0 retries at 5 s, a wait of 3 at
// 8 s. The last case switches off at 6.5 s, after the first 5 s but before the retry is due.
TEST_F(POPUP_BattleResultTest, TheLoopCountdownRetriesTheStageUnlessSwitchedOff) {
  struct Case {
    const char* name;
    int wait;
    float switchOffAt;  // seconds after opening; 0: never
    float retryAt;      // 0: no retry
  };
  const Case cases[] = {
      {"no wait", 0, 0, 5.0f},
      {"three seconds", 3, 0, 8.0f},
      {"switched off during the countdown", 3, 6.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.calls.clear();
    CS_WorldDungeonConfig config;
    config.loop_battle_wait_time = static_cast<std::uint8_t>(c.wait);
    PlayerDungeonData::Instance().UpdateDungeonConfig(config, std::nullopt);
    BattleData& battle = BattleData::Instance();
    battle.mLoopBattle = true;
    // The retry takes its stage from here: 1 and 2 come back as the first numbers of
    // "start:1:2:0".
    battle.SetPrevStageInfo({1, 2, eDUNGEON_DIFFICULTY::Normal, 0, true});
    battle.SetPrevBattleInfo({});
    auto record = std::make_unique<Popup_WorldDungeonResultProperty>(eBattleMode::WorldDungeon);
    // Taken before the popup loads, while the countdown starts at Init; the 0.1 s tolerance below
    // covers the gap.
    const float opened = engine::Time::time();
    POPUP_BattleResult::OpenPopup(std::move(record));
    bool switched = false;
    float retried = 0;
    // The loop runs on to 10 s even after a retry, beyond the latest expected one at 8 s, so that
    // a second start would show up in the count below.
    while (engine::Time::time() - opened < 10.0f) {
      h_.Frames(1);
      const float now = engine::Time::time() - opened;
      if (c.switchOffAt > 0 && !switched && now >= c.switchOffAt) {
        battle.mLoopBattle = false;
        switched = true;
      }
      // Only the first sighting is kept, because the entry stays in the list on later frames.
      if (retried == 0 && results_testing::Contains(s_.calls, "start:1:2:0")) retried = now;
    }
    if (c.retryAt == 0) {
      EXPECT_EQ(retried, 0) << "no retry";
    } else {
      EXPECT_NEAR(retried, c.retryAt, 0.1f);
    }
    EXPECT_EQ(results_testing::Count(s_.calls, "start:1:2:0"), c.retryAt == 0 ? 0 : 1);
    // The popup may no longer be current by now, so it is closed only if it is found.
    if (POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>()) popup->Close();
    ASSERT_TRUE(s_.RunUntilClosed());
    battle.mLoopBattle = false;
  }
}

// Shares the scene and journal under a suite name of its own. The tests fill their records
// themselves, since Open takes result records only.
class POPUP_BattleDefeatTest : public POPUP_BattleResultTest {};

TEST_F(POPUP_BattleDefeatTest,
       LoadingTheWorldDungeonPanelEndsTheLoopAndTheNoCallbackCloseSkipsTheCaller) {
  BattleData& battle = BattleData::Instance();
  // Switched on first, so that finding it off below can only be the popup's doing.
  battle.mLoopBattle = true;
  auto record = std::make_unique<Popup_WorldDungeonDefeatProperty>(eBattleMode::WorldDungeon);
  record->m_DungeonIDN = 1;
  record->m_StageIDX = 2;
  int calls = 0;
  record->m_Callback = [&](int, const ValueArray&) { ++calls; };
  POPUP_BattleDefeat::OpenPopup(std::move(record));
  ASSERT_TRUE(s_.RunUntilPopup());
  // Checked as soon as the popup is current, with no further frames: loading the panel is enough
  // to end the loop.
  EXPECT_FALSE(battle.mLoopBattle);
  POPUP_BattleDefeat* popup = s_.Current<POPUP_BattleDefeat>();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(dynamic_cast<UI_BattleDefeat_WorldDungeon*>(popup->CurrentUI()), nullptr);
  popup->OnCloseNoCallback();
  ASSERT_TRUE(s_.RunUntilClosed());
  EXPECT_EQ(calls, 0);
}

// The raid panel is tied to the popup's board, so it covers it whatever its own size; the blocking
// box is hidden once the popup is open and its button closes without the caller's callback.
TEST_F(POPUP_BattleDefeatTest, TheRaidPanelCoversTheBoardAndTheBlockingBoxClosesWithoutTheCaller) {
  auto record = std::make_unique<Popup_RaidDefeatProperty>();
  int calls = 0;
  record->m_Callback = [&](int, const ValueArray&) { ++calls; };
  POPUP_BattleDefeat::OpenPopup(std::move(record));
  ASSERT_TRUE(s_.RunUntilPopup());
  h_.Frames(10);
  POPUP_BattleDefeat* popup = s_.Current<POPUP_BattleDefeat>();
  ASSERT_NE(popup, nullptr);
  auto* raid = dynamic_cast<UI_BattleDefeat_Raid*>(popup->CurrentUI());
  ASSERT_NE(raid, nullptr);
  ASSERT_TRUE(raid->m_Anchor);
  // World corners are compared, so the two widgets may sit under different parents and still be
  // checked for covering the same area.
  const auto panel = raid->m_Anchor->worldCorners();
  const auto board = popup->m_BoardWidget->worldCorners();
  for (size_t i = 0; i < board.size(); ++i) {
    EXPECT_NEAR(panel[i].x, board[i].x, 1e-3f) << "corner " << i;
    EXPECT_NEAR(panel[i].y, board[i].y, 1e-3f) << "corner " << i;
  }
  ASSERT_TRUE(popup->m_SubBlockBox);
  EXPECT_EQ(popup->m_SubBlockBox->alpha(), 0.0f);
  UIButton* button = popup->m_SubBlockBox->gameObject().GetComponent<UIButton>();
  ASSERT_NE(button, nullptr);
  // Runs the button's click delegates directly, as the box is fully transparent at this point.
  EventDelegate::Execute(button->onClick);
  ASSERT_TRUE(s_.RunUntilClosed());
  EXPECT_EQ(calls, 0);
}

}  // namespace
