/*
 * Lets one of a card's active skills, or the normal attack, be marked as the automatic choice in
 * the card's attribute flags. Setup copies the card, and Refresh builds the candidate list and
 * fills the rows. A tap on a row goes through SetAutoFirstSkill to Choose, which works out the new
 * flags, and WriteAttribute then copies them to the player's record and to the popup's card. A
 * skill is marked by its place in the candidate list, not by its id, so the order of that list is
 * part of the data's meaning.
 */
#include "screens/cards/UIPopupCardDetailAutoSkill.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/GameCalculator.h"
#include "data/SkillInfoManager.h"
#include "player/PlayerCardData.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

using Flag = eCARD_ATTRIBUTE_FLAG;

// Entry i marks the candidate at place i, so only the first three places can carry a mark.
constexpr Flag kAutoFlags[3] = {Flag::AutoActiveSkill_1, Flag::AutoActiveSkill_2,
                                Flag::AutoActiveSkill_3};

// Removes the three place flags and leaves all other attributes, NormalAttack among them, as they
// are.
Flag ClearAuto(Flag attribute) {
  for (Flag flag : kAutoFlags) attribute = attribute & ~flag;
  return attribute;
}

bool IsNormalAttack(const SkillInfo* skill) {
  return skill != nullptr && skill->IDN == SkillInfoManager::NORMAL_ATTACK_IDN;
}

}  // namespace

void UIPopupCardDetailAutoSkillContent::Init(UIPopupCardDetailAutoSkill& panel) {
  // Set before the early return, so a row that still has its icon is tied to the current panel
  // too.
  mPanel = &panel;
  PrefabManager* prefabs = PrefabManager::Instance();
  if (mUISkill || prefabs == nullptr) return;
  mUISkill = prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName,
                                      m_SkillParent ? m_SkillParent.get() : &gameObject());
  if (!mUISkill) return;
  mUISkill->AddWidgetsDepth(20, -1);
  mUISkill->TooltipEnable = true;
}

void UIPopupCardDetailAutoSkillContent::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mUISkill.get());
  mUISkill = nullptr;
  mSkillInfo = nullptr;
  // With the panel gone, a late tap on the row plays its sound and changes nothing.
  mPanel = nullptr;
}

void UIPopupCardDetailAutoSkillContent::Setup(const SkillInfo* skill, bool chosen) {
  mSkillInfo = skill;
  if (mUISkill) mUISkill->Setup(skill, 1, skill ? skill->SkillType : eSKILL_TYPE::Active);
  if (m_Name) m_Name->set_text(skill ? GlobalData::GetLocalizeText(skill->NameKey) : std::string());
  if (m_SelectedFrame) m_SelectedFrame->set_alpha(chosen ? 1.0f : 0.0f);
  if (m_ActiveButton) m_ActiveButton->set_activeIndex(chosen ? 1 : 0);
  if (m_ActiveLabel) {
    UIColor::SetLabelTextColor(
        *m_ActiveLabel, UIColor::GetPresetColor(chosen ? UIColor::eCOLOR_PRE_SET::White
                                                       : UIColor::eCOLOR_PRE_SET::BeigeStrong));
  }
}

void UIPopupCardDetailAutoSkillContent::OnClickedFirstSkill() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPanel && mSkillInfo) mPanel->SetAutoFirstSkill(mSkillInfo->IDN);
}

void UIPopupCardDetailAutoSkill::Init(POPUP_CardDetail& popup) {
  mPopup = &popup;
  if (m_Panel) m_Panel->set_alpha(0.0f);
  // The flag keeps a second Init from binding the rows twice; UnInit clears it so that they can be
  // bound again.
  if (m_ScrollView && !mRowsBound) {
    m_ScrollView->InitBoundRows<UIPopupCardDetailAutoSkillContent>(
        *this, &UIPopupCardDetailAutoSkill::SetupRow);
    mRowsBound = true;
  }
}

void UIPopupCardDetailAutoSkill::UnInit() {
  if (m_ScrollView && mRowsBound) m_ScrollView->ItemDestroy();
  // Refresh and SetAutoFirstSkill test this flag, so neither refreshes a list whose rows have been
  // destroyed.
  mRowsBound = false;
  mCardData.reset();
  mCardInfo = nullptr;
  mActiveSkillList.clear();
  mPopup = nullptr;
}

void UIPopupCardDetailAutoSkill::Setup(const CS_CardData& card, const CardInfo* info) {
  if (m_Panel) m_Panel->set_alpha(1.0f);
  // The panel works on its own copy; changes reach the player's record only through
  // WriteAttribute.
  mCardData = card;
  mCardInfo = info;
  if (info != nullptr) Refresh();
}

// Lists the card's own active skills first, then those granted by its equipment sets, then the
// normal attack. With two own skills and one from a set, the places are 0, 1 and 2, and the normal
// attack is at 3.
std::vector<const SkillInfo*> UIPopupCardDetailAutoSkill::MakeCandidates(const CS_CardData& card,
                                                                         const CardInfo& info) {
  const SkillInfoManager& skills = SkillInfoManager::Instance();
  std::vector<const SkillInfo*> list;
  for (const std::string& id : info.ActiveSkillIDList) {
    // An id without a row is left out, and the skills after it move up one place.
    if (const SkillInfo* skill = skills.GetInfoByStrKey(id)) list.push_back(skill);
  }
  if (card.equipment_list && !card.equipment_list->empty()) {
    if (auto sets = EquipmentSetInfoManager::Instance().FindSetAll(card.equipment_list)) {
      for (const EquipmentSetInfo* set : *sets) {
        auto applies = set->GetSetApplyList(card.equipment_list);
        if (!applies) continue;
        for (const EquipmentSetApplyInfo* apply : *applies) {
          if (apply->ApplyType != eEQUIP_SET_APPLY_TYPE::Skill) continue;
          const SkillInfo* skill = skills.GetInfoByIntKey(static_cast<int>(apply->ApplyValue));
          // A set may grant skills of other types; only active ones can be chosen here.
          if (skill != nullptr && skill->SkillType == eSKILL_TYPE::Active) list.push_back(skill);
        }
      }
    }
  }
  // Put last so that it does not shift the places of the others; it is marked by its own flag and
  // not by its place.
  if (const SkillInfo* normal = skills.GetInfoByStrKey(SkillInfoManager::NORMAL_ATTACK_ID))
    list.push_back(normal);
  return list;
}

