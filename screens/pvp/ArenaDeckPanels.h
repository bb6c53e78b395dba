#pragma once
// The arena page's deck, matchmaking-settings and other-player panels. Arena decks live only in
// the account's save file: the deck element edits them there (the surplus of an over-long deck is
// cut from its front, an idn the player no longer owns becomes an empty slot), and the page sends
// the chosen deck when a battle starts. The settings toggle the match options in the player's
// arena record (sent with the next search); the card panel shows a ranker's cards beside the row.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/Enums.h"
#include "screens/card_deck/UICardDeckBase.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "screens/pvp/UIPageArenaElement.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"

class POPUP_QuickSelection;

// One deck number under the deck.
class UIArena_DeckIndicator : public engine::Behaviour {
  ENGINE_COMPONENT(UIArena_DeckIndicator, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Background;
  engine::Ref<UILabel> m_Number;
  ENGINE_REFS(m_Background, m_Number)

  void Setup(int deck_index, bool selected);
  int mDeckIndex = 0;
};

// The arena deck: the cards of the shown saved deck, its name and the deck numbers.
class UIArena_Deck : public UICardDeckBase {
  ENGINE_COMPONENT(UIArena_Deck, UICardDeckBase)

 public:
  engine::Ref<UIDraggablePanel2> m_scrollView;
  engine::Ref<UIDraggablePanel2> m_indicatorView;
  ENGINE_REFS(m_scrollView, m_indicatorView)

  void Init(UICardDeckCardItem::CardClickCallback card_clicked, DeckChangeCallback deck_changed);
  void UnInit() override;
  void Begin() override;
  void OnRefresh(uint8_t deck) override;
  using UICardDeckBase::OnRefresh;

  // A deck longer than the card maximum keeps its last entries; true when it was cut.
  static bool TrimToMax(std::vector<int32_t>& card_idns, size_t max);

 private:
  UICardDeckCardItem::CardClickCallback mOnCardClick;
};

class UIPageArenaElementDeck : public UIPageArenaElement {
  ENGINE_COMPONENT(UIPageArenaElementDeck, UIPageArenaElement)

 public:
  engine::Ref<UIArena_Deck> m_ArenaDeck;
  ENGINE_REFS(m_ArenaDeck)
  ENGINE_OPTIONAL_REFS(mQuickSelection)
  ENGINE_METHODS(OnChangeKeyCardClicked, OnClearDeckClicked)

  void Init(PAGE_Arena& page) override;
  void UnInit() override;
  void Begin() override;
  void Refresh() override;
  uint8_t SelectedDeck() const { return m_ArenaDeck ? m_ArenaDeck->NowSelectDeck() : 1; }
  // Redraws the last selected saved deck (the tutorial's default deck).
  void RefreshSelected();
  void OnCardClick(int32_t card_idn, bool play_sound);
  void OnChangeKeyCardClicked();
  void OnClearDeckClicked();

 private:
  void OpenCardDetail(int32_t card_idn, bool from_picker);
  void OnCardDetailClosed(int button);

  engine::Ref<POPUP_QuickSelection> mQuickSelection;
};

// ---- matchmaking settings
// ------------------------------------------------------------------------

class UIPageArenaSettingContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaSettingContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Text;
  engine::Ref<UISprite> m_Check;
  ENGINE_REFS(m_Text, m_Check)
  ENGINE_METHODS(OnClicked)

  eArenaPlayerOptionFlag mOptionFlag = eArenaPlayerOptionFlag::None;
  std::function<void(eArenaPlayerOptionFlag)> mClickCallback;
  void Refresh();
  void OnClicked();
};

class UIPageArenaSetting : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaSetting, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_Root;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UIWidget> m_Title;
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UIPageArenaSettingContent> m_Template;
  ENGINE_REFS(m_Root, m_Frame, m_Grid, m_Template)
  ENGINE_OPTIONAL_REFS(m_Title, mRows)
  ENGINE_METHODS(OnBackgroundClicked)

  void Init();
  void UnInit();
  void SetShow(bool show);
  void Refresh();
  void OnBackgroundClicked();
  bool IsShown() const { return m_Root && m_Root->alpha() > 0; }
  const std::vector<engine::Ref<UIPageArenaSettingContent>>& Rows() const { return mRows; }

  // The options offered, in the enumeration's order.
  static std::vector<eArenaPlayerOptionFlag> OfferedOptions(
      eArenaPlayerOptionFlag match_option_flag);

 private:
  void OnRowClicked(eArenaPlayerOptionFlag flag);

  std::vector<engine::Ref<UIPageArenaSettingContent>> mRows;
  int mAddedFrameHeight = 0;
};

// ---- another player's cards
// ----------------------------------------------------------------------

class UIArena_OtherUserCardsInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIArena_OtherUserCardsInfo, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_Panel;
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UITable> m_NameTable;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_LevelText;
  engine::Ref<UIScrollView> m_ScrollView;
  engine::Ref<UIGrid> m_Grid;
  ENGINE_REFS(m_Panel, m_Frame, m_Name, m_LevelText, m_Grid)
  ENGINE_OPTIONAL_REFS(m_NameTable, m_ScrollView, mCards)
  ENGINE_METHODS(OnBackgroundClicked)

  void Init(int added_depth, int label_depth);
  void UnInit();
  void Setup(UIWidget& touched, const std::string& nickname, int32_t level,
             const std::vector<CS_CardBaseShortData>& cards);
  void SetShow(bool show);
  bool IsShown() const { return m_Panel && m_Panel->alpha() > 0; }
  void OnBackgroundClicked() { SetShow(false); }
  const std::vector<engine::Ref<UI_CardSmall>>& Cards() const { return mCards; }

 private:
  std::vector<engine::Ref<UI_CardSmall>> mCards;
};
