#include "data/InfoStatic.h"

#include "data/TableText.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"

namespace {

// A name the string table lacks (a number the server sent that no table knows) reads as the
// "none" text, as the player sees any unknown thing, never as its key.
std::string NameText(std::string key, bool key_only) {
  if (key_only || KVL::ClientStringData::Instance().Contains(key))
    return TableText(std::move(key), key_only);
  return TableText("COMMON_None", false);
}

std::string InfoText(std::string key, bool name, bool key_only) {
  return name ? NameText(std::move(key), key_only) : TableText(std::move(key), key_only);
}

}  // namespace

std::string InfoStatic::GetGachaInfo(int gacha_idn, eGachaInfoCategory category, bool key_only) {
  return InfoText(KVL::Format("TBL_Gacha_{0}_{1}", KVL::EnumText::ToString(category), gacha_idn),
                  category == eGachaInfoCategory::Name, key_only);
}

std::string InfoStatic::GetGiftBoxInfo(int box_idn, eGiftBoxCategory category, bool key_only) {
  return InfoText(KVL::Format("TBL_GiftBox_{0}_{1}", KVL::EnumText::ToString(category), box_idn),
                  category == eGiftBoxCategory::Name, key_only);
}

eGameBuffType InfoStatic::GetGuildSkillGameBuffType(eGuildSkillGroupType group_type) {
  const int number = static_cast<int>(group_type);
  return number >= 1 && number <= 4 ? static_cast<eGameBuffType>(number) : eGameBuffType::None;
}
