/*
 * Tests shader registration, the fallback order of render queues, property storage and the
 * material instances that renderers make. Registered shaders sit in a registry shared by the
 * tests, so the fixture empties it after each one.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

class MaterialTest : public ::testing::Test {
 protected:
  // Runs after the test body's locals are destroyed, so the shaders outlive the materials that use
  // them.
  ~MaterialTest() override { Shader::ResetRegistry(); }
};

TEST_F(MaterialTest, ShadersAreFoundByFullNameOnlyOnceRegistered) {
  EXPECT_EQ(Shader::Find("YarrowAddon/GrayScale"), nullptr);
  Shader& gray = Shader::Register("YarrowAddon/GrayScale", Shader::kTransparentQueue);
  EXPECT_EQ(Shader::Find("YarrowAddon/GrayScale"), &gray);
  // Registering the same name again returns the existing shader.
  EXPECT_EQ(&Shader::Register("YarrowAddon/GrayScale"), &gray);
  EXPECT_EQ(Shader::Find("yarrowaddon/grayscale"), nullptr);
  EXPECT_EQ(Shader::PropertyToID("_MainTex"), Shader::PropertyToID("_MainTex"));
  EXPECT_NE(Shader::PropertyToID("_MainTex"), Shader::PropertyToID("_Color"));
  EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_Alpha")), "_Alpha");
  Ref<Shader> held(gray);
  // A Ref does not keep the shader alive but reads null once it is gone. The plain reference gray
  // must not be used after this.
  Shader::ResetRegistry();
  EXPECT_EQ(held, nullptr);
}

TEST_F(MaterialTest, RenderQueueComesFromTheMaterialThenTheShader) {
  Shader& blend = Shader::Register("YarrowAddon/ColorBlend", 3000);
  Material material(&blend);
  EXPECT_EQ(material.name(), "YarrowAddon/ColorBlend");
  EXPECT_EQ(material.renderQueue(), 3000);
  material.set_renderQueue(3105);
  EXPECT_EQ(material.renderQueue(), 3105);
  material.set_renderQueue(-1);
  EXPECT_EQ(material.renderQueue(), 3000);
  // The override is already back to -1, so with no shader either, only the geometry queue is left.
  material.set_shader(nullptr);
  EXPECT_EQ(material.renderQueue(), Shader::kGeometryQueue);
}

TEST_F(MaterialTest, PropertiesReadBackAndACopyIsIndependent) {
  Texture2D texture(4, 4);
  // Properties are stored without consulting a shader, so null will do here.
  Material material(nullptr);
  material.SetFloat("_Distortion", 2.5f);
  material.SetInt("_Mode", 3);
  material.SetColor("_Color", Color::red);
  material.set_mainTexture(&texture);
  // Goes into the same slot as the texture set above; the checks below show that neither setter
  // disturbs the other and that the offset keeps its default.
  material.set_mainTextureScale({2, 3});
  EXPECT_FLOAT_EQ(material.GetFloat("_Distortion"), 2.5f);
  EXPECT_EQ(material.GetInt("_Mode"), 3);
  EXPECT_EQ(material.color(), Color::red);
  EXPECT_EQ(material.mainTexture(), &texture);
  EXPECT_EQ(material.mainTextureScale(), Vector2(2, 3));
  EXPECT_EQ(material.mainTextureOffset(), Vector2::zero);
  // Unset properties read as empty values.
  EXPECT_FALSE(material.HasProperty("_Alpha"));
  EXPECT_EQ(material.GetFloat("_Alpha"), 0.0f);
  EXPECT_EQ(material.GetTexture("_Mask"), nullptr);
  EXPECT_EQ(material.GetTextureScale("_Mask"), Vector2::one);

  Material copy(material);
  // The copy is an object of its own, yet it points to the same texture, as the last check shows.
  EXPECT_NE(copy.GetInstanceID(), material.GetInstanceID());
  copy.SetFloat("_Distortion", 0.0f);
  EXPECT_FLOAT_EQ(material.GetFloat("_Distortion"), 2.5f);
  EXPECT_EQ(copy.mainTexture(), &texture);
}

TEST_F(MaterialTest, RendererInstanceMaterialsAreOwnCopiesMadeOnce) {
  testing::Harness h;
  Material shared(nullptr);
  shared.set_name("Card");
  auto& renderer = GameObject::Create("Card").AddComponent<MeshRenderer>();
  renderer.set_sharedMaterial(&shared);
  // The first call makes the copy and installs it as the renderer's shared material; the second
  // call below must return that same object.
  Material* instance = renderer.material();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, &shared);
  EXPECT_EQ(instance->name(), "Card (Instance)");
  EXPECT_EQ(renderer.material(), instance);
  EXPECT_EQ(renderer.sharedMaterial(), instance);
  instance->set_renderQueue(3200);
  // Reads the raw value because renderQueue() would hide the -1 behind its fallback.
  EXPECT_EQ(shared.rawRenderQueue(), -1);
  // A copy of the renderer owns its own copy of the instance.
  const MeshRenderer copy(renderer);
  EXPECT_NE(copy.sharedMaterial(), instance);
  EXPECT_EQ(copy.sharedMaterial()->renderQueue(), 3200);
}

}  // namespace
}  // namespace engine
