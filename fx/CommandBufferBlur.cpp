/*
 * Records a grab-and-blur command buffer the first time the target widget is drawn and leaves it
 * attached to the camera until Cleanup. Init hooks the widget's render callback, OnWidgetRender
 * builds the buffer, and a non-null mCmdBuff marks it as attached. Enabling, disabling and
 * destruction all go through Cleanup, so the next draw while enabled builds a new buffer.
 */
#include "fx/CommandBufferBlur.h"

#include "engine/core/Rect.h"
#include "engine/ui/YarrowShader.h"

CommandBufferBlur::~CommandBufferBlur() {
  Cleanup();
}

void CommandBufferBlur::Start() {
  if (!mIsinit) Init();
}

void CommandBufferBlur::Init() {
  if (UIWidget* widget = m_TargetWidget.get()) {
    // The callback belongs to the widget, which may outlive this component, so it holds a Ref and
    // checks it on each draw.
    engine::Ref<CommandBufferBlur> self = this;
    widget->set_onRender([self](engine::Material*) {
      if (CommandBufferBlur* blur = self.get()) blur->OnWidgetRender();
    });
  }
  if (m_BlurShader.get() == nullptr)
    m_BlurShader = YarrowShader::FindShader("Hidden/SeparableGlassBlur");
  mIsinit = true;
}

void CommandBufferBlur::OnGUI() {
  // Calls Init directly, without the mIsinit check that Start makes.
  if (engine::GUI::Button(engine::Rect(10, 10, 120, 40), "Init")) Init();
}

// Also drops the material, so the next build takes m_BlurShader afresh.
void CommandBufferBlur::UnInit() {
  Cleanup();
  mBlurMaterial.reset();
}

void CommandBufferBlur::Cleanup() {
  engine::Camera* camera = m_TargetCamera.get();
  // Removal needs the buffer itself, so it comes before the reset.
  if (camera != nullptr && mCmdBuff != nullptr)
    camera->RemoveCommandBuffer(engine::CameraEvent::AfterImageEffectsOpaque, *mCmdBuff);
  mCmdBuff.reset();
}

void CommandBufferBlur::OnWidgetRender() {
  if (!isActiveAndEnabled()) {
    Cleanup();
    return;
  }
  engine::Camera* camera = m_TargetCamera.get();
  // Later draws stop here, so the pixel size read below stays fixed in the buffer until Cleanup.
  if (mCmdBuff != nullptr || camera == nullptr) return;
  if (mBlurMaterial == nullptr)
    mBlurMaterial = std::make_unique<engine::Material>(m_BlurShader.get());
  auto buffer = std::make_unique<engine::CommandBuffer>();
  buffer->set_name("Grab screen and blur");
  const int screenCopy = engine::Shader::PropertyToID("_ScreenCopyTexture");
  buffer->GetTemporaryRT(screenCopy, -1, -1, 0, engine::FilterMode::Bilinear);
  buffer->Blit(engine::BuiltinRenderTextureType::CurrentActive, screenCopy);
  const int temp1 = engine::Shader::PropertyToID("_Temp1");
  const int temp2 = engine::Shader::PropertyToID("_Temp2");
  buffer->GetTemporaryRT(temp1, -2, -2, 0, engine::FilterMode::Bilinear);
  buffer->GetTemporaryRT(temp2, -2, -2, 0, engine::FilterMode::Bilinear);
  buffer->Blit(screenCopy, temp1);
  buffer->ReleaseTemporaryRT(screenCopy);
  const float w = static_cast<float>(camera->pixelWidth()),
              h = static_cast<float>(camera->pixelHeight());
  // Offsets are fractions of the full size: at 1920 wide, 2 / w equals 1 / 960, one texel of the
  // half-size copy. The second pair doubles the reach. An even number of passes ends in temp1, the
  // texture published below.
  const struct {
    engine::Vector4 offsets;
    int from, to;
  } passes[] = {{{2.0f / w, 0, 0, 0}, temp1, temp2},
                {{0, 2.0f / h, 0, 0}, temp2, temp1},
                {{4.0f / w, 0, 0, 0}, temp1, temp2},
                {{0, 4.0f / h, 0, 0}, temp2, temp1}};
  for (const auto& pass : passes) {
    // Recorded ahead of each Blit so that every pass runs with its own offsets.
    buffer->SetGlobalVector("offsets", pass.offsets);
    buffer->Blit(pass.from, pass.to, mBlurMaterial.get());
  }
  buffer->SetGlobalTexture("_GrabBlurTexture", temp1);
  camera->AddCommandBuffer(engine::CameraEvent::AfterImageEffectsOpaque, *buffer);
  mCmdBuff = std::move(buffer);
}
