#pragma once
// KVL::Session: one connection of the session protocol over a non-blocking TCP socket: frame
// assembly, the verification waits, handling, send gathering, keep-alives and the ping check. It
// connects nothing itself: a subclass (KVL::Connector on the client, KVL::ServerSession on the
// server side) supplies the socket and the configuration and pumps it once per frame. Everything
// runs on the frame loop; no call waits.
//
// The frame (little-endian):
//
//   offset 0  uint16  total length, these two bytes included; 0 marks a keep-alive, which is the
//                     two length bytes alone; 1 to 3 are no frame
//   offset 2  int16   packet id: a message of the sender's enumeration, or a KVL::PacketID
//   offset 4  ...     the message's fields (KVL::PacketWriteFormatter)
//
// At most 65,535 bytes go on the wire per frame, after the stream cipher (which adds two;
// KVL::Encryptor). Control frames (every KVL::PacketID) stay raw and are handled at once; message
// frames wait, raw, until the connection is verified, and are then read by the handler manager.
// Once verified, a short frame of a typed handler stays raw, where it came in the receive buffer,
// until its turn in the handling pass, which reads it into an object reused from message to
// message (see KeepLate).
//
// In steady state a frame costs no allocation: buffers and queues keep their room, messages sent
// while verified are written ahead into one run buffer, and the serializers of waiting messages
// and the messages read live in the connection's PacketPool.
//
// Sections: types and construction; configuration supplied by the subclass; the pump's steps;
// sending; state; protected fields.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "kvl/data/TimeSpan.h"
#include "kvl/net/ControlPackets.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/net/Encryptor.h"
#include "kvl/net/MonotonicClock.h"
#include "kvl/net/Multicast.h"
#include "kvl/net/PacketContainer.h"
#include "kvl/net/PacketFormatterConfig.h"
#include "kvl/net/PacketIdType.h"
#include "kvl/net/PacketLogRule.h"
#include "kvl/net/PacketPool.h"
#include "kvl/net/PacketSerializer.h"
#include "kvl/net/RingQueue.h"
#include "kvl/net/Socket.h"
#include "kvl/net/ValueInfo.h"

namespace KVL {

class IPacketHandlerManager;
class PacketDeserializer;
class MessageHandler;

class Session {
 public:
  using OnDisconnectedDelegate =
      std::function<void(Session& session, int32_t error_code, const std::string& error_string)>;

  // A message frame that arrived before verification.
  struct PacketWaitInfo {
    std::vector<uint8_t> packet;  // the plain frame
    int64_t recv_count = 0;       // the receive index it is read with later
    uint16_t packet_size = 0;     // its length on the wire
  };

  // An item of the outgoing queues: a finished frame sent unchanged, a serializer that makes
  // the frame when output takes it, or a run of messages already written ahead (the next
  // `runFrames` frames of the connection's run buffer).
  struct SendItem {
    std::vector<uint8_t> frame;
    PacketPool::Ptr<IPacketSerializer> serializer;
    size_t runFrames = 0;
  };

  static constexpr size_t MaxFrameSize = 65535;

  Session();
  virtual ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // ---- Configuration supplied by the subclass.
  virtual bool IsUseErrorDetail() const { return true; }
  virtual const std::string& NodeName() const = 0;
  virtual int32_t SendBufferSize() const = 0;
  virtual int32_t RecvBufferSize() const = 0;
  virtual PacketIdType SendPacketIdType() const = 0;
  virtual PacketIdType RecvPacketIdType() const = 0;
  virtual SessionLogType GetSessionLogType() const = 0;
  // The keep-alive frame; null: no keep-alive and no ping check.
  virtual const std::vector<uint8_t>* PingPacket() const = 0;
  virtual TimeSpan PingTime() const = 0;
  virtual TimeSpan PingCheckTime() const = 0;
  virtual bool Verified() const = 0;
  virtual PacketFormatterConfig& GetPacketFormatterConfig() = 0;
  Socket* GetSocket() const { return m_Socket.get(); }

