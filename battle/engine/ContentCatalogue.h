#pragma once
// ContentCatalogue: a BattleContent over rows held in memory. A row added twice replaces the first.
// A card's equipment is read by the reader it is given (the design tables'), else it gives nothing.
#include <functional>
#include <map>

#include "battle/engine/BattleContent.h"

class ContentCatalogue final : public BattleContent {
 public:
  void Add(SkillDesign skill) { skills_[skill.idn] = std::move(skill); }
  void Add(CardDesign card) { cards_[card.idn] = std::move(card); }
  void Add(UseItemDesign item) { items_[item.idn] = std::move(item); }

  const SkillDesign* FindSkill(std::int32_t idn) const override { return Find(skills_, idn); }
  const CardDesign* FindCard(std::int32_t idn) const override { return Find(cards_, idn); }
  const UseItemDesign* FindUseItem(std::int32_t idn) const override { return Find(items_, idn); }
  using EquipmentReader = std::function<EquipmentLoadout(const CS_CardBaseData&)>;
  void SetEquipmentReader(EquipmentReader reader) { equipment_ = std::move(reader); }
  EquipmentLoadout FindEquipment(const CS_CardBaseData& card) const override {
    return equipment_ ? equipment_(card) : EquipmentLoadout{};
  }

 private:
  template <class T>
  static const T* Find(const std::map<std::int32_t, T>& rows, std::int32_t idn) {
    auto it = rows.find(idn);
    return it == rows.end() ? nullptr : &it->second;
  }

  std::map<std::int32_t, SkillDesign> skills_;
  std::map<std::int32_t, CardDesign> cards_;
  std::map<std::int32_t, UseItemDesign> items_;
  EquipmentReader equipment_;
};
