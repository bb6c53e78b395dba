#pragma once
// UIBattleCardInfoBuff: the card info window's buff list, rebuilt from the card widget's icons
// whenever they change, each row with what the buff does and how long it has left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "screens/battle_hud/CardInfoRowPool.h"
#include "ui/UIIcon.h"

class UIBattle_Buff;
class UIBattle_Card;

// The description of a buff row: a text key and, when it has one, the value for "{0}".
struct CardInfoBuffText {
  std::string key;
  std::string value;
  bool hasValue = false;
  bool operator==(const CardInfoBuffText&) const = default;
};
struct CardInfoBuffValueKind {
  bool percent = false;
  bool whole = false;  // count buffs show a whole number
};
CardInfoBuffValueKind CardInfoBuffKind(eFUNCTION_TYPE function);
// `negativeKeyExists`: the string table has "UI_BattleCardInfo_BFN_{type}"; `timerSkillName`:
// the localised name of the skill a timer buff fires (empty when unknown).
CardInfoBuffText CardInfoBuffDescription(eFUNCTION_TYPE function, float processValue,
                                         float cardActiveTime, bool negativeKeyExists,
                                         const std::string& timerSkillName);
int CardInfoBuffFrameIndex(eSKILL_BUFF_TYPE type, float duration);
CardInfoBuffText CardInfoBuffTimeText(float duration, float remain);

class UIBattleCardInfoBuffContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleCardInfoBuffContent, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UIIcon> m_BuffIcon;
  engine::Ref<UILabel> m_BuffText;
  engine::Ref<UILabel> m_BuffTimeText;
  ENGINE_OPTIONAL_REFS(m_Frame, m_BuffIcon, m_BuffText, m_BuffTimeText)

  void Setup(const UIBattle_Buff* buff, std::int64_t index);
  void Clear();
  void UpdateState();

  std::int64_t SortIdx() const { return mSortIdx; }
  const UIBattle_Buff* Buff() const { return mBattleBuff; }

 private:
  void WriteText();

  const UIBattle_Buff* mBattleBuff = nullptr;
  bool mIsValueUpdate = false;
  bool mIsValuPercent = false;
  bool mIsValueInt = false;
  float mCurrValue = 0;
  std::int64_t mSortIdx = 0;
};

class UIBattleCardInfoBuff : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleCardInfoBuff, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Title;
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UIBattleCardInfoBuffContent> m_BuffTemplate;
  ENGINE_OPTIONAL_REFS(m_Title, m_Grid, m_BuffTemplate)

  void Init(int capacity);
  void UnInit();
  void Setup(UIBattle_Card* card);
  // True when the rows were rebuilt.
  bool UpdateState(bool force);

  const std::vector<UIBattleCardInfoBuffContent*>& Buffs() const { return mBuffs; }

 private:
  CardInfoRowPool<UIBattleCardInfoBuffContent> mBuffPool;
  std::vector<UIBattleCardInfoBuffContent*> mBuffs;
  UIBattle_Card* mBattleCard = nullptr;
};
