/*
 * Exercises the deck against a small scene and a player inventory of four cards. The fixture
 * builds the template slot, the grid and the power label and counts callback calls, but leaves
 * Init to each test, since the slot count differs. Tests then compare three things after an
 * operation: the idns held, the power text and how often the callback fired.
 */
#include "screens/battle_hud/UIBattleDeckBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/YarrowTools.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"

namespace {

constexpr std::int32_t A = 101, B = 102, C = 103, D = 104;

// The deck starts with its references wired but without slots. Its change callback only raises
// changes_, which tests reset or compare by difference.
class BattleDeckBaseTest : public ::testing::Test {
 protected:
  BattleDeckBaseTest() {
    UIPanel& panel = ui_.Panel("Deck", 1);
    engine::GameObject& root = ui_.Object("DeckBase", &panel.transform());
    deck_ = &root.AddComponent<UIBattleDeckBase>();
    engine::GameObject& grid = ui_.Object("Grid", &root.transform());
    deck_->m_DeckCardGrid = &grid.AddComponent<UIGrid>();
    engine::GameObject& item = ui_.Object("Slot", &grid.transform());
    // A scale other than 1 makes it visible whether the copies take over the template's scale.
    item.transform().set_localScale({0.8f, 0.8f, 1});
    UICardDeckCardItem& slot = item.AddComponent<UICardDeckCardItem>();
    slot.m_CardParent = &ui_.Object("Card", &item.transform());
    deck_->m_DeckCardListItem = &slot;
    deck_->m_FightingPowerText = &ui_.Object("Power", &root.transform()).AddComponent<UILabel>();
    deck_->set_OnDeckChanged([this] { ++changes_; });
    // The four powers give each combination used below its own sum, such as 900 + 850 = 1,750 and
    // 7 + 850 = 857.
    for (auto [idn, power] : {std::pair{A, 900}, {B, 850}, {C, 1'000'000}, {D, 7}}) {
      CS_CardData card;
      card.card_idn = idn;
      card.fighting_power = power;
      PlayerCardData::Instance().UpdateCard(card);
    }
  }
  // The inventory is one shared instance, so cards left in it would carry over into the next test.
  ~BattleDeckBaseTest() override { PlayerCardData::Instance().ClearFromLogout(); }

  std::string Power() const { return std::string(deck_->m_FightingPowerText->text()); }
  // Reads the idns in slot order with 0 for empty; each slot must still be alive, as it is
  // dereferenced unchecked.
  std::vector<std::int32_t> Held() const {
    std::vector<std::int32_t> idns;
    for (const auto& slot : deck_->Slots()) idns.push_back(slot->CardIDN);
    return idns;
  }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  UIBattleDeckBase* deck_ = nullptr;
  int changes_ = 0;
};

TEST_F(BattleDeckBaseTest, InitBuildsCopiesOfTheTemplateAndUnInitKeepsOnlyTheTemplate) {
  deck_->Init(3, nullptr);
  ASSERT_EQ(deck_->Slots().size(), 3u);
  EXPECT_EQ(deck_->Slots()[0].get(), deck_->m_DeckCardListItem.get());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(deck_->Slots()[i]->SlotIDX, i + 1);
    EXPECT_FLOAT_EQ(deck_->Slots()[i]->transform().localScale().x, 0.8f);
  }
  // One call for the whole Init, not one for each of the three slots emptied.
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(Power(), "0");
  engine::Transform& grid = deck_->m_DeckCardGrid->transform();
  EXPECT_EQ(grid.childCount(), 3);

  deck_->UnInit();
  EXPECT_TRUE(deck_->Slots().empty());
  // A frame runs before the children are counted, so that the destruction has taken effect.
  h_.Frames(1);
  EXPECT_EQ(grid.childCount(), 1) << "the copies are destroyed, the template stays";
  EXPECT_EQ(changes_, 1) << "tearing down is no deck change";
  // With no slots left nothing is empty, so the deck reads as full, while searches and walks find
  // nothing.
  EXPECT_TRUE(deck_->IsFull());
  EXPECT_EQ(deck_->ExistCard(0), -1);
  EXPECT_EQ(deck_->GetNextCardIDN(A), 0);

  deck_->Init(0, nullptr);
  EXPECT_TRUE(deck_->Slots().empty());
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(Power(), "0");
}

