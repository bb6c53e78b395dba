#pragma once
// PlayerArenaData: the arena and the arena lab (ranked battles on the arena content server in
// leagues, tiers and divisions, with seasons, promotions and rank rewards): the player's standing,
// the promotion state, the caches of ranking pages, reward tables and battle histories, the update
// after a battle, the league and tier names, and the entry through the content portal.
//
// It holds the arena content connection's one-shot connect and disconnect handlers, which the
// connection runs on its reports.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_ArenaBattleHistoryData.h"
#include "net/messages/CS_ArenaConfig.h"
#include "net/messages/CS_ArenaLabBanCardVoteData.h"
#include "net/messages/CS_ArenaLabBattleHistoryCardData.h"
#include "net/messages/CS_ArenaLabBattleHistoryData.h"
#include "net/messages/CS_ArenaLabPlayData.h"
#include "net/messages/CS_ArenaLabPlayRoundData.h"
#include "net/messages/CS_ArenaLabRoundData.h"
#include "net/messages/CS_ArenaLabRoundDataTime.h"
#include "net/messages/CS_ArenaLabSeasonData.h"
#include "net/messages/CS_ArenaLabUserPage.h"
#include "net/messages/CS_ArenaLabUserRanking.h"
#include "net/messages/CS_ArenaLeagueTierDivision.h"
#include "net/messages/CS_ArenaPlayerInfo.h"
#include "net/messages/CS_ArenaPromotionData.h"
#include "net/messages/CS_ArenaRewardInfo.h"
#include "net/messages/CS_ArenaSeasonFinishInfo.h"
#include "net/messages/CS_ArenaSeasonRoundData.h"
#include "net/messages/CS_ArenaUserPage.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_PortalData.h"
#include "net/messages/_P_CheckUpdateData_ArenaLabOpenTime.h"
#include "player/ArenaLabPlayNote.h"
#include "player/ContentServerCallbacks.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataSingleton.h"
#include "player/PlayerEquipData.h"

struct G2C_ArenaInfoGetAck;
struct G2C_ArenaUserListGetAck;
struct G2C_ArenaRewardInfoGetAck;
struct G2C_ArenaPortalListGetAck;
struct G2C_ArenaBattleHistoryInfoGetAck;
struct G2C_ArenaLeagueDemoteNotify;
struct CS2C_ArenaBattleFinishedNotify;
struct G2C_ArenaLabDataGetAck;
struct G2C_ArenaLabEnterAck;
struct G2C_ArenaLabBanCardVoteAck;
struct G2C_ArenaLabPlayNoteDataGetAck;
struct CS2C_ArenaLabBattleFinishedNotify;

class PlayerArenaData : public PlayerDataSingleton<PlayerArenaData> {
 public:
  struct ArenaUserPageContainer {
    int32_t season_idx = 0;
    eARENA_LEAGUE_TYPE league{};
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    int32_t total_page = 0;
    KVL::DateTime last_update_time = KVL::DateTime::MinValue();
    std::vector<CS_ArenaUserPage> arena_user_page_list;
  };
  struct ArenaRewardContainer {
    eARENA_LEAGUE_TYPE league{};
    eARENA_LEAGUE_TIER tier{};
    std::vector<CS_ArenaRewardInfo> division_reward_list;
  };
  struct ArenaBattleHistoryContainer {
    eARENA_LEAGUE_TYPE league{};
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    std::vector<CS_ArenaBattleHistoryData> history_list;
    KVL::DateTime last_update_time = KVL::DateTime::MinValue();
    int64_t server_begin_idx = 0;
    KVL::DateTime last_get_time = KVL::DateTime::MinValue();

    // A record received again replaces the held one of its history_idx.
    void UpdateHistory(bool get_new, KVL::DateTime update_time,
                       const std::optional<std::vector<CS_ArenaBattleHistoryData>>& list,
                       int64_t begin_idx);
    int64_t GetLastIdx() const;
    // -1 when nothing older is left to fetch.
    int64_t GetBeginIdx() const;
  };

  void Init() override;
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  // The standing and the caches are the account's.
  void ClearFromLogout() override;

  std::string ArenaCloseMessage;
  bool NeedServerCacheReset = false;
  KVL::DateTime LastArenaUserUpdateTime = KVL::DateTime::MinValue();
  int32_t BatchCount = 0;
  int64_t BattleKey = 0;

