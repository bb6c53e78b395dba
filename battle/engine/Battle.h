#pragma once
// Battle: one battle's simulation. The battle page drives it frame by frame (TickReal, Tick, then
// FindActivatedCard when nothing is pending) and plays the BattleAction records it queues, each
// with the card actions it left on the cards; the page's routines answer with the Fire* commands.
//
//   Battle b(eBattleMode::WorldDungeon, content, battle_config, card_config);
//   b.AddMyDeck(...); b.AddEnemyDeck(...); b.InitRandomModule(seed); b.Begin(1);
//   each frame: b.TickReal(dt, now); if (!held) { b.Tick(dt); if (!b.HasBattleAction() &&
//     b.CheckAllDead(false) == 0) if (Card* c = b.FindActivatedCard(auto)) queue CardActivated; }
//
// Rules kept here:
// - Battle time is whole milliseconds. Tick converts the frame time with a carry and stops at the
//   first millisecond in which a record is queued, a card gets ready or dies; the rest of the frame
//   is dropped, and nothing advances while records are pending, a card is ready or a side is wiped.
//   So a battle depends on its seed, its set-up and its commands, never on the frame rate.
// - Every chance comes from RandomModule, in one fixed order; builders and the AI draw nothing.
// - Once a BattleFinished record is accepted, from wherever it comes, nothing more is emitted.
// - In server-run modes only records from the server are queued and the clock only mirrors.
//
// Sections: identity and flags · decks · queue and pools · flow and finish · clock · commands ·
// random · meters · events and hooks.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/BattleContent.h"
#include "battle/engine/BattleEvent.h"
#include "battle/engine/CardDeck.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/Random.h"
#include "net/messages/BattleAction.h"
#include "net/messages/CS_BattleConfig.h"
#include "net/messages/CS_BattleContinueCostData.h"
#include "net/messages/CS_BattleDamageMeterCardData.h"
#include "net/messages/CS_CardActions.h"
#include "net/messages/CS_CardConfig.h"
#include "net/messages/CS_CardStateSync.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CardAction.h"
#include "net/messages/Enums.h"

class SkillResolver;

class Battle {
 public:
  using eBGIMotion = ::eBGIMotion;
  enum class eState : std::uint8_t { Created, Running, StepPending, ContinuePending, Finished };
  // What CheckAllDead answers.
  enum CheckResult : int {
    kNone = 0,
    kEnemyStepCleared = 1,
    kOwnStepLost = 2,
    kContinueOffered = 3,
    kFinished = 4
  };

  Battle(eBattleMode mode, const BattleContent& content, const CS_BattleConfig& battle_config,
         const CS_CardConfig& card_config);
  ~Battle();
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  static inline bool BATTLE_LOG_ENABLE = false;

  // ---- identity and flags -----------------------------------------------------------------------
  eBattleMode mBattleMode;
  std::int64_t mBattleKey = 0;
  std::int32_t DungeonIDN = 0;
  std::int32_t DungeonStageIdx = 0;
  eDUNGEON_DIFFICULTY DungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
  std::string DungeonNameKey;
  std::int32_t DungeonStageStepMax = 0;
  // The required item chosen at the stage's start, as its start answer gave it; the stage's finish
  // reports it back.
  std::optional<CS_RewardData> DungeonRequireRewardItem;
  std::int32_t StartSoulTowerStage = 1;
  bool HasResumeData = false;
  bool IsReturnBattle = false;
  bool IsDeckTypeDual = false;
  std::vector<std::int32_t> mThemeSkillList;
  std::string CustomBoardImage;
  std::string CustomScreenEffect;
  std::string CustomBackgroundImage;
  eBGIMotion CustomBackgroundImageMotion = eBGIMotion::None;
  std::string SpecificCardEffect;
  float DefenseCommandValue = 0;
  eCheckBattleTimeType mUITimeType = eCheckBattleTimeType::PlayTotal;
  float SyncTimePerSeconds = 0;
  eBattleFlags mBattleFlags = eBattleFlags::None;
  eGameConfigFlag mGameConfigFlags = eGameConfigFlag::None;
  CS_BattleConfig mBattleConfig;
  CS_CardConfig mCardConfig;

  bool WithServerSide() const;
  bool HasBattleFlag(eBattleFlags flag) const;
  bool HasGlobalConfigFlag(eGlobalBattleConfigFlag flag) const;
  bool HasGameConfigFlag(eGameConfigFlag flag) const;
  bool CanAutoBattle() const;
  bool CanManualBattle() const;
  bool CanLoopBattle() const;
  bool CanAutoFirstSkill() const;
  bool AutoWhenPause() const;
  bool StatusFuncMinMaxLegacy() const;
  const BattleContent& Content() const { return content_; }

  // ---- decks ------------------------------------------------------------------------------------
  std::vector<std::unique_ptr<CardDeck>> mMyCardDeckList;
  std::vector<std::unique_ptr<CardDeck>> mEnemyCardDeckList;
  CardDeck* mPlayerCardDeck_1 = nullptr;  // the own side's current deck
  CardDeck* mPlayerCardDeck_2 = nullptr;  // the enemy side's current deck

