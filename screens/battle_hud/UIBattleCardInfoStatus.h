#pragma once
// UIBattleCardInfoStatus: one row of the card info's stat detail: the stat's name, the card's
// current value and, beside it, what buffs and equipment add ("(+120)" in the add colour, "(-40)"
// in red, nothing at 0). Basic rows show maximum HP, attack, defence and the gauge speed; function
// rows one status function, clamped by its display bounds unless the card configuration keeps the
// legacy display.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/Enums.h"
#include "player/PlayerCardData.h"

class Card;

class UIBattleCardInfoStatus : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleCardInfoStatus, engine::Behaviour)

 public:
  enum class eDetailStatusType {
    None = 0,
    MaxHP = 1,
    Attack = 2,
    Defense = 3,
    ActiveTime = 4,
    Function = 5
  };

  engine::Ref<UILabel> m_StatName;
  engine::Ref<UILabel> m_StatValue;
  engine::Ref<UILabel> m_AddedValue;
  ENGINE_OPTIONAL_REFS(m_StatName, m_StatValue, m_AddedValue)
  engine::Color m_AddValueColor = engine::Color::green;
  engine::Color m_AddTimeColor = engine::Color::white;

  void Setup(eDetailStatusType type);
  void SetupFunction(eFUNCTION_TYPE function, const PlayerCardData::StatusFuncMinMaxData* minMax,
                     bool percent);
  void UpdateValue(const Card& card, bool minMaxLegacy);

  eDetailStatusType StatusType() const { return mStatusType; }

  // The bonus over the record's stat: (base + add) grown by the ratio (truncated), never below
  // the floor, less the base.
  static std::int64_t StatBonus(std::int32_t base, double add, double ratio,
                                std::optional<std::int64_t> floor);

 private:
  void ShowAdded(double value, bool whole);

  eDetailStatusType mStatusType = eDetailStatusType::None;
  eFUNCTION_TYPE mFunction = eFUNCTION_TYPE::None;
  const PlayerCardData::StatusFuncMinMaxData* mFunctionMinMaxData = nullptr;
  bool mIsValuePercent = false;
};
