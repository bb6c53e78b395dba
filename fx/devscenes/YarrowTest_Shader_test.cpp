#include "fx/devscenes/YarrowTest_Shader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/testing/Harness.h"

namespace {

using Scene = YarrowTest_Shader;

TEST(YarrowTest_ShaderTest, TwoSetsOfTwentyFivePresets) {
  const auto one = Scene::ShaderSet1(), two = Scene::ShaderSet2();
  ASSERT_EQ(one.size(), 25u);
  ASSERT_EQ(two.size(), 25u);
  EXPECT_EQ(one[8].m_ShaderName, "EasySprite2D/Fire_EasyS2D");
  EXPECT_EQ(one[18].m_Properties.size(), 8u);
  EXPECT_TRUE(one[19].m_Properties.empty());  // the outline has nothing to tune
  EXPECT_EQ(two[6].m_ShaderName, "EasySprite2D/Desintegration_FX_EasyS2D");
  EXPECT_EQ(two[6].m_Properties[2].m_Type, Scene::ESSP_TYPE::Float);  // "_Color" is a float there
  for (const auto* set : {&one, &two}) {
    for (const auto& preset : *set) EXPECT_TRUE(preset.m_ShaderName.starts_with("EasySprite2D/"));
  }
  // Where the property types are: every Time, six of the seven colours, the Int and the Texture in
  // version 1; version 2 holds floats and one colour. 49 presets have their alpha, first but in
  // two.
  std::map<std::pair<int, Scene::ESSP_TYPE>, int> types;
  int withAlpha = 0;
  std::vector<std::string> alphaNotFirst;
  for (int version : {1, 2}) {
    for (const auto& preset : version == 1 ? one : two) {
      EXPECT_LE(preset.m_Properties.size(), 8u) << preset.m_ShaderName;
      for (std::size_t i = 0; i < preset.m_Properties.size(); ++i) {
        const auto& property = preset.m_Properties[i];
        ++types[{version, property.m_Type}];
        if (property.m_Name != "_Alpha") continue;
        ++withAlpha;
        EXPECT_EQ(property.m_Type, Scene::ESSP_TYPE::Float);
        if (i != 0) alphaNotFirst.push_back(preset.m_ShaderName);
      }
    }
  }
  using T = Scene::ESSP_TYPE;
  EXPECT_EQ((types[{1, T::Time}]), 12);
  EXPECT_EQ((types[{1, T::Color}]), 6);
  EXPECT_EQ((types[{2, T::Color}]), 1);
  EXPECT_EQ((types[{1, T::Int}]), 1);
  EXPECT_EQ((types[{1, T::Texture}]), 1);
  EXPECT_EQ((types[{2, T::Time}] + types[{2, T::Int}] + types[{2, T::Texture}]), 0);
  EXPECT_EQ(withAlpha, 49);
  EXPECT_EQ(alphaNotFirst, (std::vector<std::string>{"EasySprite2D/GrayScale_EasyS2D",
                                                     "EasySprite2D/Pattern_EasyS2D"}));
}

// The selected preset's values go into the material at each render; a Time property runs on at
// its speed and wraps to 0 above its reset.
TEST(YarrowTest_ShaderTest, RenderWritesTheSelectedPresetsValues) {
  engine::testing::HarnessOptions options;
  options.dt = 0.25f;
  engine::testing::Harness harness(options);
  engine::GameObject& object = engine::GameObject::Create("Shader");
  object.SetActive(false);  // the scene's set-up is not under test
  auto& scene = object.AddComponent<YarrowTest_Shader>();
  engine::Material material(&engine::Shader::Register("EasySprite2D/Fire_EasyS2D"));
  scene.OnRenderForShader(&material);  // nothing selected: nothing written
  EXPECT_FALSE(material.HasProperty("_Alpha"));
  scene.Select(&scene.mEasySpriteShaders[8]);
  ASSERT_EQ(scene.Selected(), &scene.mEasySpriteShaders[8]);
  float expected = 0.0f;  // speed 2 per second, reset above 12.56
  int wraps = 0;
  for (int frame = 0; frame < 30; ++frame) {
    harness.Frames(1);
    scene.OnRenderForShader(&material);
    expected += 2.0f * 0.25f;
    if (expected > 12.56f) expected = 0.0f, ++wraps;
    EXPECT_NEAR(material.GetFloat("_WaveTimeX"), expected, 1e-4f) << frame;
  }
  EXPECT_EQ(wraps, 1);
  EXPECT_FLOAT_EQ(material.GetFloat("_OffsetX"), 80);
  EXPECT_FLOAT_EQ(material.GetFloat("_DistanceX"), 0.006f);
  scene.Select(nullptr);
  EXPECT_EQ(scene.Selected(), nullptr);
}

}  // namespace