  // Adds a deck to a side; the first one becomes current. Its cards get their battle and indexes.
  CardDeck& AddMyDeck(std::unique_ptr<CardDeck> deck);
  CardDeck& AddEnemyDeck(std::unique_ptr<CardDeck> deck);
  std::int32_t CurrentMyDeckStep() const;
  std::int32_t CurrentEnemyStep() const;
  CardDeck* GetNextMyCardDeck(const CardDeck* deck) const;
  CardDeck* GetNextEnemyCardDeck(const CardDeck* deck) const;
  CardDeck* GetLastDefeatEnemyDeck() const { return last_defeated_enemy_deck_; }
  bool HasAllDeadDeck() const;
  Card* FindCard(int side, int index) const;
  CardDeck* CurrentDeckOf(std::uint8_t side) const;
  CardDeck* OpposingDeckOf(std::uint8_t side) const;
  std::uint8_t MyBattleIndex() const;
  std::uint8_t EnemyBattleIndex() const;

  // ---- queue and pools --------------------------------------------------------------------------
  std::vector<std::unique_ptr<BattleAction>> mBattleActionList;
  eBattleActionType CurrentBattleAction = eBattleActionType::BattleBegin;
  bool AddBattleActionLock = false;

  bool HasBattleAction() const { return !mBattleActionList.empty(); }
  // Gives every pending record back to the pool.
  void ClearActions();
  std::unique_ptr<BattleAction> POP_BattleAction();
  std::unique_ptr<BattleAction> POP_BattleAction(const Card* owner, const Card* target);
  // Clears the record and keeps it for the next POP; null is ignored.
  void PUSH_BattleAction(std::unique_ptr<BattleAction> action);
  // Queues a record; answers whether it was taken. Refused: null, while the lock is set, after the
  // finish, and in server-run modes any record not from the server. A taken BattleFinished ends the
  // battle.
  bool AddBattleAction(std::unique_ptr<BattleAction> action, bool from_server);
  std::unique_ptr<CardAction> POP_CardAction();
  void PUSH_CardAction(std::unique_ptr<CardAction> action);

  // ---- flow and finish --------------------------------------------------------------------------
  eState State() const { return state_; }
  bool IsFinished() const { return state_ == eState::Finished; }
  // Opens the battle at an enemy step (1, or the floor a soul tower resumes at).
  void Begin(int step);
  // Begins a side's new deck after a NextBattle.
  void NextBegin(bool is_enemy);
  // The soul tower's next floor: the deck becomes the enemy's current one and NextBattle is queued.
  void AddEnemyDeckAndNextBattle(int step, std::unique_ptr<CardDeck> deck);
  // Server-run battles: makes the side's deck of that step current.
  void Sync_NextBattle(int step, bool is_enemy);
  // The server's card states and card actions, applied to the cards they name; an entry naming a
  // side or card the battle does not have is skipped with a log line.
  void Sync_CardStates(const std::vector<CS_CardStateSync>& states);
  void Sync_CardActionLists(const std::vector<CS_CardActions>& lists);
  // 0 while both sides fight; otherwise the code of the step change, continue offer or finish,
  // queueing its records once. Asked again it answers the same code and queues nothing.
  int CheckAllDead(bool ignore_continue);
  void CheckTurnCount();
  int Turn_Total = 0;
  int Turn_Max = 0;
  std::function<void(int, int)> mOnTurnCountAddCallback;
  // Kills a side's current deck at once and cancels the other side's casting. ForcedDead also drops
  // the side's later decks and decides the battle; ForChangePhase leaves the next deck to the
  // caller.
  void ForcedAllDead(int side, eBattleAllDeadType type);
  // Finishes the battle with that side losing; value below 0 means "the play time so far".
  void ForcedBattleFinished(int side, eBATTLE_FORCED_FINISHED_REASON reason, float value);
  // Continues: the cost list is a threshold table by continue count.
  std::vector<CS_BattleContinueCostData> mContinueCostList;
  int CurrentContinueCount = 0;
  bool IsContinueAvailable() const;
  const CS_BattleContinueCostData* FindContinueData(int continue_count) const;
  void Respawn();

