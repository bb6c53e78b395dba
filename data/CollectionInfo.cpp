/*
 * Turns the rows of one collection into its cards and completion bonuses, and tests a player's
 * card against an entry. Load wipes the object and hands its row to LoadAppend; every further row
 * of the same number goes to LoadAppend alone, so the lists grow row by row. Entries that could
 * have no effect are dropped while reading, so later code need not test for them.
 */
#include "data/CollectionInfo.h"

#include <type_traits>

#include "data/CollectionInfoManager.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

CollectionInfo::CollectData::CollectData(eCollectType type, int idn, const KVL::XmlSelector* node)
    : CollectType(type), IDN(idn) {
  // Without a row both limits stay 0, so the entry asks for no minimum level or enchant.
  if (node != nullptr) {
    Level = XMLUtil::ParseAttribute<int>(node, "Collect_Level", 0);
    Enchant = XMLUtil::ParseAttribute<int>(node, "Collect_Enchant", 0);
  }
}

// The null test must stay first, as the other terms read through the pointer. An entry of card
// 101, level 30, enchant 2 accepts 31/2 but not 31/1. CollectType is not looked at here.
bool CollectionInfo::CollectData::CheckCard(const CS_CardData* card_data) const {
  return card_data != nullptr && card_data->card_idn == IDN && card_data->level >= Level &&
         card_data->enchant >= Enchant;
}

std::string CollectionInfo::Complete_CollectionBuff::ToInfo() const {
  return KVL::Format("Buff:{0} Value:{1}", KVL::EnumText::ToString(CollectionBuff), Value);
}

std::string CollectionInfo::Complete_SkillFunction::ToInfo() const {
  return KVL::Format("Func:{0} Value:{1}", KVL::EnumText::ToString(Function), Value);
}

std::string CollectionInfo::Complete_Skill::ToInfo() const {
  return KVL::Format("Skill:{0}", SkillIDN);
}

std::string CollectionInfo::Complete_Reward::ToInfo() const {
  return KVL::Format("Reward:{0}", RewardData.ToString());
}

void CollectionInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  IconID = XMLUtil::ParseAttribute(node, "IconID", "");
  Sort = XMLUtil::ParseAttribute<int>(node, "Sort", 0);
  TitleKey = KVL::Format("{0}_Title_{1}", CollectionInfoManager::DATA_XML_ID, ID);
  DescKey = KVL::Format("{0}_Description_{1}", CollectionInfoManager::DATA_XML_ID, ID);
  // LoadAppend only adds, so the lists are emptied first; a second Load would otherwise keep the
  // cards and bonuses of the previous one.
  CollectDataList.clear();
  Complete_CollectionBuffList.reset();
  Complete_SkillFunctionList.reset();
  Complete_SkillList.reset();
  Complete_RewardList.reset();
  LoadAppend(node);
}

namespace {

// type_identity_t keeps the entry out of deduction: T comes from the list alone, and && is a plain
// rvalue reference, so callers must move. As the list is created just before its first entry, a
// list that exists is not empty.
template <class T>
void Append(std::optional<std::vector<T>>& list, std::type_identity_t<T>&& entry) {
  if (!list) list.emplace();
  list->push_back(std::move(entry));
}

}  // namespace

void CollectionInfo::LoadAppend(KVL::XmlSelector& node) {
  const auto collectType = XMLUtil::ParseAttribute(node, "Collect_Type", eCollectType::None);
  const int collectIdn = XMLUtil::ParseAttribute<int>(node, "Collect_IDN", 0);
  // Card and bonus are judged apart: a row with Collect_IDN 0 adds no card but may still add its
  // bonus below.
  if (collectType != eCollectType::None && collectIdn > 0)
    CollectDataList.emplace_back(collectType, collectIdn, &node);

  // The result type decides how "Complete_Type" is read: as a buff, a function or a reward type.
  // Skill rows do not use it.
  switch (XMLUtil::ParseAttribute(node, "Complete_ResultType", eCompleteResultType::None)) {
    case eCompleteResultType::CollectionBuff: {
      Complete_CollectionBuff buff;
      buff.CollectionBuff =
          XMLUtil::ParseAttribute(node, "Complete_Type", eCollectionBuffType::None);
      buff.Value = XMLUtil::ParseAttribute<float>(node, "Complete_Value", 0.0f);
      // Only zero is dropped; a negative value such as -3 is kept.
      if (buff.CollectionBuff != eCollectionBuffType::None && buff.Value != 0)
        Append(Complete_CollectionBuffList, std::move(buff));
      break;
    }
    case eCompleteResultType::SkillFunction: {
      Complete_SkillFunction function;
      function.Function = XMLUtil::ParseAttribute(node, "Complete_Type", eFUNCTION_TYPE::None);
      function.Value = XMLUtil::ParseAttribute<float>(node, "Complete_Value", 0.0f);
      if (function.Function != eFUNCTION_TYPE::None && function.Value != 0)
        Append(Complete_SkillFunctionList, std::move(function));
      break;
    }
    case eCompleteResultType::Skill: {
      Complete_Skill skill;
      skill.SkillIDN = XMLUtil::ParseAttribute<int>(node, "Complete_Value", 0);
      if (skill.SkillIDN >= 1) Append(Complete_SkillList, std::move(skill));
      break;
    }
    case eCompleteResultType::Reward: {
      const auto type = XMLUtil::ParseAttribute(node, "Complete_Type", eREWARD_TYPE::None);
      const int value = XMLUtil::ParseAttribute<int>(node, "Complete_Value", 0);
      const int count = XMLUtil::ParseAttribute<int>(node, "Complete_Count", 0);
      // The count decides, not the value: Gold with count 500 and no "Complete_Value" is kept with
      // value 0.
      if (type != eREWARD_TYPE::None && count > 0) {
        Complete_Reward reward;
        reward.RewardData = CS_RewardData::Make(type, value, count);
        Append(Complete_RewardList, std::move(reward));
      }
      break;
    }
    default:
      break;
  }
}

// Compares type and number only; level and enchant play no part.
bool CollectionInfo::HasCollect(eCollectType type, int idn) const {
  for (const CollectData& data : CollectDataList) {
    if (data.CollectType == type && data.IDN == idn) return true;
  }
  return false;
}

eGameBuffType CollectionInfo::Convert(eCollectionBuffType collection_buff) {
  switch (collection_buff) {
    case eCollectionBuffType::CB_ExpUp:
      return eGameBuffType::DungeonExpUp;
    case eCollectionBuffType::CB_GoldUp:
      return eGameBuffType::DungeonGoldUp;
    case eCollectionBuffType::CB_EquipDrop:
      return eGameBuffType::DungeonEquipDrop;
    case eCollectionBuffType::CB_CPDrop:
      return eGameBuffType::DungeonCPDrop;
    // Also takes numbers outside the enum, such as 5. A new buff type needs its own case, or it
    // silently converts to None.
    default:
      return eGameBuffType::None;
  }
}
