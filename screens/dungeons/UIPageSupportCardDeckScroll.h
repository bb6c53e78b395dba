#pragma once
// UIPageSupportCardDeckScroll: the deck pager of the battle preparation page: one page a deck of
// the page's battle mode (a row of a swiping recycling list, three slots each), the selected deck's
// name, the paging arrows and one dot a deck. Every mode but soul tower 2 (one fixed deck, no name
// to edit) pages round from the last deck to the first. A change of deck goes to the page's
// OnListRefresh, which saves it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "screens/card_deck/UICardDeckBase.h"
#include "ui/UIDraggablePanel2.h"

class PAGE_Support;
class UIPageSupportDeck;
namespace engine {
class Texture2D;
}

class UIPageSupportCardDeckScroll : public UICardDeckBase {
  ENGINE_COMPONENT(UIPageSupportCardDeckScroll, UICardDeckBase)

 public:
  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UIWidget> m_LeftButton;
  engine::Ref<UIWidget> m_RightButton;
  engine::Ref<UIGrid> m_OffDotGrid;
  engine::Ref<UISprite> m_OffDots;
  engine::Ref<UISprite> m_OnDot;
  // The deck background image's bytes, decoded once at Init and shown by every page.
  static constexpr const char* kCardDeckAssetPath = "UI/Pictures/CardDeckBackground";
  engine::Ref<engine::TextAsset> m_CardDeckAsset;
  ENGINE_REFS(m_ScrollView)
  ENGINE_OPTIONAL_REFS(m_LeftButton, m_RightButton, m_OffDotGrid, m_OffDots, m_OnDot,
                       m_CardDeckAsset, m_offDotList, mPageSupportManagement)

  void Init(PAGE_Support& page, eBattleMode mode);
  // Selects the deck and shows it: the same deck sets every page up again, another one pages to it.
  void OnRefresh(uint8_t deck) override;
  using UICardDeckBase::OnRefresh;
  void UnInit() override;
  // As the base, and the card reached is the one the page remembers as open in the card detail.
  int32_t GetPrevCardIDN(int32_t card_idn) const override;
  int32_t GetNextCardIDN(int32_t card_idn) const override;
  // The card at a deck position (1 to 3) of the shown deck leaves; then the deck is shown again and
  // the page told.
  void CardUnEquipAni(int position);

  int PageMaxCount() const { return mPageMaxCount; }
  bool SelectedDeckHasCard() const;
  const std::vector<engine::Ref<engine::Transform>>& OffDots() const { return m_offDotList; }
  // The page of a deck (from 1), when a row shows it.
  UIPageSupportDeck* GetDeck(uint8_t deck) const;
  // The colour preset of the deck name in the mode ("PreSet_...", a text colour code id).
  static const char* DeckNamePreset(eBattleMode mode);
  // Whether the mode's conditions exclude the card: the last chosen soul tower 2 floor's (none
  // without its row), the last chosen event dungeon's; other modes exclude nothing.
  static bool IsRestrained(eBattleMode mode, int32_t card_idn);
  // The pager's move from head page `head` (from 0) to deck `deck` (from 1) of `page_max`.

  void UpdateDeck(uint8_t previous, uint8_t selected, bool scroll);
  void OnSwipeChange(int index, bool begin, bool finished);

 private:
  void ShowDeckName(uint8_t deck);
  void UpdateDots(uint8_t deck);
  std::vector<int32_t> DeckCards(uint8_t deck) const;
  void ScrollInit(UIDraggablePanel2::Rows rows);
  void ScrollRemove(UIDraggablePanel2::Rows rows);
  void ScrollChangeIDX(UIDraggablePanel2::Rows rows);

  engine::Ref<PAGE_Support> mPageSupportManagement;
  std::vector<engine::Ref<engine::Transform>> m_offDotList;
  int mPageMaxCount = 0;
  std::shared_ptr<engine::Texture2D>
      mCardDeckBackGround;  // shared: the component must stay copyable
};
