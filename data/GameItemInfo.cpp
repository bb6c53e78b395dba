/*
 * Turns one table row into an item and answers what the item does and under which key its texts
 * are found. An attribute the row lacks gets a fixed default. The deletion time is set to the
 * maximum by Load and overwritten by UpdateInfo, so an update has to come after the load.
 */
#include "data/GameItemInfo.h"

#include "data/TableText.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void GameItemInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  ItemType = XMLUtil::ParseAttribute(node, "ItemType", eGameItemType::None);
  GoldPrice = XMLUtil::ParseAttribute<int>(node, "GoldPrice", 0);
  UseCoolTime = XMLUtil::ParseAttribute<int>(node, "UseCoolTime", 0);
  OptionFunction = XMLUtil::ParseAttribute(node, "OptionFunction", eGameItem_FunctionType::None);
  RewardType = XMLUtil::ParseAttribute(node, "RewardType", eREWARD_TYPE::None);
  OptionValue = XMLUtil::ParseAttribute<float>(node, "OptionValue", 0.0f);
  OptionDuration = XMLUtil::ParseAttribute<int>(node, "OptionDuration", 0);
  OptionMaxCount = XMLUtil::ParseAttribute<int>(node, "OptionMaxCount", 0);
  OptionValueAdd = XMLUtil::ParseAttribute<float>(node, "OptionValueAdd", 0.0f);
  EnableStack = XMLUtil::ParseAttribute<bool>(node, "EnableStack", false);
  DeleteTime = KVL::DateTime::MaxValue();
}

// Works by exclusion, so a function number that has no enumerator still counts as an ability.
bool GameItemInfo::HasAbility() const {
  return OptionFunction != eGameItem_FunctionType::None &&
         OptionFunction != eGameItem_FunctionType::Reward &&
         OptionFunction != eGameItem_FunctionType::NicknameChange;
}

void GameItemInfo::UpdateInfo(const CS_GameConfig_GameItemUpdate* update_data) {
  // A null update keeps the time set before.
  if (update_data != nullptr) DeleteTime = update_data->delete_time;
}

std::string GameItemInfo::GetGameItemInfo(int item_idn, eGameItemInfoCategory category,
                                          bool key_only) {
  if (item_idn < 1) return TableText("COMMON_GameItem", key_only);
  return TableText(KVL::Format("TBL_GameItem_{0}_{1}", KVL::EnumText::ToString(category), item_idn),
                   key_only);
}
