/*
 * Takes a player from a content server's address to a running battle, for arena and raid only.
 * Connect arms a pair of callbacks and opens the connection; once connected, the callback sends
 * the reconnect request, and its answer runs the caller's reconnected step. EnterBattle or
 * PrepareBattle then disarms the callbacks and sets up the battle already built in BattleData.
 * Input is locked before each wait and unlocked when the wait ends.
 */
#include "player/ContentEntry.h"

#include <memory>

#include "battle/engine/BattleData.h"
#include "kvl/data/Log.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerRaidData.h"

namespace {

// Null callbacks disarm, which is how Finish uses it; other contents are ignored.
void Arm(ContentEntry::Content content, ContentServerCallbacks::Connected connected,
         ContentServerCallbacks::Disconnected disconnected) {
  if (content == ContentEntry::Content::Arena) {
    PlayerArenaData::set_OnServerConnectedCallback(std::move(connected));
    PlayerArenaData::set_OnServerDisconnectedCallback(std::move(disconnected));
  } else if (content == ContentEntry::Content::Raid) {
    PlayerRaidData::set_OnServerConnectedCallback(std::move(connected));
    PlayerRaidData::set_OnServerDisconnectedCallback(std::move(disconnected));
  }
}

}  // namespace

void ContentEntry::Connect(Content content, const std::string& host, int32_t port, int64_t key,
                           Steps steps) {
  // Both callbacks need the same steps after Connect has returned, so they share ownership.
  auto shared = std::make_shared<Steps>(std::move(steps));
  if (content != Content::Arena && content != Content::Raid) {
    KVL::Log::WriteError("ContentEntry: no battle entry on that content connection");
    // Runs before Connect returns, with nothing armed and input not locked.
    if (shared->connectFailed) shared->connectFailed();
    return;
  }
  // Kept for PrepareBattle, which copies it into the battle; a failed connect puts it back to 0.
  if (content == Content::Arena) PlayerArenaData::Instance().BattleKey = key;
  // Armed before the connection is opened, so that even an immediate result finds its callbacks.
  Arm(
      content,
      [content, shared](ContentServer&, bool success, bool) {
        // Ends the lock taken by Connect; SendReconnect takes its own for the next wait.
        PlayerUiPort::Get().UnlockInput();
        if (!success) {
          if (content == Content::Arena) PlayerArenaData::Instance().BattleKey = 0;
          Finish(content);
          if (shared->connectFailed) shared->connectFailed();
          return true;
        }
        // A reconnect that cannot go out leaves the entry as a connect that failed.
        if (!SendReconnect(content, [shared] {
              if (shared->reconnected) shared->reconnected();
            })) {
          if (content == Content::Arena) PlayerArenaData::Instance().BattleKey = 0;
          Finish(content);
          if (shared->connectFailed) shared->connectFailed();
          return true;
        }
        return false;
      },
      [content, shared](ContentServer&, int32_t code, const std::string& text) {
        PlayerUiPort::Get().UnlockInput();
        Finish(content);
        if (shared->disconnected) shared->disconnected(code, text);
        return true;
      });
  PlayerUiPort::Get().LockInput();
  PlayerNetworkPort::Get().Connect(content, host, port, key);
}

bool ContentEntry::SendReconnect(Content content, std::function<void()> answered) {
  C2CS_ContentReconnect request;
  request.prev_socket_userindex = PlayerNetworkPort::Get().PrevSocketUserIndex(content);
  PlayerUiPort::Get().LockInput();
  const bool sent =
      PlayerContentNetwork::SendAwaited<C2CS_ContentReconnect, CS2C_ContentReconnectAck>(
          request, content, [answered = std::move(answered)](const CS2C_ContentReconnectAck&) {
            PlayerUiPort::Get().UnlockInput();
            if (answered) answered();
          });
  // A request that was not sent gets no answer to unlock input, so it is undone here.
  if (!sent) PlayerUiPort::Get().UnlockInput();
  return sent;
}

bool ContentEntry::EnterBattle(Content content, int64_t random_seed, float sync_time_per_seconds,
                               float pause_timeout_sec) {
  if (!PrepareBattle(content, random_seed, sync_time_per_seconds, pause_timeout_sec)) return false;
  PlayerUiPort::Get().LoadPage("PAGE_Battle", {});
  return true;
}

bool ContentEntry::PrepareBattle(Content content, int64_t random_seed, float sync_time_per_seconds,
                                 float pause_timeout_sec) {
  // Comes before the battle check, so the callbacks are disarmed even when the result is false.
  Finish(content);
  BattleData& data = BattleData::Instance();
  if (data.mBattle == nullptr) return false;
  data.mBattle->InitRandomModule(random_seed);
  data.mBattle->SyncTimePerSeconds = sync_time_per_seconds;
  data.AppPauseTimeoutSec = pause_timeout_sec;
  // Only an arena battle takes a key from here; a raid's mBattleKey is left as it was.
  if (content == Content::Arena) data.mBattle->mBattleKey = PlayerArenaData::Instance().BattleKey;
  return true;
}

void ContentEntry::Finish(Content content) {
  Arm(content, nullptr, nullptr);
}
