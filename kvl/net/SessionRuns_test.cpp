// Messages that arrive together and are handled one after the other: what a handler does in the
// middle of them, messages kept beyond their handling, and a bad frame among them.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "kvl/net/BinaryReader.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/Session.h"
#include "kvl/net/SessionTestKit_test.h"

namespace {

using namespace kvltest;

// A client and a server side written by hand, so that many frames go out in one write.
struct PeerLink {
  KVL::TcpListener listener{KVL::SocketAddress::Loopback()};
  Client<> client;
  RawPeer peer;

  explicit PeerLink(bool encrypt, int32_t receiveSize = 0)
      : client(Options(encrypt)), peer(listener, encrypt) {
    client->receiveSize = receiveSize;
    client->ConnectTo("127.0.0.1", listener.Port());
    EXPECT_TRUE(peer.Accept([] {}));
    peer.SendHeartbeat(5);
    EXPECT_TRUE(PumpUntil([&] { client->Update(); }, [&] { return client->RecvCount() == 1; }));
  }
  static ConfigOptions Options(bool encrypt) {
    ConfigOptions options;
    options.encrypt = encrypt ? "True" : "False";
    options.protocol = "False";
    return options;
  }
  void SendTogether(const std::vector<std::vector<uint8_t>>& frames) {
    std::vector<uint8_t> all;
    for (const auto& frame : frames) {
      const std::vector<uint8_t> wire = peer.Wire(frame);
      all.insert(all.end(), wire.begin(), wire.end());
    }
    peer.WriteRaw(all);
  }
  bool Until(const std::function<bool()>& done) {
    return PumpUntil([&] { client->Update(); }, done);
  }
};

// Longer than a short string's inline room, so that its bytes live in the heap.
std::string TextOf(int value) {
  return "the text of message number " + std::to_string(value);
}

std::vector<std::vector<uint8_t>> Hellos(int from, int to) {
  std::vector<std::vector<uint8_t>> frames;
  for (int i = from; i <= to; ++i) frames.push_back(Message(S2C_Hello{i, TextOf(i)}));
  return frames;
}

std::vector<std::string> Events(std::vector<std::string> head, int from, int to,
                                std::vector<std::string> tail = {}) {
  for (int i = from; i <= to; ++i) head.push_back("hello " + std::to_string(i));
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(SessionRunTest, WhatAHandlerDoesAmongMessagesThatCameTogether) {
  struct Case {
    const char* name;
    // Done after message 3 is handled, still in the pass.
    std::function<void(TestLogin&, std::vector<size_t>& counts)> atThree;
    std::vector<std::string> events;   // once nothing more comes
    size_t waiting = 0;                // RecvPacketCount then
    std::vector<size_t> counts;        // what atThree recorded
    bool resume = false;               // switch pausing off and pump again
    std::vector<std::string> resumed;  // the events then
  };
  const Case cases[] = {
      {"nothing",
       [](TestLogin&, std::vector<size_t>&) {},
       Events({"connected"}, 1, 6),
       0,
       {},
       false,
       {}},
      {"the count of those waiting",
       [](TestLogin& c, std::vector<size_t>& counts) { counts.push_back(c.RecvPacketCount()); },
       Events({"connected"}, 1, 6),
       0,
       {3},
       false,
       {}},
      {"pause",
       [](TestLogin& c, std::vector<size_t>&) { c.SetPauseHandlePackets(true); },
       Events({"connected"}, 1, 3),
       3,
       {},
       true,
       Events({"connected"}, 1, 6)},
      {"disconnect",
       [](TestLogin& c, std::vector<size_t>&) { c.Disconnect(1234, "from the handler"); },
       Events({"connected"}, 1, 3, {"disconnected 1234"}),
       0,
       {},
       false,
       {}},
      // Without the connector's own pump and close after it.
      {"the session's disconnect alone",
       [](TestLogin& c, std::vector<size_t>&) {
         c.KVL::Session::Disconnect(1234, "alone", "alone");
       },
       Events({"connected"}, 1, 3, {"disconnected 1234"}),
       0,
       {},
       false,
       {}},
      {"close",
       [](TestLogin& c, std::vector<size_t>&) { c.Close(); },
       Events({"connected"}, 1, 3, {"disconnected 100"}),
       0,
       {},
       false,
       {}},
      {"refuse",
       [](TestLogin&, std::vector<size_t>&) { throw KVL::PacketException(2100, "refused"); },
       Events({"connected"}, 1, 3, {"disconnected 2100"}),
       0,
       {},
       false,
       {}},
  };
  for (bool encrypt : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (encrypt ? ", enciphered" : ", plain"));
      PeerLink link(encrypt);
      std::vector<size_t> counts;
      link.client.manager->OnPostHandle([&](int16_t, const KVL::PacketContainer& packet) {
        const auto* hello = packet.As<S2C_Hello>();
        if (hello != nullptr && hello->value == 3) c.atThree(*link.client, counts);
      });
      link.SendTogether(Hellos(1, 6));
      ASSERT_TRUE(link.Until([&] { return link.client.events.size() >= c.events.size(); }));
      for (int i = 0; i < 5; ++i) link.client->Update();
      EXPECT_EQ(link.client.events, c.events);
      EXPECT_EQ(link.client->RecvPacketCount(), c.waiting);
      EXPECT_EQ(counts, c.counts);
      if (c.resume) {
        link.client->SetPauseHandlePackets(false);
        link.client->Update();
        EXPECT_EQ(link.client.events, c.resumed);
        EXPECT_EQ(link.client->RecvPacketCount(), 0u);
      }
    }
  }
}

