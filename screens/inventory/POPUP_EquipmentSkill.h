#pragma once
// POPUP_EquipmentSkill: one equipment skill slot opened or changed. Opening pays the slot's open
// cost once the piece's upgrade reaches the slot's need; a change pays one of two alternative
// costs that grow with the changes made (a membership may discount them) and ends in the skill
// choice popup. The skills the slot's group can yield are listed. UIPopupEquipmentSkill is the
// skill body of the equipment popup's panel, with its two slots.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/ui/UIGrid.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_Skill.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_MembershipBuffInfo.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_RewardData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UITabButton.h"  // completes the body base's button
#include "ui/UITabButtonBodyBase.h"

class UIPopupEquipment;
class POPUP_EquipmentSkill;
class UITable;
struct EquipmentSkillInfo;
struct G2C_EquipmentSkillActiveAck;

class PopupEquipmentSkillProperty : public PopupProperty {
 public:
  int32_t m_CardIDN = 0;
  int32_t m_EquipmentIDN = 0;
  uint8_t m_SlotIdx = 0;
  std::optional<CS_EquipmentExpandData> m_EquipExpandData;
};

// One cost to choose: what will be paid (discounted when a discount was given) and the full cost.
class UIEquipSkillCostItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipSkillCostItem, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_TitleDisabler;
  engine::Ref<UIWidget> m_Selection;
  engine::Ref<UIGrid> m_CostGrid;
  std::vector<engine::Ref<UIRewardListItem>> m_Costs;
  std::vector<engine::Ref<UILabel>> m_CostCounts;
  ENGINE_OPTIONAL_REFS(m_Root, m_TitleDisabler, m_Selection, m_CostGrid, m_Costs, m_CostCounts,
                       mParentPopup)
  ENGINE_METHODS(OnClicked)

  void Init(POPUP_EquipmentSkill& parent, int index, std::vector<CS_RewardData> original,
            std::optional<std::vector<CS_RewardData>> discounted);
  void SetSelect(bool selected);
  void SetHide();
  void UnInit();
  void OnClicked();
  // The discount applies when a discounted list was given, both are not empty and they differ.
  bool IsApliedDiscount() const;
  static bool IsApliedDiscount(const std::optional<std::vector<CS_RewardData>>& original,
                               const std::optional<std::vector<CS_RewardData>>& discounted);
  const std::optional<std::vector<CS_RewardData>>& OriginalCostList() const {
    return mOriginalCostDataList;
  }
  const std::vector<CS_RewardData>& CostDataList() const { return mCostDataList; }
  bool IsSelected() const { return mIsSelected; }
  int Index() const { return mIndex; }

 private:
  engine::Ref<POPUP_EquipmentSkill> mParentPopup;
  std::vector<CS_RewardData> mCostDataList;
  std::optional<std::vector<CS_RewardData>> mOriginalCostDataList;
  std::optional<std::vector<CS_RewardData>> mDiscountedCostDataList;
  bool mIsSelected = false;
  int mIndex = -1;
};

class POPUP_EquipmentSkill : public PopupBase {
  ENGINE_COMPONENT(POPUP_EquipmentSkill, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_EquipmentSkill";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Description;
  engine::Ref<engine::GameObject> m_ActivedSkillParent;
  engine::Ref<UIWidget> m_ActiveSkillWidget;
  engine::Ref<UIWidget> m_ChangeSkillWidget;
  engine::Ref<UIDraggablePanel2> m_ActiveSkillScroll;
  engine::Ref<UIDraggablePanel2> m_ChangeSkillScroll;
  engine::Ref<UILabel> m_ChangeCountText;
  engine::Ref<UIGrid> m_CostGrid;
  std::vector<engine::Ref<UIEquipSkillCostItem>> m_Costs;
  ENGINE_OPTIONAL_REFS(m_Title, m_Description, m_ActivedSkillParent, m_ActiveSkillWidget,
                       m_ChangeSkillWidget, m_ActiveSkillScroll, m_ChangeSkillScroll,
                       m_ChangeCountText, m_CostGrid, m_Costs, mActivedSkill, mCurrentScroll)
  ENGINE_METHODS(OnApplyClicked)

  static void OpenPopup(int32_t cardIdn, int32_t equipmentIdn, uint8_t slotIdx,
                        const CS_EquipmentExpandData* expand, delegatePopupCallback callback);
  // The change costs after `changes` changes: each entry's amount for play count changes + 2.
  static std::vector<CS_RewardData> ChangeCost(const std::vector<CS_PriorityRequireItemData>& list,
                                               int32_t changes);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void OnChangeCostClicked(int index);
  void OnApplyClicked();
  // The current skill's icon: its tooltip.
  void ActivedSkillCallback(UIBase& widget);
  bool IsChange() const { return mIsChange; }
  int32_t ChangesMade() const { return mChangesMade; }
  const std::vector<const SkillInfo*>& SkillList() const { return mSkillList; }
  UI_Skill* ActivedSkill() const { return mActivedSkill.get(); }
  UIDraggablePanel2* CurrentScroll() const { return mCurrentScroll.get(); }

 private:
  engine::Task Apply(std::vector<CS_RewardData> costs, int index, bool useMembership);
  void Send(int index, bool useMembership);

  bool mIsChange = false;
  int32_t mChangesMade = 0;
  std::vector<const SkillInfo*> mSkillList;
  engine::Ref<UI_Skill> mActivedSkill;
  engine::Ref<UIDraggablePanel2> mCurrentScroll;
  const CS_MembershipBuffInfo* mMembershipBuff = nullptr;
};

// One candidate of the slot's skill group: its skill icon; a tap opens its tooltip.
class UIEquipSkillItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipSkillItem, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_IconParent;
  ENGINE_OPTIONAL_REFS(m_IconParent, mSkill)
  ENGINE_METHODS(OnClick)

