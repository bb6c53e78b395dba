/*
 * Each of the five panels derives from UIPageArenaElement, receives the page through Init and
 * overrides the base hooks it needs, so the page can drive them all through one interface. The two
 * list panels own the data as vectors and fill row components by index through SetupRow; a row
 * keeps its own copy of what it was given, so a later click doesn't have to look it up again.
 * Rules that need only their arguments, such as the next gauge mode or the score gauge, are static
 * functions and can be called without a panel.
 */
#pragma once
// The arena page's panels: the information panel (league title, record, score, ranking and a
// switchable time or reward gauge), the tier-info list (the league's tiers and divisions with the
// player's rating gauge), the ranker list (paged ranking of the selected tier and division with the
// player's own row), the Rookie promotion progress and the Rookie league mission.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_ArenaConfig.h"
#include "net/messages/CS_ArenaPromotionData.h"
#include "net/messages/CS_ArenaUser.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_MissionData.h"
#include "net/messages/Enums.h"
#include "screens/pvp/UIPageArenaElement.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"
#include "ui/UIRewardProgressManager.h"

// ---- information panel
// ----------------------------------------------------------------------------

class UIPageArenaElementInformation : public UIPageArenaElement {
  ENGINE_COMPONENT(UIPageArenaElementInformation, UIPageArenaElement)

 public:
  enum class eProgressBarInfo { GetReward = 0, LeftTimeRound = 1, LeftTimeSeason = 2 };

  engine::Ref<UILabel> m_Title;
  std::string m_BackGroundAsset;
  engine::Ref<WQYarrow_ImageLoader> m_BackGround;
  engine::Ref<UILabel> m_History;
  engine::Ref<UILabel> m_RatingPoint;
  engine::Ref<UILabel> m_Ranking;
  engine::Ref<engine::GameObject> m_BtnsRoot;
  engine::Ref<UILabel> m_TimeGueageLabel;
  engine::Ref<UIProgressBar> m_TimeGuage;
  engine::Ref<engine::GameObject> m_RewardHelpBtn;
  engine::Ref<engine::GameObject> m_HistoryBtn;
  ENGINE_REFS(m_Title, m_History, m_RatingPoint, m_Ranking, m_TimeGueageLabel, m_TimeGuage)
  ENGINE_OPTIONAL_REFS(m_BackGround, m_BtnsRoot, m_RewardHelpBtn, m_HistoryBtn)
  ENGINE_METHODS(OnGaugeLeftClicked, OnGaugeRightClicked, OnHelpClicked, OnRoundTimeClicked,
                 OnRoundRewardClick, OnHistoryClicked)

  void Init(PAGE_Arena& page) override;
  void UnInit() override;
  void Begin() override;
  void Refresh() override;
  void SetEmpty() override;
  // After an info answer: the reward gauge while the round's minimum battle count is not reached,
  // else the round's time with its one-second tick.
  void RefreshFromInfoget();
  eProgressBarInfo CurrentProgressBarInfo() const { return mCurrentProgressBarInfo; }
  // Reports the flag itself, not whether a tick has happened yet.
  bool TickOn() const { return mRunLateUpdate; }

  // Both arrows run the same step with no direction passed on, so left does not undo right: two
  // presses, one on each arrow, advance the gauge twice.
  void OnGaugeLeftClicked() { SwitchGauge(); }
  void OnGaugeRightClicked() { SwitchGauge(); }
  void OnHelpClicked();
  void OnRoundTimeClicked();
  void OnRoundRewardClick();
  void OnHistoryClicked();

  // The gauge mode the arrows switch to.
  static eProgressBarInfo NextGauge(eProgressBarInfo current, bool hasSeasonRounds, bool master);

 protected:
  void LateUpdate() override;

 private:
  // Takes no argument, so the mode to leave can only come from mCurrentProgressBarInfo; NextGauge
  // is static and has to be handed that mode.
  void SwitchGauge();
  void RefreshGauge();

