#pragma once
// UICardManagementDeckScroll: the deck panel of the card management page: a strip of deck pages
// (one row of a swiping recycling list per deck, three slots each), the selected deck's name, the
// paging arrows (shown with two decks or more), one page dot per deck and the slot animations the
// page plays after a change. Paging wraps (the base's rule); every change of deck goes to the
// page's OnListRefresh.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/card_deck/UICardDeckBase.h"
#include "screens/cards/UICardManagementDeck.h"
#include "ui/UIDraggablePanel2.h"

class PAGE_CardManagement;
namespace engine {
class Texture2D;
}  // namespace engine

class UICardManagementDeckScroll : public UICardDeckBase {
  ENGINE_COMPONENT(UICardManagementDeckScroll, UICardDeckBase)

 public:
  using delEquipAniEndHandler = std::function<void()>;
  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UIWidget> m_LeftButton;
  engine::Ref<UIWidget> m_RightButton;
  engine::Ref<UIGrid> m_OffDotGrid;
  engine::Ref<UISprite> m_OffDots;
  engine::Ref<UIWidget> m_OnDot;
  // The deck background image's bytes, decoded once at Init and shown by every page.
  static constexpr const char* kBackGroundDeckAssetPath = "UI/Pictures/CardDeckBackground";
  engine::Ref<engine::TextAsset> m_BackGroundDeckAsset;
  ENGINE_REFS(m_ScrollView)
  ENGINE_OPTIONAL_REFS(m_LeftButton, m_RightButton, m_OffDotGrid, m_OffDots, m_OnDot, m_offDotList,
                       mPAGE_CardManagement, m_BackGroundDeckAsset)

  void Init(PAGE_CardManagement& page, eBattleMode mode);
  void Begin() override;
  void OnRefresh(uint8_t deck) override;
  using UICardDeckBase::OnRefresh;
  void UnInit() override;
  int PageMaxCount() const { return mPageMaxCount; }
  // The colour preset of the deck name in the mode ("PreSet_...", a text colour code id).
  static const char* DeckNamePreset(eBattleMode mode);

  // The row of the selected deck; none when no row shows it.
  UICardManagementDeck* GetCurrentSelectGroup() const;
  // The row of a deck (from 1); none when no row shows it. Every live row.
  UICardManagementDeck* GetGroup(uint8_t deck) const;
  std::vector<UICardManagementDeck*> Groups() const;
  void SetCard(int32_t card_idn, int card_position);
  void SetCardAlpha(int32_t card_idn, int card_position, float alpha);
  void CardUnEquipAni(int card_position, delEquipAniEndHandler end_callback);
  // After a slot's change: the deck shown again, the tutorial told, the end callback (once), then
  // the deck-change callback with the selected deck.
  void EquipEndAni();
  // The slot holding the card in deck 1's row, for tutorial pointers.
  UICardManagementCardInDeck* GetGuideCardObject(int32_t card_idn) const;

  void UpdateDeck(uint8_t prev_deck, uint8_t select_deck, bool update_scroll);
  void UpdateDots(uint8_t select_deck);
  void OnSwipeChange(int index, bool begin, bool finished);
  const std::vector<engine::Ref<engine::Transform>>& OffDots() const { return m_offDotList; }

  // The strip's move from head row `head` (from 0) to deck `deck` (from 1) of `page_max`: one row
  // forward or back (wrapping between the last deck and deck 1), or a jump for two rows or more
  // back.

 private:
  static bool IsCorrectPosition(int position) {
    return position >= 1 && position <= UICardManagementDeck::kSlots;
  }
  void ShowDeckName(uint8_t deck);
  void ScrollInit(UIDraggablePanel2::Rows rows);
  void ScrollRemove(UIDraggablePanel2::Rows rows);
  void ScrollChangeIDX(UIDraggablePanel2::Rows rows);

  engine::Ref<PAGE_CardManagement> mPAGE_CardManagement;
  std::shared_ptr<engine::Texture2D>
      mBackGroundDeckTextrue;  // shared: the component must stay copyable
  std::vector<engine::Ref<engine::Transform>> m_offDotList;
  delEquipAniEndHandler mEquipAniEndCallback;
  int mPageMaxCount = 0;
};
