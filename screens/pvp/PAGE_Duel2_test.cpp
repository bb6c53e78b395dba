// The duel 2 page over the run the model holds: the entry step's registration, the rounds, and the
// battle panel's hit-point gauges, group choice, opponent change and resurrection.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/BattleData.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UIScrollView.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerDuel2Data.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/pvp/PAGE_Duel2.h"
#include "screens/pvp/PvpScene_test.h"
#include "ui/PopupManager.h"
#include "ui/UI_CardSmall.h"

namespace {

using pvp_testing::PvpScene;

// Paths in the tests are this prefix and the node names given by the page's template, so renaming
// a node there means changing the paths here.
constexpr const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_Duel2/";

// One registered card at level 10. The hit points follow the run's convention: -1 for a card that
// has not fought yet, 0 for a dead one, otherwise what is left of max_hp.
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
  // The free reset comes 600 minutes, ten hours, after last_enter_time, which is set to the
  // present below. By the time the page reads it a moment has passed, hence the "9h 59m" in the
  // expected texts.
  config.reset_type = eDUEL2_RESET_TIME_TYPE::AfterEnterMinutes;
  config.reset_value = 600;
  config.resurrection_enabled = true;
  // Resurrection costs 100 gems, which the 500 gems given at login can pay.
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
  // Only rounds 1 and 2 of the five get data, so rounds 3 to 5 are the unknown ones. Round 1 has
  // no guild and round 2 has one, which gives both forms of the guild line.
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
  // The round being played is round 2, with the same opponent as in the list; a battle started
  // from the panel must therefore carry round_idx 2.
  _P_Duel2PlayRoundEnemyData play;
  play.round_data = second;
  for (uint8_t position : {uint8_t{1}, uint8_t{2}}) {
    CS_Duel2CardShortData enemy;
    enemy.card_idn = 101;
    enemy.deck_idx = position;
    // The first enemy card is hurt, 500 of 1000, and reads "50%"; the second has not fought, -1 of
    // -1, and reads "100%".
    enemy.runtime_card_data.runtime_card_hp = position == 1 ? 500 : -1;
    enemy.runtime_card_data.runtime_card_max_hp = position == 1 ? 1000 : -1;
    play.enemy_card_short_list.push_back(enemy);
  }
  ack.play_round_data = play;
  // The range 1 to 5 covers every round of the run, so a change is on offer in round 2, here for
  // 3000 gold.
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

// Shared fixture: Open brings the game, the login and the run into place and loads the page, and
// the helpers find popups, slots and deck rows.
class Duel2PageTest : public ::testing::Test {
 protected:
  // `ready` runs once the game has started, before the page loads.
  void Open(const G2C_Duel2InfoGetAck& run, const std::function<void()>& ready = {}) {
    // A failed ASSERT returns from the enclosing function only, which is why the helpers that use
    // it return void.
    ASSERT_TRUE(s_.Start());
    LoadEnglishStringTable();  // the texts as the player reads them
    PvpScene::Login({}, [](G2C_AccountLoginAck& login) { login.point_data.gem = 500; });
    // The model has to hold the run before the page loads, since Begin reads the EnterSet flag
    // from it to choose the step.
    PlayerDuel2Data::Instance().UpdateInfo(run);
    // The memory is a static that outlives each test of the process; without this reset a card
    // choice or deck group left by an earlier test would leak in. It sets the deck group back to
    // 1.
    PAGE_Duel2::Duel2Memory() = {};
    // Capturing starts before the page loads, so requests sent while a step begins are recorded
    // too.
    s_.CaptureRequests();
    // Runs after the memory reset on purpose: values that a test puts into the memory here are
    // still there when the page begins.
    if (ready) ready();
    ASSERT_TRUE(s_.Load("PAGE_Duel2"));
    page_ = PAGE_Duel2::Current();
    ASSERT_NE(page_, nullptr);
  }
  // Null unless the picker is the topmost popup. Once a card's detail opens over it this gives
  // null although the picker is still open, so such tests ask IsAlreadyOpen instead.
  static POPUP_QuickSelection* Picker() {
    return dynamic_cast<POPUP_QuickSelection*>(PopupManager::Instance()->CurrentPopup());
  }
  static POPUP_CardDetail* Detail() {
    return dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup());
  }
  // Finds the row by its card and not by its index, so the sort order does not matter. The picker
  // must be the current popup, as the result of Picker() is used unchecked; callers wait for it
  // first.
  void TapPickerRow(int32_t idn) {
    for (DP2ListItemBase* item : Picker()->m_CardMiddleScroll->GetList()) {
      auto* row = item->ItemComponent<UICardQuickSelectionItem>();
      // List items without this component are passed over, as are rows of other cards.
      if (row == nullptr || row->CardIDN() != idn) continue;
      engine::Vector2 at;
      ASSERT_TRUE(UIPath::ScreenPointOf(row->gameObject(), at));
      h_.TapAt(at);
      return;
    }
    FAIL() << "no picker row shows " << idn;
  }
  // A tap at a button that closes its popup (the button is gone when the tap would be checked).
  void TapClosing(std::string_view path) {
    engine::Vector2 at;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(path, at, &why)) << why;
    h_.TapAt(at);
  }
  // Group and position both count from 1, as in the node names: Slot(2, 3) looks up
  // "Deck_2/Grid/Slot_3".
  UIPageDuel2StepEnterCard* Slot(int group, int position) const {
    return h_.Find<UIPageDuel2StepEnterCard>(std::string(kPage) + "StepEnter/Decks/Deck_" +
                                             std::to_string(group) + "/Grid/Slot_" +
                                             std::to_string(position));
  }
  UIPageDuel2PopupBattleDeckContent* DeckRow(int group) const {
    // Groups count from 1 and list items from 0, so group 2 is item 1. This relies on the list
    // holding one row per group in ascending order.
    DP2ListItemBase* item = page_->m_PopupBattle->m_ScrollDeck->GetItem(group - 1);
    return item != nullptr ? item->ItemComponent<UIPageDuel2PopupBattleDeckContent>() : nullptr;
  }

  // The order of these members matters: the scene is constructed with a reference to the harness,
  // so the harness has to be built before it and destroyed after it. The page pointer owns nothing
  // and is valid only after Open.
  engine::testing::Harness h_;
  PvpScene s_{h_};
  PAGE_Duel2* page_ = nullptr;
};

