/*
 * Drives the card management page with simulated touches and checks what it shows, what it sends
 * and when it locks input. The fixture logs an account in, captures outgoing requests and opens
 * the page; a test then plays the server by changing the player's data first and answering second.
 * Other tests cover decks kept on the device, shortcut texts, disassembly, filters and names. The
 * tutorial tests put a recording context behind the page's script and open real popups. Player
 * data, ports and the page's memory are shared by the whole process, so a test sets up what it
 * relies on and puts back what it changed.
 */
#include "screens/cards/PAGE_CardManagement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/app/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDetailRecorder_test.h"
#include "screens/cards/CardDetailPopupPort.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_CardLevelUp.h"
#include "screens/cards/UICardManagementCardContent.h"
#include "screens/cards/UIPopupCardDetailEquipmentList.h"
#include "screens/cards/UIPopupCardDetailInformation.h"
#include "screens/dialogue/DialoguePorts.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/dialogue/Dialogue_CardManagement.h"
#include "screens/growth/POPUP_CardDisassemble.h"
#include "screens/growth/POPUP_CardMake.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/PopupManager.h"
#include "ui/ScreenScene_test.h"

namespace {

using card_testing::Account;
using card_testing::CardScene;

constexpr float kHold = 0.3f;  // past the 0.2 s press-and-hold delay

class CardManagementTest : public ::testing::Test {
 protected:
  // Brings the page up and reports failure as false, for the caller to assert on. The order
  // matters: the scene starts before anything is loaded into it, the account must be in place when
  // the page reads it, and capturing begins before the load so that requests are recorded from the
  // page's start. The two frames at the end let the page fill and place its rows before a test
  // asks for screen points.
  bool Open(const Account& account = {}, ValueArray parameters = {}) {
    if (!s.Start()) return false;
    if (english) LoadEnglishStringTable();  // the page reads as the player reads it
    CardScene::Login(account);
    s.CaptureRequests();
    if (!s.Load("PAGE_CardManagement", std::move(parameters))) return false;
    page = h.Find<PAGE_CardManagement>("**/PAGE_CardManagement");
    h.Frames(2);
    return page != nullptr;
  }
  // The screen point of the list row showing the card.
  engine::Vector2 RowOf(int32_t idn) {
    std::vector<UICardManagementCardContent*> rows;
    page->gameObject().GetComponentsInChildren(rows, false);
    for (UICardManagementCardContent* row : rows) {
      engine::Vector2 at;
      // The copy that follows the finger in a drag is the same kind of component and can carry the
      // same card, so it is passed over. A row without a screen point cannot be touched and is
      // skipped too.
      if (row->CardIDN() == idn &&
          row != UICardManagementCardContent::mDragAndDropCardContent.get() &&
          UIPath::ScreenPointOf(row->gameObject(), at)) {
        return at;
      }
    }
    // The failure is recorded and a zero point returned, so the test runs on and its touch lands
    // in the corner; read this message before the failures that follow it.
    ADD_FAILURE() << "no row shows card " << idn;
    return {};
  }
  // Looks a widget up by its path and gives the point where a touch reaches it. A helper that
  // returns a value cannot use ASSERT, so a miss is recorded with its reason and the zero point
  // goes back.
  engine::Vector2 PointOf(std::string_view path) {
    engine::Vector2 at;
    std::string why;
    EXPECT_TRUE(h.ScreenPointOf(path, at, &why)) << path << ": " << why;
    return at;
  }
  // A finger's press-and-hold drag; the list, dragged along with the row, settles back after it.
  void HoldDrag(engine::Vector2 from, float hold, engine::Vector2 to) {
    // With a hold of 0.3 s the press passes the 0.2 s delay and picks the card up. The second
    // afterwards is needed because a row's screen point is only good once the list has come to
    // rest.
    h.HoldAndDrag(from, hold, to);
    h.Seconds(1.0f);
  }
  // The drop area between the first two slots.
  engine::Vector2 AreaPoint() {
    // The slots are 250 apart and 180 wide, which leaves a gap of 70. The midpoint is thus 35
    // clear of either slot and hits the area's own collider. The paths name deck 1, so deck 1 has
    // to be the one shown.
    const engine::Vector2 a = PointOf("**/Deck/Decks/Group_1/Slot_1"),
                          b = PointOf("**/Deck/Decks/Group_1/Slot_2");
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  // Reads the cards from the slot widgets of the selected deck and not from the player's data, so
  // a comparison tells what the player sees. An empty slot reads 0.
  std::vector<int32_t> Slots() {
    std::vector<int32_t> idns;
    for (const auto& slot : page->m_DeckScroll->GetCurrentSelectGroup()->m_Decks)
      idns.push_back(slot->CardIDN);
    return idns;
  }
  // The server's answer, applied as the network handler applies it before the page hears it.
  void AnswerSet() {
    // Answers the latest deck request. The player's data is changed first and the answer delivered
    // second, since the page reads that data when the answer arrives. Without a request the
    // assertion leaves this helper, not the test that called it.
    const auto sent = s.Sent("C2G_CardDeckSet");
    ASSERT_FALSE(sent.empty());
    const auto& request = sent.back()->As<C2G_CardDeckSet>();
    // A server may name the card it took out: the handler writes whatever card the answer names.
    PlayerCardData::Instance().UpdateCardDeck(request.deck_idx, request.position, request.card_idn);
    G2C_CardDeckSetAck ack;
    ack.deck_idx = request.deck_idx;
    ack.position = request.position;
    ack.card_idn = request.card_idn;
    s.Answer("C2G_CardDeckSet", ack);
  }

  // The scene is built from the harness, so the harness has to be declared first; members are
  // created in this order and destroyed in reverse.
  engine::testing::Harness h;
  CardScene s{h};
  PAGE_CardManagement* page = nullptr;
  // Has to be set before Open, which reads it once while loading.
  bool english = false;
};

// Follows one drop from start to end: request, lock, answer, flight, unlock, and the new card in
// its slot. The account's default deck has 101 in slot 1 and two free slots.
TEST_F(CardManagementTest, ARowDroppedOnASlotAsksTheServerAndShowsTheCardOnlyAfterTheAnswer) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(Slots(), (std::vector<int32_t>{101, 0, 0}));
  HoldDrag(RowOf(104), kHold, PointOf("**/Deck/Decks/Group_1/Slot_3"));
  // The drop named a slot, so the request carries that slot's number, 3, although slot 2 is free
  // as well.
  const auto sent = s.Sent("C2G_CardDeckSet");
  ASSERT_EQ(sent.size(), 1u);
  const auto& request = sent[0]->As<C2G_CardDeckSet>();
  EXPECT_EQ(request.deck_idx, 1);
  EXPECT_EQ(request.position, 3);
  EXPECT_EQ(request.card_idn, 104);
  EXPECT_TRUE(request.is_set);
  EXPECT_TRUE(CardScene::InputLocked()) << "locked while the answer is out";
  EXPECT_TRUE(sent[0]->awaited) << "an answer that never comes ends in the disconnect handling";
  EXPECT_EQ(Slots(), (std::vector<int32_t>{101, 0, 0})) << "nothing changes before the answer";
  AnswerSet();
  // A single frame is enough for the page to take the answer and begin the flight, but not to
  // finish it. Input must stay locked here, or a second drag could start while the slot still
  // shows its old content.
  h.Frames(1);
  EXPECT_TRUE(CardScene::InputLocked()) << "the card flies in first";
  EXPECT_EQ(page->m_CardEquipAnis[0]->m_CardParent->alpha(), 1.0f);
  // The lock is the signal that the flight has ended. Waiting for it keeps the test independent of
  // the animation's length.
  ASSERT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "the card lands"));
  EXPECT_EQ(page->m_CardEquipAnis[0]->m_CardParent->alpha(), 0.0f);
  EXPECT_EQ(Slots(), (std::vector<int32_t>{101, 0, 104}));
  EXPECT_EQ(page->m_CardEquipAnis[0]->Played(), 1);

  // The card now in the deck no longer drags; the area gets the first free slot for another.
  HoldDrag(RowOf(104), kHold, PointOf("**/Deck/Decks/Group_1/Slot_2"));
  // The count is still 1, the request from the first drop: the drag of 104 added nothing.
  EXPECT_EQ(s.Sent("C2G_CardDeckSet").size(), 1u) << "a card already in the deck does not drag";
  HoldDrag(RowOf(105), kHold, AreaPoint());
  // Slot 1 holds 101 and slot 3 holds 104 by now, so the first free slot, and the position asked
  // for, is 2.
  ASSERT_EQ(s.Sent("C2G_CardDeckSet").size(), 2u);
  EXPECT_EQ(s.Sent("C2G_CardDeckSet")[1]->As<C2G_CardDeckSet>().position, 2);
}