// Many messages of several classes written in one go, with keep-alives, control frames and long
// frames among them, and read in receives of several sizes, so that frames are cut at every place
// and the receives go on while short frames still wait in the buffer: each message is handled
// whole, in order.
TEST(SessionRunTest, MessagesThatCameTogetherAreHandledWholeWhateverTheReceiveSize) {
  std::vector<std::vector<uint8_t>> frames;
  std::vector<std::string> events{"connected"};
  std::vector<std::string> texts;
  for (int i = 1; i <= 90; ++i) {
    if (i % 7 == 0) {
      frames.push_back({0, 0});  // a keep-alive
    } else if (i % 13 == 0) {
      KVL::PacketHeartbeat heartbeat;  // a control frame, handled in its turn
      heartbeat.heartbeat_key = i;
      frames.push_back(Message(heartbeat));
    } else if (i % 11 == 0) {
      frames.push_back(Message(S2C_Blob{KVL::ByteStream{std::vector<uint8_t>(1500, 0x5A)}}));
      events.push_back("blob 1500");
    } else if (i % 5 == 0) {
      frames.push_back(Message(S2C_Versioned{i, 0}));
      events.push_back("versioned " + std::to_string(i) + " 0");
    } else {
      // Texts from empty to past the short form's limit.
      std::string text = TextOf(i) + std::string(static_cast<size_t>(i * 53 % 300), 'x');
      text.resize(static_cast<size_t>(i * 29 % 200));
      frames.push_back(Message(S2C_Hello{i, text}));
      events.push_back("hello " + std::to_string(i));
      texts.push_back(text);
    }
  }
  for (bool encrypt : {false, true}) {
    for (int32_t size : {1, 37, 1500, 65536}) {
      SCOPED_TRACE(std::to_string(size) + (encrypt ? ", enciphered" : ", plain"));
      PeerLink link(encrypt, size);
      std::vector<std::string> seen;
      link.client.manager->OnPreHandle([&](int16_t, const KVL::PacketContainer& packet) {
        if (const auto* hello = packet.As<S2C_Hello>()) seen.push_back(hello->text);
      });
      link.SendTogether(frames);
      link.SendTogether(frames);
      std::vector<std::string> twice = events;
      twice.insert(twice.end(), events.begin() + 1, events.end());
      ASSERT_TRUE(link.Until([&] { return link.client.events.size() >= twice.size(); }));
      EXPECT_EQ(link.client.events, twice);
      std::vector<std::string> textsTwice = texts;
      textsTwice.insert(textsTwice.end(), texts.begin(), texts.end());
      EXPECT_EQ(seen, textsTwice);
      EXPECT_EQ(link.client->RecvCount(), static_cast<int64_t>(1 + 2 * frames.size()));
      EXPECT_EQ(link.client->RecvPacketCount(), 0u);
    }
  }
}