// Needs no scene, as both functions under test are static. The gauge is hit points over maximum,
// so 500 of 2000 gives 0.25; 2500 of 2000 would be 1.25 and is held at 1. Negative hit points
// count as a full gauge, and of these cases only 0 leaves the card unable to fight.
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

// Group 1 gets an owned card and a sold one. The step must remove the sold entry as it begins, and
// what Enter sends afterwards must hold the remaining card alone.
TEST_F(Duel2PageTest, TheEntryStepDropsSoldCardsAndRefusesACardAlreadyRegistered) {
  // 999 is a card the player no longer owns.
  Open(RunOf({Entered(1, 1, 101, -1), Entered(1, 2, 999, -1)}, eDuel2Flag::EnterSet));
  ASSERT_TRUE(page_->m_StepEnter->IsShown());
  EXPECT_FALSE(page_->m_StepRound->IsShown());
  // A reference to the model's own list, so it shows the state after the step began and not a copy
  // taken before.
  const auto& entries = PlayerDuel2Data::Instance().EnterData().enter_card_list;
  ASSERT_EQ(entries.size(), 1u) << "the sold card's entry went when the step began";
  EXPECT_EQ(entries[0].card_idn, 101);
  // The registered card's slot opens its detail; an empty slot the picker, which refuses 101.
  h_.Tap(std::string(kPage) + "StepEnter/Decks/Deck_1/Grid/Slot_2");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_TRUE(PopupManager::Instance()->IsAlreadyOpen("POPUP_QuickSelection"));
  // Tapping the empty slot stores its position at once, before any card is picked; this is what
  // lets a reload reopen the choice.
  EXPECT_EQ(PAGE_Duel2::Duel2Memory().EnterLastPosition, 2);
  // Entering sends the registration in list order with each card's current growth.
  PopupManager::Instance()->CloseAll(true);
  s_.Frames(5);
  page_->m_StepEnter->OnEnterClicked();
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  // The first number is how many buttons the message has, the second the index of the one pressed;
  // of two buttons, index 1 is the one that agrees.
  s_.shell.Answer(2, 1);
  ASSERT_EQ(s_.Sent("C2G_Duel2Enter").size(), 1u);
  const auto& sent = s_.Sent("C2G_Duel2Enter").back()->As<C2G_Duel2Enter>();
  ASSERT_EQ(sent.enter_regist_card_list.size(), 1u);
  EXPECT_EQ(sent.enter_regist_card_list[0].card_idn, 101);
}

