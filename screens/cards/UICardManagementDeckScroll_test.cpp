/*
 * Drives the deck panel inside a loaded card management page. Open starts the scene, logs an
 * account in, loads the page and returns its panel; the tests then tap, drag or call the panel and
 * compare things that must agree: the selected deck, the deck whose slot can be clicked in
 * mid-strip and the place of the lit dot. Open gives null when a step fails, so the tests that use
 * it assert its result first. The preset test needs no scene.
 */
#include "screens/cards/UICardManagementDeckScroll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "player/PlayerCardData.h"
#include "player/SaveData.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/PAGE_CardManagement.h"

namespace {

using card_testing::Account;
using card_testing::CardScene;

TEST(DeckScrollPresetTest, TheDeckNameTakesTheColourOfItsMode) {
  struct Case {
    eBattleMode mode;
    // A string_view makes EXPECT_EQ compare text; two plain char pointers would be compared by
    // address.
    std::string_view preset;
  };
  // The last two modes have no case of their own in DeckNamePreset and stand for its default
  // branch.
  const Case cases[] = {
      {eBattleMode::SoulTower2, "PreSet_SoulTower2Deck"},
      {eBattleMode::SoulTower, "PreSet_EventDungeonDeck"},
      {eBattleMode::EventDungeon, "PreSet_EventDungeonDeck"},
      {eBattleMode::WorldDungeon, "PreSet_WhiteGra"},
      {eBattleMode::Arena, "PreSet_WhiteGra"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UICardManagementDeckScroll::DeckNamePreset(c.mode), c.preset);
}

class DeckScrollTest : public ::testing::Test {
 protected:
  UICardManagementDeckScroll* Open(const Account& account,
                                   const std::function<void()>& before = nullptr) {
    if (!s.Start()) return nullptr;
    CardScene::Login(account);
    // Runs after the login and before the page loads, so changes to the account's decks are in
    // place when the panel first reads them.
    if (before) before();
    s.CaptureRequests();
    if (!s.Load("PAGE_CardManagement")) return nullptr;
    page = h.Find<PAGE_CardManagement>("**/PAGE_CardManagement");
    h.Frames(2);
    return page != nullptr ? page->m_DeckScroll.get() : nullptr;
  }
  // The deck whose page is in the middle of the strip, where a finger finds its slots.
  int DeckInView() {
    engine::Vector2 centre;
    std::string why;
    for (int deck = 1; deck <= scroll->PageMaxCount(); ++deck) {
      // Relies on the names ScrollChangeIDX gives the rows, so a row not yet filled for its deck
      // is not found.
      const std::string path = "**/Deck/Decks/Group_" + std::to_string(deck) + "/Slot_2";
      // A row that merely exists does not count: its middle slot must have a screen point and
      // accept a click there.
      if (h.ScreenPointOf(path, centre, &why) &&
          UIPath::WhyNoClick(*h.Find(path), centre).empty()) {
        return deck;
      }
    }
    // 0 is no deck, so a strip stuck between pages fails every comparison with an expected deck.
    return 0;
  }
  engine::Vector3 OnDot() const { return scroll->m_OnDot->transform().position(); }
  engine::Vector3 Dot(int deck) const {
    return scroll->OffDots()[static_cast<size_t>(deck - 1)]->position();
  }

  engine::testing::Harness h;
  CardScene s{h};
  PAGE_CardManagement* page = nullptr;
  // Set by each test from Open's result; DeckInView, OnDot and Dot read it without a check.
  UICardManagementDeckScroll* scroll = nullptr;
};

TEST_F(DeckScrollTest, ArrowsPageTheStripRoundWithOneDotADeck) {
  scroll = Open({.decks = 5});
  ASSERT_NE(scroll, nullptr);
  ASSERT_EQ(scroll->OffDots().size(), 5u);
  EXPECT_EQ(scroll->NowSelectDeck(), 1);
  EXPECT_EQ(DeckInView(), 1);
  EXPECT_EQ(OnDot(), Dot(1));

  struct Step {
    const char* button;
    int deck;
  };
  // Covers both directions and both wraps with 5 decks: 1 to 2, back to 1, left again to 5, then
  // right to 1.
  for (const Step& step :
       {Step{"Btn_Right", 2}, Step{"Btn_Left", 1}, Step{"Btn_Left", 5}, Step{"Btn_Right", 1}}) {
    SCOPED_TRACE(std::string(step.button) + " to deck " + std::to_string(step.deck));
    h.Tap(std::string("**/Deck/") + step.button);
    // Gives the strip time to finish its move, as DeckInView needs a page at rest in the middle.
    h.Seconds(1.0f);
    EXPECT_EQ(scroll->NowSelectDeck(), step.deck);
    EXPECT_EQ(DeckInView(), step.deck);
    EXPECT_EQ(OnDot(), Dot(step.deck));
    EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), step.deck)
        << "the page hears every change once";
  }

