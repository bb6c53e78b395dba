// The large card view as the battle page hosts it: its HP text by shield and percent mark, its own
// copies of the card's buff icons (newest first, all back to the pool at death), and the card's
// flight to a front slot and back, and the card image it owns.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "battle/engine/Card.h"
#include "data/CardInfoManager.h"
#include "data/TableFixture_testing.h"
#include "framework/core/WaitEventDelegate.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Buff.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Deck.h"

namespace {

// Depth is left out on purpose of these comparisons: a view may lie at another z than its card or
// slot, and its place on the screen is what counts.
void ExpectAt(const engine::Vector3& at, const engine::Vector3& expected, const char* what) {
  EXPECT_NEAR(at.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(at.y, expected.y, 0.01f) << what;
}

// Each side has two cards, and the harness comes before the scene because the scene is built from
// it.
class BattleCardLargeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 2, 2, /*holdRecords=*/true));
    h_.Frames(2);
  }
  PAGE_Battle& Page() { return *s_.Page(); }
  UIBattle_Card& Own(int i) { return *Page().m_CardDecks[0]->GetCard(i); }
  UIBattle_Card& Enemy(int i) { return *Page().m_CardDecks[1]->GetCard(i); }

  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
};

TEST_F(BattleCardLargeTest, TheHPTextShowsTheShieldFirstInItsColourAndPercentWithTwoDecimals) {
  UIBattle_Card& card = Own(0);
  UIBattle_CardLarge* large = card.CardLarge();
  ASSERT_NE(large, nullptr);
  // The maximum comes first because the text is made from both numbers. The second arguments are
  // shares of that maximum: 400 of 1000 is 0.4, and the shield of 1 further down is 0.001.
  large->UpdateHPMax(1000);
  large->UpdateHP(400, 0.4f);
  large->UpdateShield(0, 0);
  // With no shield the text reads HP over maximum HP, in white.
  EXPECT_EQ(large->m_HPText->text(), "400/1000");
  EXPECT_EQ(large->m_HPText->color(), engine::Color::white);
  large->UpdateShield(1, 0.001f);
  // As soon as there is a shield, the text changes to shield over HP and the maximum is dropped: 1
  // and 400 give "1/400", in the small card's shield colour.
  EXPECT_EQ(large->m_HPText->text(), "1/400") << "a shield of 1 already leads";
  EXPECT_EQ(large->m_HPText->color(), card.m_ShieldTextColor);
}

// The battle's cards (idn 100) are a card of the table, so that a card image can be set up from it.
class BattleCardLargeImageTest : public BattleCardLargeTest {
 protected:
  // The table has to be loaded before the battle, since the card views look up their image data
  // while they are set up.
  void SetUp() override {
    LoadTable<CardInfoManager>(R"(<Row IDN="100" ID="Card" ImageID="Card" Grade="1"/>)");
    BattleCardLargeTest::SetUp();
  }
  // The manager is a single shared instance that outlives the test, so the row for card 100 must
  // be cleared or later tests would find it.
  void TearDown() override { CardInfoManager::ClearInstance(); }
};

TEST_F(BattleCardLargeImageTest, EachViewShowsItsCardsImageUntilItIsTakenDown) {
  // Both sides are covered, and each image is checked against its own card's number and against
  // its parent, so an image hung under the wrong view fails.
  for (UIBattle_Card* card : {&Own(0), &Own(1), &Enemy(0)}) {
    UIBattle_CardLarge* large = card->CardLarge();
    ASSERT_NE(large, nullptr);
    UI_CardLarge* image = large->CardLarge();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(card->GetCard(), nullptr);
    EXPECT_EQ(image->CardIDN(), card->GetCard()->m_CardData.card_idn);
    EXPECT_EQ(image->transform().parent(), &large->m_CardLargeParent->transform());
  }
  UIBattle_CardLarge* large = Own(0).CardLarge();
  // Held through an engine reference and not a plain pointer, because a reference can be asked
  // afterwards whether its object still exists. The frame after UnInit gives the destruction time
  // to take effect.
  engine::Ref<UI_CardLarge> image(large->CardLarge());
  large->UnInit();
  h_.Frames(1);
  EXPECT_EQ(large->CardLarge(), nullptr);
  EXPECT_FALSE(image) << "the image goes back with the view";
}

