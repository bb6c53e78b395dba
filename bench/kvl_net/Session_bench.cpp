// The session over loopback TCP, in the same run: a server session sends, a connector receives
// and dispatches every frame to its handler. Two references: the same bytes through raw sockets
// (SmallFrames, LargeFrames), and a hand-written loop that frames the same small messages, sends
// them over the same kind of socket pair and decodes them into a plain struct (SmallMessages).
// Also the idle pump of five connectors against five raw receives, and the stream cipher against
// memcpy. The argument is 0 for plain frames and 1 for enciphered ones (the raw reference then
// moves the enciphered bytes; the hand-written one frames plainly, so that the enciphered
// session's ratio counts the cipher). The raw reference of long enciphered frames also deciphers
// them at the receiver, with the session's cipher, since a receiver of such frames must; the
// sender's enciphering stays counted against the session.
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/Ratio.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/Encryptor.h"
#include "kvl/net/PacketHandlerManager.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/net/ServerSession.h"
#include "kvl/net/TcpListener.h"
#include "kvl/net/Utf8.h"
#include "kvl/net/VersionedConnector.h"

size_t BenchAllocations();

namespace {

enum class eBenchS2C : int16_t { Small = 1, Large = 2 };
KVL_ENUM(eBenchS2C);
KVL_DESCRIBE_ENUM(eBenchS2C, "eBenchS2C", 30, KVL_ENUM_MEMBER(Small), KVL_ENUM_MEMBER(Large));
enum class eBenchC2S : int16_t { None = 1 };
KVL_ENUM(eBenchC2S);
KVL_DESCRIBE_ENUM(eBenchC2S, "eBenchC2S", 30, KVL_ENUM_MEMBER(None));

struct BenchSmall {  // a 16-byte frame
  int32_t value = 0;
  int16_t kind = 0;
  std::string tag = "abcde";
  KVL_PACKET(BenchSmall, eBenchS2C::Small, KVL::PacketLogType::None);
};
struct BenchLarge {  // a 60 KB frame
  KVL::ByteStream data;
  KVL_PACKET(BenchLarge, eBenchS2C::Large, KVL::PacketLogType::None);
};

class BenchClient : public KVL::VersionedConnector {
 public:
  using VersionedConnector::VersionedConnector;
};

constexpr int kSmallFrames = 100000;
constexpr int kLargeFrames = 1000;
constexpr size_t kLargeBody = 60000;
constexpr int kBuffer = 65536;

std::string Config(bool encrypt) {
  return std::string(
             "<Configs><Bench><Log Bench=\"None\" CheckEmptyHandler=\"Manual\"/>"
             "<BufferSize Send=\"65536\" Receive=\"65536\"/>"
             "<Connector UseAsyncConnect=\"False\" Timeout=\"5\"/><Packet UseEncrypt=\"") +
         (encrypt ? "True" : "False") +
         "\" ConvertDatetime=\"False\" UseProtocolVersion=\"False\"/></Bench></Configs>";
}

// A connector connected to a server session over loopback, the heartbeat exchanged.
struct SessionPair {
  pugi::xml_document doc;
  std::shared_ptr<KVL::PacketHandlerManager<BenchClient>> manager =
      std::make_shared<KVL::PacketHandlerManager<BenchClient>>(KVL::PacketIdType::Of<eBenchS2C>());
  std::unique_ptr<BenchClient> client;
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  std::unique_ptr<KVL::ServerSession> server;
  int64_t handled = 0;
  int64_t checksum = 0;  // of the fields handled, so that the reading cannot be skipped

