#include "startup/QVRFontAsset.h"

#include "engine/assets/Instantiate.h"
#include "kvl/data/Format.h"
#include "startup/QVRBundleManager.h"

UIFont* QVRFontAsset::MakeFont(std::string_view name, engine::GameObject** made) {
  engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundleSync(name, BUNDLE_TYPE());
  if (bundle == nullptr) return nullptr;
  try {
    const engine::GameObject* prefab = bundle->LoadAsset<engine::GameObject>(
        KVL::Format("{0}/{1}", ASSET_PATH_ROOT, TemplateName(name)));
    if (prefab == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*prefab);
    copy.set_name(prefab->name());
    const auto* holder = copy.GetComponent<UIFontComponent>();
    if (made != nullptr) *made = &copy;
    return holder != nullptr ? holder->font.get() : nullptr;
  } catch (const std::exception& e) {
    ReportFailure(e.what());
    return nullptr;
  }
}