TEST_F(BattleCardLargeTest, BuffIconsAreCopiedNewestFirstAndAllGoBackToThePoolAtDeath) {
  UIBattle_Card& card = Own(0);
  UIBattle_CardLarge& large = *card.CardLarge();
  card.AddBuff(1, 0, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 5, 5, 1, nullptr);
  card.AddBuff(2, 0, eFUNCTION_TYPE::RatioAttackPower, eSKILL_BUFF_TYPE::Buff, 5, 5, 0.2f, nullptr);
  ASSERT_EQ(large.BuffList().size(), 2u);
  EXPECT_TRUE(large.BuffList()[0]->mForLarge);
  // BuffList keeps the order in which buffs were added, while the grid lays them out newest first,
  // so the display order has to be read from the grid's children.
  const std::vector<engine::Transform*> order = large.m_BuffGrid->GetChildList();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0]->gameObject().GetComponent<UIBattle_Buff>()->mBuffID, 2)
      << "the last added stands first";

  // Removing an unknown id must leave the list as it is; the count is compared before a real
  // removal changes it.
  card.RemoveBuff(99, nullptr);
  EXPECT_EQ(large.BuffList().size(), 2u) << "an id no icon has changes nothing";
  card.RemoveBuff(1, nullptr);
  ASSERT_EQ(large.BuffList().size(), 1u);
  EXPECT_EQ(large.BuffList()[0]->mBuffID, 2);
  h_.Seconds(UIBattle_Buff::kFadeSeconds * 2);  // the removed icon fades out on the small card

  // Icons tick with the card: the large copy counts down too.
  const float before = large.BuffList()[0]->mRemainDuration;
  card.Tick(1.0f);
  EXPECT_LT(large.BuffList()[0]->mRemainDuration, before);

  auto wait = WaitEventDelegate::POP();
  card.SetDead(wait.get());
  EXPECT_TRUE(large.BuffList().empty());
  // The wait given to SetDead must not be held up by the large view: its icons go back at once and
  // do not fade out first.
  EXPECT_FALSE(wait->IsWaitting()) << "death adds nothing to the wait";
  WaitEventDelegate::Release(wait);
  // Compared with the size of the full pool, so an icon still fading from the earlier RemoveBuff
  // would spoil the count. That is why two fade times pass after that removal.
  EXPECT_EQ(Page().IdleBuffs(), PAGE_Battle::kBuffPoolCount)
      << "every icon, small and large, is back";
}

// A small icon's time pulses while it counts down and stops under a freeze; the buff's process
// pops its icon.
TEST_F(BattleCardLargeTest, ABuffIconsTimePulsesWhileItCountsAndItsIconPopsOnAProcess) {
  UIBattle_Card& card = Own(0);
  card.AddBuff(1, 0, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 20, 20, 1, nullptr);
  ASSERT_EQ(card.UIBuffList().size(), 1u);
  UIBattle_Buff& stun = *card.UIBuffList()[0];
  ASSERT_NE(stun.m_TimeTextAnim.get(), nullptr) << "the template's time animation";
  ASSERT_NE(stun.m_IconAnim.get(), nullptr) << "the template's icon animation";
  // The time animation runs from the moment the icon is added, while the icon animation waits for
  // a process of the buff.
  EXPECT_TRUE(stun.m_TimeTextAnim->isPlaying());
  EXPECT_FALSE(stun.m_IconAnim->isPlaying());
  // The argument is the buff's id, as given to AddBuff. The half second that follows is longer
  // than the pop, which must not repeat.
  stun.BuffProcess(1);
  EXPECT_TRUE(stun.m_IconAnim->isPlaying());
  h_.Seconds(0.5f);
  EXPECT_FALSE(stun.m_IconAnim->isPlaying()) << "once";
  card.AddBuff(3, 0, eFUNCTION_TYPE::Freeze, eSKILL_BUFF_TYPE::DeBuff, 5, 5, 1, nullptr);
  // The freeze takes effect on the time animation when the card ticks, so one short tick is needed
  // before the check.
  card.Tick(0.1f);
  EXPECT_FALSE(stun.m_TimeTextAnim->isPlaying()) << "held by the freeze";
  // Stopping in the middle of a pulse could leave the text half faded; it must be put back to full
  // alpha so that the held time stays readable.
  EXPECT_EQ(stun.m_TimeText->alpha(), 1.0f);
}

