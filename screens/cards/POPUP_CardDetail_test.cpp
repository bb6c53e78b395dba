/*
 * Drives the card detail popup through a test harness and checks what the player would see, which
 * requests leave the client and which close id comes back. A shared fixture logs in a test
 * account, records outgoing packets and opens the popup through its real entry point, so a test
 * presses buttons by calling the click methods or by tapping widget paths. State sits in
 * singletons such as PlayerCardData and the table managers, so tests prepare it before opening. A
 * test that loads extra tables or texts into a manager for its own use clears that manager at its
 * end. Turns and closes take several frames, so tests wait for the input lock to lift or for the
 * close callback before they look at results.
 */
#include "screens/cards/POPUP_CardDetail.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <map>
#include <memory>
#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/SkillInfoManager.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/cards/CardDetailDeckRules.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/UIPopupCardDetailAutoSkill.h"
#include "screens/cards/UIPopupCardDetailDetail.h"
#include "screens/cards/UIPopupCardDetailGameItemList.h"
#include "screens/cards/UIPopupCardDetailSkill.h"
#include "screens/cards/UIPopupCardDetailTab.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Skill.h"
#include "ui/UI_Skill.h"

namespace {

using card_testing::CardScene;
using Detail = POPUP_CardDetail;

// Members are built in declaration order, and the scene takes the harness by reference, so `h` has
// to stay above `s`. `closed` and `params` hold what the close callback last delivered, while
// `attributes` collects copies of the attribute packets in sending order.
class CardDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    CardScene::Login(account);
    s.CaptureRequests();
    // The attribute sets carry no answer; keep their contents too.
    auto inner = PlayerNetwork::Capture;
    // The wrapper copies the packet, because the request carries only a pointer to it, then hands
    // the request on to the capture that CaptureRequests left in place. That one was saved in
    // `inner` first; reading PlayerNetwork::Capture inside the lambda would make it call itself.
    PlayerNetwork::Capture = [this, inner](const PlayerNetwork::Request& request) {
      if (request.type == typeid(C2G_CardAttributeSet)) {
        attributes.push_back(*static_cast<const C2G_CardAttributeSet*>(request.packet));
      }
      return inner(request);
    };
  }

  // Opens the popup and returns it once it is the manager's current popup, or nullptr when
  // OpenPopup refuses. The result of an earlier popup is cleared first; otherwise WaitClosed would
  // succeed at once on a second opening in the same test.
  Detail* Open(Detail::Options options) {
    closed.reset();
    params.clear();
    if (!Detail::OpenPopup(std::move(options), [this](int btn, const ValueArray& p) {
          closed = btn;
          params = p;
        })) {
      return nullptr;
    }
    PopupManager* popups = PopupManager::Instance();
    EXPECT_TRUE(h.RunUntil([&] { return dynamic_cast<Detail*>(popups->CurrentPopup()) != nullptr; },
                           60, "detail open"));
    // The popup is looked up again after these extra frames, so the returned pointer is the
    // current popup at that point and not the one seen while waiting.
    h.Frames(3);
    return dynamic_cast<Detail*>(popups->CurrentPopup());
  }
  // Fills in just the card, mode and deck. The next and changed handlers stay unset, and a test
  // that needs turning adds them itself.
  Detail::Options Card(int32_t idn, eBattleMode mode = eBattleMode::WorldDungeon,
                       uint8_t deck = 1) {
    Detail::Options options;
    options.card_idn = idn;
    options.mode = mode;
    options.deck = deck;
    return options;
  }
  // Succeeds when the callback given to Open has stored a button id. `closed` is an optional
  // because 0 is a real close id and could not stand for "not closed yet".
  bool WaitClosed() {
    return h.RunUntil([&] { return closed.has_value(); }, 120, "detail closed");
  }
  // Gives the text of the alarm on show, or an empty string when there is no alarm or it has no
  // label, so a missing toast fails a comparison and does not crash the test.
  std::string Toast() const {
    Alarm* alarm = s.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  using eDeckTextKey = CardDetailDeckRules::eDeckText;
  // Looks the caption up the same way as the game's own texts, so the expectations follow the deck
  // rule and do not depend on a language.
  static std::string Text(eDeckTextKey key) {
    return GlobalData::GetLocalizeText(CardDetailDeckRules::TextKey(key));
  }

  engine::testing::Harness h;
  CardScene s{h};
  card_testing::Account account;
  std::vector<C2G_CardAttributeSet> attributes;
  std::optional<int> closed;
  ValueArray params;
};

// Covers the nullptr path of Open: the id 999 is refused at the entry point, and no popup is left
// behind in the manager.
TEST_F(CardDetailTest, AnUnownedIdnWithoutARecordOpensNothing) {
  EXPECT_EQ(Open(Card(999)), nullptr);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr);
}

