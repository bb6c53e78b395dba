#include "battle/engine/DeckBuilder.h"

#include "battle/engine/rules/BattleRules.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "kvl/data/Log.h"

std::unique_ptr<Card> DeckBuilder::MakeCard(const CS_CardBaseData& record,
                                            eBATTLE_CARD_TYPE type) const {
  CS_CardBaseData data = record;
  if (data.max_hp <= 0) {
    if (!g_CalcCardAbility || !g_CalcCardAbility(data) || data.max_hp <= 0) {
      KVL::Log::WriteWarning("Battle: card {0} has no stats and none can be computed",
                             data.card_idn);
      return nullptr;
    }
  }
  if (!(data.active_time > 0))
    data.active_time =
        card_config_.card_active_time_base > 0 ? card_config_.card_active_time_base : 10.0f;
  auto card = std::make_unique<Card>(data, type);
  const CardDesign* design = content_.FindCard(data.card_idn);
  card->mDesign = design;
  if (design == nullptr) {
    KVL::Log::WriteWarning(
        "Battle: card {0} is not in the card table; it fights with its normal attack only",
        data.card_idn);
    return card;
  }
  card->m_CardEffectID = design->effect_id;
  for (std::int32_t idn : design->active_skills) {
    if (const SkillDesign* skill = content_.FindSkill(idn)) {
      const int index = static_cast<int>(card->mActiveSkillList.size());
      card->mActiveSkillList.push_back(
          std::make_unique<ActiveSkillBase>(*skill, index, eSkillFromType::Own));
    } else {
      KVL::Log::WriteWarning(
          "Battle: card {0} names active skill {1}, which is not in the skill table", data.card_idn,
          idn);
    }
  }
  for (std::int32_t idn : design->passive_skills) {
    if (const SkillDesign* skill = content_.FindSkill(idn)) {
      const int index =
          SkillBase::kPassiveIndexBase + static_cast<int>(card->mPassiveSkillList.size());
      card->mPassiveSkillList.push_back(
          std::make_unique<SkillBase>(*skill, index, eSkillFromType::Own));
    } else {
      KVL::Log::WriteWarning(
          "Battle: card {0} names passive skill {1}, which is not in the skill table",
          data.card_idn, idn);
    }
  }
  AddEquipment(*card);
  return card;
}

SkillBase* DeckBuilder::AddSkill(Card& card, std::int32_t idn, eSkillFromType from) const {
  const SkillDesign* skill = content_.FindSkill(idn);
  if (skill == nullptr) {
    KVL::Log::WriteWarning("Battle: card {0} wears skill {1}, which is not in the skill table",
                           card.m_CardData.card_idn, idn);
    return nullptr;
  }
  if (skill->type == eSKILL_TYPE::Active) {
    const int index = static_cast<int>(card.mActiveSkillList.size());
    card.mActiveSkillList.push_back(std::make_unique<ActiveSkillBase>(*skill, index, from));
    return card.mActiveSkillList.back().get();
  }
  const int index = SkillBase::kPassiveIndexBase + static_cast<int>(card.mPassiveSkillList.size());
  card.mPassiveSkillList.push_back(std::make_unique<SkillBase>(*skill, index, from));
  return card.mPassiveSkillList.back().get();
}

void DeckBuilder::AddEquipment(Card& card) const {
  if (!card.m_CardData.equipment_list || card.m_CardData.equipment_list->empty()) return;
  const EquipmentLoadout loadout = content_.FindEquipment(card.m_CardData);
  for (const EquipmentLoadout::FunctionValue& entry : loadout.functions) {
    if (entry.function == eFUNCTION_TYPE::None) continue;
    const bool percent =
        SkillFunctionBase::GetValueType(entry.function) == eFUNCTION_VALUE_TYPE::Percent;
    card.AddStaticFunctionValue(entry.function,
                                percent ? static_cast<double>(entry.value) / 100.0 : entry.value);
  }
  for (const EquipmentLoadout::EquipmentSkill& entry : loadout.equipment_skills) {
    SkillBase* skill = AddSkill(card, entry.skill_idn, eSkillFromType::Equipment);
    if (skill == nullptr) continue;
    skill->mEquipmentIdn = entry.equipment_idn;
    skill->mExpandIdn = entry.expand_idn;
    skill->mSlotIndex = entry.slot;
    skill->mAdditionLink = entry.link;
  }
  card.mEquipmentSetList = loadout.skill_sets;
  for (const EquipmentLoadout::SetSkill& entry : loadout.set_skills) {
    if (AddSkill(card, entry.skill_idn, eSkillFromType::EquipmentSet) == nullptr) continue;
    if (!card.IsActivatedSetSkill(entry.set_idn))
      card.mActivatedSetSkillList.push_back(entry.set_idn);
  }
}

