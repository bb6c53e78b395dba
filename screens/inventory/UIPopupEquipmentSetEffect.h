#pragma once
// UIPopupEquipmentSetEffect: the sets one piece of equipment belongs to, its own and its jewels':
// the required pieces with the jewels that count with them as equipment icons, lit where the
// wearing card has them and greyed where not, the set's badge and name with the counted and the
// highest needed number, and its effects one at a time (a skill icon or a function icon with its
// linked description), coloured by whether the count reaches them. Hosted by the equipment
// popup's panel and by the fast equip popup's information panel.
#include <cstdint>
#include <string>
#include <vector>
#include "ui/UI_Equip.h"
#include "ui/UI_EquipSet.h"
#include "ui/UI_Skill.h"

#include "data/EquipmentSetInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "ui/UITabButton.h"  // completes the body base's button
#include "ui/UITabButtonBodyBase.h"

class EquipmentInfo;
class POPUP_EquipEquipmentFast;
class UIIcon;
class UIPopupEquipment;

// One required piece or jewel: its equipment icon, lit when worn, greyed when not.
class UIPopupEquipmentSetEffectEquipment : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipmentSetEffectEquipment, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<engine::GameObject> m_EquipmentParent;
  engine::Ref<UIWidget> m_SetOn;
  engine::Ref<UIWidget> m_Disable;
  ENGINE_OPTIONAL_REFS(m_Frame, m_EquipmentParent, m_SetOn, m_Disable, mEquipment)

  int32_t EquipmentIDN() const { return mEquipmentIDN; }
  UI_Equip* Equipment() const { return mEquipment.get(); }
  bool IsLit() const { return m_SetOn && m_SetOn->alpha() > 0.0f; }
  bool IsDisabled() const { return m_Disable && m_Disable->alpha() > 0.0f; }
  bool IsFrameShown() const { return m_Frame && m_Frame->alpha() > 0.0f; }

  void Init();
  void UnInit();
  void Setup(int32_t equipmentIdn);
  void SetupEmpty(bool hideFrame);
  void SetDisable(bool disable);

 private:
  engine::Ref<UI_Equip> mEquipment;
  int32_t mEquipmentIDN = 0;
};

// One required piece with up to two of its jewels.
class UIPopupEquipmentSetEffectGroup : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipmentSetEffectGroup, engine::Behaviour)

 public:
  engine::Ref<UIPopupEquipmentSetEffectEquipment> m_BaseEquip;
  // x of the piece with jewels shown, then without.
  engine::Vector2 m_BaseEquipPosX{0.0f, 0.0f};
  // The piece's scale with jewels shown, then without.
  engine::Vector2 m_BaseEquipScale{1.0f, 1.0f};
  engine::Ref<UIPopupEquipmentSetEffectEquipment> m_Sub_1;
  engine::Ref<UIPopupEquipmentSetEffectEquipment> m_Sub_2;
  ENGINE_OPTIONAL_REFS(m_BaseEquip, m_Sub_1, m_Sub_2, mSubList)

  void Init();
  void UnInit();
  void SetupEmpty();
  // The pieces and jewels of the requirement, those the card wears lit; the number counted.
  int Setup(const EquipmentSetRequireInfo& require, const CS_CardData* card);
  void SetDisable(bool disable);
  // What a card counts of one requirement: the piece in its socket, and each shown jewel (the
  // first two listed) socketed in whatever piece it wears there, each once.
  static int Count(const EquipmentSetRequireInfo& require, const CS_CardData* card, bool lit[3]);

 private:
  std::vector<engine::Ref<UIPopupEquipmentSetEffectEquipment>> mSubList;
};

