/*
 * Holds the port's default answers that need the log, battle or URL data, which keeps those
 * headers out of the port's own.
 */
#include "net/dispatch/NetworkShellPort.h"

#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "engine/core/Log.h"

void NetworkShellPort::UnHandledException(std::string_view text) {
  engine::Log::Exception(text, "network listener");
}

std::optional<eBattleMode> NetworkShellPort::CurrentBattleMode() const {
  const std::unique_ptr<Battle>& battle = BattleData::Instance().mBattle;
  // Reading the mode without this check would dereference a null battle.
  if (!battle) return std::nullopt;
  return battle->mBattleMode;
}

void NetworkShellPort::PreDownloadWebData(const std::map<std::string, std::string>& url_to_path) {
  URLData::PreDownloadWebData(url_to_path);
}