// Deck 1 holds 101; decks 2 and 3 are empty; deck 9 does not exist.
TEST_F(CardDetailTest, TheCardDeckButtonSetsUnsetsChangesOrSelects) {
  struct Case {
    int32_t card;
    uint8_t deck;
    eDeckTextKey text;
    int close;                    // the close id
    std::optional<int> position;  // the request's slot, when one is sent
  };
  // The order of the rows matters. The first takes 101 out of slot 1 of deck 1, and the second
  // needs that free slot to be offered Set at position 1. Deck 9 cannot take a card, so the third
  // row sends nothing and closes with id 2.
  const Case cases[] = {
      {101, 1, eDeckTextKey::Unset, 0, 1},
      {102, 1, eDeckTextKey::Set, 0, 1},  // the take-out emptied slot 1
      {102, 9, eDeckTextKey::Select, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    // Emptied for each row, so that the check for exactly one C2G_CardDeckSet below counts this
    // row's click alone.
    s.requests.clear();
    Detail* popup = Open(Card(c.card, eBattleMode::WorldDungeon, c.deck));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_DeckEquipTxt->text(), Text(c.text));
    popup->OnClickedEquipDeck();
    if (c.position) {
      // The click sends the request and locks input, and the popup waits for the answer before it
      // closes. The lock is checked here while the answer is outstanding and again after the
      // close, where it has to be gone.
      const auto sent = s.Sent("C2G_CardDeckSet");
      ASSERT_EQ(sent.size(), 1u);
      const auto& request = sent[0]->As<C2G_CardDeckSet>();
      EXPECT_EQ(request.position, *c.position);
      EXPECT_EQ(request.is_set, c.text == eDeckTextKey::Set);
      EXPECT_TRUE(CardScene::InputLocked());
      // The answer repeats the deck, slot and card of the captured request, so what is written
      // into the deck is what the popup itself asked for.
      G2C_CardDeckSetAck ack;
      ack.deck_idx = request.deck_idx;
      ack.position = request.position;
      ack.card_idn = request.card_idn;
      // The network handler writes the answer's card into the slot before the popup hears it.
      PlayerCardData::Instance().UpdateCardDeck(ack.deck_idx, ack.position, ack.card_idn);
      s.Answer("C2G_CardDeckSet", ack);
    } else {
      EXPECT_TRUE(s.Sent("C2G_CardDeckSet").empty());
    }
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(*closed, c.close);
    EXPECT_FALSE(CardScene::InputLocked());
    ASSERT_FALSE(params.empty());
    // The parameters depend on the path. After a request there are four, with the slot at index 1,
    // the card at 2 and the set flag at 3; without one the card comes first, at index 0.
    if (c.position) {
      ASSERT_EQ(params.size(), 4u);
      EXPECT_EQ(*params[1].As<uint8_t>(), *c.position);
      EXPECT_EQ(*params[2].As<int32_t>(), c.card);
      EXPECT_EQ(*params[3].As<bool>(), c.text == eDeckTextKey::Set);
    } else {
      EXPECT_EQ(*params[0].As<int32_t>(), c.card);
    }
    h.Frames(3);
  }
}

TEST_F(CardDetailTest, AFullDeckAsksForAChangeAndOtherModesCloseWithTheirIds) {
  // With 101 already in slot 1, these two writes fill the deck's three slots. Card 104 then finds
  // no free place, so the button reads Change and closes with id 1, leaving the exchange to
  // whoever opened the popup; no request is sent.
  PlayerCardData::Instance().UpdateCardDeck(1, 2, 102);
  PlayerCardData::Instance().UpdateCardDeck(1, 3, 103);
  Detail* popup = Open(Card(104));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_DeckEquipTxt->text(), Text(eDeckTextKey::Change));
  popup->OnClickedEquipDeck();
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(*closed, 1);
  EXPECT_TRUE(s.Sent("C2G_CardDeckSet").empty());
  h.Frames(3);

  struct Case {
    eBattleMode mode;
    eDeckTextKey text;
    int close;
  };
  // Deck 0 is passed for both modes. Raid offers Set but closes with id 2, as Select does for
  // world dungeon, and both rows hand the card back as the first parameter.
  const Case cases[] = {
      {eBattleMode::Raid, eDeckTextKey::Set, 2},
      // Not 255: the close id is a signed -1.
      {eBattleMode::_None_, eDeckTextKey::Close, -1},
  };
  for (const Case& c : cases) {
    popup = Open(Card(104, c.mode, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_DeckEquipTxt->text(), Text(c.text));
    popup->OnClickedEquipDeck();
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(*closed, c.close);
    EXPECT_EQ(*params[0].As<int32_t>(), 104);
    h.Frames(3);
  }
}

TEST_F(CardDetailTest, TheSoulTower2ListTakesACardUntilFull) {
  // A reference to the vector inside the singleton, so assigning to it sets up what the popup
  // reads, and what the popup writes can be read back through the same name.
  std::vector<int32_t>& list = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
  // The 0 marks a free place. Card 104 goes there, which turns {101, 0} into {101, 104}, and the
  // reported position is 2 because positions count from 1 while the vector counts from 0.
  list = {101, 0};
  Detail* popup = Open(Card(104, eBattleMode::SoulTower2, 1));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_DeckEquipTxt->text(), Text(eDeckTextKey::Set));
  popup->OnClickedEquipDeck();
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(*closed, 0);
  EXPECT_EQ(list, (std::vector<int32_t>{101, 104}));
  EXPECT_EQ(*params[1].As<uint8_t>(), 2);
  h.Frames(3);

  // With four entries and no 0 among them there is no place to give, so the popup offers Change,
  // closes with id 1 and leaves the list at its four entries.
  list = {101, 102, 103, 106};  // a list longer than the maximum of 3
  popup = Open(Card(104, eBattleMode::SoulTower2, 1));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_DeckEquipTxt->text(), Text(eDeckTextKey::Change));
  popup->OnClickedEquipDeck();
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(*closed, 1);
  EXPECT_EQ(list.size(), 4u);
  // The list lives on in the singleton after this test, so it is emptied here and later tests do
  // not start with these cards.
  list.clear();
}

