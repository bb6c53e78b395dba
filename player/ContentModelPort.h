#pragma once
// ContentModelPort: what the handlers and the content connections do to the content-progress
// player models (PlayerRaidData, PlayerArenaData, PlayerGuildData, PlayerDungeonData,
// PlayerEventData). Those models fill it at start-up with ContentModelPort::Install.
//
// This base keeps in memory what the connections need to work before the models exist: the raid
// and arena one-shot connect and disconnect callbacks (run once and cleared, answering true when
// none is set) and the raid room the player is in. Every other update does nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ServicePort.h"
#include "net/messages/P_RaidRoomEnterData.h"

class ContentServer;

class ContentModelPort : public ServicePort<ContentModelPort> {
 public:
  // NetworkContent::delContentsServerConnected and delContentsServerDisconnected.
  using ConnectedCallback = std::function<bool(ContentServer& connection, bool success, bool fast)>;
  using DisconnectedCallback =
      std::function<bool(ContentServer& connection, int32_t error_code, const std::string& error)>;

  ContentModelPort();
  ~ContentModelPort() override;

  // ---- PlayerRaidData and PlayerArenaData: the content connections' reports, and the one-shot
  // callbacks they run.
  virtual bool RaidOnConnected(ContentServer& connection, bool success, bool fast);
  virtual bool RaidOnDisconnected(ContentServer& connection, int32_t code, const std::string& error);
  virtual void SetRaidConnectedCallback(ConnectedCallback callback);
  virtual void SetRaidDisconnectedCallback(DisconnectedCallback callback);
  virtual bool ArenaOnConnected(ContentServer& connection, bool success, bool fast);
  virtual bool ArenaOnDisconnected(ContentServer& connection, int32_t code, const std::string& error);
  virtual void SetArenaConnectedCallback(ConnectedCallback callback);
  virtual void SetArenaDisconnectedCallback(DisconnectedCallback callback);

  // ---- PlayerRaidData: the raid room the player is in, null outside a room; the raid-room
  // handlers edit its seats in place.
  virtual P_RaidRoomEnterData* RaidRoom();
  virtual void SetRoomEnterData(const std::optional<P_RaidRoomEnterData>& enter_data);

 private:
  ConnectedCallback raidConnected_;
  DisconnectedCallback raidDisconnected_;
  ConnectedCallback arenaConnected_;
  DisconnectedCallback arenaDisconnected_;
  std::optional<P_RaidRoomEnterData> raidRoom_;
};
