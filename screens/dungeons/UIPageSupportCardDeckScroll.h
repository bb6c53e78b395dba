#pragma once
// UIPageSupportCardDeckScroll: the deck pager of the battle preparation page, in its least form:
// the selected deck's name, its three card slots and two arrows that page through the decks of the
// page's battle mode (looping). The selected deck is the mode's saved deck number; a change is
// handed to the page (PAGE_Support::OnListRefresh), which saves it. A red mark covers each card
// the mode's card conditions exclude (the soul tower 2 floor's, the event dungeon's).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/Enums.h"
#include "screens/dungeons/SupportDeckView.h"

class PAGE_Support;

class UIPageSupportCardDeckScroll : public engine::Behaviour, public SupportDeckView {
  ENGINE_COMPONENT(UIPageSupportCardDeckScroll, engine::Behaviour)

 public:
  static constexpr int kSlots = 3;

  engine::Ref<UILabel> m_DeckNameText;
  std::array<engine::Ref<UILabel>, kSlots> m_SlotTexts;
  engine::Ref<UISprite> m_LeftButton;
  engine::Ref<UISprite> m_RightButton;
  std::array<engine::Ref<UISprite>, kSlots> m_Restraint;
  ENGINE_OPTIONAL_REFS(m_DeckNameText, m_SlotTexts, m_LeftButton, m_RightButton, m_Restraint, mPage)
  ENGINE_METHODS(OnLeftClicked, OnRightClicked)

  void Init(PAGE_Support& page, eBattleMode mode);
  // Selects the deck (1 when the player has no such deck) and shows it.
  void OnRefresh(uint8_t deck);
  void UnInit();
  void OnLeftClicked();
  void OnRightClicked();

  uint8_t NowSelectDeck() const override { return mNowSelectDeck; }
  std::vector<int32_t> SelectedDeckCards() const override { return mCardIDNCached; }
  int32_t DeckPower() const override { return mDeckPower; }
  int PageMaxCount() const { return mPageMaxCount; }
  // Whether the mode's conditions exclude the card: the last chosen soul tower 2 floor's (none
  // without its row), the last chosen event dungeon's; other modes exclude nothing.
  static bool IsRestrained(eBattleMode mode, int32_t card_idn);

 private:
  void Page(int step);

  engine::Ref<PAGE_Support> mPage;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
  int mPageMaxCount = 0;
  uint8_t mNowSelectDeck = 1;
  std::vector<int32_t> mCardIDNCached;
  int32_t mDeckPower = 0;
};