TEST_F(CardDetailTest, TurningAsksTheHandlersAndAlwaysUnlocks) {
  std::vector<int32_t> told;
  Detail::Options options = Card(101);
  // The next handler returns this variable by reference, so the test can steer a turn by assigning
  // to it. While it is 0 there is no card to go to: the popup stays on 101, yet the input lock
  // taken by the click must still be released.
  int32_t next = 0;
  options.next = [&](int32_t) { return next; };
  options.changed = [&](int32_t idn) { told.push_back(idn); };
  Detail* popup = Open(options);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->ArrowsShown(true));
  EXPECT_FALSE(popup->ArrowsShown(false)) << "no previous handler, no arrow";
  popup->OnNextCardClicked();
  EXPECT_TRUE(CardScene::InputLocked());
  ASSERT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "turn finished"));
  EXPECT_EQ(popup->CurrentCardIDN(), 101) << "handler 0 keeps the card";

  popup->OnLockClicked();  // sent when the card changes
  next = 103;
  popup->OnNextCardClicked();
  ASSERT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "turn finished"));
  EXPECT_EQ(popup->CurrentCardIDN(), 103);
  // Over the opening and both turns the changed handler was given 101 once and 103 once, in that
  // order.
  EXPECT_EQ(told, (std::vector<int32_t>{101, 103}));
  ASSERT_EQ(attributes.size(), 1u);
  // The packet names 101, the card that was left, and not 103, which is on show by now. The
  // pending change has to go out before the popup takes on the new card.
  EXPECT_EQ(attributes[0].card_idn, 101);
  EXPECT_TRUE(HasAnyFlag(attributes[0].update_attribute, eCARD_ATTRIBUTE_FLAG::Locked));
}

TEST_F(CardDetailTest, AttributesAreSentOnceAndOnlyWhenChanged) {
  Detail* popup = Open(Card(102));
  ASSERT_NE(popup, nullptr);
  // Two clicks bring the lock back to the state the popup opened with. Changes are compared with
  // that baseline at the end and not sent per click, so closing sends nothing.
  popup->OnLockClicked();
  popup->OnLockClicked();
  popup->Close();
  ASSERT_TRUE(WaitClosed());
  EXPECT_TRUE(attributes.empty()) << "toggled back to the baseline";
  h.Frames(3);

  popup = Open(Card(102));
  ASSERT_NE(popup, nullptr);
  // A favourite click writes to the player's card model straight away, but the packet waits until
  // the popup lets go of the card. The two checks that follow pin down both halves.
  popup->OnFavoriteClicked();
  EXPECT_TRUE(PlayerCardData::Instance().GetCard(102)->HasAttribute(eCARD_ATTRIBUTE_FLAG::Favorite))
      << "the model changes at once";
  EXPECT_TRUE(attributes.empty());
  // Released without Close (a page change closes every popup).
  PopupManager::Instance()->CloseAll(true);
  h.Frames(3);
  ASSERT_EQ(attributes.size(), 1u);
  EXPECT_EQ(attributes[0].card_idn, 102);
  // Compared as a whole value and not by testing one flag, so the packet may carry no other
  // attribute along with Favorite.
  EXPECT_EQ(attributes[0].update_attribute, eCARD_ATTRIBUTE_FLAG::Favorite);
}

TEST_F(CardDetailTest, AChainGoesToTheSkillsCardAndBackFocusingTheSkill) {
  Detail::Options options = Card(101);
  // The handler is there so that the next arrow could be shown. When it is hidden after the chain
  // turn, the chain is the reason and not a missing handler.
  options.next = [](int32_t) { return 102; };
  Detail* popup = Open(options);
  ASSERT_NE(popup, nullptr);
  // Turns to card 105 and remembers both the card it came from, 101, and the skill 77. Going back
  // returns to 101, resets the chain card to 0 and brings the next arrow back.
  popup->ChainCardTurn(105, 77);
  ASSERT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "chain turn"));
  EXPECT_EQ(popup->CurrentCardIDN(), 105);
  EXPECT_EQ(popup->ChainCardIDN(), 101);
  EXPECT_FALSE(popup->ArrowsShown(true)) << "no turning while chained";
  popup->OnBackToChainCard();
  ASSERT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "chain back"));
  EXPECT_EQ(popup->CurrentCardIDN(), 101);
  EXPECT_EQ(popup->ChainCardIDN(), 0);
  EXPECT_TRUE(popup->ArrowsShown(true));
  // Reading the focus skill also clears it, so the order of these two checks matters: the first
  // gets 77 and the second gets 0. Another reader in between would take the value away.
  EXPECT_EQ(popup->GetFocusSkillIDN(), 77);
  EXPECT_EQ(popup->GetFocusSkillIDN(), 0) << "reading resets it";
}

TEST_F(CardDetailTest, DisassemblyRefusesLockedAndDeckCards) {
  struct Case {
    int32_t card;
    bool locked;
    const char* toast;
  };
  // Each row meets a single obstacle. Card 102 stands in no deck, so the lock set by the test is
  // what stops it, while 101 is left unlocked and stopped by its place in deck 1.
  const Case cases[] = {
      {102, true, "POPUP_CardDetail_CardLockWarning"},
      {101, false, "POPUP_CardDetail_ErrCardExtraction"},  // in deck 1
  };
  for (const Case& c : cases) {
    Detail* popup = Open(Card(c.card));
    ASSERT_NE(popup, nullptr);
    if (c.locked) popup->OnLockClicked();
    popup->OnDisassembleClicked();
    EXPECT_EQ(Toast(), GlobalData::GetLocalizeText(c.toast));
    // The refusal leaves the popup open, so it is closed by hand before the next row opens another
    // one.
    popup->Close();
    ASSERT_TRUE(WaitClosed());
    h.Frames(3);
  }
  // The same card and deck number are asked under two modes. Card 106 is found in the raid deck
  // but not in the world dungeon one, so the answer depends on the mode and not on the card alone.
  EXPECT_TRUE(Detail::IsInBattleModeDeck(eBattleMode::Raid, 0, 106));
  EXPECT_FALSE(Detail::IsInBattleModeDeck(eBattleMode::WorldDungeon, 0, 106));
}

}  // namespace

