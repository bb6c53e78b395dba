/*
 * Runs the deck panel in the client's scene with real player data, while the test itself plays the
 * server for rename requests. The fixture starts the scene, logs in with deck 1 holding 101, an
 * empty slot and 103, and only then creates the panel. The tests set a battle mode, refresh, drive
 * the panel through its button and input handlers, and check the panel together with the player
 * data or save file behind it.
 */
#include "screens/card_deck/UICardDeckBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/ShellScene_test.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"

namespace {

// The client's scene with the real player models: cards 101..106 owned (fighting power 1000 + idn),
// three server decks and two event dungeon decks; requests are kept for the test to answer.
class DeckScene : public player_testing::RequestLog<C2G_CardDeckNameChange> {
 public:
  explicit DeckScene(engine::testing::Harness& h) : shell(h) {}
  // The capture hook, ports, player data and save data are global, so they are cleared here to
  // keep one test's state from reaching the next.
  ~DeckScene() {
    PlayerNetwork::Capture = nullptr;
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  DeckScene(const DeckScene&) = delete;
  DeckScene& operator=(const DeckScene&) = delete;

  // The scene has to be up before the ports and player models are installed; false tells the
  // fixture to stop.
  bool Start() {
    if (!shell.InitGame() || !shell.Boot()) return false;
    // The deck name request locks input only while the game connection is up.
    live = shell_testing::ConnectLiveGame();
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    return true;
  }
  struct Account {
    std::vector<int32_t> deck;  // deck 1
  };
  // Takes two answers, as a login does: the first carries the deck counts and limits, the second
  // the decks and cards.
  static void Login(const Account& account) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.card_config.default_deck_count = 3;
    login.card_config.deck_card_max_count = 3;
    login.card_config.eventdungoen_max_deckcount = 2;
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack cards;
    for (uint8_t idx = 1; idx <= 3; ++idx) {
      CS_CardDeckData deck;
      deck.deck_idx = idx;
      // Only deck 1 takes cards from the account; decks 2 and 3, and places past the end of a
      // short list, get 0.
      const auto slot = [&](size_t i) {
        return idx == 1 && i < account.deck.size() ? account.deck[i] : 0;
      };
      deck.card_idn_1 = slot(0);
      deck.card_idn_2 = slot(1);
      deck.card_idn_3 = slot(2);
      cards.card_deck_list.push_back(deck);
    }
    for (int32_t idn = 101; idn <= 106; ++idn) {
      CS_CardData card;
      card.card_idn = idn;
      card.fighting_power = 1000 + idn;
      cards.card_data_list.push_back(card);
    }
    PlayerDataBaseManager::SetupFromLogin2(cards);
  }
  static bool InputLocked() { return UICamera::LockInputNotify; }

  shell_testing::ShellScene shell;
  shell_testing::LiveGameHandle live;
};

class DeckBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion, because the login and the panel below need a running scene.
    ASSERT_TRUE(s.Start());
    DeckScene::Login({.deck = {101, 0, 103}});
    deck = &engine::GameObject::Create("Deck").AddComponent<UICardDeckBase>();
    deck->SetDeckChangeCallback([this](uint8_t d) { changes.push_back(d); });
  }
  engine::testing::Harness h;
  // Declared after the harness it is built on, so it is also destroyed first, while the harness
  // still exists.
  DeckScene s{h};
  UICardDeckBase* deck = nullptr;
  std::vector<uint8_t> changes;
};

// Three decks: back from 1 wraps to 3, forward from 3 wraps to 1, then forward again gives 2.
TEST_F(DeckBaseTest, PagingWrapsAndTellsTheNewDeck) {
  deck->OnRefresh(1);
  deck->OnPrevDeckClicked();
  EXPECT_EQ(deck->NowSelectDeck(), 3);
  deck->OnNextDeckClicked();
  EXPECT_EQ(deck->NowSelectDeck(), 1);
  deck->OnNextDeckClicked();
  EXPECT_EQ(deck->NowSelectDeck(), 2);
  // The opening OnRefresh(1) is absent from the list, since only paging calls the callback.
  EXPECT_EQ(changes, (std::vector<uint8_t>{3, 1, 2}));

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
  // 101 and 103 are each other's neighbour both ways, because the empty slot between them is
  // passed over. 102 is owned but not in this deck, so it comes back unchanged, as do 0 and a
  // negative idn.
  for (const Case& c : {Case{101, 103, 103}, Case{103, 101, 101}, Case{102, 102, 102},
                        Case{0, 0, 0}, Case{-4, -4, -4}}) {
    SCOPED_TRACE(c.idn);
    EXPECT_EQ(deck->GetPrevCardIDN(c.idn), c.prev);
    EXPECT_EQ(deck->GetNextCardIDN(c.idn), c.next);
  }
  // Empties position 3 of deck 1. The refresh is needed because stepping reads the panel's cache,
  // which still holds 103.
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
  const std::filesystem::path file =
      std::filesystem::path(h.folder()) / "documents" / "save_deck-test_DeviceKey_S1.dat";
  ASSERT_TRUE(std::filesystem::exists(file));
  // Removing the file makes its later existence proof of a new write, not a leftover of DoSave.
  std::filesystem::remove(file);

  deck->set_BattleMode(eBattleMode::EventDungeon);
  deck->OnRefresh(1);
  EXPECT_EQ(deck->CardIDNCached(), (std::vector<int32_t>{101, 0, 0}));
  // The saved list itself has lost 999, not only the panel's copy of it.
  EXPECT_EQ(save.GetEventDungoneDeck(1)->card_idns, (std::vector<int32_t>{101, 0, 0}));
  EXPECT_TRUE(std::filesystem::exists(file)) << "the cleaned deck is written";

  std::filesystem::remove(file);
  deck->OnRefresh(1);
  EXPECT_FALSE(std::filesystem::exists(file)) << "an entry already 0 is no change to write";

  // The one-entry list fills three cache slots, but the saved list keeps its single entry and
  // nothing is written.
  deck->OnRefresh(2);
  EXPECT_EQ(deck->CardIDNCached(), (std::vector<int32_t>{102, 0, 0}));
  EXPECT_EQ(save.GetEventDungoneDeck(2)->card_idns, (std::vector<int32_t>{102}));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DeckBaseTest, FightingPowerSumsOwnedCardsWithGroupSeparators) {
  UILabel& label = engine::GameObject::Create("Power").AddComponent<UILabel>();
  deck->m_FightingPower = &label;
  deck->OnRefresh(1);  // 101 (1101) and 103 (1103)
  // 1101 + 1103 = 2204; the empty slot adds nothing.
  EXPECT_EQ(deck->DeckPower, 2204);
  EXPECT_EQ(label.text(), "2,204");
}