// A drop on the area of a full deck has no slot to go to. The page remembers the card and lets the
// player choose a slot; until then the server hears nothing.
TEST_F(CardManagementTest, AFullServerDeckOffersTheSlotCoverAndCancellingForgetsTheCard) {
  ASSERT_TRUE(Open({.deck = {101, 102, 103}}));
  HoldDrag(RowOf(105), kHold, AreaPoint());
  EXPECT_TRUE(s.Sent("C2G_CardDeckSet").empty()) << "nothing is sent for a full deck";
  EXPECT_EQ(page->m_UIChangeCover->ShownCount(), 3);
  EXPECT_EQ(page->SavedIDNToChange(), 105);
  h.TapAt({20, 20});  // the cover, away from its markers
  // Zero means that no card is waiting. If a cancelled card were kept, a later choice could put it
  // into a deck the player had left alone.
  EXPECT_EQ(page->SavedIDNToChange(), 0);
  EXPECT_TRUE(s.Sent("C2G_CardDeckSet").empty());

  // Choosing a marker replaces that slot's card.
  HoldDrag(RowOf(105), kHold, AreaPoint());
  ASSERT_EQ(page->m_UIChangeCover->ShownCount(), 3);
  engine::Vector2 marker;
  // The cover counts its markers from 0 and the request counts positions from 1, so marker 1
  // replaces the card in position 2, which is 102.
  ASSERT_TRUE(UIPath::ScreenPointOf(*page->m_UIChangeCover->GetFocusCover(1), marker));
  h.TapAt(marker);
  ASSERT_EQ(s.Sent("C2G_CardDeckSet").size(), 1u);
  EXPECT_EQ(s.Sent("C2G_CardDeckSet")[0]->As<C2G_CardDeckSet>().position, 2);
  EXPECT_EQ(s.Sent("C2G_CardDeckSet")[0]->As<C2G_CardDeckSet>().card_idn, 105);
}

// Tells the three ends of a slot's drag apart: on another slot and on the drop area nothing
// happens, and off the deck, here over the list, the card is taken out.
TEST_F(CardManagementTest, SlotsDraggedOffTheDeckComeOutAndOntoAnotherSlotStay) {
  ASSERT_TRUE(Open({.deck = {101, 102, 0}}));
  HoldDrag(PointOf("**/Deck/Decks/Group_1/Slot_1"), kHold, PointOf("**/Deck/Decks/Group_1/Slot_2"));
  HoldDrag(PointOf("**/Deck/Decks/Group_1/Slot_1"), kHold, AreaPoint());
  EXPECT_TRUE(s.Sent("C2G_CardDeckSet").empty()) << "a slot dropped on the deck changes nothing";
  HoldDrag(PointOf("**/Deck/Decks/Group_1/Slot_2"), kHold, RowOf(105));
  ASSERT_EQ(s.Sent("C2G_CardDeckSet").size(), 1u);
  const auto& request = s.Sent("C2G_CardDeckSet")[0]->As<C2G_CardDeckSet>();
  // A removal names the slot and the card that leaves it. The flag is_set is what tells it from
  // putting 102 into slot 2.
  EXPECT_EQ(request.position, 2);
  EXPECT_EQ(request.card_idn, 102);
  EXPECT_FALSE(request.is_set);
  AnswerSet();
  h.Frames(1);
  EXPECT_EQ(Slots(), (std::vector<int32_t>{101, 102, 0}))
      << "the card leaves its slot by its animation";
  // The answer helper has written 102 back into the player's deck, as an answer naming the removed
  // card would. The slot still has to end at 0, so the page must treat the answer to a removal as
  // a removal, whatever card it names.
  ASSERT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "the card is out"));
  EXPECT_EQ(Slots(), (std::vector<int32_t>{101, 0, 0}));
}

// Tries both directions, from the list to a slot and from a slot to the list, with the tutorial at
// step 0. The same two gestures send requests in the tests that use the default step.
TEST_F(CardManagementTest, NothingDragsBeforeTheGachaTutorialHasAStep) {
  ASSERT_TRUE(Open({.deck = {101, 0, 0}, .gachaGuideStep = 0}));
  HoldDrag(RowOf(104), kHold, PointOf("**/Deck/Decks/Group_1/Slot_2"));
  HoldDrag(PointOf("**/Deck/Decks/Group_1/Slot_1"), kHold, RowOf(105));
  EXPECT_TRUE(s.Sent("C2G_CardDeckSet").empty());
}

// The answer belongs to deck 1 while deck 2 is on screen, so a flight would land in the wrong
// deck. The deck is changed by a direct call because a tap would be held back by the lock.
// Whatever the page skips, it still has to unlock, or the player could do nothing more.
TEST_F(CardManagementTest, AnAnswerForADeckNoLongerShownUnlocksWithoutAnimating) {
  ASSERT_TRUE(Open());
  HoldDrag(RowOf(104), kHold, PointOf("**/Deck/Decks/Group_1/Slot_2"));
  ASSERT_EQ(s.Sent("C2G_CardDeckSet").size(), 1u);
  ASSERT_TRUE(CardScene::InputLocked());
  // The deck changes while the answer is out (as a swipe would, under the lock).
  page->m_DeckScroll->OnNextDeckClicked();
  ASSERT_EQ(page->m_DeckScroll->NowSelectDeck(), 2);
  AnswerSet();
  h.Frames(1);
  EXPECT_FALSE(CardScene::InputLocked()) << "the answer unlocks even when nothing is animated";
  EXPECT_EQ(page->m_CardEquipAnis[0]->Played(), 0);
}

// Covers both sides of the reset: an empty deck must neither send nor lock, since no answer would
// come to release it, and a filled deck keeps its cards on screen until the server has agreed.
TEST_F(CardManagementTest, ResetAsksOnlyForADeckWithCardsAndEmptiesItOnTheAnswer) {
  ASSERT_TRUE(Open({.deck = {0, 0, 0}}));
  h.Tap("**/Deck/Decks/Group_1/Btn_Reset");
  EXPECT_TRUE(s.Sent("C2G_CardDeckReset").empty()) << "an empty deck sends nothing";
  EXPECT_FALSE(CardScene::InputLocked());

  // The cards are put into the player's data behind the page's back, so the page has to be
  // refreshed before the slots show them. Slot 2 stays empty to show that a partly filled deck
  // counts as one with cards.
  PlayerCardData::Instance().UpdateCardDeck(1, 1, 102);
  PlayerCardData::Instance().UpdateCardDeck(1, 3, 104);
  page->Refresh();
  EXPECT_EQ(Slots(), (std::vector<int32_t>{102, 0, 104}));
  h.Tap("**/Deck/Decks/Group_1/Btn_Reset");
  ASSERT_EQ(s.Sent("C2G_CardDeckReset").size(), 1u);
  EXPECT_EQ(s.Sent("C2G_CardDeckReset")[0]->As<C2G_CardDeckReset>().deck_idx, 1);
  EXPECT_TRUE(s.Sent("C2G_CardDeckReset")[0]->awaited) << "input waits locked on the answer";
  EXPECT_EQ(Slots(), (std::vector<int32_t>{102, 0, 104})) << "nothing changes before the answer";
  PlayerCardData::Instance().UpdateCardDeckReset(1);  // as the answer's handler does
  // The player's deck is already empty when the answer goes out, the same order as for a deck
  // change: data first, then the page.
  G2C_CardDeckResetAck ack;
  ack.deck_idx = 1;
  s.Answer("C2G_CardDeckReset", ack);
  // The slots empty by animation, so the cards are compared only after the lock is gone.
  ASSERT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "the slots empty"));
  EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 0, 0}));
}

