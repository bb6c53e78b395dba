// A card's activation played through the page's frame step: the wait for a still-running
// activation burst, the automatic or manual decision, and the simulation's turn of the board
// toward a manual enemy card; and the wide skill scene sending its owner back to its slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"

namespace {

using battle_testing::Count;
using T = eSKILL_TARGET_TYPE;

// A battle of the given own and enemy cards loaded into the page of a booted client.
bool Open(battle_testing::BattleScene& s, eBattleMode mode, const std::vector<CS_CardBaseData>& own,
          const std::vector<CS_CardBaseData>& enemy,
          eBATTLE_CARD_TYPE enemyType = eBATTLE_CARD_TYPE::Monster) {
  BattleData::Instance().mBattle = s.kit.Make(mode, own, {enemy});
  for (auto& card : BattleData::Instance().mBattle->mPlayerCardDeck_2->mCardList)
    card->m_BattleCardType = enemyType;
  if (!(s.shell.InitGame() && s.shell.Boot())) return false;
  s.shell.main->LoadPage("PAGE_Battle");
  return s.shell.RunUntilPage("PAGE_Battle", 120);
}

// One own card against one enemy whose gauge fills first.
const std::vector<CS_CardBaseData> kSlowOwn{battle_test::Stats(100, 30000, 50, 10, 20)};
const std::vector<CS_CardBaseData> kFastEnemy{battle_test::Stats(100, 30000, 50, 10, 1)};

// The battle-test switch is process-wide: each case puts it back.
struct EnemyAutoInBattleTest {
  explicit EnemyAutoInBattleTest(bool on) { BattleData::Instance().IsEnemyAutoInBattleTest = on; }
  ~EnemyAutoInBattleTest() { BattleData::Instance().IsEnemyAutoInBattleTest = false; }
};

TEST(PageCardActivation, TheActivationWaitsOnlyForItsStillRunningBurst) {
  struct Case {
    const char* name;
    float burst;
  };
  for (const Case& c :
       {Case{"a burst over at once: not even the camera's move is waited for", 0.0f},
        Case{"a one-second burst holds the card's command", 1.0f}}) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    s.effects->durations["UI_CardActive:Act"] = c.burst;
    ASSERT_TRUE(Open(s, eBattleMode::WorldDungeon, kSlowOwn, kFastEnemy));
    PAGE_Battle& page = *s.Page();
    std::optional<float> done;
    UIBattle_Card* enemy = page.GetEnemyDeck()->GetCard(0);
    // The card's activation display is lit by the card action its activation left, which the
    // routine plays.
    page.mOnRoutineFinished = [&](const std::string& name) {
      if (name == "Process_CardActivated" && !done) done = engine::Time::realtimeSinceStartup();
    };
    ASSERT_TRUE(
        h.RunUntil([&] { return enemy->IsActivated(); }, 60 * 10, "the enemy's activation"));
    const float lit = engine::Time::realtimeSinceStartup();
    EXPECT_FLOAT_EQ(enemy->CardActiveEffectEndTime(), lit + c.burst)
        << "the burst's end, on the real-time clock";
    ASSERT_TRUE(h.RunUntil([&] { return done.has_value(); }, 60 * 5, "the activation's end"));
    const float held = *done - lit;
    EXPECT_GE(held, c.burst - h.dt());
    EXPECT_LT(held, c.burst + 0.15f) << "the camera's 0.2 s move is not waited for";
    // The command turns the display off again, and its kept clone with it.
    ASSERT_TRUE(h.RunUntil([&] { return !enemy->IsActivated(); }, 60 * 5, "the deactivation"));
    EXPECT_EQ(Count(s.calls, "effect.Clone:UI_CardActive:Finish"), 1);
    const auto halted = std::count_if(s.calls.begin(), s.calls.end(), [](const std::string& call) {
      return call.rfind("effect.Halt:UI_CardActive:UI_CardActive#", 0) == 0;
    });
    EXPECT_EQ(halted, 1) << "the clone is halted by the name it was given";
  }
}

