// The content statistics against the sandbox's answers: the categories the server's flags offer,
// the cache that spares requests within the server's interval and empties on a new update time,
// the boxes of the heavenial dungeons, the arena's tiers and the raids, and the rows' cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/RaidInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerHallOfFameData.h"
#include "screens/modes/ModesScene_test.h"
#include "screens/modes/PAGE_ContentStats.h"
#include "screens/modes/UIPageContentStatsElementDetail.h"
#include "screens/modes/UIPageContentStatsElementMenu.h"
#include "ui/ScreensPort.h"

namespace {

using modes_testing::Account;
using modes_testing::ModesScene;
using T = eContentStatsUI_TabFlag;
using C = eContentStatsUI_ConditionFlag;

// The page's place in the running scene. The paths built on it use the node names set in the
// template, so renaming a node there breaks the taps and label lookups here.
constexpr const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_ContentStats";
std::string At(const std::string& rest) {
  return std::string(kPage) + "/" + rest;
}

// Gives an int because Open and the test table take the flags as int. Where Categories needs the
// enum, the value is cast back.
int operator|(C a, C b) {
  return static_cast<int>(a) | static_cast<int>(b);
}

// Notes the id of each card whose book page is opened. It writes into the test's own vector,
// because the port takes ownership of the recorder and the test keeps no pointer to it.
class BookRecorder : public ScreensPort {
 public:
  explicit BookRecorder(std::vector<int>& opened) : opened_(opened) {}
  void OpenCardBookDetail(int cardIdn, bool) override { opened_.push_back(cardIdn); }