  // Off until the panel turns it on, so a panel that was only constructed reports no tick through
  // TickOn.
  bool mRunLateUpdate = false;
  // The reward gauge is the mode before any refresh or arrow press.
  eProgressBarInfo mCurrentProgressBarInfo = eProgressBarInfo::GetReward;
  float tmpTimeInterval = 0.0f;
};

// ---- tier-info list
// ------------------------------------------------------------------------------

class UIPageArenaElementTierInfo;

// One row of the tier list, standing for a single division of a tier. It works only between Init,
// which stores the owning panel, and UnInit, which drops it.
class UIPageArenaElementTierInfoContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaElementTierInfoContent, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_SelectedFrame;
  engine::Ref<UISprite> m_CurrentTierAndDivision;
  engine::Ref<UISprite> m_TierBG;
  engine::Ref<UIIcon> m_TierIcon;
  engine::Ref<UIIcon> m_DivisionIcon;
  engine::Ref<UILabel> m_TierTitle;
  ENGINE_REFS(m_SelectedFrame, m_CurrentTierAndDivision, m_TierBG, m_TierIcon, m_DivisionIcon,
              m_TierTitle)
  ENGINE_OPTIONAL_REFS(mTierInfo)
  ENGINE_METHODS(OnClicked)

  void Init(UIPageArenaElementTierInfo& owner) { mTierInfo = &owner; }
  // Clears the owner only. The tier, division and index keep their last values until the next
  // Setup, so they say nothing about whether the row is still in use.
  void UnInit() { mTierInfo = nullptr; }
  void Setup(eARENA_LEAGUE_TIER tier, const CS_ArenaDivisionConfig& division, int index, bool mine,
             bool selected);
  void OnClicked();

  eARENA_LEAGUE_TIER m_Tier = eARENA_LEAGUE_TIER::None;
  // Held by value, so the row's rating range stays valid even when the panel rebuilds its league
  // list.
  CS_ArenaDivisionConfig m_Division;
  // A method despite its field-like name; it reads m_Division on each call and so can't drift from
  // it.
  int32_t m_RatingMin() const { return m_Division.rating_min; }
  int32_t m_RatingMax() const { return m_Division.rating_max; }

 private:
  engine::Ref<UIPageArenaElementTierInfo> mTierInfo;
  // Stays -1, which is no valid list position, until the row has been given one.
  int mIndex = -1;
};

class UIPageArenaElementTierInfo : public UIPageArenaElement {
  ENGINE_COMPONENT(UIPageArenaElementTierInfo, UIPageArenaElement)

 public:
  // Joins a division with the tier it belongs to, so that tiers and their divisions can lie in one
  // flat list and a single index picks both.
  struct C_TierDivision {
    eARENA_LEAGUE_TIER tier = eARENA_LEAGUE_TIER::None;
    CS_ArenaDivisionConfig division;
  };
  // The label and the bar's fill from 0 to 1, made together by GaugeOf so they can't disagree. In
  // a division from 200 to 400, a score of 250 gives "250 / 400" and (250 - 200) / (400 - 200) =
  // 0.25. Without a top, 1234 gives just "1,234" and a full bar, while a score below such a
  // division is shown against its minimum, as "150 / 400" with an empty bar. A division from 300
  // to 300 has no width to divide by and counts as full.
  struct Gauge {
    std::string text;
    float value = 0;
  };

  engine::Ref<UIDraggablePanel2> m_TierScroll;
  engine::Ref<UIProgressBar> m_Guage;
  engine::Ref<UITable> m_GuageTable;
  engine::Ref<UILabel> m_GuageText;
  ENGINE_REFS(m_TierScroll, m_Guage, m_GuageText)
  ENGINE_OPTIONAL_REFS(m_GuageTable)
  ENGINE_METHODS(OnLeftClicked, OnRightClicked)

