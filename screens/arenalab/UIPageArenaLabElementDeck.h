#pragma once
// UIPageArenaLabElementDeck: the arena lab deck of the Ready and InBattle steps, one row of card
// slots per deck group (two in dual-deck seasons), and its save: the checks against the season's
// offer, a throttle of the season's deck_save_timeout seconds, then C2G_ArenaLabDeckSave with the
// play record's unsaved cards.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_ArenaLabPlayCardData.h"
#include "screens/arenalab/ArenaLabSteps.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UITabButton.h"
#include "ui/UITabManager.h"

class UIPageArenaLabCard;
namespace engine {
class Texture2D;
}

// One list row: the card slots of one deck group.
class UIPageArenaLabElementDeckContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaLabElementDeckContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_Grid;
  ENGINE_REFS(m_Grid)
  ENGINE_OPTIONAL_REFS(mCards)

  // The slots under the grid, numbered from 1 in their order.
  void Init(PAGE_ArenaLab& page, bool is_modify);
  void UnInit();
  void Setup(const std::vector<CS_ArenaLabPlayCardData>& cards, uint8_t deck_group);
  UIPageArenaLabCard* GetCard(int position) const;
  uint8_t DeckGroup() const { return mDeckGroup; }

 private:
  std::vector<engine::Ref<UIPageArenaLabCard>> mCards;
  uint8_t mDeckGroup = 0;
};

class UIPageArenaLabElementDeck : public UIPageArenaLabElement {
  ENGINE_COMPONENT(UIPageArenaLabElementDeck, UIPageArenaLabElement)

 public:
  static constexpr const char* kBackGroundAssetPath = "UI/Pictures/ArenaLabDeckBackground";

  engine::Ref<engine::TextAsset> m_AssetBackGround;
  engine::Ref<WQYarrow_ImageLoader> m_BackGroundLeft;
  engine::Ref<WQYarrow_ImageLoader> m_BackGroundRight;
  // One deck in the large list; two decks in the small one, a swipe or a group tab apart.
  engine::Ref<UIDraggablePanel2> m_DeckScrollLarge;
  engine::Ref<UIDraggablePanel2> m_DeckScrollSmall;
  engine::Ref<engine::GameObject> m_TabButtonRoot;
  engine::Ref<UITabManager> m_TabButtonManager;
  engine::Ref<UITabButton> m_DeckGroupButton_1;
  engine::Ref<UITabButton> m_DeckGroupButton_2;
  engine::Ref<engine::GameObject> m_DeckSaveBtn;
  engine::Ref<engine::GameObject> m_ThemeIconRoot;
  engine::Ref<engine::GameObject> m_ThemeButtonRoot;
  engine::Ref<engine::GameObject> m_PlayNoteButtonRoot;
  engine::Ref<engine::GameObject> m_BattleHistoryButtonRoot;
  engine::Ref<engine::GameObject> m_DeckChangeBtn;
  ENGINE_REFS(m_DeckScrollLarge, m_DeckScrollSmall)
  ENGINE_OPTIONAL_REFS(m_AssetBackGround, m_BackGroundLeft, m_BackGroundRight, m_TabButtonRoot,
                       m_TabButtonManager, m_DeckGroupButton_1, m_DeckGroupButton_2, m_DeckSaveBtn,
                       m_ThemeIconRoot, m_ThemeButtonRoot, m_PlayNoteButtonRoot,
                       m_BattleHistoryButtonRoot, m_DeckChangeBtn, mCurrentDeckScroll)
  ENGINE_METHODS(OnClickedSaveDeck, OnClickedVoteBanCard, OnClickedTheme, OnBattleHistoryClick,
                 OnDeckGroupIDXChangeClick, OnPlayNoteClick)

  void Init(PAGE_ArenaLab& page, bool is_modify, bool is_dualdeck);
  void Init(PAGE_ArenaLab& page) override { Init(page, false, false); }
  void UnInit() override;
  void Refresh() override;
  // The page's deck group changed: its row comes to the centre and its tab is chosen.
  void OnChagneDeckGroupIDX() override;
  void OnClickedSaveDeck();
  void OnClickedVoteBanCard();
  void OnClickedTheme();
  // Closing the history with 1 (a deck was copied) refreshes the page.
  void OnBattleHistoryClick();
  void OnPlayNoteClick();
  // The next deck group, 1 after the last tab.
  void OnDeckGroupIDXChangeClick();
  // The slot at a position from 0 in the row of the deck group (1 unless told), or none.
  UIPageArenaLabCard* GetCard(int position, uint8_t deck_group = 1) const;
  UIDraggablePanel2* CurrentDeckScroll() const { return mCurrentDeckScroll.get(); }
  KVL::DateTime EnableDeckSaveTime() const { return mEnableDeckSaveTime; }

 private:
  void OnChangedTab(UITabButton* button, bool is_first);
  int GroupCount() const;

  engine::Ref<UIDraggablePanel2> mCurrentDeckScroll;
  std::shared_ptr<engine::Texture2D> mBackGround;
  KVL::DateTime mEnableDeckSaveTime = KVL::DateTime::MinValue();
  bool mIsModify = false;
  bool mIsDual = false;
  int mRowCount = 1;
  std::vector<CS_ArenaLabPlayCardData> mCardList;
};
