/*
 * Drives a connector over loopback TCP and checks how a session cuts frames, reports failures,
 * sends under pressure and hands messages to handlers. Tests that need exact bytes or a
 * misbehaving server use RawLink, where a RawPeer writes the server's side; the others use Link
 * with a real ServerSession. Both record events as strings, and most tests compare the whole list,
 * which proves order and the absence of extras together. With protocol versions switched off a
 * connection counts as verified from the start; with them on, messages wait for the verification
 * frame. An enciphered client holds its output until a heartbeat brings the key.
 */
#include "kvl/net/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kvl/net/DescribeRecord.h"
#include "kvl/net/SessionTestKit_test.h"
#include "kvl/testing/LogCapture.h"

namespace {

using namespace kvltest;
using KVL::TimeSpan;

// A message whose text cannot go on the wire unless it is valid UTF-8.
struct BadText {
  std::string text;
  // It borrows the valid id of Ping, so the id passes and the failure comes from writing the text.
  KVL_PACKET(BadText, eC2S::Ping, KVL::PacketLogType::None);
};

// A message whose id the client's send enumeration does not define.
struct C2S_Undefined {
  int32_t x = 0;
  // eC2S ends at 3, so 99 is a value of the right type without a member.
  KVL_PACKET(C2S_Undefined, static_cast<eC2S>(99));
};

std::vector<uint8_t> Concat(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A client connected to a raw peer that writes the server's side by hand.
struct RawLink {
  // Comes first because members are built in order of declaration: the client connects to this
  // listener and the peer keeps a reference to it.
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  Client<> client;
  RawPeer peer;

  RawLink(const ConfigOptions& options, bool encrypt) : client(options), peer(listener, encrypt) {
    client->ConnectTo("127.0.0.1", listener.Port());
    // The default options connect synchronously, so there is nothing to pump while the peer
    // accepts.
    EXPECT_TRUE(peer.Accept([] {}));
  }
  // The flag for the cipher has to be given to the RawPeer as well, or the two sides would read
  // each other's bytes differently.
  static ConfigOptions Options(bool encrypt, bool protocol) {
    ConfigOptions options;
    options.encrypt = encrypt ? "True" : "False";
    options.protocol = protocol ? "True" : "False";
    return options;
  }
};

// One pump of the client, keeping the blob and ping frames the peer received.
void PumpMessageFrames(RawLink& link, std::vector<std::vector<uint8_t>>& received) {
  link.client->Update();
  for (auto& frame : link.peer.ReadFrames()) {
    // Keep-alives come back as empty frames and get id 0, which matches neither message. The
    // verify record, heartbeat answers and the disconnect record are dropped in the same way, so
    // callers can compare messages alone.
    const int16_t id = frame.size() >= 4 ? IdOf(frame) : 0;
    if (id == static_cast<int16_t>(eC2S::Blob) || id == static_cast<int16_t>(eC2S::Ping)) {
      received.push_back(std::move(frame));
    }
  }
}

// ---- Frame assembly.

TEST(SessionInputTest, EveryChunkingOfTheStreamGivesTheSameHandling) {
  // The first S2C_Hello comes before the verification on purpose: it has to be held back and then
  // handled ahead of the messages that follow. The two {0, 0} frames are keep-alives, which leave
  // no event but are counted.
  const std::vector<std::vector<uint8_t>> frames = {
      Message(KVL::PacketHeartbeat{9}),
      Message(S2C_Hello{1, "waits for verification"}),
      Message(KVL::PacketVerified{30}),
      {0, 0},
      Message(S2C_Hello{2, "x"}),
      Message(S2C_Blob{KVL::ByteStream{std::vector<uint8_t>(3000, 0xA5)}}),
      {0, 0},
      Message(S2C_Hello{3, ""}),
      Message(S2C_Versioned{7, 8}),
  };
  // "verified" stands before "hello 1" although the frames arrive the other way round.
  const std::vector<std::string> expected = {"connected", "verified", "hello 1",      "hello 2",
                                             "blob 3000", "hello 3",  "versioned 7 8"};
  enum class Chunking { Whole, Bytes, SplitAt1, SplitAt2, SplitAt3 };
  for (bool encrypt : {false, true}) {
    for (Chunking chunking : {Chunking::Whole, Chunking::Bytes, Chunking::SplitAt1,
                              Chunking::SplitAt2, Chunking::SplitAt3}) {
      SCOPED_TRACE(std::string(encrypt ? "enciphered " : "plain ") +
                   std::to_string(static_cast<int>(chunking)));
      // A fresh link for each chunking starts both ciphers from the beginning.
      RawLink link(RawLink::Options(encrypt, true), encrypt);
      std::vector<std::vector<uint8_t>> wire;
      // The frames are enciphered once, in sending order, before they are cut; the chunking
      // changes where the stream is divided and not its bytes.
      for (const auto& frame : frames) wire.push_back(link.peer.Wire(frame));
      std::vector<std::vector<uint8_t>> chunks;
      if (chunking == Chunking::Whole) {
        chunks.push_back(Concat(wire));
      } else if (chunking == Chunking::Bytes) {
        for (uint8_t byte : Concat(wire)) chunks.push_back({byte});
      } else {
        // SplitAt1 has the value 2 and cuts after 1 byte; SplitAt3 has the value 4 and cuts after
        // 3.
        const size_t at = static_cast<size_t>(chunking) - 1;  // inside the header
        for (const auto& frame : wire) {
          // A plain keep-alive has 2 bytes, so the cuts at 2 and 3 leave it whole instead of
          // making an empty chunk or reaching past its end.
          if (at >= frame.size()) {
            chunks.push_back(frame);
            continue;
          }
          chunks.emplace_back(frame.begin(), frame.begin() + static_cast<long>(at));
          chunks.emplace_back(frame.begin() + static_cast<long>(at), frame.end());
        }
      }
      // An Update after each chunk lets the client meet unfinished frames. TCP may still deliver a
      // chunk late, so the wait below finishes the job.
      for (const auto& chunk : chunks) {
        link.peer.WriteRaw(chunk);
        link.client->Update();
      }
      ASSERT_TRUE(PumpUntil([&] { link.client->Update(); },
                            [&] { return link.client.Has("versioned 7 8"); }));
      EXPECT_EQ(link.client.events, expected);
      // Nine frames, counting the heartbeat, the verification and both keep-alives.
      EXPECT_EQ(link.client->RecvCount(), static_cast<int64_t>(frames.size()));
    }
  }
}

// Sends 14 batches of 5,000 enciphered keep-alives. That is 70,000 frames, past the 65,536 values
// of a 16-bit index, and then one real message. If the two sides wrapped differently, the message
// could not be deciphered and the connection would end as in the "key index out of step" row
// below.
TEST(SessionInputTest, TheKeyIndexSurvivesItsSixteenBitWrapOnTheWire) {
  RawLink link(RawLink::Options(true, false), true);
  std::vector<uint8_t> batch;
  // The inner loop advances `sent`; writing in batches keeps the number of sends and updates
  // small.
  for (int sent = 0; sent < 70000;) {
    batch.clear();
    for (int i = 0; i < 5000; ++i, ++sent) {
      const auto frame = link.peer.Wire({0, 0});
      batch.insert(batch.end(), frame.begin(), frame.end());
    }
    link.peer.WriteRaw(batch);
    link.client->Update();
  }
  link.peer.Send(Message(S2C_Hello{1, "after the wrap"}));
  ASSERT_TRUE(
      PumpUntil([&] { link.client->Update(); }, [&] { return link.client.Has("hello 1"); }));
  EXPECT_EQ(link.client->RecvCount(), 70001);
  EXPECT_TRUE(link.client->Connected());
}

// ---- Failures: the disconnect code and text for each.

TEST(SessionFailureTest, EachFailureEndsTheConnectionWithItsCodeAndText) {
  // The "receive silence" row is the one that moves this clock; the other rows leave it standing,
  // so their failures do not depend on how long they take.
  FakeClock clock;
  struct Row {
    const char* what;
    bool encrypt;
    std::function<void(RawLink&)> script;
    int32_t code;
    std::string text;         // the reported text starts with this
    // False for the rows where the server ends the connection with its own record: the client does
    // not answer that with another.
    bool recordSent = true;   // the client sends its disconnect record
    std::string detail = {};  // of a record that came: the detail the session keeps
  };
  // The returned function keeps its own copy of the frame, since it runs long after the table is
  // built.
  auto send = [](std::vector<uint8_t> frame) {
    return [frame](RawLink& l) { l.peer.Send(frame); };
  };
  // The first byte is the low byte of the length. It changes together with the body in both
  // frames, so they are still cut correctly from the stream and the mistake shows up when the
  // message is read.
  std::vector<uint8_t> longer = Message(S2C_Hello{1, "ab"});
  longer.push_back(0);
  longer[0] += 1;
  std::vector<uint8_t> shorter = Message(S2C_Hello{1, "ab"});
  shorter.pop_back();
  shorter[0] -= 1;
  // 65,600 data bytes make a frame of 65,608 with the 4-byte header and the 4-byte count, or
  // 65,610 enciphered; both are over the limit of 65,535.
  const std::vector<uint8_t> bigBody(65600, 1);
  // Frames that cannot be deciphered, cut or read end with -3. A control frame the client does not
  // take and a handler's plain exception end with -4, a PacketException passes its own code on,
  // and a frame too big to send gives -1. The length {0xFE, 0xFF} is 65,534, which fits its field,
  // but the two bytes the cipher adds bring it to 65,536, one too many.
  const std::vector<Row> rows = {
      {"a key index out of step", true,
       [](RawLink& l) {
         // Skips one key, so the next frame is enciphered with a key the client does not expect.
         l.peer.sendCipher()->NextKey();
         l.peer.Send(Message(S2C_Hello{1, ""}));
       },
       -3, "Decrypt Error"},
      {"a frame length of 3", false,
       [](RawLink& l) {
         // A frame with an id has at least 4 bytes, so a length of 3 is refused as soon as it is
         // read.
         l.peer.WriteRaw({3, 0, 0});
       },
       -3, "Invalid Packet Size : 3"},
      {"an enciphered frame length of 2", true, send({2, 0}), -3, "Invalid Packet Size : 2"},
      {"an enciphered length past the wire's limit", true, send({0xFE, 0xFF}), -3,
       "Invalid Packet Size : 65534"},
      {"a body one byte too long", false, send(longer), -3,
       "[kvltest.S2C_Hello] Stream Left : 1, recvIndex : 1"},
      {"a body one byte short", false, send(shorter), -3,
       "[kvltest.S2C_Hello] Unable to read beyond the end of the stream., length : 10, recvIndex : "
       "1"},
      {"a message without a reader", false, send(Message(S2C_Unhandled{1})), -3,
       "Packet type doesn't exist(4) : eS2C.Unhandled, recvIndex:1"},
      {"an id outside the enumeration", false, send(Frame(99, {})), -3,
       "Invalid PacketId : 99, recvIndex:1"},
      {"a control frame the client does not take", false,
       send(Frame(KVL::PacketID::VerifyPacketId, {})), -4, "wrong packet in handle_packet : -302"},
      {"a relay frame to a connector without relay", false,
       send(Frame(KVL::PacketID::PeerRelay, {1, 0, 0, 0})), -4,
       "wrong packet in handle_packet : -762"},
      {"a handler's own code", false, send(Message(S2C_Fail{2100})), 2100, "handler refused"},
      {"a handler's failure", false, send(Message(S2C_Fail{0})), -4, "handler failed"},
      {"a frame too big to send", false,
       [&](RawLink& l) { l.client->SendPacket(C2S_Blob{KVL::ByteStream{bigBody}}); }, -1,
       "[kvltest.C2S_Blob] is Too Big : 65608"},
      {"an enciphered frame too big to send", true,
       [&](RawLink& l) { l.client->SendPacket(C2S_Blob{KVL::ByteStream{bigBody}}); }, -1,
       "[kvltest.C2S_Blob] is Too Big : 65610"},
      {"receive silence", false,
       [&](RawLink& l) {
         // Moves up to 7 seconds forward in steps of 100 ms, past the PingCheckTime of 5 set
         // below, while the peer sends nothing. The loop stops once the connection has ended.
         for (int i = 0; i < 70 && l.client->Connected(); ++i) {
           clock.Advance(TimeSpan::FromMilliseconds(100));
           l.client->Update();
         }
       },
       109, "Ping Check Failed"},
      {"the server's disconnect record", false,
       send(Message(KVL::PacketDisconnect{-1001, "Shutdown", "maintenance"})), -1001, "Shutdown",
       false, "maintenance"},
      {"the server's record without a detail", false,
       send(Message(KVL::PacketDisconnect{118, "Relogin", ""})), 118, "Relogin", false, "Relogin"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Without protocol versions the scripted frame is handled at once instead of waiting for a
    // verification.
    ConfigOptions options = RawLink::Options(row.encrypt, false);
    options.pingTime = "1";
    options.pingCheckTime = "5";
    RawLink link(options, row.encrypt);
    link.peer.SendHeartbeat(5);  // releases an enciphered connection's output
    // The heartbeat has to be received before the script runs; the frame a script sends is then
    // the one reported with recvIndex 1.
    ASSERT_TRUE(
        PumpUntil([&] { link.client->Update(); }, [&] { return link.client->RecvCount() == 1; }));
    row.script(link);
    ASSERT_TRUE(
        PumpUntil([&] { link.client->Update(); }, [&] { return !link.client->Connected(); }));
    EXPECT_EQ(link.client.lastCode, row.code);
    // rfind with position 0 finds the text at the very start or not at all, so this is a prefix
    // check.
    EXPECT_EQ(link.client.lastText.rfind(row.text, 0), 0u) << link.client.lastText;

    std::vector<std::vector<uint8_t>> received;
    // Reads until the client's side closes, so that a missing record is really missing and not
    // just late.
    ASSERT_TRUE(PumpUntil(
        [&] {
          for (auto& f : link.peer.ReadFrames()) received.push_back(f);
        },
        [&] { return link.peer.PeerClosed(); }));
    const auto record = std::find_if(received.begin(), received.end(), [](const auto& f) {
      return IdOf(f) == KVL::PacketID::DisconnectPacketId;
    });
    ASSERT_EQ(record != received.end(), row.recordSent);
    if (row.recordSent) {
      // The record stays readable after a frame was dropped: it is the last frame, in step.
      EXPECT_EQ(record + 1, received.end());
      const auto disconnect = ReadFrameBody<KVL::PacketDisconnect>(*record);
      EXPECT_EQ(disconnect.error_code, row.code);
      EXPECT_EQ(disconnect.error_string, link.client.lastText);
    } else {
      // When the server's record has an empty detail, the session keeps the error text in its
      // place, as the "Relogin" row shows.
      EXPECT_EQ(link.client->DisconnectedInfo().error_detail_string, row.detail);
    }
  }
}

// ---- Output.

TEST(SessionOutputTest, TheLargestFrameGoesOutAndOneMoreByteEndsTheConnection) {
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt ? "enciphered" : "plain");
    ConfigOptions options = RawLink::Options(encrypt, false);
    Link<> link(options, encrypt);
    ASSERT_TRUE(link.Connect());
    // An enciphered client sends nothing until this arrives; in the plain run it does no harm.
    link.server->SendHeartbeat(1);
    // 65,535 bytes on the wire: 4 header bytes, the 4-byte count, the data; the cipher adds two.
    const size_t largest = 65535 - 8 - (encrypt ? 2 : 0);
    // That is 65,527 data bytes plain and 65,525 enciphered. Both directions are tried at the full
    // size.
    link.client->SendPacket(C2S_Blob{KVL::ByteStream{std::vector<uint8_t>(largest, 9)}});
    link.server->SendPacket(S2C_Blob{KVL::ByteStream{std::vector<uint8_t>(largest, 8)}});
    ASSERT_TRUE(link.Until([&] {
      return link.ServerHas("blob " + std::to_string(largest)) &&
             link.client.Has("blob " + std::to_string(largest));
    }));
    // One more byte makes 65,536 in both runs, since `largest` already left room for the cipher's
    // two bytes. The text expected below is therefore the same.
    link.client->SendPacket(C2S_Blob{KVL::ByteStream{std::vector<uint8_t>(largest + 1, 9)}});
    ASSERT_TRUE(link.Until([&] { return !link.client->Connected(); }));
    EXPECT_EQ(link.client.lastCode, -1);
    // The refused frame must not block the disconnect record behind it: the server still learns
    // the code and the text.
    ASSERT_TRUE(link.Until(
        [&] { return link.ServerHas("disconnected -1 [kvltest.C2S_Blob] is Too Big : 65536"); }));
  }
}

TEST(SessionOutputTest, FramesGatherIntoSendsAndSurvivePartialSends) {
  struct Sizes {
    const char* send;
    const char* receive;
  };
  // The second pair is far smaller than a blob of 30,000 bytes, so one frame takes many sends and
  // many receives, and the two sizes do not line up.
  for (const Sizes sizes : {Sizes{"65536", "65536"}, Sizes{"1000", "777"}}) {
    SCOPED_TRACE(sizes.send);
    ConfigOptions options = RawLink::Options(false, false);
    options.sendBuffer = sizes.send;
    options.recvBuffer = sizes.receive;
    Link<> link(options);
    ASSERT_TRUE(link.Connect());
    // The server does not read while the client writes 6 MB: sends block, fall short and resume.
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i) {
      link.client->SendPacket(
          C2S_Blob{KVL::ByteStream{std::vector<uint8_t>(30000 + i, static_cast<uint8_t>(i))}});
      link.client->SendPacket(C2S_Ping{i});
      expected.push_back("blob " + std::to_string(30000 + i));
      expected.push_back("ping " + std::to_string(i));
      // Pumps the client alone. Link::Step would let the server read as well and the socket would
      // not fill up.
      link.client->Update();
    }
    EXPECT_GT(link.client->SendPacketCount(), 0u);  // the socket could not take it all at once
    // The extra event is the verify record, which the client sends ahead of the messages even
    // without protocol versions.
    ASSERT_TRUE(link.Until([&] { return link.serverEvents.size() == expected.size() + 1; }));
    expected.insert(expected.begin(), "verify");
    EXPECT_EQ(link.serverEvents, expected);
    // 200 blobs, 200 pings and the verify record.
    EXPECT_EQ(link.client->SendCount(), 401);
  }
}

