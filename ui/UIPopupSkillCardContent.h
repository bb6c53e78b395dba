#pragma once
// UIPopupSkillCardContent: one card cell of a skill row: a small card (not clickable itself) with a
// block veil over it for cards the row marks as blocked. A click on the cell hands the card's IDN
// to the row's card handler.
//
//   cell.Init([row = engine::Ref(row)](int idn) { if (row) row->OnCardClicked(idn); });
//   cell.Setup(&cardRow, !owned);
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"

class CardInfo;
class UI_CardSmall;

class UIPopupSkillCardContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupSkillCardContent, engine::Behaviour)

 public:
  using CardClickedHandler = std::function<void(int cardIdn)>;

  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UISprite> m_Block;
  ENGINE_REFS(m_CardParent, m_Block)
  ENGINE_OPTIONAL_REFS(mCardSmall)
  ENGINE_METHODS(OnClick)

  // Takes a small card under the card parent; the handler is the skill row's card-click handler.
  void Init(CardClickedHandler onCardClicked);
  // The card row with the veil at full alpha when blocked; none unsets the card and hides the veil.
  void Setup(const CardInfo* card, bool blocked);
  void OnClick();
  // Returns the card widget.
  void UnInit();

  int CardIDN() const { return mCardIDN; }
  UI_CardSmall* CardSmall() const;

 private:
  CardClickedHandler mOnCardClicked;
  engine::Ref<UI_CardSmall> mCardSmall;
  int mCardIDN = 0;
};