  explicit SessionPair(bool encrypt) {
    doc.load_string(Config(encrypt).c_str());
    manager->AddHandler<BenchSmall>([this](BenchClient&, BenchSmall& m) {
      ++handled;
      checksum += m.value + m.kind + static_cast<int64_t>(m.tag.size());
    });
    manager->AddHandler<BenchLarge>([this](BenchClient&, BenchLarge& m) {
      ++handled;
      checksum += static_cast<int64_t>(m.data.bytes.size());
    });
    client = std::make_unique<BenchClient>("Bench", doc, "Bench", "B", manager,
                                           KVL::PacketIdType::Of<eBenchC2S>(), "1", int16_t{0},
                                           int16_t{0}, "en", 0);
    client->ConnectTo("127.0.0.1", listener.Port());
    std::unique_ptr<KVL::Socket> accepted;
    while (!(accepted = listener.Accept())) std::this_thread::yield();
    KVL::ServerSession::Settings settings;
    settings.UseEncrypt = encrypt;
    settings.SendPacketIdType = KVL::PacketIdType::Of<eBenchS2C>();
    auto serverManager = std::make_shared<KVL::PacketHandlerManager<KVL::ServerSession>>(
        KVL::PacketIdType::Of<eBenchC2S>());
    server = std::make_unique<KVL::ServerSession>(std::move(accepted), serverManager, settings);
    server->OnVerify = [](KVL::ServerSession&, int16_t, std::span<const uint8_t>) {};
    server->SendHeartbeat(1);
    Run(0);
  }
  // Pumps both ends until the client has handled `count` more frames.
  void Run(int64_t count) {
    const int64_t target = handled + count;
    do {
      server->Update();
      client->Update();
      if (!client->Connected()) {
        std::fprintf(stderr, "the benchmark's connection ended: %s\n",
                     client->DisconnectedInfo().error_string.c_str());
        std::abort();
      }
    } while (handled < target || server->SendPacketCount() > 0);
  }
};

// Two raw sockets over loopback with the session's socket settings.
struct RawPair {
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  std::unique_ptr<KVL::Socket> sender = KVL::Socket::Open(KVL::SocketAddress::Family::IPv4);
  std::unique_ptr<KVL::Socket> receiver;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(kBuffer);

  RawPair() {
    sender->Connect(listener.LocalAddress());
    sender->SetBlocking(false);
    while (!(receiver = listener.Accept())) std::this_thread::yield();
    for (KVL::Socket* s : {sender.get(), receiver.get()}) {
      s->SetSendBufferSize(kBuffer);
      s->SetReceiveBufferSize(kBuffer);
    }
  }
  // Moves the bytes in sends of at most one buffer, reading them on the other end; answers the
  // bytes read.
  size_t Move(const std::vector<uint8_t>& bytes) {
    size_t sent = 0, received = 0;
    int status = 0;
    while (received < bytes.size()) {
      if (sent < bytes.size()) {
        sent += sender->Send(bytes.data() + sent, std::min<size_t>(kBuffer, bytes.size() - sent),
                             status);
      }
      received += receiver->Receive(buffer.data(), buffer.size(), status);
    }
    return received;
  }
  // The same for enciphered frames of `wire` bytes each, received as a receiver that knows where
  // its frames end takes them: in receives of one buffer into room for two frames and a receive,
  // each frame deciphered in place once whole by a cipher at the sender's first key; once two are
  // done, the bytes after them move to the front. The bare part of what the enciphered session's
  // receiving end does with the bytes, without any message made of them. Answers the bytes
  // received; `intact` counts the frames whose first and last plain bytes are `plain`'s.
  size_t MoveFrames(const std::vector<uint8_t>& bytes, size_t wire,
                    const std::vector<uint8_t>& plain, size_t& intact) {
    frames.resize(2 * wire + kBuffer);
    KVL::Encryptor cipher(1);
    size_t sent = 0, received = 0, fill = 0, at = 0;
    int status = 0;
    while (received < bytes.size()) {
      if (sent < bytes.size()) {
        sent += sender->Send(bytes.data() + sent, std::min<size_t>(kBuffer, bytes.size() - sent),
                             status);
      }
      const size_t got = receiver->Receive(frames.data() + fill, kBuffer, status);
      received += got;
      fill += got;
      for (; fill - at >= wire; at += wire) {
        uint8_t* frame = frames.data() + at;
        cipher.DecryptHeader(frame);
        cipher.DecryptInPlace(frame, wire);
        intact += frame[0] == plain[0] && frame[wire - 3] == plain[wire - 3] ? 1 : 0;
      }
      if (at >= 2 * wire) {
        std::memmove(frames.data(), frames.data() + at, fill - at);
        fill -= at;
        at = 0;
      }
    }
    return received;
  }
  std::vector<uint8_t> frames;
};

std::vector<uint8_t> WireBytes(bool encrypt, const std::vector<uint8_t>& frame, int count) {
  std::vector<uint8_t> all;
  KVL::Encryptor cipher(1);
  for (int i = 0; i < count; ++i) {
    const std::vector<uint8_t> wire = encrypt ? cipher.Encrypt(frame) : frame;
    all.insert(all.end(), wire.begin(), wire.end());
  }
  return all;
}

int64_t Checksum(const BenchSmall& m) {
  return m.value + m.kind + static_cast<int64_t>(m.tag.size());
}
int64_t Checksum(const BenchLarge& m) {
  return static_cast<int64_t>(m.data.bytes.size());
}

template <class T>
void SessionFrames(benchmark::State& state, const T& packet, int count) {
  SessionPair pair(state.range(0) != 0);
  const size_t frameBytes =
      KVL::PacketWriteFormatter::Serialize(packet, KVL::PacketFormatterConfig{}).size() +
      (state.range(0) != 0 ? 2 : 0);
  size_t allocations = 0;
  std::vector<T> packets;
  // Untimed rounds first: the counts are of the steady state, whose buffers, queues and pools
  // have their room, whatever share of the load each pump happens to carry.
  for (int round = 0; round < 2; ++round) {
    packets.assign(static_cast<size_t>(count), packet);
    for (T& item : packets) pair.server->SendPacket(std::move(item));
    pair.Run(count);
  }
  const int64_t checksumBefore = pair.checksum;
  for (auto _ : state) {
    // The messages are made before the clock runs and moved in, as a sender hands them over.
    state.PauseTiming();
    packets.assign(static_cast<size_t>(count), packet);
    state.ResumeTiming();
    const size_t before = BenchAllocations();
    for (T& item : packets) pair.server->SendPacket(std::move(item));
    pair.Run(count);
    allocations += BenchAllocations() - before;
  }
  const int64_t frames = static_cast<int64_t>(state.iterations()) * count;
  if (pair.checksum - checksumBefore != frames * Checksum(packet)) {
    state.SkipWithError("the handlers did not see every message as it was sent");
    return;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frameBytes * count));
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * count);
}

