#pragma once
// PAGE_Duel: the asynchronous duel. The game server offers up to three opponents; the player
// picks one and the fight runs on the client against the opponent's stored cards. The page shows
// the player's duel ranking (counting up) and rank percentage, the time left in the reward period,
// the challenge button with its waiting time, free challenges and paid reset, the attack deck
// (a general deck in configuration version 1, the dedicated duel deck in version 2), the opponents
// and the top ranker's panel.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "framework/media/widgets/JQNumericFloat.h"
#include "framework/media/widgets/JQNumericLong.h"
#include "kvl/data/DateTime.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/CS_RewardData.h"
#include "screens/cards/UICardDeckGeneral.h"
#include "screens/pvp/DuelWidgets.h"
#include "ui/PageBase.h"
#include "ui/UIIcon.h"

class POPUP_QuickSelection;
class Dialogue_Duel;

class PAGE_Duel : public PageBase {
  ENGINE_COMPONENT(PAGE_Duel, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Duel";

  struct CDuelMemory {
    int32_t OpenPopupCardDetailIDN = 0;
  };
  static CDuelMemory& DuelMemory();
  static PAGE_Duel* Current();

  engine::Ref<UILabel> m_Ranking;
  engine::Ref<UILabel> m_RankPercent;
  engine::Ref<UIProgressBar> m_RewardGauge;
  engine::Ref<UILabel> m_RewardTime;
  engine::Ref<engine::GameObject> m_Version2Tip;
  engine::Ref<UICardDeckGeneral> m_DeckGeneral;
  engine::Ref<UIPageDuelDeck> m_DeckDuel;
  engine::Ref<UILabel> m_StatusText;
  std::vector<engine::Ref<UIDuel_OtherUser>> m_OtherUsers;
  engine::Ref<UIDuel_OtherUserCardsInfo> m_OtherUserCardsInfo;
  engine::Ref<LocalizeText> m_ChallengeWaitTime;
  engine::Ref<UIWidget> m_ChallengeIcons;
  engine::Ref<UIIcon> m_ChallengePriceIcon;
  engine::Ref<UILabel> m_ResetPrice;
  engine::Ref<UILabel> m_ChallengeButtonText;
  engine::Ref<engine::GameObject> m_Guide_Slot2;
  engine::Ref<engine::GameObject> m_Guide_Slot3;
  engine::Ref<engine::GameObject> m_Guide_Rank;
  engine::Ref<engine::GameObject> m_Guide_Start;
  engine::Ref<engine::GameObject> m_Guide_History;
  engine::Ref<UIDuelTopInfo> m_TopInfo;
  engine::Ref<Dialogue_Duel> m_Dialogue;
  ENGINE_REFS(m_Ranking, m_RankPercent, m_RewardGauge, m_RewardTime, m_DeckGeneral, m_DeckDuel,
              m_StatusText, m_OtherUserCardsInfo, m_ChallengeWaitTime, m_ChallengeIcons,
              m_ChallengePriceIcon, m_ResetPrice, m_ChallengeButtonText, m_TopInfo)
  ENGINE_OPTIONAL_REFS(m_Version2Tip, m_OtherUsers, m_Guide_Slot2, m_Guide_Slot3, m_Guide_Rank,
                       m_Guide_Start, m_Guide_History, m_Dialogue, mQuickSelection)
  ENGINE_METHODS(OnChallengeClicked, OnDailyRewardClicked, OnHistoryClicked, OnTipClicked,
                 OnChangeKeyCardClicked)

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;

  void RequestDuelList();
  void UpdateChallengeButton();
  void OnChallengeClicked();
  void OnDailyRewardClicked();
  void OnHistoryClicked();
  void OnTipClicked();
  void OnChangeKeyCardClicked();
  void OnStartDuel(const CS_DuelUser& user);
  void OnCardClicked(int32_t card_idn);
  void OpenOtherUserCards(const engine::Vector3& at, const CS_DuelUser& user);

  bool ChallengeAvailable() const { return mChallengeAvailable; }
  bool ChallengeWaiting() const { return mChallengeWaitTimeSetted; }
  KVL::DateTime NextChallengeTime() const { return mNextChallengeTime; }
  int64_t ShownRanking() const { return mRanking; }
  const UIDuel_OtherUser* OtherUser(size_t slot) const {
    return slot < m_OtherUsers.size() ? m_OtherUsers[slot].get() : nullptr;
  }
  bool AutoRetrieveDuelList() const { return mAutoRetrieveDuelList; }
  int32_t DuelListRequests() const { return mDuelListRequests; }

  // The reward gauge: elapsed share of the reward period, full for a period of no length.
  static float RewardGauge(KVL::TimeSpan elapsed, KVL::TimeSpan period);

 protected:
  void Update() override;

 private:
  void G2C_DuelInfoGetAckHandler(const G2C_DuelInfoGetAck& ack);
  void UpdateRankingText(int64_t ranking, int64_t total, int32_t in_ranker);
  void ShowRewardTime();
  void OpenCardDetail(int32_t card_idn, bool from_picker);
  void OnCardDetailClosed(int button);
  uint8_t CurrentDeck() const;
  std::vector<int32_t> AttackCards() const;

  bool mChallengeAvailable = false;
  std::optional<CS_RewardData> mChallengeResetPrice;
  bool mChallengeWaitTimeSetted = false;
  KVL::DateTime mNextChallengeTime = KVL::DateTime::MinValue();
  bool mRewardTimeSetted = false;
  KVL::DateTime mNextRewardTime = KVL::DateTime::MaxValue();
  KVL::TimeSpan mNextRewardTimeSpan;
  KVL::TimeSpan mLastRewardTimeSpan;
  bool mAutoRetrieveDuelList = true;
  int64_t mRanking = -1;
  int64_t mRanker_total = -1;
  std::optional<CS_DuelUser> mSelectedDuelUser;
  float mRewardSecond = 0;
  float mWaitSecond = 0;
  std::optional<JQNumericLong> mRankingCount;
  std::optional<JQNumericFloat> mPercentCount;
  engine::Ref<POPUP_QuickSelection> mQuickSelection;
  int32_t mDuelListRequests = 0;
};

void RegisterPAGE_DuelTemplate();
