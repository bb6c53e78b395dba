#pragma once
// WQ_ByteImageLoader: fills and empties the main textures of the listed materials under an object
// from PNG or JPEG bytes resources, so that those textures exist only while they are needed. The
// list is the data asset named m_ByteImageInfoDataName. The textures it makes are its own and end
// with it at the latest.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "framework/media/image/WQD_ByteImageInfoData.h"

class WQ_ByteImageLoader : public engine::Behaviour {
  ENGINE_COMPONENT(WQ_ByteImageLoader, engine::Behaviour)

  WQ_ByteImageLoader() = default;
  WQ_ByteImageLoader(const WQ_ByteImageLoader& other)
      : engine::Behaviour(other), m_ByteImageInfoDataName(other.m_ByteImageInfoDataName) {}

  std::string m_ByteImageInfoDataName;

  // Loads the data asset; without one logs "LoadByteImageIntoMaterials : material info null!".
  void Init();
  bool UseHalfTextureNeeded() const;
  // Gives each listed material under root_obj (depth first, the object's own renderer first) that
  // has no main texture the texture decoded from "<folder>/<material name>" ("_half" appended
  // without use_HD); materials of one name share one texture.
  void LoadByteImageIntoMaterials(engine::GameObject& root_obj, bool use_HD);
  // Destroys and clears the main texture of each listed material under root_obj.
  void DestroyByteImageInMaterials(engine::GameObject& root_obj);

 private:
  bool Ready() const;
  void Collect(engine::GameObject& object, bool withTexture,
               std::vector<engine::Material*>& out) const;

  engine::Ref<WQD_ByteImageInfoData> mByteImageInfoData;
  std::vector<std::unique_ptr<engine::Texture2D>> mTextures;
};