// Without EnterSet the page opens at the rounds. Group 1 is dead throughout, group 2 has a card at
// 1000 of 2000 and group 3 an unfought one, so the remembered group 1 has to give way to group 2
// and not to group 3.
TEST_F(Duel2PageTest, TheBattlePanelShowsEachCardsHitPointsAndStartsWithALivingGroup) {
  Open(RunOf({Entered(1, 1, 101, 0), Entered(1, 2, 102, 0), Entered(2, 1, 103, 1000),
              Entered(3, 1, 101, -1)}));
  ASSERT_TRUE(page_->m_StepRound->IsShown());
  EXPECT_EQ(s_.Label(std::string(kPage) + "StepRound/Rounds/Round_2/Name"), "Lv.22 Birch");
  EXPECT_EQ(s_.Label(std::string(kPage) + "StepRound/Rounds/Round_3/Name"), "???");
  // A cleared round opens nothing; the current one opens the panel.
  h_.Tap(std::string(kPage) + "StepRound/Rounds/Round_1");
  EXPECT_FALSE(page_->m_PopupBattle->IsShow());
  h_.Tap(std::string(kPage) + "StepRound/Rounds/Round_2");
  ASSERT_TRUE(page_->m_PopupBattle->IsShow());
  EXPECT_EQ(s_.Label(std::string(kPage) + "PopupBattle/EnemyCards/Card_1/HPText"), "50%");
  // One enemy cell and one deck cell are checked, since both are made from the same cell
  // component; the last path part finds the face placed under the cell's empty "Card" holder.
  for (const char* cell : {"EnemyCards/Card_1", "Decks/Deck_2/Grid/Card_1"}) {
    auto* face = h_.Find<UI_CardSmall>(std::string(kPage) + "PopupBattle/" + cell + "/Card/*");
    ASSERT_NE(face, nullptr) << cell;
    ASSERT_NE(face->m_CardImageLoader, nullptr);
    EXPECT_FALSE(face->m_CardImageLoader->m_SmoothedApply) << cell << ": no fade on each opening";
  }
  EXPECT_EQ(s_.Label(std::string(kPage) + "PopupBattle/EnemyCards/Card_2/HPText"), "100%");
  // The remembered group 1 is dead: the selection moved to group 2, the first living card's.
  EXPECT_EQ(page_->m_PopupBattle->SelectedDeckGroup(), 2);
  ASSERT_NE(DeckRow(1), nullptr);
  EXPECT_FALSE(DeckRow(1)->SelectEnabled());
  EXPECT_TRUE(DeckRow(1)->ResurrectionShown()) << "a dead group offers its resurrection";
  EXPECT_EQ(s_.Label(std::string(kPage) + "PopupBattle/Decks/Deck_2/Grid/Card_1/HPText"), "50%");
  // There is a living own card here, so the price from the change config is offered.
  ASSERT_TRUE(page_->m_PopupBattle->ChangeEnemyPrice().has_value());
  EXPECT_EQ(page_->m_PopupBattle->ChangeEnemyPrice()->reward_count, 3000);
  h_.Tap(std::string(kPage) + "PopupBattle/Btn_StartBattle");
  ASSERT_EQ(s_.Sent("C2G_Duel2BattleStart").size(), 1u);
  const auto& start = s_.Sent("C2G_Duel2BattleStart").back()->As<C2G_Duel2BattleStart>();
  // Round 2 is the round being played, and group 2 the one the panel chose by itself.
  EXPECT_EQ(start.round_idx, 2);
  EXPECT_EQ(start.deck_group_idx, 2);
}

// Both registered cards have 0 hit points and group 3 has no card, so no group can fight. A
// selected group of 0 stands for none, and the start button then answers with a toast instead of a
// request.
TEST_F(Duel2PageTest, WithEveryCardDeadNothingStartsAndTheOpponentCannotBeChanged) {
  Open(RunOf({Entered(1, 1, 101, 0), Entered(2, 1, 102, 0)}));
  h_.Tap(std::string(kPage) + "StepRound/Rounds/Round_2");
  ASSERT_TRUE(page_->m_PopupBattle->IsShow());
  EXPECT_EQ(page_->m_PopupBattle->SelectedDeckGroup(), 0);
  EXPECT_FALSE(page_->m_PopupBattle->ChangeEnemyPrice().has_value())
      << "no living own card: no price";
  h_.Tap(std::string(kPage) + "PopupBattle/Btn_StartBattle");
  EXPECT_EQ(s_.Toast(), "Every deck group is down.");
  EXPECT_TRUE(s_.Sent("C2G_Duel2BattleStart").empty());
}

// Group 2 is alive and selected, so the final selection of group 1 can only come from the
// resurrection and not from a search for the first living group at opening.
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
  // The payment type is that of the config's only resurrection price, 100 gems.
  EXPECT_EQ(sent.require_type, eREWARD_TYPE::Gem);
  // The model resets the group's states as the answer's handler does, then the panel hears it.
  G2C_Duel2ResurrectionAck ack;
  ack.deck_group_idx = 1;
  ack.resurrection_count = 1;
  // The model is updated before the answer is delivered because the panel reads the group's state
  // from it; the other way round, group 1 would still be dead when the panel hears of it.
  PlayerDuel2Data::Instance().Apply(ack);
  s_.Answer("C2G_Duel2Resurrection", ack);
  s_.Frames(2);
  EXPECT_EQ(page_->m_PopupBattle->SelectedDeckGroup(), 1);
  EXPECT_TRUE(DeckRow(1)->SelectEnabled());
}

// A run that waits for its registration, with the NPC's notices.
G2C_Duel2InfoGetAck EntryWith(std::vector<std::string> messages,
                              std::vector<CS_Duel2EnterCardData> entries = {}) {
  // The EnterSet flag makes the page open at the entry step, where the NPC stands. The config can
  // be reached without a check because RunOf fills it in each time.
  G2C_Duel2InfoGetAck run = RunOf(std::move(entries), eDuel2Flag::EnterSet);
  run.update_config_data->npc_actor_image = "npc_duel";
  run.update_config_data->npc_actor_name = "Marla";
  CS_Duel2MessageInfo info;
  info.msg_repeat_sec = 2.0f;
  info.message_list = std::move(messages);
  run.update_config_data->message_info = info;
  return run;
}

