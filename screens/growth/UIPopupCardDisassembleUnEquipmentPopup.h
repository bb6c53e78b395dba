#pragma once
// UIPopupCardDisassembleUnEquipmentPopup: the panel of the card disassembly popup that lists every
// piece the cards wear, lets the player choose which come off first (all at the start), shows the
// cost, and answers once: OK (1, the chosen expand idns), No (1, none) or Cancel (0, none).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_Point.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UI_Equip.h"

// One worn piece in the unequip panel: its equipment icon, whether it is chosen, and whether the
// wearing card's drop info discounts taking it off.
class UIPopupCardDisassembleUnEquipmentPopupContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDisassembleUnEquipmentPopupContent, engine::Behaviour)

 public:
  using ClickedCallback = std::function<void(int32_t expand_idn)>;

  engine::Ref<engine::GameObject> m_EquipmentParent;
  engine::Ref<UISprite> m_DropUnEquipIcon;
  engine::Ref<UISprite> m_CheckIcon;
  ENGINE_REFS(m_EquipmentParent, m_DropUnEquipIcon, m_CheckIcon)
  ENGINE_OPTIONAL_REFS(mEquipment)
  ENGINE_METHODS(OnEquipmentClick)

  void Init(ClickedCallback clicked);
  void UnInit();
  void Setup(const CS_EquipmentExpandData& piece, bool discounted, bool chosen);
  void OnEquipmentClick();
  UI_Equip* Equipment() const { return mEquipment.get(); }

 private:
  engine::Ref<UI_Equip> mEquipment;
  ClickedCallback mClickedCallback;
};

class UIPopupCardDisassembleUnEquipmentPopup : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDisassembleUnEquipmentPopup, engine::Behaviour)

 public:
  using DelegateCloaseCallback =
      std::function<void(int btn_id, const std::vector<int32_t>& expand_idns)>;
  struct EquipmentExpandDataCardData {
    int32_t card_idn = 0;
    CS_EquipmentExpandData equipment_expand_data;
  };

  engine::Ref<UIPanel> m_Root;
  engine::Ref<UIDraggablePanel2> m_EquipmentScroll;
  engine::Ref<UITable> m_CostTable;
  engine::Ref<UIIcon> m_CostIcon;
  engine::Ref<UILabel> m_CostLabel;
  engine::Ref<UILabel> m_DiscountLabel;
  engine::Ref<UIWidget> m_MembershipRoot;
  engine::Ref<UITable> m_MembershipTable;
  engine::Ref<UIIcon> m_MembershipIcon;
  engine::Ref<UILabel> m_MembershipText;
  engine::Ref<UISpriteMulti> m_SelectAllBtn;
  engine::Ref<UILabel> m_SelectAllLabel;
  ENGINE_REFS(m_Root, m_EquipmentScroll, m_CostLabel, m_DiscountLabel, m_SelectAllLabel)
  ENGINE_OPTIONAL_REFS(m_CostTable, m_CostIcon, m_MembershipRoot, m_MembershipTable,
                       m_MembershipIcon, m_MembershipText, m_SelectAllBtn)
  ENGINE_METHODS(OnSelectAllOrUnSelectClick, OnOkClick, OnNoClick, OnCancelClick)

  void Init();
  void UnInit();
  // Nothing opens (and nothing answers) when no card wears anything.
  bool Open(const std::vector<CS_CardData>& cards, DelegateCloaseCallback callback);
  void Close();
  void Refresh();
  bool IsOpen() const { return m_Root->alpha() > 0; }

  void OnEquipmentClick(int32_t expand_idn);
  void OnSelectAllOrUnSelectClick();
  void OnOkClick();
  void OnNoClick();
  void OnCancelClick();

  const std::vector<EquipmentExpandDataCardData>& Entries() const { return mEquipmentExpandList; }
  const std::vector<int32_t>& Selected() const { return mSelectedExpandList; }
  // The cost per point type, in the order the types first appear, after any membership discount.
  const std::vector<CS_Point>& TotalCost() const { return mTotalUnEquipmentCostList; }
  bool ToSelectAll() const { return mToSelectAll; }

 private:
  void UpdateAllSelect();
  void OnChangeEquipmentCallback(UIDraggablePanel2::Rows rows);
  void RefreshMembership(const CS_MembershipBuffInfo* buff, bool applies, eMembershipType applied);
  void CheckTotal(size_t index);
  void Answer(int btn_id, std::vector<int32_t> expand_idns);

  DelegateCloaseCallback mDelegateCloaseCallback;
  std::vector<CS_CardData> mCardDataList;
  std::vector<EquipmentExpandDataCardData> mEquipmentExpandList;
  std::vector<int32_t> mSelectedExpandList;
  std::vector<CS_Point> mTotalUnEquipmentCostList;
  bool mToSelectAll = false;
};
