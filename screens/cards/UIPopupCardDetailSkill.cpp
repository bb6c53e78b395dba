/*
 * Fills the skill cells from the popup's current card and shows the details of one chosen skill.
 * Refresh collects the skills, sets up the cells and picks the skill to show; a tap on a cell goes
 * through its owner. Both paths end in SetShowSkill, which moves the arrow and redraws the texts.
 * The chain button opens a popup whose answer stores a focus skill and turns the detail popup to
 * another card, and the next Refresh consumes that focus.
 */
#include "screens/cards/UIPopupCardDetailSkill.h"

#include "base/GlobalData.h"
#include "data/SkillInfoManager.h"
#include "screens/cards/CardLinkTooltips.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_Skill.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip_Skill.h"

void UIPopupCardDetailSkillContent::Init(UIPopupCardDetailSkill& owner) {
  mUIPopupCardDetailSkill = &owner;
  PrefabManager* prefabs = PrefabManager::Instance();
  // A cell that already holds an icon keeps it, so a repeated Init doesn't take a second one from
  // the pool.
  if (!mSkill && prefabs != nullptr) {
    mSkill = prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName,
                                      m_SkillParent ? m_SkillParent.get() : &gameObject());
    if (mSkill) {
      mSkill->AddWidgetsDepth(20, 50);
      // The cell takes the taps.
      mSkill->ClickEnable(false, nullptr);
    }
  }
  SetArrow(false);
}

void UIPopupCardDetailSkillContent::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mSkill.get());
  mSkill = nullptr;
  mSkillInfo = nullptr;
  mUIPopupCardDetailSkill = nullptr;
}

void UIPopupCardDetailSkillContent::Setup(const SkillInfo* skill, int level) {
  mSkillInfo = skill;
  if (mSkill) mSkill->Setup(skill, level, eSKILL_TYPE::Passive);
}

// Hides by alpha alone: the object stays active and the other cells keep their places.
void UIPopupCardDetailSkillContent::SetShow(bool show) {
  if (m_Widget) m_Widget->set_alpha(show ? 1.0f : 0.0f);
}

void UIPopupCardDetailSkillContent::SetArrow(bool show) {
  if (m_Arrow) m_Arrow->set_alpha(show ? 1.0f : 0.0f);
}

void UIPopupCardDetailSkillContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mUIPopupCardDetailSkill) mUIPopupCardDetailSkill->OnSkillClicked(*this);
}

void UIPopupCardDetailSkill::Init(POPUP_CardDetail& popup) {
  // The base stores the popup pointer and hides the body, so this comes before the cells are
  // prepared.
  UIPopupCardDetailBodyBase::Init(popup);
  for (auto& cell : m_SkillCells) {
    if (cell) cell->Init(*this);
  }
}

void UIPopupCardDetailSkill::UnInit() {
  for (auto& cell : m_SkillCells) {
    if (cell) cell->UnInit();
  }
  // The cells have dropped their skills by now, so the selection and the list are cleared with
  // them.
  mCurrentSkill = nullptr;
  mSkillList.clear();
  CardLinkTooltips::Watch(m_SkillDescription.get(), true);
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mUISkill.get());
  mUISkill = nullptr;
  UIPopupCardDetailBodyBase::UnInit();
}

void UIPopupCardDetailSkill::Refresh() {
  mSkillList.clear();
  POPUP_CardDetail* popup = Popup();
  const CardInfo* info = popup ? popup->CurrentCardInfo() : nullptr;
  if (info != nullptr) {
    const SkillInfoManager& skills = SkillInfoManager::Instance();
    for (const auto* list : {&info->ActiveSkillIDList, &info->PassiveSkillIDList}) {
      for (const std::string& id : *list) {
        // An id without a table entry is skipped and leaves no gap: if the second of three ids is
        // unknown, the third skill moves into the second cell.
        if (const SkillInfo* skill = skills.GetInfoByStrKey(id)) mSkillList.push_back(skill);
      }
    }
  }
  for (size_t i = 0; i < m_SkillCells.size(); ++i) {
    UIPopupCardDetailSkillContent* cell = m_SkillCells[i].get();
    if (cell == nullptr) continue;
    const bool shown = i < mSkillList.size();
    cell->SetShow(shown);
    // Cells past the end of the list are emptied as well as hidden, so SetShowSkill can't match a
    // skill of the previous card in them.
    cell->Setup(shown ? mSkillList[i] : nullptr, 1);
  }
  // The popup's focus skill wins over the one kept here. The kept one is cleared either way, so it
  // serves one refresh only and a later one falls back to the first skill.
  int32_t focus = popup ? popup->GetFocusSkillIDN() : 0;
  if (focus == 0) focus = mFocusSkillIDN;
  mFocusSkillIDN = 0;
  const SkillInfo* chosen = mSkillList.empty() ? nullptr : mSkillList.front();
  // A focus skill this card doesn't have leaves the first skill chosen.
  if (focus > 0) {
    for (const SkillInfo* skill : mSkillList) {
      if (skill->IDN == focus) chosen = skill;
    }
  }
  // Forced, because the cells already hold the new skills. If the first cell was selected and the
  // new card's first skill is chosen, the early return in SetShowSkill would see a match and leave
  // the old card's texts standing.
  SetShowSkill(chosen, true);
}

