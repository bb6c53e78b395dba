// The card look-ups of the player model over 2,000 cards against std::unordered_map::find of the
// same keys: GetCard, and GetHaveItemCount of card-piece rewards (the reward's type dispatch and
// the piece count) against a find that reads the piece count.
#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "bench/common/Ratio.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"

namespace {

constexpr int kCards = 2000;

// Holds the same cards in three forms: the model's list, the reference map, and the keys and
// rewards that drive the look-ups. The expected sums come from the generated data, not from either
// container, so they check both sides independently.
struct Fixture {
  std::vector<int32_t> keys;  // every card idn, shuffled
  std::unordered_map<int32_t, CS_CardData> reference;
  std::vector<CS_RewardData> rewards;
  int64_t expectedPower = 0;
  int64_t expectedPieces = 0;

  Fixture() {
    PlayerDataBaseManager::Reset();
    std::vector<CS_CardData> cards;
    for (int i = 0; i < kCards; ++i) {
      CS_CardData card;
      // Distinct keys with gaps, 10000, 10037 and so on up to 83963, so emplace drops no card.
      card.card_idn = 10000 + i * 37;
      card.fighting_power = 100 + i;
      card.card_piece = i % 5;
      cards.push_back(card);
      reference.emplace(card.card_idn, card);
      keys.push_back(card.card_idn);
      // Over 2,000 cards the power adds up to 2,199,000. The pieces repeat 0 to 4, ten per five
      // cards, which makes 4,000.
      expectedPower += card.fighting_power;
      expectedPieces += card.card_piece;
    }
    // NOLINTBEGIN(cert-msc51-cpp): every run the same order
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    // NOLINTEND(cert-msc51-cpp)
    for (const int32_t key : keys) {
      // The rewards are made after the shuffle, so they follow the same order as the keys.
      CS_RewardData reward;
      reward.reward_type = eREWARD_TYPE::CardPieceIDN;
      reward.reward_value = key;
      rewards.push_back(reward);
    }
    PlayerCardData::Instance().UpdateCardList({}, cards, {}, {});
    PlayerData::Instance();
  }
};

Fixture& Cards() {
  // Built on the first call and then shared by all the benchmarks here. They read it without
  // changing it, and each fetches it before its loop so the set-up is not timed.
  static Fixture fixture;
  return fixture;
}

void GetCard__PlayerCardData(benchmark::State& state) {
  Fixture& f = Cards();
  const PlayerCardData& model = PlayerCardData::Instance();
  int64_t power = 0;
  for (auto _ : state) {
    // The sum restarts in each iteration, so the final value is that of one pass over all keys and
    // can be compared whatever the iteration count.
    power = 0;
    // The result is dereferenced without a test, which relies on the fixture having loaded every
    // key into the model.
    for (const int32_t key : f.keys) power += model.GetCard(key)->fighting_power;
    qvr::bench::Keep(power);
  }
  if (power != f.expectedPower) state.SkipWithError("GetCard missed cards");
}
BENCHMARK(GetCard__PlayerCardData);

void GetCard__Reference(benchmark::State& state) {
  Fixture& f = Cards();
  int64_t power = 0;
  for (auto _ : state) {
    power = 0;
    // The map holds every key, so find never returns end here.
    for (const int32_t key : f.keys) power += f.reference.find(key)->second.fighting_power;
    qvr::bench::Keep(power);
  }
  if (power != f.expectedPower) state.SkipWithError("the reference missed cards");
}
BENCHMARK(GetCard__Reference);

void GetHaveItemCount__PlayerData(benchmark::State& state) {
  Fixture& f = Cards();
  const PlayerData& player = PlayerData::Instance();
  int64_t pieces = 0;
  for (auto _ : state) {
    pieces = 0;
    for (const CS_RewardData& reward : f.rewards) pieces += player.GetHaveItemCount(reward);
    qvr::bench::Keep(pieces);
  }
  if (pieces != f.expectedPieces) state.SkipWithError("GetHaveItemCount counted wrong");
}
BENCHMARK(GetHaveItemCount__PlayerData);

void GetHaveItemCount__Reference(benchmark::State& state) {
  Fixture& f = Cards();
  int64_t pieces = 0;
  for (auto _ : state) {
    pieces = 0;
    // Walks the same reward structs as the PlayerData benchmark, so both sides pay the same cost
    // for reading their input.
    for (const CS_RewardData& reward : f.rewards)
      pieces += f.reference.find(reward.reward_value)->second.card_piece;
    qvr::bench::Keep(pieces);
  }
  if (pieces != f.expectedPieces) state.SkipWithError("the reference counted wrong");
}
BENCHMARK(GetHaveItemCount__Reference);

}  // namespace