  const std::optional<CS_ArenaPlayerInfo>& ArenaPlayerInfo() const { return mArenaPlayerInfo; }
  const std::optional<CS_ArenaLeagueTierDivision>& PromotionProcessData() const {
    return mPromotionProcessData;
  }
  const std::vector<CS_ArenaSeasonRoundData>& SeasonRoundDataList() const {
    return mSeasonRoundDataList;
  }
  int32_t MinBattleCountForReward() const { return mMinBattleCountForReward; }
  const std::optional<CS_ArenaSeasonFinishInfo>& ArenaSeasonFinishInfo() const {
    return mArenaSeasonFinishInfo;
  }
  const std::optional<CS_ArenaConfig>& ArenaConfig() const { return mArenaConfig; }
  const std::optional<std::vector<CS_PortalData>>& ArenaPortalList() const {
    return mArenaPortalList;
  }
  const std::optional<std::vector<CS_ArenaPromotionData>>& GetCurrentPromotionList() const {
    return mPromotionList;
  }
  bool IsArenaClosed() const { return mIsClosed || !mArenaPlayerInfo; }
  bool HasFlag(eArenaFlag flag) const { return HasAnyFlag(mArenaFlags, flag); }
  bool FromArenaLab() const { return mTmpFromArenaLab; }
  // The arena page's match options, changed in memory (the next search sends them).
  void ToggleArenaOptionFlag(eArenaPlayerOptionFlag flag);

  // ---- updates from the answers
  void UpdateArenaInfo(const G2C_ArenaInfoGetAck& ack);
  void UpdateUserList(const G2C_ArenaUserListGetAck& ack);
  void UpdateRewardInfo(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier,
                        const std::optional<std::vector<CS_ArenaRewardInfo>>& list);
  void UpdateArenaInfoTier(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier, uint8_t division);
  void UpdateFromBattleFinished(const CS2C_ArenaBattleFinishedNotify& notify);
  void UpdateAreanPortal(const std::optional<std::vector<CS_PortalData>>& list);
  void Apply(const G2C_ArenaRewardInfoGetAck& ack);
  void Apply(const G2C_ArenaPortalListGetAck& ack);
  void Apply(const G2C_ArenaBattleHistoryInfoGetAck& ack);
  void Apply(const G2C_ArenaLeagueDemoteNotify& notify);

  // ---- queries
  // 1 the left standing ranks above, 0 equal, -1 below, -100 when either tier is unknown.
  static int CompareTierAndDivision(eARENA_LEAGUE_TIER l_tier, uint8_t l_division,
                                    eARENA_LEAGUE_TIER r_tier, uint8_t r_division);
  int IsMyTierAndDivisionUpperAndSameThen(eARENA_LEAGUE_TIER tier, uint8_t division) const;
  bool IsNeedShowPopupLeagueAndPromotion() const;
  eArenaRequestFlag GetArenaRequestFlag();
  bool NeedUpdate() const;
  bool IsUserUpdateTimeEnable(bool is_auto) const;
  void UserListPageClear() { mArenaUserPageCached.clear(); }
  const ArenaUserPageContainer* GetUserListContainer(eARENA_LEAGUE_TYPE league,
                                                     eARENA_LEAGUE_TIER tier,
                                                     uint8_t division) const;
  const CS_ArenaUserPage* GetUserListPage(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier,
                                          uint8_t division, int32_t page,
                                          int32_t& total_page) const;
  const CS_ArenaRewardInfo* GetRewardInfo(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier,
                                          uint8_t division) const;
  const ArenaRewardContainer* GetRewardInfo(eARENA_LEAGUE_TYPE league,
                                            eARENA_LEAGUE_TIER tier) const;
  const CS_ArenaLeagueConfig* GetArenaLeagueConfig(eARENA_LEAGUE_TYPE league) const;
  const CS_ArenaDivisionConfig* GetArenaDivisionConfig(eARENA_LEAGUE_TYPE league,
                                                       eARENA_LEAGUE_TIER tier,
                                                       uint8_t division) const;
  const CS_ArenaDivisionConfig* GetArenaDivisionConfig(eARENA_LEAGUE_TIER tier,
                                                       uint8_t division) const;
  ArenaBattleHistoryContainer& GetArenaBattleHistoryContainer(eARENA_LEAGUE_TYPE league,
                                                              eARENA_LEAGUE_TIER tier,
                                                              uint8_t division);
  static std::string GetArenaLeagueName(eARENA_LEAGUE_TYPE league);
  static std::string GetArenaTierName(eARENA_LEAGUE_TIER tier);
  static std::string GetArenaTierName(eARENA_LEAGUE_TIER tier, uint8_t division);

