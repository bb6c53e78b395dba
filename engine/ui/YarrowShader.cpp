/*
 * Puts a custom shader on widgets as a numbered group, takes it off again, and keeps the materials
 * such groups use. The Set and Unset entry points gather widgets from a list, a single widget, a
 * parent's children or a shader object, and all end in Apply, which hands the group id to each
 * sprite, label or texture. POPMaterial and PUSHMaterial are a counted pair over the static cache:
 * a reference taken under one group and shared id must be given back under the same two ids.
 */
#include "engine/ui/YarrowShader.h"

#include <climits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "kvl/data/Format.h"

namespace {

// The materials the cache made; an entry's m_Material points into this list.
std::vector<std::unique_ptr<engine::Material>>& Owned() {
  static std::vector<std::unique_ptr<engine::Material>> owned;
  return owned;
}

// Erasing the owning pointer destroys the material, so the caller must drop its cache entry too,
// or that entry would point at freed memory.
void Free(engine::Material* material) {
  auto& owned = Owned();
  for (auto it = owned.begin(); it != owned.end(); ++it) {
    if (it->get() == material) {
      owned.erase(it);  // Refs to it read null from now on
      return;
    }
  }
}

std::vector<UIWidget*> WidgetsUnder(engine::GameObject& parent) {
  std::vector<UIWidget*> widgets;
  parent.GetComponentsInChildren<UIWidget>(widgets, true);
  return widgets;
}

// The interface is not a component type itself, so each component is tested by dynamic_cast. The
// first match in component order wins.
IYarrowShaderObject* ShaderObjectOf(engine::GameObject& object) {
  for (int i = 0; i < object.componentCount(); ++i) {
    if (auto* o = dynamic_cast<IYarrowShaderObject*>(&object.GetComponentAt(i))) return o;
  }
  return nullptr;
}

}  // namespace

// Steps in 64 bits so that adding one cannot overflow. From INT_MAX - 2 it gives INT_MAX - 1, then
// 0, then 1. Starting from 0 it never gives -1, which the callers use for "no group".
int YarrowShader::GenerateUniqueID() {
  int64_t next = static_cast<int64_t>(mUniqueGroupID) + 1;
  mUniqueGroupID = next >= INT_MAX ? 0 : static_cast<int>(next);
  return mUniqueGroupID;
}

// A cached reference whose shader has died tests false and is looked up again. Failed lookups are
// not stored, so a shader registered later can still be found under the same name.
engine::Shader* YarrowShader::FindShader(std::string_view name) {
  if (name.empty()) return nullptr;
  std::string key(name);
  auto it = mCachedShader.find(key);
  if (it != mCachedShader.end() && it->second) return it->second.get();
  engine::Shader* shader = engine::Shader::Find(name);
  if (shader != nullptr) mCachedShader[key] = shader;
  return shader;
}

// Each widget reports whether it changed. The refresh waits until the loop is done, so many
// widgets on one panel cost one refresh, and a call that changed nothing costs none. Null widgets
// are skipped.
void YarrowShader::Apply(const std::vector<UIWidget*>& widgets, int groupID,
                         std::string_view shaderName, const RenderCallback& callback, bool keepPrev,
                         bool set) {
  UIPanel* panel = nullptr;
  for (UIWidget* w : widgets) {
    if (w == nullptr) continue;
    bool changed = false;
    if (auto* sprite = dynamic_cast<UISprite*>(w)) {
      changed = set ? sprite->SetCustomShader(groupID, shaderName, callback, keepPrev)
                    : sprite->UnsetCustomShader(groupID);
    } else if (auto* label = dynamic_cast<UILabel*>(w)) {
      // Labels ask for a variant by name: "YarrowAddon/GrayScale" becomes "YarrowAddon/GrayScale
      // Text".
      changed = set ? label->SetCustomShader(groupID, KVL::Format("{0} Text", shaderName), callback,
                                             keepPrev)
                    : label->UnsetCustomShader(groupID);
    } else if (auto* texture = dynamic_cast<UITexture*>(w)) {
      changed = set ? texture->SetCustomShader(groupID, shaderName, callback, keepPrev)
                    : texture->UnsetCustomShader(groupID);
    }
    if (changed && w->panel() != nullptr) panel = w->panel();
  }
  if (panel != nullptr) panel->Refresh();
}

