// The ends of the battles against another player's deck, played out on auto to their requests; the
// answers' popups; a result request that cannot go; the scripted events' outcome; and the card
// states a resumed round or tower brings into its opening.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/CS_CardBuffSyncClient.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/P_SoulTowerResumeData.h"
#include "net/messages/TowerRankingMessages.h"
#include "net/messages/_P_Duel2BattleStartData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerRequestCapture_test.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_BattleVerdict.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "screens/results/ResultTemplates.h"
#include "ui/PopupManager.h"

namespace {

using battle_testing::BattleScene;
using battle_testing::Contains;

// The two sides carry different ids so that a report naming the wrong deck fails the duel checks.
// The resumed-battle test at the end uses the own id for both decks, because there it tells the
// sides apart by HP.
constexpr std::int32_t kOwnCard = 100;
constexpr std::int32_t kEnemyCard = 200;

// The index 55 comes back in the duel's result request and the nickname in the duel popups, so a
// changed value here must be changed in those checks too.
CS_DuelUser Opponent() {
  CS_DuelUser user;
  user.duel_user_idx = 55;
  user.user_nickname = "Rival";
  return user;
}

// BattleData and the page's static hook outlive a test, so whatever a case writes there would leak
// into the next. The content pointer is dropped because the resumed-battle test points it at a kit
// owned by a local scene. Looping tests call this at the end of each pass, while that scene still
// exists; TearDown repeats it for a case that an ASSERT cut short.
void Cleanup() {
  PAGE_Battle::onBattleDecided = nullptr;
  BattleData& data = BattleData::Instance();
  data.mContent = nullptr;
  data.Clear();
  data.LAST_PAGE_ENTER_BATTLE.clear();
  data.Duel2RoundIdx = 0;
  data.EnterDeckGroupIdx = 0;
  data.SoultowerResumeCardStateSyncList.clear();
  data.SoultowerResumeTotalGold = 0;
  data.SoultowerResumeTotalSweepTicket = 0;
}

// Tests that loop over cases build a fresh harness and scene for each case, so that no page, popup
// or captured request carries over. PlayOut fights a whole battle; tests that need just an answer
// or an opening load the page themselves.
class VersusEndTest : public ::testing::Test {
 protected:
  void TearDown() override { Cleanup(); }

  // A battle of the mode with three own cards against two enemy cards, played on auto until the
  // finishing routine has run: strong own cards win, weak ones lose.
  static bool PlayOut(engine::testing::Harness& h, BattleScene& s, eBattleMode mode, bool win,
                      const std::function<void(Battle&)>& setup = {}) {
    s.kit.AddCard(kEnemyCard, {2});
    // The gap between the sides is wide on purpose of the outcome: 3000 HP against 150 for a win,
    // 50 against 30000 for a loss. Ordinary variation in the fight should not turn the result.
    const CS_CardBaseData own = win ? battle_test::Stats(kOwnCard, 3000, 400, 50, 2)
                                    : battle_test::Stats(kOwnCard, 50, 10, 0, 3);
    const CS_CardBaseData enemy = win ? battle_test::Stats(kEnemyCard, 150, 50, 10, 3)
                                      : battle_test::Stats(kEnemyCard, 30000, 900, 50, 1);
    // Three copies of one own card meet a single group of two enemies. The later checks for 3 and
    // 2 synced cards follow from these counts. The battle has to be in BattleData before the page
    // loads, since the page plays the one it finds there.
    BattleData::Instance().mBattle = s.kit.Make(mode, std::vector<CS_CardBaseData>(3, own),
                                                {std::vector<CS_CardBaseData>(2, enemy)});
    // The setup changes decks or events after the battle is made but before the page opens, so the
    // opening already sees them.
    if (setup) setup(*BattleData::Instance().mBattle);
    if (!(s.shell.InitGame() && s.shell.Boot())) return false;
    s.shell.main->LoadPage("PAGE_Battle");
    if (!s.shell.RunUntilPage("PAGE_Battle", 120)) return false;
    bool finished = false;
    // The hook hears the name of each routine that ends. The |= keeps the flag set once the finish
    // has been seen, even if other routines end after it.
    s.Page()->mOnRoutineFinished = [&finished](const std::string& name) {
      finished |= name == "Process_BattleFinished";
    };
    s.Page()->SetAutoBattle(true);
    const bool done = h.RunUntil([&] { return finished; }, 60 * 120, "the finish");
    // The hook holds a reference to the local flag, so it must be gone before this function
    // returns. The page is fetched again and tested because the finish may already have left it,
    // as the unreportable results do.
    if (PAGE_Battle* page = s.Page()) page->mOnRoutineFinished = nullptr;
    return done;
  }

