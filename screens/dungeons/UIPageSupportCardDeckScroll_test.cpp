// The battle preparation page's deck pager: one page and one dot a deck, the arrows and the name as
// the battle mode has them, swipes and arrows that select and save a deck, the card detail's
// neighbouring cards remembered by the page, and a card taken out of the deck.
#include "screens/dungeons/UIPageSupportCardDeckScroll.h"

#include <gtest/gtest.h>

#include "framework/media/tween/FlitterMiniContainer.h"

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDetailRecorder_test.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/UIPageSupportDeck.h"

namespace {

using dungeon_testing::Account;
using dungeon_testing::DungeonScene;

constexpr const char* kDeck = "**/PAGE_Support/Deck";

class SupportDeckPagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(Account{});
    PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 1;
    PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN = 0;
    s_.CaptureRequests();
  }
  void TearDown() override { PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN = 0; }
  UIPageSupportCardDeckScroll* Open(ValueArray parameters = {}) {
    if (!s_.Load("PAGE_Support", std::move(parameters))) return nullptr;
    if (!s_.Sent("C2G_DungeonSupportCardGet").empty()) {
      s_.Answer("C2G_DungeonSupportCardGet", G2C_DungeonSupportCardGetAck{});
    }
    h_.Frames(2);
    return h_.Find<UIPageSupportCardDeckScroll>(kDeck);
  }
  std::vector<int32_t> Shown(UIPageSupportCardDeckScroll& pager, uint8_t deck) {
    std::vector<int32_t> idns;
    if (UIPageSupportDeck* page = pager.GetDeck(deck)) {
      for (const auto& slot : page->m_Decks) idns.push_back(slot->CardIDN);
    }
    return idns;
  }
  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

// What each mode makes of the pager: its pages, dots, arrows, looping and the deck's name.
TEST_F(SupportDeckPagerTest, TheModeDecidesThePagesArrowsLoopingAndName) {
  struct Case {
    const char* what;
    eBattleMode mode;
    int serverDecks;
    int pages;
    float arrows;
    bool loops;
    std::string name;
  };
  const Case cases[] = {
      {"server decks", eBattleMode::WorldDungeon, 3, 3, 1.0f, true, "Vanguard"},
      {"a single server deck", eBattleMode::HeavenialDungeon, 1, 1, 0.0f, true, "Vanguard"},
      {"the tower 2 deck", eBattleMode::SoulTower2, 3, 1, 0.0f, false,
       "PAGE_SoulTower_Tower2_DeckName"},
      {"saved event decks", eBattleMode::EventDungeon, 1, 3, 1.0f, true,
       "PAGE_Support_EventDungeonDeckName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DungeonScene::Login(Account{});
    PlayerCardData& cards = PlayerCardData::Instance();
    for (int32_t deck = 2; deck <= c.serverDecks; ++deck) cards.GetCardDeck(deck);
    cards.UpdateCardDeckName(1, "Vanguard");
    SaveData::Instance().EventDungeonDeckInitial(3);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    UIPageSupportCardDeckScroll* pager = Open({c.mode});
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->PageMaxCount(), c.pages);
    EXPECT_EQ(pager->OffDots().size(), static_cast<size_t>(c.pages));
    EXPECT_FLOAT_EQ(pager->m_LeftButton->alpha(), c.arrows);
    EXPECT_FLOAT_EQ(pager->m_RightButton->alpha(), c.arrows);
    EXPECT_EQ(pager->m_ScrollView->Infinity, c.loops);
    EXPECT_EQ(s_.Label("**/PAGE_Support/Deck/DeckName"), c.name);
    EXPECT_EQ(pager->NowSelectDeck(), 1);
  }
}

