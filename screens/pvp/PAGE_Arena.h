#pragma once
// PAGE_Arena: the ranked arena. It shows the player's league, tier and division with the arena
// panels, asks the game server for the arena state when it begins (and presents what the answer
// hands out: the league popup of a promotion match, rewards, season and round ends, promotion
// and demotion notices), runs the entry checks of a battle (deck, opening time, AP with the
// free-entrance buff and the point charge), the matchmaking search on the game server, the entry
// through the arena content server (ContentEntry) and the move to "PAGE_Battle".
//
// The search: Idle -> Searching (OnBeginSearch; a search request in the first frame, then every
// retry interval) -> CancelWait (CancelSearching) -> Idle once the cancel is complete, Searching
// again when it is refused; or Entering (a match) -> connected -> reconnect answered -> enter
// answered -> the battle page. Any failure on the way ends the search (EndSearching), which also
// leaves the entering state, so that the page takes friend-battle requests again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "kvl/data/DateTime.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "screens/pvp/ArenaDeckPanels.h"
#include "screens/pvp/ArenaElements.h"
#include "ui/PageBase.h"
#include "ui/UIIcon.h"

class Dialogue_Arena;

class PAGE_Arena : public PageBase {
  ENGINE_COMPONENT(PAGE_Arena, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Arena";

  // One of the three start buttons: its root, the AP cost line and the button.
  struct StartBattleButton {
    engine::Ref<UIWidget> m_Root;
    engine::Ref<UITable> m_BattleTryTable;
    engine::Ref<UILabel> m_BattleTryCount;
    engine::Ref<engine::GameObject> m_StarBattleButton;
    void VisitRefs(engine::RefVisitor& visitor) {
      engine::VisitField(visitor, "m_Root", m_Root);
      engine::VisitField(visitor, "m_BattleTryTable", m_BattleTryTable);
      engine::VisitField(visitor, "m_BattleTryCount", m_BattleTryCount);
      engine::VisitField(visitor, "m_StarBattleButton", m_StarBattleButton);
    }
    void SetShow(bool show) {
      if (UIWidget* root = m_Root.get()) root->set_alpha(show ? 1.0f : 0.0f);
    }
  };

  // What outlives the page: the card whose detail reopens when the page comes back, and the
  // rewards of an info answer still to be presented.
  struct CArena2Memory {
    int32_t OpenPopupCardDetailIDN = 0;
    std::optional<std::vector<CS_RewardData>> RewardDataList;
    std::optional<CS_RewardApplyData> RewardApplyData;
  };
  static CArena2Memory& ArenaMemory();
  // The arena page that is current, or null.
  static PAGE_Arena* Current();

  // ---- scene ----
  engine::Ref<UIWidget> m_RootWidget;
  engine::Ref<UISprite> m_LegueRibbonRookie;
  engine::Ref<UISprite> m_LegueRibbonMaster;
  engine::Ref<UITable> m_LeagueTierTable;
  engine::Ref<UIIcon> m_LeagueIcon;
  engine::Ref<UIIcon> m_DivisionIcon;
  engine::Ref<UILabel> m_CurrentLeagueText;
  engine::Ref<UIPageArenaElementPromotionProgress> m_PromotionProgress;
  engine::Ref<UIPageArenaElementTierInfo> m_TierInfo;
  engine::Ref<UIPageArenaElementMission> m_Mission;
  engine::Ref<UIPageArenaElementRankerScroll> m_RankerScroll;
  engine::Ref<UIPageArenaElementInformation> m_Information;
  engine::Ref<UIPageArenaElementDeck> m_Deck;
  engine::Ref<UIPageArenaSetting> m_Setting;
  engine::Ref<engine::GameObject> m_SettingBtn;
  engine::Ref<UIWidget> m_BatchingTag;
  float m_BatchingTagAlpha = 0.8f;
  StartBattleButton m_BigStartBattleBtn;
  StartBattleButton m_SmallStartBattleBtn;
  StartBattleButton m_StartPromotionBtn;
  engine::Ref<engine::GameObject> m_Guide_League;
  engine::Ref<engine::GameObject> m_Guide_Rank;
  engine::Ref<UIArena_OtherUserCardsInfo> m_OtherUserInfo;
  engine::Ref<UIPanel> m_SearchPanel;
  engine::Ref<UISprite> m_SearchBlock;
  float m_SearchBlockAlpha = 0.5f;
  engine::Ref<UIWidget> m_SearchFrame;
  engine::Ref<UILabel> m_SearchText;
  engine::Ref<UIProgressBar> m_SearchProgress;
  engine::Ref<Dialogue_Arena> m_Dialogue;
  ENGINE_REFS(m_RootWidget, m_LegueRibbonRookie, m_LegueRibbonMaster, m_LeagueIcon, m_DivisionIcon,
              m_CurrentLeagueText, m_PromotionProgress, m_TierInfo, m_Mission, m_RankerScroll,
              m_Information, m_Deck, m_Setting, m_BatchingTag, m_BigStartBattleBtn,
              m_SmallStartBattleBtn, m_StartPromotionBtn, m_OtherUserInfo, m_SearchPanel,
              m_SearchBlock, m_SearchFrame, m_SearchText, m_SearchProgress)
  ENGINE_OPTIONAL_REFS(m_LeagueTierTable, m_SettingBtn, m_Guide_League, m_Guide_Rank, m_Dialogue,
                       mUsingArenaElementList)
  ENGINE_METHODS(OnStartBattleClick, OnStartPromotionBattleClick, OnSearchingCancelClicked,
                 OnArenaSettingClick)

  // ---- life cycle ----
  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;
  bool HandleBackKeyClicked() override;
  bool PvPAvailable() override { return !mSearching && !mEnterBattleProcessing; }

  // ---- buttons and panels ----
  void OnStartBattleClick();
  void OnStartPromotionBattleClick();
  void OnSearchingCancelClicked();
  void OnArenaSettingClick();
  void ToolTip(const std::string& nickname, int32_t level,
               const std::vector<CS_CardBaseShortData>& cards, UIWidget& widget, bool show);
  void OnSelectTierAndDivision(eARENA_LEAGUE_TIER tier, uint8_t division);
  static std::string CurrentTierTooltipText(eARENA_LEAGUE_TYPE league);
  void OnRoundRewardClickCallback();
  void OnStartTutorialBattle();
  // The arena closed at a season's or a round's end: the ranking and the information emptied and
  // the end popup, whose button leads to the round rewards; closing it (`closed` first) goes back.
  void SeasonClosed(std::function<void()> closed = nullptr);

  // ---- the search ----
  void OnBeginSearch(int button);
  void CancelSearching(bool timeout);
  void EndSearching(std::string_view text_key, bool immediate);
  void RequestArenaInfo();

  bool IsSearching() const { return mSearching; }
  bool IsSearchCancelWait() const { return mSearchCancelWait; }
  bool IsEnterBattleProcessing() const { return mEnterBattleProcessing; }
  bool IsEnterBattleTimeEnabled() const { return mEnterBattleTimeEnabled; }
  bool IsBeginFinished() const { return mIsBeginFinished; }
  bool HasMission() const { return mHasMission; }
  // The search bar's value (time searched, or entering, over the time limit; 0 without a limit).
  float SearchProgress() const;
  eARENA_LEAGUE_TYPE CurrentSelectedLeague() const { return mCurrentSelectedLeague; }
  eARENA_LEAGUE_TIER CurrentSelectedTier() const { return mCurrentSelectedTier; }
  uint8_t CurrentSelectedDivision() const { return mCurrentSelectedDivision; }
  engine::GameObject* m_Guide_StartBattle() const {
    return mCurrentStartBattleButton ? mCurrentStartBattleButton->m_StarBattleButton.get()
                                     : nullptr;
  }
  const std::vector<engine::Ref<UIPageArenaElement>>& UsingElements() const {
    return mUsingArenaElementList;
  }
  int32_t SearchRequestsSent() const { return mSearchRequestsSent; }
  // Whether the last cancel was the search's time-out (the tutorial reads it).
  bool LastCancelTimeout() const { return mLastCancelTimeout; }

  // The search bar for a time searched of a limit: 0 to 1, full at or past a limit of 0.
  static float SearchBar(float searched, float timeout);
  // The nickname of the opponent as the enter answer names it (a guide's or a promotion
  // opponent's name is a text key).
  static std::string EnemyNickname(const std::string& nickname, bool guide, bool promotion);

 protected:
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  // entry checks
  void StartBattle(bool promotion);
  void DeckCheck();
  void OpenTimeCheck();
  void OnOpenTimeAnswer(const G2C_ArenaOpenTimeCheckAck& ack);
  void APCheck();
  // answers
  void G2C_ArenaInfoGetAckHandler(const G2C_ArenaInfoGetAck& ack);
  // Input stays locked until the answer (OnMissionAnswer); false, unlocked, when it was not sent.
  bool SendMissionGet();
  void OnMissionAnswer();
  engine::Task InfoSequence(G2C_ArenaInfoGetAck ack);
  void G2C_ArenaSearchEnemyAckHandler(const G2C_ArenaSearchEnemyAck& ack);
  void G2C_ArenaSearchCancelAckHandler(const G2C_ArenaSearchCancelAck& ack);
  void CS2C_ArenaEnterAckHandler(const CS2C_ArenaEnterAck& ack);
  void G2C_ArenaLeagueDemoteNotifyHandler(const G2C_ArenaLeagueDemoteNotify& notify);
  engine::Task DemoteNotify(std::string text);
  engine::Task SearchPoll();
  void SendSearch(eArenaSearchType type, int32_t step, bool wait, ePOINT_TYPE charge);
  void OnReconnected();
  void RaiseEvent(std::string_view name);
  void FadeSearchFrame(float alpha);

  bool mSearching = false;
  bool mSearchCancelWait = false;
  float mSearchTimeout = 0;
  float mSearchRetryTime = 0;
  float mSearchTime = 0;
  float mEnterTime = 0;
  bool mEnterBattleProcessing = false;
  bool mEnterBattleTimeEnabled = false;
  bool mIsPromotionBattle = false;
  ePOINT_TYPE mChargePriceType = ePOINT_TYPE::None;
  std::vector<engine::Ref<UIPageArenaElement>> mUsingArenaElementList;
  eARENA_LEAGUE_TYPE mCurrentSelectedLeague = eARENA_LEAGUE_TYPE::None;
  eARENA_LEAGUE_TIER mCurrentSelectedTier = eARENA_LEAGUE_TIER::None;
  uint8_t mCurrentSelectedDivision = 0;
  bool mHasMission = false;
  bool mIsGettingMission = false;
  bool mFromBegin = false;
  bool mFromInfoGet = false;
  std::optional<G2C_ArenaInfoGetAck> tmpInfoGetAckPacket;
  bool mIsBeginFinished = false;
  bool mCheckSeasonClose = false;
  KVL::DateTime mSeasonCloseTime = KVL::DateTime::MaxValue();
  float ftempCheckSeasonTime = 0;
  std::string mAutoDemoteNotifyText;
  StartBattleButton* mCurrentStartBattleButton = nullptr;
  int32_t mSearchRequestsSent = 0;
  bool mLastCancelTimeout = false;
  bool mTimeoutCancelSent = false;
  uint64_t mSearchSerial = 0;

  NetworkHandler::delegateOnReceivedPacket<G2C_ArenaSearchEnemyAck> mSearchListener;
  NetworkHandler::delegateOnReceivedPacket<G2C_ArenaSearchCancelAck> mCancelListener;
  NetworkHandler::delegateOnReceivedPacket<CS2C_ArenaEnterAck> mEnterListener;
  NetworkHandler::delegateOnReceivedPacket<G2C_ArenaLeagueDemoteNotify> mDemoteListener;
};

void RegisterPAGE_ArenaTemplate();