// Runs of frames of one size, cut by the gathering limit anywhere, among frames of other sizes.
TEST(SessionOutputTest, RunsOfFramesOfOneSizeGoOutWholeAndInOrder) {
  for (const char* sendBuffer : {"65536", "1000", "23"}) {
    SCOPED_TRACE(sendBuffer);
    ConfigOptions options = RawLink::Options(false, false);
    options.sendBuffer = sendBuffer;
    Link<> link(options);
    ASSERT_TRUE(link.Connect());
    std::vector<std::string> expected{"verify"};
    int seq = 0;
    for (int run = 1; run <= 12; ++run) {
      // The runs grow from 40 pings to 5,760, 26,000 in total, so a gathering limit falls at many
      // different places within them.
      for (int i = 0; i < run * run * 40; ++i) {
        link.client->SendPacket(C2S_Ping{++seq});
        expected.push_back("ping " + std::to_string(seq));
      }
      // Runs 3, 6, 9 and 12 end with an empty blob, the others with 7 to 77 bytes, so the frame
      // between two runs keeps changing its size.
      const size_t blob = static_cast<size_t>(run % 3 == 0 ? 0 : run * 7);
      link.client->SendPacket(C2S_Blob{KVL::ByteStream{std::vector<uint8_t>(blob, 0x33)}});
      expected.push_back("blob " + std::to_string(blob));
    }
    ASSERT_TRUE(link.Until([&] { return link.serverEvents.size() == expected.size(); }));
    EXPECT_EQ(link.serverEvents, expected);
    // `expected` starts with "verify", so its size is also the number of frames sent.
    EXPECT_EQ(link.client->SendCount(), static_cast<int64_t>(expected.size()));
    EXPECT_EQ(link.client->SendPacketCount(), 0u);
  }
}

