#pragma once
// UIPopupCardDetailEquipmentList: the card detail popup's side list of the owned equipment the
// shown card may wear, sorted by socket (All, or one socket first) in either direction. A row tap
// starts the popup's equip flow; rows of another socket are greyed, rows above the card's level red.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "player/PlayerEquipData.h"
#include "ui/UIDraggablePanel2.h"

class POPUP_CardDetail;
class UIPopupCardDetailEquipmentList;

class UIPopupCardDetailEquipmentListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailEquipmentListContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Name;
  engine::Ref<UISprite> m_Block;
  ENGINE_OPTIONAL_REFS(m_Name, m_Block)
  ENGINE_METHODS(OnClick)

  void Init(UIPopupCardDetailEquipmentList& list) { mList = &list; }
  void UnInit() {
    mList = nullptr;
    EquipmentIDN = ExpandIDN = 0;
  }
  // greyed wins over red.
  void Setup(const EquipmentPairDataInfo& pair, bool greyed, bool red);
  void OnClick();
  int32_t EquipmentIDN = 0;
  int32_t ExpandIDN = 0;

 private:
  UIPopupCardDetailEquipmentList* mList = nullptr;
};

class UIPopupCardDetailEquipmentList : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailEquipmentList, engine::Behaviour)

 public:
  // The sort; All shows every socket.
  enum class eEquipmentOrderBy : int32_t { All = 0, Weapon = 1, Armor = 2, Accessory = 3 };

  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UISpriteMulti> m_DescendingIcon;
  ENGINE_OPTIONAL_REFS(m_ScrollView, m_DescendingIcon)
  ENGINE_METHODS(OnDescendingClicked)

  void Init(POPUP_CardDetail& popup);
  void UnInit();
  void Refresh(bool rebuild_pairs);
  // Sorts by the socket and refreshes with rebuilt pairs.
  void ForceSort(eEquipmentOrderBy order);
  void OnDescendingClicked();
  void OnRowClicked(const UIPopupCardDetailEquipmentListContent& row);
  eEquipmentOrderBy CurrentSort() const { return mSort; }
  bool IsDescending() const { return mIsDescending; }
  size_t Count() const { return mPairs.size(); }
  const std::vector<EquipmentPairDataInfo>& EquipPairList() const { return mPairs; }

  // The list order for a card of that level (0 without a card); stable.
  static void Sort(std::vector<EquipmentPairDataInfo>& pairs, eEquipmentOrderBy order, bool descending, int card_level);

 private:
  void SetupRow(UIPopupCardDetailEquipmentListContent& row, int index);

  POPUP_CardDetail* mPopup = nullptr;  // the owner
  std::vector<EquipmentPairDataInfo> mPairs;
  eEquipmentOrderBy mSort = eEquipmentOrderBy::All;
  bool mIsDescending = true;
  bool mRowsBound = false;
};
