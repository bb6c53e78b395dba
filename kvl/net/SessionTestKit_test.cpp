/*
 * Makes the shared pieces of the session tests: configuration text, raw frame bytes, a server side
 * scripted by hand, and a client that can also be linked to a real ServerSession. Handlers and
 * callbacks turn what happens into short strings, "hello 1" or "disconnected -3", in one list per
 * side, so a test can compare a whole run in order. Nothing here runs on its own thread; a
 * connection moves forward when a test pumps it through Update, PumpUntil or Step. A RawPeer has
 * to accept its socket before it can write, and on an enciphered link it has to send a heartbeat
 * before it can read.
 */
#include "kvl/net/SessionTestKit_test.h"

#include "kvl/net/DescribeRecord.h"

KVL_DESCRIBE_WHOLE(kvltest::S2C_Hello, void, KVL_FIELD(value), KVL_FIELD(text));
KVL_DESCRIBE(kvltest::S2C_Blob, void, KVL_FIELD(data));
KVL_DESCRIBE(kvltest::S2C_Versioned, void, KVL_FIELD(a), KVL_FIELD(b).Version(26));
KVL_DESCRIBE(kvltest::S2C_Unhandled, void, KVL_FIELD(a));
KVL_DESCRIBE(kvltest::S2C_Fail, void, KVL_FIELD(code));
KVL_DESCRIBE(kvltest::C2S_Ping, void, KVL_FIELD(seq));
KVL_DESCRIBE(kvltest::C2S_Blob, void, KVL_FIELD(data));
KVL_DESCRIBE(kvltest::C2S_NewOnly, void, KVL_FIELD(x));
KVL_DESCRIBE(kvltest::R_Chat, void, KVL_FIELD(text));

