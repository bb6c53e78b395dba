#pragma once
// POPUP_EquipEquipmentFast: one piece of a socket type and up to two jewels chosen for a card in
// one step, from three pick lists (the piece, the jewel of socket 1, of socket 2), previewed by the
// information panel. The popup only chooses; the opener sends the request. A chosen candidate's
// working count drops by one (both jewel lists share the jewels' counts); in the arena lab the
// offered pieces are lent and any number of cards may use them, so counts never change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "player/PlayerEquipData.h"
#include "screens/inventory/POPUP_EquipmentSkill.h"
#include "screens/inventory/UIPopupEquipmentSetEffect.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIResourceInfo.h"
#include "ui/UI_Equip.h"

class POPUP_EquipEquipmentFast;

// One candidate with its working count (the held count; 1 without one).
struct _C_CountEquipmentPairDataInfo {
  EquipmentPairDataInfo m_Pair;
  int32_t m_CustomCount = 1;
};

class PopupEquipEquipmentFastProperty : public PopupProperty {
 public:
  eBattleMode m_BattleMode = eBattleMode::WorldDungeon;
  int32_t m_CardIDN = 0;
  std::vector<EquipmentPairDataInfo> m_EquipmentList;
};

// One candidate row: its equipment icon, the check box, the selection mark and the grey or red
// block.
class UIPopupEquipEquipmentFastSelectEquipmentContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipEquipmentFastSelectEquipmentContent, engine::Behaviour)

 public:
  using Click = std::function<void(_C_CountEquipmentPairDataInfo*)>;
  engine::Ref<engine::GameObject> m_IconParent;
  engine::Ref<UIWidget> m_CheckBox;
  engine::Ref<UIWidget> m_Selected;
  engine::Ref<UISpriteMulti> m_Block;
  ENGINE_OPTIONAL_REFS(m_IconParent, m_CheckBox, m_Selected, m_Block, mEquipment)
  ENGINE_METHODS(OnClick)
  // Keeps the click and makes the row's equipment icon.
  void Init(Click click);
  void UnInit();
  void Setup(_C_CountEquipmentPairDataInfo* candidate, bool selected, bool inactive, bool redBlock);
  void OnClick();
  bool IsValid() const { return mValid; }
  UI_Equip* Equipment() const { return mEquipment.get(); }

 private:
  Click mClick;
  engine::Ref<UI_Equip> mEquipment;
  _C_CountEquipmentPairDataInfo* mCandidate = nullptr;
  bool mValid = false;
};

class UIPopupEquipEquipmentFastSelectEquipment : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipEquipmentFastSelectEquipment, engine::Behaviour)

 public:
  using Click = std::function<void(_C_CountEquipmentPairDataInfo*, bool refresh)>;
  engine::Ref<UIIcon> m_TypeIcon;
  engine::Ref<UILabel> m_TypeLabel;
  engine::Ref<UIDraggablePanel2> m_ScrollView;
  ENGINE_OPTIONAL_REFS(m_TypeIcon, m_TypeLabel, m_ScrollView, mPopup)

  void Init(POPUP_EquipEquipmentFast& popup, std::vector<_C_CountEquipmentPairDataInfo*> candidates,
            Click click, int socket);
  void Refresh();
  void UnInit();
  void SetupActive(bool active) { mActive = active; }
  void SetupEquipment(_C_CountEquipmentPairDataInfo* candidate) { mSelected = candidate; }
  _C_CountEquipmentPairDataInfo* SelectedEquipment() const { return mSelected; }
  bool IsActive() const { return mActive; }
  const std::vector<_C_CountEquipmentPairDataInfo*>& Candidates() const { return mCandidates; }

 private:
  engine::Ref<POPUP_EquipEquipmentFast> mPopup;
  std::vector<_C_CountEquipmentPairDataInfo*> mCandidates;
  _C_CountEquipmentPairDataInfo* mSelected = nullptr;
  Click mClick;
  std::string mTypeText;
  bool mActive = true;
  int mSocket = 0;
};

