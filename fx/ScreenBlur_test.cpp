// The screen blur components: the camera blur's fade, the grab-and-blur command buffer and the
// widget shader swap.
#include <gtest/gtest.h>

#include "engine/imgui/GUI.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UITexture.h"
#include "framework/media/widgets/TweenShader.h"
#include "fx/CameraBlur.h"
#include "fx/CommandBufferBlur.h"
#include "fx/UIDynamicMaterial.h"
#include "player/SaveData.h"

namespace {

// SaveData and the debug GUI are shared by the whole process, and the tests change both, so they
// are reset after each test.
class BlurTest : public ::testing::Test {
 protected:
  BlurTest() : harness_(Options()) {}
  ~BlurTest() override {
    SaveData::Reset();
    engine::GUI::Reset();
  }
  // Static because it is called in the initialiser list to build harness_, before the fixture is
  // complete.
  static engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions options;
    // Frame counts in these tests are times at 0.05 s a frame: 3 frames are 0.15 s, 10 frames are
    // 0.5 s.
    options.dt = 0.05f;
    return options;
  }
  engine::testing::Harness harness_;
};

// Defaults: downsample 2, size 3, 2 iterations; a 0.3 s fade-in after 0.2 s.
TEST_F(BlurTest, CameraBlurFadesInAfterItsDelayAndOutToNothing) {
  engine::GameObject& object = engine::GameObject::Create("Blur");
  auto& camera = object.AddComponent<engine::Camera>();
  auto& blur = object.AddComponent<CameraBlur>();
  blur.Init(&camera);
  engine::FastBlurEffect& effect = *blur.PostEffect();
  EXPECT_FALSE(effect.enabled());
  blur.Begin(false, 0.3f, 0.2f);
  harness_.Frames(3);  // 0.15 s: still in the delay
  EXPECT_FALSE(effect.enabled());
  // Eight frames make 0.4 s: 0.2 s of delay, then 0.2 s of the 0.3 s fade, so the size must lie
  // strictly between 0 and 3.
  harness_.Frames(5);
  EXPECT_TRUE(effect.enabled());
  EXPECT_GT(effect.blurSize, 0.0f);
  EXPECT_LT(effect.blurSize, 3.0f);
  // Now 0.9 s in, well past the 0.5 s that delay and fade take together, so the effect holds its
  // final values.
  harness_.Frames(10);
  EXPECT_EQ(effect.downsample, 2);
  EXPECT_FLOAT_EQ(effect.blurSize, 3.0f);
  EXPECT_EQ(effect.blurIterations, 2);
  EXPECT_TRUE(blur.BlurBegin());

  SaveData::Instance().set_LowQuality(true);  // a blur that is in still fades out
  // The first argument selects the fade-out; with no duration or delay, three frames are enough to
  // finish it.
  blur.Begin(true, 0.0f, 0.0f);
  harness_.Frames(3);
  EXPECT_FALSE(effect.enabled());
  EXPECT_FLOAT_EQ(effect.blurSize, 0.0f);
  blur.Begin(false, 0.3f, 0.0f);  // but no new blur comes in
  // Half a second outlasts the 0.3 s fade, so a blur that had been let in would show by now.
  harness_.Frames(10);
  EXPECT_FALSE(effect.enabled());
  EXPECT_FALSE(blur.BlurBegin());
}

// The buffer is made from the widget's render callback rather than by Init, so the test calls that
// callback by hand in place of real rendering.
TEST_F(BlurTest, CommandBufferBlurAttachesOneBufferWhileEnabled) {
  engine::GameObject& object = engine::GameObject::Create("Glass");
  auto& camera = object.AddComponent<engine::Camera>();
  auto& widget = engine::GameObject::Create("Widget").AddComponent<UITexture>();
  auto& blur = object.AddComponent<CommandBufferBlur>();
  blur.m_TargetCamera = &camera;
  blur.m_TargetWidget = &widget;
  blur.Init();
  ASSERT_TRUE(widget.onRender());
  widget.onRender()(nullptr);
  // The second render must reuse the buffer: the camera still holds one, not two.
  widget.onRender()(nullptr);
  EXPECT_EQ(camera.GetCommandBuffers(engine::CameraEvent::AfterImageEffectsOpaque).size(), 1u);
  ASSERT_NE(blur.Buffer(), nullptr);
  EXPECT_EQ(blur.Buffer()->name(), "Grab screen and blur");
  blur.set_enabled(false);
  EXPECT_EQ(camera.GetCommandBuffers(engine::CameraEvent::AfterImageEffectsOpaque).size(), 0u);
  // Rendering while disabled must not bring the buffer back.
  widget.onRender()(nullptr);
  EXPECT_EQ(blur.Buffer(), nullptr);
}

