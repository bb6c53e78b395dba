#include "kvl/net/Session.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "kvl/net/EncryptorRun.h"
#include "kvl/net/ExceptionText.h"
#include "kvl/net/IPacketHandlerManager.h"
#include "kvl/net/PacketDeserializer.h"
#include "kvl/net/PacketException.h"
#include "kvl/net/PacketHandler.h"
#include "kvl/net/PacketID.h"
#include "kvl/net/PacketLogFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/net/Utf8.h"

namespace KVL {

namespace {

constexpr int32_t kUnknownError = static_cast<int32_t>(DisconnectErrorCode::UnknownError);

// Session-level ids other than the disconnect record: kept raw and handled at once. 0xFECF is no
// session id.
bool IsControlId(int16_t id) {
  const uint16_t u = static_cast<uint16_t>(id);
  if (u >= 0xFEC8 && u <= 0xFED3) return u != 0xFECF;
  return u == 0xFE88 || u == 0xFE78 || u == 0xFD05 || u == 0xFD06;
}

// A text for the disconnect record: valid UTF-8 of at most `limit` bytes, cut at a character.
std::string RecordText(const std::string& text, size_t limit) {
  std::string valid;
  if (Utf8::IsValid(text)) {
    valid = text;
  } else {
    Utf8::AssignRepaired(valid, text);
  }
  if (valid.size() > limit) {
    size_t end = limit;
    while (end > 0 && (static_cast<uint8_t>(valid[end]) & 0xC0) == 0x80) --end;
    valid.resize(end);
  }
  return valid;
}

}  // namespace

Session::Session() {
  const TimeSpan now = MonotonicClock::Now();
  m_LastSendTime = now;
  m_LastRecvTime = now;
  m_DisablePingCheckExpireTime = now;
  m_Disconnect.error_code = kUnknownError;
  m_Disconnect.error_string = "Unknown Error";
  m_Disconnect.error_detail_string = "Unknown Error";
}

Session::~Session() = default;

namespace {
// SendPacket skips the connection's level for a message of log type None.
constexpr bool NeverSentLogged(PacketLogType type) {
  for (int level = 0; level < 4; ++level) {
    const PacketLogRule rule = PacketLogRule::Send(type, static_cast<SessionLogType>(level));
    if (rule.form != PacketLogRule::Form::None) return false;
  }
  return true;
}
static_assert(NeverSentLogged(PacketLogType::None));
}  // namespace

// ---- Input.

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void ThrowFrameSize(uint16_t length) {
  throw std::runtime_error(Format("Invalid Packet Size : {0}", length));
}

// Copies the bytes of a frame: those of a small one in a few moves.
[[gnu::always_inline]] inline void CopyFrame(uint8_t* to, const uint8_t* from, size_t size) {
  if (size <= 16) {
    if (size >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else {  // 4 to 7: a frame has its header
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    }
  } else if (size <= 32) {
    std::memcpy(to, from, 16);
    std::memcpy(to + size - 16, from + size - 16, 16);
  } else {
    std::memcpy(to, from, size);
  }
}

}  // namespace

[[gnu::always_inline]] inline size_t Session::FrameWireLength(const uint8_t* header) const {
  const bool enciphered = m_RecvEncryptor.has_value();
  uint16_t length;
  std::memcpy(&length, header + (enciphered ? 2 : 0), 2);
  if (length == 0) return 0;
  // Lengths 1 to 3 hold no packet id; an enciphered frame of more than 65,533 plain bytes would
  // not fit the 16-bit length on the wire.
  if (length < 4 || (enciphered && length > MaxFrameSize - 2)) ThrowFrameSize(length);
  return enciphered ? size_t{length} + 2 : size_t{length};
}

void Session::ReceivedKeepAlive() {
  if (m_RecvEncryptor) m_RecvEncryptor->NextKey();
  ++m_RecvCount;
}

void Session::handle_input() {
  if (bDisconnecting || !m_Socket || !m_Socket->Connected() || m_RecvLeft == 0) return;
  const size_t header = static_cast<size_t>(m_PacketPositionCheck);
  // A receive that answers less than it asked for has emptied the system's queue: the next one
  // would only block, so the pass ends there.
  bool drained = false;
  while (true) {
    if (m_RecvBufferOffset == m_RecvBufferSize) {
      if (drained) return;
      // The size of a receive is taken once per connection, with the buffer's first room.
      if (m_RecvBuffer.empty()) {
        m_RecvAsk = static_cast<size_t>(std::max(RecvBufferSize(), 1));
        m_RecvBuffer.resize(m_RecvAsk);
      }
      const size_t want = m_RecvAsk;
      // Late frames that lie in the buffer stay there until read: the receive goes behind them.
      size_t start = 0;
      if (m_RecvLateCount != 0) {
        start = m_RecvBufferSize;
        if (m_RecvBuffer.size() < start + want) m_RecvBuffer.resize(start + want);
      }
      m_RecvBufferOffset = start;
      m_RecvBufferSize = start;
      // The rest of a long frame is read straight into it, which saves copying it twice.
      const size_t rest = m_RecvWireLength - m_RecvPacketFill;
      const bool direct = m_RecvAssembling && m_RecvWireLength != 0 && rest >= kDirectReceive;
      int status = Socket::Success;
      const size_t asked = direct ? rest : want;
      const size_t received =
          direct ? m_Socket->Receive(m_RecvPacket.data() + m_RecvPacketFill, rest, status)
                 : m_Socket->Receive(m_RecvBuffer.data() + start, want, status);
      drained = received < asked;
      if (received == 0) {
        if (status != Socket::WouldBlock) {
          NoteBrokenConnection(status, false);
          const int error = m_Socket->Shutdown();
          if (error != 0) {
            Log::WriteWarning("Socket:{0} se:{1} Shutdown(Receive) Exception:{2}",
                              strRemoteEndPoint, status, SocketException::Describe(error));
          }
          m_Socket.reset();
        }
        return;
      }
      m_LastRecvTime = MonotonicClock::Now();
      added_recvBytes += static_cast<double>(received);
      if (direct) {
        m_RecvPacketFill += received;
        if (m_RecvPacketFill < m_RecvWireLength) continue;
        if (!FinishAssembledFrame()) return;
        if (m_RecvLeft == 0) return;
        continue;
      }
      m_RecvBufferSize = start + received;
    }

    uint8_t* data = m_RecvBuffer.data();
    while (m_RecvBufferOffset < m_RecvBufferSize && m_RecvLeft != 0) {
      uint8_t* at = data + m_RecvBufferOffset;
      const size_t available = m_RecvBufferSize - m_RecvBufferOffset;
      if (!m_RecvAssembling) {
        if (available >= header) {
          // The header is whole in the buffer: read the frame in place when it is whole as well.
          if (m_RecvEncryptor) m_RecvEncryptor->DecryptHeader(at);
          const size_t wire = FrameWireLength(at);
          if (wire == 0) {
            ReceivedKeepAlive();
            m_RecvBufferOffset += header;
            continue;
          }
          if (available >= wire) {
            m_RecvBufferOffset += wire;
            const FrameFate fate =
                ProcessFrame(std::span<uint8_t>(at, wire), static_cast<size_t>(at - data));
            if (fate == FrameFate::End) return;
            if (fate == FrameFate::LateInBuffer && !ScanLate()) return;
            continue;
          }
          m_RecvWireLength = wire;
        } else {
          m_RecvWireLength = 0;
        }
        // The start of a frame: assembled from here on (its header already read when complete).
        if (m_RecvPacket.empty()) m_RecvPacket.resize(MaxFrameSize + 2);
        std::memcpy(m_RecvPacket.data(), at, available);
        m_RecvPacketFill = available;
        m_RecvAssembling = true;
        m_RecvBufferOffset = m_RecvBufferSize;
        break;
      }

      if (m_RecvWireLength == 0) {
        const size_t take = std::min(header - m_RecvPacketFill, available);
        std::memcpy(m_RecvPacket.data() + m_RecvPacketFill, at, take);
        m_RecvPacketFill += take;
        m_RecvBufferOffset += take;
        if (m_RecvPacketFill < header) break;
        if (m_RecvEncryptor) m_RecvEncryptor->DecryptHeader(m_RecvPacket.data());
        const size_t wire = FrameWireLength(m_RecvPacket.data());
        if (wire == 0) {
          ReceivedKeepAlive();
          m_RecvPacketFill = 0;
          m_RecvAssembling = false;
          continue;
        }
        m_RecvWireLength = wire;
        continue;
      }

      const size_t take = std::min(m_RecvWireLength - m_RecvPacketFill, available);
      std::memcpy(m_RecvPacket.data() + m_RecvPacketFill, at, take);
      m_RecvPacketFill += take;
      m_RecvBufferOffset += take;
      if (m_RecvPacketFill < m_RecvWireLength) break;
      if (!FinishAssembledFrame()) return;
    }
    if (m_RecvLeft == 0) return;
  }
}

void Session::NoteBrokenConnection(int status, bool sending) {
  // A disconnect record that came, or this side's own reason, stands.
  if (m_Disconnect.error_code != kUnknownError || m_Disconnect.error_string != "Unknown Error")
    return;
  std::string text;
  if (status != Socket::Success) {
    text = std::string(sending ? "Connection lost while sending: " : "Connection lost: ") +
           SocketException::Describe(status);
  } else {
    text = m_RecvAssembling ? "Connection closed by the peer in the middle of a frame"
                            : "Connection closed by the peer";
  }
  m_Disconnect.error_string = text;
  m_Disconnect.error_detail_string = text;
}

bool Session::FinishAssembledFrame() {
  const size_t wire = m_RecvWireLength;
  m_RecvAssembling = false;
  m_RecvWireLength = 0;
  m_RecvPacketFill = 0;
  return ProcessFrame(std::span<uint8_t>(m_RecvPacket.data(), wire), kNotInBuffer) !=
         FrameFate::End;
}

[[gnu::always_inline]] inline void Session::ReadIntoQueue(std::span<const uint8_t> frame,
                                                          int64_t recvIndex) {
  RingQueue<PacketContainer>& queue = RecvTarget();
  PacketContainer& slot = queue.emplace_back();
  bool kept = false;
  try {
    kept = m_PacketHandlerManager->deserialize_packet(*this, frame, recvIndex, slot);
  } catch (...) {
    queue.pop_back();
    throw;
  }
  if (!kept) queue.pop_back();
}

// A message object that can be made new in place: `live` is false while it is not, so that a
// construction that fails leaves nothing to destroy.
struct Session::RecvObject {
  const ValueInfo* type;
  PacketPool* pool;
  void* object;
  // The class's own, kept at hand for the renewal of every message.
  void (*construct)(void* at);
  void (*destroy)(void* object) noexcept;
  bool live = false;

