// Effect templates from the effect bundles: any bytes are refused with a reason or build an effect
// that plays a few frames without failing.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "fx/particles/CLEffectTemplate.h"
#include "fx/particles/CLParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::testing::Harness harness;  // for the life of the process
  static const bool camera = [] {
    engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    return true;
  }();
  (void)camera;
  const std::string document(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!CLEffectTemplate::Register("Fuzz/Effect", document, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  engine::GameObject* prefab = engine::TemplateRegistry::Get("Fuzz/Effect");
  if (prefab == nullptr) return 0;
  engine::GameObject& copy = engine::Instantiate(*prefab);
  if (auto* system = copy.GetComponent<CLParticleSystem>()) {
    system->UserTiming = true;
    system->Initialize();
    for (int i = 0; i < 8; ++i) {
      system->GlobalTime += 0.05f;
      system->DeltaTime = system->DeltaTime2 = 0.05f;
      system->clUpdate();
      system->clRender();
    }
    system->Halt();
  }
  engine::Destroy(copy);
  harness.Frames(1);
  return 0;
}