  void Init(PAGE_Arena& page) override;
  void UnInit() override;
  void Begin() override;
  void Refresh() override;
  void SetupRow(UIPageArenaElementTierInfoContent& row, int index);
  void OnSelect(int index);
  void OnLeftClicked();
  void OnRightClicked();
  // Refers to the panel's own vector, so iterators and element references taken from it don't
  // outlast a rebuild of the list.
  const std::vector<C_TierDivision>& LeagueList() const { return mLeagueList; }

  // The gauge of the player's score against a division, by where the player stands to it (-1
  // below, 0 in it, 1 above); an unbounded maximum is the largest int.
  static Gauge GaugeOf(int compare, int32_t score, int32_t rating_min, int32_t rating_max);

 private:
  int SelectedIndex() const;

  std::vector<C_TierDivision> mLeagueList;
  bool mRun2FocusMyTier = false;
};

// ---- ranker list
// ---------------------------------------------------------------------------------

class UIArena_Ranker : public engine::Behaviour {
  ENGINE_COMPONENT(UIArena_Ranker, engine::Behaviour)

 public:
  using TooltipCallback = std::function<void(const std::string& nickname, int32_t level,
                                             const std::vector<CS_CardBaseShortData>& cards,
                                             UIWidget& widget, bool show)>;

  engine::Ref<UIWidget> m_Widget;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UISpriteMulti> m_Flags;
  engine::Ref<UILabel> m_Ranking;
  engine::Ref<UILabel> m_UserName;
  engine::Ref<UILabel> m_Score;
  ENGINE_REFS(m_Widget, m_Frame, m_Flags, m_Ranking, m_UserName, m_Score)
  ENGINE_METHODS(OnClicked)

  void Init(TooltipCallback callback) { mTooltipCallBack = std::move(callback); }
  // Rank, name (with level), score; the own row in its own colours.
  void Setup(int64_t ranking, const std::string& nickname, int32_t level, int32_t score, bool mine,
             bool frame, std::vector<CS_CardBaseShortData> cards);
  // Takes the row back to showing no player.
  void SetEmpty();
  void OnClicked();

  // The medal shown for a rank (-1 for none), and the rank and name presets.
  static int MedalIndex(int64_t ranking);

 private:
  // Empty until Init has run; calling an empty std::function throws std::bad_function_call.
  TooltipCallback mTooltipCallBack;
  // The name, level and cards are kept because the tooltip callback takes them as separate values
  // on a click, long after Setup has returned.
  std::string mNickname;
  int32_t mUserLevel = 0;
  std::vector<CS_CardBaseShortData> mUserCardList;
  // Tells a row with a player from an empty one, which an empty name or a level of 0 could not do
  // reliably.
  bool mHasUser = false;
};

// Unlike the other panels it overrides neither Begin nor Refresh, so those calls run the base
// version. Its content goes through RequestRankerPage and Redraw instead.
class UIPageArenaElementRankerScroll : public UIPageArenaElement {
  ENGINE_COMPONENT(UIPageArenaElementRankerScroll, UIPageArenaElement)

 public:
  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UIProgressBar> m_ScrollBar;
  engine::Ref<UILabel> m_ArenaMessage;
  engine::Ref<UIArena_Ranker> m_MyRanking;
  engine::Ref<UILabel> m_Page;
  engine::Ref<UILabel> m_LastUpdate;
  engine::Ref<UISprite> m_BackGround;
  engine::Vector2 m_BackGroundSize{366, 500};
  engine::Vector2 m_ScrollSize{220, 354};
  engine::Ref<engine::Transform> m_ScrollPositionSmall;
  engine::Ref<engine::Transform> m_ScrollPositionLarge;
  ENGINE_REFS(m_ScrollView, m_ArenaMessage, m_MyRanking, m_Page, m_LastUpdate)
  ENGINE_OPTIONAL_REFS(m_ScrollBar, m_BackGround, m_ScrollPositionSmall, m_ScrollPositionLarge)
  ENGINE_METHODS(OnPrevClicked, OnNextClicked, OnRefreshClicked)

