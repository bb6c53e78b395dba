#pragma once
// BattleData: what the game keeps about battles between screens: the current (or last) battle, the
// battle configuration from the login answer, where to return after a battle, the records of the
// last stage, and the per-mode builders. A builder that cannot build answers false and leaves the
// current battle as it was; builders never draw from a battle's generator (callers seed the battle
// with InitRandomModule afterwards).
//
// Until the player models exist, what a builder needs from them (the own deck's cards, the bag)
// comes in as arguments; the start requests reach the network and the input lock through Ports.
//
// Sections: state · time scale · builders · start requests.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "battle/engine/Battle.h"
#include "battle/engine/DeckBuilder.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/Singleton.h"
#include "net/messages/CS_ArenaBattleUser.h"
#include "net/messages/CS_ArenaLabBattleUser.h"
#include "net/messages/CS_BattleConfig.h"
#include "net/messages/CS_BattleContinueCostData.h"
#include "net/messages/CS_CardBattleSyncClient.h"
#include "net/messages/CS_CardConfig.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_DeckBuffFuctionData.h"
#include "net/messages/CS_DuelUser.h"
#include "net/messages/CS_GuildSupportCardData.h"
#include "net/messages/CS_MonsterCardData.h"
#include "net/messages/CS_RaidMonsterCardData.h"
#include "net/messages/CS_RaidPlayerCardData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_SupportCardData.h"
#include "net/messages/CS_SupportSelectData.h"
#include "net/messages/Enums.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/SC_RGCB_SYNC_BATTLE_DATA.h"
#include "net/messages/_P_RaidGuildCrackBossBattleInfoData.h"

struct C2G_WorldDungeonStageStart;
struct C2G_EventDungeonBattleStart;
struct G2C_EventDungeonBattleStartAck;
struct G2C_WorldDungeonStageStartAck;
struct G2C_TrainingCenterBattleStartAck;
struct CS2C_ArenaEnterAck;
struct CS2C_ArenaLabEnterAck_DATA;
struct CS_PvPBattleUser;
struct P_SoulTowerResumeData;
struct _P_Duel2BattleStartData;
struct CS_UseItemData;

class BattleData : public KVL::Singleton<BattleData> {
 public:
  struct PrevBattleCardData {
    CS_CardData m_CardData;
    std::int32_t m_Level = 0;
    std::int32_t m_Exp = 0;
    float m_ExpAmount = 0;
    // The card as it stands before the result's experience.
    static PrevBattleCardData Of(const CS_CardData& card) {
      return {card, card.level, card.exp, card.GetNextLevelExpAmount()};
    }
  };
  struct PrevBattleInfo {
    eBattleMode m_BattleMode = eBattleMode::_None_;
    std::int32_t m_AccountLevel = 0;
    std::int32_t m_AccountExp = 0;
    std::int32_t m_AccountNowSP = 0;
    std::int32_t m_AccountMaxSP = 0;
    float m_AccountExpAmount = 0;
    std::int32_t m_StageRuneCount = 0;
    std::vector<PrevBattleCardData> m_BattleCardList;
  };
  struct PrevStageInfo {
    std::int32_t m_DungeonIdn = 0;
    std::int32_t m_StageIdx = 0;
    eDUNGEON_DIFFICULTY m_Difficulty = eDUNGEON_DIFFICULTY::Normal;
    std::int32_t m_RuneCount = 0;
    bool m_IsWin = false;
  };
  struct InNetworkBattlePlayer {
    std::int64_t account_idx = 0;
    eNetworkBattlePlayerState current_state = eNetworkBattlePlayerState::None;
  };
  // What the battle data asks of the rest of the game; empty members do nothing.
  struct Ports {
    std::function<bool(const C2G_WorldDungeonStageStart&)> SendWorldDungeonStageStart;
    std::function<void(bool)> LockInput;
    std::function<std::int64_t()> PlayerIdx;
    // The event-dungeon start: the request (its answer comes to OnEventDungeonBattleStartAck), the
    // own cards of the chosen idns, and what the answer shows or changes outside the battle.
    std::function<bool(const C2G_EventDungeonBattleStart&)> SendEventDungeonBattleStart;
    std::function<std::vector<CS_CardData>(const std::vector<std::int32_t>&)> OwnCards;
    std::function<std::int32_t()> AccountLevel;
    std::function<KVL::DateTime()> ServerTime;
    std::function<void()> DisableEventNotices;
    std::function<void(const std::string&)> ShowToast;
    // The page loaded again with the refused start's result as its one parameter.
    std::function<void(const std::string& page, eEventDungeonStartResult result)> LoadPage;
    std::function<void()> ClearEventDungeon;
  };

