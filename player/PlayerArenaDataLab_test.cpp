/*
 * Drives PlayerArenaData with no server or screen: PlayerNetwork::Capture catches each request,
 * its reply callback is kept in answer, and what would be shown is recorded as strings. A test
 * feeds an answer in by hand, through an update method where the handler would call one and then
 * through the kept callback, and checks the held data, the requests and the recorded pages. The
 * fixtures stack: the lab one sets up tables, ports and login, the play note and ban vote ones put
 * their own Capture in place, and the deck one loads another offer on top of the ban vote one.
 * They all work on the same singleton.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/core/Random.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using KVL::DateTime;
using Res = eArenaLabDataResFlag;
using Step = PlayerArenaData::eArenaLabStep;

// Records the message and presses its button at once, so what follows a confirmation runs inside
// the same call. The ok[...] wrapper tells such a message from pages and plain notices in the same
// list.
struct RecordingUi : RecordingPlayerUi {
  bool OpenOkMessage(const std::string& text, ButtonCallback answer) override {
    // Recorded before the answer is given, because the callback may open a page itself: a closed
    // round must read as the message first and PAGE_Main second.
    shown.push_back("ok[" + text + "]");
    answer(1);
    return true;
  }
};

// Lets a test choose which page counts as open, which decides whether a finished load opens the
// lab or relays to it.
struct Page : PlayerContentUiPort {
  std::string current;
  std::string CurrentPageName() const override { return current; }
};

// An offer by number: these cards at that level, and each group of equipment at its enchant.
CS_CardEquipOfferData Offer(std::vector<int32_t> cards, int32_t level,
                            std::vector<std::pair<std::vector<int32_t>, uint8_t>> equipment) {
  CS_CardEquipOfferData offer;
  offer.managed_list.emplace();  // equipment is offered only beside a managed list
  auto& entries = offer.static_list.emplace();
  // This reference points into the vector and may dangle after the next emplace_back, so the card
  // entry is filled completely before the equipment loop adds more.
  CS_CardEquipOfferStaticData& card_entry = entries.emplace_back();
  card_entry._type = eREWARD_TYPE::CardIDN;
  card_entry.level = level;
  card_entry.values = std::move(cards);
  // Each group becomes one entry, since an entry has a single enchant: {{{11, 12}, 0}, {{21}, 4}}
  // gives two equipment entries after the card entry. Bound by reference so that the lists can be
  // moved out of the parameter.
  for (auto& [idns, enchant] : equipment) {
    CS_CardEquipOfferStaticData& entry = entries.emplace_back();
    entry._type = eREWARD_TYPE::EquipmentIDN;
    entry.enchant = enchant;
    entry.values = std::move(idns);
  }
  return offer;
}

// The winner serves as a marker: two entries with the same index but different winners show which
// of them a merge kept.
CS_ArenaLabBattleHistoryData History(int64_t idx, int64_t winner = 0) {
  CS_ArenaLabBattleHistoryData entry;
  entry.history_idx = idx;
  entry.win_account_idx = winner;
  return entry;
}

// Base fixture: a logged-in player with small tables, recording ports and a caught network.
// Nothing is answered until the test does so itself, which lets it look at the state between a
// request and its reply.
class PlayerArenaDataLabTest : public ::testing::Test {
 protected:
  PlayerArenaDataLabTest() {
    auto shown = std::make_unique<RecordingUi>();
    // The port takes ownership, so the raw pointer has to be taken before the move. It is good
    // only while this object stays installed.
    ui = shown.get();
    PlayerUiPort::Install(std::move(shown));
    auto current = std::make_unique<Page>();
    page = current.get();
    PlayerContentUiPort::Install(std::move(current));
    // Card rows 1 to 9, a card's grade its number; weapons 10 and 11. The season offers cards 1 and
    // 2 and weapon 10.
    std::string rows;
    for (int32_t idn = 1; idn <= 9; ++idn) {
      rows += "<Row IDN=\"" + std::to_string(idn) + "\" ID=\"C" + std::to_string(idn) +
              "\" Grade=\"" + std::to_string(idn) + "\"/>";
    }
    LoadTable<CardInfoManager>(rows);
    LoadTable<EquipmentInfoManager>(
        R"(<Row IDN="10" ID="E10" SocketType="Weapon"/><Row IDN="11" ID="E11" SocketType="Weapon"/>)");
    // The arena outlives the single test, so each one begins with an empty login answer instead of
    // what the test before it left.
    arena.SetupFromLogin(G2C_AccountLoginAck{});
    // Every request leaves its callback in answer, where a later request overwrites an earlier
    // one. The packet is untyped, so the type is compared before the cast, and the request is
    // copied because the test reads it after this call has ended.
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      if (request.type == typeid(C2G_ArenaLabDataGet))
        asked.push_back(*static_cast<const C2G_ArenaLabDataGet*>(request.packet));
      answer = request.answer;
      return true;
    };
  }
  ~PlayerArenaDataLabTest() override {
    // The lambda holds this fixture's address, so it must not stay installed after the fixture is
    // gone. That also covers the lambdas the derived fixtures install.
    PlayerNetwork::Capture = nullptr;
    PlayerUiPort::Reset();
    PlayerContentUiPort::Reset();
    CardInfoManager::ClearInstance();
    EquipmentInfoManager::ClearInstance();
  }
  // A full answer: season 4, round 2, a run and a play record entered today.
  G2C_ArenaLabDataGetAck Full() const {
    G2C_ArenaLabDataGetAck ack;
    // The flags decide which parts of an answer are taken over; a part that is filled in without
    // its flag is in general left alone, with the previous run as the exception tested below.
    ack.res_flags = Res::ResetSeasonData | Res::ResetRoundData | Res::ResetPlayData |
                    Res::ResetPlayRoundData | Res::ResetBanVoteData;
    ack.season_data.emplace().season_idx = 4;
    ack.season_data->card_equip_offer_data = Offer({1, 2}, 1, {{{10}, 0}});
    ack.season_data->battle_history_refresh_seconds = 30;
    ack.round_data.emplace().round_idx = 2;
    // One free entry: with no entry counted yet the next one is free, and once enter_count is 1 it
    // no longer is.
    ack.round_data->max_free_enter = 1;
    // With the minimum time as last play the step comes out as Ready;
    // UpdateArenaLabFromBattleEnter then turns it into InBattle.
    ack.play_round_data.emplace().last_play_time = DateTime::MinValue();
    ack.play_data.emplace().season_idx = 4;
    ack.play_data->last_enter_time = PlayerTestKit::kNow;
    ack.ban_vote_list.emplace();
    return ack;
  }
  // Runs one whole load: the portal is selected, the request is caught, the answer is applied and
  // then its callback is called. The ASSERT leaves only this helper, not the test that called it.
  void Load(const G2C_ArenaLabDataGetAck& ack) {
    arena.OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, false);
    ASSERT_TRUE(answer);
    arena.UpdateArenaLabData(ack);  // as the answer's handler does first
    // Taken out and cleared before the call, so that a request sent from inside the callback can
    // store its own answer, and so that the next Load cannot pass its check with a used one.
    auto reply = std::move(answer);
    answer = nullptr;
    reply(&ack);
  }

  // Declared first, so it exists before the other members and is destroyed after them. Its clock
  // moves only through Advance, which counts in seconds.
  PlayerTestKit kit;
  RecordingUi* ui = nullptr;
  Page* page = nullptr;
  std::vector<C2G_ArenaLabDataGet> asked;
  std::function<void(const void*)> answer;
  // A reference to the shared instance: destroying the fixture does not reset it, the login in the
  // constructor does.
  PlayerArenaData& arena = PlayerArenaData::Instance();
};

TEST_F(PlayerArenaDataLabTest, TheLoadAsksForWhatIsMissingAndOpensTheLab) {
  Load(Full());
  ASSERT_EQ(asked.size(), 1u);
  // Nothing is held at first, so flags are set and the season is 0. After a full answer the second
  // request has no flags and names the held season 4 and round 2.
  EXPECT_EQ(static_cast<int>(asked[0].req_flags), 115);
  EXPECT_EQ(asked[0].season_idx, 0);
  EXPECT_EQ(ui->shown, std::vector<std::string>{"PAGE_ArenaLab"});

  page->current = "PAGE_ArenaLab";
  // An empty answer is enough this time because the data of the first load is still held. With the
  // lab already open, the page is reached through the relay instead of being opened directly.
  Load(G2C_ArenaLabDataGetAck{});
  EXPECT_EQ(static_cast<int>(asked[1].req_flags), 0);
  EXPECT_EQ(asked[1].season_idx, 4);
  EXPECT_EQ(asked[1].round_idx, 2);
  EXPECT_EQ(ui->shown.back(), "PAGE_PageRelay 'PAGE_ArenaLab'");
  // Both loads were answered, so every lock taken for a request has been released again.
  EXPECT_EQ(ui->locks, ui->unlocks);
}

TEST_F(PlayerArenaDataLabTest, AFailedOrMaintainedLoadFallsBackFromTheLab) {
  G2C_ArenaLabDataGetAck maintained = Full();
  maintained.maintenance_data.emplace().maintenance_text = "down";
  arena.OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, true);
  arena.UpdateArenaLabData(maintained);
  answer(&maintained);
  EXPECT_FALSE(arena.ArenaLab_season_data());  // a maintenance answer changes nothing
  // The extra parentheses are needed: without them the preprocessor would split the macro argument
  // at the comma inside the braces.
  EXPECT_EQ(ui->shown, (std::vector<std::string>{"down", "PAGE_Main"}));

  ui->shown.clear();
  // Season data alone does not make a load complete. The update accepts it, but the callback
  // reports the failure and goes to the main page.
  G2C_ArenaLabDataGetAck partial;
  partial.res_flags = Res::ResetSeasonData;
  partial.season_data.emplace();
  arena.OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, true);
  arena.UpdateArenaLabData(partial);
  answer(&partial);
  EXPECT_EQ(ui->shown, (std::vector<std::string>{"PAGE_ArenaLab_LoadFailed", "PAGE_Main"}));
}

TEST_F(PlayerArenaDataLabTest, APlayRecordKeepsOnlyWhatTheOfferHolds) {
  G2C_ArenaLabDataGetAck ack = Full();
  // Card 3 and weapon 11 both have table rows but are not in the offer of cards 1 and 2 and weapon
  // 10, so this checks the offer and not the tables. The filter works on two levels: whole cards,
  // and pieces on a card that stays.
  CS_ArenaLabPlayCardData kept, dropped;
  kept.card_idn = 1;
  CS_CardBaseOfferData_Equip offered, gone;
  offered.equipment_idn = 10;
  gone.equipment_idn = 11;
  kept.equipment_list = std::vector<CS_CardBaseOfferData_Equip>{offered, gone};
  dropped.card_idn = 3;
  ack.play_data->card_list = std::vector<CS_ArenaLabPlayCardData>{kept, dropped};
  arena.UpdateArenaLabData(ack);
  const auto& deck = *arena.ArenaLab_play_data()->card_list;
  ASSERT_EQ(deck.size(), 1u);
  EXPECT_EQ(deck[0].card_idn, 1);
  ASSERT_EQ(deck[0].equipment_list->size(), 1u);
  EXPECT_EQ((*deck[0].equipment_list)[0].equipment_idn, 10);

  // Without the play-round bit the previous run is still replaced, with none when absent.
  G2C_ArenaLabDataGetAck later;
  later.play_round_data_prev.emplace();
  arena.UpdateArenaLabData(later);
  EXPECT_TRUE(arena.ArenaLab_play_round_data_prev());
  arena.UpdateArenaLabData(G2C_ArenaLabDataGetAck{});
  EXPECT_FALSE(arena.ArenaLab_play_round_data_prev());
  // The current run does depend on its flag, so two answers without it leave the run from Full in
  // place.
  EXPECT_TRUE(arena.ArenaLab_play_round_data());
}

TEST_F(PlayerArenaDataLabTest, TheStepFollowsTheEntryTheFirstBattleAndTheReward) {
  // Without any lab data the player still has to enter.
  EXPECT_EQ(arena.CheckArenaLabStep(), Step::Enter);
  arena.UpdateArenaLabData(Full());
  EXPECT_EQ(arena.CheckArenaLabStep(), Step::Ready);
  EXPECT_TRUE(arena.IsFreeEnterArenaLab());
  arena.UpdateArenaLabFromBattleEnter();
  EXPECT_EQ(arena.CheckArenaLabStep(), Step::InBattle);

  G2C_ArenaLabEnterAck entered;
  entered.update_enter_count = 1;
  entered.update_enter_time = PlayerTestKit::kNow;
  entered.play_date_reset = true;
  arena.ArenaLabEnter(entered);
  EXPECT_EQ(arena.ArenaLab_play_data()->enter_count, 1);
  EXPECT_FALSE(arena.ArenaLab_play_data()->card_list);
  // enter_count is now 1 and has reached max_free_enter, which is 1 in Full.
  EXPECT_FALSE(arena.IsFreeEnterArenaLab());

  // Stopping drops the run itself, and with no run held the step is back at Enter.
  arena.ArenaLabStopBattleAck(false);
  EXPECT_EQ(arena.CheckArenaLabStep(), Step::Enter);
  EXPECT_FALSE(arena.ArenaLab_play_round_data());
}

TEST_F(PlayerArenaDataLabTest, HistoriesMergeByIndexAndBelongToTheirSeason) {
  arena.UpdateArenaLabData(Full());
  // The list is kept newest first. {5, 4} merged with {6, 5} becomes 6, 5, 4, where 5 is the later
  // copy with winner 9; the last index is then 6 and the begin index 4.
  arena.UpdateArenaLabBattleHistory(
      true, std::vector<CS_ArenaLabBattleHistoryData>{History(5), History(4)}, 1);
  arena.UpdateArenaLabBattleHistory(
      true, std::vector<CS_ArenaLabBattleHistoryData>{History(6), History(5, 9)}, 1);
  ASSERT_EQ(arena.m_ArenaLabBattleHistoryList->size(), 3u);  // 5 came again: replaced, not doubled
  EXPECT_EQ((*arena.m_ArenaLabBattleHistoryList)[0].history_idx, 6);
  EXPECT_EQ((*arena.m_ArenaLabBattleHistoryList)[1].win_account_idx, 9);
  EXPECT_EQ(arena.GetArenaLabBattleHistoryLastIDX(), 6);
  EXPECT_EQ(arena.GetArenaLabBattleHistoryBeginIDX(), 4);

  // Entry 9 does not continue the held 6, 5, 4, so the list is replaced instead of merged and
  // begins at 9.
  arena.UpdateArenaLabBattleHistory(true, std::vector<CS_ArenaLabBattleHistoryData>{History(9)},
                                    5);  // a gap
  ASSERT_EQ(arena.m_ArenaLabBattleHistoryList->size(), 1u);
  EXPECT_EQ(arena.GetArenaLabBattleHistoryBeginIDX(), 9);

  // A play record of another season forgets the held history.
  G2C_ArenaLabDataGetAck next;
  next.res_flags = Res::ResetPlayData;
  next.play_data.emplace().season_idx = 5;
  arena.UpdateArenaLabData(next);
  // With no history held the last index is 0 while the begin index is -1, so the two empty values
  // differ.
  EXPECT_EQ(arena.GetArenaLabBattleHistoryLastIDX(), 0);
  EXPECT_EQ(arena.GetArenaLabBattleHistoryBeginIDX(), -1);
  EXPECT_FALSE(arena.IsEnableArenaLabBattleHistoryRefresh());  // 30 s after the last answer
  // One second past the 30 that the season from Full asks for between refreshes.
  kit.Advance(31);
  EXPECT_TRUE(arena.IsEnableArenaLabBattleHistoryRefresh());
  // The same answer object is used again: its play data is still filled in, but now only the
  // season flag is set.
  next.res_flags = Res::ResetSeasonData;
  next.season_data.emplace().season_idx = 5;
  // Only 31 seconds have passed, far less than 60 minutes, so the refresh allowed below cannot
  // come from elapsed time.
  next.season_data->battle_history_auto_refresh_minutes = 60;
  arena.UpdateArenaLabData(next);
  EXPECT_TRUE(arena.IsEnableArenaLabBattleHistoryAutoRefresh());  // the held history is of season 4
}

TEST_F(PlayerArenaDataLabTest, RankingPagesAndResultMessages) {
  CS_ArenaLabUserPage second;
  second.current_page = 2;
  // Moves the clock away from the login time, so that an update which sets the time can be told
  // from one that does not.
  kit.Advance(60);
  arena.UpdateArenaLabUserList(second, std::nullopt);
  EXPECT_EQ(arena.LastArenaLabUserUpdateTime, PlayerTestKit::kNow);  // set at login, not by page 2
  CS_ArenaLabUserPage first;
  first.current_page = 1;
  // Page 1 is the one that sets the update time. Giving it twice checks that a repeated page is
  // accepted and can still be looked up.
  arena.UpdateArenaLabUserList(first, std::nullopt);
  arena.UpdateArenaLabUserList(first, std::nullopt);
  EXPECT_EQ(arena.LastArenaLabUserUpdateTime, PlayerTestKit::kNow.AddSeconds(60));
  EXPECT_NE(arena.ArenaLabGetUserListPage(1), nullptr);
  EXPECT_EQ(arena.ArenaLabGetUserListPage(3), nullptr);

  // Some results are confirmed first and then lead to the main page, while a used-up vote count
  // only shows a notice and leaves the player where he is.
  const struct {
    eArenaLabResultType result;
    std::vector<std::string> shown;
  } cases[] = {
      {eArenaLabResultType::RoundClosed, {"ok[PAGE_ArenaLab_Result_RoundClosed]", "PAGE_Main"}},
      {eArenaLabResultType::BanVoteMax, {"PAGE_ArenaLab_Result_BanVoteMax"}},
      {eArenaLabResultType::NotExistsCards, {"ok[]", "PAGE_Main"}}};
  for (const auto& c : cases) {
    ui->shown.clear();
    PlayerArenaData::ArenaLabResultMessage(c.result);
    EXPECT_EQ(ui->shown, c.shown);
  }
}

CS_ArenaLabPlayNoteDataCard NoteCard(int64_t rank, int32_t row, int32_t card) {
  CS_ArenaLabPlayNoteDataCard entry;
  entry.rank = rank;
  entry.row_num = row;
  entry.card_idn = card;
  return entry;
}

// Fixture for the play notes. Its Capture replaces the base one and casts each packet without
// looking at the type, so tests built on it may send nothing but play note requests.
class PlayerArenaDataPlayNoteTest : public PlayerArenaDataLabTest {
 protected:
  PlayerArenaDataPlayNoteTest() {
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      notes.push_back(*static_cast<const C2G_ArenaLabPlayNoteDataGet*>(request.packet));
      answer = request.answer;
      return true;
    };
  }
  // Answers the last request as a page of season 4 and the EnterCard category. No update method is
  // called beforehand, because here the callback itself stores the page. end says whether this was
  // the last page, and next is the time from which the stored data counts as stale.
  void Reply(int32_t round, std::vector<CS_ArenaLabPlayNoteDataCard> cards, bool end,
             DateTime next) {
    G2C_ArenaLabPlayNoteDataGetAck ack;
    ack.season_idx = 4;
    ack.round_idx = round;
    ack.category_type = eArenaLabPlayNoteCategoryType::EnterCard;
    ack.enter_card_list = std::move(cards);
    ack.is_update_end = end;
    ack.next_update_time = next;
    auto reply = std::move(answer);
    answer = nullptr;
    reply(&ack);
  }
  std::vector<C2G_ArenaLabPlayNoteDataGet> notes;
  std::vector<std::string> heard;
  // Writes down the round and whether an entry came with it, for example "1 entry", so a test can
  // count the calls and see which round each was for.
  PlayerArenaData::DelegatePlayNoteDataCallBack record =
      [this](int32_t, int32_t round, eArenaLabPlayNoteCategoryType,
             const ArenaLabPlayNoteRoundBase* entry,
             bool) { heard.push_back(std::to_string(round) + (entry ? " entry" : " none")); };
};

TEST_F(PlayerArenaDataPlayNoteTest, PagesContinueAfterTheHighestRowAndRefetchWhenStale) {
  const auto card = eArenaLabPlayNoteCategoryType::EnterCard;
  const DateTime later = PlayerTestKit::kNow.AddMinutes(10);
  arena.GetArenaLabPlayNoteData(4, 1, card, record, true);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].get_season_info);
  // The rows arrive out of rank order, with rank 2 twice, so that the sorting below has something
  // to do.
  Reply(1, {NoteCard(2, 1, 30), NoteCard(1, 2, 20), NoteCard(2, 3, 10)}, false, later);
  EXPECT_EQ(heard, std::vector<std::string>{"1 entry"});

  arena.GetArenaLabPlayNoteData(4, 1, card, record, true);  // more pages to fetch
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_FALSE(notes[1].get_season_info);
  // The next page is asked for after the highest row received so far, here 3 of rows 1 to 3.
  EXPECT_EQ(notes[1].last_row_num, 3);
  Reply(1, {NoteCard(3, 4, 5)}, true, later);

  arena.GetArenaLabPlayNoteData(4, 1, card, record, true);  // complete: from the cache
  EXPECT_EQ(notes.size(), 2u);
  // Two calls came from replies and the third straight from the cache, without a request.
  EXPECT_EQ(heard.size(), 3u);
  std::vector<int32_t> order;
  const auto sorted = arena.GetArenaLabPlayNoteEnterCardDirectly(4, 1);
  ASSERT_TRUE(sorted);
  for (const auto& entry : *sorted) order.push_back(entry.card_idn);
  // Sorted by rank over both pages: 20 has rank 1, 10 and 30 share rank 2, and 5 has rank 3.
  // Within rank 2 card 10 comes before 30 although 30 arrived in an earlier row.
  EXPECT_EQ(order, (std::vector<int32_t>{20, 10, 30, 5}));

  arena.GetArenaLabPlayNoteData(4, 2, card, record, true);  // another round: no season info
  EXPECT_FALSE(notes.back().get_season_info);
  EXPECT_EQ(notes.back().last_row_num, 0);
  Reply(2, {}, true, later);

  // One second past the 10 minutes given as the next update time. From then on even a round that
  // was marked complete is fetched again.
  kit.Advance(601);
  arena.GetArenaLabPlayNoteData(4, 1, card, record, false);  // stale: emptied, fetched from row 0
  EXPECT_EQ(notes.back().round_idx, 1);
  EXPECT_EQ(notes.back().last_row_num, 0);
  // The list is emptied when the request goes out, not when it is answered. An emptied category
  // gives an empty list, while one that was never fetched gives nothing at all.
  EXPECT_TRUE(arena.GetArenaLabPlayNoteEnterCardDirectly(4, 1)->empty());
  EXPECT_FALSE(arena.GetArenaLabPlayNoteWinDeckDirectly(4, 1));
  // The last request is left unanswered, so exactly one lock is still held.
  EXPECT_EQ(ui->locks, ui->unlocks + 1);
}

// Also says yes to every question at once, so a vote change or cancel goes straight on to its
// request. Questions are kept apart from shown, which holds only pages and messages.
struct Asking : RecordingUi {
  std::vector<std::string> asked;
  bool OpenYesNoMessage(const std::string& text, ButtonCallback answer) override {
    asked.push_back(text);
    answer(1);
    return true;
  }
};

// Fixture for voting: one vote per round, a round that ends tomorrow and card 9 banned by the
// season.
class PlayerArenaDataBanVoteTest : public PlayerArenaDataLabTest {
 protected:
  PlayerArenaDataBanVoteTest() {
    auto shown = std::make_unique<Asking>();
    asking = shown.get();
    // The base pointer has to follow, since the recorder it pointed to is no longer the installed
    // one.
    ui = shown.get();
    PlayerUiPort::Install(std::move(shown));
    G2C_ArenaLabDataGetAck ack = Full();
    ack.round_data->max_ban_vote = 1;
    ack.round_data->end_time = PlayerTestKit::kNow.AddDays(1);
    ack.season_data->system_ban_card_list = std::vector<int32_t>{9};
    arena.UpdateArenaLabData(ack);
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      const auto& vote = *static_cast<const C2G_ArenaLabBanCardVote*>(request.packet);
      // Written as voted card/cancelled card with 0 for none: 1/0 is a new vote, 2/1 a change from
      // card 1 to card 2, and 0/2 a plain cancel.
      votes.push_back(std::to_string(vote.ban_card_idn) + "/" +
                      std::to_string(vote.cancel_ban_card_idn));
      answer = request.answer;
      return true;
    };
  }
  // Each pair is a card and its new vote count. A change needs two, {1, 0} for the card given up
  // and {2, 1} for the new one.
  void Reply(std::vector<std::pair<int32_t, int32_t>> changed) {
    G2C_ArenaLabBanCardVoteAck ack;
    for (auto [card, count] : changed) {
      CS_ArenaLabVoteBanCard entry;
      entry.card_idn = card;
      entry.vote_count = count;
      ack.vote_card_list.push_back(entry);
      arena.UpdateArenaLabBanVote(card, count);  // as the answer's handler does first
    }
    auto reply = std::move(answer);
    answer = nullptr;
    reply(&ack);
  }
  // Needs a held vote list, which Full provides even when it is empty.
  std::vector<int32_t> Voted() const {
    std::vector<int32_t> cards;
    for (const auto& vote : *arena.ArenaLab_ban_vote_list()) cards.push_back(vote.ban_card_idn);
    return cards;
  }

  Asking* asking = nullptr;
  std::vector<std::string> votes;
};

TEST_F(PlayerArenaDataBanVoteTest, AChangedVoteCancelsTheHeldOneAndAZeroEntryIsNoVote) {
  arena.DelegateVoteSelectCallback(9);  // banned: nothing
  arena.DelegateVoteSelectCallback(1);
  Reply({{1, 1}});
  // The whole list is compared, so this also shows that selecting the banned card 9 sent no
  // request.
  EXPECT_EQ(votes, std::vector<std::string>{"1/0"});
  EXPECT_EQ(ui->shown.back(), "PAGE_ArenaLab_BanVoteSuccessAlarm");

  arena.DelegateVoteSelectCallback(2);  // no vote left: the change gives up card 1
  EXPECT_EQ(asking->asked.back(), "PAGE_ArenaLab_BanVoteChangeConfirm");
  Reply({{1, 0}, {2, 1}});
  EXPECT_EQ(votes.back(), "2/1");
  EXPECT_EQ(Voted(), std::vector<int32_t>{2});
  EXPECT_EQ(ui->shown.back(), "PAGE_ArenaLab_BanVoteChangeSuccessAlarm");

  arena.DelegateVoteSelectCallback(2);  // the card voted for: only the cancel
  EXPECT_EQ(asking->asked.back(), "PAGE_ArenaLab_BanVoteCancelConfirm");
  Reply({{2, 0}});
  EXPECT_EQ(votes.back(), "0/2");
  EXPECT_EQ(ui->shown.back(), "PAGE_ArenaLab_BanVoteCancelSuccessAlarm");
  EXPECT_TRUE(arena.ArenaLab_ban_vote_list()->empty());

  // A held entry left at 0 is no vote: a change never names it for the cancel.
  G2C_ArenaLabDataGetAck held;
  held.res_flags = Res::ResetBanVoteData;
  CS_ArenaLabBanCardVoteData zero, one;
  // Its vote_count is left at the default, so it stands in the list beside card 4, which holds the
  // one real vote.
  zero.ban_card_idn = 3;
  one.ban_card_idn = 4;
  one.vote_count = 1;
  held.ban_vote_list = std::vector<CS_ArenaLabBanCardVoteData>{zero, one};
  arena.UpdateArenaLabData(held);
  arena.DelegateVoteSelectCallback(5);
  // Card 4 is the one to cancel, although card 3 comes first in the list.
  EXPECT_EQ(votes.back(), "5/4");
  EXPECT_EQ(ui->locks, ui->unlocks + 1);
}

TEST_F(PlayerArenaDataBanVoteTest, HistoryDecksCopyWithoutBannedCardsAndPriceTheirGrades) {
  G2C_ArenaLabDataGetAck mode;
  mode.res_flags = Res::ResetSeasonData;
  // A season answer replaces the whole season record, so it starts as a copy of the held one.
  // Otherwise the ban on card 9 would be lost along with the rest.
  mode.season_data = arena.ArenaLab_season_data();
  auto& points = mode.season_data->mode_pointcard_data.emplace();
  for (auto [grade, point] : {std::pair{3, 3}, std::pair{5, 5}}) {
    CS_ArenaLabMode_PointCard_Data entry;
    entry.card_type = eREWARD_TYPE::CardGrade;
    entry.value = grade;
    entry.point = point;
    points.data_list.push_back(entry);
  }
  arena.UpdateArenaLabData(mode);
  std::vector<CS_ArenaLabBattleHistoryCardData> history(5);
  const int32_t cards[] = {3, 3, 5, 4, 9};  // 4 has no price, 9 is banned
  for (size_t i = 0; i < history.size(); ++i) {
    history[i].card_idn = cards[i];
    history[i].deck_group_idx = 1;
    history[i].deck_idx = static_cast<uint8_t>(i);
  }
  // Card 9 is left out and card 3 stays twice, which leaves four cards. The price is added up per
  // card: 3 + 3 + 5 + 0 = 11.
  arena.CopyToMyDeck(history);
  ASSERT_EQ((*arena.GetArenaLabPlayCards())->size(), 4u);
  EXPECT_EQ(arena.ArenaLab_play_data()->mode_point, 11);

  CS_CardData card;
  card.card_idn = 3;
  // The second argument is the deck group, and only 1 and 2 are accepted: 0 and 3 give no card.
  EXPECT_FALSE(PlayerArenaData::ArenaLabCSCardToPlayCard(card, 0, 1));
  EXPECT_FALSE(PlayerArenaData::ArenaLabCSCardToPlayCard(card, 3, 1));
  EXPECT_TRUE(PlayerArenaData::ArenaLabCSCardToPlayCard(card, 2, 1));
}

// ---- deck building over an offer of cards 3, 4 and 5 (grade = number, level 30) and these pieces:
// weapons 11 and 12 (GRValue 5) and 13 (GRValue 7, 2 jewel slots), armour 21 (3 slots, enchant 4),
// accessary 31, jewels 41 (GRValue 1) and 42 and 43 (GRValue 2); 50 is in the table only.
struct PieceRow {
  // A row of the equipment table. The socket is written as its number, gr becomes GRValue and
  // slots becomes JewelSlot.
  int32_t idn;
  eEQUIP_SOCKET_TYPE socket;
  int32_t gr;
  int32_t slots;
};

using Socket = eEQUIP_SOCKET_TYPE;
const std::vector<PieceRow> kPieces = {{11, Socket::Weapon, 5, 0},    {12, Socket::Weapon, 5, 0},
                                       {13, Socket::Weapon, 7, 2},    {21, Socket::Armor, 3, 3},
                                       {31, Socket::Accessary, 2, 0}, {41, Socket::Jewel, 1, 0},
                                       {42, Socket::Jewel, 2, 0},     {43, Socket::Jewel, 2, 0}};

// Becomes three entries: the cards at level 30, seven pieces without enchant, and the armour alone
// because its enchant is 4.
CS_CardEquipOfferData DeckOffer() {
  return Offer({3, 4, 5}, 30, {{{11, 12, 13, 31, 41, 42, 43}, 0}, {{21}, 4}});
}

// Fixture for building a deck. It inherits the recorder that says yes, but puts its own season,
// round and tables in place.
class PlayerArenaDataDeckTest : public PlayerArenaDataBanVoteTest {
 protected:
  PlayerArenaDataDeckTest() {
    std::string rows;
    for (const PieceRow& piece : kPieces) {
      rows += KVL::Format(
          R"(<Row IDN="{0}" ID="E{0}" SocketType="{1}" GRValue="{2}" JewelSlot="{3}"/>)", piece.idn,
          static_cast<int32_t>(piece.socket), piece.gr, piece.slots);
    }
    LoadTable<EquipmentInfoManager>(rows + R"(<Row IDN="50" ID="E50" JewelSlot="1"/>)");
    // Card 5 is banned by the vote of the round.
    G2C_ArenaLabDataGetAck ack = Full();
    // This season record replaces the one of the ban vote fixture, so card 9 is no longer banned
    // here. It is refused because it is not offered.
    ack.season_data->card_equip_offer_data = DeckOffer();
    ack.round_data->voted_ban_card_list = std::vector<int32_t>{5};
    arena.UpdateArenaLabData(ack);
    // A fixed seed makes the random picks the same in every run of the tests.
    engine::Random::InitState(7);
  }
  // Prices grade 3 at 3 points and no other grade. It may be called repeatedly, since emplace
  // discards the earlier price list before the entry is added. The deck is kept, because only the
  // season flag is set.
  void PointMode() {
    G2C_ArenaLabDataGetAck mode;
    mode.res_flags = Res::ResetSeasonData;
    mode.season_data = arena.ArenaLab_season_data();
    CS_ArenaLabMode_PointCard_Data entry;
    entry.card_type = eREWARD_TYPE::CardGrade;
    entry.value = 3;
    entry.point = 3;
    mode.season_data->mode_pointcard_data.emplace().data_list.push_back(entry);
    arena.UpdateArenaLabData(mode);
  }
  static CS_CardData Card(int32_t idn) {
    CS_CardData card;
    card.card_idn = idn;
    return card;
  }
  // Every jewel is 41, the one with the lowest GRValue, so a held jewel can be told from a picked
  // one. Without positions the jewel list stays unset, which is not the same as an empty list.
  static CS_CardBaseOfferData_Equip Piece(Socket socket, int32_t idn,
                                          std::vector<uint8_t> jewel_positions = {}) {
    CS_CardBaseOfferData_Equip entry;
    entry.socket_type = socket;
    entry.equipment_idn = idn;
    if (!jewel_positions.empty()) {
      entry.resource_list.emplace();
      for (uint8_t p : jewel_positions) {
        CS_EquipmentResourceData& jewel = entry.resource_list->emplace_back();
        jewel.position = p;
        jewel.resource_idn = 41;
      }
    }
    return entry;
  }
  // Needs a held play record that has a card list. After the last card is removed there is no
  // list, so a test must then look at GetArenaLabPlayCards itself.
  const std::vector<CS_ArenaLabPlayCardData>& Deck() const {
    return **arena.GetArenaLabPlayCards();
  }
};

TEST_F(PlayerArenaDataDeckTest, TheOfferIsCachedUntilTheNextSeasonAnswer) {
  ASSERT_NE(arena.GetArenaLabOfferCardPairDataList(), nullptr);
  EXPECT_EQ(arena.GetArenaLabOfferCardPairDataList()->size(), 3u);
  EXPECT_EQ(arena.GetArenaLabOfferCardPairData(4)->m_Card->card_idn, 4);
  EXPECT_EQ(arena.GetArenaLabOfferCardPairData(9), nullptr);
  const EquipmentPairDataInfo* armour = arena.GetArenaLabOfferEquipPairData(21);
  ASSERT_NE(armour, nullptr);
  // A table row is not enough: piece 50 exists there but is not offered.
  EXPECT_EQ(arena.GetArenaLabOfferEquipPairData(50), nullptr);
  EXPECT_EQ(arena.GetArenaLabOfferEquipPairData(21), armour);  // the cached entry

  // The filtered list holds the cached entries themselves.
  const auto weapons_and_armour =
      arena.GetArenaLabOfferEquipmentPairDataList({Socket::Weapon, Socket::Armor});
  ASSERT_TRUE(weapons_and_armour);
  // Weapons 11, 12 and 13 and armour 21; the accessary and the jewels are filtered out.
  ASSERT_EQ(weapons_and_armour->size(), 4u);
  EXPECT_EQ(weapons_and_armour->back(), armour);
  // A filter that matches nothing gives an empty list, whereas a missing season gives no list at
  // all, as checked at the end.
  EXPECT_TRUE(arena.GetArenaLabOfferEquipmentPairDataList(std::vector<Socket>{})->empty());

  // The next season's offer lacks the armour: the lists are built again from it.
  G2C_ArenaLabDataGetAck season;
  season.res_flags = Res::ResetSeasonData;
  season.season_data = arena.ArenaLab_season_data();
  season.season_data->card_equip_offer_data =
      Offer({3, 4, 5}, 30, {{{11, 12, 13, 31, 41, 42, 43}, 0}});
  // After a new season answer the pointers taken from the old lists must not be used any more;
  // they have to be looked up again.
  arena.UpdateArenaLabData(season);
  EXPECT_EQ(arena.GetArenaLabOfferEquipPairData(21), nullptr);
  EXPECT_NE(arena.GetArenaLabOfferEquipPairData(11), nullptr);

  // With the flag set and no data, the season is cleared, and the offer goes with it.
  season.season_data.reset();
  arena.UpdateArenaLabData(season);
  EXPECT_EQ(arena.GetArenaLabOfferCardPairDataList(), nullptr);
  EXPECT_FALSE(arena.GetArenaLabOfferEquipmentPairDataList({Socket::Weapon}));
  EXPECT_FALSE(arena.IsEnablePutOnDeck(3));
}

TEST_F(PlayerArenaDataDeckTest, APutNeedsAnOfferedUnbannedCardAndInThePointModeOneOfEach) {
  ASSERT_TRUE(arena.AddArenaLabOfferCard(Card(3), 1, 0));
  struct Case {
    int32_t card;
    bool point_mode;
    bool enabled;
  };
  // The order matters: nothing turns the point mode off again, so the cases without it come first.
  // Card 3 is already in the deck, which is allowed in the plain mode and refused in the point
  // mode. Card 5 is offered but banned by vote, so it is refused in both.
  for (const Case& c :
       {Case{9, false, false}, Case{5, false, false}, Case{3, false, true}, Case{4, false, true},
        Case{3, true, false}, Case{4, true, true}, Case{5, true, false}}) {
    if (c.point_mode) PointMode();
    EXPECT_EQ(arena.IsEnablePutOnDeck(c.card), c.enabled)
        << c.card << (c.point_mode ? " in the point mode" : "");
  }
}

TEST_F(PlayerArenaDataDeckTest, AddingAndRemovingFollowTheModePointAndTheLastRemovalDropsTheList) {
  PointMode();
  EXPECT_FALSE(arena.AddArenaLabOfferCard(Card(3), 0, 0));
  ASSERT_TRUE(arena.AddArenaLabOfferCard(Card(3), 1, 0));
  ASSERT_TRUE(arena.AddArenaLabOfferCard(Card(4), 2, 1));  // grade 4 has no price
  ASSERT_TRUE(arena.AddArenaLabOfferCard(Card(3), 2, 1));  // no check of the taken position
  // Two cards of grade 3 and one of grade 4 without a price: 3 + 0 + 3 = 6.
  EXPECT_EQ(arena.ArenaLab_play_data()->mode_point, 6);
  EXPECT_EQ(arena.ArenaLab_PointCardGradePoint(3), 3);
  EXPECT_EQ(arena.ArenaLab_PointCardGradePoint(4), 0);

  arena.RemoveArenalLabOfferCard(2, 1);  // both cards at that position
  ASSERT_EQ(Deck().size(), 1u);
  // Cards 4 and 3 left together, taking 0 and 3 points off the 6.
  EXPECT_EQ(arena.ArenaLab_play_data()->mode_point, 3);
  arena.RemoveArenalLabOfferCard(1, 0);
  EXPECT_FALSE(*arena.GetArenaLabPlayCards());
  EXPECT_EQ(arena.ArenaLab_play_data()->mode_point, 0);

  // Clearing keeps the point as it was.
  ASSERT_TRUE(arena.AddArenaLabOfferCard(Card(3), 1, 0));
  arena.ClearArenaLabPlayCards();
  // Unlike the removal of the last card, clearing leaves an empty list in place, so Deck can still
  // be read here.
  EXPECT_TRUE(Deck().empty());
  EXPECT_EQ(arena.ArenaLab_play_data()->mode_point, 3);
}

TEST_F(PlayerArenaDataDeckTest, APlayCardBecomesTheOfferedCardWithItsOfferedEquipment) {
  CS_ArenaLabPlayCardData play;
  play.card_idn = 4;
  play.deck_group_idx = 1;
  // One piece that is not offered, one whose socket is not filled in and which holds a jewel, and
  // one plain piece.
  play.equipment_list = std::vector<CS_CardBaseOfferData_Equip>{
      Piece(Socket::Weapon, 50), Piece(Socket::None, 21, {1}), Piece(Socket::Weapon, 11)};
  const std::optional<CS_CardData> card = arena.ArenaLabPlayCardToCSCard(play);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->level, 30);
  ASSERT_TRUE(card->equipment_list);
  ASSERT_EQ(card->equipment_list->size(), 2u);  // 50 is not offered
  const CS_EquipmentExpandData& armour = (*card->equipment_list)[0];
  EXPECT_EQ(armour.equipment_idn, 21);
  EXPECT_EQ(armour.socket_type, Socket::Armor);  // from the row, not the entry
  ASSERT_TRUE(armour.upgrade_data);
  // The enchant comes from the offer, 4 for the armour. An enchant of 0, as for weapon 11, leaves
  // the upgrade data unset.
  EXPECT_EQ(armour.upgrade_data->upgrade_value, 4);
  ASSERT_TRUE(armour.equipment_resource_list);
  EXPECT_EQ(armour.equipment_resource_list->size(), 1u);
  EXPECT_FALSE((*card->equipment_list)[1].upgrade_data);  // no enchant offered

  // Card 9 is not offered, so there is no level or equipment to build it from.
  play.card_idn = 9;
  EXPECT_FALSE(arena.ArenaLabPlayCardToCSCard(play));
}

TEST_F(PlayerArenaDataDeckTest, RandomCompletionFillsOnlyWhatIsMissingWithTheHighestGrade) {
  // Jewels 42 and 43 share the highest grade, so repeated picks give both a chance to turn up.
  // Each round starts from a fresh card, as the call changes the one it is given.
  for (int run = 0; run < 20; ++run) {
    CS_ArenaLabPlayCardData play;
    play.card_idn = 3;
    play.equipment_list = std::vector<CS_CardBaseOfferData_Equip>{Piece(Socket::Weapon, 11),
                                                                  Piece(Socket::Armor, 21, {1})};
    arena.SetEmptySlotToEquipRandomEquipment(play);
    const auto& list = *play.equipment_list;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].equipment_idn, 11);  // held pieces stay
    EXPECT_FALSE(list[0].resource_list);   // a piece without jewel slots gets no jewel list
    EXPECT_EQ(list[2].socket_type, Socket::Accessary);
    EXPECT_EQ(list[2].equipment_idn, 31);
    // The armour's two free sockets get jewels of the highest grade, beside the held one.
    const auto& jewels = *list[1].resource_list;
    ASSERT_EQ(jewels.size(), 3u);
    std::vector<int> positions;
    for (const auto& jewel : jewels) positions.push_back(jewel.position);
    // Position 1 was taken by the held jewel. The armour has 3 slots, so 2 and 3 were free, and
    // positions count from 1.
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
    // Starts at 1 to skip the held jewel 41, which stays although its grade is lower.
    for (size_t i = 1; i < jewels.size(); ++i)
      EXPECT_TRUE(jewels[i].resource_idn == 42 || jewels[i].resource_idn == 43);

    const auto weapon = arena.GetRandomFullSetEquipment(Socket::Weapon);
    ASSERT_TRUE(weapon);
    // Weapon 13 has GRValue 7 against 5 for the other two, so there is no tie and the result is
    // the same each time.
    EXPECT_EQ(weapon->equipment_idn, 13);
    ASSERT_TRUE(weapon->resource_list);
    EXPECT_EQ(weapon->resource_list->size(), 2u);
    EXPECT_EQ((*weapon->resource_list)[1].position, 2);
  }
  // With no slots to fill there is no jewel list, rather than an empty one.
  EXPECT_FALSE(arena.GetRandomJewels(0));
  EXPECT_FALSE(arena.GetRandomFullSetEquipment(Socket::Accessary)->resource_list);  // no slots
}

TEST_F(PlayerArenaDataDeckTest, ASocketTheOfferLacksStaysEmpty) {
  G2C_ArenaLabDataGetAck season;
  season.res_flags = Res::ResetSeasonData;
  season.season_data = arena.ArenaLab_season_data();
  season.season_data->card_equip_offer_data = Offer({3, 4, 5}, 30, {{{21}, 0}});
  arena.UpdateArenaLabData(season);
  CS_ArenaLabPlayCardData play;
  // The card comes without an equipment list, so the call has to create one. Weapon and accessary
  // are not offered and get no entry, not even a blank one.
  arena.SetEmptySlotToEquipRandomEquipment(play);
  ASSERT_TRUE(play.equipment_list);
  ASSERT_EQ(play.equipment_list->size(), 1u);
  EXPECT_EQ((*play.equipment_list)[0].equipment_idn, 21);
  ASSERT_TRUE((*play.equipment_list)[0].resource_list);
  // The armour does have slots, so its jewel list exists but stays empty. A piece without slots
  // would have no list.
  EXPECT_TRUE((*play.equipment_list)[0].resource_list->empty());  // no jewel offered
}

}  // namespace
