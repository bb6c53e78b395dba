#include "engine/app/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/tasks/MainThreadQueue.h"
#include "engine/time/Time.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {

const char* PhaseName(Phase phase) {
  static const char* const names[kPhaseCount] = {
      "MainThreadQueue", "Time",       "Input",  "Start",      "Update", "Tasks",
      "Tweens",          "LateUpdate", "Render", "EndOfFrame", "Destroy"};
  return names[static_cast<int>(phase)];
}

}  // namespace

Engine::Engine(const IClock* clock) : previous_(current_) {
  if (clock == nullptr) {
    ownClock_ = std::make_unique<SteadyClock>();
    clock = ownClock_.get();
  }
  clock_ = clock;
  Time::Start(*clock_);
  Log::SetMainThread();
  MainThreadQueue::Instance().Clear();
  scene_.set_playing(true);
  current_ = this;
}

Engine::~Engine() {
  scene_.DestroyAllNow();
  MainThreadQueue::Instance().Clear();
  if (current_ == this) current_ = previous_;
}

void Engine::Tick() {
  if (quit_) return;
  ticking_ = true;
  scheduler_.BeginFrame();
  Log::DeliverPending();
  MainThreadQueue::Instance().Drain();
  RunHooks(Phase::MainThreadQueue);
  Time::Advance();
  RunHooks(Phase::Time);
  RunHooks(Phase::Input);
  scene_.RunStart();
  RunHooks(Phase::Start);
  scene_.RunUpdate();
  RunHooks(Phase::Update);
  scheduler_.RunTasks();
  RunHooks(Phase::Tasks);
  RunHooks(Phase::Tweens);
  scene_.RunLateUpdate();
  RunHooks(Phase::LateUpdate);
  RunHooks(Phase::Render);
  scheduler_.RunEndOfFrame();
  RunHooks(Phase::EndOfFrame);
  scene_.FlushDestroyed();
  RunHooks(Phase::Destroy);
  ticking_ = false;
  if (quitRequested_) Quit();
}

Engine::HookId Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
  HookId id = nextHookId_++;
  hooks_[static_cast<int>(phase)].push_back(std::make_unique<Hook>(Hook{id, std::move(hook)}));
  return id;
}

void Engine::RemovePhaseHook(HookId id) {
  for (int p = 0; p < kPhaseCount; ++p) {
    for (auto& hook : hooks_[p]) {
      if (hook->id == id && !hook->removed) {
        hook->removed = true;  // dropped from the list after the phase, not while it runs
        hooksRemoved_[p] = true;
        return;
      }
    }
  }
}

void Engine::RunHooks(Phase phase) {
  auto& hooks = hooks_[static_cast<int>(phase)];
  if (hooks.empty()) return;
  // Hooks added meanwhile run from the next frame on.
  const size_t count = hooks.size();
  for (size_t i = 0; i < count; ++i) {
    Hook& hook = *hooks[i];
    if (hook.removed) continue;
    try {
      hook.run();
    } catch (const std::exception& e) {
      Log::Exception(e.what(), std::string("phase hook ") + PhaseName(phase));
    } catch (...) {
      Log::Exception("unknown exception", std::string("phase hook ") + PhaseName(phase));
    }
  }
  bool& removed = hooksRemoved_[static_cast<int>(phase)];
  if (removed) {
    hooks.erase(
        std::remove_if(hooks.begin(), hooks.end(), [](const auto& h) { return h->removed; }),
        hooks.end());
    removed = false;
  }
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_ || quit_) return;
  paused_ = paused;
  scene_.SendApplicationPause(paused);
}

void Engine::RequestQuit() {
  if (quit_) return;
  quitRequested_ = true;
  if (!ticking_) Quit();
}

void Engine::Quit() {
  quit_ = true;
  scene_.SendApplicationQuit();
  scene_.DestroyAllNow();
}

}  // namespace engine