TEST(PageCardActivation, ADeckTakenDownWhileACardIsLitHaltsItsKeptClone) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  ASSERT_TRUE(s.Load(eBattleMode::WorldDungeon, 1, 1, true));
  PAGE_Battle& page = *s.Page();
  UIBattle_Deck& deck = *page.m_CardDecks[1];
  CardDeck* cards = deck.GetCardDeck();
  UIBattle_Card* widget = deck.GetCard(0);
  widget->PlayActivation(true);
  ASSERT_EQ(Count(s.calls, "effect.Clone:UI_CardActive:Finish"), 1);
  // The beaten deck's widgets go back to the pool as the next deck comes in.
  deck.UnSet();
  EXPECT_EQ(std::count_if(s.calls.begin(), s.calls.end(),
                          [](const std::string& call) {
                            return call.rfind("effect.Halt:UI_CardActive:", 0) == 0;
                          }),
            1);
  deck.Setup(cards, &page, true);
  // Take the same widget out of the pool again; the others go back.
  std::vector<UIBattle_Card*> others;
  UIBattle_Card* again = nullptr;
  while (again == nullptr && page.IdleBattleCards() > 0) {
    UIBattle_Card* popped = page.PopBattleCard();
    (popped == widget ? again : others.emplace_back()) = popped;
  }
  for (UIBattle_Card* other : others) page.PushBattleCard(other);
  ASSERT_EQ(again, widget);
  again->Init(*cards->mCardList[0], deck, page, page.m_BattleFront->PopBattleCardLarge());
  deck.AddBattleCard(again);
  again->PlayActivation(true);
  EXPECT_EQ(Count(s.calls, "effect.Clone:UI_CardActive:Finish"), 2)
      << "a new card keeps a clone of its own";
}

TEST(PageCardActivation, ASimulationTurnsTheBoardTowardAManualEnemyCard) {
  struct Case {
    const char* name;
    eBattleMode mode;
    bool enemyAutoInTest;
    eBATTLE_CARD_TYPE enemyType;
    T lastType;
    bool manual;  // the enemy card waits for the player's command, its deck now the player's
    T lastTypeAfter;
  };
  const Case cases[] = {
      {"auto off: the enemy card takes the command", eBattleMode::Simulation, false,
       eBATTLE_CARD_TYPE::Monster, T::Friend_All, true, T::Enemy_All},
      {"a single friend target becomes an enemy one", eBattleMode::Simulation, false,
       eBATTLE_CARD_TYPE::Monster, T::Friend, true, T::Enemy},
      {"enemy targets become friend ones", eBattleMode::Simulation, false,
       eBATTLE_CARD_TYPE::Monster, T::Enemy_All, true, T::Friend_All},
      {"the own card's aim is kept", eBattleMode::Simulation, false, eBATTLE_CARD_TYPE::Monster,
       T::Self, true, T::Self},
      {"a battle test with the enemy on auto", eBattleMode::Simulation, true,
       eBATTLE_CARD_TYPE::Monster, T::Friend_All, false, T::Friend_All},
      {"a simulated raid boss always plays itself", eBattleMode::Simulation, false,
       eBATTLE_CARD_TYPE::RaidBossSimulation, T::Friend_All, false, T::Friend_All},
      {"outside a simulation a monster plays itself", eBattleMode::WorldDungeon, false,
       eBATTLE_CARD_TYPE::Monster, T::Friend_All, false, T::Friend_All},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    const EnemyAutoInBattleTest battleTest(c.enemyAutoInTest);
    ASSERT_TRUE(Open(s, c.mode, kSlowOwn, kFastEnemy, c.enemyType));
    PAGE_Battle& page = *s.Page();
    UIBattle_Deck& ownDeck = *page.m_CardDecks[0];
    UIBattle_Deck& enemyDeck = *page.m_CardDecks[1];
    UIBattle_Card* own = ownDeck.GetCard(0);
    UIBattle_Card* enemy = enemyDeck.GetCard(0);
    // An earlier pick, made from the player's side.
    page.TargetSelectionActive(own, c.lastType, nullptr);
    const bool picked = page.TargetedCard() != nullptr;
    struct Seen {
      T lastType;
      bool ownEnemy, enemyEnemy;
      UIBattle_Card* active;
      UIBattle_Card* targeted;
    };
    std::optional<Seen> seen;
    const auto look = [&] {
      seen = Seen{page.LastTargetType(), ownDeck.IsEnemy(), enemyDeck.IsEnemy(), page.ActiveCard(),
                  page.TargetedCard()};
    };
    // A manual card is seen while its bar slides in (the Attack pre-selection comes after); an
    // automatic one when its activation has ended.
    page.mOnRoutineFinished = [&](const std::string& name) {
      if (name == "Process_CardActivated" && !seen) look();
    };
    ASSERT_TRUE(h.RunUntil(
        [&] {
          if (!seen && page.ActiveCard() == enemy) look();
          return seen.has_value();
        },
        60 * 10, "the enemy's activation"));
    EXPECT_EQ(seen->lastType, c.lastTypeAfter);
    EXPECT_EQ(seen->active, c.manual ? enemy : nullptr);
    EXPECT_EQ(seen->enemyEnemy, !c.manual) << "the commanded card's deck is the player's";
    EXPECT_EQ(seen->ownEnemy, c.manual) << "the other deck turns";
    if (c.manual) {
      EXPECT_EQ(seen->targeted, nullptr) << "earlier picks are dropped";
      EXPECT_EQ(page.GetSelfDeck(), &enemyDeck);
      EXPECT_TRUE(page.m_CommandContainer->IsOpen()) << "the bar opens for the enemy card";
      EXPECT_TRUE(page.IsTimePause());
    } else {
      EXPECT_EQ(seen->targeted != nullptr, picked) << "nothing turned, nothing dropped";
    }
  }
}

