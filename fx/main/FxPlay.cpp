// qvr-fx-play: plays one effect template headless and prints what it does, frame by frame.
//
//   qvr-fx-play --effect FILE [--fps F] [--seconds S]
//
// Per frame "frame T live=N quads=Q" (T the effect's time in seconds, N its live particles, Q the
// quads drawn); per timed callback that fires "callback T EMITTER TYPE PARAM"; finally "=end".
// A PlayEmitter callback plays the emitter it names, as the effect player does. A file that is not
// an effect template prints one error line and exits with 1.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "fx/particles/CLEffectTemplate.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLParticleSystem.h"
#include "kvl/data/WholeFile.h"

namespace {

int Usage() {
  std::cerr << "usage: qvr-fx-play --effect FILE [--fps F] [--seconds S]\n";
  return 2;
}

const char* TypeName(eCLEventCallbackType type) {
  switch (type) {
    case eCLEventCallbackType::PlayEmitter:
      return "PlayEmitter";
    case eCLEventCallbackType::DoAction:
      return "DoAction";
    default:
      return "None";
  }
}

const char* ActionName(eCLEventCallbackActionType action) {
  switch (action) {
    case eCLEventCallbackActionType::OnHit:
      return "OnHit";
    case eCLEventCallbackActionType::OnAct:
      return "OnAct";
    case eCLEventCallbackActionType::OnExplosion:
      return "OnExplosion";
    default:
      return "CustomAction";
  }
}

std::string Seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", t);
  return text;
}

bool ParsePositive(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out > 0 && out <= 100000;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  double fps = 60, seconds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--effect") {
      file = argv[++i];
    } else if (arg == "--fps") {
      if (!ParsePositive(argv[++i], fps)) return Usage();
    } else if (arg == "--seconds") {
      if (!ParsePositive(argv[++i], seconds)) return Usage();
    } else {
      return Usage();
    }
  }
  if (file.empty()) return Usage();
  std::string why;
  const std::optional<std::vector<std::uint8_t>> bytes =
      KVL::WholeFile::TryRead(file, why, CLEffectTemplate::kMaxBytes);
  if (!bytes) {
    std::cerr << "qvr-fx-play: cannot read " << file << ": " << why << "\n";
    return 1;
  }
  const std::string document(bytes->begin(), bytes->end());

  engine::ManualClock clock;
  engine::Engine engine(&clock);
  std::string error;
  if (!CLEffectTemplate::Validate(document, file, error) ||
      !CLEffectTemplate::Register("fx-play/effect", document, error)) {
    std::cerr << "qvr-fx-play: " << error << "\n";
    return 1;
  }
  engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
  cameraObject.transform().set_position(engine::Vector3(0, 0, -10));
  cameraObject.AddComponent<engine::Camera>();
  engine::GameObject* prefab = engine::TemplateRegistry::Get("fx-play/effect");
  if (prefab == nullptr) {
    std::cerr << "qvr-fx-play: " << file << ": the effect does not build\n";
    return 1;
  }
  engine::GameObject& effect = engine::Instantiate(*prefab);
  CLParticleSystem& system = *effect.GetComponent<CLParticleSystem>();
  system.UserTiming = true;
  system.Initialize();
  const double start = system.GlobalTime;

  std::vector<engine::Ref<CLEmitter>> emitters;
  std::vector<CLEmitter*> all;
  effect.GetComponentsInChildren(all, false);
  for (CLEmitter* emitter : all) emitters.push_back(emitter);
  auto arm = [&](CLEmitter& emitter) {
    if (!emitter.EmitterEventCallback.has_value() ||
        emitter.EmitterEventCallback->CallbackDataArray.empty())
      return;
    emitter.EmitterEventCallback->SetHandler([&](CLEmitter& from, eCLEventCallbackType type,
                                                 eCLEventCallbackActionType action,
                                                 const std::string& param) {
      const std::string shown =
          type == eCLEventCallbackType::DoAction && param.empty() ? ActionName(action) : param;
      std::cout << "callback " << Seconds(system.GlobalTime - start) << " " << from.name() << " "
                << TypeName(type) << " " << (shown.empty() ? "-" : shown) << "\n";
      if (type == eCLEventCallbackType::PlayEmitter) {
        if (CLEmitter* next = system.GetEmitter(param)) next->Play(true);
      }
    });
  };

  const float dt = static_cast<float>(1.0 / fps);
  const int frames = static_cast<int>(std::lround(seconds * fps));
  for (int i = 0; i < frames; ++i) {
    // A list drops its handler once every entry fired; a later play re-arms the entries, and the
    // handler is there again for them (the player sets it before each play).
    for (const auto& emitter : emitters) {
      CLEmitter* e = emitter.get();
      if (e != nullptr && e->EmitterEventCallback.has_value() &&
          !e->EmitterEventCallback->HasHandler())
        arm(*e);
    }
    system.GlobalTime += dt;
    system.DeltaTime = system.DeltaTime2 = dt;
    system.clUpdate();
    system.clRender();
    std::cout << "frame " << Seconds(system.GlobalTime - start) << " live=" << system.ParticleCount
              << " quads=" << system.ParticlesRendered << "\n";
  }
  std::cout << "=end\n";
  return 0;
}