void UIPopupCardDetailSkill::SetShowSkill(const SkillInfo* skill, bool is_force) {
  if (!is_force && mCurrentSkill && mCurrentSkill->Skill_Info() == skill) return;
  if (mCurrentSkill) mCurrentSkill->SetArrow(false);
  mCurrentSkill = nullptr;
  for (auto& cell : m_SkillCells) {
    if (cell && skill != nullptr && cell->Skill_Info() == skill) {
      mCurrentSkill = cell;
      break;
    }
  }
  // A skill that has no cell, such as the sixth with five cells, counts as not shown: its texts
  // and the chain button are hidden.
  const bool shown = mCurrentSkill && skill != nullptr;
  for (UIWidget* widget :
       {static_cast<UIWidget*>(m_SkilName.get()), static_cast<UIWidget*>(m_SkillDescription.get()),
        static_cast<UIWidget*>(m_SkillCoolTime.get())}) {
    if (widget) widget->set_alpha(shown ? 1.0f : 0.0f);
  }
  if (m_ChainButton)
    m_ChainButton->set_alpha(shown && SkillInfoManager::ExistChain(skill) ? 1.0f : 0.0f);
  if (shown) {
    if (m_SkilName) m_SkilName->set_text(GlobalData::GetLocalizeText(skill->NameKey));
    if (m_SkillDescription) m_SkillDescription->set_text(skill->GetDescription(true, nullptr));
    if (m_SkillCoolTime) m_SkillCoolTime->set_text(Tooltip_Skill::GetCoolTimeDescription(skill));
    CardLinkTooltips::Watch(m_SkillDescription.get());
    mCurrentSkill->SetArrow(true);
  }
  // Runs after the texts are set, since a description of another length changes the layout and the
  // old scroll position no longer fits.
  if (m_DescriptionScollview) m_DescriptionScollview->ResetPosition();
  if (m_SkillDescriptionTable) m_SkillDescriptionTable->Reposition();
}

void UIPopupCardDetailSkill::OnSkillClicked(UIPopupCardDetailSkillContent& cell) {
  // Not forced, so tapping the selected cell again changes nothing.
  SetShowSkill(cell.Skill_Info(), false);
}

void UIPopupCardDetailSkill::OnSkillChainClicked() {
  if (!mCurrentSkill) return;
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const SkillInfo* skill = mCurrentSkill->Skill_Info();
  if (skill == nullptr) return;
  // In arena lab no card of the chain opens anything.
  const bool flags = Popup() == nullptr || Popup()->BattleMode() != eBattleMode::ArenaLab;
  engine::Ref<UIPopupCardDetailSkill> self(this);
  const int32_t shown_skill = skill->IDN;
  POPUP_Skill::OpenPopup(
      shown_skill, flags, flags, flags, [self, shown_skill](int button, const ValueArray& values) {
        // The answer comes later, when the tab may be gone or released from its popup, so both are
        // checked again. Only button 0 with a card and a skill number leads to a jump.
        if (!self || self->Popup() == nullptr || button != 0 || values.size() < 2) return;
        const int32_t* card = values[0].As<int32_t>();
        const int32_t* chained_skill = values[1].As<int32_t>();
        if (card == nullptr || chained_skill == nullptr) return;
        // Stored before the card turns, so that a refresh during the turn already finds it.
        self->mFocusSkillIDN = *chained_skill;
        self->Popup()->ChainCardTurn(*card, shown_skill);
      });
}
