// One drawn frame of an effect with 2,000 live particles over three emitters (ageing, motion,
// one quad each into the layers' meshes), against a flat loop that moves as many particles and
// writes their quads into plain arrays. A running effect must not allocate per frame: the run
// fails when the measured frames allocate at all.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "fx/particles/CLEffectTemplate.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLLayer.h"
#include "fx/particles/CLParticleSystem.h"
#include "kvl/testing/allocations/AllocationCounter.h"

namespace {

// Times two ways of moving and drawing the same number of quads. The system run turns a JSON text
// built from these constants into a registered template, instantiates it and drives it by hand:
// each frame sets the clock, updates, then renders, a few times untimed and then in the benchmark
// loop under an allocation counter. The flat run steps an array of plain structs and fills vertex,
// UV, colour and index arrays. Both sides use the same time step, starting speed and acceleration,
// so a change to one has to be matched in the other.
constexpr int kParticles = 2000;
constexpr int kEmitters = 3;
constexpr float kDt = 1.0f / 60.0f;

std::string EffectDocument() {
  std::string emitters;
  for (int i = 0; i < kEmitters; ++i) {
    // The first emitters take the remainder, so the counts add up to kParticles exactly: 2000 / 3
    // is 666 with 2 left over, which gives 667, 667 and 666. The particle count check after the
    // loop depends on this.
    const int count = kParticles / kEmitters + (i < kParticles % kEmitters ? 1 : 0);
    if (!emitters.empty()) emitters += ",";
    emitters +=
        R"({ "name": "E)" + std::to_string(i) + R"(", "layer": "L)" + std::to_string(i % 2) +
        R"(", "Duration": 1000, "LaunchRate": 0, "InstantLaunch": )" + std::to_string(count) +
        R"(, "TextureGUIDs": ["a"],
        "shape": { "type": "CLCircleEmitter", "Scale": [2, 2, 1], "Heading": "Center" },
        "parameters": [{ "type": "CLParticleVelocity", "Base": 0.5 }, { "type": "CLParticleAcceleration", "Base": 0.1 }] })";
  }
  return R"({ "system": { "Duration": 1000, "ParticleThreshold": 2100,
      "TextureMapKeys": ["a"], "TextureMapValues": [{ "rect": [0, 0, 0.5, 0.5] }] },
    "layers": [{ "name": "L0", "LayerThreshold": 1100 }, { "name": "L1", "LayerThreshold": 1100 }],
    "emitters": [)" +
         emitters + "] }";
}

void ParticleFrame__System(benchmark::State& state) {
  engine::testing::Harness harness;
  engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
  std::string error;
  if (!CLEffectTemplate::Register("Bench/Effect", EffectDocument(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::GameObject* prefab = engine::TemplateRegistry::Get("Bench/Effect");
  if (prefab == nullptr) {
    state.SkipWithError("the effect does not build");
    return;
  }
  CLParticleSystem& system = *engine::Instantiate(*prefab).GetComponent<CLParticleSystem>();
  system.UserTiming = true;
  system.Initialize();
  // The time fields are set before the update and the update runs before the render, so what is
  // drawn belongs to the step just taken. The step is fixed, so a frame advances by 1/60 whatever
  // the machine's speed.
  auto frame = [&] {
    system.GlobalTime += kDt;
    system.DeltaTime = system.DeltaTime2 = kDt;
    system.clUpdate();
    system.clRender();
  };
  for (int i = 0; i < 3; ++i) frame();  // buffers and pools at their steady size
  const qvr::testing::AllocationCounter counter;
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  // Read before the code below builds its error text, whose strings would otherwise be counted
  // too.
  const size_t allocations = counter.Count();
  if (!qvr::bench::Check(
          state, system.ParticleCount == kParticles && system.ParticlesRendered == kParticles,
          "the effect did not draw its 2,000 particles"))
    return;
  if (allocations != 0) {
    state.SkipWithError(("the effect allocates per frame: " + std::to_string(allocations) +
                         " allocations in " + std::to_string(frames) + " frames")
                            .c_str());
    return;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  qvr::bench::Keep(system.Layer().front()->mesh()->vertices().front());
  system.Halt();
  engine::TemplateRegistry::Clear();
}

struct FlatParticle {
  engine::Vector3 position, velocity, heading;
  float age = 0, lifetime = 1000, roll = 0;
  engine::Vector3 scale = engine::Vector3::one;
  engine::Color color = engine::Color::white;
};

void ParticleFrame__Reference(benchmark::State& state) {
  std::vector<FlatParticle> particles(kParticles);
  for (int i = 0; i < kParticles; ++i) {
    // Headings are unit vectors turned by 0.01 radian per particle; position and velocity both lie
    // along them, so each particle moves straight outwards.
    const float a = static_cast<float>(i) * 0.01f;
    particles[i].heading = engine::Vector3(-std::sin(a), std::cos(a), 0);
    particles[i].position = particles[i].heading * 0.5f;
    particles[i].velocity = particles[i].heading * 0.5f;
  }
  std::vector<engine::Vector3> vertices(kParticles * 4);
  std::vector<engine::Vector2> uvs(kParticles * 4);
  std::vector<engine::Color> colors(kParticles * 4);
  std::vector<int> triangles(kParticles * 6);
  const std::array<engine::Vector3, 4> quad = {engine::Vector3(-1, -1, 0),
                                               engine::Vector3(-1, 1, 0), engine::Vector3(1, 1, 0),
                                               engine::Vector3(1, -1, 0)};
  for (auto _ : state) {
    int p = 0;
    for (FlatParticle& f : particles) {
      f.age += kDt;
      // Velocity is stepped before position, so the move uses the new speed: the first frame goes
      // from 0.5 to 0.5 + 0.1 / 60, about 0.5017, and travels about 0.0084.
      f.velocity = f.velocity + f.heading * (0.1f * kDt);
      f.position = f.position + f.velocity * kDt;
      const engine::Matrix4x4 m =
          engine::Matrix4x4::TRS(f.position, engine::Quaternion::Euler(0, 0, -f.roll), f.scale);
      for (int c = 0; c < 4; ++c) {
        vertices[p + c] = m.MultiplyPoint3x4(quad[c]);
        colors[p + c] = f.color;
      }
      uvs[p] = engine::Vector2(0, 0);
      uvs[p + 1] = engine::Vector2(0, 0.5f);
      uvs[p + 2] = engine::Vector2(0.5f, 0.5f);
      uvs[p + 3] = engine::Vector2(0.5f, 0);
      // Four vertices and six indices per quad: the third particle has p = 8, so its indices start
      // at 8 / 4 * 6 = 12. The two triangles share the edge between corners 0 and 2.
      const int t = p / 4 * 6;
      triangles[t] = p, triangles[t + 1] = p + 1, triangles[t + 2] = p + 2;
      triangles[t + 3] = p + 2, triangles[t + 4] = p + 3, triangles[t + 5] = p;
      p += 4;
    }
    // The pointer is let out and memory marked as touched, so the compiler has to store the
    // vertices in each pass.
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
  }
  qvr::bench::Check(state, particles.front().age > 0, "the particles did not move");
}

BENCHMARK(ParticleFrame__System);
BENCHMARK(ParticleFrame__Reference);

}  // namespace
