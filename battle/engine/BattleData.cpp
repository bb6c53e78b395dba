/*
 * Turns server answers and card lists into a ready Battle, one setup function per battle mode, and
 * sends the dungeon start requests that lead to some of those answers. A setup checks its input,
 * builds the own and enemy decks through a DeckBuilder, sets a random seed where the mode is
 * seeded here, and hands the result to InstallBattle. Until that call the battle is a local
 * object, so a setup that returns false leaves the current mBattle in place. Start requests keep
 * their callback in a member until the matching answer handler takes it out and runs the setup.
 */
#include "battle/engine/BattleData.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "battle/engine/BattleSeed.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "engine/time/RealTime.h"
#include "engine/time/Time.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/Log.h"
#include "kvl/data/TimeSpan.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/CS_ArenaBattleUser.h"
#include "net/messages/CS_PvPBattleUser.h"
#include "net/messages/CS_UseItemData.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/P_BattleClientConfig.h"
#include "net/messages/P_SoulTowerResumeData.h"
#include "net/messages/TowerRankingMessages.h"
#include "net/messages/_P_WorldDungeonStageStartAck.h"

namespace {

// A date-time comes over the wire relative to the reader's clock, so two readings of one answer
// differ below the second; a seed takes the time to the nearest whole second.
std::int64_t WholeSeconds(const KVL::DateTime& time) {
  // Half a second is added before the integer division cuts the remainder off, which rounds to the
  // nearest second: 12.4 s becomes 12 s and 12.6 s becomes 13 s.
  constexpr std::int64_t kSecond = KVL::TimeSpan::TicksPerSecond;
  const std::int64_t ticks = time.Ticks();
  return (ticks + kSecond / 2) / kSecond * kSecond;
}

// Call it after InitRandomModule, since it reads the seed back from the battle, and before
// InstallBattle, since the caller's pointer is empty after that. The source text names the values
// the seed was made from, so two logs with different seeds can be compared input by input.
void LogSeed(const Battle& battle, const char* source) {
  KVL::Log::Write("Battle: {0} seed {1} ({2})", ToName(battle.mBattleMode), battle.Seed(), source);
}

}  // namespace

// ---- state
// ----------------------------------------------------------------------------------------

void BattleData::Init() {
  Clear();
}

// Takes ownership of the new battle. An old battle goes to mOnBattleReplaced when that hook is
// set; without the hook the assignment below destroys it. The hook runs before the new battle is
// stored, so it cannot reach the new one through mBattle.
void BattleData::InstallBattle(std::unique_ptr<Battle> battle) {
  if (mBattle && mOnBattleReplaced) mOnBattleReplaced(std::move(mBattle));
  mBattle = std::move(battle);
}

void BattleData::Clear() {
  // The battle is destroyed directly here; mOnBattleReplaced is not told, unlike in InstallBattle.
  mBattle.reset();
  mLoopBattle = false;
  mPrevBattleInfo.reset();
  mPrevStageInfo.reset();
  RaidKey = 0;
  RaidIDN = 0;
  RaidPlayerCardList.clear();
  RaidRoomData.reset();
  mRaidBattleEnterPacket.reset();
  mInNetworkBattlePlayerList.clear();
  GuildCrackBossBattleHitDropQueue.clear();
  Duel2ResumeMineSyncData.clear();
  Duel2ResumeEnemySyncData.clear();
  SoultowerResumeCardStateSyncList.clear();
  SoultowerResumeTotalGold = 0;
  SoultowerResumeTotalSweepTicket = 0;
  DuelUser.reset();
  DuelRanking = 0;
  ArenaUserSelf.reset();
  ArenaUserEnemy.reset();
  PrologSceneStep.clear();
  GuideSceneStep.clear();
  // A start request still waiting for its answer loses its callback here without a call. The
  // answer handlers test the callback before they run it, so a late answer finds nothing to
  // notify.
  stage_start_callback_ = nullptr;
  event_start_callback_ = nullptr;
  event_start_cards_.clear();
}

// Keeps one entry per account: a known account has its state overwritten in place, and a new one
// is added at the end, so the list stays in the order in which accounts were first reported.
void BattleData::SetInNetworkPlayerState(std::int64_t account_idx,
                                         eNetworkBattlePlayerState state) {
  for (InNetworkBattlePlayer& p : mInNetworkBattlePlayerList) {
    if (p.account_idx == account_idx) {
      p.current_state = state;
      return;
    }
  }
  mInNetworkBattlePlayerList.push_back({account_idx, state});
}

bool BattleData::HasGlobalFlag(eGlobalBattleConfigFlag flag) const {
  return HasAnyFlag(mBattleConfig.global_battle_flag, flag);
}

// ---- time scale
// ----------------------------------------------------------------------------------------

int BattleData::UpdateBattleTimeScale(int index) {
  // The index counts from 1, and 0 stands for normal speed. With a list of 1, 1.5 and 2, index 2
  // sets 1.5 and returns 2, while index 4 sets 1 and returns 0. The return value is the index that
  // took effect, so a caller should keep that and not the one it asked for.
  const auto& list = mBattleConfig.client_config.allow_battle_speed_list;
  if (index < 1 || !list || index > static_cast<int>(list->size())) {
    engine::Time::set_timeScale(1.0f);
    return 0;
  }
  float scale = (*list)[static_cast<std::size_t>(index - 1)];
  // Written as a negated comparison so that NaN lands here as well; a test for scale <= 0 would
  // let NaN through to the time scale.
  if (!(scale > 0)) {
    KVL::Log::WriteWarning("Battle: battle speed {0} of the server's list is not a speed; using 1",
                           scale);
    scale = 1.0f;
  } else if (scale > kMaxTimeScale) {
    // A speed that is too high is cut to the limit, but the index is still returned as chosen, so
    // the selection stands even though the speed differs from the list.
    KVL::Log::WriteWarning("Battle: battle speed {0} of the server's list is above {1}; using {1}",
                           scale, kMaxTimeScale);
    scale = kMaxTimeScale;
  }
  engine::Time::set_timeScale(scale);
  engine::RealTime::g_ignoreTimeScale = false;
  return index;
}

// Switching on does nothing here, because a speed needs an index; switching off goes back to
// normal speed. The literal 0 is an int, so the call picks the index overload and does not
// recurse.
void BattleData::UpdateBattleTimeScale(bool on) {
  if (!on) UpdateBattleTimeScale(0);
}

// ---- builders
// ------------------------------------------------------------------------------------------

std::unique_ptr<CardDeck> BattleData::OwnDeck(const DeckBuilder& builder, std::uint8_t side,
                                              const std::vector<CS_CardData>& cards,
                                              eBATTLE_CARD_TYPE type) const {
  // All or nothing: one card that the builder cannot make gives null for the whole deck, and so
  // does an empty card list. Callers therefore need to test just the pointer.
  auto deck = builder.MakeDeck(side, 1);
  for (const CS_CardData& c : cards) {
    auto card = builder.MakeCard(c, type);
    if (!card) return nullptr;
    card->mAttribute = c.attribute;
    deck->AddCard(std::move(card));
  }
  // The move has to be written out, because a local is moved implicitly only when it is the whole
  // return expression, not a branch of a conditional.
  return deck->CardCount() > 0 ? std::move(deck) : nullptr;
}