namespace {

TEST_F(CardDetailTest, AChainBackChoosesTheSkillItLeftFrom) {
  const SkillInfo* provoke = SkillInfoManager::Instance().GetInfoByStrKey("Provoke");
  ASSERT_NE(provoke, nullptr);
  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->ActivatedTabs().size(), 3u);  // information, skills, introduction
  UIPopupCardDetailTab& skill_tab = *popup->ActivatedTabs()[1];
  // The skill tab has to be opened first, as its body holds the list and the current choice read
  // below.
  popup->OnClickedTab(skill_tab, false);
  auto* body = dynamic_cast<UIPopupCardDetailSkill*>(skill_tab.m_Body.get());
  ASSERT_NE(body, nullptr);
  ASSERT_FALSE(body->SkillList().empty());
  EXPECT_EQ(body->CurrentSkill(), body->SkillList().front()) << "the first skill without a focus";
  // Provoke is not the skill chosen at first: card 101 starts on ShieldBash, as the description
  // tests assert. Finding Provoke chosen after the way back therefore shows that the focus skill
  // reached the tab. `body` is read again after two turns, so the tab must keep the same body
  // throughout.
  popup->ChainCardTurn(102, provoke->IDN);
  ASSERT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "chain turn"));
  popup->OnBackToChainCard();
  ASSERT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 120, "chain back"));
  EXPECT_EQ(popup->CurrentCardIDN(), 101);
  EXPECT_EQ(body->CurrentSkill(), provoke);
}

}  // namespace

namespace {

TEST_F(CardDetailTest, APopupReleasedMidTurnLeavesInputUnlocked) {
  Detail::Options options = Card(101);
  options.next = [](int32_t) { return 102; };
  Detail* popup = Open(options);
  ASSERT_NE(popup, nullptr);
  popup->OnNextCardClicked();
  EXPECT_TRUE(CardScene::InputLocked());
  // The popup goes while the turn still holds the input lock, so the code that would unlock at the
  // end of the turn may not get to run. Releasing the popup has to lift the lock, or the player
  // could not press anything afterwards.
  PopupManager::Instance()->CloseAll(true);
  h.Frames(3);
  EXPECT_FALSE(CardScene::InputLocked());
}

}  // namespace

namespace {

using card_testing::EffectQueuesInstalled;

TEST_F(CardDetailTest, TheSwitchEffectDrawsJustAboveThePopupPanelsQueue) {
  // Filled with a render queue per effect id by the installed recorder, which is given this map.
  // The map is declared first so that it outlives the recorder.
  std::map<std::string, int> loads;
  EffectQueuesInstalled installed(loads);
  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  const UIPanel* panel = popup->gameObject().GetComponent<UIPanel>();
  ASSERT_NE(panel, nullptr);
  // Checked before the lookup below, because operator[] on a map would quietly insert a 0 for an
  // effect that was not loaded.
  ASSERT_EQ(loads.count(Detail::CARD_SWITCH_EFFECT_ID), 1u);
  EXPECT_EQ(loads[Detail::CARD_SWITCH_EFFECT_ID], panel->BeginRenderQueue() + 5);
}

using card_testing::EffectPlaces;

TEST_F(CardDetailTest, TheActionButtonsReadTheirCaptions) {
  // Loaded before the popup opens, so that the labels are filled from this table. The expected
  // captions are literal words, unlike in the other tests, which compare against GetLocalizeText.
  LoadEnglishStringTable();  // as the player reads them
  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  const std::pair<const char*, const char*> captions[] = {
      {"**/POPUP_CardDetail/**/Btn_Disassemble/Text", "Disassemble"},
      {"**/Information/Btn_LevelUp/Text", "Level up"},
      {"**/Information/Btn_ExpItem/Text", "EXP items"},
      {"**/Information/EnchantOnly/Btn_Enchant/Text", "Enchant"},
      {"**/Information/EnchantPlus/Btn_Enchant/Text", "Enchant"},
      {"**/Information/EnchantPlus/Btn_EnchantPlus/Text", "Enchant+"},
      {"**/Information/Btn_Equip/Text", "Equip"},
      {"**/Information/Btn_Detail/Text", "Details"},
      {"**/Information/Btn_Discussion/Text", "Comments"},
      {"**/GameItemList/Btn_Reset/Text", "Reset"},
      {"**/DisassembleTabs/Tab_Information/Label", "Info"},
      {"**/DisassembleTabs/Tab_Skill/Label", "Skills"},
      {"**/DisassembleTabs/Tab_Introduction/Label", "Story"},
      {"**/POPUP_CardDetail/**/Btn_Chain/Text", "Chains"},
      {"**/GameItemList/Btn_Apply/Text", "Use"},
  };
  // Both Enchant buttons have the same node name, so their paths include the parent, EnchantOnly
  // or EnchantPlus. The trace prints the path that failed, as a bare "Enchant" would not tell the
  // two apart.
  for (const auto& [path, text] : captions) {
    SCOPED_TRACE(path);
    UILabel* label = h.Find<UILabel>(path);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), text);
  }
  // An unselected tab's button look is nearly clear; its name still reads.
  EXPECT_GT(h.Find<UILabel>("**/DisassembleTabs/Tab_Skill/Label")
                ->CalculateFinalAlpha(engine::Time::frameCount() + 1),
            0.5f);
  // The string table is a singleton, so it is dropped here and the English captions do not reach
  // the tests that follow.
  KVL::ClientStringData::ClearInstance();
}