 private:
  std::vector<int>& opened_;
};

// The answer for one selection: decks of the given cards, the first used by 40 %.
Json Stats(const char* type, int v1, int v2, const std::vector<std::vector<int>>& decks,
           const char* updated = "2025-03-01T09:00:00Z") {
  // Rankings count from 1 in the order given: decks {101, 102} and {103} become rank 1 with rate
  // 0.4 and rank 2 with rate 0.1.
  Json ranks = Json::array();
  for (size_t i = 0; i < decks.size(); ++i) {
    ranks.push_back(
        {{"ranking", i + 1}, {"use_rate", i == 0 ? 0.4 : 0.1}, {"card_idn_list", decks[i]}});
  }
  // The "when" part selects the request by type and both values, and the answer repeats the same
  // three. Answers built with the default time agree on it, so they do not empty the cache for one
  // another.
  return {{"when", {{"contents_type", type}, {"int_value_1", v1}, {"int_value_2", v2}}},
          {"answer", Json::array({{{"message", "G2C_ContentStatsInfoGetAck"},
                                   {"fields",
                                    {{"last_update_time", updated},
                                     {"contents_stat_data",
                                      {{"contents_type", type},
                                       {"int_value_1", v1},
                                       {"int_value_2", v2},
                                       {"rank_list", ranks}}}}}}})}};
}

// Requests that match no case get the fallback answer, which carries an update time but no
// statistics. Tests that look only at boxes and requests pass an empty case list and rely on it.
std::string Scenario(const Json& cases) {
  return R"({"game": {"requests": {"C2G_ContentStatsInfoGet": {"cases": )" + cases.dump() +
         R"(, "answer": [{"message": "G2C_ContentStatsInfoGetAck", "fields": {"last_update_time": "2025-03-01T09:00:00Z"}}]}}}})";
}

class ContentStatsTest : public ::testing::Test {
 protected:
  // Starts a fresh scene, loads the tables, logs in with the given flags and interval, and opens
  // the page. The tables and the login come before Load, since the page builds its menu and boxes
  // from them. It may be called repeatedly within one test.
  void Open(int flags, const std::string& scenario, int statsMinutes = 10,
            const std::function<void(G2C_AccountLoginAck&, G2C_AccountLoginPostNotify&)>&
                customise = {}) {
    // The scene was built on the harness, so it has to go before the harness is replaced.
    s_.reset();
    harness_ = std::make_unique<engine::testing::Harness>();
    s_ = std::make_unique<ModesScene>(*harness_, scenario);
    ASSERT_TRUE(s_->Start());
    LoadStringTable({{"PAGE_ContentStats_Menu_SoulTower", "Soul Tower"},
                     {"PAGE_ContentStats_Detail_Sub_Soultower2", "Tower 2"},
                     {"PAGE_ContentStats_Arena_Desc", "The arena's top decks"},
                     {"PAGE_ContentStats_Difficult_Normal", "Normal"},
                     {"PAGE_ContentStats_Difficult_Hard", "Hard"}});
    // Two heavenial dungeons on the map and a prison boss raid.
    WorldMapIconInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBC_WorldMapIcon" WorldMapImage="worldmap" WorldMapSplit="1">)"
        R"(<Row DungeonIDN="1" StageIDX="1" IconPosition="620,420"/>)"
        R"(<Row DungeonIDN="1001" StageIDX="1" IconPosition="200,300"/><Row DungeonIDN="1001" StageIDX="2" IconPosition="300,300"/>)"
        R"(<Row DungeonIDN="1002" StageIDX="1" IconPosition="400,300"/></DataList>)");
    // Only raid 1, a PrisonBoss, exists in this table.
    RaidInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBL_Raid"><Row IDN="1" ID="Prison" ContentType="PrisonBoss" ListOrder="1"/></DataList>)");
    Account account;
    account.contentStats = flags;
    account.statsMinutes = static_cast<uint8_t>(statsMinutes);
    ModesScene::Login(
        account,
        [&](G2C_AccountLoginAck& login) {
          // The callback runs twice, once per message, each time with a throwaway for the other
          // one. It should therefore only set fields and not count its calls or carry values from
          // one message to the other.
          if (customise) {
            G2C_AccountLoginPostNotify unused;
            customise(login, unused);
          }
        },
        [&](G2C_AccountLoginPostNotify& post) {
          if (customise) {
            G2C_AccountLoginAck unused;
            customise(unused, post);
          }
        });
    ASSERT_TRUE(s_->Load(PAGE_ContentStats::kPageName));
    page_ = harness_->Find<PAGE_ContentStats>(kPage);
    ASSERT_NE(page_, nullptr);
    ASSERT_TRUE(Settle());
  }
  void TearDown() override {
    // The scene goes first, so the port is not swapped while its screens are still alive.
    s_.reset();
    ScreensPort::Reset();
  }
  // Input stays locked while an answer is awaited, so the release of the lock marks its arrival.
  // The three extra frames give the rows time to be filled before a test reads them.
  bool Settle() {
    return s_->Until([] { return !ModesScene::InputLocked(); }, "the answer") && s_->Frames(3);
  }
  UIPageContentStatsElementDetail& Detail() { return *page_->m_Detail; }
  // Each request as "type v1 v2 forced".
  std::vector<std::string> Requests() {
    // Fields absent from the message read as None, 0 or false, so a request for tower 1 without a
    // second value still gives "SoulTower 1 0".
    std::vector<std::string> out;
    for (const Json& sent : s_->Received("C2G_ContentStatsInfoGet")) {
      const Json& f = sent["fields"];
      out.push_back(f.value("contents_type", std::string("None")) + " " +
                    std::to_string(f.value("int_value_1", 0)) + " " +
                    std::to_string(f.value("int_value_2", 0)) +
                    (f.value("forced", false) ? " forced" : ""));
    }
    return out;
  }
  // The shown deck rows' first cards.
  std::vector<int> FirstCards() {
    std::vector<int> cards;
    for (DP2ListItemBase* row : Detail().m_scrollView->GetList()) {
      // The list can hold row objects that stand for no entry. Indexes below 0 or past the rank
      // list are skipped, and without statistics the size counts as 0, so the result is empty and
      // no stale card is read.
      if (row->Index() < 0 ||
          row->Index() >=
              static_cast<int>(Detail().StatData() ? Detail().StatData()->rank_list->size() : 0))
        continue;
      cards.push_back(row->ItemComponent<UIContentStatsRankingInfo>()->mListContents[0]->CardIdn());
    }
    return cards;
  }

  std::unique_ptr<engine::testing::Harness> harness_;
  std::unique_ptr<ModesScene> s_;
  PAGE_ContentStats* page_ = nullptr;
};

