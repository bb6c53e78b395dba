#pragma once
// UICardManagementCardContent: one row of the owned-card list: the card, its mark (new, in this or
// another deck, lent out, to get), the block overlay of rows the filters miss and the restraint
// mark. A row of an owned card not in the shown deck, held 0.2 s, drags onto a slot or the deck's
// drop area; before the gacha tutorial has a completed step nothing drags.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "player/PlayerCardData.h"
#include "ui/UI_CardMiddle.h"

class PAGE_CardManagement;
class UICardManagementCardList;

class UICardManagementCardContent : public UIDragDropItem {
  ENGINE_COMPONENT(UICardManagementCardContent, UIDragDropItem)

 public:
  enum class CardTag : int32_t {
    None = -1,
    MarkCurrentDeckSet = 0,
    MarkOtherDeckSet = 1,
    MarkNew = 2,
    MarkEnchant = 3,
    MarkGet = 4,
    MarkSupporter = 5,
  };
  // The row being dragged, or none.
  static inline engine::Ref<UICardManagementCardContent> mDragAndDropCardContent;

  engine::Ref<UISpriteMulti> m_CardMark;
  engine::Ref<UILabel> m_CardMarkText;
  engine::Ref<UIWidget> m_Block;
  engine::Ref<UIWidget> m_PackageCheck;  // picked for the package disassembly
  engine::Ref<UIWidget> m_Restraint;
  engine::Ref<engine::GameObject> m_CardParent;
  ENGINE_REFS(m_CardParent)
  ENGINE_OPTIONAL_REFS(m_CardMark, m_CardMarkText, m_Block, m_PackageCheck, m_Restraint, mCard,
                       mPage_CardManagement, mCardManagementList)
  ENGINE_METHODS(OnClick)

  int32_t CardIDN() const {
    return mCardPairData.m_Info != nullptr ? mCardPairData.m_Info->IDN : 0;
  }
  CardTag Tag() const { return mTag; }
  const CardPairDataInfo& Pair() const { return mCardPairData; }

  void Init(PAGE_CardManagement& page, UICardManagementCardList& list);
  void UnInit() {}
  void Setup(const CardPairDataInfo& pair, uint8_t selected_current_deck, bool is_block,
             bool is_event_deck, bool is_restraint);
  // While the package-disassembly panel shows: a card that may not go is covered, a picked one
  // checked.
  void SetPackageState(bool shown, bool enable, bool selected);
  void OnClick();
  bool IsDragEnable() const;
  void DragAndDropCard(int32_t card_idn);

 protected:
  void StartDragging() override;
  void OnDragDropStart() override;
  void OnDragDropRelease(engine::GameObject* surface) override;

 private:
  void ShowTag(CardTag tag);

  engine::Ref<UI_CardMiddle> mCard;
  CardPairDataInfo mCardPairData;
  engine::Ref<PAGE_CardManagement> mPage_CardManagement;
  engine::Ref<UICardManagementCardList> mCardManagementList;
  CardTag mTag = CardTag::None;
};
