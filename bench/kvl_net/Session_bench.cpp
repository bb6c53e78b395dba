// The session over loopback TCP against the same bytes through raw sockets, in the same run: a
// server session sends, a connector receives and dispatches every frame to its handler. Also the
// idle pump of five connectors against five raw receives, and the stream cipher against memcpy.
// The argument is 0 for plain frames and 1 for enciphered ones (the reference then moves the
// enciphered byte count).
#include <pugixml.hpp>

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

  explicit SessionPair(bool encrypt) {
    doc.load_string(Config(encrypt).c_str());
    manager->AddHandler<BenchSmall>([this](BenchClient&, BenchSmall&) { ++handled; });
    manager->AddHandler<BenchLarge>([this](BenchClient&, BenchLarge&) { ++handled; });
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
  // Moves the bytes in sends of at most one buffer, reading them on the other end.
  void Move(const std::vector<uint8_t>& bytes) {
    size_t sent = 0, received = 0;
    int status = 0;
    while (received < bytes.size()) {
      if (sent < bytes.size()) {
        sent += sender->Send(bytes.data() + sent, std::min<size_t>(kBuffer, bytes.size() - sent),
                             status);
      }
      received += receiver->Receive(buffer.data(), buffer.size(), status);
    }
  }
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

template <class T>
void SessionFrames(benchmark::State& state, const T& packet, int count) {
  SessionPair pair(state.range(0) != 0);
  const size_t frameBytes =
      KVL::PacketWriteFormatter::Serialize(packet, KVL::PacketFormatterConfig{}).size() +
      (state.range(0) != 0 ? 2 : 0);
  size_t allocations = 0;
  std::vector<T> packets;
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
  for (auto _ : state) pair.Move(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

const BenchSmall kSmall{7, 3, "abcde"};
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
  RawFrames(state, Large(), kLargeFrames);
}
BENCHMARK(SmallFrames__Session)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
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
}
void IdlePump__Reference(benchmark::State& state) {
  std::vector<std::unique_ptr<RawPair>> pairs;
  for (int i = 0; i < 5; ++i) pairs.push_back(std::make_unique<RawPair>());
  uint8_t buffer[64];
  for (auto _ : state) {
    for (auto& pair : pairs) {
      int status = 0;
      qvr::bench::Keep(pair->receiver->Receive(buffer, sizeof buffer, status));
    }
  }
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
void Cipher__Encrypt(benchmark::State& state) {
  KVL::Encryptor cipher(5);
  const std::vector<uint8_t> plain = CipherFrame();
  std::vector<uint8_t> wire;
  for (auto _ : state) {
    cipher.Encrypt(plain, wire);
    qvr::bench::Keep(wire.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
void Cipher__Decrypt(benchmark::State& state) {
  KVL::Encryptor sender(5), receiver(5);
  const std::vector<uint8_t> wire = sender.Encrypt(CipherFrame());
  std::vector<uint8_t> frame(wire.size());
  for (auto _ : state) {
    std::memcpy(frame.data(), wire.data(), wire.size());  // deciphering works in place
    receiver.DecryptInPlace(frame.data(), frame.size());
    qvr::bench::Keep(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}
void Cipher__Reference(benchmark::State& state) {
  const std::vector<uint8_t> plain = CipherFrame();
  std::vector<uint8_t> copy(plain.size() + 2);
  for (auto _ : state) {
    std::memcpy(copy.data(), plain.data(), plain.size());
    qvr::bench::Keep(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(Cipher__Encrypt);
BENCHMARK(Cipher__Decrypt);
BENCHMARK(Cipher__Reference);

}  // namespace

KVL_DESCRIBE(BenchSmall, void, KVL_FIELD(value), KVL_FIELD(kind), KVL_FIELD(tag));
KVL_DESCRIBE(BenchLarge, void, KVL_FIELD(data));
