#pragma once
// POPUP_ArenaLabPlayNote: the arena lab's season statistics as the server keeps them: the cards
// entered most, the decks that won most and the decks that reached the complete-win count, for a
// season (picked in a drop-down) and a round (0 is the whole season). PlayerArenaData caches the
// rows per season, category and round; a body asks for its next page once per scroll to its last
// row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_ArenaLabPlayNoteDataCard.h"
#include "net/messages/CS_ArenaLabPlayNoteDataDeck.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UITabManager.h"
#include "ui/UI_CardSmall.h"

class POPUP_ArenaLabPlayNote;
struct ArenaLabPlayNoteRoundBase;
class FlitterMini;

// The rank of a row: its number, and for the first three its icon and colour.
struct ArenaLabPlayNoteRank {
  engine::Ref<UILabel> m_Rank;
  engine::Ref<UISpriteMulti> m_RankIcon;
  void VisitRefs(engine::RefVisitor& visitor);
  void Setup(int64_t rank);
};

class UIPopupArenaLabPlayNoteBodyCardsContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaLabPlayNoteBodyCardsContent, engine::Behaviour)

 public:
  ArenaLabPlayNoteRank m_RankDisplay;
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UIProgressBar> m_Bar;
  engine::Ref<UISpriteMulti> m_BarSprite;
  ENGINE_REFS(m_RankDisplay, m_CardParent, m_Count, m_Bar, m_BarSprite)
  ENGINE_OPTIONAL_REFS(mCard)

  void Init();
  void UnInit();
  void Setup(const CS_ArenaLabPlayNoteDataCard& row, int32_t max_enter_count, int32_t season_idx);
  // The count grows from 0 over 0.5 s through the tween engine; false when there is nothing to
  // grow.
  bool StartBarAnimation();
  // The final state drawn at once.
  void StopBarAnimation();
  float Ratio() const { return mRatio; }

 private:
  void Draw(float value);
  engine::Ref<UI_CardSmall> mCard;
  int32_t mCount = 0;
  float mRatio = 0;
  bool mAnimating = false;
};

class UIPopupArenaLabPlayNoteBodyDecksContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaLabPlayNoteBodyDecksContent, engine::Behaviour)

 public:
  ArenaLabPlayNoteRank m_RankDisplay;
  engine::Ref<UIWidget> m_OneDeckRoot;
  engine::Ref<UIWidget> m_TwoDeckRoot;
  engine::Ref<engine::GameObject> m_OneDeckGrid;
  engine::Ref<engine::GameObject> m_TwoDeckGrid1;
  engine::Ref<engine::GameObject> m_TwoDeckGrid2;
  engine::Ref<UILabel> m_Nickname;
  engine::Ref<UILabel> m_Count;
  ENGINE_REFS(m_RankDisplay, m_OneDeckRoot, m_TwoDeckRoot, m_OneDeckGrid, m_TwoDeckGrid1,
              m_TwoDeckGrid2, m_Nickname, m_Count)
  ENGINE_OPTIONAL_REFS(mOneDeck, mTwoDeck1, mTwoDeck2)

  void UnInit();
  void Setup(const CS_ArenaLabPlayNoteDataDeck& row, int32_t season_idx);

 private:
  engine::Ref<UI_CardSmall> mPlaceholder;
  std::vector<engine::Ref<UI_CardSmall>> mOneDeck;
  std::vector<engine::Ref<UI_CardSmall>> mTwoDeck1;
  std::vector<engine::Ref<UI_CardSmall>> mTwoDeck2;
};

