#include "data/InfoStatic.h"

#include "data/TableText.h"
#include "kvl/data/Format.h"

std::string InfoStatic::GetGachaInfo(int gacha_idn, eGachaInfoCategory category, bool key_only) {
  return TableText(KVL::Format("TBL_Gacha_{0}_{1}", KVL::EnumText::ToString(category), gacha_idn),
                   key_only);
}

std::string InfoStatic::GetGiftBoxInfo(int box_idn, eGiftBoxCategory category, bool key_only) {
  return TableText(KVL::Format("TBL_GiftBox_{0}_{1}", KVL::EnumText::ToString(category), box_idn),
                   key_only);
}

eGameBuffType InfoStatic::GetGuildSkillGameBuffType(eGuildSkillGroupType group_type) {
  const int number = static_cast<int>(group_type);
  return number >= 1 && number <= 4 ? static_cast<eGameBuffType>(number) : eGameBuffType::None;
}
