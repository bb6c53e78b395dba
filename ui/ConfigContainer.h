#pragma once
// ConfigContainer: a data asset of named configuration texts.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class ConfigContainer : public engine::Object {
 public:
  struct ConfigData {
    std::string ConfigName;
    engine::Ref<engine::TextAsset> ConfigAsset;
  };

  explicit ConfigContainer(std::string name = "ConfigContainer") : Object(std::move(name)) {}

  std::vector<ConfigData> m_ConfigList;

  // Replaces every record of that name with one new record.
  void AddConfig(std::string_view configName, engine::TextAsset* configAsset);
  // The text of the first record of that name; none when there is none.
  engine::TextAsset* GetConfig(std::string_view configName) const;
  void Clear() { m_ConfigList.clear(); }
};