  RecvObject(const ValueInfo& t, PacketPool& p)
      : type(&t),
        pool(&p),
        object(p.Allocate(t.object->size)),
        construct(t.object->construct),
        destroy(t.object->destroy) {
    try {
      construct(object);
    } catch (...) {
      pool->Free(object, type->object->size);
      throw;
    }
    live = true;
  }
  ~RecvObject() {
    if (live && destroy != nullptr) destroy(object);
    pool->Free(object, type->object->size);
  }
  RecvObject(const RecvObject&) = delete;
  RecvObject& operator=(const RecvObject&) = delete;
  void Renew() {
    live = false;
    if (destroy != nullptr) destroy(object);
    construct(object);
    live = true;
  }
};

void Session::GrowRecvFrames(size_t size) {
  m_RecvFrames.resize(std::max({m_RecvFrames.size() * 2, m_RecvFramesFill + size, size_t{4096}}));
}

[[gnu::always_inline]] inline void Session::KeepLate(std::span<const uint8_t> frame,
                                                     int64_t recvIndex, size_t inBuffer) {
  const size_t size = frame.size();
  const bool copied = inBuffer == kNotInBuffer;
  size_t at = inBuffer;
  if (copied) {
    if (m_RecvFramesFill + size > m_RecvFrames.size()) GrowRecvFrames(size);
    at = m_RecvFramesFill;
    CopyFrame(m_RecvFrames.data() + at, frame.data(), size);
    m_RecvFramesFill += size;
  }
  const uint8_t gap = !copied && m_RecvEncryptor ? 2 : 0;
  const size_t end = at + size + gap;
  if (!m_LateSpans.empty()) {
    LateSpan& last = m_LateSpans.back();
    if (last.end == at && last.copied == copied && last.gap == gap &&
        last.recvIndex + static_cast<int64_t>(last.frames) == recvIndex) {
      last.end = end;
      ++last.frames;
    } else {
      m_LateSpans.push_back(LateSpan{at, end, recvIndex, 1, copied, gap});
    }
  } else {
    m_LateSpans.push_back(LateSpan{at, end, recvIndex, 1, copied, gap});
  }
  ++m_RecvLateCount;
  RingQueue<PacketContainer>& queue = RecvTarget();
  if (queue.empty() || !IsLate(queue.back()) || queue.back().packet_size == UINT16_MAX) {
    queue.emplace_back();
    ++m_RecvLateRuns;
  }
  ++queue.back().packet_size;
}

void Session::DropLate() {
  m_RecvFramesFill = 0;
  m_LateSpans.clear();
  m_RecvLateCount = 0;
}

[[gnu::always_inline]] inline Session::LateRead Session::ReadLate(PacketContainer& slot,
                                                                  bool pooled, LateIds& ids) {
  LateSpan& span = m_LateSpans.front();
  const uint8_t* frame = (span.copied ? m_RecvFrames.data() : m_RecvBuffer.data()) + span.at;
  // The frame's length field is its plain size.
  uint16_t length;
  LateRead read;
  std::memcpy(&length, frame, 2);
  std::memcpy(&read.id, frame + 2, 2);
  const int64_t recvIndex = span.recvIndex;
  // The bytes stay until input writes again, which it does after this read.
  span.at += length + span.gap;
  ++span.recvIndex;
  if (--span.frames == 0) m_LateSpans.pop_front();
  if (--m_RecvLateCount == 0) m_RecvFramesFill = 0;
  if (ids.id != read.id) {
    ids.id = read.id;
    ids.reader = m_PacketHandlerManager->DirectReader(read.id);
    const auto index = static_cast<uint16_t>(read.id);
    if (index >= m_RecvSpares.size()) m_RecvSpares.resize(index + 1u);
    ids.spare = &m_RecvSpares[index];
  }
  PacketDeserializer& reader = *ids.reader;
  if (pooled) {
    BinaryReader body(std::span<const uint8_t>(frame, length));
    body.ReadBytes(4);
    reader.ReadInto(GetPacketFormatterConfig(), body, recvIndex, length, *m_PacketPool, slot);
    return read;
  }
  const ValueInfo& type = reader.Type();
  const CompactCodec* compact = type.compact;
  // The object of the message before stays in the slot, and is used again when the class is the
  // same and nothing else holds it: made anew, unless a compact read that sets every member
  // overwrites all of it.
  bool stale = false;
  if (m_LateObject != nullptr && slot.packet.get() == m_LateObject && m_LateBox->type == &type &&
      slot.packet.use_count() == 1) [[likely]] {
    stale = compact != nullptr && compact->setsAll;
    if (!stale) m_LateBox->Renew();
  } else {
    TakeLateObject(slot, type, read.id, *ids.spare);
  }
  // A compact body is read as the reader would, without its configuration, which changes nothing
  // in it; one that the compact read refuses or leaves bytes of goes the reader's way, which
  // reads it again and fails as it fails.
  const size_t bodySize = length - 4u;
  if (compact != nullptr && compact->read(frame + 4, bodySize, slot.packet.get()) == bodySize)
      [[likely]] {
    slot.type = &type;
    slot.attr = type.packet;
    slot.packet_size = length;
  } else {
    if (stale) m_LateBox->Renew();  // the reader's walk reads into a new object
    BinaryReader body(std::span<const uint8_t>(frame, length));
    body.ReadBytes(4);
    reader.ReadInPlace(GetPacketFormatterConfig(), body, recvIndex, length, slot);
  }
  read.handler = m_PacketHandlerManager->TypedHandler(read.id);
  return read;
}

void Session::TakeLateObject(PacketContainer& slot, const ValueInfo& type, int16_t id,
                             RecvSpare& spare) {
  // The slot's object goes back to its id unless something kept the message.
  if (m_LateObject != nullptr && slot.packet.get() == m_LateObject &&
      slot.packet.use_count() == 1) {
    const auto index = static_cast<uint16_t>(m_LateId);
    if (index < m_RecvSpares.size()) {
      m_RecvSpares[index].object = std::move(slot.packet);
      m_RecvSpares[index].box = m_LateBox;
    }
  }
  slot.packet.reset();
  m_LateObject = nullptr;
  if (spare.object && spare.box->type == &type) {
    spare.box->Renew();
    m_LateBox = spare.box;
    slot.packet = std::move(spare.object);
  } else {
    spare.object.reset();
    std::shared_ptr<RecvObject> box = std::allocate_shared<RecvObject>(
        PacketPool::Allocator<RecvObject>(*m_PacketPool), type, *m_PacketPool);
    m_LateBox = box.get();
    slot.packet = std::shared_ptr<void>(std::move(box), m_LateBox->object);
  }
  m_LateObject = slot.packet.get();
  m_LateId = id;
}

[[gnu::always_inline]] inline bool Session::ReadLateOrFail(PacketContainer& slot, bool pooled,
                                                           LateRead& read, LateIds& ids) {
  try {
    read = ReadLate(slot, pooled, ids);
    return true;
  } catch (const std::exception& e) {
    // A frame read now fails as it would have when it came: as input.
    slot.packet.reset();
    m_LateObject = nullptr;
    FinishInPlace();
    m_DeferredPackets.clear();
    Disconnect(static_cast<int32_t>(DisconnectErrorCode::PacketInputError), e.what(),
               ExceptionText(e));
    return false;
  }
}

[[gnu::always_inline]] inline Session::FrameFate Session::ProcessFrame(std::span<uint8_t> wire,
                                                                       size_t inBuffer) {
  const uint16_t wireSize = static_cast<uint16_t>(wire.size());
  std::span<uint8_t> plain = wire;
  if (m_RecvEncryptor) {
    m_RecvEncryptor->DecryptInPlace(wire.data(), wire.size());
    plain = wire.first(wire.size() - 2);
  }
  return ProcessPlain(plain, wireSize, inBuffer);
}

[[gnu::always_inline]] inline bool Session::IsLateId(int16_t id) const {
  return id != PacketID::DisconnectPacketId && !IsControlId(id) &&
         m_PacketHandlerManager->LateReader(id) != nullptr;
}

[[gnu::always_inline]] inline Session::FrameFate Session::ProcessPlain(std::span<uint8_t> plain,
                                                                       uint16_t wireSize,
                                                                       size_t inBuffer) {
  int16_t id;
  std::memcpy(&id, plain.data() + 2, 2);
  auto keep = [&]() { return std::vector<uint8_t>(plain.begin(), plain.end()); };

  if (id == PacketID::DisconnectPacketId) {
    DropSocket("Socket:{0} Shutdown(Disconnected) Exception:{1}");
    ClearRecvPackets();
    PacketContainer container;
    container.frame = keep();
    container.packet_size = wireSize;
    RecvTarget().push_back(std::move(container));
    ++m_RecvCount;
    return FrameFate::End;
  }
  if (!m_Socket || !m_Socket->Connected()) return FrameFate::Next;

  FrameFate fate = FrameFate::Next;
  if (IsControlId(id)) {
    PacketContainer container;
    container.frame = keep();
    container.packet_size = wireSize;
    RecvTarget().push_back(std::move(container));
  } else if (!Verified()) {
    m_RecvWaitVerifyPackets.push_back(PacketWaitInfo{keep(), m_RecvCount, wireSize});
  } else {
    if (!m_PacketHandlerManager) throw std::runtime_error("PacketHandlerManager is null");
    // A long frame is read where it lies rather than copied to wait.
    if (plain.size() <= kLateMaxFrame && m_PacketHandlerManager->LateReader(id) != nullptr) {
      KeepLate(plain, m_RecvCount, inBuffer);
      if (inBuffer != kNotInBuffer) fate = FrameFate::LateInBuffer;
    } else {
      ReadIntoQueue(plain, m_RecvCount);
    }
  }
  ++m_RecvCount;
  if (m_RecvLeft > 0) --m_RecvLeft;
  return fate;
}

// The late frames whole from `at` on, up to `limit` of them: frames of 4 to kLateMaxFrame plain
// bytes of ids the manager reads late. Leaves `at` after the last taken and `taken` their count.
[[gnu::always_inline]] inline void Session::ScanFrames(const uint8_t* data, size_t& at,
                                                       size_t& taken, size_t filled,
                                                       size_t limit) const {
  size_t next = at;
  size_t frames = 0;
  int32_t lateId = kNoLateId;  // the last id found late
  while (frames < limit && filled - next >= 2) {
    const uint8_t* frame = data + next;
    uint16_t length;
    std::memcpy(&length, frame, 2);
    // Keep-alives, bad lengths and long frames are the general path's, as are frames not whole.
    if (length < 4 || length > kLateMaxFrame || filled - next < length) break;
    int16_t id;
    std::memcpy(&id, frame + 2, 2);
    if (id != lateId) {
      if (!IsLateId(id)) break;
      lateId = id;
    }
    next += length;
    ++frames;
    // Frames of one size and class often come in a row (a class of fixed-width members): such a
    // frame is known by its first four bytes alone, and the walk steps by the length it has
    // rather than waiting for each frame's, so that their reads overlap.
    uint32_t head;
    std::memcpy(&head, frame, 4);
    while (frames < limit && filled - next >= length) {
      uint32_t same;
      std::memcpy(&same, data + next, 4);
      if (same != head) break;
      next += length;
      ++frames;
    }
  }
  at = next;
  taken = frames;
}

// The same enciphered, as far as the frames are short: each is deciphered in turn with the
// generator held in registers, which goes back to the cipher when the loop ends. Stops before a
// frame that the plain scan would not take either, or that is not short (Long, its header still
// enciphered), and at a frame whose header check fails (BadHeader) or that is not late (Other,
// deciphered already, in `other`). `taken` and `lateId` go on from what they hold.
Session::ScanStop Session::ScanShortFrames(uint8_t* data, size_t& at, size_t& taken, size_t filled,
                                           size_t limit, int32_t& lateId,
                                           std::span<uint8_t>& other) {
  Encryptor::Run cipher(*m_RecvEncryptor);
  uint8_t* frame = data + at;
  uint8_t* const end = data + filled;
  size_t frames = taken;
  int32_t late = lateId;
  ScanStop stop = ScanStop::Done;
  while (frames < limit && end - frame >= 4) {
    const uint16_t length = cipher.PeekLength(frame);
    if (length < 4 || length > kLateMaxFrame) break;
    const size_t wire = length + size_t{2};
    if (static_cast<size_t>(end - frame) < wire) break;
    if (!Encryptor::Run::IsShortFrame(wire)) {
      stop = ScanStop::Long;
      break;
    }
    uint32_t head;
    if (!cipher.DecipherShort(frame, wire, head)) {
      stop = ScanStop::BadHeader;
      break;
    }
    const auto id = static_cast<int16_t>(head >> 16);
    if (id != late) {
      if (!IsLateId(id)) {
        other = std::span<uint8_t>(frame, wire);
        stop = ScanStop::Other;
        break;
      }
      late = id;
    }
    frame += wire;
    ++frames;
  }
  at = static_cast<size_t>(frame - data);
  taken = frames;
  lateId = late;
  return stop;
}

bool Session::ScanLate() {
  // What ProcessPlain asks of the connection (a socket, the verification, a manager) held for the
  // late frame before, and nothing runs here that could change it: only the cipher, and the
  // frames are not read yet. The frames join the span and the run of the one before.
  LateSpan& span = m_LateSpans.back();
  PacketContainer& run = RecvTarget().back();
  size_t limit = UINT16_MAX - run.packet_size;
  if (m_RecvLeft >= 0) limit = std::min(limit, static_cast<size_t>(m_RecvLeft));  // -1: no limit
  size_t at = m_RecvBufferOffset;
  size_t frames = 0;
  const auto commit = [&] {
    span.end = at;
    span.frames += frames;
    run.packet_size = static_cast<uint16_t>(run.packet_size + frames);
    m_RecvLateCount += frames;
    m_RecvCount += static_cast<int64_t>(frames);
    if (m_RecvLeft > 0) m_RecvLeft -= static_cast<int32_t>(frames);
    m_RecvBufferOffset = at;
  };
  if (!m_RecvEncryptor) {
    ScanFrames(m_RecvBuffer.data(), at, frames, m_RecvBufferSize, limit);
    commit();
    return true;
  }
  uint8_t* const data = m_RecvBuffer.data();
  std::span<uint8_t> other;  // a frame deciphered here that is not late
  int32_t lateId = kNoLateId;
  ScanStop stop;
  while ((stop = ScanShortFrames(data, at, frames, m_RecvBufferSize, limit, lateId, other)) ==
         ScanStop::Long) {
    // A frame of another length, whole: deciphered by the cipher's general code.
    uint8_t* frame = data + at;
    const size_t wire = m_RecvEncryptor->PeekLength(frame) + size_t{2};
    bool fine;
    {
      Encryptor::Run cipher(*m_RecvEncryptor);
      fine = cipher.Decipher(frame, wire);
    }
    if (!fine) {
      stop = ScanStop::BadHeader;
      break;
    }
    int16_t id;
    std::memcpy(&id, frame + 2, 2);
    if (id != lateId) {
      if (!IsLateId(id)) {
        other = std::span<uint8_t>(frame, wire);
        break;
      }
      lateId = id;
    }
    at += wire;
    ++frames;
  }
  commit();
  // The frames before the one that failed came first, whole.
  if (stop == ScanStop::BadHeader) Encryptor::ThrowDecryptError();
  if (other.empty()) return true;
  m_RecvBufferOffset += other.size();
  return ProcessPlain(other.first(other.size() - 2), static_cast<uint16_t>(other.size()),
                      kNotInBuffer) != FrameFate::End;
}

// ---- Handling.

void Session::ClearRecvPackets() {
  // The message under a handler is read already; every late frame lies behind it.
  DropLate();
  m_RecvAside.clear();
  if (!m_HandlingInPlace) {
    m_RecvPackets.clear();
    m_RecvLateRuns = 0;
    return;
  }
  while (m_RecvPackets.size() > 1) m_RecvPackets.pop_back();
  PacketContainer& front = m_RecvPackets.front();
  m_RecvLateRuns = 0;
  if (IsLate(front)) {
    m_RecvLateRuns = 1;
    front.packet_size = 0;  // none of its frames left
  }
}

void Session::FinishInPlaceAfterChanges() {
  if (!m_RecvAside.empty()) m_RecvPackets.append(m_RecvAside);
  if (m_RecvReleaseAsked) {
    m_RecvReleaseAsked = false;
    if (m_RecvPackets.empty()) m_RecvPackets.release();
  }
}

[[gnu::always_inline]] inline void Session::FinishInPlace() {
  PacketContainer& front = m_RecvPackets.front();
  // A run of late frames stays in front until its last frame is handled.
  if (!IsLate(front)) {
    m_RecvPackets.pop_front();
  } else if (front.packet_size == 0) {
    m_RecvPackets.pop_front();
    --m_RecvLateRuns;
  }
  m_HandlingInPlace = false;
  if (!m_RecvAside.empty() || m_RecvReleaseAsked) FinishInPlaceAfterChanges();
}

void Session::handle_packets() {
  // A pass started from a handler leaves the rest to the pass under way, which handles it next,
  // in order.
  if (bDisconnecting || m_RecvPackets.empty() || m_HandlingInPlace) return;
  const uint64_t epoch = m_Epoch;
  // Empty between passes; a member so that its storage is kept from pass to pass.
  RingQueue<PacketContainer>& deferred = m_DeferredPackets;
  // Each item is handled where it lies in the queue, which keeps it in place meanwhile (see
  // RecvTarget, ClearRecvPackets, Close), and is taken off after, also when something other than
  // a std::exception leaves a handler. A late frame is handled in m_LateSlot while its run stays
  // in front.
  struct InPlaceGuard {
    Session& session;
    ~InPlaceGuard() {
      if (session.m_HandlingInPlace) session.FinishInPlace();
    }
  } guard{*this};
  PacketContainer* handled = nullptr;  // the message under the handler
  LateIds ids;
  try {
    while (!m_RecvPackets.empty()) {
      PacketContainer& current = m_RecvPackets.front();
      if (IsLate(current)) {
        // The frames of a run one after the other, while nothing else asks for the queue.
        m_HandlingInPlace = true;
        handled = &m_LateSlot;
        do {
          --current.packet_size;
          LateRead read;
          if (m_PauseHandlePackets) {
            if (!ReadLateOrFail(deferred.emplace_back(), true, read, ids)) return;
            continue;
          }
          PacketContainer& slot = m_LateSlot;
          if (!ReadLateOrFail(slot, false, read, ids)) return;
          if (check_delay_handle(slot)) {
            deferred.push_back(std::move(slot));
            ++m_RecvHandleCount;
            continue;
          }
          if (read.handler != nullptr) [[likely]] {
            m_PacketHandlerManager->HandleTyped(*this, *read.handler, read.id, slot);
          } else {
            handle_packet(slot);  // its handler was taken off meanwhile: the manager reports that
          }
          m_RecvHandleCount += 2;
          // A close gave the objects up, and ends the pass.
          if (m_Epoch != epoch) {
            FinishInPlace();
            deferred.clear();
            return;
          }
        } while (current.packet_size != 0 && m_RecvAside.empty() && !m_RecvReleaseAsked);
        FinishInPlace();
        continue;
      } else {
        if (m_PauseHandlePackets && !current.IsRaw()) {
          deferred.push_back(std::move(current));
          m_RecvPackets.pop_front();
          continue;
        }
        m_HandlingInPlace = true;
        handled = &current;
        if (check_delay_handle(current)) {
          deferred.push_back(std::move(current));
          FinishInPlace();
          ++m_RecvHandleCount;
          continue;
        }
        handle_packet(current);
      }
      FinishInPlace();
      m_RecvHandleCount += 2;
      // A handler that closed the connection (or connected again) leaves nothing of this one
      // to handle or to defer.
      if (m_Epoch != epoch) {
        deferred.clear();
        return;
      }
    }
  } catch (const PacketException& e) {
    PacketContainer failed;
    if (m_HandlingInPlace) {
      failed = std::move(*handled);
      FinishInPlace();
    }
    deferred.clear();
    if (m_Epoch != epoch) return;
    std::string detail = ExceptionText(e);
    if (Log::g_UserDisconnectWithPacketLog && !failed.IsRaw() && failed.type != nullptr) {
      detail += " [P]" + PacketLogFormatter::SerializeDirect(failed.type, failed.packet.get());
    }
    Disconnect(e.ErrorCode(), e.what(), detail);
    return;
  } catch (const std::exception& e) {
    if (m_HandlingInPlace) FinishInPlace();
    deferred.clear();
    if (m_Epoch != epoch) return;
    Disconnect(static_cast<int32_t>(DisconnectErrorCode::PacketHandleError), e.what(),
               ExceptionText(e));
    return;
  }
  if (bDisconnecting) deferred.clear();
  m_RecvPackets.swap(
      deferred);  // the handling queue is empty here: deferred packets keep their order
}

void Session::handle_packet(PacketContainer& packet) {
  if (packet.IsRaw()) throw std::runtime_error("packet shouldn't be MemoryStream");
  if (!m_PacketHandlerManager) throw std::runtime_error("PacketHandlerManager is null");
  m_PacketHandlerManager->handle_packet(*this, packet);
}

bool Session::check_delay_handle(const PacketContainer&) {
  return false;
}

// ---- Output.

void Session::TakeSendItem() {
  SendItem item = m_SendPackets.take_front();
  if (item.serializer) {
    item.serializer->serialize_packet(GetPacketFormatterConfig(), m_SendFrame, &m_SendStreams);
  }
  StartSendFrame(item);
}

void Session::CheckSendFrame(const SendItem& item, size_t frameSize) const {
  auto name = [&item] {
    return item.serializer ? item.serializer->GetPacketName() : std::string("Frame");
  };
  // Checked before enciphering, so that a dropped frame takes no key step: the disconnect record
  // that follows must still be readable by the peer.
  const size_t wireLength = frameSize + (m_SendEncryptor ? 2 : 0);
  if (wireLength > MaxFrameSize) {
    throw PacketDataException(static_cast<int32_t>(DisconnectErrorCode::PacketOutputError),
                              "[" + name() + "] is Too Big : " + std::to_string(wireLength),
                              name());
  }
  if (m_SendEncryptor && frameSize < 2) {
    // The cipher needs the length field; a frame without one cannot be enciphered.
    throw PacketDataException(static_cast<int32_t>(DisconnectErrorCode::PacketOutputError),
                              "[" + name() + "] is Too Small : " + std::to_string(frameSize),
                              name());
  }
  if (item.serializer && item.serializer->log_enabled) {
    Log::Write("[{0}] Send to {1} : {2}[PacketSize]:{3} byte", NodeName(), strRemoteEndPoint,
               name(), wireLength);
  }
}

void Session::StartSendFrame(SendItem& item) {
  m_SendMessage.reset();
  m_SendPieces.clear();
  if (item.serializer) {
    // The written part with the long streams put in at their places.
    size_t from = 0;
    for (const PacketWriteFormatter::Piece& stream : m_SendStreams) {
      if (stream.at > from) m_SendPieces.emplace_back(m_SendFrame.data() + from, stream.at - from);
      m_SendPieces.push_back(stream.bytes);
      from = stream.at;
    }
    if (m_SendFrame.size() > from) {
      m_SendPieces.emplace_back(m_SendFrame.data() + from, m_SendFrame.size() - from);
    }
  } else {
    m_SendStreamFrame = std::move(item.frame);
    if (!m_SendStreamFrame.empty()) m_SendPieces.emplace_back(m_SendStreamFrame);
  }
  size_t frameSize = 0;
  for (std::span<const uint8_t> piece : m_SendPieces) frameSize += piece.size();
  CheckSendFrame(item, frameSize);
  const size_t wireLength = frameSize + (m_SendEncryptor ? 2 : 0);
  if (m_SendEncryptor) {
    m_SendEncryptor->Encrypt(m_SendPieces, m_SendCipherFrame);
    m_SendPieces.assign(1, std::span<const uint8_t>(m_SendCipherFrame));
  } else if (item.serializer && !m_SendStreams.empty()) {
    m_SendMessage = std::move(item.serializer);
  }
  ++m_SendCount;
  m_SendUnderWay = true;
  m_SendLeft = wireLength;
  m_SendPiece = 0;
  m_SendPacketOffset = 0;
}

bool Session::WriteSendItem() {
  SendItem item = m_SendPackets.take_front();
  // An enciphered frame is written two bytes on, where the cipher makes its wire form in place.
  const size_t header = m_SendEncryptor ? 2 : 0;
  const size_t at = m_SendBufferOffset + header;
  const size_t written = item.serializer->serialize_packet_at(GetPacketFormatterConfig(),
                                                              m_SendBuffer, at, &m_SendStreams);
  if (!m_SendStreams.empty()) {
    // Long streams stay in the message: the frame goes out from its pieces.
    const auto first = m_SendBuffer.begin() + static_cast<std::ptrdiff_t>(at);
    m_SendFrame.assign(first, first + static_cast<std::ptrdiff_t>(written));
    StartSendFrame(item);
    return false;
  }
  CheckSendFrame(item, written);
  if (m_SendEncryptor)
    m_SendEncryptor->EncryptInPlace(m_SendBuffer.data() + m_SendBufferOffset, written);
  m_SendBufferOffset += written + header;
  ++m_SendCount;
  return true;
}

void Session::AdvanceSendFrame(size_t count, uint8_t* to) {
  m_SendLeft -= count;
  const std::span<const uint8_t> current =
      m_SendPiece < m_SendPieces.size() ? m_SendPieces[m_SendPiece] : std::span<const uint8_t>();
  if (count <= current.size() - m_SendPacketOffset) {  // within the piece: the common case
    if (to != nullptr && count != 0) std::memcpy(to, current.data() + m_SendPacketOffset, count);
    m_SendPacketOffset += count;
    if (m_SendPacketOffset == current.size()) {
      ++m_SendPiece;
      m_SendPacketOffset = 0;
    }
    count = 0;
  }
  while (count > 0) {
    const std::span<const uint8_t> piece = m_SendPieces[m_SendPiece];
    const size_t take = std::min(count, piece.size() - m_SendPacketOffset);
    if (to != nullptr) {
      std::memcpy(to, piece.data() + m_SendPacketOffset, take);
      to += take;
    }
    count -= take;
    m_SendPacketOffset += take;
    if (m_SendPacketOffset == piece.size()) {
      ++m_SendPiece;
      m_SendPacketOffset = 0;
    }
  }
  if (m_SendLeft == 0) {
    m_SendUnderWay = false;
    m_SendMessage.reset();
  }
}

size_t Session::SendWithFrame(size_t limit, size_t& asked, int& status) {
  m_SendGather.clear();
  asked = 0;
  if (m_SendBufferOffset != 0) {
    m_SendGather.emplace_back(m_SendBuffer.data(), m_SendBufferOffset);
    asked = m_SendBufferOffset;
  }
  size_t offset = m_SendPacketOffset;
  for (size_t i = m_SendPiece;
       i < m_SendPieces.size() && asked < limit && m_SendGather.size() < Socket::MaxSendPieces;
       ++i) {
    const std::span<const uint8_t> piece = m_SendPieces[i].subspan(offset);
    offset = 0;
    m_SendGather.push_back(piece.first(std::min(piece.size(), limit - asked)));
    asked += m_SendGather.back().size();
  }
  if (m_SendGather.size() == 1) {
    return m_Socket->Send(m_SendGather[0].data(), m_SendGather[0].size(), status);
  }
  return m_Socket->Send(m_SendGather, status);
}

bool Session::AfterSend(size_t sent, size_t asked, int status) {
  m_LastSendTime = MonotonicClock::Now();
  if (sent == 0) {
    if (status != Socket::WouldBlock) {
      NoteBrokenConnection(status, true);
      DropSocket("Socket:{0} Shutdown(send) Exception:{1}");
    }
    return false;
  }
  added_sendBytes += static_cast<double>(sent);
  if (sent < m_SendBufferOffset) {
    // The rest moves to the start of the spare buffer, which becomes the send buffer.
    std::memcpy(m_SendBufferTemp.data(), m_SendBuffer.data() + sent, m_SendBufferOffset - sent);
    m_SendBuffer.swap(m_SendBufferTemp);
    m_SendBufferOffset -= sent;
  } else {
    if (sent > m_SendBufferOffset) AdvanceSendFrame(sent - m_SendBufferOffset, nullptr);
    m_SendBufferOffset = 0;
  }
  // Less taken than offered: the system's buffer is full. A disconnect is flushed regardless.
  return sent == asked || bDisconnecting;
}

void Session::handle_output() {
  if (!m_Socket || !m_Socket->Connected()) return;
  if (m_SendPackets.empty() && !m_SendUnderWay && m_SendBufferOffset == 0) return;
  const size_t capacity = static_cast<size_t>(std::max(SendBufferSize(), 1));
  if (m_SendBuffer.empty()) {
    // Room past the gathering limit for one frame of the largest size, which messages are
    // written into in place.
    m_SendBuffer.resize(capacity + MaxFrameSize);
    m_SendBufferTemp.resize(capacity + MaxFrameSize);
  }
  while (true) {
    bool send = true;
    if (m_SendBufferOffset < capacity) {
      if (!m_SendUnderWay) {
        if (m_SendPackets.empty()) {
          if (m_SendBufferOffset == 0) break;
        } else if (m_SendPackets.front().runFrames != 0) {
          TakeRunFrames(capacity);
          if (m_SendBufferOffset < capacity && !m_SendPackets.empty()) continue;
        } else if (!m_SendPackets.front().serializer) {
          TakeSendItem();
        } else if (WriteSendItem() && m_SendBufferOffset < capacity && !m_SendPackets.empty()) {
          continue;  // messages are gathered until the buffer is full or nothing is left
        }
      }
      if (m_SendUnderWay && m_SendLeft != 0 && m_SendLeft >= capacity / 2 &&
          (m_SendBufferOffset == 0 || m_SendMessage != nullptr)) {
        // A long frame goes out from its pieces rather than through the buffer: the same bytes
        // in the same order, without copying them first. Gathering is for short frames and the
        // short rest of a long one. A frame that refers to its message's streams follows what
        // the buffer holds in the same send, so that the streams are never copied.
        int status = Socket::Success;
        size_t asked = 0;
        const size_t sent = SendWithFrame(capacity, asked, status);
        if (!AfterSend(sent, asked, status)) break;
        continue;
      }
      if (m_SendUnderWay) {
        const size_t copy = std::min(m_SendLeft, capacity - m_SendBufferOffset);
        AdvanceSendFrame(copy, m_SendBuffer.data() + m_SendBufferOffset);
        m_SendBufferOffset += copy;
        // Frames are gathered until the buffer is full or nothing is left.
        send = m_SendBufferOffset == capacity || (!m_SendUnderWay && m_SendPackets.empty());
      }
    }
    if (!send) continue;

    int status = Socket::Success;
    const size_t asked = m_SendBufferOffset;
    const size_t sent = m_Socket->Send(m_SendBuffer.data(), asked, status);
    if (!AfterSend(sent, asked, status)) break;
  }
  if (bDisconnecting && m_Socket && m_Socket->Connected()) {
    DropSocket("Socket:{0} Shutdown(handle_output) Exception:{1}");
  }
}

// ---- Sending.

void Session::CheckSendPacketId(const PacketAttribute& attr) const {
  const PacketIdType type = SendPacketIdType();
  const int16_t id = type.IdOf(attr);
  if (!type.IsDefined(id)) {
    throw std::runtime_error(
        Format("packet id:{0} is wrong, sendIndex : {1}", id, m_SendHandleCount));
  }
}

bool Session::LogSentPacket(const ValueInfo& type, const void* packet, PacketLogType logType,
                            const char* format) const {
  const PacketLogRule rule = PacketLogRule::Send(logType, GetSessionLogType());
  if (!rule.Logged()) return false;
  const bool important = rule.important;
  if (!Log::IsEnabled(important ? Log::_LogImportant : Log::_Log)) return true;
  const std::string text = rule.form == PacketLogRule::Form::Name
                               ? type.FullName()
                               : PacketLogFormatter::SerializeDirect(&type, packet);
  if (important) {
    Log::WriteImportant(format, NodeName(), strRemoteEndPoint, text, m_SendHandleCount);
  } else {
    Log::Write(format, NodeName(), strRemoteEndPoint, text, m_SendHandleCount);
  }
  return true;
}

void Session::LogReceivedPacket(const ValueInfo& type, const void* packet, PacketLogType logType,
                                uint16_t p_size) const {
  const PacketLogRule rule = PacketLogRule::Receive(logType, GetSessionLogType());
  if (!rule.Logged()) return;
  const bool important = rule.important;
  if (!Log::IsEnabled(important ? Log::_LogImportant : Log::_Log)) return;
  const std::string text = rule.form == PacketLogRule::Form::Name
                               ? type.FullName()
                               : PacketLogFormatter::SerializeDirect(&type, packet);
  constexpr const char* format =
      "[{0}] Receive from {1} : {2}, recvIndex : {3} [PacketSize]:{4} byte";
  if (important) {
    Log::WriteImportant(format, NodeName(), strRemoteEndPoint, text, m_RecvHandleCount, p_size);
  } else {
    Log::Write(format, NodeName(), strRemoteEndPoint, text, m_RecvHandleCount, p_size);
  }
}

void Session::QueueSerializer(PacketPool::Ptr<IPacketSerializer> serializer,
                              SendPacketResult result) {
  SendItem item{{}, std::move(serializer)};
  if (Verified()) {
    if (result == SendPacketResult::NotConnected) {
      m_SendWaitPackets.push_back(std::move(item));
    } else {
      m_SendOpenRun = nullptr;
      m_SendPackets.push_back(std::move(item));
    }
  } else {
    m_SendWaitVerifyPackets.push_back(std::move(item));
    Log::Write("----- Into SendWait Packets");
  }
}

void Session::OpenRun() {
  m_SendOpenRun = &m_SendPackets.emplace_back().runFrames;
  *m_SendOpenRun = 1;
  ++m_SendRunItems;
}

bool Session::WriteAheadMade(const ValueInfo& type, const void* packet) {
  if (m_SendRunBegin != 0 && m_SendRunBegin >= m_SendRunEnd - m_SendRunBegin) {
    // The frames left move to the front once they are no more than what was taken, so that a
    // run that never empties does not grow without end.
    std::memmove(m_SendRun.data(), m_SendRun.data() + m_SendRunBegin,
                 m_SendRunEnd - m_SendRunBegin);
    m_SendRunEnd -= m_SendRunBegin;
    m_SendRunBegin = 0;
  }
  const PacketFormatterConfig& config = GetPacketFormatterConfig();
  if (config.UseConvertDatetime && type.compact == nullptr) return false;
  size_t written;
  try {
    // A compact message that found no room is written here too, the buffer grown for it.
    written = PacketWriteFormatter::SerializeFrameAt(type, packet, config, m_SendRun, m_SendRunEnd,
                                                     &m_SendRunPieces);
  } catch (const std::exception&) {
    return false;
  }
  if (!m_SendRunPieces.empty()) return false;
  if (written + 2 > MaxFrameSize) return false;
  AddRunFrame(written);
  return true;
}

void Session::TakeRunFrames(size_t capacity) {
  SendItem& run = m_SendPackets.front();
  const uint8_t* data = m_SendRun.data();
  uint8_t* out = m_SendBuffer.data();
  size_t frames = 0;
  if (m_SendEncryptor) {
    size_t plainBytes = 0, wireBytes = 0;
    frames = m_SendEncryptor->EncryptFrames(data + m_SendRunBegin, run.runFrames,
                                            out + m_SendBufferOffset, capacity - m_SendBufferOffset,
                                            plainBytes, wireBytes);
    m_SendBufferOffset += wireBytes;
    m_SendRunBegin += plainBytes;
  } else {
    // Whole frames up to the first that reaches the gathering limit, in one copy.
    const uint8_t* from = data + m_SendRunBegin;
    const size_t room = capacity > m_SendBufferOffset ? capacity - m_SendBufferOffset : 0;
    size_t bytes = 0;
    while (frames < run.runFrames && bytes < room) {
      uint16_t length;
      std::memcpy(&length, from + bytes, 2);
      bytes += length;
      ++frames;
      // Frames of one size in a row step by the length known, as the receive scan does.
      while (frames < run.runFrames && bytes < room) {
        uint16_t same;
        std::memcpy(&same, from + bytes, 2);
        if (same != length) break;
        bytes += length;
        ++frames;
      }
    }
    std::memcpy(out + m_SendBufferOffset, data + m_SendRunBegin, bytes);
    m_SendBufferOffset += bytes;
    m_SendRunBegin += bytes;
  }
  m_SendCount += static_cast<int64_t>(frames);
  m_SendRunFrames -= frames;
  run.runFrames -= frames;
  if (run.runFrames == 0) {
    if (m_SendOpenRun == &run.runFrames) m_SendOpenRun = nullptr;
    m_SendPackets.pop_front();
    --m_SendRunItems;
  }
  if (m_SendRunBegin == m_SendRunEnd) m_SendRunBegin = m_SendRunEnd = 0;
}

void Session::ForgetRun() {
  m_SendRunBegin = m_SendRunEnd = 0;
  m_SendRunFrames = m_SendRunItems = 0;
  m_SendOpenRun = nullptr;
}

bool Session::SendStream(std::vector<uint8_t> frame) {
  if (!m_Socket || !m_Socket->Connected()) return false;
  m_SendOpenRun = nullptr;
  m_SendPackets.push_back(SendItem{std::move(frame), nullptr});
  ++m_SendHandleCount;
  return true;
}

void Session::ProcessWaitVerifyPackets() {
  if (!m_SendWaitVerifyPackets.empty()) m_SendOpenRun = nullptr;
  m_SendPackets.append(m_SendWaitVerifyPackets);
  // Each frame leaves the wait as it is read, so that one that fails is not read again by a
  // later drain.
  while (!m_RecvWaitVerifyPackets.empty()) {
    PacketWaitInfo info = m_RecvWaitVerifyPackets.take_front();
    if (!m_PacketHandlerManager) throw std::runtime_error("PacketHandlerManager is null");
    ReadIntoQueue(info.packet, info.recv_count);
  }
}

void Session::ProcessSendWaitPackets() {
  if (!m_SendWaitPackets.empty()) m_SendOpenRun = nullptr;
  m_SendPackets.append(m_SendWaitPackets);
}

// ---- Ending.

bool Session::Disconnect(int32_t error_code, const std::string& error_string,
                         const std::string& error_detail_string) {
  if (!m_Socket || !m_Socket->Connected()) return false;
  m_DisconnectType = DisconnectType::Disconnect;
  m_Disconnect.error_code = error_code;
  m_Disconnect.error_string = error_string;
  m_Disconnect.error_detail_string = error_detail_string;
  ClearRecvPackets();
  m_SendPackets.clear();
  ForgetRun();
  m_RecvAssembling = false;
  m_RecvWireLength = 0;
  m_RecvPacketFill = 0;
  bDisconnecting = true;

  // The record goes out whole and readable: texts made valid UTF-8 and cut so that the frame
  // fits on the wire even enciphered (4 header bytes, the code and two length prefixes).
  constexpr size_t room = MaxFrameSize - 2 - 4 - 4 - 10;
  PacketDisconnect record;
  record.error_code = error_code;
  if (!IsUseErrorDetail() &&
      error_code >= static_cast<int32_t>(DisconnectErrorCode::Err_CustomBegin)) {
    record.error_string = "CODE";
  } else {
    record.error_string = RecordText(error_string, room);
    record.error_detail_string = RecordText(error_detail_string, room - record.error_string.size());
  }
  std::vector<uint8_t> frame;
  PacketWriteFormatter::Serialize(record, GetPacketFormatterConfig(), frame);
  SendStream(std::move(frame));
  return true;
}

void Session::DropSocket(const char* what) {
  if (!m_Socket) return;
  if (m_Socket->Connected()) {
    const int error = m_Socket->Shutdown();
    if (error != 0) Log::WriteWarning(what, strRemoteEndPoint, SocketException::Describe(error));
  }
  m_Socket.reset();
}

void Session::Close() {
  DropSocket("Socket:{0} Shutdown(close) Exception:{1}");
  bDisconnecting = false;
  m_SendEncryptor.reset();
  m_RecvEncryptor.reset();
  m_RecvPacket = {};
  m_RecvPacketFill = 0;
  m_RecvAssembling = false;
  m_RecvWireLength = 0;
  m_SendUnderWay = false;
  m_SendLeft = 0;
  m_SendPiece = 0;
  m_SendPieces.clear();
  m_SendGather.clear();
  m_SendStreams.clear();
  m_SendMessage.reset();
  m_SendFrame = {};
  m_SendStreamFrame = {};
  m_SendCipherFrame = {};
  m_SendBuffer = {};
  m_SendBufferTemp = {};
  m_RecvBuffer = {};
  m_SendPackets.release();
  ForgetRun();
  m_SendRun = {};
  if (m_HandlingInPlace) {
    ClearRecvPackets();
    m_RecvReleaseAsked = true;
  } else {
    m_RecvPackets.release();
  }
  m_RecvAside.release();
  m_DeferredPackets.release();
  m_RecvLateRuns = m_HandlingInPlace && IsLate(m_RecvPackets.front()) ? 1 : 0;
  if (!m_HandlingInPlace) m_LateSlot = {};  // else it may hold the message under the handler
  m_LateObject = nullptr;                   // a message left by a close stays as it came
  m_RecvFrames = {};
  DropLate();
  m_LateSpans.release();
  m_RecvSpares = {};
  // Frames received before the closed connection was verified belong to it alone.
  m_RecvWaitVerifyPackets.release();
  // What is free of the pool goes back to the heap; the waiting messages keep their blocks.
  m_PacketPool->Trim();
  added_recvBytes = added_sendBytes = 0;
  m_SendCount = m_SendHandleCount = m_RecvCount = m_RecvHandleCount = 0;
  m_SendBufferOffset = m_SendPacketOffset = m_RecvBufferOffset = m_RecvBufferSize = 0;
  m_RecvLeft = -1;
  ++m_Epoch;
}

void Session::OnDisconnected() {
  m_DisconnectedWatch.Restart();
  if (GetSessionLogType() != SessionLogType::None) {
    Log::Write(
        "[{0}][AllPacketSize] OnDisconnected {1} : SendCount:{2}, SendAll:{3} byte, RecvCount:{4} "
        "RecvAll:{5} byte",
        NodeName(), strRemoteEndPoint, m_SendCount, added_sendBytes, m_RecvCount, added_recvBytes);
  }
  Close();
  bConnected = false;
  const int32_t code = m_Disconnect.error_code;
  const std::string text = m_Disconnect.error_string;
  try {
    _OnDisconnected(*this, code, text);
  } catch (const std::exception& e) {
    Log::WriteWarning("[{0}][_OnDisconnected] OnDisconnected {1}:{2}", NodeName(),
                      strRemoteEndPoint, ExceptionText(e));
  }
}

void Session::SetDisconnectInfo(const PacketDisconnect& info) {
  m_Disconnect.error_code = info.error_code;
  m_Disconnect.error_string = info.error_string;
  m_Disconnect.error_detail_string =
      info.error_detail_string.empty() ? info.error_string : info.error_detail_string;
}

bool Session::IsElapsedFromDisconnected(int64_t msec) const {
  return !m_DisconnectedWatch.IsRunning() || m_DisconnectedWatch.ElapsedMilliseconds() > msec;
}

// ---- Ping check.

void Session::SetEnablePingCheck(bool bEnable, float timeout) {
  const TimeSpan now = MonotonicClock::Now();
  if (bEnable) {
    m_bEnablePingCheck = true;
    m_LastRecvTime = now;
  } else {
    m_bEnablePingCheck = false;
    m_DisablePingCheckTimeout = timeout;
    m_DisablePingCheckExpireTime = now + TimeSpan::FromSeconds(timeout);
  }
}

void Session::CheckPing(bool allowKeepAlive) {
  TimeSpan now = MonotonicClock::Now();
  if (!m_bEnablePingCheck && m_DisablePingCheckTimeout > 0 && m_DisablePingCheckExpireTime < now) {
    SetEnablePingCheck(true, 0);
  }
  const std::vector<uint8_t>* ping = PingPacket();
  if (!m_Socket || !m_Socket->Connected() || bDisconnecting || ping == nullptr ||
      !m_bEnablePingCheck) {
    return;
  }
  // A ping-check time of zero or less means no silence check, not an immediate one.
  const TimeSpan check = PingCheckTime();
  if (check > TimeSpan() && now - m_LastRecvTime > check) {
    Disconnect(static_cast<int32_t>(DisconnectErrorCode::PingCheckError), "Ping Check Failed",
               "Ping Check Failed");
  } else if (allowKeepAlive && now - m_LastSendTime > PingTime()) {
    SendStream(*ping);
  }
}

// ---- The shared part of the pump.

void Session::PumpConnected(bool handleOutput) {
  const uint64_t epoch = m_Epoch;
  if (m_Socket && m_Socket->Connected()) {
    try {
      handle_input();
    } catch (const std::exception& e) {
      Disconnect(static_cast<int32_t>(DisconnectErrorCode::PacketInputError), e.what(),
                 ExceptionText(e));
    }
    if (m_Epoch != epoch) return;
  }
  handle_packets();
  if (m_Epoch != epoch || !m_Socket) return;
  if (m_Socket->Connected() && handleOutput) {
    try {
      handle_output();
    } catch (const std::exception& e) {
      Disconnect(static_cast<int32_t>(DisconnectErrorCode::SystemError), e.what(),
                 ExceptionText(e));
    }
    if (m_Epoch != epoch) return;
  }
  if (bDisconnecting || (bConnected && m_Socket && !m_Socket->Connected())) {
    bConnected = false;
    OnDisconnected();
    return;
  }
  CheckPing(handleOutput);
}

}  // namespace KVL