  static constexpr float MONITOR_UPDATE_TIME = 0.5f;
  // Time scales outside (0, kMaxTimeScale] that a server lists are not used as they are.
  static constexpr float kMaxTimeScale = 8.0f;

  // ---- state ------------------------------------------------------------------------------------
  void Init();
  void Clear();

  std::unique_ptr<Battle> mBattle;
  // Handed the battle a new set-up replaces, so that whoever still reads it (the page of a battle
  // restarted from its result) can keep it; without a listener it is destroyed.
  std::function<void(std::unique_ptr<Battle>)> mOnBattleReplaced;
  CS_BattleConfig mBattleConfig;
  CS_CardConfig mCardConfig;
  eGameConfigFlag mGameConfigFlags = eGameConfigFlag::None;
  const BattleContent* mContent = nullptr;  // the design tables, set at start-up
  Ports mPorts;

  std::string LAST_PAGE_ENTER_BATTLE;
  eSUPPORTER_TYPE LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::None;
  bool mLoopBattle = false;
  // Developer battle test: the enemy side plays itself instead of taking the player's commands.
  bool IsEnemyAutoInBattleTest = false;
  eARENA_LEAGUE_TYPE ArenaLeague = eARENA_LEAGUE_TYPE::None;
  std::optional<PrevBattleInfo> mPrevBattleInfo;
  std::optional<PrevStageInfo> mPrevStageInfo;
  std::int64_t RaidKey = 0;
  std::int32_t RaidIDN = 0;
  float RaidCommandTimeout = 0;
  std::vector<CS_RaidPlayerCardData> RaidPlayerCardList;
  std::optional<P_RaidRoomEnterData> RaidRoomData;
  // The raid's battle preparation (the room's, or the crack boss's), kept so that the battle can
  // send it again for real.
  std::optional<std::variant<C2G_RaidBattlePrepare, C2G_GuildCrackBossPrepare>>
      mRaidBattleEnterPacket;
  std::vector<InNetworkBattlePlayer> mInNetworkBattlePlayerList;
  std::deque<CS_RewardData> GuildCrackBossBattleHitDropQueue;
  std::int32_t GuildCrackBossPlayerCount = 0;
  // A duel-2 battle's round and the deck group the player entered with (its syncs name both).
  std::int32_t Duel2RoundIdx = 0;
  std::uint8_t EnterDeckGroupIdx = 0;
  // A resumed duel-2 battle's card states as the server kept them, per side (empty otherwise).
  std::vector<CS_CardBattleSyncClient> Duel2ResumeMineSyncData;
  std::vector<CS_CardBattleSyncClient> Duel2ResumeEnemySyncData;
  // The duel's opponent and the player's duel ranking before the battle, for its result popups.
  std::optional<CS_DuelUser> DuelUser;
  std::int64_t DuelRanking = 0;
  // The arena battle's two sides as the enter answer named them, for its result popups.
  std::optional<CS_ArenaBattleUser> ArenaUserSelf;
  std::optional<CS_ArenaLabBattleUser> ArenaLabUserSelf;
  std::optional<CS_ArenaLabBattleUser> ArenaLabUserEnemy;
  std::optional<CS_ArenaBattleUser> ArenaUserEnemy;
  std::int64_t TrainingCenterPrevMaxDamage = 0;
  float AppPauseTimeoutSec = 0;
  // When a pause that began now would outlast the allowance; the maximum while not paused.
  KVL::DateTime AppPauseTimeoutTime = KVL::DateTime::MaxValue();
  float ArenaCommandWaitingTimout = 0;
  float ArenaCommandWaitingAlertTime = 0;
  std::string PrologSceneStep;
  std::string GuideSceneStep;
  std::vector<CS_CardBattleSyncClient> SoultowerResumeCardStateSyncList;
  // A resumed soul tower's running gold and sweep-ticket totals, shown when it opens.
  std::int32_t SoultowerResumeTotalGold = 0;
  std::int32_t SoultowerResumeTotalSweepTicket = 0;

