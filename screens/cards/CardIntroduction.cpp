/*
 * Gathers display data for one card from the card record, the localized texts and the info tables.
 * Of resolves each text on its own, so a missing table row leaves gaps in the result but does not
 * stop the rest. Skills returns pointers and never a null one.
 */
#include "screens/cards/CardIntroduction.h"

#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "data/SkillInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "ui/Tooltip_Card.h"

namespace CardIntroduction {

Texts Of(const CardInfo& card) {
  Texts texts;
  texts.setting = GlobalData::GetLocalizeText(card.DescriptionKey);
  const std::string type = KVL::EnumText::ToString(card.GetMainCardType());
  texts.type =
      GlobalData::GetLocalizeText("POPUP_CardDetail_CardType",
                                  GlobalData::GetLocalizeText("POPUP_CardDetail_CardType_" + type));
  const std::string race = KVL::EnumText::ToString(card.RaceType);
  texts.race = GlobalData::GetLocalizeText("POPUP_CardDetail_CardRace",
                                           GlobalData::GetLocalizeText("COMMON_CardRace_" + race));
  // Looks the card up again by IDN; if the table has no such row, both descriptions stay empty
  // strings while the other texts remain filled.
  if (const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card.IDN)) {
    texts.type_description = Tooltip_Card::GetDescription(row);
    texts.race_description = Tooltip_Card::GetRaceDescription(row);
  }
  return texts;
}

std::vector<const SkillInfo*> Skills(const CardInfo& card) {
  std::vector<const SkillInfo*> skills;
  const SkillInfoManager& table = SkillInfoManager::Instance();
  for (const auto* list : {&card.ActiveSkillIDList, &card.PassiveSkillIDList}) {
    for (const std::string& id : *list) {
      // A key without a row leaves no gap, so positions can shift against the key lists.
      if (const SkillInfo* skill = table.GetInfoByStrKey(id)) skills.push_back(skill);
    }
  }
  return skills;
}

}  // namespace CardIntroduction
