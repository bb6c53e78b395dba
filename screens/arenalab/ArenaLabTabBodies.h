#pragma once
// The arena lab page's tab bodies, shown large (the Enter step's season picture) or small (the big
// tab buttons of the Ready and InBattle steps): the season's player ranking in pages and the
// missions of the arena lab cycles. Each fetches its data from the game server when it has none and
// shows it in a recycling list; one message label and the two layout anchors are shared by all.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_ArenaLabUserRanking.h"
#include "net/messages/CS_MissionData.h"
#include "ui/UIBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"
#include "ui/UITabButton.h"
#include "ui/UITabButtonBodyBase.h"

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
  ENGINE_REFS(m_RootPanel, m_List)
  ENGINE_OPTIONAL_REFS(mPageArenaLab)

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
  ENGINE_REFS(m_MyRanking, m_NoRankingMessage, m_PageLabel, m_LastUpdate)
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
  engine::Ref<UIWidget> m_TakeDisable;
  engine::Ref<UISprite> m_Block;
  ENGINE_REFS(m_Tag, m_TagText, m_Title, m_ProgressText, m_ProgressBar, m_Reward, m_TakeButton, m_TakeDisable, m_Block)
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
