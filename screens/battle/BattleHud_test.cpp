// The battle HUD's widgets as the battle page hosts them: the card widget's HP and shield, its
// card-action sorting and buffs, spawn timing, the deck's target marking and random card, the
// floating texts' delays and the board's refusal of unsafe image names.
#include <gtest/gtest.h>

#include "base/UIColor.h"
#include "base/URLData.h"
#include "battle/engine/Buff.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/SkillDesign.h"
#include "data/DungeonInfoManager.h"
#include "data/LocalizeText.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "data/UseItemInfoManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UICamera.h"
#include "engine/vectorline/VectorLine.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/image/WQX_ImageLoaderCache.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_BattleEventData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/BattleGaugeColors.h"
#include "screens/battle_hud/UIBattle_Board.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_TargetCurve.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using battle_testing::Contains;
using battle_testing::Count;

// The fixture gives each test its own harness and a loaded battle page with three cards a side,
// and hands out references into that page. Tests drive a widget directly, let harness time run
// with Frames or Seconds, and then read the widget or the call log in s_. The references hold as
// long as the page does, so a test that loads another scene must take its cards from that scene's
// page and not from Own or Enemy.
class BattleHudTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the accessors below can dereference
  // the page without a check. The two frames let the page run before a test touches its widgets.
  // Tests index up to Own(2) and Enemy(2), which rests on the two 3s passed to Load.
  void SetUp() override {
    // The widgets are driven by hand: the battle's records are held, so no routine (the opening's
    // spawn) plays on them.
    ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 3, 3, /*holdRecords=*/true));
    h_.Frames(2);
  }
  PAGE_Battle& Page() { return *s_.Page(); }
  // Deck 0 is the player's side and deck 1 the opposing one. Both accessors dereference what
  // GetCard returns, and GetCard gives null for an index outside the deck, so they take indexes 0
  // to 2 here.
  UIBattle_Card& Own(int i) { return *Page().m_CardDecks[0]->GetCard(i); }
  UIBattle_Card& Enemy(int i) { return *Page().m_CardDecks[1]->GetCard(i); }
  // Builds one action for the sorting test. The default skill index 255 puts an action in no
  // skill's group, while the indexes 200 and 201 used below make DoCardActions hold it back by
  // skill. The caller owns the result and moves it into the list it passes on.
  static std::unique_ptr<CardAction> Make(eCardActionType type, std::uint8_t skill = 255,
                                          int value = 0) {
    auto action = std::make_unique<CardAction>();
    action->action_type = type;
    action->skill_index = skill;
    action->intValue = value;
    return action;
  }

  // The harness must stay declared before the scene: members are constructed in this order and s_
  // takes h_ in its constructor. Destruction runs the other way, so the scene is gone before the
  // harness it uses.
  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
};

TEST_F(BattleHudTest,
       TheHPTargetTakesDamageFromTheShieldFirstStopsAtZeroAndALaterSetCancelsADelayedOne) {
  // Each case first sets absolute targets and then applies one change in damage mode. A change of
  // -50 on HP 100 and shield 30 takes 30 from the shield and the remaining 20 from HP, leaving 80
  // and 0. A change of -50 on HP 10 without a shield stops at 0 and does not reach -40.
  struct Case {
    const char* what;
    int hp, shield;  // targets before
    int change;      // damage mode
    int wantHP, wantShield;
  } cases[] = {
      {"within the shield", 100, 30, -20, 100, 10},
      {"through the shield", 100, 30, -50, 80, 0},
      {"HP stops at 0", 10, 0, -50, 0, 0},
      {"a heal in damage mode goes to the shield", 100, 0, 15, 100, 15},
  };
  UIBattle_Card& card = Own(0);
  for (const Case& c : cases) {
    // With the third argument false the two numbers are the new HP and shield targets. This resets
    // both before each case, so no result carries over to the next one.
    card.SetHpMonitor(c.hp, c.shield, false, 0, false);
    // With the third argument true the numbers are a change. The same amount goes into both places
    // yet counts once: -20 on a shield of 30 leaves shield 10 and HP 100, not HP 80.
    card.SetHpMonitor(c.change, c.change, true, 0, false);
    EXPECT_EQ(card.LastHP(), c.wantHP) << c.what;
    EXPECT_EQ(card.LastShield(), c.wantShield) << c.what;
  }
  // The first set is due after 0.3 s and the second applies at once. By 0.6 s a surviving first
  // set would have put the target back to 500, so reading 700 shows that the later set dropped the
  // waiting one.
  card.SetHpMonitor(500, 0, false, 0.3f, false);
  card.SetHpMonitor(700, 0, false, 0, false);
  h_.Seconds(0.6f);
  EXPECT_EQ(card.LastHP(), 700) << "the delayed set was cancelled";
}

// LastHP and LastShield are the targets a set leaves behind, CurrHP and CurrShield the numbers the
// gauges have reached on their way there. The test lets the card settle until both agree, then
// changes HP and shield together to see the order in which they run.
TEST_F(BattleHudTest, TheGaugesFollowTheMonitorsTheShieldFirstAndAnEmptyMaximumShowsAnEmptyGauge) {
  UIBattle_Card& card = Own(0);
  card.Begin(nullptr);
  h_.Seconds(1.0f);
  const int max = card.LastHPMax();
  // The maximum is the divisor of the gauge ratio checked below, and the later expectations
  // subtract 200 from the current HP, so the test stops here when the card came up without HP.
  ASSERT_GT(max, 0);
  EXPECT_EQ(card.CurrHP(), card.LastHP());
  EXPECT_FLOAT_EQ(card.m_HPGauge->value(),
                  static_cast<float>(card.CurrHP()) / static_cast<float>(max));

  const int hpBefore = card.CurrHP();
  // HP drops by 200 and the shield rises to 100 in one call. After 0.25 s the shield has begun to
  // move and HP still stands at its old number; 1.5 s later both have arrived. Running them side
  // by side would fail the first check, and dropping the queued HP change would fail the last.
  card.SetHpMonitor(hpBefore - 200, 100, false, 0, false);
  h_.Seconds(0.25f);
  EXPECT_EQ(card.CurrHP(), hpBefore) << "HP waits while the shield animates";
  EXPECT_GT(card.CurrShield(), 0);
  h_.Seconds(1.5f);
  EXPECT_EQ(card.CurrShield(), 100);
  EXPECT_EQ(card.CurrHP(), hpBefore - 200);
  // The label puts the shield before the HP, with a slash between, so a card at HP 800 with shield
  // 100 reads "100/800".
  EXPECT_EQ(card.m_HPText->text(), "100/" + std::to_string(hpBefore - 200));

  // A maximum of 0 would be the divisor of the gauge ratio, so the gauge is expected at exactly 0.
  // The HP update after it must leave CurrHP as it was: a change is not stored for later while
  // there is no maximum.
  card.UpdateHPMax(0, JQNumericMonitoringType::Finish);
  EXPECT_EQ(card.m_HPGauge->value(), 0.0f);
  card.UpdateHP(10, JQNumericMonitoringType::Finish);
  EXPECT_EQ(card.CurrHP(), hpBefore - 200) << "no HP change reaches a gauge without a maximum";
}

// DoCardActions runs some actions at once and puts the rest into three stores: after the step, at
// the finish, or by dynamic skill. The cases give the size of each store, so the actions missing
// from the three numbers are those that ran immediately.
TEST_F(BattleHudTest, CardActionsSortIntoImmediatePostFinishAndPerSkillGroups) {
  using A = eCardActionType;
  // In the first case the Damage before the resurrection runs at once, while the Resurrection, the
  // Heal and the RemoveBuff go to the finish, which makes 3. That RemoveBuff would go to the post
  // store without a resurrection ahead of it, as the second case shows, so the finish rule
  // outranks the post rule. In the third case two actions of skill 200 share a container and 201
  // gets its own: three actions, two containers.
  struct Case {
    const char* what;
    std::vector<std::pair<A, std::uint8_t>> actions;
    std::size_t post, finish, bySkill;
  } cases[] = {
      {"after a resurrection everything waits for the end",
       {{A::Damage, 255}, {A::Resurrection, 255}, {A::Heal, 255}, {A::RemoveBuff, 255}},
       0,
       3,
       0},
      {"removals and deaths come after the step",
       {{A::RemoveBuff, 255}, {A::Dead, 255}, {A::Heal, 255}},
       2,
       0,
       0},
      {"a dynamic skill's actions wait for its presentation",
       {{A::Damage, 200}, {A::Heal, 201}, {A::Damage, 200}},
       0,
       0,
       2},
      {"a pre-resurrection starts the finish too",
       {{A::PreResurrection, 255}, {A::Damage, 255}},
       0,
       2,
       0},
  };
  for (const Case& c : cases) {
    // Each case loads a new scene, because the stores belong to the card and would otherwise still
    // hold the actions of the case before. These locals stand beside the fixture's own harness and
    // scene, so the card must come from s and not from Own.
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    ASSERT_TRUE(s.Load(eBattleMode::WorldDungeon, 1, 1));
    UIBattle_Card& card = *s.Page()->m_CardDecks[0]->GetCard(0);
    card.SetHpMonitor(123, 4, false, 0, false);
    std::vector<std::unique_ptr<CardAction>> empty;
    // An empty list must leave the HP target alone. The 123 set just above is a number the check
    // can recognise.
    card.DoCardActions(empty, nullptr, false, 0.0f);
    EXPECT_EQ(card.LastHP(), 123) << "an empty list changes nothing";
    std::vector<std::unique_ptr<CardAction>> list;
    for (const auto& [type, skill] : c.actions) list.push_back(Make(type, skill, 10));
    card.DoCardActions(list, nullptr, false, 0.0f);
    // The list is emptied by the call: the actions that wait have moved into the card's stores,
    // and the caller must not expect to find them in its own list afterwards.
    EXPECT_TRUE(list.empty()) << c.what;
    EXPECT_EQ(card.PostActionCount(), c.post) << c.what;
    EXPECT_EQ(card.FinishActionCount(), c.finish) << c.what;
    EXPECT_EQ(card.BySkillContainers().size(), c.bySkill) << c.what;
  }
}

// The delay is 0.15 s for each place in the row, with 0.4 s more for supporters and event
// monsters. A SupportFriend at index 1 waits 0.15 + 0.4 = 0.55 s, a MonsterEvent at index 0 waits
// 0.4 s, and a MonsterBoss at index 4 gets no extra and waits 0.6 s.
TEST_F(BattleHudTest, ACardAppearsAfterItsIndexTimesAFifteenthSupportersAndEventMonstersLater) {
  using B = eBATTLE_CARD_TYPE;
  struct Case {
    int index;
    B type;
    float delay;
  } cases[] = {{0, B::Self, 0.0f},
               {2, B::Monster, 0.3f},
               {1, B::SupportFriend, 0.55f},
               {0, B::MonsterEvent, 0.4f},
               {3, B::SupportGuildFriend, 0.85f},
               {4, B::MonsterBoss, 0.6f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(UIBattle_Card::SpawnDelay(c.index, c.type), c.delay) << c.index;

  // Own(2) has a spawn delay of 2 x 0.15 = 0.3 s, and another 0.5 s passes before the card is
  // seen. It is hidden from the call on, still hidden at 0.8 s and fully shown by 1.2 s. The wait
  // object is taken from a pool with POP and has to go back through Release.
  UIBattle_Card& card = Own(2);
  auto wait = WaitEventDelegate::POP();
  card.Spawn(wait.get(), true);
  EXPECT_EQ(card.m_CardRoot->alpha(), 0.0f);
  h_.Seconds(0.3f + 0.5f);
  EXPECT_EQ(card.m_CardRoot->alpha(), 0.0f) << "not before index x 0.15 + 0.5 s";
  h_.Seconds(0.4f);
  EXPECT_EQ(card.m_CardRoot->alpha(), 1.0f);
  EXPECT_TRUE(Contains(s_.calls, "effect.Clone:UI_CardEnterA:Act"));
  WaitEventDelegate::Release(std::move(wait));
}

TEST_F(BattleHudTest, TauntingEnemiesShieldTheOthersExceptAimedOnes) {
  // The pair holds an enemy's Taunt and Aim values. Once an enemy taunts, the enemies that can be
  // chosen are those with a taunt or an aim, so {1,0}, {0,1}, {0,0} leaves the first two. The
  // preselected card is the last target if it is still eligible, otherwise the first eligible one.
  // That is why last target 2 gives way to enemy 1 in the last case.
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> tauntAim;  // per enemy
    int last;                                       // last target, -1 none
    std::vector<bool> eligible;
    int preselected;
  } cases[] = {
      {"a taunt and an aim", {{1, 0}, {0, 1}, {0, 0}}, -1, {true, true, false}, 0},
      {"no taunt: all", {{0, 0}, {0, 0}, {0, 0}}, -1, {true, true, true}, 0},
      {"the last target when eligible", {{1, 0}, {0, 1}, {0, 0}}, 1, {true, true, false}, 1},
      {"a last target no longer eligible is not preselected",
       {{0, 0}, {1, 0}, {0, 0}},
       2,
       {false, true, false},
       1},
  };
  UIBattle_Deck& enemies = *Page().m_CardDecks[1];
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) {
      Card& model = *Enemy(i).GetCard();
      // The card models live through all the cases, so the values of the case before must be
      // cleared first. Otherwise a taunt from the first case would still shield the others in the
      // "no taunt" case.
      model.ClearFunctionValue();
      model.AddStaticFunctionValue(eFUNCTION_TYPE::Taunt, c.tauntAim[i].first);
      model.AddStaticFunctionValue(eFUNCTION_TYPE::Aim, c.tauntAim[i].second);
    }
    // One call does three things that are checked below: it marks which cards can be chosen,
    // returns and targets the preselected one, and gives the page a curve to draw with a single
    // end, at that card. Passing null as the last target stands for no earlier choice.
    UIBattle_Card* pre = enemies.TargetSelectionActive(eSKILL_TARGET_TYPE::Enemy, &Own(0), nullptr,
                                                       c.last >= 0 ? &Enemy(c.last) : nullptr);
    std::vector<bool> eligible;
    for (int i = 0; i < 3; ++i) eligible.push_back(Enemy(i).TargetSelectionEnabled());
    EXPECT_EQ(eligible, c.eligible) << c.what;
    EXPECT_EQ(pre, &Enemy(c.preselected)) << c.what;
    EXPECT_TRUE(Enemy(c.preselected).IsTargeted()) << c.what;
    EXPECT_TRUE(Page().CurveInfo().m_Draw) << c.what;
    EXPECT_EQ(Page().CurveInfo().m_EndPositions.size(), 1u) << c.what;
  }
  // The friend side goes through the same preselection. With no last target the first eligible
  // card is taken, and here that is the acting card itself.
  UIBattle_Card* self = Page().m_CardDecks[0]->TargetSelectionActive(eSKILL_TARGET_TYPE::Friend,
                                                                     &Own(0), nullptr, nullptr);
  EXPECT_EQ(self, &Own(0)) << "a friend skill whose owner is the first eligible card preselects it";
}