// Long runs of frames of one size and class, with a frame of another size or class between them
// now and then, cut by the receives anywhere.
TEST(SessionRunTest, RunsOfFramesOfOneSizeAreHandledWholeAndInOrder) {
  // The run's frames are as long as a heartbeat's, a control frame that no run may take.
  KVL::PacketHeartbeat heartbeat;
  heartbeat.heartbeat_key = 77;
  const std::vector<uint8_t> control = Message(heartbeat);
  std::string text;
  while (Message(S2C_Hello{1, text}).size() < control.size()) text += 'a';
  ASSERT_EQ(Message(S2C_Hello{1, text}).size(), control.size());
  std::vector<std::vector<uint8_t>> frames;
  std::vector<std::string> events{"connected"};
  for (int i = 1; i <= 70000; ++i) {
    if (i % 9000 == 0) {
      frames.push_back(control);
    } else if (i % 7000 == 0) {
      frames.push_back({0, 0});  // a keep-alive
    }
    frames.push_back(Message(S2C_Hello{i, i % 5000 == 0 ? text + "longer" : text}));
    events.push_back("hello " + std::to_string(i));
  }
  for (int32_t size : {37, 65536}) {
    SCOPED_TRACE(size);
    PeerLink link(false, size);
    link.SendTogether(frames);
    ASSERT_TRUE(link.Until([&] { return link.client.events.size() >= events.size(); }));
    EXPECT_EQ(link.client.events, events);
    EXPECT_EQ(link.client->RecvCount(), static_cast<int64_t>(1 + frames.size()));
    EXPECT_EQ(link.client->RecvPacketCount(), 0u);
  }
}

// A message kept by a callback, or deferred by the connection, stays as it came while the ones
// after it are read and handled.
TEST(SessionRunTest, MessagesKeptOrDeferredStayWholeWhileLaterOnesAreHandled) {
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt ? "enciphered" : "plain");
    PeerLink link(encrypt);
    std::vector<KVL::PacketContainer> kept;
    std::vector<std::string> texts;  // the text each handler saw
    link.client.manager->OnPreHandle([&](int16_t, const KVL::PacketContainer& packet) {
      const auto* hello = packet.As<S2C_Hello>();
      ASSERT_NE(hello, nullptr);
      texts.push_back(hello->text);
      if (hello->value % 2 == 1) kept.push_back(packet);
    });
    int deferrals = 0;
    link.client->delay = [&](const KVL::PacketContainer& packet) {
      const auto* hello = packet.As<S2C_Hello>();
      return hello != nullptr && hello->value == 4 && deferrals++ == 0;
    };
    link.SendTogether(Hellos(1, 8));
    ASSERT_TRUE(link.Until([&] { return link.client.events.size() == 9; }));
    EXPECT_EQ(link.client.events,
              (std::vector<std::string>{"connected", "hello 1", "hello 2", "hello 3", "hello 5",
                                        "hello 6", "hello 7", "hello 8", "hello 4"}));
    std::vector<std::string> expectedTexts;
    for (int i : {1, 2, 3, 5, 6, 7, 8, 4}) expectedTexts.push_back(TextOf(i));
    EXPECT_EQ(texts, expectedTexts);
    ASSERT_EQ(kept.size(), 4u);
    for (size_t i = 0; i < kept.size(); ++i) {
      const auto* hello = kept[i].As<S2C_Hello>();
      ASSERT_NE(hello, nullptr);
      const int value = static_cast<int>(2 * i + 1);
      EXPECT_EQ(hello->value, value);
      EXPECT_EQ(hello->text, TextOf(value));
    }
    // Messages that come after the kept ones are read as they are, too.
    link.SendTogether(Hellos(9, 10));
    ASSERT_TRUE(link.Until([&] { return link.client.Has("hello 10"); }));
    EXPECT_EQ(texts.back(), TextOf(10));
    EXPECT_EQ(kept.back().As<S2C_Hello>()->text, TextOf(9));
    EXPECT_EQ(kept.front().As<S2C_Hello>()->text, TextOf(1));
  }
}

