// The battle card widget's look as the battle page builds it: its card picture, the gauge layout
// and marks by card type, the HP lights, the targeting frame and arrows, the casting display with
// the card's own kept clone, the buff grid's order, the marker effects and the death and
// resurrection looks through the shader groups.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "data/CardInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/render/Shader.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UITexture.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/widgets/TweenShader.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "ui/UI_CardMiddle.h"

namespace {

using battle_testing::Contains;
using battle_testing::Count;

// The battle and page are real, but the action lock set in Load keeps the battle from playing, so
// a test calls a widget's methods itself and then reads the widget's fields or the scene's call
// log. A test must see Load return true before it uses Page, Own, Enemy or Skill, because these
// dereference the loaded page without a check.
class BattleCardWidgetTest : public ::testing::Test {
 protected:
  // The battle's cards (idn 100) are a card of the table, so that their pictures show it.
  void SetUp() override {
    LoadTable<CardInfoManager>(R"(<Row IDN="100" ID="Card" ImageID="Card" Grade="1"/>)");
  }
  // The card table lives in a singleton that outlasts the fixture, so its row is dropped here and
  // the next test starts without it.
  void TearDown() override { CardInfoManager::ClearInstance(); }
  // Before the page loads, `shape` may change the battle's cards (types, secret flags).
  bool Load(const std::function<void(Battle&)>& shape = nullptr) {
    // The tests reach Own(0) and Own(1) and Enemy(0) to Enemy(2), in line with the 2 and 3 given
    // here. A test that needs more cards has to raise these numbers first.
    Battle& battle = s_.MakeBattle(eBattleMode::WorldDungeon, 2, 3);
    battle.AddBattleActionLock = true;  // no routine plays: the widgets are driven by hand
    if (shape) shape(battle);
    // A failed start is reported as false, so that the caller's ASSERT_TRUE ends the test before a
    // missing page is dereferenced.
    if (!(s_.shell.InitGame() && s_.shell.Boot())) return false;
    s_.shell.main->LoadPage("PAGE_Battle");
    if (!s_.shell.RunUntilPage("PAGE_Battle", 120)) return false;
    h_.Frames(2);
    // Loading the page leaves entries of its own in the log. Clearing it here lets a test count
    // from zero, as the casting test does when it expects exactly two clones.
    s_.calls.clear();
    return true;
  }
  PAGE_Battle& Page() { return *s_.Page(); }
  UIBattle_Card& Own(int i) { return *Page().m_CardDecks[0]->GetCard(i); }
  UIBattle_Card& Enemy(int i) { return *Page().m_CardDecks[1]->GetCard(i); }
  // The first active skill stands for whichever skill is cast. The card's list must not be empty,
  // since front() has no answer for an empty list.
  ActiveSkillBase& Skill(UIBattle_Card& card) { return *card.GetCard()->mActiveSkillList.front(); }

  // The scene is built from the harness, so h_ must be declared before s_: members are made in the
  // order of their declaration and destroyed in reverse.
  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
};

TEST_F(BattleCardWidgetTest, EachCardShowsItsOwnCardPictureWithItsSecretFlagsAndGivesItBack) {
  // The flag is set on the second enemy card before the page exists, so it can only reach the
  // picture through the page's own set-up. Enemy(0) keeps its default and serves as the contrast
  // below.
  ASSERT_TRUE(Load([](Battle& b) {
    b.mPlayerCardDeck_2->mCardList[1]->m_SecretValue = eCardSecretValueFlag::BattleCardTypeHide;
  }));
  for (UIBattle_Card* card : {&Own(0), &Own(1), &Enemy(0), &Enemy(2)}) {
    UI_CardMiddle* picture = card->CardMiddle();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->CardIDN(), card->GetCard()->m_CardData.card_idn);
    EXPECT_EQ(picture->transform().parent(), &card->m_CardMiddleParent->transform());
  }
  EXPECT_FLOAT_EQ(Enemy(0).CardMiddle()->m_CardTypeGroup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Enemy(1).CardMiddle()->m_CardTypeGroup->alpha(), 0.0f)
      << "the type-hiding flag reaches the picture";
  // The picture is held through its own reference because the widget is about to give it up. The
  // check below accepts either result: the reference has become empty, or the picture still exists
  // but is no longer active.
  engine::Ref<UI_CardMiddle> picture(Own(0).CardMiddle());
  Page().m_CardDecks[0]->UnSet();
  h_.Frames(1);
  EXPECT_FALSE(picture && picture->gameObject().activeInHierarchy())
      << "the picture goes back with the widget";
}