namespace {

// A server-run side from its user record: cards with their attributes, deck buffs, use items.
template <class User>
std::unique_ptr<CardDeck> UserDeck(const DeckBuilder& builder, const User& user,
                                   const std::vector<CS_UseItemData>* items,
                                   eBATTLE_CARD_TYPE type) {
  // The side number is the battle index from the user record, not a fixed 0 or 1 as in the locally
  // seeded modes, so that the decks carry the same numbers as the server's data.
  auto deck = builder.MakeDeck(user.battle_index, 1);
  for (const CS_AttributeCardBaseData& c : user.card_list) {
    auto card = builder.MakeCard(c, type);
    if (!card) return nullptr;
    card->mAttribute = c.attribute;
    card->m_PlayerName = user.user_nickname;
    deck->AddCard(std::move(card));
  }
  if (deck->CardCount() == 0) return nullptr;
  // The buffs come after the loop because they work on the finished deck. The other builders keep
  // the same order: all cards in, supporters included, then the leader buff.
  builder.ApplyLeaderBuff(*deck);
  if (user.deck_buff_functions) builder.ApplyDeckBuffs(*deck, *user.deck_buff_functions);
  // Null means that this side has no bag to show; SetupServerRun passes null for the enemy.
  if (items != nullptr) {
    std::vector<DeckBuilder::UseItem> bag;
    for (const CS_UseItemData& item : *items) bag.push_back({item.useitem_idn, item.useitem_count});
    builder.AddUseItems(*deck, bag);
  }
  deck->mVSNickName = user.user_nickname;
  deck->mKeyCardIDN = user.key_card_idn;
  return deck;
}

}  // namespace

// Dereferences mContent without a test, so a setup has to check it for null before calling this.
// The content must also outlive the battle, since BattleContent is abstract and the battle can
// only refer to it. Builders then read the card config from the new battle, not from this object.
std::unique_ptr<Battle> BattleData::NewBattle(eBattleMode mode) const {
  auto battle = std::make_unique<Battle>(mode, *mContent, mBattleConfig, mCardConfig);
  battle->mGameConfigFlags = mGameConfigFlags;
  return battle;
}

bool BattleData::SetupBattleProlog(const std::string& background, const std::string& board,
                                   const std::string& screen_effect,
                                   const std::vector<CS_CardBaseData>& self_cards,
                                   const std::vector<CS_CardBaseData>& enemy_cards) {
  // Both card lists must be filled, and one card that cannot be made on either side ends the
  // setup, so the scripted battle starts with its full cast or not at all.
  if (mContent == nullptr || self_cards.empty() || enemy_cards.empty()) {
    KVL::Log::WriteError("Battle: the prologue needs the design tables and cards on both sides");
    return false;
  }
  auto battle = NewBattle(eBattleMode::Prolog);
  battle->CustomBackgroundImage = background;
  battle->CustomBoardImage = board;
  battle->CustomScreenEffect = screen_effect;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = builder.MakeDeck(0, 1);
  for (const CS_CardBaseData& c : self_cards) {
    auto card = builder.MakeCard(c, eBATTLE_CARD_TYPE::Self);
    if (!card) return false;
    own->AddCard(std::move(card));
  }
  auto enemy = builder.MakeDeck(1, 1);
  for (const CS_CardBaseData& c : enemy_cards) {
    auto card = builder.MakeCard(c, eBATTLE_CARD_TYPE::Monster);
    if (!card) return false;
    enemy->AddCard(std::move(card));
  }
  // Only the own side gets its leader buff; the enemy deck goes in as built.
  builder.ApplyLeaderBuff(*own);
  battle->DungeonStageStepMax = 1;
  battle->AddMyDeck(std::move(own));
  battle->AddEnemyDeck(std::move(enemy));
  // No values are mixed in besides the mode, so the prologue has the same seed for every player
  // and every run.
  battle->InitRandomModule(BattleSeed::Mix(eBattleMode::Prolog, {}));
  LogSeed(*battle, "constant");
  InstallBattle(std::move(battle));
  return true;
}

bool BattleData::SetupBattleWorldDungeon(const G2C_WorldDungeonStageStartAck& ack,
                                         const std::vector<CS_CardData>& deck,
                                         const std::vector<DeckBuilder::UseItem>& bag,
                                         int boss_index) {
  // Two modes share this answer type. The mode is taken from the answer and goes into both the
  // battle and its seed, so the same stage numbers in the two modes are still mixed from different
  // inputs.
  const bool mode_ok = ack.battle_mode == eBattleMode::WorldDungeon ||
                       ack.battle_mode == eBattleMode::HeavenialDungeon;
  if (mContent == nullptr || !mode_ok || ack.result != eWorldDungeonStageStartAckResult::Success ||
      !ack.ack_data) {
    KVL::Log::WriteError(
        "Battle: the dungeon start answer cannot make a battle (mode {0}, result {1})",
        ToName(ack.battle_mode), ToName(ack.result));
    return false;
  }
  const _P_WorldDungeonStageStartAck& data = *ack.ack_data;
  auto battle = NewBattle(ack.battle_mode);
  battle->mBattleFlags = ack.battle_flags;
  battle->DungeonIDN = ack.dungeon_idn;
  battle->DungeonStageIdx = ack.stage_idx;
  battle->DungeonDifficulty = ack.difficulty;
  battle->DungeonStageStepMax = data.step_max;
  battle->DungeonRequireRewardItem = ack.selected_require_item;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = OwnDeck(builder, 0, deck, eBATTLE_CARD_TYPE::Self);
  if (!own) {
    KVL::Log::WriteError("Battle: the dungeon battle has no own deck");
    return false;
  }
  // Reset before the supporter is looked at, so a battle without one, or with one that cannot be
  // made, does not keep the type from the dungeon before.
  LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::None;
  if (data.support_card) {
    // A supporter that cannot be made is left out and the battle goes on without it. An own card
    // that cannot be made ends the setup instead.
    if (auto card = builder.MakeCard(
            *data.support_card, DeckBuilder::SupporterCardType(data.support_card->support_type))) {
      card->m_PlayerName = data.support_card->nickname;
      card->mPlayerIdx = data.support_card->player_idx;
      own->AddCard(std::move(card));
      LAST_DUNGEON_SUPPORT_TYPE = data.support_card->support_type;
    }
  }
  // Groups the monsters by step. The map is sorted, so the enemy decks are added in rising step
  // order however the answer lists them: monsters with steps 2, 1, 2 give a deck for step 1 with
  // one card and a deck for step 2 with two.
  std::map<std::int32_t, std::vector<CS_MonsterCardData>> steps;
  for (const CS_MonsterCardData& m : data.monster_card_list) steps[m.stage_step].push_back(m);
  if (steps.empty()) {
    KVL::Log::WriteError("Battle: the dungeon start answer has no monster");
    return false;
  }
  builder.ApplyLeaderBuff(*own);
  // The bag is left out when the battle's flags forbid items. The flags were copied from the
  // answer above, and this test depends on that having happened first.
  if (!battle->HasBattleFlag(eBattleFlags::CannotUseItem)) builder.AddUseItems(*own, bag);
  battle->AddMyDeck(std::move(own));
  const std::int32_t last_step = steps.rbegin()->first;
  // The boss index counts only for the last step; the steps before it get -1. With steps 1 to 3
  // and boss index 2, just the deck of step 3 is built with a boss index.
  for (const auto& [step, monsters] : steps) {
    auto enemy = builder.MakeMonsterDeck(1, step, monsters, eBATTLE_CARD_TYPE::Monster,
                                         step == last_step ? boss_index : -1);
    if (enemy->CardCount() == 0) return false;
    battle->AddEnemyDeck(std::move(enemy));
  }
  const std::int64_t player = mPorts.PlayerIdx ? mPorts.PlayerIdx() : 0;
  // Apart from the player, the inputs come from the answer, and the start time is rounded to whole
  // seconds. Reading the same answer again for the same player can therefore give the same seed.
  // Without a PlayerIdx port the player counts as 0.
  battle->InitRandomModule(BattleSeed::Mix(
      ack.battle_mode,
      {player, ack.dungeon_idn, ack.stage_idx, static_cast<std::int64_t>(ack.difficulty),
       WholeSeconds(ack.stage_start_time)}));
  LogSeed(*battle, "player, dungeon, stage, difficulty, start time");
  InstallBattle(std::move(battle));
  return true;
}

