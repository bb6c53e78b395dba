// The widgets the result panels share: the marquee bar, a side's deck with its dead cards in
// greyscale, the raid player slot's chat bubble and the card exp cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ShellChatPort.h"
#include "battle/engine/Card.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "screens/results/ResultsScene_test.h"
#include "screens/results/UIBattleResultUserDeck.h"
#include "screens/results/UIMarqueeLabel.h"
#include "screens/results/UIPWDR_CardResultGroup.h"
#include "screens/results/UI_BattleDefeat_PlayerSlot.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

// Fixture for widgets built from small templates of their own instead of whole panels. It logs no
// account in; the card cell tests do that themselves, because the cells need the card level cap.
class ResultWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s_.Start()); }

  // A marquee in a panel 200 wide with a softness of 10.
  UIMarqueeLabel& Marquee(UIMarqueeLabel::eDir dir, float hideTime) {
    // Registers the template, then instantiates it. The lambda copies dir and hideTime, so it does
    // not matter when the registry runs the builder.
    engine::TemplateRegistry::Register("Test/Marquee", [dir, hideTime](engine::TemplateBuilder& b) {
      engine::TemplateNode root = b.Root("Marquee").Layer(kUILayer);
      UIPanel& panel = root.Add<UIPanel>();
      panel.set_clipping(UIPanel::Clipping::SoftClip);
      // The region is centred on 0 and runs from -100 to 100. The tests expect the text to start
      // at -95 or 95, so a softness of 10 takes 5 off each side and leaves 190 usable.
      panel.set_baseClipRegion({0, 0, 200, 40});
      panel.set_clipSoftness({10, 0});
      UIMarqueeLabel& marquee = root.Add<UIMarqueeLabel>();
      marquee.m_Panel = &panel;
      UILabel& label = Widget<UILabel>(Child(root, "Label"), 100, 30, 2);
      // The label has to grow with its text: TextOfWidth waits for the printed width to pass its
      // target and would not end on a label held at 100.
      label.set_overflowMethod(UILabel::Overflow::ResizeFreely);
      marquee.m_Label = &label;
      marquee.m_Dir = dir;
      marquee.m_HideTime = hideTime;
    });
    engine::GameObject& copy =
        engine::Instantiate(*engine::TemplateRegistry::Get("Test/Marquee"), nullptr);
    copy.SetActive(true);
    return *copy.GetComponent<UIMarqueeLabel>();
  }

  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
};

// Adds one "x" at a time until the printed width reaches the target, so the result is less than
// one letter too wide whatever the font. The label keeps the last text tried, which the following
// Setup replaces.
std::string TextOfWidth(UILabel& label, float width) {
  std::string text;
  label.set_text("");
  while (label.printedSize().x < width) {
    text += "x";
    label.set_text(text);
  }
  return text;
}