  void SetPrevStageInfo(const PrevStageInfo& info) { mPrevStageInfo = info; }
  void SetPrevBattleInfo(const PrevBattleInfo& info) { mPrevBattleInfo = info; }
  void ClearPrevBattleInfo() { mPrevBattleInfo.reset(); }
  void SetInNetworkPlayerState(std::int64_t account_idx, eNetworkBattlePlayerState state);
  bool HasGlobalFlag(eGlobalBattleConfigFlag flag) const;

  // ---- time scale
  // ---------------------------------------------------------------------------------- Index below
  // 1: scale 1, answers 0. Index n within allow_battle_speed_list: entry n-1 (kept within (0, 8]),
  // the widget clock follows the scaled time, answers n. Else scale 1, answers 0.
  int UpdateBattleTimeScale(int index);
  // With false: back to scale 1.
  void UpdateBattleTimeScale(bool on);

  // ---- builders
  // -------------------------------------------------------------------------------------- The
  // prologue: both decks from card records (stats given). A constant seed.
  bool SetupBattleProlog(const std::string& background, const std::string& board,
                         const std::string& screen_effect,
                         const std::vector<CS_CardBaseData>& self_cards,
                         const std::vector<CS_CardBaseData>& enemy_cards);
  // The world and heavenial dungeons, from the start answer and the own deck's cards. boss_index is
  // the position of the stage's boss in its last step's monster list (-1: none).
  bool SetupBattleWorldDungeon(const G2C_WorldDungeonStageStartAck& ack,
                               const std::vector<CS_CardData>& deck,
                               const std::vector<DeckBuilder::UseItem>& bag, int boss_index);
  // Soul tower 1: the own cards, the first floor's monsters; further floors come from the server.
  bool SetupBattleSoulTower(const std::vector<CS_CardData>& cards,
                            const std::vector<CS_MonsterCardData>& enemies, std::int32_t max_floor,
                            std::int64_t soultower_key, eCheckBattleTimeType time_type,
                            eBattleFlags flags, std::int32_t start_floor = 1);
  // A soul-tower run resumed after its last cleared floor: the own cards (the run's card list, in
  // order) carry the states the server kept.
  bool SetupResumeBattleSoulTower(const P_SoulTowerResumeData& resume,
                                  const std::vector<CS_CardData>& cards);
  // Soul tower 2: one floor, with supporters and the defeat buffs of earlier tries on the own
  // cards.
  bool SetupBattleSoulTower2(std::int32_t floor, const std::vector<CS_CardData>& deck,
                             eBattleFlags flags, const std::vector<CS_MonsterCardData>& enemies,
                             const std::vector<CS_SupportCardData>& supporters,
                             const std::vector<CS_DeckBuffFuctionData>& defeat_buffs);
  // Server-run battles (the caller seeds them with the server's seed): each side takes its record's
  // battle index, and the own side is the one whose user is the account.
  bool SetupBattleArena(const CS2C_ArenaEnterAck& ack);
  // The arena lab's battle from its enter answer: each side's cards in deck-group order, the
  // season's theme skills and the two sides' penalty skills, dual-deck when the season is.
  bool SetupBattleArenaLab(std::int64_t battle_key, const CS2C_ArenaLabEnterAck_DATA& data,
                           bool is_dual_deck);
  std::vector<std::string> ArenaLabSelfPenaltySkillList;
  std::vector<std::string> ArenaLabEnemyPenaltySkillList;
  bool SetupBattlePvP(const std::string& background, const std::string& board,
                      const std::string& screen_effect, float command_timeout,
                      float command_alert_time, eBattleFlags flags, const CS_PvPBattleUser& self,
                      const CS_PvPBattleUser& enemy);
  // A duel (client-run) of the own cards against the opponent's; the opponent and the ranking are
  // kept for the result. False when either side has no card.
  bool SetupBattleDuel(const std::string& background, const std::string& board,
                       const std::string& screen_effect, const std::vector<CS_CardData>& cards,
                       const CS_DuelUser& opponent, std::int64_t ranking, eBattleFlags flags);
  // A duel-2 round from its start data; a resumed one also takes the card states the server kept
  // (applied when the battle opens). Each card carries its runtime HP from earlier rounds. Whether
  // the round is one the player has is the caller's check. False when either side has no card.
  bool SetupBattleDuel2(const _P_Duel2BattleStartData& start,
                        const std::vector<CS_CardBattleSyncClient>* resume_mine,
                        const std::vector<CS_CardBattleSyncClient>* resume_enemy);
  // The training centre: false for an empty deck. The season the battle was started in goes back
  // with its finish (kept as the stage index, as the stack-damage raid keeps its season). The
  // finish window is given by the training model.
  bool SetupBattleTrainingCenter(
      const std::vector<CS_CardData>& deck, const G2C_TrainingCenterBattleStartAck& ack,
      std::int32_t season_index,
      std::optional<std::pair<KVL::DateTime, KVL::DateTime>> finish_window = std::nullopt);