  // ---- entry and connection
  void LoadArena();
  void LoadPortal();
  void OnArenaPortalSelected(ePORTAL_CONTENS content_type, bool from_arenalab);
  void G2C_ArenaPortalListGetAckHandler(const G2C_ArenaPortalListGetAck& ack);
  static void set_OnServerConnectedCallback(ContentServerCallbacks::Connected callback);
  static void set_OnServerDisconnectedCallback(ContentServerCallbacks::Disconnected callback);
  // The connection's reports: each runs the armed handler once; true when none is armed.
  bool OnServerConnected(ContentServer& connection, bool success, bool fast);
  bool OnServerDisconnected(ContentServer& connection, int32_t error_code,
                            const std::string& error);
  void ClearFromBattle();

  // ---- the arena lab: season, round, the player's run and play record, ranking and history
  enum class eArenaLabStep { None = 0, Enter = 1, Ready = 2, InBattle = 3 };
  const std::optional<CS_ArenaLabSeasonData>& ArenaLab_season_data() const {
    return mArenaLab_season_data;
  }
  const std::optional<CS_ArenaLabRoundData>& ArenaLab_round_data() const {
    return mArenaLab_round_data;
  }
  const std::optional<CS_ArenaLabPlayRoundData>& ArenaLab_play_round_data() const {
    return mArenaLab_play_round_data;
  }
  const std::optional<CS_ArenaLabPlayRoundData>& ArenaLab_play_round_data_prev() const {
    return mArenaLab_play_round_data_prev;
  }
  const std::optional<CS_ArenaLabPlayData>& ArenaLab_play_data() const {
    return mArenaLab_play_data;
  }
  const std::optional<std::vector<CS_ArenaLabBanCardVoteData>>& ArenaLab_ban_vote_list() const {
    return mArenaLab_ban_vote_list;
  }
  const std::optional<CS_ArenaLabUserRanking>& ArenaLabMyRanking() const {
    return mArenaLabMyRanking;
  }
  const std::optional<std::vector<CS_ArenaLabRoundDataTime>>& ArenaLab_round_time_list() const {
    return mArenaLab_round_time_list;
  }
  KVL::DateTime TempArenaLabNextOpenTime = KVL::DateTime::MinValue();
  KVL::DateTime LastArenaLabUserUpdateTime = KVL::DateTime::MinValue();
  std::optional<std::vector<CS_ArenaLabBattleHistoryData>> m_ArenaLabBattleHistoryList;
  KVL::DateTime mLastArenaLabBattleHistoryUpdateTime = KVL::DateTime::MinValue();
  bool EnteredArenaLabBattle = false;

  void SetupFromLoginArenaLab(const G2C_AccountLoginAck& ack);
  void G2C_ArenaLabDataGetAckHandler(const G2C_ArenaLabDataGetAck& ack);
  void UpdateArenaLabData(const G2C_ArenaLabDataGetAck& ack);
  void ArenaLabEnter(const G2C_ArenaLabEnterAck& ack);
  void UpdateArenaLabFromBattleEnter();
  void UpdateArenaLabFromBattleFinished(const CS2C_ArenaLabBattleFinishedNotify& notify);
  void ArenaLabStopBattleAck(bool is_prev_round);
  void ClearArenaLabPlayCards();
  void UpdateArenaLabUserList(const std::optional<CS_ArenaLabUserPage>& page,
                              const std::optional<CS_ArenaLabUserRanking>& my_data);
  // A record received again replaces the held one of its history_idx.
  void UpdateArenaLabBattleHistory(
      bool get_new, const std::optional<std::vector<CS_ArenaLabBattleHistoryData>>& list,
      int64_t server_begin_idx);
  void ArenaLabOpenTimeUpdate(const std::optional<_P_CheckUpdateData_ArenaLabOpenTime>& open_time);
  eArenaLabStep CheckArenaLabStep() const;
  bool IsFreeEnterArenaLab() const;
  static void ArenaLabResultMessage(eArenaLabResultType result);
  const CS_ArenaLabUserPage* ArenaLabGetUserListPage(int32_t page) const;
  bool IsEnableArenaLabBattleHistoryAutoRefresh() const;
  bool IsEnableArenaLabBattleHistoryRefresh() const;
  // -1: nothing to ask; both forget a history of another season first.
  int64_t GetArenaLabBattleHistoryLastIDX();
  int64_t GetArenaLabBattleHistoryBeginIDX();

