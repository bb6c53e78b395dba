#include "engine/ui/UISprite.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

UISprite::~UISprite() {
  if (mCustomMaterial && atlas_) YarrowShader::PUSHMaterial(mCustomShaderGroupID, atlas_->GetInstanceID(), mCustomMaterial.get());
}

void UISprite::VisitOptionalRefs(engine::RefVisitor& visitor) {
  Super::VisitOptionalRefs(visitor);
  engine::VisitField(visitor, "atlas", atlas_);
}

void UISprite::set_atlas(UIAtlas* value) {
  if (atlas_ == value) return;
  atlas_ = value;
  MarkAsChanged();
}

void UISprite::set_spriteName(std::string_view value) {
  if (setSpriteHook) {
    if (const UISpriteData* replacement = setSpriteHook(*this, value)) value = replacement->name;
  }
  if (value == spriteName_) return;
  spriteName_.assign(value);
  MarkAsChanged();
}

const UISpriteData* UISprite::GetAtlasSprite() const { return atlas_ ? atlas_->GetSprite(spriteName_) : nullptr; }

bool UISprite::ContainSprite(std::string_view name) const { return atlas_ && atlas_->GetSprite(name) != nullptr; }

void UISprite::MakePixelPerfect() {
  const UISpriteData* s = GetAtlasSprite();
  if (s == nullptr) return;
  if (type() == Type::Simple || type() == Type::Filled || !s->hasBorder()) {
    SetDimensions(s->width + s->paddingLeft + s->paddingRight, s->height + s->paddingTop + s->paddingBottom);
  }
}

int UISprite::minWidth() const {
  const UISpriteData* s = GetAtlasSprite();
  if (s != nullptr && (type() == Type::Sliced || type() == Type::Advanced)) {
    return std::max(UIWidget::minWidth(), s->borderLeft + s->borderRight + s->paddingLeft + s->paddingRight);
  }
  return UIWidget::minWidth();
}

int UISprite::minHeight() const {
  const UISpriteData* s = GetAtlasSprite();
  if (s != nullptr && (type() == Type::Sliced || type() == Type::Advanced)) {
    return std::max(UIWidget::minHeight(), s->borderTop + s->borderBottom + s->paddingTop + s->paddingBottom);
  }
  return UIWidget::minHeight();
}

engine::Material* UISprite::material() const {
  if (mCustomMaterial) return mCustomMaterial.get();
  return atlas_ ? atlas_->spriteMaterial() : nullptr;
}

engine::Texture* UISprite::mainTexture() const { return atlas_ ? atlas_->texture() : nullptr; }

bool UISprite::SetCustomShader(int groupID, std::string_view shaderName, YarrowShader::RenderCallback callback,
                               bool keepPrev) {
  if (!atlas_) return false;
  engine::Shader* shader = YarrowShader::FindShader(shaderName);
  if (shader == nullptr || mCustomShaderGroupID == groupID) return false;
  int owner = atlas_->GetInstanceID();
  if (mCustomShader) {
    if (keepPrev) mKeepingShaderList.push_back({mCustomShaderGroupID, mCustomShader, onRender()});
    if (mCustomMaterial) YarrowShader::PUSHMaterial(mCustomShaderGroupID, owner, mCustomMaterial.get());
  }
  mCustomShaderGroupID = groupID;
  mCustomShader = shader;
  mCustomMaterial = YarrowShader::POPMaterial(groupID, owner, atlas_->spriteMaterial(), shader);
  set_onRender(std::move(callback));
  MarkAsChanged();
  return true;
}

bool UISprite::UnsetCustomShader(int groupID) {
  std::erase_if(mKeepingShaderList, [&](const YarrowShader::KeepingShader& k) { return k.m_GroupID == groupID; });
  if (mCustomShaderGroupID != groupID) return false;
  int owner = atlas_ ? atlas_->GetInstanceID() : 0;
  if (mCustomMaterial) YarrowShader::PUSHMaterial(groupID, owner, mCustomMaterial.get());
  mCustomShaderGroupID = -1;
  mCustomShader = nullptr;
  mCustomMaterial = nullptr;
  set_onRender(nullptr);
  if (!mKeepingShaderList.empty()) {
    YarrowShader::KeepingShader first = std::move(mKeepingShaderList.front());
    mKeepingShaderList.erase(mKeepingShaderList.begin());
    mCustomShaderGroupID = first.m_GroupID;
    mCustomShader = first.m_Shader;
    if (atlas_) {
      mCustomMaterial = YarrowShader::POPMaterial(first.m_GroupID, owner, atlas_->spriteMaterial(), first.m_Shader.get());
    }
    set_onRender(std::move(first.m_RenderCallback));
  }
  MarkAsChanged();
  return true;
}
