/*
 * Walks the objects under a root, collects the materials listed in a data asset, and either gives
 * them textures decoded from resources or takes the textures away again. Init has to come first,
 * since both operations go through Ready and do nothing without the asset. Decoded textures are
 * owned by mTextures, while materials only point at them, so each pointer is cleared before its
 * texture is destroyed.
 */
#include "framework/media/image/WQ_ByteImageLoader.h"

#include <algorithm>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/render/Renderer.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Bytes.h"

namespace {
constexpr const char* kInfoNull = "LoadByteImageIntoMaterials : material info null!";
}  // namespace

void WQ_ByteImageLoader::Init() {
  mByteImageInfoData = engine::Resources::Load<WQD_ByteImageInfoData>(m_ByteImageInfoDataName);
  if (!mByteImageInfoData) Debug::LogError(kInfoNull);
}

// Answers false without logging when the asset is missing, unlike Ready.
bool WQ_ByteImageLoader::UseHalfTextureNeeded() const {
  return mByteImageInfoData && mByteImageInfoData->m_IsSet &&
         mByteImageInfoData->m_UseHalfTextureNeeded;
}

bool WQ_ByteImageLoader::Ready() const {
  if (!mByteImageInfoData) {
    Debug::LogError(kInfoNull);
    return false;
  }
  return mByteImageInfoData->m_IsSet;
}

// Reads mByteImageInfoData without a check, so callers must have passed Ready first. It tests the
// shared material, so what is changed later applies to every renderer using it.
void WQ_ByteImageLoader::Collect(engine::GameObject& object, bool withTexture,
                                 std::vector<engine::Material*>& out) const {
  if (auto* renderer = object.GetComponent<engine::Renderer>()) {
    engine::Material* material = renderer->sharedMaterial();
    if (material != nullptr && (material->mainTexture() != nullptr) == withTexture &&
        mByteImageInfoData->Contains(*material)) {
      // Materials to fill may repeat (filled once, then skipped); those to empty are taken once.
      if (!withTexture || std::find(out.begin(), out.end(), material) == out.end())
        out.push_back(material);
    }
  }
  for (int i = 0; i < object.childCount(); ++i) Collect(object.GetChild(i), withTexture, out);
}

void WQ_ByteImageLoader::LoadByteImageIntoMaterials(engine::GameObject& root_obj, bool use_HD) {
  if (!Ready()) return;
  std::vector<engine::Material*> materials;
  Collect(root_obj, false, materials);
  // Remembers textures by image name for this call only. Failed loads are not entered, so another
  // material of that name tries again.
  std::map<std::string, engine::Texture2D*> made;
  for (engine::Material* material : materials) {
    // A material used by two renderers is listed twice; by its second turn it has been filled.
    if (material->mainTexture() != nullptr) continue;
    const std::string folder = mByteImageInfoData->GetResourcePath(*material);
    if (folder.empty()) {
      Debug::LogWarning("- ResourcePath not found:" + material->name());
      continue;
    }
    const std::string image = material->name() + (use_HD ? "" : "_half");
    engine::Texture2D* texture = nullptr;
    if (auto it = made.find(image); it != made.end()) {
      texture = it->second;
    } else if (std::unique_ptr<engine::Texture2D> loaded =
                   WQX_Bytes::ImageLoad(folder + "/" + image)) {
      texture = loaded.get();
      made[image] = texture;
      // Moving the pointer leaves the texture where it is, so the raw pointers taken above stay
      // valid.
      mTextures.push_back(std::move(loaded));
    }
    material->set_mainTexture(texture);
    if (texture == nullptr)
      Debug::LogWarning("- LoadByteImageIntoMaterials invalid texture:" + material->name());
  }
}

void WQ_ByteImageLoader::DestroyByteImageInMaterials(engine::GameObject& root_obj) {
  if (!Ready()) return;
  std::vector<engine::Material*> materials;
  Collect(root_obj, true, materials);
  for (engine::Material* material : materials) {
    engine::Texture* texture = material->mainTexture();
    if (texture == nullptr) continue;  // destroyed with a material of the same texture
    material->set_mainTexture(nullptr);
    // A texture made here must end through its unique_ptr; destroying it through the engine too
    // would free it twice. Others have no owner in this list and go through the engine.
    auto owned = std::find_if(mTextures.begin(), mTextures.end(),
                              [&](const auto& t) { return t.get() == texture; });
    if (owned != mTextures.end()) {
      mTextures.erase(owned);
    } else {
      engine::Destroy(texture);
    }
  }
}