  // A change of three decks back jumps at once.
  scroll->OnRefresh(5);
  h.Seconds(1.0f);
  scroll->OnRefresh(2);
  // Read before any time passes: head row 1 is deck 2, so the strip has jumped and is not sliding
  // there.
  EXPECT_EQ(scroll->m_ScrollView->RestrictHeadIDX(), 1);
  h.Seconds(1.0f);
  EXPECT_EQ(DeckInView(), 2);
}

TEST_F(DeckScrollTest, ASwipeOnTheFreeAreaPagesAndTheSlotsShowThatDeck) {
  // Card 104 is put only into deck 2. Finding it in the first slot after the swipe proves that the
  // row was filled from deck 2, as deck 1 holds 101 and 102.
  scroll = Open({.deck = {101, 102, 0}, .decks = 3},
                [] { PlayerCardData::Instance().UpdateCardDeck(2, 1, 104); });
  ASSERT_NE(scroll, nullptr);
  engine::Vector2 area;
  ASSERT_TRUE(h.ScreenPointOf("**/Deck/Decks/Group_1/DropArea", area));
  area.y -= 135.0f;  // beside the slots
  // A drag of 200 to the left pulls the next page in, here deck 2.
  h.Drag(area, area + engine::Vector2(-200.0f, 0.0f), 6);
  h.Seconds(1.0f);
  EXPECT_EQ(scroll->NowSelectDeck(), 2);
  EXPECT_EQ(DeckInView(), 2);
  ASSERT_NE(scroll->GetCurrentSelectGroup(), nullptr);
  EXPECT_EQ(scroll->GetCurrentSelectGroup()->m_Decks[0]->CardIDN, 104);
  EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 2);
  EXPECT_EQ(OnDot(), Dot(2));
}

TEST_F(DeckScrollTest, ASingleDeckHasNoArrowsAndOneDot) {
  scroll = Open({.decks = 1});
  ASSERT_NE(scroll, nullptr);
  // With one deck the template dot is the only entry and no clone is made.
  EXPECT_EQ(scroll->OffDots().size(), 1u);
  EXPECT_EQ(scroll->m_LeftButton->alpha(), 0.0f);
  EXPECT_EQ(scroll->m_RightButton->alpha(), 0.0f);
}

TEST_F(DeckScrollTest, EveryDeckPageShowsTheOneBackgroundDecodedFromTheAsset) {
  scroll = Open({.decks = 3});
  ASSERT_NE(scroll, nullptr);
  // No page has a background yet, so a texture found later can only come from the asset given
  // below.
  for (UICardManagementDeck* group : scroll->Groups())
    EXPECT_EQ(group->m_BackGroundDeck->GetTexture(), nullptr);

  // The width of 4 serves as the mark by which the decoded picture is recognised.
  engine::Texture2D source(4, 2, engine::TextureFormat::ARGB32, false);
  const std::vector<uint8_t> png = source.EncodeToPNG();
  engine::TextAsset asset("DeckBackground", std::string(png.begin(), png.end()));
  // The rows and cloned dots of the first Init are removed before Init builds them again.
  scroll->UnInit();
  // Set by hand, so Init skips its own load and decodes these bytes.
  scroll->m_BackGroundDeckAsset = &asset;
  scroll->Init(*page, eBattleMode::WorldDungeon);
  h.Frames(2);
  const std::vector<UICardManagementDeck*> groups = scroll->Groups();
  ASSERT_FALSE(groups.empty());
  const engine::Texture* shown = groups.front()->m_BackGroundDeck->GetTexture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width(), 4);
  // Compares pointers, so equal copies of the picture would fail.
  for (UICardManagementDeck* group : groups)
    EXPECT_EQ(group->m_BackGroundDeck->GetTexture(), shown) << "one texture for all";

  // Bytes that are no image leave the pages without a background.
  engine::TextAsset broken("DeckBackground", "not an image");
  scroll->UnInit();
  scroll->m_BackGroundDeckAsset = &broken;
  scroll->Init(*page, eBattleMode::WorldDungeon);
  h.Frames(2);
  for (UICardManagementDeck* group : scroll->Groups())
    EXPECT_EQ(group->m_BackGroundDeck->GetTexture(), nullptr);
  // The asset is a local of this test while the panel lives on in the fixture, so the reference is
  // dropped before the asset goes.
  scroll->m_BackGroundDeckAsset = nullptr;
}

}  // namespace
