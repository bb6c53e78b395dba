#pragma once
// Test helper: fills or extends the client string table with texts by key (the key's part before
// its first
// "_" is the category, the rest the entry id), as one localisation's string file would; or loads
// the game's English table, for a test that compares what a screen shows with what the player
// reads.
#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kvl/data/ClientStringData.h"

// The string file's document for `texts`, as a localisation's string file lays it out.
inline pugi::xml_document StringTableDocument(
    const std::vector<std::pair<std::string, std::string>>& texts,
    const std::string& localize = "") {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("DataList");
  if (!localize.empty()) root.append_attribute("localize") = localize.c_str();
  for (const auto& [key, text] : texts) {
    const size_t underscore = key.find('_');
    const std::string category = key.substr(0, underscore);
    const std::string id =
        underscore == std::string::npos ? std::string() : key.substr(underscore + 1);
    pugi::xml_node group = root.child(category.c_str());
    if (!group) group = root.append_child(category.c_str());
    pugi::xml_node entry = group.append_child("T");
    entry.append_attribute("id") = id.c_str();
    entry.text().set(text.c_str());
  }
  return doc;
}

// Replaces the string table with `texts`.
inline void LoadStringTable(const std::vector<std::pair<std::string, std::string>>& texts,
                            const std::string& localize = "English") {
  const pugi::xml_document doc = StringTableDocument(texts, localize);
  KVL::ClientStringData::ClearInstance();
  KVL::ClientStringData::Instance().LoadData(doc);
}

// Adds `texts` to the loaded string table, in its current localisation, keeping what it holds.
inline void AddToStringTable(const std::vector<std::pair<std::string, std::string>>& texts) {
  const pugi::xml_document doc = StringTableDocument(texts);
  KVL::ClientStringData& strings = KVL::ClientStringData::Instance();
  const std::string localize = strings.Localize();
  strings.Load(doc, localize, false);
}

#ifdef QVR_SOURCE_DIR
// Replaces the string table with the game's English table (content/Localize/English).
inline void LoadEnglishStringTable() {
  const std::string path =
      std::string(QVR_SOURCE_DIR) + "/content/Localize/English/GameText_English.xml";
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) throw std::runtime_error("the English table does not load");
  KVL::ClientStringData::ClearInstance();
  KVL::ClientStringData::Instance().LoadData(doc);
}

// The English table for as long as it lives, then an empty table again, as the tests that load
// none expect.
class ScopedEnglishStringTable {
 public:
  ScopedEnglishStringTable() { LoadEnglishStringTable(); }
  ~ScopedEnglishStringTable() { KVL::ClientStringData::ClearInstance(); }
  ScopedEnglishStringTable(const ScopedEnglishStringTable&) = delete;
  ScopedEnglishStringTable& operator=(const ScopedEnglishStringTable&) = delete;
};
#endif
