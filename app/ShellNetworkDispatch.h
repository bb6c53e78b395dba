#pragma once
// ShellNetworkDispatch: the shell's network port (ShellNetworkPort) answered by the dispatch: the
// shell's Init, pump, sends and closings go to Network, NetworkContent and NetworkHandler. GameMain
// installs it at start-up unless another implementation is in place.
#include "app/ShellNetworkPort.h"

class ShellNetworkDispatch final : public ShellNetworkPort {
 public:
  void Init() override;
  void UpdateNetwork() override;
  void ContentUpdateNetwork() override;
  bool is_Connected() override;
  void DisconnectAll(int32_t code, const std::string& message) override;
  void ContentDisconnectAll(int32_t code, const std::string& message) override;
  void SetPingCheckEnable(bool enable, float disableTimeout) override;
  void SetCustomLoginHost(const std::string& host, int32_t port) override;
  void OnceHandlerClear() override;
  // Replaces every disconnect handler on NetworkHandler (a login sequence installs its own the same way).
  void SetServerDisconnectedHandler(delegateServerDisconnected handler) override;
  bool SendPacket(const C2G_ApplicationPause& packet) override;
  bool SendPacket(const C2G_PvPResponse& packet) override;
  bool SendPacket(const C2G_SystemDebug& packet) override;
  bool SendRaidPacket(const C2CS_BattleGameServerFastLogin& packet) override;
};