TEST(PageCardActivation, AWideSkillSendsItsOwnerBackToItsDeckSlot) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  // Two own cards whose only skill hits every enemy; the second card's slot is off the origin.
  s.kit.AddSkill(
      3, T::Enemy_All,
      {battle_test::Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 100, T::Enemy_All)});
  s.kit.AddCard(101, {3});
  ASSERT_TRUE(Open(
      s, eBattleMode::WorldDungeon,
      {battle_test::Stats(101, 30000, 50, 10, 20), battle_test::Stats(101, 30000, 50, 10, 2)},
      {battle_test::Stats(100, 30000, 10, 10, 30), battle_test::Stats(100, 30000, 10, 10, 30)}));
  PAGE_Battle& page = *s.Page();
  page.SetAutoBattle(true);
  UIBattle_Deck& deck = *page.GetSelfDeck();
  UIBattle_Card* owner = deck.GetCard(1);
  const engine::Vector3 slot = owner->transform().parent()->position();
  ASSERT_NE(slot, engine::Vector3::zero) << "a slot the move target could not reach by chance";
  bool fired = false;
  bool done = false;
  page.mOnRoutineStart = [&](PAGE_Battle::ActionRoutine& routine) {
    if (routine.type == eBattleActionType::FireSkill && routine.action->owner_card_index == 1)
      fired = true;
  };
  page.mOnRoutineFinished = [&](const std::string& name) {
    done = done || (fired && name == "Process_FireSkill");
  };
  ASSERT_TRUE(h.RunUntil([&] { return done; }, 60 * 30, "the second card's skill"));
  EXPECT_EQ(owner->MoveTweenPosition(), slot);
  ASSERT_NE(owner->CardLarge(), nullptr);
  EXPECT_EQ(owner->CardLarge()->MoveTweenPosition(), slot)
      << "the large view keeps the same target";
}

}  // namespace