  // Used directly by the spared duel-2 test, which has a single scene. The looping tests make
  // their own harness for each case.
  engine::testing::Harness h_;
};

// The duels report their result to the game server and wait on the page for the answer.
TEST_F(VersusEndTest, TheDuelsReportTheirResultAndWaitForTheAnswer) {
  struct Case {
    eBattleMode mode;
    bool win;
  };
  for (const Case c : {Case{eBattleMode::Duel, true}, Case{eBattleMode::Duel, false},
                       Case{eBattleMode::Duel2, true}, Case{eBattleMode::Duel2, false}}) {
    SCOPED_TRACE(ToName(c.mode) + (c.win ? " won" : " lost"));
    engine::testing::Harness h;
    BattleScene s(h);
    PlayerRequestCapture requests;
    // Both request types are tracked before the battle starts, as the result is sent while PlayOut
    // is still running.
    requests.Track<C2G_DuelBattleResult>();
    requests.Track<C2G_Duel2BattleResult>();
    BattleData& data = BattleData::Instance();
    // The result requests take these values from BattleData: 55 goes into the duel's request,
    // round 4 and deck group 2 into the duel-2 one. Values other than zero show that they were
    // carried over and not left at a default.
    data.DuelUser = Opponent();
    data.Duel2RoundIdx = 4;
    data.EnterDeckGroupIdx = 2;
    ASSERT_TRUE(PlayOut(h, s, c.mode, c.win));
    EXPECT_TRUE(requests.HasAnswer()) << "the answer is awaited";
    EXPECT_NE(PAGE_Battle::Current(), nullptr) << "the page stays for the answer";
    if (c.mode == eBattleMode::Duel) {
      ASSERT_EQ(requests.Sent<C2G_DuelBattleResult>().size(), 1u);
      const C2G_DuelBattleResult sent = requests.Sent<C2G_DuelBattleResult>()[0];
      EXPECT_EQ(sent.duel_user_idx, 55);
      // All three own cards share the id 100, so this proves that the request names the own side,
      // not which of the three cards it picked.
      EXPECT_EQ(sent.card_idn, kOwnCard);
      EXPECT_EQ(sent.duel_card_idn, kEnemyCard);
      EXPECT_EQ(sent.is_victory, c.win);
      // The duel case ends here, so it needs its own cleanup before the continue skips the duel-2
      // checks and the cleanup at the bottom of the loop.
      Cleanup();
      continue;
    }
    ASSERT_EQ(requests.Sent<C2G_Duel2BattleResult>().size(), 1u);
    const C2G_Duel2BattleResult sent = requests.Sent<C2G_Duel2BattleResult>()[0];
    EXPECT_EQ(sent.round_idx, 4);
    EXPECT_EQ(sent.deck_group_idx, 2);
    EXPECT_EQ(sent.is_victory, c.win);
    // Both lists are optional in the request. The ASSERT stops the test before the lines below
    // would dereference an absent one.
    ASSERT_TRUE(sent.mine_runtime_sync_data && sent.enemy_runtime_sync_data);
    ASSERT_EQ(sent.mine_runtime_sync_data->size(), 3u);
    ASSERT_EQ(sent.enemy_runtime_sync_data->size(), 2u);
    // The losing side's cards go into the next round dead.
    const auto& losers = c.win ? *sent.enemy_runtime_sync_data : *sent.mine_runtime_sync_data;
    // A win walks the two enemy cards and a loss the three own ones. The winners' HP is left
    // unchecked because it depends on how the fight went.
    for (const CS_Duel2SyncRuntimeCardData& card : losers)
      EXPECT_EQ(card.runtime_card_data.runtime_card_hp, 0);
    Cleanup();
  }
}

// The second tower reports its friend and mercenary supporters; the event dungeon the scripted
// events the player accepted.
TEST_F(VersusEndTest, TheTowerAndEventRequestsCarryTheirSupportersAndEvents) {
  {
    SCOPED_TRACE("soul tower 2");
    engine::testing::Harness h;
    BattleScene s(h);
    PlayerRequestCapture requests;
    requests.Track<C2G_SoulTower_2_BattleFinished>();
    ASSERT_TRUE(PlayOut(h, s, eBattleMode::SoulTower2, true, [](Battle& battle) {
      // Card 0 keeps its type and cards 1 and 2 become supporters. The request must therefore
      // split the deck of three into one own id and two supporter records, in deck order: friend
      // first, then mercenary.
      battle.mPlayerCardDeck_1->mCardList[1]->m_BattleCardType = eBATTLE_CARD_TYPE::SupportFriend;
      battle.mPlayerCardDeck_1->mCardList[2]->m_BattleCardType =
          eBATTLE_CARD_TYPE::SupportMercenary;
    }));
    ASSERT_EQ(requests.Sent<C2G_SoulTower_2_BattleFinished>().size(), 1u);
    const C2G_SoulTower_2_BattleFinished sent = requests.Sent<C2G_SoulTower_2_BattleFinished>()[0];
    EXPECT_EQ(sent.card_idn_list, std::vector<std::int32_t>{kOwnCard}) << "own cards only";
    ASSERT_TRUE(sent.support_card_short_list);
    ASSERT_EQ(sent.support_card_short_list->size(), 2u);
    EXPECT_EQ((*sent.support_card_short_list)[0].support_type, eSUPPORTER_TYPE::Friend);
    EXPECT_EQ((*sent.support_card_short_list)[1].support_type, eSUPPORTER_TYPE::Mercenary);
    EXPECT_EQ((*sent.support_card_short_list)[1].card_idn, kOwnCard);
    Cleanup();
  }
  {
    SCOPED_TRACE("event dungeon");
    engine::testing::Harness h;
    BattleScene s(h);
    PlayerRequestCapture requests;
    requests.Track<C2G_EventDungeonBattleFinished>();
    ASSERT_TRUE(PlayOut(h, s, eBattleMode::EventDungeon, true, [](Battle& battle) {
      // The event sets no time of its own, so the play time reaches it during the battle. The
      // request then has to name group 3 and list event 7 once.
      CS_BattleEventGroupData group;
      group.group_idx = 3;
      CS_BattleEventData& event = group.event_list.emplace_back();
      event.idx = 7;
      event.active_type = eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal;
      event.result_type = eBATTLE_EVENT_RESULT_TYPE::DirectReward;
      battle.mBattleEvent.Setup(group, 1);
    }));
    ASSERT_EQ(requests.Sent<C2G_EventDungeonBattleFinished>().size(), 1u);
    const std::optional<CS_BattleEventResultData> result =
        requests.Sent<C2G_EventDungeonBattleFinished>()[0].battle_event_result;
    // A battle without accepted events reports no result at all, so its presence is asserted
    // before the fields are read.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->group_idx, 3);
    EXPECT_EQ(result->accepted_idx_list, std::vector<std::int32_t>{7});
    Cleanup();
  }
}

// A result that cannot be reported leaves the page instead of keeping it on the finished battle:
// a world stage whose finish cannot be sent, a duel set up without its opponent.
TEST_F(VersusEndTest, AResultThatCannotBeReportedLeavesThePage) {
  struct Case {
    eBattleMode mode;
    std::string last;
    std::string page;
  };
  // With no page remembered, the way out leads to the main page; with PAGE_Duel remembered, it
  // leads back there. The two cases cover both ways of choosing the page.
  for (const Case& c : {Case{eBattleMode::WorldDungeon, "", "PAGE_Main"},
                        Case{eBattleMode::Duel, "PAGE_Duel", "PAGE_Duel"}}) {
    SCOPED_TRACE(ToName(c.mode));
    engine::testing::Harness h;
    BattleScene s(h);
    // Both possible destinations are registered as recording pages, so the page change has
    // something to open and RunUntilPage can see which one was reached.
    for (const char* page : {"PAGE_Main", "PAGE_Duel"}) shell_testing::RegisterRecordingPage(page);
    PlayerRequestCapture requests;
    // The failed send is what stops the world stage. The duel is stopped by its missing opponent,
    // which is why this test never fills DuelUser.
    requests.sendSucceeds = false;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = c.last;
    ASSERT_TRUE(PlayOut(h, s, c.mode, true));
    EXPECT_TRUE(s.shell.RunUntilPage(c.page, 300));
    EXPECT_EQ(BattleData::Instance().mBattle, nullptr)
        << "the battle data is cleared on the way out";
    // The failed request still leaves its name in the capture, which shows that the page tried to
    // report the stage before it left.
    if (c.mode == eBattleMode::WorldDungeon) {
      EXPECT_TRUE(Contains(requests.names, "C2G_WorldDungeonStageFinish"));
    }
    Cleanup();
  }
}

// The duels' and the arena's answers open their popups with the fields the battle data kept.
TEST_F(VersusEndTest, TheAnswersOpenTheirPopupsWithTheKeptRecords) {
  // Each case hands the page one answer and then inspects the property object of the popup that it
  // opened. An ASSERT that fails inside check returns from that lambda alone, so the loop still
  // reaches its cleanup.
  struct Case {
    const char* what;
    eBattleMode mode;
    std::function<void(PAGE_Battle&)> answer;
    std::function<void(PopupProperty&)> check;
  };
  // The figures are chosen against the own record set up below: rating 1400, rank 30, Silver 1. A
  // win brings Gold 1 and a loss Bronze 1, so the tier alone decides between league up and league
  // down. The reward flags come with the loss, to cover both an empty and a filled apply record.
  const auto arenaNotify = [](bool victory, bool forced) {
    CS2C_ArenaBattleFinishedNotify notify;
    notify.is_victory = victory;
    notify.is_force_set_old_rating_to_current = forced;
    notify.update_rating_point = 1500;
    notify.tier = victory ? eARENA_LEAGUE_TIER::Gold : eARENA_LEAGUE_TIER::Bronze;
    notify.division = 1;
    notify.ranking = 9;
    notify.reward_apply_flags =
        victory ? eRewardApplyFlags{} : eRewardApplyFlags::HasAddictionProtect;
    return notify;
  };
  const Case cases[] = {
      {"duel won", eBattleMode::Duel,
       [](PAGE_Battle& p) {
         G2C_DuelBattleResultAck ack;
         ack.is_victory = true;
         // The answer brings its own ranking record, so the popup must show 10 to 7 and not the 12
         // kept in DuelRanking.
         ack.ranking_info.emplace();
         ack.ranking_info->old_ranking = 10;
         ack.ranking_info->new_ranking = 7;
         p.G2C_DuelBattleResultAckHandler(ack);
       },
       [](PopupProperty& prop) {
         auto* duel = dynamic_cast<Popup_DuelResultProperty*>(&prop);
         ASSERT_NE(duel, nullptr);
         EXPECT_EQ(duel->m_DuelUserNickname, "Rival");
         EXPECT_EQ(duel->m_OldRank, 10);
         EXPECT_EQ(duel->m_NewRank, 7);
       }},
      {"duel lost", eBattleMode::Duel,
       [](PAGE_Battle& p) { p.G2C_DuelBattleResultAckHandler(G2C_DuelBattleResultAck{}); },
       [](PopupProperty& prop) {
         // A default answer counts as a defeat and has no ranking record. The old rank then falls
         // back to DuelRanking, which is 12 here.
         auto* duel = dynamic_cast<Popup_DuelDefeatProperty*>(&prop);
         ASSERT_NE(duel, nullptr);
         EXPECT_EQ(duel->m_DuelUserName, "Rival");
         EXPECT_EQ(duel->m_OldRank, 12) << "the ranking the duel began with";
       }},
      {"duel 2 lost", eBattleMode::Duel2,
       [](PAGE_Battle& p) {
         G2C_Duel2BattleResultAck ack;
         ack.round_idx = 3;
         p.G2C_Duel2BattleResultAckHandler(ack);
       },
       [](PopupProperty& prop) {
         auto* duel2 = dynamic_cast<Popup_Duel2DefeatProperty*>(&prop);
         ASSERT_NE(duel2, nullptr);
         EXPECT_EQ(duel2->m_Round, 3);
         // The battle is loaded with one own card. That card stands at 1000 HP when the answer
         // arrives, as the spared-round test shows, so the 0 below comes from the defeat handling
         // and not from a fight.
         ASSERT_EQ(duel2->m_BattleCardList.size(), 1u);
         EXPECT_EQ(duel2->m_BattleCardList[0]->HP(), 0) << "a lost round's cards are dead";
       }},
      {"arena won, old rating forced", eBattleMode::Arena,
       [&](PAGE_Battle& p) { p.OpenArenaResult(arenaNotify(true, true)); },
       [](PopupProperty& prop) {
         auto* arena = dynamic_cast<Popup_ArenaResultProperty*>(&prop);
         ASSERT_NE(arena, nullptr);
         EXPECT_EQ(arena->m_ArenaEnemyNickname, "Foe");
         EXPECT_EQ(arena->m_OldRanking, 30);
         EXPECT_EQ(arena->m_NewRanking, 9);
         // The forced flag replaces the kept 1400 with the updated 1500, so old and new rating are
         // equal and the popup shows no gain.
         EXPECT_EQ(arena->m_OldRatingPoint, 1500);
         EXPECT_EQ(arena->m_NewRatingPoint, 1500);
         EXPECT_TRUE(arena->m_IsLeagueUp);
         EXPECT_FALSE(arena->m_RewardApplyData) << "no flags, no apply record";
       }},
      {"arena lost, old rating never forced", eBattleMode::Arena,
       [&](PAGE_Battle& p) { p.OpenArenaResult(arenaNotify(false, true)); },
       [](PopupProperty& prop) {
         auto* arena = dynamic_cast<Popup_ArenaDefeatProperty*>(&prop);
         ASSERT_NE(arena, nullptr);
         EXPECT_EQ(arena->m_EnemyNickname, "Foe");
         // The notify asks for the forced rating here as well, but on a loss the flag has no
         // effect and the kept 1400 stays the old rating.
         EXPECT_EQ(arena->m_OldRatingPoint, 1400);
         EXPECT_TRUE(arena->m_IsLeagueDown);
         ASSERT_TRUE(arena->m_RewardApplyData);
         EXPECT_EQ(arena->m_RewardApplyData->flags, eRewardApplyFlags::HasAddictionProtect);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    BattleScene s(h);
    // The popup templates have to be registered before an answer arrives, since the answer opens
    // its popup from them.
    RegisterResultTemplates();
    ASSERT_TRUE(s.Load(c.mode, 1, 1, true));
    BattleData& data = BattleData::Instance();
    // These are the records that the answers are combined with: the opponent's name, the rank
    // before the duel, and the own and enemy arena entries. All of them are filled for each case,
    // so a popup that reads the wrong mode's record shows a wrong name or number.
    data.DuelUser = Opponent();
    data.DuelRanking = 12;
    CS_ArenaBattleUser self;
    self.rating_point = 1400;
    self.ranking = 30;
    self.tier = eARENA_LEAGUE_TIER::Silver;
    self.division = 1;
    data.ArenaUserSelf = self;
    data.ArenaUserEnemy.emplace().user_nickname = "Foe";
    c.answer(*s.Page());
    ASSERT_TRUE(s.shell.RunUntilPopup(120));
    PopupBase* popup = PopupManager::Instance()->CurrentPopup();
    PopupProperty* prop = nullptr;
    // The popup is of one class or the other, and the cast that does not match gives null and
    // leaves prop alone. If no expected popup is open, both casts fail and the ASSERT below
    // reports it.
    if (auto* result = dynamic_cast<POPUP_BattleResult*>(popup)) prop = result->Prop();
    if (auto* defeat = dynamic_cast<POPUP_BattleDefeat*>(popup)) prop = defeat->Prop();
    ASSERT_NE(prop, nullptr);
    c.check(*prop);
    Cleanup();
  }
}

// A duel-2 round that its run spares keeps its cards' HP in the defeat.
TEST_F(VersusEndTest, ALostDuel2RoundSparesItsCardsWhenTheRunSaysSo) {
  BattleScene s(h_);
  RegisterResultTemplates();
  ASSERT_TRUE(s.Load(eBattleMode::Duel2, 1, 1, true));
  // The configuration is shared and handed out as const, so the test casts that away to set the
  // flag in place.
  auto& config = const_cast<CS_Duel2ConfigData&>(PlayerDuel2Data::Instance().Config());
  config.flags = eDuel2ConfigFlag::NoDeadWhenDefeat;
  s.Page()->G2C_Duel2BattleResultAckHandler(G2C_Duel2BattleResultAck{});
  // The flags go back to empty before the first ASSERT that follows, so a failure cannot leave the
  // setting on for later tests. This also means that the flag must be read while the answer is
  // handled, not later when the popup opens.
  config.flags = eDuel2ConfigFlag{};
  ASSERT_TRUE(s.shell.RunUntilPopup(120));
  auto* defeat = dynamic_cast<POPUP_BattleDefeat*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(defeat, nullptr);
  auto* duel2 = dynamic_cast<Popup_Duel2DefeatProperty*>(defeat->Prop());
  ASSERT_NE(duel2, nullptr);
  ASSERT_EQ(duel2->m_BattleCardList.size(), 1u);
  EXPECT_EQ(duel2->m_BattleCardList[0]->HP(), 1000);
}

// What a battle's scripted events report at its end: the accepted ones, less the one whose own step
// was lost; nothing once that leaves none or when the player left the battle.
TEST(BattleEventOutcomeTest, AcceptedEventsLessTheLostStepsOwn) {
  // These cases need neither page nor shell: they build a battle, fire its events and ask for the
  // verdict directly. An empty reported value means that no result is sent, which differs from a
  // result with an empty list.
  struct Case {
    const char* what;
    std::vector<std::int32_t> events;  // all fire at once
    bool win;
    bool exited;
    bool eventDeck;
    std::optional<std::vector<std::int32_t>> reported;
    bool stepFailed;
  };
  // Event 9 owns the extra step. Losing on it turns {7, 9} into {7}, and turns {9} into no result.
  // Losing on a normal step keeps both events. Leaving drops everything even though win is true,
  // and does not count as a failed step.
  const Case cases[] = {
      {"won", {7, 9}, true, false, true, std::vector<std::int32_t>{7, 9}, false},
      {"lost on the event's step", {7, 9}, false, false, true, std::vector<std::int32_t>{7}, true},
      {"lost on the only event's step", {9}, false, false, true, std::nullopt, true},
      {"lost on a normal step",
       {7, 9},
       false,
       false,
       false,
       std::vector<std::int32_t>{7, 9},
       false},
      {"left through the pause menu", {7, 9}, true, true, true, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    battle_test::Kit kit;
    kit.AddCard(100);
    auto battle = kit.Make(eBattleMode::EventDungeon, {battle_test::Stats(100, 1000, 100, 50, 10)},
                           {{battle_test::Stats(100, 1000, 100, 50, 10)}});
    CS_BattleEventGroupData group;
    group.group_idx = 3;
    for (std::int32_t idx : c.events) {
      CS_BattleEventData& event = group.event_list.emplace_back();
      event.idx = idx;
      event.active_type = eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal;
      event.result_type = eBATTLE_EVENT_RESULT_TYPE::DirectReward;
    }
    battle->mBattleEvent.Setup(group, 1);
    // None of the events sets a time, so this one call accepts them all, in list order.
    battle->mBattleEvent.OnPlayTime(*battle, 1.0);
    // Marking the second player deck as the event deck says that the battle stands on an event's
    // step; the leading 9 in the save names the event that owns it. Without the mark, a loss
    // belongs to the normal steps.
    if (c.eventDeck) {
      battle->mPlayerCardDeck_2->mDeckType = CardDeck::eDeckType::BattleEventDeck;
      battle->mPlayerCardDeck_2->mBattleEventSave = CardDeck::BattleEventSave{9, 2};
    }
    const battle_verdict::EventOutcome outcome =
        battle_verdict::BattleEventOutcome(*battle, c.win, c.exited);
    EXPECT_EQ(outcome.stepFailed, c.stepFailed);
    // Both sides must agree on whether there is a result, otherwise the dereference of c.reported
    // below would have nothing to read.
    ASSERT_EQ(outcome.result.has_value(), c.reported.has_value());
    if (outcome.result) {
      EXPECT_EQ(outcome.result->group_idx, 3);
      EXPECT_EQ(outcome.result->accepted_idx_list, *c.reported);
    }
  }
}

// A resumed duel-2 round opens with the states the server kept; a new round with the HP earlier
// rounds left its cards; a resumed tower shows its totals so far.
TEST_F(VersusEndTest, AResumedBattleOpensWithTheCarriedStates) {
  struct Case {
    const char* what;
    eBattleMode mode;
    bool resumed;
    std::int32_t ownHp;  // what the own card's widget shows once the battle has opened
  };
  for (const Case& c : {Case{"duel 2 resumed", eBattleMode::Duel2, true, 420},
                        Case{"duel 2 new round", eBattleMode::Duel2, false, 640},
                        Case{"soul tower resumed", eBattleMode::SoulTower, true, 330}}) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    BattleScene s(h);
    BattleData& data = BattleData::Instance();
    // BattleData builds the battle itself here, in place of the kit, so it needs the kit's content
    // and configs first. The content is held by pointer, which ties it to the life of this scene.
    data.mContent = &s.kit.content;
    data.mBattleConfig = s.kit.config;
    data.mCardConfig = s.kit.card_config;
    // The state kept for the own card. The new duel-2 round never passes it on: its 640 comes from
    // the runtime HP in the start data.
    CS_CardBattleSyncClient kept;
    kept.card_idn = kOwnCard;
    kept.hp = c.ownHp;
    kept.hp_max = 1000;
    // A buff the resumed battle had: its skill's action says what it does.
    s.kit.AddSkill(910, eSKILL_TARGET_TYPE::Self,
                   {battle_test::Act(eSKILL_ACTION_TYPE::Continue, eFUNCTION_TYPE::RatioAttackPower,
                                     20, eSKILL_TARGET_TYPE::Self, 30, eSKILL_BUFF_TYPE::Buff)});
    // The buff has run 18 of its 30 seconds and has 12 left. It names skill 910 and action 1, from
    // which the function and its amount must be found again, as the record itself carries neither.
    CS_CardBuffSyncClient buff;
    buff.buff_id = 77;
    buff.skill_idn = 910;
    buff.action_idx = 1;
    buff.duration = 30;
    buff.remain_duration = 12;
    kept.active_buffs_client = std::vector<CS_CardBuffSyncClient>{buff};
    if (c.mode == eBattleMode::Duel2) {
      _P_Duel2BattleStartData start;
      start.round_idx = 2;
      start.deck_group_idx = 1;
      CS_Duel2BattleCardData own;
      // The cast assigns the shared card stats alone and leaves the duel-2 fields to be filled
      // below.
      static_cast<CS_CardBaseData&>(own) = battle_test::Stats(kOwnCard, 1000, 10, 50, 10);
      own.runtime_card_data.runtime_card_hp = 640;
      own.runtime_card_data.runtime_card_max_hp = 1000;
      CS_Duel2BattleCardData enemy = own;
      enemy.runtime_card_data.runtime_card_hp = 500;
      start.mine_card_list = {own};
      start.enemy_card_list = {enemy};
      const std::vector<CS_CardBattleSyncClient> mine{kept};
      // A resumed round passes the kept state for its own cards and nothing for the enemy's. The
      // kept 420 then wins over the runtime 640; with no kept state, the 640 applies.
      ASSERT_TRUE(data.SetupBattleDuel2(start, c.resumed ? &mine : nullptr, nullptr));
      EXPECT_EQ(data.Duel2RoundIdx, 2);
      EXPECT_EQ(data.EnterDeckGroupIdx, 1);
    } else {
      P_SoulTowerResumeData resume;
      resume.soultower_key = 8;
      resume.last_clear_floor = 2;
      CS_MonsterCardData monster;
      static_cast<CS_CardBaseData&>(monster) = battle_test::Stats(kOwnCard, 1000, 10, 50, 10);
      resume.monster_card_list = std::vector<CS_MonsterCardData>{monster};
      resume.card_stat_sync_list = std::vector<CS_CardBattleSyncClient>{kept};
      resume.total_gold_count = 1234;
      resume.total_sweepticket_count = 5;
      CS_CardData own;
      static_cast<CS_CardBaseData&>(own) = battle_test::Stats(kOwnCard, 1000, 10, 50, 10);
      ASSERT_TRUE(data.SetupResumeBattleSoulTower(resume, {own}));
    }
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    // The home's question led here: the run is being resumed.
    PlayerSoulTowerData::Instance().ResumeSoulTower = c.mode == eBattleMode::SoulTower;
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    PAGE_Battle& page = *s.Page();
    bool opened = false;
    page.mOnRoutineFinished = [&opened](const std::string& name) {
      opened |= name == "Process_BattleBegin";
    };
    ASSERT_TRUE(h.RunUntil([&] { return opened; }, 60 * 30, "the opening"));
    page.mOnRoutineFinished = nullptr;
    UIBattle_Card* ownCard = page.GetSelfDeck()->GetCard(0);
    ASSERT_NE(ownCard, nullptr);
    // The card has its HP as soon as the opening ends, while the gauge may still be moving towards
    // it. That is why the widget's value is waited for and the card's is not.
    EXPECT_EQ(ownCard->GetCard()->HP(), c.ownHp);
    EXPECT_TRUE(h.RunUntil([&] { return ownCard->LastHP() == c.ownHp; }, 120, "the widget's HP"));
    if (c.resumed) {
      const Buff* rebuilt = ownCard->GetCard()->GetBuff(77);
      ASSERT_NE(rebuilt, nullptr) << "the resumed buff is the card's again";
      EXPECT_EQ(rebuilt->mFunction, eFUNCTION_TYPE::RatioAttackPower);
      // The opening may have used up some of the 12 seconds, so a range is checked. A buff
      // restarted at its full 30 would fail the upper bound.
      EXPECT_GT(rebuilt->RemainDuration(), 0.0f);
      EXPECT_LE(rebuilt->RemainDuration(), 12.0f);
      // The action's amount of 20 is a percentage, so the card's attack ratio rises by 0.2.
      EXPECT_NEAR(ownCard->GetCard()->GetFunctionValue(eFUNCTION_TYPE::RatioAttackPower), 0.2f,
                  1e-4);
      ASSERT_EQ(ownCard->UIBuffList().size(), 1u) << "and shows as its icon";
      EXPECT_EQ(ownCard->UIBuffList()[0]->mBuffID, 77);
    }
    if (c.mode == eBattleMode::Duel2) {
      const Card& enemy = *page.GetEnemyDeck()->GetCard(0)->GetCard();
      // The enemy's start data says 500 in both cases. A resumed round passes no enemy state and
      // ignores the runtime HP, so the enemy opens with the full 1000 from its stats.
      EXPECT_EQ(enemy.HP(), c.resumed ? 1000 : 500) << "the runtime HP applies to a new round only";
    } else {
      EXPECT_EQ(page.BattleUI()->GoldValue(), 1234);
      EXPECT_EQ(page.BattleUI()->RewardItemCountValue(), 5);
      EXPECT_EQ(page.GetEnemyDeck()->CardCount(), 1) << "both decks came in as at a first opening";
      EXPECT_EQ(page.GetSelfDeck()->CardCount(), 1);
      EXPECT_FALSE(PlayerSoulTowerData::Instance().ResumeSoulTower)
          << "the run is not offered again once it has resumed";
    }
    Cleanup();
  }
}

}  // namespace
