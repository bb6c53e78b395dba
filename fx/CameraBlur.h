#pragma once
// CameraBlur: fades a full-screen blur of one camera in or out over a time, after a delay, through
// the engine's blur image effect on the component's object. A blur-in is skipped in the player's
// low-quality mode; a blur already in can still be faded out.
#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBlurEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIWidget.h"

class CameraBlur : public engine::Behaviour {
  ENGINE_COMPONENT(CameraBlur, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_TargetCamera)

  struct PostEffectTarget {
    engine::Ref<engine::Shader> m_BlurShader;
    int m_Downsample = 2;
    float m_BlurSize = 3.0f;
    int m_Iteration = 2;
  };
  struct RenderTextureTarget {
    engine::Ref<engine::Shader> m_BlurShader;
    float m_Amount = 2.5f;
    engine::Ref<UIWidget> m_TargetWidget;
  };

  engine::Ref<engine::Camera> m_TargetCamera;
  PostEffectTarget m_PostEffectTarget;
  RenderTextureTarget m_RenderTextureTarget;

  CameraBlur() = default;
  CameraBlur(const CameraBlur& other)
      : engine::Behaviour(other),
        m_TargetCamera(other.m_TargetCamera),
        m_PostEffectTarget(other.m_PostEffectTarget),
        m_RenderTextureTarget(other.m_RenderTextureTarget) {}

  void Init(engine::Camera* target_camera);
  void Begin(bool is_out, float duration, float delay);
  void OnRenderTextureFinished();
  // The render-texture fade: a fade-in shows a snapshot of the camera on the target widget and
  // tweens its "_Alpha" and "_Distortion"; a fade-out tweens them back and drops the snapshot.
  // `Begin` always uses the post-effect fade; this one is started on its own.
  engine::Task RenderTextureFade(bool is_out, float duration);
  engine::RenderTexture* Snapshot() const { return mRenderTexture.get(); }
  bool BlurBegin() const { return mBlurBegin; }
  engine::FastBlurEffect* PostEffect() const { return mPostEffectBlur.get(); }

 private:
  engine::Task PostEffectFade(bool is_out, float duration, float delay);
  engine::TaskHandle mCurrentRoutine;
  bool mBlurBegin = false;
  engine::Ref<engine::FastBlurEffect> mPostEffectBlur;
  std::unique_ptr<engine::RenderTexture> mRenderTexture;
};
