// One frame of the battle HUD, 6 cards against 6 with 20 buffs counting down: the page's decks
// tick their cards (buff timers, active-time gauges and seconds, pending card actions) and the
// frame runs the value monitors, against a frame of the same HUD widget tree with its battle
// components switched off. Neither may allocate per frame beyond what the engine's own frame does.
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "app/SetResolution.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/ContentCatalogue.h"
#include "battle/engine/DeckBuilder.h"
#include "bench/common/Ratio.h"
#include "engine/app/Engine.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "kvl/testing/allocations/AllocationCounter.h"
#include "screens/battle/BattleTemplates.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "ui/PrefabManager.h"
#include "ui/UITemplates.h"

namespace {

constexpr int kCards = 6;
constexpr int kBuffs = 20;
constexpr int kCalibrationFrames = 200;

// A battle of kCards plain cards on each side.
std::unique_ptr<Battle> MakeBattle(ContentCatalogue& content) {
  SkillDesign attack;
  attack.idn = BattleContent::kNormalAttackIdn;
  attack.target = eSKILL_TARGET_TYPE::Enemy;
  content.Add(attack);
  CardDesign design;
  // The card data below names this same idn, so the design is added to the catalogue before the
  // builder makes any card.
  design.idn = 100;
  content.Add(design);
  CS_BattleConfig config;
  CS_CardConfig cardConfig;
  cardConfig.card_active_time_base = 10;
  auto battle = std::make_unique<Battle>(eBattleMode::WorldDungeon, content, config, cardConfig);
  // The builder takes the battle's own card configuration, so the battle must be created first.
  const DeckBuilder builder(content, battle->mCardConfig);
  CS_CardBaseData card;
  card.card_idn = 100;
  card.level = 1;
  card.max_hp = 1000;
  card.attack_power = 100;
  card.defense_power = 50;
  card.active_time = 10;
  for (int side = 0; side < 2; ++side) {
    auto deck = builder.MakeDeck(static_cast<std::uint8_t>(side), 1);
    for (int i = 0; i < kCards; ++i) {
      deck->AddCard(
          builder.MakeCard(card, side == 0 ? eBATTLE_CARD_TYPE::Self : eBATTLE_CARD_TYPE::Monster));
    }
    // Side 0 becomes the player's deck and side 1 the enemy's. The move hands the deck over to the
    // battle.
    side == 0 ? battle->AddMyDeck(std::move(deck)) : battle->AddEnemyDeck(std::move(deck));
  }
  battle->InitRandomModule(1);
  return battle;
}

struct Scene {
  // The engine is given this clock's address, so the clock is declared first and destroyed last.
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  ContentCatalogue content;
  PAGE_Battle* page = nullptr;

