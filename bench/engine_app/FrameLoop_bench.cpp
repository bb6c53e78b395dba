// The cost of a frame with nothing to do beyond the hooks: 10,000 components, half of them with an
// Update, and 1,000 tasks waiting on timers, against a plain loop of virtual Update calls over the
// same 5,000 objects that have one.
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/tasks/Task.h"

namespace {

int64_t g_sink = 0;  // Update calls

class Ticking : public engine::Behaviour {
 public:
  void Update() override { ++g_sink; }
};

class Idle : public engine::Behaviour {};

engine::Task LongWait() {
  co_await engine::WaitSeconds{1e9f};
}

struct World {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  std::vector<Ticking*> ticking;

  World() {
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject& object = engine::GameObject::Create("Object");
      for (int k = 0; k < 5; ++k) ticking.push_back(&object.AddComponent<Ticking>());
      for (int k = 0; k < 5; ++k) object.AddComponent<Idle>();
      ticking.back()->StartTask(LongWait());
    }
    Frame();  // starts and first updates
    Frame();
  }
  void Frame() {
    clock.Advance(1.0 / 60);
    engine.Tick();
  }
};

void FrameLoop__EngineTick(benchmark::State& state) {
  World world;
  const int64_t before = g_sink;
  for (auto _ : state) world.Frame();
  qvr::bench::Check(state, g_sink - before == static_cast<int64_t>(state.iterations()) * 5000,
                    "not every Update ran every frame");
}
BENCHMARK(FrameLoop__EngineTick);

void FrameLoop__Reference(benchmark::State& state) {
  World world;
  std::vector<Ticking*>& objects = world.ticking;
  const int64_t before = g_sink;
  for (auto _ : state) {
    for (Ticking* object : objects) {
      // Hidden from the optimiser, so the call stays a virtual call, as the engine makes, rather
      // than one sum over the whole list.
      benchmark::DoNotOptimize(object);
      object->Update();
    }
    benchmark::ClobberMemory();
  }
  qvr::bench::Operations(state, 5000);
  qvr::bench::Check(state, g_sink - before == static_cast<int64_t>(state.iterations()) * 5000,
                    "not every Update ran");
}
BENCHMARK(FrameLoop__Reference);

}  // namespace
