#include "fx/CLParticleCamera.h"

#include <gtest/gtest.h>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQAnimate.h"
#include "framework/media/widgets/JQTransition.h"
#include "fx/FxPorts.h"
#include "fx/particles/CLLayer.h"
#include "startup/StartupPorts.h"

namespace {

// Two emitters: "Act" (1 s) plays "Hit" (2 s) after 0.5 s; layers at the given queues.
std::string Effect(const std::string& actCallbacks,
                   const std::string& layers = R"([{ "name": "A", "RenderQueue": 3000 }])") {
  return R"({ "system": { "Duration": 3, "TextureMapKeys": ["a"], "TextureMapValues": [{ "rect": [0, 0, 1, 1] }] },
    "layers": )" +
         layers + R"(,
    "emitters": [
      { "name": "Act", "Duration": 1, "LaunchRate": 10, "TextureGUIDs": ["a"], "endTime": 1, "callbacks": )" +
         actCallbacks + R"( },
      { "name": "Hit", "AutoPlay": false, "Duration": 2, "LaunchRate": 10, "TextureGUIDs": ["a"], "endTime": 2 },
      { "name": "Other", "AutoPlay": false, "Duration": 0.5, "LaunchRate": 10, "TextureGUIDs": ["a"] } ] })";
}

const char* kChain =
    R"([{ "CallbackType": "PlayEmitter", "StringParam": "Hit", "CallbackTime": 0.5 }])";

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    InstallEffectPorts();
    engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    engine::GameObject& root = engine::GameObject::Create("Player");
    player_ = &root.AddComponent<CLParticleCamera>();
    player_->m_EffectLayer.push_back(
        &engine::GameObject::Create("Layer0", &root.transform()).transform());
    harness_.Frames(1);
  }
  ~PlayerTest() override {
    if (bundle_ != nullptr) bundle_->Unload(true);
    StartupPorts::Reset();
  }

  engine::AssetBundle& Bundle(const std::vector<std::pair<std::string, std::string>>& effects) {
    engine::AssetBundlePacker packer("e_player_test");
    for (const auto& [name, document] : effects)
      packer.Add("template.effect", name + ".prefab", document);
    std::string bytes, error;
    EXPECT_TRUE(packer.Pack(bytes, error)) << error;
    bundle_ = engine::AssetBundle::LoadFromMemory(bytes);
    return *bundle_;
  }

  engine::testing::Harness harness_;
  CLParticleCamera* player_ = nullptr;
  engine::AssetBundle* bundle_ = nullptr;
};

