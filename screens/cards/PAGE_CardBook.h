/*
 * Ties a page to its tabs and card cells. A tab carries the card list of one race, and the page
 * keeps a list of its own beside the current tab. Tabs and cells receive the page by reference in
 * Init and have a plain pointer for it, while the page takes clicks through OnTabClicked and
 * OnCardClicked. Cards travel as pointers to CardInfo or as integer ids, with 0 standing for no
 * card.
 */
#pragma once
// PAGE_CardBook: every card of the guide book, one tab per race, as a grid of middle card faces.
// Cards never owned nor made are covered; growth and card-piece progress show on each face. A tap
// opens the card book detail, whose arrows walk the current tab; the open card is remembered for
// the run, so coming back from a screen the popup led to (not from the home page) reopens it.
#include <cstdint>
#include <vector>

#include "data/CardInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardMiddle.h"

class PAGE_CardBook;

class UIPageCardBookTab : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageCardBookTab, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_TabName;
  engine::Ref<UISprite> m_TabIcon;
  engine::Ref<UIWidget> m_HighLight;
  engine::Ref<UIWidget> m_RaceCardsHaveCount;
  engine::Ref<UILabel> m_RaceCardsHaveCountTXT;
  bool m_IsDefaultSelected = false;
  ENGINE_OPTIONAL_REFS(m_TabName, m_TabIcon, m_HighLight, m_RaceCardsHaveCount,
                       m_RaceCardsHaveCountTXT)
  ENGINE_METHODS(OnClick)

  void Init(PAGE_CardBook& page, eCARD_RACE_TYPE race, std::vector<const CardInfo*> cards);
  void Selected(bool on, bool force);
  bool IsSelected() const { return mIsSelected; }
  void OnClick();

  // Holds plain pointers and owns nothing, so the CardInfo objects must outlive the tab.
  std::vector<const CardInfo*> CardRaceInfoList;
  eCARD_RACE_TYPE CardRaceType = eCARD_RACE_TYPE::None;

 private:
  PAGE_CardBook* mPageCardBook = nullptr;
  bool mIsSelected = false;
};

class UIPageCardBookCardContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageCardBookCardContent, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Block;
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<engine::Transform> m_StarUpPosition;
  std::vector<engine::Ref<engine::Transform>> m_CardPieceGaugePosition;
  engine::Ref<UIWidget> m_CardPieceGuage;
  engine::Ref<UISprite> m_CardPieceGuageBar;
  engine::Ref<UILabel> m_CardPieceTXT;
  ENGINE_OPTIONAL_REFS(m_Block, m_CardParent, m_StarUpPosition, m_CardPieceGaugePosition,
                       m_CardPieceGuage, m_CardPieceGuageBar, m_CardPieceTXT, mCard)
  ENGINE_METHODS(OnClick)

  void Init(PAGE_CardBook& page);
  // Drops only the link to the page; mCard and mCardIDN keep their last values, so a cell without
  // a page can still report a card.
  void UnInit() { mPageCardBook = nullptr; }
  void Setup(const CardInfo& card);
  void OnClick();
  int32_t CardIDN() const { return mCardIDN; }
  UI_CardMiddle* Card() const { return mCard.get(); }

 private:
  PAGE_CardBook* mPageCardBook = nullptr;
  engine::Ref<UI_CardMiddle> mCard;
  int32_t mCardIDN = 0;
  // Empty means no position has been recorded, which a zero vector could not tell apart from a
  // real one.
  std::optional<engine::Vector3> mOriginalStarPosition;
};

class PAGE_CardBook : public PageBase {
  ENGINE_COMPONENT(PAGE_CardBook, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_CardBook";

  struct CCardBookMemory {
    int32_t OpenPopupCardDetailIDN = 0;
  };
  // Static, so the remembered card can be reached without a page object, and returned by reference
  // so that callers such as PopupCardBookClose can write to it.
  static CCardBookMemory& mCardBookMemory();

  std::vector<engine::Ref<UIPageCardBookTab>> m_TabGrid;
  engine::Ref<UIDraggablePanel2> m_CardScrollView;
  ENGINE_REFS(m_CardScrollView)
  ENGINE_OPTIONAL_REFS(m_TabGrid, mCurrentTab)

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;

  void OnTabClicked(UIPageCardBookTab& tab);
  void OnCardClicked(int32_t card_idn);
  int32_t OnPrevCardhandler(int32_t card_idn);
  int32_t OnNextCardHandler(int32_t card_idn);
  // Puts back the initial 0, which means nothing to reopen: after card 1203 is closed here, no id
  // is left for a later visit.
  void PopupCardBookClose() { mCardBookMemory().OpenPopupCardDetailIDN = 0; }

  // Null while no tab is current, so the result needs a test.
  UIPageCardBookTab* CurrentTab() const { return mCurrentTab.get(); }
  const std::vector<engine::Ref<UIPageCardBookTab>>& Tabs() const { return mCardBookTabList; }

 private:
  void SetupRow(UIPageCardBookCardContent& row, int index);
  void OpenDetail(int32_t card_idn);

  std::vector<engine::Ref<UIPageCardBookTab>> mCardBookTabList;
  engine::Ref<UIPageCardBookTab> mCurrentTab;
  std::vector<const CardInfo*> mCardInfoList;
  bool mListBound = false;
};

void RegisterPAGE_CardBookTemplate();