// Follows one marquee through a whole cycle: rest, scroll, stay at the end, fade out and start
// over.
TEST_F(ResultWidgetsTest, AMarqueeScrollsOnlyATextWiderThanItsUsableWidth) {
  UIMarqueeLabel& marquee = Marquee(UIMarqueeLabel::eDir::Left, 1.0f);
  h_.Frames(1);
  // 260 is well over the 190 usable, so this text has to scroll, while "short" fits and stays
  // still even though its Setup asks for an immediate start.
  const std::string wide = TextOfWidth(*marquee.m_Label, 260);
  marquee.Setup("short", true);
  EXPECT_FALSE(marquee.MarqueeEnabled());
  EXPECT_EQ(marquee.State(), UIMarqueeLabel::eState::None);
  // With false the text is placed but does not move until Begin is called; the right-hand test
  // passes true and is in the Begin state straight away.
  marquee.Setup(wide, false);
  ASSERT_TRUE(marquee.MarqueeEnabled());
  EXPECT_EQ(marquee.State(), UIMarqueeLabel::eState::None) << "waits for Begin";
  EXPECT_FLOAT_EQ(marquee.m_Label->transform().localPosition().x, -95.0f)
      << "left edge of the usable width";
  marquee.Begin();
  // The rest lasts 2 s: at 1.5 s the marquee is still in Begin, and the further second takes it to
  // 2.5 s, into the scroll.
  h_.Seconds(1.5f);
  EXPECT_EQ(marquee.State(), UIMarqueeLabel::eState::Begin) << "two seconds of rest";
  h_.Seconds(1.0f);
  EXPECT_EQ(marquee.State(), UIMarqueeLabel::eState::Marquee);
  const float before = marquee.m_Label->transform().localPosition().x;
  h_.Seconds(0.5f);
  // The label moves left, so its x falls and the difference is positive: 30 units a second for 0.5
  // s gives 15, with 1 unit allowed for whole frames.
  const float slow = before - marquee.m_Label->transform().localPosition().x;
  EXPECT_NEAR(slow, 15.0f, 1.0f) << "30 units a second";
  marquee.OnPress(true);
  EXPECT_FLOAT_EQ(marquee.SpeedUp(), 1.0f) << "no collider: a press does nothing";
  ASSERT_TRUE(
      h_.RunUntil([&] { return marquee.State() == UIMarqueeLabel::eState::Stay; }, 600, "the end"));
  ASSERT_TRUE(h_.RunUntil([&] { return marquee.State() == UIMarqueeLabel::eState::Hide; }, 600,
                          "the fade"));
  ASSERT_TRUE(h_.RunUntil([&] { return marquee.State() == UIMarqueeLabel::eState::Begin; }, 600,
                          "the restart"));
  // The restart has to undo both effects of the cycle: the shift to the left and the fade-out.
  EXPECT_FLOAT_EQ(marquee.m_Label->transform().localPosition().x, -95.0f);
  EXPECT_FLOAT_EQ(marquee.m_Label->alpha(), 1.0f);
}

TEST_F(ResultWidgetsTest, ARightMarqueeStartsAtTheRightEdgeAndNoHideTimeRestartsAtOnce) {
  UIMarqueeLabel& marquee = Marquee(UIMarqueeLabel::eDir::Right, 0.0f);
  h_.Frames(1);
  marquee.Setup(TextOfWidth(*marquee.m_Label, 260), true);
  EXPECT_FLOAT_EQ(marquee.m_Label->transform().localPosition().x, 95.0f);
  EXPECT_EQ(marquee.State(), UIMarqueeLabel::eState::Begin);
  ASSERT_TRUE(
      h_.RunUntil([&] { return marquee.State() == UIMarqueeLabel::eState::Hide; }, 900, "the end"));
  // With a hide time of 0 the Hide state lasts a single frame before the cycle begins again.
  h_.Frames(1);
  EXPECT_EQ(marquee.State(), UIMarqueeLabel::eState::Begin);
}

// A deck of cards at their HP; a card at 0 HP is dead.
struct Deck {
  // Owns the cards, while view lists them as plain pointers in the form that Setup takes. The
  // cards live on the heap, so the pointers stay good when the vector grows; the Deck itself must
  // outlive the widget's use of them.
  std::vector<std::unique_ptr<Card>> cards;
  std::vector<const Card*> view;
  void Add(int idn, int hp, int max) {
    CS_CardBaseData data;
    data.card_idn = idn;
    data.max_hp = max;
    auto card = std::make_unique<Card>(data, eBATTLE_CARD_TYPE::Self);
    card->SetHPMax(max);
    card->SetHP(hp, true);
    // The pointer is taken before the move below, which leaves card empty.
    view.push_back(card.get());
    cards.push_back(std::move(card));
  }
};