// Each message is read into a fresh value: a member the sender's version does not write keeps its
// default, whatever a handler did to the message before it.
TEST(SessionRunTest, AMemberNotOnTheWireHasItsDefaultInEveryMessage) {
  Link<> link;
  link.settings.FormatterConfig.protocol_version = 25;
  ASSERT_TRUE(link.Connect());
  link.server->SendHeartbeat(1);
  link.server->SendVerified(25);  // S2C_Versioned::b is on the wire from version 26
  ASSERT_TRUE(link.Until([&] { return link.client.Has("verified"); }));
  link.client.onVersioned = [](TestLogin&, S2C_Versioned& message) { message.b = 99; };
  for (int i = 1; i <= 3; ++i) link.server->SendPacket(S2C_Versioned{i, 5});
  ASSERT_TRUE(link.Until([&] { return link.client.Has("versioned 3 0"); }));
  EXPECT_EQ(link.client.events, (std::vector<std::string>{"connected", "verified", "versioned 1 0",
                                                          "versioned 2 0", "versioned 3 0"}));
}

// A message of a class described whole is read into the object of the one before without making
// it anew: it holds what a new object would read, whatever the handler before did to it, also when
// the reader's walk reads it (a long text, a text that is no valid UTF-8).
TEST(SessionRunTest, AMessageReadIntoTheObjectBeforeHoldsWhatANewOneWouldRead) {
  std::vector<std::vector<uint8_t>> frames;
  const std::string texts[] = {
      TextOf(1), "ab",  "", std::string(200, 'y'), "abcdefgh", std::string(127, 'z'), "q",
      TextOf(8), "abc", ""};
  int value = 0;
  for (const std::string& text : texts) frames.push_back(Message(S2C_Hello{++value, text}));
  frames[4][frames[4].size() - 3] = 0xFF;  // no valid UTF-8: the walk repairs it
  std::vector<S2C_Hello> expected;
  for (const std::vector<uint8_t>& frame : frames) {
    KVL::BinaryReader body(std::span<const uint8_t>(frame).subspan(4));
    expected.push_back(KVL::PacketReadFormatter::Serialize<S2C_Hello>(body, {}));
  }
  ASSERT_NE(expected[4].text, "abcdefgh");
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt ? "enciphered" : "plain");
    PeerLink link(encrypt);
    std::vector<S2C_Hello> seen;
    const void* object = nullptr;
    size_t reused = 0;
    link.client.onHello = [&](TestLogin&, S2C_Hello& message) {
      seen.push_back(message);
      reused += &message == object;
      object = &message;
      switch (message.value % 3) {  // what a handler may leave behind
        case 0:
          message.text.assign(300, 'v');
          break;
        case 1: {
          const std::string taken = std::move(message.text);
          break;
        }
        default:
          message.text.clear();
          message.text.shrink_to_fit();
          message.value = -1;
      }
    };
    link.SendTogether(frames);
    ASSERT_TRUE(link.Until([&] { return seen.size() == frames.size(); }));
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].value, expected[i].value) << i;
      EXPECT_EQ(seen[i].text, expected[i].text) << i;
    }
    EXPECT_GT(reused, 0u);
  }
}

// A body that does not fit its class ends the connection as bad input, with the class and the
// frame's receive index; the messages before it were whole and are handled, none after it.
TEST(SessionRunTest, ABadBodyAmongMessagesThatCameTogetherEndsTheConnectionAtIt) {
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt ? "enciphered" : "plain");
    PeerLink link(encrypt);
    std::vector<uint8_t> longer = Message(S2C_Hello{3, "ab"});
    longer.push_back(0);
    longer[0] += 1;
    std::vector<std::vector<uint8_t>> frames = Hellos(1, 2);
    frames.push_back(longer);
    for (auto& frame : Hellos(4, 5)) frames.push_back(frame);
    link.SendTogether(frames);
    ASSERT_TRUE(link.Until([&] { return !link.client->Connected(); }));
    EXPECT_EQ(link.client.events, Events({"connected"}, 1, 2, {"disconnected -3"}));
    EXPECT_EQ(link.client.lastText, "[kvltest.S2C_Hello] Stream Left : 1, recvIndex : 3");
  }
}

