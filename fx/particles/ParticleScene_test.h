#pragma once
// A scene for particle tests: a camera, and effects instantiated from template documents, driven
// by hand (UserTiming) so each frame's length is the test's choice.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "fx/particles/CLEffectTemplate.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLLayer.h"
#include "fx/particles/CLParticleSystem.h"

class ParticleScene : public ::testing::Test {
 protected:
  ParticleScene() {
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.transform().set_position(engine::Vector3(0, 0, -10));
    camera.AddComponent<engine::Camera>();
  }
  ~ParticleScene() override { engine::TemplateRegistry::Clear(); }

  // An instance of the document's effect, initialised and under the test's clock.
  CLParticleSystem& Make(const std::string& document) {
    const std::string path = "Test/Effect" + std::to_string(++count_);
    std::string error;
    EXPECT_TRUE(CLEffectTemplate::Register(path, document, error)) << error;
    engine::GameObject* prefab = engine::TemplateRegistry::Get(path);
    EXPECT_NE(prefab, nullptr) << path;
    engine::GameObject& copy = engine::Instantiate(*prefab);
    CLParticleSystem& system = *copy.GetComponent<CLParticleSystem>();
    system.UserTiming = true;
    system.Initialize();
    return system;
  }

  // One frame of the given length, as the per-frame pass runs it.
  static void Frame(CLParticleSystem& system, float dt) {
    system.GlobalTime += dt;
    system.DeltaTime = system.DeltaTime2 = dt;
    system.clUpdate();
    system.clRender();
  }

  engine::testing::Harness harness_;
  int count_ = 0;
};

// One layer, one emitter "E" with one frame; `emitter` adds the emitter's fields.
inline std::string OneEmitter(const std::string& emitter,
                              const std::string& system = R"("Duration": 10)") {
  return R"({ "name": "T", "system": { )" + system +
         R"(, "TextureMapKeys": ["a"], "TextureMapValues": [{ "rect": [0, 0, 0.5, 0.25] }] },
    "layers": [{ "name": "L", "shader": "Test/Additive", "RenderQueue": 3000 }],
    "emitters": [{ "name": "E", "layer": "L", "TextureGUIDs": ["a"], )" +
         emitter + R"( }] })";
}
