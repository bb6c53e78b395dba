#pragma once
// UIDynamicMaterial: swaps the shader of its widget's draw material at render time while in use.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/render/Shader.h"

class UIDynamicMaterial : public engine::Behaviour {
  ENGINE_COMPONENT(UIDynamicMaterial, engine::Behaviour)

  std::string shaderName;
  engine::Ref<engine::Shader> shader;
  bool mUse = false;

  const std::string& ShaderName() const { return shaderName; }
  // Looks the shader up; the name is kept only when a shader was found.
  void set_ShaderName(std::string_view name);
  void UseShader(bool bUse, std::string_view shader_name);

 protected:
  void OnEnable() override;

 private:
  void Attach();
};