// Reads the captions the template sets by string key, which needs the English table and therefore
// the flag before Open. Afterwards the card book button is followed to its page.
TEST_F(CardManagementTest, TheButtonsReadTheirCaptionsAndTheCardBookButtonOpensTheBook) {
  english = true;
  ASSERT_TRUE(Open());
  EXPECT_EQ(h.Find<UILabel>("**/Deck/Decks/Group_1/Btn_Reset/Text")->text(), "Reset");
  EXPECT_EQ(h.Find<UILabel>("**/CardList/Btn_PackageDisassemble/Text")->text(), "Disassemble");
  EXPECT_EQ(h.Find<UILabel>("**/PackageDisassemble/Btn_Disassemble/Text")->text(), "Disassemble");
  EXPECT_EQ(h.Find<UILabel>("**/CardList/Btn_CardBook/Text")->text(), "Card book");

  std::vector<std::string> sounds;
  // Installed after the page has opened, so the list holds just the sounds from the tap onwards.
  // It is reset before the comparison, and so before the vector that receives the sounds goes
  // away.
  SoundPort::Install(std::make_unique<screens_testing::RecordingSound>(sounds));
  h.Tap("**/CardList/Btn_CardBook");
  EXPECT_TRUE(h.RunUntil([this] { return s.CurrentPage() == "PAGE_CardBook"; }, 120, "the book"));
  SoundPort::Reset();
  EXPECT_EQ(sounds, (std::vector<std::string>{"UI_Button_B"}));
}

// Records the request to open a detail in place of a popup, then calls the request's callbacks as
// the popup would: first with the page open, then after it has gone.
TEST_F(CardManagementTest, ACardTouchOpensItsDetailAndTheAnswersComeBackSafely) {
  card_deck_testing::CardDetailRecorder details;
  std::vector<CardDetailPort::Request>& opened = details.opened;
  ASSERT_TRUE(Open({.deck = {101, 102, 103}}));
  h.TapAt(RowOf(104));
  ASSERT_EQ(opened.size(), 1u);
  // A reference into the recorder's vector. It holds as long as no further detail is opened, since
  // another entry could move the elements.
  const CardDetailPort::Request& request = opened[0];
  EXPECT_EQ(request.card_idn, 104);
  EXPECT_EQ(request.deck, 1);
  // The page's memory keeps the number of the card whose detail is open and goes back to 0 when
  // the detail closes.
  EXPECT_EQ(PAGE_CardManagement::CardManagementMemory().OpenPopupCardDetailIDN, 104);
  const std::vector<CardPairDataInfo>& rows = page->m_ViewCardList->Rows();
  const int at = CardListRules::FindCardIndex(rows, 104);
  ASSERT_GE(at, 0);
  // The next card follows the list's order and wraps around: with 5 rows, index 4 leads to (4 + 1)
  // % 5 = 0, the first row.
  EXPECT_EQ(request.next(104), rows[static_cast<size_t>((at + 1) % rows.size())].m_Card->card_idn);

  // The detail found the deck full: the cover offers the slots for the card.
  request.closed(1, {int32_t{104}});
  // The result 1 with the card's number leads to the same slot choice as a drop on a full deck,
  // with 104 as the waiting card.
  EXPECT_EQ(page->m_UIChangeCover->ShownCount(), 3);
  EXPECT_EQ(page->SavedIDNToChange(), 104);
  EXPECT_EQ(PAGE_CardManagement::CardManagementMemory().OpenPopupCardDetailIDN, 0);

  // An answer after the page has gone does nothing.
  ASSERT_TRUE(s.Load("PAGE_Main"));
  // The callbacks outlive the page that made them and may be called late. They must notice that
  // the page is gone: next gives 0, and closing neither changes a deck nor leaves input locked.
  request.closed(0, {uint8_t{1}, uint8_t{2}, int32_t{104}, true});
  EXPECT_EQ(request.next(104), 0);
  EXPECT_FALSE(CardScene::InputLocked());
}