  // ---- The pump's steps (a subclass calls them in this order, once per frame).
  // Reads until the socket would block and assembles frames. Throws on malformed input.
  virtual void handle_input();
  // Hands the queued packets to their handlers in arrival order; a handler's failure becomes a
  // disconnect.
  virtual void handle_packets();
  // Gathers queued frames into one socket send. Throws when a frame cannot be made or is too big.
  virtual void handle_output();
  // Sends a keep-alive after PingTime of send silence, and ends the connection after
  // PingCheckTime of receive silence. Without keep-alives only the silence check runs.
  void CheckPing(bool allowKeepAlive = true);

  // A control frame, or a message that its manager does not hand to a typed handler itself
  // (IPacketHandlerManager::LateReader): messages of typed handlers go from the pass to their
  // manager's HandleTyped.
  virtual void handle_packet(PacketContainer& packet);
  virtual bool check_delay_handle(const PacketContainer& packet);

  // ---- Ending.
  // Queues the disconnect record as the last frame and stops input and handling; the next
  // output sends it and closes the socket. False, and nothing done, without a connected socket.
  virtual bool Disconnect(int32_t error_code, const std::string& error_string,
                          const std::string& error_detail_string);
  bool Disconnect(int32_t error_code, const std::string& error_string) {
    return Disconnect(error_code, error_string, error_string);
  }
  // Closes the socket and forgets the connection: buffers, queues, ciphers and counters. The
  // messages waiting to be sent (for verification, or for a reconnect) and the disconnect record
  // are kept.
  virtual void Close();
  // Reports the loss: closes and calls the disconnect callbacks with the record's code and text.
  virtual void OnDisconnected();

  // ---- Sending.
  // Queues a message: at once when verified, else in the verification wait; while verified but
  // not connected it waits for the owner to resend it (ProcessSendWaitPackets). Fails for a
  // message whose id the send enumeration does not define. A verified, connected session writes
  // the frame at once, with the formatter configuration in force then (see WriteAhead); a message
  // that waits is written when output takes it.
  // A message handed over as an rvalue is moved into the queue if it must wait (and otherwise
  // left as it was); any other is copied then. Nothing is moved or copied to write it ahead.
  template <class T>
  SendPacketResult SendPacket(T&& packet) {
    using M = std::remove_cvref_t<T>;
    if constexpr (std::is_rvalue_reference_v<T&&> && !std::is_const_v<std::remove_reference_t<T>>) {
      return SendPacketFrom<M>(packet, &packet);
    } else {
      return SendPacketFrom<M>(packet, nullptr);
    }
  }
  // Queues a finished frame; false (and the frame dropped) without a connected socket.
  bool SendStream(std::vector<uint8_t> frame);
  void ProcessWaitVerifyPackets();
  void ProcessSendWaitPackets();
  void ClearSendWaitPackets() { m_SendWaitPackets.clear(); }
  static std::vector<uint8_t> MakePingPacket() { return std::vector<uint8_t>(2, 0); }

  // ---- State.
  bool Connected() const { return bConnected; }
  int64_t SendCount() const { return m_SendCount; }
  int64_t SendHandleCount() const { return m_SendHandleCount; }
  int64_t RecvCount() const { return m_RecvCount; }
  int64_t RecvHandleCount() const { return m_RecvHandleCount; }
  size_t SendPacketCount() const { return m_SendPackets.size() - m_SendRunItems + m_SendRunFrames; }
  // Received items waiting for their handler (the one being handled is no longer waiting).
  size_t RecvPacketCount() const {
    return m_RecvPackets.size() + m_RecvAside.size() - m_RecvLateRuns + m_RecvLateCount -
           (m_HandlingInPlace && !IsLate(m_RecvPackets.front()) ? 1 : 0);
  }
  size_t SendWaitPacketCount() const { return m_SendWaitPackets.size(); }
  // Whether output still holds bytes for the socket: queued frames, or a send under way.
  bool SendPending() const {
    return !m_SendPackets.empty() || m_SendUnderWay || m_SendBufferOffset != 0;
  }
  const std::string& RemoteEndPoint() const { return strRemoteEndPoint; }
  IPacketHandlerManager* GetPacketHandlerManager() const { return m_PacketHandlerManager.get(); }
  // Where the messages read by this connection live (their handler manager makes them there).
  PacketPool& GetPacketPool() const { return *m_PacketPool; }
  const PacketDisconnect& DisconnectedInfo() const { return m_Disconnect; }
  DisconnectType GetDisconnectType() const { return m_DisconnectType; }
  void SetDisconnectInfo(const PacketDisconnect& info);
  // True when no loss was reported yet, or the last report is more than msec milliseconds old.
  bool IsElapsedFromDisconnected(int64_t msec) const;