TEST_F(BattleHudTest, ARandomCardOfAnEmptyDeckIsNoneAndDrawsNothing) {
  UIBattle_Deck& deck = *Page().m_CardDecks[1];
  // DrawCount counts the random numbers the battle has used. A successful pick uses one. A pick
  // from an empty deck must use none, or the battle's later random results would shift although
  // nothing was chosen.
  const std::uint64_t draws = s_.GetBattle()->DrawCount();
  EXPECT_NE(deck.GetRandomCard(), nullptr);
  EXPECT_EQ(s_.GetBattle()->DrawCount(), draws + 1);
  deck.UnSet();
  // A setup without a deck model leaves the widget with no cards. GetRandomCard and GetCard then
  // answer null, and GetCard does so for a negative index too, so callers have to check the
  // result.
  deck.Setup(nullptr, &Page(), true);
  const std::uint64_t before = s_.GetBattle()->DrawCount();
  EXPECT_EQ(deck.GetRandomCard(), nullptr);
  EXPECT_EQ(s_.GetBattle()->DrawCount(), before);
  EXPECT_EQ(deck.GetCard(-1), nullptr);
  EXPECT_EQ(deck.GetCard(0), nullptr);
}

// ShowBattleText starts the texts of one action at or after the time it is given and returns the
// time at which the next action may start. With T = 0.4 and a start of 1, the first case shows
// Counter at 1, Immune at 1.2 and Critical at 1.6, and returns 2.0. The counter text thus holds up
// the next one for T / 2, while the immune and critical texts each take a full T.
TEST_F(BattleHudTest, TextsOfOneActionStartAtTheirDelaysAndTheNextMayStartAfterThem) {
  UIBattle_TextContainer& texts = *Page().m_BattleBoard->m_TextContainer;
  const float T = texts.m_TextDelayTime;
  using F = eCardActionDamageFlag;
  // The shown list is in order of start. An action without a text, such as the HitRate buff,
  // returns the start unchanged, so it leaves no gap before the next action. A drain heal shows
  // two Heal texts T / 2 apart and returns 1 + 1.5 T: half a step for the first and a full one for
  // the second.
  struct Case {
    const char* what;
    eCardActionType type;
    int flags;
    eFUNCTION_TYPE function;
    std::vector<std::pair<eBattleTextType, float>> shown;  // type and start, from d = 1
    float next;
  } cases[] = {
      {"critical with counter and immune",
       eCardActionType::Damage,
       static_cast<int>(F::Critical) | static_cast<int>(F::Counter) | static_cast<int>(F::Immune),
       eFUNCTION_TYPE::None,
       {{eBattleTextType::Counter, 1},
        {eBattleTextType::Immune, 1 + T / 2},
        {eBattleTextType::Critical, 1 + 1.5f * T}},
       1 + 2.5f * T},
      {"an evaded hit",
       eCardActionType::Damage,
       static_cast<int>(F::Evade),
       eFUNCTION_TYPE::None,
       {{eBattleTextType::Miss, 1}},
       1 + T},
      {"a drain heal",
       eCardActionType::Heal,
       0,
       eFUNCTION_TYPE::RatioHPDrain,
       {{eBattleTextType::Heal, 1}, {eBattleTextType::Heal, 1 + T / 2}},
       1 + 1.5f * T},
      {"a plain block",
       eCardActionType::Damage,
       static_cast<int>(F::Block),
       eFUNCTION_TYPE::None,
       {{eBattleTextType::Block, 1}},
       1 + T},
      {"an attack buff",
       eCardActionType::AddBuff,
       0,
       eFUNCTION_TYPE::Attack,
       {{eBattleTextType::Damage, 1}},
       1 + T},
      {"an unlisted buff shows nothing",
       eCardActionType::AddBuff,
       0,
       eFUNCTION_TYPE::HitRate,
       {},
       1},
  };
  UIBattle_Card& card = Enemy(0);
  for (const Case& c : cases) {
    // Running texts go back to the pool by themselves when their clips end. The ASSERT after the
    // wait matters because the checks below compare the whole running list, and a text left from
    // the case before would shift each index.
    h_.Seconds(5.0f);  // every earlier text has gone back
    ASSERT_TRUE(texts.RunningTexts().empty()) << c.what;
    card.SetHpMonitor(500, 0, false, 0, false);
    CardAction action;
    action.action_type = c.type;
    // The flags are bits joined as integers, so one action can carry Critical, Counter and Immune
    // together. The cast back makes a value that need not be a named member of the enum.
    action.damage_flag = static_cast<F>(c.flags);
    action.function_type = c.function;
    action.intValue = 120;
    bool forced = false;
    const float next = texts.ShowBattleText(card, action, 1.0f, forced);
    EXPECT_FLOAT_EQ(next, c.next) << c.what;
    std::vector<std::pair<eBattleTextType, float>> shown;
    for (const UIBattle_Text* text : texts.RunningTexts())
      shown.emplace_back(text->TextType(), text->StartDelay());
    ASSERT_EQ(shown.size(), c.shown.size()) << c.what;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].first, c.shown[i].first) << c.what << " " << i;
      EXPECT_FLOAT_EQ(shown[i].second, c.shown[i].second) << c.what << " " << i;
    }
    EXPECT_FALSE(forced) << c.what;
    // The action still carries an amount of 120 although it was evaded. The 1.5 s give a delayed
    // HP change time to land, so a target still at 500 shows that none was scheduled.
    if (c.type == eCardActionType::Damage && (c.flags & static_cast<int>(F::Evade)) != 0) {
      h_.Seconds(1.5f);
      EXPECT_EQ(card.LastHP(), 500) << "a miss changes no HP";
    }
  }
}

// Buff counts, cooldown changes and stat changes show their own words (as the string table
// writes them); a marker's text waits for its effect on the card.
TEST_F(BattleHudTest, BuffCountsCooldownChangesAndStatChangesShowTheirWords) {
  // Row 2 gives a name to the skill the cards in this scene use, so both the timer case and the
  // cooldown cases can print "Bolt". The table is a singleton that outlives the fixture, which is
  // why the test clears it at its end.
  LoadTable<SkillInfoManager>(R"(<Row IDN="2" ID="Bolt" Type="Active" Target="Enemy"/>)");
  AddToStringTable({{"TBL_Skill_Name_Bolt", "Bolt"},
                    {"Battle_Text_Func_EvadeChance", "Evade"},
                    {"Battle_Text_BuffCountBuff", "{0} x{1}"},
                    {"Battle_Text_Func_TimerActiveSkill_R", "{0} ready"},
                    {"Battle_Text_AddCoolTime_Inc", "{0} +{1}s"},
                    {"Battle_Text_AddCoolTime_Dec", "{0} -{1}s"},
                    {"Battle_Text_Func_RatioAttackPower", "Attack"},
                    {"Battle_Text_Func_RemoveStun", "Stun removed"},
                    {"Battle_Text_FuncIncrease", "up"},
                    {"Battle_Text_FuncDecrease", "down"}});
  // The test's effects report their lengths from this map. The 0.6 s is used by the marked damage
  // at the end of the test, whose text waits that long.
  s_.effects->durations["MK_Damage_2_Middle:Hit"] = 0.6f;
  UIBattle_TextContainer& texts = *Page().m_BattleBoard->m_TextContainer;
  const float T = texts.m_TextDelayTime;
  using F = eFUNCTION_TYPE;
  using B = eBattleTextType;
  struct Shown {
    std::string words;
    B type;
    float start;
  };
  // The action's fields change their meaning with its function. floatValue2 is the count for
  // EvadeChance (3 gives "x3"), the skill's IDN for TimerActiveSkill (2 is Bolt, 99 is in no row)
  // and the seconds for AddCoolTime (-1.5 gives "-1.5s"). For a cooldown intValue is the index of
  // the card's skill, so 5 finds none. An unknown skill shows no text and returns the start time
  // unchanged.
  struct Case {
    const char* what;
    eCardActionType type;
    F function;
    int intValue;
    float floatValue, floatValue2;
    std::vector<Shown> shown;
    float next;
  } cases[] = {
      {"an evade-chance buff",
       eCardActionType::AddBuff,
       F::EvadeChance,
       0,
       0,
       3,
       {{"Evade x3", B::SkillFuncDec, 1}},
       1 + T},
      {"a timer buff of a named skill",
       eCardActionType::AddBuff,
       F::TimerActiveSkill,
       0,
       0,
       2,
       {{"Bolt ready", B::SkillFuncDec, 1}},
       1 + T},
      {"a timer buff of an unknown skill",
       eCardActionType::AddBuff,
       F::TimerActiveSkill,
       0,
       0,
       99,
       {},
       1},
      {"a longer cooldown",
       eCardActionType::SkillCoolTimeUpdate,
       F::AddCoolTime,
       0,
       0,
       2,
       {{"Bolt +2s", B::SkillFuncInc, 1}},
       1 + T},
      {"a shorter cooldown",
       eCardActionType::SkillCoolTimeUpdate,
       F::AddCoolTime,
       0,
       0,
       -1.5f,
       {{"Bolt -1.5s", B::SkillFuncDec, 1}},
       1 + T},
      {"a cooldown change of a skill the card lacks",
       eCardActionType::SkillCoolTimeUpdate,
       F::AddCoolTime,
       5,
       0,
       2,
       {},
       1},
      {"a stat going down",
       eCardActionType::SkillFunction,
       F::RatioAttackPower,
       0,
       -0.2f,
       0,
       {{"Attack down", B::SkillFuncDec, 1}},
       1 + T},
      {"a stat going up",
       eCardActionType::SkillFunction,
       F::RatioAttackPower,
       0,
       0.1f,
       0,
       {{"Attack up", B::SkillFuncInc, 1}},
       1 + T},
      {"a stun removed",
       eCardActionType::SkillFunction,
       F::RemoveStun,
       0,
       -1,
       0,
       {{"Stun removed", B::SkillFuncInc, 1}},
       1 + T},
  };
  // For a stat the sign of floatValue picks the word and the type: -0.2 gives "down" and
  // SkillFuncDec, 0.1 gives "up" and SkillFuncInc. A removed stun is an exception to that reading,
  // as it carries -1 and still shows as SkillFuncInc with neither word after it.
  UIBattle_Card& card = Enemy(0);
  for (const Case& c : cases) {
    h_.Seconds(5.0f);
    ASSERT_TRUE(texts.RunningTexts().empty()) << c.what;
    CardAction action;
    action.action_type = c.type;
    action.function_type = c.function;
    action.intValue = c.intValue;
    action.floatValue = c.floatValue;
    action.floatValue2 = c.floatValue2;
    bool forced = false;
    EXPECT_FLOAT_EQ(texts.ShowBattleText(card, action, 1.0f, forced), c.next) << c.what;
    ASSERT_EQ(texts.RunningTexts().size(), c.shown.size()) << c.what;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      const UIBattle_Text& text = *texts.RunningTexts()[i];
      EXPECT_EQ(text.m_Text->text(), c.shown[i].words) << c.what;
      EXPECT_EQ(text.TextType(), c.shown[i].type) << c.what;
      EXPECT_FLOAT_EQ(text.StartDelay(), c.shown[i].start) << c.what;
    }
  }

  // A damage that stacks two damage markers: the marker effect lands after 0.6 s, its text then,
  // and the number one text later; the routine must wait for the effect.
  h_.Seconds(5.0f);
  // From here on the call log is about the marked damage. The log keeps growing over a test, so
  // without the clear a clone from an earlier step could satisfy the check.
  s_.calls.clear();
  CardAction marked;
  marked.action_type = eCardActionType::Damage;
  marked.damage_flag = eCardActionDamageFlag::MarkerDamage;
  marked.special_state_count = 2;
  marked.intValue = 120;
  bool forced = false;
  // The start of 1 plus the effect's 0.6 s puts the marker text at 1.6. The number follows one T
  // later at 1.6 + T, and the next action may start at 1.6 + 2 T. The forced flag comes back true,
  // unlike in the cases above, and tells the caller that it has to wait for this action.
  EXPECT_FLOAT_EQ(texts.ShowBattleText(card, marked, 1.0f, forced), 1.6f + 2 * T);
  EXPECT_TRUE(forced);
  EXPECT_TRUE(Contains(s_.calls, "effect.Clone:MK_Damage_2_Middle:Hit"));
  ASSERT_EQ(texts.RunningTexts().size(), 2u);
  EXPECT_EQ(texts.RunningTexts()[0]->Key(), "Battle_Text_MarkerDamage");
  EXPECT_FLOAT_EQ(texts.RunningTexts()[0]->StartDelay(), 1.6f);
  EXPECT_EQ(texts.RunningTexts()[1]->TextType(), B::Damage);
  EXPECT_FLOAT_EQ(texts.RunningTexts()[1]->StartDelay(), 1.6f + T);
  SkillInfoManager::ClearInstance();
}