// Decks of these modes are changed on the device, without a request. For each row of the table the
// test starts a scene of its own, sets the deck, drops a card and compares both the list in memory
// and the bytes of the save file.
TEST(CardManagementLocalDeckTest, LocalDecksChangeAtOnceAndOnlySavedOnesAreWritten) {
  struct Case {
    const char* what;
    eBattleMode mode;
    std::vector<int32_t> before;
    int32_t dropped;
    std::vector<int32_t> after;
    bool written;
  };
  // An entry of 0 counts as free and is filled in place, so {101, 0} becomes {101, 104}; a list of
  // one entry grows to the same result. With three cards there is no room, so neither list nor
  // file changes. The tower 2 row changes in memory while its file stays the same.
  const Case cases[] = {
      {"a free entry takes the card", eBattleMode::EventDungeon, {101, 0}, 104, {101, 104}, true},
      {"a short list grows", eBattleMode::EventDungeon, {101}, 104, {101, 104}, true},
      {"a full list changes nothing",
       eBattleMode::EventDungeon,
       {101, 102, 103},
       104,
       {101, 102, 103},
       false},
      {"tower 2 stays in memory", eBattleMode::SoulTower2, {101}, 104, {101, 104}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h2;
    CardScene s2(h2);
    ASSERT_TRUE(s2.Start());
    CardScene::Login({});
    // Gives the scene a user's save data to work on; the decks and the file compared below belong
    // to that user.
    SaveData::LoadUserData("cards-test", LoginPlatform::DeviceKey, 1, true);
    PlayerEventDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 0;
    std::vector<int32_t>* list = nullptr;
    if (c.mode == eBattleMode::SoulTower2) {
      // The pointer leads to the very list that the page changes, so reading it after the drop
      // shows the result without another lookup.
      list = &PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
    } else {
      SaveData::Instance().EventDungeonDeckInitial(1);
      SaveData::Instance().set_EventDungeonLastSelectedDeckIdx(1);
      list = &SaveData::Instance().GetEventDungoneDeck(1)->card_idns;
    }
    *list = c.before;
    // The save file's bytes (file times are too coarse for a test this fast).
    const auto saveFile = [&] {
      std::string bytes;
      // The error code keeps a folder that cannot be opened from throwing; the function then
      // returns an empty string. Files whose names do not start with "save_" are left out of the
      // comparison.
      std::error_code error;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(h2.folder(), error)) {
        if (entry.path().filename().string().rfind("save_", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
      }
      return bytes;
    };
    // Saves the prepared deck first. The bytes taken next then include it, and a difference found
    // later comes from the drop and not from the setup.
    SaveData::Instance().DoSave();
    const auto before = saveFile();
    s2.CaptureRequests();
    ASSERT_TRUE(s2.Load("PAGE_CardManagement", {c.mode}));
    h2.Frames(2);
    auto* shown = h2.Find<PAGE_CardManagement>("**/PAGE_CardManagement");
    ASSERT_NE(shown, nullptr);
    // Calls the page's own entry point for a card without a chosen slot, since this test is about
    // storing the deck and not about the gesture.
    shown->EquipCardEmptySlot(c.dropped);
    EXPECT_EQ(*list, c.after);
    EXPECT_EQ(saveFile() != before, c.written);
    EXPECT_TRUE(s2.requests.empty()) << "local decks send nothing";
    EXPECT_TRUE(h2.RunUntil([] { return !CardScene::InputLocked(); }, 120, "the animation ends"));
  }
}

// The text has the form "mode|card". The converter turns it into the two parameters the page is
// opened with, or into none when the shortcut leads nowhere.
TEST(CardManagementShortcutTest, ShortcutTextsGiveTheModeAndCard) {
  PAGE_CardManagement converter;
  struct Case {
    const char* text;
    bool none;
    eBattleMode mode;
    int32_t card;
  };
  // Mode 2, the world dungeon, needs a card: "2" and "2|0" give nothing, "2|105" gives both
  // values. Modes 6 and 8 go through with card 0, and for "8" the card part may be missing. A mode
  // that is not a number falls back to the world dungeon, so "x|7" opens it with card 7.
  for (const Case& c : {Case{"", true, {}, 0}, Case{"2", true, {}, 0}, Case{"2|0", true, {}, 0},
                        Case{"2|105", false, eBattleMode::WorldDungeon, 105},
                        Case{"6|0", false, eBattleMode::EventDungeon, 0},
                        Case{"8", false, eBattleMode::SoulTower2, 0},
                        Case{"x|7", false, eBattleMode::WorldDungeon, 7}}) {
    SCOPED_TRACE(c.text);
    const ValueArray params = converter.ConvertShortcutParams(c.text);
    if (c.none) {
      EXPECT_TRUE(params.empty());
      continue;
    }
    ASSERT_EQ(params.size(), 2u);
    // As gives a pointer that is null for another type. Checking it first proves that the
    // parameter is stored as the mode type and not as a plain number, and keeps the next line from
    // reading through null.
    ASSERT_NE(params[0].As<eBattleMode>(), nullptr);
    EXPECT_EQ(*params[0].As<eBattleMode>(), c.mode);
    ASSERT_NE(params[1].As<int32_t>(), nullptr);
    EXPECT_EQ(*params[1].As<int32_t>(), c.card);
  }
}

// Checks the host through which the tutorial script sees the page: what is in deck 1, which slot
// is free, and which list rows can be pointed at.
TEST_F(CardManagementTest, TheTutorialOfThePageRunsOnItsBeginAndPointsAtTheFirstCardTheDeckLacks) {
  ASSERT_TRUE(Open());
  auto* script = h.Find<Dialogue_CardManagement>("**/PAGE_CardManagement");
  ASSERT_NE(script, nullptr) << "the page carries its tutorial script";
  CardManagementHost* host = script->Host();
  ASSERT_NE(host, nullptr);
  // The host counts decks from 0, so deck 0 here is the deck the page calls 1.
  EXPECT_TRUE(host->DeckHas(0, 101));
  EXPECT_FALSE(host->DeckHas(0, 104));
  EXPECT_FALSE(host->Deck1Empty());
  ASSERT_NE(host->Deck1EmptySecondSlot(), nullptr) << "deck 1's second slot is empty";
  EXPECT_EQ(host->Deck1EmptySecondSlot()->name(), "Slot_2");
  ASSERT_NE(host->FirstDeckSlot(), nullptr);
  EXPECT_EQ(host->FirstDeckSlot()->name(), "Slot_1");
  // The guide wants a card the player could still add, so the row of 101, which is in the deck
  // already, must not come back.
  engine::GameObject* first = host->FirstListCardNotIn(1);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->name(), "Card_101") << "the deck's own card is passed over";
  EXPECT_EQ(host->ListCard(104)->name(), "Card_104");
  EXPECT_EQ(host->ListCard(104), page->m_ViewCardList->GetCardForGuide(104))
      << "the list finds the row for the guide";
  EXPECT_EQ(page->m_ViewCardList->GetCardForGuide(999), nullptr) << "a card the list lacks";

  // The gacha tutorial's reordering of the list puts the cards where its guides point.
  host->MoveListCard(104, 0);
  // Moving changes the order of the rows, which are then read by index. A target past the end is
  // drawn back to the last row: 99 becomes the number of rows less one.
  EXPECT_EQ(host->ListCardIdn(0), 104);
  host->MoveListCard(104, 99);
  EXPECT_EQ(host->ListCardIdn(static_cast<int>(page->m_ViewCardList->Rows().size()) - 1), 104)
      << "kept inside the list";

  host->DisableDeckResetButtons();
  EXPECT_FALSE(page->m_DeckScroll->GetCurrentSelectGroup()->m_ResetButton->enabled());
}

// The card management page's tutorial over the real popups: the script hears the popups' events,
// and the page's host finds and works their widgets. The steps are the recording context's.
class CardManagementTutorialTest : public CardManagementTest {
 protected:
  using T = eFORCED_DIALOGUE_TYPE;
  // The ports are installed before a test opens the page, so a touch on a card opens the real
  // popup and the popup's events reach the page's script.
  void SetUp() override {
    CardDetailPort::Install(std::make_unique<CardDetailPopupPort>());
    DialoguePort::Install(std::make_unique<DialogueScreenPort>());
  }
  void TearDown() override {
    // The script belongs to the scene in the base class, which is destroyed after this class's
    // members. Without this line it would keep a pointer to a context that is already gone.
    if (script != nullptr) script->set_Context(nullptr);
    CardDetailPort::Reset();
    DialoguePort::Reset();
  }
  // Opens the page and puts the recording context behind its script. The steps give how far the
  // account is in each tutorial; one that is not in the map counts as not begun. The context can
  // be set only after opening, because the script is a component of the loaded page.
  bool OpenWith(std::map<T, int> steps, const Account& account = {}) {
    if (!Open(account)) return false;
    script = h.Find<Dialogue_CardManagement>("**/PAGE_CardManagement");
    if (script == nullptr) return false;
    context.page = Dialogue_CardManagement::kPageName;
    context.steps = std::move(steps);
    script->set_Context(&context);
    return true;
  }
  // A touch on the card's row opens its detail, as a player opens it.
  POPUP_CardDetail* TapDetail(int32_t idn) {
    // Returns null when no detail appears in time, for the caller to assert on. The three further
    // frames let the popup fill its widgets before they are read.
    h.TapAt(RowOf(idn));
    if (!h.RunUntil([] { return dynamic_cast<POPUP_CardDetail*>(Current()) != nullptr; }, 60))
      return nullptr;
    h.Frames(3);
    return dynamic_cast<POPUP_CardDetail*>(Current());
  }
  // The casts around this call turn both "no popup" and "another popup" into null, so a wait can
  // poll it from the first frame.
  static PopupBase* Current() { return PopupManager::Instance()->CurrentPopup(); }

  // Writes down what the script asks for, in order, as short texts such as "talk 605" or "guide
  // 522/5" with a widget's name. The tests compare those lists.
  dialogue_testing::RecordingContext context;
  Dialogue_CardManagement* script = nullptr;
};

// Before a tutorial has begun, its buttons on the card detail stay off: the deck button and the
// disassembly until the gacha tutorial has a step (the deck button also at the basic tutorial's
// deck steps 1 and 4), the equipping until the equipment tutorial has one.
TEST_F(CardManagementTutorialTest, TheDetailsButtonsOfTutorialsNotBegunAreOff) {
  // A row gives the tutorial steps and which of the three button groups must then be on.
  struct Case {
    const char* name;
    std::map<T, int> steps;
    bool deckEquip, disassemble, itemEquip;
  };
  // The rows show that the groups open separately. Basic steps 1 and 4 open the deck button alone,
  // and step 6 closes it again. A gacha step opens deck and disassembly together, while equipping
  // waits for the equipment tutorial.
  const Case cases[] = {
      {"nothing begun", {}, false, false, false},
      {"the basic tutorial's deck step", {{T::BasicGuide, 1}}, true, false, false},
      {"the basic tutorial's second deck step", {{T::BasicGuide, 4}}, true, false, false},
      {"the basic tutorial past its deck steps", {{T::BasicGuide, 6}}, false, false, false},
      {"the gacha tutorial begun", {{T::GachaGuide, 1}}, true, true, false},
      {"both begun", {{T::GachaGuide, 4}, {T::EquipmentUpgradeGuide, 1}}, true, true, true},
  };
  ASSERT_TRUE(OpenWith({}));
  context.doneFlags.insert(eClientDialogueFlagV2::EnhanceCard);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page stays open and just the steps are replaced. Each detail is opened anew, so its
    // buttons have to be worked out from the current steps.
    context.steps = c.steps;
    POPUP_CardDetail* detail = TapDetail(104);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->m_EquipBtn && detail->m_DisassembleBtn);
    EXPECT_EQ(detail->m_EquipBtn->isEnabled(), c.deckEquip);
    ASSERT_TRUE(detail->m_EquipDisableBtn);
    // The two buttons are opposites: where the deck button is off its substitute is on, so a touch
    // is answered either way.
    EXPECT_EQ(detail->m_EquipDisableBtn->isEnabled(), !c.deckEquip)
        << "the substitute behind an off deck button explains the lock";
    EXPECT_EQ(detail->m_DisassembleBtn->isEnabled(), c.disassemble);
    // The worn slots start the equipping: their touch follows the item-equip group.
    ASSERT_TRUE(detail->m_Information->m_EquipedWeapon);
    auto* slot =
        detail->m_Information->m_EquipedWeapon->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(slot, nullptr);
    // The worn slot is checked through its collider, since that is what decides whether a finger
    // can reach it.
    EXPECT_EQ(slot->enabled(), c.itemEquip);
    // The popup needs its second to leave before the next row of the table touches the list
    // beneath it.
    detail->Close();
    h.Seconds(1.0f);
  }
  EXPECT_EQ(context.calls, (dialogue_testing::Calls{})) << "no tutorial runs";
}