std::unique_ptr<Card> DeckBuilder::MakeMonster(const CS_MonsterCardData& data,
                                               eBATTLE_CARD_TYPE type) const {
  std::unique_ptr<Card> card = MakeCard(data, type);
  if (card) {
    card->mMinStat = data.min_stat;
    card->m_SecretValue = data.mob_secret_value;
  }
  return card;
}

std::unique_ptr<CardDeck> DeckBuilder::MakeDeck(std::uint8_t side, std::int32_t step) const {
  return std::make_unique<CardDeck>(side, step);
}

std::unique_ptr<CardDeck> DeckBuilder::MakeMonsterDeck(std::uint8_t side, std::int32_t step,
                                                       const std::vector<CS_MonsterCardData>& list,
                                                       eBATTLE_CARD_TYPE type, int boss_index,
                                                       eBATTLE_CARD_TYPE boss_type) const {
  auto deck = MakeDeck(side, step);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool boss = static_cast<int>(i) == boss_index;
    if (auto card = MakeMonster(list[i], boss ? boss_type : type)) deck->AddCard(std::move(card));
  }
  return deck;
}

void DeckBuilder::ApplyLeaderBuff(CardDeck& deck) const {
  if (deck.mCardList.empty() || deck.mCardList.front()->mDesign == nullptr) return;
  for (const CardDesign::LeaderBuff& buff : deck.mCardList.front()->mDesign->leader_buffs) {
    if (buff.function == eFUNCTION_TYPE::None) continue;
    const bool percent =
        SkillFunctionBase::GetValueType(buff.function) == eFUNCTION_VALUE_TYPE::Percent;
    const double value = percent ? static_cast<double>(buff.value) / 100.0 : buff.value;
    for (auto& card : deck.mCardList) card->AddStaticFunctionValue(buff.function, value);
  }
}

void DeckBuilder::ApplyDeckBuffs(CardDeck& deck, const std::vector<CS_DeckBuffFuctionData>& buffs,
                                 std::optional<eBATTLE_CARD_TYPE> only_type) const {
  for (const CS_DeckBuffFuctionData& buff : buffs) {
    const bool percent =
        SkillFunctionBase::GetValueType(buff.func_type) == eFUNCTION_VALUE_TYPE::Percent;
    const double value = percent ? static_cast<double>(buff.func_value) / 100.0 : buff.func_value;
    for (auto& card : deck.mCardList) {
      if (!only_type || card->m_BattleCardType == *only_type)
        card->AddStaticFunctionValue(buff.func_type, value);
    }
  }
}

void DeckBuilder::AddUseItems(CardDeck& deck, const std::vector<UseItem>& bag) const {
  for (std::size_t p = 0; p < bag.size(); ++p) {
    if (bag[p].item_idn <= 0) continue;
    const UseItemDesign* item = content_.FindUseItem(bag[p].item_idn);
    const SkillDesign* skill = item ? content_.FindSkill(item->skill_idn) : nullptr;
    if (skill == nullptr) {
      KVL::Log::WriteWarning("Battle: use item {0} or its skill is not in the tables",
                             bag[p].item_idn);
      continue;
    }
    const int index = SkillBase::kUseItemIndexBase + static_cast<int>(p);
    deck.mUseItemSkillList.push_back(
        std::make_unique<UseItemSkill>(*skill, index, bag[p].item_idn, bag[p].count));
  }
}

eBATTLE_CARD_TYPE DeckBuilder::SupporterCardType(eSUPPORTER_TYPE type) {
  switch (type) {
    case eSUPPORTER_TYPE::Friend:
      return eBATTLE_CARD_TYPE::SupportFriend;
    case eSUPPORTER_TYPE::GM:
      return eBATTLE_CARD_TYPE::SupportGM;
    case eSUPPORTER_TYPE::Mercenary:
      return eBATTLE_CARD_TYPE::SupportMercenary;
    case eSUPPORTER_TYPE::Guild:
    case eSUPPORTER_TYPE::GuildFriend:
      return eBATTLE_CARD_TYPE::SupportGuildFriend;
    default:
      return eBATTLE_CARD_TYPE::SupportFriend;
  }
}
