/*
 * Runs the training panel against a real battle, deck and enemy deck view, but without game
 * content. The tests call the callbacks that the panel installed on the battle and the boss card,
 * then step frames and compare the stored totals with the label texts. That difference is the
 * point: totals change at once, while labels wait for an HP change or the timeout.
 */
#include "screens/battle_hud/UIBattle_UITrainingCenterMode.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleContent.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UIGrid.h"
#include "screens/battle_hud/UIBattle_Deck.h"

namespace {

// Finds nothing for any id. That is enough here, since the cards are put into the deck by hand.
class NoContent : public BattleContent {
 public:
  const SkillDesign* FindSkill(std::int32_t) const override { return nullptr; }
  const CardDesign* FindCard(std::int32_t) const override { return nullptr; }
  const UseItemDesign* FindUseItem(std::int32_t) const override { return nullptr; }
};

class TrainingCenterTest : public ::testing::Test {
 protected:
  TrainingCenterTest() : battle_(eBattleMode::TrainingCenter, content_, {}, {}) {
    // Set before UIInit, which reads it for the first count of turns left.
    battle_.Turn_Max = 10;
    UIPanel& panel = ui_.Panel("Hud", 1);
    engine::GameObject& root = ui_.Object("Training", &panel.transform());
    mode_ = &root.AddComponent<UIBattle_UITrainingCenterMode>();
    mode_->lblSeasonBest = &ui_.Widget<UILabel>("Best", {0, 0}, 100, 20, 1, &root.transform());
    mode_->m_CurrentDamageText =
        &ui_.Widget<UILabel>("Damage", {0, 0}, 100, 20, 1, &root.transform());
    UILabel& turn = ui_.Widget<UILabel>("Turn", {0, 0}, 100, 20, 1, &root.transform());
    // The localized text sits on the label's own object. The end-time label and bar are left
    // unset, so UpdateTime passes over them.
    mode_->lblRemainTurn = &turn.gameObject().AddComponent<LocalizeText>();
    UILabel& boss = ui_.Widget<UILabel>("Boss", {0, 0}, 100, 20, 1, &root.transform());
    mode_->m_BossName = &boss.gameObject().AddComponent<LocalizeText>();
    mode_->lblTimeOut = &ui_.Widget<UILabel>("TimeOut", {0, 0}, 100, 20, 1, &root.transform());
    engine::GameObject& deckObject = ui_.Object("Enemy", &panel.transform());
    enemy_ = &deckObject.AddComponent<UIBattle_Deck>();
    enemy_->m_Grid = &ui_.Object("Grid", &deckObject.transform()).AddComponent<UIGrid>();
    // The earlier best that BattleStart picks up. It lives in shared data, so the destructor sets
    // it back to 0.
    BattleData::Instance().TrainingCenterPrevMaxDamage = 1500;
  }
  ~TrainingCenterTest() override { BattleData::Instance().TrainingCenterPrevMaxDamage = 0; }

  // The deck takes ownership. The returned reference lets a test call the callback the panel put
  // on the card.
  Card& AddCard(eBATTLE_CARD_TYPE type) {
    return deck_.AddCard(std::make_unique<Card>(CS_CardBaseData{}, type));
  }
  static CardMeterBase Meter(eCardMeterTypeFlag type, std::int32_t value) {
    CardMeterBase m;
    m.meter_type = type;
    m.value = value;
    return m;
  }
  std::string Text(const engine::Ref<UILabel>& label) const { return std::string(label->text()); }

