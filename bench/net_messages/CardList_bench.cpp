// Reading the largest answer of a login, a card list of 500 cards with three equipment instances
// each (about 62 KB, near the frame limit), against copying the same bytes.
#include <cstring>
#include <vector>

#include "bench/common/Ratio.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "net/messages/CardMessages.h"

namespace {

std::vector<std::uint8_t> CardListBody() {
  G2C_CardListGetAck ack;
  for (int i = 0; i < 500; ++i) {
    CS_CardData& card = ack.card_data_list.emplace_back();
    card.card_idn = 1000 + i;
    card.level = 50;
    card.max_hp = 12000 + i;
    card.exp = 99999;
    card.equipment_list.emplace();
    for (int s = 1; s <= 3; ++s) {
      CS_EquipmentExpandData& e = card.equipment_list->emplace_back();
      // Gives every instance its own negative idn: card 0 has -1 to -3 and card 499 has -1498 to
      // -1500.
      e.expand_idn = -(i * 3 + s);
      e.equipment_idn = 500 + s;
      e.socket_type = static_cast<eEQUIP_SOCKET_TYPE>(s);
      e.upgrade_data.emplace().upgrade_value = 7;
    }
  }
  std::vector<std::uint8_t> frame = KVL::PacketWriteFormatter::Serialize(ack, {false, false, 125});
  // Drops the four bytes in front of the message body, because the benchmark's reader starts
  // directly at the body. The settings passed to the writer must match those given to the reader,
  // or the fields would be read differently.
  frame.erase(frame.begin(), frame.begin() + 4);
  return frame;
}

const std::vector<std::uint8_t>& Body() {
  // Built once, on the first call. Both benchmarks call Body before their loops, so serializing is
  // never timed and both work on identical bytes.
  static const std::vector<std::uint8_t> body = CardListBody();
  return body;
}

void CardList__Descriptor(benchmark::State& state) {
  const auto& body = Body();
  size_t cards = 0;
  for (auto _ : state) {
    // A reader moves forward as it reads, so each iteration needs a new one to start at the first
    // byte.
    KVL::BinaryReader reader(body);
    const auto ack =
        KVL::PacketReadFormatter::Serialize<G2C_CardListGetAck>(reader, {false, false, 125});
    cards += ack.card_data_list.size();
    qvr::bench::Keep(ack);
  }
  // Three iterations, for example, must add up to 1500 cards.
  qvr::bench::Check(state, cards == 500 * static_cast<size_t>(state.iterations()), "cards lost");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void CardList__Reference(benchmark::State& state) {
  const auto& body = Body();
  // Sized before the loop, so the timing holds no allocation and memcpy has room for the whole
  // body.
  std::vector<std::uint8_t> copy(body.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), body.data(), body.size());
    qvr::bench::Keep(copy);
  }
  qvr::bench::Check(state, copy == body, "the bytes were not copied");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

}  // namespace

BENCHMARK(CardList__Descriptor);
BENCHMARK(CardList__Reference);
