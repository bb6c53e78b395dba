/*
 * Matches a card's skills to the equipment they come from and shows them, per socket and for the
 * equipment set. Two free functions search the card's skill lists and return plain pointers into
 * them, so those skills must outlive the results. Both widget classes take a raised widget from
 * PrefabManager in Init, refill their rows in Setup, refresh the filled ones in UpdateState and
 * give the widget back in UnInit.
 */
#include "screens/battle_hud/UIBattleCardInfoEquip.h"

#include "battle/engine/Card.h"
#include "battle/engine/SkillBase.h"
#include "data/EquipmentSetInfoManager.h"
#include "ui/PrefabManager.h"

std::vector<CardInfoEquipSkill> CardInfoEquipSkills(const Card& card,
                                                    const CS_EquipmentExpandData& item) {
  std::vector<CardInfoEquipSkill> found;
  if (!item.equip_skill_list) return found;
  const int upgrade = item.upgrade_data ? item.upgrade_data->upgrade_value : 0;
  for (const CS_EquipmentSkillData& slot : *item.equip_skill_list) {
    for (const auto& skill : card.mPassiveSkillList) {
      if (!skill || skill->m_SkillFromType != eSkillFromType::Equipment) continue;
      // All three ids must agree, since the card's list mixes the skills of different items and
      // slots. The first match ends the search, so a slot yields at most one entry.
      if (skill->mEquipmentIdn != item.equipment_idn || skill->mExpandIdn != item.expand_idn ||
          skill->mSlotIndex != slot.slot_idx) {
        continue;
      }
      CardInfoEquipSkill entry;
      entry.skill = skill.get();
      entry.slot = slot.slot_idx;
      // For an item upgraded to 5 and a link that needs 7 this gives current 5 and needed 7;
      // without a link, needed is 0.
      entry.link.current = upgrade;
      entry.link.needed = skill->mAdditionLink ? skill->mAdditionLink->NeedEnchant : 0;
      found.push_back(entry);
      break;
    }
  }
  return found;
}

std::vector<const SkillBase*> CardInfoSetSkills(const Card& card) {
  constexpr std::size_t kRows = 3;
  std::vector<const SkillBase*> rows;
  for (const auto& skill : card.mPassiveSkillList) {
    if (rows.size() < kRows && skill && skill->m_SkillFromType == eSkillFromType::EquipmentSet)
      rows.push_back(skill.get());
  }
  // Active skills only fill what the passive ones left: two passive and two active give both
  // passive ones and the first active one.
  for (const auto& skill : card.mActiveSkillList) {
    if (rows.size() < kRows && skill && skill->m_SkillFromType == eSkillFromType::EquipmentSet)
      rows.push_back(skill.get());
  }
  return rows;
}

namespace {

template <class T>
T* MakeRaised(const char* templateName, engine::GameObject* parent) {
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr || parent == nullptr) return nullptr;
  T* widget = prefabs->GetUI<T>(templateName, parent);
  if (widget == nullptr) return nullptr;
  widget->AddWidgetsDepth(10, -1);
  widget->ClickEnable(true, nullptr);
  widget->TooltipEnable = true;
  return widget;
}

template <class T>
void GiveBack(engine::Ref<T>& widget) {
  T* made = widget.get();
  // Cleared before the release, so the owner keeps no pointer to a widget that went back, even if
  // the manager is already gone.
  widget = nullptr;
  if (made != nullptr && PrefabManager::Instance() != nullptr)
    PrefabManager::Instance()->ReleaseUI(made);
}

void Hide(const engine::Ref<UIBattleCardInfoSkillContent>& row) {
  if (row) row->Clear();
}

}  // namespace

// ---- equipment socket

void UIBattleCardInfoEquip::Init(eEQUIP_SOCKET_TYPE socket) {
  mSocketType = socket;
  // A second Init keeps the widget it already has.
  if (!mEquip) mEquip = MakeRaised<UI_Equip>("UI_Equip", m_EquipParent.get());
  if (mEquip) {
    mEquip->ShowTooltipTextOnly(true);
    mEquip->SetShow(false);
  }
  if (m_SocketEmptyIcon) {
    const int index = socket == eEQUIP_SOCKET_TYPE::Weapon  ? 0
                      : socket == eEQUIP_SOCKET_TYPE::Armor ? 1
                                                            : 2;
    m_SocketEmptyIcon->set_activeIndex(index);
  }
  Hide(m_Skill_1);
  Hide(m_Skill_2);
}

void UIBattleCardInfoEquip::UnInit() {
  Hide(m_Skill_1);
  Hide(m_Skill_2);
  GiveBack(mEquip);
}

void UIBattleCardInfoEquip::Setup(const Card* card) {
  // Hidden first because the new item may fill fewer rows than the last one did.
  Hide(m_Skill_1);
  Hide(m_Skill_2);
  const CS_EquipmentExpandData* item =
      card != nullptr ? card->m_CardData.GetEquipmentExpandData(mSocketType) : nullptr;
  if (item == nullptr) {
    if (mEquip) mEquip->SetShow(false);
  } else {
    if (mEquip) {
      mEquip->Setup(*item);
      mEquip->SetShow(true);
    }
    for (const CardInfoEquipSkill& entry : CardInfoEquipSkills(*card, *item)) {
      const engine::Ref<UIBattleCardInfoSkillContent>& row =
          entry.slot <= 1 ? m_Skill_1 : m_Skill_2;
      if (row)
        row->Setup(m_CardInfoSKill.get(), card, entry.skill, entry.skill->mIndex, entry.link);
    }
  }
  if (m_Table) m_Table->Reposition();
}

void UIBattleCardInfoEquip::UpdateState() {
  // Pointers, since an initializer list of the refs themselves would copy them.
  for (const auto* row : {&m_Skill_1, &m_Skill_2}) {
    if (*row && row->get()->Skill() != nullptr) row->get()->UpdateState();
  }
}

// ---- equipment set

void UIBattleCardInfoEquipSet::Init() {
  if (!mEquipSetUI) mEquipSetUI = MakeRaised<UI_EquipSet>("UI_EquipSet", m_SetParent.get());
  for (const auto& row : m_Skills) Hide(row);
}

void UIBattleCardInfoEquipSet::UnInit() {
  for (const auto& row : m_Skills) Hide(row);
  GiveBack(mEquipSetUI);
}

// The id only picks what the set widget shows; the skill rows come from the card by their source
// type, so the id must be that of the card's own set. A null card leaves the rows hidden.
void UIBattleCardInfoEquipSet::Setup(const Card* card, std::int32_t setIdn) {
  gameObject().SetActive(true);
  if (mEquipSetUI) {
    const EquipmentSetInfo* row = EquipmentSetInfoManager::Instance().GetInfoByIntKey(setIdn);
    mEquipSetUI->Setup(row);
  }
  for (const auto& row : m_Skills) Hide(row);
  if (card == nullptr) return;
  const std::vector<const SkillBase*> skills = CardInfoSetSkills(*card);
  // Bounded by both sizes, as fewer rows than skills may be assigned.
  for (std::size_t i = 0; i < skills.size() && i < m_Skills.size(); ++i) {
    if (m_Skills[i]) m_Skills[i]->Setup(m_CardInfoSKill.get(), card, skills[i], skills[i]->mIndex);
  }
}

void UIBattleCardInfoEquipSet::UpdateState() {
  for (const auto& row : m_Skills) {
    if (row && row->Skill() != nullptr) row->UpdateState();
  }
}
