#pragma once
// UIPopupEquipmentSetEffect: the sets one piece of equipment belongs to, its own and its jewels':
// the required pieces with the jewels that count with them, lit where the wearing card has them,
// the set's name with the counted and the highest needed number, and its effects one at a time.
#include <cstdint>
#include <vector>

#include "data/EquipmentSetInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_EquipmentExpandData.h"

class EquipmentInfo;
class UIPopupEquipment;

// One required piece with up to two of its jewels.
class UIPopupEquipmentSetEffectGroup : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipmentSetEffectGroup, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_BaseEquip;
  engine::Ref<UIWidget> m_BaseOn;
  engine::Ref<UILabel> m_Sub_1;
  engine::Ref<UIWidget> m_Sub_1_On;
  engine::Ref<UILabel> m_Sub_2;
  engine::Ref<UIWidget> m_Sub_2_On;
  ENGINE_OPTIONAL_REFS(m_BaseEquip, m_BaseOn, m_Sub_1, m_Sub_1_On, m_Sub_2, m_Sub_2_On)
  void SetupEmpty();
  // The pieces and jewels of the requirement the card wears, lit; the number counted.
  int Setup(const EquipmentSetRequireInfo& require, const CS_CardData* card);
  // What a card counts of one requirement: the piece in its socket, and each shown jewel (the
  // first two listed) socketed in whatever piece it wears there, each once.
  static int Count(const EquipmentSetRequireInfo& require, const CS_CardData* card, bool lit[3]);
};

class UIPopupEquipmentSetEffect : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipmentSetEffect, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_SetName;
  std::vector<engine::Ref<UIPopupEquipmentSetEffectGroup>> m_SetGroups;
  engine::Ref<UIWidget> m_LeftArrowBtn;
  engine::Ref<UIWidget> m_RightArrowBtn;
  engine::Ref<UILabel> m_SetText;
  engine::Ref<UIWidget> m_SetArrowLeft;
  engine::Ref<UIWidget> m_SetArrowRight;
  ENGINE_OPTIONAL_REFS(m_Root, m_SetName, m_SetGroups, m_LeftArrowBtn, m_RightArrowBtn, m_SetText, m_SetArrowLeft,
                       m_SetArrowRight, mPopupEquipment)
  ENGINE_METHODS(OnLeftClicked, OnRightClicked, OnSetLeftClicked, OnSetRightClicked)

  // The sets of a piece: its own, then those of its socketed jewels, each once. The jewels are
  // the piece's record's: for a worn piece the wearing card's.
  static std::vector<const EquipmentSetInfo*> CollectSets(const EquipmentInfo* row, const CS_EquipmentExpandData* record);

  void Init(UIPopupEquipment& host);
  void Show();
  void Hide();
  void Refresh();
  void NeedForcedRefresh() { mCurrentEquipmentIDN = mCurrentExpandIDN = 0; }
  void OnLeftClicked();
  void OnRightClicked();
  void OnSetLeftClicked();
  void OnSetRightClicked();
  const std::vector<const EquipmentSetInfo*>& SetInfoList() const { return mSetInfoList; }
  int CurrentSetCount() const { return mCurrentSetCount; }

 private:
  void UpdateSetInfo(const EquipmentSetInfo& set);
  void UpdateSetApplyInfo(const EquipmentSetApplyInfo& apply);

  engine::Ref<UIPopupEquipment> mPopupEquipment;
  int32_t mCurrentEquipmentIDN = 0;
  int32_t mCurrentExpandIDN = 0;
  const CS_CardData* mCardData = nullptr;
  std::vector<const EquipmentSetInfo*> mSetInfoList;
  std::vector<EquipmentSetApplyInfo> mSetApplyList;
  int mSetInfoIdx = 0;
  int mCurrentSetCount = 0;
  int mSetApplyIdx = 0;
};