TEST(ContentStatsCategories, FollowTheServersConditionFlags) {
  // Writes each category as its name and a colon, followed by number and text of each sub-category
  // key. A category without a key list, such as Arena, ends at its colon.
  const auto text = [](int flags) {
    std::string out;
    for (const ContentStatMenuProperty& p : content_stats::Categories(static_cast<C>(flags))) {
      out += (out.empty() ? "" : " ") + content_stats::Name(p.m_TabType) + ":";
      if (p.m_SubCategoryKeyList) {
        for (const auto& key : *p.m_SubCategoryKeyList)
          out += std::to_string(key.int_key) + key.str_key + ",";
      }
    }
    return out;
  };
  EXPECT_EQ(text(static_cast<int>(C::_ALL_)),
            "Heavenial: Arena: Raid:1PrisonBoss,3PrisonBoss2, SoulTower:1SoulTower,2SoulTower2,");
  // With the second-raid and second-tower flags absent, each category keeps only its first key.
  EXPECT_EQ(text(C::Raid | C::SoulTower), "Raid:1PrisonBoss, SoulTower:1SoulTower,");
  EXPECT_EQ(text(static_cast<int>(C::Raid2)), "") << "the second raid alone offers nothing";
  EXPECT_EQ(text(0), "");
}

// Visits tower 1, tower 2 and tower 1 again. With a 10 minute interval the third visit is served
// from the cache, so two requests go out. With 0 minutes the cached answer is already due, so a
// third request follows, this time without the forced mark because an answer is still held.
TEST_F(ContentStatsTest, ASelectionIsFetchedOnceWithinTheIntervalAndAgainWithoutForceAfterIt) {
  struct Case {
    int minutes;
    std::vector<std::string> requests;
  };
  const Case cases[] = {
      {10, {"SoulTower 1 0 forced", "SoulTower 2 0 forced"}},
      {0, {"SoulTower 1 0 forced", "SoulTower 2 0 forced", "SoulTower 1 0"}},
  };
  // Open replaces the scene on each pass, so the second case starts with no requests recorded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    const Json answers = Json::array(
        {Stats("SoulTower", 1, 0, {{101, 102}, {103}}), Stats("SoulTower", 2, 0, {{104}})});
    Open(C::SoulTower | C::SoulTower2, Scenario(answers), c.minutes);
    // Without the heavenial dungeons the first category opens.
    EXPECT_EQ(Detail().MainType(), T::SoulTower);
    EXPECT_EQ(FirstCards(), (std::vector<int>{101, 103}));
    // 1_Sub_1 is the second sub-category row, tower 2; plain 1_Sub is the first, tower 1.
    s_->Tap(At("Menu/Table/Content/1_Sub_1/Button"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FirstCards(), std::vector<int>{104});
    EXPECT_EQ(s_->Label(At("Detail/Title")), "Tower 2");
    // Both selections stay cached: the answers carry the same update time.
    EXPECT_NE(PlayerHallOfFameData::Instance().FindContentsStats(T::SoulTower, 1, 0), nullptr);
    s_->Tap(At("Menu/Table/Content/1_Sub/Button"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FirstCards(), (std::vector<int>{101, 103}));
    EXPECT_EQ(Requests(), c.requests);
  }
}

