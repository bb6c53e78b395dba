// The description walk of the packet writer and reader against a hand-written encoder and decoder
// of the same layout (same checks, same primitives) and against memcpy of the same bytes; and the
// cost of a packet log line while logging is off. Each benchmark reports "allocs" per iteration.
//
// Groups: <Codec><Size>__Descriptor against __Reference (the hand-written code), and
// <Codec><Size>Bytes__Descriptor / __HandWritten against __Reference (memcpy).
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "kvl/data/Log.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketFormatException.h"
#include "kvl/net/PacketLogFormatter.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/net/Utf8.h"

// Heap allocations of the process so far (AllocationCount.cpp replaces operator new).
size_t BenchAllocations();

namespace bench_types {

// Takes 14 bytes on the wire (8 + 4 + 2); inside a Card, a presence byte goes before it.
struct Equip {
  int64_t equip_idx = 0;
  int32_t equip_id = 0;
  int16_t level = 0;
  KVL_RECORD(Equip);
};

// Mixes fixed-width numbers, text, lists, an optional record and a date. A new field has to be
// added to its KVL_DESCRIBE, HandEncode and HandDecodeLarge at the same place in the order.
struct Card {
  int64_t card_idx = 0;
  int32_t card_id = 0;
  int16_t level = 0;
  uint8_t grade = 0;
  bool locked = false;
  std::string name;
  std::string memo;
  std::vector<int32_t> skills;
  std::vector<int16_t> runes;
  std::optional<Equip> equip;
  KVL::DateTime obtained;
  int64_t exp = 0;
  int32_t power = 0;
  KVL_RECORD(Card);
};

struct LoginAck {
  int64_t player_idx = 0;
  std::string nick;
  std::vector<Card> cards;
  int32_t gold = 0;  // from protocol version 50
  KVL_PACKET(LoginAck, int16_t{10});
};

// Fixed-width fields alone, 20 bytes of body, so a decoded message owns no heap memory.
struct Small {
  int32_t a = 0;
  int64_t b = 0;
  int16_t c = 0;
  bool d = false;
  float e = 0;
  uint8_t f = 0;
  KVL_PACKET(Small, int16_t{11});
};

}  // namespace bench_types

KVL_DESCRIBE(bench_types::Equip, void, KVL_FIELD(equip_idx), KVL_FIELD(equip_id), KVL_FIELD(level));
// The order here is the order on the wire: HandEncode writes the same sequence by hand, and Encode
// reports an error when the two frames differ.
KVL_DESCRIBE(bench_types::Card, void, KVL_FIELD(card_idx), KVL_FIELD(card_id), KVL_FIELD(level),
             KVL_FIELD(grade), KVL_FIELD(locked), KVL_FIELD(name), KVL_FIELD(memo),
             KVL_FIELD(skills), KVL_FIELD(runes), KVL_FIELD(equip), KVL_FIELD(obtained),
             KVL_FIELD(exp), KVL_FIELD(power));
KVL_DESCRIBE(bench_types::LoginAck, void, KVL_FIELD(player_idx), KVL_FIELD(nick), KVL_FIELD(cards),
             KVL_FIELD(gold).Version(50));
KVL_DESCRIBE(bench_types::Small, void, KVL_FIELD(a), KVL_FIELD(b), KVL_FIELD(c), KVL_FIELD(d),
             KVL_FIELD(e), KVL_FIELD(f));