template <class T>
void RawFrames(benchmark::State& state, const T& packet, int count) {
  RawPair pair;
  const std::vector<uint8_t> bytes =
      WireBytes(state.range(0) != 0,
                KVL::PacketWriteFormatter::Serialize(packet, KVL::PacketFormatterConfig{}), count);
  size_t moved = 0;
  for (auto _ : state) moved += pair.Move(bytes);
  qvr::bench::Check(state, moved == state.iterations() * bytes.size(), "bytes lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The same for long frames, deciphered when enciphered: the session's ratio then counts what it
// adds to the cipher's own work (enciphering at the sender stays the session's alone).
template <class T>
void RawLongFrames(benchmark::State& state, const T& packet, int count) {
  const bool encrypt = state.range(0) != 0;
  if (!encrypt) return RawFrames(state, packet, count);
  RawPair pair;
  const std::vector<uint8_t> plain =
      KVL::PacketWriteFormatter::Serialize(packet, KVL::PacketFormatterConfig{});
  const std::vector<uint8_t> bytes = WireBytes(true, plain, count);
  size_t moved = 0, intact = 0;
  for (auto _ : state) moved += pair.MoveFrames(bytes, plain.size() + 2, plain, intact);
  qvr::bench::Check(state,
                    moved == state.iterations() * bytes.size() &&
                        intact == state.iterations() * static_cast<size_t>(count),
                    "bytes lost or not deciphered");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

const BenchSmall kSmall{7, 3, "abcde"};

// The hand-written form of a small message and its frame: length, id, the two numbers, the
// text's length in one byte (texts under 128 bytes) and its bytes.
struct PlainSmall {
  int32_t value = 0;
  int16_t kind = 0;
  std::string tag;
};

size_t EncodeSmall(const PlainSmall& m, uint8_t* out) {
  const uint16_t length = static_cast<uint16_t>(11 + m.tag.size());
  const int16_t id = static_cast<int16_t>(eBenchS2C::Small);
  std::memcpy(out, &length, 2);
  std::memcpy(out + 2, &id, 2);
  std::memcpy(out + 4, &m.value, 4);
  std::memcpy(out + 8, &m.kind, 2);
  out[10] = static_cast<uint8_t>(m.tag.size());
  // NOLINTBEGIN(bugprone-not-null-terminated-result): length-prefixed
  std::memcpy(out + 11, m.tag.data(), m.tag.size());
  // NOLINTEND(bugprone-not-null-terminated-result)
  return length;
}

// Decodes the whole frames at the start of `data`, checking each one as a reader must; answers
// the bytes used, or SIZE_MAX for a malformed frame.
template <class OnMessage>
size_t DecodeSmallFrames(const uint8_t* data, size_t size, PlainSmall& m, OnMessage&& on) {
  size_t at = 0;
  while (size - at >= 4) {
    uint16_t length;
    int16_t id;
    std::memcpy(&length, data + at, 2);
    std::memcpy(&id, data + at + 2, 2);
    if (length < 4 || id != static_cast<int16_t>(eBenchS2C::Small)) return SIZE_MAX;
    if (size - at < length) break;
    const uint8_t* body = data + at + 4;
    const size_t bodySize = length - 4u;
    if (bodySize < 7 || body[6] >= 0x80 || bodySize != 7u + body[6]) return SIZE_MAX;
    std::memcpy(&m.value, body, 4);
    std::memcpy(&m.kind, body + 4, 2);
    m.tag.assign(reinterpret_cast<const char*>(body + 7), body[6]);
    if (!KVL::Utf8::IsValid(m.tag)) return SIZE_MAX;
    on(m);
    at += length;
  }
  return at;
}
const BenchLarge& Large() {
  static const BenchLarge large{KVL::ByteStream{std::vector<uint8_t>(kLargeBody, 0x5A)}};
  return large;
}

void SmallFrames__Session(benchmark::State& state) {
  SessionFrames(state, kSmall, kSmallFrames);
}
void SmallFrames__Reference(benchmark::State& state) {
  RawFrames(state, kSmall, kSmallFrames);
}
void LargeFrames__Session(benchmark::State& state) {
  SessionFrames(state, Large(), kLargeFrames);
}
void LargeFrames__Reference(benchmark::State& state) {
  RawLongFrames(state, Large(), kLargeFrames);
}
void SmallMessages__Session(benchmark::State& state) {
  SessionFrames(state, kSmall, kSmallFrames);
}
void SmallMessages__Reference(benchmark::State& state) {
  RawPair pair;
  const PlainSmall plain{kSmall.value, kSmall.kind, kSmall.tag};
  {
    std::vector<uint8_t> frame(64);
    frame.resize(EncodeSmall(plain, frame.data()));
    if (frame != KVL::PacketWriteFormatter::Serialize(kSmall, KVL::PacketFormatterConfig{})) {
      state.SkipWithError("the hand-written frame differs from the session's");
      return;
    }
  }
  std::vector<PlainSmall> messages;
  std::vector<uint8_t> out(kBuffer);
  std::vector<uint8_t> in(kBuffer + 64);
  PlainSmall decoded;
  int64_t received = 0;
  int64_t checksum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    messages.assign(kSmallFrames, plain);
    state.ResumeTiming();
    size_t produced = 0, outFill = 0, outSent = 0, inFill = 0;
    const int64_t target = received + kSmallFrames;
    while (received < target) {
      if (outSent == outFill && produced < messages.size()) {
        outFill = outSent = 0;
        while (produced < messages.size() && outFill + 128 <= out.size()) {
          outFill += EncodeSmall(messages[produced++], out.data() + outFill);
        }
      }
      int status = 0;
      if (outSent < outFill) {
        outSent += pair.sender->Send(out.data() + outSent, outFill - outSent, status);
      }
      inFill += pair.receiver->Receive(in.data() + inFill, in.size() - inFill, status);
      const size_t used = DecodeSmallFrames(in.data(), inFill, decoded, [&](const PlainSmall& m) {
        ++received;
        checksum += m.value + m.kind + static_cast<int64_t>(m.tag.size());
      });
      if (used == SIZE_MAX) {
        state.SkipWithError("a malformed frame");
        return;
      }
      std::memmove(in.data(), in.data() + used, inFill - used);
      inFill -= used;
    }
  }
  if (checksum != received * Checksum(kSmall)) state.SkipWithError("the frames came back wrong");
}
BENCHMARK(SmallFrames__Session)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallMessages__Session)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallMessages__Reference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallFrames__Reference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeFrames__Session)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeFrames__Reference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame's idle pump of five connected connectors, against five receives that would block.
void IdlePump__FiveConnectors(benchmark::State& state) {
  std::vector<std::unique_ptr<SessionPair>> pairs;
  for (int i = 0; i < 5; ++i) pairs.push_back(std::make_unique<SessionPair>(false));
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = BenchAllocations();
    for (auto& pair : pairs) pair->client->Update();
    allocations += BenchAllocations() - before;
  }
  state.counters["allocs/pump"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  bool idle = true;
  for (auto& pair : pairs) idle = idle && pair->client->Connected() && pair->handled == 0;
  qvr::bench::Check(state, idle, "a connector lost its connection or handled a message");
}
void IdlePump__Reference(benchmark::State& state) {
  std::vector<std::unique_ptr<RawPair>> pairs;
  for (int i = 0; i < 5; ++i) pairs.push_back(std::make_unique<RawPair>());
  uint8_t buffer[64];
  size_t blocked = 0;
  for (auto _ : state) {
    for (auto& pair : pairs) {
      int status = 0;
      qvr::bench::Keep(pair->receiver->Receive(buffer, sizeof buffer, status));
      blocked += status == KVL::Socket::WouldBlock ? 1 : 0;
    }
  }
  qvr::bench::Check(state, blocked == 5 * static_cast<size_t>(state.iterations()),
                    "a receive did not find the socket empty");
}
BENCHMARK(IdlePump__FiveConnectors);
BENCHMARK(IdlePump__Reference);