// Builds a deck widget with a single card entry as its template; Setup makes one cell from it per
// card.
UIBattleResultUserDeck& MakeDeck() {
  engine::TemplateRegistry::Register("Test/Deck", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("Deck").Layer(kUILayer);
    root.Add<UIPanel>();
    UIBattleResultUserDeck& deck = root.Add<UIBattleResultUserDeck>();
    deck.m_UserName = &Widget<UILabel>(Child(root, "Name"), 200, 30, 2);
    engine::TemplateNode grid = Child(root, "Grid");
    deck.m_DeckGrid = &grid.Add<UIGrid>();
    engine::TemplateNode entry = Child(grid, "Card");
    UIBattleResultUserCard& card = entry.Add<UIBattleResultUserCard>();
    card.m_Parent = &Child(entry, "Parent").object();
    card.m_HPText = &Widget<UILabel>(Child(entry, "HP"), 100, 30, 3);
    deck.m_Template = &card;
  });
  engine::GameObject& copy =
      engine::Instantiate(*engine::TemplateRegistry::Get("Test/Deck"), nullptr);
  copy.SetActive(true);
  return *copy.GetComponent<UIBattleResultUserDeck>();
}

// Runs an empty deck, a living one and one with a dead card through Setup and UnInit, with a new
// widget for each case.
TEST_F(ResultWidgetsTest, ADeckShowsEachCardsHPAndGreysOnlyTheDead) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> hp;  // hp of 1000
    std::vector<std::string> texts;
    bool greyscale;
  };
  // Percentages are rounded to the nearest whole number: 376 of 1000 is 37.6 and reads "38 %". One
  // card at 0 HP is enough for the greyscale effect to exist.
  const Case cases[] = {
      {"none", {}, {}, false},
      {"all alive", {{376, 1000}, {1000, 1000}}, {"38 %", "100 %"}, false},
      {"one dead", {{0, 1000}, {500, 1000}}, {"0 %", "50 %"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIBattleResultUserDeck& deck = MakeDeck();
    Deck cards;
    for (size_t i = 0; i < c.hp.size(); ++i)
      cards.Add(101 + static_cast<int>(i), c.hp[i].first, c.hp[i].second);
    deck.Setup("Rowan", cards.view);
    EXPECT_EQ(deck.m_UserName->text(), "Rowan");
    // The template entry is hidden even for the empty deck, so it does not show as an extra card.
    EXPECT_FALSE(deck.m_Template->gameObject().activeSelf());
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(deck.CardList().size(), c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i)
      EXPECT_EQ(deck.CardList()[i]->m_HPText->text(), c.texts[i]);
    EXPECT_EQ(deck.GrayScaleFX() != nullptr, c.greyscale);
    deck.UnInit();
    EXPECT_TRUE(deck.CardList().empty());
  }
}

// Stands in for the chat service: it keeps the latest listener so the test can send messages
// itself, and counts a removal only when the handle it gave out, 7, comes back.
class FakeChat : public ShellChatPort {
 public:
  MessageListener listener;
  int removed = 0;
  int AddMessageCallback(MessageListener l) override {
    listener = std::move(l);
    return 7;
  }
  void RemoveMessageCallback(int handle) override {
    if (handle == 7) ++removed;
    listener = nullptr;
  }
};

TEST_F(ResultWidgetsTest, APlayerSlotShowsItsPlayersBattleChatAndRestartsTheHoldPerMessage) {
  auto chat = std::make_unique<FakeChat>();
  // Taken before ownership moves to the port; the test uses it until Reset, which therefore comes
  // last.
  FakeChat* fake = chat.get();
  ShellChatPort::Install(std::move(chat));
  engine::TemplateRegistry::Register("Test/Slot", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("Slot").Layer(kUILayer);
    root.Add<UIPanel>();
    UI_BattleDefeat_PlayerSlot& slot = root.Add<UI_BattleDefeat_PlayerSlot>();
    slot.m_Root = &Widget<UIWidget>(root, 200, 200, 1);
    slot.m_NickName = &Widget<UILabel>(Child(root, "Name"), 200, 30, 2);
    slot.m_LeaderMark = &Widget<UISprite>(Child(root, "Leader"), 30, 30, 2);
    engine::TemplateNode bubble = Child(root, "Bubble");
    slot.m_BubbleBox = &Widget<UIWidget>(bubble, 200, 60, 3);
    slot.m_BubbleText = &Widget<UILabel>(Child(bubble, "Text"), 180, 40, 4);
  });
  engine::GameObject& copy =
      engine::Instantiate(*engine::TemplateRegistry::Get("Test/Slot"), nullptr);
  copy.SetActive(true);
  UI_BattleDefeat_PlayerSlot& slot = *copy.GetComponent<UI_BattleDefeat_PlayerSlot>();
  CS_RaidPlayer player;
  player.user_nickname = "Rowan";
  // A leader who has lost the connection still has to show the leader mark.
  player.user_state = eRAID_USER_STATE::LeaderDisconnected;
  slot.Init(&player);
  EXPECT_FLOAT_EQ(slot.m_LeaderMark->alpha(), 1.0f);
  // Init must have registered a listener, because say() calls it directly.
  ASSERT_TRUE(fake->listener);
  auto say = [&](const char* sender, eCHATTING_MESSAGE_TYPE type, const char* text) {
    CS_Chatting message;
    message.sender = sender;
    message.message_type = type;
    message.message_txt = text;
    fake->listener(message);
  };
  // Each of these two messages fails one condition, the first the sender and the second the type,
  // so neither may open the bubble.
  say("Wren", eCHATTING_MESSAGE_TYPE::Battle, "not mine");
  say("Rowan", eCHATTING_MESSAGE_TYPE::General, "not battle chat");
  EXPECT_FLOAT_EQ(slot.m_BubbleBox->alpha(), 0.0f);
  say("Rowan", eCHATTING_MESSAGE_TYPE::Battle, "first");
  EXPECT_EQ(slot.m_BubbleText->text(), "first");
  // The first message comes at 0 s and the second at 2 s. At 4.5 s the bubble is still full, 2.5 s
  // after the second message, and at 6 s, 4 s after it, the bubble is gone.
  h_.Seconds(2.0f);
  say("Rowan", eCHATTING_MESSAGE_TYPE::Battle, "second");
  h_.Seconds(2.5f);
  EXPECT_EQ(slot.m_BubbleText->text(), "second");
  EXPECT_FLOAT_EQ(slot.m_BubbleBox->alpha(), 1.0f) << "the second message restarted the hold";
  h_.Seconds(1.5f);
  EXPECT_FLOAT_EQ(slot.m_BubbleBox->alpha(), 0.0f);
  slot.UnInit();
  // UnInit has to hand the callback back exactly once, or the chat would go on calling a slot that
  // is no longer in use.
  EXPECT_EQ(fake->removed, 1);
  ShellChatPort::Reset();
}