// Each pooled text draws above the ones made before it, its skill icon's fill above the icon and
// the frame on top.
TEST_F(BattleHudTest, EachPooledTextDrawsAboveTheOnesMadeBeforeIt) {
  UIBattle_TextContainer& texts = *Page().m_BattleBoard->m_TextContainer;
  // Three texts are taken from the pool at the same time, so it must hold at least three. On this
  // unused pool they come out in the order they were made, which lets the loop below use i both as
  // the place in the running list and as the base depth.
  ASSERT_GE(texts.IdleCount(), 3);
  for (int i = 0; i < 3; ++i)
    texts.ShowBattleTextDirect(Enemy(0), "Battle_Text_Immune", eBattleTextType::Immune, 0.0f);
  ASSERT_EQ(texts.RunningTexts().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const UIBattle_Text& text = *texts.RunningTexts()[i];
    // The label, the symbol text and the icon share the text's base depth, the fill adds 1 and the
    // frame adds 2. For the third text that is 2, 3 and 4. Bases are one apart, so the parts of
    // neighbouring texts overlap in number: the first text's frame and the third text's label are
    // both at 2.
    EXPECT_EQ(text.m_Text->depth(), i);
    EXPECT_EQ(text.m_SymbolText->depth(), i);
    EXPECT_EQ(text.m_SkillIcon->IconSprite()->depth(), i);
    EXPECT_EQ(text.m_SkillIconFill->IconSprite()->depth(), i + 1);
    EXPECT_EQ(text.m_SkillIconFrame->IconSprite()->depth(), i + 2);
  }
}