  bool PauseHandlePackets() const { return m_PauseHandlePackets; }
  void SetPauseHandlePackets(bool pause) { m_PauseHandlePackets = pause; }

  bool EnablePingCheck() const { return m_bEnablePingCheck; }
  // On: the check runs and the receive silence counts from now. Off: for `timeout` seconds, or
  // until switched on again when timeout is 0 or less.
  void SetEnablePingCheck(bool bEnable, float timeout);
  std::optional<TimeSpan> GetTempPingCheckTime() const { return m_TempPingCheckTime; }
  void SetTempPingCheckTime(TimeSpan time) { m_TempPingCheckTime = time; }
  void ResetTempPingCheckTime() { m_TempPingCheckTime.reset(); }

  void OnDisconnectedCallback(OnDisconnectedDelegate callback) {
    _OnDisconnected.Set(std::move(callback));
  }
  uint64_t AddDisconnectedCallback(OnDisconnectedDelegate callback) {
    return _OnDisconnected.Add(std::move(callback));
  }
  void RemoveDisconnectedCallback(uint64_t token) { _OnDisconnected.Remove(token); }

  // The receipt log of a handled message, by its log type and the connection's level.
  void LogReceivedPacket(const ValueInfo& type, const void* packet, PacketLogType logType,
                         uint16_t p_size) const;
  // The send log; answers whether the packet was logged.
  bool LogSentPacket(const ValueInfo& type, const void* packet, PacketLogType logType,
                     const char* format) const;

 protected:
  // Whether a message of this class may go out under the negotiated protocol version.
  virtual bool IsSendVersion(const PacketAttribute&) const { return true; }
  // Steps 3 to 8 of a pump on a socket that exists: input, handling, output (when enabled), the
  // report of a loss noticed, the ping check. Stops when a callback closed the session.
  void PumpConnected(bool handleOutput);
  // Shuts the socket down, closes and drops it; a refusal of the shutdown is logged with `what`
  // ({0} remote end point, {1} the error).
  void DropSocket(const char* what);
  // Counts a closing of the session; work that began before it must not touch the new state.
  uint64_t Epoch() const { return m_Epoch; }

  std::optional<Encryptor> m_SendEncryptor;
  std::optional<Encryptor> m_RecvEncryptor;
  DisconnectType m_DisconnectType = DisconnectType::Disconnected;
  double added_recvBytes = 0;  // bytes received since the last close, for the close log
  double added_sendBytes = 0;
  int64_t m_SendCount = 0;
  int64_t m_SendHandleCount = 0;
  int64_t m_RecvCount = 0;
  int64_t m_RecvHandleCount = 0;
  std::string strRemoteEndPoint;
  TimeSpan m_LastSendTime;  // monotonic
  TimeSpan m_LastRecvTime;  // monotonic
  std::optional<TimeSpan> m_TempPingCheckTime;
  bool m_bEnablePingCheck = true;
  float m_DisablePingCheckTimeout = 0;
  TimeSpan m_DisablePingCheckExpireTime;
  bool bDisconnecting = false;
  bool bConnected = false;
  Multicast<Session&, int32_t, const std::string&> _OnDisconnected;
  std::unique_ptr<Socket> m_Socket;
  // Before the queues, which hold its objects.
  PacketPool::Owner m_PacketPool = PacketPool::Create();
  RingQueue<PacketWaitInfo> m_RecvWaitVerifyPackets;
  RingQueue<PacketContainer> m_RecvPackets;
  RingQueue<SendItem> m_SendPackets;
  RingQueue<SendItem> m_SendWaitVerifyPackets;
  RingQueue<SendItem> m_SendWaitPackets;
  int32_t m_RecvLeft = -1;
  // The header bytes to gather before a frame's length can be read: 2 plain, 4 enciphered.
  int32_t m_PacketPositionCheck = 2;
  std::shared_ptr<IPacketHandlerManager> m_PacketHandlerManager;
  PacketDisconnect m_Disconnect;
  Stopwatch m_DisconnectedWatch;
  bool m_PauseHandlePackets = false;