// An unseen view's icons wait; once it shows they stand where the small card's icons stand, the
// freeze and the held defence buff of the time in between counted as they came.
TEST_F(BattleCardLargeTest, AViewShownFromTheDeckShowsTheTimesTheCardsIconsShow) {
  UIBattle_Card& card = Own(0);
  UIBattle_CardLarge& large = *card.CardLarge();
  Card& model = *card.GetCard();
  // Time is moved by ticking the card and not by running frames, so the remaining times can be
  // worked out exactly: ten ticks are one second.
  const auto ticks = [&](int count) {
    for (int i = 0; i < count; ++i) card.Tick(0.1f);
  };
  card.AddBuff(1, 0, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 20, 20, 1, nullptr);
  card.AddBuff(2, 0, eFUNCTION_TYPE::AddDefensePower, eSKILL_BUFF_TYPE::Buff, 20, 20, 5, nullptr);
  ASSERT_EQ(large.BuffList().size(), 2u);
  UIBattle_Buff& stun = *large.BuffList()[0];
  ticks(10);
  card.AddBuff(3, 0, eFUNCTION_TYPE::Freeze, eSKILL_BUFF_TYPE::DeBuff, 5, 5, 1, nullptr);
  ticks(10);  // frozen: only the freeze counts
  // Buff 2 is the defence buff added above. Naming it as the fire defence's buff and setting the
  // pause flag puts the model by hand into the state in which that buff's time is held.
  model.mFireDefenseBuffId = 2;
  model.mPauseDecreaseDefenseReaminCoolTime = true;
  // The freeze has to go before the next ticks, or the stun would stand still as well and not just
  // the defence buff.
  card.RemoveBuff(3, nullptr);
  ticks(10);  // the defence buff is held
  EXPECT_EQ(card.UIBuffList()[0]->m_TimeText->text(), "18");
  EXPECT_EQ(stun.m_TimeText->text(), "19") << "an unseen view's labels wait";
  model.mPauseDecreaseDefenseReaminCoolTime = false;
  ticks(3);

  auto wait = WaitEventDelegate::POP();
  // Showing the view is what brings its icons up to date. The comparisons follow without a frame
  // in between, so the catching up must be finished when this call returns.
  large.MoveToBattle(wait.get());
  const std::vector<engine::Ref<UIBattle_Buff>>& shown = large.BuffList();
  ASSERT_EQ(shown.size(), 2u);
  // Icons are paired by buff id and not by index, so the check does not depend on both lists
  // having the same order.
  for (const auto& icon : shown) {
    const auto twin =
        std::find_if(card.UIBuffList().begin(), card.UIBuffList().end(),
                     [&](const auto& small) { return small->mBuffID == icon->mBuffID; });
    ASSERT_NE(twin, card.UIBuffList().end());
    EXPECT_NEAR(icon->mRemainDuration, (*twin)->mRemainDuration, 1e-4f) << icon->mBuffID;
    EXPECT_EQ(icon->m_TimeText->text(), (*twin)->m_TimeText->text()) << icon->mBuffID;
  }
  // The stun started at 20 and lost 1.0 before the freeze, nothing during it, 1.0 while the
  // defence buff was held and 0.3 at the end: 17.7. The label rounds up, so it reads 18, and after
  // another second 16.7 reads 17.
  EXPECT_NEAR(stun.mRemainDuration, 17.7f, 1e-4f);
  EXPECT_EQ(stun.m_TimeText->text(), "18");
  card.Tick(1.0f);
  EXPECT_NEAR(stun.mRemainDuration, 16.7f, 1e-4f) << "a shown view ticks with its card";
  EXPECT_EQ(stun.m_TimeText->text(), "17");
  ASSERT_TRUE(h_.RunUntil([&] { return !wait->IsWaitting(); }, 120, "flight to the front"));
  WaitEventDelegate::Release(wait);
}