// A cooldown change shows its skill's icon left of its words: the frame in the text's top colour,
// the words moved aside, and the fill running up for a longer cooldown and down for a shorter one
// once the clip starts. A text without a skill shows no icon.
TEST_F(BattleHudTest, ACooldownChangeShowsItsSkillsIconWhoseFillRunsWithTheChange) {
  LoadTable<SkillInfoManager>(
      R"(<Row IDN="2" ID="Bolt" Type="Active" Target="Enemy" IconID="bolt"/>)");
  AddToStringTable({{"TBL_Skill_Name_Bolt", "Bolt"},
                    {"Battle_Text_AddCoolTime_Inc", "{0} +{1}s"},
                    {"Battle_Text_AddCoolTime_Dec", "{0} -{1}s"},
                    {"Battle_Text_Immune", "Immune"}});
  UIBattle_TextContainer& texts = *Page().m_BattleBoard->m_TextContainer;
  // The fill starts at the end it will leave: empty for a longer cooldown, full for a shorter one.
  // The sign of the change alone decides this, so 2 rises from 0 and -1.5 falls from 1.
  struct Case {
    const char* what;
    float change;  // seconds, as the action's second float carries it
    float from;
    bool rises;
  } cases[] = {{"a longer cooldown", 2, 0, true}, {"a shorter cooldown", -1.5f, 1, false}};
  for (const Case& c : cases) {
    h_.Seconds(5.0f);
    ASSERT_TRUE(texts.RunningTexts().empty()) << c.what;
    CardAction action;
    action.action_type = eCardActionType::SkillCoolTimeUpdate;
    action.function_type = eFUNCTION_TYPE::AddCoolTime;
    action.intValue = 0;
    action.floatValue2 = c.change;
    bool forced = false;
    // The start delay of 0.3 s makes the waiting visible. At 0.2 s the fill must still stand at
    // its first amount, and at 0.7 s the clip has been running for 0.4 s and the fill has moved.
    texts.ShowBattleText(Enemy(0), action, 0.3f, forced);
    ASSERT_EQ(texts.RunningTexts().size(), 1u) << c.what;
    const UIBattle_Text& text = *texts.RunningTexts()[0];
    ASSERT_EQ(text.Skill(), Enemy(0).GetCard()->mActiveSkillList[0].get()) << c.what;
    UISprite& frame = *text.m_SkillIconFrame->IconSprite();
    EXPECT_EQ(frame.alpha(), 1.0f) << c.what;
    EXPECT_EQ(frame.color(), UIBattle_Text::ColorsOf(text.TextType()).first) << c.what;
    EXPECT_EQ(text.m_SkillIconFrame->IconName(), "icon_skill_uiframe");
    EXPECT_EQ(text.m_SkillIcon->IconName(), "icon_skill_bolt");
    // The offsets come from the label's own width, so they must be worked out after the words are
    // set. With a label 100 wide and a frame 40 wide, the frame's x is -50 - 20 - 4 = -74 and the
    // label's x is 20 + 2 = 22.
    const float halfLabel = static_cast<float>(text.m_Text->width()) / 2;
    const float halfFrame = static_cast<float>(frame.width()) / 2;
    EXPECT_FLOAT_EQ(text.m_SkillIconFrame->transform().localPosition().x,
                    -halfLabel - halfFrame - 4);
    EXPECT_FLOAT_EQ(text.m_Text->transform().localPosition().x, halfFrame + 2);
    const UISprite& fill = *text.m_SkillIconFill->IconSprite();
    EXPECT_EQ(fill.fillAmount(), c.from) << c.what;
    h_.Seconds(0.2f);
    EXPECT_EQ(fill.fillAmount(), c.from) << c.what << ": it waits for the clip";
    h_.Seconds(0.5f);
    if (c.rises) {
      EXPECT_GT(fill.fillAmount(), c.from) << c.what;
    } else {
      EXPECT_LT(fill.fillAmount(), c.from) << c.what;
    }
  }
  // The cooldown texts have gone back to the pool by now, and the next text may be one of them.
  // The checks therefore also show that a text taken for an action without a skill drops its old
  // skill, hides the frame and returns its words to the middle.
  h_.Seconds(5.0f);
  CardAction immune;
  immune.action_type = eCardActionType::Immune;
  bool forced = false;
  texts.ShowBattleText(Enemy(0), immune, 0.0f, forced);
  ASSERT_EQ(texts.RunningTexts().size(), 1u);
  const UIBattle_Text& text = *texts.RunningTexts()[0];
  EXPECT_EQ(text.Skill(), nullptr);
  EXPECT_EQ(text.m_SkillIconFrame->IconSprite()->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(text.m_Text->transform().localPosition().x, 0.0f) << "the words in the middle";
  SkillInfoManager::ClearInstance();
}

// Each text plays its type's clip in its type's colours, at the size of where it shows, and goes
// back to the pool when the clip ends.
TEST_F(BattleHudTest, ATextPlaysItsTypesClipInItsColoursAtItsSideScaleUntilTheClipEnds) {
  UIBattle_TextContainer& texts = *Page().m_BattleBoard->m_TextContainer;
  // Turns 0 to 255 channels into the 0 to 1 range of the engine's colour, fully opaque. The
  // expected gradient can then be written in the usual byte values.
  const auto rgb = [](int r, int g, int b) {
    return engine::Color(static_cast<float>(r) / 255, static_cast<float>(g) / 255,
                         static_cast<float>(b) / 255, 1);
  };
  using F = eCardActionDamageFlag;
  // A number is drawn with the symbol label and words with the plain one, and an empty symbols
  // string selects the checks for words. An amount of 120 becomes one two-letter pair for each
  // symbol: "rm", "r1", "r2", "r0" for damage and "gp", "g1", "g2", "g0" for a heal. The scale
  // depends on the side, 0.7 of the middle scale over an enemy and 0.95 over an own card. Icon
  // state 0 goes with a critical and 1 with a block.
  struct Case {
    const char* what;
    bool enemy;
    eCardActionType type;
    int flags;
    const char* clip;
    float scale;
    std::string symbols;        // a number's symbol text; "" for words
    int icon;                   // the icon's state; -1 hidden
    engine::Color top, bottom;  // words only
  } cases[] = {
      {"an enemy's damage",
       true,
       eCardActionType::Damage,
       0,
       "Anim_Text_Damage",
       texts.m_TextMiddleScale * 0.7f,
       "rmr1r2r0",
       -1,
       {},
       {}},
      {"an own card's critical",
       false,
       eCardActionType::Damage,
       static_cast<int>(F::Critical),
       "Anim_Text_Damage",
       texts.m_TextMiddleScale * 0.95f,
       "rmr1r2r0",
       0,
       {},
       {}},
      {"a blocked hit",
       true,
       eCardActionType::Damage,
       static_cast<int>(F::Block),
       "Anim_Text_Damage",
       texts.m_TextMiddleScale * 0.7f,
       "rmr1r2r0",
       1,
       {},
       {}},
      {"a heal",
       false,
       eCardActionType::Heal,
       0,
       "Anim_Text_Heal",
       texts.m_TextMiddleScale * 0.95f,
       "gpg1g2g0",
       -1,
       {},
       {}},
      {"a miss", true, eCardActionType::Damage, static_cast<int>(F::Evade), "Anim_Text_State",
       texts.m_TextMiddleScale * 0.7f, "", -1, rgb(191, 182, 172), rgb(255, 249, 229)},
  };
  for (const Case& c : cases) {
    h_.Seconds(5.0f);
    ASSERT_TRUE(texts.RunningTexts().empty()) << c.what;
    UIBattle_Card& card = c.enemy ? Enemy(0) : Own(0);
    CardAction action;
    action.action_type = c.type;
    action.damage_flag = static_cast<F>(c.flags);
    action.intValue = 120;
    bool forced = false;
    texts.ShowBattleText(card, action, 0.0f, forced);
    ASSERT_EQ(texts.RunningTexts().size(), 1u) << c.what;
    UIBattle_Text& text = *texts.RunningTexts()[0];
    // The text is running as soon as it is shown, but the checks on its clip and scale are made
    // after one frame has passed. A zero start delay lets the clip begin in that frame.
    h_.Frames(1);
    ASSERT_NE(text.m_Anim, nullptr);
    EXPECT_TRUE(text.m_Anim->IsPlaying(c.clip)) << c.what;
    EXPECT_FLOAT_EQ(text.transform().localScale().x, c.scale) << c.what;
    // The two labels exclude each other here: a number hides the word label by its alpha, while
    // words are read with their gradient. The colours of the case are compared in the second
    // branch alone, so number cases leave them at their defaults.
    if (!c.symbols.empty()) {
      EXPECT_EQ(text.m_SymbolText->text(), c.symbols) << c.what;
      EXPECT_EQ(text.m_Text->alpha(), 0.0f) << c.what;
    } else {
      EXPECT_TRUE(text.m_Text->applyGradient()) << c.what;
      EXPECT_EQ(text.m_Text->gradientTop(), c.top) << c.what;
      EXPECT_EQ(text.m_Text->gradientBottom(), c.bottom) << c.what;
    }
    EXPECT_EQ(text.m_Icon->gameObject().activeSelf(), c.icon >= 0) << c.what;
    if (c.icon >= 0) {
      EXPECT_EQ(text.m_Icon->activeIndex(), c.icon) << c.what;
    }
    // The rise is measured from where the text stands after its first frame. The clip has to be
    // running 0.5 s later and finished after another 0.6 s, so a clip for these types must be
    // longer than about half a second and shorter than 1.1 s.
    const float risen = text.m_TextParent->transform().localPosition().y;
    h_.Seconds(0.5f);
    EXPECT_GT(text.m_TextParent->transform().localPosition().y, risen) << c.what << " rises";
    EXPECT_EQ(texts.RunningTexts().size(), 1u) << c.what << " runs while its clip does";
    h_.Seconds(0.6f);
    EXPECT_TRUE(texts.RunningTexts().empty()) << c.what << " ends with its clip";
  }
}

TEST_F(BattleHudTest, IconsOfOneEffectShareItUntilTheLastGoesAndMarkersShowOneIconPerStack) {
  UIBattle_Card& card = Own(0);
  s_.calls.clear();
  // The first argument is the buff's id, the one RemoveBuff takes later. Two stuns with different
  // ids need the same effect, so the second adds to RefCount and clones nothing.
  card.AddBuff(1, 0, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 0, 0, 1, nullptr);
  card.AddBuff(2, 0, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 0, 0, 1, nullptr);
  EXPECT_EQ(Count(s_.calls, "effect.Clone:BF_Stun:Hit"), 1);
  ASSERT_EQ(card.PlayingBuffEffects().size(), 1u);
  EXPECT_EQ(card.PlayingBuffEffects()[0].RefCount, 2);
  card.RemoveBuff(1, nullptr);
  // With one stun left the shared effect must keep playing. It is halted when the count reaches 0,
  // once and by the name of its clone, and its entry leaves the list then.
  EXPECT_EQ(Count(s_.calls, "effect.Halt:BF_Stun:BF_Stun#1"), 0);
  card.RemoveBuff(2, nullptr);
  EXPECT_EQ(Count(s_.calls, "effect.Halt:BF_Stun:BF_Stun#1"), 1);
  EXPECT_TRUE(card.PlayingBuffEffects().empty());

  // One marker buff with a stack count of 3 makes three icons under the same id. Each is full and
  // has a sort index above the one before it. Starting the comparison from 0 also demands that the
  // first index is greater than 0. Removing the id takes all three away in one call.
  card.AddBuff(3, 0, eFUNCTION_TYPE::MarkerDamage, eSKILL_BUFF_TYPE::DeBuff, 5, 5, 3, nullptr);
  ASSERT_EQ(card.UIBuffList().size(), 3u);
  std::uint64_t last = 0;
  for (const auto& icon : card.UIBuffList()) {
    EXPECT_EQ(icon->mProcessValue, 1.0f);
    EXPECT_GT(icon->mSortIdx, last) << "icons keep their add order";
    last = icon->mSortIdx;
  }
  card.RemoveBuff(3, nullptr);
  // The list is empty at once, but an icon goes back to the page's pool after it has faded. The
  // pool is therefore counted after twice the fade time, and a full count covers the two stun
  // icons as well.
  EXPECT_TRUE(card.UIBuffList().empty());
  h_.Seconds(UIBattle_Buff::kFadeSeconds * 2);  // the removed icons fade out first
  EXPECT_EQ(Page().IdleBuffs(), PAGE_Battle::kBuffPoolCount);
}

// A disabled card darkens its buffs' effects with it, and lights them again when enabled.
TEST_F(BattleHudTest, ADisabledCardDarkensItsBuffsSharedEffect) {
  UIBattle_Card& card = Own(0);
  card.AddBuff(1, 0, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 0, 0, 1, nullptr);
  ASSERT_EQ(Count(s_.calls, "effect.Clone:BF_Stun:Hit"), 1);
  // The clone's name is part of the expected log entry, so it is copied while the icon still
  // exists. Without a name the darkening could not be tied to this one clone, hence the ASSERT
  // after it.
  const std::string clone = card.UIBuffList().front()->mEmitterName;
  ASSERT_FALSE(clone.empty());
  s_.calls.clear();
  // Both directions are logged as the same call with a different last number, 9 when the card is
  // disabled and 0 when it is enabled again. The log was cleared just before, so each entry has to
  // appear exactly once.
  card.SetDisable(true);
  EXPECT_EQ(Count(s_.calls, "effect.Dark:BF_Stun:" + clone + ":9"), 1);
  card.SetDisable(false);
  EXPECT_EQ(Count(s_.calls, "effect.Dark:BF_Stun:" + clone + ":0"), 1);
  card.RemoveBuff(1, nullptr);
}

// The background pans by stage in the dungeons, turns or glides in the modes that move it, and a
// picture of another size is sized again to cover the screen.
TEST_F(BattleHudTest, TheBackgroundPansByStageMovesByItsMotionAndCoversTheScreen) {
  UIBattle_Background& background = *Page().m_BattleBackground;
  WQYarrow_ImageLoader& loader = *background.m_BackgroundLoader;
  Battle& battle = *s_.GetBattle();
  const int w = background.m_Root->width();
  const int h = background.m_Root->height();
  // The picture is as high as the root and keeps the base proportions, so its width comes from the
  // height. What it is wider than the root, width - w, is the room in which it can pan.
  const int width = h * UIBattle_Background::kBaseWidth / UIBattle_Background::kBaseHeight;
  // The offset is a quarter of the spare width times (3 - stage), and the quarter is an integer
  // division made before the multiplication. With 402 to spare the quarter is 100, so stages 1, 2
  // and 3 sit at 200, 100 and 0. Stage 3 shows the middle of the picture.
  for (int stage : {1, 2, 3}) {
    battle.DungeonStageIdx = stage;
    ASSERT_TRUE(background.Init(Page(), "2101", eBGIMotion::None));
    EXPECT_FLOAT_EQ(loader.transform().localPosition().x,
                    static_cast<float>((width - w) / 4 * (3 - stage)))
        << stage;
  }
  battle.DungeonStageIdx = 1;

  battle.mBattleMode = eBattleMode::Simulation;
  // The dungeon pan left its offset on the loader, so the position is put back before a mode that
  // moves the background itself. The same is done with the scale further down, after the turning
  // case has set it to 1.2.
  loader.transform().set_localPosition({0, 0, 0});
  ASSERT_TRUE(background.Init(Page(), "2101", eBGIMotion::Rotate));
  // A turning picture is a square with the longer side of the root and is enlarged by 1.2. A
  // picture of the root's own proportions would leave parts of the screen bare as it turns.
  EXPECT_EQ(loader.UITexture()->width(), std::max(w, h));
  EXPECT_EQ(loader.UITexture()->height(), std::max(w, h));
  EXPECT_FLOAT_EQ(loader.transform().localScale().x, 1.2f);
  background.Begin();
  TweenRotation* turn = loader.gameObject().GetComponent<TweenRotation>();
  ASSERT_NE(turn, nullptr);
  EXPECT_FLOAT_EQ(turn->duration, UIBattle_Background::kTurnSeconds);
  EXPECT_EQ(turn->style, UITweener::Style::Loop);
  EXPECT_FLOAT_EQ(turn->to.z, 359.99f);
  // The tween loops for as long as it is enabled and would go on turning the same loader in the
  // gliding case, so it is stopped by hand.
  turn->set_enabled(false);

  loader.transform().set_localScale({1, 1, 1});
  loader.transform().set_localPosition({0, 0, 0});
  ASSERT_TRUE(background.Init(Page(), "2102", eBGIMotion::Position));
  background.Begin();
  TweenPosition* glide = loader.gameObject().GetComponent<TweenPosition>();
  ASSERT_NE(glide, nullptr);
  EXPECT_FLOAT_EQ(glide->duration, UIBattle_Background::kPanSeconds);
  EXPECT_EQ(glide->style, UITweener::Style::PingPong);
  // The glide starts with the picture shifted by half of the spare width and ends shifted as far
  // to the other side. With 400 to spare it runs from 200 to -200, a way of 400, and PingPong
  // takes it back again.
  EXPECT_FLOAT_EQ(glide->from.x, static_cast<float>(width - w) / 2);
  EXPECT_FLOAT_EQ(glide->from.x - glide->to.x, static_cast<float>(width - w));
  glide->set_enabled(false);

  // A world dungeon's background keeps still.
  battle.mBattleMode = eBattleMode::WorldDungeon;
  // The motion asked for is Position, yet the mode is a world dungeon. The glide tween is still on
  // the loader and was switched off above, so finding it disabled after Begin shows that the mode
  // decides and that nothing restarted it.
  ASSERT_TRUE(background.Init(Page(), "2102", eBGIMotion::Position));
  background.Begin();
  EXPECT_FALSE(glide->enabled());

  // Pictures of the base size keep their size; others cover the root.
  struct Size {
    int tw, th, wantW, wantH;
  } sizes[] = {{1920, 640, width, h}, {640, 640, w, w}, {4000, 1000, h * 4, h}};
  for (const Size& c : sizes) {
    ASSERT_TRUE(background.Init(Page(), "2101", eBGIMotion::None));
    // This texture lives for one pass of the loop, so the loader is unset again at the end of the
    // pass. The page's callback is called by hand after the texture is in place, because the
    // sizing under test happens there.
    engine::Texture2D texture(c.tw, c.th);
    loader.UnSet();
    loader.SetupByTexture(width, h, &texture);
    background.OnBackgroundApplied(true);
    EXPECT_EQ(loader.UITexture()->width(), c.wantW) << c.tw << "x" << c.th;
    EXPECT_EQ(loader.UITexture()->height(), c.wantH) << c.tw << "x" << c.th;
    loader.UnSet();
  }
}

// The skill name slides in from the right with its decoration fading in, and out to the left with
// the decoration fading out.
TEST_F(BattleHudTest, TheSkillBannerSlidesInAndOutWithItsDecorationsSequences) {
  UIBattle_UI& hud = *Page().m_BattleUI;
  UIBattle_UI::UI_FrontSkillInfo& info = hud.m_FrontSkillInfo;
  ASSERT_TRUE(info.m_FrontSkillTextDecoAnim);
  engine::Transform& label = info.m_FrontSkillText->transform();
  // The label starts more than half the root's width to the right of the middle, so it is out of
  // view. At 0.1 s the decoration is part way in, and by 0.5 s the label is at 0 and the
  // decoration opaque. Checks at both times tell a fade from a jump.
  hud.ActiveFrontSkillText(true, "Skill_Name", true);
  EXPECT_FLOAT_EQ(info.m_FrontSkillTextDecoRoot->transform().localPosition().y,
                  UIBattle_UI::FrontSkillTextDecoRootTopPosY);
  EXPECT_GT(label.localPosition().x, hud.m_MainRoot->width() * 0.5f) << "starts off the right";
  h_.Seconds(0.1f);
  EXPECT_GT(info.m_FrontSkillTextDeco->alpha(), 0.0f);
  EXPECT_LT(info.m_FrontSkillTextDeco->alpha(), 1.0f) << "the decoration fades in";
  h_.Seconds(0.4f);
  EXPECT_NEAR(label.localPosition().x, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(info.m_FrontSkillTextDeco->alpha(), 1.0f);

  // Hiding needs no name. The label leaves through the left side instead of going back to the
  // right, so its end position is compared with minus half the root's width.
  hud.ActiveFrontSkillText(false, "", true);
  h_.Seconds(0.1f);
  EXPECT_LT(info.m_FrontSkillTextDeco->alpha(), 1.0f) << "the decoration fades out";
  EXPECT_GT(info.m_FrontSkillTextDeco->alpha(), 0.0f);
  h_.Seconds(0.4f);
  EXPECT_FLOAT_EQ(info.m_FrontSkillTextDeco->alpha(), 0.0f);
  EXPECT_LT(label.localPosition().x, -hud.m_MainRoot->width() * 0.5f) << "gone off the left";
}

// A rising switch puts the new board a screen below the shown one and springs both up; the caller
// waits until the spring stops, when the old board is let go. A board that fails to load ends its
// switch at once, and a fade to the same board changes nothing and keeps nobody waiting.
TEST_F(BattleHudTest, ARisingBoardSwitchHoldsItsWaitUntilTheBoardHasRisen) {
  UIBattle_Board& board = *Page().m_BattleBoard;
  ASSERT_TRUE(board.m_BoardImageTransform);
  engine::Transform& image = board.m_BoardImageTransform->transform();
  const float h = static_cast<float>(board.m_MainRoot->height());
  // The rising board's picture is in the cache already: it loads and applies at once.
  engine::Texture2D png(8, 8, engine::TextureFormat::ARGB32, false);
  WQX_ImageLoaderCache::Instance().AddImageData(
      URLData::GetBoardImageURL(eBOARD_IMAGE_TYPE::LSIZE, 1204).tag,
      std::make_shared<WQX_ImageLoaderCache::ImageCacheItem>(png.EncodeToPNG()));
  ASSERT_TRUE(board.BoardSwitch(eBoardSwitchType::None, "1203", "", nullptr, 0));
  // The board has two loaders and CurrentLoader tells which one holds the present board. Such a
  // lookup has to be repeated after a switch, as the index may have changed; a pointer taken
  // before the switch goes on meaning the old board.
  WQYarrow_ImageLoader* shown =
      (board.CurrentLoader() == 0 ? board.m_BoardLoader0 : board.m_BoardLoader1).get();
  // The old board is put at 0 so that the new one's start can be given as -h. The parent's height
  // is noted next, because the rise moves that parent and not the two loaders.
  shown->transform().set_localPosition({0, 0, 0});
  const float imageY = image.localPosition().y;

  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  ASSERT_TRUE(board.BoardSwitch(eBoardSwitchType::Bottom2Top, "1204", "", wait.get(), 5));
  WQYarrow_ImageLoader* rising =
      (board.CurrentLoader() == 0 ? board.m_BoardLoader0 : board.m_BoardLoader1).get();
  ASSERT_NE(rising, shown);
  EXPECT_FLOAT_EQ(rising->transform().localPosition().y, -h) << "a screen below the shown one";
  EXPECT_TRUE(board.IsSwitching());
  h_.Frames(2);
  EXPECT_TRUE(wait->IsWaitting()) << "rising";
  EXPECT_TRUE(shown->IsSetup()) << "the old board shows while the new one rises";
  // Frames run until the caller's wait ends, for at most 600 of them. The parent has then gone up
  // by h, which brings the new board from -h to 0. The tolerance of 1 allows for a spring that
  // stops near its goal.
  ASSERT_TRUE(h_.RunUntil([&] { return !wait->IsWaitting(); }, 60 * 10, "the rise"));
  EXPECT_NEAR(image.localPosition().y, imageY + h, 1.0f);
  EXPECT_FALSE(board.IsSwitching());
  EXPECT_FALSE(shown->IsSetup()) << "let go at the switch's end";

  // No frame runs between this call and its checks, so the switch has to end within the call
  // itself. The wait would otherwise stay held by a board that has nothing to show. BoardSwitch
  // still returns true, since the image name was acceptable.
  ASSERT_TRUE(board.BoardSwitch(eBoardSwitchType::Bottom2Top, "1205", "", wait.get(), 5));
  EXPECT_FALSE(board.IsSwitching()) << "a board that cannot load ends its switch";
  EXPECT_FALSE(wait->IsWaitting());

  // The failed board remains the current one by name, so asking for 1205 again counts as the same
  // board. The call succeeds, starts no fade and takes no hold on the wait.
  ASSERT_TRUE(board.BoardSwitch(eBoardSwitchType::Fade, "1205", "", wait.get(), 1));
  EXPECT_FALSE(board.IsSwitching()) << "the same board: nothing to wait for";
  EXPECT_FALSE(wait->IsWaitting());
  WaitEventDelegate::Release(std::move(wait));
  // The image cache is a singleton and still holds the picture put in for 1204. Emptying it keeps
  // that picture from loading in a later test that counts on its absence.
  WQX_ImageLoaderCache::Instance().ClearAllCachedData();
}

TEST_F(BattleHudTest, TheBoardRefusesAnImageNameThatWouldLeaveItsFolder) {
  UIBattle_Board& board = *Page().m_BattleBoard;
  ASSERT_TRUE(board.BoardSwitch(eBoardSwitchType::None, "1203", "", nullptr, 0));
  EXPECT_EQ(board.BoardImage(), "1203");
  // Clearing the log first makes the count below belong to the refusal alone. A name with parent
  // folders in it must return false, leave the board and its name as they were, and log one error.
  h_.log().Clear();
  EXPECT_FALSE(board.BoardSwitch(eBoardSwitchType::Bottom2Top, "../../save/1203", "", nullptr, 0));
  EXPECT_EQ(board.BoardImage(), "1203");
  EXPECT_EQ(h_.log().errors().size(), 1u);
}

}  // namespace

namespace {

TEST_F(BattleHudTest, TheEventAlarmCountsDownToNotAcceptedOrWaitsForOkWithoutATimeout) {
  UIBattle_BattleEventAlarm& alarm = *Page().m_BattleUI->m_BattleEventAlarm;
  // Each case runs for about five seconds. A timeout of 3 answers false by itself, and 0 gives no
  // answer until the button is tapped. In the last case the tap comes after one second of a
  // timeout of 5, and the one-element list also shows that the countdown adds no second answer.
  struct Case {
    int timeout;
    bool tap;
    std::vector<bool> answers;
  } cases[] = {{3, false, {false}}, {0, false, {}}, {0, true, {true}}, {5, true, {true}}};
  for (const Case& c : cases) {
    CS_BattleEventData event;
    event.active_timeout = c.timeout;
    std::vector<bool> answers;
    // The callback captures a list that lives for one pass of the loop. An alarm that nobody
    // answered is closed at the end of its pass, so the callback is used up while the list still
    // exists.
    alarm.Open(event, [&](bool accepted) { answers.push_back(accepted); });
    EXPECT_EQ(alarm.m_Description->text(), "COMMON_BattleEventAlarm");
    h_.Seconds(1.0f);
    if (c.timeout > 0) {
      EXPECT_LT(alarm.m_ProgressBar->value(), 1.0f) << c.timeout;
    }
    if (c.tap) h_.Tap("**/BattleEventAlarm/Btn_Ok");
    h_.Seconds(4.0f);
    EXPECT_EQ(answers, c.answers) << c.timeout << " " << c.tap;
    // This branch is for the case with no timeout and no tap. The bar stays full because nothing
    // counts down, and the button press afterwards closes the alarm for the next case. Its answer
    // arrives after the comparison and does not count.
    if (answers.empty()) {
      EXPECT_EQ(alarm.m_ProgressBar->value(), 1.0f) << "a full bar waits for the button";
      alarm.OnClickedOk();
    }
  }
}

// The alarm grows in as it opens and plays that backwards as it closes; an alarm opened again while
// the last one closes stays up.
TEST_F(BattleHudTest, TheEventAlarmOpensWithItsClipAndClosesWithItBackwards) {
  UIBattle_BattleEventAlarm& alarm = *Page().m_BattleUI->m_BattleEventAlarm;
  ASSERT_TRUE(alarm.m_OpenAnim);
  engine::Transform& root = alarm.m_Root->transform();
  CS_BattleEventData event;
  std::vector<bool> answers;
  alarm.Open(event, [&](bool accepted) { answers.push_back(accepted); });
  EXPECT_TRUE(alarm.m_OpenAnim->IsPlaying(UIBattle_BattleEventAlarm::kOpenClip));
  h_.Seconds(0.1f);
  EXPECT_LT(root.localScale().x, 1.0f) << "still growing";
  h_.Seconds(0.3f);
  EXPECT_FLOAT_EQ(root.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(alarm.m_Root->alpha(), 1.0f);

  // The answer is delivered inside the button call, while the closing clip takes about the length
  // of the opening one. Code that reacts to the answer therefore runs with the alarm still partly
  // on the screen.
  alarm.OnClickedOk();
  EXPECT_EQ(answers, std::vector<bool>{true}) << "the answer does not wait for the clip";
  h_.Seconds(0.1f);
  EXPECT_GT(alarm.m_Root->alpha(), 0.0f) << "closing";
  EXPECT_LT(root.localScale().x, 1.0f);
  h_.Seconds(0.3f);
  EXPECT_FLOAT_EQ(alarm.m_Root->alpha(), 0.0f);

  // An alarm opened without a callback can be answered as well, so the button has to cope with
  // having nobody to tell.
  alarm.Open(event, nullptr);
  h_.Seconds(0.3f);
  alarm.OnClickedOk();
  h_.Seconds(0.05f);
  // The second opening falls 0.05 s into the closing clip. Half a second later the old closing
  // would long have hidden the root, so a full alpha shows that its end no longer applies to the
  // new alarm.
  alarm.Open(event, nullptr);
  h_.Seconds(0.5f);
  EXPECT_FLOAT_EQ(alarm.m_Root->alpha(), 1.0f) << "the new alarm stays up";
  alarm.OnClickedOk();
  h_.Seconds(0.5f);
}

TEST_F(BattleHudTest, TheArrowIsAnArcCutShortOfItsTargetAndRestartsOnlyWhenAnEndMoves) {
  // The third case has both ends at the same point, where a direction between them has no length.
  // Even then the curve must give at least one point, begin at the start position and stay within
  // kMaxPoints.
  struct Case {
    engine::Vector3 from, to;
  } cases[] = {
      {{0, -200, 0}, {0, 200, 0}}, {{-300, -200, 0}, {300, 150, 0}}, {{0, 0, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    const std::vector<engine::Vector3> points =
        UIBattle_TargetCurve::ControlPoints(c.from, c.to, 0.6f);
    EXPECT_LE(points.size(), static_cast<std::size_t>(UIBattle_TargetCurve::kMaxPoints));
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), c.from) << "the arc starts at the acting card";
  }
  UIBattle_TargetCurve& arrow = *Page().TargetCurves()[0];
  // The ends are given once and the page keeps the line growing frame by frame, so EndIndex rises
  // without another draw call. After an end moves, one frame may bring the line at most as far as
  // two frames did before, which it can manage if it began again from its start.
  Page().TargetSelection_Draw({0, -200, 0}, {{0, 200, 0}});
  h_.Frames(2);
  const float grown = arrow.EndIndex();
  EXPECT_GT(grown, 0.0f);
  h_.Frames(2);
  EXPECT_GT(arrow.EndIndex(), grown) << "the same ends keep growing the line";
  Page().TargetSelection_Draw({0, -200, 0}, {{100, 200, 0}});
  h_.Frames(1);
  EXPECT_LE(arrow.EndIndex(), grown) << "a moved end starts the line again";
}

// Each arrow carries its head as an end cap of its own name with the head picture, repeats its
// line texture along itself and the head once, draws at the board-top panel's queue, and grows
// by its speed curve.
TEST_F(BattleHudTest, TheArrowCarriesItsHeadAndGrowsByItsSpeedCurve) {
  const auto& arrows = Page().TargetCurves();
  ASSERT_EQ(arrows.size(), 5u);
  // The end cap names count from 1 while the arrows count from 0. A name of its own for each arrow
  // keeps the caps apart, and the head's material takes its name from it with " EndCap" added.
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    const engine::VectorLine* line = arrows[i]->Line();
    ASSERT_NE(line, nullptr);
    const std::string cap = "ArrowHeader_" + std::to_string(i + 1);
    EXPECT_EQ(line->endCap(), cap);
    EXPECT_TRUE(line->continuousTexture);
    ASSERT_NE(line->renderer(), nullptr);
    const std::vector<engine::Material*> materials = line->renderer()->sharedMaterials();
    ASSERT_EQ(materials.size(), 2u) << "the line and its head";
    // The line's material repeats its texture eight times along the arrow, while the head's has a
    // scale of 1 in both directions and shows its picture once.
    EXPECT_EQ(materials[0]->mainTextureScale(), engine::Vector2(8, 1));
    EXPECT_EQ(materials[1]->name(), cap + " EndCap");
    EXPECT_EQ(materials[1]->mainTextureScale(), engine::Vector2(1, 1));
    EXPECT_NE(materials[1]->mainTexture(), nullptr) << "the head picture";
  }
  // The line draws at the queue it is given (the board-top panel's, at the page's start).
  UIBattle_TargetCurve& arrow = *arrows[0];
  // The arrow was already set up by the page, so it is taken down before Init runs again with
  // another render queue. The value 3777 is merely one the page would not have given it, so
  // finding it shows that Init passes the queue on.
  arrow.Uninit();
  arrow.Init("TargetLine_1", "ArrowHeader_1", 3777, nullptr, 21);
  EXPECT_EQ(arrow.Line()->renderer()->sharedMaterials()[0]->renderQueue(), 3777);
  // Twice the speed over the whole curve grows the line twice as far in the same frames.
  Page().TargetSelection_Draw({0, -200, 0}, {{0, 200, 0}});
  h_.Frames(2);
  const float plain = arrow.EndIndex();
  ASSERT_GT(plain, 0.0f);
  // Drawing the same ends again would let the present line go on growing. Switching the arrow off
  // first makes the second run start from nothing, so both runs cover two frames and their lengths
  // can be compared.
  arrow.Activate(false);
  arrow.m_VelocityCurve = engine::AnimationCurve({{0.0f, 2.0f}, {1.0f, 2.0f}});
  Page().TargetSelection_Draw({0, -200, 0}, {{0, 200, 0}});
  h_.Frames(2);
  EXPECT_NEAR(arrow.EndIndex(), 2 * plain, 1e-3f);
}

// A new target marking switches every arrow off before it draws the ones it needs: after the
// choice ends no arrow stays on the board.
TEST_F(BattleHudTest, TheEndOfATargetChoiceSwitchesEveryArrowOff) {
  const auto& arrows = Page().TargetCurves();
  ASSERT_GE(arrows.size(), 2u);
  // Two ends need two arrows, and the rest stay unused. The ASSERTs make sure there is something
  // to switch off before the choice ends. The loop then covers all the arrows and not just these
  // two.
  Page().TargetSelection_Draw({0, -200, 0}, {{-100, 200, 0}, {100, 200, 0}});
  h_.Frames(2);
  ASSERT_TRUE(arrows[0]->Line()->active());
  ASSERT_TRUE(arrows[1]->Line()->active());
  Page().CommandUnSelect();
  h_.Frames(1);
  for (const auto& arrow : arrows) EXPECT_FALSE(arrow->Line()->active());
}

// A defence on its cooldown counts down in whole seconds with the tenth as a subscript, as every
// battle countdown shows it, and cannot fire.
TEST_F(BattleHudTest, ADefenceOnItsCooldownShowsTheTimeLeftWithItsTenthAsASubscript) {
  Card& card = *Own(0).GetCard();
  // The cooldown is set before the bar opens, because opening is what fills in the buttons. The
  // 2350 ms left are shown as 2.4 s: the tenth is not simply cut off, which would give 2.3.
  card.mDefenseCoolFullMs = 8000;
  card.mDefenseCoolRemainMs = 2350;
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  bar.Open(Own(0), nullptr, {}, false);
  const UIBattle_Command* defence = nullptr;
  for (const UIBattle_Command* command : bar.Commands()) {
    if (command->CommandType() == eCOMMAND_TYPE::Defense) defence = command;
  }
  ASSERT_NE(defence, nullptr);
  EXPECT_TRUE(defence->CannotFire());
  EXPECT_EQ(defence->m_TimeText->text(), "2.[sub]4[/sub]");
}

// A selected command's group glows with its selection effect and grows to 1.15 over 0.1 s, its
// tooltip beside it keeping its size; deselected, the glow stops and the group shrinks back.
TEST_F(BattleHudTest, ASelectedCommandGlowsAndGrowsAndShrinksBackWhenDeselected) {
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  bar.Open(Own(0), nullptr, {}, false);
  UIBattle_Command& attack = *bar.Commands().front();
  ASSERT_EQ(attack.CommandType(), eCOMMAND_TYPE::Attack);
  s_.calls.clear();
  // The first argument selects the button and the second asks for its tooltip as well. The glow is
  // attached to the button's group and not to the button itself, so it grows together with what it
  // surrounds.
  attack.SetSelected(true, true);
  EXPECT_TRUE(Contains(s_.calls, "effect.Clone:UI_OrderSelect:Act"));
  EXPECT_EQ(s_.effects->cloneTargets["UI_OrderSelect:Act"], &attack.Group());
  EXPECT_LT(attack.Group().transform().localScale().x, 1.15f) << "it grows, not jumps";
  h_.Seconds(UIBattle_Command::kSelectScaleSeconds * 2);
  EXPECT_FLOAT_EQ(attack.Group().transform().localScale().x, 1.15f);
  // The group is what grows, and the command's own transform keeps its scale. The tooltip has to
  // match the command in world scale, while the gauge, being part of the group, comes out 1.15
  // times as large. The two checks together show which parts belong to the growth.
  EXPECT_FLOAT_EQ(attack.m_TooltipFrame->transform().lossyScale().x,
                  attack.transform().lossyScale().x)
      << "the tooltip does not grow with its command";
  EXPECT_FLOAT_EQ(attack.m_Gauge->transform().lossyScale().x,
                  1.15f * attack.transform().lossyScale().x);
  s_.calls.clear();
  attack.SetSelected(false, false);
  ASSERT_EQ(s_.calls.size(), 1u);
  // The search is limited to position 0, so it tests that the entry begins with this text. What
  // follows is the clone's name, which the test does not need to know. It must be the one call
  // made on deselecting.
  EXPECT_EQ(s_.calls[0].rfind("effect.Stop:UI_OrderSelect:", 0), 0u) << s_.calls[0];
  h_.Seconds(UIBattle_Command::kSelectScaleSeconds * 2);
  EXPECT_FLOAT_EQ(attack.Group().transform().localScale().x, 1.0f);
}

// A fired button plays its fire effect (a use item's own) on its group and fades out over the
// effect's second half; the next opening shows it again.
TEST_F(BattleHudTest, AFiredCommandFadesOutOverItsEffectsSecondHalfAndShowsAgainOnTheNextOpening) {
  s_.effects->durations["UI_OrderAct:Act"] = 0.8f;
  s_.effects->durations["UI_ItemAct:Act"] = 0.8f;
  CardDeck& deck = *Own(0).GetCard()->mDeck;
  // Gives the deck one kind of use item with a count of 3, since the use-item bar does not open
  // for a deck without items. The same test then runs over both bars, each with its own effect
  // name.
  deck.mUseItemSkillList.push_back(
      std::make_unique<UseItemSkill>(*s_.kit.content.FindSkill(2), 50, 7, 3));
  for (UIBattle_CommandContainer* bar :
       {&*Page().m_CommandContainer, &*Page().m_UseItemCmdContainer}) {
    const std::string effect = bar->m_ForUseItemCommand ? "UI_ItemAct" : "UI_OrderAct";
    SCOPED_TRACE(effect);
    bar->Open(Own(0), nullptr, {}, false);
    UIBattle_Command& button = *bar->Commands().front();
    ASSERT_TRUE(button.IsActived());
    // The return value is the effect's length, by which a caller can extend its wait. It is 0 for
    // a button that was not fired and 0 again on a second call, so asking twice neither replays
    // the effect nor adds to the wait.
    EXPECT_EQ(button.PlayFireEffect(), 0.0f) << "not fired: nothing plays";
    button.Fire();
    EXPECT_FLOAT_EQ(button.PlayFireEffect(), 0.8f);
    EXPECT_EQ(s_.effects->cloneTargets[effect + ":Act"], &button.Group());
    EXPECT_EQ(button.PlayFireEffect(), 0.0f) << "played once";
    // With an effect of 0.8 s the fade covers 0.4 to 0.8 s. The checks at 0.3 s and 0.9 s lie on
    // either side of it, so they do not depend on the exact frame in which it starts or ends.
    h_.Seconds(0.3f);
    EXPECT_EQ(button.m_Widget->alpha(), 1.0f) << "shown through the first half";
    h_.Seconds(0.6f);
    EXPECT_EQ(button.m_Widget->alpha(), 0.0f);
    // The faded button has to be restored by the next opening, because the bar uses the same
    // buttons again. The bar is then closed and given time to finish before the loop goes on to
    // the other one.
    bar->Close(nullptr);
    bar->Open(Own(0), nullptr, {}, false);
    h_.Frames(2);
    EXPECT_EQ(button.m_Widget->alpha(), 1.0f);
    bar->Close(nullptr);
    ASSERT_TRUE(s_.WaitForCommandBars());
  }
}

// The fourth argument of Open says that the battle plays by itself. Here the use-item bar has no
// items and stays shut, while the command bar opens in auto battle too and plays its sound.
TEST_F(BattleHudTest, TheUseItemBarStaysClosedInAutoBattleAndForADeckWithoutItems) {
  UIBattle_CommandContainer& items = *Page().m_UseItemCmdContainer;
  items.Open(Own(0), nullptr, {}, true);
  EXPECT_FALSE(items.IsOpen()) << "no use items";
  Page().m_CommandContainer->Open(Own(0), nullptr, {}, true);
  EXPECT_TRUE(Page().m_CommandContainer->IsOpen());
  EXPECT_TRUE(Contains(s_.calls, "sound.UI_OrderReady"));
}

// Gives the buttons in use in slot order, leaving out the hidden slots. The pointers belong to the
// bar, and a list has to be made again after an opening that may use other slots.
std::vector<UIBattle_Command*> Shown(const UIBattle_CommandContainer& bar) {
  std::vector<UIBattle_Command*> shown;
  for (UIBattle_Command* command : bar.Commands()) {
    if (command->IsActived()) shown.push_back(command);
  }
  return shown;
}

// The button's place along its slide. It is 0 when the button is out with the bar at the edge,
// negative when it has come in on the command bar and positive on the use-item bar.
float X(const UIBattle_Command& command) {
  return command.transform().localPosition().x;
}

// The bar waits off the right edge; its buttons slide in one after another (0.2 s out-expo moves
// 0.03 s apart); once in place each button that can fire glows ready, and the caller's wait ends.
TEST_F(BattleHudTest, TheCommandBarSlidesInButtonByButtonThenGlowsReadyAndEndsTheWait) {
  ActiveSkillBase& skill = *Own(0).GetCard()->mActiveSkillList[0];
  // The skill has 4000 of its 10000 still to cool, so it is shown without being able to fire. That
  // makes the ready glow tell something: it must count two buttons although three slide in.
  skill.mCoolFull = 10000;
  skill.mCoolRemain = 4000;  // cooling: it cannot fire, so it does not glow
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  s_.calls.clear();
  bar.Open(Own(0), wait.get(), {}, false);
  const float cell = bar.m_Grid->cellWidth;
  const float rootWidth = static_cast<float>(bar.m_Root->width());
  EXPECT_FLOAT_EQ(bar.transform().localPosition().x, rootWidth / 2 + cell);
  EXPECT_FLOAT_EQ(
      bar.transform().localPosition().y,
      bar.m_Margin.y + bar.m_Grid->cellHeight / 2 - static_cast<float>(bar.m_Root->height()) / 2);
  // The bar stands off the edge and each button moves in by this much. With a root 1440 wide, a
  // safe area of 1400, a margin of 10 and cells of 100, the bar is at 720 + 100 = 820 and the way
  // is -(20 + 10 + 150) = -180. The button's centre ends at 640, half a cell inside the margin
  // within the safe area.
  const float end = -((rootWidth - static_cast<float>(bar.m_RootSafe->width())) * 0.5f +
                      bar.m_Margin.x + 1.5f * cell);
  const std::vector<UIBattle_Command*> shown = Shown(bar);
  ASSERT_EQ(shown.size(), 3u) << "attack, the skill, defence";
  EXPECT_TRUE(bar.IsAnimating());
  EXPECT_EQ(wait->waitCount(), 1) << "the caller waits for the slide";

  // The buttons start at 0, 0.03 and 0.06 s, so after 0.1 s all three are moving and the first is
  // half way through its 0.2 s. Out-expo has covered about 97 percent by then, which the bound of
  // 0.9 allows for. The positions are negative, so the smaller number is the one further in.
  h_.Seconds(0.1f);
  EXPECT_LT(X(*shown[0]), X(*shown[1])) << "the first is furthest in";
  EXPECT_LT(X(*shown[1]), X(*shown[2]));
  EXPECT_LT(X(*shown[2]), 0.0f) << "the last has started";
  EXPECT_GT(X(*shown[0]), end) << "none is in place yet";
  EXPECT_LT(X(*shown[0]), end * 0.9f) << "out-expo: most of the way at half time";
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_OrderReady:Act"), 0) << "not before the slide ends";
  EXPECT_EQ(wait->waitCount(), 1);

  ASSERT_TRUE(s_.WaitForCommandBars());
  for (const UIBattle_Command* command : shown) EXPECT_FLOAT_EQ(X(*command), end);
  // The glow comes when the last slide is over, and the caller's wait ends with it. Were the wait
  // ended sooner, the caller would go on while buttons were still moving.
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_OrderReady:Act"), 2) << "attack and defence";
  EXPECT_EQ(wait->waitCount(), 0);
  EXPECT_FALSE(bar.IsAnimating());
}

// Closing slides every button back out at once (in-expo) and ends the wait after the slide; a
// fired button stays, plays its fire effect and lengthens the wait by 0.4 s.
TEST_F(BattleHudTest, TheCommandBarSlidesOutButTheFiredButtonWhichStaysForItsFireEffect) {
  s_.effects->durations["UI_OrderAct:Act"] = 0.8f;
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  bar.Open(Own(0), nullptr, {}, false);
  ASSERT_TRUE(s_.WaitForCommandBars());
  const std::vector<UIBattle_Command*> shown = Shown(bar);
  ASSERT_EQ(shown.size(), 3u);
  const float end = X(*shown[0]);
  ASSERT_LT(end, 0.0f);
  // Firing before the close is what makes Close treat this button differently: it stays at its
  // place and its effect is played from inside Close. The wait then has two reasons to last, one
  // timed hold for the effect and one for the slide.
  shown[0]->Fire();
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  s_.calls.clear();
  bar.Close(wait.get());
  EXPECT_TRUE(Contains(s_.calls, "effect.Clone:UI_OrderAct:Act"));
  EXPECT_EQ(s_.effects->cloneTargets["UI_OrderAct:Act"], &shown[0]->Group()) << "on its group";
  EXPECT_EQ(wait->WaitTimeCount(), 1) << "the fire effect lengthens the wait";
  EXPECT_EQ(wait->waitCount(), 1);
  h_.Seconds(0.1f);
  // In-expo has covered about 3 percent at half time, so the button is still near its end
  // position. That position is negative, so being below 0.8 of it means having moved less than a
  // fifth of the way. Equal positions show that no stagger is used on the way out.
  EXPECT_LT(X(*shown[1]), end * 0.8f) << "in-expo: hardly moved at half time";
  EXPECT_FLOAT_EQ(X(*shown[1]), X(*shown[2])) << "all at once";
  ASSERT_TRUE(s_.WaitForCommandBars());
  EXPECT_EQ(X(*shown[1]), 0.0f);
  EXPECT_EQ(X(*shown[2]), 0.0f);
  EXPECT_FLOAT_EQ(X(*shown[0]), end) << "the fired button stays";
  EXPECT_EQ(wait->waitCount(), 0);

  // With every button fired nothing slides, and the close still ends.
  bar.Open(Own(0), nullptr, {}, false);
  ASSERT_TRUE(s_.WaitForCommandBars());
  // No slide is left whose end could finish the close, so this case shows that the wait does not
  // depend on one. Without it a caller could be held for good when all the shown buttons have been
  // fired.
  for (UIBattle_Command* command : Shown(bar)) command->Fire();
  std::shared_ptr<WaitEventDelegate> all = WaitEventDelegate::POP();
  bar.Close(all.get());
  ASSERT_TRUE(s_.WaitForCommandBars());
  EXPECT_EQ(all->waitCount(), 0);
}

// A bar closed while it still slides in stops its slide where it is, ends its caller's wait and
// never glows ready; its buttons go back out.
TEST_F(BattleHudTest, ABarClosedWhileItSlidesInGlowsNoReadyAndEndsItsWait) {
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  std::shared_ptr<WaitEventDelegate> opening = WaitEventDelegate::POP();
  bar.Open(Own(0), opening.get(), {}, false);
  // At 0.05 s the slide is under way and the ready glow has not come. The opening's wait must be
  // given back within the Close call itself, since the slide that would have ended it is cut and
  // will not finish.
  h_.Seconds(0.05f);
  ASSERT_TRUE(bar.IsAnimating());
  const std::vector<UIBattle_Command*> shown = Shown(bar);
  ASSERT_FALSE(shown.empty());
  s_.calls.clear();
  bar.Close(nullptr);
  EXPECT_EQ(opening->waitCount(), 0) << "the opening's wait ends with its cut slide";
  ASSERT_TRUE(s_.WaitForCommandBars());
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_OrderReady:Act"), 0);
  for (const UIBattle_Command* command : shown) EXPECT_EQ(X(*command), 0.0f);
}

// Attack takes slot 0 and the skills the slots after it; defence takes the slot after the last
// skill when one is left, and the slots beyond are hidden.
TEST_F(BattleHudTest, TheSkillsTakeTheSlotsAfterAttackAndDefenceOnlyASlotLeftOver) {
  Card& card = *Own(0).GetCard();
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  const int slots = static_cast<int>(bar.Commands().size());
  ASSERT_EQ(slots, 6);
  const SkillDesign& design = *s_.kit.content.FindSkill(2);
  // Six slots leave five after Attack. Three skills fill slots 1 to 3, Defence takes slot 4 and
  // slot 5 is hidden. Five skills fill the bar and leave no place for Defence. With six, the last
  // skill gets no button and the shown row is the same as with five.
  struct Case {
    int skills;
    std::vector<eCOMMAND_TYPE> want;  // the shown slots in order
  };
  using T = eCOMMAND_TYPE;
  const Case cases[] = {
      {3, {T::Attack, T::Skill, T::Skill, T::Skill, T::Defense}},
      {5, {T::Attack, T::Skill, T::Skill, T::Skill, T::Skill, T::Skill}},
      {6, {T::Attack, T::Skill, T::Skill, T::Skill, T::Skill, T::Skill}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skills) + " skills");
    card.mActiveSkillList.clear();
    for (int i = 0; i < c.skills; ++i)
      card.mActiveSkillList.push_back(
          std::make_unique<ActiveSkillBase>(design, i, eSkillFromType{}));
    bar.Open(Own(0), nullptr, {}, false);
    std::vector<T> got;
    for (const UIBattle_Command* command : Shown(bar)) got.push_back(command->CommandType());
    EXPECT_EQ(got, c.want);
    // Slot 0 is Attack, so slot i carries skill i - 1. The loop stops at the first slot that is
    // not a skill, which is Defence or the end of the row.
    for (int i = 1; i < static_cast<int>(got.size()) && got[i] == T::Skill; ++i)
      EXPECT_EQ(bar.Commands()[i]->GetSkill(), card.mActiveSkillList[i - 1].get()) << "in order";
    // The next pass replaces the card's skills, and the buttons refer to the old ones. The bar is
    // closed and allowed to finish first, so it does not work with them while the list changes.
    bar.Close(nullptr);
    ASSERT_TRUE(s_.WaitForCommandBars());
  }
}

// A casting use item counts its casting down in the casting colour; a used-up one keeps the time
// text it had, in the cannot-fire colour.
TEST_F(BattleHudTest, ACastingItemsTimeIsInTheCastingColourAndAUsedUpItemKeepsItsTimeText) {
  CardDeck& deck = *Own(0).GetCard()->mDeck;
  deck.mUseItemSkillList.push_back(
      std::make_unique<UseItemSkill>(*s_.kit.content.FindSkill(2), 50, 7, 2));
  UseItemSkill& item = *deck.mUseItemSkillList.back();
  // The casting numbers are in millionths of a second: 2000000 - 500000 leaves 1500000, shown as
  // 1.5 s with the tenth as a subscript. The defence cooldown in the tests above is in
  // thousandths, so the two must not be mixed.
  item.mCastFull = 2000000;
  item.mCastProgress = 500000;  // 1.5 s left
  UIBattle_CommandContainer& items = *Page().m_UseItemCmdContainer;
  items.Open(Own(0), nullptr, {}, false);
  const BattleGaugeColors colors = BattleGaugeColors::FromColorTable();
  const UIBattle_Command& button = *items.Commands()[0];
  ASSERT_EQ(button.CommandType(), eCOMMAND_TYPE::UseItem);
  EXPECT_TRUE(button.CannotFire());
  EXPECT_EQ(button.m_TimeText->text(), "1.[sub]5[/sub]");
  EXPECT_EQ(button.m_TimeText->color(), colors.casting);
  EXPECT_EQ(button.m_Gauge->color(), colors.casting);
  items.Close(nullptr);
  ASSERT_TRUE(s_.WaitForCommandBars());

  item.mCastFull = 0;
  item.mCastProgress = 0;
  // With no count left and no casting, there is no time to show. The bar leaves the old text in
  // the label and changes its colour alone, and the gauge is full. The button reference from the
  // first opening is still good, since the same slot is filled again.
  item.mCount = 0;
  items.Open(Own(0), nullptr, {}, false);
  EXPECT_TRUE(button.CannotFire());
  EXPECT_EQ(button.m_TimeText->text(), "1.[sub]5[/sub]") << "its content unchanged";
  EXPECT_EQ(button.m_TimeText->color(), colors.cannotFire);
  EXPECT_EQ(button.m_Gauge->fillAmount(), 1.0f);
}

// The use-item bar waits off the left edge at its own height and slides in to the right.
TEST_F(BattleHudTest, TheUseItemBarSlidesInFromTheLeftEdgeAndGlowsItsItemsReady) {
  CardDeck& deck = *Own(0).GetCard()->mDeck;
  deck.mUseItemSkillList.push_back(
      std::make_unique<UseItemSkill>(*s_.kit.content.FindSkill(2), 50, 7, 3));
  UIBattle_CommandContainer& items = *Page().m_UseItemCmdContainer;
  const float y = items.transform().localPosition().y;
  s_.calls.clear();
  items.Open(Own(0), nullptr, {}, false);
  ASSERT_TRUE(items.IsOpen());
  // This bar mirrors the command bar: it waits one cell beyond the left edge and its buttons move
  // by a positive amount. With a margin of 10 and cells of 100 that is 160, and there is no part
  // for the safe area. The height comes from the layout, so Open must not change it.
  const float cell = items.m_Grid->cellWidth;
  EXPECT_FLOAT_EQ(items.transform().localPosition().x,
                  -static_cast<float>(items.m_Root->width()) / 2 - cell);
  EXPECT_FLOAT_EQ(items.transform().localPosition().y, y);
  ASSERT_TRUE(s_.WaitForCommandBars());
  const std::vector<UIBattle_Command*> shown = Shown(items);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FLOAT_EQ(X(*shown[0]), items.m_Margin.x + 1.5f * cell);
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_ItemReady:Act"), 1);
}

// A use item shows its count, white while it can fire; used up it still shows, its "0" greyed,
// and cannot fire.
TEST_F(BattleHudTest, AUsedUpItemStillShowsItsGreyedZeroAndCannotFire) {
  CardDeck& deck = *Own(0).GetCard()->mDeck;
  deck.mUseItemSkillList.push_back(
      std::make_unique<UseItemSkill>(*s_.kit.content.FindSkill(2), 50, 7, 3));
  deck.mUseItemSkillList.push_back(
      std::make_unique<UseItemSkill>(*s_.kit.content.FindSkill(2), 51, 8, 0));
  UIBattle_CommandContainer& items = *Page().m_UseItemCmdContainer;
  items.Open(Own(0), nullptr, {}, false);
  // The last number given to UseItemSkill is the count, 3 for the first slot and 0 for the second.
  // A used-up item keeps its slot instead of closing the gap, so slot numbers still match the
  // deck's list. The colour is markup inside the text, which is why the expected string is built
  // by the same helper.
  const struct {
    int slot;
    const char* count;
    UIColor::eCOLOR_PRE_SET preset;
    bool cannotFire;
  } cases[] = {{0, "3", UIColor::eCOLOR_PRE_SET::White, false},
               {1, "0", UIColor::eCOLOR_PRE_SET::Gray, true}};
  for (const auto& c : cases) {
    const UIBattle_Command& item = *items.Commands()[c.slot];
    ASSERT_TRUE(item.IsActived()) << c.count;
    EXPECT_EQ(item.CannotFire(), c.cannotFire) << c.count;
    EXPECT_EQ(item.m_CountText->text(), UIColor::GetColorizePreSetString(c.count, c.preset));
  }
  EXPECT_EQ(items.Commands()[1]->CannotFireReasonTextKey(), "Battle_CannotUseItemSkillFireAlarm");
}

// Each button's tooltip takes its texts from the string table and lays them out from the frame's
// top-left corner, the frame as tall as its texts; the icon is the command's, the skill's by its
// type and icon, the item's by its icon.
TEST_F(BattleHudTest, EachCommandsTooltipTakesItsTextsAndIconAndLaysThemOut) {
  LoadTable<SkillInfoManager>(
      R"(<Row IDN="2" ID="Bolt" Type="Active" Target="Enemy" IconID="bolt" CoolTime="10"/>)");
  LoadTable<UseItemInfoManager>(R"(<Row IDN="7" ID="Potion" IconID="potion"/>)");
  AddToStringTable({{"TOOLTIP_BattleCommandName_Attack", "Attack"},
                    {"TOOLTIP_BattleCommandDescription_Attack", "Deals {0}"},
                    {"TOOLTIP_BattleCommandName_Defense", "Defend"},
                    {"TOOLTIP_BattleCommandName_DefenseCooltime", "(CD {0}s)"},
                    {"TOOLTIP_BattleCommandDescription_Defense", "Guards"},
                    {"TOOLTIP_SkillIcon_CastingTime", "Cast {0}s"},
                    {"TOOLTIP_SkillIcon_ImmediatelyCasting", "Instant"},
                    {"TOOLTIP_SkillIcon_Cooltime", "Cooldown {0}s"},
                    {"TOOLTIP_BattleCommandUseItemCooltime", "(CD {0}s/{1}s)"},
                    {"TOOLTIP_BattleCommandUseItemCount", "Left {0}"},
                    {"TBL_Skill_Name_Bolt", "Bolt"},
                    {"TBL_Skill_Description_Bolt", "Strikes"},
                    {"COLORCODE_SkillDescColor", "[FFFFFF]{0}[-]"},
                    {"TBL_UseItem_Name_Potion", "Potion"}});
  Card& card = *Own(0).GetCard();
  card.mDefenseCoolFullMs = 2500;
  // The item's subtitle has two numbers: the skill's own cooldown of 10 s from its row and the
  // deck's shared one of 3 s, which together give "(CD 10s/3s)". The defence's 2500 ms are printed
  // with two decimals as "2.50". The skill's row has no casting time, so its subtitle says
  // "Instant".
  card.mDeck->mUseItemGlobalCooltime = 3;
  card.mDeck->mUseItemSkillList.push_back(
      std::make_unique<UseItemSkill>(*s_.kit.content.FindSkill(2), 50, 7, 3));
  Page().m_CommandContainer->Open(Own(0), nullptr, {}, false);
  Page().m_UseItemCmdContainer->Open(Own(0), nullptr, {}, false);
  const std::vector<UIBattle_Command*> bar = Shown(*Page().m_CommandContainer);
  const std::vector<UIBattle_Command*> items = Shown(*Page().m_UseItemCmdContainer);
  ASSERT_EQ(bar.size(), 3u);
  ASSERT_EQ(items.size(), 1u);
  struct Case {
    const UIBattle_Command* command;
    const char* title;
    const char* subTitle;
    std::string text;
    const char* subText;
    const char* icon;
  } cases[] = {
      {bar[0], "Attack", "", "Deals " + std::to_string(card.AttackPower()), "", "icon_cmd_Attack"},
      {bar[1], "Bolt", "(Instant/Cooldown 10s)", "[FFFFFF]Strikes[-]", "", "icon_skill_bolt"},
      {bar[2], "Defend", "(CD 2.50s)", "Guards", "", "icon_cmd_Defense"},
      {items[0], "Potion", "(CD 10s/3s)", "[FFFFFF]Strikes[-]", "Left 3", "icon_use_potion"},
  };
  for (const Case& c : cases) {
    const UIBattle_Command& b = *c.command;
    EXPECT_EQ(b.m_TooltipTitle->text(), c.title);
    EXPECT_EQ(b.m_TooltipSubTitle->text(), c.subTitle) << c.title;
    EXPECT_EQ(b.m_TooltipText->text(), c.text) << c.title;
    EXPECT_EQ(b.m_TooltipSubText->text(), c.subText) << c.title;
    EXPECT_EQ(b.m_CommandIcon->IconName(), c.icon) << c.title;
    const float title = static_cast<float>(b.m_TooltipTitle->height());
    // An empty label takes no room, so its height must not be added although the label exists. The
    // text below the main one brings 4 more with it when it is present.
    const float sub = *c.subTitle ? static_cast<float>(b.m_TooltipSubTitle->height()) : 0.0f;
    const float text = static_cast<float>(b.m_TooltipText->height());
    const float subText = *c.subText ? static_cast<float>(b.m_TooltipSubText->height()) + 4 : 0.0f;
    ASSERT_GT(title, 0.0f);
    // With a title 30 high, a subtitle of 20, a text of 40 and a lower text of 20, the frame is 40
    // + 30 + 20 + 24 + 44 = 158 high. The 44 is the fixed part, whatever texts are shown.
    EXPECT_EQ(b.m_TooltipFrame->height(), static_cast<int>(text + title + sub + subText + 44))
        << c.title;
    EXPECT_EQ(b.m_TooltipTitle->transform().localPosition(), engine::Vector3(20, -20, 0));
    // Positions go down from the frame's top-left corner, so they are negative. With the same
    // heights the subtitle is at -54, the text at -20 - 30 - 4 - 24 = -78 and the lower text at
    // -78 - 40 - 2 = -120. Without a subtitle the text moves up to -54.
    const float textY = -20 - title - 4 - (*c.subTitle ? sub + 4 : 0.0f);
    if (*c.subTitle) {
      EXPECT_EQ(b.m_TooltipSubTitle->transform().localPosition(),
                engine::Vector3(20, -20 - title - 4, 0))
          << c.title;
    }
    EXPECT_EQ(b.m_TooltipText->transform().localPosition(), engine::Vector3(20, textY, 0))
        << c.title;
    if (*c.subText) {
      EXPECT_EQ(b.m_TooltipSubText->transform().localPosition(),
                engine::Vector3(20, textY - text - 2, 0))
          << c.title;
    }
    EXPECT_EQ(b.m_TooltipFrame->alpha(), 0.0f) << "hidden until asked";
  }
  SkillInfoManager::ClearInstance();
  UseItemInfoManager::ClearInstance();
}

// Pressed and held, a button shows its tooltip (after 0.2 s) and hides the others at once; let go,
// it fades and the tooltip of the button selected with its tooltip shows again. Not in auto battle.
TEST_F(BattleHudTest, AHeldCommandShowsItsTooltipAndLetGoGivesWayToTheSelectedOnesTooltip) {
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  bar.Open(Own(0), nullptr, {}, false);
  ASSERT_TRUE(s_.WaitForCommandBars());
  UIBattle_Command& attack = *bar.Commands()[0];
  UIBattle_Command& skill = *bar.Commands()[1];
  attack.SetSelected(true, true);
  h_.Seconds(0.3f);
  ASSERT_EQ(attack.m_TooltipFrame->alpha(), 1.0f) << "selected with its tooltip";

  // Tooltip_PreDraw sets a hold time that is shared by the whole UI camera, so each control has to
  // set its own before it is pressed. Tooltip_Draw is then called directly, and the test does not
  // have to hold a finger down.
  skill.Tooltip_PreDraw();
  EXPECT_FLOAT_EQ(UICamera::g_PressingTooltipDelayTime, UIBattle_Command::kTooltipHoldSeconds);
  skill.Tooltip_Draw(true);
  EXPECT_EQ(attack.m_TooltipFrame->alpha(), 0.0f) << "the others hide at once";
  h_.Seconds(0.3f);
  EXPECT_EQ(skill.m_TooltipFrame->alpha(), 1.0f);
  // Letting go is checked at two times. Two frames later the tooltip must still be partly visible,
  // and after 0.3 s it is gone and the selected button's one is back at full alpha. The bar thus
  // remembers which button was selected with its tooltip while another one was held.
  skill.Tooltip_Draw(false);
  h_.Frames(2);
  EXPECT_GT(skill.m_TooltipFrame->alpha(), 0.0f) << "it fades";
  h_.Seconds(0.3f);
  EXPECT_EQ(skill.m_TooltipFrame->alpha(), 0.0f);
  EXPECT_EQ(attack.m_TooltipFrame->alpha(), 1.0f) << "the selected one shows again";

  Page().SetAutoBattle(true);
  skill.Tooltip_Draw(true);
  h_.Seconds(0.3f);
  EXPECT_EQ(skill.m_TooltipFrame->alpha(), 0.0f) << "nothing in auto battle";
}

// A link in a skill's tooltip opens the link's own tooltip where it was tapped.
TEST_F(BattleHudTest, ALinkInACommandsTooltipOpensTheLinksTooltip) {
  TooltipManager::Instance()->Init();  // as the game's start does
  LoadTable<SkillInfoManager>(R"(<Row IDN="2" ID="Bolt" Type="Active" Target="Enemy"/>)");
  // The part after "skilltag@" is the end of the key under which the link's text is found, so
  // "Stun" leads to TBL_Skill_TagDesc_Stun. The colour entry is a bare "{0}", which leaves the
  // description as it is.
  AddToStringTable(
      {{"TBL_Skill_Description_Bolt", "[url=skilltag@Stun]Stuns the struck enemy[/url]"},
       {"TBL_Skill_TagDesc_Stun", "Cannot act"},
       {"COLORCODE_SkillDescColor", "{0}"}});
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  bar.Open(Own(0), nullptr, {}, false);
  ASSERT_TRUE(s_.WaitForCommandBars());
  UIBattle_Command& skill = *bar.Commands()[1];
  ASSERT_EQ(skill.CommandType(), eCOMMAND_TYPE::Skill);
  skill.Tooltip_Draw(true);
  // The tooltip is given time to fade in before its link is tapped. TapLink gives its reason in
  // the string when it fails, and the ASSERT prints that.
  h_.Seconds(0.3f);
  std::string why;
  ASSERT_TRUE(h_.TapLink(*skill.m_TooltipText, &why)) << why;
  // The cast gives null when the open tooltip is of another kind, so the ASSERT below covers a
  // wrong kind as well as a missing tooltip.
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr) << "the link's tooltip";
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"Cannot act"});
  skill.Tooltip_Draw(false);
  SkillInfoManager::ClearInstance();
}