// The equipment tutorial over the detail: the equipment list puts the guided weapon first, talk
// 523 points at the worn weapon on the information panel, and the equipment popup in its equip
// and worn forms is pointed at its equip and upgrade buttons.
TEST_F(CardManagementTutorialTest, TheEquipmentTutorialFindsItsWeaponAndTheEquipmentPopupsButtons) {
  // The equipment table and the popup's template have to be there before items are owned and
  // popups opened, so both come ahead of the page.
  CardScene::LoadTable(EquipmentInfoManager::Instance(), "TBL_Equipment.xml");
  RegisterPOPUP_EquipmentTemplate();
  ASSERT_TRUE(OpenWith({{T::GachaGuide, 4}, {T::EquipmentUpgradeGuide, 1}}));
  context.needed.insert(T::EquipmentUpgradeGuide);
  context.doneFlags.insert(eClientDialogueFlagV2::EnhanceCard);
  for (int32_t idn : {1001, 1002, 2001}) PlayerEquipData::Instance().UpdateEquipmentX(idn, 2);
  // Guide 522/4 names weapon 1001. The list takes the item to put first from this row, so the test
  // chooses the weapon here.
  context.Row(522, 4, 1001);
  POPUP_CardDetail* detail = TapDetail(104);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(context.calls, (dialogue_testing::Calls{})) << "no tutorial runs yet";

  detail->UpdateLeftShowType(POPUP_CardDetail::eLEFT_SHOW_TYPE::Equipment);
  ASSERT_TRUE(detail->m_EquipmentList);
  // Reads the item numbers from the list as they stand at the time of the call, for use before and
  // after the guide begins.
  const auto order = [&] {
    std::vector<int32_t> idns;
    for (const EquipmentPairDataInfo& pair : detail->m_EquipmentList->EquipPairList())
      idns.push_back(pair.m_Item.idn);
    return idns;
  };
  const std::vector<int32_t> plain = order();
  ASSERT_EQ(plain.size(), 3u);
  // If 1001 came first by the normal order, moving it to the front would prove nothing.
  ASSERT_NE(plain.front(), 1001) << "the weapon is not first on its own";

  script->set_RunGuide("EquipmentUpgradeGuide");
  // Starting the guide does not reorder a list that is already filled; the refresh builds it again
  // with the guide running.
  detail->m_EquipmentList->Refresh(true);
  std::vector<int32_t> guided = plain;
  // A stable partition moves the weapon to the front and keeps the rest in order: {2001, 1002,
  // 1001} would become {1001, 2001, 1002}. A new sort of the others would fail the comparison.
  std::stable_partition(guided.begin(), guided.end(), [](int32_t idn) { return idn == 1001; });
  EXPECT_EQ(order(), guided) << "the weapon first, the others in their order";

  // Talk 523 ends over the information panel: the finger points at the worn weapon's slot.
  detail->UpdateLeftShowType(POPUP_CardDetail::eLEFT_SHOW_TYPE::Card);
  context.calls.clear();
  // The end of the talk is sent as a message by name, so this also covers the script's handler
  // being reachable that way. The calls were cleared just before, which leaves the one guide it
  // must start.
  script->gameObject().SendMessage("OnDialogueTalkFinished", engine::MessageArg(523));
  ASSERT_TRUE(detail->m_Information->m_EquipedWeapon);
  EXPECT_EQ(context.calls,
            (dialogue_testing::Calls{"guide 523/1 " +
                                     detail->m_Information->m_EquipedWeapon->gameObject().name()}));

  context.calls.clear();
  POPUP_Equipment::OpenPopupEquip(1001, 0, 104, eBattleMode::WorldDungeon, nullptr, nullptr);
  // The popup opens over some frames, and its beginning is what makes the script point at the
  // equip button, so the calls are read after the wait.
  ASSERT_TRUE(h.RunUntil([] { return dynamic_cast<POPUP_Equipment*>(Current()) != nullptr; }, 60));
  h.Frames(2);
  auto* equip = dynamic_cast<POPUP_Equipment*>(Current());
  ASSERT_TRUE(equip->m_EquipEquipmentButton);
  EXPECT_EQ(context.calls,
            (dialogue_testing::Calls{"guide 522/5 " +
                                     equip->m_EquipEquipmentButton->gameObject().name()}));
}

// The card level-up of the card-piece tutorial: the end of guide 604/3 presses the information
// panel's level-up, and the step's answer points at the level-up popup's button; without the
// popup the tutorial is completed.
TEST_F(CardManagementTutorialTest, TheLevelUpGuidePressesTheLevelUpAndPointsIntoItsPopup) {
  // The card's level limit is given as 30 to leave room for a level-up. The test then walks
  // through the step twice, with the level-up popup open and with it closed.
  ASSERT_TRUE(OpenWith({{T::GachaGuide, 4}, {T::CardPieceGuide, 2}}, {.cardLevelMax = 30}));
  context.doneFlags.insert(eClientDialogueFlagV2::EnhanceCard);
  POPUP_CardDetail* detail = TapDetail(104);
  ASSERT_NE(detail, nullptr);
  script->set_RunGuide("CardPieceGuide");
  context.calls.clear();
  script->OnGuideFinished(604, 3);
  // Pressing the button records nothing by itself. The next call is recorded when the popup
  // begins.
  EXPECT_EQ(context.calls, (dialogue_testing::Calls{}));
  ASSERT_TRUE(
      h.RunUntil([] { return dynamic_cast<POPUP_CardLevelUp*>(Current()) != nullptr; }, 60));
  h.Frames(2);
  auto* levelUp = dynamic_cast<POPUP_CardLevelUp*>(Current());
  EXPECT_EQ(context.calls, (dialogue_testing::Calls{"talk 605"}))
      << "the popup's begin starts the talk";

  context.calls.clear();
  // The server's answer for step 3 is used twice below. The same answer leads to two outcomes,
  // depending on whether the popup is there.
  G2C_ForcedDialogueCompleteStepAck ack;
  ack.dialogue_type = T::CardPieceGuide;
  ack.complete_step = 3;
  script->G2C_ForcedDialogueCompleteStepAckHandler(ack);
  ASSERT_TRUE(levelUp->m_Guide_LevelUP);
  EXPECT_EQ(context.calls,
            (dialogue_testing::Calls{"guide 605/1 " + levelUp->m_Guide_LevelUP->name()}));

  // With the popup gone there is no button to point at. The tutorial must end here, since a guide
  // waiting for a missing widget would hold the player up for good.
  levelUp->Close();
  h.Seconds(1.0f);
  context.calls.clear();
  script->G2C_ForcedDialogueCompleteStepAckHandler(ack);
  EXPECT_EQ(context.calls, (dialogue_testing::Calls{"complete CardPieceGuide"}));
  EXPECT_FALSE(script->IsRunGuide());
}