// The notice is typed from the top of its box; only with more than one message does another
// come after the repeat time.
class Duel2NoticeTest : public Duel2PageTest,
                        public ::testing::WithParamInterface<std::vector<std::string>> {};

// The checks come 1.5, 4.5 and 7.5 seconds after opening, with a repeat time of 2 seconds. Two
// messages therefore show as first, second, first, while a single one stays unchanged throughout.
TEST_P(Duel2NoticeTest, TheNpcRepeatsItsNoticesOnlyWhenItHasSeveral) {
  const std::vector<std::string>& messages = GetParam();
  Open(EntryWith(messages));
  const std::string notice = std::string(kPage) + "StepEnter/Npc/Notice/Text";
  EXPECT_EQ(s_.Label(std::string(kPage) + "StepEnter/Npc/Name"), "Marla");
  h_.Seconds(1.5f);
  EXPECT_EQ(s_.Label(notice), messages[0]);
  UIScrollView& scroll = *page_->m_StepEnter->m_NpcNoticeScroll;
  // The resting position is taken before the scroll view is moved by 40, as the reader would move
  // it, so that the later check can tell a return to the top from a box left alone.
  const engine::Vector3 top = scroll.transform().localPosition();
  scroll.MoveRelative({0, 40, 0});
  h_.Seconds(3.0f);
  // For a single message back() and the first element are the same text, so one expectation serves
  // both parameter sets.
  EXPECT_EQ(s_.Label(notice), messages.back()) << messages.size() << " message(s)";
  // With two messages the second has started by now and put the box back to its top; with one
  // nothing was typed again and the offset of 40 remains.
  EXPECT_NEAR(scroll.transform().localPosition().y, messages.size() > 1 ? top.y : top.y + 40.0f,
              0.01f)
      << "a new notice starts at the top; the one notice stays where it was read";
  h_.Seconds(3.0f);
  EXPECT_EQ(s_.Label(notice), messages[0]) << "two messages take turns";
}

// One run with a single notice and one with two, the smallest number that can take turns.
INSTANTIATE_TEST_SUITE_P(Messages, Duel2NoticeTest,
                         ::testing::Values(std::vector<std::string>{"Pick your cards."},
                                           std::vector<std::string>{"Pick your cards.",
                                                                    "Hurt cards stay hurt."}));

// The portrait comes at the picture's own size, not stretched to its place.
TEST_F(Duel2PageTest, TheNpcPortraitIsShownPixelPerfect) {
  // The message list is present but empty, so the notice has to stay blank while the portrait is
  // still loaded. The tag is "actor_L_" followed by the config's image name.
  Open(EntryWith({}));
  WQYarrow_ImageLoader* portrait = page_->m_StepEnter->m_NpcImage.get();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->ImageTag(), "actor_L_npc_duel");
  EXPECT_TRUE(portrait->MakePixelPerfect());
  EXPECT_EQ(s_.Label(std::string(kPage) + "StepEnter/Npc/Notice/Text"), "")
      << "no message, no notice";
}

// Entering needs a card; an answer without an opponent keeps the step and says so, one with the
// first round's opponent moves to the rounds.
TEST_F(Duel2PageTest, EnteringNeedsACardAndAnAnswerWithoutAnOpponentKeepsTheStep) {
  // Starts with nothing registered, so the first tap must be stopped by the step itself: a toast
  // appears and no request goes out.
  Open(RunOf({}, eDuel2Flag::EnterSet));
  h_.Tap(std::string(kPage) + "StepEnter/Btn_Enter");
  s_.Frames(2);
  EXPECT_EQ(s_.Toast(), "Register at least one card.");
  EXPECT_TRUE(s_.Sent("C2G_Duel2Enter").empty());

  // The entry is put straight into the model while the step is on screen; the step reads the list
  // when the button is tapped, so no refresh is needed in between.
  PlayerDuel2Data::Instance().EnterData().enter_card_list = {Entered(2, 1, 102, -1)};
  // Used twice, since the first answer leaves the step open and the player can try again.
  const auto enter = [&] {
    h_.Tap(std::string(kPage) + "StepEnter/Btn_Enter");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    EXPECT_EQ(s_.shell.MessageText(), "Start the run with these cards?");
    s_.shell.Answer(2, 1);
  };
  enter();
  ASSERT_EQ(s_.Sent("C2G_Duel2Enter").size(), 1u);
  const auto& sent = s_.Sent("C2G_Duel2Enter").back()->As<C2G_Duel2Enter>();
  ASSERT_EQ(sent.enter_regist_card_list.size(), 1u);
  EXPECT_EQ(sent.enter_regist_card_list[0].deck_group_idx, 2);
  EXPECT_EQ(sent.enter_regist_card_list[0].deck_idx, 1);
  // A default answer carries no round data, which the step has to take as no opponent found.
  G2C_Duel2EnterAck none;
  s_.Answer("C2G_Duel2Enter", none);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_EQ(s_.shell.MessageText(), "No opponent was found.");
  s_.shell.Answer(1, 0);
  EXPECT_TRUE(page_->m_StepEnter->IsShown());

  enter();
  G2C_Duel2EnterAck found;
  // Only the opponent is borrowed from a fresh run; its presence in the answer is what moves the
  // page on to the rounds.
  found.play_round_data = RunOf({}).play_round_data;
  s_.Answer("C2G_Duel2Enter", found);
  s_.Frames(2);
  EXPECT_FALSE(page_->m_StepEnter->IsShown());
  EXPECT_TRUE(page_->m_StepRound->IsShown());
}

