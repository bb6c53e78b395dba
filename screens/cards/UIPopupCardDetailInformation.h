#pragma once
// UIPopupCardDetailInformation: the card detail popup's main tab: level and EXP bar, enchant and
// card-piece bar, power and the four stats with their equipment bonus, and the buttons for
// level-up by gold, the EXP-item panel, enchant and enchant plus, equipping and the detail panel.
// The EXP-item panel previews a prospective EXP total on it (SimulationLevelByEXP).
//
// A bar whose span is empty (two level rows of equal EXP, an enchant step of no pieces) shows full
// instead of dividing by zero.
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"
#include "screens/cards/UIPopupCardDetailTab.h"
#include "ui/UIDisable.h"

// The card's stats at one moment, for the level-up count-up.
struct CardStatusInfo {
  int m_HP = 0;
  int m_ATK = 0;
  int m_DEF = 0;
  float m_ActiveTime = 0.0f;
  int m_Level = 0;
  float m_Exp = 0.0f;
  void Setup(const CS_CardData& card, int added_hp, int added_attack, int added_defense, float added_active_time);
};

class UIPopupCardDetailInformation : public UIPopupCardDetailBodyBase {
  ENGINE_COMPONENT(UIPopupCardDetailInformation, UIPopupCardDetailBodyBase)

 public:
  engine::Ref<UILabel> m_Level;
  engine::Ref<UILabel> m_LeftExp;
  engine::Ref<UISprite> m_ExpBar;
  engine::Ref<UISprite> m_ExpIncreaseBar;
  engine::Ref<UILabel> m_Enchant;
  engine::Ref<UILabel> m_CardPieceText;
  engine::Ref<UISprite> m_CardPieceBar;
  engine::Ref<UIWidget> m_EnchantOnlyRoot;
  engine::Ref<UIWidget> m_EnchantPlusRoot;
  engine::Ref<UILabel> m_Power;
  engine::Ref<UILabel> m_HP;
  engine::Ref<UILabel> m_HPAdded;
  engine::Ref<UILabel> m_ATK;
  engine::Ref<UILabel> m_ATKAdded;
  engine::Ref<UILabel> m_DEF;
  engine::Ref<UILabel> m_DEFAdded;
  engine::Ref<UILabel> m_ActiveTime;
  engine::Ref<UILabel> m_ActiveTimeAdded;
  engine::Ref<UIDisable> m_EquipEquipmentBtn;
  engine::Ref<engine::GameObject> m_LevelUpButton;
  ENGINE_REFS(m_Level, m_LeftExp, m_ExpBar, m_ExpIncreaseBar)
  ENGINE_OPTIONAL_REFS(m_Enchant, m_CardPieceText, m_CardPieceBar, m_EnchantOnlyRoot, m_EnchantPlusRoot, m_Power, m_HP,
                       m_HPAdded, m_ATK, m_ATKAdded, m_DEF, m_DEFAdded, m_ActiveTime, m_ActiveTimeAdded,
                       m_EquipEquipmentBtn, m_LevelUpButton)
  ENGINE_METHODS(OnClickedExpBar, OnCardEnchantExpClicked, OnClickedLevelUp, OnGameItemlevelUpClicked, OnClickedEnchant,
                 OnClickedEnchantPlus, OnClickedEquipEquipment, OnClickedShowCardDetail, OnClickedCardPieceCount,
                 OnCardDiscussionClicked)

  void Refresh() override;
  void UpdateExpBar();
  void UpdateEnchantBar();
  void SimulationLevelByEXP(int32_t exp);
  bool IsSimulating() const { return mSimulationEXP != 0; }

  void OnClickedExpBar();
  void OnCardEnchantExpClicked();
  void OnClickedLevelUp();
  void OnGameItemlevelUpClicked();
  void OnClickedEnchant();
  void OnClickedEnchantPlus();
  void OnClickedEquipEquipment();
  void OnClickedShowCardDetail();
  void OnClickedCardPieceCount();
  void OnCardDiscussionClicked();

  static constexpr float LEVELUP_TIME = 0.1f;  // seconds per level
  // After a level-up: the level, the EXP gauge (once per level) and the changed stats count up from
  // the before to the after values; nothing when the level did not rise.
  void PlayChangedStateAni();
  bool IsCountingUp() const { return mCountingUp; }

  const CardStatusInfo& Before() const { return mBeforCardData; }
  const CardStatusInfo& After() const { return mAfterCardData; }

 private:
  bool mbViewExpPercent = true;
  bool mIsViewEnchantPercent = true;
  int mAddedHP = 0;
  int mAddedATK = 0;
  int mAddedDEF = 0;
  float mAddedActiveTime = 0.0f;
  int32_t mSimulationEXP = 0;
  CardStatusInfo mBeforCardData;
  CardStatusInfo mAfterCardData;
  bool mCountingUp = false;
};