  void Init(PAGE_Arena& page) override;
  void UnInit() override;
  void SetEmpty() override;
  void SetupSizeSmall(bool small);
  // The tier, division and page together name one page of one ranking; the same page number under
  // another division is different data.
  void RequestRankerPage(eARENA_LEAGUE_TIER tier, uint8_t division, int32_t page, bool force);
  void Redraw();
  void SetupRow(UIArena_Ranker& row, int index);
  void OnPrevClicked();
  void OnNextClicked();
  void OnRefreshClicked();
  bool IsLookingForRanking() const { return mIsLookingForRanking; }
  int32_t CurrentPage() const { return mCurrentPage; }
  int32_t TotalPage() const { return mTotalPage; }
  const std::vector<CS_ArenaUser>& Users() const { return mUserList; }

 private:
  // Pages count from 1, and both numbers start at 1, so the panel stands on page 1 of 1 before any
  // ranking has arrived.
  int32_t mCurrentPage = 1;
  int32_t mTotalPage = 1;
  std::vector<CS_ArenaUser> mUserList;
  bool mIsLookingForRanking = false;
  bool mIsCurrentSizeSmall = true;
  // None with division 0 is the state before a ranking has been chosen.
  eARENA_LEAGUE_TIER mTier = eARENA_LEAGUE_TIER::None;
  uint8_t mDivision = 0;
};

// ---- promotion progress
// --------------------------------------------------------------------------

class UIPageArenaElementPromotionProgress : public UIPageArenaElement {
  ENGINE_COMPONENT(UIPageArenaElementPromotionProgress, UIPageArenaElement)

 public:
  // A promotion entry with its place on the bar. The place is worked out by Places from the list,
  // so it has to be recomputed when the list changes.
  struct PromotionContainer {
    CS_ArenaPromotionData prmotion_data;
    int32_t progress_point = 0;
  };

  engine::Ref<UIRewardProgressManager> m_RewardProgressManager;
  ENGINE_REFS(m_RewardProgressManager)

  void Init(PAGE_Arena& page) override;
  void UnInit() override;
  void Begin() override;
  void Refresh() override;

  // Each entry's place on the 100-point bar, and the bar's point for the account's level.
  static std::vector<PromotionContainer> Places(const std::vector<CS_ArenaPromotionData>& list);
  // Expects the result of Places, not the raw promotion list, because it needs the progress
  // points; call Places first.
  static int32_t BarPointOf(const std::vector<PromotionContainer>& list, int32_t account_level);

 private:
  std::vector<PromotionContainer> mPromotionDataList;
  int32_t mBarPoint = 0;
};

// ---- Rookie league mission
// -----------------------------------------------------------------------

class UIPageArenaElementMission : public UIPageArenaElement {
  ENGINE_COMPONENT(UIPageArenaElementMission, UIPageArenaElement)

 public:
  engine::Ref<UISprite> m_Tag;
  engine::Ref<UILabel> m_TagName;
  engine::Ref<UILabel> m_MissionTitle;
  engine::Ref<UIProgressBar> m_ProgressBar;
  engine::Ref<UILabel> m_ProgressTxt;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UIDisable> m_TakeBtnDisable;
  engine::Ref<UISprite> m_Block;
  ENGINE_REFS(m_TagName, m_MissionTitle, m_ProgressBar, m_ProgressTxt, m_Reward, m_Block)
  ENGINE_OPTIONAL_REFS(m_Tag, m_TakeBtnDisable)
  ENGINE_METHODS(OnTakeClicked)

  void Init(PAGE_Arena& page) override;
  void UnInit() override;
  void Begin() override;
  void Refresh() override;
  void OnTakeClicked();

 private:
  // Empty while there is no mission to show. Test it before use, since dereferencing an empty
  // optional is undefined behaviour.
  std::optional<CS_MissionData> mMissionData;
  bool mTaking = false;
};
