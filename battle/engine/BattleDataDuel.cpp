// The duel builders: the ranked duel against another player's deck, and a duel-2 round (started or
// resumed) whose cards carry their HP from earlier rounds.
#include <utility>

#include "battle/engine/BattleData.h"
#include "battle/engine/BattleSeed.h"
#include "kvl/data/Log.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/_P_Duel2BattleStartData.h"

namespace {

// Runs after InitRandomModule in both builders, since it reads the seed back from the battle; the
// source words name the inputs that were mixed.
void LogSeed(const Battle& battle, const char* source) {
  KVL::Log::Write("Battle: {0} seed {1} ({2})", ToName(battle.mBattleMode), battle.Seed(), source);
}

// One side of a duel-2 round; the runtime data go with the deck so that the opening can apply them.
std::unique_ptr<CardDeck> Duel2Deck(const DeckBuilder& builder, std::uint8_t side,
                                    const std::vector<CS_Duel2BattleCardData>& cards,
                                    eBATTLE_CARD_TYPE type) {
  auto deck = builder.MakeDeck(side, 1);
  for (const CS_Duel2BattleCardData& c : cards) {
    auto card = builder.MakeCard(c, type);
    // One card that cannot be made drops the whole side: the caller reads null as a failed build,
    // so no round opens with a shortened deck.
    if (!card) return nullptr;
    card->mAttribute = c.attribute;
    // Each card gets one runtime entry, written in deck order and tagged with its card_idn, so two
    // copies of a card have two entries.
    CS_Duel2SyncRuntimeCardData& runtime = deck->mDuel2RuntimeData.emplace_back();
    runtime.card_idn = c.card_idn;
    runtime.runtime_card_data = c.runtime_card_data;
    deck->AddCard(std::move(card));
  }
  if (deck->CardCount() == 0) return nullptr;
  builder.ApplyLeaderBuff(*deck);
  return deck;
}

}  // namespace

bool BattleData::SetupBattleDuel(const std::string& background, const std::string& board,
                                 const std::string& screen_effect,
                                 const std::vector<CS_CardData>& cards, const CS_DuelUser& opponent,
                                 std::int64_t ranking, eBattleFlags flags) {
  if (mContent == nullptr) return false;
  // Work goes on in a local battle until InstallBattle, so any return of false leaves mBattle and
  // the duel records untouched.
  auto battle = NewBattle(eBattleMode::Duel);
  battle->CustomBackgroundImage = background;
  battle->CustomBoardImage = board;
  battle->CustomScreenEffect = screen_effect;
  battle->mBattleFlags = flags;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = OwnDeck(builder, 0, cards, eBATTLE_CARD_TYPE::Self);
  auto enemy = builder.MakeDeck(1, 1);
  for (const CS_AttributeCardBaseData& c : opponent.card_list) {
    auto card = builder.MakeCard(c, eBATTLE_CARD_TYPE::Monster);
    if (!card) {
      // Dropping the deck marks the failure for the shared check below, which therefore has to
      // test enemy before it asks for its CardCount.
      enemy.reset();
      break;
    }
    card->mAttribute = c.attribute;
    card->m_PlayerName = opponent.user_nickname;
    enemy->AddCard(std::move(card));
  }
  if (!own || !enemy || enemy->CardCount() == 0) {
    KVL::Log::WriteError("Battle: a duel needs own cards and the opponent's");
    return false;
  }
  // Both decks are full by now; a card added after this call would not be in the deck the leader
  // buff is worked out on.
  builder.ApplyLeaderBuff(*own);
  builder.ApplyLeaderBuff(*enemy);
  // These go in before the move below, which leaves enemy null.
  enemy->mVSNickName = opponent.user_nickname;
  enemy->mKeyCardIDN = opponent.key_card_idn;
  battle->AddMyDeck(std::move(own));
  battle->AddEnemyDeck(std::move(enemy));
  const std::int64_t player = mPorts.PlayerIdx ? mPorts.PlayerIdx() : 0;
  // Ranking, cards and flags stay out of the mix, so a second duel of the same pair feeds it the
  // same values. Without a PlayerIdx port the player counts as 0.
  battle->InitRandomModule(BattleSeed::Mix(eBattleMode::Duel, {player, opponent.duel_user_idx}));
  LogSeed(*battle, "player, opponent");
  DuelUser = opponent;
  DuelRanking = ranking;
  InstallBattle(std::move(battle));
  return true;
}

bool BattleData::SetupBattleDuel2(const _P_Duel2BattleStartData& start,
                                  const std::vector<CS_CardBattleSyncClient>* resume_mine,
                                  const std::vector<CS_CardBattleSyncClient>* resume_enemy) {
  if (mContent == nullptr) return false;
  auto battle = NewBattle(eBattleMode::Duel2);
  battle->CustomBackgroundImage = start.background_image_name;
  battle->CustomBoardImage = start.board_image_name;
  battle->CustomScreenEffect = start.screen_effect_name;
  battle->mBattleFlags = start.battle_flags;
  const DeckBuilder builder(*mContent, battle->mCardConfig);
  auto own = Duel2Deck(builder, 0, start.mine_card_list, eBATTLE_CARD_TYPE::Self);
  auto enemy = Duel2Deck(builder, 1, start.enemy_card_list, eBATTLE_CARD_TYPE::Monster);
  if (!own || !enemy) {
    KVL::Log::WriteError("Battle: duel-2 round {0} needs cards on both sides", start.round_idx);
    return false;
  }
  // A list that is given but empty still counts as a resume; only two null pointers make this a
  // fresh round.
  battle->HasResumeData = resume_mine != nullptr || resume_enemy != nullptr;
  battle->AddMyDeck(std::move(own));
  battle->AddEnemyDeck(std::move(enemy));
  const std::int64_t player = mPorts.PlayerIdx ? mPorts.PlayerIdx() : 0;
  battle->InitRandomModule(
      BattleSeed::Mix(eBattleMode::Duel2, {player, start.round_idx, start.deck_group_idx}));
  LogSeed(*battle, "player, round, deck group");
  Duel2RoundIdx = start.round_idx;
  EnterDeckGroupIdx = start.deck_group_idx;
  // Both members are overwritten on every successful build: a null list becomes an empty one, so
  // states of an earlier resume cannot reach this round.
  Duel2ResumeMineSyncData =
      resume_mine != nullptr ? *resume_mine : std::vector<CS_CardBattleSyncClient>{};
  Duel2ResumeEnemySyncData =
      resume_enemy != nullptr ? *resume_enemy : std::vector<CS_CardBattleSyncClient>{};
  InstallBattle(std::move(battle));
  return true;
}