// The gacha tutorial's disassembly: the popup's begin points at its confirm button.
TEST_F(CardManagementTutorialTest, TheDisassemblyOfTheGachaTutorialPointsAtItsConfirmButton) {
  // The template has to be registered before the popup is opened by its name.
  RegisterPOPUP_CardDisassembleTemplate();
  ASSERT_TRUE(OpenWith({{T::GachaGuide, 3}}));
  // The guide is set running before the popup opens, because it is the popup's beginning that
  // starts guide 404/3.
  script->set_RunGuide("GachaGuide");
  POPUP_CardDisassemble::OpenPopup(*PlayerCardData::Instance().GetCard(104), nullptr);
  ASSERT_TRUE(
      h.RunUntil([] { return dynamic_cast<POPUP_CardDisassemble*>(Current()) != nullptr; }, 60));
  h.Frames(2);
  auto* popup = dynamic_cast<POPUP_CardDisassemble*>(Current());
  ASSERT_TRUE(popup->m_Guide_OKBtn);
  EXPECT_EQ(context.calls,
            (dialogue_testing::Calls{"guide 404/3 " + popup->m_Guide_OKBtn->name()}));
}

// Asks the rule itself, without a page. Card 101 is both in a deck and locked, 103 is locked
// alone, and 104 is neither, so 104 is the one that may go.
TEST(CardDisassembleTest, TheFirstReasonRefusesAndOnlyAFreeUnlockedCardPasses) {
  engine::testing::Harness h;
  CardScene s{h};
  ASSERT_TRUE(s.Start());
  CardScene::Login({.deck = {101, 0, 0}});
  PlayerCardData& cards = PlayerCardData::Instance();
  cards.GetCard(103)->attribute = eCARD_ATTRIBUTE_FLAG::Locked;
  cards.GetCard(101)->attribute =
      eCARD_ATTRIBUTE_FLAG::Locked;  // in deck 1 as well: the deck is named first
  struct Case {
    int32_t card;
    bool allowed;
  };
  for (const Case& c : {Case{101, false}, Case{103, false}, Case{104, true}}) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(UICardManagementCardList::IsEnableDisassemble(*cards.GetCard(c.card), false),
              c.allowed);
  }
}

// Chooses an order by touch and checks it in three places: the closed chooser, the rules the list
// sorts by, and the memory that outlives the page.
TEST_F(CardManagementTest, TheOrderChooserSortsTheListAndTheChoiceOutlivesThePage) {
  ASSERT_TRUE(Open());
  UIComboBox& box = *page->m_ViewCardList->m_OrderByComboBox;
  EXPECT_EQ(box.NowKey(), static_cast<int>(CardListRules::eListOrderBy::Grade));
  h.Tap("**/CardList/OrderBy/Top");
  h.Seconds(1.0f);
  ASSERT_TRUE(box.IsOpen());
  // Items are named from 1 in the order of the keys. The second before and after gives the chooser
  // time to unfold and fold.
  h.Tap("**/CardList/OrderBy/Item_5");  // the item of the fifth key: Level
  h.Seconds(1.0f);
  EXPECT_FALSE(box.IsOpen());
  EXPECT_EQ(page->m_ViewCardList->MakeRules().order, CardListRules::eListOrderBy::Level);
  // The choice goes into the page's memory when the list is taken down, so UnInit is called before
  // the memory is read.
  page->m_ViewCardList->UnInit();
  EXPECT_EQ(PAGE_CardManagement::CardManagementMemory().CardListOrderby,
            CardListRules::eListOrderBy::Level);
  // The memory is shared by the tests of this process; without this line a later test would open
  // with the order by level.
  PAGE_CardManagement::CardManagementMemory().CardListOrderby = CardListRules::eListOrderBy::Grade;
}

// While the package panel is open a touch on a row picks the card instead of opening its detail.
// The test checks which cards can be picked, and that a second touch takes the pick back.
TEST_F(CardManagementTest, ThePackagePanelPicksOnlyCardsThatMayGoAndItsButtonShowsForOwnDecksOnly) {
  ASSERT_TRUE(Open());  // the world dungeon: deck 1 holds 101
  UICardManagementCardList& list = *page->m_ViewCardList;
  ASSERT_NE(list.m_DisassembleButton, nullptr);
  EXPECT_TRUE(list.m_DisassembleButton->activeSelf());
  h.Tap("**/CardList/Btn_PackageDisassemble");
  h.Frames(2);
  ASSERT_TRUE(list.m_PackageDisassemble->IsShow);
  h.TapAt(RowOf(101));  // in a deck: refused
  h.Frames(2);
  h.TapAt(RowOf(104));
  h.Frames(2);
  // One pick after two touches: 101 is in deck 1 and was refused, 104 was taken.
  ASSERT_EQ(list.m_PackageDisassemble->SelectedCardList().size(), 1u);
  EXPECT_EQ(list.m_PackageDisassemble->SelectedCardList()[0].m_Card->card_idn, 104);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr) << "a pick opens no detail";
  h.TapAt(RowOf(104));  // a second tap puts it back
  h.Frames(2);
  EXPECT_TRUE(list.m_PackageDisassemble->SelectedCardList().empty());

  // The direction icon follows the order direction; the placeholder shows while the search is
  // empty.
  EXPECT_EQ(list.m_OrderDirection->activeIndex(), 0);
  // The handler is called twice, so the icon goes from 0 to 1 and the order ends as it began.
  list.OnClickedCardListOrder();
  EXPECT_EQ(list.m_OrderDirection->activeIndex(), 1);
  list.OnClickedCardListOrder();
  EXPECT_EQ(list.m_CardSearchPlaceholder->alpha(), 1.0f);
  h.Tap("**/CardList/Search");  // the input's focus event
  EXPECT_EQ(list.m_CardSearchPlaceholder->alpha(), 0.0f);
  // A touch elsewhere takes the focus away without a submit. Nothing was typed, so the placeholder
  // has to come back.
  h.Tap("**/CardList/Btn_Order");  // the focus moves away with the search still empty
  EXPECT_EQ(list.m_CardSearchPlaceholder->alpha(), 1.0f);
}

// Follows the picks into the popup and back: marked on their rows, handed over in the order they
// were touched, kept when the popup is cancelled and dropped when the panel closes.
TEST_F(CardManagementTest, ThePackagePanelMarksItsPicksAndHandsThemToTheDisassemblyInPickOrder) {
  RegisterPOPUP_CardDisassembleTemplate();
  ASSERT_TRUE(Open());
  // The drop information is fresh: the popup asks for nothing when it begins.
  PlayerCardData::Instance().UpdateCardExtractionDropExpInfo(
      true, KVL::DateTime::MaxValue(), std::nullopt, std::nullopt, std::nullopt);
  UICardManagementCardList& list = *page->m_ViewCardList;
  // Tells whether a row of the card shows its check mark at full alpha. A card without a row gives
  // false, just like an unmarked one.
  const auto checked = [&](int32_t idn) {
    std::vector<UICardManagementCardContent*> rows;
    page->gameObject().GetComponentsInChildren(rows, false);
    for (UICardManagementCardContent* row : rows) {
      if (row->CardIDN() == idn && row->m_PackageCheck) return row->m_PackageCheck->alpha() == 1.0f;
    }
    return false;
  };
  h.Tap("**/CardList/Btn_PackageDisassemble");
  h.Frames(2);
  // 105 is touched before 104 so that pick order differs from the order by number; a list sorted
  // on the way would show up below.
  h.TapAt(RowOf(105));
  h.Frames(2);
  h.TapAt(RowOf(104));
  h.Frames(2);
  EXPECT_TRUE(checked(105));
  EXPECT_TRUE(checked(104));
  EXPECT_FALSE(checked(103));

  h.Tap("**/PackageDisassemble/Btn_Disassemble");
  h.Seconds(1.0f);
  auto* popup = h.Find<POPUP_CardDisassemble>("**/POPUP_CardDisassemble");
  ASSERT_NE(popup, nullptr);
  // The popup keeps copies in the order of the touches, so 105 has to come first.
  ASSERT_EQ(popup->CardDataList().size(), 2u);
  EXPECT_EQ(popup->CardDataList()[0].card_idn, 105);
  EXPECT_EQ(popup->CardDataList()[1].card_idn, 104);

  // Cancelled: the panel and its picks stay.
  h.TapAt(PointOf("**/POPUP_CardDisassemble/**/Btn_Close"));  // the popup goes with the click
  h.Seconds(1.0f);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr);
  EXPECT_TRUE(list.m_PackageDisassemble->IsShow);
  EXPECT_EQ(list.m_PackageDisassemble->SelectedCardList().size(), 2u);
  // Cancelling must leave the marks on the rows as well as the picks in the panel, or the two
  // would disagree.
  EXPECT_TRUE(checked(104));

  // Closed by its button: the picks are forgotten and the marks go.
  h.Tap("**/CardList/Btn_PackageDisassemble");
  h.Frames(2);
  // Closing by the button is the one way here that forgets the picks. List and marks are checked
  // together, since a mark left behind would show a card that is no longer picked.
  EXPECT_FALSE(list.m_PackageDisassemble->IsShow);
  EXPECT_TRUE(list.m_PackageDisassemble->SelectedCardList().empty());
  EXPECT_FALSE(checked(104));
}