// Builds the tower from one floor's monsters. A fresh run and a resumed one both come through here
// and differ in start_floor; SetupResumeBattleSoulTower adds the saved state afterwards.
bool BattleData::SetupBattleSoulTower(const std::vector<CS_CardData>& cards,
                                      const std::vector<CS_MonsterCardData>& enemies,
                                      std::int32_t max_floor, std::int64_t soultower_key,
                                      eCheckBattleTimeType time_type, eBattleFlags flags,
                                      std::int32_t start_floor) {
  if (mContent == nullptr || cards.empty() || enemies.empty()) {
    KVL::Log::WriteError("Battle: the soul tower needs own cards and the floor's monsters");
    return false;
  }
  auto battle = NewBattle(eBattleMode::SoulTower);
  battle->mBattleKey = soultower_key;
  battle->mUITimeType = time_type;
  battle->mBattleFlags = flags;
  battle->DungeonStageStepMax = max_floor;
  // A start floor below 1 counts as floor 1. The resume flag is set from floor 2 on, so a resume
  // with no cleared floor looks like a fresh run.
  battle->StartSoulTowerStage = std::max(1, start_floor);
  battle->HasResumeData = start_floor > 1;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = OwnDeck(builder, 0, cards, eBATTLE_CARD_TYPE::Self);
  // The enemy deck carries the starting floor as its step, not 1, so a run resumed at floor 6 has
  // a first enemy deck with step 6.
  auto enemy =
      builder.MakeMonsterDeck(1, battle->StartSoulTowerStage, enemies, eBATTLE_CARD_TYPE::Monster);
  if (!own || enemy->CardCount() == 0) return false;
  builder.ApplyLeaderBuff(*own);
  battle->AddMyDeck(std::move(own));
  battle->AddEnemyDeck(std::move(enemy));
  // The starting floor is part of the seed, so a run resumed at floor 6 does not repeat the random
  // sequence that the same tower key gave from floor 1.
  battle->InitRandomModule(
      BattleSeed::Mix(eBattleMode::SoulTower, {soultower_key, battle->StartSoulTowerStage}));
  LogSeed(*battle, "tower key, starting floor");
  InstallBattle(std::move(battle));
  return true;
}

bool BattleData::SetupResumeBattleSoulTower(const P_SoulTowerResumeData& resume,
                                            const std::vector<CS_CardData>& cards) {
  if (!resume.monster_card_list || resume.monster_card_list->empty()) {
    KVL::Log::WriteError("Battle: the soul tower resume has no monsters for its next floor");
    return false;
  }
  // Without play data the highest floor is passed on as 0.
  const std::int32_t max_floor = resume.play_data ? resume.play_data->max_floor : 0;
  // The battle starts on the floor after the last cleared one: 5 cleared floors give start floor
  // 6. This call must succeed before the saved state is applied, because the code below works on
  // the cards of the installed battle.
  if (!SetupBattleSoulTower(cards, *resume.monster_card_list, max_floor, resume.soultower_key,
                            resume.check_battle_timetype, resume.battle_flags,
                            resume.last_clear_floor + 1)) {
    return false;
  }
  // An absent list becomes an empty one, which also clears the states kept from an earlier resume.
  // The cards then keep the HP they were built with.
  SoultowerResumeCardStateSyncList =
      resume.card_stat_sync_list.value_or(std::vector<CS_CardBattleSyncClient>{});
  for (const CS_CardBattleSyncClient& state : SoultowerResumeCardStateSyncList) {
    // States are matched by card number, and the loop does not stop at the first match, so each
    // own card with that number takes the saved HP.
    for (auto& card : mBattle->mPlayerCardDeck_1->mCardList) {
      if (card->m_CardData.card_idn != state.card_idn) continue;
      // The maximum is set before the current HP, so that the saved HP is applied against the
      // saved maximum. A saved maximum of 0 or less leaves the built one in place.
      if (state.hp_max > 0) card->SetHPMax(state.hp_max);
      card->SetHP(state.hp, true);
    }
  }
  mBattle->SetTime_PlayTotal(resume.clear_time_seconds);
  SoultowerResumeTotalGold = resume.total_gold_count;
  SoultowerResumeTotalSweepTicket = resume.total_sweepticket_count;
  return true;
}

