/*
 * Checks the deck base on a bare game object: paging, walking between cards, cleaning saved decks,
 * the power label and renaming. The fixture logs in with deck 1 holding 101, an empty slot and
 * 103, and records each deck number the change callback reports. Tests set the mode or attach a
 * label or input first and then call OnRefresh, which loads the deck. Rename tests capture the
 * requests and answer them by hand, so the state between question and answer can be checked.
 */
#include "screens/cards/UICardDeckBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIInput.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/SaveData.h"
#include "screens/cards/CardScene_test.h"

namespace {

using card_testing::CardScene;

class DeckBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    CardScene::Login({.deck = {101, 0, 103}});
    deck = &engine::GameObject::Create("Deck").AddComponent<UICardDeckBase>();
    deck->SetDeckChangeCallback([this](uint8_t d) { changes.push_back(d); });
  }
  engine::testing::Harness h;
  CardScene s{h};
  UICardDeckBase* deck = nullptr;
  std::vector<uint8_t> changes;
};

TEST_F(DeckBaseTest, PagingWrapsAndTellsTheNewDeck) {
  // A direct refresh does not call the change callback, so changes ends up with just the three
  // clicks: 3, 1, 2.
  deck->OnRefresh(1);
  deck->OnPrevDeckClicked();
  EXPECT_EQ(deck->NowSelectDeck(), 3);
  deck->OnNextDeckClicked();
  EXPECT_EQ(deck->NowSelectDeck(), 1);
  deck->OnNextDeckClicked();
  EXPECT_EQ(deck->NowSelectDeck(), 2);
  EXPECT_EQ(changes, (std::vector<uint8_t>{3, 1, 2}));

  // Paging has no target in this mode, so both clicks leave the deck alone and changes stays at
  // three entries.
  deck->set_BattleMode(eBattleMode::SoulTower2);
  deck->OnRefresh(1);
  deck->OnNextDeckClicked();
  deck->OnPrevDeckClicked();
  EXPECT_EQ(deck->NowSelectDeck(), 1) << "the tower 2 list is one deck";
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(DeckBaseTest, PrevAndNextCardSkipEmptySlotsAndWrap) {
  deck->OnRefresh(1);  // 101, 0, 103
  struct Case {
    int32_t idn, prev, next;
  };
  // Between 101 and 103 both directions lead to the other card, past the empty slot. 102 is not in
  // the deck, and 0 and -4 are no card IDNs, so each of them comes back unchanged.
  for (const Case& c : {Case{101, 103, 103}, Case{103, 101, 101}, Case{102, 102, 102}, Case{0, 0, 0}, Case{-4, -4, -4}}) {
    SCOPED_TRACE(c.idn);
    EXPECT_EQ(deck->GetPrevCardIDN(c.idn), c.prev);
    EXPECT_EQ(deck->GetNextCardIDN(c.idn), c.next);
  }
  // The cache is a copy of the deck, so the change shows only after another refresh.
  PlayerCardData::Instance().UpdateCardDeck(1, 3, 0);  // one card left
  deck->OnRefresh(1);
  EXPECT_EQ(deck->GetPrevCardIDN(101), 101);
  EXPECT_EQ(deck->GetNextCardIDN(101), 101);
}

TEST_F(DeckBaseTest, SavedDecksLoseUnownedCardsOnceAndShortListsStayShort) {
  SaveData::LoadUserData("deck-test", LoginPlatform::DeviceKey, 1, true);
  SaveUserData& save = SaveData::Instance();
  save.EventDungeonDeckInitial(2);
  save.GetEventDungoneDeck(1)->card_idns = {101, 999, 0};  // 999 is not owned
  save.GetEventDungoneDeck(2)->card_idns = {102};
  save.DoSave();
  // The file is first shown to exist at this path and then removed. That way its later presence
  // means a new write, and its absence cannot come from a mistyped path.
  const std::filesystem::path file = std::filesystem::path(h.folder()) / "documents" / "save_deck-test_DeviceKey_S1.dat";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);

  deck->set_BattleMode(eBattleMode::EventDungeon);
  deck->OnRefresh(1);
  EXPECT_EQ(deck->CardIDNCached(), (std::vector<int32_t>{101, 0, 0}));
  // The saved list is cleaned too, not just the cache.
  EXPECT_EQ(save.GetEventDungoneDeck(1)->card_idns, (std::vector<int32_t>{101, 0, 0}));
  EXPECT_TRUE(std::filesystem::exists(file)) << "the cleaned deck is written";

  std::filesystem::remove(file);
  deck->OnRefresh(1);
  EXPECT_FALSE(std::filesystem::exists(file)) << "an entry already 0 is no change to write";

  // The list with one entry is padded to three slots in the cache only; nothing was cleaned, so
  // nothing is written.
  deck->OnRefresh(2);
  EXPECT_EQ(deck->CardIDNCached(), (std::vector<int32_t>{102, 0, 0}));
  EXPECT_EQ(save.GetEventDungoneDeck(2)->card_idns, (std::vector<int32_t>{102}));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DeckBaseTest, FightingPowerSumsOwnedCardsWithGroupSeparators) {
  UILabel& label = engine::GameObject::Create("Power").AddComponent<UILabel>();
  // Attached before the refresh, because without a label the power is not summed at all.
  deck->m_FightingPower = &label;
  deck->OnRefresh(1);  // 101 (1101) and 103 (1103)
  EXPECT_EQ(deck->DeckPower, 2204);
  EXPECT_EQ(label.text(), "2,204");
}

