// The ranking widgets the ranked modes share: the rank-reward popup's tier order, texts and the one
// highlighted tier, the tier list rows, the ranking list with its own row, and the season-finish
// popup's panels and reward button.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <limits>
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/modes/ModesScene_test.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/POPUP_RankReward.h"
#include "screens/modes/POPUP_SeasonFinish.h"
#include "screens/modes/RankRewardTiers.h"
#include "screens/modes/UIGameRankingList.h"
#include "screens/modes/UISimpleRankingRewardList.h"
#include "ui/UIIcon.h"

namespace {

using modes_testing::ModesScene;

// Short texts that show little more than their arguments, so that a test reads which key was
// chosen and which numbers went in: "#3-10" can only come from the ranker range with 3 and 10.
void LoadRankTexts() {
  LoadStringTable({{"POPUP_RankReward_Ranker", "#{0}"},
                   {"POPUP_RankReward_RankerRange", "#{0}-{1}"},
                   {"POPUP_ArenaReward_RankerRangeEnd", "#{0}+"},
                   {"POPUP_RankReward_Precentage", "{0}%-{1}%"},
                   {"COMMON_Ranking_UserName", "Lv.{0} {1}"},
                   {"COMMON_RankingEmpty", "No ranking yet"},
                   {"PAGE_Soultower_SeasonFinishRank", "{0} ({1})"}});
}

// The rewards are gold in steps of 100, so a tier with three of them holds 100, 200 and 300.
CS_RankRewardItemData Tier(eRankRewardRankType type, int32_t value, int rewards = 1) {
  CS_RankRewardItemData tier;
  tier.rank_type = type;
  tier.rank_value = value;
  for (int i = 0; i < rewards; ++i)
    tier.reward_data_list.push_back(CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 100 * (i + 1)));
  return tier;
}
constexpr auto R = eRankRewardRankType::Ranker;
constexpr auto P = eRankRewardRankType::Percentage;

class RankingWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed start is fatal here, and the test body is then not run at all.
    ASSERT_TRUE(s_.Start());
    LoadRankTexts();
  }
  // Returns null when no popup comes up or when another one is on top, so callers assert on the
  // result before using it.
  POPUP_RankReward* OpenRankReward(std::vector<CS_RankRewardItemData> tiers, int64_t my,
                                   int64_t rankers) {
    CS_RankRewardData data;
    data.kind_type = eRankRewardKindType::SoulTower;
    data.item_list = std::move(tiers);
    POPUP_RankReward::OpenPopup("PAGE_SoulTower_SeasonRankRewardTitle", my, rankers, data);
    if (!s_.shell.RunUntilPopup()) return nullptr;
    return dynamic_cast<POPUP_RankReward*>(s_.Popup());
  }
  void Close() {
    if (PopupBase* popup = s_.Popup()) popup->Close();
    // Gives the popup time to finish closing, so that the next case waits for its own popup and
    // doesn't find the old one.
    h_.Frames(20);
  }

  // Must stay declared before the scene, which is constructed with it and has to be destroyed
  // first.
  engine::testing::Harness h_;
  ModesScene s_{h_};
};

TEST_F(RankingWidgetsTest, TheRankRewardPopupHighlightsTheOneTierTheRankingFallsIn) {
  // Deliberately out of order and with the types mixed, so the expected rows also prove that the
  // popup sorts its tiers.
  const std::vector<CS_RankRewardItemData> tiers{Tier(P, 20), Tier(R, 10),  Tier(P, 5),
                                                 Tier(R, 1),  Tier(R, 100), Tier(P, 100)};
  struct Case {
    const char* name;
    int64_t my, rankers;
    int highlighted;  // row after sorting: #1, #2-10, #11-100, 0-5%, 5-20%, 20-100%; -1 none
  };
  // The last ranker tier ends at 100, which leaves 1,000 of the 1,100 rankers for the percentages:
  // 150 is 50 / 1,000 = 5%, 151 is 5.1% and 1,100 is 100%. In the last case 1 / -10,100 is about
  // -0.01%, which lies above the -1 that the first percentage tier uses as its lower end, so only
  // the check for rankers past the base keeps that tier from matching.
  const Case cases[] = {
      {"first place", 1, 1100, 0},
      {"inside a ranker range", 7, 1100, 1},
      {"the end of a ranker range", 100, 1100, 2},
      {"150 of 1,100 is 5% past the 100 rankers", 150, 1100, 3},
      {"151 of 1,100 is past 5%", 151, 1100, 4},
      {"the last player", 1100, 1100, 5},
      {"no ranking marks the last tier", -1, 1100, 5},
      {"ranking 0 marks none", 0, 1100, -1},
      {"another negative marks none", -5, 1100, -1},
      {"no rankers past the ranker tiers: no share exists", 150, 100, -1},
      {"fewer rankers than the ranker tiers", 150, 80, -1},
      {"a negative ranker count would give a small negative share", 101, -10000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    POPUP_RankReward* popup = OpenRankReward(tiers, c.my, c.rankers);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), tiers.size());
    // Compares every row, so a second highlighted row fails the test as surely as a missing one.
    for (size_t row = 0; row < popup->Rows().size(); ++row) {
      EXPECT_EQ(popup->Rows()[row]->Highlighted(), static_cast<int>(row) == c.highlighted)
          << "row " << row;
    }
    Close();
  }
}

