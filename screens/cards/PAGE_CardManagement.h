#pragma once
// PAGE_CardManagement: the page on which the player builds decks: the deck panel above the
// owned-card list, the slot-choice cover and the flying card. Loaded as "PAGE_CardManagement" with
// the battle mode (element 0, the world dungeon by default) and a card to open (element 1).
//
// The mode chooses the deck store. Server decks change only when the game server's answer arrives;
// each request locks input (while connected) and its answer unlocks it before anything else, so a
// refusal or an answer for a deck no longer shown never leaves the page locked. Soul tower and
// event dungeon decks are written to the save file after every change; the soul tower 2 list stays
// in memory.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/core/AnyValue.h"
#include "net/messages/Enums.h"
#include "screens/cards/CardListRules.h"
#include "screens/cards/UICardManagementCardList.h"
#include "screens/cards/UICardManagementDeckScroll.h"
#include "screens/cards/UICardManagementEquipCardAni.h"
#include "ui/PageBase.h"
#include "ui/UIChangeCover.h"

class CardManagementHost;

class PAGE_CardManagement : public PageBase {
  ENGINE_COMPONENT(PAGE_CardManagement, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_CardManagement";

  // The list settings kept for the whole run (never saved).
  struct CCardManagementMemory {
    CardListRules::eListOrderBy CardListOrderby = CardListRules::eListOrderBy::Grade;
    bool IsDescending = true;
    int32_t FilterGrade = CardListRules::kAllGrades;
    int32_t FilterRace = CardListRules::kAllRaces;
    int32_t FilterType = CardListRules::kAllTypes;
    int32_t OpenPopupCardDetailIDN = 0;
  };
  static CCardManagementMemory& CardManagementMemory();

  engine::Ref<UICardManagementDeckScroll> m_DeckScroll;
  engine::Ref<UICardManagementCardList> m_ViewCardList;
  std::vector<engine::Ref<UICardManagementEquipCardAni>> m_CardEquipAnis;
  engine::Ref<UIChangeCover> m_UIChangeCover;
  ENGINE_REFS(m_DeckScroll, m_ViewCardList, m_UIChangeCover)
  ENGINE_OPTIONAL_REFS(m_CardEquipAnis)
  ENGINE_METHODS(OnResetClicked, OnPageGuideBookClicked)

  eBattleMode BattleMode() const { return mBattleMode; }
  int32_t SavedIDNToChange() const { return mSavedIDNToChange; }

  engine::Task PostInit() override;
  void UnInit() override;
  void Refresh() override;
  void Begin() override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;
  void OnReActive(std::string_view popupName, bool interaction) override;

  void OnCardClicked(int32_t card_idn);
  void EquipCardEmptySlot(int32_t card_idn);
  void EquipCardSlot(int32_t card_idn, int slot_idx);
  void UnEquipCard(int32_t card_idn);
  void CardChangeFromDeckChangePanel(int card_position);
  void OnListRefresh(uint8_t select_deck);
  void OnResetClicked();
  void OnPageGuideBookClicked();
  void PlayEquipAnimation(uint8_t deck_idx, int card_position, int32_t card_idn, bool is_set);
  void CardDetailPopupClose(int btn_id, const ValueArray& params);
  void OnChangedCardFromDetail(int32_t card_idn);

 private:
  uint8_t CurrentDeck() const { return m_DeckScroll ? m_DeckScroll->NowSelectDeck() : 0; }
  bool IsLocalDeck() const;
  // The local list of the shown deck, or null.
  std::vector<int32_t>* LocalList() const;
  void SaveLocal() const;
  void OpenChangeCover(int32_t card_idn);
  // Sends one slot change of the shown server deck; the answer unlocks input and animates.
  void SendDeckSet(int position, int32_t card_idn, bool is_set);
  void OpenCardDetail(int32_t card_idn);

  // What the page's tutorial script asks of the page, while the page lives.
  std::shared_ptr<CardManagementHost> mTutorialHost;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
  int32_t tmpCustomSelectCardIdn = 0;
  int32_t mSavedIDNToChange = 0;
};

void RegisterPAGE_CardManagementTemplate();