// The render-texture fade shows a snapshot of the camera on its widget and tweens "_Alpha" from 1
// to 0.5 and "_Distortion" up to the amount; the fade-out tweens them back and drops the snapshot.
TEST_F(BlurTest, TheRenderTextureFadeShowsASnapshotAndDropsItAfterTheFadeOut) {
  // Registered before the fade starts, so that the blur can find its shader by this name.
  engine::Shader& shader = engine::Shader::Register("EasySprite2D/Blur_FX_EasyS2D");
  engine::GameObject& object = engine::GameObject::Create("Blur");
  auto& camera = object.AddComponent<engine::Camera>();
  auto& widget = engine::GameObject::Create("Snapshot").AddComponent<UITexture>();
  auto& blur = object.AddComponent<CameraBlur>();
  blur.Init(&camera);
  blur.m_RenderTextureTarget.m_TargetWidget = &widget;
  // Gives a tween property's begin and end values as a pair. A missing property gives (-1, -1),
  // which equals none of the pairs expected below, so the check fails with a readable message.
  auto property = [](const TweenShader& tween, std::string_view name) {
    for (const auto& p : tween.Properties()) {
      if (p.m_Name == name)
        return std::pair(std::get<float>(p.m_BeginValue), std::get<float>(p.m_EndValue));
    }
    return std::pair(-1.0f, -1.0f);
  };

  blur.StartTask(blur.RenderTextureFade(false, 0.3f));
  // One frame lets the task take the snapshot, put it on the widget and set up the tween.
  harness_.Frames(1);
  ASSERT_NE(blur.Snapshot(), nullptr);
  EXPECT_EQ(widget.mainTexture(), blur.Snapshot());
  EXPECT_EQ(blur.m_RenderTextureTarget.m_BlurShader.get(), &shader);
  auto* tween = widget.gameObject().GetComponent<TweenShader>();
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(property(*tween, "_Alpha"), std::pair(1.0f, 0.5f));
  EXPECT_EQ(property(*tween, "_Distortion"), std::pair(0.0f, 2.5f));
  // The 0.3 s fade is over after these 0.5 s, yet the snapshot has to stay, since the widget goes
  // on showing it while the blur is in.
  harness_.Frames(10);
  EXPECT_EQ(widget.mainTexture(), blur.Snapshot()) << "kept after the fade-in";

  blur.StartTask(blur.RenderTextureFade(true, 0.3f));
  harness_.Frames(1);
  // The same TweenShader is read again, so the fade-out has to rewrite its properties in place.
  // Its "_Alpha" runs from 0 to 1, not from the 0.5 where the fade-in ended.
  EXPECT_EQ(property(*tween, "_Alpha"), std::pair(0.0f, 1.0f));
  EXPECT_EQ(property(*tween, "_Distortion"), std::pair(2.5f, 0.0f));
  EXPECT_NE(blur.Snapshot(), nullptr) << "until the fade-out ends";
  harness_.Frames(10);
  EXPECT_EQ(blur.Snapshot(), nullptr);
  // The widget must let go of the texture too, or it would still refer to the dropped snapshot.
  EXPECT_EQ(widget.mainTexture(), nullptr);
}

// Set up before its widget was given, the blur is registered by hand from the debug GUI.
TEST_F(BlurTest, TheDebugGuisInitButtonRegistersTheWidgetsRenderCallback) {
  engine::GameObject& object = engine::GameObject::Create("Glass");
  auto& camera = object.AddComponent<engine::Camera>();
  auto& widget = engine::GameObject::Create("Widget").AddComponent<UITexture>();
  auto& blur = object.AddComponent<CommandBufferBlur>();
  blur.m_TargetCamera = &camera;
  // With no widget set, Init has nothing to register on, which is why onRender() is still empty
  // below.
  blur.Init();
  blur.m_TargetWidget = &widget;
  EXPECT_FALSE(widget.onRender());
  engine::GUI::RunPass();
  // The click is acted on in the pass that follows it, so a second pass runs before the callback
  // is checked.
  engine::GUI::Click("Init");
  engine::GUI::RunPass();
  ASSERT_TRUE(widget.onRender());
  widget.onRender()(nullptr);
  EXPECT_EQ(camera.GetCommandBuffers(engine::CameraEvent::AfterImageEffectsOpaque).size(), 1u);
}

// UIDynamicMaterial puts its shader on the material from the widget's render callback. Setting an
// unknown name clears the shader but leaves ShaderName() at the last one found.
TEST_F(BlurTest, ShaderNameIsKeptOnlyForAFoundShader) {
  engine::Shader::Register("Test/Gray");
  auto& widget = engine::GameObject::Create("W").AddComponent<UITexture>();
  auto& swap = widget.gameObject().AddComponent<UIDynamicMaterial>();
  swap.UseShader(true, "Test/Gray");
  EXPECT_EQ(swap.ShaderName(), "Test/Gray");
  engine::Material material(engine::Shader::Find("Test/Gray"));
  // Emptying the material first proves that the callback assigns the shader, not the material's
  // constructor.
  material.set_shader(nullptr);
  widget.onRender()(&material);
  EXPECT_EQ(material.shader(), engine::Shader::Find("Test/Gray"));
  swap.set_ShaderName("Test/None");
  EXPECT_EQ(swap.shader.get(), nullptr);
  EXPECT_EQ(swap.ShaderName(), "Test/Gray");
}

}  // namespace