TEST_F(DeckBaseTest, AServerDeckNameIsAskedForAndKeptOnlyWhenTheServerAgrees) {
  UIInput& input = engine::GameObject::Create("Name").AddComponent<UIInput>();
  deck->m_DeckNameInput = &input;
  PlayerCardData::Instance().UpdateCardDeckName(1, "Vanguard");
  // From here requests are held for the test to inspect and answer.
  s.CaptureRequests();
  deck->OnRefresh(1);

  deck->OnDeckNameSelect();
  EXPECT_EQ(input.value(), "Vanguard") << "focus shows the stored name";
  // Typed text alone changes nothing; losing focus without a submit brings the stored name back.
  input.set_value("half typed");
  deck->OnDeckNameDeSelect();
  EXPECT_EQ(input.value(), "Vanguard") << "an edit not submitted is dropped";

  struct Case {
    const char* what;
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"empty puts the name back", "", "Vanguard"}, Case{"the same name", "Vanguard", "Vanguard"}}) {
    SCOPED_TRACE(c.what);
    input.set_value(c.typed);
    deck->OnDeckNameSubmit();
    EXPECT_TRUE(s.Sent("C2G_CardDeckNameChange").empty()) << "nothing is asked";
    EXPECT_EQ(input.value(), c.shown);
  }

  input.set_value("Bad Name");
  deck->OnDeckNameSubmit();
  ASSERT_EQ(s.Sent("C2G_CardDeckNameChange").size(), 1u);
  EXPECT_EQ(s.Sent("C2G_CardDeckNameChange")[0]->As<C2G_CardDeckNameChange>().deck_idx, 1);
  EXPECT_EQ(s.Sent("C2G_CardDeckNameChange")[0]->As<C2G_CardDeckNameChange>().deck_name, "Bad Name");
  // Input stays locked while the answer is pending.
  EXPECT_TRUE(CardScene::InputLocked());
  G2C_CardDeckNameChangeAck refused;
  // A filled error_message makes this answer a refusal; the default one further down, with none
  // set, is a success.
  refused.error_message = "That name is taken.";
  s.Answer("C2G_CardDeckNameChange", refused);
  EXPECT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120)) << "a refusal unlocks too";
  EXPECT_EQ(PlayerCardData::Instance().GetCardDeck(1)->deck_name, "Vanguard");
  EXPECT_EQ(input.value(), "Vanguard") << "the refused name is replaced by the current one";

  input.set_value("Rearguard");
  deck->OnDeckNameSubmit();
  s.Answer("C2G_CardDeckNameChange", G2C_CardDeckNameChangeAck{});
  EXPECT_FALSE(CardScene::InputLocked());
  // The stored name changes only now, after the server's agreement.
  EXPECT_EQ(PlayerCardData::Instance().GetCardDeck(1)->deck_name, "Rearguard");
  EXPECT_EQ(input.value(), "Rearguard");
}

TEST_F(DeckBaseTest, ASavedDeckNameIsKeptAtOnceAndTowerTwoHasNone) {
  // A user name of its own gives this test its own save file, checked by path below.
  SaveData::LoadUserData("deck-name", LoginPlatform::DeviceKey, 1, true);
  SaveUserData& save = SaveData::Instance();
  save.EventDungeonDeckInitial(1);
  save.GetEventDungoneDeck(1)->deckname = "Night";
  UIInput& input = engine::GameObject::Create("Name").AddComponent<UIInput>();
  deck->m_DeckNameInput = &input;
  s.CaptureRequests();
  deck->set_BattleMode(eBattleMode::EventDungeon);
  deck->OnRefresh(1);

  // An empty name is not accepted for a saved deck either: the field and the deck both go back to
  // "Night".
  input.set_value("");
  deck->OnDeckNameSubmit();
  EXPECT_EQ(input.value(), "Night");
  EXPECT_EQ(save.GetEventDungoneDeck(1)->deckname, "Night");
  input.set_value("Dawn");
  deck->OnDeckNameSubmit();
  EXPECT_EQ(save.GetEventDungoneDeck(1)->deckname, "Dawn");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(h.folder()) / "documents" / "save_deck-name_DeviceKey_S1.dat"));
  // The saved name was changed without asking the server.
  EXPECT_TRUE(s.Sent("C2G_CardDeckNameChange").empty());

  // Neither submitting nor focusing touches the field in this mode, so the typed text stays as it
  // was.
  deck->set_BattleMode(eBattleMode::SoulTower2);
  input.set_value("Tower");
  deck->OnDeckNameSubmit();
  deck->OnDeckNameSelect();
  EXPECT_EQ(input.value(), "Tower") << "the tower 2 list has no name to edit";
}

}  // namespace