  void Init();
  void UnInit();
  void Setup(const SkillInfo* skill);
  void OnClick();
  UI_Skill* Skill() const { return mSkill.get(); }

 private:
  engine::Ref<UI_Skill> mSkill;
};

// One skill slot of the skill body (and of the fast equip preview): the skill's icon, its name or
// the slot's conditions, and the open or change button.
class UIPopupEquipmentSkillSkill : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipmentSkillSkill, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::GameObject> m_SkillParent;
  engine::Ref<UIWidget> m_SkillDisable;
  engine::Ref<UITable> m_SkillTextGrid;
  engine::Ref<UILabel> m_SkillText_1;
  engine::Ref<UILabel> m_skillText_2;
  engine::Ref<UIWidget> m_ChangeBtnWidget;
  engine::Ref<UISpriteMulti> m_ChangeBtnSprite;
  engine::Ref<UIWidget> m_ChangeBtnDisable;
  engine::Ref<UITable> m_ChangeBtnTable;
  engine::Ref<UIWidget> m_ChagenIcon;
  engine::Ref<UILabel> m_ChangeText;
  engine::Ref<UIWidget> m_UnabailableFrame;
  engine::Ref<UILabel> m_UnabailableText;
  ENGINE_OPTIONAL_REFS(m_Root, m_SkillParent, m_SkillDisable, m_SkillTextGrid, m_SkillText_1,
                       m_skillText_2, m_ChangeBtnWidget, m_ChangeBtnSprite, m_ChangeBtnDisable,
                       m_ChangeBtnTable, m_ChagenIcon, m_ChangeText, m_UnabailableFrame,
                       m_UnabailableText, mSkill)
  // Makes the slot's skill icon.
  void Init();
  void UnInit();
  void Setup(int slot, const CS_EquipmentExpandData* record, const EquipmentSkillInfo& info,
             bool enableEdit);
  void SetShow(bool show);
  UI_Skill* Skill() const { return mSkill.get(); }

 private:
  engine::Ref<UI_Skill> mSkill;
};

class UIPopupEquipmentSkill : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPopupEquipmentSkill, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIPopupEquipmentSkillSkill> m_Skill_1;
  engine::Ref<UIPopupEquipmentSkillSkill> m_Skill_2;
  ENGINE_OPTIONAL_REFS(m_Root, m_Skill_1, m_Skill_2, mUIPopupEquipment)
  ENGINE_METHODS(OnSkill_1_Clicked, OnSkill_2_Clicked)

  // The slots make their icons only when the tab is enabled.
  void Init(UIPopupEquipment& host, bool enabled, bool enableEdit);
  void UnInit();
  void Show() override;
  void Hide() override;
  void Refresh();
  void NeedForcedRefresh() { mCurrentEquipmentIDN = mCurrentExpandIDN = 0; }
  void OnSkill_1_Clicked() { OnSkillClicked(1); }
  void OnSkill_2_Clicked() { OnSkillClicked(2); }

 private:
  void OnSkillClicked(uint8_t slot);
  void OpenSkill(uint8_t slot);
  void G2C_EquipmentSkillActiveAckHandler(const G2C_EquipmentSkillActiveAck& ack);
  void OnEquipmentSkillActivated(int32_t cardIdn, int32_t skillIdn, int32_t expandIdn,
                                 bool isActive);

  engine::Ref<UIPopupEquipment> mUIPopupEquipment;
  int32_t mCurrentEquipmentIDN = 0;
  int32_t mCurrentExpandIDN = 0;
  bool m_EnableEdit = true;
};

void RegisterPOPUP_EquipmentSkillTemplate();

namespace engine {
class TemplateNode;
}
// One slot's layout: the skill icon, the two text lines, the open or change button (its clicks
// call method on target when one is given) and the unavailable frame.
UIPopupEquipmentSkillSkill& BuildEquipmentSkillSlot(const engine::TemplateNode& node,
                                                    engine::Component* target, const char* method);