TEST_F(PlayerTest, CustomIdsChooseTheKindAndAssetKey) {
  struct Case {
    const char* id;
    const char* key;
  };
  for (const Case& c : {Case{"UI_GetItem", "fx_ui_UI_GetItem"}, Case{"SC_Intro", "fx_sc_SC_Intro"},
                        Case{"Fire_UI_x", "fx_skill_Fire_UI_x"}}) {
    EXPECT_EQ(CLParticleCamera::AssetKey(CLParticleCamera::KindOf(c.id), c.id), c.key);
  }
  engine::AssetBundle& bundle = Bundle({{"fx_a", Effect("[]")}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_a", 3000, false, 0, "UI_Mine", &bundle));
  EXPECT_EQ(player_->GetEffect("UI_Mine")->m_ASSET_KEY, "fx_ui_UI_Mine");
  // A second load under the key changes nothing; another key makes another system.
  EXPECT_TRUE(player_->LoadEffectImmediate("fx_a", 100, false, 0, "UI_Mine", &bundle));
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_a", 100, false, 5, "Other", &bundle));
  EXPECT_EQ(player_->LoadedEffectCacheCount(), 2);
  EXPECT_NE(player_->GetEffect("UI_Mine")->Particle(), player_->GetEffect("Other")->Particle());
  EXPECT_EQ(player_->GetEffect("Other")->Particle()->transform().parent(),
            player_->m_EffectLayer[0].get());
  EXPECT_FALSE(player_->LoadEffectImmediate("missing", 3000, false, 0, "", &bundle));
  EXPECT_TRUE(harness_.log().Contains(engine::LogType::Warning,
                                      "LoadEffectImmediate:Particle Not Loaded:missing"));
}

TEST_F(PlayerTest, RenderQueuesAreRenumberedByDistinctAuthoredQueue) {
  engine::AssetBundle& bundle = Bundle(
      {{"fx_q",
        Effect("[]", R"([{ "name": "A", "RenderQueue": 3000 }, { "name": "B", "RenderQueue": 3000 },
                                         { "name": "C", "RenderQueue": 3100 }])")}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_q", 2995, false, 0, "", &bundle));
  CLParticleSystem& system = *player_->GetEffect("fx_q")->Particle();
  std::vector<int> queues;
  for (const auto& layer : system.Layer()) queues.push_back(layer->RenderQueue);
  EXPECT_EQ(queues, (std::vector<int>{2996, 2996, 2997}));
  player_->UpdateRenderQueue("fx_q", -1);
  EXPECT_EQ(system.Layer().front()->RenderQueue, 2996);

  struct Band {
    int authored;
    int expected;
  };
  for (const Band& b : {Band{999, 999}, Band{1500, 600}, Band{2000, 200}, Band{3999, 1299},
                        Band{4000, 400}, Band{5000, 1400}}) {
    CLLayer& layer = *system.Layer().front();
    layer.OriginalRenderQueue = b.authored;
    layer.RenderQueue = b.authored;
    CLParticleCamera::UpdateRenderQueueMulti(&system, {100, 200, 300, 400});
    EXPECT_EQ(layer.RenderQueue, b.expected) << b.authored;
  }
}

TEST_F(PlayerTest, PlayTimeFollowsTheActChainOrSumsTheEmitters) {
  engine::AssetBundle& bundle = Bundle({{"fx_chain", Effect(kChain)}, {"fx_plain", Effect("[]")}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_chain", 3000, false, 0, "", &bundle));
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_plain", 3000, false, 0, "", &bundle));
  EXPECT_FLOAT_EQ(player_->GetEffect("fx_chain")->m_ParticleEndTime, 2.5f);
  EXPECT_TRUE(player_->ContainEmitter("fx_chain", "Act"));
  EXPECT_TRUE(player_->ContainEmitter("fx_chain", "Hit"));
  EXPECT_FALSE(player_->ContainEmitter("fx_chain", "Other"));
  EXPECT_FLOAT_EQ(player_->GetEffect("fx_plain")->m_ParticleEndTime, 3.0f);
  EXPECT_FLOAT_EQ(player_->GetEffectEndTime("fx_chain", "Hit"), 2.0f);
}

// A property play of "Act" plays "Hit" through the timed entry, with the caller's options.
TEST_F(PlayerTest, ActPlaysHitThroughItsTimedEntry) {
  engine::AssetBundle& bundle = Bundle({{"fx_chain", Effect(kChain)}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_chain", 3000, false, 0, "", &bundle));
  CLEffectCallbackProperty property;
  EXPECT_FLOAT_EQ(player_->PlayEffectEmitterProperty("fx_chain", "Act", &property, nullptr), 2.5f);
  CLParticleSystem& system = *player_->GetEffect("fx_chain")->Particle();
  CLEmitter& hit = *system.GetEmitter("Hit");
  harness_.Seconds(0.45f);
  EXPECT_FALSE(hit.Playing());
  harness_.Seconds(0.1f);
  EXPECT_TRUE(hit.Playing());
  EXPECT_EQ(player_->PlayEffectEmitterProperty("fx_chain", "Nope", &property, nullptr), 0.0f);
  EXPECT_TRUE(harness_.log().Contains(engine::LogType::Warning,
                                      "PlayEffectEmitter : Invalid Emitter:Nope"));
}

TEST_F(PlayerTest, ClonesAreReusedOnceFree) {
  engine::AssetBundle& bundle = Bundle({{"fx_c", Effect("[]")}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_c", 3000, false, 0, "", &bundle));
  std::string name;
  engine::Ref<CLEmitter> clone;
  EXPECT_FLOAT_EQ(
      player_->PlayEffectEmitterClone("fx_c", "Hit", 1, false, nullptr, false, name, clone), 2.0f);
  EXPECT_EQ(name, "Hit");  // the base itself was free
  player_->PlayEffectEmitterClone("fx_c", "Hit", 1, false, nullptr, false, name, clone);
  EXPECT_EQ(name, "Hit_CLONE_4");
  player_->PlayEffectEmitterClone("fx_c", "Hit", 1, false, nullptr, false, name, clone);
  EXPECT_EQ(name, "Hit_CLONE_5");
  player_->HaltEffect("fx_c");
  player_->PlayEffectEmitterClone("fx_c", "Hit", 1, false, nullptr, false, name, clone);
  EXPECT_EQ(name, "Hit");
  player_->PlayEffectEmitterClone("fx_c", "Hit", 1, false, nullptr, false, name, clone);
  EXPECT_EQ(name, "Hit_CLONE_4");
  EXPECT_EQ(player_->GetEffect("fx_c")->Particle()->Emitter().size(), 5u);
}

// A mirrored emitter scales x by -1: placed once on a target at x = 100 at scale 2 it sits at -50.
TEST_F(PlayerTest, PlacementUndoesTheEmitterScale) {
  engine::AssetBundle& bundle = Bundle({{"fx_m", Effect("[]")}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_m", 3000, false, 0, "", &bundle));
  engine::GameObject& target = engine::GameObject::Create("Target");
  target.transform().set_position(engine::Vector3(100, 40, 7));
  std::string name;
  engine::Ref<CLEmitter> clone;
  player_->PlayEffectEmitterClone("fx_m", "Act", 2, false, &target, false, name, clone);
  EXPECT_FLOAT_EQ(clone->transform().position().x, 50);
  player_->PlayEffectEmitterClone("fx_m", "Act", 2, true, &target, false, name, clone);
  EXPECT_FLOAT_EQ(clone->transform().position().x, -50);
  EXPECT_FLOAT_EQ(clone->transform().position().y, 20);
  EXPECT_EQ(clone->EmitterScale(), engine::Vector3(-2, 2, 2));
}

// An effect destroyed while a delayed play waits: the play finds no emitter and does nothing.
TEST_F(PlayerTest, DestroyDuringADelayedPlay) {
  engine::AssetBundle& bundle = Bundle({{"fx_d", Effect("[]")}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_d", 3000, false, 0, "", &bundle));
  std::string name;
  engine::Ref<CLEmitter> clone;
  player_->PlayEffectEmitterClone("fx_d", "Hit", 1, false, nullptr, false, name, clone, 0.5f);
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->Used());
  EXPECT_FALSE(clone->Playing());
  player_->DestroyEffect("fx_d");
  harness_.Seconds(1.0f);
  EXPECT_FALSE(clone);
  EXPECT_EQ(player_->LoadedEffectCacheCount(), 0);
  EXPECT_TRUE(harness_.log().errors().empty());
}

// The transitions an effect template gives an emitter play with it: a whole-effect play runs them
// on the emitter, a clone played on a target binds "enemy" to that target, and the emitter's play
// time counts them.
TEST_F(PlayerTest, AnEmittersAuthoredTransitionsPlayWithTheEffect) {
  const std::string effect = R"({ "emitters": [
    { "name": "Act", "Duration": 0.2, "endTime": 0.2, "animate": { "transitions": [
      { "name": "Grow", "elements": [
        { "type": "Scale", "mode": "FromTo", "duration": 0.5, "vec": [0, 0, 1], "vec2": [2, 2, 1] }] }] } },
    { "name": "Hit", "AutoPlay": false, "Duration": 0.2, "animate": { "transitions": [
      { "name": "enemy", "donotStartPlayAll": true, "elements": [
        { "type": "PunchPosition", "delay": 0.1, "duration": 0.6, "vec": [0, 30, 0] }] }] } } ] })";
  engine::AssetBundle& bundle = Bundle({{"fx_jq", effect}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_jq", 3000, false, 0, "", &bundle));
  EXPECT_FLOAT_EQ(player_->GetEffectEndTime("fx_jq", "Act"), 0.5f);
  EXPECT_FLOAT_EQ(player_->GetEffectEndTime("fx_jq", "Hit"), 0.7f);

  CLParticleSystem& system = *player_->GetEffect("fx_jq")->Particle();
  engine::Transform& act = system.GetEmitter("Act")->transform();
  player_->PlayEffectAll("fx_jq", false, nullptr, 0.0f);
  harness_.Frames(1);
  EXPECT_LT(act.localScale().x, 1.0f);
  harness_.Seconds(0.7f);
  EXPECT_EQ(act.localScale(), engine::Vector3(2, 2, 1));

  engine::GameObject& target = engine::GameObject::Create("Target");
  target.transform().set_localPosition(engine::Vector3(5, 0, 0));
  std::string name;
  engine::Ref<CLEmitter> clone;
  player_->PlayEffectEmitterClone("fx_jq", "Hit", 1, false, &target, false, name, clone);
  ASSERT_TRUE(clone);
  float highest = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    harness_.Seconds(0.025f);
    highest = std::max(highest, target.transform().localPosition().y);
  }
  EXPECT_GT(highest, 5.0f);  // punched up along its own axes
  harness_.Seconds(0.5f);
  EXPECT_EQ(target.transform().localPosition(), engine::Vector3(5, 0, 0));
}

// An emitter plays as long as its authored end time or its longest animation record: duration
// plus delay, a negative duration repeated `repeatCount` times; records of no length count nothing.
TEST_F(PlayerTest, AnEmittersPlayTimeIsItsAuthoredEndOrItsLongestAnimation) {
  using Cache = CLParticleCamera::EffectCache;
  EXPECT_FLOAT_EQ(Cache::GetMaxEmitterEndTime(nullptr), 0.0f);
  engine::GameObject& object = engine::GameObject::Create("E");
  CLEmitter& emitter = object.AddComponent<CLEmitter>();
  ParticleTime& authored = object.AddComponent<ParticleTime>();
  authored.endTime = 1.0f;
  auto& animate = object.AddComponent<JQAnimate>();
  animate.transitions.push_back(std::make_unique<JQTransition>("self"));
  JQTransition& transition = *animate.transitions.back();
  auto add = [&](float duration, int repeat, float delay) {
    AnimParams record(&transition);
    record.duration = duration;
    record.repeatCount = repeat;
    record.delay = delay;
    transition.animParams.push_back(record);
  };
  add(0.0f, 3, 5.0f);   // no length
  add(-3.0f, 0, 0.0f);  // repeated no time
  EXPECT_FLOAT_EQ(Cache::GetMaxEmitterEndTime(&emitter), 1.0f);
  add(-0.25f, 4, 0.5f);  // 0.25 s four times after 0.5 s
  add(0.75f, 0, 0.5f);
  EXPECT_FLOAT_EQ(Cache::GetMaxEmitterEndTime(&emitter), 1.5f);
  authored.endTime = 2.0f;
  EXPECT_FLOAT_EQ(Cache::GetMaxEmitterEndTime(&emitter), 2.0f);
}

// A property play whose options list three objects plays the emitter itself on the first and
// copies suffixed 1 and 2 on the others, each placed once under its object at the emitter's
// scale; an empty list plays nothing; clearing the callbacks empties the caller's options.
TEST_F(PlayerTest, EachPositionObjectGetsItsOwnInstance) {
  engine::AssetBundle& bundle = Bundle({{"fx_p", Effect("[]")}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_p", 3000, false, 0, "", &bundle));
  std::vector<engine::Ref<engine::GameObject>> targets;
  for (int i = 1; i <= 3; ++i) {
    engine::GameObject& target = engine::GameObject::Create("Target" + std::to_string(i));
    target.transform().set_position(engine::Vector3(20.0f * i, 8, 0));
    targets.push_back(&target);
  }
  CLEffectCallbackProperty property;
  property.AddEmitterInfo("Hit", false, 2.0f, targets, false);
  EXPECT_FLOAT_EQ(player_->PlayEffectEmitterProperty("fx_p", "Hit", &property, nullptr), 3.0f);
  CLParticleSystem& system = *player_->GetEffect("fx_p")->Particle();
  const char* names[] = {"Hit", "Hit_CLONE_1", "Hit_CLONE_2"};
  for (int i = 0; i < 3; ++i) {
    CLEmitter* instance = system.GetEmitter(names[i]);
    ASSERT_NE(instance, nullptr) << names[i];
    EXPECT_TRUE(instance->Playing()) << names[i];
    EXPECT_FLOAT_EQ(instance->transform().position().x, 10.0f * (i + 1)) << names[i];
    EXPECT_FLOAT_EQ(instance->transform().position().y, 4.0f) << names[i];
    EXPECT_EQ(instance->EmitterScale(), engine::Vector3(2, 2, 2)) << names[i];
  }
  const size_t emitters = system.Emitter().size();

  CLEffectCallbackProperty none;
  none.AddEmitterInfo("Other", false, 1.0f, std::vector<engine::Ref<engine::GameObject>>{}, false);
  EXPECT_EQ(player_->PlayEffectEmitterProperty("fx_p", "Other", &none, nullptr), 0.0f);
  EXPECT_FALSE(system.GetEmitter("Other")->Playing());
  EXPECT_EQ(system.Emitter().size(), emitters);

  player_->ClearEffectCallback("fx_p");
  EXPECT_TRUE(none.mEmitterInfos.empty());
  EXPECT_EQ(player_->GetEffect("fx_p")->mCallbackProperty, nullptr);
}

// A fixed name replayed restarts the same emitter; a whole-effect play at emitter scale 0 leaves
// each emitter's scale as it was, any other scale sets it.
TEST_F(PlayerTest, AFixedNameRestartsItsEmitterAndScaleZeroKeepsScales) {
  engine::AssetBundle& bundle = Bundle({{"fx_s", Effect("[]")}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_s", 3000, false, 0, "", &bundle));
  CLParticleSystem& system = *player_->GetEffect("fx_s")->Particle();
  const size_t before = system.Emitter().size();
  EXPECT_FLOAT_EQ(player_->PlayEffectEmitterStaticName("fx_s", "Hit", "Star"), 2.0f);
  CLEmitter* star = system.GetEmitter("Star");
  ASSERT_NE(star, nullptr);
  harness_.Seconds(0.5f);
  EXPECT_GT(star->Age(), 0.4f);
  player_->PlayEffectEmitterStaticName("fx_s", "Hit", "Star");
  EXPECT_EQ(system.GetEmitter("Star"), star);
  EXPECT_EQ(system.Emitter().size(), before + 1);
  harness_.Frames(1);
  EXPECT_LT(star->Age(), 0.1f);

  CLEmitter& act = *system.GetEmitter("Act");
  CLParticleCamera::UpdateEmitterScale(&act, 3.0f, true);
  player_->PlayEffectAll("fx_s", false, nullptr, 0.0f);
  EXPECT_EQ(act.EmitterScale(), engine::Vector3(-3, 3, 3));
  player_->PlayEffectAll("fx_s", false, nullptr, 2.0f);
  EXPECT_EQ(act.EmitterScale(), engine::Vector3(2, 2, 2));
}

// A layer index outside the roots parks the effect under root 0 at root 0's render layer; a root's
// layer can be set and put back to the one it had at start.
TEST_F(PlayerTest, LayerRootsAndTheirRenderLayers) {
  engine::GameObject& root = player_->m_EffectLayer.front()->gameObject();
  root.set_layer(5);  // after start: the layer recorded for root 0 stays 0
  engine::AssetBundle& bundle = Bundle({{"fx_l", Effect("[]")}});
  for (int index : {-1, 1}) {
    const std::string key = "fx_l" + std::to_string(index);
    ASSERT_TRUE(player_->LoadEffectImmediate("fx_l", 3000, false, index, key, &bundle));
    CLParticleSystem& system = *player_->GetEffect(key)->Particle();
    EXPECT_EQ(system.transform().parent(), &root.transform()) << index;
    EXPECT_EQ(system.GetEmitter("Hit")->gameObject().layer(), 5) << index;
  }
  CLEmitter& hit = *player_->GetEffect("fx_l1")->Particle()->GetEmitter("Hit");
  player_->SetLayer(0, 21);
  EXPECT_EQ(hit.gameObject().layer(), 21);
  player_->SetLayer(1, 3);  // no such root
  player_->ResetLayer(1);
  EXPECT_EQ(hit.gameObject().layer(), 21);
  player_->ResetLayer(0);
  EXPECT_EQ(hit.gameObject().layer(), 0);
  EXPECT_EQ(root.layer(), 0);
}

// The queues a load gives the layers reach their materials when the effect plays, so the effect
// draws between the panels the caller named.
TEST_F(PlayerTest, RenumberedQueuesReachTheMaterialsAtPlay) {
  engine::AssetBundle& bundle = Bundle(
      {{"fx_r", Effect("[]", R"([{ "name": "A", "shader": "Test/Additive", "RenderQueue": 3000 },
                                 { "name": "B", "shader": "Test/Additive", "RenderQueue": 3100 }])")}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_r", 2995, false, 0, "", &bundle));
  player_->PlayEffectAll("fx_r");
  std::vector<int> queues;
  for (const auto& layer : player_->GetEffect("fx_r")->Particle()->Layer()) {
    ASSERT_NE(layer->Material(), nullptr);
    queues.push_back(layer->Material()->renderQueue());
  }
  EXPECT_EQ(queues, (std::vector<int>{2996, 2997}));
  player_->UpdateRenderQueue("fx_r", 4000);
  EXPECT_EQ(player_->GetEffect("fx_r")->Particle()->Layer().back()->Material()->renderQueue(),
            4002);
}

// "Act" plays "Hit" through its timed entry with the caller's options, which put "Hit" on three
// objects: the two copies are made while the system is in the middle of its update step, and the
// step goes on safely over the emitters it had; all three play.
TEST_F(PlayerTest, AChainedPlayMakesItsCopiesDuringTheSystemsStep) {
  engine::AssetBundle& bundle = Bundle({{"fx_cc", Effect(kChain)}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_cc", 3000, false, 0, "", &bundle));
  std::vector<engine::Ref<engine::GameObject>> targets;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& target = engine::GameObject::Create("Target" + std::to_string(i));
    target.transform().set_position(engine::Vector3(10.0f * i, 0, 0));
    targets.push_back(&target);
  }
  CLEffectCallbackProperty property;
  property.AddEmitterInfo("Hit", false, 1.0f, targets, false);
  player_->PlayEffectEmitterProperty("fx_cc", "Act", &property, nullptr);
  CLParticleSystem& system = *player_->GetEffect("fx_cc")->Particle();
  harness_.Seconds(0.6f);
  for (const char* name : {"Hit", "Hit_CLONE_1", "Hit_CLONE_2"}) {
    CLEmitter* hit = system.GetEmitter(name);
    ASSERT_NE(hit, nullptr) << name;
    EXPECT_TRUE(hit->Playing()) << name;
  }
  harness_.Seconds(0.2f);
  for (const char* name : {"Hit_CLONE_1", "Hit_CLONE_2"})
    EXPECT_GT(system.GetEmitter(name)->ParticleCount(), 0) << name;
  EXPECT_TRUE(harness_.log().errors().empty());
}

// A screen's action callback may destroy the effect that called it, in the middle of the effect's
// step: entries of other emitters due in the same step no longer reach the destroyed entry.
TEST_F(PlayerTest, AnActionCallbackMayDestroyItsOwnEffect) {
  const std::string hitAt =
      R"([{ "CallbackType": "DoAction", "ActionType": "OnHit", "CallbackTime": 0.1 }])";
  const std::string effect = R"({ "layers": [{ "name": "A", "RenderQueue": 3000 }], "emitters": [
      { "name": "Act", "AutoPlay": false, "Duration": 1, "callbacks": )" +
                             hitAt + R"( },
      { "name": "Hit", "AutoPlay": false, "Duration": 1, "callbacks": )" +
                             hitAt + R"( } ] })";
  engine::AssetBundle& bundle = Bundle({{"fx_x", effect}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_x", 3000, false, 0, "", &bundle));
  int calls = 0;
  auto destroy = [&](eCLEventCallbackActionType) {
    ++calls;
    player_->DestroyEffect("fx_x");
  };
  CLEffectCallbackProperty property;
  player_->PlayEffectEmitterProperty("fx_x", "Act", &property, destroy);
  player_->PlayEffectEmitterProperty("fx_x", "Hit", &property, destroy);
  harness_.Seconds(0.3f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(player_->GetEffect("fx_x"), nullptr);
  EXPECT_TRUE(harness_.log().errors().empty());
}

// The player's entries own their effects: a player destroyed with effects parked under a root of
// its own elsewhere takes those effects with it, and their timed entries reach nothing.
TEST_F(PlayerTest, ADestroyedPlayerTakesItsEffectsWithIt) {
  engine::GameObject& outside = engine::GameObject::Create("OutsideRoot");
  player_->m_EffectLayer = {&outside.transform()};
  engine::AssetBundle& bundle = Bundle({{"fx_o", Effect(kChain)}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_o", 3000, false, 0, "", &bundle));
  engine::Ref<CLParticleSystem> system = player_->GetEffect("fx_o")->Particle();
  ASSERT_EQ(system->transform().parent(), &outside.transform());
  CLEffectCallbackProperty property;
  player_->PlayEffectEmitterProperty("fx_o", "Act", &property, nullptr);
  harness_.Seconds(0.2f);
  engine::Destroy(&player_->gameObject());
  player_ = nullptr;
  harness_.Seconds(0.6f);  // past "Act"'s entry at 0.5 s
  EXPECT_FALSE(system);
  EXPECT_EQ(outside.transform().childCount(), 0);
  EXPECT_TRUE(harness_.log().errors().empty());
}

// The options of a play of one emitter on an object go on with the emitters its timed entries
// play: "Act" on a target at scale 2 plays "Hit" on that target at scale 2.
TEST_F(PlayerTest, AChainGoesOnWithTheOptionsOfThePlayThatStartedIt) {
  engine::AssetBundle& bundle = Bundle({{"fx_ch", Effect(kChain)}});
  ASSERT_TRUE(player_->LoadEffectImmediate("fx_ch", 3000, false, 0, "", &bundle));
  engine::GameObject& target = engine::GameObject::Create("Target");
  target.transform().set_position(engine::Vector3(100, 40, 0));
  player_->PlayEffectEmitterAll("fx_ch", "Act", false, &target, 2.0f);
  CLEmitter& hit = *player_->GetEffect("fx_ch")->Particle()->GetEmitter("Hit");
  harness_.Seconds(0.6f);
  ASSERT_TRUE(hit.Playing());
  EXPECT_EQ(hit.EmitterScale(), engine::Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(hit.transform().position().x, 50);
  EXPECT_FLOAT_EQ(hit.transform().position().y, 20);
}

}  // namespace
