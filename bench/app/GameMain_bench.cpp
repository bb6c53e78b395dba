// One idle frame of the client once it has booted (the splash page shown, the game initialised, so
// every frame pumps the network, the clock and the native services through their stand-ins),
// against one frame of the same scene objects without the shell's components.
#include "app/BootScene.h"
#include "app/GameMain.h"
#include "bench/common/Ratio.h"
#include "engine/app/Engine.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace {

struct BenchEngine {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  void Frame() {
    clock.Advance(1.0 / 60.0);
    engine.Tick();
  }
};

// Boots the scene (with or without the shell), then measures one frame per iteration.
void IdleFrame(benchmark::State& state, bool withShell) {
  engine::TemplateRegistry::Clear();
  BootScene::RegisterResources();
  BenchEngine e;
  BootScene::Objects scene = BootScene::Build(withShell);
  if (withShell) scene.main->StartTask(scene.main->GameInit(nullptr, false), "GameInit");
  for (int i = 0; i < 30; ++i) e.Frame();
  const bool booted = withShell ? scene.main->IsGameInit() &&
                                      scene.main->CurrentPageName() == "PAGE_Splash" &&
                                      !scene.main->PageLoadProgress()
                                : scene.uiRoot != nullptr && scene.main == nullptr;
  if (!booted) {
    state.SkipWithError(withShell ? "the client did not boot to the splash page"
                                  : "the scene was not made without the shell");
    return;
  }
  const int before = engine::Time::frameCount();
  for (auto _ : state) e.Frame();
  if (engine::Time::frameCount() - before != static_cast<int>(state.iterations()))
    state.SkipWithError("frames were not run");
  engine::TemplateRegistry::Clear();
}

void IdleFrame__Shell(benchmark::State& state) {
  IdleFrame(state, true);
}
BENCHMARK(IdleFrame__Shell);

void IdleFrame__Reference(benchmark::State& state) {
  IdleFrame(state, false);
}
BENCHMARK(IdleFrame__Reference);

}  // namespace
