#pragma once
// UIPopupCardDetailEquipmentList: the card detail popup's side list of the owned equipment the
// shown card may wear, sorted by socket (All, or one socket first) in either direction. A row tap
// starts the popup's equip flow; rows of another socket are greyed, rows above the card's level
// red.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "player/PlayerEquipData.h"
#include "screens/cards/CardDetailEquipmentOrder.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_Equip.h"

struct CS_CardData;

class POPUP_CardDetail;
class UIPopupCardDetailEquipmentList;

// One row: the piece's icon and coloured name, its two first abilities and the change of the first
// against the piece the card now wears in that socket.
class UIPopupCardDetailEquipmentListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailEquipmentListContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_IconParent;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_FirstAbilityName;
  engine::Ref<UILabel> m_FirstAbilityValue;
  engine::Ref<UILabel> m_SecondAbilityName;
  engine::Ref<UILabel> m_SecondAbilityValue;
  engine::Ref<UISpriteMulti> m_ChangeIcon;  // 1 up, 0 down
  engine::Ref<UILabel> m_ChangeLabel;
  engine::Ref<UISprite> m_Block;
  engine::Ref<UIWidget> m_EquipedTag;
  ENGINE_OPTIONAL_REFS(m_IconParent, m_Name, m_FirstAbilityName, m_FirstAbilityValue,
                       m_SecondAbilityName, m_SecondAbilityValue, m_ChangeIcon, m_ChangeLabel,
                       m_Block, m_EquipedTag, mEquip)
  ENGINE_METHODS(OnClick)

  // Finds the row's copy of the template's icon.
  void Init(UIPopupCardDetailEquipmentList& list);
  void UnInit();
  void Setup(int32_t idn, int32_t expand_idn, const std::string& icon_id, int grade, int jewel_slot,
             int count, bool is_equiped, int offer_enchant);
  // Greyed wins over red; neither hides the block.
  void FilterOn(bool greyed, bool red);
  // The two first abilities and the change against the worn piece of the shown card.
  void UpdateOptionState(const CS_CardData* card, int offer_enchant);
  void OnClick();
  UI_Equip* Equip() const { return mEquip.get(); }
  int32_t EquipmentIDN = 0;
  int32_t ExpandIDN = 0;

 private:
  UIPopupCardDetailEquipmentList* mList = nullptr;
  engine::Ref<UI_Equip> mEquip;
};

class UIPopupCardDetailEquipmentList : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailEquipmentList, engine::Behaviour)

 public:
  // The sort; All shows every socket.
  using eEquipmentOrderBy = eCardDetailEquipmentOrder;

  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UIPopupCardDetailEquipmentListContent> m_RowTemplate;
  engine::Ref<UISpriteMulti> m_DescendingIcon;
  engine::Ref<UIComboBox> m_OrderByComboBox;
  engine::Ref<UIWidget> m_CurrentSort;
  ENGINE_OPTIONAL_REFS(m_ScrollView, m_RowTemplate, m_DescendingIcon, m_OrderByComboBox,
                       m_CurrentSort, mTemplateEquip)
  ENGINE_METHODS(OnDescendingClicked)

  // The orders and their titles, in key order.
  static const std::vector<int>& OrderKeys();
  static const std::vector<std::string>& OrderTitles();

  void Init(POPUP_CardDetail& popup);
  void UnInit();
  void Refresh(bool rebuild_pairs);
  // Moves the order chooser to the order; with the callback the list re-sorts with rebuilt pairs.
  void OnForceSort(eEquipmentOrderBy order, bool run_callback);
  void ForceSort(eEquipmentOrderBy order) { OnForceSort(order, true); }
  void OnChangeOrderByCombo(int key, bool force);
  void OnDescendingClicked();
  // The first shown row of that piece (a tutorial anchor), or none.
  UIPopupCardDetailEquipmentListContent* GetGuideEquipment(int32_t equipment_idn) const;
  // Moves the first entry of the equipment to the top of the list (the tutorial's pick), before the
  // list is refilled; nothing moves when the list lacks it.
  void MoveEquipmentFirst(int32_t equipment_idn);
  POPUP_CardDetail* Popup() const { return mPopup; }
  void OnRowClicked(const UIPopupCardDetailEquipmentListContent& row);
  eEquipmentOrderBy CurrentSort() const { return mSort; }
  bool IsDescending() const { return mIsDescending; }
  size_t Count() const { return mPairs.size(); }
  const std::vector<EquipmentPairDataInfo>& EquipPairList() const { return mPairs; }

  // The list order for a card of that level (0 without a card); stable.
  static void Sort(std::vector<EquipmentPairDataInfo>& pairs, eEquipmentOrderBy order,
                   bool descending, int card_level);

 private:
  void SetupRow(UIPopupCardDetailEquipmentListContent& row, int index);

  POPUP_CardDetail* mPopup = nullptr;    // the owner
  engine::Ref<UI_Equip> mTemplateEquip;  // the icon the rows copy
  std::vector<EquipmentPairDataInfo> mPairs;
  eEquipmentOrderBy mSort = eEquipmentOrderBy::All;
  bool mIsDescending = true;
  bool mRowsBound = false;
};