  engine::testing::Harness h_{{.dt = 0.1f}};
  engine::testing::UIScene ui_;
  // Declared before the battle, which is constructed with a reference to it.
  NoContent content_;
  Battle battle_;
  CardDeck deck_{1, 1};
  UIBattle_UITrainingCenterMode* mode_ = nullptr;
  UIBattle_Deck* enemy_ = nullptr;
};

TEST_F(TrainingCenterTest, TurnsLeftNeverGoBelowZero) {
  mode_->UIInit(battle_);
  EXPECT_EQ(mode_->lblRemainTurn->InternalKey(), "PAGE_TrainingCenter_BattleTurn");
  EXPECT_EQ(mode_->RemainTurn(), 10);
  // Turn 12 lies past the maximum of 10 and has to give 0 instead of -2.
  const struct { int turn, left; } cases[] = {{4, 6}, {10, 0}, {12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turn);
    ASSERT_TRUE(battle_.mOnTurnCountAddCallback);
    battle_.mOnTurnCountAddCallback(c.turn, 10);
    EXPECT_EQ(mode_->RemainTurn(), c.left);
  }
}

TEST_F(TrainingCenterTest, BossDamageWaitsForTheEnemysHPOrFiveSeconds) {
  // An ordinary monster comes first, so the search has to pass over it to find the boss.
  AddCard(eBATTLE_CARD_TYPE::Monster);
  Card& boss = AddCard(eBATTLE_CARD_TYPE::TrainingCenterBoss);
  // The deck has to be in place before BattleStart, which asks the enemy view for it.
  enemy_->Setup(&deck_, nullptr, true);
  mode_->UIInit(battle_);
  mode_->BattleStart(enemy_);
  ASSERT_TRUE(boss.mOnCardMeterAddCallback);
  // Ten frames are 1 s, enough for the half-second run of the numbers to finish.
  h_.Frames(10);
  EXPECT_EQ(Text(mode_->lblSeasonBest), "1,500");

  boss.mOnCardMeterAddCallback(boss, Meter(eCardMeterTypeFlag::Heal, 900));
  EXPECT_EQ(mode_->CurrDamage(), 0) << "heals count for nothing";
  boss.mOnCardMeterAddCallback(boss, Meter(eCardMeterTypeFlag::Damage, 1200));
  EXPECT_EQ(mode_->CurrDamage(), 1200);
  EXPECT_EQ(mode_->BestDamage(), 1500);
  h_.Frames(10);
  EXPECT_EQ(Text(mode_->m_CurrentDamageText), "0") << "held until the HP shows the hit";
  // Reports an HP change through the deck view, which ends the pause by way of the callback from
  // BattleStart.
  enemy_->OnCardHPChange();
  h_.Frames(10);
  EXPECT_EQ(Text(mode_->m_CurrentDamageText), "1,200");
  EXPECT_TRUE(mode_->DamageNumPause()) << "paused again once the number has arrived";

  boss.mOnCardMeterAddCallback(boss, Meter(eCardMeterTypeFlag::Damage, 800));
  EXPECT_EQ(mode_->BestDamage(), 2000);
  // 45 frames are 4.5 s of the 5 s timeout. UpdateTime has to be called on each frame, because the
  // countdown runs there.
  for (int i = 0; i < 45; ++i) {
    mode_->UpdateTime("01:00");
    h_.Frames(1);
  }
  EXPECT_EQ(Text(mode_->m_CurrentDamageText), "1,200") << "not yet 5 s";
  // Twelve more frames reach 5.7 s: the pause ends at about 5 s and the rest covers the
  // half-second run to 2,000.
  for (int i = 0; i < 12; ++i) {
    mode_->UpdateTime("00:59");
    h_.Frames(1);
  }
  EXPECT_EQ(Text(mode_->m_CurrentDamageText), "2,000");
  EXPECT_EQ(Text(mode_->lblSeasonBest), "2,000");
  EXPECT_EQ(Text(mode_->lblTimeOut), "00:59");
}

// A deck with only an ordinary monster must get neither the meter callback nor a name key.
TEST_F(TrainingCenterTest, WithoutABossNoNameAndNoDamage) {
  Card& monster = AddCard(eBATTLE_CARD_TYPE::Monster);
  enemy_->Setup(&deck_, nullptr, true);
  mode_->UIInit(battle_);
  mode_->BattleStart(enemy_);
  EXPECT_FALSE(monster.mOnCardMeterAddCallback);
  EXPECT_EQ(mode_->m_BossName->InternalKey(), "");
}

}  // namespace