// A skill whose action asks for a state on its target shows the alarm on its button while an
// enemy is in that state; without it, or when the skill cannot fire, the alarm goes back.
TEST_F(BattleHudTest, ASkillButtonCarriesTheConditionAlarmWhileAnEnemyIsInItsState) {
  ActiveSkillBase& skill = *Own(0).GetCard()->mActiveSkillList[0];
  // The condition is written straight into the skill's design, which other skills may share. It
  // has to be taken off again at the end, and the bar has to be opened after the edit for the
  // button to see it.
  SkillDesign& design = const_cast<SkillDesign&>(*skill.mDesign);
  SkillActionCondition condition;
  condition.target.type = eSKILL_CONDITION_TYPE::State;
  condition.target.states = {eCARD_STATE_TYPE::Stun};
  design.actions[0].condition = condition;
  Buff stun;
  stun.mFunction = eFUNCTION_TYPE::Stun;
  stun.mValue = 1;
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  const struct {
    const char* what;
    bool stunned;
    std::int64_t coolRemain;
    bool alarm;
  } cases[] = {{"an enemy stunned", true, 0, true},
               {"no enemy stunned", false, 0, false},
               {"stunned, but the skill cools", true, 4000, false}};
  // The stun is put on the second enemy, so looking at the first one would not be enough. The
  // third case keeps the stun and adds a cooldown: the condition alone does not bring the alarm,
  // the skill has to be able to fire too. The bar is closed and opened in each pass so that the
  // button is worked out anew.
  for (const auto& c : cases) {
    Enemy(1).GetCard()->mBuffList.clear();
    if (c.stunned) Enemy(1).GetCard()->mBuffList.push_back(stun);
    skill.mCoolFull = 10000;
    skill.mCoolRemain = c.coolRemain;
    bar.Close(nullptr);
    bar.Open(Own(0), nullptr, {}, false);
    const UIBattle_Command& button = *bar.Commands()[1];
    ASSERT_EQ(button.GetSkill(), &skill);
    EXPECT_EQ(button.Alarm() != nullptr, c.alarm) << c.what;
    if (c.alarm) {
      EXPECT_EQ(button.Alarm()->Command(), &button) << c.what;
      EXPECT_TRUE(button.Alarm()->gameObject().activeSelf()) << c.what;
    }
  }
  design.actions[0].condition.reset();
}

