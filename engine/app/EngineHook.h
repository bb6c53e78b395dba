#pragma once
// engine::EngineHook: a subsystem's phase hook that joins whichever engine is current. Ensure()
// adds the hook to the current engine unless it is there already; the hook leaves with its
// engine, and the next Ensure() under a new engine adds it again. Subsystems call Ensure() when
// they get work (a camera enabled, a tween started), so tests and the client need no set-up call.
#include <functional>
#include <memory>
#include <utility>

#include "engine/app/Engine.h"

namespace engine {

class EngineHook {
 public:
  EngineHook(Phase phase, std::function<void()> run) : phase_(phase), run_(std::move(run)) {}
  EngineHook(const EngineHook&) = delete;
  EngineHook& operator=(const EngineHook&) = delete;

  void Ensure() {
    Engine* engine = Engine::Current();
    if (engine == nullptr || (engine == engine_ && !installed_.expired())) return;
    auto token = std::make_shared<char>();
    installed_ = token;
    engine_ = engine;
    engine->AddPhaseHook(phase_, [run = run_, token] { run(); });
  }

  // Whether the current engine runs the hook.
  bool installed() const { return Engine::Current() == engine_ && !installed_.expired(); }

 private:
  Phase phase_;
  std::function<void()> run_;
  Engine* engine_ = nullptr;
  std::weak_ptr<char> installed_;  // expires when the engine drops the hook
};

}  // namespace engine
