// A normal attack plays its card's attack effect from the attacker onto the target: the hit lands
// (the board shakes) on the effect's hit event and the routine waits for the effect's end; an
// effect without a hit event still ends the attack after its time. A defence plays the defence
// effect on the defender and waits for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/BattleTestKit_test.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/time/Time.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "fx/CLParticleCamera.h"
#include "fx/FxPorts.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLParticleSystem.h"
#include "net/messages/ContentMessages.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Board.h"
#include "startup/StartupPorts.h"

namespace {

using battle_test::Stats;

// A "Hit" emitter of 2 s, with the given callbacks.
std::string AttackEffect(const std::string& callbacks) {
  // The callbacks text is spliced in unquoted as the value of the "callbacks" key, so callers pass
  // a whole JSON array, with "[]" for an emitter without events. The system's duration, the
  // emitter's duration and its endTime are all 2, and the attack test's lower bound of 2.0 s rests
  // on that; change them together.
  return R"({ "system": { "Duration": 2, "TextureMapKeys": ["a"], "TextureMapValues": [{ "rect": [0, 0, 1, 1] }] },
    "layers": [{ "name": "A", "RenderQueue": 3000 }],
    "emitters": [
      { "name": "Hit", "AutoPlay": false, "Duration": 2, "LaunchRate": 10, "TextureGUIDs": ["a"], "endTime": 2,
        "callbacks": )" +
         callbacks + R"( } ] })";
}

// The scene is built from the harness, so h has to be declared before s. Begin stores callbacks in
// the page that capture this, so an AttackScene must stay where it was constructed for as long as
// its page lives.
struct AttackScene {
  engine::testing::Harness h;
  battle_testing::BattleScene s{h};
  CLParticleCamera* player = nullptr;
  engine::AssetBundle* bundle = nullptr;
  std::vector<std::string> finished;
  // A negative value means that neither an attack nor a defence routine has started yet; the
  // attack test asserts on it before measuring a duration from it.
  float started = -1;

  // A server-run battle of card 101 (attack effect `effect`) against card 100, with the effect
  // player holding `document` under that id.
  bool Begin(const std::string& effect, const std::string& document) {
    // Card 101 must be in the kit before the battle is made, because its design is looked up in
    // the battle's content right afterwards and the result is used directly.
    s.kit.AddCard(101);
    BattleData::Instance().mBattle = s.kit.Make(eBattleMode::Arena, {Stats(101, 1000, 100, 50, 10)},
                                                {{Stats(100, 1000, 100, 50, 10)}});
    // FindCard hands out a const design, so the cast is what lets the test give card 101 its
    // attack effect. It is done before the page loads, so the id is in place by the time an attack
    // is sent.
    const_cast<CardDesign*>(BattleData::Instance().mBattle->Content().FindCard(101))->effect_id =
        effect;
    if (!s.shell.InitGame() || !s.shell.Boot()) return false;
    s.shell.main->LoadPage("PAGE_Battle");
    if (!s.shell.RunUntilPage("PAGE_Battle", 120)) return false;
    InstallEffectPorts();
    engine::GameObject& root = engine::GameObject::Create("EffectPlayer");
    player = &root.AddComponent<CLParticleCamera>();
    player->m_EffectLayer.push_back(
        &engine::GameObject::Create("Layer0", &root.transform()).transform());
    engine::AssetBundlePacker packer("e_attack_test");
    // The document goes into an in-memory bundle as the effect id plus ".prefab", for example
    // "fx_attack.prefab", and is then loaded by the bare id "fx_attack". Loading it here lets the
    // attack test fetch the effect's emitter before it sends the attack.
    packer.Add("template.effect", effect + ".prefab", document);
    std::string bytes, error;
    if (!packer.Pack(bytes, error)) return false;
    bundle = engine::AssetBundle::LoadFromMemory(bytes);
    h.Frames(1);
    if (!player->LoadEffectImmediate(effect, 3000, false, 0, "", bundle)) return false;
    PAGE_Battle& page = *s.Page();
    page.mOnRoutineFinished = [this](const std::string& name) { finished.push_back(name); };
    // The start time is taken for the two routine types under test and no others, so the
    // BattleBegin action that Send puts in front cannot become the moment from which waits are
    // measured.
    page.mOnRoutineStart = [this](PAGE_Battle::ActionRoutine& r) {
      if (r.type == eBattleActionType::FireAttack || r.type == eBattleActionType::FireDefense)
        started = engine::Time::time();
    };
    return true;
  }
  // The body runs before the members are destroyed, so the bundle is unloaded and the ports are
  // reset while the shell and harness still exist. The null check covers a Begin that returned
  // false before the bundle was made.
  ~AttackScene() {
    if (bundle != nullptr) bundle->Unload(true);
    StartupPorts::Reset();
  }

  // One notify carries two actions in order, BattleBegin and then the action under test, from card
  // 0 of side 0 to card 0 of side 1. It enters through the page's own notify handler, so the
  // routines run as they would for a server message.
  void Send(eBattleActionType type) {
    BattleAction begin;
    begin.action_type = eBattleActionType::BattleBegin;
    begin.floatValue = 1;
    begin.intValue = 1;
    BattleAction act;
    act.action_type = type;
    act.owner_battle_index = 0;
    act.owner_card_index = 0;
    act.target_battle_index = 1;
    act.target_card_index = 0;
    act.skill_idx = 255;
    CS2C_BattleActionNotify notify;
    notify.action_list = std::vector<BattleAction>{begin, act};
    s.Page()->CS2C_BattleActionNotifyHandler(notify);
  }
};

TEST(BattleAttackEffect, TheHitLandsOnTheEffectsHitEventAndTheAttackWaitsForTheEffect) {
  const struct {
    const char* what;
    const char* callbacks;
    float shakeAt;  // seconds after the attack starts; below 0: no shake
  } cases[] = {
      {"a hit event at 0.5 s",
       R"([{ "CallbackType": "DoAction", "ActionType": "OnHit", "CallbackTime": 0.5 }])", 0.5f},
      {"no hit event", "[]", -1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made inside the loop so that each case has its own harness, page and finished list; a name
    // left from the first case would otherwise end the second one's wait at once.
    AttackScene a;
    ASSERT_TRUE(a.Begin("fx_attack", AttackEffect(c.callbacks)));
    FlitterMiniContainer& shakes = *a.s.Page()->m_BattleBoard->m_TweenContainer;
    CLEmitter& hit = *a.player->GetEffect("fx_attack")->Particle()->GetEmitter("Hit");
    a.Send(eBattleActionType::FireAttack);
    float shookAt = -1;
    bool hitPlayed = false;
    ASSERT_TRUE(a.h.RunUntil(
        [&] {
          // Latched, because the emitter may have stopped again by the time the routine finishes
          // and the loop ends.
          hitPlayed = hitPlayed || hit.Playing();
          for (const auto& anim : shakes.TweenAnimList()) {
            // The first running tween sets the time and later frames leave it alone, so shookAt is
            // the moment the shake began and not the last moment it was seen.
            if (anim->IsRunning && shookAt < 0) shookAt = engine::Time::time();
          }
          return battle_testing::Contains(a.finished, "Process_FireAttack");
        },
        60 * 30, "the attack"));
    EXPECT_TRUE(hitPlayed) << "the attack effect's hit emitter plays";
    ASSERT_GE(a.started, 0.0f);
    EXPECT_GE(engine::Time::time() - a.started, 2.0f) << "the attack waits for the effect's end";
    if (c.shakeAt < 0) {
      EXPECT_LT(shookAt, 0.0f) << "no hit event, no shake";
    } else {
      ASSERT_GE(shookAt, 0.0f);
      // The shake is noticed by polling, hence the tolerance: with the event at 0.5 s anything
      // from 0.4 to 0.6 s passes, while a shake at the effect's start (0 s) or at its end (2 s)
      // fails.
      EXPECT_NEAR(shookAt - a.started, c.shakeAt, 0.1f);
    }
  }
}

TEST(BattleAttackEffect, ADefencePlaysTheDefenceEffectOnTheDefenderAndWaitsForIt) {
  AttackScene a;
  a.s.effects->durations["UI_CardDefense:Act"] = 1.5f;
  ASSERT_TRUE(a.Begin("fx_attack", AttackEffect("[]")));
  a.Send(eBattleActionType::FireDefense);
  ASSERT_TRUE(
      a.h.RunUntil([&] { return battle_testing::Contains(a.finished, "Process_FireDefense"); },
                   60 * 30, "the defence"));
  EXPECT_TRUE(battle_testing::Contains(a.s.calls, "effect.Clone:UI_CardDefense:Act"));
  EXPECT_GE(engine::Time::time() - a.started, 1.5f);
}

}  // namespace
