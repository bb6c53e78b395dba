#pragma once
// UICardEnchantInfo: the enchant page's information panel: the card's abilities now and after the
// slotted pieces, the enchant grades, the EXP progress of both and the gold cost (red while the
// player holds less gold).
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"

class UICardEnchantInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UICardEnchantInfo, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_HP, m_NextHP, m_AddHP, m_Attack, m_NextAttack, m_AddAttack, m_Defense,
      m_NextDefense, m_AddDefense;
  engine::Ref<UILabel> m_Level, m_NextLevel, m_CardEXP, m_CardNextEXP, m_Gold;
  engine::Ref<UIWidget> m_CardEXPBar, m_CardNextEXPBar;
  ENGINE_REFS(m_HP, m_NextHP, m_AddHP, m_Attack, m_NextAttack, m_AddAttack, m_Defense,
              m_NextDefense, m_AddDefense, m_Level, m_NextLevel, m_CardEXP, m_CardNextEXP, m_Gold,
              m_CardEXPBar, m_CardNextEXPBar)

  void Init();
  void SetUp(const CS_CardData* prevCard, const CS_CardData* nextCard, int cost);
  void CostUpdate(int cost);
  void CostUpdate() { CostUpdate(mCost); }
  // The EXP progress of a record within its enchant grade, from 0 to 1.
  static float GetAmountEXP(const CS_CardData& card);
  // The bars' fill (their widths' share of the full width).
  float CurrentBar() const { return mCurrentBar; }
  float NextBar() const { return mNextBar; }

 private:
  void ShowExp(const CS_CardData& card, UILabel& label, UIWidget& bar, float& shown);
  int mCost = 0;
  int mBarWidth = 0;
  float mCurrentBar = 0;
  float mNextBar = 0;
};
