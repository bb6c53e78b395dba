#pragma once
// WQD_ByteImageInfoData: a data asset naming the materials whose main texture is shipped as PNG or
// JPEG bytes, and the resource folder of each one's bytes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"

class WQD_ByteImageInfoData : public engine::Object {
 public:
  explicit WQD_ByteImageInfoData(std::string name = "WQD_ByteImageInfoData")
      : Object(std::move(name)) {}

  std::vector<std::string> m_MaterialNames;
  std::vector<std::string> m_ByteImageResourcePath;  // parallel to the names
  bool m_UseHalfTextureNeeded = false;               // the content has half-size variants
  bool m_IsSet = false;

  // The material's name is one of the names (exact, case-sensitive).
  bool Contains(const engine::Material& material) const { return Index(material.name()) >= 0; }
  // The folder of the first equal name, or "".
  std::string GetResourcePath(const engine::Material& material) const {
    const int index = Index(material.name());
    return index >= 0 && static_cast<size_t>(index) < m_ByteImageResourcePath.size()
               ? m_ByteImageResourcePath[static_cast<size_t>(index)]
               : std::string();
  }

 private:
  int Index(std::string_view name) const {
    for (size_t i = 0; i < m_MaterialNames.size(); ++i) {
      if (m_MaterialNames[i] == name) return static_cast<int>(i);
    }
    return -1;
  }
};
