/*
 * Runs two separate blur fades. Begin replaces any running post-effect fade with a new
 * PostEffectFade task, which steps the effect component that Init prepared, so Init has to come
 * first. RenderTextureFade instead puts a camera snapshot on a widget and leaves the stepping to
 * TweenShader. OnRenderTextureFinished drops that snapshot, both before a new one is taken and
 * when a fade-out tween ends.
 */
#include "fx/CameraBlur.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/YarrowShader.h"
#include "framework/media/widgets/TweenShader.h"
#include "player/SaveData.h"

// Can be called again: a running fade is stopped, and the effect component is added only if the
// earlier one is gone. The effect stays disabled until a fade has waited out its delay.
void CameraBlur::Init(engine::Camera* target_camera) {
  m_TargetCamera = target_camera;
  if (mCurrentRoutine.running()) StopTask(mCurrentRoutine);
  mCurrentRoutine = {};
  engine::FastBlurEffect* effect = mPostEffectBlur.get();
  if (effect == nullptr) effect = &gameObject().AddComponent<engine::FastBlurEffect>();
  effect->set_enabled(false);
  mPostEffectBlur = effect;
}

void CameraBlur::Begin(bool is_out, float duration, float delay) {
  // mBlurBegin holds the last accepted direction, set before the delay runs. In low quality with
  // it false, both directions return here; with it true, Begin(true, ...) still passes and clears
  // it.
  if (SaveData::Instance().LowQuality() && !mBlurBegin) return;
  mBlurBegin = !is_out;
  // Two live tasks would write different sizes to the same effect in each frame.
  if (mCurrentRoutine.running()) StopTask(mCurrentRoutine);
  mCurrentRoutine = StartTask(PostEffectFade(is_out, duration, delay));
}

engine::Task CameraBlur::PostEffectFade(bool is_out, float duration, float delay) {
  PostEffectTarget& target = m_PostEffectTarget;
  if (target.m_BlurShader.get() == nullptr)
    target.m_BlurShader = YarrowShader::FindShader("Hidden/FastBlur");
  // Copied once, so edits to these settings during a fade count only from the next one.
  const float size = target.m_BlurSize;
  const int downsample = target.m_Downsample;
  const int iterations = target.m_Iteration;
  float time = 0.0f;
  float wait = delay;
  engine::FastBlurEffect* effect = mPostEffectBlur.get();
  if (effect == nullptr) co_return;
  // A delay of zero or less skips the wait. With 0.1 s and frames of 0.04 s, wait goes 0.06, 0.02,
  // -0.02: three frames.
  while (wait > 0.0f) {
    wait -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The effect may have been destroyed while the task was suspended, so it is fetched again after
  // each wait.
  effect = mPostEffectBlur.get();
  if (effect == nullptr) co_return;
  effect->set_blurShader(target.m_BlurShader.get());
  effect->set_enabled(true);
  effect->downsample = downsample;
  effect->blurSize = 0.0f;
  effect->blurIterations = iterations;
  // A duration of zero never enters the loop, so nothing is divided by zero and the end state
  // applies at once.
  while (time < duration) {
    const float t = time / duration;
    // With 2 iterations, steps is 0 below t = 0.5 and 1 from there on. At t = 0.25 and size 3, a
    // fade-in has size 0.75 and a fade-out 2.25.
    const int steps = static_cast<int>(std::floor(t * static_cast<float>(iterations)));
    if (!is_out) {
      effect->blurSize = t * size;
      effect->blurIterations = steps;
    } else {
      effect->blurSize = size - t * size;
      effect->blurIterations = iterations - steps;
    }
    time += engine::Time::deltaTime();
    co_await engine::NextFrame{};
    effect = mPostEffectBlur.get();
    if (effect == nullptr) co_return;
  }
  // The loop leaves before t reaches 1, so the exact end values are set here.
  if (!is_out) {
    effect->downsample = downsample;
    effect->blurSize = size;
    effect->blurIterations = iterations;
  } else {
    effect->downsample = 0;
    effect->blurSize = 0.0f;
    effect->blurIterations = 0;
    effect->set_enabled(false);
  }
}

void CameraBlur::OnRenderTextureFinished() {
  if (UIWidget* widget = m_RenderTextureTarget.m_TargetWidget.get()) {
    // A texture that something else has since put on the widget is left alone. The widget lets go
    // of the snapshot before it is destroyed.
    if (widget->mainTexture() == mRenderTexture.get()) widget->set_mainTexture(nullptr);
  }
  mRenderTexture.reset();
}

engine::Task CameraBlur::RenderTextureFade(bool is_out, float duration) {
  co_await engine::EndOfFrame{};
  RenderTextureTarget& target = m_RenderTextureTarget;
  if (target.m_BlurShader.get() == nullptr)
    target.m_BlurShader = YarrowShader::FindShader("EasySprite2D/Blur_FX_EasyS2D");
  UIWidget* widget = target.m_TargetWidget.get();
  if (widget == nullptr) co_return;
  constexpr int kTweenGroup = 1;
  if (!is_out) {
    // Detaches the old snapshot from the widget before the assignment below would destroy it.
    OnRenderTextureFinished();
    if (engine::Camera* camera = m_TargetCamera.get()) {
      mRenderTexture =
          std::make_unique<engine::RenderTexture>(widget->width(), widget->height(), 24);
      // The camera draws into the snapshot for this one Render call, then gets its earlier target
      // back; otherwise it would go on drawing there.
      engine::RenderTexture* previous = camera->targetTexture();
      camera->set_targetTexture(mRenderTexture.get());
      camera->Render();
      camera->set_targetTexture(previous);
      widget->set_mainTexture(mRenderTexture.get());
    }
    TweenShader& tween = TweenShader::Begin(kTweenGroup, widget->gameObject(), widget, duration,
                                            target.m_BlurShader.get(), false, false);
    tween.AddProperty("_Alpha", TweenShader::ePropertyType::Float, 1.0f, 0.5f);
    tween.AddProperty("_Distortion", TweenShader::ePropertyType::Float, 0.0f, target.m_Amount);
    co_return;
  }
  TweenShader& tween = TweenShader::Begin(kTweenGroup, widget->gameObject(), widget, duration,
                                          target.m_BlurShader.get(), true, false);
  tween.AddProperty("_Alpha", TweenShader::ePropertyType::Float, 0.0f, 1.0f);
  tween.AddProperty("_Distortion", TweenShader::ePropertyType::Float, target.m_Amount, 0.0f);
  // The widget shows the snapshot during the fade-out, so it is released only from onFinished, and
  // only if this component still exists then.
  engine::Ref<CameraBlur> self = this;
  EventDelegate::Add(
      tween.onFinished,
      [self] {
        if (CameraBlur* blur = self.get()) blur->OnRenderTextureFinished();
      },
      true);
}