int YarrowShader::SetShader(const std::vector<UIWidget*>* widgets, std::string_view shaderName,
                            RenderCallback callback, bool keepPrev) {
  // A null list returns before an id is drawn. An empty list, or one where no widget accepts the
  // shader, still uses up an id and returns it.
  if (widgets == nullptr) return -1;
  int id = GenerateUniqueID();
  Apply(*widgets, id, shaderName, callback, keepPrev, true);
  return id;
}

int YarrowShader::SetShader(UIWidget* widget, std::string_view shaderName, RenderCallback callback,
                            bool keepPrev) {
  std::vector<UIWidget*> one{widget};
  return SetShader(&one, shaderName, std::move(callback), keepPrev);
}

int YarrowShader::SetShaderChild(engine::GameObject* parent, std::string_view shaderName,
                                 RenderCallback callback, bool keepPrev) {
  if (parent == nullptr) return -1;
  std::vector<UIWidget*> widgets = WidgetsUnder(*parent);
  return SetShader(&widgets, shaderName, std::move(callback), keepPrev);
}

int YarrowShader::SetShaderObject(engine::GameObject* object, std::string_view shaderName,
                                  RenderCallback callback, bool keepPrev) {
  IYarrowShaderObject* source = object != nullptr ? ShaderObjectOf(*object) : nullptr;
  if (source == nullptr) return -1;
  std::vector<UIWidget*> widgets = source->CollectShaderWidgets();
  return SetShader(&widgets, shaderName, std::move(callback), keepPrev);
}

void YarrowShader::UnsetShader(int groupID, const std::vector<UIWidget*>* widgets) {
  if (groupID == -1 || widgets == nullptr) return;
  // Removal needs the group id alone; the empty name and callback are never read when set is
  // false.
  Apply(*widgets, groupID, {}, {}, false, false);
}

void YarrowShader::UnsetShader(int groupID, UIWidget* widget) {
  std::vector<UIWidget*> one{widget};
  UnsetShader(groupID, &one);
}

void YarrowShader::UnsetShaderChild(int groupID, engine::GameObject* parent) {
  if (parent == nullptr) return;
  std::vector<UIWidget*> widgets = WidgetsUnder(*parent);
  UnsetShader(groupID, &widgets);
}

void YarrowShader::UnsetShaderObject(int groupID, engine::GameObject* object) {
  IYarrowShaderObject* source = object != nullptr ? ShaderObjectOf(*object) : nullptr;
  if (source == nullptr) return;
  // The widgets are gathered afresh, so the group is removed from what the object reports now, not
  // from a list remembered when it was set.
  std::vector<UIWidget*> widgets = source->CollectShaderWidgets();
  UnsetShader(groupID, &widgets);
}

// Two sprites of group 3 with the same shared id and shader get one material with a count of 2.
// Only the first call copies the base material, so later changes to the base do not reach the copy
// by themselves.
engine::Material* YarrowShader::POPMaterial(int groupID, int sharedID,
                                            engine::Material* baseMaterial,
                                            engine::Shader* shader) {
  if (baseMaterial == nullptr || shader == nullptr) return nullptr;
  int shaderID = shader->GetInstanceID();
  for (ShaderMaterialData& d : mCachedMaterial) {
    if (d.m_GroupID == groupID && d.m_SharedID == sharedID && d.m_ShaderID == shaderID) {
      ++d.m_ReferenceCount;
      return d.m_Material;
    }
  }
  auto made = std::make_unique<engine::Material>(*baseMaterial);
  made->set_shader(shader);
  engine::Material* material = made.get();
  Owned().push_back(std::move(made));
  mCachedMaterial.push_back({groupID, shaderID, sharedID, material, 1});
  return material;
}

void YarrowShader::PUSHMaterial(int groupID, int sharedID, engine::Material* material) {
  for (auto it = mCachedMaterial.begin(); it != mCachedMaterial.end();) {
    // The decrement sits last in the condition, so it runs only for an entry whose ids and
    // material all match.
    if (it->m_GroupID == groupID && it->m_SharedID == sharedID && it->m_Material == material &&
        --it->m_ReferenceCount <= 0) {
      Free(it->m_Material);
      it = mCachedMaterial.erase(it);
    } else {
      ++it;
    }
  }
}

void YarrowShader::DestroyCachedMaterials() {
  // Entries go before the materials they point to. Outstanding counts are ignored here.
  mCachedMaterial.clear();
  Owned().clear();
}