bool BattleData::SetupBattleSoulTower2(std::int32_t floor, const std::vector<CS_CardData>& deck,
                                       eBattleFlags flags,
                                       const std::vector<CS_MonsterCardData>& enemies,
                                       const std::vector<CS_SupportCardData>& supporters,
                                       const std::vector<CS_DeckBuffFuctionData>& defeat_buffs) {
  if (mContent == nullptr || deck.empty() || enemies.empty()) {
    KVL::Log::WriteError("Battle: soul tower 2 needs own cards and the floor's monsters");
    return false;
  }
  auto battle = NewBattle(eBattleMode::SoulTower2);
  battle->mBattleFlags = flags;
  battle->DungeonStageStepMax = 1;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = OwnDeck(builder, 0, deck, eBATTLE_CARD_TYPE::Self);
  if (!own) return false;
  // Supporters join after the own cards, so they stand behind them in the deck. One that cannot be
  // made is skipped.
  for (const CS_SupportCardData& s : supporters) {
    if (auto card = builder.MakeCard(s, DeckBuilder::SupporterCardType(s.support_type))) {
      card->m_PlayerName = s.nickname;
      own->AddCard(std::move(card));
    }
  }
  builder.ApplyLeaderBuff(*own);
  // The defeat buffs are added after the leader buff and after the supporters, on the complete
  // deck. The call names the Self card type, which UserDeck leaves out for its own deck buffs.
  builder.ApplyDeckBuffs(*own, defeat_buffs, eBATTLE_CARD_TYPE::Self);
  auto enemy = builder.MakeMonsterDeck(1, floor, enemies, eBATTLE_CARD_TYPE::Monster);
  if (enemy->CardCount() == 0) return false;
  battle->AddMyDeck(std::move(own));
  battle->AddEnemyDeck(std::move(enemy));
  const std::int64_t player = mPorts.PlayerIdx ? mPorts.PlayerIdx() : 0;
  // There is no time or attempt number in this seed, so the same player gets the same seed on each
  // try at the same floor.
  battle->InitRandomModule(BattleSeed::Mix(eBattleMode::SoulTower2, {player, floor}));
  LogSeed(*battle, "player, floor");
  InstallBattle(std::move(battle));
  return true;
}

template <class User>
bool BattleData::SetupServerRun(eBattleMode mode, const std::string& background,
                                const std::string& board, const std::string& screen_effect,
                                eBattleFlags flags, const User& self,
                                const std::vector<CS_UseItemData>* self_items, const User& enemy) {
  // The battle index is each deck's side number, so equal indexes would leave the two sides
  // indistinguishable. This is checked before anything is built.
  if (mContent == nullptr || self.battle_index == enemy.battle_index) {
    KVL::Log::WriteError(
        "Battle: a server-run battle needs two sides with their own battle indexes");
    return false;
  }
  auto battle = NewBattle(mode);
  battle->CustomBackgroundImage = background;
  battle->CustomBoardImage = board;
  battle->CustomScreenEffect = screen_effect;
  battle->mBattleFlags = flags;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  // The item list comes as its own argument because the user types name it differently: item_list
  // for the arena, useitem_list for PvP. Whatever its battle index, the player's own side goes in
  // through AddMyDeck, so an own side with index 1 is still the own deck.
  auto own = UserDeck(builder, self, self_items, eBATTLE_CARD_TYPE::Self);
  auto other = UserDeck(builder, enemy, nullptr, eBATTLE_CARD_TYPE::Monster);
  if (!own || !other) return false;
  battle->AddMyDeck(std::move(own));
  battle->AddEnemyDeck(std::move(other));
  // No random seed is set on this path, in contrast to the dungeon and tower setups, which call
  // InitRandomModule just before installing.
  InstallBattle(std::move(battle));
  return true;
}

bool BattleData::SetupBattleArena(const CS2C_ArenaEnterAck& ack) {
  if (!ack.arena_enemy) {
    KVL::Log::WriteError("Battle: the arena answer has no opponent");
    return false;
  }
  if (!SetupServerRun(eBattleMode::Arena, ack.background_image_name, ack.board_image_name,
                      ack.screen_effect_name, ack.battle_flags, ack.arena_self,
                      ack.arena_self.item_list ? &*ack.arena_self.item_list : nullptr,
                      *ack.arena_enemy)) {
    return false;
  }
  // From here on mBattle is the new battle, because SetupServerRun has installed it. The timeouts,
  // league and user records are written only after that success, so a refused answer leaves the
  // previous values as they were.
  mBattle->SyncTimePerSeconds = ack.sync_time_per_seconds;
  AppPauseTimeoutSec = ack.pause_timeout_sec;
  ArenaCommandWaitingTimout = ack.command_waiting_timeout;
  ArenaCommandWaitingAlertTime = ack.command_waiting_alert_time;
  ArenaLeague = ack.league;
  ArenaUserSelf = ack.arena_self;
  ArenaUserEnemy = *ack.arena_enemy;
  return true;
}

namespace {

// An arena lab side: its cards by deck group (group 1 first), each named after its player.
std::unique_ptr<CardDeck> ArenaLabDeck(const DeckBuilder& builder,
                                       const CS_ArenaLabBattleUser& user, eBATTLE_CARD_TYPE type) {
  // Works like UserDeck, but the arena lab's cards come in deck groups and have to be ordered
  // first. Null means a card could not be made or the side has no cards.
  auto deck = builder.MakeDeck(user.battle_index, 1);
  // Sorts pointers, so the card records are not copied and the user's list keeps its order. The
  // sort is stable: cards A, B, C, D in groups 2, 1, 2, 1 come out as B, D, A, C.
  std::vector<const CS_ArenaLabCardBaseData*> cards;
  for (const CS_ArenaLabCardBaseData& c : user.card_list) cards.push_back(&c);
  std::stable_sort(cards.begin(), cards.end(), [](const auto* a, const auto* b) {
    return a->group_deck_idx < b->group_deck_idx;
  });
  for (const CS_ArenaLabCardBaseData* c : cards) {
    auto card = builder.MakeCard(*c, type);
    if (!card) return nullptr;
    card->m_PlayerName = user.user_nickname;
    deck->AddCard(std::move(card));
  }
  if (deck->CardCount() == 0) return nullptr;
  builder.ApplyLeaderBuff(*deck);
  // The user record may carry items for either side, but only the own side gets a bag.
  if (user.useitem_list && type == eBATTLE_CARD_TYPE::Self) {
    std::vector<DeckBuilder::UseItem> bag;
    for (const CS_UseItemData& item : *user.useitem_list)
      bag.push_back({item.useitem_idn, item.useitem_count});
    builder.AddUseItems(*deck, bag);
  }
  deck->mVSNickName = user.user_nickname;
  return deck;
}

}  // namespace

bool BattleData::SetupBattleArenaLab(std::int64_t battle_key,
                                     const CS2C_ArenaLabEnterAck_DATA& data, bool is_dual_deck) {
  if (mContent == nullptr || data.arenalab_self.battle_index == data.arenalab_enemy.battle_index) {
    KVL::Log::WriteError(
        "Battle: the arena lab battle needs two sides with their own battle indexes");
    return false;
  }
  auto battle = NewBattle(eBattleMode::ArenaLab);
  battle->mBattleKey = battle_key;
  battle->CustomBackgroundImage = data.background_image_name;
  battle->CustomBoardImage = data.board_image_name;
  battle->CustomScreenEffect = data.screen_effect_name;
  battle->mBattleFlags = data.battle_flags;
  battle->IsDeckTypeDual = is_dual_deck;
  // Absent optional lists become empty ones here and for the penalty skills below, so readers need
  // no separate test for a missing list.
  battle->mThemeSkillList = data.theme_skill_list.value_or(std::vector<std::int32_t>{});
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = ArenaLabDeck(builder, data.arenalab_self, eBATTLE_CARD_TYPE::Self);
  auto other = ArenaLabDeck(builder, data.arenalab_enemy, eBATTLE_CARD_TYPE::Monster);
  // Both sides must be complete before either is moved into the battle. The stored timeouts, users
  // and penalty lists change only after this point.
  if (!own || !other) return false;
  battle->AddMyDeck(std::move(own));
  battle->AddEnemyDeck(std::move(other));
  InstallBattle(std::move(battle));
  ArenaCommandWaitingTimout = data.command_waiting_timeout;
  ArenaCommandWaitingAlertTime = data.command_waiting_alert_time;
  ArenaLabUserSelf = data.arenalab_self;
  ArenaLabUserEnemy = data.arenalab_enemy;
  ArenaLabSelfPenaltySkillList = data.self_penalty_skill_list.value_or(std::vector<std::string>{});
  ArenaLabEnemyPenaltySkillList =
      data.enemy_penalty_skill_list.value_or(std::vector<std::string>{});
  return true;
}

