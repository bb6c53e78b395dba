#pragma once
// The lists of the card piece page: the base both share (panel, sort box, direction icon), the
// extraction list of every card the player holds pieces of, and its rows. The lists keep no rules
// of their own: touches go to the page.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "player/PlayerCardData.h"
#include "screens/inventory/UIManagementPackageSell.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardPiece.h"

class PAGE_CardPieceManagement;

class UICardPieceManagementList : public engine::Behaviour {
  ENGINE_COMPONENT(UICardPieceManagementList, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Panel;
  engine::Ref<UIComboBox> m_ComboBox;
  engine::Ref<UISpriteMulti> m_UseItemListOrderByIcon;
  ENGINE_REFS(m_Panel)
  ENGINE_OPTIONAL_REFS(m_ComboBox, m_UseItemListOrderByIcon)
  ENGINE_METHODS(OnCardPieceListOrderClicked, OnBatchSelectedClicked)

  virtual void Init(PAGE_CardPieceManagement& page);
  virtual void UnInit();
  virtual void Refresh(bool /*rebuild*/, bool /*reset_scroll*/) {}
  virtual void Show();
  virtual void Hide() { m_Panel->set_alpha(0.0f); }
  bool IsShown() const { return m_Panel->alpha() > 0; }
  void UpdateDescending();
  // The sort box forced to the page's key, its change callback run (the lists refresh).
  void UpdateComboBox();
  void OnCardPieceListOrderClicked();
  void OnBatchSelectedClicked();

 protected:
  PAGE_CardPieceManagement* mPAGE_CardPieceManagement = nullptr;
};

// A row with pieces left to place, of a card that may be extracted, can be dragged (after a 0.2 s
// hold, as a copy) onto a slot or the slot row.
class UICardPieceManagementListContent : public UIDragDropItem {
  ENGINE_COMPONENT(UICardPieceManagementListContent, UIDragDropItem)

 public:
  enum class eCardPieceBlockType : int { None = -1, Dark = 0, Red = 1 };

  engine::Ref<engine::GameObject> m_CardPieceParent;
  engine::Ref<UISpriteMulti> m_Block;
  engine::Ref<UIWidget> m_CheckBox;
  engine::Ref<UIWidget> m_Selected;
  ENGINE_REFS(m_CardPieceParent, m_Block)
  ENGINE_OPTIONAL_REFS(mCardpiece, m_CheckBox, m_Selected)
  ENGINE_METHODS(OnClick)

  int32_t CardPieceIDN = 0;

  void Init(PAGE_CardPieceManagement& page);
  void UnInit() { CardPieceIDN = 0; }
  // In sell mode the sell box shows, with its check when the card is chosen for sale.
  void Setup(const CardPiecePairDataInfo& pair, int32_t count, bool sell_mode = false,
             bool chosen = false);
  void OnClick();
  int32_t ShownCount() const { return mCardPieceCount; }
  eCardPieceBlockType Block() const { return mBlock; }

 protected:
  void StartDragging() override;
  void OnDragDropStart() override;
  void OnDragDropRelease(engine::GameObject* surface) override;

 private:
  engine::Ref<UI_CardPiece> mCardpiece;
  PAGE_CardPieceManagement* mPAGE_CardPieceManagement = nullptr;
  int32_t mCardPieceCount = 0;
  eCardPieceBlockType mBlock = eCardPieceBlockType::None;
  bool mSellMode = false;
};

class UICardPieceManagementExtractionList : public UICardPieceManagementList {
  ENGINE_COMPONENT(UICardPieceManagementExtractionList, UICardPieceManagementList)

 public:
  engine::Ref<UIDraggablePanel2> m_Scrollview;
  engine::Ref<engine::GameObject> m_RowCardPieceParent;
  engine::Ref<UIManagementPackageSell> m_PackageSell;
  ENGINE_REFS(m_Scrollview, m_RowCardPieceParent)
  ENGINE_OPTIONAL_REFS(mCardPieceTemplate, m_PackageSell)
  ENGINE_METHODS(OnPackageSellClicked)

  void Init(PAGE_CardPieceManagement& page) override;
  void UnInit() override;
  void Refresh(bool rebuild, bool reset_scroll) override;
  void Hide() override;
  // With the sell panel shown a touch chooses the card for sale; otherwise it goes to the page.
  void OnCardPieceClicked(int32_t card_idn);
  // The sell button: shows the sell panel, or closes it.
  void OnPackageSellClicked();
  bool IsPackageSellMode() const { return m_PackageSell && m_PackageSell->IsShow; }
  void ClosePackageSell();
  const std::vector<CardPiecePairDataInfo>& CardPieceList() const { return mCardPieceList; }
  engine::GameObject* GetCardPieceItem(int index) const;
  // Puts the rows in the order of those card idns (the tutorial's, while its refresh event runs:
  // the rows are laid out right after); rows of other cards follow in their order.
  void Reorder(const std::vector<int>& cardIdns);

 private:
  void SetupRows(UIDraggablePanel2::Rows rows);

  engine::Ref<UI_CardPiece> mCardPieceTemplate;
  std::vector<CardPiecePairDataInfo> mCardPieceList;
};
