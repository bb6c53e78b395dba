/*
 * Installs a render callback on the widget that puts this component's shader on the draw material.
 */
#include "fx/UIDynamicMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/YarrowShader.h"

void UIDynamicMaterial::set_ShaderName(std::string_view name) {
  shader = YarrowShader::FindShader(name);
  // After a failed lookup shader is null but shaderName keeps the last good name, which Attach()
  // then looks up again.
  if (shader.get() != nullptr) shaderName = std::string(name);
}

void UIDynamicMaterial::OnEnable() {
  if (mUse) Attach();
}

void UIDynamicMaterial::Attach() {
  UIWidget* widget = gameObject().GetComponent<UIWidget>();
  if (widget == nullptr) {
    engine::Log::Warning(
        "Attach UIDynamicMaterial on the gameobject which has any UIWidget derived component.");
    return;
  }
  engine::Ref<UIDynamicMaterial> self = this;
  // The callback can outlast this component's use, so it checks self and mUse on each run.
  widget->set_onRender([self](engine::Material* material) {
    UIDynamicMaterial* swap = self.get();
    if (swap != nullptr && swap->mUse && material != nullptr)
      material->set_shader(swap->shader.get());
  });
  // Covers a component that has a stored name but no shader looked up yet.
  if (shader.get() == nullptr && !shaderName.empty()) shader = YarrowShader::FindShader(shaderName);
  widget->MarkAsChanged();
}

void UIDynamicMaterial::UseShader(bool bUse, std::string_view shader_name) {
  mUse = bUse;
  set_ShaderName(shader_name);
  if (bUse) {
    Attach();
  } else if (UIWidget* widget = gameObject().GetComponent<UIWidget>()) {
    widget->set_onRender(nullptr);
  }
}