// The condition alarm sits on its button's anchor at the button's size, fades with it and pulses
// while it shows; hidden, it stops and forgets the button.
TEST_F(BattleHudTest, ACommandAlarmFollowsItsButtonsSizeAndPulsesWhileShown) {
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  bar.Open(Own(0), nullptr, {}, false);
  ASSERT_TRUE(s_.WaitForCommandBars());
  UIBattle_Command& attack = *bar.Commands()[0];
  UIBattle_CommandAlarm* alarm = Page().m_BattleUI->POPCommandAlarm();
  ASSERT_NE(alarm, nullptr);
  ASSERT_NE(alarm->m_AlarmAnim.get(), nullptr);
  alarm->Show(attack);
  EXPECT_TRUE(alarm->m_AlarmAnim->IsPlaying("Anim_CommandAlarm"));
  // The alarm is shown first and the button changed afterwards. The checks after 0.3 s therefore
  // show that the alarm keeps following the button's size, place and alpha, and does not just copy
  // them when it is shown.
  attack.SetSelected(true, false);
  attack.m_Widget->set_alpha(0.5f);
  h_.Seconds(0.3f);
  EXPECT_FLOAT_EQ(alarm->transform().localScale().x, 1.15f) << "the selected button's size";
  EXPECT_EQ(alarm->transform().position(), attack.m_AlarmPosition->transform().position());
  EXPECT_FLOAT_EQ(alarm->m_Alarm->alpha(), 0.5f);
  // Hide clears the button, stops the clip and sets the scale back to one, so the next user of
  // this alarm does not inherit the 1.15. Hiding does not return it to the pool: that is the
  // separate release call at the end.
  alarm->Hide();
  EXPECT_EQ(alarm->Command(), nullptr);
  EXPECT_FALSE(alarm->m_AlarmAnim->IsPlaying("Anim_CommandAlarm"));
  EXPECT_EQ(alarm->transform().localScale(), engine::Vector3::one);
  Page().m_BattleUI->ReleaseCommandAlarm(alarm);
}

