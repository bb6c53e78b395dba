#include "startup/QVRSkelvaAsset.h"

#include "engine/assets/Instantiate.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "kvl/data/Format.h"
#include "startup/QVRBundleManager.h"

namespace {

bool UsesSkeletonShader(std::string_view name) {
  return name == "CardWizard" || name == "CardWizardWhite" || name == "GemWizard";
}

}  // namespace

engine::GameObject* QVRSkelvaAsset::MakeSkelva(engine::Transform* parent, std::string_view name) {
  engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundleSync(name, BUNDLE_TYPE());
  if (bundle == nullptr) return nullptr;
  return MakeSkelvaFromBundle(bundle, parent, name);
}

engine::GameObject* QVRSkelvaAsset::MakeSkelvaFromBundle(engine::AssetBundle* bundle,
                                                         engine::Transform* parent,
                                                         std::string_view name) {
  engine::GameObject* copy = nullptr;
  try {
    const engine::GameObject* prefab =
        bundle != nullptr ? bundle->LoadAsset<engine::GameObject>(TemplateName(name)) : nullptr;
    if (prefab == nullptr) {
      ReportFailure(KVL::Format("MakeSkelva:prefab is not loaded:{0}", name));
      return nullptr;
    }
    copy = &engine::Instantiate(*prefab, parent);
    copy->set_name(std::string(name));
    if (auto* renderer = copy->GetComponentInChildren<engine::MeshRenderer>();
        renderer != nullptr) {
      const std::string_view shaderName =
          UsesSkeletonShader(name)
              ? std::string_view(engine::skeletal::SkeletonAnimation::kDefaultShaderName)
              : MASKED_SPRITE_SHADER;
      engine::Material* material = renderer->sharedMaterial();
      engine::Shader* shader = engine::Shader::Find(shaderName);
      if (material != nullptr && shader != nullptr) {
        material->set_shader(shader);
      } else if (material != nullptr) {
        ReportFailure(
            KVL::Format("MakeSkelva:shader {0} is not in the build:{1}", shaderName, name));
      }
    }
  } catch (const std::exception& e) {
    ReportFailure(e.what());
  }
  return copy;
}
