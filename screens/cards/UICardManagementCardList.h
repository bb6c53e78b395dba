#pragma once
// UICardManagementCardList: the owned-card list of the card management page, a recycling list of
// rows (UICardManagementCardContent) built, filtered, ordered and marked by CardListRules. Order,
// direction and filters come from the page's run memory at Init and go back to it at UnInit.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "player/PlayerCardData.h"
#include "screens/cards/CardListRules.h"
#include "screens/growth/UICardManagementCardPackageDisassemble.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"

class PAGE_CardManagement;

class UICardManagementCardList : public engine::Behaviour,
                                 public UICardManagementCardPackageDisassemble::CardList {
  ENGINE_COMPONENT(UICardManagementCardList, engine::Behaviour)

 public:
  using eListOrderBy = CardListRules::eListOrderBy;

  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UILabel> m_CardHaveCount;
  engine::Ref<UIInput> m_CardSearch;
  engine::Ref<UILabel> m_FilterText;
  engine::Ref<UISpriteMulti> m_FilterOnOff;  // 0 off, 1 on
  engine::Ref<UIComboBox> m_OrderByComboBox;
  engine::Ref<UISpriteMulti> m_OrderDirection;  // 0 descending, 1 ascending
  engine::Ref<UILabel> m_CardSearchPlaceholder;
  engine::Ref<engine::GameObject> m_DisassembleButton;
  engine::Ref<UICardManagementCardPackageDisassemble> m_PackageDisassemble;
  ENGINE_REFS(m_ScrollView)
  ENGINE_OPTIONAL_REFS(m_CardHaveCount, m_CardSearch, m_FilterText, m_FilterOnOff,
                       m_OrderByComboBox, m_OrderDirection, m_CardSearchPlaceholder,
                       m_DisassembleButton, m_PackageDisassemble, mCardManager)
  ENGINE_METHODS(OnClickedCardListOrder, OnCardSearchSubmit, OnCardSearchSelect,
                 OnCardSearchDeselect, OnClickedFilterOnOff, OnPackageSellClicked)

  void Init(PAGE_CardManagement& page);
  void Begin(uint8_t deck) { Refresh(deck, true); }
  // Rows for the deck beside the list; rebuilt from the player model when asked.
  void Refresh(uint8_t deck, bool is_create_pair_data);
  void UnInit();

  void OnChangeOrderByCombo(eListOrderBy order);
  void OnClickedCardListOrder();
  void OnCardSearchSubmit();
  // The placeholder shows only while the search is empty and not being typed in.
  void OnCardSearchSelect();
  void OnCardSearchDeselect();
  // Opens or closes the package-disassembly panel; while it shows, a card tap picks the card.
  void OnPackageSellClicked();
  // The package panel's redraw.
  void Refresh(bool rebuild) override { Refresh(mCurrentSelectDeck, rebuild); }
  // Opens the filter popup with the three sets; its OK answer goes to SetFilter.
  void OnClickedFilterOnOff();
  // New filter bit sets (the filter popup's answer); a change refreshes.
  void SetFilter(int32_t grade, int32_t race, int32_t type);
  void OnCardClicked(const CardPairDataInfo& pair);

  int32_t GetPrevCardIDN(int32_t card_idn) const {
    return CardListRules::PrevCardIDN(mCardPairInfoList, card_idn);
  }
  int32_t GetNextCardIDN(int32_t card_idn) const {
    return CardListRules::NextCardIDN(mCardPairInfoList, card_idn);
  }
  const CardPairDataInfo* FindFirstNewCard() const;
  const CardPairDataInfo* FindCard(int32_t idn) const;
  const CardPairDataInfo* GetCard(int index) const;
  // The row showing the owned card, scrolled into the list when it is out of it; null when the
  // list holds no such card.
  engine::GameObject* GetCardForGuide(int32_t card_idn);
  std::vector<const CardPairDataInfo*> SharedCardList() const;
  // Whether the card may be disassembled; the first failing test (in a deck, lent to the guild, on
  // a dispatch mission, locked) answers false and, when asked, shows its toast.
  static bool IsEnableDisassemble(const CS_CardData& card, bool show_message);
  // The tutorial's reordering of the shown rows: the card's row to index `place` (kept inside the
  // list), and the owned card of the highest fighting power (the first of equals) to the front.
  void MoveCardTo(int32_t card_idn, int place);
  void MoveStrongestOwnedCardFirst();
  // Rebuilds only when the owned count differs from the rows held.
  void ReCreatePairCardDataByCardCount();

  const std::vector<CardPairDataInfo>& Rows() const { return mCardPairInfoList; }
  uint8_t CurrentSelectDeck() const { return mCurrentSelectDeck; }
  bool CheckRestraint() const { return mCheckRestraint; }
  // The rules as the page's mode and the list's settings make them.
  CardListRules MakeRules() const;

 private:
  void SetupRows(UIDraggablePanel2::Rows rows);
  void UpdateFilterOnOff();
  void UpdateOrderDirection();
  void UpdateDisassembleButton();

  engine::Ref<PAGE_CardManagement> mCardManager;
  std::vector<CardPairDataInfo> mCardPairInfoList;
  std::vector<CardPairDataInfo> mCardPairOriginalList;
  std::vector<CardPairDataInfo> mNewCardPairList;
  int32_t mFilterGrade = CardListRules::kAllGrades;
  int32_t mFilterRace = CardListRules::kAllRaces;
  int32_t mFilterType = CardListRules::kAllTypes;
  bool mCheckRestraint = false;
  eListOrderBy mCardListOrderBy = eListOrderBy::Grade;
  bool mIsDescending = true;
  uint8_t mCurrentSelectDeck = 0;
  bool mInitialised = false;
};