// The tutorial points at the open card detail popup's widgets: the enchant button it shows and
// its guide anchors.
TEST_F(CardManagementTest, TheTutorialFindsTheOpenCardDetailsGuidedWidgets) {
  // The host has to find widgets inside a popup it does not own, and must answer null while there
  // is nothing to find.
  ASSERT_TRUE(Open());
  auto* script = h.Find<Dialogue_CardManagement>("**/PAGE_CardManagement");
  ASSERT_NE(script, nullptr);
  CardManagementHost* host = script->Host();
  using W = CardManagementHost::DetailWidget;
  EXPECT_EQ(host->OpenCardDetail(), nullptr) << "no detail open yet";
  // Opened directly and not by touching a row, so the host cannot rely on the page having opened
  // the detail.
  POPUP_CardDetail::Options options;
  options.card_idn = 101;
  ASSERT_TRUE(POPUP_CardDetail::OpenPopup(std::move(options), nullptr));
  ASSERT_TRUE(h.RunUntil(
      [] { return dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup()); },
      60));
  h.Frames(3);
  auto* detail = dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_EQ(host->OpenCardDetail(), detail);
  EXPECT_TRUE(host->IsCardDetail(detail));
  // The page is asked about as well, to show that the answer depends on the object and not on a
  // detail being open.
  EXPECT_FALSE(host->IsCardDetail(page));
  engine::GameObject* enchant = host->GetDetailWidget(detail, W::ActiveEnchant);
  ASSERT_NE(enchant, nullptr);
  EXPECT_EQ(enchant, detail->m_Information->GetActivatedEnchantButton());
  // The remaining names each lead to the popup's own anchor for that step. Compared by pointer, a
  // mix-up between two anchors would be noticed.
  EXPECT_EQ(host->GetDetailWidget(detail, W::LevelUp), detail->m_Guide_LevelUP.get());
  EXPECT_EQ(host->GetDetailWidget(detail, W::DeckEquip), detail->m_Guide_DeckEquip.get());
  EXPECT_EQ(host->GetDetailWidget(detail, W::Disassemble), detail->m_Guide_Disassemble.get());
  EXPECT_EQ(host->EquipmentListWeapon(1002), nullptr) << "the equipment list shows nothing yet";
}

// Before the gacha and equipment tutorials have begun, the detail's deck, disassembly and
// item-equip buttons are off; the stand-ins behind the deck and item-equip buttons say when they
// open.
TEST_F(CardManagementTest, BeforeTheirTutorialsTheDetailsButtonsAreOffAndSayWhenTheyOpen) {
  // The toasts are compared by their wording, so the English table is needed, and the flag must be
  // set before Open.
  english = true;
  ASSERT_TRUE(Open());
  // The login notice carries the level at which a locked content opens, 15 for the gacha shop and
  // 20 for the equipment upgrade. The two differ so that a toast with the wrong one is noticed.
  G2C_AccountLoginPostNotify post;
  CS_ClientUnlockContent gacha, equipment;
  gacha.unlock_content = "GachaShop";
  gacha.unlocked_level = 15;
  equipment.unlock_content = "EquipmentUpgrade";
  equipment.unlocked_level = 20;
  post.locked_content_list = std::vector<CS_ClientUnlockContent>{gacha, equipment};
  PlayerData::Instance().SetupFromLoginPost(post);
  // The popup's events reach the page's tutorial script as in the running client.
  DialoguePort::Install(std::make_unique<DialogueScreenPort>());
  s.shell.dialogue = nullptr;
  POPUP_CardDetail::Options options;
  options.card_idn = 104;
  ASSERT_TRUE(POPUP_CardDetail::OpenPopup(std::move(options), nullptr));
  ASSERT_TRUE(h.RunUntil(
      [] { return dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup()); },
      60));
  h.Frames(3);
  auto* detail = dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(detail, nullptr);
  // The off state is shown in three ways that have to agree: the button is disabled, its lock is
  // visible and its caption takes the muted colour.
  EXPECT_FALSE(detail->m_EquipBtn->isEnabled());
  EXPECT_FLOAT_EQ(detail->m_EquipBtnLock->alpha(), 1.0f);
  EXPECT_EQ(detail->m_EquipBtnLabel->color(),
            UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong));
  EXPECT_FALSE(detail->m_DisassembleBtn->isEnabled());
  EXPECT_FALSE(detail->m_ItemEquipBtn->isEnabled());
  EXPECT_EQ(h.Find<UILabel>("**/Information/Btn_Equip/Text")->text(), "Equip");

  // Gives the text of the toast now shown, or an empty string when there is none, so a missing
  // toast fails the comparison and does not crash the test.
  const auto toast = [this] {
    Alarm* alarm = s.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  };
  s.CaptureRequests();
  // A finger on the greyed deck button lands on the stand-in beneath it.
  h.TapAt(PointOf("**/POPUP_CardDetail/**/Btn_DeckEquipLocked"));
  EXPECT_EQ(toast(), "Opens at account level 15.");
  EXPECT_TRUE(s.Sent("C2G_CardDeckSet").empty()) << "the deck button itself is off";
  // Waits for the first toast to go; otherwise the second check could read the old text.
  h.Seconds(3.0f);
  h.TapAt(PointOf("**/Information/Btn_EquipLocked"));
  EXPECT_EQ(toast(), "Opens at account level 20.");
}

// In the equipment tutorial the weapon its guide names heads the detail's equipment list, whatever
// the order would put first.
TEST_F(CardManagementTest, TheEquipmentTutorialsWeaponHeadsTheDetailsEquipmentList) {
  // Uses a table of just two weapons, so the order by grade is known: the sword of grade 3 before
  // the dagger of grade 2.
  ASSERT_TRUE(Open());
  LoadTable<EquipmentInfoManager>(
      R"(<Row IDN="10" ID="Sword" IconID="Sword" SocketType="Weapon" Grade="3"/>)"
      R"(<Row IDN="11" ID="Dagger" IconID="Dagger" SocketType="Weapon" Grade="2"/>)");
  // A guard for the end of the test: the shared pointer holds null, but its deleter still runs
  // when it goes out of scope, also when an assertion leaves early. The table is then gone for the
  // tests that follow.
  const std::shared_ptr<void> table(nullptr, [](void*) { EquipmentInfoManager::ClearInstance(); });
  PlayerEquipData::Instance().SetupEquipList(
      {CS_PossessedEquipData::Make(10, 1), CS_PossessedEquipData::Make(11, 1)}, {});
  auto* script = h.Find<Dialogue_CardManagement>("**/PAGE_CardManagement");
  ASSERT_NE(script, nullptr);
  DialoguePort::Install(std::make_unique<DialogueScreenPort>());
  s.shell.dialogue = nullptr;
  dialogue_testing::RecordingContext context;
  context.page = "PAGE_CardManagement";
  // Both tutorials have a step, which is what turns the item-equip button on; without them the
  // touch on it below would open no list.
  context.steps[eFORCED_DIALOGUE_TYPE::EquipmentUpgradeGuide] = 1;
  context.steps[eFORCED_DIALOGUE_TYPE::GachaGuide] = 9;
  script->set_Context(&context);
  // Declared after the context, so it runs before the context is destroyed and the script does not
  // keep a dangling pointer.
  const std::shared_ptr<void> restore(nullptr, [script](void*) { script->set_Context(nullptr); });
  script->set_RunGuide("EquipmentUpgradeGuide");

  POPUP_CardDetail::Options options;
  options.card_idn = 104;
  ASSERT_TRUE(POPUP_CardDetail::OpenPopup(std::move(options), nullptr));
  ASSERT_TRUE(h.RunUntil(
      [] { return dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup()); },
      60));
  h.Frames(3);
  auto* detail = dynamic_cast<POPUP_CardDetail*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(detail, nullptr);
  // The sword's higher grade heads the list by the order; the guide's dagger goes above it.
  context.Row(522, 4, 11);
  // The guide's row is in place before this touch, so the list is built with the dagger's number
  // known and needs no refresh.
  h.Tap("**/Information/Btn_Equip");
  h.Frames(5);
  ASSERT_EQ(detail->LeftShowType(), POPUP_CardDetail::eLEFT_SHOW_TYPE::Equipment);
  const auto& pairs = detail->m_EquipmentList->EquipPairList();
  ASSERT_EQ(pairs.size(), 2u);
  // By grade the order would be 10, 11. The guide turns it into 11, 10, with the sword still in
  // the list.
  EXPECT_EQ(pairs[0].m_Item.idn, 11);
  EXPECT_EQ(pairs[1].m_Item.idn, 10);
}

