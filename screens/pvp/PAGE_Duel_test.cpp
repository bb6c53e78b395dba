// The duel page with its requests kept and answered by the test: when a challenge is available,
// the hidden top opponent, the duel's start into the battle, the reward period's clock and the
// tutorial's deck fill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "engine/time/Time.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerDuelData.h"
#include "screens/pvp/Dialogue_Duel.h"
#include "screens/pvp/PAGE_Duel.h"
#include "screens/pvp/PvpScene_test.h"

namespace {

using pvp_testing::PvpScene;

// The trailing slash lets a test append a node name directly, as in "OtherUser_1/Name". These
// paths follow the names given in the template, so a renamed node breaks the tests that look for
// it.
constexpr const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_Duel/";

// Makes an opponent with two equal cards of 900 fighting power each, which is why a slot showing
// this user is expected to read "1,800".
CS_DuelUser Opponent(int64_t idx, const std::string& name, int64_t ranking) {
  CS_DuelUser user;
  user.duel_user_idx = idx;
  user.user_nickname = name;
  user.user_level = 20;
  user.ranking = ranking;
  for (int32_t idn : {101, 102}) {
    CS_AttributeCardBaseData card;
    card.card_idn = idn;
    card.level = 10;
    card.fighting_power = 900;
    card.max_hp = 1500;
    card.attack_power = 250;
    card.defense_power = 180;
    card.active_time = 10;
    user.card_list.push_back(card);
  }
  return user;
}

class DuelPageTest : public ::testing::Test {
 protected:
  // A version-2 duel with `free` daily free challenges of which `used` are spent today.
  void Open(int free, int used, int wait_seconds = 600, bool attack_deck = true) {
    // A failed ASSERT in this helper only leaves Open, not the test that called it; the test body
    // goes on, possibly with page_ still null.
    ASSERT_TRUE(s_.Start());
    // The lambda changes the login answer before it is applied, so the page finds these duel
    // settings already in place when it loads. The maximum of three cards is also why the deck
    // checks below compare lists of three entries.
    PvpScene::Login({}, [&](G2C_AccountLoginAck& login) {
      login.duel_config.version = 2;
      login.duel_config.deck_card_max = 3;
      login.duel_config.daily_free_challenge_count = static_cast<uint8_t>(free);
      login.duel_config.challenge_wait_seconds = wait_seconds;
      login.point_data.gem = 5000;
    });
    // With nothing used, no daily count is sent at all, so the zero cases also cover a player who
    // has no such record.
    if (used > 0) {
      G2C_AccountLoginPostNotify post;
      CS_DailyCountCheckData count;
      count.check_type = eDailyCountCheckType::DuelFreeChallenge;
      // The count is stamped with the current time so that it belongs to today; a stamp from an
      // earlier day would not describe uses spent today.
      count.check_time = TolvTime::REAL_TIME();
      count.count = used;
      post.daily_count_check_list = std::vector<CS_DailyCountCheckData>{count};
      PlayerDataBaseManager::SetupFromLoginPost(post);
    }
    // Puts card 101 in the first place of the attack deck. Passing false for attack_deck leaves it
    // empty, for the test of a refused start.
    if (attack_deck) PlayerDuelData::Instance().DuelDeckUpdate(eDuelDeckType::Attack, 0, 101);
    // Capturing must begin before the page loads, because the page asks for its list during
    // loading and that first request has to be held for the test to answer.
    s_.CaptureRequests();
    ASSERT_TRUE(s_.Load("PAGE_Duel"));
    page_ = PAGE_Duel::Current();
    ASSERT_NE(page_, nullptr);
    ASSERT_FALSE(s_.Sent("C2G_DuelInfoGet").empty());
  }
  // Builds an ordinary answer: halfway through a two-hour reward period, rank 42 of 1000. Tests
  // pass what matters for the wait and the opponents, then overwrite single fields before sending
  // it.
  G2C_DuelInfoGetAck Info(KVL::DateTime last_challenge, std::vector<CS_DuelUser> users) const {
    G2C_DuelInfoGetAck ack;
    // One reading of the clock serves both ends of the period, so they lie exactly two hours
    // apart.
    const KVL::DateTime now = TolvTime::REAL_TIME();
    ack.last_reward_time = now.AddHours(-1);
    ack.next_reward_time = now.AddHours(1);
    ack.ranking = 42;
    ack.ranker_total = 1000;
    ack.last_challenge_time = last_challenge;
    ack.duel_user_list = std::move(users);
    return ack;
  }
  // The frames after the answer give the page time to take it in, so a test can check labels
  // straight after this call.
  void Answer(const G2C_DuelInfoGetAck& ack) {
    s_.Answer("C2G_DuelInfoGet", ack);
    s_.Frames(2);
  }

