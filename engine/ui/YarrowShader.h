#pragma once
// YarrowShader: custom shader groups. Each application of a shader to a set of widgets is a group
// with its own id; sprites and labels get a material made for the group (a copy of their base
// material with the group's shader, shared by the widgets of the group that drew with the same
// base), textures get the shader in place. A newer group may push an older one aside (keepPrev);
// removing the newer group brings back the earliest pushed-aside one.
//
// Materials made for groups are cached by (group, owner of the base material, shader) with a
// reference count; the last release destroys the material.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIRender.h"

namespace engine {
class GameObject;
}
class UIWidget;

// Scene components that know which of their widgets a shader should cover (card widgets).
class IYarrowShaderObject {
 public:
  virtual ~IYarrowShaderObject() = default;
  virtual std::vector<UIWidget*> CollectShaderWidgets() = 0;
};

class YarrowShader {
 public:
  using RenderCallback = std::function<void(engine::Material*)>;

  struct ShaderMaterialData {
    int m_GroupID = 0;
    int m_ShaderID = 0;
    int m_SharedID = 0;
    engine::Material* m_Material = nullptr;
    int m_ReferenceCount = 0;
  };
  struct KeepingShader {
    int m_GroupID = -1;
    engine::Ref<engine::Shader> m_Shader;
    RenderCallback m_RenderCallback;
  };

  static int GenerateUniqueID();
  static engine::Shader* FindShader(std::string_view name);

  static int SetShader(const std::vector<UIWidget*>* widgets, std::string_view shaderName,
                       RenderCallback callback, bool keepPrev);
  static int SetShader(UIWidget* widget, std::string_view shaderName, RenderCallback callback,
                       bool keepPrev);
  static int SetShaderChild(engine::GameObject* parent, std::string_view shaderName,
                            RenderCallback callback, bool keepPrev);
  static int SetShaderObject(engine::GameObject* object, std::string_view shaderName,
                             RenderCallback callback, bool keepPrev);
  static void UnsetShader(int groupID, const std::vector<UIWidget*>* widgets);
  static void UnsetShader(int groupID, UIWidget* widget);
  static void UnsetShaderChild(int groupID, engine::GameObject* parent);
  static void UnsetShaderObject(int groupID, engine::GameObject* object);

  static engine::Material* POPMaterial(int groupID, int sharedID, engine::Material* baseMaterial,
                                       engine::Shader* shader);
  static void PUSHMaterial(int groupID, int sharedID, engine::Material* material);
  static void DestroyCachedMaterials();

  // State, as the registry keeps it.
  static inline std::vector<ShaderMaterialData> mCachedMaterial;
  static inline std::unordered_map<std::string, engine::Ref<engine::Shader>> mCachedShader;
  static inline int mUniqueGroupID = 0;

 private:
  static void Apply(const std::vector<UIWidget*>& widgets, int groupID, std::string_view shaderName,
                    const RenderCallback& callback, bool keepPrev, bool set);
};