// Builds a group of three fixed cells. Unlike the deck, the cells are there from the start, and
// Setup hides those it has no card for.
UIPWDR_CardResultGroup& MakeGroup() {
  engine::TemplateRegistry::Register("Test/Group", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("Group").Layer(kUILayer);
    root.Add<UIPanel>();
    UIPWDR_CardResultGroup& group = root.Add<UIPWDR_CardResultGroup>();
    group.m_Grid = &root.Add<UIGrid>();
    for (int i = 0; i < 3; ++i) {
      engine::TemplateNode cell = Child(root, "Cell" + std::to_string(i));
      UIPWDR_CardResult& result = cell.Add<UIPWDR_CardResult>();
      result.m_ExpPercentText = &Widget<UILabel>(Child(cell, "Exp"), 100, 30, 2);
      group.m_CardResults.emplace_back(&result);
    }
  });
  engine::GameObject& copy =
      engine::Instantiate(*engine::TemplateRegistry::Get("Test/Group"), nullptr);
  copy.SetActive(true);
  return *copy.GetComponent<UIPWDR_CardResultGroup>();
}

// A card as it stood before the battle. The level is stored twice, in the card data as 16 bits and
// beside it as an int, and both must agree; amount is the share of the level already earned, so
// 0.8 reads "80 %".
BattleData::PrevBattleCardData Prev(int idn, int level, float amount) {
  BattleData::PrevBattleCardData card;
  card.m_CardData.card_idn = idn;
  card.m_CardData.level = static_cast<std::int16_t>(level);
  card.m_Level = level;
  card.m_ExpAmount = amount;
  return card;
}