TEST(SessionOutputTest, LongStreamsGoOutByteForByteThroughPartialSends) {
  // Streams on both sides of the length at which they go out from the message itself, short
  // frames gathered before and after them, and a send buffer far smaller than the frames.
  const size_t sizes[] = {9, 4095, 4096, 5000, 30000, 65000};
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt ? "enciphered" : "plain");
    ConfigOptions options = RawLink::Options(encrypt, false);
    options.sendBuffer = "3000";
    RawLink link(options, encrypt);
    // Its key also lets the peer decipher what it reads later; without it ReadFrames would take
    // the enciphered bytes for plain ones.
    link.peer.SendHeartbeat(5);  // starts the cipher; without protocol versions no verify wait
    ASSERT_TRUE(
        PumpUntil([&] { link.client->Update(); }, [&] { return link.client->RecvCount() == 1; }));
    std::vector<std::vector<uint8_t>> expected;
    for (int i = 0; i < 60; ++i) {
      std::vector<uint8_t> bytes(sizes[i % std::size(sizes)]);
      // The value depends on the position and on the message, so bytes that are shifted a little
      // or come from a neighbouring blob do not match.
      for (size_t j = 0; j < bytes.size(); ++j) bytes[j] = static_cast<uint8_t>(j * 7 + i);
      const C2S_Blob blob{KVL::ByteStream{std::move(bytes)}};
      // The expected bytes come from the same formatter in plain form; the peer deciphers before
      // the comparison, so one list serves both runs.
      expected.push_back(Message(blob));
      link.client->SendPacket(blob);
      link.client->SendPacket(C2S_Ping{i});
      expected.push_back(Message(C2S_Ping{i}));
      link.client->Update();  // the peer does not read yet: sends fall short
    }
    // Proves that output really backed up; otherwise the partial sends would not have been tested.
    EXPECT_GT(link.client->SendPacketCount(), 0u);
    std::vector<std::vector<uint8_t>> received;
    ASSERT_TRUE(PumpUntil([&] { PumpMessageFrames(link, received); },
                          [&] { return received.size() >= expected.size(); }));
    // The index of the first frame that differs: none does.
    const auto differs = std::mismatch(received.begin(), received.end(), expected.begin());
    EXPECT_EQ(differs.first - received.begin(), static_cast<long>(expected.size()));
    EXPECT_TRUE(link.client->Connected());
  }
}

