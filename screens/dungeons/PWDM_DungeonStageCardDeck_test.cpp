// The stage panel's deck: it shows the last chosen deck (deck 1 when there is no such deck) with
// one dot a deck, saves a change of deck, leads to the deck edit, and is the deck the ready button
// checks.
#include "screens/dungeons/PWDM_DungeonStageCardDeck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DungeonInfoManager.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDungeonData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDetailRecorder_test.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "screens/dungeons/PWDM_DungeonStage.h"

namespace {

using dungeon_testing::Account;
using dungeon_testing::DungeonScene;

constexpr const char* kDeck = "**/PAGE_WorldDungeonMap/DungeonStage/CardDeck";

class StageDeckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(Account{});
    DungeonInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBL_Dungeon">)"
        R"(<Row IDN="1001" ID="Sky" Stage="1" UseSP="6" Step="1" MobID_1="Goblin" MobLv_1="3"/>)"
        R"(</DataList>)");
    CS_WorldDungeonConfig world;
    world.max_dungeon_idn = 1;
    CS_HeavenialDungeonConfig heavenial;
    heavenial.normal_max_dungeon_idn = 1001;
    CS_HeavenialEachDungeonConfig each;
    each.dungeon_idn = 1001;
    each.daily_free_max = 3;
    heavenial.each_dungeon_config_list = std::vector<CS_HeavenialEachDungeonConfig>{each};
    PlayerDungeonData::Instance().UpdateDungeonConfig(world, heavenial);
    PlayerDungeonData::Instance().UpdateWorldDungeonStage(1001, {});  // known: nothing to ask for
    PlayerCardData& cards = PlayerCardData::Instance();
    cards.UpdateCardDeckName(1, "Vanguard");
    cards.GetCardDeck(2);  // empty
    cards.UpdateCardDeckName(2, "Spare");
    s_.CaptureRequests();
  }
  // The heavenial map with the panel open on stage 1 of 1001.
  PWDM_DungeonStageCardDeck* Open() {
    if (!s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{1}, eDUNGEON_DIFFICULTY::Normal}))
      return nullptr;
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    h_.Seconds(0.6f);  // the stage panel slides in
    return h_.Find<PWDM_DungeonStageCardDeck>(kDeck);
  }
  std::vector<int32_t> Slots() {
    std::vector<int32_t> idns;
    for (int slot = 1; slot <= 3; ++slot) {
      auto* item =
          h_.Find<UICardDeckCardItem>(std::string(kDeck) + "/Slots/Slot_" + std::to_string(slot));
      idns.push_back(item != nullptr ? item->CardIDN : -1);
    }
    return idns;
  }
  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

TEST_F(StageDeckTest, ThePanelShowsTheLastChosenDeckAndSavesAChange) {
  struct Case {
    uint8_t saved;
    uint8_t shown;
    const char* name;
    std::vector<int32_t> slots;
  };
  const Case cases[] = {{1, 1, "Vanguard", {101, 102, 103}},
                        {2, 2, "Spare", {0, 0, 0}},
                        {7, 1, "Vanguard", {101, 102, 103}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.saved));
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    SaveData::Instance().set_LastSelectedCardDeckIdx(c.saved);
    PWDM_DungeonStageCardDeck* deck = Open();
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->NowSelectDeck(), c.shown);
    EXPECT_EQ(s_.Label(std::string(kDeck) + "/DeckName"), c.name);
    EXPECT_EQ(Slots(), c.slots);
    ASSERT_EQ(deck->Dots().size(), 2u) << "one dot a deck";
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_FLOAT_EQ(deck->Dots()[k]->alpha(), k + 1 == c.shown
                                                    ? PWDM_DungeonStageCardDeck::kDotLit
                                                    : PWDM_DungeonStageCardDeck::kDotUnlit);
    }
  }

  PWDM_DungeonStageCardDeck* deck = h_.Find<PWDM_DungeonStageCardDeck>(kDeck);
  deck->OnNextDeckClicked();
  EXPECT_EQ(deck->NowSelectDeck(), 2);
  EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 2)
      << "a change of deck is the saved last deck";
  EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 0, 0}));
}

// The edit button and a tap on an empty slot lead to the deck edit in the panel's mode; the ready
// button refuses the empty deck the panel shows.
TEST_F(StageDeckTest, TheDeckEditAndTheReadyButtonGoByThePanelsDeck) {
  for (const char* tap : {"/Btn_DeckEdit", "/Slots/Slot_1"}) {
    SCOPED_TRACE(tap);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    SaveData::Instance().set_LastSelectedCardDeckIdx(2);
    ASSERT_NE(Open(), nullptr);
    h_.Tap(std::string(kDeck) + tap);
    ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_CardManagement"));
    const ValueArray& params = h_.Find<PageBase>("**/PAGE_CardManagement")->Params();
    ASSERT_EQ(params.size(), 1u);
    ASSERT_NE(params[0].As<eBattleMode>(), nullptr);
    EXPECT_EQ(*params[0].As<eBattleMode>(), eBattleMode::HeavenialDungeon);
  }

  ASSERT_TRUE(s_.Load("PAGE_Main"));
  SaveData::Instance().set_LastSelectedCardDeckIdx(1);
  PWDM_DungeonStageCardDeck* deck = Open();
  ASSERT_NE(deck, nullptr);
  deck->OnNextDeckClicked();  // the empty deck 2
  h_.Tap("**/PAGE_WorldDungeonMap/DungeonStage/Btn_Ready");
  h_.Frames(2);
  EXPECT_EQ(s_.Toast(), "PAGE_WorldDungeonMap_StageDeckIsEmpty");
  EXPECT_EQ(s_.CurrentPage(), "PAGE_WorldDungeonMap");
}

// A card's tap opens its detail with the panel's mode and deck; the detail's refresh and its close
// (but a cancel) show the deck again.
TEST_F(StageDeckTest, ACardsDetailOpensOnThePanelsDeck) {
  card_deck_testing::CardDetailRecorder details;
  std::vector<CardDetailPort::Request>& opened = details.opened;
  SaveData::Instance().set_LastSelectedCardDeckIdx(1);
  ASSERT_NE(Open(), nullptr);
  h_.Tap(std::string(kDeck) + "/Slots/Slot_2");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].card_idn, 102);
  EXPECT_EQ(opened[0].deck, 1);
  EXPECT_EQ(opened[0].mode, eBattleMode::HeavenialDungeon);
  EXPECT_EQ(opened[0].prev(102), 101);
  EXPECT_EQ(opened[0].next(103), 101);

  PlayerCardData::Instance().UpdateCardDeck(1, 2, 0);
  opened[0].closed(-1, {});
  EXPECT_EQ(Slots(), (std::vector<int32_t>{101, 102, 103})) << "a cancel changes nothing";
  opened[0].closed(0, {});
  EXPECT_EQ(Slots(), (std::vector<int32_t>{101, 0, 103}));
}

}  // namespace
