#pragma once
// ContentServer: one connection to a content server (chat, raid or arena), keyed by the
// connection key the game server handed out. Its node of the network configuration is
// "ContentConnector", shared by all three. It reports to the model that owns its content:
//   connect failed          at once, success false
//   verified                success true; a fast reconnect then sends the requests held while
//                           the connection was down
//   disconnected            the busy indicator goes; chat always hears of it, raid and arena
//                           unless the client asked for it (DontCheckOnDisconnect), which is then
//                           forgotten
// Reports go to ChattingManager (chat) and to the raid and arena models (PlayerRaidData,
// PlayerArenaData).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kvl/net/ContentsVersionKeyConnector.h"
#include "net/dispatch/DispatchConnector.h"

enum class eContentServerFlags : int32_t { None = 0, Chat = 1, Raid = 2, Arena = 4, ALL = 7 };

class ContentServer : public DispatchConnector<ContentServer, KVL::ContentsVersionKeyConnector> {
 public:
  static constexpr const char* kNodeName = "ContentConnector";

  ContentServer(const ConnectorIdentity& id, pugi::xml_node doc);
  ~ContentServer() override;

  template <class PT>
  void AddDummyHandler() {
    HandlerManager().template AddDummyHandler<PT>();
  }

  // Sets the content and forgets the disconnect mark and the socket user index.
  void SetContentsType(eContentServerFlags flag);
  eContentServerFlags ContentType() const { return mUserContentType; }

  // Connects again to the current host and port with the key already in the verify record.
  void FastReconnect(const std::string& language);
  bool IsFastConnect() const { return mIsFastConnect; }

  // The next disconnect was asked for by the client: raid and arena are not told of it.
  void MarkDontCheckOnDisconnect() { DontCheckOnDisconnect = true; }
  bool GetDontCheckOnDisconnect() const { return DontCheckOnDisconnect; }

  // The socket user index of the server's last reconnect answer.
  int32_t GetPrevSocketUserIndex() const { return PrevSocketUserIndex; }
  void SetPrevSocketUserIndex(int32_t index) { PrevSocketUserIndex = index; }

 protected:
  void OnDisconnected() override;
  void OnConnected(bool bSuccessed) override;
  void OnVerifyFinished() override;
  void _Connect() override;

 private:
  void ReportConnected(bool success);

  bool DontCheckOnDisconnect = false;
  eContentServerFlags mUserContentType = eContentServerFlags::None;
  int32_t PrevSocketUserIndex = 0;
  bool mIsFastConnect = false;
  uint64_t connectSerial_ = 0;  // counts connects, so that a report's callback may connect again
};
