/*
 * Checks that InstallEffectPorts connects the StartupPorts::Effect() slots to the particle engine,
 * and that the client's effect player and sound manager are created once and then reused. The
 * fixture installs the slots for a test and afterwards resets the ports and the template registry,
 * which are global and would otherwise leak into the next test. One test takes a JSON template
 * through registering, instantiating, atlas and recolouring; the other asks the sound port for
 * effects that were not loaded.
 */
#include "fx/FxPorts.h"

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "fx/CLParticleCamera.h"
#include "fx/SoundManager.h"
#include "fx/particles/CLEffectTemplate.h"
#include "fx/particles/CLLayer.h"
#include "fx/particles/CLParameters.h"
#include "startup/QVREffectAsset.h"
#include "startup/StartupPorts.h"

namespace {

class FxPortsTest : public ::testing::Test {
 protected:
  FxPortsTest() { InstallEffectPorts(); }
  // This body runs before harness_ is destroyed, so ports and templates are dropped while the
  // harness still exists.
  ~FxPortsTest() override {
    StartupPorts::Reset();
    engine::TemplateRegistry::Clear();
  }
  engine::testing::Harness harness_;
};

// The effect maker's slots: the system of a copy, its atlas on the layers' materials, and the
// colour keys of the emitters' colour parameters (sub-emitters included) recoloured.
TEST_F(FxPortsTest, TheEffectMakersSlotsReachTheParticleEngine) {
  std::string error;
  ASSERT_TRUE(CLEffectTemplate::Register("Test/Red", R"({ "layers": [{ "name": "L" }],
      "emitters": [{ "name": "E", "parameters": [{ "type": "CLParticleColorFixed", "Colors": [{ "t": 0, "Color": [1, 0, 0, 1] }] }],
                     "emitters": [{ "name": "Sub", "parameters": [{ "type": "CLParticleColorTimeline",
                                   "Colors": [{ "t": 0, "Color": [1, 0, 0, 1] }, { "t": 1, "Color": [0, 1, 0, 1] }] }] }] }] })",
                                         error))
      << error;
  engine::GameObject& copy = engine::Instantiate(*engine::TemplateRegistry::Get("Test/Red"));
  const StartupPorts::EffectPort& port = StartupPorts::Effect();
  engine::Component* component = port.particleSystemOf(copy);
  auto* system = dynamic_cast<CLParticleSystem*>(component);
  ASSERT_NE(system, nullptr);
  // The atlas is handed over as a unique_ptr, so the test keeps no pointer and reads it back
  // through TextureAtlas().
  port.setTextureAtlas(*system, std::make_unique<engine::Texture2D>(4, 4));
  ASSERT_NE(system->TextureAtlas(), nullptr);
  EXPECT_EQ(system->Layer().front()->Material()->mainTexture(), system->TextureAtlas());
  port.recolourEmitters(*system, &QVREffectAsset::RecolorHSVRed);
  // Before its first frame, as the maker recolours it: the parameters are read from the tree.
  engine::Transform& e = system->GetEmitter("E")->transform();
  ASSERT_NE(e.Find("CLParticleColorFixed"), nullptr);
  ASSERT_NE(e.Find("Sub/CLParticleColorTimeline"), nullptr);
  const engine::Color top = e.Find("CLParticleColorFixed")
                                ->gameObject()
                                .GetComponent<CLParticleColorFixed>()
                                ->Colors[0]
                                .Color;
  const auto& sub = e.Find("Sub/CLParticleColorTimeline")
                        ->gameObject()
                        .GetComponent<CLParticleColorTimeline>()
                        ->Colors;
  // The expected reds come from the same function that was passed in, so this proves the
  // recolouring reached the keys, not which shade it gives.
  EXPECT_EQ(top, QVREffectAsset::RecolorHSVRed(engine::Color(1, 0, 0, 1)));
  EXPECT_EQ(sub[0].Color, QVREffectAsset::RecolorHSVRed(engine::Color(1, 0, 0, 1)));
  EXPECT_EQ(sub[1].Color, engine::Color(0, 1, 0, 1));  // green is no red
}

// The client's player and sound manager are made once, in the running scene.
TEST_F(FxPortsTest, TheClientsPlayerAndSoundsAreMadeOnce) {
  CLParticleCamera& player = FxPlayer();
  EXPECT_EQ(&FxPlayer(), &player);
  EXPECT_EQ(player.m_EffectLayer.size(), 2u);
  SoundManager& sounds = FxSounds();
  EXPECT_EQ(&FxSounds(), &sounds);
  EXPECT_NE(WQ_Audio::Manager(), nullptr);
  FxSoundPort port;
  // An empty id fails to load, and playing an unknown effect reports a length of 0, even with a
  // null target.
  EXPECT_FALSE(port.LoadEffectImmediate("", 3000));
  EXPECT_EQ(port.PlayEffectEmitterStaticName("none", "Act"), 0.0f);
  EXPECT_EQ(port.PlayEffectEmitterStaticNameOn("none", "Act", "Act", 0.75f, nullptr), 0.0f);
  // Both objects are kept across scene loads, so the test destroys them itself and runs a frame
  // for that to be processed.
  engine::Destroy(&player.gameObject());
  engine::Destroy(&sounds.gameObject());
  harness_.Frames(1);
}

}  // namespace