TEST_F(DeckBaseTest, AServerDeckNameIsAskedForAndKeptOnlyWhenTheServerAgrees) {
  UIInput& input = engine::GameObject::Create("Name").AddComponent<UIInput>();
  deck->m_DeckNameInput = &input;
  PlayerCardData::Instance().UpdateCardDeckName(1, "Vanguard");
  // From here on requests are kept for the test, so it decides when and how each one is answered.
  s.CaptureRequests();
  deck->OnRefresh(1);

  deck->OnDeckNameSelect();
  EXPECT_EQ(input.value(), "Vanguard") << "focus shows the stored name";
  input.set_value("half typed");
  deck->OnDeckNameDeSelect();
  EXPECT_EQ(input.value(), "Vanguard") << "an edit not submitted is dropped";

  struct Case {
    const char* what;
    const char* typed;
    const char* shown;
  };
  // Neither case may reach the server: an empty name is replaced by the stored one, and an equal
  // name has nothing to change.
  for (const Case& c : {Case{"empty puts the name back", "", "Vanguard"},
                        Case{"the same name", "Vanguard", "Vanguard"}}) {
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
  EXPECT_EQ(s.Sent("C2G_CardDeckNameChange")[0]->As<C2G_CardDeckNameChange>().deck_name,
            "Bad Name");
  // Input stays locked between the request and its answer, so the lock is checked before
  // answering.
  EXPECT_TRUE(DeckScene::InputLocked());
  // A non-empty error message is what makes an answer a refusal.
  G2C_CardDeckNameChangeAck refused;
  refused.error_message = "That name is taken.";
  s.Answer("C2G_CardDeckNameChange", refused);
  EXPECT_TRUE(h.RunUntil([] { return !DeckScene::InputLocked(); }, 120)) << "a refusal unlocks too";
  EXPECT_EQ(PlayerCardData::Instance().GetCardDeck(1)->deck_name, "Vanguard");
  EXPECT_EQ(input.value(), "Vanguard") << "the refused name is replaced by the current one";

  input.set_value("Rearguard");
  deck->OnDeckNameSubmit();
  // An answer without a message means success, and the name the panel remembered on submit is
  // stored.
  s.Answer("C2G_CardDeckNameChange", G2C_CardDeckNameChangeAck{});
  EXPECT_FALSE(DeckScene::InputLocked());
  EXPECT_EQ(PlayerCardData::Instance().GetCardDeck(1)->deck_name, "Rearguard");
  EXPECT_EQ(input.value(), "Rearguard");
}

// Event dungeon decks live in the save data, so their rename needs no answer; tower 2 is checked
// at the end for ignoring name edits.
TEST_F(DeckBaseTest, ASavedDeckNameIsKeptAtOnceAndTowerTwoHasNone) {
  SaveData::LoadUserData("deck-name", LoginPlatform::DeviceKey, 1, true);
  SaveUserData& save = SaveData::Instance();
  save.EventDungeonDeckInitial(1);
  save.GetEventDungoneDeck(1)->deckname = "Night";
  UIInput& input = engine::GameObject::Create("Name").AddComponent<UIInput>();
  deck->m_DeckNameInput = &input;
  s.CaptureRequests();
  deck->set_BattleMode(eBattleMode::EventDungeon);
  deck->OnRefresh(1);

  // An empty submit puts the saved name back and leaves the save data alone.
  input.set_value("");
  deck->OnDeckNameSubmit();
  EXPECT_EQ(input.value(), "Night");
  EXPECT_EQ(save.GetEventDungoneDeck(1)->deckname, "Night");
  input.set_value("Dawn");
  deck->OnDeckNameSubmit();
  EXPECT_EQ(save.GetEventDungoneDeck(1)->deckname, "Dawn");
  // Nothing in this test calls DoSave, so the file comes from the panel's own save on submit.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(h.folder()) / "documents" /
                                      "save_deck-name_DeviceKey_S1.dat"));
  // Covers both submits above: a local deck's name does not go to the server.
  EXPECT_TRUE(s.Sent("C2G_CardDeckNameChange").empty());

  deck->set_BattleMode(eBattleMode::SoulTower2);
  // Both handlers return before touching the input, so the typed text stays even though nothing is
  // stored under it.
  input.set_value("Tower");
  deck->OnDeckNameSubmit();
  deck->OnDeckNameSelect();
  EXPECT_EQ(input.value(), "Tower") << "the tower 2 list has no name to edit";
}

}  // namespace
