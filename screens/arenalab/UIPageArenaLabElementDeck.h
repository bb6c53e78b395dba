#pragma once
// UIPageArenaLabElementDeck: the arena lab deck of the Ready and InBattle steps, one row of card
// slots per deck group (two in dual-deck seasons), and its save: the checks against the season's
// offer, a throttle of the season's deck_save_timeout seconds, then C2G_ArenaLabDeckSave with the
// play record's unsaved cards.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_ArenaLabPlayCardData.h"
#include "screens/arenalab/ArenaLabSteps.h"

class UIPageArenaLabCard;

class UIPageArenaLabElementDeck : public UIPageArenaLabElement {
  ENGINE_COMPONENT(UIPageArenaLabElementDeck, UIPageArenaLabElement)

 public:
  // The slots of deck group 1, then those of deck group 2 (shown in dual-deck seasons only).
  std::vector<engine::Ref<UIPageArenaLabCard>> m_Group1;
  std::vector<engine::Ref<UIPageArenaLabCard>> m_Group2;
  engine::Ref<UIWidget> m_Group2Root;
  engine::Ref<engine::GameObject> m_DeckSaveBtn;
  ENGINE_OPTIONAL_REFS(m_Group1, m_Group2, m_Group2Root, m_DeckSaveBtn)
  ENGINE_METHODS(OnClickedSaveDeck, OnClickedVoteBanCard)

  void Init(PAGE_ArenaLab& page, bool is_modify, bool is_dualdeck);
  void Init(PAGE_ArenaLab& page) override { Init(page, false, false); }
  void UnInit() override;
  void Refresh() override;
  void OnClickedSaveDeck();
  void OnClickedVoteBanCard();
  // The slot at a position from 0 of the first row, or none.
  UIPageArenaLabCard* GetCard(int position) const;
  KVL::DateTime EnableDeckSaveTime() const { return mEnableDeckSaveTime; }

 private:
  KVL::DateTime mEnableDeckSaveTime = KVL::DateTime::MinValue();
  bool mIsModify = false;
  bool mIsDual = false;
  std::vector<CS_ArenaLabPlayCardData> mCardList;
};