bool BattleData::SetupBattlePvP(const std::string& background, const std::string& board,
                                const std::string& screen_effect, float command_timeout,
                                float command_alert_time, eBattleFlags flags,
                                const CS_PvPBattleUser& self, const CS_PvPBattleUser& enemy) {
  if (!SetupServerRun(eBattleMode::PvPBattle, background, board, screen_effect, flags, self,
                      self.useitem_list ? &*self.useitem_list : nullptr, enemy)) {
    return false;
  }
  // The setting belongs to the own deck, which can be reached through mBattle only once
  // SetupServerRun has succeeded.
  mBattle->mPlayerCardDeck_1->SetupAutoFirstSkill(self.use_auto_first_skill);
  ArenaCommandWaitingTimout = command_timeout;
  ArenaCommandWaitingAlertTime = command_alert_time;
  return true;
}

bool BattleData::SetupBattleTrainingCenter(
    const std::vector<CS_CardData>& deck, const G2C_TrainingCenterBattleStartAck& ack,
    std::int32_t season_index,
    std::optional<std::pair<KVL::DateTime, KVL::DateTime>> finish_window) {
  if (mContent == nullptr || deck.empty() || ack.result != eTrainingBattleStartResult::Success) {
    KVL::Log::WriteError(
        "Battle: the training centre needs the design tables, an own deck and a successful start");
    return false;
  }
  auto battle = NewBattle(eBattleMode::TrainingCenter);
  battle->mBattleKey = ack.battle_key;
  battle->mBattleFlags = ack.battle_flags;
  battle->CustomBackgroundImage = ack.background_image_name;
  battle->CustomBoardImage = ack.board_image_name;
  battle->CustomScreenEffect = ack.screen_effect_name;
  battle->Turn_Max = ack.max_turn;
  // The answer gives minutes and the battle takes seconds: 3 becomes 180.0. Zero or a negative
  // value becomes 0.0.
  battle->Timeout_PlayTotal = ack.play_timeout_minutes > 0 ? ack.play_timeout_minutes * 60.0 : 0.0;
  battle->DungeonStageStepMax = 1;
  // The season index is stored in the dungeon stage field, as guild boss 2 does with its own
  // season.
  battle->DungeonStageIdx = season_index;
  if (finish_window) battle->SetFinishTimeout(finish_window->first, finish_window->second);
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = OwnDeck(builder, 0, deck, eBATTLE_CARD_TYPE::Self);
  auto enemy = builder.MakeDeck(1, 1);
  // A boss that cannot be made leaves the enemy deck empty, and the next test catches that
  // together with a missing own deck.
  if (auto boss = builder.MakeMonster(ack.boss_card_data, eBATTLE_CARD_TYPE::TrainingCenterBoss))
    enemy->AddCard(std::move(boss));
  if (!own || enemy->CardCount() == 0) return false;
  builder.ApplyLeaderBuff(*own);
  battle->AddMyDeck(std::move(own));
  battle->AddEnemyDeck(std::move(enemy));
  // The battle key is the only value mixed in besides the mode, so building the same battle again
  // gives the same seed.
  battle->InitRandomModule(BattleSeed::Mix(eBattleMode::TrainingCenter, {ack.battle_key}));
  LogSeed(*battle, "battle key");
  InstallBattle(std::move(battle));
  return true;
}

template <class Monster>
bool BattleData::AddMonsterSteps(Battle& battle, const DeckBuilder& builder,
                                 const std::vector<Monster>& monsters,
                                 eBATTLE_CARD_TYPE boss_type) const {
  // Splits raid monsters into one enemy deck per step, in rising step order, and passes each row
  // on as a CS_MonsterCardData. On false some decks may already have been added, so the caller has
  // to drop the battle; both callers return without installing it.
  std::map<std::int32_t, std::vector<CS_MonsterCardData>> steps;
  for (const Monster& m : monsters) steps[m.stage_step].push_back(m);
  if (steps.empty()) return false;
  const std::int32_t last_step = steps.rbegin()->first;
  for (const auto& [step, list] : steps) {
    // The last step gets boss index 0, its first monster, together with the caller's boss type.
    // Earlier steps get -1.
    auto enemy = builder.MakeMonsterDeck(1, step, list, eBATTLE_CARD_TYPE::Monster,
                                         step == last_step ? 0 : -1, boss_type);
    if (enemy->CardCount() == 0) return false;
    battle.AddEnemyDeck(std::move(enemy));
  }
  // Counts the steps that have monsters, not the highest step number: steps 1, 2 and 4 give 3.
  battle.DungeonStageStepMax = static_cast<std::int32_t>(steps.size());
  return true;
}

// Turns a key card's leader buffs into deck buff entries. The values stay as the card table writes
// them, with no division for percentages. Card number 0, an unknown card or missing design tables
// give an empty list, not an error.
std::vector<CS_DeckBuffFuctionData> BattleData::CollectDeckBuff(std::int32_t key_card_idn) const {
  std::vector<CS_DeckBuffFuctionData> buffs;
  const CardDesign* card =
      mContent != nullptr && key_card_idn != 0 ? mContent->FindCard(key_card_idn) : nullptr;
  if (card == nullptr) return buffs;
  for (const CardDesign::LeaderBuff& buff : card->leader_buffs) {
    if (buff.function == eFUNCTION_TYPE::None) continue;
    CS_DeckBuffFuctionData entry;
    entry.func_type = buff.function;
    entry.func_value = buff.value;
    buffs.push_back(entry);
  }
  return buffs;
}