TEST(SessionOutputTest, MessagesKeepTheirPlaceAmongFinishedFramesAndFailures) {
  // Short messages, a finished frame, a message with a long stream and one that cannot be
  // written, queued before the cipher starts; output takes them in order and stops at the
  // failure, which ends the connection.
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt ? "enciphered" : "plain");
    RawLink link(RawLink::Options(encrypt, false), encrypt);
    const C2S_Blob blob{KVL::ByteStream{std::vector<uint8_t>(5000, 0x5C)}};
    // Counted before the test's own sends, so the check below does not depend on what connecting
    // has queued.
    const size_t queued = link.client->SendPacketCount();  // the verify record
    link.client->SendPacket(C2S_Ping{1});
    // SendStream takes a finished frame in plain form. It still has to be enciphered in its turn,
    // between pings 1 and 3.
    ASSERT_TRUE(link.client->SendStream(Message(C2S_Ping{2})));
    link.client->SendPacket(C2S_Ping{3});
    link.client->SendPacket(blob);
    link.client->SendPacket(C2S_Ping{4});
    // The byte 0xFF does not occur in valid UTF-8. The call itself succeeds and the failure
    // appears when output reaches the message.
    link.client->SendPacket(BadText{"\xFF"});
    link.client->SendPacket(C2S_Ping{5});
    // Seven entries: five pings, the blob and the message that cannot be written. None has gone
    // out, because the client was not pumped.
    EXPECT_EQ(link.client->SendPacketCount(), queued + 7);
    link.peer.SendHeartbeat(5);
    std::vector<std::vector<uint8_t>> received;
    ASSERT_TRUE(PumpUntil([&] { PumpMessageFrames(link, received); },
                          [&] { return link.peer.PeerClosed(); }));
    // Ping 5 is missing: it stood behind the failure and is dropped with the connection.
    const std::vector<std::vector<uint8_t>> expected = {Message(C2S_Ping{1}), Message(C2S_Ping{2}),
                                                        Message(C2S_Ping{3}), Message(blob),
                                                        Message(C2S_Ping{4})};
    EXPECT_EQ(received, expected);
    EXPECT_FALSE(link.client->Connected());
    EXPECT_NE(link.client.lastText.find("BadText"), std::string::npos) << link.client.lastText;
    EXPECT_NE(link.client.lastText.find("UTF-8"), std::string::npos) << link.client.lastText;
    EXPECT_EQ(link.client->SendPacketCount(), 0u);
  }
}

