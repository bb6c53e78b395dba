#pragma once
// POPUP_EquipmentSkillChangeSelect: after a paid skill change the server has picked a new skill
// but applied nothing; the player keeps the current skill or takes the new one (preselected), and
// the choice is sent. The close callback gets the skill now in the slot and the piece's expand idn.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_EquipmentSkillData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UI_Equip.h"
#include "ui/UI_Skill.h"

struct G2C_EquipmentSkillApplyAck;
class EquipmentInfo;
class SkillInfo;
class POPUP_EquipmentSkillChangeSelect;

class PopupEquipmentSkillChangeSelectProperty : public PopupProperty {
 public:
  int32_t m_CardIDN = 0;
  CS_EquipmentExpandData m_ExpandData;
  CS_EquipmentSkillData m_NewSkill;
};

// One side: the current skill (index 0) or the new one (index 1), with the piece's icon, the
// skill's icon, name, description and cool time.
class UIEquipSkillChangeItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipSkillChangeItem, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_EquipParent;
  engine::Ref<engine::GameObject> m_SkillParent;
  engine::Ref<UIWidget> m_TitleDisabler;
  engine::Ref<UIWidget> m_Selected;
  engine::Ref<UILabel> m_SkillState;
  engine::Ref<UIScrollView> m_SkillDescScroll;
  engine::Ref<UIWidget> m_SkillDescScroller;
  engine::Ref<UITable> m_SkillDescTable;
  engine::Ref<UILabel> m_SkillName;
  engine::Ref<UILabel> m_SkillDesc;
  engine::Ref<UILabel> m_SkillBottom;
  ENGINE_OPTIONAL_REFS(m_EquipParent, m_SkillParent, m_TitleDisabler, m_Selected, m_SkillState,
                       m_SkillDescScroll, m_SkillDescScroller, m_SkillDescTable, m_SkillName,
                       m_SkillDesc, m_SkillBottom, mEquipUI, mSkillUI, mParentPopup)
  ENGINE_METHODS(OnClicked)
  int Index() const { return mIndex; }
  void Init(POPUP_EquipmentSkillChangeSelect& parent, int index);
  void SetSelected(bool selected);
  void UnInit();
  void Setup(const EquipmentInfo* equipment, const CS_EquipmentExpandData& expand,
             const CS_EquipmentSkillData& skill, const SkillInfo& info);
  void OnClicked();
  UI_Equip* EquipUI() const { return mEquipUI.get(); }
  UI_Skill* SkillUI() const { return mSkillUI.get(); }

 private:
  engine::Ref<UI_Equip> mEquipUI;
  engine::Ref<UI_Skill> mSkillUI;
  engine::Ref<POPUP_EquipmentSkillChangeSelect> mParentPopup;
  int mIndex = -1;
};

class POPUP_EquipmentSkillChangeSelect : public PopupBase {
  ENGINE_COMPONENT(POPUP_EquipmentSkillChangeSelect, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_EquipmentSkillChangeSelect";

  // Position 0 the current skill, 1 the new one.
  std::vector<engine::Ref<UIEquipSkillChangeItem>> m_SkilAssets;
  ENGINE_OPTIONAL_REFS(m_SkilAssets)
  ENGINE_METHODS(OnOKClicked)

  static void OpenPopup(int32_t cardIdn, const CS_EquipmentExpandData& expandData,
                        const CS_EquipmentSkillData& newSkill, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void OnSkillSelected(int index);
  void OnOKClicked();
  int SelectedIdx() const { return mSelectedIdx; }
  UIEquipSkillChangeItem* Side(int index) const;

 private:
  void DoConfirmed();
  void G2C_EquipmentSkillApplyAckHandler(const G2C_EquipmentSkillApplyAck& ack);
  int mSelectedIdx = 0;
};

void RegisterPOPUP_EquipmentSkillChangeSelectTemplate();