TEST_F(CardDetailTest, TheCardShinesOnItsOwnPlaceWhenItOpensAndAfterATurn) {
  std::vector<std::string> played;
  // The recorder has to be in place before the popup opens, because the first shine plays during
  // the opening.
  SoundPort::Install(std::make_unique<EffectPlaces>(played));
  Detail::Options options = Card(101);
  options.next = [](int32_t) { return 102; };
  Detail* popup = Open(std::move(options));
  ASSERT_NE(popup, nullptr);
  const std::string shine = "UI_CardSwitch/Act as Act x1 on Card";
  EXPECT_EQ(played, std::vector<std::string>{shine});
  // Taps the button through its path and does not call the click method, so the arrow must be
  // shown and reachable for the turn to start.
  h.Tap("**/POPUP_CardDetail/**/Btn_Next");
  EXPECT_TRUE(h.RunUntil([] { return !CardScene::InputLocked(); }, 240, "the turn"));
  // The recorder writes into the local `played`, so it is taken out before that vector goes. The
  // wait above uses EXPECT, which lets a timeout still reach this line.
  SoundPort::Reset();
  EXPECT_EQ(played, (std::vector<std::string>{shine, shine}));
}

}  // namespace

namespace {

// The skill tab's cells and the auto-skill rows show their skills' icons, each row or cell with its
// own icon from the widget pool, given back when the popup goes.
TEST_F(CardDetailTest, SkillCellsShowTheirSkillsIconsAndTheCellKeepsTheTap) {
  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  UIPopupCardDetailTab& skill_tab = *popup->ActivatedTabs()[1];
  popup->OnClickedTab(skill_tab, false);
  auto* body = dynamic_cast<UIPopupCardDetailSkill*>(skill_tab.m_Body.get());
  ASSERT_NE(body, nullptr);
  const std::vector<const SkillInfo*>& skills = body->SkillList();
  ASSERT_EQ(skills.size(), 3u);  // two active skills, then the passive one
  // The tab has four cells and card 101 has three skills, so the loop runs over the skills and
  // leaves the last cell alone.
  ASSERT_EQ(body->m_SkillCells.size(), 4u);
  // The refs do not keep the icons alive. They turn false once their object is gone, which is how
  // the end of the test can tell that the icons went with the popup.
  std::vector<engine::Ref<UI_Skill>> icons;
  for (size_t i = 0; i < skills.size(); ++i) {
    SCOPED_TRACE(i);
    UI_Skill* icon = body->m_SkillCells[i]->SkillIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Skill(), skills[i]);
    EXPECT_EQ(icon->m_Icon->IconName(), "icon_skill_" + skills[i]->IconID);
    EXPECT_EQ(icon->Level(), 1);
    // The icon's widgets are raised by 20 and its labels forced to depth 50, which draws it over
    // the cell. Its own clicking is off, or it would take the tap meant for the cell beneath.
    EXPECT_EQ(icon->AddedWidgetDepth(), 20);
    EXPECT_EQ(icon->ForcedLabelDepth(), 50);
    EXPECT_FALSE(icon->IsClickEnabled());
    icons.emplace_back(icon);
  }
  EXPECT_NE(icons[0].get(), icons[1].get()) << "one icon per cell";
  // The icon lies over the cell but lets the tap through to it.
  h.Tap(UIPath::PathOf(&body->m_SkillCells[1]->gameObject()));
  EXPECT_EQ(body->CurrentSkill(), skills[1]);
  ASSERT_NE(body->m_SkillCoolTime, nullptr);
  EXPECT_EQ(body->m_SkillCoolTime->text(), Tooltip_Skill::GetCoolTimeDescription(skills[1]))
      << "the chosen skill's timing";
  popup->Close();
  ASSERT_TRUE(WaitClosed());
  h.Frames(2);
  for (const auto& icon : icons) EXPECT_FALSE(icon) << "given back to the pool and gone";
}

TEST_F(CardDetailTest, AutoSkillRowsShowTheirSkillsIconsWithTheSkillTooltipOnAHold) {
  TooltipManager::Instance()->Init();  // as the game's start does
  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  popup->UpdateLeftShowType(Detail::eLEFT_SHOW_TYPE::AutoSkill);
  h.Seconds(0.5f);
  // Kept as a reference to the popup's own list, which later serves as the expected order of the
  // rows.
  const std::vector<const SkillInfo*>& candidates = popup->m_AutoSkill->Candidates();
  ASSERT_EQ(candidates.size(), 3u);  // the two active skills and the normal attack
  std::vector<UIPopupCardDetailAutoSkillContent*> rows;
  popup->gameObject().GetComponentsInChildren(rows);
  std::vector<const SkillInfo*> shown;
  UI_Skill* first = nullptr;
  for (UIPopupCardDetailAutoSkillContent* row : rows) {
    UI_Skill* icon = row->SkillIcon();
    // Rows without a skill or an icon are passed over, so `shown` lists just the rows that display
    // something. Comparing it with the candidates then checks number and order together.
    if (row->Skill() == nullptr || icon == nullptr) continue;
    EXPECT_EQ(icon->Skill(), row->Skill());
    EXPECT_EQ(icon->m_Icon->IconName(), "icon_skill_" + row->Skill()->IconID);
    EXPECT_EQ(icon->AddedWidgetDepth(), 20);
    // The forced label depth is -1 here where the skill tab's cells use 50, and the tooltip is
    // enabled, since a row's icon answers to a hold.
    EXPECT_EQ(icon->ForcedLabelDepth(), -1);
    EXPECT_TRUE(icon->TooltipEnable);
    if (row->Skill() == candidates.front()) first = icon;
    shown.push_back(row->Skill());
  }
  EXPECT_EQ(shown, candidates);
  ASSERT_NE(first, nullptr);
  // Holds the icon of the first candidate. The tooltip then carries three texts, the first being
  // that skill's name put into the TOOLTIP_SkillName text.
  h.Hold(UIPath::PathOf(&first->gameObject()), 0.5f);
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "a hold on the row's icon shows the skill's tooltip";
  ASSERT_EQ(tooltip->mTexts.size(), 3u);
  EXPECT_EQ(tooltip->mTexts[0],
            GlobalData::GetLocalizeText("TOOLTIP_SkillName",
                                        GlobalData::GetLocalizeText(candidates.front()->NameKey)));
}

}  // namespace

