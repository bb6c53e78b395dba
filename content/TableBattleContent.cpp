#include "content/TableBattleContent.h"

#include "data/CardInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "player/BattleTableRows.h"

namespace TableBattleContent {

ContentCatalogue FromTables(std::vector<std::string>& problems) {
  ContentCatalogue content;
  const SkillInfoManager& skills = SkillInfoManager::Instance();
  for (const SkillInfo& info : skills.Values()) content.Add(BattleTableRows::Skill(info));
  for (const CardInfo& info : CardInfoManager::Instance().Values()) {
    std::vector<std::string> missing;
    content.Add(BattleTableRows::Card(info, &missing));
    for (const std::string& id : missing) {
      problems.push_back("card " + std::to_string(info.IDN) + " (" + info.ID + "): skill " + id +
                         " is not in the skill table");
    }
  }
  for (const UseItemInfo& info : UseItemInfoManager::Instance().Values()) {
    if (skills.GetInfoByStrKey(info.ActiveSkillID) == nullptr) {
      problems.push_back("use item " + std::to_string(info.IDN) + " (" + info.ID + "): skill " +
                         info.ActiveSkillID + " is not in the skill table");
      continue;
    }
    content.Add(BattleTableRows::UseItem(info));
  }
  content.SetEquipmentReader(&BattleTableRows::Equipment);
  return content;
}

}  // namespace TableBattleContent