  // ---- arena lab offer (cached from the held season until the next season answer; null without
  // one)
  const std::vector<CardPairDataInfo>* GetArenaLabOfferCardPairDataList();
  const std::vector<EquipmentPairDataInfo>* GetArenaLabOfferEquipmentPairDataList();
  // The cached entries of those sockets, in offer order.
  std::optional<std::vector<const EquipmentPairDataInfo*>> GetArenaLabOfferEquipmentPairDataList(
      const std::vector<eEQUIP_SOCKET_TYPE>& socket_types);
  const CardPairDataInfo* GetArenaLabOfferCardPairData(int32_t card_idn);
  const EquipmentPairDataInfo* GetArenaLabOfferEquipPairData(int32_t equipment_idn);

  // ---- arena lab deck and ban vote
  // In the season's system bans or the round's voted bans.
  bool IsBan(int32_t card_idn) const;
  // Offered, not banned, and in the point-card mode not on the deck yet.
  bool IsEnablePutOnDeck(int32_t card_idn);
  const std::optional<std::vector<CS_ArenaLabPlayCardData>>* GetArenaLabPlayCards() const;
  // Appends without looking at the position (the screens remove first); false without a play record
  // or for a deck group other than 1 or 2.
  bool AddArenaLabOfferCard(const CS_CardData& card, uint8_t deck_group_idx, uint8_t deck_idx);
  // Every card at that position; the emptied deck holds no list.
  void RemoveArenalLabOfferCard(uint8_t deck_group_idx, uint8_t deck_idx);
  // None for a deck group other than 1 or 2.
  static std::optional<CS_ArenaLabPlayCardData> ArenaLabCSCardToPlayCard(const CS_CardData& card,
                                                                         uint8_t deck_group_idx,
                                                                         uint8_t deck_idx);
  // The offered card with the play card's offered equipment; none for a card no longer offered.
  std::optional<CS_CardData> ArenaLabPlayCardToCSCard(const CS_ArenaLabPlayCardData& play_card);
  // The deck's point in the season's point-card mode (0 outside it).
  int32_t ArenaLab_PointCardCalculateGradePoint(
      const std::optional<std::vector<CS_ArenaLabPlayCardData>>& cards) const;
  int32_t ArenaLab_PointCardGradePoint(int32_t card_idn) const;
  // Before a battle: a random offered piece for each missing weapon, armour and accessary, and
  // random jewels in the free positions of every piece. A socket the offer lacks stays empty.
  void SetEmptySlotToEquipRandomEquipment(CS_ArenaLabPlayCardData& play_card);
  // A random piece among the offered ones of the highest GRValue, with its jewels.
  std::optional<CS_CardBaseOfferData_Equip> GetRandomFullSetEquipment(
      eEQUIP_SOCKET_TYPE socket_type);
  // Jewels at positions 1..count, each a random offered jewel of the highest GRValue.
  std::optional<std::vector<CS_EquipmentResourceData>> GetRandomJewels(int32_t jewel_count);
  void CopyToMyDeck(const std::optional<std::vector<CS_ArenaLabBattleHistoryCardData>>& cards);
  void OpenPopupVoteBanCard();
  bool IsEnableVoteBanCard() const;
  void DelegateVoteSelectCallback(int32_t card_idn);
  void UpdateArenaLabBanVote(int32_t card_idn, int32_t vote_count);
  void G2C_ArenaLabBanCardVoteAckHandler(const G2C_ArenaLabBanCardVoteAck& ack);

  // ---- arena lab play notes
  using DelegatePlayNoteDataCallBack = std::function<void(
      int32_t season_idx, int32_t round_idx, eArenaLabPlayNoteCategoryType category,
      const ArenaLabPlayNoteRoundBase* round, bool is_reset)>;
  KVL::DateTime LastUpdatedPlayArenaLabNote() const { return mLastUpdatedPlayArenaLabNote; }
  const ArenaLabPlayNoteSeason* GetArenaLabPlayNoteSeason(int32_t season_idx) const;
  const ArenaLabPlayNoteRoundBase* GetArenaLabPlayNoteRoundData(
      int32_t season_idx, int32_t round_idx, eArenaLabPlayNoteCategoryType category) const;
  // By rank, then card, ascending; none when not cached.
  std::optional<std::vector<CS_ArenaLabPlayNoteDataCard>> GetArenaLabPlayNoteEnterCardDirectly(
      int32_t season_idx, int32_t round_idx) const;
  std::optional<std::vector<CS_ArenaLabPlayNoteDataDeck>> GetArenaLabPlayNoteWinDeckDirectly(
      int32_t season_idx, int32_t round_idx) const;
  std::optional<std::vector<CS_ArenaLabPlayNoteDataDeck>>
  GetArenaLabPlayNoteCompleteWinDeckDirectly(int32_t season_idx, int32_t round_idx) const;
  // From the cache when it is fresh and complete or not asked to fetch, else after a request that
  // continues after the highest row held.
  void GetArenaLabPlayNoteData(int32_t season_idx, int32_t round_idx,
                               eArenaLabPlayNoteCategoryType category,
                               DelegatePlayNoteDataCallBack callback, bool get_from_server);
  void G2C_ArenaLabPlayteNoteGetAckHandler(const G2C_ArenaLabPlayNoteDataGetAck& ack);