// Sorted, the tiers end at 1, 2, 10, 5% and 20%. The second follows the first directly and reads
// as one rank, the third starts at 3, and the first percentage starts at 0 because the tier before
// it ends at a rank and not at a share.
TEST_F(RankingWidgetsTest, TierRowsReadTheirRangeFromThePreviousTier) {
  POPUP_RankReward* popup =
      OpenRankReward({Tier(P, 20), Tier(R, 10), Tier(P, 5), Tier(R, 1), Tier(R, 2)}, 3, 500);
  ASSERT_NE(popup, nullptr);
  const std::vector<std::string> expected{"#1", "#2", "#3-10", "0%-5%", "5%-20%"};
  ASSERT_EQ(popup->Rows().size(), expected.size());
  for (size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(popup->Rows()[row]->m_RankText->text(), expected[row]) << "row " << row;
    // The first three rows are ranker tiers and use frame 0; the percentage rows use frame 1.
    EXPECT_EQ(popup->Rows()[row]->m_Frame->activeIndex(), row < 3 ? 0 : 1) << "row " << row;
  }
  EXPECT_EQ(popup->Rows()[0]->m_RankText->fontSize(), 40);
  EXPECT_TRUE(popup->Rows()[0]->m_RankText->applyGradient());
  // The cover sprite follows the row's position, also on percentage rows.
  EXPECT_EQ(popup->Rows()[2]->m_Cover->activeIndex(), 2);
  EXPECT_EQ(popup->Rows()[4]->m_Cover->activeIndex(), 4);
  // Ranking 3 lies in #3-10, just past the end of the row before it.
  EXPECT_TRUE(popup->Rows()[1]->Highlighted() == false && popup->Rows()[2]->Highlighted());
  Close();
  // A table without tiers shows no row at all.
  popup = OpenRankReward({}, 3, 500);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->m_RewardSource->gameObject().activeSelf());
}