bool BattleData::SetupBattleRaid(const P_RaidRoomEnterData& room, std::int32_t play_timeout_seconds,
                                 std::int32_t command_timeout_seconds, eBattleFlags flags,
                                 const std::vector<CS_RaidMonsterCardData>& monsters,
                                 const std::vector<CS_RaidPlayerCardData>& players,
                                 const std::vector<CS_BattleContinueCostData>& continue_costs) {
  if (mContent == nullptr || players.empty() || monsters.empty()) {
    KVL::Log::WriteError("Battle: the raid needs the design tables, player cards and monsters");
    return false;
  }
  auto battle = NewBattle(eBattleMode::Raid);
  battle->mBattleKey = room.raid_key;
  battle->mBattleFlags = flags;
  battle->DungeonIDN = room.raid_idn;
  battle->DungeonStageIdx = room.raid_stage;
  // A limit of zero or less seconds is stored as 0.0, and a positive one is taken as it is.
  battle->Timeout_PlayTotal = play_timeout_seconds > 0 ? play_timeout_seconds : 0.0;
  battle->mContinueCostList = continue_costs;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  // Orders the raid's cards by their battle index, whatever order the server sent. The pointers
  // refer to the caller's list, which stays unchanged and is stored in full further down.
  std::vector<const CS_RaidPlayerCardData*> ordered;
  for (const CS_RaidPlayerCardData& p : players) ordered.push_back(&p);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const CS_RaidPlayerCardData* a, const CS_RaidPlayerCardData* b) {
                     return a->card_battle_idx < b->card_battle_idx;
                   });
  const std::int64_t me = mPorts.PlayerIdx ? mPorts.PlayerIdx() : 0;
  auto own = builder.MakeDeck(0, 1);
  for (const CS_RaidPlayerCardData* p : ordered) {
    // A negative player index marks a supporter and is tested first. If the own index is 7, then
    // -1 is a supporter, 7 is the player's own card and 9 is a friend's. Without a PlayerIdx port
    // the own index is taken as 0.
    const eBATTLE_CARD_TYPE type = p->player_idx < 0     ? eBATTLE_CARD_TYPE::RaidSupporter
                                   : p->player_idx == me ? eBATTLE_CARD_TYPE::Self
                                                         : eBATTLE_CARD_TYPE::RaidFriend;
    auto card = builder.MakeCard(*p, type);
    if (!card) return false;
    card->mAttribute = p->attribute;
    card->mPlayerIdx = p->player_idx;
    // The pointer is empty after the move, so the buffs below go through the reference to the card
    // now held by the deck.
    Card& made = own->AddCard(std::move(card));
    if (p->deck_buff_list) {
      // A player's deck buffs are that player's cards' own.
      for (const CS_DeckBuffFuctionData& buff : *p->deck_buff_list) {
        // Percent functions are stored as fractions: 15 becomes 0.15, while a flat 15 stays 15.
        // The buffs go straight onto the card because this deck mixes several players' cards, and
        // a buff applied to the whole deck would reach the others too.
        const bool percent =
            SkillFunctionBase::GetValueType(buff.func_type) == eFUNCTION_VALUE_TYPE::Percent;
        made.AddStaticFunctionValue(
            buff.func_type,
            percent ? static_cast<double>(buff.func_value) / 100.0 : buff.func_value);
      }
    }
  }
  battle->AddMyDeck(std::move(own));
  // The raid fields below are written only when the monster steps could be built, so a failed
  // setup does not mix a new raid key with the previous raid's cards.
  if (!AddMonsterSteps(*battle, builder, monsters, eBATTLE_CARD_TYPE::RaidBoss)) return false;
  RaidKey = room.raid_key;
  RaidIDN = room.raid_idn;
  RaidCommandTimeout = static_cast<float>(command_timeout_seconds);
  RaidPlayerCardList = players;
  RaidRoomData = room;
  InstallBattle(std::move(battle));
  return true;
}

bool BattleData::SetupBattleStackDamageRaid(std::int32_t raid_idn, std::int32_t season_index,
                                            std::int64_t battle_key,
                                            const std::vector<CS_CardData>& deck,
                                            std::int32_t play_timeout_seconds, eBattleFlags flags,
                                            const std::vector<CS_RaidMonsterCardData>& monsters,
                                            const std::optional<CS_GuildSupportCardData>& support,
                                            std::int32_t boss_hp, std::int32_t boss_hp_max,
                                            std::int64_t random_seed) {
  if (mContent == nullptr || deck.empty() || monsters.empty()) {
    KVL::Log::WriteError("Battle: guild boss 2 needs the design tables, an own deck and monsters");
    return false;
  }
  auto battle = NewBattle(eBattleMode::GuildRaidBoss2);
  battle->mBattleKey = battle_key;
  battle->mBattleFlags = flags;
  battle->DungeonIDN = raid_idn;
  battle->DungeonStageIdx = season_index;
  battle->Timeout_PlayTotal = play_timeout_seconds > 0 ? play_timeout_seconds : 0.0;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = OwnDeck(builder, 0, deck, eBATTLE_CARD_TYPE::Self);
  if (!own) return false;
  // The guild supporter is optional, and one that cannot be made is skipped without ending the
  // setup. It joins before the leader buff is applied.
  if (support) {
    if (auto card = builder.MakeCard(*support, eBATTLE_CARD_TYPE::SupportGuildFriend)) {
      card->m_PlayerName = support->nickname;
      card->mPlayerIdx = support->account_idx;
      own->AddCard(std::move(card));
    }
  }
  builder.ApplyLeaderBuff(*own);
  battle->AddMyDeck(std::move(own));
  if (!AddMonsterSteps(*battle, builder, monsters, eBATTLE_CARD_TYPE::RaidBoss)) return false;
  // The boss carries the damage the guild has dealt so far.
  for (auto& card : battle->mEnemyCardDeckList.back()->mCardList) {
    // Ordinary monsters beside the boss keep their HP. A maximum of zero or less skips the boss
    // too, which also guarantees the valid range that clamp needs below.
    if (card->m_BattleCardType != eBATTLE_CARD_TYPE::RaidBoss || boss_hp_max <= 0) continue;
    card->SetHPMax(boss_hp_max);
    // Keeps the HP between 0 and the new maximum: with a maximum of 400, 500 becomes 400 and -5
    // becomes 0.
    card->SetHP(std::clamp(boss_hp, 0, boss_hp_max), true);
  }
  // The given seed is used as it is, without BattleSeed::Mix, so the battle's random sequence
  // starts from exactly the number the caller passed.
  battle->InitRandomModule(random_seed);
  LogSeed(*battle, "server");
  RaidIDN = raid_idn;
  InstallBattle(std::move(battle));
  return true;
}