 private:
  ContentServerCallbacks mServerCallbacks;
  bool IsArenaLocked() const;

  std::optional<CS_ArenaPlayerInfo> mArenaPlayerInfo;
  std::optional<std::vector<CS_ArenaPromotionData>> mPromotionList;
  bool mPromotionListGetted = false;
  std::optional<CS_ArenaLeagueTierDivision> mPromotionProcessData;
  std::vector<CS_ArenaSeasonRoundData> mSeasonRoundDataList;
  eARENA_LEAGUE_TYPE mLeagueTypeSeasonRoundData{};
  int32_t mMinBattleCountForReward = 0;
  eArenaFlag mArenaFlags{};
  std::optional<CS_ArenaSeasonFinishInfo> mArenaSeasonFinishInfo;
  bool mIsClosed = false;
  std::vector<ArenaUserPageContainer> mArenaUserPageCached;
  std::vector<ArenaRewardContainer> mArenaRewardContainerCached;
  std::optional<CS_ArenaConfig> mArenaConfig;
  std::optional<std::vector<CS_PortalData>> mArenaPortalList;
  std::vector<ArenaBattleHistoryContainer> mArenaBattleHistoryContainerList;
  bool mTmpFromArenaLab = false;
  void LoadArenaLab();
  // Whether the held history still belongs to the play record's season; forgets it otherwise.
  bool ArenaLabHistoryForSeason();
  std::optional<CS_ArenaLabSeasonData> mArenaLab_season_data;
  std::optional<CS_ArenaLabRoundData> mArenaLab_round_data;
  std::optional<CS_ArenaLabPlayRoundData> mArenaLab_play_round_data;
  std::optional<CS_ArenaLabPlayRoundData> mArenaLab_play_round_data_prev;
  std::optional<CS_ArenaLabPlayData> mArenaLab_play_data;
  std::optional<std::vector<CS_ArenaLabBanCardVoteData>> mArenaLab_ban_vote_list;
  std::optional<CS_ArenaLabUserRanking> mArenaLabMyRanking;
  std::vector<CS_ArenaLabUserPage> mArenaLabUserPageCached;
  std::optional<std::vector<CS_ArenaLabRoundDataTime>> mArenaLab_round_time_list;
  std::optional<std::vector<CardPairDataInfo>> mArenaLab_CachedOfferCardList;
  std::optional<std::vector<EquipmentPairDataInfo>> mArenaLab_CachedOfferEquipList;
  int32_t PointOfGrade(int32_t grade) const;
  void RequestPlayNote(bool get_season_info, int32_t season_idx, int32_t round_idx,
                       int64_t last_row_num, eArenaLabPlayNoteCategoryType category,
                       DelegatePlayNoteDataCallBack callback);
  ArenaLabPlayNoteRoundBase* FindPlayNoteRound(ArenaLabPlayNoteSeason& season, int32_t round_idx,
                                               eArenaLabPlayNoteCategoryType category);
  std::vector<ArenaLabPlayNoteSeason> mPlayNoteSeasonDataList;
  // The picker whose vote awaits its answer.
  bool mQuickSelectionPopup = false;
  KVL::DateTime mLastUpdatedPlayArenaLabNote = KVL::DateTime::MinValue();
  DelegatePlayNoteDataCallBack tmpcallback;
  int32_t mLastArenaLabBattleHistorySeason = 0;
  int64_t mArenaLabBattleHistoryServerBeginIDX = 0;
};

// Made in PlayerArenaData.cpp.
extern template class PlayerDataSingleton<PlayerArenaData>;
