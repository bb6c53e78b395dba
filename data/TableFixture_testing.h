#pragma once
// Test helpers for the design tables: a table document from row elements, and a fixture that gives
// each test a fresh manager registered as the game registers it (streaming switch on).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

inline std::string TableXml(std::string_view data_id, std::string_view rows, int version = 1) {
  return "<DataList version=\"" + std::to_string(version) + "\" data_id=\"" + std::string(data_id) +
         "\">" + std::string(rows) + "</DataList>";
}

// A fresh manager of the table, registered as the game registers it, holding these rows.
template <class Manager>
void LoadTable(std::string_view rows) {
  Manager::ClearInstance();
  Manager::Instance().UseXMLReader = true;
  Manager::Instance().ImmediateLoad(TableXml(Manager::Instance().DATA_ID(), rows));
}

template <class Manager>
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Manager::ClearInstance(); }

  static void Reset() {
    Manager::ClearInstance();
    Manager::Instance().UseXMLReader = true;
  }
  static Manager& table() { return Manager::Instance(); }
  // Loads the rows as the table's own file.
  static void Load(std::string_view rows) {
    table().ImmediateLoad(TableXml(table().DATA_ID(), rows));
  }
};