TEST_F(BattleDeckBaseTest, SlotOperationsFillTheFirstEmptySlotAndFireOnlyWhenTheyReachOne) {
  deck_->Init(3, nullptr);
  // Discards the call made by Init.
  changes_ = 0;
  const struct {
    const char* what;
    std::function<void(UIBattleDeckBase&)> op;
    std::vector<std::int32_t> held;
    int fired;
    const char* power;
  } steps[] = {
      {"A", [](UIBattleDeckBase& d) { d.SetCard(A); }, {A, 0, 0}, 1, "900"},
      {"B", [](UIBattleDeckBase& d) { d.SetCard(B); }, {A, B, 0}, 1, "1,750"},
      {"slot 3 out of range", [](UIBattleDeckBase& d) { d.SetCard(3, D); }, {A, B, 0}, 0, "1,750"},
      {"slot -1", [](UIBattleDeckBase& d) { d.SetCard(-1, D); }, {A, B, 0}, 0, "1,750"},
      {"unset A", [](UIBattleDeckBase& d) { d.UnSetCard(A); }, {0, B, 0}, 1, "850"},
      {"D goes first", [](UIBattleDeckBase& d) { d.SetCard(D); }, {D, B, 0}, 1, "857"},
      {"unset absent", [](UIBattleDeckBase& d) { d.UnSetCard(C); }, {D, B, 0}, 0, "857"},
      {"unset 0 empties the empty slot",
       [](UIBattleDeckBase& d) { d.UnSetCard(0); },
       {D, B, 0},
       1,
       "857"},
      {"C fills", [](UIBattleDeckBase& d) { d.SetCard(C); }, {D, B, C}, 1, "1,000,857"},
      {"full", [](UIBattleDeckBase& d) { d.SetCard(A); }, {D, B, C}, 0, "1,000,857"},
      {"not owned", [](UIBattleDeckBase& d) { d.SetCard(0, 999); }, {0, B, C}, 1, "1,000,850"},
      {"clear", [](UIBattleDeckBase& d) { d.AllClear(); }, {0, 0, 0}, 1, "0"},
  };
  // The steps run on one deck, each starting from what the previous one left. After A is unset
  // slot 0 is free again, so D lands there ahead of the empty slot 2.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    const int before = changes_;
    s.op(*deck_);
    EXPECT_EQ(Held(), s.held);
    EXPECT_EQ(changes_ - before, s.fired);
    EXPECT_EQ(Power(), s.power);
  }
}

TEST_F(BattleDeckBaseTest, CountsAndWalksSkipEmptySlotsAndWrap) {
  deck_->Init(3, nullptr);
  deck_->SetCard(A);
  deck_->SetCard(B);
  EXPECT_EQ(deck_->SettedCount(), 2);
  EXPECT_FALSE(deck_->IsFull());
  EXPECT_EQ(deck_->CollectCardIdns(), (std::vector<std::int32_t>{A, B}));
  const struct {
    // The deck is A, B, empty. From the empty slot at position 2, the previous card is B at 1 and
    // the next wraps to A at 0; C is not in the deck, so both answers are 0.
    std::int32_t from, prev, next;
  } walks[] = {{B, A, A}, {A, B, B}, {0, B, A}, {C, 0, 0}};
  for (const auto& w : walks) {
    SCOPED_TRACE(w.from);
    EXPECT_EQ(deck_->GetPrevCardIDN(w.from), w.prev);
    EXPECT_EQ(deck_->GetNextCardIDN(w.from), w.next);
  }
  deck_->SetCard(0, A);  // A, empty, B
  // Setting idn 0 leaves the slot empty, which clears B from position 1 before it goes to position
  // 2.
  deck_->SetCard(1, 0);
  deck_->SetCard(2, B);
  EXPECT_EQ(deck_->GetNextCardIDN(0), B);
  EXPECT_EQ(deck_->GetPrevCardIDN(0), A);
  EXPECT_EQ(deck_->ExistCard(0), 1);
  deck_->UnSetCard(B);  // one card left: no neighbour
  EXPECT_EQ(deck_->GetNextCardIDN(A), 0);
  EXPECT_EQ(deck_->GetPrevCardIDN(A), 0);
  // The deck is now A, empty, A. The search starts at position 0, skips 1 and stops at 2, so the
  // answer equals the question.
  deck_->SetCard(2, A);  // the same idn twice: the walk from the first reaches the second
  EXPECT_EQ(deck_->GetNextCardIDN(A), A);
  EXPECT_EQ(deck_->CollectCardIdns(), (std::vector<std::int32_t>{A, A}));
}

TEST_F(BattleDeckBaseTest,
       RefreshEmptiesSlotsOfCardsNoLongerOwnedAndTheCallbackFiresWithoutALabel) {
  deck_->Init(2, nullptr);
  deck_->SetCard(A);
  deck_->SetCard(B);
  // Removing a card from the inventory does not touch the deck; slot 0 is emptied only by the
  // OnRefresh that follows.
  PlayerCardData::Instance().RemoveCard(A);
  deck_->OnRefresh();
  EXPECT_EQ(Held(), (std::vector<std::int32_t>{0, B}));
  EXPECT_EQ(Power(), "850");
  // Once the label's object is gone its reference reads as null, and the power text is skipped
  // while the callback still fires.
  YarrowTools::Destroy(&deck_->m_FightingPowerText->gameObject());
  h_.Frames(1);
  changes_ = 0;
  deck_->SetCard(D);
  EXPECT_EQ(changes_, 1);
}

}  // namespace