TEST_F(BattleCardWidgetTest, TheGaugesAndMarksFollowTheCardsType) {
  // A card without an HP gauge has its active gauge at height 0 instead of kActiveGaugeBelowHP, so
  // hpGauge and activeY change together. The support and boss icons exclude each other, and the
  // two bosses without an HP gauge show neither.
  const struct Case {
    eBATTLE_CARD_TYPE type;
    bool hpGauge;
    float activeY;
    bool support, boss;
  } cases[] = {
      {eBATTLE_CARD_TYPE::Monster, true, UIBattle_Card::kActiveGaugeBelowHP, false, false},
      {eBATTLE_CARD_TYPE::MonsterBoss, true, UIBattle_Card::kActiveGaugeBelowHP, false, true},
      {eBATTLE_CARD_TYPE::SupportFriend, true, UIBattle_Card::kActiveGaugeBelowHP, true, false},
      {eBATTLE_CARD_TYPE::RaidSupporter, true, UIBattle_Card::kActiveGaugeBelowHP, true, false},
      {eBATTLE_CARD_TYPE::TrainingCenterBoss, false, 0.0f, false, false},
      {eBATTLE_CARD_TYPE::RaidBoss, false, 0.0f, false, false},
  };
  ASSERT_TRUE(Load());
  UIBattle_Card& card = Enemy(0);
  Card& model = *card.GetCard();
  // One widget goes through the whole table, so each Init must also undo the look of the row
  // before. For example, the boss icon lit by MonsterBoss has to be off again for SupportFriend,
  // and the HP gauge hidden for TrainingCenterBoss must stay hidden for RaidBoss.
  for (const Case& c : cases) {
    model.m_BattleCardType = c.type;
    card.Init(model, *Page().m_CardDecks[1], Page(), card.CardLarge());
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(card.m_HPGauge->gameObject().activeSelf(), c.hpGauge);
    EXPECT_FLOAT_EQ(card.m_ActiveGauge->transform().localPosition().y, c.activeY);
    EXPECT_EQ(card.m_SupportIcon->gameObject().activeSelf(), c.support);
    EXPECT_EQ(card.m_BossIcon->gameObject().activeSelf(), c.boss);
  }
}