// Tower 1 is answered with 09:00 and tower 2 with 10:00. The changed time empties the cache, so
// tower 1 can no longer be found, and going back to it sends a forced request although the 10
// minute interval has not passed.
TEST_F(ContentStatsTest, ANewUpdateTimeDropsEveryCachedSelection) {
  const Json answers = Json::array({Stats("SoulTower", 2, 0, {{104}}, "2025-03-01T10:00:00Z"),
                                    Stats("SoulTower", 1, 0, {{101, 102}})});
  Open(C::SoulTower | C::SoulTower2, Scenario(answers));
  s_->Tap(At("Menu/Table/Content/1_Sub_1/Button"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PlayerHallOfFameData::Instance().FindContentsStats(T::SoulTower, 1, 0), nullptr);
  s_->Tap(At("Menu/Table/Content/1_Sub/Button"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Requests(), (std::vector<std::string>{"SoulTower 1 0 forced", "SoulTower 2 0 forced",
                                                  "SoulTower 1 0 forced"}));
}

// Checks both boxes, the description and the first request. A normal limit of 1002 offers dungeons
// 1001 and 1002 but not the map's dungeon 1. A hard limit of 0 leaves out difficulty 1. Arena
// tiers given as 0, 2, 4 are listed as 4, 2, 0, and the request takes the first listed key, 4.
TEST_F(ContentStatsTest, TheBoxesOfferWhatTheConfigurationHas) {
  struct Case {
    const char* name;
    int flags;
    int hardMax;                // heavenial
    std::vector<int> tiers;     // arena's master league
    std::vector<int> mainKeys;  // the main box's keys, empty: hidden
    std::vector<int> subKeys;
    const char* description;  // shown, or null
    const char* request;
  };
  const Case cases[] = {
      {"heavenial with hard",
       static_cast<int>(C::Heavenial),
       1002,
       {},
       {1001, 1002},
       {0, 1},
       nullptr,
       "Heavenial 1001 0 forced"},
      {"heavenial normal only",
       static_cast<int>(C::Heavenial),
       0,
       {},
       {1001, 1002},
       {0},
       nullptr,
       "Heavenial 1001 0 forced"},
      {"arena tiers",
       static_cast<int>(C::Arena),
       0,
       {0, 2, 4},
       {4, 2, 0},
       {},
       nullptr,
       "Arena 4 0 forced"},
      {"arena without tiers",
       static_cast<int>(C::Arena),
       0,
       {},
       {},
       {},
       "The arena's top decks",
       "Arena 0 0 forced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.flags, Scenario(Json::array()), 10,
         [&](G2C_AccountLoginAck& login, G2C_AccountLoginPostNotify& post) {
           post.heavenial_dungeon_config.normal_max_dungeon_idn = 1002;
           post.heavenial_dungeon_config.hard_max_dungeon_idn = c.hardMax;
           // A case without tiers adds no Master league at all. The arena then hides its main box,
           // shows the description and asks with 0 as its first value.
           if (!c.tiers.empty()) {
             CS_ArenaLeagueConfig& league = login.arena_config.league_config_list.emplace_back();
             league.league = eARENA_LEAGUE_TYPE::Master;
             for (int tier : c.tiers)
               league.tier_list.emplace_back().tier = static_cast<eARENA_LEAGUE_TIER>(tier);
           }
         });
    // A hidden box gives an empty list whatever items it still holds, so empty expected keys mean
    // "not shown". Null items and negative keys are passed over.
    const auto keys = [](UIComboBox& box) {
      std::vector<int> out;
      if (!box.gameObject().activeSelf()) return out;
      for (const auto& item : box.ComboBoxItems()) {
        if (item && item->Key >= 0) out.push_back(item->Key);
      }
      return out;
    };
    EXPECT_EQ(keys(*Detail().m_ComboBox), c.mainKeys);
    EXPECT_EQ(keys(*Detail().m_ComboBox_Sub), c.subKeys);
    EXPECT_EQ(Detail().m_txtTitleDesc->gameObject().activeSelf(), c.description != nullptr);
    if (c.description != nullptr) {
      EXPECT_EQ(Detail().m_txtTitleDesc->text(), c.description);
    }
    EXPECT_EQ(Requests(), std::vector<std::string>{c.request});
  }
}

// The normal limit is 1002 and the hard limit 1001, so switching to difficulty 1 must shrink the
// main box from two dungeons to 1001 alone. The difficulty travels as the request's second value,
// and both requests are forced because neither selection was cached.
TEST_F(ContentStatsTest, ChangingTheDifficultyRebuildsTheDungeonsAndFetchesAgain) {
  Open(static_cast<int>(C::Heavenial), Scenario(Json::array()), 10,
       [](G2C_AccountLoginAck&, G2C_AccountLoginPostNotify& post) {
         post.heavenial_dungeon_config.normal_max_dungeon_idn = 1002;
         post.heavenial_dungeon_config.hard_max_dungeon_idn = 1001;
       });
  // The sub box's key 1 is the hard difficulty; key 0 is normal.
  Detail().m_ComboBox_Sub->OnForceChange(1, true);
  ASSERT_TRUE(Settle());
  std::vector<int> dungeons;
  for (const auto& item : Detail().m_ComboBox->ComboBoxItems()) {
    if (item && item->Key >= 0) dungeons.push_back(item->Key);
  }
  EXPECT_EQ(dungeons, std::vector<int>{1001});
  EXPECT_EQ(Requests(),
            (std::vector<std::string>{"Heavenial 1001 0 forced", "Heavenial 1001 1 forced"}));
}

// The raid uses the second list, one card per row. A rate of 0.4 is shown as "40.00 %". Card
// 999999 is not in the card table, so its row reports id 0 and clicking it opens nothing, which
// leaves 101 as the one recorded card.
TEST_F(ContentStatsTest, ARaidsCardRowsAndTheCardsTheyOpen) {
  std::vector<int> opened;
  const Json answers = Json::array({Stats("Raid", 1, 1, {{101}, {999999}})});
  Open(static_cast<int>(C::Raid), Scenario(answers));
  ScreensPort::Install(std::make_unique<BookRecorder>(opened));
  EXPECT_FALSE(Detail().m_scrollView->gameObject().activeSelf());
  ASSERT_TRUE(Detail().m_scrollView_Raid->gameObject().activeSelf());
  std::vector<UIContentStatsRankingInfo_Raid*> rows;
  for (DP2ListItemBase* row : Detail().m_scrollView_Raid->GetList()) {
    // Rows are sorted into place by their index, so the checks do not depend on the order in which
    // GetList returns them.
    if (row->Index() == 0 || row->Index() == 1) {
      rows.resize(2);
      rows[static_cast<size_t>(row->Index())] =
          row->ItemComponent<UIContentStatsRankingInfo_Raid>();
    }
  }
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->CardIdn(), 101);
  EXPECT_EQ(rows[0]->m_sprProgressBar->spriteName(), "gauge_yellow");
  EXPECT_EQ(rows[0]->m_lblRate->text(), "40.00 %");
  EXPECT_EQ(rows[1]->m_sprProgressBar->spriteName(), "gauge_blue");
  EXPECT_EQ(rows[1]->CardIdn(), 0) << "a card the table lacks is left out";
  rows[0]->OnClickCardClick();
  rows[1]->OnClickCardClick();
  EXPECT_EQ(opened, std::vector<int>{101});
}

// A deck slot's button is its own child object, so the touch's own click reaches only the button:
// one tap opens the card once.
TEST_F(ContentStatsTest, OneTapOnADeckSlotOpensItsCardOnce) {
  std::vector<int> opened;
  const Json answers = Json::array({Stats("SoulTower", 1, 0, {{101, 102}})});
  Open(static_cast<int>(C::SoulTower), Scenario(answers));
  ScreensPort::Install(std::make_unique<BookRecorder>(opened));
  UIContentStatsDeckInfo* slot = nullptr;
  for (DP2ListItemBase* row : Detail().m_scrollView->GetList()) {
    if (row->Index() != 0) continue;
    // The deck is {101, 102}, so slot 1 holds card 102. Using the second slot also shows that a
    // tap opens the slot's own card and not the deck's first.
    slot = row->ItemComponent<UIContentStatsRankingInfo>()->mListContents[1].get();
    row->Target->set_name("Tapped");  // the rows share a name, and a path finds the first
  }
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->CardIdn(), 102);
  // Click is the button's node name in the template. The tap goes through its scene path, so it
  // takes the same route as a touch and does not call the handler directly.
  engine::Transform* button = slot->transform().Find("Click");
  ASSERT_NE(button, nullptr);
  s_->Tap(UIPath::PathOf(&button->gameObject()));
  // The whole list is compared, so a second opening of the same card would fail the test too.
  EXPECT_EQ(opened, std::vector<int>{102});
}

}  // namespace