 private:
  // The send of a message of class T; `movable` is the message when its sender gave it up.
  template <class T>
  SendPacketResult SendPacketFrom(const T& packet, T* movable);
  // The rest of a send that is not written ahead: the message is queued to be written later.
  // Apart, so that the send written ahead saves no registers for it.
  template <class T>
  [[gnu::noinline]] SendPacketResult SendPacketQueued(const T& packet, T* movable, bool logged,
                                                      SendPacketResult result);
  void QueueSerializer(PacketPool::Ptr<IPacketSerializer> serializer, SendPacketResult result);
  // Writes a message of a verified, connected session into the run buffer at once, where output
  // copies it from: the frame it would be made into later, as the protocol version is settled.
  // False, and nothing queued, for what must wait to be made at output: a message that fails
  // (it fails there, in its turn), one with long streams or near the size limit, or relative
  // date-times, which are taken against the clock when the frame is made.
  bool WriteAhead(const ValueInfo& type, const void* packet);
  // The rest of WriteAhead: a message the compact write did not take, or that found no room.
  bool WriteAheadMade(const ValueInfo& type, const void* packet);
  // Counts a frame of `written` bytes just written behind the run.
  [[gnu::always_inline]] void AddRunFrame(size_t written);
  void OpenRun();  // a run item of one frame at the back of m_SendPackets
  // Copies frames of the run at the front of the queue into the send buffer (enciphering each)
  // until the run is out or the buffer holds `capacity` bytes.
  void TakeRunFrames(size_t capacity);
  void ForgetRun();
  void CheckSendPacketId(const PacketAttribute& attr) const;
  // What became of a frame: the pass must end (a disconnect frame), goes on, or goes on after a
  // late frame left where it lies in the receive buffer (which ScanLate may follow).
  enum class FrameFate : uint8_t { End, Next, LateInBuffer };
  static constexpr size_t kNotInBuffer = SIZE_MAX;
  // One complete frame as it came off the wire (header already deciphered); `inBuffer` is its
  // offset in m_RecvBuffer, or kNotInBuffer for an assembled frame.
  FrameFate ProcessFrame(std::span<uint8_t> wire, size_t inBuffer);
  // The same for the frame made plain, of `wireSize` bytes on the wire.
  FrameFate ProcessPlain(std::span<uint8_t> plain, uint16_t wireSize, size_t inBuffer);
  // Takes the frames after a late frame left in the receive buffer that are late as well: whole,
  // short, of ids the manager reads late. False when the pass must end.
  bool ScanLate();
  void ScanFrames(const uint8_t* data, size_t& at, size_t& taken, size_t filled,
                  size_t limit) const;
  // Where the enciphered scan's loop over short frames stopped.
  enum class ScanStop : uint8_t { Done, Long, Other, BadHeader };
  [[gnu::noinline]] ScanStop ScanShortFrames(uint8_t* data, size_t& at, size_t& taken,
                                             size_t filled, size_t limit, int32_t& lateId,
                                             std::span<uint8_t>& other);
  bool IsLateId(int16_t id) const;
  // "No id yet" of the scans and the pass: outside the 16 bits of an id, so that a frame of id
  // 0xFFFF (-1) is checked as any other is.
  static constexpr int32_t kNoLateId = 0x10000;
  bool FinishAssembledFrame();
  // Reads a verified message frame with the handler manager straight into a new slot at the back
  // of the handling queue; the slot goes again when the manager drops the frame or fails.
  void ReadIntoQueue(std::span<const uint8_t> frame, int64_t recvIndex);
  // A verified message frame of a typed handler, of up to kLateMaxFrame bytes, waits raw until
  // the pass reads it into m_LateSlot, in the object its id keeps for the purpose (RecvSpare), and
  // hands it over: where it came in the receive buffer, which keeps it until read (input then
  // receives behind it), or, assembled from several receives, copied to m_RecvFrames.
  // Consecutive late frames hold one place in the handling queue: an empty container (IsLate)
  // whose packet_size counts the frames left; m_LateSpans says where they lie.
  static bool IsLate(const PacketContainer& item) {
    return item.attr == nullptr && item.frame.empty();
  }
  static constexpr size_t kLateMaxFrame = 1024;
  // Late frames back to back, with receive indexes one after another: frames of `size` plain
  // bytes lie `size + gap` apart (the cipher's two bytes when deciphered in place).
  struct LateSpan {
    size_t at = 0;          // the next frame
    size_t end = 0;         // past the last
    int64_t recvIndex = 0;  // of the next frame
    size_t frames = 0;
    bool copied = false;  // in m_RecvFrames, else in m_RecvBuffer
    uint8_t gap = 0;
  };
  void KeepLate(std::span<const uint8_t> frame, int64_t recvIndex, size_t inBuffer);
  void GrowRecvFrames(size_t size);
  struct RecvSpare;
  // What the pass found for the id of the last late frame; its lookups hold for the next frames
  // of the id while the pass lasts (a reader is never taken off; the spares move only when an id
  // is met for the first time, or on a close, which ends the pass).
  struct LateIds {
    int32_t id = kNoLateId;
    PacketDeserializer* reader = nullptr;
    RecvSpare* spare = nullptr;
  };
  struct LateRead {
    MessageHandler* handler = nullptr;  // null: taken off since the frame came
    int16_t id = 0;
  };
  // Reads the next late frame into `slot`: in the object of the message before when nothing else
  // holds it and the class is the same, and else as TakeLateObject says; `pooled` reads it into a
  // new pool object, for a message that must wait.
  LateRead ReadLate(PacketContainer& slot, bool pooled, LateIds& ids);
  // The same, a failure ending the pass as bad input does (a disconnect); false then.
  bool ReadLateOrFail(PacketContainer& slot, bool pooled, LateRead& read, LateIds& ids);
  // Puts in `slot` an object of `type` for a message of `id`: that of the id when it is free,
  // and else a new one, which the id keeps from then on. The object of the message before goes
  // back to its id unless something kept the message.
  void TakeLateObject(PacketContainer& slot, const ValueInfo& type, int16_t id, RecvSpare& spare);
  void DropLate();
  // Where a new received item goes: the handling queue, or, while its front is being handled in
  // place and it would have to grow (or items already went there), the queue aside, which
  // follows it once the handler is done. Growing would move the item under the handler.
  RingQueue<PacketContainer>& RecvTarget() {
    return m_HandlingInPlace && (m_RecvPackets.full() || !m_RecvAside.empty()) ? m_RecvAside
                                                                               : m_RecvPackets;
  }
  // Empties the handling queue, but for an item being handled in place, which stays until its
  // handler is done.
  void ClearRecvPackets();
  // Ends the in-place handling of the front item: takes it off, lets the items set aside follow,
  // and gives the queue's room back if a close asked for that meanwhile.
  void FinishInPlace();
  void FinishInPlaceAfterChanges();  // the rare part: items set aside, or a close
  // Gives a connection that broke without a disconnect record the text of how it broke (the code
  // stays UnknownError): closed by the peer, closed inside a frame, or a system error.
  void NoteBrokenConnection(int status, bool sending);
  // The wire length of a frame from its complete (deciphered) header; 0 for a keep-alive.
  size_t FrameWireLength(const uint8_t* header) const;
  // A keep-alive frame came: it counts as a frame and takes a key step.
  void ReceivedKeepAlive();
  // Takes the next queued item as the frame under way.
  void TakeSendItem();
  // Makes the frame under way of an item whose message is written (into m_SendFrame and
  // m_SendStreams), or of a finished frame.
  void StartSendFrame(SendItem& item);
  // Writes the next queued message straight into the send buffer behind what it holds, as its
  // wire form; false when its long streams made it the frame under way instead.
  bool WriteSendItem();
  // Fails for a frame that cannot go on the wire; logs its size when its send was logged.
  void CheckSendFrame(const SendItem& item, size_t frameSize) const;
  // Moves output past the next `count` bytes of the frame under way, copying them to `to` unless
  // it is null; the frame is out when no byte is left.
  void AdvanceSendFrame(size_t count, uint8_t* to);
  // One send of what the buffer holds and then the frame under way straight from its pieces, up
  // to `limit` bytes; answers the bytes sent and, in `asked`, how many were offered.
  size_t SendWithFrame(size_t limit, size_t& asked, int& status);
  // After one socket send of what the buffer held, then `asked` minus that of the frame under
  // way: the send time, the byte count, and what is left moved on. Answers whether output goes
  // on: not after a failed send, nor when the system took less than offered (unless a
  // disconnect is being flushed).
  bool AfterSend(size_t sent, size_t asked, int status);