// Builds a single tier row from a template registered for this test, so the row is checked without
// a popup or a list around it.
TEST_F(RankingWidgetsTest, ATierListRowShowsItsRangeCoverAndAsManyRewardsAsItHasSlots) {
  engine::TemplateRegistry::Register("Prefabs/UI/TestTier", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("TestTier").Layer(template_parts::kUILayer);
    modes_parts::SimpleRankingRewardList(root, root.Add<UISimpleRankingRewardList>(), 3, 3);
  });
  engine::GameObject& row = engine::Instantiate(
      *engine::TemplateRegistry::Get("Prefabs/UI/TestTier"), &s_.shell.objects.uiRoot->transform());
  UISimpleRankingRewardList& tier = *row.GetComponent<UISimpleRankingRewardList>();
  tier.Init();
  // The slots are available after Init, and their number is the limit that the case with four
  // rewards runs into.
  ASSERT_EQ(tier.Rewards().size(), 3u);
  struct Case {
    const char* name;
    int order;
    CS_RankRewardItemData tier;
    std::optional<CS_RankRewardItemData> previous;
    const char* text;
    bool cover;
    int shownRewards;
  };
  // The expected rewards are the smaller of what the tier holds and the three slots: two of two,
  // three of four, then one. The open end reads "#101+" because the tier before it ends at 100.
  const Case cases[] = {
      {"the first place", 1, Tier(R, 1, 2), std::nullopt, "#1", true, 2},
      {"a range after the top three", 4, Tier(R, 100, 4), Tier(R, 10), "#11-100", false, 3},
      {"an open end after rank 100", 5, Tier(R, rank_reward_tiers::kOpenEnd), Tier(R, 100), "#101+",
       false, 1},
      {"a share right after the rankers starts at 0", 6, Tier(P, 10), Tier(R, 100), "0%-10%", false,
       1},
      {"a share after a share", 7, Tier(P, 50), Tier(P, 10), "10%-50%", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One row serves all cases in turn, as a reused list row would. Going from three rewards to
    // one, and from the cover to none, also checks that nothing of the earlier tier stays visible.
    tier.SetupRank(c.order, c.tier, c.previous ? &*c.previous : nullptr);
    EXPECT_EQ(tier.m_RankText->text(), c.text);
    EXPECT_EQ(tier.m_Cover->gameObject().activeSelf(), c.cover);
    // The range text is 84 wide beside the cover and 144 when the cover is hidden.
    EXPECT_EQ(tier.m_RankText->width(), c.cover ? 84 : 144);
    // A slot counts as shown only when it has reward data and isn't faded out; either one alone
    // would miscount slots that are empty or hidden by their alpha.
    int shown = 0;
    for (const auto& reward : tier.Rewards())
      shown += reward->RewardData() && reward->m_RewardRoot->alpha() > 0 ? 1 : 0;
    EXPECT_EQ(shown, c.shownRewards);
  }
  tier.UnInit();
}

// Adds a ranking list of the training centre type to the scene, hosted by a small template instead
// of a full screen.
class RankingListTest : public RankingWidgetsTest {
 protected:
  void SetUp() override {
    // Goes first, since the scene it starts provides the UI root that the list is placed under.
    RankingWidgetsTest::SetUp();
    // The guild screens' emblem widget, as they will register it.
    engine::TemplateRegistry::Register("Prefabs/UI/UI_GuildEmblem", [](engine::TemplateBuilder& b) {
      engine::TemplateNode root = b.Root("UI_GuildEmblem").Layer(template_parts::kUILayer);
      template_parts::Widget<UISprite>(root, 40, 40, 1);
      root.Add<UIBase>();
    });
    engine::TemplateRegistry::Register("Prefabs/UI/TestRanking", [](engine::TemplateBuilder& b) {
      engine::TemplateNode root = b.Root("TestRanking").Layer(template_parts::kUILayer);
      modes_parts::RankingList(root, 3, 700, 500, 100, true);
    });
    engine::GameObject& host =
        engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/UI/TestRanking"),
                            &s_.shell.objects.uiRoot->transform());
    list_ = host.GetComponent<UIGameRankingList>();
    // The flags choose the parts each row carries: the small card and the two guild emblems. The
    // tests below read the card and the emblem's parent, so they depend on this choice.
    list_->Init(eGameRankingType::TrainingCenter, UIGameRankingListItem::CardSmall |
                                                      UIGameRankingListItem::GuildEmblem |
                                                      UIGameRankingListItem::GuildDetailEmblem);
    // Lets the list settle for two frames before a test gives it data.
    h_.Frames(2);
  }
  // Runs after a failed assertion too, so the list is released whichever way a test ends.
  void TearDown() override { list_->UnInit(); }

  // Guild 0 stands for no guild and leaves the guild name empty as well. The damage has seven
  // digits so that its grouping shows in the row's text.
  static GameRankingRecord Trainee(int rank, const char* name, int64_t guild) {
    CS_TrainingCenteRankingData row;
    row.ranking_type = eGameRankingType::TrainingCenter;
    row.ranking = rank;
    row.account_level = 40;
    row.key_card_idn = 101;
    row.nick_name = name;
    row.guild_idx = guild;
    row.guild_name = guild != 0 ? "Dawn" : "";
    row.max_damage = 1234567;
    return row;
  }
  std::vector<UIGameRankingListItem*> ShownRows() const {
    std::vector<UIGameRankingListItem*> rows;
    // The scroll may hold rows whose index lies outside the data; those are left out, because
    // their contents belong to no record.
    for (DP2ListItemBase* row : list_->m_RankScroll->GetList()) {
      if (row->Index() >= 0 && row->Index() < list_->m_RankScroll->ItemMaxCount()) {
        rows.push_back(row->ItemComponent<UIGameRankingListItem>());
      }
    }
    return rows;
  }

  UIGameRankingList* list_ = nullptr;
};