// The effect shown: a skill by its icon and name, or a function by its icon and linked text.
class UIPopupEquipmentSetEffectSkill : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipmentSetEffectSkill, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_UIParent;
  engine::Ref<UIWidget> m_FuncFrame;
  engine::Ref<UIIcon> m_FuncIcon;
  engine::Ref<UILabel> m_DescText;
  engine::Ref<UIWidget> m_Disabler;
  ENGINE_OPTIONAL_REFS(m_UIParent, m_FuncFrame, m_FuncIcon, m_DescText, m_Disabler, mSetSkill)

  UI_Skill* SetSkill() const { return mSetSkill.get(); }
  bool IsDisabled() const { return m_Disabler && m_Disabler->alpha() > 0.0f; }

  void Init();
  void UnInit();
  void Setup(const EquipmentSetApplyInfo& effect, bool reached);
  void OnFunctionTextURLClicked(UILabel& label, const std::string& link, engine::Vector3 position);

 private:
  engine::Ref<UI_Skill> mSetSkill;
};

class UIPopupEquipmentSetEffect : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPopupEquipmentSetEffect, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::GameObject> m_EquipSetParent;
  engine::Ref<UILabel> m_SetName;
  std::vector<engine::Ref<UIPopupEquipmentSetEffectGroup>> m_SetGroups;
  engine::Ref<UIWidget> m_LeftArrowBtn;
  engine::Ref<UIWidget> m_RightArrowBtn;
  engine::Ref<UILabel> m_SetText;
  engine::Ref<UIWidget> m_SetArrowLeft;
  engine::Ref<UIWidget> m_SetArrowRight;
  engine::Ref<UIPopupEquipmentSetEffectSkill> m_SetApply;
  ENGINE_OPTIONAL_REFS(m_Root, m_EquipSetParent, m_SetName, m_SetGroups, m_LeftArrowBtn,
                       m_RightArrowBtn, m_SetText, m_SetArrowLeft, m_SetArrowRight, m_SetApply,
                       mEquipSet, mPopupEquipment, mPopupEquipFast)
  ENGINE_METHODS(OnLeftClicked, OnRightClicked, OnSetLeftClicked, OnSetRightClicked)

  // The sets of a piece: its own, then those of its socketed jewels, each once.
  static std::vector<const EquipmentSetInfo*> CollectSets(const EquipmentInfo* row,
                                                          const CS_EquipmentExpandData* record);

  void Init(UIPopupEquipment& host, bool enabled);
  void Init(POPUP_EquipEquipmentFast& host, bool enabled);
  void UnInit();
  void Show() override;
  void Hide() override;
  void Refresh();
  void NeedForcedRefresh() { mCurrentEquipmentIDN = mCurrentExpandIDN = 0; }
  void OnLeftClicked();
  void OnRightClicked();
  void OnSetLeftClicked();
  void OnSetRightClicked();
  const std::vector<const EquipmentSetInfo*>& SetInfoList() const { return mSetInfoList; }
  int CurrentSetCount() const { return mCurrentSetCount; }
  UI_EquipSet* EquipSet() const { return mEquipSet.get(); }

 private:
  void Init(bool enabled);
  void UpdateSetInfo(const EquipmentSetInfo& set);
  void UpdateSetApplyInfo(const EquipmentSetApplyInfo& apply);

  engine::Ref<UI_EquipSet> mEquipSet;
  engine::Ref<UIPopupEquipment> mPopupEquipment;
  engine::Ref<POPUP_EquipEquipmentFast> mPopupEquipFast;
  int32_t mCurrentEquipmentIDN = 0;
  int32_t mCurrentExpandIDN = 0;
  // The host's card by number, looked up at each use: the card store may grow or be rebuilt while
  // the popup is open, so no pointer into it is kept.
  int32_t mCardIDN = 0;
  std::vector<const EquipmentSetInfo*> mSetInfoList;
  std::vector<EquipmentSetApplyInfo> mSetApplyList;
  int mSetInfoIdx = 0;
  int mCurrentSetCount = 0;
  int mSetApplyIdx = 0;
};

namespace engine {
class TemplateNode;
}
// The set body's layout inside a popup's template: badge and name, three groups, the effect line
// and its widget, and the arrows.
UIPopupEquipmentSetEffect& BuildSetEffectBody(const engine::TemplateNode& node);
