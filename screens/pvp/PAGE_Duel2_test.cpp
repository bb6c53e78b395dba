// The duel 2 page over the run the model holds: the entry step's registration, the rounds, and the
// battle panel's hit-point gauges, group choice, opponent change and resurrection.
#include <gtest/gtest.h>

#include <string>

#include "base/TolvTime.h"
#include "player/PlayerDuel2Data.h"
#include "screens/pvp/PAGE_Duel2.h"
#include "screens/pvp/PvpScene_test.h"

namespace {

using pvp_testing::PvpScene;

constexpr const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_Duel2/";

CS_Duel2EnterCardData Entered(uint8_t group, uint8_t position, int32_t card, int32_t hp,
                              int32_t max_hp = 2000) {
  CS_Duel2EnterCardData entry;
  entry.deck_group_idx = group;
  entry.deck_idx = position;
  entry.card_idn = card;
  entry.card_level = 10;
  entry.runtime_card_data.runtime_card_hp = hp;
  entry.runtime_card_data.runtime_card_max_hp = max_hp;
  return entry;
}

// A run of three groups of three slots, two known rounds (the first cleared), and what the test
// gives: the registered cards, the flags and the config's extras.
G2C_Duel2InfoGetAck RunOf(std::vector<CS_Duel2EnterCardData> entries,
                          eDuel2Flag flags = eDuel2Flag::None) {
  G2C_Duel2InfoGetAck ack;
  ack.duel2_flags = flags;
  CS_Duel2ConfigData config;
  config.max_round = 5;
  config.max_deck_count = 3;
  config.max_card_count = 3;
  config.reset_type = eDUEL2_RESET_TIME_TYPE::AfterEnterMinutes;
  config.reset_value = 600;
  config.resurrection_enabled = true;
  CS_PriorityRequireItemData price;
  price.reward_type = eREWARD_TYPE::Gem;
  price.reward_count = 100;
  price.max_play_count = 3;
  config.req_resurrection_list = std::vector<CS_PriorityRequireItemData>{price};
  ack.update_config_data = config;
  CS_Duel2EnterData enter;
  enter.enter_card_list = std::move(entries);
  ack.enter_data = enter;
  _P_Duel2RoundInfoData rounds;
  rounds.last_enter_time = TolvTime::REAL_TIME();
  CS_Duel2RoundData first;
  first.round_idx = 1;
  first.is_clear = true;
  first.enemy_nickname = "Ash";
  first.enemy_level = 20;
  CS_Duel2RoundData second;
  second.round_idx = 2;
  second.enemy_nickname = "Birch";
  second.enemy_level = 22;
  second.guild_name = "Lanterns";
  rounds.round_data_list = std::vector<CS_Duel2RoundData>{first, second};
  ack.round_info_data = rounds;
  _P_Duel2PlayRoundEnemyData play;
  play.round_data = second;
  for (uint8_t position : {uint8_t{1}, uint8_t{2}}) {
    CS_Duel2CardShortData enemy;
    enemy.card_idn = 101;
    enemy.deck_idx = position;
    enemy.runtime_card_data.runtime_card_hp = position == 1 ? 500 : -1;
    enemy.runtime_card_data.runtime_card_max_hp = position == 1 ? 1000 : -1;
    play.enemy_card_short_list.push_back(enemy);
  }
  ack.play_round_data = play;
  CS_Duel2RoundChangeEnemyData change;
  change.round_begin = 1;
  change.round_end = 5;
  CS_PriorityRequireItemData changePrice;
  changePrice.reward_type = eREWARD_TYPE::Gold;
  changePrice.reward_count = 3000;
  change.change_enemy_require_items = {changePrice};
  ack.change_enemy_config_data = change;
  return ack;
}

class Duel2PageTest : public ::testing::Test {
 protected:
  void Open(const G2C_Duel2InfoGetAck& run) {
    ASSERT_TRUE(s_.Start());
    PvpScene::Login({}, [](G2C_AccountLoginAck& login) { login.point_data.gem = 500; });
    PlayerDuel2Data::Instance().UpdateInfo(run);
    PAGE_Duel2::Duel2Memory() = {};
    s_.CaptureRequests();
    ASSERT_TRUE(s_.Load("PAGE_Duel2"));
    page_ = PAGE_Duel2::Current();
    ASSERT_NE(page_, nullptr);
  }
  UIPageDuel2PopupBattleDeckContent* DeckRow(int group) const {
    DP2ListItemBase* item = page_->m_PopupBattle->m_ScrollDeck->GetItem(group - 1);
    return item != nullptr ? item->ItemComponent<UIPageDuel2PopupBattleDeckContent>() : nullptr;
  }

