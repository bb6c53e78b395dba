#pragma once
// Test helper: fills the client string table with texts by key (the key's part before its first
// "_" is the category, the rest the entry id), as one localisation's string file would.
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

#include "kvl/data/ClientStringData.h"

inline void LoadStringTable(const std::vector<std::pair<std::string, std::string>>& texts,
                            const std::string& localize = "English") {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("DataList");
  root.append_attribute("localize") = localize.c_str();
  for (const auto& [key, text] : texts) {
    const size_t underscore = key.find('_');
    const std::string category = key.substr(0, underscore);
    const std::string id = underscore == std::string::npos ? std::string() : key.substr(underscore + 1);
    pugi::xml_node group = root.child(category.c_str());
    if (!group) group = root.append_child(category.c_str());
    pugi::xml_node entry = group.append_child("T");
    entry.append_attribute("id") = id.c_str();
    entry.text().set(text.c_str());
  }
  KVL::ClientStringData::ClearInstance();
  KVL::ClientStringData::Instance().LoadData(doc);
}
