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
  engine::Ref<engine::GameObject> m_ThemeIconRoot;
  engine::Ref<engine::GameObject> m_ThemeButtonRoot;
  engine::Ref<engine::GameObject> m_PlayNoteButtonRoot;
  engine::Ref<engine::GameObject> m_BattleHistoryButtonRoot;
  engine::Ref<engine::GameObject> m_DeckChangeBtn;
  ENGINE_OPTIONAL_REFS(m_Group1, m_Group2, m_Group2Root, m_DeckSaveBtn, m_ThemeIconRoot, m_ThemeButtonRoot,
                       m_PlayNoteButtonRoot, m_BattleHistoryButtonRoot, m_DeckChangeBtn)
  ENGINE_METHODS(OnClickedSaveDeck, OnClickedVoteBanCard, OnClickedTheme, OnBattleHistoryClick, OnDeckGroupIDXChangeClick,
                 OnPlayNoteClick)

  void Init(PAGE_ArenaLab& page, bool is_modify, bool is_dualdeck);
  void Init(PAGE_ArenaLab& page) override { Init(page, false, false); }
  void UnInit() override;
  void Refresh() override;
  void OnClickedSaveDeck();
  void OnClickedVoteBanCard();
  void OnClickedTheme();
  // Closing the history with 1 (a deck was copied) refreshes the page.
  void OnBattleHistoryClick();
  void OnPlayNoteClick();
  // The next deck group, 1 after the last.
  void OnDeckGroupIDXChangeClick();
  // The slot at a position from 0 of the first row, or none.
  UIPageArenaLabCard* GetCard(int position) const;
  KVL::DateTime EnableDeckSaveTime() const { return mEnableDeckSaveTime; }

 private:
  KVL::DateTime mEnableDeckSaveTime = KVL::DateTime::MinValue();
  bool mIsModify = false;
  bool mIsDual = false;
  std::vector<CS_ArenaLabPlayCardData> mCardList;
};
