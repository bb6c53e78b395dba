// The arena page's panels over the models the test fills, its requests kept: the deck panel's
// saved decks (cut to the card maximum, unowned cards as empty slots, the next deck wrapping), the
// tier panel's score gauge and the search bar.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/UISprite.h"
#include "player/PlayerArenaData.h"
#include "player/SaveData.h"
#include "screens/pvp/ArenaElements.h"
#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/PvpScene_test.h"

namespace {

using pvp_testing::PvpScene;

constexpr const char* kDeck = "UIRoot/GameMain/PageRoot/PAGE_Arena/Deck/";

class ArenaDeckPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    PvpScene::Login({.cards = {101, 102, 103, 104}});
    SaveData::Instance().ArenaDeckUpdate(1, {101, 102, 103, 104, 999});
    SaveData::Instance().ArenaDeckUpdate(2, {102});
    SaveData::Instance().ArenaDeckUpdate(3, {});
    s_.CaptureRequests();
    ASSERT_TRUE(s_.Load("PAGE_Arena"));
  }
  // The card of each slot the panel shows (0 for an empty one).
  std::vector<int32_t> Slots() const {
    std::vector<int32_t> cards;
    UIArena_Deck& deck = *PAGE_Arena::Current()->m_Deck->m_ArenaDeck;
    for (int i = 0; i < 3; ++i) {
      DP2ListItemBase* row = deck.m_scrollView->GetItem(i);
      auto* slot = row != nullptr ? row->ItemComponent<UICardDeckCardItem>() : nullptr;
      cards.push_back(slot != nullptr ? slot->CardIDN : -1);
    }
    return cards;
  }

  engine::testing::Harness h_;
  PvpScene s_{h_};
};

// A deck longer than the card maximum keeps its last cards, a card the player no longer owns is
// an empty slot (both saved so), and the next deck after the last is the first.
TEST_F(ArenaDeckPanelTest, SavedDecksShowCutToTheMaximumWithUnownedCardsEmpty) {
  struct Step {
    const char* what;
    const char* button;  // none for the page's first view
    std::vector<int32_t> slots;
    std::vector<int32_t> saved;  // the shown deck as saved afterwards
  };
  const Step steps[] = {
      {"the first deck, cut to its last three", nullptr, {103, 104, 0}, {103, 104, 0}},
      {"the second deck, one card", "Btn_NextDeck", {102, 0, 0}, {102}},
      {"the third deck, empty", "Btn_NextDeck", {0, 0, 0}, {}},
      {"after the last, the first again", "Btn_NextDeck", {103, 104, 0}, {103, 104, 0}},
      {"before the first, the last", "Btn_PrevDeck", {0, 0, 0}, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.button != nullptr) h_.Tap(std::string(kDeck) + step.button);
    s_.Frames(2);
    EXPECT_EQ(Slots(), step.slots);
    const uint8_t shown = SaveData::Instance().ArenaLastSelectedDeckIdx();
    auto* saved = SaveData::Instance().GetArenaDeck(shown);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->card_idns, step.saved);
  }
}