// A frame of id 0xFFFF (-1), which no reader takes, ends the connection as that id wherever it
// lies in a run and whatever the size of a receive: never taken into the run, and never passed
// over for a bad length behind it (0xFFFF, past an enciphered frame's limit). The frames of the
// first case begin the run scan at that frame, where "no id yet" once matched -1.
TEST(SessionRunTest, AFrameOfTheLastIdAmongMessagesEndsTheConnectionAtItsOwnId) {
  std::vector<uint8_t> badLength(160, 0xFF);
  struct Case {
    const char* name;
    int before;  // hellos ahead of it
  };
  for (const Case& c : {Case{"first after a message", 1}, Case{"after a run", 4}}) {
    for (bool encrypt : {false, true}) {
      for (int32_t size : {37, 65536}) {
        SCOPED_TRACE(std::string(c.name) + (encrypt ? ", enciphered, " : ", plain, ") +
                     std::to_string(size));
        PeerLink link(encrypt, size);
        std::vector<std::vector<uint8_t>> frames = Hellos(1, c.before);
        frames.push_back(Frame(static_cast<int16_t>(-1), {0, 0, 0, 0}));
        frames.push_back(badLength);
        link.SendTogether(frames);
        ASSERT_TRUE(link.Until([&] { return !link.client->Connected(); }));
        // The input fails before the pass that would hand the messages on.
        EXPECT_EQ(link.client.events, (std::vector<std::string>{"connected", "disconnected -3"}));
        EXPECT_EQ(link.client.lastText,
                  "Invalid PacketId : -1, recvIndex:" + std::to_string(c.before + 1));
      }
    }
  }
}

// A frame whose key index is out of step ends the connection with the cipher's failure, wherever
// it lies among messages that came together and whatever their lengths; what came with it is
// dropped with the connection.
TEST(SessionRunTest, AKeyIndexOutOfStepAmongMessagesThatCameTogetherEndsTheConnection) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;  // one message each
    size_t outOfStep;                // the message sent out of step
    // A key skipped before it, or its index bytes altered alone, which leaves its length readable
    // and the frames after it in step.
    bool skip;
  };
  const std::string longText = TextOf(1000);
  const Case cases[] = {
      {"among short messages", {"", "ab", "abcdefghij", "a", "abc", "ab"}, 3, true},
      {"right after the first", {"ab", "ab", "ab"}, 1, true},
      {"the last of short messages", {"ab", "", "abcdefghijklmnopqrst", "ab"}, 3, true},
      {"after a long one", {"ab", longText, "ab", "ab"}, 2, true},
      {"a long one out of step", {"ab", "ab", longText, "ab"}, 2, true},
      {"an index among short messages", {"", "ab", "abcdefghij", "a", "abc", "ab"}, 3, false},
      {"the index of the last", {"ab", "", "abcdefghijklmnopqrst"}, 2, false},
      {"the index of a long one", {"ab", "ab", longText, "ab"}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PeerLink link(true);
    std::vector<uint8_t> all;
    for (size_t i = 0; i < c.texts.size(); ++i) {
      if (i == c.outOfStep && c.skip) link.peer.sendCipher()->NextKey();
      std::vector<uint8_t> wire =
          link.peer.Wire(Message(S2C_Hello{static_cast<int>(i + 1), c.texts[i]}));
      if (i == c.outOfStep && !c.skip) wire[1] ^= 0x40;
      all.insert(all.end(), wire.begin(), wire.end());
    }
    link.peer.WriteRaw(all);
    ASSERT_TRUE(link.Until([&] { return !link.client->Connected(); }));
    EXPECT_EQ(link.client.events, (std::vector<std::string>{"connected", "disconnected -3"}));
    EXPECT_EQ(link.client.lastText, "Decrypt Error");
  }
}

}  // namespace
