// Design tables as the game server may send them: the first byte picks a table, the rest are its
// rows. Every row either loads under the table's rules or the load throws; the look-ups that walk
// nested rows (monsters, skills, sets, descriptions) then answer without crashing.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "data/AchievementInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/CardTypeInfo.h"
#include "data/CollectionInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/GameCalculator.h"
#include "data/RaidInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/SoulTower2InfoManager.h"
#include "data/WorldMapIconInfoManager.h"

namespace {

template <class Manager>
Manager* Load(std::string_view rows) {
  Manager::ClearInstance();
  Manager& table = Manager::Instance();
  table.UseXMLReader = true;
  try {
    table.ImmediateLoad("<DataList version=\"1\" data_id=\"" + std::string(table.DATA_ID()) +
                        "\">" + std::string(rows) + "</DataList>");
  } catch (const std::exception&) {
    return nullptr;
  }
  return &table;
}

void Walk(uint8_t table, std::string_view rows) {
  switch (table % 9) {
    case 0:
      if (auto* cards = Load<CardInfoManager>(rows)) {
        for (const CardInfo& card : cards->Values()) (void)card.ParseCPValue("[#v]", "ff");
      }
      break;
    case 1:
      if (auto* skills = Load<SkillInfoManager>(rows)) {
        for (const SkillInfo& skill : skills->Values()) {
          const SkillInfo::CardStats stats{100, 100, 100, 100};
          (void)skill.GetDescription(true, &stats);
          (void)SkillInfoManager::ExistChain(&skill);
          (void)skill.ContainStateFunction(eCARD_STATE_TYPE::Stun, false);
        }
      }
      break;
    case 2:
      if (auto* equipment = Load<EquipmentInfoManager>(rows)) {
        for (const EquipmentInfo& info : equipment->Values())
          (void)equipment->GetEquipmentSetSkillForProduct(&info);
      }
      break;
    case 3:
      if (auto* sets = Load<EquipmentSetInfoManager>(rows)) {
        CS_CardBaseData card;
        CS_EquipmentExpandData piece;
        piece.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
        piece.equipment_idn = 1;
        card.equipment_list.emplace({piece});
        for (const EquipmentSetInfo& set : sets->Values())
          (void)set.GetSetApplyList(card.equipment_list);
        GameCalculator::Instance().g_CS_CARD_CONFIG.emplace();
        CardTypeInfo type;
        GameCalculator::Instance().CalcFightingPower(card, &type);
      }
      break;
    case 4:
      if (auto* dungeons = Load<DungeonInfoManager>(rows)) {
        for (const DungeonInfo& dungeon : dungeons->Values()) {
          for (const auto& [number, stage] : dungeon.Stages) {
            (void)stage.GetMonsterList(eDUNGEON_DIFFICULTY::VeryHard);
            (void)stage.GetBossMonster(eDUNGEON_DIFFICULTY::Hard);
          }
        }
        (void)dungeons->GetSPMin();
      }
      break;
    case 5:
      if (auto* raids = Load<RaidInfoManager>(rows)) {
        for (const RaidInfo& raid : raids->Values()) {
          for (const RaidStageInfo* stage : raid.RaidStageList()) (void)stage->GetMonsterList();
        }
      }
      break;
    case 6:
      if (auto* floors = Load<SoulTower2InfoManager>(rows)) {
        for (const SoulTower2Info& floor : floors->Values()) {
          std::vector<std::string> tooltips;
          (void)floor.GetLimitInfo(tooltips);
          (void)floor.IsAvailableCard(1);
        }
      }
      break;
    case 7:
      if (auto* collections = Load<CollectionInfoManager>(rows))
        (void)collections->HasCollectionByReward(eREWARD_TYPE::CardIDN);
      if (auto* achievements = Load<AchievementInfoManager>(rows)) {
        for (const AchievementInfo& a : achievements->Values()) (void)a.GetProgressMax(3);
      }
      break;
    default:
      if (auto* map = Load<WorldMapIconInfoManager>(rows)) (void)map->GetList(0, 2000);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Walk(data[0], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
