#pragma once
// POPUP_EquipmentSkillChangeSelect: after a paid skill change the server has picked a new skill
// but applied nothing; the player keeps the current skill or takes the new one (preselected), and
// the choice is sent. The close callback gets the skill now in the slot and the piece's expand idn.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_EquipmentSkillData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

struct G2C_EquipmentSkillApplyAck;
class POPUP_EquipmentSkillChangeSelect;

class PopupEquipmentSkillChangeSelectProperty : public PopupProperty {
 public:
  int32_t m_CardIDN = 0;
  CS_EquipmentExpandData m_ExpandData;
  CS_EquipmentSkillData m_NewSkill;
};

// One side: the current skill (index 0) or the new one (index 1).
class UIEquipSkillChangeItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipSkillChangeItem, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Selected;
  engine::Ref<UILabel> m_SkillState;
  engine::Ref<UILabel> m_SkillName;
  ENGINE_OPTIONAL_REFS(m_Selected, m_SkillState, m_SkillName, mParentPopup)
  ENGINE_METHODS(OnClicked)
  int Index() const { return mIndex; }
  void Init(POPUP_EquipmentSkillChangeSelect& parent, int index);
  void SetSelected(bool selected);
  void Setup(const std::string& skillName);
  void OnClicked();

 private:
  engine::Ref<POPUP_EquipmentSkillChangeSelect> mParentPopup;
  int mIndex = -1;
};

class POPUP_EquipmentSkillChangeSelect : public PopupBase {
  ENGINE_COMPONENT(POPUP_EquipmentSkillChangeSelect, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_EquipmentSkillChangeSelect";

  engine::Ref<UIEquipSkillChangeItem> m_Current;
  engine::Ref<UIEquipSkillChangeItem> m_New;
  ENGINE_OPTIONAL_REFS(m_Current, m_New)
  ENGINE_METHODS(OnOKClicked)

  static void OpenPopup(int32_t cardIdn, const CS_EquipmentExpandData& expandData,
                        const CS_EquipmentSkillData& newSkill, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void OnSkillSelected(int index);
  void OnOKClicked();
  int SelectedIdx() const { return mSelectedIdx; }

 private:
  void DoConfirmed();
  void G2C_EquipmentSkillApplyAckHandler(const G2C_EquipmentSkillApplyAck& ack);
  int mSelectedIdx = 0;
};

void RegisterPOPUP_EquipmentSkillChangeSelectTemplate();
