#pragma once
// UITrainingCenterDeck: the card slots of the selected training deck (one of the training centre's
// own saved decks) with its name, the arrows to the other decks and one indicator per deck.
#include <cstdint>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "screens/card_deck/UICardDeckBase.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "ui/UIDraggablePanel2.h"

// One deck's indicator: its number, lit for the selected deck.
class UITrainingCenter_DeckIndicator : public engine::Behaviour {
  ENGINE_COMPONENT(UITrainingCenter_DeckIndicator, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_BG;
  engine::Ref<UILabel> m_Text;
  ENGINE_REFS(m_BG, m_Text)

  void Setup(int deck_index, bool selected);
  int DeckIndex() const { return mDeckIndex; }

 private:
  int mDeckIndex = 0;
};

class UITrainingCenterDeck : public UICardDeckBase {
  ENGINE_COMPONENT(UITrainingCenterDeck, UICardDeckBase)

 public:
  engine::Ref<UIDraggablePanel2> m_scrollView;
  engine::Ref<UIDraggablePanel2> m_indicatorView;
  ENGINE_REFS(m_scrollView, m_indicatorView)

  void Init(UICardDeckCardItem::CardClickCallback card_clicked, DeckChangeCallback deck_changed);
  void UnInit() override;
  void Begin() override;
  int32_t GetPrevCardIDN(int32_t card_idn) const override;
  int32_t GetNextCardIDN(int32_t card_idn) const override;
  using UICardDeckBase::OnRefresh;
  void OnRefresh(uint8_t deck) override;

  // Where the slots sit: centred for fewer than four, from the left otherwise.
  UIPivot SlotAlignment() const { return m_scrollView->contentPivot; }

 private:
  UICardDeckCardItem::CardClickCallback mCard_clicked_callback;
};