namespace {

// A status row's function name is a link: a tap on it opens the function's tooltip at the tap.
TEST_F(CardDetailTest, ATapOnAStatusFunctionNameOpensItsTooltip) {
  TooltipManager::Instance()->Init();  // as the game's start does
  const auto& functions = PlayerCardData::StatusFunctionMinMaxList();
  ASSERT_FALSE(functions.empty());
  // The name is taken from the first entry of the status list, as the first row shows that entry.
  // The description is added under the key built from it, so the tooltip's words are known in
  // advance.
  const std::string function(functions.front().function);
  card_testing::AddTexts({{"TBL_Skill_TagDesc_" + function, "What this function does"}});
  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  popup->UpdateLeftShowType(Detail::eLEFT_SHOW_TYPE::Detail);
  h.Seconds(0.5f);
  ASSERT_FALSE(popup->m_CardDetail->OptionRows().empty());
  UILabel& name = *popup->m_CardDetail->OptionRows().front()->m_Name;
  // rfind with position 0 matches only at the very start, so the label has to begin with the link
  // and not merely contain it.
  ASSERT_EQ(name.text().rfind("[url=skilltag@" + function + "]", 0), 0u) << name.text();
  ASSERT_TRUE(card_testing::TapLink(h, name)) << "the name shows its link";
  Tooltip& layer = *TooltipManager::Instance()->FirstLayer();
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(layer.CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "the link's tooltip";
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"What this function does"});
}

}  // namespace

namespace {

// A link in the chosen skill's description: a tap on it opens the link's tooltip.
// A description longer than its place grows downwards in a clipped view that a drag scrolls;
// choosing another skill shows its description from the top again.
TEST_F(CardDetailTest, ALongSkillDescriptionScrollsAndAnotherSkillStartsFromTheTop) {
  const SkillInfo* bash = SkillInfoManager::Instance().GetInfoByStrKey("ShieldBash");
  ASSERT_NE(bash, nullptr);
  std::string long_text;
  // Twelve lines are enough to make the label higher than 180, the height checked below. The
  // colour text is set to "{0}", which passes the description through without colour tags around
  // it.
  for (int i = 0; i < 12; ++i) long_text += "The shield strikes the front enemy once more.\n";
  card_testing::AddTexts({{bash->DescriptionKey, long_text}, {"COLORCODE_SkillDescColor", "{0}"}});
  // Called after the texts are replaced and before the popup opens, so that the popup builds its
  // description from the new text and not from one prepared earlier.
  bash->ResetDescription();
  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  UIPopupCardDetailTab& skill_tab = *popup->ActivatedTabs()[1];
  popup->OnClickedTab(skill_tab, false);
  auto* body = dynamic_cast<UIPopupCardDetailSkill*>(skill_tab.m_Body.get());
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->CurrentSkill(), bash);
  ASSERT_NE(body->m_DescriptionScollview, nullptr) << "the template gives the description a view";
  h.Frames(2);
  EXPECT_GT(body->m_SkillDescription->height(), 180) << "the label grows to its text";
  const UIPanel& clip = *body->m_DescriptionScollview->GetComponent<UIPanel>();
  EXPECT_EQ(clip.clipping(), UIPanel::Clipping::SoftClip);
  // Taken before the drag, as the same value serves twice: the view must move more than 10 beyond
  // it, and must be back at it after another skill is chosen.
  const engine::Vector3 top = body->m_DescriptionScollview->transform().localPosition();
  // The drag goes to the DragArea child of the view and not to the label. A positive y moves the
  // finger upwards, and the content follows to show its lower lines.
  h.Drag(UIPath::PathOf(&body->m_DescriptionScollview->gameObject()) + "/DragArea", {0, 120});
  h.Frames(30);
  EXPECT_GT(body->m_DescriptionScollview->transform().localPosition().y, top.y + 10.0f)
      << "a drag upwards scrolls the text";
  h.Tap(UIPath::PathOf(&body->m_SkillCells[1]->gameObject()));
  h.Frames(2);
  EXPECT_FLOAT_EQ(body->m_DescriptionScollview->transform().localPosition().y, top.y)
      << "another skill starts from the top";
}

TEST_F(CardDetailTest, ATapOnALinkInTheSkillDescriptionOpensItsTooltip) {
  TooltipManager::Instance()->Init();  // as the game's start does
  const SkillInfo* bash = SkillInfoManager::Instance().GetInfoByStrKey("ShieldBash");
  ASSERT_NE(bash, nullptr);
  ASSERT_FALSE(bash->DescriptionKey.empty());
  // The link names the tag Stun, and the tooltip finds its text under TBL_Skill_TagDesc_ followed
  // by that tag. Both texts are added here, so the test does not lean on the game's own wording.
  card_testing::AddTexts({{bash->DescriptionKey, "[url=skilltag@Stun]Stuns the struck enemy[/url]"},
                          {"TBL_Skill_TagDesc_Stun", "Cannot act"},
                          {"COLORCODE_SkillDescColor", "{0}"}});
  bash->ResetDescription();
  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  UIPopupCardDetailTab& skill_tab = *popup->ActivatedTabs()[1];
  popup->OnClickedTab(skill_tab, false);
  auto* body = dynamic_cast<UIPopupCardDetailSkill*>(skill_tab.m_Body.get());
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->CurrentSkill(), bash);
  // Taps at the link within the label, so the result shows that the label keeps its link after the
  // description has gone through the colour text.
  ASSERT_TRUE(card_testing::TapLink(h, *body->m_SkillDescription))
      << "the description shows its link";
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "the link's tooltip";
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"Cannot act"});
}

}  // namespace