  engine::testing::Harness h_;
  // Members are constructed in the order they are declared, and the scene takes the harness by
  // this initializer, so h_ has to stay above it.
  PvpScene s_{h_};
  PAGE_Duel* page_ = nullptr;
};

// When a challenge is available: free uses left today make one available even while a wait runs;
// without free uses the wait decides, and a reset price turns the button into the paid reset.
struct Challenge {
  const char* name;
  int free, used;
  bool waiting;  // the last challenge was moments ago (its wait runs)
  bool price;    // the server offers a paid reset
  bool available;
  const char* button;
  std::string behind;  // the free-count text behind the wait label
  // The expected alpha of the price icon: 1 when the paid reset is on offer, 0 when it is hidden.
  float priceIcon;
};

class DuelChallengeTest : public DuelPageTest, public ::testing::WithParamInterface<Challenge> {};
// GoogleTest finds this function by the argument's type and prints the case's name in its
// messages, instead of the raw bytes of the struct.
void PrintTo(const Challenge& c, std::ostream* out) {
  *out << c.name;
}

TEST_P(DuelChallengeTest, TheButtonFollowsTheFreeCountTheWaitAndThePrice) {
  const Challenge& c = GetParam();
  Open(c.free, c.used);
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Open leaves the wait at 600 seconds. A challenge 10 seconds ago therefore has 590 seconds
  // still to run, while one 6000 seconds ago has long finished waiting.
  G2C_DuelInfoGetAck ack =
      Info(c.waiting ? now.AddSeconds(-10) : now.AddSeconds(-6000), {Opponent(7, "Ash", 40)});
  if (c.price) {
    CS_RewardData price;
    price.reward_type = eREWARD_TYPE::Gem;
    price.reward_count = 1200;
    ack.challenge_reset_price = price;
  }
  Answer(ack);
  EXPECT_EQ(page_->ChallengeAvailable(), c.available) << c.name;
  EXPECT_EQ(page_->m_ChallengeButtonText->text(), c.button) << c.name;
  // Only a part of the label is looked for, since the wait text can hold more than this key, such
  // as a running time. The label's full text is printed on failure.
  EXPECT_EQ(page_->m_ChallengeWaitTime->GetComponent<UILabel>()->text().find(c.behind) !=
                std::string::npos,
            true)
      << c.name << ": " << page_->m_ChallengeWaitTime->GetComponent<UILabel>()->text();
  EXPECT_FLOAT_EQ(page_->m_ChallengePriceIcon->IconSprite()->alpha(), c.priceIcon) << c.name;
  // The amount is compared only where the price matters. In the last case the server sends a price
  // as well, but the challenge is available, so the icon stays hidden and the amount is left
  // unchecked.
  if (c.price && !c.available) {
    EXPECT_EQ(page_->m_ResetPrice->text(), "1,200") << c.name;
  }
}

// The expected texts are string keys because this test loads no string table. In the first case 3
// free uses minus 1 used leaves 2, so the running wait does not block; in the next two 3 minus 3
// leaves none and the wait decides. The last has no free uses at all, but its wait is over.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuelChallengeTest,
    ::testing::Values(
        Challenge{"free uses left while waiting", 3, 1, true, false, true,
                  "PAGE_Duel_RefreshDuelUser", "PAGE_Duel_ChallengeHasFreeCount", 0.0f},
        Challenge{"free uses spent, waiting, no price", 3, 3, true, false, false,
                  "PAGE_Duel_ChallengeResetCannotText", "PAGE_Duel_ChallengeWaitTime", 0.0f},
        Challenge{"free uses spent, waiting, a price", 3, 3, true, true, false,
                  "PAGE_Duel_ChallengeResetText", "PAGE_Duel_ChallengeWaitTime", 1.0f},
        Challenge{"no free uses, the wait over", 0, 0, false, true, true,
                  "PAGE_Duel_RefreshDuelUser", "PAGE_Duel_ChallengeAvailable", 0.0f}),
    [](const ::testing::TestParamInfo<Challenge>& info) {
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // an underscore: "free uses spent, waiting, no price" turns into
      // "free_uses_spent__waiting__no_price". Two case names that differ only in punctuation would
      // collide. The cast is needed because isalnum is undefined for negative char values.
      std::string name;
      for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST_F(DuelPageTest, TheTopRankerMeetsAHiddenOpponentWhoseFaceShowsNothing) {
  Open(0, 0);
  G2C_DuelInfoGetAck ack = Info(KVL::DateTime::MinValue(), {Opponent(7, "Ash", 2)});
  // Rank 1 replaces the usual 42. The answer still carries a real opponent named Ash, so the
  // checks below show that the page hides the name, rank and power it was given.
  ack.ranking = 1;
  CS_DuelTopInfo top;
  top.top_begin_time = TolvTime::REAL_TIME().AddHours(-2);
  top.win_count = 5;
  CS_RewardData reward;
  reward.reward_type = eREWARD_TYPE::Gold;
  reward.reward_count = 500;
  // Exactly one reward is sent: its value appears in the row itself, and the mark for further
  // rewards has to be off.
  top.reward_list = std::vector<CS_RewardData>{reward};
  ack.top_info = top;
  Answer(ack);
  EXPECT_EQ(s_.Label(std::string(kPage) + "OtherUser_1/Name"), "PAGE_Duel_RandomUserNickname");
  EXPECT_EQ(s_.Label(std::string(kPage) + "OtherUser_1/Rank"), "PAGE_Duel_RandomUserRank");
  EXPECT_EQ(s_.Label(std::string(kPage) + "OtherUser_1/Power"), "PAGE_Duel_RandomUserPower");
  EXPECT_TRUE(page_->OtherUser(0)->IsRandomUser());
  EXPECT_TRUE(page_->m_TopInfo->IsSetted());
  EXPECT_FALSE(page_->m_TopInfo->m_MoreRewards->gameObject().activeSelf())
      << "one reward: no more-rewards mark";
  EXPECT_EQ(page_->m_TopInfo->m_RewardValue->text(), "500");
  h_.Tap(std::string(kPage) + "OtherUser_1/Face");
  EXPECT_FALSE(page_->m_OtherUserCardsInfo->IsShown()) << "a hidden opponent's face opens nothing";
}

TEST_F(DuelPageTest, AnOpponentsStartBuildsTheDuelFromTheAttackDeckAndLoadsTheBattle) {
  Open(0, 0);
  // The second opponent is the one challenged, so a mix-up between slot position and list index
  // would show as user 7 instead of 8. MinValue as the last challenge means that no wait is
  // running.
  Answer(Info(KVL::DateTime::MinValue(), {Opponent(7, "Ash", 40), Opponent(8, "Birch", 41)}));
  EXPECT_EQ(s_.Label(std::string(kPage) + "OtherUser_2/Name"), "Birch");
  EXPECT_EQ(s_.Label(std::string(kPage) + "OtherUser_2/Power"), "1,800");
  // The ranking counts up to the server's.
  s_.Frames(40);
  EXPECT_EQ(page_->m_Ranking->text(), "42");
  h_.Tap(std::string(kPage) + "OtherUser_2/Btn_Start");
  ASSERT_EQ(s_.Sent("C2G_DuelBattleStart").size(), 1u);
  const auto& start = s_.Sent("C2G_DuelBattleStart").back()->As<C2G_DuelBattleStart>();
  EXPECT_EQ(start.duel_user_idx, 8);
  ASSERT_TRUE(start.duel_deck_attack_data.has_value());
  // Card 101 is the one Open placed in the attack deck, which shows that the request carries the
  // player's current deck.
  EXPECT_EQ(start.duel_deck_attack_data->card_idns.front(), 101);
  G2C_DuelBattleStartAck started;
  started.duel_user_idx = 8;
  s_.Answer("C2G_DuelBattleStart", started);
  // The battle page loads over several frames after the answer, so the test runs until it is the
  // current page before reading the battle data.
  ASSERT_TRUE(s_.Until([&] { return s_.CurrentPage() == "PAGE_Battle"; }, "the battle page"));
  const BattleData& data = BattleData::Instance();
  ASSERT_NE(data.mBattle, nullptr);
  EXPECT_EQ(data.mBattle->mBattleMode, eBattleMode::Duel);
  ASSERT_TRUE(data.DuelUser.has_value());
  EXPECT_EQ(data.DuelUser->user_nickname, "Birch");
  EXPECT_EQ(data.DuelRanking, 42) << "the ranking before the battle, for the defeat panel";
}

TEST_F(DuelPageTest, AStartIsRefusedLocallyWithoutADeckOrAnAvailableChallenge) {
  // The deck is left empty while the challenge itself is available, so the first refusal can only
  // come from the deck.
  Open(0, 0, 600, false);
  Answer(Info(KVL::DateTime::MinValue(), {Opponent(7, "Ash", 40)}));
  h_.Tap(std::string(kPage) + "OtherUser_1/Btn_Start");
  EXPECT_EQ(s_.Toast(), "PAGE_Duel_DeckEmpty");
  // Filling the deck removes the first reason, so that the next tap gets as far as the check for
  // an available challenge.
  PlayerDuelData::Instance().DuelDeckUpdate(eDuelDeckType::Attack, 0, 101);
  // A challenge moments ago: its wait runs and no free use is left.
  s_.Answer("C2G_DuelInfoGet", Info(TolvTime::REAL_TIME(), {Opponent(7, "Ash", 40)}));
  page_->RequestDuelList();
  Answer(Info(TolvTime::REAL_TIME(), {Opponent(7, "Ash", 40)}));
  h_.Tap(std::string(kPage) + "OtherUser_1/Btn_Start");
  EXPECT_EQ(s_.Toast(), "PAGE_Duel_ChallengeNotAvailable");
  // Neither tap may reach the server: both refusals are decided on the page, before a request is
  // sent.
  EXPECT_TRUE(s_.Sent("C2G_DuelBattleStart").empty());
}

TEST_F(DuelPageTest, TheRewardPeriodsEndAsksForTheListOnceAndAPeriodOfNoLengthIsAFullGauge) {
  Open(0, 0);
  G2C_DuelInfoGetAck ack = Info(KVL::DateTime::MinValue(), {Opponent(7, "Ash", 40)});
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Start and end are the same moment, so the period's length is zero. A plain division by it
  // would give no finite number; the gauge is expected to be full instead.
  ack.last_reward_time = now.AddSeconds(2);
  ack.next_reward_time = now.AddSeconds(2);
  Answer(ack);
  s_.Frames(70);
  EXPECT_TRUE(std::isfinite(page_->m_RewardGauge->value()));
  EXPECT_FLOAT_EQ(page_->m_RewardGauge->value(), 1.0f);
  EXPECT_FLOAT_EQ(PAGE_Duel::RewardGauge(KVL::TimeSpan(0), KVL::TimeSpan(0)), 1.0f);
  EXPECT_FLOAT_EQ(
      PAGE_Duel::RewardGauge(KVL::TimeSpan::FromSeconds(30), KVL::TimeSpan::FromSeconds(60)), 0.5f);
  // Past the period's end the list is asked for again, once per visit.
  const int before = page_->DuelListRequests();
  // The clock moves to five seconds after the first reading, three seconds past the period's end
  // at two. The many frames that follow would reveal a request being repeated on every update.
  TolvTime::set_SERVER_TIME(now.AddSeconds(5));
  s_.Frames(180);
  EXPECT_EQ(page_->DuelListRequests(), before + 1);
  // The flag is off once the automatic request has been made, which is what holds the count at one
  // more than before.
  EXPECT_FALSE(page_->AutoRetrieveDuelList());
}

TEST_F(DuelPageTest, OnlyTheTutorialFillsTheAttackDeckWhenTheListArrives) {
  Open(0, 0);
  Dialogue_Duel* dialogue = page_->m_Dialogue.get();
  ASSERT_NE(dialogue, nullptr);
  // Replaces card 101 from Open with 103 in the first place. The other two places stay 0, meaning
  // empty, so an unwanted fill would be visible.
  PlayerDuelData::Instance().DuelDeckUpdate(eDuelDeckType::Attack, 0, 103);
  // The event is raised directly by name, without a server answer, so only the dialogue's own
  // reaction is tested.
  dialogue->CustomEvent("G2C_DuelInfoGetAckHandler");
  EXPECT_EQ(PlayerDuelData::Instance().GetDuelDeck(eDuelDeckType::Attack).card_idns,
            (std::vector<int32_t>{103, 0, 0}))
      << "the player's own deck stays on a visit without the tutorial";
  // The running guide is the only thing that differs between the two events. With it set, the same
  // event turns {103, 0, 0} into {103, 102, 101}.
  dialogue->set_RunGuide("PvP_Duel");
  dialogue->CustomEvent("G2C_DuelInfoGetAckHandler");
  EXPECT_EQ(PlayerDuelData::Instance().GetDuelDeck(eDuelDeckType::Attack).card_idns,
            (std::vector<int32_t>{103, 102, 101}))
      << "the tutorial's first duel gets the strongest cards";
}

// A paid reset asks with its price; the server's yes ends the wait, its no keeps it.
class DuelResetTest : public DuelPageTest,
                      public ::testing::WithParamInterface<eDuelChallengeResetResult> {};

TEST_P(DuelResetTest, APaidResetAsksWithItsPriceAndOnlyASuccessEndsTheWait) {
  const eDuelChallengeResetResult result = GetParam();
  Open(0, 0);
  // The table is loaded before the answer arrives, so the texts written in response to it are
  // English words and not string keys.
  LoadEnglishStringTable();
  // The last challenge is now and Open granted no free uses, so the full 600-second wait applies
  // and the paid reset is the only way on.
  G2C_DuelInfoGetAck ack = Info(TolvTime::REAL_TIME(), {Opponent(7, "Ash", 40)});
  CS_RewardData price;
  price.reward_type = eREWARD_TYPE::Gem;
  price.reward_count = 100;
  ack.challenge_reset_price = price;
  Answer(ack);
  ASSERT_FALSE(page_->ChallengeAvailable());
  EXPECT_EQ(page_->m_ChallengeButtonText->text(), "Challenge now");
  h_.Tap(std::string(kPage) + "Btn_Challenge");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  // A result of 0 from rfind with start 0 means the message begins with this text; whatever
  // follows it is not compared.
  EXPECT_EQ(s_.shell.MessageText().rfind("Challenge again now?", 0), 0u) << s_.shell.MessageText();
  s_.shell.Answer(2, 1);
  s_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_DuelChallengeReset").size(), 1u);
  // The single list request is the one made when the page loaded. Answered requests stay in the
  // record, so a second draw would raise the count to 2.
  EXPECT_TRUE(s_.Sent("C2G_DuelInfoGet").size() == 1u) << "a reset is not a new draw";
  G2C_DuelChallengeResetAck answer;
  answer.result = result;
  s_.Answer("C2G_DuelChallengeReset", answer);
  s_.Frames(2);
  const bool success = result == eDuelChallengeResetResult::Success;
  EXPECT_EQ(page_->ChallengeAvailable(), success);
  EXPECT_EQ(page_->m_ChallengeButtonText->text(), success ? "Refresh" : "Challenge now");
}

// One accepting and one refusing answer run through the same steps, so the end of the wait is tied
// to the server's result and not to the confirmation in the popup.
INSTANTIATE_TEST_SUITE_P(Answers, DuelResetTest,
                         ::testing::Values(eDuelChallengeResetResult::Success,
                                           eDuelChallengeResetResult::DailyFreeEnabled));

TEST_F(DuelPageTest, MaintenanceIsToldAndLeavesTheOpponentSlotsEmpty) {
  Open(0, 0);
  LoadEnglishStringTable();
  G2C_DuelInfoGetAck ack = Info(KVL::DateTime::MinValue(), {Opponent(7, "Ash", 40)});
  // The opponent stays in the answer on purpose: the failure type must win over the list, leaving
  // the name blank and the slot's root at alpha 0.
  ack.fail_type = eDuelInfoFailType::Maintenance;
  Answer(ack);
  EXPECT_EQ(page_->m_StatusText->text(), "The duel is under maintenance.");
  EXPECT_EQ(s_.Label(std::string(kPage) + "OtherUser_1/Name"), "");
  EXPECT_FLOAT_EQ(page_->OtherUser(0)->m_Root->alpha(), 0.0f);
  h_.Tap(std::string(kPage) + "Btn_Challenge");
  // The first request came from loading the page and the second from this tap, so maintenance does
  // not disable the button.
  EXPECT_EQ(s_.Sent("C2G_DuelInfoGet").size(), 2u) << "the challenge button draws again";
}

// The ranking and its share of the rankers count up from zero over half a second.
TEST_F(DuelPageTest, TheRankingAndItsShareCountUpFromZero) {
  Open(0, 0);
  // Checked before any answer, so the count is known to start at zero.
  EXPECT_EQ(page_->m_Ranking->text(), "0");
  EXPECT_EQ(page_->m_RankPercent->text(), "0.00%");
  G2C_DuelInfoGetAck ack = Info(KVL::DateTime::MinValue(), {Opponent(7, "Ash", 40)});
  ack.ranking = 1500;
  ack.ranker_total = 2000;
  Answer(ack);
  // At 0.2 seconds the half-second count is still under way, so the label must lie strictly
  // between its ends. A further 0.5 seconds brings the total to at least 0.7, past the end.
  h_.Seconds(0.2f);
  const std::string midway = page_->m_Ranking->text();
  EXPECT_NE(midway, "0");
  EXPECT_NE(midway, "1,500") << "still counting";
  h_.Seconds(0.5f);
  EXPECT_EQ(page_->m_Ranking->text(), "1,500");
  // Rank 1500 of 2000 is 1500 / 2000 = 0.75, shown with two decimals.
  EXPECT_EQ(page_->m_RankPercent->text(), "75.00%");
}

}  // namespace