TEST_F(BattleCardWidgetTest, AHitLightsTheShownViewsHPGaugeAndTellsTheModePanel) {
  ASSERT_TRUE(Load());
  UIBattle_Card& card = Own(0);
  card.Begin(nullptr);
  h_.Seconds(1.0f);
  // The start value of -1 is no length an effect could report, so a callback that never came would
  // fail the check for 0.5 below.
  float effectTime = -1;
  card.OnHPEffectCallback = [&](float seconds) { effectTime = seconds; };
  card.SetHpMonitor(-100, 0, true, 0, true);
  EXPECT_FLOAT_EQ(card.m_HPLight->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(card.m_HPLight->fillAmount(), card.m_HPGauge->value())
      << "the light stands over the HP";
  EXPECT_FLOAT_EQ(effectTime, 0.5f);
  h_.Seconds(0.6f);
  EXPECT_FLOAT_EQ(card.m_HPLight->alpha(), 0.0f) << "it fades in half a second";

  UISprite& large = *card.CardLarge()->m_HPGaugeLight;
  // While the card is shown large, a hit goes to the large view's light. The small light had faded
  // to 0 before this second hit, so the last check shows that it was not lit again.
  card.SetCardLarge(true);
  card.SetHpMonitor(-100, 0, true, 0, true);
  EXPECT_FLOAT_EQ(large.alpha(), 1.0f) << "a card shown large lights the large view's gauge";
  EXPECT_FLOAT_EQ(card.m_HPLight->alpha(), 0.0f);
  card.SetCardLarge(false);
}

TEST_F(BattleCardWidgetTest, TargetSelectionShowsTheFrameAndArrowsInTheOwnersColour) {
  ASSERT_TRUE(Load());
  UIBattle_Card& target = Enemy(1);
  // The number of arrows is checked first, because the loops below would pass without testing
  // anything on an empty list.
  ASSERT_EQ(target.m_TargetingArrows.size(), 4u);
  // The second argument is the card that aims. Its deck is compared with the target's to choose
  // the sprite: index 1 when the decks differ, as here, and index 0 when Own(0) aims at Own(1) at
  // the end.
  target.EnableTargetSelection(true, &Own(0), nullptr);
  EXPECT_FLOAT_EQ(target.m_TargetingFrame->alpha(), 0.5f);
  EXPECT_EQ(target.m_TargetingFrame->activeIndex(), 1) << "aimed at from the other deck";
  for (const auto& arrow : target.m_TargetingArrows) {
    EXPECT_FLOAT_EQ(arrow->alpha(), 1.0f);
    EXPECT_EQ(arrow->activeIndex(), 1);
  }
  EXPECT_FLOAT_EQ(target.m_TargetingAlarm->alpha(), 0.0f) << "no skill condition, no alarm";
  target.EnableTargetSelection(false, nullptr, nullptr);
  EXPECT_FLOAT_EQ(target.m_TargetingFrame->alpha(), 0.0f);
  for (const auto& arrow : target.m_TargetingArrows) EXPECT_FLOAT_EQ(arrow->alpha(), 0.0f);

  Own(1).EnableTargetSelection(true, &Own(0), nullptr);
  EXPECT_EQ(Own(1).m_TargetingFrame->activeIndex(), 0) << "a friend's pick";
}

TEST_F(BattleCardWidgetTest, EachCastingEndsItsOwnKeptClone) {
  ASSERT_TRUE(Load());
  // This is the length that the finishing wait takes below: after 0.5 s it still holds, and after
  // 0.5 + 0.3 = 0.8 s it has passed 0.7 s and ends.
  s_.effects->durations["UI_CardCasting:Act"] = 0.7f;
  UIBattle_Card& a = Own(0);
  UIBattle_Card& b = Own(1);
  // Both castings use the same effect name and run at once. Stopping by that name alone would end
  // both, so each card has to remember the name of the clone it started.
  a.ActiveSkillCasting(&Skill(a), false, nullptr);
  b.ActiveSkillCasting(&Skill(b), false, nullptr);
  ASSERT_EQ(Count(s_.calls, "effect.Clone:UI_CardCasting:Finish"), 2);
  // The name is copied while the casting runs, because the card forgets it when the casting ends;
  // the accessor is expected to be empty further down.
  const std::string clone = a.SkillCastingEffectEmitter();
  ASSERT_FALSE(clone.empty());
  EXPECT_NE(clone, b.SkillCastingEffectEmitter()) << "each card keeps a clone of its own";
  EXPECT_FLOAT_EQ(a.m_CastingIcon->alpha(), 1.0f);
  EXPECT_TRUE(a.m_CastingIconTween->enabled()) << "the casting icon turns";
  EXPECT_EQ(a.m_ActiveGaugeForeground->activeIndex(), 1);

  auto wait = WaitEventDelegate::POP();
  // A null skill ends the casting. With false as the second argument it ends normally: the card's
  // clone stops, the Act emitter is cloned and the wait is held for that emitter's length. With
  // true, as for the other card below, it is cancelled and no Act follows.
  a.ActiveSkillCasting(nullptr, false, wait.get());
  EXPECT_TRUE(Contains(s_.calls, "effect.Stop:UI_CardCasting:" + clone));
  EXPECT_FALSE(Contains(s_.calls, "effect.Stop:UI_CardCasting:" + b.SkillCastingEffectEmitter()))
      << "the other card's casting runs on";
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_CardCasting:Act"), 1);
  EXPECT_FALSE(Contains(s_.calls, "effect.PlayAll:UI_CardCasting:Act"))
      << "its length is read, not played again";
  EXPECT_TRUE(wait->IsWaitting());
  h_.Seconds(0.5f);
  EXPECT_TRUE(wait->IsWaitting()) << "the wait lasts for the Act emitter";
  h_.Seconds(0.3f);
  EXPECT_FALSE(wait->IsWaitting());
  WaitEventDelegate::Release(wait);
  EXPECT_FLOAT_EQ(a.m_CastingIcon->alpha(), 0.0f);
  EXPECT_FALSE(a.m_CastingIconTween->enabled());
  EXPECT_EQ(a.m_ActiveGaugeForeground->activeIndex(), 0);
  EXPECT_TRUE(a.SkillCastingEffectEmitter().empty());

  // A cancelled casting stops its clone and plays nothing.
  s_.calls.clear();
  // The log was just cleared, so the stop counted here belongs to this card. Its clone is the
  // second one made, hence the #2, and the name is written out because the accessor is empty once
  // a casting has ended, as the first card showed.
  b.ActiveSkillCasting(nullptr, true, nullptr);
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_CardCasting:Act"), 0);
  EXPECT_EQ(Count(s_.calls, "effect.Stop:UI_CardCasting:" + std::string("UI_CardCasting#2")), 1);
}

TEST_F(BattleCardWidgetTest, TheSmallGridRunsOldestFirstAndTheLargeOneNewestFirst) {
  ASSERT_TRUE(Load());
  UIBattle_Card& card = Own(0);
  for (int id = 1; id <= 3; ++id) {
    card.AddBuff(id, 0, eFUNCTION_TYPE::RatioAttackPower, eSKILL_BUFF_TYPE::Buff, 5, 5, 0.1f,
                 nullptr);
  }
  // The ids are read through the grid's own child list, so the check covers the order in which the
  // grid lays its children out and not the order of the AddBuff calls. Each child needs a
  // UIBattle_Buff, as the component is dereferenced unchecked.
  const auto order = [](UIGrid& grid) {
    std::vector<int> ids;
    for (engine::Transform* t : grid.GetChildList())
      ids.push_back(t->gameObject().GetComponent<UIBattle_Buff>()->mBuffID);
    return ids;
  };
  // A single AddBuff fills both grids. With ids given as 1, 2, 3, the oldest buff leads in the
  // small grid and the newest leads in the large one.
  EXPECT_EQ(order(*card.m_BuffGrid), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(order(*card.CardLarge()->m_BuffGrid), (std::vector<int>{3, 2, 1}));
}

TEST_F(BattleCardWidgetTest, AMarkerEffectPlaysItsCountsCopyAndAnswersWhenItHits) {
  ASSERT_TRUE(Load());
  // The two entries set up different sources for the answer. The damage marker has only a length,
  // so 1.5 is returned; the state marker has a hit time, so 0.4 is returned; the debuff marker has
  // neither and returns 0.
  s_.effects->durations["MK_Damage_2_Middle:Hit"] = 1.5f;
  s_.effects->hits["MK_State_1_Middle:Hit"] = 0.4f;
  UIBattle_Card& card = Enemy(0);
  const struct Case {
    eCARD_STATE_TYPE state;
    int count;
    const char* effect;  // the small card's copy; none for other states
    float answer;
  } cases[] = {
      {eCARD_STATE_TYPE::MarkerDamage, 2, "MK_Damage_2_Middle",
       1.5f},                                                         // no hit: the clone's length
      {eCARD_STATE_TYPE::MarkerState, 1, "MK_State_1_Middle", 0.4f},  // its hit callback's time
      {eCARD_STATE_TYPE::MarkerDeBuff, 3, "MK_DeBuff_3_Middle", 0.0f},
      {eCARD_STATE_TYPE::Stun, 1, nullptr, 0.0f},
  };
  // The effect's name is put together from the state, the count and the card's size, so
  // MarkerDamage with 2 gives MK_Damage_2_Middle. The log is cleared for each row so that no
  // earlier effect can satisfy a later one, and Stun must leave it empty.
  for (const Case& c : cases) {
    s_.calls.clear();
    // The 0.3 s delay is handed to the effect but not added to the answer: the damage row returns
    // 1.5 and not 1.8. A caller that needs the moment of the hit from now on has to add the delay
    // itself.
    EXPECT_FLOAT_EQ(card.PlayMarkEffect(c.state, c.count, 0.3f), c.answer);
    if (c.effect == nullptr) {
      EXPECT_TRUE(s_.calls.empty());
      continue;
    }
    EXPECT_TRUE(Contains(s_.calls, std::string("effect.Load:") + c.effect))
        << c.effect << " loaded by the page";
    EXPECT_TRUE(Contains(s_.calls, std::string("effect.Clone:") + c.effect + ":Hit"));
    EXPECT_TRUE(Contains(s_.calls, std::string("effect.Delay:") + c.effect + ":0.300000"));
  }
}

TEST_F(BattleCardWidgetTest, DeathGreysAndBurnsThePictureAndResurrectionBringsItBack) {
  ASSERT_TRUE(Load());
  // This reads the tween's first property, which must exist and hold a float, as std::get throws
  // for another type. A missing tween gives -1, which cannot be confused with the full grey of 1.
  const auto amount = [](TweenShader* fx) {
    return fx != nullptr ? std::get<float>(fx->Properties().front().m_Value) : -1.0f;
  };
  UIBattle_Card& card = Enemy(0);
  card.Begin(nullptr);
  UITexture& face = *card.CardMiddle()->m_CardImageLoader->UITexture();
  // The picture's shader is remembered before the death replaces it, so that the resurrection can
  // be checked to bring back the very same object and not merely a similar shader.
  engine::Shader* own = face.shader();
  card.SetDead(nullptr, eBattleAllDeadType::None);
  EXPECT_TRUE(Contains(s_.calls, "sound.UI_CardDead"));
  EXPECT_TRUE(Contains(s_.calls, "effect.Clone:UI_CardBurning:Act"));
  ASSERT_NE(card.CardShaderGrayScaleFX(), nullptr);
  h_.Seconds(UIBattle_Card::CARD_DEAD_FX_DURATION + 0.1f);
  EXPECT_FLOAT_EQ(amount(card.CardShaderGrayScaleFX()), 1.0f) << "the picture stays grey";
  EXPECT_EQ(face.mCustomShaderGroupID, card.CardShaderGrayScaleFX()->GroupID());
  EXPECT_EQ(face.shader()->name(), UIBattle_Card::kGrayScaleShader);

  auto wait = WaitEventDelegate::POP();
  card.SetResurrection(wait.get());
  EXPECT_TRUE(wait->IsWaitting()) << "the wait lasts for the colours to come back";
  ASSERT_TRUE(h_.RunUntil([&] { return !wait->IsWaitting(); }, 60 * 5, "the resurrection look"));
  WaitEventDelegate::Release(wait);
  EXPECT_EQ(face.mCustomShaderGroupID, -1) << "the grey is gone";
  EXPECT_EQ(face.shader(), own) << "the picture's own shader is back";

  // Cards dead before the battle began make no sound and keep their colours.
  s_.calls.clear();
  UIBattle_Card& early = Enemy(1);
  early.SetDead(nullptr, eBattleAllDeadType::DieWhenBegin);
  EXPECT_FALSE(Contains(s_.calls, "sound.UI_CardDead"));
  EXPECT_FALSE(Contains(s_.calls, "effect.Clone:UI_CardBurning:Act"));
  // The group id is read after some time has passed, so a grey that set in late would be caught as
  // well. A group id of -1 means that no shader group holds the picture.
  h_.Seconds(1.5f);
  EXPECT_EQ(early.CardMiddle()->m_CardImageLoader->UITexture()->mCustomShaderGroupID, -1);
}

TEST(BattleCardWidgetDeath, ALargeDeathHoldsTheWaitForItsGreyASmallOneOnlyWhenADeckIsWiped) {
  const struct {
    const char* name;
    bool large;
    bool wiped;
    bool holds;
  } cases[] = {
      {"large", true, false, true},
      {"small", false, false, false},
      {"small, deck wiped", false, true, true},
  };
  // A death cannot be taken back simply for the next row, so every row builds a harness, a battle
  // and a page of its own instead of using the fixture.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    Battle& battle = s.MakeBattle(eBattleMode::WorldDungeon, 2, 3);
    battle.AddBattleActionLock = true;
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    h.Frames(2);
    UIBattle_Card& card = *s.Page()->m_CardDecks[1]->GetCard(0);
    card.Begin(nullptr);
    card.SetCardLarge(c.large);
    // The deck must be wiped before SetDead is called, because the hold is checked straight
    // afterwards with no frame in between. That is also why a small death in a living deck is
    // expected never to have held the wait at all.
    if (c.wiped) {
      for (const auto& enemy : battle.mPlayerCardDeck_2->mCardList) enemy->SetHP(0, true);
    }
    auto wait = WaitEventDelegate::POP();
    card.SetDead(wait.get(), eBattleAllDeadType::None);
    EXPECT_EQ(wait->IsWaitting(), c.holds);
    if (c.holds) {
      h.Seconds(UIBattle_Card::CARD_DEAD_FX_DURATION - 0.2f);
      EXPECT_TRUE(wait->IsWaitting()) << "the grey takes its whole time";
      EXPECT_TRUE(h.RunUntil([&] { return !wait->IsWaitting(); }, 30, "the grey's end"));
    }
    WaitEventDelegate::Release(wait);
  }
}

TEST_F(BattleCardWidgetTest, TheActiveSecondsShowTheTimeLeftToATenthAndFollowEveryChange) {
  ASSERT_TRUE(Load());
  UIBattle_Card& card = Own(0);
  Card& model = *card.GetCard();
  // The elapsed times used below go up to 1.5 s. With an active time above 2 s they lie inside the
  // gauge, clear of both the empty and the full case.
  ASSERT_GT(model.m_ActiveTime, 2.0f);
  const auto shownAfter = [&](float elapsed) {
    model.SetElapseActiveTime(elapsed);
    card.UpdateActiveTimeGauge(false);
    return card.m_ActiveSecText->text();
  };
  // The expected text is worked out from the model. With an active time of 3 s, an elapsed 1.0
  // leaves "2.0", and an elapsed 1.02 leaves 1.98, which rounds to "2.0" as well.
  const auto left = [&](float elapsed) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(model.m_ActiveTime - elapsed));
    return std::string(text);
  };
  EXPECT_EQ(shownAfter(0.0f), "0.0") << "an empty gauge";
  EXPECT_EQ(shownAfter(1.0f), left(1.0f));
  EXPECT_EQ(shownAfter(1.02f), left(1.0f)) << "within the same tenth";
  EXPECT_EQ(shownAfter(1.5f), left(1.5f));
  // The time goes from 1.5 to 0 and back to 1.5, so a card that skipped a value it had shown at
  // some earlier time would be left standing at "0.0".
  EXPECT_EQ(shownAfter(0.0f), "0.0");
  EXPECT_EQ(shownAfter(1.5f), left(1.5f)) << "back to a value shown before";
  // An elapsed time beyond the limit is held at the end of the range: the gauge stays at 1 and the
  // text does not go below zero.
  EXPECT_EQ(shownAfter(model.m_ActiveTime + 1.0f), "0.0") << "a full gauge";
  EXPECT_FLOAT_EQ(card.m_ActiveGauge->value(), 1.0f);
  // The model keeps its overfull time while Init puts the widget back to 0. The next update brings
  // the same value as before Init and must still fill the gauge, so Init also has to forget what
  // was last shown.
  card.Init(model, *Page().m_CardDecks[0], Page(), card.CardLarge());
  EXPECT_EQ(card.m_ActiveSecText->text(), "0.0");
  EXPECT_FLOAT_EQ(card.m_ActiveGauge->value(), 0.0f);
  EXPECT_EQ(shownAfter(model.m_ActiveTime + 1.0f), "0.0");
  EXPECT_FLOAT_EQ(card.m_ActiveGauge->value(), 1.0f) << "a card set up again shows its gauge";
  EXPECT_EQ(shownAfter(1.5f), left(1.5f)) << "a card set up again shows its time at once";
  EXPECT_FLOAT_EQ(card.m_ActiveGauge->value(), model.GetActiveTimePercent());
}

}  // namespace