namespace {

// The status rows count what the card wears in each socket: its first entry there (a second
// entry in the same socket adds nothing), whatever socket the table gives the equipment.
TEST_F(CardDetailTest, TheStatusRowsCountTheFirstEquipmentOfEachSocket) {
  CardScene::LoadTable(EquipmentInfoManager::Instance(), "TBL_Equipment.xml");
  struct Case {
    const char* name;
    std::vector<eEQUIP_SOCKET_TYPE> sockets;  // of Warden blades (attack +40 each)
    const char* added;
  };
  // Worked through: one blade in Weapon gives 40. A second in Weapon is passed over and it stays
  // 40. One in Weapon and one in Armor are each the first of their socket, so 40 + 40 = 80,
  // although both are the same weapon.
  const Case cases[] = {
      {"one blade", {eEQUIP_SOCKET_TYPE::Weapon}, "(+40)"},
      {"a second blade in the same socket",
       {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Weapon},
       "(+40)"},
      {"a blade worn in another socket",
       {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor},
       "(+80)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy and writes it back with UpdateCard before the popup opens. The attack is
    // fixed at 200 so that each row starts from the same base.
    CS_CardData card = *PlayerCardData::Instance().GetCard(101);
    card.attack_power = 200;
    // emplace starts a fresh, empty list, which throws away equipment that came with the copy,
    // such as the blades of the previous row.
    card.equipment_list.emplace();
    for (eEQUIP_SOCKET_TYPE socket : c.sockets) {
      CS_EquipmentExpandData blade;
      blade.equipment_idn = 1002;
      blade.socket_type = socket;
      card.equipment_list->push_back(blade);
    }
    PlayerCardData::Instance().UpdateCard(card);
    Detail* popup = Open(Card(101));
    ASSERT_NE(popup, nullptr);
    popup->UpdateLeftShowType(Detail::eLEFT_SHOW_TYPE::Detail);
    h.Seconds(0.5f);
    // Index 1 of the base status rows is the attack. Its added part is a label of its own, so the
    // expected text holds only what the equipment gives.
    const UIPopupCardDetailDetailStatus& attack = *popup->m_CardDetail->m_BaseStatus[1];
    EXPECT_EQ(attack.m_Added->text(), c.added);
    popup->Close();
    // Waits for the manager to have no current popup, so the next row's card is updated and opened
    // without the old popup on top.
    ASSERT_TRUE(h.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));
  }
  EquipmentInfoManager::ClearInstance();
}

// Every status row can be reached: the rows stand in a scroll view that a drag moves, named in the
// status list's order, and each opening of the panel starts at the top again.
TEST_F(CardDetailTest, TheStatusRowsScrollIntoViewAndStartAtTheTopOnEachOpening) {
  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  popup->UpdateLeftShowType(Detail::eLEFT_SHOW_TYPE::Detail);
  h.Seconds(0.5f);
  UIPopupCardDetailDetail& detail = *popup->m_CardDetail;
  const auto& functions = PlayerCardData::StatusFunctionMinMaxList();
  const auto& rows = detail.OptionRows();
  ASSERT_EQ(rows.size(), functions.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    char name[16];
    // The index is padded to three digits, as in "007.Option", so that sorting by name gives the
    // list's order; without the zeros "10" would come before "9".
    std::snprintf(name, sizeof name, "%03d.Option", static_cast<int>(i));
    EXPECT_EQ(rows[i]->gameObject().name(), name);
    EXPECT_NE(rows[i]->m_Name->text().find("skilltag@" + std::string(functions[i].function) + "]"),
              std::string::npos);
  }
  ASSERT_TRUE(detail.m_ScrollCollider && detail.m_OptionStatusGrid);
  // The collider is what a drag hits, so it has to be as high as all the rows together. Were it
  // only as high as the panel, the rows further down would scroll in without anything to grab.
  EXPECT_FLOAT_EQ(detail.m_ScrollCollider->size().y,
                  detail.m_OptionStatusGrid->cellHeight * static_cast<float>(rows.size()));

  UIPanel& clip = *detail.m_ScrollView->panel();
  // A row counts as visible when the position of its value label lies within the clipping panel.
  const auto visible = [&](const engine::Ref<UIPopupCardDetailDetailStatus>& row) {
    return clip.IsVisible(row->m_Value->transform().position());
  };
  ASSERT_TRUE(visible(rows.front()));
  ASSERT_FALSE(visible(rows.back())) << "more rows than the panel holds";
  // Moves 200 at a time until the last row shows. The limit of 12 steps ends the loop if the list
  // does not move, and the check after it then fails.
  for (int i = 0; i < 12 && !visible(rows.back()); ++i) {
    detail.m_ScrollView->MoveRelative({0.0f, 200.0f, 0.0f});
    h.Frames(2);
  }
  EXPECT_TRUE(visible(rows.back())) << "the list scrolls down to the last row";
  EXPECT_FALSE(visible(rows.front()));

  // Leaves the panel for the card view and comes back, with the popup itself staying open. The
  // scroll position must not survive this switch.
  popup->UpdateLeftShowType(Detail::eLEFT_SHOW_TYPE::Card);
  popup->UpdateLeftShowType(Detail::eLEFT_SHOW_TYPE::Detail);
  h.Seconds(0.5f);
  EXPECT_TRUE(visible(rows.front())) << "reopened at the top";
  EXPECT_FALSE(visible(rows.back()));
}

// The EXP panel: a tap on a row's plus counts a potion, apply sends the whole choice in one
// request, and a choice past the level cap asks first.
TEST_F(CardDetailTest, ThePotionPanelSendsTheTappedPotionsAndAsksBeforePassingTheCap) {
  GameItemInfoManager::Instance().ImmediateLoad(R"(<DataList version="1" data_id="TBL_GameItem">
  <Row IDN="501" ID="SmallPotion" ItemType="Normal" OptionFunction="EXP_Card" OptionValue="10" OptionValueAdd="1" EnableStack="true"/>
  <Row IDN="502" ID="LargePotion" ItemType="Normal" OptionFunction="EXP_Card" OptionValue="400" EnableStack="true"/>
</DataList>)");
  CardLevelExpInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_CardLevelExp">
  <Row Level="1" G1_Exp="100" G2_Exp="100" G3_Exp="100"/>
  <Row Level="2" G1_Exp="300" G2_Exp="300" G3_Exp="300"/>
  <Row Level="3" G1_Exp="600" G2_Exp="600" G3_Exp="600"/>
  <Row Level="4" G1_Exp="1000" G2_Exp="1000" G3_Exp="1000"/>
</DataList>)");
  // The cap is part of the account, so it is lowered first and the account logged in again. The
  // items and the card's EXP are set after the login, so that they are what the popup finds.
  account.cardLevelMax = 3;
  CardScene::Login(account);
  PlayerGameItemData::Instance().UpdateItem(501, 5);
  PlayerGameItemData::Instance().UpdateItem(502, 2);
  CS_CardData card = *PlayerCardData::Instance().GetCard(101);
  card.exp = 250;  // level 2; the cap of level 3 is 600
  PlayerCardData::Instance().UpdateCard(card);
  std::optional<C2G_CardExpGameItemUse> sent;
  std::function<void(const void*)> answer;
  // Put on top of the fixture's capture, which still receives the request. Besides the packet it
  // keeps the answer function, so the test can decide when the server replies.
  PlayerNetwork::Capture = [&,
                            inner = PlayerNetwork::Capture](const PlayerNetwork::Request& request) {
    if (request.type == typeid(C2G_CardExpGameItemUse)) {
      sent = *static_cast<const C2G_CardExpGameItemUse*>(request.packet);
      answer = request.answer;
    }
    return inner(request);
  };