TEST(SessionOutputTest, SendsWaitWhileUnconnectedOrUnverified) {
  {
    ConfigOptions options = RawLink::Options(false, false);  // always verified
    Link<> link(options);
    EXPECT_EQ(link.client->SendPacket(C2S_Ping{1}), KVL::SendPacketResult::NotConnected);
    // Without protocol versions a message sent too early goes to the wait list, and stays there
    // until ProcessSendWaitPackets is called on the open connection.
    EXPECT_EQ(link.client->SendWaitPacketCount(), 1u);
    ASSERT_TRUE(link.Connect());
    link.client->ProcessSendWaitPackets();
    ASSERT_TRUE(link.Until([&] { return link.ServerHas("ping 1"); }));
    EXPECT_EQ(link.client->SendWaitPacketCount(), 0u);
  }
  {
    Link<> link;  // verified by the server's answer
    EXPECT_EQ(link.client->SendPacket(C2S_Ping{2}), KVL::SendPacketResult::NotConnected);
    EXPECT_EQ(link.client->SendWaitPacketCount(), 0u);  // waits for verification instead
    ASSERT_TRUE(link.Connect());
    // There is no event for "not sent", so a few steps give a wrongly released ping the chance to
    // arrive.
    for (int i = 0; i < 10; ++i) link.Step();
    EXPECT_FALSE(link.ServerHas("ping 2"));
    link.server->SendVerified(30);
    ASSERT_TRUE(link.Until([&] { return link.ServerHas("ping 2"); }));
  }
}