TEST_F(BattleCardLargeTest, TheViewFliesFromItsCardToAFrontSlotAndBackAndTheWaitLastsForTheFlight) {
  UIBattle_Card& card = Enemy(1);
  UIBattle_CardLarge& large = *card.CardLarge();
  // A copy of the position, taken before anything moves, so that start and return can both be
  // compared with the same point.
  const engine::Vector3 deck = card.transform().position();
  engine::GameObject& slot = engine::GameObject::Create("FrontSlot");
  slot.transform().set_position({120, 80, 0});

  large.SetFrontPosition(slot.transform(), /*posRight=*/false, /*isSingle=*/true);
  EXPECT_TRUE(large.IsMirrored()) << "an enemy card alone at the front faces the other way";
  EXPECT_FLOAT_EQ(large.transform().localScale().x, UIBattle_CardLarge::kEnemyScale);
  ExpectAt(large.transform().position(), deck, "the view starts on the small card");

  auto wait = WaitEventDelegate::POP();
  large.MoveToBattle(wait.get());
  // The wait must be taken up within the call itself; if it began a frame later, the loop below
  // would end before the flight had started.
  EXPECT_TRUE(wait->IsWaitting());
  ASSERT_TRUE(h_.RunUntil([&] { return !wait->IsWaitting(); }, 120, "flight to the front"));
  ExpectAt(large.transform().position(), slot.transform().position(), "at the front");
  EXPECT_EQ(large.m_CardLargeRoot->alpha(), 1.0f);

  // The goal of the way back is set separately and must be given before MoveToDeck. The same wait
  // object then serves the second flight, since the first has let go of it.
  large.SetDeckPosition(deck);
  large.MoveToDeck(wait.get());
  ASSERT_TRUE(h_.RunUntil([&] { return !wait->IsWaitting(); }, 120, "flight back"));
  ExpectAt(large.transform().position(), deck, "back at the deck");
  EXPECT_EQ(large.m_CardLargeRoot->alpha(), 0.0f) << "hidden again at the deck";
  WaitEventDelegate::Release(wait);
}

TEST_F(BattleCardLargeTest, AFrontSlotTurnsTheViewAndPutsItsBuffsOnTheFreeSide) {
  UIBattle_CardLarge& enemy = *Enemy(0).CardLarge();
  engine::GameObject& right = engine::GameObject::Create("RightSlot");
  right.transform().set_position({300, 0, 0});
  // Set through the small card, which passes the slot on to its large view. In a right-hand slot
  // the view is mirrored and its buffs go to the left position.
  Enemy(0).SetFrontPosition(right.transform(), /*right=*/true, /*single=*/false);
  EXPECT_TRUE(enemy.IsMirrored());
  EXPECT_EQ(enemy.m_BuffGrid->transform().localPosition(),
            enemy.m_LeftBuffPosition->transform().localPosition());
  UIBattle_CardLarge& own = *Own(0).CardLarge();
  engine::GameObject& single = engine::GameObject::Create("SingleSlot");
  // Here the slot is marked as single, which turned an enemy card in the flight test but leaves an
  // own card as it is; its buffs therefore stand at the right position.
  Own(0).SetFrontPosition(single.transform(), false, true);
  EXPECT_FALSE(own.IsMirrored()) << "an own card alone is not turned";
  EXPECT_EQ(own.m_BuffGrid->transform().localPosition(),
            own.m_RightBuffPosition->transform().localPosition());
  EXPECT_FLOAT_EQ(own.transform().localScale().x, UIBattle_CardLarge::kOwnScale);
  // A scene shows the view and its end hides it.
  auto wait = WaitEventDelegate::POP();
  Own(0).MoveToBattle(wait.get());
  EXPECT_EQ(own.m_CardLargeRoot->alpha(), 1.0f);
  ASSERT_TRUE(h_.RunUntil([&] { return !wait->IsWaitting(); }, 120, "flight to the front"));
  // The hiding is checked after the flight back has ended, because the view has to stay visible
  // while it is still on its way.
  Own(0).MoveToDeck(wait.get());
  ASSERT_TRUE(h_.RunUntil([&] { return !wait->IsWaitting(); }, 120, "flight back"));
  EXPECT_EQ(own.m_CardLargeRoot->alpha(), 0.0f);
  WaitEventDelegate::Release(wait);
}

}  // namespace