// An empty slot's pick goes into that slot through the detail's deck button; the registered
// card's detail takes it out again.
TEST_F(Duel2PageTest, APickedCardGoesIntoItsSlotAndItsDetailTakesItOut) {
  // Card 101 is registered in group 1, so the picker opened from group 2 must list it and yet
  // refuse it. The test then takes card 102 through the whole way in and out.
  Open(RunOf({Entered(1, 1, 101, -1)}, eDuel2Flag::EnterSet));
  h_.Tap(std::string(kPage) + "StepEnter/Decks/Deck_2/Grid/Slot_3");
  ASSERT_TRUE(s_.Until([&] { return Picker() != nullptr; }, "the card picker"));
  s_.Frames(5);
  EXPECT_EQ(s_.Label("**/POPUP_QuickSelection/Frame/Title"), "Choose a card");
  std::vector<int32_t> order;
  for (const CardPairDataInfo* pair : Picker()->ShownCards())
    order.push_back(pair->m_Card->card_idn);
  EXPECT_EQ(order, (std::vector<int32_t>{103, 102, 101})) << "the strongest first";
  TapPickerRow(101);
  s_.Frames(2);
  EXPECT_EQ(s_.Toast(), "That card is already registered.");
  // Works only because the refusal above left the picker open.
  TapPickerRow(102);
  ASSERT_TRUE(s_.Until([&] { return Detail() != nullptr; }, "the picked card's detail"));
  s_.Frames(3);
  // The deck button puts the card into the slot remembered from the tap, then the detail and the
  // picker beneath it both close.
  TapClosing("**/POPUP_CardDetail/Frame/Btn_DeckEquip");
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() == nullptr; },
                       "both popups closed"));
  const auto& entries = PlayerDuel2Data::Instance().EnterData().enter_card_list;
  ASSERT_EQ(entries.size(), 2u);
  // The new entry is appended, so the card registered earlier keeps index 0.
  EXPECT_EQ(entries[1].card_idn, 102);
  EXPECT_EQ(entries[1].deck_group_idx, 2);
  EXPECT_EQ(entries[1].deck_idx, 3);
  EXPECT_EQ(entries[1].runtime_card_data.runtime_card_hp, -1) << "a new entry has not fought";
  ASSERT_NE(Slot(2, 3), nullptr);
  EXPECT_TRUE(Slot(2, 3)->CardShown());
  // The finished choice clears the remembered card, otherwise a reload would open its detail
  // again.
  EXPECT_EQ(PAGE_Duel2::Duel2Memory().EnterLastCardIDN, 0);

  // The slot is filled now, so the same tap leads straight to the card's detail without the
  // picker, and the same deck button removes the card instead of adding it.
  h_.Tap(std::string(kPage) + "StepEnter/Decks/Deck_2/Grid/Slot_3");
  ASSERT_TRUE(s_.Until([&] { return Detail() != nullptr; }, "the registered card's detail"));
  s_.Frames(3);
  TapClosing("**/POPUP_CardDetail/Frame/Btn_DeckEquip");
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() == nullptr; },
                       "the detail closed"));
  // The reference taken above still names the model's list, so it shows the removal.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].card_idn, 101);
  EXPECT_FALSE(Slot(2, 3)->CardShown());
}