// The arrows and a swipe select a deck, show it and have the page save it; the tower 2 deck stays.
TEST_F(SupportDeckPagerTest, ArrowsAndSwipesSelectShowAndSaveTheDeck) {
  PlayerCardData::Instance().GetCardDeck(2);
  PlayerCardData::Instance().UpdateCardDeck(3, 2, 103);
  PlayerCardData::Instance().UpdateCardDeckName(3, "Rearguard");
  UIPageSupportCardDeckScroll* pager = Open();
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(Shown(*pager, 1), (std::vector<int32_t>{101, 102, 103}));
  EXPECT_EQ(pager->m_FightingPower->text(), "3,000");

  h_.Tap("**/PAGE_Support/Deck/Btn_Left");
  h_.Frames(30);
  EXPECT_EQ(pager->NowSelectDeck(), 3) << "deck 1 pages back round to the last";
  EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 3);
  EXPECT_EQ(s_.Label("**/PAGE_Support/Deck/DeckName"), "Rearguard");
  EXPECT_EQ(Shown(*pager, 3), (std::vector<int32_t>{0, 103, 0}));
  EXPECT_EQ(pager->m_OnDot->transform().position(), pager->OffDots()[2]->position())
      << "the lit dot follows";

  pager->OnSwipeChange(1, true, false);
  EXPECT_EQ(pager->NowSelectDeck(), 2);
  EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 2);
  EXPECT_EQ(pager->m_OnDot->transform().position(), pager->OffDots()[1]->position());
  pager->OnSwipeChange(0, false, true);
  EXPECT_EQ(pager->NowSelectDeck(), 2) << "only a swipe's beginning selects";

  ASSERT_TRUE(s_.Load("PAGE_Main"));
  SaveData::Instance().set_LastSelectedCardDeckIdx(1);
  PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS = {102, 0, 0};
  pager = Open({eBattleMode::SoulTower2});
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(Shown(*pager, 1), (std::vector<int32_t>{102, 0, 0}));
  pager->OnNextDeckClicked();
  pager->OnPrevDeckClicked();
  EXPECT_EQ(pager->NowSelectDeck(), 1);
  EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 1)
      << "the tower 2 deck saves no number";
}

// The card detail steps through the shown deck; the card it reaches is the one the page re-opens.
TEST_F(SupportDeckPagerTest, TheNeighbouringCardIsRememberedForTheCardDetail) {
  PlayerCardData::Instance().UpdateCardDeck(1, 2, 0);  // 101, 0, 103
  UIPageSupportCardDeckScroll* pager = Open();
  ASSERT_NE(pager, nullptr);
  struct Case {
    int32_t from;
    bool next;
    int32_t reached;
  };
  for (const Case& c :
       {Case{101, true, 103}, Case{103, true, 101}, Case{101, false, 103}, Case{105, true, 105}}) {
    SCOPED_TRACE(c.from);
    const int32_t reached = c.next ? pager->GetNextCardIDN(c.from) : pager->GetPrevCardIDN(c.from);
    EXPECT_EQ(reached, c.reached);
    EXPECT_EQ(PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN, c.reached);
  }
}

// A card the card detail took out of the deck leaves its slot empty at the slot's own scale, and
// the page saves the deck number again; a position outside the deck does nothing.
TEST_F(SupportDeckPagerTest, ACardTakenOutLeavesAnEmptySlotAndTheDeckIsSavedAgain) {
  SaveData::Instance().set_LastSelectedCardDeckIdx(1);
  UIPageSupportCardDeckScroll* pager = Open();
  ASSERT_NE(pager, nullptr);
  UIPageSupportDeck* page = pager->GetDeck(1);
  ASSERT_NE(page, nullptr);
  UIPageSupportCardInDeck& slot = *page->m_Decks[1];
  const engine::Vector3 scale = slot.m_CardParent->transform().localScale();
  slot.m_CardParent->transform().set_localScale({0.2f, 0.2f, 1});  // as the clip leaves it

  PlayerCardData::Instance().UpdateCardDeck(1, 2,
                                            0);  // the detail's change, as its answer applies it
  SaveData::Instance().set_LastSelectedCardDeckIdx(3);
  for (int outside : {0, 4}) pager->CardUnEquipAni(outside);
  EXPECT_EQ(slot.CardIDN, 102);
  EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 3);

  pager->CardUnEquipAni(2);
  h_.Frames(1);
  EXPECT_EQ(slot.CardIDN, 102) << "the card stays on its slot while its take-out plays";
  ASSERT_TRUE(slot.m_AniContainer);
  ASSERT_NE(slot.m_AniContainer->GetAnim("Card_UnEquip"), nullptr);
  EXPECT_TRUE(slot.m_AniContainer->IsAnimRunning(*slot.m_AniContainer->GetAnim("Card_UnEquip")));
  ASSERT_TRUE(h_.RunUntil([&] { return slot.CardIDN == 0; }, 60, "the take-out ends"));
  h_.Frames(1);
  EXPECT_EQ(slot.CardIDN, 0);
  EXPECT_EQ(slot.m_CardParent->transform().localScale(), scale);
  EXPECT_TRUE(slot.IsClickEnable()) << "the empty slot leads to the deck edit again";
  EXPECT_EQ(Shown(*pager, 1), (std::vector<int32_t>{101, 0, 103}));
  EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 1) << "the page saved the shown deck";
  EXPECT_TRUE(pager->SelectedDeckHasCard());
}