// Covers a ranking nobody has entered yet: the list counts as shown once it has been given data,
// even when that data is empty.
TEST_F(RankingListTest, AnEmptyListSaysSoAndStillDrawsTheOwnRow) {
  EXPECT_FALSE(list_->IsShow());
  const GameRankingRecord own = Trainee(57, "Ashe", 0);
  list_->SetupRankDataList(eGameRankingType::TrainingCenter, {}, &own, 100);
  h_.Frames(2);
  EXPECT_TRUE(list_->IsShow());
  EXPECT_EQ(list_->m_RankScroll->ItemMaxCount(), 0);
  // The label used while loading also carries the notice for an empty list, so both its text and
  // its visibility are checked.
  EXPECT_EQ(list_->m_LoadingText->gameObject().GetComponent<UILabel>()->text(), "No ranking yet");
  EXPECT_EQ(list_->m_LoadingText->alpha(), 1.0f);
  UIGameRankingListItem& mine = *list_->MyRankItem();
  EXPECT_EQ(mine.m_RankNum->text(), "57");
  EXPECT_EQ(mine.m_RankName->text(), "Lv.40 Ashe");
  // The player's own row has background sprite 1.
  EXPECT_EQ(mine.m_RankBG->activeIndex(), 1);
  // Without an own record the row is blanked; the 57 from the call before must not stay.
  list_->SetupRankDataList(eGameRankingType::TrainingCenter, {}, nullptr, 100);
  EXPECT_EQ(mine.m_RankNum->text(), "");
}