  engine::testing::Harness h_;
  PvpScene s_{h_};
  PAGE_Duel2* page_ = nullptr;
};

TEST(Duel2GaugeTest, RuntimeHitPointsGiveTheGaugeItsTextAndWhetherTheCardCanFight) {
  struct Case {
    int32_t hp, max;
    float value;
    bool enabled;
  } cases[] = {
      {-1, -1, 1.0f, true},      // not fought yet in this run
      {0, 2000, 0.0f, false},    // dead
      {500, 2000, 0.25f, true},  // hurt
      {2000, 2000, 1.0f, true},  // whole again
      {2500, 2000, 1.0f, true},  // above its maximum
  };
  for (const Case& c : cases) {
    const auto gauge = UIPageDuel2PopupBattleCard::GaugeOf(c.hp, c.max);
    EXPECT_FLOAT_EQ(gauge.value, c.value) << c.hp;
    EXPECT_EQ(gauge.enabled, c.enabled) << c.hp;
  }
  EXPECT_EQ(PAGE_Duel2::GetDeckIndexSpriteName(3), "img_DeckNumber_03");
  EXPECT_EQ(PAGE_Duel2::GetDeckIndexSpriteName(12), "img_DeckNumber_12");
}

TEST_F(Duel2PageTest, TheEntryStepDropsSoldCardsAndRefusesACardAlreadyRegistered) {
  // 999 is a card the player no longer owns.
  Open(RunOf({Entered(1, 1, 101, -1), Entered(1, 2, 999, -1)}, eDuel2Flag::EnterSet));
  ASSERT_TRUE(page_->m_StepEnter->IsShown());
  EXPECT_FALSE(page_->m_StepRound->IsShown());
  const auto& entries = PlayerDuel2Data::Instance().EnterData().enter_card_list;
  ASSERT_EQ(entries.size(), 1u) << "the sold card's entry went when the step began";
  EXPECT_EQ(entries[0].card_idn, 101);
  // The registered card's slot opens its detail; an empty slot the picker, which refuses 101.
  h_.Tap(std::string(kPage) + "StepEnter/Decks/Deck_1/Grid/Slot_2");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_TRUE(PopupManager::Instance()->IsAlreadyOpen("POPUP_QuickSelection"));
  EXPECT_EQ(PAGE_Duel2::Duel2Memory().EnterLastPosition, 2);
  // Entering sends the registration in list order with each card's current growth.
  PopupManager::Instance()->CloseAll(true);
  s_.Frames(5);
  page_->m_StepEnter->OnEnterClicked();
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  s_.shell.Answer(2, 1);
  ASSERT_EQ(s_.Sent("C2G_Duel2Enter").size(), 1u);
  const auto& sent = s_.Sent("C2G_Duel2Enter").back()->As<C2G_Duel2Enter>();
  ASSERT_EQ(sent.enter_regist_card_list.size(), 1u);
  EXPECT_EQ(sent.enter_regist_card_list[0].card_idn, 101);
}

TEST_F(Duel2PageTest, TheBattlePanelShowsEachCardsHitPointsAndStartsWithALivingGroup) {
  Open(RunOf({Entered(1, 1, 101, 0), Entered(1, 2, 102, 0), Entered(2, 1, 103, 1000),
              Entered(3, 1, 101, -1)}));
  ASSERT_TRUE(page_->m_StepRound->IsShown());
  EXPECT_EQ(s_.Label(std::string(kPage) + "StepRound/Rounds/Round_2/Name"),
            "PAGE_Duel2_RoundEnemyName");
  EXPECT_EQ(s_.Label(std::string(kPage) + "StepRound/Rounds/Round_3/Name"),
            "PAGE_Duel2_UnknownUser");
  // A cleared round opens nothing; the current one opens the panel.
  h_.Tap(std::string(kPage) + "StepRound/Rounds/Round_1");
  EXPECT_FALSE(page_->m_PopupBattle->IsShow());
  h_.Tap(std::string(kPage) + "StepRound/Rounds/Round_2");
  ASSERT_TRUE(page_->m_PopupBattle->IsShow());
  EXPECT_EQ(s_.Label(std::string(kPage) + "PopupBattle/EnemyCards/Card_1/HPText"), "50%");
  EXPECT_EQ(s_.Label(std::string(kPage) + "PopupBattle/EnemyCards/Card_2/HPText"), "100%");
  // The remembered group 1 is dead: the selection moved to group 2, the first living card's.
  EXPECT_EQ(page_->m_PopupBattle->SelectedDeckGroup(), 2);
  ASSERT_NE(DeckRow(1), nullptr);
  EXPECT_FALSE(DeckRow(1)->SelectEnabled());
  EXPECT_TRUE(DeckRow(1)->ResurrectionShown()) << "a dead group offers its resurrection";
  EXPECT_EQ(s_.Label(std::string(kPage) + "PopupBattle/Decks/Deck_2/Grid/Card_1/HPText"), "50%");
  ASSERT_TRUE(page_->m_PopupBattle->ChangeEnemyPrice().has_value());
  EXPECT_EQ(page_->m_PopupBattle->ChangeEnemyPrice()->reward_count, 3000);
  h_.Tap(std::string(kPage) + "PopupBattle/Btn_StartBattle");
  ASSERT_EQ(s_.Sent("C2G_Duel2BattleStart").size(), 1u);
  const auto& start = s_.Sent("C2G_Duel2BattleStart").back()->As<C2G_Duel2BattleStart>();
  EXPECT_EQ(start.round_idx, 2);
  EXPECT_EQ(start.deck_group_idx, 2);
}

TEST_F(Duel2PageTest, WithEveryCardDeadNothingStartsAndTheOpponentCannotBeChanged) {
  Open(RunOf({Entered(1, 1, 101, 0), Entered(2, 1, 102, 0)}));
  h_.Tap(std::string(kPage) + "StepRound/Rounds/Round_2");
  ASSERT_TRUE(page_->m_PopupBattle->IsShow());
  EXPECT_EQ(page_->m_PopupBattle->SelectedDeckGroup(), 0);
  EXPECT_FALSE(page_->m_PopupBattle->ChangeEnemyPrice().has_value())
      << "no living own card: no price";
  h_.Tap(std::string(kPage) + "PopupBattle/Btn_StartBattle");
  EXPECT_EQ(s_.Toast(), "PAGE_Duel2_Error_AllDeckIsDie");
  EXPECT_TRUE(s_.Sent("C2G_Duel2BattleStart").empty());
}

TEST_F(Duel2PageTest, AResurrectedGroupBecomesTheSelectedOne) {
  Open(RunOf({Entered(1, 1, 101, 0), Entered(2, 1, 102, 800)}));
  h_.Tap(std::string(kPage) + "StepRound/Rounds/Round_2");
  ASSERT_EQ(page_->m_PopupBattle->SelectedDeckGroup(), 2);
  page_->m_PopupBattle->OnResurrect(1);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  s_.shell.Answer(2, 1);
  ASSERT_EQ(s_.Sent("C2G_Duel2Resurrection").size(), 1u);
  const auto& sent = s_.Sent("C2G_Duel2Resurrection").back()->As<C2G_Duel2Resurrection>();
  EXPECT_EQ(sent.deck_group_idx, 1);
  EXPECT_EQ(sent.require_type, eREWARD_TYPE::Gem);
  // The model resets the group's states as the answer's handler does, then the panel hears it.
  G2C_Duel2ResurrectionAck ack;
  ack.deck_group_idx = 1;
  ack.resurrection_count = 1;
  PlayerDuel2Data::Instance().Apply(ack);
  s_.Answer("C2G_Duel2Resurrection", ack);
  s_.Frames(2);
  EXPECT_EQ(page_->m_PopupBattle->SelectedDeckGroup(), 1);
  EXPECT_TRUE(DeckRow(1)->SelectEnabled());
}

}  // namespace