// The preview of the chosen piece as it will be: name, abilities, the two jewel lines with the
// chosen jewels in place, the skill slots and the set effect.
class UIPopupEquipEquipmentInformation : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipEquipmentInformation, engine::Behaviour)

 public:
  engine::Ref<UIScrollView> m_ScrollView;
  engine::Ref<UITable> m_Table;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Ability;
  engine::Ref<engine::GameObject> m_JewelRoot;
  engine::Ref<UIResourceInfo> m_Jewel_1;
  engine::Ref<UIResourceInfo> m_Jewel_2;
  engine::Ref<engine::GameObject> m_SkillRoot;
  engine::Ref<UIPopupEquipmentSkillSkill> m_Skill_1;
  engine::Ref<UIPopupEquipmentSkillSkill> m_Skill_2;
  engine::Ref<UIPopupEquipmentSetEffect> m_SetEffect;
  ENGINE_OPTIONAL_REFS(m_ScrollView, m_Table, m_Name, m_Ability, m_JewelRoot, m_Jewel_1, m_Jewel_2,
                       m_SkillRoot, m_Skill_1, m_Skill_2, m_SetEffect, mPopup)
  void Init(POPUP_EquipEquipmentFast& popup);
  void Refresh(bool resetPosition);
  void UnInit();
  void OnSkillTextURLClicked(UILabel& label, const std::string& link, engine::Vector3 position);

 private:
  void WatchLinks(UILabel* label);

  engine::Ref<POPUP_EquipEquipmentFast> mPopup;
};

class POPUP_EquipEquipmentFast : public PopupBase {
  ENGINE_COMPONENT(POPUP_EquipEquipmentFast, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_EquipEquipmentFast";

  engine::Ref<UIPopupEquipEquipmentFastSelectEquipment> m_Equipment;
  engine::Ref<UIPopupEquipEquipmentFastSelectEquipment> m_Jewel_1;
  engine::Ref<UIPopupEquipEquipmentFastSelectEquipment> m_Jewel_2;
  engine::Ref<UIPopupEquipEquipmentInformation> m_Information;
  ENGINE_OPTIONAL_REFS(m_Equipment, m_Jewel_1, m_Jewel_2, m_Information)
  ENGINE_METHODS(OnOkClick)

  // Opens only for a list with at least one weapon, armour or accessory; otherwise nothing opens.
  static bool OpenPopup(eBattleMode mode, int32_t cardIdn,
                        std::vector<EquipmentPairDataInfo> candidates,
                        delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void Refresh();
  void OnOkClick();
  void OnEquipmentClickCallback(_C_CountEquipmentPairDataInfo* candidate, bool refresh);
  void OnJewel_1_Click(_C_CountEquipmentPairDataInfo* candidate, bool refresh) {
    OnJewelClick(*m_Jewel_1, candidate, refresh);
  }
  void OnJewel_2_Click(_C_CountEquipmentPairDataInfo* candidate, bool refresh) {
    OnJewelClick(*m_Jewel_2, candidate, refresh);
  }
  void IncreaseCustomEquipment(_C_CountEquipmentPairDataInfo* candidate);
  void DecreaseCustomEquipment(_C_CountEquipmentPairDataInfo* candidate);
  const EquipmentPairDataInfo* SelectedEquipment() const;
  int32_t CardIDN() const { return mCardIDN; }
  // The chosen jewel of a socket (1 or 2), or none.
  const _C_CountEquipmentPairDataInfo* SelectedJewel(int socket) const;
  // The candidates as the lists show them (both jewel lists share the jewels' records).
  const std::vector<std::shared_ptr<_C_CountEquipmentPairDataInfo>>& Equipments() const {
    return mEquipments;
  }
  const std::vector<std::shared_ptr<_C_CountEquipmentPairDataInfo>>& Jewels() const {
    return mJewels;
  }

 private:
  void OnJewelClick(UIPopupEquipEquipmentFastSelectEquipment& list,
                    _C_CountEquipmentPairDataInfo* candidate, bool refresh);
  void Confirm();

  std::vector<std::shared_ptr<_C_CountEquipmentPairDataInfo>> mEquipments;
  std::vector<std::shared_ptr<_C_CountEquipmentPairDataInfo>> mJewels;
  bool mIsModeDuplicated = false;
  int32_t mCardIDN = 0;
};

void RegisterPOPUP_EquipEquipmentFastTemplate();
