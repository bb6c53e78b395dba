#include "player/ContentModelPort.h"

#include <utility>

namespace {

// Runs and clears a one-shot callback; true when none was set.
template <class Callback, class... Args>
bool RunOnce(Callback& slot, Args&&... args) {
  Callback callback = std::move(slot);
  slot = nullptr;
  return callback ? callback(std::forward<Args>(args)...) : true;
}

}  // namespace

ContentModelPort::ContentModelPort() = default;
ContentModelPort::~ContentModelPort() = default;

bool ContentModelPort::RaidOnConnected(ContentServer& connection, bool success, bool fast) {
  return RunOnce(raidConnected_, connection, success, fast);
}

bool ContentModelPort::RaidOnDisconnected(ContentServer& connection, int32_t code,
                                          const std::string& error) {
  return RunOnce(raidDisconnected_, connection, code, error);
}

void ContentModelPort::SetRaidConnectedCallback(ConnectedCallback callback) {
  raidConnected_ = std::move(callback);
}

void ContentModelPort::SetRaidDisconnectedCallback(DisconnectedCallback callback) {
  raidDisconnected_ = std::move(callback);
}

bool ContentModelPort::ArenaOnConnected(ContentServer& connection, bool success, bool fast) {
  return RunOnce(arenaConnected_, connection, success, fast);
}

bool ContentModelPort::ArenaOnDisconnected(ContentServer& connection, int32_t code,
                                           const std::string& error) {
  return RunOnce(arenaDisconnected_, connection, code, error);
}

void ContentModelPort::SetArenaConnectedCallback(ConnectedCallback callback) {
  arenaConnected_ = std::move(callback);
}

void ContentModelPort::SetArenaDisconnectedCallback(DisconnectedCallback callback) {
  arenaDisconnected_ = std::move(callback);
}

P_RaidRoomEnterData* ContentModelPort::RaidRoom() { return raidRoom_ ? &*raidRoom_ : nullptr; }

void ContentModelPort::SetRoomEnterData(const std::optional<P_RaidRoomEnterData>& enter_data) {
  raidRoom_ = enter_data;
}