// A tap on an empty slot leads to the deck edit with the page's mode.
TEST_F(SupportDeckPagerTest, AnEmptySlotLeadsToTheDeckEditInThePagesMode) {
  PlayerCardData::Instance().UpdateCardDeck(1, 1, 0);
  UIPageSupportCardDeckScroll* pager = Open({eBattleMode::HeavenialDungeon});
  ASSERT_NE(pager, nullptr);
  h_.Tap("**/PAGE_Support/Deck/Decks/Deck_1/Slot_1");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_CardManagement"));
  auto* edit = h_.Find<PageBase>("**/PAGE_CardManagement");
  ASSERT_NE(edit, nullptr);
  const ValueArray& params = edit->Params();
  ASSERT_EQ(params.size(), 1u);
  ASSERT_NE(params[0].As<eBattleMode>(), nullptr);
  EXPECT_EQ(*params[0].As<eBattleMode>(), eBattleMode::HeavenialDungeon);
}

// The deck's name is its input: a submitted name goes to the server for a server deck; the tower 2
// deck's name is no input.
TEST_F(SupportDeckPagerTest, TheDeckNameIsEditedInPlaceButNotTheTowerTwoDecks) {
  UIPageSupportCardDeckScroll* pager = Open();
  ASSERT_NE(pager, nullptr);
  ASSERT_NE(pager->m_DeckNameInput, nullptr);
  EXPECT_EQ(s_.Label("**/PAGE_Support/Deck/DeckName"), "COMMON_EmptyDeckName");
  pager->m_DeckNameInput->set_value("Night");
  pager->m_DeckNameInput->Submit();
  const auto sent = s_.Sent("C2G_CardDeckNameChange");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->name, "C2G_CardDeckNameChange");
  s_.Answer("C2G_CardDeckNameChange", G2C_CardDeckNameChangeAck{});
  EXPECT_EQ(PlayerCardData::Instance().GetCardDeck(1)->deck_name, "Night");
  EXPECT_EQ(s_.Label("**/PAGE_Support/Deck/DeckName"), "Night");

  ASSERT_TRUE(s_.Load("PAGE_Main"));
  pager = Open({eBattleMode::SoulTower2});
  ASSERT_NE(pager, nullptr);
  EXPECT_FALSE(pager->m_DeckNameInput->enabled());
}

// A card's tap opens its detail on the shown deck and is remembered; the detail's pager steps
// through the deck, its refresh shows the deck again and a close after the card left the deck
// animates it out. The remembered card opens again when the page comes back, not from home.
TEST_F(SupportDeckPagerTest, ACardsDetailIsOpenedOnTheShownDeckAndReopenedOnReturn) {
  card_deck_testing::CardDetailRecorder details;
  std::vector<CardDetailPort::Request>& opened = details.opened;
  PlayerCardData::Instance().GetCardDeck(2);
  PlayerCardData::Instance().UpdateCardDeck(2, 1, 103);
  SaveData::Instance().set_LastSelectedCardDeckIdx(2);
  UIPageSupportCardDeckScroll* pager = Open({eBattleMode::HeavenialDungeon});
  ASSERT_NE(pager, nullptr);
  h_.Tap("**/PAGE_Support/Deck/Decks/Deck_2/Slot_1");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].card_idn, 103);
  EXPECT_EQ(opened[0].deck, 2);
  EXPECT_EQ(opened[0].mode, eBattleMode::HeavenialDungeon);
  EXPECT_EQ(PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN, 103);
  EXPECT_EQ(opened[0].next(103), 103) << "the only card of deck 2";

  PlayerCardData::Instance().UpdateCardDeck(2, 1, 0);  // the detail took it out
  opened[0].closed(0, {uint8_t{2}, uint8_t{1}, int32_t{103}, false});
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        return Shown(*pager, 2) == std::vector<int32_t>{0, 0, 0};
      },
      60, "the take-out ends"));
  EXPECT_EQ(PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN, 0);

  // Away to the deck edit from the detail, and back: the same card's detail again.
  PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN = 101;
  ASSERT_TRUE(s_.Load("PAGE_CardManagement"));
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].card_idn, 101);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(opened.size(), 2u) << "coming from home opens nothing";
  EXPECT_EQ(PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN, 0);
}

}  // namespace