// The gauges take their colours from the colour table, as the card info window's rows do.
TEST_F(BattleHudTest, TheCommandGaugesTakeTheColourTablesColours) {
  AddToStringTable({{"COLORCODE_BattleGaugeSkillCasting", "FF0000"},
                    {"COLORCODE_BattleGaugeSkillCooltime", "00FF00"},
                    {"COLORCODE_BattleGaugeSkillCannotFire", "0000FF"}});
  Card& card = *Own(0).GetCard();
  card.mDefenseCoolFullMs = 8000;
  card.mDefenseCoolRemainMs = 2000;
  ActiveSkillBase& skill = *card.mActiveSkillList[0];
  UIBattle_CommandContainer& bar = *Page().m_CommandContainer;
  // The buttons were set up when the page loaded and took their colours then. They have to run
  // Init again to see the entries added above.
  for (UIBattle_Command* command : bar.Commands()) command->Init(bar);  // they read it there
  // The cases build on each other: the second changes only the time left and relies on the full
  // cooldown of 10000 from the first. A time left of -1 marks a skill that is used up, and its
  // gauge takes the cannot-fire colour and not the cooling one. Defence cools through both cases
  // and stays green.
  struct Case {
    const char* what;
    std::function<void()> set;
    engine::Color gauge;
  } cases[] = {
      {"cooling", [&] { skill.mCoolFull = 10000, skill.mCoolRemain = 4000; },
       engine::Color(0, 1, 0, 1)},
      {"used up", [&] { skill.mCoolRemain = -1; }, engine::Color(0, 0, 1, 1)},
  };
  for (const Case& c : cases) {
    c.set();
    bar.Close(nullptr);
    bar.Open(Own(0), nullptr, {}, false);
    EXPECT_EQ(bar.Commands()[1]->m_Gauge->color(), c.gauge) << c.what;
    EXPECT_EQ(bar.Commands()[2]->m_Gauge->color(), engine::Color(0, 1, 0, 1)) << "defence cooling";
  }
}