  // A raid room's battle (server-run; the caller seeds it): one own deck of every player's cards in
  // their battle order (the account's Self, other players' RaidFriend, cards of no player
  // RaidSupporter), one enemy deck per monster step, the first monster of the last step the
  // RaidBoss. False without cards on either side.
  // The deck buffs a player brings to a shared battle: the leader buffs of the account's key card
  // (none without the tables or the card).
  std::vector<CS_DeckBuffFuctionData> CollectDeckBuff(std::int32_t key_card_idn) const;
  bool SetupBattleRaid(const P_RaidRoomEnterData& room, std::int32_t play_timeout_seconds,
                       std::int32_t command_timeout_seconds, eBattleFlags flags,
                       const std::vector<CS_RaidMonsterCardData>& monsters,
                       const std::vector<CS_RaidPlayerCardData>& players,
                       const std::vector<CS_BattleContinueCostData>& continue_costs = {});
  // Guild boss 2 (GuildRaidBoss2), seeded with the server's seed: the own deck with the guild
  // supporter, one enemy deck per monster step whose first boss carries the guild's boss HP.
  bool SetupBattleStackDamageRaid(std::int32_t raid_idn, std::int32_t season_index,
                                  std::int64_t battle_key, const std::vector<CS_CardData>& deck,
                                  std::int32_t play_timeout_seconds, eBattleFlags flags,
                                  const std::vector<CS_RaidMonsterCardData>& monsters,
                                  const std::optional<CS_GuildSupportCardData>& support,
                                  std::int32_t boss_hp, std::int32_t boss_hp_max,
                                  std::int64_t random_seed);
  // The guild crack boss at the synchronised phase: stage_monsters are the raid stage's of that
  // phase; monster m is made only with the sync card of idx m and the same card, at the sync's HP
  // (RaidBoss when the sync marks it), without the ignored skills. False without a deck, stage or
  // sync.
  bool SetupBattleRaidGuildCrackBoss(std::int64_t raid_key, std::int32_t raid_idn,
                                     const std::vector<CS_CardData>& deck,
                                     const std::vector<CS_SupportCardData>& supports,
                                     const _P_RaidGuildCrackBossBattleInfoData& info,
                                     const SC_RGCB_SYNC_BATTLE_DATA& sync,
                                     const std::vector<std::int32_t>& ignore_enemy_skills,
                                     const std::vector<CS_RaidMonsterCardData>& stage_monsters);
  // The crack boss's enemy deck of one phase as above, from the battle's design tables (null
  // without sync cards).
  std::unique_ptr<CardDeck> MakeRaidGuildCrackBossDeck(
      const Battle& battle, const SC_RGCB_SYNC_BATTLE_DATA& sync,
      const std::vector<std::int32_t>& ignore_enemy_skills,
      const std::vector<CS_RaidMonsterCardData>& stage_monsters) const;
  // The event dungeon from its start answer and the own cards.
  bool SetupBattleEventDungeon(const G2C_EventDungeonBattleStartAck& ack,
                               const std::vector<CS_CardData>& deck);