  Scene() {
    // The page asks the prefab manager for its pooled widgets and card pictures, and the screen
    // set-up for its camera.
    engine::GameObject& managers = engine::GameObject::Create("Managers");
    managers.AddComponent<PrefabManager>();
    managers.AddComponent<SetResolution>();
    RegisterUITemplates();
    RegisterBattleTemplates();
    // The battle is in place before the page is created and initialised.
    BattleData::Instance().mBattle = MakeBattle(content);
    const engine::GameObject* source = engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_Battle");
    // A missing template leaves page null; BattleFrame tests for that before it touches the scene.
    if (source == nullptr) return;
    page = engine::Instantiate(*source).GetComponent<PAGE_Battle>();
    // Init is a task that is stepped by hand, with one engine frame run between steps until it has
    // finished.
    engine::Task init = page->Init();
    while (init.Step()) Frame();
    for (int i = 0; i < kBuffs; ++i) {
      // Buffs alternate between the decks, ten each, and go round the six cards: cards 0 to 3 get
      // two and cards 4 and 5 get one. For i = 13 that is deck 1, card 0.
      UIBattle_Card* card = page->m_CardDecks[i % 2]->GetCard((i / 2) % kCards);
      card->AddBuff(i + 1, 0, i % 3 == 0 ? eFUNCTION_TYPE::Stun : eFUNCTION_TYPE::AddAttackPower,
                    eSKILL_BUFF_TYPE::Buff, 1000, 1000, 1, nullptr);
    }
    for (auto& deck : page->m_CardDecks) {
      for (UIBattle_Card* card : deck->GetBattleCards()) card->Begin(nullptr);
    }
    // One simulated second, 60 frames of 1/60, passes before anything is measured.
    for (int i = 0; i < 60; ++i) Frame();
  }
  ~Scene() {
    // The page is shut down while the battle still exists, and the battle is released while the
    // catalogue it was built with is still alive.
    if (page != nullptr) page->UnInit();
    BattleData::Instance().mBattle.reset();
  }
  void Frame() {
    // Time moves by a fixed step whatever the real duration of a frame, so every run simulates the
    // same sequence.
    clock.Advance(1.0 / 60.0);
    engine.Tick();
  }
};

// The page, its HUD's battle widgets and its talks stop; the widgets they drive stay.
int SwitchOffBattleComponents(engine::GameObject& root) {
  std::vector<engine::Behaviour*> behaviours;
  root.GetComponentsInChildren(behaviours, true);
  int switchedOff = 0;
  for (engine::Behaviour* behaviour : behaviours) {
    // Components are chosen by the name of their type, so a new battle component with another
    // prefix would keep running in the reference. Only the components are disabled; their game
    // objects stay as they are.
    const std::string_view type = behaviour->type().name();
    if (type.starts_with("PAGE_") || type.starts_with("UIBattle_") || type == "DialogueManager") {
      behaviour->set_enabled(false);
      ++switchedOff;
    }
  }
  return switchedOff;
}

// Allocations per frame of the engine's own frame in this scene.
double EngineAllocationsPerFrame(Scene& scene) {
  // Only Frame is called here, not the decks' Tick. In the page run, whatever Tick allocates
  // therefore shows up as an excess over this figure.
  const qvr::testing::AllocationCounter counter;
  for (int i = 0; i < kCalibrationFrames; ++i) scene.Frame();
  return static_cast<double>(counter.Count()) / kCalibrationFrames;
}

void BattleFrame(benchmark::State& state, bool page) {
  Scene scene;
  if (!qvr::bench::Check(state, scene.page != nullptr, "the battle page did not build")) return;
  int switchedOff = 0;
  // Done before the calibration, so that the baseline and the timed loop run with the same
  // components enabled.
  if (!page) switchedOff = SwitchOffBattleComponents(scene.page->gameObject());
  const double engineAllocations = EngineAllocationsPerFrame(scene);
  // Card 0 of deck 0 received buffs 1 and 13 in the set-up, so it has a timer to watch.
  UIBattle_Card& timed = *scene.page->m_CardDecks[0]->GetCard(0);
  const float remainBefore =
      timed.UIBuffList().empty() ? 0.0f : timed.UIBuffList().front()->mRemainDuration;
  long frames = 0;
  // Started after the calibration and right before the loop, so earlier allocations are not
  // counted.
  const qvr::testing::AllocationCounter counter;
  for (auto _ : state) {
    if (page) {
      // The step equals the one Frame gives the clock, which keeps the cards' timers level with
      // the engine's time.
      scene.page->m_CardDecks[0]->Tick(1.0f / 60.0f);
      scene.page->m_CardDecks[1]->Tick(1.0f / 60.0f);
    }
    scene.Frame();
    ++frames;
  }
  const double perFrame = static_cast<double>(counter.Count()) / static_cast<double>(frames);
  state.counters["allocations_per_frame"] = perFrame;
  // The margin allows about one extra allocation in 100 frames: against a baseline of 2.0, 2.005
  // passes and 2.02 fails.
  if (perFrame > engineAllocations + 0.01) {
    state.SkipWithError(("the HUD allocates per frame: " + std::to_string(perFrame) +
                         " against the engine's " + std::to_string(engineAllocations))
                            .c_str());
    return;
  }
  if (page) {
    const float remainAfter =
        timed.UIBuffList().empty() ? 0.0f : timed.UIBuffList().front()->mRemainDuration;
    // With no buff on the card both values are 0 and the check fails, so a lost buff is noticed
    // too.
    qvr::bench::Check(state, remainAfter < remainBefore, "the buffs did not count down");
  } else {
    const float remainAfter =
        timed.UIBuffList().empty() ? 0.0f : timed.UIBuffList().front()->mRemainDuration;
    // Exact float equality is right here: with the components off nothing may write the timer, so
    // even the smallest change means that one still runs.
    qvr::bench::Check(state, switchedOff > 0 && frames > 0 && remainAfter == remainBefore,
                      "the battle components were not switched off");
  }
}

void BattleFrame__Page(benchmark::State& state) {
  BattleFrame(state, true);
}
BENCHMARK(BattleFrame__Page);

void BattleFrame__Reference(benchmark::State& state) {
  BattleFrame(state, false);
}
BENCHMARK(BattleFrame__Reference);

}  // namespace
