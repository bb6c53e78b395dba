/*
 * Decides what a texture widget draws from its own texture, its own shader and an optional
 * material, and lets numbered groups swap the shader for a while. The widget's own texture wins
 * over the material's, but the material's shader wins over the widget's own. The setters do
 * nothing on an equal value; otherwise they store it and call MarkAsChanged. SetCustomShader can
 * put the replaced shader, with its group and render callback, on a list from which
 * UnsetCustomShader takes an entry back.
 */
#include "engine/ui/UITexture.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

void UITexture::VisitOptionalRefs(engine::RefVisitor& visitor) {
  Super::VisitOptionalRefs(visitor);
  engine::VisitField(visitor, "mainTexture", texture_);
  engine::VisitField(visitor, "material", material_);
  engine::VisitField(visitor, "shader", shader_);
}

engine::Texture* UITexture::mainTexture() const {
  if (texture_) return texture_.get();
  return material_ ? material_->mainTexture() : nullptr;
}

void UITexture::set_mainTexture(engine::Texture* value) {
  if (texture_ == value) return;
  texture_ = value;
  MarkAsChanged();
}

void UITexture::set_material(engine::Material* value) {
  if (material_ == value) return;
  material_ = value;
  MarkAsChanged();
}

engine::Shader* UITexture::shader() const {
  if (material_) return material_->shader();
  return shader_.get();
}

void UITexture::set_shader(engine::Shader* value) {
  if (shader_ == value) return;
  shader_ = value;
  MarkAsChanged();
}

void UITexture::set_uvRect(const engine::Rect& value) {
  if (uvRect_ == value) return;
  uvRect_ = value;
  MarkAsChanged();
}

// A 256 by 128 texture with a uvRect 0.5 wide and 1 high asks for 128 by 128. Without a texture
// the widget keeps its size.
void UITexture::MakePixelPerfect() {
  engine::Texture* t = mainTexture();
  if (t == nullptr) return;
  SetDimensions(engine::Mathf::RoundToInt(static_cast<float>(t->width()) * uvRect_.width),
                engine::Mathf::RoundToInt(static_cast<float>(t->height()) * uvRect_.height));
}

bool UITexture::SetCustomShader(int groupID, std::string_view shaderName,
                                YarrowShader::RenderCallback callback, bool keepPrev) {
  engine::Shader* shader = YarrowShader::FindShader(shaderName);
  if (shader == nullptr || mCustomShaderGroupID == groupID) return false;
  if (material_) {
    // onRender() has to be read before set_onRender below replaces it, so that the kept entry
    // holds the callback that went with the old shader.
    if (keepPrev)
      mKeepingShaderList.push_back({mCustomShaderGroupID, material_->shader(), onRender()});
    mCustomShaderGroupID = groupID;
    material_->set_shader(shader);
  } else {
    if (keepPrev) mKeepingShaderList.push_back({mCustomShaderGroupID, shader_, onRender()});
    shader_ = engine::Shader::Find(shaderName);
    mCustomShaderGroupID = groupID;
  }
  set_onRender(std::move(callback));
  MarkAsChanged();
  return true;
}

bool UITexture::UnsetCustomShader(int groupID) {
  // A group that was merely pushed aside leaves the list here, and the call still returns false
  // because what is drawn did not change.
  std::erase_if(mKeepingShaderList,
                [&](const YarrowShader::KeepingShader& k) { return k.m_GroupID == groupID; });
  if (mCustomShaderGroupID != groupID) return false;
  mCustomShaderGroupID = -1;
  set_onRender(nullptr);
  engine::Ref<engine::Shader> restored;
  if (!mKeepingShaderList.empty()) {
    // The first entry is the shader from before any group (textures keep it on every push); the
    // earliest pushed-aside group comes back before it, as on sprites and labels.
    auto pick =
        std::find_if(mKeepingShaderList.begin(), mKeepingShaderList.end(),
                     [](const YarrowShader::KeepingShader& k) { return k.m_GroupID != -1; });
    if (pick == mKeepingShaderList.end()) pick = mKeepingShaderList.begin();
    YarrowShader::KeepingShader entry = std::move(*pick);
    // The entry is moved out before this, since erase makes the iterator invalid.
    mKeepingShaderList.erase(pick);
    mCustomShaderGroupID = entry.m_GroupID;
    set_onRender(std::move(entry.m_RenderCallback));
    restored = entry.m_Shader;
  }
  if (material_) {
    // Without a restored group the material goes back to the widget's own shader, when it has one.
    if (restored) {
      material_->set_shader(restored.get());
    } else if (shader_) {
      material_->set_shader(shader_.get());
    }
  } else {
    shader_ = restored;
  }
  MarkAsChanged();
  return true;
}