TEST_F(BattleHudTest, APercentCardShowsZeroPercentFirstAndTwoDecimalsAfterwards) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  Battle& battle = s.MakeBattle(eBattleMode::WorldDungeon, 1, 1);
  battle.AddBattleActionLock = true;  // no opening: the card is shown before it begins
  // The flag has to be on the card before the page loads, since the page builds its widgets from
  // the cards. The battle's second deck is the one shown as m_CardDecks[1].
  battle.mPlayerCardDeck_2->mCardList[0]->m_SecretValue =
      eCardSecretValueFlag::BattleCardHPPercentMark;
  ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
  s.shell.main->LoadPage("PAGE_Battle");
  ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
  UIBattle_Card& card = *s.Page()->m_CardDecks[1]->GetCard(0);
  EXPECT_TRUE(card.MarkHPPercent());
  EXPECT_EQ(card.m_HPText->text(), "0%");
  card.Begin(nullptr);
  // Half of the maximum is an integer division, and the text expects exactly "50.00%". An odd
  // maximum would not halve cleanly: 500 of 1001 would read 49.95%, so the card used here needs a
  // maximum that halves.
  card.SetHpMonitor(card.LastHPMax() / 2, 0, false, 0, false);
  h.Seconds(1.5f);
  EXPECT_EQ(card.m_HPText->text(), "50.00%");
}

}  // namespace

namespace {

TEST_F(BattleHudTest, ANarrowBoardShowsItsSideEdgesAndTheSameEffectIsNotLoadedAgain) {
  UIBattle_Board& board = *Page().m_BattleBoard;
  // The edges stay hidden at widths of 1440 and 1840 and show at 2400, so the limit lies somewhere
  // above 1840. The root is resized before each switch, and the edges must follow the new width
  // although the board asked for is the same one.
  struct Case {
    int rootWidth;
    bool edges;
  } cases[] = {{1440, false}, {1840, false}, {2400, true}};
  for (const Case& c : cases) {
    board.m_MainRoot->SetDimensions(c.rootWidth, 960);
    ASSERT_TRUE(board.BoardSwitch(eBoardSwitchType::None, "1203", "SC_Board", nullptr, 0));
    EXPECT_EQ(board.m_BoardLeftSmooth->alpha() > 0.0f, c.edges) << c.rootWidth;
    EXPECT_EQ(board.m_BoardRightSmooth->alpha() > 0.0f, c.edges) << c.rootWidth;
  }
  EXPECT_EQ(Count(s_.calls, "effect.Load:SC_Board"), 1) << "a switch with the same effect keeps it";
  // Another effect name loads the new effect and destroys the old one. The count above it covers
  // three switches with one name, so a reload for each switch would give 3 there instead of 1.
  board.BoardSwitch(eBoardSwitchType::Bottom2Top, "1204", "SC_Board2", nullptr, 0);
  EXPECT_TRUE(Contains(s_.calls, "effect.Load:SC_Board2"));
  EXPECT_TRUE(Contains(s_.calls, "effect.Destroy:SC_Board"));
}

// Each switch shows its own board, also after a switch without transition left the other loader
// set; the battle background shows its picture too.
TEST_F(BattleHudTest, EverySwitchShowsItsOwnBoardAfterASwitchWithoutTransition) {
  UIBattle_Board& board = *Page().m_BattleBoard;
  // No frames run between the steps, so a switch without transition can arrive while a rising one
  // is still going on. The order mixes the two kinds so that the loader in use is a different one
  // at different steps, and two plain switches at the end follow each other directly.
  const struct {
    eBoardSwitchType type;
    const char* image;
  } steps[] = {{eBoardSwitchType::None, "1203"}, {eBoardSwitchType::Bottom2Top, "1204"},
               {eBoardSwitchType::None, "1205"}, {eBoardSwitchType::Bottom2Top, "1206"},
               {eBoardSwitchType::None, "1207"}, {eBoardSwitchType::None, "1208"}};
  for (const auto& step : steps) {
    ASSERT_TRUE(board.BoardSwitch(step.type, step.image, "", nullptr, 0));
    // The tag names the picture a loader was asked for, so the check works without the picture
    // itself having been loaded. Reading the loader through CurrentLoader after the switch also
    // tests that the index points to the loader that was given the new board.
    WQYarrow_ImageLoader* shown =
        (board.CurrentLoader() == 0 ? board.m_BoardLoader0 : board.m_BoardLoader1).get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ImageTag(),
              URLData::GetBoardImageURL(eBOARD_IMAGE_TYPE::LSIZE, std::stoi(step.image)).tag)
        << step.image;
  }
  UIBattle_Background& background = *Page().m_BattleBackground;
  for (const char* image : {"2101", "2102"}) {
    ASSERT_TRUE(background.Init(Page(), image, eBGIMotion::None));
    EXPECT_EQ(background.m_BackgroundLoader->ImageTag(),
              URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::LSIZE, std::stoi(image)).tag)
        << "the background shows its picture: " << image;
  }
}

}  // namespace

namespace {

// Stage 1 of dungeon 7 has two steps, each with its own pictures; stage 2 has none.
constexpr const char* kPictureRows =
    R"(<Row IDN="7" ID="Ridge" Stage="1" Step="1" BGImage="2101" BGBoard="1301" BGEffect="SC_Step1"/>)"
    R"(<Row IDN="7" ID="Ridge" Stage="1" Step="2" BGImage="2102" BGBoard="1302" BGEffect="SC_Step2"/>)"
    R"(<Row IDN="7" ID="Ridge" Stage="2" Step="1"/>)";

TEST(BattleSceneImagesTest, DungeonsShowTheirStagesPicturesAndOtherModesTheirBattlesOwn) {
  LoadTable<DungeonInfoManager>(kPictureRows);
  // World and heavenial dungeons read the table at the last step, here 2, and ignore the battle's
  // own names and its Rotate motion. The first case sets "1400" and still gets 1302. A simulation
  // prefers its own names and falls back to the table's step 1. An event dungeon has no fallback,
  // so empty names stay empty even though stage 1 has pictures.
  struct Case {
    const char* what;
    eBattleMode mode;
    int stage;
    const char* custom;  // the battle's own board, effect and background names ("" for none)
    BattleSceneImages want;
  } cases[] = {
      {"a world dungeon's last step",
       eBattleMode::WorldDungeon,
       1,
       "1400",
       {"1302", "SC_Step2", "2102", eBGIMotion::None}},
      {"a heavenial dungeon's last step",
       eBattleMode::HeavenialDungeon,
       1,
       "",
       {"1302", "SC_Step2", "2102", eBGIMotion::None}},
      {"a stage without pictures shows none",
       eBattleMode::WorldDungeon,
       2,
       "1400",
       {"", "", "", eBGIMotion::None}},
      {"a simulation's own pictures",
       eBattleMode::Simulation,
       1,
       "1400",
       {"1400", "1400", "1400", eBGIMotion::Rotate}},
      {"a simulation without its own falls back to step 1",
       eBattleMode::Simulation,
       1,
       "",
       {"1301", "SC_Step1", "2101", eBGIMotion::Rotate}},
      {"an arena battle's own",
       eBattleMode::Arena,
       1,
       "1400",
       {"1400", "1400", "1400", eBGIMotion::Rotate}},
      {"an event dungeon shows only its own",
       eBattleMode::EventDungeon,
       1,
       "",
       {"", "", "", eBGIMotion::Rotate}},
  };
  // The kit holds the content and the settings that each battle is built from, so it is created
  // once outside the loop and outlives them all.
  battle_test::Kit kit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battle battle(c.mode, kit.content, kit.config, kit.card_config);
    battle.DungeonIDN = 7;
    battle.DungeonStageIdx = c.stage;
    battle.DungeonStageStepMax = 2;
    // One name goes into all three fields, so the expected board, effect and background are alike
    // for a battle with its own pictures. The motion is set to Rotate in each case, which makes
    // the None of the dungeon cases a result of the mode.
    battle.CustomBoardImage = battle.CustomScreenEffect = battle.CustomBackgroundImage = c.custom;
    battle.CustomBackgroundImageMotion = eBGIMotion::Rotate;
    const BattleSceneImages got = BattleSceneImagesOf(battle);
    EXPECT_EQ(got.board, c.want.board);
    EXPECT_EQ(got.screenEffect, c.want.screenEffect);
    EXPECT_EQ(got.background, c.want.background);
    EXPECT_EQ(got.backgroundMotion, c.want.backgroundMotion);
  }
  DungeonInfoManager::ClearInstance();
}

// The battle page builds its board and background from those pictures.
TEST(BattleSceneImagesTest, AWorldDungeonBattleDrawsItsStagesBoardAndBackground) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  // The battle's dungeon, stage and step count are set before the page loads, as the page picks
  // its pictures while it is being built. With two steps it must take the second row, which is
  // board 1302, background 2102 and the effect SC_Step2.
  Battle& battle = s.MakeBattle(eBattleMode::WorldDungeon, 1, 1);
  battle.AddBattleActionLock = true;
  battle.DungeonIDN = 7;
  battle.DungeonStageIdx = 1;
  battle.DungeonStageStepMax = 2;
  ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
  // The rows go in after the game has booted and before the page asks for them. Loading them
  // earlier would leave them open to being replaced by whatever the boot loads. The call log is
  // cleared next, so the effect found below was loaded by the page.
  LoadTable<DungeonInfoManager>(kPictureRows);
  s.calls.clear();
  s.shell.main->LoadPage("PAGE_Battle");
  ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
  UIBattle_Board& board = *s.Page()->m_BattleBoard;
  WQYarrow_ImageLoader* shown =
      (board.CurrentLoader() == 0 ? board.m_BoardLoader0 : board.m_BoardLoader1).get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->ImageTag(), URLData::GetBoardImageURL(eBOARD_IMAGE_TYPE::LSIZE, 1302).tag);
  EXPECT_EQ(s.Page()->m_BattleBackground->m_BackgroundLoader->ImageTag(),
            URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::LSIZE, 2102).tag);
  EXPECT_TRUE(Contains(s.calls, "effect.Load:SC_Step2"));
  DungeonInfoManager::ClearInstance();
}

}  // namespace
