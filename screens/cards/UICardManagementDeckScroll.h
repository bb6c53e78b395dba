#pragma once
// UICardManagementDeckScroll: the deck panel of the card management page: the selected deck's
// name, its page of three slots, the paging arrows (shown with two decks or more) and the slot
// animations the page plays after a change. Paging wraps (the base's rule); every change of deck
// goes to the page's OnListRefresh.
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "screens/cards/UICardDeckBase.h"
#include "screens/cards/UICardManagementDeck.h"

class PAGE_CardManagement;

class UICardManagementDeckScroll : public UICardDeckBase {
  ENGINE_COMPONENT(UICardManagementDeckScroll, UICardDeckBase)

 public:
  using delEquipAniEndHandler = std::function<void()>;

  engine::Ref<UICardManagementDeck> m_Group;
  engine::Ref<UIWidget> m_LeftButton;
  engine::Ref<UIWidget> m_RightButton;
  ENGINE_REFS(m_Group)
  ENGINE_OPTIONAL_REFS(m_LeftButton, m_RightButton, mPAGE_CardManagement)

  void Init(PAGE_CardManagement& page, eBattleMode mode);
  void Begin() override;
  void OnRefresh(uint8_t deck) override;
  using UICardDeckBase::OnRefresh;
  void UnInit() override;
  int PageMaxCount() const { return mPageMaxCount; }

  // The page of the selected deck; none when no deck is selected.
  UICardManagementDeck* GetCurrentSelectGroup() const;
  void SetCard(int32_t card_idn, int card_position);
  void SetCardAlpha(int32_t card_idn, int card_position, float alpha);
  void CardUnEquipAni(int card_position, delEquipAniEndHandler end_callback);
  // After a slot's change: the deck shown again, the tutorial told, the end callback (once), then
  // the deck-change callback with the selected deck.
  void EquipEndAni();
  UICardManagementCardInDeck* GetGuideCardObject(int32_t card_idn) const;

 private:
  static bool IsCorrectPosition(int position) { return position >= 1 && position <= UICardManagementDeck::kSlots; }

  engine::Ref<PAGE_CardManagement> mPAGE_CardManagement;
  delEquipAniEndHandler mEquipAniEndCallback;
  int mPageMaxCount = 0;
};
