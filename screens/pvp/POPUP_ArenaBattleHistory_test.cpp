// The arena battle history popup with its requests kept and answered by the test: the player's
// division asked for at once, the winner on the left of each row, the refresh held back within
// the configured interval, older battles asked for once the list is scrolled to its end, and an
// empty history told as such.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "screens/pvp/POPUP_ArenaBattleHistory.h"
#include "screens/pvp/PvpScene_test.h"

namespace {

using pvp_testing::PvpScene;

constexpr const char* kPopup = "**/POPUP_ArenaBattleHistory/Frame/";

CS_ArenaBattleHistoryUserData Player(const std::string& name, bool win) {
  CS_ArenaBattleHistoryUserData user;
  user.nickname = name;
  user.league = eARENA_LEAGUE_TYPE::Rookie;
  user.tier = eARENA_LEAGUE_TIER::Rookie;
  user.division = 3;
  user.is_win = win;
  return user;
}

class ArenaBattleHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    PvpScene::Login({}, [](G2C_AccountLoginAck& login) {
      login.arena_config.battle_history_refresh_seconds = 30;
    });
    G2C_ArenaInfoGetAck info;
    info.arena_info.emplace();
    info.arena_info->league = eARENA_LEAGUE_TYPE::Rookie;
    info.arena_info->tier = eARENA_LEAGUE_TIER::Rookie;
    info.arena_info->division = 3;
    PlayerArenaData::Instance().UpdateArenaInfo(info);
    s_.CaptureRequests();
    POPUP_ArenaBattleHistory::OpenPopup();
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    s_.Frames(2);
  }
  size_t Asked() const { return s_.Sent("C2G_ArenaBattleHistoryInfoGet").size(); }
  const C2G_ArenaBattleHistoryInfoGet& LastAsked() const {
    return s_.Sent("C2G_ArenaBattleHistoryInfoGet").back()->As<C2G_ArenaBattleHistoryInfoGet>();
  }
  // Battles `from` down to `to` (history indexes), the second player winning the even ones, as
  // the network layer caches them before the popup hears the answer.
  void Answer(int64_t from, int64_t to, bool get_new, int64_t server_begin = 1) {
    G2C_ArenaBattleHistoryInfoGetAck ack;
    ack.league = eARENA_LEAGUE_TYPE::Rookie;
    ack.tier = eARENA_LEAGUE_TIER::Rookie;
    ack.division = 3;
    ack.get_new = get_new;
    ack.battle_history_server_has_bgein_idx = server_begin;
    ack.last_update_time = KVL::DateTime(2024, 5, 1, 12, 0, 0);
    std::vector<CS_ArenaBattleHistoryData> list;
    for (int64_t idx = from; idx >= to; --idx) {
      CS_ArenaBattleHistoryData entry;
      entry.history_idx = idx;
      const bool second_won = idx % 2 == 0;
      entry.player_list = {Player("First" + std::to_string(idx), !second_won),
                           Player("Second" + std::to_string(idx), second_won)};
      list.push_back(entry);
    }
    ack.battle_history_list = list;
    PlayerArenaData::Instance().Apply(ack);
    s_.Answer("C2G_ArenaBattleHistoryInfoGet", ack);
    s_.Frames(2);
  }
  bool EmptyShown() const {
    auto* label = h_.Find(std::string(kPopup) + "Empty");
    return label != nullptr && label->activeSelf();
  }

  engine::testing::Harness h_;
  PvpScene s_{h_};
};

TEST_F(ArenaBattleHistoryTest, TheNewestComeFirstWinnersLeftAndOlderOnesAtTheEndOfTheList) {
  ASSERT_EQ(Asked(), 1u) << "the popup asks for the newest battles as it opens";
  EXPECT_TRUE(LastAsked().get_new);
  EXPECT_EQ(LastAsked().begin_idx, 0);
  EXPECT_EQ(LastAsked().tier, eARENA_LEAGUE_TIER::Rookie);
  EXPECT_EQ(LastAsked().division, 3) << "the player's own division";
  EXPECT_TRUE(EmptyShown());

  Answer(20, 11, true);
  EXPECT_FALSE(EmptyShown());
  EXPECT_EQ(Asked(), 1u) << "showing the answer asks for nothing more";
  EXPECT_EQ(s_.Label(std::string(kPopup) + "List/History_0/Left/Nickname"), "Second20")
      << "the second player won battle 20";
  EXPECT_EQ(s_.Label(std::string(kPopup) + "List/History_1/Left/Nickname"), "First19");
  EXPECT_EQ(s_.Label(std::string(kPopup) + "List/History_1/Right/Nickname"), "Second19");

  h_.Tap(std::string(kPopup) + "Btn_Refresh");
  EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("POPUP_ArenaBattleHistory_RefreshTimeTooFast"));
  EXPECT_EQ(Asked(), 1u) << "a refresh within the interval sends nothing";

  // Scrolled to its end, the list asks for the battles before the oldest it holds.
  engine::Vector2 at;
  ASSERT_TRUE(h_.ScreenPointOf(std::string(kPopup) + "List/History_1", at));
  for (int i = 0; i < 8 && Asked() == 1u; ++i) h_.Drag(at, {at.x, at.y + 600}, 6);
  ASSERT_EQ(Asked(), 2u);
  EXPECT_FALSE(LastAsked().get_new);
  EXPECT_EQ(LastAsked().begin_idx, 11);

  // The server holds nothing before battle 5: once it has been shown, no more is asked for.
  Answer(10, 5, false, 5);
  for (int i = 0; i < 8; ++i) h_.Drag(at, {at.x, at.y + 600}, 6);
  ASSERT_NE(h_.Find(std::string(kPopup) + "List/History_15"), nullptr)
      << "the list was scrolled to its last battle";
  EXPECT_EQ(Asked(), 2u) << "nothing is older than the server's first battle";
}

}  // namespace