// The cipher alone on 64 KB frames, against copying the same bytes.
std::vector<uint8_t> CipherFrame() {
  std::vector<uint8_t> frame(65533, 0x3C);
  frame[0] = 0xFD;
  frame[1] = 0xFF;
  return frame;
}
// Where to copy into `room` so that source and target lie half a page apart: a copy whose target
// trails its source by a few bytes modulo 4 KB stalls on every store, and whether it does would
// depend on where the heap happened to put the two buffers.
uint8_t* HalfAPageFrom(const uint8_t* source, std::vector<uint8_t>& room, size_t bytes) {
  room.resize(bytes + 4096);
  const auto distance = static_cast<size_t>(reinterpret_cast<uintptr_t>(room.data()) -
                                            reinterpret_cast<uintptr_t>(source));
  return room.data() + (2048 + 4096 - distance % 4096) % 4096;
}

void Cipher__Encrypt(benchmark::State& state) {
  KVL::Encryptor cipher(5);
  const std::vector<uint8_t> plain = CipherFrame();
  std::vector<uint8_t> wire;
  for (auto _ : state) {
    cipher.Encrypt(plain, wire);
    qvr::bench::Keep(wire.data());
  }
  qvr::bench::Check(state, wire.size() == plain.size() + 2, "nothing was enciphered");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
void Cipher__Decrypt(benchmark::State& state) {
  KVL::Encryptor sender(5);
  const std::vector<uint8_t> plainFrame = CipherFrame();
  const std::vector<uint8_t> wire = sender.Encrypt(plainFrame);
  std::vector<uint8_t> room;
  uint8_t* frame = HalfAPageFrom(wire.data(), room, wire.size());
  size_t plain = 0;
  for (auto _ : state) {
    // A receiver at the sender's first key, which costs a generator step.
    KVL::Encryptor receiver(5);
    std::memcpy(frame, wire.data(), wire.size());  // deciphering works in place
    receiver.DecryptHeader(frame);
    receiver.DecryptInPlace(frame, wire.size());
    plain += frame[2] == 0x3C && frame[wire.size() - 3] == 0x3C ? 1 : 0;
    qvr::bench::Keep(frame);
  }
  qvr::bench::Check(state,
                    plain == static_cast<size_t>(state.iterations()) &&
                        std::equal(plainFrame.begin(), plainFrame.end(), frame),
                    "the frame was not deciphered");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}
void Cipher__Reference(benchmark::State& state) {
  const std::vector<uint8_t> plain = CipherFrame();
  std::vector<uint8_t> room;
  uint8_t* copy = HalfAPageFrom(plain.data(), room, plain.size() + 2);
  for (auto _ : state) {
    std::memcpy(copy, plain.data(), plain.size());
    qvr::bench::Keep(copy);
  }
  qvr::bench::Check(state, std::equal(plain.begin(), plain.end(), copy),
                    "the bytes were not copied");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(Cipher__Encrypt);
BENCHMARK(Cipher__Decrypt);
BENCHMARK(Cipher__Reference);

}  // namespace

KVL_DESCRIBE_WHOLE(BenchSmall, void, KVL_FIELD(value), KVL_FIELD(kind), KVL_FIELD(tag));
KVL_DESCRIBE(BenchLarge, void, KVL_FIELD(data));