// One category's list. The scroll-end flag goes on only after a refresh has set its rows up, so one
// refresh asks for at most one further page, and the next waits until the last row shows again.
class UIPopupArenaLabPlayNoteBodyBase : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPopupArenaLabPlayNoteBodyBase, UITabButtonBodyBase)

 public:
  eArenaLabPlayNoteCategoryType m_CategoryType = eArenaLabPlayNoteCategoryType::None;
  engine::Ref<UIDraggablePanel2> m_List;
  engine::Ref<UIWidget> m_NoData;
  engine::Ref<UILabel> m_LastUpdate;
  ENGINE_REFS(m_List, m_NoData, m_LastUpdate)
  ENGINE_OPTIONAL_REFS(mPopup)

  void Init(POPUP_ArenaLabPlayNote& popup);
  void UnInit();
  void Show() override;
  void Hide() override;
  void Refresh(bool reset_position);
  size_t RowCount() const;
  // The card body's rows started their bars.
  bool StartedBars() const { return mStartedBars; }

 private:
  void SetupRow(DP2ListItemBase& row, int index);
  void LoadNextPage();

  engine::Ref<POPUP_ArenaLabPlayNote> mPopup;
  std::vector<CS_ArenaLabPlayNoteDataCard> mCards;
  std::vector<CS_ArenaLabPlayNoteDataDeck> mDecks;
  int32_t mMaxEnterCount = 0;
  bool mScrollEnd = false;
  bool mStartedBars = false;
  bool mAnimateBars = false;
};

// Round 0 (the whole season) to the largest round.
class UIPopupArenaLabPlayNoteRound : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaLabPlayNoteRound, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_Grid;
  engine::Ref<engine::GameObject> m_Template;
  ENGINE_REFS(m_Grid, m_Template)
  ENGINE_OPTIONAL_REFS(mEntries)
  ENGINE_METHODS(OnEntryClicked)

  void Init(std::function<void(int32_t)> on_round);
  void SetMaxRound(int32_t max_round);
  // Beyond the largest round: ignored.
  void Select(int32_t round);
  void OnEntryClicked();
  int32_t MaxRound() const { return mMaxRound; }
  int32_t Selected() const { return mSelected; }

 private:
  std::function<void(int32_t)> mOnRound;
  std::vector<engine::Ref<engine::GameObject>> mEntries;
  int32_t mMaxRound = 0;
  int32_t mSelected = 0;
};

// The season drop-down: a header, and a list of the offered seasons while open.
class UIPopupArenaLabPlayNoteSeasonButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaLabPlayNoteSeasonButton, engine::Behaviour)

 public:
  static constexpr int MAX_COMBOBOX_SHOW_COUNT = 7;
  static constexpr int DEFAULT_SIZE = 56;
  static constexpr int kRowHeight = 50;

  engine::Ref<UILabel> m_Header;
  engine::Ref<UISpriteMulti> m_Arrow;
  engine::Ref<UIWidget> m_ListRoot;
  engine::Ref<UISprite> m_ListBackground;
  engine::Ref<engine::GameObject> m_ListGrid;
  // The clipped view of seven rows that the entries scroll in.
  engine::Ref<UIScrollView> m_ListScroll;
  engine::Ref<engine::GameObject> m_Template;
  // The shown season's rules as icons, re-laid in their table; each tap shows its tooltip.
  engine::Ref<UITable> m_RuleIconTable;
  engine::Ref<UIWidget> m_IconSingleDeck;
  engine::Ref<UIWidget> m_IconDualDeck;
  engine::Ref<UIWidget> m_IconDupCard;
  engine::Ref<UIWidget> m_IconPointCard;
  engine::Ref<UIWidget> m_IconTheme;
  ENGINE_REFS(m_Header, m_Arrow, m_ListRoot, m_ListBackground, m_ListGrid, m_Template)
  ENGINE_OPTIONAL_REFS(mEntries, m_ListScroll, m_RuleIconTable, m_IconSingleDeck, m_IconDualDeck,
                       m_IconDupCard, m_IconPointCard, m_IconTheme)
  ENGINE_METHODS(OnHeaderClicked, OnEntryClicked, OnBackgroundClicked, OnSingleDeckIconClicked,
                 OnDualDeckIconClicked, OnDupCardIconClicked, OnPointCardIconClicked,
                 OnThemeIconClicked)

  enum class eRuleIcon { SingleDeck, DualDeck, DupCard, PointCard, Theme };

  void Init(int32_t first, int32_t last, std::function<void(int32_t)> on_season);
  void ShowSeason(int32_t season);
  void OpenList();
  void CloseList();
  bool IsOpen() const { return mIsOpen; }
  void OnHeaderClicked();
  void OnEntryClicked();
  void OnBackgroundClicked();
  // The icons of the season's rules; none while the season has no cached information.
  void ShowRuleIcons(int32_t season);
  // The icon's tooltip for the shown season; empty without its information.
  std::string RuleTooltipText(eRuleIcon icon) const;
  void OnSingleDeckIconClicked() { ShowRuleTooltip(eRuleIcon::SingleDeck, m_IconSingleDeck.get()); }
  void OnDualDeckIconClicked() { ShowRuleTooltip(eRuleIcon::DualDeck, m_IconDualDeck.get()); }
  void OnDupCardIconClicked() { ShowRuleTooltip(eRuleIcon::DupCard, m_IconDupCard.get()); }
  void OnPointCardIconClicked() { ShowRuleTooltip(eRuleIcon::PointCard, m_IconPointCard.get()); }
  void OnThemeIconClicked() { ShowRuleTooltip(eRuleIcon::Theme, m_IconTheme.get()); }
  int32_t First() const { return mFirst; }
  int32_t Last() const { return mLast; }

 private:
  void ShowRuleTooltip(eRuleIcon icon, UIWidget* target);

  std::function<void(int32_t)> mOnSeason;
  std::vector<engine::Ref<engine::GameObject>> mEntries;
  int32_t mRuleSeason = 0;
  int32_t mFirst = 1;
  int32_t mLast = 1;
  int32_t mShown = 0;
  bool mIsOpen = false;
};