// The tier panel's gauge of the player's score against a division: empty below it, full above it
// or in a division without a top, else the share of the way through it.
TEST(ArenaTierGaugeTest, TheScoreGaugeFollowsWhereThePlayerStands) {
  struct Case {
    const char* what;
    int compare;
    int32_t score, min, max;
    std::string text;
    float value;
  };
  const Case cases[] = {
      {"below the division", -1, 150, 200, 399, "150 / 399", 0.0f},
      {"below a division without a top", -1, 150, 400, INT_MAX, "150 / 400", 0.0f},
      {"above the division", 1, 450, 200, 399, "450 / 399", 1.0f},
      {"a quarter through it", 0, 250, 200, 400, "250 / 400", 0.25f},
      {"in a division without a top", 0, 1234, 400, INT_MAX, "1,234", 1.0f},
      {"a division of one score", 0, 300, 300, 300, "300 / 300", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto gauge = UIPageArenaElementTierInfo::GaugeOf(c.compare, c.score, c.min, c.max);
    EXPECT_EQ(gauge.text, c.text);
    EXPECT_FLOAT_EQ(gauge.value, c.value);
  }
}

// The search bar: the time searched over the limit, full at and past it, and full (never NaN)
// for a search without a limit.
TEST(ArenaSearchBarTest, TheBarIsTheShareOfTheLimitAndFullWithoutOne) {
  struct Case {
    float searched, timeout, bar;
  } cases[] = {{0, 30, 0.0f},  {15, 30, 0.5f}, {30, 30, 1.0f},
               {45, 30, 1.0f}, {0, 0, 1.0f},   {5, 0, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.searched << " s of " << c.timeout << " s");
    EXPECT_FLOAT_EQ(PAGE_Arena::SearchBar(c.searched, c.timeout), c.bar);
  }
}

// The matchmaking settings: a row for each option the server offers, named by its place in the
// enumeration; a row's tap flips the option in the player's arena record and its check mark; the
// background closes the panel. Without offered options the page has no settings button.
TEST(ArenaSettingTest, TheOfferedOptionsFlipInTheArenaRecord) {
  for (const bool offered : {true, false}) {
    SCOPED_TRACE(offered ? "two options offered" : "none offered");
    engine::testing::Harness h;
    PvpScene s(h);
    ASSERT_TRUE(s.Start());
    PvpScene::Login({}, [&](G2C_AccountLoginAck& login) {
      login.arena_config.match_option_flag =
          offered ? eArenaPlayerOptionFlag::NotMatchAI | eArenaPlayerOptionFlag::StartAutoBattle
                  : eArenaPlayerOptionFlag::None;
    });
    G2C_ArenaInfoGetAck info;
    info.arena_info.emplace();
    info.arena_info->league = eARENA_LEAGUE_TYPE::Rookie;
    info.arena_info->tier = eARENA_LEAGUE_TIER::Rookie;
    info.arena_info->division = 3;
    info.arena_info->option_flags = eArenaPlayerOptionFlag::StartAutoBattle;
    PlayerArenaData::Instance().UpdateArenaInfo(info);
    s.CaptureRequests();
    ASSERT_TRUE(s.Load("PAGE_Arena"));
    const std::string page = "UIRoot/GameMain/PageRoot/PAGE_Arena/";
    auto* button = h.Find(page + "Btn_Setting");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->activeSelf(), offered);
    if (!offered) continue;
    EXPECT_EQ(h.Find(page + "Setting/Grid/1"), nullptr) << "NotMatchPrevUser is not offered";
    h.Tap(page + "Btn_Setting");
    s.Frames(1);
    UIPageArenaSetting& setting = *PAGE_Arena::Current()->m_Setting;
    EXPECT_TRUE(setting.IsShown());
    // The frame holds the title at its top and every offered row below it.
    const auto frame = h.Find<UISprite>(page + "Setting/Frame")->worldCorners();
    const auto title = h.Find<UIWidget>(page + "Setting/Title")->worldCorners();
    EXPECT_LE(title[1].y, frame[1].y);
    EXPECT_GE(title[0].y, frame[0].y);
    for (const char* name : {"2", "4"}) {
      SCOPED_TRACE(name);
      const auto row = h.Find<UISprite>(page + "Setting/Grid/" + name)->worldCorners();
      EXPECT_LE(row[1].y, title[0].y) << "below the title";
      EXPECT_GE(row[0].y, frame[0].y) << "inside the frame";
    }
    const auto check = [&](const char* row) {
      return h.Find<UISprite>(page + "Setting/Grid/" + row + "/Check")->alpha();
    };
    EXPECT_FLOAT_EQ(check("2"), 0.0f);
    EXPECT_FLOAT_EQ(check("4"), 1.0f) << "StartAutoBattle is the player's";
    h.Tap(page + "Setting/Grid/2");
    s.Frames(1);
    EXPECT_FLOAT_EQ(check("2"), 1.0f);
    EXPECT_EQ(PlayerArenaData::Instance().ArenaPlayerInfo()->option_flags,
              eArenaPlayerOptionFlag::NotMatchAI | eArenaPlayerOptionFlag::StartAutoBattle);
    h.Tap(page + "Setting/Grid/4");
    s.Frames(1);
    EXPECT_EQ(PlayerArenaData::Instance().ArenaPlayerInfo()->option_flags,
              eArenaPlayerOptionFlag::NotMatchAI);
    EXPECT_TRUE(s.Sent("C2G_ArenaSearchEnemy").empty()) << "nothing is sent until a search";
    engine::Vector2 centre;
    ASSERT_TRUE(h.ScreenPointOf(page + "Setting/Background", centre));
    h.TapAt({centre.x + 300, centre.y + 200});  // beside the rows
    s.Frames(1);
    EXPECT_FALSE(setting.IsShown());
  }
}

}  // namespace