  // Frame assembly: the frame being assembled (room for the largest) and how far it has come.
  static constexpr size_t kDirectReceive = 4096;
  std::vector<uint8_t> m_RecvPacket;
  size_t m_RecvPacketFill = 0;
  bool m_RecvAssembling = false;
  size_t m_RecvWireLength = 0;  // 0 until the header is complete
  // Output: the frame under way, as consecutive pieces of the frame buffers and of the message it
  // was made from: a plain frame's long streams go out from the message, which is kept until
  // then. m_SendPacketOffset is the offset in the piece output has come to.
  std::vector<std::span<const uint8_t>> m_SendPieces;
  size_t m_SendPiece = 0;
  size_t m_SendLeft = 0;  // bytes of the frame not yet out
  bool m_SendUnderWay = false;
  PacketPool::Ptr<IPacketSerializer> m_SendMessage;
  std::vector<PacketWriteFormatter::Piece> m_SendStreams;
  std::vector<std::span<const uint8_t>> m_SendGather;  // the pieces of one send
  std::vector<uint8_t> m_SendFrame;                    // serializers write here
  std::vector<uint8_t> m_SendStreamFrame;              // a finished frame taken from the queue
  std::vector<uint8_t> m_SendCipherFrame;              // the enciphered form
  std::vector<uint8_t> m_SendBuffer;
  std::vector<uint8_t> m_SendBufferTemp;
  std::vector<uint8_t> m_RecvBuffer;
  size_t m_SendBufferOffset = 0;
  size_t m_SendPacketOffset = 0;
  size_t m_RecvBufferOffset = 0;
  size_t m_RecvBufferSize = 0;
  size_t m_RecvAsk = 0;  // the bytes one receive asks for
  // Messages written ahead, as consecutive plain frames from m_SendRunBegin to m_SendRunEnd.
  std::vector<uint8_t> m_SendRun;
  size_t m_SendRunBegin = 0;
  size_t m_SendRunEnd = 0;
  size_t m_SendRunFrames = 0;  // frames in the run buffer
  size_t m_SendRunItems = 0;   // run items in m_SendPackets
  // The frame count of the run item at the back of m_SendPackets, which the next frame written
  // ahead joins; null when the back is no run (every other push, and the run's end, clear it).
  size_t* m_SendOpenRun = nullptr;
  std::vector<PacketWriteFormatter::Piece> m_SendRunPieces;
  RingQueue<PacketContainer> m_DeferredPackets;  // empty between passes
  std::vector<uint8_t> m_RecvFrames;
  size_t m_RecvFramesFill = 0;
  RingQueue<LateSpan> m_LateSpans;
  size_t m_RecvLateCount = 0;  // late frames not yet read
  size_t m_RecvLateRuns = 0;   // their runs in the handling queue and the queue aside
  PacketContainer m_LateSlot;
  // Per id of a typed handler, the object its late frames are read into, while no message holds
  // it; `box` lets it be made new in place.
  struct RecvObject;
  struct RecvSpare {
    std::shared_ptr<void> object;
    RecvObject* box = nullptr;
  };
  std::vector<RecvSpare> m_RecvSpares;
  // The object m_LateSlot was given last, while the slot holds it (and while no close came since),
  // its box and its id.
  void* m_LateObject = nullptr;
  RecvObject* m_LateBox = nullptr;
  int16_t m_LateId = 0;
  // The front of m_RecvPackets is being handled where it lies: the queue must not move or drop it.
  bool m_HandlingInPlace = false;
  bool m_RecvReleaseAsked = false;  // a close asked for the queue's room meanwhile
  RingQueue<PacketContainer> m_RecvAside;
  uint64_t m_Epoch = 0;
};

inline void Session::AddRunFrame(size_t written) {
  m_SendRunEnd += written;
  ++m_SendRunFrames;
  if (m_SendOpenRun != nullptr) {
    ++*m_SendOpenRun;
  } else {
    OpenRun();
  }
}

inline bool Session::WriteAhead(const ValueInfo& type, const void* packet) {
  if (!Verified()) return false;
  // A compact message straight into the room behind the run, its header in one store. It holds
  // no date-time and no member of a version window: the configuration changes nothing in it.
  if (const CompactCodec* compact = type.compact; compact != nullptr) {
    const size_t room = m_SendRun.size() - m_SendRunEnd;
    if (room >= 4) {
      uint8_t* out = m_SendRun.data() + m_SendRunEnd;
      const size_t body = compact->write(packet, out + 4, room - 4);
      // Room for the cipher's two bytes whether or not it is on by the time the frame goes out
      // (kUseWalk is past it too).
      if (body <= MaxFrameSize - 6) {
        const uint32_t header = uint32_t{static_cast<uint16_t>(type.packet->GetPacketIdRaw())}
                                    << 16 |
                                static_cast<uint16_t>(body + 4);
        std::memcpy(out, &header, 4);
        AddRunFrame(body + 4);
        return true;
      }
    }
  }
  return WriteAheadMade(type, packet);
}

template <class T>
SendPacketResult Session::SendPacketFrom(const T& packet, T* movable) {
  const PacketAttribute& attr = PACKET<T>::Attr();
  if (!IsSendVersion(attr)) return SendPacketResult::VersionLower;
  const SendPacketResult result = m_Socket && m_Socket->Connected() && bConnected
                                      ? SendPacketResult::Success
                                      : SendPacketResult::NotConnected;
  // Whether T's id belongs to the send enumeration is decided once per enumeration.
  static const void* checkedFor = nullptr;
  const void* sendType = SendPacketIdType().tag;
  if (checkedFor != sendType) {
    CheckSendPacketId(attr);
    checkedFor = sendType;
  }
  // A message of log type None is never logged on sending, whatever the connection's level.
  const bool logged = attr._LogType != PacketLogType::None &&
                      PacketLogRule::Send(attr._LogType, GetSessionLogType()).Logged() &&
                      LogSentPacket(T::kvlValueInfo, &packet, attr._LogType,
                                    "[{0}] Send to {1} : {2}, sendIndex : {3}");
  ++m_SendHandleCount;
  if (!logged && result == SendPacketResult::Success && WriteAhead(T::kvlValueInfo, &packet)) {
    return result;
  }
  return SendPacketQueued<T>(packet, movable, logged, result);
}

template <class T>
SendPacketResult Session::SendPacketQueued(const T& packet, T* movable, bool logged,
                                           SendPacketResult result) {
  if (movable != nullptr) {
    QueueSerializer(
        PacketPool::Make<PacketSerializer<T>>(*m_PacketPool, std::move(*movable), logged), result);
  } else {
    QueueSerializer(PacketPool::Make<PacketSerializer<T>>(*m_PacketPool, packet, logged), result);
  }
  return result;
}

}  // namespace KVL
