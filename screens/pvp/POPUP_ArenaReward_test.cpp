// The arena reward popup with its requests kept and answered by the test: which ranking rows mark
// the player's place, and the Rookie league's round rewards fetched once per tier and shown per
// division from the bottom buttons.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/UISprite.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "screens/pvp/POPUP_ArenaReward.h"
#include "screens/pvp/PvpScene_test.h"
#include "ui/UIDraggablePanel2.h"

namespace {

using pvp_testing::PvpScene;

CS_RankRewardItemData Rank(int32_t value) {
  CS_RankRewardItemData item;
  item.rank_type = eRankRewardRankType::Ranker;
  item.rank_value = value;
  CS_RewardData gold;
  gold.reward_type = eREWARD_TYPE::Gold;
  gold.reward_count = 1000 / value;
  item.reward_data_list.push_back(gold);
  return item;
}

// A row marks the player's place when the ranking falls in its band: above the row before, at
// most its own rank value; no ranking (0) marks nothing.
TEST(ArenaRewardHighlightTest, OnlyTheBandHoldingTheRankingIsMarked) {
  const std::vector<CS_RankRewardItemData> rows = {Rank(1), Rank(10), Rank(100)};
  struct Case {
    int32_t ranking;
    std::vector<bool> marked;
  } cases[] = {{11, {false, false, true}},
               {10, {false, true, false}},
               {1, {true, false, false}},
               {0, {false, false, false}},
               {101, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ranking " << c.ranking);
    std::vector<bool> marked;
    for (size_t i = 0; i < rows.size(); ++i) {
      marked.push_back(
          POPUP_ArenaReward::Highlighted(c.ranking, rows[i], i > 0 ? &rows[i - 1] : nullptr));
    }
    EXPECT_EQ(marked, c.marked);
  }
}

class ArenaRewardPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    PvpScene::Login();  // the Rookie league: one tier of divisions 3, 2 and 1
    G2C_ArenaInfoGetAck info;
    info.arena_info.emplace();
    info.arena_info->league = eARENA_LEAGUE_TYPE::Rookie;
    info.arena_info->tier = eARENA_LEAGUE_TIER::Rookie;
    info.arena_info->division = 2;
    info.arena_info->ranking = 11;
    PlayerArenaData::Instance().UpdateArenaInfo(info);
    s_.CaptureRequests();
    POPUP_ArenaReward::OpenPopup();
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    popup_ = dynamic_cast<POPUP_ArenaReward*>(s_.shell.objects.popups->CurrentPopup());
    ASSERT_NE(popup_, nullptr);
    s_.Frames(2);
  }
  // The tier's rewards as the server sends them and its handler caches them.
  void AnswerRewards() {
    G2C_ArenaRewardInfoGetAck ack;
    ack.league = eARENA_LEAGUE_TYPE::Rookie;
    ack.tier = eARENA_LEAGUE_TIER::Rookie;
    std::vector<CS_ArenaRewardInfo> list;
    for (uint8_t division : {uint8_t{3}, uint8_t{2}, uint8_t{1}}) {
      CS_ArenaRewardInfo reward;
      reward.division = division;
      reward.rank_reward.item_list =
          division == 2 ? std::vector<CS_RankRewardItemData>{Rank(1), Rank(10), Rank(100)}
                        : std::vector<CS_RankRewardItemData>{Rank(5)};
      list.push_back(reward);
    }
    ack.reward_info_list = list;
    PlayerArenaData::Instance().Apply(ack);
    s_.Answer("C2G_ArenaRewardInfoGet", ack);
    s_.Frames(2);
  }
  // The shown ranking rows: 1 for a marked one, 0 for another.
  std::vector<int> Marks() const {
    std::vector<int> marks;
    UIDraggablePanel2& list = *popup_->m_RankingRewardScroll.m_Scroll;
    for (int i = 0; i < list.ItemMaxCount(); ++i) {
      DP2ListItemBase* row = list.GetItem(i);
      auto* content =
          row != nullptr ? row->ItemComponent<UIPopupArenaRewardRankingRewardContent>() : nullptr;
      if (content == nullptr) break;
      marks.push_back(content->m_HighLight->alpha() > 0.5f ? 1 : 0);
    }
    return marks;
  }

  engine::testing::Harness h_;
  PvpScene s_{h_};
  POPUP_ArenaReward* popup_ = nullptr;
};

// The Rookie league's one tier gives a button a division and the big layout without tabs; its
// rewards are asked for once, the player's division shows first with the player's band marked,
// and another division's button shows that division from the cache.
TEST_F(ArenaRewardPopupTest, TheRookieRoundRewardsComeOnceAndShowPerDivision) {
  EXPECT_EQ(popup_->TierButtons().size(), 3u);
  EXPECT_TRUE(popup_->IsBigScroll());
  EXPECT_FALSE(popup_->m_TabManager->gameObject().activeSelf())
      << "the Rookie league has no season tab";
  ASSERT_EQ(s_.Sent("C2G_ArenaRewardInfoGet").size(), 1u);
  const auto& asked = s_.Sent("C2G_ArenaRewardInfoGet").back()->As<C2G_ArenaRewardInfoGet>();
  EXPECT_EQ(asked.league, eARENA_LEAGUE_TYPE::Rookie);
  EXPECT_EQ(asked.tier, eARENA_LEAGUE_TIER::Rookie);

  AnswerRewards();
  EXPECT_EQ(s_.Label("**/POPUP_ArenaReward/Frame/Title"),
            GlobalData::GetLocalizeText("POPUP_ArenaReward_Title_Rookie"));
  EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 1})) << "ranking 11 lies in the band up to 100";

  h_.Tap("**/POPUP_ArenaReward/Frame/Bottom/Grid/Tier_0");  // division 3
  s_.Frames(2);
  EXPECT_EQ(s_.Sent("C2G_ArenaRewardInfoGet").size(), 1u) << "the tier's rewards are cached";
  EXPECT_EQ(Marks(), (std::vector<int>{0})) << "not the player's division";
}

}  // namespace