std::unique_ptr<CardDeck> BattleData::MakeRaidGuildCrackBossDeck(
    const Battle& battle, const SC_RGCB_SYNC_BATTLE_DATA& sync,
    const std::vector<std::int32_t>& ignore_enemy_skills,
    const std::vector<CS_RaidMonsterCardData>& stage_monsters) const {
  // Builds the enemy deck for the phase in the sync. Content and card config come from the battle
  // passed in, and no member of this object is changed, so the caller decides what to do with the
  // deck. Null means the sync has no card list; an empty deck means that no monster matched.
  if (!sync.card_list) return nullptr;
  const DeckBuilder builder(battle.Content(), battle.mCardConfig);
  auto enemy = builder.MakeDeck(1, sync.phase);
  for (std::size_t m = 0; m < stage_monsters.size(); ++m) {
    // A monster needs a sync row with both its position in the stage list and its card number. If
    // the stage is A, B and the sync has A at position 1, neither matches: position 0 has no row
    // and position 1 names another card.
    const auto synced = std::find_if(
        sync.card_list->begin(), sync.card_list->end(), [&](const SC_RGCB_SYNC_CARD_DATA& c) {
          return c.idx == m && c.card_idn == stage_monsters[m].card_idn;
        });
    // Stage monsters without a matching row are left out of the deck, so it can hold fewer cards
    // than the stage lists.
    if (synced == sync.card_list->end()) continue;
    const bool boss = HasAnyFlag(synced->flags, eRGCB_SYNC_FLAG::IsBoss);
    auto card = builder.MakeMonster(
        stage_monsters[m], boss ? eBATTLE_CARD_TYPE::RaidBoss : eBATTLE_CARD_TYPE::Monster);
    if (!card) continue;
    // The ignored numbers are removed from the active and the passive list alike, because one list
    // of numbers covers both kinds of skill.
    std::erase_if(card->mActiveSkillList, [&](const auto& skill) {
      return std::find(ignore_enemy_skills.begin(), ignore_enemy_skills.end(), skill->Idn()) !=
             ignore_enemy_skills.end();
    });
    std::erase_if(card->mPassiveSkillList, [&](const auto& skill) {
      return std::find(ignore_enemy_skills.begin(), ignore_enemy_skills.end(), skill->Idn()) !=
             ignore_enemy_skills.end();
    });
    card->mRGCBCard = true;
    // The synced HP replaces the built one, with the maximum set first. A synced maximum of 0
    // keeps the built maximum, but the current HP is still taken from the sync.
    if (synced->hp_max > 0) card->SetHPMax(synced->hp_max);
    card->SetHP(synced->hp, true);
    enemy->AddCard(std::move(card));
  }
  return enemy;
}

bool BattleData::SetupBattleRaidGuildCrackBoss(
    std::int64_t raid_key, std::int32_t raid_idn, const std::vector<CS_CardData>& deck,
    const std::vector<CS_SupportCardData>& supports,
    const _P_RaidGuildCrackBossBattleInfoData& info, const SC_RGCB_SYNC_BATTLE_DATA& sync,
    const std::vector<std::int32_t>& ignore_enemy_skills,
    const std::vector<CS_RaidMonsterCardData>& stage_monsters) {
  if (mContent == nullptr || deck.empty() || stage_monsters.empty() || !sync.card_list) {
    KVL::Log::WriteError(
        "Battle: the crack boss needs the design tables, an own deck, the phase's stage and its "
        "sync");
    return false;
  }
  auto battle = NewBattle(eBattleMode::RaidGuildCrackBoss);
  battle->mBattleKey = raid_key;
  battle->mBattleFlags = info.battle_flags;
  battle->DungeonIDN = raid_idn;
  battle->DungeonStageIdx = sync.phase;
  battle->Timeout_PlayTotal = info.play_timeout_seconds > 0 ? info.play_timeout_seconds : 0.0;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = OwnDeck(builder, 0, deck, eBATTLE_CARD_TYPE::Self);
  if (!own) return false;
  for (const CS_SupportCardData& s : supports) {
    if (auto card = builder.MakeCard(s, DeckBuilder::SupporterCardType(s.support_type))) {
      card->m_PlayerName = s.nickname;
      card->mPlayerIdx = s.player_idx;
      own->AddCard(std::move(card));
    }
  }
  builder.ApplyLeaderBuff(*own);
  auto enemy = MakeRaidGuildCrackBossDeck(*battle, sync, ignore_enemy_skills, stage_monsters);
  // Covers both outcomes of the deck builder: null for a sync without cards, and an empty deck
  // when stage and sync do not fit together.
  if (!enemy || enemy->CardCount() == 0) {
    KVL::Log::WriteError("Battle: no monster of crack boss {0} phase {1} matches the sync",
                         raid_idn, sync.phase);
    return false;
  }
  battle->AddMyDeck(std::move(own));
  battle->AddEnemyDeck(std::move(enemy));
  battle->DungeonStageStepMax = 1;
  // The seed comes from the battle info as it is; nothing about the player or the time is mixed
  // in.
  battle->InitRandomModule(info.random_seed);
  LogSeed(*battle, "server");
  RaidKey = raid_key;
  RaidIDN = raid_idn;
  GuildCrackBossPlayerCount = sync.curr_battle_player_count;
  // Entries still queued from an earlier crack boss battle must not be carried into this one, so
  // the queue is emptied before the new battle is installed.
  GuildCrackBossBattleHitDropQueue.clear();
  InstallBattle(std::move(battle));
  return true;
}

bool BattleData::SetupBattleEventDungeon(const G2C_EventDungeonBattleStartAck& ack,
                                         const std::vector<CS_CardData>& deck) {
  if (mContent == nullptr || ack.result != eEventDungeonStartResult::Success || !ack.start_data ||
      deck.empty()) {
    KVL::Log::WriteError("Battle: the event dungeon start answer cannot make a battle (result {0})",
                         ToName(ack.result));
    return false;
  }
  const P_EventDungeonStartData& data = *ack.start_data;
  auto battle = NewBattle(eBattleMode::EventDungeon);
  battle->mBattleFlags = ack.battle_flags;
  battle->DungeonIDN = ack.dungoen_idn;
  battle->CustomBackgroundImage = data.bg_image;
  battle->CustomBoardImage = data.board_image;
  battle->CustomScreenEffect = data.sc_effect;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = OwnDeck(builder, 0, deck, eBATTLE_CARD_TYPE::Self);
  if (!own) return false;
  // Held in a local and copied to LAST_DUNGEON_SUPPORT_TYPE only at the end, so a setup that fails
  // further down leaves the last dungeon's value alone.
  eSUPPORTER_TYPE support_type = eSUPPORTER_TYPE::None;
  if (ack.support_card) {
    if (auto card = builder.MakeCard(
            *ack.support_card, DeckBuilder::SupporterCardType(ack.support_card->support_type))) {
      card->m_PlayerName = ack.support_card->nickname;
      card->mPlayerIdx = ack.support_card->player_idx;
      own->AddCard(std::move(card));
      support_type = ack.support_card->support_type;
    }
  }
  builder.ApplyLeaderBuff(*own);
  battle->AddMyDeck(std::move(own));
  std::map<std::int32_t, std::vector<CS_MonsterCardData>> steps;
  for (const CS_MonsterCardData& m : data.monster_list) steps[m.stage_step].push_back(m);
  if (steps.empty()) {
    KVL::Log::WriteError("Battle: the event dungeon start answer has no monster");
    return false;
  }
  // No boss index is given for these decks, in contrast to the world dungeon, where the last step
  // gets one.
  for (const auto& [step, monsters] : steps) {
    auto enemy = builder.MakeMonsterDeck(1, step, monsters, eBATTLE_CARD_TYPE::Monster);
    if (enemy->CardCount() == 0) return false;
    battle->AddEnemyDeck(std::move(enemy));
  }
  battle->DungeonStageStepMax = static_cast<std::int32_t>(steps.size());
  // The event part of the battle is set up only when the answer carries it. Without an
  // AccountLevel port the level counts as 0.
  if (data.battle_event_data)
    battle->mBattleEvent.Setup(*data.battle_event_data,
                               mPorts.AccountLevel ? mPorts.AccountLevel() : 0);
  const std::int64_t player = mPorts.PlayerIdx ? mPorts.PlayerIdx() : 0;
  // The server time goes in with its full ticks, not rounded to seconds as in the world dungeon.
  // It is read while the battle is built and not from the answer, so building from the same answer
  // at another moment gives another seed.
  const std::int64_t now = mPorts.ServerTime ? mPorts.ServerTime().Ticks() : 0;
  battle->InitRandomModule(
      BattleSeed::Mix(eBattleMode::EventDungeon,
                      {player, ack.dungoen_idn, ack.daily_play_count, ack.time_play_count, now}));
  LogSeed(*battle, "player, dungeon, play counts, server time");
  LAST_DUNGEON_SUPPORT_TYPE = support_type;
  InstallBattle(std::move(battle));
  return true;
}

