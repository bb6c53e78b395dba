#pragma once
// UICardPieceManagementSummonList: the summon mode of the card piece page: every card not owned
// whose held pieces reach its make cost, each with a summon button. A summon sends C2G_CardMake
// (make type Piece); one request at a time.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "screens/growth/UICardPieceManagementList.h"
#include "ui/UI_CardSmall.h"

struct G2C_CardMakeAck;

class UICardPieceManagementSummonContent : public engine::Behaviour {
  ENGINE_COMPONENT(UICardPieceManagementSummonContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UILabel> m_Grade;
  engine::Ref<UILabel> m_CardName;
  engine::Ref<UILabel> m_ProductCount;
  engine::Ref<UIWidget> m_CollectionIcon;
  engine::Ref<engine::GameObject> m_Guide_SummonBtn;
  ENGINE_REFS(m_CardParent, m_Grade, m_CardName, m_ProductCount, m_CollectionIcon)
  ENGINE_OPTIONAL_REFS(m_Guide_SummonBtn, mCardSmall)
  ENGINE_METHODS(OnSummonClicked, OnClickedCollectionIcon)

  void Init(PAGE_CardPieceManagement& page);
  void UnInit() {}
  void Setup(const CardInfo& row, int32_t held, int32_t cost);
  void OnSummonClicked();
  // The names of the collections that still need the row's card, as a tooltip.
  void OnClickedCollectionIcon();
  int32_t CardIDN() const { return mCardIDN; }

 private:
  engine::Ref<UI_CardSmall> mCardSmall;
  PAGE_CardPieceManagement* mPageCardPieceManagement = nullptr;
  int32_t mCardIDN = 0;
};

class UICardPieceManagementSummonList : public UICardPieceManagementList {
  ENGINE_COMPONENT(UICardPieceManagementSummonList, UICardPieceManagementList)

 public:
  engine::Ref<UIDraggablePanel2> m_Scrollview;
  engine::Ref<engine::GameObject> m_RowCardParent;
  ENGINE_REFS(m_Scrollview, m_RowCardParent)
  ENGINE_OPTIONAL_REFS(mCardSmall)

  // Not owned, pieces at least the make cost, and summoning not barred.
  static bool IsSummonable(const CardPiecePairDataInfo& pair);

  void Init(PAGE_CardPieceManagement& page) override;
  void UnInit() override;
  void Refresh(bool rebuild, bool reset_scroll) override;
  void CardSummon(int32_t card_idn);
  engine::GameObject* GetFirstCard() const;
  const std::vector<CardPiecePairDataInfo>& CardSummonPairList() const {
    return mCardSummonPairList;
  }
  bool EnableCardSummonPacket() const { return mEnableCardSummonPacket; }

 private:
  void SetupRows(UIDraggablePanel2::Rows rows);
  void OnCardMakeAck(const G2C_CardMakeAck& ack);
  void OnPOPUP_CardMakeClosed(int btn_id, const ValueArray& params);

  engine::Ref<UI_CardSmall> mCardSmall;
  std::vector<CardPiecePairDataInfo> mCardSummonPairList;
  bool mEnableCardSummonPacket = true;
};