TEST_F(ResultWidgetsTest, ACardCellCountsItsExpThroughEachLevelWithOneEffectPerLevel) {
  // The cap of 30 comes from the login's card config, so the login must precede the group's Setup.
  G2C_AccountLoginAck login;
  login.card_config.card_level_max = 30;
  PlayerCardData::Instance().SetupFromLogin(login);
  UIPWDR_CardResultGroup& group = MakeGroup();
  group.Init();
  // The second card's exp is not a number, as a division of zero by zero would give, and the cell
  // has to show "0 %" for it.
  group.Setup(1, {Prev(1203, 10, 0.8f), Prev(1204, 5, std::nanf(""))});
  EXPECT_FALSE(group.Cell(2)->IsActive()) << "two cards in three cells";
  EXPECT_EQ(group.Cell(1)->m_ExpPercentText->text(), "0 %") << "no number shows as none";
  // Takes card 1203 from level 10 at 80 % to level 13 at 25 % within 0.5 s.
  group.UpdateExpAndLevel(1203, 0.25f, 13, 0.5f, "UI_CardLevelUp");
  // No cell holds card 9999, so this call must pass without effect.
  group.UpdateExpAndLevel(9999, 0.5f, 6, 0.5f, "UI_CardLevelUp");
  UIPWDR_CardResult* cell = group.Cell(0);
  // 0.3 s lies inside the 0.5 s count, so the level shown has to be 11 or 12, which rules out a
  // jump straight to 13.
  h_.Seconds(0.3f);
  EXPECT_GT(cell->ShownLevel(), 10);
  EXPECT_LT(cell->ShownLevel(), 13);
  ASSERT_TRUE(h_.RunUntil([&] { return !cell->IsCounting(); }, 200, "the counts ended"));
  EXPECT_EQ(cell->ShownLevel(), 13);
  // One effect each for reaching levels 11, 12 and 13, counted in the scene's list of calls.
  EXPECT_EQ(results_testing::Count(s_.calls, "effect.Static:UI_CardLevelUp:Act_1203"), 3);
  EXPECT_EQ(cell->m_ExpPercentText->text(), "25 %");
  // Reset returns the cell to the figures given to Setup, not to the ones it has counted up to.
  group.Reset();
  EXPECT_EQ(cell->ShownLevel(), 10);
  EXPECT_EQ(cell->m_ExpPercentText->text(), "80 %");
  group.UnInit();
  PlayerCardData::Instance().ClearFromLogout();
}

TEST_F(ResultWidgetsTest, ACardAtTheLevelCapShowsTheMaximumFromTheStart) {
  G2C_AccountLoginAck login;
  login.card_config.card_level_max = 30;
  PlayerCardData::Instance().SetupFromLogin(login);
  UIPWDR_CardResultGroup& group = MakeGroup();
  group.Init();
  // Level 30 equals the cap, so the exp of 0.4 is not shown as "40 %". No English table is set up
  // in this test, so the label holds the text key itself.
  group.Setup(0, {Prev(1203, 30, 0.4f)});
  EXPECT_EQ(group.Cell(0)->m_ExpPercentText->text(),
            "POPUP_BattleResult_WorldDungeonSweep_MAXLevel");
  group.UnInit();
  PlayerCardData::Instance().ClearFromLogout();
}

}  // namespace
