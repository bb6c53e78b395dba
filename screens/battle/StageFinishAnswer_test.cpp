// A stage finish answer the result popup cannot show (a mode without a result panel, a count or
// experience below zero) is the server's error: its message box, and from it the main lobby; the
// player is never left on a result popup without a board or buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "engine/testing/Harness.h"
#include "net/messages/DungeonMessages.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultTemplates.h"
#include "screens/results/UI_BattleResult_WorldDungeon.h"
#include "ui/PopupManager.h"

namespace {

using battle_testing::BattleScene;

// Builds the sound answer that both tests start from: dungeon 1, stage 1, three stars, 100 account
// experience and one reward of 500 gold. It is returned by value, so a case can spoil its own
// copy. The card experience list and the applied rewards are left unset here.
G2C_WorldDungeonStageFinishAck Finish() {
  G2C_WorldDungeonStageFinishAck ack;
  ack.battle_mode = eBattleMode::WorldDungeon;
  ack.dungeon_idn = 1;
  ack.stage_idx = 1;
  ack.result_star = 3;
  ack.exp_data.reward_account_exp = 100;
  ack.exp_data.account_exp = 100;
  CS_RewardData gold;
  gold.reward_type = eREWARD_TYPE::Gold;
  gold.reward_count = 500;
  ack.real_reward_list = std::vector<CS_RewardData>{gold};
  return ack;
}

// Runs a table of answers through the page's handler. A spoiling case changes a single part of the
// sound answer, so a failure points at that part; the first case changes nothing and proves that
// the set-up itself can reach the result's board. A failed ASSERT leaves the whole test, so the
// cases after it do not run.
TEST(StageFinishAnswerTest, AnAnswerTheResultCannotShowIsTheServersErrorAndLeadsToTheLobby) {
  struct Case {
    const char* what;
    std::function<void(G2C_WorldDungeonStageFinishAck&)> change;
    bool shown;
  };
  const Case cases[] = {
      {"a sound answer", [](G2C_WorldDungeonStageFinishAck&) {}, true},
      {"an unknown mode",
       [](G2C_WorldDungeonStageFinishAck& a) { a.battle_mode = static_cast<eBattleMode>(250); },
       false},
      {"no mode (its default)",
       [](G2C_WorldDungeonStageFinishAck& a) { a.battle_mode = eBattleMode{}; }, false},
      {"negative experience",
       [](G2C_WorldDungeonStageFinishAck& a) { a.exp_data.reward_account_exp = -100000; }, false},
      {"a negative reward count",
       [](G2C_WorldDungeonStageFinishAck& a) { (*a.real_reward_list)[0].reward_count = -5; },
       false},
      {"a negative card's experience",
       [](G2C_WorldDungeonStageFinishAck& a) {
         CS_CardExpData card;
         card.card_idn = 7;
         card.exp = -1;
         a.exp_data.card_exp_list = std::vector<CS_CardExpData>{card};
       },
       false},
      {"negative gold",
       [](G2C_WorldDungeonStageFinishAck& a) {
         // The applied rewards are unset in the baseline, so emplace() creates them before the
         // point list is assigned.
         CS_Point gold;
         gold.point_type = ePOINT_TYPE::Gold;
         gold.point = -100;
         a.reward_apply_data.emplace().update_point_list = std::vector<CS_Point>{gold};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness and scene for each case keep one case's popup from being taken for the next
    // one's.
    engine::testing::Harness h;
    BattleScene s(h);
    RegisterResultTemplates();
    shell_testing::RegisterRecordingPage("PAGE_Main");
    ASSERT_TRUE(s.Load(eBattleMode::WorldDungeon, 1, 1, true));
    // The battle is marked as entered from the dungeon map, so arriving at PAGE_Main below shows
    // that the error route leads to the lobby and not back to the page of entry.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
    G2C_WorldDungeonStageFinishAck ack = Finish();
    c.change(ack);
    s.Page()->G2C_WorldDungeonStageFinishAckHandler(ack);
    ASSERT_TRUE(s.shell.RunUntilPopup(120));
    // The cast gives null for a popup of another type, so this one pointer tells the two outcomes
    // apart.
    auto* result = dynamic_cast<POPUP_BattleResult*>(PopupManager::Instance()->CurrentPopup());
    if (c.shown) {
      ASSERT_NE(result, nullptr);
      EXPECT_NE(dynamic_cast<UI_BattleResult_WorldDungeon*>(result->CurrentUI()), nullptr)
          << "the result's board";
      continue;
    }
    EXPECT_EQ(result, nullptr);
    ASSERT_NE(s.shell.Message(), nullptr) << "a message box";
    EXPECT_EQ(s.shell.MessageText(), GlobalData::GetLocalizeText("COMMON_ERROR_None"));
    s.shell.Answer(1, 0);
    EXPECT_TRUE(h.RunUntil([&] { return s.shell.main->CurrentPageName() == "PAGE_Main"; }, 300,
                           "the way back"));
    // BattleData is reached through a shared instance, so the page of entry is cleared here
    // instead of being left to later tests.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
  }
}

// The cards step back behind a won stage's result: both decks' cards are hidden as its popup
// opens.
TEST(StageFinishAnswerTest, TheCardsStepBackBehindTheResult) {
  engine::testing::Harness h;
  BattleScene s(h);
  RegisterResultTemplates();
  ASSERT_TRUE(s.Load(eBattleMode::WorldDungeon, 2, 2, true));
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
  PAGE_Battle& page = *s.Page();
  for (const auto& deck : page.m_CardDecks) {
    // The cards start fully visible, so an alpha of 0 at the end must come from what runs after
    // this point.
    for (UIBattle_Card* card : deck->GetBattleCards()) card->m_CardRoot->set_alpha(1);
  }
  page.G2C_WorldDungeonStageFinishAckHandler(Finish());
  ASSERT_TRUE(s.shell.RunUntilPopup(120));
  ASSERT_NE(dynamic_cast<POPUP_BattleResult*>(PopupManager::Instance()->CurrentPopup()), nullptr);
  for (const auto& deck : page.m_CardDecks) {
    for (UIBattle_Card* card : deck->GetBattleCards())
      EXPECT_FLOAT_EQ(card->m_CardRoot->alpha(), 0.0f) << "card " << card->CardIndex();
  }
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
}

}  // namespace