TEST(SessionOutputTest, AMessageOutsideTheSendEnumerationFailsAtTheCallerAndNothingIsQueued) {
  Link<> link(RawLink::Options(false, false));  // always verified
  ASSERT_TRUE(link.Connect());
  link.client->SendPacket(C2S_Ping{1});
  ASSERT_TRUE(link.Until([&] { return link.ServerHas("ping 1"); }));
  const int64_t sent = link.client->SendHandleCount();  // the verify record and the ping
  struct Row {
    const char* what;
    std::function<void()> send;
    std::string text;
  };
  // Built after `sent` is known, because the first text ends with that number.
  const std::vector<Row> rows = {
      {"an id the enumeration lacks", [&] { link.client->SendPacket(C2S_Undefined{5}); },
       "packet id:99 is wrong, sendIndex : " + std::to_string(sent)},
      {"a message of the receive enumeration",
       [&] {
         // Hello has the number 1 in its enumeration, as Ping has in the client's, so a check of
         // the number alone would let it through.
         link.client->SendPacket(S2C_Hello{1, "x"});
       },
       "Packet Type is not matched : eC2S.Hello"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    try {
      row.send();
      // Reached if the call did not throw, which is itself the failure.
      ADD_FAILURE() << "sent";
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), row.text);
    }
    EXPECT_EQ(link.client->SendHandleCount(), sent);
    EXPECT_EQ(link.client->SendPacketCount(), 0u);
    EXPECT_EQ(link.client->SendWaitPacketCount(), 0u);
  }
  // The connection goes on.
  link.client->SendPacket(C2S_Ping{2});
  ASSERT_TRUE(link.Until([&] { return link.ServerHas("ping 2"); }));
  EXPECT_TRUE(link.client->Connected());
}

// ---- Handling.