  Detail* popup = Open(Card(101));
  ASSERT_NE(popup, nullptr);
  popup->UpdateLeftShowType(Detail::eLEFT_SHOW_TYPE::CardEXP);
  h.Seconds(0.5f);
  UIPopupCardDetailGameItemList& list = *popup->m_GameItemList;
  // Searches the panel anew on each call and does not keep pointers, because the rows may be
  // rebuilt after potions are used. Gives nullptr when no row has the item.
  const auto row = [&](int32_t idn) -> UIPopupCardDetailGameItemListContent* {
    std::vector<UIPopupCardDetailGameItemListContent*> rows;
    list.gameObject().GetComponentsInChildren(rows, false);
    for (auto* r : rows) {
      if (r->GameItemIDN() == idn) return r;
    }
    return nullptr;
  };
  ASSERT_NE(row(501), nullptr);
  ASSERT_NE(row(502), nullptr);
  EXPECT_EQ(row(501)->HaveCount(), 5);
  row(501)->OnPlusClick();
  row(501)->OnPlusClick();
  // Two small potions come to 21 and not 20, so OptionValueAdd takes part beside the OptionValue
  // of 10. The tap only counts; the choice is held by the panel and nothing has been sent yet.
  EXPECT_EQ(list.Choice().AddedExp(), 21);
  EXPECT_EQ(row(501)->m_AppliedCount->text(), "2");
  // 250 + 21 = 271 stays under the cap of 600, so the request leaves without a question. The two
  // taps arrive as one entry with a count of 2.
  list.CheckApplyItem();
  ASSERT_TRUE(sent.has_value()) << "no question below the cap";
  EXPECT_EQ(sent->selected_card_idn, 101);
  ASSERT_EQ(sent->used_item_list.size(), 1u);
  EXPECT_EQ(sent->used_item_list[0].item_idn, 501);
  EXPECT_EQ(sent->used_item_list[0].used_count, 2);
  // As the answer's handler leaves the models.
  card.exp += 21;
  // The card and the stock (5 - 2 = 3) are updated before the answer is delivered, because the
  // panel reads both again when it hears the answer.
  PlayerCardData::Instance().UpdateCard(card);
  PlayerGameItemData::Instance().UpdateItem(501, 3);
  G2C_CardExpGameItemUseAck ack;
  answer(&ack);
  h.Frames(2);
  EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CardDetail_CardEXPUp", 21));
  EXPECT_TRUE(list.Choice().Empty());
  EXPECT_EQ(row(501)->HaveCount(), 3) << "the potions left";

  // 271 + 400 passes 600 by 71: the apply asks, and only a yes sends.
  sent.reset();
  row(502)->OnPlusClick();
  list.CheckApplyItem();
  EXPECT_FALSE(sent.has_value());
  ASSERT_TRUE(h.RunUntil(
      [] {
        return dynamic_cast<POPUP_Message*>(PopupManager::Instance()->CurrentPopup()) != nullptr;
      },
      60));
  EXPECT_EQ(s.shell.MessageText(),
            GlobalData::GetLocalizeText("POPUP_CardDetail_CheckOverEXP", 71));
  // Answers the question with yes, and only then does the request for the large potion appear.
  s.shell.Answer(2, 1);
  ASSERT_TRUE(sent.has_value());
  ASSERT_EQ(sent->used_item_list.size(), 1u);
  EXPECT_EQ(sent->used_item_list[0].item_idn, 502);
  // Both tables were loaded for this test alone, so their singletons are cleared for the tests
  // that follow.
  GameItemInfoManager::ClearInstance();
  CardLevelExpInfoManager::ClearInstance();
}

}  // namespace
