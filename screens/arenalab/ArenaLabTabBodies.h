#pragma once
// The arena lab page's tab bodies, shown large (the Enter step's season picture) or small (the big
// tab buttons of the Ready and InBattle steps): the rewards per win count of the round and per
// season rank, the season's player ranking in pages and the missions of the arena lab cycles. Each
// fetches its data from the game server when it has none and shows it in a recycling list; one
// message label and the two layout anchors are shared by all.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_ArenaLabUserRanking.h"
#include "net/messages/CS_MissionData.h"
#include "net/messages/CS_RankRewardItemData.h"
#include "screens/modes/UISimpleRankingRewardList.h"
#include "ui/UIBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"
#include "ui/UITabButton.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UITabManager.h"

class PAGE_ArenaLab;

class UIPageArenaLabTabBodyScroll : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageArenaLabTabBodyScroll, UITabButtonBodyBase)

 public:
  // Shared by every body (set by the page while it lives).
  static inline engine::Ref<UILabel> m_ScrollMessagetext;
  static inline engine::Ref<engine::Transform> m_BigScrollWidgetPosition;
  static inline engine::Ref<engine::Transform> m_SmalScrollWidgetPosition;

  engine::Ref<UIWidget> m_RootPanel;
  engine::Ref<UIDraggablePanel2> m_List;
  // The list's scroll bar, as tall as the list in either layout.
  engine::Ref<UIProgressBar> m_ScrollBar;
  ENGINE_REFS(m_RootPanel, m_List)
  ENGINE_OPTIONAL_REFS(mPageArenaLab, m_ScrollBar)

  virtual void Init(PAGE_ArenaLab& page, int size_big, int size_small);
  virtual void UnInit();
  virtual void Setup(bool is_big);
  void Show() override;
  void Hide() override;
  virtual void Refresh() {}
  void ResetPositionScroll();
  void SetShowNoDataScrollMessage(bool show);
  void SetShowLoadingScrollMessage();
  bool IsBig() const { return mIsBig; }

 protected:
  engine::Ref<PAGE_ArenaLab> mPageArenaLab;
  int mSizeBig = 0;
  int mSizeSmall = 0;
  bool mIsBig = true;
};

// One reward row: a round row names its win count, a season row its rank range.
class UIPageArenaLabRewardContent : public UISimpleRankingRewardList {
  ENGINE_COMPONENT(UIPageArenaLabRewardContent, UISimpleRankingRewardList)

 public:
  engine::Ref<UIWidget> m_Highlight;
  ENGINE_REFS(m_Highlight)

  void SetupRound(const CS_RankRewardItemData& item, bool highlight);
  void SetupSeason(int order, const CS_RankRewardItemData& item,
                   const CS_RankRewardItemData* previous);
};

class UIPageArenaLabTabBodyScrollReward : public UIPageArenaLabTabBodyScroll {
  ENGINE_COMPONENT(UIPageArenaLabTabBodyScrollReward, UIPageArenaLabTabBodyScroll)

 public:
  enum class eArenaLabBattleRewardType { None = 0, RoundReward = 1, SeasonReward = 2 };

  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UITabButton> m_TabRoundReward;
  engine::Ref<UITabButton> m_TabSeasonReward;
  engine::Ref<UIWidget> m_RoundRewardDisable;
  engine::Ref<UIWidget> m_SeasonRewardDisable;
  engine::Ref<UISprite> m_TabBackground;
  // x large, y small.
  engine::Vector2 m_TabBackgroundWidth{600, 420};
  engine::Vector3 m_TabPositionBig;
  engine::Vector3 m_TabPositionSmall;
  engine::Vector3 m_ListPositionBig;
  engine::Vector3 m_ListPositionSmall;
  ENGINE_REFS(m_TabManager, m_TabRoundReward, m_TabSeasonReward)
  ENGINE_OPTIONAL_REFS(m_RoundRewardDisable, m_SeasonRewardDisable, m_TabBackground)

  void Init(PAGE_ArenaLab& page, int size_big, int size_small) override;
  void UnInit() override;
  void Setup(bool is_big) override;
  void Refresh() override { Fetch(); }
  void Fetch();
  void ShowList();
  eArenaLabBattleRewardType RewardType() const { return mType; }
  bool Focus() const { return mFocus; }
  // The win count the round list scrolls to and highlights.
  int32_t FocusTarget() const;
  const std::vector<CS_RankRewardItemData>& Shown() const;

 private:
  void BeginTabs();
  void OnChangedTab(UITabButton* button);
  void SetupRow(UIPageArenaLabRewardContent& row, int index);
  std::optional<std::vector<CS_RankRewardItemData>>& Items(eArenaLabBattleRewardType type);

  eArenaLabBattleRewardType mType = eArenaLabBattleRewardType::None;
  std::optional<std::vector<CS_RankRewardItemData>> mRoundItems;
  std::optional<std::vector<CS_RankRewardItemData>> mSeasonItems;
  bool mFocus = false;
  bool mTabsBegun = false;
};

class UIPageArenaLabRankingContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaLabRankingContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Rank;
  engine::Ref<UISpriteMulti> m_Background;
  engine::Ref<UILabel> m_Nickname;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<engine::GameObject> m_EmblemParent;
  engine::Ref<UILabel> m_WinCount;
  ENGINE_REFS(m_Rank, m_Background, m_Nickname, m_GuildName, m_EmblemParent, m_WinCount)
  ENGINE_OPTIONAL_REFS(mEmblem)

  void Init();
  void UnInit();
  void Setup(const CS_ArenaLabUserRanking& user);

 private:
  engine::Ref<UIBase> mEmblem;
};

class UIPageArenaLabTabBodyScrollRanking : public UIPageArenaLabTabBodyScroll {
  ENGINE_COMPONENT(UIPageArenaLabTabBodyScrollRanking, UIPageArenaLabTabBodyScroll)

 public:
  static constexpr int REFRESH_GET_RANK_TIME = 3;

  engine::Ref<UIPageArenaLabRankingContent> m_MyRanking;
  engine::Ref<UILabel> m_NoRankingMessage;
  engine::Ref<UILabel> m_PageLabel;
  engine::Ref<UILabel> m_LastUpdate;
  engine::Ref<UIWidget> m_Divider;
  // The page label, the last update and the page buttons.
  engine::Ref<engine::GameObject> m_Information;
  // Where the list, the no-ranking message, the own row, the divider and the information block
  // stand in the large (x) and the small (y) layout.
  struct LayoutPosition {
    engine::Vector3 big;
    engine::Vector3 small;
  };
  LayoutPosition m_ListPosition;
  LayoutPosition m_NoRankingPosition;
  LayoutPosition m_MyRankingPosition;
  LayoutPosition m_DividerPosition;
  LayoutPosition m_InformationPosition;
  ENGINE_REFS(m_MyRanking, m_NoRankingMessage, m_PageLabel, m_LastUpdate)
  ENGINE_OPTIONAL_REFS(m_Divider, m_Information)
  ENGINE_METHODS(OnClickedPrevOnRanking, OnClickedNextOnRanking, OnClickedUpdateRanking)

  void Init(PAGE_ArenaLab& page, int size_big, int size_small) override;
  void UnInit() override;
  void Setup(bool is_big) override;
  void Refresh() override { ShowPage(); }
  // With check_time, a request within REFRESH_GET_RANK_TIME seconds of the last is refused.
  void LoadPage(int32_t page, bool force, bool check_time);
  void ShowPage();
  void OnClickedPrevOnRanking();
  void OnClickedNextOnRanking();
  void OnClickedUpdateRanking();
  int32_t CurrentPage() const { return mCurrentPage; }
  const std::vector<CS_ArenaLabUserRanking>& Shown() const { return mUsers; }

 private:
  int32_t mCurrentPage = 1;
  std::vector<CS_ArenaLabUserRanking> mUsers;
  KVL::DateTime mLastRequestTime = KVL::DateTime::MinValue();
};

class UIPageArenaLabMissionContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaLabMissionContent, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Tag;
  engine::Ref<UILabel> m_TagText;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_ProgressText;
  engine::Ref<UIProgressBar> m_ProgressBar;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UISpriteMulti> m_TakeButton;
  // The button's icon: go to the mission, or take its reward.
  engine::Ref<UISpriteMulti> m_TakeIcon;
  engine::Ref<UIWidget> m_TakeDisable;
  engine::Ref<UISprite> m_Block;
  ENGINE_REFS(m_Tag, m_TagText, m_Title, m_ProgressText, m_ProgressBar, m_Reward, m_TakeButton,
              m_TakeIcon, m_TakeDisable, m_Block)
  ENGINE_OPTIONAL_REFS(mPage)
  ENGINE_METHODS(OnClickedTakeReward)

  void Setup(PAGE_ArenaLab* page, const CS_MissionData& mission);
  void OnClickedTakeReward();

 private:
  engine::Ref<PAGE_ArenaLab> mPage;
  std::optional<CS_MissionData> mMission;
};

class UIPageArenaLabTabBodyScrollMission : public UIPageArenaLabTabBodyScroll {
  ENGINE_COMPONENT(UIPageArenaLabTabBodyScrollMission, UIPageArenaLabTabBodyScroll)

 public:
  bool CheckMission = false;
  bool NeedGetMission = true;

  void Init(PAGE_ArenaLab& page, int size_big, int size_small) override;
  void UnInit() override;
  void Setup(bool is_big) override;
  void Hide() override;
  void Refresh() override { LoadMission(); }
  void LoadMission();
  void ShowList();
  size_t ShownCount() const { return mMissions.size(); }

 private:
  std::vector<CS_MissionData> mMissions;
  bool mRequestPending = false;
};
