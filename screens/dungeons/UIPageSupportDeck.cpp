/*
 * Fills one page of the pager: Init ties the slots to the page and its background, Setup puts a
 * deck's cards in them, and UnInit lets both go.
 */
#include "screens/dungeons/UIPageSupportDeck.h"

#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/UIPageSupportCardDeckScroll.h"

void UIPageSupportDeck::Init(PAGE_Support& page, engine::Texture2D* background) {
  mPage_support = &page;
  if (m_DeckBackGround) {
    m_DeckBackGround->UnSet();
    if (background != nullptr) m_DeckBackGround->SetupByTexture(background);
  }
  // The click handlers hold a Ref and test it, so a tap after the page is gone does nothing.
  engine::Ref<PAGE_Support> owner(&page);
  for (int i = 0; i < kSlots; ++i) {
    m_Decks[i]->Init(i + 1, [owner](int32_t idn) {
      if (owner) owner->OnCardClicked(idn);
    });
    if (m_Restraint[i]) m_Restraint[i]->set_alpha(0.0f);
  }
}

void UIPageSupportDeck::UnInit() {
  if (m_DeckBackGround) m_DeckBackGround->UnSet();
  for (auto& slot : m_Decks) slot->Uninit();
  mPage_support = nullptr;
}

void UIPageSupportDeck::Setup(eBattleMode mode, const std::vector<int32_t>& card_idns) {
  for (int i = 0; i < kSlots; ++i) {
    // A list of only 101 fills the slots with 101, 0 and 0.
    const int32_t idn =
        i < static_cast<int>(card_idns.size()) ? card_idns[static_cast<size_t>(i)] : 0;
    m_Decks[i]->Setup(idn);
    // A slot left empty (0, or a card no longer owned) has nothing to mark.
    const bool restrained =
        m_Decks[i]->CardIDN > 0 && UIPageSupportCardDeckScroll::IsRestrained(mode, idn);
    if (m_Restraint[i]) m_Restraint[i]->set_alpha(restrained ? 1.0f : 0.0f);
  }
}

UI_CardMiddle* UIPageSupportDeck::GetGuideCardObject(int32_t card_idn) const {
  // An empty slot has CardIDN 0, so a search for 0 would otherwise find it.
  if (card_idn < 1) return nullptr;
  for (const auto& slot : m_Decks) {
    if (slot && slot->CardIDN == card_idn) return slot->GetCardMiddle();
  }
  return nullptr;
}
