#include "ui/ConfigContainer.h"

#include <algorithm>

void ConfigContainer::AddConfig(std::string_view configName, engine::TextAsset* configAsset) {
  std::erase_if(m_ConfigList,
                [&](const ConfigData& data) { return data.ConfigName == configName; });
  m_ConfigList.push_back({std::string(configName), configAsset});
}

engine::TextAsset* ConfigContainer::GetConfig(std::string_view configName) const {
  auto found = std::find_if(m_ConfigList.begin(), m_ConfigList.end(),
                            [&](const ConfigData& data) { return data.ConfigName == configName; });
  return found != m_ConfigList.end() ? found->ConfigAsset.get() : nullptr;
}