TEST(SessionHandlingTest, PausedHandlingPassesOverMessagesAndKeepsTheirOrder) {
  ConfigOptions options = RawLink::Options(false, false);
  Link<> link(options);
  ASSERT_TRUE(link.Connect());
  // Pausing holds back messages and not control frames. The heartbeat sent between the two hellos
  // must overtake the first one and be answered.
  link.client->SetPauseHandlePackets(true);
  link.server->SendPacket(S2C_Hello{1, ""});
  link.server->SendHeartbeat(3);
  link.server->SendPacket(S2C_Hello{2, ""});
  ASSERT_TRUE(link.Until([&] { return link.ServerHas("ack"); }));  // control frames still handled
  EXPECT_EQ(link.client.events, std::vector<std::string>{"connected"});
  EXPECT_EQ(link.client->RecvPacketCount(), 2u);
  EXPECT_EQ(link.client->RecvHandleCount(), 2);  // the heartbeat alone: two per handled packet

  link.client->SetPauseHandlePackets(false);
  // Every message is now deferred: the two hellos add one each to the count, 2 + 2 = 4, and stay
  // in the queue.
  link.client->delay = [](const KVL::PacketContainer&) { return true; };
  link.client->Update();
  EXPECT_EQ(link.client->RecvHandleCount(), 4);  // one per deferred packet
  link.client->delay = nullptr;
  // Without `delay` both are handled, adding two each: 4 + 4 = 8. Their order has survived the
  // pause and the deferral.
  link.client->Update();
  EXPECT_EQ(link.client.events, (std::vector<std::string>{"connected", "hello 1", "hello 2"}));
  EXPECT_EQ(link.client->RecvHandleCount(), 8);
}

