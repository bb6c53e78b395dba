#pragma once
// UIBattleCardInfoEquip: one equipment socket of the card info window: the item (or the socket's
// empty icon) and the skills the item gives the card, by skill slot, with their enchant ties.
// UIBattleCardInfoEquipSet: one equipment set of the card: its badge and up to three set skills.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "net/messages/Enums.h"
#include "screens/battle_hud/UIBattleCardInfoSkill.h"
#include "ui/UI_Equip.h"
#include "ui/UI_EquipSet.h"

class Card;
struct CS_EquipmentExpandData;

// The card's skills that an equipment instance gives it, in slot order: the passive skills of
// equipment origin whose equipment, instance and slot match one of the item's skill slots.
struct CardInfoEquipSkill {
  const SkillBase* skill = nullptr;
  int slot = 0;
  CardInfoSkillAdditionLink link;
};
std::vector<CardInfoEquipSkill> CardInfoEquipSkills(const Card& card,
                                                    const CS_EquipmentExpandData& item);
// A set's rows: the card's passive, then active, skills of set origin, at most three.
std::vector<const SkillBase*> CardInfoSetSkills(const Card& card);

class UIBattleCardInfoEquip : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleCardInfoEquip, engine::Behaviour)

 public:
  engine::Ref<UIBattleCardInfoSkill> m_CardInfoSKill;  // the gauge colours' owner
  engine::Ref<UISpriteMulti> m_SocketEmptyIcon;
  engine::Ref<UITable> m_Table;
  engine::Ref<engine::GameObject> m_EquipParent;
  engine::Ref<UIBattleCardInfoSkillContent> m_Skill_1;
  engine::Ref<UIBattleCardInfoSkillContent> m_Skill_2;
  ENGINE_OPTIONAL_REFS(m_CardInfoSKill, m_SocketEmptyIcon, m_Table, m_EquipParent, m_Skill_1,
                       m_Skill_2, mEquip)

  void Init(eEQUIP_SOCKET_TYPE socket);
  void UnInit();
  void Setup(const Card* card);
  void UpdateState();

  UI_Equip* Equip() const { return mEquip.get(); }
  eEQUIP_SOCKET_TYPE SocketType() const { return mSocketType; }

 private:
  engine::Ref<UI_Equip> mEquip;
  eEQUIP_SOCKET_TYPE mSocketType = eEQUIP_SOCKET_TYPE::None;
};

class UIBattleCardInfoEquipSet : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleCardInfoEquipSet, engine::Behaviour)

 public:
  engine::Ref<UIBattleCardInfoSkill> m_CardInfoSKill;
  engine::Ref<engine::GameObject> m_SetParent;
  std::vector<engine::Ref<UIBattleCardInfoSkillContent>> m_Skills;  // three
  ENGINE_OPTIONAL_REFS(m_CardInfoSKill, m_SetParent, m_Skills, mEquipSetUI)

  void Init();
  void UnInit();
  void Setup(const Card* card, std::int32_t setIdn);
  void UpdateState();

  UI_EquipSet* EquipSetUI() const { return mEquipSetUI.get(); }

 private:
  engine::Ref<UI_EquipSet> mEquipSetUI;
};
