#pragma once
// UITexture: a texture drawn on its own (a downloaded picture, a banner), with its material or a
// shader and the part of the texture it shows (uvRect).
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/ui/YarrowShader.h"

class UITexture : public UIBasicSprite {
  ENGINE_COMPONENT(UITexture, UIBasicSprite)

 public:
  UITexture() = default;
  UITexture(const UITexture& other) = default;

  engine::Texture* mainTexture() const override;
  void set_mainTexture(engine::Texture* value) override;
  engine::Material* material() const override { return material_.get(); }
  void set_material(engine::Material* value) override;
  engine::Shader* shader() const override;
  void set_shader(engine::Shader* value) override;
  const engine::Rect& uvRect() const { return uvRect_; }
  void set_uvRect(const engine::Rect& value);
  // The widget takes the texture's size (times the shown part).
  void MakePixelPerfect();
  bool hasContent() const override { return mainTexture() != nullptr || shader() != nullptr; }
  const engine::Material* drawSource() const override { return material_.get(); }

  // ---- custom shader groups: the shader changes in place ----
  bool SetCustomShader(int groupID, std::string_view shaderName,
                       YarrowShader::RenderCallback callback, bool keepPrev);
  bool UnsetCustomShader(int groupID);
  std::vector<YarrowShader::KeepingShader> mKeepingShaderList;
  int mCustomShaderGroupID = -1;

  void VisitOptionalRefs(engine::RefVisitor& visitor) override;

 private:
  engine::Ref<engine::Texture> texture_;
  engine::Ref<engine::Material> material_;
  engine::Ref<engine::Shader> shader_;
  engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};
