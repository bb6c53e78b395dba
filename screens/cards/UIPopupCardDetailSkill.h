#pragma once
// UIPopupCardDetailSkill: the card detail popup's skill tab: one cell per skill of the card (active
// skills, then passive ones; more skills than cells get none), the chosen skill's name and
// description, and the chain button of a skill that chains. After a chain jump the popup's focus
// skill (or the one the chain answer named) is chosen again; else the first skill.
#include <cstdint>
#include <vector>

#include "data/SkillInfo.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "screens/cards/UIPopupCardDetailTab.h"
#include "ui/UI_Skill.h"

class UIPopupCardDetailSkill;

class UIPopupCardDetailSkillContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailSkillContent, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Widget;
  engine::Ref<engine::GameObject> m_SkillParent;
  engine::Ref<UISprite> m_Arrow;
  ENGINE_OPTIONAL_REFS(m_Widget, m_SkillParent, m_Arrow, mSkill)
  ENGINE_METHODS(OnClick)

  // Takes the cell's skill icon from the widget pool; UnInit gives it back.
  void Init(UIPopupCardDetailSkill& owner);
  void UnInit();
  void Setup(const SkillInfo* skill, int level);
  void SetShow(bool show);
  void SetArrow(bool show);
  void OnClick();
  const SkillInfo* Skill_Info() const { return mSkillInfo; }
  UI_Skill* SkillIcon() const { return mSkill.get(); }

 private:
  UIPopupCardDetailSkill* mUIPopupCardDetailSkill = nullptr;  // the owner
  engine::Ref<UI_Skill> mSkill;
  const SkillInfo* mSkillInfo = nullptr;
};

class UIPopupCardDetailSkill : public UIPopupCardDetailBodyBase {
  ENGINE_COMPONENT(UIPopupCardDetailSkill, UIPopupCardDetailBodyBase)

 public:
  std::vector<engine::Ref<UIPopupCardDetailSkillContent>> m_SkillCells;
  engine::Ref<UILabel> m_SkilName;
  engine::Ref<UILabel> m_SkillDescription;
  engine::Ref<UILabel> m_SkillCoolTime;
  engine::Ref<UISprite> m_ChainButton;
  engine::Ref<UIScrollView> m_DescriptionScollview;
  engine::Ref<UITable> m_SkillDescriptionTable;
  ENGINE_OPTIONAL_REFS(m_SkillCells, m_SkilName, m_SkillDescription, m_SkillCoolTime, m_ChainButton,
                       m_DescriptionScollview, m_SkillDescriptionTable, mCurrentSkill, mUISkill)
  ENGINE_METHODS(OnSkillChainClicked)

  void Init(POPUP_CardDetail& popup) override;
  void UnInit() override;
  void Refresh() override;
  void SetShowSkill(const SkillInfo* skill, bool is_force);
  void OnSkillClicked(UIPopupCardDetailSkillContent& cell);
  void OnSkillChainClicked();
  // The chain answer's skill, chosen at the next refresh.
  void set_FocusSkillIDN(int32_t idn) { mFocusSkillIDN = idn; }

  const std::vector<const SkillInfo*>& SkillList() const { return mSkillList; }
  const SkillInfo* CurrentSkill() const {
    return mCurrentSkill ? mCurrentSkill->Skill_Info() : nullptr;
  }

 private:
  std::vector<const SkillInfo*> mSkillList;
  engine::Ref<UIPopupCardDetailSkillContent> mCurrentSkill;
  engine::Ref<UI_Skill> mUISkill;  // a pooled icon of the body's own, given back at UnInit
  int32_t mFocusSkillIDN = 0;
};
