#pragma once
// UICardDeckBase: the deck panel every deck display derives from: which deck of the battle mode is
// selected (from 1), paging with wrap-around, the deck's fighting power and a cache of the selected
// deck's card idns slot by slot (0 for an empty slot) that the card detail steps through.
//
// Showing a saved deck also cleans it: an entry naming a card the player no longer owns becomes 0,
// and the save file is written once when something changed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "net/messages/Enums.h"
#include "screens/card_deck/UICardDeckCardItem.h"

struct G2C_CardDeckNameChangeAck;

class UIDraggablePanel2;

class UICardDeckBase : public engine::Behaviour {
  ENGINE_COMPONENT(UICardDeckBase, engine::Behaviour)

 public:
  using DeckChangeCallback = std::function<void(uint8_t deck)>;

  // Every name operation does nothing without the input.
  engine::Ref<UIInput> m_DeckNameInput;
  engine::Ref<UILabel> m_DeckNameText;
  engine::Ref<UILabel> m_FightingPower;
  ENGINE_OPTIONAL_REFS(m_DeckNameInput, m_DeckNameText, m_FightingPower)
  ENGINE_METHODS(OnPrevDeckClicked, OnNextDeckClicked, OnDeckNameSelect, OnDeckNameDeSelect,
                 OnDeckNameSubmit)

  uint8_t NowSelectDeck() const { return mNowSelectDeck; }
  eBattleMode BattleMode() const { return mBattleMode; }
  void set_BattleMode(eBattleMode mode) { mBattleMode = mode; }
  const std::vector<int32_t>& CardIDNCached() const { return mCardIDNCached; }
  int32_t DeckPower = 0;

  void SetDeckChangeCallback(DeckChangeCallback callback) {
    mOnDeckChangeCallBack = std::move(callback);
  }
  void OnRefresh() { OnRefresh(mNowSelectDeck); }

  virtual void UnInit() { mCardIDNCached.clear(); }
  virtual void Begin() {}
  // The deck's neighbouring card, wrapping and skipping empty slots; the idn itself when it is not
  // in the deck, is 0 or less, or has no neighbour.
  virtual int32_t GetPrevCardIDN(int32_t card_idn) const;
  virtual int32_t GetNextCardIDN(int32_t card_idn) const;
  // Selects the deck, rebuilds the cache and the fighting power.
  virtual void OnRefresh(uint8_t deck);
  // Sums the owned cards' fighting power into DeckPower and shows it ("N0"); nothing without a
  // label.
  virtual void UpdateFightingPower();

  void OnPrevDeckClicked();
  void OnNextDeckClicked();
  void UpdateDeckListCache();

  // The deck name. Focus shows the stored name, focus lost puts it back (an edit not submitted is
  // dropped), submit keeps a saved deck's new name at once and asks the server for its own decks;
  // the client checks nothing of a name, the server's answer decides. Tower 2 has no name.
  void SetDeckNameOnEnable(bool is_on);
  void OnDeckNameSelect();
  void OnDeckNameDeSelect();
  void OnDeckNameSubmit();
  void G2C_CardDeckNameChangeAckHandler(const G2C_CardDeckNameChangeAck& answer);

 protected:
  // Binds a list's rows to the deck's card slots (`count` of them): each slot numbered from 1 and
  // tapped through `clicked`; on a refresh each is named "Slot_N" and shows the deck's card at its
  // place, or the empty frame. `refreshed` runs after each refresh.
  void BindCardSlots(UIDraggablePanel2& list, int count,
                     UICardDeckCardItem::CardClickCallback clicked,
                     std::function<void()> refreshed = {});

  // The deck a paging button leads to; 0 when the mode does not page.
  uint8_t PagedDeck(int step) const;
  void ChangeDeck(uint8_t deck);

  // The selected deck's stored name: the saved deck's, or the server deck's ("COMMON_EmptyDeckName"
  // without one).
  std::string StoredDeckName() const;

  uint8_t mNowSelectDeck = 1;
  DeckChangeCallback mOnDeckChangeCallBack;
  std::string mUpdateCardDeckName;
  uint8_t mUpdateDeckIdx = 0;
  std::vector<int32_t> mCardIDNCached;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
};