// ---- start requests
// --------------------------------------------------------------------------------------

void BattleData::WorldDungeonStageStart(eBattleMode mode, std::int32_t dungeon_idn,
                                        std::int32_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                        std::uint8_t deck_idx,
                                        const std::optional<CS_SupportSelectData>& support,
                                        eREWARD_TYPE req_item_type, StageStartCallback callback) {
  // The callback is stored before the request goes out, so the answer handler can find it. A
  // second request replaces the callback of one still waiting.
  stage_start_callback_ = std::move(callback);
  C2G_WorldDungeonStageStart request;
  request.battle_mode = mode;
  request.dungeon_idn = dungeon_idn;
  // The message holds the stage in one byte, so the number is clamped first; a plain cast would
  // wrap 256 to 0, while this gives 255.
  request.stage_idx = static_cast<std::uint8_t>(std::clamp(stage_idx, 0, 255));
  request.difficulty = difficulty;
  request.battle_deck_idx = deck_idx;
  request.support_select = support;
  request.selected_req_item_type = req_item_type;
  // A port that is not set counts as a failed send. Either way the callback hears BattleDataError
  // at once and the input is not locked.
  if (!mPorts.SendWorldDungeonStageStart || !mPorts.SendWorldDungeonStageStart(request)) {
    KVL::Log::WriteError("Battle: the stage start request could not be sent");
    // The member is emptied before the callback runs, so a callback that starts a new request can
    // store its own without losing it afterwards.
    if (auto cb = std::exchange(stage_start_callback_, nullptr))
      cb(eWorldDungeonStageStartAckResult::BattleDataError);
    return;
  }
  // The matching unlock is the first step of OnWorldDungeonStageStartAck.
  if (mPorts.LockInput) mPorts.LockInput(true);
}

void BattleData::OnWorldDungeonStageStartAck(const G2C_WorldDungeonStageStartAck& ack,
                                             const std::vector<CS_CardData>& deck,
                                             const std::vector<DeckBuilder::UseItem>& bag,
                                             int boss_index) {
  // Input is released before anything else, so it is free again whatever the result and before the
  // callback runs.
  if (mPorts.LockInput) mPorts.LockInput(false);
  eWorldDungeonStageStartAckResult result = ack.result;
  // The setup runs only for a successful answer. If the battle cannot be built from it, the
  // callback gets BattleDataError in place of the server's Success, so Success means that mBattle
  // is ready.
  if (result == eWorldDungeonStageStartAckResult::Success &&
      !SetupBattleWorldDungeon(ack, deck, bag, boss_index)) {
    result = eWorldDungeonStageStartAckResult::BattleDataError;
  }
  if (auto cb = std::exchange(stage_start_callback_, nullptr)) cb(result);
}

void BattleData::EventDungeonStageStart(std::int32_t dungeon_idn,
                                        const std::vector<std::int32_t>& card_idns,
                                        const std::optional<CS_SupportSelectData>& supporter,
                                        EventStartCallback callback) {
  event_start_callback_ = std::move(callback);
  // The answer handler gets no deck, so the chosen card numbers are kept here until it looks the
  // own cards up from them.
  event_start_cards_ = card_idns;
  if (mPorts.DisableEventNotices) mPorts.DisableEventNotices();
  C2G_EventDungeonBattleStart request;
  request.dungeon_idn = dungeon_idn;
  request.is_sweep = false;
  request.sweep_count = 1;
  request.selected_card_idn_list = card_idns;
  request.support_select = supporter;
  // Here the lock comes before the send, unlike in WorldDungeonStageStart, so the failure branch
  // has to release it before it reports false.
  if (mPorts.LockInput) mPorts.LockInput(true);
  if (!mPorts.SendEventDungeonBattleStart || !mPorts.SendEventDungeonBattleStart(request)) {
    KVL::Log::WriteError("Battle: the event dungeon start request could not be sent");
    if (mPorts.LockInput) mPorts.LockInput(false);
    if (auto cb = std::exchange(event_start_callback_, nullptr)) cb(false);
  }
}

void BattleData::OnEventDungeonBattleStartAck(const G2C_EventDungeonBattleStartAck& ack) {
  if (mPorts.LockInput) mPorts.LockInput(false);
  // Taken out for all results at once, so no branch leaves an old callback behind for the next
  // answer.
  EventStartCallback callback = std::exchange(event_start_callback_, nullptr);
  switch (ack.result) {
    case eEventDungeonStartResult::Success: {
      // The cards are looked up now and not at the request, so the deck has their state at the
      // time of the answer. Without an OwnCards port the deck is empty, the setup refuses it and
      // the callback gets false.
      const std::vector<CS_CardData> deck =
          mPorts.OwnCards ? mPorts.OwnCards(event_start_cards_) : std::vector<CS_CardData>{};
      const bool built = SetupBattleEventDungeon(ack, deck);
      if (callback) callback(built);
      return;
    }
    // Both cases mean that the chosen supporter is unavailable. The player sees a message for the
    // exact reason, and the callback gets false with no battle built.
    case eEventDungeonStartResult::SupportNotFound:
    case eEventDungeonStartResult::FriendNotFound:
      if (mPorts.ShowToast) {
        mPorts.ShowToast(ack.result == eEventDungeonStartResult::SupportNotFound
                             ? "PAGE_Support_SupportNotFound"
                             : "PAGE_Support_FriendNotFound");
      }
      if (callback) callback(false);
      return;
    default:
      // The event dungeon's data is cleared before its page is loaded, and the page receives the
      // result.
      if (mPorts.ClearEventDungeon) mPorts.ClearEventDungeon();
      if (mPorts.LoadPage) mPorts.LoadPage("PAGE_EventDungeon", ack.result);
      return;
  }
}