namespace {

using namespace bench_types;
using KVL::BinaryReader;
using KVL::BinaryWriter;
using KVL::PacketFormatterConfig;

// The hand-written codec has the effect of this configuration built in: it writes gold
// unconditionally and dates as plain ToBinary values. A change here that alters the layout makes
// the comparison in Encode fail.
const PacketFormatterConfig kConfig{false, false, 125};

// Builds the same message on each call, with values derived from the index. The frame comes to
// 43,058 bytes: 33 outside the cards and 43,025 for the 500 cards.
LoginAck MakeLarge() {
  LoginAck ack;
  ack.player_idx = 123456789;
  ack.nick = "PlayerNickname";
  ack.gold = 5000;
  for (int i = 0; i < 500; ++i) {
    Card c;
    c.card_idx = 1'000'000 + i;
    c.card_id = 2000 + i % 300;
    c.level = static_cast<int16_t>(i % 80);
    c.grade = static_cast<uint8_t>(i % 6);
    c.locked = i % 3 == 0;
    c.name = "Card name " + std::to_string(i % 50);
    // Three cards in four have an empty memo, which still costs its one length byte.
    c.memo = i % 4 == 0 ? "a short memo here" : "";
    c.skills = {i, i + 1, i + 2};
    c.runes = {1, 2, 3, 4};
    // Even cards carry an Equip and odd ones do not, so both sides of the optional are exercised
    // in equal number.
    if (i % 2 == 0) c.equip = Equip{i * 10LL, i, 3};
    // The day runs from 1 to 28, so it is a real date in any month.
    c.obtained = KVL::DateTime(2023, 1, 1 + i % 28, 0, 0, 0, 0, KVL::DateTimeKind::Utc);
    c.exp = i * 1000LL;
    c.power = i * 7;
    ack.cards.push_back(std::move(c));
  }
  return ack;
}

Small MakeSmall() {
  return Small{1, 2, 3, true, 4.5f, 6};
}

// ---- The hand-written codec of the same layout ----

void HandText(BinaryWriter& w, const std::string& s) {
  // Checked before the length goes out, so a refused text adds nothing to the frame.
  if (!KVL::Utf8::IsValid(s)) throw std::runtime_error("text");
  // The length counts bytes, not characters, in groups of seven bits: the 14 bytes of the nickname
  // need a one-byte prefix.
  w.Write7BitEncoded(static_cast<uint32_t>(s.size()));
  w.WriteBytes(s.data(), s.size());
}
void HandCount(BinaryWriter& w, size_t n) {
  // The count is a signed 16-bit number. Without the check 32768 would be written as -32768, which
  // the decoder takes for an empty list.
  if (n > 32767) throw std::runtime_error("count");
  w.Write(static_cast<int16_t>(n));
}

void HandEncode(const LoginAck& ack, std::vector<uint8_t>& frame) {
  // Clearing a vector keeps its capacity, so encoding again into the same frame need not allocate.
  frame.clear();
  BinaryWriter w(frame);
  // Holds the place of the frame length, which is known once everything else is written.
  w.Write<uint16_t>(0);
  w.Write<int16_t>(10);
  w.Write(ack.player_idx);
  HandText(w, ack.nick);
  HandCount(w, ack.cards.size());
  for (const Card& c : ack.cards) {
    w.Write(c.card_idx);
    w.Write(c.card_id);
    w.Write(c.level);
    w.Write(c.grade);
    w.Write<uint8_t>(c.locked ? 1 : 0);
    HandText(w, c.name);
    HandText(w, c.memo);
    HandCount(w, c.skills.size());
    // The elements go out as one block of memory, 3 skills as 12 bytes, which HandList copies back
    // the same way.
    w.WriteBytes(c.skills.data(), c.skills.size() * 4);
    HandCount(w, c.runes.size());
    w.WriteBytes(c.runes.data(), c.runes.size() * 2);
    if (c.equip) {
      // The flag is inverted from what one might expect: 0 means a value follows, 1 means there is
      // none.
      w.Write<uint8_t>(0);
      w.Write(c.equip->equip_idx);
      w.Write(c.equip->equip_id);
      w.Write(c.equip->level);
    } else {
      w.Write<uint8_t>(1);
    }
    w.Write(c.obtained.ToBinary());
    w.Write(c.exp);
    w.Write(c.power);
  }
  w.Write(ack.gold);
  // The length covers the whole frame, its own two bytes and the id included. It has 16 bits, so a
  // message must stay within 65,535 bytes.
  w.WriteAt(0, static_cast<uint16_t>(w.Position()));
}

// Overload for the small message, chosen by packet type in Encode. The frame is 24 bytes: 4 of
// header and 20 of fields.
void HandEncode(const Small& s, std::vector<uint8_t>& frame) {
  frame.clear();
  BinaryWriter w(frame);
  w.Write<uint16_t>(0);
  w.Write<int16_t>(11);
  w.Write(s.a);
  w.Write(s.b);
  w.Write(s.c);
  w.Write<uint8_t>(s.d ? 1 : 0);
  w.Write(s.e);
  w.Write(s.f);
  w.WriteAt(0, static_cast<uint16_t>(w.Position()));
}

void HandText(BinaryReader& r, std::string& out) {
  int32_t n = r.Read7BitEncodedInt();
  auto bytes = r.ReadBytes(static_cast<size_t>(n));
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Reading is more lenient than writing: invalid text is repaired here, while the writing
  // overload throws.
  if (KVL::Utf8::IsValid(text)) {
    out.assign(text);
  } else {
    KVL::Utf8::AssignRepaired(out, text);
  }
}
// T must be trivially copyable, as its bytes are copied straight into the vector.
template <class T>
void HandList(BinaryReader& r, std::vector<T>& out) {
  int16_t n = r.Read<int16_t>();
  // A zero or negative count leaves the list as it was, which is empty for the freshly made cards.
  if (n <= 0) return;
  auto bytes = r.ReadBytes(static_cast<size_t>(n) * sizeof(T));
  out.resize(static_cast<size_t>(n));
  std::memcpy(out.data(), bytes.data(), bytes.size());
}

// Expects a reader placed after the length and id, and must read in exactly the order HandEncode
// writes, since nothing in the bytes marks where a field starts.
LoginAck HandDecodeLarge(BinaryReader& r) {
  LoginAck ack;
  ack.player_idx = r.Read<int64_t>();
  HandText(r, ack.nick);
  int16_t n = r.Read<int16_t>();
  // A card takes more than one byte, so the bytes left bound the reservation: a count of 30,000
  // with 100 bytes remaining reserves 100 cards, not 30,000.
  if (n > 0) ack.cards.reserve(std::min<size_t>(n, r.Remaining()));
  for (int16_t i = 0; i < n; ++i) {
    Card& c = ack.cards.emplace_back();
    c.card_idx = r.Read<int64_t>();
    c.card_id = r.Read<int32_t>();
    c.level = r.Read<int16_t>();
    c.grade = r.Read<uint8_t>();
    c.locked = r.Read<uint8_t>() != 0;
    HandText(r, c.name);
    HandText(r, c.memo);
    HandList(r, c.skills);
    HandList(r, c.runes);
    // Any value but 0 leaves the optional empty and reads nothing more for it.
    if (r.Read<uint8_t>() == 0) {
      Equip& e = c.equip.emplace();
      e.equip_idx = r.Read<int64_t>();
      e.equip_id = r.Read<int32_t>();
      e.level = r.Read<int16_t>();
    }
    auto when = KVL::DateTime::TryFromBinary(r.Read<int64_t>());
    if (!when) throw std::runtime_error("date");
    c.obtained = *when;
    c.exp = r.Read<int64_t>();
    c.power = r.Read<int32_t>();
  }
  ack.gold = r.Read<int32_t>();
  return ack;
}

Small HandDecodeSmall(BinaryReader& r) {
  Small s;
  s.a = r.Read<int32_t>();
  s.b = r.Read<int64_t>();
  s.c = r.Read<int16_t>();
  s.d = r.Read<uint8_t>() != 0;
  s.e = r.Read<float>();
  s.f = r.Read<uint8_t>();
  return s;
}

// ---- Runs ----

template <class Body>
void Run(benchmark::State& state, size_t bytes, Body body) {
  // The counter is process-wide, so allocations made by other threads during the loop would be
  // counted too.
  const size_t before = BenchAllocations();
  for (auto _ : state) body();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAllocations() - before) /
                                                static_cast<double>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Encodes once each way before timing and reports an error if the bytes differ, so the two forms
// are compared on equal work. That first call also gives the frame its capacity, leaving the timed
// iterations to reuse it.
template <class T>
void Encode(benchmark::State& state, const T& packet, bool hand) {
  std::vector<uint8_t> frame;
  KVL::PacketWriteFormatter::Serialize(packet, kConfig, frame);
  std::vector<uint8_t> check;
  HandEncode(packet, check);
  if (check != frame) state.SkipWithError("the hand-written encoder differs");
  Run(state, frame.size(), [&] {
    if (hand) {
      HandEncode(packet, frame);
    } else {
      KVL::PacketWriteFormatter::Serialize(packet, kConfig, frame);
    }
    qvr::bench::Keep(frame.data());
  });
  // Compares what the last iteration left in the frame with the hand-written bytes made
  // beforehand.
  qvr::bench::Check(state, frame == check, "the frame came out wrong");
}

// The frame comes from the descriptor writer for both forms. The result is checked by encoding the
// last message again, which spares the packet types a comparison operator.
template <class T, class Hand>
void Decode(benchmark::State& state, const T& packet, bool hand, Hand handDecode) {
  const std::vector<uint8_t> frame = KVL::PacketWriteFormatter::Serialize(packet, kConfig);
  // Skips the 2-byte length and the 2-byte id, which neither decoder reads.
  const std::span<const uint8_t> body = std::span<const uint8_t>(frame).subspan(4);
  // Lives outside the loop so that the last message can be checked. Replacing the previous message
  // is therefore part of the timed work, for both forms alike.
  T last{};
  Run(state, frame.size(), [&] {
    // Reading advances the reader, so each iteration needs a new one at the start of the body.
    BinaryReader reader(body);
    if (hand) {
      last = handDecode(reader);
    } else {
      last = KVL::PacketReadFormatter::Serialize<T>(reader, kConfig);
    }
    qvr::bench::Keep(last);
  });
  qvr::bench::Check(state, KVL::PacketWriteFormatter::Serialize(last, kConfig) == frame,
                    "the message came back wrong");
}

template <class T>
void Memcpy(benchmark::State& state, const T& packet) {
  const std::vector<uint8_t> frame = KVL::PacketWriteFormatter::Serialize(packet, kConfig);
  std::vector<uint8_t> copy(frame.size());
  Run(state, frame.size(), [&] {
    std::memcpy(copy.data(), frame.data(), frame.size());
    // Makes the compiler treat memory as observed, so that it cannot drop the repeated copy.
    benchmark::ClobberMemory();
  });
  qvr::bench::Check(state, copy == frame, "the bytes were not copied");
}

// Built on the first call and shared afterwards. The call is evaluated as an argument, before Run
// takes its first allocation count.
const LoginAck& Large() {
  static const LoginAck large = MakeLarge();
  return large;
}

// Defines a benchmark function around the given call and registers it; the semicolon after each
// use completes the BENCHMARK line.
#define KVL_BENCH(name, ...)           \
  void name(benchmark::State& state) { \
    __VA_ARGS__;                       \
  }                                    \
  BENCHMARK(name)

KVL_BENCH(EncodeLarge__Descriptor, Encode(state, Large(), false));
KVL_BENCH(EncodeLarge__Reference, Encode(state, Large(), true));
// Runs the same code as EncodeLarge__Descriptor; the separate name puts it in the group measured
// against memcpy.
KVL_BENCH(EncodeLargeBytes__Descriptor, Encode(state, Large(), false));
KVL_BENCH(EncodeLargeBytes__HandWritten, Encode(state, Large(), true));
KVL_BENCH(EncodeLargeBytes__Reference, Memcpy(state, Large()));
KVL_BENCH(DecodeLarge__Descriptor, Decode(state, Large(), false, HandDecodeLarge));
KVL_BENCH(DecodeLarge__Reference, Decode(state, Large(), true, HandDecodeLarge));
KVL_BENCH(DecodeLargeBytes__Descriptor, Decode(state, Large(), false, HandDecodeLarge));
KVL_BENCH(DecodeLargeBytes__HandWritten, Decode(state, Large(), true, HandDecodeLarge));
KVL_BENCH(DecodeLargeBytes__Reference, Memcpy(state, Large()));
// The temporary message lives until the whole call returns, so the reference Encode holds stays
// valid throughout the run.
KVL_BENCH(EncodeSmall__Descriptor, Encode(state, MakeSmall(), false));
KVL_BENCH(EncodeSmall__Reference, Encode(state, MakeSmall(), true));
KVL_BENCH(EncodeSmallBytes__Descriptor, Encode(state, MakeSmall(), false));
KVL_BENCH(EncodeSmallBytes__HandWritten, Encode(state, MakeSmall(), true));
KVL_BENCH(EncodeSmallBytes__Reference, Memcpy(state, MakeSmall()));
// The hand decoder is passed here as well because Decode takes one in either mode; with false it
// is not called.
KVL_BENCH(DecodeSmall__Descriptor, Decode(state, MakeSmall(), false, HandDecodeSmall));
KVL_BENCH(DecodeSmall__Reference, Decode(state, MakeSmall(), true, HandDecodeSmall));
KVL_BENCH(DecodeSmallBytes__Descriptor, Decode(state, MakeSmall(), false, HandDecodeSmall));
KVL_BENCH(DecodeSmallBytes__HandWritten, Decode(state, MakeSmall(), true, HandDecodeSmall));
KVL_BENCH(DecodeSmallBytes__Reference, Memcpy(state, MakeSmall()));

// A packet log line of the large message while no sink listens, against not logging at all.
void LogOff__Deferred(benchmark::State& state) {
  // This is global state and is not restored afterwards, so benchmarks that run later in the
  // process also start with no log set.
  KVL::Log::_Log = nullptr;
  const LoginAck& ack = Large();
  // No bytes are moved, so the size passed is 0 and the allocation count is the figure that
  // matters.
  Run(state, 0, [&] {
    KVL::Log::Write("[{0}] Recv : {1}", "node", KVL::PacketLogFormatter::Deferred(ack));
    qvr::bench::Keep(&ack);
  });
  // Rendering the line would allocate its text.
  qvr::bench::Check(state, state.counters["allocs"].value == 0,
                    "the line was rendered for no sink");
}
BENCHMARK(LogOff__Deferred);
// The baseline: the same loop and the same Keep call without the log line. Counting the visits
// gives the check something to compare with the iterations.
void LogOff__Reference(benchmark::State& state) {
  const LoginAck& ack = Large();
  size_t visits = 0;
  Run(state, 0, [&] {
    ++visits;
    qvr::bench::Keep(&ack);
  });
  qvr::bench::Check(state, visits == static_cast<size_t>(state.iterations()), "no iteration ran");
}
BENCHMARK(LogOff__Reference);

}  // namespace