// Returns the flags after a tap on a skill, changing nothing itself. With place 1 marked, a tap on
// place 0 moves the mark to AutoActiveSkill_1, and a tap on place 1 removes it.
eCARD_ATTRIBUTE_FLAG UIPopupCardDetailAutoSkill::Choose(
    eCARD_ATTRIBUTE_FLAG attribute, const std::vector<const SkillInfo*>& candidates,
    int32_t skill_idn) {
  const auto at = std::find_if(
      candidates.begin(), candidates.end(),
      [skill_idn](const SkillInfo* skill) { return skill != nullptr && skill->IDN == skill_idn; });
  const int index = at == candidates.end() ? -1 : static_cast<int>(at - candidates.begin());
  // Read before the place flags are cleared, since afterwards the old choice could no longer be
  // told.
  const int previous = GameCalculator::Instance().GetAutoSkillActiveIndex(attribute);
  attribute = ClearAuto(attribute);
  // The normal attack switches on and off by its own flag; the place flags are already gone, so no
  // skill stays marked beside it.
  if (skill_idn == SkillInfoManager::NORMAL_ATTACK_IDN) {
    return HasAnyFlag(attribute, Flag::NormalAttack) ? attribute & ~Flag::NormalAttack
                                                     : attribute | Flag::NormalAttack;
  }
  // A skill that was already marked, or is not in the list, ends with no place flag set.
  if (index < 0 || index == previous) return attribute;
  attribute = attribute & ~Flag::NormalAttack;
  if (index < 3) attribute = attribute | kAutoFlags[index];
  return attribute;
}

void UIPopupCardDetailAutoSkill::Refresh() {
  if (!mCardData || mCardInfo == nullptr) return;
  // The model's record may have changed behind the panel.
  if (const CS_CardData* owned = PlayerCardData::Instance().GetCard(mCardData->card_idn))
    mCardData->attribute = owned->attribute;
  mActiveSkillList = MakeCandidates(*mCardData, *mCardInfo);
  const bool has_normal =
      std::any_of(mActiveSkillList.begin(), mActiveSkillList.end(), IsNormalAttack);
  // A place beyond the list, such as 2 with only two candidates, names no row; the place flags are
  // then cleared and written back before the rows are drawn.
  const int chosen = GameCalculator::Instance().GetAutoSkillActiveIndex(mCardData->attribute);
  if ((!has_normal && mCardData->HasAttribute(Flag::NormalAttack)) ||
      chosen >= static_cast<int>(mActiveSkillList.size())) {
    mCardData->attribute = ClearAuto(mCardData->attribute);
    WriteAttribute();
  }
  if (m_ScrollView && mRowsBound) m_ScrollView->Refresh(static_cast<int>(mActiveSkillList.size()));
}

void UIPopupCardDetailAutoSkill::SetupRow(UIPopupCardDetailAutoSkillContent& row, int index) {
  if (!mCardData || index < 0 || index >= static_cast<int>(mActiveSkillList.size())) return;
  const SkillInfo* skill = mActiveSkillList[static_cast<size_t>(index)];
  // The normal attack is judged by its own flag and every other skill by its place, matching the
  // way Choose sets them.
  const bool chosen =
      IsNormalAttack(skill)
          ? mCardData->HasAttribute(Flag::NormalAttack)
          : index == GameCalculator::Instance().GetAutoSkillActiveIndex(mCardData->attribute);
  row.Setup(skill, chosen);
}

void UIPopupCardDetailAutoSkill::SetAutoFirstSkill(int32_t skill_idn) {
  if (!mCardData) return;
  mCardData->attribute = Choose(mCardData->attribute, mActiveSkillList, skill_idn);
  WriteAttribute();
  // The whole list is refreshed, because the row that was marked before has to lose its frame as
  // well.
  if (m_ScrollView && mRowsBound) m_ScrollView->Refresh(static_cast<int>(mActiveSkillList.size()));
}

// Copies the panel's flags to the player's record and to the card the popup shows. Refresh reads
// the record back, so a change kept only in the panel's copy would be overwritten there.
void UIPopupCardDetailAutoSkill::WriteAttribute() {
  if (!mCardData) return;
  PlayerCardData::Instance().UpdateCardAttribute(mCardData->card_idn, mCardData->attribute);
  if (mPopup != nullptr) {
    if (CS_CardData* shown = mPopup->MutableCurrentCardData())
      shown->attribute = mCardData->attribute;
  }
}

void UIPopupCardDetailAutoSkill::OnClickedOk() {
  SoundPort::Get().PlayOneShot("UI_Button_D");
  // Written before the popup updates its button and returns to the card view, so both have the
  // current flags to read.
  WriteAttribute();
  if (mPopup == nullptr) return;
  mPopup->UpdateAutoSkillButton();
  mPopup->UpdateLeftShowType(POPUP_CardDetail::eLEFT_SHOW_TYPE::Card);
}