class POPUP_ArenaLabPlayNote : public PopupBase {
  ENGINE_COMPONENT(POPUP_ArenaLabPlayNote, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ArenaLabPlayNote";

  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UILabel> m_CompleteWinTabLabel;
  engine::Ref<UIPopupArenaLabPlayNoteRound> m_Round;
  engine::Ref<UIPopupArenaLabPlayNoteSeasonButton> m_Season;
  std::vector<engine::Ref<UIPopupArenaLabPlayNoteBodyBase>> m_Bodies;
  ENGINE_REFS(m_TabManager, m_CompleteWinTabLabel, m_Round, m_Season)
  ENGINE_OPTIONAL_REFS(m_Bodies, mCurrentBody)
  ENGINE_METHODS(OnHelpClicked)

  static void Open(delegatePopupCallback callback);
  static POPUP_ArenaLabPlayNote* Current();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void HandleBackKeyClicked() override;
  void OnHelpClicked();

  int32_t CurrentSeasonIDX() const { return mCurrentSeasonIDX; }
  int32_t CurrentRoundIDX() const { return mCurrentRoundIDX; }
  eArenaLabPlayNoteCategoryType CurrentCategory() const { return mCurrentCategory; }
  // The entered cards' bars grow only until they have grown once in this opening.
  bool FirstAnimation() const { return mFirstAnimation; }
  void Load(int32_t season, int32_t round, eArenaLabPlayNoteCategoryType category, bool from_server,
            std::function<void(const ArenaLabPlayNoteRoundBase*, bool)> on_data);
  void OnData(int32_t season, int32_t round, eArenaLabPlayNoteCategoryType category, bool is_reset);

 private:
  UIPopupArenaLabPlayNoteBodyBase* BodyOf(eArenaLabPlayNoteCategoryType category) const;

  engine::Ref<UIPopupArenaLabPlayNoteBodyBase> mCurrentBody;
  int32_t mCurrentSeasonIDX = 0;
  int32_t mCurrentRoundIDX = 0;
  eArenaLabPlayNoteCategoryType mCurrentCategory = eArenaLabPlayNoteCategoryType::None;
  bool mForceUpdate = true;
  bool mFirstAnimation = true;
};

void RegisterPOPUP_ArenaLabPlayNoteTemplate();