// The popup has to count the stars up from the old grade, yet the card already carries the new one
// when the popup opens. The host must therefore note the grade at the time of the request.
TEST_F(CardManagementTest, TheSkippedEnchantShowsTheCardMakePopupFromTheGradeBeforeTheRequest) {
  RegisterPOPUP_CardMakeTemplate();
  ASSERT_TRUE(Open());
  auto* script = h.Find<Dialogue_CardManagement>("**/PAGE_CardManagement");
  ASSERT_NE(script, nullptr);
  CardManagementHost* host = script->Host();
  PlayerCardData::Instance().GetCard(101)->enchant = 3;
  // The card is at 3 when this call is made, and 3 is what the popup must report below as the
  // previous grade, although the card says 5 by then.
  host->RequestEnchantAdvance(101, 501, 502, nullptr);
  PlayerCardData::Instance().GetCard(101)->enchant = 5;  // as the answer leaves it
  int closed = 0;
  // The callback belongs to the end of the popup, not to its opening; the counter tells the two
  // apart.
  host->OpenCardMakeEnchant([&closed] { ++closed; });
  h.Frames(2);
  auto* popup = h.Find<POPUP_CardMake>("**/POPUP_CardMake");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->Prop(), nullptr);
  EXPECT_EQ(popup->Prop()->m_CardIDN, 101);
  EXPECT_EQ(popup->Prop()->m_MakeType, POPUP_CardMake::eMakeType::Enchant);
  EXPECT_EQ(popup->Prop()->m_PrevEnchant, 3);
  EXPECT_EQ(closed, 0) << "the talk waits for the popup";
  ASSERT_TRUE(h.RunUntil([&] { return popup->Presented(); }, 240, "the stars counted up"));
  // From grade 3 to 5 two stars are played. They are counted from 0, so 3 and 4 are the fourth and
  // the fifth star.
  EXPECT_EQ(popup->StarsPlayed(), (std::vector<int>{3, 4}));
  h.TapAt(PointOf("**/POPUP_CardMake/**/Btn_OK"));  // the popup goes with the click
  // The touch on the button closes the popup over some frames. The callback must have run exactly
  // once after that.
  h.Seconds(1.0f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr);
}

// The filter button tells whether a filter is on by its look and its label; "off" in BeigeStrong.
TEST_F(CardManagementTest, TheFilterButtonShowsWhetherAFilterIsOn) {
  ASSERT_TRUE(Open());
  UICardManagementCardList& list = *page->m_ViewCardList;
  ASSERT_NE(list.m_FilterOnOff.get(), nullptr);
  // The label for "off" carries its colour inside the text, so the expected string is built with
  // the same helper; the "on" label is the plain text.
  const std::string off =
      UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("PAGE_CardManagement_FilterOff"),
                                       UIColor::eCOLOR_PRE_SET::BeigeStrong);
  struct Case {
    int32_t grade, race, type;
    int look;
    std::string label;
  };
  // 255, 127 and 31 together mean that nothing is filtered. Narrowing a single value, the grade to
  // 1 or the type to 4, is enough for "on". The last row goes back to the start, to show that the
  // button also returns to "off".
  const Case cases[] = {
      {255, 127, 31, 0, off},
      {1, 127, 31, 1, GlobalData::GetLocalizeText("PAGE_CardManagement_FilterOn")},
      {255, 127, 4, 1, GlobalData::GetLocalizeText("PAGE_CardManagement_FilterOn")},
      {255, 127, 31, 0, off},
  };
  for (const Case& c : cases) {
    // The trace joins grade and type into one number: the row {255, 127, 4} reads 255 * 1000 + 4 =
    // 255004.
    SCOPED_TRACE(c.grade * 1000 + c.type);
    list.SetFilter(c.grade, c.race, c.type);
    EXPECT_EQ(list.m_FilterOnOff->activeIndex(), c.look);
    EXPECT_EQ(list.m_FilterText->text(), c.label);
  }
}

// Opened with the arena as its mode parameter, the page must switch the whole button object off,
// not merely disable it.
TEST_F(CardManagementTest, OtherModesOfferNoDisassembly) {
  ASSERT_TRUE(Open({}, {AnyValue(eBattleMode::Arena)}));
  EXPECT_FALSE(page->m_ViewCardList->m_DisassembleButton->activeSelf());
}

}  // namespace

namespace {

// The name field starts from the stored name when it gets the focus and returns to it when the
// focus is lost without a submit. An unfinished edit therefore neither stays on screen nor reaches
// the server.
TEST_F(CardManagementTest, TheDeckNameShowsItsStoredNameOnFocusAndDropsAnEditWhenTheFocusGoes) {
  ASSERT_TRUE(Open());
  PlayerCardData::Instance().UpdateCardDeckName(1, "Vanguard");
  UIInput& input = *page->m_DeckScroll->m_DeckNameInput;
  // Puts a wrong text into the field, so the stored name can appear only if the focus really loads
  // it.
  input.set_value("stale");
  h.Tap("**/PAGE_CardManagement/Deck/DeckName");
  EXPECT_TRUE(input.isSelected());
  EXPECT_EQ(input.value(), "Vanguard") << "the focus shows the stored name";
  engine::Input::TypeText(" X");
  // Typed text is taken up by the field in the next frame, so the value is read after one.
  h.Frames(1);
  EXPECT_EQ(input.value(), "Vanguard X");
  h.Tap("**/CardList/Btn_Order");  // the focus goes without a submit
  EXPECT_FALSE(input.isSelected());
  EXPECT_EQ(input.value(), "Vanguard");
  EXPECT_TRUE(s.Sent("C2G_CardDeckNameChange").empty());
}

}  // namespace

#include <filesystem>

#include "engine/assets/Resources.h"

namespace {

// Goes through the opening steps by itself instead of calling Open, because the asset root has to
// change between the start of the scene and the loading of the page.
TEST_F(CardManagementTest, EachDeckShowsTheBackgroundPictureOfTheContentPack) {
  ASSERT_TRUE(s.Start());
  // After the start, which reads its own assets where the scene keeps them.
  const std::filesystem::path before = engine::Resources::root();
  // The root is one setting for the whole process, so the old path is kept and put back at the
  // end, where later tests need it.
  engine::Resources::SetRoot(std::filesystem::path(QVR_SOURCE_DIR) / "content");
  CardScene::Login({});
  s.CaptureRequests();
  ASSERT_TRUE(s.Load("PAGE_CardManagement"));
  page = h.Find<PAGE_CardManagement>("**/PAGE_CardManagement");
  ASSERT_NE(page, nullptr);
  h.Frames(2);
  UICardManagementDeck* group = page->m_DeckScroll->GetCurrentSelectGroup();
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(group->m_BackGroundDeck);
  // A loader with a texture means that the picture was found under the content folder and loaded;
  // which picture it is stays open.
  EXPECT_NE(group->m_BackGroundDeck->GetTexture(), nullptr);
  engine::Resources::SetRoot(before);
}

}  // namespace
