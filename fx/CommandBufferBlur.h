#pragma once
// CommandBufferBlur: while its widget is drawn, grabs the camera's image, blurs a half-size copy
// in four separable passes and offers it to shaders as the global texture "_GrabBlurTexture" (a
// frosted-glass background). One command buffer is attached at a time, after the opaque image
// effects. The developer debug GUI offers "Init" to register it again by hand.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/imgui/GUI.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/UIWidget.h"

class CommandBufferBlur : public engine::Behaviour, public engine::GUIDrawer {
  ENGINE_COMPONENT(CommandBufferBlur, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_TargetCamera, m_TargetWidget)

  engine::Ref<engine::Camera> m_TargetCamera;
  engine::Ref<UIWidget> m_TargetWidget;
  engine::Ref<engine::Shader> m_BlurShader;

  CommandBufferBlur() = default;
  CommandBufferBlur(const CommandBufferBlur& other)
      : engine::Behaviour(other),
        m_TargetCamera(other.m_TargetCamera),
        m_TargetWidget(other.m_TargetWidget),
        m_BlurShader(other.m_BlurShader) {}
  ~CommandBufferBlur() override;

  void Init();
  void UnInit();
  void Cleanup();
  // The target widget's render callback.
  void OnWidgetRender();
  engine::CommandBuffer* Buffer() const { return mCmdBuff.get(); }
  void OnGUI() override;

 protected:
  void Start() override;
  void OnEnable() override { Cleanup(); }
  void OnDisable() override { Cleanup(); }

 private:
  std::unique_ptr<engine::Material> mBlurMaterial;
  std::unique_ptr<engine::CommandBuffer> mCmdBuff;
  bool mIsinit = false;
};