  // ---- start requests
  // -----------------------------------------------------------------------------------
  using StageStartCallback = std::function<void(eWorldDungeonStageStartAckResult)>;
  // Keeps the callback, locks input and sends the start request.
  void WorldDungeonStageStart(eBattleMode mode, std::int32_t dungeon_idn, std::int32_t stage_idx,
                              eDUNGEON_DIFFICULTY difficulty, std::uint8_t deck_idx,
                              const std::optional<CS_SupportSelectData>& support,
                              eREWARD_TYPE req_item_type, StageStartCallback callback);
  // The answer: builds on success (BattleDataError when it cannot) and calls the kept callback.
  void OnWorldDungeonStageStartAck(const G2C_WorldDungeonStageStartAck& ack,
                                   const std::vector<CS_CardData>& deck,
                                   const std::vector<DeckBuilder::UseItem>& bag, int boss_index);
  // Keeps the callback, turns the event-progress notices off, locks input and sends the start of
  // one battle (no sweep) with the chosen cards.
  using EventStartCallback = std::function<void(bool success)>;
  void EventDungeonStageStart(std::int32_t dungeon_idn, const std::vector<std::int32_t>& card_idns,
                              const std::optional<CS_SupportSelectData>& supporter,
                              EventStartCallback callback);
  // Success builds and calls back with true (false when it cannot build); a missing supporter or
  // friend is shown and calls back with false; any other result leaves for the event-dungeon page.
  void OnEventDungeonBattleStartAck(const G2C_EventDungeonBattleStartAck& ack);

 private:
  std::unique_ptr<Battle> NewBattle(eBattleMode mode) const;
  // A deck of the given cards (types by card), or null when a card cannot be made.
  template <class User>
  bool SetupServerRun(eBattleMode mode, const std::string& background, const std::string& board,
                      const std::string& screen_effect, eBattleFlags flags, const User& self,
                      const std::vector<CS_UseItemData>* self_items, const User& enemy);
  std::unique_ptr<CardDeck> OwnDeck(const DeckBuilder& builder, std::uint8_t side,
                                    const std::vector<CS_CardData>& cards,
                                    eBATTLE_CARD_TYPE type) const;
  void InstallBattle(std::unique_ptr<Battle> battle);
  StageStartCallback stage_start_callback_;
  EventStartCallback event_start_callback_;
  std::vector<std::int32_t> event_start_cards_;
  // Enemy decks by monster step in ascending order; the first monster of the last step is
  // boss_type.
  template <class Monster>
  bool AddMonsterSteps(Battle& battle, const DeckBuilder& builder,
                       const std::vector<Monster>& monsters, eBATTLE_CARD_TYPE boss_type) const;
};