TEST_F(RankingListTest, RowsShowTheirRankNameDamageAndGuildUpToTheMaximumShown) {
  std::vector<GameRankingRecord> rows;
  // Six records against a maximum of four, so the last two must be dropped. Rank 2 is the one
  // without a guild, placed between members so that a row taking over its neighbour's emblem would
  // be noticed.
  for (int rank = 1; rank <= 6; ++rank)
    rows.push_back(Trainee(rank, rank == 2 ? "Solo" : "Member", rank == 2 ? 0 : 9));
  list_->SetupRankDataList(eGameRankingType::TrainingCenter, rows, nullptr, 4);
  h_.Frames(2);
  EXPECT_EQ(list_->m_RankScroll->ItemMaxCount(), 4);
  const std::vector<UIGameRankingListItem*> shown = ShownRows();
  // Fatal, because the cases below index the first four rows directly.
  ASSERT_GE(shown.size(), 4u);
  struct Case {
    int row;
    const char* rank;
    int frame;
    bool emblem;
  };
  // The rank frame has four sprites: ranks 1 to 3 take their own, the rest the first.
  const Case cases[] = {
      {0, "1", 1, true}, {1, "2", 2, false}, {2, "3", 3, true}, {3, "4", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    UIGameRankingListItem& row = *shown[static_cast<size_t>(c.row)];
    EXPECT_EQ(row.m_RankNum->text(), c.rank);
    EXPECT_EQ(row.m_RankFrame->activeIndex(), c.frame);
    // The damage goes into the second detail block and the first stays hidden.
    EXPECT_EQ(row.m_DetailTwo->m_DetailValue->text(), "1,234,567");
    EXPECT_TRUE(row.m_DetailTwo->m_Root->activeSelf());
    EXPECT_FALSE(row.m_DetailOne->m_Root->activeSelf());
    // Emblem and guild name go together: a player without a guild shows neither.
    EXPECT_EQ(row.m_DetailTwo->m_DetailLeftUIParent->activeSelf(), c.emblem);
    EXPECT_EQ(row.m_DetailTwo->m_DetailLeftValue->text(), c.emblem ? "Dawn" : "");
    ASSERT_NE(row.Card(), nullptr);
    EXPECT_EQ(row.Card()->CardIDN(), 101);
  }
}

TEST_F(RankingListTest, ARecordOfAnotherClassThanItsTypeIsDrawnAsNothing) {
  // The first mismatch is a record of another class that carries the list's own type. The second,
  // further down, is the right class with a type that this list doesn't draw.
  CS_RGCB_GuildUserRankData wrong;
  wrong.ranking_type = eGameRankingType::TrainingCenter;
  wrong.ranking = 3;
  wrong.nickname = "Mismatch";
  // Takes the concrete record out of the variant, since the type has to be changed on the record
  // itself.
  CS_TrainingCenteRankingData undrawn =
      std::get<CS_TrainingCenteRankingData>(Trainee(4, "Event", 0));
  undrawn.ranking_type = eGameRankingType::UEventRankingPlayer;
  list_->SetupRankDataList(eGameRankingType::TrainingCenter, {wrong, undrawn}, nullptr, 10);
  h_.Frames(2);
  // Each row must stay blank, including the nickname it holds; a half-filled row would show a rank
  // or a name without the rest.
  for (UIGameRankingListItem* row : ShownRows()) {
    EXPECT_EQ(row->m_RankNum->text(), "");
    EXPECT_EQ(row->m_RankName->text(), "");
    EXPECT_TRUE(row->AccountNickName().empty());
  }
}

// Adds nothing to the shared set-up and only gives these tests a suite name of their own.
class SeasonFinishTest : public RankingWidgetsTest {};

// Opens the popup twice: first with a close callback and no reward action, then the other way
// round. Each run therefore also shows that the popup copes with the missing callback.
TEST_F(SeasonFinishTest, TheRewardButtonShowsOnlyWithAnActionWhichLeavesThePopupOpen) {
  int rewards = 0, closed = 0;
  POPUP_SeasonFinish::Open(POPUP_SeasonFinish::eSeasonType::Soultower, nullptr,
                           [&](int, const ValueArray&) { ++closed; });
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_SeasonFinish*>(s_.Popup());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->m_BtnShowReward->activeSelf());
  Close();
  // Closing must report exactly once.
  EXPECT_EQ(closed, 1);

  POPUP_SeasonFinish::Open(
      POPUP_SeasonFinish::eSeasonType::Soultower, [&] { ++rewards; }, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  // Waits ten frames so that the popup is in place before the tap looks for its button. The path
  // repeats the object names of the popup's template, so renaming one there breaks this tap.
  h_.Frames(10);
  h_.Tap("UIRoot/**/POPUP_SeasonFinish/Frame/Buttons/0_Btn_ShowReward");
  h_.Frames(5);
  EXPECT_EQ(rewards, 1);
  // The reward action may lead on to something else, but the season result must still be there
  // afterwards; only the OK button closes it.
  EXPECT_EQ(s_.PopupName(), "POPUP_SeasonFinish");
}

TEST_F(SeasonFinishTest, TheArenaPanelNamesTheRoundOrSeasonItsPlacementAndTheNextStart) {
  // Replaces the short texts from the set-up, because the cases compare the real English wording.
  LoadEnglishStringTable();
  using Type = POPUP_SeasonFinish::eSeasonType;
  CS_ArenaSeasonFinishInfo gold;
  gold.tier = eARENA_LEAGUE_TIER::Gold;
  gold.division = 2;
  gold.ranking = 37;
  gold.next_season_start_time = KVL::DateTime(2027, 2, 1, 9, 0, 0);
  // The same placement while the ranking is still being counted. The minimum date stands for a
  // next season without a start time, which the popup writes as a dash.
  CS_ArenaSeasonFinishInfo counting = gold;
  counting.is_ranking_calculating = true;
  counting.next_season_start_time = KVL::DateTime::MinValue();
  struct Case {
    const char* name;
    Type type;
    std::optional<CS_ArenaSeasonFinishInfo> info;
    const char *title, *tier, *league, *rank, *info_text, *next;  // next: the text's start
  };
  // Without a record the panel falls back to the Rookie icon and dashes, and says the rankings are
  // being counted. While they are counted, the known league and rank stay visible and only the
  // info text changes. Division 2 appears as "_2" in the icon's name and as "II" in the league
  // text.
  const Case cases[] = {
      {"no record", Type::ArenaSeason, std::nullopt, "Arena season over", "icon_arena_tier_Rookie",
       "-", "-", "The rankings are being counted.", "Next season: -"},
      {"a round", Type::ArenaRound, gold, "Arena round over", "icon_arena_tier_Gold_2",
       "League: Gold II", "Rank 37", "Your season rewards were sent to your mailbox.",
       "Next round: 02/01/2027"},
      {"a season still counted", Type::ArenaSeason, counting, "Arena season over",
       "icon_arena_tier_Gold_2", "League: Gold II", "Rank 37", "The rankings are being counted.",
       "Next season: -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The popup isn't handed the record; it reads what the player's arena data holds. Each case
    // overwrites that data, and the empty one clears it, so no case sees the placement of another.
    G2C_ArenaInfoGetAck ack;
    ack.season_finish_info = c.info;
    PlayerArenaData::Instance().UpdateArenaInfo(ack);
    POPUP_SeasonFinish::Open(c.type, nullptr, nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    auto* popup = dynamic_cast<POPUP_SeasonFinish*>(s_.Popup());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_Arena.m_Root->activeSelf());
    EXPECT_FALSE(popup->m_Soultower.m_Root->activeSelf());
    EXPECT_EQ(popup->m_Title->text(), c.title);
    EXPECT_EQ(popup->m_Arena.m_ArenaTier->IconName(), c.tier);
    EXPECT_EQ(popup->m_Arena.m_LeagueText->text(), c.league);
    EXPECT_EQ(popup->m_Arena.m_RankText->text(), c.rank);
    EXPECT_EQ(popup->m_Arena.m_InfoText->text(), c.info_text);
    // Checks only that the text begins with the expected words and date, as a time may follow the
    // date.
    EXPECT_EQ(popup->m_Arena.m_NextSeasonText->text().rfind(c.next, 0), 0u)
        << popup->m_Arena.m_NextSeasonText->text();
    Close();
  }
}

// Both numbers have to be above zero before a placement is shown, so each of them is zeroed once
// while the other stays valid.
TEST_F(SeasonFinishTest, TheSoulTowerPanelShowsThePlacementOnlyWithRankersAndARanking) {
  struct Case {
    const char* name;
    std::optional<CS_SoultowerSeasonFinishInfo> info;
    const char* rank;
  };
  CS_SoultowerSeasonFinishInfo ranked;
  ranked.my_ranking = 1;
  ranked.total_ranker = 200;
  CS_SoultowerSeasonFinishInfo noRankers = ranked;
  noRankers.total_ranker = 0;
  CS_SoultowerSeasonFinishInfo unranked = ranked;
  unranked.my_ranking = 0;
  // Ranking 1 of 200 is 0.5%, which the panel writes as the whole number 0. That 0 is a real
  // share, unlike the dash of the cases without a placement.
  const Case cases[] = {{"no record", std::nullopt, "- (-)"},
                        {"first of 200", ranked, "1 (0)"},
                        {"a ranking but no rankers", noRankers, "- (-)"},
                        {"no ranking", unranked, "- (-)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G2C_SoulTowerInfoGetAck ack;
    ack.season_finish_info = c.info;
    // As with the arena, the record reaches the popup through the player's data, so it has to be
    // applied before the popup opens.
    PlayerSoulTowerData::Instance().Apply(ack);
    POPUP_SeasonFinish::Open(POPUP_SeasonFinish::eSeasonType::Soultower, nullptr, nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    auto* popup = dynamic_cast<POPUP_SeasonFinish*>(s_.Popup());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_Soultower.m_Root->activeSelf());
    EXPECT_FALSE(popup->m_Arena.m_Root->activeSelf());
    EXPECT_EQ(popup->m_Soultower.m_RankText->text(), c.rank);
    Close();
  }
}

}  // namespace

namespace {

// Uses the general formatter as the reference for the shorter function. The values cover zero, the
// step from 999 to 1,000 where the first separator appears, a negative number and both ends of the
// range; the lowest value matters because its positive counterpart doesn't fit in 64 signed bits.
TEST(ModesWidgetsTest, ThousandsWritesWhatTheFormattersN0Writes) {
  for (int64_t value : {int64_t{0}, int64_t{7}, int64_t{999}, int64_t{1000}, int64_t{-1234567},
                        int64_t{1234567890123}, std::numeric_limits<int64_t>::max(),
                        std::numeric_limits<int64_t>::min()}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(modes::Thousands(value), KVL::Format("{0:N0}", value));
  }
}

}  // namespace
