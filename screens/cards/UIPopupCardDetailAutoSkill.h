#pragma once
// UIPopupCardDetailAutoSkill: the card detail popup's side panel on which the player chooses the
// active skill (or the normal attack) the card uses by itself: the card's active skills, the skills
// its worn sets give, then the normal attack. Only the first three positions can be chosen; a
// second tap on the chosen one clears the choice. The choice goes into the card model at once and
// reaches the server with the popup's pending attribute change.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/CardInfo.h"
#include "data/SkillInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_Skill.h"

class POPUP_CardDetail;
class UIPopupCardDetailAutoSkill;

class UIPopupCardDetailAutoSkillContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailAutoSkillContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_SkillParent;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UISpriteMulti> m_ActiveButton;
  engine::Ref<UILabel> m_ActiveLabel;
  engine::Ref<UIWidget> m_SelectedFrame;
  ENGINE_OPTIONAL_REFS(m_SkillParent, m_Name, m_ActiveButton, m_ActiveLabel, m_SelectedFrame,
                       mUISkill)
  ENGINE_METHODS(OnClickedFirstSkill)

  // A made row takes its skill icon (a long press shows the skill's tooltip); a removed row gives
  // it back.
  void Init(UIPopupCardDetailAutoSkill& panel);
  void UnInit();
  void Setup(const SkillInfo* skill, bool chosen);
  void OnClickedFirstSkill();
  const SkillInfo* Skill() const { return mSkillInfo; }
  UI_Skill* SkillIcon() const { return mUISkill.get(); }

 private:
  UIPopupCardDetailAutoSkill* mPanel = nullptr;
  engine::Ref<UI_Skill> mUISkill;
  const SkillInfo* mSkillInfo = nullptr;
};

class UIPopupCardDetailAutoSkill : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailAutoSkill, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Panel;
  engine::Ref<UIDraggablePanel2> m_ScrollView;
  ENGINE_OPTIONAL_REFS(m_Panel, m_ScrollView)
  ENGINE_METHODS(OnClickedOk)

  void Init(POPUP_CardDetail& popup);
  void Setup(const CS_CardData& card, const CardInfo* info);
  void Refresh();
  void UnInit();
  void SetAutoFirstSkill(int32_t skill_idn);
  void OnClickedOk();

  const std::vector<const SkillInfo*>& Candidates() const { return mActiveSkillList; }
  const std::optional<CS_CardData>& CardData() const { return mCardData; }

  // The candidates: the card's active skills, the active skills its worn sets give, the normal
  // attack.
  static std::vector<const SkillInfo*> MakeCandidates(const CS_CardData& card,
                                                      const CardInfo& info);
  // The attribute after a tap on the candidate: the normal attack flips its own flag; another skill
  // takes its position's flag (clearing the normal attack) unless it was the chosen one.
  static eCARD_ATTRIBUTE_FLAG Choose(eCARD_ATTRIBUTE_FLAG attribute,
                                     const std::vector<const SkillInfo*>& candidates,
                                     int32_t skill_idn);

 private:
  void SetupRow(UIPopupCardDetailAutoSkillContent& row, int index);
  void WriteAttribute();

  POPUP_CardDetail* mPopup = nullptr;
  std::optional<CS_CardData> mCardData;
  const CardInfo* mCardInfo = nullptr;
  std::vector<const SkillInfo*> mActiveSkillList;
  bool mRowsBound = false;
};