// The reset button after the run's state: free once the reset time has passed, else for the
// price the config asks, else not at all; the answer's refusal is told by its result's name.
struct ResetCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // True sets the start of the run back past the reset time; it also decides whether the answer
  // accepts or refuses the reset.
  bool time_passed;
  bool priced;
  // Payment type expected in the request: None for the free reset. The closed case never gets as
  // far as comparing it.
  eREWARD_TYPE sent;
  const char* description;
};
class Duel2ResetTest : public Duel2PageTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(Duel2ResetTest, TheResetButtonFollowsTheRunsResetState) {
  const ResetCase& c = GetParam();
  G2C_Duel2InfoGetAck run = RunOf({Entered(1, 1, 101, 500)});
  // 601 minutes against a reset time of 600 is just past the limit, so the reset is free.
  if (c.time_passed) run.round_info_data->last_enter_time = TolvTime::REAL_TIME().AddMinutes(-601);
  if (c.priced) {
    CS_PriorityRequireItemData price;
    price.reward_type = eREWARD_TYPE::Gem;
    price.reward_count = 100;
    run.update_config_data->require_item_list = std::vector<CS_PriorityRequireItemData>{price};
  }
  Open(run);
  EXPECT_EQ(s_.Label(std::string(kPage) + "StepRound/Description"), c.description);
  // TryTap reports whether the button took the tap, where a plain Tap would not let the closed
  // case be checked this way.
  const bool tapped = h_.TryTap(std::string(kPage) + "StepRound/Btn_Reset");
  // Neither free nor priced: the button must not react, open a message or send anything, and the
  // test ends here.
  if (!c.time_passed && !c.priced) {
    EXPECT_FALSE(tapped) << "the button is greyed out";
    s_.Frames(2);
    EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr);
    EXPECT_TRUE(s_.Sent("C2G_Duel2ResetChallenge").empty());
    return;
  }
  ASSERT_TRUE(tapped);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  // A search limited to position 0 tests for the beginning of the text, so whatever follows the
  // question is left open.
  EXPECT_EQ(s_.shell.MessageText().rfind("Reset the run?", 0), 0u) << s_.shell.MessageText();
  s_.shell.Answer(2, 1);
  s_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_Duel2ResetChallenge").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_Duel2ResetChallenge").back()->As<C2G_Duel2ResetChallenge>().require_type,
            c.sent);
  // The priced case is refused on purpose, although its request was correct, so that the refusal's
  // path is run as well.
  G2C_Duel2ResetChallengeAck ack;
  ack.result =
      c.time_passed ? eDuel2ResetResult::Success : eDuel2ResetResult::NotAvailableResetTime;
  s_.Answer("C2G_Duel2ResetChallenge", ack);
  s_.Frames(2);
  // Success leads back to registering cards; a refusal leaves the rounds on screen and tells its
  // reason in a toast.
  EXPECT_EQ(page_->m_StepEnter->IsShown(), c.time_passed);
  EXPECT_EQ(page_->m_StepRound->IsShown(), !c.time_passed);
  if (!c.time_passed) {
    EXPECT_EQ(s_.Toast(), "The run cannot be reset yet.");
  }
}

// Free, priced and closed are the three states of the button; the lambda names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(States, Duel2ResetTest,
                         ::testing::Values(ResetCase{"free", true, false, eREWARD_TYPE::None,
                                                     "The run can be reset for free."},
                                           ResetCase{"priced", false, true, eREWARD_TYPE::Gem,
                                                     "Reset now for a price, or free in 9h 59m."},
                                           ResetCase{"closed", false, false, eREWARD_TYPE::None,
                                                     "Free reset in 9h 59m."}),
                         [](const auto& info) { return std::string(info.param.name); });

