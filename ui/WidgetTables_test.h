#pragma once
// WidgetTables: the design tables the common widgets read, filled by a test with a few rows each
// (each call loads its rows as that table's whole file) and emptied when the object goes, so no
// table outlives its test.
#include <string_view>

#include "data/CardInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "data/UseItemInfoManager.h"

namespace widgets_testing {

class WidgetTables {
 public:
  WidgetTables() { Clear(); }
  ~WidgetTables() { Clear(); }
  WidgetTables(const WidgetTables&) = delete;
  WidgetTables& operator=(const WidgetTables&) = delete;

  void Cards(std::string_view rows) { LoadTable<CardInfoManager>(rows); }
  void CardTypes(std::string_view rows) { LoadTable<CardTypeInfoManager>(rows); }
  void CardPieces(std::string_view rows) { LoadTable<CardPieceInfoManager>(rows); }
  void Equipment(std::string_view rows) { LoadTable<EquipmentInfoManager>(rows); }
  void EquipmentSets(std::string_view rows) { LoadTable<EquipmentSetInfoManager>(rows); }
  void GameItems(std::string_view rows) { LoadTable<GameItemInfoManager>(rows); }
  void UseItems(std::string_view rows) { LoadTable<UseItemInfoManager>(rows); }
  void Skills(std::string_view rows) { LoadTable<SkillInfoManager>(rows); }
  void Dungeons(std::string_view rows) { LoadTable<DungeonInfoManager>(rows); }

  static void Clear() {
    CardInfoManager::ClearInstance();
    CardTypeInfoManager::ClearInstance();
    CardPieceInfoManager::ClearInstance();
    EquipmentInfoManager::ClearInstance();
    EquipmentSetInfoManager::ClearInstance();
    GameItemInfoManager::ClearInstance();
    UseItemInfoManager::ClearInstance();
    SkillInfoManager::ClearInstance();
    DungeonInfoManager::ClearInstance();
  }
};

}  // namespace widgets_testing