// What a handler does to the handling queue (ending the connection, or frames read into it by the
// verification) must leave the message under the handler whole until it returns, and the rest in
// order.
TEST(SessionHandlingTest, WhatAHandlerDoesToTheQueueLeavesItsMessageWhole) {
  struct Case {
    const char* name;
    std::function<void(TestLogin&)> inHandler;
    std::vector<std::string> events;  // after "connected" and the handled message
  };
  // After Disconnect or Close the two waiting hellos must not be handled. Close reports code 100,
  // while Disconnect reports the code it was given.
  const Case cases[] = {
      {"nothing", [](TestLogin&) {}, {"hello 2", "hello 3"}},
      {"disconnect",
       [](TestLogin& c) { c.Disconnect(1234, "from the handler"); },
       {"disconnected 1234"}},
      {"close", [](TestLogin& c) { c.Close(); }, {"disconnected 100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Link<> link(RawLink::Options(false, false));
    ASSERT_TRUE(link.Connect());
    link.client.onVersioned = [&](TestLogin& connector, S2C_Versioned&) { c.inHandler(connector); };
    // What the post-handle callback sees of the message the handler had.
    std::vector<std::string> seen;
    // Runs after the handler, when the connection may already have ended. Reading 41 here shows
    // that clearing the queue did not destroy the message in use.
    link.client.manager->OnPostHandle([&](int16_t id, const KVL::PacketContainer& packet) {
      const auto* versioned = packet.As<S2C_Versioned>();
      seen.push_back(std::to_string(id) + ":" +
                     (versioned != nullptr ? std::to_string(versioned->a) : "none"));
    });
    link.server->SendPacket(S2C_Versioned{41, 0});
    link.server->SendPacket(S2C_Hello{2, ""});
    link.server->SendPacket(S2C_Hello{3, ""});
    ASSERT_TRUE(link.Until([&] { return link.client.Has("versioned 41 0"); }));
    // A few more steps, so that a message handled after the disconnect would show up in the
    // events.
    for (int i = 0; i < 5; ++i) link.Step();
    // 3 is the id of eS2C::Versioned. The first entry is compared because the "nothing" case goes
    // on to handle the hellos too.
    EXPECT_EQ(seen.front(), "3:41");
    std::vector<std::string> expected{"connected", "versioned 41 0"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(link.client.events, expected);
    EXPECT_EQ(link.client->RecvPacketCount(), 0u);
  }
}

TEST(SessionHandlingTest, AHandlerLeftByAnUnknownExceptionLeavesHandlingGoingOn) {
  Link<> link(RawLink::Options(false, false));
  ASSERT_TRUE(link.Connect());
  // An int is not a std::exception, so it does not become a disconnect with -4 as a handler's
  // ordinary failure does; it leaves through Update.
  link.client.onVersioned = [](TestLogin&, S2C_Versioned&) { throw 7; };
  link.server->SendPacket(S2C_Versioned{1, 0});
  link.server->SendPacket(S2C_Hello{2, ""});
  bool thrown = false;
  ASSERT_TRUE(link.Until([&] {
    try {
      link.client->Update();
    } catch (int) {
      thrown = true;
    }
    return thrown;
  }));
  // The message it was handling is gone; the next one, and those that come later, are handled.
  link.client.onVersioned = nullptr;
  link.server->SendPacket(S2C_Hello{3, ""});
  ASSERT_TRUE(link.Until([&] { return link.client.Has("hello 3"); }));
  // "versioned 1 0" is there because the event is recorded before the hook throws. It appears
  // once, so the message was not handled again.
  EXPECT_EQ(link.client.events,
            (std::vector<std::string>{"connected", "versioned 1 0", "hello 2", "hello 3"}));
  EXPECT_EQ(link.client->RecvPacketCount(), 0u);
}

TEST(SessionHandlingTest, FramesReadByTheVerificationDuringItsHandlingKeepTheirOrder) {
  // More frames wait for the verification than the handling queue has room for, so that reading
  // them while the verification frame is handled must not move that frame.
  for (int waiting : {1, 15, 16, 17, 300}) {
    SCOPED_TRACE(waiting);
    Link<> link;
    ASSERT_TRUE(link.Connect());
    link.server->SendHeartbeat(1);
    for (int i = 0; i < waiting; ++i) link.server->SendPacket(S2C_Hello{i, ""});
    // Let them all arrive and wait, then verify.
    for (int i = 0; i < 20; ++i) link.Step();
    // The heartbeat has been dealt with but no hello has: they wait for the verification.
    EXPECT_EQ(link.client.events, std::vector<std::string>{"connected"});
    link.server->SendVerified(30);
    // Waits for the last hello; the comparison below then shows that the earlier ones came before
    // it and in order.
    ASSERT_TRUE(
        link.Until([&] { return link.client.Has("hello " + std::to_string(waiting - 1)); }));
    std::vector<std::string> expected{"connected", "verified"};
    for (int i = 0; i < waiting; ++i) expected.push_back("hello " + std::to_string(i));
    EXPECT_EQ(link.client.events, expected);
    EXPECT_EQ(link.client->RecvPacketCount(), 0u);
  }
}

TEST(SessionHandlingTest, MessagesWaitingOnALostUnverifiedConnectionAreNotHandledOnTheNext) {
  // The listener and the client outlive both peers, so the same connector object goes through two
  // connections in turn.
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  Client<> client(RawLink::Options(false, true));
  auto pump = [&] { client->Update(); };
  {
    RawPeer first(listener, false);
    client->ConnectTo("127.0.0.1", listener.Port());
    ASSERT_TRUE(first.Accept([] {}));
    first.Send(Message(S2C_Hello{1, "of the lost connection"}));
    // Makes sure the message was received and is waiting before the connection is lost; otherwise
    // there would be nothing left over to test.
    ASSERT_TRUE(PumpUntil(pump, [&] { return client->RecvCount() == 1; }));
  }  // the peer goes away before it verified the connection
  ASSERT_TRUE(PumpUntil(pump, [&] { return client.Has("disconnected 100"); }));

  RawPeer second(listener, false);
  client->ConnectTo("127.0.0.1", listener.Port());
  ASSERT_TRUE(second.Accept([] {}));
  second.Send(Message(S2C_Hello{2, "waits for verification"}));
  second.SendVerified(30);
  ASSERT_TRUE(PumpUntil(pump, [&] { return client.Has("hello 2"); }));
  // "hello 1" does not appear: what waited on the first connection is discarded, and the second
  // verification releases its own message alone.
  EXPECT_EQ(client.events, (std::vector<std::string>{"connected", "disconnected 100", "connected",
                                                     "verified", "hello 2"}));
}

TEST(SessionFailureTest, AnOwnersDisconnectCallbackThatThrowsIsLoggedAndTheSessionStaysClosed) {
  KVL::testing::LogCapture log;
  RawLink link(RawLink::Options(false, false), false);
  // Added after the callback that Client registers for itself, so the recording one runs first and
  // the failing one second.
  link.client->AddDisconnectedCallback(
      [](KVL::Session&, int32_t, const std::string&) { throw std::runtime_error("owner failed"); });
  link.client->Disconnect(12, "back to login");
  EXPECT_FALSE(link.client->Connected());
  // The socket has to be released even though a callback threw while the disconnect was being
  // reported.
  EXPECT_EQ(link.client->GetSocket(), nullptr);
  EXPECT_EQ(link.client.lastCode, 12);  // the callbacks before the failing one were called
  const auto warning =
      std::find_if(log.warnings.begin(), log.warnings.end(), [](const std::string& line) {
        return line.rfind("[Test][_OnDisconnected] OnDisconnected ", 0) == 0 &&
               line.find("owner failed") != std::string::npos;
      });
  EXPECT_NE(warning, log.warnings.end());
  // Nothing is pumped or reported again.
  link.client->Update();
  EXPECT_EQ(std::count(link.client.events.begin(), link.client.events.end(), "disconnected 12"), 1);
}

}  // namespace

// Written at global scope, where the names of the unnamed namespace can still be used without a
// qualifier.
KVL_DESCRIBE(BadText, void, KVL_FIELD(text));
KVL_DESCRIBE(C2S_Undefined, void, KVL_FIELD(x));
