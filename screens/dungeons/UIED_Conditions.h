#pragma once
// The event dungeon's condition panels: who may enter (card race, type, grade, enchant, level,
// card count, account level), when it is open, and what wins the battle. Each shows one line per
// condition and hides when it has none; the enter and win panels also check a deck against them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_EventDungeonData.h"
#include "net/messages/CS_EventDungeonEnterConditionData.h"
#include "net/messages/CS_EventDungeonTimeData.h"
#include "net/messages/CS_EventDungeonWinConditionData.h"
#include "screens/dungeons/UIED_DetailBase.h"

class UIED_EnterCondition : public UIED_DetailBase {
  ENGINE_COMPONENT(UIED_EnterCondition, UIED_DetailBase)

 public:
  engine::Ref<UILabel> m_EnterDescText;
  ENGINE_REFS(m_EnterDescText)

  // The condition's values: names for races and card types, numbers for grades (joined by ","),
  // the bound or "min ~ max" for the ranges.
  static std::string ValueText(const CS_EventDungeonEnterConditionData& condition);
  // One line per condition with a value text.
  static std::string Text(const std::vector<CS_EventDungeonEnterConditionData>& conditions);

  // The record's own conditions (a linked record without its own shows its main dungeon's).
  void UpdateInfo(const CS_EventDungeonData* data) override;
  // The deck against the shown conditions: an empty deck, or the first condition it fails, is
  // refused with its toast.
  bool IsAvailable(const std::vector<int32_t>& deck) override;
  // The first condition the deck fails; none when it meets them all (an empty deck fails none).
  static const CS_EventDungeonEnterConditionData* FailedCondition(
      const std::vector<CS_EventDungeonEnterConditionData>& conditions,
      const std::vector<int32_t>& deck);
  const std::vector<CS_EventDungeonEnterConditionData>& Conditions() const {
    return mCachedConditionList;
  }
  // Of the candidate cards, those that meet every card condition shown (race, type, grade,
  // enchant, level), in their order; a card the table does not know meets none.
  std::vector<const CS_CardData*> CheckEnterConditionCards(
      const std::vector<const CS_CardData*>& cards) const;
  // Whether one card meets one condition (conditions on the deck or the account hold for any).
  static bool CardMeets(const CS_CardData& card,
                        const CS_EventDungeonEnterConditionData& condition);

 private:
  std::vector<CS_EventDungeonEnterConditionData> mCachedConditionList;
};

class UIED_EntranceTime : public UIED_DetailBase {
  ENGINE_COMPONENT(UIED_EntranceTime, UIED_DetailBase)

 public:
  engine::Ref<UILabel> m_Description;
  ENGINE_REFS(m_Description)

  // The opening time: the dated window to the minute, the daily hours, or the week days with
  // their hours; empty for none.
  static std::string Text(const CS_EventDungeonTimeData& time);
  void UpdateInfo(const CS_EventDungeonData* data) override;
};

class UIED_WinCondition : public UIED_DetailBase {
  ENGINE_COMPONENT(UIED_WinCondition, UIED_DetailBase)

 public:
  engine::Ref<UILabel> m_WinDescText;
  ENGINE_REFS(m_WinDescText)

  static std::string Text(const std::vector<CS_EventDungeonWinConditionData>& conditions);
  void UpdateInfo(const CS_EventDungeonData* data) override;
  // A deck with fewer cards than an alive-card condition asks for is refused with its toast.
  bool IsAvailable(const std::vector<int32_t>& deck) override;

 private:
  std::vector<CS_EventDungeonWinConditionData> mCachedConditionList;
};