// An interrupted battle is offered at the round step: cancelled, refused as invalid, or resumed
// into the battle with its deck group remembered.
struct ResumeCase {
  // Each case gives the button pressed, the server's answer and what must follow. Button 1 resumes
  // and button 0 cancels; an empty toast means that none may appear.
  const char* name;
  int button;
  eDuel2ResumeResult result;
  const char* toast;
  const char* page;
};
class Duel2ResumeTest : public Duel2PageTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(Duel2ResumeTest, AnInterruptedBattleIsOfferedAtTheRoundStep) {
  const ResumeCase& c = GetParam();
  // ResumeExist without EnterSet opens the round step, which asks its question unprompted. Group 3
  // is registered so that a resumed battle can name a group other than the default 1.
  Open(RunOf({Entered(1, 1, 101, 500), Entered(3, 1, 102, -1)}, eDuel2Flag::ResumeExist));
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_EQ(s_.shell.MessageText(), "Resume the interrupted battle?");
  s_.shell.Answer(2, c.button);
  ASSERT_EQ(s_.Sent("C2G_Duel2BattleResume").size(), 1u);
  // Both buttons send the same request; cancelling is only a flag in it.
  EXPECT_EQ(s_.Sent("C2G_Duel2BattleResume").back()->As<C2G_Duel2BattleResume>().cancel,
            c.button != 1);
  G2C_Duel2BattleResumeAck ack;
  ack.result = c.result;
  // Only a successful answer carries battle data. The own card is 102 at position 1 of group 3,
  // matching the registered entry.
  if (c.result == eDuel2ResumeResult::Success) {
    _P_Duel2BattleResumeData resume;
    resume.round_idx = 2;
    resume.deck_group_idx = 3;
    CS_Duel2BattleCardData mine;
    mine.card_idn = 102;
    mine.deck_idx = 1;
    mine.level = 10;
    mine.max_hp = 2000;
    resume.mine_card_list.push_back(mine);
    // The enemy is a copy of the own card with another card number, enough for the battle to load.
    CS_Duel2BattleCardData enemy = mine;
    enemy.card_idn = 101;
    resume.enemy_card_list.push_back(enemy);
    ack.resume_data = resume;
  }
  s_.Answer("C2G_Duel2BattleResume", ack);
  s_.Frames(3);
  EXPECT_EQ(s_.Toast(), c.toast);
  // The two cases that stay on the page meet this at once; the resumed one has to wait for the
  // battle page.
  ASSERT_TRUE(s_.Until([&] { return s_.CurrentPage() == c.page; }, c.page));
  if (c.result == eDuel2ResumeResult::Success) {
    // Open set this to 1, so the 3 can only come from the resume data. The panel will then start
    // from that group after the battle.
    EXPECT_EQ(PAGE_Duel2::Duel2Memory().BattleLastSelectedDeckGroupIndex, 3);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_Duel2");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Duel2ResumeTest,
    ::testing::Values(ResumeCase{"cancelled", 0, eDuel2ResumeResult::CancelSuccess, "",
                                 "PAGE_Duel2"},
                      ResumeCase{"invalid", 1, eDuel2ResumeResult::InvalidResumeData,
                                 "The interrupted battle cannot be resumed.", "PAGE_Duel2"},
                      ResumeCase{"resumed", 1, eDuel2ResumeResult::Success, "", "PAGE_Battle"}),
    [](const auto& info) { return std::string(info.param.name); });

// The opponent's change asks with its price, names a fought opponent and the changes left, and
// reopens the panel on the new opponent; an answer without one is told.
TEST_F(Duel2PageTest, ChangingTheOpponentAsksWithItsPriceAndReopensOnTheNewOne) {
  G2C_Duel2InfoGetAck run = RunOf({Entered(1, 1, 101, 800)});
  // Hit points other than -1 mark the enemy cards as having fought, which brings the extra first
  // line into the question.
  for (CS_Duel2CardShortData& enemy : run.play_round_data->enemy_card_short_list)
    enemy.runtime_card_data.runtime_card_hp = 300;  // both fought already
  CS_PriorityRequireItemData price;
  price.reward_type = eREWARD_TYPE::Gem;
  price.reward_count = 100;
  // The limit of 3 with no change made yet is what the message counts as "3 changes left".
  price.max_play_count = 3;
  run.change_enemy_config_data->change_enemy_require_items = {price};
  Open(run);
  h_.Tap(std::string(kPage) + "StepRound/Rounds/Round_2");
  ASSERT_TRUE(page_->m_PopupBattle->IsShow());
  const auto change = [&] {
    h_.Tap(std::string(kPage) + "PopupBattle/Btn_ChangeEnemy");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    // Only the beginning is compared, so the text that follows the number of changes is not fixed
    // here.
    EXPECT_EQ(s_.shell.MessageText().rfind("You have already fought this opponent.\n"
                                           "Change the opponent of this round?\n3 changes left",
                                           0),
              0u)
        << s_.shell.MessageText();
    s_.shell.Answer(2, 1);
    s_.Frames(2);
  };
  change();
  ASSERT_EQ(s_.Sent("C2G_Duel2ChangeEnemy").size(), 1u);
  const auto& sent = s_.Sent("C2G_Duel2ChangeEnemy").back()->As<C2G_Duel2ChangeEnemy>();
  EXPECT_EQ(sent.round_idx, 2);
  EXPECT_EQ(sent.selected_req_item_type, eREWARD_TYPE::Gem);
  // An answer without an opponent keeps the panel open, which the second change below depends on.
  s_.Answer("C2G_Duel2ChangeEnemy", G2C_Duel2ChangeEnemyAck{});
  s_.Frames(2);
  EXPECT_EQ(s_.Toast(), "The opponent could not be changed.");

  change();
  ASSERT_EQ(s_.Sent("C2G_Duel2ChangeEnemy").size(), 2u);
  G2C_Duel2ChangeEnemyAck changed;
  // The new opponent is a copy of the old one with another name, a change count of 1 and cards
  // that have not fought, so each difference on the panel is due to the change.
  _P_Duel2PlayRoundEnemyData fresh = *run.play_round_data;
  fresh.round_data.enemy_nickname = "Cedar";
  fresh.round_data.change_enemy_count = 1;
  for (CS_Duel2CardShortData& enemy : fresh.enemy_card_short_list)
    enemy.runtime_card_data.runtime_card_hp = -1;
  changed.play_round_data = fresh;
  // The model comes first here too, because the reopened panel and the round list read the new
  // opponent from it.
  PlayerDuel2Data::Instance().Apply(changed);  // as the answer's handler does
  s_.Answer("C2G_Duel2ChangeEnemy", changed);
  s_.Frames(2);
  ASSERT_TRUE(page_->m_PopupBattle->IsShow());
  EXPECT_EQ(s_.Label(std::string(kPage) + "PopupBattle/Nickname"), "Lv.22 Cedar");
  // Read 300 of 1000 before; the unfought state of -1 gives a full gauge.
  EXPECT_EQ(s_.Label(std::string(kPage) + "PopupBattle/EnemyCards/Card_1/HPText"), "100%");
  EXPECT_EQ(s_.Label(std::string(kPage) + "StepRound/Rounds/Round_2/Name"), "Lv.22 Cedar")
      << "the round list follows";
}

// A reload of the page (the battle page returns here) reopens the card choice that was open: the
// picker of the remembered slot and the remembered card's detail over it.
TEST_F(Duel2PageTest, AReloadReopensTheInterruptedCardChoice) {
  // Group 2 and position 1 are enough to make IsOpenCardDetail true, and the card number adds the
  // detail. They are set in the callback because Open empties the memory before it.
  Open(RunOf({Entered(1, 1, 101, -1)}, eDuel2Flag::EnterSet), [] {
    PAGE_Duel2::Duel2Memory().EnterLastDeckIndex = 2;
    PAGE_Duel2::Duel2Memory().EnterLastPosition = 1;
    PAGE_Duel2::Duel2Memory().EnterLastCardIDN = 103;
  });
  ASSERT_TRUE(s_.Until([&] { return Detail() != nullptr; }, "the remembered card's detail"));
  EXPECT_TRUE(PopupManager::Instance()->IsAlreadyOpen("POPUP_QuickSelection"));
  // Reopening must not use up the memory: until the choice is finished, another reload has to find
  // it again.
  EXPECT_EQ(PAGE_Duel2::Duel2Memory().EnterLastCardIDN, 103);
  s_.Frames(3);
  TapClosing("**/POPUP_CardDetail/Frame/Btn_DeckEquip");
  ASSERT_TRUE(s_.Until([] { return PopupManager::Instance()->CurrentPopup() == nullptr; },
                       "both popups closed"));
  // The slot shows the card although it was not tapped in this test; its place came from the
  // memory alone.
  ASSERT_NE(Slot(2, 1), nullptr);
  EXPECT_TRUE(Slot(2, 1)->CardShown()) << "the remembered slot took the card";
}

// Each round row as the run knows it: the cleared one greyed with its marks, the current one
// open, the one beyond the known rounds covered and unknown.
TEST_F(Duel2PageTest, EachRoundRowShowsWhatTheRunKnowsOfIt) {
  // The three rows stand for the three states: round 1 is cleared, round 2 is being played and
  // round 3 has no data in the run.
  Open(RunOf({Entered(1, 1, 101, 800)}));
  const auto row = [&](int round) {
    return h_.Find<UIPageDuel2StepRoundContent>(std::string(kPage) + "StepRound/Rounds/Round_" +
                                                std::to_string(round));
  };
  struct Case {
    int round;
    const char* title;
    const char* name;
    // Expected opacities, 0 for hidden. The cover reaches 0.7 only, so an unknown round is dimmed
    // and not blacked out.
    float cover, clear, unknown_reward;
    const char* guild;
  } cases[] = {
      {1, "Round 1", "Lv.20 Ash", 0.0f, 1.0f, 0.0f, "-"},
      {2, "Round 2", "Lv.22 Birch", 0.0f, 0.0f, 0.0f, "Lanterns"},
      {3, "Round 3", "???", 0.7f, 0.0f, 1.0f, "-"},
  };
  for (const Case& c : cases) {
    UIPageDuel2StepRoundContent* r = row(c.round);
    ASSERT_NE(r, nullptr) << c.round;
    EXPECT_EQ(r->m_RoundText->text(), c.title);
    EXPECT_EQ(r->m_Name->text(), c.name);
    EXPECT_FLOAT_EQ(r->m_Cover->alpha(), c.cover) << c.round;
    EXPECT_FLOAT_EQ(r->m_Clear->alpha(), c.clear) << c.round;
    // Compared with the same value as the clear mark, since a cleared round's reward counts as
    // received.
    EXPECT_FLOAT_EQ(r->m_GotReward->alpha(), c.clear) << c.round;
    EXPECT_FLOAT_EQ(r->m_UnknownReward->alpha(), c.unknown_reward) << c.round;
    // The reward and its unknown mark exclude each other: the object is active exactly when the
    // mark's opacity is 0.
    EXPECT_EQ(r->m_Reward->gameObject().activeSelf(), c.unknown_reward == 0.0f) << c.round;
    EXPECT_EQ(r->m_GuildName->text(), c.guild);
    // A round without a guild shows "-" as its name and has the emblem's holder switched off.
    EXPECT_EQ(r->m_GuildEmblemParent->activeSelf(), std::string(c.guild) != "-") << c.round;
  }
  EXPECT_EQ(row(1)->m_RoundText->color(), engine::Color(0.7f, 0.7f, 0.7f, 1.0f))
      << "a cleared round's title is grey";
  // The name's colour separates a cleared round from the current one as well, beige against white.
  EXPECT_EQ(row(1)->m_Name->color(), UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong));
  EXPECT_EQ(row(2)->m_Name->color(), UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::WhiteGra));
  EXPECT_FLOAT_EQ(row(3)->m_UnknownUser->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(row(2)->m_UnknownUser->alpha(), 0.0f);
}

}  // namespace