  // ---- clock
  // -------------------------------------------------------------------------------------- Advances
  // battle time by delta seconds (see the rules above). Answers the milliseconds run.
  std::int64_t Tick(float delta);
  // Keeps the play-time totals and ends a battle whose finish time or total limit has come; false
  // once the battle is over that way.
  bool TickReal(float delta, KVL::DateTime now);
  std::int64_t SimMs() const { return sim_ms_; }
  // Play times in seconds, kept as whole microseconds so that totals do not depend on how the
  // frames cut them.
  double Time_PlayTotal() const { return static_cast<double>(play_us_) / 1e6; }
  void SetTime_PlayTotal(double seconds);
  double Time_PlayTotalIncludePause() const {
    return static_cast<double>(play_include_pause_us_) / 1e6;
  }
  double Time_ActiveTotal() const { return static_cast<double>(sim_ms_) / 1000.0; }
  double Timeout_PlayTotal = 0;
  double Timeout_ActiveTotal = 0;
  bool Time_PlayTotal_Pause = false;
  bool mBattlePlayTimeRealStart = false;
  std::optional<KVL::DateTime> mTime_BeginTime;
  std::optional<KVL::DateTime> mTime_FinishTime;
  void SetFinishTimeout(KVL::DateTime begin, KVL::DateTime finish);
  // Clock debugging: run every millisecond one by one instead of jumping between events (the same
  // result, slower).
  bool mStepEveryMillisecond = false;

  // ---- commands
  // ----------------------------------------------------------------------------------- The card
  // whose turn it is: ready cards by the time their gauge filled, then fighting power, HP and max
  // HP, then a draw between sides. Its Activated and FireBefore skills fire once.
  Card* FindActivatedCard(bool auto_battle);
  bool FireAttack(Card& card, Card* target);
  bool FireSkill(Card& card, int skill_index, Card* target);
  bool FireDefense(Card& card);

  // ---- random
  // -------------------------------------------------------------------------------------
  KVL::Random RandomModule;
  // Seeds the generator; 0, which would make every chance pass, is replaced (with a warning).
  void InitRandomModule(std::int64_t seed);
  std::int64_t Seed() const { return seed_; }
  static constexpr std::int64_t kReplacementSeed = 0x2545F4914F6CDD1D;
  // p as a chance (see BattleRules::ChanceThreshold): a draw only when 0 < p < 1.
  bool Roll(double p);
  std::uint64_t DrawCount() const { return draws_; }
  std::int32_t NextRange(std::int32_t min, std::int32_t max);

  // ---- meters
  // ------------------------------------------------------------------------------------- Per card
  // of my decks, in order: the sum of each requested meter type it caused (damage to the enemy
  // decks, heals to mine); none under HideDamageMeter.
  std::optional<std::vector<CS_BattleDamageMeterCardData>> GetOnlyMaxDamageMeterList(
      const std::vector<CardDeck*>& my_decks, const std::vector<CardDeck*>& enemy_decks,
      eCardMeterTypeFlag types) const;

  // ---- events and hooks
  // -----------------------------------------------------------------------------
  BattleEvent mBattleEvent;
  // Called with every record the battle takes, in order (the action log).
  std::function<void(const BattleAction&)> mOnBattleActionAdded;
  std::function<void(const Card&, const CardAction&)> mOnCardActionAdded;
  // Ids of buffs, rising from 1.
  std::int32_t NextBuffId() { return ++last_buff_id_; }
  // A buff id made elsewhere (a resumed battle's): later ids come after it.
  void SeeBuffId(std::int32_t id) { last_buff_id_ = std::max(last_buff_id_, id); }
  SkillResolver& Resolver() { return *resolver_; }
  // Whether the command phase may go on (Running and not finished).
  bool IsRunning() const { return state_ == eState::Running; }
  // Queues a record the battle makes itself (dropped in server-run modes), filled by fill.
  template <class Fill>
  bool Emit(eBattleActionType type, Fill fill) {
    std::unique_ptr<BattleAction> action = POP_BattleAction();
    action->action_type = type;
    fill(*action);
    return AddBattleAction(std::move(action), false);
  }
  // Marks the current millisecond as one that stops the clock (a death, a record).
  void NoteClockEvent() { event_this_ms_ = true; }

 private:
  friend class SkillResolver;

  void AttachDeck(CardDeck& deck);
  void BeginDeck(CardDeck& deck);
  void FinishWith(std::uint8_t loser, eBATTLE_FORCED_FINISHED_REASON reason, float value,
                  bool draw);
  bool ClockHeld() const;
  bool AnyReadyCard() const;
  void RunMillisecond();
  void MirrorMilliseconds(std::int64_t count);
  std::int64_t MsUntilNextEvent() const;
  void AdvanceQuietly(std::int64_t ms);

  const BattleContent& content_;
  std::unique_ptr<SkillResolver> resolver_;
  eState state_ = eState::Created;
  std::int64_t sim_ms_ = 0;
  std::int64_t carry_us_ = 0;
  std::int64_t play_us_ = 0;
  std::int64_t play_include_pause_us_ = 0;
  std::int64_t seed_ = kReplacementSeed;
  std::uint64_t draws_ = 0;
  std::int32_t last_buff_id_ = 0;
  int last_turn_reported_ = 0;
  int last_checked_code_ = 0;
  double next_event_second_ = 1;
  bool event_this_ms_ = false;
  bool last_auto_ = false;
  std::vector<std::int32_t> scratch_ids_;
  CardDeck* last_defeated_enemy_deck_ = nullptr;
  std::vector<std::unique_ptr<BattleAction>> action_pool_;
  std::vector<std::unique_ptr<CardAction>> card_action_pool_;
};