namespace kvltest {

KVL_DESCRIBE_ENUM(eS2C, "eS2C", 30, KVL_ENUM_MEMBER(Hello), KVL_ENUM_MEMBER(Blob),
                  KVL_ENUM_MEMBER(Versioned), KVL_ENUM_MEMBER(Unhandled), KVL_ENUM_MEMBER(Fail));
KVL_DESCRIBE_ENUM(eC2S, "eC2S", 28, KVL_ENUM_MEMBER(Ping), KVL_ENUM_MEMBER(Blob),
                  KVL_ENUM_MEMBER(NewOnly));
KVL_DESCRIBE_ENUM(eRelay, "eRelay", 3, KVL_ENUM_MEMBER(Chat));

std::string ConfigXml(const ConfigOptions& o) {
  std::string connector =
      "<Connector UseAsyncConnect=\"" + o.async + "\" Timeout=\"" + o.timeout + "\"";
  if (o.pingTime) connector += " PingTime=\"" + *o.pingTime + "\"";
  if (o.pingCheckTime) connector += " PingCheckTime=\"" + *o.pingCheckTime + "\"";
  connector += "/>";
  return "<Configs><Test>"
         "<Log Local=\"" +
         o.logType + "\" CheckEmptyHandler=\"" + o.checkEmptyHandler +
         "\"/>"
         "<BufferSize Send=\"" +
         o.sendBuffer + "\" Receive=\"" + o.recvBuffer + "\"/>" + connector +
         "<Packet UseEncrypt=\"" + o.encrypt +
         "\" ConvertDatetime=\"False\" UseProtocolVersion=\"" + o.protocol +
         "\"/>"
         "</Test></Configs>";
}

// The length counts the 4 header bytes too: id 99 with an empty body gives a length of 4. It is a
// 16-bit field, so a body may have at most 65,531 bytes.
std::vector<uint8_t> Frame(int16_t id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> frame(4 + body.size());
  const uint16_t length = static_cast<uint16_t>(frame.size());
  std::memcpy(frame.data(), &length, 2);
  std::memcpy(frame.data() + 2, &id, 2);
  if (!body.empty()) std::memcpy(frame.data() + 4, body.data(), body.size());
  return frame;
}

int16_t IdOf(const std::vector<uint8_t>& frame) {
  int16_t id = 0;
  // A frame too short to hold an id, such as the empty one that stands for a keep-alive, gives 0.
  if (frame.size() >= 4) std::memcpy(&id, frame.data() + 2, 2);
  return id;
}

RawPeer::RawPeer(KVL::TcpListener& listener, bool encrypt)
    : listener_(listener), encrypt_(encrypt) {
  // The peer writes what the client receives, so its send cipher starts from the client's receive
  // seed. The cipher for the other direction has to wait for the heartbeat key.
  if (encrypt_) send_.emplace(KVL::StreamCipherSettings::Current().ReceiveSeed);
}

bool RawPeer::Accept(const std::function<void()>& pump) {
  return PumpUntil(pump, [&] {
    if (!socket_) socket_ = listener_.Accept();
    return socket_ != nullptr;
  });
}

// Enciphering moves the cipher on, so the results have to be written in the order they were made.
std::vector<uint8_t> RawPeer::Wire(const std::vector<uint8_t>& plain) {
  return send_ ? send_->Encrypt(plain) : plain;
}

void RawPeer::WriteRaw(const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  bool gone = false;
  KVL::testing::PollUntil(
      [&] {
        int status = 0;
        done += socket_->Send(bytes.data() + done, bytes.size() - done, status);
        // A client that drops the connection in the middle of a write ends the wait without
        // failing the test; the failure tests provoke just that.
        gone = status != 0 && status != KVL::Socket::WouldBlock;  // the client has gone
      },
      [&] { return gone || done == bytes.size(); }, "the client reading what the peer wrote");
}

void RawPeer::SendHeartbeat(int64_t key) {
  KVL::PacketHeartbeat heartbeat;
  heartbeat.heartbeat_key = key;
  Send(Message(heartbeat));
  // The key of the first heartbeat starts the cipher for the client's frames; a later heartbeat
  // does not restart it, which would lose the position in the stream.
  if (encrypt_ && !recv_) recv_.emplace(key);
}

void RawPeer::SendVerified(int16_t version) {
  KVL::PacketVerified verified;
  verified.protocol_version = version;
  Send(Message(verified));
}

std::vector<std::vector<uint8_t>> RawPeer::ReadFrames() {
  uint8_t buffer[65536];
  while (socket_) {
    int status = 0;
    const size_t n = socket_->Receive(buffer, sizeof buffer, status);
    if (n == 0) {
      // No bytes and a status other than WouldBlock means the connection has ended. Frames that
      // arrived before the end are still cut out and returned below.
      if (status != KVL::Socket::WouldBlock) closed_ = true;
      break;
    }
    pending_.insert(pending_.end(), buffer, buffer + n);
  }
  std::vector<std::vector<uint8_t>> frames;
  // An enciphered header is 4 bytes with the length in the last two; a plain frame begins with its
  // length. Bytes of an unfinished frame stay in pending_ for the next call.
  const size_t header = recv_ ? 4 : 2;
  while (pending_.size() >= header) {
    uint8_t head[4] = {};
    std::memcpy(head, pending_.data(), header);
    if (recv_) {
      // The length is read with a copy of the cipher, because the frame may be incomplete and its
      // header deciphered again on a later call.
      KVL::Encryptor probe = *recv_;
      probe.DecryptHeader(head);
    }
    uint16_t length;
    std::memcpy(&length, head + (recv_ ? 2 : 0), 2);
    // A zero length is a keep-alive, made of the header alone. An enciphered frame takes two bytes
    // more than its length says: length 8 means 10 bytes on the wire.
    const size_t wire = length == 0 ? header : (recv_ ? length + 2u : length);
    if (pending_.size() < wire) break;
    std::vector<uint8_t> frame(pending_.begin(), pending_.begin() + static_cast<long>(wire));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(wire));
    if (recv_) {
      recv_->DecryptHeader(frame.data());
      if (length == 0) {
        // A keep-alive has no body to decipher, so the key is moved on by hand to stay in step
        // with the sender.
        recv_->NextKey();
        frames.emplace_back();
        continue;
      }
      recv_->DecryptInPlace(frame.data(), frame.size());
      frame.erase(frame.end() - 2, frame.end());  // the cipher's check bytes
    } else if (length == 0) {
      frames.emplace_back();
      continue;
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

std::shared_ptr<KVL::PacketHandlerManager<KVL::ServerSession>> ServerManager() {
  return std::make_shared<KVL::PacketHandlerManager<KVL::ServerSession>>(
      KVL::PacketIdType::Of<eC2S>());
}

// The handlers and callbacks hold `this`, so the object must stay where it was built. Each event
// is recorded before the test's hook runs, and so survives a hook that throws or disconnects.
// S2C_Unhandled gets no handler because a failure test depends on that.
template <class C>
Client<C>::Client(const ConfigOptions& options) : doc(options) {
  manager->template AddHandler<S2C_Hello>([this](C& c, S2C_Hello& p) {
    events.push_back("hello " + std::to_string(p.value));
    if (onHello) onHello(c, p);
  });
  manager->template AddHandler<S2C_Blob>(
      [this](C&, S2C_Blob& p) { events.push_back("blob " + std::to_string(p.data.bytes.size())); });
  manager->template AddHandler<S2C_Versioned>([this](C& c, S2C_Versioned& p) {
    events.push_back("versioned " + std::to_string(p.a) + " " + std::to_string(p.b));
    if (onVersioned) onVersioned(c, p);
  });
  manager->template AddHandler<S2C_Fail>([](C&, S2C_Fail& p) {
    if (p.code != 0) throw KVL::PacketException(p.code, "handler refused");
    throw std::runtime_error("handler failed");
  });
  connector =
      std::make_unique<C>("Local", doc.doc, "Test", "QVR", manager, KVL::PacketIdType::Of<eC2S>(),
                          "1.2.3", int16_t{7}, int16_t{2}, "en", 1234);
  connector->AddConnectedCallback(
      [this](bool ok) { events.push_back(ok ? "connected" : "connect failed"); });
  connector->OnVerified([this] { events.push_back("verified"); });
  connector->AddDisconnectedCallback([this](KVL::Session&, int32_t code, const std::string& text) {
    lastCode = code;
    lastText = text;
    events.push_back("disconnected " + std::to_string(code));
  });
}

// The server's cipher setting comes from `encrypt` and the client's from the options; the caller
// has to make the two agree.
template <class C>
Link<C>::Link(const ConfigOptions& options, bool encrypt) : client(options) {
  settings.UseEncrypt = encrypt;
  settings.SendPacketIdType = KVL::PacketIdType::Of<eS2C>();
  serverManager->AddHandler<C2S_Ping>([this](KVL::ServerSession&, C2S_Ping& p) {
    serverEvents.push_back("ping " + std::to_string(p.seq));
  });
  serverManager->AddHandler<C2S_Blob>([this](KVL::ServerSession&, C2S_Blob& p) {
    serverEvents.push_back("blob " + std::to_string(p.data.bytes.size()));
  });
  serverManager->AddHandler<C2S_NewOnly>([this](KVL::ServerSession&, C2S_NewOnly& p) {
    serverEvents.push_back("new " + std::to_string(p.x));
  });
}

template <class C>
bool Link<C>::Connect(const std::function<void(C&, int32_t port)>& connect) {
  if (connect) {
    connect(*client, listener.Port());
  } else {
    client->ConnectTo("127.0.0.1", listener.Port());
  }
  std::unique_ptr<KVL::Socket> accepted;
  // The client is pumped while waiting, so that an asynchronous connect can make progress too.
  if (!PumpUntil([&] { client->Update(); },
                 [&] { return (accepted = listener.Accept()) != nullptr; }))
    return false;
  server = std::make_unique<KVL::ServerSession>(std::move(accepted), serverManager, settings);
  server->OnVerify = [this](KVL::ServerSession&, int16_t, std::span<const uint8_t> frame) {
    // The span is a view of the session's bytes, so they are copied to outlast the callback.
    verifyFrames.emplace_back(frame.begin(), frame.end());
    serverEvents.push_back("verify");
  };
  server->OnHeartbeatAck = [this](KVL::ServerSession&, int64_t, bool expected) {
    serverEvents.push_back(expected ? "ack" : "wrong ack");
  };
  server->AddDisconnectedCallback([this](KVL::Session& s, int32_t code, const std::string& text) {
    serverEvents.push_back("disconnected " + std::to_string(code) + " " + text);
    (void)s;
  });
  return true;
}

// The constructors and Connect are defined in this source file, so another connector class needs
// its own lines here and in the header to link.
template struct Client<TestLogin>;
template struct Client<TestGame>;
template struct Client<TestContent>;
template struct Link<TestLogin>;
template struct Link<TestGame>;
template struct Link<TestContent>;

}  // namespace kvltest
