/*
 * Opens the result and defeat popups with sample data, so that they can be looked at without
 * playing a battle. A table pairs a preview's name and template with a function, which fills a
 * property record from fixed numbers and the current account and passes it to Result or Defeat to
 * open the popup. The dungeon results first write the state before the battle into BattleData, and
 * the raid samples first set up a room, because this data lives outside the record. These shared
 * singletons are overwritten and not put back. The raid reveal opens nothing itself: it sends a
 * notice meant for a raid result that is already open.
 */
#include "screens/results/ResultPreviews.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerRaidData.h"
#include "player/SaveData.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "screens/results/PopupBattleResultProperty.h"

namespace result_previews {
namespace {

// The opponent in the duel, arena and PvP samples, set as loser in the results and as winner in
// the PvP defeat.
constexpr const char* kEnemy = "Rowan";
// Used for both the room and the battle data, which have to carry the same key.
constexpr std::int64_t kRaidKey = 7001;
constexpr std::int64_t kSweepApplyKey = 9001;

// Sets only the type, value and count; the other fields keep their defaults.
CS_RewardData Reward(eREWARD_TYPE type, std::int32_t value, std::int32_t count) {
  CS_RewardData reward;
  reward.reward_type = type;
  reward.reward_value = value;
  reward.reward_count = count;
  return reward;
}

std::vector<CS_RewardData> Rewards() {
  return {Reward(eREWARD_TYPE::Gold, 0, 500), Reward(eREWARD_TYPE::Gem, 0, 5)};
}

// The account's chosen deck (or its first), as the battle would have played it.
const CS_CardDeckData* Deck() {
  // The result points into PlayerCardData's own data, so use it at once and do not keep it across
  // a change of the decks. It is null when the account has no deck at all, and callers check for
  // that.
  PlayerCardData& cards = PlayerCardData::Instance();
  if (CS_CardDeckData* deck = cards.GetCardDeck(SaveData::Instance().LastSelectedCardDeckIdx()))
    return deck;
  const std::vector<CS_CardDeckData>& decks = cards.mCardDeckList();
  return decks.empty() ? nullptr : &decks.front();
}

// Lists the deck's cards in the order of CollectCardIDNs. An id with no matching card is left out,
// so the list can be shorter than the deck, and it is empty without a deck. The cards still belong
// to PlayerCardData.
std::vector<const CS_CardData*> DeckCards() {
  std::vector<const CS_CardData*> list;
  if (const CS_CardDeckData* deck = Deck()) {
    for (std::int32_t idn : deck->CollectCardIDNs()) {
      if (const CS_CardData* card = PlayerCardData::Instance().GetCard(idn)) list.push_back(card);
    }
  }
  return list;
}

// What the battle page records before a battle: the account and the deck's cards as they were.
void RecordBefore(eBattleMode mode) {
  // Has to run before the popup opens, as the popup gets these values from BattleData and not from
  // its record. The account's present state serves as the state before the battle, and the
  // sample's gains come from Exp.
  PlayerData& player = PlayerData::Instance();
  BattleData::PrevBattleInfo prev;
  prev.m_BattleMode = mode;
  prev.m_AccountLevel = player.AccountLevel();
  prev.m_AccountExp = player.AccountExp();
  prev.m_AccountNowSP = player.GetPoint(ePOINT_TYPE::SP);
  prev.m_AccountMaxSP = player.GetMaxPoint(ePOINT_TYPE::SP);
  prev.m_AccountExpAmount = player.GetAccountNextLevelExpAmount();
  // Uses the same DeckCards list as Exp, so the cards before and after the battle are the same
  // ones in the same order.
  for (const CS_CardData* card : DeckCards()) {
    prev.m_BattleCardList.push_back(BattleData::PrevBattleCardData::Of(*card));
  }
  BattleData& battle = BattleData::Instance();
  battle.SetPrevBattleInfo(prev);
  BattleData::PrevStageInfo stage;
  // The previous stage is a win at dungeon 1, stage 1, whatever the mode.
  stage.m_DungeonIdn = 1;
  stage.m_StageIdx = 1;
  stage.m_IsWin = true;
  battle.SetPrevStageInfo(stage);
}

// The deck's gain: 30 exp a card, the level kept.
CS_ExpData Exp() {
  // Built as an answer only: nothing is written back to the cards, so opening a preview again
  // starts from the same numbers. A card with 250 exp is listed with 280 at its old level, and the
  // level's exp bounds are copied unchanged.
  CS_ExpData exp;
  exp.reward_account_exp = 120;
  exp.reward_card_exp = 30;
  exp.account_exp = PlayerData::Instance().AccountExp();
  std::vector<CS_CardExpData_Level> levels;
  for (const CS_CardData* card : DeckCards()) {
    CS_CardExpData_Level entry;
    entry.card_idn = card->card_idn;
    // The 30 added here has to equal reward_card_exp above, or the gain shown and the new total
    // would disagree.
    entry.exp = card->exp + 30;
    entry.level = card->level;
    entry.level_prev_exp = card->level_prev_exp;
    entry.level_next_exp = card->level_next_exp;
    levels.push_back(entry);
  }
  exp.card_exp_level_list = std::move(levels);
  return exp;
}

// Battle cards of the deck (the second one fallen), kept for the panels that point at them.
std::vector<const Card*> BattleCards(bool allFallen) {
  // A deque does not move its elements when it grows at the end, so pointers handed out by earlier
  // calls stay valid. A vector could move the cards and leave an open popup with dangling
  // pointers. Being static, the cards outlive this call.
  static std::deque<Card> kept;
  std::vector<const Card*> list;
  int position = 0;
  for (const CS_CardData* data : DeckCards()) {
    Card& card = kept.emplace_back(*data, eBATTLE_CARD_TYPE::Self);
    // The maximum is set first because the next line derives the health from it. A card with no
    // positive max_hp gets 100, which gives 75 for a standing card and 0 for a fallen one.
    card.SetHPMax(data->max_hp > 0 ? data->max_hp : 100);
    // Position counts the cards actually found, starting at 0, so position 1 is the second card
    // listed. With a single card and allFallen false, none has fallen.
    card.SetHP(allFallen || position == 1 ? 0 : card.HPMax() * 3 / 4, true);
    list.push_back(&card);
    ++position;
  }
  return list;
}

// Takes the concrete record type so that the callback can be set in one place, then gives up
// ownership to the popup. The empty callback gives the popup something to call without any battle
// flow behind it.
template <class P>
void Result(std::unique_ptr<P> record) {
  record->m_Callback = [](int, const ValueArray&) {};
  POPUP_BattleResult::OpenPopup(std::move(record));
}

// The same step for the defeat popup, which is a separate class with its own OpenPopup.
template <class P>
void Defeat(std::unique_ptr<P> record) {
  record->m_Callback = [](int, const ValueArray&) {};
  POPUP_BattleDefeat::OpenPopup(std::move(record));
}

// The one mode goes to both the recorded battle and the record, so the two cannot disagree.
void WorldDungeonOf(eBattleMode mode) {
  RecordBefore(mode);
  auto record = std::make_unique<Popup_WorldDungeonResultProperty>(mode);
  record->m_DungeonIDN = 1;
  record->m_StageIDX = 1;
  record->m_DungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
  record->m_StartCount = 3;
  record->m_RewardList = Rewards();
  // Makes the optional hold a default value, which is not the same as leaving it empty: the popup
  // sees that apply data is there, with nothing filled in.
  record->m_RewardApplyData.emplace();
  record->m_ExpData = Exp();
  Result(std::move(record));
}

void WorldDungeon() {
  WorldDungeonOf(eBattleMode::WorldDungeon);
}
// Differs from the world dungeon sample only in its mode; both open the same template.
void HeavenialDungeon() {
  WorldDungeonOf(eBattleMode::HeavenialDungeon);
}

void WorldDungeonSweep() {
  RecordBefore(eBattleMode::WorldDungeon);
  auto record = std::make_unique<Popup_WorldDungeonSweepResultProperty>(eBattleMode::WorldDungeon);
  const CS_CardDeckData* deck = Deck();
  // Falls back to index 0 when the account has no deck. The card exp list is then empty as well.
  record->m_SweepDeckIdx = deck != nullptr ? deck->deck_idx : 0;
  record->m_SweepApplyKey = kSweepApplyKey;
  record->m_RewardList = Rewards();
  record->m_RewardApplyData.emplace();
  record->m_ExpData = Exp();
  Result(std::move(record));
}

// Records the state before the battle under its own mode, since this popup also shows account and
// card exp.
void EventDungeon() {
  RecordBefore(eBattleMode::EventDungeon);
  auto record = std::make_unique<Popup_EventDungeonResultProperty>();
  record->m_DungeonIDN = 5001;
  record->m_StageIDX = 1;
  record->m_RewardList = Rewards();
  record->m_RewardApplyData.emplace();
  record->m_ExpData = Exp();
  Result(std::move(record));
}

// Sets no dungeon or stage, unlike the played result: a sweep's record gets only rewards and exp
// here.
void EventDungeonSweep() {
  RecordBefore(eBattleMode::EventDungeon);
  auto record = std::make_unique<Popup_EventDungeonSweepResultProperty>();
  record->m_RewardList = Rewards();
  record->m_RewardApplyData.emplace();
  record->m_ExpData = Exp();
  Result(std::move(record));
}

// The duel gives no exp, so RecordBefore is not needed. The rank goes from 120 to 98, a climb of
// 22 places.
void Duel() {
  auto record = std::make_unique<Popup_DuelResultProperty>();
  record->m_DuelUserNickname = kEnemy;
  record->m_OldRank = 120;
  record->m_NewRank = 98;
  record->m_BattleTime = 42;
  record->m_RewardList = {Reward(eREWARD_TYPE::Gold, 0, 300)};
  Result(std::move(record));
}

void Duel2() {
  auto record = std::make_unique<Popup_Duel2ResultProperty>();
  record->m_Round = 3;
  record->m_EnemyNickName = kEnemy;
  // Passing false leaves only the second card fallen, so a win shows both standing and fallen
  // cards.
  record->m_BattleCardList = BattleCards(false);
  record->m_RewardList = Rewards();
  record->m_RewardApplyData.emplace();
  Result(std::move(record));
}

void Arena() {
  auto record = std::make_unique<Popup_ArenaResultProperty>();
  record->m_ArenaEnemyNickname = kEnemy;
  // A win in both measures: the ranking improves by 7 places, from 40 to 33, and the rating rises
  // by 24, from 1200 to 1224.
  record->m_OldRanking = 40;
  record->m_NewRanking = 33;
  record->m_OldRatingPoint = 1200;
  record->m_NewRatingPoint = 1224;
  record->m_BattleTime = 55;
  record->m_League = eARENA_LEAGUE_TYPE::None;
  record->m_RewardList = {Reward(eREWARD_TYPE::Gold, 0, 300)};
  Result(std::move(record));
}

void ArenaLab() {
  auto record = std::make_unique<Popup_ArenaLabResultProperty>();
  record->m_EnemyNickname = kEnemy;
  record->m_WinCount = 2;
  Result(std::move(record));
}

void PvP() {
  auto record = std::make_unique<Popup_PvPResultProperty>();
  record->m_BattleTime = 61;
  record->m_WinNickName = PlayerData::Instance().AccountNickName();
  record->m_DefeatNickname = kEnemy;
  record->m_WinCount = 3;
  record->m_DefeatCount = 1;
  // Both sides are made from the account's own deck. The winners lose only their second card and
  // the losers have all fallen. The two calls add separate cards, so the same card can have
  // different health on each side.
  record->m_WinCards = BattleCards(false);
  record->m_DefeatCards = BattleCards(true);
  Result(std::move(record));
}

// A room of the own account alone, as its leader.
void EnterSampleRoom() {
  PlayerData& player = PlayerData::Instance();
  P_RaidRoomEnterData room;
  room.raid_idn = 1;
  room.raid_stage = 1;
  room.raid_key = kRaidKey;
  room.room_type = eRAID_ROOM_TYPE::Guild;
  room.room_title = "Preview";
  room.your_state = eRAID_USER_STATE::Leader;
  CS_RaidPlayer seat;
  seat.player_idx = player.AccountPlayerIdx();
  seat.user_nickname = player.AccountNickName();
  seat.user_state = eRAID_USER_STATE::Leader;
  CS_RaidPlayerCardData card;
  card.player_idx = player.AccountPlayerIdx();
  // Without any card, the seat and the card entry keep their default card fields and no raid card
  // is set, but the room is still entered.
  if (const std::vector<const CS_CardData*> cards = DeckCards(); !cards.empty()) {
    seat.card_idn = cards.front()->card_idn;
    seat.level = cards.front()->level;
    card.card_idn = cards.front()->card_idn;
    card.level = cards.front()->level;
    PlayerRaidData::Instance().SetRaidCard(*cards.front());
  }
  room.raid_player_list = {seat};
  // The room has to be entered first: the battle's copy below is read back from RoomData, which is
  // dereferenced without a check.
  PlayerRaidData::Instance().SetRoomEnterData(room);
  BattleData& battle = BattleData::Instance();
  battle.RaidRoomData = *PlayerRaidData::Instance().RoomData();
  battle.RaidKey = kRaidKey;
  battle.RaidPlayerCardList = {card};
}

void Raid() {
  // The room has to be in place before the popup opens, and the player count of 1 below matches
  // its single seat.
  EnterSampleRoom();
  auto record = std::make_unique<Popup_RaidProperty>();
  record->m_PlayerCount = 1;
  record->m_SelectTimeout = 15;
  record->m_ContentType = eRAID_CONTENT_TYPE::PrisonBoss;
  Result(std::move(record));
}

// The raid server's reveal for the sample room: the own account on card 1.
void RaidReveal() {
  // The player index is the one EnterSampleRoom puts in the seat, which ties the reward to that
  // player.
  CS_RaidRewardData reward;
  reward.reward_type = eREWARD_TYPE::Gold;
  reward.reward_count = 800;
  reward.has_reward_exp = true;
  reward.player_idx = PlayerData::Instance().AccountPlayerIdx();
  reward.reward_position = 1;
  CS2C_RaidBattleRewardResultNotify notify;
  notify.reward_list = {reward};
  // Goes in through the handler for server packets, so the raid result takes the same path as for
  // a real notice. Run the raid sample first, or there is no sample room for the reward to belong
  // to.
  NetworkHandler::Instance().Received_CS2C_Packet(notify);
}

void SoulTower() {
  auto record = std::make_unique<Popup_SoulTowerProperty>();
  record->m_ClearFloor = 7;
  record->m_TimeSeconds = 95;
  record->m_RewardList = Rewards();
  Result(std::move(record));
}

// The floor and its stars are given when the record is made, not set as fields afterwards as in
// the other tower sample.
void SoulTower2() {
  CS_SoulTower2_FloorData floor;
  floor.floor = 12;
  floor.clear_star = 2;
  auto record = std::make_unique<Popup_SoulTower2Property>(true, floor);
  record->m_RewardList = Rewards();
  Result(std::move(record));
}

void GuildCrackBoss() {
  auto record = std::make_unique<Popup_GuildCrackBossProperty>();
  record->m_RaidIdn = 1;
  record->m_Damage = 125000;
  record->m_RewardList = Rewards();
  Result(std::move(record));
}

void StackDamageRaid() {
  auto record = std::make_unique<Popup_StackDamageRaidProperty>();
  record->m_RaidIDN = 1;
  record->m_IsBossKill = true;
  record->m_Damage = 98000;
  record->m_RewardList = Rewards();
  Result(std::move(record));
}

void TrainingCenter() {
  auto record = std::make_unique<Popup_TrainingCenterProperty>();
  record->m_TotalDamage = 54000;
  record->m_TotalRanker = 300;
  record->m_CurrentRanking = 41;
  Result(std::move(record));
}

// A defeat brings no exp or rewards here, so neither RecordBefore nor Exp is used.
void WorldDungeonDefeat() {
  auto record = std::make_unique<Popup_WorldDungeonDefeatProperty>(eBattleMode::WorldDungeon);
  record->m_DungeonIDN = 1;
  record->m_StageIDX = 1;
  record->m_DungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
  Defeat(std::move(record));
}

void EventDungeonDefeat() {
  auto record = std::make_unique<Popup_EventDungeonDefeatProperty>();
  record->m_DungeonIDN = 5001;
  record->m_StageIDX = 1;
  Defeat(std::move(record));
}

void DuelDefeat() {
  auto record = std::make_unique<Popup_DuelDefeatProperty>();
  record->m_DuelUserName = kEnemy;
  record->m_OldRank = 98;
  record->m_BattleTime = 38;
  record->m_RewardList = {Reward(eREWARD_TYPE::Gold, 0, 100)};
  Defeat(std::move(record));
}

void Duel2Defeat() {
  auto record = std::make_unique<Popup_Duel2DefeatProperty>();
  record->m_Round = 2;
  record->m_EnemyNickName = kEnemy;
  // Passing true makes the whole deck fallen, as fits a lost battle.
  record->m_BattleCardList = BattleCards(true);
  Defeat(std::move(record));
}

void ArenaDefeat() {
  auto record = std::make_unique<Popup_ArenaDefeatProperty>();
  record->m_EnemyNickname = kEnemy;
  record->m_Ranking = 41;
  record->m_BattleTime = 70;
  // The rating falls by 18, from 1224 to 1206, the reverse of the win sample's rise.
  record->m_OldRatingPoint = 1224;
  record->m_NewRatingPoint = 1206;
  record->m_RewardList = {Reward(eREWARD_TYPE::Gold, 0, 100)};
  Defeat(std::move(record));
}

void ArenaLabDefeat() {
  auto record = std::make_unique<Popup_ArenaLabDefeatProperty>();
  record->m_EnemyNickname = kEnemy;
  record->m_DefeatCount = 1;
  Defeat(std::move(record));
}

void PvPDefeat() {
  auto record = std::make_unique<Popup_PvPDefeatProperty>();
  record->m_BattleTime = 64;
  // The names swap sides compared with the PvP result, but the card lists still go by winner and
  // loser, so the account's side is now the fallen one.
  record->m_WinNickName = kEnemy;
  record->m_DefeatNickname = PlayerData::Instance().AccountNickName();
  record->m_WinCount = 2;
  record->m_DefeatCount = 2;
  record->m_WinCards = BattleCards(false);
  record->m_DefeatCards = BattleCards(true);
  Defeat(std::move(record));
}

void RaidDefeat() {
  EnterSampleRoom();
  auto record = std::make_unique<Popup_RaidDefeatProperty>();
  // This record has a second callback besides the one Defeat sets, so it gets its own empty
  // function.
  record->m_BattleFinish = [](int, const ValueArray&) {};
  Defeat(std::move(record));
}

void SoulTower2Defeat() {
  auto record = std::make_unique<Popup_SoulTower2DefeatProperty>(12);
  Defeat(std::move(record));
}

// Each row holds the preview's name, the template it shows and the function to run. The template
// is null for the raid reveal, which opens no popup of its own. A new sample needs its function
// above and a row here to be listed.
constexpr Preview kPreviews[] = {
    {"Result_WorldDungeon", "UI_BattleResult_WorldDungeon", WorldDungeon},
    {"Result_HeavenialDungeon", "UI_BattleResult_WorldDungeon", HeavenialDungeon},
    {"Result_WorldDungeonSweep", "UI_BattleResult_WorldDungeonSweep", WorldDungeonSweep},
    {"Result_EventDungeon", "UI_BattleResult_EventDungeon", EventDungeon},
    {"Result_EventDungeonSweep", "UI_BattleResult_EventDungeonSweep", EventDungeonSweep},
    {"Result_Duel", "UI_BattleResult_Duel", Duel},
    {"Result_Duel2", "UI_BattleResult_Duel2", Duel2},
    {"Result_Arena", "UI_BattleResult_Arena", Arena},
    {"Result_ArenaLab", "UI_BattleResult_ArenaLab", ArenaLab},
    {"Result_PvP", "UI_BattleResult_PvP", PvP},
    {"Result_Raid", "UI_BattleResult_Raid", Raid},
    {"Result_RaidReveal", nullptr, RaidReveal},
    {"Result_SoulTower", "UI_BattleResult_SoulTower", SoulTower},
    {"Result_SoulTower2", "UI_BattleResult_SoulTower2", SoulTower2},
    {"Result_GuildCrackBoss", "UI_BattleResult_GuildCrackBoss", GuildCrackBoss},
    {"Result_StackDamageRaid", "UI_BattleResult_StackDamageRaid", StackDamageRaid},
    {"Result_TrainingCenter", "UI_BattleResult_TrainingCenter", TrainingCenter},
    {"Defeat_WorldDungeon", "UI_BattleDefeat_WorldDungeon", WorldDungeonDefeat},
    {"Defeat_EventDungeon", "UI_BattleDefeat_EventDungeon", EventDungeonDefeat},
    {"Defeat_Duel", "UI_BattleDefeat_Duel", DuelDefeat},
    {"Defeat_Duel2", "UI_BattleDefeat_Duel2", Duel2Defeat},
    {"Defeat_Arena", "UI_BattleDefeat_Arena", ArenaDefeat},
    {"Defeat_ArenaLab", "UI_BattleDefeat_ArenaLab", ArenaLabDefeat},
    {"Defeat_PvP", "UI_BattleDefeat_PvP", PvPDefeat},
    {"Defeat_Raid", "UI_BattleDefeat_Raid", RaidDefeat},
    {"Defeat_SoulTower2", "UI_BattleDefeat_SoulTower2", SoulTower2Defeat},
};

}  // namespace

// The span points at the constant table, which lives as long as the program, so callers may keep
// it without copying.
std::span<const Preview> All() {
  return kPreviews;
}

}  // namespace result_previews
