#pragma once
// PAGE_ArenaLab: the seasonal arena lab. One of three step panels (Enter, Ready, InBattle) shows
// the player's progress in the round; a watch over the season, round and daily opening windows
// turns every countdown and the start button; the start runs the deck checks, the matchmaking
// search on the game server (one request at each elapsed time of the season's interval list), the
// entry through the arena content server (ContentEntry) and the move to "PAGE_Battle"; a run
// that ends claims the round reward.
//
// Search: Idle -> Searching (BeginSearch) -> CancelWait -> Idle once the cancel is complete; or
// Entering (a match) -> connected -> reconnect answered -> enter answered -> the battle page.
// Every way out of a search or an entry (EndSearching) leaves the entering state as well, so
// that the page takes friend-battle requests again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/DateTime.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerArenaData.h"
#include "ui/PageBase.h"

class UIPageArenaLabElement;
class UIPageArenaLabStep;
class UIPageArenaLabStepEnter;
class UIPageArenaLabStepReady;
class UIPageArenaLabStepInBattle;
class UIPageArenaLabTabBodyScroll;
class UIPageArenaLabTabBodyScrollMission;
class UIPageArenaLabTabBodyScrollRanking;
class UIPageArenaLabTabBodyScrollReward;

class PAGE_ArenaLab : public PageBase {
  ENGINE_COMPONENT(PAGE_ArenaLab, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_ArenaLab";

  enum class eTimeCheckType { Season = 0, Round = 1, RoundOpen = 2 };
  enum class eTimeCheckResult {
    Normal = 0,
    SeasonFinished = 1,
    RoundFinished = 2,
    RoundOpenWait = 3
  };
  static const char* TimeCheckResultName(eTimeCheckResult result);

  // The arena lab page that is current, or null.
  static PAGE_ArenaLab* Current();

  // ---- scene ----
  engine::Ref<UIWidget> m_RootWidget;
  engine::Ref<UILabel> m_Title;
  engine::Ref<engine::GameObject> m_ParentElements;
  engine::Ref<UIPageArenaLabStepEnter> m_StepEnter;
  engine::Ref<UIPageArenaLabStepReady> m_StepReady;
  engine::Ref<UIPageArenaLabStepInBattle> m_StepInBattle;
  engine::Ref<UIPanel> m_SearchPanel;
  engine::Ref<UISprite> m_SearchBlock;
  float m_SearchBlockAlpha = 0.5f;
  engine::Ref<UIWidget> m_SearchFrame;
  engine::Ref<UILabel> m_SearchText;
  engine::Ref<UIProgressBar> m_SearchProgress;
  engine::Ref<UILabel> m_ScrollMessagetext;
  engine::Ref<engine::Transform> m_BigScrollWidgetPosition;
  engine::Ref<engine::Transform> m_SmalScrollWidgetPosition;
  engine::Ref<UIPageArenaLabTabBodyScrollReward> m_ScrollReward;
  engine::Ref<UIPageArenaLabTabBodyScrollMission> m_ScrollMission;
  engine::Ref<UIPageArenaLabTabBodyScrollRanking> m_ScrollRanking2;
  ENGINE_REFS(m_RootWidget, m_Title, m_StepEnter, m_StepReady, m_StepInBattle, m_SearchPanel,
              m_SearchBlock, m_SearchFrame, m_SearchText, m_SearchProgress)
  ENGINE_OPTIONAL_REFS(m_ParentElements, mCurrentProcessStep, mAllElements,
                       mLastUpdatedTimeProgoressBar, mLastUpdatedTimeProgressText,
                       m_ScrollMessagetext, m_BigScrollWidgetPosition, m_SmalScrollWidgetPosition,
                       m_ScrollReward, m_ScrollMission, m_ScrollRanking2, mCurrentScroll)
  ENGINE_METHODS(OnClickedStartBattle, OnSearchingCancelClicked, OnClickedPrevTimeInfoType,
                 OnClickedNextTimeInfoType, OnClickedHelpTooltip, OnClickedShowOpenTimeInformation)

  // ---- life cycle ----
  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;
  bool HandleBackKeyClicked() override;
  bool PvPAvailable() override { return !mSearching && !mEnterBattleProcessing; }
  // After a popup with interaction the missions are fetched anew, then the page refreshes.
  void OnReActive(std::string_view popup_name, bool interaction) override;

  // ---- for the panels ----
  PlayerArenaData::eArenaLabStep CurrentStep() const { return mCurrentStep; }
  UIPageArenaLabStep* CurrentProcessStep() const;
  eTimeCheckResult TimeCheckResult() const { return mTimeCheckResult; }
  void set_BattleStartDisable(bool value) { mBattleStartDisable = value; }
  bool BattleStartDisable() const { return mBattleStartDisable; }
  uint8_t CurrentDeckGroupIDX() const { return mCurrentDeckGroupIDX; }
  void set_CurrentDeckGroupIDX(uint8_t value);
  void MoveToStep(PlayerArenaData::eArenaLabStep step, bool is_first);
  eTimeCheckResult GetRoundTimeState();
  void SetupTimeInfoProgressBar(UIProgressBar* progress_bar, UILabel* progress_text);
  void ProcessRoundFinished();
  void ProcessRoundReward(const CS_ArenaLabPlayRoundData& play_round_data);
  // Shows the tab body large or small; none hides the one shown.
  void SetScroll(UIPageArenaLabTabBodyScroll* tab_body, bool is_big);
  UIPageArenaLabTabBodyScroll* CurrentScroll() const;

  // ---- buttons ----
  void OnClickedStartBattle();
  void OnSearchingCancelClicked();
  void OnClickedPrevTimeInfoType();
  void OnClickedNextTimeInfoType();
  void OnClickedHelpTooltip();
  void OnClickedShowOpenTimeInformation();
  // The help tooltip's text for the step shown: the season's rounds in the Enter step (the next
  // season's start after the season's end), the run's limits in the others.
  std::string HelpTooltipText() const;
  // The round's daily opening windows, two a line; the whole day without a window list.
  static std::string OpenTimeInformationText();

  // ---- the time watch ----
  void RefreshTime();
  bool CheckRoundTime() const { return mCheckRoundTime; }
  eTimeCheckType TimeCheckType() const { return mTimeCheckType; }
  KVL::DateTime CurrentEndTime() const { return mCurrentEndTime; }
  KVL::DateTime NextBeginTime() const { return mNextBeginTime; }
  KVL::DateTime RefreshDate() const { return mRefreshTime; }

  // ---- the search ----
  void BeginSearch();
  void CancelSearching(bool timeout);
  void EndSearching(std::string_view text_key, bool immediate);
  bool IsSearching() const { return mSearching; }
  bool IsSearchCancelWait() const { return mSearchCancelWait; }
  bool IsEnterBattleProcessing() const { return mEnterBattleProcessing; }
  bool IsEnterBattleTimeEnabled() const { return mEnterBattleTimeEnabled; }
  bool IsRoundFinishedReserved() const { return mTmpRoundFinishedReserve; }

 protected:
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Task StartBattleTask();
  engine::Task SearchTask(uint64_t serial);
  engine::Task RealRewardTask(G2C_ArenaLabRoundRewardAck ack);
  void ConfirmAndSearch();
  void AfterRewardHandled(eArenaLabResultType result);
  void G2C_ArenaLabBattleSearchAckHandler(const G2C_ArenaLabBattleSearchAck& ack);
  void G2C_ArenaLabSearchCancelAckHandler(const G2C_ArenaLabSearchCancelAck& ack);
  void CS2C_ArenaLabEnterAckHandler(const CS2C_ArenaLabEnterAck& ack);
  void OnReconnected();
  void ProcessNewRoundStart();
  void RaiseEvent(std::string_view name);

  engine::Ref<UIPageArenaLabTabBodyScroll> mCurrentScroll;
  engine::Ref<UIPageArenaLabStep> mCurrentProcessStep;
  std::vector<engine::Ref<UIPageArenaLabElement>> mAllElements;
  PlayerArenaData::eArenaLabStep mCurrentStep = PlayerArenaData::eArenaLabStep::None;
  bool mSearchCancelWait = false;
  bool mSearching = false;
  float mSearchTimeout = 0;
  float mSearchTime = 0;
  float mEnterTime = 0;
  bool mEnterBattleProcessing = false;
  bool mEnterBattleTimeEnabled = false;
  KVL::DateTime mCurrentBeginTime = KVL::DateTime::MaxValue();
  KVL::DateTime mCurrentEndTime = KVL::DateTime::MaxValue();
  KVL::DateTime mNextBeginTime = KVL::DateTime::MaxValue();
  KVL::DateTime mRefreshTime = KVL::DateTime::MaxValue();
  bool mCheckRoundTime = false;
  eTimeCheckType mTimeCheckType = eTimeCheckType::Season;
  eTimeCheckResult mTimeCheckResult = eTimeCheckResult::Normal;
  bool mBattleStartDisable = false;
  bool mForceTimeUpdate = false;
  uint8_t mCurrentDeckGroupIDX = 1;
  engine::Ref<UIProgressBar> mLastUpdatedTimeProgoressBar;
  engine::Ref<UILabel> mLastUpdatedTimeProgressText;
  KVL::DateTime mNextRoundStateUpdateTime = KVL::DateTime::MinValue();
  bool mTmpRoundFinishedReserve = false;
  bool mTmpCheckRoundTime = false;
  float tmpCheckSeconds = 0;
  bool mStartTaskRunning = false;
  uint64_t mSearchSerial = 0;

  NetworkHandler::delegateOnReceivedPacket<G2C_ArenaLabBattleSearchAck> mSearchListener;
  NetworkHandler::delegateOnReceivedPacket<G2C_ArenaLabSearchCancelAck> mCancelListener;
  NetworkHandler::delegateOnReceivedPacket<CS2C_ArenaLabEnterAck> mEnterListener;
};

void RegisterPAGE_ArenaLabTemplate();
